#include "platform/qr/PyQR.h"

#include <qrencode.h>

#include <QDate>
#include <QRegularExpression>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QSaveFile>
#include <QTemporaryFile>
#include <memory>

#include "platform/utilidades/CarpetaPropia.h"

namespace {

bool SoloDigitos(const QString& texto) {
    if (texto.isEmpty()) return false;
    for (const QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

QString SinCerosIzquierda(const QString& digitos) {
    int i = 0;
    while (i < digitos.size() - 1 && digitos.at(i) == QLatin1Char('0')) ++i;
    return digitos.mid(i);
}

bool EsNumerico(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
        case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
            return true;
        default:
            return false;
    }
}

// A whole number as JSON: a number value, or a text of digits (leading zeros dropped).
bool Entero(const QVariant& v, QString& json) {
    if (EsNumerico(v)) {
        const qlonglong n = v.toLongLong();
        if (n < 0) return false;
        json = QString::number(n);
        return true;
    }
    if (v.typeId() != QMetaType::QString) return false;
    const QString t = v.toString().trimmed();
    if (!SoloDigitos(t) || t.size() > 18) return false;
    json = SinCerosIzquierda(t);
    return true;
}

// An amount as a JSON decimal: the digit text of a fixed-format number (13 integer digits or
// more, then `decimales` digits, no mark, an optional leading "-"), or a whole number (1).
bool Decimal(const QVariant& v, int decimales, QString& json) {
    if (EsNumerico(v)) return Entero(v, json);
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (!qIsFinite(d)) return false;
        json = QString::number(d, 'f', decimales);
        while (json.endsWith(QLatin1Char('0'))) json.chop(1);
        if (json.endsWith(QLatin1Char('.'))) json.chop(1);
        if (json == QLatin1String("-0")) json = QStringLiteral("0");
        return true;
    }
    if (v.typeId() != QMetaType::QString) return false;
    QString t = v.toString().trimmed();
    const bool negativo = t.startsWith(QLatin1Char('-'));
    if (negativo) t.remove(0, 1);
    if (!SoloDigitos(t)) return false;
    if (t.size() < 13 + decimales) {
        // Only a short whole number stands for itself (the rate 1 of pesos).
        if (t.size() > 12) return false;
        json = (negativo ? QStringLiteral("-") : QString()) + SinCerosIzquierda(t);
        return true;
    }
    const QString entero = SinCerosIzquierda(t.left(t.size() - decimales));
    QString fraccion = t.right(decimales);
    while (fraccion.endsWith(QLatin1Char('0'))) fraccion.chop(1);
    json = entero + (fraccion.isEmpty() ? QString() : QLatin1Char('.') + fraccion);
    if (negativo && json != QLatin1String("0")) json.prepend(QLatin1Char('-'));
    return true;
}

// A JSON string, quoted and escaped.
QString Texto(const QString& t) {
    const QByteArray arreglo = QJsonDocument(QJsonArray{t}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(arreglo.mid(1, arreglo.size() - 2));
}

// The voucher's thirteen values as the authority's compact JSON object; empty when one is
// not of its form.
QString ObjetoJson(const QVariantList& v) {
    if (v.size() != 13) return QString();
    QString ver, cuit, ptoVta, tipoCmp, nroCmp, importe, ctz, tipoDocRec, nroDocRec;
    const QString fecha = v[1].toString().trimmed();
    if (!QDate::fromString(fecha, QStringLiteral("yyyy-MM-dd")).isValid()) return QString();
    const QString moneda = v[7].toString().trimmed();
    if (moneda.isEmpty() || moneda.size() > 3) return QString();
    // A final consumer is reported without a document number, as the authorisation sends it.
    QVariant documento = v[10];
    if (documento.typeId() == QMetaType::QString && documento.toString().trimmed().isEmpty())
        documento = QStringLiteral("0");
    if (!Entero(v[0], ver) || !Entero(v[2], cuit) || !Entero(v[3], ptoVta) || !Entero(v[4], tipoCmp) ||
        !Entero(v[5], nroCmp) || !Decimal(v[6], 2, importe) || !Decimal(v[8], 6, ctz) ||
        !Entero(v[9], tipoDocRec) || !Entero(documento, nroDocRec))
        return QString();
    const QString tipoCodAut = v[11].toString().trimmed();
    if (tipoCodAut.isEmpty()) return QString();
    // The authorisation code is a number in the authority's form; a document without one
    // (an order, a quote) carries the empty text.
    const QString codAut = v[12].toString().trimmed();
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,18}$"));
    const QString codAutJson = digitos.match(codAut).hasMatch() ? QString::number(codAut.toLongLong()) : Texto(codAut);
    return QStringLiteral("{\"ver\":%1,\"fecha\":%2,\"cuit\":%3,\"ptoVta\":%4,\"tipoCmp\":%5,\"nroCmp\":%6,")
               .arg(ver, Texto(fecha), cuit, ptoVta, tipoCmp, nroCmp) +
           QStringLiteral("\"importe\":%1,\"moneda\":%2,\"ctz\":%3,\"tipoDocRec\":%4,\"nroDocRec\":%5,")
               .arg(importe, Texto(moneda), ctz, tipoDocRec, nroDocRec) +
           QStringLiteral("\"tipoCodAut\":%1,\"codAut\":%2}").arg(Texto(tipoCodAut), codAutJson);
}

// The QR symbol as a black-on-white picture: 4 pixels per module and the standard quiet zone
// of 4 modules, so readers and printers keep it sharp.
QImage Dibujo(const QByteArray& texto) {
    std::unique_ptr<QRcode, void (*)(QRcode*)> qr(
        QRcode_encodeString8bit(texto.constData(), 0, QR_ECLEVEL_M), QRcode_free);
    if (!qr || qr->width <= 0) return QImage();
    constexpr int kEscala = 4;
    constexpr int kMargen = 4;
    const int lado = (qr->width + 2 * kMargen) * kEscala;
    QImage imagen(lado, lado, QImage::Format_Grayscale8);
    if (imagen.isNull()) return QImage();
    imagen.fill(Qt::white);
    QPainter pintor(&imagen);
    for (int y = 0; y < qr->width; ++y)
        for (int x = 0; x < qr->width; ++x)
            if (qr->data[y * qr->width + x] & 1)
                pintor.fillRect((x + kMargen) * kEscala, (y + kMargen) * kEscala, kEscala, kEscala, Qt::black);
    pintor.end();
    return imagen;
}

// The picture folder, in the data folder.
const QString kCarpeta = QStringLiteral("qr");

}  // namespace

