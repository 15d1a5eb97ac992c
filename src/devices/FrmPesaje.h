#pragma once
// "Receptor Balanza": sells by weight while a document is open on the entry window. The
// article is picked from the list, typed or looked up; the weight comes from the scale or is
// typed; the add command types "weight*code" into the entry window's article grid and presses
// Enter there, so the entry window finds, prices and totals the line as if typed. Each
// weighing is listed, may print weight labels, and the running total shows in both windows.
//
// The serial link to the scale lives here too: the port opened from the scale store at
// loading, a request per model at loading, on the weigh button and on each tick of automatic
// reading, the answers assembled and decoded into the weight box.
//
// Entry points: AGREGAR and F2 with a weight -> CmdAgregar_Click; F2 without one, Esc,
// "[F2] Aceptar", "[Esc] Salir" -> cmdAceptar_Click; F5 and "[F5] Consultar" ->
// cmdConsultar_Click; F11 and "&PESAR [F11]" -> CMdPesar_Click; the port -> MSComm1_OnComm;
// the timer -> Timer1_Timer; the close box closes without appending a row.
#include <QDialog>
#include <QList>
#include <QString>

#include "devices/TramaBalanza.h"

class EntradaPesaje;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTimer;
namespace serie {
class PuertoBalanza;
}

class FrmPesaje : public QDialog {
    Q_OBJECT
public:
    explicit FrmPesaje(EntradaPesaje& entrada, QWidget* parent = nullptr);
    ~FrmPesaje() override;

    // ---- controls ----
    QList<QLineEdit*> txtfields;  // 0 the article, 1 the weight ("KILOS")
    QLabel* lblCategoria = nullptr;
    QPushButton* CmdAgregar = nullptr;
    QPushButton* CMdPesar = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* cmdConsultar = nullptr;
    QPushButton* CmdSalir = nullptr;
    QListWidget* LstProductos = nullptr;
    QTableWidget* MSFlexGrid5 = nullptr;
    QLabel* lblDetalle = nullptr;
    QLabel* lblvalor = nullptr;
    QLabel* LblTotal = nullptr;
    QCheckBox* ChkImprimir = nullptr;
    QLineEdit* txtCopiasEtiqueta = nullptr;
    QCheckBox* Chkautomatica = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* ImgOn = nullptr;
    QLabel* iMGoFF = nullptr;
    QTimer* Timer1 = nullptr;
    serie::PuertoBalanza* MSComm1 = nullptr;

    // Document types and ids (comma-separated, paired by position) whose lines feed the list.
    QString pTCs, pIdComprobantes;
    int iModelo = 0;
    int iSegundosLectura = 0;

    // The load; false (after "Debe configurar la balanza") when no scale is in use.
    bool Form_Load();
    void InicializaDatos();
    void Cargarproductos();
    void LstProductos_Click();
    void cmdConsultar_Click();
    void CampoValida(int indice);
    void CmdAgregar_Click();
    void cmdAceptar_Click();
    void CmdSalir_Click() { cmdAceptar_Click(); }
    void TotalizaParcial();

    void AbrirComm();
    void SolicitarPeso();
    void CMdPesar_Click();
    void VerLecturaAutomatica();
    void Chkautomatica_Click();
    void Timer1_Timer();
    void MSComm1_OnComm(int codigo);
    void EstadoBalanza();

    // A weighing asked for with the weigh button and not yet added.
    static bool PesajeManual();
    // Characters received and not yet decoded; they outlive the window.
    static const QString& BufferBalanza();

signals:
    // A receive event's characters were read and decoded (tests wait on it).
    void LecturaProcesada();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void done(int r) override;

private:
    void Form_Unload();
    bool Form_KeyDown(int KeyCode);
    void LeeRecibido();
    void ImprimeEtiquetas(int fila);
    EntradaPesaje& entrada_;
    QTimer* espera_ = nullptr;  // the wait before reading what arrived
    bool bArticuloInvalido_ = false;
    bool pendiente_[2] = {false, false};
    bool cargado_ = false;
};

// Opens the weighing window for the entry window: its load, then shown modally.
void MuestraPesaje(EntradaPesaje& entrada, QWidget* parent);
// The scale store's "USABALANZA" says a scale is in use.
bool UsaBalanza();
// The link state that outlives the window back to its start (tests).
void ReiniciaPesaje();
