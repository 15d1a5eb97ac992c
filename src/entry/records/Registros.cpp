/*
 * Holds the decisions and SQL statements that accompany a document's header row when it is saved.
 * VerTipoFc classifies the invoice by its origin, and its three flags feed VerSiDescargaStock,
 * which settles whether stock moves. The statement builders do not run anything themselves: they
 * add to the caller's ListaDeSentencias or return text, so the order in which they are called is
 * the order of the statements. Crece opens a new last entry and Guarda fills it, which is why the
 * two calls alternate.
 */
#include "entry/records/Registros.h"

#include <QMap>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "entry/records/RepartoRemitos.h"
#include "entry/document/FuenteGrabacion.h"
#include "ledger/numbering/ModNumeracion.h"
#include "lines/ClsCmnCptes.h"
#include "lines/FlexGrid.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "pricing/clsTotales.h"
#include "stock/ClsCmnStock.h"

namespace registros {
namespace {
const QString kCRLF = QStringLiteral("\r\n");
// A setting counts as on just for "SI" in either letter case; blank or other text is off.
bool EsSi(const QString& clave) { return Cfg(clave).trimmed().compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0; }
QString Texto(const QString& v) { return gDB().SQLValue(v, QStringLiteral("'")); }
}  // namespace

// The applied key is tested only for being blank; the kind comes from the origin's type label and
// the type being saved. All three flags are cleared first, so a document without an origin leaves
// them false.
void VerTipoFc(FuenteGrabacion& f, bool& FacturacionRemitos, bool& FacturacionPedidos, bool& FacturacionOTS,
               const QString& AP_SucNroLetra) {
    FacturacionRemitos = FacturacionPedidos = FacturacionOTS = false;
    if (AP_SucNroLetra.trimmed().isEmpty()) return;
    const QString origen = f.LblTC().trimmed();
    const QString tc = f.FNTC().trimmed();
    const auto en = [&](std::initializer_list<const char*> l) {
        for (const char* x : l)
            if (EsCodigoRecortado(tc, x)) return true;
        return false;
    };
    // "TK" is accepted for delivery notes but not for orders or work orders, so a "TK" made from
    // an order sets no flag.
    if ((EsCodigoRecortado(origen, "RM") || EsCodigoRecortado(origen, "RMS")) && en({"FC", "TKFC", "TK", "FP"})) FacturacionRemitos = true;
    if (EsCodigoRecortado(origen, "NP") && en({"FC", "TKFC", "FP"})) FacturacionPedidos = true;
    if ((EsCodigoRecortado(origen, "OT") || EsCodigoRecortado(origen, "OTS")) && en({"FC", "TKFC", "FP"})) FacturacionOTS = true;
}

bool RepartoPorRemito(FuenteGrabacion& f) {
    return pendientes::RepartoPorRemito(f.Campo(QStringLiteral("ap_sucursal")), f.Campo(QStringLiteral("ap_numero")),
                                        f.Campo(QStringLiteral("ap_letra")));
}

// DescargaStock is both input and output: when no step below applies, the caller's value stands.
void VerSiDescargaStock(FuenteGrabacion& f, bool& DescargaStock, bool FacturacionRemitos, bool FacturacionPedidos,
                        bool FacturacionOTS) {
    const EstadoGrabacion& e = f.Estado();
    // Each step may override the ones before it.
    if (FacturacionRemitos) {
        DescargaStock = !e.ajustes.mDescargaStockxReparto;
        // The trip setting read above counts only while the delivery box is 1; otherwise stock is
        // taken as moving until the delivery-note setting is looked at.
        if (f.ChkReparto() != 1) DescargaStock = true;
        // The goods already left with the delivery note when delivery notes move stock.
        if (DescargaStock) DescargaStock = !EsSi(QStringLiteral("DescargaStockRemitos"));
        // Comes after the settings because a note already sent out with the trips rules out a
        // second movement whatever they say.
        if (RepartoPorRemito(f)) DescargaStock = false;
    }
    if (FacturacionPedidos) DescargaStock = true;
    if (FacturacionOTS) DescargaStock = false;
    // The order of these last steps is the priority: a comodato return moves stock even for a
    // work-order invoice, and the "Cuenta y Orden" type, tested last, stops the movement in every
    // case.
    if (e.modo.mDevolucionComodato) DescargaStock = true;
    if (f.CmbTC().contains(QLatin1String("Factura por Cuenta y Orden"), Qt::CaseInsensitive)) DescargaStock = false;
}

void finalizaCpte(const QString& SucNroLetra, const QString& TC, ListaDeSentencias& lista) {
    const QString sql = QStringLiteral("UPDATE V_MV_CPTE SET V_MV_CPTE.FINALIZADA = 1  WHERE V_MV_CPTE.IDCOMPROBANTE = ") +
                        Texto(SucNroLetra) + QStringLiteral(" AND V_MV_CPTE.TC = ") + Texto(TC.trimmed());
    // A named origin that is no longer there stops the save.
    if (SucNroLetra.trimmed().isEmpty()) lista.Guarda(sql);
    else lista.GuardaContada(sql);
    // Leaves a fresh last entry, so the next Guarda does not overwrite this statement.
    lista.Crece();
}

void actualizaStockTransporte(const QString& SucNroLetra, const QString& TC, const QString& IdComplemento,
                              ListaDeSentencias& lista) {
    // Unlike finalizaCpte, this grows the list before storing too, so it does not depend on the
    // caller having left a free entry.
    lista.Crece();
    lista.Guarda(QStringLiteral("UPDATE V_MV_STOCK SET REVISADO = 1 WHERE TC = ") + Texto(TC) +
                 QStringLiteral(" AND IDCOMPROBANTE = ") + Texto(SucNroLetra) + QStringLiteral(" AND IDCOMPLEMENTO=") +
                 QString::number(static_cast<long long>(vb::Val(IdComplemento))));
    lista.Crece();
}

// With debit 100.00, credit 100.03 and a tolerance of 0.05 the difference is -0.03, so the row is
// 0.03 on "D" and both sides reach 100.03.
bool CalculaAjusteRedondeo(Currency TotalDebe, Currency TotalHaber, QString& Cuenta, Currency& Importe,
                           QString& DebeHaber, bool) {
    const QString cuentaRedondeo = Cfg(QStringLiteral("CompraCuentaRedondeo"));
    const QString cuentaDescuentos = Cfg(QStringLiteral("CuentaDesCuentosOtorgados"));
    if (TotalDebe == TotalHaber) return false;
    const Currency diferencia = TotalDebe.Menos(TotalHaber);
    const Currency absoluta = diferencia < Currency{} ? -diferencia : diferencia;
    const Currency tolerancia = Utilidades::ValorMoneda(Cfg(QStringLiteral("ToleranciaRedondeo")));
    // The comparison is strict, so a tolerance of 0 never produces a row.
    if (!(absoluta < tolerancia)) return false;
    Cuenta = cuentaRedondeo.trimmed().isEmpty() ? cuentaDescuentos : cuentaRedondeo;
    Importe = absoluta;
    // The totals are counted by the side each row is written on, for every document type: the
    // smaller one takes the row, so the entry balances whichever side its first row went to.
    DebeHaber = diferencia < Currency{} ? QStringLiteral("D") : QStringLiteral("H");
    return true;
}

// Outside gModoTPV nothing is added to the list. Otherwise the document's total moves the balance
// first, and what was collected moves it back in a second pair of statements.
void ActualizaAcumulador(FuenteGrabacion& f, ListaDeSentencias& lista, const QString& TC) {
    if (!gModoTPV) return;
    DB_Dll& db = gDB();
    ClsCmnCptes cptes;
    const int signo = ClsCmnStock(cptes).ObtieneSignoComprobante(TC, true);
    const QString cuenta = f.Campo(QStringLiteral("cuenta"));
    QString vendedor = f.Campo(QStringLiteral("idvendedor")).trimmed();
    if (!vendedor.isEmpty()) vendedor = Utilidades::AjustaLargo(vendedor, 4);
    // One statement updates the balance or, for an account and seller without a row, inserts it
    // with the amount as its opening balance. The change is added inside SQL, so no balance read
    // earlier is written back.
    const auto saldo = [&](const QString& s, const Currency& importe) {
        const QString c = db.SQLValue(cuenta), v = db.SQLValue(s), valor = db.SQLValue(importe.ToDouble(), QStringLiteral("@"));
        return QStringLiteral("if exists (select * from ma_cuentas_saldos where cuenta = ") + c +
               QStringLiteral(" and idvendedor = ") + v + QStringLiteral(") UPDATE MA_CUENTAS_SALDOS SET SALDO = SALDO + ") +
               valor + QStringLiteral("  WHERE CUENTA = ") + c + QStringLiteral(" AND IDVENDEDOR = ") + v +
               QStringLiteral(" else insert into  MA_CUENTAS_SALDOS (cuenta,SALDO,idvendedor) values (") + c +
               QLatin1Char(',') + valor + QStringLiteral(" ,") + v + QLatin1Char(')');
    };
    const auto mueve = [&](const Currency& importe) {
        // The row with the empty seller carries the account's overall balance and moves every
        // time; the seller's own row moves as well when the document names one.
        for (const QString& s : vendedor.isEmpty() ? QStringList{QString()} : QStringList{QString(), vendedor}) {
            lista.Crece();
            lista.Guarda(saldo(s, importe));
        }
        lista.Crece();
    };
    const clsTotales& t = f.Totales();
    // A total of 100 with 40 collected adds 100 and then -40, leaving 60 more; with a negative
    // sign it adds -100 and then 40, leaving 60 less.
    mueve(signo < 0 ? -t.mTotal : t.mTotal);
    // What was collected at the counter settles the document in the same direction it moved
    // the balance, so a refunded credit note does not lower it twice.
    if (t.mTotalCobrado != Currency{}) mueve(signo < 0 ? t.mTotalCobrado : -t.mTotalCobrado);
}

// The type and key come from the form's current fields, so they must still name the document being
// replaced when this is called.
QStringList SentenciasEliminaCpte(FuenteGrabacion& f) {
    const QString tipo = f.FNTC();
    const QString clave = f.Campo(QStringLiteral("SUCURSAL")).trimmed() + f.Campo(QStringLiteral("NUMERO")).trimmed() +
                          f.Campo(QStringLiteral("LETRA")).trimmed();
    const EstadoGrabacion& e = f.Estado();
    const QString condicion = QStringLiteral(" WHERE TC = ") + Texto(tipo) + QStringLiteral(" AND IDCOMPROBANTE = ") + Texto(clave);
    QStringList r;
    // Reservations, stock and ledger rows are removed only when a delivery note or an invoice is
    // being modified; in other modes just the four document tables below are cleared.
    if (e.modo.mModificacionRemitos || e.modo.mModificacionFacturas) {
        r << QStringLiteral("DELETE V_MV_RESERVAS") + condicion << QStringLiteral("DELETE V_MV_STOCK") + condicion;
        // The ledger table has no joined key, so the same key is split back into its 4, 8 and 1
        // character columns.
        r << QStringLiteral("DELETE MV_ASIENTOS WHERE TC = ") + Texto(tipo) + QStringLiteral(" AND SUCURSAL = ") +
                 Texto(clave.mid(0, 4)) + QStringLiteral(" AND NUMERO = ") + Texto(clave.mid(4, 8)) +
                 QStringLiteral(" AND LETRA = ") + Texto(clave.mid(12, 1));
    }
    // The header table comes last, after the notes, tasks and article lines that share its key.
    for (const char* t : {"V_MV_CPTE_OBSERV", "V_MV_CPTETAREAS", "V_MV_CPTEINSUMOS", "V_MV_CPTE"})
        r << QStringLiteral("DELETE ") + QLatin1String(t) + condicion;
    return r;
}

// The deletions must stand before the existing text: run after inserts for the same key, they
// would remove the rows just stored.
void SqlEliminaCpte(FuenteGrabacion& f, QString& SqlTemp) {
    QString delante;
    for (const QString& s : SentenciasEliminaCpte(f)) delante += s + kCRLF;
    SqlTemp = delante + SqlTemp;
}

}  // namespace registros
