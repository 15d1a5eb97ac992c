// Commands around the line grids (stock card, scale, last prices, items sold together, rows
// without quantity), the line-area tabs with their item counts, and the article lookup of F5
// with the brand panel.
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "access/Configuracion.h"
#include "access/ManejaError.h"
#include "access/Sesion.h"
#include "devices/FrmPesaje.h"
#include "devices/frmProps.h"
#include "devices/puertos/EntradaPesaje.h"
#include "entry/lineas/EdicionVentana.h"
#include "entry/validation/CabeceraPorCampo.h"
#include "entry/validation/ValidacionVentana.h"
#include "items/FrmMarca.h"
#include "items/info/FrmArtRelacionadosVenta.h"
#include "lines/ClsCmnCptes.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "lookup/ConsultaArticulos.h"
#include "platform/controles/BarraEstadoPaneles.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "printing/FrmMuestraUltimosPrecios.h"
#include "routines/Lanzador.h"
#include "routines/ModConsultas.h"
#include "routines/puertos/Consultas.h"
#include "ui/actionbar/UtilKov.h"

namespace {

// The article grid, its editor, header and total as the weighing window reaches them.
class PesajeVentas : public EntradaPesaje {
public:
    // Keeps bare references, so the line entry and its controls must outlive this object;
    // CMdPesar_Click builds one on the stack for the length of a single MuestraPesaje call.
    PesajeVentas(EdicionVentana& e, ControlesLineas& c) : e_(e), c_(c) {}
    int FilasArticulos() const override { return c_.MSFlexGrid2->Rows(); }
    QString CeldaArticulo(int fila, int columna) const override { return c_.MSFlexGrid2->TextMatrix(fila, columna); }
    // Hands back an empty row to weigh into: the last row if its code is blank, otherwise a new
    // one. With Rows() at 5 and a code in row 4, the grid grows to 6 and row 5 is returned; with
    // row 4 blank nothing is added and 4 is returned.
    int PreparaFilaArticulo() override {
        FlexGrid* g = c_.MSFlexGrid2;
        g->SetRow(g->Rows() - 1);
        if (!g->TextMatrix(g->Row(), ColArt::Codigo).trimmed().isEmpty()) AgregaFilaArticulo();
        g->SetCol(ColArt::Codigo);
        return g->Row();
    }
    void AgregaFilaArticulo() override {
        FlexGrid* g = c_.MSFlexGrid2;
        g->SetRows(g->Rows() + 1);
        g->SetRow(g->Rows() - 1);
    }
    // Plays a typed code through the normal cell route: the editor is opened on the current cell,
    // filled with the text and accepted with Enter. The weighed article thus gets the same
    // validation and the same move to the next cell as one entered by hand.
    void IngresaEnEditor(const QString& texto) override {
        // A space, like any code from 0 to 32, opens the editor on the cell's present text instead
        // of typing a character. It needs a variable because MsflexGridEdt takes the key by
        // reference and may change it.
        int espacio = 32;
        e_.MsflexGridEdt(c_.MSFlexGrid2, c_.txtEdit2, espacio);
        // Editor_KeyDown decides by this binding whether the text is a calculation or a code, so
        // it is set to the code field before Enter is sent.
        controles::FijaDataField(c_.txtEdit2, QStringLiteral("IdArticulo"));
        c_.txtEdit2->setText(texto);
        int enter = 13;
        e_.Editor_KeyDown(2, enter, 0);
    }
    void VaciaEditor() override { c_.txtEdit2->clear(); }
    QString Encabezado(const QString& campo) const override { return e_.TextoEncabezado(campo); }
    QString TextoTipo() const override { return c_.CmbTC->currentText(); }
    void MuestraTotal(const QString& texto) override { c_.LblTotal->setText(texto); }

private:
    EdicionVentana& e_;
    ControlesLineas& c_;
};

// Events of the tab control and the status bar reach the line entry's handlers; the filter
// ends with the line entry.
class FiltroComandos : public QObject {
public:
    FiltroComandos(EdicionVentana& e, ControlesLineas& c) : QObject(&e), e_(e), c_(c) {}

protected:
    // Observes and returns false, so the tab control and the panels still do their own work with
    // the event.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusIn && o == c_.SSTab1) e_.SSTab1_GotFocus();
        // Panels are numbered from 1, and StatB_PanelDblClick receives that same number.
        if (e->type() == QEvent::MouseButtonDblClick && c_.sbStatusBar)
            for (int i = 1; i <= c_.sbStatusBar->CantidadPaneles(); ++i)
                if (o == c_.sbStatusBar->PanelEn(i)) e_.StatB_PanelDblClick(i);
        return false;
    }

private:
    EdicionVentana& e_;
    ControlesLineas& c_;
};

}  // namespace

