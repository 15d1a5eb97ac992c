#include "access/Conexion.h"

#include <QScopeGuard>

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QHostAddress>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <string_view>
#include <utility>

#include "access/AmbitoLecturas.h"
#include "access/LecturaPostgres.h"
#include "access/RechazoPostgres.h"
#include "access/dialecto/Dialecto.h"
#include "access/dialecto/FuncionesSqlite.h"
#include "access/dialecto/Sentencia.h"
#include "access/dialecto/Forma.h"

namespace {
Conexion::Gancho& GanchoGlobal() {
    static Conexion::Gancho g;
    return g;
}
QHash<QString, Conexion::Procedimiento>& Procedimientos() {
    static QHash<QString, Conexion::Procedimiento> p;
    return p;
}
std::atomic<int> gContador{0};

sqlite3* ManejadorSqlite(const QSqlDatabase& bd) {
    const QVariant v = bd.driver()->handle();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0) return *static_cast<sqlite3* const*>(v.data());
    return nullptr;
}

// The type of a column as the engine declares it ("VARCHAR(20)", "DECIMAL(19,4)", ...).
TipoColumnaADO TipoDeDeclaracion(const QString& declarado) {
    const QString t = declarado.trimmed().toUpper();
    static const QRegularExpression reLargo(QStringLiteral(R"(\(\s*(\d+))"));
    const auto m = reLargo.match(t);
    const int largo = m.hasMatch() ? m.captured(1).toInt() : 0;
    if (t.contains(QLatin1String("CHAR"))) return {200, largo};
    if (t.contains(QLatin1String("TEXT")) || t.contains(QLatin1String("CLOB"))) return {201, 2147483647};
    // Truth values are kept in SMALLINT (and BIT on SQL Server).
    if (t.startsWith(QLatin1String("SMALLINT")) || t.startsWith(QLatin1String("BIT")) || t.startsWith(QLatin1String("BOOL")))
        return {11, 2};
    if (t.contains(QLatin1String("INT"))) return {3, 4};
    if (t.startsWith(QLatin1String("DECIMAL(19,4)")) || t.startsWith(QLatin1String("NUMERIC(19,4)")) ||
        t.contains(QLatin1String("MONEY")))
        return {6, 8};
    if (t.startsWith(QLatin1String("DECIMAL")) || t.startsWith(QLatin1String("NUMERIC"))) return {131, 19};
    if (t.contains(QLatin1String("FLOAT")) || t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("DOUBLE")))
        return {5, 8};
    if (t.contains(QLatin1String("DATE")) || t.contains(QLatin1String("TIME"))) return {135, 16};
    return {};
}

// A server's columns straight from its catalogue, named and typed as information_schema.columns
// gives them (the same rows: columns of tables and views the login may use). That view works out
// every column of the database to answer for one table: tens of milliseconds at each look-up.
constexpr const char* kColumnasServidor =
    "SELECT c.relname AS table_name, a.attname AS column_name, "
    "CASE WHEN t.typtype = 'd' THEN CASE WHEN bt.typelem <> 0 AND bt.typlen = -1 THEN 'ARRAY' "
    "WHEN nbt.nspname = 'pg_catalog' THEN format_type(t.typbasetype, NULL) ELSE 'USER-DEFINED' END "
    "ELSE CASE WHEN t.typelem <> 0 AND t.typlen = -1 THEN 'ARRAY' "
    "WHEN nt.nspname = 'pg_catalog' THEN format_type(a.atttypid, NULL) ELSE 'USER-DEFINED' END END AS data_type%1 "
    "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace nc ON nc.oid = c.relnamespace "
    "JOIN pg_type t ON t.oid = a.atttypid JOIN pg_namespace nt ON nt.oid = t.typnamespace "
    "LEFT JOIN (pg_type bt JOIN pg_namespace nbt ON nbt.oid = bt.typnamespace) ON t.typtype = 'd' AND bt.oid = t.typbasetype "
    "WHERE a.attnum > 0 AND NOT a.attisdropped AND c.relkind IN ('r', 'v', 'f', 'p') AND NOT pg_is_other_temp_schema(nc.oid) "
    "AND (pg_has_role(c.relowner, 'USAGE') OR has_column_privilege(c.oid, a.attnum, 'SELECT, INSERT, UPDATE, REFERENCES'))";
// The numeric columns' precision and scale, for %1 above (planned only where asked for).
constexpr const char* kPrecisionServidor =
    ", information_schema._pg_numeric_precision(information_schema._pg_truetypid(a.*, t.*), "
    "information_schema._pg_truetypmod(a.*, t.*)) AS numeric_precision, "
    "information_schema._pg_numeric_scale(information_schema._pg_truetypid(a.*, t.*), "
    "information_schema._pg_truetypmod(a.*, t.*)) AS numeric_scale";

}  // namespace

bool ServidorEnEsteEquipo(const QString& servidor) {
    const QString h = servidor.trimmed();
    // No host, or a socket folder: libpq's local socket.
    if (h.isEmpty() || h.startsWith(u'/') || h.compare(u"localhost", Qt::CaseInsensitive) == 0) return true;
    const QHostAddress a(h.startsWith(u'[') && h.endsWith(u']') ? h.mid(1, h.size() - 2) : h);
    return !a.isNull() && a.isLoopback();
}

namespace {
// A bound of the connection: its setting, default and largest value, the client library's
// keyword (keep-alive of the desk's end) and the server's setting for the session.
struct LimiteConexion {
    const char* clave;
    int defecto;
    int maximo;
    const char* cliente;
    const char* servidor;
    bool segundos;
};
// A lock is held by another desk's save for well under a second: 15 s of waiting is a desk that
// stopped, for every statement of this one. A transaction idle for five minutes is a desk that
// stopped inside it. A peer that answers no probe for 90 s is gone.
constexpr LimiteConexion kLimites[] = {
    {"EsperaBloqueo", 15, 86400, nullptr, "lock_timeout", true},
    {"InactivoEnTransaccion", 300, 86400, nullptr, "idle_in_transaction_session_timeout", true},
    {"KeepAliveInactivo", 60, 32767, "keepalives_idle", "tcp_keepalives_idle", true},
    {"KeepAliveIntervalo", 10, 32767, "keepalives_interval", "tcp_keepalives_interval", true},
    {"KeepAliveIntentos", 3, 127, "keepalives_count", "tcp_keepalives_count", false},
};

int ValorLimite(const ParametrosConexion& p, const LimiteConexion& l) {
    const QString clave = QString::fromLatin1(l.clave);
    const auto it = p.limites.constFind(clave);
    if (it == p.limites.cend() || it->trimmed().isEmpty()) return l.defecto;
    // Digits alone: the value goes into the options, where nothing else may ride along.
    static const QRegularExpression reEntero(QStringLiteral("^[0-9]{1,9}$"));
    const QString texto = it->trimmed();
    const int valor = reEntero.match(texto).hasMatch() ? texto.toInt() : 0;
    if (valor < 1 || valor > l.maximo)
        throw ExcepcionBD(ErrorPropio(errbd::kFallaGeneral,
                                      QStringLiteral("El ajuste de conexión %1=\"%2\" no es válido: debe ser un número entero de %3 "
                                                     "entre 1 y %4.")
                                          .arg(clave, *it, l.segundos ? QStringLiteral("segundos") : QStringLiteral("intentos"),
                                               QString::number(l.maximo))));
    return valor;
}
}  // namespace

QStringList ClavesLimitesConexion() {
    QStringList claves;
    for (const LimiteConexion& l : kLimites) claves << QString::fromLatin1(l.clave);
    return claves;
}

