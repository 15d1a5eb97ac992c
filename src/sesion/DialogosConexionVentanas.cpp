#include "sesion/DialogosConexionVentanas.h"

#include <QComboBox>
#include <QLineEdit>

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "platform/dialogos/Dialogos.h"
#include "sesion/Inicio.h"
#include "sesion/frmAcceso.h"
#include "sesion/frmReconectar.h"

bool DialogosConexionVentanas::PideDatosConexion(DB_Dll& db, bool& oracle) {
    // The main connection logs in as the desk user: its dialog asks for what the command line
    // gives (server, database, the desk's user and password) and reads it the same way.
    const bool escritorio = &db == &gDB();
    frmAcceso dialogo;
    dialogo.TxtDbName->setText(db.gDbName);
    dialogo.TxtServidor->setText(db.gServidor);
    dialogo.TxtUserId->setText(escritorio ? gUsuarioLogeado : db.gUsuario);
    dialogo.TxtUserPassword->setText(escritorio ? gPasswordUsuario : db.gUserPassWord);
    dialogo.CboPlataformaDB->setCurrentIndex(0);
    dlg::MostrarModal(dialogo);
    if (!dialogo.Aceptar) return false;
    const QString servidor = dialogo.TxtServidor->text();
    oracle = dialogo.CboPlataformaDB->currentIndex() == 1;
    if (escritorio) {
        gUsuarioLogeado = dialogo.TxtUserId->text();
        gPasswordUsuario = dialogo.TxtUserPassword->text();
        FijaDatosInicio(db, servidor, dialogo.TxtDbName->text(), gUsuarioLogeado, gPasswordUsuario);
        // A server named with "#" stays Oracle's, as the dialog keeps it.
        if (servidor.trimmed().startsWith(QLatin1Char('#'))) oracle = true;
        if (!oracle) PreparaBasesDemo(servidor, dialogo.TxtDbName->text());
        return true;
    }
    db.gDbName = dialogo.TxtDbName->text();
    db.gServidor = servidor;
    db.gUsuario = dialogo.TxtUserId->text();
    db.gUserPassWord = dialogo.TxtUserPassword->text();
    return true;
}

bool DialogosConexionVentanas::Reconecta(int intentos, const QString& texto, int esperaMs,
                                         const std::function<bool()>& intenta) {
    frmReconectar ventana;
    return ventana.Ejecuta(intentos, texto, esperaMs, intenta);
}
