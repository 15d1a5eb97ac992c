// The voucher's QR picture: drawn, read back with zbarimg, and its JSON checked value by value.
#include <gtest/gtest.h>

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include "common/CarpetasAisladas.h"
#include "platform/qr/PyQR.h"
#include "platform/utilidades/CarpetaPropia.h"

namespace {

// The address a PyQR built without arguments uses. Tests that decode the text by hand skip this
// many characters and 3 more, for "?p=".
const QString kDireccion = QStringLiteral("https://www.afip.gob.ar/fe/qr/");

// A B invoice of 12345,50 pesos to a DNI customer, authorised.
QVariantList FacturaDePrueba() {
    // Thirteen values identified by position alone, and the tests below replace them by index: 1
    // date, 2 CUIT, 5 voucher number, 6 amount, 7 currency, 8 rate, 10 document number, 12
    // authorisation code. The amount is in hundredths: 000000001234550 stands for 12345.50.
    return {1,
            QStringLiteral("2026-12-14"),
            QStringLiteral("30712345671"),
            3,
            6,
            1234,
            QStringLiteral("000000001234550"),
            QStringLiteral("PES"),
            1,
            96,
            QStringLiteral("28123456"),
            QStringLiteral("A"),
            QStringLiteral("76123456789012")};
}

// What zbarimg reads from the picture; empty when it reads nothing.
QString LeeQR(const QString& archivo) {
    QProcess zbar;
    // With --raw the output is the decoded text without the symbol type in front, so it can be
    // compared with TextoQR directly; -q leaves out the statistics.
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), archivo});
    if (!zbar.waitForFinished(60000) || zbar.exitCode() != 0) return QString();
    // zbarimg ends its output with a line break that is not part of the code, hence the trim.
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

// Takes the text of a code apart and returns its JSON object. The checks are EXPECT and not ASSERT
// because the function returns a value; after a failure the caller gets an empty object and its
// own checks fail as well.
QJsonObject JsonDelTexto(const QString& texto, const QString& direccion) {
    const QString prefijo = direccion + QStringLiteral("?p=");
    EXPECT_TRUE(texto.startsWith(prefijo)) << texto.toStdString();
    // Without this option Qt skips characters foreign to base64 and decodes the rest. With it such
    // a text gives an empty array, and the JSON parse below reports it.
    const QByteArray json = QByteArray::fromBase64(texto.mid(prefijo.size()).toLatin1(),
                                                   QByteArray::AbortOnBase64DecodingErrors);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json.toStdString();
    return doc.object();
}

// These tests read pictures back with an external program and are skipped where it is not
// installed. Those that look only at the text or at the file are plain TESTs and run without it.
class PyQRTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
            GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
    }
};

