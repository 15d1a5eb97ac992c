// The product-information service's client against a fake service on 127.0.0.1: product
// answers (prices, nulls, error member, unknown bar code, HTTP status, text that is not JSON),
// picture and icon downloads, the address escaping and how the offers are marked.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QBuffer>
#include <QTemporaryDir>

#include "common/ServicioHttpFalso.h"
#include "items/info/WSProductInfo.h"
#include "common/Imagenes.h"

namespace {

using namespace product_info;

// Drives the product_info client through a local HTTP fake and checks what it returns, what it
// writes and the exact addresses it requests. The fixture pairs the fake with a Servicio pointing
// at it; a test registers answers by path, calls the client and then reads the fake's recorded
// routes. Calls report failure by returning false with a text in their error argument. The last
// two tests need no server: they check the address escaping and the marking of offers as plain
// functions.
constexpr char kClave[] = "Clave+Secreta/1=";

struct Servicio_ : ::testing::Test {
    ServicioHttpFalso falso;
    // Members are initialised in declaration order, so falso has to stay above s, whose address
    // comes from it. The key holds +, / and =, which must all be escaped in a query.
    Servicio s{falso.Direccion(QStringLiteral("/api/v1")), QString::fromLatin1(kClave)};
};

TEST_F(Servicio_, RespuestasDeProducto) {
    // Mixes what the reader must put up with: a null link, an unknown member "extra", one date
    // with a time and one without, and a second price lacking availableQuantity.
    const QByteArray producto = R"({"data":{"description":"Yerba Mate 1kg","imageLinkToDownload":null,"imageName":"yerba.png",
        "descriptionBrand":"Playadito","descriptionUnitOfMeasurement":"Kilogramo","extra":1,
        "prices":[{"commerce":"Super A","priceDate":"2025-03-14T10:30:00","currentPrice":1234.5,"isAvailable":true,
                   "availableQuantity":2.5,"url":"https://a.test/o/1"},
                  {"commerce":"Super B","priceDate":"2025-03-01","currentPrice":999,"isAvailable":false,"url":"https://b.test"}]}})";
    struct Caso {
        const char* nombre;
        QByteArray cuerpo;
        int estado;
        bool resultado;
        // A space after the opening brace is enough for valid JSON to be handed back whole as the
        // error, as the "blanco tras la llave" case shows.
        const char* error;        // ErrMessage ("*": the whole body)
        // The count tells how far reading got. It stays 1 when the failure comes before the list
        // is emptied, as with a missing data.prices. It is 0 when the first price fails after the
        // emptying. With a null price after a good one it is 1 again, but that record is A, kept
        // when B failed.
        int precios;              // records afterwards (the list starts with one)
        // A failed call can leave fields filled: with data.prices missing, the description "X" has
        // already been stored.
        const char* descripcion;  // Description afterwards
    } casos[] = {
        {"producto con precios", producto, 200, true, "", 2, "Yerba Mate 1kg"},
        {"miembros opcionales nulos o ausentes, sin precios",
         R"({"data":{"description":"Sal","descriptionBrand":null,"prices":[]}})", 200, true, "", 0, "Sal"},
        {"descripcion ausente", R"({"data":{"prices":[]}})", 200, true, "", 0, ""},
        {"descripcion nula", R"({"data":{"description":null,"prices":[]}})", 200, false, "Uso no válido de Null: data.description", 1, ""},
        {"sin precios", R"({"data":{"description":"X"}})", 200, false, "Falta data.prices", 1, "X"},
        {"precio nulo tras uno bueno",
         R"({"data":{"description":"X","prices":[{"commerce":"A","priceDate":"2025-01-02","currentPrice":1},
            {"commerce":"B","priceDate":"2025-01-02","currentPrice":null}]}})", 200, false, "Uso no válido de Null: currentPrice", 1, "X"},
        {"precio sin fecha", R"({"data":{"description":"X","prices":[{"commerce":"A","currentPrice":1}]}})", 200, false,
         "Falta priceDate", 0, "X"},
        {"fecha que no es fecha", R"({"data":{"description":"X","prices":[{"priceDate":"2025-13-40"}]}})", 200, false,
         "Fecha no válida: 2025-13-40", 0, "X"},
        {"codigo desconocido", R"({"error":{"message":"barcode not found"}})", 200, false,
         "No se ha encontrado el CODIGO de BARRAS en nuestro web service", 1, ""},
        {"otro error", R"({"error":{"message":"Cuota agotada"}})", 200, false, "Cuota agotada", 1, ""},
        {"error sin mensaje", R"({"error":{"message":"  "}})", 200, false, "*", 1, ""},
        {"blanco tras la llave", R"({ "data":{"description":"X","prices":[]}})", 200, false, "*", 1, ""},
        {"no es JSON", "<html>caido</html>", 200, false, "*", 1, ""},
        {"estado 404", R"({"data":{"description":"X","prices":[]}})", 404, false, "HTTP Status = 404", 1, ""},
        {"estado 500", "", 500, false, "HTTP Status = 500", 1, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        falso.respuestas["/api/v1/ProductInfo/7790001"] = {c.estado, c.cuerpo};
        Producto p;
        // Starts with one blank record so that a list left untouched differs from one that was
        // emptied.
        QList<ProductPrice> precios{ProductPrice{}};
        // A success must overwrite this text with an empty one.
        QString error = QStringLiteral("antes");
        EXPECT_EQ(GetProductInfo(s, QStringLiteral("7790001"), p, precios, error), c.resultado);
        EXPECT_EQ(error, QLatin1String(c.error) == QLatin1String("*") ? QString::fromUtf8(c.cuerpo) : QString::fromUtf8(c.error));
        EXPECT_EQ(precios.size(), c.precios);
        EXPECT_EQ(p.Description, QString::fromUtf8(c.descripcion));
    }
    // The records of the first answer, converted.
    falso.respuestas["/api/v1/ProductInfo/7790001"] = {200, producto};
    Producto p;
    QList<ProductPrice> precios;
    QString error;
    ASSERT_TRUE(GetProductInfo(s, QStringLiteral("7790001"), p, precios, error));
    // A null link reads as empty text, whereas a null description makes the whole call fail.
    EXPECT_EQ(p.ImageLinkToDownload, "");
    EXPECT_EQ(p.ImageName, "yerba.png");
    EXPECT_EQ(p.DescriptionBrand, "Playadito");
    EXPECT_EQ(p.DescriptionUnitOfMeasurement, "Kilogramo");
    ASSERT_EQ(precios.size(), 2);
    EXPECT_EQ(precios[0].commerce, "Super A");
    // The time of day, 10:30, is dropped.
    EXPECT_EQ(precios[0].priceDate, QDate(2025, 3, 14));
    EXPECT_EQ(precios[0].currentPrice, Currency::DesdeTexto(QStringLiteral("1234.5")).value());
    EXPECT_TRUE(precios[0].isAvailable);
    EXPECT_EQ(precios[0].availableQuantity, 2);  // half to the even neighbour
    EXPECT_EQ(precios[0].url, "https://a.test/o/1");
    EXPECT_FALSE(precios[1].isAvailable);
    // A missing quantity reads as 0 and is not an error.
    EXPECT_EQ(precios[1].availableQuantity, 0);
}

