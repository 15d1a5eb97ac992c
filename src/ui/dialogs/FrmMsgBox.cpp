/*
 * Shows a modal message with a picture, closed by its button or by a timer. The free functions
 * fill a box on the stack, pick the picture from the style and run it. The first show event loads
 * title, text and position from the public fields, so these must be set before showing, and every
 * show event starts the wait if there is one. Both ways of closing end in accept, so the dialog
 * result does not tell them apart.
 */
#include "ui/dialogs/FrmMsgBox.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "ui/appearance/ModEstilos.h"

namespace {


// The five pictures, drawn: 0 error, 1 information, 2 question, 3 warning, 4 the default one
// (a speech bubble with an exclamation mark).
QPixmap Imagen(int cual, QSize tamano) {
    // Painted at twice the size and scaled by 2, so the drawing below works in logical units and
    // stays sharp on dense screens.
    QPixmap p(tamano * 2);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.scale(2, 2);
    const double w = tamano.width(), h = tamano.height();
    // The signs fit a centred square of 86% of the shorter side: for 68 by 60, lado is 51.6 and
    // the square starts at 8.2, 4.2.
    const double lado = std::min(w, h) * 0.86;
    const QRectF cuadro((w - lado) / 2, (h - lado) / 2, lado, lado);
    QFont fuente(QStringLiteral("DejaVu Sans"));
    fuente.setBold(true);
    fuente.setPixelSize(static_cast<int>(lado * 0.62));
    g.setFont(fuente);
    auto circulo = [&](const QColor& color, const QString& signo) {
        g.setPen(QPen(color.darker(125), 1.5));
        g.setBrush(color);
        g.drawEllipse(cuadro);
        g.setPen(Qt::white);
        g.drawText(cuadro, Qt::AlignCenter, signo);
    };
    switch (cual) {
        case 0: {
            g.setPen(QPen(QColor(150, 30, 30), 1.5));
            g.setBrush(QColor(200, 45, 45));
            g.drawEllipse(cuadro);
            g.setPen(QPen(Qt::white, lado * 0.12, Qt::SolidLine, Qt::RoundCap));
            // The cross is inset by 30% of the side from each corner, which keeps its strokes
            // inside the circle.
            const double m = lado * 0.3;
            g.drawLine(cuadro.topLeft() + QPointF(m, m), cuadro.bottomRight() - QPointF(m, m));
            g.drawLine(cuadro.topRight() + QPointF(-m, m), cuadro.bottomLeft() + QPointF(m, -m));
            break;
        }
        case 1: circulo(QColor(40, 110, 190), QStringLiteral("i")); break;
        case 2: circulo(QColor(40, 110, 190), QStringLiteral("?")); break;
        case 3: {
            QPolygonF triangulo;
            triangulo << QPointF(w / 2, cuadro.top()) << QPointF(cuadro.right(), cuadro.bottom()) << QPointF(cuadro.left(), cuadro.bottom());
            g.setPen(QPen(QColor(150, 110, 0), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            g.setBrush(QColor(245, 190, 30));
            g.drawPolygon(triangulo);
            g.setPen(QColor(40, 40, 40));
            // Lowering only the top edge by 15% of the side moves the centred sign down by half of
            // that, into the wide part of the triangle.
            g.drawText(cuadro.adjusted(0, lado * 0.15, 0, 0), Qt::AlignCenter, QStringLiteral("!"));
            break;
        }
        default: {
            const QRectF globo(w * 0.08, h * 0.06, w * 0.84, h * 0.70);
            g.setPen(QPen(QColor(22, 78, 140), 1.5));
            g.setBrush(QColor(52, 120, 196));
            g.drawRoundedRect(globo, 10, 10);
            QPolygonF cola;
            // The tail starts one unit above the bubble's lower edge, so that the two shapes
            // overlap without a gap.
            cola << QPointF(w * 0.30, globo.bottom() - 1) << QPointF(w * 0.22, h * 0.95) << QPointF(w * 0.48, globo.bottom() - 1);
            g.drawPolygon(cola);
            g.setPen(Qt::white);
            g.drawText(globo, Qt::AlignCenter, QStringLiteral("!"));
            break;
        }
    }
    g.end();
    // Set after painting has ended: the pixmap then counts as tamano in logical size, and the
    // painter is not scaled a second time.
    p.setDevicePixelRatio(2);
    return p;
}

}  // namespace

FrmMsgBox::FrmMsgBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmMsgBox"));
    setWindowTitle(QStringLiteral("Aviso al operador"));
    controles::FijaBorde(this, 3);
    setFixedSize(controles::Pixeles(6720), controles::Pixeles(2010));

    const QRect lugarImagen = controles::RectTwips(120, 240, 1020, 900);
    // Five labels share one rectangle, and the list position equals the picture number. Number 4
    // is the one visible until MuestraImagen picks another.
    for (int i = 0; i < 5; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("Image1"));
        controles::FijaIndice(l, i);
        l->setGeometry(lugarImagen);
        l->setScaledContents(true);
        l->setPixmap(Imagen(i, lugarImagen.size()));
        l->setVisible(i == 4);
        imagenes_ << l;
    }
    LblMensaje = new QLabel(QStringLiteral("Atencion!"), this);
    LblMensaje->setObjectName(QStringLiteral("LblMensaje"));
    LblMensaje->setGeometry(controles::RectTwips(1440, 120, 4935, 1095));
    LblMensaje->setAlignment(Qt::AlignCenter);
    LblMensaje->setWordWrap(true);
    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    Line1->setGeometry(controles::RectTwips(1320, 1300, 5160, 40));
    CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    CmdAceptar->setGeometry(controles::RectTwips(2040, 1440, 3375, 495));
    CmdAceptar->setDefault(true);
    // The button resets the title and empties the text before closing; the timer closes without
    // touching either.
    connect(CmdAceptar, &QPushButton::clicked, this, [this] {
        setWindowTitle(QStringLiteral("ATENCION"));
        LblMensaje->clear();
        accept();
    });
    TmrEspera = new QTimer(this);
    TmrEspera->setObjectName(QStringLiteral("TmrEspera"));
    TmrEspera->setSingleShot(true);
    connect(TmrEspera, &QTimer::timeout, this, &QDialog::accept);
}

