/*
 * Holds a grid of texts as a Qt table model, with colours, bold, a current cell and a lasting
 * identity for each row. A write checks its row and column, skips equal text, marks the row as
 * written, then tells views through the model's signals and other listeners through CeldaCambiada.
 * The whole-row writes do the same with one notice per row where they can. Adding or removing rows
 * lowers indiceValidoHasta_, and FilaDeId numbers the identities again from there when next asked.
 */
#include "lines/FlexGrid.h"

#include <QFont>
#include <QMetaMethod>
#include <cstring>
#include <utility>

#include "platform/vb/ErrorVB.h"

namespace {
// A cell's text against a new one. Most equal cells are both empty, or the same text given
// back: no comparing.
bool Igual(const QString& celda, const QString& t) {
    // Null and empty texts count as equal here, so an empty text never replaces a null one. Equal
    // size and the same block prove equality without reading the characters.
    return celda.size() == t.size() && (t.isEmpty() || celda.constData() == t.constData() || celda == t);
}
// The very same text, null ones included (the same block, place and length): nothing to
// compare, nothing to keep.
bool Mismo(const QString& a, const QString& b) { return std::memcmp(&a, &b, sizeof(QString)) == 0; }
}  // namespace

FlexGrid::FlexGrid(QObject* parent) : FlexGrid(2, 2, parent) {}

// Negative sizes are raised: no columns at least, and one row at least, since row 0 holds the
// captions.
FlexGrid::FlexGrid(int filas, int columnas, QObject* parent) : QAbstractTableModel(parent) {
    cols_ = qMax(columnas, 0);
    anchos_.fill(kAnchoInicial, cols_);
    alineaciones_.fill(flexAlignGeneral, cols_);
    for (int i = 0; i < qMax(filas, 1); ++i) filas_.append(NuevaFila());
    // The current cell starts on the first line: row 1 with two rows or more, row 0 when the
    // captions stand alone.
    filaSuperior_ = filas_.size() > 1 ? 1 : 0;
    fila_ = filaSuperior_;
}

// Takes the next number of a rising counter, so a row inserted in the middle still gets an id
// unlike those of its neighbours.
FlexGrid::Fila FlexGrid::NuevaFila() {
    Fila f;
    f.id = proximoId_++;
    return f;
}

// Callers run this before they touch anything, so a row out of range throws and leaves the grid as
// it was.
void FlexGrid::ValidaFila(int fila) const {
    if (fila < 0 || fila >= filas_.size()) throw vb::ErrorVB(kErrorFila, QStringLiteral("Valor de fila no válido"));
}

void FlexGrid::ValidaCol(int col) const {
    if (col < 0 || col >= cols_) throw vb::ErrorVB(kErrorColumna, QStringLiteral("Valor de columna no válido"));
}

void FlexGrid::SetRows(int filas) {
    if (filas < 1) throw vb::ErrorVB(kErrorFila, QStringLiteral("Valor de fila no válido"));
    const int antes = Rows();
    if (filas > antes) {
        beginInsertRows({}, antes, filas - 1);
        for (int i = antes; i < filas; ++i) filas_.append(NuevaFila());
        endInsertRows();
        // Raised once the model has finished inserting, so a listener finds all the new rows in
        // place, not just its own.
        for (int i = antes; i < filas; ++i) emit FilaAgregada(filas_[i].id, i);
    } else if (filas < antes) {
        // Going from 5 rows to 3 announces rows 4 and 3, in that order, while their cells can
        // still be read; only then are both removed.
        for (int i = antes - 1; i >= filas; --i) emit FilaPorQuitar(filas_[i].id, i);
        beginRemoveRows({}, filas, antes - 1);
        filas_.resize(filas);
        endRemoveRows();
        // The rows kept have not moved, so their part of the index still holds. Entries of the
        // dropped ids stay in it until FilaDeId meets them.
        indiceValidoHasta_ = qMin(indiceValidoHasta_, filas);
        // The current cell is pulled back inside the grid without LeaveCell or EnterCell.
        fila_ = qMin(fila_, filas - 1);
        filaSuperior_ = qMin(filaSuperior_, filas - 1);
    }
}

