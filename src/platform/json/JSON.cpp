/*
 * Parses JSON text by recursive descent, with one reader per kind of value and a shared 1-based
 * position passed by reference. AnalizaJson clears the shared state, picks the object or array
 * reader from the first significant character, and those readers call LeeValorJson, which may call
 * them again for nested values. Error lines, the nesting count and the stop flag live in one
 * static EstadoLectura, so the error text must be fetched before the next parse replaces it. Most
 * problems add a line and let reading go on, while excessive nesting makes the object and array
 * readers return at once.
 */
#include "platform/json/JSON.h"

#include "platform/json/cStringBuilder.h"
#include "platform/vb/ErrorVB.h"

namespace {

constexpr int kProfundidadMaxima = 512;
constexpr int kLineasMaximas = 100;
constexpr int kExtractoMaximo = 1000;

// Shared by the readers of one parse. Once detenido is set, the object and array readers must
// return without adding anything more, and only a new parse or ReiniciaJson clears it.
struct EstadoLectura {
    QString error;
    int lineas = 0;
    int profundidad = 0;
    bool detenido = false;  // nesting too deep: every reader returns what it has
};

EstadoLectura& Estado() {
    static EstadoLectura e;
    return e;
}

// Calls 1 to 100 store their line. Call 101 raises the count to 101 and writes the closing notice
// instead, and later calls leave at the first test, so the error text cannot keep growing.
void AgregaLinea(const QString& linea, int posicion) {
    EstadoLectura& e = Estado();
    if (e.lineas > kLineasMaximas) return;
    ++e.lineas;
    if (e.lineas > kLineasMaximas) {
        e.error += QStringLiteral("Too many errors at position ") + QString::number(posicion) + QStringLiteral("\r\n");
        return;
    }
    e.error += linea + QStringLiteral("\r\n");
}

// Positions count from 1 while QString indexes from 0, hence the p - 1 in every access. Past the
// end, En gives a null character, which matches none of the characters the readers look for, so
// callers can test it without a bounds check of their own.
bool Dentro(const QString& t, int p) { return p >= 1 && p <= t.size(); }
QChar En(const QString& t, int p) { return Dentro(t, p) ? t[p - 1] : QChar(); }
QString Resto(const QString& t, int p) { return t.mid(p - 1, kExtractoMaximo); }
QString Ultimos20(const QString& t) { return t.right(20); }

// One more level of objects and arrays for as long as a reader runs.
class Nivel {
public:
    // The level is counted before Excedido is asked, so the 512th open object or array is still
    // read and the 513th is refused. The destructor lowers the count on each return path and when
    // an exception passes through.
    Nivel() { ++Estado().profundidad; }
    ~Nivel() { --Estado().profundidad; }
    Nivel(const Nivel&) = delete;
    Nivel& operator=(const Nivel&) = delete;
    bool Excedido(int posicion) const {
        if (Estado().profundidad <= kProfundidadMaxima) return false;
        AgregaLinea(QStringLiteral("Nesting too deep at position ") + QString::number(posicion), posicion);
        Estado().detenido = true;
        return true;
    }
};

}  // namespace

void ReiniciaJson() { Estado() = EstadoLectura{}; }

QString ObtieneErrorJson() { return Estado().error; }

// Resets the state first, so errors and depth from an earlier parse do not leak into this one.
// Empty text lands in the "Invalid JSON" branch, because En gives a null character there.
ValorJson AnalizaJson(const QString& texto) {
    Estado() = EstadoLectura{};
    int posicion = 1;
    ValorJson resultado;
    // If an error does reach this level, the assignment to resultado never completes and the
    // caller gets the empty value.
    try {
        SaltaBlancosJson(texto, posicion);
        const QChar c = En(texto, posicion);
        if (c == QLatin1Char('{')) {
            resultado = LeeObjetoJson(texto, posicion);
        } else if (c == QLatin1Char('[')) {
            resultado = LeeArregloJson(texto, posicion);
        } else {
            Estado().error = QStringLiteral("Invalid JSON");
            return {};
        }
    } catch (const vb::ErrorVB&) {
        // Nothing escapes the readers but a failure of their own; the parse ends with it.
    }
    return resultado;
}

// Leaves p on the first character that is neither blank nor comment, because the return comes
// before the loop's increment. pendiente remembers a "/" or "*" that may be half of a
// two-character mark. For "// x", a line feed and "{", the second slash opens the comment, the
// line feed closes it and p stops at 6.
void SaltaBlancosJson(const QString& t, int& p) {
    bool enBloque = false, enComentario = false, pendiente = false;
    for (; Dentro(t, p); ++p) {
        const char16_t c = t[p - 1].unicode();
        switch (c) {
            case u'\r':
            case u'\n':
                // A line end closes a "//" comment but not a block one, which needs its own end
                // mark.
                if (!enBloque) pendiente = enComentario = false;
                break;
            case u'\t':
            case u' ':
            case u'(':
            case u')':
                break;
            case u'/':
                if (!enBloque) {
                    if (pendiente) {
                        pendiente = false;
                        enComentario = true;
                    } else {
                        pendiente = true;
                        enComentario = enBloque = false;
                    }
                } else if (pendiente) {
                    // Here a "/" arrives after a "*" inside a block, so the comment is over and
                    // the three flags go back to their starting state.
                    enBloque = pendiente = enComentario = false;
                }
                break;
            case u'*':
                if (pendiente) {
                    pendiente = false;
                    enComentario = enBloque = true;
                } else {
                    pendiente = true;
                }
                break;
            default:
                if (!enComentario) return;
                break;
        }
    }
}

