#pragma once
// The rows of the lookup list: texts as shown, a tick, a colour and bold per row. Rows read
// from a statement keep their values and become texts only when first shown or asked for; the
// view is handed them a page at a time as it scrolls (canFetchMore/fetchMore). Sorted by the
// text of a column.
#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

#include "access/FilasLeidas.h"

class ModeloConsulta : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Fila {
        QStringList textos;
        bool tick = false;
        QColor color;        // invalid: no colour
        int registro = -1;   // its record among those kept, until its texts are made
        bool hecha = true;
    };
    // Makes a row's texts and colour from its record; the text of one column alone, straight
    // from the kept records (sorting rows not made yet).
    struct Conversor {
        std::function<void(Fila&, const QVector<QVariant>& registro)> fila;
        std::function<QString(const FilasLeidas& registros, int registro, int columna)> texto;
    };
    static constexpr int kPagina = 100;

    using QAbstractTableModel::QAbstractTableModel;

    // Rows handed to the view so far; Total() counts every row.
    int rowCount(const QModelIndex& padre = {}) const override { return padre.isValid() ? 0 : mostradas_; }
    bool canFetchMore(const QModelIndex& padre) const override { return !padre.isValid() && !insertando_ && mostradas_ < Total(); }
    void fetchMore(const QModelIndex& padre) override;
    int Total() const { return static_cast<int>(filas_.size()); }
    // Hands the view every row up to `fila` (from 0).
    void MuestraHasta(int fila);
    int columnCount(const QModelIndex& padre = {}) const override {
        return padre.isValid() ? 0 : static_cast<int>(titulos_.size());
    }
    QVariant data(const QModelIndex& i, int rol = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& i, const QVariant& valor, int rol = Qt::EditRole) override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;
    void sort(int columna, Qt::SortOrder orden = Qt::AscendingOrder) override;

    // Columns and rows at once (one reset).
    void Carga(QStringList titulos, QVector<bool> derecha, QVector<Fila> filas);
    // Rows still as records (hecha false, each naming its record of `registros`), turned into
    // texts by `conversor` when needed.
    void CargaRegistros(QVector<Fila> filas, std::shared_ptr<const FilasLeidas> registros, Conversor conversor);
    void Vacia() { Carga({}, {}, {}); }
    void FijaChecks(bool si);
    bool Checks() const { return checks_; }

    const QStringList& Titulos() const { return titulos_; }
    const QVector<bool>& Derecha() const { return derecha_; }
    QString Texto(int fila, int columna) const;
    void FijaTexto(int fila, int columna, const QString& texto);
    bool Tick(int fila) const { return filas_[fila].tick; }
    void FijaTick(int fila, bool tick);
    const Fila& FilaEn(int fila) const { return Hecha(fila); }
    // A row added at the end (option lists).
    void AgregaFila(Fila f);
    // Replaces the columns by one titled `titulo` (option lists).
    void UnaColumna(const QString& titulo);

private:
    const Fila& Hecha(int fila) const;
    QString TextoOrden(int fila, int columna) const;

    QStringList titulos_;
    QVector<bool> derecha_;
    mutable QVector<Fila> filas_;
    std::shared_ptr<const FilasLeidas> registros_;
    Conversor conversor_;
    int mostradas_ = 0;
    bool insertando_ = false;
    bool checks_ = false;
};

// The similar articles of the panel: captions in the header, rows of texts, a closing row in red.
class ModeloSimilares : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex& padre = {}) const override { return padre.isValid() ? 0 : static_cast<int>(filas_.size()); }
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& i, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol = Qt::DisplayRole) const override;

    static const QStringList& Titulos();
    static const QVector<int>& AnchosTwips();
    // Rows of six texts (code to supplier's code); `cierre` adds the closing row.
    void Carga(QVector<QStringList> filas, bool cierre);
    QString Texto(int fila, int columna) const;
    bool EsCierre(int fila) const { return cierre_ && fila == rowCount() - 1; }

private:
    QVector<QStringList> filas_;
    bool cierre_ = false;
};
