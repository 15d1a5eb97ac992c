#pragma once
// Grid routines shared by the screens: emptying part of a row, and the group list of the
// control totals with its search.
#include <QAbstractItemModel>
#include <QString>
#include <QVector>

// Every cell of `fila` from column `colDesde` to the last becomes "".
void BlanqueaFilaGrilla(QAbstractItemModel& grilla, int fila, int colDesde);
// True when some grid given (any may be null) has a row after the caption row whose first
// cell, trimmed, is not empty.
bool HayLineasEnGrillas(const QAbstractItemModel* grilla1, const QAbstractItemModel* grilla2,
                        const QAbstractItemModel* grilla3);

// One entry of the group list: the key and its quantity as text.
struct EntradaTotalizador {
    QString clave;
    QString valor;
};
// The group list rebuilt by the control totals.
extern QVector<EntradaTotalizador> gListaTotalizador;
// Index of the first entry whose key, without the marks 255 and 0 and trimmed, equals the
// trimmed key ignoring case; -1 when none.
int BuscaSerieEnLista(const QString& clave);

// The list emptied (program start, tests).
void ReiniciaListaTotalizador();