QString OpcionesConexionPostgres(const ParametrosConexion& p) {
    QString opciones = QStringLiteral("connect_timeout=%1").arg(p.tiempoConexion > 0 ? p.tiempoConexion : 15);
    QString modo = p.modoSsl.trimmed().toLower();
    static const QStringList kModos{QStringLiteral("disable"), QStringLiteral("allow"), QStringLiteral("prefer"),
                                    QStringLiteral("require"), QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
    if (!modo.isEmpty() && !kModos.contains(modo))
        throw ExcepcionBD(ErrorPropio(errbd::kFallaGeneral,
                                      QStringLiteral("Modo SSL desconocido: \"%1\" (uno de %2).").arg(p.modoSsl, kModos.join(QStringLiteral(", ")))));
    const QString ca = p.certificadoCa.trimmed();
    // A CA is there to be checked against: the server's name too, unless only the CA was asked.
    if (!ca.isEmpty() && modo != u"verify-ca") modo = QStringLiteral("verify-full");
    // Off this machine the server proves who it is before any password goes to it.
    if (!ServidorEnEsteEquipo(p.servidor) && (ca.isEmpty() || modo != u"verify-full"))
        throw ExcepcionBD(ErrorPropio(
            errbd::kConexionCerrada,
            QStringLiteral("El servidor \"%1\" no está en este equipo: sólo se entra a él por TLS con su certificado verificado. "
                           "Indique la autoridad que lo firma (CertificadoCA), con ModoSSL vacío o verify-full; no se le envió la clave.")
                .arg(p.servidor.trimmed())));
    if (!modo.isEmpty()) opciones += QStringLiteral(";sslmode=") + modo;
    if (!ca.isEmpty()) {
        // The driver turns every ";" into a separator, quoted or not.
        if (ca.contains(u';') || ca.contains(u'\n') || ca.contains(u'\r') || ca.contains(QChar(0)))
            throw ExcepcionBD(ErrorPropio(errbd::kFallaGeneral,
                                          QStringLiteral("El nombre del certificado de la autoridad (CA) no puede llevar \";\" ni saltos de línea: %1")
                                              .arg(ca)));
        opciones += QStringLiteral(";sslrootcert='") +
                    QString(ca).replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'")) + u'\'';
    }
    // The desk's end probes a silent server; the server's end probes a silent desk and ends its
    // session (its locks let go), as it ends one idle inside its transaction.
    opciones += QStringLiteral(";keepalives=1");
    QString servidor;
    for (const LimiteConexion& l : kLimites) {
        const int valor = ValorLimite(p, l);
        if (l.cliente) opciones += QStringLiteral(";%1=%2").arg(QLatin1String(l.cliente)).arg(valor);
        if (!servidor.isEmpty()) servidor += u' ';
        servidor += QStringLiteral("-c %1=%2%3").arg(QLatin1String(l.servidor)).arg(valor).arg(l.segundos ? QStringLiteral("s") : QString());
    }
    return opciones + QStringLiteral(";options='") + servidor + u'\'';
}

std::chrono::milliseconds Conexion::EsperaBloqueo() const {
    for (const LimiteConexion& l : kLimites) {
        if (qstrcmp(l.clave, "EsperaBloqueo") != 0) continue;
        if (parametros_.motor != Motor::Postgres) return std::chrono::seconds(l.defecto);
        try {
            return std::chrono::seconds(ValorLimite(parametros_, l));
        } catch (const ExcepcionBD&) {
            // The connection refused to open with it: there is no session to bound.
            return std::chrono::seconds(l.defecto);
        }
    }
    return std::chrono::seconds(15);
}

namespace {
// The statement's first word (its letters, past the leading blanks); empty when `inicial` is given
// and the word cannot begin with any of its letters (in either case), which most statements show
// at once.
QStringView PrimeraPalabra(const QString& sentencia, std::u16string_view inicial = {}) {
    qsizetype i = 0;
    while (i < sentencia.size() && sentencia[i].isSpace()) ++i;
    if (i == sentencia.size()) return {};
    if (!inicial.empty() && inicial.find(char16_t(sentencia[i].unicode() | 0x20)) == std::u16string_view::npos) return {};
    qsizetype fin = i;
    while (fin < sentencia.size() && sentencia[fin].isLetter()) ++fin;
    return QStringView(sentencia).mid(i, fin - i);
}
}  // namespace

bool EsEscritura(const QString& sentencia) {
    const QStringView palabra = PrimeraPalabra(sentencia);
    return palabra.compare(u"INSERT", Qt::CaseInsensitive) == 0 || palabra.compare(u"UPDATE", Qt::CaseInsensitive) == 0 ||
           palabra.compare(u"DELETE", Qt::CaseInsensitive) == 0;
}

bool CambiaEsquema(const QString& sentencia) {
    const QStringView palabra = PrimeraPalabra(sentencia, u"cad");
    return palabra.compare(u"CREATE", Qt::CaseInsensitive) == 0 || palabra.compare(u"ALTER", Qt::CaseInsensitive) == 0 ||
           palabra.compare(u"DROP", Qt::CaseInsensitive) == 0;
}

// yyyy-mm-dd, then optionally [ T]hh:mm, :ss and .f to .fff; read by hand, as it is asked of
// every text of a date column.
bool EsFechaIso(const QString& t) {
    const qsizetype n = t.size();
    if (n < 10 || n > 23) return false;
    auto digitos = [&t](qsizetype desde, qsizetype cuantos) {
        for (qsizetype i = desde; i < desde + cuantos; ++i)
            if (t[i] < u'0' || t[i] > u'9') return false;
        return true;
    };
    if (!digitos(0, 4) || t[4] != u'-' || !digitos(5, 2) || t[7] != u'-' || !digitos(8, 2)) return false;
    if (n == 10) return true;
    if (n < 16 || (t[10] != u' ' && t[10] != u'T') || !digitos(11, 2) || t[13] != u':' || !digitos(14, 2)) return false;
    if (n == 16) return true;
    if (n < 19 || t[16] != u':' || !digitos(17, 2)) return false;
    if (n == 19) return true;
    return n >= 21 && t[19] == u'.' && digitos(20, n - 20);
}

bool LeeFechaIso(const QString& t, QDate& dia, QTime& hora) {
    if (!EsFechaIso(t)) return false;
    dia = QDate::fromString(QStringView(t).left(10), Qt::ISODate);
    if (t.size() == 10) hora = QTime(0, 0);
    else if (t[11] == u'2' && t[12] == u'4') return false;
    else hora = QTime::fromString(QStringView(t).mid(11), Qt::ISODateWithMs);
    return dia.isValid() && hora.isValid();
}

QVariant NormalizaValorLeido(const QVariant& valor) {
    if (valor.typeId() != QMetaType::QString) return valor;
    // Dates are kept as ISO text on engines without a date type; callers expect dates.
    const QString t = valor.toString();
    if (!EsFechaIso(t)) return valor;
    QDateTime d;
    if (t.size() == 10) d = QDateTime(QDate::fromString(t, Qt::ISODate), QTime(0, 0));
    else d = QDateTime::fromString(QString(t).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODateWithMs);
    return d.isValid() ? QVariant(d) : valor;
}

QString CadenaOdbc(const ParametrosConexion& p) {
    if (p.servidor.contains(QLatin1Char('='))) return p.servidor;
    QString cadena = QStringLiteral("DSN=") + p.servidor;
    if (!p.base.trimmed().isEmpty()) cadena += QStringLiteral(";DATABASE=") + p.base.trimmed();
    return cadena;
}

void Conexion::FijaGancho(Gancho gancho) { GanchoGlobal() = std::move(gancho); }

void Conexion::AvisaGancho(const Sentencia& s) {
    // A failure the hook stands in for is counted as the engine's own would be.
    try {
        GanchoGlobal()(s);
    } catch (const ExcepcionBD& e) {
        ++fallas_;
        ultimaFalla_ = e.error;
        throw;
    }
}

void Conexion::RegistraProcedimiento(const QString& nombre, Procedimiento p) {
    Procedimientos().insert(nombre.toUpper(), std::move(p));
}

Conexion::Conexion() : nombre_(QStringLiteral("zelquor-%1").arg(++gContador)) {
    proveedorColumnas_ = [this] { return ColumnasFecha(); };
}

const ColumnasDeFecha* Conexion::ColumnasFecha() {
    if (columnasLeidas_) return columnasFecha_ ? &*columnasFecha_ : nullptr;
    columnasLeidas_ = true;
    columnasFecha_.reset();
    if (State() != adStateOpen || (parametros_.motor != Motor::Sqlite && parametros_.motor != Motor::Postgres)) return nullptr;
    // A table's columns are read when a statement first needs them: the whole schema (thousands
    // of columns) only for a column none of its tables has.
    columnasFecha_.emplace([this](const QString& tabla, QList<ColumnasDeFecha::Columna>& columnas) {
        QString sql;
        if (parametros_.motor == Motor::Sqlite)
            sql = tabla.isEmpty() ? QStringLiteral("SELECT m.name, p.name, p.type FROM sqlite_master m JOIN pragma_table_info(m.name) p "
                                                   "WHERE m.type IN ('table', 'view')")
                                  : QStringLiteral("SELECT ?, p.name, p.type FROM pragma_table_info(?, 'main') p");
        else
            sql = QStringLiteral("SELECT table_name, column_name, data_type FROM (") + QString::fromLatin1(kColumnasServidor).arg(QString()) +
                  (tabla.isEmpty() ? QStringLiteral(" AND nc.nspname = 'public') x")
                                   : QStringLiteral(" AND nc.nspname = 'public' AND lower(c.relname) = ?) x"));
        // Read apart from the program's statements (no hook, no translation).
        QSqlQuery q(bd());
        q.setForwardOnly(true);
        if (!q.prepare(sql)) return false;
        if (!tabla.isEmpty() && parametros_.motor == Motor::Sqlite) q.addBindValue(tabla);
        if (!tabla.isEmpty()) q.addBindValue(tabla);
        if (!q.exec()) return false;
        while (q.next()) {
            const QString tipo = q.value(2).toString().toUpper();
            columnas.append({q.value(0).toString(), q.value(1).toString(), tipo.contains(u"DATE") || tipo.contains(u"TIME")});
        }
        return true;
    });
    return &*columnasFecha_;
}

namespace {
// Whether the server holds this login to the desk's rights; if so its statements take the
// document tables' proposal views, which stand first in its search path. The server decides
// nothing from that path: its grants keep the login out of the tables themselves.
bool LoginRetenido(QSqlDatabase& bd) {
    QSqlQuery q(bd);
    if (!q.exec(QStringLiteral("SELECT to_regnamespace('zq_propuesta') IS NOT NULL AND to_regprocedure('zq_sujeto()') IS NOT NULL")) ||
        !q.next() || !q.value(0).toBool())
        return false;
    q.finish();
    if (!q.exec(QStringLiteral("SELECT zq_sujeto()")) || !q.next() || !q.value(0).toBool()) return false;
    q.finish();
    return q.exec(QStringLiteral("SET search_path = zq_propuesta, public"));
}
}  // namespace

Conexion::~Conexion() {
    Close();
    bd_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(nombre_);
}

QSqlDatabase Conexion::bd() const { return bd_; }

ErrorBD Conexion::ErrorTransaccionPerdida() {
    return ErrorPropio(errbd::kConexionCerrada,
                       QStringLiteral("Se perdió la conexión con el servidor en medio de una transacción: no se grabó "
                                      "nada de ella."),
                       0);
}

void Conexion::MarcaTransaccionPerdida() {
    if (nivelTransaccion_ == 0) return;
    if (plazo_) plazo_->enServidor = -1, plazo_->enSesion = false;
    // The server undid the transaction with the connection. Until its owner ends it, nothing
    // else may run: on a new connection it would commit on its own.
    nivelTransaccion_ = 0;
    transaccionPerdida_ = true;
}

void Conexion::Falla(ErrorBD e) {
    // The plazo's bound stopped the statement: told as a wait that ran out.
    if (plazo_ && e.SQLState == u"57014") e.NativeError = errbd::kEsperaAgotada;
    if ((e.Number == errbd::kConexionCerrada || e.Number == errbd::kObjetoCerrado) && nivelTransaccion_ > 0) {
        MarcaTransaccionPerdida();
        e = ErrorTransaccionPerdida();
    }
    Errors = {e};
    ++fallas_;
    ultimaFalla_ = e;
    throw ExcepcionBD(std::move(e));
}

namespace {
// The client library's keyword text of a connection, as Qt's driver writes it from the same
// parameters and options.
QString CadenaLibpq(const ParametrosConexion& p, const QString& opciones) {
    const auto cita = [](QString v) {
        v.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
        return u'\'' + v + u'\'';
    };
    QString c;
    if (!p.servidor.isEmpty()) c += QStringLiteral("host=") + cita(p.servidor);
    if (!p.base.isEmpty()) c += QStringLiteral(" dbname=") + cita(p.base);
    if (!p.usuario.isEmpty()) c += QStringLiteral(" user=") + cita(p.usuario);
    if (!p.clave.isEmpty()) c += QStringLiteral(" password=") + cita(p.clave);
    if (p.puerto > 0) c += QStringLiteral(" port=") + cita(QString::number(p.puerto));
    if (!opciones.isEmpty()) c += u' ' + QString(opciones).replace(u';', u' ');
    return c;
}
}  // namespace

void Conexion::Open(const ParametrosConexion& p) {
    Errors.clear();
    if (abierta_) Falla(ErrorPropio(3705, QStringLiteral("No se permite la operación si el objeto está abierto.")));
    parametros_ = p;
    QString controlador;
    switch (p.motor) {
        case Motor::Sqlite: controlador = QStringLiteral("QSQLITE"); break;
        case Motor::Postgres: controlador = QStringLiteral("QPSQL"); break;
        case Motor::Odbc:
        case Motor::SqlServer: controlador = QStringLiteral("QODBC"); break;
        case Motor::Oracle: controlador = QStringLiteral("QOCI"); break;
    }
    if (!QSqlDatabase::isDriverAvailable(controlador))
        Falla(ErrorPropio(errbd::kFallaGeneral,
                          QStringLiteral("No está instalado el controlador %1 que necesita el motor %2.")
                              .arg(controlador, NombreMotor(p.motor))));
    bd_ = QSqlDatabase();
    sqlite_ = nullptr;
    QSqlDatabase::removeDatabase(nombre_);
    QSqlDatabase bd = QSqlDatabase::addDatabase(controlador, nombre_);
    const int tiempo = p.tiempoConexion > 0 ? p.tiempoConexion : 15;
    QString opcionesPostgres;
    switch (p.motor) {
        case Motor::Sqlite: {
            // An embedded database that does not exist is an error, never an empty new file.
            if (!QFileInfo::exists(p.base))
                Falla(ErrorPropio(errbd::kFallaGeneral,
                                  QStringLiteral("No existe la base de datos \"%1\".").arg(p.base), 4060));
            bd.setDatabaseName(p.base);
            bd.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(qMax(CommandTimeout, 1) * 1000));
            break;
        }
        case Motor::Postgres:
            bd.setHostName(p.servidor);
            if (p.puerto > 0) bd.setPort(p.puerto);
            bd.setDatabaseName(p.base);
            bd.setUserName(p.usuario);
            bd.setPassword(p.clave);
            try {
                ParametrosConexion conTiempo = p;
                conTiempo.tiempoConexion = tiempo;
                opcionesPostgres = OpcionesConexionPostgres(conTiempo);
                bd.setConnectOptions(opcionesPostgres);
            } catch (const ExcepcionBD& e) {
                QSqlDatabase::removeDatabase(nombre_);
                Falla(e.error);
            }
            break;
        default:
            bd.setDatabaseName(CadenaOdbc(p));
            bd.setUserName(p.usuario);
            bd.setPassword(p.clave);
            bd.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(tiempo));
            break;
    }
    if (!bd.open()) {
        ErrorBD e = MapeaErrorMotor(bd.lastError(), p.motor);
        if (e.Description.trimmed().isEmpty()) e.Description = bd.lastError().text();
        // The server's refusal carries its code: what the login does next, and the box, go by it.
        if (p.motor == Motor::Postgres && e.SQLState.isEmpty()) {
            const QString estado = EstadoDelRechazo(e.Description, CadenaLibpq(p, opcionesPostgres), tiempo);
            if (!estado.isEmpty()) e = MapeaErrorPostgres(estado, e.Description);
        }
        QSqlDatabase::removeDatabase(nombre_);
        Falla(e);
    }
    bd_ = bd;
    // A new client connection may sit where a closed one was: nothing kept for that one holds.
    if (p.motor == Motor::Postgres) lectura_pg::Olvida(ManejadorPostgres());
    retenida_ = p.motor == Motor::Postgres && LoginRetenido(bd);
    if (p.motor == Motor::Sqlite) {
        sqlite_ = ManejadorSqlite(bd);
        if (sqlite3* h = sqlite_) {
            sqlite3_extended_result_codes(h, 1);
            RegistraFuncionesSqlite(h);
        }
        QSqlQuery q(bd);
        q.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        enWal_ = q.exec(QStringLiteral("PRAGMA journal_mode = WAL")) && q.next() &&
                 q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
        q.finish();
        // What the commits wait for, as the connection opened: saves keep it.
        if (q.exec(QStringLiteral("PRAGMA synchronous")) && q.next()) sincronia_ = q.value(0).toInt();
        q.finish();
        if (q.exec(QStringLiteral("PRAGMA wal_autocheckpoint")) && q.next()) puntoControl_ = q.value(0).toInt();
        q.finish();
        sincroniaBajada_ = false;
    }
    abierta_ = true;
    nivelTransaccion_ = 0;
    // A new session holds none of the bounds set on the old one.
    if (plazo_) plazo_->enServidor = -1, plazo_->enSesion = false;
    esquemaEnTransaccion_ = false;
    EsquemaCambiado();
    DefaultDatabase = p.base;
}

