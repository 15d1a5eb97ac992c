#pragma once
// The articles web service of the master base: GET the configured address followed by the bar
// code, a JSON object (or an array whose first element is one) with the product's description
// and the descriptions of its rubro, brand, family and unit.
#include <QString>

namespace ws_articulos {

struct DatosArticulo {
    enum class Resultado {
        SinConexion,  // no connection could be made: the caller falls back on the product lookup
        Fallida,      // connected, but no answer came back (closed, timed out, too large)
        Vacia,        // an answer with no text
        NoJson,       // an answer that is not a JSON object or array of one
        Leida,
    };
    Resultado resultado = Resultado::SinConexion;
    QString descripcion, descRubro, descMarca, descFamilia, descUnidad;
    QString error;
};

// The address must be http or https; the code is percent-encoded. Nothing is logged.
DatosArticulo Consulta(const QString& direccion, const QString& codigo);

}  // namespace ws_articulos
