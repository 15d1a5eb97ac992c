// The sales desk.
#include <QApplication>

#include "access/BaseServidor.h"
#include "app/SenalesFatales.h"
#include "entry/startup/FrmMvVentas.h"
#include "montaje/Montaje.h"
#include "sesion/Inicio.h"
#include "sync/ModGruposEmp.h"
#include "platform/utilidades/CajaError.h"
#include "platform/utilidades/EntornoInicial.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Memoria.h"

int main(int argc, char** argv) {
    // The password given in the environment leaves the block the process started with, which its
    // user and root read in /proc/PID/environ, before anything else runs; the start takes it from
    // the process's own environment and removes it there.
    entorno::SacaDelBloqueInicial(kVariableClave);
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
