/*
 * Shows the result of a SQL statement one page at a time, with paging, sorting, searching, column
 * choice and export around it. LoadKvDBGrid takes the statement apart and resets the state,
 * CargarCampos probes its fields, CargarPaginas counts the rows, and CargarGrid builds, runs and
 * shows the statement of the current page. A sort reloads the page alone; a search changes
 * mFiltroBusqueda and sets mTotalRegistros to 0, which forces a new count. GrillaFlex reports
 * keys, focus and cell moves as signals, which KvDbGrid turns into page changes and events for its
 * host.
 */
#include "grid/KvDbGrid.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "access/Conexion.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "grid/CamposConsulta.h"
#include "grid/FrmCampos.h"
#include "grid/ModExportarExcel.h"
#include "grid/TextoCelda.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/Lanzador.h"
#include "routines/ModFormatos.h"
#include "ui/appearance/Dll_Display.h"
#include "ui/actionbar/BolsaPropiedades.h"

namespace grilla {

// Gives a Qt table the row numbers of a flex grid: row 0 holds the captions and data row n is row
// n - 1 of the Qt model. Row() and Col() use the flex numbers, while model indexes use the Qt
// ones.
GrillaFlex::GrillaFlex(QWidget* parent) : QTableView(parent), modelo_(new ModeloPagina(this)) {
    setModel(modelo_);
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    // A text wider than its column is cut at the edge, as a flex grid shows it.
    setTextElideMode(Qt::ElideNone);
    horizontalHeader()->setHighlightSections(false);
    // A flex grid takes any width, down to a pixel: such columns are the hidden ones.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(controles::Pixeles(300));
    QFont f(QStringLiteral("Segoe UI"), 9);
    setFont(f);
    QFont cabecera = f;
    cabecera.setBold(true);
    horizontalHeader()->setFont(cabecera);
    setStyleSheet(QStringLiteral("QTableView { background: rgb(250,250,250); gridline-color: rgb(220,220,220);"
                                 " selection-background-color: rgb(200,220,255); selection-color: black; }"));
}

// A row out of range goes to the nearest end: with 11 rows, captions included, 50 becomes 10,
// which is model row 9. Row 0 is stored without moving the current cell, since the captions have
// no model index. The inner max keeps the upper bound from falling below 0 in an empty grid, where
// std::clamp would be undefined.
void GrillaFlex::setRow(int fila) {
    fila_ = std::clamp(fila, 0, std::max(0, Rows() - 1));
    if (fila_ >= 1) setCurrentIndex(modelo_->index(fila_ - 1, col_));
}

void GrillaFlex::setCol(int col) {
    col_ = std::clamp(col, 0, std::max(0, Cols() - 1));
    if (fila_ >= 1) setCurrentIndex(modelo_->index(fila_ - 1, col_));
}

int GrillaFlex::ColWidth(int col) const { return controles::Twips(columnWidth(col)); }
void GrillaFlex::setColWidth(int col, int twips) { setColumnWidth(col, std::max(0, controles::Pixeles(twips))); }

// Moves the column while currentChanged still updates fila_ and col_ but emits nothing. The caller
// has to do what the signals would have done.
void GrillaFlex::MueveColumnaCallada(int col) {
    callada_ = true;
    setCol(col);
    callada_ = false;
}

// The order matters: on a move by key or mouse, SaleCelda goes out while fila_ and col_ still name
// the cell being left, so its listeners can clear that cell. The new position is stored next, and
// then EntraCelda and CambiaFilaCol report it.
void GrillaFlex::currentChanged(const QModelIndex& actual, const QModelIndex& anterior) {
    const bool avisa = !callada_ && actual.isValid() && actual != anterior;
    if (avisa && anterior.isValid()) emit SaleCelda();
    QTableView::currentChanged(actual, anterior);
    if (actual.isValid()) {
        fila_ = actual.row() + 1;
        col_ = actual.column();
    }
    if (avisa) {
        emit EntraCelda();
        emit CambiaFilaCol();
    }
}

int CaracterTecleado(const QKeyEvent& e) {
    const int c = controles::CodigoCaracter(&e);
    return c == 127 ? 0 : c;  // Delete types nothing
}

// Packs the modifiers into one bit mask: Shift 1, Ctrl 2, Alt 4. Ctrl with Shift gives 3.
int EstadoShift(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

// The same kind of mask for mouse buttons: left 1, right 2, middle 4. A press passes the one
// button that changed, a mouse move the set held down.
int BotonRaton(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

// The signals go out before the view handles the key, so TeclaGrilla sees the row and column as
// they were before an arrow moves them. The code travels by reference: a listener may change it,
// and the test for the page keys below reads the changed value.
void GrillaFlex::keyPressEvent(QKeyEvent* e) {
    int codigo = controles::CodigoTecla(e);
    int shift = EstadoShift(e->modifiers());
    emit TeclaAbajo(codigo, shift);
    if (int ascii = CaracterTecleado(*e)) emit TeclaPulsada(ascii);
    if (codigo == 33 || codigo == 34) return;  // the page turned: the old page's cell means nothing
    QTableView::keyPressEvent(e);
}

void GrillaFlex::keyReleaseEvent(QKeyEvent* e) {
    // A key held down repeats its release events too; the listeners get the one real release.
    if (!e->isAutoRepeat()) {
        int codigo = controles::CodigoTecla(e);
        int shift = EstadoShift(e->modifiers());
        emit TeclaArriba(codigo, shift);
    }
    QTableView::keyReleaseEvent(e);
}

void GrillaFlex::mousePressEvent(QMouseEvent* e) {
    // The position is given in twips, the unit of the other measures the host exchanges with the
    // grid.
    int boton = BotonRaton(e->button());
    int shift = EstadoShift(e->modifiers());
    float x = float(controles::Twips(qRound(e->position().x())));
    float y = float(controles::Twips(qRound(e->position().y())));
    emit BotonAbajo(boton, shift, x, y);
    QTableView::mousePressEvent(e);
}

void GrillaFlex::focusInEvent(QFocusEvent* e) {
    QTableView::focusInEvent(e);
    emit EntraFoco();
}

void GrillaFlex::focusOutEvent(QFocusEvent* e) {
    QTableView::focusOutEvent(e);
    emit SaleFoco();
}

}  // namespace grilla

using namespace grilla;

namespace {

const QStringList kTamanos{"5", "10", "15", "20", "25", "30", "35", "40", "45", "50", "100", "500", "1000", "2000"};
const QColor kAscendente(217, 246, 210), kDescendente(238, 214, 238), kEncontrado(192, 232, 232);
const QColor kAmarillo(255, 255, 0);

// The low byte is red and the third byte blue, the reverse of the usual RGB notation: 0xFFFF00
// gives red 0, green 255, blue 255, which is cyan.
QColor ColorVB(unsigned int vb) { return QColor(vb & 0xFF, (vb >> 8) & 0xFF, (vb >> 16) & 0xFF); }

QToolButton* Boton(const QString& texto, const QString& tip, QWidget* padre) {
    auto* b = new QToolButton(padre);
    b->setText(texto);
    b->setToolTip(tip);
    return b;
}

}  // namespace

KvDbGrid::KvDbGrid(QWidget* parent) : QWidget(parent) {
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    // Filter bar.
    FrmFiltros = new QWidget(this);
    FrmFiltros->setObjectName(QStringLiteral("FrmFiltros"));
    auto* filtros = new QHBoxLayout(FrmFiltros);
    filtros->setContentsMargins(0, 0, 0, 0);
    auto* etiqueta = new QLabel(QStringLiteral("Registros:"), this);
    QFont negrita = etiqueta->font();
    negrita.setBold(true);
    etiqueta->setFont(negrita);
    CboRegistros = new QComboBox(this);
    CboRegistros->setObjectName(QStringLiteral("CboRegistros"));
    CboRegistros->setEditable(true);
    CboRegistros->addItems(kTamanos);
    // No size is selected yet; ActualizarBarras writes the real page size here after the first
    // page is loaded.
    CboRegistros->setCurrentIndex(-1);
    CboRegistros->lineEdit()->setValidator(nullptr);
    txtBuscar = new QLineEdit(this);
    txtBuscar->setObjectName(QStringLiteral("txtBuscar"));
    CboFiltroCampo = new QComboBox(this);
    CboFiltroCampo->setObjectName(QStringLiteral("CboFiltroCampo"));
    BtnBuscar = Boton(QStringLiteral("Buscar"), QStringLiteral("Buscar"), this);
    auto* menuBuscar = new QMenu(BtnBuscar);
    // The data of each entry has to equal its place in the menu counted from 1, because MarcaMenu
    // compares the stored value with the position to decide which entry gets the mark.
    menuBuscar->addAction(QStringLiteral("  Buscar en Página Actual"))->setData(1);
    menuBuscar->addAction(QStringLiteral("  Buscar en todas las Páginas"))->setData(2);
    BtnBuscar->setMenu(menuBuscar);
    // The button itself runs the search and its arrow opens the menu. BtnOrden opens its menu at
    // once, as it has no action of its own.
    BtnBuscar->setPopupMode(QToolButton::MenuButtonPopup);
    BtnActualizar = Boton(QStringLiteral("Actualizar"), QStringLiteral("Actualizar"), this);
    BtnAjustar = Boton(QStringLiteral("Ajustar Columnas"), QStringLiteral("Ajustar Columnas"), this);
    BtnExcel = Boton(QStringLiteral("Excel"), QStringLiteral("Exportar a Excel"), this);
    CmdCancel = new QPushButton(QStringLiteral("Cancelar carga..."), this);
    CmdCancel->hide();
    PicMsg = new QLabel(this);
    PicMsg->hide();
    Pbar = new QProgressBar(this);
    Pbar->setRange(0, 100);
    Pbar->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{etiqueta, CboRegistros, txtBuscar, CboFiltroCampo, BtnBuscar, BtnActualizar,
                                                      BtnAjustar, BtnExcel, CmdCancel})
        filtros->addWidget(w);
    // The message box and the progress bar share the rest of the bar; one shows at a time.
    PicMsg->setObjectName(QStringLiteral("PicMsg"));
    PicMsg->setFont(QFont(QStringLiteral("Calibri"), 9));
    PicMsg->setMinimumWidth(controles::Pixeles(1275));
    PicMsg->setAlignment(Qt::AlignCenter);
    filtros->addWidget(PicMsg, 1);
    filtros->addWidget(Pbar, 1);
    // The grid and its hidden cell editor.
    MsFlexGrid = new GrillaFlex(this);
    MsFlexGrid->setObjectName(QStringLiteral("MSFlexGrid1"));
    txtEdit = new QLineEdit(MsFlexGrid);
    txtEdit->setObjectName(QStringLiteral("txtEdit1"));
    txtEdit->hide();
    // Command bar.
    FrmComandos = new QWidget(this);
    FrmComandos->setObjectName(QStringLiteral("FrmComandos"));
    auto* comandos = new QHBoxLayout(FrmComandos);
    comandos->setContentsMargins(0, 0, 0, 0);
    cmdPrimero = new QPushButton(QStringLiteral("|<"), this);
    cmdPrimero->setToolTip(QStringLiteral("Primer Página"));
    cmdAnterior = new QPushButton(QStringLiteral("<"), this);
    cmdAnterior->setToolTip(QStringLiteral("Página Anterior"));
    lblPaginas = new QLabel(QStringLiteral("Página 1 de 1"), this);
    lblPaginas->setFont(negrita);
    lblPaginas->setAlignment(Qt::AlignCenter);
    cmdSiguiente = new QPushButton(QStringLiteral(">"), this);
    cmdSiguiente->setToolTip(QStringLiteral("Página Siguiente"));
    cmdUltimo = new QPushButton(QStringLiteral(">|"), this);
    cmdUltimo->setToolTip(QStringLiteral("Última Página"));
    cboPagSelect = new QComboBox(this);
    cboPagSelect->setObjectName(QStringLiteral("cboPagSelect"));
    ImgOrdenN = Boton(QStringLiteral("="), QStringLiteral("Orden Natural"), this);
    ImgOrdenAsc = Boton(QStringLiteral("▲"), QStringLiteral("Orden Ascendente"), this);
    ImgOrdenDesc = Boton(QStringLiteral("▼"), QStringLiteral("Orden Descendente"), this);
    BtnOrden = Boton(QStringLiteral("Orden"), QStringLiteral("Opciones de Ordenamiento"), this);
    auto* menuOrden = new QMenu(BtnOrden);
    menuOrden->addAction(QStringLiteral("  Ordemaniento Individual"))->setData(1);
    menuOrden->addAction(QStringLiteral("  Ordenamiento Múltiple"))->setData(2);
    BtnOrden->setMenu(menuOrden);
    BtnOrden->setPopupMode(QToolButton::InstantPopup);
    cmdColumnas = new QPushButton(QStringLiteral("Columnas"), this);
    cmdColumnas->hide();
    LblTotalReg = new QLabel(QStringLiteral("Total Reg: "), this);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdPrimero, cmdAnterior, lblPaginas, cmdSiguiente, cmdUltimo,
                                                      new QLabel(QStringLiteral("Página:"), this), cboPagSelect, ImgOrdenAsc,
                                                      ImgOrdenDesc, ImgOrdenN, BtnOrden, cmdColumnas, LblTotalReg})
        comandos->addWidget(w);
    comandos->addStretch(1);
    StatusBar1 = new QStatusBar(this);
    // The bars, the grid and the status bar enter the layout here, not where they are created.
    Distribuye();

    connect(cmdPrimero, &QPushButton::clicked, this, &KvDbGrid::cmdPrimero_Click);
    connect(cmdAnterior, &QPushButton::clicked, this, &KvDbGrid::cmdAnterior_Click);
    connect(cmdSiguiente, &QPushButton::clicked, this, &KvDbGrid::cmdSiguiente_Click);
    connect(cmdUltimo, &QPushButton::clicked, this, &KvDbGrid::cmdUltimo_Click);
    // activated comes from a choice by the user and not from setCurrentIndex, so MostrarPagina can
    // select the page in the list without loading it a second time.
    connect(cboPagSelect, &QComboBox::activated, this, [this] { cboPagSelect_Click(); });
    connect(CboRegistros, &QComboBox::activated, this, [this] { CboRegistros_Click(); });
    connect(CboRegistros->lineEdit(), &QLineEdit::returnPressed, this, &KvDbGrid::CboRegistros_Enter);
    connect(CmdCancel, &QPushButton::clicked, this, &KvDbGrid::cmdCancel_Click);
    connect(cmdColumnas, &QPushButton::clicked, this, &KvDbGrid::cmdColumnas_Click);
    connect(ImgOrdenAsc, &QToolButton::clicked, this, &KvDbGrid::ImgOrdenAsc_Click);
    connect(ImgOrdenDesc, &QToolButton::clicked, this, &KvDbGrid::ImgOrdenDesc_Click);
    connect(ImgOrdenN, &QToolButton::clicked, this, &KvDbGrid::ImgOrdenN_Click);
    connect(BtnBuscar, &QToolButton::clicked, this, &KvDbGrid::BuscarTexto);
    connect(txtBuscar, &QLineEdit::returnPressed, this, &KvDbGrid::BuscarTexto);
    connect(BtnActualizar, &QToolButton::clicked, this, &KvDbGrid::Actualizar);
    connect(BtnAjustar, &QToolButton::clicked, this, [this] {
        AjustarColumnas();
        emit ColumnasAjustadas();
    });
    connect(BtnExcel, &QToolButton::clicked, this, &KvDbGrid::Excel_Click);
    connect(menuBuscar, &QMenu::triggered, this, [this](QAction* a) { setFind(a->data().toInt()); });
    connect(menuOrden, &QMenu::triggered, this, [this](QAction* a) { setOrder(a->data().toInt()); });
    connect(MsFlexGrid, &GrillaFlex::TeclaAbajo, this, &KvDbGrid::TeclaGrilla);
    connect(MsFlexGrid, &GrillaFlex::TeclaPulsada, this, &KvDbGrid::GridKeyPress);
    connect(MsFlexGrid, &GrillaFlex::TeclaArriba, this, &KvDbGrid::GridKeyUp);
    connect(MsFlexGrid, &GrillaFlex::BotonAbajo, this, &KvDbGrid::GridMouseDown);
    connect(MsFlexGrid, &GrillaFlex::EntraFoco, this, &KvDbGrid::GridGotFocus);
    connect(MsFlexGrid, &GrillaFlex::SaleFoco, this, &KvDbGrid::GridLostFocus);
    connect(MsFlexGrid, &GrillaFlex::SaleCelda, this, &KvDbGrid::SaleCeldaGrilla);
    connect(MsFlexGrid, &GrillaFlex::EntraCelda, this, &KvDbGrid::EntraCeldaGrilla);
    connect(MsFlexGrid, &GrillaFlex::CambiaFilaCol, this, &KvDbGrid::GridRowColChange);
    // A click on the cell that is already current sends no cell change. It is painted here as
    // well, because it loses its colour when the editor takes the focus.
    connect(MsFlexGrid, &QTableView::clicked, this, [this] {
        if (pPintaFilaSel) PintaCelda(true);
        emit GridClick();
    });
    connect(MsFlexGrid, &QTableView::doubleClicked, this, [this] { emit GridDblClick(); });
    connect(txtEdit, &QLineEdit::textChanged, this, [this] { emit EditChange(); });
    txtEdit->setMouseTracking(true);
    txtEdit->installEventFilter(this);
    // Stays disabled until LoadKvDBGrid has a statement to work with.
    setEnabled(false);
}