PyQR::PyQR(const QString& direccion) : direccion_(direccion) {}

PyQR::~PyQR() {
    for (const QString& archivo : creados_) QFile::remove(archivo);
}

QString PyQR::RutaCarpeta() { return carpeta_propia::Ruta(kCarpeta); }

QString PyQR::crearArchivo() {
    archivo_.clear();
    const QString carpeta = carpeta_propia::Subcarpeta(kCarpeta);
    carpetaRechazada_ = carpeta.isEmpty();
    if (carpetaRechazada_) return QString();
    // A new name, made with no other file under it (0600): nothing planted is written through.
    QTemporaryFile archivo(carpeta + QStringLiteral("/qr-XXXXXX.png"));
    archivo.setAutoRemove(false);
    if (!archivo.open()) return QString();
    archivo_ = archivo.fileName();
    creados_ << archivo_;
    return archivo_;
}

QString PyQR::TextoQR(const QVariantList& valores) const {
    const QString json = ObjetoJson(valores);
    if (json.isEmpty()) return QString();
    return direccion_ + QStringLiteral("?p=") + QString::fromLatin1(json.toUtf8().toBase64());
}

QString PyQR::GenerarImagen(const QVariantList& valores) {
    try {
        if (archivo_.isEmpty()) return QString();
        const QString texto = TextoQR(valores);
        if (texto.isEmpty()) return QString();
        const QImage imagen = Dibujo(texto.toUtf8());
        if (imagen.isNull()) return QString();
        QSaveFile destino(archivo_);
        if (!destino.open(QIODevice::WriteOnly) || !imagen.save(&destino, "PNG") || !destino.commit())
            return QString();
        return archivo_;
    } catch (...) {
        // The caller takes an empty text as "no picture"; nothing may escape to its handler.
        return QString();
    }
}
