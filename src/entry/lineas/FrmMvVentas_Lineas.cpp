// Line entry in the entry window's three grids: the cell editors over the views, the keys of
// the grids and the editors, moving on after an accepted cell, the row keys, the quick
// bar-code strip and the document total after every cell. The decisions are the line
// routines' (lines/EdicionLineas); the validation of a cell goes through the registered
// line validator.
#include <QApplication>
#include <QBoxLayout>
#include <QTabWidget>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPalette>
#include <QTableView>
#include <QTimer>
#include <QToolBar>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ErrorBD.h"
#include "access/ManejaError.h"
#include "access/Sesion.h"
#include "entry/checks/CeldasNumericas.h"
#include "entry/lineas/EdicionVentana.h"
#include "entry/validation/CabeceraPorCampo.h"
#include "entry/validation/ValidacionVentana.h"
#include "items/FrmMarca.h"
#include "ledger/numbering/ModNumeracion.h"
#include "lines/ClsCmnCptes.h"
#include "lines/Columnas.h"
#include "lines/EdicionLineas.h"
#include "lines/FlexGrid.h"
#include "lines/cFormulas.h"
#include "platform/controles/BarraEstadoPaneles.h"
#include "platform/controles/Controles.h"
#include "platform/controles/EtiquetaEstado.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/ArchivoIni.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"
#include "pricing/RecalculoArticulo.h"
#include "pricing/clsTotales.h"
#include "printing/FrmMuestraUltimosPrecios.h"
#include "routines/ModFormatos.h"
#include "routines/ModTablas.h"
#include "stock/Equivalencias.h"
#include "ui/actionbar/UtilKov.h"
#include "ui/textbox/CajaLineEdit.h"
#include "ui/textbox/Dll_Texto.h"
#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QScopeGuard>
#include <utility>

// The window is asked for its widget while the pointer is still valid, and moved afterwards. v_
// and c_ refer into the owned object, so ventana_ has to be declared before them in the class.
EdicionVentana::EdicionVentana(std::unique_ptr<VentanaLineas> ventana)
    : QObject(ventana->Ventana()), ventana_(std::move(ventana)), v_(*ventana_), c_(v_.Controles()) {
    setObjectName(QStringLiteral("EdicionVentana"));
}

// The brand panel reaches the window through this object: it goes first.
EdicionVentana::~EdicionVentana() { delete PanelMarca.data(); }

// ---- what the re-pricing of article lines reads and sets ----

QString EdicionVentana::CaptionLblTC() { return c_.lblTC ? c_.lblTC->text() : QString(); }
QString EdicionVentana::FNTC() { return v_.FNTC(); }
QString EdicionVentana::TextoTipo() { return c_.CmbTC ? c_.CmbTC->currentText() : QString(); }
QString EdicionVentana::LetraComprobante(const QString& empresa, const QString& cliente) {
    return ObtieneLetraComprobante(empresa, cliente);
}
// Without conEtiqueta the total label is passed as null and just the status bar receives the
// amount.
void EdicionVentana::MuestraImporte(const QString& total, bool conEtiqueta) {
    Totales().MuestraImporte(total, c_.sbStatusBar, conEtiqueta ? c_.LblTotal : nullptr, QString());
}
// This and the next two return references to the window's own flags, so what the re-pricing sets
// is seen at once by the event handlers that test them.
bool& EdicionVentana::HayError() { return v_.mHayError; }
bool& EdicionVentana::ProcesandoArticulos() { return v_.documento.mRecalculando; }
bool& EdicionVentana::ValidacionAutomatica() { return v_.mValidacion.Revalidando; }
void EdicionVentana::CampoValida(QLineEdit* editor) {
    // A cell editor goes straight to its line's cases (which set the error flag); any other box
    // to the window's validation.
    bool esLinea = false;
    ValidaCeldaLinea(editor, esLinea);
    if (!esLinea) v_.Validacion().CampoValida(editor);
}
// Validates a code as if it stood in the article editor's code column. The field built here
// carries the editor's name, not the editor itself, so a text being typed is not used as the
// value.
void EdicionVentana::ValidaCodigoArticulo(const QString& codigo) {
    CampoMemoria campo = CampoDeCelda(EditorN(2)->objectName(), ColArt::Codigo, codigo);
    v_.mHayError = !v_.Validacion().Valida(campo);
}
// Built anew on each call, so each re-pricing works with the settings as they are at that moment.
// The named initialisers must stay in the order in which the struct declares them.
AjustesRecalculo EdicionVentana::Ajustes() {
    return {.PreciosFinales = v_.ajustes.mPreciosFinales,
            .RobaIvaProforma = v_.documento.mRobaIvaProforma,
            .SoloPedidosPreparados = v_.ajustes.mSoloPedidosPreparados,
            .ListaPorItem = v_.documento.mListaPreciosPorItem,
            .CondIvaEmpresa = v_.documento.mCondIvaCfg,
            .PIVA = v_.ajustes.mPIVA,
            .TipoLista = v_.elegido.mTipoLista,
            .Moneda = v_.documento.mMoneda};
}
// A header field that the window does not have reads as an empty string, so callers cannot tell it
// from a blank one.
QString EdicionVentana::TextoEncabezado(const QString& campo) {
    const QLineEdit* c = v_.Cabecera().CajaSiHay(campo);
    return c ? c->text() : QString();
}
// Any grid other than tasks and articles is answered by the third box. A missing box means not
// exempt.
bool EdicionVentana::Exento(edicion::Grilla g) {
    QCheckBox* c = g == edicion::Grilla::Tareas     ? c_.ChkServiciosExentos
                   : g == edicion::Grilla::Articulos ? c_.ChkInsumosExentos
                                                     : c_.ChkOtrosExentos;
    return c && c->isChecked();
}
QWidget* EdicionVentana::Ventana() { return v_.Ventana(); }
clsTotales& EdicionVentana::Totales() { return v_.Totales(); }
const ClsCmnCptes& EdicionVentana::Cptes() {
    if (!cptes_) cptes_ = std::make_unique<ClsCmnCptes>();
    return *cptes_;
}

// The view and its viewport both count, because keys and focus reach the view while mouse events
// reach the viewport. Zero means that the object belongs to none of the three grids.
int EdicionVentana::GrillaDeVista(QObject* o) const {
    for (int n = 1; n <= 3; ++n)
        if (QTableView* v = VistaN(n); v && (o == v || o == v->viewport())) return n;
    return 0;
}
int EdicionVentana::GrillaDeEditor(QObject* o) const {
    for (int n = 1; n <= 3; ++n)
        if (o == EditorN(n)) return n;
    return 0;
}

void EdicionVentana::Reinicia() {
    mTotalUnidades = 0;
    mCoeficienteEquiv = 1;
}

namespace {

// Answers by the field the editor is bound to at this moment, not by the grid's column. It is
// right for a cell once TextPropiedades has bound the editor to that cell's column.
bool EsCeldaCalculo(const QLineEdit* e) {
    const QString campo = controles::DataField(e);
    return EsCodigo(campo, "Cantidad") || EsCodigo(campo, "ArtImporte");
}
bool FacturaCuentaOrden(const ControlesLineas& c) {
    return c.CmbTC && c.CmbTC->currentText().contains(QStringLiteral("Factura por Cuenta y Orden"), Qt::CaseInsensitive);
}
// Runs a handler of the line entry; an error it raises is shown and ends the event.
void Maneja(const QString& rutina, const std::function<void()>& f) { ManejaEvento(rutina, f); }

}  // namespace

