/*
 * Finds the first quantity or price in the article grid that would spoil the document's totals,
 * and words the message for it. Lee sorts a cell's text into number, blank, not a number or too
 * large, and the other checks build on that answer. PrimeraCeldaMala walks the grid and asks
 * CeldaInvalida and then CeldaEnBlanco about each line, while the CantidadTecleada functions judge
 * a quantity passed to them as text. Throughout, an empty string means that nothing was found to
 * report.
 */
#include "entry/checks/CeldasNumericas.h"

#include <cmath>
#include <limits>

#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/Currency.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"

namespace celdas {

namespace {
// A plain amount as the grid writes it ("12", "-3.5"): an optional minus, ASCII figures and at
// most one point, fourteen figures in all, so that no reading of it leaves the amount range.
// Every cell of every line is checked before a save: these need no general reading.
bool EsImporteLlano(QStringView t) {
    // A lone "-" gets through the loop with no figure seen, and "12." ends on its point; both
    // leave cifraFinal false and go on to the general reading in Lee. So does ".5", because a
    // point needs a figure before it.
    qsizetype i = !t.isEmpty() && t[0] == u'-' ? 1 : 0;
    int cifras = 0, puntos = 0;
    bool cifraFinal = false;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c >= u'0' && c <= u'9') {
            ++cifras;
            cifraFinal = true;
        } else if (c == u'.' && puntos == 0 && cifras > 0) {
            ++puntos;
            cifraFinal = false;
        } else {
            return false;
        }
    }
    // Fourteen figures reach at most 99,999,999,999,999, well under the 922,337,203,685,477.5807
    // that a Currency can hold, so a plain amount needs no overflow test.
    return cifraFinal && cifras <= 14;
}
}  // namespace

// The cheap test comes first because it settles ordinary cells without any conversion. False from
// it does not mean a bad cell, only that the slower steps must decide.
Lectura Lee(const QString& texto) {
    if (EsImporteLlano(texto)) return Lectura::Numero;
    if (texto.trimmed().isEmpty()) return Lectura::Vacia;
    if (!Utilidades::EsNumero(Utilidades::QuitaCaracteres(texto, QStringLiteral("-")))) return Lectura::NoNumero;
    // The reader gives the end of the amount range for a number beyond it.
    const Currency c = Utilidades::ValorMoneda(texto);
    // Since the limits themselves stand for overflow, an amount typed as exactly
    // 922337203685477.5807 is also reported as too large.
    if (c == Currency::DesdeCrudo(std::numeric_limits<int64_t>::max()) ||
        c == Currency::DesdeCrudo(std::numeric_limits<int64_t>::min()))
        return Lectura::Desborda;
    return Lectura::Numero;
}

namespace {
// Each fits, their product may not: every total of the document would overflow on it.
bool ProductoDesborda(const QString& cantidad, const QString& precio) {
    // Multiplied in floating point, because the product may not fit a Currency. 10,000,000,000 by
    // 100,000 gives 1,000,000,000,000,000, beyond the limit of about 922,337,203,685,477.58,
    // although each factor fits.
    const long double importe = static_cast<long double>(Utilidades::ValorMoneda(cantidad).ToDouble()) *
                                Utilidades::ValorMoneda(precio).ToDouble();
    // A Currency counts ten-thousandths in 64 bits, hence the division by 10000 to get the limit
    // in whole units.
    return std::fabs(importe) > static_cast<long double>(std::numeric_limits<int64_t>::max()) / 10000;
}
}  // namespace

QString CeldaInvalida(const FlexGrid& g, int f) {
    const QString codigo = g.TextMatrix(f, ColArt::Codigo);
    // Lines without a code, or with "*" as their code, are not checked at all.
    if (codigo.isEmpty() || codigo == u"*") return QString();
    const QString cantidad = g.TextMatrix(f, ColArt::Cantidad), precio = g.TextMatrix(f, ColArt::Importe);
    switch (Lee(cantidad)) {
        case Lectura::NoNumero: return TextoCantidadNoNumerica(cantidad, f);
        case Lectura::Desborda: return TextoCantidadDesborda(cantidad, f);
        // A blank cell is not invalid here; CeldaEnBlanco decides whether it is allowed.
        default: break;
    }
    switch (Lee(precio)) {
        case Lectura::NoNumero: return TextoPrecioNoNumerico(precio, f);
        case Lectura::Desborda: return TextoPrecioDesborda(precio, f);
        default: break;
    }
    // Reached only when neither cell is faulty by itself, so the message can blame the product and
    // not one of the two.
    return ProductoDesborda(cantidad, precio) ? TextoImporteDesborda(f) : QString();
}

QString CeldaEnBlanco(const FlexGrid& g, int f, bool enCantidad) {
    const QString codigo = g.TextMatrix(f, ColArt::Codigo);
    if (codigo.isEmpty() || codigo == u"*") return QString();
    const QString cantidad = g.TextMatrix(f, ColArt::Cantidad);
    // Without enCantidad a blank quantity is accepted, and the line's price is then not looked at
    // either.
    if (Lee(cantidad) == Lectura::Vacia) return enCantidad ? TextoCantidadEnBlanco(f) : QString();
    // A quantity of zero excuses a blank price: "0" with no price passes, "2" with no price is
    // reported.
    if (Utilidades::ValorMoneda(cantidad) != Currency{} && Lee(g.TextMatrix(f, ColArt::Importe)) == Lectura::Vacia)
        return TextoPrecioEnBlanco(f);
    return QString();
}

