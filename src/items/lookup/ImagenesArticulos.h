#pragma once
// The two maintenance commands of the item lookup that give many articles their picture in one
// run: "Avanzado" takes the bitmaps left in the picture folder under the articles' codes, and
// "Descargar Imagenes" fetches each article's picture by bar code from a picture service.
// Each picture found is saved as the article's ".jpg", registered with its thumbnails
// (CargaImagenArticulo) and written into the article row. An article whose code cannot name
// a file in the picture folder, or whose picture does not load, is skipped.
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/http/PeticionHttp.h"

namespace imagenes {

// Settings: the access code of "Avanzado" (none built in: until an administrator sets it the
// command is refused) and the picture service's base address (its path ends in "/UPC/"; the
// bar code and ".png" follow it).
inline const QString kClaveAcceso = QStringLiteral("ClaveImagenesAvanzado");
inline const QString kUrlServicio = QStringLiteral("UrlServicioImagenes");

// True for a code that can name a file inside the picture folder: not blank, no "/", "\",
// "..", ":" and no control character.
bool CodigoSeguro(const QString& codigo);
// The setting "RutaImagenes", trimmed; written as "Imagenes\ImagenesWeb\" first when blank.
QString LeeCarpetaImagenes();
// That folder as a local path under the program folder, ending in "/".
QString CarpetaLocal(const QString& carpetaImagenes);
// The logged user has the administrator right (the hidden "Avanzado" shows only then).
bool EsAdministrador();
// Asks the access code (hidden input); true when it matches the setting, trimmed and ignoring
// letter case. Cancel or a wrong code: false, without a message.
bool PideClaveAvanzado();

// The preview during a run (PicLogo): each picture loaded, then hidden at the end.
struct Vista {
    std::function<void(const QPixmap&)> muestra;
    std::function<void()> oculta;
};

struct Resultado {
    int recorridos = 0;        // articles walked
    QStringList registrados;   // codes whose picture was registered
    QStringList omitidos;      // codes skipped with a file or an answer that was not a picture
};

// The run of "Avanzado" over every article not suspended, in code order.
Resultado AsignaImagenesDesdeBitmaps(const Vista& vista = {});
// The command: administrators only, the access code, the run, "Finalizado".
void cmdAsignarImagenes_Click(const Vista& vista = {});

struct OpcionesDescarga {
    QString base;                 // the service's address, up to the bar code
    http::Esperas esperas;        // each request's time-outs
    qint64 limiteBytes = 8 * 1024 * 1024;
};
// The base address from the settings and the usual time-outs.
OpcionesDescarga OpcionesDeDescarga();
// The address of one bar code's picture: base + the bar code percent-encoded + ".png".
QUrl UrlImagen(const QString& base, const QString& codigoBarra);
// The run of "Descargar Imagenes" over every article with a bar code; only an HTTP 200 answer
// whose body loads as a picture is registered.
Resultado DescargaImagenes(const OpcionesDescarga& opciones, const Vista& vista = {});
// The command: says so and does nothing without a base address.
void cmdDescargar_Click(const Vista& vista = {});

}  // namespace imagenes
