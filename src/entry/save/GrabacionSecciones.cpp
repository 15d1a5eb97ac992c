// The sections of the save that turn the line stores into rows: article lines with the
// updates of their origin lines, other-concept rows and vouchers, and the applications and
// closing of origin documents.
#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "entry/save/Conductor.h"
#include "entry/records/Registros.h"
#include "entry/save/ComunGrabacion.h"
#include "entry/document/FuenteGrabacion.h"
#include "entry/save/GrabacionComprobante.h"
#include "entry/save/ImportesLinea.h"
#include "ledger/posting/ModAsientos.h"
#include "entry/records/ConciliacionNCPE.h"
#include "entry/records/Lotes.h"
#include "lines/ClsCmnCptes.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "pricing/clsTotales.h"
#include "routines/ModFormatos.h"
#include "routines/ModSentenciasSQL.h"
#include "stock/Unidades.h"

namespace {
using grabacion_comun::EnLista;
using grabacion_comun::Es;
using grabacion_comun::Texto;
// A strict conversion of a cell: a text that is no number is an error of the save.
double Estricto(const QString& texto) {
    bool ok = false;
    const double d = vb::CDbl(texto, &ok);
    // The exception leaves the caller in the middle of a row, so no statement is built for the row
    // that holds the bad cell.
    if (!ok) throw ExcepcionBD(ErrorPropio(13, QStringLiteral("No coinciden los tipos: \"%1\"").arg(texto), 13));
    return d;
}
// A blank cell gives the word Null, and any other text is trimmed and fitted to the column's
// width. The callers pass both results with the same quote delimiter, so the word itself is what
// marks a missing code.
QString CodigoONull(const QString& texto, int ancho) {
    const QString t = texto.trimmed();
    return t.isEmpty() ? QStringLiteral("Null") : Utilidades::AjustaLargo(t, ancho);
}
}  // namespace

