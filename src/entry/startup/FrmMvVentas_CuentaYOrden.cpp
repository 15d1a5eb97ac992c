// The invoice on behalf of third parties on the entry window's header: the period's consumption
// loaded as article lines when the consignor's account is accepted, and the commission line that
// the load, the button "Recalcular" and the save put in the fourth other-concept row.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>

#include "access/DB_Dll.h"
#include "access/Pasos.h"
#include "access/Sesion.h"
#include "dialogs/FrmCuentayOrden.h"
#include "entry/lineas/EdicionVentana.h"
#include "entry/load/CuentaYOrden.h"
#include "entry/pickers/AlimentaLineas.h"
#include "entry/startup/FrmMvVentas.h"
#include "entry/startup/MenusCabecera.h"
#include "ledger/numbering/ModNumeracion.h"
#include "lines/ClsCmnCptes.h"
#include "lines/FlexGrid.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "pricing/clsTotales.h"
#include "routines/ModFormatos.h"
#include "ui/appearance/Dll_Display.h"

namespace {
// Loads a period's consumption as article lines and bills the commission on them as a negative
// amount. The caption of the type list decides whether the load applies; the filters come from a
// modal dialog, the consumption is read in one step, and each article is then fed to the line
// entry in a step of its own, with errors answered by the common box. The commission is worked out
// last because it rests on the totals of the lines already in the grids. Both parts share the
// window's grids and its totals object.
bool EsCuentaYOrden(const QComboBox* tipos) {
    return tipos && tipos->currentText().contains(QStringLiteral("Factura por Cuenta y Orden"), Qt::CaseInsensitive);
}
}  // namespace

// Runs only for this document type and while the article grid has its initial two rows, so
// accepting the account again does not load the consumption twice.
void MenusCabecera::CargaFacturaCuentaYOrden() {
    const ControlesVentana& c = w_.Controles();
    namespace cyo = cuentayorden;
    // Only before any article line was loaded or typed.
    if (!EsCuentaYOrden(c.CmbTC) || c.MSFlexGrid2->Rows() != 2) return;
    cyo::Filtros f;
    {
        FrmCuentayOrden filtros(&w_);
        dlg::MostrarModal(filtros);
        // The choices are copied out because the dialog is destroyed at the end of this block.
        f = {filtros.FDesde, filtros.FHasta, filtros.Rubros, filtros.Proveedor, filtros.UNegocio, filtros.Familia};
    }
    // Without both dates there is no period to read, so the whole entry starts over.
    if (!vb::IsDate(f.FDesde) || !vb::IsDate(f.FHasta)) {
        w_.Inicializa();
        return;
    }
    w_.Edicion().Cptes().InicializaGrids(c.MSFlexGrid1, c.MSFlexGrid2, c.MSFlexGrid3, c.TxtEdit, c.txtEdit2, c.txtEdit3, &w_, w_.FNTC(), c.MSFlexGrid4);
    if (c.SSTab1) c.SSTab1->setCurrentIndex(1);
    // A failed step asks the common error box: Retry runs it again, Ignore goes on with the
    // next one, Abort leaves the load with the lines already fed whole.
    const auto caja = [](const ExcepcionBD& e) { return DecisionDeRespuesta(Utilidades::TrataError(ErrorDe(e))); };
    QList<cyo::ArticuloConsumido> consumos;
    // The comma makes the step succeed whatever was read; an empty list is tested separately and
    // ends the load with the grids already prepared.
    if (!EjecutaPasos({[&] { return consumos = cyo::LeeConsumos(cyo::CondicionPeriodo(f)), true; }}, caja) ||
        consumos.isEmpty())
        return;

    QStringList sinConsumo;
    {
        Dll_Display& cartel = gDisplay();
        cartel.CartelInicio(QStringLiteral("Cargando Artículos"), true);
        // Closes the progress sign on every way out of the block, so it is gone before the final
        // message is shown.
        const auto cierra = qScopeGuard([&cartel] { cartel.CartelCerrar(); });
        const std::unique_ptr<EntradaDeLineas> entrada = w_.Edicion().EntradaDeLote();
        ModoLote modo;
        modo.cantidadCeroEsUno = false;
        // A refused article's row is taken by the next one.
        LoteDeLineas lote(*entrada, modo);
        QList<std::function<bool()>> pasos;
        // The index is captured by value because the steps run after this loop has ended; each
        // shared object captured by reference outlives them.
        for (int i = 0; i < consumos.size(); ++i)
            pasos << [&, i] {
                const cyo::ArticuloConsumido& a = consumos[i];
                QApplication::processEvents();
                bool cancelado = false;
                const double porcentaje = (i + 1) * 100.0 / consumos.size();
                cartel.CartelMostrar(cancelado, QStringLiteral("Cargando Artículos"), a.articulo.trimmed(),
                                     FmtMoneda(vb::CStr(porcentaje)) + QStringLiteral(" %"));
                if (cancelado) return false;
                Currency precio;
                // An article without a unit price is noted for the closing message and the step
                // still succeeds, so the load goes on with the next one.
                if (!cyo::PrecioUnitario(a, precio)) {
                    sinConsumo << a.articulo.trimmed();
                    return true;
                }
                // The line takes the consumption without its sign: -5 is entered as 5.
                const Currency cantidad = a.consumo < Currency{} ? -a.consumo : a.consumo;
                lote.Alimenta({a.articulo.trimmed(), QString(), FmtMoneda(vb::CStr(cantidad)), FmtMoneda(vb::CStr(precio))});
                return true;
            };
        const bool completa = EjecutaPasos(pasos, caja);
        // The batch is closed before the result is looked at, so a load cut short is closed as
        // well.
        lote.Cierra();
        if (!completa) return;
        // A stopped load is billed for what it holds.
        if (!EjecutaPasos({[this] { return CalculaComisionCuentaYOrden(), true; }}, caja)) return;
    }
    if (!sinConsumo.isEmpty())
        dlg::MsgBox(QStringLiteral("El consumo del período suma cero; no se cargaron:\r\n") + sinConsumo.join(QStringLiteral("\r\n")),
                    dlg::vbInformation, QStringLiteral("Aviso al Usuario"));
}

