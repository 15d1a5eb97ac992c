#pragma once
// The report component (gReporte): renders a report form with its formulas and record
// selection to the current destination (screen, printer, file, mail). The printing layer
// registers the real component at start-up.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class ImpresionReportes {
public:
    virtual ~ImpresionReportes() = default;

    // Destination values, numbered as the callers' literals mean them: 0, where no destination
    // applies, is the screen; 1 (the scale's labels) the printer.
    int DestinoVentana() const { return 0; }
    int DestinoImpresora() const { return 1; }
    int DestinoArchivo() const { return 2; }
    int DestinoCorreo() const { return 3; }

    // File formats of "PrintFileType".
    static constexpr int ArchivoReporte = 7;    // re-openable snapshot
    static constexpr int ArchivoRtf = 15;
    static constexpr int ArchivoHtml = 22;
    static constexpr int ArchivoXlsx = 25;
    static constexpr int ArchivoPdf = 31;

    int DestinoSalida = 0;
    QString CarpetaReportes;   // where bare report names are looked for
    QVariant OpcionReporte;
    QVariant OpcionReporte2;
    bool OpcionEtiqueta1 = false;
    bool OpcionEtiqueta2 = false;
    int CantidadCopias = 1;
    QString ImpresoraDeSalida;
    QString ControladorDeSalida;
    QString PuertoDeSalida;

    // One report call: file (path or bare name), sort fields, selection formula, connection
    // text, five optional formula texts and three sub-report names ("" = left out / none).
    // Throws Excepcion on failure.
    virtual void ImprimeReporte(const QString& Reporte, const QStringList& OrdenCampos, const QString& Seleccion,
                                const QString& CadenaConexion, const QString& Formula1 = {},
                                const QString& Formula2 = {}, const QString& Formula3 = {},
                                const QString& Formula4 = {}, const QString& Formula5 = {},
                                const QString& Subreporte1 = {}, const QString& Subreporte2 = {},
                                const QString& Subreporte3 = {}) = 0;
    // Formula list ("Name = 'value'" texts, the last one empty) for every later report call.
    virtual bool AsignaFormulas(const QStringList& Formulas, int Opcion = 0) = 0;
    // "PrintFileName" (path) and "PrintFileType" (format code) of the file destination.
    virtual void AsignaPropiedad(const QString& Nombre, const QVariant& Valor) = 0;
};

// The program's report component (gReporte), created on first use by the registered factory
// (the printing layer's component, registered at start-up); with none registered every report
// call is an error.
ImpresionReportes& gReporte();
void RegistraReporte(std::function<std::unique_ptr<ImpresionReportes>()> fabrica);
// Releases the component; the next use makes a new one with the same factory.
void LiberaGReporte();

// A connection text without its password keys (PWD, Password), for report requests.
QString CadenaSinClave(const QString& cadena);
