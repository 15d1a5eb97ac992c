#pragma once
// SQL Server text as the program writes it, made runnable on the connected engine.
//
// SQLite and PostgreSQL: a lexical translation (literals and comments are never touched)
// of the constructs the program uses. A construct that cannot be translated safely throws
// ErrorTraduccion with the statement in its message: never a statement that runs wrongly.
//
// Oracle: the fixed, ordered plain-text rewrites of the Oracle dialect (TraduceOracle),
// the row limit of SQLTopSegunMotor and the script splitting of the Oracle runner.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

#include "access/dialecto/Motor.h"

class ErrorTraduccion : public std::runtime_error {
public:
    ErrorTraduccion(const QString& mensaje, const QString& sentencia);
    const QString& Mensaje() const { return mensaje_; }
    const QString& Sentencia() const { return sentencia_; }

private:
    QString mensaje_;
    QString sentencia_;
};

// One statement of the program translated for `motor`. SqlServer and Odbc: unchanged.
// The statement-level forms of AnalizaSentencia (transactions, IF EXISTS, EXEC, @@IDENTITY,
// session options) are carried out by the data layer and are refused here.
QString TraduceSQL(const QString& sql, Motor motor);

// What TraduceSQL refuses, one phrase per construct; each refusal's message holds one of them.
QStringList ConstruccionesNoSoportadas();

// Name of the engine as the messages give it ("SQLite", "PostgreSQL", ...).
QString NombreMotor(Motor motor);

// A date written in SQL text as the program writes it: 'dd/mm/yyyy' or 'dd/mm/yy', optionally
// followed by ' hh:mm' or ' hh:mm:ss' and ' a.m.' / ' p.m.' (or AM / PM); blanks around it
// allowed. Two-digit years: 00-49 are 20xx, 50-99 are 19xx. False for anything else,
// an impossible day or month included.
bool LeeFechaSql(const QString& texto, QDateTime* fecha, bool* conHora);

// ---- Oracle ------------------------------------------------------------------------------

// ORACLE_Dicc's rewrites of one statement (the caller has already decided that the
// connection is an Oracle one).
QString TraduceOracle(const QString& valor);

// SQLTopSegunMotor's rewrite for an Oracle connection.
QString TopSegunMotorOracle(const QString& sql);

// One step of an Oracle script: a transaction word, or a statement to run (not yet translated:
// the runner passes it through ORACLE_Dicc and drops what Oracle cannot run).
struct PasoScriptOracle {
    enum Tipo { IniciaTransaccion, Confirma, Revierte, Sentencia };
    Tipo tipo = Sentencia;
    QString texto;   // the statement, trimmed of blanks
};

// EjecutaScriptOracle's preparation and splitting of a script, in order.
QList<PasoScriptOracle> DivideScriptOracle(const QString& script);
