// The totals tab's calculation: tab, global and cascaded discounts, the card surcharge kept out
// of them, the advance, VAT at four rates and the total from the amounts as shown.
#include "payment/totals/CalculoTotales.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "access/Configuracion.h"
#include "lines/FlexGrid.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "pricing/ReglasIVA.h"
#include "routines/ModFormatos.h"

namespace {

Currency VM(const QString& texto) { return Utilidades::ValorMoneda(texto); }

// A percentage of an amount: in double precision, then money.
Currency Porcentaje(Currency base, double porcentaje) { return precios::M(base.ToDouble() * porcentaje / 100.0); }

// What a discount or the advance takes from the taxed net comes off the nets by rate too,
// shared in proportion to them, so every rate keeps its part of the discounted base. The last
// rate with a net takes the rounding rest: the parts add up to the amount.
void Reparte(Currency monto, Currency (&netos)[3]) {
    // The sum is taken before the loop lowers the nets, so each share is measured against the same
    // total. Taking 30 from nets of 200, 0 and 100 gives 30 × 200 / 300 = 20 for the first and the
    // remaining 10 for the third, leaving 180, 0 and 90.
    const Currency suma = netos[0] + netos[1] + netos[2];
    // Nets of opposite sign can cancel out, as 50 and -50 do; returning here keeps the division
    // below from meeting a zero sum.
    if (monto == Currency{} || suma == Currency{}) return;
    int ultimo = -1;
    for (int k = 0; k < 3; ++k)
        if (netos[k] != Currency{}) ultimo = k;
    Currency resto = monto;
    for (int k = 0; k < 3; ++k) {
        if (netos[k] == Currency{}) continue;
        const Currency parte =
            k == ultimo ? resto : precios::M(monto.ToDouble() * netos[k].ToDouble() / suma.ToDouble());
        netos[k] -= parte;
        resto -= parte;
    }
}

// VAT of one rate: base × rate as money, then a hundredth.
Currency IvaDeTasa(Currency base, const QString& tasa) { return base.Por(VM(tasa)) / 100.0; }

// The advance goes to a net up to its amount; what the net cannot take is left over.
Currency AplicaAnticipo(Currency& neto, Currency& anticipo) {
    // Both arguments are changed in place, so one advance can be offered to several nets in turn.
    // A net of 100 offered an advance of 130 drops to 0, returns 100 and leaves 30 for the next
    // net.
    if (neto == Currency{} || anticipo == Currency{}) return Currency{};
    Currency tomado;
    if (neto >= anticipo) {
        tomado = anticipo;
        neto = neto.Menos(anticipo);
        anticipo = Currency{};
    } else {
        tomado = neto;
        anticipo = anticipo.Menos(neto);
        neto = Currency{};
    }
    return tomado;
}

}  // namespace

AjustesTotales AjustesTotales::Lee() {
    AjustesTotales a;
    // Read through VM like the rates of the document, because Calcula compares them for exact
    // equality: "21" and "21,00" must end as the same number.
    a.tasaGeneral = VM(Cfg(QStringLiteral("PIVA"))).ToDouble();
    a.recargoSinIVA = EsSI(Cfg(QStringLiteral("cfgRecargoTJTSinIVA")));
    a.usaMultiplesDescuentos = EsSI(Cfg(QStringLiteral("UsaMultiplesDescuentosCompras")));
    return a;
}

// The first match wins if a field was written twice, and a null string comes back for one not
// written yet, so a caller inside Calcula must ask after the field's muestra.
QString CamposCalculados::Texto(const QString& DataField) const {
    for (const auto& [campo, texto] : campos)
        if (campo.compare(DataField, Qt::CaseInsensitive) == 0) return texto;
    return QString();
}

