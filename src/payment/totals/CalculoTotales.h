#pragma once
// The totals tab's calculation, apart from the window: from the values the totals object
// handed over and the discounts, rates and advance set since, it works out the discount
// amounts, the nets, the VAT at four rates and the total, writes them into the public values
// and gives the texts each total field shows. The window only puts those texts in its boxes.
#include <QList>
#include <QPair>
#include <QString>

#include "platform/Currency.h"
#include "pricing/puertos/VentanaTotales.h"

// What the calculation keeps between runs: the amounts as the window received them (every
// run restarts from them), the VAT amounts to recompute, their last accepted texts and the
// card surcharge lines' sums.
struct EstadoCalculoTotales {
    bool mRecalcularIVA = false, mRecalcularIVARec = false, mRecalcularIVA2 = false, mRecalcularIVA3 = false;
    Currency mBaseParcial, mBaseNetoGravado, mBaseNetoGravado1, mBaseNetoGravado2, mBaseNetoGravado3,
        mBaseNetoNoGravado, mBaseServiciosSinIVA, mBaseRepuestosSinIVA, mBaseOtrosSinIVA, mBaseImporteIVA,
        mBaseImporteIVARec, mBaseImporteIVA2, mBaseImporteIVA3;
    QString mAntImporteIVA, mAntImpIVARec, mAntImpIVA2, mAntImpIVA3;
    bool mUsaMultiplesDescuentos = false;
    Currency mRecargoTarjeta, mRecargoTarjetaSinIVA;
};

// The settings a run reads.
struct AjustesTotales {
    double tasaGeneral = 0;               // "PIVA": the rate a card surcharge belongs to
    bool recargoSinIVA = false;           // "cfgRecargoTJTSinIVA"
    bool usaMultiplesDescuentos = false;  // "UsaMultiplesDescuentosCompras"
    static AjustesTotales Lee();
};

// The texts of one run, in the order they are written.
struct CamposCalculados {
    QList<QPair<QString, QString>> campos;  // DataField, text
    bool cascada = false;                   // the cascaded discounts ran
    QString totalDescontado;                // lblTotalDescontado, with the cascade only
    QString leyendaAnticipo;                // lblTotales(2); empty without an advance
    QString totDebitos;                     // TxtTot_Debitos
    // The text of a field (case ignored); empty when the run did not write it.
    QString Texto(const QString& DataField) const;
};

class CalculoTotales {
public:
    CalculoTotales(VentanaTotales& valores, EstadoCalculoTotales& estado) : v_(valores), e_(estado) {}

    // One run. `debitosMostrados` is the total the payment summary shows now: a computed total
    // within 0.02 of it keeps it.
    CamposCalculados Calcula(bool CalcularIVA, bool ReCalcularNeto, const AjustesTotales& ajustes,
                             const QString& debitosMostrados);

private:
    VentanaTotales& v_;
    EstadoCalculoTotales& e_;
};
