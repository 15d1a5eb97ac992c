#pragma once
// "Diferencias pendientes": the pending supplier credit note ("NCPE") of a return of goods,
// booked as a ledger entry of up to twelve account lines before the return is saved. The
// window stores nothing: GRABAR builds the statement list (Sentencias, joined in SqlTemp)
// that the opener runs inside the return's own save.
//
// Files:   FrmAsientoNDPRoNCPE.cpp           layout, load, reset, window keys, whole-entry check
//          FrmAsientoNDPRoNCPE_Cajas.cpp     box handlers, totals and balancing through line 12
//          FrmAsientoNDPRoNCPE_Valida.cpp    CampoValida
//          FrmAsientoNDPRoNCPE_Barra.cpp     cmdConsultar, UtilKov1_click
//          FrmAsientoNDPRoNCPE_Genera.cpp    GenerarNDPRoNCPE
//          FrmAsientoNDPRoNCPE_Actualiza.cpp ActualizarDatos
//          FrmAsientoNDPRoNCPE_Carga.cpp     CargarParaModificar, HabilitaPrimeraLinea, code search
//          ModAsientoNCPE.h                  the rules without the window
//
// Entry points:  F2 / GRABAR -> UtilKov1_click("GRABAR")   F5 / CONSULTAR -> cmdConsultar
//                Esc -> CANCELAR, or CERRAR while CANCELAR is off
//                Enter, Up, Down in a box -> CampoValida, next (previous) box
//                leaving any box -> balancing of line 12   typing in a coded box -> code search
// The opener sets TasaIVA, FechaFac, UnegFac, calls GenerarNDPRoNCPE, sets Tc_O and Cpte_O,
// shows the window modally and reads SqlTemp (and Sentencias), suc, Nro, Letra, Asiento.
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <exception>

#include "access/ManejaError.h"

#include "dialogs/ModAsientoNCPE.h"
#include "platform/Currency.h"

class BusquedaCodigo;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class UtilKov;

class FrmAsientoNDPRoNCPE : public QDialog {
    Q_OBJECT
public:
    explicit FrmAsientoNDPRoNCPE(QWidget* parent = nullptr);
    ~FrmAsientoNDPRoNCPE() override;

    // ---- the opener's contract ----
    QString TasaIVA, FechaFac, UnegFac, Tc_O, Cpte_O;
    Currency Tope;           // 0: no limit
    QString CondIVA;
    QString AstNumero;
    QString TC;
    QString SqlTemp;         // the statement list joined, a CR before each entry
    QStringList Sentencias;  // the same list, entry by entry
    QString suc, Nro, Letra, Asiento, Mes, Periodo;

    // ---- members ----
    void ActualizarDatos();
    bool DatosValidos();
    void Inicializa();
    void DetalleOn(bool Off);
    void TextPropiedades(QWidget* texto, int Columna);
    void CampoValida(QLineEdit* texto);
    void cmdConsultar();
    void GenerarNDPRoNCPE(bool NDPR, const Currency& ImporteFCC, const Currency& ImporteOC, const QString& Proveedor,
                          const QString& concepto);
    void CargarParaModificar(const QString& TComp, const QString& IdCpte);
    void UtilKov1_click(const QString& palabra);

    // Runs the load once; every access to the controls goes through it.
    void Form_Load();
    // The box of that data field (letter case ignored), by ClsID over txtFields.
    QLineEdit* Caja(const QString& campo);
    QString Texto(const QString& campo);
    void Fija(const QString& campo, const QString& texto);
    // The twelve lines as the boxes hold them.
    ncpe::Lineas LineasDeCajas();
    // The background colour a box was given (VB colour number).
    static int ColorFondo(const QLineEdit* caja);

    // ---- controls ----
    UtilKov* UtilKov1 = nullptr;
    QComboBox* CmbTC = nullptr;
    QList<QLineEdit*> txtFields;  // 42 boxes, by the layout's index
    QList<QLabel*> lblFields;     // descriptions of lines 1 to 12
    QLabel* LblTotalDebe = nullptr;
    QLabel* LblTotalHaber = nullptr;
    QLabel* lblDif = nullptr;
    QCheckBox* chkImprimir = nullptr;
    QFrame* frmMotivo = nullptr;
    QLabel* lblMot = nullptr;
    QComboBox* dpdEstadoNuevo = nullptr;
    BusquedaCodigo* BusquedaCodigo1 = nullptr;

    // ---- state (read by tests) ----
    const QString& LadoProveedor() const { return ladoProveedor_; }
    const QString& ProveedorAsiento() const { return proveedorAsiento_; }
    bool ModificandoAsiento() const { return modificando_; }
    bool ErrorValidacion() const { return errorValidacion_; }
    bool Grabando() const { return grabando_; }
    int IndiceCampoActual() const { return indiceActual_; }

    // Box event handlers (also called from code, as the original calls them).
    void txtFields_Change();
    void txtFields_GotFocus(int Index);
    void txtFields_KeyDown(int Index, int KeyCode);
    void txtFields_KeyPress(int Index, int& KeyAscii);
    void txtFields_KeyUp(int Index, int KeyCode);
    void txtFields_LostFocus(int Index);
    void BusquedaCodigo1_LostFocus();
    void BusquedaCodigo1_CodigoObtenido();
    // The window's key preview.
    void Form_KeyDown(int KeyCode);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void reject() override;

private:
    void Construye();
    void Comando(const QString& palabra);
    void ArmaSentencias();
    static ErrorPrograma ErrorDeFalla(const std::exception& e);
    void FijaTabulacion(QLineEdit* caja, int posicion);
    void OrdenaTabulacion();
    static void PintaFondo(QLineEdit* caja, int colorVB);
    void HabilitaPrimeraLinea();
    void Refusa(const QString& mensaje);
    void Balancea();

    bool cargada_ = false;
    QString ladoProveedor_;
    QString proveedorAsiento_;
    bool modificando_ = false;
    bool errorValidacion_ = false;
    bool grabando_ = false;
    QLineEdit* campoActual_ = nullptr;
    int indiceActual_ = -1;
    QString fechaElegida_;
    bool balanceando_ = false;
};