TEST_F(PyQRTest, FacturaLeidaDeVueltaConTodosSusValores) {
    PyQR qr;
    // The file has to be named before anything is drawn: GenerarImagen writes to the path chosen
    // here and returns that same path.
    const QString archivo = qr.crearArchivo();
    ASSERT_FALSE(archivo.isEmpty());
    // The folder is the process's own: nobody else may read the pictures.
    const QFileInfo carpeta(QFileInfo(archivo).absolutePath());
    EXPECT_EQ(carpeta.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther),
              QFile::Permissions());
    ASSERT_EQ(qr.GenerarImagen(FacturaDePrueba()), archivo);

    const QString leido = LeeQR(archivo);
    ASSERT_FALSE(leido.isEmpty());
    const QJsonObject o = JsonDelTexto(leido, kDireccion);
    // The count catches an added key, which the checks by name would not notice.
    EXPECT_EQ(o.size(), 13);
    EXPECT_EQ(o.value("ver").toVariant(), QVariant(1));
    EXPECT_EQ(o.value("fecha").toString(), QStringLiteral("2026-12-14"));
    // A CUIT has eleven digits and doesn't fit in 32 bits, so it is read as a 64-bit integer; so
    // is the code of fourteen digits further down.
    EXPECT_EQ(o.value("cuit").toInteger(), 30712345671LL);
    EXPECT_EQ(o.value("ptoVta").toInteger(), 3);
    EXPECT_EQ(o.value("tipoCmp").toInteger(), 6);
    EXPECT_EQ(o.value("nroCmp").toInteger(), 1234);
    EXPECT_DOUBLE_EQ(o.value("importe").toDouble(), 12345.5);
    EXPECT_EQ(o.value("moneda").toString(), QStringLiteral("PES"));
    EXPECT_EQ(o.value("ctz").toInteger(), 1);
    EXPECT_EQ(o.value("tipoDocRec").toInteger(), 96);
    EXPECT_EQ(o.value("nroDocRec").toInteger(), 28123456);
    EXPECT_EQ(o.value("tipoCodAut").toString(), QStringLiteral("A"));
    EXPECT_EQ(o.value("codAut").toInteger(), 76123456789012LL);
    // Numbers travel as JSON numbers, the texts as strings.
    for (const char* clave : {"ver", "cuit", "ptoVta", "tipoCmp", "nroCmp", "importe", "ctz", "tipoDocRec", "nroDocRec"})
        EXPECT_TRUE(o.value(clave).isDouble()) << clave;
    // The text read back is the one the program meant to draw.
    EXPECT_EQ(leido, qr.TextoQR(FacturaDePrueba()));
}

TEST_F(PyQRTest, DireccionDeLaConfiguracion) {
    // An address other than the default shows that the constructor's argument reaches the picture
    // and not just the text.
    const QString otra = QStringLiteral("https://serviciosweb.arca.gob.ar/fe/qr/");
    PyQR qr(otra);
    const QString archivo = qr.crearArchivo();
    ASSERT_EQ(qr.GenerarImagen(FacturaDePrueba()), archivo);
    EXPECT_EQ(JsonDelTexto(LeeQR(archivo), otra).value("nroCmp").toInteger(), 1234);
}

// The checks search the JSON as text instead of parsing it: the amount of 17 digits is more than a
// double is sure to keep, and parsing would hide a digit already lost.
TEST(PyQRTexto, MonedasYCotizaciones) {
    struct Caso {
        const char* regla;
        const char* moneda;
        QVariant ctz;
        const char* importe;
        const char* jsonImporte;
        const char* jsonCtz;
    };
    // Amounts are hundredths, so 000000000000099 becomes 0.99, and zeros at the end are dropped,
    // as in 100. A rate given as 1, number or text, stays 1, while the long texts count
    // millionths: 0000000001050250000 is 1050.25.
    const Caso casos[] = {
        {"pesos, cotizacion 1", "PES", 1, "000000001234550", "12345.5", "1"},
        {"pesos, cotizacion texto 1", "PES", QStringLiteral("1"), "000000000000099", "0.99", "1"},
        {"dolares", "DOL", QStringLiteral("0000000001050250000"), "000000000010000", "100", "1050.25"},
        {"dolares con seis decimales", "DOL", QStringLiteral("0000000000965123456"), "000000000000001", "0.01",
         "965.123456"},
        {"euros del pedido de autorizacion", "060", QStringLiteral("0000000001100000000"), "000000000000000", "0",
         "1100"},
        {"importe negativo", "PES", 1, "-000000000012345", "-123.45", "1"},
        {"importe de mas de trece digitos enteros", "PES", 1, "12345678901234599", "123456789012345.99", "1"},
    };
    PyQR qr;
    for (const auto& c : casos) {
        QVariantList v = FacturaDePrueba();
        v[6] = QString::fromUtf8(c.importe);
        v[7] = QString::fromUtf8(c.moneda);
        v[8] = c.ctz;
        const QString texto = qr.TextoQR(v);
        ASSERT_FALSE(texto.isEmpty()) << c.regla;
        const QByteArray json = QByteArray::fromBase64(texto.mid(kDireccion.size() + 3).toLatin1());
        // The comma closes the value. Without it an expected 100 would also be found in 100.5, and
        // 0 in 0.01.
        EXPECT_TRUE(json.contains("\"importe\":" + QByteArray(c.jsonImporte) + ",")) << c.regla << " " << json.toStdString();
        EXPECT_TRUE(json.contains("\"ctz\":" + QByteArray(c.jsonCtz) + ",")) << c.regla << " " << json.toStdString();
        EXPECT_TRUE(json.contains("\"moneda\":\"" + QByteArray(c.moneda) + "\",")) << c.regla;
    }
}

