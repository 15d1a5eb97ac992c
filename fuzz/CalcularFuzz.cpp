// libFuzzer entry for the arithmetic typed into quantity and price cells, under a "," and a "."
// decimal mark: a refusal always says why, an accepted result is a number that reads back as
// itself, and brackets around the expression, adding zero or negating it change its value as
// arithmetic says. With the third bit of the first byte set, the bytes build instead a tree of
// whole numbers and operators, written with only the brackets precedence calls for: its value
// worked out exactly must be the one the text gives.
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

// A whole-number expression and its exact value.
struct Expresion {
    QString texto;
    int precedencia = 5;  // 1 "+" "-", 2 "*" and whole division, 3 unary minus, 4 "^", 5 a number or brackets
    __int128 valor = 0;
    bool divideCero = false;
    bool grande = false;  // beyond what is checked exactly
};

class Arbol {
public:
    Arbol(const uint8_t* d, size_t n) : d_(d), n_(n) {}

    Expresion Genera(int profundidad) {
        const uint8_t tipo = Byte();
        if (profundidad == 0 || tipo % 8 == 0) return Numero();
        switch (tipo % 8) {
            case 1: return Binaria(u'+', 1, profundidad);
            case 2: return Binaria(u'-', 1, profundidad);
            case 3: return Binaria(u'*', 2, profundidad);
            case 4: return Binaria(u'\\', 2, profundidad);
            case 5: {
                Expresion h = Genera(profundidad - 1);
                Expresion e = h;
                e.texto = Blanco() + u'-' + Blanco() + Encierra(h, h.precedencia < 3);
                e.precedencia = 3;
                e.valor = -h.valor;
                return e;
            }
            case 6: {
                Expresion base = Genera(profundidad - 1);
                const int exponente = Byte() % 5;
                Expresion e = base;
                e.texto = Encierra(base, base.precedencia < 4) + Blanco() + u'^' + Blanco() + QString::number(exponente);
                e.precedencia = 4;
                __int128 v = 1;
                bool desborda = false;
                for (int i = 0; i < exponente && !desborda; ++i) desborda = __builtin_mul_overflow(v, base.valor, &v);
                e.valor = v;
                e.grande |= desborda;
                if (base.valor > kExacto || base.valor < -kExacto || v > kExacto || v < -kExacto) e.grande = true;
                return e;
            }
            default: {
                Expresion h = Genera(profundidad - 1);
                h.texto = u'(' + Blanco() + h.texto + Blanco() + u')';
                h.precedencia = 5;
                return h;
            }
        }
    }

private:
    // A power comes from doubles, whose decimal value keeps 15 digits.
    static constexpr __int128 kExacto = 999999999999999;
    // Whole divisions of numbers this size keep the digits that decide their whole part.
    static constexpr __int128 kLimite = 1000000000000000000;

    uint8_t Byte() { return i_ < n_ ? d_[i_++] : 0; }
    QString Blanco() { return (Byte() & 1) ? QStringLiteral(" ") : QString(); }
    static QString Encierra(const Expresion& e, bool hace) { return hace ? u'(' + e.texto + u')' : e.texto; }

    Expresion Numero() {
        Expresion e;
        e.valor = Byte() | (Byte() & 3) << 8;
        e.texto = QString::number(static_cast<int>(e.valor));
        return e;
    }

    // Left to right: the right operand needs brackets already at the same precedence.
    Expresion Binaria(QChar op, int precedencia, int profundidad) {
        const Expresion a = Genera(profundidad - 1);
        const Expresion b = Genera(profundidad - 1);
        Expresion e;
        e.texto = Encierra(a, a.precedencia < precedencia) + Blanco() + op + Blanco() + Encierra(b, b.precedencia <= precedencia);
        e.precedencia = precedencia;
        e.divideCero = a.divideCero || b.divideCero;
        e.grande = a.grande || b.grande;
        if (op == u'+') e.grande |= __builtin_add_overflow(a.valor, b.valor, &e.valor);
        else if (op == u'-') e.grande |= __builtin_sub_overflow(a.valor, b.valor, &e.valor);
        else if (op == u'*') e.grande |= __builtin_mul_overflow(a.valor, b.valor, &e.valor);
        else if (b.valor == 0) (b.grande ? e.grande : e.divideCero) = true;  // a divisor not worked out exactly proves nothing
        else e.valor = a.valor / b.valor;  // whole division cuts towards zero
        if (e.valor > kLimite || e.valor < -kLimite) e.grande = true;
        return e;
    }

    const uint8_t* d_;
    size_t n_;
    size_t i_ = 0;
};

QString TextoEntero(__int128 v) {
    if (v == 0) return QStringLiteral("0");
    const bool negativo = v < 0;
    QString r;
    for (; v != 0; v /= 10) r.prepend(QChar(u'0' + static_cast<int>(negativo ? -(v % 10) : v % 10)));
    return negativo ? u'-' + r : r;
}

// The tree's text against its exact value.
void VerificaArbol(const uint8_t* datos, size_t largo) {
    Arbol arbol(datos, largo);
    const Expresion e = arbol.Genera(6);
    QString texto = e.texto;
    // A missing last ")" is closed at the end.
    if (largo > 0 && (datos[largo - 1] & 1)) while (texto.endsWith(u')')) texto.chop(1);
    cFormulas f;
    const QString r = f.Calcular(texto);
    if (e.divideCero) {
        if (!r.isEmpty() || f.Error().isEmpty()) __builtin_trap();
        return;
    }
    if (e.grande) return;
    if (r != TextoEntero(e.valor) || !f.Error().isEmpty()) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    if (largo == 0) return 0;
    static const QLocale esAR(QLocale::Spanish, QLocale::Argentina), enUS(QLocale::English, QLocale::UnitedStates);
    vb::FijaLocalePrograma((datos[0] & 2) ? enUS : esAR);
    if (datos[0] & 4) {
        VerificaArbol(datos + 1, largo - 1);
        return 0;
    }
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
