/*
 * Queries the product service by GET and turns its answers into records, picture files and offer
 * marks. Each request goes through Pide, which has Direccion build the address and accepts only
 * status 200. GetProductInfo then reads the JSON through small typed readers that throw
 * FallaLectura on a bad value, and catches it itself, so callers see only false and a message.
 * Descarga does the same work for both kinds of picture. The URL helpers and MarcasOfertas work on
 * their arguments alone, without the network.
 */
#include "items/info/WSProductInfo.h"

#include <QImage>
#include <QSaveFile>
#include <QUrl>
#include <cmath>

#include "platform/http/PeticionHttp.h"
#include "platform/json/JSON.h"
#include "platform/vb/ErrorVB.h"

namespace product_info {

namespace {

// Pictures are larger than the usual answers.
constexpr qint64 kLimiteImagen = 16 * 1024 * 1024;

QString Codifica(const QString& t) { return QString::fromLatin1(QUrl::toPercentEncoding(t)); }

// The key never reaches a message, in clear or escaped.
QString Oculta(QString texto, const Servicio& s) {
    const QString clave = s.key.trimmed();
    // Replacing an empty text would insert the asterisks between all the characters, so a blank
    // key returns early.
    if (clave.isEmpty()) return texto;
    texto.replace(clave, QStringLiteral("***"));
    return texto.replace(Codifica(clave), QStringLiteral("***"));
}

// The request's address; empty, with the reason, when the service is not configured or is
// not a web address.
QUrl Direccion(const Servicio& s, const char* recurso, const QString& valor, const char* formato, QString& error) {
    if (s.url.trimmed().isEmpty() || s.key.trimmed().isEmpty()) {
        error = QStringLiteral("NO ESTA CONFIGURADO EL WEB SERVICE DE INFORMACION DE PRODUCTOS");
        return {};
    }
    // The value is escaped on its own, so a "/" or "?" inside a code stays part of the code and
    // cannot split the path or start the query.
    QString texto = s.url.trimmed() + u'/' + QLatin1String(recurso) + u'/' + Codifica(valor.trimmed()) +
                    QStringLiteral("?ApiKey=") + Codifica(s.key.trimmed());
    if (formato) texto += QStringLiteral("&format=") + QLatin1String(formato);
    const QUrl url(texto);
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (esquema != u"http" && esquema != u"https")) {
        error = QStringLiteral("Dirección no válida del web service de información de productos");
        return {};
    }
    return url;
}

// One GET of the service: false, with the reason, when the service is not asked or no answer
// with status 200 came back ("HTTP Status" + separator + the status).
bool Pide(const Servicio& s, const char* recurso, const QString& valor, const char* formato, qint64 limite,
          const QString& separador, http::Respuesta& r, QString& error) {
    const QUrl url = Direccion(s, recurso, valor, formato, error);
    // Direccion has already put the reason in error.
    if (url.isEmpty()) return false;
    http::Peticion p;
    p.metodo = "GET";
    p.url = url;
    p.limiteRespuesta = limite;
    r = http::Envia(p);
    if (!r.recibida) {
        // A transport error may quote the address, and the key is part of it.
        error = Oculta(r.error, s);
        return false;
    }
    if (r.estado != 200) {
        error = QStringLiteral("HTTP Status") + separador + QString::number(r.estado);
        return false;
    }
    return true;
}

// The steps run from fetch to picture check to write, and QSaveFile replaces Filename only at
// commit(), so a failure on the way leaves an existing file untouched.
bool Descarga(const Servicio& s, const char* recurso, const QString& valor, const QString& Filename, QString& ErrMessage,
              const char* formato) {
    ErrMessage.clear();
    http::Respuesta r;
    if (!Pide(s, recurso, valor, formato, kLimiteImagen, QStringLiteral(": "), r, ErrMessage)) return false;
    // Whatever is kept must show as a picture later.
    if (QImage::fromData(r.bytes).isNull()) {
        ErrMessage = QStringLiteral("La respuesta no es una imagen");
        return false;
    }
    QSaveFile f(Filename);
    if (!f.open(QIODevice::WriteOnly) || f.write(r.bytes) != r.bytes.size() || !f.commit()) {
        ErrMessage = QStringLiteral("No se pudo grabar el archivo ") + Filename;
        return false;
    }
    return true;
}

// Carries the message of a value that cannot be read from the readers below up to GetProductInfo,
// the one place that catches it.
struct FallaLectura {
    QString texto;
};

// Only null is refused here. A value that is merely empty passes on to Texto(), which is why
// LeePrecio tests priceDate with EsVacio first.
QString TextoDe(const ValorJson& v, const QString& nombre) {
    if (v.EsNulo()) throw FallaLectura{QStringLiteral("Uso no válido de Null: ") + nombre};
    return v.Texto();
}
// Missing or null: the empty text.
QString TextoOpcional(const ValorJson& v) { return v.EsNulo() ? QString() : v.Texto(); }

// Null throws but an empty value counts as zero, so a price record may lack a numeric member yet
// not hold null in it. True counts as -1 and false as 0. Objects and arrays reach the last throw.
vb::Decimal NumeroDe(const ValorJson& v, const QString& nombre) {
    if (v.EsNulo()) throw FallaLectura{QStringLiteral("Uso no válido de Null: ") + nombre};
    if (v.EsVacio()) return vb::Decimal();
    if (v.EsNumero()) return v.Numero();
    if (v.EsBooleano()) return vb::Decimal::DesdeEntero(v.Booleano() ? -1 : 0);
    if (v.EsTexto()) return vb::Decimal::DesdeTextoPunto(v.Texto().trimmed());
    throw FallaLectura{QStringLiteral("No coinciden los tipos: ") + nombre};
}

// The first bad member throws and the whole record is lost; GetProductInfo appends a record only
// once it is complete.
ProductPrice LeePrecio(const ValorJson& e) {
    if (!e.EsObjeto()) throw FallaLectura{QStringLiteral("No coinciden los tipos: data.prices")};
    ProductPrice p;
    const ValorJson fecha = e.Item(QStringLiteral("priceDate"));
    if (fecha.EsVacio()) throw FallaLectura{QStringLiteral("Falta priceDate")};
    const QString f = TextoDe(fecha, QStringLiteral("priceDate"));
    bool a = false, m = false, d = false;
    // Year, month and day are taken by position: characters 0 to 3, 5 and 6, 8 and 9. What stands
    // between or after them, such as a time, is not looked at.
    const int anio = f.mid(0, 4).toInt(&a), mes = f.mid(5, 2).toInt(&m), dia = f.mid(8, 2).toInt(&d);
    p.priceDate = QDate(anio, mes, dia);
    if (!a || !m || !d || !p.priceDate.isValid()) throw FallaLectura{QStringLiteral("Fecha no válida: ") + f};
    p.commerce = TextoDe(e.Item(QStringLiteral("commerce")), QStringLiteral("commerce"));
    const ValorJson disponible = e.Item(QStringLiteral("isAvailable"));
    // Without a boolean, any number other than zero means available; an empty value gives zero and
    // so not available.
    p.isAvailable = disponible.EsBooleano() ? disponible.Booleano()
                                            : !NumeroDe(disponible, QStringLiteral("isAvailable")).EsCero();
    const double cantidad = NumeroDe(e.Item(QStringLiteral("availableQuantity")), QStringLiteral("availableQuantity"))
                                .Redondea(0)
                                .ADouble();
    // The range is checked while the value is still a double, because casting one that does not
    // fit an int is undefined behaviour.
    if (cantidad > 2147483647.0 || cantidad < -2147483648.0) throw FallaLectura{QStringLiteral("Desbordamiento: availableQuantity")};
    p.availableQuantity = static_cast<int>(cantidad);
    p.currentPrice = NumeroDe(e.Item(QStringLiteral("currentPrice")), QStringLiteral("currentPrice")).ACurrency();
    p.url = TextoDe(e.Item(QStringLiteral("url")), QStringLiteral("url"));
    return p;
}

// A plain text search made before any parsing: the member must follow an opening brace directly,
// with no blanks around its name, at any depth. Case is ignored.
bool Contiene(const QString& texto, const char* miembro) {
    return texto.contains(QStringLiteral("{\"") + QLatin1String(miembro) + QStringLiteral("\":"), Qt::CaseInsensitive);
}

}  // namespace