KvDbGrid::~KvDbGrid() {
    // Closing the window moves the focus out of the children (an edited page-size combo then
    // reports a choice): nothing of theirs may reach this control while it is being destroyed.
    for (QObject* hijo : findChildren<QObject*>()) QObject::disconnect(hijo, nullptr, this, nullptr);
    // txtEdit is deleted by the base class after this body has run, so its last events must no
    // longer be sent to this object's filter.
    txtEdit->removeEventFilter(this);
}

// ---- properties ----

void KvDbGrid::Cambia(const char* nombre) {
    // Names are kept in upper case, so the record does not depend on how the caller spells them;
    // the signal carries the name as given.
    cambiadas_.insert(QString::fromLatin1(nombre).toUpper());
    emit PropiedadModificada(QString::fromLatin1(nombre));
}

// The bars and the grid by the two alignments. The filter bar stands above the grid, or below
// it with AlignFilterBar 2; the command bar always follows the grid. With either alignment
// from 0 to 4 the grid takes the control's room and the bars its width; with both outside
// that range the grid keeps its designed size and the bars follow it.
void KvDbGrid::Distribuye() {
    // Everything is taken out and added again in the new order. Deleting a layout item does not
    // delete its widget, which belongs to this control.
    auto* raiz = qobject_cast<QVBoxLayout*>(layout());
    if (!raiz) return;
    while (raiz->count() > 0) delete raiz->takeAt(0);
    auto dentro = [](int v) { return v >= 0 && v <= 4; };
    const bool crece = dentro(alignCommandBar_) || dentro(alignFilterBar_);
    // An empty alignment lets a widget fill the width of its layout cell; AlignLeft keeps it at
    // its own size.
    const Qt::Alignment izquierda = crece ? Qt::Alignment() : Qt::AlignLeft;
    if (crece) {
        // A fixed size sets both the minimum and the maximum, so both are opened again in case an
        // earlier pass fixed them.
        MsFlexGrid->setMinimumSize(0, 0);
        MsFlexGrid->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        for (QWidget* barra : {FrmFiltros, FrmComandos}) {
            barra->setMinimumWidth(0);
            barra->setMaximumWidth(QWIDGETSIZE_MAX);
        }
    } else {
        MsFlexGrid->setFixedSize(controles::Pixeles(10455), controles::Pixeles(4095));
        for (QWidget* barra : {FrmFiltros, FrmComandos}) barra->setFixedWidth(MsFlexGrid->width());
    }
    if (alignFilterBar_ == 2) {
        raiz->addWidget(MsFlexGrid, crece ? 1 : 0, izquierda);
        raiz->addWidget(FrmFiltros, 0, izquierda);
    } else {
        raiz->addWidget(FrmFiltros, 0, izquierda);
        raiz->addWidget(MsFlexGrid, crece ? 1 : 0, izquierda);
    }
    raiz->addWidget(FrmComandos, 0, izquierda);
    // Takes the spare height, so the bars stay next to the grid instead of spreading out.
    if (!crece) raiz->addStretch(1);
    raiz->addWidget(StatusBar1);
}

