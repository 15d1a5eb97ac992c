#include "ui/ConexionDeCadena.h"

#include "access/DB_Dll.h"
#include "access/Sesion.h"

bool AbreBaseDeCadena(DB_Dll& base, const QString& cadena, ErrorPrograma* error) {
    if (cadena.trimmed().isEmpty()) {
        if (error) *error = {3709, QStringLiteral("No hay cadena de conexión."), QString()};
        return false;
    }
    // The server name chooses the engine, as it does for the main object.
    base.gServidor = ParametroConexion(cadena, QStringLiteral("Server"));
    // The main object's server, reached the way the main object reaches it.
    base.gModoSSL = gDB().gModoSSL;
    base.gCertificadoCA = gDB().gCertificadoCA;
    base.gLimites = gDB().gLimites;
    // ... as the same desk user.
    base.gLoginPorUsuario = gDB().gLoginPorUsuario;
    base.gCnn().Errors.clear();
    base.OpenServerADODB(false, 3, cadena, false, false);
    if (base.gOpenFlag && base.gCnn().State() == Conexion::adStateOpen) return true;
    if (error) {
        const auto& errores = base.gCnn().Errors;
        *error = errores.isEmpty() ? ErrorPrograma{3709, QStringLiteral("No se pudo abrir la conexión."), QString()}
                                   : ErrorPrograma{errores.first().Number, errores.first().Description, errores.first().Source};
    }
    return false;
}
