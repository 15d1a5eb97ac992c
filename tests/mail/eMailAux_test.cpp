// The mail module's small routines: colours, the message page, the style sheet of the
// classifications and the export of a report snapshot that isn't there.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "mail/BaseCorreo.h"
#include "mail/eMailAux.h"
#include "platform/utilidades/Cp1252.h"
#include "platform/vb/ErrorVB.h"

namespace {

// The lowest byte of the number is red, then green, then blue, so the bytes appear in reverse
// order in the HTML text. 1193046 is 0x123456: low byte 56, then 34, then 12, which gives #563412.
TEST(ColorHTML, RojoEnElByteBajo) {
    // 16777216 is the first value past 24 bits and gives black, so the higher bits are dropped.
    // The &H text must read as 65535, red and green full; taken as a signed 16-bit -1 it would
    // give #FFFFFF.
    const QList<QPair<QString, QString>> casos = {
        {QStringLiteral("255"), QStringLiteral("#FF0000")},      {QStringLiteral("65280"), QStringLiteral("#00FF00")},
        {QStringLiteral("16711680"), QStringLiteral("#0000FF")}, {QStringLiteral("0"), QStringLiteral("#000000")},
        {QStringLiteral("16777216"), QStringLiteral("#000000")}, {QStringLiteral("1193046"), QStringLiteral("#563412")},
        {QStringLiteral("&H00FFFF"), QStringLiteral("#FFFF00")},
    };
    for (const auto& c : casos) EXPECT_EQ(ColorHTML(c.first), c.second) << c.first.toStdString();
    // Empty, blank, non-numeric and oversized texts raise the VB error instead of falling back to
    // a colour; 99999999999 doesn't fit in 32 bits.
    for (const char* malo : {"", " ", "rojo", "99999999999"}) EXPECT_THROW(ColorHTML(QString::fromLatin1(malo)), vb::ErrorVB) << malo;
}

// The carriage return alone turns into the BR tag and the line feed after it is kept, so a bare
// line feed adds no break. Markup in the text reaches the page unchanged.
TEST(ArmaHTMLMensaje, RetornoDeCarroSeVuelveBR) {
    const QList<QPair<QString, QString>> casos = {
        {QString(), QStringLiteral("<HTML><BODY></BODY></HTML>")},
        {QStringLiteral("Hola\r\nChau"), QStringLiteral("<HTML><BODY>Hola<BR>\nChau</BODY></HTML>")},
        {QStringLiteral("a\nb"), QStringLiteral("<HTML><BODY>a\nb</BODY></HTML>")},
        {QStringLiteral("<b>x</b>"), QStringLiteral("<HTML><BODY><b>x</b></BODY></HTML>")},
    };
    for (const auto& c : casos) EXPECT_EQ(ArmaHTMLMensaje(c.first), c.second);
}

class EstiloCSS : public BaseCorreo {
protected:
    // Gives the file's lines decoded from code page 1252, or an empty list if it can't be opened.
    // The caller's ASSERT_GE on the size then stops the test before anything is indexed.
    QStringList Lineas(const QString& ruta) {
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly)) return {};
        const QByteArray b = f.readAll();
        EXPECT_TRUE(b.endsWith("\r\n"));
        QStringList r = DeCp1252(b).split(QStringLiteral("\r\n"));
        // The closing line break makes split return one empty piece at the end; it is dropped so
        // that size() counts real lines.
        r.removeLast();
        return r;
    }
};

