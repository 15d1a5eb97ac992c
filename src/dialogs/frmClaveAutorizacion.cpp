#include "dialogs/frmClaveAutorizacion.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "access/Configuracion.h"
#include "access/Conexion.h"
#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Recordset.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModClaveAutorizacion.h"
#include "sesion/Auditoria.h"
#include "ui/appearance/ModEstilos.h"
#include "ui/textbox/Dll_Texto.h"

namespace {
QString T(const QString& v) { return gDB().SQLValue(v); }

QString CodigoArticulo(const QTreeWidgetItem* linea) {
    return Utilidades::AjustaLargo(linea->text(frmClaveAutorizacion::Articulo).trimmed(), 25);
}

// The value 1, stored as a number or as a text.
bool EsUno(const QVariant& v) {
    bool numero = false;
    const double d = v.toString().trimmed().toDouble(&numero);
    return numero && d == 1;
}

// A user of the table by name: only such a user's answer approves.
bool UsuarioConocido(const QString& nombre) {
    if (nombre.trimmed().isEmpty()) return false;
    return gDB().ExisteEnTabla(QStringLiteral("TA_USUARIOS"), nombre, QStringLiteral("NOMBRE"));
}

// A request not taken by a save.
const QString kSinTomar = QStringLiteral(" AND (CONSUMIDA IS NULL OR CONSUMIDA = 0)");

// The first value of a query's first row; none when it gives no row (or failed, as reported).
QVariant PrimerValor(const QString& sql) {
    Recordset rs;
    QString consulta = sql;
    gDB().AbrirRecordset(consulta, rs, nullptr, 0, 1);
    const QVariant v = rs.State() == Recordset::adStateOpen && !rs.Eof() ? rs.Campo(0) : QVariant();
    gDB().CierraRecordset(rs);
    return v;
}

int Conteo(const QString& sql) {
    const QVariant n = PrimerValor(sql);
    return n.isValid() ? n.toInt() : -1;
}

// On a server the server issues the PIN and weighs the manual key; one desk does both itself.
bool EnServidor() { return gDB().motor() == Motor::Postgres; }

// What the server's manual road answers while the company has no constant, and while this
// login's manual road is closed by too many wrong keys.
constexpr int kSinConstante = -2;
constexpr int kClaveBloqueada = -3;

// The row answered from another station by a known user: the manual key leaves it alone.
const QString kSinResponder = QStringLiteral(
    " AND (AUTORIZADO IS NULL OR AUTORIZADO <> 1 OR USUARIO IS NULL OR NOT EXISTS (SELECT * FROM TA_USUARIOS WHERE "
    "LTRIM(RTRIM(TA_USUARIOS.NOMBRE)) = LTRIM(RTRIM(MA_CLAVEPIN.USUARIO))))");
}  // namespace

