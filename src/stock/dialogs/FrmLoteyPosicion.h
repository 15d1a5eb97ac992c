#pragma once
// The quantity of one article line spread over the warehouse positions (and lots) that hold
// stock of it: one row per balance, converted to the line's unit, plus the warehouse's balance
// without position; an earlier entry restored or a proposal made; typed quantities checked
// against each row; the position and lot lists built on accepting.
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

class FrmLoteyPosicion : public DialogoLoteyPosicion {
    Q_OBJECT
public:
    explicit FrmLoteyPosicion(QWidget* parent = nullptr);
    ~FrmLoteyPosicion() override;

    QToolBar* Toolbar1;
    QLabel* lblArticulo;
    QTableView* MSFlexGrid1Vista;
    FlexGrid* MSFlexGrid1;
    QLineEdit* txtEdit;
    QPushButton* CmdAceptar;
    QPushButton* CmdCancelar;

    void CargaDatos() override;
    void CmdAceptar_Click() override;
    void FijaEtiqueta(const QString& texto) override;
    void cmdCancelar_Click();
    void Text_Propiedades(QLineEdit* editor, int Columna);
    void MsflexGridEdt(int KeyAscii);
    void CampoValida(QLineEdit* editor);
    void EditKeyCode(int KeyCode, int Shift);
    // 1 fills the rows below, 2 blanks them, 3 proposes again.
    void Toolbar1_ButtonClick(int Indice);

    void InicializaGrid();
    void VerificaAnteriores();
    void ProponeCantidades();
    double SumaFilas(int MenosCual);
    bool ValidaCantidadCantidadPedida();
    void AjustaAnchoColumnas();

    bool HayErrorCelda = false;
    // The current cell; the view follows it.
    void MueveCelda(int fila, int col);
    // Whether the last row is the warehouse's balance without position.
    bool HayFilaDeposito() const { return filaDeposito_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Form_Load();
    bool Filtra(QObject* objeto, QEvent* evento);
    void txtEdit_KeyDown(int KeyCode);
    void GuardaEditor();
    void CargaSaldos(bool conLote);
    void CargaFilaDeposito();
    void Restaura();
    // The distribution's rules on the grid (available and quantity columns).
    RepartoLotes Reparto() const;

    ClsCmnCptes cptes_;
    bool filaDeposito_ = false;
    bool sincronizando_ = false;
};