void KvDbGrid::setAlignCommandBar(int v) {
    alignCommandBar_ = v;
    Cambia("AlignCommandBar");
    Distribuye();
}

void KvDbGrid::setAlignFilterBar(int v) {
    alignFilterBar_ = v;
    Cambia("AlignFilterBar");
    Distribuye();
}

// Stores the statement and runs nothing. The added blank means that a table name at the very end
// is still followed by one, which is where LoadKvDBGrid cuts it off when there is no WHERE.
void KvDbGrid::setSql(const QString& valor) {
    sql_ = valor + QLatin1Char(' ');
    Cambia("SQL");
}

void KvDbGrid::setPageSize(int tamano) {
    pageSize_ = tamano;
    Cambia("PageSize");
}

void KvDbGrid::setCamposSel(const QString& campos) {
    camposSel_ = campos;
    Cambia("CamposSel");
}

// The old mark is removed before the new one is set, so repeated calls do not pile marks up. Both
// prefixes are two characters long, which keeps the entries aligned: "  Buscar en Página Actual"
// becomes "» Buscar en Página Actual".
void KvDbGrid::MarcaMenu(QToolButton* boton, int valor) {
    const auto acciones = boton->menu()->actions();
    for (int i = 0; i < acciones.size(); ++i) {
        QString t = acciones[i]->text().trimmed().remove(QStringLiteral("» "));
        acciones[i]->setText(i + 1 == valor ? QStringLiteral("» ") + t : QStringLiteral("  ") + t);
    }
}

void KvDbGrid::setFind(int v) {
    find_ = v;
    MarcaMenu(BtnBuscar, v);
    Cambia("Find");
}

void KvDbGrid::setOrder(int v) {
    order_ = v;
    MarcaMenu(BtnOrden, v);
    Cambia("Order");
}

// Restores the saved settings. Find and Order go through their setters so that the menus get their
// marks, while the two alignments are set directly and laid out once. Columnas and OcultarOrdenar
// are touched when the bag holds them and otherwise keep their present values.
void KvDbGrid::LeePropiedades(const BolsaPropiedades& b) {
    sql_ = b.Lee(QStringLiteral("SQL"), QString()).toString();
    primaryKey_ = b.Lee(QStringLiteral("PrimaryKey"), QStringLiteral("ID")).toString();
    setFind(b.Lee(QStringLiteral("Find"), 2).toInt());
    setOrder(b.Lee(QStringLiteral("Order"), 1).toInt());
    alignCommandBar_ = b.Lee(QStringLiteral("AlignCommandBar"), 2).toInt();
    alignFilterBar_ = b.Lee(QStringLiteral("AlignFilterBar"), 1).toInt();
    Distribuye();
    pageSize_ = b.Lee(QStringLiteral("PageSize"), 5).toInt();
    anchoColFijo_ = ValorLogico(b.Lee(QStringLiteral("AnchoColFijo"), true));
    camposSel_ = b.Lee(QStringLiteral("CamposSel"), QString()).toString();
    campos_ = b.Lee(QStringLiteral("Campos"), QString()).toString();
    ordinalSel_ = b.Lee(QStringLiteral("OrdinalSel"), QString()).toString();
    if (b.Contiene(QStringLiteral("Columnas"))) setColumnas(ValorLogico(b.Lee(QStringLiteral("Columnas"), false)));
    if (b.Contiene(QStringLiteral("OcultarOrdenar"))) setOcultarOrdenar(ValorLogico(b.Lee(QStringLiteral("OcultarOrdenar"), false)));
    setOrderBy(b.Lee(QStringLiteral("OrderBy"), QString()).toString());
    setOrdenSent(b.Lee(QStringLiteral("OrdenSent"), 0).toInt());
    setFormatDate(b.Lee(QStringLiteral("FormatDate"), 103).toInt());
}

// The names must be the ones LeePropiedades asks for. The defaults given here for Find, Order and
// the two alignments (2, 1, 2, 1) match the ones used there and have to change together with them.
void KvDbGrid::EscribePropiedades(BolsaPropiedades& b) const {
    b.Escribe(QStringLiteral("SQL"), sql_, QVariant());
    b.Escribe(QStringLiteral("PrimaryKey"), primaryKey_, QVariant());
    b.Escribe(QStringLiteral("Find"), find_, 2);
    b.Escribe(QStringLiteral("Order"), order_, 1);
    b.Escribe(QStringLiteral("AlignCommandBar"), alignCommandBar_, 2);
    b.Escribe(QStringLiteral("AlignFilterBar"), alignFilterBar_, 1);
    b.Escribe(QStringLiteral("PageSize"), pageSize_, QVariant());
    b.Escribe(QStringLiteral("AnchoColFijo"), anchoColFijo_, QVariant());
    b.Escribe(QStringLiteral("CamposSel"), camposSel_, QVariant());
    b.Escribe(QStringLiteral("Campos"), campos_, QVariant());
    b.Escribe(QStringLiteral("OrdinalSel"), ordinalSel_, QVariant());
    b.Escribe(QStringLiteral("Columnas"), columnas_, QVariant());
    b.Escribe(QStringLiteral("OcultarOrdenar"), ocultarOrdenar_, QVariant());
    b.Escribe(QStringLiteral("OrderBy"), orderBy_, QVariant());
    b.Escribe(QStringLiteral("OrdenSent"), ordenSent_, QVariant());
    b.Escribe(QStringLiteral("FormatDate"), formatDate_, QVariant());
}

// ---- start-up ----

QString KvDbGrid::EquiCampo(const QString& Campo, bool Equivalencia) const {
    return grilla::EquiCampo(mEquivalencias, Campo, Equivalencia);
}

// Blanks around the title and letter case do not count. A title that no column has gives Cols(),
// one past the last column, not -1.
int KvDbGrid::IndexColGrid(const QString& Titulo) const {
    for (int i = 0; i < MsFlexGrid->Cols(); ++i)
        if (MsFlexGrid->TextMatrix(0, i).trimmed().compare(Titulo.trimmed(), Qt::CaseInsensitive) == 0) return i;
    return MsFlexGrid->Cols();
}

// Starts the grid on the statement in sql_. The order counts: mEquivalencias and mTabla come from
// the statement and are needed by the later steps, the visibility of the column button decides
// whether a stored choice is read, and CargarPaginas needs the field lists that CargarCampos
// leaves.
void KvDbGrid::LoadKvDBGrid() {
    // With a join or a grouping the column chooser and the sort buttons are withdrawn. The chooser
    // probes its columns from the one name in mTabla, which such a statement cannot supply.
    if (sql_.contains(QLatin1String(" join "), Qt::CaseInsensitive) || sql_.contains(QLatin1String(" group by "), Qt::CaseInsensitive)) {
        columnas_ = false;
        ocultarOrdenar_ = true;
    }
    mEquivalencias = ArmarEquivalencias(sql_);
    setEnabled(true);
    cmdColumnas->setVisible(columnas_);
    for (QWidget* w : std::initializer_list<QWidget*>{ImgOrdenN, ImgOrdenAsc, ImgOrdenDesc, BtnOrden}) w->setVisible(!ocultarOrdenar_);
    sql_ += QLatin1Char(' ');
    // p points just after " FROM ", six characters on. In "SELECT a FROM Clientes WHERE x = 1" the
    // text from there to " where" gives "Clientes"; without a WHERE the name ends at the next
    // blank.
    const int p = sql_.indexOf(QLatin1String(" FROM "), 0, Qt::CaseInsensitive) + 6;
    const int w = sql_.indexOf(QLatin1String(" where"), 0, Qt::CaseInsensitive);
    if (w >= p) {
        mTabla = sql_.mid(p, w - p).trimmed();
    } else {
        const int blanco = sql_.indexOf(QLatin1Char(' '), p);
        mTabla = sql_.mid(p, blanco < 0 ? -1 : blanco - p);
    }
    mTotalRegistros = 0;
    mPaginaActual = 1;
    mUltimaPagina = 0;
    mFiltroBusqueda.clear();
    mWhere.clear();
    mColumnasFecha.clear();
    mColumnaOrden = 0;
    // Marks that no page of this statement has been shown, so CargarGrid does not seek from the
    // edge keys of the previous one.
    paginaCargada_ = 0;
    CargarCampos();
    mCancelarCarga = false;
    // isHidden tells whether the button itself was hidden. isVisible would also be false while the
    // window has not been shown yet, and the stored choice would then be skipped.
    if (!cmdColumnas->isHidden()) LeerCampos();
    CargarPaginas();
}