// One pass over grid 2 adds a row for each line that has an article code and, when the line comes
// from another document, an update of the origin line right after it. Fields gather in gCamposSQL
// until ArmaSentenciaSQL turns them into a statement in Lista, and Crece follows each stored
// statement before the next one is added.
void GrabacionComprobante::LineasArticulos() {
    FlexGrid* g = f_.Grilla(2);
    clsTotales& t = f_.Totales();
    // Worked out once from the three grids. The same share is then handed to both amount
    // calculations of every line, so the unit price and the total of a row rest on one figure.
    const Currency percepcion = t.ImporteProporcionalPercep(f_.Grilla(1), g, f_.Grilla(3));
    const int filas = g->Rows();
    const QString tipoVentana = f_.FNTC();
    const ClsCmnCptes cptes;
    conductor::ImportesLinea importes(f_);
    // A null string means the header's list has not been looked up yet. CodigoONull gives a
    // non-null text even for a blank field, so a document without a list is not looked up again on
    // every line.
    QString listaDelDocumento;
    for (int i = 1; i < filas; ++i) {
        const auto c = [&](int col) { return g->TextMatrix(i, col); };
        // Lines without a code are skipped but keep their number, because Secuencia is the grid
        // row: codes in rows 1 and 3 are stored as sequences 1 and 3.
        if (c(ColArt::Codigo).isEmpty()) continue;
        QString lotes, cantidades;
        // Gathers the lots of row i into two texts, the lots and their quantities, which go to
        // Nro_Lote and Nro_Serie below.
        registros::AgruparLotes(cptes, g, lotes, cantidades, i);
        const QString articulo = Utilidades::AjustaLargo(c(ColArt::Codigo).trimmed(), 25);
        // Only the first field of a row passes true, and the fields after it join the same row. A
        // field placed above this one would not belong to the row. The delimiter is a quote for
        // texts and @ for numbers.
        AgregaCampoSQL(QStringLiteral("TC"), Utilidades::AjustaLargo(v.TC, 4), QStringLiteral("'"), true);
        AgregaCampoSQL(QStringLiteral("IdComprobante"), v.SucNroLetra, QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("IdComplemento"), QStringLiteral("0"), QStringLiteral("@"));
        AgregaCampoSQL(QStringLiteral("IdArticulo"), articulo, QStringLiteral("'"));
        QString descripcion = c(ColArt::Descripcion).trimmed();
        // The cut can end on a blank, hence the second trim below. The space added after it keeps
        // the value from being an empty string.
        if (descripcion.size() > gLenDescripcion) descripcion = descripcion.left(gLenDescripcion);
        AgregaCampoSQL(QStringLiteral("Descripcion"), descripcion.trimmed() + QLatin1Char(' '), QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("Nro_Lote"), lotes.trimmed().left(250) + QLatin1Char(' '), QStringLiteral("'"));
        // Without an origin lot the column is left out of the statement altogether, not written as
        // blank or null.
        if (!c(ColArt::LoteOrigen).trimmed().isEmpty())
            AgregaCampoSQL(QStringLiteral("IdOrigen"), Utilidades::AjustaLargo(c(ColArt::LoteOrigen).trimmed(), 4) + QLatin1Char(' '),
                           QStringLiteral("'"));
        // Quantities are stored only when the line has lots. Otherwise the value is a single
        // space, whatever AgruparLotes left in cantidades.
        AgregaCampoSQL(QStringLiteral("Nro_Serie"),
                       (lotes.trimmed().isEmpty() ? QString() : cantidades.trimmed().left(250)) + QLatin1Char(' '),
                       QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("IdUnidad"), CodigoONull(c(ColArt::Unidad), 4), QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("IdUnidadBase"), CodigoONull(c(ColArt::UnidadBase), 4), QStringLiteral("'"));
        // A comodato return stores the quantity with its sign turned, so 3 becomes -3, and this
        // needs a cell that converts to a number. In the other modes the cell's text is passed on
        // as it stands.
        AgregaCampoSQL(QStringLiteral("Cantidad"), e_.modo.mDevolucionComodato ? vb::CStr(-Estricto(c(ColArt::Cantidad))) : c(ColArt::Cantidad),
                       QStringLiteral("@"));
        AgregaCampoSQL(QStringLiteral("CantidadUD"), c(ColArt::Coeficiente), QStringLiteral("@"));
        // The ratio stays at 1 unless there is something to divide by. With gMaderera it is the
        // line's coefficient; otherwise it is quantity over equivalent quantity, so 12 with an
        // equivalent of 4 gives 3. The test for more than zero also prevents a division by zero.
        QString equivalencia = QStringLiteral("1");
        if (gMaderera) {
            equivalencia = c(ColArt::Coeficiente);
        } else {
            const Currency equiv = Utilidades::ValorMoneda(c(ColArt::CantidadEquiv));
            if (equiv > Currency{})
                equivalencia = vb::CStr(Utilidades::ValorMoneda(c(ColArt::Cantidad)).ToDouble() / equiv.ToDouble());
        }
        AgregaCampoSQL(QStringLiteral("EQUIV_UDBASE"), equivalencia, QStringLiteral("@"));
        AgregaCampoSQL(QStringLiteral("Costo"), c(ColArt::Costo), QStringLiteral("@"));
        AgregaCampoSQL(QStringLiteral("Importe"), importes.PrecioUnitarioLineaArticulo(i, percepcion).ToString(),
                       QStringLiteral("@"));
        AgregaCampoSQL(QStringLiteral("Importe_S_IVA"), c(ColArt::PrecioSinIVA), QStringLiteral("@"));
        AgregaCampoSQL(QStringLiteral("Impuestos"), c(ColArt::Impuestos), QStringLiteral("@"));
        AgregaCampoSQL(QStringLiteral("ITC"), c(ColArt::ITC), QStringLiteral("@"));
        AgregaCampoSQL(QStringLiteral("Total"), c(ColArt::Total), QStringLiteral("@"));
        // Val reads the leading number of the cell and gives 0 for a blank one, so the column
        // receives a whole number in every case.
        AgregaCampoSQL(QStringLiteral("Exento"), QString::number(static_cast<long long>(vb::Val(c(ColArt::EsExento)))),
                       QStringLiteral("@"));
        QString lista = c(ColArt::Lista).trimmed();
        if (lista.isEmpty()) {
            // The header's list, looked up once for all the lines that name none.
            if (listaDelDocumento.isNull()) listaDelDocumento = CodigoONull(f_.Campo(QStringLiteral("idlista")), 4);
            lista = listaDelDocumento;
        } else {
            lista = Utilidades::AjustaLargo(lista, 4);
        }
        AgregaCampoSQL(QStringLiteral("IdLista"), lista == u"Null" ? QStringLiteral("null") : lista, QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("PorcDto"), c(ColArt::PorcDto), QStringLiteral("@"));
        AgregaCampoSQL(QStringLiteral("ImporteDto"), c(ColArt::ImporteDescuento), QStringLiteral("@"));
        const bool exento = ValorBooleano(c(ColArt::EsExento), false);
        // A rate of zero is kept only on an exempt line. On a taxed one it counts as not filled in
        // and the general rate takes its place: with mPIVA at 21, a cell of 0 is stored as 21 when
        // the line is not exempt and as 0 when it is.
        AgregaCampoSQL(QStringLiteral("AlicIVA"),
                       Utilidades::ValorMoneda(c(ColArt::TasaIVA)) == Currency{} && !exento ? vb::CStr(e_.ajustes.mPIVA) : c(ColArt::TasaIVA),
                       QStringLiteral("@"));
        // The surcharge rate is written only for the VAT conditions 2 and 6 and only on lines that
        // are not exempt. For other lines the column is not named in the statement.
        if ((Es(v.CondIVA, "2") || Es(v.CondIVA, "6")) && Utilidades::ValorMoneda(c(ColArt::EsExento)) == Currency{})
            AgregaCampoSQL(QStringLiteral("AlicIVARec"), c(ColArt::TasaIVARecargo), QStringLiteral("@"));
        AgregaCampoSQL(QStringLiteral("TotalFinal"), importes.SumaTotalLineaArticulo(i, percepcion).ToString(),
                       QStringLiteral("@"));
        AgregaCampoSQL(QStringLiteral("IdCaja"), Utilidades::AjustaLargo(gCaja, 4), QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("Presentacion"), c(ColArt::Presentacion), QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("PrecioOld"), c(ColArt::PrecioAnterior), QStringLiteral("@"));
        if (gMaderera) {
            AgregaCampoSQL(QStringLiteral("Espesor"), c(ColArt::Espesor), QStringLiteral("@"));
            AgregaCampoSQL(QStringLiteral("Ancho"), c(ColArt::Ancho), QStringLiteral("@"));
            AgregaCampoSQL(QStringLiteral("UD_PR"), Utilidades::AjustaLargo(gDB().SQLValue(c(ColArt::UnidadPrecio), QStringLiteral("'")), 4),
                           QStringLiteral("'"));
            AgregaCampoSQL(QStringLiteral("IMPORTE_UD"), c(ColArt::ImporteUnidadPrecio), QStringLiteral("@"));
        }
        // This quantity ends up in ControladoPor. A line marked -1 takes it from its own CantBl
        // cell, which must be a number; any other line has it converted from its quantity to
        // gUnidadMedidaBL when that unit is configured. A result of zero or less leaves the column
        // out.
        double control = 0;
        if (c(ColArt::PideEquivalencia).trimmed() == u"-1")
            control = Estricto(c(ColArt::CantBl));
        else if (!gUnidadMedidaBL.isEmpty())
        {
            QString unidad = c(ColArt::Unidad).trimmed();
            control = RevierteCantidadEquivalente(articulo, unidad, Utilidades::ValorMoneda(c(ColArt::Cantidad)).ToDouble(),
                                                  gUnidadMedidaBL);
        }
        if (control > 0) AgregaCampoSQL(QStringLiteral("ControladoPor"), vb::CStr(control), QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("CANTIDAD_ORIGEN"), c(ColArt::RestoPorAplicar), QStringLiteral("@"));
        AgregaCampoSQL(QStringLiteral("Secuencia"), QString::number(i), QStringLiteral("@"));
        AgregaCampoSQL(QStringLiteral("IdDeposito"), CodigoONull(c(ColArt::Deposito), 4), QStringLiteral("'"));
        // A new line starts with nothing prepared or waiting to be invoiced. When a later document
        // is made from an NP or PR, its own save raises these counters with the update built
        // further down.
        AgregaCampoSQL(QStringLiteral("CANTIDADPREPARADA"), QStringLiteral("0"), QStringLiteral("@"));
        AgregaCampoSQL(QStringLiteral("CANTIDADAFACTURAR"), QStringLiteral("0"), QStringLiteral("@"));
        AgregaCampoSQL(QStringLiteral("CANTIDADPREPARADAUD"), QStringLiteral("0"), QStringLiteral("@"));
        AgregaCampoSQL(QStringLiteral("StockAct"), c(ColArt::StockDisponible), QStringLiteral("@"));
        AgregaCampoSQL(QStringLiteral("CANT_BL"), vb::CStr(Utilidades::ValorDoble(c(ColArt::CantBl))), QStringLiteral("@"));
        AgregaCampoSQL(QStringLiteral("CANT_KG"), vb::CStr(Utilidades::ValorDoble(c(ColArt::CantKg))), QStringLiteral("@"));
        AgregaCampoSQL(QStringLiteral("CANT_M3"), vb::CStr(Utilidades::ValorDoble(c(ColArt::CantM3))), QStringLiteral("@"));
        ArmaSentenciaSQL(gCamposSQL, Lista.Lista(), QStringLiteral("V_MV_CPTEINSUMOS"));
        Lista.Crece();

        // This condition matches every line of the origin document that carries the article. The
        // second update below narrows it to one line by adding Secuencia; the first uses it as it
        // is.
        const QString origenWhere = QStringLiteral(" TC=") + Texto(v.AP_TC) + QStringLiteral(" AND IDCOMPROBANTE=") +
                                    Texto(v.AP_SucNroLetra) + QStringLiteral(" AND IDarticulo=") + Texto(articulo);
        if (e_.ajustes.mFacturaNPPreparadas) {
            // Here the prepared quantity of the order is left alone and only the amounts waiting
            // to be invoiced are cleared. The window's own type is tested so that saving an NP
            // does not touch its origin this way.
            if (Es(v.AP_TC, "NP") && !Es(tipoVentana, "NP")) {
                Lista.Guarda(QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET CANTIDADAFACTURAR=0,CANTIDADAFACTURARUD=0,"
                                            "RECEPCION = -999  WHERE ") +
                             origenWhere);
                Lista.Crece();
            }
        } else if ((Es(v.AP_TC, "NP") || Es(v.AP_TC, "PR")) && !Es(tipoVentana, "NP") && !c(ColArt::SecuenciaOrigen).trimmed().isEmpty()) {
            // The sum is done by the database on the stored value, so 4 already prepared and a
            // line of 6 give 10. ISNULL is needed because adding to NULL would give NULL and lose
            // the quantity. Coeficiente is the cell saved as CantidadUD above, so both counters
            // grow by what this line stores.
            Lista.Guarda(QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET CANTIDADPREPARADA= ISNULL(CANTIDADPREPARADA,0) + ") +
                         gDB().SQLValue(Utilidades::ValorMoneda(c(ColArt::Cantidad)).ToString(), QStringLiteral("@")) +
                         QStringLiteral(", CANTIDADPREPARADAUD=ISNULL(CANTIDADPREPARADAUD,0) + ") +
                         gDB().SQLValue(Utilidades::ValorMoneda(c(ColArt::Coeficiente)).ToString(), QStringLiteral("@")) +
                         QStringLiteral(", CANTIDADAFACTURAR=0, CANTIDADAFACTURARUD=0, RECEPCION = -999  WHERE ") +
                         origenWhere + QStringLiteral(" and Secuencia = ") +
                         Utilidades::ValorMoneda(c(ColArt::SecuenciaOrigen)).ToString());
            Lista.Crece();
        }
    }
}

