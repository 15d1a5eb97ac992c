// Stand-in of the line cells' validation.
#include "entry/startup/ValidaCeldaSuplente.h"

#include <QLineEdit>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/ModValores.h"
#include "access/Sesion.h"
#include "ledger/numbering/ModNumeracion.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "pricing/RecalculoArticulo.h"
#include "pricing/clsTotales.h"
#include "stock/Equivalencias.h"

namespace {

// Always returns false, so a caller can show the message and refuse the cell in one return
// statement.
bool Rechaza(const QString& texto) {
    dlg::MsgBox(texto, dlg::vbCritical, QStringLiteral("Aviso al operador"));
    return false;
}
bool NoExiste(const QString& campo) {
    return Rechaza(QStringLiteral("El Código informado para el Campo: ") + campo + QStringLiteral(" no existe"));
}
// A number as the regional settings write it; an empty text is zero.
bool Numero(const QString& texto, double& valor) {
    // Blank text, spaces included, succeeds with 0, so an emptied price cell is accepted. On
    // failure valor is left as it was.
    const QString t = texto.trimmed();
    if (t.isEmpty()) {
        valor = 0;
        return true;
    }
    if (!vb::IsNumeric(t)) return false;
    valor = vb::CDbl(t);
    return true;
}
bool NoNumerico(const QString& campo) {
    return Rechaza(QStringLiteral("El valor informado para el Campo: ") + campo + QStringLiteral(" no es válido"));
}
QString Dinero(const Currency& c) { return vb::CStr(c); }

}  // namespace

// Defined here and not in the header, where clsTotales is only declared: unique_ptr needs the
// complete type to destroy it.
ValidaCeldaSuplente::ValidaCeldaSuplente() = default;
ValidaCeldaSuplente::~ValidaCeldaSuplente() = default;

// Sends the cell to the handler of its grid; false means the value was refused. With no grid, no
// editor or the caption row (row 0) there is nothing to check, and the cell is accepted. The
// handlers use totales_ without testing it, so it must be created here before they run.
bool ValidaCeldaSuplente::Valida(VentanaLineas& v, edicion::Grilla grilla, QLineEdit* e) {
    FlexGrid* g = v.Grid(grilla);
    if (!g || !e || g->Row() < 1) return true;
    if (!totales_) totales_ = std::make_unique<clsTotales>();
    const QString campo = controles::DataField(e);
    switch (grilla) {
        case edicion::Grilla::Articulos: return Articulo(v, *g, e, campo);
        case edicion::Grilla::Tareas: return Tarea(v, *g, e, campo);
        case edicion::Grilla::Otros: return Otro(v, *g, e, campo);
        case edicion::Grilla::Otra: return true;
    }
    return true;
}

// Works on the grid's current row and reads the article code from it, so the cells must be written
// before this is called.
void ValidaCeldaSuplente::TotalizaArticulo(VentanaLineas& v, FlexGrid& g) {
    // The same letter the article cases total the line with.
    QString letra = ObtieneLetraComprobante(Cfg(QStringLiteral("CONDIVA")), v.TextoEncabezado(QStringLiteral("CONDICIONIVA")).trimmed());
    totales_->TotalizaLineaArticulos(&g, g.Row(), letra, g.TextMatrix(g.Row(), ColArt::Codigo), false, false,
                                     v.Exento(edicion::Grilla::Articulos));
}

