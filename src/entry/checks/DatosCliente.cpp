/*
 * Carries an account's data into the header boxes of the entry window and sets what depends on
 * that account: defaults, classification colour, distribution centre orders and pending vouchers.
 * The record is copied first and OtrosDatos then completes the boxes it left blank; run the other
 * way round, the copy would overwrite the defaults. The remaining routines read the account from
 * its box or receive it, and leave their results in the customer state.
 */
#include "entry/checks/DatosCliente.h"

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"
#include "routines/ModDepositos.h"
#include "routines/puertos/Consultas.h"

namespace {
// A point of sale as the pattern "0000" writes it; a text that is no number stays as it is.
QString PuntoVenta(const QString& texto) {
    // Gives both sides of a comparison the same form: "3" and "0003" both become "0003". A blank
    // is not numeric and stays blank.
    const QString t = texto.trimmed();
    return vb::IsNumeric(t) ? vb::Format(Utilidades::ValorLargo(t), QStringLiteral("0000")) : t;
}
QString Adicional(const QString& cuenta, const char* columna) {
    return vb::CStr(gDB().DatosTabla(QStringLiteral("MA_CUENTASADIC"), cuenta, QString::fromLatin1(columna),
                                     QStringLiteral("Codigo"), 8, QString(), true));
}
}  // namespace

QString ColumnaCuenta(const Recordset& rs, const QString& columna) {
    // A column the recordset does not have reads as blank, so the same copy serves account queries
    // with different columns.
    if (!rs.TieneCampo(columna)) return QString();
    return Utilidades::ValorCampoTexto(rs.Campo(columna));
}

// The account box must already hold the account: the additional data are looked up by it and not
// by the record. Boxes whose column is missing or empty are blanked, not kept.
void AsignaDatosclienteTXT(VentanaValidacion& v, const Recordset& rs) {
    EstadoValidacion& st = v.Estado();
    auto col = [&](const char* c) { return ColumnaCuenta(rs, QString::fromLatin1(c)).trimmed(); };
    v.FijaCaja(QStringLiteral("Nombre"), col("razon_social"));
    v.FijaCaja(QStringLiteral("DOMICILIO"), col("Calle") + QLatin1Char(' ') + col("Numero"));
    v.FijaCaja(QStringLiteral("LOCALIDAD"), col("Localidad"));
    v.FijaCaja(QStringLiteral("CODIGOPOSTAL"), col("CPostal"));
    v.FijaCaja(QStringLiteral("IDPROVINCIA"), col("Provincia"));
    v.FijaCaja(QStringLiteral("TELEFONO"), col("Telefono"));
    v.FijaCaja(QStringLiteral("DOCUMENTOTIPO"), col("DOCUMENTO_TIPO"));
    v.FijaCaja(QStringLiteral("DOCUMENTONUMERO"), col("numero_documento"));
    v.FijaCaja(QStringLiteral("CONDICIONIVA"), col("Iva"));
    // For returns and debits to suppliers, the purchase reason goes into the box of the sales
    // reason and the price list comes from the account. In the other modes the list box is not
    // touched here.
    if (st.modo.mDevolucionProveedores || st.modo.mDebitosProveedores) {
        v.FijaCaja(QStringLiteral("IdMotivoVta"), col("IdMotivoCpra"));
        v.FijaCaja(QStringLiteral("IDLISTA"), col("idLista"));
    } else {
        v.FijaCaja(QStringLiteral("IdMotivoVta"), col("IdMotivoVta"));
    }
    const QString cuenta = v.TextoCaja(QStringLiteral("CUENTA"));
    v.FijaCaja(QStringLiteral("CodigoImputacion"), Adicional(cuenta, "CODIGOIMPUTACION"));
    v.FijaCaja(QStringLiteral("CLASEPR"), col("Clase"));
    v.FijaCaja(QStringLiteral("IDCOND_CPRA_VTA"), col("IDCOND_CPRA_VTA"));
    // Only remarks marked with a leading asterisk reach the concept: "* Entregar de tarde" puts
    // "Entregar de tarde" there. Unmarked remarks leave the box as it was, and empty ones clear
    // it.
    const QString observaciones = col("Observaciones");
    if (observaciones.isEmpty())
        v.FijaCaja(QStringLiteral("CONCEPTO"), QString());
    else if (observaciones.startsWith(QLatin1Char('*')))
        v.FijaCaja(QStringLiteral("CONCEPTO"), observaciones.mid(1).trimmed());
    // At the point of sale named by this setting, the gross income withholding comes from the
    // additional account data instead of the main record. A blank setting turns the exception off,
    // even when the branch box is blank too.
    const QString puntoRentas = PuntoVenta(Cfg(QStringLiteral("PuntoVentaRentas")));
    if (!puntoRentas.isEmpty() && PuntoVenta(v.TextoCaja(QStringLiteral("SUCURSAL"))) == puntoRentas)
        v.FijaCaja(QStringLiteral("RETIBR_IdRetencion"), Adicional(cuenta, "RETIBR_IdRetencionOnLine").trimmed());
    else
        v.FijaCaja(QStringLiteral("RETIBR_IdRetencion"), col("RETIBR_IdRetencion"));
    v.FijaCaja(QStringLiteral("RETIVA_IdRetencion"), col("RETIVA_IdRetencion"));
}