// Turns one key press into a KeyDown call and, when it types something, a KeyPress call, which
// opens the editor. Typing "a" gives 97 and opens the cell with "a". True tells Qt that the key is
// used up.
bool EdicionVentana::TeclaVista(int n, QKeyEvent* k) {
    int codigo = controles::CodigoTecla(k);
    const int shift = k->modifiers() & Qt::ShiftModifier ? 1 : 0;
    // Arrows and page keys move the view's current cell, which the grid follows.
    const bool movimiento = codigo == 37 || codigo == 38 || codigo == 39 || codigo == 40 || codigo == 33 ||
                            codigo == 34 || codigo == 36 || codigo == 9;
    Maneja(QStringLiteral("MSFlexGrid_KeyDown"), [&] { Grilla_KeyDown(n, codigo, shift); });
    // Returning false hands the movement on to the view; its selection signal then brings the grid
    // along.
    if (movimiento) return false;
    const QString texto = k->text();
    int ascii = 0;
    // Delete brings the DEL character as its text: it types nothing.
    if (codigo == 13) ascii = 13;
    else if (texto.size() == 1 && texto.at(0).unicode() >= 32 && texto.at(0).unicode() != 127 &&
             !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        ascii = texto.at(0).unicode();
    if (ascii != 0) Maneja(QStringLiteral("MSFlexGrid_KeyPress"), [&] { Grilla_KeyPress(n, ascii); });
    return true;
}

// Enter, Up and Down accept the cell and Escape drops the text. Printable characters and Backspace
// pass through Editor_KeyPress, which can refuse or replace them; other keys are left to the line
// edit.
bool EdicionVentana::TeclaEditor(int n, QKeyEvent* k) {
    QLineEdit* ed = EditorN(n);
    int codigo = controles::CodigoTecla(k);
    const int shift = k->modifiers() & Qt::ShiftModifier ? 1 : 0;
    if (codigo == 13 || codigo == 38 || codigo == 40) {
        Maneja(QStringLiteral("txtEdit_KeyDown"), [&] { Editor_KeyDown(n, codigo, shift); });
        return true;
    }
    if (codigo == 27) {
        // Escape leaves the cell as it was.
        CierraEditor(ed);
        VistaN(n)->setFocus();
        return true;
    }
    const QString texto = k->text();
    int ascii = 0;
    if (codigo == 8) ascii = 8;
    else if (texto.size() == 1 && texto.at(0).unicode() >= 32 && texto.at(0).unicode() != 127 &&
             !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        ascii = texto.at(0).unicode();
    // Keys that type nothing here, such as Left, Home or Ctrl+V, get their normal handling from
    // the line edit.
    if (ascii == 0) return false;
    const int original = ascii;
    Maneja(QStringLiteral("txtEdit_KeyPress"), [&] { Editor_KeyPress(n, ascii); });
    // Zero after the call means that the character was refused: the key is used up and nothing is
    // inserted.
    if (ascii == 0) return true;
    // The editor lies over the view: a key it took must not reach the grid as well.
    if (ascii == 8 && original == 8) ed->backspace();
    else ed->insert(QString(QChar(ascii)));
    return true;
}

// Sorts events by the widget they come from: views, cell editors, the last-sales list and the
// quick boxes. Keys and double clicks are consumed by their handlers, while focus and
// mouse-release events are watched and passed on, so Qt still does its part.
bool EdicionVentana::eventFilter(QObject* o, QEvent* e) {
    if (int n = GrillaDeVista(o)) {
        QTableView* v = VistaN(n);
        if (e->type() == QEvent::KeyPress && o == v) return TeclaVista(n, static_cast<QKeyEvent*>(e));
        if (e->type() == QEvent::MouseButtonDblClick && o == v->viewport()) {
            Maneja(QStringLiteral("MSFlexGrid_DblClick"), [&] { Grilla_DblClick(n); });
            return true;
        }
        if (e->type() == QEvent::MouseButtonRelease && o == v->viewport() && n == 2)
            Maneja(QStringLiteral("MSFlexGrid2_Click"), [&] { PanelesArticulo(); });
        if (e->type() == QEvent::FocusIn && o == v) Maneja(QStringLiteral("MSFlexGrid_GotFocus"), [&] { Grilla_GotFocus(n); });
        return false;
    }
    if (int n = GrillaDeEditor(o)) {
        if (e->type() == QEvent::KeyPress) return TeclaEditor(n, static_cast<QKeyEvent*>(e));
        if (e->type() == QEvent::FocusIn) Maneja(QStringLiteral("txtEdit_GotFocus"), [&] { Editor_GotFocus(n); });
        if (e->type() == QEvent::FocusOut) {
            // The reason is read here because Editor_LostFocus treats a popup or another window
            // differently from a move inside this one. The cast is sound since the type has just
            // been tested.
            const Qt::FocusReason razon = static_cast<QFocusEvent*>(e)->reason();
            Maneja(QStringLiteral("txtEdit_LostFocus"), [&] { Editor_LostFocus(n, razon); });
        }
        return false;
    }
    if (e->type() == QEvent::KeyPress && o == c_.List3) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Other keys stay with the list, so the arrows still move its selection.
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
        int codigo = 13;
        Maneja(QStringLiteral("List3_KeyDown"), [&] { List3_KeyDown(codigo, 0); });
        return true;
    }
    if (e->type() == QEvent::KeyPress && (o == c_.TxtAux1 || o == c_.TxtAux2)) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
        int ascii = 13;
        if (o == c_.TxtAux1) Maneja(QStringLiteral("TxtAux1_KeyPress"), [&] { TxtAux1_KeyPress(ascii); });
        else Maneja(QStringLiteral("TxtAux2_KeyPress"), [&] { TxtAux2_KeyPress(ascii); });
        return true;
    }
    return false;
}

// ---- set-up ----

FlexGrid* EdicionVentana::GrillaN(int n) const {
    // The same number picks grid, editor and view: 1 tasks, 2 articles, 3 other concepts. Other
    // functions turn an edicion::Grilla into this number for VistaN, so its values must keep to
    // the same numbering.
    return n == 1 ? c_.MSFlexGrid1 : n == 2 ? c_.MSFlexGrid2 : n == 3 ? c_.MSFlexGrid3 : nullptr;
}
QLineEdit* EdicionVentana::EditorN(int n) const {
    return n == 1 ? c_.TxtEdit : n == 2 ? c_.txtEdit2 : n == 3 ? c_.txtEdit3 : nullptr;
}
QTableView* EdicionVentana::VistaN(int n) const {
    return n == 1 ? c_.VistaGrid1 : n == 2 ? c_.VistaGrid2 : n == 3 ? c_.VistaGrid3 : nullptr;
}

namespace {
// The box layout under raiz that holds the widget.
QBoxLayout* LayoutDe(QLayout* raiz, QWidget* w) {
    // Searches depth first through nested layouts. An item that is a widget has a null layout(),
    // and this test ends that branch. Layouts inside child widgets are not entered.
    if (!raiz || !w) return nullptr;
    if (auto* b = qobject_cast<QBoxLayout*>(raiz); b && b->indexOf(w) >= 0) return b;
    for (int i = 0; i < raiz->count(); ++i)
        if (QBoxLayout* r = LayoutDe(raiz->itemAt(i)->layout(), w)) return r;
    return nullptr;
}
// The presentation label: black on the system grey; a batch list: white on red.
void PintaEtiqueta(QLabel* l, bool lote) {
    // Window is the palette's background role, painted because ArmaLineas sets autoFillBackground
    // on the label. The grey is 128 lightened by 150 percent, that is 192 in each channel.
    QPalette p = l->palette();
    p.setColor(QPalette::Window, lote ? QColor(255, 0, 0) : QColor(128, 128, 128).lighter(150));
    p.setColor(QPalette::WindowText, lote ? Qt::white : Qt::black);
    l->setPalette(p);
}
}  // namespace

