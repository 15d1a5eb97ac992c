#pragma once
// Fixed entry points of the fiscal printer, the loading selection and a lookup. No fiscal
// printer is driven here: each returns at once with the empty text or 0.
#include <QString>
#include <QStringList>

#include "platform/Currency.h"

namespace Stuff_PrnFiscal {
QString ObtieneFechaFiscal();
QString ObtienePuntoVentaFiscal(QString& TC, QString& Letra, QString& PuntoVenta, QString& Otro);
Currency TopeImporteFiscal(const QString& TC);
void ReporteFiscal();
// Emission of a stored document: HayError comes back set when it failed, Respuesta may ask for
// "AJUSTARIMPORTES". No printer is driven: it fails only when a test says so.
void EmiteCpteFiscal(bool& HayError, const QString& TC, const QString& Sucursal, const QString& Numero,
                     const QString& Letra, QString& Respuesta, const QString& FacturaAplicada);
// Test seam: the next emissions fail (or not); the emissions asked for, as "TC key applied".
void FijaFallaEmision(bool falla);
const QStringList& EmisionesFiscales();
void ReiniciaEmisionFiscal();
}  // namespace Stuff_PrnFiscal

class FrmMvVentas;
namespace StuffBorrador {
// Lays the lookup window's grids out afresh for a new selection (recorded).
void InicializaGrillaBorrador();
// Takes the finished selection into the entry window's article grid.
void EnviaBorradorAVentas(FrmMvVentas& ventana);
}  // namespace StuffBorrador

void ConsultaDeRubroTipoProveedorArticulos(QString& Resultado, QString& Filtro, QString& ClasePrecio);
