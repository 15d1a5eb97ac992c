/*
 * Converts text to and from Windows-1252 one character at a time: one table covers 0x80..0x9F,
 * read directly to decode and through its inverse to encode, and other bytes keep their number.
 */
#include "platform/utilidades/Cp1252.h"

#include <QHash>

namespace {

// 0x80..0x9F; the rest of the code page is Latin-1.
constexpr char16_t kAlto[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Built on the first call and shared afterwards.
const QHash<char16_t, char>& Inverso() {
    static const QHash<char16_t, char> tabla = [] {
        QHash<char16_t, char> t;
        for (int i = 0; i < 32; ++i) t.insert(kAlto[i], static_cast<char>(0x80 + i));
        return t;
    }();
    return tabla;
}

}  // namespace

QByteArray ACp1252(const QString& texto) {
    QByteArray r;
    r.reserve(texto.size());
    for (int i = 0; i < texto.size(); ++i) {
        const char16_t u = texto[i].unicode();
        // U+0080..U+009F must go through the table: U+0081 is in it, U+0080 is not and becomes
        // "?".
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            r += static_cast<char>(u);
            continue;
        }
        const auto it = Inverso().constFind(u);
        if (it != Inverso().constEnd()) {
            r += *it;
            continue;
        }
        // A surrogate pair is one character: one "?".
        if (QChar::isHighSurrogate(u) && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) ++i;
        r += '?';
    }
    return r;
}

QString DeCp1252(const QByteArray& bytes) {
    QString r;
    r.reserve(bytes.size());
    for (char c : bytes) {
        // Plain char may be signed, which would break the range test and the index. Byte 0x93
        // reads kAlto[19], U+201C.
        const unsigned char b = static_cast<unsigned char>(c);
        r += QChar(b >= 0x80 && b < 0xA0 ? kAlto[b - 0x80] : static_cast<char16_t>(b));
    }
    return r;
}