void FlexGrid::SetCols(int columnas) {
    if (columnas < 0) throw vb::ErrorVB(kErrorColumna, QStringLiteral("Valor de columna no válido"));
    if (columnas == cols_) return;
    if (columnas > cols_) {
        // Qt needs the range announced before cols_ changes, and the matching end call below once
        // the data is in its new shape.
        beginInsertColumns({}, cols_, columnas - 1);
    } else {
        beginRemoveColumns({}, columnas, cols_ - 1);
    }
    const int antes = cols_;
    cols_ = columnas;
    anchos_.resize(columnas);
    alineaciones_.resize(columnas);
    for (int c = antes; c < columnas; ++c) {
        anchos_[c] = kAnchoInicial;
        alineaciones_[c] = flexAlignGeneral;
    }
    for (Fila& f : filas_) {
        // Only shrinking touches the rows. Colours and bold are removed with their columns, or
        // they would show again if the grid grew later.
        if (columnas < antes) {
            f.celdas.Recorta(columnas);
            for (int c = columnas; c < antes; ++c) {
                f.colorTexto.remove(c);
                f.colorFondo.remove(c);
                f.negrita.remove(c);
            }
        }
    }
    if (columnas > antes) endInsertColumns(); else endRemoveColumns();
    // With 5 columns cut to 3, current column 4 becomes 2; with no columns left it rests at 0.
    col_ = qBound(0, col_, qMax(columnas - 1, 0));
    emit ContenidoReiniciado();
}

// Moving to the cell already current raises nothing. Otherwise LeaveCell goes out while Row and
// Col still give the old cell, and EnterCell when they give the new one.
void FlexGrid::MueveCelda(int fila, int col) {
    if (fila == fila_ && col == col_) return;
    if (recorridos_ > 0) {
        // Later moves of the same walk only change the position, as LeaveCell has already gone out
        // for the cell the walk started from.
        if (!celdaDejada_) {
            celdaDejada_ = true;
            emit LeaveCell();
        }
        fila_ = fila;
        col_ = col;
        return;
    }
    emit LeaveCell();
    fila_ = fila;
    col_ = col;
    emit EnterCell();
}

// A null grid is accepted and makes the walk do nothing. The guarded pointer also covers a grid
// destroyed while the walk is open.
FlexGrid::Recorrido::Recorrido(FlexGrid* grilla) : g_(grilla) {
    if (g_) ++g_->recorridos_;
}

FlexGrid::Recorrido::~Recorrido() {
    // The count drops even when nothing is raised: an inner walk takes it from 2 to 1 and returns,
    // the outermost takes it to 0 and goes on only if some move raised LeaveCell.
    if (!g_ || --g_->recorridos_ > 0 || !g_->celdaDejada_) return;
    // Cleared before the signal, so a walk opened by a listener of EnterCell starts with nothing
    // owed.
    g_->celdaDejada_ = false;
    emit g_->EnterCell();
}

void FlexGrid::SetRow(int fila) {
    ValidaFila(fila);
    MueveCelda(fila, col_);
}

void FlexGrid::SetCol(int col) {
    ValidaCol(col);
    MueveCelda(fila_, col);
}

// Only stores the number, row 0 included; no signal tells of the change.
void FlexGrid::SetTopRow(int fila) {
    ValidaFila(fila);
    filaSuperior_ = fila;
}

QString FlexGrid::TextMatrix(int fila, int col) const {
    ValidaFila(fila);
    ValidaCol(col);
    return filas_[fila].celdas.Celda(col);
}

void FlexGrid::SetTextMatrix(int fila, int col, const QString& texto) {
    ValidaFila(fila);
    ValidaCol(col);
    // Null and empty compare equal, so clearing a cell never written leaves its row as never
    // written.
    if (filas_[fila].celdas.Celda(col) == texto) return;
    QString& celda = Propia(filas_[fila], col);
    // Copied before the write, because CeldaCambiada must carry the old text after the cell has
    // lost it.
    const QString anterior = celda;
    celda = texto;
    const QModelIndex i = index(fila, col);
    emit dataChanged(i, i, RolesTexto());
    // headerData reads the captions from row 0, so a view's header must be told apart from its
    // cells.
    if (fila == 0) emit headerDataChanged(Qt::Horizontal, col, col);
    emit CeldaCambiada(filas_[fila].id, fila, col, anterior);
}

