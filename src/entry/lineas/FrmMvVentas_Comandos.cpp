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
#include "access/Sesion.h"
#include "devices/FrmPesaje.h"
#include "devices/frmProps.h"
#include "devices/puertos/EntradaPesaje.h"
#include "items/FrmMarca.h"
#include "items/info/FrmArtRelacionadosVenta.h"
#include "entry/lineas/EdicionVentana.h"
#include "entry/startup/FrmMvVentas.h"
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

QString TextoEncabezado(FrmMvVentas& w, const char* campo) {
    const QLineEdit* c = w.CajaSiHay(QLatin1String(campo));
    return c ? c->text() : QString();
}

// The article grid, its editor, header and total as the weighing window reaches them.
class PesajeVentas : public EntradaPesaje {
public:
    explicit PesajeVentas(FrmMvVentas& w) : w_(w) {}
    int FilasArticulos() const override { return w_.MSFlexGrid2->Rows(); }
    QString CeldaArticulo(int fila, int columna) const override { return w_.MSFlexGrid2->TextMatrix(fila, columna); }
    int PreparaFilaArticulo() override {
        FlexGrid* g = w_.MSFlexGrid2;
        g->SetRow(g->Rows() - 1);
        if (!g->TextMatrix(g->Row(), ColArt::Codigo).trimmed().isEmpty()) AgregaFilaArticulo();
        g->SetCol(ColArt::Codigo);
        return g->Row();
    }
    void AgregaFilaArticulo() override {
        FlexGrid* g = w_.MSFlexGrid2;
        g->SetRows(g->Rows() + 1);
        g->SetRow(g->Rows() - 1);
    }
    void IngresaEnEditor(const QString& texto) override {
        int espacio = 32;
        w_.Edicion().MsflexGridEdt(w_.MSFlexGrid2, w_.txtEdit2, espacio);
        controles::FijaDataField(w_.txtEdit2, QStringLiteral("IdArticulo"));
        w_.txtEdit2->setText(texto);
        int enter = 13;
        w_.Edicion().Editor_KeyDown(2, enter, 0);
    }
    void VaciaEditor() override { w_.txtEdit2->clear(); }
    QString Encabezado(const QString& campo) const override { return TextoEncabezado(w_, campo.toLatin1().constData()); }
    QString TextoTipo() const override { return w_.CmbTC->currentText(); }
    void MuestraTotal(const QString& texto) override { w_.LblTotal->setText(texto); }

private:
    FrmMvVentas& w_;
};

// Events of the tab control and the status bar reach the window's handlers.
class FiltroComandos : public QObject {
public:
    explicit FiltroComandos(FrmMvVentas* w) : QObject(w), w_(w) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusIn && o == w_->SSTab1) w_->Edicion().SSTab1_GotFocus();
        if (e->type() == QEvent::MouseButtonDblClick && w_->sbStatusBar)
            for (int i = 1; i <= w_->sbStatusBar->CantidadPaneles(); ++i)
                if (o == w_->sbStatusBar->PanelEn(i)) w_->Edicion().StatB_PanelDblClick(i);
        return false;
    }

private:
    FrmMvVentas* w_;
};

}  // namespace