// Empties and disables the grid. The statement and the chosen fields are kept; LoadKvDBGrid
// enables the control again.
void KvDbGrid::Inicializa() {
    MsFlexGrid->Modelo()->Limpia();
    setEnabled(false);
    txtEdit->clear();
    txtEdit->hide();
    ordenSent_ = 3;
}

void KvDbGrid::ReiniciaBuscar() {
    txtBuscar->setText(QString::fromLatin1(kMarcaBuscar));
    QPalette pal = txtBuscar->palette();
    pal.setColor(QPalette::Text, QColor(2, 0, 0));
    txtBuscar->setPalette(pal);
}

// Finds the fields of the statement and their types, then fills the search combo and the field
// lists. With a choice in camposSel_ the lists are built from the chosen fields, otherwise from
// the whole statement.
void KvDbGrid::CargarCampos() {
    ReiniciaBuscar();
    mListaCampos.clear();
    CboFiltroCampo->clear();
    const bool conEleccion = !camposSel_.trimmed().isEmpty();
    QString f = SentenciaCampos(sql_, conEleccion);
    // The field list needs one row at most, not the whole query.
    if (f.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) && !f.contains(QLatin1String("SELECT TOP"), Qt::CaseInsensitive) &&
        !f.contains(QLatin1String(" join "), Qt::CaseInsensitive) && !f.contains(QLatin1String(" group by "), Qt::CaseInsensitive))
        f = QStringLiteral("SELECT TOP 1 * FROM (") + f + QStringLiteral(") AS Campos");
    Recordset rs;
    gDB().gCnn().Errors.clear();
    gDB().AbrirRecordset(f, rs, nullptr, 0, 1, -1, true);
    // The table is looked for in sql_, not in f: in the wrapped form the first FROM is followed by
    // a subquery instead of a name.
    const QVector<CampoConsulta> tipos = CamposDe(rs, TablaDeSentencia(sql_));
    gDB().CierraRecordset(rs);
    QVector<CampoLista> campos;
    camposConsulta_.clear();
    for (const CampoConsulta& c : tipos) {
        campos.append({c.nombre, c.tipo});
        camposConsulta_ << c.nombre;
    }
    const ListasCampos l = conEleccion ? ArmarCamposElegidos(campos, primaryKey_, formatDate_, mCamposElegidos)
                                       : ArmarCampos(campos, f, primaryKey_, formatDate_);
    campos_ = l.Campos;
    mListaCampos = l.ListaCampos;
    // Date fields are noted by their position from 0 between bars, such as "|2|". BuscarTexto
    // looks them up in that form.
    if (!conEleccion) mColumnasFecha += l.ColumnasFecha;
    CboFiltroCampo->addItems(l.combo);
}

// ---- pages ----

FormaPagina KvDbGrid::Forma() const {
    if (gDB().gProveedor.contains(QLatin1String("ORACLE"), Qt::CaseInsensitive) || gDB().motor() == Motor::Oracle)
        return FormaPagina::Oracle;
    if (gDB().motor() == Motor::Sqlite || gDB().motor() == Motor::Postgres) return FormaPagina::Limite;
    return FormaPagina::SqlServer;
}

// Counts the rows if needed, rebuilds the page list and loads the current page. A total of 0 means
// "not counted": code that changes the filter sets it to 0, while a new page size keeps the known
// total and just divides it again.
void KvDbGrid::CargarPaginas() {
    Pbar->setValue(30);
    Pbar->show();
    CmdCancel->show();
    PicMsg->hide();
    if (mCancelarCarga) return;
    if (mTotalRegistros == 0) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QString c = SentenciaConteo(sql_, mFiltroBusqueda, camposSel_, campos_, mEquivalencias);
        // Kept for Excel_Click, which exports this statement, search filter included, instead of
        // the page on show.
        mSqlActual = c;
        // One count on the server: no walk over the rows.
        QString conteo = ContarFilas(c);
        Recordset rs;
        gDB().gCnn().Errors.clear();
        gDB().AbrirRecordset(conteo, rs, nullptr, 0, 1, -1, true);
        QApplication::restoreOverrideCursor();
        // A recordset that did not open, or that has no row, counts as no records.
        mTotalRegistros = rs.State() == Recordset::adStateOpen && !rs.Eof() ? rs.Campo(0).toLongLong() : 0;
        gDB().CierraRecordset(rs);
        // A search without a match is dropped here, so the CargarGrid that follows reads the
        // statement without it.
        if (mTotalRegistros == 0) mFiltroBusqueda.clear();
    }
    Pbar->setValue(70);
    const QStringList paginas = ListaPaginas(mTotalRegistros, pageSize_);
    {
        const QSignalBlocker b(cboPagSelect);
        cboPagSelect->clear();
        cboPagSelect->addItems(paginas);
        cboPagSelect->setCurrentIndex(-1);
    }
    // Page numbers stop at 32767, which also lets the value fit an int. If there are fewer pages
    // than before, the current one moves to the last: on page 9, a larger page size that leaves 3
    // pages goes to 3. With p at 0, MostrarPagina raises both numbers to 1.
    const int p = int(std::min<long long>(grilla::UltimaPagina(mTotalRegistros, pageSize_), 32767));
    if (mPaginaActual > p) mPaginaActual = p;
    mUltimaPagina = p;
    Pbar->setValue(100);
    MostrarPagina();
    // The flag is set while ActualizarBarras chooses a first page size from inside CargarGrid;
    // loading here again would make CargarGrid call itself.
    if (!mSuspenderCarga) CargarGrid();
    CmdCancel->hide();
    Pbar->hide();
}

void KvDbGrid::MostrarPagina() {
    if (mPaginaActual == 0) mPaginaActual = 1;
    if (mUltimaPagina == 0) mUltimaPagina = 1;
    lblPaginas->setText(QStringLiteral(" Página ") + QString::number(mPaginaActual) + QStringLiteral(" de ") +
                        QString::number(mUltimaPagina));
    const QSignalBlocker b(cboPagSelect);
    // The check covers a list that holds fewer entries than the page number, as when there are no
    // pages to list.
    if (mPaginaActual - 1 < cboPagSelect->count()) cboPagSelect->setCurrentIndex(mPaginaActual - 1);
}

void KvDbGrid::CargarPagina(int Cual) {
    // A page outside 1 to mUltimaPagina is ignored and the one on show stays.
    if (Cual > mUltimaPagina || Cual < 1) return;
    mPaginaActual = Cual;
    MostrarPagina();
    CargarGrid();
}

void KvDbGrid::cmdPrimero_Click() {
    if (mPaginaActual > 1) CargarPagina(1);
}
void KvDbGrid::cmdAnterior_Click() {
    if (mPaginaActual > 1) CargarPagina(mPaginaActual - 1);
}
void KvDbGrid::cmdSiguiente_Click() {
    if (mPaginaActual < mUltimaPagina) CargarPagina(mPaginaActual + 1);
}
void KvDbGrid::cmdUltimo_Click() {
    if (mPaginaActual < mUltimaPagina) CargarPagina(mUltimaPagina);
}

void KvDbGrid::cboPagSelect_Click() {
    mPaginaActual = cboPagSelect->currentIndex() + 1;
    MostrarPagina();
    if (!mSuspenderCarga) CargarGrid();
}

void KvDbGrid::CboRegistros_Click() {
    // A new page size needs no new count: mTotalRegistros stays as it is and CargarPaginas works
    // out the pages from it.
    pageSize_ = int(vb::Val(CboRegistros->currentText()));
    mCancelarCarga = false;
    CargarPaginas();
}

// Takes a typed size and holds it between 1 and 2000. Val reads the leading number and gives 0 for
// text without one, so "abc" leads to the first message and a size of 1, "5000" to the second and
// 2000, and "75" is used as typed.
void KvDbGrid::CboRegistros_Enter() {
    const QString texto = CboRegistros->currentText();
    const double n = vb::Val(texto);
    if (n < 1) {
        dlg::MsgBox(QStringLiteral("El tamaño de la página en registos no puede ser menor a 1 por página."), dlg::vbInformation,
                    QStringLiteral("Aviso al Usuario"));
        pageSize_ = 1;
    } else if (n > 2000) {
        dlg::MsgBox(QStringLiteral("El tamaño de la página en registros no puede superar los 2000 por página."), dlg::vbInformation,
                    QStringLiteral("Aviso al Usuario"));
        pageSize_ = 2000;
    } else {
        pageSize_ = int(n);
    }
    mCancelarCarga = false;
    CargarPaginas();
    MsFlexGrid->setFocus();
}

// The host gets the key first and by reference, so setting KeyCode to 0 stops the page changes
// below. Codes 33 and 34 are the page keys, and 37 to 40 are left, up, right and down.
void KvDbGrid::TeclaGrilla(int& KeyCode, int& Shift) {
    emit GridKeyDown(KeyCode, Shift);
    if (KeyCode == 34) {
        cmdSiguiente_Click();
    } else if (KeyCode == 33) {
        cmdAnterior_Click();
    } else if (KeyCode == 40) {
        mArribaEnPrimera = 0;
        // Down on the last row turns the page at the second press: the first one raises
        // mAbajoEnUltima to 1, the next finds it there, resets it and moves on. An arrow up clears
        // the count. The branch for up mirrors this on row 1 with its own counter.
        if (MsFlexGrid->Row() == MsFlexGrid->Rows() - 1) {
            if (mAbajoEnUltima == 1) {
                mAbajoEnUltima = 0;
                cmdSiguiente_Click();
            } else {
                ++mAbajoEnUltima;
            }
        }
    } else if (KeyCode == 38) {
        mAbajoEnUltima = 0;
        if (MsFlexGrid->Row() == 1) {
            if (mArribaEnPrimera == 1) {
                mArribaEnPrimera = 0;
                cmdAnterior_Click();
            } else {
                ++mArribaEnPrimera;
            }
        }
    }
    if (KeyCode == 39 || KeyCode == 37) {
        // Columns of 20 twips or less are hidden ones: the arrow goes past them.
        const int paso = KeyCode == 39 ? 1 : -1;
        for (int c = MsFlexGrid->Col(); c >= 0 && c < MsFlexGrid->Cols(); c += paso)
            if (MsFlexGrid->ColWidth(c) > 20) {
                MsFlexGrid->MueveColumnaCallada(c);
                break;
            }
        // The silent move sent no signal, so the new position is recorded, painted and reported to
        // the host from here.
        EntraCeldaGrilla();
    }
}

