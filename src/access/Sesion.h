#pragma once
// The session's shared objects and globals, set at start-up. Every global is a member of one
// struct whose initialisers are its start values; the names the program uses refer to them.
#include <QString>

#include "platform/Currency.h"
#include "platform/ObjetoPerezoso.h"

class DB_Dll;

// The main database object, created on first use.
DB_Dll& gDB();
// Releases the main database object (shutdown, tests).
void LiberaGDB();

// The statistics database object, created on first use. It is not released at shutdown;
// tests release it here.
DB_Dll& gDBEstadisticas();
void LiberaGDBEstadisticas();

// The central point-of-sale server's database object, created on first use.
DB_Dll& gDBTPV();
void LiberaGDBTPV();

// The remote-database object (another desk's or the statistics server's database), created on
// first use; it stays connected after a successful ConexionBaseRemota until the next call.
DB_Dll& gDBRemota();
void LiberaGDBRemota();

struct EstadoSesion {
    // Connection and identity of the session.
    QString gUsuarioLogeado{};
    QString gCaja = QStringLiteral("1"); // cash box, "1" unless the command line names one
    QString gUnegocio{}; // business unit of the user ("   1" when the user has none)
    QString gParametroAdicional{}; // mode word
    QString gMaquinaUsuario{}; // machine and system user key of the INI sections
    QString gCadenaODBC{}; // connection text for reports
    // Start-up settings (CfgMasUsadas).
    bool gMostrarStockenConsultas = false;
    QString gTituloClientes{};
    QString gTituloProveedores{};
    bool gExigeClaveConsultaLike = false;
    bool gUsaConsultaLike = false;
    QString gCantidadDecimales{}; // decimals of amounts, as the setting's text
    bool gUsaMultilesMonedas = false;
    bool gUsaFacturaProforma = false;
    bool gUsaStkStockUDKG = false;
    QString gUnidadMedidaM3{};
    QString gUnidadMedidaBL{};
    QString gUnidadMedidaKG{};
    int gPeriodo = 0; // accounting period
    bool gRazonSocialPorUneg = false;
    int gColorFondo = 0; // RGB colours of fields
    int gColorLetra = 0;
    bool gVModificaCPrecio = false;
    bool gMaderera = false;
    QString gMadTiras{};
    QString gMadP2{};
    QString gMadML{};
    QString gMadM2{};
    QString gMadHojas{};
    QString gMadMLP2{};
    QString gMadM2P2{};
    QString gMadMLM2{};
    Currency gMaxDto{}; // discount limits, percentages held as fixed point
    Currency gMaxDtoProforma{};
    Currency gDtoMaximoCliente{}; // the sale condition's maximum discount; 0 = none
    Currency gDtoMaximoVendedor{}; // the seller's maximum discount; 0 = none
    bool gPideClaveStockNeg = false;
    bool gPideClaveMarkUpBase = false;
    bool gPideClaveLimiteCredito = false;
    bool gBloqueoActivo = false;
    bool gUtilizarFechaDia = false;
    bool gAsignaLoteAutoIng = false;
    bool gAsignaLoteAutoIngOP = false;
    int gCondIvaEmpresa = 0; // company VAT condition
    QString gCondIvaUnegocio{}; // VAT condition of the last business unit looked up
    QString gTopDefault{}; // row limit of lookups
    // Read by the entry window's load and by start-up.
    QString gTipoEAN = QStringLiteral(" "); // setting "TIPOEAN" as Cfg gives it (" " when missing): the in-store bar-code mask
    QString gDecimalesEAN{}; // setting "DECIMALESEAN", trimmed: decimals inside in-store bar codes
    bool gModoTPV = false; // the desk works against a central point-of-sale server
    int gFlatToolbars = 1; // numeric value of the INI key "FlatToolbars"
    int gTimeOutComandos = 45; // command time-out of the main connection, in seconds
    QString RutaPrograma{}; // the program folder with its closing separator
    QString gPasswordUsuario{}; // password of the start-up user (never written anywhere)
    long long gIdControlAcceso = 0; // ID of this session's access row; 0 until one is written
    bool gAvisoEstadisticasSinLogin = false; // the log already says the statistics database has no login
    // Set by the entry window's load.
    int gLenDescripcion = 100; // most characters of a saved line description ("LenDescripcion")
    bool gCpteAutomatico = false; // the entry window fills documents by itself (automatic runs)
    bool gCargaDesdeFormPedido = false; // the document's lines come from an order form
    QString gAlicuotaIIBBOnLine{}; // the customer's gross-income perception rate got on line; empty when none
};

extern EstadoSesion gEstadoSesion;

// Every global back to its start value, and the settings cache emptied. The database objects
// are left alone.
void ReiniciaSesion();
// Releases every database object of the session.
void LiberaObjetosSesion();

// The names the program uses.
extern QString& gUsuarioLogeado;
extern QString& gCaja;
extern QString& gUnegocio;
extern QString& gParametroAdicional;
extern QString& gMaquinaUsuario;
extern QString& gCadenaODBC;
extern bool& gMostrarStockenConsultas;
extern QString& gTituloClientes;
extern QString& gTituloProveedores;
extern bool& gExigeClaveConsultaLike;
extern bool& gUsaConsultaLike;
extern QString& gCantidadDecimales;
extern bool& gUsaMultilesMonedas;
extern bool& gUsaFacturaProforma;
extern bool& gUsaStkStockUDKG;
extern QString& gUnidadMedidaM3;
extern QString& gUnidadMedidaBL;
extern QString& gUnidadMedidaKG;
extern int& gPeriodo;
extern bool& gRazonSocialPorUneg;
extern int& gColorFondo;
extern int& gColorLetra;
extern bool& gVModificaCPrecio;
extern bool& gMaderera;
extern QString& gMadTiras;
extern QString& gMadP2;
extern QString& gMadML;
extern QString& gMadM2;
extern QString& gMadHojas;
extern QString& gMadMLP2;
extern QString& gMadM2P2;
extern QString& gMadMLM2;
extern Currency& gMaxDto;
extern Currency& gMaxDtoProforma;
extern Currency& gDtoMaximoCliente;
extern Currency& gDtoMaximoVendedor;
extern bool& gPideClaveStockNeg;
extern bool& gPideClaveMarkUpBase;
extern bool& gPideClaveLimiteCredito;
extern bool& gBloqueoActivo;
extern bool& gUtilizarFechaDia;
extern bool& gAsignaLoteAutoIng;
extern bool& gAsignaLoteAutoIngOP;
extern int& gCondIvaEmpresa;
extern QString& gCondIvaUnegocio;
extern QString& gTopDefault;
extern QString& gTipoEAN;
extern QString& gDecimalesEAN;
extern bool& gModoTPV;
extern int& gFlatToolbars;
extern int& gTimeOutComandos;
extern QString& RutaPrograma;
extern QString& gPasswordUsuario;
extern long long& gIdControlAcceso;
extern int& gLenDescripcion;
extern bool& gCpteAutomatico;
extern bool& gCargaDesdeFormPedido;
extern QString& gAlicuotaIIBBOnLine;
