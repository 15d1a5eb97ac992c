/*
 * Queues closures while a nesting count is above zero and runs them later in the order they came.
 * A save takes the queue, runs it and returns it if its transaction fails; the last destructor
 * runs what is left. All of this shares one static state.
 */
#include "access/EscriturasRetenidas.h"

#include <utility>

#include "access/Conexion.h"
#include "access/DB_Dll.h"
#include "access/ErrorBD.h"
#include "access/Sesion.h"

namespace {

struct Retencion {
    int niveles = 0;
    // Set while held writes run, so a closure that calls RetieneEscritura gets false and writes
    // directly instead of queueing itself again.
    bool escribiendo = false;
    QList<EscrituraRetenida> pendientes;
};

Retencion& Actual() {
    static Retencion r;
    return r;
}

}  // namespace

RetencionEscrituras::RetencionEscrituras() { ++Actual().niveles; }

RetencionEscrituras::~RetencionEscrituras() {
    Retencion& r = Actual();
    if (--r.niveles > 0 || r.pendientes.isEmpty()) return;
    const QList<EscrituraRetenida> pendientes = TomaEscrituras();
    DB_Dll& db = gDB();
    // With the database closed, the writes already taken out are dropped.
    if (!db.gOpenFlag) return;
    try {
        GuardaTransaccion transaccion(db.gCnn());
        CorreEscrituras(pendientes);
        transaccion.Confirma();
    } catch (const ExcepcionBD&) {
        // Writes of settings never show an error.
        db.gCnn().Errors.clear();
    }
}

bool RetieneEscritura(EscrituraRetenida escritura) {
    Retencion& r = Actual();
    if (r.niveles == 0 || r.escribiendo) return false;
    r.pendientes << std::move(escritura);
    return true;
}

QList<EscrituraRetenida> TomaEscrituras() { return std::exchange(Actual().pendientes, {}); }

void DevuelveEscrituras(const QList<EscrituraRetenida>& escrituras) {
    Retencion& r = Actual();
    // Ahead of any held since: they were made first.
    r.pendientes = escrituras + r.pendientes;
}

void CorreEscrituras(const QList<EscrituraRetenida>& escrituras) {
    Retencion& r = Actual();
    // Restored afterwards, so a nested run does not clear the flag of the outer one.
    const bool antes = r.escribiendo;
    r.escribiendo = true;
    for (const EscrituraRetenida& e : escrituras) {
        try {
            e();
        } catch (...) {
        }
    }
    r.escribiendo = antes;
}
