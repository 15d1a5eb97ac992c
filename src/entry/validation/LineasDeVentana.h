#pragma once
// The window's line entry as field validation and the header boxes reach it: the line
// routines a case runs on the article grid's current row, the totals of the three grids, and
// the keys a lookup hands back to a cell editor. The line entry (lineas/) implements it.
#include <QString>

class FlexGrid;
class QLineEdit;

class LineasDeVentana {
public:
    // Recomputes the document total and shows it in the status bar and the total label.
    virtual void MuestraTotalDocumento() = 0;
    // Re-pricing of article lines in their units, on the current row.
    virtual void RecalculaLineaArticulo(bool UsaLargoAnterior = false, QLineEdit* Editor = nullptr,
                                        const QString& Campo = {}) = 0;
    virtual void MuestraMarca() = 0;
    virtual void AsignaStockMinMaxDeposito() = 0;
    // The bulk-unit count of the current row; the coefficient it was read with.
    virtual double CalculaCantidadEquivalente() = 0;
    virtual void TotalizarDetalleArticulos(bool Calcular, int ClasePrecio, const QString& IdLista) = 0;
    virtual void TotalizarDetalleTareas() = 0;
    virtual void TotalizarDetalleOtrosConceptos(const QString& CondivaEmpresa, const QString& CondivaCliente) = 0;
    // The units total as the customer's line count last found it.
    virtual void FijaTotalUnidades(double unidades) = 0;
    // The line editors' validation; esLinea false for any other box.
    virtual bool ValidaCeldaLinea(QLineEdit* Texto, bool& esLinea) = 0;
    // A key in grid n's editor (1 tasks, 2 articles, 3 other concepts), and a key typed on the grid.
    virtual void Editor_KeyDown(int n, int& KeyCode, int Shift) = 0;
    virtual void MsflexGridEdt(FlexGrid* grilla, QLineEdit* editor, int& KeyCode) = 0;
    // Enter in the quick bar-code strip's code box.
    virtual void TxtAux1_KeyPress(int& KeyAscii) = 0;
    // The order-taking form's articles (Where selects rows of V_MV_FORMPEDIDOS) as lines.
    virtual void TomaPedidos(const QString& Where) = 0;
    // The article lookup of F5 on a line box: the code chosen, "" when none.
    virtual QString ConsultaArticulos(QLineEdit* activo) = 0;
    // The family rules on the article grid's current row; a refusal sets the window's error flag.
    virtual void ValidaFamilia() = 0;
    // F5 on the brand panel's brand box, and on its supplier's article code box.
    virtual void ConsultaMarca() = 0;
    virtual void ConsultaArticuloMarca() = 0;

protected:
    ~LineasDeVentana() = default;
};
