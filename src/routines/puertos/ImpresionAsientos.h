#pragma once
// Printing one ledger entry, as the shared routines ask for it. The ledger layer provides the
// routine; start-up registers it here.
#include <QString>
#include <QVariant>
#include <functional>

namespace puertos {

using ImprimeAsientoFn = std::function<void(QString& TC, QString& Sucursal, QString& Numero, QString& Letra,
                                            QString& MesOperativo, QString& NumeroAsiento, const QVariant& Periodo,
                                            bool& CentroCosto, bool& Pantalla, bool& Impresion80mm)>;
void RegistraImprimeAsiento(ImprimeAsientoFn imprime);

// Hands the entry to the registered routine; false, nothing printed, when none is registered.
bool ImprimeAsiento(QString& TC, QString& Sucursal, QString& Numero, QString& Letra, QString& MesOperativo,
                    QString& NumeroAsiento, const QVariant& Periodo, bool& CentroCosto, bool& Pantalla,
                    bool& Impresion80mm);

}  // namespace puertos
