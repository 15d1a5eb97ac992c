/*
 * Builds the article lookup window in code, fills it on its first show and routes the keyboard to
 * its commands. The constructor creates the controls and then connects them; showEvent runs
 * Form_Load once and fits the list's columns to the window. The text boxes come from one table and
 * are found again by index or by data field name, not through members of their own. An event
 * filter on the application gives the window its function keys before the focused control sees
 * them. Closing goes through Unload, which either frees the window or ends the program.
 */
#include "items/lookup/FrmConsArticulos.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "items/lookup/ArbolArticulos.h"
#include "items/lookup/ImagenesArticulos.h"
#include "items/lookup/ModeloResultados.h"
#include "lines/ClsCmnCptes.h"
#include "lines/FlexGrid.h"
#include "platform/utilidades/Utilidades.h"
#include "sesion/Inicio.h"
#include "ui/appearance/ModEstilos.h"

namespace {
// Returns the shared pointer by reference, so creating, releasing and destroying the window all
// change the same slot. It starts out null.
FrmConsArticulos*& Compartida() {
    static FrmConsArticulos* v = nullptr;
    return v;
}
// Sizes in this window are written in twips and converted here, so a number passed to Px is not a
// pixel count.
int Px(double twips) { return controles::Pixeles(twips); }

// One text box of the window. indice and campo are the two ways to find it later; tabla goes into
// its tag. A largo of 0 sets no length limit, and an empty tip sets no tooltip.
struct DefCaja {
    int indice;
    const char* campo;
    const char* tabla;
    int largo;
    const char* texto;
    const char* etiqueta;
    const char* tip;
};
// The description box's own lookup marker names no table.
const DefCaja kCajas[] = {
    {0, "DescripcionArticulo", "#DESCRIPCION", 0, "", "&Descripción", "Ingrese el Nombre o parte del Nombre buscado  [Shift D]"},
    {5, "Codigo", "V_MA_ARTICULOS", 25, "", "Codigo &Articulo", "Ingrese el Código o Parte del Código buscado [Shift A]"},
    {1, "DescripcionRubro", "V_TA_RUBROS", 0, "", "Descrip. &Rubro", "Ingrese el Nombre o parte del Nombre buscado [Shift R]"},
    {2, "DescripcionTipo", "V_ta_tipoarticulo", 0, "", "Descrip. &Marca", "Ingrese el Nombre o parte del Nombre buscado [Shift M]"},
    {6, "DescripcionFamilia", "V_TA_FAMILIAS", 0, "", "Descrip. &Familia", "Ingrese el Nombre o parte del Nombre buscado [Shift F]"},
    {4, "NombreProveedor", "VT_PROVEEDORES", 0, "", "&Nombre Proveed.", "Ingrese el Nombre o parte del Nombre buscado [Shift N]"},
    {11, "CodigoArtProveedor", "", 0, "", "Artic.&Proveedor", "Ingrese el Codigo Articulo del Proveedor  [Shift P]"},
    {7, "LISTA", "V_MA_PRECIOSCAB", 4, "1", "Lista de Precios", "Si no informa la lista, se toma el Maestro de Articulos"},
    {3, "CLASE", "", 0, "1", "Clase de Precio", ""},
    {8, "CVENTA", "V_TA_Cpra_Vta", 0, "1", "Cond. de Venta:", ""},
    {9, "NOMBRE", "V_CPTES_MODELO_CAB", 50, "", "Nombre borrador", "Para guardar un borrador debe asignarle un nombre"},
    {10, "DETALLE", "", 50, "", "Observaciones", ""},
};
}  // namespace

// Creates the window on the first call and again after a release. It has no parent, so it lives
// until LiberaInstancia or a delete; use HayInstancia to ask without creating it.
FrmConsArticulos& FrmConsArticulos::Instancia() {
    if (!Compartida()) Compartida() = new FrmConsArticulos;
    return *Compartida();
}
bool FrmConsArticulos::HayInstancia() { return Compartida() != nullptr; }
void FrmConsArticulos::LiberaInstancia() {
    FrmConsArticulos* v = Compartida();
    // The slot is emptied before the window goes, so a call to Instancia in the meantime builds a
    // new window and does not return the dying one.
    Compartida() = nullptr;
    if (v) {
        v->hide();
        // Deletion waits for the event loop because this can run inside the window's own
        // closeEvent, by way of Unload.
        v->deleteLater();
    }
}

FrmConsArticulos::FrmConsArticulos(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmConsArticulos"));
    setWindowTitle(QStringLiteral("Consulta de Articulos"));
    // Closing must not delete the object: Unload decides that, and a second deletion here would
    // clash with its deleteLater.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(Px(12720), Px(7770));
    comunes_ = new ClsCmnCptes;
    // The order is fixed: the controls exist only after ArmaControles, and ConectaEventos works on
    // them.
    ArmaControles();
    ConectaEventos();
    // The window sees every key first, whichever of its controls has the focus.
    qApp->installEventFilter(this);
}

