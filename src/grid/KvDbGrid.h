#pragma once
// The paged data grid: any SELECT shown page by page, with page buttons and combos, sort by
// one or several columns, find in the page or on the whole query, page totals and a final
// totals row, the chosen columns kept per program and user, and the export of the query.
// Only one page of rows is read and held at a time.
#include <QComboBox>
#include <QFont>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QString>
#include <QTableView>
#include <QToolButton>
#include <QVariant>
#include <QWidget>
#include <optional>

#include "grid/ModExportarExcel.h"
#include "grid/ModeloPagina.h"
#include "grid/SentenciasPagina.h"

class BolsaPropiedades;

namespace grilla {

// The grid inside the control as a flex grid is used: cells by row and column (row 0 the
// captions, column 0 the ordinals), the current cell, widths in twips and cell colours.
class GrillaFlex : public QTableView {
    Q_OBJECT
public:
    explicit GrillaFlex(QWidget* parent = nullptr);
    ModeloPagina* Modelo() const { return modelo_; }
    QString TextMatrix(int fila, int col) const { return modelo_->Texto(fila, col); }
    void setTextMatrix(int fila, int col, const QString& texto) { modelo_->FijaTexto(fila, col, texto); }
    int Rows() const { return modelo_->Filas(); }
    void setRows(int n) { modelo_->Dimensiona(n, modelo_->Columnas()); }
    int Cols() const { return modelo_->Columnas(); }
    void setCols(int n) { modelo_->Dimensiona(modelo_->Filas(), n); }
    int Row() const { return fila_; }
    void setRow(int fila);
    int Col() const { return col_; }
    void setCol(int col);
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    QColor CellBackColor() const { return modelo_->Color(fila_, col_); }
    void setCellBackColor(const QColor& c) { modelo_->FijaColor(fila_, col_, c); }
    bool CellFontBold() const { return modelo_->Negrita(fila_, col_); }
    void setCellFontBold(bool b) { modelo_->FijaNegrita(fila_, col_, b); }

    // The current column moved without the cell events (the control raises them itself).
    void MueveColumnaCallada(int col);

signals:
    void TeclaAbajo(int& KeyCode, int& Shift);
    void TeclaPulsada(int& KeyAscii);
    void TeclaArriba(int& KeyCode, int& Shift);
    void BotonAbajo(int& Button, int& Shift, float& x, float& Y);
    void EntraFoco();
    void SaleFoco();
    // A cell change: the old cell is still current at SaleCelda, the new one at EntraCelda.
    void SaleCelda();
    void EntraCelda();
    void CambiaFilaCol();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void currentChanged(const QModelIndex& actual, const QModelIndex& anterior) override;

private:
    ModeloPagina* modelo_;
    int fila_ = 0;
    int col_ = 0;
    bool callada_ = false;
};

// The typed character, shift state and mouse buttons as the control's events give them to a host.
int CaracterTecleado(const QKeyEvent& e);
int EstadoShift(Qt::KeyboardModifiers m);
int BotonRaton(Qt::MouseButtons b);

}  // namespace grilla

class KvDbGrid : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("TipoVB", "KvDbGrid")
    Q_PROPERTY(int PageSize READ PageSize WRITE setPageSize)
    Q_PROPERTY(QString CamposSel READ CamposSel WRITE setCamposSel)