frmClaveAutorizacion::frmClaveAutorizacion(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmClaveAutorizacion"));
    setWindowTitle(QStringLiteral("Requiere Autorización"));
    controles::FijaBorde(this, 3);

    lblPIN = new QLabel(QStringLiteral("PIN:"), this);
    lblPIN->setObjectName(QStringLiteral("lblPIN"));
    lblPIN->setAlignment(Qt::AlignCenter);
    QFont f = lblPIN->font();
    f.setPointSizeF(f.pointSizeF() * 1.6);
    f.setBold(true);
    lblPIN->setFont(f);
    lblSolicitud = new QLabel(this);
    lblSolicitud->setObjectName(QStringLiteral("lblSolicitud"));
    lblSolicitud->setAlignment(Qt::AlignCenter);

    auto* marco = new QFrame(this);
    marco->setObjectName(QStringLiteral("Frame1"));
    marco->setFrameShape(QFrame::StyledPanel);
    Label1 = new QLabel(QStringLiteral("Ingrese Clave de Autorización manual:"), marco);
    Label1->setObjectName(QStringLiteral("Label1"));
    auto* claves = new QHBoxLayout(marco);
    claves->addWidget(Label1);
    const char* campos[] = {"ClaveP1", "ClaveP2", "ClaveP3"};
    for (int i = 0; i < 3; ++i) {
        auto* caja = new QLineEdit(marco);
        caja->setObjectName(QStringLiteral("txtFields"));
        caja->setProperty("Index", i);
        controles::FijaDataField(caja, QString::fromLatin1(campos[i]));
        caja->setMaxLength(4);
        caja->setFixedWidth(caja->fontMetrics().horizontalAdvance(QStringLiteral("XXXXXX")) + 12);
        // The key is read by whoever stands at the desk: never shown as typed.
        if (i > 0) caja->setEchoMode(QLineEdit::Password);
        caja->installEventFilter(this);
        if (i > 0) claves->addWidget(new QLabel(QStringLiteral("-"), marco));
        claves->addWidget(caja);
        txtFields << caja;
    }
    lblAceptar = new QPushButton(QStringLiteral("Aceptar"), marco);
    lblAceptar->setObjectName(QStringLiteral("lblAceptar"));
    lblAceptar->setToolTip(QStringLiteral("Aceptar"));
    lblAceptar->setCursor(Qt::PointingHandCursor);
    claves->addSpacing(12);
    claves->addWidget(lblAceptar);
    claves->addStretch();

    cmdEnviar = new QPushButton(QStringLiteral("Enviar Solicitud   >>>"), this);
    cmdEnviar->setObjectName(QStringLiteral("cmdEnviar"));
    CmdLeer = new QPushButton(QStringLiteral("Leer Respuesta <<<"), this);
    CmdLeer->setObjectName(QStringLiteral("CmdLeer"));
    for (QPushButton* b : {lblAceptar, cmdEnviar, CmdLeer}) b->setAutoDefault(false);

    Label2 = new QLabel(QStringLiteral("Politicas de negocio que requieren autorizacion"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setAutoFillBackground(true);
    QPalette p = Label2->palette();
    p.setColor(QPalette::Window, QColor(0, 0, 160));
    p.setColor(QPalette::WindowText, Qt::white);
    Label2->setPalette(p);

    Lvw = new QTreeWidget(this);
    Lvw->setObjectName(QStringLiteral("Lvw"));
    Lvw->setRootIsDecorated(false);
    Lvw->setAllColumnsShowFocus(true);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdEnviar);
    botones->addWidget(CmdLeer);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lblPIN);
    l->addWidget(lblSolicitud);
    l->addWidget(marco);
    l->addLayout(botones);
    l->addWidget(Label2);
    l->addWidget(Lvw, 1);
    setTabOrder(txtFields[0], txtFields[1]);
    setTabOrder(txtFields[1], txtFields[2]);
    setTabOrder(txtFields[2], lblAceptar);
    setTabOrder(lblAceptar, cmdEnviar);
    setTabOrder(cmdEnviar, CmdLeer);
    setTabOrder(CmdLeer, Lvw);

    connect(cmdEnviar, &QPushButton::clicked, this, &frmClaveAutorizacion::cmdEnviar_Click);
    connect(CmdLeer, &QPushButton::clicked, this, &frmClaveAutorizacion::CmdLeer_Click);
    connect(lblAceptar, &QPushButton::clicked, this, &frmClaveAutorizacion::lblAceptar_Click);

    // Loading: a new PIN for the life of the window. On a server the server issues it for the
    // request when the window is shown (PidePIN).
    if (!EnServidor()) lblPIN->setText(QStringLiteral("PIN: ") + GeneraPIN());
    IdSolicitud = NuevaSolicitud();
    MuestraSolicitud();
    mClaveRechazada = false;
    OK = false;
    AplicaEstiloFormulario(this, true);
    // Red at rest, green under the pointer, blue while pressed.
    lblAceptar->setStyleSheet(QStringLiteral(
        "QPushButton#lblAceptar { background: #c00000; color: white; font-weight: bold; border-radius: 9px;"
        " border-right: 3px solid #404040; border-bottom: 3px solid #404040; padding: 5px 18px; }"
        "QPushButton#lblAceptar:hover { background: #008000; }"
        "QPushButton#lblAceptar:pressed { background: #0000c0; }"
        "QPushButton#lblAceptar:focus { border-top: 1px dotted white; border-left: 1px dotted white; }"));
    PreparaLista();
    Utilidades::CentraFormulario(this);
}

