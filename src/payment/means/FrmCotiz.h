#pragma once
// A payment in a foreign currency: the currency (fixed by the caller), its exchange rate and
// the quantity of foreign money; the amount in local money is quantity x rate. An on-screen
// numeric keypad types into the box that last had the focus.
#include <QDialog>

#include "platform/Currency.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TecladoNumerico;

class FrmCotiz : public QDialog {
    Q_OBJECT
public:
    explicit FrmCotiz(QWidget* parent = nullptr);

    QString Moneda;
    Currency Cotizacion;
    QString FechaAsiento;
    bool Cancelar = false;

    QComboBox* CmbMoneda;
    QLineEdit* TxtCotiz;
    QLineEdit* TxtCantidad;
    QLineEdit* TxtImporte;
    QPushButton* CmdOK;
    QPushButton* CmdCancelar;
    TecladoNumerico* UCTecladoNum1;

    void CargarMonedas();
    void CargarCotizacionMoneda(int indice);
    void ObtieneTxtImporte();

public slots:
    void cmdOK_Click();
    void cmdCancelar_Click();
    void reject() override;  // the title-bar button: as Cancelar

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void UCTecladoNum_ImporteCambiado(const QString& valor);
    void UCTecladoNum_ImporteAceptado();
    QLineEdit* activa_ = nullptr;  // the box the keypad writes into
};