void EdicionVentana::ArmaLineas() {
    // Builds what the line entry adds to the window and connects the grids to it. The article row
    // has to exist before ArmaComandosLineas puts its buttons there, and the total label must
    // already sit in its layout for the detail label to find its place.
    ControlesLineas& c = c_;
    EdicionVentana& ed = *this;
    c.PicCalc = new QLabel(QStringLiteral("="), Ventana());
    c.PicCalc->setObjectName(QStringLiteral("PicCalc"));
    c.PicCalc->setToolTip(QStringLiteral("Este campo permite realizar calculos (EJ: 7+3 * 5 )"));
    c.PicCalc->setStyleSheet(QStringLiteral("background:#ffffc0;border:1px solid #808080;font-weight:bold;padding:0 2px;"));
    c.PicCalc->hide();
    c.List3 = new QListWidget(Ventana());
    c.List3->setObjectName(QStringLiteral("List3"));
    c.List3->hide();
    for (int n = 1; n <= 3; ++n) {
        QTableView* v = ed.VistaN(n);
        FlexGrid* g = ed.GrillaN(n);
        QLineEdit* editor = ed.EditorN(n);
        // A framed box: the cell being edited stands out from the grid.
        editor->setFrame(true);
        // The window previews every key first: its filter goes on last, so it runs first.
        for (QObject* o : {static_cast<QObject*>(v), static_cast<QObject*>(v->viewport()), static_cast<QObject*>(editor)}) {
            o->removeEventFilter(Ventana());
            o->installEventFilter(&ed);
            o->installEventFilter(Ventana());
        }
        // The grid's current cell follows the view's, and the other way round.
        QObject::connect(v->selectionModel(), &QItemSelectionModel::currentChanged, g, [g](const QModelIndex& i) {
            if (!i.isValid()) return;
            if (i.row() != g->Row()) g->SetRow(i.row());
            if (i.column() != g->Col()) g->SetCol(i.column());
        });
        QObject::connect(g, &FlexGrid::EnterCell, this, [this, n, v, g] {
            const QModelIndex i = g->index(g->Row(), g->Col());
            if (i.isValid() && v->currentIndex() != i) v->setCurrentIndex(i);
            Maneja(QStringLiteral("MSFlexGrid_EnterCell"), [&] { Grilla_EnterCell(n); });
        });
        QObject::connect(g, &FlexGrid::LeaveCell, this, [this, n] {
            Maneja(QStringLiteral("MSFlexGrid_LeaveCell"), [&] { Grilla_LeaveCell(n); });
        });
    }
    // Status labels of the current article line: four under the grid, the detail at the foot.
    QBoxLayout* filaArticulos = nullptr;
    // Without an article page, or when its layout is no box layout, the list of labels stays empty
    // and the row null; MuestraMarca checks the number of labels before it uses them.
    if (auto* hoja = c.SSTab1 ? c.SSTab1->widget(1) : nullptr; hoja && qobject_cast<QBoxLayout*>(hoja->layout())) {
        auto* fila = new QHBoxLayout;
        // The order is fixed by MuestraMarca, which fills positions 0 to 3 with bar code, brand,
        // presentation and base unit.
        const char* ayudas[] = {"Codigo Barra", "Marca", "Presentacion", "Unidad de Medida base"};
        for (int i = 0; i < 4; ++i) {
            auto* l = new EtiquetaEstado(hoja);
            l->setObjectName(QStringLiteral("lblStockInfo_%1").arg(i));
            l->setToolTip(QString::fromLatin1(ayudas[i]));
            l->setFrameShape(QFrame::Panel);
            l->setFrameShadow(QFrame::Sunken);
            l->setAutoFillBackground(true);
            c.lblStockInfo << l;
            fila->addWidget(l, 1);
        }
        PintaEtiqueta(c.lblStockInfo[2], false);
        static_cast<QBoxLayout*>(hoja->layout())->addLayout(fila);
        filaArticulos = fila;
    }
    ed.ArmaComandosLineas(filaArticulos);
    c.LBLDetalle = new QLabel(Ventana());
    c.LBLDetalle->setObjectName(QStringLiteral("LBLDetalle"));
    c.LBLDetalle->setAutoFillBackground(true);
    c.LBLDetalle->setStyleSheet(QStringLiteral("background:black;color:white;font-weight:bold;font-size:12pt;padding:0 4px;"));
    // The detail goes in front of the item that precedes the total: with the total at index 3 it
    // is inserted at 2. A total at index 0 gives -1, which Qt takes as the end of the layout.
    if (QBoxLayout* pie = LayoutDe(v_.Ventana()->centralWidget() ? v_.Ventana()->centralWidget()->layout() : nullptr, c.LblTotal))
        pie->insertWidget(pie->indexOf(c.LblTotal) - 1, c.LBLDetalle, 3);
    c.List3->installEventFilter(&ed);
    // textChanged also fires on setText and clear, so the last-sales list reacts to changes made
    // by code as well as to typing.
    QObject::connect(c.txtEdit2, &QLineEdit::textChanged, this, [this] { Maneja(QStringLiteral("txtEdit2_Change"), [&] { txtEdit2_Change(); }); });
    // The lookup kinds of the article code, kept in the machine's settings file.
    if (c.MenuTipoConsulta) {
        c.MenuTipoConsulta->clear();
        // The position counts: entry i calls the handler with i + 1, which picks the tag at the
        // same place in its own table. A new or moved entry needs the same change there.
        const char* entradas[] = {"Consulta de Artículos Standard", "Selección Multiple de Artículos",
                                  "Búsqueda con Agrupación (Listas de Precios de Proveedores)",
                                  "Búsqueda con Agrupación (Según Articulos)", "Búsqueda c/Visualización de marcas"};
        for (int i = 0; i < 5; ++i) {
            QAction* a = c.MenuTipoConsulta->addAction(QString::fromUtf8(entradas[i]));
            QObject::connect(a, &QAction::triggered, this, [this, i] { TBarTipoConsulta_ButtonMenuClick(i + 1); });
        }
    }
    for (QLineEdit* caja : {c.TxtAux1, c.TxtAux2}) {
        caja->removeEventFilter(Ventana());
        caja->installEventFilter(&ed);
        caja->installEventFilter(Ventana());
    }
}

// ---- the cell editor ----

