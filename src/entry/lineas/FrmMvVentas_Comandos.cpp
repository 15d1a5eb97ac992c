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
#include "items/FrmMarca.h"
#include "items/info/FrmArtRelacionadosVenta.h"
#include "entry/lineas/EdicionVentana.h"
#include "entry/startup/FrmMvVentas.h"
#include "entry/validation/ValidacionVentana.h"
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
    const QLineEdit* c = w.Cabecera().CajaSiHay(QLatin1String(campo));
    return c ? c->text() : QString();
}

// The article grid, its editor, header and total as the weighing window reaches them.
class PesajeVentas : public EntradaPesaje {
public:
    explicit PesajeVentas(FrmMvVentas& w) : w_(w) {}
    int FilasArticulos() const override { return w_.Controles().MSFlexGrid2->Rows(); }
    QString CeldaArticulo(int fila, int columna) const override { return w_.Controles().MSFlexGrid2->TextMatrix(fila, columna); }
    int PreparaFilaArticulo() override {
        FlexGrid* g = w_.Controles().MSFlexGrid2;
        g->SetRow(g->Rows() - 1);
        if (!g->TextMatrix(g->Row(), ColArt::Codigo).trimmed().isEmpty()) AgregaFilaArticulo();
        g->SetCol(ColArt::Codigo);
        return g->Row();
    }
    void AgregaFilaArticulo() override {
        FlexGrid* g = w_.Controles().MSFlexGrid2;
        g->SetRows(g->Rows() + 1);
        g->SetRow(g->Rows() - 1);
    }
    void IngresaEnEditor(const QString& texto) override {
        int espacio = 32;
        w_.Edicion().MsflexGridEdt(w_.Controles().MSFlexGrid2, w_.Controles().txtEdit2, espacio);
        controles::FijaDataField(w_.Controles().txtEdit2, QStringLiteral("IdArticulo"));
        w_.Controles().txtEdit2->setText(texto);
        int enter = 13;
        w_.Edicion().Editor_KeyDown(2, enter, 0);
    }
    void VaciaEditor() override { w_.Controles().txtEdit2->clear(); }
    QString Encabezado(const QString& campo) const override { return TextoEncabezado(w_, campo.toLatin1().constData()); }
    QString TextoTipo() const override { return w_.Controles().CmbTC->currentText(); }
    void MuestraTotal(const QString& texto) override { w_.Controles().LblTotal->setText(texto); }

private:
    FrmMvVentas& w_;
};

// Events of the tab control and the status bar reach the window's handlers.
class FiltroComandos : public QObject {
public:
    explicit FiltroComandos(FrmMvVentas* w) : QObject(w), w_(w) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusIn && o == w_->Controles().SSTab1) w_->Edicion().SSTab1_GotFocus();
        if (e->type() == QEvent::MouseButtonDblClick && w_->Controles().sbStatusBar)
            for (int i = 1; i <= w_->Controles().sbStatusBar->CantidadPaneles(); ++i)
                if (o == w_->Controles().sbStatusBar->PanelEn(i)) w_->Edicion().StatB_PanelDblClick(i);
        return false;
    }

private:
    FrmMvVentas* w_;
};

}  // namespace

