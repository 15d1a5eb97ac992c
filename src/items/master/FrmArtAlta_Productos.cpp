// The item window's outside product lookups and picture commands: the product-information
// service (description, brand, unit, reference prices, picture cache), the bar-code picture
// service, pasting a picture, the web search of the description and the reference prices'
// addresses.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <QSaveFile>
#include <QTreeWidget>
#include <QUrl>

#include "access/Configuracion.h"
#include "access/ManejaError.h"
#include "items/info/Rt_ImgThumbs.h"
#include "items/master/FrmArtAlta.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/http/PeticionHttp.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/Lanzador.h"

namespace {

QString Carpeta(QString ruta) { return Utilidades::ConBarraFinal(ruta.replace(u'\\', u'/')); }

// Only web addresses are handed to the browser.
bool EsDireccionWeb(const QString& direccion) {
    const QUrl u(direccion.trimmed());
    const QString esquema = u.scheme().toLower();
    return u.isValid() && !u.host().isEmpty() && (esquema == u"http" || esquema == u"https");
}

}  // namespace

product_info::Servicio FrmArtAlta::ServicioProductos() const { return {URL_SERVICE, API_KEY}; }

bool FrmArtAlta::GetProductInfo(const QString& ean) {
    product_info::Producto p;
    const bool ok = product_info::GetProductInfo(ServicioProductos(), ean, p, ProductPrices, ErrMessage);
    Description = p.Description;
    ImageLinkToDownload = p.ImageLinkToDownload;
    ImageName = p.ImageName;
    DescriptionBrand = p.DescriptionBrand;
    DescriptionUnitOfMeasurement = p.DescriptionUnitOfMeasurement;
    return ok;
}

bool FrmArtAlta::DownloadProductImage(const QString& ean, const QString& Filename, QString& Err, bool conFormato) {
    return product_info::DownloadProductImage(ServicioProductos(), ean, Filename, Err, conFormato);
}

bool FrmArtAlta::DownloadCommerceFavIcon(const QString& commerce, const QString& Filename, QString& Err, bool conFormato) {
    return product_info::DownloadCommerceFavIcon(ServicioProductos(), commerce, Filename, Err, conFormato);
}

bool FrmArtAlta::TryGetFavIconCommerce(const QString& commerce, const QString& iconFile) {
    if (QFileInfo(iconFile).isFile()) return true;
    QString propio;
    return DownloadCommerceFavIcon(commerce, iconFile, propio, true);
}

void FrmArtAlta::PaintListviewItem(QTreeWidgetItem*, QRgb, bool) {}

QString FrmArtAlta::GetTempFolder() {
    const QString temp = qEnvironmentVariable("Temp");
    if (!temp.isEmpty()) return temp;
    // Beside the program while it may be written there, else in the user's data folder.
    const QString carpeta = Carpeta(identidad::CarpetaEscritura()) + QStringLiteral(".temp");
    QDir().mkpath(carpeta);
    return carpeta;
}

void FrmArtAlta::AddGetPriceListItem(const product_info::ProductPrice& p) {
    auto* fila = new QTreeWidgetItem(ListView1);
    fila->setText(0, p.commerce);
    fila->setText(1, p.priceDate.toString(QStringLiteral("dd/MM/yy")));
    fila->setText(2, QStringLiteral("$ ") + vb::Format(QVariant(p.currentPrice.ToDouble()), QStringLiteral("########0.00")));
    fila->setText(3, QString::number(p.availableQuantity));
    fila->setText(4, p.isAvailable ? QStringLiteral("SI") : QStringLiteral("NO"));
    fila->setText(5, p.url);
    for (int c : {2, 3, 4}) fila->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
}

