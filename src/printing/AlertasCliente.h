#pragma once
// The active alerts of a customer account, shown when the account is chosen.
#include <QString>

// Shows the account's active alerts (MV_ALERTA), one a line, in an information box titled
// "Aviso"; nothing when it has none.
void MuestraAlertasCliente(const QString& Cuenta);
