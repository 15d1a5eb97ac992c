#include "mail/FrmEnviar.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QTextStream>
#include <QVBoxLayout>
#include <memory>

#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "mail/eMailAux.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/dialogos/DialogosArchivos.h"
#include "platform/utilidades/Cp1252.h"
#include "platform/utilidades/InfoSistema.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "routines/puertos/Consultas.h"
#include "ui/appearance/ModEstilos.h"

namespace {

std::unique_ptr<FrmEnviar>& Instancia() {
    static std::unique_ptr<FrmEnviar> f;
    return f;
}

QLineEdit* Caja(int largo) {
    auto* c = new QLineEdit;
    if (largo > 0) c->setMaxLength(largo);
    return c;
}

}  // namespace

FrmEnviar::FrmEnviar(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmEnviar"));
    setWindowTitle(QStringLiteral("Formulario Envio de eMail"));
    controles::FijaBorde(this, 3, controles::CajaControl::MenuSistema);
    // 12135 x 8685 twips.
    setFixedSize(809, 579);

    txtDe = Caja(150);
    txtDe->setObjectName(QStringLiteral("De"));
    txtPara = Caja(150);
    txtPara->setObjectName(QStringLiteral("Para"));
    txtAsunto = Caja(150);
    txtAsunto->setObjectName(QStringLiteral("Asunto"));
    txtMensaje = new QPlainTextEdit;
    txtMensaje->setObjectName(QStringLiteral("Mensaje"));
    txtAttach = Caja(0);
    txtAttach->setObjectName(QStringLiteral("Adjunto"));
    TxtComen = new QPlainTextEdit;
    TxtComen->setObjectName(QStringLiteral("TxtComen"));
    OptArriba = new QRadioButton(QStringLiteral("Arriba del mensaje"));
    OptAbajo = new QRadioButton(QStringLiteral("Debajo del mensaje"));
    WebBrowser1 = new QTextBrowser;
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setOpenLinks(false);
    cmdSend = new QPushButton(QStringLiteral(" Enviar Email"));
    CmdConsultar = new QPushButton(QStringLiteral("Consultar"));
    cmdExit = new QPushButton(QStringLiteral("Salir"));
    cmdBrowse = new QPushButton(QStringLiteral("..."));
    cmdBrowse->setToolTip(QStringLiteral("Buscar"));
    CmdAbrir = new QPushButton(QStringLiteral("Abrir"));
    CmdAbrir->setToolTip(QStringLiteral("Abrir"));
    lstStatus = new QListWidget;
    lstStatus->setStyleSheet(QStringLiteral("QListWidget { background: grey; color: white; }"));
    lblProgress = new QLabel(QStringLiteral("%"));
    lblProgress->setFrameShape(QFrame::Box);
    lblProgress->setAlignment(Qt::AlignCenter);

    auto* datos = new QGroupBox(QStringLiteral("Datos de email"));
    auto* gd = new QGridLayout(datos);
    gd->addWidget(new QLabel(QStringLiteral(" De:")), 0, 0);
    gd->addWidget(txtDe, 0, 1);
    gd->addWidget(new QLabel(QStringLiteral("Para:")), 1, 0);
    gd->addWidget(txtPara, 1, 1);
    auto* botones = new QHBoxLayout;
    botones->addWidget(cmdSend);
    botones->addWidget(CmdConsultar);
    botones->addWidget(cmdExit);
    gd->addLayout(botones, 0, 2, 2, 1);

    auto* mensaje = new QGroupBox(QStringLiteral("Mensaje"));
    auto* gm = new QGridLayout(mensaje);
    gm->addWidget(new QLabel(QStringLiteral("Asunto:")), 0, 0);
    gm->addWidget(txtAsunto, 0, 1, 1, 3);
    gm->addWidget(new QLabel(QStringLiteral("Adjunto:")), 1, 0);
    gm->addWidget(txtAttach, 1, 1);
    gm->addWidget(cmdBrowse, 1, 2);
    gm->addWidget(CmdAbrir, 1, 3);
    auto* posicion = new QHBoxLayout;
    posicion->addWidget(TxtComen, 1);
    auto* opciones = new QVBoxLayout;
    opciones->addWidget(OptArriba);
    opciones->addWidget(OptAbajo);
    posicion->addLayout(opciones);
    gm->addLayout(posicion, 2, 0, 1, 4);
    gm->addWidget(txtMensaje, 3, 0, 1, 4);
    gm->addWidget(WebBrowser1, 4, 0, 1, 4);
    gm->setRowStretch(3, 1);
    gm->setRowStretch(4, 1);

    auto* estado = new QGroupBox(QStringLiteral("Estado"));
    auto* ge = new QHBoxLayout(estado);
    ge->addWidget(lstStatus, 1);
    ge->addWidget(lblProgress);
    lstStatus->setMaximumHeight(60);

    auto* v = new QVBoxLayout(this);
    v->addWidget(datos);
    v->addWidget(mensaje, 1);
    v->addWidget(estado);

    TxtComen->hide();
    OptArriba->hide();
    OptAbajo->hide();
    WebBrowser1->hide();

    connect(cmdSend, &QPushButton::clicked, this, [this] { cmdSend_Click(); });
    connect(CmdConsultar, &QPushButton::clicked, this, [this] { CmdConsultar_Click(); });
    connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
    connect(CmdAbrir, &QPushButton::clicked, this, [this] { CmdAbrir_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
}

FrmEnviar::~FrmEnviar() = default;

QString FrmEnviar::Texto(const QString& campo) {
    Carga();
    if (campo.compare(QLatin1String("De"), Qt::CaseInsensitive) == 0) return txtDe->text();
    if (campo.compare(QLatin1String("Para"), Qt::CaseInsensitive) == 0) return txtPara->text();
    if (campo.compare(QLatin1String("Asunto"), Qt::CaseInsensitive) == 0) return txtAsunto->text();
    if (campo.compare(QLatin1String("Mensaje"), Qt::CaseInsensitive) == 0) return txtMensaje->toPlainText();
    dlg::MsgBox(QStringLiteral("ERROR NO CODIFICADO, Campo Buscado: ") + campo, dlg::vbOKOnly, QStringLiteral("AVISO AL PROGRAMADOR"));
    return QString();
}

void FrmEnviar::FijaTexto(const QString& campo, const QString& texto) {
    Carga();
    if (campo.compare(QLatin1String("De"), Qt::CaseInsensitive) == 0) return txtDe->setText(texto);
    if (campo.compare(QLatin1String("Para"), Qt::CaseInsensitive) == 0) return txtPara->setText(texto);
    if (campo.compare(QLatin1String("Asunto"), Qt::CaseInsensitive) == 0) return txtAsunto->setText(texto);
    if (campo.compare(QLatin1String("Mensaje"), Qt::CaseInsensitive) == 0) return txtMensaje->setPlainText(texto);
    dlg::MsgBox(QStringLiteral("ERROR NO CODIFICADO, Campo Buscado: ") + campo, dlg::vbOKOnly, QStringLiteral("AVISO AL PROGRAMADOR"));
}

void FrmEnviar::Carga() {
    if (cargada_) return;
    cargada_ = true;
    // A new load starts from empty controls, as a form loaded again does.
    for (QLineEdit* c : {txtDe, txtPara, txtAsunto, txtAttach}) c->clear();
    txtMensaje->clear();
    TxtComen->clear();
    lstStatus->clear();
    lblProgress->setText(QStringLiteral("%"));
    OptArriba->setAutoExclusive(false);
    OptArriba->setChecked(false);
    OptAbajo->setChecked(false);
    OptArriba->setAutoExclusive(true);
    cmdSend->setEnabled(true);

    CargaCuentaCorreo();
    destinatarios = QStringList{QString()};
    if (MostrarAntes) {
        WebBrowser1->show();
        MuestraPagina(ArchivoWeb);
    }
    if (EnvioManual) {
        WebBrowser1->hide();
        txtMensaje->show();
        TxtComen->hide();
        OptArriba->hide();
        OptAbajo->hide();
    } else {
        TxtComen->show();
        OptArriba->show();
        OptAbajo->show();
        txtMensaje->hide();
    }
    AplicaEstiloFormulario(this, true);
}

void FrmEnviar::Descarga() {
    EnvioManual = false;
    hide();
    cargada_ = false;
}

void FrmEnviar::MuestraPagina(const QString& archivo) {
    WebBrowser1->clear();
    if (archivo.trimmed().isEmpty()) return;
    const QUrl url = archivo.contains(QStringLiteral("://")) ? QUrl(archivo) : QUrl::fromLocalFile(archivo);
    WebBrowser1->setSource(url);
}

void FrmEnviar::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F2) {
        cmdSend_Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void FrmEnviar::closeEvent(QCloseEvent* e) {
    Descarga();
    e->accept();
}

void FrmEnviar::cmdExit_Click() {
    EnvioManual = false;
    Descarga();
}

void FrmEnviar::CmdConsultar_Click() {
    Consultas& c = gConsultas();
    c.Checks = true;
    c.CampoDevuelto = QStringLiteral("email");
    c.ConsultaSearch(QStringLiteral("Select * from vt_e_mail order by razonsocial"), nullptr, QString(), QString(),
                     QString(), QString(), false, QString());
    QString texto;
    if (!c.Valores.isEmpty()) {
        destinatarios = QStringList{QString()};
        for (const QVariant& v : c.Valores) destinatarios << v.toString().trimmed();
        texto = c.Valores.size() > 1 ? QStringLiteral("Seleccion Multiple") : destinatarios[1];
    }
    txtPara->setText(texto);
}

void FrmEnviar::cmdBrowse_Click() {
    const QStringList elegidos = dlg::AbrirArchivos(
        QStringLiteral("Select File Attachment(s)"),
        QStringLiteral("All Files (*.*)|*.*|HTML Files (*.htm;*.html;*.shtml)|*.htm;*.html;*.shtml|Images "
                       "(*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif"));
    if (elegidos.isEmpty()) {
        dlg::MsgBox(QStringLiteral("Se ha seleccionado Cancelar."), dlg::vbCritical, QStringLiteral("Error"));
        return;
    }
    QString carpeta;
    for (const QString& ruta : elegidos) {
        QString copia;
        try {
            copia = CopiaAdjunto(ruta, carpeta);
        } catch (const vb::ErrorVB& e) {
            dlg::MsgBox(e.descripcion, dlg::vbCritical, QStringLiteral("Error"));
            return;
        }
        txtAttach->setText(txtAttach->text().isEmpty() ? copia : txtAttach->text() + QLatin1Char(';') + copia);
    }
}

QString FrmEnviar::CopiaAdjunto(const QString& ruta, QString& carpeta) {
    if (carpeta.isEmpty()) carpeta = CarpetaEnvio();
    const QString nombre = QFileInfo(ruta).fileName();
    QString copia = QDir(carpeta).filePath(nombre);
    // Two files of one name from different folders both go.
    for (int i = 2; QFileInfo::exists(copia); ++i) copia = QDir(carpeta).filePath(QString::number(i) + QLatin1Char('_') + nombre);
    if (!QFile::copy(ruta, copia)) throw vb::ErrorVB(75, QStringLiteral("No se pudo copiar ") + ruta + QStringLiteral(" a ") + carpeta);
    // A copy takes its original's rights: it is the user's alone, as every file of a send.
    if (!CierraArchivo(copia)) {
        QFile::remove(copia);
        throw vb::ErrorVB(75, QStringLiteral("No se pudo dejar el archivo ") + copia + QStringLiteral(" solo para el usuario."));
    }
    return copia;
}

void FrmEnviar::CmdAbrir_Click() { AbrirAdjunto(txtAttach->text(), true); }

void FrmEnviar::AbrirAdjunto(const QString& QueArchivo, bool MostrarVentana) {
    QString archivo = QueArchivo;
    if (archivo.contains(QLatin1Char(' ')) && !archivo.contains(QLatin1Char('"')))
        archivo = QLatin1Char('"') + archivo + QLatin1Char('"');
    InfoSistema::AbreDocumento(nullptr, QString(), archivo, QString(), QString(), MostrarVentana ? 6 : 0);
}

void FrmEnviar::EnviarMail_Especial(const QString& CuentaDestino, const QString& Arch) {
    const QString carpeta = Utilidades::ConBarraFinal(InfoSistema::CarpetaLocal());
    MostrarAntes = true;
    ArchivoWeb = Arch;
    DB_Dll& db = gDB();
    QString para;
    Recordset rs;
    if (db.ExisteEnTabla(QStringLiteral("MA_CUENTASADIC"), CuentaDestino, QStringLiteral("CODIGO"), &rs, 8))
        para = rs.Texto(QStringLiteral("mail"));
    db.CierraRecordset(rs);
    Carga();
    if (db.ExisteEnTabla(QStringLiteral("ta_usuarios"), db.gUsuario, QStringLiteral("nombre"), &rs, 8))
        txtDe->setText(rs.Texto(QStringLiteral("email_usuario")));
    db.CierraRecordset(rs);
    if (Arch.isEmpty()) return;
    QString unido;
    QFile f(Arch);
    if (f.open(QIODevice::ReadOnly)) {
        for (const QByteArray& l : f.readAll().split('\n')) unido += DeCp1252(l).remove(QChar(13));
    }
    GeneraEstiloCSS(carpeta);
    QString envio;
    try {
        txtAttach->setText(CopiaAdjunto(Arch, envio));
    } catch (const vb::ErrorVB& e) {
        dlg::MsgBox(e.descripcion, dlg::vbCritical, QStringLiteral("Error"));
    }
    txtMensaje->setPlainText(unido);
    txtPara->setText(para);
    show();
}

QString FrmEnviar::ColorARGB(const QString& Color) { return ColorHTML(Color); }

QString FrmEnviar::NombreArchivoURL(const QString& direccion) {
    const int i = direccion.lastIndexOf(QLatin1Char('/'));
    if (i < 0) return QString();
    QString resto = direccion.mid(i + 1);
    return GetStringFile(resto, true);
}

QString FrmEnviar::GetStringFile(QString& texto, bool Force) {
    if (Force) texto.replace(QLatin1Char('+'), QLatin1Char(' '));
    texto.replace(QLatin1String("%25"), QString(QChar(0)), Qt::CaseInsensitive);
    while (true) {
        const int p = texto.indexOf(QLatin1Char('%'));
        if (p < 0) break;
        const QString cifras = texto.mid(p + 1, 2);
        bool ok = false;
        const uint codigo = cifras.toUInt(&ok, 16);
        if (!ok || cifras.isEmpty() || cifras.startsWith(QLatin1Char('-')) || cifras.startsWith(QLatin1Char('+')))
            vb::err::Lanza(vb::err::kTiposNoCoinciden);
        const QString caracter = DeCp1252(QByteArray(1, static_cast<char>(codigo)));
        texto.replace(QLatin1Char('%') + cifras, caracter, Qt::CaseInsensitive);
    }
    texto.replace(QChar(0), QLatin1Char('%'));
    texto.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return QString(texto).replace(QLatin1Char(' '), QLatin1Char('_'));
}

FrmEnviar& gFrmEnviar() {
    if (!Instancia()) Instancia() = std::make_unique<FrmEnviar>();
    return *Instancia();
}

void LiberaFrmEnviar() { Instancia().reset(); }
