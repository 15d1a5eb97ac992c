#include "access/dialecto/Forma.h"

#include <algorithm>
#include <array>

#include "access/dialecto/Lexico.h"
#include "access/dialecto/Recorrido.h"

namespace {

// Plain ASCII characters that begin nothing (blanks, commas, parentheses, most operators):
// they only go to the key, so they are passed over at once.
constexpr auto kSoloClave = [] {
    std::array<bool, 128> t{};
    for (int u = 0; u < 128; ++u)
        t[u] = !recorrido::kClases.partePalabra[u] && u != '\'' && u != '[' && u != '"' && u != '-' && u != '/' &&
               u != '.' && u != ';' && u != '\r' && u != '\n';
    return t;
}();

// The end of a quoted text that starts at `desde` (after its opening quote); -1 when open.
qsizetype FinCitado(const QString& s, qsizetype desde, QChar cierre, bool* doblado = nullptr) {
    bool cerrado = false;
    const qsizetype fin = recorrido::FinCitado(s, desde, cierre, &cerrado, doblado);
    return cerrado ? fin : -1;
}

}  // namespace

FormaSentencia LeeForma(const QString& s, bool hastaPartible) {
    FormaSentencia f;
    const qsizetype n = s.size();
    // The key is written straight into a buffer, cut to size at the end: each character read
    // gives at most two of the key (a one-digit number becomes its two-character mark).
    f.clave = QString(2 * n, Qt::Uninitialized);
    QChar* const clave = f.clave.data();
    QChar* o = clave;
    const QChar* const texto = s.constData();
    // A long INSERT carries a literal every dozen characters or so: room for them at once.
    f.literales.reserve(n / 12 + 4);
    qsizetype i = 0;
    // Text between literals goes to the key whole, when the next literal or the end comes.
    qsizetype pendiente = 0;
    auto vuelca = [&] {
        if (i > pendiente) o = std::copy(texto + pendiente, texto + i, o);
    };
    auto copia = [&](qsizetype hasta) { i = hasta; };
    auto literal = [&](TipoToken tipo, qsizetype fin, char16_t marca, bool doblada = false) {
        vuelca();
        f.literales.append({tipo, i, fin - i, doblada});
        *o++ = QChar(0x1);
        *o++ = QChar(marca);
        i = fin;
        pendiente = fin;
    };
    while (i < n) {
        const QChar c = s[i];
        if (c.unicode() < 128 && kSoloClave[c.unicode()]) {
            ++i;
            continue;
        }
        const QChar sig = i + 1 < n ? s[i + 1] : QChar();
        auto inicioDePalabra = [&] { return i == 0 || !recorrido::EsParteDePalabra(s[i - 1]); };
        if (c == u'\'') {
            bool doblada = false;
            const qsizetype fin = FinCitado(s, i + 1, u'\'', &doblada);
            if (fin < 0) { f.abierta = true; copia(n); break; }
            literal(TipoToken::Cadena, fin, u'S', doblada);
        } else if ((c == u'N' || c == u'n') && sig == u'\'' && inicioDePalabra()) {
            bool doblada = false;
            const qsizetype fin = FinCitado(s, i + 2, u'\'', &doblada);
            if (fin < 0) { f.abierta = true; copia(n); break; }
            literal(TipoToken::CadenaUnicode, fin, u'U', doblada);
        } else if (c == u'[' || c == u'"') {
            const qsizetype fin = FinCitado(s, i + 1, c == u'[' ? QChar(u']') : QChar(u'"'));
            if (fin < 0) { f.abierta = true; copia(n); break; }
            copia(fin);
        } else if (c == u'-' && sig == u'-') {
            qsizetype j = i + 2;
            while (j < n && s[j] != u'\r' && s[j] != u'\n') ++j;
            copia(j);
        } else if (c == u'/' && sig == u'*') {
            bool cerrado = false;
            const qsizetype j = recorrido::FinComentarioBloque(s, i + 2, &cerrado);
            if (!cerrado) f.abierta = true;
            copia(j);
        } else if ((c.isDigit() || (c == u'.' && sig.isDigit())) && inicioDePalabra()) {
            const qsizetype j = FinNumeroSql(s, i);
            literal(TipoToken::Numero, j, u'9');
        } else if (recorrido::EsParteDePalabra(c)) {
            // A whole word (and the digits inside it) at once.
            qsizetype j = i + 1;
            while (j < n && recorrido::EsParteDePalabra(s[j])) ++j;
            copia(j);
        } else {
            if (c == u';' || c == u'\r' || c == u'\n') {
                f.partible = true;
                if (hastaPartible) break;
            }
            ++i;
        }
    }
    vuelca();
    f.clave.truncate(o - clave);
    return f;
}