TEST(PyQRTexto, CompactoYEnOrden) {
    // The whole text is compared, so the order of the keys and the absence of blanks count, not
    // just the values.
    const QByteArray esperado =
        "{\"ver\":1,\"fecha\":\"2026-12-14\",\"cuit\":30712345671,\"ptoVta\":3,\"tipoCmp\":6,\"nroCmp\":1234,"
        "\"importe\":12345.5,\"moneda\":\"PES\",\"ctz\":1,\"tipoDocRec\":96,\"nroDocRec\":28123456,"
        "\"tipoCodAut\":\"A\",\"codAut\":76123456789012}";
    EXPECT_EQ(PyQR().TextoQR(FacturaDePrueba()), kDireccion + QStringLiteral("?p=") + QString::fromLatin1(esperado.toBase64()));
}

TEST(PyQRTexto, ValoresMalosNoDanImagen) {
    // Each row spoils one value of a good invoice, so an empty result can be due to that value
    // only.
    struct Caso {
        const char* regla;
        int indice;
        QVariant valor;
    };
    // The last row holds quotes and a brace which, pasted unchecked into the JSON, would close the
    // number and open a key of its own.
    const Caso casos[] = {
        {"fecha en otra forma", 1, QStringLiteral("14/12/2026")},
        {"fecha vacia", 1, QString()},
        {"cuit vacio", 2, QString()},
        {"cuit con letras", 2, QStringLiteral("30-71234567-1")},
        {"importe con separador", 6, QStringLiteral("1234,55")},
        {"importe vacio", 6, QString()},
        {"cotizacion con separador", 8, QStringLiteral("1050,25")},
        {"moneda vacia", 7, QString()},
        {"documento con letras", 10, QStringLiteral("AB123")},
        {"punto de venta negativo", 3, -1},
        {"tipo de codigo vacio", 11, QString()},
        {"comillas y llaves en el numero", 5, QStringLiteral("1\",\"x\":{")},
    };
    for (const auto& c : casos) {
        QVariantList v = FacturaDePrueba();
        v[c.indice] = c.valor;
        PyQR qr;
        // The file is named first, so that an empty answer from GenerarImagen comes from the value
        // and not from the lack of a file.
        ASSERT_FALSE(qr.crearArchivo().isEmpty());
        EXPECT_TRUE(qr.TextoQR(v).isEmpty()) << c.regla;
        EXPECT_TRUE(qr.GenerarImagen(v).isEmpty()) << c.regla;
    }
    // Twelve values, or no file named first: no picture either.
    PyQR qr;
    QVariantList corta = FacturaDePrueba();
    corta.removeLast();
    ASSERT_FALSE(qr.crearArchivo().isEmpty());
    EXPECT_TRUE(qr.GenerarImagen(corta).isEmpty());
    // A fresh component on which crearArchivo was not called: good values are not enough to draw.
    EXPECT_TRUE(PyQR().GenerarImagen(FacturaDePrueba()).isEmpty());
}

