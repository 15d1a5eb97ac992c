#pragma once
// Giving back the origin documents of a document that a credit note cancels in full.
#include <QString>

#include "platform/Currency.h"

// When the credit note's total equals, in absolute value, the total of the document it
// applies to, and that document was made from delivery notes, work orders, quotes or orders
// (links of MV_APLICACION), asks whether to release them. On Yes, in one transaction: every
// such link is deleted, every origin reopened (FINALIZADA=0), and each origin line of an
// article of the credit note gets back the quantity the credit note returns, capped by its
// prepared quantity when it has one. When several origin lines hold the same article the
// returned quantity is shared out in order, each line taking back at most what it had
// invoiced, the last one the rest. A failure undoes all of it and is shown.
void LiberaAplicacionesNC(const QString& TCAplicado, const QString& IdAplicado, const Currency& TotalNC,
                          const QString& IdNC, const QString& TCNC);
