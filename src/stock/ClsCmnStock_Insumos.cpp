// The "PE" movement that consumes the components of the produced articles a document moves.
#include "access/AmbitoLecturas.h"
#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/LecturaEnConjunto.h"
#include "access/ModValores.h"
#include "access/SentenciasBusqueda.h"
#include "access/Sesion.h"
#include "ledger/numbering/ModNumeracion.h"
#include "lines/ClsCmnCptes.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModArticulos.h"
#include "routines/ModSentenciasSQL.h"
#include "routines/ModTablas.h"
#include "stock/MovimientoInterno.h"
#include "stock/RutinasStock.h"
#include "stock/Unidades.h"

namespace movstock {

namespace {

// The suite's production-order entry program, which loads components itself.
const QString kProgramaProduccion = QStringLiteral("ZelquorProduccion");

// Only the first operand is trimmed, so the literal passed as b has to come without surrounding
// spaces; letter case is ignored on both sides.
bool Igual(const QString& a, const char* b) { return a.trimmed().compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }
// A blank setting, or any text other than SI, counts as no.
bool EsSi(const QString& clave) { return Igual(Cfg(clave), "SI"); }
QString SinApostrofes(QString t) { return t.remove(QLatin1Char('\'')); }

struct Movimiento {
    // Stays empty until ConsumeInsumos meets the first line with components, so a document that
    // consumes nothing takes no number. Positions 0-3 hold the branch, 4-11 the number and 12 the
    // letter; the closing step of ConsumeInsumos cuts it at those places.
    QString id;  // "0001" + number + "X" once numbered
};

// The supplier account of a row: the document's, or the article's own for "PorDefault".
QString CuentaDeFila(Estado& e, const QString& articulo) {
    // Works on a copy, because e.p.Cuenta must keep the PorDefault word for the rows that follow.
    // A blank document account is returned blank, not as NULL.
    QString cuenta = e.p.Cuenta.trimmed();
    if (Igual(cuenta, "PorDefault")) {
        cuenta = gDB()
                     .DatosTabla(QStringLiteral("V_MA_ARTICULOS"), Utilidades::AjustaLargo(articulo, 25),
                                 QStringLiteral("CUENTAPROVEEDOR"), QStringLiteral("IDARTICULO"))
                     .toString()
                     .trimmed();
        // The word NULL is a marker between this function and Escribe, which leaves
        // CuentaProveedor out of the insert when it finds it. An article without a supplier
        // account therefore gets no value for that column.
        if (cuenta.isEmpty()) cuenta = QStringLiteral("NULL");
    }
    return cuenta;
}

QString SentenciaArticulo(const QString& articulo) {
    // The code goes in exactly as received, without the adjustment to 25 that
    // SentenciaCostoArticulo makes. Rows read ahead are looked up by statement text, so spelling,
    // case and spaces here have to match the later single read.
    return SentenciaDatosTabla(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("IDARTICULO =") + gDB().SQLValue(articulo) + QLatin1Char(' '));
}

// The same read as the cost of a line makes it.
QString SentenciaCostoArticulo(const QString& articulo) {
    return SentenciaDatosTabla(QStringLiteral("V_MA_ARTICULOS"),
                               QStringLiteral("idarticulo =") + gDB().SQLValue(Utilidades::AjustaLargo(articulo, 25)) + QLatin1Char(' '));
}

// The read of an article's row on its trimmed code, as a component's description and cost and
// the supplier account of a row are read.
std::function<QString(const QString&)> SentenciaRecortada(const QString& campo) {
    // The field name is captured by value because the function returned is called after this one
    // has ended. Its letter case becomes part of the statement, which is why LeeRecortados
    // registers an upper case and a lower case form.
    return [campo](const QString& c) {
        return SentenciaDatosTabla(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("LTRIM(RTRIM(") + campo + QStringLiteral(")) =") +
                                                                          gDB().SQLValue(c.trimmed()) + QLatin1Char(' '));
    };
}

// Codes read on their trimmed code: one statement for a few hundred of them.
void LeeRecortados(const QStringList& codigos) {
    // Without codes there is nothing to look for, so no statement is built.
    if (codigos.isEmpty()) return;
    LecturaEnConjunto l;
    l.cabeza = QStringLiteral("SELECT * FROM V_MA_ARTICULOS with(nolock) ");
    l.tabla = QStringLiteral("V_MA_ARTICULOS");
    l.expresion = QStringLiteral("LTRIM(RTRIM(IDARTICULO))");
    l.columna = QStringLiteral("IDARTICULO");
    l.recortada = true;
    // One read answers both spellings: descriptions and supplier accounts ask with IDARTICULO,
    // component costs with idarticulo. Dropping either form would send those reads back to the
    // database one at a time.
    l.unica = SentenciaRecortada(QStringLiteral("IDARTICULO"));
    l.otras << SentenciaRecortada(QStringLiteral("idarticulo"));
    LeeEnConjunto(gDB(), l, codigos);
}

// The codes of the lines that move a quantity.
QStringList CodigosQueMueven(const FlexGrid& g) {
    QStringList codigos;
    // Row 0 is skipped, as in the other loops over the grid in this code.
    for (int fila = 1; fila < g.Rows(); ++fila) {
        const QString articulo = g.TextMatrix(fila, ColArt::Codigo).trimmed();
        if (articulo.isEmpty()) continue;
        // A line is left out only when both quantities are zero; one with just CantBl still
        // counts. ActualizaStock applies the same test before it calls Fila, so the two must
        // change together or some moved lines would lack their rows read ahead. Repeated articles
        // stay repeated in the list.
        if (Utilidades::ValorMoneda(g.TextMatrix(fila, ColArt::Cantidad)) == Currency{} &&
            Utilidades::ValorMoneda(g.TextMatrix(fila, ColArt::CantBl)) == Currency{})
            continue;
        codigos << articulo;
    }
    return codigos;
}

// The component lists of the lines' articles and their components' rows, read ahead. True when
// every line's list was read ahead and none has a component: then no line consumes anything and
// the lines need not be read one by one.
bool LeeInsumosPorAdelantado(const FlexGrid& g) {
    QStringList ajustados;
    // Component lists are asked for with the code adjusted to 25, and the lookup further down
    // builds its statement from this same adjusted text.
    for (const QString& c : CodigosQueMueven(g)) ajustados << Utilidades::AjustaLargo(c, 25);
    // With no moving line there is nothing to consume, which gives the same answer as articles
    // without components.
    if (ajustados.isEmpty()) return true;
    DB_Dll& db = gDB();
    LecturaEnConjunto insumos;
    insumos.cabeza = QStringLiteral("SELECT * FROM V_MA_INSUMOS  with(nolock) ");
    insumos.tabla = QStringLiteral("V_MA_INSUMOS");
    insumos.expresion = insumos.columna = QStringLiteral("IDARTICULO");
    // An article can have several component rows, so its code may match more than one record.
    insumos.varias = true;
    insumos.unica = SentenciaInsumosArticulo;
    LeeEnConjunto(db, insumos, ajustados);
    QStringList componentes;
    bool ninguno = true;
    for (const QString& a : ajustados) {
        const Recordset* r = LecturaAnticipada(db.SS_TSinonimos(SentenciaInsumosArticulo(a)));
        // A list that could not be read ahead proves nothing about its article. The answer turns
        // false, so that ConsumeInsumos goes through the lines and asks for each one.
        if (!r) {
            ninguno = false;
            continue;
        }
        if (!r->Eof()) ninguno = false;
        // The walk uses a copy because the recordset read ahead is const here, and moving through
        // it changes the current record.
        Recordset lista = *r;
        for (; !lista.Eof(); lista.MoveNext()) {
            const QString c = LimpiaSeparadorSerie(lista.Campo(QStringLiteral("IdArticuloInsumo")));
            if (!c.isEmpty()) componentes << c;  // a free one ("*...") too: its row's account is read
        }
    }
    // Runs after every list has been walked, so the components of all lines share the same reads
    // instead of one per component.
    LeeRecortados(componentes);
    return ninguno;
}

}  // namespace

void LeeArticulosPorAdelantado(const FlexGrid& g, bool cuentaDelArticulo) {
    const QStringList codigos = CodigosQueMueven(g);
    if (codigos.isEmpty()) return;
    LecturaEnConjunto fila;
    fila.cabeza = QStringLiteral("SELECT * FROM V_MA_ARTICULOS with(nolock) ");
    fila.tabla = QStringLiteral("V_MA_ARTICULOS");
    fila.expresion = fila.columna = QStringLiteral("IDARTICULO");
    fila.unica = SentenciaArticulo;
    // The rows fetched once serve two later questions, the plain one on the code and the one that
    // gets the cost, whose texts differ.
    fila.otras << SentenciaCostoArticulo;
    LeeEnConjunto(gDB(), fila, codigos);
    // The trimmed form is needed only when each row takes its article's own supplier account; with
    // an account fixed by the document nobody asks for it.
    if (cuentaDelArticulo) LeeRecortados(codigos);
}

namespace {

struct FilaPE {
    bool producido = false;
    QString articulo;       // code written
    QString descripcion;
    // Decides whether Escribe adds the NroLote column at all, unlike unidad, whose column is
    // written in either case.
    QString lote;           // empty: no lot entry
    QString unidad;         // empty: NULL
    // Name of the column that receives cantidadUd; it is data of the row because ConsumeInsumos
    // sets it along with the source of the quantity.
    QString campoUd = QStringLiteral("CantidadUd");
    Currency cantidadUd, cantidad;
    QString unidadBase;
    // Stays 0 when the component is in the line's unit or when no equivalence was found.
    double coeficiente = 0;
    QString cuenta;
    Currency costo;
    // Code of the produced article, on its own row and on those of its components alike, so the
    // rows of one production can be tied together.
    QString controladoPor;
};

void Escribe(Estado& e, const Movimiento& m, int fila, const FilaPE& r) {
    DB_Dll& db = gDB();
    ParametrosStock& p = e.p;
    // The counter goes up before it is written: starting from 0, the first row gets 1.
    e.secuencia += 1;
    QList<CampoSQL>& f = gCamposSQL;
    // gCamposSQL is a global list shared with other statements. Anything left in it would end up
    // in this insert, so it is emptied before the first field.
    f.clear();
    const auto agrega = [&](const QString& campo, const QString& valor) { f.append(CampoSQL{campo, valor}); };
    agrega(QStringLiteral("TC"), db.SQLValue(QStringLiteral("PE")));
    agrega(QStringLiteral("IdComprobante"), db.SQLValue(m.id));
    if (!e.esCompras) {
        bool ok = false;
        const long long n = p.IdComplemento.trimmed().toLongLong(&ok);
        // A complement that is not a whole number, an empty one included, is stored as 0.
        agrega(QStringLiteral("IdComplemento"), QString::number(ok ? n : 0));
    }
    agrega(QStringLiteral("Secuencia"), vb::CStrSng(e.secuencia));
    agrega(QStringLiteral("Fecha"), db.SQLValue(p.Fecha));
    QString deposito;
    // With pasada at 3 the destination depot is used whatever the line's cell says. Both document
    // depots were turned into SQL literals by ActualizaStock, so they go in as they are; quoting
    // them again would store the quotes.
    if (e.pasada == 3) deposito = p.IdDepositoDestino;
    else {
        const QString d = e.g.TextMatrix(fila, ColArt::Deposito).trimmed();
        // The line's own depot wins even when the document has one. An empty cell falls back to
        // the document's, or to NULL when the depot was to come from the lines.
        if (!d.isEmpty()) deposito = db.SQLValue(Utilidades::AjustaLargo(d, 4));
        else deposito = e.depositoPorLinea ? QStringLiteral("NULL") : p.IdDeposito;
    }
    agrega(QStringLiteral("IdDeposito"), deposito);
    agrega(QStringLiteral("IdArticulo"), db.SQLValue(Utilidades::AjustaLargo(r.articulo.trimmed(), 25)));
    agrega(QStringLiteral("Descripcion"), db.SQLValue(r.descripcion));
    if (!r.lote.isEmpty()) agrega(QStringLiteral("NroLote"), db.SQLValue(Utilidades::AjustaLargo(r.lote, 25)));
    agrega(QStringLiteral("IdUnidad"), r.unidad.isEmpty() ? QStringLiteral("NULL") : db.SQLValue(Utilidades::AjustaLargo(r.unidad, 4)));
    agrega(r.campoUd, r.cantidadUd.ToString());
    agrega(QStringLiteral("IdUnidadBase"), db.SQLValue(Utilidades::AjustaLargo(r.unidadBase.trimmed(), 4)));
    agrega(QStringLiteral("equiv_udbase"), db.SQLValue(r.coeficiente, QStringLiteral("@")));
    agrega(QStringLiteral("Cantidad"), r.cantidad.ToString());
    if (!gCaja.trimmed().isEmpty()) {
        gCaja = SinApostrofes(gCaja);
        agrega(QStringLiteral("IdCaja"), db.SQLValue(Utilidades::AjustaLargo(gCaja, 4)));
    }
    if (!Igual(r.cuenta, "NULL")) agrega(QStringLiteral("CuentaProveedor"), db.SQLValue(r.cuenta));
    QString motivo;
    if (e.motivoPorLinea) motivo = db.SQLValue(Utilidades::AjustaLargo(SinApostrofes(e.g.TextMatrix(fila, ColArt::MotivoStock)).trimmed(), 4));
    else {
        // The document's motive arrives as a quoted literal. Its apostrophes are removed before
        // SQLValue quotes it again: 'AB' becomes AB and then 'AB'. The stripped text stays in p,
        // and a second row repeats the step with the same result.
        p.IdMotivoStock = SinApostrofes(p.IdMotivoStock);
        motivo = Igual(p.IdMotivoStock, "NULL") ? QStringLiteral("NULL")
                                                 : db.SQLValue(Utilidades::AjustaLargo(p.IdMotivoStock.trimmed(), 4));
    }
    agrega(QStringLiteral("IdMotivoStock"), motivo);
    agrega(QStringLiteral("PrecioVenta"), QStringLiteral("0"));
    agrega(QStringLiteral("Importe_S_iva"), QStringLiteral("0"));
    agrega(QStringLiteral("Costo"), r.costo.ToString());
    // Leaves this line's origin in p, from which ActualizaStock later takes the type of the ledger
    // entry.
    if (e.origenPorLinea) p.TcOrigen = db.SQLValue(e.g.TextMatrix(fila, ColArt::CpteOrigen).left(4).trimmed());
    // The origin stored on the row is the document being saved, by its own type and number, not
    // the document that one came from.
    agrega(QStringLiteral("Tc_Origen"), db.SQLValue(p.TC));
    agrega(QStringLiteral("IdComprobante_Origen"), db.SQLValue(p.SucNroLetra));
    agrega(QStringLiteral("ControladoPor"), db.SQLValue(r.controladoPor));
    agrega(QStringLiteral("Unegocio"), Igual(gUnegocio, "Null") ? QStringLiteral("NULL") : db.SQLValue(gUnegocio));
    agrega(QStringLiteral("ARTMONEDA"), db.SQLValue(Utilidades::AjustaLargo(p.ArtMoneda, 4)));
    agrega(QStringLiteral("ARTCOTIZACION"), db.SQLValue(p.ArtCotizacion, QStringLiteral("@")));
    QString sql = QStringLiteral("INSERT INTO V_MV_STOCK");
    ArmaValuesSQL(sql, gCamposSQL, true);
    // Emite either keeps the statement or runs it at once; a failed run throws and ends the whole
    // consumption.
    e.Emite(sql);
}

}  // namespace

void ConsumeInsumos(Estado& e) {
    ParametrosStock& p = e.p;
    const FlexGrid& g = e.g;
    DB_Dll& db = gDB();
    if (e.esOP && e.tieneSPNL) return;
    // Documents of these types never consume components here.
    if (Igual(p.TC, "SPL") || Igual(p.TC, "AJP") || Igual(p.TC, "AJN")) return;
    if (!e.esOP && e.cargaInsumos &&
        identidad::NombreArchivoPrograma().compare(kProgramaProduccion, Qt::CaseInsensitive) == 0)
        return;
    // Production orders leave here as well, so everything below deals with other kinds of
    // document.
    if (EsSi(QStringLiteral("DescargaInsumosProduccion")) || e.esOP) return;
    const bool sinInsumos = LeeInsumosPorAdelantado(g);
    Movimiento m;
    // With pasada at 3 the counter goes on from its current value; with any other it restarts.
    // This happens before the early return, so the reset takes place even when nothing is
    // consumed.
    if (e.pasada != 3) e.secuencia = 0;
    if (sinInsumos) return;
    const bool confirma = EsSi(QStringLiteral("ConfirmaUDEquiv"));
    for (int fila = 1; fila < g.Rows(); ++fila) {
        const auto celda = [&](int c) { return g.TextMatrix(fila, c); };
        const Currency q = Utilidades::ValorMoneda(celda(ColArt::Cantidad));
        // Stricter than the test used for reading ahead: a line with only CantBl was read but
        // consumes nothing.
        if (q == Currency{} || celda(ColArt::Codigo).trimmed().isEmpty()) continue;
        const QString articulo = celda(ColArt::Codigo).trimmed();
        Currency cantidadLinea = q;
        const QString unidadLinea = celda(ColArt::Unidad).trimmed();
        const bool porcentaje = !celda(ColArt::InsumosPorcentaje).isEmpty() && Marca(celda(ColArt::InsumosPorcentaje));
        // For percentage components the base quantity, when positive, replaces the line's as the
        // amount to be split; zero or negative leaves the line's in place.
        if (porcentaje && Utilidades::ValorMoneda(celda(ColArt::CantidadBase)) > Currency{})
            cantidadLinea = Utilidades::ValorMoneda(celda(ColArt::CantidadBase));
        const QString procedencia = db.DatosTabla(QStringLiteral("V_MA_ARTICULOS"), articulo, QStringLiteral("PROCEDENCIA"),
                                                  QStringLiteral("IDARTICULO"), 8, QString(), false)
                                        .toString();
        // An article whose PROCEDENCIA is PRODUCCION is skipped together with its components.
        if (Igual(procedencia, "PRODUCCION")) continue;
        QList<ItemCantidad> insumos;
        if (!IdArticuloTieneInsumos(articulo, insumos, false)) continue;
        if (m.id.isEmpty()) {
            // Numbered once per call, at the first line that has components; later lines join the
            // same movement. The Fallo is flagged as already shown, so ActualizaStock undoes the
            // work without a message of its own.
            m.id = AsignarNumeroComprobante(QStringLiteral("PE"), QStringLiteral("0001"), QStringLiteral("X"));
            if (m.id.isEmpty()) throw Fallo{0, QStringLiteral("No se pudo numerar el consumo de insumos"), true};
        }
        const int signo = e.signo;
        // Percentage components get a balancing row for the article itself, with the sign opposite
        // to theirs. With signo -1, a quantity of 10 and one component at 40, the article is
        // written with 10 and the component with 10 * 40 / 100 = 4, that is -4.
        if (porcentaje) {
            FilaPE r;
            r.producido = true;
            r.articulo = articulo;
            r.descripcion = SinApostrofes(celda(ColArt::Descripcion).trimmed());
            r.unidad = celda(ColArt::Unidad);
            const Currency contra = signo == 1 ? -cantidadLinea : cantidadLinea;
            const auto inverso = [&](const Currency& v) { return signo == 1 ? -v : v; };
            // Quantity and base unit are chosen as a pair: weighed articles take the base ones,
            // then come the confirmed equivalent ones if the setting asks for them, and otherwise
            // the line's quantity with the base unit. The Cantidad column gets contra in all three
            // cases.
            if (Marca(celda(ColArt::Pesable))) {
                r.campoUd = QStringLiteral("CantidadUD");
                r.cantidadUd = inverso(Utilidades::ValorMoneda(celda(ColArt::CantidadBase)));
                r.unidadBase = celda(ColArt::UnidadBase).trimmed();
            } else if (confirma) {
                r.campoUd = QStringLiteral("CantidadUD");
                r.cantidadUd = inverso(Utilidades::ValorMoneda(celda(ColArt::CantidadEquiv)));
                r.unidadBase = celda(ColArt::UnidadEquiv).trimmed();
            } else {
                r.cantidadUd = inverso(q);
                r.unidadBase = celda(ColArt::UnidadBase).trimmed();
            }
            r.cantidad = contra;
            r.cuenta = CuentaDeFila(e, articulo);
            r.costo = Utilidades::ValorMoneda(celda(ColArt::Costo));
            r.controladoPor = articulo;
            Escribe(e, m, fila, r);
        }
        for (const ItemCantidad& it : insumos) {
            QString codigo = LimpiaSeparadorSerie(it.Codigo);
            if (codigo.isEmpty()) continue;
            // Keeps the code as the component list has it, since BuscaArticulo may put another in
            // its place. Description, account and cost are read with this one.
            const QString listado = codigo;
            QString descripcion;
            // A code such as *Flete is free text: the description becomes Flete and the code a
            // lone asterisk, which is not searched for and costs 0.
            const bool libre = codigo.size() > 1 && codigo.startsWith(QLatin1Char('*'));
            if (libre) {
                descripcion = codigo.mid(1);
                codigo = QStringLiteral("*");
            }
            double cantidad = cantidadLinea.ToDouble() * it.Cantidad;
            if (porcentaje) cantidad /= 100;
            if (codigo != u"*") {
                Recordset rs;
                const ArticuloBuscado a = BuscaArticulo(codigo, rs);
                // A component that cannot be found is passed over and the rest of the list goes
                // on.
                if (!a.encontrado) continue;
                codigo = a.codigo;
                descripcion = SinApostrofes(db.DatosTabla(QStringLiteral("V_MA_ARTICULOS"), listado, QStringLiteral("DESCRIPCION"),
                                                          QStringLiteral("IDARTICULO"))
                                                .toString()
                                                .trimmed());
            }
            FilaPE base;
            base.articulo = codigo.trimmed();
            base.descripcion = descripcion;
            base.unidad = LimpiaSeparadorSerie(it.Unidad).trimmed();
            base.unidadBase = unidadLinea;
            // Matters for PorDefault: percentage components take the produced article's supplier
            // account, the others their own.
            base.cuenta = CuentaDeFila(e, porcentaje ? articulo : listado.trimmed());
            base.costo = libre ? Currency{}
                               : Utilidades::ValorMoneda(db.DatosTabla(QStringLiteral("V_MA_ARTICULOS"), listado.trimmed(),
                                                                       QStringLiteral("Costo"), QStringLiteral("idarticulo"))
                                                             .toString());
            base.controladoPor = articulo;
            const auto escribe = [&](const QString& lote, double cant) {
                // Each lot starts from a fresh copy, so a coefficient set for one row does not
                // reach the next.
                FilaPE r = base;
                r.lote = lote;
                const double filaCant = cant * signo;
                double ud = filaCant;
                if (base.unidad.compare(unidadLinea, Qt::CaseInsensitive) != 0) {
                    QString operador, destino = base.unidad;
                    double coef = 0;
                    bool sinUnidad = false;
                    if (BuscaEquivalenciaArticulo(Utilidades::AjustaLargo(codigo, 25), unidadLinea, operador, destino, coef, sinUnidad)) {
                        r.coeficiente = coef;
                        // The operator leads from the component's unit to the line's, so it is
                        // applied backwards. With a quantity of 24, operator * and coefficient 12,
                        // ud is 24 / 12 = 2; a zero coefficient gives 0 instead of a division by
                        // zero. If no equivalence is found, ud keeps the unconverted quantity.
                        if (operador == u"*") ud = coef != 0 ? ud / coef : 0;
                        else if (operador == u"/") ud = ud * coef;
                    }
                }
                r.cantidadUd = Currency::DesdeDouble(ud);
                r.cantidad = Currency::DesdeDouble(filaCant);
                Escribe(e, m, fila, r);
            };
            QList<ItemCantidad> lotes;
            // The quantity needed goes in and lotes comes back with the share of each lot, one row
            // apiece. Without lots a single row carries the whole quantity and no NroLote.
            if (ArticuloTieneLotes(codigo, e.depositoPorLinea ? QStringLiteral("ELDELGRID") : p.IdDeposito, lotes, cantidad)) {
                for (const ItemCantidad& l : lotes) escribe(Utilidades::TextoCampoFijo(l.Codigo).trimmed(), l.Cantidad);
            } else {
                escribe(QString(), cantidad);
            }
        }
    }
    // Only a movement that was numbered touches the counter. From 000100000041X the branch is
    // 0001, the letter X and the next number 42, sent with a leading space.
    if (e.secuencia > 0 && !m.id.isEmpty()) {
        QString tc = QStringLiteral("PE"), letra = m.id.mid(12, 1), sentencia;
        GrabaUltimoNroCpte(tc, QStringLiteral("STOCK"), m.id.left(4), QLatin1Char(' ') + QString::number(m.id.mid(4, 8).toLongLong() + 1),
                           letra, true, sentencia, false, false);
        // The update travels by the same way as the rows, so it is kept or run, and undone,
        // together with them.
        if (!sentencia.isEmpty()) e.Emite(sentencia);
    }
}

}  // namespace movstock
