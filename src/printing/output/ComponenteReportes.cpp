/*
 * Takes one report from its request to its destination. ImprimeReporte first turns the current
 * destination into a closure, then finds and reads the form, gathers formulas and sub-report
 * names, opens a data source over the program's connection, lays out the pages and hands them to
 * the closure. What AsignaFormulas and AsignaPropiedad store stays on the object and serves later
 * reports until it is replaced. Bad input ends the call through salida::FallaReporte.
 */
#include "printing/output/ComponenteReportes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QUuid>
#include <algorithm>
#include <functional>

#include "access/Conexion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "platform/report/FormularioReporte.h"
#include "platform/report/MotorReportes.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Rutas.h"
#include "printing/output/FuenteDatosConexion.h"
#include "printing/output/SeleccionReporte.h"

namespace {

// Columns "TABLA.COLUMNA" the form prints from the document tables beside its rows.
QStringList ColumnasDeDocumento(const reporte::Formulario& f) {
    // Main bands are walked before those of the sub-reports, and a column printed in several
    // places is listed once, where it was first met. The comparison is exact, so spellings that
    // differ in case are kept as separate entries.
    QStringList columnas;
    const auto recorre = [&columnas](const QList<reporte::Banda>& bandas) {
        for (const reporte::Banda& b : bandas)
            for (const reporte::Elemento& e : b.elementos)
                if (e.tipo == reporte::Elemento::Tipo::Campo && e.texto.contains(QLatin1Char('.')) && !columnas.contains(e.texto))
                    columnas << e.texto;
    };
    recorre(f.bandas);
    for (const reporte::Subreporte& s : f.subreportes) recorre(s.bandas);
    return columnas;
}

// The output file: a name that climbs out of its folder or carries a Windows separator (names
// built from document data) is refused; the folder must exist.
QString ArchivoDeSalida(const QString& ruta) {
    const QString r = ruta.trimmed();
    if (r.isEmpty()) salida::FallaReporte(QStringLiteral("No se indicó el archivo de salida del reporte (PrintFileName)."));
    // The check works on whole path parts: "salidas/../x.pdf" has a ".." part and is refused,
    // "salidas/" ends in an empty part and is refused too, while "a..b.pdf" passes.
    const QStringList partes = r.split(QLatin1Char('/'));
    if (r.contains(QLatin1Char('\\')) || partes.contains(QStringLiteral("..")) || partes.last().isEmpty() ||
        partes.last() == QLatin1String("."))
        salida::FallaReporte(QStringLiteral("El nombre del archivo de salida del reporte no es válido: ") + r);
    const QFileInfo info(r);
    if (!info.absoluteDir().exists())
        salida::FallaReporte(QStringLiteral("No existe la carpeta del archivo de salida del reporte: ") + info.absolutePath());
    return info.absoluteFilePath();
}

using Escritor = void (*)(const reporte::Paginas&, const QString&);

// The writer of a "PrintFileType" code.
Escritor EscritorDe(int tipo) {
    switch (tipo) {
        case ImpresionReportes::ArchivoReporte: return &reporte::AInstantanea;
        case ImpresionReportes::ArchivoRtf: return &reporte::ARtf;
        case ImpresionReportes::ArchivoHtml: return &reporte::AHtml;
        case ImpresionReportes::ArchivoXlsx: return &reporte::AXlsx;
        case ImpresionReportes::ArchivoPdf: return &reporte::APdf;
        default:
            // FallaReporte does not come back, which is why this branch returns nothing.
            salida::FallaReporte(QStringLiteral("El tipo de archivo del reporte (PrintFileType) no es válido: ") +
                                 QString::number(tipo));
    }
}

// Writes through a file of its own beside the target, renamed over it at the end: a failed
// export leaves no half-written file and the older one in place.
void EscribeArchivo(const reporte::Paginas& p, const QString& ruta, Escritor escribe) {
    const QFileInfo destino(ruta);
    // For "/datos/a.pdf" this gives "/datos/.a.pdf." plus twelve random characters. The shared
    // folder keeps the rename within one file system, and the random tail keeps two exports to the
    // same target apart. The name no longer ends in the target's extension, so a writer can't
    // choose its format by it.
    const QString temporal = destino.absolutePath() + QStringLiteral("/.") + destino.fileName() + QLatin1Char('.') +
                             QUuid::createUuid().toString(QUuid::Id128).left(12);
    try {
        escribe(p, temporal);
    } catch (...) {
        QFile::remove(temporal);
        throw;
    }
    // QFile::rename refuses a target that exists, so the older file has to go first. This is
    // reached only once the writer has finished without throwing.
    QFile::remove(ruta);
    if (!QFile::rename(temporal, ruta)) {
        QFile::remove(temporal);
        salida::FallaReporte(QStringLiteral("No se pudo escribir el archivo del reporte: ") + ruta);
    }
}

// The installed printer of that name, or the default one for an empty name.
QPrinterInfo ImpresoraInstalada(const QString& nombre) {
    const QString impresora = nombre.trimmed();
    const QPrinterInfo info = impresora.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(impresora);
    // Both lookups answer with a null QPrinterInfo when nothing matches, so one test covers an
    // unknown name and a system without a default printer.
    if (info.isNull())
        salida::FallaReporte(impresora.isEmpty() ? QStringLiteral("No hay una impresora predeterminada para imprimir el reporte.")
                                                 : QStringLiteral("No se encuentra la impresora ") + impresora);
    return info;
}

}  // namespace

