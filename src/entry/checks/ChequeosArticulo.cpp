/*
 * Moves an article's data into the current row of the window's article grid and checks that
 * article against the document. Most routines take the window, do nothing when it has no grid, and
 * share two things: the grid's selected row, which the cell helpers read and write, and the
 * article state kept by the window. A caller therefore selects the row first. Loading the record
 * comes before pricing, because ValidaPrecioEsp reads back the tax, exemption and rate cells of
 * the row. The size matrix goes round the other way: it calls the caller's loader once for each
 * variant it writes.
 */
#include "entry/checks/ChequeosArticulo.h"
#include "entry/checks/LecturasDocumento.h"

#include <algorithm>
#include <cmath>

#include "access/AmbitoLecturas.h"
#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Sesion.h"
#include "entry/document/VentanaValidacion.h"
#include "items/info/FrmSexoTalleColor.h"
#include "dialogs/FrmDespacho.h"
#include "ledger/numbering/ModNumeracion.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "lines/TipoComprobante.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "pricing/ReglasIVA.h"
#include "pricing/clsTotales.h"
#include "printing/FrmMuestraUltimosPrecios.h"
#include "routines/ModConsultas.h"
#include "routines/ModFormatos.h"

namespace {

// Flags are kept in the grid as text, "-1" for true and "0" for false, so later tests compare
// strings and not booleans.
QString Bandera(const QVariant& valor) { return ValorBooleanoCampo(valor) ? QStringLiteral("-1") : QStringLiteral("0"); }
QString Celda(FlexGrid& g, int c) { return g.TextMatrix(g.Row(), c); }
void Fija(FlexGrid& g, int c, const QString& t) { g.SetTextMatrix(g.Row(), c, t); }
Currency Moneda(FlexGrid& g, int c) { return Utilidades::ValorMoneda(Celda(g, c)); }
// The plain reading: the leading number, "." the only decimal mark.
double Simple(const QString& t) { return vb::Val(t); }


// A code as compared for the size matrix: without accents and case-folded, so that the test
// below is never stricter than the database's LIKE.
QString ClaveTalle(const QString& s) {
    // Canonical decomposition splits an accented letter into the letter and its mark, and the
    // marks are then dropped: "CAMIÓN" and "camion" both give "camion".
    QString r;
    for (const QChar c : s.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing) r += c;
    return r.toCaseFolded();
}

// False when no article sold by size can have `codigo` as its base: within a save command the
// articles sold by size are read once for the whole document; elsewhere the query decides.
bool PuedeTenerTalles(const QString& codigo) {
    // True here only means that the article cannot be ruled out; verificaTalle then runs its
    // query.
    if (!HayAmbitoLecturas()) return true;
    const QStringList talles = LecturaDelAmbito(QStringLiteral("V_MA_ARTICULOS|TALLEDEFAULT"), [] {
                                   Recordset rs;
                                   QString sql = QStringLiteral("select IDARTICULO from v_ma_articulos where TalleDefault<>''");
                                   gDB().AbrirRecordset(sql, rs);
                                   QStringList claves;
                                   for (; !rs.Eof(); rs.MoveNext()) {
                                       QString id = rs.Texto(QStringLiteral("IDARTICULO"));
                                       // Leading blanks are removed because the query in
                                       // SentenciaVariantesTalle applies ltrim to the same column;
                                       // a key kept with its blanks would never match here.
                                       qsizetype blancos = 0;
                                       while (blancos < id.size() && id[blancos] == u' ') ++blancos;
                                       claves << ClaveTalle(id.mid(blancos));
                                   }
                                   rs.Close();
                                   // The binary search below needs the keys in this order, and
                                   // folding changes the order, so the sort comes after the keys
                                   // are built.
                                   claves.sort();
                                   return QVariant(claves);
                               }).toStringList();
    // The "|" belongs to the prefix so that a longer code is not taken for a variant. With the
    // keys "abc|s" and "ab|m", the code "AB" searches for "ab|", lands on "ab|m" and matches; the
    // code "A" searches for "a|" and finds no key that starts with it.
    const QString prefijo = ClaveTalle(codigo) + QLatin1Char('|');
    const auto it = std::lower_bound(talles.cbegin(), talles.cend(), prefijo);
    // Keys sharing a prefix stand together from the first one not below it, so looking at that
    // single key is enough.
    return it != talles.cend() && it->startsWith(prefijo);
}
}  // namespace

