#pragma once
// The end of a call to the server through its client library, shared by the reads and the
// savepoint path: the result's status, the error in the caller's own wording, the result
// freed, and a lost connection noted over whatever the call gave.
#include <libpq-fe.h>

#include <QString>
#include <type_traits>

#include "access/ErrorBD.h"

namespace resultado_pg {

struct Fin {
    bool ok = false;
    bool conexionPerdida = false;   // the server is gone
    ErrorBD error;
};

// `lee(res, estado)` reads a result the server ran (rows or a command), and may keep it (it
// answers true then, and frees it itself); `texto(res, sqlstate)` words the error of one it refused.
template <class Lee, class Texto>
Fin Termina(PGconn* c, PGresult* res, Lee&& lee, Texto&& texto) {
    Fin f;
    const ExecStatusType estado = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
    bool guardado = false;
    if (estado == PGRES_TUPLES_OK || estado == PGRES_COMMAND_OK) {
        f.ok = true;
        if constexpr (std::is_same_v<decltype(lee(res, estado)), bool>) guardado = lee(res, estado);
        else lee(res, estado);
    } else {
        const char* sqlstate = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
        const QString codigo = QString::fromLatin1(sqlstate ? sqlstate : "");
        f.error = MapeaErrorPostgres(codigo, texto(res, codigo));
    }
    if (res && !guardado) PQclear(res);
    if (PQstatus(c) == CONNECTION_BAD) {
        f.ok = false;
        f.conexionPerdida = true;
        f.error.Number = errbd::kConexionCerrada;
    }
    return f;
}

// The server's primary message alone, or the client library's when there is no result.
inline QString MensajePrimario(PGconn* c, PGresult* res) {
    const char* primario = res ? PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    return QString::fromUtf8(primario ? primario : PQerrorMessage(c)).trimmed();
}

}  // namespace resultado_pg