void OtrosDatos(VentanaValidacion& v) {
    QString aux;
    if (v.TextoCaja(QStringLiteral("CLASEPR")).trimmed().isEmpty())
        v.FijaCaja(QStringLiteral("CLASEPR"), Cfg(QStringLiteral("ClaseDePrecioDefault"), aux));
    if (v.TextoCaja(QStringLiteral("IDCOND_CPRA_VTA")).trimmed().isEmpty())
        v.FijaCaja(QStringLiteral("IDCOND_CPRA_VTA"), Cfg(QStringLiteral("CondicionVentaDefault"), aux));
    // Unlike the two defaults above, this replaces a deposit that is already filled in.
    if (v.Estado().CuentaEsProveedor)
        v.FijaCaja(QStringLiteral("IDDEPOSITO"), ObtieneDepositoUsuario(gUsuarioLogeado, false).trimmed());
}

// Accepts decimal text or the Visual Basic hexadecimal form with an optional closing "&": "&HFF&"
// and "255" both give 255. The result needs 64 bits because a system colour such as "&H8000000F"
// is 2147483663, beyond a signed 32-bit integer. On failure it returns false.
bool ValorColor(const QString& texto, long long& valor) {
    const QString t = texto.trimmed();
    bool ok = false;
    if (t.startsWith(QStringLiteral("&H"), Qt::CaseInsensitive)) {
        QString hex = t.mid(2);
        if (hex.endsWith(QLatin1Char('&'))) hex.chop(1);
        valor = static_cast<long long>(hex.toULongLong(&ok, 16));
    } else {
        valor = t.toLongLong(&ok);
    }
    return ok;
}

// `Color` is both input and output: the caller's colour stands unless a classification row is
// found. A blank account changes nothing, not even the stored colour.
void Clasifica(VentanaValidacion& v, const QString& Cuenta, QString& Color) {
    if (Cuenta.isEmpty()) return;
    EstadoCliente& c = v.Estado().Cliente;
    if (IgualTexto(Cfg(QStringLiteral("PintaPorClasificacion")).trimmed(), QStringLiteral("SI"))) {
        DB_Dll& db = gDB();
        QString sql = QStringLiteral("select clasificacion from ma_cuentasadic where codigo=") + db.SQLValue(Cuenta);
        Recordset rs;
        db.AbrirRecordset(sql, rs, nullptr, 0, 1);
        if (rs.State() == Recordset::adStateOpen && !rs.Eof()) {
            // The code is brought to four characters before the lookup, so a shorter one is
            // compared at that width.
            const QString codigo =
                Utilidades::AjustaLargo(Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("Clasificacion"))).trimmed(), 4);
            QString sql2 = QStringLiteral("select * from ta_clasificaciones where codigo=") + db.SQLValue(codigo);
            Recordset rs2;
            db.AbrirRecordset(sql2, rs2, nullptr, 0, 1);
            if (rs2.State() == Recordset::adStateOpen && !rs2.Eof())
                Color = Utilidades::ValorCampoTexto(rs2.Campo(QStringLiteral("Color")));
            db.CierraRecordset(rs2);
        }
        db.CierraRecordset(rs);
    }
    // Also catches a classification whose colour is blank, since that has already replaced the
    // caller's value.
    if (Color.isEmpty()) Color = QStringLiteral("&H8000000F");
    long long valor = 0;
    // Thrown before either state field is assigned, so a colour that cannot be read leaves the
    // previous pair, text and number, in agreement.
    if (!ValorColor(Color, valor)) throw vb::ErrorVB(13, QStringLiteral("Type mismatch"));
    c.ColorClasificacion = Color;
    c.ColorStrip = valor;
}

namespace {
// Types other than NP and RM keep their caption. The text is built from the destination unit in
// the state, so it has to be called again whenever that unit changes.
void CaptionDestino(VentanaValidacion& v) {
    EstadoCliente& c = v.Estado().Cliente;
    const QString tc = v.FNTC().trimmed().toUpper();
    if (tc != u"NP" && tc != u"RM") return;
    const QString descripcion =
        vb::CStr(gDB().DatosTabla(QStringLiteral("v_ta_unidadnegocio"), c.UnegocioDestino, QStringLiteral("Descripcion"),
                                  QStringLiteral("Codigo"), 8, QString(), true));
    c.Caption = (tc == u"NP" ? QStringLiteral("Nota de Pedido a: ") : QStringLiteral("Transferencia a: ")) + c.UnegocioDestino +
                QLatin1Char(' ') + descripcion;
}
}  // namespace