// Fills the row in an order that matters: several cells are written with a default and then
// corrected from cells or fields read further down. The record must stand on the article, since it
// is read without testing for its end.
void AsignaRSArtic(VentanaValidacion& v, Recordset& rs, const QString& CondicionIVAEmpresa) {
    FlexGrid* pg = v.GrillaArticulos();
    if (!pg) return;
    FlexGrid& g = *pg;
    EstadoValidacion& st = v.Estado();
    EstadoArticulo& a = st.Articulo;
    auto texto = [&](const char* c) { return rs.Texto(QString::fromLatin1(c)); };
    auto campo = [&](const char* c) { return rs.Campo(QString::fromLatin1(c)); };

    const double tasaArticulo = Utilidades::ValorDoble(texto("TasaIVA"));
    double tasaCosto = tasaArticulo;
    // This rate serves only to take the tax out of the cost. An article with rate 0, or a company
    // whose condition is "5", uses the general rate instead of its own.
    if (tasaArticulo == 0 || CondicionIVAEmpresa.trimmed() == u"5") tasaCosto = a.TasaIvaGeneral;

    Fija(g, ColArt::Coeficiente, QStringLiteral("1"));
    Fija(g, ColArt::TipoCoeficiente, QStringLiteral("*"));
    Fija(g, ColArt::Impuestos, texto("Impuestos"));
    Fija(g, ColArt::ITC, texto("iTc"));
    Fija(g, ColArt::EsExento, Bandera(campo("Exento")));

    const QString tipo = v.FNTC().trimmed();
    // The exemption comes from the flag just written, but the rate is whatever the cell already
    // held; it is not loaded from the record here. Both rules work on these two copies, which are
    // then written back together.
    QString exento = Celda(g, ColArt::EsExento), tasa = Celda(g, ColArt::TasaIVA);
    precios::AsignaIvaProformaEspecial(tipo, texto("Descripabrev"), exento, tasa);
    precios::ExentoPorLey(texto("procedencia"), v.TextoCaja(QStringLiteral("CONDICIONIVA")).trimmed(), exento);
    Fija(g, ColArt::EsExento, exento);
    Fija(g, ColArt::TasaIVA, tasa);

    Fija(g, ColArt::PideSerie, Bandera(campo("UsaSerie")));
    Fija(g, ColArt::PideLote, Bandera(campo("UsaLote")));
    // With automatic lots each article asks for one, whatever its own flag says, except those
    // without stock control. Their "-0" is zero as a number but differs from "0" as text.
    if (a.LoteAutomaticoIngreso) {
        Fija(g, ColArt::PideLote, QStringLiteral("-1"));
        if (ValorBooleanoCampo(campo("NO_CONTROLA_STOCK"))) Fija(g, ColArt::PideLote, QStringLiteral("-0"));
    }
    Fija(g, ColArt::Perecedero, Bandera(campo("Perecedero")));
    Fija(g, ColArt::PideTalle, Bandera(campo("UsaTalle")));
    Fija(g, ColArt::RubroArticulo, texto("idRubro").trimmed());
    Fija(g, ColArt::TipoArticulo, texto("idTipo").trimmed());
    Fija(g, ColArt::CuentaContable, texto("CuentaContable").trimmed());
    Fija(g, ColArt::CodigoBarras, texto("codigobarra").trimmed());
    Fija(g, ColArt::PideEquivalencia, Bandera(campo("PIDEEQUIVALENCIA")));
    // Without this flag the unit already in the cell stays. The test must come before the "NP"
    // branch, which sets the flag to "0" after choosing its own unit.
    if (Celda(g, ColArt::PideEquivalencia) == u"-1") Fija(g, ColArt::Unidad, texto("IdUnidad").trimmed());
    if (IgualTexto(tipo, QStringLiteral("NP"))) {
        // An article without a transport unit keeps its own: a line never goes without one.
        if (!texto("ud_tte").trimmed().isEmpty()) Fija(g, ColArt::Unidad, texto("ud_tte").trimmed());
        Fija(g, ColArt::PideEquivalencia, QStringLiteral("0"));
    }
    Fija(g, ColArt::StockMaximo, vb::CStr(Utilidades::ValorDoble(texto("PuntoMaximo"))));
    Fija(g, ColArt::PuntoPedido, vb::CStr(Utilidades::ValorDoble(texto("PuntoPedido"))));
    // Remembers the deposit the row has at the moment the article is loaded.
    Fija(g, ColArt::DepositoAceptado, Celda(g, ColArt::Deposito));
    Fija(g, ColArt::Familia, texto("IdFamilia").trimmed());
    Fija(g, ColArt::EnComodato, st.modo.mComodato ? QStringLiteral("1") : QStringLiteral("0"));
    Fija(g, ColArt::Moneda, texto("Moneda"));
    // A rate of 1 leaves the cost as it is. It must be in the cell before the cost is written,
    // because the cost is multiplied by whatever this cell holds.
    Fija(g, ColArt::Cotizacion, QStringLiteral("1"));

    Currency costo;
    const QVariant exentoArt = campo("Exento");
    // The tax is taken out only when costs are kept with tax and the article is known not to be
    // exempt. A null exemption field counts as unknown, and the cost is then used as stored.
    if (!exentoArt.isNull() && !ValorBooleanoCampo(exentoArt) && a.CostoConIva)
        costo = a.Totales().ImporteSinAlicIva(Utilidades::ValorMoneda(texto("Costo")), tasaCosto);
    else
        costo = Utilidades::ValorMoneda(texto("Costo").trimmed());
    // Conversion happens only from an article in another currency to a document in currency 1. A
    // cost of 10 at a rate of 350 is stored as 3500; with the document in any other currency the
    // rate stays 1 and the cost stays 10.
    if (Utilidades::ValorDoble(texto("Moneda")) != 1 && a.MonedaComprobante.trimmed() == u"1")
        Fija(g, ColArt::Cotizacion, vb::CStr(ObtieneCotizacion(texto("Moneda"), v.TextoCaja(QStringLiteral("fecha")))));
    Fija(g, ColArt::Costo, vb::CStr(costo * Moneda(g, ColArt::Cotizacion)));

    // A family refused here marks the field invalid but does not stop the load: the rest of the
    // row is still completed.
    if (v.ValidaFamilia()) st.CampoInvalido = true;

    // The last prices are read only on a first validation, and the recordset is left open in the
    // article state for whoever shows them.
    if (!st.Revalidando && a.Servicios().UltimosDiezMarcado(a)) {
        DB_Dll& db = gDB();
        // The document type is taken from the last five characters of the type box's text.
        QString sql = SentenciaUltimosPrecios(v.TextoTipo().right(5).trimmed(), Celda(g, ColArt::Codigo),
                                              v.TextoCaja(QStringLiteral("CUENTA")).trimmed());
        db.AbrirRecordset(sql, a.RsUltimosDiez);
    }
    if (Celda(g, ColArt::EsExento) == u"1" && !IgualTexto(texto("procedencia"), QStringLiteral("EXENTO LEY")))
        Fija(g, ColArt::TasaIVA, QStringLiteral("0"));
}

