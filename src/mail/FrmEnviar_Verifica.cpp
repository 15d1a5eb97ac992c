// The mail of a saved document: the template of its type, its report as the attachment, the
// window filled, then sent at once or left for the clerk; and the footer page.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QTime>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ErrorBD.h"
#include "access/ManejaError.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "mail/FrmEnviar.h"
#include "mail/eMailAux.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/report/ImpresionReportes.h"
#include "platform/report/MotorReportes.h"
#include "platform/utilidades/ArchivoPrivado.h"
#include "platform/utilidades/CarpetaPropia.h"
#include "platform/utilidades/Cp1252.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "printing/ImpresionComprobantes.h"
#include "printing/output/ArchivoReporte.h"
#include "printing/output/SeleccionReporte.h"
#include "printing/receipts/IMP_Recibos.h"
#include "routines/ModEmailsContacto.h"

namespace {

// Compares the whole code without regard to case, so "fcc" matches "FCC" but "FCCX" does not.
bool EnLista(const QString& tc, std::initializer_list<const char*> codigos) {
    for (const char* c : codigos)
        if (tc.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// An account code as part of a file name: letters, digits, "-" and "_" only.
QString NombreSeguro(const QString& cuenta) {
    // Letters and digits outside ASCII are replaced as well: "12/34 Á" becomes "12_34__". With
    // slashes and dots gone, an account code cannot lead the file into another folder. Different
    // codes may give the same name.
    QString r;
    for (const QChar c : cuenta.trimmed()) r += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'-' || c == u'_' ? c : QChar(u'_');
    return r.isEmpty() ? QStringLiteral("_") : r;
}

// The mail files' folder in the data folder; the footer page lies beside it.
const QString kCorreos = QStringLiteral("E-MAILS");

vb::ErrorVB CarpetaAjena(const QString& carpeta, const QString& motivo) {
    return vb::ErrorVB(75, QStringLiteral("No se usa la carpeta ") + carpeta + QStringLiteral(" para los archivos del correo: ") + motivo +
                               QStringLiteral(", y otro usuario del equipo podría leerlos o cambiarlos. El correo no se envía."));
}

// Why a folder of the mail's cannot be used, in the words of the box.
vb::ErrorVB FallaDeCarpeta(const QString& carpeta) {
    // lstat looks at the name itself and does not follow a link. The first test that matches gives
    // the reason, so the link test comes first: after it, type, owner and rights are those of the
    // folder. The last return is reached by elimination, for an own folder that others cannot
    // write to.
    struct stat st {};
    // If the name cannot even be examined, the folder is taken as one that could not be created.
    if (::lstat(QFile::encodeName(carpeta).constData(), &st) != 0)
        return vb::ErrorVB(75, QStringLiteral("No se pudo crear la carpeta ") + carpeta);
    if (S_ISLNK(st.st_mode)) return CarpetaAjena(carpeta, QStringLiteral("es un enlace a otra carpeta"));
    if (!S_ISDIR(st.st_mode)) return CarpetaAjena(carpeta, QStringLiteral("no es una carpeta"));
    if (st.st_uid != ::geteuid()) return CarpetaAjena(carpeta, QStringLiteral("es de otro usuario"));
    if (st.st_mode & (S_IWGRP | S_IWOTH)) return CarpetaAjena(carpeta, QStringLiteral("otros usuarios pueden escribir en ella"));
    return CarpetaAjena(carpeta, QStringLiteral("otros usuarios pueden entrar en ella"));
}

// A file the desk just wrote in a send folder, made the user's alone (0600).
void Cerrado(const QString& ruta) {
    // Stops the mail by throwing; VerificaeMail catches it and shows the text. EnviaUnaVez later
    // refuses files that others may write to, so a file of the send has to pass here first.
    if (!FrmEnviar::CierraArchivo(ruta))
        throw vb::ErrorVB(75, QStringLiteral("No se pudo dejar el archivo ") + ruta +
                                  QStringLiteral(" solo para el usuario. El correo no se envía."));
}

// A folder of the mail's the desk made before with looser rights is closed, as the data folder
// is, while it is the user's and no one else could write into it; any other is left as it is.
void CierraSiEsPropia(const QString& carpeta) {
    // O_NOFOLLOW and O_DIRECTORY make the open fail on a link or a plain file. Checking and
    // changing through the same descriptor means both act on one folder, even if the name is
    // replaced in between.
    const int fd = ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    // Mode 0755 has no write bit for group or others but has read and enter bits, so it becomes
    // 0700. Mode 0775 is left alone, since others could already have put something inside, and
    // 0700 needs no change.
    if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0 && (st.st_mode & 077) != 0)
        ::fchmod(fd, 0700);
    ::close(fd);
}

// Gives 0 for a format it does not know. GeneraAdjunto does not ask for PDF here: it asks for RPT
// and converts that file afterwards.
int TipoExportacion(const QString& formato) {
    if (formato.compare(QLatin1String("HTML"), Qt::CaseInsensitive) == 0 ||
        formato.compare(QLatin1String("HTM"), Qt::CaseInsensitive) == 0)
        return ImpresionReportes::ArchivoHtml;
    if (formato.compare(QLatin1String("RTF"), Qt::CaseInsensitive) == 0) return ImpresionReportes::ArchivoRtf;
    if (formato.compare(QLatin1String("XLS"), Qt::CaseInsensitive) == 0) return ImpresionReportes::ArchivoXlsx;
    if (formato.compare(QLatin1String("RPT"), Qt::CaseInsensitive) == 0) return ImpresionReportes::ArchivoReporte;
    return 0;
}

QString FormatoAdjunto() {
    QString f = Cfg(QStringLiteral("eMail_formatoadjunto")).trimmed();
    return f.isEmpty() ? QStringLiteral("PDF") : f;
}

}  // namespace

// Only names the folder and creates nothing; CarpetaEnvio does that. The checks on attachments and
// pictures measure against this same path.
QString FrmEnviar::RaizEnvios() { return carpeta_propia::Ruta(kCorreos) + QStringLiteral("/ENVIOS"); }

// Creates and returns the folder for one send: ENVIOS, then the day, then the time. It throws when
// a level cannot be used, so a caller that gets a path back may write there.
QString FrmEnviar::CarpetaEnvio() {
    QString carpeta = carpeta_propia::Ruta(kCorreos);
    // Done before the folder is asked for, so that one of the user's own which others may merely
    // read is closed and not turned down.
    CierraSiEsPropia(carpeta);
    if (carpeta_propia::Subcarpeta(kCorreos).isEmpty()) {
        // An empty answer may be due to the data folder or to the mail folder inside it. The data
        // folder is examined first, so that the message names the one at fault.
        if (!carpeta_propia::FueraDelAlcanceDeOtros(identidad::CarpetaDatos()))
            throw CarpetaAjena(identidad::CarpetaDatos(),
                               QStringLiteral("otro usuario puede cambiarla a ella o a una carpeta que la contiene"));
        throw FallaDeCarpeta(carpeta);
    }
    // The slashes of the date must go, as they would make further folder levels. A send at
    // 14:07:09 gets a folder named 14.07.09 inside that of its day.
    const QStringList niveles{QStringLiteral("ENVIOS"),
                              QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).replace(QLatin1Char('/'), QLatin1Char('-')),
                              QTime::currentTime().toString(QStringLiteral("HH:mm:ss")).replace(QLatin1Char(':'), QLatin1Char('.'))};
    for (const QString& n : niveles) {
        carpeta += QLatin1Char('/') + n;
        CierraSiEsPropia(carpeta);
        // Each level is created or refused before the next is added to the path, so the error
        // names the exact folder that failed.
        if (!carpeta_propia::CreaCerrada(carpeta)) throw FallaDeCarpeta(carpeta);
    }
    return carpeta;
}

