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
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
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

// The columns of a database and which of them hold dates (date, time or timestamp types),
// read from the engine's own catalogue. Names compare ignoring case.
class ColumnasDeFecha {
public:
    struct Columna {
        QString tabla, columna;
        bool esFecha = false;
    };
    // Reads a table's columns from the database, or every table's for an empty name; false when
    // it could not.
    using Lector = std::function<bool(const QString& tabla, QList<Columna>& columnas)>;

    // Every column given with Agrega.
    ColumnasDeFecha() = default;
    // The columns read through `lector`: a table's when a question first names it, the whole
    // database's only when a column is in none of the tables asked about.
    explicit ColumnasDeFecha(Lector lector) : lector_(std::move(lector)) {}
    void Agrega(const QString& tabla, const QString& columna, bool esFecha);
    // Whether `columna` holds dates: in the first of `tablas` that has it; when none of them
    // has it (a view, a derived table), in any table of the database. A read that failed
    // answers yes, as no columns at all would.
    bool EsFecha(const QStringList& tablas, const QString& columna) const;
    bool Vacio() const { return tablas_.isEmpty(); }

private:
    bool Lee(const QString& tabla) const;
    void Pon(const QString& tabla, const QString& columna, bool esFecha) const;
    Lector lector_;
    mutable QHash<QString, QHash<QString, bool>> tablas_;   // table -> column -> holds dates
    mutable QHash<QString, bool> enAlguna_;                 // column -> holds dates in some table
    mutable QSet<QString> leidas_;                          // tables asked of the lector
    mutable bool todas_ = false;                            // the whole database read
};

// One statement of the program translated for `motor`. SqlServer and Odbc: unchanged.
// The statement-level forms of AnalizaSentencia (transactions, IF EXISTS, EXEC, @@IDENTITY,
// session options) are carried out by the data layer and are refused here.
// A literal written as a date ('dd/mm/yyyy[ hh:mm[:ss]]') becomes the engine's date only where
// it meets a date column (compared, assigned, inserted, in BETWEEN or IN) or a date
// conversion or function; anywhere else it stays the text it is. The columns are asked of
// `columnas` only when a statement holds such a literal; without them (no function, or it
// gives none) every such literal is taken for a date.
using ProveedorColumnas = std::function<const ColumnasDeFecha*()>;
QString TraduceSQL(const QString& sql, Motor motor, const ProveedorColumnas& columnas = {});

// ---- translations kept by shape --------------------------------------------------------------

// A place of a translation where a literal of the statement goes.
struct RanuraPlantilla {
    int literal = -1;         // index in the statement's literals (LeeForma)
    bool enFecha = false;     // a date-shaped text here becomes the engine's date
    bool enlazable = false;   // may go as a bound parameter instead of as text
};

// A statement's translation with its literals taken out: textos[i] comes before ranuras[i],
// and one text more closes it. The literals listed in `sensibles` shaped the translation with
// their values (a TOP count, a CONVERT style): a statement with other values there needs its
// own translation.
struct PlantillaSql {
    QStringList textos;
    QList<RanuraPlantilla> ranuras;
    QList<int> sensibles;
    bool valida = false;      // false: this statement must be translated whole every time
    // With every place bound the text never changes: made once, on first use (-1 not yet known).
    mutable int todoEnlazable = -1;
    mutable QString textoEnlazado;
};

// The translation of `sql` as a template over its literals (those LeeForma found). Throws
// ErrorTraduccion as TraduceSQL does.
struct LiteralSql;
PlantillaSql TraducePlantilla(const QString& sql, const QList<LiteralSql>& literales, Motor motor,
                              const ProveedorColumnas& columnas = {});

// The translation of a statement from its template: every place filled with its literal as
// the translation writes it; with `valores`, the places that may be bound are written "?" and
// their values appended, in order (texts as texts, numbers as numbers). A bound text may be a
// view of `sql`'s own characters: `sql` must outlive `valores`.
QString LlenaPlantilla(const PlantillaSql& plantilla, const QString& sql, const QList<LiteralSql>& literales,
                       Motor motor, QVariantList* valores = nullptr);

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
