// The entry window's controls and their places.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "access/DB_Dll.h"
#include "access/ManejaError.h"
#include "entry/lineas/EdicionVentana.h"
#include "entry/validation/CajasCabecera.h"
#include "entry/startup/FrmMvVentas.h"
#include "entry/startup/TeclasCabecera.h"
#include "lines/FlexGrid.h"
#include "platform/controles/BarraEstadoPaneles.h"
#include "sesion/BarraEstado.h"
#include "ui/actionbar/UtilKov.h"
#include "payment/means/CamposDialogo.h"
#include "platform/controles/CabeceraGrilla.h"
#include "platform/vb/ErrorVB.h"
#include "ui/textbox/Dll_Texto.h"

namespace {

// The header's rows, by box index (-1 ends a row); boxes absent from every row are hidden
// or placed elsewhere (observations, perception codes).
const int kFilas[][8] = {
    {11, 12, 13, 14, -1},
    {0, 1, 15, 16, 17, -1},
    {2, 18, -1},
    {3, 21, -1},
    {4, 5, 22, 19, -1},
    {6, 7, 25, -1},
    {9, 10, 20, -1},
    {26, 23, 24, 27, 28, -1},
};
constexpr int kCajaLista = 22;  // IDLISTA, with its list button beside it

QAction* BotonBarra(QToolBar* barra, const QString& texto, bool marcable, const QString& clave = QString()) {
    QAction* a = barra->addAction(texto);
    a->setCheckable(marcable);
    a->setToolTip(texto);
    if (!clave.isEmpty()) a->setObjectName(clave);
    return a;
}

FlexGrid* Grilla(QObject* padre, const QString& nombre) {
    auto* g = new FlexGrid(padre);
    g->setObjectName(nombre);
    g->SetName(nombre);
    return g;
}

// The view shows the caption row as its header and each column at the grid's width in twips;
// a column of width 0 is hidden.
void SincronizaVista(QTableView* v, FlexGrid* g) {
    if (g->Rows() > 0) v->setRowHidden(0, true);
    for (int c = 0; c < g->Cols(); ++c) {
        const int twips = g->ColWidth(c);
        v->setColumnHidden(c, twips == 0);
        if (twips > 0) v->setColumnWidth(c, controles::Pixeles(twips));
    }
}

QTableView* Vista(FlexGrid* grilla, QWidget* padre) {
    auto* v = new QTableView(padre);
    v->setHorizontalHeader(new CabeceraGrilla(Qt::Horizontal, v));
    v->setObjectName(grilla->objectName());
    v->setModel(grilla);
    // A layout changes every column one by one: the view follows once, after the change.
    auto pendiente = std::make_shared<bool>(false);
    auto sincroniza = [v, grilla, pendiente] {
        if (*pendiente) return;
        *pendiente = true;
        QMetaObject::invokeMethod(
            v,
            [v, grilla, pendiente] {
                *pendiente = false;
                SincronizaVista(v, grilla);
            },
            Qt::QueuedConnection);
    };
    QObject::connect(grilla, &QAbstractItemModel::headerDataChanged, v, sincroniza);
    QObject::connect(grilla, &QAbstractItemModel::modelReset, v, sincroniza);
    QObject::connect(grilla, &QAbstractItemModel::columnsInserted, v, sincroniza);
    QObject::connect(grilla, &QAbstractItemModel::rowsInserted, v, sincroniza);
    // A header drag is the user's width: it goes back to the grid, where the per-user widths
    // are read from. A width the view took from the grid (same pixels) is not written back, so
    // the twips never drift by rounding.
    QObject::connect(v->horizontalHeader(), &QHeaderView::sectionResized, grilla, [grilla](int c, int, int nuevo) {
        if (c >= grilla->Cols() || nuevo <= 0) return;
        if (controles::Pixeles(grilla->ColWidth(c)) == nuevo) return;
        grilla->SetColWidth(c, controles::Twips(nuevo));
    });
    v->verticalHeader()->hide();
    v->horizontalHeader()->setHighlightSections(false);
    v->verticalHeader()->setDefaultSectionSize(20);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return v;
}

}  // namespace

QList<QWidget*> OrdenDeDisenio(const FrmMvVentas& w) {
    QList<QWidget*> orden{w.CmbTC};
    for (int i = 0; i < static_cast<int>(w.txtfields.size()); ++i) {
        orden << w.txtfields[i];
        if (i == kCajaLista) orden << w.CmdLista;
    }
    orden << w.CmbMoneda << w.txtReparto;
    return orden;
}