// The whole value is compared, with no masking of bits: 48 gives 3, but 49 gives the default 4.
int FrmMsgBox::ImagenDeEstilo(int estilo) {
    switch (estilo) {
        case 16: return 0;
        case 64: return 1;
        case 32: return 2;
        case 48: return 3;
        default: return 4;
    }
}

void FrmMsgBox::MuestraImagen(int indice) {
    for (QLabel* l : imagenes_) l->hide();
    // An index outside 0 to 4 yields null from the list, and then no picture is left visible.
    if (QLabel* l = Image1(indice)) l->show();
}

void FrmMsgBox::ActualizarLeyenda() {
    setWindowTitle(Titulo);
    LblMensaje->setText(mensaje);
    // Painted at once, so the new text shows even if the caller stays busy before returning to the
    // event loop.
    LblMensaje->repaint();
}

void FrmMsgBox::Form_Load() {
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect pantalla = s->geometry();
        // The screen's own origin is added because the primary screen need not start at 0, 0.
        move(pantalla.x() + (pantalla.width() - width()) / 2, pantalla.y() + (pantalla.height() - height()) / 2);
    }
    setWindowTitle(Titulo);
    LblMensaje->setText(mensaje);
    AplicaEstiloFormulario(this, true, -1);
}

void FrmMsgBox::Form_Activate() {
    // A timer, not a loop: the program's windows keep being served while the box waits.
    if (Espera > 0) TmrEspera->start(Espera * 1000);
}

void FrmMsgBox::showEvent(QShowEvent* evento) {
    // Loading happens once per box. On a later show, changed fields reach the window through
    // ActualizarLeyenda, not from here.
    if (!cargada_) {
        cargada_ = true;
        Form_Load();
    }
    QDialog::showEvent(evento);
    Form_Activate();
}

void MuestraMensajeTemporal(const QString& Mensaje, short Estilo, const QString& Titulo, short Espera) {
    // With no active window the parent is null and the box stands alone.
    FrmMsgBox caja(QApplication::activeWindow());
    caja.mensaje = Mensaje;
    caja.Titulo = Titulo;
    caja.Espera = Espera;
    caja.MuestraImagen(FrmMsgBox::ImagenDeEstilo(Estilo));
    dlg::MostrarModal(caja);
}

void MuestraMensajeSimple(const QString& Mensaje, const QString& Titulo, short Espera) {
    // Style 0 matches no case in ImagenDeEstilo and so selects picture 4.
    MuestraMensajeTemporal(Mensaje, 0, Titulo, Espera);
}
