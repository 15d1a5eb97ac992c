#include "access/Sesion.h"

#include <memory>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"

namespace {
std::unique_ptr<DB_Dll>& ObjetoDB() {
    static std::unique_ptr<DB_Dll> db;
    return db;
}

std::unique_ptr<DB_Dll>& ObjetoDBEstadisticas() {
    static std::unique_ptr<DB_Dll> db;
    return db;
}
}  // namespace

DB_Dll& gDB() {
    auto& db = ObjetoDB();
    if (!db) db = std::make_unique<DB_Dll>();
    return *db;
}

void LiberaGDB() { ObjetoDB().reset(); }

DB_Dll& gDBEstadisticas() {
    auto& db = ObjetoDBEstadisticas();
    if (!db) db = std::make_unique<DB_Dll>();
    return *db;
}

void LiberaGDBEstadisticas() { ObjetoDBEstadisticas().reset(); }

QString gUsuarioLogeado;
QString gCaja = QStringLiteral("1");
QString gUnegocio;
QString gParametroAdicional;
QString gMaquinaUsuario;
QString gCadenaODBC;

bool gMostrarStockenConsultas = false;
QString gTituloClientes;
QString gTituloProveedores;
bool gExigeClaveConsultaLike = false;
bool gUsaConsultaLike = false;
QString gCantidadDecimales;
bool gUsaMultilesMonedas = false;
bool gUsaFacturaProforma = false;
bool gUsaStkStockUDKG = false;
QString gUnidadMedidaM3;
QString gUnidadMedidaBL;
QString gUnidadMedidaKG;
int gPeriodo = 0;
bool gRazonSocialPorUneg = false;
int gColorFondo = 0;
int gColorLetra = 0;
bool gVModificaCPrecio = false;
bool gMaderera = false;
QString gMadTiras;
QString gMadP2;
QString gMadML;
QString gMadM2;
QString gMadHojas;
QString gMadMLP2;
QString gMadM2P2;
QString gMadMLM2;
Currency gMaxDto;
Currency gMaxDtoProforma;
bool gPideClaveStockNeg = false;
bool gPideClaveMarkUpBase = false;
bool gPideClaveLimiteCredito = false;
bool gBloqueoActivo = false;
bool gUtilizarFechaDia = false;
bool gAsignaLoteAutoIng = false;
bool gAsignaLoteAutoIngOP = false;
int gCondIvaEmpresa = 0;
QString gCondIvaUnegocio;
QString gTopDefault;

void ReiniciaSesion() {
    gUsuarioLogeado.clear();
    gCaja = QStringLiteral("1");
    gUnegocio.clear();
    gParametroAdicional.clear();
    gMaquinaUsuario.clear();
    gCadenaODBC.clear();

    gMostrarStockenConsultas = false;
    gTituloClientes.clear();
    gTituloProveedores.clear();
    gExigeClaveConsultaLike = false;
    gUsaConsultaLike = false;
    gCantidadDecimales.clear();
    gUsaMultilesMonedas = false;
    gUsaFacturaProforma = false;
    gUsaStkStockUDKG = false;
    gUnidadMedidaM3.clear();
    gUnidadMedidaBL.clear();
    gUnidadMedidaKG.clear();
    gPeriodo = 0;
    gRazonSocialPorUneg = false;
    gColorFondo = 0;
    gColorLetra = 0;
    gVModificaCPrecio = false;
    gMaderera = false;
    for (QString* t : {&gMadTiras, &gMadP2, &gMadML, &gMadM2, &gMadHojas, &gMadMLP2, &gMadM2P2, &gMadMLM2}) t->clear();
    gMaxDto = Currency();
    gMaxDtoProforma = Currency();
    gPideClaveStockNeg = false;
    gPideClaveMarkUpBase = false;
    gPideClaveLimiteCredito = false;
    gBloqueoActivo = false;
    gUtilizarFechaDia = false;
    gAsignaLoteAutoIng = false;
    gAsignaLoteAutoIngOP = false;
    gCondIvaEmpresa = 0;
    gCondIvaUnegocio.clear();
    gTopDefault.clear();

    ReiniciaConfiguracion();
}