public:
    explicit KvDbGrid(QWidget* parent = nullptr);
    ~KvDbGrid() override;

    // ---- properties ----
    QString sql() const { return sql_; }
    void setSql(const QString& valor);  // followed by one blank
    QString PrimaryKey() const { return primaryKey_; }
    void setPrimaryKey(const QString& v) { primaryKey_ = v; Cambia("PrimaryKey"); }
    int Find() const { return find_; }
    void setFind(int v);  // 1 the page on screen, 2 the whole query
    int Order() const { return order_; }
    void setOrder(int v);  // 1 one column, 2 several
    int PageSize() const { return pageSize_; }
    // Stores the size and marks it changed; the grid is not reloaded.
    void setPageSize(int tamano);
    QString CamposSel() const { return camposSel_; }
    void setCamposSel(const QString& campos);
    QString Campos() const { return campos_; }
    void setCampos(const QString& v) { campos_ = v; Cambia("Campos"); }
    QString OrdinalSel() const { return ordinalSel_; }
    void setOrdinalSel(const QString& v) { ordinalSel_ = v; Cambia("OrdinalSel"); }
    bool Columnas() const { return columnas_; }
    void setColumnas(bool v) { columnas_ = v; Cambia("Columnas"); }
    bool OcultarOrdenar() const { return ocultarOrdenar_; }
    void setOcultarOrdenar(bool v) { ocultarOrdenar_ = v; Cambia("OcultarOrdenar"); }
    QString OrderBy() const { return orderBy_; }
    void setOrderBy(const QString& v) { orderBy_ = v; Cambia("OrderBy"); }
    int OrdenSent() const { return ordenSent_; }
    void setOrdenSent(int v) { ordenSent_ = v; Cambia("OrdenSent"); }
    bool AnchoColFijo() const { return anchoColFijo_; }
    void setAnchoColFijo(bool v) { anchoColFijo_ = v; Cambia("AnchoColFijo"); }
    int FormatDate() const { return formatDate_; }
    void setFormatDate(int v) { formatDate_ = v; Cambia("FormatDate"); }
    int AlignCommandBar() const { return alignCommandBar_; }
    void setAlignCommandBar(int v);
    int AlignFilterBar() const { return alignFilterBar_; }
    void setAlignFilterBar(int v);
    int PaginaActual() const { return mPaginaActual; }
    int UltimaPagina() const { return mUltimaPagina; }
    // The properties changed since the grid was made (for the host's property bag).
    bool PropiedadCambiada(const QString& nombre) const { return cambiadas_.contains(nombre.toUpper()); }
    void LeePropiedades(const BolsaPropiedades& bolsa);
    void EscribePropiedades(BolsaPropiedades& bolsa) const;

    // ---- public fields ----
    grilla::GrillaFlex* MsFlexGrid;
    QLineEdit* txtEdit;
    QString pConnString;
    bool pColorIntercalado = false;
    bool pPintaFilaSel = false;
    QString pCamposTotalizar;
    QString gCamposSum, gOperacion, gColumnaTotalF, gLeyendaTot;
    bool gTotalFinal = false;
    unsigned int gColorTot = 0;
    bool gPintarFila = false;
    QString pOnlyObjectName;
    int prevRow = 0;

    // Draws the progress of a load or an export on the message box: the text centred and a bar
    // of `Percent` per hundred over it, inverting what it covers.
    void ProgressBar(QLabel* picture, double Percent, unsigned int Color, const QString& mensaje);
    // The query exported with its progress on PicMsg and the "Cancelar carga..." button as its cancel.
    void ExportarExcelPorRsOSCX(const QString& sql, bool Preview, const QString& ElTitulo, const QString& ElTitulo1,
                                const QString& ElNombre, QLabel* PicMsg, int cantHojas, const QString& CamposTotaliza);

    // ---- members ----
    void LoadKvDBGrid();
    void Inicializa();
    void CargarCampos();
    void CargarPaginas();
    void CargarPagina(int Cual);
    void CargarGrid();
    void AsignarOrdinal();
    void AjustarColumnas();
    void TotalizadorFinal();
    void LeerCampos();
    void GrabaCampos();
    void ImgOrdenAsc_Click();
    void ImgOrdenDesc_Click();
    void ImgOrdenN_Click();
    int IndexColGrid(const QString& Titulo) const;
    QString EquiCampo(const QString& Campo, bool Equivalencia) const;

    // ---- what the user does (the children's handlers) ----
    void cmdPrimero_Click();
    void cmdAnterior_Click();
    void cmdSiguiente_Click();
    void cmdUltimo_Click();
    void cboPagSelect_Click();
    void CboRegistros_Click();
    void CboRegistros_Enter();
    void BuscarTexto();
    void Actualizar();
    void cmdCancel_Click() { mCancelarCarga = true; }
    void cmdColumnas_Click();

    // The children, by the names the host and the tests know.
    QLineEdit* txtBuscar;
    QComboBox* CboRegistros;
    QComboBox* CboFiltroCampo;
    QComboBox* cboPagSelect;
    QLabel* lblPaginas;
    QLabel* LblTotalReg;
    QLabel* PicMsg;
    QPushButton* CmdCancel;
    QPushButton* cmdPrimero;
    QPushButton* cmdAnterior;
    QPushButton* cmdSiguiente;
    QPushButton* cmdUltimo;
    QPushButton* cmdColumnas;
    QToolButton* ImgOrdenN;
    QToolButton* ImgOrdenAsc;
    QToolButton* ImgOrdenDesc;
    QToolButton* BtnBuscar;
    QToolButton* BtnActualizar;
    QToolButton* BtnAjustar;
    QToolButton* BtnExcel;
    QToolButton* BtnOrden;
    QProgressBar* Pbar;
    QStatusBar* StatusBar1;

    // The last statement of the rows shown (search included), and the page statement run.
    QString SqlActual() const { return mSqlActual; }
    QString SentenciaUltimaPagina() const { return sentenciaPagina_; }
    QString FiltroBusqueda() const { return mFiltroBusqueda; }
    long long TotalRegistros() const { return mTotalRegistros; }

    static constexpr const char* kMarcaBuscar = "Ingrese el texto a buscar...";

