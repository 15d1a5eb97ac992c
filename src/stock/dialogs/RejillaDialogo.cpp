/*
 * Builds the widgets of the grid dialogs and moves data between a FlexGrid, the table view that
 * shows it and a line edit laid over the current cell. The FlexGrid is the authority: it holds the
 * texts, the column widths in twips and the current row and column, and the view is made to follow
 * it. Keys enter through FiltraTeclas, which hands them to the window's callbacks; AbreEditor
 * loads the editor, and GuardaEditor writes it back. That write goes to the store's current cell,
 * so it has to happen before the cell moves, the order MueveCelda keeps. The only state held here
 * is the icon cache.
 */
#include "stock/dialogs/RejillaDialogo.h"

#include <QAction>
#include <QCoreApplication>
#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolBar>

#include <cmath>

#include "lines/FlexGrid.h"
#include "platform/controles/Controles.h"
#include "ui/textbox/Dll_Texto.h"
#include "ui/dialogs/BotonesDialogo.h"

namespace rejilla {

namespace {
// The style reads its pictures from image files: the tool bars of these windows take them
// once, not on every opening. The cache lives with the application.
class CacheIconos : public QObject {
public:
    using QObject::QObject;
    QHash<QString, QIcon> iconos;
};
// A QPointer turns null by itself when the cache is deleted, by the application that owns it or by
// ReiniciaIconos, and the next request then builds a new one.
QPointer<CacheIconos> gCacheIconos;

QIcon IconoDeEstilo(QStyle* estilo, QStyle::StandardPixmap dibujo) {
    if (!gCacheIconos) gCacheIconos = new CacheIconos(QCoreApplication::instance());
    // The style's name is part of the key, so after a change of style its own pictures are fetched
    // instead of the former style's.
    const QString clave = estilo->name() + QLatin1Char('|') + QString::number(int(dibujo));
    auto it = gCacheIconos->iconos.constFind(clave);
    if (it == gCacheIconos->iconos.constEnd()) it = gCacheIconos->iconos.insert(clave, estilo->standardIcon(dibujo));
    return *it;
}
}  // namespace

// Does nothing when there is no cache. Tool bars already built keep their pictures, since each
// QIcon shares its data.
void ReiniciaIconos() { delete gCacheIconos.data(); }

// Integer division drops the remainder of each value on its own: 255 gives 17 pixels, 100 gives 6.
QRect Twips(int izquierda, int arriba, int ancho, int alto) { return QRect(izquierda / 15, arriba / 15, ancho / 15, alto / 15); }

QToolBar* BarraDeHerramientas(QWidget* ventana, const QStringList& tips) {
    auto* barra = new QToolBar(ventana);
    barra->setObjectName(QStringLiteral("Toolbar1"));
    barra->setGeometry(Twips(0, 0, 6675, 420));
    barra->setMovable(false);
    // Fill down, blank down, propose.
    const QStyle::StandardPixmap dibujos[] = {QStyle::SP_ArrowDown, QStyle::SP_DialogResetButton, QStyle::SP_BrowserReload};
    for (int i = 0; i < tips.size(); ++i) {
        // The three pictures repeat in turn: a fourth tip gets the first again, 3 % 3 = 0. The
        // actions have no text and are connected to nothing here; their order and names (Button1,
        // Button2...) tell them apart.
        QAction* a = barra->addAction(IconoDeEstilo(ventana->style(), dibujos[i % 3]), QString());
        a->setToolTip(tips[i]);
        a->setObjectName(QStringLiteral("Button%1").arg(i + 1));
    }
    return barra;
}

QLabel* EtiquetaArticulo(QWidget* ventana, const QColor& fondo) {
    auto* l = new QLabel(QStringLiteral("Artículo-Descripción"), ventana);
    l->setObjectName(QStringLiteral("lblArticulo"));
    l->setGeometry(Twips(0, 480, 6615, 255));
    l->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSizeF(9);
    f.setItalic(true);
    l->setFont(f);
    l->setAutoFillBackground(true);
    // The selector names the label so that the colour applies to it alone.
    l->setStyleSheet(QStringLiteral("QLabel#lblArticulo { background-color: %1; }").arg(fondo.name()));
    return l;
}

// The view itself never edits, as its triggers are off; changes are typed in the overlay editor.
// The model is set before Reajusta because rows and columns can only be hidden or sized once they
// exist.
QTableView* Vista(QWidget* ventana, FlexGrid* grilla, const QString& nombre) {
    auto* v = new QTableView(ventana);
    v->setObjectName(nombre);
    v->setModel(grilla);
    v->setGeometry(Twips(0, 720, 6615, 2895));
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setSelectionBehavior(QAbstractItemView::SelectItems);
    v->verticalHeader()->hide();
    v->verticalHeader()->setDefaultSectionSize(v->fontMetrics().height() + 6);
    v->horizontalHeader()->setHighlightSections(false);
    // Fixed keeps the user from dragging widths, which the next Reajusta would overwrite with the
    // store's.
    v->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Reajusta(v, grilla);
    return v;
}

// The window is the context of the connections, so they end with it. The lambda holds bare
// pointers: the view has to live as long as the connections do.
void SigueAjustes(QWidget* ventana, QTableView* vista, FlexGrid* grilla) {
    const auto reajusta = [vista, grilla] { Reajusta(vista, grilla); };
    QObject::connect(grilla, &FlexGrid::ContenidoReiniciado, ventana, reajusta);
    QObject::connect(grilla, &QAbstractItemModel::rowsInserted, ventana, reajusta);
    QObject::connect(grilla, &QAbstractItemModel::headerDataChanged, ventana, reajusta);
}

void BotonesAceptarCancelar(QWidget* ventana, const QString& textoAceptar, QPushButton*& aceptar, QPushButton*& cancelar) {
    botones::AceptarCancelar(ventana, aceptar, cancelar, QStringLiteral("Cmd"), textoAceptar);
    aceptar->setGeometry(Twips(1080, 3720, 1695, 255));
    cancelar->setGeometry(Twips(3720, 3720, 1695, 255));
    for (QPushButton* b : {aceptar, cancelar}) {
        b->setAutoDefault(false);
        // Lets the window's own keys work while a button has the focus; FiltraTeclas offers such
        // keys to `global` and nothing else.
        b->installEventFilter(ventana);
    }
}

void Reajusta(QTableView* vista, FlexGrid* grilla) {
    if (grilla->Rows() > 0) vista->setRowHidden(0, true);
    for (int c = 0; c < grilla->Cols(); ++c) {
        // A width of 1500 twips gives 100 pixels; one from 0 to 14 gives 0 and hides the column. A
        // hidden column is shown again once its width grows.
        const int px = grilla->ColWidth(c) / 15;
        vista->setColumnHidden(c, px == 0);
        if (px > 0) vista->setColumnWidth(c, px);
    }
}

// A child of the viewport, not of the view, so that visualRect's coordinates fit it directly.
QLineEdit* Editor(QTableView* vista, const QString& nombre) {
    auto* e = new QLineEdit(vista->viewport());
    e->setObjectName(nombre);
    e->setFrame(false);
    e->hide();
    return e;
}

void UbicaEditor(QTableView* vista, const FlexGrid& grilla, QLineEdit* editor) {
    if (grilla.Row() < 1) return;
    const QModelIndex i = grilla.index(grilla.Row(), grilla.Col());
    // Scrolling comes first because it changes the rectangle read next.
    vista->scrollTo(i);
    editor->setGeometry(vista->visualRect(i));
}

// Setting the view's current index emits its selection signals, and a handler of the window may
// come back here. The flag belongs to the caller and stops that second round.
void Sincroniza(QTableView* vista, const FlexGrid& grilla, bool& sincronizando) {
    if (sincronizando || grilla.Row() < 1) return;
    sincronizando = true;
    const QModelIndex i = grilla.index(grilla.Row(), grilla.Col());
    vista->setCurrentIndex(i);
    vista->scrollTo(i);
    sincronizando = false;
}

// isHidden() asks whether the editor itself was hidden, so an open one is still saved if its
// window is not on screen. Once saved it is hidden, and a second call writes nothing.
void GuardaEditor(FlexGrid& grilla, QLineEdit* editor) {
    if (editor->isHidden()) return;
    grilla.SetTextMatrix(grilla.Row(), grilla.Col(), editor->text());
    editor->hide();
}

// Saving comes first: with the editor open on row 3, moving to row 4 before saving would write its
// text into row 4.
void MueveCelda(QTableView* vista, FlexGrid& grilla, QLineEdit* editor, int fila, int col, bool& sincronizando) {
    GuardaEditor(grilla, editor);
    grilla.SetRow(fila);
    grilla.SetCol(col);
    Sincroniza(vista, grilla, sincronizando);
}

void AbreEditor(QTableView* vista, const FlexGrid& grilla, QLineEdit* editor, int KeyAscii) {
    // Key 53 opens the editor with "5" in place of the cell's text, and a following 2 makes "52".
    // A space (32) falls to the other branch and keeps the text.
    if (KeyAscii > 32) {
        editor->setText(QString(QChar(KeyAscii)));
        editor->setCursorPosition(1);
    } else {
        editor->setText(grilla.TextMatrix(grilla.Row(), grilla.Col()));
        editor->setCursorPosition(int(editor->text().size()));
    }
    UbicaEditor(vista, grilla, editor);
    editor->show();
    editor->setFocus();
}

// Needs all four callbacks set, since calling an empty std::function throws. The focus event is
// only noticed, never consumed. `global` goes before the view and the editor, so a key it takes
// reaches neither.
bool FiltraTeclas(QObject* objeto, QEvent* evento, QTableView* vista, QLineEdit* editor, const ManejoTeclas& m) {
    if (evento->type() == QEvent::FocusIn && objeto == vista) m.guardaEditor();
    if (evento->type() != QEvent::KeyPress) return false;
    auto* e = static_cast<QKeyEvent*>(evento);
    const int codigo = controles::CodigoTecla(e);
    if (m.global(codigo)) return true;
    if (objeto == vista) {
        const int tecla = TeclaQueAbreEditor(e);
        if (tecla < 0) return false;
        m.abreEditor(tecla);
        return true;
    }
    if (objeto == editor) {
        if (codigo == 13 || codigo == 38 || codigo == 40) {
            m.teclaEditor(codigo);
            return true;
        }
        return FiltraTeclaEditor(editor, e);
    }
    return false;
}

// Counts characters from the caption row down, not their real widths. Ten characters with an 8
// pixel X give 80 x 15 = 1200 twips, which Reajusta divides back to 80.
void AnchosPorTexto(FlexGrid& grilla, const QFont& fuente) {
    const QFontMetrics fm(fuente);
    for (int c = 0; c < grilla.Cols(); ++c) {
        qsizetype largo = 0;
        for (int f = 0; f < grilla.Rows(); ++f) largo = std::max(largo, grilla.TextMatrix(f, c).size());
        if (largo > 0) grilla.SetColWidth(c, int(std::lround(fm.horizontalAdvance(QString(largo, QLatin1Char('X'))) * 15.0)));
    }
}

int TeclaQueAbreEditor(const QKeyEvent* evento) {
    // Enter is tested first because its text is a control character, which the test below refuses.
    if (controles::CodigoTecla(evento) == 13) return 13;
    const QString t = evento->text();
    if (t.isEmpty() || (evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) || t[0].unicode() < 32) return -1;
    return t[0].unicode();
}

bool FiltraTeclaEditor(QLineEdit* editor, const QKeyEvent* evento) {
    int ascii = evento->text().isEmpty() ? 0 : evento->text()[0].unicode();
    if (ascii == 0 || (evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
    const int antes = ascii;
    // The check may change `ascii` in place: 0 refuses the key, the same value lets the line edit
    // type it, and another value is inserted here while the original key is swallowed. If 44 came
    // back as 46, "." would be written instead of ",".
    gTexto().ClsDatosOk(editor, ascii);
    if (ascii == 0) return true;
    if (ascii != antes) {
        editor->insert(QString(QChar(ascii)));
        return true;
    }
    return false;
}

// Fifteen significant digits hide binary rounding: 0.1 + 0.2 is written "0.3".
QString Numero(double valor) { return QString::number(valor, 'g', 15); }

int ColumnaCampo(const Recordset& rs, const QString& campo) {
    const QStringList& campos = rs.Campos();
    for (int i = 0; i < campos.size(); ++i)
        if (campos[i].compare(campo, Qt::CaseInsensitive) == 0) return i;
    // Called for the error it raises on an unknown name; -1 is returned only if it raises none.
    rs.Campo(campo);
    return -1;
}

}  // namespace rejilla
