#include "common/ReportesDePrueba.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "platform/utilidades/Identidad.h"
#include "printing/output/ImprimirComprobante.h"

ReportesDePrueba::ReportesDePrueba(const QString& carpetaTemporal, const QList<ImpresoraInstalada>& impresoras)
    : temp_("TEMP", QFile::encodeName(carpetaTemporal)), datos_("ZELQUOR_DATOS", QFile::encodeName(carpetaTemporal)) {
    RegistraReporteDePrueba();
    FijaImpresorasParaImprimir(impresoras);
    // The forms a test writes go to a program folder of its own, never beside the test program,
    // where the desk would find them after the run.
    if (QDir(identidad::CarpetaPrograma()) == QDir(QCoreApplication::applicationDirPath())) {
        programaPropio_ = true;
        identidad::FijaCarpetaPrograma(carpetaTemporal);
    }
}

ReportesDePrueba::~ReportesDePrueba() {
    FijaImpresorasParaImprimir(std::nullopt);
    LiberaGReporte();
    if (programaPropio_) identidad::FijaCarpetaPrograma(QString());
}

ImpresionReportesRegistro& ReportesDePrueba::Registro() { return dynamic_cast<ImpresionReportesRegistro&>(gReporte()); }

void ReportesDePrueba::Formularios(const QStringList& claves) {
    for (const QString& clave : claves) {
        QFile f(identidad::CarpetaPrograma() + QLatin1Char('/') + clave + QStringLiteral(".rpt"));
        if (f.open(QIODevice::WriteOnly)) f.write("<reporte/>");
    }
}
