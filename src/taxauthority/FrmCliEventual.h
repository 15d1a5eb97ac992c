#pragma once
// Quick customer and supplier entry: a handful of boxes filled by hand, from the tax
// authority's register or from a supplier on file, closed with a regular account (found or
// opened), the shared occasional account, or a plain acceptance.
//
// Entry points:  F2 / cmdAceptar -> cmdAceptar_Click      F3 / CmdEventual -> CmdEventual_Click
//                F5 / cmdConsultar -> Consultar           F7 / CmdValidaCuit -> CmdValidaCuit_Click
//                Esc / cmdCancelar -> cmdCancelar_Click   CmdSoloAceptar -> CmdSoloAceptar_Click
//                CmdConstancia -> CmdConstancia_Click     Enter, Up, Down in a box -> CampoValida, next box
// The opener sets esCliente (and EsDesdeMaestro), fills boxes, may call CmdValidaCuit_Click,
// shows the window modally and reads Aceptar, gCodigo and the boxes.
#include <QDialog>
#include <QList>
#include <QString>
#include <QUrl>
#include <functional>

class BusquedaCodigo;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmCliEventual : public QDialog {
    Q_OBJECT
public:
    explicit FrmCliEventual(QWidget* parent = nullptr);
    ~FrmCliEventual() override;

    // The opener's interface.
    bool Aceptar = false;
    QString gCodigo;  // the account found or opened
    bool esCliente = true;
    bool EsDesdeMaestro = false;

    QList<QLineEdit*> txtfields;
    QList<QLabel*> lblDetalle;  // 0 document type, 1 province, 2 unused, 3 VAT condition
    QLabel* LblProceso = nullptr;
    QPushButton* CmdValidaCuit = nullptr;
    QPushButton* CmdConstancia = nullptr;
    QPushButton* CmdEventual = nullptr;
    QPushButton* cmdAceptar = nullptr;
    QPushButton* CmdSoloAceptar = nullptr;
    QPushButton* cmdConsultar = nullptr;
    QPushButton* cmdCancelar = nullptr;
    BusquedaCodigo* BusquedaCodigo1 = nullptr;  // opened under a coded box while a code is typed

    // A box by its data field (the first access loads the window).
    QLineEdit* Caja(const QString& campo);
    QString Texto(const QString& campo);
    void Fija(const QString& campo, const QString& texto);
    // Runs the load once, after the opener chose the role.
    void Form_Load();

    void CampoValida(QLineEdit* caja);
    void CmdValidaCuit_Click();
    QString CodProvincia(const QString& prov);
    void Consultar();
    QString BuscarCodigoProveedor(const QString& razonSocial, const QString& nroDocumento, QString& Nombre, QString& TipoDoc,
                                  QString& NumeroDoc, QString& Direccion, QString& Localidad, QString& CP, QString& prov,
                                  QString& CondicionIva, QString& mensaje);
    static QString SoloDigitos(const QString& s);
    // True when an account was found or opened (its code in gCodigo); on failure the reason was
    // shown and gCodigo keeps what it held.
    bool AgregarCliente(bool ConsFinal);
    bool AgregarProveedor(bool ProveedoresVarios);
    // The next code under the title; empty, with the reason shown, when none can be made.
    QString UltimoClienteProveedor(const QString& Titulo, bool EsProveedor);

    void cmdAceptar_Click();
    void CmdEventual_Click();
    void CmdSoloAceptar_Click();
    void cmdCancelar_Click();
    void CmdConstancia_Click();

    // How a web page is opened (the system's browser); tests record it instead.
    static std::function<void(const QUrl&)>& AbreDireccion();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void reject() override;

private:
    bool Agrega(bool esProveedor, bool ocasional);
    // The customer the document will carry needs these boxes right: false, with the reason in
    // the status line and the focus on the box, when one is missing or wrong.
    bool DatosDelCliente(bool habitual);
    // The code of an account of the view carrying the window's number, in either of its forms.
    QString CuentaConElNumero(const QString& vista);
    bool TeclaFuncion(int tecla);
    void FocoRecibido(QLineEdit* caja);
    void TeclaEnCaja(QLineEdit* caja, int tecla, bool atras);
    void Mensaje(const QString& texto);
    void FocoCambiado(QWidget* anterior, QWidget* nuevo);
    void CodigoElegido();

    bool cargada_ = false;
    bool errorCampo_ = false;
    QLineEdit* actual_ = nullptr;
    QLineEdit* marcada_ = nullptr;  // left with a check pending
};
