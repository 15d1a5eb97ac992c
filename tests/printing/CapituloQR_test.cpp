// The QR and pictures row of a prepared document: the QR read back with zbarimg, the tax
// authority's picture by date, the logo placement and the row kept one per document and user.
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include "access/Configuracion.h"
#include "common/CarpetasAisladas.h"
#include "platform/utilidades/CarpetaPropia.h"
#include "access/Sesion.h"
#include "platform/utilidades/Identidad.h"
#include "printing/CapituloPrueba.h"
#include "printing/worktable/Capitulos.h"

namespace {

// Sets up what the chapter draws on: picture files in a test folder, the settings for the image
// path and the tax number, and exchange rates for two days. A test stores a document with Factura,
// runs the list from Prepara, and reads the result with FilaQR and, where the QR content matters,
// LeeQR.
class CapituloQR : public CapituloPrueba {
protected:
    void SetUp() override {
        CapituloPrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        identidad::FijaCarpetaPrograma(carpeta.path());
        // The files hold a plain word instead of a picture, so the bytes stored in the row tell
        // which file was chosen.
        Archivo(QStringLiteral("AFIP.PNG"), "afip");
        Archivo(QStringLiteral("ARCA.PNG"), "arca");
        ASSERT_TRUE(QDir(carpeta.path()).mkpath(QStringLiteral("imagenes")));
        Archivo(QStringLiteral("imagenes/logo.jpg"), "logo");
        Setting(QStringLiteral("RutaImagenes"), carpeta.path() + QStringLiteral("/imagenes/"));
        // Stored with hyphens; the QR must carry the bare digits, 30712345671.
        Setting(QStringLiteral("CUIT"), QStringLiteral("30-71234567-1"));
        // The row is expected under this upper-case spelling, while prep.usuario has the
        // lower-case one set by the base SetUp.
        gMaquinaUsuario = QStringLiteral("CAJA01|VENDEDOR1");
        prep.posicionLogo = QStringLiteral("IZ");
        // Two rates for the 14th and one for the 15th. A document of the 14th in currency 2 must
        // take 1045.25, from the 16:00 row, even when its own hour is 10:00; neither the earlier
        // 1000 nor the next day's 900 will do.
        Ejecuta(QStringLiteral("INSERT INTO TA_COTIZACION (FECHA_HORA, ID, MONEDA1, MONEDA2, MONEDA3, MONEDA4) VALUES "
                               "('2026-12-14 09:00:00', 5, 1, 1000, 1100, 7)"));
        Ejecuta(QStringLiteral("INSERT INTO TA_COTIZACION (FECHA_HORA, ID, MONEDA1, MONEDA2, MONEDA3, MONEDA4) VALUES "
                               "('2026-12-14 16:00:00', 7, 1, 1045.25, 1130.1, 8.5)"));
        Ejecuta(QStringLiteral("INSERT INTO TA_COTIZACION (FECHA_HORA, ID, MONEDA1, MONEDA2, MONEDA3, MONEDA4) VALUES "
                               "('2026-12-15 09:00:00', 9, 1, 900, 900, 9)"));
    }
    void TearDown() override {
        // Clears the program folder set in SetUp, so that it does not go on naming this test's
        // folder afterwards.
        identidad::FijaCarpetaPrograma(QString());
        CapituloPrueba::TearDown();
    }
    void Archivo(const QString& nombre, const QByteArray& bytes) {
        // The file is closed when f leaves the scope, which writes out its buffer before a test
        // can read it.
        QFile f(carpeta.filePath(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A document with its date, amount, customer document and currency.
    void Factura(const QString& tc, const QString& id, const QString& fecha, const QString& moneda,
                 const QString& cae = QString()) {
        // moneda is placed in the SQL as a literal, so callers pass "'2'" with its quotes, or
        // NULL.
        Documento(tc, id, QStringLiteral(", FECHA, IMPORTE, DOCUMENTOTIPO, DOCUMENTONUMERO, MONEDA"),
                  QStringLiteral(",'%1',1210.5,'1','20-12345678-9',%2").arg(fecha, moneda));
        // Documento does not touch doc.cae. Assigning it on every call, with an empty default,
        // keeps the CAE of an earlier document from passing to the next one.
        doc.cae = cae;
    }
    // If the chapter throws, its list is lost with this function, so the tests that look at the
    // list after an error call CapituloQR themselves.
    impresion::Sentencias Prepara() {
        impresion::Sentencias s;
        impresion::CapituloQR(prep, doc, s);
        return s;
    }
    // The row of the current document, read back.
    Recordset FilaQR() {
        // Filters by document number and not by user or TC, so a record count on the result also
        // covers rows that another user has for that number.
        QString sql = QStringLiteral("SELECT * FROM AUX_MV_CPTEQR WHERE IDCOMPROBANTE = '") + doc.IdComprobante() +
                      QStringLiteral("'");
        Recordset rs;
        db->AbrirRecordset(sql, rs);
        return rs;
    }
    // The JSON object the QR picture carries, as a reader decodes it.
    QJsonObject LeeQR(const QByteArray& png) {
        const QString ruta = carpeta.filePath(QStringLiteral("leido.png"));
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly)) return {};
        f.write(png);
        // Closed before the reader starts, because zbarimg opens the file by its path and buffered
        // bytes would be missing from it.
        f.close();
        QProcess zbar;
        // With --raw the output is the decoded text alone, without the symbol type in front, so
        // the prefix check below can start at the first character.
        zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), ruta});
        // Also false when the program could not be started. The empty object returned then makes
        // the value checks of the caller fail instead of leaving the test waiting.
        if (!zbar.waitForFinished(60000)) return {};
        const QString texto = QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
        const QString prefijo = QStringLiteral("https://www.afip.gob.ar/fe/qr/?p=");
        EXPECT_TRUE(texto.startsWith(prefijo)) << texto.toStdString();
        // What follows the prefix is base64 of the JSON text. Text that is not valid JSON gives an
        // empty object, not an error.
        return QJsonDocument::fromJson(QByteArray::fromBase64(texto.mid(prefijo.size()).toLatin1())).object();
    }
};

