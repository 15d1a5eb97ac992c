#pragma once
// The two amounts of an article row that the save computes instead of copying: the unit price
// stored ("Importe") and the line's final total ("TotalFinal"). Both depend on final prices
// and on the share of the document's perceptions that falls on each line. One object per save:
// the settings and the customer's perception rate are read once.
#include <QString>
#include <optional>

#include "platform/Currency.h"

class FuenteGrabacion;

namespace conductor {

class ImportesLinea {
public:
    explicit ImportesLinea(FuenteGrabacion& f);
    Currency SumaTotalLineaArticulo(int Fila, Currency PercepcionPorLinea) const;
    Currency PrecioUnitarioLineaArticulo(int Fila, Currency PercepcionPorLinea);
    // The gross-income perception taken out of an amount that includes it and VAT.
    Currency QuitaPercepcionIIBB(Currency Importe);

private:
    FuenteGrabacion& f_;
    bool preciosFinales_ = false;
    std::optional<QString> tasa_;  // the rate text, once read
};

}  // namespace conductor
