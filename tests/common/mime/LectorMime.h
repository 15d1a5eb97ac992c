#pragma once
// A mail read back with GMime, as a reader's program would see it: headers decoded, the tree
// of parts, each leaf decoded from its transfer encoding.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct ParteLeida {
    QString tipo;         // "image/gif"
    QString nombre;       // file name (filename or name parameter), decoded
    QString contentId;
    QString ubicacion;    // Content-Location
    QString disposicion;  // "inline", "attachment" or ""
    QString charset;
    QString codificacion; // Content-Transfer-Encoding
    QByteArray datos;     // decoded
};

struct CorreoLeido {
    bool ok = false;
    QString deNombre, deDireccion;
    QStringList para;
    QString asunto;
    QString fecha;
    QString messageId;
    QString estructura;   // "multipart/mixed[multipart/related[text/html,image/gif],application/pdf]"
    QList<ParteLeida> hojas;  // every leaf, in order
    // The first text/html leaf, decoded to text.
    QString Html() const;
};

CorreoLeido LeeCorreo(const QByteArray& bytes);