TEST_F(CapituloQR, FacturaAutorizadaGuardaQRLegibleConSusValoresYSusImagenes) {
    // Without the external reader the content cannot be checked, so the test is skipped and not
    // failed.
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()) GTEST_SKIP() << "falta zbarimg (zbar-tools)";
    Factura(QStringLiteral("FC"), QStringLiteral("000300000045B"), QStringLiteral("2026-12-14 10:00:00"),
            QStringLiteral("'2'"), QStringLiteral("71234567890123"));
    Ejecuta(Prepara());
    Recordset rs = FilaQR();
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Texto(QStringLiteral("USUARIO")), QStringLiteral("CAJA01|VENDEDOR1"));
    EXPECT_EQ(rs.Texto(QStringLiteral("TC")), QStringLiteral("FC"));
    EXPECT_EQ(rs.Texto(QStringLiteral("MUESTRA_LOGO")), QStringLiteral("IZ"));
    // The fixture sets no start date, so the default of 01/12/2024 applies and a document of
    // December 2026 takes the ARCA picture.
    EXPECT_EQ(rs.Campo(QStringLiteral("IMG_AFIP")).toByteArray(), QByteArray("arca"));
    EXPECT_EQ(rs.Campo(QStringLiteral("LOGO_EMPRESA")).toByteArray(), QByteArray("logo"));
    const QJsonObject qr = LeeQR(rs.Campo(QStringLiteral("QR_AFIP")).toByteArray());
    EXPECT_EQ(qr.value("ver").toInt(), 1);
    EXPECT_EQ(qr.value("fecha").toString(), QStringLiteral("2026-12-14"));
    // Eleven digits do not fit in a 32-bit int, so toInt would not return them; a double holds
    // them exactly. The fourteen digits of the CAE are read below as a 64-bit integer.
    EXPECT_EQ(qr.value("cuit").toDouble(), 30712345671.0);
    // The parts of the id arrive as numbers without their leading zeros: "000300000045B" gives
    // point of sale 3 and number 45.
    EXPECT_EQ(qr.value("ptoVta").toInt(), 3);
    EXPECT_EQ(qr.value("tipoCmp").toInt(), 6);
    EXPECT_EQ(qr.value("nroCmp").toInt(), 45);
    EXPECT_EQ(qr.value("importe").toDouble(), 1210.5);
    EXPECT_EQ(qr.value("moneda").toString(), QStringLiteral("DOL"));
    EXPECT_EQ(qr.value("ctz").toDouble(), 1045.25);
    // The stored document type 1 must come out as 80, and the number without its hyphens.
    EXPECT_EQ(qr.value("tipoDocRec").toInt(), 80);
    EXPECT_EQ(qr.value("nroDocRec").toDouble(), 20123456789.0);
    EXPECT_EQ(qr.value("tipoCodAut").toString(), QStringLiteral("A"));
    EXPECT_EQ(qr.value("codAut").toInteger(), 71234567890123LL);
    EXPECT_EQ(rs.RecordCount(), 1);
}