QString FrmArtAlta::ObtenerDescMaestra2025(const QString& codigo, bool, const QString&, bool llenarList) {
    Carga();
    if (!llenarList) {
        Inicializa();
        txtfields[8]->setText(codigo);
    }
    Label9Tag = codigo;
    URL_SERVICE = Cfg(QStringLiteral("WS_PRODUCTINFO_URL")).trimmed();
    API_KEY = Cfg(QStringLiteral("WS_PRODUCTINFO_API_KEY")).trimmed();
    ListView1->clear();
    // Reference prices alone are not worth a notice when no service is configured.
    if (llenarList && (URL_SERVICE.isEmpty() || API_KEY.isEmpty())) return {};
    LblProceso->clear();
    pDescription.clear();
    pDescriptionBrand.clear();
    pDescriptionUnitOfMeasurement.clear();
    pImageLinkToDownload.clear();
    pImageName.clear();
    LblProceso->setStyleSheet(QStringLiteral("background:rgb(255,255,0);"));
    MuestraProceso(QStringLiteral("Consultando Base Maestra..."));
    if (!GetProductInfo(codigo)) {
        LblProceso->setVisible(true);
        LblProceso->setText(
            QStringLiteral("No se ha podido consultar el EAN en el webservice, ha ocurrido el siguiente error: \r\n\r\n") +
            ErrMessage);
        return {};
    }
    bool cacheUsable = false;
    const QString cache = Cfg(QStringLiteral("PRODUCTINFO_CACHE_IMAGE_DIRECTORY")).trimmed();
    if (!llenarList) {
        txtfields[1]->setText(Description.toUpper());
        Desc(QStringLiteral("idTipo"))->setText(DescriptionBrand.toUpper());
        Desc(QStringLiteral("IdUnidad"))->setText(DescriptionUnitOfMeasurement.toUpper());
        pDescription = txtfields[1]->text();
        pDescriptionBrand = Desc(QStringLiteral("idTipo"))->text();
        pDescriptionUnitOfMeasurement = Desc(QStringLiteral("IdUnidad"))->text();
        pImageLinkToDownload = ImageLinkToDownload;
        pImageName = ImageName;
        const int punto = int(ImageName.indexOf(u'.'));
        ImageName = (punto >= 0 ? ImageName.left(punto) : ImageName) + QStringLiteral(".jpg");
        cacheUsable = !cache.isEmpty() && QFileInfo(cache).isDir();
    }
    if (ChkBaseMaestra->isChecked()) {
        // The service's name becomes a plain base name inside the folder; without one the
        // picture is kept under the bar code, so products never share a cached file.
        QString nombre = NombreArchivoSeguro(ImageName);
        if (nombre.isEmpty() || nombre.startsWith(u'.')) {
            const QString porCodigo = NombreArchivoSeguro(codigo);
            nombre = porCodigo.isEmpty() ? QString() : porCodigo + QStringLiteral(".jpg");
        }
        if (!nombre.isEmpty()) {
            const QString archivo = Carpeta(cacheUsable ? cache : GetTempFolder()) + nombre;
            // A cached file that no longer reads as a picture is fetched again.
            bool hay = !LeeImagen(archivo).isNull();
            if (!hay) hay = DownloadProductImage(codigo, archivo, ErrMessage, true);
            const QImage imagen = hay ? LeeImagen(archivo) : QImage();
            if (!imagen.isNull()) {
                imglogo = QPixmap::fromImage(imagen);
                imglogoTip = archivo;
                Caja(QStringLiteral("RutaImagen"))->setText(archivo);
                Escalar_Imagen(imglogo, *PicLogo);
            }
        }
    }
    const QVector<product_info::MarcaOferta> marcas = product_info::MarcasOfertas(ProductPrices, vb::Ahora().date());
    for (int i = 0; i < ProductPrices.size(); ++i) {
        AddGetPriceListItem(ProductPrices[i]);
        QTreeWidgetItem* fila = ListView1->topLevelItem(ListView1->topLevelItemCount() - 1);
        if (marcas[i] == product_info::MarcaOferta::Vencida) PaintListviewItem(fila, qRgb(255, 0, 0), false);
    }
    for (int i = 0; i < marcas.size(); ++i)
        if (marcas[i] == product_info::MarcaOferta::Mejor) PaintListviewItem(ListView1->topLevelItem(i), qRgb(0, 255, 0), true);
    return pDescription;
}

QString FrmArtAlta::RutaTemporalImagen() const {
    QString carpeta = ResuelveRutaImagen(mRutaImagenes);
    if (carpeta.isEmpty()) carpeta = Carpeta(identidad::CarpetaEscritura()) + mRutaImagenes;
    carpeta = Carpeta(carpeta);
    QDir().mkpath(carpeta);
    return carpeta + QStringLiteral("TMP_") + QuitaExtensionImagen(NombreArchivoSeguro(txtfields[0]->text())) +
           QStringLiteral(".jpg");
}

