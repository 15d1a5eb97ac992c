/*
 * Holds the found articles as rows of a Qt table model and serves their text, icon, font and
 * colour to a view. Encolumnar sets the headings and empties the list, Agrega appends further
 * batches, and Marca flags a row as gathered. Display and sorting both take their text from Texto,
 * so the order follows what the user sees. Changes to the rows go through the matching Qt
 * begin/end calls or signals, which keep attached views and their selection in step.
 */
#include "items/lookup/ModeloResultados.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <algorithm>

#include "items/lookup/CatalogoArticulos.h"

// Shares of the width, by column position. The third is 0, matching the empty heading, and
// together they come to 0.98. Order and count must follow the headings set in Encolumnar.
const double ModeloResultados::kProporciones[kColumnas] = {0.10, 0.22, 0, 0.05, 0.07, 0.10, 0.10, 0.10, 0.10, 0.10, 0.04};

void ModeloResultados::Encolumnar(const QString& clase) {
    beginResetModel();
    filas_.clear();
    // `clase` becomes part of the price heading, so another class needs a new call, which also
    // drops the rows. columnCount follows the length of this list.
    encabezados_ = {QStringLiteral("Código"), QStringLiteral("Descripción"), QString(), QStringLiteral("Precio ") + clase,
                    QStringLiteral("Marca"), QStringLiteral("Rubro"), QStringLiteral("Familia"), QStringLiteral("Proveedor"),
                    QStringLiteral("Cantidad seleccionada "), QStringLiteral("Fh Ultimo Costo"), QStringLiteral("Stock")};
    endResetModel();
}

void ModeloResultados::Vacia() {
    // With nothing to remove, the reset is spared, since a reset makes views drop their selection
    // and scroll position. The headings stay.
    if (filas_.isEmpty()) return;
    beginResetModel();
    filas_.clear();
    endResetModel();
}

void ModeloResultados::Agrega(QList<FilaArticulo> filas) {
    if (filas.isEmpty()) return;
    // Qt wants the first and last new row before the data changes: with 50 rows held and 20
    // arriving, that is 50 and 69. An empty batch would give a last row below the first, hence the
    // return above.
    beginInsertRows({}, int(filas_.size()), int(filas_.size() + filas.size() - 1));
    filas_.append(std::move(filas));
    endInsertRows();
}

void ModeloResultados::Marca(int fila, const QString& cantidad) {
    if (fila < 0 || fila >= filas_.size()) return;
    filas_[fila].marcada = true;
    filas_[fila].cantidadSeleccionada = cantidad;
    // The whole row is announced, not just the quantity cell, because the mark changes font and
    // colour in the other columns too.
    emit dataChanged(index(fila, 0), index(fila, kColumnas - 1));
}

QString ModeloResultados::Texto(int fila, int columna) const {
    if (fila < 0 || fila >= filas_.size()) return QString();
    const FilaArticulo& f = filas_[fila];
    switch (columna) {
    case ColCodigo: return f.codigo;
    case ColDescripcion: return f.descripcion;
    case ColPrecio: return TextoPrecio(f);
    case ColMarca: return f.marca;
    case ColRubro: return f.rubro;
    case ColFamilia: return f.familia;
    case ColProveedor: return f.proveedor;
    case ColCantidadSel: return f.cantidadSeleccionada;
    case ColFhUltimoCosto: return f.fhUltimoCosto;
    case ColStock: return f.stock;
    // A column without a field, such as the one with the empty heading, shows blank.
    default: return QString();
    }
}

// A valid parent has no children: the model is a flat table, not a tree.
int ModeloResultados::rowCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : int(filas_.size()); }
int ModeloResultados::columnCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : int(encabezados_.size()); }

QVariant ModeloResultados::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() >= filas_.size() || i.column() >= encabezados_.size()) return {};
    const FilaArticulo& f = filas_[i.row()];
    switch (rol) {
    case Qt::DisplayRole: return Texto(i.row(), i.column());
    case Qt::DecorationRole:
        // The picture store is optional, and a missing thumbnail yields no icon, so the cell then
        // shows its text alone.
        if (imagenes_ && i.column() == ColCodigo) {
            // An icon, so the list draws it at its icon size whatever the thumbnail's.
            const QPixmap p = imagenes_->Imagen(catalogo::ImageArticulos::Clave(f.codigo));
            if (!p.isNull()) return QIcon(p);
        }
        return {};
    case Qt::FontRole:
        if (f.marcada) {
            QFont negrita;
            negrita.setBold(true);
            return negrita;
        }
        return {};
    case Qt::ForegroundRole:
        // Gathered articles are painted navy, the quantity column included.
        if (f.marcada) return QColor(0, 0, 128);
        return {};
    default: return {};
    }
}

QVariant ModeloResultados::headerData(int s, Qt::Orientation o, int rol) const {
    if (o != Qt::Horizontal || rol != Qt::DisplayRole || s < 0 || s >= encabezados_.size()) return {};
    return encabezados_[s];
}

Qt::ItemFlags ModeloResultados::flags(const QModelIndex& i) const {
    if (!i.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void ModeloResultados::sort(int columna, Qt::SortOrder orden) {
    if (columna < 0 || columna >= kColumnas) return;
    emit layoutAboutToBeChanged();
    QList<int> orden_(filas_.size());
    for (int k = 0; k < orden_.size(); ++k) orden_[k] = k;
    // Compares texts, not numbers, so "10" comes before "9". Equal texts keep their earlier order
    // in both directions, which lets a user sort by one column and then by another.
    std::stable_sort(orden_.begin(), orden_.end(), [&](int a, int b) {
        const int c = QString::compare(Texto(a, columna), Texto(b, columna));
        return orden == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    QList<FilaArticulo> nuevas;
    nuevas.reserve(filas_.size());
    for (int k : orden_) nuevas.append(filas_[k]);
    const QModelIndexList antes = persistentIndexList();
    QList<int> nuevaPos(filas_.size());
    // Inverts the order: orden_ gives the old row for a new place, nuevaPos the new place of an
    // old row. Texts C, A, B ascending give orden_ {1, 2, 0}, so old row 0 moves to row 2.
    for (int k = 0; k < orden_.size(); ++k) nuevaPos[orden_[k]] = k;
    QModelIndexList despues;
    for (const QModelIndex& i : antes) despues.append(index(nuevaPos[i.row()], i.column()));
    filas_ = std::move(nuevas);
    // Moves the indexes that views hold for selection and current row, so they stay on the same
    // articles. It has to fall between the two layout signals.
    changePersistentIndexList(antes, despues);
    emit layoutChanged();
}
