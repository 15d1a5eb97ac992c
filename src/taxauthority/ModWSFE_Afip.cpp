/*
 * Opens and keeps the connection to the electronic invoicing service, and asks it for the last
 * authorised number. InicializaWSFE picks settings and certificates and creates the components;
 * ConectaWSFE then gets a token and sign, from the cached ticket or a new login, and checks that
 * the service answers. Both work on the one shared ConexionWSFE and must run in that order. A
 * separate optional deadline shortens the components' waits while it runs. The last functions look
 * up a document's authorisation row and build the printed bar code with its check digit.
 */
#include "taxauthority/ModWSFE_Afip.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <algorithm>
#include <optional>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Sesion.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"
#include "taxauthority/CodigosAfip.h"

namespace {

const QString kCRLF = QStringLiteral("\r\n");
constexpr int kVidaPedidoAcceso = 600;  // seconds
const QString kVerifique = QStringLiteral("Por favor, verifique los datos desde la Configuración del Sistema.");

// The configured waits, before any deadline is applied. Callers get a reference, so assigning to
// the result changes them for the components created later.
http::Esperas& Esperas() {
    static http::Esperas e;
    return e;
}

constexpr int kPlazoAutorizacionMs = 90000;
// The length the next deadline will have; one already running is not changed by it.
int& PlazoMs() {
    static int ms = kPlazoAutorizacionMs;
    return ms;
}
// Empty means no deadline is running, and then the configured waits apply in full.
std::optional<QDeadlineTimer>& Plazo() {
    static std::optional<QDeadlineTimer> p;
    return p;
}

// Cuts each wait to what is left of the deadline. With 5000 ms left, a wait of 30000 becomes 5000
// and one of 2000 stays. It works on a copy, so the configured waits are whole again for the next
// authorisation.
http::Esperas Acotadas() {
    http::Esperas e = Esperas();
    if (!Plazo()) return e;
    // Never 0: a wait of 0 would be no bound at all.
    const int queda = int(std::max<qint64>(1, Plazo()->remainingTime()));
    for (int* espera : {&e.resolucionMs, &e.conexionMs, &e.envioMs, &e.recepcionMs, &e.totalMs}) *espera = std::min(*espera, queda);
    return e;
}

QString Ajuste(const char* clave) { return Cfg(QString::fromLatin1(clave)).trimmed(); }

// Returns false so that a caller can record the failure and leave in a single statement.
bool Falla(ConexionWSFE& c, const QString& mensaje) {
    c.errorWS = true;
    c.mensajeErrorWS = mensaje;
    return false;
}

// Only the owner reads the ticket and the log: they carry the credentials of the service.
void SoloDueno(const QString& ruta) { QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner); }

// The cached ticket up to its first carriage return; empty when absent or unreadable.
QString LeeTicket(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QString texto = QString::fromUtf8(f.readAll());
    // GrabaTicket ends the file with a line break, and this cut takes it off again.
    const qsizetype cr = texto.indexOf(QLatin1Char('\r'));
    if (cr >= 0) texto.truncate(cr);
    return texto.trimmed().isEmpty() ? QString() : texto;
}

// QSaveFile writes to a temporary file and replaces the old one only on commit, so a failed save
// leaves the earlier ticket whole. A failed write also makes commit return false, which is why its
// result is not tested here. The permissions are narrowed before the content goes in.
bool GrabaTicket(const QString& ruta, const QString& ticket) {
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    f.write((ticket + kCRLF).toUtf8());
    return f.commit();
}

QString Enmascara(QString texto, const ConexionWSFE& c) {
    for (const QString& secreto : {c.token, c.sign})
        if (!secreto.isEmpty()) texto.replace(secreto, QStringLiteral("********"));
    return texto;
}

}  // namespace

ConexionWSFE& gConexionWSFE() {
    static ConexionWSFE c;
    return c;
}

void FijaEsperasWSFE(const http::Esperas& esperas) { Esperas() = esperas; }

// Assigning a new ConexionWSFE also destroys the two components, so references taken from them
// before are no longer valid.
void ReiniciaWSFE() {
    gConexionWSFE() = ConexionWSFE{};
    Esperas() = http::Esperas{};
    PlazoMs() = kPlazoAutorizacionMs;
    Plazo().reset();
}

