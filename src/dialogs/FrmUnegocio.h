#pragma once
// "Cambiar Unidad de Negocio": the business unit, cash box and point of sale the entry window
// works with from now on. A central administrator may pick any unit and any of its cash boxes;
// any other user keeps his own cash box, whatever unit he picks. Closed by its close box it
// changes nothing.
#include <QDialog>
#include <QString>

class QComboBox;
class QPushButton;

class FrmUnegocio : public QDialog {
    Q_OBJECT
public:
    explicit FrmUnegocio(QWidget* parent = nullptr);
    QString TCpte;      // the caller's document type
    bool eFAC = false;  // the caller's point of sale is electronic
    bool Aceptar = false;  // left by "Siguiente": the choice stands
    QComboBox* cboUnegocio = nullptr;
    QComboBox* cboCaja = nullptr;
    QComboBox* CboPDV = nullptr;
    QPushButton* cmdSiguiente = nullptr;
    // Fills the lists; the opener sets TCpte and eFAC first.
    void Form_Load();
    void cboUnegocio_Click();
    // Takes the chosen unit and cash box into gUnegocio and gCaja and hides the window.
    void cmdSiguiente_Click();
    void reject() override;

private:
    void LlenaUnegocios(bool completo);
    void LlenaCajas(bool completo);
    void LlenaPuntosVenta();
    QString UnidadElegida() const;
    bool completo_ = false;  // every unit and cash box: a central administrator
};