void EdicionVentana::MsflexGridEdt(FlexGrid* grilla, QLineEdit* editor, int& KeyCode) {
    // Opens the editor over the grid's current cell, if the line rules allow editing it. A refused
    // cell returns here with the editor and the recorded cell untouched. Otherwise the text is
    // chosen first, then the cell is recorded, and last the editor is placed, bound and focused.
    const edicion::Grilla cual = edicion::GrillaDeNombre(grilla->Name());
    const edicion::ReglasEditor r{.bloqueos = bloqueos_,
                                  .modo = v_.modo,
                                  .ModificaDescArt = v_.ajustes.mModificaDescArt,
                                  .TransporteCombustibles = v_.ajustes.mTransporteCombustibles,
                                  .VModificaPrecio = v_.Derechos().ModificaPrecio,
                                  .VDescuentos = v_.Derechos().Descuentos,
                                  .PuedeModificarImporte = [](const QString& t) { return PuedeModificarImporte(t); }};
    if (!edicion::CeldaEditable(cual, *grilla, r)) return;
    // The key goes through the filter of the column the editor was bound to. A calculation cell
    // takes every key as typed, the first as the rest: its text is checked when accepted, so
    // "abc" is shown and refused as typed rather than opening on the cell's value.
    if (!EsCeldaCalculo(editor)) gTexto().ClsDatosOk(editor, KeyCode);
    // Enter, space and a key that the filter turned into 0 open on the cell's text with the cursor
    // at the end; a character replaces it. On a cell with 12, a space shows "12" and the key 7
    // shows "7".
    if (KeyCode >= 0 && KeyCode <= 32) {
        editor->setText(grilla->Text());
        editor->setCursorPosition(int(editor->text().size()));
    } else {
        editor->setText(QString(QChar(KeyCode)));
        editor->setCursorPosition(1);
    }
    // The row is kept by its identifier, not its number, so the text still finds its line when
    // rows are added or removed while the editor is open. Confirma and the focus check translate
    // it back with FilaDeId.
    filaEditada_ = grilla->IdFila(grilla->Row());
    colEditada_ = grilla->Col();
    QTableView* vista = VistaN(int(cual));
    if (vista) {
        const QModelIndex i = grilla->index(grilla->Row(), grilla->Col());
        // Scrolled first, because visualRect gives a usable rectangle only for a cell that is in
        // view.
        vista->scrollTo(i);
        const QRect celda = vista->visualRect(i);
        // Exactly over the cell: the rows above and below stay readable.
        editor->setGeometry(celda);
    }
    // Shown before it is given the focus, since Qt does not focus a hidden widget.
    editor->show();
    // From here on the editor is bound to this cell's column, so EsCeldaCalculo below answers for
    // the new cell.
    Cptes().TextPropiedades(editor, grilla->Col());
    if (editor->maxLength() > 0 && editor->text().size() > editor->maxLength()) editor->setMaxLength(editor->maxLength());
    editor->setFocus();
    v_.mCampoActual = editor;
    // The calculator mark sits inside the editor's right end, over no other cell.
    if (EsCeldaCalculo(editor) && vista) {
        if (c_.PicCalc->parentWidget() != editor) c_.PicCalc->setParent(editor);
        const int ancho = c_.PicCalc->sizeHint().width();
        // With an editor 100 wide and a mark of 14, the mark starts at 85 and leaves one pixel
        // free at the right. The text margin of 15 keeps long input from running under it.
        c_.PicCalc->setGeometry(editor->width() - ancho - 1, 1, ancho, qMax(1, editor->height() - 2));
        editor->setTextMargins(0, 0, ancho + 1, 0);
        c_.PicCalc->raise();
        c_.PicCalc->show();
    } else {
        // One editor serves all the columns of its grid, so the margin left by a calculation cell
        // has to be taken back.
        editor->setTextMargins(0, 0, 0, 0);
        if (c_.PicCalc->parentWidget() == editor) c_.PicCalc->hide();
    }
    MuestraTotalDocumento();
}

// Works the total out anew from the three grids, the header's tax fields and the exemption boxes,
// then shows it in the status bar and the label. It reads the cells, so text still in an open
// editor does not count yet.
void EdicionVentana::MuestraTotalDocumento() {
    clsTotales& t = Totales();
    const Currency total = t.ObtieneImporte(
        c_.MSFlexGrid1, c_.MSFlexGrid2, c_.MSFlexGrid3, TextoEncabezado(QStringLiteral("CONDICIONIVA")),
        TextoEncabezado(QStringLiteral("LETRA")), TextoEncabezado(QStringLiteral("RETIBR_IDRetencion")),
        TextoEncabezado(QStringLiteral("RETIVA_IDRetencion")), c_.ChkServiciosExentos->isChecked(),
        c_.ChkInsumosExentos->isChecked(), c_.ChkOtrosExentos->isChecked());
    t.MuestraImporte(vb::CStr(total), c_.sbStatusBar, c_.LblTotal, QString());
}

// mTotalUnidades is passed by reference, so this refreshes the kept unit total as well as panels 2
// and 3.
void EdicionVentana::RefrescaCuentas() {
    int t = 0, ar = 0, o = 0;
    const int items = Cptes().CuentaItems(c_.MSFlexGrid1, c_.MSFlexGrid2, c_.MSFlexGrid3, t, ar, o, mTotalUnidades);
    Cptes().MuestraDetalle(QStringLiteral("Items: ") + QString::number(items), *c_.sbStatusBar, 2);
    Cptes().MuestraDetalle(QStringLiteral("Uds: ") + vb::CStr(mTotalUnidades), *c_.sbStatusBar, 3);
}

void EdicionVentana::PanelesDocumentoNuevo() {
    if (!c_.sbStatusBar) return;
    RefrescaCuentas();
    Cptes().MuestraDetalle(QString(), *c_.sbStatusBar, 4);
    if (QLabel* stock = c_.sbStatusBar->Panel(QStringLiteral("Stock"))) stock->clear();
    // The total panel only: the total label is the reset's, and the totals object keeps what
    // the last document left in it.
    Totales().MuestraImporte(QStringLiteral("0"), c_.sbStatusBar, nullptr, QString());
    // The last document's longer texts leave no wider panels.
    c_.sbStatusBar->AjustaATextos();
    // Makes the next Grilla_EnterCell that reaches the panels fit their widths once more, when the
    // new document's figures are in place.
    ajustaPaneles_ = true;
}

// ---- moving on ----

