/*
 * Turns the chosen entry of a type list into a document type with its flags and point of sale, and
 * holds the stock and family rules of the lines. The state arrives as references to the window's
 * own members, so a call writes straight into the window. FNTC comes before the stock rule, which
 * takes its result as the document's own type. Settings are read through Cfg and table values
 * through the shared gDB connection; the family check also writes into the grid and may show a
 * message.
 */
#include "lines/TipoComprobante.h"

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "lines/ClsCmnCptes.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Textos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"

namespace {

bool Igual(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// The electronic point of sale: the business unit's own when it uses electronic invoicing,
// else the machine's setting, else the company's; four digits wide, "" for none.
QString PuntoVentaElectronico(const QString& unidadNegocio) {
    DB_Dll& db = gDB();
    const QString unidad = unidadNegocio.trimmed();
    // Asked for the unit's own PDV and, when that and both settings came back blank, asked again
    // before a second read of PDV that passes Codigo as well.
    const auto usaEfc = [&] {
        return ValorBooleanoCampo(db.DatosTabla(QStringLiteral("V_TA_UNIDADNEGOCIO"), unidad, QStringLiteral("Usaefc")), false);
    };
    QString valor;
    if (usaEfc())
        valor = Utilidades::ValorCampoTexto(db.DatosTabla(QStringLiteral("V_TA_UNIDADNEGOCIO"), unidad, QStringLiteral("PDV"))).trimmed();
    if (valor.isEmpty()) {
        valor = Cfg(QStringLiteral("PV_eFactura_") + identidad::NombreEquipo()).trimmed();
        if (valor.isEmpty()) valor = Cfg(QStringLiteral("PV_eFactura")).trimmed();
        if (valor.isEmpty() && usaEfc())
            valor = Utilidades::ValorCampoTexto(db.DatosTabla(QStringLiteral("V_TA_UNIDADNEGOCIO"), unidad, QStringLiteral("PDV"), QStringLiteral("Codigo"), 8, QString(), false));
        // Leaves before the padding, so FNTC can tell by the empty text that no point was found; a
        // stored 7 goes out as 0007.
        if (valor.isEmpty()) return QString();
    }
    // The unit's point of sale too: the box is the document's key, four digits wide.
    return vb::Format(valor, QStringLiteral("0000"));
}

bool EsCodigoElectronico(const QString& codigo) { return codigo == u"EFC" || codigo == u"ENC" || codigo == u"END"; }

}  // namespace

QString FNTC(const QString& entradaCmbTC, const QString& unidadNegocio, EstadoTipoComprobante& e, ClsCmnCptes& cptes,
             QString& sucursal) {
    return FNTC(entradaCmbTC, unidadNegocio, e, cptes.esElectronica, sucursal);
}

QString FNTC(const QString& entradaCmbTC, const QString& unidadNegocio, EstadoTipoComprobante& e, bool& esElectronica,
             QString& sucursal) {
    esElectronica = false;
    // Four characters hold the longest codes, such as TKFC or RM-T; a shorter one brings blanks of
    // the filler along, which the trim removes.
    const QString codigo = entradaCmbTC.right(4).trimmed().toUpper();
    // Read before any flag changes: the flags are the window's own.
    const QString puntoElectronico = EsCodigoElectronico(codigo) ? PuntoVentaElectronico(unidadNegocio) : QString();
    // mSoloRemitos stays out of this reset: once RM-O has turned it on, choosing another type
    // leaves it on.
    e.mRemitoTR = e.mCpteElectronico = e.mSucursal9999 = e.mFacturaContado = false;
    e.mFacturaYRemito = e.mFacturaAnticipo = e.mRemitoTransporte = false;
    // Asked for every field a save checks: a code in ASCII capitals matches the own codes
    // (capitals too) exactly; any other letter goes through the case-blind comparison.
    const bool ascii = EsAscii(codigo);
    for (const char* propio : {"FC", "NC", "NCFP", "ND", "RM", "FP", "NP", "TK", "TKFC", "PR", "REC"}) {
        if (ascii ? codigo != QLatin1String(propio) : !Igual(codigo, propio)) continue;
        if (codigo == u"TK") e.mFacturaContado = true;
        return codigo;
    }
    if (codigo == u"FC-C") {
        e.mFacturaContado = true;
        return QStringLiteral("FC");
    }
    if (codigo == u"FC-R" || codigo == u"RM-F") {
        e.mFacturaYRemito = true;
        return codigo.left(2);
    }
    if (codigo == u"FC-A") {
        e.mFacturaAnticipo = true;
        return QStringLiteral("FC");
    }
    if (codigo == u"RM-T") {
        e.mRemitoTransporte = true;
        return QStringLiteral("RM");
    }
    if (codigo == u"RM-O") {
        e.mRemitoTR = e.mSoloRemitos = true;
        return QStringLiteral("RM");
    }
    if (codigo == u"RM-C" || codigo == u"FP-C") {
        e.mSucursal9999 = true;
        sucursal = QStringLiteral("9999");
        return codigo.left(2);
    }
    if (EsCodigoElectronico(codigo)) {
        e.mCpteElectronico = true;
        // Without a point of sale the type still counts as electronic in mCpteElectronico, but
        // esElectronica stays false and the box is not written. A filled mSucursalElegida wins for
        // the box, while mSucursalElectronica keeps the electronic point.
        if (!puntoElectronico.isEmpty()) {
            e.mSucursalElectronica = puntoElectronico;
            e.mSucursalActual = e.mSucursalElegida.isEmpty() ? puntoElectronico : e.mSucursalElegida;
            sucursal = e.mSucursalActual;
            esElectronica = true;
        }
        // Drops the leading E: EFC gives FC, ENC gives NC and END gives ND.
        return codigo.mid(1, 2);
    }
    return QString();
}

// For types other than FC, TK and TKFC the type alone decides. For those three the origin counts:
// an invoice made from an RM is no exit when DescargaStockRemitos is yes, nor is one from an OT
// when mOTDescargaStock is set. With a blank origin key the answer is true.
bool EsEgresoStock(const QString& TC, const OrigenDelDocumento& o) {
    const QString tc = TC.trimmed().toUpper();
    if (tc == u"RM") return true;
    if (tc == u"NCFP" || tc == u"NC" || tc == u"NP") return false;
    if (tc != u"FC" && tc != u"TK" && tc != u"TKFC") return true;
    const QString propio = o.tipoPropio.trimmed().toUpper();
    const bool factura = propio == u"FC" || propio == u"TKFC" || propio == u"TK" || propio == u"FP";
    const auto factura_ = [&](const char* origen) {
        return factura && !o.claveOrigen.trimmed().isEmpty() && Igual(o.tipoOrigen.trimmed(), origen);
    };
    bool r = true;
    if (factura_("RM")) r = !EsSI(Cfg(QStringLiteral("DescargaStockRemitos")).trimmed());
    if (factura_("NP")) r = true;
    if (factura_("OT") && o.mOTDescargaStock) r = false;
    return r;
}

// An unknown family gives 0 without a look at its parents, and any value other than 0, a negative
// one too, is returned as found. On 0 the code loses one character at a time: 0102 tries 010, 01
// and 0, passes over codes without a row and stops at the first markup above 0. Each step costs
// one query.
double MarkUpFamilia(const QString& familia) {
    DB_Dll& db = gDB();
    const auto lee = [&](const QString& codigo, bool& hay) {
        QString sql = QStringLiteral("select * from v_ta_familias where idfamilia = ") + db.SQLValue(codigo) +
                      QStringLiteral(" order by idfamilia");
        Recordset rs;
        db.AbrirRecordset(sql, rs);
        hay = !rs.Eof();
        const double mk = hay ? rs.Campo(QStringLiteral("MkBase")).toDouble() : 0;
        rs.Close();
        return mk;
    };
    QString codigo = familia.trimmed();
    bool hay = false;
    double mk = lee(codigo, hay);
    if (!hay || mk != 0) return mk;
    for (codigo.chop(1); !codigo.isEmpty(); codigo.chop(1)) {
        bool padre = false;
        const double m = lee(codigo, padre);
        if (!padre) continue;
        mk = m;
        if (mk > 0) break;
    }
    return mk;
}

bool EsCuentaCentroDistribucion(const QString& cuenta, const QString& centro) {
    const QString reservada = centro.trimmed();
    return !reservada.isEmpty() && cuenta.trimmed().compare(reservada, Qt::CaseInsensitive) == 0;
}

void ValidaFamilia(FlexGrid& g, int fila, EstadoFamilia& e) {
    const QString propia = g.TextMatrix(fila, ColArt::Familia).trimmed();
    if (Igual(e.tipo, "NP") && EsCuentaCentroDistribucion(e.cuenta, e.mCuentaCtroDist) && e.mNPReposicionFiltro) {
        for (int f = 1; f < g.Rows(); ++f) {
            const QString otra = g.TextMatrix(f, ColArt::Familia).trimmed();
            if (otra.isEmpty() || otra.compare(propia, Qt::CaseInsensitive) == 0) continue;
            // Two different codes go together when both have at least six characters and share the
            // first six: 010203A passes with 010203B, 01020 does not pass with 010203. An empty
            // family on this row counts as a short code.
            bool rechaza = propia.size() < 6 || otra.size() < 6;
            if (!rechaza && propia.left(6).compare(otra.left(6), Qt::CaseInsensitive) != 0) {
                if (e.bloqueos.mInsertandoLineas && e.CartelCerrar) e.CartelCerrar();
                rechaza = true;
            }
            if (!rechaza) continue;
            // The first flag asks the restocking insertion to stop, mErrorValidacion carries the
            // verdict to the caller. Neither is cleared here, and the break below keeps it to one
            // message per call.
            e.bloqueos.mCancelaReposicion = true;
            dlg::MsgBox(QStringLiteral("La configuracion del sistema le impide mezclar Familias en la misma Nota de Pedido al "
                                       "Centro de Distribucion"),
                        dlg::vbOKOnly, dlg::TituloPrograma());
            e.mErrorValidacion = true;
            break;
        }
    }
    // Runs after a refusal too, so the row gets its markup either way.
    if (!Igual(e.tipo, "NC") && e.mMarkUpBase && !e.mNotasPedidoCD && !e.mCuentaProveedor)
        g.SetTextMatrix(fila, ColArt::MarkUpFamilia, vb::CStr(vb::Round(MarkUpFamilia(propia), 4)));
}
