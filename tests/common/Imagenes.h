#pragma once
// Pictures the fake servers send.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

// A picture of one colour, as the bytes of a PNG file.
inline QByteArray PngDeUnColor(int ancho, int alto, QColor color) {
    QImage i(ancho, alto, QImage::Format_RGB32);
    i.fill(color);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    i.save(&buf, "PNG");
    return b;
}
