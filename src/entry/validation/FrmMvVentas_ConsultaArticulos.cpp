// The article lookups of the entry window (standard search with the price-list, warehouse and
// loan filters, multiple selection into lines of their own, listing with brands) and the brand
// and supplier-code panel of the article tab.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "access/Sesion.h"
#include "entry/validation/LineasDeVentana.h"
#include "entry/startup/FrmMvVentas.h"
#include "items/FrmMarca.h"
#include "lines/ClsCmnCptes.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "lookup/ConsultaArticulos.h"
#include "platform/controles/Controles.h"
#include "routines/ModConsultas.h"
#include "routines/puertos/Consultas.h"
#include "ui/actionbar/UtilKov.h"

namespace {

// The entry window as the brand panel sees it.
class MarcaDeVentana : public QObject, public VentanaMarca {
public:
    // Parented to the window, so Qt deletes it together with the window; that is why Marca() can
    // create it without keeping a pointer.
    explicit MarcaDeVentana(FrmMvVentas& f) : QObject(&f), f_(f) {}
    void AgregaCodigoMarca(const QString& IdArticulo) override { f_.AgregaCodigoMarca(IdArticulo); }
    bool ValidaCantidadMarca(QLineEdit* caja) override {
        // The quantity travels through the quick quantity box, bound to the quantity column.
        FlexGrid* g = f_.MSFlexGrid2;
        // The column, the box's properties and its text must be in place before CampoValida runs,
        // since the same box can serve other columns and the rules applied are those of the column
        // it is bound to.
        g->SetCol(ColArt::Cantidad);
        ClsCmnCptes().TextPropiedades(f_.TxtAux2, ColArt::Cantidad);
        f_.TxtAux2->setText(caja->text());
        f_.mCampoActual = f_.TxtAux2;
        // Raised around the validation call alone and lowered before the result is read, so that
        // typing done afterwards is not taken for an automatic insertion.
        f_.bloqueos.mInsertandoLineas = true;
        const bool aceptado = f_.CampoValida(f_.TxtAux2);
        f_.bloqueos.mInsertandoLineas = false;
        // A refusal can show in the return value or in the window's error flag, so the quantity
        // passes only when both agree.
        return aceptado && !f_.mValidacion.CampoInvalido;
    }
    void NuevaFilaMarca() override {
        FlexGrid* g = f_.MSFlexGrid2;
        // Rows count from 0, so the new row's index is the old row count: with 5 rows the grid
        // grows to 6 and row 5 becomes current.
        g->SetRows(g->Rows() + 1);
        g->SetRow(g->Rows() - 1);
        if (f_.VistaGrid2) f_.VistaGrid2->scrollTo(g->index(g->Row(), ColArt::Codigo));
    }
    void LimpiaCajasRapidas() override {
        f_.TxtAux1->clear();
        f_.TxtAux2->clear();
    }
    void CampoActivoMarca(QLineEdit* caja, bool ConConsulta) override {
        // A null box leaves the active field as it was; the lookup is still enabled or disabled
        // below.
        if (caja) f_.mCampoActual = caja;
        if (f_.UtilKov1) f_.UtilKov1->setConsultaEnabled(ConConsulta);
    }
    bool UsaConsultaPorCodigo() override { return f_.ajustes.mConsultaPorCodigo; }

private:
    FrmMvVentas& f_;
};

}  // namespace