void EdicionVentana::EditKeyCode(FlexGrid* grilla, QLineEdit* editor, int& KeyCode, int) {
    // Stores the accepted text in the current cell, closes the editor, gives the focus back to the
    // view and lets the line routines choose the next cell. The text must be stored before that
    // move, or it would land in the cell moved to.
    const edicion::Grilla cual = edicion::GrillaDeNombre(grilla->Name());
    // The grid takes the focus back: the accepted text goes into the cell.
    if (editor->isVisible()) {
        grilla->SetText(editor->text());
        // Closed before the view takes the focus, so that no focus loss of an open editor starts a
        // second acceptance of the same text.
        CierraEditor(editor);
    }
    if (QTableView* v = VistaN(int(cual))) v->setFocus();
    const edicion::ReglasNavegacion r{
        .bloqueos = bloqueos_,
        .PideDeposito = v_.documento.mPideDeposito,
        .ListaPorItem = v_.documento.mListaPreciosPorItem,
        .ConfirmaUDEquiv = v_.documento.mConfirmaUDEquiv,
        .ModificaPrecio = v_.documento.mModificaPrecio,
        .ModificaDescuento = v_.documento.mModificaDescuento,
        .Maderera = gMaderera,
        .MadTiras = gMadTiras,
        .MadHojas = gMadHojas,
        .VModificaPrecio = v_.Derechos().ModificaPrecio,
        .CodigoBarra = c_.ChkCodigoBarra && c_.ChkCodigoBarra->isChecked(),
        .FacturaCuentaOrden = FacturaCuentaOrden(c_),
        .PuedeModificarImporte = [](const QString& t) { return PuedeModificarImporte(t); }};
    edicion::AccionesNavegacion a;
    // Answers without a message; the row keys in MsflexKey ask the same question but tell the user
    // when the limit is reached.
    a.LimitePermite = [this] {
        int cant = 0, usadas = 0;
        return Cptes().ValidaCantidadLineasCpte(v_.FNTC(), TextoEncabezado(QStringLiteral("LETRA")).trimmed(),
                                                          c_.MSFlexGrid1, c_.MSFlexGrid2, c_.MSFlexGrid3, cant, usadas, 1,
                                                          v_.documento.mLineasAnteriores != 0);
    };
    a.ConvierteEquivalencia = [this] { ConvierteCantidadEquivalencia(); };
    a.MuestraTotal = [this] { MuestraTotalDocumento(); };
    a.AseguraVisible = [this, cual, grilla] {
        if (QTableView* v = VistaN(int(cual))) v->scrollTo(grilla->index(grilla->Row(), grilla->Col()));
    };
    // Remembered before the call, which moves the current cell; the test below needs the column
    // that was accepted.
    const int colAceptada = grilla->Col();
    edicion::EditKeyCode(cual, *grilla, KeyCode, r, a);
    // The multiple selection gives each placed article a line of its own.
    if (bloqueos_.mSeleccionMultiple && cual == edicion::Grilla::Articulos && colAceptada == ColArt::Cantidad) {
        // Goes to the last row and adds one if that row has a code. With four rows and a code in
        // row 3, the grid grows to five and stops on row 4, ready for the next article of
        // ConsultaArticulos.
        grilla->SetRow(grilla->Rows() - 1);
        if (!grilla->TextMatrix(grilla->Row(), ColArt::Codigo).trimmed().isEmpty()) {
            grilla->SetRows(grilla->Rows() + 1);
            grilla->SetRow(grilla->Rows() - 1);
        }
        grilla->SetCol(ColArt::Codigo);
    }
}

void EdicionVentana::ConvierteCantidadEquivalencia() {
    edicion::ConvierteCantidadEquivalencia(*c_.MSFlexGrid2, v_.documento.mConfirmaUDEquiv, mCoeficienteEquiv);
}

// ---- row keys ----

void EdicionVentana::MsflexKey(FlexGrid* grilla, int& KeyCode) {
    // Gives the row keys to the line routines together with the three things they need from the
    // window: the line limit, the move to the next field and the refreshed counts.
    const edicion::Grilla cual = edicion::GrillaDeNombre(grilla->Name());
    const edicion::ReglasFilas r{.bloqueos = bloqueos_, .modo = v_.modo, .FacturaCuentaOrden = FacturaCuentaOrden(c_)};
    edicion::AccionesFilas a;
    a.LimitePermite = [this] {
        int cant = 0, usadas = 0;
        if (Cptes().ValidaCantidadLineasCpte(v_.FNTC(), TextoEncabezado(QStringLiteral("LETRA")).trimmed(),
                                                       c_.MSFlexGrid1, c_.MSFlexGrid2, c_.MSFlexGrid3, cant, usadas, 1,
                                                       v_.documento.mLineasAnteriores != 0))
            return true;
        // The number shown is the limit that ValidaCantidadLineasCpte has just put in cant.
        dlg::MsgBox(QStringLiteral("No se pueden agregar lineas porque superarían a las autorizadas en Confuiguración de "
                                   "Comprobantes ") +
                        QString::number(cant),
                    dlg::vbQuestion + dlg::vbOKOnly, QStringLiteral("Aviso al Operador!!!"));
        return false;
    };
    a.Tabulador = [this] { v_.FocoSiguiente(); };
    a.RefrescaEstado = [this] { RefrescaCuentas(); };
    edicion::MsflexKey(cual, *grilla, KeyCode, r, a);
    // A removed line leaves the document's total and another current line: both are shown as
    // they are now, not as they were with the line.
    if (KeyCode == 46 && cual != edicion::Grilla::Otra) {
        MuestraTotalDocumento();
        const ClsCmnCptes& c = Cptes();
        if (cual == edicion::Grilla::Tareas) c.MuestraDetalleTareas(*grilla, *c_.sbStatusBar);
        if (cual == edicion::Grilla::Articulos) {
            MuestraMarca();
            c.MuestraDetalleArticulos(*grilla, *c_.sbStatusBar, 4);
        }
        if (cual == edicion::Grilla::Otros) c.MuestraDetalleOtrosConceptos(*grilla, *c_.sbStatusBar);
    }
}

// Row 0 is the heading, so the search starts at 1 and stops at the first row whose code is not
// blank.
bool EdicionVentana::HayArticulos() const {
    if (!c_.MSFlexGrid2) return false;
    for (int f = 1; f < c_.MSFlexGrid2->Rows(); ++f)
        if (!c_.MSFlexGrid2->TextMatrix(f, ColArt::Codigo).trimmed().isEmpty()) return true;
    return false;
}

// ---- grid events ----

void EdicionVentana::CierraEditor(QLineEdit* e) {
    // Hiding a focused editor raises a focus loss. The flag makes Editor_LostFocus and
    // AceptaCeldaDejada take it as a deliberate closing and leave the text alone, so a caller that
    // wants the text must store it first.
    cerrando_ = true;
    e->hide();
    cerrando_ = false;
}

// Writes the editor's text into the cell it was opened on, even if the grid has moved to another
// one since. If that row can no longer be found, the text is dropped; the heading row is not
// written.
void EdicionVentana::Confirma(FlexGrid* g, QLineEdit* e) {
    if (!e->isVisible()) return;
    const int fila = g->FilaDeId(filaEditada_);
    if (fila >= 1 && colEditada_ >= 0) g->SetTextMatrix(fila, colEditada_, e->text());
    CierraEditor(e);
}

void EdicionVentana::Grilla_KeyDown(int n, int& KeyCode, int) {
    FlexGrid* g = GrillaN(n);
    v_.mCampoActual = EditorN(n);
    // In grid 3 the key runs first and the editor is bound afterwards, to the column the key led
    // to. In the other two grids it is bound before the key, to the column where it was pressed.
    if (n == 3) {
        MsflexKey(g, KeyCode);
        Cptes().TextPropiedades(EditorN(n), g->Col());
        return;
    }
    Cptes().TextPropiedades(EditorN(n), g->Col());
    MsflexKey(g, KeyCode);
}

void EdicionVentana::Grilla_KeyPress(int n, int& KeyAscii) { MsflexGridEdt(GrillaN(n), EditorN(n), KeyAscii); }

void EdicionVentana::Grilla_DblClick(int n) {
    // As a space, the double click opens the editor on the cell's text instead of replacing it.
    int espacio = 32;
    MsflexGridEdt(GrillaN(n), EditorN(n), espacio);
}

