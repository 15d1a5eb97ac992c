#pragma once
// The processing banner: a small window that tells the user what the program is doing
// while it works, with an optional cancel button.
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

class Lbf_CtrlDisplay : public QWidget {
    Q_OBJECT
public:
    explicit Lbf_CtrlDisplay(QWidget* parent = nullptr);
    QLabel* lblLinea1;
    QLabel* lblLinea2;
    QLabel* lblLinea3;
    QPushButton* cmdCancelar;
    QTimer* tmrDisplay;
};

class Dll_Display {
public:
    ~Dll_Display();
    void CartelInicio(const QString& titulo, bool puedeCancelar = false);
    // Writes up to three lines; cancelado turns true once the user pressed the cancel button.
    void CartelMostrar(bool& cancelado, const QString& linea1 = QString(), const QString& linea2 = QString(),
                       const QString& linea3 = QString());
    void CartelCerrar();
    // The banner on screen, if any (tests read it).
    Lbf_CtrlDisplay* Ventana() const { return ventana_; }

private:
    QPointer<Lbf_CtrlDisplay> ventana_;
};

// The one banner of the program, created on first use.
Dll_Display& gDisplay();
void LiberaGDisplay();