FrmConsArticulos::~FrmConsArticulos() {
    qApp->removeEventFilter(this);
    // The slot is cleared only if it still points here. After LiberaInstancia it may already hold
    // a newer window, which must stay.
    if (Compartida() == this) Compartida() = nullptr;
    delete comunes_;
}

// Searches by the control's index, not by its place in the list: index 5 is the second box. An
// index missing from kCajas gives nullptr, and ArmaControles uses the result unchecked, so its
// index lists and the table must agree.
QLineEdit* FrmConsArticulos::txtFields(int indice) const {
    for (QLineEdit* c : cajas_)
        if (controles::Indice(c) == indice) return c;
    return nullptr;
}

// Copies the boxes into a list of plain widgets, the form the control array is built from; the
// boxes still belong to the window.
controles::ArregloDeControles FrmConsArticulos::Cajas() const {
    QList<QWidget*> l;
    for (QLineEdit* c : cajas_) l.append(c);
    return controles::ArregloDeControles::DeElementos(l);
}

// Upper and lower case count as equal, so "clase" finds "CLASE". With two equal names the first in
// table order would win.
QLineEdit* FrmConsArticulos::CampoPorDato(const QString& campo) const {
    for (QLineEdit* c : cajas_)
        if (controles::DataField(c).compare(campo, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}

QString FrmConsArticulos::TextoCampo(const QString& campo) const {
    QLineEdit* c = CampoPorDato(campo);
    // An unknown field reads as empty text, which a caller cannot tell from an empty box.
    return c ? c->text() : QString();
}

// Creates every box of the table first and places them afterwards, row by row, in the area they
// belong to. Most controls start in their resting state here: the catalogue view, the quantity
// bar, the similar articles and the preview are hidden until other code shows them.
void FrmConsArticulos::ArmaControles() {
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 2);
    raiz->setSpacing(4);

    // Holds the labels by box index until the layouts below take them; the window owns them, so
    // the hash can go when the method ends.
    QHash<int, QLabel*> etiquetas;
    for (const DefCaja& d : kCajas) {
        auto* c = new QLineEdit(QString::fromUtf8(d.texto), this);
        c->setObjectName(QStringLiteral("txtFields"));
        controles::FijaIndice(c, d.indice);
        controles::FijaDataField(c, QString::fromLatin1(d.campo));
        controles::FijaTag(c, QString::fromLatin1(d.tabla));
        // A limit is set only where the table gives one: the price list takes 4 characters, the
        // article code 25.
        if (d.largo > 0) c->setMaxLength(d.largo);
        if (*d.tip) c->setToolTip(QString::fromUtf8(d.tip));
        auto* e = new QLabel(QString::fromUtf8(d.etiqueta), this);
        // With the buddy set, the letter marked by "&" in the label moves the focus to its box.
        e->setBuddy(c);
        etiquetas.insert(d.indice, e);
        cajas_.append(c);
    }

    // Top row: price fields, bar code, quick search, commands.
    auto* arriba = new QHBoxLayout;
    auto* precios = new QGridLayout;
    LblDescLPrecios = new QLabel(QStringLiteral("..."), this);
    LblDescLPrecios->setObjectName(QStringLiteral("LblDescLPrecios"));
    LblDescClasePrecio = new QLabel(QStringLiteral("..."), this);
    LblDescClasePrecio->setObjectName(QStringLiteral("LblDescClasePrecio"));
    LblDescCondicionVenta = new QLabel(QStringLiteral("..."), this);
    LblDescCondicionVenta->setObjectName(QStringLiteral("LblDescCondicionVenta"));
    // Each price row is label, box, description; the order 7, 3, 8 is the order on screen from top
    // to bottom.
    const std::pair<int, QLabel*> filasPrecio[] = {{7, LblDescLPrecios}, {3, LblDescClasePrecio}, {8, LblDescCondicionVenta}};
    int f = 0;
    for (const auto& [i, desc] : filasPrecio) {
        precios->addWidget(etiquetas[i], f, 0);
        txtFields(i)->setFixedWidth(Px(600));
        precios->addWidget(txtFields(i), f, 1);
        precios->addWidget(desc, f, 2);
        ++f;
    }
    arriba->addLayout(precios, 1);

    FrmBC = new QGroupBox(QStringLiteral("Codigo de barra"), this);
    FrmBC->setObjectName(QStringLiteral("FrmBC"));
    TxtBarCode = new QLineEdit(FrmBC);
    TxtBarCode->setObjectName(QStringLiteral("TxtBarCode"));
    TxtBarCode->setToolTip(QStringLiteral("Ingrese el texto a buscar y pulse enter"));
    (new QHBoxLayout(FrmBC))->addWidget(TxtBarCode);
    FrmBC->setFixedWidth(Px(2175));
    arriba->addWidget(FrmBC);

    FrmBuscar = new QGroupBox(QStringLiteral("Busqueda Rápida por Descripción"), this);
    FrmBuscar->setObjectName(QStringLiteral("FrmBuscar"));
    TxtBusqueda = new QLineEdit(FrmBuscar);
    TxtBusqueda->setObjectName(QStringLiteral("TxtBusqueda"));
    TxtBusqueda->setToolTip(QStringLiteral("Ingrese el texto a buscar y pulse enter"));
    CmdAceptarBusqueda = new QPushButton(QStringLiteral("OK"), FrmBuscar);
    CmdAceptarBusqueda->setObjectName(QStringLiteral("CmdAceptarBusqueda"));
    CmdCerrarBusqueda = new QPushButton(QStringLiteral("X"), FrmBuscar);
    CmdCerrarBusqueda->setObjectName(QStringLiteral("CmdCerrarBusqueda"));
    for (QPushButton* b : {CmdAceptarBusqueda, CmdCerrarBusqueda}) b->setFixedWidth(Px(500));
    auto* cb = new QHBoxLayout(FrmBuscar);
    cb->addWidget(TxtBusqueda, 1);
    cb->addWidget(CmdAceptarBusqueda);
    cb->addWidget(CmdCerrarBusqueda);
    FrmBuscar->setFixedWidth(Px(3135));
    arriba->addWidget(FrmBuscar);

    // Makes one command button of the top row. The width is the larger of the design width and the
    // caption plus 16 pixels, so a longer caption widens its button without other changes.
    auto boton = [this](const QString& texto, const char* nombre, int ancho) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nombre));
        // The design width, or the caption's when it needs more: one line of text per button.
        b->setFixedSize(qMax(Px(ancho), b->fontMetrics().horizontalAdvance(texto) + 16), Px(855));
        b->setAutoDefault(false);
        return b;
    };
    auto* comandos = new QVBoxLayout;
    auto* fila = new QHBoxLayout;
    cmdDescargar = boton(QStringLiteral("Descargar Imagenes"), "cmdDescargar", 975);
    CmdAceptaCierra = boton(QStringLiteral("F2-Aceptar y Cerrar"), "CmdAceptaCierra", 975);
    CmdAceptaCierra->setToolTip(QStringLiteral("Acepta y Cierra"));
    CmdConsultar = boton(QStringLiteral("F5 C&onsulta"), "CmdConsultar", 975);
    CmdExpExcel = boton(QStringLiteral("&Exportar Excel"), "CmdExpExcel", 855);
    CmdExpExcel->setToolTip(QStringLiteral("Exportar a Excel"));
    CmdCancelar = boton(QStringLiteral("&Cerrar"), "CmdCancelar", 855);
    for (QPushButton* b : {cmdDescargar, CmdAceptaCierra, CmdConsultar, CmdExpExcel, CmdCancelar}) {
        b->setStyleSheet(QStringLiteral("text-align: center;"));
        fila->addWidget(b);
    }
    comandos->addLayout(fila);
    auto* filaBaja = new QHBoxLayout;
    // Hidden: only an administrator sees it (Form_Load).
    cmdAsignarImagenes = new QPushButton(QStringLiteral("Avanzado"), this);
    cmdAsignarImagenes->setObjectName(QStringLiteral("cmdAsignarImagenes"));
    cmdAsignarImagenes->setAutoDefault(false);
    cmdAsignarImagenes->setFixedWidth(qMax(Px(975), cmdAsignarImagenes->fontMetrics().horizontalAdvance(QStringLiteral("Avanzado")) + 16));
    cmdAsignarImagenes->hide();
    filaBaja->addWidget(cmdAsignarImagenes);
    filaBaja->addStretch(1);
    chkImagenes = new QCheckBox(QStringLiteral("Modo catálogo"), this);
    chkImagenes->setObjectName(QStringLiteral("chkImagenes"));
    filaBaja->addWidget(chkImagenes);
    comandos->addLayout(filaBaja);
    arriba->addLayout(comandos);
    raiz->addLayout(arriba);

    // Middle: trees and filters on the left, results, selection and detail on the right.
    auto* medio = new QHBoxLayout;
    auto* izquierda = new QVBoxLayout;
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    TreeView1 = new QTreeWidget(SSTab1);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView2 = new QTreeWidget(SSTab1);
    TreeView2->setObjectName(QStringLiteral("TreeView2"));
    TreeView2->setHeaderHidden(true);
    TreeView2->setRootIsDecorated(true);
    TreeView2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SSTab1->addTab(TreeView1, QStringLiteral("&Rubros"));
    SSTab1->addTab(TreeView2, QStringLiteral("&Familias"));
    SSTab1->setFixedWidth(Px(2805));
    izquierda->addWidget(SSTab1, 1);
    FrmFiltros = new QGroupBox(QStringLiteral("Filtros Avanzados"), this);
    FrmFiltros->setObjectName(QStringLiteral("FrmFiltros"));
    FrmFiltros->setFixedWidth(Px(2775));
    auto* filtros = new QGridLayout(FrmFiltros);
    int ff = 0;
    // The list of indexes sets the rows from top to bottom. Boxes and labels were created as
    // children of the window and move into the group here; ff keeps counting for the option and
    // search buttons below them.
    for (int i : {0, 5, 1, 2, 6, 4, 11}) {
        etiquetas[i]->setParent(FrmFiltros);
        txtFields(i)->setParent(FrmFiltros);
        filtros->addWidget(etiquetas[i], ff, 0);
        filtros->addWidget(txtFields(i), ff, 1);
        ++ff;
    }
    OptSearch[0] = new QRadioButton(QStringLiteral("Comien&za Con"), FrmFiltros);
    OptSearch[1] = new QRadioButton(QStringLiteral("C&ontiene"), FrmFiltros);
    // Index 0 is "starts with" and 1 is "contains"; Form_Load relies on this when it checks number
    // 1.
    for (int k = 0; k < 2; ++k) {
        OptSearch[k]->setObjectName(QStringLiteral("OptSearch"));
        controles::FijaIndice(OptSearch[k], k);
    }
    filtros->addWidget(OptSearch[0], ff, 0);
    filtros->addWidget(OptSearch[1], ff, 1);
    ++ff;
    CmdBuscar = new QPushButton(QStringLiteral("[F5] &Buscar >>>"), FrmFiltros);
    CmdBuscar->setObjectName(QStringLiteral("CmdBuscar"));
    CmdBuscar->setAutoDefault(false);
    filtros->addWidget(CmdBuscar, ff, 0, 1, 2);
    izquierda->addWidget(FrmFiltros);
    medio->addLayout(izquierda);

    auto* derecha = new QVBoxLayout;
    SSTab2 = new QTabWidget(this);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    auto* pestArticulos = new QWidget(SSTab2);
    auto* capaArticulos = new QVBoxLayout(pestArticulos);
    capaArticulos->setContentsMargins(2, 2, 2, 2);
    modelo_ = new ModeloResultados(this);
    ListView1 = new QTreeView(pestArticulos);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setModel(modelo_);
    ListView1->setRootIsDecorated(false);
    // Lets the view measure one row and take its height for all of them, which keeps long results
    // fast. Rows of different heights would be drawn wrongly.
    ListView1->setUniformRowHeights(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->header()->setSectionsClickable(true);
    // Off, so that the last column keeps the width ArmaColumnasLista gives it.
    ListView1->header()->setStretchLastSection(false);

    // The catalogue view beside the list (catalogue mode only): the article's large picture
    // and the quantity that "+" and "-" step.
    frmImgCatalogo = new QGroupBox(QStringLiteral("Vista catálogo"), pestArticulos);
    frmImgCatalogo->setObjectName(QStringLiteral("frmImgCatalogo"));
    PctImagenCat = new QLabel(frmImgCatalogo);
    PctImagenCat->setObjectName(QStringLiteral("PctImagenCat"));
    PctImagenCat->setAlignment(Qt::AlignCenter);
    PctImagenCat->setMinimumSize(Px(1500), Px(1500));
    // A label asks for the size of its picture. Ignoring that request keeps a large picture from
    // pushing the list aside; the minimum size above still holds.
    PctImagenCat->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // Changes a copy of the control's font, so family and style stay and only the size differs.
    auto grande = [](QWidget* w, int puntos) {
        QFont f = w->font();
        f.setPointSize(puntos);
        w->setFont(f);
    };
    cmdCatAgregar = new QPushButton(QStringLiteral("+"), frmImgCatalogo);
    cmdCatAgregar->setObjectName(QStringLiteral("cmdCatAgregar"));
    cmdCatQuitar = new QPushButton(QStringLiteral("-"), frmImgCatalogo);
    cmdCatQuitar->setObjectName(QStringLiteral("cmdCatQuitar"));
    txtCatcantidad = new QLineEdit(QStringLiteral("1"), frmImgCatalogo);
    txtCatcantidad->setObjectName(QStringLiteral("txtCatcantidad"));
    cmdCatAdd = new QPushButton(QStringLiteral("Agregar"), frmImgCatalogo);
    cmdCatAdd->setObjectName(QStringLiteral("cmdCatAdd"));
    grande(cmdCatAgregar, 24);
    grande(cmdCatQuitar, 24);
    grande(txtCatcantidad, 18);
    grande(cmdCatAdd, 18);
    for (QPushButton* b : {cmdCatAgregar, cmdCatQuitar, cmdCatAdd}) b->setAutoDefault(false);
    auto* cat = new QGridLayout(frmImgCatalogo);
    cat->addWidget(PctImagenCat, 0, 0, 1, 2);
    cat->addWidget(cmdCatAgregar, 1, 0);
    cat->addWidget(cmdCatQuitar, 1, 1);
    cat->addWidget(txtCatcantidad, 2, 0);
    cat->addWidget(cmdCatAdd, 2, 1);
    // Spare height goes to the picture; the button and quantity rows keep their own.
    cat->setRowStretch(0, 1);
    frmImgCatalogo->hide();
    auto* listaYCatalogo = new QHBoxLayout;
    listaYCatalogo->setContentsMargins(0, 0, 0, 0);
    // Picture and list share the width 30 to 70. While the frame is hidden it takes no room and
    // the list gets the full width.
    listaYCatalogo->addWidget(frmImgCatalogo, 30);
    listaYCatalogo->addWidget(ListView1, 70);
    capaArticulos->addLayout(listaYCatalogo, 1);

    FrmCantidad = new QFrame(pestArticulos);
    FrmCantidad->setObjectName(QStringLiteral("FrmCantidad"));
    FrmCantidad->setFrameShape(QFrame::Box);
    FrmCantidad->setAutoFillBackground(true);
    LblDescripcion = new QLabel(FrmCantidad);
    LblDescripcion->setObjectName(QStringLiteral("LblDescripcion"));
    TxtUnidad = new QLineEdit(FrmCantidad);
    TxtUnidad->setObjectName(QStringLiteral("TxtUnidad"));
    TxtUnidad->setFixedWidth(Px(700));
    TxtCantidad = new QLineEdit(FrmCantidad);
    TxtCantidad->setObjectName(QStringLiteral("TxtCantidad"));
    TxtCantidad->setToolTip(QStringLiteral("Ingrese la cantidad y pulse enter"));
    CmdAceptarCantidad = new QPushButton(QStringLiteral("&Aceptar"), FrmCantidad);
    CmdAceptarCantidad->setObjectName(QStringLiteral("CmdAceptarCantidad"));
    CmdCerrarCantidad = new QPushButton(QStringLiteral("&Cancelar"), FrmCantidad);
    CmdCerrarCantidad->setObjectName(QStringLiteral("CmdCerrarCantidad"));
    auto* cc = new QGridLayout(FrmCantidad);
    cc->addWidget(LblDescripcion, 0, 0, 1, 4);
    cc->addWidget(TxtUnidad, 1, 0);
    cc->addWidget(TxtCantidad, 1, 1);
    cc->addWidget(CmdAceptarCantidad, 1, 2);
    cc->addWidget(CmdCerrarCantidad, 1, 3);
    // Hidden, the bar takes no space under the list.
    FrmCantidad->hide();
    capaArticulos->addWidget(FrmCantidad);
    SSTab2->addTab(pestArticulos, QStringLiteral("Artículos"));

    auto* pestBorrador = new QWidget(SSTab2);
    auto* capaBorrador = new QVBoxLayout(pestBorrador);
    capaBorrador->setContentsMargins(2, 2, 2, 2);
    // The FlexGrid holds the cells and acts as the model; the table view only displays it. Both
    // carry the same name, so tell them apart by type.
    MSFlexGrid2 = new FlexGrid(this);
    MSFlexGrid2->SetName(QStringLiteral("MSFlexGrid2"));
    VistaGrilla2 = new QTableView(pestBorrador);
    VistaGrilla2->setObjectName(QStringLiteral("MSFlexGrid2"));
    VistaGrilla2->setModel(MSFlexGrid2);
    VistaGrilla2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VistaGrilla2->setSelectionMode(QAbstractItemView::SingleSelection);
    VistaGrilla2->horizontalHeader()->hide();
    VistaGrilla2->verticalHeader()->hide();
    capaBorrador->addWidget(VistaGrilla2, 1);
    // A child of the viewport, not of the view, so that its position is counted in the same
    // coordinates as the cells it covers. Form_Load hands it to comunes_ together with the grid.
    txtEdit2 = new QLineEdit(VistaGrilla2->viewport());
    txtEdit2->setObjectName(QStringLiteral("txtEdit2"));
    txtEdit2->setFrame(false);
    txtEdit2->hide();
    // Boxes 9 and 10, the draft's name and remarks, were made with the others at the start and
    // find their place on this page.
    auto* pie = new QGridLayout;
    pie->addWidget(etiquetas[9], 0, 0);
    pie->addWidget(txtFields(9), 0, 1);
    pie->addWidget(etiquetas[10], 1, 0);
    pie->addWidget(txtFields(10), 1, 1);
    CmdGuardaBorrador = new QPushButton(QStringLiteral("Guardar"), pestBorrador);
    CmdGuardaBorrador->setObjectName(QStringLiteral("CmdGuardaBorrador"));
    CmdGuardaBorrador->setToolTip(QStringLiteral("Guarda Borrador"));
    CmdVaciar = new QPushButton(QStringLiteral("Vaciar"), pestBorrador);
    CmdVaciar->setObjectName(QStringLiteral("CmdVaciar"));
    CmdVaciar->setToolTip(QStringLiteral("Borra todos los Items ingresados"));
    CmdSolicitudCpra = new QPushButton(QStringLiteral("Generar Solicitud de Compra"), pestBorrador);
    CmdSolicitudCpra->setObjectName(QStringLiteral("CmdSolicitudCpra"));
    pie->addWidget(CmdGuardaBorrador, 0, 2);
    pie->addWidget(CmdVaciar, 0, 3);
    pie->addWidget(CmdSolicitudCpra, 1, 2, 1, 2);
    capaBorrador->addLayout(pie);
    SSTab2->addTab(pestBorrador, QStringLiteral("Borrador"));
    // The tabs get three parts of the spare height and the detail panel, added further down, gets
    // one.
    derecha->addWidget(SSTab2, 3);

    // The similar articles of the article on show, between the tabs and the detail panel.
    LblSimilares = new QLabel(QStringLiteral("Articulos Similares"), this);
    LblSimilares->setObjectName(QStringLiteral("LblSimilares"));
    MSFlexGrid1 = new FlexGrid(this);
    MSFlexGrid1->SetName(QStringLiteral("MSFlexGrid1"));
    VistaGrilla1 = new QTableView(this);
    VistaGrilla1->setObjectName(QStringLiteral("MSFlexGrid1"));
    VistaGrilla1->setModel(MSFlexGrid1);
    VistaGrilla1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VistaGrilla1->setSelectionMode(QAbstractItemView::SingleSelection);
    VistaGrilla1->setSelectionBehavior(QAbstractItemView::SelectRows);
    VistaGrilla1->horizontalHeader()->hide();
    VistaGrilla1->verticalHeader()->hide();
    VistaGrilla1->setFixedHeight(Px(1200));
    // The row height follows the font plus 4 pixels, so several rows fit into the fixed height of
    // this small grid.
    VistaGrilla1->verticalHeader()->setDefaultSectionSize(VistaGrilla1->fontMetrics().height() + 4);
    LblSimilares->hide();
    VistaGrilla1->hide();
    derecha->addWidget(LblSimilares);
    derecha->addWidget(VistaGrilla1);

    FrmDetalle = new QGroupBox(this);
    FrmDetalle->setObjectName(QStringLiteral("FrmDetalle"));
    auto* det = new QHBoxLayout(FrmDetalle);
    // This box is in no layout and stays hidden; Inicializa empties it.
    TxtOculto = new QLineEdit(FrmDetalle);
    TxtOculto->setObjectName(QStringLiteral("TxtOculto"));
    TxtOculto->hide();
    PctImagen = new QLabel(FrmDetalle);
    PctImagen->setObjectName(QStringLiteral("PctImagen"));
    PctImagen->setAlignment(Qt::AlignCenter);
    // A fixed size, so that the panel does not jump when the next article has a picture of another
    // size or none.
    PctImagen->setFixedSize(Px(1800), Px(2160));
    det->addWidget(PctImagen);
    auto* notasYDatos = new QVBoxLayout;
    TxtNotas = new QPlainTextEdit(FrmDetalle);
    TxtNotas->setObjectName(QStringLiteral("TxtNotas"));
    TxtNotas->setReadOnly(true);
    TxtNotas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    notasYDatos->addWidget(TxtNotas, 1);
    auto* datos = new QHBoxLayout;
    lblDatos = new QLabel(FrmDetalle);
    lblDatos->setObjectName(QStringLiteral("lblDatos"));
    lblMasDatos = new QLabel(FrmDetalle);
    lblMasDatos->setObjectName(QStringLiteral("lblMasDatos"));
    lblMasdatos2 = new QLabel(FrmDetalle);
    lblMasdatos2->setObjectName(QStringLiteral("lblMasdatos2"));
    // The three labels share the width equally, and their text can be selected with the mouse for
    // copying.
    for (QLabel* l : {lblDatos, lblMasDatos, lblMasdatos2}) {
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        datos->addWidget(l, 1);
    }
    notasYDatos->addLayout(datos);
    det->addLayout(notasYDatos, 1);
    // The third grid belongs to the window, while its view sits in the detail panel.
    MSFlexGrid3 = new FlexGrid(this);
    MSFlexGrid3->SetName(QStringLiteral("MSFlexGrid3"));
    VistaGrilla3 = new QTableView(FrmDetalle);
    VistaGrilla3->setObjectName(QStringLiteral("MSFlexGrid3"));
    VistaGrilla3->setModel(MSFlexGrid3);
    VistaGrilla3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VistaGrilla3->horizontalHeader()->hide();
    VistaGrilla3->verticalHeader()->hide();
    VistaGrilla3->setFixedWidth(Px(4500));
    VistaGrilla3->verticalHeader()->setDefaultSectionSize(VistaGrilla3->fontMetrics().height() + 4);
    det->addWidget(VistaGrilla3);
    CmdFichaStock = new QPushButton(QStringLiteral("&Ficha Stock"), FrmDetalle);
    CmdFichaStock->setObjectName(QStringLiteral("CmdFichaStock"));
    CmdMaestroart = new QPushButton(QStringLiteral("&Maestro"), FrmDetalle);
    CmdMaestroart->setObjectName(QStringLiteral("CmdMaestroart"));
    auto* botonesDet = new QVBoxLayout;
    botonesDet->addWidget(CmdFichaStock);
    botonesDet->addWidget(CmdMaestroart);
    det->addLayout(botonesDet);
    FrmDetalle->setMinimumHeight(Px(1200));
    derecha->addWidget(FrmDetalle, 1);
    medio->addLayout(derecha, 1);
    raiz->addLayout(medio, 1);

    // The preview of the picture commands: over the window while a run lasts.
    PicLogo = new QLabel(this);
    PicLogo->setObjectName(QStringLiteral("PicLogo"));
    PicLogo->setFrameShape(QFrame::Box);
    PicLogo->setAutoFillBackground(true);
    PicLogo->setAlignment(Qt::AlignCenter);
    // The preview belongs to no layout, so code that shows it must also give it its place and
    // size.
    PicLogo->hide();

    sbStatusBar = new QLabel(this);
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    sbStatusBar->setFixedHeight(Px(255));
    raiz->addWidget(sbStatusBar);
}