QString frmClaveAutorizacion::GeneraPIN() {
    // The system's source: a PIN nobody can foresee from the clock.
    QRandomGenerator* r = QRandomGenerator::system();
    const int primero = static_cast<int>(r->bounded(1000, 10000));
    const int segundo = static_cast<int>(r->bounded(1000, 10000));
    return QString::number(primero) + QLatin1Char('-') + QString::number(segundo);
}

QString frmClaveAutorizacion::NuevaSolicitud() {
    // No 0/O or 1/I: the id is read out to a supervisor.
    static const QString letras = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    QRandomGenerator* r = QRandomGenerator::system();
    QString id;
    for (int i = 0; i < 10; ++i) id += letras.at(static_cast<int>(r->bounded(letras.size())));
    return id;
}

void frmClaveAutorizacion::MuestraSolicitud() {
    lblSolicitud->setText(QStringLiteral("Solicitud ") + IdSolicitud + QStringLiteral("   Cliente: ") + Cuenta.trimmed() +
                          QStringLiteral("   Importe: ") + vb::Format(QVariant::fromValue(Importe), QStringLiteral("#,##0.00")));
}

int frmClaveAutorizacion::MinutosVigencia() {
    bool ok = false;
    const int minutos = Cfg(QStringLiteral("MinutosVigenciaAutorizacion")).trimmed().toInt(&ok);
    return ok && minutos > 0 ? minutos : 30;
}

QString frmClaveAutorizacion::CondicionVigente() {
    // The server's clock, which wrote the request's time.
    return kSinTomar + QStringLiteral(" AND SOLICITADA >= ") +
           gDB().SQLValue(ObtieneFechaServidor().addSecs(-60LL * MinutosVigencia()));
}

bool frmClaveAutorizacion::SolicitudUsable(const QString& id) {
    if (id.trimmed().isEmpty()) return false;
    const QString de = QStringLiteral("SELECT COUNT(*) AS N FROM MA_CLAVEPIN WHERE IDSOLICITUD = ") + T(id);
    const int todas = Conteo(de);
    return todas == 0 || (todas > 0 && Conteo(de + CondicionVigente()) == todas);
}

bool frmClaveAutorizacion::PuedeSeguir(const QString& id) const {
    if (!SolicitudUsable(id)) return false;
    const QStringList guardadas = FilasGuardadas(id);
    return guardadas.isEmpty() || guardadas == FilasListadas();
}

namespace {
QString ClaveDeFila(const QString& tc, const QString& comprobante, const QString& articulo, const QString& motivo) {
    return QStringList{tc.trimmed(), comprobante.trimmed(), articulo.trimmed(), motivo.trimmed()}.join(QLatin1Char('|')).toUpper();
}

QStringList Ordenadas(QStringList filas) {
    filas.sort();
    filas.removeDuplicates();
    return filas;
}
}  // namespace

QStringList frmClaveAutorizacion::FilasGuardadas(const QString& id) const {
    QStringList filas;
    Recordset rs;
    QString sql = QStringLiteral("SELECT TC, IDCOMPROBANTE, IDARTICULO, MOTIVO FROM MA_CLAVEPIN WHERE IDSOLICITUD = ") + T(id);
    gDB().AbrirRecordset(sql, rs, nullptr, 0, 1);
    for (; rs.State() == Recordset::adStateOpen && !rs.Eof(); rs.MoveNext())
        filas << ClaveDeFila(rs.Texto(QStringLiteral("TC")), rs.Texto(QStringLiteral("IDCOMPROBANTE")), rs.Texto(QStringLiteral("IDARTICULO")),
                      rs.Texto(QStringLiteral("MOTIVO")));
    gDB().CierraRecordset(rs);
    return Ordenadas(filas);
}

