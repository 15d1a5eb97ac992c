#pragma once
// Line entry in the entry window's three grids, one object per window: the cell editors over
// the views, the keys of the grids and the editors, cell acceptance, the quick bar-code strip,
// the article line's panels and the document total after every cell. The decisions are the
// line routines' (lines/EdicionLineas); a cell's rules are the field validation's.
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

#include "access/Recordset.h"
#include "entry/lineas/VentanaLineas.h"
#include "entry/validation/LineasDeVentana.h"
#include "lines/BloqueosLineas.h"
#include "lines/ClsCmnCptes.h"
#include "lines/EdicionLineas.h"
#include "lines/cFormulas.h"
#include "platform/Currency.h"
#include "pricing/RecalculoArticulo.h"

class EntradaDeLineas;
class FrmFiltroReposicion;
class FrmMarca;
class QBoxLayout;
class QKeyEvent;
class QTableView;

class EdicionVentana : public QObject, public VentanaRecalculo, public LineasDeVentana {
public:
    // The line locks the loaders set and the cell keys obey.
    BloqueosLineas& Bloqueos() { return bloqueos_; }
    // Over the window as the line entry needs it, which it keeps; the window is its QObject
    // parent.
    explicit EdicionVentana(std::unique_ptr<VentanaLineas> ventana);
    ~EdicionVentana() override;
    // Builds the line area's strips into the window's widgets and wires the grids, their
    // editors and views, once, as the window is made (FrmMvVentas_Lineas.cpp).
    void ArmaLineas();

    // ---- the grids by number: 1 tasks, 2 articles, 3 other concepts ----
    FlexGrid* GrillaN(int n) const;
    QLineEdit* EditorN(int n) const;
    QTableView* VistaN(int n) const;
    bool HayArticulos() const;
    const ClsCmnCptes& Cptes();

    // ---- cell keys and acceptance ----
    void MsflexGridEdt(FlexGrid* grilla, QLineEdit* editor, int& KeyCode) override;
    void EditKeyCode(FlexGrid* grilla, QLineEdit* editor, int& KeyCode, int Shift);
    void Editor_KeyDown(int n, int& KeyCode, int Shift) override;
    void Grilla_KeyDown(int n, int& KeyCode, int Shift);
    void Grilla_DblClick(int n);
    void Grilla_EnterCell(int n);
    void Grilla_LeaveCell(int n);
    void TxtAux1_KeyPress(int& KeyAscii) override;
    void TxtAux2_KeyPress(int& KeyAscii);
    void TBarTipoConsulta_ButtonMenuClick(int indice);
    void txtEdit2_Change();
    bool ValidaCeldaLinea(QLineEdit* Texto, bool& esLinea) override;

    // ---- the article line and the totals ----
    void MuestraTotalDocumento() override;
    // The status bar's line count and units ("Items: ", "Uds: ") of the grids as they stand.
    void RefrescaCuentas();
    // A new document: the status bar shows its own figures, none of the last one's (no lines,
    // no units, no current line, a total of 0).
    void PanelesDocumentoNuevo();
    void RecalculaLineaArticulo(bool UsaLargoAnterior = false, QLineEdit* Editor = nullptr,
                                const QString& Campo = {}) override;
    double CalculaCantidadEquivalente() override;
    void MuestraMarca() override;
    void AsignaStockMinMaxDeposito() override;
    void TotalizarDetalleArticulos(bool Calcular, int ClasePrecio, const QString& IdLista) override;
    void TotalizarDetalleTareas() override;
    void TotalizarDetalleOtrosConceptos(const QString& CondivaEmpresa, const QString& CondivaCliente) override;
    void FijaTotalUnidades(double unidades) override { mTotalUnidades = unidades; }
    double TotalUnidades() const { return mTotalUnidades; }
    // A new document: no units counted, no unit coefficient found.
    void Reinicia();

    // ---- the commands beside the lines and the line-area tabs (FrmMvVentas_Comandos.cpp) ----
    void ArmaComandosLineas(QBoxLayout* filaArticulos);
    void CmdFicha_Click();
    void MnuFichaStock_Click() { CmdFicha_Click(); }
    void CMdPesar_Click();
    void Mnu_LeerBalanza_Click() { CMdPesar_Click(); }
    void Mnu_ConfigBalanza_Click();
    void MnuRelacionadosVenta_Click();
    void MnuUltimosPrecios_Click();
    void cmdAbrirInfoRep_Click();
    void cmdCerrarInfo_Click();
    // Drops the article rows without quantity before a save (their code, description, price, total).
    void LimpiarGrid();
    void SSTab1_Click();
    void SSTab1_GotFocus();
    void StatB_PanelDblClick(int panel);
    // ---- line rules over the shared routines and the stored widths (FrmMvVentas_TipoLinea.cpp) ----
    // The family rules on the article grid's current row (refusal: the window's mHayError).
    void ValidaFamilia() override;
    bool EsEgresoStock(const QString& TC);
    QString LotesReales(const QString& LoteSerieNVO, const QString& CantidadesNvo);
    void GuardaAnchoColumnasArticulos();
    void CargaAnchoColumnasArticulos();
    // ---- the check boxes and strips of the line area (FrmMvVentas_TipoLinea.cpp) ----
    void ArmaMarcasLineas();
    void chkDatosImg_Click();
    void ChkCodigoBarra_Click();
    void CmdCerrarAux_Click();
    void mnumaestroart_Click();
    // The information sheet of the current article line, while "Info" is ticked.
    void PanelesArticulo();