const QList<int>& FlexGrid::RolesTexto() {
    static const QList<int> roles{Qt::DisplayRole, Qt::EditRole};
    return roles;
}

QVector<QString> FlexGrid::TextosFila(int fila) const {
    ValidaFila(fila);
    return filas_[fila].celdas.Densas(cols_);
}

// Marks the row before giving out the cell, so use it only when about to write. The mark outlives
// Clear.
QString& FlexGrid::Propia(Fila& f, int col) {
    f.escrita = true;
    return f.celdas.Propia(col);
}

bool FlexGrid::FilaSinEscribir(int fila) const {
    ValidaFila(fila);
    return !filas_[fila].escrita;
}

void FlexGrid::SetTextosFila(int fila, const QVector<QString>& textos) {
    ValidaFila(fila);
    // Captions go one by one, because each one changed needs its own headerDataChanged.
    if (fila == 0) {
        for (int c = 0; c < qMin<qsizetype>(cols_, textos.size()); ++c) SetTextMatrix(fila, c, textos[c]);
        return;
    }
    static const QMetaMethod cambiada = QMetaMethod::fromSignal(&FlexGrid::CeldaCambiada);
    // Decides between two routes: without listeners the row can be held by reference throughout;
    // with them it must be looked up again for each cell.
    const bool avisa = isSignalConnected(cambiada);
    int primera = -1, ultima = -1;
    if (!avisa) {
        // Nobody listens to each cell, so nothing changes the grid meanwhile: the row is taken
        // once.
        Fila& f = filas_[fila];
        const qsizetype n = qMin<qsizetype>(cols_, textos.size());
        for (int c = 0; c < n; ++c) {
            if (Igual(f.celdas.Celda(c), textos[c])) continue;
            if (primera < 0) primera = c;
            ultima = c;
            Propia(f, c) = textos[c];
        }
    }
    // A listener of each cell may change the grid: the row and the columns are checked again.
    for (int c = 0; avisa && c < qMin<qsizetype>(cols_, textos.size()); ++c) {
        // Throws if a listener of an earlier cell removed so many rows that this one is out of
        // range; the cells written before that stay written.
        ValidaFila(fila);
        if (Igual(filas_[fila].celdas.Celda(c), textos[c])) continue;
        QString& celda = Propia(filas_[fila], c);
        if (primera < 0) primera = c;
        ultima = c;
        const QString anterior = celda;
        celda = textos[c];
        emit CeldaCambiada(filas_[fila].id, fila, c, anterior);
    }
    // Nothing differed, or a listener of the last write took the row away: there is no range to
    // announce.
    if (primera < 0 || fila >= Rows()) return;
    // Columns may have gone too: with cells 1 and 4 written and the grid then cut to 3 columns,
    // the notice covers 1 to 2. Unchanged cells between the two ends are included.
    ultima = qMin(ultima, cols_ - 1);
    if (primera <= ultima) emit dataChanged(index(fila, primera), index(fila, ultima), RolesTexto());
}