void FijaPlazoAutorizacionWSFE(int milisegundos) { PlazoMs() = milisegundos; }
void IniciaPlazoWSFE() { Plazo() = QDeadlineTimer(PlazoMs()); }
void TerminaPlazoWSFE() { Plazo().reset(); }
// With no deadline running the answer is false.
bool PlazoWSFEVencido() { return Plazo() && Plazo()->hasExpired(); }
// The waits are worked out at the moment of the call and don't shrink by themselves, so this has
// to be repeated before each request that must respect the deadline.
void AcotaEsperasWSFE(fiscalws::WSFEv1& componente) { componente.esperas = Acotadas(); }
void AcotaEsperasWSFE(fiscalws::WSAA& componente) { componente.esperas = Acotadas(); }

QString RutaExcepcionesWS() { return identidad::CarpetaDatos() + QStringLiteral("/excepcion.txt"); }

// Each tax id gets its own ticket file: "20-12345678-9" gives "20123456789.xml", so companies
// issuing from the same desk don't overwrite each other's tickets.
QString RutaTicketAcceso(const QString& Cuit) {
    // The tax id names a file: only its digits.
    QString digitos;
    for (QChar ch : Cuit)
        if (ch.isDigit()) digitos += ch;
    return identidad::CarpetaDatos() + QLatin1Char('/') + digitos + QStringLiteral(".xml");
}

bool InicializaWSFE(const QString& UnidadNegocio) {
    ConexionWSFE& c = gConexionWSFE();
    c.conectado = false;
    c.errorWS = false;
    c.mensajeErrorWS.clear();
    // The old components go before any check, so a failure below leaves both pointers null, which
    // is how ConectaWSFE knows that it can't go on.
    c.wsaa.reset();
    c.wsfe.reset();
    c.unidadNegocio = UnidadNegocio.trimmed();
    c.cuit = Ajuste("WSFE_CUIT").remove(QLatin1Char('-'));
    // An address is an administrator's setting: none is put in place of a missing one.
    c.urlWSAA = Ajuste("WSAA_URL");
    c.urlWSFE = Ajuste("WSFE_URL");

    bool modoUnidad = false;
    if (!c.unidadNegocio.isEmpty()) {
        DB_Dll& db = gDB();
        // LTRIM drops leading blanks from the stored code, to match the unit already trimmed
        // above.
        QString sql = QStringLiteral("SELECT * FROM V_TA_UNIDADNEGOCIO WHERE LTRIM(Codigo)=") + db.SQLValue(c.unidadNegocio);
        Recordset rs;
        db.AbrirRecordset(sql, rs, nullptr, 0, 1);
        if (rs.State() == Recordset::adStateOpen && !rs.Eof() &&
            ValorBooleano(rs.Texto(QStringLiteral("USAEFC")).trimmed())) {
            // From here the unit's row rules. Its certificate and key paths are taken even when
            // empty, which ends in an error below instead of falling back to the general settings.
            // Only the tax id keeps the general WSFE_CUIT when the row has none.
            modoUnidad = true;
            const QString cuit = rs.Texto(QStringLiteral("CUIT")).trimmed().remove(QLatin1Char('-'));
            if (!cuit.isEmpty()) c.cuit = cuit;
            c.rutaCertificado = rs.Texto(QStringLiteral("RUTA_CRT")).trimmed();
            c.rutaClavePrivada = rs.Texto(QStringLiteral("RUTA_KEY")).trimmed();
        }
        db.CierraRecordset(rs);
    }
    if (!modoUnidad) {
        // One desk, named in PC_EFC2, uses the second certificate set. The setting is first tested
        // for content, as an empty one would otherwise equal an empty computer name.
        const bool segundo = !Ajuste("PC_EFC2").isEmpty() &&
                             Ajuste("PC_EFC2").compare(identidad::NombreEquipo().trimmed(), Qt::CaseInsensitive) == 0;
        c.rutaCertificado = Ajuste(segundo ? "RUTA_CRT_2" : "RUTA_CRT");
        c.rutaClavePrivada = Ajuste(segundo ? "RUTA_ARCHIVOPRIVADA_2" : "RUTA_ARCHIVOPRIVADA");
    }
    c.rutaCertificadoCA = identidad::CarpetaPrograma() + QStringLiteral("/afip_ca_info.crt");

    const QString enUnidad = modoUnidad ? QStringLiteral("en la unidad de negocio. ") : QStringLiteral(". ");
    // The first missing item is the one reported. For the certificate and key only the path's
    // presence is checked, so a path that leads nowhere shows up later, when the login request is
    // signed.
    if (c.urlWSAA.isEmpty())
        return Falla(c, QStringLiteral("La URL para el servicio Web de Autenticación y Autorización (WSAA) no está correctamente "
                                       "configurada. ") +
                            kCRLF + kVerifique);
    if (c.urlWSFE.isEmpty())
        return Falla(c, QStringLiteral("La URL para el servicio Web de Facturación Electrónica (WSFE) no está correctamente "
                                       "configurada. ") +
                            kCRLF + kVerifique);
    if (c.cuit.isEmpty())
        return Falla(c, QStringLiteral("El C.U.I.T. para el servicio Web de Facturación Electrónica (WSFE) no está "
                                       "correctamente configurado. ") +
                            kCRLF + kVerifique);
    if (c.rutaCertificado.isEmpty())
        return Falla(c, QStringLiteral("La Ruta para el Certificado CRT no está correctamente configurada") +
                            (modoUnidad ? QStringLiteral(" ") : QString()) + enUnidad + kCRLF + kVerifique);
    if (c.rutaClavePrivada.isEmpty())
        return Falla(c, QStringLiteral("La Ruta para el Certificado Privada no está correctamente configurada") +
                            (modoUnidad ? QStringLiteral(" ") : QString()) + enUnidad + kCRLF + kVerifique);
    if (!QFileInfo(c.rutaCertificadoCA).isFile())
        return Falla(c, QStringLiteral("No se encuentra el certificado de la autoridad de certificante ") + kCRLF +
                            c.rutaCertificadoCA + kCRLF + QStringLiteral("Por favor, comuniquese con el administrador del sistema."));

    // Created only once all checks have passed. They start with the full configured waits;
    // ConectaWSFE bounds them later.
    c.wsaa = std::make_unique<fiscalws::WSAA>();
    c.wsaa->esperas = Esperas();
    c.wsfe = std::make_unique<fiscalws::WSFEv1>();
    c.wsfe->esperas = Esperas();
    return true;
}