// The first character alone chooses the reader. Anything unrecognised goes to LeeNumeroJson,
// including the null character past the end, for which that reader returns the empty value.
ValorJson LeeValorJson(const QString& t, int& p) {
    SaltaBlancosJson(t, p);
    switch (En(t, p).unicode()) {
        case u'{': return LeeObjetoJson(t, p);
        case u'[': return LeeArregloJson(t, p);
        case u'"':
        case u'\'': return ValorJson(LeeTextoJson(t, p));
        case u't':
        case u'f': return ValorJson(LeeBooleanoJson(t, p));
        case u'n': return LeeNuloJson(t, p);
        default: return LeeNumeroJson(t, p);
    }
}

// Each round reads one name and its value. With {"a":1} the key reader leaves p at 6, the number
// reader stops at 7 on the brace, and the object ends with p at 8.
ValorJson LeeObjetoJson(const QString& t, int& p) {
    ValorJson objeto = ValorJson::NuevoObjeto();
    SaltaBlancosJson(t, p);
    if (En(t, p) != QLatin1Char('{')) {
        AgregaLinea(QStringLiteral("Invalid Object at position ") + QString::number(p) + QStringLiteral(" : ") + Resto(t, p), p);
        return objeto;
    }
    // Created only after the opening brace is confirmed, so a failed call does not count as a
    // level. It must stay a named local: its lifetime is what keeps the level open while members
    // are read.
    const Nivel nivel;
    if (nivel.Excedido(p)) return objeto;
    ++p;
    for (;;) {
        SaltaBlancosJson(t, p);
        if (En(t, p) == QLatin1Char('}')) {
            ++p;
            return objeto;
        }
        // The comma is optional: without one, the loop goes straight on to the next name.
        if (En(t, p) == QLatin1Char(',')) {
            ++p;
            SaltaBlancosJson(t, p);
        } else if (!Dentro(t, p)) {
            AgregaLinea(QStringLiteral("Missing '}': ") + Ultimos20(t), p);
            return objeto;
        }
        const QString nombre = LeeClaveJson(t, p);
        try {
            const ValorJson valor = LeeValorJson(t, p);
            // Tested before Add, so a child cut short by the depth limit is not attached to its
            // parent, and each enclosing reader unwinds in the same way.
            if (Estado().detenido) return objeto;
            objeto.Add(nombre, valor);
        } catch (const vb::ErrorVB& e) {
            // Add raises an error for a repeated name, which ends this object with the first value
            // kept: {"a":1,"a":2} gives a = 1 plus one error line.
            AgregaLinea(e.descripcion + QStringLiteral(": ") + nombre, p);
            return objeto;
        }
    }
}

ValorJson LeeArregloJson(const QString& t, int& p) {
    ValorJson arreglo = ValorJson::NuevoArreglo();
    SaltaBlancosJson(t, p);
    if (En(t, p) != QLatin1Char('[')) {
        AgregaLinea(QStringLiteral("Invalid Array at position ") + QString::number(p) + QStringLiteral(" : ") + t.mid(p - 1, 20), p);
        return arreglo;
    }
    const Nivel nivel;
    if (nivel.Excedido(p)) return arreglo;
    ++p;
    for (;;) {
        SaltaBlancosJson(t, p);
        if (En(t, p) == QLatin1Char(']')) {
            ++p;
            return arreglo;
        }
        if (En(t, p) == QLatin1Char(',')) {
            ++p;
            SaltaBlancosJson(t, p);
        } else if (!Dentro(t, p)) {
            AgregaLinea(QStringLiteral("Missing ']': ") + Ultimos20(t), p);
            return arreglo;
        }
        // Taken after any comma has been skipped, so that only characters consumed by the element
        // itself count as progress in the check at the end of the round.
        const int antes = p;
        try {
            const ValorJson elemento = LeeValorJson(t, p);
            if (Estado().detenido) return arreglo;
            arreglo.Add(elemento);
        } catch (const vb::ErrorVB& e) {
            AgregaLinea(e.descripcion + QStringLiteral(": ") + t.mid(p - 1, 20), p);
            return arreglo;
        }
        // A failed literal consumes nothing: never read the same place twice.
        if (p == antes && Dentro(t, p)) return arreglo;
    }
}

