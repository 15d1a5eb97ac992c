/*
 * Settles the type and size of each column of an opened result from two sources: the first value
 * that is not Null and the type the engine's catalogue declares. CamposDe scans the rows, asks the
 * open connection about each name, and keeps the declared type where Compatibles finds that the
 * values agree with it. TablaDeSentencia supplies the table name that the lookup needs, and the
 * small predicates at the end sort the resulting numbers into families.
 */
#include "grid/CamposConsulta.h"

#include <QDate>
#include <QDateTime>
#include <QVariant>

#include "access/Conexion.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "platform/Currency.h"

namespace grilla {

namespace {

// The kind a value shows; 0 when it says nothing (Null).
int TipoDeValor(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return 0;
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short: return 3;
    case QMetaType::Bool: return 11;
    case QMetaType::Double:
    case QMetaType::Float: return 5;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime: return 135;
    case QMetaType::QByteArray: return 205;
    default: break;
    }
    // The id of a type registered at run time is no constant, so it cannot be a case of the switch
    // above.
    if (v.metaType() == QMetaType::fromType<Currency>()) return 6;
    return 200;
}

// Tells whether a declared type can stand beside the kind its values show. A date column converted
// to text under its own name has catalogue 135 and value 200: the answer is false and CamposDe
// keeps 200. A column with nothing but Nulls (valor 0) contradicts no declaration.
bool Compatibles(int catalogo, int valor) {
    if (valor == 0) return true;
    if (catalogo == 135) return valor == 135;
    if (catalogo == 3 || catalogo == 11) return valor == 3 || valor == 11;
    if (catalogo == 131 || catalogo == 6 || catalogo == 5) return valor == 5 || valor == 3 || valor == 6;
    if (catalogo == 200 || catalogo == 201 || catalogo == 203) return valor == 200;
    return true;
}

}  // namespace

bool EsLargo(int tipo) { return tipo == 201 || tipo == 203 || tipo == 205; }
bool EsFecha(int tipo) { return tipo == 135 || tipo == 133 || tipo == 7; }
bool EsDecimal(int tipo) { return tipo == 131 || tipo == 6; }

QString TablaDeSentencia(const QString& sql) {
    const int p = sql.indexOf(QLatin1String("FROM "), 0, Qt::CaseInsensitive);
    if (p < 0) return QString();
    const QString resto = sql.mid(p + 5).trimmed();
    int fin = 0;
    while (fin < resto.size() && !resto.at(fin).isSpace() && resto.at(fin) != QLatin1Char(',') &&
           resto.at(fin) != QLatin1Char(')'))
        ++fin;
    QString t = resto.left(fin);
    t.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    return t;
}

QVector<CampoConsulta> CamposDe(Recordset& rs, const QString& tabla) {
    const QStringList& nombres = rs.Campos();
    QVector<CampoConsulta> r(nombres.size());
    QVector<int> deValor(nombres.size(), 0);
    // Counts the fields still without a value, so the scan stops as soon as it reaches 0. A column
    // that is Null throughout makes it walk the whole result.
    int faltan = nombres.size();
    if (rs.State() == Recordset::adStateOpen && rs.RecordCount() > 0) {
        rs.MoveFirst();
        // The first value that is not Null of each field; most fields show it in the first row.
        for (; !rs.Eof() && faltan > 0; rs.MoveNext())
            for (int i = 0; i < nombres.size(); ++i)
                if (deValor[i] == 0 && (deValor[i] = TipoDeValor(rs.Campo(i))) != 0) --faltan;
        rs.MoveFirst();
    }
    Conexion* cnn = nullptr;
    if (!tabla.isEmpty() && gDB().gOpenFlag) cnn = &gDB().gCnn();
    for (int i = 0; i < nombres.size(); ++i) {
        r[i].nombre = nombres[i];
        TipoColumnaADO cat;
        if (cnn) {
            try {
                cat = cnn->TipoColumna(tabla, nombres[i]);
            } catch (...) {
                // A failed lookup counts as a column the catalogue does not know: its values
                // decide.
                cat = {};
            }
        }
        if (cat.tipo != 0 && Compatibles(cat.tipo, deValor[i])) {
            r[i].tipo = cat.tipo;
            r[i].largo = cat.largo;
        } else {
            r[i].tipo = deValor[i] != 0 ? deValor[i] : 200;
        }
    }
    return r;
}

}  // namespace grilla
