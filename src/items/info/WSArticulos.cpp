/*
 * Asks a web service for one article by its code and sorts the outcome into a Resultado, filling
 * the descriptions only when a JSON object was read.
 */
#include "items/info/WSArticulos.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include "platform/http/PeticionHttp.h"

namespace ws_articulos {

DatosArticulo Consulta(const QString& direccion, const QString& codigo) {
    DatosArticulo d;
    // The code is appended with nothing in between, so the configured address must end exactly
    // where the code goes.
    const QUrl url(direccion.trimmed() + QString::fromLatin1(QUrl::toPercentEncoding(codigo.trimmed())));
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || (esquema != u"http" && esquema != u"https")) {
        d.resultado = DatosArticulo::Resultado::NoJson;
        d.error = QStringLiteral("Dirección no válida");
        return d;
    }
    http::Peticion p;
    p.metodo = "GET";
    p.url = url;
    const http::Respuesta r = http::Envia(p);
    if (!r.recibida) {
        d.error = r.error;
        // Without a connection, resultado keeps its initial SinConexion.
        if (!r.sinConexion) d.resultado = DatosArticulo::Resultado::Fallida;
        return d;
    }
    if (r.texto.trimmed().isEmpty()) {
        d.resultado = DatosArticulo::Resultado::Vacia;
        return d;
    }
    QJsonParseError e{};
    const QJsonDocument doc = QJsonDocument::fromJson(r.texto.toUtf8(), &e);
    QJsonObject o;
    if (doc.isObject()) o = doc.object();
    else if (doc.isArray() && !doc.array().isEmpty() && doc.array().first().isObject()) o = doc.array().first().toObject();
    else if (doc.isArray()) {
        // An empty array, or one whose first element is not an object, counts as no data, not as
        // bad JSON.
        d.resultado = DatosArticulo::Resultado::Vacia;
        return d;
    } else {
        d.resultado = DatosArticulo::Resultado::NoJson;
        d.error = QStringLiteral("Invalid JSON");
        return d;
    }
    auto texto = [&](const char* n) {
        const QJsonValue v = o.value(QLatin1String(n));
        // Numbers are accepted as text, 12.5 as "12.5"; a missing member, null or any other type
        // gives an empty text.
        return v.isString() ? v.toString() : v.isDouble() ? QString::number(v.toDouble()) : QString();
    };
    d.resultado = DatosArticulo::Resultado::Leida;
    d.descripcion = texto("descripcion");
    d.descRubro = texto("descRubro");
    d.descMarca = texto("descMarca");
    d.descFamilia = texto("descFamilia");
    d.descUnidad = texto("descUnidad");
    return d;
}

}  // namespace ws_articulos