// Copies the cells as they stand now, so it has to run after the row has its final unit,
// coefficient and price; a later change to those does not reach the copies.
void AchicoCampoValida(VentanaValidacion& v) {
    FlexGrid* g = v.GrillaArticulos();
    if (!g) return;
    Fija(*g, 70, Celda(*g, ColArt::Unidad));
    Fija(*g, 87, Celda(*g, ColArt::Coeficiente));
    Fija(*g, ColArt::UnidadPrecio, Celda(*g, ColArt::Unidad));
    Fija(*g, ColArt::ImporteUnidadPrecio, Celda(*g, ColArt::Importe));
}

void MostrarTotalML(VentanaValidacion& v) {
    if (!gMaderera) return;
    FlexGrid* g = v.GrillaArticulos();
    if (!g) return;
    EstadoArticulo& a = v.Estado().Articulo;
    // This goes to the selected row only, while the totals below run over the whole grid from row
    // 1.
    Fija(*g, 90, a.LblStockInfo3);
    Currency ml;
    double m2 = 0;
    const Currency factor = Utilidades::ValorMoneda(gMadMLM2);
    for (int i = 1; i < g->Rows(); ++i) {
        // The linear metres of a line are its coefficient times its quantity. A coefficient of 3
        // and a quantity of 4 give 12; if width times factor is 0.5, the line adds 12 to the
        // linear total and 6 to the square one.
        const double p = (Utilidades::ValorMoneda(g->TextMatrix(i, ColArt::Coeficiente)) *
                          Utilidades::ValorMoneda(g->TextMatrix(i, ColArt::Cantidad)))
                             .ToDouble();
        ml += Currency::DesdeDouble(p);
        m2 += (Utilidades::ValorMoneda(g->TextMatrix(i, ColArt::Ancho)) * factor).ToDouble() * p;
    }
    a.LblMsj = QStringLiteral("ML= ") + vb::CStr(ml.ToDouble()) + QStringLiteral(" M2=") + vb::CStr(m2);
}