bool GetProductInfo(const Servicio& s, const QString& ean, Producto& p, QList<ProductPrice>& Precios, QString& ErrMessage) {
    ErrMessage.clear();
    http::Respuesta r;
    if (!Pide(s, "ProductInfo", ean, nullptr, http::kLimiteRespuestaPorDefecto, QStringLiteral(" = "), r, ErrMessage))
        return false;
    const QString texto = r.texto;
    try {
        // Product data is looked for first, so an answer that holds both "data" and "error" is
        // read as a product. An answer with neither is returned whole as the message, with the key
        // masked.
        if (Contiene(texto, "data")) {
            const ValorJson raiz = AnalizaJson(texto);
            if (!raiz.EsObjeto()) {
                ErrMessage = QStringLiteral("Error parsing JSON");
                return false;
            }
            const ValorJson data = raiz.Item(QStringLiteral("data"));
            const ValorJson descripcion = data.Item(QStringLiteral("description"));
            // The description is required and read first: when it is null, p keeps all its earlier
            // values. The other texts may be null.
            p.Description = TextoDe(descripcion, QStringLiteral("data.description"));
            p.ImageLinkToDownload = TextoOpcional(data.Item(QStringLiteral("imageLinkToDownload")));
            p.ImageName = TextoOpcional(data.Item(QStringLiteral("imageName")));
            p.DescriptionBrand = TextoOpcional(data.Item(QStringLiteral("descriptionBrand")));
            p.DescriptionUnitOfMeasurement = TextoOpcional(data.Item(QStringLiteral("descriptionUnitOfMeasurement")));
            const ValorJson precios = data.Item(QStringLiteral("prices"));
            // This check stands before the clear(), so an answer without a price list does not
            // empty the caller's Precios.
            if (!precios.EsArreglo()) throw FallaLectura{QStringLiteral("Falta data.prices")};
            Precios.clear();
            // Item counts from 1 for arrays, hence the bounds.
            for (int i = 1; i <= precios.Count(); ++i) Precios << LeePrecio(precios.Item(i));
            return true;
        }
        if (Contiene(texto, "error")) {
            const QString mensaje = AnalizaJson(texto).Item(QStringLiteral("error")).Item(QStringLiteral("message")).Texto();
            if (mensaje.compare(QLatin1String("BARCODE NOT FOUND"), Qt::CaseInsensitive) == 0)
                ErrMessage = QStringLiteral("No se ha encontrado el CODIGO de BARRAS en nuestro web service");
            else
                ErrMessage = Oculta(mensaje.trimmed().isEmpty() ? texto : mensaje, s);
            return false;
        }
        ErrMessage = Oculta(texto, s);
    } catch (const FallaLectura& f) {
        ErrMessage = f.texto;
    } catch (const vb::ErrorVB& e) {
        // Either exception ends as a message and a false result; p may by then hold part of the
        // new product.
        ErrMessage = QString::fromUtf8(e.what());
    }
    return false;
}