TEST_F(CapituloQR, MonedaYCotizacionDelDiaDelDocumento) {
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()) GTEST_SKIP() << "falta zbarimg (zbar-tools)";
    struct Caso {
        const char* moneda;
        const char* fecha;
        const char* esperada;
        double cotizacion;
    };
    // The code and the rate are decided apart: currency 4 is sent as DOL but with its own rate,
    // 8.5 from MONEDA4. The rate is 1 when the day has no row, as on the 16th, and for currency 7,
    // which has no column in the rates table.
    const Caso casos[] = {
        {"NULL", "2026-12-14 10:00:00", "PES", 1},
        {"'0'", "2026-12-14 10:00:00", "PES", 1},
        {"'1'", "2026-12-14 10:00:00", "PES", 1},
        // The newest row of the document's day, whatever its hour; another day's does not count.
        {"'2'", "2026-12-14 23:30:00", "DOL", 1045.25},
        {"'3'", "2026-12-14 10:00:00", "060", 1130.1},
        {"'4'", "2026-12-14 10:00:00", "DOL", 8.5},
        {"'2'", "2026-12-16 10:00:00", "DOL", 1},
        {"'7'", "2026-12-14 10:00:00", "DOL", 1},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.moneda) + " " + c.fecha);
        // The counter is padded to eight digits, so the first case is "000100000001X". A new
        // number per case lets FilaQR find the row of that case and no earlier one.
        Factura(QStringLiteral("NP"), QStringLiteral("0001%1X").arg(++n, 8, 10, QLatin1Char('0')), QString::fromLatin1(c.fecha),
                QString::fromLatin1(c.moneda));
        Ejecuta(Prepara());
        Recordset rs = FilaQR();
        ASSERT_FALSE(rs.Eof());
        const QJsonObject qr = LeeQR(rs.Campo(QStringLiteral("QR_AFIP")).toByteArray());
        EXPECT_EQ(qr.value("moneda").toString(), QString::fromLatin1(c.esperada));
        EXPECT_EQ(qr.value("ctz").toDouble(), c.cotizacion);
        // An NP document without a CAE still gets a QR, with voucher type 0 and no text as its
        // authorisation code.
        EXPECT_EQ(qr.value("tipoCmp").toInt(), 0);
        EXPECT_EQ(qr.value("codAut").toString(), QString());
    }
}

TEST_F(CapituloQR, ImagenDeAfipOArcaSegunLaFechaDeInicio) {
    struct Caso {
        const char* inicio;   // nullptr: the setting is missing
        const char* fecha;
        const char* imagen;
    };
    // The start day itself already takes the new picture: 23:59 of the day before gives afip, and
    // 00:00 gives arca. The last case shows the same with a date from the setting, written day
    // first.
    const Caso casos[] = {
        {nullptr, "2024-11-30 23:59:00", "afip"},
        {nullptr, "2024-12-01 00:00:00", "arca"},
        {nullptr, "2024-12-01 10:15:00", "arca"},
        {"01/01/2030", "2026-12-14 10:00:00", "afip"},
        {"14/12/2026", "2026-12-14 10:00:00", "arca"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.inicio ? c.inicio : "-") + " " + c.fecha);
        // The setting is removed again in each case without a date, because the chapter has stored
        // the default during the case before.
        if (c.inicio)
            Setting(QStringLiteral("cfgFechaInicioeFacARCA"), QString::fromLatin1(c.inicio));
        else
            QuitaAjusteAdministrador(QStringLiteral("cfgFechaInicioeFacARCA"));
        Factura(QStringLiteral("FC"), QStringLiteral("0001%1A").arg(++n, 8, 10, QLatin1Char('0')), QString::fromLatin1(c.fecha),
                QStringLiteral("'1'"));
        Ejecuta(Prepara());
        Recordset rs = FilaQR();
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.Campo(QStringLiteral("IMG_AFIP")).toByteArray(), QByteArray(c.imagen));
        // The content is not decoded here, so this test runs without zbarimg.
        EXPECT_FALSE(rs.Campo(QStringLiteral("QR_AFIP")).toByteArray().isEmpty());
        // A missing start date is written with its default for the next time.
        if (!c.inicio) EXPECT_EQ(Cfg(QStringLiteral("cfgFechaInicioeFacARCA")), QStringLiteral("01/12/2024"));
    }
}

