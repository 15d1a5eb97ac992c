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

// A batch the database object declined to send (no connection): nothing ran, nothing to close.
constexpr long long kSinEnviar = 3709;
const QString kTextoSinEnviar = QStringLiteral("No hay conexión con el servidor: no se grabó nada.");

// What one batch did: the database's errors, or the fact that it could not be sent.
struct ResultadoLote {
    bool fallo = false;
    bool enviado = false;
    long long nativo = 0;
    QList<ErrorBD> errores;
};

// Sends "BEGIN TRANSACTION", CR, CR, the body and CR as one batch; the batch is left in
// `texto` as the database object sent it.
ResultadoLote EnviaLote(DB_Dll& db, QString& texto, const QString& cuerpo) {
    // The body is hundreds of rows: written once into room taken once.
    const QString inicio = QStringLiteral("BEGIN TRANSACTION ");
    QString lote;
    lote.reserve(inicio.size() + 3 * kCR.size() + cuerpo.size());
    lote += inicio;
    lote += kCR;
    lote += kCR;
    lote += cuerpo;
    lote += kCR;
    texto = std::move(lote);
    db.gCnn().Errors.clear();
    ResultadoLote r;
    r.enviado = db.EjecutaConsultaSQL(texto);
    r.errores = db.gCnn().Errors;
    if (!r.errores.isEmpty()) {
        r.fallo = true;
        r.nativo = r.errores.first().NativeError;
    } else if (!r.enviado) {
        r.fallo = true;
        r.nativo = kSinEnviar;
    }
    return r;
}

// Commits what the batch did. A refused COMMIT is the batch's failure, with its error.
void ConfirmaLote(GuardaTransaccion& guarda, ResultadoLote& r) {
    try {
        guarda.Confirma();
    } catch (const ExcepcionBD& e) {
        r.fallo = true;
        r.errores = {e.error};
        r.nativo = e.error.NativeError;
    }
}

// Rolls a failed batch back and records it, after the rollback so the row stays.
void DeshaceLote(GuardaTransaccion& guarda, const ResultadoLote& r, const QString& lote, const QString& mensaje) {
    guarda.Deshace();
    if (!r.enviado && r.errores.isEmpty()) return;  // nothing reached the database, nor can its row
    QString proceso = Proceso();
    RegistraErrorAuxErr(lote, proceso, r.nativo, mensaje);
}
}  // namespace

void GActualizarDatoScript(const QStringList& sentencias, bool& fallo, long long& errorNativo, bool silenciaDuplicado,
                           bool silenciaReferencia, QString* lote, QString* textoError, bool muestraMensaje) {
    fallo = false;
    QString cuerpo;
    qsizetype largo = 0;
    for (const QString& s : sentencias) largo += kCR.size() + s.size();
    cuerpo.reserve(largo);
    for (const QString& s : sentencias) {
        if (QStringView(s).trimmed().isEmpty()) continue;
        cuerpo += kCR;
        cuerpo += s;
    }
    if (cuerpo.isEmpty()) return;

    DB_Dll& db = gDB();
    QString texto;
    ResultadoLote r = EnviaLote(db, texto, cuerpo);
    // The transaction the batch opened is held until it is committed or undone.
    GuardaTransaccion guarda(db.gCnn(), GuardaTransaccion::Abierta{});
    if (!r.fallo) ConfirmaLote(guarda, r);
    if (lote) *lote = texto;
    fallo = r.fallo;
    QString mensaje;
    if (!r.errores.isEmpty()) {
        // One error is shown alone; of several, all but the last.
        const qsizetype n = r.errores.size() == 1 ? 1 : r.errores.size() - 1;
        for (qsizetype i = 0; i < n; ++i) mensaje += EntradaError(r.errores[i]);
        if (textoError) *textoError = mensaje;
        if ((silenciaDuplicado && r.nativo == 2627) || (silenciaReferencia && r.nativo == 547)) {
            if (textoError) *textoError = r.errores.first().Description;
            mensaje.clear();
        }
        db.gCnn().Errors.clear();
    } else if (r.fallo) {
        mensaje = kTextoSinEnviar;
        if (textoError) *textoError = mensaje;
    }
    if (fallo) {
        DeshaceLote(guarda, r, texto, mensaje);
        if (!mensaje.trimmed().isEmpty() && muestraMensaje)
            dlg::MsgBox(mensaje, dlg::vbCritical, QStringLiteral("Aviso al Operador!"));
    }
    errorNativo = r.nativo;
}

bool EjecutaEnTransaccion(const QStringList& sentencias) {
    DB_Dll& db = gDB();
    Conexion& cn = db.gCnn();
    try {
        GuardaTransaccion guarda(cn);
        for (QString s : sentencias) {
            if (QStringView(s).trimmed().isEmpty()) continue;
            // A failure leaves its error on the connection; the guard undoes what went before.
            if (!db.EjecutaConsultaSQL(s)) return false;
        }
        guarda.Confirma();
        return true;
    } catch (const ExcepcionBD& e) {
        cn.Errors = {e.error};
        return false;
    }
}

void gActualizarDatosScript2(QString& sentencia, bool& fallo, long long& errorNativo) {
    DB_Dll& db = gDB();
    const QString cuerpo = sentencia;
    ResultadoLote r = EnviaLote(db, sentencia, cuerpo);
    GuardaTransaccion guarda(db.gCnn(), GuardaTransaccion::Abierta{});
    if (!r.fallo) ConfirmaLote(guarda, r);
    fallo = r.fallo;
    if (fallo) {
        const QString mensaje = r.errores.isEmpty() ? kTextoSinEnviar : EntradaError(r.errores.first());
        DeshaceLote(guarda, r, sentencia, mensaje);
        sentencia = QStringLiteral("ROLLBACK TRANSACTION");
        dlg::MsgBox(mensaje, dlg::vbCritical, QStringLiteral("Aviso al Operador!"));
        db.gCnn().Errors.clear();
    } else {
        sentencia = QStringLiteral("COMMIT TRANSACTION");
    }
    errorNativo = r.nativo;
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
    // The embedded engine's clock is this machine's own: reading it needs no statement.
    if (db.gOpenFlag && db.gCnn().motor() == Motor::Sqlite && db.gCnn().State() == Conexion::adStateOpen) {
        // Whole seconds, as the engine gives it; one local-time conversion (each reads the zone file's state).
        return QDateTime::fromMSecsSinceEpoch(QDateTime::currentMSecsSinceEpoch() / 1000 * 1000);
    }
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
