#include "entry/startup/FrmMvVentasGlobales.h"

#include <memory>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"

QString gTipoEAN = QStringLiteral(" ");
QString gDecimalesEAN;
bool gModoTPV = false;

namespace {
std::unique_ptr<DB_Dll>& ObjetoDBTPV() {
    static std::unique_ptr<DB_Dll> db;
    return db;
}
}  // namespace

DB_Dll& gDBTPV() {
    auto& db = ObjetoDBTPV();
    if (!db) db = std::make_unique<DB_Dll>();
    return *db;
}

void LiberaGDBTPV() { ObjetoDBTPV().reset(); }

void LeeConfiguracionCodigosBarra() {
    gTipoEAN = Cfg(QStringLiteral("TIPOEAN"));
    gDecimalesEAN = Cfg(QStringLiteral("DECIMALESEAN")).trimmed();
}