void Conexion::Close() {
    // Kept statements hold the handle open: they go first.
    // The live handle, asked of the driver: it may have been closed under the kept one.
    sentencias_.Libera(parametros_.motor == Motor::Sqlite && bd_.isValid() ? ManejadorSqlite(bd_) : nullptr);
    sqlite_ = nullptr;
    sincroniaBajada_ = false;
    if (!abierta_) return;
    if (parametros_.motor == Motor::Postgres && bd_.isValid()) lectura_pg::Olvida(ManejadorPostgres());
    {
        QSqlDatabase bd = this->bd();
        if (bd.isValid()) bd.close();
    }
    abierta_ = false;
    nivelTransaccion_ = 0;
}

int Conexion::State() const {
    if (!abierta_) return adStateClosed;
    return bd().isOpen() ? adStateOpen : adStateClosed;
}

void Conexion::VerificaAbierta() {
    if (State() != adStateOpen)
        Falla(ErrorPropio(errbd::kConexionCerrada,
                          QStringLiteral("No se permite la operación si el objeto está cerrado."), 0));
}

Recordset Conexion::UnValor(const QString& campo, const QVariant& valor) {
    Recordset rs;
    rs.Carga({campo}, {{valor}}, this, QString());
    return rs;
}

Recordset Conexion::Execute(const QString& texto, long long* afectadas) {
    Errors.clear();
    VerificaAbierta();
    // A level that could not be put back (a transaction was open then) goes back now.
    if (sincroniaBajada_ && !enAmbitoSinEspera_) PoneSincronia();
    if (afectadas) *afectadas = 0;
    if (HayLecturasAnticipadas()) {
        if (const Recordset* leida = LecturaAnticipada(texto)) return *leida;
        // Anything but a read may change the rows read ahead.
        if (!texto.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) AvisaEscrituraAnticipadas(texto);
    }
    Recordset ultimo;
    bool hayFilas = false;
    // SQL Server takes the batch as it was written; Oracle text comes already translated.
    if (parametros_.motor == Motor::Odbc || parametros_.motor == Motor::SqlServer || parametros_.motor == Motor::Oracle)
        return EjecutaTraducida(texto, texto, afectadas, &hayFilas);
    // One statement with no place to split it (the usual case) is read once.
    const QString unica = texto.trimmed();
    const FormaSentencia forma = LeeForma(unica, true);
    if (!forma.partible && !forma.abierta) {
        if (unica.isEmpty() || unica.compare(QLatin1String("GO"), Qt::CaseInsensitive) == 0) return ultimo;
        return EjecutaUna(texto, unica, afectadas, &hayFilas, &forma);
    }
    // The batch's last statement that gives rows gives them.
    auto corre = [&](const QString& sentencia, const FormaSentencia* formaLeida) {
        bool filas = false;
        Recordset rs = EjecutaUna(texto, sentencia, afectadas, &filas, formaLeida);
        if (filas) {
            ultimo = std::move(rs);
            hayFilas = true;
        }
    };
    // A batch written one statement a line (a statement list) is cut at its lines, each read once.
    if (const std::optional<QList<SentenciaDeLote>> lineas = DivideLotePorLineas(texto)) {
        for (const SentenciaDeLote& linea : *lineas) corre(linea.texto, &linea.forma);
        return ultimo;
    }
    QStringList sentencias;
    try {
        sentencias = DivideLote(texto);
    } catch (const ErrorTraduccion& e) {
        Falla(ErrorPropio(errbd::kErrorComando, QString::fromUtf8(e.what()), 102));
    }
    for (const QString& s : sentencias) corre(s, nullptr);
    return ultimo;
}