bool ConectaWSFE(const QString& Cuit) {
    ConexionWSFE& c = gConexionWSFE();
    c.conectado = false;
    // Keeps the reason InicializaWSFE gave, if any, instead of hiding it behind the general text.
    if (!c.wsaa || !c.wsfe) return Falla(c, c.mensajeErrorWS.isEmpty() ? QStringLiteral("El servicio no fue inicializado.")
                                                                       : c.mensajeErrorWS);
    // Cleared so that the test after the cache lookup can tell whether this call found a usable
    // pair, and not one left by an earlier connection.
    c.token.clear();
    c.sign.clear();
    const bool reutiliza = !EsSI(Ajuste("NoReutilizarTicketAcceso"));
    c.archivoTicket = RutaTicketAcceso(Cuit);

    // A cached ticket serves until it expires; an empty or unreadable one counts as absent.
    if (reutiliza) {
        c.ticketAcceso = LeeTicket(c.archivoTicket);
        // The order matters: Expirado and ObtenerTagXml receive no text, so they depend on
        // AnalizarXml having read the ticket first.
        if (!c.ticketAcceso.isEmpty() && c.wsaa->AnalizarXml(c.ticketAcceso) && !c.wsaa->Expirado()) {
            c.token = c.wsaa->ObtenerTagXml(QStringLiteral("token"));
            c.sign = c.wsaa->ObtenerTagXml(QStringLiteral("sign"));
        }
    }

    // Token and sign are used as a pair. If the cached ticket gave only one of them, both are
    // dropped and a new login is made.
    if (c.token.isEmpty() || c.sign.isEmpty()) {
        c.token.clear();
        c.sign.clear();
        // The login request only has to reach the service: valid for minutes. The ticket it
        // gives lives as long as the service decides.
        const QString tra = c.wsaa->CreateTRA(QStringLiteral("wsfe"), kVidaPedidoAcceso);
        const QString firmado = c.wsaa->SignTRA(tra, c.rutaCertificado, c.rutaClavePrivada);
        if (firmado.isEmpty()) {
            const QString motivo = c.wsaa->Excepcion();
            return Falla(c, QStringLiteral("No se pudo firmar el pedido de acceso al servicio con el certificado ") +
                                c.rutaCertificado + QStringLiteral(".") + (motivo.isEmpty() ? QString() : kCRLF + motivo));
        }
        if (!c.wsaa->Conectar({}, c.urlWSAA, {}, {}, c.rutaCertificadoCA)) return Falla(c, c.wsaa->Excepcion());
        // Bounded right before the login, so it gets the time left at this point.
        AcotaEsperasWSFE(*c.wsaa);
        c.ticketAcceso = c.wsaa->LoginCMS(firmado);
        // An empty ticket counts as a failure even when the component reports no exception.
        if (!c.wsaa->Excepcion().isEmpty() || c.ticketAcceso.isEmpty())
            return Falla(c, c.wsaa->Excepcion().isEmpty() ? QStringLiteral("El servicio de autenticación no dio un ticket de acceso.")
                                                          : c.wsaa->Excepcion());
        c.token = c.wsaa->token();
        c.sign = c.wsaa->sign();
        // When tickets are reused, one that can't be saved stops the connection, although its
        // token and sign are already in hand.
        if (reutiliza && !GrabaTicket(c.archivoTicket, c.ticketAcceso))
            return Falla(c, QStringLiteral("No se pudo grabar el ticket de acceso en ") + c.archivoTicket);
    }

    fiscalws::WSFEv1& fe = *c.wsfe;
    fe.token = c.token;
    fe.sign = c.sign;
    fe.Cuit = Cuit;
    // With exceptions off, a failure is known only from Excepcion(), so each call below is
    // followed by logging it and then testing it. A new call added here needs the same two steps.
    fe.LanzarExcepciones = false;
    fe.Conectar({}, c.urlWSFE, {}, {}, c.rutaCertificadoCA);
    AcotaEsperasWSFE(fe);
    GrabaExcepcionWS(fe);
    if (!fe.Excepcion().isEmpty()) return Falla(c, fe.Excepcion());
    fe.Dummy();
    GrabaExcepcionWS(fe);
    if (!fe.Excepcion().isEmpty()) return Falla(c, fe.Excepcion());
    // Set only after the status check, so a true value means the service answered and not merely
    // that a ticket exists.
    c.conectado = true;
    return true;
}

