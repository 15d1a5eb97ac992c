// The save command's database update step: the window locked while the save runs, final
// prices turned into untaxed prices and back, and the credit-note balance notice.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

#include "access/Sesion.h"
#include "entry/startup/FrmMvVentas.h"
#include "ledger/posting/ModAsientos.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "pricing/clsTotales.h"
#include "ui/actionbar/UtilKov.h"

namespace {
// A label paints its Window colour only with the background fill switched on. A null label is
// skipped, so callers need not test for one.
void Colorea(QLabel* l, const char* color, const QString& texto) {
    if (!l) return;
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(QLatin1String(color)));
    l->setPalette(p);
    l->setText(texto);
}
}  // namespace

// The document's configured condition wins; the global one is used only when that setting is
// blank.
QString FrmMvVentas::CondicionIvaEmpresa() {
    return documento.mCondIvaCfg.trimmed().isEmpty() ? QString::number(gCondIvaEmpresa) : documento.mCondIvaCfg.trimmed();
}

// Locks the header, tabs and bar, takes the grid to untaxed prices, saves, then undoes each in
// turn. ActualizarDatos has to stay between the two price conversions, or it would find final
// prices in the grid.
void PreGrabacionVentana::ActualizaBaseDatos() {
    // Made on the first save and kept for later ones; the window is its parent and deletes it.
    if (!w_.controles_.lblDetalle) {
        w_.controles_.lblDetalle = new QLabel(&w_);
        w_.controles_.lblDetalle->setObjectName(QStringLiteral("lblDetalle"));
        w_.controles_.lblDetalle->hide();
    }
    if (w_.controles_.FrmEnc) w_.controles_.FrmEnc->setEnabled(false);
    if (w_.controles_.SSTab1) w_.controles_.SSTab1->setEnabled(false);
    w_.controles_.UtilKov1->setBarraHabilitada(false);
    w_.controles_.UtilKov1->setGrabarEnabled(false);
    w_.controles_.UtilKov1->setCancelarEnabled(false);
    w_.controles_.lblDetalle->setText(QStringLiteral("Actualizando base de datos... "));
    ConviertePreciosFinales(false);
    Colorea(w_.controles_.LblMsj, "#FFFFFF", QStringLiteral("Actualizando Servidor.."));
    // Looked up only for a credit note (NC) applied to an invoice (FC). The notice does not stop
    // the save: with 80 pending and a note of 100 the clerk is told and the save goes on.
    if (w_.controles_.lblTC && EsCodigoRecortado(w_.controles_.lblTC->text(), "FC") && EsCodigoRecortado(w_.TipoGrabar(), "NC")) {
        const Currency saldo = ObtieneSaldoCpte(
            w_.CampoSeguro(QStringLiteral("CUENTA")).trimmed(), Utilidades::AjustaLargo(w_.controles_.lblTC->text().trimmed(), 4),
            w_.CampoSeguro(QStringLiteral("AP_SUCURSAL")).trimmed(), w_.CampoSeguro(QStringLiteral("AP_NUMERO")),
            w_.CampoSeguro(QStringLiteral("AP_LETRA")));
        if (saldo < w_.Totales().mTotal)
            dlg::MsgBox(QStringLiteral("El saldo de la factura ") + w_.CampoSeguro(QStringLiteral("AP_SUCURSAL")).trimmed() +
                            w_.CampoSeguro(QStringLiteral("AP_NUMERO")) + w_.CampoSeguro(QStringLiteral("AP_LETRA")) +
                            QStringLiteral(" es ") + vb::CStr(saldo) + QStringLiteral("\r\n") +
                            QStringLiteral("Este saldo es inferior a la NC que esta generando, el sistema ajustara la "
                                           "aplicacion al saldo pendiente"),
                        dlg::vbInformation, QStringLiteral("Atencion"));
    }
    w_.ActualizarDatos();
    Colorea(w_.controles_.LblMsj, "#C0C0C0", QStringLiteral(".."));
    ConviertePreciosFinales(true);
    w_.controles_.lblDetalle->setText(QString());
    if (w_.controles_.FrmEnc) w_.controles_.FrmEnc->setEnabled(true);
    if (w_.controles_.SSTab1) w_.controles_.SSTab1->setEnabled(true);
    w_.controles_.UtilKov1->setBarraHabilitada(true);
    w_.controles_.UtilKov1->setGrabarEnabled(true);
    w_.controles_.UtilKov1->setCancelarEnabled(true);
}

// Rewrites each line's price and total in place; false takes the taxes out, true puts them back.
// With v = 21, p = 3 and line taxes T = 10, a price of 134.30 gives K = 10.30 and (134.30 - 10.30)
// / 1.24 = 100; the way back is 100 * 1.24 + 10.30 = 134.30.
void PreGrabacionVentana::ConviertePreciosFinales(bool Despues) {
    if (!w_.ajustes.mPreciosFinales) return;
    FlexGrid* g = w_.controles_.MSFlexGrid2;
    const auto V = [g](int f, int c) { return Utilidades::ValorMoneda(g->TextMatrix(f, c)); };
    const int filas = g->Rows();
    for (int f = 1; f < filas; ++f) {
        g->SetRow(f);
        Currency P = V(f, ColArt::Importe);
        const Currency T = V(f, ColArt::Impuestos) + V(f, ColArt::ITC);
        const double v = w_.ajustes.mPIVA;
        clsTotales& t = w_.Totales();
        const double ib = t.mPorcentajeRetIB.ToDouble(), iva = t.mPorcentajeRetIVA.ToDouble();
        // The IB rate is taken first and the IVA rate only when IB is not positive. With neither,
        // the price stays as it is but the total is still rewritten.
        const double p = ib > 0 ? ib : iva > 0 ? iva : 0;
        if (p > 0) {
            const bool rmNp = EsCodigoRecortado(w_.TipoGrabar(), "RM") || EsCodigoRecortado(w_.TipoGrabar(), "NP");
            if (!Despues) {
                // RM and NP carry only the v part: 121 at 21 becomes 100, and T is left out.
                if (rmNp) {
                    P = P / (1 + v / 100);
                } else {
                    const Currency K = T * (1 + p / 100);
                    P = (P - K) / (1 + p / 100 + v / 100);
                }
            } else {
                if (rmNp) {
                    P = P * (1 + v / 100);
                } else {
                    P = P * (1 + p / 100 + v / 100);
                    const Currency K = T * (1 + p / 100);
                    P = P + K;
                }
            }
        }
        g->SetTextMatrix(f, ColArt::Importe, vb::CStr(P));
        // On the way back the line taxes are left out of the total: price 134.30, taxes 10,
        // quantity 2 gives 268.60 - 20 = 248.60.
        const Currency cantidad = V(f, ColArt::Cantidad);
        if (!Despues)
            g->SetTextMatrix(f, ColArt::Total, vb::CStr(V(f, ColArt::Importe) * cantidad));
        else
            g->SetTextMatrix(f, ColArt::Total, vb::CStr((V(f, ColArt::Importe) * cantidad) - ((V(f, ColArt::Impuestos) + V(f, ColArt::ITC)) * cantidad)));
    }
}