Recordset Conexion::EjecutaUna(const QString& construida, const QString& sentencia, long long* afectadas, bool* hayFilas,
                               const FormaSentencia* formaLeida) {
    std::optional<FormaSentencia> formaPropia;
    if (!formaLeida) formaPropia = LeeForma(sentencia);
    const FormaSentencia& forma = formaLeida ? *formaLeida : *formaPropia;
    const TipoSentencia tipo = traducciones_.Tipo(sentencia, forma);
    // After a lost transaction only its end may run.
    if (transaccionPerdida_ && tipo != TipoSentencia::ConfirmaTransaccion && tipo != TipoSentencia::RevierteTransaccion &&
        tipo != TipoSentencia::Vacia)
        Falla(ErrorTransaccionPerdida());
    if (tipo == TipoSentencia::Normal) return EjecutaNormal(construida, sentencia, forma, afectadas, hayFilas);
    const AnalisisSentencia a = AnalizaSentencia(sentencia);
    switch (a.tipo) {
        case TipoSentencia::Vacia:
            return {};
        case TipoSentencia::IniciaTransaccion:
            construidaTransaccion_ = construida;
            BeginTrans();
            return {};
        case TipoSentencia::ConfirmaTransaccion:
            construidaTransaccion_ = construida;
            CommitTrans();
            return {};
        case TipoSentencia::RevierteTransaccion:
            construidaTransaccion_ = construida;
            RollbackTrans();
            return {};
        case TipoSentencia::OpcionSesion:
            return {};
        case TipoSentencia::CuentaTransacciones:
            *hayFilas = true;
            return UnValor(QString(), nivelTransaccion_);
        case TipoSentencia::UltimaIdentidad:
            *hayFilas = true;
            if (parametros_.motor == Motor::Postgres) {
                // Asked of the server: the driver's own lastval() fails before any identity
                // and would abort the open transaction.
                bool filas = false;
                Recordset rs = EjecutaTraducida(construida, QStringLiteral("SELECT ultima_identidad()"), nullptr, &filas);
                return UnValor(a.alias, rs.Eof() ? QVariant() : rs.Campo(0));
            }
            return UnValor(a.alias, ultimaIdentidad_);
        case TipoSentencia::SiExiste: {
            bool filasCondicion = false;
            Recordset cond = EjecutaUna(construida, a.consulta, nullptr, &filasCondicion);
            const bool existe = cond.State() == Recordset::adStateOpen && !cond.Eof();
            const QString& rama = (existe != a.negada) ? a.entonces : a.sino;
            if (rama.trimmed().isEmpty()) return {};
            return EjecutaUna(construida, rama, afectadas, hayFilas);
        }
        case TipoSentencia::EjecutaProcedimiento: {
            auto it = Procedimientos().constFind(a.procedimiento.toUpper());
            if (it == Procedimientos().constEnd())
                Falla(ErrorPropio(errbd::kErrorComando,
                                  QStringLiteral("No se encontró el procedimiento almacenado '%1'.").arg(a.procedimiento),
                                  2812));
            if (GanchoGlobal()) AvisaGancho({construida, sentencia, parametros_.motor});
            Recordset rs = (*it)(*this, a.argumentos);
            *hayFilas = rs.State() == Recordset::adStateOpen;
            return rs;
        }
        case TipoSentencia::Normal:
            break;
    }
    return EjecutaNormal(construida, sentencia, forma, afectadas, hayFilas);
}

