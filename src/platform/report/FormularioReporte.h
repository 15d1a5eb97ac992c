#pragma once
// The parsed report form (docs/formularios.md), as the layout reads it. Lengths in millimetres.
#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "platform/report/MotorReportes.h"

namespace reporte {

enum class Formato { Texto, Importe, Fecha };

struct EstiloTexto {
    QString familia;
    double puntos = 0;  // 0: the form's letter
    bool negrita = false;
    bool cursiva = false;
    QColor color = Qt::black;
    Qt::Alignment alinea = Qt::AlignLeft;
    Formato formato = Formato::Texto;
    bool ocultoSiVacio = false;
};

struct Elemento {
    enum class Tipo { Texto, Campo, Formula, Rtf, Imagen, Linea, Recuadro, Subreporte };
    Tipo tipo = Tipo::Texto;
    QRectF rect;           // relative to the band; for Linea the two ends are its corners
    QString texto;         // Texto: the literal; Campo/Rtf/Imagen: the column; Formula/Subreporte: the name
    EstiloTexto estilo;
    double grosor = 0.3;   // Linea, Recuadro
    QString tabla;         // Imagen from a linked table
    QStringList enlace;    // columns equal between the row and the linked table (upper case)
    QString archivo;       // Imagen from a file, resolved against the form's folder
    int subreporte = -1;   // Subreporte: index in Formulario::subreportes
};

struct Banda {
    enum class Tipo { EncabezadoPagina, EncabezadoDocumento, Detalle, PieDocumento, PiePagina };
    Tipo tipo = Tipo::Detalle;
    double alto = 0;
    bool crece = false;
    QString grupo;          // upper case
    QString filtroColumna;  // upper case; empty: takes the rows no filtered band takes
    QString filtroValor;    // trimmed
    QList<Elemento> elementos;
};

struct Subreporte {
    QString nombre;
    QString tabla;
    QStringList enlace;    // upper case
    QList<Banda> bandas;   // detail bands only
};

struct Formulario {
    QString ruta;
    QString carpeta;
    QString titulo;
    double ancho = 210, alto = 297;
    double margenIzquierdo = 10, margenDerecho = 10, margenSuperior = 10, margenInferior = 10;
    QString tabla;
    QString familia = QStringLiteral("DejaVu Sans");
    double puntos = 9;
    QList<Banda> bandas;
    QList<Subreporte> subreportes;
};

}  // namespace reporte
