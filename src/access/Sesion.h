#pragma once
// The session's shared objects and globals, set at start-up. Tests set and reset them
// through their fixture.
#include <QString>

#include "platform/Currency.h"

class DB_Dll;

// The main database object, created on first use.
DB_Dll& gDB();
// Releases the main database object (shutdown, tests).
void LiberaGDB();

// The statistics database object, created on first use. It is not released at shutdown;
// tests release it here.
DB_Dll& gDBEstadisticas();
void LiberaGDBEstadisticas();

// Every global below back to its start value, and the settings cache emptied (tests).
// The database objects are left alone.
void ReiniciaSesion();

// Connection and identity of the session.
extern QString gUsuarioLogeado;
extern QString gCaja;                 // cash box, "1" unless the command line names one
extern QString gUnegocio;             // business unit of the user ("   1" when the user has none)
extern QString gParametroAdicional;   // mode word
extern QString gMaquinaUsuario;       // machine and system user key of the INI sections
extern QString gCadenaODBC;           // connection text for reports

// Start-up settings (CfgMasUsadas).
extern bool gMostrarStockenConsultas;
extern QString gTituloClientes;
extern QString gTituloProveedores;
extern bool gExigeClaveConsultaLike;
extern bool gUsaConsultaLike;
extern QString gCantidadDecimales;    // decimals of amounts, as the setting's text
extern bool gUsaMultilesMonedas;
extern bool gUsaFacturaProforma;
extern bool gUsaStkStockUDKG;
extern QString gUnidadMedidaM3;
extern QString gUnidadMedidaBL;
extern QString gUnidadMedidaKG;
extern int gPeriodo;                  // accounting period
extern bool gRazonSocialPorUneg;
extern int gColorFondo;               // RGB colours of fields
extern int gColorLetra;
extern bool gVModificaCPrecio;
extern bool gMaderera;
extern QString gMadTiras;
extern QString gMadP2;
extern QString gMadML;
extern QString gMadM2;
extern QString gMadHojas;
extern QString gMadMLP2;
extern QString gMadM2P2;
extern QString gMadMLM2;
extern Currency gMaxDto;              // discount limits, percentages held as fixed point
extern Currency gMaxDtoProforma;
extern bool gPideClaveStockNeg;
extern bool gPideClaveMarkUpBase;
extern bool gPideClaveLimiteCredito;
extern bool gBloqueoActivo;
extern bool gUtilizarFechaDia;
extern bool gAsignaLoteAutoIng;
extern bool gAsignaLoteAutoIngOP;
extern int gCondIvaEmpresa;           // company VAT condition
extern QString gCondIvaUnegocio;      // VAT condition of the last business unit looked up
extern QString gTopDefault;           // row limit of lookups