// Called from ArmaLineas once the row under the article grid exists. With a null row the buttons
// are still created and connected, but no layout places them.
void EdicionVentana::ArmaComandosLineas(QBoxLayout* filaArticulos) {
    auto* filtro = new FiltroComandos(*this, c_);
    // The new actions go into the menu that already holds the last-prices action, found through
    // that action's parent. Without that action or a QMenu as its parent, none of them is created.
    if (QMenu* menu = c_.MnuUltimosPrecios ? qobject_cast<QMenu*>(c_.MnuUltimosPrecios->parent()) : nullptr) {
        c_.MnuUltimosPrecios->setText(QStringLiteral("Ultimos 10 precios del Articulo"));
        c_.MnuFichaStock = menu->addAction(QStringLiteral("Consultar Ficha de Movimientos del Articulo"));
        c_.MnuFichaStock->setObjectName(QStringLiteral("MnuFichaStock"));
        c_.MnuRelacionadosVenta = menu->addAction(QStringLiteral("Articulos Relacionados por Venta"));
        c_.MnuRelacionadosVenta->setObjectName(QStringLiteral("MnuRelacionadosVenta"));
        c_.Mnu_ConfigBalanza = menu->addAction(QStringLiteral("Configurar &Balanza"));
        c_.Mnu_ConfigBalanza->setObjectName(QStringLiteral("Mnu_ConfigBalanza"));
        for (QAction* a : {c_.MnuFichaStock, c_.MnuRelacionadosVenta, c_.Mnu_ConfigBalanza, c_.MnuUltimosPrecios, c_.Mnu_LeerBalanza})
            v_.ConectaComando(a);
    }
    // Page 1 is the article page: tab indexes run from 0 while grids run from 1, so tab 1 shows
    // grid 2.
    QWidget* hoja = c_.SSTab1 ? c_.SSTab1->widget(1) : nullptr;
    c_.CmdFicha = new QPushButton(QStringLiteral("F.Stock"), hoja);
    c_.CmdFicha->setObjectName(QStringLiteral("CmdFicha"));
    c_.CmdFicha->setToolTip(QStringLiteral("Ver Ficha de Stock del producto seleccionado"));
    // Hidden explicitly, and Qt keeps an explicitly hidden widget hidden when a layout takes it in
    // below.
    c_.CmdFicha->hide();
    c_.CmdPesar = new QPushButton(QStringLiteral("Pesar"), hoja);
    c_.CmdPesar->setObjectName(QStringLiteral("CmdPesar"));
    c_.CmdPesar->setEnabled(EsSI(Cfg(QStringLiteral("UsaBalanzaVentas"))));
    if (filaArticulos) {
        filaArticulos->addWidget(c_.CmdFicha);
        filaArticulos->addWidget(c_.CmdPesar);
    }
    connect(c_.CmdFicha, &QPushButton::clicked, this, [this] { CmdFicha_Click(); });
    connect(c_.CmdPesar, &QPushButton::clicked, this, [this] { CMdPesar_Click(); });
    if (c_.cmdAbrirInfoRep) connect(c_.cmdAbrirInfoRep, &QPushButton::clicked, this, [this] { cmdAbrirInfoRep_Click(); });
    // "Recalcular" only runs the commission; an error in it goes no further than the click.
    if (c_.cmdRecalComision)
        connect(c_.cmdRecalComision, &QPushButton::clicked, this,
                [this] { ManejaEvento(QStringLiteral("cmdRecalComision_Click"), [this] { v_.CalculaComisionCuentaYOrden(); }); });
    if (c_.SSTab1) {
        // The new index that the signal carries is dropped; SSTab1_Click reads the current tab
        // itself, so it can also be called without a signal.
        connect(c_.SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });
        c_.SSTab1->installEventFilter(filtro);
    }
    if (c_.sbStatusBar)
        for (int i = 1; i <= c_.sbStatusBar->CantidadPaneles(); ++i) c_.sbStatusBar->PanelEn(i)->installEventFilter(filtro);
    ArmaMarcasLineas();
}

