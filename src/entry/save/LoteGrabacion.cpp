#include "entry/save/LoteGrabacion.h"

#include <QScopeGuard>
#include <utility>

#include "access/Conexion.h"
#include "access/DB_Dll.h"
#include "access/EscriturasRetenidas.h"
#include "access/Sesion.h"
#include "access/ErrorBD.h"

namespace {
const QString kCR = QStringLiteral("\r");

bool Perdida(Conexion& c, const ErrorBD& e) {
    return c.State() != Conexion::adStateOpen || c.TransaccionPerdida() || e.Number == errbd::kConexionCerrada;
}

// The failure's code and kind. The server's number is its SQLSTATE (its native number is the
// program's own mapping, 0 where there is none); an error without one keeps the native number,
// and one with neither has no code.
void Codigo(ResultadoLote& r, const Conexion& c, const ErrorBD& e) {
    const bool conEstado = !e.SQLState.isEmpty();
    r.codigo = conEstado && c.motor() == Motor::Postgres ? e.SQLState
               : e.NativeError != 0                      ? QString::number(e.NativeError)
                                                         : QString();
    r.nombraDatos = conEstado ? e.SQLState.startsWith(QLatin1String("22")) || e.SQLState.startsWith(QLatin1String("23"))
                              : e.Number == errbd::kViolacionIntegridad;
}

// Any failure undoes the whole batch: a savepoint a round trip is enough.
constexpr Conexion::DeshaceEnOrden kTodoElLote = Conexion::DeshaceEnOrden::Viaje;

// The texts in order; each counted one alone, for its rows. The first counted text that
// changed no row, empty when every one changed some.
QString EjecutaContando(Conexion& c, const QStringList& lote, const QSet<QString>& contadas) {
    if (contadas.isEmpty()) {
        c.EjecutaEnOrden(lote, kTodoElLote);
        return QString();
    }
    QStringList tramo;
    for (const QString& t : lote) {
        if (!contadas.contains(t)) {
            tramo << t;
            continue;
        }
        c.EjecutaEnOrden(std::exchange(tramo, {}), kTodoElLote);
        long long filas = 0;
        c.Execute(t, &filas);
        if (filas < 1) return t;
    }
    c.EjecutaEnOrden(tramo, kTodoElLote);
    return QString();
}

bool ConCaracterNulo(const QStringList& piezas) {
    for (const QString& p : piezas)
        if (p.contains(QChar(0))) return true;
    return false;
}

// A text with the character 0 is refused before anything is sent, on every engine: the server's
// client library would cut the statement there and the embedded engine would store it.
void RechazaCaracterNulo(ResultadoLote& r) {
    const ErrorBD e = ErrorCaracterNulo();
    r.fallo = true;
    r.nativo = e.NativeError;
    r.descripcion = e.Description;
    r.codigo = e.SQLState;
    r.nombraDatos = true;
}
}  // namespace

QString lote_grabacion::TextoSinEnviar() { return QStringLiteral("No hay conexión con el servidor: no se grabó nada."); }

QString ArmaScriptGrabacion(const ListaDeSentencias& lista, const QString& sqlUltimoNroNCPE,
                            const QString& scriptCCosto, const QString& eliminaciones) {
    const QString inicio = QStringLiteral("BEGIN TRANSACTION ");
    const QStringList& entradas = lista.Entradas();
    // The whole save's text, hundreds of rows: its room taken once.
    qsizetype largo = inicio.size() + eliminaciones.size() + scriptCCosto.size() + sqlUltimoNroNCPE.size() + 7;
    for (const QString& entrada : entradas) largo += 1 + entrada.size();
    QString script;
    script.reserve(largo);
    script += inicio + kCR + kCR + eliminaciones + scriptCCosto + kCR + kCR;
    for (const QString& entrada : entradas) {
        script += kCR;
        script += entrada;
    }
    script += kCR + kCR + sqlUltimoNroNCPE + kCR;
    return script;
}

QStringList PiezasDeGrabacion(const ListaDeSentencias& lista, const QString& sqlUltimoNroNCPE,
                              const QString& scriptCCosto, const QStringList& eliminaciones) {
    QStringList piezas = eliminaciones;
    piezas << scriptCCosto;
    piezas << lista.Entradas();
    piezas << sqlUltimoNroNCPE;
    QStringList r;
    for (const QString& p : piezas)
        if (!p.trimmed().isEmpty()) r << p;
    return r;
}