void FlexGrid::SetTextosFila(int fila, QVector<QString>&& textos) {
    ValidaFila(fila);
    static const QMetaMethod cambiada = QMetaMethod::fromSignal(&FlexGrid::CeldaCambiada);
    // The row can take the vector only if it fills all the columns and nobody needs the old text
    // of each cell; otherwise the copying version does the work.
    if (fila == 0 || textos.size() < cols_ || isSignalConnected(cambiada)) return SetTextosFila(fila, std::as_const(textos));
    Fila& f = filas_[fila];
    // Asking for writable data detaches a shared vector, so moving texts out of it cannot empty
    // another holder's copy.
    QString* nuevas = textos.data();
    const int n = cols_;
    if (!f.escrita) {
        // A row never written: every cell is a null text, so a new one differs unless empty.
        CeldasDeFila celdas = CeldasDeFila::Toma(nuevas, n, true);
        // Nothing but empty texts: the row remains never written and no notice goes out.
        if (celdas.Vacia()) return;
        f.celdas = std::move(celdas);
        f.escrita = true;
        emit dataChanged(index(fila, f.celdas.Primera()), index(fila, f.celdas.Ancho() - 1), RolesTexto());
        return;
    }
    int primera = -1, ultima = -1;
    for (int c = 0; c < n; ++c) {
        const QString& antes = f.celdas.Celda(c);
        // Checks the string objects before their characters. A false answer does not mean the
        // texts differ, which is why Igual follows.
        if (Mismo(antes, nuevas[c])) continue;
        if (!Igual(antes, nuevas[c])) {
            if (primera < 0) primera = c;
            ultima = c;
        } else {
            // Equal: the row keeps its own text, as cell by cell.
            nuevas[c] = antes;
        }
    }
    // No real difference, so the row keeps its cells and the vector is simply dropped.
    if (primera < 0) return;
    // Replaces all the cells at once, which ends the references to the old ones taken in the loop.
    f.celdas = CeldasDeFila::Toma(nuevas, n);
    emit dataChanged(index(fila, primera), index(fila, ultima), RolesTexto());
}

FlexGrid::FilaNueva::FilaNueva(QVector<QString>&& celdas)
    : celdas_(CeldasDeFila::Toma(celdas.data(), int(celdas.size()), true)) {}

FlexGrid::FilaNueva FlexGrid::FilaNueva::DeBorrador(QVector<QString>& borrador) {
    // A moved text leaves a null one behind: the draft is left as a row never written.
    return FilaNueva(CeldasDeFila::Toma(borrador.data(), int(borrador.size()), true));
}

// Views get one insertion for the whole batch. Each row receives its id in the order given, and
// the per-row signals wait until all are in.
void FlexGrid::AnexaFilas(QVector<FilaNueva>&& nuevas) {
    if (nuevas.isEmpty()) return;
    const int antes = Rows();
    const int total = antes + int(nuevas.size());
    beginInsertRows({}, antes, total - 1);
    filas_.reserve(total);
    for (FilaNueva& nueva : nuevas) {
        Fila f = NuevaFila();
        // A row with no text written within the columns stays a row never written, as one
        // added and left alone.
        const int primera = nueva.celdas_.Primera();
        // With 3 columns, a row whose first text is in column 5 has nothing to keep and goes in as
        // never written.
        if (primera >= 0 && primera < cols_) {
            nueva.celdas_.Recorta(cols_);
            f.celdas = std::move(nueva.celdas_);
            f.escrita = true;
        }
        filas_.append(std::move(f));
    }
    nuevas.clear();
    endInsertRows();
    for (int i = antes; i < total; ++i) emit FilaAgregada(filas_[i].id, i);
}

// With 3 columns, index 7 is row 2, column 1. An index past the last cell is refused by the row
// check of TextMatrix.
QString FlexGrid::TextArray(int indice) const {
    // Tested first because the division below needs at least one column.
    if (cols_ == 0) throw vb::ErrorVB(kErrorColumna, QStringLiteral("Valor de columna no válido"));
    if (indice < 0) throw vb::ErrorVB(kErrorFila, QStringLiteral("Valor de fila no válido"));
    return TextMatrix(indice / cols_, indice % cols_);
}

void FlexGrid::SetTextArray(int indice, const QString& texto) {
    if (cols_ == 0) throw vb::ErrorVB(kErrorColumna, QStringLiteral("Valor de columna no válido"));
    if (indice < 0) throw vb::ErrorVB(kErrorFila, QStringLiteral("Valor de fila no válido"));
    SetTextMatrix(indice / cols_, indice % cols_, texto);
}

int FlexGrid::ColWidth(int col) const {
    ValidaCol(col);
    return anchos_[col];
}

