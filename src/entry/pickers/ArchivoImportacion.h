#pragma once
// The article lines of an import file, without the window: the file is Windows-1252, a CR,
// a LF or both end a line, each line is cut at every separator (no quoting) and read by the
// layout code of ObtieneFormatoImportacion. A line too short for its layout, or with a quantity
// that is not a number, is reported with its number and left out; blank lines are passed over.
#include <QByteArray>
#include <QList>
#include <QString>

#include "platform/Currency.h"

struct LineaImportacion {
    int numero = 0;            // line of the file, from 1
    QString codigo;            // cleaned and trimmed
    QString descripcion;       // empty when the layout has none
    Currency cantidad;         // four decimals; 0 when the layout has none or the field is empty
};

struct ProblemaImportacion {
    int numero = 0;
    QString texto;
};

struct LecturaImportacion {
    QList<LineaImportacion> lineas;
    QList<ProblemaImportacion> problemas;
};

// Formato: "CDC", "CC", "C" or "CCD"; Separador as ObtieneFormatoImportacion gives it.
LecturaImportacion LeeLineasImportacion(const QByteArray& contenido, const QString& Formato, const QString& Separador);

// The same from a file; false (with the reason) when it cannot be read.
bool LeeArchivoImportacion(const QString& ruta, const QString& Formato, const QString& Separador,
                           LecturaImportacion& lectura, QString* error = nullptr);
