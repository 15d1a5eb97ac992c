#pragma once
// The result list of the article lookup screen: the rows of a search are kept as read and
// their column texts made when shown. Eleven columns; the fourth is always empty and hidden.
#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include "items/lookup/ConsultaArticulos.h"

namespace catalogo {
class ImageArticulos;
}

class ModeloResultados : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    enum Columna {
        ColCodigo = 0, ColDescripcion, ColVacia, ColPrecio, ColMarca, ColRubro, ColFamilia, ColProveedor,
        ColCantidadSel, ColFhUltimoCosto, ColStock, kColumnas
    };
    static const double kProporciones[kColumnas];

    // The headers again, the price column named after the class box's text as it stands.
    void Encolumnar(const QString& clase);
    void Vacia();
    // Catalogue mode: the rows show the pictures kept under "ART_" + code; null: no pictures.
    void FijaImagenes(const catalogo::ImageArticulos* imagenes) { imagenes_ = imagenes; }
    void Agrega(QList<FilaArticulo> filas);
    int Filas() const { return int(filas_.size()); }
    const FilaArticulo& Fila(int fila) const { return filas_[fila]; }
    // Marks a row as gathered with its quantity (the quantity frame's acceptance).
    void Marca(int fila, const QString& cantidad);
    QString Texto(int fila, int columna) const;
    QString Encabezado(int columna) const { return encabezados_.value(columna); }

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    // Compares the column texts as texts; equal texts keep their order.
    void sort(int columna, Qt::SortOrder orden = Qt::AscendingOrder) override;

private:
    QStringList encabezados_;
    QList<FilaArticulo> filas_;
    const catalogo::ImageArticulos* imagenes_ = nullptr;
};
