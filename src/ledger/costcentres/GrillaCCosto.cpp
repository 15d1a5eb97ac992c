/*
 * Keeps the cost-centre grid as rows of strings, with the captions in stored row 0, and serves it
 * to Qt views as a table model. The model leaves the caption row out of its count, so model row r
 * is stored row r + 1 and the captions go out as the horizontal header. Text changes, including
 * those arriving through setData, end in SetTextMatrix, which checks the range and tells the
 * views. The current cell is held beside the texts and clamped to them, and SetRow and SetCol
 * signal it only when it really moves.
 */
#include "ledger/costcentres/GrillaCCosto.h"

// Starts with the caption row alone and no columns, so Rows() is at least 1 from the outset and
// SetRow always has a valid range to clamp to.
GrillaCCosto::GrillaCCosto(QObject* parent) : QAbstractTableModel(parent), filas_(1) {}

void GrillaCCosto::SetRows(int filas) {
    filas = std::max(filas, 1);
    const int antes = Rows();
    if (filas > antes) {
        // Qt wants model rows, one less than the stored ones: growing from 3 to 5 stored rows
        // announces model rows 2 to 3.
        beginInsertRows({}, antes - 1, filas - 2);
        for (int i = antes; i < filas; ++i) filas_.append(QVector<QString>(cols_));
        endInsertRows();
    } else if (filas < antes) {
        // Shrinking from 5 to 3 stored rows announces model rows 2 to 3, the last two lines.
        beginRemoveRows({}, filas - 1, antes - 2);
        filas_.resize(filas);
        endRemoveRows();
    }
    // Done after endRemoveRows, so whoever receives CeldaActual already finds the shortened grid.
    if (fila_ >= Rows()) SetRow(Rows() - 1);
}

void GrillaCCosto::SetCols(int columnas) {
    columnas = std::max(columnas, 0);
    beginResetModel();
    cols_ = columnas;
    for (auto& f : filas_) f.resize(columnas);
    anchos_.resize(columnas);
    endResetModel();
    // col_ is assigned directly, so CeldaActual is not emitted here; views learn of the change
    // from the model reset.
    if (col_ >= cols_) col_ = std::max(cols_ - 1, 0);
}

void GrillaCCosto::SetRow(int fila) {
    fila = std::clamp(fila, 0, Rows() - 1);
    if (fila == fila_) return;
    fila_ = fila;
    emit CeldaActual(fila_, col_);
}

void GrillaCCosto::SetCol(int col) {
    // The inner max keeps the upper bound at 0 when there are no columns, since std::clamp needs a
    // range that is not inverted.
    col = std::clamp(col, 0, std::max(cols_ - 1, 0));
    if (col == col_) return;
    col_ = col;
    emit CeldaActual(fila_, col_);
}

QString GrillaCCosto::TextMatrix(int fila, int col) const {
    if (fila < 0 || fila >= Rows() || col < 0 || col >= cols_) return {};
    return filas_[fila][col];
}

void GrillaCCosto::SetTextMatrix(int fila, int col, const QString& texto) {
    if (fila < 0 || fila >= Rows() || col < 0 || col >= cols_) return;
    filas_[fila][col] = texto;
    if (fila == 0)
        emit headerDataChanged(Qt::Horizontal, col, col);
    else
        emit dataChanged(index(fila - 1, col), index(fila - 1, col));
}

void GrillaCCosto::SetColWidth(int col, int twips) {
    if (col < 0 || col >= cols_) return;
    anchos_[col] = twips;
    emit AnchosCambiados();
}

void GrillaCCosto::AgregaFila() { SetRows(Rows() + 1); }

void GrillaCCosto::QuitaFila(int fila) {
    if (fila < 1 || fila >= Rows()) return;
    beginRemoveRows({}, fila - 1, fila - 1);
    filas_.remove(fila);
    endRemoveRows();
    // When the removed line was current and others follow it, the index stays and now names the
    // next line, with no CeldaActual.
    if (fila_ >= Rows()) SetRow(Rows() - 1);
}

int GrillaCCosto::rowCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : Rows() - 1; }
int GrillaCCosto::columnCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : cols_; }

QVariant GrillaCCosto::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() + 1 >= Rows() || i.column() >= cols_) return {};
    if (rol == Qt::DisplayRole || rol == Qt::EditRole) return filas_[i.row() + 1][i.column()];
    if (rol == Qt::TextAlignmentRole)
        return QVariant::fromValue(i.column() >= 3 ? (Qt::AlignRight | Qt::AlignVCenter) : (Qt::AlignLeft | Qt::AlignVCenter));
    return {};
}

bool GrillaCCosto::setData(const QModelIndex& i, const QVariant& valor, int rol) {
    if (!i.isValid() || rol != Qt::EditRole || i.row() + 1 >= Rows() || i.column() >= cols_) return false;
    SetTextMatrix(i.row() + 1, i.column(), valor.toString());
    return true;
}

QVariant GrillaCCosto::headerData(int s, Qt::Orientation o, int rol) const {
    if (rol != Qt::DisplayRole) return {};
    if (o == Qt::Horizontal) return s >= 0 && s < cols_ ? QVariant(filas_[0][s]) : QVariant();
    return s >= 0 && s + 1 < Rows() ? QVariant(s + 1) : QVariant();
}

Qt::ItemFlags GrillaCCosto::flags(const QModelIndex& i) const {
    if (!i.isValid()) return Qt::NoItemFlags;
    // Without ItemIsEditable the view opens no editor of its own; texts change through
    // SetTextMatrix or a direct setData.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
