#pragma once
// "Consulta de Chequeras de Bonos": the voucher books of V_MV_BONOS of one account and type,
// pending, invoiced or both; the books ticked (or the one selected) go back as a list of numbers.
// In: IN_Cuenta, IN_idTipoBONO, IN_SoloChequerasPendientes, IN_SoloChequerasFacturadas.
// Out: OUT_NroComprobante, built onto what the caller left in it.
// Entry points: shown -> Form_Load; "&Aceptar", double-click or Enter in the list -> CmdAceptar_Click;
// "&Cancelar" or the close box -> CmdCancelar_Click; a header click -> ListView1_ColumnClick.
#include <QDialog>
#include <QString>
#include <QStringList>

class QPushButton;
class QTreeWidget;

class frmConsultaBONOS : public QDialog {
    Q_OBJECT
public:
    explicit frmConsultaBONOS(QWidget* parent = nullptr);

    QString IN_Cuenta;
    QString IN_idTipoBONO;
    bool IN_SoloChequerasPendientes = false;
    bool IN_SoloChequerasFacturadas = false;
    QString OUT_NroComprobante;

    QTreeWidget* ListView1 = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;

    // Tags of the image list, in order; an index is 1-based.
    static const QStringList kImagenes;
    int ObtieneIndiceImagen(const QString& clave) const;
    void Encolumnar();
    void Form_Load();
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    void ListView1_ColumnClick(int columna);
    // The statement of the list as the public values ask for it.
    QString SentenciaBonos() const;
    // The icon tag shown by each row, in list order.
    QStringList IconosFilas() const;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool cargado_ = false;
    bool descendente_ = false;  // one direction for the whole list; the first click flips it
};
