// The sales desk.
#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "access/BaseEmbebida.h"
#include "access/BaseServidor.h"
#include "access/DB_Dll.h"
#include "app/SenalesFatales.h"
#include "entry/startup/FrmMvVentas.h"
#include "montaje/Montaje.h"
#include "sesion/Inicio.h"
#include "sync/ModGruposEmp.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/CajaError.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Memoria.h"

namespace {
const QString kBaseDemo = QStringLiteral("ZELQUOR_DEMO");
const QString kBaseDemoPuntoDeVenta = QStringLiteral("ZELQUOR_DEMO_TPV1");

// The embedded demo company and its statistics database, created on first start.
bool PreparaBasesDemo() {
    const QString principal = DB_Dll::RutaBaseEmbebida(kBaseDemo);
    const QString estadisticas = QFileInfo(principal).dir().filePath(kBaseEstadisticas + QStringLiteral(".sqlite"));
    const QString puntoDeVenta = DB_Dll::RutaBaseEmbebida(kBaseDemoPuntoDeVenta);
    try {
        if (!QFileInfo::exists(principal)) CreaBaseEmbebida(principal, true);
        if (!QFileInfo::exists(estadisticas)) CreaBaseEmbebida(estadisticas, false);
        // The demo's reachable point of sale, which replication copies master rows to.
        if (!QFileInfo::exists(puntoDeVenta)) CreaBaseEmbebida(puntoDeVenta, false);
        return true;
    } catch (const ExcepcionBD& e) {
        dlg::MsgBox(QStringLiteral("No se pudo crear la base de datos de demostración:\n") + e.error.Description,
                    dlg::vbCritical, QStringLiteral("Aviso al operador!!!"));
        return false;
    }
}
}  // namespace

int main(int argc, char** argv) {
    AjustaMemoriaDelProceso();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Zelquor"));
    QCoreApplication::setApplicationName(QStringLiteral("ZelquorMain"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    // A crash leaves its line in the error log of the data folder the names above give.
    InstalaAvisoSenalesFatales(RutaLogErrores(), identidad::NombreArchivoPrograma());
    // "--crea-base-pg HOST[:PORT] BASE [--demo] ...": a database on a PostgreSQL server, then out;
    // after the names above, so the desks' login lands in the data folder the desk reads.
    if (app.arguments().value(1) == QLatin1String("--crea-base-pg")) return CreaBaseDesdeArgumentos(app.arguments().mid(2));
    // "--escritorio": the desktop's menu entry, on the demo until a company is set up.
    if (app.arguments().value(1) == QLatin1String("--escritorio")) PreparaInicioEscritorio();
    if (!PreparaBasesDemo()) return 1;
    MontaPrograma();

    // The entry window is the program: its load connects, logs in and prepares the first document.
    FrmMvVentas ventana;
    ventana.Form_Load();
    ventana.show();
    // What a replication cut short left on a point of sale goes now, whole.
    ReanudaReplicaciones();
    const int r = app.exec();
    LiberaObjetosGlobales();
    return r;
}
