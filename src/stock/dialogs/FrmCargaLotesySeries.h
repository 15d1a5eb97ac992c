#pragma once
// The lots, serials or size codes of one article line. Typing mode: one row per unit, the
// user types them. Selection mode: the warehouse's stock rows of the article, less what other
// lines took, with how much of the line comes from each (distributed automatically, or typed).
// The caller sets the public members, calls CargaDatos, shows it (or, in selection mode,
// only calls CmdAceptar_Click) and reads Lotes, Series and Cantidad back.
#include <QString>

#include "lines/ClsCmnCptes.h"
#include "lines/puertos/DialogoLotes.h"
#include "stock/dialogs/RepartoLotes.h"

class FlexGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolBar;

// The public members are the port's (DialogoLotesySeries).
class FrmCargaLotesySeries : public DialogoLotesySeries {
    Q_OBJECT
public:
    explicit FrmCargaLotesySeries(QWidget* parent = nullptr);
    ~FrmCargaLotesySeries() override;

    // Controls.
    QToolBar* Toolbar1;
    QLabel* lblArticulo;
    QTableView* MSFlexGrid1Vista;
    FlexGrid* MSFlexGrid1;
    QLineEdit* TxtEdit;
    QPushButton* CmdAceptar;
    QPushButton* CmdCancelar;

    void CmdAceptar_Click() override;
    void CargaDatos() override;
    void FijaEtiqueta(const QString& texto) override;
    void InicializaGrid();
    void VerificaAnteriores();
    void VerificaExistenciasEnGrilla();
    void CompletaTodoIgual();
    void Text_Propiedades(QLineEdit* editor, int Columna);
    void EditKeyCode(int KeyCode, int Shift);
    void MsflexGridEdt(int KeyAscii);
    // Each row's stock taken in order until the quantity is met.
    void CompletaCantidades();
    void CampoValida(QLineEdit* editor);
    double SumaFilas(int MenosCual);
    bool ValidaCantidadCantidadPedida();
    void DistribuyeCantidad();
    void AjustaAnchoColumnas();
    void cmdCancelar_Click();
    // 1 fills the rows below with the current cell's text, 2 empties them.
    void Toolbar1_ButtonClick(int Indice);

    bool HayErrorCelda = false;
    // The current cell; the view follows it.
    void MueveCelda(int fila, int col);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Form_Load();
    bool Filtra(QObject* objeto, QEvent* evento);
    void txtEdit_KeyDown(int KeyCode);
    void GuardaEditor();
    int ColumnasFijas() const;
    QString ListaColumna(int col) const;
    // The distribution's rules on the selection grid (stock and quantity columns).
    RepartoLotes Reparto() const;

    ClsCmnCptes cptes_;
    bool formatoAsterisco_ = false;
    bool sincronizando_ = false;
};
