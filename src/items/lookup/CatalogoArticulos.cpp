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
    const QString carpeta = ResuelveRutaImagen(carpetaImagenes).replace(u'\\', u'/');
    if (carpeta.isEmpty()) return QPixmap();
    const QString ruta = carpeta + QStringLiteral("thumbs%1/").arg(tamano) + NombreArchivoSeguro(codigo) + QStringLiteral(".bmp");
    if (!QFileInfo(ruta).isFile()) return QPixmap();
    const QPixmap p = QPixmap::fromImage(LeeImagen(ruta));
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
    return c >= 1 ? vb::CStr(c - 1) : texto;
}

}  // namespace catalogo