// Each line of grid 3 can give two independent statements: an observation row when it has a
// detail, and an update that ties a voucher to this document when it names one. The result is
// false only for a voucher that is not a number, after Detiene has run.
bool GrabacionComprobante::GrabaObservaciones() {
    FlexGrid* g = f_.Grilla(3);
    // In either automatic invoicing mode the voucher cell is not checked, not stored in the row
    // and not used to update a voucher.
    const bool automatico = e_.AutoFacturaAdicionales || e_.AutoFacturaAgregaOT;
    // These marks name the kind of origin of the line and not a voucher type, so its row stores
    // NULL for both the voucher type and the voucher number.
    const auto especial = [](const QString& marca) { return EnLista(marca, {"MUTUAL", "RMS", "OTS", "PRS"}); };
    // The fields shared by all observation rows. It has to be called before any other field of the
    // row, since its first call is the one that passes true.
    const auto cabeza = [&] {
        AgregaCampoSQL(QStringLiteral("TC"), Utilidades::AjustaLargo(v.TC, 4), QStringLiteral("'"), true);
        AgregaCampoSQL(QStringLiteral("IdComprobante"), v.SucNroLetra, QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("IdComplemento"), v.IdComplemento, QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("Tipo_Obs"), QStringLiteral("OC"), QStringLiteral("'"));
    };
    for (int i = 1; i < g->Rows(); ++i) {
        const auto c = [&](int col) { return g->TextMatrix(i, col); };
        const QString bono = c(ColOtro::IdBono).trimmed();
        if (!bono.isEmpty() && bono != u"0" && !automatico) {
            // The voucher number goes unquoted into its update: it must be a number.
            bool numero = false;
            // The conversion takes an optional sign and digits within 64 bits, so 12A, 12.5 and a
            // number too long for the type all stop the save.
            bono.toLongLong(&numero);
            if (!numero) {
                MensajeError = TextoBonoNoNumerico(bono, i);
                Detiene();
                return false;
            }
        }
        if (!c(ColOtro::Detalle).isEmpty()) {
            cabeza();
            // Apostrophes are taken out of the detail before it becomes a quoted text.
            AgregaCampoSQL(QStringLiteral("Observacion"), Utilidades::QuitaCaracteres(c(ColOtro::Detalle).trimmed(), QStringLiteral("'")),
                           QStringLiteral("'"));
            AgregaCampoSQL(QStringLiteral("Importe"), Utilidades::ValorMoneda(c(ColOtro::Importe)).ToString(), QStringLiteral("@"));
            AgregaCampoSQL(QStringLiteral("Importe_S_IVA"), Utilidades::ValorMoneda(c(ColOtro::ImporteSinIVA)).ToString(), QStringLiteral("@"));
            const QString marca = c(ColOtro::TipoOrigen).trimmed();
            AgregaCampoSQL(QStringLiteral("IdTipoBono"),
                           marca.isEmpty() || especial(marca) ? QStringLiteral("NULL") : Utilidades::AjustaLargo(marca, 4),
                           QStringLiteral("'"));
            // There are three outcomes: NULL for a blank or special line, the voucher number in a
            // manual save, and no IdBono column at all in an automatic one. A cell holding 0 is
            // stored as 0, although it updates no voucher.
            if (bono.isEmpty() || especial(marca))
                AgregaCampoSQL(QStringLiteral("IdBono"), QStringLiteral("NULL"), QStringLiteral("'"));
            else if (!automatico)
                AgregaCampoSQL(QStringLiteral("IdBono"), bono, QStringLiteral("'"));
            AgregaCampoSQL(QStringLiteral("secuencia"), QString::number(i), QStringLiteral("@"));
            ArmaSentenciaSQL(gCamposSQL, Lista.Lista(), QStringLiteral("V_MV_CPTE_OBSERV"));
            Lista.Crece();
        }
        // This does not depend on the detail, so a line with a voucher and no text still marks the
        // voucher. The voucher receives the window's type, whereas the observation row carries
        // v.TC.
        if (!bono.isEmpty() && bono != u"0" && !automatico) {
            Lista.Guarda(QStringLiteral("UPDATE v_mv_bonos SET TC=") + Texto(f_.FNTC()) +
                         QStringLiteral(" , IDCOMPROBANTE=") + Texto(v.SucNroLetra) + QStringLiteral(" ") +
                         QStringLiteral(" WHERE IDTIPOBONO=") + Texto(Utilidades::AjustaLargo(c(ColOtro::TipoOrigen), 4)) +
                         QStringLiteral(" AND IDBONO=") + bono);
            Lista.Crece();
        }
    }
    clsTotales& t = f_.Totales();
    // The advance invoice is recorded as one more observation whose amount appears only in the
    // text. Its amount columns are zero, so adding up the rows does not count the advance as a
    // concept.
    if (t.mImporteFCAnticipo > Currency{}) {
        cabeza();
        int ancho = 0;
        AgregaCampoSQL(QStringLiteral("Observacion"),
                       QStringLiteral("** Factura de Anticipo: ") + e_.mFCAnticipo + QStringLiteral(" Importe: ") +
                           FmtMoneda(vb::CStr(t.mImporteFCAnticipo), -1, false, ancho),
                       QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("Importe"), QStringLiteral("0"), QStringLiteral("@"));
        AgregaCampoSQL(QStringLiteral("Importe_S_IVA"), QStringLiteral("0"), QStringLiteral("@"));
        AgregaCampoSQL(QStringLiteral("IdTipoBono"), QStringLiteral("NULL"), QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("IdBono"), QStringLiteral("NULL"), QStringLiteral("'"));
        // One past the last grid line, so it cannot repeat a sequence used in the loop: with 5
        // rows the lines use 1 to 4 and this one takes 5.
        AgregaCampoSQL(QStringLiteral("secuencia"), QString::number(g->Rows()), QStringLiteral("@"));
        ArmaSentenciaSQL(gCamposSQL, Lista.Lista(), QStringLiteral("V_MV_CPTE_OBSERV"));
        Lista.Crece();
    }
    return true;
}

