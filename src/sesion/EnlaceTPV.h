#pragma once
// The link of a point of sale with its central server, and the opening of the remote-database
// object (gDBRemota, a session object) on another database: a point of sale's, or the
// statistics server of the settings.
#include <QString>
#include <QStringList>

// True when the setting "TPV_SERVER" is not blank: the desk works against a central
// point-of-sale server. Any failure gives false.
bool TieneServidorTPV();

// Opens gDBTPV on the central server of the settings "TPV_SERVER", "TPV_DBNAME", "TPV_USUARIO"
// and "TPV_PASSWORD" (stored form), closed first; nothing is opened without a database or with
// the server "a". Not reached, the clerk is told that the desk works locally.
void ConectaServidorTPV();

// Opens gDBRemota on the given server and database, or, with an empty Servidor, on the
// statistics server named in the statistics database's settings (a first attempt, then the
// fallback; defaults are stored for blank settings). Servidor loses any prefix up to "/" and
// its port. Puerto "3306" gives false at once, touching nothing. With a point-of-sale Codigo,
// its V_TA_TPV row on the main database is marked CONECTADO = 1 after a connection, or
// CONECTADO = 0 with the server's time in ULTIMA_DETECCION after a failed one (the master
// programs of the suite also mark their pending work there). True when gDBRemota is
// connected on return; its command time-out is then 360 seconds.
bool ConexionBaseRemota(const QString& Servidor, const QString& Base, const QString& Usuario, const QString& Password,
                        const QString& Codigo, const QString& Puerto);

// Marks a point of sale's V_TA_TPV row as ConexionBaseRemota does after its attempt: CONECTADO
// = 1, or CONECTADO = 0 with the server's time and the pending work of the running program.
// Nothing for an empty code.
void MarcaConexionTPV(const QString& Codigo, bool Conectado);

// The database of the statistics server settings when "grdbname" (or "grdbname1") is blank.
QString BaseEstadisticasRemota();           // "ESTADISTICAS"