QString PrimeraCeldaMala(const FlexGrid* g, bool cantidadEnBlanco) {
    if (!g) return QString();
    // Row 0 is skipped, and the row index is used unchanged as the line number in the messages.
    for (int f = 1; f < g->Rows(); ++f) {
        // Must run before the blank check, which converts the quantity to an amount and so relies
        // on text already known to be readable.
        if (QString m = CeldaInvalida(*g, f); !m.isEmpty()) return m;
        if (QString m = CeldaEnBlanco(*g, f, cantidadEnBlanco); !m.isEmpty()) return m;
    }
    return QString();
}

QString TextoCantidadEnBlanco(int fila) {
    return QStringLiteral("La cantidad de la línea %1 está en blanco: corríjala para grabar el comprobante.").arg(fila);
}

QString TextoPrecioEnBlanco(int fila) {
    return QStringLiteral("El precio de la línea %1 está en blanco: corríjalo para grabar el comprobante.").arg(fila);
}

namespace {
// A control character does not show in a box: it is written as its code ("2[carácter 1]").
QString Visible(const QString& texto) {
    // Format characters are included because they are just as invisible: a tab becomes "[carácter
    // 9]" and a zero-width space "[carácter 8203]".
    QString r;
    for (const QChar c : texto) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Format)
            r += QStringLiteral("[carácter %1]").arg(c.unicode());
        else
            r += c;
    }
    return r;
}

// que brings its article and corrija the pronoun that agrees with it, so the two must be passed as
// a pair: "la cantidad" with "corríjala", "el precio" with "corríjalo".
QString Desborda(const QString& que, const QString& texto, int fila, const QString& corrija) {
    return QStringLiteral("Ha ocurrido el Siguiente Error (%1) %2: %3 \"%4\" de la línea %5 es demasiado grande; %6 para grabar el "
                          "comprobante.")
        .arg(vb::err::kDesbordamiento)
        .arg(vb::err::Descripcion(vb::err::kDesbordamiento), que, Visible(texto))
        .arg(fila)
        .arg(corrija);
}
}  // namespace

QString TextoCantidadNoNumerica(const QString& texto, int fila) {
    return QStringLiteral("La cantidad \"%1\" de la línea %2 no es un número: corríjala para grabar el comprobante.")
        .arg(Visible(texto))
        .arg(fila);
}

QString TextoPrecioNoNumerico(const QString& texto, int fila) {
    return QStringLiteral("El precio \"%1\" de la línea %2 no es un número: corríjalo para grabar el comprobante.")
        .arg(Visible(texto))
        .arg(fila);
}

QString TextoCantidadDesborda(const QString& texto, int fila) {
    return Desborda(QStringLiteral("la cantidad"), texto, fila, QStringLiteral("corríjala"));
}

QString TextoPrecioDesborda(const QString& texto, int fila) {
    return Desborda(QStringLiteral("el precio"), texto, fila, QStringLiteral("corríjalo"));
}

QString TextoImporteDesborda(int fila) {
    return QStringLiteral("Ha ocurrido el Siguiente Error (%1) %2: la cantidad por el precio de la línea %3 es demasiado "
                          "grande; corrija la cantidad o el precio para grabar el comprobante.")
        .arg(vb::err::kDesbordamiento)
        .arg(vb::err::Descripcion(vb::err::kDesbordamiento))
        .arg(fila);
}

// Reports overflow only; a quantity that is not a number gives an empty string here. No line
// number is given, as the function receives just the two texts.
QString CantidadTecleadaDesborda(const QString& cantidad, const QString& precio) {
    const QString error = QStringLiteral("Ha ocurrido el Siguiente Error (%1) %2")
                              .arg(vb::err::kDesbordamiento)
                              .arg(vb::err::Descripcion(vb::err::kDesbordamiento));
    if (Lee(cantidad) == Lectura::Desborda)
        return error + QStringLiteral(": la cantidad \"%1\" es demasiado grande.").arg(Visible(cantidad));
    // A price that overflows alone is left out, so the product is not blamed for it.
    if (Lee(precio) != Lectura::Desborda && ProductoDesborda(cantidad, precio))
        return error + QStringLiteral(": la cantidad por el precio de la línea es demasiado grande.");
    return QString();
}

// The blank test is made on the text passed in, while the grid supplies only the line's code. A
// row outside the grid, or row 0, has nothing to report.
QString CantidadTecleadaEnBlanco(const FlexGrid& g, int fila, const QString& cantidad) {
    if (fila < 1 || fila >= g.Rows() || Lee(cantidad) != Lectura::Vacia) return QString();
    const QString codigo = g.TextMatrix(fila, ColArt::Codigo);
    return codigo.isEmpty() || codigo == u"*" ? QString() : TextoCantidadEnBlanco(fila);
}

// Opens the box for whatever text it gets, an empty one included, so testing for an empty result
// is left to the caller.
void MuestraCeldaMala(const QString& texto) {
    dlg::MsgBox(texto, dlg::vbCritical | dlg::vbOKOnly, QStringLiteral("Atención!!!"));
}

}  // namespace celdas
