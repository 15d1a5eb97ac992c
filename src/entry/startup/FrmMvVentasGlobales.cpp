/*
 * Reads the two in-store bar-code settings into session globals, trimming only DECIMALESEAN.
 */
#include "entry/startup/FrmMvVentasGlobales.h"

#include "access/Configuracion.h"
#include "access/Sesion.h"

void LeeConfiguracionCodigosBarra() {
    gTipoEAN = Cfg(QStringLiteral("TIPOEAN"));
    gDecimalesEAN = Cfg(QStringLiteral("DECIMALESEAN")).trimmed();
}
