#pragma once
// The cost-centre grid as a store of texts addressed by row and column, row 0 the caption
// row, rows 1 on the lines; the window shows it through a table view (the captions as the
// header) and its logic reads and writes it without any widget.
#include <QAbstractTableModel>
#include <QString>
#include <QVector>

class GrillaCCosto : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GrillaCCosto(QObject* parent = nullptr);

    int Rows() const { return int(filas_.size()); }
    // Adds empty rows at the end or drops the last ones; the caption row always stays.
    void SetRows(int filas);
    int Cols() const { return cols_; }
    void SetCols(int columnas);
    // The current cell (row 0 is never current while there are lines).
    int Row() const { return fila_; }
    int Col() const { return col_; }
    void SetRow(int fila);
    void SetCol(int col);

    QString TextMatrix(int fila, int col) const;
    void SetTextMatrix(int fila, int col, const QString& texto);
    int ColWidth(int col) const { return col >= 0 && col < anchos_.size() ? anchos_[col] : 0; }
    void SetColWidth(int col, int twips);

    // One row added at the end.
    void AgregaFila();
    // Removes a line (never the caption row).
    void QuitaFila(int fila);

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int rol = Qt::EditRole) override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

signals:
    // The current cell moved (to row, column).
    void CeldaActual(int fila, int col);
    void AnchosCambiados();

private:
    QVector<QVector<QString>> filas_;
    QVector<int> anchos_;
    int cols_ = 0;
    int fila_ = 0;
    int col_ = 0;
};
