#pragma once
// The line store of a document: a grid of texts addressed by row and column, row 0 the
// caption row, rows 1 on the lines. Routines, the totals and tests use it without any widget;
// the grids on screen are views over this model.
#include <QAbstractTableModel>
#include <QColor>
#include <QSet>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QVector>

#include "lines/CeldasDeFila.h"

class FlexGrid : public QAbstractTableModel {
    Q_OBJECT
public:
    // Column alignments of the grid (the values the layout writes).
    enum Alineacion {
        flexAlignLeftTop = 0,
        flexAlignLeftCenter = 1,
        flexAlignLeftBottom = 2,
        flexAlignCenterTop = 3,
        flexAlignCenterCenter = 4,
        flexAlignCenterBottom = 5,
        flexAlignRightTop = 6,
        flexAlignRightCenter = 7,
        flexAlignRightBottom = 8,
        flexAlignGeneral = 9,
    };
    // Errors of the grid: a row or column outside the grid, removing the last line.
    static constexpr long long kErrorFila = 30009;
    static constexpr long long kErrorColumna = 30010;
    static constexpr long long kErrorUltimaFila = 30015;
    // Width of a new column, in twips.
    static constexpr int kAnchoInicial = 960;

    explicit FlexGrid(QObject* parent = nullptr);
    FlexGrid(int filas, int columnas, QObject* parent = nullptr);

    QString Name() const { return nombre_; }
    void SetName(const QString& nombre) { nombre_ = nombre; }

    int Rows() const { return int(filas_.size()); }
    // Adds empty rows at the end or drops the last ones; at least the caption row stays.
    void SetRows(int filas);
    int Cols() const { return cols_; }
    void SetCols(int columnas);

    // The current cell. Moving it raises LeaveCell (before) and EnterCell (after).
    int Row() const { return fila_; }
    void SetRow(int fila);
    int Col() const { return col_; }
    void SetCol(int col);
    int TopRow() const { return filaSuperior_; }

    // A walk of the rules over the rows. While one is open the current cell moves without the
    // editor and the view following it: the first move raises LeaveCell for the cell the walk
    // leaves, the end of the outermost walk raises EnterCell once, on the cell it left current.
    class Recorrido {
    public:
        explicit Recorrido(FlexGrid* grilla);
        ~Recorrido();
        Recorrido(const Recorrido&) = delete;
        Recorrido& operator=(const Recorrido&) = delete;

    private:
        QPointer<FlexGrid> g_;
    };

    void SetTopRow(int fila);

    QString TextMatrix(int fila, int col) const;
    void SetTextMatrix(int fila, int col, const QString& texto);
    // A row's cells at once (Cols() of them).
    QVector<QString> TextosFila(int fila) const;
    // Whether no cell of the row was ever written (each one a null text).
    bool FilaSinEscribir(int fila) const;
    // Writes the cells of a row that differ from `textos` (those past the grid's columns
    // ignored), as SetTextMatrix on each, but with one dataChanged for the cells written.
    void SetTextosFila(int fila, const QVector<QString>& textos);
    // The same, the row taking `textos` itself where it can (no one follows each cell, and
    // `textos` holds at least Cols() cells): a cell equal to its new text still keeps its own.
    // `textos` is left with no particular content.
    void SetTextosFila(int fila, QVector<QString>&& textos);
    // A row's cells made ready to be added at the end, when they are made and still at hand:
    // only its cells with text are kept, its empty ones being the null texts of a row never
    // written. Default-made, a row with nothing written.
    class FilaNueva {
    public:
        FilaNueva() = default;
        explicit FilaNueva(QVector<QString>&& celdas);
        // The cells of `borrador` with text, moved into a row of just those: `borrador` keeps its
        // size with every cell a null text, to be written again.
        static FilaNueva DeBorrador(QVector<QString>& borrador);
        // A cell as the grid will hold it (those past its columns still here).
        const QString& Celda(int col) const { return celdas_.Celda(col); }
        // The cells one per column up to the last one with text: those past them are null texts.
        QVector<QString> Textos() const { return celdas_.Densas(0); }

