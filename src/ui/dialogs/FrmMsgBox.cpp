#include "ui/dialogs/FrmMsgBox.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "ui/ModEstilos.h"

namespace {

QRect EnTwips(int x, int y, int ancho, int alto) {
    return QRect(controles::Pixeles(x), controles::Pixeles(y), controles::Pixeles(ancho), controles::Pixeles(alto));
}

// The default picture: a speech bubble with an exclamation mark.
QPixmap ImagenPorDefecto(QSize tamano) {
    QPixmap p(tamano);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QRectF globo(tamano.width() * 0.08, tamano.height() * 0.06, tamano.width() * 0.84, tamano.height() * 0.70);
    g.setPen(QPen(QColor(22, 78, 140), 2));
    g.setBrush(QColor(52, 120, 196));
    g.drawRoundedRect(globo, 10, 10);
    QPolygonF cola;
    cola << QPointF(tamano.width() * 0.30, globo.bottom() - 1) << QPointF(tamano.width() * 0.22, tamano.height() * 0.95)
         << QPointF(tamano.width() * 0.48, globo.bottom() - 1);
    g.drawPolygon(cola);
    g.setPen(Qt::NoPen);
    g.setBrush(Qt::white);
    const double cx = globo.center().x();
    g.drawRoundedRect(QRectF(cx - 4, globo.top() + 8, 8, globo.height() * 0.5), 3, 3);
    g.drawEllipse(QPointF(cx, globo.bottom() - 10), 4.5, 4.5);
    return p;
}

}  // namespace

FrmMsgBox::FrmMsgBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmMsgBox"));
    setWindowTitle(QStringLiteral("Aviso al operador"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(controles::Pixeles(6720), controles::Pixeles(2010));

    const QRect lugarImagen = EnTwips(120, 240, 1020, 900);
    const QStyle::StandardPixmap estandar[] = {QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxInformation,
                                               QStyle::SP_MessageBoxQuestion, QStyle::SP_MessageBoxWarning};
    for (int i = 0; i < 5; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("Image1"));
        controles::FijaIndice(l, i);
        l->setGeometry(lugarImagen);
        l->setScaledContents(true);
        l->setPixmap(i < 4 ? style()->standardIcon(estandar[i]).pixmap(lugarImagen.size()) : ImagenPorDefecto(lugarImagen.size()));
        l->setVisible(i == 4);
        imagenes_ << l;
    }
    LblMensaje = new QLabel(QStringLiteral("Atencion!"), this);
    LblMensaje->setObjectName(QStringLiteral("LblMensaje"));
    LblMensaje->setGeometry(EnTwips(1440, 120, 4935, 1095));
    LblMensaje->setAlignment(Qt::AlignCenter);
    LblMensaje->setWordWrap(true);
    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    Line1->setGeometry(EnTwips(1320, 1300, 5160, 40));
    CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    CmdAceptar->setGeometry(EnTwips(2040, 1440, 3375, 495));
    CmdAceptar->setDefault(true);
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
    if (QLabel* l = Image1(indice)) l->show();
}

void FrmMsgBox::ActualizarLeyenda() {
    setWindowTitle(Titulo);
    LblMensaje->setText(mensaje);
    LblMensaje->repaint();
}

void FrmMsgBox::Form_Load() {
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect pantalla = s->geometry();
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
    if (!cargada_) {
        cargada_ = true;
        Form_Load();
    }
    QDialog::showEvent(evento);
    Form_Activate();
}

void MuestraMensajeTemporal(const QString& Mensaje, short Estilo, const QString& Titulo, short Espera) {
    FrmMsgBox caja(QApplication::activeWindow());
    caja.mensaje = Mensaje;
    caja.Titulo = Titulo;
    caja.Espera = Espera;
    caja.MuestraImagen(FrmMsgBox::ImagenDeEstilo(Estilo));
    dlg::MostrarModal(caja);
}

void MuestraMensajeSimple(const QString& Mensaje, const QString& Titulo, short Espera) {
    MuestraMensajeTemporal(Mensaje, 0, Titulo, Espera);
}
