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
#include "entry/driver/ComandoGrabar.h"
#include "entry/lineas/EdicionVentana.h"
#include "entry/validation/CajasCabecera.h"
#include "entry/startup/EntradaMenu.h"
#include "entry/startup/FrmMvVentas.h"
#include "entry/startup/TeclasCabecera.h"
#include "lines/FlexGrid.h"
#include "platform/controles/BarraEstadoPaneles.h"
#include "sesion/BarraEstado.h"
#include "ui/actionbar/UtilKov.h"
#include "payment/means/CamposDialogo.h"
#include "platform/controles/CabeceraGrilla.h"
#include "platform/controles/SolapasVentana.h"
#include "platform/controles/VistaLineas.h"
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

// The tooltip repeats the text. The key, when given, becomes the action's object name, by which a
// button can be found without depending on its position.
QAction* BotonBarra(QToolBar* barra, const QString& texto, bool marcable, const QString& clave = QString()) {
    QAction* a = barra->addAction(texto);
    a->setCheckable(marcable);
    a->setToolTip(texto);
    if (!clave.isEmpty()) a->setObjectName(clave);
    return a;
}

// The same name goes to the Qt object and to the grid's own property, so a search by either finds
// the same grid. The parent owns it.
FlexGrid* Grilla(QObject* padre, const QString& nombre) {
    auto* g = new FlexGrid(padre);
    g->setObjectName(nombre);
    g->SetName(nombre);
    return g;
}

// The view shows the caption row as its header and each column at the grid's width in twips;
// a column of width 0 is hidden.
void SincronizaVista(QTableView* v, FlexGrid* g) {
    // Row 0 holds the captions, which the header already shows, so it is hidden from the body; an
    // empty grid has no such row to hide.
    if (g->Rows() > 0) v->setRowHidden(0, true);
    for (int c = 0; c < g->Cols(); ++c) {
        // Visibility is set for each column on every pass, so a column whose width goes from 0
        // back to a positive value shows again.
        const int twips = g->ColWidth(c);
        v->setColumnHidden(c, twips == 0);
        if (twips > 0) v->setColumnWidth(c, controles::Pixeles(twips));
    }
}

// Builds the view of one grid and keeps the two in step: changes of the grid reach the view
// through a delayed pass, and a column dragged by the user goes straight back to the grid. The
// view does not own the grid, which must live as long as it is shown.
QTableView* Vista(FlexGrid* grilla, QWidget* padre) {
    // A line added repaints the rows it moved, not every line on screen.
    auto* v = new VistaLineas(padre);
    // Replaced before anything is connected to the header: the resize connection below must hold
    // on to this object and not to the default one.
    v->setHorizontalHeader(new CabeceraGrilla(Qt::Horizontal, v));
    v->setObjectName(grilla->objectName());
    v->setModel(grilla);
    // A layout changes every column one by one: the view follows once, after the change.
    auto pendiente = std::make_shared<bool>(false);
    // The first signal sets the flag and queues one pass; those that follow find it set and
    // return. Twenty columns changed in a row cost one synchronisation. The flag is shared because
    // both lambdas outlive this function.
    auto sincroniza = [v, grilla, pendiente] {
        if (*pendiente) return;
        *pendiente = true;
        // Queued on the view, so the pass runs when control returns to the event loop, and is
        // dropped if the view is destroyed before that. The flag is lowered before the pass, so a
        // change made during it queues another.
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
        // Hiding a column reports a size of 0. Writing that back would lose the grid's width, so
        // it is ignored, as is a section beyond the grid's columns.
        if (c >= grilla->Cols() || nuevo <= 0) return;
        // At 15 twips to the pixel, for example, 1000 twips show as about 67 pixels, which would
        // come back as 1005. Equal pixels therefore leave the stored width alone.
        if (controles::Pixeles(grilla->ColWidth(c)) == nuevo) return;
        grilla->SetColWidth(c, controles::Twips(nuevo));
    });
    v->verticalHeader()->hide();
    v->horizontalHeader()->setHighlightSections(false);
    v->verticalHeader()->setDefaultSectionSize(20);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    // The view never edits by itself: text is entered in the separate line editor that ArmaDetalle
    // places over each grid.
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return v;
}

}  // namespace

// Lists the header's controls by box index and not by their place on screen, which kFilas decides:
// the type list first, the list button right after its box, currency and delivery at the end.
// Needs the controls built.
QList<QWidget*> OrdenDeDisenio(const FrmMvVentas& w) {
    QList<QWidget*> orden{w.Controles().CmbTC};
    for (int i = 0; i < static_cast<int>(w.Controles().txtfields.size()); ++i) {
        orden << w.Controles().txtfields[i];
        if (i == kCajaLista) orden << w.Controles().CmdLista;
    }
    orden << w.Controles().CmbMoneda << w.Controles().txtReparto;
    return orden;
}

namespace {
// The menus, the bars, the header and the line area, each built into the widgets below.
void ArmaMenus(FrmMvVentas& ventana, ControlesVentana& c);
void ArmaBarras(FrmMvVentas& ventana, ControlesVentana& c);
QWidget* ArmaEncabezado(FrmMvVentas& ventana, ControlesVentana& c);
QWidget* ArmaDetalle(FrmMvVentas& ventana, ControlesVentana& c);
}  // namespace

