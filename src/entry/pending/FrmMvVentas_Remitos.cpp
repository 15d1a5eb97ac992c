// The window's delivery-note and delivery-trip checks, over its header boxes.
#include "access/Recordset.h"
#include "entry/records/RepartoRemitos.h"
#include "entry/startup/FrmMvVentas.h"

bool FrmMvVentas::ValidaArticulosRemito(const QString& Campo, const QString& AP_SucNroLetra, QString& mensaje,
                                        Recordset& LrcsRemitos) {
    return pendientes::ValidaArticulosRemito(Campo, AP_SucNroLetra, mensaje, LrcsRemitos, mHayError);
}

bool FrmMvVentas::ValidaReparto(const QString& Campo, QString& mensaje, bool& lHayError, int& IdReparto) {
    return pendientes::ValidaReparto(Campo, mensaje, lHayError, IdReparto);
}

bool FrmMvVentas::RepartoPorRemito() {
    return pendientes::RepartoPorRemito(CampoSeguro(QStringLiteral("ap_sucursal")), CampoSeguro(QStringLiteral("ap_numero")),
                                        CampoSeguro(QStringLiteral("ap_letra")));
}