// Can be repeated: it recognises its own line in row 4 and replaces it. The totals are computed
// before, to know the sales, and after, to include the new commission.
void MenusCabecera::CalculaComisionCuentaYOrden() {
    const ControlesVentana& c = w_.Controles();
    CabeceraVentana& cabecera = w_.Cabecera();
    DB_Dll& db = gDB();
    const QString tasaTexto = db.DatosTabla(QStringLiteral("MA_CUENTASADIC"), cabecera.TextoCaja(QStringLiteral("CUENTA")),
                                            QStringLiteral("CONSIGNACION"), QStringLiteral("CODIGO"))
                                  .toString();
    // An account without additional data has no commission.
    const double tasa = Utilidades::ValorMoneda(tasaTexto).ToDouble();
    FlexGrid& g = *c.MSFlexGrid3;
    // Row 0 holds the captions, so the fourth concept needs five rows.
    if (g.Rows() < 5) g.SetRows(5);
    c.cmdRecalComision->setVisible(true);
    clsTotales& t = w_.Totales();
    const auto totaliza = [&] {
        const QString condIva = cabecera.TextoCaja(QStringLiteral("CONDICIONIVA")).trimmed();
        t.Totalizar(c.MSFlexGrid1, c.MSFlexGrid2, c.MSFlexGrid3, condIva, ObtieneLetraComprobante(w_.Cabecera().CondicionIvaEmpresa(), condIva),
                    c.ChkServiciosExentos->isChecked(), c.ChkInsumosExentos->isChecked(), c.ChkOtrosExentos->isChecked(), false,
                    QStringLiteral("NOENVIADO"), QString(), true, cabecera.TextoCaja(QStringLiteral("RETIBR_IDRetencion")),
                    cabecera.TextoCaja(QStringLiteral("RETIVA_IDRetencion")), false, QString(), QString(), false);
    };
    totaliza();
    const QString cuarta = g.TextMatrix(4, 0);
    // Only an empty row or an earlier commission may be overwritten; anything else is left to the
    // operator to move.
    if (!cuarta.isEmpty() && cuarta.compare(QStringLiteral("Comision"), Qt::CaseInsensitive) != 0) {
        dlg::MsgBox(QStringLiteral("La cuarta fila debe ser la de comisión.") + QStringLiteral("\r\n") +
                        QStringLiteral("Por favor ubíquela correctamente y vuelva a recalcular"),
                    dlg::vbInformation, QStringLiteral("Aviso al Usuario"));
        return;
    }
    // The commission already in the fourth row is not a sale.
    const Currency ventas =
        t.mServiciosSinIVA + t.mRepuestosSinIVA + t.mOtrosSinIVA - Utilidades::ValorMoneda(g.TextMatrix(4, 1));
    const struct {
        int fila;
        QString etiqueta;
    } informativas[] = {{2, QStringLiteral("Neto Gravado:") + QString(19, QLatin1Char(' '))},
                        {3, QStringLiteral("Ventas Realizadas:") + QString(12, QLatin1Char(' '))}};
    // Rows 2 and 3 only inform: the sales figure is part of the label and the amount is zero, so
    // they add nothing to the total. Whatever they held is replaced.
    for (const auto& l : informativas) {
        g.SetTextMatrix(l.fila, 5, QStringLiteral("0"));
        g.SetTextMatrix(l.fila, 0, l.etiqueta + vb::CStr(ventas));
        g.SetTextMatrix(l.fila, 1, QStringLiteral("0"));
    }
    g.SetTextMatrix(4, 5, QString());
    g.SetTextMatrix(4, 0, QStringLiteral("Comision"));
    // Passing through the display format makes the amount billed the same as the one shown.
    const Currency comision = Utilidades::ValorMoneda(FmtMoneda(vb::CStr(cuentayorden::Comision(ventas, tasa))));
    g.SetTextMatrix(4, 1, vb::CStr(-comision));
    g.SetTextMatrix(4, 6, t.mAlicIVA);
    // The amount accepted as if typed: the line's amount with VAT follows.
    g.SetRow(4);
    g.SetCol(1);
    w_.Edicion().Grilla_DblClick(3);
    // The amount is typed into the cell's editor and confirmed with Enter (13), so the edit's own
    // calculations run. If the editor did not open, the amount written above stays.
    if (c.txtEdit3->isVisible()) {
        c.txtEdit3->setText(vb::CStr(-comision));
        int enter = 13;
        w_.Edicion().Editor_KeyDown(3, enter, 0);
        if (c.txtEdit3->isVisible()) c.txtEdit3->hide();
    }
    g.SetTextMatrix(4, 5, QString());
    totaliza();
}