TEST_F(EstiloCSS, UnaLineaPorClasificacionConColor) {
    struct Caso {
        const char* nombre;
        QStringList filas;  // CODIGO, COLOR ("NULL" for none)
        QStringList agregadas;
        bool cola;
    };
    // The values in filas are SQL literals, quotes included. ' 03 ' loses its blanks in the class
    // name, and NULL and empty colours add no line. A colour that isn't a number ends the sheet
    // after its 22 fixed lines, without the tail.
    const QList<Caso> casos = {
        {"sin clasificaciones", {}, {}, true},
        {"con y sin color", {QStringLiteral("' 03 '|255"), QStringLiteral("'04'|NULL"), QStringLiteral("'05'|''"), QStringLiteral("'O''B'|65280")},
         {QStringLiteral(".TableRowClasificacion03{ background: #FF0000; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}"),
          QStringLiteral(".TableRowClasificacionO'B{ background: #00FF00; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}")},
         true},
        {"color que no es número", {QStringLiteral("'01'|'azul'")}, {}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Ejecuta(QStringLiteral("DELETE FROM TA_CLASIFICACIONES"));
        for (const QString& f : c.filas)
            Ejecuta(QStringLiteral("INSERT INTO TA_CLASIFICACIONES (CODIGO, DESCRIPCION, COLOR) VALUES (%1, 'x', %2)")
                        .arg(f.section(QLatin1Char('|'), 0, 0), f.section(QLatin1Char('|'), 1)));
        const QString destino = carpeta.filePath(QStringLiteral("Style_CtrlDIFF.css"));
        // The target already holds 5000 bytes. If the sheet were written over them without
        // truncating, any z left past its end would break the check in Lineas that the file ends
        // in a line break.
        QFile viejo(destino);
        ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
        viejo.write(QByteArray(5000, 'z'));
        viejo.close();
        GeneraEstiloCSS(carpeta.path() + QLatin1Char('/'));
        const QStringList l = Lineas(destino);
        ASSERT_GE(l.size(), 22);
        EXPECT_EQ(l[0], "/* Control de Diferencias: style sheet */");
        EXPECT_EQ(l[2], "/* Background de página */");
        EXPECT_EQ(l[21], ".TableNormal{ background: #E6E6E6; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}");
        EXPECT_EQ(l.mid(22, c.agregadas.size()), c.agregadas);
        // A head of 22 lines, one line per coloured row and a tail of 11: the second case gives 22
        // + 2 + 11 = 35.
        EXPECT_EQ(l.size(), 22 + c.agregadas.size() + (c.cola ? 11 : 0));
        if (c.cola) {
            EXPECT_EQ(l[22 + c.agregadas.size()], ".TableRowAbierto{  font-size: 10; FONT-FAMILY: Verdana; font-color: black;}");
            EXPECT_EQ(l[30 + c.agregadas.size()], "/* Barra de navegación */");
            EXPECT_EQ(l.last(), ".BotonDisabled {background-color:#CCCCFF; color:#000000;}");
        }
        QFile bytes(destino);
        ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
        // Checked on the raw bytes, since Lineas compares text that is already decoded. The hex
        // escape stops at the g, which isn't a hex digit.
        EXPECT_TRUE(bytes.readAll().contains("p\xE1gina"));  // one byte for the accent
    }
}

TEST_F(EstiloCSS, ExportarSinReporteSoloAvisa) {
    const QString reporte = carpeta.filePath(QStringLiteral("no-esta.RPT"));
    const QString destino = carpeta.filePath(QStringLiteral("salida.PDF"));
    EXPECT_FALSE(ExportarArchivo(reporte, destino, 31));
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_EQ(guion->mostrados()[0].texto, QStringLiteral("No se encontró el Reporte: \r\n") + reporte);
    EXPECT_EQ(guion->mostrados()[0].titulo, "Aviso al Operador!!!");
    EXPECT_FALSE(QFile::exists(destino));

    // A file that is not a snapshot: the export's error box, Abort, and no target left.
    QFile roto(reporte);
    ASSERT_TRUE(roto.open(QIODevice::WriteOnly));
    roto.write("no es un reporte");
    roto.close();
    // The answer has to be queued before the call that opens the box. Messages add up over both
    // calls, hence the size of 2 and the index 1 below.
    guion->Responde(dlg::vbAbort);
    EXPECT_FALSE(ExportarArchivo(reporte, destino, 31));
    ASSERT_EQ(guion->mostrados().size(), 2);
    EXPECT_TRUE(guion->mostrados()[1].texto.startsWith(QLatin1String("Ha ocurrido el siguiente error al intentar exportar el Archivo ")));
    EXPECT_EQ(guion->mostrados()[1].titulo, "ExportarArchivo");
    EXPECT_FALSE(QFile::exists(destino));
    // Hidden files are listed too, so a partial or temporary file with "salida" in its name would
    // also be caught.
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("salida")), QStringList());
}

}  // namespace