// Stores one link between two documents of the account in v.Cuenta. The first four arguments are
// the document that applies and the next four the one it is applied to; the caller decides which
// is which.
void GrabacionComprobante::AgregaFilaAplicacion(const QString& TCApl, const QString& Suc, const QString& Nro,
                                                const QString& Letra, const QString& TCOrigen, const QString& SucO,
                                                const QString& NroO, const QString& LetraO, Currency Importe) {
    AgregaCampoSQL(QStringLiteral("CUENTA"), v.Cuenta, QStringLiteral("'"), true);
    AgregaCampoSQL(QStringLiteral("TC"), TCApl, QStringLiteral("'"));
    AgregaCampoSQL(QStringLiteral("SUCURSAL"), Suc, QStringLiteral("'"));
    AgregaCampoSQL(QStringLiteral("NUMERO"), Nro, QStringLiteral("'"));
    AgregaCampoSQL(QStringLiteral("LETRA"), Letra, QStringLiteral("'"));
    AgregaCampoSQL(QStringLiteral("TCO_ORIGEN"), TCOrigen, QStringLiteral("'"));
    AgregaCampoSQL(QStringLiteral("SUCURSAL_ORIGEN"), SucO, QStringLiteral("'"));
    AgregaCampoSQL(QStringLiteral("NUMERO_ORIGEN"), NroO, QStringLiteral("'"));
    AgregaCampoSQL(QStringLiteral("LETRA_ORIGEN"), LetraO, QStringLiteral("'"));
    AgregaCampoSQL(QStringLiteral("IMPORTE"), Importe.ToString(), QStringLiteral("@"));
    // The release of a cancelled document's origins finds the links by these keys.
    AgregaCampoSQL(QStringLiteral("IDCOMPROBANTE"), Suc + Nro + Letra, QStringLiteral("'"));
    AgregaCampoSQL(QStringLiteral("IDCOMPROBANTE_ORIGEN"), SucO + NroO + LetraO, QStringLiteral("'"));
    ArmaSentenciaSQL(gCamposSQL, Lista.Lista(), QStringLiteral("MV_APLICACION"));
    Lista.Crece();
}

