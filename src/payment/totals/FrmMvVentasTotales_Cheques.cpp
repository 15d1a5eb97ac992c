// Cheques held in portfolio copied into a payment line, and the emptying of a line.
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "lines/FlexGrid.h"
#include "payment/means/GrillaMediosPago.h"
#include "payment/totals/FrmMvVentasTotales.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"

// Fills the current payment line from a cheque in the portfolio, then adds a row for the next one.
// If the cheque is not found, the grid stays untouched and no message appears. A repeated cheque
// is announced and its reported row is emptied through PagoCpteMPVaciaLinea, which also refreshes
// the totals.
void FrmMvVentasTotales::AgregaCheque(const QString& CodBanco, const QString& NroCheque) {
    FlexGrid* g = MSFlexGrid2;
    QString sql = QStringLiteral("SELECT * FROM V_ChequesEnCartera  with(nolock)  Where IdBanco = ") +
                  gDB().SQLValue(Utilidades::AjustaLargo(CodBanco, 4)) + QStringLiteral(" and NroComprobanteBancario = ") +
                  gDB().SQLValue(NroCheque.trimmed());
    Recordset rs;
    gDB().AbrirRecordset(sql, rs);
    if (rs.Eof()) {
        gDB().CierraRecordset(rs);
        return;
    }
    const int fila = g->Row();
    const auto pon = [&](int col, const QString& valor) { g->SetTextMatrix(fila, col, valor); };
    // A number without "-" has no serie: the whole text is the number.
    const int guion = NroCheque.indexOf(QLatin1Char('-'));
    pon(colmp::CodBanco, CodBanco);
    // Only the first dash splits: "A-123" gives serie A and number 123, and "-123" gives an empty
    // serie.
    pon(colmp::Serie, guion >= 0 ? NroCheque.left(guion) : QString());
    pon(colmp::Numero, guion >= 0 ? NroCheque.mid(guion + 1) : NroCheque);
    pon(colmp::Importe, rs.Texto(QStringLiteral("Importe")));
    pon(colmp::Vencimiento, rs.Texto(QStringLiteral("Vencimiento")));
    pon(colmp::Clearing, rs.Texto(QStringLiteral("Clearing")));
    pon(colmp::Banco, gDB().DatosTabla(QStringLiteral("V_TA_BANCOS"), CodBanco, QStringLiteral("DESCRIPCION"),
                                       QStringLiteral("IDBANCO")).toString());
    // The portfolio stores the account's Codigo, but the grid works with CodigoOpcional, so it is
    // translated here.
    pon(colmp::Cuenta, gDB().DatosTabla(QStringLiteral("MA_CUENTAS"), rs.Texto(QStringLiteral("Cuenta")),
                                        QStringLiteral("CodigoOpcional"), QStringLiteral("Codigo")).toString());
    pon(colmp::AuxCuentaOrigen, rs.Texto(QStringLiteral("CuentaOrigen")));
    // Added before the duplicate check: a grid of 2 rows now has 3, so a repeated line is removed
    // instead of blanked.
    g->SetRows(g->Rows() + 1);
    int enFila = 0;
    if (PagoCpteMPDuplicado(g->TextMatrix(fila, colmp::Cuenta).trimmed(), g->TextMatrix(fila, colmp::CodBanco).trimmed(),
                            g->TextMatrix(fila, colmp::Serie).trimmed() + g->TextMatrix(fila, colmp::Numero).trimmed(), enFila)) {
        dlg::MsgBox(QStringLiteral("El Cheque Informado Ya fue Cargado en la Fila ") + QString::number(enFila), dlg::vbOKOnly,
                    dlg::TituloPrograma());
        PagoCpteMPVaciaLinea(enFila);
    }
    gDB().CierraRecordset(rs);
}

void FrmMvVentasTotales::PagoCpteMPVaciaLinea(int Enfila) {
    FlexGrid* g = MSFlexGrid2;
    // Keeps the heading and at least one line: with 3 rows the line is removed, with 2 it is only
    // cleared.
    if (g->Rows() > 2) g->RemoveItem(Enfila);
    else BlanqueaFila(g, Enfila, 0);
    ObtieneTotales();
}

void FrmMvVentasTotales::BlanqueaFila(FlexGrid* MsFlexGrid, int Fila, int Desde) {
    for (int c = Desde; c < MsFlexGrid->Cols(); ++c) MsFlexGrid->SetTextMatrix(Fila, c, QString());
}