QString CarpetaReportesPrograma() { return QDir(identidad::CarpetaPrograma()).filePath(QStringLiteral("reportes")) + QLatin1Char('/'); }

ComponenteReportes::ComponenteReportes() { CarpetaReportes = CarpetaReportesPrograma(); }

QString ComponenteReportes::RutaFormulario(const QString& Reporte) const {
    const QString nombre = Reporte.trimmed();
    if (nombre.isEmpty()) salida::FallaReporte(QStringLiteral("No se indicó el formulario del reporte."));
    // A name with a separator is a path: only its letter case is resolved, no ".rpt" is added and
    // no report folder is searched.
    if (nombre.contains(QLatin1Char('/')) || nombre.contains(QLatin1Char('\\'))) return rutas::BuscaSinMayusculas(nombre);
    // "Stock" becomes "Stock.rpt", while "stock.RPT" stays as it is.
    const QString archivo = nombre + (nombre.endsWith(QLatin1String(".rpt"), Qt::CaseInsensitive) ? QString() : QStringLiteral(".rpt"));
    // The folder set at start-up first (it may be the program folder itself), then the
    // program's own forms.
    QString enCarpeta;
    if (!CarpetaReportes.trimmed().isEmpty()) {
        enCarpeta = rutas::BuscaSinMayusculas(QDir(rutas::Normaliza(CarpetaReportes.trimmed())).filePath(archivo));
        if (QFileInfo(enCarpeta).isFile()) return enCarpeta;
    }
    const QString propio = rutas::BuscaSinMayusculas(CarpetaReportesPrograma() + archivo);
    // When neither place has the file, the path in the configured folder is returned, so the
    // caller's message names the folder that was set up. The result may therefore not exist, and
    // ImprimeReporte checks it.
    return QFileInfo(propio).isFile() || enCarpeta.isEmpty() ? propio : enCarpeta;
}

