#pragma once
// The payment-means accounts a user may use: MA_CUENTAS rows with a payment kind, limited
// for a user by rows of MA_CUENTAS_USUARIOS (a user without rows may use them all).
#include <QString>

// Lets the logged-in user choose, in the lookup list (gConsultas), one of the payment means
// allowed to them; the chosen account's CodigoOpcional, or "" when nothing was chosen.
QString CargaMediosDePagoGrupo();

// Yes when the logged-in user may use the payment means of the typed short code. The code is
// trimmed and replaced by the code of its payment-means account (empty when none). A code of
// no payment-means account is refused.
bool MedioDePagoHabilitado(QString& Codigo);