QStringList frmClaveAutorizacion::FilasListadas() const {
    QStringList filas;
    for (int i = 0; i < Lvw->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* linea = Lvw->topLevelItem(i);
        filas << ClaveDeFila(TC, idcomprobante, CodigoArticulo(linea), linea->text(Motivo));
    }
    return Ordenadas(filas);
}

void frmClaveAutorizacion::Renueva() {
    IdSolicitud = NuevaSolicitud();
    MuestraSolicitud();
}

bool frmClaveAutorizacion::TomaSolicitud(const QString& id, QString& motivo) {
    Conexion& c = gDB().gCnn();
    const QString de = QStringLiteral(" FROM MA_CLAVEPIN WHERE IDSOLICITUD = ") + T(id);
    long long tomadas = 0;
    c.Execute(QStringLiteral("UPDATE MA_CLAVEPIN SET CONSUMIDA = 1 WHERE IDSOLICITUD = ") + T(id) +
                  QStringLiteral(" AND AUTORIZADO = 1") + CondicionVigente(),
              &tomadas);
    // Every row of it approved and taken now: none left over, none taken before.
    const int restan = c.Execute(QStringLiteral("SELECT COUNT(*) AS N") + de + kSinTomar).Campo(0).toInt();
    if (tomadas > 0 && restan == 0) return true;
    motivo = QStringLiteral("La autorización del supervisor (solicitud ") + id +
             QStringLiteral(") ya fue usada, venció o no está completa: el comprobante no se grabó. Vuelva a grabarlo para "
                            "pedir una nueva autorización.");
    return false;
}

QLineEdit* frmClaveAutorizacion::Caja(const QString& campo) const {
    QList<QWidget*> elementos;
    for (QLineEdit* c : txtFields) elementos << c;
    const int i = gTexto().ClsID(campo, controles::ArregloDeControles::DeElementos(elementos));
    return i >= 0 ? txtFields.value(i) : nullptr;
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
    item->setText(FechaHora, vb::Format(vb::Ahora(), FmtFechaHora()));
    item->setText(Motivo, motivo);
    item->setText(Mensaje, mensaje);
    item->setText(TipoCpte, TC);
    item->setText(NroComprobante, idcomprobante);
    item->setText(Articulo, articulo);
    item->setText(Descripcion, descripcion);
    mItem = item;
    return item;
}

QString frmClaveAutorizacion::Condicion(const QTreeWidgetItem* linea) const {
    return QStringLiteral(" WHERE IDSOLICITUD = ") + T(IdSolicitud) + QStringLiteral(" AND IDARTICULO = ") +
           T(CodigoArticulo(linea)) + QStringLiteral(" AND MOTIVO = ") + T(linea->text(Motivo).trimmed());
}

void frmClaveAutorizacion::Solicita(const QTreeWidgetItem* linea, const QString& fecha, const QString& hora, bool enviada) {
    // On a server a request stored for the manual key alone is none of the supervisors' until it is sent.
    const bool paraLaClave = !enviada && EnServidor();
    // Codes and descriptions are data: apostrophes included, every value is quoted.
    gDB().EjecutaConsultaSQL(
        QStringLiteral("IF NOT EXISTS (SELECT * FROM MA_CLAVEPIN") + Condicion(linea) + QStringLiteral(") ") +
        QStringLiteral(" INSERT INTO MA_CLAVEPIN (FECHASOLICITUD,HORASOLICITUD,TC,IDCOMPROBANTE,IDARTICULO,MOTIVO,Mensaje_1,"
                       "Autorizado,IDSOLICITUD,SOLICITANTE,CUENTA,IMPORTE,SOLICITADA,CONSUMIDA") +
        (paraLaClave ? QStringLiteral(",ENVIADA) ") : QStringLiteral(") ")) +
        QStringLiteral(" VALUES(") + T(fecha) + QLatin1Char(',') + T(hora) + QLatin1Char(',') + T(TC) + QLatin1Char(',') +
        T(idcomprobante) + QLatin1Char(',') + T(CodigoArticulo(linea)) + QLatin1Char(',') + T(linea->text(Motivo).trimmed()) +
        QLatin1Char(',') +
        T((linea->text(Articulo).trimmed() + QLatin1Char(' ') + linea->text(Descripcion).trimmed() + QLatin1Char(' ') +
           linea->text(TipoCpte).trimmed() + QLatin1Char(' '))
              .left(250)) +
        QStringLiteral(",0,") + T(IdSolicitud) + QLatin1Char(',') + T(gUsuarioLogeado) + QLatin1Char(',') + T(Cuenta.trimmed().left(15)) +
        QLatin1Char(',') + gDB().SQLValue(Importe.ToDouble(), QStringLiteral("@")) + QLatin1Char(',') +
        gDB().SQLValue(ObtieneFechaServidor()) + (paraLaClave ? QStringLiteral(",0,0)") : QStringLiteral(",0)")));
}

