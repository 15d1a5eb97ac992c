/*
 * Keeps one page of cells in a flat row-major buffer and serves it to a Qt view, with colours and
 * bold in side tables keyed by row and column. Grid row 0 is the view's header, so grid row f is
 * model row f - 1 and each index or signal makes that shift. A setter stores its value first, then
 * either signals the cell or, within a batch, widens a row range that is signalled when the batch
 * closes. Size changes and whole-page loads run between Qt's begin and end calls, with the buffer
 * kept at filas_ * columnas_ cells.
 */
#include "grid/ModeloPagina.h"

#include <QFont>
#include <algorithm>

namespace grilla {

// One empty cell matches the starting size of 1 by 1, so the buffer and the counts agree from the
// start.
ModeloPagina::ModeloPagina(QObject* parent) : QAbstractTableModel(parent), celdas_(1) {}

// A valid parent is a cell, and cells of a table have no children. The header row is not counted.
int ModeloPagina::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : filas_ - 1; }
int ModeloPagina::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columnas_; }

QVariant ModeloPagina::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int fila = index.row() + 1, col = index.column();
    if (!Dentro(fila, col)) return {};
    switch (role) {
    case Qt::DisplayRole: return Texto(fila, col);
    case Qt::BackgroundRole: {
        const QColor c = Color(fila, col);
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::FontRole:
        if (Negrita(fila, col)) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    default: return {};
    }
}

QVariant ModeloPagina::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnas_) return {};
    if (role == Qt::DisplayRole) return Texto(0, section);
    if (role == Qt::BackgroundRole) {
        const QColor c = Color(0, section);
        return c.isValid() ? QVariant(c) : QVariant();
    }
    return {};
}

void ModeloPagina::Dimensiona(int filas, int columnas) {
    // The caption row and the ordinal column remain even for a size of 0, so rowCount cannot go
    // below 0.
    filas = std::max(filas, 1);
    columnas = std::max(columnas, 1);
    if (filas == filas_ && columnas == columnas_) return;
    if (columnas == columnas_) {
        // Rows alone: the view keeps its column widths (a reset would drop them).
        if (filas > filas_) {
            // Growing from 3 to 5 grid rows inserts model rows 2 to 3. With the column count
            // unchanged the existing cells keep their buffer positions.
            beginInsertRows({}, filas_ - 1, filas - 2);
            celdas_.resize(qsizetype(filas) * columnas_);
            filas_ = filas;
            endInsertRows();
        } else {
            beginRemoveRows({}, filas - 1, filas_ - 2);
            celdas_.resize(qsizetype(filas) * columnas_);
            filas_ = filas;
            // Marks of removed rows go too, or they would reappear when the grid grows again.
            // Dentro reads filas_, so the new count must be set before this.
            for (auto it = colores_.begin(); it != colores_.end();)
                it = Dentro(int(it.key() >> 32), int(it.key() & 0xffffffffu)) ? std::next(it) : colores_.erase(it);
            for (auto it = negritas_.begin(); it != negritas_.end();)
                it = Dentro(int(*it >> 32), int(*it & 0xffffffffu)) ? std::next(it) : negritas_.erase(it);
            endRemoveRows();
        }
        return;
    }
    // Another column count moves the cells within the buffer: cell (1, 0) is at index 3 with three
    // columns and at 4 with four. Hence a cell-by-cell copy using the old and the new width.
    beginResetModel();
    QVector<QString> nuevas(qsizetype(filas) * columnas);
    for (int f = 0; f < std::min(filas, filas_); ++f)
        for (int c = 0; c < std::min(columnas, columnas_); ++c) nuevas[qsizetype(f) * columnas + c] = celdas_[qsizetype(f) * columnas_ + c];
    celdas_ = std::move(nuevas);
    filas_ = filas;
    columnas_ = columnas;
    for (auto it = colores_.begin(); it != colores_.end();)
        it = Dentro(int(it.key() >> 32), int(it.key() & 0xffffffffu)) ? std::next(it) : colores_.erase(it);
    for (auto it = negritas_.begin(); it != negritas_.end();)
        it = Dentro(int(*it >> 32), int(*it & 0xffffffffu)) ? std::next(it) : negritas_.erase(it);
    endResetModel();
}

