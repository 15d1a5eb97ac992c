#pragma once
// Removal of a stored document with everything its save wrote, so that its point of sale,
// number and letter can be entered again.
#include <QString>
#include <QStringList>

class DB_Dll;

// The statements, in order, that remove the document TC Sucursal+Numero+Letra (complement 0):
// its lines, stock, tasks, observations 'OC', header, applications, ledger entries, control
// and reservation rows, the ledger entries of the counter receipts that paid it; what it
// applied is read from its own application rows: orders and delivery notes are reopened, a
// pending credit note it settled is no longer reconciled; credited vouchers and invoiced
// mutual-society items are released. Every value enters through SQLValue.
QStringList SentenciasAnulacion(DB_Dll& db, const QString& TC, const QString& Sucursal, const QString& Numero,
                                const QString& Letra);

// Runs the statements as one transaction, with the audit row 'B' and the two AUX_ERR markers
// ("Inicia Anulacion Automatica" before, "Eliminacion Automatica" with the statements after).
// False when the transaction was rolled back: the runner has shown its box, nothing is removed.
bool AnulacionCompleta(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra);
