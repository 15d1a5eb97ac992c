#pragma once
// The statements of the article lookups of the entry window: the price-list filter, the article
// source, the condition of the standard search and the listing with brands. Typed texts reach
// the SQL only as quoted values.
#include <QString>

namespace consulta_articulos {

enum class Tipo { Estandar, Multiple, ConMarca };

// The kind the toolbar's Tag names: "MP" multiple, "CT" with brands, anything else standard.
// An empty Tag becomes "NM".
Tipo TipoDeConsulta(QString& Tag);

// "" when the list code is blank; else the list (fitted to 4) and its kind, 'C' for supplier returns.
QString FiltroListaPrecios(const QString& IdLista, bool DevolucionProveedores);

// "Stk_MA_Articulos" when lookups show stock, else "V_MA_Articulos".
QString OrigenArticulos(bool MostrarStock);

// The condition of the standard search: the warehouse (when asked), the loan mode and the filter.
QString CondicionEstandar(const QString& FiltroLista, bool SoloDeposito, const QString& IdDeposito, bool Comodato);

// Every article not suspended, with its brand after the description; by description when given.
QString SentenciaConMarca(const QString& TextoBuscado);

}  // namespace consulta_articulos
