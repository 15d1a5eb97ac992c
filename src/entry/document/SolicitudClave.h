#pragma once
#include <QString>

#include "platform/Currency.h"

// A supervisor approval request the document sent: its document key, its own id, and the
// customer and amount it was asked for.
struct SolicitudClave {
    QString tc, idcomprobante, id, cuenta;
    Currency importe;
};