void FlexGrid::SetColWidth(int col, int twips) {
    ValidaCol(col);
    // A negative width is stored as 0, the same as a hidden column.
    const int nuevo = qMax(twips, 0);
    if (anchos_[col] == nuevo) return;
    anchos_[col] = nuevo;
    // Widths are served by headerData under Qt::UserRole, so the header notice is what makes a
    // view read them again.
    emit headerDataChanged(Qt::Horizontal, col, col);
}

int FlexGrid::ColAlignment(int col) const {
    ValidaCol(col);
    return alineaciones_[col];
}

void FlexGrid::SetColAlignment(int col, int alineacion) {
    ValidaCol(col);
    if (alineacion < flexAlignLeftTop || alineacion > flexAlignGeneral) vb::err::Lanza(vb::err::kArgumentoNoValido);
    if (alineaciones_[col] == alineacion) return;
    alineaciones_[col] = alineacion;
    // Alignment is kept by column but served by cell, so the whole column is announced, captions
    // included.
    if (filas_.size() > 0) emit dataChanged(index(0, col), index(Rows() - 1, col), {Qt::TextAlignmentRole});
}

QColor FlexGrid::CellForeColor(int fila, int col) const {
    ValidaFila(fila);
    ValidaCol(col);
    // A cell without an entry gives a default QColor, which is invalid and so means the grid's own
    // colour.
    return filas_[fila].colorTexto.value(col);
}

void FlexGrid::SetCellForeColor(int fila, int col, const QColor& color) {
    ValidaFila(fila);
    ValidaCol(col);
    auto& colores = filas_[fila].colorTexto;
    // An invalid colour removes the entry, so the table holds only cells with a colour of their
    // own.
    if (color.isValid()) colores.insert(col, color); else colores.remove(col);
    const QModelIndex i = index(fila, col);
    emit dataChanged(i, i, {Qt::ForegroundRole});
}

QColor FlexGrid::CellBackColor(int fila, int col) const {
    ValidaFila(fila);
    ValidaCol(col);
    return filas_[fila].colorFondo.value(col);
}

void FlexGrid::SetCellBackColor(int fila, int col, const QColor& color) {
    ValidaFila(fila);
    ValidaCol(col);
    auto& colores = filas_[fila].colorFondo;
    if (color.isValid()) colores.insert(col, color); else colores.remove(col);
    const QModelIndex i = index(fila, col);
    emit dataChanged(i, i, {Qt::BackgroundRole});
}

bool FlexGrid::CellFontBold(int fila, int col) const {
    ValidaFila(fila);
    ValidaCol(col);
    // Being in the set is the value itself: there is no stored false.
    return filas_[fila].negrita.contains(col);
}

void FlexGrid::SetCellFontBold(int fila, int col, bool negrita) {
    ValidaFila(fila);
    ValidaCol(col);
    if (negrita) filas_[fila].negrita.insert(col); else filas_[fila].negrita.remove(col);
    const QModelIndex i = index(fila, col);
    emit dataChanged(i, i, {Qt::FontRole});
}

void FlexGrid::AddItem(const QString& texto, int indice) {
    if (indice == -1) indice = Rows();
    if (indice < 0 || indice > Rows()) throw vb::ErrorVB(kErrorFila, QStringLiteral("Valor de fila no válido"));
    Fila f = NuevaFila();
    const QStringList partes = texto.split(QLatin1Char('\t'));
    // Texts past the last column are ignored and missing ones leave their cells alone. Splitting
    // an empty text still gives one part, so in a grid with columns the row counts as written.
    for (int c = 0; c < cols_ && c < partes.size(); ++c) Propia(f, c) = partes[c];
    beginInsertRows({}, indice, indice);
    filas_.insert(indice, f);
    endInsertRows();
    // Rows from `indice` on move down by one, so their indexed positions no longer hold.
    indiceValidoHasta_ = qMin(indiceValidoHasta_, indice);
    // The current cell follows its row: inserting at row 2 with row 2 current makes 3 current,
    // with no cell signals.
    if (indice <= fila_) ++fila_;
    emit FilaAgregada(f.id, indice);
}