QString ModeloPagina::Texto(int fila, int col) const {
    return Dentro(fila, col) ? celdas_[qsizetype(fila) * columnas_ + col] : QString();
}

void ModeloPagina::FijaTexto(int fila, int col, const QString& texto) {
    if (!Dentro(fila, col)) return;
    celdas_[qsizetype(fila) * columnas_ + col] = texto;
    // EnLote also notes the row, so it must be called after the store and before any signal.
    if (EnLote(fila)) return;
    if (fila == 0) emit headerDataChanged(Qt::Horizontal, col, col);
    else emit dataChanged(index(fila - 1, col), index(fila - 1, col), {Qt::DisplayRole});
}

QColor ModeloPagina::Color(int fila, int col) const { return colores_.value(Clave(fila, col)); }

void ModeloPagina::FijaColor(int fila, int col, const QColor& color) {
    if (!Dentro(fila, col)) return;
    if (color.isValid()) colores_.insert(Clave(fila, col), color);
    else colores_.remove(Clave(fila, col));
    if (EnLote(fila)) return;
    if (fila == 0) emit headerDataChanged(Qt::Horizontal, col, col);
    else emit dataChanged(index(fila - 1, col), index(fila - 1, col), {Qt::BackgroundRole});
}

bool ModeloPagina::Negrita(int fila, int col) const { return negritas_.contains(Clave(fila, col)); }

void ModeloPagina::FijaNegrita(int fila, int col, bool negrita) {
    if (!Dentro(fila, col)) return;
    if (negrita) negritas_.insert(Clave(fila, col));
    else negritas_.remove(Clave(fila, col));
    if (EnLote(fila)) return;
    // headerData gives no font, so bold on row 0 is stored without a signal.
    if (fila > 0) emit dataChanged(index(fila - 1, col), index(fila - 1, col), {Qt::FontRole});
}

// `textos` must be laid out with the ordinal column and the caption row already in it: 2 titles
// and 3 records make 4 * 3 = 12 cells. The resize pads a shorter buffer.
void ModeloPagina::Carga(const QStringList& titulos, QVector<QString>&& textos, int registros) {
    beginResetModel();
    columnas_ = int(titulos.size()) + 1;
    filas_ = registros + 1;
    celdas_ = std::move(textos);
    celdas_.resize(qsizetype(filas_) * columnas_);
    for (int c = 0; c < titulos.size(); ++c) celdas_[c + 1] = titulos[c];
    colores_.clear();
    negritas_.clear();
    endResetModel();
}

bool ModeloPagina::EnLote(int fila) {
    if (lotes_ == 0) return false;
    // An end below the start marks an empty range, so the first row noted sets both ends.
    if (loteHasta_ < loteDesde_) loteDesde_ = loteHasta_ = fila;
    else {
        loteDesde_ = std::min(loteDesde_, fila);
        loteHasta_ = std::max(loteHasta_, fila);
    }
    return true;
}

void ModeloPagina::EmpiezaLote() {
    // Batches nest; the outermost one opens the range.
    if (lotes_++ == 0) {
        loteDesde_ = 0;
        loteHasta_ = -1;
    }
}

void ModeloPagina::TerminaLote() {
    if (lotes_ == 0 || --lotes_ > 0 || loteHasta_ < loteDesde_) return;
    // The grid may have shrunk during the batch, so the end is clamped to the last row. Rows 0 to
    // 3 give a header signal and then model rows 0 to 2.
    const int hasta = std::min(loteHasta_, filas_ - 1);
    if (loteDesde_ == 0) emit headerDataChanged(Qt::Horizontal, 0, columnas_ - 1);
    if (hasta >= 1) emit dataChanged(index(std::max(loteDesde_, 1) - 1, 0), index(hasta - 1, columnas_ - 1));
    loteHasta_ = -1;
}

void ModeloPagina::Limpia() {
    beginResetModel();
    // The size stays; captions and ordinals are cleared with the rest.
    for (QString& t : celdas_) t.clear();
    colores_.clear();
    negritas_.clear();
    endResetModel();
}

}  // namespace grilla
