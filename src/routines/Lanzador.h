#pragma once
// Starting other things from the desk: sibling programs of the suite with the current
// session, web modules in the browser or the server companion, pages of the suite's local
// web service, files with their associated program and web addresses.
// Everything is started through replaceable launchers, so tests see what would start.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// File names of the suite's sibling programs (no extension; found ignoring case in the
// program folder).
namespace suite {
inline const QString kFichaStock = QStringLiteral("ZelquorFichaStock");              // stock-card viewer
inline const QString kMaestroArticulos = QStringLiteral("ZelquorArticulos");         // item master
inline const QString kMaestroArticulosRapido = QStringLiteral("ZelquorArticulosRapido");  // item master, quick form
inline const QString kConfiguradorConsultas = QStringLiteral("ZelquorConsultas");    // query configurator
inline const QString kMaestroClientes = QStringLiteral("ZelquorClientes");           // customers and suppliers
inline const QString kMaestroTecnicos = QStringLiteral("ZelquorTecnicos");
inline const QString kMaestroVendedores = QStringLiteral("ZelquorVendedores");
inline const QString kMaestroTablas = QStringLiteral("ZelquorTablas");               // code tables
inline const QString kEditorPlanillas = QStringLiteral("ZelquorPlanillas");          // spreadsheet data editor
inline const QString kEditorPlanillasLote = QStringLiteral("ZelquorPlanillasLote");  // same, batch form
inline const QString kAgenda = QStringLiteral("ZelquorAgenda");                      // schedule
// Programs under which table lookups run without the query catalogue.
inline const QString kSistemaPersonal = QStringLiteral("ZelquorPersonal");           // personnel system
inline const QString kLiquidacionSueldos = QStringLiteral("ZelquorSueldos");          // payroll
inline const QString kControlHorario = QStringLiteral("ZelquorHorarios");             // time keeping
}  // namespace suite

// The suite's local web service: a path holding this address is one of its pages.
inline const QString kServicioWebLocal = QStringLiteral("http://localhost:5055/");
inline const QString kHostLocal = QStringLiteral("localhost");

// A value from data (an article or warehouse code) for a started program. It travels in an
// argument of its own, "Nombre=Valor;", never inside the session text, so no value can add or
// change a session parameter there.
struct ValorLanzado {
    QString Nombre;   // "@IDARTICULO", "@IdDeposito"...
    QString Valor;
};

// The session text handed to a started program: " ; @server=" server "; @dbname=" database
// "; @usuario=" user "; @ParametroAdicional=" mode word "; ruzo@ ; @UsuarioLogeado = " user
// "; @Caja=" cash box ";". The password is never part of it: command lines are visible in the
// machine's process list.
QString TextoSesion(const QString& ParametroAdicional);

// Starts a sibling program (a "SHELL:" name started from the program folder, or a path with
// "\"), a browser command ("msedge ..."), or a page of the local web service (its host
// replaced by the database server's; Ruta keeps the changed address). The mode word is cut at
// its first blank, in the caller's variable too. Resultado (and the return value): the
// started program's process number, 1 for a page or module opened, 0 when nothing started,
// in which case "Opcion no Implementada!" is shown (not after the browser's own message, nor
// after Abort in the error box of a program that could not start).
qint64 MenuExes(QString& Ruta, QString& ParametroAdicional, qint64& Resultado, const QList<ValorLanzado>& Valores = {});

// Opens the file with its associated program, minimized or shown normally. A path holding a
// blank and no double quote is handed over in double quotes. False when nothing opened it.
bool EjecutaArchivoAsociado(const QString& Ruta, bool Minimizado);

// Opens a web address with the system's handler; says so when it is empty or cannot be opened.
void AbrirURL(const QString& Direccion);

// Starts the browser with the parameters of "msedge <parameters>": by name first, then from
// ObtieneRutaEdge. True when it started.
bool AbreNavegadorEdge(const QString& Comando);

// Starts a program detached through the current launcher; its process number, 0 when it
// could not start.
qint64 LanzaPrograma(const QString& Programa, const QStringList& Argumentos);

// The browser's name as the system starts it ("msedge.exe" on Windows, "microsoft-edge" elsewhere).
QString ProgramaEdge();

// The browser's program file: the first of %ProgramFiles%, %ProgramFiles(x86)% and
// %LocalAppData% followed by Microsoft/Edge/Application/msedge.exe that exists; "" when none.
QString ObtieneRutaEdge();

// The host of the database server (gDB.gServidor) as the local web service's pages name it:
// before any "/" and "\" (a host with an instance name gives the host), without the engine
// prefix and port of a "pg:HOST:PORT" name. Empty when the name gives no host (embedded
// database, ODBC data source): the pages then stay on the local machine.
QString HostServidorBase();

// ---- launchers -------------------------------------------------------------------------

// Starts a program detached; the process number, 0 when it could not start.
using LanzadorProgramas = std::function<qint64(const QString& Programa, const QStringList& Argumentos)>;
// The shell's "open" of a file or address; ModoVentana 1 normal, 6 minimized. True when opened.
using AbridorShell = std::function<bool(const QString& Archivo, int ModoVentana)>;
// The server companion's handling of a browser command (AbrirOrloCore): true when it took
// charge of the command, false when the browser may be started instead.
using ManejadorOrloCore = std::function<bool(const QString& Comando, bool MuestraErrores)>;

// An empty function restores the platform's own (QProcess, the desktop's opener). Until the
// server companion registers its handler, no browser command is taken by it.
void FijaLanzadorProgramas(LanzadorProgramas lanzador);
void FijaAbridorShell(AbridorShell abridor);
void FijaAbrirOrloCore(ManejadorOrloCore manejador);