// Outside the mode for distribution centre orders it does nothing. Within it, the account is
// forced to the centre's, and a destination unit is required; `HayError` is only ever raised here,
// so the caller must start it at false.
void ValidaPedidoCD(VentanaValidacion& v, bool& HayError) {
    EstadoValidacion& st = v.Estado();
    EstadoCliente& c = st.Cliente;
    if (!st.modo.mSoloNotasPedidoCD) return;
    v.FijaCaja(QStringLiteral("CUENTA"), c.CuentaCentroDistribucion.trimmed());
    v.FijaCaja(QStringLiteral("SucursalCuenta"),
               vb::CStr(gDB().DatosTabla(QStringLiteral("v_ta_unidadnegocio"), gUnegocio, QStringLiteral("sucursalcuenta"),
                                         QStringLiteral("Codigo"), 8, QString(), true)));
    CaptionDestino(v);
    if (!c.UnegocioDestino.isEmpty()) return;
    // A first validation asks for the unit with a search window and accepts whatever comes back,
    // even a blank. A revalidation opens no search: a unit still missing then becomes the error
    // below.
    if (!st.Revalidando) {
        Consultas& consultas = gConsultas();
        consultas.CampoDevuelto = QStringLiteral("CODIGO");
        consultas.ConsultaSearch(QStringLiteral("v_ta_unidadnegocio"), nullptr, QString(), QString(), QString(), QString(),
                                 false, QString());
        c.UnegocioDestino = consultas.ValorDevuelto.toString();
        // The first call ran before a unit was chosen; this one puts the chosen unit in the
        // caption.
        CaptionDestino(v);
        return;
    }
    if (IgualTexto(v.TextoCaja(QStringLiteral("CUENTA")).trimmed(), c.CuentaCentroDistribucion.trimmed())) {
        HayError = true;
        dlg::MsgBox(QStringLiteral("Debe seleccionar a que unidad le realiza el pedido!!!"), dlg::vbInformation | dlg::vbOKOnly,
                    QStringLiteral("Atención!"));
    }
}

// Another account switches replenishment off, but the fixed date and customer flags are only set
// here, never cleared.
void HabilitaReposicion(VentanaValidacion& v) {
    if (v.FNTC().trimmed().toUpper() != u"NP") return;
    EstadoCliente& c = v.Estado().Cliente;
    if (EsCuentaCentroDistribucion(v.TextoCaja(QStringLiteral("CUENTA")), c.CuentaCentroDistribucion)) {
        c.Reposicion = true;
        c.FijarFecha = true;
        c.FijarCliente = true;
    } else {
        c.Reposicion = false;
    }
}

void AvisaBonosPendientes(VentanaValidacion& v) {
    DB_Dll& db = gDB();
    // A voucher counts as pending while it has neither a document type nor a document number.
    QString sql = QStringLiteral("SELECT * FROM V_MV_BONOS WHERE CUENTA = ") + db.SQLValue(v.TextoCaja(QStringLiteral("CUENTA"))) +
                  QStringLiteral(" AND TC IS NULL AND IDCOMPROBANTE IS NULL");
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    if (rs.State() == Recordset::adStateOpen && !rs.Eof()) {
        if (dlg::MsgBox(QStringLiteral("Tiene bonos pendientes de facturar.") + QStringLiteral("\r\n") +
                            QStringLiteral("¿Desea visualizarlos?"),
                        dlg::vbQuestion | dlg::vbYesNo, QStringLiteral("Atención")) == dlg::vbYes)
            v.TbrCargaCpte_ButtonClick(5);
    }
    db.CierraRecordset(rs);
}

// The customer state keeps the number itself, while the article state keeps a boolean that is true
// only for 1; a 2 is stored as 2 in the first and as false in the second. ValidaPrecioEsp reads
// the article copy, so both have to change together.
void ChkCambiar(VentanaValidacion& v, int valor) {
    EstadoCliente& c = v.Estado().Cliente;
    c.ChkServiciosExentos = c.ChkInsumosExentos = c.ChkOtrosExentos = valor;
    // The article cases read the same three boxes from their own state.
    EstadoArticulo& a = v.Estado().Articulo;
    a.ChkInsumosExentos = a.ChkServiciosExentos = a.ChkOtrosExentos = valor == 1;
}
