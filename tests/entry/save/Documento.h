#pragma once
// An order or quote held in memory, ready to be saved on the demo company, and readers of the
// statements the save builds.
#include <QDateTime>
#include <QMap>
#include <QString>

#include "access/Sesion.h"
#include "access/dialecto/Lexico.h"
#include "entry/save/DocumentoEnMemoria.h"
#include "lines/FlexGrid.h"
#include "platform/vb/VB.h"
#include "pricing/clsTotales.h"

namespace prueba_grabacion {

inline QString Entrada(const QString& caption, const QString& codigo) {
    return caption + QString(30, QLatin1Char(' ')) + codigo;
}

// The demo company's counter desk on the sales' day: user DEMO, business unit 1, cash box 1.
inline void PuestoDeMostrador() {
    gUsuarioLogeado = QStringLiteral("DEMO");
    gUnegocio = QStringLiteral("   1");
    gCaja = QStringLiteral("1");
    gPeriodo = 2026;
    vb::FijaAhora(QDateTime(QDate(2026, 12, 14), QTime(10, 30)));
}

// The account of Cabecera's documents: a fixture saving them makes it first
// (BaseDePrueba::CuentaDeCliente), as the desk saves only on an account it finds.
inline const QString kCuentaPrueba = QStringLiteral("CLI001");

// Header of a document of the type on the demo company; `numero` the document number.
inline void Cabecera(DocumentoEnMemoria& d, const QString& codigo, long long numero, const QString& letra = "X") {
    d.controles.CmbTC = Entrada(QStringLiteral("COMPROBANTE"), codigo);
    d.controles.lblTC = QStringLiteral("...");
    d.FijaCampo("SUCURSAL", "0001");
    d.FijaCampo("NUMERO", QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0')));
    d.FijaCampo("LETRA", letra);
    d.FijaCampo("FECHA", "14/12/2026");
    d.FijaCampo("CUENTA", kCuentaPrueba);
    d.FijaCampo("NOMBRE", "Cliente de prueba");
    d.FijaCampo("CONDICIONIVA", "1");
    d.FijaCampo("IDCOND_CPRA_VTA", "2");  // 30 days
    d.FijaCampo("IDMOTIVOVTA", "1");
    d.FijaCampo("CLASEPR", "1");
    d.Totales().mTotal = Currency::DesdeEntero(0);
}

// Article lines: code "ART<n>", quantity 2, price 10,5.
inline void Lineas(DocumentoEnMemoria& d, int cuantas) {
    FlexGrid* g = d.Grilla(2);
    g->SetRows(cuantas + 1);
    for (int i = 1; i <= cuantas; ++i) {
        g->SetTextMatrix(i, 0, QStringLiteral("ART%1").arg(i, 3, 10, QLatin1Char('0')));
        g->SetTextMatrix(i, 1, QStringLiteral("Artículo %1").arg(i));
        g->SetTextMatrix(i, 5, QStringLiteral("UN"));
        g->SetTextMatrix(i, 8, QStringLiteral("2"));
        g->SetTextMatrix(i, 17, QStringLiteral("10,5"));
        g->SetTextMatrix(i, 18, QStringLiteral("21"));
        g->SetTextMatrix(i, 36, QStringLiteral("21"));
    }
    d.Totales().mRepuestosSinIVA = Currency::DesdeEntero(21 * cuantas);
    d.Totales().mTotal = Currency::DesdeEntero(21 * cuantas);
}

// An order made from quote 0001-00000030-X, with its lines and one remark.
inline void PedidoDePresupuesto(DocumentoEnMemoria& d, long long numero, int lineas) {
    Cabecera(d, "NP", numero);
    Lineas(d, lineas);
    d.controles.lblTC = QStringLiteral("PR");
    d.FijaCampo("AP_SUCURSAL", "0001");
    d.FijaCampo("AP_NUMERO", "00000030");
    d.FijaCampo("AP_LETRA", "X");
    d.Grilla(3)->SetRows(2);
    d.Grilla(3)->SetTextMatrix(1, 0, QStringLiteral("Entregar por la tarde"));
}

// The demo articles the lines below sell, and their price without VAT: a fixture saving them on
// the demo company lists them at that price first (BaseDePrueba::ListaAlPrecio), as the desk
// would have priced them.
inline QStringList ArticulosDemo() {
    return {QStringLiteral("ART0001"), QStringLiteral("ART0002"), QStringLiteral("ART0003"), QStringLiteral("ART0004"),
            QStringLiteral("ART0005")};
}
inline const QString kPrecioDemo = QStringLiteral("10");

// `lineas` lines of the demo articles ART0001..ART0005: quantity 2, price 10 without VAT, VAT
// 21 %, cost 4.
inline void LineasDemo(FlexGrid* g, int lineas) {
    g->SetRows(lineas + 1);
    for (int i = 1; i <= lineas; ++i) {
        g->SetTextMatrix(i, 0, QStringLiteral("ART%1").arg((i - 1) % 5 + 1, 4, 10, QLatin1Char('0')));
        g->SetTextMatrix(i, 1, QStringLiteral("Artículo %1").arg(i));
        g->SetTextMatrix(i, 5, QStringLiteral("UN"));
        g->SetTextMatrix(i, 8, QStringLiteral("2"));
        g->SetTextMatrix(i, 17, kPrecioDemo);
        g->SetTextMatrix(i, 18, QStringLiteral("20"));
        g->SetTextMatrix(i, 20, kPrecioDemo);
        g->SetTextMatrix(i, 36, QStringLiteral("21"));
        g->SetTextMatrix(i, 41, QStringLiteral("4"));
    }
}

// A sale paid at the counter in cash on the demo company: customer CLI00001 (registered, VAT
// condition 1), `lineas` lines of the demo articles ART0001..ART0005 (quantity 2, price 10 without
// VAT, cost 4), VAT 21 %, the whole total paid in cash.
inline void VentaMostrador(DocumentoEnMemoria& d, const QString& codigo, long long numero, int lineas,
                           const QString& letra = "X") {
    Cabecera(d, codigo, numero, letra);
    d.FijaCampo("CUENTA", "CLI00001");
    d.FijaCampo("NOMBRE", "FERRETERIA EL TORNILLO S.R.L.");
    d.FijaCampo("IDCOND_CPRA_VTA", "1");
    d.FijaCampo("CONCEPTO", "VENTA DE MOSTRADOR");
    LineasDemo(d.Grilla(2), lineas);
    clsTotales& t = d.Totales();
    const Currency neto = Currency::DesdeEntero(20 * lineas);
    const Currency iva = Currency::DesdeDouble(4.2 * lineas);
    t.mRepuestosSinIVA = t.mNetoGravado = neto;
    t.mImporteIVA = iva;
    t.mTotal = neto + iva;
    t.mAlicIVA = QStringLiteral("21");
    FlexGrid* pagos = t.FrmMvVTotales()->GrillaMediosPago();
    if (pagos->Cols() < 18) pagos->SetCols(18);
    pagos->SetRows(2);
    pagos->SetTextMatrix(1, 0, QStringLiteral("EF"));
    pagos->SetTextMatrix(1, 7, vb::CStr(t.mTotal));
    t.mTotalDebitos = t.mTotalCobrado = t.mTotal;
    t.mTienePagos = true;
}

// Columns and value literals of an INSERT statement, by column name in capitals.
inline QMap<QString, QString> ColumnasInsert(const QString& sql) {
    QMap<QString, QString> r;
    const QList<Token> t = Tokeniza(sql);
    int i = 0;
    while (i < t.size() && t[i].tipo != TipoToken::AbreParentesis) ++i;
    QStringList nombres;
    for (++i; i < t.size() && t[i].tipo != TipoToken::CierraParentesis; ++i)
        if (t[i].tipo == TipoToken::Palabra || t[i].tipo == TipoToken::NombreCorchetes) nombres << t[i].Valor().toUpper();
    while (i < t.size() && t[i].tipo != TipoToken::AbreParentesis) ++i;
    QStringList valores;
    QString actual;
    int nivel = 0;
    for (++i; i < t.size(); ++i) {
        if (t[i].tipo == TipoToken::AbreParentesis) ++nivel;
        if (t[i].tipo == TipoToken::CierraParentesis && nivel-- == 0) break;
        if (t[i].tipo == TipoToken::Coma && nivel == 0) {
            valores << actual.trimmed();
            actual.clear();
            continue;
        }
        actual += t[i].texto;
    }
    valores << actual.trimmed();
    for (int k = 0; k < nombres.size() && k < valores.size(); ++k) r[nombres[k]] = valores[k];
    return r;
}

}  // namespace prueba_grabacion
