// The window's delivery-note and delivery-trip checks, over its header boxes.
#include "access/Recordset.h"
#include "entry/pending/PendientesVentana.h"
#include "entry/records/RepartoRemitos.h"
#include "entry/startup/FrmMvVentas.h"

// Each check forwards to a function of the same name in namespace pendientes, so no rule is
// decided here. The article check also passes the window's mHayError, whereas ValidaReparto works
// on the caller's lHayError.
bool PendientesVentana::ValidaArticulosRemito(const QString& Campo, const QString& AP_SucNroLetra, QString& mensaje,
                                              Recordset& LrcsRemitos) {
    return pendientes::ValidaArticulosRemito(Campo, AP_SucNroLetra, mensaje, LrcsRemitos, w_.mHayError);
}

bool PendientesVentana::ValidaReparto(const QString& Campo, QString& mensaje, bool& lHayError, int& IdReparto) {
    return pendientes::ValidaReparto(Campo, mensaje, lHayError, IdReparto);
}

// Takes no arguments: branch, number and letter come from the header through CampoSeguro, in that
// order.
bool PendientesVentana::RepartoPorRemito() {
    return pendientes::RepartoPorRemito(w_.CampoSeguro(QStringLiteral("ap_sucursal")), w_.CampoSeguro(QStringLiteral("ap_numero")),
                                        w_.CampoSeguro(QStringLiteral("ap_letra")));
}
