// libFuzzer entry for the arithmetic typed into quantity and price cells, under a "," and a "."
// decimal mark: a refusal always says why, an accepted result is a number that reads back as
// itself, and brackets around the expression, adding zero or negating it change its value as
// arithmetic says.
#include <QLocale>

#include "Comun.h"
#include "lines/cFormulas.h"
#include "platform/vb/VB.h"

namespace {
bool TieneOperador(const QString& s) {
    for (QChar c : s)
        if (QStringLiteral("%^*/\\+-()").contains(c)) return true;
    return false;
}
const QString kCompleja = QStringLiteral("La expresión es demasiado compleja");

// The same value, or a refusal for the one more level of nesting.
bool MismoValor(const QString& expresion, const QString& esperado) {
    cFormulas f;
    const QString r = f.Calcular(expresion);
    return r == esperado || (r.isEmpty() && f.Error() == kCompleja);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    if (largo == 0) return 0;
    static const QLocale esAR(QLocale::Spanish, QLocale::Argentina), enUS(QLocale::English, QLocale::UnitedStates);
    vb::FijaLocalePrograma((datos[0] & 2) ? enUS : esAR);
    const QString texto = TextoDeEntrada(datos, largo);
    const QString s = texto.trimmed();
    cFormulas f;
    const QString r = f.Calcular(texto);
    if (s.isEmpty() || s.startsWith(u'"')) {
        if (r != s || !f.Error().isEmpty()) __builtin_trap();
        return 0;
    }
    // Refused exactly when there is a reason.
    if (r.isEmpty() == f.Error().isEmpty()) __builtin_trap();
    if (r.isEmpty()) return 0;
    if (!TieneOperador(s)) {
        if (r != s) __builtin_trap();  // a number alone keeps its form
        return 0;
    }
    // The result is a number written plainly, and reads back as itself.
    {
        cFormulas g;
        if (g.Calcular(r) != r || !g.Error().isEmpty()) __builtin_trap();
        for (QChar c : r)
            if (!c.isDigit() && c != vb::MarcaDecimal() && c != u'-') __builtin_trap();
    }
    if (!MismoValor(u'(' + s + u')', r)) __builtin_trap();
    if (!MismoValor(s + QStringLiteral("+0"), r)) __builtin_trap();
    const QString opuesto = r.startsWith(u'-') ? r.mid(1) : (r == u"0" ? r : u'-' + r);
    if (!MismoValor(QStringLiteral("-(") + s + u')', opuesto)) __builtin_trap();
    return 0;
}
