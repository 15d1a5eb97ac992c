// The document's currency: asking before the lines are re-priced in another currency, the
// fiscal controller's local-currency rule and the rate shown on the list.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableView>

#include "access/ModValores.h"
#include "entry/lineas/EdicionVentana.h"
#include "entry/startup/FrmMvVentas.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"

namespace {
// A grid holds lines when a data row has a non-blank first column.
bool TieneLineas(FlexGrid* g) {
    for (int fila = 1; fila < g->Rows(); ++fila)
        if (!g->TextMatrix(fila, ColLinea::Clave).trimmed().isEmpty()) return true;
    return false;
}
}  // namespace

void FrmMvVentas::CargaMonedaCotizacion() {
    documento.mMoneda = QString::number(controles_.CmbMoneda->currentIndex() + 1);
    if (TieneLineas(controles_.MSFlexGrid1) || TieneLineas(controles_.MSFlexGrid2) || TieneLineas(controles_.MSFlexGrid3)) {
        if (!documento.mMonedaAnterior.isEmpty() && documento.mMonedaAnterior != documento.mMoneda) {
            const int r = dlg::MsgBox(QStringLiteral("Al cambiar la moneda el sistema debe recalcular todos los precios, "
                                                     "esta seguro de continuar?"),
                                      dlg::vbQuestion + dlg::vbYesNo, QStringLiteral("Atencion!"));
            if (r != dlg::vbYes) {
                documento.mMoneda = documento.mMonedaAnterior;
                // The list goes back to the currency the prices are in, so the document is
                // saved in the currency of its prices; no new click is raised.
                const QSignalBlocker bloqueo(controles_.CmbMoneda);
                const int anterior = static_cast<int>(vb::Val(documento.mMonedaAnterior)) - 1;
                if (anterior >= 0 && anterior < controles_.CmbMoneda->count()) controles_.CmbMoneda->setCurrentIndex(anterior);
                return;
            }
            documento.mMonedaAnterior = documento.mMoneda;
            Edicion().TotalizarDetalleArticulos(!mProcesoInterno, vb::CInt(vb::Val(TextoCaja(QStringLiteral("CLASEPR")))),
                                      Utilidades::AjustaLargo(TextoCaja(QStringLiteral("IdLista")), 4));
        }
    } else {
        documento.mMonedaAnterior = documento.mMoneda;
    }
    if (controles_.LblDestinoDefault->text().left(28) == u"Destino: Controlador Fiscal:" && vb::Val(documento.mMoneda) > 1)
        dlg::MsgBox(QStringLiteral("Los comprobantes fiscales no se pueden realizar en moneda extranjera, deberá elegir la "
                                   "moneda Pesos"),
                    dlg::vbInformation, QStringLiteral("Aviso al operador"));
    QString moneda = QString::number(controles_.CmbMoneda->currentIndex() + 1);
    QString fecha = TextoCaja(QStringLiteral("fecha"));
    controles_.CmbMoneda->setToolTip(QStringLiteral("Imprime equivalencia en la moneda seleccionada, Cotización: ") +
                          vb::CStr(ObtieneCotizacion(moneda, fecha)));
    documento.mMoneda = QString::number(controles_.CmbMoneda->currentIndex() + 1);
}

void TeclasVentana::CmbMoneda_KeyPress(int KeyAscii) {
    if (KeyAscii <= 0) return;
    try {
        if (w_.Controles().VistaGrid2->isVisibleTo(&w_) && w_.Controles().VistaGrid2->isEnabled()) w_.Controles().VistaGrid2->setFocus();
    } catch (...) {
        // A grid that cannot take the focus does not get it.
    }
}
