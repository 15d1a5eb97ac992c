#include "platform/utilidades/Textos.h"

QString NombrePropio(const QString& texto) {
    QString r = texto.toLower();
    bool inicio = true;
    for (QChar& c : r) {
        if (inicio && c.isLetter()) c = c.toUpper();
        inicio = c.isSpace();
    }
    return r;
}

namespace {

constexpr char16_t Minuscula(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c; }

template <class Texto>
bool IgualesSinMayusculas(QStringView a, Texto b) {
    const qsizetype n = a.size();
    if (n != b.size()) return false;  // folding keeps every length
    qsizetype desde = 0;  // after the last plain character: Qt's folding starts clean there
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x < 0x80 && y < 0x80) {
            if (Minuscula(x) != Minuscula(y)) return false;
            desde = i + 1;
        } else if (x != y) {
            return a.sliced(desde).compare(b.sliced(desde), Qt::CaseInsensitive) == 0;
        }
    }
    return true;
}

}  // namespace

bool IgualSinMayusculas(QStringView a, QStringView b) { return IgualesSinMayusculas(a, b); }
bool IgualSinMayusculas(QStringView a, QLatin1StringView b) { return IgualesSinMayusculas(a, b); }

bool ContieneSinMayusculas(QStringView texto, QLatin1StringView palabra) {
    const qsizetype m = palabra.size();
    for (const char c : palabra)
        if (static_cast<unsigned char>(c) >= 0x80) return texto.contains(palabra, Qt::CaseInsensitive);
    if (m == 0) return true;
    // A plain word: plain characters of the text by their small form, any other by Qt's folding
    // (the Kelvin sign and the long s fold to plain letters).
    const auto pliega = [](QChar c) {
        const char16_t u = c.unicode();
        return u < 0x80 ? Minuscula(u) : QChar::toCaseFolded(u);
    };
    const char16_t primera = Minuscula(palabra.at(0).unicode());
    // Bit 0x20 apart, a plain letter's two forms are equal: one test per character skips the rest.
    const char16_t marca = (primera >= u'a' && primera <= u'z') ? 0x20 : 0;
    const char16_t buscada = primera | marca;
    const QChar* const t = texto.data();
    for (qsizetype i = 0, ultimo = texto.size() - m; i <= ultimo; ++i) {
        const char16_t u = t[i].unicode();
        if ((u | marca) != buscada && u < 0x80) continue;
        if (pliega(t[i]) != primera) continue;
        qsizetype k = 1;
        while (k < m && pliega(texto[i + k]) == Minuscula(palabra.at(k).unicode())) ++k;
        if (k == m) return true;
    }
    return false;
}
