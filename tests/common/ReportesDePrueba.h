#pragma once
// Printing in tests: the report component replaced by the recording stand-in, the installed
// printers pinned, the user's temporary and data folders (TEMP, ZELQUOR_DATOS: the report cache)
// in the test's folder unless the test pinned a data folder of its own, and report forms
// written into the program folder, which is the test's folder unless the test pinned one.
// Everything is put back when the object goes.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "common/ImpresionReportesRegistro.h"
#include "common/VariableDeEntorno.h"
#include "printing/common/ImpresorasInstaladas.h"

class ReportesDePrueba {
public:
    // carpetaTemporal: where TEMP and the data folder, with the report cache, point.
    explicit ReportesDePrueba(const QString& carpetaTemporal,
                              const QList<ImpresoraInstalada>& impresoras = {{QStringLiteral("PDF"), QString()}});
    ~ReportesDePrueba();
    ReportesDePrueba(const ReportesDePrueba&) = delete;
    ReportesDePrueba& operator=(const ReportesDePrueba&) = delete;

    ImpresionReportesRegistro& Registro();
    const QList<PedidoReporte>& Pedidos() { return Registro().Pedidos; }
    // A form file "<key>.rpt" in the program folder for each key (see above).
    static void Formularios(const QStringList& claves);

private:
    VariableDeEntorno temp_;
    VariableDeEntorno datos_;
    bool programaPropio_ = false;  // the program folder was pinned here
};