signals:
    void PropiedadModificada(const QString& nombre);
    void PaginaCargada(int& PageNumber);
    void ColumnasAjustadas();
    void GridClick();
    void GridDblClick();
    void GridGotFocus();
    void GridLostFocus();
    void GridEnterCell();
    void GridKeyDown(int& KeyCode, int& Shift);
    void GridKeyPress(int& KeyAscii);
    void GridLeaveCell();
    void GridMouseDown(int& Button, int& Shift, float& x, float& Y);
    void GridRowColChange();
    void GridKeyUp(int& KeyCode, int& Shift);
    void EditChange();
    void EditClick();
    void EditDblClick();
    void EditGotFocus();
    void EditLostFocus();
    void EditKeyDown(int& KeyCode, int& Shift);
    void EditKeyPress(int& KeyAscii);
    void EditMouseMove(int& Button, int& Shift, float& x, float& Y);

private:
    void Cambia(const char* nombre);
    void MostrarPagina();
    void ActualizarBarras();
    void MarcaMenu(QToolButton* boton, int valor);
    void ReiniciaBuscar();
    void GrillaVacia(const QStringList& titulos);
    void TeclaGrilla(int& KeyCode, int& Shift);
    void EntraCeldaGrilla();
    void SaleCeldaGrilla();
    void PintaCelda(bool pintada);
    void PintaEditor(bool conFoco);
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void Distribuye();
    void Excel_Click();
    grilla::FormaPagina Forma() const;
    QString Formulario() const;
    QString ClaveConfig(const QString& valor, int ancho) const;

    QString sql_;
    QString primaryKey_ = QStringLiteral("ID");
    int find_ = 2;
    int order_ = 1;
    int alignCommandBar_ = 2;
    int alignFilterBar_ = 1;
    int pageSize_ = 4000;
    bool anchoColFijo_ = false;
    QString camposSel_;
    QString campos_;
    QString ordinalSel_;
    bool columnas_ = false;
    bool ocultarOrdenar_ = false;
    QString orderBy_;
    int ordenSent_ = 0;
    int formatDate_ = 103;
    QSet<QString> cambiadas_;

    long long mTotalRegistros = 0;
    int mPaginaActual = 1;
    int mUltimaPagina = 0;
    QString mListaCampos;
    QString mCamposElegidos;
    QString mFiltroBusqueda;
    int mColumnaOrden = 0;
    QString mWhere;
    bool mSuspenderCarga = false;
    QString mColumnasFecha;
    QString mTabla;
    bool mCancelarCarga = false;
    grilla::Equivalencias mEquivalencias;
    QString mSqlActual;
    int mArribaEnPrimera = 0, mAbajoEnUltima = 0;
    int mColAnterior = 0, mFilaAnterior = 0;
    int mColActual = 0, mFilaActual = 0;
    QWidget* FrmFiltros = nullptr;
    QWidget* FrmComandos = nullptr;
    QStringList camposConsulta_;  // the field names of the last field read
    // Key values of the first and last rows shown, for a seek to the page beside them.
    int paginaCargada_ = 0;
    QVariant primeraClave_, ultimaClave_;
    QString firmaCargada_;
    QString sentenciaPagina_;
    exportar::EstadoExcel estadoExcel_;  // this grid's own export, apart from the module's
    // Every page asks the same few widths of runs of "X" in the grid's font: shaped once per
    // font, kept in pixels (the twips per pixel may change).
    QFont fuenteAnchos_;
    QHash<int, int> pixelesX_;
    int AnchoX(int letras);
};
