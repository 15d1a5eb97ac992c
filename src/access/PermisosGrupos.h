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