void GrabacionComprobante::AgregaAplicacionOrigen() {
    // Callers need not check for an origin: without its number no link is written.
    if (v.AP_SucNroLetra.trimmed().isEmpty()) return;
    const QString etiqueta = f_.LblTC().trimmed();
    // A credit note whose origin label is empty names the origin by the applied type.
    const QString tcOrigen = Utilidades::AjustaLargo(etiqueta.isEmpty() ? v.AP_TC.trimmed() : etiqueta, 4);
    // A blank currency, 0 or 1 counts as local. Above 1 the document's amounts are multiplied by
    // v.Cotiza before they are stored.
    const bool extranjera = vb::Val(e_.mMonedaCpte) > 1;
    clsTotales& t = f_.Totales();
    Currency importe;
    if (Es(etiqueta, "FC") && Es(f_.FNTC(), "NC")) {
        // The key is cut by position into 4 characters of branch, 8 of number and 1 of letter, so
        // 000100000123A gives 0001, 00000123 and A.
        Currency saldo = ObtieneSaldoCpte(v.Cuenta, Utilidades::AjustaLargo(etiqueta, 4), v.AP_SucNroLetra.mid(0, 4),
                                          v.AP_SucNroLetra.mid(4, 8), v.AP_SucNroLetra.mid(12, 1));
        const Currency tope = extranjera ? t.mTotal.Por(v.Cotiza.ToDouble()) : t.mTotal;
        // A credit note applies no more than the invoice still owes. With a total of 100, a
        // balance of 60 applies 60 and a balance of 250 applies 100. A foreign total is converted
        // first, so that both sides of the comparison are in local currency.
        if (saldo >= tope) saldo = tope;
        importe = saldo;
    } else {
        importe = ImporteSinIVA();
        if (extranjera) importe = importe.Por(v.Cotiza.ToDouble());
    }
    AgregaFilaAplicacion(Utilidades::AjustaLargo(v.TC, 4), v.SucNroLetra.mid(0, 4), v.SucNroLetra.mid(4, 8),
                         v.SucNroLetra.mid(12, 1), tcOrigen, v.AP_SucNroLetra.mid(0, 4), v.AP_SucNroLetra.mid(4, 8),
                         v.AP_SucNroLetra.mid(12, 1), importe);
}

