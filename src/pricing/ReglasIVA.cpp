/*
 * Works out VAT, surcharge and discount amounts, and sets the VAT cells of a line from its
 * document type or legend. The formulas compute in double and M turns the result into money,
 * except in ImporteIVA, which hands back the unrounded double. The letter rules first settle the
 * rate, then decide whether the plain formula applies. Nothing is kept between calls: callers pass
 * the company rates in and get results as return values or through the string references.
 */
#include "pricing/ReglasIVA.h"

#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "routines/ModFormatos.h"

namespace precios {

bool EsLetra(const QString& letra, const char* cual) {
    return letra.compare(QLatin1String(cual), Qt::CaseInsensitive) == 0;
}
bool EsLetraBoC(const QString& letra) { return EsLetra(letra, "B") || EsLetra(letra, "C"); }

Currency ImporteConIva(Currency Importe, double Alic) { return Importe.Mas(M(Importe.ToDouble() * Alic / 100.0)); }

Currency ImporteSinAlicIva(Currency Importe, double Alic) {
    // At 21 the divisor is 1.21, so 121 comes back as 100.
    const double divisor = Alic / 100.0 + 1.0;
    // A rate of -100 brings the divisor to 0. A double division would not fail by itself, so the
    // error is raised here.
    if (divisor == 0.0) vb::err::Lanza(vb::err::kDivisionPorCero);
    return M(Importe.ToDouble() / divisor);
}

Currency ImporteSinIvaSegunLetra(Currency Importe, QString& Letra, bool Exento, bool ClienteExento, double Alic,
                                 const ReglasLetra& r) {
    const double tasa = Alic != 0 ? Alic : r.alicIVA;
    // The new letter reaches the caller through the reference, even when Exento then leaves the
    // amount unchanged.
    if (!EsLetraBoC(Letra) && r.preciosFinales) Letra = QStringLiteral("B");
    // An exempt customer still has VAT taken out while preciosFinales is on; with it off the
    // amount stays as it came.
    if (EsLetraBoC(Letra) && !Exento && !r.preciosFinalesNeto && (!ClienteExento || r.preciosFinales))
        return ImporteSinAlicIva(Importe, tasa);
    return Importe;
}

Currency ImporteConIvaSegunLetra(Currency Importe, const QString& Letra, bool, bool ClienteExentoIVA, double Alic,
                                 double alicIVA) {
    const double tasa = Alic != 0 ? Alic : alicIVA;
    if (EsLetra(Letra, "B") && !ClienteExentoIVA) return ImporteConIva(Importe, tasa);
    return Importe;
}

double ImporteIVA(Currency Importe, double TasaIVA, double alicIVA) {
    return Importe.ToDouble() * (TasaIVA != 0 ? TasaIVA : alicIVA) / 100.0;
}

Currency ImporteIVAREC(Currency Importe, Currency AlicuotaIREC, const QString& condicionCliente, double alicIvaRec) {
    const QString c = condicionCliente.trimmed();
    if (c != u"2" && c != u"6") return Currency{};
    // The rate is a percentage: 1000 at 5.2 gives 52.
    if (AlicuotaIREC > Currency{}) return M(Importe.Por(AlicuotaIREC).ToDouble() / 100.0);
    return M(Importe.ToDouble() * alicIvaRec / 100.0);
}

Currency ImportePorcentajeDto(Currency Importe, double PorcDto) {
    if (PorcDto == 0 || Importe == Currency{}) return Currency{};
    return M(Importe.ToDouble() * PorcDto / 100.0);
}

Currency ImporteMenosPorcDto(Currency Importe, double PorcDto) {
    if (PorcDto == 0 || Importe == Currency{}) return Importe;
    // The discount is rounded before it is subtracted, so the result agrees with
    // ImportePorcentajeDto for the same values.
    return Importe.Menos(M(Importe.ToDouble() * PorcDto / 100.0));
}

void AsignaIvaProformaEspecial(const QString& tipoCpte, const QString& DescrAbrev, QString& exento, QString& tasa) {
    if (!Utilidades::EstaEnLista(tipoCpte.trimmed(), {QStringLiteral("PR"), QStringLiteral("NP"), QStringLiteral("NCFP"),
                                                      QStringLiteral("FP")}))
        return;
    const QString d = DescrAbrev.trimmed();
    const QLatin1String proforma("PROFORMA");
    if (d.compare(proforma, Qt::CaseInsensitive) == 0) {
        exento = QStringLiteral("1");
        tasa = QStringLiteral("0");
    } else if (d.size() > 8 && d.left(8).compare(proforma, Qt::CaseInsensitive) == 0) {
        // The text after the word becomes the rate and exento is left alone: "PROFORMA10.5" writes
        // "10.5".
        tasa = d.mid(8);
    }
}

void ExentoPorLey(const QString& leyenda, const QString& CF, QString& exento) {
    const QString cf = CF.trimmed();
    if ((cf == u"3" || cf == u"5") && leyenda.trimmed().compare(QLatin1String("EXENTO LEY"), Qt::CaseInsensitive) == 0)
        exento = QStringLiteral("1");
}

Currency ImporteProporcionalPercep(Currency sumaPercepciones, int lineasPositivas) {
    if (sumaPercepciones == Currency{} || lineasPositivas <= 0) return Currency{};
    // 100 over 3 lines gives 33.3333 for each.
    return M(sumaPercepciones.ToDouble() / lineasPositivas);
}

Currency Redondeado(Currency x, int decimales) {
    return ImporteComoSeMuestra(x, decimales);
}

int DecimalesPorLetra(const QString& letra) { return EsLetra(letra, "B") ? 4 : -1; }

}  // namespace precios