TEST_F(CapituloQR, UbicacionDelLogo) {
    struct Caso {
        const char* posicion;
        const char* ruta;   // appended to the test folder; nullptr: the setting is missing
        const char* muestra;
        bool conLogo;
    };
    // NO wins even when the logo file is there. In the other direction, a logo that cannot be
    // found turns IZ or CE into NO, so the row does not announce a picture it lacks.
    const Caso casos[] = {
        {"IZ", "/imagenes/", "IZ", true},
        {"CE", "/imagenes/", "CE", true},
        {"NO", "/imagenes/", "NO", false},
        {"IZ", "/otra/", "NO", false},
        // Without its closing "/" the name runs into the folder's and names no file.
        {"CE", "/imagenes", "NO", false},
        {"CE", nullptr, "NO", false},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.posicion) + " " + (c.ruta ? c.ruta : "-"));
        // prep lasts for the whole test, so the placement has to be set again for each case.
        prep.posicionLogo = QString::fromLatin1(c.posicion);
        if (c.ruta)
            Setting(QStringLiteral("RutaImagenes"), carpeta.path() + QString::fromLatin1(c.ruta));
        else
            QuitaAjusteAdministrador(QStringLiteral("RutaImagenes"));
        Factura(QStringLiteral("PR"), QStringLiteral("0001%1X").arg(++n, 8, 10, QLatin1Char('0')),
                QStringLiteral("2026-12-14 10:00:00"), QStringLiteral("'1'"));
        Ejecuta(Prepara());
        Recordset rs = FilaQR();
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.Texto(QStringLiteral("MUESTRA_LOGO")), QString::fromLatin1(c.muestra));
        // Read as a QVariant to tell NULL from a picture of zero bytes: without a logo the column
        // must be NULL.
        const QVariant logo = rs.Campo(QStringLiteral("LOGO_EMPRESA"));
        if (c.conLogo)
            EXPECT_EQ(logo.toByteArray(), QByteArray("logo"));
        else
            EXPECT_TRUE(logo.isNull());
    }
}

TEST_F(CapituloQR, LaFilaSeReemplazaPorDocumentoYUsuario) {
    Factura(QStringLiteral("FC"), QStringLiteral("000100000123B"), QStringLiteral("2026-12-14 10:00:00"), QStringLiteral("'1'"));
    // Another desk's picture row of the same document stays: its print may be running.
    Ejecuta(QStringLiteral("INSERT INTO AUX_MV_CPTEQR (USUARIO, TC, IDCOMPROBANTE, MUESTRA_LOGO) VALUES "
                           "('CAJA02|OTRO', 'FC', '000100000123B', 'NO')"));
    Ejecuta(Prepara());
    // The second run must replace the row of the first: the count for this user stays at 1, and so
    // does the one of the other desk.
    Ejecuta(Prepara());
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM AUX_MV_CPTEQR WHERE IDCOMPROBANTE = '000100000123B' AND USUARIO = 'CAJA01|VENDEDOR1'")
                  .toInt(),
              1);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM AUX_MV_CPTEQR WHERE USUARIO = 'CAJA02|OTRO'").toInt(), 1);
}

// The CAE makes the difference. Without one the row is still written, with QR_AFIP and IMG_AFIP
// empty and the logo kept; with one the chapter throws and adds no statement.
TEST_F(CapituloQR, SinImagenPosibleSoloElDocumentoAutorizadoSeDetiene) {
    // A tax number that is not one: the picture cannot be drawn.
    Setting(QStringLiteral("CUIT"), QStringLiteral("sin cuit"));
    Factura(QStringLiteral("NP"), QStringLiteral("000100000123X"), QStringLiteral("2026-12-14 10:00:00"), QStringLiteral("'1'"));
    Ejecuta(Prepara());
    Recordset rs = FilaQR();
    ASSERT_FALSE(rs.Eof());
    EXPECT_TRUE(rs.Campo(QStringLiteral("QR_AFIP")).toByteArray().isEmpty());
    EXPECT_TRUE(rs.Campo(QStringLiteral("IMG_AFIP")).toByteArray().isEmpty());
    EXPECT_EQ(rs.Texto(QStringLiteral("MUESTRA_LOGO")), QStringLiteral("IZ"));
    // Nor without a date: a foreign-currency document without one still gets its row, quietly.
    Setting(QStringLiteral("CUIT"), QStringLiteral("30-71234567-1"));
    // Documento is called directly because Factura would fill in a date. doc.cae is still empty
    // from the Factura call above, so this document counts as not authorised.
    Documento(QStringLiteral("NP"), QStringLiteral("000100000125X"), QStringLiteral(", MONEDA"), QStringLiteral(",'2'"));
    Ejecuta(Prepara());
    rs = FilaQR();
    ASSERT_FALSE(rs.Eof());
    EXPECT_TRUE(rs.Campo(QStringLiteral("QR_AFIP")).toByteArray().isEmpty());
    // The missing date must not raise a message box either, for instance while looking for the
    // rate of currency 2.
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(QLatin1Char('\n')).toStdString();

    // The tax number was made valid for the case before, so it has to be spoiled again.
    Setting(QStringLiteral("CUIT"), QStringLiteral("sin cuit"));
    Factura(QStringLiteral("FC"), QStringLiteral("000100000124B"), QStringLiteral("2026-12-14 10:00:00"), QStringLiteral("'1'"),
            QStringLiteral("71234567890123"));
    // Declared outside the try so that it can be checked after the exception: a refused document
    // must leave no statements behind to be run.
    impresion::Sentencias s;
    try {
        impresion::CapituloQR(prep, doc, s);
        ADD_FAILURE() << "un comprobante autorizado sin QR no debe prepararse";
    } catch (const ExcepcionBD& e) {
        EXPECT_EQ(e.error.Description, QStringLiteral("No se pudo generar el código QR del comprobante FC 000100000124B "
                                                      "autorizado con CAE 71234567890123. El comprobante no se imprime."));
    }
    EXPECT_TRUE(s.isEmpty());
}