void EspecialPDV(VentanaValidacion& v, double CantidadEsp) {
    // Zero means that the code carried no quantity, so the box and the cell keep what they had.
    if (CantidadEsp == 0) return;
    FlexGrid* g = v.GrillaArticulos();
    v.Estado().Articulo.TxtAux2 = vb::CStr(CantidadEsp);
    if (g) Fija(*g, ColArt::Cantidad, vb::CStr(CantidadEsp));
}

// `PrecioEsp` comes in as the amount for the whole line and goes out as the price of one unit;
// `CantidadEsp` is only an output. An amount of 500 against a list price of 250 gives quantity 2
// and leaves `PrecioEsp` at 250.
void ValidaPrecioEsp(VentanaValidacion& v, Currency& PrecioEsp, Currency PrecioConIVA, double& CantidadEsp,
                     const QString& CondicionIVACliente) {
    FlexGrid* pg = v.GrillaArticulos();
    if (!pg) return;
    FlexGrid& g = *pg;
    EstadoValidacion& st = v.Estado();
    EstadoArticulo& a = st.Articulo;
    double cantidad = 0;
    // A zero or negative list price never reaches the division; the quantity stays 0 and the next
    // branch deals with it.
    if (PrecioConIVA > Currency{}) {
        const Currency cociente = Currency::DesdeDouble(PrecioEsp.ToDouble() / PrecioConIVA.ToDouble());
        cantidad = Utilidades::ValorDoble(FmtMoneda(cociente, -1));
    }
    // Besides choosing the fallback, this test keeps the division by the quantity further down
    // from meeting a zero.
    if (cantidad == 0) {
        // No list price, or a quantity that rounds to nothing: the amount is the price of one.
        CantidadEsp = 1;
        // On this path the quantity cell and the quick box are not touched; the caller learns of
        // the 1 through `CantidadEsp`.
        Fija(g, ColArt::Importe, vb::CStr(PrecioEsp));
        return;
    }
    CantidadEsp = cantidad;
    // Dividing by the rounded quantity, and not by the exact quotient, keeps quantity times price
    // close to the amount that was read.
    PrecioEsp = PrecioEsp / cantidad;
    a.TxtAux2 = vb::CStr(cantidad);
    Fija(g, ColArt::Importe, vb::CStr(PrecioEsp));
    Fija(g, ColArt::Cantidad, vb::CStr(cantidad));
    Fija(g, ColArt::PrecioSinIVA, vb::CStr(PrecioEsp));
    Fija(g, ColArt::PrecioConIVA, vb::CStr(PrecioEsp));
    // Internal taxes and ITC are fixed amounts in the row, so they come off before the VAT is
    // separated. With a unit price of 250 and 10 of such taxes, the calculation starts from 240.
    const Currency impuestos = Moneda(g, ColArt::Impuestos) + Moneda(g, ColArt::ITC);
    const Currency neto = Moneda(g, ColArt::Importe) - impuestos;
    // The net price is worked out as for a letter B whatever letter the document has; the real
    // letter is looked at only afterwards, to choose which price the row shows.
    QString letraB = QStringLiteral("B");
    Fija(g, ColArt::PrecioSinIVA,
         vb::CStr(a.Totales().ImporteSinIvaSegunLetra(neto, letraB, ValorBooleano(Celda(g, ColArt::EsExento)),
                                                      a.ChkInsumosExentos,
                                                      Utilidades::ValorDoble(Celda(g, ColArt::TasaIVA)))));
    Fija(g, ColArt::PrecioConIVA, vb::CStr(Moneda(g, ColArt::Importe) - impuestos));
    const QString letra = ObtieneLetraComprobante(st.CondicionIvaEmpresa, CondicionIVACliente);
    if (!IgualTexto(letra, QStringLiteral("B")) && !a.UsaPreciosFinales)
        Fija(g, ColArt::Importe, Celda(g, ColArt::PrecioSinIVA));
    Fija(g, ColArt::Importe, vb::CStr(Moneda(g, ColArt::Importe) - (Moneda(g, ColArt::ITC) + Moneda(g, ColArt::Impuestos))));
}