void EdicionVentana::ArmaComandosLineas(QBoxLayout* filaArticulos) {
    auto* filtro = new FiltroComandos(w_);
    if (QMenu* menu = w_->Controles().MnuUltimosPrecios ? qobject_cast<QMenu*>(w_->Controles().MnuUltimosPrecios->parent()) : nullptr) {
        w_->Controles().MnuUltimosPrecios->setText(QStringLiteral("Ultimos 10 precios del Articulo"));
        w_->controles_.MnuFichaStock = menu->addAction(QStringLiteral("Consultar Ficha de Movimientos del Articulo"));
        w_->Controles().MnuFichaStock->setObjectName(QStringLiteral("MnuFichaStock"));
        w_->controles_.MnuRelacionadosVenta = menu->addAction(QStringLiteral("Articulos Relacionados por Venta"));
        w_->Controles().MnuRelacionadosVenta->setObjectName(QStringLiteral("MnuRelacionadosVenta"));
        w_->controles_.Mnu_ConfigBalanza = menu->addAction(QStringLiteral("Configurar &Balanza"));
        w_->Controles().Mnu_ConfigBalanza->setObjectName(QStringLiteral("Mnu_ConfigBalanza"));
        for (QAction* a : {w_->Controles().MnuFichaStock, w_->Controles().MnuRelacionadosVenta, w_->Controles().Mnu_ConfigBalanza, w_->Controles().MnuUltimosPrecios, w_->Controles().Mnu_LeerBalanza})
            w_->controles_.ConectaComando(*w_, a);
    }
    QWidget* hoja = w_->Controles().SSTab1 ? w_->Controles().SSTab1->widget(1) : nullptr;
    w_->controles_.CmdFicha = new QPushButton(QStringLiteral("F.Stock"), hoja);
    w_->Controles().CmdFicha->setObjectName(QStringLiteral("CmdFicha"));
    w_->Controles().CmdFicha->setToolTip(QStringLiteral("Ver Ficha de Stock del producto seleccionado"));
    w_->Controles().CmdFicha->hide();
    w_->controles_.CmdPesar = new QPushButton(QStringLiteral("Pesar"), hoja);
    w_->Controles().CmdPesar->setObjectName(QStringLiteral("CmdPesar"));
    w_->Controles().CmdPesar->setEnabled(EsSI(Cfg(QStringLiteral("UsaBalanzaVentas"))));
    if (filaArticulos) {
        filaArticulos->addWidget(w_->Controles().CmdFicha);
        filaArticulos->addWidget(w_->Controles().CmdPesar);
    }
    connect(w_->Controles().CmdFicha, &QPushButton::clicked, this, [this] { CmdFicha_Click(); });
    connect(w_->Controles().CmdPesar, &QPushButton::clicked, this, [this] { CMdPesar_Click(); });
    if (w_->Controles().cmdAbrirInfoRep) connect(w_->Controles().cmdAbrirInfoRep, &QPushButton::clicked, this, [this] { cmdAbrirInfoRep_Click(); });
    // "Recalcular" only runs the commission; an error in it goes no further than the click.
    if (w_->Controles().cmdRecalComision)
        connect(w_->Controles().cmdRecalComision, &QPushButton::clicked, this,
                [this] { ManejaEvento(QStringLiteral("cmdRecalComision_Click"), [this] { w_->Menus().CalculaComisionCuentaYOrden(); }); });
    if (w_->Controles().SSTab1) {
        connect(w_->Controles().SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });
        w_->Controles().SSTab1->installEventFilter(filtro);
    }
    if (w_->Controles().sbStatusBar)
        for (int i = 1; i <= w_->Controles().sbStatusBar->CantidadPaneles(); ++i) w_->Controles().sbStatusBar->PanelEn(i)->installEventFilter(filtro);
    ArmaMarcasLineas();
}

// ---- commands ----

void EdicionVentana::CmdFicha_Click() {
    const QString codigo = w_->Controles().MSFlexGrid2->TextMatrix(w_->Controles().MSFlexGrid2->Row(), ColArt::Codigo).trimmed();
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
    w_->Controles().CmdPesar->setEnabled(EsSI(Cfg(QStringLiteral("UsaBalanzaVentas"))));
}

void EdicionVentana::MnuRelacionadosVenta_Click() {
    // An open list is brought forward as it is; the next opening lists the new code.
    auto* f = findChild<FrmArtRelacionadosVenta*>(QStringLiteral("FrmArtRelacionadosVenta"), Qt::FindDirectChildrenOnly);
    if (!f || !f->isVisible()) {
        f = new FrmArtRelacionadosVenta(w_);
        f->setAttribute(Qt::WA_DeleteOnClose);
    }
    f->jArt = w_->Controles().MSFlexGrid2->TextMatrix(w_->Controles().MSFlexGrid2->Row(), ColArt::Codigo);
    f->show();
    f->raise();
}

void EdicionVentana::MnuUltimosPrecios_Click() {
    if (bloqueos_.mLineasBloqueadas) return;
    FrmMuestraUltimosPrecios f(w_);
    f.pImporte = Currency{};
    f.pCuenta = TextoEncabezado(QStringLiteral("CUENTA"));
    f.pIdArticulo = w_->Controles().MSFlexGrid2->TextMatrix(w_->Controles().MSFlexGrid2->Row(), ColArt::Codigo);
    // The type the document is kept under, as the last-sales list reads it.
    f.pTC = w_->FNTC().trimmed();
    f.Form_Load();
    dlg::MostrarModal(f);
    if (f.pAceptar && w_->Usuario().Derechos().ModificaPrecio && f.pImporte != Currency{})
        w_->Controles().MSFlexGrid2->SetTextMatrix(w_->Controles().MSFlexGrid2->Row(), ColArt::Importe, vb::CStr(f.pImporte));
}

void EdicionVentana::cmdAbrirInfoRep_Click() {
    w_->Controles().cmdAbrirInfoRep->hide();
    w_->Controles().frmInfoRep->setGeometry(controles::Pixeles(690), controles::Pixeles(1200), controles::Pixeles(8580), controles::Pixeles(1605));
    w_->Controles().frmInfoRep->show();
    w_->Controles().frmInfoRep->raise();
}

