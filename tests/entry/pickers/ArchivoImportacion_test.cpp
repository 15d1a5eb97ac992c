// Import files read from disk: each layout, line ends, Windows-1252 text, short and malformed
// lines reported with their number, quantities to four decimals.
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/BaseDePrueba.h"
#include "entry/pickers/ArchivoImportacion.h"

namespace {

// Runs LeeArchivoImportacion on real files and compares what it read as one line of text. Lee
// writes a case's bytes to a temporary file and reads them back with a layout and a separator;
// Resumen then flattens the result, so one string comparison covers line numbers, fields,
// quantities and messages. PorFormato drives both from a table, and the last test takes a path
// that cannot be opened.
LecturaImportacion Lee(const QByteArray& contenido, const char* formato, const char* separador) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("planilla.txt"));
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenido);
    // Closing flushes the buffered bytes to disk; the reader opens the file by its path and could
    // otherwise find it empty or cut short.
    f.close();
    LecturaImportacion l;
    EXPECT_TRUE(LeeArchivoImportacion(ruta, QString::fromLatin1(formato), QString::fromLatin1(separador), l));
    return l;
}

QString Resumen(const LecturaImportacion& l) {
    QStringList r;
    for (const LineaImportacion& x : l.lineas)
        r << QStringLiteral("%1|%2|%3|%4").arg(x.numero).arg(x.codigo, x.descripcion, x.cantidad.ToString(u'.'));
    for (const ProblemaImportacion& p : l.problemas) r << p.texto;
    return r.join(QStringLiteral(" / "));
}

}  // namespace

TEST(ArchivoImportacion, PorFormato) {
    const struct {
        // The layout fixes the field order: CDC is code, description, quantity, while CCD starts
        // with the quantity, so "2;A1;Tornillo" gives A1 with 2.
        const char* formato;
        const char* separador;
        QByteArray contenido;
        const char* esperado;
    } casos[] = {
        {"CDC", "\t", "A1\tTornillo\t2,5\r\nB2\tTuerca\t3\r\n", "1|A1|Tornillo|2.5 / 2|B2|Tuerca|3"},
        {"CDC", "\t", "A1\tTornillo\t1,23456\tX\n", "1|A1|Tornillo|1.2346"},   // the fourth field is left aside
        {"CDC", ",", "A1,Tornillo,1,5\n", "1|A1|Tornillo|1"},   // no quoting: the comma cuts the decimals off
        {"CDC", "\t", "A1\tsin cantidad\r\n\r\nB2\tX\t\r\n", "3|B2|X|0 / Línea 1: faltan campos"},
        {"CC", "+", "A1+4\rB2+\r\n+7\n", "1|A1||4 / 2|B2||0"},          // CR alone ends a line; no code, no line
        {"CC", "\t", "A1\n\nsolo\nA2\t1\tmas\t\tcampos\n", "4|A2||1 / Línea 1: faltan campos / Línea 3: faltan campos"},
        {"C", "", "  2000123001506  \r\n\r\nART 9\n", "1|2000123001506||0 / 3|ART 9||0"},
        {"CCD", ";", "2;A1;Tornillo;otro\n1,5;B2\n", "1|A1|Tornillo|2 / 2|B2||1.5"},
        {"CC", "\t", "A1\tdos\nA2\t1,5,5\nA3\t-1\n", "3|A3||-1 / Línea 1: la cantidad \"dos\" no es un número / "
                                                   "Línea 2: la cantidad \"1,5,5\" no es un número"},
        {"CDC", "\t", "O'Brien\tMa\xf1" "ana\t1\r\n", "1|OBrien|Mañana|1"},   // Windows-1252; quotes cleaned out
        {"CDC", "\t", "", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(Resumen(Lee(c.contenido, c.formato, c.separador)), QString::fromUtf8(c.esperado)) << c.contenido.constData();
}

TEST(ArchivoImportacion, ArchivoQueNoSePuedeLeer) {
    LecturaImportacion l;
    QString error;
    EXPECT_FALSE(LeeArchivoImportacion(QStringLiteral("/no/existe/planilla.txt"), QStringLiteral("CDC"), QStringLiteral("\t"), l, &error));
    EXPECT_FALSE(error.isEmpty());
}
