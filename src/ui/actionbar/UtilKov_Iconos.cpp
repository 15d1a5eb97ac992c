// The action bar's icons: files named after each item's word in the image folder, one for
// the normal, hover and disabled looks; fitted to the icon size, centred, never enlarged.
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Rutas.h"
#include "ui/actionbar/ModUtilKovBar.h"
#include "ui/actionbar/UtilKov.h"

namespace {

bool ExisteCarpeta(const QString& ruta) {
    const QString c = AgregaBarraFinal(ruta);
    return !c.isEmpty() && QFileInfo(rutas::BuscaSinMayusculas(rutas::Normaliza(c))).isDir();
}

// The file found ignoring case; empty when there is none.
QString ArchivoExistente(const QString& ruta) {
    if (ruta.trimmed().isEmpty()) return QString();
    const QString r = rutas::BuscaSinMayusculas(rutas::Normaliza(ruta.trimmed()));
    return QFileInfo(r).isFile() ? r : QString();
}

bool EsPng(const QString& ruta) { return ruta.trimmed().toLower().endsWith(QLatin1String(".png")); }

}  // namespace

QString UtilKov::ResolveImageFolder() const {
    if (ExisteCarpeta(imageFolder_)) return AgregaBarraFinal(imageFolder_);
    // The program's file and the program folder are one here.
    const QString base = AgregaBarraFinal(identidad::CarpetaPrograma());
    for (const char* sub : {"img_menu", "imagenes\\img_menu", "images\\img_menu"})
        if (ExisteCarpeta(base + QString::fromLatin1(sub))) return AgregaBarraFinal(base + QString::fromLatin1(sub));
    if (ExisteCarpeta(base)) return base;
    return base + QStringLiteral("img_menu\\");
}

void UtilKov::AsignaArchivosIcono(int i, const QString& carpeta) {
    if (!items_.Valido(i)) return;
    ItemBarra& it = items_.Item(i);
    const QString tag = it.tag.trimmed().toUpper();
    if (carpeta.isEmpty() || tag.isEmpty()) {
        it.iconoNormal.clear();
        it.iconoOver.clear();
        it.iconoDis.clear();
        it.iconoPropio = false;
        return;
    }
    it.iconoNormal = ArchivoExistente(carpeta + tag + QStringLiteral(".png"));
    it.iconoOver = ArchivoExistente(carpeta + tag + QStringLiteral("_over.png"));
    it.iconoDis = ArchivoExistente(carpeta + tag + QStringLiteral("_dis.png"));
    LoadItemIcon(i);
}

void UtilKov::LoadItemIcon(int i) {
    if (!items_.Valido(i)) return;
    ItemBarra& it = items_.Item(i);
    const QString p = it.iconoNormal.trimmed();
    if (p.isEmpty() || ArchivoExistente(p).isEmpty()) {
        it.iconoPropio = false;
        return;
    }
    // A PNG counts as the item's own icon even before it is read; another picture must load.
    it.iconoPropio = EsPng(p) || !CargaImagen(p).isNull();
}

bool UtilKov::ItemHasIcon(int i) const {
    if (!items_.Valido(i)) return false;
    return items_.Item(i).iconoPropio || ItemsBarra::BuiltinIconIndex(items_.Item(i).tag) >= 0;
}

QString UtilKov::IconPathForState(int i) const {
    if (!items_.Valido(i)) return QString();
    const ItemBarra& it = items_.Item(i);
    const bool enabled = it.enabled && habilitada_;
    if (!it.iconoDis.isEmpty() && !enabled) return it.iconoDis;
    if (!it.iconoOver.isEmpty() && enabled && (i == items_.caliente || i == items_.activo)) return it.iconoOver;
    return it.iconoNormal;
}

QImage UtilKov::CargaImagen(const QString& ruta) const {
    const QFileInfo info(ruta);
    const QString clave = ruta + QLatin1Char('|') + info.lastModified().toString(Qt::ISODateWithMs);
    auto it = imagenes_.constFind(clave);
    if (it != imagenes_.constEnd()) return *it;
    QImageReader lector(ruta);
    lector.setDecideFormatFromContent(true);
    const QImage imagen = lector.read();
    imagenes_.insert(clave, imagen);
    return imagen;
}

QImage UtilKov::ImagenIcono(int i) const {
    if (!items_.Valido(i) || !items_.Item(i).iconoPropio) return QImage();
    QString ruta = IconPathForState(i);
    if (ruta.isEmpty()) ruta = items_.Item(i).iconoNormal;
    if (ruta.isEmpty()) return QImage();
    QImage imagen = CargaImagen(ruta);
    // A broken state file falls back to the normal one; a broken normal one shows nothing.
    if (imagen.isNull() && ruta != items_.Item(i).iconoNormal) imagen = CargaImagen(items_.Item(i).iconoNormal);
    if (imagen.isNull() || imagen.width() < 1 || imagen.height() < 1) return QImage();
    const int caja = iconPx_ > 0 ? iconPx_ : 42;
    if (imagen.width() > caja || imagen.height() > caja)
        imagen = imagen.scaled(caja, caja, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return imagen;
}
