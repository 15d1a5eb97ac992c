#pragma once
// The small modeless window shown while a request to a tax-authority service runs: what is
// being asked, a row of dots that moves every half second while the caller lets window
// messages through, a log the caller appends to, and a red "AMBIENTE DE PRUEBA" mark when the
// invoicing service's address is the test environment's. It starts nothing and never closes
// itself. Reached through one instance created and loaded on first use.
#include <QDialog>
#include <QString>
#include <QTimer>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmStatusPeticionRentas : public QDialog {
    Q_OBJECT
public:
    explicit frmStatusPeticionRentas(QWidget* parent = nullptr);

    QLabel* Image1;
    QLabel* lblProgress;
    QPlainTextEdit* txtDisplay;
    QLabel* Label1;
    QLabel* lblMensaje;
    QPushButton* cmdCerrar;
    QLabel* LblModo;
    QTimer Timer1;

    // Appends the message and CR LF to the log, repaints and scrolls to the last line; the
    // second value is not used.
    void AgregaMensaje(const QString& Mensaje, int Sin = 0);
    // The log as written, lines ended by CR LF.
    const QString& TextoLog() const { return log_; }
    bool ModoPrueba() const { return modoPrueba_; }

public slots:
    void Timer1_Timer();
    void cmdCerrar_Click();

private:
    QString log_;
    int puntos_ = 0;
    bool modoPrueba_ = false;
};

// The window's one instance: created and loaded on first use.
frmStatusPeticionRentas& StatusPeticionRentas();
// Unload: the next use loads a fresh window.
void DescargaStatusPeticionRentas();
bool StatusPeticionRentasCargado();
