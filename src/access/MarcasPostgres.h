#pragma once
// PostgreSQL undoes a whole transaction at its first failing statement; the program expects
// SQL Server's rule, where only that statement is undone. Each statement inside a transaction
// therefore runs after a savepoint it can go back to. These calls talk to the server through
// its own client library on the connection's handle, so the savepoint (and the release of the
// one before) travels in the same round trip as the statement that needs it.
#include <QByteArray>
#include <QList>
#include <QString>

#include "access/ErrorBD.h"

namespace marcas_pg {
// The statement's savepoint: set, released and gone back to.
inline constexpr const char* kTextoMarca = "SAVEPOINT zq_sentencia";
inline constexpr const char* kTextoLibera = "RELEASE SAVEPOINT zq_sentencia";
inline constexpr const char* kTextoVuelve = "ROLLBACK TO SAVEPOINT zq_sentencia";


// What one call to the server did.
struct Resultado {
    bool ok = false;
    bool conexionPerdida = false;   // the server is gone
    long long afectadas = 0;
    ErrorBD error;
};

// Runs `sentencia` (no rows back) after a new savepoint; `liberaAnterior` releases the pending
// one first. On failure VuelveAMarca takes the transaction back to the savepoint.
Resultado EjecutaConMarca(void* conexion, const QString& sentencia, bool liberaAnterior);
// Runs the statements (no rows back) in order in one round trip, each after a savepoint of its
// own (the one before released first); `afectadas` is the last one's. The server stops at the
// first failure: the ones before it stay done, and VuelveAMarca takes the transaction back to
// just before the failing one.
// With `unaMarca` the whole text travels after one savepoint: a failure undoes every statement of it.
Resultado EjecutaVariasConMarca(void* conexion, const QList<QByteArray>& sentencias, bool liberaAnterior, bool unaMarca);
// Only the savepoint (for a statement that reads rows through the driver).
Resultado Marca(void* conexion, bool liberaAnterior);
// Back to the savepoint after its statement failed.
void VuelveAMarca(void* conexion);

}  // namespace marcas_pg
