// Re-pricing of article lines in their units and the grid totalisers.
#include "pricing/RecalculoArticulo.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <cmath>
#include <limits>

#include "access/DB_Dll.h"
#include "access/ErrorBD.h"
#include "access/Pasos.h"
#include "access/Recordset.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"
#include "pricing/clsTotales.h"
#include "routines/ModFormatos.h"
#include "stock/Equivalencias.h"

namespace recalculo {
namespace {

// Ignores case but not blanks, so callers that may hold padded text trim it first.
bool Igual(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
Currency M(const QString& t) { return Utilidades::ValorMoneda(t); }
double D(const QString& t) { return Utilidades::ValorDoble(t); }
QString TM(const Currency& c) { return vb::CStr(c); }
QString TD(double d) { return vb::CStr(d); }
// Any number other than 0 counts as true, so both "1" and "-1" mark a flag cell; empty text is
// false.
bool B(const QString& t) { return vb::Val(t.trimmed()) != 0; }
// The strict conversion: a text that is not a number is a conversion error.
Currency MonedaEstricta(const QString& t) {
    bool ok = false;
    const Currency c = vb::CCur(t, &ok);
    if (!ok) vb::err::Lanza(vb::err::kTiposNoCoinciden);
    return c;
}
double DobleEstricto(const QString& t) {
    bool ok = false;
    const double d = vb::CDbl(t, &ok);
    if (!ok) vb::err::Lanza(vb::err::kTiposNoCoinciden);
    return d;
}
// Raises the VB error instead of letting an infinite value reach a price cell.
double Divide(double a, double b) {
    if (b == 0) vb::err::Lanza(vb::err::kDivisionPorCero);
    return a / b;
}
Currency Moneda(double d) { return Currency::DesdeDoubleVerificado(d); }

// Row access on the grid's current row.
struct Fila {
    // The row is fixed when the Fila is built: moving the grid's current row afterwards does not
    // move it. The grid is held by reference and must outlive it.
    FlexGrid& g;
    int f;
    QString T(int c) const { return g.TextMatrix(f, c); }
    QString Tt(int c) const { return g.TextMatrix(f, c).trimmed(); }
    void S(int c, const QString& t) const { g.SetTextMatrix(f, c, t); }
    // Reads the cell and writes the result back to it, so a second call applies the coefficient
    // again. The paths below therefore convert a column at most once per run.
    void Convierte(int c, const QString& op, double k) const {
        S(c, TM(ConviertePrecioEquivalente(M(T(c)), op, k)));
    }
};

// ---- timber units ----

QString UnidadMaderera(const QString& u) {
    // Strips and sheets are handled as gMadML in the conversion table. The mapping drops the fact
    // that the line is sold by the piece, which is why AplicaLargos goes back to the raw cell text
    // for the length.
    QString r = u;
    if (Igual(r, gMadTiras)) r = gMadML;
    if (Igual(r, gMadHojas)) r = gMadML;
    return r;
}
bool EsUnidadMaderera(const QString& u) {
    for (const QString& m : {gMadP2, gMadML, gMadM2, gMadTiras, gMadHojas})
        if (Igual(u, m)) return true;
    return false;
}
// Needs the unit as it stands in the cell; after UnidadMaderera a piece unit reads as gMadML.
bool EsPieza(const QString& crudo) { return Igual(crudo, gMadTiras) || Igual(crudo, gMadHojas); }

// X in the price unit P turned into the line unit U (the same table serves quantities from the
// entry unit into the price unit).
Currency ConvierteMaderera(Currency X, const QString& P, const QString& U, Currency T, Currency W) {
    const Currency kMLP2 = M(gMadMLP2), kM2P2 = M(gMadM2P2), kMLM2 = M(gMadMLM2);
    // Opposite pairs use the same factors, one multiplying and the other dividing. With T = 2, W =
    // 6 and gMadMLP2 = 0.25, a price of 10 per gMadP2 becomes 30 per gMadML, and 30 / 2 / 6 / 0.25
    // gives 10 again.
    if (Igual(P, gMadP2) && Igual(U, gMadML)) return X * T * W * kMLP2;
    if (Igual(P, gMadP2) && Igual(U, gMadM2)) return X * T * kM2P2;
    // The dividing pairs need measures other than 0: a blank width or thickness ends in the
    // division by zero error, not in a price.
    if (Igual(P, gMadML) && Igual(U, gMadM2)) return Moneda(Divide(Divide(X.ToDouble(), W.ToDouble()), kMLM2.ToDouble()));
    if (Igual(P, gMadML) && Igual(U, gMadP2))
        return Moneda(Divide(Divide(Divide(X.ToDouble(), T.ToDouble()), W.ToDouble()), kMLP2.ToDouble()));
    if (Igual(P, gMadM2) && Igual(U, gMadML)) return X * W * kMLM2;
    if (Igual(P, gMadM2) && Igual(U, gMadP2)) return Moneda(Divide(Divide(X.ToDouble(), T.ToDouble()), kM2P2.ToDouble()));
    // Callers have already checked that both units are timber units and mapped the pieces, so what
    // arrives here is a pair of equal units, whose value needs no change.
    return X;
}

// The piece lengths of a timber conversion, applied in one expression so that dividing and
// multiplying by the same length gives the value back (10 strips stay 10).
Currency AplicaLargos(Currency X, const Fila& r, int colUnidadLinea, int colUnidadPrecio, bool UsaLargoAnterior) {
    // On timber lines the coefficient column holds the length of the piece, not a unit
    // equivalence.
    double L = D(r.T(ColArt::Coeficiente));
    const double LA = D(r.T(ColArt::LargoAnterior));
    double divisor = 1, factor = 1;
    if (EsPieza(r.T(colUnidadPrecio))) {
        // A price per piece is divided by its length to get back to the linear unit, and
        // multiplied below by the length of the line's piece. When both units are pieces and the
        // length has just changed, the price still belongs to the former length: 30 for a length
        // of 3 becomes 30 * 4 / 3 = 40 for a length of 4.
        divisor = EsPieza(r.T(colUnidadLinea)) && UsaLargoAnterior ? LA : L;
        // A missing length counts as 1, so the value passes through unchanged instead of being
        // divided by 0.
        if (divisor == 0) divisor = 1;
    }
    if (EsPieza(r.T(colUnidadLinea))) factor = L == 0 ? 1 : L;
    if (divisor == 1 && factor == 1) return X;
    return Moneda(X.ToDouble() * factor / divisor);
}

// ---- shared steps ----

struct Contexto {
    // Holds references, so it lives no longer than the call that builds it. The letter is filled
    // in right after construction, before a path runs.
    VentanaRecalculo& v;
    const AjustesRecalculo& a;
    FlexGrid& g;
    Fila r;
    QString L;  // the document letter
};

// With the heading, the total takes the customer's VAT condition, the letter, the perception codes
// and the exemptions from the window; without it, ObtieneImporte works on the grids and its own
// defaults. The same flag goes on to MuestraImporte.
void TotalDocumento(VentanaRecalculo& v, bool conEncabezado) {
    clsTotales& t = v.Totales();
    Currency total;
    if (conEncabezado)
        total = t.ObtieneImporte(v.Grilla(1), v.Grilla(2), v.Grilla(3), v.TextoEncabezado(QStringLiteral("CONDICIONIVA")),
                                 v.TextoEncabezado(QStringLiteral("LETRA")),
                                 v.TextoEncabezado(QStringLiteral("RETIBR_IDRetencion")),
                                 v.TextoEncabezado(QStringLiteral("RETIVA_IDRetencion")), v.Exento(1), v.Exento(2), v.Exento(3));
    else
        total = t.ObtieneImporte(v.Grilla(1), v.Grilla(2), v.Grilla(3));
    v.MuestraImporte(TM(total), conEncabezado);
}

void TotalizaLineaYDocumento(Contexto& c) {
    // The letter is passed as a local copy, so whatever the call does with it leaves c.L as it
    // was. The line is totalled before the document, whose total is worked out from the grids.
    QString letra = c.L;
    c.v.Totales().TotalizaLineaArticulos(&c.g, c.r.f, letra, c.r.T(ColArt::Codigo), false, false, c.v.Exento(2), true,
                                         QString(), true);
    TotalDocumento(c.v, true);
}

// Rebuilds the derived prices from Importe, which must already be in the line's unit: first the
// net price, then the price with VAT, then the totals.
void ActualizaPreciosLinea(Contexto& c) {
    const Fila& r = c.r;
    clsTotales& t = c.v.Totales();
    // The default rate goes in before the net price is worked out, since that calculation reads
    // the rate cell.
    if (D(r.Tt(ColArt::TasaIVA)) == 0) r.S(ColArt::TasaIVA, TD(c.a.PIVA));
    r.S(ColArt::Importe, FmtMoneda(r.T(ColArt::Importe)));
    QString letra = c.L;
    r.S(ColArt::PrecioSinIVA, TM(t.ImporteSinIvaSegunLetra(M(r.T(ColArt::Importe)), letra, B(r.T(ColArt::EsExento)),
                                                           c.v.Exento(2), D(r.T(ColArt::TasaIVA)))));
    // An exempt line (-1) repeats its net price as the price with VAT. Otherwise letter B copies
    // Importe as it is, and the other letters add VAT to the net price unless the list price
    // already includes it.
    if (vb::CInt(vb::Val(r.Tt(ColArt::EsExento))) != -1) {
        if (Igual(c.L.trimmed(), QStringLiteral("B")))
            r.S(ColArt::PrecioConIVA, r.T(ColArt::Importe));
        else if (r.T(ColArt::ListaConIVA) != u"-1")
            r.S(ColArt::PrecioConIVA, FmtMoneda(t.ImporteConIva(M(r.T(ColArt::PrecioSinIVA)), D(r.T(ColArt::TasaIVA)))));
        else
            r.S(ColArt::PrecioConIVA, QStringLiteral("0"));
    } else {
        r.S(ColArt::PrecioConIVA, FmtMoneda(r.T(ColArt::PrecioSinIVA)));
    }
    TotalizaLineaYDocumento(c);
}

// A unit without equivalence: the line keeps its coefficient and prices (writing "1" and "*"
// over a converted line would lose the coefficient its prices carry).
void SinEquivalencia(Contexto& c) {
    c.v.HayError() = true;
    dlg::MsgBox(QStringLiteral("La Unidad Informada no Tiene Equivalencias con la unidad Base"), dlg::vbOKOnly);
}

// ---- the paths ----

void ConversionCantidadEquivalente(Contexto& c, QLineEdit* Editor, const QString& Campo) {
    const Fila& r = c.r;
    // The coefficient comes from the two quantities and not from the equivalence table: 24 base
    // units entered as 2 equivalent ones give K = 12, and the unit prices are then converted with
    // "*" and 12. The caller has checked that neither quantity is 0.
    const double K = Divide(M(r.T(ColArt::Cantidad)).ToDouble(), M(r.T(ColArt::CantidadEquiv)).ToDouble());
    const QString O = QStringLiteral("*");
    r.S(ColArt::Coeficiente, TD(K));
    r.S(ColArt::TipoCoeficiente, O);
    // The order of these copies matters. The base quantity must take the old quantity before it is
    // overwritten, and the line must take the equivalent unit before that cell receives the base
    // unit. In the example the line ends with quantity 2 and base quantity 24.
    r.S(ColArt::CantidadBase, r.T(ColArt::Cantidad));
    r.S(ColArt::Cantidad, r.T(ColArt::CantidadEquiv));
    r.S(ColArt::Unidad, r.T(ColArt::UnidadEquiv));
    r.S(ColArt::UnidadEquiv, r.T(ColArt::UnidadBase));
    for (int col : {ColArt::Importe, ColArt::Costo, ColArt::ImporteListaCargado}) r.Convierte(col, O, K);
    QString letra = c.L;
    r.S(ColArt::PrecioSinIVA, TM(c.v.Totales().ImporteSinIvaSegunLetra(M(r.T(ColArt::Importe)), letra,
                                                                       B(r.T(ColArt::EsExento)), c.v.Exento(2),
                                                                       D(r.T(ColArt::TasaIVA)))));
    r.Convierte(ColArt::Impuestos, O, K);
    // The open editor still shows the quantity as typed; without this it would disagree with the
    // cell just changed.
    if (Editor && Igual(Campo.trimmed(), QStringLiteral("cantidad"))) Editor->setText(r.T(ColArt::Cantidad));
    TotalizaLineaYDocumento(c);
}

// The line's unit against `desde`: its operator and coefficient written into the row; false
// (and the no-equivalence rule applied) when the article has none.
bool FijaEquivalencia(Contexto& c, const QString& desde, QString& O, double& K) {
    // The row is written only after the lookup succeeds, so on false the line keeps its
    // coefficient, operator and prices, and the caller must return without converting. O and K
    // carry the result to the caller's own conversions.
    const Fila& r = c.r;
    QString equiv = desde;
    bool sinUnidad = false;
    if (!IdArticuloTieneEquivalencias(r.Tt(ColArt::Codigo), r.T(ColArt::Unidad), O, equiv, K, sinUnidad)) {
        SinEquivalencia(c);
        return false;
    }
    r.S(ColArt::Coeficiente, TD(K));
    r.S(ColArt::TipoCoeficiente, O);
    return true;
}

// Takes a line priced in its base unit to another unit. The net price, the price with VAT and the
// line totals are converted along with the rest, so the line is not totalled again and just the
// document total is refreshed.
void CambioANuevaUnidad(Contexto& c) {
    const Fila& r = c.r;
    QString O;
    double K = 0;
    if (!FijaEquivalencia(c, r.Tt(ColArt::UnidadBase), O, K)) return;
    for (int col : {ColArt::Importe, ColArt::Costo, ColArt::Impuestos, ColArt::ITC, ColArt::PrecioAnterior,
                    ColArt::PrecioSinIVA, ColArt::Total, ColArt::TotalFinal, ColArt::PrecioConIVA})
        r.Convierte(col, O, K);
    TotalDocumento(c.v, false);
}

// The price was loaded in another unit, so the equivalence is looked up against that loaded unit
// and not against the base. Just the price and the cost are converted; ActualizaPreciosLinea
// derives the net price, the price with VAT and the totals from them.
void RetornoAUnidadBase(Contexto& c) {
    const Fila& r = c.r;
    QString O;
    double K = 0;
    if (!FijaEquivalencia(c, r.Tt(ColArt::UnidadCargada), O, K)) return;
    for (int col : {ColArt::Importe, ColArt::Costo}) r.Convierte(col, O, K);
    ActualizaPreciosLinea(c);
}

// The line went back to the base unit its price refers to, but still carries the
// coefficient of the unit it left: its per-unit amounts are turned back before re-pricing.
bool DeshaceConversion(Contexto& c) {
    const Fila& r = c.r;
    // In timber mode the coefficient may be a piece length, and turning prices back by it would
    // spoil them.
    if (gMaderera) return false;
    const double K = D(r.T(ColArt::Coeficiente));
    const QString O = r.Tt(ColArt::TipoCoeficiente);
    // A coefficient of 0 or 1, or an unknown operator, means there is no conversion to turn back;
    // the caller then goes on to the ordinary re-pricing.
    if (K == 0 || K == 1 || (O != u"*" && O != u"/")) return false;
    // A price that was converted with "*" and 12 is now converted with "/" and 12. The net price
    // and the price with VAT are left out because the caller rebuilds them from Importe.
    const QString inverso = O == u"*" ? QStringLiteral("/") : QStringLiteral("*");
    for (int col : {ColArt::Importe, ColArt::Costo, ColArt::Impuestos, ColArt::ITC, ColArt::PrecioAnterior})
        r.Convierte(col, inverso, K);
    // Resetting the pair keeps the next run from turning the same prices back a second time.
    r.S(ColArt::Coeficiente, QStringLiteral("1"));
    r.S(ColArt::TipoCoeficiente, QStringLiteral("*"));
    return true;
}

void ConviertePrecioMaderera(Contexto& c, bool UsaLargoAnterior) {
    const Fila& r = c.r;
    const bool hojas = Igual(r.T(ColArt::Unidad), gMadHojas);
    Currency T = M(r.T(ColArt::Espesor));
    Currency W = M(r.T(ColArt::Ancho));
    // The scaled measures are used just for this calculation; the thickness and width cells keep
    // what was entered.
    if (hojas) {
        T = Moneda(T.ToDouble() / 2.54);
        W = Moneda(W.ToDouble() / 2.54);
    }
    // Starts from the price in its own unit and not from Importe, so running this again after a
    // change of measures does not pile one conversion on another.
    Currency X = M(r.T(ColArt::ImporteUnidadPrecio));
    // Without this case the table would multiply by a width of 0 and the price would be lost. It
    // reads the thickness cell itself, not the scaled T: a price of 100 with 1.5 in that cell
    // gives 150.
    if (hojas && M(r.T(ColArt::Coeficiente)) == Currency{} && M(r.T(ColArt::Ancho)) == Currency{} &&
        M(r.T(ColArt::Espesor)) > Currency{} && Igual(r.T(ColArt::UnidadPrecio), gMadM2)) {
        // Sheets priced by the square metre without measures: the thickness holds the area.
        X = X * M(r.T(ColArt::Espesor));
    } else {
        // The table gets the mapped units, while AplicaLargos reads the raw ones from the row to
        // find out whether pieces are involved.
        X = ConvierteMaderera(X, UnidadMaderera(r.Tt(ColArt::UnidadPrecio)), UnidadMaderera(r.Tt(ColArt::Unidad)), T, W);
        X = AplicaLargos(X, r, ColArt::Unidad, ColArt::UnidadPrecio, UsaLargoAnterior);
    }
    r.S(ColArt::Importe, TM(X));
    ActualizaPreciosLinea(c);
}

void RepreciaOrdinaria(Contexto& c) {
    const Fila& r = c.r;
    clsTotales& t = c.v.Totales();
    QString letra = c.L;
    // The strict conversion comes before the first write, so a price that is not a number raises
    // the error with the row still untouched.
    Currency N = MonedaEstricta(r.T(ColArt::Importe));
    const QString tc = c.v.FNTC().trimmed();
    const bool proforma = Igual(tc, QStringLiteral("FP")) || Igual(tc, QStringLiteral("NCFP"));
    if (c.a.PreciosFinales) {
        // A proforma keeps its entered price as the net price, unless the setting asks for VAT to
        // be taken out of it as on other documents.
        if (!proforma || c.a.RobaIvaProforma) {
            // The unit taxes come off before the VAT does, so VAT is not extracted from them: with
            // a price of 131 and taxes of 10, the letter rule works on 121.
            N = N - (M(r.T(ColArt::Impuestos)) + M(r.T(ColArt::ITC)));
            N = t.ImporteSinIvaSegunLetra(N, letra, B(r.T(ColArt::EsExento)), c.v.Exento(2), D(r.T(ColArt::TasaIVA)));
        }
    } else {
        N = t.ImporteSinIvaSegunLetra(M(r.T(ColArt::Importe)), letra, B(r.T(ColArt::EsExento)), c.v.Exento(2),
                                      D(r.T(ColArt::TasaIVA)));
    }
    r.S(ColArt::Importe, TM(M(r.T(ColArt::Importe))));
    r.S(ColArt::PrecioAnterior, TM(M(r.T(ColArt::PrecioAnterior))));
    r.S(ColArt::PrecioSinIVA, TM(N));
    // On this path the line is in its base unit and has no conversion pending, so the neutral pair
    // is written.
    r.S(ColArt::Coeficiente, QStringLiteral("1"));
    r.S(ColArt::TipoCoeficiente, QStringLiteral("*"));
    // A line marked "1" as exempt keeps its rate of 0; the others get the default, which must be
    // in place before the price with VAT is worked out.
    if (r.Tt(ColArt::EsExento) != u"1" && D(r.Tt(ColArt::TasaIVA)) == 0) r.S(ColArt::TasaIVA, TD(c.a.PIVA));
    r.S(ColArt::PrecioConIVA, TM(t.ImporteConIva(N, DobleEstricto(r.T(ColArt::TasaIVA)))));
    RecalculaUnidadesGrilla(c.g);
    TotalizaLineaYDocumento(c);
}

// Restores a walk's flag whatever way the walk ends.
class Bandera {
public:
    // Remembers the value found and puts that back, not a plain false, so a walk started inside
    // another one does not clear the outer flag. The flag must outlive this object.
    Bandera(bool& b, bool valor) : b_(b), antes_(b) { b_ = valor; }
    ~Bandera() { b_ = antes_; }
    Bandera(const Bandera&) = delete;
    Bandera& operator=(const Bandera&) = delete;

private:
    bool& b_;
    bool antes_;
};

}  // namespace

// ---- the article line recalculation ----

void RecalculaLineaArticulo(VentanaRecalculo& v, const AjustesRecalculo& a, bool UsaLargoAnterior, QLineEdit* Editor,
                            const QString& Campo) {
    // Chooses a single path for the current row, and the order of the tests decides which: the
    // quantity equivalence first, then timber, then the comparison of the line's unit with the
    // base unit and with the unit the price was loaded in. The ordinary re-pricing is what
    // remains.
    FlexGrid* g = v.Grilla(2);
    if (!g || g->Row() < 1 || g->Row() >= g->Rows()) return;
    Contexto c{v, a, *g, Fila{*g, g->Row()}, QString()};
    const Fila& r = c.r;
    c.L = v.LetraComprobante(a.CondIvaEmpresa, v.TextoEncabezado(QStringLiteral("CONDICIONIVA")));
    // With this setting, orders (NP) skip the quantity equivalence and are priced by their units
    // like other lines.
    const bool soloPreparados = Igual(v.CaptionLblTC().trimmed(), QStringLiteral("NP")) && a.SoloPedidosPreparados;
    if (!soloPreparados && r.T(ColArt::PideEquivalencia) == u"-1" && M(r.T(ColArt::CantidadEquiv)) != Currency{} &&
        M(r.T(ColArt::Cantidad)) != Currency{}) {
        ConversionCantidadEquivalente(c, Editor, Campo);
        return;
    }
    const QString U = UnidadMaderera(r.Tt(ColArt::Unidad));
    if (r.Tt(ColArt::Unidad).isEmpty()) return;
    const QString P = UnidadMaderera(r.Tt(ColArt::UnidadPrecio));
    // Both units must be timber units; a line with just one of them goes on to the ordinary unit
    // comparison.
    if (gMaderera && EsUnidadMaderera(P) && EsUnidadMaderera(U)) {
        ConviertePrecioMaderera(c, UsaLargoAnterior);
        return;
    }
    const QString u5 = r.Tt(ColArt::Unidad), u44 = r.Tt(ColArt::UnidadBase), u70 = r.Tt(ColArt::UnidadCargada);
    // With base unit UN, a line changed to CJ whose price was loaded in UN is converted to CJ. If
    // the price was loaded in CJ it already fits the line, and converting it would apply the
    // coefficient twice.
    if (!Igual(u5, u44)) {
        if (Igual(u5, u70)) return;
        CambioANuevaUnidad(c);
        return;
    }
    // The opposite case: the line is in its base unit but the price was loaded in another, so it
    // is brought back to the base.
    if (!u70.isEmpty() && !Igual(u70, u5)) {
        RetornoAUnidadBase(c);
        return;
    }
    // The loaded unit is blank or equal to the line's here, so a leftover coefficient can only be
    // seen in the row itself.
    if (DeshaceConversion(c)) {
        ActualizaPreciosLinea(c);
        return;
    }
    RepreciaOrdinaria(c);
}

// ---- timber measures ----

void CalculaMedidasMaderera(FlexGrid& g, bool UsaLargoAnterior) {
    if (g.Row() < 1 || g.Row() >= g.Rows()) return;
    const Fila r{g, g.Row()};
    const QString U = UnidadMaderera(r.Tt(ColArt::Unidad));
    const QString P = UnidadMaderera(r.Tt(ColArt::UnidadPrecio));
    if (!gMaderera || !EsUnidadMaderera(P) || !EsUnidadMaderera(U)) return;
    const Currency T = M(r.T(ColArt::Espesor)), W = M(r.T(ColArt::Ancho));
    // The units go in the same order as for a price because the factor is the same: if one line
    // unit holds 3 price units, a price of 10 becomes 30, and a quantity of 4 becomes 12 price
    // units.
    Currency Q = ConvierteMaderera(M(r.T(ColArt::Cantidad)), P, U, T, W);
    Q = AplicaLargos(Q, r, ColArt::Unidad, ColArt::UnidadPrecio, UsaLargoAnterior);
    r.S(ColArt::CantidadEquiv, TM(Q));
}

// ---- bulk units ----

short redondearEntero(double valor) {
    // Rounds up to the next whole number: 12 stays 12, 12.01 gives 13 and -2.5 gives -2. A result
    // outside the range of a short raises the overflow error instead of wrapping round.
    double r = std::floor(valor);
    if (valor - r > 0) r += 1;
    if (r < std::numeric_limits<short>::min() || r > std::numeric_limits<short>::max())
        vb::err::Lanza(vb::err::kDesbordamiento);
    return static_cast<short>(r);
}

void CalculaCantidadEquivalente(FlexGrid& g, Currency& CoeficienteEquivalencia, QWidget* padre) {
    if (g.Row() < 1 || g.Row() >= g.Rows()) return;
    const Fila r{g, g.Row()};
    if (!Igual(r.T(ColArt::PideEquivalencia), QStringLiteral("-1"))) return;
    DB_Dll& db = gDB();
    // Article and unit codes are fitted to 25 and 4 characters, the widths used for these keys
    // throughout the file; the same code at another width might not match.
    const QString articulo = Utilidades::AjustaLargo(r.T(ColArt::Codigo), 25);
    const auto coeficiente = [&](const QString& de, const QString& a) {
        const QString condicion = QStringLiteral(" idarticulo = ") + db.SQLValue(articulo) + QStringLiteral(" and idunidad = ") +
                                  db.SQLValue(Utilidades::AjustaLargo(de, 4)) + QStringLiteral(" and idunidad_equiv= ") +
                                  db.SQLValue(Utilidades::AjustaLargo(a, 4));
        return db.DatosTabla(QStringLiteral("s_ta_equiv"), articulo, QStringLiteral("Coeficiente"),
                             QStringLiteral("idarticulo"), 8, condicion, true, false)
            .toString();
    };
    // The equivalence may be stored in one direction only, so the reverse is tried when the first
    // gives no text. For a quantity of 10, a direct coefficient of 0.4 multiplies to 4, and a
    // reverse one of 2.5 divides to the same 4.
    QString texto = coeficiente(r.T(ColArt::Unidad), gUnidadMedidaBL);
    bool inverso = false;
    if (texto.isEmpty()) {
        texto = coeficiente(gUnidadMedidaBL, r.T(ColArt::Unidad));
        inverso = true;
    }
    // The caller receives the coefficient as found, with no sign of which direction it came from,
    // or 1 when there is no equivalence.
    CoeficienteEquivalencia = M(texto);
    const Currency Q = M(r.T(ColArt::Cantidad));
    QString propuesta;
    if (CoeficienteEquivalencia != Currency{}) {
        const double valor = inverso ? Q.ToDouble() / CoeficienteEquivalencia.ToDouble() : (Q * CoeficienteEquivalencia).ToDouble();
        // The proposal is rounded up so that a part unit counts as a whole one: 10 / 3 proposes 4.
        propuesta = QString::number(redondearEntero(valor));
    } else {
        CoeficienteEquivalencia = Currency::DesdeEntero(1);
        propuesta = TM(Q);
    }
    FrmPideEquivalencia d(padre);
    d.lblArticulo->setText(r.T(ColArt::Codigo) + QStringLiteral(" - ") + r.T(ColArt::Descripcion));
    d.txtUD->setText(gUnidadMedidaBL);
    d.txtEquiv->setText(propuesta);
    // Cancelling keeps the line's earlier bulk quantity.
    if (dlg::MostrarModal(d) == QDialog::Accepted) r.S(ColArt::CantBl, d.Equiv);
    // The unit and quantity are recorded whether the dialog was accepted or cancelled.
    r.S(ColArt::UnidadEquiv, r.T(ColArt::Unidad));
    r.S(ColArt::CantidadEquiv, r.T(ColArt::Cantidad));
}

// ---- status labels ----

EstadoLineaArticulo MuestraMarca(FlexGrid& g) {
    // Besides gathering the label texts, this updates the row's base quantity, so calling it is
    // not a pure read. A row outside the grid returns the empty state and writes nothing.
    EstadoLineaArticulo e;
    const int fila = g.Row();
    if (fila < 1 || fila >= g.Rows()) return e;
    const Fila r{g, fila};
    // A row without a description borrows the quantity and description of the row above; the
    // remaining texts still come from the current row.
    const int fd = r.Tt(ColArt::Descripcion).isEmpty() && fila > 1 ? fila - 1 : fila;
    e.Detalle = Utilidades::AlineaIzquierda(g.TextMatrix(fd, ColArt::Cantidad), 8) + QLatin1Char(' ') +
                g.TextMatrix(fd, ColArt::Descripcion).trimmed();
    e.CodigoBarra = r.Tt(ColArt::CodigoBarras);
    e.Marca = r.Tt(ColArt::DescripcionTipo);
    // The lot takes the place of the presentation only when there is no serial number.
    if (!r.Tt(ColArt::NroLote).isEmpty() && r.Tt(ColArt::NroSerie).isEmpty()) {
        e.Presentacion = Utilidades::QuitaCaracteres(r.T(ColArt::NroLote), QString(QChar(255)) + QLatin1Char('|'));
        e.EsLote = true;
    } else {
        e.Presentacion = r.Tt(ColArt::Presentacion);
    }
    const QString base = r.Tt(ColArt::UnidadBase), unidad = r.Tt(ColArt::Unidad);
    if (!base.isEmpty() && !Igual(base, unidad)) {
        // The line's unit is shown until a coefficient tells the base quantity.
        e.UnidadBase = unidad;
        if (M(r.T(ColArt::Coeficiente)) > Currency{}) {
            bool ok1 = false, ok2 = false;
            // Any operator other than "*" divides; the test for a positive coefficient above keeps
            // 0 out of that division. A quantity of 3 with "*" and 12 stores 36 as the base
            // quantity and shows it after "Equiv. ".
            const double q = vb::CDbl(r.T(ColArt::Cantidad), &ok1), k = vb::CDbl(r.T(ColArt::Coeficiente), &ok2);
            // A quantity that is not a number leaves the previous base quantity.
            if (ok1 && ok2) r.S(ColArt::CantidadBase, TD(r.T(ColArt::TipoCoeficiente) == u"*" ? q * k : q / k));
            e.UnidadBase = QStringLiteral("Equiv. ") + TM(M(r.T(ColArt::CantidadBase))) + QLatin1Char(' ') + base;
        } else {
            r.S(ColArt::CantidadBase, r.T(ColArt::Cantidad));
        }
        if (gMaderera && Igual(unidad, gMadTiras.trimmed())) {
            // For strips the coefficient is the length of the piece: 10 strips of 3 give ML= 30,
            // and the M2 figure is 30 times the width and gMadMLM2. This text replaces the
            // equivalence and is also kept in the row.
            const double ml = (M(r.T(ColArt::Coeficiente)) * M(r.T(ColArt::Cantidad))).ToDouble();
            const double m2 = ml * (M(r.T(ColArt::Ancho)) * M(gMadMLM2)).ToDouble();
            e.UnidadBase = QStringLiteral("ML= ") + TD(ml) + QStringLiteral(" M2=") + TD(m2);
            r.S(ColArt::PrecioOferta, e.UnidadBase);
        }
    } else {
        r.S(ColArt::CantidadBase, r.T(ColArt::Cantidad));
        e.UnidadBase = unidad;
    }
    return e;
}

// ---- warehouse stock limits ----

namespace {
// dd/mm of the clock's year; invalid when the text does not make a date.
QDate DiaMes(const QString& ddmm, int anio) {
    return QDate::fromString(ddmm.trimmed() + QLatin1Char('/') + QString::number(anio), QStringLiteral("d/M/yyyy"));
}
}  // namespace

bool EnTemporada(const QString& desde, const QString& hasta, const QDate& fecha) {
    if (!fecha.isValid() || desde.trimmed().isEmpty() || hasta.trimmed().isEmpty()) return false;
    const QDate ini = DiaMes(desde, fecha.year()), fin = DiaMes(hasta, fecha.year());
    if (!ini.isValid() || !fin.isValid()) return false;
    // A start later than the end means a season that runs over the new year: from 1/11 to 28/2, 15
    // January belongs to it and 1 June does not. Both end days are included.
    if (ini > fin) return fecha >= ini || fecha <= fin;
    return fecha >= ini && fecha <= fin;
}

void AsignaStockMinMaxDeposito(FlexGrid& g, const DatosStockDeposito& d) {
    // Saved first because the colouring step moves to column 0 and the last step returns here.
    const int colAnterior = g.Col();
    if (g.Row() < 1 || g.Row() >= g.Rows()) return;
    const Fila r{g, g.Row()};
    DB_Dll& db = gDB();
    const QString articulo = Utilidades::AjustaLargo(r.T(ColArt::Codigo), 25);
    QString deposito = Utilidades::AjustaLargo(r.T(ColArt::Deposito), 4);
    // The line's own warehouse comes first, then the one passed in, then the fixed "   1", already
    // padded to the key's width.
    if (deposito.trimmed().isEmpty()) deposito = Utilidades::AjustaLargo(d.Deposito, 4);
    if (deposito.trimmed().isEmpty()) deposito = QStringLiteral("   1");
    if (d.Sucursal.trimmed() == u"9990" || articulo.trimmed().isEmpty()) return;
    double stock = 0;
    Currency minimo, maximo;
    Recordset rs;
    QString desde, hasta;
    // Captures by reference and reads the season texts when called, so it must wait until the
    // row's dates have been loaded.
    const auto enRango = [&] { return vb::IsDate(d.Fecha) && EnTemporada(desde, hasta, vb::CDate(d.Fecha).date()); };
    const auto numero = [](const QVariant& v) {
        // A null limit is raised as an error, and so reaches the Retry or Ignore decision, instead
        // of passing for a limit of 0.
        if (v.isNull()) vb::err::Lanza(vb::err::kUsoNoValidoDeNull);
        return M(v.toString());
    };
    // The steps share the locals above and depend on their order: limits are read before they are
    // written to the grid, and the colour comes after the limits are settled.
    const QList<std::function<bool()>> pasos = {
        [&] { stock = M(r.T(ColArt::StockDisponible)).ToDouble(); return true; },
        [&] {
            QString sql = QStringLiteral("select * from V_TA_DEPOSITO_MM where idarticulo = ") + db.SQLValue(articulo) +
                          QStringLiteral(" and iddeposito = ") + db.SQLValue(deposito);
            db.AbrirRecordset(sql, rs);
            return true;
        },
        [&] {
            // With no row for this warehouse the limits stay at 0, and a later step falls back to
            // those in the grid.
            if (rs.State() != Recordset::adStateOpen || rs.Eof()) return true;
            minimo = numero(rs.Campo(QStringLiteral("Minimo")));
            maximo = numero(rs.Campo(QStringLiteral("Maximo")));
            desde = Utilidades::ValorCampoTexto(Utilidades::ValorCampo(rs.Campo(QStringLiteral("DDMM_DESDE"))));
            hasta = Utilidades::ValorCampoTexto(Utilidades::ValorCampo(rs.Campo(QStringLiteral("DDMM_HASTA"))));
            // In season, the seasonal limits replace the general ones just read.
            if (enRango()) {
                maximo = numero(rs.Campo(QStringLiteral("Maximo_DDMM")));
                minimo = numero(rs.Campo(QStringLiteral("Minimo_DDMM")));
            }
            return true;
        },
        [&] { db.CierraRecordset(rs); return true; },
        [&] {
            // Only positive limits overwrite the grid. When both are 0, the row's existing values
            // are taken, so the colour still has a minimum to compare with.
            if (maximo > Currency{}) r.S(ColArt::StockMaximo, TM(maximo));
            if (minimo > Currency{}) r.S(ColArt::PuntoPedido, TM(minimo));
            if (minimo + maximo == Currency{}) {
                minimo = M(r.T(ColArt::PuntoPedido));
                maximo = M(r.T(ColArt::StockMaximo));
            }
            return true;
        },
        [&] { r.S(ColArt::StockDisponible, TD(stock)); return true; },
        [&] {
            // The plain quantity is the starting value and stands when the units match or the
            // operator is neither "*" nor "/".
            r.S(ColArt::CantidadBase, TM(M(r.T(ColArt::Cantidad))));
            if (!IgualTexto(Utilidades::AjustaLargo(r.T(ColArt::UnidadBase), 4), Utilidades::AjustaLargo(r.T(ColArt::Unidad), 4))) {
                const QString op = r.T(ColArt::TipoCoeficiente);
                if (op == u"*")
                    r.S(ColArt::CantidadBase, TD(DobleEstricto(r.T(ColArt::Cantidad)) * M(r.T(ColArt::Coeficiente)).ToDouble()));
                else if (op == u"/")
                    r.S(ColArt::CantidadBase,
                        TD(Divide(DobleEstricto(r.T(ColArt::Cantidad)), M(r.T(ColArt::Coeficiente)).ToDouble())));
            }
            return true;
        },
        [&] {
            const double min = minimo.ToDouble();
            // With a minimum of 10, a stock of 12 gives level 1 and a stock of 8 gives level 2.
            // With no minimum, a positive stock gives level 0. What is left, such as a stock
            // exactly at the minimum, stays at 3.
            int nivel = 3;
            if (stock > 0 && min == 0) nivel = 0;
            else if (min > 0 && stock > min) nivel = 1;
            else if (min > 0 && stock < min) nivel = 2;
            bool ok = true;
            const QString texto = d.Niveles[nivel].trimmed();
            // A level without a colour, or with 0, ends up with the default colour two lines
            // below; text that is not a number is an error.
            const long long color = texto.isEmpty() ? 0 : static_cast<long long>(vb::CDbl(texto, &ok));
            if (!ok) vb::err::Lanza(vb::err::kTiposNoCoinciden);
            g.SetCellBackColor(r.f, g.Col(), controles::ColorDeVB(color == 0 ? 16777215 : int(color)));
            g.SetCol(0);
            return true;
        },
        [&] { g.SetCol(colAnterior); return true; },
    };
    // Every step under one handler: Retry repeats it, Ignore goes on, anything else leaves.
    for (qsizetype i = 0; i < pasos.size();) {
        ErrorPrograma error;
        try {
            pasos[i]();
            // Advances only after the step has finished, so a failed step is still the current one
            // when the answer is handled.
            ++i;
            continue;
        } catch (const ExcepcionBD& e) {
            error = ErrorDe(e);
        } catch (const vb::ErrorVB& e) {
            error = ErrorPrograma{e.numero, e.descripcion, QString()};
        }
        // Retrying repeats just the failed step and does not undo what earlier ones wrote. Leaving
        // returns at once, without running the steps still to come.
        switch (DecisionDeRespuesta(db.TratamientoErrores(error, 18, QString()))) {
            case DecisionPaso::Reintentar: break;
            case DecisionPaso::Seguir: ++i; break;
            case DecisionPaso::Salir: return;
        }
    }
}

// ---- side checks ----

void CopiaDatosArticuloRepetido(FlexGrid& g, const QString& IdArticulo, int Fila_) {
    const int filas = g.Rows();
    const QString codigo = IdArticulo.trimmed();
    for (int f = 1; f < filas; ++f) {
        // The row being filled is passed over, as it would match itself; the first other row from
        // the top with the same code is the source.
        if (f == Fila_ || !Igual(g.TextMatrix(f, ColArt::Codigo).trimmed(), codigo)) continue;
        for (int col : {ColArt::Coeficiente, ColArt::Unidad, ColArt::Importe, ColArt::UnidadPrecio, ColArt::ImporteUnidadPrecio})
            g.SetTextMatrix(Fila_, col, g.TextMatrix(f, col));
        return;
    }
}

bool ArticuloEnListaPrecios(const QString& IdArticulo, const QString& TC, const QString& IdLista, bool ModificaListaPrecios,
                            bool DevolucionProveedores, bool& HayError, QString& Mensaje, QLineEdit* txtEdit2) {
    // Price-list changes and supplier returns are exempt from the check, except on FC, NC and ND
    // documents, where it still applies.
    if ((ModificaListaPrecios || DevolucionProveedores) &&
        !Utilidades::EstaEnLista(TC, {QStringLiteral("FC"), QStringLiteral("NC"), QStringLiteral("ND")}))
        return true;
    // With no list named there is nothing to check against, so the article is accepted.
    if (IdLista.trimmed().isEmpty()) return true;
    DB_Dll& db = gDB();
    const QString condicion = QStringLiteral("IDARTICULO=") + db.SQLValue(Utilidades::AjustaLargo(IdArticulo, 25)) +
                              QStringLiteral(" AND IDLISTA=") + db.SQLValue(Utilidades::AjustaLargo(IdLista, 4)) +
                              QStringLiteral(" AND TIPOLISTA='V'");
    if (db.ExisteEnTabla(QStringLiteral("V_MA_PRECIOS"), QString(), QString(), nullptr, 8, condicion, true)) return true;
    // A refusal empties the editor when one is given and leaves the text in Mensaje; showing it is
    // up to the caller.
    if (txtEdit2) txtEdit2->clear();
    Mensaje = QStringLiteral("El Artículo (") + IdArticulo.trimmed() + QStringLiteral(") informado no existe en la lista de precios (") +
              IdLista.trimmed() + QStringLiteral(") especificada");
    HayError = true;
    return false;
}

QString SentenciaSQL1(const FlexGrid& g) {
    DB_Dll& db = gDB();
    QDateTime hoy = ObtieneFechaServidor();
    // The query compares FECHA by equality with the server's day, so the time of day must not take
    // part.
    hoy.setTime(QTime(0, 0));
    // Without a valid current row the code is empty, and the statement is still complete.
    const QString articulo = g.Row() >= 1 && g.Row() < g.Rows() ? g.TextMatrix(g.Row(), ColArt::Codigo) : QString();
    return QStringLiteral(" SELECT V_MV_CPTEINSUMOS.id,V_MV_CPTE.IDCOMPROBANTE , V_MV_CPTEINSUMOS.Cantidad FROM ") +
           QStringLiteral(" V_MV_CPTE INNER JOIN V_MV_CPTEINSUMOS ON ") + QStringLiteral(" V_MV_CPTE.TC=V_MV_CPTEINSUMOS.TC AND") +
           QStringLiteral(" V_MV_CPTE.IDCOMPROBANTE=V_MV_CPTEINSUMOS.IDCOMPROBANTE WHERE ") +
           QStringLiteral(" V_MV_CPTE.TC='NP' AND V_MV_CPTE.FECHAPREPARACION IS NULL ") + QStringLiteral(" AND V_MV_CPTE.FECHA='") +
           db.FechaSQL(hoy) + QStringLiteral("' AND V_MV_CPTE.ANULADA=0") + QStringLiteral(" AND V_MV_CPTE.FINALIZADA=0") +
           QStringLiteral(" AND V_MV_CPTE.UNEGOCIO=") + db.SQLValue(Utilidades::AjustaLargo(gUnegocio, 4)) +
           QStringLiteral(" AND V_MV_CPTEINSUMOS.IDARTICULO=") + db.SQLValue(Utilidades::AjustaLargo(articulo, 25)) +
           QStringLiteral(" ");
}

// ---- grid totalisers ----

}  // namespace recalculo

// Runs a code through the same check as an entry in the article editor, placed on column 0. The
// text must be set before CampoValida runs; callers read the result from HayError.
void VentanaRecalculo::ValidaCodigoArticulo(const QString& codigo) {
    QLineEdit* ed = Editor(2);
    ed->setText(codigo);
    TextPropiedades(ed, 0);
    CampoValida(ed);
}

namespace recalculo {

// Walks the article lines, optionally reloading their list prices, and validates each code until
// one is refused. ClasePrecio is written only when prices are recalculated for a line that has a
// code.
void TotalizarDetalleArticulos(VentanaRecalculo& v, const AjustesRecalculo& a, bool Calcular, int& ClasePrecio) {
    FlexGrid* g = v.Grilla(2);
    QLineEdit* ed = v.Editor(2);
    if (!g || !ed) return;
    Bandera procesando(v.ProcesandoArticulos(), true);
    const QString cliente = v.TextoEncabezado(QStringLiteral("CONDICIONIVA")).trimmed();
    clsTotales& t = v.Totales();
    const int filas = g->Rows();
    // Each line's check totals the document: the walk does it once, below.
    clsTotales::TotalAlFinal unaVez(t);
    QString rechazado;
    for (int L = 1; L < filas; ++L) {
        const Fila r{*g, L};
        double R = D(r.T(ColArt::TasaIVA));
        if (R == 0) R = a.PIVA;
        // The recalculation and the timber measures work on the grid's current row, so the row
        // must be selected before they are called.
        g->SetRow(L);
        g->SetCol(0);
        const QString codigo = r.Tt(ColArt::Codigo);
        if (Calcular && !codigo.trimmed().isEmpty()) {
            ClasePrecio = vb::CInt(vb::Val(v.TextoEncabezado(QStringLiteral("ClasePr"))));
            QString P = Utilidades::AjustaLargo(v.TextoEncabezado(QStringLiteral("IdLista")), 4);
            if (P.trimmed().isEmpty()) P = Utilidades::AjustaLargo(r.T(ColArt::Lista), 4);
            if (a.ListaPorItem && !r.Tt(ColArt::Lista).isEmpty()) P = Utilidades::AjustaLargo(r.Tt(ColArt::Lista), 4);
            // Timber lines do not reload their list price; the recalculation below starts from the
            // price per price unit already in the row.
            if (!gMaderera) {
                bool V = false;
                Currency S, S2;
                const QString tipo = v.TextoTipo().trimmed();
                static const QString kCuentaOrden = QStringLiteral("Factura por Cuenta y Orden");
                // For these documents no list price is looked up and S and S2 stay at 0.
                if (!Igual(tipo.left(kCuentaOrden.size()), kCuentaOrden)) {
                    QString fecha = v.TextoEncabezado(QStringLiteral("fecha"));
                    QString codPro;
                    Currency precioLista;
                    S = t.ImporteLista(P, ClasePrecio, r.T(ColArt::Codigo), V, S2, a.TipoLista, D(r.T(ColArt::TasaIVA)), fecha,
                                       M(v.TextoEncabezado(QStringLiteral("PorcRecargo"))).ToDouble(), a.MonedaCpte(), codPro,
                                       precioLista, false, nullptr, false, 0, nullptr, 0);
                }
                S = M(FmtMoneda(S));
                S2 = M(FmtMoneda(S2));
                r.S(ColArt::ListaConIVA, V ? QStringLiteral("-1") : QStringLiteral("0"));
                r.S(ColArt::PrecioSinIVA, TM(S));
                r.S(ColArt::PrecioAnterior, TM(S));
                r.S(ColArt::PrecioConIVA, TM(S2));
                // The reloaded price is in the base unit, so the row must say so before
                // RecalculaLineaArticulo runs. With the old coefficient or loaded unit left in
                // place, that call could convert a fresh price by a factor it does not carry.
                r.S(ColArt::Coeficiente, QStringLiteral("1"));
                r.S(ColArt::TipoCoeficiente, QStringLiteral("*"));
                r.S(ColArt::UnidadCargada, r.T(ColArt::UnidadBase));
                const QString T = v.LetraComprobante(a.CondIvaEmpresa, cliente).trimmed();
                // The entered price carries VAT with final prices or letters B and C, unless the
                // line or the grid is exempt. A list price that already includes VAT is used as it
                // came, so VAT is not added twice.
                if ((a.PreciosFinales || Utilidades::EstaEnLista(T, {QStringLiteral("B"), QStringLiteral("C")})) &&
                    vb::Val(r.Tt(ColArt::EsExento)) == 0 && !v.Exento(2))
                    r.S(ColArt::Importe, r.T(ColArt::ListaConIVA) == u"-1" ? TM(S2) : TM(t.ImporteConIva(S, R)));
                else
                    r.S(ColArt::Importe, TM(S));
            }
            RecalculaLineaArticulo(v, a, false, nullptr, QString());
            CalculaMedidasMaderera(*g, false);
            QString letra = v.LetraComprobante(a.CondIvaEmpresa, cliente);
            // Totalled last, once the price and the measures are in the line's unit.
            t.TotalizaLineaArticulos(g, L, letra, codigo.trimmed(), false, false, v.Exento(2), true, QString(), true);
        }
        bool rechazada = false;
        {
            Bandera automatica(v.ValidacionAutomatica(), true);
            // Cleared before each check, so a refusal seen afterwards belongs to this line; an
            // error left by the recalculation above does not stop the walk.
            v.HayError() = false;
            v.ValidaCodigoArticulo(codigo);
            rechazada = v.HayError();
        }
        if (rechazada) {
            rechazado = codigo;
            // The walk ends at the first refused code, and the lines after it are neither
            // recalculated nor checked.
            break;
        }
    }
    // The editor ends as the walk always left it: on the code column, holding the refused code
    // or nothing, hidden.
    if (filas > 1) {
        ed->setText(rechazado);
        v.TextPropiedades(ed, 0);
    }
    ed->hide();
    // Closed by hand because its scope would otherwise last until after the document total below.
    unaVez.Cierra();
    TotalDocumento(v, true);
}

void TotalizarDetalleTareas(VentanaRecalculo& v) {
    FlexGrid* g = v.Grilla(1);
    QLineEdit* ed = v.Editor(1);
    if (!g || !ed) return;
    {
        // The inner block puts the flag back before the document is totalled.
        Bandera automatica(v.ValidacionAutomatica(), true);
        const int filas = g->Rows();
        for (int L = 1; L < filas; ++L) {
            g->SetRow(L);
            g->SetCol(0);
            v.TextPropiedades(ed, 0);
            ed->setText(g->TextMatrix(L, ColTarea::Codigo).trimmed());
            // Unlike in the article walk, a refused task does not end this one: the flag is
            // cleared and the next line is checked.
            v.HayError() = false;
            v.CampoValida(ed);
            ed->clear();
        }
    }
    ed->hide();
    TotalDocumento(v, true);
}

void TotalizarDetalleOtrosConceptos(VentanaRecalculo& v, const QString& CondivaEmpresa, const QString& CondivaCliente) {
    FlexGrid* g = v.Grilla(3);
    if (!g) return;
    const int filas = g->Rows();
    for (int L = 1; L < filas; ++L) {
        // With this grid exempt the amounts stay as they are, yet the document is still totalled
        // at the end.
        if (v.Exento(3)) continue;
        // A withholding takes no VAT, so its amount is the net one unchanged; the other concepts
        // get VAT according to the document's letter.
        if (g->TextMatrix(L, ColOtro::EsRetencion) == u"-1") {
            g->SetTextMatrix(L, ColOtro::Importe, g->TextMatrix(L, ColOtro::ImporteSinIVA));
        } else {
            const QString letra = v.LetraComprobante(CondivaEmpresa, CondivaCliente);
            g->SetTextMatrix(L, ColOtro::Importe,
                             TM(v.Totales().ImporteConIvaSegunLetra(M(g->TextMatrix(L, ColOtro::ImporteSinIVA)), letra, false,
                                                                   false, 0)));
        }
    }
    TotalDocumento(v, true);
}

}  // namespace recalculo
