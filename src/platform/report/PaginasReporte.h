#pragma once
// The display list every output writes: pages of pieces placed in millimetres from the
// paper's top-left corner, so PDF, printer, preview and the file exports show the same thing.
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

#include "platform/report/MotorReportes.h"

class QImage;
class QPainter;

namespace reporte {

struct Pieza {
    enum class Tipo : quint8 { Texto, Imagen, Linea, Recuadro };
    Tipo tipo = Tipo::Texto;
    QRectF rect;                 // Linea: from the top-left to the bottom-right corner as given
    QString texto;
    QString familia;
    double puntos = 9;
    bool negrita = false;
    bool cursiva = false;
    QColor color = Qt::black;
    int alinea = Qt::AlignLeft;  // horizontal Qt::Alignment
    bool ajusta = true;          // wraps in its width; false when it fits on one line at layout
    QByteArray imagen;           // encoded picture (PNG, JPEG, …)
    double grosor = 0.3;
};

struct Pagina {
    QList<Pieza> piezas;
};

struct Paginas::Datos {
    double ancho = 210, alto = 297;
    QString titulo;
    QList<Pagina> paginas;
};

// The font of a text piece, sized in points.
QFont LetraDe(const Pieza& p);
// Flags a text piece is drawn and measured with.
int BanderasTexto(const Pieza& p);
// A picture as PNG bytes.
QByteArray ComoPng(const QImage& imagen);
// Draws one page on a painter whose origin is the paper's corner.
void DibujaPagina(QPainter& pintor, const Pagina& pagina);

}  // namespace reporte
