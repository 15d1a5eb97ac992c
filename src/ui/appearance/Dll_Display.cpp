/*
 * Shows a processing banner while a long job runs, and paints percentage bars into labels. A job
 * calls CartelInicio, then CartelMostrar on each pass of its loop, then CartelCerrar.
 * CartelMostrar writes the lines, reads the cancel state and lets events run, which is what keeps
 * the animation and the button alive. Cancelling is remembered in the button's own text, so that
 * text is state as well as a label. Carga builds the window on demand and CartelCerrar deletes it,
 * so a later start gets a new one.
 */
#include "ui/appearance/Dll_Display.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cmath>

#include "platform/ObjetoPerezoso.h"
#include "platform/controles/Controles.h"
#include "platform/vb/VB.h"
#include "ui/appearance/ModEstilos.h"

QList<QPixmap> Lbf_CtrlDisplay::CuadrosAnimacion(QSize tamano) {
    QList<QPixmap> cuadros;
    const QPointF centro(tamano.width() / 2.0, tamano.height() / 2.0);
    const double radio = std::min(tamano.width(), tamano.height()) * 0.36;
    // The head dot reaches 0.36 + 0.075 * 1.25, about 0.454 of the shorter side, so it stays
    // inside the half side of 0.5 and is not clipped.
    const double punto = std::min(tamano.width(), tamano.height()) * 0.075;
    const QColor color(31, 94, 168);
    for (int k = 0; k < kCuadros; ++k) {
        QPixmap p(tamano);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(Qt::NoPen);
        for (int i = 0; i < kCuadros; ++i) {
            // The head is dot k; the ones behind it fade out.
            const int atras = (k - i + kCuadros) % kCuadros;
            QColor c = color;
            // Opacity drops 0.085 per step behind the head: with k = 0, dot 11 is one step behind
            // and gets 0.915. Eleven steps behind would give 0.065, so the floor of 0.12 keeps
            // that last dot visible.
            c.setAlphaF(std::max(0.12, 1.0 - atras * 0.085));
            g.setBrush(c);
            // Twelve dots stand 30 degrees apart. The -90 puts dot 0 at the top, and since y grows
            // downwards the ring advances clockwise.
            const double angulo = (i * 30.0 - 90.0) * M_PI / 180.0;
            const QPointF en = centro + QPointF(std::cos(angulo) * radio, std::sin(angulo) * radio);
            const double r = punto * (atras == 0 ? 1.25 : 1.0);
            g.drawEllipse(en, r, r);
        }
        cuadros << p;
    }
    return cuadros;
}

Lbf_CtrlDisplay::Lbf_CtrlDisplay(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool) {
    setObjectName(QStringLiteral("Lbf_CtrlDisplay"));
    setWindowTitle(QStringLiteral("Procesando Datos"));
    // Closing must not destroy the window: Dll_Display owns it and deletes it in CartelCerrar.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setFixedSize(controles::Pixeles(7845), controles::Pixeles(2790));

    QFont fuente(QStringLiteral("MS Sans Serif"), 12);
    fuente.setBold(true);
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("LblCtrol"));
        controles::FijaIndice(l, i);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(fuente);
        l->setGeometry(controles::RectTwips(0, 120 + 360 * i, 7815, 290));
        lineas_ << l;
    }
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(controles::RectTwips(3480, 1320, 1095, 975));
    Image1->setAlignment(Qt::AlignCenter);
    CmdDisplayCancelar = new QPushButton(QStringLiteral("&Cancelar "), this);
    CmdDisplayCancelar->setObjectName(QStringLiteral("CmdDisplayCancelar"));
    CmdDisplayCancelar->setGeometry(controles::RectTwips(3120, 2400, 1695, 375));
    // The button reads "Abortado" once pressed; the work stops when its loop asks.
    connect(CmdDisplayCancelar, &QPushButton::clicked, this, [this] { CmdDisplayCancelar->setText(QStringLiteral("Abortado")); });
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &Lbf_CtrlDisplay::Timer1_Timer);
    ImageList1 = CuadrosAnimacion(Image1->size());
    // Has to come last: Form_Load uses the button, Image1 and the frames, and styles the controls
    // that exist by then.
    Form_Load();
}

void Lbf_CtrlDisplay::Form_Load() {
    // The -1 asks for the style stored in the theme file instead of forcing one.
    AplicaEstiloFormulario(this, true, -1);
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect pantalla = s->geometry();
        move(pantalla.x() + (pantalla.width() - width()) / 2, pantalla.y() + (pantalla.height() - height()) / 2);
    }
    CmdDisplayCancelar->setText(QStringLiteral("&Cancelar"));
    if (!ImageList1.isEmpty()) Image1->setPixmap(ImageList1.first());
    // A constant opacity of 200 out of 255.
    setWindowOpacity(200.0 / 255.0);
}