// ---- commands ----

void EdicionVentana::CmdFicha_Click() {
    // The code comes from the grid's current row, trimmed, so a row holding just blanks counts as
    // no article selected.
    const QString codigo = c_.MSFlexGrid2->TextMatrix(c_.MSFlexGrid2->Row(), ColArt::Codigo).trimmed();
    if (codigo.isEmpty()) {
        dlg::MsgBox(QStringLiteral("Debe seleccionar un articulo"), dlg::vbOKOnly, identidad::NombreProyecto());
        return;
    }
    // Article and warehouse travel as values of their own, never spliced into the session text.
    QString ruta = QStringLiteral("SHELL:") + suite::kFichaStock;
    QString parametro;
    qint64 resultado = 0;
    MenuExes(ruta, parametro, resultado,
             {{QStringLiteral("@IDARTICULO"), codigo}, {QStringLiteral("@IdDeposito"), TextoEncabezado(QStringLiteral("iddeposito"))}});
}

// With a scale in use the weighing window works on the article grid through the adapter. Otherwise
// the user is told to configure one and gets the settings dialog; the weighing is not started
// after it, the command has to be given again.
void EdicionVentana::CMdPesar_Click() {
    if (UsaBalanza()) {
        PesajeVentas entrada(*this, c_);
        MuestraPesaje(entrada, Ventana());
        return;
    }
    dlg::MsgBox(QStringLiteral("Debe configurar la balanza"), dlg::vbInformation, QStringLiteral("Atencion"));
    frmProps p(Ventana());
    dlg::MostrarModal(p);
}

void EdicionVentana::Mnu_ConfigBalanza_Click() {
    frmProps p(Ventana());
    dlg::MostrarModal(p);
    // Read again after the dialog, so the button follows the setting as the user has just left it.
    c_.CmdPesar->setEnabled(EsSI(Cfg(QStringLiteral("UsaBalanzaVentas"))));
}

void EdicionVentana::MnuRelacionadosVenta_Click() {
    // An open list is brought forward as it is; the next opening lists the new code.
    // The list is the window's child, not the line entry's.
    auto* f = Ventana()->findChild<FrmArtRelacionadosVenta*>(QStringLiteral("FrmArtRelacionadosVenta"), Qt::FindDirectChildrenOnly);
    // WA_DeleteOnClose destroys a closed list a little later, through the event loop, so findChild
    // can still return one that is already closed. The visibility test keeps such a list from
    // being used again.
    if (!f || !f->isVisible()) {
        f = new FrmArtRelacionadosVenta(Ventana());
        f->setAttribute(Qt::WA_DeleteOnClose);
    }
    f->jArt = c_.MSFlexGrid2->TextMatrix(c_.MSFlexGrid2->Row(), ColArt::Codigo);
    f->show();
    f->raise();
}

// Does nothing while the lines are locked. The form's inputs are filled before Form_Load, and the
// form is shown after it.
void EdicionVentana::MnuUltimosPrecios_Click() {
    if (bloqueos_.mLineasBloqueadas) return;
    FrmMuestraUltimosPrecios f(Ventana());
    // Zero stands for "no price chosen": the test after the dialog writes to the row when the form
    // was accepted, the user may change prices and the amount differs from zero.
    f.pImporte = Currency{};
    f.pCuenta = TextoEncabezado(QStringLiteral("CUENTA"));
    f.pIdArticulo = c_.MSFlexGrid2->TextMatrix(c_.MSFlexGrid2->Row(), ColArt::Codigo);
    // The type the document is kept under, as the last-sales list reads it.
    f.pTC = v_.FNTC().trimmed();
    f.Form_Load();
    dlg::MostrarModal(f);
    if (f.pAceptar && v_.Derechos().ModificaPrecio && f.pImporte != Currency{})
        c_.MSFlexGrid2->SetTextMatrix(c_.MSFlexGrid2->Row(), ColArt::Importe, vb::CStr(f.pImporte));
}

