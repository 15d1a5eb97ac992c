#include "access/ErrorBD.h"

#include "platform/utilidades/Identidad.h"

#include <QRegularExpression>
#include <QSqlError>

namespace {
struct Equivalencia {
    int codigo;            // engine's code (SQLite extended result code)
    long long numero;      // provider number
    long long nativo;      // SQL Server native error
    const char* estado;    // SQLSTATE
};

// SQLite extended result codes.
constexpr Equivalencia kSqlite[] = {
    {2067, errbd::kViolacionIntegridad, errbd::kClaveDuplicada, "23000"},  // CONSTRAINT_UNIQUE
    {1555, errbd::kViolacionIntegridad, errbd::kClaveDuplicada, "23000"},  // CONSTRAINT_PRIMARYKEY
    {787, errbd::kViolacionIntegridad, 547, "23000"},                      // CONSTRAINT_FOREIGNKEY
    {275, errbd::kViolacionIntegridad, 547, "23000"},                      // CONSTRAINT_CHECK
    {1299, errbd::kViolacionIntegridad, 515, "23000"},                     // CONSTRAINT_NOTNULL
    {18, errbd::kFallaGeneral, 8152, "22001"},                             // TOOBIG
    {5, errbd::kFallaGeneral, 1222, "HYT00"},                              // BUSY
    {6, errbd::kFallaGeneral, 1222, "HYT00"},                              // LOCKED
    {14, errbd::kFallaGeneral, 4060, "08004"},                             // CANTOPEN
    // MISUSE: a statement the library refuses (text it cannot read); a closed handle is told
    // apart by the connection's own state.
    {21, errbd::kErrorComando, 0, "42000"},
};

struct EquivalenciaEstado {
    const char* sqlstate;
    long long numero;
    long long nativo;
};
// PostgreSQL SQLSTATEs.
constexpr EquivalenciaEstado kPostgres[] = {
    {"23505", errbd::kViolacionIntegridad, errbd::kClaveDuplicada},
    {"23503", errbd::kViolacionIntegridad, 547},
    {"23514", errbd::kViolacionIntegridad, 547},
    {"23502", errbd::kViolacionIntegridad, 515},
    {"22001", errbd::kFallaGeneral, 8152},
    {"22P02", errbd::kFallaGeneral, 245},   // a text that is no number
    {"22007", errbd::kFallaGeneral, 241},   // a text that is no date
    {"22008", errbd::kFallaGeneral, 242},   // a date out of range
    {"22003", errbd::kFallaGeneral, 8115},  // a number out of range
    {"22012", errbd::kFallaGeneral, 8134},  // division by zero
    {"42P01", errbd::kTablaInexistente, 208},
    {"42703", errbd::kErrorComando, 207},
    {"42601", errbd::kErrorComando, 102},
    {"42883", errbd::kErrorComando, 195},
    {"40P01", errbd::kFallaGeneral, 1205},
    {"55P03", errbd::kFallaGeneral, 1222},
    {"57014", errbd::kTiempoAgotado, 0},     // statement time-out: the connection lives on
    {"57P01", errbd::kConexionCerrada, 0},
    {"57P02", errbd::kConexionCerrada, 0},
    {"57P03", errbd::kConexionCerrada, 0},
    {"08000", errbd::kConexionCerrada, 0},
    {"08003", errbd::kConexionCerrada, 0},
    {"08006", errbd::kConexionCerrada, 0},
    {"3D000", errbd::kFallaGeneral, 4060},
    {"28P01", errbd::kFallaGeneral, 18456},
    {"28000", errbd::kFallaGeneral, 18456},
};
}  // namespace

QString TextoCaracterNulo() {
    return QStringLiteral("Un texto contiene un carácter nulo (código 0), que la base de datos no admite: quítelo (suele "
                          "llegar al pegar o importar datos) y vuelva a intentarlo.");
}

ErrorBD ErrorCaracterNulo() {
    ErrorBD e = ErrorPropio(errbd::kFallaGeneral, TextoCaracterNulo());
    e.SQLState = QStringLiteral("22021");  // a character the encoding cannot hold
    return e;
}

