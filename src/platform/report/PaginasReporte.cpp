// The laid-out pages and the outputs that paint them: PDF and printer.
#include "platform/report/PaginasReporte.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace reporte {

Paginas::Paginas() : d(std::make_unique<Datos>()) {}
Paginas::~Paginas() = default;
Paginas::Paginas(Paginas&&) noexcept = default;
Paginas& Paginas::operator=(Paginas&&) noexcept = default;

int Paginas::Cantidad() const { return d ? static_cast<int>(d->paginas.size()) : 0; }

QFont LetraDe(const Pieza& p) {
    QFont f(p.familia);
    f.setPointSizeF(p.puntos > 0 ? p.puntos : 9);
    f.setBold(p.negrita);
    f.setItalic(p.cursiva);
    return f;
}

// A text that fitted one line at layout never wraps on a device whose hinting makes it a
// little wider, and no text is cut at its box: an amount cut short must not go unnoticed.
int BanderasTexto(const Pieza& p) {
    return p.alinea | Qt::AlignTop | Qt::TextDontClip | (p.ajusta ? Qt::TextWordWrap : 0);
}

QByteArray ComoPng(const QImage& imagen) {
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    imagen.save(&b, "PNG");
    return png;
}

void DibujaPagina(QPainter& pintor, const Pagina& pagina) {
    // Painter units are device pixels; fonts keep their points because the device knows its
    // own resolution.
    const double k = pintor.device()->logicalDpiX() / 25.4;
    const double kv = pintor.device()->logicalDpiY() / 25.4;
    const auto escala = [k, kv](const QRectF& r) { return QRectF(r.x() * k, r.y() * kv, r.width() * k, r.height() * kv); };
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const Pieza& p : pagina.piezas) {
        switch (p.tipo) {
        case Pieza::Tipo::Texto:
            pintor.setFont(LetraDe(p));
            pintor.setPen(p.color);
            pintor.drawText(escala(p.rect), BanderasTexto(p), p.texto);
            break;
        case Pieza::Tipo::Imagen: {
            const QImage img = QImage::fromData(p.imagen);
            if (img.isNull()) break;
            const QRectF caja = escala(p.rect);
            QSizeF tam = img.size();
            tam.scale(caja.size(), Qt::KeepAspectRatio);
            const QRectF destino(caja.x() + (caja.width() - tam.width()) / 2, caja.y() + (caja.height() - tam.height()) / 2,
                                 tam.width(), tam.height());
            pintor.drawImage(destino, img);
            break;
        }
        case Pieza::Tipo::Linea:
        case Pieza::Tipo::Recuadro: {
            QPen lapiz(p.color);
            lapiz.setWidthF(p.grosor * k);
            pintor.setPen(lapiz);
            pintor.setBrush(Qt::NoBrush);
            const QRectF r = escala(p.rect);
            if (p.tipo == Pieza::Tipo::Linea) pintor.drawLine(r.topLeft(), r.bottomRight());
            else pintor.drawRect(r);
            break;
        }
        }
    }
    pintor.restore();
}

namespace {

// The paper of the form: a standard size when it is one (A4 rather than a custom size of the
// same measures), turned when the form is wider than tall.
QPageLayout DisposicionDe(const Paginas::Datos& d) {
    const bool apaisada = d.ancho > d.alto;
    const QPageSize tamano(apaisada ? QSizeF(d.alto, d.ancho) : QSizeF(d.ancho, d.alto), QPageSize::Millimeter, QString(),
                           QPageSize::FuzzyMatch);
    return QPageLayout(tamano, apaisada ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

}  // namespace

void APdf(const Paginas& p, const QString& archivo) {
    if (!p.d) throw Excepcion(QStringLiteral("No hay páginas para escribir en \"%1\".").arg(archivo));
    QPdfWriter pdf(archivo);
    pdf.setPageLayout(DisposicionDe(*p.d));
    pdf.setResolution(600);
    pdf.setTitle(p.d->titulo);
    pdf.setCreator(QStringLiteral("Zelquor"));
    QPainter pintor;
    if (!pintor.begin(&pdf)) throw Excepcion(QStringLiteral("No se puede escribir el archivo \"%1\".").arg(archivo));
    for (int i = 0; i < p.d->paginas.size(); ++i) {
        if (i > 0) pdf.newPage();
        DibujaPagina(pintor, p.d->paginas[i]);
    }
    if (!pintor.end() || !QFileInfo(archivo).isFile())
        throw Excepcion(QStringLiteral("No se puede escribir el archivo \"%1\".").arg(archivo));
}

void AImpresora(const Paginas& p, QPrinter& impresora, int copias) {
    const QString nombre = impresora.outputFileName().isEmpty() ? impresora.printerName() : impresora.outputFileName();
    if (!p.d) throw Excepcion(QStringLiteral("No hay páginas para imprimir en \"%1\".").arg(nombre));
    copias = std::max(1, copias);
    impresora.setFullPage(true);
    impresora.setPageLayout(DisposicionDe(*p.d));
    impresora.setDocName(p.d->titulo);
    // A driver that makes its own copies gets the count; otherwise the pages go out that many times.
    int vueltas = copias;
    impresora.setCopyCount(copias);
    if (impresora.supportsMultipleCopies() && impresora.copyCount() == copias) vueltas = 1;
    else impresora.setCopyCount(1);
    QPainter pintor;
    if (!pintor.begin(&impresora))
        throw Excepcion(QStringLiteral("No se puede imprimir en \"%1\".").arg(nombre));
    bool primera = true;
    for (int c = 0; c < vueltas; ++c) {
        for (const Pagina& pagina : p.d->paginas) {
            if (!primera && !impresora.newPage()) {
                pintor.end();
                throw Excepcion(QStringLiteral("No se puede imprimir en \"%1\".").arg(nombre));
            }
            primera = false;
            DibujaPagina(pintor, pagina);
        }
    }
    if (!pintor.end()) throw Excepcion(QStringLiteral("No se puede imprimir en \"%1\".").arg(nombre));
}

}  // namespace reporte
