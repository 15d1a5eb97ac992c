#pragma once
// The window shown while the program tries to reconnect to a lost server.
#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

class frmReconectar : public QDialog {
    Q_OBJECT
public:
    explicit frmReconectar(QWidget* parent = nullptr);

    QLabel* lblMensaje;
    QProgressBar* prgIntentos;
    QPushButton* cmdReintentar;
    QPushButton* cmdCancelar;

    bool Cancelar = false;
    bool Reintentar = false;

    // Called at each attempt, so tests can press the buttons while the loop runs.
    static std::function<void(frmReconectar&, int intento)>& Observador();
};