// For the code "AB" the condition is a LIKE on "AB|%", so "AB" itself and "ABC|M" stay out. The
// ranges added for SQLite are joined by "and" to that LIKE: they may let in too much, but a
// variant they leave out would be lost.
QString SentenciaVariantesTalle(const QString& idArt) {
    DB_Dll& db = gDB();
    const QString codigo = idArt.trimmed();
    QString sql = QStringLiteral("select * from v_ma_articulos where ");
    // The embedded database cannot search its key by a LIKE function: the key ranges holding
    // every candidate (the code and "|" in any case, or a leading blank) narrow the read first.
    // "}" follows "|"; a code starting with a blank sorts below "!".
    if (db.motor() == Motor::Sqlite)
        sql += QStringLiteral("((idarticulo >= ") + db.SQLValue(codigo + QLatin1Char('|')) + QStringLiteral(" and idarticulo < ") +
               db.SQLValue(codigo + QLatin1Char('}')) + QStringLiteral(") or (idarticulo >= ' ' and idarticulo < '!')) and ");
    // The code is a LIKE prefix: its own wildcards are taken literally.
    return sql + QStringLiteral("ltrim(idarticulo) like ") + db.SQLValue(EscapaComodinesLike(codigo) + QStringLiteral("|%")) +
           QStringLiteral(" and TalleDefault<>''");
}