void Lbf_CtrlDisplay::Timer1_Timer() {
    // The counter runs from 1 to 12 and the list from 0, so tick 1 shows frame 0, which Form_Load
    // already put there. After tick 12 it returns to 0 and the next tick starts the ring again.
    ++contador_;
    if (contador_ >= 1 && contador_ <= ImageList1.size()) Image1->setPixmap(ImageList1.at(contador_ - 1));
    if (contador_ == kCuadros) contador_ = 0;
}

// ---- Dll_Display ----

Dll_Display::~Dll_Display() { CartelCerrar(); }

Lbf_CtrlDisplay& Dll_Display::Carga() {
    // The QPointer turns null when the window is destroyed, so this test also covers a banner that
    // was closed before.
    if (!ventana_) ventana_ = new Lbf_CtrlDisplay;
    return *ventana_;
}

QString Dll_Display::TextoSeguro(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull()) return QString();
    return vb::CStr(valor);
}

void Dll_Display::CartelInicio(const QString& Titulo, bool PermiteCancelar) {
    Lbf_CtrlDisplay& v = Carga();
    v.Timer1->setInterval(100);
    v.Timer1->start();
    v.setWindowTitle(Titulo);
    v.CmdDisplayCancelar->setVisible(PermiteCancelar);
    v.show();
}

void Dll_Display::CartelMostrar(bool& Cancelado, std::optional<QVariant> L1, std::optional<QVariant> l2,
                                std::optional<QVariant> l3) {
    Lbf_CtrlDisplay& v = Carga();
    const std::optional<QVariant>* lineas[] = {&L1, &l2, &l3};
    // An absent optional leaves the label alone, while a present but null value passes through
    // TextoSeguro and clears it.
    for (int i = 0; i < 3; ++i)
        if (*lineas[i]) v.LblCtrol(i)->setText(TextoSeguro(**lineas[i]));
    // Paints at once, because a busy loop may not return to the event loop for a while.
    v.repaint();
    // The caller's flag is overwritten on each call. Once pressed, the text stays "Abortado" until
    // the window is deleted, so later calls keep reporting true.
    Cancelado = v.CmdDisplayCancelar->text() == QLatin1String("Abortado");
    // A click this lets through is seen by the next call.
    QCoreApplication::processEvents();
}

void Dll_Display::CartelCerrar() {
    if (!ventana_) return;
    ventana_->Timer1->stop();
    ventana_->Timer1->setInterval(0);
    ventana_->hide();
    // Deleting the window also deletes its child labels, button and timer, and resets the
    // QPointer, so a second call returns at the top.
    delete ventana_.data();
}

void Dll_Display::Siempre_Visible(bool valor) {
    Lbf_CtrlDisplay& v = Carga();
    if (v.testAttribute(Qt::WA_WState_Created) && v.windowFlags().testFlag(Qt::WindowStaysOnTopHint) == valor) return;
    // Changing a window flag hides the window, so visibility and geometry are saved first and
    // restored afterwards.
    const bool visible = v.isVisible();
    const QRect lugar = v.geometry();
    v.setWindowFlag(Qt::WindowStaysOnTopHint, valor);
    v.setGeometry(lugar);
    if (visible) v.show();
}

namespace {
ObjetoPerezoso<Dll_Display> gObjetoDisplay;
}  // namespace

Dll_Display& gDisplay() { return gObjetoDisplay(); }

void LiberaGDisplay() { gObjetoDisplay.Libera(); }

void DibujaProgreso(QLabel* Picture, double Porcentaje, int Color, const QString& Texto) {
    if (!Picture) return;
    // An image with no area cannot be painted on, so a label without a size yet gets a 200 by 20
    // picture.
    const QSize tamano = Picture->size().isEmpty() ? QSize(200, 20) : Picture->size();
    QImage imagen(tamano, QImage::Format_RGB32);
    imagen.fill(Picture->palette().color(QPalette::Window));
    QPainter g(&imagen);
    g.setFont(Picture->font());
    g.setPen(Picture->palette().color(QPalette::WindowText));
    const QString leyenda = Texto + QLatin1Char(' ') + vb::Format(QVariant(Porcentaje), QStringLiteral("###")) + QLatin1Char('%');
    g.drawText(imagen.rect(), Qt::AlignCenter, leyenda);
    // The bar drawn as NOT (pen XOR screen): its colour over the background, the caption
    // under it inverted and readable.
    const double parte = std::clamp(Porcentaje, 0.0, 100.0) / 100.0;
    const int ancho = static_cast<int>(std::lround(tamano.width() * parte));
    if (ancho > 0) {
        // The caption must already be drawn, since this mode combines with the pixels below. For a
        // channel of 0x20, white 0xFF becomes 0x20, the bar's own colour, and black 0x00 becomes
        // 0xDF, its inverse.
        g.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        g.fillRect(QRect(0, 0, ancho, tamano.height()), controles::ColorDeVB(Color));
    }
    g.end();
    // Keeps the caption readable as text, since in the pixmap it is just pixels.
    Picture->setProperty("Leyenda", leyenda);
    Picture->setPixmap(QPixmap::fromImage(imagen));
    Picture->repaint();
}
