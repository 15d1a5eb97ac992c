// libFuzzer entry for a report call's selection formula, sort fields and formula texts: any text
// is either turned into SQL whose every value is bound, or refused with the report's error;
// nothing else escapes and no text of the formula reaches the SQL.
#include <QHash>

#include "Comun.h"
#include "platform/report/MotorReportes.h"
#include "printing/output/SeleccionReporte.h"

namespace {

// A main table of three text columns and one number column.
std::optional<salida::ColumnaReal> Columna(const QString& tabla, const QString& campo) {
    if (tabla.compare(QLatin1String("AUX_MV_CPTE"), Qt::CaseInsensitive) != 0) return std::nullopt;
    const QString c = campo.toUpper();
    if (c == u"TC" || c == u"IDCOMPROBANTE" || c == u"USUARIO") return salida::ColumnaReal{QLatin1Char('"') + c + QLatin1Char('"'), true};
    if (c == u"ID") return salida::ColumnaReal{QStringLiteral("\"ID\""), false};
    return std::nullopt;
}

// The SQL may hold only the resolved column names, comparison signs, AND / OR, parentheses,
// blanks and placeholders: one "?" per bound value.
bool SoloSqlPropio(const QString& sql, qsizetype valores) {
    QString resto = sql;
    for (const char* c : {"\"TC\"", "\"IDCOMPROBANTE\"", "\"USUARIO\"", "\"ID\"", " AND ", " OR ", " ASC", " DESC"})
        resto.remove(QLatin1String(c));
    if (resto.count(QLatin1Char('?')) != valores) return false;
    for (const QChar ch : resto)
        if (!QStringLiteral("()?=<>!, ").contains(ch)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    if (largo < 2) return 0;
    const QString texto = TextoDeEntrada(datos, largo, 2);
    switch (datos[1] % 3) {
        case 0:
            try {
                const salida::CondicionSql c = salida::TraduceSeleccion(texto, Columna);
                if (!SoloSqlPropio(c.sql, c.valores.size())) __builtin_trap();
            } catch (const reporte::Excepcion&) {
            }
            break;
        case 1:
            try {
                if (!SoloSqlPropio(salida::TraduceOrden(texto.split(QLatin1Char('\n')), Columna), 0)) __builtin_trap();
            } catch (const reporte::Excepcion&) {
            }
            break;
        default: {
            QHash<QString, QString> formulas;
            try {
                salida::LeeFormulas(texto.split(QLatin1Char('\n')), formulas);
            } catch (const reporte::Excepcion&) {
            }
            // Names are kept in upper case.
            for (auto i = formulas.cbegin(); i != formulas.cend(); ++i)
                if (i.key() != i.key().toUpper()) __builtin_trap();
            break;
        }
    }
    return 0;
}
