#pragma once
// Stand-ins for the stock routines the save calls, named as the real ones, until the stock
// layer provides them: the audit row and the stock ledger entry give no statement, a
// document that would move stock is refused, and the sign of a type comes from its numbering
// row.
#include <QString>

class FlexGrid;

namespace suplentes_stock {

// The audit row of the document; none yet (SentenciaSQL is left empty).
void ActualizaBuchon(const QString& TC, const QString& SucNroLetra, const QString& IdComplemento, bool lEsAlta,
                     bool lEsModificacion, bool GeneraSentencia, QString& SentenciaSQL, const QString& NroAsiento,
                     const QString& Cuenta, const QString& ProcesoLote);

// Stock movements cannot be built yet: tells the user and sets HayError.
void ActualizaStock(FlexGrid* MSFlexGrid2, const QString& TC, const QString& SucNroLetra, QString& SqlTemp,
                    bool& HayError);

// The stock ledger entry: none.
QString GeneraAsientoStock(FlexGrid* grilla, const QString& Motivo, const QString& TC, const QString& Sucursal,
                           const QString& Numero, const QString& Letra, const QString& Fecha);

// +1 or -1: -1 for "NC" and "ENC" in the VAT book, else the sign of the type's numbering row.
int ObtieneSignoComprobante(const QString& TC, bool LibroIVA);

// The quantity in the target unit: the same quantity in the same unit; 0 otherwise, as when
// no equivalence is found.
double RevierteCantidadEquivalente(const QString& IdArticulo, const QString& IdUnidad, double Cantidad,
                                   const QString& IdUnidadDestino);

// The message of a document that would move stock.
QString TextoStockPendiente();

}  // namespace suplentes_stock
