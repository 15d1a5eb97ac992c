#pragma once
// Removal of a stored document with everything its save wrote, so that its point of sale,
// number and letter can be entered again.
#include <QString>
#include <QStringList>

class DB_Dll;

// The statements, in order, that remove the document TC Sucursal+Numero+Letra (complement 0):
// its lines, stock, tasks, observations 'OC', header, applications, ledger entries with their
// cost-centre rows (its cost-of-goods entry too), control and reservation rows, the counter
// receipts that paid it (entries, under their type or its ledger equivalent, cost-centre rows
// and headers), and, on a desk keeping balances, its move of the customer's
// balance rows; what it applied is read from its own application rows: orders and delivery
// notes are reopened, a pending credit note it settled is no longer reconciled; credited
// vouchers and invoiced mutual-society items are released. Every value enters through SQLValue.
QStringList SentenciasAnulacion(DB_Dll& db, const QString& TC, const QString& Sucursal, const QString& Numero,
                                const QString& Letra);

// The marks a document `tipo` `clave` left on others, taken back: vouchers a credit note
// credited, mutual-society items an invoice billed, and for a debit note each pending supplier
// credit note it reconciled (keys in `notasNCPE`): the note's entries no longer reconciled,
// the entries generated from it and its reversal (letter "C", the debit note as origin) gone
// with their cost-centre rows, and its application to that reversal gone.
QStringList SentenciasLiberaMarcas(DB_Dll& db, const QString& tipo, const QString& clave, const QStringList& notasNCPE);

// On a desk that keeps its customers' balances, the statements that take back what the stored
// document moved on them (read now, before anything of it changes); none elsewhere.
QStringList SentenciasDevuelveSaldoDe(DB_Dll& db, const QString& TC, const QString& Sucursal, const QString& Numero,
                                      const QString& Letra);

// The ledger entries matching `condicion` (over MV_ASIENTOS columns) deleted, their
// cost-centre rows first.
QStringList SentenciasBorraAsientos(const QString& condicion);

// The statements that open a removal's transaction: the supervisor's approval of it taken
// (with `tomaAprobacion`), and on the server the check of the right there.
QStringList SentenciasPermisoAnulacion(DB_Dll& db, const QString& TC, const QString& IdComprobante, bool tomaAprobacion);
// The server's road of the annulment, after its statements (empty where the login writes the
// tables itself).
QStringList SentenciaViaAnulacion(DB_Dll& db, const QString& TC, const QString& IdComprobante);

// Runs the statements as one transaction, with the audit row 'B' and the two AUX_ERR markers
// ("Inicia Anulacion Automatica" before, "Eliminacion Automatica" with the statements after).
// False when the transaction was rolled back: the runner has shown its box, nothing is removed.
// `previas` run first in the same transaction (what a refused document gives back to its origin).
bool AnulacionCompleta(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra,
                       const QStringList& previas = {});

// The stored document TC IdComprobante holds the tax authority's authorisation (a CAE): it is
// undone only by a credit note, never removed.
bool TieneCAE(const QString& TC, const QString& IdComprobante);
// The logged user holds the user table's administrator right, which removing stored
// documents asks for.
bool UsuarioAnulaComprobantes();
// Exception code of the supervisor approval that stands in for the right.
inline constexpr const char* kExcepcionAnulacion = "04";
QString TextoAnulacionConCAE(const QString& TC, const QString& IdComprobante);
QString TextoAnulacionNoAutorizada();
