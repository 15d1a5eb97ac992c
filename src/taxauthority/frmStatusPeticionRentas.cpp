/*
 * Builds and drives a status window held by one global pointer: the first StatusPeticionRentas
 * call creates it, and the close button, DescargaStatusPeticionRentas or the end of the
 * application drops it. The constructor places the controls at fixed coordinates, picks the test
 * or production look from the configuration and starts the timer that moves the dots.
 * AgregaMensaje repaints synchronously, so a message shows even while the caller keeps the event
 * loop waiting. A reference to the window must not be kept across an unload.
 */
#include "taxauthority/frmStatusPeticionRentas.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <memory>

#include "access/Configuracion.h"
#include "ui/appearance/ModEstilos.h"

namespace {

std::unique_ptr<frmStatusPeticionRentas> gStatus;

// Positions are written in twips, 15 to the pixel: 5805 becomes 387. The integer division drops
// the remainder, so 1612 gives 107.
int Px(int twips) { return twips / 15; }

QLabel* Etiqueta(QWidget* padre, const QString& nombre, const QString& texto, int x, int y, int ancho, int alto) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setGeometry(Px(x), Px(y), Px(ancho), Px(alto));
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

QFont Fuente(double puntos) {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(puntos);
    f.setBold(true);
    return f;
}

// The picture at the top: the program draws its own, a globe of dots in the service's colours.
QPixmap Imagen(int ancho, int alto) {
    QPixmap p(ancho, alto);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(44, 145, 177), 3));
    g.setBrush(QColor(220, 238, 244));
    // Leaves 8 pixels above and below the globe: in the 172 x 95 picture the side is 79 and the
    // circle starts at x = 46.
    const int lado = qMin(ancho, alto) - 16;
    const QRect r((ancho - lado) / 2, 8, lado, lado);
    g.drawEllipse(r);
    g.drawLine(r.center().x(), r.top(), r.center().x(), r.bottom());
    g.drawLine(r.left(), r.center().y(), r.right(), r.center().y());
    // Taking a quarter of the side off left and right gives a narrower ellipse of full height, the
    // globe's meridians.
    g.drawEllipse(r.adjusted(lado / 4, 0, -lado / 4, 0));
    return p;
}

}  // namespace

frmStatusPeticionRentas::frmStatusPeticionRentas(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint | Qt::Tool) {
    setObjectName(QStringLiteral("frmStatusPeticionRentas"));
    setWindowTitle(QStringLiteral("Enviando Petición"));
    setModal(false);
    setFixedSize(Px(5805), Px(4440));
    setAutoFillBackground(true);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, Qt::white);
    setPalette(fondo);

    Image1 = Etiqueta(this, QStringLiteral("Image1"), QString(), 1612, 0, 2580, 1425);
    Image1->setPixmap(Imagen(Px(2580), Px(1425)));
    Image1->setAlignment(Qt::AlignCenter);
    lblProgress = Etiqueta(this, QStringLiteral("lblProgress"), QStringLiteral("..."), 3840, 1440, 1800, 1830);
    lblProgress->setFont(Fuente(96));
    txtDisplay = new QPlainTextEdit(this);
    txtDisplay->setObjectName(QStringLiteral("txtDisplay"));
    txtDisplay->setGeometry(Px(0), Px(1560), Px(5775), Px(1335));
    txtDisplay->setFrameShape(QFrame::NoFrame);
    txtDisplay->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDisplay->setReadOnly(true);
    Label1 = Etiqueta(this, QStringLiteral("Label1"), QStringLiteral("Enviando Petición Por favor Espere..."), 180, 3015, 4080, 360);
    Label1->setFont(Fuente(8.25));
    lblMensaje = Etiqueta(this, QStringLiteral("lblMensaje"), QStringLiteral("..."), 60, 3240, 5700, 330);
    lblMensaje->setFont(Fuente(12));
    lblMensaje->setAlignment(Qt::AlignCenter);
    lblMensaje->setStyleSheet(QStringLiteral("color: rgb(44, 145, 177);"));
    cmdCerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    cmdCerrar->setGeometry(Px(2175), Px(3720), Px(1455), Px(375));
    cmdCerrar->setVisible(false);
    connect(cmdCerrar, &QPushButton::clicked, this, &frmStatusPeticionRentas::cmdCerrar_Click);
    LblModo = Etiqueta(this, QStringLiteral("LblModo"), QStringLiteral("MODO PRODUCCION"), 15, 4200, 5775, 255);
    LblModo->setFont(Fuente(8.25));
    LblModo->setAlignment(Qt::AlignCenter);
    // The dots' label overlaps txtDisplay, which was created later and would cover it; raising it
    // keeps the dots in view.
    lblProgress->raise();

    // Load.
    AplicaEstiloFormulario(this, true);
    const QString url = Cfg(QStringLiteral("WSFE_URL")).trimmed();
    // Searched from the second character on, ignoring case; an address without the mark, or an
    // empty one, gives -1 and leaves production mode.
    modoPrueba_ = url.indexOf(QStringLiteral("homo"), 1, Qt::CaseInsensitive) > 0;
    if (modoPrueba_) {
        QPalette rojo = palette();
        rojo.setColor(QPalette::Window, Qt::red);
        setPalette(rojo);
        LblModo->setText(QStringLiteral("AMBIENTE DE PRUEBA"));
    }
    lblProgress->clear();
    if (const QScreen* s = QApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
    Timer1.setInterval(500);
    connect(&Timer1, &QTimer::timeout, this, &frmStatusPeticionRentas::Timer1_Timer);
    Timer1.start();
    repaint();
}

void frmStatusPeticionRentas::Timer1_Timer() {
    // Cycles through 0, 1, 2 and 3 dots: the count wraps at 4 before drawing, so a fourth dot
    // never shows.
    if (puntos_ == 4) puntos_ = 0;
    lblProgress->setText(QString(puntos_, u'.'));
    ++puntos_;
}

void frmStatusPeticionRentas::AgregaMensaje(const QString& Mensaje, int) {
    // log_ keeps CR LF because TextoLog hands it out as written; replace() works in place, so the
    // display text is made from a copy.
    log_ += Mensaje + QStringLiteral("\r\n");
    QString visto = log_;
    txtDisplay->setPlainText(visto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Setting the whole text again takes the view back to the top, so the bar is moved to its end
    // after each message.
    txtDisplay->verticalScrollBar()->setValue(txtDisplay->verticalScrollBar()->maximum());
    txtDisplay->repaint();
    repaint();
}

void frmStatusPeticionRentas::cmdCerrar_Click() {
    hide();
    // The click is still being delivered by a child of this window, so deletion waits for the
    // event loop. Releasing the pointer first lets the next StatusPeticionRentas call build a new
    // window at once. An instance other than the global one is only hidden.
    if (gStatus.get() == this) gStatus.release()->deleteLater();
}

frmStatusPeticionRentas& StatusPeticionRentas() {
    if (!gStatus) {
        gStatus = std::make_unique<frmStatusPeticionRentas>();
        // A window must go before the application does, not at static destruction.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, gStatus.get(), [] { DescargaStatusPeticionRentas(); },
                         Qt::SingleShotConnection);
    }
    return *gStatus;
}

// Deletes the window immediately, so it must not run inside a signal of the window's own controls;
// cmdCerrar_Click defers the deletion for that reason. Without a window it does nothing.
void DescargaStatusPeticionRentas() {
    if (gStatus) gStatus->hide();
    gStatus.reset();
}

bool StatusPeticionRentasCargado() { return gStatus != nullptr; }
