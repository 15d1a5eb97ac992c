#include "access/MarcasPostgres.h"

#include <libpq-fe.h>

namespace marcas_pg {
namespace {

const char* const kLibera = "RELEASE SAVEPOINT zq_sentencia; ";
const char* const kMarca = "SAVEPOINT zq_sentencia";

Resultado Envia(PGconn* c, const QByteArray& texto) {
    Resultado r;
    // With several commands the server stops at the first failure; the result is the last run.
    PGresult* res = PQexec(c, texto.constData());
    const ExecStatusType estado = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
    if (estado == PGRES_COMMAND_OK || estado == PGRES_TUPLES_OK) {
        r.ok = true;
        r.afectadas = QByteArray(PQcmdTuples(res)).toLongLong();
    } else {
        const char* sqlstate = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
        const char* primario = res ? PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        const QString mensaje = QString::fromUtf8(primario ? primario : PQerrorMessage(c)).trimmed();
        r.error = MapeaErrorPostgres(QString::fromLatin1(sqlstate ? sqlstate : ""), mensaje);
    }
    if (res) PQclear(res);
    if (PQstatus(c) == CONNECTION_BAD) {
        r.ok = false;
        r.conexionPerdida = true;
        r.error.Number = errbd::kConexionCerrada;
    }
    return r;
}

}  // namespace

Resultado EjecutaConMarca(void* conexion, const QString& sentencia, bool liberaAnterior) {
    auto* c = static_cast<PGconn*>(conexion);
    QByteArray texto = liberaAnterior ? QByteArray(kLibera) : QByteArray();
    texto += kMarca;
    texto += "; ";
    texto += sentencia.toUtf8();
    return Envia(c, texto);
}

Resultado Marca(void* conexion, bool liberaAnterior) {
    auto* c = static_cast<PGconn*>(conexion);
    return Envia(c, (liberaAnterior ? QByteArray(kLibera) : QByteArray()) + kMarca);
}

void VuelveAMarca(void* conexion) {
    auto* c = static_cast<PGconn*>(conexion);
    if (PQstatus(c) != CONNECTION_OK) return;
    if (PGresult* res = PQexec(c, "ROLLBACK TO SAVEPOINT zq_sentencia")) PQclear(res);
}

}  // namespace marcas_pg
