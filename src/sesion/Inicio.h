#pragma once
// Start-up: the session parameters, the main and statistics connections, the settings,
// the login and the access record; and shutdown.
#include <QString>

class DB_Dll;

// Starts the session. Returns only with an open connection and a logged-in user; every
// failure ends the program after saying why.
void VerificaConexion(bool UltimoValor, const QString& TextoParametros, QString& CadenaConexion, long UbicacionCursor);

// The start-up password handed over in the environment variable ZELQUOR_CLAVE instead of the
// command line, where every user of the machine could read it. The variable is removed once
// read, and its text wiped from the environment block the process started with (which
// /proc/PID/environ shows); false when it is not set.
inline constexpr char kVariableClave[] = "ZELQUOR_CLAVE";
bool TomaClaveDelEntorno(QString& clave);

// The connection parameters of a parameter text (the command line): entries of a name, "="
// and a value closed by ";". The logged-in user defaults to the user, the cash box to "1";
// hayClave tells a given password, even an empty one, from none.
struct ParametrosInicio {
    QString parametroAdicional, servidor, base, usuario, usuarioLogeado, clave, caja;
    bool hayClave = false;
};
ParametrosInicio LeeParametrosInicio(const QString& texto);
// Start-up's server, database, desk user and password (from the command line or the connection
// dialog) put into the main database object: the server without its port ("pg:" and "odbc:"
// names whole, a leading "#" choosing Oracle), and the login they give: on PostgreSQL the desk
// user's own role, elsewhere the database's login (LoginBaseDatos) and TLS settings.
void FijaDatosInicio(DB_Dll& db, const QString& servidor, const QString& base, const QString& usuario, const QString& clave);

QString ExtraeParametro(const QString& Texto, const QString& Desde, const QString& Hasta);
QString ObtieneElementoLista(const QString& Texto, int Posicion, const QString& Separador);
QString QuitaPuertoServidor(const QString& Servidor);
void VerificaConexionKV();
void LiberaObjetosGlobales();

// The start from the desktop's menu entry (ZelquorMain --escritorio). A company is set up for
// this machine and user when the connection section of "TQ417mx.INI" (machine, "|", user and
// "BaseDeDatos") names a "Servidor" and a "DbName": the start then takes that section as its
// command line, and the connection dialog asks for what it leaves out (the user and password).
// Until then it opens the demo company as its demo user, with the command line kLineaDemo and
// the password "demo", as "./zelquor.sh run" does.
inline const QString kLineaDemo = QStringLiteral("@Server=local;@DbName=ZELQUOR_DEMO;@Usuario=DEMO;@Caja=1;");
bool HayEmpresaConfigurada();
void PreparaInicioEscritorio();

// The database login and password the program uses for a database that is not on a shared
// PostgreSQL server (there each user logs in as their own role): settings of the INI file, else
// the database's section of the data folder's server file (ArchivoBasesServidor); empty by
// default (the statistics database: its fixed login).
QString LoginBaseDatos(const QString& base);
QString ClaveBaseDatos(const QString& base);
// The statistics database's: "LoginEstadisticas" and "ClaveEstadisticas" of the INI file, else
// "LoginBase" and "ClaveBase" of its section in the server file.
QString LoginEstadisticas();
QString ClaveEstadisticas();
// The error log's line when a server's statistics database has no login: it names both places.
QString AvisoEstadisticasSinLogin();
// TLS of the database's server, from the same places: "ModoSSL" (libpq's sslmode) and
// "CertificadoCA" (the CA's file); empty by default.
QString ModoSslBaseDatos(const QString& base);
QString CertificadoCABaseDatos(const QString& base);
// Every connection the program opens on a server reaches it so: the database object that is
// to open `base` takes its TLS mode and CA, and the bounds of its connections
// (ClavesLimitesConexion), from those settings.
void FijaTlsBaseDatos(DB_Dll& db, const QString& base);
// A replication target's login, by server and database: the section "SERVER/BASE" of the server
// file ("LoginBase", "ClaveBase" in the stored form, and "ModoSSL", "CertificadoCA" over the
// database's own), so a login given for one server never goes to another.
QString SeccionServidorBase(const QString& servidor, const QString& base);
void FijaLoginReplicacion(DB_Dll& db, const QString& servidor, const QString& base);

// The statistics database's name.
inline const QString kBaseEstadisticas = QStringLiteral("XN_PCJXGACYBIYP");

// The embedded demo company and its reachable point of sale.
inline const QString kBaseDemo = QStringLiteral("ZELQUOR_DEMO");
inline const QString kBaseDemoPuntoDeVenta = QStringLiteral("ZELQUOR_DEMO_TPV1");
// Before a login to the embedded demo company (the command line's or the connection dialog's
// server and database): the demo, its point of sale and the statistics database are made in the
// data folder where missing. A login to any other database or to a server makes none. A demo
// that cannot be made ends the program after saying why.
void PreparaBasesDemo(const QString& servidor, const QString& base);
