#include "access/ScriptsTransaccion.h"

#include "access/DB_Dll.h"
#include "access/Configuracion.h"
#include "access/ManejaError.h"
#include "access/Sesion.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "platform/vb/VB.h"

namespace {
const QString kCR = QStringLiteral("\r");

QString EntradaError(const ErrorBD& e) {
    return QString::number(e.NativeError) + QStringLiteral(" : ") + e.Description + QStringLiteral("\r\n");
}

// The program's file name without extension, as the error rows name the process.
QString Proceso() { return identidad::NombreArchivoPrograma(); }

// Sends a closing statement; its own failure is ignored.
void Cierra(DB_Dll& db, const QString& sentencia) {
    QString s = sentencia;
    db.EjecutaConsultaSQL(s);
    db.gCnn().Errors.clear();
}

// A batch the database object declined to send (no connection): nothing ran, nothing to close.
constexpr long long kSinEnviar = 3709;
const QString kTextoSinEnviar = QStringLiteral("No hay conexión con el servidor: no se grabó nada.");
}  // namespace

void GActualizarDatoScript(const QStringList& sentencias, bool& fallo, long long& errorNativo, bool silenciaDuplicado,
                           bool silenciaReferencia, QString* lote, QString* textoError, bool muestraMensaje) {
    fallo = false;
    QString cuerpo;
    for (const QString& s : sentencias)
        if (!s.trimmed().isEmpty()) cuerpo += kCR + s;
    if (cuerpo.isEmpty()) return;

    DB_Dll& db = gDB();
    QString texto = QStringLiteral("BEGIN TRANSACTION ") + kCR + kCR + cuerpo + kCR;
    if (lote) *lote = texto;
    db.gCnn().Errors.clear();
    const bool enviado = db.EjecutaConsultaSQL(texto);
    const QList<ErrorBD> errores = db.gCnn().Errors;
    long long nativo = 0;
    QString mensaje;
    if (!errores.isEmpty()) {
        nativo = errores.first().NativeError;
        fallo = true;
        const qsizetype n = errores.size() == 1 ? 1 : errores.size() - 1;
        for (qsizetype i = 0; i < n; ++i) mensaje += EntradaError(errores[i]);
        if (textoError) *textoError = mensaje;
        if ((silenciaDuplicado && nativo == 2627) || (silenciaReferencia && nativo == 547)) {
            if (textoError) *textoError = errores.first().Description;
            mensaje.clear();
        }
        db.gCnn().Errors.clear();
    } else if (!enviado) {
        nativo = kSinEnviar;
        fallo = true;
        mensaje = kTextoSinEnviar;
        if (textoError) *textoError = mensaje;
    }
    if (fallo) {
        if (db.gCnn().NivelTransaccion() > 0) Cierra(db, QStringLiteral("ROLLBACK TRANSACTION"));
        // Written after the rollback, so the row is not undone with the batch.
        if (enviado || !errores.isEmpty()) {
            QString proceso = Proceso();
            RegistraErrorAuxErr(texto, proceso, nativo, mensaje);
        }
        if (!mensaje.trimmed().isEmpty() && muestraMensaje)
            dlg::MsgBox(mensaje, dlg::vbCritical, QStringLiteral("Aviso al Operador!"));
    } else {
        Cierra(db, QStringLiteral("COMMIT TRANSACTION"));
    }
    errorNativo = nativo;
}

void gActualizarDatosScript2(QString& sentencia, bool& fallo, long long& errorNativo) {
    fallo = false;
    DB_Dll& db = gDB();
    sentencia = QStringLiteral("BEGIN TRANSACTION ") + kCR + kCR + sentencia + kCR;
    db.gCnn().Errors.clear();
    const bool enviado = db.EjecutaConsultaSQL(sentencia);
    const QList<ErrorBD> errores = db.gCnn().Errors;
    long long nativo = 0;
    QString mensaje;
    if (!errores.isEmpty()) {
        nativo = errores.first().NativeError;
        fallo = true;
        mensaje = EntradaError(errores.first());
    } else if (!enviado) {
        nativo = kSinEnviar;
        fallo = true;
        mensaje = kTextoSinEnviar;
    }
    if (fallo) {
        const QString lote = sentencia;
        sentencia = QStringLiteral("ROLLBACK TRANSACTION");
        if (db.gCnn().NivelTransaccion() > 0) Cierra(db, sentencia);
        if (enviado || !errores.isEmpty()) {
            QString proceso = Proceso();
            RegistraErrorAuxErr(lote, proceso, nativo, mensaje);
        }
        dlg::MsgBox(mensaje, dlg::vbCritical, QStringLiteral("Aviso al Operador!"));
        db.gCnn().Errors.clear();
    } else {
        sentencia = QStringLiteral("COMMIT TRANSACTION");
        Cierra(db, sentencia);
    }
    errorNativo = nativo;
}

void ConfirmaTransaccionesAbiertas() {
    DB_Dll& db = gDB();
    int abiertas = 0;
    try {
        Recordset rs = db.gCnn().Execute(QStringLiteral("SELECT @@TRANCOUNT"));
        if (rs.State() != Recordset::adStateOpen || rs.Eof()) return;
        abiertas = rs.Campo(0).toInt();
    } catch (const ExcepcionBD&) {
        return;
    }
    if (abiertas <= 0) return;
    // Whoever left these open did not finish its work: committing would keep half a batch.
    QString s = QStringLiteral("ROLLBACK TRANSACTION");
    if (!db.EjecutaConsultaSQL(s) && !db.gCnn().Errors.isEmpty()) {
        dlg::MsgBox(db.gCnn().Errors.first().Description, dlg::vbOKOnly);
        db.gCnn().Errors.clear();
        return;
    }
    QString proceso = Proceso();
    RegistraErrorAuxErr(QStringLiteral("SELECT @@TRANCOUNT"), proceso, 266,
                        QStringLiteral("Se deshicieron %1 transacciones abiertas sin confirmar.").arg(abiertas));
}

QDateTime ObtieneFechaServidor() {
    DB_Dll& db = gDB();
    QString sql = QStringLiteral("select  getDate() as fecha");
    Recordset rs;
    QDateTime resultado;
    db.AbrirRecordset(sql, rs);
    if (rs.State() == Recordset::adStateOpen && !rs.Eof()) {
        const QVariant v = rs.Campo(QStringLiteral("fecha"));
        QDateTime f = v.toDateTime();
        if (f.isValid()) resultado = f.addMSecs(-f.time().msec());
    }
    if (!resultado.isValid()) {
        resultado = vb::Ahora();
        if (gUtilizarFechaDia) {
            QString aux;
            const QDateTime d = vb::CDate(Cfg(QStringLiteral("FECHAOPERHASTA"), aux, QStringLiteral("DATOS")).trimmed());
            if (d.isValid()) resultado = d;
        }
    }
    db.CierraRecordset(rs);
    return resultado;
}