// The picture is drawn in the user's own folder and gone once stored; nothing of it passes
// through the shared temporary folders. A picture folder another user could reach is never
// drawn into: the authorised document is not prepared, and the box names the folder.
TEST_F(CapituloQR, LaImagenNoQuedaFueraDeLaCarpetaDelUsuario) {
    const QString qr = QStringLiteral("qr");
    {
        // The block ends the life of these folders before the loop creates its own for each case.
        prueba::CarpetasAisladas c;
        ASSERT_TRUE(c.Listo());
        Factura(QStringLiteral("FC"), QStringLiteral("000300000046B"), QStringLiteral("2026-12-14 10:00:00"),
                QStringLiteral("'1'"), QStringLiteral("71234567890123"));
        Ejecuta(Prepara());
        Recordset rs = FilaQR();
        ASSERT_FALSE(rs.Eof());
        // The PNG signature is enough here, so this test does not need zbarimg.
        EXPECT_TRUE(rs.Campo(QStringLiteral("QR_AFIP")).toByteArray().startsWith("\x89PNG"));
        EXPECT_TRUE(QDir(carpeta_propia::Ruta(qr)).isEmpty());
        // Access for the owner alone. The check also shows that the folder was really created,
        // since an absent one would pass as empty above.
        EXPECT_EQ(prueba::Modo(carpeta_propia::Ruta(qr)), 0700u);
        EXPECT_TRUE(c.EnTemporal().isEmpty()) << c.EnTemporal().join(' ').toStdString();
    }
    // Stored once for the whole loop: the document stays the same and the state of the picture
    // folder is what changes.
    Factura(QStringLiteral("FC"), QStringLiteral("000300000047B"), QStringLiteral("2026-12-14 10:00:00"), QStringLiteral("'1'"),
            QStringLiteral("71234567890123"));
    for (const auto& caso : prueba::kAsaltos) {
        prueba::CarpetasAisladas c;
        ASSERT_TRUE(c.Listo());
        // A case that Planta reports as not set up is passed over, as there would be nothing to
        // refuse.
        if (!prueba::Planta(caso.asalto, c.Datos(), carpeta_propia::Ruta(qr), c.Otra())) continue;
        impresion::Sentencias s;
        // The box says the folder is the reason, and which folder.
        try {
            impresion::CapituloQR(prep, doc, s);
            ADD_FAILURE() << caso.nombre;
        } catch (const ExcepcionBD& e) {
            // The path is asked for again in each round, because the folders belong to that
            // round's c.
            EXPECT_EQ(e.error.Description,
                      QStringLiteral("No se pudo generar el código QR del comprobante FC 000300000047B autorizado con CAE "
                                     "71234567890123 en la carpeta \"%1\": no se pudo crear o otro usuario puede entrar en ella. "
                                     "El comprobante no se imprime.")
                          .arg(carpeta_propia::Ruta(qr)))
                << caso.nombre;
        }
        EXPECT_TRUE(s.isEmpty()) << caso.nombre;
        // A refusal must also leave no trace: nothing drawn in the other folder and nothing in the
        // temporary ones.
        EXPECT_TRUE(QDir(c.Otra()).isEmpty()) << caso.nombre;
        EXPECT_TRUE(c.EnTemporal().isEmpty()) << caso.nombre;
    }
}

}  // namespace
