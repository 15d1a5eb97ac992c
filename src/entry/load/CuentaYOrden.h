#pragma once
// The invoice on behalf of third parties: a period's consumption of consigned articles, one
// line per article at its average sale value, and the consignor's commission line. The
// statements are built here from the filters the clerk gave; the window feeds the lines.
#include <QList>
#include <QString>

#include "platform/Currency.h"

namespace cuentayorden {

struct Filtros {
    QString FDesde, FHasta;  // as typed; both read as dates
    QString Rubros, Proveedor, UNegocio, Familia;
};

// The join condition of both statements: the period (from the first day to the end of the
// last), articles not suspended, then each filter that was given, every code a literal.
QString CondicionPeriodo(const Filtros& f);
// One row per article of the period: code, signed consumption and sale value.
QString SentenciaResumen(const QString& condicion);

struct ArticuloConsumido {
    QString articulo;  // as the summary holds it
    Currency consumo;  // net, signed
    Currency valor;    // net, signed
};
// Reads the summary; a failed read throws ExcepcionBD.
QList<ArticuloConsumido> LeeConsumos(const QString& condicion);

// Unit price: the net sale value over the net consumption, kept to four decimals; false when
// the consumption nets to 0 (nothing to bill, and no price).
bool PrecioUnitario(const ArticuloConsumido& a, Currency& precio);

// Commission: the sales before VAT less the commission line already there, times the rate.
Currency Comision(const Currency& ventas, double tasa);

}  // namespace cuentayorden