// Works on the grid's current Row and Col, so a cell has to be cleared before these move on to the
// next one.
void KvDbGrid::PintaCelda(bool pintada) {
    const int f = MsFlexGrid->Row(), c = MsFlexGrid->Col();
    MsFlexGrid->Modelo()->FijaColor(f, c, pintada ? QColor(0, 255, 255) : QColor(255, 255, 255));
    MsFlexGrid->Modelo()->FijaNegrita(f, c, pintada);
}

void KvDbGrid::EntraCeldaGrilla() {
    mColActual = MsFlexGrid->Col();
    mFilaActual = MsFlexGrid->Row();
    if (pPintaFilaSel) PintaCelda(true);
    emit GridEnterCell();
}

void KvDbGrid::SaleCeldaGrilla() {
    mColAnterior = MsFlexGrid->Col();
    mFilaAnterior = MsFlexGrid->Row();
    if (pPintaFilaSel) PintaCelda(false);
    emit GridLeaveCell();
}

void KvDbGrid::PintaEditor(bool conFoco) {
    QPalette p = txtEdit->palette();
    p.setColor(QPalette::Base, conFoco ? QColor(0, 255, 255) : QColor(255, 255, 255));
    txtEdit->setPalette(p);
    QFont f = txtEdit->font();
    f.setBold(conFoco);
    txtEdit->setFont(f);
}

// Reports the editor's events to the host before the editor handles them, and then lets them pass.
// The one event it swallows is a character the host has cleared.
bool KvDbGrid::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto != txtEdit) return QWidget::eventFilter(objeto, evento);
    switch (evento->type()) {
        case QEvent::FocusIn:
            // The highlight passes from the grid cell to the editor, so that just one of them
            // shows it.
            PintaCelda(false);
            PintaEditor(true);
            emit EditGotFocus();
            break;
        case QEvent::FocusOut:
            PintaEditor(false);
            emit EditLostFocus();
            break;
        case QEvent::MouseButtonRelease:
            // A click counts if the button is released inside the editor; dragging out of it
            // before letting go cancels it.
            if (txtEdit->rect().contains(static_cast<QMouseEvent*>(evento)->position().toPoint())) emit EditClick();
            break;
        case QEvent::MouseButtonDblClick:
            emit EditDblClick();
            break;
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(evento);
            int boton = BotonRaton(m->buttons());
            int shift = EstadoShift(m->modifiers());
            float x = float(controles::Twips(qRound(m->position().x())));
            float y = float(controles::Twips(qRound(m->position().y())));
            emit EditMouseMove(boton, shift, x, y);
            break;
        }
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(evento);
            int codigo = controles::CodigoTecla(k);
            int shift = EstadoShift(k->modifiers());
            emit EditKeyDown(codigo, shift);
            if (int ascii = CaracterTecleado(*k)) {
                // The character goes by reference, but only a 0 has an effect: any other change is
                // ignored and the editor still receives the original key event.
                emit EditKeyPress(ascii);
                // A host that clears the character keeps it out of the editor.
                if (ascii == 0) return true;
            }
            break;
        }
        default:
            break;
    }
    return QWidget::eventFilter(objeto, evento);
}

// Leaves the captions with one blank data row, so the grid still has a row 1 for the cursor.
void KvDbGrid::GrillaVacia(const QStringList& titulos) {
    ModeloPagina* m = MsFlexGrid->Modelo();
    m->Carga(titulos, QVector<QString>(), 1);
}

// Loads the page in mPaginaActual: builds its statement from the sort, the filter and the column
// list, runs it, copies the rows into the model as text and then brings the bars, numbers and
// totals up to date.
void KvDbGrid::CargarGrid() {
    Pbar->setValue(10);
    // The sort goes by the column the cursor is in. Its caption is turned back into the expression
    // the statement uses, since a caption may be an alias.
    mColumnaOrden = MsFlexGrid->Col();
    orderBy_ = ArmarOrderBy(sql_, orderBy_, ordenSent_, order_,
                            EquiCampo(QLatin1Char('[') + MsFlexGrid->TextMatrix(0, mColumnaOrden) + QLatin1Char(']'), false));
    StatusBar1->showMessage(QStringLiteral(" Orden: ") + orderBy_);
    mWhere = ArmarWhere(sql_, mFiltroBusqueda);
    Pbar->setValue(30);
    const QString lista = ListaDeColumnas(camposSel_, campos_, mEquivalencias);
    // The page number is raised to at least 1 here, so no statement is built for page 0.
    PartesPagina partes{sql_, primaryKey_, pageSize_, QString::number(std::max(mPaginaActual, 1)), mWhere, orderBy_, find_,
                        mFiltroBusqueda};
    const FormaPagina forma = Forma();
    QString s;
    bool busca = false, invertida = false;
    // What the page's rows depend on besides its number: a seek starts only from a page shown
    // under the same statement.
    const QString firma = sql_ + QChar(0x1f) + mWhere + QChar(0x1f) + orderBy_ + QChar(0x1f) + lista + QChar(0x1f) +
                          QString::number(pageSize_) + QChar(0x1f) + primaryKey_;
    if (forma == FormaPagina::Limite) {
        // Beside the page shown: a seek from its edge row instead of an offset.
        std::optional<BusquedaClave> busqueda;
        // The edge keys help with the two neighbouring pages alone. With page 5 on show, page 6
        // seeks forward from ultimaClave_ and page 4 back from primeraClave_; a jump to page 9
        // goes by its offset.
        if (paginaCargada_ > 0 && firma == firmaCargada_) {
            if (mPaginaActual == paginaCargada_ + 1) busqueda = BusquedaClave{ultimaClave_, true};
            else if (mPaginaActual == paginaCargada_ - 1) busqueda = BusquedaClave{primeraClave_, false};
        }
        busca = busqueda && AdmiteBusqueda(partes, lista, *busqueda);
        // A backward seek delivers the rows nearest to the edge first, in the reverse of the
        // page's order, and the copy loop below has to turn them round.
        invertida = busca && !busqueda->siguiente;
        s = SentenciaPaginaLimite(partes, lista, busca ? busqueda : std::nullopt);
    } else {
        s = SentenciaPagina(partes, lista, forma);
    }
    // The builders work on partes, so the key is read back from there before it is looked up among
    // the captions.
    primaryKey_ = partes.PrimaryKey;
    Pbar->setValue(50);
    Recordset rs;
    Conexion& cnn = gDB().gCnn();
    // The error list belongs to the shared connection. An error left from earlier work would be
    // taken below for a failure of this statement.
    cnn.Errors.clear();
    gDB().AbrirRecordset(s, rs, nullptr, 0, 1, -1, true);
    if (busca && cnn.Errors.isEmpty()) {
        // The rows changed since the page was shown (the edge row gone, rows added or removed):
        // the page by its number.
        const long long antes = qint64(mPaginaActual - 1) * pageSize_;
        // The rows this page should have: with 25 records in pages of 10, page 3 has 20 before it
        // and expects min(10, 5) = 5. Any other number means that the seek no longer matches the
        // count.
        const long long esperadas = std::min<long long>(pageSize_, mTotalRegistros - antes);
        if (rs.RecordCount() != esperadas) {
            gDB().CierraRecordset(rs);
            // The statement by page number returns its rows in normal order, so they must not be
            // turned round.
            invertida = false;
            s = SentenciaPaginaLimite(partes, lista);
            gDB().AbrirRecordset(s, rs, nullptr, 0, 1, -1, true);
        }
    }
    if (!cnn.Errors.isEmpty()) {
        // Nothing has been written to the model yet, so after such an error the former rows stay
        // in the grid.
        if (cnn.Errors.first().NativeError != 207) return;  // the data layer has told the user
        // A column the table lacks: the whole statement, unpaged.
        cnn.Errors.clear();
        invertida = false;
        s = sql_;
        gDB().AbrirRecordset(s, rs, nullptr, 0, 1, -1, true);
        if (!cnn.Errors.isEmpty()) return;
    }
    // The statement that really filled the grid, whichever of the attempts above it was.
    sentenciaPagina_ = s;
    Pbar->setValue(60);
    const QStringList titulos = rs.Campos();
    // One column more than the fields: column 0 is kept for the record number, so field c goes to
    // column c + 1.
    const int columnas = int(titulos.size()) + 1;
    const int registros = rs.RecordCount();
    int clave = -1;
    for (int c = 0; c < titulos.size() && clave < 0; ++c)
        if (titulos[c].compare(primaryKey_, Qt::CaseInsensitive) == 0) clave = c;
    // Cleared first, so that a page without rows or without the key among its columns does not
    // keep the edges of the previous page.
    primeraClave_ = ultimaClave_ = QVariant();
    if (registros <= 0) {
        mFiltroBusqueda.clear();
        mTotalRegistros = 0;
        GrillaVacia(titulos);
    } else {
        // One flat array, row after row, with row 0 left blank because the captions go to the
        // model separately. With 3 fields there are 4 columns, and field 1 of row 2 is at 2 * 4 +
        // 1 + 1 = 10. The wider type keeps the product from overflowing an int.
        QVector<QString> textos(qsizetype(registros + 1) * columnas);
        const QChar marca = vb::MarcaDecimal();
        // A seek back reads the page from its last row up.
        for (int leida = 1; !rs.Eof() && leida <= registros; rs.MoveNext(), ++leida) {
            // With 10 records read backwards the first goes to row 10 and the last to row 1.
            const int fila = invertida ? registros + 1 - leida : leida;
            for (int c = 0; c < titulos.size(); ++c) {
                QString& celda = textos[qsizetype(fila) * columnas + c + 1];
                // Straight from what the server wrote where that is the cell's text already.
                ValorCrudo crudo = rs.Crudo(c);
                switch (crudo.clase) {
                    // A Null leaves the cell as the empty string it was created with.
                    case ValorCrudo::Nulo: break;
                    case ValorCrudo::Entero: celda = QString::fromLatin1(crudo.cifras); break;
                    case ValorCrudo::Real: celda = grilla::TextoCelda(crudo.real, marca); break;
                    case ValorCrudo::Texto: celda = std::move(crudo.texto); break;
                    // A date's cell is its text as VB writes a date.
                    case ValorCrudo::Fecha:
                    case ValorCrudo::Otro: {
                        const QVariant v = rs.Campo(c);
                        if (!v.isNull()) celda = grilla::TextoCelda(v, marca);
                        break;
                    }
                }
                // The keys at the two edges are kept as values, not as cell text, for the seek to
                // the next or previous page. On a page with a single row both tests hold and both
                // edges get the same key.
                if (c == clave && (fila == 1 || fila == registros)) {
                    const QVariant v = rs.Campo(c);
                    if (fila == 1) primeraClave_ = v;
                    if (fila == registros) ultimaClave_ = v;
                }
            }
        }
        MsFlexGrid->Modelo()->Carga(titulos, std::move(textos), registros);
    }
    // Page number and signature are stored together, once the rows are in place: they tell the
    // next load whether the edge keys still apply.
    paginaCargada_ = mPaginaActual;
    firmaCargada_ = firma;
    gDB().CierraRecordset(rs);
    Pbar->setValue(70);
    // Measured before AsignarOrdinal, so the widths follow the text from the server and not the
    // padded totals.
    if (!anchoColFijo_) AjustarColumnas();
    ActualizarBarras();
    AsignarOrdinal();
    mCancelarCarga = false;
    emit PaginaCargada(mPaginaActual);
    Pbar->setValue(0);
}

