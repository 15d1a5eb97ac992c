// The sales desk.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include "access/BaseEmbebida.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"

namespace {
constexpr auto kBaseDemo = "ZELQUOR_DEMO";

// The embedded demo database, created on first start.
bool PreparaBaseDemo(QString& archivo) {
    archivo = DB_Dll::RutaBaseEmbebida(QString::fromLatin1(kBaseDemo));
    if (QFileInfo::exists(archivo)) return true;
    try {
        CreaBaseEmbebida(archivo, true);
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
    QCoreApplication::setOrganizationName(QStringLiteral("Zelquor"));
    QCoreApplication::setApplicationName(QStringLiteral("ZelquorMain"));

    QString archivo;
    if (!PreparaBaseDemo(archivo)) return 1;
    DB_Dll& db = gDB();
    db.gServidor.clear();
    db.gDbName = archivo;
    db.gUsuario = QStringLiteral("DEMO");
    db.OpenServerADODB();
    if (!db.gOpenFlag) {
        dlg::MsgBox(QStringLiteral("No se pudo abrir la base de datos \"") + archivo + QStringLiteral("\"."), dlg::vbCritical,
                    QStringLiteral("Aviso al operador!!!"));
        return 1;
    }

    QMainWindow ventana;
    ventana.setObjectName(QStringLiteral("FrmMvVentas"));
    ventana.setWindowTitle(QStringLiteral("Carga de Comprobantes de Ventas"));
    auto* centro = new QLabel(QStringLiteral("Base de datos: ") + QDir::toNativeSeparators(archivo), &ventana);
    centro->setAlignment(Qt::AlignCenter);
    ventana.setCentralWidget(centro);
    ventana.statusBar()->showMessage(QStringLiteral("Usuario: ") + db.gUsuario);
    ventana.resize(1024, 700);
    ventana.show();
    const int r = app.exec();
    LiberaGDB();
    return r;
}