void EdicionVentana::Grilla_EnterCell(int n) {
    // Binds the editor to the new cell and refreshes what the window shows about the line. The
    // binding comes before the early return, so it also holds during revalidation, re-pricing and
    // insertion.
    FlexGrid* g = GrillaN(n);
    QLineEdit* e = EditorN(n);
    v_.mCampoActual = e;
    // Clearing raises textChanged if there was text, and with the last-sales option ticked that
    // also hides the list of the cell before. An open editor is left alone because its text is
    // still to be accepted.
    if (n == 2 && !e->isVisible()) e->clear();
    Cptes().TextPropiedades(e, g->Col());
    // Code that moves through many cells sets one of these flags; without this return each step
    // would count the items and repaint the panels again.
    if (v_.mValidacion.Revalidando || (n == 2 && (bloqueos_.mInsertandoLineas || v_.documento.mRecalculando))) return;
    if (n == 2) MuestraMarca();
    if (n == 2 && c_.ChkMarca && c_.ChkMarca->isChecked() && !bloqueos_.mSuspendeMuestraArticulo)
        Marca().MostrarMarcaCodArtProv(g->TextMatrix(g->Row(), ColArt::Codigo));
    const ClsCmnCptes& c = Cptes();
    int t = 0, a = 0, o = 0;
    double unidades = 0;
    // The conditional picks the variable that receives the units: for grid 1 a local one, so the
    // kept total stays as it is, and for the other grids the kept total itself.
    const int items = c.CuentaItems(c_.MSFlexGrid1, c_.MSFlexGrid2, c_.MSFlexGrid3, t, a, o, n == 1 ? unidades : mTotalUnidades);
    if (n == 1) c.MuestraDetalleTareas(*g, *c_.sbStatusBar);
    if (n == 2) c.MuestraDetalleArticulos(*g, *c_.sbStatusBar, 4);
    if (n == 3) c.MuestraDetalleOtrosConceptos(*g, *c_.sbStatusBar);
    c.MuestraDetalle((n == 1 ? QStringLiteral("Items:  ") : QStringLiteral("Items: ")) + QString::number(items), *c_.sbStatusBar, 2);
    if (n == 2) c.MuestraDetalle(QStringLiteral("Cant: ") + vb::CStr(mTotalUnidades), *c_.sbStatusBar, 3);
    // The document's first figures take the panels that held the session's texts (the server,
    // the database): their widths are the figures' from now on.
    if (ajustaPaneles_) {
        ajustaPaneles_ = false;
        c_.sbStatusBar->AjustaATextos();
    }
    if (n == 2) PanelesArticulo();
}

void EdicionVentana::Grilla_LeaveCell(int n) {
    // Uses the row being left, which is still the current one here. An insertion or revalidation
    // skips this part but still goes through the acceptance below.
    if (n == 2 && !v_.mValidacion.Revalidando && !bloqueos_.mInsertandoLineas) {
        MuestraMarca();
        ConsultaUltimasVentas();
    }
    AceptaCeldaDejada(n);
}

void EdicionVentana::Grilla_GotFocus(int n) {
    v_.mCampoActual = EditorN(n);
    if (n == 2 && c_.UtilKov1) c_.UtilKov1->setConsultaEnabled(true);
    Cptes().TextPropiedades(EditorN(n), GrillaN(n)->Col());
}

// ---- editor events ----

void EdicionVentana::Editor_GotFocus(int n) {
    // The colours follow the focus: the configured ones are set here and Editor_LostFocus goes
    // back to black on white.
    QLineEdit* e = EditorN(n);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, controles::ColorDeVB(gColorFondo));
    p.setColor(QPalette::Text, controles::ColorDeVB(gColorLetra));
    e->setPalette(p);
    v_.mCampoActual = e;
    Cptes().TextPropiedades(e, GrillaN(n)->Col());
}

void EdicionVentana::Editor_LostFocus(int n, Qt::FocusReason razon) {
    QLineEdit* e = EditorN(n);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    e->setPalette(p);
    if (n == 2) c_.PicCalc->hide();
    // Either CierraEditor is at work or there is no open text, so nothing is left to accept.
    if (cerrando_ || !e->isVisible()) return;
    // Another window taking the focus (a message, a popup, another program) does not leave the
    // cell: the editor gets it back with its text.
    if (razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason) return;
    // Once the focus has settled, the text left in the editor goes through the same acceptance
    // as Enter; refused, the cell keeps its value.
    QPointer<QLineEdit> editor(e);
    // Qt has not finished moving the focus at this point, hence the wait for the next turn of the
    // event loop. The guarded pointer covers an editor destroyed meanwhile, and passing this as
    // context drops the call if the line entry goes.
    QTimer::singleShot(0, this, [this, editor, n] {
        // If the focus came back, the user is still editing and nothing is accepted.
        if (!editor || !editor->isVisible() || editor->hasFocus()) return;
        // A validation in progress, for instance one showing a message, settles the text itself.
        if (aceptando_) return;
        FlexGrid* g = GrillaN(n);
        const int fila = g->FilaDeId(filaEditada_);
        // A concept line loaded from a pending item keeps its cell.
        if (fila < 1 || fila != g->Row() || colEditada_ != g->Col() ||
            (n == 3 && !g->TextMatrix(fila, ColOtro::IdBono).trimmed().isEmpty())) {
            // The grid now stands on another cell than the one edited, or its row is gone; the
            // text has no claim on the current cell and the editor just closes.
            CierraEditor(editor);
            return;
        }
        Maneja(QStringLiteral("txtEdit_LostFocus"), [&] { AceptaCeldaDejada(n); });
    });
}

void EdicionVentana::Editor_KeyDown(int n, int& KeyCode, int) {
    // One key accepted is one user action: each setting it needs is read once.
    AmbitoConfiguracion ambito;
    // Accepts the cell on Enter, Up or Down and moves on. A refused text stops at AceptaTextoCelda
    // with the editor still open, so the user can correct it, whereas leaving the cell closes it.
    QLineEdit* e = EditorN(n);
    FlexGrid* g = GrillaN(n);
    if (n == 2 && EsCeldaCalculo(e)) {
        if (KeyCode == 40 && g->Col() == ColArt::Importe) {
            // Down reaches the last-sales list: its first sale, the heading is not a price.
            if (c_.List3->isVisible() && c_.List3->count() > 1) {
                c_.List3->setCurrentRow(1);
                c_.List3->setFocus();
            }
            // In the amount cell, Down does not accept anything, whether or not the list is there
            // to receive the focus.
            return;
        }
        if (KeyCode != 13 && KeyCode != 38 && KeyCode != 40) return;
    } else if (!gTexto().ClsValidar(KeyCode)) {
        return;
    }
    if (!AceptaTextoCelda(n)) return;
    EditKeyCode(g, e, KeyCode, 0);
}

bool EdicionVentana::AceptaTextoCelda(int n) {
    // Evaluates a calculation cell, refuses a blank quantity where the cell checks say so, and
    // then runs the field validation. It leaves the accepted text in the editor; writing it to the
    // grid is up to the caller.
    QLineEdit* e = EditorN(n);
    // The flag covers the whole acceptance and goes back to its former value on each way out,
    // errors included, so a nested call does not clear it too early. Meanwhile a cell left by the
    // validation is not accepted again.
    const bool antes = std::exchange(aceptando_, true);
    const auto fin = qScopeGuard([&] { aceptando_ = antes; });
    // Cleared first, or an error from an earlier cell would refuse this one.
    v_.mHayError = false;
    if (n == 2 && EsCeldaCalculo(e)) {
        const QString texto = e->text();
        cFormulas& f = formulas_;
        bool vale = edicion::ExpresionAceptable(texto);
        QString valor;
        if (vale) {
            valor = f.Calcular(texto);
            // A blank text passes as it is; any other must give a result and no error from the
            // calculator.
            vale = texto.trimmed().isEmpty() || (!valor.isEmpty() && f.Error().isEmpty());
        }
        if (!vale) {
            v_.mHayError = true;
            dlg::MsgBox(QStringLiteral("El Campo: ") + controles::DataField(e) +
                            QStringLiteral(" admite solo números y operaciones (EJ: 7+3 * 5 )"),
                        dlg::vbExclamation, QStringLiteral("Aviso al operador"));
            return false;
        }
        // A blank quantity is no zero: formatted as one, the line would stay on screen and be
        // left out of the saved document without a word. The cell keeps what it held.
        if (EsCodigo(controles::DataField(e), "Cantidad")) {
            FlexGrid* g = GrillaN(n);
            // The edited row if it still exists, otherwise the current one; the quick boxes do not
            // come through here.
            const int editada = g->FilaDeId(filaEditada_);
            if (const QString m = celdas::CantidadTecleadaEnBlanco(*g, editada >= 1 ? editada : g->Row(), texto); !m.isEmpty()) {
                v_.mHayError = true;
                celdas::MuestraCeldaMala(m);
                return false;
            }
        }
        // The result replaces the expression before the validation, so that and the grid both see
        // a formatted number: "7+3" is validated as ten, not as text.
        e->setText(FmtMoneda(valor, -1, false, 0));
    }
    CampoValida(e);
    return !v_.mHayError;
}