Recordset Conexion::EjecutaNormal(const QString& construida, const QString& sentencia, const FormaSentencia& forma,
                                  long long* afectadas, bool* hayFilas) {
    const Motor motor = parametros_.motor;
    QVariantList valores;
    const bool enlaza = motor == Motor::Sqlite;
    std::shared_ptr<const PlantillaSql> plantilla;
    const QString sql = TraduceNormal(sentencia, forma, enlaza ? &valores : nullptr, &plantilla);
    // A statement that changes the schema changes which columns hold dates, and so translations.
    if (CambiaEsquema(sentencia)) {
        EsquemaCambiado();
        if (nivelTransaccion_ > 0) esquemaEnTransaccion_ = true;
    }
    if (!enlaza) return EjecutaTraducida(construida, sql, afectadas, hayFilas, sentencia);
    // The statement hook sees the statement as it would run with its literals in place.
    if (GanchoGlobal())
        AvisaGancho({construida, plantilla ? LlenaPlantilla(*plantilla, sentencia, forma.literales, motor) : sql, motor});
    return EjecutaSqlite(sql, valores, afectadas, hayFilas);
}

QString Conexion::TraduceNormal(const QString& sentencia, const FormaSentencia& forma, QVariantList* valores,
                                std::shared_ptr<const PlantillaSql>* usada) {
    const Motor motor = parametros_.motor;
    try {
        std::shared_ptr<const PlantillaSql> plantilla = traducciones_.Plantilla(sentencia, forma, motor, proveedorColumnas_);
        if (usada) *usada = plantilla;
        if (plantilla) return LlenaPlantilla(*plantilla, sentencia, forma.literales, motor, valores);
        return TraduceSQL(sentencia, motor, proveedorColumnas_);
    } catch (const ErrorTraduccion& e) {
        Falla(ErrorPropio(errbd::kErrorComando, QString::fromUtf8(e.what()), 102));
    }
}

QString Conexion::EscrituraAgrupable(const QString& texto) {
    const QString unica = texto.trimmed();
    const FormaSentencia forma = LeeForma(unica, true);
    if (forma.partible || forma.abierta || unica.isEmpty()) return {};
    if (traducciones_.Tipo(unica, forma) != TipoSentencia::Normal || CambiaEsquema(unica)) return {};
    const QString sql = TraduceNormal(unica, forma, nullptr);
    // A character 0 is refused by the statement's own path.
    if (!EsEscritura(sql) || sql.contains(QChar(0))) return {};
    return sql;
}

void Conexion::EjecutaEnOrden(const QStringList& textos, DeshaceEnOrden deshace) {
    void* h = parametros_.motor == Motor::Postgres && nivelTransaccion_ > 0 ? ManejadorPostgres() : nullptr;
    if (!h) {
        for (const QString& t : textos) Execute(t);
        return;
    }
    Errors.clear();
    QList<QByteArray> grupo;
    qsizetype bytes = 0;
    // The statements gathered go first whatever stops the walk: what came before a failure is done.
    auto envia = [&] {
        bytes = 0;
        EnviaEscrituras(grupo, deshace);
    };
    for (const QString& t : textos) {
        VerificaAbierta();
        const QString sql = transaccionPerdida_ ? QString() : EscrituraAgrupable(t);
        if (sql.isEmpty()) {
            envia();
            Execute(t);
            continue;
        }
        try {
            if (HayLecturasAnticipadas()) AvisaEscrituraAnticipadas(t);
            if (GanchoGlobal()) AvisaGancho({t, sql, parametros_.motor});
        } catch (...) {
            envia();
            throw;
        }
        grupo << sql.toUtf8();
        bytes += grupo.constLast().size();
        // A bounded round trip: the server holds the whole text while it runs it.
        if (grupo.size() >= 500 || bytes >= (1 << 20)) envia();
    }
    envia();
}

void Conexion::EnviaEscrituras(QList<QByteArray>& grupo, DeshaceEnOrden deshace) {
    if (grupo.isEmpty()) return;
    const QList<QByteArray> enviadas = std::exchange(grupo, {});
    void* h = ManejadorPostgres();
    if (!h) Falla(ErrorPropio(errbd::kConexionCerrada, QStringLiteral("No se permite la operación si el objeto está cerrado."), 0));
    const auto inicio = plazo_ ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
    AplicaPlazo();
    const auto gasta = qScopeGuard([&] { GastaPlazo(inicio); });
    TrasEscrituraMarcada(h, marcas_pg::EjecutaVariasConMarca(h, enviadas, marcaPendiente_, deshace == DeshaceEnOrden::Viaje));
}

void Conexion::TrasEscrituraMarcada(void* h, const marcas_pg::Resultado& r) {
    if (!r.ok) {
        // A failure before the savepoint leaves none pending; after it, the statement is undone
        // and the transaction goes on.
        if (!r.conexionPerdida) marcas_pg::VuelveAMarca(h);
        marcaPendiente_ = !r.conexionPerdida;
        FallaPostgres(r);
    }
    marcaPendiente_ = true;
}

Recordset Conexion::EjecutaSqlite(const QString& sql, const QVariantList& valores, long long* afectadas, bool* hayFilas) {
    VerificaAbierta();
    sqlite3* h = sqlite_;
    if (!h) Falla(ErrorPropio(errbd::kConexionCerrada, QStringLiteral("No se permite la operación si el objeto está cerrado."), 0));
    SentenciasSqlite::Resultado r;
    ErrorBD e;
    if (!sentencias_.Ejecuta(h, sql, valores, r, e)) {
        if (!bd().isOpen()) e.Number = errbd::kConexionCerrada;
        Falla(e);
    }
    Recordset rs;
    if (r.hayFilas) {
        rs.Carga(std::move(r.campos), std::move(r.filas), this);
        *hayFilas = true;
    } else {
        if (afectadas && r.afectadas > 0) *afectadas += r.afectadas;
        if (r.ultimoId != 0) ultimaIdentidad_ = r.ultimoId;
    }
    return rs;
}

void* Conexion::ManejadorPostgres() const {
    const QVariant v = bd().driver()->handle();
    // The driver registers the handle under the struct's own name, `pg_conn*`.
    const bool pg = v.isValid() && (qstrcmp(v.typeName(), "pg_conn*") == 0 || qstrcmp(v.typeName(), "PGconn*") == 0);
    return pg ? *static_cast<void* const*>(v.data()) : nullptr;
}

void Conexion::FallaPostgres(const marcas_pg::Resultado& r) {
    ErrorBD e = r.error;
    if (r.conexionPerdida) {
        // The client library saw the server go: the driver's connection is closed too.
        QSqlDatabase bd = this->bd();
        if (bd.isValid()) bd.close();
    }
    Falla(e);
}

bool Conexion::MarcaSentencia() {
    // SQL Server undoes only the failing statement and the transaction goes on; PostgreSQL
    // would abort the whole transaction (and turn its COMMIT into a silent rollback): each
    // statement inside a transaction runs after a savepoint it can go back to. The one before
    // is released in the same round trip, so the transaction never piles them up.
    if (parametros_.motor != Motor::Postgres || nivelTransaccion_ == 0 || enPunto_) return false;
    void* h = ManejadorPostgres();
    if (!h) return false;
    const marcas_pg::Resultado r = marcas_pg::Marca(h, marcaPendiente_);
    if (!r.ok) FallaPostgres(r);
    marcaPendiente_ = true;
    return true;
}