// False covers several outcomes: no grid, a blank code, no variants, a cancelled form and an
// accepted zero. A caller can conclude from it only that no variant lines were written.
bool verificaTalle(VentanaValidacion& v, const QString& idArt, CampoEntrada& editor,
                   const std::function<void(CampoEntrada&)>& valida) {
    FlexGrid* pg = v.GrillaArticulos();
    if (!pg || idArt.trimmed().isEmpty()) return false;
    FlexGrid& g = *pg;
    // The starting row is kept because the form and the loader run in between, and either may move
    // the selection.
    const int r0 = g.Row();
    if (!PuedeTenerTalles(idArt.trimmed())) return false;
    DB_Dll& db = gDB();
    QString sql = SentenciaVariantesTalle(idArt);
    Recordset rs;
    db.AbrirRecordset(sql, rs);
    if (rs.Eof()) return false;

    FrmSexoTalleColor frm;
    frm.pCantOriginal = Utilidades::ValorDoble(editor.Text());
    frm.pArticulo = idArt;
    frm.DepositoBuscado = v.TextoCaja(QStringLiteral("IdDeposito")).trimmed();
    frm.Form_Load();
    // Closing the form in any way other than accepting it goes through its cancel handler before
    // `pAceptar` is read.
    if (dlg::MostrarModal(frm) != QDialog::Accepted) frm.cmdCancelar_Click();
    bool resultado = false;
    if (frm.pAceptar) {
        g.SetRow(r0);
        // An accepted zero keeps the line as it is, with quantity 0 in both the editor and the
        // cell, and writes no variants.
        if (frm.pCantCero) {
            editor.SetText(QStringLiteral("0"));
            g.SetTextMatrix(r0, ColArt::Cantidad, QStringLiteral("0"));
        } else {
            int r = r0;
            for (const FrmSexoTalleColor::Variante& var : frm.Variantes()) {
                if (Utilidades::ValorMoneda(var.cantidad) <= Currency{}) continue;
                // Makes sure row `r` exists before it is written. Starting on row 5 as the last
                // one, the first variant adds row 6 and fills 5, the second fills 6 without
                // adding, and the third adds row 7 and fills it.
                if (g.Row() == g.Rows() - 1) g.AddItem(QString());
                // The code, the selected cell and the editor's text must agree before the call,
                // because `valida` works on the editor as if the code had been typed there.
                g.SetTextMatrix(r, ColArt::Codigo, var.codigo);
                g.SetRow(r);
                g.SetCol(ColArt::Codigo);
                editor.SetText(var.codigo);
                valida(editor);
                // Written after `valida`, so that the quantity from the matrix prevails over
                // anything the load leaves in the cell.
                g.SetTextMatrix(r, ColArt::Cantidad, var.cantidad);
                ++r;
                resultado = true;
            }
        }
    }
    // Runs after a cancelled form too: a blank row always remains below the selected one.
    if (g.Row() == g.Rows() - 1) g.AddItem(QString());
    return resultado;
}

void ValidaLoteIngreso(VentanaValidacion& v, const QString& AP_TC, QString& Lote_Despacho, QString& Lote_Origen,
                       QString& Lote_Aduana) {
    FlexGrid* g = v.GrillaArticulos();
    const QString lotes = g ? Celda(*g, ColArt::NroLote) : QString();
    // An "FC" row that already has a lot only gets a notice, and the three customs values stay as
    // they came.
    if (!lotes.trimmed().isEmpty() && IgualTexto(AP_TC.trimmed(), QStringLiteral("FC"))) {
        dlg::MsgBox(QStringLiteral("El lote de este producto es ") +
                        Utilidades::QuitaCaracteres(lotes, QString(QChar(0xFF)) + QStringLiteral("|")),
                    dlg::vbInformation | dlg::vbOKCancel, QStringLiteral("Atencion"));
        return;
    }
    EstadoArticulo& a = v.Estado().Articulo;
    // The form is skipped only when the lot box is unmarked and a dispatch is already known; a
    // marked box asks again, starting from the present values.
    if (!a.Servicios().LoteMarcado(a) && !Lote_Despacho.trimmed().isEmpty()) return;
    FrmDespacho frm;
    frm.Despacho = Lote_Despacho;
    frm.Origen = Lote_Origen;
    frm.Aduana = Lote_Aduana;
    frm.Form_Load();
    // Not accepted: cancelled, the three empty.
    if (dlg::MostrarModal(frm) != QDialog::Accepted) frm.InicializaDatos();
    Lote_Despacho = frm.Despacho;
    Lote_Origen = frm.Origen;
    Lote_Aduana = frm.Aduana;
}