void GrabaExcepcionWS(const fiscalws::WSFEv1& componente) {
    if (componente.Excepcion().isEmpty()) return;
    const ConexionWSFE& c = gConexionWSFE();
    const QString ruta = RutaExcepcionesWS();
    QFile f(ruta);
    if (!f.open(QIODevice::Append)) return;  // the log is a help, never a reason to fail
    // Repeated on each append, so a log file just created is narrowed before its first text is
    // written.
    SoloDueno(ruta);
    QString texto;
    for (const QString& parte :
         {componente.Excepcion(), componente.Traceback(), componente.XMLRequest(), componente.XMLResponse()})
        texto += Enmascara(parte, c) + kCRLF;
    f.write(texto.toUtf8());
}

QString ObtieneUltimoNroAutorizado(const QString& TC, const QString& PuntoVenta, const QString& Letra,
                                   const QString& UnidadNegocio) {
    // The key is type plus letter in upper case: "FC" with "a" gives "FCA", which is 1. Zero is
    // not in the table, so it can stand for a combination that isn't found.
    static const QHash<QString, int> kTipos{
        {QStringLiteral("FCA"), 1},  {QStringLiteral("NDA"), 2},  {QStringLiteral("NCA"), 3},
        {QStringLiteral("FCB"), 6},  {QStringLiteral("NDB"), 7},  {QStringLiteral("NCB"), 8},
        {QStringLiteral("FCC"), 11}, {QStringLiteral("NDC"), 12}, {QStringLiteral("NCC"), 13},
        {QStringLiteral("FCM"), 51}, {QStringLiteral("NDM"), 52}, {QStringLiteral("NCM"), 53},
    };
    ConexionWSFE& c = gConexionWSFE();
    const auto mensaje = [&] {
        dlg::MsgBox(c.mensajeErrorWS, dlg::vbCritical, QStringLiteral("Atención"));
        return QString();
    };
    // The key as given: a type with a trailing blank is not one of the table's.
    const int tipo = kTipos.value((TC + Letra).toUpper(), 0);
    // Shows its own text, because mensajeErrorWS could still hold the failure of an earlier
    // connection.
    if (tipo == 0) {
        dlg::MsgBox(QStringLiteral("El tipo y letra de comprobante no es compatible con facturación electrónica, verifique los "
                                   "datos!!!"),
                    dlg::vbCritical, QStringLiteral("Atención"));
        return {};
    }
    if (!InicializaWSFE(UnidadNegocio)) return mensaje();
    // c.cuit is the tax id InicializaWSFE has just chosen, from the unit or the general settings,
    // so it can't be read before that call.
    if (!ConectaWSFE(c.cuit)) return mensaje();
    // A document sent and not confirmed may hold the number this one would take.
    if (!ResuelveCaesSinConfirmar(tipo, Utilidades::ValorLargo(PuntoVenta))) return {};

    const QString numero = c.wsfe->CompUltimoAutorizado(tipo, Utilidades::ValorLargo(PuntoVenta));
    GrabaExcepcionWS(*c.wsfe);
    // A failed query is no number: "0" would number the document as the first one.
    if (numero.isEmpty()) {
        // The exception comes first, then each error the service listed, one per line; the line
        // break is left out while nothing precedes it.
        QString motivo = c.wsfe->Excepcion();
        for (const QString& e : c.wsfe->ERRORES()) motivo += (motivo.isEmpty() ? QString() : kCRLF) + e;
        c.mensajeErrorWS = QStringLiteral("No se pudo obtener el último número autorizado.") +
                           (motivo.isEmpty() ? QString() : kCRLF + motivo);
        return mensaje();
    }
    return numero;
}

