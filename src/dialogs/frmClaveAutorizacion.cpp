#include "dialogs/frmClaveAutorizacion.h"

#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "routines/ModClaveAutorizacion.h"
#include "routines/ModSentenciasSQL.h"

namespace {
QString T(const QString& v) { return gDB().SQLValue(v, QStringLiteral("'")); }
}  // namespace

frmClaveAutorizacion::frmClaveAutorizacion(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmClaveAutorizacion"));
    setWindowTitle(QStringLiteral("Requiere Autorización"));
    Lvw = new QTreeWidget(this);
    Lvw->setObjectName(QStringLiteral("Lvw"));
    Lvw->setRootIsDecorated(false);
    Lvw->setAllColumnsShowFocus(true);
    Lvw->setAlternatingRowColors(true);
    LblPin = new QLabel(this);
    LblPin->setObjectName(QStringLiteral("LblPin"));
    QFont f = LblPin->font();
    f.setPointSizeF(f.pointSizeF() * 1.6);
    f.setBold(true);
    LblPin->setFont(f);
    TxtClave = new QLineEdit(this);
    TxtClave->setObjectName(QStringLiteral("TxtClave"));
    TxtClave->setMaxLength(9);
    // The key is read by whoever stands at the desk: never shown as typed.
    TxtClave->setEchoMode(QLineEdit::Password);
    TxtSupervisor = new QLineEdit(this);
    TxtSupervisor->setObjectName(QStringLiteral("TxtSupervisor"));
    TxtSupervisor->setMaxLength(50);
    CmdEnviar = new QPushButton(QStringLiteral("Enviar Solicitud   >>>"), this);
    CmdEnviar->setObjectName(QStringLiteral("CmdEnviar"));
    CmdLeer = new QPushButton(QStringLiteral("Leer Respuesta <<<"), this);
    CmdLeer->setObjectName(QStringLiteral("CmdLeer"));
    CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    CmdCerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    CmdCerrar->setObjectName(QStringLiteral("CmdCerrar"));
    for (QPushButton* b : {CmdEnviar, CmdLeer, CmdAceptar, CmdCerrar}) b->setAutoDefault(false);

    auto* pin = new QHBoxLayout;
    pin->addWidget(new QLabel(QStringLiteral("PIN:"), this));
    pin->addWidget(LblPin);
    pin->addStretch();
    pin->addWidget(CmdEnviar);
    pin->addWidget(CmdLeer);
    auto* manual = new QFormLayout;
    manual->addRow(QStringLiteral("Clave de autorización:"), TxtClave);
    manual->addRow(QStringLiteral("Autoriza:"), TxtSupervisor);
    auto* botones = new QHBoxLayout;
    botones->addLayout(manual);
    botones->addStretch();
    botones->addWidget(CmdAceptar);
    botones->addWidget(CmdCerrar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(pin);
    l->addWidget(Lvw, 1);
    l->addLayout(botones);

    connect(CmdEnviar, &QPushButton::clicked, this, &frmClaveAutorizacion::CmdEnviar_Click);
    connect(CmdLeer, &QPushButton::clicked, this, &frmClaveAutorizacion::CmdLeer_Click);
    connect(CmdAceptar, &QPushButton::clicked, this, &frmClaveAutorizacion::CmdAceptar_Click);
    connect(CmdCerrar, &QPushButton::clicked, this, &frmClaveAutorizacion::CmdCerrar_Click);
    NuevoPin();
    PreparaLista();
}

void frmClaveAutorizacion::NuevoPin() {
    const auto grupo = [] { return QStringLiteral("%1").arg(QRandomGenerator::global()->bounded(10000), 4, 10, QLatin1Char('0')); };
    Pin1 = grupo();
    Pin2 = grupo();
    LblPin->setText(Pin1 + QLatin1Char('-') + Pin2);
}

void frmClaveAutorizacion::PreparaLista() {
    struct Cabecera {
        const char* texto;
        int ancho;
    };
    const Cabecera c[Columnas] = {{"Autorizado", 7}, {"Fecha Hora", 15}, {"Motivo", 5}, {"Mensaje", 18},
                                  {"T.C.", 4}, {"Nro.Comprobante", 23}, {"Articulo", 14}, {"Descripcion", 17},
                                  {"Responsable autorizacion/rechazo", 51}, {"Fecha Hora", 17}};
    Lvw->clear();
    Lvw->setColumnCount(Columnas);
    QStringList titulos;
    for (const Cabecera& x : c) titulos << QString::fromUtf8(x.texto);
    Lvw->setHeaderLabels(titulos);
    const QFontMetrics m(font());
    for (int i = 0; i < Columnas; ++i) Lvw->setColumnWidth(i, m.horizontalAdvance(QString(c[i].ancho, QLatin1Char('X'))));
    mItem = nullptr;
}

QTreeWidgetItem* frmClaveAutorizacion::AgregaLinea(const QString& motivo, const QString& mensaje,
                                                   const QString& articulo, const QString& descripcion) {
    auto* item = new QTreeWidgetItem(Lvw);
    // Keys "A 1", "A 2"...: the number's text form keeps its leading blank.
    item->setData(0, Qt::UserRole, QStringLiteral("A ") + QString::number(Lvw->topLevelItemCount()));
    item->setText(Autorizado, QStringLiteral("NO"));
    item->setText(FechaHora, ObtieneFechaServidor().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QLatin1Char(' ') +
                                 QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    item->setText(Motivo, motivo);
    item->setText(Mensaje, mensaje);
    item->setText(TipoCpte, TC);
    item->setText(NroComprobante, idcomprobante);
    item->setText(Articulo, articulo);
    item->setText(Descripcion, descripcion);
    mItem = item;
    return item;
}

QString frmClaveAutorizacion::CondicionLinea(const QTreeWidgetItem* linea) const {
    return QStringLiteral(" WHERE TC = ") + T(TC) + QStringLiteral(" AND IDCOMPROBANTE = ") + T(idcomprobante) +
           // Stored as the field builder stores it: without apostrophes.
           QStringLiteral(" AND IDARTICULO = ") +
           T(Utilidades::QuitaCaracteres(Utilidades::AjustaLargo(linea->text(Articulo), 25), QStringLiteral("'"))) +
           QStringLiteral(" AND MOTIVO = ") + T(linea->text(Motivo));
}

void frmClaveAutorizacion::GuardaSolicitud(const QTreeWidgetItem* linea, const QDateTime& ahora, const QString& usuario) {
    AgregaCampoSQL(QStringLiteral("FECHASOLICITUD"), ahora.toString(QStringLiteral("dd/MM/yy")), QStringLiteral("'"), true);
    AgregaCampoSQL(QStringLiteral("HORASOLICITUD"), ahora.toString(QStringLiteral("HH:mm")), QStringLiteral("'"));
    AgregaCampoSQL(QStringLiteral("TC"), TC, QStringLiteral("'"));
    AgregaCampoSQL(QStringLiteral("IDCOMPROBANTE"), idcomprobante, QStringLiteral("'"));
    AgregaCampoSQL(QStringLiteral("IDARTICULO"), Utilidades::AjustaLargo(linea->text(Articulo), 25), QStringLiteral("'"));
    AgregaCampoSQL(QStringLiteral("MOTIVO"), linea->text(Motivo), QStringLiteral("'"));
    AgregaCampoSQL(QStringLiteral("Mensaje_1"),
                   (linea->text(Articulo).trimmed() + QLatin1Char(' ') + linea->text(Descripcion).trimmed() +
                    QLatin1Char(' ') + TC).left(250),
                   QStringLiteral("'"));
    if (!usuario.isEmpty()) AgregaCampoSQL(QStringLiteral("USUARIO"), usuario, QStringLiteral("'"));
    AgregaCampoSQL(QStringLiteral("Autorizado"), QStringLiteral("0"), QStringLiteral("@"));
    QString insert = QStringLiteral("INSERT INTO MA_CLAVEPIN ");
    ArmaValuesSQL(insert, gCamposSQL, true);
    gDB().EjecutaConsultaSQL(insert);
}

bool frmClaveAutorizacion::HaySolicitud(const QTreeWidgetItem* linea) const {
    DB_Dll& db = gDB();
    Recordset rs;
    QString sql = QStringLiteral("SELECT AUTORIZADO FROM MA_CLAVEPIN") + CondicionLinea(linea);
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    const bool hay = !rs.Eof();
    db.CierraRecordset(rs);
    return hay;
}

void frmClaveAutorizacion::CmdEnviar_Click() {
    const QDateTime ahora = ObtieneFechaServidor();
    for (int i = 0; i < Lvw->topLevelItemCount(); ++i) {
        QTreeWidgetItem* linea = Lvw->topLevelItem(i);
        if (!HaySolicitud(linea)) GuardaSolicitud(linea, ahora, gUsuarioLogeado);
    }
    dlg::MsgBox(QStringLiteral("Solicitud de Autorizacion enviada...!"), dlg::vbInformation);
}

void frmClaveAutorizacion::CmdLeer_Click() {
    DB_Dll& db = gDB();
    for (int i = 0; i < Lvw->topLevelItemCount(); ++i) {
        QTreeWidgetItem* linea = Lvw->topLevelItem(i);
        Recordset rs;
        QString sql = QStringLiteral("SELECT AUTORIZADO, USUARIO, FECHA, HORA FROM MA_CLAVEPIN") + CondicionLinea(linea);
        db.AbrirRecordset(sql, rs, nullptr, 0, 1);
        bool si = false;
        while (!rs.Eof() && !si) {
            si = rs.Campo(QStringLiteral("AUTORIZADO")).toInt() == 1;
            if (si) {
                linea->setText(Responsable, rs.Texto(QStringLiteral("USUARIO")).trimmed());
                linea->setText(FechaHoraRespuesta,
                               (rs.Texto(QStringLiteral("FECHA")).trimmed() + QLatin1Char(' ') +
                                rs.Texto(QStringLiteral("HORA")).trimmed()).trimmed());
            }
            rs.MoveNext();
        }
        db.CierraRecordset(rs);
        linea->setText(Autorizado, si ? QStringLiteral("SI") : QStringLiteral("NO"));
    }
}

void frmClaveAutorizacion::CmdAceptar_Click() {
    bool todas = Lvw->topLevelItemCount() > 0;
    for (int i = 0; i < Lvw->topLevelItemCount(); ++i)
        if (Lvw->topLevelItem(i)->text(Autorizado) != u"SI") todas = false;
    const QString clave = TxtClave->text().trimmed();
    const bool manual = !clave.isEmpty() && clave == CalculaClaveAutorizacion(Pin1, Pin2);
    if (!todas && !manual) {
        // A wrong key counts; guessing it has only a few tries per request.
        if (!clave.isEmpty() && ++intentosClave_ >= kIntentosClave) {
            dlg::MsgBox(QStringLiteral("Error en la Clave. Se agotaron los intentos: la autorización fue rechazada."),
                        dlg::vbExclamation, QStringLiteral("Atencion"));
            OK = false;
            reject();
            return;
        }
        dlg::MsgBox(QStringLiteral("Error en la Clave o faltan autorizaciones"), dlg::vbInformation,
                    QStringLiteral("Atencion"));
        return;
    }
    if (manual) {
        // The listed requests, and only those, are marked authorised by the supervisor.
        DB_Dll& db = gDB();
        const QDateTime ahora = ObtieneFechaServidor();
        const QString supervisor = TxtSupervisor->text().trimmed().isEmpty() ? gUsuarioLogeado : TxtSupervisor->text().trimmed();
        for (int i = 0; i < Lvw->topLevelItemCount(); ++i) {
            QTreeWidgetItem* linea = Lvw->topLevelItem(i);
            if (!HaySolicitud(linea)) GuardaSolicitud(linea, ahora, QString());
            db.EjecutaConsultaSQL(QStringLiteral("UPDATE MA_CLAVEPIN SET AUTORIZADO = 1, USUARIO = ") + T(supervisor) +
                                  QStringLiteral(", FECHA = ") + T(ahora.toString(QStringLiteral("dd/MM/yy"))) +
                                  QStringLiteral(", HORA = ") + T(ahora.toString(QStringLiteral("HH:mm"))) +
                                  QStringLiteral(", MENSAJE_2 = 'AUTORIZACION MANUAL'") + CondicionLinea(linea));
            linea->setText(Autorizado, QStringLiteral("SI"));
            linea->setText(Responsable, supervisor);
        }
    }
    OK = true;
    accept();
}

void frmClaveAutorizacion::CmdCerrar_Click() {
    OK = false;
    reject();
}

void frmClaveAutorizacion::Muestra() {
    OK = false;
    dlg::MostrarModal(*this);
}
