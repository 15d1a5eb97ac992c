#pragma once
// The bank-reconciliation guard: a save whose ledger rows fall into a finalised bank
// reconciliation is refused before anything reaches the database.
#include <QStringList>

// Examines the ledger rows that the statement list adds (Alta), or removes (Modificacion
// false) or removes and puts back (Modificacion true), against VT_CUENTAS_CONC. False, after
// telling the user, when one lies in a finalised reconciliation; also false when a ledger
// statement cannot be read or a query fails and the user does not retry, so an unchecked row
// never reaches the database. The list is never changed. The fourth argument is not read.
bool ValidaCuentasConc(const QStringList& Sentencias, bool Alta, bool Modificacion, bool = false);
