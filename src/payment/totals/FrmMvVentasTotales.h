#pragma once
// The modal window in which a document is closed: subtotals, discounts, VAT at four rates,
// perceptions and the total on the first tab; payment lines, tiles and the change on the
// second. The totals object fills its public values, shows it, and reads the results back
// once it hides itself. The totals tab's calculation is CalculoTotales; the window shows what
// it gives.
#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

#include "payment/totals/CalculoTotales.h"
#include "payment/totals/CobroTerminal.h"
#include "payment/totals/ControlesIniciales.h"
#include "platform/Currency.h"
#include "pricing/puertos/VentanaTotales.h"

class FlexGrid;
class FrmCargaPercepciones;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

// What the window keeps of the document it shows, as a new window holds it: the reset puts
// back these values and the controls as they were made.
struct EstadoVentanaTotales {
    // Discounts granted at payment, as the acceptance leaves them.
    Currency mTotalDescuentosAceptados;
    // How a line is charged; tests hand in a scripted device.
    CobroTerminal mCobroTerminal = CobraConDialogoPoint;
    struct CobroAprobado {
        QString pagoId;
        Currency importe;
        QString codigoMedio;
    };
    // Charges approved while the window is open: a cancellation reports them.
    QList<CobroAprobado> mCobrosAprobados;
    QString mMedioPagoContado;
    bool mAceptando = false;
    int mIntentosAceptar = 0;
    QString mAntPorcentDescuento, mAntPorcentDescuento1, mAntPorcentDescuento2, mAntPorcentDescuento3, mAntAlicIva,
        mAntAlicIvaRec, mAntAlicIVA2, mAntAlicIVA3, mAntImpuestoInt, mAntPercepIVA, mAntPercepIb;
    bool mDescuentoPorSolapa = false;
    bool mErrorValidacion = false;
    int mIndiceCampoActual = 0;
    QLineEdit* mEditorActual = nullptr;
    // The card plan last chosen (instalments and the amount charged to the card).
    int mCuotasTarjeta = 0;
    Currency mImporteTarjeta;
    // A payment cell is being accepted: moves of the current cell leave the editor open.
    bool mValidandoCelda = false;
    bool mSoltandoEditor = false;
    // The point of sale ("0000"), number ("00000000") and letter AsignarNumeroComprobante was
    // given for the document type of the window.
    struct NumeroAsignado {
        QString sucursal, numero, letra;
    } mNumeroAsignado;
};