bool DownloadProductImage(const Servicio& s, const QString& ean, const QString& Filename, QString& ErrMessage,
                          bool conFormato) {
    // Without conFormato the null pointer makes Direccion leave the format parameter out of the
    // address.
    return Descarga(s, "ProductImage", ean, Filename, ErrMessage, conFormato ? "JPG" : nullptr);
}

bool DownloadCommerceFavIcon(const Servicio& s, const QString& commerce, const QString& Filename, QString& ErrMessage,
                             bool conFormato) {
    return Descarga(s, "CommerceFavIcon", commerce, Filename, ErrMessage, conFormato ? "ICO" : nullptr);
}

QString URLEncode(const QString& texto, bool formulario, QString* error) {
    // The limit applies to the text before escaping; the result can be up to several times longer.
    if (texto.size() > 2048) {
        if (error) *error = QStringLiteral("URL parameter too long");
        return QString();
    }
    // The characters an address may carry as they are; the rest, "%" included, is escaped.
    static const QByteArray kSeguros = QByteArrayLiteral("-._~:/?#[]@!$&'()*+,;=");
    QString r;
    // Escaping works on UTF-8 bytes, not characters, so "ñ" becomes "%C3%B1"; the width of 2 keeps
    // the leading zero of small values, as in "%0A".
    for (const char c : texto.toUtf8()) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || kSeguros.contains(c))
            r += QLatin1Char(c);
        else
            r += QStringLiteral("%%1").arg(uint(u), 2, 16, QLatin1Char('0')).toUpper();
    }
    if (formulario) r.replace(QLatin1String("+"), QLatin1String("%2B")).replace(u' ', u'+');
    return r;
}

QString URLDecode(const QString& texto, bool formulario) {
    QString t = texto;
    // This must come before the percent decoding, or an escaped plus would turn into a blank too:
    // "a+b%2Bc" has to give "a b+c".
    if (formulario) t.replace(u'+', u' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(t.toUtf8()));
}

QVector<MarcaOferta> MarcasOfertas(const QList<ProductPrice>& precios, const QDate& hoy) {
    QVector<MarcaOferta> marcas(precios.size(), MarcaOferta::Ninguna);
    Currency mejor;
    int mejorFila = -1;
    for (int i = 0; i < precios.size(); ++i) {
        const ProductPrice& p = precios[i];
        // Negative for a price dated before hoy, zero for one of the same day.
        const qint64 dias = hoy.daysTo(p.priceDate);
        // The comparison is strict, so of two equal prices the earlier row stays the best.
        if ((mejor == Currency{} || p.currentPrice < mejor) && p.availableQuantity > 0 && p.isAvailable && dias >= 0) {
            mejor = p.currentPrice;
            mejorFila = i;
        }
        // Offers 1 to 4 days old fall between the two tests and stay unmarked. With stock and
        // available, 100 dated today, 90 three days old and 80 five days old give Mejor, Ninguna
        // and Vencida.
        if (p.availableQuantity == 0 || !p.isAvailable || dias <= -5) marcas[i] = MarcaOferta::Vencida;
    }
    // Set after the loop because a later row may still be cheaper. It never overwrites Vencida: a
    // best offer has stock, is available and is not dated before hoy.
    if (mejorFila >= 0) marcas[mejorFila] = MarcaOferta::Mejor;
    return marcas;
}

}  // namespace product_info