void EdicionVentana::ArmaComandosLineas(QBoxLayout* filaArticulos) {
    auto* filtro = new FiltroComandos(w_);
    if (QMenu* menu = w_->MnuUltimosPrecios ? qobject_cast<QMenu*>(w_->MnuUltimosPrecios->parent()) : nullptr) {
        w_->MnuUltimosPrecios->setText(QStringLiteral("Ultimos 10 precios del Articulo"));
        w_->MnuFichaStock = menu->addAction(QStringLiteral("Consultar Ficha de Movimientos del Articulo"));
        w_->MnuFichaStock->setObjectName(QStringLiteral("MnuFichaStock"));
        w_->MnuRelacionadosVenta = menu->addAction(QStringLiteral("Articulos Relacionados por Venta"));
        w_->MnuRelacionadosVenta->setObjectName(QStringLiteral("MnuRelacionadosVenta"));
        w_->Mnu_ConfigBalanza = menu->addAction(QStringLiteral("Configurar &Balanza"));
        w_->Mnu_ConfigBalanza->setObjectName(QStringLiteral("Mnu_ConfigBalanza"));
        for (QAction* a : {w_->MnuFichaStock, w_->MnuRelacionadosVenta, w_->Mnu_ConfigBalanza, w_->MnuUltimosPrecios, w_->Mnu_LeerBalanza})
            w_->ConectaComando(a);
    }
    QWidget* hoja = w_->SSTab1 ? w_->SSTab1->widget(1) : nullptr;
    w_->CmdFicha = new QPushButton(QStringLiteral("F.Stock"), hoja);
    w_->CmdFicha->setObjectName(QStringLiteral("CmdFicha"));
    w_->CmdFicha->setToolTip(QStringLiteral("Ver Ficha de Stock del producto seleccionado"));
    w_->CmdFicha->hide();
    w_->CmdPesar = new QPushButton(QStringLiteral("Pesar"), hoja);
    w_->CmdPesar->setObjectName(QStringLiteral("CmdPesar"));
    w_->CmdPesar->setEnabled(EsSI(Cfg(QStringLiteral("UsaBalanzaVentas"))));
    if (filaArticulos) {
        filaArticulos->addWidget(w_->CmdFicha);
        filaArticulos->addWidget(w_->CmdPesar);
    }
    connect(w_->CmdFicha, &QPushButton::clicked, this, [this] { CmdFicha_Click(); });
    connect(w_->CmdPesar, &QPushButton::clicked, this, [this] { CMdPesar_Click(); });
    if (w_->cmdAbrirInfoRep) connect(w_->cmdAbrirInfoRep, &QPushButton::clicked, this, [this] { cmdAbrirInfoRep_Click(); });
    // "Recalcular" only runs the commission; an error in it goes no further than the click.
    if (w_->cmdRecalComision)
        connect(w_->cmdRecalComision, &QPushButton::clicked, this,
                [this] { w_->Evento(QStringLiteral("cmdRecalComision_Click"), [this] { w_->CalculaComisionCuentaYOrden(); }); });
    if (w_->SSTab1) {
        connect(w_->SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });
        w_->SSTab1->installEventFilter(filtro);
    }
    if (w_->sbStatusBar)
        for (int i = 1; i <= w_->sbStatusBar->CantidadPaneles(); ++i) w_->sbStatusBar->PanelEn(i)->installEventFilter(filtro);
    ArmaMarcasLineas();
}

// ---- commands ----

