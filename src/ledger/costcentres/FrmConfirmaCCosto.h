#pragma once
// "Confirmación de Centros de Costo": how the amount of one ledger line is spread over cost
// centres. Loaded for a line by CargarCcostos, shown when Pideconfirmacion asks for it, edited
// in its grid through one overlay editor, and read back by SCriptCCosto.
// Its rules (loading, cell checks, confirmation, statements) are DistribucionCCosto's.
#include <QDialog>
#include <QString>
#include <memory>

#include "access/Recordset.h"
#include "ledger/costcentres/DistribucionCCosto.h"
#include "platform/Currency.h"

class GrillaCCosto;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class FrmConfirmaCCosto : public QDialog {
    Q_OBJECT
public:
    explicit FrmConfirmaCCosto(QWidget* parent = nullptr);
    ~FrmConfirmaCCosto() override;

    // Public variables, as the caller reads and writes them.
    bool gCancelar = false;
    bool gHayCCostos = false;
    QString CuentaCC;

    // Controls.
    QLabel* LblTitulo;
    QLabel* lblCuenta;
    QLabel* lblImporte;
    QFrame* Line1;
    QComboBox* cboTablasDist;
    QTableView* FgCCostoVista;
    GrillaCCosto* FgCCosto;
    QLineEdit* txtEdit2;
    QLabel* LblMensaje;
    QPushButton* CmdAceptar;
    QPushButton* cmdConsultar;
    QPushButton* CmdCancelar;

    // Loading.
    bool CargarCcostos(const QString& Cuenta, const Currency& Importe, const QString& Dist, const QString& CCostoActual);
    void CargarCcostosEdit(Recordset& rs);
    void MSFLEX_InicializaCC();
    void Inicializa();
    void AbrirRecordset(const QString& lTablaActiva);
    void CmdConsultar_Click();
    void cboTablasDist_Click();

    // Editing.
    void CampoValida(QLineEdit* texto);
    void TextPropiedades(QLineEdit* texto, int Columna);
    void MsflexGridEdt(int KeyAscii);
    void EditKeyCode(int KeyCode, int Shift);
    void MsflexKey(int KeyCode);
    bool HayErrorCelda = false;

    // Confirmation and the way out.
    bool Pideconfirmacion();
    bool Validato(Currency& Porc, Currency& Importe);
    void CmdAceptar_Click();
    void cmdCancelar_Click();

    // One statement per line with a code and a percentage above 0, each followed by CR LF.
    QString SCriptCCosto(const QString& Periodo, const QString& NumeroAsiento, const QString& DH, const QString& TipoReg,
                         const QString& Moneda, const QString& fecha, const QString& Secuencia);

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void Form_Load();
    void CargaTablasDist();
    bool ValidaLineasCCosto();
    void FijaEtiquetas(const QString& Cuenta, const Currency& Importe);
    Currency Total() const;
    // The first line's code becomes current once there are lines.
    void AlPrimerCodigo();
    // Cell moves: LeaveCell, then the new cell, then EnterCell.
    void MueveCelda(int fila, int col);
    void SincronizaVista();
    void UbicaEditor();
    // The grid's and the editor's focus handlers, run when they take the focus.
    void FgCCosto_GotFocus();
    void txtEdit2_GotFocus();
    void txtEdit2_KeyDown(int KeyCode, int Shift);
    void Rechaza(const QString& texto);
    bool Filtra(QObject* objeto, QEvent* evento);

    // The distribution's rules, on FgCCosto.
    std::unique_ptr<DistribucionCCosto> reglas_;
    QLineEdit* EditorActivo = nullptr;
    Recordset RsTablaActiva;
    bool sincronizando_ = false;
};
