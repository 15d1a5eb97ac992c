#pragma once
// A written .xlsx read back from its parts (libzip, QXmlStreamReader): the first sheet's
// cells with their resolved styles, the column widths and the page orientation.
#include <QMap>
#include <QString>

namespace prueba {

struct CeldaLeida {
    QString tipo;     // "n", "s", "inlineStr", "str" (a formula's result) or empty
    QString valor;    // the number as written, or the text
    QString formula;  // without "="
    QString formatoNumero;  // the format code, empty for General
    QString relleno;        // RGB of a solid fill, "" without fill
    QString colorLetra;     // RGB, "" when not set
    double tamano = 0;
    bool negrita = false;
    bool borde = false;
};

struct ColumnaLeida {
    double ancho = 0;
    bool oculta = false;
};

struct LibroLeido {
    bool valido = false;
    QMap<QString, CeldaLeida> celdas;  // by reference: "A1", "C12"
    QMap<int, ColumnaLeida> columnas;  // from 1
    bool apaisado = false;
    int hojas = 0;
    bool Tiene(const QString& ref) const { return celdas.contains(ref); }
    CeldaLeida Celda(const QString& ref) const { return celdas.value(ref); }
    int UltimaFila() const;
};

LibroLeido LeeLibro(const QString& archivo);

}  // namespace prueba
