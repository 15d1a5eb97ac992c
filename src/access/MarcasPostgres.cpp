#include "access/MarcasPostgres.h"

#include <libpq-fe.h>

#include "access/ResultadoPostgres.h"

namespace marcas_pg {
namespace {

const char* const kLibera = "RELEASE SAVEPOINT zq_sentencia; ";
const char* const kMarca = "SAVEPOINT zq_sentencia";

Resultado Envia(PGconn* c, const QByteArray& texto) {
    Resultado r;
    // With several commands the server stops at the first failure; the result is the last run.
    const resultado_pg::Fin fin = resultado_pg::Termina(
        c, PQexec(c, texto.constData()),
        [&r](PGresult* res, ExecStatusType) { r.afectadas = QByteArray(PQcmdTuples(res)).toLongLong(); },
        [c](PGresult* res, const QString&) {
            // The server's primary message alone.
            const char* primario = res ? PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
            return QString::fromUtf8(primario ? primario : PQerrorMessage(c)).trimmed();
        });
    r.ok = fin.ok;
    r.conexionPerdida = fin.conexionPerdida;
    r.error = fin.error;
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
