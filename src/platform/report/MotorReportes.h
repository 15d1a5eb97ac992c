#pragma once
// The report engine: reads a report form (our own XML format, docs/formularios.md), lays it
// out over rows it is handed, and writes the pages to PDF, a printer, the screen preview, HTML,
// RTF, a workbook or a re-openable snapshot. It knows no database: the caller supplies rows.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <memory>
#include <stdexcept>

#include "platform/report/TextoRtf.h"

class QPrinter;

namespace reporte {

// What every function of the engine throws: the text names the form, file or printer.
class Excepcion : public std::runtime_error {
public:
    explicit Excepcion(const QString& texto) : std::runtime_error(texto.toStdString()), texto(texto) {}
    QString texto;
};

// One row: column name (upper case) → value (text, number, date or bytes of a picture).
using Fila = QVariantMap;

// Where a form's rows come from; the printing layer implements it over its connection.
class FuenteDatos {
public:
    virtual ~FuenteDatos() = default;
    // Rows of the form's main table, already restricted and sorted by the caller's request.
    virtual QList<Fila> FilasPrincipales(const QString& tabla) = 0;
    // Rows of a linked table (pictures, sub-reports): each column equal to its value.
    virtual QList<Fila> FilasEnlazadas(const QString& tabla, const QList<QPair<QString, QVariant>>& iguales) = 0;
};

struct Formulario;  // a parsed form

// Reads a form; throws Excepcion naming the file when it can't be read or is not a valid form
// (an unknown element is an error).
std::shared_ptr<const Formulario> LeeFormulario(const QString& ruta);
// The form's main table (its <fuente tabla=…>).
QString TablaPrincipal(const Formulario& f);
// Tables the form reads besides the main one (pictures, sub-reports), for the caller's checks.
QStringList TablasEnlazadas(const Formulario& f);

struct Trabajo {
    std::shared_ptr<const Formulario> formulario;
    FuenteDatos* datos = nullptr;
    QHash<QString, QString> formulas;  // formula name (upper case) → value text
    QStringList subreportes;           // sub-reports to draw, by name (case ignored)
    QString titulo;                    // preview window title and document title
};

// The laid-out pages: what every output writes.
class Paginas {
public:
    Paginas();
    ~Paginas();
    Paginas(Paginas&&) noexcept;
    Paginas& operator=(Paginas&&) noexcept;
    int Cantidad() const;
    struct Datos;
    std::unique_ptr<Datos> d;
};

Paginas Compone(const Trabajo& t);

// Outputs; each throws Excepcion naming the file or printer on failure.
void APdf(const Paginas& p, const QString& archivo);
void AImpresora(const Paginas& p, QPrinter& impresora, int copias = 1);
void AHtml(const Paginas& p, const QString& archivo);
void ARtf(const Paginas& p, const QString& archivo);
void AXlsx(const Paginas& p, const QString& archivo);
void AInstantanea(const Paginas& p, const QString& archivo);
Paginas LeeInstantanea(const QString& archivo);
// The preview window, shown through the modal seam.
void MuestraVistaPrevia(const Paginas& p, const QString& titulo);

}  // namespace reporte
