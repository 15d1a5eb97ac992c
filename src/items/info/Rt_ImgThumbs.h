#pragma once
// Item pictures kept as files: the full picture under the article code in the picture folder
// and five BMP thumbnails in thumbs0..thumbs4; the proportional fit every picture on screen
// uses, and the viewer of a stored picture.
#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QLabel;

// The full path of a picture folder or file: relative texts hang from the program folder; a
// folder ends with its separator. Fewer than 3 characters give "".
QString ResuelveRutaImagen(const QString& ruta);

// Stores the picture Origen as the article's picture (number 0: code.ext; n: code_n.ext; "jpg"
// when ForzarJpg) in the folder, creating the folders, and writes the five thumbnails of
// picture 0. Carpeta comes back with its separator; Destino is the stored path (folder text +
// name). False when the copy fails (reported), the picture cannot be read or a thumbnail is
// not written.
bool CargaImagenArticulo(QString& Carpeta, const QString& Origen, const QString& Codigo, short Numero, QString& Destino,
                         bool ForzarJpg = false);
// Deletes the article's picture files of that number and its five thumbnails.
void BorraImagenArticulo(const QString& Carpeta, const QString& Codigo, short Numero);
// The text safe as a base name: the dots of the base become "_", a known extension is kept.
QString QuitaExtensionImagen(const QString& Texto);
// A code as a file base name: only [A-Za-z0-9._-]; "" when nothing usable is left (".", "..").
QString NombreArchivoSeguro(const QString& Codigo);
// Reduces one side by Recorte and scales the other by the same ratio (single precision).
void CalculaPorcentaje(float& Dimension, float& Otra, float Recorte);
// Fits (Ancho, Alto) proportionally into (MaxAncho, MaxAlto); a smaller picture keeps its size.
void AjustaProporcionImagen(float Ancho, float Alto, float MaxAncho, float MaxAlto, float& AnchoFinal, float& AltoFinal);
// Where a picture of that size is drawn in a box: fitted, centred, never enlarged.
QRectF RectanguloAjustado(float Ancho, float Alto, float AnchoCaja, float AltoCaja);
// Draws the picture scaled down to fit the box and centred; nothing without a picture.
void Escalar_Imagen(const QPixmap& Img1, QLabel& Destino);
// A picture file read by its content, whatever its name says (null when unreadable).
QImage LeeImagen(const QString& ruta);
// The thumbnail boxes, thumbs0 first.
inline constexpr int kCajasMiniatura[5][2] = {{20, 24}, {60, 80}, {100, 120}, {200, 240}, {300, 360}};

// "Ver imagen": one stored picture, scaled to the window.
class FrmImgNew : public QDialog {
    Q_OBJECT
public:
    explicit FrmImgNew(const QString& pImagen, QWidget* parent = nullptr);
    QPixmap Image1;
    QLabel* Picture1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
};
