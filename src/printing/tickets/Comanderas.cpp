#include "printing/tickets/Comanderas.h"

// Stand-in until the ticket printer is built: prints nothing.
void ImprimeEnComandera(const QString&, const QString&, const QString&, bool, bool, serie::PuertoSerie*) {}
