/*
 * Shows the latest sales lines of one article to one account and lets the user take the amount of
 * one of them. CargaDatos runs the query from pTC, pIdArticulo and pCuenta, which must be set
 * beforehand, and Llena copies the records into the grid. Accepting reads the current row back
 * into pImporte and sets pAceptar.
 */
#include "lines/dialogos/VentanasLinea.h"

#include <QLabel>
#include <QTableWidget>

#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "lines/dialogos/DialogoFilas.h"
#include "platform/utilidades/Utilidades.h"

namespace {
// Fields go into columns in the order of campos, which must follow the grid's captions. Selecting
// the first row lets the user accept straight away.
void Llena(QTableWidget* g, Recordset& rs, const QStringList& campos) {
    g->setRowCount(0);
    for (; !rs.Eof(); rs.MoveNext()) {
        const int f = g->rowCount();
        g->insertRow(f);
        for (int c = 0; c < campos.size(); ++c) g->setItem(f, c, new QTableWidgetItem(rs.Texto(campos[c])));
    }
    if (g->rowCount() > 0) g->setCurrentCell(0, 0);
}
}  // namespace

// ---- last prices ----

FrmMuestraUltimosPrecios::FrmMuestraUltimosPrecios(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmMuestraUltimosPrecios"));
    setWindowTitle(QStringLiteral("Ultimos 10 precios del Articulo"));
    ArmaDialogoFilas(this, {QStringLiteral("Fecha"), QStringLiteral("TC"), QStringLiteral("Comprobante"), QStringLiteral("Cantidad"),
                            QStringLiteral("Importe S/IVA")},
                     lblArticulo, grilla, [this] {
                         const int f = grilla->currentRow();
                         // An empty grid has no current row, so accepting does nothing and the
                         // dialog stays open.
                         if (f < 0) return;
                         // Column 4 is IMPORTE_S_IVA only because of the field order that
                         // CargaDatos passes to Llena; change both together.
                         pImporte = Utilidades::ValorMoneda(TextoCelda(grilla, f, 4));
                         pAceptar = true;
                         accept();
                     });
    resize(560, 320);
}

void FrmMuestraUltimosPrecios::CargaDatos() {
    DB_Dll& db = gDB();
    lblArticulo->setText(pIdArticulo.trimmed());
    // The descending date order makes TOP 10 keep the newest lines. It counts lines, not
    // documents, so an article entered twice in one document takes two places.
    QString sql = QStringLiteral("SELECT TOP 10 a.FECHA, a.TC, a.IDCOMPROBANTE, b.CANTIDAD, b.IMPORTE_S_IVA FROM V_MV_Cpte a INNER JOIN "
                                 "V_MV_CpteInsumos b ON a.TC = b.TC AND a.IDCOMPROBANTE = b.IDCOMPROBANTE WHERE a.TC = ") +
                  db.SQLValue(pTC.trimmed()) + QStringLiteral(" AND b.IDARTICULO = ") +
                  db.SQLValue(Utilidades::AjustaLargo(pIdArticulo, 25)) + QStringLiteral(" AND a.CUENTA = ") +
                  db.SQLValue(pCuenta.trimmed()) + QStringLiteral(" ORDER BY a.FECHA DESC");
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    Llena(grilla, rs, {QStringLiteral("FECHA"), QStringLiteral("TC"), QStringLiteral("IDCOMPROBANTE"), QStringLiteral("CANTIDAD"),
                       QStringLiteral("IMPORTE_S_IVA")});
}