TEST(PyQRTexto, ConsumidorFinalSinNumeroDeDocumentoYCodigoVacio) {
    // An order or a final consumer: no document number, no authorisation yet.
    QVariantList v = FacturaDePrueba();
    // Voucher type 0 must be accepted and written as 0. Of the two empty texts below, the document
    // number becomes the number 0, while the authorisation code stays an empty string.
    v[4] = 0;
    v[9] = 99;
    v[10] = QString();
    v[12] = QString();
    const QString texto = PyQR().TextoQR(v);
    ASSERT_FALSE(texto.isEmpty());
    const QByteArray json = QByteArray::fromBase64(texto.mid(kDireccion.size() + 3).toLatin1());
    EXPECT_TRUE(json.contains("\"tipoCmp\":0,")) << json.toStdString();
    EXPECT_TRUE(json.contains("\"nroDocRec\":0,")) << json.toStdString();
    EXPECT_TRUE(json.endsWith("\"codAut\":\"\"}")) << json.toStdString();
}

// The pictures lie in the user's own folder, never in the shared temporary one, and go with
// the component that drew them.
TEST(PyQRArchivo, EnLaCarpetaDelUsuarioYSeVaConElComponente) {
    prueba::CarpetasAisladas c;
    ASSERT_TRUE(c.Listo());
    const QString carpeta = carpeta_propia::Ruta(QStringLiteral("qr"));
    // Declared outside the block because the path is needed once the component is gone.
    QString archivo;
    {
        // The block sets the component's life: its end runs the destructor, and the checks after
        // it look for what remains on disk.
        PyQR qr;
        archivo = qr.crearArchivo();
        ASSERT_FALSE(archivo.isEmpty());
        EXPECT_EQ(QFileInfo(archivo).absolutePath(), carpeta);
        EXPECT_EQ(prueba::Modo(carpeta), 0700u);
        ASSERT_EQ(qr.GenerarImagen(FacturaDePrueba()), archivo);
        EXPECT_EQ(prueba::Modo(archivo), 0600u);
        EXPECT_GT(QFileInfo(archivo).size(), 0);
        EXPECT_TRUE(c.EnTemporal().isEmpty()) << c.EnTemporal().join(' ').toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(archivo));
    // Hidden entries are listed too, so a half-written file left under a dotted name would be
    // found.
    EXPECT_TRUE(QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(c.EnTemporal().isEmpty()) << c.EnTemporal().join(' ').toStdString();
}

// A picture folder another user could reach is not used: no file is named, none drawn.
TEST(PyQRArchivo, NuncaEnUnaCarpetaQueOtroAlcance) {
    for (const auto& caso : prueba::kAsaltos) {
        prueba::CarpetasAisladas c;
        ASSERT_TRUE(c.Listo());
        // A case for which Planta returns false was not set up, so there is nothing to check and
        // the loop goes on.
        if (!prueba::Planta(caso.asalto, c.Datos(), carpeta_propia::Ruta(QStringLiteral("qr")), c.Otra())) continue;
        PyQR qr;
        EXPECT_TRUE(qr.crearArchivo().isEmpty()) << caso.nombre;
        EXPECT_TRUE(qr.GenerarImagen(FacturaDePrueba()).isEmpty()) << caso.nombre;
        // The other folder must stay empty: a picture written through it would be outside the
        // user's own.
        EXPECT_TRUE(QDir(c.Otra()).isEmpty()) << caso.nombre;
        EXPECT_TRUE(c.EnTemporal().isEmpty()) << caso.nombre;
    }
}

TEST(PyQRArchivo, CadaLlamadaNombraUnArchivoNuevo) {
    prueba::CarpetasAisladas c;
    ASSERT_TRUE(c.Listo());
    PyQR qr;
    const QString a = qr.crearArchivo();
    const QString b = qr.crearArchivo();
    ASSERT_FALSE(a.isEmpty());
    EXPECT_NE(a, b);
    EXPECT_EQ(QFileInfo(a).absolutePath(), QFileInfo(b).absolutePath());
    // Naming a file also creates it: b exists although nothing was drawn.
    EXPECT_TRUE(QFileInfo::exists(b));
}

}  // namespace