// The button and the panel take turns: opening hides the button and closing brings it back. The
// panel is raised because it is placed at a fixed position, over whatever lies there.
void EdicionVentana::cmdAbrirInfoRep_Click() {
    c_.cmdAbrirInfoRep->hide();
    c_.frmInfoRep->setGeometry(controles::Pixeles(690), controles::Pixeles(1200), controles::Pixeles(8580), controles::Pixeles(1605));
    c_.frmInfoRep->show();
    c_.frmInfoRep->raise();
}

void EdicionVentana::cmdCerrarInfo_Click() {
    c_.frmInfoRep->hide();
    c_.cmdAbrirInfoRep->show();
}

// Blanks the rows that have a code but a quantity of zero. The rows themselves stay in the grid,
// so the loop can run forward without its indexes shifting.
void EdicionVentana::LimpiarGrid() {
    FlexGrid& g = *c_.MSFlexGrid2;
    for (int f = 1; f < g.Rows(); ++f) {
        g.SetRow(f);
        g.SetCol(ColArt::Cantidad);
        const QString codigo = g.TextMatrix(f, ColArt::Codigo);
        // Rows without a code and rows whose code is exactly "*" are left as they are, whatever
        // their quantity.
        if (codigo.isEmpty() || codigo == u"*") continue;
        if (Utilidades::ValorMoneda(g.TextMatrix(f, ColArt::Cantidad)) != Currency{}) continue;
        for (int col : {ColArt::Codigo, ColArt::Descripcion, ColArt::Importe, ColArt::Total}) g.SetTextMatrix(f, col, QString());
    }
}

// ---- tabs and item counts ----

void EdicionVentana::SSTab1_Click() {
    // Brings the tab's grid to its first line, shows that line's detail and refreshes the counts.
    // Tabs 0 to 2 stand for grids 1 to 3; tab 3 fills the fourth grid with totals from the other
    // three.
    const ClsCmnCptes& c = Cptes();
    const int tab = c_.SSTab1->currentIndex();
    if (tab >= 0 && tab <= 2) {
        FlexGrid* g = GrillaN(tab + 1);
        // Row 1 is the first line under the heading. With the heading alone Rows() is 1, and
        // qMin(1, 0) stays on row 0 instead of pointing past the end.
        g->SetRow(qMin(1, g->Rows() - 1));
        g->SetCol(ColLinea::Clave);
        if (QTableView* v = VistaN(tab + 1)) v->setFocus();
        if (c_.LBLDetalle) c_.LBLDetalle->clear();
        if (!v_.mValidacion.Revalidando) {
            if (tab == 0) c.MuestraDetalleTareas(*c_.MSFlexGrid1, *c_.sbStatusBar);
            if (tab == 1) c.MuestraDetalleArticulos(*c_.MSFlexGrid2, *c_.sbStatusBar, 4);
            if (tab == 2) c.MuestraDetalleOtrosConceptos(*c_.MSFlexGrid3, *c_.sbStatusBar);
        }
    } else if (tab == 3) {
        c.TotalizadorControl(*c_.MSFlexGrid1, *c_.MSFlexGrid2, *c_.MSFlexGrid3, *c_.MSFlexGrid4, *c_.SSTab1, true, false);
    }
    // While the document is being revalidated the counts are left alone, as the line detail was
    // above.
    if (v_.mValidacion.Revalidando) return;
    int t = 0, a = 0, o = 0;
    double unidades = 0;
    // CuentaItems returns the overall count and fills the other four by reference: items per
    // section and total units.
    const int items = c.CuentaItems(c_.MSFlexGrid1, c_.MSFlexGrid2, c_.MSFlexGrid3, t, a, o, unidades);
    FijaTotalUnidades(unidades);
    c.MuestraDetalle(QStringLiteral("Items:  ") + QString::number(items), *c_.sbStatusBar, 2);
    c.MuestraDetalle(QStringLiteral("Uds: ") + vb::CStr(unidades), *c_.sbStatusBar, 3);
}

