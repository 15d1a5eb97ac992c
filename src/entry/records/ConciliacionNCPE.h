#pragma once
// A debit note entered against a supplier's pending credit note reconciles the two: the
// amounts are compared, the credit note's applications go, its entry is reversed in the name
// of the debit note and its ledger rows are marked reconciled, all inside the save's batch.
#include <QString>

#include "entry/document/ValoresDocumento.h"

class ContextoNumeracion;
class FuenteGrabacion;

namespace registros {

// False when the user declined a difference (Mensaje empty) or the reversal could not be
// built (Mensaje says so); nothing is added to the list then.
bool ConciliaNotaNCPE(FuenteGrabacion& f, ListaDeSentencias& lista, QString& Mensaje,
                      ContextoNumeracion* numeracion = nullptr);

}  // namespace registros
