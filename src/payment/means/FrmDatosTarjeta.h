#pragma once
// The card details of one card payment line: card number (typed, or swiped on a magnetic
// reader that types its track), coupon, instalments, authorisation and observations. A card
// number longer than 10 characters never leaves the window whole: it comes back as "******"
// and its last four digits.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class FrmDatosTarjeta : public QDialog {
    Q_OBJECT
public:
    explicit FrmDatosTarjeta(QWidget* parent = nullptr);

    QString pCodigoCta, pDescripcionCta;
    QString SocioNro, CuponNro, Cuotas, Autorizacion, Observaciones;

    // The box of a data field: "SOCIO", "CUPONNRO", "CUOTAS", "AUTORIZACION" (line edits).
    QLineEdit* Caja(const QString& dataField) const;
    QLabel* lblTarjeta;
    QPlainTextEdit* txtObservaciones;  // data field "OBSERVACIONES"
    QPushButton* CmdAceptar;
    QPushButton* CmdCancelar;

    void AsignarDatos();
    void TomarDatos();
    void InicializaDatos();
    // The card number as it may leave the window.
    static QString NumeroVisible(const QString& numero);

public slots:
    void cmdAceptar_Click();
    void cmdCancelar_Click();
    void reject() override;  // Esc and the title-bar button: as Cancelar

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Enter, Up or Down in a box; true when the key was used.
    bool FinDeCampo(QLineEdit* caja, int tecla);
    bool cargado_ = false;
};