void EdicionVentana::AceptaCeldaDejada(int n) {
    QLineEdit* e = EditorN(n);
    // Most cell changes find no open editor and end here. The two flags stop this from running
    // inside a closing or inside an acceptance that itself moves the cell.
    if (!e->isVisible() || cerrando_ || aceptando_) return;
    // Leaving a cell is one user action, as a key is: each setting is read once.
    AmbitoConfiguracion ambito;
    // Refused text is thrown away and the cell keeps its value, because the user has already gone
    // elsewhere.
    if (!AceptaTextoCelda(n)) {
        CierraEditor(e);
        return;
    }
    // Confirma goes by the recorded cell, not the current one, and the total is worked out
    // afterwards because it reads the grid.
    Confirma(GrillaN(n), e);
    MuestraTotalDocumento();
}

void EdicionVentana::Editor_KeyPress(int n, int& KeyAscii) {
    QLineEdit* e = EditorN(n);
    if (n == 2 && EsCeldaCalculo(e)) return;  // every key as typed; evaluated on acceptance
    if (n == 1 && EsCodigo(controles::DataField(e), "HorasEstimadas")) {
        MascaraHora(*e, KeyAscii);
    } else {
        if (n == 3 && v_.documento.mAcotaLargoOC && c_.MSFlexGrid3->Col() == ColOtro::Detalle) {
            const int ancho = e->fontMetrics().horizontalAdvance(e->text());
            if (ancho >= controles::Pixeles(c_.MSFlexGrid3->ColWidth(ColOtro::Detalle))) {
                KeyAscii = 0;
                return;
            }
        }
        gTexto().ClsDatosOk(e, KeyAscii);
    }
    // Zero tells TeclaEditor to insert nothing, so an Enter does not end up as a character in the
    // text.
    if (KeyAscii == 13) KeyAscii = 0;
}

// ---- quick bar-code strip ----

void EdicionVentana::TxtAux1_KeyPress(int& KeyAscii) {
    // Enter puts the code on a free last row, adding one if the last already has a code, and
    // validates it there. The boxes are emptied whatever the result, ready for the next code.
    if (KeyAscii != 13) return;
    FlexGrid* g = c_.MSFlexGrid2;
    g->SetRow(g->Rows() - 1);
    g->SetCol(ColArt::Codigo);
    if (!g->TextMatrix(g->Rows() - 1, ColArt::Codigo).trimmed().isEmpty()) {
        g->SetRows(g->Rows() + 1);
        g->SetRow(g->Rows() - 1);
    }
    ValidaCajaRapida(c_.TxtAux1, ColArt::Codigo);
    c_.TxtAux1->clear();
    c_.TxtAux2->clear();
    c_.LblDescAux->clear();
}

void EdicionVentana::ValidaCajaRapida(QLineEdit* caja, int col) {
    // The box is bound to the column and made the active field before the validation, which works
    // from both. The result is left in mHayError.
    Cptes().TextPropiedades(caja, col);
    v_.mCampoActual = caja;
    bloqueos_.mInsertandoLineas = true;
    v_.mHayError = false;
    CampoValida(caja);
    bloqueos_.mInsertandoLineas = false;
}

void EdicionVentana::TxtAux2_KeyPress(int& KeyAscii) {
    if (KeyAscii != 13) return;
    FlexGrid* g = c_.MSFlexGrid2;
    // The quantity goes to the last row, the one that TxtAux1_KeyPress filled with the code.
    // Afterwards a blank row is added and the focus returns to the code box: with the code in row
    // 3, the quantity lands in row 3 and row 4 is ready.
    g->SetRow(g->Rows() - 1);
    g->SetCol(ColArt::Cantidad);
    ValidaCajaRapida(c_.TxtAux2, ColArt::Cantidad);
    g->SetRows(g->Rows() + 1);
    g->SetRow(g->Rows() - 1);
    if (c_.VistaGrid2) c_.VistaGrid2->scrollTo(g->index(g->Row(), ColArt::Codigo));
    c_.TxtAux1->setFocus();
    c_.TxtAux1->clear();
    c_.TxtAux2->clear();
    c_.LblDescAux->clear();
}

void EdicionVentana::TBarTipoConsulta_ButtonMenuClick(int indice) {
    static const char* const kTags[] = {"NM", "MP", "NA", "NAA", "CT"};
    static const char* const kAyudas[] = {"Consulta de Artículos Standard", "Selección Multiple de Articulos",
                                          "Búsqueda con Agrupación", "Búsqueda con Agrupación Maestro de Articulos",
                                          "Consulta de Articulos con Marca"};
    // Indexes count from 1, so 2 picks the second tag, "MP". An index outside the table changes
    // nothing, and the tag already there is saved again. ConsultaArticulos reads this tag to
    // choose its lookup.
    if (indice >= 1 && indice <= 5) {
        controles::FijaTag(c_.TBarTipoConsulta, QString::fromLatin1(kTags[indice - 1]));
        c_.TBarTipoConsulta->setToolTip(QString::fromUtf8(kAyudas[indice - 1]));
    }
    ArchivoIni::GrabaValorIni(QStringLiteral("TQ417mx.INI"), QStringLiteral("TipoConsulta"),
                              QStringLiteral("TipoConsultaFacturador"), controles::Tag(c_.TBarTipoConsulta));
}

// ---- the line half of the field validation ----

bool EdicionVentana::ValidaCeldaLinea(QLineEdit* Texto, bool& esLinea) {
    // Decides whether the box belongs to the lines: the quick boxes count as grid 2, the editors
    // as their own grid. For any other box it returns true without validating, so the caller must
    // look at esLinea before trusting the answer.
    int n = 0;
    if (Texto == c_.TxtAux1 || Texto == c_.TxtAux2) n = 2;
    for (int i = 1; i <= 3 && n == 0; ++i)
        if (Texto == EditorN(i)) n = i;
    // The pointer is tested as well, because a null Texto would match a control that is itself
    // null.
    esLinea = n != 0 && Texto;
    if (!esLinea) return true;
    // The window's field cases, on the editor bound to its cell's column.
    v_.mHayError = !v_.Validacion().Valida(Texto);
    return !v_.mHayError;
}

// ---- re-pricing of article lines ----

void EdicionVentana::RecalculaLineaArticulo(bool UsaLargoAnterior, QLineEdit* Editor, const QString& Campo) {
    // The line entry passes itself as the interface through which the re-pricing reads the
    // document and shows amounts.
    recalculo::RecalculaLineaArticulo(*this, Ajustes(), UsaLargoAnterior, Editor, Campo);
}

