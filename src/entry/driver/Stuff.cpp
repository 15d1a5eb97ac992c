/*
 * Answers the fiscal printer calls and the lookup with fixed empty results, leaving their
 * reference arguments untouched, and has the entry window itself fetch a finished selection.
 */
#include "entry/driver/Stuff.h"

#include "entry/startup/FrmMvVentas.h"
#include "entry/startup/Suplentes.h"

namespace Stuff_PrnFiscal {
QString ObtieneFechaFiscal() { return QString(); }
QString ObtienePuntoVentaFiscal(QString&, QString&, QString&, QString&) { return QString(); }
Currency TopeImporteFiscal(const QString&) { return Currency{}; }
void ReporteFiscal() {}
}  // namespace Stuff_PrnFiscal

namespace StuffBorrador {
// Only records the call under this name; no grid is touched.
void InicializaGrillaBorrador() { suplentes::Anota(QStringLiteral("FrmConsArticulos.InicializaGrids"), {}); }
void EnviaBorradorAVentas(FrmMvVentas& ventana) { ventana.ObtieneBorrador(); }
}  // namespace StuffBorrador

void ConsultaDeRubroTipoProveedorArticulos(QString&, QString&, QString&) {}
