/*
 * Keeps article pictures in memory under case-folded keys and steps a quantity held as text.
 * Miniatura asks the store first, then the disk, and passes what it loads to Agrega, so a picture
 * once loaded is not read again.
 */
#include "items/lookup/CatalogoArticulos.h"

#include <QFileInfo>

#include "items/info/Rt_ImgThumbs.h"
#include "platform/vb/VB.h"

namespace catalogo {

bool ImageArticulos::Agrega(const QString& clave, const QPixmap& imagen) {
    const QString k = clave.toCaseFolded();
    if (imagenes_.contains(k)) return false;
    imagenes_.insert(k, imagen);
    return true;
}

QPixmap ImageArticulos::Miniatura(const QString& carpetaImagenes, const QString& codigo, int tamano) {
    const QString clave = Clave(codigo);
    if (existeEnImage(clave)) return Imagen(clave);
    // The folder is resolved again only when its text changes. "thumbs" is joined straight onto
    // carpeta_, which therefore has to end in a slash.
    if (carpetaImagenes != carpetaPedida_) {
        carpetaPedida_ = carpetaImagenes;
        carpeta_ = ResuelveRutaImagen(carpetaImagenes).replace(u'\\', u'/');
    }
    if (carpeta_.isEmpty()) return QPixmap();
    const QString ruta = carpeta_ + QStringLiteral("thumbs%1/").arg(tamano) + NombreArchivoSeguro(codigo) + QStringLiteral(".bmp");
    // A thumbnail is a bitmap by its name; one that is not is read by its content.
    QImage imagen(ruta, "BMP");
    if (imagen.isNull() && QFileInfo(ruta).isFile()) imagen = LeeImagen(ruta);
    const QPixmap p = QPixmap::fromImage(imagen);
    if (!p.isNull()) Agrega(clave, p);
    return p;
}

double LeeCantidad(const QString& texto) {
    QString t = texto;
    t.replace(vb::MarcaDecimal(), u'.');
    return vb::Val(t);
}

QString cmdCatAgregar(const QString& texto) { return vb::CStr(LeeCantidad(texto) + 1); }

QString cmdCatQuitar(const QString& texto) {
    const double c = LeeCantidad(texto);
    // Below 1 the typed text comes back untouched: "1" gives "0", and that "0" then stays.
    return c >= 1 ? vb::CStr(c - 1) : texto;
}

}  // namespace catalogo