void FrmConsArticulos::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Only the first show loads the data. Later shows of the same window keep its contents and
    // just fit the columns again.
    if (!cargada_) Form_Load();
    ArmaColumnasLista();
    // The list takes the focus once on screen, as the opening asked while it was hidden.
    if (!pBuscarPorCodigoDeBarra) QTimer::singleShot(0, ListView1, [this] { ListView1->setFocus(); });
}

// Runs once per window. The mode flags and pBuscarPorCodigoDeBarra have to be set before the
// window is first shown, because they are read here and a later change does not repeat this step.
void FrmConsArticulos::Form_Load() {
    if (cargada_) return;
    // Set before the work starts, so that a show event raised along the way does not load
    // everything a second time.
    cargada_ = true;
    if (!EsVentas && !EsCompras && !EsStock) {
        QString cadena;
        VerificaConexion(false, QString(), cadena, 3);
    }
    sbStatusBar->setText(QStringLiteral("  ") + gDB().gUsuario);
    // Adds to the existing title, which is right only because the method runs once; a second run
    // would append the row limit again.
    setWindowTitle(windowTitle() + QStringLiteral(" (Se muestran hasta ") + gTopDefault + QStringLiteral(" registros)"));
    Utilidades::CentraFormulario(this, 0);
    CargarRubros();
    CargarFamilias();
    Encolumnar(1);
    AplicaEstiloFormulario(this, true, -1);
    rutaImagenes_ = Cfg(QStringLiteral("RutaImagenes")).trimmed();
    // With no folder configured, the default is stored and then read back, so rutaImagenes_ holds
    // what the configuration returns and not an assumed value.
    if (rutaImagenes_.isEmpty()) {
        GrabaDfg(QStringLiteral("RutaImagenes"), QStringLiteral("Imagenes\\ImagenesWeb\\"), QString(), 0,
                 QStringLiteral("DATOS"), true, false);
        rutaImagenes_ = Cfg(QStringLiteral("RutaImagenes")).trimmed();
    }
    // The hidden picture command is an administrator's.
    cmdAsignarImagenes->setVisible(imagenes::EsAdministrador());
    SSTab1->setCurrentIndex(0);
    // Of the three grids only the draft grid and its editor are handed over; the null arguments
    // leave the other places empty.
    comunes_->InicializaGrids(nullptr, MSFlexGrid2, nullptr, nullptr, txtEdit2, nullptr, this, QStringLiteral("IR"), nullptr);
    SSTab2->setCurrentIndex(0);
    Inicializa();
    // The filters start out as "contains". Button 0 goes off by itself, since radio buttons of one
    // parent exclude each other.
    OptSearch[1]->setChecked(true);
    ArmaColumnasLista();
    if (pBuscarPorCodigoDeBarra) TxtBarCode->setFocus();
}