// The editor's data field picks the case: an article code fills the whole row, a number is checked
// and the line totalled, a unit is looked up and the line re-priced, and other fields are stored
// as typed.
bool ValidaCeldaSuplente::Articulo(VentanaLineas& v, FlexGrid& g, QLineEdit* e, const QString& campo) {
    const int f = g.Row();
    const QString texto = e->text();
    if (EsCodigo(campo, "IdArticulo")) {
        const QString codigo = texto.trimmed();
        // An empty code is accepted without touching the row, so what the line held stays.
        if (codigo.isEmpty()) return true;
        // An asterisk is stored as the code with no lookup, price or total.
        if (codigo == u"*") {
            g.SetTextMatrix(f, ColArt::Codigo, codigo);
            return true;
        }
        Recordset rs;
        if (!gDB().ExisteEnTabla(QStringLiteral("V_MA_ARTICULOS"), codigo, QStringLiteral("IDARTICULO"), &rs))
            return NoExiste(campo);
        // Validated by program (a totaliser's walk): the line keeps its record and price.
        if (auto* r = dynamic_cast<VentanaRecalculo*>(&v); r && r->ValidacionAutomatica()) return true;
        const QString unidad = rs.Texto(QStringLiteral("IDUNIDAD")).trimmed();
        const double tasa = rs.Campo(QStringLiteral("TASAIVA")).toDouble();
        // The code is stored as the record spells it, and the editor receives the same text at the
        // end.
        g.SetTextMatrix(f, ColArt::Codigo, rs.Texto(QStringLiteral("IDARTICULO")).trimmed());
        g.SetTextMatrix(f, ColArt::Descripcion, rs.Texto(QStringLiteral("DESCRIPCION")).trimmed());
        // All four unit columns start with the article's own unit; a later unit edit writes only
        // Unidad here before re-pricing.
        for (int c : {ColArt::Unidad, ColArt::UnidadPrecio, ColArt::UnidadBase, ColArt::UnidadCargada})
            g.SetTextMatrix(f, c, unidad);
        g.SetTextMatrix(f, ColArt::TasaIVA, vb::CStr(tasa));
        // Flags are kept as "-1" or "0" text; the price case below reads this one back as a
        // number, non-zero meaning exempt.
        g.SetTextMatrix(f, ColArt::EsExento, ValorBooleanoCampo(rs.Campo(QStringLiteral("EXENTO"))) ? QStringLiteral("-1") : QStringLiteral("0"));
        g.SetTextMatrix(f, ColArt::PideEquivalencia,
                        ValorBooleanoCampo(rs.Campo(QStringLiteral("PIDEEQUIVALENCIA"))) ? QStringLiteral("-1") : QStringLiteral("0"));
        g.SetTextMatrix(f, ColArt::PuntoPedido, rs.Texto(QStringLiteral("PUNTOPEDIDO")).trimmed());
        // Only a blank quantity becomes 1; a line already holding 3 keeps 3 when its code is
        // accepted again.
        if (g.TextMatrix(f, ColArt::Cantidad).trimmed().isEmpty()) g.SetTextMatrix(f, ColArt::Cantidad, QStringLiteral("1"));
        int clase = vb::CInt(vb::Val(v.TextoEncabezado(QStringLiteral("CLASEPR"))));
        // A blank price class in the header reads as 0, which is replaced by class 1.
        if (clase == 0) clase = 1;
        bool conIva = false;
        Currency precioConIva;
        QString fecha = v.TextoEncabezado(QStringLiteral("FECHA"));
        // Only the returned price is used; conIva and precioConIva are not read afterwards.
        const Currency precio = totales_->ImporteLista(v.TextoEncabezado(QStringLiteral("IDLISTA")).trimmed(), clase,
                                                       g.TextMatrix(f, ColArt::Codigo), conIva, precioConIva,
                                                       QStringLiteral("V"), tasa, fecha);
        g.SetTextMatrix(f, ColArt::ImporteLista, Dinero(precio));
        g.SetTextMatrix(f, ColArt::PrecioSinIVA, Dinero(precio));
        // Totalled last, once code, quantity, rate and price are in the row.
        TotalizaArticulo(v, g);
        e->setText(g.TextMatrix(f, ColArt::Codigo));
        return true;
    }
    if (EsCodigo(campo, "Cantidad") || EsCodigo(campo, "ArtImporte") || EsCodigo(campo, "PorcDtoArticulo") || EsCodigo(campo, "Importe_Ud")) {
        double valor = 0;
        if (!Numero(texto, valor)) return NoNumerico(campo);
        // The value goes to the grid's current column, not one derived from campo, so the cursor
        // must still be on the edited cell.
        const int col = g.Col();
        g.SetTextMatrix(f, col, texto.trimmed());
        if (EsCodigo(campo, "ArtImporte")) {
            QString letra = v.TextoEncabezado(QStringLiteral("LETRA")).trimmed();
            const bool exento = vb::Val(g.TextMatrix(f, ColArt::EsExento).trimmed()) != 0;
            // The typed price is turned into one without tax according to the header's letter and
            // the exemptions. Val stops at a comma, so the rate's comma becomes a point first:
            // "10,5" reads as 10.5 and not 10.
            const Currency sinIva = totales_->ImporteSinIvaSegunLetra(
                Currency::DesdeDouble(valor), letra, exento, v.Exento(edicion::Grilla::Articulos),
                vb::Val(g.TextMatrix(f, ColArt::TasaIVA).replace(QLatin1Char(','), QLatin1Char('.'))));
            g.SetTextMatrix(f, ColArt::PrecioSinIVA, Dinero(sinIva));
        }
        // On a line without an article code the number is kept but nothing is totalled.
        if (!g.TextMatrix(f, ColArt::Codigo).trimmed().isEmpty()) TotalizaArticulo(v, g);
        return true;
    }
    if (EsCodigo(campo, "IdUnidad")) {
        const QString unidad = texto.trimmed();
        if (!gDB().ExisteEnTabla(QStringLiteral("V_TA_UNIDAD"), unidad, QStringLiteral("IDUNIDAD"))) return NoExiste(campo);
        // Read before the cell is overwritten, so that CambiaUnidad can put it back if the
        // re-pricing fails.
        const QString anterior = g.TextMatrix(f, ColArt::Unidad);
        g.SetTextMatrix(f, ColArt::Unidad, unidad);
        return CambiaUnidad(v, g, anterior);
    }
    g.SetTextMatrix(f, g.Col(), texto);
    return true;
}