// Builds the whole window once, and the order counts. The bars must exist before they are put in
// their row, and the header before the detail and the observations, because both take boxes that
// the header creates. The event filter goes in last.
void FrmMvVentas::ArmaControles() {
    ArmaMenus(*this, controles_);
    auto* centro = new QWidget(this);
    centro->setObjectName(QStringLiteral("Centro"));
    auto* fila = new QHBoxLayout(centro);
    fila->setContentsMargins(2, 2, 2, 2);
    fila->setSpacing(4);

    // Side action bar: vertical, icons only.
    controles_.UtilKov1 = new UtilKov(centro);
    controles_.UtilKov1->setObjectName(QStringLiteral("UtilKov1"));
    controles_.UtilKov1->setHorizontal(false);
    controles_.UtilKov1->setShowCaptions(false);
    controles_.UtilKov1->setItemHeight(600);
    controles_.UtilKov1->LoadDefaultItems();
    // The default items must be loaded before any of them can be hidden by its key.
    for (const char* oculto : {"NUEVO", "BORRAR", "REPORTE", "PLANILLA", "CLIENTE", "PEDIDO", "REMITO", "CAJERO",
                               "UNIDADNEGOCIO", "IMPORTAR", "PROCESARIA"})
        controles_.UtilKov1->SetItemVisible(QString::fromLatin1(oculto), false);
    controles_.UtilKov1->setFixedWidth(64);
    // Each button of the side bar ends in the same handler, which tells them apart by the tag.
    // ManejaEvento wraps the call, as it does for most handlers of this window.
    connect(controles_.UtilKov1, &UtilKov::click, this,
            [this](const QString& tag) { ManejaEvento(QStringLiteral("UtilKov1_click"), [&] { ComandoGrabar::UtilKov1_click(preGrabacion_, tag); }); });
    fila->addWidget(controles_.UtilKov1);

    auto* columna = new QVBoxLayout;
    columna->setSpacing(3);
    fila->addLayout(columna, 1);

    ArmaBarras(*this, controles_);
    auto* barras = new QHBoxLayout;
    // The four bars go into an ordinary row layout and not into the main window's tool bar areas,
    // so they stay fixed above the header.
    for (QToolBar* b : {controles_.TbarImp, controles_.TbrCargaCpte, controles_.TBPedidos, controles_.TBarTipoConsulta}) barras->addWidget(b);
    barras->addStretch(1);
    columna->addLayout(barras);
    columna->addWidget(ArmaEncabezado(*this, controles_));
    // The stretch of 1 gives the spare height to the line area; header, observations and bottom
    // row keep their own.
    columna->addWidget(ArmaDetalle(*this, controles_), 1);

    controles_.FrmObserv = new QGroupBox(QStringLiteral("Observaciones"), centro);
    controles_.FrmObserv->setObjectName(QStringLiteral("FrmObserv"));
    auto* obs = new QHBoxLayout(controles_.FrmObserv);
    obs->setContentsMargins(6, 2, 6, 4);
    // Box 30 is created with the header but shown here, so it leaves the header's group for this
    // one while keeping its index among the header boxes.
    obs->addWidget(controles_.txtfields[30]);
    controles_.txtfields[30]->setParent(controles_.FrmObserv);
    columna->addWidget(controles_.FrmObserv);

    // Bottom row: messages, business unit, total.
    auto* pie = new QHBoxLayout;
    controles_.LblMsj = new QLabel(centro);
    controles_.LblMsj->setObjectName(QStringLiteral("LblMsj"));
    controles_.LblUneg = new QLabel(centro);
    controles_.LblUneg->setObjectName(QStringLiteral("LblUneg"));
    controles_.LblDescPDV = new QLabel(QStringLiteral("..."), centro);
    controles_.LblDescPDV->setObjectName(QStringLiteral("LblDescPDV"));
    controles_.LblDestinoDefault = new QLabel(centro);
    controles_.LblDestinoDefault->setObjectName(QStringLiteral("LblDestinoDefault"));
    auto* tituloTotal = new QLabel(QStringLiteral("Total:"), centro);
    controles_.LblTotal = new QLabel(centro);
    controles_.LblTotal->setObjectName(QStringLiteral("LblTotal"));
    controles_.LblTotal->setMinimumWidth(110);
    controles_.LblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Starts from the label's own font, so the total follows the system's size: a 9 point font
    // gives 13 point bold. The caption gets the same font.
    QFont grande = controles_.LblTotal->font();
    grande.setPointSize(grande.pointSize() + 4);
    grande.setBold(true);
    controles_.LblTotal->setFont(grande);
    tituloTotal->setFont(grande);
    pie->addWidget(controles_.LblMsj, 2);
    pie->addWidget(controles_.LblUneg);
    pie->addWidget(controles_.LblDescPDV, 1);
    pie->addWidget(controles_.LblDestinoDefault, 1);
    pie->addWidget(tituloTotal);
    pie->addWidget(controles_.LblTotal);
    columna->addLayout(pie);

    setCentralWidget(centro);
    controles_.sbStatusBar = new BarraEstadoPaneles(this);
    controles_.sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    PreparaBarraEstado(controles_.sbStatusBar);
    setStatusBar(controles_.sbStatusBar);
    // The window previews every key of its controls.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

namespace {
// Creates the three menus and keeps their entries in the control set. In this function only the
// two entries of the first menu are tied to their commands.
void ArmaMenus(FrmMvVentas& ventana, ControlesVentana& c) {
    QMenu* archivo = ventana.menuBar()->addMenu(QStringLiteral("&Archivo"));
    c.MnuGrabar = EntradaMenu(archivo, "MnuGrabar", QStringLiteral("Grabar"));
    c.MnuSalir = EntradaMenu(archivo, "MnuSalir", QStringLiteral("&Salir"));
    c.ConectaComando(ventana, c.MnuGrabar);
    c.ConectaComando(ventana, c.MnuSalir);
    QMenu* insertar = ventana.menuBar()->addMenu(QStringLiteral("&Insertar"));
    c.MnuImportar = EntradaMenu(insertar, "MnuImportar", QStringLiteral("Insertar desde un archivo de texto"));
    c.MnuInsertar = EntradaMenu(insertar, "MnuInsertar", QStringLiteral("Insertar Articulos"));
    c.MnuInsertarBorrador = EntradaMenu(insertar, "MnuInsertarBorrador", QStringLiteral("Insertar desde Borrador"));
    QMenu* herramientas = ventana.menuBar()->addMenu(QStringLiteral("&Herramientas"));
    c.Mnu_LeerBalanza = EntradaMenu(herramientas, "Mnu_LeerBalanza", QStringLiteral("Leer Balanza"));
    c.MnuUltimosPrecios = EntradaMenu(herramientas, "MnuUltimosPrecios", QStringLiteral("Ultimos Precios"));
    c.mnuFacturasTr = EntradaMenu(herramientas, "mnuFacturasTr", QStringLiteral("Entregas"));
}

// Builds the four bars as children of the window; ArmaControles places them afterwards. The
// buttons of the first two are known to their handlers by position.
void ArmaBarras(FrmMvVentas& ventana, ControlesVentana& c) {
    c.TbarImp = new QToolBar(&ventana);
    c.TbarImp->setObjectName(QStringLiteral("TbarImp"));
    BotonBarra(c.TbarImp, QStringLiteral("Imprimir Comprobante"), true);
    BotonBarra(c.TbarImp, QStringLiteral("Fijar Fecha de Facturación"), true);
    BotonBarra(c.TbarImp, QStringLiteral("Fijar Cliente"), true);
    BotonBarra(c.TbarImp, QStringLiteral("Cambiar usuario"), false);
    // Buttons count from 1 in the order they were added above, and that number is all the handler
    // gets. Inserting or moving a button shifts the meaning of those after it, so the handler must
    // change with it.
    for (int i = 1; i <= 4; ++i)
        QObject::connect(c.Boton(c.TbarImp, i), &QAction::triggered, &ventana,
                [&ventana, i] { ManejaEvento(QStringLiteral("TbarImp_ButtonClick"), [&ventana, i] { ventana.Usuario().TbarImp_ButtonClick(i); }); });

    c.TbrCargaCpte = new QToolBar(&ventana);
    c.TbrCargaCpte->setObjectName(QStringLiteral("TbrCargaCpte"));
    for (const char* t : {"(F12) - Cargar desde Presupuestos", "(F7) - Cargar desde Orden de Trabajo",
                          "(F8) - Cargar desde Remitos", "(F9) - Cargar desde Notas de Pedido",
                          "Bonos pendientes de facturar", "Mutuales pendientes de facturar",
                          "(Shift F11) - Cargar desde Proforma", "Cargar desde Factura"})
        BotonBarra(c.TbrCargaCpte, QString::fromUtf8(t), false);
    // The same numbering from 1 applies here: the fourth text of the list, for instance, arrives
    // as 4. The upper bound must follow the length of the list.
    for (int i = 1; i <= 8; ++i)
        QObject::connect(c.Boton(c.TbrCargaCpte, i), &QAction::triggered, &ventana, [&ventana, i] {
            ManejaEvento(QStringLiteral("TbrCargaCpte_ButtonClick"), [&ventana, i] { ventana.Pendientes().TbrCargaCpte_ButtonClick(i); });
        });

    c.TBPedidos = new QToolBar(&ventana);
    c.TBPedidos->setObjectName(QStringLiteral("TBPedidos"));
    // These two buttons carry a key as object name, unlike those of the bars above.
    BotonBarra(c.TBPedidos, QStringLiteral("Tomar Pedido"), false, QStringLiteral("TomaPedido"));
    BotonBarra(c.TBPedidos, QStringLiteral("Reposicion"), false, QStringLiteral("Reposicion"));

    c.TBarTipoConsulta = new QToolBar(&ventana);
    c.TBarTipoConsulta->setObjectName(QStringLiteral("TBarTipoConsulta"));
    auto* tipo = new QToolButton(c.TBarTipoConsulta);
    tipo->setObjectName(QStringLiteral("BtnTipoConsulta"));
    tipo->setText(QStringLiteral("Búsqueda"));
    // The button has no action of its own: pressing it opens the menu at once.
    tipo->setPopupMode(QToolButton::InstantPopup);
    c.MenuTipoConsulta = new QMenu(tipo);
    c.MenuTipoConsulta->setObjectName(QStringLiteral("MenuTipoConsulta"));
    c.MenuTipoConsulta->addAction(QStringLiteral("Búsqueda Normal"));
    c.MenuTipoConsulta->addAction(QStringLiteral("Búsqueda por Marca/Proveedor"));
    c.MenuTipoConsulta->addAction(QStringLiteral("Búsqueda con Agrupación (Listas de Precios de Proveedores)"));
    tipo->setMenu(c.MenuTipoConsulta);
    c.TBarTipoConsulta->addWidget(tipo);
}
}  // namespace

namespace {
// Creates a box and a caption for each entry of the header table, then places them by the rows of
// kFilas. Boxes that no row names are still created, because other parts reach them by index. The
// side column and the row of check boxes are added last.
QWidget* ArmaEncabezado(FrmMvVentas& ventana, ControlesVentana& c) {
    c.FrmEnc = new QGroupBox(&ventana);
    c.FrmEnc->setObjectName(QStringLiteral("FrmEnc"));
    auto* exterior = new QHBoxLayout(c.FrmEnc);
    exterior->setContentsMargins(6, 4, 6, 4);
    auto* filas = new QVBoxLayout;
    filas->setSpacing(3);
    exterior->addLayout(filas, 1);

    // The position in this table is the box's index everywhere: in kFilas, in the fixed numbers
    // such as 22, 30 or 31, and in the key handlers. Inserting an entry in the middle moves all of
    // them.
    const std::span<const CajaCabecera> cajas = CajasCabecera();
    const int n = static_cast<int>(cajas.size());
    for (int i = 0; i < n; ++i) {
        const CajaCabecera& d = cajas[i];
        const QString campo = QString::fromLatin1(d.campo);
        auto* caja = new QLineEdit(c.FrmEnc);
        // All the boxes share one object name; the index, the data field and the tag attached
        // below tell them apart.
        caja->setObjectName(QStringLiteral("txtfields"));
        controles::FijaIndice(caja, i);
        controles::FijaDataField(caja, campo);
        controles::FijaTag(caja, QString::fromLatin1(d.tag));
        c.txtfields << caja;
        auto* titulo = new QLabel(QString::fromUtf8(d.caption), c.FrmEnc);
        titulo->setObjectName(QStringLiteral("lblTitulo"));
        controles::FijaIndice(titulo, i);
        // The caption of CLASEPR answers to another field name than its box, so a search by data
        // field finds one or the other.
        controles::FijaDataField(titulo, campo == u"CLASEPR" ? QStringLiteral("NombreClases") : campo);
        c.lblTitulo << titulo;
        if (d.descripcion) {
            auto* desc = new QLabel(c.FrmEnc);
            desc->setObjectName(QStringLiteral("lblDesc"));
            // Description labels have a numbering of their own, since not every box has one: the
            // label's index is not its box's index. That is why they are looked up by field below.
            controles::FijaIndice(desc, static_cast<int>(c.lblDesc.size()));
            controles::FijaDataField(desc, campo);
            desc->setMinimumWidth(120);
            c.lblDesc << desc;
        }
    }
    // Null when the field has no description label; the caller tests for it.
    auto descripcion = [&c](const QString& campo) -> QLabel* {
        for (QLabel* l : c.lblDesc)
            if (controles::DataField(l) == campo) return l;
        return nullptr;
    };
    auto* tituloTC = new QLabel(QStringLiteral("Comprobante"), c.FrmEnc);
    c.CmbTC = new QComboBox(c.FrmEnc);
    c.CmbTC->setObjectName(QStringLiteral("CmbTC"));
    // An entry is its caption, 30 blanks and the code: the box grows to show every entry whole,
    // so the code at its end is never cut. No fixed minimum width: one would let the header's
    // first row squeeze the box below its widest entry.
    c.CmbTC->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Connected while the list is still empty, so putting the first entry in it, which moves the
    // current index from -1 to 0, reaches the handler as a choice by the user does.
    QObject::connect(c.CmbTC, &QComboBox::currentIndexChanged, &ventana,
            [&ventana](int) { ManejaEvento(QStringLiteral("CmbTC_Click"), [&ventana] { ventana.Modos().CmbTC_Click(); }); });
    c.CmdLista = new QPushButton(QStringLiteral("..."), c.FrmEnc);
    c.CmdLista->setObjectName(QStringLiteral("CmdLista"));
    c.CmdLista->setMaximumWidth(26);
    auto* tituloMoneda = new QLabel(QStringLiteral("Moneda"), c.FrmEnc);
    c.CmbMoneda = new QComboBox(c.FrmEnc);
    c.CmbMoneda->setObjectName(QStringLiteral("CmbMoneda"));
    c.CmbMoneda->setMinimumWidth(100);
    // The handler runs for each change of the current index, whether it comes from the user or
    // from the program filling or setting the list.
    QObject::connect(c.CmbMoneda, &QComboBox::currentIndexChanged, &ventana,
            [&ventana](int) { ManejaEvento(QStringLiteral("CmbMoneda_Click"), [&ventana] { ventana.Cabecera().CargaMonedaCotizacion(); }); });
    c.LblClase = new QLabel(c.FrmEnc);
    c.LblClase->setObjectName(QStringLiteral("LblClase"));
    c.LblImputacion = new QLabel(c.FrmEnc);
    c.LblImputacion->setObjectName(QStringLiteral("LblImputacion"));
    c.lblReparto = new QLabel(QStringLiteral("Reparto"), c.FrmEnc);
    c.lblReparto->setObjectName(QStringLiteral("lblReparto"));
    c.txtReparto = new QLineEdit(c.FrmEnc);
    c.txtReparto->setObjectName(QStringLiteral("txtReparto"));
    c.txtReparto->setMaximumWidth(70);
    // The field validation knows the box by its field; the lookup by its tag.
    controles::FijaDataField(c.txtReparto, QStringLiteral("IDREPARTO"));
    controles::FijaTag(c.txtReparto, QStringLiteral("V_MV_REPARTO"));

    // One horizontal layout for each row of the table. The type list leads the first row and the
    // currency and delivery controls close the last; these have no box index and so cannot be
    // named in kFilas.
    for (int f = 0; f < static_cast<int>(std::size(kFilas)); ++f) {
        auto* fila = new QHBoxLayout;
        fila->setSpacing(5);
        if (f == 0) {
            fila->addWidget(tituloTC);
            fila->addWidget(c.CmbTC);
        }
        // The -1 ends the row and must be there: with eight places a row holds at most seven
        // boxes.
        for (int k = 0; kFilas[f][k] >= 0; ++k) {
            const int i = kFilas[f][k];
            const QString campo = QString::fromLatin1(cajas[i].campo);
            // A box without caption text gets no label in the row, and the label is hidden because
            // a child outside any layout would otherwise show at the group's corner.
            if (c.lblTitulo[i]->text().isEmpty()) c.lblTitulo[i]->hide();
            else fila->addWidget(c.lblTitulo[i]);
            // Short boxes hold codes and numbers, or have a description beside them that takes the
            // spare width; the others stretch themselves.
            const bool corta = cajas[i].descripcion || campo.startsWith(u"AP_") || campo == u"SUCURSAL" ||
                               campo == u"NUMERO" || campo == u"LETRA" || campo == u"SucursalCuenta" ||
                               campo == u"CODIGOPOSTAL" || campo == u"CLASEPR" || campo == u"PorcRecargo" ||
                               campo == u"Devoluciones";
            // CUENTA with a description ranges from 50 to 120 pixels and any other short box from
            // 50 to 80. A long box has no upper limit and starts at 120, or 130 for Fecha.
            if (corta) c.txtfields[i]->setMaximumWidth(campo == u"CUENTA" ? 120 : 80);
            c.txtfields[i]->setMinimumWidth(corta ? 50 : (campo == u"Fecha" ? 130 : 120));
            fila->addWidget(c.txtfields[i], corta ? 0 : 1);
            // The description, the list button and the two plain labels follow directly after the
            // box they belong to, wherever kFilas puts it.
            if (QLabel* d = descripcion(campo)) fila->addWidget(d, 1);
            if (campo == u"IDLISTA") fila->addWidget(c.CmdLista);
            if (campo == u"CLASEPR") fila->addWidget(c.LblClase, 1);
            if (campo == u"CodigoImputacion") fila->addWidget(c.LblImputacion, 1);
        }
        // This is the position of the last row in kFilas; a row added before it requires this
        // number to change.
        if (f == 7) {
            fila->addWidget(tituloMoneda);
            fila->addWidget(c.CmbMoneda);
            fila->addWidget(c.lblReparto);
            fila->addWidget(c.txtReparto);
        }
        fila->addStretch(0);
        filas->addLayout(fila);
    }
    // These two are in no row, so nothing would place them. They stay as hidden boxes that can
    // still hold a value.
    for (int i : {8, 29}) {
        c.txtfields[i]->hide();
        c.lblTitulo[i]->hide();
    }
    // The caption of the observations box is not needed, because the group that receives the box
    // has a title.
    c.lblTitulo[30]->hide();
    // Second names for captions that already exist, not new labels: a text or visibility set
    // through one is seen through the other.
    c.lblDevoluciones = c.lblTitulo[23];
    c.lblOC = c.lblTitulo[26];
    c.lblAplicacion = c.lblTitulo[15];

    // Customer summary, balance, classification band and the applied document.
    auto* lado = new QVBoxLayout;
    c.LblClasificacion = new QLabel(c.FrmEnc);
    c.LblClasificacion->setObjectName(QStringLiteral("LblClasificacion"));
    // With its background filled and a height of 8 pixels the label acts as a band of colour,
    // which its palette decides.
    c.LblClasificacion->setAutoFillBackground(true);
    c.LblClasificacion->setFixedHeight(8);
    c.TxtCliente = new QLineEdit(c.FrmEnc);
    c.TxtCliente->setObjectName(QStringLiteral("TxtCliente"));
    c.TxtCliente->setReadOnly(true);
    c.TxtCliente->setMinimumWidth(180);
    c.CmdSaldo = new QPushButton(c.FrmEnc);
    c.CmdSaldo->setObjectName(QStringLiteral("CmdSaldo"));
    c.lblTC = new QLabel(c.FrmEnc);
    c.lblTC->setObjectName(QStringLiteral("lblTC"));
    c.lblDescVencimiento = new QLabel(c.FrmEnc);
    c.lblDescVencimiento->setObjectName(QStringLiteral("lblDescVencimiento"));
    c.cmdRecalComision = new QPushButton(QStringLiteral("Recalcular Comisión"), c.FrmEnc);
    c.cmdRecalComision->setObjectName(QStringLiteral("cmdRecalComision"));
    c.cmdAbrirInfoRep = new QPushButton(QStringLiteral("Info Reposición"), c.FrmEnc);
    c.cmdAbrirInfoRep->setObjectName(QStringLiteral("cmdAbrirInfoRep"));
    c.frmInfoRep = new QFrame(c.FrmEnc);
    c.frmInfoRep->setObjectName(QStringLiteral("frmInfoRep"));
    // The order of this list is the order from top to bottom in the side column; the stretch that
    // follows keeps it pushed up.
    for (QWidget* w : std::initializer_list<QWidget*>{c.LblClasificacion, c.TxtCliente, c.CmdSaldo, c.lblTC, c.lblDescVencimiento,
                                                       c.cmdRecalComision, c.cmdAbrirInfoRep, c.frmInfoRep})
        lado->addWidget(w);
    lado->addStretch(1);
    exterior->addLayout(lado);

    // Check boxes and quick bar-code boxes of the line entry.
    auto* marcas = new QHBoxLayout;
    c.ChkCodigoBarra = new QCheckBox(QStringLiteral("Código de Barras"), c.FrmEnc);
    c.ChkCodigoBarra->setObjectName(QStringLiteral("ChkCodigoBarra"));
    c.ChkStockDeposito = new QCheckBox(QStringLiteral("Consultar Stock del deposito actual"), c.FrmEnc);
    c.ChkStockDeposito->setObjectName(QStringLiteral("ChkStockDeposito"));
    c.ChkLote = new QCheckBox(QStringLiteral("Lote"), c.FrmEnc);
    c.ChkLote->setObjectName(QStringLiteral("ChkLote"));
    c.ChkMarca = new QCheckBox(QStringLiteral("Marca"), c.FrmEnc);
    c.ChkMarca->setObjectName(QStringLiteral("ChkMarca"));
    // Unlike the two lists above, this handler is called directly, without ManejaEvento. The
    // toggled signal also comes when the program changes the mark.
    QObject::connect(c.ChkMarca, &QCheckBox::toggled, &ventana, [&ventana] { ventana.Edicion().ChkMarca_Click(); });
    c.ChkUltimosDiez = new QCheckBox(QStringLiteral("Ultimos 10"), c.FrmEnc);
    c.ChkUltimosDiez->setObjectName(QStringLiteral("ChkUltimosDiez"));
    c.chkDatosImg = new QCheckBox(QStringLiteral("Info"), c.FrmEnc);
    c.chkDatosImg->setObjectName(QStringLiteral("chkDatosImg"));
    c.ChkReparto = new QCheckBox(QStringLiteral("&Incluir en Reparto"), c.FrmEnc);
    c.ChkReparto->setObjectName(QStringLiteral("ChkReparto"));
    // Placed in the row but hidden from the start; a hidden widget takes no room in the layout.
    c.ChkReparto->hide();
    c.TxtAux1 = new QLineEdit(c.FrmEnc);
    c.TxtAux1->setObjectName(QStringLiteral("TxtAux1"));
    c.TxtAux1->setMaximumWidth(120);
    c.TxtAux2 = new QLineEdit(c.FrmEnc);
    c.TxtAux2->setObjectName(QStringLiteral("TxtAux2"));
    c.TxtAux2->setMaximumWidth(60);
    c.LblDescAux = new QLabel(c.FrmEnc);
    c.LblDescAux->setObjectName(QStringLiteral("LblDescAux"));
    for (QWidget* w : std::initializer_list<QWidget*>{c.ChkCodigoBarra, c.ChkStockDeposito, c.ChkLote, c.ChkMarca,
                                                       c.ChkUltimosDiez, c.chkDatosImg, c.ChkReparto, c.TxtAux1, c.TxtAux2,
                                                       c.LblDescAux})
        marcas->addWidget(w);
    marcas->addStretch(1);
    filas->addLayout(marcas);
    return c.FrmEnc;
}

// Builds the four tabs: three line grids with an editor each, and the totals page. It must run
// after ArmaEncabezado, since the totals page takes over header boxes 31 and 32.
QWidget* ArmaDetalle(FrmMvVentas& ventana, ControlesVentana& c) {
    c.FrmDetalle = new QGroupBox(&ventana);
    c.FrmDetalle->setObjectName(QStringLiteral("FrmDetalle"));
    auto* caja = new QVBoxLayout(c.FrmDetalle);
    caja->setContentsMargins(2, 2, 2, 2);
    // The line tabs: a key that changes a status label on a page must not repaint every line.
    c.SSTab1 = new SolapasVentana(c.FrmDetalle);
    c.SSTab1->setObjectName(QStringLiteral("SSTab1"));
    caja->addWidget(c.SSTab1);

    // The grids are the data and belong to the window; the views made below only show them.
    c.MSFlexGrid1 = Grilla(&ventana, QStringLiteral("MSFlexGrid1"));
    c.MSFlexGrid2 = Grilla(&ventana, QStringLiteral("MSFlexGrid2"));
    c.MSFlexGrid3 = Grilla(&ventana, QStringLiteral("MSFlexGrid3"));
    c.MSFlexGrid4 = Grilla(&ventana, QStringLiteral("MSFlexGrid4"));
    const QStringList pestanas = {QStringLiteral("&Servicios"), QStringLiteral("&Articulos"),
                                  QStringLiteral("&Otros Conceptos")};
    // These arrays run in parallel with the tab names: position 0 is services, 1 articles, 2 other
    // concepts. They hold the addresses of the members, so the loop fills the control set itself.
    // The load of the third-party invoice relies on tab 1 being the articles.
    FlexGrid* grillas[] = {c.MSFlexGrid1, c.MSFlexGrid2, c.MSFlexGrid3};
    QTableView** vistas[] = {&c.VistaGrid1, &c.VistaGrid2, &c.VistaGrid3};
    QLineEdit** editores[] = {&c.TxtEdit, &c.txtEdit2, &c.txtEdit3};
    const char* nombresEditor[] = {"TxtEdit", "txtEdit2", "txtEdit3"};
    // Each editor is a child of its view's viewport, so it is placed in the same coordinates as
    // the cells and is clipped with them. It stays hidden until a cell is edited.
    for (int i = 0; i < 3; ++i) {
        auto* hoja = new QWidget(c.SSTab1);
        auto* l = new QVBoxLayout(hoja);
        l->setContentsMargins(0, 0, 0, 0);
        *vistas[i] = Vista(grillas[i], hoja);
        l->addWidget(*vistas[i]);
        *editores[i] = new QLineEdit((*vistas[i])->viewport());
        (*editores[i])->setObjectName(QString::fromLatin1(nombresEditor[i]));
        (*editores[i])->hide();
        c.SSTab1->addTab(hoja, pestanas[i]);
    }
    auto* totales = new QWidget(c.SSTab1);
    auto* t = new QHBoxLayout(totales);
    t->setContentsMargins(4, 4, 4, 4);
    auto* izquierda = new QVBoxLayout;
    auto* cabeza = new QLabel(totales);
    cabeza->setObjectName(QStringLiteral("lblEncabezadoTAB"));
    // The index 3 is the position of the totals tab, counting from 0.
    controles::FijaIndice(cabeza, 3);
    c.lblEncabezadoTAB << cabeza;
    c.VistaGrid4 = Vista(c.MSFlexGrid4, totales);
    izquierda->addWidget(cabeza);
    izquierda->addWidget(c.VistaGrid4, 1);
    t->addLayout(izquierda, 2);
    auto* derecha = new QVBoxLayout;
    c.PctPercepciones = new QFrame(totales);
    c.PctPercepciones->setObjectName(QStringLiteral("PctPercepciones"));
    auto* p = new QGridLayout(c.PctPercepciones);
    p->addWidget(c.lblTitulo[31], 0, 0);
    p->addWidget(c.txtfields[31], 0, 1);
    p->addWidget(c.lblTitulo[32], 1, 0);
    p->addWidget(c.txtfields[32], 1, 1);
    // Both boxes and their captions change parent, and QWidget::setParent leaves a widget hidden,
    // so they are shown again explicitly. They keep their index and the handlers of the header
    // boxes.
    for (int i : {31, 32}) {
        c.txtfields[i]->setParent(c.PctPercepciones);
        c.lblTitulo[i]->setParent(c.PctPercepciones);
        c.txtfields[i]->show();
        c.lblTitulo[i]->show();
    }
    derecha->addWidget(c.PctPercepciones);
    // The three marks are passed to clsTotales::Totalizar, one for each line grid, as the
    // commission calculation does.
    auto* exentos = new QGroupBox(QStringLiteral("EXENTO DE IVA EN"), totales);
    auto* e = new QVBoxLayout(exentos);
    c.ChkServiciosExentos = new QCheckBox(QStringLiteral("Servicios "), exentos);
    c.ChkServiciosExentos->setObjectName(QStringLiteral("ChkServiciosExentos"));
    c.ChkInsumosExentos = new QCheckBox(QStringLiteral("Articulos"), exentos);
    c.ChkInsumosExentos->setObjectName(QStringLiteral("ChkInsumosExentos"));
    c.ChkOtrosExentos = new QCheckBox(QStringLiteral("Otros Conceptos"), exentos);
    c.ChkOtrosExentos->setObjectName(QStringLiteral("ChkOtrosExentos"));
    e->addWidget(c.ChkServiciosExentos);
    e->addWidget(c.ChkInsumosExentos);
    e->addWidget(c.ChkOtrosExentos);
    derecha->addWidget(exentos);
    derecha->addStretch(1);
    t->addLayout(derecha, 1);
    c.SSTab1->addTab(totales, QStringLiteral("&Totalizador"));
    return c.FrmDetalle;
}
}  // namespace

// True when this is the very key press the window has already handled. The address alone is not
// enough, since a later event may be built at the same place, so the key and modifiers must agree
// too. The stored pointer is only compared, never followed.
bool TeclasVentana::EsTeclaVista(const QEvent* evento) const {
    if (evento != teclaVista_) return false;
    const auto* tecla = static_cast<const QKeyEvent*>(evento);
    // Qt keeps modifier flags in bits above those of the key codes, so combining them gives a
    // different number for each pair: Ctrl+A and A do not meet.
    return (tecla->key() ^ static_cast<int>(tecla->modifiers())) == teclaVistaCodigo_;
}

// Sees the events of the window's controls before they do; true stops the event there. A key goes
// first to the window's own handler, then to the lists, then to the header box it was typed in,
// and each may use it up. Focus changes are acted on but let through, so the control still gets
// them.
bool TeclasVentana::FiltraEvento(QObject* objeto, QEvent* evento) {
    auto* caja = qobject_cast<QLineEdit*>(objeto);
    // The mark ends with the key's release, so the next press is taken as new even if it has the
    // same address and code.
    if (evento->type() == QEvent::KeyRelease) teclaVista_ = nullptr;
    // The menu keys win over a box's own (Ctrl+C, Ctrl+A...): the box does not claim them.
    if (evento->type() == QEvent::ShortcutOverride && objeto != &w_ && w_.EsTeclaDeMenu(static_cast<QKeyEvent*>(evento))) {
        // Left unaccepted, the override lets Qt go on to the menu's shortcut; returning true keeps
        // the box from accepting it first.
        evento->ignore();
        return true;
    }
    // The window sees each key once, before the control that has the focus; the same key
    // passed on to the control's containers is not seen again.
    if (evento->type() == QEvent::KeyPress && objeto != &w_ && !EsTeclaVista(evento)) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        int codigo = controles::CodigoTecla(tecla);
        // The mask adds 1 for Shift, 2 for Ctrl and 4 for Alt: Shift with Ctrl arrives as 3.
        int shift = 0;
        if (tecla->modifiers() & Qt::ShiftModifier) shift |= 1;
        if (tecla->modifiers() & Qt::ControlModifier) shift |= 2;
        if (tecla->modifiers() & Qt::AltModifier) shift |= 4;
        // Marked before the handler runs, so the press already counts as seen if it turns up again
        // while the handler is working.
        teclaVista_ = evento;
        teclaVistaCodigo_ = tecla->key() ^ static_cast<int>(tecla->modifiers());
        // A key without a code of its own ("*" off the keypad) was not cancelled: it goes on.
        const bool conCodigo = codigo != 0;
        ManejaEvento(QStringLiteral("Form_KeyDown"), [&] { Form_KeyDown(codigo, shift); });
        // The handler receives the code by reference and cancels the key by setting it to 0. The
        // control then never sees the press.
        if (conCodigo && codigo == 0) return true;
    }
    // The type list shows when it has the keyboard, as the header boxes do.
    if (objeto == w_.Controles().CmbTC && (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut)) {
        QPalette p = w_.Controles().CmbTC->palette();
        // The colours come from the application's palette for this control and not from a saved
        // copy, so losing the focus gives back the normal look however often it is repeated.
        const QPalette base = QApplication::palette(w_.Controles().CmbTC);
        const bool foco = evento->type() == QEvent::FocusIn;
        p.setColor(QPalette::Button, foco ? base.color(QPalette::Highlight) : base.color(QPalette::Button));
        p.setColor(QPalette::ButtonText, foco ? base.color(QPalette::HighlightedText) : base.color(QPalette::ButtonText));
        w_.Controles().CmbTC->setPalette(p);
    }
    if (evento->type() == QEvent::KeyPress && (objeto == w_.Controles().CmbTC || objeto == w_.Controles().CmbMoneda))
        if (TeclaDeLista(static_cast<QComboBox*>(objeto), static_cast<QKeyEvent*>(evento))) return true;
    if (caja && w_.Controles().txtfields.contains(caja)) {
        if (evento->type() == QEvent::FocusIn)
            ManejaEvento(QStringLiteral("txtfields_GotFocus"), [&] { txtfields_GotFocus(controles::Indice(caja)); });
        // The edit colours go with the focus.
        if (evento->type() == QEvent::FocusOut) pago::ColoresSinFoco(caja);
        if (evento->type() == QEvent::FocusOut) {
            // The validation is told why the focus left, so it can tell the Tab key from a click
            // or a popup. It runs after the colours are restored and cannot hold back the event,
            // which goes on to the box.
            const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
            ManejaEvento(QStringLiteral("txtfields_Validate"), [&] { txtfields_Validate(caja, razon); });
        }
        if (evento->type() == QEvent::KeyPress) {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            int codigo = controles::CodigoTecla(tecla);
            // Only Shift is passed on here; the window's handler above has already had Ctrl and
            // Alt.
            const int shift = tecla->modifiers() & Qt::ShiftModifier ? 1 : 0;
            if (gTexto().ClsValidar(codigo)) {
                ManejaEvento(QStringLiteral("txtfields_KeyDown"), [&] { txtfields_KeyDown(controles::Indice(caja), codigo, shift); });
                // The accepting keys are the window's: the box does not also move its cursor.
                return true;
            }
            const int original = controles::CodigoCaracter(tecla);
            // Keys that give no character (0) and Tab (9) skip the character handler and go to the
            // box as they are.
            if (original != 0 && original != 9) {
                int ascii = original;
                ManejaEvento(QStringLiteral("txtfields_KeyPress"), [&] { txtfields_KeyPress(caja, ascii); });
                // Three results are possible: 0 swallows the character, a changed code is inserted
                // in its place, and an unchanged one is left for the box to type. If the handler
                // turns 97 ("a") into 65, "A" is inserted at the cursor, replacing any selection,
                // and the original press stops here.
                if (ascii == 0) return true;
                if (ascii != original) {
                    caja->insert(QString(QChar(ascii)));
                    return true;
                }
            }
        }
    }
    // The delivery box is not one of the header boxes, so it has its own branch, with the same
    // colours and accepting keys but no validation on leaving and no character handler.
    if (caja && caja == w_.Controles().txtReparto) {
        if (evento->type() == QEvent::FocusIn) ManejaEvento(QStringLiteral("txtReparto_GotFocus"), [&] { txtReparto_GotFocus(); });
        if (evento->type() == QEvent::FocusOut) pago::ColoresSinFoco(caja);
        if (evento->type() == QEvent::KeyPress) {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            int codigo = controles::CodigoTecla(tecla);
            const int shift = tecla->modifiers() & Qt::ShiftModifier ? 1 : 0;
            if (gTexto().ClsValidar(codigo)) {
                ManejaEvento(QStringLiteral("txtReparto_KeyDown"), [&] { txtReparto_KeyDown(codigo, shift); });
                return true;
            }
        }
    }
    // What nobody used up goes on to the control itself.
    return false;
}

