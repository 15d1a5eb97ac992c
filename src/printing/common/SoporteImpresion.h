#pragma once
// Small routines around the printing of a document: task notes without escaped accents, the
// configured printer found among the installed ones, and how a counter invoice was paid.
#include <QList>
#include <QString>

#include "platform/Currency.h"
#include "printing/common/ImpresorasInstaladas.h"

// Escaped accented vowels of rich text ("\e1", "\f3"…, any case) become plain vowels; the text
// is left converted in the argument too.
QString RtfAcentos(QString& texto);

// The printer name without a last "(…redir…)" part, trimmed: "Laser (redirigido 3)" is "Laser".
QString QuitaRedireccionImpresora(const QString& nombre);

// Whether the printer is installed here: by its name, or under a redirected name, which then
// goes to `encontrada` with its port. A blank name asks whether any printer is installed.
bool ImpresoraDisponible(const QString& nombre, QString& encontrada, QString& puerto);
bool ImpresoraDisponible(const QString& nombre, QString& encontrada, QString& puerto,
                         const QList<ImpresoraInstalada>& instaladas);

// How a counter invoice ("FP" paid through a "CBFP" receipt, others through "CBCT") was paid:
// totals and labels of cash, card, cheque and other means. A class whose lines all share one
// account description is labelled with it, else with its class word ("EFECTIVO"…). No receipt: zeros and
// empty labels. A ledger line without an amount raises vb::ErrorVB 94 to the caller.
void DetalleMediosPagoRecibo(const QString& TC, const QString& IdComprobante, Currency& totalEfectivo,
                             Currency& totalTarjeta, QString& etiquetaEfectivo, QString& etiquetaTarjeta,
                             QString& etiquetaOtros, Currency& totalOtros, QString& etiquetaCheque,
                             Currency& totalCheque);
