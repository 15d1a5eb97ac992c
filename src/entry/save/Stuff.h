#pragma once
// Fixed entry points of the fiscal printer and a lookup. No fiscal
// printer is driven here: each returns at once with the empty text or 0.
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/Currency.h"

class clsTotales;

namespace Stuff_PrnFiscal {
QString ObtieneFechaFiscal();
QString ObtienePuntoVentaFiscal(QString& TC, QString& Letra, QString& PuntoVenta, QString& Otro);
Currency TopeImporteFiscal(const QString& TC);
void ReporteFiscal();
// Emission of a stored document: HayError comes back set when it failed; Respuesta
// "AJUSTARIMPORTES" when the printer changed the amounts of Totales. No printer is driven: it
// fails or adjusts only when a test says so.
void EmiteCpteFiscal(bool& HayError, const QString& TC, const QString& Sucursal, const QString& Numero,
                     const QString& Letra, clsTotales& Totales, QString& Respuesta, const QString& FacturaAplicada);
// Test seam: the next emissions fail (or not); the emissions asked for, as "TC key applied".
void FijaFallaEmision(bool falla);
// Test seam: the next emissions change the totals so and answer "AJUSTARIMPORTES" (empty: not).
void FijaAjusteEmision(std::function<void(clsTotales&)> ajuste);
const QStringList& EmisionesFiscales();
void ReiniciaEmisionFiscal();
}  // namespace Stuff_PrnFiscal

void ConsultaDeRubroTipoProveedorArticulos(QString& Resultado, QString& Filtro, QString& ClasePrecio);