// Returns the code for the caller to place in the brand and standard searches. The multiple
// selection is different: it writes its lines into the article grid itself before returning.
QString FrmMvVentas::ConsultaArticulos(QLineEdit* activo) {
    namespace ca = consulta_articulos;
    // Returns before anything is touched, so the box keeps its text; on the other paths the box is
    // emptied once its text has been read.
    if (mValidacion.CargadoDesdeOT || !activo) return QString();
    const QString filtro = ca::FiltroListaPrecios(TextoCaja(QStringLiteral("IdLista")), modo.mDevolucionProveedores);
    QString origen = ca::OrigenArticulos(gMostrarStockenConsultas);
    // Unticked before the standard condition is built, which reads this check box: with stock left
    // out of lookups, the warehouse filter goes in as false.
    if (!gMostrarStockenConsultas && ChkStockDeposito) ChkStockDeposito->setChecked(false);
    QString tag = controles::Tag(TBarTipoConsulta);
    const ca::Tipo tipo = ca::TipoDeConsulta(tag);
    controles::FijaTag(TBarTipoConsulta, tag);
    Consultas& c = gConsultas();
    QString elegido, a1, a2, a3;

    if (tipo == ca::Tipo::ConMarca) {
        const QString texto = activo->text().trimmed();
        activo->clear();
        // Names the column whose value the search leaves in ValorDevuelto, so it has to be set
        // before the search opens.
        c.CampoDevuelto = QStringLiteral("IdArticulo");
        c.ConsultaSearch(ca::SentenciaConMarca(texto), nullptr, QString(), QString(), QString(), QString(), false, QString());
        return c.ValorDevuelto.toString().trimmed();
    }
    if (tipo == ca::Tipo::Estandar) {
        QString condicion = ca::CondicionEstandar(filtro, ChkStockDeposito && ChkStockDeposito->isChecked(),
                                                  TextoCaja(QStringLiteral("iddeposito")), modo.mComodato);
        QString texto = activo->text();
        SubConsultaLike(origen, texto, elegido, 0, ajustes.mConsultaPorCodigo, condicion, a1, a2, a3);
        activo->clear();
        return elegido;
    }

    // Multiple selection: every ticked article on a line of its own, validated as if typed.
    c.Checks = true;
    c.UsaCantidades = true;
    c.CampoDevuelto = QStringLiteral("IDARTICULO");
    QString texto = activo->text(), condicion;
    SubConsultaLike(origen, texto, elegido, 0, false, condicion, a1, a2, a3);
    activo->clear();
    elegido = c.ValorDevuelto.toString();
    // Covers the whole run of inserted lines and is lowered after the block, so it is also cleared
    // when nothing was ticked.
    bloqueos.mSeleccionMultiple = true;
    if (!c.SinValores) {
        // The loop walks its own list: validating a line and processing events may use the shared
        // Consultas object again, which must not change the values being inserted.
        const QVariantList valores = c.Valores;
        FlexGrid* g = MSFlexGrid2;
        // The grid's own editor places each line, whichever box the lookup started from.
        QLineEdit* ed = txtEdit2;
        ClsCmnCptes cptes;
        for (const QVariant& v : valores) {
            const QString codigo = v.toString().trimmed();
            // Read again for each article, because nothing in this loop moves to the next line by
            // itself; the Enter keys sent to the editor do that. Both cells are written to the row
            // as it stood before those keys.
            const int f = g->Row();
            g->SetTextMatrix(f, ColArt::Codigo, codigo);
            g->SetTextMatrix(f, ColArt::CantidadBase, g->TextMatrix(f, ColArt::Cantidad));
            g->SetCol(ColArt::Codigo);
            cptes.TextPropiedades(ed, ColArt::Codigo);
            ed->setText(v.toString());
            // The key code travels by reference and a handler may change it, so it is set back to
            // 13 (Enter) before every call.
            int enter = 13;
            Lineas().MsflexGridEdt(g, ed, enter);
            enter = 13;
            Lineas().Editor_KeyDown(2, enter, 0);
            QApplication::processEvents();
            g->SetCol(ColArt::Cantidad);
            cptes.TextPropiedades(ed, ColArt::Cantidad);
            enter = 13;
            Lineas().MsflexGridEdt(g, ed, enter);
            enter = 13;
            Lineas().Editor_KeyDown(2, enter, 0);
            QApplication::processEvents();
        }
    }
    bloqueos.mSeleccionMultiple = false;
    activo->clear();
    return elegido;
}

// Builds the panel on first use. It goes on the sheet that holds the article grid's view, or on
// the window itself when there is no view, at the top if the sheet has a vertical layout, and
// starts hidden.
FrmMarca& FrmMvVentas::Marca() {
    if (!PanelMarca) {
        QWidget* hoja = VistaGrid2 ? VistaGrid2->parentWidget() : this;
        PanelMarca = new FrmMarca(*new MarcaDeVentana(*this), hoja, hoja);
        if (auto* l = qobject_cast<QVBoxLayout*>(hoja->layout())) l->insertWidget(0, PanelMarca);
        PanelMarca->hide();
    }
    return *PanelMarca;
}

void FrmMvVentas::ChkMarca_Click() {
    const bool visible = ChkMarca && ChkMarca->isChecked();
    // Unticking with no panel built yet has nothing to hide; going on would create the panel only
    // to hide it.
    if (!visible && !PanelMarca) return;
    Marca().setVisible(visible);
    if (visible) PanelMarca->TxtMarca_Nombre->setFocus();
}

void FrmMvVentas::AgregaCodigoMarca(const QString& IdArticulo) {
    TxtAux1->setText(IdArticulo);
    // A blank code leaves before any flag is raised or any row is added.
    if (TxtAux1->text().trimmed().isEmpty()) return;
    bloqueos.mSuspendeMuestraArticulo = true;
    FlexGrid* g = MSFlexGrid2;
    g->SetRow(g->Rows() - 1);
    g->SetCol(ColArt::Codigo);
    // The last row is reused while its code is blank, otherwise one is appended. With 4 rows and a
    // code in row 3, the grid grows to 5 and the article goes to row 4.
    if (!g->TextMatrix(g->Row(), ColArt::Codigo).trimmed().isEmpty()) {
        g->SetRows(g->Rows() + 1);
        g->SetRow(g->Rows() - 1);
    }
    // Binds the box to the code column first, because CampoValida judges it by that binding.
    ClsCmnCptes().TextPropiedades(TxtAux1, ColArt::Codigo);
    mCampoActual = TxtAux1;
    bloqueos.mInsertandoLineas = true;
    CampoValida(TxtAux1);
    bloqueos.mInsertandoLineas = false;
    bloqueos.mSuspendeMuestraArticulo = false;
}