void FrmArtAlta::DescargarImagen() {
    lblMensaje->setText(QStringLiteral("Descargando imagen..."));
    QLineEdit* caja = Caja(QStringLiteral("Codigo"));
    QString codigo = caja->text().trimmed();
    if (codigo.isEmpty())
        codigo = dlg::InputBox(QStringLiteral("Ingrese el codigo de barras"), QStringLiteral("Codigo de Barra"));
    codigo = codigo.trimmed();
    if (codigo.isEmpty()) {
        lblMensaje->setText(QStringLiteral("para descargar la imagen debe informar el codigo de barras..."));
        return;
    }
    caja->setText(codigo);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lblMensaje->setText(QStringLiteral("Descargando imagen..."));
    const QString archivo = RutaTemporalImagen();
    // A file left by an earlier download must not pass for this one.
    QFile::remove(archivo);
    bool descargada = false;
    const QString direccion = Cfg(QStringLiteral("WS_IMAGEN_CODIGOBARRA_URL")).trimmed();
    if (EsDireccionWeb(direccion)) {
        const QUrl url(direccion + QStringLiteral("/UPC/") + QString::fromLatin1(QUrl::toPercentEncoding(codigo)) +
                       QStringLiteral(".png"));
        http::Peticion p;
        p.metodo = "GET";
        p.url = url;
        p.limiteRespuesta = 16 * 1024 * 1024;
        const http::Respuesta r = http::Envia(p);
        if (r.recibida && r.estado == 200 && !QImage::fromData(r.bytes).isNull()) {
            QSaveFile f(archivo);
            descargada = f.open(QIODevice::WriteOnly) && f.write(r.bytes) == r.bytes.size() && f.commit();
        }
    }
    QApplication::restoreOverrideCursor();
    if (!descargada || !QFileInfo(archivo).isFile()) {
        lblMensaje->setText(QStringLiteral("No se encontro la imagen para el Codigo ") + codigo);
        return;
    }
    lblMensaje->setText(QStringLiteral("Imagen descargada con exito..."));
    Escalar_Imagen(QPixmap::fromImage(LeeImagen(archivo)), *PicLogo);
    QFile::remove(archivo);
}

void FrmArtAlta::CmdPegar_Click() {
    QImage imagen;
    for (;;) {
        imagen = QApplication::clipboard()->image();
        if (!imagen.isNull()) break;
        if (ManejaError(ErrorPrograma{481, QStringLiteral("El portapapeles no contiene una imagen"), QStringLiteral("FrmArtAlta")},
                        18, QStringLiteral("CmdPegar_Click")) != dlg::vbRetry)
            return;
    }
    const QString ruta = RutaTemporalImagen();
    for (;;) {
        // Saved in the picture's own format whatever the name says; it is read by content.
        QSaveFile f(ruta);
        if (f.open(QIODevice::WriteOnly) && imagen.save(&f, "BMP") && f.commit()) break;
        if (ManejaError(ErrorPrograma{75, QStringLiteral("No se pudo grabar el archivo ") + ruta, QStringLiteral("FrmArtAlta")},
                        18, QStringLiteral("CmdPegar_Click")) != dlg::vbRetry)
            return;
    }
    Caja(QStringLiteral("Rutaimagen"))->setText(ruta);
    imglogo = QPixmap::fromImage(LeeImagen(ruta));
    imglogoTip = ruta;
    Escalar_Imagen(imglogo, *PicLogo);
}

void FrmArtAlta::CmdGoogle_Click() {
    QString base = Cfg(QStringLiteral("URLBuscadorWeb")).trimmed();
    if (base.isEmpty()) base = QStringLiteral("https://www.google.com/search?q=");
    // Blanks join the words; anything else in them is escaped, so the text stays the query.
    QStringList palabras;
    for (const QString& p : txtfields[1]->text().trimmed().split(u' ')) palabras << QString::fromLatin1(QUrl::toPercentEncoding(p));
    const QString direccion = base + palabras.join(u'+');
    if (!EsDireccionWeb(direccion)) {
        dlg::MsgBox(QStringLiteral("No se pudo abrir la URL: ") + base, dlg::vbCritical, QStringLiteral("Aviso al operador"));
        return;
    }
    AbrirURL(direccion);
}

void FrmArtAlta::ListView1_DblClick() {
    QTreeWidgetItem* fila = ListView1->currentItem();
    if (!fila || !fila->isSelected()) {
        dlg::MsgBox(QStringLiteral("Debe seleccionar un item para abrir. Verifiquelo y vuelva a intentarlo"), dlg::vbCritical,
                    QStringLiteral("Aviso al operador"));
        return;
    }
    const QString direccion = fila->text(5).trimmed();
    if (!EsDireccionWeb(direccion)) {
        dlg::MsgBox(QStringLiteral("No se pudo abrir la URL: ") + direccion, dlg::vbCritical, QStringLiteral("Aviso al operador"));
        return;
    }
    AbrirURL(direccion);
}
