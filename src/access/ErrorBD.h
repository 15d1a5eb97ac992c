#pragma once
// A database error as callers test it: the numbers of SQL Server and its data provider,
// whatever engine raised it, so one set of tests in the callers serves every engine.
#include <QList>
#include <QString>
#include <stdexcept>

#include "access/dialecto/Motor.h"

class QSqlError;

struct ErrorBD {
    long long Number = 0;      // provider's number (-2147217873 integrity, -2147467259 failure...)
    QString Description;
    QString SQLState;
    long long NativeError = 0; // server's number (2627 duplicate key, 547, 515, 8152, 208...)
    QString Source;
};

// Provider numbers the callers compare with.
namespace errbd {
constexpr long long kFallaGeneral = -2147467259;        // 80004005
constexpr long long kViolacionIntegridad = -2147217873; // 80040E2F
constexpr long long kTablaInexistente = -2147217865;    // 80040E37
constexpr long long kErrorComando = -2147217900;        // 80040E14
constexpr long long kSinConexion = -2147221503;         // 80040001, the program's own
constexpr long long kTiempoAgotado = -2147217871;       // 80040E31, the statement timed out
constexpr long long kObjetoCerrado = 3704;
constexpr long long kConexionCerrada = 3709;
constexpr long long kClaveDuplicada = 2627;
constexpr long long kEsperaAgotada = 1222;  // a lock another session holds, waited for past the bound
}  // namespace errbd

// The refusal of a statement whose text holds the character 0, which the server engines
// cannot store in a text: its description, and the error itself.
QString TextoCaracterNulo();
ErrorBD ErrorCaracterNulo();

// An error of the program's own (not the engine's), raised like the engine's errors.
ErrorBD ErrorPropio(long long numero, const QString& texto, long long nativo = 0);

// Maps an engine's error onto the SQL Server numbers, in one table per engine.
ErrorBD MapeaErrorMotor(const QSqlError& error, Motor motor);
// For SQLite: the extended result code and message, as the driver reports them.
ErrorBD MapeaErrorSqlite(int codigoExtendido, const QString& mensaje);
// For PostgreSQL: the SQLSTATE and message; the description is the server's primary message,
// whether the message came as the server's full report (the driver's) or as that alone.
ErrorBD MapeaErrorPostgres(const QString& sqlstate, const QString& mensaje);
QString MensajePrimarioPostgres(const QString& texto, const QString& sqlstate);

// Raised inside the data layer; members catch it and run their error handling.
class ExcepcionBD : public std::runtime_error {
public:
    explicit ExcepcionBD(ErrorBD e) : std::runtime_error(e.Description.toStdString()), error(std::move(e)) {}
    ErrorBD error;
};
