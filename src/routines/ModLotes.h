#pragma once
// Lot and serial lists ("|"-separated items) and the import dispatch of a lot.
#include <QString>
#include <QStringList>

// Splits a "|"-separated text into its trimmed items: a leading "|" is ignored, a trailing
// one is optional, an item may be empty. The list always ends with one empty element after
// the last item (an empty text gives just that element).
void DescomponeLista(const QString& Texto, QStringList& Lista);

// The lots whose quantity (the item at the same place of the quantity list, read as an
// amount; missing or empty counts as 0) is above zero, each followed by one blank. The
// character 255 is removed from the lot text, in the caller's variable too. An empty
// quantity text lists no lot.
QString ArmaListaLotesConCantidad(QString& Lotes, const QString& Cantidades);

// The controlling party and origin of the lot's import dispatch (stk_despachos). Each output
// is written only when the dispatch has a value for it; the origin only when the dispatch
// has a description.
void ObtieneDatosDespacho(const QString& Lote, QString& ControladoPor, QString& IdOrigen);
