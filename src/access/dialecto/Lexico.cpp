#include "access/dialecto/Lexico.h"

#include "access/dialecto/Recorrido.h"
#include "access/dialecto/TokenVista.h"
#include "platform/utilidades/Textos.h"

bool Token::Es(QStringView palabra) const { return TokenVista{tipo, texto, posicion, cerrado}.Es(palabra); }

bool Token::EsRelleno() const { return TokenVista{tipo, {}, posicion, cerrado}.EsRelleno(); }

bool TokenVista::Es(QStringView palabra) const {
    return tipo == TipoToken::Palabra && IgualSinMayusculas(texto, palabra);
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

QList<Token> Tokeniza(const QString& s) {
    QList<Token> tokens;
    tokens.reserve(s.size() / 3 + 4);
    recorrido::RecorreTokens(s, [&](TipoToken tipo, qsizetype inicio, qsizetype fin, bool cerrado) {
        tokens.append(Token{tipo, s.mid(inicio, fin - inicio), inicio, cerrado});
    });
    return tokens;
}

std::vector<TokenVista> TokenizaVistas(const QString& s) {
    std::vector<TokenVista> tokens;
    recorrido::RecorreTokens(s, [&](TipoToken tipo, qsizetype inicio, qsizetype fin, bool cerrado) {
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

double RealDeLiteral(QStringView texto, bool* ok) {
    // Powers of ten that a double holds exactly.
    static constexpr double kPotencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const qsizetype n = texto.size();
    qint64 mantisa = 0;
    int cifras = 0;      // significant figures read (leading zeros are none)
    int decimales = -1;  // figures after the point; -1 before it
    bool alguna = false;
    qsizetype i = 0;
    for (; i < n; ++i) {
        const char16_t c = texto[i].unicode();
        if (c == u'.' && decimales < 0) {
            decimales = 0;
            continue;
        }
        if (c < u'0' || c > u'9') break;
        alguna = true;
        if (decimales >= 0) ++decimales;
        if (mantisa == 0 && c == u'0') continue;
        if (++cifras > 15) break;
        mantisa = mantisa * 10 + (c - u'0');
    }
    // Up to 15 figures the whole number read is below 2^53: both it and the power are exact doubles.
    if (i == n && alguna && cifras <= 15 && decimales <= 22) {
        *ok = true;
        const double v = double(mantisa);
        return decimales > 0 ? v / kPotencias[decimales] : v;
    }
    return texto.toDouble(ok);
}
