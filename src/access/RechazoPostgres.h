#pragma once
// Why a PostgreSQL server refused a login. Qt's driver hands back only the client library's text
// of a refused connection, without the server's SQLSTATE, and the text is in the server's
// language: the login asks the server once more, in the same terms, for the code alone.
#include <QString>

// The SQLSTATE of a refused connection whose text (the driver's) is `texto`: when it holds a
// report of the server's own ("FATAL:  ..."), the code with which the server refuses the
// connection that `cadena` describes (libpq's keyword form, as the driver builds it), asked
// again and waited for `segundos` at most; 28P01 when the server asked for a password and none
// was given. Empty for a server not reached (no answer, no route, a failed TLS handshake), one
// that lets the second attempt in or gives no code.
QString EstadoDelRechazo(const QString& texto, const QString& cadena, int segundos);

// Refusals that say the database or the login is not there, or the password is wrong: the only
// ones under which the company may be there with other letters.
bool RechazoPorNombreOClave(const QString& sqlstate);
