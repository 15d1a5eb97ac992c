#pragma once
// A task's record into the current row of the task grid: the hour rate by the document's
// price class, the description, account, exemption and VAT rate, and the additional data
// window (text, estimated dates, technician).
#include <QString>

#include "access/Recordset.h"
#include "platform/Currency.h"

class FlexGrid;
class QWidget;

// The hour rate of the task for the price class text (untrimmed): "0" the cost, "1" ValorHora,
// "2" to "8" ValorHora2 to ValorHora8, anything else ValorHora. A field the record lacks or
// cannot read leaves the rate it had.
Currency ValorHoraT(const Recordset& LrcsTemp, const QString& ClasePrecio);

// Copies the task into the grid's current row; an additional text already there stays.
void DatosTarea(FlexGrid& MSFlexGrid1, const Recordset& LrcsTemp, const QString& ClasePrecio);

// Opens the additional data window for the task with the row's text, dates and technician,
// and writes the window's values back into the row, however the window was closed (closed
// without accepting, they are the row's own). No estimated start may lie before the document's
// date FechaComprobante (empty: not checked).
void DatosAdic(FlexGrid& MSFlexGrid1, const QString& Campo, const Recordset& LrcsTemp, const QString& FechaComprobante,
               QWidget* padre = nullptr);