    private:
        friend class FlexGrid;
        explicit FilaNueva(CeldasDeFila&& celdas) : celdas_(std::move(celdas)) {}
        CeldasDeFila celdas_;
    };
    // Rows added at the end with their cells (those past the grid's columns dropped), as
    // SetRows and a write of each row would leave them, with one notice for all the rows.
    // FilaAgregada follows for each row, its cells already written.
    void AnexaFilas(QVector<FilaNueva>&& filas);
    // This grid made the same as `otra`: its rows and their identities, cells, colours,
    // columns and current cell (one notice of a reset). A work copy a routine may write on.
    void CopiaDe(const FlexGrid& otra);
    // The cells numbered row by row (index = row × Cols + column).
    QString TextArray(int indice) const;
    void SetTextArray(int indice, const QString& texto);
    // The current cell's text.
    QString Text() const { return TextMatrix(fila_, col_); }
    void SetText(const QString& texto) { SetTextMatrix(fila_, col_, texto); }

    // Width in twips; 0 hides the column.
    int ColWidth(int col) const;
    void SetColWidth(int col, int twips);
    int ColAlignment(int col) const;
    void SetColAlignment(int col, int alineacion);

    // Colours of one cell; an invalid colour is the grid's own.
    QColor CellForeColor(int fila, int col) const;
    void SetCellForeColor(int fila, int col, const QColor& color);
    QColor CellBackColor(int fila, int col) const;
    void SetCellBackColor(int fila, int col, const QColor& color);
    // Bold text in one cell; cleared with the cell's colours.
    bool CellFontBold(int fila, int col) const;
    void SetCellFontBold(int fila, int col, bool negrita);

    // The grid's own width in twips and its font size (set by the layout, read by the clamp).
    int Width() const { return ancho_; }
    void SetWidth(int twips) { ancho_ = twips; }
    double FontSize() const { return tamanoFuente_; }
    void SetFontSize(double puntos) { tamanoFuente_ = puntos; }

    // A new row with the texts separated by tabs, at the end or before `indice`.
    void AddItem(const QString& texto, int indice = -1);
    // Removes one row; the caption row and the last line stay.
    void RemoveItem(int indice);
    // Empties every cell and its colours; rows and columns stay.
    void Clear();

    // A row's identity: stays with the row while rows are added or removed around it.
    qint64 IdFila(int fila) const;
    // The row of an identity, -1 when it is gone.
    int FilaDeId(qint64 id) const;

    // QAbstractTableModel
    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int rol = Qt::EditRole) override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

    // Qt alignment of a grid alignment.
    static Qt::Alignment AlineacionQt(int alineacion);

signals:
    void LeaveCell();
    void EnterCell();
    // One cell's text changed (the text it had before).
    void CeldaCambiada(qint64 idFila, int fila, int col, const QString& anterior);
    // A row was added at `fila`.
    void FilaAgregada(qint64 idFila, int fila);
    // A row is about to go: its cells can still be read.
    void FilaPorQuitar(qint64 idFila, int fila);
    // Every cell may have changed (Clear, a change of columns).
    void ContenidoReiniciado();

private:
    struct Fila {
        qint64 id = 0;
        CeldasDeFila celdas;
        // Whether any cell was ever written (a row cleared since still was).
        bool escrita = false;
        QHash<int, QColor> colorTexto;
        QHash<int, QColor> colorFondo;
        QSet<int> negrita;
    };
    Fila NuevaFila();
    // A cell of the row to write.
    static QString& Propia(Fila& f, int col);
    static const QList<int>& RolesTexto();
    void ValidaFila(int fila) const;
    void ValidaCol(int col) const;
    void MueveCelda(int fila, int col);
    void IndexaDesde(int fila) const;
    bool Valido(const QModelIndex& i) const;

    QString nombre_;
    QVector<Fila> filas_;
    int cols_ = 0;
    QVector<int> anchos_;
    QVector<int> alineaciones_;
    int fila_ = 0;
    int col_ = 0;
    int filaSuperior_ = 0;
    int recorridos_ = 0;      // walks open
    bool celdaDejada_ = false;  // a walk raised LeaveCell and owes EnterCell
    int ancho_ = 0;
    double tamanoFuente_ = 8.25;
    qint64 proximoId_ = 1;
    // Row of each identity; rebuilt from the first changed row on demand.
    mutable QHash<qint64, int> indiceIds_;
    mutable int indiceValidoHasta_ = 0;
};