void EdicionVentana::CmdFicha_Click() {
    const QString codigo = w_->MSFlexGrid2->TextMatrix(w_->MSFlexGrid2->Row(), ColArt::Codigo).trimmed();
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

void EdicionVentana::CMdPesar_Click() {
    if (UsaBalanza()) {
        PesajeVentas entrada(*w_);
        MuestraPesaje(entrada, w_);
        return;
    }
    dlg::MsgBox(QStringLiteral("Debe configurar la balanza"), dlg::vbInformation, QStringLiteral("Atencion"));
    frmProps p(w_);
    dlg::MostrarModal(p);
}

void EdicionVentana::Mnu_ConfigBalanza_Click() {
    frmProps p(w_);
    dlg::MostrarModal(p);
    w_->CmdPesar->setEnabled(EsSI(Cfg(QStringLiteral("UsaBalanzaVentas"))));
}

void EdicionVentana::MnuRelacionadosVenta_Click() {
    // An open list is brought forward as it is; the next opening lists the new code.
    auto* f = findChild<FrmArtRelacionadosVenta*>(QStringLiteral("FrmArtRelacionadosVenta"), Qt::FindDirectChildrenOnly);
    if (!f || !f->isVisible()) {
        f = new FrmArtRelacionadosVenta(w_);
        f->setAttribute(Qt::WA_DeleteOnClose);
    }
    f->jArt = w_->MSFlexGrid2->TextMatrix(w_->MSFlexGrid2->Row(), ColArt::Codigo);
    f->show();
    f->raise();
}

void EdicionVentana::MnuUltimosPrecios_Click() {
    if (w_->bloqueos.mLineasBloqueadas) return;
    FrmMuestraUltimosPrecios f(w_);
    f.pImporte = Currency{};
    f.pCuenta = TextoEncabezado(QStringLiteral("CUENTA"));
    f.pIdArticulo = w_->MSFlexGrid2->TextMatrix(w_->MSFlexGrid2->Row(), ColArt::Codigo);
    // The type the document is kept under, as the last-sales list reads it.
    f.pTC = w_->FNTC().trimmed();
    f.Form_Load();
    dlg::MostrarModal(f);
    if (f.pAceptar && w_->mVModificaPrecio && f.pImporte != Currency{})
        w_->MSFlexGrid2->SetTextMatrix(w_->MSFlexGrid2->Row(), ColArt::Importe, vb::CStr(f.pImporte));
}

void EdicionVentana::cmdAbrirInfoRep_Click() {
    w_->cmdAbrirInfoRep->hide();
    w_->frmInfoRep->setGeometry(controles::Pixeles(690), controles::Pixeles(1200), controles::Pixeles(8580), controles::Pixeles(1605));
    w_->frmInfoRep->show();
    w_->frmInfoRep->raise();
}

void EdicionVentana::cmdCerrarInfo_Click() {
    w_->frmInfoRep->hide();
    w_->cmdAbrirInfoRep->show();
}

void EdicionVentana::LimpiarGrid() {
    FlexGrid& g = *w_->MSFlexGrid2;
    for (int f = 1; f < g.Rows(); ++f) {
        g.SetRow(f);
        g.SetCol(ColArt::Cantidad);
        const QString codigo = g.TextMatrix(f, ColArt::Codigo);
        if (codigo.isEmpty() || codigo == u"*") continue;
        if (Utilidades::ValorMoneda(g.TextMatrix(f, ColArt::Cantidad)) != Currency{}) continue;
        for (int col : {ColArt::Codigo, ColArt::Descripcion, ColArt::Importe, ColArt::Total}) g.SetTextMatrix(f, col, QString());
    }
}

// ---- tabs and item counts ----

void EdicionVentana::SSTab1_Click() {
    const ClsCmnCptes& c = Cptes();
    const int tab = w_->SSTab1->currentIndex();
    if (tab >= 0 && tab <= 2) {
        FlexGrid* g = GrillaN(tab + 1);
        g->SetRow(qMin(1, g->Rows() - 1));
        g->SetCol(ColLinea::Clave);
        if (QTableView* v = VistaN(tab + 1)) v->setFocus();
        if (w_->LBLDetalle) w_->LBLDetalle->clear();
        if (!w_->mValidacion.Revalidando) {
            if (tab == 0) c.MuestraDetalleTareas(*w_->MSFlexGrid1, *w_->sbStatusBar);
            if (tab == 1) c.MuestraDetalleArticulos(*w_->MSFlexGrid2, *w_->sbStatusBar, 4);
            if (tab == 2) c.MuestraDetalleOtrosConceptos(*w_->MSFlexGrid3, *w_->sbStatusBar);
        }
    } else if (tab == 3) {
        c.TotalizadorControl(*w_->MSFlexGrid1, *w_->MSFlexGrid2, *w_->MSFlexGrid3, *w_->MSFlexGrid4, *w_->SSTab1, true, false);
    }
    if (w_->mValidacion.Revalidando) return;
    int t = 0, a = 0, o = 0;
    double unidades = 0;
    const int items = c.CuentaItems(w_->MSFlexGrid1, w_->MSFlexGrid2, w_->MSFlexGrid3, t, a, o, unidades);
    FijaTotalUnidades(unidades);
    c.MuestraDetalle(QStringLiteral("Items:  ") + QString::number(items), *w_->sbStatusBar, 2);
    c.MuestraDetalle(QStringLiteral("Uds: ") + vb::CStr(unidades), *w_->sbStatusBar, 3);
}

void EdicionVentana::SSTab1_GotFocus() {
    const int tab = w_->SSTab1->currentIndex();
    if (tab == 0) {
        w_->MSFlexGrid1->SetCol(ColTarea::Codigo);
        w_->MSFlexGrid1->SetRow(qMin(1, w_->MSFlexGrid1->Rows() - 1));
        w_->VistaGrid2->setFocus();
    } else if (tab == 1) {
        w_->MSFlexGrid2->SetCol(ColArt::Codigo);
        w_->VistaGrid2->setFocus();
    } else if (tab == 2) {
        w_->MSFlexGrid3->SetCol(ColOtro::Detalle);
        w_->MSFlexGrid3->SetRow(qMin(1, w_->MSFlexGrid3->Rows() - 1));
        w_->VistaGrid3->setFocus();
    }
    int enter = 13;
    Grilla_KeyDown(2, enter, 0);
}

void EdicionVentana::StatB_PanelDblClick(int panel) {
    if (panel != 2) return;
    const ClsCmnCptes& c = Cptes();
    int t = 0, a = 0, o = 0;
    double unidades = 0;
    c.CuentaItems(w_->MSFlexGrid1, w_->MSFlexGrid2, w_->MSFlexGrid3, t, a, o, unidades);
    QString texto = QStringLiteral("Detalle de la Cantidad de Item's según Sección\n\n");
    const int cantidades[] = {t, a, o};
    for (int i = 0; i < 3; ++i)
        texto += w_->SSTab1->tabText(i) + QStringLiteral(": ") + QString::number(cantidades[i]) + QString(50, u' ') + u'\n';
    dlg::MsgBox(texto, dlg::vbQuestion, QStringLiteral("Cantidad de Item's"));
}

// ---- the article lookup of F5 and the brand panel ----

namespace {

// The entry window as the brand panel sees it.
class MarcaDeVentana : public QObject, public VentanaMarca {
public:
    explicit MarcaDeVentana(FrmMvVentas& f) : QObject(&f), f_(f) {}
    void AgregaCodigoMarca(const QString& IdArticulo) override { f_.Edicion().AgregaCodigoMarca(IdArticulo); }
    bool ValidaCantidadMarca(QLineEdit* caja) override {
        // The quantity travels through the quick quantity box, bound to the quantity column.
        FlexGrid* g = f_.MSFlexGrid2;
        g->SetCol(ColArt::Cantidad);
        ClsCmnCptes().TextPropiedades(f_.TxtAux2, ColArt::Cantidad);
        f_.TxtAux2->setText(caja->text());
        f_.mCampoActual = f_.TxtAux2;
        f_.bloqueos.mInsertandoLineas = true;
        const bool aceptado = f_.CampoValida(f_.TxtAux2);
        f_.bloqueos.mInsertandoLineas = false;
        return aceptado && !f_.mValidacion.CampoInvalido;
    }
    void NuevaFilaMarca() override {
        FlexGrid* g = f_.MSFlexGrid2;
        g->SetRows(g->Rows() + 1);
        g->SetRow(g->Rows() - 1);
        if (f_.VistaGrid2) f_.VistaGrid2->scrollTo(g->index(g->Row(), ColArt::Codigo));
    }
    void LimpiaCajasRapidas() override {
        f_.TxtAux1->clear();
        f_.TxtAux2->clear();
    }
    void CampoActivoMarca(QLineEdit* caja, bool ConConsulta) override {
        if (caja) f_.mCampoActual = caja;
        if (f_.UtilKov1) f_.UtilKov1->setConsultaEnabled(ConConsulta);
    }
    bool UsaConsultaPorCodigo() override { return f_.ajustes.mConsultaPorCodigo; }

private:
    FrmMvVentas& f_;
};

}  // namespace

QString EdicionVentana::ConsultaArticulos(QLineEdit* activo) {
    namespace ca = consulta_articulos;
    if (w_->mValidacion.CargadoDesdeOT || !activo) return QString();
    const QString filtro = ca::FiltroListaPrecios(w_->TextoCaja(QStringLiteral("IdLista")), w_->modo.mDevolucionProveedores);
    QString origen = ca::OrigenArticulos(gMostrarStockenConsultas);
    if (!gMostrarStockenConsultas && w_->ChkStockDeposito) w_->ChkStockDeposito->setChecked(false);
    QString tag = controles::Tag(w_->TBarTipoConsulta);
    const ca::Tipo tipo = ca::TipoDeConsulta(tag);
    controles::FijaTag(w_->TBarTipoConsulta, tag);
    Consultas& c = gConsultas();
    QString elegido, a1, a2, a3;

    if (tipo == ca::Tipo::ConMarca) {
        const QString texto = activo->text().trimmed();
        activo->clear();
        c.CampoDevuelto = QStringLiteral("IdArticulo");
        c.ConsultaSearch(ca::SentenciaConMarca(texto), nullptr, QString(), QString(), QString(), QString(), false, QString());
        return c.ValorDevuelto.toString().trimmed();
    }
    if (tipo == ca::Tipo::Estandar) {
        QString condicion = ca::CondicionEstandar(filtro, w_->ChkStockDeposito && w_->ChkStockDeposito->isChecked(),
                                                  w_->TextoCaja(QStringLiteral("iddeposito")), w_->modo.mComodato);
        QString texto = activo->text();
        SubConsultaLike(origen, texto, elegido, 0, w_->ajustes.mConsultaPorCodigo, condicion, a1, a2, a3);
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
    w_->bloqueos.mSeleccionMultiple = true;
    if (!c.SinValores) {
        const QVariantList valores = c.Valores;
        FlexGrid* g = w_->MSFlexGrid2;
        // The grid's own editor places each line, whichever box the lookup started from.
        QLineEdit* ed = w_->txtEdit2;
        ClsCmnCptes cptes;
        for (const QVariant& v : valores) {
            const QString codigo = v.toString().trimmed();
            const int f = g->Row();
            g->SetTextMatrix(f, ColArt::Codigo, codigo);
            g->SetTextMatrix(f, ColArt::CantidadBase, g->TextMatrix(f, ColArt::Cantidad));
            g->SetCol(ColArt::Codigo);
            cptes.TextPropiedades(ed, ColArt::Codigo);
            ed->setText(v.toString());
            int enter = 13;
            MsflexGridEdt(g, ed, enter);
            enter = 13;
            Editor_KeyDown(2, enter, 0);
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
    w_->bloqueos.mSeleccionMultiple = false;
    activo->clear();
    return elegido;
}

FrmMarca& EdicionVentana::Marca() {
    if (!PanelMarca) {
        QWidget* hoja = w_->VistaGrid2 ? w_->VistaGrid2->parentWidget() : w_;
        PanelMarca = new FrmMarca(*new MarcaDeVentana(*w_), hoja, hoja);
        if (auto* l = qobject_cast<QVBoxLayout*>(hoja->layout())) l->insertWidget(0, PanelMarca);
        PanelMarca->hide();
    }
    return *PanelMarca;
}

void EdicionVentana::ConsultaMarca() { Marca().ConsultaMarca(); }
void EdicionVentana::ConsultaArticuloMarca() { Marca().ConsultaArticuloMarca(); }

void EdicionVentana::ChkMarca_Click() {
    const bool visible = w_->ChkMarca && w_->ChkMarca->isChecked();
    if (!visible && !PanelMarca) return;
    Marca().setVisible(visible);
    if (visible) PanelMarca->TxtMarca_Nombre->setFocus();
}

void EdicionVentana::AgregaCodigoMarca(const QString& IdArticulo) {
    w_->TxtAux1->setText(IdArticulo);
    if (w_->TxtAux1->text().trimmed().isEmpty()) return;
    w_->bloqueos.mSuspendeMuestraArticulo = true;
    FlexGrid* g = w_->MSFlexGrid2;
    g->SetRow(g->Rows() - 1);
    g->SetCol(ColArt::Codigo);
    if (!g->TextMatrix(g->Row(), ColArt::Codigo).trimmed().isEmpty()) {
        g->SetRows(g->Rows() + 1);
        g->SetRow(g->Rows() - 1);
    }
    ClsCmnCptes().TextPropiedades(w_->TxtAux1, ColArt::Codigo);
    w_->mCampoActual = w_->TxtAux1;
    w_->bloqueos.mInsertandoLineas = true;
    w_->CampoValida(w_->TxtAux1);
    w_->bloqueos.mInsertandoLineas = false;
    w_->bloqueos.mSuspendeMuestraArticulo = false;
}
