#pragma once
// The offer steps of the list price, on a price row already read: the master's offer class,
// the dated offer of a list row and its quantity offers.
#include <QString>
#include <QVariant>
#include <functional>

#include "platform/Currency.h"

namespace precios {

// The price column of a class: "COSTO" for 0, else "PRECIO" and the class number.
QString ColumnaPrecio(int clase);

using CampoFila = std::function<QVariant(const QString& columna)>;

struct EstadoOferta {
    bool fechada = false;
    bool porCantidad = false;
    int N = 0;  // pack size
};

// Master offer: the offer class is taken when its price is above 0. True when taken (the line
// shows "Precio Oferta").
bool OfertaMaestro(int& ClasePR, const CampoFila& fila, int claseOferta, bool programaExcluido);

// Dated offer of a list row: no offer while the offer class setting is 0.
void OfertaFechada(int& ClasePR, const CampoFila& fila, const QString& FechaCPte, int claseOferta, EstadoOferta& e);

enum class ModoOferta { PrecioUnitario, Descuento, Paquete };
// Quantity offers of a list row. In the discount mode celdaDto is the line's "% Dto." cell
// (null without a grid: nothing is written).
void OfertaCantidad(int& ClasePR, const CampoFila& fila, double CantidadOferta, double DtoGlobal, ModoOferta modo,
                    QString* celdaDto, EstadoOferta& e);

}  // namespace precios