// The same link with its sides exchanged: the origin document is the one that applies, and the
// document being saved goes into the origin columns.
void GrabacionComprobante::AgregaAplicacionInversa() {
    AgregaFilaAplicacion(Utilidades::AjustaLargo(f_.LblTC().trimmed(), 4), v.AP_SucNroLetra.mid(0, 4),
                         v.AP_SucNroLetra.mid(4, 8), v.AP_SucNroLetra.mid(12, 1), Utilidades::AjustaLargo(v.TC, 4),
                         v.SucNroLetra.mid(0, 4), v.SucNroLetra.mid(4, 8), v.SucNroLetra.mid(12, 1), ImporteSinIVA());
}

// The first chain picks at most one way of linking the document to its origin, by the pair of
// types, and the first match wins. The steps after it are independent of that choice and can each
// add statements. Only a failed NCPE reconciliation returns false.
bool GrabacionComprobante::Aplicaciones() {
    const QString tc = v.TC.trimmed();
    const QString ap = v.AP_TC.trimmed();
    if (Es(tc, "ND") && Es(ap, "NCPE")) {
        if (!registros::ConciliaNotaNCPE(f_, Lista, MensajeError, &Numeracion)) {
            Detiene();
            return false;
        }
    } else if (EnLista(tc, {"FC", "TKFC", "TK"}) && EnLista(ap, {"RM", "OT", "NP"})) {
        AgregaAplicacionOrigen();
    } else if (Es(tc, "FP") && EnLista(ap, {"PR", "OT", "NP", "RM"})) {
        AgregaAplicacionOrigen();
    } else if (EnLista(tc, {"FC", "FP", "TK"}) && Es(ap, "PR")) {
        AgregaAplicacionOrigen();
    } else if (Es(tc, "RM") && EnLista(ap, {"NP", "PR"})) {
        AgregaAplicacionOrigen();
        if (e_.modo.mRemitoTransferencia) {
            Lista.Crece();
            // A counted statement must change at least one row. If the origin is not found the
            // whole batch is rolled back, so a transfer is not saved with its origin left open.
            Lista.GuardaContada(QStringLiteral("UPDATE V_MV_CPTE SET FechaFinalizacion = ") +
                         gDB().SQLValue(ObtieneFechaServidor()) + QStringLiteral(", finalizada = 1 where tc = ") +
                         Texto(v.AP_TC) + QStringLiteral(" and idcomprobante = ") + Texto(v.AP_SucNroLetra));
            Lista.Crece();
        }
    } else if (Es(tc, "NC") && Es(ap, "FC")) {
        AgregaAplicacionOrigen();
    } else if (Es(tc, "RM") && Es(ap, "RM")) {
        // A delivery note made from another one is linked only when it is a comodato return.
        // Otherwise this branch takes the pair and adds nothing.
        if (e_.modo.mDevolucionComodato) AgregaAplicacionOrigen();
    } else if (EnLista(ap, {"RMS", "OTS", "PRS"})) {
        conductor::SqlAplicaCptesResumidos(f_, Lista, v.TC, v.SucNroLetra);
    } else if (e_.mRemitoDeFactura) {
        AgregaAplicacionInversa();
    }

    const bool remitoDeRemito =
        Cfg(QStringLiteral("RemitoDeRemito")).trimmed().compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
    // Closing the origin is separate from linking it. Any document made from an FP closes it, as
    // do NC and NCFP from an RM, and RM from RM. The RemitoDeRemito setting at SI turns the
    // closing off for all of these pairs, not just for the last.
    if (((Es(tc, "NC") || Es(tc, "NCFP")) && Es(ap, "RM")) || Es(ap, "FP") || (Es(tc, "RM") && Es(ap, "RM")))
        if (!remitoDeRemito) registros::finalizaCpte(v.AP_SucNroLetra, v.AP_TC, Lista);
    if (e_.modo.mRemitoTR) {
        registros::actualizaStockTransporte(v.AP_SucNroLetra, v.AP_TC, e_.mIdComplementoOrigen, Lista);
        Lista.Crece();
        // This one finishes the document being saved, not its origin. It finds the row because the
        // header is placed earlier in the same batch.
        Lista.Guarda(QStringLiteral("UPDATE V_MV_CPTE SET FINALIZADA = 1 WHERE TC = ") +
                     Texto(Utilidades::AjustaLargo(tc, 4)) + QStringLiteral(" AND IDCOMPROBANTE = ") +
                     Texto(v.SucNroLetra) + QStringLiteral(" "));
        Lista.Crece();
    }
    // A return without a real origin, whose type is empty or the placeholder of three dots, closes
    // nothing. When there is one, the update is counted, so an origin that cannot be found undoes
    // the save.
    if (e_.modo.mDevolucionComodato && !v.AP_TC.isEmpty() && v.AP_TC != u"..." && !v.AP_SucNroLetra.isEmpty()) {
        Lista.Crece();
        Lista.GuardaContada(QStringLiteral("UPDATE V_MV_CPTE SET FINALIZADA = 1 WHERE TC = ") +
                     Texto(Utilidades::AjustaLargo(ap, 4)) + QStringLiteral(" AND IDCOMPROBANTE = ") +
                     Texto(v.AP_SucNroLetra) + QStringLiteral(" "));
        Lista.Crece();
    }
    Lista.Crece();
    // Added on every save. A blank text here would do no harm, since PiezasDeGrabacion drops blank
    // entries before the batch is sent.
    Lista.Guarda(conductor::SqlMarcaMutualesFacturadas(f_, v.SucNroLetra));
    Lista.Crece();
    if (v.AfectaCuentaCorriente) {
        // A concept already filled in is kept; only a blank one takes the description of the
        // reason.
        if (f_.Campo(QStringLiteral("CONCEPTO")).trimmed().isEmpty())
            f_.FijaCampo(QStringLiteral("CONCEPTO"), v.DescMotivo);
    }
    return true;
}