bool frmClaveAutorizacion::GuardaSolicitudes(bool enviadas, bool* misma) {
    const QString fecha = vb::Format(vb::Ahora(), FmtFecha());
    const QString hora = vb::Format(vb::Ahora(), FmtHora());
    if (misma) *misma = true;
    if (!EnServidor()) {
        for (int i = 0; i < Lvw->topLevelItemCount(); ++i) Solicita(Lvw->topLevelItem(i), fecha, hora, enviadas);
        return true;
    }
    // The server fixes a request's rows once its PIN is read with rows in it: what the supervisor
    // then approves is what the request holds. It must hold what the window lists and nothing
    // more (another road may have written into it): else the list goes into a new request.
    const QStringList listadas = FilasListadas();
    for (int intento = 0; intento < 3; ++intento) {
        const QStringList guardadas = FilasGuardadas(IdSolicitud);
        if (!guardadas.isEmpty() && guardadas != listadas) {
            Renueva();
            if (misma) *misma = false;
        }
        if (guardadas != listadas)
            for (int i = 0; i < Lvw->topLevelItemCount(); ++i) Solicita(Lvw->topLevelItem(i), fecha, hora, false);
        LeePIN();
        if (FilasGuardadas(IdSolicitud) == listadas) {
            // What was stored for the manual key is sent with the rest.
            if (enviadas) PrimerValor(QStringLiteral("SELECT zq_envia_solicitud(") + T(IdSolicitud) + QStringLiteral(") AS N"));
            return true;
        }
    }
    // No PIN of a request the list is not.
    lblPIN->setText(QStringLiteral("PIN:"));
    if (misma) *misma = false;
    dlg::MsgBox(QStringLiteral("No se pudo guardar la solicitud de autorización tal como se lista: vuelva a intentarlo."),
                dlg::vbExclamation, QStringLiteral("Atencion"));
    return false;
}

void frmClaveAutorizacion::LeePIN() {
    const QString pin =
        Utilidades::ValorCampoTexto(PrimerValor(QStringLiteral("SELECT zq_pin_solicitud(") + T(IdSolicitud) + QStringLiteral(") AS PIN")))
            .trimmed();
    lblPIN->setText(pin.isEmpty() ? QStringLiteral("PIN:") : QStringLiteral("PIN: ") + pin);
}

void frmClaveAutorizacion::PidePIN() {
    if (EnServidor()) LeePIN();
}

void frmClaveAutorizacion::cmdEnviar_Click() {
    if (!GuardaSolicitudes(true)) return;
    dlg::MsgBox(QStringLiteral("Solicitud de Autorizacion enviada...!"), dlg::vbInformation | dlg::vbOKOnly,
                QStringLiteral("Atencion!"));
}