double EdicionVentana::CalculaCantidadEquivalente() {
    // Fills CoeficienteEquivalencia by reference, so the exact value stays in the member and the
    // caller gets it as a double.
    recalculo::CalculaCantidadEquivalente(*c_.MSFlexGrid2, CoeficienteEquivalencia, Ventana());
    return CoeficienteEquivalencia.ToDouble();
}

void EdicionVentana::MuestraMarca() {
    const recalculo::EstadoLineaArticulo e = recalculo::MuestraMarca(*c_.MSFlexGrid2);
    if (c_.LBLDetalle) {
        c_.LBLDetalle->setText(e.Detalle);
        c_.LBLDetalle->update();
    }
    // The labels exist only when the article page had a box layout; the detail label above is
    // independent of them.
    if (c_.lblStockInfo.size() < 4) return;
    c_.lblStockInfo[0]->setText(e.CodigoBarra);
    c_.lblStockInfo[1]->setText(e.Marca);
    c_.lblStockInfo[2]->setText(e.Presentacion);
    // Painted for each line, in both cases, since the label may still be red from a batch line
    // shown before.
    PintaEtiqueta(c_.lblStockInfo[2], e.EsLote);
    c_.lblStockInfo[3]->setText(e.UnidadBase);
}

void EdicionVentana::AsignaStockMinMaxDeposito() {
    // Gathers warehouse, branch, date and the four stock levels for the current article grid;
    // Niveles[0] holds level 1 and so on to Niveles[3].
    recalculo::DatosStockDeposito d;
    d.Deposito = TextoEncabezado(QStringLiteral("IdDeposito"));
    d.Sucursal = TextoEncabezado(QStringLiteral("sucursal"));
    d.Fecha = TextoEncabezado(QStringLiteral("Fecha"));
    d.Niveles[0] = v_.ajustes.mStkNivel1;
    d.Niveles[1] = v_.ajustes.mStkNivel2;
    d.Niveles[2] = v_.ajustes.mStkNivel3;
    d.Niveles[3] = v_.ajustes.mStkNivel4;
    recalculo::AsignaStockMinMaxDeposito(*c_.MSFlexGrid2, d);
}

void EdicionVentana::TotalizarDetalleArticulos(bool Calcular, int ClasePrecio, const QString&) {
    // The unnamed last argument has no effect here.
    recalculo::TotalizarDetalleArticulos(*this, Ajustes(), Calcular, ClasePrecio);
}

void EdicionVentana::TotalizarDetalleTareas() { recalculo::TotalizarDetalleTareas(*this); }

void EdicionVentana::TotalizarDetalleOtrosConceptos(const QString& CondivaEmpresa, const QString& CondivaCliente) {
    recalculo::TotalizarDetalleOtrosConceptos(*this, CondivaEmpresa, CondivaCliente);
}

// ---- last sales of the article to the customer ----

void EdicionVentana::ConsultaUltimasVentas() {
    // Prepares the query of the line's last sales without running it; txtEdit2_Change runs it when
    // the list is really needed. The heading or a row out of range leaves the earlier query in
    // place.
    const int f = c_.MSFlexGrid2->Row();
    if (f < 1 || f >= c_.MSFlexGrid2->Rows()) return;
    // The type code the document is kept under, not the raw list code (a sub-type finds its sales too).
    QString sql = SentenciaUltimosPrecios(v_.FNTC().trimmed(), c_.MSFlexGrid2->TextMatrix(f, ColArt::Codigo),
                                          TextoEncabezado(QStringLiteral("CUENTA")).trimmed());
    // Moving on leaves two cells in a row: only the last one's sales can ever be shown.
    mRsUltimasVentas.Close();
    mSqlUltimasVentas = sql;
}

void EdicionVentana::txtEdit2_Change() {
    if (!c_.ChkUltimosDiez || !c_.ChkUltimosDiez->isChecked() || !c_.List3) return;
    // The list belongs to the amount cell while it has text; in another column, or with the text
    // deleted, it disappears.
    if (c_.MSFlexGrid2->Col() != ColArt::Importe || c_.txtEdit2->text().isEmpty()) {
        c_.List3->clear();
        c_.List3->hide();
        return;
    }
    c_.List3->hide();
    c_.List3->clear();
    if (!mSqlUltimasVentas.isEmpty()) {
        // Taking the text leaves the member empty, so the query runs at the first keystroke and
        // later ones reuse the open recordset until another cell is left.
        QString sql = std::exchange(mSqlUltimasVentas, QString());
        gDB().AbrirRecordset(sql, mRsUltimasVentas, nullptr, 0, 1);
    }
    if (mRsUltimasVentas.State() != Recordset::adStateOpen || mRsUltimasVentas.RecordCount() < 1) return;
    c_.List3->addItem(QStringLiteral("Fecha") + QString(15, u' ') + QStringLiteral("TC IdComprobante") + QString(15, u' ') +
                   QStringLiteral("Cantidad\tImporte S/IVA"));
    // Rewound on each pass, because the same recordset is walked again at every change of the
    // text.
    for (mRsUltimasVentas.MoveFirst(); !mRsUltimasVentas.Eof(); mRsUltimasVentas.MoveNext()) {
        const auto t = [this](const char* campo) { return mRsUltimasVentas.Texto(QString::fromLatin1(campo)); };
        // The price is repeated after 500 blanks, far to the right of what the list shows, and
        // List3_KeyDown reads that copy. Changing the padding means changing the cut there.
        c_.List3->addItem(t("FECHA") + QString(6, u' ') + t("TC") + u' ' + t("IDCOMPROBANTE") + QString(18, u' ') + t("CANTIDAD") +
                       QString(19, u' ') + t("IMPORTE_S_IVA") + QString(500, u' ') + t("IMPORTE_S_IVA"));
    }
    const QPoint p = c_.txtEdit2->mapTo(Ventana(), QPoint(0, c_.txtEdit2->height()));
    // At most 11 rows show, the heading and ten sales; further ones are reached by scrolling. With
    // four rows of 16 pixels the height is 4 * 16 + 6 = 70.
    c_.List3->setGeometry(p.x(), p.y(), qMax(420, c_.txtEdit2->width()), c_.List3->sizeHintForRow(0) * qMin(c_.List3->count(), 11) + 6);
    c_.List3->show();
    c_.List3->raise();
}

void EdicionVentana::List3_KeyDown(int& KeyCode, int) {
    if (KeyCode != 13 || !c_.List3) return;
    // The heading line is not a sale.
    if (c_.List3->currentRow() < 1) return;
    // Copied before the editor changes, because setText runs txtEdit2_Change, which clears the
    // list and destroys this item.
    const QString linea = c_.List3->currentItem()->text();
    // Position 399 falls within the 500 blanks. If the visible part takes 82 characters, the
    // blanks run from 82 to 581; cutting at 399 and trimming leaves just the price at the end.
    c_.txtEdit2->setText(linea.mid(399).trimmed());
    QPalette p = c_.txtEdit2->palette();
    p.setColor(QPalette::Base, Qt::white);
    c_.txtEdit2->setPalette(p);
    // Hidden after the text is set, since that change can fill the list and show it again.
    c_.List3->hide();
    c_.txtEdit2->setFocus();
    // The price goes through the same acceptance as one typed.
    int enter = 13;
    Editor_KeyDown(2, enter, 0);
}
