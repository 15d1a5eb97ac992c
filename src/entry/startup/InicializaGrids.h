#pragma once
// The layout of the entry window's four grids for a document type: the task, article and
// other-concepts grids with their caption row and one empty line (24, 120 and 7 columns), and
// the totals grid of 5 rows by 3 columns. Stands in for the document object's own layout
// until the line grids are built; only the captions of the columns shown are given.
#include <QString>

class FlexGrid;
class QLineEdit;
class QWidget;

void InicializaGrids(FlexGrid* MSFlexGrid1, FlexGrid* MSFlexGrid2, FlexGrid* MSFlexGrid3, QLineEdit* TxtEdit,
                     QLineEdit* TxtEdit2, QLineEdit* TxtEdit3, QWidget* Formulario, const QString& TC,
                     FlexGrid* MSFlexGrid4);
