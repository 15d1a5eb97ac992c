// Keyboard entry in the line grids: the editor's gate, the next cell, the row keys.
#include "lines/EdicionLineas.h"

#include <QColor>

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "lines/FlexGrid.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"

namespace edicion {

namespace {

// Decides which cell of a line grid may open for typing, where the current cell goes next and what
// the row keys do. The position lives in the FlexGrid, while locks, settings and callbacks arrive
// in small structs. EditKeyCode picks the walk for the grid (Tareas, Articulos or Otros), which
// chooses a next column from the current one or hands over to SiguienteFila. CeldaEditable is a
// separate gate, so reaching a cell does not mean it opens. Cell texts are read through Celda,
// which gives an empty string for a column the grid lacks.
QString Celda(const FlexGrid& g, int col) {
    return col < g.Cols() ? g.TextMatrix(g.Row(), col) : QString();
}
bool Vacia(const FlexGrid& g, int col) { return Celda(g, col).trimmed().isEmpty(); }
// Zero below four decimals, an empty cell included.
bool Cero(const FlexGrid& g, int col) { return Utilidades::ValorMoneda(Celda(g, col).trimmed()) == Currency{}; }
// Case and outer blanks are ignored, so "ml " and "ML" are the same unit.
bool MismaUnidad(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Termina means that a further row was needed and refused; EditKeyCode then stops without its
// callbacks. Sigue covers everything else, including a current cell that stays where it is.
enum class Fin { Sigue, Termina };

// The next row, or a new one at the end when the document may take it.
Fin SiguienteFila(FlexGrid& g, int KeyCode, const ReglasNavegacion& r, const AccionesNavegacion& a) {
    // Moving to an existing row asks neither lock nor limit. Down (40) keeps the column there,
    // while other keys start the row at column 0.
    if (g.Row() < g.Rows() - 1) {
        g.SetRow(g.Row() + 1);
        if (KeyCode != 40) g.SetCol(0);
        return Fin::Sigue;
    }
    if (r.bloqueos.mLineasBloqueadas) return Fin::Termina;
    // The limit is asked only when a row is really about to be added. A callback that is not set
    // counts as permission.
    if (!r.FacturaCuentaOrden && a.LimitePermite && !a.LimitePermite()) return Fin::Termina;
    // The row has to exist before it can be made current.
    g.SetRows(g.Rows() + 1);
    g.SetRow(g.Rows() - 1);
    g.SetCol(0);
    return Fin::Sigue;
}

// Thickness, width and unit of a timber line that asks for its measures.
int PasoMedidas(const FlexGrid& g, const ReglasNavegacion& r) {
    // Picks the first measure still at zero. With thickness 2 and width 0 it gives column 4; with
    // both filled, or when the line does not ask for measures, it gives the unit, column 5.
    // Outside timber mode it goes straight to the quantity.
    if (!r.Maderera) return 8;
    if (!EsCodigoRecortado(Celda(g, 86), "1")) return 5;
    if (Cero(g, 3)) return 3;
    if (Cero(g, 4)) return 4;
    return 5;
}

// The two units whose lines take a length in column 10.
bool UnidadMaderera(const QString& ud, const ReglasNavegacion& r) {
    return MismaUnidad(ud, r.MadTiras) || MismaUnidad(ud, r.MadHojas);
}

void Convierte(const AccionesNavegacion& a) {
    if (a.ConvierteEquivalencia) a.ConvierteEquivalencia();
}

// The column is the cell just accepted, and each case chooses its successor. Down and Up never get
// here, since EditKeyCode deals with them first, so SiguienteFila always starts the next row at
// column 0.
Fin Articulos(FlexGrid& g, int KeyCode, const ReglasNavegacion& r, const AccionesNavegacion& a) {
    const int col = g.Col();
    switch (col) {
        case 0:
            // The code "*" marks a line with typed text, so the description comes next;
            // CeldaEditable opens column 1 for the same code.
            if (EsCodigoRecortado(Celda(g, 0), "*")) {
                g.SetCol(1);
                return Fin::Sigue;
            }
            // Warehouse comes before price list, and price list before measures. The column is set
            // before the scanning test so that, if no further row can be added, the current cell
            // still rests on the next field of this line.
            g.SetCol(r.PideDeposito ? 6 : r.ListaPorItem ? 2 : PasoMedidas(g, r));
            // One scanned article per line, unless it asks for serial numbers.
            if (r.CodigoBarra && !EsCodigoRecortado(Celda(g, 22), "-1")) return SiguienteFila(g, KeyCode, r, a);
            return Fin::Sigue;
        case 1:
            g.SetCol(r.PideDeposito ? 6 : r.ListaPorItem ? 2 : 8);
            return Fin::Sigue;
        case 2:
            if (r.ListaPorItem) g.SetCol(PasoMedidas(g, r));
            return Fin::Sigue;
        case 4:
            g.SetCol(5);
            return Fin::Sigue;
        case 5: {
            // The equivalent quantity depends on the unit just accepted, so it is worked out while
            // this row is still current.
            Convierte(a);
            if (r.Maderera) {
                // The colour is more than looks: CeldaBloqueada takes white text as a lock. Black
                // opens the length in column 10, white closes it, and the choice is made again
                // each time a unit is accepted.
                const bool largo = EsCodigoRecortado(Celda(g, 86), "1") && UnidadMaderera(Celda(g, 5), r);
                g.SetCellForeColor(g.Row(), 10, largo ? QColor(Qt::black) : QColor(Qt::white));
            }
            g.SetCol(8);
            return Fin::Sigue;
        }
        case 6:
            g.SetCol(r.ListaPorItem ? 2 : 8);
            return Fin::Sigue;
        case 8: {
            // The way to the price passes through whatever is still to be entered: the equivalent
            // quantity when the units differ, then in timber mode a missing length, otherwise
            // column 15. Outside timber mode it is column 17 directly.
            auto caminoPrecio = [&] {
                if (r.ConfirmaUDEquiv && !MismaUnidad(Celda(g, 11), Celda(g, 5)))
                    g.SetCol(12);
                else if (r.Maderera)
                    g.SetCol(Cero(g, 10) && UnidadMaderera(Celda(g, 5), r) ? 10 : 15);
                else
                    g.SetCol(17);
            };
            // A line with no price is sent to get one whatever the settings say. With a price
            // already there, the discount comes before the price, and case 14 then goes on to the
            // price if that may change. With both settings on, the walk is 8, 14, 17.
            if (Cero(g, 17)) {
                caminoPrecio();
            } else if (r.ModificaDescuento) {
                g.SetCol(14);
            } else if (r.ModificaPrecio) {
                caminoPrecio();
            } else {
                return SiguienteFila(g, KeyCode, r, a);
            }
            if (r.bloqueos.mInsertandoArticulos && SiguienteFila(g, KeyCode, r, a) == Fin::Termina) return Fin::Termina;
            if (g.Col() == 17 && r.Maderera && EsCodigoRecortado(Celda(g, 86), "1") && Cero(g, 10) && MismaUnidad(Celda(g, 5), r.MadTiras))
                g.SetCol(10);
            // Without the right to change prices there is nothing to enter in the price cells, so
            // the line ends here. A length still to be typed in column 10 is the exception.
            if (g.Col() != 10 && !r.VModificaPrecio && SiguienteFila(g, KeyCode, r, a) == Fin::Termina)
                return Fin::Termina;
            Convierte(a);
            return Fin::Sigue;
        }
        case 10:
            // The same right decides after the length: on to the price cells with it, to the next
            // row without it. In timber mode the walk is 15, then 16 by the default case, then the
            // next row.
            if (r.VModificaPrecio) {
                g.SetCol(r.Maderera ? 15 : 17);
                return Fin::Sigue;
            }
            return SiguienteFila(g, KeyCode, r, a);
        case 11:
            Convierte(a);
            g.SetCol(12);
            return Fin::Sigue;
        case 12:
            g.SetCol(r.Maderera ? 15 : 17);
            return Fin::Sigue;
        case 14:
            // A zero price is asked for even where the setting does not allow price changes;
            // whether the cell opens is still up to CeldaEditable.
            if (Cero(g, 17) || r.ModificaPrecio) {
                g.SetCol(17);
                return Fin::Sigue;
            }
            return SiguienteFila(g, KeyCode, r, a);
        case 16:
        case 17:
        case 18:
            return SiguienteFila(g, KeyCode, r, a);
        // These two cells keep the current cell in place after an entry.
        case 43:
        case 96:
            return Fin::Sigue;
        default:
            // At the last column the current cell stays where it is.
            if (col + 1 < g.Cols()) g.SetCol(col + 1);
            return Fin::Sigue;
    }
}

Fin Tareas(FlexGrid& g, int KeyCode, const ReglasNavegacion& r, const AccionesNavegacion& a) {
    switch (g.Col()) {
        case 0: {
            const QString codigo = Celda(g, 0).trimmed();
            // A task whose amount is fixed takes only its code, because CeldaEditable refuses its
            // later columns, so the walk goes to the next row. Otherwise it is 0, 2, 3 and then
            // the next row. A predicate that is not set counts as a refusal.
            if (!codigo.isEmpty() && r.PuedeModificarImporte && r.PuedeModificarImporte(codigo)) {
                g.SetCol(2);
                return Fin::Sigue;
            }
            return SiguienteFila(g, KeyCode, r, a);
        }
        case 1: g.SetCol(2); return Fin::Sigue;
        case 2: g.SetCol(3); return Fin::Sigue;
        case 3:
        case 4: return SiguienteFila(g, KeyCode, r, a);
        default:
            if (g.Col() + 1 < g.Cols()) g.SetCol(g.Col() + 1);
            return Fin::Sigue;
    }
}

// Detail, then amount, then the next row. Column 2 is passed over because CeldaEditable never
// opens it.
Fin Otros(FlexGrid& g, int KeyCode, const ReglasNavegacion& r, const AccionesNavegacion& a) {
    switch (g.Col()) {
        case 0: g.SetCol(1); return Fin::Sigue;
        case 1:
        case 2: return SiguienteFila(g, KeyCode, r, a);
        default:
            if (g.Col() + 1 < g.Cols()) g.SetCol(g.Col() + 1);
            return Fin::Sigue;
    }
}

}  // namespace

// An unknown name gives Otra, for which EditKeyCode does nothing and CeldaEditable applies only
// its general tests.
Grilla GrillaDeNombre(const QString& nombre) {
    const QString n = nombre.trimmed().toLower();
    if (n == u"msflexgrid1") return Grilla::Tareas;
    if (n == u"msflexgrid2") return Grilla::Articulos;
    if (n == u"msflexgrid3") return Grilla::Otros;
    return Grilla::Otra;
}

// The lock is carried by the text colour, with the alpha byte masked out. A cell with no colour of
// its own is not locked.
bool CeldaBloqueada(const FlexGrid& g, int fila, int col) {
    const QColor c = g.CellForeColor(fila, col);
    return c.isValid() && (c.rgb() & 0xFFFFFF) == 0xFFFFFF;
}

// Tests run from general to particular: locks on the whole grid, then heading row and white cells,
// then the rules of the column. The first refusal settles it.
bool CeldaEditable(Grilla grilla, const FlexGrid& g, const ReglasEditor& r) {
    if (r.bloqueos.mCreditoBonos) return false;
    const int col = g.Col();
    if (grilla == Grilla::Articulos) {
        // When goods on loan come back only the quantity may be typed.
        if (r.modo.mDevolucionComodato && col != 8) return false;
        // Thickness and width open only while empty or "0"; once a measure such as "2" is in the
        // cell it can't be retyped.
        if ((col == 3 || col == 4) && !(Celda(g, col) == u"0" || Celda(g, col).isEmpty())) return false;
    }
    if (g.Row() < 1 || CeldaBloqueada(g, g.Row(), col)) return false;
    switch (grilla) {
        case Grilla::Tareas:
            if (r.bloqueos.mLineasBloqueadas) return false;
            if (col == 1 || col == 4) return false;
            // From column 2 on, the task's own code decides, so the same column can be open in one
            // row and closed in the next.
            if (col > 1 && !(r.PuedeModificarImporte && r.PuedeModificarImporte(Celda(g, 0)))) return false;
            return true;
        case Grilla::Articulos:
            switch (col) {
                case 0: return !(r.bloqueos.mCargadoDesdeComprobante || r.bloqueos.mLineasBloqueadas || r.bloqueos.mFacturaPedidoPreparado);
                case 1: return EsCodigoRecortado(Celda(g, 0), "*") || r.ModificaDescArt;
                case 5: return !(r.bloqueos.mLineasBloqueadas || Vacia(g, 0));
                case 8:
                    // A quantity needs an article first. The loan return is tested before the
                    // three locks and so overrides them.
                    if (Vacia(g, 0)) return false;
                    return r.modo.mDevolucionComodato ||
                           !(r.bloqueos.mFacturaPedidoPreparado || r.bloqueos.mCargaDeReparto || r.bloqueos.mCantidadesDeOrigen);
                case 14: return r.VDescuentos;
                case 17: return !(Vacia(g, 0) || r.bloqueos.mLineasBloqueadas) && r.VModificaPrecio;
                case 18:
                case 21: return false;
                case 43:
                case 96: return r.TransporteCombustibles;
                default: return true;
            }
        case Grilla::Otros:
            // A value in column 5 ties the line to another document and closes the whole row. In a
            // free row the detail closes once an account is set.
            if (r.bloqueos.mLineasBloqueadas || !Vacia(g, 5)) return false;
            if (col == 0) return Vacia(g, 3);
            return col != 2;
        case Grilla::Otra:
            return true;
    }
    return true;
}

void EditKeyCode(Grilla grilla, FlexGrid& g, int KeyCode, const ReglasNavegacion& r, const AccionesNavegacion& a) {
    Fin fin = Fin::Sigue;
    switch (grilla) {
        case Grilla::Tareas: fin = Tareas(g, KeyCode, r, a); break;
        case Grilla::Otros: fin = Otros(g, KeyCode, r, a); break;
        case Grilla::Articulos:
            // In the article grid Down and Up change only the row and return before the view and
            // total callbacks. Down on the last row may add one, and Up stops at row 1, below the
            // heading.
            if (KeyCode == 40) {
                SiguienteFila(g, KeyCode, r, a);
                return;
            }
            if (KeyCode == 38) {
                if (g.Row() > 1) g.SetRow(g.Row() - 1);
                return;
            }
            fin = Articulos(g, KeyCode, r, a);
            break;
        case Grilla::Otra: return;
    }
    if (fin == Fin::Termina) return;
    // The view is brought to the new cell before the total is shown; each callback is optional.
    if (a.AseguraVisible) a.AseguraVisible();
    if (a.MuestraTotal) a.MuestraTotal();
}

void BorraFilaActual(FlexGrid& g) {
    // Row 0 holds the headings and is never removed. With Rows() at 2 just one line is left, so
    // its texts are blanked and the grid keeps a row to type in.
    if (g.Row() < 1) return;
    if (g.Rows() > 2) {
        g.RemoveItem(g.Row());
        return;
    }
    for (int c = 0; c < g.Cols(); ++c) g.SetTextMatrix(g.Row(), c, QString());
}

void MsflexKey(Grilla grilla, FlexGrid& g, int KeyCode, const ReglasFilas& r, const AccionesFilas& a) {
    if (r.FacturaCuentaOrden && grilla == Grilla::Otros) return;
    // This has to come before the general lock below, which would otherwise return first: a
    // delivery load may drop lines even though they are locked.
    if (r.bloqueos.mLineasBloqueadas && r.bloqueos.mCargaDeReparto && KeyCode == 46 && !r.modo.mDevolucionComodato) BorraFilaActual(g);
    if (r.bloqueos.mLineasBloqueadas) return;
    switch (KeyCode) {
        case 46:
            if (r.modo.mDevolucionComodato) break;
            // A prepared order keeps its article lines, but tasks and other concepts can still be
            // deleted. This returns without a refresh, whereas the break above still reaches
            // RefrescaEstado.
            if (r.bloqueos.mFacturaPedidoPreparado && grilla == Grilla::Articulos) return;
            BorraFilaActual(g);
            break;
        case 35:
            if (a.Tabulador) a.Tabulador();
            break;
        case 45:
            if (r.modo.mDevolucionComodato) break;
            if (!r.FacturaCuentaOrden && a.LimitePermite && !a.LimitePermite()) return;
            // The new row goes below the current one. In a grid of 5 rows, current row 3 inserts
            // at 4, and current row 4 inserts at 5, which is the end.
            g.AddItem(QString(), qMin(g.Row() + 1, g.Rows()));
            break;
        default:
            break;
    }
    // Reached by unhandled keys as well, so the counts are refreshed after those too.
    if (a.RefrescaEstado) a.RefrescaEstado();
}

// Checks characters, not syntax: "2+*" passes, and so does an empty text. The calculator has to
// cope with expressions that do not make sense.
bool ExpresionAceptable(const QString& texto) {
    static const QString permitidos = QStringLiteral("0123456789.,+-*/\\^%() \t");
    for (const QChar c : texto)
        if (!permitidos.contains(c)) return false;
    return true;
}

void ConvierteCantidadEquivalencia(FlexGrid& g, bool ConfirmaUDEquiv, double& coeficiente) {
    // On this early return neither column 12 nor the caller's coefficient is touched.
    if (!ConfirmaUDEquiv || g.Row() < 1) return;
    DB_Dll& db = gDB();
    // Article and units are fitted to fixed lengths before they go into the query, and both
    // directions of the search use the same fitted values.
    const QString articulo = Utilidades::AjustaLargo(Celda(g, 0), 25);
    const QString unidad = Utilidades::AjustaLargo(Celda(g, 5), 4);
    const QString equiv = Utilidades::AjustaLargo(Celda(g, 11), 4);
    auto busca = [&](const QString& de, const QString& a) {
        return db
            .DatosTabla(QStringLiteral("s_ta_equiv"), articulo, QStringLiteral("Coeficiente"), QStringLiteral("idarticulo"), 8,
                        QStringLiteral(" idarticulo = ") + db.SQLValue(articulo) + QStringLiteral(" and idunidad = ") +
                            db.SQLValue(de) + QStringLiteral(" and idunidad_equiv= ") + db.SQLValue(a))
            .toString();
    };
    // The pair is looked up as unit to equivalent first, and the other way round only when that
    // gives nothing. A coefficient found in reverse has to divide instead of multiply.
    QString texto = busca(unidad, equiv);
    bool inversa = false;
    if (texto.isEmpty()) {
        texto = busca(equiv, unidad);
        inversa = !texto.isEmpty();
    }
    // A coefficient finer than four decimals is kept as it is.
    coeficiente = vb::Val(texto.trimmed().replace(QLatin1Char(','), QLatin1Char('.')));
    // No record, or one that reads as zero, counts as 1. This avoids a division by zero and
    // carries the quantity over as it is.
    if (coeficiente == 0) {
        coeficiente = 1;
        inversa = false;
    }
    const Currency cantidad = Utilidades::ValorMoneda(Celda(g, 8));
    QString resultado;
    // With quantity 10 and coefficient 2.5 the direct pair gives 25 and the reverse pair 4. Only
    // the product goes back through Currency; the quotient keeps its further decimals, so 10 / 3
    // is not cut to four.
    if (inversa)
        resultado = vb::CStr(cantidad.ToDouble() / coeficiente);
    else
        resultado = vb::CStr(Currency::DesdeDouble(cantidad.ToDouble() * coeficiente));
    g.SetTextMatrix(g.Row(), 12, resultado);
}

}  // namespace edicion
