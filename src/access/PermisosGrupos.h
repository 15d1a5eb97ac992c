#pragma once
// What each group of desk users may do on a PostgreSQL database with groups: an allow-list, the
// statements its desk runs, object by object (and column by column where a group writes only some
// columns). docs/postgresql.md holds the same table, which a test compares with the server.
#include <QList>
#include <QString>

#include "access/BaseServidor.h"

struct PermisoGrupo {
    GrupoEscritorio grupo;
    // A table or view; "secuencia NAME", "función NAME" (every function of that name), "base" or
    // "esquema".
    const char* objeto;
    // Comma-separated: SELECT, INSERT, UPDATE, DELETE, USAGE, EXECUTE, CONNECT.
    const char* privilegios;
    // Comma-separated columns when the right is on those alone; empty for the whole object.
    const char* columnas;
};

const QList<PermisoGrupo>& PermisosGrupos();

// A setting a group's desk writes on its own roads, or a secret setting it reads: on a database
// with groups every other key is an administrator's to write, and every other secret is read by
// no desk. docs/postgresql.md holds the same table; the creation command gives it to the
// server's guards (ZQ_AJUSTES_GRUPOS).
struct AjusteGrupo {
    GrupoEscritorio grupo;
    // The key in capitals, as GrabaDfg stores it: <USUARIO> stands for the desk user of the
    // session, <N> for a number, <TEXTO> for any text.
    const char* clave;
    // Comma-separated: SELECT (a secret, read through zq_ajuste_de_trabajo), INSERT (added where
    // the key has no row), UPDATE, DELETE.
    const char* derechos;
    // The only value it may be given; empty for any.
    const char* valor;
};

const QList<AjusteGrupo>& AjustesGrupos();
