#pragma once
// The rows of the document picker: each keeps the fields its statement returned (and the one
// extra value some codes read per row); the column texts are made when shown, by the code's
// column rules. Check boxes only for purchase orders.
#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

struct FilaCptes {
    // Upper-case column name -> place in valores, one map shared by every row of a run.
    std::shared_ptr<const QHash<QString, int>> columnas;
    QList<QVariant> valores;
    // The field of that upper-case name; null when the statement lacked it.
    const QVariant* Campo(const QString& nombre) const {
        if (!columnas) return nullptr;
        const auto it = columnas->constFind(nombre);
        return it == columnas->constEnd() ? nullptr : &valores[*it];
    }
    QString adicional;                 // supplier name ("NCPE", "NDPR") or reception ("OC")
    bool marcada = false;
};

class ModeloConsComprobantes : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The code the rows follow ("RM" with transporte for the transport list) and its headers.
    void FijaCodigo(const QString& codigo, bool transporte, const QStringList& encabezados);
    void Vacia();
    void Agrega(FilaCptes fila);
    // Several rows in one insertion, so a view redraws once for them.
    void Agrega(QList<FilaCptes> filas);
    const QString& Codigo() const { return codigo_; }
    const FilaCptes& Fila(int fila) const { return filas_[fila]; }

    // The text of a column of a row (0-based), as shown.
    QString Texto(int fila, int columna) const;

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int rol = Qt::EditRole) override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    // Compares the column texts as text; equal texts keep their order.
    void sort(int columna, Qt::SortOrder orden = Qt::AscendingOrder) override;

private:
    QString Campo(const FilaCptes& f, const char* nombre) const;
    QString FechaCorta(const FilaCptes& f) const;
    bool Casilla() const;
    bool ComentarioResaltado(int columna) const;

    QString codigo_;
    bool transporte_ = false;
    QStringList encabezados_;
    QList<FilaCptes> filas_;
};
