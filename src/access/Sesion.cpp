/*
 * Holds the session's state in two independent halves: four database objects reached only through
 * accessor functions, and one struct of settings reached through global references. The references
 * are bound once to the struct's members, so a write through a name or through the struct is the
 * same write. Resetting the settings and releasing the databases are separate calls, and neither
 * does the other's work.
 */
#include "access/Sesion.h"

#include "access/Configuracion.h"
#include "access/DB_Dll.h"

namespace {
// One holder for each database, private to this unit, so releasing one leaves the other three as
// they were.
ObjetoPerezoso<DB_Dll> gObjetoDB;
ObjetoPerezoso<DB_Dll> gObjetoDBEstadisticas;
ObjetoPerezoso<DB_Dll> gObjetoDBTPV;
ObjetoPerezoso<DB_Dll> gObjetoDBRemota;
}  // namespace

DB_Dll& gDB() { return gObjetoDB(); }
void LiberaGDB() { gObjetoDB.Libera(); }
DB_Dll& gDBEstadisticas() { return gObjetoDBEstadisticas(); }
void LiberaGDBEstadisticas() { gObjetoDBEstadisticas.Libera(); }
DB_Dll& gDBTPV() { return gObjetoDBTPV(); }
void LiberaGDBTPV() { gObjetoDBTPV.Libera(); }
DB_Dll& gDBRemota() { return gObjetoDBRemota(); }
void LiberaGDBRemota() { gObjetoDBRemota.Libera(); }

EstadoSesion gEstadoSesion;

void ReiniciaSesion() {
    // Assigns into the existing object instead of replacing it, so the references below stay bound
    // and show the start values at once: a gCaja of "3" reads "1" again and gTimeOutComandos
    // returns to 45. Members without a reference, such as gAvisoEstadisticasSinLogin, are reset
    // too.
    gEstadoSesion = EstadoSesion{};
    // Settings read into the globals are read again from the table, not from the cache.
    ReiniciaConfiguracion();
}

// The settings, the user's identity included, survive this call. A database object added above
// needs its release added here as well.
void LiberaObjetosSesion() {
    LiberaGDB();
    LiberaGDBEstadisticas();
    LiberaGDBTPV();
    LiberaGDBRemota();
}

// A new global needs its member in the struct, its extern line in the header and its binding here.
// The types must match exactly, since a non-const reference cannot bind to a member of another
// type.
QString& gUsuarioLogeado = gEstadoSesion.gUsuarioLogeado;
QString& gCaja = gEstadoSesion.gCaja;
QString& gUnegocio = gEstadoSesion.gUnegocio;
QString& gParametroAdicional = gEstadoSesion.gParametroAdicional;
QString& gMaquinaUsuario = gEstadoSesion.gMaquinaUsuario;
QString& gCadenaODBC = gEstadoSesion.gCadenaODBC;
bool& gMostrarStockenConsultas = gEstadoSesion.gMostrarStockenConsultas;
QString& gTituloClientes = gEstadoSesion.gTituloClientes;
QString& gTituloProveedores = gEstadoSesion.gTituloProveedores;
bool& gExigeClaveConsultaLike = gEstadoSesion.gExigeClaveConsultaLike;
bool& gUsaConsultaLike = gEstadoSesion.gUsaConsultaLike;
QString& gCantidadDecimales = gEstadoSesion.gCantidadDecimales;
bool& gUsaMultilesMonedas = gEstadoSesion.gUsaMultilesMonedas;
bool& gUsaFacturaProforma = gEstadoSesion.gUsaFacturaProforma;
bool& gUsaStkStockUDKG = gEstadoSesion.gUsaStkStockUDKG;
QString& gUnidadMedidaM3 = gEstadoSesion.gUnidadMedidaM3;
QString& gUnidadMedidaBL = gEstadoSesion.gUnidadMedidaBL;
QString& gUnidadMedidaKG = gEstadoSesion.gUnidadMedidaKG;
int& gPeriodo = gEstadoSesion.gPeriodo;
bool& gRazonSocialPorUneg = gEstadoSesion.gRazonSocialPorUneg;
int& gColorFondo = gEstadoSesion.gColorFondo;
int& gColorLetra = gEstadoSesion.gColorLetra;
bool& gVModificaCPrecio = gEstadoSesion.gVModificaCPrecio;
bool& gMaderera = gEstadoSesion.gMaderera;
QString& gMadTiras = gEstadoSesion.gMadTiras;
QString& gMadP2 = gEstadoSesion.gMadP2;
QString& gMadML = gEstadoSesion.gMadML;
QString& gMadM2 = gEstadoSesion.gMadM2;
QString& gMadHojas = gEstadoSesion.gMadHojas;
QString& gMadMLP2 = gEstadoSesion.gMadMLP2;
QString& gMadM2P2 = gEstadoSesion.gMadM2P2;
QString& gMadMLM2 = gEstadoSesion.gMadMLM2;
Currency& gMaxDto = gEstadoSesion.gMaxDto;
Currency& gMaxDtoProforma = gEstadoSesion.gMaxDtoProforma;
Currency& gDtoMaximoCliente = gEstadoSesion.gDtoMaximoCliente;
Currency& gDtoMaximoVendedor = gEstadoSesion.gDtoMaximoVendedor;
bool& gPideClaveStockNeg = gEstadoSesion.gPideClaveStockNeg;
bool& gPideClaveMarkUpBase = gEstadoSesion.gPideClaveMarkUpBase;
bool& gPideClaveLimiteCredito = gEstadoSesion.gPideClaveLimiteCredito;
bool& gBloqueoActivo = gEstadoSesion.gBloqueoActivo;
bool& gUtilizarFechaDia = gEstadoSesion.gUtilizarFechaDia;
bool& gAsignaLoteAutoIng = gEstadoSesion.gAsignaLoteAutoIng;
bool& gAsignaLoteAutoIngOP = gEstadoSesion.gAsignaLoteAutoIngOP;
int& gCondIvaEmpresa = gEstadoSesion.gCondIvaEmpresa;
QString& gCondIvaUnegocio = gEstadoSesion.gCondIvaUnegocio;
QString& gTopDefault = gEstadoSesion.gTopDefault;
// Starts and resets to one blank, not to empty, so isEmpty() does not tell that the setting is
// missing.
QString& gTipoEAN = gEstadoSesion.gTipoEAN;
QString& gDecimalesEAN = gEstadoSesion.gDecimalesEAN;
bool& gModoTPV = gEstadoSesion.gModoTPV;
int& gFlatToolbars = gEstadoSesion.gFlatToolbars;
int& gTimeOutComandos = gEstadoSesion.gTimeOutComandos;
QString& RutaPrograma = gEstadoSesion.RutaPrograma;
QString& gPasswordUsuario = gEstadoSesion.gPasswordUsuario;
long long& gIdControlAcceso = gEstadoSesion.gIdControlAcceso;
int& gLenDescripcion = gEstadoSesion.gLenDescripcion;
bool& gCpteAutomatico = gEstadoSesion.gCpteAutomatico;
bool& gCargaDesdeFormPedido = gEstadoSesion.gCargaDesdeFormPedido;
QString& gAlicuotaIIBBOnLine = gEstadoSesion.gAlicuotaIIBBOnLine;
