#include "sesion/EnlaceTPV.h"

#include <QCoreApplication>
#include <QDateTime>
#include <exception>
#include <memory>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ManejaError.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "sesion/Inicio.h"
#include "sesion/Lanzador.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"

namespace {

constexpr int kTiempoComandoRemoto = 360;
constexpr int kLargoCodigoTPV = 4;
const QString kRutina = QStringLiteral("Conexion Base Remota");

// Runs one step under the routine's error rule: a closed-object error is passed over, any
// other goes to the error box, where Retry runs the step again. False means: leave with False.
template <typename F>
bool Paso(F&& f) {
    for (;;) {
        ErrorPrograma error;
        try {
            f();
            return true;
        } catch (const ExcepcionBD& e) {
            if (e.error.Number == errbd::kObjetoCerrado) return true;
            error = ErrorDe(e);
        } catch (const std::exception& e) {
            error = ErrorPrograma{5, QString::fromLocal8Bit(e.what()), QString()};
        }
        if (ManejaError(error, dlg::vbRetryCancel, kRutina) != dlg::vbRetry) return false;
    }
}

void Abre(DB_Dll& r) {
    QCoreApplication::processEvents();
    r.OpenServerADODB(false, 3, QString(), true, false);
}

void Prepara(DB_Dll& r, const QString& servidor, const QString& base, const QString& usuario, const QString& clave) {
    r.gProveedor = DB_Dll::pSQLOLEDB();
    r.gServidor = QuitaPuertoServidor(servidor.trimmed());
    r.gDbName = base.trimmed();
    r.gUsuario = usuario.trimmed();
    r.gUserPassWord = clave.trimmed();
    FijaTlsBaseDatos(r, r.gDbName);
}

// A blank setting takes its default, which is stored for later runs.
QString ConDefecto(const QString& valor, const QString& clave, const QString& defecto) {
    if (!valor.trimmed().isEmpty()) return valor;
    GrabaCfgKV(clave, defecto, QString(), false, QStringLiteral("DATOS"), true);
    return defecto;
}

// One attempt at the statistics server of the settings; sufijo "" for the first, "1" for
// the fallback. The server and its login are the administrator's to set: the link has no host
// nor login of its own, so an attempt whose server or user is blank is not made (the
// connection stays closed). False when the attempt must stop the routine.
bool IntentoEstadisticas(DB_Dll& r, const QString& sufijo) {
    QString servidor, base, usuario, clave;
    if (!Paso([&] {
            servidor = CfgKV(QStringLiteral("grServer") + sufijo);
            base = CfgKV(QStringLiteral("grdbname") + sufijo);
            usuario = CfgKV(QStringLiteral("gruser") + sufijo);
            clave = CfgKV(QStringLiteral("grpass") + sufijo);
        }))
        return false;
    if (servidor.trimmed().isEmpty() || usuario.trimmed().isEmpty()) return true;
    if (!Paso([&] { base = ConDefecto(base, QStringLiteral("grdbname") + sufijo, BaseEstadisticasRemota()); })) return false;
    return Paso([&] {
        r.gCnn().CommandTimeout = gTimeOutComandos;
        Prepara(r, servidor, base, usuario, clave);
        Abre(r);
    });
}

void Conectada(DB_Dll& r) {
    r.gCnn().DefaultDatabase = r.gDbName;
    r.gCnn().CommandTimeout = kTiempoComandoRemoto;
}

// The master programs of the suite note in the point of sale's row what it has to catch up on.
QStringList MarcasPendientes(const QString& codigo) {
    DB_Dll& db = gDB();
    const QString donde = QStringLiteral(" WHERE CODIGO = ") + db.SQLValue(codigo);
    const QString programa = identidad::NombreArchivoPrograma();
    auto es = [&](const QString& nombre) { return programa.compare(nombre, Qt::CaseInsensitive) == 0; };
    if (es(suite::kMaestroClientes))
        return {QStringLiteral("UPDATE V_TA_TPV SET PEND_CLIENTES= 1, PEND_PROVEEDORES = 1") + donde};
    if (es(suite::kMaestroTablas) || es(suite::kMaestroVendedores))
        return {QStringLiteral("UPDATE V_TA_TPV SET PEND_TABLAS = 1") + donde};
    if (es(suite::kMaestroArticulos) || es(suite::kMaestroArticulosRapido) || es(suite::kEditorPlanillas) ||
        es(suite::kEditorPlanillasLote))
        return {QStringLiteral("UPDATE V_TA_TPV SET PEND_ARTICULOS = 1,PEND_PRECIOS = 1") + donde};
    return {};
}

}  // namespace