void EdicionVentana::SSTab1_GotFocus() {
    const int tab = c_.SSTab1->currentIndex();
    if (tab == 0) {
        c_.MSFlexGrid1->SetCol(ColTarea::Codigo);
        c_.MSFlexGrid1->SetRow(qMin(1, c_.MSFlexGrid1->Rows() - 1));
        c_.VistaGrid2->setFocus();
    } else if (tab == 1) {
        // The article tab changes the column and keeps the current row, where the other two tabs
        // go back to the first line.
        c_.MSFlexGrid2->SetCol(ColArt::Codigo);
        c_.VistaGrid2->setFocus();
    } else if (tab == 2) {
        c_.MSFlexGrid3->SetCol(ColOtro::Detalle);
        c_.MSFlexGrid3->SetRow(qMin(1, c_.MSFlexGrid3->Rows() - 1));
        c_.VistaGrid3->setFocus();
    }
    int enter = 13;
    Grilla_KeyDown(2, enter, 0);
}

// Panel 2 is the one that shows the item count; a double click on any other is ignored. The
// sections are counted again here rather than read from the panel.
void EdicionVentana::StatB_PanelDblClick(int panel) {
    if (panel != 2) return;
    const ClsCmnCptes& c = Cptes();
    int t = 0, a = 0, o = 0;
    double unidades = 0;
    c.CuentaItems(c_.MSFlexGrid1, c_.MSFlexGrid2, c_.MSFlexGrid3, t, a, o, unidades);
    QString texto = QStringLiteral("Detalle de la Cantidad de Item's según Sección\n\n");
    // The order has to follow the tabs, since tabText(i) names the figure at position i: grid 1,
    // grid 2, grid 3.
    const int cantidades[] = {t, a, o};
    for (int i = 0; i < 3; ++i)
        texto += c_.SSTab1->tabText(i) + QStringLiteral(": ") + QString::number(cantidades[i]) + QString(50, u' ') + u'\n';
    dlg::MsgBox(texto, dlg::vbQuestion, QStringLiteral("Cantidad de Item's"));
}

// ---- the article lookup of F5 and the brand panel ----

namespace {

// The line entry as the brand panel sees it.
class MarcaDeVentana : public QObject, public VentanaMarca {
public:
    // Being a child of the line entry, the adapter is destroyed with it and needs no delete of its
    // own.
    MarcaDeVentana(EdicionVentana& e, VentanaLineas& v) : QObject(&e), e_(e), v_(v), c_(v.Controles()) {}
    void AgregaCodigoMarca(const QString& IdArticulo) override { e_.AgregaCodigoMarca(IdArticulo); }
    // Validates the brand panel's quantity against the grid's current row. Success takes both the
    // validation's answer and a clear CampoInvalido.
    bool ValidaCantidadMarca(QLineEdit* caja) override {
        // The quantity travels through the quick quantity box, bound to the quantity column.
        FlexGrid* g = c_.MSFlexGrid2;
        g->SetCol(ColArt::Cantidad);
        ClsCmnCptes().TextPropiedades(c_.TxtAux2, ColArt::Cantidad);
        c_.TxtAux2->setText(caja->text());
        v_.mCampoActual = c_.TxtAux2;
        // While this is set, the cell events of the article grid skip the brand, the counts and
        // the last sales, so the cell moves made by the validation do not trigger them. It has to
        // be cleared again before returning.
        e_.Bloqueos().mInsertandoLineas = true;
        const bool aceptado = v_.Validacion().CampoValida(c_.TxtAux2);
        e_.Bloqueos().mInsertandoLineas = false;
        return aceptado && !v_.mValidacion.CampoInvalido;
    }
    // Adds a row without looking at the last one, unlike AgregaCodigoMarca, which reuses a blank
    // last row.
    void NuevaFilaMarca() override {
        FlexGrid* g = c_.MSFlexGrid2;
        g->SetRows(g->Rows() + 1);
        g->SetRow(g->Rows() - 1);
        if (c_.VistaGrid2) c_.VistaGrid2->scrollTo(g->index(g->Row(), ColArt::Codigo));
    }
    void LimpiaCajasRapidas() override {
        c_.TxtAux1->clear();
        c_.TxtAux2->clear();
    }
    void CampoActivoMarca(QLineEdit* caja, bool ConConsulta) override {
        // A null box leaves the active field as it was; the lookup button is set in either case.
        if (caja) v_.mCampoActual = caja;
        if (c_.UtilKov1) c_.UtilKov1->setConsultaEnabled(ConConsulta);
    }
    bool UsaConsultaPorCodigo() override { return v_.ajustes.mConsultaPorCodigo; }

private:
    EdicionVentana& e_;
    VentanaLineas& v_;
    ControlesLineas& c_;
};

}  // namespace

