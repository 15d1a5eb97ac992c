/*
 * Stores, removes and draws article pictures held as plain files. CargaImagenArticulo copies a
 * source file under a name made from the article code, reads it back and, for picture 0, writes
 * one reduced BMP for each box of kCajasMiniatura. Stored paths go through ResuelveRutaImagen and
 * then Local, so backslashes reach the file system as slashes. AjustaProporcionImagen does the
 * fitting for both the thumbnails and the drawing on screen. FrmImgNew loads its picture once and
 * has Escalar_Imagen redraw it at each resize.
 */
#include "items/info/Rt_ImgThumbs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QSaveFile>
#include <QVBoxLayout>
#include <cmath>

#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Rutas.h"
#include "ui/appearance/ModEstilos.h"

namespace {

bool Absoluta(const QString& t) {
    return t.startsWith(u'/') || t.startsWith(QLatin1String("\\\\")) || (t.size() > 1 && t.at(1) == u':');
}

// A folder ends with its separator: the one the text already uses.
QString ConSeparador(QString t) {
    if (!t.endsWith(u'/') && !t.endsWith(u'\\')) t += t.contains(u'\\') && !t.contains(u'/') ? u'\\' : u'/';
    return t;
}

// Backslashes of stored paths name folders here too.
QString Local(const QString& ruta) { return QDir::fromNativeSeparators(QString(ruta).replace(u'\\', u'/')); }

// QSaveFile writes to a temporary file and only commit() puts it in place of ruta, so a failed
// write leaves an earlier picture as it was.
bool GuardaBytes(const QString& ruta, const QByteArray& bytes) {
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

}  // namespace

// The ratio must be taken before dimension changes. With 400, 200 and a cut of 100, 200 is 50% of
// 400, so the pair becomes 300 and 150. A dimension of zero or less gives 0%, which avoids the
// division.
void CalculaPorcentaje(float& dimension, float& otra, float recorte) {
    const float porcentaje = dimension > 0 ? otra * 100.0f / dimension : 0.0f;
    dimension = dimension - recorte;
    otra = dimension * porcentaje / 100.0f;
}

// The first dot in the text decides: at index 1 or later the text counts as a file and gets no
// separator; otherwise it counts as a folder.
QString ResuelveRutaImagen(const QString& ruta) {
    if (ruta.size() < 3) return QString();
    const int punto = int(ruta.indexOf(u'.'));
    if (Absoluta(ruta)) return punto >= 1 ? ruta : ConSeparador(ruta);
    // Under the program folder while it may be written, else under the data folder.
    const QString base = ConSeparador(rutas::CarpetaBaseDeRelativa(ruta));
    return punto >= 1 ? base + ruta : ConSeparador(base + ruta);
}

// Unwanted characters are replaced, not dropped: "AB 12/3" gives "AB_12_3". Separators go the same
// way, so the result is a single file name; callers take "" as a refusal.
QString NombreArchivoSeguro(const QString& Codigo) {
    QString r = Codigo.trimmed();
    for (QChar& c : r) {
        const bool valido = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'.' ||
                            c == u'_' || c == u'-';
        if (!valido) c = u'_';
    }
    if (r.isEmpty() || r == u"." || r == u"..") return QString();
    return r;
}

// "art.1.jpg" gives "art_1.jpg"; with an ending not in the list every dot goes, so "art.1.tif"
// gives "art_1_tif".
QString QuitaExtensionImagen(const QString& Texto) {
    QString base = Texto, extension;
    if (Texto.right(5).trimmed() == u".jpeg") {
        base = Texto.left(Texto.size() - 5);
    } else {
        const QString cuatro = Texto.right(4).trimmed();
        for (const char* e : {".bmp", ".jpg", ".png", "jpeg", ".gif"}) {
            if (cuatro == QLatin1String(e)) {
                base = Texto.left(Texto.size() - 4);
                extension = Texto.right(4);
                break;
            }
        }
    }
    return base.replace(u'.', u'_') + extension;
}

// One cut may leave the other side too long, hence the loop. 400x300 into 200x100: the width is
// cut first, giving 200x150, then the height, giving about 133x100. The limit of 16 rounds ends
// the loop even if float rounding keeps a side just over its maximum.
void AjustaProporcionImagen(float Ancho, float Alto, float MaxAncho, float MaxAlto, float& AnchoFinal, float& AltoFinal) {
    for (int vueltas = 0; vueltas < 16; ++vueltas) {
        if (Ancho > MaxAncho && Alto > MaxAlto) {
            if (Ancho < Alto) CalculaPorcentaje(Alto, Ancho, Alto - MaxAlto);
            else CalculaPorcentaje(Ancho, Alto, Ancho - MaxAncho);
        } else if (Ancho > MaxAncho) {
            CalculaPorcentaje(Ancho, Alto, Ancho - MaxAncho);
        } else if (Alto > MaxAlto) {
            CalculaPorcentaje(Alto, Ancho, Alto - MaxAlto);
        } else {
            break;
        }
    }
    AnchoFinal = Ancho;
    AltoFinal = Alto;
}

QRectF RectanguloAjustado(float Ancho, float Alto, float AnchoCaja, float AltoCaja) {
    float w = 0, h = 0;
    AjustaProporcionImagen(Ancho, Alto, AnchoCaja, AltoCaja, w, h);
    return QRectF((AnchoCaja - w) / 2, (AltoCaja - h) / 2, w, h);
}

void Escalar_Imagen(const QPixmap& Img1, QLabel& Destino) {
    if (Img1.isNull()) return;
    Destino.clear();
    const QRectF r = RectanguloAjustado(float(Img1.width()), float(Img1.height()), float(Destino.width()), float(Destino.height()));
    const QSize s(int(std::nearbyint(r.width())), int(std::nearbyint(r.height())));
    // The canvas has the label's full size, so the margins around the fitted picture come out
    // white.
    QPixmap lienzo(Destino.size());
    lienzo.fill(Qt::white);
    QPainter p(&lienzo);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(QRect(QPoint((Destino.width() - s.width()) / 2, (Destino.height() - s.height()) / 2), s), Img1);
    p.end();
    Destino.setPixmap(lienzo);
}

QImage LeeImagen(const QString& ruta) {
    QImageReader lector(Local(ruta));
    lector.setDecideFormatFromContent(true);
    return lector.read();
}

bool CargaImagenArticulo(QString& Carpeta, const QString& Origen, const QString& Codigo, short Numero, QString& Destino,
                         bool ForzarJpg) {
    QString extension = QFileInfo(Origen).suffix();
    if (ForzarJpg) extension = QStringLiteral("jpg");
    if (!Carpeta.endsWith(u'/') && !Carpeta.endsWith(u'\\')) Carpeta += u'/';
    const QString nombre = NombreArchivoSeguro(Codigo);
    // Folder "fotos/", code "A1", number 2 and a source "x.png" give "fotos/A1_2.png". ForzarJpg
    // changes only the name: the bytes are copied unconverted, so readers must go by content, as
    // LeeImagen does.
    Destino = Carpeta + nombre + (Numero == 0 ? QString() : QStringLiteral("_%1").arg(Numero)) + u'.' + extension;
    if (nombre.isEmpty()) return false;
    const QString carpeta = Local(ResuelveRutaImagen(Carpeta));
    const QString destino = Local(ResuelveRutaImagen(Destino));
    QDir().mkpath(carpeta);
    for (int i = 0; i < 5; ++i) QDir().mkpath(carpeta + QStringLiteral("thumbs%1").arg(i));
    // A source that already is the stored file is not rewritten, but it is still read below and
    // gets its thumbnails.
    const bool enSuLugar = QFileInfo(Local(Origen)).absoluteFilePath() == QFileInfo(destino).absoluteFilePath();
    if (!enSuLugar) {
        QFile origen(Local(Origen));
        if (!origen.open(QIODevice::ReadOnly) || !GuardaBytes(destino, origen.readAll())) {
            dlg::MsgBox(QStringLiteral("No se pudo cargar la imagen ") + Origen + QStringLiteral("\r\nen ") + Destino);
            return false;
        }
    }
    // Thumbnails belong to the main picture only.
    if (Numero != 0) return !LeeImagen(destino).isNull();
    const QImage imagen = LeeImagen(destino);
    if (imagen.isNull() || imagen.width() < 1 || imagen.height() < 1) return false;
    bool todas = true;
    for (int i = 0; i < 5; ++i) {
        float w = 0, h = 0;
        AjustaProporcionImagen(float(imagen.width()), float(imagen.height()), float(kCajasMiniatura[i][0]),
                               float(kCajasMiniatura[i][1]), w, h);
        // A very flat picture can round to nothing: 2000x10 in the 20x24 box gives 20x0.1, so each
        // side is held at 1 pixel or more.
        const QSize tam(std::max(1, int(std::nearbyint(w))), std::max(1, int(std::nearbyint(h))));
        const QImage miniatura = imagen.scaled(tam, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QSaveFile f(carpeta + QStringLiteral("thumbs%1/").arg(i) + nombre + QStringLiteral(".bmp"));
        // A failed thumbnail does not stop the remaining ones; it only turns the result false.
        if (!f.open(QIODevice::WriteOnly) || !miniatura.save(&f, "BMP") || !f.commit()) todas = false;
    }
    return todas;
}

void BorraImagenArticulo(const QString& Carpeta, const QString& Codigo, short Numero) {
    const QString nombre = NombreArchivoSeguro(Codigo);
    if (nombre.isEmpty()) return;
    const QString carpeta = Local(ResuelveRutaImagen(Carpeta));
    const QString base = carpeta + nombre + (Numero == 0 ? QString() : QStringLiteral("_%1").arg(Numero)) + u'.';
    // The stored extension is not known here, so each candidate is tried and a missing file is
    // passed over.
    for (const char* e : {"jpg", "jpeg", "bmp", "gif", "png"}) QFile::remove(base + QLatin1String(e));
    for (int i = 4; i >= 0; --i) QFile::remove(carpeta + QStringLiteral("thumbs%1/").arg(i) + nombre + QStringLiteral(".bmp"));
}

FrmImgNew::FrmImgNew(const QString& pImagen, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmImgNew"));
    setWindowTitle(pImagen);
    setStyleSheet(QStringLiteral("background:white;"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAlignment(Qt::AlignCenter);
    // Without this minimum the label would ask for the size of its last pixmap and the window
    // could not be made smaller again.
    Picture1->setMinimumSize(1, 1);
    l->addWidget(Picture1);
    Image1 = QPixmap::fromImage(LeeImagen(ResuelveRutaImagen(pImagen)));
    AplicaEstiloFormulario(this, true, -1);
    resize(506, 481);
}

void FrmImgNew::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    Picture1->resize(size());
    // Scaling starts from the full Image1 each time, so repeated resizing does not degrade the
    // picture.
    Escalar_Imagen(Image1, *Picture1);
}
