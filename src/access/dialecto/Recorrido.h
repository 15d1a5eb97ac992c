#pragma once
// The lexer's one walk over a text, for the readers that take tokens as they come (the token
// list, the batch splitter). Internal to the dialect layer.
#include <QString>
#include <QStringView>
#include <array>

#include "access/dialecto/Lexico.h"

namespace recorrido {

constexpr bool EsInicioPalabraQt(QChar c) { return c.isLetter() || c == u'_' || c == u'#'; }

constexpr bool EsParteDePalabraQt(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'#' || c == u'$' || c == u'@';
}

// The classes of the ASCII characters, taken at compile time from the rules above so that both
// always agree: every character of every batch passes here.
struct ClasesAscii {
    std::array<bool, 128> espacio{};
    std::array<bool, 128> inicioPalabra{};
    std::array<bool, 128> partePalabra{};
    std::array<bool, 128> digito{};
};

inline constexpr ClasesAscii kClases = [] {
    ClasesAscii k;
    for (char16_t u = 0; u < 128; ++u) {
        const QChar c(u);
        k.espacio[u] = c.isSpace();
        k.inicioPalabra[u] = EsInicioPalabraQt(c);
        k.partePalabra[u] = EsParteDePalabraQt(c);
        k.digito[u] = c.isDigit();
    }
    return k;
}();

inline bool EsEspacio(QChar c) { return c.unicode() < 128 ? kClases.espacio[c.unicode()] : c.isSpace(); }
inline bool EsDigito(QChar c) { return c.unicode() < 128 ? kClases.digito[c.unicode()] : c.isDigit(); }
inline bool EsInicioPalabra(QChar c) {
    return c.unicode() < 128 ? kClases.inicioPalabra[c.unicode()] : EsInicioPalabraQt(c);
}
inline bool EsParteDePalabra(QChar c) {
    return c.unicode() < 128 ? kClases.partePalabra[c.unicode()] : EsParteDePalabraQt(c);
}

// #14/12/2024# or #12/14/2024 10:30# : the Access form of a date constant.
inline qsizetype LargoFechaAccess(const QString& s, qsizetype i) {
    qsizetype j = i + 1;
    bool hayDigito = false;
    while (j < s.size()) {
        const QChar c = s[j];
        if (c == u'#') return (hayDigito && j > i + 1) ? j - i + 1 : 0;
        if (c.isDigit()) hayDigito = true;
        else if (c != u'/' && c != u'-' && c != u':' && c != u' ' && c != u'.') return 0;
        ++j;
    }
    return 0;
}

// A quoted text that ends at `cierre`, where a doubled `cierre` stands for one.
inline qsizetype FinCitado(const QString& s, qsizetype desde, QChar cierre, bool* cerrado, bool* doblado = nullptr) {
    const qsizetype n = s.size();
    const QChar* const p = s.constData();
    for (qsizetype j = desde; j < n; ++j) {
        if (p[j] != cierre) continue;
        if (j + 1 < n && p[j + 1] == cierre) {
            if (doblado) *doblado = true;
            ++j;
            continue;
        }
        *cerrado = true;
        return j + 1;
    }
    *cerrado = false;
    return n;
}

// The end of a block comment whose text starts at `desde` (after its "/*"), nested as SQL
// Server nests them; the text's end when it never closes.
inline qsizetype FinComentarioBloque(const QString& s, qsizetype desde, bool* cerrado) {
    const qsizetype n = s.size();
    const QChar* const p = s.constData();
    int nivel = 1;
    qsizetype j = desde;
    while (j < n && nivel > 0) {
        if (p[j] == u'/' && j + 1 < n && p[j + 1] == u'*') { ++nivel; j += 2; }
        else if (p[j] == u'*' && j + 1 < n && p[j + 1] == u'/') { --nivel; j += 2; }
        else ++j;
    }
    *cerrado = nivel == 0;
    return j;
}

// The token of `s` that begins at `i` (< its size): its kind, whether it is closed, and where
// it ends.
[[gnu::always_inline]] inline qsizetype LeeToken(const QString& s, qsizetype i, TipoToken* tipoLeido, bool* cerradoLeido) {
    const QChar* const p = s.constData();
    const qsizetype n = s.size();
    const QChar c = p[i];
    const QChar sig = i + 1 < n ? p[i + 1] : QChar();
    // Each branch says what the token is and where it ends.
    TipoToken tipo;
    qsizetype fin;
    bool cerrado = true;
    auto agrega = [&](TipoToken t, qsizetype f, bool queda = true) {
        tipo = t;
        fin = f;
        cerrado = queda;
    };
    const auto palabra = [&] {
        qsizetype j = i + 1;
        while (j < n && EsParteDePalabra(p[j]) && p[j] != u'@') ++j;
        agrega(TipoToken::Palabra, j);
    };
    const char16_t u = c.unicode();
    // The commonest tokens first: an ASCII word (not N' nor #, which may begin a text or a
    // date: the branches below tell those), a comma, a parenthesis.
    if (u < 128 && kClases.inicioPalabra[u] && u != u'#' && !((u == u'N' || u == u'n') && sig == u'\'')) {
        palabra();
    } else if (u == u',') {
        agrega(TipoToken::Coma, i + 1);
    } else if (u == u'(') {
        agrega(TipoToken::AbreParentesis, i + 1);
    } else if (u == u')') {
        agrega(TipoToken::CierraParentesis, i + 1);
    } else if (EsEspacio(c)) {
        qsizetype j = i + 1;
        while (j < n && EsEspacio(p[j])) ++j;
        agrega(TipoToken::Espacio, j);
    } else if (c == u'-' && sig == u'-') {
        qsizetype j = i + 2;
        while (j < n && p[j] != u'\r' && p[j] != u'\n') ++j;
        agrega(TipoToken::ComentarioLinea, j);
    } else if (c == u'/' && sig == u'*') {
        bool cierra = false;
        const qsizetype hasta = FinComentarioBloque(s, i + 2, &cierra);
        agrega(TipoToken::ComentarioBloque, hasta, cierra);
    } else if (c == u'\'') {
        bool cierra = false;
        const qsizetype hasta = FinCitado(s, i + 1, u'\'', &cierra);
        agrega(TipoToken::Cadena, hasta, cierra);
    } else if ((c == u'N' || c == u'n') && sig == u'\'') {
        bool cierra = false;
        const qsizetype hasta = FinCitado(s, i + 2, u'\'', &cierra);
        agrega(TipoToken::CadenaUnicode, hasta, cierra);
    } else if (c == u'[') {
        bool cierra = false;
        const qsizetype hasta = FinCitado(s, i + 1, u']', &cierra);
        agrega(TipoToken::NombreCorchetes, hasta, cierra);
    } else if (c == u'"') {
        bool cierra = false;
        const qsizetype hasta = FinCitado(s, i + 1, u'"', &cierra);
        agrega(TipoToken::NombreComillas, hasta, cierra);
    } else if (EsDigito(c) || (c == u'.' && sig.isDigit())) {
        const qsizetype j = FinNumeroSql(s, i);
        agrega(TipoToken::Numero, j);
    } else if (c == u'#' && LargoFechaAccess(s, i) > 0) {
        agrega(TipoToken::FechaAccess, i + LargoFechaAccess(s, i));
    } else if (c == u'@') {
        qsizetype j = i + 1;
        while (j < n && EsParteDePalabra(p[j])) ++j;
        agrega(TipoToken::Variable, j);
    } else if (EsInicioPalabra(c)) {
        palabra();   // a word that begins with # or another letter
    } else if (c == u'.') {
        agrega(TipoToken::Punto, i + 1);
    } else if (c == u';') {
        agrega(TipoToken::PuntoYComa, i + 1);
    } else if (QStringView(u"+-*/%=<>!|&^~").contains(c)) {
        static const QStringView dobles[] = {u"<>", u"!=", u"<=", u">=", u"!<", u"!>", u"||"};
        qsizetype largo = 1;
        for (QStringView d : dobles)
            if (QStringView(s).mid(i, 2) == d) { largo = 2; break; }
        agrega(TipoToken::Operador, i + largo);
    } else {
        agrega(TipoToken::Otro, i + 1);
    }
    *tipoLeido = tipo;
    *cerradoLeido = cerrado;
    return fin;
}

// `pon(tipo, inicio, fin, cerrado)` for each token of `s`, in order; the tokens cover the text.
template <class Pon>
void RecorreTokens(const QString& s, Pon&& pon) {
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        TipoToken tipo;
        bool cerrado;
        const qsizetype fin = LeeToken(s, i, &tipo, &cerrado);
        pon(tipo, i, fin, cerrado);
        i = fin;
    }
}

}  // namespace recorrido