void FrmConsArticulos::Inicializa() {
    TxtOculto->clear();
    // Sets the focus only on a visible window; for the opening, showEvent asks for it again
    // through a timer.
    if (isVisible()) ListView1->setFocus();
}

// Gives each column its share of the width of the tabs: a share of 0.15 in 1000 pixels makes 150.
// A column that comes to less than one pixel is hidden, so a share of 0 is the way to leave a
// column out.
void FrmConsArticulos::ArmaColumnasLista() {
    const double ancho = SSTab2->width();
    for (int k = 0; k < ModeloResultados::kColumnas; ++k) {
        const int w = int(ancho * ModeloResultados::kProporciones[k]);
        if (w <= 0) ListView1->setColumnHidden(k, true);
        else {
            // Shown again explicitly, because an earlier call at a smaller width may have hidden
            // it.
            ListView1->setColumnHidden(k, false);
            ListView1->setColumnWidth(k, w);
        }
    }
}

// The single way out, for the close button and for code alike. After it the window is not used
// again: cerrando_ stays set and the object is waiting for deletion, or the program is ending.
void FrmConsArticulos::Unload() {
    // hide and the steps after it can lead back here; the flag makes a second call do nothing.
    if (cerrando_) return;
    cerrando_ = true;
    // Code that needs the article's code or description must take them before this point.
    pIdArticulo.clear();
    pDescripcion.clear();
    // Opened from another form, the window just goes away. The shared one is released through
    // LiberaInstancia so that the slot is emptied too; a window created separately deletes itself.
    if (DesdeForm) {
        hide();
        if (Compartida() == this) LiberaInstancia();
        else deleteLater();
        return;
    }
    // A program of its own: closing the screen ends it.
    hide();
    // The shared objects are released while the application still exists. quit only asks the event
    // loop to end, so the calls already running still return normally.
    LiberaObjetosGlobales();
    QCoreApplication::quit();
}

