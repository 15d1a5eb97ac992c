#include "access/MarcasPostgres.h"

#include <libpq-fe.h>

#include "access/ResultadoPostgres.h"

namespace marcas_pg {
namespace {

const QByteArray kLibera = QByteArray(kTextoLibera) + "; ";
const char* const kMarca = kTextoMarca;

// The end of one result: a failure worded as the server's primary message alone.
resultado_pg::Fin Termina(PGconn* c, PGresult* res, long long* afectadas) {
    return resultado_pg::Termina(
        c, res,
        [afectadas](PGresult* res, ExecStatusType) {
            if (afectadas) *afectadas = QByteArray(PQcmdTuples(res)).toLongLong();
        },
        [c](PGresult* res, const QString&) { return resultado_pg::MensajePrimario(c, res); });
}

Resultado Envia(PGconn* c, const QByteArray& texto) {
    Resultado r;
    // With two commands the server stops at the first failure; the result is the last run.
    const resultado_pg::Fin fin = Termina(c, PQexec(c, texto.constData()), &r.afectadas);
    r.ok = fin.ok;
    r.conexionPerdida = fin.conexionPerdida;
    r.error = fin.error;
    return r;
}

}  // namespace

Resultado EjecutaConMarca(void* conexion, const QString& sentencia, bool liberaAnterior) {
    return EjecutaVariasConMarca(conexion, {sentencia.toUtf8()}, liberaAnterior, false);
}

Resultado EjecutaVariasConMarca(void* conexion, const QList<QByteArray>& sentencias, bool liberaAnterior, bool unaMarca) {
    auto* c = static_cast<PGconn*>(conexion);
    qsizetype largo = 0;
    for (const QByteArray& s : sentencias) largo += s.size() + 64;
    QByteArray texto;
    texto.reserve(largo);
    bool libera = liberaAnterior;
    bool marca = true;
    for (const QByteArray& s : sentencias) {
        if (marca) {
            if (libera) texto += kLibera;
            texto += kMarca;
            texto += "; ";
            marca = !unaMarca;
        }
        texto += s;
        // A line break first: no comment a statement ends with reaches the next one.
        texto += "\n; ";
        libera = true;
    }
    Resultado r;
    if (!PQsendQuery(c, texto.constData())) {
        const resultado_pg::Fin fin = Termina(c, nullptr, nullptr);
        r.conexionPerdida = fin.conexionPerdida;
        r.error = fin.error;
        return r;
    }
    // One result a command, up to the first failure; every one is taken, so the connection is free.
    r.ok = true;
    while (PGresult* res = PQgetResult(c)) {
        if (!r.ok) {
            PQclear(res);
            continue;
        }
        // The statement's rows changed come last (its savepoints change none).
        const resultado_pg::Fin fin = Termina(c, res, &r.afectadas);
        if (fin.ok) continue;
        r.ok = false;
        r.conexionPerdida = fin.conexionPerdida;
        r.error = fin.error;
    }
    if (r.ok && PQstatus(c) == CONNECTION_BAD) {
        const resultado_pg::Fin fin = Termina(c, nullptr, nullptr);
        r.ok = false;
        r.conexionPerdida = true;
        r.error = fin.error;
    }
    return r;
}

Resultado Marca(void* conexion, bool liberaAnterior) {
    auto* c = static_cast<PGconn*>(conexion);
    return Envia(c, (liberaAnterior ? QByteArray(kLibera) : QByteArray()) + kMarca);
}

void VuelveAMarca(void* conexion) {
    auto* c = static_cast<PGconn*>(conexion);
    if (PQstatus(c) != CONNECTION_OK) return;
    if (PGresult* res = PQexec(c, kTextoVuelve)) PQclear(res);
}

}  // namespace marcas_pg