void FlexGrid::RemoveItem(int indice) {
    ValidaFila(indice);
    if (indice == 0) throw vb::ErrorVB(kErrorFila, QStringLiteral("Valor de fila no válido"));
    // Two rows are the captions and one line, and that line must stay.
    if (Rows() <= 2) throw vb::ErrorVB(kErrorUltimaFila, QStringLiteral("No se puede quitar la última fila no fija"));
    emit FilaPorQuitar(filas_[indice].id, indice);
    beginRemoveRows({}, indice, indice);
    filas_.remove(indice);
    endRemoveRows();
    indiceValidoHasta_ = qMin(indiceValidoHasta_, indice);
    // Removing a row above moves the current one up with its text. Removing the current row leaves
    // the number on the row that takes its place, or on the one before if it was the last: row 4
    // of 5 becomes 3.
    if (fila_ > indice || fila_ >= Rows()) fila_ = qMax(fila_ - 1, 0);
    filaSuperior_ = qMin(filaSuperior_, Rows() - 1);
}

// Open walks, listeners and the owed EnterCell stay those of this grid; only its contents are
// replaced.
void FlexGrid::CopiaDe(const FlexGrid& otra) {
    if (&otra == this) return;
    beginResetModel();
    // The rows are shared with the original until one of them is written.
    nombre_ = otra.nombre_;
    filas_ = otra.filas_;
    cols_ = otra.cols_;
    anchos_ = otra.anchos_;
    alineaciones_ = otra.alineaciones_;
    fila_ = otra.fila_;
    col_ = otra.col_;
    filaSuperior_ = otra.filaSuperior_;
    ancho_ = otra.ancho_;
    tamanoFuente_ = otra.tamanoFuente_;
    proximoId_ = otra.proximoId_;
    // The rows bring the ids of the other grid, which may repeat numbers used here for other rows,
    // so the old index is thrown away whole.
    indiceIds_.clear();
    indiceValidoHasta_ = 0;
    endResetModel();
    emit ContenidoReiniciado();
}

// The captions are emptied too. Rows keep their ids and still count as written if they were.
void FlexGrid::Clear() {
    for (Fila& f : filas_) {
        f.celdas.Limpia();
        f.colorTexto.clear();
        f.colorFondo.clear();
        f.negrita.clear();
    }
    if (Rows() > 0 && cols_ > 0) {
        // No roles are given, which Qt takes as all of them: text, colours and bold change
        // together.
        emit dataChanged(index(0, 0), index(Rows() - 1, cols_ - 1));
        emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
    }
    emit ContenidoReiniciado();
}

qint64 FlexGrid::IdFila(int fila) const {
    ValidaFila(fila);
    return filas_[fila].id;
}

// Can run from const methods because the index is a mutable cache. Rows before `fila` are trusted
// as already numbered.
void FlexGrid::IndexaDesde(int fila) const {
    for (int i = fila; i < filas_.size(); ++i) indiceIds_.insert(filas_[i].id, i);
    indiceValidoHasta_ = int(filas_.size());
}

int FlexGrid::FilaDeId(qint64 id) const {
    // With 10 rows and the index good up to 3, only rows 3 to 9 are numbered again.
    if (indiceValidoHasta_ < filas_.size()) IndexaDesde(indiceValidoHasta_);
    const auto it = indiceIds_.constFind(id);
    // An entry may belong to a row since removed, so it counts only if its position exists and the
    // row there bears the same id. A stale one is erased on the way.
    if (it == indiceIds_.cend() || *it >= filas_.size() || filas_[*it].id != id) {
        if (it != indiceIds_.cend()) indiceIds_.erase(it);
        return -1;
    }
    return *it;
}

// Bounds are checked again because a plain index kept from before a removal may point past the
// rows or columns left.
bool FlexGrid::Valido(const QModelIndex& i) const {
    return i.isValid() && i.model() == this && i.row() < Rows() && i.column() < cols_;
}

// A cell has no children: a table model must answer 0 under a valid parent.
int FlexGrid::rowCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : Rows(); }