void FrmMvVentas::ArmaControles() {
    ArmaMenus();
    auto* centro = new QWidget(this);
    centro->setObjectName(QStringLiteral("Centro"));
    auto* fila = new QHBoxLayout(centro);
    fila->setContentsMargins(2, 2, 2, 2);
    fila->setSpacing(4);

    // Side action bar: vertical, icons only.
    UtilKov1 = new UtilKov(centro);
    UtilKov1->setObjectName(QStringLiteral("UtilKov1"));
    UtilKov1->setHorizontal(false);
    UtilKov1->setShowCaptions(false);
    UtilKov1->setItemHeight(600);
    UtilKov1->LoadDefaultItems();
    for (const char* oculto : {"NUEVO", "BORRAR", "REPORTE", "PLANILLA", "CLIENTE", "PEDIDO", "REMITO", "CAJERO",
                               "UNIDADNEGOCIO", "IMPORTAR", "PROCESARIA"})
        UtilKov1->SetItemVisible(QString::fromLatin1(oculto), false);
    UtilKov1->setFixedWidth(64);
    connect(UtilKov1, &UtilKov::click, this,
            [this](const QString& tag) { Evento(QStringLiteral("UtilKov1_click"), [&] { UtilKov1_click(tag); }); });
    fila->addWidget(UtilKov1);

    auto* columna = new QVBoxLayout;
    columna->setSpacing(3);
    fila->addLayout(columna, 1);

    ArmaBarras();
    auto* barras = new QHBoxLayout;
    for (QToolBar* b : {TbarImp, TbrCargaCpte, TBPedidos, TBarTipoConsulta}) barras->addWidget(b);
    barras->addStretch(1);
    columna->addLayout(barras);
    columna->addWidget(ArmaEncabezado());
    columna->addWidget(ArmaDetalle(), 1);

    FrmObserv = new QGroupBox(QStringLiteral("Observaciones"), centro);
    FrmObserv->setObjectName(QStringLiteral("FrmObserv"));
    auto* obs = new QHBoxLayout(FrmObserv);
    obs->setContentsMargins(6, 2, 6, 4);
    obs->addWidget(txtfields[30]);
    txtfields[30]->setParent(FrmObserv);
    columna->addWidget(FrmObserv);

    // Bottom row: messages, business unit, total.
    auto* pie = new QHBoxLayout;
    LblMsj = new QLabel(centro);
    LblMsj->setObjectName(QStringLiteral("LblMsj"));
    LblUneg = new QLabel(centro);
    LblUneg->setObjectName(QStringLiteral("LblUneg"));
    LblDescPDV = new QLabel(QStringLiteral("..."), centro);
    LblDescPDV->setObjectName(QStringLiteral("LblDescPDV"));
    LblDestinoDefault = new QLabel(centro);
    LblDestinoDefault->setObjectName(QStringLiteral("LblDestinoDefault"));
    auto* tituloTotal = new QLabel(QStringLiteral("Total:"), centro);
    LblTotal = new QLabel(centro);
    LblTotal->setObjectName(QStringLiteral("LblTotal"));
    LblTotal->setMinimumWidth(110);
    LblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont grande = LblTotal->font();
    grande.setPointSize(grande.pointSize() + 4);
    grande.setBold(true);
    LblTotal->setFont(grande);
    tituloTotal->setFont(grande);
    pie->addWidget(LblMsj, 2);
    pie->addWidget(LblUneg);
    pie->addWidget(LblDescPDV, 1);
    pie->addWidget(LblDestinoDefault, 1);
    pie->addWidget(tituloTotal);
    pie->addWidget(LblTotal);
    columna->addLayout(pie);

    setCentralWidget(centro);
    sbStatusBar = new BarraEstadoPaneles(this);
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    PreparaBarraEstado(sbStatusBar);
    setStatusBar(sbStatusBar);
    // The window previews every key of its controls.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

void FrmMvVentas::ArmaMenus() {
    QMenu* archivo = menuBar()->addMenu(QStringLiteral("&Archivo"));
    MnuGrabar = archivo->addAction(QStringLiteral("Grabar"));
    MnuGrabar->setObjectName(QStringLiteral("MnuGrabar"));
    MnuSalir = archivo->addAction(QStringLiteral("&Salir"));
    MnuSalir->setObjectName(QStringLiteral("MnuSalir"));
    ConectaComando(MnuGrabar);
    ConectaComando(MnuSalir);
    QMenu* insertar = menuBar()->addMenu(QStringLiteral("&Insertar"));
    MnuImportar = insertar->addAction(QStringLiteral("Insertar desde un archivo de texto"));
    MnuImportar->setObjectName(QStringLiteral("MnuImportar"));
    MnuInsertar = insertar->addAction(QStringLiteral("Insertar Articulos"));
    MnuInsertar->setObjectName(QStringLiteral("MnuInsertar"));
    MnuInsertarBorrador = insertar->addAction(QStringLiteral("Insertar desde Borrador"));
    MnuInsertarBorrador->setObjectName(QStringLiteral("MnuInsertarBorrador"));
    QMenu* herramientas = menuBar()->addMenu(QStringLiteral("&Herramientas"));
    Mnu_LeerBalanza = herramientas->addAction(QStringLiteral("Leer Balanza"));
    Mnu_LeerBalanza->setObjectName(QStringLiteral("Mnu_LeerBalanza"));
    MnuUltimosPrecios = herramientas->addAction(QStringLiteral("Ultimos Precios"));
    MnuUltimosPrecios->setObjectName(QStringLiteral("MnuUltimosPrecios"));
    mnuFacturasTr = herramientas->addAction(QStringLiteral("Entregas"));
    mnuFacturasTr->setObjectName(QStringLiteral("mnuFacturasTr"));
}

void FrmMvVentas::ArmaBarras() {
    TbarImp = new QToolBar(this);
    TbarImp->setObjectName(QStringLiteral("TbarImp"));
    BotonBarra(TbarImp, QStringLiteral("Imprimir Comprobante"), true);
    BotonBarra(TbarImp, QStringLiteral("Fijar Fecha de Facturación"), true);
    BotonBarra(TbarImp, QStringLiteral("Fijar Cliente"), true);
    BotonBarra(TbarImp, QStringLiteral("Cambiar usuario"), false);
    for (int i = 1; i <= 4; ++i)
        connect(Boton(TbarImp, i), &QAction::triggered, this,
                [this, i] { Evento(QStringLiteral("TbarImp_ButtonClick"), [this, i] { TbarImp_ButtonClick(i); }); });

    TbrCargaCpte = new QToolBar(this);
    TbrCargaCpte->setObjectName(QStringLiteral("TbrCargaCpte"));
    for (const char* t : {"(F12) - Cargar desde Presupuestos", "(F7) - Cargar desde Orden de Trabajo",
                          "(F8) - Cargar desde Remitos", "(F9) - Cargar desde Notas de Pedido",
                          "Bonos pendientes de facturar", "Mutuales pendientes de facturar",
                          "(Shift F11) - Cargar desde Proforma", "Cargar desde Factura"})
        BotonBarra(TbrCargaCpte, QString::fromUtf8(t), false);
    for (int i = 1; i <= 8; ++i)
        connect(Boton(TbrCargaCpte, i), &QAction::triggered, this, [this, i] {
            Evento(QStringLiteral("TbrCargaCpte_ButtonClick"), [this, i] { TbrCargaCpte_ButtonClick(i); });
        });

    TBPedidos = new QToolBar(this);
    TBPedidos->setObjectName(QStringLiteral("TBPedidos"));
    BotonBarra(TBPedidos, QStringLiteral("Tomar Pedido"), false, QStringLiteral("TomaPedido"));
    BotonBarra(TBPedidos, QStringLiteral("Reposicion"), false, QStringLiteral("Reposicion"));

    TBarTipoConsulta = new QToolBar(this);
    TBarTipoConsulta->setObjectName(QStringLiteral("TBarTipoConsulta"));
    auto* tipo = new QToolButton(TBarTipoConsulta);
    tipo->setObjectName(QStringLiteral("BtnTipoConsulta"));
    tipo->setText(QStringLiteral("Búsqueda"));
    tipo->setPopupMode(QToolButton::InstantPopup);
    MenuTipoConsulta = new QMenu(tipo);
    MenuTipoConsulta->setObjectName(QStringLiteral("MenuTipoConsulta"));
    MenuTipoConsulta->addAction(QStringLiteral("Búsqueda Normal"));
    MenuTipoConsulta->addAction(QStringLiteral("Búsqueda por Marca/Proveedor"));
    MenuTipoConsulta->addAction(QStringLiteral("Búsqueda con Agrupación (Listas de Precios de Proveedores)"));
    tipo->setMenu(MenuTipoConsulta);
    TBarTipoConsulta->addWidget(tipo);
}

QAction* FrmMvVentas::Boton(QToolBar* barra, int boton) const {
    const QList<QAction*> a = barra->actions();
    if (boton < 1 || boton > a.size()) throw vb::ErrorVB(35600, QStringLiteral("Index out of bounds"));
    return a[boton - 1];
}

int FrmMvVentas::ValorBoton(QToolBar* barra, int boton) const { return Boton(barra, boton)->isChecked() ? 1 : 0; }
void FrmMvVentas::FijaValorBoton(QToolBar* barra, int boton, int valor) { Boton(barra, boton)->setChecked(valor == 1); }

QWidget* FrmMvVentas::ArmaEncabezado() {
    FrmEnc = new QGroupBox(this);
    FrmEnc->setObjectName(QStringLiteral("FrmEnc"));
    auto* exterior = new QHBoxLayout(FrmEnc);
    exterior->setContentsMargins(6, 4, 6, 4);
    auto* filas = new QVBoxLayout;
    filas->setSpacing(3);
    exterior->addLayout(filas, 1);

    const std::span<const CajaCabecera> cajas = CajasCabecera();
    const int n = static_cast<int>(cajas.size());
    for (int i = 0; i < n; ++i) {
        const CajaCabecera& d = cajas[i];
        const QString campo = QString::fromLatin1(d.campo);
        auto* caja = new QLineEdit(FrmEnc);
        caja->setObjectName(QStringLiteral("txtfields"));
        controles::FijaIndice(caja, i);
        controles::FijaDataField(caja, campo);
        controles::FijaTag(caja, QString::fromLatin1(d.tag));
        txtfields << caja;
        auto* titulo = new QLabel(QString::fromUtf8(d.caption), FrmEnc);
        titulo->setObjectName(QStringLiteral("lblTitulo"));
        controles::FijaIndice(titulo, i);
        controles::FijaDataField(titulo, campo == u"CLASEPR" ? QStringLiteral("NombreClases") : campo);
        lblTitulo << titulo;
        if (d.descripcion) {
            auto* desc = new QLabel(FrmEnc);
            desc->setObjectName(QStringLiteral("lblDesc"));
            controles::FijaIndice(desc, static_cast<int>(lblDesc.size()));
            controles::FijaDataField(desc, campo);
            desc->setMinimumWidth(120);
            lblDesc << desc;
        }
    }
    auto descripcion = [this](const QString& campo) -> QLabel* {
        for (QLabel* l : lblDesc)
            if (controles::DataField(l) == campo) return l;
        return nullptr;
    };
    auto* tituloTC = new QLabel(QStringLiteral("Comprobante"), FrmEnc);
    CmbTC = new QComboBox(FrmEnc);
    CmbTC->setObjectName(QStringLiteral("CmbTC"));
    // An entry is its caption, 30 blanks and the code: the box grows to show every entry whole,
    // so the code at its end is never cut. No fixed minimum width: one would let the header's
    // first row squeeze the box below its widest entry.
    CmbTC->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(CmbTC, &QComboBox::currentIndexChanged, this,
            [this](int) { Evento(QStringLiteral("CmbTC_Click"), [this] { CmbTC_Click(); }); });
    CmdLista = new QPushButton(QStringLiteral("..."), FrmEnc);
    CmdLista->setObjectName(QStringLiteral("CmdLista"));
    CmdLista->setMaximumWidth(26);
    auto* tituloMoneda = new QLabel(QStringLiteral("Moneda"), FrmEnc);
    CmbMoneda = new QComboBox(FrmEnc);
    CmbMoneda->setObjectName(QStringLiteral("CmbMoneda"));
    CmbMoneda->setMinimumWidth(100);
    connect(CmbMoneda, &QComboBox::currentIndexChanged, this,
            [this](int) { Evento(QStringLiteral("CmbMoneda_Click"), [this] { CargaMonedaCotizacion(); }); });
    LblClase = new QLabel(FrmEnc);
    LblClase->setObjectName(QStringLiteral("LblClase"));
    LblImputacion = new QLabel(FrmEnc);
    LblImputacion->setObjectName(QStringLiteral("LblImputacion"));
    lblReparto = new QLabel(QStringLiteral("Reparto"), FrmEnc);
    lblReparto->setObjectName(QStringLiteral("lblReparto"));
    txtReparto = new QLineEdit(FrmEnc);
    txtReparto->setObjectName(QStringLiteral("txtReparto"));
    txtReparto->setMaximumWidth(70);
    // The field validation knows the box by its field; the lookup by its tag.
    controles::FijaDataField(txtReparto, QStringLiteral("IDREPARTO"));
    controles::FijaTag(txtReparto, QStringLiteral("V_MV_REPARTO"));

    for (int f = 0; f < static_cast<int>(std::size(kFilas)); ++f) {
        auto* fila = new QHBoxLayout;
        fila->setSpacing(5);
        if (f == 0) {
            fila->addWidget(tituloTC);
            fila->addWidget(CmbTC);
        }
        for (int k = 0; kFilas[f][k] >= 0; ++k) {
            const int i = kFilas[f][k];
            const QString campo = QString::fromLatin1(cajas[i].campo);
            if (lblTitulo[i]->text().isEmpty()) lblTitulo[i]->hide();
            else fila->addWidget(lblTitulo[i]);
            const bool corta = cajas[i].descripcion || campo.startsWith(u"AP_") || campo == u"SUCURSAL" ||
                               campo == u"NUMERO" || campo == u"LETRA" || campo == u"SucursalCuenta" ||
                               campo == u"CODIGOPOSTAL" || campo == u"CLASEPR" || campo == u"PorcRecargo" ||
                               campo == u"Devoluciones";
            if (corta) txtfields[i]->setMaximumWidth(campo == u"CUENTA" ? 120 : 80);
            txtfields[i]->setMinimumWidth(corta ? 50 : (campo == u"Fecha" ? 130 : 120));
            fila->addWidget(txtfields[i], corta ? 0 : 1);
            if (QLabel* d = descripcion(campo)) fila->addWidget(d, 1);
            if (campo == u"IDLISTA") fila->addWidget(CmdLista);
            if (campo == u"CLASEPR") fila->addWidget(LblClase, 1);
            if (campo == u"CodigoImputacion") fila->addWidget(LblImputacion, 1);
        }
        if (f == 7) {
            fila->addWidget(tituloMoneda);
            fila->addWidget(CmbMoneda);
            fila->addWidget(lblReparto);
            fila->addWidget(txtReparto);
        }
        fila->addStretch(0);
        filas->addLayout(fila);
    }
    for (int i : {8, 29}) {
        txtfields[i]->hide();
        lblTitulo[i]->hide();
    }
    lblTitulo[30]->hide();
    lblDevoluciones = lblTitulo[23];
    lblOC = lblTitulo[26];
    lblAplicacion = lblTitulo[15];

    // Customer summary, balance, classification band and the applied document.
    auto* lado = new QVBoxLayout;
    LblClasificacion = new QLabel(FrmEnc);
    LblClasificacion->setObjectName(QStringLiteral("LblClasificacion"));
    LblClasificacion->setAutoFillBackground(true);
    LblClasificacion->setFixedHeight(8);
    TxtCliente = new QLineEdit(FrmEnc);
    TxtCliente->setObjectName(QStringLiteral("TxtCliente"));
    TxtCliente->setReadOnly(true);
    TxtCliente->setMinimumWidth(180);
    CmdSaldo = new QPushButton(FrmEnc);
    CmdSaldo->setObjectName(QStringLiteral("CmdSaldo"));
    lblTC = new QLabel(FrmEnc);
    lblTC->setObjectName(QStringLiteral("lblTC"));
    lblDescVencimiento = new QLabel(FrmEnc);
    lblDescVencimiento->setObjectName(QStringLiteral("lblDescVencimiento"));
    cmdRecalComision = new QPushButton(QStringLiteral("Recalcular Comisión"), FrmEnc);
    cmdRecalComision->setObjectName(QStringLiteral("cmdRecalComision"));
    cmdAbrirInfoRep = new QPushButton(QStringLiteral("Info Reposición"), FrmEnc);
    cmdAbrirInfoRep->setObjectName(QStringLiteral("cmdAbrirInfoRep"));
    frmInfoRep = new QFrame(FrmEnc);
    frmInfoRep->setObjectName(QStringLiteral("frmInfoRep"));
    for (QWidget* w : std::initializer_list<QWidget*>{LblClasificacion, TxtCliente, CmdSaldo, lblTC, lblDescVencimiento,
                                                       cmdRecalComision, cmdAbrirInfoRep, frmInfoRep})
        lado->addWidget(w);
    lado->addStretch(1);
    exterior->addLayout(lado);

    // Check boxes and quick bar-code boxes of the line entry.
    auto* marcas = new QHBoxLayout;
    ChkCodigoBarra = new QCheckBox(QStringLiteral("Código de Barras"), FrmEnc);
    ChkCodigoBarra->setObjectName(QStringLiteral("ChkCodigoBarra"));
    ChkStockDeposito = new QCheckBox(QStringLiteral("Consultar Stock del deposito actual"), FrmEnc);
    ChkStockDeposito->setObjectName(QStringLiteral("ChkStockDeposito"));
    ChkLote = new QCheckBox(QStringLiteral("Lote"), FrmEnc);
    ChkLote->setObjectName(QStringLiteral("ChkLote"));
    ChkMarca = new QCheckBox(QStringLiteral("Marca"), FrmEnc);
    ChkMarca->setObjectName(QStringLiteral("ChkMarca"));
    connect(ChkMarca, &QCheckBox::toggled, this, [this] { Edicion().ChkMarca_Click(); });
    ChkUltimosDiez = new QCheckBox(QStringLiteral("Ultimos 10"), FrmEnc);
    ChkUltimosDiez->setObjectName(QStringLiteral("ChkUltimosDiez"));
    chkDatosImg = new QCheckBox(QStringLiteral("Info"), FrmEnc);
    chkDatosImg->setObjectName(QStringLiteral("chkDatosImg"));
    ChkReparto = new QCheckBox(QStringLiteral("&Incluir en Reparto"), FrmEnc);
    ChkReparto->setObjectName(QStringLiteral("ChkReparto"));
    ChkReparto->hide();
    TxtAux1 = new QLineEdit(FrmEnc);
    TxtAux1->setObjectName(QStringLiteral("TxtAux1"));
    TxtAux1->setMaximumWidth(120);
    TxtAux2 = new QLineEdit(FrmEnc);
    TxtAux2->setObjectName(QStringLiteral("TxtAux2"));
    TxtAux2->setMaximumWidth(60);
    LblDescAux = new QLabel(FrmEnc);
    LblDescAux->setObjectName(QStringLiteral("LblDescAux"));
    for (QWidget* w : std::initializer_list<QWidget*>{ChkCodigoBarra, ChkStockDeposito, ChkLote, ChkMarca,
                                                       ChkUltimosDiez, chkDatosImg, ChkReparto, TxtAux1, TxtAux2,
                                                       LblDescAux})
        marcas->addWidget(w);
    marcas->addStretch(1);
    filas->addLayout(marcas);
    return FrmEnc;
}

QWidget* FrmMvVentas::ArmaDetalle() {
    FrmDetalle = new QGroupBox(this);
    FrmDetalle->setObjectName(QStringLiteral("FrmDetalle"));
    auto* caja = new QVBoxLayout(FrmDetalle);
    caja->setContentsMargins(2, 2, 2, 2);
    SSTab1 = new QTabWidget(FrmDetalle);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    caja->addWidget(SSTab1);

    MSFlexGrid1 = Grilla(this, QStringLiteral("MSFlexGrid1"));
    MSFlexGrid2 = Grilla(this, QStringLiteral("MSFlexGrid2"));
    MSFlexGrid3 = Grilla(this, QStringLiteral("MSFlexGrid3"));
    MSFlexGrid4 = Grilla(this, QStringLiteral("MSFlexGrid4"));
    const QStringList pestanas = {QStringLiteral("&Servicios"), QStringLiteral("&Articulos"),
                                  QStringLiteral("&Otros Conceptos")};
    FlexGrid* grillas[] = {MSFlexGrid1, MSFlexGrid2, MSFlexGrid3};
    QTableView** vistas[] = {&VistaGrid1, &VistaGrid2, &VistaGrid3};
    QLineEdit** editores[] = {&TxtEdit, &txtEdit2, &txtEdit3};
    const char* nombresEditor[] = {"TxtEdit", "txtEdit2", "txtEdit3"};
    for (int i = 0; i < 3; ++i) {
        auto* hoja = new QWidget(SSTab1);
        auto* l = new QVBoxLayout(hoja);
        l->setContentsMargins(0, 0, 0, 0);
        *vistas[i] = Vista(grillas[i], hoja);
        l->addWidget(*vistas[i]);
        *editores[i] = new QLineEdit((*vistas[i])->viewport());
        (*editores[i])->setObjectName(QString::fromLatin1(nombresEditor[i]));
        (*editores[i])->hide();
        SSTab1->addTab(hoja, pestanas[i]);
    }
    auto* totales = new QWidget(SSTab1);
    auto* t = new QHBoxLayout(totales);
    t->setContentsMargins(4, 4, 4, 4);
    auto* izquierda = new QVBoxLayout;
    auto* cabeza = new QLabel(totales);
    cabeza->setObjectName(QStringLiteral("lblEncabezadoTAB"));
    controles::FijaIndice(cabeza, 3);
    lblEncabezadoTAB << cabeza;
    VistaGrid4 = Vista(MSFlexGrid4, totales);
    izquierda->addWidget(cabeza);
    izquierda->addWidget(VistaGrid4, 1);
    t->addLayout(izquierda, 2);
    auto* derecha = new QVBoxLayout;
    PctPercepciones = new QFrame(totales);
    PctPercepciones->setObjectName(QStringLiteral("PctPercepciones"));
    auto* p = new QGridLayout(PctPercepciones);
    p->addWidget(lblTitulo[31], 0, 0);
    p->addWidget(txtfields[31], 0, 1);
    p->addWidget(lblTitulo[32], 1, 0);
    p->addWidget(txtfields[32], 1, 1);
    for (int i : {31, 32}) {
        txtfields[i]->setParent(PctPercepciones);
        lblTitulo[i]->setParent(PctPercepciones);
        txtfields[i]->show();
        lblTitulo[i]->show();
    }
    derecha->addWidget(PctPercepciones);
    auto* exentos = new QGroupBox(QStringLiteral("EXENTO DE IVA EN"), totales);
    auto* e = new QVBoxLayout(exentos);
    ChkServiciosExentos = new QCheckBox(QStringLiteral("Servicios "), exentos);
    ChkServiciosExentos->setObjectName(QStringLiteral("ChkServiciosExentos"));
    ChkInsumosExentos = new QCheckBox(QStringLiteral("Articulos"), exentos);
    ChkInsumosExentos->setObjectName(QStringLiteral("ChkInsumosExentos"));
    ChkOtrosExentos = new QCheckBox(QStringLiteral("Otros Conceptos"), exentos);
    ChkOtrosExentos->setObjectName(QStringLiteral("ChkOtrosExentos"));
    e->addWidget(ChkServiciosExentos);
    e->addWidget(ChkInsumosExentos);
    e->addWidget(ChkOtrosExentos);
    derecha->addWidget(exentos);
    derecha->addStretch(1);
    t->addLayout(derecha, 1);
    SSTab1->addTab(totales, QStringLiteral("&Totalizador"));
    return FrmDetalle;
}

bool FrmMvVentas::EsTeclaVista(const QEvent* evento) const {
    if (evento != teclaVista_) return false;
    const auto* tecla = static_cast<const QKeyEvent*>(evento);
    return (tecla->key() ^ static_cast<int>(tecla->modifiers())) == teclaVistaCodigo_;
}

bool FrmMvVentas::eventFilter(QObject* objeto, QEvent* evento) {
    auto* caja = qobject_cast<QLineEdit*>(objeto);
    if (evento->type() == QEvent::KeyRelease) teclaVista_ = nullptr;
    // The menu keys win over a box's own (Ctrl+C, Ctrl+A...): the box does not claim them.
    if (evento->type() == QEvent::ShortcutOverride && objeto != this && EsTeclaDeMenu(static_cast<QKeyEvent*>(evento))) {
        evento->ignore();
        return true;
    }
    // The window sees each key once, before the control that has the focus; the same key
    // passed on to the control's containers is not seen again.
    if (evento->type() == QEvent::KeyPress && objeto != this && !EsTeclaVista(evento)) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        int codigo = controles::CodigoTecla(tecla);
        int shift = 0;
        if (tecla->modifiers() & Qt::ShiftModifier) shift |= 1;
        if (tecla->modifiers() & Qt::ControlModifier) shift |= 2;
        if (tecla->modifiers() & Qt::AltModifier) shift |= 4;
        teclaVista_ = evento;
        teclaVistaCodigo_ = tecla->key() ^ static_cast<int>(tecla->modifiers());
        // A key without a code of its own ("*" off the keypad) was not cancelled: it goes on.
        const bool conCodigo = codigo != 0;
        Evento(QStringLiteral("Form_KeyDown"), [&] { Form_KeyDown(codigo, shift); });
        if (conCodigo && codigo == 0) return true;
    }
    // The type list shows when it has the keyboard, as the header boxes do.
    if (objeto == CmbTC && (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut)) {
        QPalette p = CmbTC->palette();
        const QPalette base = QApplication::palette(CmbTC);
        const bool foco = evento->type() == QEvent::FocusIn;
        p.setColor(QPalette::Button, foco ? base.color(QPalette::Highlight) : base.color(QPalette::Button));
        p.setColor(QPalette::ButtonText, foco ? base.color(QPalette::HighlightedText) : base.color(QPalette::ButtonText));
        CmbTC->setPalette(p);
    }
    if (evento->type() == QEvent::KeyPress && (objeto == CmbTC || objeto == CmbMoneda))
        if (TeclaDeLista(static_cast<QComboBox*>(objeto), static_cast<QKeyEvent*>(evento))) return true;
    if (caja && txtfields.contains(caja)) {
        if (evento->type() == QEvent::FocusIn)
            Evento(QStringLiteral("txtfields_GotFocus"), [&] { txtfields_GotFocus(controles::Indice(caja)); });
        // The edit colours go with the focus.
        if (evento->type() == QEvent::FocusOut) pago::ColoresSinFoco(caja);
        if (evento->type() == QEvent::FocusOut) {
            const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
            Evento(QStringLiteral("txtfields_Validate"), [&] { txtfields_Validate(caja, razon); });
        }
        if (evento->type() == QEvent::KeyPress) {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            int codigo = controles::CodigoTecla(tecla);
            const int shift = tecla->modifiers() & Qt::ShiftModifier ? 1 : 0;
            if (gTexto().ClsValidar(codigo)) {
                Evento(QStringLiteral("txtfields_KeyDown"), [&] { txtfields_KeyDown(controles::Indice(caja), codigo, shift); });
                // The accepting keys are the window's: the box does not also move its cursor.
                return true;
            }
            const int original = controles::CodigoCaracter(tecla);
            if (original != 0 && original != 9) {
                int ascii = original;
                Evento(QStringLiteral("txtfields_KeyPress"), [&] { txtfields_KeyPress(caja, ascii); });
                if (ascii == 0) return true;
                if (ascii != original) {
                    caja->insert(QString(QChar(ascii)));
                    return true;
                }
            }
        }
    }
    if (caja && caja == txtReparto) {
        if (evento->type() == QEvent::FocusIn) Evento(QStringLiteral("txtReparto_GotFocus"), [&] { txtReparto_GotFocus(); });
        if (evento->type() == QEvent::FocusOut) pago::ColoresSinFoco(caja);
        if (evento->type() == QEvent::KeyPress) {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            int codigo = controles::CodigoTecla(tecla);
            const int shift = tecla->modifiers() & Qt::ShiftModifier ? 1 : 0;
            if (gTexto().ClsValidar(codigo)) {
                Evento(QStringLiteral("txtReparto_KeyDown"), [&] { txtReparto_KeyDown(codigo, shift); });
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(objeto, evento);
}

void FrmMvVentas::Evento(const QString& rutina, const std::function<void()>& manejador) {
    ManejaEvento(rutina, manejador);
}

void FrmMvVentas::keyPressEvent(QKeyEvent* evento) {
    // A key a control passed on was already seen by the window.
    if (EsTeclaVista(evento)) {
        QMainWindow::keyPressEvent(evento);
        return;
    }
    int codigo = controles::CodigoTecla(evento);
    int shift = 0;
    if (evento->modifiers() & Qt::ShiftModifier) shift |= 1;
    if (evento->modifiers() & Qt::ControlModifier) shift |= 2;
    if (evento->modifiers() & Qt::AltModifier) shift |= 4;
    Evento(QStringLiteral("Form_KeyDown"), [&] { Form_KeyDown(codigo, shift); });
    if (codigo == 0) {
        evento->accept();
        return;
    }
    QMainWindow::keyPressEvent(evento);
}
