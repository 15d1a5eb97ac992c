// Unit equivalences of an article.
#include "stock/Equivalencias.h"

#include <cmath>

#include "access/DB_Dll.h"
#include "access/Pasos.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "lines/FlexGrid.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "stock/Unidades.h"


// One lookup for the line pricing and the stock routines.
bool IdArticuloTieneEquivalencias(const QString& IdArticulo, const QString& IdUnidad, QString& Operador,
                                  QString& IdUnidadEquiv, double& Coeficiente, bool& SinUnidad) {
    return BuscaEquivalenciaArticulo(IdArticulo, IdUnidad, Operador, IdUnidadEquiv, Coeficiente, SinUnidad);
}

Currency ConviertePrecioEquivalente(Currency Importe, const QString& Operador, double Coeficiente) {
    if (Coeficiente == 0 || Importe == Currency{}) return Importe;
    if (Operador == u"*") return Currency::DesdeDoubleVerificado(Importe.ToDouble() * Coeficiente);
    if (Operador == u"/") return Currency::DesdeDoubleVerificado(Importe.ToDouble() / Coeficiente);
    // No operator asked: the amount stays in its unit.
    if (Operador.trimmed().isEmpty()) return Importe;
    return Currency{};
}

void RecalculaUnidadesGrilla(FlexGrid& g) { RecalculaUnidadesGrillaStock(g); }