// The code and the key travel escaped; the key never shows in a message.
TEST_F(Servicio_, DireccionYClave) {
    // The fake matches on the path without the query, though it records both. The body is not
    // JSON, so it becomes the error text, and it repeats the key to show that the key is masked
    // there.
    falso.respuestas["/api/v1/ProductInfo/77%2F90%27%20x"] = {200, QByteArray("eco ") + kClave};
    Producto p;
    QList<ProductPrice> precios;
    QString error;
    EXPECT_FALSE(GetProductInfo(s, QStringLiteral("77/90' x"), p, precios, error));
    ASSERT_EQ(falso.rutas.size(), 1);
    // In the code, / becomes %2F, the apostrophe %27 and the space %20; in the key, + becomes %2B,
    // / %2F and = %3D.
    EXPECT_EQ(falso.rutas[0], "/api/v1/ProductInfo/77%2F90%27%20x?ApiKey=Clave%2BSecreta%2F1%3D");
    EXPECT_EQ(error, "eco ***");

    struct Caso {
        const char* nombre;
        QString url, clave;
    } sinPedido[] = {
        {"sin direccion", QString(), QStringLiteral("k")},
        {"sin clave", falso.Direccion(), QStringLiteral("  ")},
        {"no es web", QStringLiteral("file:///etc"), QStringLiteral("k")},
    };
    for (const Caso& c : sinPedido) {
        SCOPED_TRACE(c.nombre);
        EXPECT_FALSE(GetProductInfo({c.url, c.clave}, QStringLiteral("1"), p, precios, error));
        EXPECT_FALSE(error.isEmpty());
        // Still the one request made above: a missing address, a blank key or a file: address is
        // refused before anything is sent.
        EXPECT_EQ(falso.rutas.size(), 1);
    }
    // Nobody listening: the failure without the key.
    const Servicio cerrado{QStringLiteral("http://127.0.0.1:%1/api/v1").arg(PuertoCerrado()), QString::fromLatin1(kClave)};
    EXPECT_FALSE(GetProductInfo(cerrado, QStringLiteral("1"), p, precios, error));
    EXPECT_FALSE(error.isEmpty());
    // "Secreta" has no character that needs escaping, so this finds the key in its plain form and
    // in its escaped one.
    EXPECT_FALSE(error.contains(QStringLiteral("Secreta")));
}

