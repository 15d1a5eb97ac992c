#pragma once
// The common body of the stock stand-in dialogs: the article caption, a grid of rows with the
// given column captions and the accept and cancel buttons (accept runs `aceptar`).
#include <QStringList>
#include <functional>

class QDialog;
class QLabel;
class QTableWidget;

void ArmaDialogoFilas(QDialog* dialogo, const QStringList& columnas, QLabel*& lblArticulo, QTableWidget*& grilla,
                      const std::function<void()>& aceptar);
// A cell's text, "" for an empty cell.
QString TextoCelda(const QTableWidget* grilla, int fila, int col);