bool ExisteCpteElectronico(const QString& TC, const QString& IdComprobante) {
    DB_Dll& db = gDB();
    QString sql = QStringLiteral("Select * from V_MV_CPTE_ELECTRONICOS where tc = ") + db.SQLValue(TC) +
                  QStringLiteral(" and idcomprobante = ") + db.SQLValue(IdComprobante);
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    // A query that could not be opened gives the same false as a document without a row.
    const bool hay = rs.State() == Recordset::adStateOpen && !rs.Eof();
    db.CierraRecordset(rs);
    return hay;
}

QString DigitoVerificadorCAE(const QString& Digitos) {
    int impares = 0, pares = 0;
    for (qsizetype i = 0; i < Digitos.size(); ++i) {
        // Index 0 is position 1, so even indexes add to the odd positions. For "12345" the odd
        // ones add up to 9 and the even ones to 6: 3 × 9 + 6 = 33, and the digit is 7.
        const QChar ch = Digitos.at(i);
        // Compared with '0' and '9' because QChar::isDigit also accepts digits of other scripts,
        // whose codes would give wrong values in the subtraction.
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) throw vb::ErrorVB(13, QStringLiteral("No coinciden los tipos"));
        (i % 2 == 0 ? impares : pares) += ch.unicode() - '0';
    }
    const int total = 3 * impares + pares;
    // The outer remainder turns 10 into 0 when the total is already a multiple of 10: "17" adds up
    // to 3 + 7 = 10 and gives "0", still a single digit.
    return QString::number((10 - total % 10) % 10);
}

QString ArmaCodigoBarraCAE(QString& Cuit, const QString& PuntoVenta, const QString& CAE, QString& VtoCAE,
                           QString& TipoCpte) {
    // Only a date with slashes is converted; any other text, such as "20240331", enters the code
    // as it came.
    if (VtoCAE.contains(QLatin1Char('/'))) {
        // Read with the system's date settings, as typed dates are.
        const QDate fecha = vb::CDate(VtoCAE.trimmed()).date();
        if (!fecha.isValid()) throw vb::ErrorVB(13, QStringLiteral("No coinciden los tipos"));
        VtoCAE = fecha.toString(QStringLiteral("yyyyMMdd"));
    }
    QString cuit = Cuit;
    for (const char* quita : {"-", " ", ".", "/"}) cuit.remove(QLatin1String(quita));
    bool numerico = false;
    const qulonglong valor = cuit.toULongLong(&numerico);
    // Leading zeros restore the 11 digits: "123456789" becomes "00123456789". A tax id that is not
    // a number is left alone, and the check digit below then throws on its first character that
    // isn't a digit.
    if (numerico) cuit = QStringLiteral("%1").arg(valor, 11, 10, QLatin1Char('0'));
    Cuit = cuit;
    TipoCpte = QStringLiteral("%1").arg(Utilidades::ValorLargo(TipoCpte), 3, 10, QLatin1Char('0'));
    // The order and widths are fixed: tax id 11, type 3 ("6" as "006"), point of sale 5 ("3" as
    // "00003"), then CAE and expiry. With a CAE of 14 digits and an expiry of 8 that makes 41, and
    // the check digit is the 42nd.
    const QString codigo = Cuit + TipoCpte +
                           QStringLiteral("%1").arg(Utilidades::ValorLargo(PuntoVenta), 5, 10, QLatin1Char('0')) + CAE + VtoCAE;
    return codigo + DigitoVerificadorCAE(codigo);
}
