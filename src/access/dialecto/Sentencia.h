#pragma once
// Statement-level forms that no engine but SQL Server runs as written: the data layer
// carries them out itself (its own transaction calls, the IF EXISTS test, procedures,
// the identity of the last insert, session options). Everything else is "Normal" and goes
// through TraduceSQL.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "access/dialecto/Forma.h"

enum class TipoSentencia {
    Normal,
    Vacia,                  // blanks and comments only
    IniciaTransaccion,      // BEGIN TRAN[SACTION] [name]
    ConfirmaTransaccion,    // COMMIT [TRAN[SACTION] | WORK] [name]
    RevierteTransaccion,    // ROLLBACK [TRAN[SACTION] | WORK] [name]
    SiExiste,               // IF [NOT] EXISTS (<select>) <statement> [ELSE <statement>]
    EjecutaProcedimiento,   // EXEC[UTE] [dbo.]proc args
    CuentaTransacciones,    // SELECT @@TRANCOUNT
    UltimaIdentidad,        // SELECT @@IDENTITY [AS x] [FROM t]
    OpcionSesion            // SET <option> ON | OFF | value
};

struct ArgumentoProcedimiento {
    QString nombre;         // "@Campo" for a named argument, else empty
    QString texto;          // the argument's SQL text, trimmed
    bool esConstante = false;
    QVariant valor;         // when esConstante: text, number, or invalid for NULL
};

struct AnalisisSentencia {
    TipoSentencia tipo = TipoSentencia::Normal;
    // SiExiste
    bool negada = false;
    QString consulta;       // the SELECT inside EXISTS ( )
    QString entonces;       // statement run when the test holds
    QString sino;           // ELSE statement, empty when there is none
    // EjecutaProcedimiento
    QString procedimiento;  // without a dbo. prefix or brackets
    QList<ArgumentoProcedimiento> argumentos;
    // UltimaIdentidad
    QString alias;          // column name after AS, empty when none
    QString tabla;          // table after FROM, empty when none
    // OpcionSesion
    QString opcion;         // upper case, e.g. "NOCOUNT", "TRANSACTION ISOLATION LEVEL"
    QString valorOpcion;    // upper case, e.g. "ON", "OFF", "READ UNCOMMITTED"
};

AnalisisSentencia AnalizaSentencia(const QString& sentencia);

// The single statements of a batch joined by CR, CR LF, LF or ";" (never split inside a
// literal or comment, nor inside parentheses). A line break splits only where the next line
// starts a new statement, so a statement written over several lines stays whole and an
// IF EXISTS keeps its statement and ELSE branch. Empty pieces and GO lines are dropped;
// each piece is trimmed.
QStringList DivideLote(const QString& lote);

// A statement of a batch with its shape.
struct SentenciaDeLote {
    QString texto;
    FormaSentencia forma;
};

// The statements of a batch written one whole statement a line (as a statement list is sent),
// each with its shape: where it answers, its statements are DivideLote's. Nothing when the batch
// is not so written (a statement over several lines, a ";", a comment line, a literal across
// lines).
std::optional<QList<SentenciaDeLote>> DivideLotePorLineas(const QString& lote);
