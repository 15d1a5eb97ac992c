#pragma once
// The product-information service: for a bar code, the product's description, brand, unit and
// picture name and the prices at which commerces offer it ("/ProductInfo/"); the product's
// picture ("/ProductImage/") and a commerce's icon ("/CommerceFavIcon/"). The key travels in
// the address, so it never goes into a message: every failure text has it blanked out.
#include <QDate>
#include <QList>
#include <QString>
#include <QVector>

#include "platform/Currency.h"

namespace product_info {

// One offer of one commerce.
struct ProductPrice {
    QDate priceDate;
    QString commerce;
    Currency currentPrice;
    bool isAvailable = false;
    int availableQuantity = 0;
    QString url;
};

struct Servicio {
    QString url;  // base address, the request paths follow it ("http(s)://host/api/v1")
    QString key;
};

struct Producto {
    QString Description;
    QString ImageLinkToDownload;
    QString ImageName;
    QString DescriptionBrand;
    QString DescriptionUnitOfMeasurement;
};

// Asks for the product. True with product data (Producto and Precios filled, Precios emptied
// first); false with the reason in ErrMessage. Precios is left as it was when the failure came
// before the prices, and keeps the records read before a bad one.
bool GetProductInfo(const Servicio& s, const QString& ean, Producto& p, QList<ProductPrice>& Precios, QString& ErrMessage);

// Downloads the product's picture / a commerce's icon into Filename (replaced). Only a 200
// answer that reads as a picture is written; otherwise false and the reason in ErrMessage.
bool DownloadProductImage(const Servicio& s, const QString& ean, const QString& Filename, QString& ErrMessage,
                          bool conFormato);
bool DownloadCommerceFavIcon(const Servicio& s, const QString& commerce, const QString& Filename, QString& ErrMessage,
                             bool conFormato);

// Percent escaping of a whole address: what is not safe in one becomes %XX of its UTF-8
// bytes, "%" included. With the form flag "+" then becomes "%2B" and a blank "+". Texts over
// 2048 characters are refused: empty result and "URL parameter too long" in error.
QString URLEncode(const QString& texto, bool formulario, QString* error = nullptr);
// The inverse; with the form flag "+" reads as a blank first.
QString URLDecode(const QString& texto, bool formulario);

// How the reference-price list marks each offer: the cheapest offer available today or later
// with stock, and offers without stock, not available or 5 or more days old.
enum class MarcaOferta { Ninguna, Vencida, Mejor };
QVector<MarcaOferta> MarcasOfertas(const QList<ProductPrice>& precios, const QDate& hoy);

}  // namespace product_info
