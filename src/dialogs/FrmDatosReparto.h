#pragma once
// "Datos de Entrega": the driver, the estimated delivery date, the delivery place in two lines
// and the zone of the document being entered. One instance serves the program: the menu shows
// it without blocking, the save fills its empty boxes, shows it modally, reads it back and
// releases it, so every document starts from empty boxes.
#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class FrmDatosReparto : public QDialog {
    Q_OBJECT
public:
    explicit FrmDatosReparto(QWidget* parent = nullptr);

    // The boxes by index, one control array "TxtFields" found by DataField: 0 "FechaEntrega",
    // 1 "Lugar1", 2 "Lugar2", 3 "Chofer", 4 "ZONA".
    QList<QLineEdit*> TxtFields;
    QLabel* LblChofer = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdConsultar = nullptr;
    QPushButton* CmdCancelar = nullptr;

    bool lHayError = false;    // the last field check failed
    bool Aceptar = false;      // true only after a successful accept
    bool ChoferLibre = false;  // the driver box takes any text, and may stay empty

    // Centres the window, trims boxes 0 to 3 and applies the theme.
    void Form_Load();
    // Checks the box by its DataField; sets lHayError and reports what failed.
    void CampoValida(QLineEdit* Texto);
    // The lookup of the active box (date picker, zones, drivers); the chosen value is written
    // into it and accepted as with Enter.
    void Consultar();
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    void CmdConsultar_Click();
    // Shown modally through the dialog seam.
    void Muestra();
    // The box bound to a field (letter case ignored); null when none is.
    QLineEdit* Caja(const QString& campo) const;
    // The box a lookup writes into.
    QLineEdit* CajaActiva() const { return activa_; }

    // Esc, Cancelar and the close box all answer Cancel; the boxes keep their texts.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // F2, F5 and Esc act as the buttons whichever control has the focus; true when handled.
    bool TeclaDeVentana(int tecla);
    // Enter, Up and Down end a field: its check, then the focus moves when it passed.
    void TerminaCampo(QLineEdit* caja, int tecla);
    QLineEdit* ultima_ = nullptr;  // the box that last received the focus
    QLineEdit* activa_ = nullptr;
};

// The shared instance: created (and loaded) on first use, released by LiberaFrmDatosReparto.
FrmDatosReparto& gFrmDatosReparto();
bool HayFrmDatosReparto();
void LiberaFrmDatosReparto();