// Works on the values in place: discount amounts, VAT, nets after discount and the total go back
// into v_, while the nets used as input are copied first or restored from the bases in e_. That is
// what lets the window run it again after each change without discounting twice. The order
// matters: discounts, then nets, then VAT on those nets, then the total from the texts already
// written.
CamposCalculados CalculoTotales::Calcula(bool CalcularIVA, bool ReCalcularNeto, const AjustesTotales& ajustes,
                                        const QString& debitosMostrados) {
    VentanaTotales& v = v_;
    EstadoCalculoTotales& e = e_;
    CamposCalculados r;
    // A VAT amount is worked out again only while its flag is on; otherwise the amount already in
    // v_ stands. Whatever changes the taxed base has to turn the flags on before the VAT step.
    const auto flagsOn = [&e] { e.mRecalcularIVA = e.mRecalcularIVARec = e.mRecalcularIVA2 = e.mRecalcularIVA3 = true; };
    const auto escribe = [&r](const QString& campo, const QString& texto) { r.campos.append({campo, texto}); };
    const auto muestra = [&](const char* campo, Currency importe) {
        escribe(QString::fromLatin1(campo), FmtMoneda(importe, -1));
    };
    const auto muestraPorcentaje = [&](const char* campo, double p) {
        escribe(QString::fromLatin1(campo), FmtMoneda(Currency::DesdeDouble(p), -1));
    };
    double* porcMDescuento[5] = {&v.PorcMDescuento1, &v.PorcMDescuento2, &v.PorcMDescuento3, &v.PorcMDescuento4,
                                 &v.PorcMDescuento5};
    Currency* impMDescuento[5] = {&v.ImpMDescuento1, &v.ImpMDescuento2, &v.ImpMDescuento3, &v.ImpMDescuento4,
                                  &v.ImpMDescuento5};

    // 1-5
    e.mRecargoTarjeta = Currency{};
    e.mRecargoTarjetaSinIVA = Currency{};
    // Without a grid both sums stay at zero and the surcharge steps below do nothing. Column 2
    // feeds the sum used for the untaxed net, column 1 the one used for the taxed net.
    if (FlexGrid* otros = v.pOtrosConceptos) {
        for (int f = 0; f < otros->Rows(); ++f) {
            otros->SetRow(f);
            if (otros->TextMatrix(f, 0).compare(QStringLiteral("Recargo"), Qt::CaseInsensitive) != 0) continue;
            e.mRecargoTarjeta = e.mRecargoTarjeta.Mas(VM(otros->TextMatrix(f, 2)));
            e.mRecargoTarjetaSinIVA = e.mRecargoTarjetaSinIVA.Mas(VM(otros->TextMatrix(f, 1)));
        }
    }
    // A working copy that the nets use up; pImporteFCAnticipo keeps the whole advance for the
    // subtotal and the caption.
    Currency anticipo = v.pImporteFCAnticipo;
    e.mUsaMultiplesDescuentos = ajustes.usaMultiplesDescuentos;

    // 6: cascaded discounts of purchase documents
    if (v.pEsProveedores && e.mUsaMultiplesDescuentos) {
        r.cascada = true;
        e.mRecalcularIVA = e.mRecalcularIVARec = e.mRecalcularIVA2 = true;
        for (int k = 1; k <= 5; ++k) escribe(QStringLiteral("PorcMDescuento%1").arg(k), vb::CStr(*porcMDescuento[k - 1]));
        // The loop below writes reduced amounts back into these values, so they are put back to
        // the bases first; otherwise a second run would discount what the first had already
        // discounted.
        v.pParcial = e.mBaseParcial;
        v.pNetoGravado = e.mBaseNetoGravado;
        v.pNetoGravado2 = e.mBaseNetoGravado2;
        v.pNetoGravado3 = e.mBaseNetoGravado3;
        v.pNetoNoGravado = e.mBaseNetoNoGravado;
        Currency descontado;
        double sumaPorcentajes = 0;
        for (int k = 1; k <= 5; ++k) {
            const double p = *porcMDescuento[k - 1];
            sumaPorcentajes += p;
            *impMDescuento[k - 1] = VM(FmtMoneda(precios::ImportePorcentajeDto(v.pParcial, p), -1));
            // Each percentage works on the partial left by those before it. If the first two
            // discounts come to 100 and 45 on a base of 1000, the sum is 145 and the third starts
            // from 855.
            descontado = descontado.Mas(*impMDescuento[k - 1]);
            v.pParcial = e.mBaseParcial.Menos(descontado);
            escribe(QStringLiteral("ImpMDescuento%1").arg(k), vb::CStr(v.pParcial));
            v.pNetoGravado = precios::ImporteMenosPorcDto(v.pNetoGravado, p);
            v.pNetoNoGravado = precios::ImporteMenosPorcDto(v.pNetoNoGravado, p);
        }
        r.totalDescontado = vb::CStr(descontado);
        if (sumaPorcentajes > 0) flagsOn();
    }

    // 7-11: tab discounts, then the global one
    v.pParcial = e.mBaseParcial;
    // Each tab discount is taken on its own tab's base, so the three do not affect one another;
    // only the global discount further down works on what they leave.
    v.pImporteDescuento1 = Porcentaje(e.mBaseServiciosSinIVA, v.pDescuento1);
    v.pParcial = v.pParcial.Menos(v.pImporteDescuento1);
    v.pImporteDescuento2 = Porcentaje(e.mBaseRepuestosSinIVA, v.pDescuento2);
    v.pParcial = v.pParcial.Menos(v.pImporteDescuento2);
    v.pImporteDescuento3 = Porcentaje(e.mBaseOtrosSinIVA, v.pDescuento3);
    v.pParcial = v.pParcial.Menos(v.pImporteDescuento3);
    if (v.pTieneTasaIVADiferencial) {
        // Built anew from the three tabs' VAT on each run, so the global discount taken from it
        // later does not pile up from run to run.
        v.pImporteIVA = v.pImporteIvaServicios.Menos(Porcentaje(v.pImporteIvaServicios, v.pDescuento1))
                            .Mas(v.pImporteIvaInsumos.Menos(Porcentaje(v.pImporteIvaInsumos, v.pDescuento2)))
                            .Mas(v.pImporteIvaOtrosC.Menos(Porcentaje(v.pImporteIvaOtrosC, v.pDescuento3)));
    }
    if (v.pDescuento1 != 0 || v.pDescuento2 != 0 || v.pDescuento3 != 0) flagsOn();
    if (v.pTotalManual) flagsOn();
    muestra("Parcial", v.pParcial);
    muestraPorcentaje("PorcentDescuento", v.pDescuento);
    v.pImporteDescuento = Porcentaje(v.pParcial, v.pDescuento);
    if (v.pDescuento != 0) flagsOn();
    if (v.pImporteFCAnticipo > Currency{}) flagsOn();
    muestra("ImpDescuento", v.pImporteDescuento);
    muestraPorcentaje("PorcentDescuento1", v.pDescuento1);
    muestraPorcentaje("PorcentDescuento2", v.pDescuento2);
    muestraPorcentaje("PorcentDescuento3", v.pDescuento3);
    muestra("ImpDescuento1", v.pImporteDescuento1);
    muestra("ImpDescuento2", v.pImporteDescuento2);
    muestra("ImpDescuento3", v.pImporteDescuento3);
    // For display only: the total at the end adds up the nets and taxes and does not read this
    // field.
    muestra("SubTOTAL", v.pParcial.Menos(v.pImporteDescuento).Menos(v.pImporteFCAnticipo));

    // 12-13: taxed nets
    Currency gravado = v.pNetoGravado;
    Currency porTasa[3] = {v.pNetoGravado1, v.pNetoGravado2, v.pNetoGravado3};
    const QString* tasas[3] = {&v.pAlicIVA, &v.pAlicIVA2, &v.pAlicIVA3};
    // With a manual total, or when the caller does not ask for it, the taxed nets pass through as
    // they came, with no discount or advance taken off.
    if (!v.pTotalManual && ReCalcularNeto) {
        const bool conRecargo = e.mRecargoTarjetaSinIVA > Currency{} && !ajustes.recargoSinIVA;
        const auto recargo = [&](int signo) {
            if (!conRecargo) return;
            const Currency monto = signo > 0 ? e.mRecargoTarjetaSinIVA : -e.mRecargoTarjetaSinIVA;
            gravado = gravado.Mas(monto);
            for (int k = 0; k < 3; ++k)
                if (VM(*tasas[k]).ToDouble() == ajustes.tasaGeneral) porTasa[k] = porTasa[k].Mas(monto);
        };
        // The surcharge leaves the net before the discounts and returns after them. With a net of
        // 1100 that includes a surcharge of 100, a 10 % global discount gives 1000 - 100 + 100 =
        // 1000, where discounting the whole would give 990.
        recargo(-1);
        const std::pair<double, Currency> solapas[3] = {{v.pDescuento1, v.pNetoGravadoServicios},
                                                        {v.pDescuento2, v.pNetoGravadoInsumos},
                                                        {v.pDescuento3, v.pNetoGravadoOtrosC}};
        for (const auto& [porcentaje, base] : solapas) {
            if (porcentaje == 0 || gravado == Currency{}) continue;
            const Currency dto = Porcentaje(base, porcentaje);
            gravado = gravado.Menos(dto);
            Reparte(dto, porTasa);
        }
        // The global percentage applies to what the tab discounts left. A net of 1000 with 10 % on
        // a tab base of 400 falls to 960, and 5 % on that gives 912.
        gravado = gravado.Menos(Porcentaje(gravado, v.pDescuento));
        for (Currency& n : porTasa)
            if (n != Currency{}) n = n.Menos(Porcentaje(n, v.pDescuento));
        // Only the part the taxed net could really take is shared among the rates. It runs before
        // the surcharge returns, so the advance never consumes the surcharge.
        Reparte(AplicaAnticipo(gravado, anticipo), porTasa);
        recargo(+1);
    }
    muestra("NetoGravado", gravado);
    v.pNetoGravado1CDto = porTasa[0];
    v.pNetoGravado2CDto = porTasa[1];
    v.pNetoGravado3CDto = porTasa[2];

    // 14-15: untaxed net, whatever ReCalcularNeto says
    Currency noGravado = v.pNetoNoGravado;
    const bool conRecargoNoGravado = e.mRecargoTarjeta > Currency{} && ajustes.recargoSinIVA;
    // Taken out only if the net covers it. The line that puts it back tests pNetoNoGravado, the
    // same undiscounted amount tested here, so the two happen together or not at all.
    if (conRecargoNoGravado && noGravado >= e.mRecargoTarjeta) noGravado = noGravado.Menos(e.mRecargoTarjeta);
    const std::pair<double, Currency> solapasNG[3] = {{v.pDescuento1, v.pNetoNOGravadoServicios},
                                                      {v.pDescuento2, v.pNetoNOGravadoInsumos},
                                                      {v.pDescuento3, v.pNetoNOGravadoOtrosC}};
    for (const auto& [porcentaje, base] : solapasNG)
        if (porcentaje != 0 && noGravado != Currency{}) noGravado = noGravado.Menos(Porcentaje(base, porcentaje));
    noGravado = noGravado.Menos(Porcentaje(noGravado, v.pDescuento));
    // Takes what the taxed net left of the advance. The amount returned is ignored because this
    // net has no split by rate.
    AplicaAnticipo(noGravado, anticipo);
    if (conRecargoNoGravado && v.pNetoNoGravado >= e.mRecargoTarjeta) noGravado = noGravado.Mas(e.mRecargoTarjeta);
    muestra("NetoNoGravado", noGravado);

    // 16-19: VAT
    if (v.pTieneTasaIVADiferencial && !v.pEsProveedores)
        v.pImporteIVA = v.pImporteIVA.Menos(Porcentaje(v.pImporteIVA, v.pDescuento));
    // Zero passes keeps the VAT amounts as they are, even with the flags on: that is the case for
    // differential rates or supplier documents when CalcularIVA is false. A second pass repeats
    // the same base and rate, so it gives the same amount.
    const int pasadas = (!v.pTieneTasaIVADiferencial && !v.pEsProveedores ? 1 : 0) + (CalcularIVA ? 1 : 0);
    const auto regla = [&](bool recalcular, const QString& tasa, Currency base, Currency& iva, QString& anterior) {
        for (int p = 0; p < pasadas && recalcular; ++p) {
            iva = IvaDeTasa(base, tasa);
            anterior = vb::CStr(iva);
        }
    };
    // Every rate in the program's number format: a rate setting written "10.5" would otherwise
    // show with a point beside "21,00".
    const auto tasa = [&](const QString& campo, const QString& valor) { escribe(campo, FmtMoneda(VM(valor), -1)); };
    tasa(QStringLiteral("AlicIva"), v.pAlicIVA);
    // A document with no positive net for this rate uses the whole taxed net. A base of 1000 at 21
    // gives 1000 × 21 / 100 = 210.
    regla(e.mRecalcularIVA, v.pAlicIVA, porTasa[0] > Currency{} ? porTasa[0] : gravado, v.pImporteIVA, e.mAntImporteIVA);
    muestra("ImporteIVA", v.pImporteIVA);
    tasa(QStringLiteral("AlicIVARec"), v.pAlicIVARec);
    regla(e.mRecalcularIVARec, v.pAlicIVARec, gravado, v.pImporteIVARec, e.mAntImpIVARec);
    muestra("ImpIVARec", v.pImporteIVARec);
    tasa(QStringLiteral("AlicIVA2"), v.pAlicIVA2);
    regla(e.mRecalcularIVA2, v.pAlicIVA2, porTasa[1] != Currency{} ? porTasa[1] : gravado, v.pImporteIVA2, e.mAntImpIVA2);
    muestra("ImpIVA2", v.pImporteIVA2);
    tasa(QStringLiteral("AlicIVA3"), v.pAlicIVA3);
    regla(e.mRecalcularIVA3, v.pAlicIVA3, porTasa[2] != Currency{} ? porTasa[2] : gravado, v.pImporteIVA3, e.mAntImpIVA3);
    muestra("ImpIVA3", v.pImporteIVA3);

    // 20-22: the total is the sum of the amounts as shown
    muestra("PercepIVA", v.pPercepcionIVA);
    muestra("PercepIb", v.pPercepcionIBrutos);
    muestra("ImpuestoInt", v.pImpuestoInterno);
    muestra("ITC", v.pimpuestoITC);
    muestra("SubServicios", v.pServiciosSinIVA);
    muestra("SubArticulos", v.pRepuestosSinIVA);
    muestra("SubOtrosConceptos", v.pOtrosSinIVA);
    // Adding the texts read back, not the amounts behind them, makes the total agree with the
    // figures on screen. A field added to this list must have been written earlier in the run.
    Currency total;
    for (const char* campo : {"NetoGravado", "NetoNoGravado", "ImporteIVA", "ImpIVARec", "ImpIVA2", "ImpIVA3",
                              "ImpuestoInt", "ITC", "PercepIVA", "PercepIb"})
        total = total.Mas(VM(r.Texto(QString::fromLatin1(campo))));
    const Currency mostrado = VM(debitosMostrados);
    // Compared in raw units, so no floating-point error enters. With 1210,00 shown, a computed
    // 1210,01 becomes 1210,00, while a computed 1210,05 stays.
    if (std::llabs(mostrado.crudo() - total.crudo()) <= 2 * Currency::kEscala / 100) total = mostrado;
    v.pTotal = total;
    escribe(QStringLiteral("TOTAL"), FmtMoneda(v.pTotal, -1, true));
    r.totDebitos = FmtMoneda(v.pTotal, -1);

    // 23-24
    e.mRecalcularIVA = e.mRecalcularIVARec = e.mRecalcularIVA2 = e.mRecalcularIVA3 = false;
    if (v.pImporteFCAnticipo > Currency{})
        r.leyendaAnticipo =
            QStringLiteral("(Incluye Anticipo: ") + FmtMoneda(v.pImporteFCAnticipo, -1) + QStringLiteral(")  SUBTOTAL: ");
    return r;
}
