// The totals tab's calculation: tab, global and cascaded discounts, the card surcharge kept out
// of them, the advance, VAT at four rates and the total from the amounts as shown.
#include <QLabel>
#include <QLineEdit>
#include <cmath>

#include "access/Configuracion.h"
#include "lines/FlexGrid.h"
#include "payment/totals/FrmMvVentasTotales.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "pricing/ReglasIVA.h"
#include "routines/ModFormatos.h"

namespace {

Currency VM(const QString& texto) { return Utilidades::ValorMoneda(texto); }

// A percentage of an amount: in double precision, then money.
Currency Porcentaje(Currency base, double porcentaje) {
    return precios::M(base.ToDouble() * porcentaje / 100.0);
}

// What a discount or the advance takes from the taxed net comes off the nets by rate too,
// shared in proportion to them, so every rate keeps its part of the discounted base. The last
// rate with a net takes the rounding rest: the parts add up to the amount.
void Reparte(Currency monto, Currency (&netos)[3]) {
    const Currency suma = netos[0] + netos[1] + netos[2];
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

}  // namespace

Currency FrmMvVentasTotales::ImportePorcentajeDto(Currency Importe, double PorcDto) const {
    return precios::ImportePorcentajeDto(Importe, PorcDto);
}

Currency FrmMvVentasTotales::ImporteMenosPorcDto(Currency Importe, double PorcDto) const {
    return precios::ImporteMenosPorcDto(Importe, PorcDto);
}

void FrmMvVentasTotales::CalcularTotales(bool CalcularIVA, bool ReCalcularNeto) {
    const auto flagsOn = [this] { mRecalcularIVA = mRecalcularIVARec = mRecalcularIVA2 = mRecalcularIVA3 = true; };
    const auto muestra = [this](const char* campo, Currency importe) { EscribeCampo(campo, FmtMoneda(importe, -1)); };
    const auto muestraPorcentaje = [this](const char* campo, double p) {
        EscribeCampo(campo, FmtMoneda(Currency::DesdeDouble(p), -1));
    };

    // 1-5
    const double tasaGeneral = VM(Cfg(QStringLiteral("PIVA"))).ToDouble();
    mRecargoTarjeta = Currency{};
    mRecargoTarjetaSinIVA = Currency{};
    if (pOtrosConceptos) {
        for (int r = 0; r < pOtrosConceptos->Rows(); ++r) {
            pOtrosConceptos->SetRow(r);
            if (pOtrosConceptos->TextMatrix(r, 0).compare(QStringLiteral("Recargo"), Qt::CaseInsensitive) != 0) continue;
            mRecargoTarjeta = mRecargoTarjeta.Mas(VM(pOtrosConceptos->TextMatrix(r, 2)));
            mRecargoTarjetaSinIVA = mRecargoTarjetaSinIVA.Mas(VM(pOtrosConceptos->TextMatrix(r, 1)));
        }
    }
    const bool recargoSinIVA = EsSI(Cfg(QStringLiteral("cfgRecargoTJTSinIVA")));
    Currency anticipo = pImporteFCAnticipo;
    mUsaMultiplesDescuentos = EsSI(Cfg(QStringLiteral("UsaMultiplesDescuentosCompras")));

    // 6: cascaded discounts of purchase documents
    if (pEsProveedores && mUsaMultiplesDescuentos) {
        mRecalcularIVA = mRecalcularIVARec = mRecalcularIVA2 = true;
        for (int k = 1; k <= 5; ++k)
            Campo(QStringLiteral("PorcMDescuento%1").arg(k))->setText(vb::CStr(PorcMDescuento(k)));
        pParcial = mBaseParcial;
        pNetoGravado = mBaseNetoGravado;
        pNetoGravado2 = mBaseNetoGravado2;
        pNetoGravado3 = mBaseNetoGravado3;
        pNetoNoGravado = mBaseNetoNoGravado;
        Currency descontado;
        double sumaPorcentajes = 0;
        for (int k = 1; k <= 5; ++k) {
            const double p = PorcMDescuento(k);
            sumaPorcentajes += p;
            ImpMDescuento(k) = VM(FmtMoneda(ImportePorcentajeDto(pParcial, p), -1));
            descontado = descontado.Mas(ImpMDescuento(k));
            pParcial = mBaseParcial.Menos(descontado);
            Campo(QStringLiteral("ImpMDescuento%1").arg(k))->setText(vb::CStr(pParcial));
            pNetoGravado = ImporteMenosPorcDto(pNetoGravado, p);
            pNetoNoGravado = ImporteMenosPorcDto(pNetoNoGravado, p);
        }
        lblTotalDescontado->setText(vb::CStr(descontado));
        if (sumaPorcentajes > 0) flagsOn();
    }

    // 7-11: tab discounts, then the global one
    pParcial = mBaseParcial;
    pImporteDescuento1 = Porcentaje(mBaseServiciosSinIVA, pDescuento1);
    pParcial = pParcial.Menos(pImporteDescuento1);
    pImporteDescuento2 = Porcentaje(mBaseRepuestosSinIVA, pDescuento2);
    pParcial = pParcial.Menos(pImporteDescuento2);
    pImporteDescuento3 = Porcentaje(mBaseOtrosSinIVA, pDescuento3);
    pParcial = pParcial.Menos(pImporteDescuento3);
    if (pTieneTasaIVADiferencial) {
        pImporteIVA = pImporteIvaServicios.Menos(Porcentaje(pImporteIvaServicios, pDescuento1))
                          .Mas(pImporteIvaInsumos.Menos(Porcentaje(pImporteIvaInsumos, pDescuento2)))
                          .Mas(pImporteIvaOtrosC.Menos(Porcentaje(pImporteIvaOtrosC, pDescuento3)));
    }
    if (pDescuento1 != 0 || pDescuento2 != 0 || pDescuento3 != 0) flagsOn();
    if (pTotalManual) flagsOn();
    muestra("Parcial", pParcial);
    muestraPorcentaje("PorcentDescuento", pDescuento);
    pImporteDescuento = Porcentaje(pParcial, pDescuento);
    if (pDescuento != 0) flagsOn();
    if (pImporteFCAnticipo > Currency{}) flagsOn();
    muestra("ImpDescuento", pImporteDescuento);
    muestraPorcentaje("PorcentDescuento1", pDescuento1);
    muestraPorcentaje("PorcentDescuento2", pDescuento2);
    muestraPorcentaje("PorcentDescuento3", pDescuento3);
    muestra("ImpDescuento1", pImporteDescuento1);
    muestra("ImpDescuento2", pImporteDescuento2);
    muestra("ImpDescuento3", pImporteDescuento3);
    muestra("SubTOTAL", pParcial.Menos(pImporteDescuento).Menos(pImporteFCAnticipo));

    // 12-13: taxed nets
    Currency gravado = pNetoGravado;
    Currency porTasa[3] = {pNetoGravado1, pNetoGravado2, pNetoGravado3};
    const QString* tasas[3] = {&pAlicIVA, &pAlicIVA2, &pAlicIVA3};
    if (!pTotalManual && ReCalcularNeto) {
        const bool conRecargo = mRecargoTarjetaSinIVA > Currency{} && !recargoSinIVA;
        const auto recargo = [&](int signo) {
            if (!conRecargo) return;
            const Currency r = signo > 0 ? mRecargoTarjetaSinIVA : -mRecargoTarjetaSinIVA;
            gravado = gravado.Mas(r);
            for (int k = 0; k < 3; ++k)
                if (VM(*tasas[k]).ToDouble() == tasaGeneral) porTasa[k] = porTasa[k].Mas(r);
        };
        recargo(-1);
        const std::pair<double, Currency> solapas[3] = {
            {pDescuento1, pNetoGravadoServicios}, {pDescuento2, pNetoGravadoInsumos}, {pDescuento3, pNetoGravadoOtrosC}};
        for (const auto& [porcentaje, base] : solapas) {
            if (porcentaje == 0 || gravado == Currency{}) continue;
            const Currency dto = Porcentaje(base, porcentaje);
            gravado = gravado.Menos(dto);
            Reparte(dto, porTasa);
        }
        gravado = gravado.Menos(Porcentaje(gravado, pDescuento));
        for (Currency& n : porTasa)
            if (n != Currency{}) n = n.Menos(Porcentaje(n, pDescuento));
        if (gravado != Currency{} && anticipo != Currency{}) {
            Currency tomado;
            if (gravado >= anticipo) {
                tomado = anticipo;
                gravado = gravado.Menos(anticipo);
                anticipo = Currency{};
            } else {
                tomado = gravado;
                anticipo = anticipo.Menos(gravado);
                gravado = Currency{};
            }
            Reparte(tomado, porTasa);
        }
        recargo(+1);
    }
    muestra("NetoGravado", gravado);
    pNetoGravado1CDto = porTasa[0];
    pNetoGravado2CDto = porTasa[1];
    pNetoGravado3CDto = porTasa[2];

    // 14-15: untaxed net, whatever ReCalcularNeto says
    Currency noGravado = pNetoNoGravado;
    const bool conRecargoNoGravado = mRecargoTarjeta > Currency{} && recargoSinIVA;
    if (conRecargoNoGravado && noGravado >= mRecargoTarjeta) noGravado = noGravado.Menos(mRecargoTarjeta);
    const std::pair<double, Currency> solapasNG[3] = {{pDescuento1, pNetoNOGravadoServicios},
                                                      {pDescuento2, pNetoNOGravadoInsumos},
                                                      {pDescuento3, pNetoNOGravadoOtrosC}};
    for (const auto& [porcentaje, base] : solapasNG)
        if (porcentaje != 0 && noGravado != Currency{}) noGravado = noGravado.Menos(Porcentaje(base, porcentaje));
    noGravado = noGravado.Menos(Porcentaje(noGravado, pDescuento));
    if (noGravado != Currency{} && anticipo != Currency{}) {
        if (noGravado >= anticipo) {
            noGravado = noGravado.Menos(anticipo);
            anticipo = Currency{};
        } else {
            anticipo = anticipo.Menos(noGravado);
            noGravado = Currency{};
        }
    }
    if (conRecargoNoGravado && pNetoNoGravado >= mRecargoTarjeta) noGravado = noGravado.Mas(mRecargoTarjeta);
    muestra("NetoNoGravado", noGravado);

    // 16-19: VAT
    if (pTieneTasaIVADiferencial && !pEsProveedores) pImporteIVA = pImporteIVA.Menos(Porcentaje(pImporteIVA, pDescuento));
    const int pasadas = (!pTieneTasaIVADiferencial && !pEsProveedores ? 1 : 0) + (CalcularIVA ? 1 : 0);
    const auto regla = [&](bool recalcular, const QString& tasa, Currency base, Currency& iva, QString& anterior) {
        for (int p = 0; p < pasadas && recalcular; ++p) {
            iva = IvaDeTasa(base, tasa);
            anterior = vb::CStr(iva);
        }
    };
    EscribeCampo("AlicIva", FmtMoneda(VM(pAlicIVA), -1));
    regla(mRecalcularIVA, pAlicIVA, porTasa[0] > Currency{} ? porTasa[0] : gravado, pImporteIVA, mAntImporteIVA);
    muestra("ImporteIVA", pImporteIVA);
    EscribeCampo("AlicIVARec", pAlicIVARec);
    regla(mRecalcularIVARec, pAlicIVARec, gravado, pImporteIVARec, mAntImpIVARec);
    muestra("ImpIVARec", pImporteIVARec);
    EscribeCampo("AlicIVA2", pAlicIVA2);
    regla(mRecalcularIVA2, pAlicIVA2, porTasa[1] != Currency{} ? porTasa[1] : gravado, pImporteIVA2, mAntImpIVA2);
    muestra("ImpIVA2", pImporteIVA2);
    EscribeCampo("AlicIVA3", pAlicIVA3);
    regla(mRecalcularIVA3, pAlicIVA3, porTasa[2] != Currency{} ? porTasa[2] : gravado, pImporteIVA3, mAntImpIVA3);
    muestra("ImpIVA3", pImporteIVA3);

    // 20-22: the total is the sum of the amounts as shown
    muestra("PercepIVA", pPercepcionIVA);
    muestra("PercepIb", pPercepcionIBrutos);
    muestra("ImpuestoInt", pImpuestoInterno);
    muestra("ITC", pimpuestoITC);
    muestra("SubServicios", pServiciosSinIVA);
    muestra("SubArticulos", pRepuestosSinIVA);
    muestra("SubOtrosConceptos", pOtrosSinIVA);
    Currency total;
    for (const char* campo : {"NetoGravado", "NetoNoGravado", "ImporteIVA", "ImpIVARec", "ImpIVA2", "ImpIVA3",
                              "ImpuestoInt", "ITC", "PercepIVA", "PercepIb"})
        total = total.Mas(ImporteCampo(campo));
    const Currency mostrado = VM(TxtTotDebitos->text());
    if (std::llabs(mostrado.crudo() - total.crudo()) <= 2 * Currency::kEscala / 100) total = mostrado;
    pTotal = total;
    EscribeCampo("TOTAL", FmtMoneda(pTotal, -1, true));
    TxtTotDebitos->setText(FmtMoneda(pTotal, -1));

    // 23-24
    mRecalcularIVA = mRecalcularIVARec = mRecalcularIVA2 = mRecalcularIVA3 = false;
    if (pImporteFCAnticipo > Currency{}) {
        QLabel* l = lblTotales[2];
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, QColor(255, 255, 0));
        l->setPalette(p);
        QFont f = l->font();
        f.setPointSize(9);
        f.setItalic(false);
        l->setFont(f);
        l->setText(QStringLiteral("(Incluye Anticipo: ") + FmtMoneda(pImporteFCAnticipo, -1) + QStringLiteral(")  SUBTOTAL: "));
    }
}
