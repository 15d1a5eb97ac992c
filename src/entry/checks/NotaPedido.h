#pragma once
// A stored order opened by typing its number in the header of an order: the documents that
// already applied it are listed and make it read-only; its lines and customer are loaded.
#include <QString>

class VentanaValidacion;

// Mensaje receives the list of applying documents (trips do not count), which stays for the
// caller. Saving is allowed again first and disabled at the end when the order was applied.
void ValidacionesNotasPedidos(VentanaValidacion& v, QString& Mensaje);