// Returns the chosen code, or an empty string when nothing was chosen, no box is active or the
// document was loaded with CargadoDesdeOT set. The toolbar's tag picks one of three lookups; each
// clears the box it started from.
QString EdicionVentana::ConsultaArticulos(QLineEdit* activo) {
    namespace ca = consulta_articulos;
    if (v_.mValidacion.CargadoDesdeOT || !activo) return QString();
    const QString filtro = ca::FiltroListaPrecios(v_.Cabecera().TextoCaja(QStringLiteral("IdLista")), v_.modo.mDevolucionProveedores);
    QString origen = ca::OrigenArticulos(gMostrarStockenConsultas);
    // Unticked before the condition below reads it: when the lookup shows no stock, it must not
    // filter by stock either.
    if (!gMostrarStockenConsultas && c_.ChkStockDeposito) c_.ChkStockDeposito->setChecked(false);
    QString tag = controles::Tag(c_.TBarTipoConsulta);
    const ca::Tipo tipo = ca::TipoDeConsulta(tag);
    controles::FijaTag(c_.TBarTipoConsulta, tag);
    Consultas& c = gConsultas();
    QString elegido, a1, a2, a3;

    if (tipo == ca::Tipo::ConMarca) {
        // The text is taken before the box is cleared; the search works on this copy.
        const QString texto = activo->text().trimmed();
        activo->clear();
        // gConsultas() is a shared object: the field to return is set before the search and the
        // answer is read from the same object right after it.
        c.CampoDevuelto = QStringLiteral("IdArticulo");
        c.ConsultaSearch(ca::SentenciaConMarca(texto), nullptr, QString(), QString(), QString(), QString(), false, QString());
        return c.ValorDevuelto.toString().trimmed();
    }
    if (tipo == ca::Tipo::Estandar) {
        QString condicion = ca::CondicionEstandar(filtro, c_.ChkStockDeposito && c_.ChkStockDeposito->isChecked(),
                                                  v_.Cabecera().TextoCaja(QStringLiteral("iddeposito")), v_.modo.mComodato);
        QString texto = activo->text();
        SubConsultaLike(origen, texto, elegido, 0, v_.ajustes.mConsultaPorCodigo, condicion, a1, a2, a3);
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
    // With this set, EditKeyCode ends each accepted quantity on the code cell of a blank last row.
    // The loop below depends on that to give each article its own line.
    bloqueos_.mSeleccionMultiple = true;
    if (!c.SinValores) {
        // A copy, so the loop does not depend on the shared lookup object, which the validation of
        // a line might use in the meantime.
        const QVariantList valores = c.Valores;
        FlexGrid* g = c_.MSFlexGrid2;
        // The grid's own editor places each line, whichever box the lookup started from.
        QLineEdit* ed = c_.txtEdit2;
        ClsCmnCptes cptes;
        for (const QVariant& v : valores) {
            const QString codigo = v.toString().trimmed();
            // Read on each pass, because accepting the previous article has moved the current row.
            const int f = g->Row();
            // The code must be in the cell before the editor opens: MsflexGridEdt called with
            // Enter takes the cell's text and replaces what the editor held.
            g->SetTextMatrix(f, ColArt::Codigo, codigo);
            g->SetTextMatrix(f, ColArt::CantidadBase, g->TextMatrix(f, ColArt::Cantidad));
            g->SetCol(ColArt::Codigo);
            cptes.TextPropiedades(ed, ColArt::Codigo);
            ed->setText(v.toString());
            int enter = 13;
            MsflexGridEdt(g, ed, enter);
            // The key goes by reference and a handler may alter it, so it is set back to 13 before
            // each call.
            enter = 13;
            Editor_KeyDown(2, enter, 0);
            // Lets queued work run between cells, among it the zero-delay check that
            // Editor_LostFocus leaves behind, before the next cell is opened.
            QApplication::processEvents();
            g->SetCol(ColArt::Cantidad);
            cptes.TextPropiedades(ed, ColArt::Cantidad);
            enter = 13;
            MsflexGridEdt(g, ed, enter);
            enter = 13;
            Editor_KeyDown(2, enter, 0);
            QApplication::processEvents();
        }
    }
    bloqueos_.mSeleccionMultiple = false;
    // Cleared a second time because the active box may be the grid's own editor, which the loop
    // has been writing in.
    activo->clear();
    return elegido;
}

// Builds the panel on first use and returns the same one afterwards, hidden until somebody shows
// it.
FrmMarca& EdicionVentana::Marca() {
    if (!PanelMarca) {
        QWidget* hoja = c_.VistaGrid2 ? c_.VistaGrid2->parentWidget() : Ventana();
        // The adapter belongs to the line entry and the panel to the page. The panel holds a
        // reference to the adapter, which is why the destructor of the line entry deletes the
        // panel first.
        PanelMarca = new FrmMarca(*new MarcaDeVentana(*this, v_), hoja, hoja);
        if (auto* l = qobject_cast<QVBoxLayout*>(hoja->layout())) l->insertWidget(0, PanelMarca);
        PanelMarca->hide();
    }
    return *PanelMarca;
}

void EdicionVentana::ConsultaMarca() { Marca().ConsultaMarca(); }
void EdicionVentana::ConsultaArticuloMarca() { Marca().ConsultaArticuloMarca(); }

void EdicionVentana::ChkMarca_Click() {
    const bool visible = c_.ChkMarca && c_.ChkMarca->isChecked();
    // Unticking before the panel was ever used returns here, so no panel is built just to be
    // hidden.
    if (!visible && !PanelMarca) return;
    Marca().setVisible(visible);
    if (visible) PanelMarca->TxtMarca_Nombre->setFocus();
}

// Places a code from the brand panel on a free article row and validates it through the quick code
// box. A blank code stops before the grid is touched.
void EdicionVentana::AgregaCodigoMarca(const QString& IdArticulo) {
    c_.TxtAux1->setText(IdArticulo);
    if (c_.TxtAux1->text().trimmed().isEmpty()) return;
    // Set before the cell moves, so that entering the new cell does not make the brand panel look
    // up the article it is just handing over.
    bloqueos_.mSuspendeMuestraArticulo = true;
    FlexGrid* g = c_.MSFlexGrid2;
    g->SetRow(g->Rows() - 1);
    g->SetCol(ColArt::Codigo);
    // A last row that already has a code gets a new one below it; a blank last row is used as it
    // is.
    if (!g->TextMatrix(g->Row(), ColArt::Codigo).trimmed().isEmpty()) {
        g->SetRows(g->Rows() + 1);
        g->SetRow(g->Rows() - 1);
    }
    ClsCmnCptes().TextPropiedades(c_.TxtAux1, ColArt::Codigo);
    v_.mCampoActual = c_.TxtAux1;
    bloqueos_.mInsertandoLineas = true;
    CampoValida(c_.TxtAux1);
    bloqueos_.mInsertandoLineas = false;
    bloqueos_.mSuspendeMuestraArticulo = false;
}
