// The sales desk.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>

#include "access/BaseEmbebida.h"
#include "access/BaseServidor.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "montaje/Montaje.h"
#include "platform/controles/BarraEstadoPaneles.h"
#include "sesion/BarraEstado.h"
#include "sesion/Inicio.h"
#include "platform/dialogos/Dialogos.h"
#include "ui/appearance/ModEstilos.h"

namespace {
const QString kBaseDemo = QStringLiteral("ZELQUOR_DEMO");

// The embedded demo company and its statistics database, created on first start.
bool PreparaBasesDemo() {
    const QString principal = DB_Dll::RutaBaseEmbebida(kBaseDemo);
    const QString estadisticas = QFileInfo(principal).dir().filePath(kBaseEstadisticas + QStringLiteral(".sqlite"));
    try {
        if (!QFileInfo::exists(principal)) CreaBaseEmbebida(principal, true);
        if (!QFileInfo::exists(estadisticas)) CreaBaseEmbebida(estadisticas, false);
        return true;
    } catch (const ExcepcionBD& e) {
        dlg::MsgBox(QStringLiteral("No se pudo crear la base de datos de demostración:\n") + e.error.Description,
                    dlg::vbCritical, QStringLiteral("Aviso al operador!!!"));
        return false;
    }
}
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // "--crea-base-pg HOST[:PORT] BASE [--demo] ...": a database on a PostgreSQL server, then out.
    if (app.arguments().value(1) == QLatin1String("--crea-base-pg")) return CreaBaseDesdeArgumentos(app.arguments().mid(2));
    QCoreApplication::setOrganizationName(QStringLiteral("Zelquor"));
    QCoreApplication::setApplicationName(QStringLiteral("ZelquorMain"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    if (!PreparaBasesDemo()) return 1;
    MontaPrograma();

    // Until the entry window is built, this one carries its title and status bar.
    QMainWindow ventana;
    ventana.setObjectName(QStringLiteral("FrmMvVentas"));
    ventana.setWindowTitle(QStringLiteral("Carga de Comprobantes de Ventas"));
    auto* barra = new BarraEstadoPaneles(&ventana);
    barra->setObjectName(QStringLiteral("sbStatusBar"));
    PreparaBarraEstado(barra);
    ventana.setStatusBar(barra);
    ventana.resize(1024, 700);

    // No command line: the connection dialog asks (the session starts here or the program ends).
    QString cadena;
    VerificaConexion(false, QString(), cadena, 3);

    auto* centro = new QLabel(QStringLiteral("Base de datos: ") + gDB().gDbName + QStringLiteral("\nUsuario: ") + gUsuarioLogeado,
                              &ventana);
    centro->setAlignment(Qt::AlignCenter);
    ventana.setCentralWidget(centro);
    // The theme of this user and database, known once connected.
    AplicaEstiloFormulario(&ventana, true, -1);
    AsignaIconoFormulario(&ventana);
    ventana.show();
    MuestraBarraEstado(barra, QString());
    const int r = app.exec();
    LiberaObjetosGlobales();
    return r;
}