void frmClaveAutorizacion::CmdLeer_Click() {
    DB_Dll& db = gDB();
    mTodasAutorizadas = true;
    for (int i = 0; i < Lvw->topLevelItemCount(); ++i) {
        QTreeWidgetItem* linea = Lvw->topLevelItem(i);
        Recordset rs;
        // An old request, or one a save took already, approves nothing any more.
        QString sql = QStringLiteral("SELECT * FROM MA_CLAVEPIN") + Condicion(linea) + CondicionVigente();
        db.AbrirRecordset(sql, rs, nullptr, 0, 1);
        if (rs.State() != Recordset::adStateOpen || rs.Eof()) {
            mTodasAutorizadas = false;  // never stored: the line keeps its text
        } else {
            const QString usuario = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("USUARIO"))).trimmed();
            // An answer counts only from a user the table knows.
            if (EsUno(rs.Campo(QStringLiteral("Autorizado"))) && UsuarioConocido(usuario)) {
                linea->setText(Autorizado, QStringLiteral("SI"));
                linea->setText(Responsable, usuario);
            } else {
                mTodasAutorizadas = false;
                linea->setText(Autorizado, QStringLiteral("NO"));
            }
        }
        db.CierraRecordset(rs);
    }
}

QString frmClaveAutorizacion::Aprobador() const {
    const QString id = Caja(QStringLiteral("ClaveP1")) ? Caja(QStringLiteral("ClaveP1"))->text().trimmed() : QString();
    if (id.isEmpty()) return QString();
    return Utilidades::ValorCampoTexto(PrimerValor(QStringLiteral("SELECT NOMBRE FROM TA_USUARIOS WHERE LTRIM(RTRIM(ID)) = ") + T(id) +
                                                   QStringLiteral(" AND (ESGRUPO = 0 OR ESGRUPO IS NULL)")))
        .trimmed();
}

int frmClaveAutorizacion::AutorizaEnServidor(const QString& id, const QString& tipeada) {
    // The server keeps the key in one statement and answers it in the next: its answer never
    // shows in the transaction that typed it.
    const QVariant tecleada = PrimerValor(QStringLiteral("SELECT zq_autoriza_clavepin_manual(") + T(IdSolicitud) + QLatin1Char(',') +
                                          T(id) + QLatin1Char(',') + T(tipeada) + QStringLiteral(") AS N"));
    if (!tecleada.isValid()) return -1;
    if (tecleada.toInt() < 0) return tecleada.toInt();
    const QVariant r = PrimerValor(QStringLiteral("SELECT zq_resultado_clavepin_manual(") + T(IdSolicitud) + QStringLiteral(") AS N"));
    return r.isValid() ? r.toInt() : -1;
}