QString BaseEstadisticasRemota() { return QStringLiteral("ESTADISTICAS"); }

bool TieneServidorTPV() {
    try {
        return !Cfg(QStringLiteral("TPV_SERVER")).trimmed().isEmpty();
    } catch (...) {
        return false;
    }
}

void ConectaServidorTPV() {
    DB_Dll& tpv = gDBTPV();
    if (tpv.gOpenFlag) {
        tpv.gCnn().Close();
        tpv.gOpenFlag = false;
    }
    const QString base = Cfg(QStringLiteral("TPV_DBNAME")).trimmed();
    const QString servidor = Cfg(QStringLiteral("TPV_SERVER"));
    if (base.isEmpty() || IgualTexto(servidor, "a")) return;
    tpv.gServidor = servidor;
    tpv.gDbName = base;
    tpv.gUsuario = Cfg(QStringLiteral("TPV_USUARIO"));
    tpv.gUserPassWord = Utilidades::DescifraClave(Cfg(QStringLiteral("TPV_PASSWORD")));
    FijaTlsBaseDatos(tpv, base);
    tpv.OpenServerADODB(false, 3, QString(), true, false);
    if (!tpv.gOpenFlag)
        dlg::MsgBox(QStringLiteral("No se pudo conectar al servidor central, se encuentra trabajando en modo local."),
                    dlg::vbCritical, QStringLiteral("Aviso al operador!"));
}

bool ConexionBaseRemota(const QString& Servidor, const QString& Base, const QString& Usuario, const QString& Password,
                        const QString& Codigo, const QString& Puerto) {
    // A MySQL port: not a server this link speaks to.
    if (Utilidades::ValorCampoTexto(Puerto).trimmed() == QLatin1String("3306")) return false;
    DB_Dll& r = gDBRemota();
    if (!Paso([&] {
            if (r.gOpenFlag) {
                r.gCnn().Close();
                r.gOpenFlag = false;
            }
        }))
        return false;

    if (Servidor.trimmed().isEmpty()) {
        if (!IntentoEstadisticas(r, QString())) return false;
        if (!r.gOpenFlag && (!IntentoEstadisticas(r, QStringLiteral("1")) || !r.gOpenFlag)) return false;
        return Paso([&] { Conectada(r); }) && r.gOpenFlag;
    }

    if (!Paso([&] {
            Prepara(r, Servidor, Base, Usuario, Password);
            Abre(r);
        }))
        return false;

    if (!r.gOpenFlag) {
        MarcaConexionTPV(Codigo, false);
        return false;
    }
    if (!Paso([&] { Conectada(r); })) return false;
    MarcaConexionTPV(Codigo, true);
    return r.gOpenFlag;
}

void MarcaConexionTPV(const QString& Codigo, bool Conectado) {
    if (Codigo.isEmpty()) return;
    DB_Dll& db = gDB();
    // Fitted to the column's width, so a code given trimmed ("1") still finds its row ("   1").
    const QString codigo = Utilidades::AjustaLargo(Codigo, kLargoCodigoTPV);
    if (Conectado) {
        Paso([&] {
            db.EjecutaConsultaSQL(QStringLiteral("UPDATE V_TA_TPV SET CONECTADO = 1 WHERE CODIGO = ") + db.SQLValue(codigo));
        });
        return;
    }
    Paso([&] {
        const QDateTime ahora = ObtieneFechaServidor();
        // The engine's own date literal: a regional date text would be read differently
        // by servers with other date settings.
        db.EjecutaConsultaSQL(QStringLiteral("UPDATE V_TA_TPV SET CONECTADO = 0, ULTIMA_DETECCION = ") +
                              db.SQLValue(ahora) + QStringLiteral(" WHERE CODIGO = ") + db.SQLValue(codigo));
    });
    for (const QString& sql : MarcasPendientes(codigo)) Paso([&] { db.EjecutaConsultaSQL(sql); });
}