ErrorBD Conexion::ErrorSinTransaccion() {
    return ErrorPropio(errbd::kFallaGeneral, QStringLiteral("No hay una transacción abierta."), 3902);
}

void Conexion::MarcaPunto(const QString& nombre) {
    VerificaAbierta();
    if (transaccionPerdida_) Falla(ErrorTransaccionPerdida());
    if (nivelTransaccion_ == 0) Falla(ErrorSinTransaccion());
    // The statement's own savepoint goes first: released later, it would take this one with it.
    const QString sql = (parametros_.motor == Motor::Postgres && marcaPendiente_
                             ? QString::fromLatin1(marcas_pg::kTextoLibera) + QStringLiteral("; ")
                             : QString()) +
                        QStringLiteral("SAVEPOINT ") + nombre;
    QSqlQuery q(bd());
    if (!q.exec(sql)) Falla(MapeaErrorMotor(q.lastError(), parametros_.motor));
    marcaPendiente_ = false;
}

Recordset Conexion::EjecutaEnPunto(const QString& nombre, const QString& texto) {
    MarcaPunto(nombre);
    enPunto_ = true;
    const auto fin = qScopeGuard([this] { enPunto_ = false; });
    return Execute(texto);
}

void Conexion::VuelveAPunto(const QString& nombre) {
    VerificaAbierta();
    if (transaccionPerdida_) Falla(ErrorTransaccionPerdida());
    if (nivelTransaccion_ == 0) Falla(ErrorSinTransaccion());
    QSqlQuery q(bd());
    if (!q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + nombre)) {
        ErrorBD e = MapeaErrorMotor(q.lastError(), parametros_.motor);
        if (!bd().isOpen()) e.Number = errbd::kConexionCerrada;
        Falla(e);
    }
    // The statements' savepoints after the point are gone with what they marked, and so is a
    // bound set after it.
    marcaPendiente_ = false;
    if (plazo_) plazo_->enServidor = -1;
}

void Conexion::FijaPlazo(std::chrono::milliseconds tiempo) {
    if (parametros_.motor != Motor::Postgres) return;
    Plazo p = plazo_.value_or(Plazo{});
    p.restante = tiempo;
    plazo_ = p;
}

std::chrono::milliseconds Conexion::QuitaPlazo() {
    if (!plazo_) return {};
    const Plazo p = *std::exchange(plazo_, std::nullopt);
    if (bd_.isValid() && bd_.isOpen() && !transaccionPerdida_) {
        QSqlQuery q(bd_);
        if (nivelTransaccion_ > 0 && p.enServidor >= 0) q.exec(QStringLiteral("SET LOCAL statement_timeout TO DEFAULT"));
        if (p.enSesion) q.exec(QStringLiteral("RESET statement_timeout"));
    }
    return std::max(std::chrono::milliseconds{0}, std::chrono::duration_cast<std::chrono::milliseconds>(p.restante));
}

void Conexion::AplicaPlazo() {
    if (!plazo_ || transaccionPerdida_ || !bd_.isValid() || !bd_.isOpen()) return;
    // Set below what is left by a margin, the bound holds for the trips after it until they
    // have spent the margin: one statement to set it for most saves.
    constexpr long long kMargen = 100;
    const long long resta = std::chrono::duration_cast<std::chrono::milliseconds>(plazo_->restante).count();
    // Never 0, which would be no bound at all.
    const long long limite = std::max(1LL, resta - kMargen);
    const long long vigente = plazo_->enServidor;
    if (vigente >= 1 && vigente <= std::max(resta, 1LL)) return;
    const bool local = nivelTransaccion_ > 0;
    QSqlQuery q(bd_);
    if (!q.exec(QStringLiteral("%1 statement_timeout = %2").arg(local ? QStringLiteral("SET LOCAL") : QStringLiteral("SET")).arg(limite)))
        return;
    plazo_->enServidor = limite;
    if (!local) plazo_->enSesion = true;
}

void Conexion::GastaPlazo(std::chrono::steady_clock::time_point desde) {
    if (!plazo_ || desde == std::chrono::steady_clock::time_point{}) return;
    plazo_->restante -= std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - desde);
}

void Conexion::DeshaceSentencia(bool marcada) {
    if (!marcada || !bd().isOpen()) return;
    if (void* h = ManejadorPostgres()) marcas_pg::VuelveAMarca(h);
}

Recordset Conexion::EjecutaTraducida(const QString& construida, const QString& sql, long long* afectadas, bool* hayFilas,
                                     const QString& escrita) {
    // The bound goes first: the statement hook sees the session as the statement finds it.
    const auto inicio = plazo_ ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
    AplicaPlazo();
    const auto gasta = qScopeGuard([&] { GastaPlazo(inicio); });
    if (GanchoGlobal()) AvisaGancho({construida, sql, parametros_.motor});
    // The client library ends the statement text at a character 0, which would cut a literal
    // short: such a text is refused whole, before anything is sent.
    if (parametros_.motor == Motor::Postgres && sql.contains(QChar(0))) Falla(ErrorCaracterNulo());
    QSqlDatabase bd = this->bd();
    // A write inside a transaction on PostgreSQL: its savepoint in the same round trip (none in
    // a point just marked: the point is its savepoint).
    if (parametros_.motor == Motor::Postgres && nivelTransaccion_ > 0 && !enPunto_ && EsEscritura(sql)) {
        if (void* h = ManejadorPostgres()) {
            const marcas_pg::Resultado r = marcas_pg::EjecutaConMarca(h, sql, marcaPendiente_);
            TrasEscrituraMarcada(h, r);
            if (afectadas && r.afectadas > 0) *afectadas += r.afectadas;
            return {};
        }
    }
    // One statement goes straight through the client library, its savepoint in the same round
    // trip; a text of several stays with the driver.
    if (parametros_.motor == Motor::Postgres && !sql.contains(u';')) {
        if (void* h = ManejadorPostgres()) {
            const lectura_pg::Marca marca = nivelTransaccion_ == 0 || enPunto_ ? lectura_pg::Marca::Ninguna
                                            : marcaPendiente_      ? lectura_pg::Marca::LiberaYNueva
                                                                   : lectura_pg::Marca::Nueva;
            lectura_pg::Filas r = lectura_pg::Ejecuta(h, sql, marca);
            if (r.marcaFallida) {
                marcas_pg::Resultado fallo;
                fallo.conexionPerdida = r.conexionPerdida;
                fallo.error = r.error;
                FallaPostgres(fallo);
            }
            const bool marcada = marca != lectura_pg::Marca::Ninguna;
            if (marcada) marcaPendiente_ = true;
            if (r.reintentar) {
                // The kept statement went stale (forgotten now): the statement runs once more.
                DeshaceSentencia(marcada);
                r = lectura_pg::Ejecuta(h, sql);
            }
            if (!r.ok) {
                if (r.conexionPerdida) {
                    bd.close();
                } else {
                    DeshaceSentencia(marcada);
                }
                Falla(r.error);
            }
            Recordset rs;
            if (r.hayFilas) {
                lectura_pg::NombresComoLaSentencia(r.campos, escrita.isEmpty() ? construida : escrita);
                rs.Carga(std::move(r.campos), std::move(r.filas), this);
                *hayFilas = true;
            } else if (afectadas && r.afectadas > 0) {
                *afectadas += r.afectadas;
            }
            return rs;
        }
    }
    const bool marcada = MarcaSentencia();
    QSqlQuery q(bd);
    q.setForwardOnly(true);
    if (!q.exec(sql)) {
        ErrorBD e = MapeaErrorMotor(q.lastError(), parametros_.motor);
        if (!bd.isOpen()) e.Number = errbd::kConexionCerrada;
        DeshaceSentencia(marcada);
        Falla(e);
    }
    Recordset rs;
    if (q.isSelect()) {
        const QSqlRecord r = q.record();
        QStringList campos;
        for (int i = 0; i < r.count(); ++i) campos << r.fieldName(i);
        if (parametros_.motor == Motor::Postgres) lectura_pg::NombresComoLaSentencia(campos, escrita.isEmpty() ? construida : escrita);
        QVector<QVector<QVariant>> filas;
        while (q.next()) {
            QVector<QVariant> fila(r.count());
            for (int i = 0; i < r.count(); ++i) fila[i] = NormalizaValorLeido(q.value(i));
            filas.append(std::move(fila));
        }
        if (q.lastError().isValid()) {
            const ErrorBD e = MapeaErrorMotor(q.lastError(), parametros_.motor);
            DeshaceSentencia(marcada);
            Falla(e);
        }
        rs.Carga(campos, std::move(filas), this, QString());
        *hayFilas = true;
    } else {
        if (afectadas && q.numRowsAffected() > 0) *afectadas += q.numRowsAffected();
        if (parametros_.motor != Motor::Postgres) {
            const QVariant id = q.lastInsertId();
            if (id.isValid()) ultimaIdentidad_ = id;
        }
    }
    return rs;
}

