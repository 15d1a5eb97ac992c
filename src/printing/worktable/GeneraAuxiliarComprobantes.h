#pragma once
// Fills the per-user print work table with everything the report of one or more stored
// documents prints. Every row of a preparation is written in one transaction: a failure leaves
// the table as it was, shows one error box and gives false, so the caller prints nothing.
#include <QString>

// TC comes back fitted to four characters (in the id-list mode with "Todo", the type of the
// first listed document). ListaIds holds whole numbers separated by commas; ListaIdComprobantes
// 13-character ids, quoted or not: anything else is refused with a message before any change.
bool GeneraAuxiliarComprobantes(QString& TC, QString& Sucursal, QString& Numero, QString& Letra, QString& IdComplemento,
                                short& LineasSeparacionCapitulos, QString& SucursalHasta, QString& NumeroHasta,
                                QString& LetraHasta, QString& IdComplementoHasta, QString& ListaIds,
                                QString& ListaIdComprobantes, QString& IdTarea, bool& ConservaFilas);