void KvDbGrid::ActualizarBarras() {
    if (CboRegistros->currentText().isEmpty() && pageSize_ == 0) {
        // With no page size at all the first entry of the list, 5, is taken. CboRegistros_Click
        // goes through CargarPaginas, and the flag keeps that from loading the grid again while
        // this load is still running.
        mSuspenderCarga = true;
        CboRegistros->setCurrentIndex(0);
        CboRegistros_Click();
        mSuspenderCarga = false;
    } else {
        CboRegistros->setEditText(QString::number(pageSize_));
    }
    if (CboFiltroCampo->currentText().isEmpty() && CboFiltroCampo->count() > 0) CboFiltroCampo->setCurrentIndex(0);
    // The sort column was read before the load, and the new result may have fewer columns.
    if (mColumnaOrden < MsFlexGrid->Cols()) {
        if (ordenSent_ == 1) MsFlexGrid->Modelo()->FijaColor(0, mColumnaOrden, kAscendente);
        else if (ordenSent_ == 2) MsFlexGrid->Modelo()->FijaColor(0, mColumnaOrden, kDescendente);
    }
    // A column of width 0 is opened to twice the length of its caption: "Importe", 7 letters, gets
    // the room of 14. A column the host hides by making it one pixel wide is left alone.
    for (int c = 0; c < MsFlexGrid->Cols(); ++c)
        if (MsFlexGrid->columnWidth(c) == 0) MsFlexGrid->setColWidth(c, AnchoX(2 * int(MsFlexGrid->TextMatrix(0, c).size())));
}

// Finishes the page just loaded: numbers the rows, formats and adds up the columns named in
// pCamposTotalizar, colours alternate rows and appends the totals. It changes the cell texts, so
// it runs once for each load of the model.
void KvDbGrid::AsignarOrdinal() {
    ModeloPagina* m = MsFlexGrid->Modelo();
    // Entries are trimmed; one that matches no caption is left out (never column 0).
    QVector<int> columnasTotal;
    for (const QString& e : pCamposTotalizar.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        for (int c = 1; c < m->Columnas(); ++c)
            if (m->Texto(0, c).trimmed().compare(e.trimmed(), Qt::CaseInsensitive) == 0) {
                columnasTotal.append(c);
                break;
            }
    }
    QVector<Currency> sumas(columnasTotal.size());
    // Includes the caption row, and is taken before any total row is added: 10 records give 11,
    // the loop runs from 1 to 10, and the totals go into the new row 11.
    const int filasDatos = m->Filas();
    m->EmpiezaLote();
    for (int n = 1; n < filasDatos; ++n) {
        for (int i = 0; i < columnasTotal.size(); ++i) {
            const int c = columnasTotal[i];
            // The number is read before the formatted and padded text replaces it in the cell, and
            // the sum uses that number.
            const Currency valor = Utilidades::ValorMoneda(m->Texto(n, c));
            int ancho = 0;
            m->FijaTexto(n, c, Utilidades::AlineaDerecha(FmtMoneda(valor, 2, true, ancho), 15));
            sumas[i] += valor;
        }
        // Numbers run on across pages: row 1 of page 3 with 10 per page shows 1 + 2 * 10 = 21. The
        // product is made in 64 bits, so a late page cannot overflow it.
        m->FijaTexto(n, 0, QString::number(n + qint64(mPaginaActual - 1) * pageSize_));
        if (pColorIntercalado && n % 2 == 0)
            for (int c = 1; c < m->Columnas(); ++c) m->FijaColor(n, c, palette().color(QPalette::Button));
    }
    m->TerminaLote();
    if (!columnasTotal.isEmpty()) {
        m->Dimensiona(filasDatos + 1, m->Columnas());
        for (int i = 0; i < columnasTotal.size(); ++i) {
            int ancho = 0;
            m->FijaTexto(filasDatos, columnasTotal[i], Utilidades::AlineaDerecha(FmtMoneda(sumas[i], 2, true, ancho), 15));
            m->FijaColor(filasDatos, columnasTotal[i], kAmarillo);
        }
    }
    // Has to come after the totals row, because it reads its operands from the last row of the
    // model.
    if (gTotalFinal) TotalizadorFinal();
    const qint64 mayor = filasDatos + qint64(mPaginaActual - 1) * pageSize_;
    // Wide enough for the largest number plus one letter: page 3 of 10 rows gives 11 + 20 = 31,
    // two digits, so three letters.
    MsFlexGrid->setColWidth(0, AnchoX(int(QString::number(mayor).size()) + 1));
    // Brings the cursor from the captions to the first data row, if there is one.
    if (MsFlexGrid->Row() == 0 && m->Filas() > 1) MsFlexGrid->setRow(1);
    LblTotalReg->setText(QStringLiteral("Total Reg: ") + QString::number(m->Filas() - 1));
}

// Width in twips of that many letters X in the grid's font; a negative count is taken as 0.
// Measuring text is repeated for each column of each page, so results are kept by letter count.
// They are thrown away when the font changes, as they would no longer fit, or when more than 512
// have gathered.
int KvDbGrid::AnchoX(int letras) {
    const QFont& f = MsFlexGrid->font();
    letras = std::max(letras, 0);
    if (!(f == fuenteAnchos_) || pixelesX_.size() > 512) {
        fuenteAnchos_ = f;
        pixelesX_.clear();
    }
    auto it = pixelesX_.constFind(letras);
    if (it == pixelesX_.cend()) it = pixelesX_.insert(letras, QFontMetrics(f).horizontalAdvance(QString(letras, QLatin1Char('X'))));
    return controles::Twips(*it);
}

// Sizes each column by its longest text, the caption included since the rows start at 0. A longest
// text of 12 letters gets AnchoX(12) + 500 twips, one of 30 gets AnchoX(30) - 600. Column 0 is
// skipped: AsignarOrdinal sets it.
void KvDbGrid::AjustarColumnas() {
    ModeloPagina* m = MsFlexGrid->Modelo();
    for (int c = 1; c < m->Columnas(); ++c) {
        int largo = 0;
        for (int f = 0; f < m->Filas(); ++f) largo = std::max(largo, int(m->Texto(f, c).size()));
        MsFlexGrid->setColWidth(c, AnchoX(largo) + (largo < 20 ? 500 : -600));
    }
}