bool FrmEnviar::EnCarpetaEnvios(const QString& ruta) {
    // Resolved, links and ".." included: a path that only reads as being inside is not.
    const QString raiz = QFileInfo(RaizEnvios()).canonicalFilePath();
    // canonicalFilePath gives an empty text for a path that does not exist, so a missing file is
    // "not inside". Callers test existence first to tell the two cases apart. The slash added to
    // the root matters: with root /d/ENVIOS, /d/ENVIOS2/a.pdf must not match.
    const QString archivo = QFileInfo(ruta).canonicalFilePath();
    return !raiz.isEmpty() && !archivo.isEmpty() && archivo.startsWith(raiz + QLatin1Char('/')) && QFileInfo(archivo).isFile();
}

bool FrmEnviar::SoloDelUsuario(const QString& ruta) {
    // The send folders where they are named (no link put in their place since), the file's
    // folder and every one above out of other users' reach, and the file the user's own that no
    // one else may write: no one could have changed it since the desk wrote it.
    const QString raiz = RaizEnvios();
    // The root has to equal its own canonical path, so a link at any level of it makes the answer
    // false for whatever file is asked about. The file is examined in its resolved form, and a
    // missing one gives false.
    const QString archivo = QFileInfo(ruta).canonicalFilePath();
    struct stat st {};
    return QFileInfo(raiz).canonicalFilePath() == raiz && !archivo.isEmpty() &&
           carpeta_propia::FueraDelAlcanceDeOtros(QFileInfo(archivo).path()) &&
           ::lstat(QFile::encodeName(archivo).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Opens without following a link and, through O_NONBLOCK, without waiting if the name turns out to
// be a pipe. False covers a file that cannot be opened, is not a regular one, belongs to another
// user or keeps its old rights.
bool FrmEnviar::CierraArchivo(const QString& ruta) {
    // As it lies: a link is no file the desk wrote.
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    // The chain stops at the first failure, so the rights are changed only on a regular file of
    // the user's, and through the descriptor that was examined.
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return ok;
}

// ArchPie is set only when the page was written; otherwise it keeps what the caller had.
// VerificaeMail passes an empty text and goes on without a footer page, so a failure here does not
// stop the mail.
void FrmEnviar::GeneraArchivoPie(QString& ArchPie) {
    const QString ruta = carpeta_propia::Ruta(QStringLiteral("PiePag.htm"));
    // The name is a free setting placed inside HTML, so characters such as & or < have to be
    // escaped.
    const QString empresa = Cfg(QStringLiteral("NOMBRE")).toHtmlEscaped();
    const QStringList lineas{QStringLiteral("<HTML>"), QStringLiteral("<HEAD>"), QStringLiteral("</HEAD>"), QStringLiteral("<BODY>"),
                             QStringLiteral("<BR>"), QStringLiteral("<B>") + empresa + QStringLiteral("</B><BR>"),
                             QStringLiteral("<BR>"), QStringLiteral("<BR>"), QStringLiteral("</BODY>"), QStringLiteral("</HTML>")};
    const QByteArray contenido = ACp1252(lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    while (true) {
        QString problema;
        // Checked anew on each retry and before the file is touched, so the user can correct the
        // folder's rights and answer Retry.
        if (!carpeta_propia::FueraDelAlcanceDeOtros(identidad::CarpetaDatos())) {
            problema = QStringLiteral("No se escribe ") + ruta + QStringLiteral(": otro usuario del equipo puede cambiar la carpeta ") +
                       identidad::CarpetaDatos() + QStringLiteral(" o una carpeta que la contiene.");
        } else {
            // A link left under the name is replaced, never written through.
            if (archivo_privado::EsEnlace(ruta)) QFile::remove(ruta);
            if (archivo_privado::Graba(ruta, contenido)) {
                ArchPie = ruta;
                return;
            }
            problema = QStringLiteral("No se pudo escribir ") + ruta;
        }
        if (ManejaError(ErrorPrograma{75, problema, QStringLiteral("FrmEnviar")}) != dlg::vbRetry) return;
    }
}

QString FrmEnviar::SeleccionDeCuenta(const QString& cuenta) {
    return QStringLiteral("{C_MV_CPTE.CUENTA}= ") + salida::TextoSeleccion(cuenta.trimmed());
}

// Produces the document's report, on screen or as a file in a new send folder, and gives the
// file's path in adjunto. False means the mail must not go on; folder and rights problems are
// thrown. CuentaDoc is the caller's variable and may be changed here.
bool FrmEnviar::GeneraAdjunto(QString& CuentaDoc, const QString& TCDoc, const QString& id, bool PorPantalla, QString& adjunto) {
    adjunto.clear();
    // The document's id stands in for a missing account. The change reaches VerificaeMail, which
    // uses the value for the contact's addresses and the log.
    if (CuentaDoc.trimmed().isEmpty()) CuentaDoc = id;
    const QString carpeta = CarpetaEnvio();
    ImpresionReportes& rep = gReporte();
    // The desk's own prints keep the destination they had.
    struct Restaura {
        // gReporte is shared with the rest of the program. The destructor puts its destination
        // back on each return and on an exception, so a failed mail does not send the next print
        // to a file.
        ImpresionReportes& r;
        int destino;
        ~Restaura() { r.DestinoSalida = destino; }
    } restaura{rep, rep.DestinoSalida};
    rep.DestinoSalida = PorPantalla ? rep.DestinoVentana() : rep.DestinoArchivo();
    QString seleccion;
    // For these types the report is limited to the document's account; for the others the
    // selection stays empty.
    if (EnLista(TCDoc, {"FCC", "NCC", "LNCC", "NDC", "LNDC", "RMC", "FPC", "NCCP"}))
        seleccion = SeleccionDeCuenta(CuentaDoc);
    // The id is read by position: "000100001234A" gives 0001, 00001234 and A. A shorter id gives
    // empty pieces and no error.
    const QString sucursal = id.mid(0, 4), numero = id.mid(4, 8), letra = id.mid(12, 1);
    // Ends in "1." so that an extension can be added directly: account C100 gives C1001.RPT and
    // C1001.PDF in the same folder.
    const QString base = Utilidades::ConBarraFinal(carpeta) + NombreSeguro(CuentaDoc) + QStringLiteral("1.");

    if (TCDoc.compare(QLatin1String("@CJA"), Qt::CaseInsensitive) == 0) {
        const QString condicion = QStringLiteral("empresa = '") + Cfg(QStringLiteral("NOMBRE")) + QLatin1Char('\'');
        if (!PorPantalla) {
            // File name and type must be set before ImprimeReporte runs, as they tell it where to
            // write.
            rep.AsignaPropiedad(QStringLiteral("PrintFileName"), base + QStringLiteral("htm"));
            rep.AsignaPropiedad(QStringLiteral("PrintFileType"), ImpresionReportes::ArchivoHtml);
        }
        rep.ImprimeReporte(NombreReporte(QStringLiteral("RP_CIERRECAJA")), QStringList{QString()},
                           QStringLiteral("{V_MV_CIERRECAJA.IDCIERRE}= ") + id.trimmed(), gCadenaODBC, condicion, QString(),
                           QString(), QString(), QString(), QStringLiteral("rp_cierrecajasr"), QStringLiteral("rp_cierrecajasrc"),
                           QString());
        if (!PorPantalla && QFileInfo::exists(base + QStringLiteral("htm"))) Cerrado(base + QStringLiteral("htm"));
        return true;
    }

    QString formulario;
    QStringList formulas{QString()};
    // Receipts, payments and certificates get their data and formulas from
    // GeneraAuxiliarRecibo_PagoCobranza and leave formulario empty. The other types go through
    // PreparaImpresionCpte, and a false from it ends the mail before anything is printed.
    if (EnLista(TCDoc, {"CB", "CBCT", "CBFP", "PG", "PGFP", "OPG", "IBR", "IVA", "GAN"})) {
        const long copias = Utilidades::ValorLargo(Cfg(QStringLiteral("CobranzasCopiasPorPagina")));
        const long items = Utilidades::ValorLargo(Cfg(QStringLiteral("CobranzasItems")));
        // Receipts print every account they settle; payments and certificates only the document's.
        const QString cuenta = EnLista(TCDoc, {"CB", "CBCT", "CBFP"}) ? QString() : CuentaDoc;
        GeneraAuxiliarRecibo_PagoCobranza(TCDoc, sucursal, numero, letra, cuenta, formulas, static_cast<int>(copias),
                                          static_cast<int>(items));
    } else {
        if (!PreparaImpresionCpte(TCDoc, sucursal, numero, letra, QStringLiteral("0"), 3)) return false;
        formulario = QStringLiteral("Todos");
    }

    QString formato = FormatoAdjunto();
    const bool pdf = formato.compare(QLatin1String("PDF"), Qt::CaseInsensitive) == 0;
    // PDF takes two steps: the print writes an RPT file and ExportarArchivo turns it into the PDF.
    // Other formats are written directly, with the setting's text as the extension.
    const QString exportado = pdf ? QStringLiteral("RPT") : formato;
    const QString destino = base + exportado;
    rep.AsignaPropiedad(QStringLiteral("PrintFileName"), destino);
    rep.AsignaPropiedad(QStringLiteral("PrintFileType"), TipoExportacion(exportado));
    // Removes a leftover of the same name, so that the file found after the print is known to come
    // from it.
    QFile::remove(destino);
    QStringList orden{QString()};
    short salida = static_cast<short>(rep.DestinoSalida);
    bool sinFiltro = false, esContable = false, unaCopia = true;
    QString fecha;
    ImprimirComprobante(TCDoc, id, QStringLiteral("0"), TCDoc, orden, seleccion, formulas, salida, sinFiltro, fecha,
                        formulario, esContable, unaCopia);
    // On screen no file is expected, so the check below would wrongly report a missing attachment.
    if (PorPantalla) return true;
    // No mail leaves without its attachment.
    if (!QFileInfo(destino).isFile()) {
        dlg::MsgBox(QStringLiteral("No se pudo generar el archivo adjunto del comprobante: ") + destino, dlg::vbCritical,
                    QStringLiteral("VerificaeMail"));
        return false;
    }
    // The RPT file is closed as well, even when it is just the source of the PDF, because it holds
    // the same document.
    Cerrado(destino);
    if (pdf) {
        const QString final = base + formato;
        if (!ExportarArchivo(destino, final, ImpresionReportes::ArchivoPdf)) return false;
        Cerrado(final);
        adjunto = final;
    } else {
        adjunto = destino;
    }
    return true;
}

// Takes a saved document from template to mail. Without a template, without a report or with a
// print on screen no mail is prepared. Otherwise the window is filled and, as the template says,
// either sent at once and unloaded or shown to the clerk. Errors are reported here and do not
// reach the caller.
void FrmEnviar::VerificaeMail(QString& CuentaDoc, const QString& TCDoc, const QString& id, bool& PorPantalla,
                              bool ForzarEnvio) {
    DB_Dll& db = gDB();
    Recordset rs;
    bool sinConfirmacion = false;
    bool abierta = false;
    try {
        if (ForzarEnvio) {
            // Changes the caller's variable too: a forced mail needs the report as a file. No
            // template is read in this case, so sinConfirmacion stays false and the window is
            // shown.
            PorPantalla = false;
        } else {
            QString sql = QStringLiteral("select * from v_ma_email where codigoactivador like ") +
                          db.SQLValue(QLatin1Char('%') + TCDoc + QLatin1Char('%')) + QStringLiteral(" and baja = 0");
            db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
            // No template for this type means that no mail is wanted, so it ends without a
            // message.
            if (rs.Bof()) {
                db.CierraRecordset(rs);
                return;
            }
            const QVariant sc = rs.Campo(QStringLiteral("SinConfirmacion"));
            // A null in the column counts as "ask first", so nothing is sent unattended unless the
            // template says so.
            if (!sc.isNull()) sinConfirmacion = sc.toInt() != 0;
        }
        QString adjunto;
        // A print on screen has done its work by now; it ends here like a failed attachment,
        // without touching the window.
        if (!GeneraAdjunto(CuentaDoc, TCDoc, id, PorPantalla, adjunto) || PorPantalla) {
            db.CierraRecordset(rs);
            return;
        }
        // The window steps.
        QString pie;
        GeneraArchivoPie(pie);
        Carga();
        WebBrowser1->show();
        MuestraPagina(pie);
        MostrarAntes = !sinConfirmacion;
        ArchivoWeb = pie;
        TC = TCDoc;
        idcomprobante = id;
        Cuenta = CuentaDoc;
        txtAttach->setText(adjunto);
        // With a forced mail rs was not opened, so the template's fields must not be read; sender,
        // recipient and subject are not set here.
        if (ForzarEnvio) {
            txtMensaje->clear();
            TxtComen->clear();
        } else {
            txtDe->setText(rs.Texto(QStringLiteral("De")));
            txtPara->setText(ObtieneEmailsContacto(TCDoc, CuentaDoc));
            // The contact's own addresses win; the template's recipient is the fallback when there
            // are none.
            if (txtPara->text().trimmed().isEmpty()) txtPara->setText(rs.Texto(QStringLiteral("Para")));
            // A template subject "Factura" for type FCC and id 000100001234A becomes "Factura(FCC
            // 000100001234A)".
            txtAsunto->setText(rs.Texto(QStringLiteral("Asunto")) + QLatin1Char('(') + TCDoc + QLatin1Char(' ') + id +
                               QLatin1Char(')'));
            const QString mensaje = rs.Texto(QStringLiteral("mensaje"));
            txtMensaje->setPlainText(mensaje);
            TxtComen->setPlainText(mensaje);
        }
        // The last field of the template has been read, so the recordset is released before a
        // sending that may take long or a window that stays open.
        db.CierraRecordset(rs);
        // False during an unattended sending: no success box appears and cmdSend_Click does not
        // unload the window, which is done here right after it.
        MostrarAntes = false;
        if (sinConfirmacion) {
            cmdSend_Click();
            Descarga();
            return;
        }
        // Back to true for the clerk, so that a later click on send shows its result and closes
        // the window.
        MostrarAntes = true;
        abierta = true;
        show();
    } catch (const ExcepcionBD& e) {
        // All three handlers report and fall through to the clean-up below; the user's answer is
        // not used, so there is no retry here.
        ManejaError(ErrorPrograma{e.error.Number, e.error.Description, e.error.Source}, 18, QStringLiteral("VerificaeMail"));
    } catch (const vb::ErrorVB& e) {
        ManejaError(ErrorPrograma{e.numero, e.descripcion, QStringLiteral("FrmEnviar")}, 18, QStringLiteral("VerificaeMail"));
    } catch (const reporte::Excepcion& e) {
        ManejaError(ErrorPrograma{-1, e.texto, QStringLiteral("FrmEnviar")}, 18, QStringLiteral("VerificaeMail"));
    }
    // Needed for the paths that came through a handler with the template still open.
    db.CierraRecordset(rs);
    // After an error the window may be loaded but not shown, and nobody could close it, so it is
    // unloaded. One that is visible is left to the user.
    if (!abierta && Cargada() && !isVisible()) Descarga();
}