void FrmConsArticulos::closeEvent(QCloseEvent* e) {
    e->accept();
    Unload();
}

// Sees the events of the whole program, since it is installed on the application. Returning true
// stops an event before its target gets it, so true is returned only when Teclas or
// EventoDeControl has dealt with it.
bool FrmConsArticulos::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(o);
        // The test on window() leaves keys of other windows alone. The cast also drops objects
        // that are not widgets, such as the native window handle through which a key passes first.
        if (w && w->window() == this && Teclas(static_cast<QKeyEvent*>(e))) return true;
    }
    // EventoDeControl receives events of foreign objects as well and has to recognise its own
    // controls by o.
    if (o != qApp && EventoDeControl(o, e)) return true;
    return QWidget::eventFilter(o, e);
}

// Handles F5 and F2 as commands and Shift with a letter as a jump to a filter box. True means the
// key is used up; false lets it go on to its control.
bool FrmConsArticulos::Teclas(QKeyEvent* e) {
    // Keeps just the three modifiers that matter, so that the keypad flag, for example, does not
    // upset the comparisons below.
    const Qt::KeyboardModifiers m = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Shift alone excludes the two keys, but other combinations count: Ctrl+F5 searches like F5,
    // while Shift+F5 falls through and finds no destination in the table.
    if ((e->key() == Qt::Key_F5 || e->key() == Qt::Key_F2) && m != Qt::ShiftModifier) {
        // Taken here once: the key would otherwise come back up from the control to the window.
        if (e->key() == Qt::Key_F5) CmdConsultar_Click();
        else CmdAceptaCierra_Click();
        return true;
    }
    if (m != Qt::ShiftModifier) return false;
    // Capitals are typed in text boxes and in the grid editor: only elsewhere Shift+letter jumps.
    if (qobject_cast<QLineEdit*>(QApplication::focusWidget())) return false;
    // Maps the letter to a data field name, not to a box index; the table is built on the first
    // use and shared from then on. The names must match campo in kCajas, and the letters match
    // those shown in the tooltips.
    static const QHash<int, QString> destinos = {
        {Qt::Key_D, QStringLiteral("DescripcionArticulo")}, {Qt::Key_A, QStringLiteral("Codigo")},
        {Qt::Key_R, QStringLiteral("DescripcionRubro")},    {Qt::Key_M, QStringLiteral("DescripcionTipo")},
        {Qt::Key_F, QStringLiteral("DescripcionFamilia")},  {Qt::Key_N, QStringLiteral("NombreProveedor")},
        {Qt::Key_P, QStringLiteral("CodigoArtProveedor")}};
    const auto it = destinos.constFind(e->key());
    if (it == destinos.constEnd()) return false;
    // The focus moves, yet the result stays false, so the key press still reaches the control it
    // was sent to.
    if (QLineEdit* c = CampoPorDato(*it)) c->setFocus();
    return false;
}
