#pragma once
// Balance of an article in one unit and warehouse (or all warehouses), from the balance views
// over the stock movements.
#include <QString>

// Leaves the balance in Stock; a blank article leaves Stock as it was. With "USA_STK_STOCK_UDKG"
// the balance is the base-unit one, whatever unit is asked (summed over warehouses when none).
void ControlStock(const QString& IdDeposito, const QString& IdArticulo, const QString& Equivalencia, double& Stock);
