#include "platform/utilidades/Textos.h"

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
constexpr char16_t Mayuscula(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c; }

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

bool EsAscii(QStringView texto) {
    for (QChar c : texto)
        if (c.unicode() >= 0x80) return false;
    return true;
}

QString MayusculasAscii(QString texto) {
    for (QChar& c : texto) c = QChar(Mayuscula(c.unicode()));
    return texto;
}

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
#if defined(__SSE2__)
        // Eight characters at a time while none can begin the word (a long batch is searched
        // for every word before it is sent).
        {
            const __m128i vMarca = _mm_set1_epi16(short(marca));
            const __m128i vBuscada = _mm_set1_epi16(short(buscada));
            const __m128i vAlto = _mm_set1_epi16(short(0xFF80));
            const __m128i cero = _mm_setzero_si128();
            while (i + 8 <= ultimo + 1) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i));
                const __m128i igual = _mm_cmpeq_epi16(_mm_or_si128(v, vMarca), vBuscada);
                const __m128i plano = _mm_cmpeq_epi16(_mm_and_si128(v, vAlto), cero);
                const int mascara = _mm_movemask_epi8(_mm_or_si128(igual, _mm_andnot_si128(plano, _mm_set1_epi16(-1))));
                if (mascara != 0) {
                    i += std::countr_zero(unsigned(mascara)) / 2;   // two bits a character
                    break;
                }
                i += 8;
            }
            if (i > ultimo) break;
        }
#endif
        const char16_t u = t[i].unicode();
        if ((u | marca) != buscada && u < 0x80) continue;
        if (pliega(t[i]) != primera) continue;
        qsizetype k = 1;
        while (k < m && pliega(texto[i + k]) == Minuscula(palabra.at(k).unicode())) ++k;
        if (k == m) return true;
    }
    return false;
}
