#pragma once
// "Información del Despacho": the customs data of an incoming lot (dispatch number, origin,
// customs office), or its expiry date when the caller passes the customs office "PERECEDERO".
//
// Entry points:
//   F2, CmdAceptar ............ CmdAceptar_Click (all three needed; the date alone when perishable)
//   F5, CmdConsultar .......... CmdConsultar_Click (origin lookup; F5 also when the button is hidden)
//   CmdCancelar, close box .... CmdCancelar_Click (the three values emptied)
//   Enter/Up/Down in a box .... CampoValida, then the focus moves
//
// The caller sets Despacho, Origen and Aduana, calls Form_Load, shows the window and reads
// the three back.
#include <QDialog>
#include <QList>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmDespacho : public QDialog {
    Q_OBJECT
public:
    explicit FrmDespacho(QWidget* parent = nullptr);

    QString Despacho, Origen, Aduana;

    void Form_Load();
    void CampoValida(QLineEdit* Texto);
    void AsignarDatos();
    void TomarDatos();
    void InicializaDatos();
    void CmdAceptar_Click();
    void CmdConsultar_Click();
    void CmdCancelar_Click();
    bool Perecedero() const { return perecedero_; }
    // The box of a field (DataField, case ignored).
    QLineEdit* Caja(const QString& campo) const;

    QGroupBox* Frame1 = nullptr;
    QList<QLineEdit*> TxtFields;  // 0 Origen, 1 Despacho, 2 Aduana
    QList<QLabel*> Label5;        // 0 "Origen", 1 "Aduana", 4 "Despacho Nro." / "Vencimiento"
    QLabel* LblDesc = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdConsultar = nullptr;
    QPushButton* CmdCancelar = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void reject() override;

private:
    void TxtFields_KeyDown(int indice, int KeyCode);
    void MuestraOrigen(const QString& origen);

    bool perecedero_ = false;
    bool error_ = false;
    int activo_ = 1;
};