int FlexGrid::columnCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : cols_; }

Qt::Alignment FlexGrid::AlineacionQt(int alineacion) {
    switch (alineacion) {
        case flexAlignLeftTop: return Qt::AlignLeft | Qt::AlignTop;
        case flexAlignLeftCenter: return Qt::AlignLeft | Qt::AlignVCenter;
        case flexAlignLeftBottom: return Qt::AlignLeft | Qt::AlignBottom;
        case flexAlignCenterTop: return Qt::AlignHCenter | Qt::AlignTop;
        case flexAlignCenterCenter: return Qt::AlignCenter;
        case flexAlignCenterBottom: return Qt::AlignHCenter | Qt::AlignBottom;
        case flexAlignRightTop: return Qt::AlignRight | Qt::AlignTop;
        case flexAlignRightBottom: return Qt::AlignRight | Qt::AlignBottom;
        // Takes right-centre and any other value. flexAlignGeneral would land here too, so data
        // settles it by the text beforehand.
        default: return Qt::AlignRight | Qt::AlignVCenter;
    }
}

QVariant FlexGrid::data(const QModelIndex& indice, int rol) const {
    if (!Valido(indice)) return {};
    const Fila& f = filas_[indice.row()];
    switch (rol) {
        case Qt::DisplayRole:
        case Qt::EditRole: return f.celdas.Celda(indice.column());
        case Qt::TextAlignmentRole: {
            // "General" puts texts left and numbers right, as the grid does.
            int a = alineaciones_[indice.column()];
            if (a == flexAlignGeneral) {
                bool numero = false;
                // QString reads numbers in the C locale: "12.5" goes right, while "12,5" and an
                // empty text go left.
                f.celdas.Celda(indice.column()).toDouble(&numero);
                a = numero ? flexAlignRightCenter : flexAlignLeftCenter;
            }
            return QVariant::fromValue(AlineacionQt(a));
        }
        case Qt::ForegroundRole: {
            const QColor c = f.colorTexto.value(indice.column());
            // An empty answer lets the view use its own colour, where an invalid QColor would be a
            // value.
            return c.isValid() ? QVariant(c) : QVariant();
        }
        case Qt::BackgroundRole: {
            const QColor c = f.colorFondo.value(indice.column());
            return c.isValid() ? QVariant(c) : QVariant();
        }
        case Qt::FontRole: {
            if (!f.negrita.contains(indice.column())) return {};
            QFont fuente;
            fuente.setBold(true);
            return fuente;
        }
        default: return {};
    }
}

// Goes through the public setters, so an edit from a view raises the same signals as one from
// code. Alignment and font are refused.
bool FlexGrid::setData(const QModelIndex& indice, const QVariant& valor, int rol) {
    if (!Valido(indice)) return false;
    switch (rol) {
        case Qt::EditRole:
        case Qt::DisplayRole: SetTextMatrix(indice.row(), indice.column(), valor.toString()); return true;
        case Qt::ForegroundRole: SetCellForeColor(indice.row(), indice.column(), valor.value<QColor>()); return true;
        case Qt::BackgroundRole: SetCellBackColor(indice.row(), indice.column(), valor.value<QColor>()); return true;
        default: return false;
    }
}

QVariant FlexGrid::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
    if (orientacion == Qt::Horizontal) {
        if (seccion < 0 || seccion >= cols_) return {};
        // The caption row is the header of a view.
        if (rol == Qt::DisplayRole) return filas_.isEmpty() ? QString() : filas_[0].celdas.Celda(seccion);
        if (rol == Qt::UserRole) return anchos_[seccion];
        return {};
    }
    if (seccion < 0 || seccion >= Rows()) return {};
    // Rows are numbered from the captions, so the first line shows 1.
    if (rol == Qt::DisplayRole) return seccion;
    return {};
}

Qt::ItemFlags FlexGrid::flags(const QModelIndex& indice) const {
    if (!Valido(indice)) return Qt::NoItemFlags;
    // Without the editable flag a view opens no editor of its own on a cell; setData still accepts
    // writes.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
