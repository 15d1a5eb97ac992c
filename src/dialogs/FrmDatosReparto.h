#pragma once
// "Datos de Entrega": estimated delivery date, two place lines, the driver and the zone of a
// document that goes on a delivery. One instance serves the program; it is made when first
// touched and released after each save, so every save starts from an empty dialog.
#include <QDialog>
#include <QList>

class QLineEdit;
class QPushButton;

class FrmDatosReparto : public QDialog {
    Q_OBJECT
public:
    explicit FrmDatosReparto(QWidget* parent = nullptr);

    // Text fields by index: 0 FechaEntrega, 1 Lugar1, 2 Lugar2, 3 Chofer, 4 ZONA.
    QList<QLineEdit*> Text1;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;
    QPushButton* CmdConsultar = nullptr;
    bool Aceptar = false;
    bool ChoferLibre = false;  // the driver may stay empty whatever the setting says

    // Trims fields 0 to 3, as the dialog's load does.
    void Form_Load();
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    // Looks up the field that had the focus ("MA_CHOFERES" for the driver).
    void CmdConsultar_Click();
    // Shown modally through the dialog seam.
    void Muestra();

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    QLineEdit* ultimoCampo_ = nullptr;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

// The shared instance: created on first use, released by LiberaFrmDatosReparto.
FrmDatosReparto& gFrmDatosReparto();
bool HayFrmDatosReparto();
void LiberaFrmDatosReparto();