// The calculation's state is the window's own (EstadoCalculoTotales); CalculoTotales works it.
// One window serves every document of its totals object: `Reinicia` makes it as new.
class FrmMvVentasTotales : public QDialog,
                           public VentanaTotales,
                           public EstadoCalculoTotales,
                           public EstadoVentanaTotales {
    Q_OBJECT
public:
    static constexpr int kCampos = 38;
    static constexpr int kMosaicos = 10;
    // Tabs of SSTab1.
    static constexpr int kSolapaTotales = 0;
    static constexpr int kSolapaPagos = 1;

    explicit FrmMvVentasTotales(QWidget* padre = nullptr);
    ~FrmMvVentasTotales() override;

    // ---- what the totals object uses ----
    void Show() override;
    void Hide() override;
    void ObtieneTotales(bool lerror) override;
    QString ChkNoPasarACosto() const override;
    QString TxtTot_Debitos() const override;
    QString TxtTot_Cobrado() const override;
    QString TxtTot_Creditos() const override;
    QString TxtTot_Descuentos() const override;
    void SetTxtTot_Descuentos(const QString& texto) override;
    QString TxtAnticipo() const override;
    void HabilitaCampo(const QString& campo, bool habilitado) override;
    bool CampoHabilitado(const QString& campo) const override;
    FlexGrid* GrillaMediosPago() override { return MSFlexGrid2; }

    // ---- public values the other routines of the window share ----
    // PorcMDescuento1..5 by number (1..5).
    double& PorcMDescuento(int k);
    Currency& ImpMDescuento(int k);

    // ---- the load, once per window (the first touch of a control or the show) ----
    void Form_Load();
    bool Cargada() const { return privado_.cargada; }
    // As new: every value and control as construction left them, loaded again at the next show.
    void Reinicia() override;

    // ---- totals ----
    void CalcularTotales(bool CalcularIVA, bool ReCalcularNeto) override;
    Currency ImportePorcentajeDto(Currency Importe, double PorcDto) const;
    Currency ImporteMenosPorcDto(Currency Importe, double PorcDto) const;

    // ---- payment lines and change ----
    void MediosPagoDefault() override;
    void MuestraVuelto();
    void PintarImportes();
    bool PagoCpteMPDuplicado(const QString& Cuenta, const QString& Banco, const QString& Cheque, int& Enfila) const;
    // Refreshes the payment summary; true when it found duplicated means.
    bool ObtieneTotales();
    void InicializaGrids() override;
    // Only the payment tab stays (the totals object hides the totals).
    void OcultaSolapaTotales() override;
    // Binds an editor of the payment grid to a column.
    void TextPropiedades(QLineEdit* texto, int Columna);
    // What is still owed (positive) or paid in excess (negative).
    Currency Saldo() const;

    // ---- tabs, keys, buttons, tiles ----
    void SSTab1_Click(int SolapaAnterior);
    void Form_Activate();
    void Form_KeyDown(int& KeyCode, int Shift);
    void Command1_Click();
    void Command2_Click();
    void CmdConsulta_Click();
    void CmdCargaPercepciones_Click();
    void ImgMP_Click(int Index);
    void ImgMP_MouseMove(int Index);

    // ---- total fields and the payment editors by keyboard ----
    void TxtFields_KeyDown(int Index, int& KeyCode, int Shift);
    void txtfields_GotFocus(int Index);
    void txtfields_LostFocus(int Index);
    void TxtAux1_GotFocus();
    void TxtAux1_KeyDown();
    void TxtAux2_GotFocus();
    void txtEdit2_LostFocus();
    void MSFlexGrid2_EnterCell();
    void Resalta(int lIndex, bool Resaltado);

    // ---- field validation, acceptance, lookups ----
    void CampoValida(QLineEdit* texto);
    void cmdAceptar_Click();
    void Aceptar();
    bool DatosValidos();
    void CargarValores();
    bool CalculaNetosPorAlicuota() const;
    // At least one payment line has a means code.
    bool CargoMediosDePago() const;
    void AgregaCheque(const QString& Banco, const QString& Cheque);
    void cmdCancelar_Click();
    void cmdConsultar();
    void RecalculaPercepcion(bool ForzarRecalcular);
    void Tot_Retenciones();
    void TxtAux1_KeyPress(int& KeyAscii);
    void TxtAux2_KeyPress(int& KeyAscii);
    // The instalment plan of a card account; the arguments keep their values when the card has
    // no surcharged plan or the dialog is cancelled.
    void VerCuotas(const QString& pCuenta, int& Cuotas, Currency& ImporteTJT, Currency& ImporteRecargoTJT,
                   Currency& SaldoPagar, QString& lSocio, QString& lCupon, QString& lAutorizo);
    // Whether a ledger account is a fixed asset, with its two depreciation accounts.
    bool EsBiendeUso(const QString& QueCuenta, QString& CDAcum, QString& CdEjer);

    // ---- the payment grid's cell editor and row keys ----
    // Opens txtEdit2 over the current cell with a key; false when the line's kind refuses it.
    bool MsflexGridEdt(int KeyAscii);
    // Moves the current cell after an accepted cell (Enter 13, Up 38, Down 40).
    void EditKeyCode(int KeyCode);
    // Delete (46) and Insert (45) on the grid.
    void MsflexKey(int KeyCode);
    void PagoCpteMPVaciaLinea(int Enfila);
    void BlanqueaFila(FlexGrid* MsFlexGrid, int Fila, int Desde);
    void txtEdit2_KeyDown(int KeyCode, int Shift);
    void txtEdit2_GotFocus();
    void MSFlexGrid2_KeyPress(int KeyAscii);
    void MSFlexGrid2_KeyDown(int KeyCode);
    void MSFlexGrid2_DblClick();
    void MSFlexGrid2_GotFocus();
    void MSFlexGrid2_LeaveCell();

    // ---- numbering (no caller while the window is open) ----
    QString FNTC() const;
    QString ObtieneEQCpteCont(const QString& TC) const;
    QString ObtieneTipoRegCont() const;
    QString NumerarEnBaseA(const QString& TC) const;
    // The unit's and the customer's VAT conditions make the letter; the numbering gives point of
    // sale and number, kept in mNumeroAsignado. Proposing reserves nothing.
    void AsignarNumeroComprobante();
    void ActualizarPagoEnDestino();

    // ---- the card terminal ----
    // Charges a line (0: the current one); true when approved and the line completed.
    bool ProcesarPagoPointFila(int Fila);
    QString GeneraReferenciaPago() const;
    QString ObtieneNumeroCpteDestino() const;

    // ---- controls ----
    // The total field of an index (0..37) or of a DataField (case ignored); null when none.
    QLineEdit* TxtFields(int Index) const;
    QLineEdit* Campo(const QString& DataField) const;
    int IndiceCampo(const QString& DataField) const;
    QTabWidget* SSTab1 = nullptr;
    QLabel* lblTotales[3] = {};       // caption labels: 0 unused, 1 AlicIva2, 2 AlicIva3
    QLabel* lblPorcDto[3] = {};
    QLabel* lbldescServicios = nullptr;
    QLabel* lbldescArticulos = nullptr;
    QLabel* LblOtrosConceptos = nullptr;
    QLabel* lblTotalDescontado = nullptr;
    QLabel* lblLineaDtos = nullptr;
    QLabel* Label1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* FrameTot = nullptr;
    QPushButton* CmdCargaPercepciones = nullptr;
    QCheckBox* ChkNoPasarACostoCaja = nullptr;
    QLabel* LBLTOTAL = nullptr;
    QLabel* lblVuelto = nullptr;
    QLabel* Label6[3] = {};
    QLineEdit* TxtAux1 = nullptr;
    QLabel* LblDescAux = nullptr;
    QLineEdit* TxtAux2 = nullptr;
    QFrame* ImgMP[kMosaicos] = {};
    QLabel* LblCod[kMosaicos] = {};
    QLabel* LblMPDesc[kMosaicos] = {};
    QLabel* Label2 = nullptr;
    FlexGrid* MSFlexGrid2 = nullptr;
    QTableView* VistaPagos = nullptr;
    QLineEdit* txtEdit2 = nullptr;
    QGroupBox* FrmTotales = nullptr;
    QLineEdit* TxtTotDebitos = nullptr;
    QLineEdit* TxtTotCobrado = nullptr;
    QLineEdit* TxtTotCreditos = nullptr;
    QLineEdit* TxtTotDescuentos = nullptr;
    QLineEdit* TxtAnticipoCaja = nullptr;
    QLineEdit* TxtImporteRecargo = nullptr;
    QGroupBox* Frame2 = nullptr;
    QCheckBox* ChkImprimeCobranza = nullptr;
    QCheckBox* optPagoEnDestino = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdConsulta = nullptr;
    QPushButton* CmdCancelar = nullptr;

public slots:
    void reject() override;  // Esc and the title-bar button: as Cancelar

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    void ArmaSolapaTotales(QWidget* solapa);
    void ArmaSolapaPagos(QWidget* solapa);
    void ArmaBotonera(QWidget* barra);
    void CargaMosaicos();
    void EscribeCampo(const char* DataField, const QString& texto);
    QString TextoCampo(const char* DataField) const;
    Currency ImporteCampo(const char* DataField) const;
    void EtiquetaVuelto(const QString& texto, const QColor& fondo);
    // Puts a run's texts in the total fields and labels.
    void MuestraCalculo(const CamposCalculados& calculo);
    void TabOrdenPagos();
    // Lays the editor over the current cell.
    void ColocaEditor();
    // Hides an open editor; with `escribe` its text goes into the current cell first.
    void CierraEditor(bool escribe);
    // The next line's column 0, a line added when on the last.
    void SiguienteFila();
    void ConectaGrilla();
    // The current cell of the view and of the grid follow each other (again for a new grid).
    void ConectaModeloPagos();
    // The payment-column branches of the dispatcher; the refusal's message, empty when accepted.
    QString CampoValidaPago(QLineEdit* texto, const QString& DataField, const QString& Texto);

    // The payment lines' grid, new, shown by the view and followed by the window.
    void ArmaGrillaPagos();

    QLineEdit* campos_[kCampos] = {};
    QLabel* rotulos_[kCampos] = {};
    // The controls as construction left them, which the reset puts back.
    ControlesIniciales inicial_;
    struct Privado {
        bool cargada = false;
        bool enCarga = false;
        FrmCargaPercepciones* percepciones = nullptr;
        bool reenviando = false;
        bool cerrando = false;
    } privado_;
};
