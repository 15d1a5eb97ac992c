#pragma once
// The data of the detail panel of the item lookup: the texts of its labels and notes, the unit
// in which the caller counts the article and the thumbnail to show, read from one article row.
// The window writes them into its controls and fills the stock grid after.
#include <QPixmap>
#include <QString>

namespace ficha {

// Who opened the lookup: picks the unit shown.
enum class Uso { Ventas, Compras, Stock };

struct DatosFicha {
    bool encontrado = false;   // false: no article with that code
    QString oculto;            // TxtOculto: the code as given
    QString descripcion;       // LblDescripcion
    QString unidad;            // TxtUnidad
    QString notas;             // TxtNotas
    QString datos;             // lblDatos
    QString masDatos;          // lblMasDatos
    QString masDatos2;         // lblMasdatos2
    bool conImagen = false;    // the article has a stored picture path
    QString miniatura;         // the thumbnail file to show ("" with no picture path)
};

// Reads the article `codigo` (fitted to 25 for the read) and builds every text. A label whose
// data fails (a Null brand, a Null supplier) is left empty, the rest still built. The
// thumbnail comes from "thumbs4" in catalogue mode, else "thumbs3", under the picture folder
// made absolute.
DatosFicha MuestraFichaArticulo(const QString& codigo, Uso uso, bool catalogo, const QString& carpetaImagenes);

// The thumbnail of a code in the picture folder: thumbs3 (detail) or thumbs4 (catalogue).
QString RutaMiniatura(const QString& carpetaImagenes, const QString& codigo, bool catalogo);
// The picture to show: a missing or unreadable file gives a null pixmap, so the box is cleared
// rather than left with the previous article's picture.
QPixmap CargaMiniatura(const QString& ruta);

}  // namespace ficha
