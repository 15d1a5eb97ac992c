/*
 * Keeps one replaceable callback, empty until registered, and forwards print requests to it by
 * reference.
 */
#include "routines/puertos/ImpresionAsientos.h"

namespace puertos {
namespace {
ImprimeAsientoFn& Registrada() {
    // Built on first call, so registering works even during static initialisation.
    static ImprimeAsientoFn f;
    return f;
}
}  // namespace

void RegistraImprimeAsiento(ImprimeAsientoFn imprime) { Registrada() = std::move(imprime); }

bool ImprimeAsiento(QString& TC, QString& Sucursal, QString& Numero, QString& Letra, QString& MesOperativo,
                    QString& NumeroAsiento, const QVariant& Periodo, bool& CentroCosto, bool& Pantalla,
                    bool& Impresion80mm) {
    if (!Registrada()) return false;
    Registrada()(TC, Sucursal, Numero, Letra, MesOperativo, NumeroAsiento, Periodo, CentroCosto, Pantalla, Impresion80mm);
    // True means only that the routine returned; its void signature reports no failure.
    return true;
}
}  // namespace puertos