ErrorBD MapeaErrorSqlite(int codigo, const QString& mensaje) {
    ErrorBD e;
    e.Description = mensaje;
    e.Source = QStringLiteral("SQLite");
    for (const auto& q : kSqlite) {
        if (q.codigo == codigo) {
            e.Number = q.numero;
            e.NativeError = q.nativo;
            e.SQLState = QString::fromLatin1(q.estado);
            return e;
        }
    }
    // Errors of the statement text carry SQL Server's numbers for the same faults; so do the
    // errors of the SQL Server functions registered on the connection.
    if (mensaje.startsWith(QLatin1String("Arithmetic overflow error"))) {
        e.Number = errbd::kFallaGeneral; e.NativeError = 8115; e.SQLState = QStringLiteral("22003");
    } else if (mensaje.startsWith(QLatin1String("Adding a value to a 'datetime' column caused an overflow"))) {
        e.Number = errbd::kFallaGeneral; e.NativeError = 517; e.SQLState = QStringLiteral("22008");
    } else if (mensaje.startsWith(QLatin1String("Conversion failed when converting date"))) {
        e.Number = errbd::kFallaGeneral; e.NativeError = 241; e.SQLState = QStringLiteral("22007");
    } else if (mensaje.startsWith(QLatin1String("Invalid length parameter"))) {
        e.Number = errbd::kFallaGeneral; e.NativeError = 537; e.SQLState = QStringLiteral("22023");
    } else if (mensaje.contains(QLatin1String("no such table"))) {
        e.Number = errbd::kTablaInexistente; e.NativeError = 208; e.SQLState = QStringLiteral("42S02");
    } else if (mensaje.contains(QLatin1String("no such column"))) {
        e.Number = errbd::kErrorComando; e.NativeError = 207; e.SQLState = QStringLiteral("42S22");
    } else if (mensaje.contains(QLatin1String("syntax error")) || mensaje.contains(QLatin1String("incomplete input"))) {
        e.Number = errbd::kErrorComando; e.NativeError = 102; e.SQLState = QStringLiteral("42000");
    } else if (mensaje.contains(QLatin1String("no such function"))) {
        e.Number = errbd::kErrorComando; e.NativeError = 195; e.SQLState = QStringLiteral("42000");
    } else if ((codigo & 0xff) == 10 || (codigo & 0xff) == 26 || (codigo & 0xff) == 11) {
        // I/O failure, not a database, corrupt: the file underneath is gone or changed.
        e.Number = errbd::kConexionCerrada; e.NativeError = 0; e.SQLState = QStringLiteral("08S01");
    } else if ((codigo & 0xff) == 19) {  // other constraints
        e.Number = errbd::kViolacionIntegridad; e.NativeError = 547; e.SQLState = QStringLiteral("23000");
    } else {
        e.Number = errbd::kFallaGeneral; e.NativeError = codigo; e.SQLState = QStringLiteral("HY000");
    }
    return e;
}

QString MensajePrimarioPostgres(const QString& texto, const QString& sqlstate) {
    QString t = texto.trimmed();
    // The driver's form ends with the SQLSTATE in brackets.
    if (!sqlstate.isEmpty() && t.endsWith(u'(' + sqlstate + u')')) t.chop(sqlstate.size() + 2);
    // The server's full report: "ERROR:  primary" and then, a line each, its DETAIL, HINT, QUERY,
    // CONTEXT (where inside a function it was raised), LINE... A text without the severity is
    // the primary message already.
    static const QRegularExpression severidad(QStringLiteral(R"(^(?:ERROR|FATAL|PANIC):  )"));
    const QRegularExpressionMatch m = severidad.match(t);
    if (!m.hasMatch()) return t.trimmed();
    t.remove(0, m.capturedLength());
    static const QRegularExpression campo(QStringLiteral(R"(\n[A-ZÁÉÍÓÚÑ]+(?: [0-9]+)?:)"));
    const QRegularExpressionMatch c = campo.match(t);
    if (c.hasMatch()) t.truncate(c.capturedStart());
    return t.trimmed();
}

ErrorBD MapeaErrorPostgres(const QString& sqlstate, const QString& mensaje) {
    ErrorBD e;
    e.Description = MensajePrimarioPostgres(mensaje, sqlstate);
    e.Source = QStringLiteral("PostgreSQL");
    e.SQLState = sqlstate;
    for (const auto& q : kPostgres) {
        if (sqlstate == QLatin1String(q.sqlstate)) {
            e.Number = q.numero;
            e.NativeError = q.nativo;
            return e;
        }
    }
    if (sqlstate.startsWith(QLatin1String("08")) || sqlstate.isEmpty()) {
        e.Number = errbd::kConexionCerrada;  // the server is gone: a lost connection
    } else {
        e.Number = errbd::kFallaGeneral;
    }
    return e;
}

ErrorBD MapeaErrorMotor(const QSqlError& error, Motor motor) {
    const QString mensaje = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    switch (motor) {
        case Motor::Sqlite: {
            bool ok = false;
            const int codigo = error.nativeErrorCode().toInt(&ok);
            return MapeaErrorSqlite(ok ? codigo : 1, mensaje);
        }
        case Motor::Postgres:
            return MapeaErrorPostgres(error.nativeErrorCode(), mensaje);
        default: {
            // SQL Server through ODBC reports its own native numbers.
            ErrorBD e;
            e.Description = mensaje;
            e.Source = QStringLiteral("ODBC");
            e.NativeError = error.nativeErrorCode().toLongLong();
            e.Number = e.NativeError == errbd::kClaveDuplicada || e.NativeError == 547 || e.NativeError == 515
                           ? errbd::kViolacionIntegridad
                           : errbd::kFallaGeneral;
            return e;
        }
    }
}

ErrorBD ErrorPropio(long long numero, const QString& texto, long long nativo) {
    ErrorBD e;
    e.Number = numero;
    e.NativeError = nativo;
    e.Description = texto;
    e.Source = identidad::NombreProyecto();
    return e;
}
