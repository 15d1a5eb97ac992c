#pragma once
// The bytes of a mail as an SMTP server takes them: an HTML body in UTF-8 quoted-printable
// with the pictures it refers to (multipart/related), files attached in base64
// (multipart/mixed), non-ASCII names in RFC 2047 words and RFC 2231 parameters, a Date and a
// Message-ID. Lines end in CR LF and none is longer than 78 characters.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace mailer {

struct Parte {
    QString nombre;     // file name shown to the reader
    QString contentId;  // related pictures: the id the page refers to ("cid:")
    QString ubicacion;  // related pictures: Content-Location, when the page names them so
    QString tipo;       // media type; empty: guessed from the name and the bytes
    QByteArray datos;
};

struct Mensaje {
    QString deNombre;
    QString deDireccion;
    QStringList para;
    QString asunto;
    QString html;
    QList<Parte> relacionadas;
    QList<Parte> adjuntos;
    QDateTime fecha;  // invalid: now
};

QByteArray ArmaMime(const Mensaje& m);

// Helpers of the builder, open to its tests.
QByteArray QuotedPrintable(const QByteArray& texto);
QByteArray Base64EnLineas(const QByteArray& datos);
// An unstructured header text: as is when printable ASCII, else RFC 2047 encoded words.
QByteArray PalabraCodificada(const QString& texto);
// A file-name parameter ("filename", "name"): quoted ASCII, or RFC 2231 UTF-8 when it isn't.
QByteArray ParametroNombre(const QByteArray& parametro, const QString& valor);
// The recipients of a text as typed: split at ";" and ",", trimmed, empty entries dropped.
QStringList Destinatarios(const QString& texto);

}  // namespace mailer
