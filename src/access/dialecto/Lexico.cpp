#include "access/dialecto/Lexico.h"

#include "access/dialecto/TokenVista.h"
#include "platform/utilidades/Textos.h"

namespace {

bool EsInicioPalabra(QChar c) {
    return c.isLetter() || c == u'_' || c == u'#';
}

bool EsParteDePalabra(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'#' || c == u'$' || c == u'@';
}

// #14/12/2024# or #12/14/2024 10:30# : the Access form of a date constant.
qsizetype LargoFechaAccess(const QString& s, qsizetype i) {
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

// A quoted piece that ends at `cierre`, where a doubled `cierre` stands for one.
qsizetype FinCitado(const QString& s, qsizetype desde, QChar cierre, bool* cerrado) {
    qsizetype j = desde;
    while (j < s.size()) {
        if (s[j] == cierre) {
            if (j + 1 < s.size() && s[j + 1] == cierre) { j += 2; continue; }
            *cerrado = true;
            return j + 1;
        }
        ++j;
    }
    *cerrado = false;
    return s.size();
}

}  // namespace

bool Token::Es(QStringView palabra) const { return TokenVista{tipo, texto, posicion, cerrado}.Es(palabra); }

bool Token::EsRelleno() const { return TokenVista{tipo, {}, posicion, cerrado}.EsRelleno(); }

bool TokenVista::Es(QStringView palabra) const {
    return tipo == TipoToken::Palabra && IgualSinMayusculas(texto, palabra);
}

bool TokenVista::EsRelleno() const {
    return tipo == TipoToken::Espacio || tipo == TipoToken::ComentarioLinea ||
           tipo == TipoToken::ComentarioBloque;
}

QString Token::Valor() const {
    auto interior = [this](qsizetype inicio, QChar comilla) {
        QString v = texto.mid(inicio);
        if (cerrado && !v.isEmpty()) v.chop(1);
        v.replace(QString(2, comilla), QString(comilla));
        return v;
    };
    switch (tipo) {
    case TipoToken::Cadena: return interior(1, u'\'');
    case TipoToken::CadenaUnicode: return interior(2, u'\'');
    case TipoToken::NombreCorchetes: return interior(1, u']');
    case TipoToken::NombreComillas: return interior(1, u'"');
    case TipoToken::FechaAccess: return texto.mid(1, texto.size() - 2);
    default: return texto;
    }
}

namespace {

// The one reading of the text: `pon(tipo, inicio, fin, cerrado)` for each token, in order.
template <class Pon>
void RecorreTokens(const QString& s, Pon&& pon) {
    qsizetype i = 0;
    const qsizetype n = s.size();
    auto agrega = [&](TipoToken tipo, qsizetype fin, bool cerrado = true) {
        pon(tipo, i, fin, cerrado);
        i = fin;
    };
    while (i < n) {
        const QChar c = s[i];
        const QChar sig = i + 1 < n ? s[i + 1] : QChar();
        if (c.isSpace()) {
            qsizetype j = i + 1;
            while (j < n && s[j].isSpace()) ++j;
            agrega(TipoToken::Espacio, j);
        } else if (c == u'-' && sig == u'-') {
            qsizetype j = i + 2;
            while (j < n && s[j] != u'\r' && s[j] != u'\n') ++j;
            agrega(TipoToken::ComentarioLinea, j);
        } else if (c == u'/' && sig == u'*') {
            int nivel = 1;
            qsizetype j = i + 2;
            while (j < n && nivel > 0) {
                if (s[j] == u'/' && j + 1 < n && s[j + 1] == u'*') { ++nivel; j += 2; }
                else if (s[j] == u'*' && j + 1 < n && s[j + 1] == u'/') { --nivel; j += 2; }
                else ++j;
            }
            agrega(TipoToken::ComentarioBloque, j, nivel == 0);
        } else if (c == u'\'') {
            bool cerrado = false;
            const qsizetype fin = FinCitado(s, i + 1, u'\'', &cerrado);
            agrega(TipoToken::Cadena, fin, cerrado);
        } else if ((c == u'N' || c == u'n') && sig == u'\'') {
            bool cerrado = false;
            const qsizetype fin = FinCitado(s, i + 2, u'\'', &cerrado);
            agrega(TipoToken::CadenaUnicode, fin, cerrado);
        } else if (c == u'[') {
            bool cerrado = false;
            const qsizetype fin = FinCitado(s, i + 1, u']', &cerrado);
            agrega(TipoToken::NombreCorchetes, fin, cerrado);
        } else if (c == u'"') {
            bool cerrado = false;
            const qsizetype fin = FinCitado(s, i + 1, u'"', &cerrado);
            agrega(TipoToken::NombreComillas, fin, cerrado);
        } else if (c.isDigit() || (c == u'.' && sig.isDigit())) {
            const qsizetype j = FinNumeroSql(s, i);
            agrega(TipoToken::Numero, j);
        } else if (c == u'#' && LargoFechaAccess(s, i) > 0) {
            agrega(TipoToken::FechaAccess, i + LargoFechaAccess(s, i));
        } else if (c == u'@') {
            qsizetype j = i + 1;
            while (j < n && EsParteDePalabra(s[j])) ++j;
            agrega(TipoToken::Variable, j);
        } else if (EsInicioPalabra(c)) {
            qsizetype j = i + 1;
            while (j < n && EsParteDePalabra(s[j]) && s[j] != u'@') ++j;
            agrega(TipoToken::Palabra, j);
        } else if (c == u'(') {
            agrega(TipoToken::AbreParentesis, i + 1);
        } else if (c == u')') {
            agrega(TipoToken::CierraParentesis, i + 1);
        } else if (c == u',') {
            agrega(TipoToken::Coma, i + 1);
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
    }
}

}  // namespace

QList<Token> Tokeniza(const QString& s) {
    QList<Token> tokens;
    tokens.reserve(s.size() / 3 + 4);
    RecorreTokens(s, [&](TipoToken tipo, qsizetype inicio, qsizetype fin, bool cerrado) {
        tokens.append(Token{tipo, s.mid(inicio, fin - inicio), inicio, cerrado});
    });
    return tokens;
}

std::vector<TokenVista> TokenizaVistas(const QString& s) {
    std::vector<TokenVista> tokens;
    tokens.reserve(size_t(s.size() / 3 + 4));
    RecorreTokens(s, [&](TipoToken tipo, qsizetype inicio, qsizetype fin, bool cerrado) {
        tokens.push_back(TokenVista{tipo, QStringView(s).mid(inicio, fin - inicio), inicio, cerrado});
    });
    return tokens;
}

bool LeeConstanteSql(const QString& texto, QVariant* valor) {
    const QList<Token> tokens = Tokeniza(texto);
    QList<Token> utiles;
    for (const Token& t : tokens)
        if (!t.EsRelleno()) utiles.append(t);
    if (utiles.isEmpty()) return false;
    QString signo;
    if (utiles.size() == 2 && utiles[0].tipo == TipoToken::Operador &&
        (utiles[0].texto == u"-" || utiles[0].texto == u"+") && utiles[1].tipo == TipoToken::Numero) {
        signo = utiles[0].texto;
        utiles.removeFirst();
    }
    if (utiles.size() != 1) return false;
    const Token& t = utiles[0];
    if (t.EsCadena() && t.cerrado) { *valor = t.Valor(); return true; }
    if (t.Es(u"NULL")) { *valor = QVariant(); return true; }
    if (t.tipo == TipoToken::Numero) {
        const QString numero = (signo == u"-" ? QStringLiteral("-") : QString()) + t.texto;
        bool ok = false;
        const qlonglong entero = numero.toLongLong(&ok);
        if (ok) { *valor = entero; return true; }
        const double real = numero.toDouble(&ok);
        if (ok) { *valor = real; return true; }
    }
    return false;
}

QString ComoLiteralSql(const QString& texto) {
    QString r = texto;
    r.replace(u'\'', QStringLiteral("''"));
    return u'\'' + r + u'\'';
}

qsizetype FinNumeroSql(const QString& s, qsizetype desde) {
    const qsizetype n = s.size();
    qsizetype j = desde;
    while (j < n && s[j].isDigit()) ++j;
    if (j < n && s[j] == u'.') {
        ++j;
        while (j < n && s[j].isDigit()) ++j;
    }
    // An exponent counts only with its digits: "1e" is the number 1 and the word "e".
    if (j < n && (s[j] == u'e' || s[j] == u'E')) {
        qsizetype k = j + 1;
        if (k < n && (s[k] == u'+' || s[k] == u'-')) ++k;
        if (k < n && s[k].isDigit()) {
            while (k < n && s[k].isDigit()) ++k;
            j = k;
        }
    }
    return j;
}

qlonglong EnteroDeLiteral(QStringView texto, bool* ok) {
    // Up to 18 digits never overflow; anything else (signs, blanks, other digits, a point, an
    // exponent, a longer number) goes to the general reading.
    const qsizetype n = texto.size();
    if (n > 0 && n <= 18) {
        qlonglong v = 0;
        qsizetype i = 0;
        for (; i < n; ++i) {
            const char16_t c = texto[i].unicode();
            if (c < u'0' || c > u'9') break;
            v = v * 10 + (c - u'0');
        }
        if (i == n) {
            *ok = true;
            return v;
        }
    }
    return texto.toLongLong(ok);
}
