#pragma once
// Statements on the shared server run straight through its client library on the connection's
// handle: the Qt driver's row-by-row results and field records cost more than a short read.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "access/ErrorBD.h"
#include "access/FilasLeidas.h"

namespace lectura_pg {

// What one statement gave: its rows (values typed as the Qt driver types them, a text that
// reads as a date a date; each made when first read) or the rows it changed.
struct Filas {
    bool ok = false;
    bool conexionPerdida = false;   // the server is gone
    bool hayFilas = false;
    QStringList campos;
    FilasLeidas filas;
    long long afectadas = 0;
    ErrorBD error;   // with the driver's texts: the server's message and "(SQLSTATE)"
    // The statement kept prepared on the server was stale (a table changed under it, or the
    // connection is another): it is forgotten, and the statement may simply run again.
    bool reintentar = false;
    // The savepoint could not be set: the statement did not run (the error is the savepoint's).
    bool marcaFallida = false;
};

// What travels before the statement, in its round trip: nothing, a savepoint, or the release of
// the pending one and a new savepoint (a statement inside a transaction, see MarcasPostgres.h).
enum class Marca { Ninguna, Nueva, LiberaYNueva };
// Runs one statement as it is, after the savepoint `marca` asks for. A SELECT whose text comes again is prepared on
// the server once and kept (per connection, the least used first out), so the server parses
// and plans it only once.
Filas Ejecuta(void* conexion, const QString& sentencia, Marca marca = Marca::Ninguna);
// Forgets what was kept for the connection (opened anew or closing).
void Olvida(void* conexion);

// The server folds every unquoted name to small letters: each column label takes back the
// spelling the program's statement (as written, before translation) gives it; a name the
// statement does not spell (a "*") is the schema's, written in capitals.
void NombresComoLaSentencia(QStringList& campos, const QString& sentencia);

}  // namespace lectura_pg
