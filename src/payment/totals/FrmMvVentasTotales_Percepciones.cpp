// Perceptions worked out again after a discount changed the taxed net, and the retentions of
// the payment lines summed by kind.
#include <QLineEdit>

#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "lines/FlexGrid.h"
#include "payment/means/GrillaMediosPago.h"
#include "payment/totals/FrmMvVentasTotales.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModFormatos.h"

namespace {

// Amounts and stored minimums or rates are read as money through here, apart from the rate of the
// IVA perception, which is read as a double.
Currency VM(const QString& texto) { return Utilidades::ValorMoneda(texto); }
Currency Abs(Currency c) { return c < Currency{} ? -c : c; }

// The row of a perception code; false when there is none.
bool FilaPercepcion(const QString& codigo, Recordset& rs) {
    // On true, rs stands on the row found and the caller reads the rate and minimum from it. The
    // caller closes rs in both cases.
    QString sql = QStringLiteral("Select * from V_Ta_Percepcion  with(nolock)  where IdPercepcion = ") +
                  gDB().SQLValue(Utilidades::AjustaLargo(codigo.trimmed(), 4));
    gDB().AbrirRecordset(sql, rs);
    const bool hay = !rs.Eof();
    return hay;
}

}  // namespace

void FrmMvVentasTotales::RecalculaPercepcion(bool ForzarRecalcular) {
    if ((ImporteCampo("PorcentDescuento") == Currency{} && !ForzarRecalcular) || pEsProveedores) return;
    // A perception that was not charged is never added here.
    if (pPercepcionIBrutos == Currency{} && pPercepcionIVA == Currency{}) return;
    // A lambda, so the fields are read at each use. The rate applies to net, internal tax and ITC
    // together, while the minimum below is compared with the net alone.
    const auto base = [this] { return ImporteCampo("NetoGravado").Mas(ImporteCampo("ImpuestoInt")).Mas(ImporteCampo("ITC")); };

    if (!pIdPercepIVA.trimmed().isEmpty()) {
        Recordset rs;
        Currency percepcion;
        // With no row or no positive rate the perception stays zero and that zero is still
        // written, replacing the earlier amount.
        if (FilaPercepcion(pIdPercepIVA, rs)) {
            const double tasa = Utilidades::ValorDoble(rs.Texto(QStringLiteral("Percepcion")));
            if (tasa > 0) {
                percepcion = Currency::DesdeDouble(base().ToDouble() * tasa / 100.0);
                const Currency minimo = VM(rs.Texto(QStringLiteral("MinimoNoImponible")));
                // A net equal to the minimum pays nothing: net 500 with minimum 500 gives 0. With
                // net 1000, no other taxes and a rate of 3, the result is 30. Absolute values let
                // negative documents compare by size.
                if (Abs(ImporteCampo("NetoGravado")) <= Abs(minimo)) percepcion = Currency{};
            }
        }
        rs.Close();
        pPercepcionIVA = percepcion;
        EscribeCampo("PercepIVA", vb::CStr(percepcion));
    }

    if (!pIdPercepIB.trimmed().isEmpty()) {
        Recordset rs;
        Currency percepcion;
        if (FilaPercepcion(pIdPercepIB, rs)) {
            // The online rate, when present, replaces the row's, but the row is still needed:
            // without it the perception is zero.
            const Currency tasa = gAlicuotaIIBBOnLine.trimmed().isEmpty() ? VM(rs.Texto(QStringLiteral("Percepcion")))
                                                                         : VM(gAlicuotaIIBBOnLine);
            if (tasa > Currency{}) {
                percepcion = base().Por(tasa) / 100.0;
                // This minimum is compared as stored, not as an absolute value.
                if (Abs(ImporteCampo("NetoGravado")) <= VM(rs.Texto(QStringLiteral("MinimoNoImponible"))))
                    percepcion = Currency{};
            }
        }
        rs.Close();
        // Passing through the formatted text rounds to the configured decimals, so the member and
        // the field hold the same amount: with two decimals, 18.5184 becomes 18.52.
        pPercepcionIBrutos = VM(FmtMoneda(percepcion, -1));
        EscribeCampo("PercepIb", vb::CStr(pPercepcionIBrutos));
    }

    // Summed after both perceptions were written, because they are read back from the document's
    // fields.
    Currency total;
    for (const char* c : {"NetoGravado", "NetoNoGravado", "ImporteIVA", "ImpIVARec", "ImpIVA2", "ImpIVA3", "ImpuestoInt",
                          "ITC", "PercepIVA", "PercepIb"})
        total = total.Mas(ImporteCampo(c));
    pTotal = total;
    EscribeCampo("TOTAL", FmtMoneda(pTotal, -1));
}

// Withholdings are told apart by the mark in each line's auxiliary column; other lines are passed
// over. The members are assigned only at the end, so an overflow midway leaves the three earlier
// totals whole.
void FrmMvVentasTotales::Tot_Retenciones() {
    Currency iva, ib, ganancias;
    const FlexGrid* g = MSFlexGrid2;
    for (int i = 1; i < g->Rows(); ++i) {
        const QString clase = g->TextMatrix(i, colmp::AuxMedioDePago).trimmed();
        const Currency importe = VM(g->TextMatrix(i, colmp::Importe));
        if (IgualTexto(clase, QStringLiteral("RI"))) iva = iva.Mas(importe);
        else if (IgualTexto(clase, QStringLiteral("RB"))) ib = ib.Mas(importe);
        else if (IgualTexto(clase, QStringLiteral("RG"))) ganancias = ganancias.Mas(importe);
    }
    mTotalRetGan = ganancias;
    mTotalRetIB = ib;
    mTotalRetIVA = iva;
}