void EdicionVentana::cmdCerrarInfo_Click() {
    w_->Controles().frmInfoRep->hide();
    w_->Controles().cmdAbrirInfoRep->show();
}

void EdicionVentana::LimpiarGrid() {
    FlexGrid& g = *w_->Controles().MSFlexGrid2;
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
    const int tab = w_->Controles().SSTab1->currentIndex();
    if (tab >= 0 && tab <= 2) {
        FlexGrid* g = GrillaN(tab + 1);
        g->SetRow(qMin(1, g->Rows() - 1));
        g->SetCol(ColLinea::Clave);
        if (QTableView* v = VistaN(tab + 1)) v->setFocus();
        if (w_->Controles().LBLDetalle) w_->Controles().LBLDetalle->clear();
        if (!w_->mValidacion.Revalidando) {
            if (tab == 0) c.MuestraDetalleTareas(*w_->Controles().MSFlexGrid1, *w_->Controles().sbStatusBar);
            if (tab == 1) c.MuestraDetalleArticulos(*w_->Controles().MSFlexGrid2, *w_->Controles().sbStatusBar, 4);
            if (tab == 2) c.MuestraDetalleOtrosConceptos(*w_->Controles().MSFlexGrid3, *w_->Controles().sbStatusBar);
        }
    } else if (tab == 3) {
        c.TotalizadorControl(*w_->Controles().MSFlexGrid1, *w_->Controles().MSFlexGrid2, *w_->Controles().MSFlexGrid3, *w_->Controles().MSFlexGrid4, *w_->Controles().SSTab1, true, false);
    }
    if (w_->mValidacion.Revalidando) return;
    int t = 0, a = 0, o = 0;
    double unidades = 0;
    const int items = c.CuentaItems(w_->Controles().MSFlexGrid1, w_->Controles().MSFlexGrid2, w_->Controles().MSFlexGrid3, t, a, o, unidades);
    FijaTotalUnidades(unidades);
    c.MuestraDetalle(QStringLiteral("Items:  ") + QString::number(items), *w_->Controles().sbStatusBar, 2);
    c.MuestraDetalle(QStringLiteral("Uds: ") + vb::CStr(unidades), *w_->Controles().sbStatusBar, 3);
}

void EdicionVentana::SSTab1_GotFocus() {
    const int tab = w_->Controles().SSTab1->currentIndex();
    if (tab == 0) {
        w_->Controles().MSFlexGrid1->SetCol(ColTarea::Codigo);
        w_->Controles().MSFlexGrid1->SetRow(qMin(1, w_->Controles().MSFlexGrid1->Rows() - 1));
        w_->Controles().VistaGrid2->setFocus();
    } else if (tab == 1) {
        w_->Controles().MSFlexGrid2->SetCol(ColArt::Codigo);
        w_->Controles().VistaGrid2->setFocus();
    } else if (tab == 2) {
        w_->Controles().MSFlexGrid3->SetCol(ColOtro::Detalle);
        w_->Controles().MSFlexGrid3->SetRow(qMin(1, w_->Controles().MSFlexGrid3->Rows() - 1));
        w_->Controles().VistaGrid3->setFocus();
    }
    int enter = 13;
    Grilla_KeyDown(2, enter, 0);
}

void EdicionVentana::StatB_PanelDblClick(int panel) {
    if (panel != 2) return;
    const ClsCmnCptes& c = Cptes();
    int t = 0, a = 0, o = 0;
    double unidades = 0;
    c.CuentaItems(w_->Controles().MSFlexGrid1, w_->Controles().MSFlexGrid2, w_->Controles().MSFlexGrid3, t, a, o, unidades);
    QString texto = QStringLiteral("Detalle de la Cantidad de Item's según Sección\n\n");
    const int cantidades[] = {t, a, o};
    for (int i = 0; i < 3; ++i)
        texto += w_->Controles().SSTab1->tabText(i) + QStringLiteral(": ") + QString::number(cantidades[i]) + QString(50, u' ') + u'\n';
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
        FlexGrid* g = f_.Controles().MSFlexGrid2;
        g->SetCol(ColArt::Cantidad);
        ClsCmnCptes().TextPropiedades(f_.Controles().TxtAux2, ColArt::Cantidad);
        f_.Controles().TxtAux2->setText(caja->text());
        f_.mCampoActual = f_.Controles().TxtAux2;
        f_.Bloqueos().mInsertandoLineas = true;
        const bool aceptado = f_.Validacion().CampoValida(f_.Controles().TxtAux2);
        f_.Bloqueos().mInsertandoLineas = false;
        return aceptado && !f_.mValidacion.CampoInvalido;
    }
    void NuevaFilaMarca() override {
        FlexGrid* g = f_.Controles().MSFlexGrid2;
        g->SetRows(g->Rows() + 1);
        g->SetRow(g->Rows() - 1);
        if (f_.Controles().VistaGrid2) f_.Controles().VistaGrid2->scrollTo(g->index(g->Row(), ColArt::Codigo));
    }
    void LimpiaCajasRapidas() override {
        f_.Controles().TxtAux1->clear();
        f_.Controles().TxtAux2->clear();
    }
    void CampoActivoMarca(QLineEdit* caja, bool ConConsulta) override {
        if (caja) f_.mCampoActual = caja;
        if (f_.Controles().UtilKov1) f_.Controles().UtilKov1->setConsultaEnabled(ConConsulta);
    }
    bool UsaConsultaPorCodigo() override { return f_.ajustes.mConsultaPorCodigo; }

