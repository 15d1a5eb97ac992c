#pragma once
// The on-screen keypad: ten digits, a point, "Supr" and "OK", for entering an amount by touch.
// The host puts its box's value in through Importe, receives every change through
// ImporteCambiado and the "OK" through ImporteAceptado.
#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class QLineEdit;
class QPushButton;

class UCTecladoNum : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("TipoVB", "UCTecladoNum")
public:
    explicit UCTecladoNum(QWidget* parent = nullptr);

    // Puts an amount in (the host's box); the next key pressed starts a new one.
    void setImporte(const QString& importe);
    void TeclaPulsada();
    void TeclaOK();
    // Lights the on-screen key of a keyboard key: Backspace "Supr", the digits of either keyboard.
    void ColorTeclaPresionada(int KeyCode, bool Presionada);

    // The digit keys (index = digit) and the point (10), the control array CmbBoton.
    QPushButton* CmbBoton(int indice) const { return botones_.value(indice); }
    QPushButton* CmdBorrar;
    QPushButton* CmdAceptar;
    QLineEdit* TxtImporte;
    QColor ColorPresionada() const { return presionada_; }
    QColor ColorSuelta() const { return suelta_; }

signals:
    void ImporteCambiado(const QString& importe);
    void ImporteAceptado();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void BotonAbajo(int indice);
    void BotonArriba(int indice);
    void Borrar();
    void Aceptar();
    void Pinta(QPushButton* boton, bool presionado);

    QList<QPushButton*> botones_;
    QColor presionada_;
    QColor suelta_;
    bool iniciado_ = false;
};