// The base class is asked only when the key filter did not stop the event.
bool FrmMvVentas::eventFilter(QObject* objeto, QEvent* evento) {
    return teclas_.FiltraEvento(objeto, evento) || QMainWindow::eventFilter(objeto, evento);
}

// Handles keys that reach the window itself, for example when no control has the focus. One that
// was already previewed on its way to a control is left out, so Form_KeyDown does not run twice
// for a single press.
bool TeclasVentana::TeclaDeVentana(QKeyEvent* evento) {
    // A key a control passed on was already seen by the window.
    if (EsTeclaVista(evento)) return false;
    int codigo = controles::CodigoTecla(evento);
    // The same mask as in FiltraEvento, so Form_KeyDown reads a shortcut alike by either way.
    int shift = 0;
    if (evento->modifiers() & Qt::ShiftModifier) shift |= 1;
    if (evento->modifiers() & Qt::ControlModifier) shift |= 2;
    if (evento->modifiers() & Qt::AltModifier) shift |= 4;
    ManejaEvento(QStringLiteral("Form_KeyDown"), [&] { Form_KeyDown(codigo, shift); });
    if (codigo == 0) {
        evento->accept();
        return true;
    }
    return false;
}

void FrmMvVentas::keyPressEvent(QKeyEvent* evento) {
    // A key the window did not take goes on to the normal handling of QMainWindow.
    if (!teclas_.TeclaDeVentana(evento)) QMainWindow::keyPressEvent(evento);
}