// Adds one more row that combines the totals of several columns into a single figure with
// gOperacion. The columns come from gCamposSum, failing that from pCamposTotalizar, and failing
// both from "Importe".
void KvDbGrid::TotalizadorFinal() {
    ModeloPagina* m = MsFlexGrid->Modelo();
    QStringList titulos = gCamposSum.split(QLatin1Char(','));
    if (gCamposSum.isEmpty()) titulos = pCamposTotalizar.split(QLatin1Char(','));
    if (gCamposSum.isEmpty() && pCamposTotalizar.isEmpty()) titulos = QStringList{QStringLiteral("Importe")};
    const int ultima = m->Filas() - 1;
    // The values are gathered from left to right across the grid, not in the order of the titles.
    // This matters for "-" and "/": the leftmost column is the one the others are taken from or
    // divide.
    QVector<Currency> valores;
    for (int c = 0; c < m->Columnas(); ++c)
        for (const QString& t : titulos)
            if (m->Texto(0, c).compare(t, Qt::CaseInsensitive) == 0) valores.append(Utilidades::ValorMoneda(m->Texto(ultima, c)));
    // The defaults are written into the public members, so they stay in force for the following
    // pages until the host sets others.
    if (gColorTot == 0) gColorTot = 0xFFFF00;
    if (gOperacion.isEmpty()) gOperacion = QStringLiteral("+");
    if (gColumnaTotalF.isEmpty()) gColumnaTotalF = m->Texto(0, 2);
    const int destino = IndexColGrid(gColumnaTotalF);
    m->Dimensiona(m->Filas() + 1, m->Columnas());
    const int fila = m->Filas() - 1;
    m->FijaColor(fila, destino, ColorVB(gColorTot));
    // Empty until the first value, which is taken as it is: 100, 30 and 20 with "-" give 100, 70,
    // 50. Starting from 0 would give -150 there and turn any product into 0.
    std::optional<double> resultado;
    for (const Currency& v : valores) {
        if (!resultado) {
            resultado = v.ToDouble();
            continue;
        }
        if (gOperacion == u"+") resultado = (Currency::DesdeDouble(*resultado) + v).ToDouble();
        else if (gOperacion == u"-") resultado = (Currency::DesdeDouble(*resultado) - v).ToDouble();
        else if (gOperacion == u"*") resultado = (Currency::DesdeDouble(*resultado) * v).ToDouble();
        else if (gOperacion == u"/") {
            // A division by a zero total keeps the value before it.
            if (v == Currency()) continue;
            resultado = *resultado / v.ToDouble();
        }
    }
    int sinAncho = 0;
    if (resultado) m->FijaTexto(fila, destino, FmtMoneda(Currency::DesdeDouble(*resultado), -1, false, sinAncho));
    if (gLeyendaTot.isEmpty()) gLeyendaTot = QStringLiteral("Saldo");
    // The caption goes to the left of the result, except in column 0 or 1, where the left side is
    // the number column or the edge: a result in column 5 has it in 4, one in column 1 has it in
    // 2.
    const int leyenda = destino <= 1 ? destino + 1 : destino - 1;
    m->FijaTexto(fila, leyenda, gLeyendaTot);
    m->FijaColor(fila, leyenda, ColorVB(gColorTot));
    if (gPintarFila)
        for (int c = 0; c < m->Columnas(); ++c) m->FijaColor(fila, c, ColorVB(gColorTot));
}

// ---- sort and find ----

void KvDbGrid::ImgOrdenAsc_Click() {
    // Sorting does not change how many rows there are, so the page alone is read again, without a
    // new count. The value is 1 for ascending, 2 for descending and 0 for the natural order;
    // CargarGrid applies it to the column under the cursor.
    ordenSent_ = 1;
    CargarGrid();
}
void KvDbGrid::ImgOrdenDesc_Click() {
    ordenSent_ = 2;
    CargarGrid();
}
void KvDbGrid::ImgOrdenN_Click() {
    ordenSent_ = 0;
    CargarGrid();
}

// Drops the search and counts again, since the rows may have changed. The current page is kept if
// it still exists.
void KvDbGrid::Actualizar() {
    mFiltroBusqueda.clear();
    mTotalRegistros = 0;
    mCancelarCarga = false;
    CargarPaginas();
}

// Searches in one of two ways. With find_ at 1 it colours the matching cells of the page on show
// and runs no query; otherwise it adds a condition to the filter and loads the result from page 1.
// An empty search box makes it ask for the text.
void KvDbGrid::BuscarTexto() {
    QString texto = txtBuscar->text().trimmed();
    if (texto.isEmpty())
        texto = dlg::InputBox(QStringLiteral("Campo seleccionado: ") + CboFiltroCampo->currentText() + QStringLiteral("\r\n") +
                              QStringLiteral("Ingrese el texto que desea buscar para el campo seleccionado: "));
    ModeloPagina* m = MsFlexGrid->Modelo();
    if (find_ == 1) {
        QVector<int> columnas;
        if (CboFiltroCampo->currentText() != u"Todos") {
            for (int c = 1; c < m->Columnas(); ++c)
                if (m->Texto(0, c).compare(CboFiltroCampo->currentText(), Qt::CaseInsensitive) == 0) {
                    columnas.append(c);
                    break;
                }
        } else {
            for (int c = 1; c < m->Columnas(); ++c) columnas.append(c);
        }
        for (int c : columnas)
            for (int f = 1; f < m->Filas(); ++f)
                if (!m->Texto(f, c).isEmpty() && m->Texto(f, c).contains(texto, Qt::CaseInsensitive)) m->FijaColor(f, c, kEncontrado);
        ReiniciaBuscar();
        return;
    }
    QString condicion;
    if (!texto.isEmpty()) {
        if (CboFiltroCampo->currentText() != u"Todos" && CboFiltroCampo->currentIndex() > 0) {
            // Entry 0 of the combo stands for all fields, so entry 3 is field 2. The bars on both
            // sides keep a search for "|2|" from finding "|12|".
            const int posicion = CboFiltroCampo->currentIndex() - 1;
            const QString expr = EquiCampo(QLatin1Char('[') + CboFiltroCampo->currentText() + QLatin1Char(']'), false);
            const bool fecha = mColumnasFecha.contains(QLatin1Char('|') + QString::number(posicion) + QLatin1Char('|'));
            if (fecha && !vb::IsDate(texto)) {
                dlg::MsgBox(QStringLiteral("Debe Ingresar un Formato de Fecha Válido."), dlg::vbInformation,
                            QStringLiteral("Aviso al Usuario"));
                // Leaves before the filter, the total and the page are touched, so the grid stays
                // as it was.
                return;
            }
            condicion = CondicionCampo(expr, fecha, texto);
        } else {
            QStringList exprs;
            QVector<bool> fechas;
            // Column 0 holds the row number and is not a field, hence the start at 1 and the
            // position c - 1.
            for (int c = 1; c < m->Columnas(); ++c) {
                exprs << EquiCampo(QLatin1Char('[') + m->Texto(0, c) + QLatin1Char(']'), false);
                fechas << mColumnasFecha.contains(QLatin1Char('|') + QString::number(c - 1) + QLatin1Char('|'));
            }
            condicion = CondicionTodos(exprs, fechas, texto);
        }
    }
    // The new condition joins the filter already in force, so a second search narrows the first.
    // Actualizar goes back to the full list.
    mFiltroBusqueda = SumaFiltro(mFiltroBusqueda, condicion);
    // Forces CargarPaginas to count under the new filter; with the old total the page list would
    // be wrong.
    mTotalRegistros = 0;
    mCancelarCarga = false;
    mPaginaActual = 1;
    CargarPaginas();
    ReiniciaBuscar();
}

// ---- export ----

namespace {

// The grid's progress: drawn on its message box, stopped by its "Cancelar carga..." button.
class AvanceGrilla : public exportar::AvanceExportacion {
public:
    // Holds a reference to the cancel flag, not a copy, so a change made while the export runs is
    // seen. The grid and the flag must outlive this object.
    AvanceGrilla(KvDbGrid& g, QLabel* cuadro, const QString& titulo, const bool& cancelar)
        : g_(g), cuadro_(cuadro), titulo_(titulo), cancelar_(cancelar) {}
    void Inicio() override {
        g_.CmdCancel->show();
        g_.Pbar->hide();
        if (cuadro_) cuadro_->show();
    }
    bool Punto(int posicion, int total, int, double porcentaje, bool dibuja) override {
        if (dibuja) {
            g_.ProgressBar(cuadro_, porcentaje, 255,
                           titulo_ + QStringLiteral(" Leidos: ") + QString::number(posicion) + QStringLiteral(" DE ") +
                               QString::number(total) + QStringLiteral(" Avance: "));
            // Lets the window handle its events during the export. Without it a click on the
            // cancel button would wait until the export had ended.
            QApplication::processEvents();
        }
        if (!cancelar_) return false;
        g_.ProgressBar(cuadro_, porcentaje, 255, titulo_ + QStringLiteral(" *** CANCELADO *** "));
        // Returning true asks the export to stop.
        return true;
    }
    void Fin(bool cancelado) override {
        // After a cancel the box stays, so that its notice can still be read.
        if (!cancelado && cuadro_) cuadro_->hide();
        g_.CmdCancel->hide();
    }

private:
    KvDbGrid& g_;
    QLabel* cuadro_;
    QString titulo_;
    const bool& cancelar_;
};

}  // namespace

void KvDbGrid::ProgressBar(QLabel* picture, double Percent, unsigned int Color, const QString& mensaje) {
    DibujaProgreso(picture, Percent, int(Color), mensaje);
}

void KvDbGrid::ExportarExcelPorRsOSCX(const QString& sql, bool Preview, const QString& ElTitulo, const QString& ElTitulo1,
                                      const QString& ElNombre, QLabel* PicMsg, int cantHojas, const QString& CamposTotaliza) {
    Q_UNUSED(cantHojas);
    // A cancel still asked for when the export starts stops it at its first cell.
    AvanceGrilla avance(*this, PicMsg, ElTitulo, mCancelarCarga);
    exportar::ReglasExportacion reglas;
    reglas.ignorarCaso = true;
    reglas.todosLosAnchos = true;
    reglas.fechaLocal = true;
    exportar::ExportaConsulta(estadoExcel_, sql, Preview, ElTitulo, ElTitulo1, ElNombre, CamposTotaliza, reglas, avance);
}

