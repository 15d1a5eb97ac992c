/*
 * Judges whether the price on the current article line falls further below the list price than the
 * allowed discount, and proposes a customer's earlier discount for an article. The ceilings are
 * kept in the shared gMaxDto and gMaxDtoProforma, which validaDescVendedor and
 * AnalizaPrecioForzado both adjust, so values set by one call carry over to the next.
 * AnalizaPrecioForzado answers through its message: an empty one means that the price passes or
 * was approved.
 */
#include "entry/checks/Descuentos.h"

#include <cmath>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "ledger/numbering/ModNumeracion.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModFormatos.h"

namespace {
bool Igual(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
Currency Ajuste(const char* clave) { return Utilidades::ValorMoneda(Cfg(QString::fromLatin1(clave)).trimmed()); }
Currency Celda(FlexGrid& g, int fila, int col) { return Utilidades::ValorMoneda(g.TextMatrix(fila, col)); }
// An amount times a percentage over 100: the product as an amount, the quotient in double.
Currency Porcentaje(Currency importe, Currency porc) { return Currency::DesdeDouble((importe * porc).ToDouble() / 100.0); }
}  // namespace

// Writes the number with a decimal point whatever the regional mark, and with a leading space when
// it is not negative: 12.5 gives " 12.5" and -3 gives "-3".
QString TextoStr(double valor) {
    QString t = vb::CStr(valor);
    const QChar marca = vb::MarcaDecimal();
    if (marca != QLatin1Char('.')) t.replace(marca, QLatin1Char('.'));
    return valor < 0 ? t : QStringLiteral(" ") + t;
}

void AnalizaPrecioForzado(VentanaValidacion& v, QString& Mensaje) {
    EstadoValidacion& st = v.Estado();
    EstadoCliente& c = st.Cliente;
    Mensaje.clear();
    FlexGrid* g = v.GrillaArticulos();
    if (!g) return;
    const int fila = g->Row();
    const QString articulo = g->TextMatrix(fila, ColArt::Codigo).trimmed();
    // An approval covers only the line it named.
    if (c.DtoAutorizado && fila == c.FilaAutorizada && Igual(articulo, c.ArticuloAutorizado)) return;

    const QString numero = v.TextoCaja(QStringLiteral("sucursal")) + v.TextoCaja(QStringLiteral("numero")) +
                           v.TextoCaja(QStringLiteral("letra"));
    const QString tc = v.FNTC().trimmed().toUpper();
    if (!Utilidades::EstaEnLista(tc, {QStringLiteral("FC"), QStringLiteral("FP"), QStringLiteral("TK"), QStringLiteral("TKFC"),
                                      QStringLiteral("RM"), QStringLiteral("NP")}))
        return;
    // An NP or RM bound for another business unit is not held to the discount ceiling.
    if ((tc == u"NP" || tc == u"RM") && !c.UnegocioDestino.isEmpty() && !IgualTexto(c.UnegocioDestino, gUnegocio)) return;

    // The stricter limit wins, and a seller's limit of zero means none: seller 10 and customer 15
    // give 10, while seller 0 or 20 with customer 15 gives 15. With no customer limit both
    // ceilings stay as they were.
    if (gDtoMaximoVendedor > Currency{} && gDtoMaximoVendedor < gDtoMaximoCliente) {
        gMaxDto = gDtoMaximoVendedor;
        gMaxDtoProforma = gDtoMaximoVendedor;
    } else if (gDtoMaximoCliente > Currency{}) {
        gMaxDto = gDtoMaximoCliente;
        gMaxDtoProforma = gDtoMaximoCliente;
    }
    Currency M;
    // FP has its own ceiling and setting. In both branches the setting can only lower a ceiling
    // already present, and a setting of zero lowers nothing; FP also takes the setting when it has
    // no ceiling.
    if (tc != u"FP") {
        const Currency maxDto = Ajuste("MaxDto");
        if (gMaxDto > maxDto && maxDto > Currency{}) gMaxDto = maxDto;
        M = gMaxDto;
    } else {
        const Currency maxProforma = Ajuste("MaxDtoProforma");
        if (!(gMaxDtoProforma > Currency{}))
            gMaxDtoProforma = maxProforma;
        else if (gMaxDtoProforma > maxProforma && maxProforma > Currency{})
            gMaxDtoProforma = maxProforma;
        M = gMaxDtoProforma;
    }
    // A ceiling of 100 per cent allows any price, so there is nothing to compare.
    if (M == Currency::DesdeEntero(100)) return;

    const double Q = Celda(*g, fila, ColArt::Cantidad).ToDouble();
    Currency L = Celda(*g, fila, ColArt::PrecioAnterior);
    Currency P = Utilidades::ValorMoneda(FmtMoneda(Celda(*g, fila, ColArt::PrecioSinIVA), -1, false));
    const Currency dtoLinea = Celda(*g, fila, ColArt::PorcDto);
    // The line's own discount is part of the cut: a price of 200 with 10 per cent is judged as
    // 180.
    if (dtoLinea > Currency{}) P = P - Porcentaje(P, dtoLinea);
    const Currency C = Celda(*g, fila, ColArt::Coeficiente);
    // List price and typed price are converted together, so their ratio holds. With "*" and a
    // coefficient of 12, prices of 144 and 120 become 12 and 10. The minimum and the prices in the
    // message are therefore in the converted unit.
    if (!Igual(g->TextMatrix(fila, ColArt::UnidadBase), g->TextMatrix(fila, ColArt::Unidad).trimmed()) && C > Currency{}) {
        if (g->TextMatrix(fila, ColArt::TipoCoeficiente).trimmed() == u"*") {
            P = P / C.ToDouble();
            L = L / C.ToDouble();
        } else {
            P = P * C;
            L = L * C;
        }
    }
    if (v.TextoTipo().contains(QStringLiteral("Factura por Cuenta y Orden"), Qt::CaseInsensitive)) return;
    // Differences of up to 0.1 over the whole quantity are let through as rounding; a quantity of
    // zero passes here too.
    if (std::fabs(L.ToDouble() * Q - P.ToDouble() * Q) <= 0.1) return;
    const DescuentosDocumento dd = v.Descuentos();
    const Currency minimo = L - Porcentaje(L, M);
    // With a list price of 100 and a ceiling of 10 the minimum is 90, and 89.96 passes once
    // rounded to one decimal. Document discounts lower the price further, so with them this
    // shortcut does not apply.
    if (dd.Suma() == 0 && minimo.Redondea(1) <= P.Redondea(1)) return;
    // Keeps the division below from a list price of zero.
    if (!(L > Currency{})) return;
    // The cut as a percentage of the list price: 100 against 85 gives 15.
    Currency D = Currency::DesdeDouble((Currency::DesdeEntero(100) * (L - P)).ToDouble() / L.ToDouble());
    // The document's discounts are added as plain points: a cut of 8 on the line and 5 on the
    // document count as 13, which exceeds a ceiling of 10.
    if (st.Revalidando) {
        D += Currency::DesdeDouble(dd.Descuento);
        for (double p : dd.Porc) D += Currency::DesdeDouble(p);
        // Services and other concepts have their own tabs; only the articles' one lowers this line.
        D += Currency::DesdeDouble(dd.Articulos);
    }
    if (D.Redondea(2) <= M.Redondea(2)) return;

    // Set before the approval window is called and cleared after it, whatever the answer. Without
    // that window it stays pending along with the message.
    c.CodPoliticaPendiente = QStringLiteral("03");
    auto texto = [&](const char* x) {
        return QStringLiteral("Articulo: ") + articulo + QStringLiteral(" No se puede ingresar un descuento mayor al ") +
               TextoStr(M.ToDouble()) + QStringLiteral(" %") + QStringLiteral("\r\n") + QStringLiteral("Precio de Lista: ") +
               vb::CStr(L) + QStringLiteral(" precio ingresado: ") + vb::CStr(P) + QStringLiteral(" dto calculado: ") +
               vb::CStr(D) + QString::fromUtf8(x) + vb::CStr(minimo);
    };
    if (st.Revalidando && IgualTexto(Cfg(QStringLiteral("PideClave_Descuentos")).trimmed(), QStringLiteral("SI"))) {
        // Every type goes through the approval window, and an approval names this line only.
        if (v.ClaveAutorizacion(tc, numero)) {
            c.CodPoliticaPendiente.clear();
            c.DtoAutorizado = true;
            c.FilaAutorizada = fila;
            c.ArticuloAutorizado = articulo;
            Mensaje.clear();
        } else {
            Mensaje = texto("% El precio no puede ser menor a: ");
            c.CodPoliticaPendiente.clear();
        }
    } else if (st.Revalidando) {
        Mensaje = texto("% El precio no puede ser menor a: ");
    } else {
        Mensaje = texto("%, El precio no puede ser menor a: ");
    }
    const QString letra = ObtieneLetraComprobante(QString::number(gCondIvaEmpresa).trimmed(),
                                                  v.TextoCaja(QStringLiteral("CONDICIONIVA")).trimmed());
    // The prices compared are net of VAT, and the message says so for letter B.
    if (letra == u"B" && !Mensaje.isEmpty()) Mensaje += QStringLiteral(" mas iva");
}

// Takes the seller's maximum discount from the given row; a blank one keeps the limit already in
// force. It replaces the ceilings only when below the customer's limit, and when both limits are
// zero gMaxDto falls back to its setting.
void validaDescVendedor(VentanaValidacion& v, const Recordset& RsTmp) {
    const QVariant dto = Utilidades::ValorCampo(RsTmp.Campo(QStringLiteral("dto_maximo")));
    if (!vb::CStr(dto).isEmpty()) {
        gDtoMaximoVendedor = Utilidades::ValorMoneda(vb::CStr(dto));
        if (gDtoMaximoVendedor < gDtoMaximoCliente) {
            gMaxDto = gDtoMaximoVendedor;
            gMaxDtoProforma = gDtoMaximoVendedor;
        }
        if (gDtoMaximoCliente == Currency{} && gDtoMaximoVendedor == Currency{}) gMaxDto = Ajuste("MaxDto");
    }
    // The settings cap the ceilings here only during the whole-document check.
    if (!v.Estado().Revalidando) return;
    const Currency maxDto = Ajuste("MaxDto");
    if (gMaxDto > maxDto && maxDto > Currency{}) gMaxDto = maxDto;
    if (v.FNTC().trimmed().toUpper() == u"FP") {
        const Currency maxProforma = Ajuste("MaxDtoProforma");
        if (gMaxDtoProforma > maxProforma && maxProforma > Currency{}) gMaxDtoProforma = maxProforma;
    }
}

// Returns the percentage of the customer's most recent discounted line for the article, or 0 when
// there is none. Lines of the same date are settled by the highest id.
double validaDescuentoArticulo(VentanaValidacion& v, const QString& idArt) {
    DB_Dll& db = gDB();
    // The latest earlier discount is the one proposed.
    QString sql =
        QStringLiteral("SELECT  TOP 1 dbo.V_MV_Cpte.TC, dbo.V_MV_Cpte.IDCOMPROBANTE, dbo.V_MV_Cpte.FECHA, "
                       "dbo.V_MV_CpteInsumos.IDARTICULO, dbo.V_MV_CpteInsumos.PorcDto, ") +
        QStringLiteral("  dbo.V_MV_Cpte.Cuenta FROM dbo.V_MV_Cpte LEFT OUTER JOIN dbo.V_MV_CpteInsumos ON dbo.V_MV_Cpte.TC = "
                       "dbo.V_MV_CpteInsumos.TC AND ") +
        QStringLiteral("  dbo.V_MV_Cpte.IDCOMPROBANTE = dbo.V_MV_CpteInsumos.IDCOMPROBANTE AND dbo.V_MV_Cpte.IDCOMPLEMENTO = "
                       "dbo.V_MV_CpteInsumos.IDCOMPLEMENTO WHERE CUENTA=") +
        db.SQLValue(v.TextoCaja(QStringLiteral("CUENTA")).trimmed()) + QStringLiteral(" AND IDARTICULO=") +
        db.SQLValue(Utilidades::AjustaLargo(idArt, 25)) +
        QStringLiteral(" AND PORCDTO<>0 ORDER BY FECHA DESC,dbo.V_MV_CpteInsumos.id DESC");
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    double porc = 0;
    if (rs.State() == Recordset::adStateOpen && !rs.Eof())
        porc = Utilidades::ValorDoble(vb::CStr(Utilidades::ValorCampo(rs.Campo(QStringLiteral("PorcDto")))));
    db.CierraRecordset(rs);
    return porc;
}

void establecerDescuento(VentanaValidacion& v, const QString& idArt) {
    if (!v.Estado().Cliente.DescuentoPorArticulo) return;
    const double porc = validaDescuentoArticulo(v, idArt);
    FlexGrid* g = v.GrillaArticulos();
    // A result of 0 means nothing was found, so the discount already in the cell stays.
    if (porc != 0 && g) g->SetTextMatrix(g->Row(), ColArt::PorcDto, vb::CStr(porc));
}