// Collects the name up to the colon and leaves p just after it. Bare and quoted names share this
// loop, and the two flags tell whether a quote of each kind is open.
QString LeeClaveJson(const QString& t, int& p) {
    SaltaBlancosJson(t, p);
    QString nombre;
    bool comillas = false, apostrofos = false;
    while (Dentro(t, p)) {
        const QChar c = t[p - 1];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            ++p;
            bool& bandera = c == QLatin1Char('"') ? comillas : apostrofos;
            bandera = !bandera;
            // The flag has just gone back to false, so the quoted name is closed and a colon must
            // follow. The colon is not consumed here: the next round of the loop takes it and
            // returns the name.
            if (!bandera) {
                SaltaBlancosJson(t, p);
                if (En(t, p) != QLatin1Char(':')) {
                    AgregaLinea(QStringLiteral("Invalid Key at position ") + QString::number(p) + QStringLiteral(" : ") + nombre, p);
                    return nombre;
                }
            }
        } else if (c == QLatin1Char(':')) {
            ++p;
            // Outside quotes the colon ends the name. Inside them it belongs to it, so "a:b" stays
            // whole.
            if (!comillas && !apostrofos) return nombre;
            nombre += c;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t') || c == QLatin1Char(' ')) {
            ++p;
        } else {
            nombre += c;
            ++p;
        }
    }
    return nombre;
}

// Whichever quote opens the text must also close it, and the other kind is an ordinary character
// inside. If the input ends first, what was gathered is returned without an error line, and the
// enclosing object or array reports its missing bracket.
QString LeeTextoJson(const QString& t, int& p) {
    SaltaBlancosJson(t, p);
    const QChar delimitador = En(t, p);
    ++p;
    cStringBuilder texto;
    while (Dentro(t, p)) {
        const QChar c = t[p - 1];
        if (c == QLatin1Char('\\')) {
            ++p;
            const QChar letra = En(t, p);
            switch (letra.unicode()) {
                case u'"':
                case u'\\':
                case u'/':
                case u'\'':
                    texto.Append(QString(letra));
                    ++p;
                    break;
                case u'b': texto.Append(QString(QChar(8))); ++p; break;
                case u'f': texto.Append(QString(QChar(12))); ++p; break;
                case u'n': texto.Append(QString(QChar(10))); ++p; break;
                case u'r': texto.Append(QString(QChar(13))); ++p; break;
                case u't': texto.Append(QString(QChar(9))); ++p; break;
                case u'u': {
                    unsigned codigo = 0;
                    for (int i = 1; i <= 4 && Dentro(t, p + i); ++i) {
                        const int d = QStringLiteral("0123456789abcdef").indexOf(t[p + i - 1].toLower());
                        if (d < 0) break;
                        codigo = codigo * 16 + static_cast<unsigned>(d);
                    }
                    texto.Append(QString(QChar(static_cast<char16_t>(codigo % 65536))));
                    // Skips the "u" and its four digits.
                    p += 5;
                    break;
                }
                default:
                    break;  // the letter is read next as an ordinary character
            }
        } else if (c == delimitador) {
            ++p;
            return texto.toString();
        } else {
            texto.Append(QString(c));
            ++p;
        }
    }
    return texto.toString();
}

// Gathers characters while they can belong to a number and leaves p on the one that ends it: for
// "12]" it converts "12" and stays on the bracket. If the first character does not fit, nothing is
// consumed, and the array reader relies on its own progress check to avoid looping.
ValorJson LeeNumeroJson(const QString& t, int& p) {
    SaltaBlancosJson(t, p);
    QString numero;
    while (Dentro(t, p)) {
        const QChar c = t[p - 1];
        if (!QStringLiteral("+-0123456789.eE").contains(c)) return ValorJson(vb::Decimal::DesdeTextoPunto(numero));
        numero += c;
        ++p;
    }
    return {};  // the text ended inside the number
}

// The words are matched in lower case only. On a mismatch it adds an error line, returns false and
// leaves p where it was.
bool LeeBooleanoJson(const QString& t, int& p) {
    SaltaBlancosJson(t, p);
    if (t.mid(p - 1, 4) == QLatin1String("true")) {
        p += 4;
        return true;
    }
    if (t.mid(p - 1, 5) == QLatin1String("false")) {
        p += 5;
        return false;
    }
    AgregaLinea(QStringLiteral("Invalid Boolean at position ") + QString::number(p) + QStringLiteral(" : ") + Resto(t, p), p);
    return false;
}

// A misspelt word gives the empty value, not the null one, so callers can tell the two apart with
// EsNulo and EsVacio.
ValorJson LeeNuloJson(const QString& t, int& p) {
    SaltaBlancosJson(t, p);
    if (t.mid(p - 1, 4) == QLatin1String("null")) {
        p += 4;
        return ValorJson::Nulo();
    }
    AgregaLinea(QStringLiteral("Invalid null value at position ") + QString::number(p) + QStringLiteral(" : ") + Resto(t, p), p);
    return {};
}
