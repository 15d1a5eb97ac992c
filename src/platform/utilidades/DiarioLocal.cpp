/*
 * Stores a map from key to JSON object as a single JSON object in one file of the data folder.
 * Nothing is cached: Anota and Quita both read the whole file through Entradas, change the map in
 * memory and hand all of it to Graba. A failed read ends the change before any write.
 */
#include "platform/utilidades/DiarioLocal.h"

#include <QFile>
#include <QJsonDocument>

#include "platform/utilidades/ArchivoPrivado.h"
#include "platform/utilidades/Identidad.h"

QString DiarioLocal::Ruta() const { return identidad::CarpetaDatos() + QLatin1Char('/') + nombre_; }

std::optional<QMap<QString, QJsonObject>> DiarioLocal::Entradas() const {
    QMap<QString, QJsonObject> r;
    QFile f(Ruta());
    if (!f.exists()) return r;
    if (archivo_privado::EsEnlace(Ruta()) || !f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = f.readAll();
    // A file that is empty or only whitespace counts as a journal without entries; the JSON parser
    // would report it as an error.
    if (bytes.trimmed().isEmpty()) return r;
    QJsonParseError error;
    const QJsonDocument d = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !d.isObject()) return std::nullopt;
    const QJsonObject o = d.object();
    for (auto i = o.begin(); i != o.end(); ++i)
        if (i.value().isObject()) r.insert(i.key(), i.value().toObject());
    return r;
}

bool DiarioLocal::Graba(const QMap<QString, QJsonObject>& entradas) {
    QJsonObject o;
    for (auto i = entradas.begin(); i != entradas.end(); ++i) o.insert(i.key(), i.value());
    return archivo_privado::Graba(Ruta(), QJsonDocument(o).toJson(QJsonDocument::Indented));
}

bool DiarioLocal::Anota(const QString& clave, const QJsonObject& datos) {
    auto e = Entradas();
    if (!e) return false;
    // An entry already under this key is replaced.
    e->insert(clave, datos);
    return Graba(*e);
}

bool DiarioLocal::Quita(const QString& clave) {
    auto e = Entradas();
    if (!e) return false;
    // Removing a key that is not there succeeds without rewriting the file.
    if (!e->contains(clave)) return true;
    e->remove(clave);
    return Graba(*e);
}
