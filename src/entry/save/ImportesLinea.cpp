/*
 * Computes the unit price and final total of one row of grid 2, given the line's share of
 * perceptions. The PreciosFinales setting decides both: when on, the total is read from the grid
 * and the unit price may need the perception removed; when off, the price is read and the total is
 * built up from it. The perception rate is fetched at first need and then kept.
 */
#include "entry/save/ImportesLinea.h"

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "entry/document/FuenteGrabacion.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"

namespace conductor {
namespace {
Currency Celda(FlexGrid* g, int f, int c) { return Utilidades::ValorMoneda(g->TextMatrix(f, c)); }
}  // namespace

ImportesLinea::ImportesLinea(FuenteGrabacion& f) : f_(f) {
    preciosFinales_ = Cfg(QStringLiteral("PreciosFinales")).trimmed().compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
}

Currency ImportesLinea::SumaTotalLineaArticulo(int Fila, Currency PercepcionPorLinea) const {
    FlexGrid* g = f_.Grilla(2);
    if (preciosFinales_) return Celda(g, Fila, ColArt::TotalFinal);
    const Currency precio = Celda(g, Fila, ColArt::Importe);
    const Currency iva = Currency::DesdeDoubleVerificado(precio.Por(Celda(g, Fila, ColArt::TasaIVA)).ToDouble() / 100);
    // Taxes are per unit and are multiplied by the quantity; the perception is per line and added
    // once. Price 100, rate 21, quantity 2 and perception 5 give 121 × 2 + 5 = 247.
    return precio.Mas(iva)
        .Mas(Celda(g, Fila, ColArt::Impuestos))
        .Mas(Celda(g, Fila, ColArt::ITC))
        .Por(Celda(g, Fila, ColArt::Cantidad))
        .Mas(PercepcionPorLinea);
}

Currency ImportesLinea::PrecioUnitarioLineaArticulo(int Fila, Currency PercepcionPorLinea) {
    FlexGrid* g = f_.Grilla(2);
    if (!preciosFinales_ || PercepcionPorLinea == Currency{}) return Celda(g, Fila, ColArt::Importe);
    return QuitaPercepcionIIBB(Celda(g, Fila, ColArt::PrecioSinIVA));
}

Currency ImportesLinea::QuitaPercepcionIIBB(Currency Importe) {
    const QString codigo = f_.Campo(QStringLiteral("RETIBR_IDRetencion")).trimmed();
    if (codigo.isEmpty()) return Importe;
    if (!tasa_) {
        tasa_ = gAlicuotaIIBBOnLine.trimmed();
        if (tasa_->isEmpty())
            tasa_ = Utilidades::ValorCampoTexto(gDB().DatosTabla(QStringLiteral("V_TA_PERCEPCION"),
                                                                 Utilidades::AjustaLargo(codigo), QStringLiteral("PERCEPCION"),
                                                                 QStringLiteral("IDPERCEPCION"), 8))
                        .trimmed();
    }
    if (tasa_->isEmpty()) return Importe;
    const double iva = f_.Estado().ajustes.mPIVA;
    const double tasa = Utilidades::ValorDoble(*tasa_);
    // VAT stays in the result: with VAT at 21 and a perception of 3, 124 becomes 124 × 1.21 / 1.24
    // = 121.
    return Currency::DesdeDoubleVerificado(Importe.ToDouble() * (iva / 100 + 1) / ((tasa + iva) / 100 + 1));
}

}  // namespace conductor