TEST_F(Servicio_, DescargasDeImagenes) {
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("foto.jpg"));
    falso.respuestas["/api/v1/ProductImage/111"] = {200, PngDeUnColor(40, 30, Qt::blue)};
    falso.respuestas["/api/v1/ProductImage/222"] = {200, "no es una imagen"};
    falso.respuestas["/api/v1/CommerceFavIcon/Super%20A"] = {200, PngDeUnColor(16, 16, Qt::blue)};
    struct Caso {
        const char* nombre;
        const char* codigo;
        bool formato;
        bool resultado;
        // Downloads word a bad status as "HTTP Status: 404", while product queries write "HTTP
        // Status = 404".
        const char* error;
        // Null where the request itself is not checked.
        const char* pedido;
    } casos[] = {
        {"con formato", "111", true, true, "", "/api/v1/ProductImage/111?ApiKey=Clave%2BSecreta%2F1%3D&format=JPG"},
        {"sin formato", "111", false, true, "", "/api/v1/ProductImage/111?ApiKey=Clave%2BSecreta%2F1%3D"},
        {"no existe", "404", true, false, "HTTP Status: 404", nullptr},
        {"no es una imagen", "222", true, false, "La respuesta no es una imagen", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Removes the previous case's picture; otherwise the existence check would pass or fail on
        // an old file.
        QFile::remove(archivo);
        // Cleared so that entry 0 is this case's own request.
        falso.rutas.clear();
        QString error = QStringLiteral("antes");
        EXPECT_EQ(DownloadProductImage(s, QString::fromLatin1(c.codigo), archivo, error, c.formato), c.resultado);
        EXPECT_EQ(error, QString::fromLatin1(c.error));
        // A failed download must leave no file behind, even when the server did answer, as with
        // 222.
        EXPECT_EQ(QFile::exists(archivo), c.resultado);
        // value(0) gives an empty entry if nothing was requested, so the check fails without
        // reading past the end.
        if (c.pedido) EXPECT_EQ(falso.rutas.value(0), c.pedido);
    }
    // An existing file is replaced.
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("viejo");
    // Closing writes the five bytes out before the download replaces the file.
    f.close();
    QString error;
    EXPECT_TRUE(DownloadProductImage(s, QStringLiteral("111"), archivo, error, true));
    // An unreadable picture would have size 0x0, so this also shows that nothing of "viejo"
    // remains.
    EXPECT_EQ(QImage(archivo).size(), QSize(40, 30));
    // A commerce's icon.
    const QString icono = dir.filePath(QStringLiteral("a.ico"));
    EXPECT_TRUE(DownloadCommerceFavIcon(s, QStringLiteral("Super A"), icono, error, true));
    EXPECT_TRUE(falso.rutas.last().endsWith("&format=ICO"));
    EXPECT_EQ(QImage(icono).size(), QSize(16, 16));
}

