#pragma once
// Catalogue mode of the item lookup: the pictures of the listed articles kept by key
// ("ART_" + code) for the list's icons, and the quantity box that "+" and "-" step.
#include <QHash>
#include <QPixmap>
#include <QString>

namespace catalogo {

// The pictures of the articles listed while the window lives; a key is never added twice and
// is looked up ignoring letter case.
class ImageArticulos {
public:
    static QString Clave(const QString& codigo) { return QStringLiteral("ART_") + codigo.trimmed(); }
    bool existeEnImage(const QString& clave) const { return imagenes_.contains(clave.toCaseFolded()); }
    // Adds the picture under the key unless the key is there already; false then.
    bool Agrega(const QString& clave, const QPixmap& imagen);
    QPixmap Imagen(const QString& clave) const { return imagenes_.value(clave.toCaseFolded()); }
    int Cantidad() const { return int(imagenes_.size()); }
    // The article's thumbnail (thumbs0 to thumbs4) from the picture folder, kept on first use;
    // a missing or unreadable file gives a null picture and nothing is kept.
    QPixmap Miniatura(const QString& carpetaImagenes, const QString& codigo, int tamano);

private:
    QHash<QString, QPixmap> imagenes_;
    QString carpetaPedida_;   // the folder text last asked, and its resolved path
    QString carpeta_;
};

// The quantity box's text read as a number in the program's regional form (its decimal mark;
// a "." reads as a decimal mark too); a text that is no number reads 0.
double LeeCantidad(const QString& texto);
// "+": one more, always. "-": one less when at least 1, else the text unchanged. Written back
// as a plain regional number, so "0,5" + 1 is "1,5" under a decimal comma.
QString cmdCatAgregar(const QString& texto);
QString cmdCatQuitar(const QString& texto);

}  // namespace catalogo
