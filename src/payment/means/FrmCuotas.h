#pragma once
// A card payment in instalments: the card account's plans (up to 24, instalments and surcharge
// percentage), the number of instalments typed, the surcharge on the amount paid by card and
// the amount with it, and the card number, coupon and authorisation.
#include <QDialog>

#include "platform/Currency.h"

class QLabel;
class QLineEdit;
class QGroupBox;
class QPushButton;

class FrmCuotas : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPlanes = 24;
    explicit FrmCuotas(QWidget* parent = nullptr);

    QString pCuenta;
    Currency pTotalTjt;
    Currency pTotalPer;
    bool pAceptar = false;
    // While open: the chosen plan's percentage; after Aceptar: the surcharge amount.
    Currency pRecargoTjt;

    // The boxes by index (0 CUOTAS, 1 IMPORTE, 2 RECARGO, 3 TOTAL, 4 SOCIO, 5 CUPONNRO,
    // 6 AUTORIZACION, 7 PERCEPCIONES); the first access loads the window.
    QLineEdit* TxtFields(int indice);
    QLineEdit* TxtBilletes[kPlanes];  // instalments of each plan
    QLineEdit* TxtCantidad[kPlanes];  // surcharge percentage of each plan
    QLabel* LBLTARJETA;
    QGroupBox* FrmBillete;
    QPushButton* CmdAceptar;
    QPushButton* CmdCancelar;

    void Form_Load();
    void CargarCuotas();
    bool CuotaValida();
    void CalculaRecargo();
    void CampoValida(QLineEdit* texto);
    bool HayErrorCampo() const { return error_; }

public slots:
    void cmdAceptar_Click();
    void cmdCancelar_Click();
    void reject() override;  // Esc and the title-bar button: as Cancelar

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QLineEdit* Caja(const char* dataField);
    void Mensaje(const QString& texto);
    // A card number never leaves its box whole: masked as the focus leaves it and on Aceptar.
    void EnmascaraTarjeta();

    QLineEdit* cajas_[8];
    bool validarAlSalir_[8] = {};
    bool cargado_ = false;
    bool error_ = false;
    bool sinPercepciones_ = false;  // NoIncluirPercepcionEnCoefTJT
    bool validando_ = false;
};
