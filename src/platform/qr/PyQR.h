#pragma once
// The QR picture of an electronic voucher: the tax authority's published form, its address,
// "?p=" and the base64 of a compact JSON object of the voucher's thirteen values, drawn as a
// PNG file in the "qr" folder of the user's data folder, which only the user can reach. The
// files an object named are removed when it goes.
#include <QString>
#include <QStringList>
#include <QVariantList>

class PyQR {
public:
    explicit PyQR(const QString& direccion = QStringLiteral("https://www.afip.gob.ar/fe/qr/"));
    ~PyQR();
    PyQR(const PyQR&) = delete;
    PyQR& operator=(const PyQR&) = delete;

    // A new, empty file (0600) in the user's picture folder (0700); the next picture is written
    // into it. Empty when it cannot be made, or when the folder is one another user could reach.
    QString crearArchivo();
    // The last crearArchivo made no file because the picture folder could not be made or is
    // one another user could reach.
    bool CarpetaRechazada() const { return carpetaRechazada_; }
    // Where the picture folder lies (the "qr" folder of the data folder), for the messages.
    static QString RutaCarpeta();

    // The values in this order: version, date "yyyy-MM-dd", company tax id, point of sale,
    // voucher type, voucher number, amount (13+2 digits), currency, rate (1, or 13+6 digits),
    // customer's document type and number, authorisation code type, authorisation code.
    // The file's name when the picture was written into the file of crearArchivo; empty when
    // a value is not of its form, no file was named or the picture could not be made.
    QString GenerarImagen(const QVariantList& valores);

    // The text the picture carries; empty when a value is not of its form.
    QString TextoQR(const QVariantList& valores) const;

private:
    QString direccion_;
    QString archivo_;
    QStringList creados_;
    bool carpetaRechazada_ = false;
};