void frmClaveAutorizacion::lblAceptar_Click() {
    mClaveRechazada = false;
    if (mTodasAutorizadas) {
        OK = true;
        accept();
        return;
    }
    bool algoTipeado = false;
    for (QLineEdit* c : txtFields) algoTipeado = algoTipeado || !c->text().isEmpty();
    const QString id = Caja(QStringLiteral("ClaveP1")) ? Caja(QStringLiteral("ClaveP1"))->text().trimmed() : QString();
    const QString tipeada = Caja(QStringLiteral("ClaveP2"))->text() + QLatin1Char('-') + Caja(QStringLiteral("ClaveP3"))->text();
    const QString fecha = vb::Format(vb::Ahora(), FmtFecha());
    const QString hora = vb::Format(vb::Ahora(), FmtHora());
    const bool enServidor = EnServidor();
    // The approver is the user whose ID heads the key; never the clerk by default.
    QString aprobador;
    if (!algoTipeado) {
        mClaveRechazada = true;  // no key typed: only the answers could approve
    } else if (enServidor) {
        // The server weighs the key against the PIN it gave the request, approves, and records
        // every try; the constant never reaches the desk. The requests are stored for the key
        // (not sent: the supervisors see them only once "Enviar Solicitud" sends them); a request
        // the window had to take anew has a PIN of its own, and the key typed was another's.
        bool misma = true;
        if (!GuardaSolicitudes(false, &misma)) return;
        const int r = misma ? AutorizaEnServidor(id, tipeada) : -1;
        if (r == kSinConstante) {
            SinConstante();
            return;
        }
        if (r == kClaveBloqueada) {
            ClaveBloqueada();
            return;
        }
        mClaveRechazada = r < 0;
        // The last wrong key of a PIN gives the request a new one.
        if (mClaveRechazada && misma) LeePIN();
    } else {
        if (ConstanteAutorizacion().isEmpty()) {
            SinConstante();
            return;
        }
        aprobador = Aprobador();
        if (aprobador.isEmpty()) mClaveRechazada = true;
        const QString pin = lblPIN->text();
        if (tipeada.compare(CalculaClaveAutorizacion(pin.mid(5, 4), pin.mid(10, 4)), Qt::CaseInsensitive) != 0)
            mClaveRechazada = true;
        QString complemento = QStringLiteral("0");
        RegistraAccionCpte(TC, idcomprobante, complemento, false, true, false,
                           QStringLiteral("Clave manual ") + (mClaveRechazada ? QStringLiteral("rechazada") : QStringLiteral("aceptada")) +
                               QStringLiteral(", solicitud ") + IdSolicitud + QStringLiteral(", aprobador ") +
                               (aprobador.isEmpty() ? QStringLiteral("(desconocido)") : aprobador),
                           QString(), mClaveRechazada);
    }
    if (mClaveRechazada) {
        OK = false;
        // A wrong key counts; guessing it has only a few tries per request.
        if (algoTipeado && ++intentosClave_ >= kIntentosClave) {
            dlg::MsgBox(QStringLiteral("Error en la Clave. Se agotaron los intentos: la autorización fue rechazada."),
                        dlg::vbExclamation, QStringLiteral("Atencion"));
            QDialog::reject();
            return;
        }
        dlg::MsgBox(QStringLiteral("Error en la Clave o faltan autorizaciones"), dlg::vbInformation,
                    QStringLiteral("Atencion"));
        return;
    }
    // The listed exceptions still unanswered are approved by the supervisor, each request
    // stored first when it was never sent; answers from other stations stay as given.
    DB_Dll& db = gDB();
    for (int i = 0; i < Lvw->topLevelItemCount() && !enServidor; ++i) {
        const QTreeWidgetItem* linea = Lvw->topLevelItem(i);
        Solicita(linea, fecha, hora, false);
        db.EjecutaConsultaSQL(QStringLiteral("UPDATE MA_CLAVEPIN SET USUARIO = ") + T(aprobador) + QStringLiteral(", FECHA = ") +
                              T(fecha) + QStringLiteral(", HORA = ") + T(hora) +
                              QStringLiteral(", AUTORIZADO = 1, MENSAJE_2 = 'AUTORIZACION MANUAL'") + Condicion(linea) +
                              kSinTomar + kSinResponder);
    }
    CmdLeer_Click();
    OK = true;
    accept();
}

void frmClaveAutorizacion::SinConstante() {
    // Not a wrong key: nothing was weighed, and the remote answers still approve.
    OK = false;
    dlg::MsgBox(QStringLiteral("La Clave de Autorización manual no está configurada: un administrador debe cargar su "
                               "constante en el ajuste \"CONSTANTEAUTORIZACION\"."),
                dlg::vbInformation, QStringLiteral("Atencion"));
}

QString frmClaveAutorizacion::TextoClaveBloqueada() {
    return QStringLiteral("La clave manual está bloqueada para este usuario por demasiadas claves erradas: un supervisor debe "
                          "habilitarla de nuevo. Mientras tanto, envíe la solicitud para que un supervisor la responda.");
}

void frmClaveAutorizacion::ClaveBloqueada() {
    // Not a wrong key either: nothing was weighed, and the remote answers still approve.
    OK = false;
    dlg::MsgBox(TextoClaveBloqueada(), dlg::vbExclamation, QStringLiteral("Atencion"));
}

void frmClaveAutorizacion::reject() {
    OK = false;
    QDialog::reject();
}

void frmClaveAutorizacion::Muestra() {
    PidePIN();
    dlg::MostrarModal(*this);
}

bool frmClaveAutorizacion::eventFilter(QObject* objeto, QEvent* evento) {
    auto* caja = qobject_cast<QLineEdit*>(objeto);
    if (caja && txtFields.contains(caja) && evento->type() == QEvent::KeyPress) {
        const int codigo = controles::CodigoTecla(static_cast<QKeyEvent*>(evento));
        if (gTexto().ClsValidar(codigo)) {
            gTexto().ClsKeyDown(codigo);
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