void Conexion::AbreRecordset(Recordset& rs, const QString& texto, int cursor, int bloqueo) {
    Recordset r = Execute(texto);
    if (r.State() != Recordset::adStateOpen) r.Carga({}, {}, this, QString());
    // An updatable recordset writes its new rows into the table it reads.
    QString tabla;
    if (bloqueo != 1) {
        static const QRegularExpression desde(QStringLiteral(R"(\bfrom\s+([\[\]\w.@$#]+))"),
                                              QRegularExpression::CaseInsensitiveOption);
        const auto m = desde.match(texto);
        if (m.hasMatch()) tabla = m.captured(1);
    }
    rs.CursorType = cursor;
    rs.LockType = bloqueo;
    // Without rows the columns still come from the table, so AddNew can name them.
    if (r.Campos().isEmpty() && !tabla.isEmpty()) {
        rs.Carga(Columnas(tabla), {}, this, tabla);
        return;
    }
    rs.Toma(std::move(r), tabla);
}

QString Conexion::TextoTransaccion(const QString& palabra) {
    // The text the program built when the word came inside a batch; the word itself otherwise.
    QString t = construidaTransaccion_.isEmpty() ? palabra : construidaTransaccion_;
    construidaTransaccion_.clear();
    return t;
}

void Conexion::BeginTrans() {
    const QString construida = TextoTransaccion(QStringLiteral("BEGIN TRANSACTION"));
    // A transaction begun inside a lost one would commit what the lost one was to hold.
    if (transaccionPerdida_) Falla(ErrorTransaccionPerdida());
    VerificaAbierta();
    if (nivelTransaccion_ == 0) {
        marcaPendiente_ = false;
        // A transaction always commits at the connection's own level.
        PoneSincronia();
        QSqlQuery q(bd());
        // Writers take the write lock at once, so two desks never deadlock upgrading it.
        const QString inicio = parametros_.motor == Motor::Sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
        if (GanchoGlobal()) AvisaGancho({construida, inicio, parametros_.motor});
        if (!q.exec(inicio)) Falla(MapeaErrorMotor(q.lastError(), parametros_.motor));
    }
    ++nivelTransaccion_;
}

void Conexion::CommitTrans() {
    const QString construida = TextoTransaccion(QStringLiteral("COMMIT TRANSACTION"));
    // A transaction whose connection is gone is gone too: nothing of it can be committed.
    if (State() != adStateOpen) MarcaTransaccionPerdida();
    if (transaccionPerdida_) {
        transaccionPerdida_ = false;
        Falla(ErrorTransaccionPerdida());
    }
    VerificaAbierta();
    if (nivelTransaccion_ == 0)
        Falla(ErrorPropio(errbd::kFallaGeneral,
                          QStringLiteral("La solicitud COMMIT TRANSACTION no tiene la correspondiente BEGIN TRANSACTION."), 3902));
    if (nivelTransaccion_ == 1) {
        // What the COMMIT runs (deferred checks) is bounded too; a bound set in the transaction ends with it.
        const auto inicio = plazo_ ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
        AplicaPlazo();
        const auto gasta = qScopeGuard([&] {
            GastaPlazo(inicio);
            if (plazo_) plazo_->enServidor = -1;
        });
        QSqlQuery q(bd());
        if (GanchoGlobal()) AvisaGancho({construida, QStringLiteral("COMMIT"), parametros_.motor});
        if (!q.exec(QStringLiteral("COMMIT"))) {
            ErrorBD e = MapeaErrorMotor(q.lastError(), parametros_.motor);
            if (!bd().isOpen()) e.Number = errbd::kConexionCerrada;
            // A handle closed under the COMMIT: the driver names nothing, the transaction is gone.
            if (!bd().isOpen() && e.Description.trimmed().isEmpty()) e = ErrorTransaccionPerdida();
            // A refused COMMIT (a deferred constraint) may leave the transaction open: it is
            // undone, so nothing of it can be committed later by another statement list.
            nivelTransaccion_ = 0;
            if (bd().isOpen()) QSqlQuery(bd()).exec(QStringLiteral("ROLLBACK"));
            TerminaEsquemaEnTransaccion(true);
            Falla(e);
        }
        TerminaEsquemaEnTransaccion(false);
    }
    --nivelTransaccion_;
}

void Conexion::RollbackTrans() {
    const QString construida = TextoTransaccion(QStringLiteral("ROLLBACK TRANSACTION"));
    // Gone with its connection: the server undid it already.
    if (transaccionPerdida_ || (State() != adStateOpen && nivelTransaccion_ > 0)) {
        transaccionPerdida_ = false;
        nivelTransaccion_ = 0;
        TerminaEsquemaEnTransaccion(true);
        return;
    }
    VerificaAbierta();
    if (nivelTransaccion_ == 0)
        Falla(ErrorPropio(errbd::kFallaGeneral,
                          QStringLiteral("La solicitud ROLLBACK TRANSACTION no tiene la correspondiente BEGIN TRANSACTION."), 3903));
    nivelTransaccion_ = 0;  // a rollback undoes every nesting level, as on SQL Server
    TerminaEsquemaEnTransaccion(true);
    if (plazo_) plazo_->enServidor = -1;
    QSqlQuery q(bd());
    if (GanchoGlobal()) AvisaGancho({construida, QStringLiteral("ROLLBACK"), parametros_.motor});
    if (!q.exec(QStringLiteral("ROLLBACK"))) Falla(MapeaErrorMotor(q.lastError(), parametros_.motor));
}

GuardaTransaccion::~GuardaTransaccion() { Deshace(); }

void GuardaTransaccion::Confirma() {
    // A failed COMMIT has undone the transaction already.
    terminada_ = true;
    c_.CommitTrans();
}

void GuardaTransaccion::Deshace() {
    if (terminada_) return;
    terminada_ = true;
    if (c_.NivelTransaccion() == 0 && !c_.TransaccionPerdida()) return;
    try {
        c_.RollbackTrans();
    } catch (const ExcepcionBD&) {
        // The connection is gone: so is its transaction.
    }
}