// Exports the statement last counted, so the search filter applies and the rows of all pages are
// included. The two programs named here use the grid's own export with its progress box, the
// others the common one.
void KvDbGrid::Excel_Click() {
    const QString programa = identidad::NombreArchivoPrograma();
    if (programa.compare(suite::kMaestroClientes, Qt::CaseInsensitive) == 0 ||
        programa.compare(suite::kAgenda, Qt::CaseInsensitive) == 0)
        ExportarExcelPorRsOSCX(mSqlActual, true, QString(), QString(), QString(), PicMsg, 0, QString());
    else
        exportar::ExportaConsultaExcel(mSqlActual, true, QString(), QString(), QString(), nullptr, 0, QString());
}

// ---- column settings ----

QString KvDbGrid::ClaveConfig(const QString& valor, int ancho) const {
    return Utilidades::AlineaIzquierda(valor, ancho).replace(QLatin1Char('\''), QStringLiteral("''"));
}

// Part of the key under which a column choice is stored. LeerCampos and GrabaCampos both use it,
// so a change here makes choices stored before impossible to find.
QString KvDbGrid::Formulario() const {
    // The command line without its password: no password is stored in the settings table.
    QString linea = identidad::LineaComando();
    // The entries are walked from the last to the first, so that removing one does not shift those
    // still to be looked at.
    QStringList partes = linea.split(QLatin1Char(';'));
    for (int i = partes.size() - 1; i >= 0; --i)
        if (partes[i].trimmed().startsWith(QLatin1String("@Password"), Qt::CaseInsensitive)) partes.removeAt(i);
    return identidad::NombreArchivoPrograma() + partes.join(QLatin1Char(';'));
}

void KvDbGrid::LeerCampos() {
    // Grids without a name of their own share one stored choice for each program and user.
    const QString nombre = pOnlyObjectName.isEmpty() ? QStringLiteral("@KVDBGRID") : pOnlyObjectName;
    QString s = QStringLiteral("SELECT * FROM TA_CONFIG_FORM WHERE FORMULARIO = '") + ClaveConfig(Formulario(), 100) +
                QStringLiteral("' AND USUARIO= '") + ClaveConfig(gDB().gUsuario, 50) + QStringLiteral("' and Nombre = '") +
                ClaveConfig(nombre, 50) + QLatin1Char('\'');
    Recordset rs;
    // Commas were stored as bars by GrabaCampos and are turned back here. Without a stored row
    // camposSel_ keeps its value.
    gDB().AbrirRecordset(s, rs, nullptr, 0, 1, -1, true);
    if (rs.State() == Recordset::adStateOpen && !rs.Eof()) camposSel_ = rs.Texto(QStringLiteral("valor")).replace(QLatin1Char('|'), QLatin1Char(','));
    gDB().CierraRecordset(rs);
}

// Stores camposSel_ for this program, user and grid. The row to delete is picked by the same three
// values that LeerCampos searches by.
void KvDbGrid::GrabaCampos() {
    const QString nombre = pOnlyObjectName.isEmpty() ? QStringLiteral("@KVDBGRID") : pOnlyObjectName;
    const QString donde = QStringLiteral(" WHERE FORMULARIO = '") + ClaveConfig(Formulario(), 100) + QStringLiteral("' AND USUARIO= '") +
                          ClaveConfig(gDB().gUsuario, 50) + QStringLiteral("' and Nombre = '") + ClaveConfig(nombre, 50) + QLatin1Char('\'');
    QString valor = camposSel_;
    // Blanks between the names go; those inside a bracketed name stay.
    QString sinBlancos;
    // Tells whether the loop is inside brackets. "[a], CONVERT(NVARCHAR,[Fecha Alta],103) AS
    // [Fecha Alta]" is stored as "[a]|CONVERT(NVARCHAR|[Fecha Alta]|103)AS[Fecha Alta]", and the
    // brackets still separate the words once it is read back.
    bool dentro = false;
    for (QChar ch : valor.replace(QLatin1Char(','), QLatin1Char('|'))) {
        if (ch == u'[') dentro = true;
        else if (ch == u']') dentro = false;
        if (ch == u' ' && !dentro) continue;
        sinBlancos += ch;
    }
    auto lit = [](const QString& t) { return QString(t).replace(QLatin1Char('\''), QStringLiteral("''")); };
    const QString inserta = QStringLiteral("INSERT INTO TA_CONFIG_FORM (FORMULARIO,USUARIO,TIPOOBJETO,NOMBRE,PROPIEDAD,DATAFIELD,VALOR) VALUES ('") +
                            ClaveConfig(Formulario(), 100) + QStringLiteral("','") + ClaveConfig(gDB().gUsuario, 50) + QStringLiteral("','") +
                            ClaveConfig(QStringLiteral("@KvDbGrid"), 50) + QStringLiteral("','") + ClaveConfig(nombre, 50) +
                            QStringLiteral("','") + ClaveConfig(QStringLiteral("CamposSel"), 50) + QStringLiteral("','") +
                            ClaveConfig(QStringLiteral("@KvDbGrid"), 50) + QStringLiteral("','") + lit(sinBlancos) + QStringLiteral("')");
    // Delete and insert together: a failed insert does not lose the stored choice.
    try {
        GuardaTransaccion t(gDB().gCnn());
        QString borra = QStringLiteral("DELETE TA_CONFIG_FORM") + donde;
        QString alta = inserta;
        // Confirmed when both statements succeed; if the delete fails the insert is not tried. An
        // exception ends here too: the choice is then not remembered, but the grid goes on with
        // it.
        if (gDB().EjecutaConsultaSQL(borra) && gDB().EjecutaConsultaSQL(alta)) t.Confirma();
    } catch (...) {
    }
}

// Opens the column chooser and turns its answer into the new column list. The chooser gives bare
// names, so their types are probed from the table first, because date columns have to be wrapped
// in a conversion.
void KvDbGrid::cmdColumnas_Click() {
    FrmCampos f(this);
    const QString K = primaryKey_.isEmpty() ? QStringLiteral("ID") : primaryKey_;
    // The key goes last, once: the chooser takes its last entry for the key, never a real column.
    const QStringList entradas = QString(mListaCampos).replace(QLatin1String(", "), QLatin1String("|")).replace(QLatin1Char(','), QLatin1Char('|'))
                                     .split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString& e : entradas)
        if (QString(e).remove(QLatin1Char('[')).remove(QLatin1Char(']')).trimmed().compare(K, Qt::CaseInsensitive) != 0)
            f.gCampos += e + QLatin1Char('|');
    f.gCampos += K + QLatin1Char('|');
    // The previous answer goes back in, so the chooser opens with the same fields ticked in the
    // same order.
    f.gOrdinalSel = ordinalSel_;
    f.gCamposSel = mCamposElegidos;
    dlg::MostrarModal(f);
    // Nothing of the grid has changed up to here, so a cancel needs no undoing.
    if (f.Cancelar) return;
    camposSel_.clear();
    mCamposElegidos.clear();
    // No ticked field means all of them.
    QString elegidos = f.gCamposSel.isEmpty() ? QStringLiteral("*") : f.gCamposSel;
    // The probe names the key itself: no real column is taken for it.
    const bool todos = elegidos == u"*";
    QString probe = QStringLiteral("SELECT TOP 1 ") + AplicarEquivalencias(mEquivalencias, elegidos) + QStringLiteral(" FROM ") + mTabla;
    Recordset rs;
    gDB().gCnn().Errors.clear();
    gDB().AbrirRecordset(probe, rs, nullptr, 0, 1, -1, true);
    const QVector<CampoConsulta> campos = CamposDe(rs, mTabla);
    gDB().CierraRecordset(rs);
    // With a choice, the chooser has put the key last, so the loop stops before it. With "*" the
    // key may be in any place and is skipped by its name. Either way it is added once, after the
    // loop.
    const int hasta = todos ? int(campos.size()) : int(campos.size()) - 1;
    for (int i = 0; i < hasta; ++i) {
        const QString& n = campos[i].nombre;
        if (todos && n.compare(K, Qt::CaseInsensitive) == 0) continue;
        // Two lists grow side by side: plain names for the chooser and expressions for the
        // statement. For Nombre, the date Alta, key ID and format 103 they become "[Nombre],
        // [Alta], [ID]" and "[Nombre], CONVERT(NVARCHAR,[Alta],103) AS [Alta], [ID]".
        const bool primero = mCamposElegidos.isEmpty();
        mCamposElegidos += (primero ? QStringLiteral("[") : QStringLiteral(", [")) + n + QLatin1Char(']');
        if (EsFecha(campos[i].tipo))
            camposSel_ += (primero ? QStringLiteral(" CONVERT(NVARCHAR,[") : QStringLiteral(", CONVERT(NVARCHAR,[")) + n + QStringLiteral("],") +
                          QString::number(formatDate_) + QStringLiteral(") AS [") + n + QLatin1Char(']');
        else
            camposSel_ += (primero ? QStringLiteral("[") : QStringLiteral(", [")) + n + QLatin1Char(']');
    }
    mCamposElegidos += (mCamposElegidos.isEmpty() ? QString() : QStringLiteral(", ")) + QLatin1Char('[') + K + QLatin1Char(']');
    camposSel_ += (camposSel_.isEmpty() ? QString() : QStringLiteral(", ")) + QLatin1Char('[') + K + QLatin1Char(']');
    ordinalSel_ = f.gOrdinalSel;
    campos_ = f.gCamposOrden;
    // Reads camposSel_, so it has to run after the new list is complete.
    CargarCampos();
    if (!cmdColumnas->isHidden()) GrabaCampos();
    // The column sorted by may no longer be among the chosen ones, so the sort goes back to the
    // natural order. The choice does not alter the number of rows, which is why the page is loaded
    // without counting again.
    ordenSent_ = 0;
    CargarGrid();
}
