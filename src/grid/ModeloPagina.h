#pragma once
// One page of the paged grid as a flex grid holds it: row 0 the captions, column 0 the
// ordinals, every cell's text in one buffer, colours and bold kept only for the cells that
// have them. The view shows rows 1 on; row 0 is its header.
#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVector>

namespace grilla {

class ModeloPagina : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloPagina(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    int Filas() const { return filas_; }
    int Columnas() const { return columnas_; }
    // The grid's size; cells kept where they still fit.
    void Dimensiona(int filas, int columnas);
    QString Texto(int fila, int col) const;
    void FijaTexto(int fila, int col, const QString& texto);
    QColor Color(int fila, int col) const;
    void FijaColor(int fila, int col, const QColor& color);
    bool Negrita(int fila, int col) const;
    void FijaNegrita(int fila, int col, bool negrita);
    // A whole page at once: the captions and the rows' texts (no ordinals yet).
    void Carga(const QStringList& titulos, QVector<QString>&& textos, int registros);
    void Limpia();
    // Changes between EmpiezaLote and TerminaLote are announced once, as one block of rows,
    // instead of cell by cell (a page's ordinals and totals).
    void EmpiezaLote();
    void TerminaLote();

private:
    static quint64 Clave(int fila, int col) { return (quint64(quint32(fila)) << 32) | quint32(col); }
    bool Dentro(int fila, int col) const { return fila >= 0 && col >= 0 && fila < filas_ && col < columnas_; }
    // Inside a batch: the row noted as changed, and true (nothing announced now).
    bool EnLote(int fila);
    int filas_ = 1;
    int columnas_ = 1;
    QVector<QString> celdas_;
    QHash<quint64, QColor> colores_;
    QSet<quint64> negritas_;
    int lotes_ = 0;
    int loteDesde_ = 0, loteHasta_ = -1;   // rows changed in the batch
};

}  // namespace grilla
