#pragma once
// A report call's record selection and sort fields turned into SQL over the form's main table,
// and its formula texts turned into names and values. The selection is read, never pasted:
// only comparisons of a field with a quoted text or a number, joined by AND / OR and
// parentheses, are accepted; every value is bound and every column is one the database has.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

namespace salida {

// A column of the main table as the database names it.
struct ColumnaReal {
    QString sql;        // the column name, quoted for the engine
    bool texto = true;  // a text column: a number compared with it is bound as its text
};
// The main table's column that {tabla.campo} stands for; none when the database has none.
using ResuelveColumna = std::function<std::optional<ColumnaReal>(const QString& tabla, const QString& campo)>;

struct CondicionSql {
    QString sql;  // empty: every row; else a condition with one "?" per value, in order
    QVariantList valores;
};

// A text as a selection formula writes it: quoted, its apostrophes doubled, so it reads back whole.
QString TextoSeleccion(const QString& valor);

// Throws reporte::Excepcion naming the formula when it is not of the accepted forms or names a column the
// main table lacks.
CondicionSql TraduceSeleccion(const QString& formula, const ResuelveColumna& columna);
// "+{T.F}" ascending, "-{T.F}" descending, empty entries skipped: "a ASC, b DESC" or empty.
QString TraduceOrden(const QStringList& campos, const ResuelveColumna& columna);

// Adds "Name = 'value'" texts to the formulas (upper-case name → value); empty texts are
// skipped and a later text of the same name wins. Throws naming a text without a name.
void LeeFormulas(const QStringList& textos, QHash<QString, QString>& formulas);

// The error every refusal of the component raises.
[[noreturn]] void FallaReporte(const QString& texto);

}  // namespace salida
