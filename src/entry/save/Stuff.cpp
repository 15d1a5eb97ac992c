/*
 * Answers the fiscal calls with fixed values and logs each emission asked for, with failure and
 * adjustment settings held in one object for the whole process until changed or reset.
 */
#include "entry/save/Stuff.h"

namespace Stuff_PrnFiscal {
QString ObtieneFechaFiscal() { return QString(); }
QString ObtienePuntoVentaFiscal(QString&, QString&, QString&, QString&) { return QString(); }
Currency TopeImporteFiscal(const QString&) { return Currency{}; }
void ReporteFiscal() {}

namespace {
struct EstadoEmision {
    bool falla = false;
    std::function<void(clsTotales&)> ajuste;
    QStringList emisiones;
};
EstadoEmision& Emision() {
    static EstadoEmision e;
    return e;
}
}  // namespace

void EmiteCpteFiscal(bool& HayError, const QString& TC, const QString& Sucursal, const QString& Numero,
                     const QString& Letra, clsTotales& Totales, QString& Respuesta, const QString& FacturaAplicada) {
    // Logged before the failure test, so refused emissions are listed too.
    Emision().emisiones << TC + QLatin1Char(' ') + Sucursal + Numero + Letra + QLatin1Char(' ') + FacturaAplicada;
    Respuesta.clear();
    // Failure wins over an adjustment. HayError is set but never cleared here, so the caller must
    // start it at false.
    if (Emision().falla) {
        HayError = true;
        return;
    }
    if (Emision().ajuste) {
        Emision().ajuste(Totales);
        Respuesta = QStringLiteral("AJUSTARIMPORTES");
    }
}
void FijaFallaEmision(bool falla) { Emision().falla = falla; }
void FijaAjusteEmision(std::function<void(clsTotales&)> ajuste) { Emision().ajuste = std::move(ajuste); }
const QStringList& EmisionesFiscales() { return Emision().emisiones; }
void ReiniciaEmisionFiscal() { Emision() = {}; }
}  // namespace Stuff_PrnFiscal

void ConsultaDeRubroTipoProveedorArticulos(QString&, QString&, QString&) {}
