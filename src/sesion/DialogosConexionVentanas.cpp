#include "sesion/DialogosConexionVentanas.h"

#include <QComboBox>
#include <QLineEdit>

#include "platform/dialogos/Dialogos.h"
#include "sesion/frmAcceso.h"
#include "sesion/frmReconectar.h"

bool DialogosConexionVentanas::PideDatosConexion(DatosAcceso& datos) {
    frmAcceso dialogo;
    dialogo.TxtDbName->setText(datos.base);
    dialogo.TxtServidor->setText(datos.servidor);
    dialogo.TxtUserId->setText(datos.usuario);
    dialogo.TxtUserPassword->setText(datos.clave);
    dialogo.CboPlataformaDB->setCurrentIndex(0);
    dlg::MostrarModal(dialogo);
    if (!dialogo.Aceptar) return false;
    datos.base = dialogo.TxtDbName->text();
    datos.servidor = dialogo.TxtServidor->text();
    datos.usuario = dialogo.TxtUserId->text();
    datos.clave = dialogo.TxtUserPassword->text();
    datos.oracle = dialogo.CboPlataformaDB->currentIndex() == 1;
    return true;
}

bool DialogosConexionVentanas::Reconecta(int intentos, const QString& texto, int esperaMs,
                                         const std::function<bool()>& intenta) {
    frmReconectar ventana;
    return ventana.Ejecuta(intentos, texto, esperaMs, intenta);
}