// The unit change goes through the line's re-pricing in its unit; refused, the row keeps its unit.
bool ValidaCeldaSuplente::CambiaUnidad(VentanaLineas& v, FlexGrid& g, const QString& anterior) {
    // A window that does not also implement VentanaRecalculo cannot re-price, and the new unit is
    // accepted as it is.
    auto* r = dynamic_cast<VentanaRecalculo*>(&v);
    if (!r) return true;
    // Cleared first, so an error left by earlier work is not taken for a refusal of this unit.
    r->HayError() = false;
    recalculo::RecalculaLineaArticulo(*r, r->Ajustes());
    if (!r->HayError()) return true;
    g.SetTextMatrix(g.Row(), ColArt::Unidad, anterior);
    return false;
}

// A task code fills its row from the task table; other fields are stored, and the line is totalled
// if it has a code.
bool ValidaCeldaSuplente::Tarea(VentanaLineas& v, FlexGrid& g, QLineEdit* e, const QString& campo) {
    const int f = g.Row();
    const QString texto = e->text();
    const QString letra = v.TextoEncabezado(QStringLiteral("LETRA")).trimmed();
    if (EsCodigo(campo, "IdTarea")) {
        const QString codigo = Utilidades::AjustaLargo(texto.trimmed(), 4);
        // The test reads the typed text and not the fitted code, so it does not depend on what
        // AjustaLargo makes of an empty text.
        if (texto.trimmed().isEmpty()) return true;
        Recordset rs;
        if (!gDB().ExisteEnTabla(QStringLiteral("V_TA_TAREAS"), codigo, QStringLiteral("IDTAREA"), &rs)) return NoExiste(campo);
        g.SetTextMatrix(f, ColTarea::Codigo, codigo);
        g.SetTextMatrix(f, ColTarea::Descripcion, rs.Texto(QStringLiteral("DESCRIPCION")).trimmed());
        if (g.TextMatrix(f, ColTarea::Cantidad).trimmed().isEmpty()) g.SetTextMatrix(f, ColTarea::Cantidad, QStringLiteral("1"));
        // The amount is replaced by the task's hourly value each time a code is accepted, whereas
        // a quantity already present is kept.
        g.SetTextMatrix(f, ColTarea::Importe, Dinero(Utilidades::ValorMoneda(rs.Texto(QStringLiteral("VALORHORA")))));
        totales_->TotalizaLineaTareas(&g, f, letra, codigo, false, v.Exento(edicion::Grilla::Tareas));
        e->setText(codigo);
        return true;
    }
    if (EsCodigo(campo, "ValorHora")) {
        double valor = 0;
        // The number is only checked here; the text itself is stored below, so a blank value
        // passes and leaves the cell blank.
        if (!Numero(texto, valor)) return NoNumerico(campo);
    }
    g.SetTextMatrix(f, g.Col(), texto.trimmed());
    if (!g.TextMatrix(f, ColTarea::Codigo).trimmed().isEmpty())
        totales_->TotalizaLineaTareas(&g, f, letra, g.TextMatrix(f, ColTarea::Codigo), false, v.Exento(edicion::Grilla::Tareas));
    return true;
}

// These lines have no code to look up: the amount must be numeric or blank, and every accepted
// edit totals the line.
bool ValidaCeldaSuplente::Otro(VentanaLineas& v, FlexGrid& g, QLineEdit* e, const QString& campo) {
    const int f = g.Row();
    const QString texto = e->text();
    if (EsCodigo(campo, "OCImporteSinIva")) {
        double valor = 0;
        if (!Numero(texto, valor)) return NoNumerico(campo);
    }
    // A description keeps its leading and trailing spaces; other fields are trimmed. The cell is
    // written before the total is taken, so the total sees the new value.
    g.SetTextMatrix(f, g.Col(), EsCodigo(campo, "OCDescripcion") ? texto : texto.trimmed());
    totales_->TotalizaLineaOtrosConceptos(&g, f, v.TextoEncabezado(QStringLiteral("LETRA")).trimmed(), false, false,
                                          v.Exento(edicion::Grilla::Otros));
    return true;
}