// The unnamed argument is the connection string, which is ignored: rows are read over the
// connection gDB already holds.
void ComponenteReportes::ImprimeReporte(const QString& Reporte, const QStringList& OrdenCampos, const QString& Seleccion,
                                        const QString&, const QString& Formula1, const QString& Formula2,
                                        const QString& Formula3, const QString& Formula4, const QString& Formula5,
                                        const QString& Subreporte1, const QString& Subreporte2, const QString& Subreporte3) {
    // The destination is settled and every input read and checked before any output is touched.
    std::function<void(const reporte::Paginas&, const QString&)> envia;
    if (DestinoSalida == DestinoVentana()) {
        envia = [](const reporte::Paginas& p, const QString& titulo) { reporte::MuestraVistaPrevia(p, titulo); };
    } else if (DestinoSalida == DestinoImpresora()) {
        const QPrinterInfo impresora = ImpresoraInstalada(ImpresoraDeSalida);
        // A count of 0 or less still prints one copy.
        const int copias = std::max(1, CantidadCopias);
        // Captured by value, because the closure runs after this block's variables are gone.
        envia = [impresora, copias](const reporte::Paginas& p, const QString& titulo) {
            QPrinter printer(impresora, QPrinter::HighResolution);
            printer.setDocName(titulo);
            reporte::AImpresora(p, printer, copias);
        };
    } else if (DestinoSalida == DestinoArchivo() || DestinoSalida == DestinoCorreo()) {
        // A mail destination only produces the file here, just as a file destination does.
        const Escritor escribe = EscritorDe(TipoArchivo);
        const QString archivo = ArchivoDeSalida(ArchivoSalida);
        envia = [escribe, archivo](const reporte::Paginas& p, const QString&) { EscribeArchivo(p, archivo, escribe); };
    } else {
        salida::FallaReporte(QStringLiteral("El destino del reporte no es válido: ") + QString::number(DestinoSalida));
    }

    const QString ruta = RutaFormulario(Reporte);
    if (!QFileInfo(ruta).isFile()) salida::FallaReporte(QStringLiteral("No se encuentra el formulario del reporte: ") + ruta);
    const std::shared_ptr<const reporte::Formulario> formulario = reporte::LeeFormulario(ruta);

    reporte::Trabajo t;
    t.formulario = formulario;
    salida::LeeFormulas(formulas_, t.formulas);
    salida::LeeFormulas({Formula1, Formula2, Formula3, Formula4, Formula5}, t.formulas);
    // Blank names are dropped and the rest close up: "A", "", "B" reaches the engine as the two
    // entries A and B, so positions are not kept.
    for (const QString& s : {Subreporte1, Subreporte2, Subreporte3})
        if (!s.trimmed().isEmpty()) t.subreportes << s.trimmed();
    // Without a title of its own, "FC-A.rpt" is shown as "FC-A" in the preview and as the print
    // job's name.
    t.titulo = formulario->titulo.trimmed().isEmpty() ? QFileInfo(ruta).completeBaseName() : formulario->titulo;

    salida::FuenteDatosConexion datos(gDB().gCnn().bd(), reporte::TablaPrincipal(*formulario), Seleccion, OrdenCampos,
                                      ColumnasDeDocumento(*formulario));
    // The returned names are not needed. The call is made because TablaReal throws on a table the
    // database lacks, which stops the report before its layout begins.
    for (const QString& tabla : reporte::TablasEnlazadas(*formulario)) datos.TablaReal(tabla);
    // The job only borrows the data source, so datos has to outlive the Compone call.
    t.datos = &datos;
    // Compone finishes before envia is entered, so a failure in reading or layout leaves the
    // printer or target file untouched.
    envia(reporte::Compone(t), t.titulo);
}

// The new list replaces the earlier one whole, and an empty list clears it. If a text fails to
// parse, the exception leaves the earlier list in force. The second argument is ignored.
bool ComponenteReportes::AsignaFormulas(const QStringList& Formulas, int) {
    // Read now, so a malformed text is the caller's error at once and not at the next report.
    QHash<QString, QString> leidas;
    salida::LeeFormulas(Formulas, leidas);
    formulas_ = Formulas;
    return true;
}

// Values are stored unchecked: a file type that isn't a number becomes 0, and neither the type nor
// the file name is judged until a report goes to a file or mail destination.
void ComponenteReportes::AsignaPropiedad(const QString& Nombre, const QVariant& Valor) {
    if (Nombre.compare(QLatin1String("PrintFileName"), Qt::CaseInsensitive) == 0)
        ArchivoSalida = Valor.toString();
    else if (Nombre.compare(QLatin1String("PrintFileType"), Qt::CaseInsensitive) == 0)
        TipoArchivo = Valor.toInt();
    else
        salida::FallaReporte(QStringLiteral("El reporte no tiene la propiedad ") + Nombre);
}
