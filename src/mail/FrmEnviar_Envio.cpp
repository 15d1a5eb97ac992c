// The send operation, the sender account and the send log of the mail window.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ErrorBD.h"
#include "access/ManejaError.h"
#include "access/Recordset.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "mail/FrmEnviar.h"
#include "mail/eMailAux.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/mailer/MensajeMime.h"
#include "platform/mailer/Smtp.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"

namespace {

// Width of the log's status column.
constexpr int kLargoStatus = 100;

// Compares without regard to case but with blanks kept, so "gmail" equals "Gmail" while "Gmail "
// does not.
bool Igual(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

QString Ajuste(const char* clave) { return Cfg(QString::fromLatin1(clave)); }

// The stored form of the session user's mail password, as the server keeps it for them.
QString ClaveCorreoDelUsuario(DB_Dll& db) {
    // A database failure is reported here and ends as an empty text, the same result as no open
    // recordset or no row. CargaCuentaCorreo then treats the password as blank and goes on to the
    // general setting.
    try {
        Recordset rs = db.gCnn().Execute(QStringLiteral("SELECT zq_clave_correo() AS Clave"));
        return rs.State() == Recordset::adStateOpen && !rs.Eof() ? Utilidades::ValorCampoTexto(rs.Campo(0)) : QString();
    } catch (const ExcepcionBD& e) {
        ManejaError(ErrorDe(e), 0, QStringLiteral("CargaCuentaCorreo"));
        return QString();
    }
}

// The credit footer closing every message.
QString PieCreditos() {
    // Character 34 is the double quote; joining it in keeps the HTML attributes quoted without
    // escapes in the literals.
    const QChar q(34);
    return QStringLiteral("<style type=") + q + QStringLiteral("text/css") + q + QStringLiteral(">") +
           QStringLiteral(".style1 {text-align: center;color: #FFFFFF;}.style2 {background-color: #C0C0C0;}") +
           QStringLiteral("</style><br /><br /><br /><br /><br /><br />") + QStringLiteral("<table style=") + q +
           QStringLiteral("width: 100%") + q + QStringLiteral(" class=") + q + QStringLiteral("style2") + q +
           QStringLiteral("><tr>") + QStringLiteral("<td class=") + q + QStringLiteral("style1") + q +
           QStringLiteral("><a href=") + q + QStringLiteral("https://www.zelquor.com.ar") + q + QStringLiteral("><strong>") +
           QStringLiteral("Enviado con Zelquor, sistema de gestión comercial") + QStringLiteral("</strong></a></td>") +
           QStringLiteral("</tr></table>");
}

QString Escapa(const QString& t) { return t.toHtmlEscaped(); }

// Outcome of one attempt inside EnviaUnaVez: numero 0 means the mail went out, another value is a
// failure whose text is in descripcion.
struct Falla {
    long long numero;
    QString descripcion;
};

// Box of the send error table.
void MuestraFalla(const Falla& f) {
    QString titulo, texto;
    // Four mailer codes have fixed wording. Other numbers, such as those thrown while the message
    // is being built, fall to the default and show their own description, so a thrown text must be
    // fit for the user to read.
    switch (f.numero) {
        case mailer::kErrorDatosCuenta:
            titulo = QStringLiteral("Aviso al Operador");
            texto = QStringLiteral("Los datos de cuenta no son correctos. Por favor verifique la configuración de su Cuenta");
            break;
        case mailer::kErrorSinConexion:
            titulo = QStringLiteral("Error al enviar correo");
            texto = QStringLiteral(" No hay conexión a internet. Proceso cancelado.");
            break;
        case mailer::kErrorFaltanDatos:
            // The only box of a mail that cannot go: it says what is missing too.
            titulo = QStringLiteral("Error al enviar correo");
            texto = QStringLiteral("Faltan Datos. Verifique su Configuracion");
            if (!f.descripcion.trimmed().isEmpty()) texto += QStringLiteral("\r\n") + f.descripcion.trimmed();
            break;
        case mailer::kErrorRechazado:
            titulo = QStringLiteral(" No se envió el correo ");
            texto = QStringLiteral("La dirección de correo y/o la contraseña\r\nno son correctas.");
            break;
        default:
            titulo = QStringLiteral(" No se envió el correo. ");
            texto = f.descripcion;
    }
    dlg::MsgBox(texto, dlg::vbCritical | dlg::vbOKOnly, titulo);
}

// A file of a send that another user could have changed since the desk wrote it.
vb::ErrorVB Alcanzable(const QString& que, const QString& ruta) {
    // Only builds the error; the caller throws it. "que" must end in a blank because the path is
    // joined straight on: "La imagen " plus the path.
    return vb::ErrorVB(75, que + ruta + QStringLiteral(" está en una carpeta que otro usuario del equipo pudo cambiar: no se envía."));
}

// Wait cursor tied to a scope: the destructor gives the former cursor back on a normal exit and on
// an exception alike. Qt stacks override cursors, so the two calls must stay paired.
class Reloj {
public:
    Reloj() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Reloj() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// Gives an empty text for other providers, "Otro" included, whose host comes from the account's
// otroHost. A third provider with a fixed host needs its name here and in the tests of EnviaUnaVez
// that pick port and host.
QString FrmEnviar::HostProveedor(const QString& proveedor) {
    if (Igual(proveedor, "Hotmail")) return QStringLiteral("smtp-mail.outlook.com");
    if (Igual(proveedor, "Gmail")) return QStringLiteral("smtp.gmail.com");
    return QString();
}

// Fills cuenta_ in three layers: the logged user's row, then the general settings for whatever is
// still blank, then the automatic account if there is still no address. The order decides who the
// sender is, so a later layer must not run before an earlier one.
void FrmEnviar::CargaCuentaCorreo() {
    // Starts from an empty account: the later steps fill blanks only, so values of an earlier load
    // would otherwise survive.
    cuenta_ = CuentaCorreo{};
    DB_Dll& db = gDB();
    Recordset rs;
    // Turns a stored password into the usable one. A blank stays blank instead of being
    // deciphered, which lets the layers below see that it is missing.
    const auto Clave = [](const QString& guardada) {
        return guardada.trimmed().isEmpty() ? QString() : Utilidades::DescifraClave(guardada.trimmed());
    };
    // The same call that tests for the user also leaves the user's row in rs, which the lines
    // below read. With no such user cuenta_ stays empty and the settings supply it.
    if (db.ExisteEnTabla(QStringLiteral("ta_usuarios"), gUsuarioLogeado, QStringLiteral("nombre"), &rs, 8, QString(), true)) {
        cuenta_.proveedor = rs.Texto(QStringLiteral("eMail_Server"));
        cuenta_.direccion = rs.Texto(QStringLiteral("email_usuario"));
        // On a server that knows each user, the user's mail password is theirs alone to read.
        cuenta_.clave = Clave(db.ServidorCompruebaClaves() ? ClaveCorreoDelUsuario(db) : rs.Texto(QStringLiteral("email_Password")));
        cuenta_.nombre = rs.Texto(QStringLiteral("Email_Nombre"));
        cuenta_.otroHost = rs.Texto(QStringLiteral("email_ServerOtro"));
        // The port follows the provider in the user's own row. Another or a blank provider leaves
        // it empty, and the email_puerto setting fills it below. Example: a user with "Gmail" gets
        // 465 and the setting is not read; a user with no provider takes the setting.
        if (Igual(cuenta_.proveedor, "Otro"))
            cuenta_.puerto = QStringLiteral("25");
        else if (Igual(cuenta_.proveedor, "Gmail"))
            cuenta_.puerto = QStringLiteral("465");
        else if (Igual(cuenta_.proveedor.trimmed(), "Hotmail"))
            cuenta_.puerto = QStringLiteral("25");
    }
    db.CierraRecordset(rs);
    // Works field by field, so an account can end up mixed: the address from the user's row and
    // the host from the settings, for instance.
    const auto Completa = [](QString& valor, const char* clave) {
        if (valor.trimmed().isEmpty()) valor = Ajuste(clave);
    };
    Completa(cuenta_.proveedor, "email_server");
    Completa(cuenta_.direccion, "email_usuario");
    // Done apart from Completa because the setting holds the stored form, which must be deciphered
    // before it goes into the account.
    if (cuenta_.clave.trimmed().isEmpty()) cuenta_.clave = Clave(Ajuste("email_password"));
    Completa(cuenta_.nombre, "email_nombre");
    Completa(cuenta_.otroHost, "eMail_OtroServer");
    Completa(cuenta_.puerto, "email_puerto");
    // Tested after the settings were tried, so it means that neither the user nor the general
    // configuration gives an address. Provider, address, password, host and port are then replaced
    // together, so that no password of another account is paired with this address.
    if (cuenta_.direccion.trimmed().isEmpty()) {
        // The deployment's own automatic account: its values are settings, none is in the program.
        cuenta_.proveedor = QStringLiteral("Otro");
        cuenta_.direccion = Ajuste("email_automatico_usuario").trimmed();
        cuenta_.clave = Clave(Ajuste("email_automatico_password"));
        cuenta_.otroHost = Ajuste("email_automatico_servidor").trimmed();
        cuenta_.puerto = QStringLiteral("25");
        // The name is the one field kept from the earlier layers; the fixed text stands in when
        // they gave none.
        if (cuenta_.nombre.trimmed().isEmpty()) cuenta_.nombre = QStringLiteral("Envio Automatico");
    }
}

// Sends to the one text in txtPara or to the addresses of the list, one mail after another. The
// work on a single mail, with its boxes and its log row, is in EnviaUnaVez; this method guards
// against re-entry and decides whether the window closes.
void FrmEnviar::cmdSend_Click() {
    // F2 reaches here while a sending waits on the server: that one goes on alone.
    if (enviando_) return;
    Carga();
    if (txtPara->text().trimmed().isEmpty()) {
        dlg::MsgBox(QStringLiteral("Debe informar la cuenta del destinatario"), dlg::vbCritical, QStringLiteral("Aviso al Operador"));
        return;
    }
    // Set after the recipient check, so that its early return does not leave the window refusing
    // later sendings.
    enviando_ = true;
    // Each sending builds its body and log text from the texts as typed.
    mensajeTipeado_ = txtMensaje->toPlainText();
    // Both texts are kept outside the boxes because EnviaUnaVez overwrites txtMensaje with comment
    // and message joined. Reading the box again for the second address of a list would send the
    // comment twice.
    comentarioTipeado_ = TxtComen->toPlainText();
    bool sigue = true;
    // This text in the recipient box, in upper or lower case, is the mark that the real addresses
    // are in destinatarios.
    if (txtPara->text().trimmed().compare(QLatin1String("Seleccion Multiple"), Qt::CaseInsensitive) != 0) {
        sigue = EnviaUnaVez();
    } else {
        // Loops over a copy, so a change to destinatarios while a sending waits does not disturb
        // the loop.
        const QStringList lista = destinatarios;
        for (const QString& d : lista) {
            // EnviaUnaVez and the log both read the address from this box, so each entry of the
            // list gets a mail and a log row of its own. After the loop the box holds the last
            // entry tried, no longer the mark.
            txtPara->setText(d);
            // Blank entries are skipped. A false result ends the list there: with three addresses
            // and a failure given up on the second, the third is not tried. A failure the user
            // chose to ignore returns true and the list goes on.
            if (!d.trimmed().isEmpty() && !EnviaUnaVez()) {
                sigue = false;
                break;
            }
        }
    }
    enviando_ = false;
    // After a failure that ended the sending, the window is left open and EnvioManual keeps its
    // value.
    if (!sigue) return;
    EnvioManual = false;
    cmdSend->setEnabled(true);
    // Without MostrarAntes the window is left loaded: VerificaeMail unloads it itself after an
    // unattended sending.
    if (MostrarAntes) Descarga();
}

// Sends one mail to the text of txtPara, trying again as long as the user answers Retry. True
// means the caller may go on, because the mail went out or its failure was ignored; false means
// stop, because data was missing or the user gave up. Precondition: mensajeTipeado_ and
// comentarioTipeado_ hold the typed texts.
bool FrmEnviar::EnviaUnaVez() {
    cmdSend->setEnabled(false);
    lstStatus->clear();
    QString para = txtPara->text().trimmed();
    // One closing semicolon is cut: "uno;dos;" becomes "uno;dos". The box is changed too, since
    // the recipient list and the log are taken from it.
    if (para.endsWith(QLatin1Char(';'))) {
        para.chop(1);
        txtPara->setText(para);
    }
    // Each turn builds the whole message anew from the typed texts and reads the files again, so a
    // retry picks up a picture or attachment put right in the meantime.
    while (true) {
        Falla falla{0, QString()};
        {
            // The scope closes before MuestraFalla and ManejaError run, so their boxes appear with
            // the normal cursor.
            Reloj reloj;
            try {
                // Escaping has to come first: done after the replacements it would turn the & of
                // "&nbsp;" and the < of "<br />" into visible text. Example: "a < b" becomes "a
                // &lt; b" and then "a&nbsp;&lt;&nbsp;b".
                QString comentario = Escapa(comentarioTipeado_);
                comentario.replace(QLatin1Char(' '), QLatin1String("&nbsp;"));
                // Pairs are replaced before single line feeds, so that CR LF gives one break and
                // leaves no stray CR behind.
                comentario.replace(QLatin1String("\r\n"), QLatin1String("<br />"));
                comentario.replace(QLatin1Char('\n'), QLatin1String("<br />"));
                const bool arriba = OptArriba->isChecked();

                // A local copy: the default port below is for this attempt and is not written back
                // to the account.
                QString puerto = cuenta_.puerto;
                QString host;
                const QString& prov = cuenta_.proveedor;
                // The account may still come without a port when the provider was taken from the
                // settings and email_puerto is blank. A provider outside these three names gets no
                // default and leaves host empty as well.
                if (Igual(prov, "Hotmail") || Igual(prov, "Otro")) {
                    if (puerto.trimmed().isEmpty()) puerto = QStringLiteral("25");
                } else if (Igual(prov, "Gmail")) {
                    if (puerto.trimmed().isEmpty()) puerto = QStringLiteral("465");
                }
                if (Igual(prov, "Hotmail") || Igual(prov, "Gmail"))
                    host = HostProveedor(prov);
                else if (Igual(prov, "Otro"))
                    host = cuenta_.otroHost.trimmed();

                mailer::Mensaje m;
                m.para = mailer::Destinatarios(txtPara->text());
                m.deNombre = cuenta_.nombre.trimmed();
                m.deDireccion = cuenta_.direccion.trimmed();
                m.asunto = txtAsunto->text();

                // Pictures of the page shown become related parts named after their files.
                const QUrl base = WebBrowser1->source();
                // Counts the pictures met, including those not attached, and goes into the second
                // field of the part. The same file shown twice therefore gets two values:
                // logo.png, a web picture and logo.png again give "logo.png0" and "logo.png2".
                int j = 0;
                // In a Qt document a picture is a text fragment with an image format, so finding
                // them means walking the fragments of each block.
                for (QTextBlock b = WebBrowser1->document()->begin(); b.isValid(); b = b.next()) {
                    for (auto it = b.begin(); !it.atEnd(); ++it) {
                        const QTextFormat fmt = it.fragment().charFormat();
                        if (!fmt.isImageFormat()) continue;
                        // The page may name its pictures relative to itself; resolving against the
                        // page's address gives the full one that the test below needs.
                        const QString direccion = base.resolved(QUrl(fmt.toImageFormat().name())).toString();
                        // Only pictures on disk become parts. One with another kind of address
                        // stays out of the mail's parts.
                        if (direccion.left(8).compare(QLatin1String("file:///"), Qt::CaseInsensitive) == 0) {
                            const QString nombre = NombreArchivoURL(direccion);
                            if (!nombre.isEmpty()) {
                                const QString ruta = QUrl(direccion).toLocalFile();
                                // A page may name any file: only the send's own files go out.
                                if (QFileInfo::exists(ruta) && !EnCarpetaEnvios(ruta))
                                    throw vb::ErrorVB(75, QStringLiteral("La imagen ") + ruta +
                                                              QStringLiteral(" no está en la carpeta de envíos del programa (") +
                                                              RaizEnvios() + QStringLiteral("): no se envía."));
                                // Both refusals are tested before the file is opened and only when
                                // it exists. A missing picture passes them and fails at the open
                                // below, where the message says it was not found.
                                if (QFileInfo::exists(ruta) && !SoloDelUsuario(ruta)) throw Alcanzable(QStringLiteral("La imagen "), ruta);
                                QFile f(ruta);
                                if (!f.open(QIODevice::ReadOnly))
                                    throw vb::ErrorVB(53, QStringLiteral("No se encontró el archivo ") + f.fileName());
                                // The contents are read into memory here, so what is sent no
                                // longer depends on the file once the loop is over.
                                m.relacionadas << mailer::Parte{nombre, nombre + QString::number(j), nombre, QString(), f.readAll()};
                            }
                        }
                        ++j;
                    }
                }

                const QString texto = mensajeTipeado_;
                // A manual message is typed text and goes through ArmaHTMLMensaje; otherwise the
                // text goes into the HTML as it stands. The comment was already turned into HTML
                // above, and OptArriba decides which of the two comes first.
                if (EnvioManual)
                    m.html = arriba ? comentario + QStringLiteral("\r\n") + ArmaHTMLMensaje(texto)
                                    : ArmaHTMLMensaje(texto) + QStringLiteral("\r\n") + comentario;
                else
                    m.html = arriba ? comentario + QStringLiteral("<br /><br />") + texto
                                    : texto + QStringLiteral("<br /><br />") + comentario;
                m.html += QStringLiteral("<BR /><BR /><BR />") + PieCreditos();

                // Every listed file goes along; a missing one, or one outside the send folders,
                // stops the sending.
                for (const QString& ruta : txtAttach->text().split(QLatin1Char(';'))) {
                    // An empty attachment box splits into one empty piece, which is skipped here,
                    // so a mail without attachments needs no case of its own.
                    if (ruta.trimmed().isEmpty()) continue;
                    QFile f(ruta.trimmed());
                    if (QFileInfo::exists(f.fileName()) && !EnCarpetaEnvios(f.fileName()))
                        throw vb::ErrorVB(75, QStringLiteral("El archivo adjunto ") + ruta.trimmed() +
                                                  QStringLiteral(" no está en la carpeta de envíos del programa (") + RaizEnvios() +
                                                  QStringLiteral("): adjúntelo con el botón \"...\"."));
                    // Same order as for the pictures: location, then ownership and rights, then
                    // the open. A missing file reaches the open and is reported as not found.
                    if (QFileInfo::exists(f.fileName()) && !SoloDelUsuario(f.fileName()))
                        throw Alcanzable(QStringLiteral("El archivo adjunto "), ruta.trimmed());
                    if (!f.open(QIODevice::ReadOnly))
                        throw vb::ErrorVB(53, QStringLiteral("No se encontró el archivo adjunto: ") + ruta.trimmed());
                    // The part carries the bare file name, so the folders of this computer do not
                    // travel with the mail.
                    m.adjuntos << mailer::Parte{QFileInfo(f.fileName()).fileName(), QString(), QString(), QString(), f.readAll()};
                }

                // The log takes the message from this box, so the joined text is put there before
                // the sending and a failed one is logged with it too. An error thrown further up
                // leaves the box as it was.
                txtMensaje->setPlainText(comentarioTipeado_ + QStringLiteral("\r\n\r\n\r\n") + mensajeTipeado_);

                // The account's address serves three purposes: login name here, envelope sender in
                // the call below and the From of the message.
                const mailer::ServidorSmtp servidor{host, puerto, cuenta_.direccion.trimmed(), cuenta_.clave};
                const mailer::ResultadoSmtp r =
                    mailer::EnviaSmtp(servidor, cuenta_.direccion.trimmed(), m.para, mailer::ArmaMime(m));
                if (!r.Ok()) falla = {r.numero, r.descripcion};
            } catch (const vb::ErrorVB& e) {
                falla = {e.numero, e.descripcion};
            }
        }
        if (falla.numero == 0) {
            lstStatus->clear();
            lstStatus->addItem(QStringLiteral("Mensaje enviado!"));
            ActualizaContestado(gDB().gUsuario, QString(), QString());
            // Set before EnvioExitoso runs, which may hide the window.
            seEnvio = true;
            EnvioExitoso();
            return true;
        }
        MuestraFalla(falla);
        // Data missing from the account or the message: another try cannot send it. The box
        // above has said what is missing; the sending ends failed, the window stays for the user.
        if (falla.numero == mailer::kErrorFaltanDatos) {
            // This path skips the Retry question: it logs the failure, enables the button again
            // and returns false, which also ends a list of addresses.
            seEnvio = false;
            lblProgress->clear();
            cmdSend->setEnabled(true);
            RegistrarEnvio(true, falla.descripcion, QString());
            return false;
        }
        // The answer decides the rest: Retry starts the loop again, Ignore logs the failure and
        // lets a list go on, another answer logs it and stops. A retried attempt leaves no log
        // row; only the final outcome is written.
        const int r = ManejaError(ErrorPrograma{falla.numero, falla.descripcion, QStringLiteral("FrmEnviar")}, 18,
                                  QStringLiteral("cmdSend_Click"));
        if (r == dlg::vbRetry) continue;
        seEnvio = false;
        // Returning true makes cmdSend_Click treat this address as dealt with, so the window may
        // close although the mail did not go. seEnvio stays false to tell the two apart.
        if (r == dlg::vbIgnore) {
            dlg::MsgBox(falla.descripcion, dlg::vbCritical, QStringLiteral(" Error al enviar el amil "));
            EnvioFallido(falla.descripcion);
            return true;
        }
        // Given up: the operation stops here, but the failure is still logged.
        RegistrarEnvio(true, falla.descripcion, QString());
        return false;
    }
}

// The log row is written first, whatever follows. A sending tied to an event then just hides the
// window. Otherwise the confirmation box needs MostrarAntes and at most two entries in
// destinatarios: 2 - 1 < 2 shows it, 3 - 1 < 2 does not, so a long list does not stop at a box for
// each address.
void FrmEnviar::EnvioExitoso() {
    RegistrarEnvio(false, QString(), QString());
    if (!IdEvento.isEmpty()) {
        lblProgress->clear();
        hide();
    } else if (destinatarios.size() - 1 < 2 && MostrarAntes) {
        dlg::MsgBox(QStringLiteral("Mensaje enviado correctamente"), dlg::vbInformation, QStringLiteral("Estado de envío"));
        lblProgress->clear();
    }
}

// The box depends on MostrarAntes but the log row does not, so an ignored failure of an unattended
// sending is still recorded.
void FrmEnviar::EnvioFallido(const QString& TextoError) {
    if (MostrarAntes)
        dlg::MsgBox(QStringLiteral("El envío del Email falló por las posibles razones:: \r\n") + TextoError, dlg::vbOKOnly);
    lblProgress->clear();
    cmdSend->setEnabled(true);
    RegistrarEnvio(true, TextoError, QString());
}

// Adds one row to the send log from what the window shows now, so it must run before the boxes are
// changed for the next address. A database error is offered for retry and otherwise dropped: the
// mail's own result does not change.
void FrmEnviar::RegistrarEnvio(bool HayError, const QString& TextoError, const QString& CodigoActivador) {
    DB_Dll& db = gDB();
    Recordset rs;
    QString sql = QStringLiteral("select top 1 * from v_ma_emailmov");
    while (true) {
        try {
            // The query is there to obtain an updatable recordset with the view's columns; the row
            // it may bring is not touched, as AddNew starts a new one.
            db.AbrirRecordset(sql, rs, nullptr, 2, 3, -1, true);
            // With no open recordset the method ends without a row and without a message of its
            // own.
            if (rs.State() != Recordset::adStateOpen) return;
            rs.AddNew();
            rs.SetCampo(QStringLiteral("De"), txtDe->text());
            rs.SetCampo(QStringLiteral("Para"), txtPara->text());
            rs.SetCampo(QStringLiteral("Asunto"), txtAsunto->text());
            // The box keeps line feeds; the log stores the CR LF pairs of a text box.
            rs.SetCampo(QStringLiteral("mensaje"), txtMensaje->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n")));
            rs.SetCampo(QStringLiteral("Adjunto"), txtAttach->text());
            rs.SetCampo(QStringLiteral("CodigoActivador"), CodigoActivador);
            rs.SetCampo(QStringLiteral("FechaHora"), ObtieneFechaServidor());
            rs.SetCampo(QStringLiteral("Usuario"), gUsuarioLogeado);
            rs.SetCampo(QStringLiteral("TC"), TC);
            rs.SetCampo(QStringLiteral("idcomprobante"), idcomprobante);
            // A failed sending keeps its reason, cut to the column.
            rs.SetCampo(QStringLiteral("status"), HayError ? (QStringLiteral("ERROR: ") + TextoError).left(kLargoStatus)
                                                           : QStringLiteral("OK"));
            rs.SetCampo(QStringLiteral("Cuenta"), Cuenta);
            rs.SetCampo(QStringLiteral("CuentaEmail"), cuenta_.direccion.trimmed());
            rs.SetCampo(QStringLiteral("Tipo"), QStringLiteral("E"));
            rs.Update();
            db.CierraRecordset(rs);
            return;
        } catch (const ExcepcionBD& e) {
            // Closed before asking, so that a retry opens a fresh recordset and does not go on
            // with one left in the middle of an AddNew.
            db.CierraRecordset(rs);
            if (ManejaError(ErrorPrograma{e.error.Number, e.error.Description, e.error.Source}, 18,
                            QStringLiteral("RegistrarEnvio")) != dlg::vbRetry)
                return;
        }
    }
}

void FrmEnviar::ActualizaContestado(const QString& Usuario, const QString& UIDL, const QString& CuentaEmail) {
    // No received mail is being answered: nothing to mark.
    if (UIDL.isEmpty()) return;
    DB_Dll& db = gDB();
    // Both values pass through SQLValue because they are joined into the statement as text. The
    // row is found by uidl alone.
    db.EjecutaConsultaSQL(QStringLiteral("Update V_MA_EMAILMOV set STATUS='HTML',contestadopor=") +
                          db.SQLValue(Usuario.trimmed()) + QStringLiteral(" where uidl=") + db.SQLValue(UIDL));
}
