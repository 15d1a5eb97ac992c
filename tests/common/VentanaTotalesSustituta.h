#pragma once
// A plain totals window: shows the handed-over totals, offers the discount and rate boxes and
// the payment totals, and adds up what it was given. No payment lines. The totals object's
// tests register it in place of the program's window to check the hand-over alone.
#include <QDialog>
#include <QHash>

#include "pricing/puertos/VentanaTotales.h"

class FlexGrid;
class QCheckBox;
class QLabel;
class QLineEdit;

class VentanaTotalesSustituta : public QDialog, public VentanaTotales {
    Q_OBJECT
public:
    explicit VentanaTotalesSustituta(QWidget* padre = nullptr);

    void Show() override;
    void Hide() override { hide(); }
    void ObtieneTotales(bool lerror) override;
    QString ChkNoPasarACosto() const override;
    QString TxtTot_Debitos() const override;
    QString TxtTot_Cobrado() const override;
    QString TxtTot_Creditos() const override;
    QString TxtTot_Descuentos() const override;
    void SetTxtTot_Descuentos(const QString& texto) override;
    QString TxtAnticipo() const override;
    void HabilitaCampo(const QString& campo, bool habilitado) override;
    bool CampoHabilitado(const QString& campo) const override;
    // The payment lines as the receipt reads them; the stand-in only holds what it is given.
    FlexGrid* GrillaMediosPago() override;

    // The text box of TxtFields bound to a data field (tests and the layout).
    QLineEdit* TxtFields(const QString& campo) const;
    QLineEdit* CajaCobrado() const { return txtCobrado_; }

private:
    void Muestra();
    QCheckBox* chkNoPasarACosto_;
    QLineEdit *txtDebitos_, *txtCobrado_, *txtCreditos_, *txtDescuentos_, *txtAnticipo_;
    QHash<QString, QLineEdit*> campos_;
    QHash<QString, QLabel*> valores_;
    FlexGrid* pagos_ = nullptr;
};
