// The document's currency: asking before the lines are re-priced in another currency, the
// fiscal controller's local-currency rule and the rate shown on the list.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableView>

#include "access/ModValores.h"
#include "entry/lineas/EdicionVentana.h"
#include "entry/startup/CabeceraVentana.h"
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

void CabeceraVentana::CargaMonedaCotizacion() {
    w_.documento.mMoneda = QString::number(w_.Controles().CmbMoneda->currentIndex() + 1);
    if (TieneLineas(w_.Controles().MSFlexGrid1) || TieneLineas(w_.Controles().MSFlexGrid2) || TieneLineas(w_.Controles().MSFlexGrid3)) {
        if (!w_.documento.mMonedaAnterior.isEmpty() && w_.documento.mMonedaAnterior != w_.documento.mMoneda) {
            const int r = dlg::MsgBox(QStringLiteral("Al cambiar la moneda el sistema debe recalcular todos los precios, "
                                                     "esta seguro de continuar?"),
                                      dlg::vbQuestion + dlg::vbYesNo, QStringLiteral("Atencion!"));
            if (r != dlg::vbYes) {
                w_.documento.mMoneda = w_.documento.mMonedaAnterior;
                // The list goes back to the currency the prices are in, so the document is
                // saved in the currency of its prices; no new click is raised.
                const QSignalBlocker bloqueo(w_.Controles().CmbMoneda);
                const int anterior = static_cast<int>(vb::Val(w_.documento.mMonedaAnterior)) - 1;
                if (anterior >= 0 && anterior < w_.Controles().CmbMoneda->count()) w_.Controles().CmbMoneda->setCurrentIndex(anterior);
                return;
            }
            w_.documento.mMonedaAnterior = w_.documento.mMoneda;
            w_.Edicion().TotalizarDetalleArticulos(!w_.mProcesoInterno, vb::CInt(vb::Val(TextoCaja(QStringLiteral("CLASEPR")))),
                                      Utilidades::AjustaLargo(TextoCaja(QStringLiteral("IdLista")), 4));
        }
    } else {
        w_.documento.mMonedaAnterior = w_.documento.mMoneda;
    }
    if (w_.Controles().LblDestinoDefault->text().left(28) == u"Destino: Controlador Fiscal:" && vb::Val(w_.documento.mMoneda) > 1)
        dlg::MsgBox(QStringLiteral("Los comprobantes fiscales no se pueden realizar en moneda extranjera, deberá elegir la "
                                   "moneda Pesos"),
                    dlg::vbInformation, QStringLiteral("Aviso al operador"));
    QString moneda = QString::number(w_.Controles().CmbMoneda->currentIndex() + 1);
    QString fecha = TextoCaja(QStringLiteral("fecha"));
    w_.Controles().CmbMoneda->setToolTip(QStringLiteral("Imprime equivalencia en la moneda seleccionada, Cotización: ") +
                          vb::CStr(ObtieneCotizacion(moneda, fecha)));
    w_.documento.mMoneda = QString::number(w_.Controles().CmbMoneda->currentIndex() + 1);
}

void TeclasVentana::CmbMoneda_KeyPress(int KeyAscii) {
    if (KeyAscii <= 0) return;
    try {
        if (w_.Controles().VistaGrid2->isVisibleTo(&w_) && w_.Controles().VistaGrid2->isEnabled()) w_.Controles().VistaGrid2->setFocus();
    } catch (...) {
        // A grid that cannot take the focus does not get it.
    }
}