    // ---- lines in bulk (FrmMvVentas_Lote.cpp) ----
    // The article grid's line entry as the bulk fillers drive it.
    std::unique_ptr<EntradaDeLineas> EntradaDeLote();
    void Importar();
    // Restocking over the warehouse's minimums or reorder points (F6, "Reposicion").
    void FormateaGrillaReposicion();
    void InsertaArticulosReposicion();
    // Order-taking forms ("TomaPedido"): Where selects rows of V_MV_FORMPEDIDOS.
    void TomaPedidos(const QString& Where) override;
    // Opens the article lookup screen beside the window as the document's loading list.
    void MnuInsertarBorrador_Click();
    // Enters every row of the lookup screen's selection as a typed article line.
    void ObtieneBorrador();

    // ---- the article lookup and the brand panel (FrmMvVentas_Comandos.cpp) ----
    // The article lookup of F5 on the code cell or the quick box: the code chosen ("" when none
    // or when the multiple selection placed its articles itself).
    QString ConsultaArticulos(QLineEdit* activo) override;
    // The brand and supplier-code panel, built on first use.
    FrmMarca& Marca();
    void ConsultaMarca() override;
    void ConsultaArticuloMarca() override;
    void AgregaCodigoMarca(const QString& IdArticulo);
    void ChkMarca_Click();

    // ---- what the re-pricing of article lines reads and sets ----
    FlexGrid* Grilla(int n) override { return GrillaN(n); }
    bool Exento(int n) override { return Exento(edicion::Grilla(n)); }
    QString CaptionLblTC() override;
    QString FNTC() override;
    QString TextoTipo() override;
    QString LetraComprobante(const QString& empresa, const QString& cliente) override;
    void MuestraImporte(const QString& total, bool conEtiqueta) override;
    bool& HayError() override;
    bool& ProcesandoArticulos() override;
    bool& ValidacionAutomatica() override;
    void CampoValida(QLineEdit* editor) override;
    // The code as the articles' editor would hold it in the cell; the editor stays where it is.
    void ValidaCodigoArticulo(const QString& codigo) override;
    QLineEdit* Editor(int n) override { return EditorN(n); }
    void TextPropiedades(QLineEdit* editor, int col) override { Cptes().TextPropiedades(editor, col); }
    AjustesRecalculo Ajustes();
    QString TextoEncabezado(const QString& campo) override;
    QWidget* Ventana() override;
    // The document's one totals object, the window's.
    clsTotales& Totales() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool Exento(edicion::Grilla g);
    // The grid (1..3) a view, its viewport or an editor belongs to; 0 for none.
    int GrillaDeVista(QObject* o) const;
    int GrillaDeEditor(QObject* o) const;
    bool TeclaVista(int n, QKeyEvent* k);
    bool TeclaEditor(int n, QKeyEvent* k);
    void Grilla_KeyPress(int n, int& KeyAscii);
    void Grilla_GotFocus(int n);
    void Editor_GotFocus(int n);
    void Editor_KeyPress(int n, int& KeyAscii);
    void Editor_LostFocus(int n, Qt::FocusReason razon);
    // The text of grid n's editor made the cell's value, for Enter, a cell left and a focus
    // lost alike: a calculating cell's expression worked out, then the field validation.
    // False when refused, its message shown once.
    bool AceptaTextoCelda(int n);
    // Grid n's editor left open for another cell or another control: its text accepted goes
    // into the cell it was typed in; refused, the editor closes and the cell keeps its value.
    void AceptaCeldaDejada(int n);
    void MsflexKey(FlexGrid* grilla, int& KeyCode);
    void ConvierteCantidadEquivalencia();
    // Last sales of the current line's article to the customer, read when first needed.
    void ConsultaUltimasVentas();
    void List3_KeyDown(int& KeyCode, int Shift);
    // A quick bar-code box's text validated as the article grid's cell of that column.
    void ValidaCajaRapida(QLineEdit* caja, int col);
    // The editor hidden by the line entry itself: the cell keeps its value.
    void CierraEditor(QLineEdit* e);
    // The cell the editor was opened on takes its text, and the editor is hidden.
    void Confirma(FlexGrid* g, QLineEdit* e);

    std::unique_ptr<VentanaLineas> ventana_;
    VentanaLineas& v_;
    ControlesLineas& c_;  // the window's widgets the line entry works on
    std::unique_ptr<ClsCmnCptes> cptes_;
    cFormulas formulas_;
    // The editor is being closed by the line entry itself: its focus loss is not an acceptance.
    bool cerrando_ = false;
    bool ajustaPaneles_ = false;  // a new document: its first cell fits the status panels to its figures
    // A cell's text is being accepted: a message box taking the focus, or the grid moved by
    // the validation, does not accept it a second time.
    bool aceptando_ = false;
    // The cell being edited: the grid's row identity and column when the editor opened.
    qint64 filaEditada_ = 0;
    int colEditada_ = -1;
    double mTotalUnidades = 0;             // units total as last counted
    double mCoeficienteEquiv = 1;          // unit coefficient of the current row as last found
    Currency CoeficienteEquivalencia = Currency::DesdeEntero(1);  // of the last unit equivalence read
    // Last sales of the current line's article to the customer (the work recordset), and the
    // statement of the last cell left, run when the list is first needed after it.
    Recordset mRsUltimasVentas;
    QString mSqlUltimasVentas;
    // The brand panel, made on first use; it goes with the line entry its window reaches.
    QPointer<FrmMarca> PanelMarca;
    int mIndiceFamiliaReposicion = 0;                  // restocking's family entry accepted last
    FrmFiltroReposicion* mFiltroReposicion = nullptr;  // kept while the window lives
    QString gIdFamilia;  // family prefix of the articles taken from a form; empty takes them all
    BloqueosLineas bloqueos_;
};
