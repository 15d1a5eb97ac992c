#include "printing/common/ImpresorasInstaladas.h"

#include <QPrinterInfo>

QList<ImpresoraInstalada> ImpresorasInstaladas() {
    QList<ImpresoraInstalada> lista;
    // CUPS names no port: the queue name alone reaches the printer.
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) lista.append({info.printerName(), QString()});
    return lista;
}
