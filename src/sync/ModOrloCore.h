#pragma once
// Opening a module of the server companion (OrloCore) in the browser's application window,
// logged in by a one-time ticket the companion hands out for the session's credentials.
#include <QList>
#include <QSslCertificate>
#include <QString>

#include "platform/http/PeticionHttp.h"

// Takes a browser menu command ("msedge --app=<address>") when its address is a companion
// address marked "directo=1": false when it is not one (nothing done), true when handled.
bool AbrirOrloCore(const QString& TextoLanzamiento, bool MostrarMensajes);

// Asks for a ticket and opens the module; Mensaje explains a false, PideIdBase tells that the
// companion wants this database's id.
bool AbreModuloOrloCore(const QString& BaseUrl, const QString& Modulo, const QString& ServidorSql, const QString& BaseDatos,
                        const QString& UsuarioSql, const QString& ClaveSql, const QString& UsuarioSistema,
                        const QString& ClaveSistema, const QString& NombreSesion, const QString& IdBaseCentral,
                        bool& PideIdBase, QString& Mensaje);
// The ticket, or "" with Mensaje set.
QString SolicitaTicketOrloCore(const QString& BaseUrl, const QString& Modulo, const QString& ServidorSql,
                               const QString& BaseDatos, const QString& UsuarioSql, const QString& ClaveSql,
                               const QString& UsuarioSistema, const QString& ClaveSistema, const QString& NombreSesion,
                               const QString& IdBaseCentral, bool& PideIdBase, QString& Mensaje);
// The message of a refused ticket request; never a password.
QString DescribeErrorTicket(int Estado, const QString& UrlLlamada, const QString& BaseUrl, const QString& Modulo,
                            const QString& ServidorSql, const QString& BaseDatos, const QString& UsuarioSistema,
                            const QString& Respuesta);
// Asks the user once for this database's id and stores it in ORLOCORE_IDBASE.
bool PideIdBaseOrloCore();
// Starts the browser in application mode on the address: above 32 when it started (the shell's
// codes), 2 when the browser could not be started.
int AbreEnEdgeApp(const QString& Url);

QString CodificaUrl(const QString& Texto);
QString ExtraeUrlApp(const QString& Texto);
QString ExtraeBaseUrl(const QString& Url);
QString ExtraeModuloUrl(const QString& Url);

// Where the id prompt sends the user for help. No number is known here, and a made-up one could
// reach a stranger: the messages name the support line instead.
inline const QString kSoporteOrloCore = QStringLiteral("número de soporte de OrloCore");

namespace orlocore {
// Certificates trusted besides the system's (a companion with its own authority; tests).
void FijaCertificadosConfiables(const QList<QSslCertificate>& certificados);
// The ticket request's waits: 5, 5, 10 and 30 seconds unless changed (tests shorten them).
void FijaEsperas(const http::Esperas& esperas);
http::Esperas EsperasPorDefecto();
}  // namespace orlocore
