#pragma once
// The window shown while the program tries to reconnect to a lost server. It is modal to the
// whole application while it runs, so no other window reaches the database meanwhile.
#include <QDialog>
#include <QTimer>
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

    // Shows the window and tries `intenta` in rounds of `intentos` attempts, `esperaMs` apart,
    // a new round starting after the last attempt or on "Reintentar". True when an attempt
    // reconnected; false when the operator chose "Cerrar Sistema".
    bool Ejecuta(int intentos, const QString& texto, int esperaMs, std::function<bool()> intenta);

    // Called at each attempt, before it is made, so tests can press the buttons while it runs.
    static std::function<void(frmReconectar&, int intento)>& Observador();

private:
    void Intento();

    QTimer tmrIntentos_;
    std::function<bool()> intenta_;
    int intentos_ = 10;
    int intento_ = 0;
    bool reconectado_ = false;
};