TEST(EscapeDirecciones, URLEncodeYURLDecode) {
    struct Caso {
        QString texto;
        // When false, the text is a whole address and /, ?, & and = stay as they are; when true,
        // it is a single value and + is escaped as well. Spaces become %20 in both.
        bool formulario;
        QString codificado;
    } casos[] = {
        {QStringLiteral("http://h/a b?x=1&y=%"), false, QStringLiteral("http://h/a%20b?x=1&y=%25")},
        {QStringLiteral("a+b c"), true, QStringLiteral("a%2Bb%20c")},
        {QStringLiteral("ñ<>\"{}|\\^`"), false, QStringLiteral("%C3%B1%3C%3E%22%7B%7D%7C%5C%5E%60")},
        {QString(2048, u'a'), false, QString(2048, u'a')},
    };
    for (const Caso& c : casos) {
        // Shortened because one case is 2048 letters long.
        SCOPED_TRACE(c.texto.left(30).toStdString());
        QString error;
        EXPECT_EQ(URLEncode(c.texto, c.formulario, &error), c.codificado);
        EXPECT_EQ(error, "");
        EXPECT_EQ(URLDecode(c.codificado, c.formulario), c.texto);
    }
    QString error;
    // One character over the limit: 2048 pass, as in the table, and 2049 give an empty result and
    // the error.
    EXPECT_EQ(URLEncode(QString(2049, u'a'), false, &error), "");
    EXPECT_EQ(error, "URL parameter too long");
    // A literal + must turn into a space before %2B is decoded. The other way round the decoded +
    // would be replaced too, giving "a b " in place of "a b+".
    EXPECT_EQ(URLDecode(QStringLiteral("a+b%2B"), true), "a b+");
}

TEST(OfertasDeReferencia, MejorYVencidas) {
    const QDate hoy(2026, 12, 16);
    // Builds an offer that is in stock and available unless told otherwise. A negative diasAtras
    // dates it after hoy: -1 gives 17 December 2026.
    auto oferta = [&](int precio, int diasAtras, int cantidad = 3, bool disponible = true) {
        ProductPrice p;
        p.currentPrice = Currency::DesdeEntero(precio);
        p.priceDate = hoy.addDays(-diasAtras);
        p.availableQuantity = cantidad;
        p.isAvailable = disponible;
        return p;
    };
    using M = MarcaOferta;
    struct Caso {
        const char* nombre;
        QList<ProductPrice> ofertas;
        // One mark for each offer, in the same order as the offers.
        QVector<MarcaOferta> marcas;
    } casos[] = {
        {"la mas barata de hoy", {oferta(10, 0), oferta(8, 0), oferta(9, 0)}, {M::Ninguna, M::Mejor, M::Ninguna}},
        {"vieja de 5 dias, de 4 no es la mejor", {oferta(5, 5), oferta(6, 4), oferta(7, 0)}, {M::Vencida, M::Ninguna, M::Mejor}},
        {"sin stock o no disponible", {oferta(1, 0, 0), oferta(2, 0, 3, false), oferta(3, -1)}, {M::Vencida, M::Vencida, M::Mejor}},
        {"ninguna sirve", {oferta(1, 1)}, {M::Ninguna}},
        {"sin ofertas", {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Age is judged before price. With prices 5, 6 and 7 dated 5, 4 and 0 days back, the 5 is
        // Vencida, the 6 is still valid but too old to be best, and the 7 is Mejor. No stock or
        // not available gives Vencida even for today's offers, and a lone offer from yesterday
        // leaves no Mejor at all.
        EXPECT_EQ(MarcasOfertas(c.ofertas, hoy), c.marcas);
    }
}

}  // namespace