bool Conexion::BajaSincronia() {
    if (enAmbitoSinEspera_) return false;
    PoneSincronia();
    sqlite3* h = sqlite_;
    // NORMAL in WAL mode loses no commit to a crash of the program and never corrupts the file;
    // in the other log modes it may, so they keep their level.
    if (sincroniaBajada_ || !h || !abierta_ || !enWal_ || sincronia_ <= 1 || nivelTransaccion_ > 0 ||
        !sqlite3_get_autocommit(h))
        return false;
    if (sqlite3_exec(h, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    // A checkpoint syncs the log and the file: the next commit that syncs anyway does it.
    sqlite3_wal_autocheckpoint(h, 0);
    sincroniaBajada_ = true;
    enAmbitoSinEspera_ = true;
    return true;
}

void Conexion::RestableceSincronia() {
    enAmbitoSinEspera_ = false;
    PoneSincronia();
}

void Conexion::PoneSincronia() {
    if (!sincroniaBajada_) return;
    sqlite3* h = sqlite_;
    if (!h) {
        sincroniaBajada_ = false;
        return;
    }
    if (!sqlite3_get_autocommit(h)) return;
    const QByteArray nivel = "PRAGMA synchronous = " + QByteArray::number(sincronia_);
    if (sqlite3_exec(h, nivel.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) return;
    sqlite3_wal_autocheckpoint(h, puntoControl_);
    sincroniaBajada_ = false;
}

void Conexion::FijaLecturaSinConfirmar() {
    if (State() != adStateOpen) return;
    QSqlQuery q(bd());
    switch (parametros_.motor) {
        case Motor::Odbc:
        case Motor::SqlServer:
            q.exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED"));
            break;
        case Motor::Postgres:
            q.exec(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION ISOLATION LEVEL READ UNCOMMITTED"));
            break;
        default:
            break;
    }
}

QStringList Conexion::Tablas() {
    VerificaAbierta();
    QStringList t = bd().tables(QSql::Tables);
    t += bd().tables(QSql::Views);
    return t;
}

QStringList Conexion::Columnas(const QString& tabla) {
    VerificaAbierta();
    QString nombre = tabla;
    nombre.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    if (nombre.startsWith(QLatin1String("dbo."), Qt::CaseInsensitive)) nombre = nombre.mid(4);
    // Engines keep the name as created; find it ignoring case.
    for (const QString& t : Tablas()) {
        if (t.compare(nombre, Qt::CaseInsensitive) == 0) {
            const QSqlRecord r = bd().record(t);
            QStringList c;
            for (int i = 0; i < r.count(); ++i) c << r.fieldName(i);
            return c;
        }
    }
    return {};
}

void Conexion::EsquemaCambiado() {
    columnasLeidas_ = false;
    traducciones_.Vacia();
    columnasTabla_.clear();
    tiposColumna_.clear();
}

void Conexion::TerminaEsquemaEnTransaccion(bool deshecha) {
    if (esquemaEnTransaccion_ && deshecha) EsquemaCambiado();
    esquemaEnTransaccion_ = false;
}

TipoColumnaADO Conexion::TipoColumna(const QString& Tabla, const QString& Campo) {
    if (State() != adStateOpen) return {};
    const QSqlDatabase bd = this->bd();
    const Motor motor = parametros_.motor;
    if (motor == Motor::Sqlite) {
        // The table name is the program's own, never typed text.
        const QString tabla = QString(Tabla).remove(QLatin1Char('"'));
        auto it = columnasTabla_.constFind(tabla);
        if (it == columnasTabla_.constEnd()) {
            QSqlQuery q(bd);
            if (!q.exec(QStringLiteral("PRAGMA table_info(\"") + tabla + QStringLiteral("\")"))) return {};
            QList<ColumnaLeida> columnas;
            while (q.next()) columnas.append({q.value(1).toString(), TipoDeDeclaracion(q.value(2).toString())});
            it = columnasTabla_.insert(tabla, std::move(columnas));
        }
        for (const ColumnaLeida& c : *it)
            if (c.nombre.compare(Campo, Qt::CaseInsensitive) == 0) return c.tipo;
        return {};
    }
    const QString clave = Tabla + QLatin1Char('\n') + Campo;
    if (auto it = tiposColumna_.constFind(clave); it != tiposColumna_.constEnd()) return *it;
    TipoColumnaADO tipo;
    if (motor == Motor::Postgres) {
        QSqlQuery q(bd);
        // (one row: the length is worked out only for the row given back)
        q.prepare(QStringLiteral("SELECT data_type, largo_declarado(table_name, column_name), numeric_precision, numeric_scale FROM (") +
                  QString::fromLatin1(kColumnasServidor).arg(QLatin1String(kPrecisionServidor)) +
                  QStringLiteral(" AND lower(c.relname) = lower(?) AND lower(a.attname) = lower(?) LIMIT 1) x"));
        q.addBindValue(Tabla);
        q.addBindValue(Campo);
        if (!q.exec()) return {};
        if (q.next()) {
            const QString t = q.value(0).toString().toUpper();
            if (t.contains(QLatin1String("CHAR"))) tipo = {200, q.value(1).toInt()};
            else if (t == u"NUMERIC")
                tipo = TipoDeDeclaracion(QStringLiteral("NUMERIC(%1,%2)").arg(q.value(2).toInt()).arg(q.value(3).toInt()));
            else tipo = TipoDeDeclaracion(t);
        }
        tiposColumna_.insert(clave, tipo);
        return tipo;
    }
    // Any other engine: what the driver tells of the column.
    const QSqlField f = bd.record(Tabla).field(Campo);
    if (!f.isValid()) return {};
    switch (f.metaType().id()) {
        case QMetaType::QString: return {200, f.length() > 0 ? f.length() : 255};
        case QMetaType::Bool: return {11, 2};
        case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short: return {3, 4};
        case QMetaType::Double: return {5, 8};
        case QMetaType::QDate: case QMetaType::QDateTime: case QMetaType::QTime: return {135, 16};
        default: return {};
    }
}

void Conexion::InsertaFila(const QString& tabla, const QStringList& columnas, const QVariantList& valores) {
    Errors.clear();
    VerificaAbierta();
    AvisaEscrituraAnticipadas(QString(), tabla);
    QString sql = QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + columnas.join(QLatin1Char(',')) +
                  QStringLiteral(") VALUES (");
    for (int i = 0; i < columnas.size(); ++i) sql += (i ? QStringLiteral(",?") : QStringLiteral("?"));
    sql += QLatin1Char(')');
    QString traducida;
    try {
        traducida = TraduceSQL(sql, parametros_.motor, proveedorColumnas_);
    } catch (const ErrorTraduccion& e) {
        Falla(ErrorPropio(errbd::kErrorComando, QString::fromUtf8(e.what()), 102));
    }
    const auto inicio = plazo_ ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
    AplicaPlazo();
    const auto gasta = qScopeGuard([&] { GastaPlazo(inicio); });
    if (GanchoGlobal()) AvisaGancho({sql, traducida, parametros_.motor});
    const bool marcada = MarcaSentencia();
    QSqlQuery q(bd());
    if (!q.prepare(traducida)) {
        const ErrorBD e = MapeaErrorMotor(q.lastError(), parametros_.motor);
        DeshaceSentencia(marcada);
        Falla(e);
    }
    const ColumnasDeFecha* fechas = ColumnasFecha();
    for (int i = 0; i < valores.size(); ++i) {
        const QVariant& v = valores[i];
        // A date, or a text the program wrote as a date into a date column, is stored as the
        // same literal would store it, so rows written either way compare alike.
        QDateTime fecha;
        bool conHora = false;
        if (v.typeId() == QMetaType::QDateTime) fecha = v.toDateTime();
        else if (v.typeId() == QMetaType::QString && (!fechas || fechas->EsFecha({tabla}, columnas.value(i))) &&
                 LeeFechaSql(v.toString(), &fecha, &conHora)) {}
        if (fecha.isValid() && parametros_.motor == Motor::Sqlite)
            q.addBindValue(fecha.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        else if (fecha.isValid() && parametros_.motor == Motor::Postgres)
            // As text, the literal's ISO form: the server reads it into a date column, and a text
            // column keeps what the translated literal would have written there.
            q.addBindValue(fecha.toString(conHora || v.typeId() == QMetaType::QDateTime ? QStringLiteral("yyyy-MM-dd HH:mm:ss")
                                                                                        : QStringLiteral("yyyy-MM-dd")));
        else
            q.addBindValue(v);
    }
    if (!q.exec()) {
        const ErrorBD e = MapeaErrorMotor(q.lastError(), parametros_.motor);
        DeshaceSentencia(marcada);
        Falla(e);
    }
    if (parametros_.motor == Motor::Postgres) return;  // see UltimaIdentidad
    const QVariant id = q.lastInsertId();
    if (id.isValid()) ultimaIdentidad_ = id;
}
