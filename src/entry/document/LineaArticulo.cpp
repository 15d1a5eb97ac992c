#include "entry/document/LineaArticulo.h"

#include "pricing/clsTotales.h"

clsTotales& EstadoArticulo::Totales() {
    if (totalesVentana) return *totalesVentana;
    if (!totales) totales = std::make_shared<clsTotales>();
    return *totales;
}

ServiciosLinea& EstadoArticulo::Servicios() {
    if (!servicios) servicios = serviciosComunes();
    return *servicios;
}
