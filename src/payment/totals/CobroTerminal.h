#pragma once
// Charging an amount on the card terminal, as the totals window asks it: one request in, the
// outcome out. The program uses the terminal's charge dialog; tests hand in a scripted device.
#include <QString>
#include <functional>

#include "platform/Currency.h"

struct PedidoCobroTerminal {
    Currency importe;
    QString caja, referencia, codigoMedio, tc, idComprobante;
};

struct ResultadoCobroTerminal {
    bool aprobado = false;
    QString observacion;                   // the payment detail prepared for the line
    QString cuotas = QStringLiteral("1");  // instalments of the payment
    Currency importeCobrado;               // surcharge of the provider included
    QString pagoId;                        // the provider's payment id
    QString idOrden, terminal;             // the order charged and its terminal (for a cancel)
    QString claveIdempotencia;             // the key the order was created with
};

using CobroTerminal = std::function<ResultadoCobroTerminal(const PedidoCobroTerminal&)>;

// The terminal's charge dialog, shown modally.
ResultadoCobroTerminal CobraConDialogoPoint(const PedidoCobroTerminal& pedido);
