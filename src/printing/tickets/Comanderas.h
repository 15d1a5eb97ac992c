#pragma once
// Kitchen, bar and priced tickets on a serial ticket printer.
#include <QString>

namespace serie { class PuertoSerie; }

// Prints one stored document as a ticket on the user's kitchen printer named by DestinoDefault
// ("Comandera" alone: the user's first). MSComm1 null: a port object of its own.
void ImprimeEnComandera(const QString& TC, const QString& IdComprobante, const QString& DestinoDefault, bool Cocina,
                        bool Barra, serie::PuertoSerie* MSComm1 = nullptr);
