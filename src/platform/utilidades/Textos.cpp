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
