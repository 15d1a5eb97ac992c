#pragma once
// The fields of an opened result with the type numbers the grid and the exports decide by
// (those of ADO: 3 whole number, 5 double, 6 currency, 11 truth value, 131 exact numeric,
// 135 date and time, 200 text, 201/203 long text, 205 long bytes) and their defined size.
#include <QString>
#include <QVector>

class Recordset;

namespace grilla {

struct CampoConsulta {
    QString nombre;
    int tipo = 200;
    int largo = 0;
};

// The table a statement reads: the first word after its first "FROM " (letter case ignored),
// without brackets; empty when there is none.
QString TablaDeSentencia(const QString& sql);

// Each field's type: a column of `tabla` known to the engine's catalogue gives its declared
// type, unless its values say otherwise (a conversion to text under the column's own name);
// any other field takes the kind of its first value that is not Null. The recordset is left
// at its first row.
QVector<CampoConsulta> CamposDe(Recordset& rs, const QString& tabla);

bool EsLargo(int tipo);     // long text or long bytes: left out of the grid's lists
bool EsFecha(int tipo);
bool EsDecimal(int tipo);   // exact numeric or currency

}  // namespace grilla