void MarcaExcesoCantidad(VentanaValidacion& v, const QString& Cantidad, double Maximo) {
    const double q = Simple(Cantidad);
    FlexGrid* g = v.GrillaArticulos();
    // The limit itself is allowed: with a maximum of 10, a quantity of 10 leaves the cell alone
    // and 11 marks it. A mark set earlier is not removed here.
    if (g && q > 0 && gPideClaveStockNeg && q > Maximo) Fija(*g, 93, QStringLiteral("00"));
}

bool ValidaArticuloEnPedido(const QString& Articulo, const QString& Sucursal, const QString& Numero,
                            const QString& Letra, Recordset& Rs) {
    DB_Dll& db = gDB();
    // The document key is the three parts joined without separators, so they must arrive with
    // their zeros: "0001", "00000012" and "X" give "000100000012X". The article is padded to 25
    // characters for the same reason.
    QString sql = QStringLiteral("SELECT * FROM V_MV_CPTEINSUMOS WHERE IDARTICULO = ") +
                  db.SQLValue(Utilidades::AjustaLargo(Articulo.trimmed(), 25)) +
                  QStringLiteral(" AND TC = 'NP' AND IDCOMPROBANTE = ") + db.SQLValue(Sucursal + Numero + Letra);
    db.AbrirRecordset(sql, Rs);
    // `Rs` is handed back open. When the user accepts a missing article the result is also true
    // but `Rs` is at its end, so a caller must test that before reading fields.
    if (!Rs.Eof()) return true;
    return dlg::MsgBox(QStringLiteral("El Articulo que esta introduciendo no existe en el pedido, es esto correcto?"),
                       dlg::vbQuestion | dlg::vbYesNo, QStringLiteral("Facturación de Notas de Pedido")) == dlg::vbYes;
}

bool ArticuloEnListaPrecios(VentanaValidacion& v, const QString& Articulo, QString& Mensaje, bool ModificaListaPrecios,
                            CampoEntrada* txtEdit2) {
    EstadoValidacion& st = v.Estado();
    const QString tipo = v.FNTC().trimmed();
    const bool siempre = IgualTexto(tipo, QStringLiteral("FC")) || IgualTexto(tipo, QStringLiteral("NC")) ||
                         IgualTexto(tipo, QStringLiteral("ND"));
    // These three types are checked in every case; the others are exempt when the list is being
    // modified or the goods go back to a supplier.
    if (!siempre && (ModificaListaPrecios || st.modo.mDevolucionProveedores)) return true;
    const QString lista = v.TextoCaja(QStringLiteral("IDLISTA"));
    // Without a list in the header there is nothing to check against, and the article passes.
    if (lista.trimmed().isEmpty()) return true;
    DB_Dll& db = gDB();
    const QString condicion = CondicionArticuloEnLista(Articulo, lista);
    if (db.ExisteEnTabla(QStringLiteral("V_MA_PRECIOS"), Utilidades::AjustaLargo(Articulo.trimmed(), 25),
                         QStringLiteral("IDARTICULO"), nullptr, 8, condicion))
        return true;
    if (txtEdit2) txtEdit2->SetText(QString());
    Mensaje = QStringLiteral("El Artículo (") + Articulo.trimmed() +
              QStringLiteral(") informado no existe en la lista de precios (") + lista.trimmed() +
              QStringLiteral(") especificada");
    // Success does not clear this flag, so an earlier refusal in the same validation survives.
    st.CampoInvalido = true;
    return false;
}