private:
    FrmMvVentas& f_;
};

}  // namespace

QString EdicionVentana::ConsultaArticulos(QLineEdit* activo) {
    namespace ca = consulta_articulos;
    if (w_->mValidacion.CargadoDesdeOT || !activo) return QString();
    const QString filtro = ca::FiltroListaPrecios(w_->Cabecera().TextoCaja(QStringLiteral("IdLista")), w_->modo.mDevolucionProveedores);
    QString origen = ca::OrigenArticulos(gMostrarStockenConsultas);
    if (!gMostrarStockenConsultas && w_->Controles().ChkStockDeposito) w_->Controles().ChkStockDeposito->setChecked(false);
    QString tag = controles::Tag(w_->Controles().TBarTipoConsulta);
    const ca::Tipo tipo = ca::TipoDeConsulta(tag);
    controles::FijaTag(w_->Controles().TBarTipoConsulta, tag);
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
        QString condicion = ca::CondicionEstandar(filtro, w_->Controles().ChkStockDeposito && w_->Controles().ChkStockDeposito->isChecked(),
                                                  w_->Cabecera().TextoCaja(QStringLiteral("iddeposito")), w_->modo.mComodato);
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
    bloqueos_.mSeleccionMultiple = true;
    if (!c.SinValores) {
        const QVariantList valores = c.Valores;
        FlexGrid* g = w_->Controles().MSFlexGrid2;
        // The grid's own editor places each line, whichever box the lookup started from.
        QLineEdit* ed = w_->Controles().txtEdit2;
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
    bloqueos_.mSeleccionMultiple = false;
    activo->clear();
    return elegido;
}

FrmMarca& EdicionVentana::Marca() {
    if (!PanelMarca) {
        QWidget* hoja = w_->Controles().VistaGrid2 ? w_->Controles().VistaGrid2->parentWidget() : w_;
        PanelMarca = new FrmMarca(*new MarcaDeVentana(*w_), hoja, hoja);
        if (auto* l = qobject_cast<QVBoxLayout*>(hoja->layout())) l->insertWidget(0, PanelMarca);
        PanelMarca->hide();
    }
    return *PanelMarca;
}

void EdicionVentana::ConsultaMarca() { Marca().ConsultaMarca(); }
void EdicionVentana::ConsultaArticuloMarca() { Marca().ConsultaArticuloMarca(); }

void EdicionVentana::ChkMarca_Click() {
    const bool visible = w_->Controles().ChkMarca && w_->Controles().ChkMarca->isChecked();
    if (!visible && !PanelMarca) return;
    Marca().setVisible(visible);
    if (visible) PanelMarca->TxtMarca_Nombre->setFocus();
}

void EdicionVentana::AgregaCodigoMarca(const QString& IdArticulo) {
    w_->Controles().TxtAux1->setText(IdArticulo);
    if (w_->Controles().TxtAux1->text().trimmed().isEmpty()) return;
    bloqueos_.mSuspendeMuestraArticulo = true;
    FlexGrid* g = w_->Controles().MSFlexGrid2;
    g->SetRow(g->Rows() - 1);
    g->SetCol(ColArt::Codigo);
    if (!g->TextMatrix(g->Row(), ColArt::Codigo).trimmed().isEmpty()) {
        g->SetRows(g->Rows() + 1);
        g->SetRow(g->Rows() - 1);
    }
    ClsCmnCptes().TextPropiedades(w_->Controles().TxtAux1, ColArt::Codigo);
    w_->mCampoActual = w_->Controles().TxtAux1;
    bloqueos_.mInsertandoLineas = true;
    CampoValida(w_->Controles().TxtAux1);
    bloqueos_.mInsertandoLineas = false;
    bloqueos_.mSuspendeMuestraArticulo = false;
}
