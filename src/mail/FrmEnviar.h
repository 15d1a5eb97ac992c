#pragma once
// "Formulario Envio de eMail": the window in which a mail is composed, reviewed and sent, used
// through one shared instance. Files:
//   FrmEnviar.cpp          controls, load and unload, keys, recipient lookup, attachments,
//                          file names from picture addresses
//   FrmEnviar_Envio.cpp    the send operation (" Enviar Email", F2), the sender account and
//                          the send log
//   FrmEnviar_Verifica.cpp the mail of a saved document (VerificaeMail) and the footer page
// Entry points: cmdSend (click, F2) → cmdSend_Click; CmdConsultar → CmdConsultar_Click;
// cmdBrowse → cmdBrowse_Click; CmdAbrir → CmdAbrir_Click; cmdExit → cmdExit_Click.
#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTextBrowser;
class QWidget;

// The account the mails go out through. The password is kept only here and handed to the
// transport; it is never written to a log, a box or the send log.
struct CuentaCorreo {
    QString proveedor;  // "Hotmail", "Gmail", "Otro" or anything else (no known provider)
    QString direccion;  // mailbox, SMTP user and From address
    QString clave;
    QString nombre;     // display name of the From header
    QString otroHost;   // SMTP host of "Otro"
    QString puerto;
};

class FrmEnviar : public QDialog {
    Q_OBJECT
public:
    explicit FrmEnviar(QWidget* parent = nullptr);
    ~FrmEnviar() override;

    // Public values (callers set them before the load or the sending).
    bool MostrarAntes = false;
    QString ArchivoWeb;
    bool EnvioManual = false;
    QString IdEvento;
    QString TC, idcomprobante, Cuenta;
    bool seEnvio = false;

    // Controls. The four boxes of "De", "Para", "Asunto" and "Mensaje" are reached through
    // Campo(), which loads the window first, as touching a control of an unloaded form does.
    QLineEdit* txtDe = nullptr;
    QLineEdit* txtPara = nullptr;
    QLineEdit* txtAsunto = nullptr;
    QPlainTextEdit* txtMensaje = nullptr;
    QLineEdit* txtAttach = nullptr;
    QPlainTextEdit* TxtComen = nullptr;
    QRadioButton* OptArriba = nullptr;
    QRadioButton* OptAbajo = nullptr;
    QTextBrowser* WebBrowser1 = nullptr;
    QPushButton* cmdSend = nullptr;
    QPushButton* CmdConsultar = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QPushButton* CmdAbrir = nullptr;
    QListWidget* lstStatus = nullptr;
    QLabel* lblProgress = nullptr;

    // The text of a data field's box ("De", "Para", "Asunto", "Mensaje"), loading the window.
    QString Texto(const QString& campo);
    void FijaTexto(const QString& campo, const QString& texto);

    // Load and unload of the shared window. Cargada(): the load steps have run since the last unload.
    void Carga();
    void Descarga();
    bool Cargada() const { return cargada_; }

    // The recipient list of the last lookup (index 0 always empty).
    QStringList destinatarios;

    // Mail of a saved document (template or prepared mode). Cuenta may come back changed (a blank
    // account becomes the document's identifier).
    void VerificaeMail(QString& Cuenta, const QString& TC, const QString& idcomprobante, bool& PorPantalla,
                       bool ForzarEnvio);
    // The mail's files lie in the user's data folder, where it really is, and nowhere else (never
    // a shared temporary folder): the footer page "PiePag.htm" and, under "E-MAILS/ENVIOS", one
    // send folder for each send (its day and time). Every folder is the user's alone (0700) and
    // each file (0600); one another user could reach (another owner's, one others may write, a
    // link, or a data folder others may change) is never used.
    // Writes the footer page and puts its path into ArchPie (left as it was when it cannot).
    void GeneraArchivoPie(QString& ArchPie);
    static QString RaizEnvios();
    // A new send folder, each level made or checked; throws vb::ErrorVB, saying why, when one is
    // not the user's alone.
    static QString CarpetaEnvio();
    // The file, where it really is, lies in a send folder. A mail takes its attachments and the
    // pictures of its page from there alone.
    static bool EnCarpetaEnvios(const QString& ruta);
    // No other user could have changed the file since the desk wrote it: the send folders are
    // where they are named, the file's folders out of others' reach, the file the user's own.
    static bool SoloDelUsuario(const QString& ruta);
    // The file as it lies (never through a link), when it is the user's, made theirs alone (0600).
    static bool CierraArchivo(const QString& ruta);
    // A copy of the file in `carpeta` (a new send folder when empty, left in it), named as the
    // file; throws vb::ErrorVB when it cannot be made.
    static QString CopiaAdjunto(const QString& ruta, QString& carpeta);

    void cmdSend_Click();
    void CmdConsultar_Click();
    void cmdBrowse_Click();
    void CmdAbrir_Click();
    void cmdExit_Click();
    void AbrirAdjunto(const QString& QueArchivo, bool MostrarVentana);
    void EnviarMail_Especial(const QString& Cuenta, const QString& Arch);
    QString ColorARGB(const QString& Color);

    void RegistrarEnvio(bool HayError, const QString& TextoError, const QString& CodigoActivador);
    void ActualizaContestado(const QString& Usuario, const QString& UIDL, const QString& CuentaEmail);

    // File names of picture addresses ("file:///…/logo%20a.gif" → "logo_a.gif").
    static QString NombreArchivoURL(const QString& direccion);
    static QString GetStringFile(QString& texto, bool Force);

    // The sender account as loaded.
    const CuentaCorreo& Cuenta_() const { return cuenta_; }
    // SMTP hosts of the known providers.
    static QString HostProveedor(const QString& proveedor);
    // The selection of a purchases document's report by its account.
    static QString SeleccionDeCuenta(const QString& cuenta);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void CargaCuentaCorreo();
    // Sends the window's message to the recipient box once; false when the operation is to stop
    // (the error box was answered with neither Retry nor Ignore).
    bool EnviaUnaVez();
    void EnvioExitoso();
    void EnvioFallido(const QString& TextoError);
    // Attachment steps of VerificaeMail: the attachment path ("" for none); false when it failed.
    bool GeneraAdjunto(QString& Cuenta, const QString& TC, const QString& idcomprobante, bool PorPantalla,
                       QString& adjunto);
    void MuestraPagina(const QString& archivo);

    CuentaCorreo cuenta_;
    QString mensajeTipeado_, comentarioTipeado_;
    bool cargada_ = false;
    bool enviando_ = false;
};

// The shared instance, created on first use; LiberaFrmEnviar drops it (start-up reset, tests).
FrmEnviar& gFrmEnviar();
void LiberaFrmEnviar();
