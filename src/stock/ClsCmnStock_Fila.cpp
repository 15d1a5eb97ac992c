// The V_MV_STOCK row of an article line: its columns in order and how each literal is formed.
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "lines/ClsCmnCptes.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/vb/VB.h"
#include "platform/utilidades/Utilidades.h"
#include "routines/ModLotes.h"
#include "routines/ModSentenciasSQL.h"
#include "stock/MovimientoInterno.h"

namespace movstock {

namespace {
// The article grid's column 90 holds, on a stock line, the customs office that controls its lot.
constexpr int ColControladoPor = ColArt::PrecioOferta;

// Works on its own copy, so the caller's text is unchanged unless the result is assigned back, as
// is done below for gCaja and some of the parameters.
QString SinApostrofes(QString t) { return t.remove(QLatin1Char('\'')); }
// Ignores case but not blanks, so a value that may be padded has to be trimmed by the caller.
bool Igual(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// A lot or serial as written: NULL when blank, at most 25 characters.
QString LoteOSerie(const DB_Dll& db, const QString& v) {
    if (v.trimmed().isEmpty()) return QStringLiteral("NULL");
    return db.SQLValue(v.trimmed().size() > 25 ? v.trimmed().left(25) : v);
}
// A whole number written bare; anything else is 0, so no text reaches SQL unquoted.
QString Entero(const QString& v) {
    // "12" gives 12, while "12.5", "12a" and an empty text give 0.
    bool ok = false;
    const long long n = v.trimmed().toLongLong(&ok);
    return QString::number(ok ? n : 0);
}
}  // namespace

// Builds the INSERT of one stock row and returns it without running it. A grid line can need
// several rows, one per lot or serial, and a transfer also has a second pass; lote, serie and
// cantidadEntrada describe this row, entradas how many entries the line has. The call also changes
// state: it fixes cells of the line, raises e.comodato and strips quotes from parameters. Order
// matters, because the quantity block may set the base quantity that the units block reads.
QString FormaFila(Estado& e, int fila, const QString& lote, const QString& serie, double cantidadEntrada, int entradas) {
    DB_Dll& db = gDB();
    ParametrosStock& p = e.p;
    const auto celda = [&](int c) { return e.Celda(fila, c); };
    const auto numero = [&](const auto& v) { return db.SQLValue(v, QStringLiteral("@")); };
    const auto celdaNumero = [&](int c) { return numero(celda(c)); };
    // Gives an amount the movement's sign: 5 with signo -1 is written as -5.
    const auto con = [&](int signo, const Currency& v) { return (signo < 0 ? -v : v).ToString(); };
    const int signo = e.signo;
    // Written straight into the statement's text: a row of every line of every save.
    FilaInsert ins(u"INSERT INTO V_MV_STOCK");

    ins.Texto(u"TC", Utilidades::AjustaLargo(p.TC.trimmed(), 4));
    ins.Texto(u"IdComprobante", p.SucNroLetra);
    if (!e.esCompras) ins.Agrega(u"IdComplemento", Entero(p.IdComplemento));
    ins.Agrega(u"Secuencia", vb::CStrSng(e.secuencia));
    ins.Texto(u"Fecha", p.Fecha);
    // With no cash desk the column is left out of the statement. Otherwise the global itself loses
    // its quotes, since Texto is given plain text.
    if (!gCaja.trimmed().isEmpty()) {
        gCaja = SinApostrofes(gCaja);
        ins.Texto(u"IdCaja", Utilidades::AjustaLargo(gCaja, 4));
    }
    // Warehouses: the document's literal was formed once; only bare codes from cells are fitted.
    const auto depositoDeLinea = [&]() -> QString {
        // The line's own warehouse wins. When it is blank, a document that works with warehouses
        // per line gets NULL, and any other gets the document's warehouse. That one is already a
        // literal, so it is added as it is; quoting it again would change the code.
        const QString d = celda(ColArt::Deposito).trimmed();
        if (!d.isEmpty()) return db.SQLValue(Utilidades::AjustaLargo(d, 4));
        return e.depositoPorLinea ? QStringLiteral("NULL") : p.IdDeposito;
    };
    QString deposito;
    // The first pass writes the warehouse of departure and the second the destination. With
    // SignoRemota 1 and no warehouses per line, the first pass uses the document's warehouse even
    // if the cell holds another.
    if (e.pasada == 1) deposito = p.SignoRemota == 1 && !e.depositoPorLinea ? p.IdDeposito : depositoDeLinea();
    else deposito = p.IdDepositoDestino;
    ins.Agrega(u"IdDeposito", deposito);
    // The counterpart column mirrors the pass. Moving from 01 to 02, the first row has 01 with
    // destination 02 and the second has 02 with destination 01; with SignoRemota 1 the second
    // row's counterpart is null.
    if (p.EsTransferencia) {
        if (e.pasada == 1) ins.Agrega(u"IDDEPOSITO_DESTINO", p.IdDepositoDestino);
        else ins.Agrega(u"IDDEPOSITO_DESTINO", p.SignoRemota == 1 ? QStringLiteral("null") : depositoDeLinea());
    }
    ins.Texto(u"IdPosicion", SinApostrofes(celda(ColArt::Ancho).trimmed()));
    ins.Texto(u"IdArticulo", Utilidades::AjustaLargo(celda(ColArt::Codigo).trimmed(), 25));
    QString descripcion = celda(ColArt::Descripcion).trimmed();
    // A configured length that is zero or negative falls back to 100 characters.
    const int largo = e.cptes.gLenDesc > 0 ? e.cptes.gLenDesc : 100;
    if (descripcion.size() > largo) descripcion = descripcion.left(largo);
    ins.Texto(u"Descripcion", SinApostrofes(descripcion));
    ins.Agrega(u"NroLote", LoteOSerie(db, lote));

    QString despachoControl, despachoOrigen;
    // The lot's dispatch data is fetched only when there is a lot, and serves below as the last
    // resort for both customs office and origin.
    if (!lote.trimmed().isEmpty()) ObtieneDatosDespacho(lote, despachoControl, despachoOrigen);
    QString controlado;
    // The first value present wins: the line's controlling office, the customs office of its lot,
    // the document's, and finally the one from the lot's dispatch.
    if (!celda(ColControladoPor).trimmed().isEmpty()) controlado = celda(ColControladoPor).trimmed();
    else if (celda(ColArt::LoteAduana).trimmed().isEmpty())
        controlado = !SinApostrofes(p.Aduana.trimmed()).isEmpty() ? SinApostrofes(p.Aduana.trimmed()) : despachoControl;
    else controlado = SinApostrofes(celda(ColArt::LoteAduana).trimmed());
    ins.Texto(u"ControladoPor", controlado);
    // The same idea for the origin: line, document, dispatch, and NULL when none of them has one.
    QString origen = celda(ColArt::LoteOrigen).trimmed();
    if (origen.isEmpty()) origen = p.LoteOrigen.trimmed();
    if (origen.isEmpty()) origen = despachoOrigen.trimmed();
    if (origen.isEmpty()) ins.Agrega(u"IdOrigen", u"NULL");
    else ins.Texto(u"IdOrigen", Utilidades::AjustaLargo(origen, 4));
    const bool conSerie = Marca(celda(ColArt::PideSerie));
    // The incoming side of a transfer stores a serial only if the article asks for one; otherwise
    // it is NULL even when a serial was passed.
    ins.Agrega(u"NroSerie", (p.EsTransferencia && signo == 1 && !conSerie) ? QStringLiteral("NULL") : LoteOSerie(db, serie));
    const QString unidad = celda(ColArt::Unidad).trimmed();
    if (unidad.isEmpty()) ins.Agrega(u"IdUnidad", u"NULL");
    else ins.Texto(u"IdUnidad", Utilidades::AjustaLargo(unidad, 4));

    // Quantity.
    const Currency q = Utilidades::ValorMoneda(celda(ColArt::Cantidad));
    const double Q = q.ToDouble();
    const bool conLoteOSerie = !lote.trimmed().isEmpty() || !serie.trimmed().isEmpty();
    double elegida = cantidadEntrada;
    // Incoming rows take the quantity of their entry, except for serial-controlled articles with a
    // lot and no size. There, several entries count one unit each and a single entry takes the
    // whole line: 5 units in 5 entries give 1 per row, in one entry 5.
    if (signo == 1) {
        if (Marca(celda(ColArt::PideTalle))) elegida = cantidadEntrada;
        else if (!serie.trimmed().isEmpty() && lote.trimmed().isEmpty()) elegida = cantidadEntrada;
        else if (conSerie && conLoteOSerie) elegida = entradas > 1 ? 1 : Q;
    } else if (conLoteOSerie || cantidadEntrada > 0) {
        // A line sold in a unit other than its base keeps the line's quantity, because the entry's
        // quantity is not used for it. Otherwise the row takes the entry's quantity.
        const bool otraUnidad = Utilidades::ValorDoble(celda(ColArt::Coeficiente)) != 1 &&
                                celda(ColArt::UnidadBase).trimmed().compare(unidad, Qt::CaseInsensitive) != 0;
        if (otraUnidad) elegida = Q;
        else {
            elegida = cantidadEntrada;
            // The base quantity has to follow the entry's, since it is read again below to work
            // out CantidadUD.
            e.Fija(fila, ColArt::CantidadBase, vb::CStr(cantidadEntrada));
        }
    } else {
        elegida = Q;
    }
    // The sign is applied once, here: 3 units going out become -3, and the units block reuses this
    // signed value without signing it again.
    const Currency firmada = Currency::DesdeDouble(elegida * signo);
    ins.Agrega(u"Cantidad", firmada.ToString());

    // Units.
    // The line's cells are the document's: what the rows of this line default is kept here.
    e.Fija(fila, ColArt::UnidadEquiv, Utilidades::AjustaLargo(celda(ColArt::UnidadEquiv).trimmed(), 4));
    const QString base = celda(ColArt::UnidadBase).trimmed();
    const Currency c77 = Utilidades::ValorMoneda(celda(ColArt::CantidadBase));
    // Weighable articles come first and take the base quantity; without a base unit they write
    // neither CantidadUD nor IdUnidadBase. Next comes the equivalent unit when it is confirmed,
    // then the base unit, and at the end the line's own unit.
    if (Marca(celda(ColArt::Pesable))) {
        if (!base.isEmpty()) {
            ins.Agrega(u"CantidadUD", con(signo, c77));
            ins.Texto(u"IdUnidadBase", Utilidades::AjustaLargo(base, 4));
        }
    } else if (e.confirmaUDEquiv) {
        ins.Agrega(u"CantidadUD", con(signo, Utilidades::ValorMoneda(celda(ColArt::CantidadEquiv))));
        ins.Texto(u"IdUnidadBase", Utilidades::AjustaLargo(celda(ColArt::UnidadEquiv).trimmed(), 4));
    } else if (!base.isEmpty()) {
        QString ud;
        // A row with a lot or serial covers part of the line, so it records its own quantity; the
        // line's figure would be repeated on each of its rows. An incoming row whose base quantity
        // is zero also takes its own quantity instead of writing 0.
        if (conLoteOSerie) ud = firmada.ToString();
        else if (signo == 1 && firmada != Currency{} && c77 == Currency{}) ud = firmada.ToString();
        else ud = con(signo, c77);
        ins.Agrega(u"CantidadUD", ud);
        ins.Texto(u"IdUnidadBase", Utilidades::AjustaLargo(base, 4));
    } else {
        ins.Agrega(u"CantidadUD", conLoteOSerie ? firmada.ToString() : con(signo, q));
        ins.Texto(u"IdUnidadBase", Utilidades::AjustaLargo(unidad, 4));
    }

    QString cuenta = p.Cuenta.trimmed();
    // "PorDefault" asks for the supplier account stored with the article. If the article has none,
    // the value becomes NULL and the column is left out.
    if (Igual(cuenta, "PorDefault")) {
        cuenta = db.DatosTabla(QStringLiteral("V_MA_ARTICULOS"), Utilidades::AjustaLargo(celda(ColArt::Codigo).trimmed(), 25),
                               QStringLiteral("CUENTAPROVEEDOR"), QStringLiteral("IDARTICULO"))
                     .toString()
                     .trimmed();
        if (cuenta.isEmpty()) cuenta = QStringLiteral("NULL");
    }
    if (!Igual(cuenta, "NULL")) ins.Texto(u"CuentaProveedor", cuenta);

    if (e.motivoPorLinea) {
        ins.Texto(u"IdMotivoStock", Utilidades::AjustaLargo(SinApostrofes(celda(ColArt::MotivoStock)).trimmed(), 4));
    } else {
        // The word NULL must reach the statement bare: quoted, it would be stored as a four-letter
        // code. The parameter is stripped of quotes in place, so the following rows find it that
        // way.
        p.IdMotivoStock = SinApostrofes(p.IdMotivoStock);
        ins.Agrega(u"IdMotivoStock", Igual(p.IdMotivoStock.trimmed(), "NULL")
                                    ? QStringLiteral("NULL")
                                    : db.SQLValue(Utilidades::AjustaLargo(p.IdMotivoStock.trimmed(), 4)));
    }
    ins.Agrega(u"PrecioVenta", celdaNumero(ColArt::Importe));
    ins.Agrega(u"Importe_S_Iva", celdaNumero(ColArt::PrecioSinIVA));
    Currency costo = Utilidades::ValorMoneda(celda(ColArt::Costo));
    // A line without a cost takes the one stored with the article, at the price of one more read
    // for that row.
    if (costo == Currency{})
        costo = Utilidades::ValorMoneda(db.DatosTabla(QStringLiteral("V_MA_ARTICULOS"),
                                                      Utilidades::AjustaLargo(celda(ColArt::Codigo).trimmed(), 25),
                                                      QStringLiteral("Costo"), QStringLiteral("idarticulo"), 8, QString(), false)
                                            .toString());
    ins.Agrega(u"Costo", costo.ToString());
    ins.Agrega(u"Impuestos", (Utilidades::ValorMoneda(celda(ColArt::Impuestos)) + Utilidades::ValorMoneda(celda(ColArt::ITC))).ToString());
    ins.Agrega(u"DtoItem", celdaNumero(ColArt::PorcDto));
    // The cell packs the source document as four characters of type followed by up to thirteen of
    // number. "FC  000100000042A" gives FC here and 000100000042A for IdComprobante_Origen.
    if (e.origenPorLinea) {
        ins.Texto(u"Tc_Origen", SinApostrofes(celda(ColArt::CpteOrigen).left(4).trimmed()));
    } else {
        p.TcOrigen = SinApostrofes(p.TcOrigen);
        ins.Agrega(u"Tc_Origen", Igual(p.TcOrigen, "NULL") ? QStringLiteral("NULL") : db.SQLValue(p.TcOrigen));
    }
    // The document's value is added as it stands, so it must already be a literal, while the part
    // cut from the cell is quoted here.
    ins.Agrega(u"IdComprobante_Origen",
           e.cpteOrigenPorLinea ? db.SQLValue(celda(ColArt::CpteOrigen).mid(4, 13).trimmed()) : p.ComprobanteOrigen);
    ins.Agrega(u"Id_Origen", celdaNumero(ColArt::IdCpteOrigen));
    const bool exento = Marca(celda(ColArt::EsExento));
    const bool sinTasa = Utilidades::ValorMoneda(celda(ColArt::TasaIVA)) == Currency{};
    // A zero rate is believed only if the article is marked exempt; otherwise the general rate
    // from PIVA() is written.
    ins.Agrega(u"IVARI", sinTasa && !exento ? numero(e.cptes.PIVA()) : celdaNumero(ColArt::TasaIVA));
    ins.Agrega(u"IVARNI", celdaNumero(ColArt::TasaIVARecargo));
    if (!Igual(p.IdTecnico.trimmed(), "NULL")) ins.Texto(u"IdTecnico", Utilidades::AjustaLargo(p.IdTecnico, 4));
    // An empty coefficient counts as 1 and is fixed on the line, so that the column below gets a
    // factor.
    if (celda(ColArt::Coeficiente).isEmpty()) e.Fija(fila, ColArt::Coeficiente, QStringLiteral("1"));
    ins.Agrega(u"EQUIV_UDBASE", celdaNumero(ColArt::Coeficiente));
    ins.Agrega(u"IDINSERT", celdaNumero(ColArt::IdInsert));
    ins.Agrega(u"IDCOMPULSA", celdaNumero(ColArt::IdCompulsa));
    ins.Agrega(u"Oferta", celdaNumero(ColArt::Oferta));
    ins.Texto(u"IdVendedor", p.IdVendedor);
    ins.Agrega(u"Importe_Ud", celdaNumero(ColArt::ImporteUnidadPrecio));
    ins.Texto(u"Ud_Pr", Utilidades::AjustaLargo(celda(ColArt::UnidadPrecio), 4));
    ins.Texto(u"UNEGOCIO", Utilidades::AjustaLargo(gUnegocio.trimmed(), 4));
    ins.Texto(u"ARTMONEDA", Utilidades::AjustaLargo(p.ArtMoneda, 4));
    ins.Agrega(u"ARTCOTIZACION", numero(p.ArtCotizacion));
    ins.Agrega(u"EnComodato", celdaNumero(ColArt::EnComodato));
    // The flag is only raised, never lowered here, so one line on loan is enough to mark the whole
    // run.
    if (Utilidades::ValorDoble(celda(ColArt::EnComodato)) == 1) e.comodato = true;
    // These quantities are made whole before they are signed: 12 on an outgoing line goes in as
    // -12.
    const auto entera = [&](int c) {
        const double v = Utilidades::ValorDoble(celda(c));
        return numero(static_cast<double>(vb::CLng(v) * signo));
    };
    ins.Agrega(u"CANT_BL", entera(ColArt::CantBl));
    ins.Agrega(u"CANT_KG", entera(ColArt::CantKg));
    ins.Agrega(u"CANT_M3", entera(ColArt::CantM3));
    // The program's field list is left empty, as a row built through it leaves it.
    gCamposSQL.clear();
    return ins.Sentencia();
}

}  // namespace movstock