ResultadoLote CorreLote(const QStringList& piezas, const std::function<bool()>& yaGrabado,
                        const std::function<bool(QStringList&)>& prepara, const QStringList& alFinal,
                        const QSet<QString>& contadas, const std::function<QStringList()>& previas) {
    ResultadoLote r;
    // The command's held settings go with the document; a batch that does not commit hands
    // them back.
    const QList<EscrituraRetenida> retenidas = TomaEscrituras();
    bool confirmado = false;
    // A closing statement that failed is told as the data layer tells it, once the
    // transaction is over, and only when the document was committed.
    QList<std::pair<ErrorBD, QString>> fallasAlFinal;
    const auto alTerminar = qScopeGuard([&] {
        if (!confirmado) DevuelveEscrituras(retenidas);
        else for (const auto& [error, sql] : fallasAlFinal) gDB().InformaFallaSentencia(error, sql);
    });
    DB_Dll& db = gDB();
    if (!db.AsegurarConexion()) {
        r.fallo = r.sinEnviar = true;
        r.nativo = lote_grabacion::kSinEnviar;
        r.descripcion = lote_grabacion::TextoSinEnviar();
        return r;
    }
    Conexion& c = db.gCnn();
    c.Errors.clear();
    if (ConCaracterNulo(piezas)) {
        RechazaCaracterNulo(r);
        return r;
    }
    try {
        GuardaTransaccion guarda(c);
        const auto falla = [&](const ExcepcionBD& e) {
            r.fallo = true;
            r.nativo = e.error.NativeError;
            r.descripcion = e.error.Description;
            Codigo(r, c, e.error);
            r.conexionPerdida = Perdida(c, e.error);
            guarda.Deshace();
            c.Errors.clear();
        };
        QStringList lote = piezas;
        if (previas) {
            try {
                c.EjecutaEnOrden(previas(), kTodoElLote);
            } catch (const ExcepcionBD& e) {
                falla(e);
                return r;
            }
        }
        if (prepara) {
            bool sigue = false;
            const long long fallas = c.Fallas();
            try {
                sigue = prepara(lote);
            } catch (const ExcepcionBD& e) {
                falla(e);
                return r;
            }
            // A read its routine passed over still fails the batch: what was decided from it
            // cannot be trusted, and on a server the transaction is already undone.
            if (sigue && c.Fallas() != fallas) {
                falla(ExcepcionBD(c.UltimaFalla()));
                return r;
            }
            if (!sigue) {
                r.fallo = r.detenido = true;
                guarda.Deshace();
                c.Errors.clear();
                return r;
            }
            if (ConCaracterNulo(lote)) {
                guarda.Deshace();
                RechazaCaracterNulo(r);
                return r;
            }
        }
        try {
            r.sinFilas = EjecutaContando(c, lote, contadas);
        } catch (const ExcepcionBD& e) {
            falla(e);
            return r;
        }
        if (!r.sinFilas.isEmpty()) {
            r.fallo = true;
            guarda.Deshace();
            c.Errors.clear();
            return r;
        }
        for (const QString& sql : alFinal) {
            try {
                c.Execute(sql);
            } catch (const ExcepcionBD& e) {
                // Undone alone: the document does not depend on it.
                fallasAlFinal << std::pair{e.error, sql};
            }
            c.Errors.clear();
        }
        CorreEscrituras(retenidas);
        try {
            guarda.Confirma();
            confirmado = true;
        } catch (const ExcepcionBD& e) {
            r.enConfirmacion = true;
            r.conexionPerdida = Perdida(c, e.error);
            r.nativo = e.error.NativeError;
            r.descripcion = e.error.Description;
            Codigo(r, c, e.error);
            c.Errors.clear();
            // The COMMIT may have reached the server before the connection went: look.
            if (r.conexionPerdida && yaGrabado && db.AsegurarConexion() && yaGrabado()) {
                confirmado = true;
                r = ResultadoLote{};
                return r;
            }
            r.fallo = true;
            return r;
        }
    } catch (const ExcepcionBD& e) {
        // BEGIN refused.
        r.fallo = true;
        r.nativo = e.error.NativeError;
        r.descripcion = e.error.Description;
        Codigo(r, c, e.error);
        r.conexionPerdida = Perdida(c, e.error);
        c.Errors.clear();
    }
    return r;
}
