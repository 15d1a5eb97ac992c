// Settings files, the Windows-1252 codec and fixed-length records, on real files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/utilidades/ArchivoIni.h"
#include "platform/utilidades/Cp1252.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/RegistroFijo.h"
#include "platform/utilidades/Rutas.h"

#include <fcntl.h>
#include <sys/stat.h>
#include "common/Literales.h"

namespace {

using literales::T;

// Exercises the text codec, the INI reader and writer, the fixed-length record file and the path
// lookup, mostly by comparing exact bytes on disk. INI text passes through the codec, and file
// names given in another letter case or with backslashes are matched to the names that exist.
// Record files are addressed by record number, starting at 1. The program and data folders are
// process-wide settings, so the INI fixture clears them after each test.
QByteArray LeeBytes(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opening with WriteOnly empties an existing file first, and the bytes reach the disk when f is
// destroyed on return.
void EscribeBytes(const QString& ruta, const QByteArray& b) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

// Bytes that Windows-1252 leaves undefined, such as 0x81, map to the code point of the same
// number; without that the round trip over the 256 values would lose them.
TEST(Cp1252, TablaYVueltaCompleta) {
    QByteArray todos;
    for (int i = 0; i < 256; ++i) todos += static_cast<char>(i);
    EXPECT_EQ(ACp1252(DeCp1252(todos)), todos);
    struct Caso { unsigned char byte; char16_t unicode; };
    const Caso casos[] = {{0x80, 0x20AC}, {0x9F, 0x0178}, {0x96, 0x2013}, {0xF1, 0x00F1}, {0xE1, 0x00E1}, {0x81, 0x0081}, {0x41, 0x41}};
    for (const auto& c : casos) {
        EXPECT_EQ(DeCp1252(QByteArray(1, static_cast<char>(c.byte))), QString(QChar(c.unicode))) << int(c.byte);
        EXPECT_EQ(ACp1252(QString(QChar(c.unicode))), QByteArray(1, static_cast<char>(c.byte))) << int(c.byte);
    }
    // The literal is split after \x80 because a hex escape takes in every hex digit that follows,
    // and 5 would become part of it.
    EXPECT_EQ(ACp1252(T("año €5")), QByteArray("a\xF1o \x80" "5"));
    EXPECT_EQ(ACp1252(T("日")), QByteArray("?"));
    // The emoji takes two UTF-16 units in a QString but must give one question mark, not two.
    EXPECT_EQ(ACp1252(T("a😀b")), QByteArray("a?b"));
}

class ArchivoIniTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // Only the path is set here; the file does not exist until a test writes it.
        ini_ = dir_.filePath(T("TQ417mx.INI"));
    }
    void TearDown() override {
        identidad::FijaCarpetaPrograma(QString());
        identidad::FijaCarpetaDatos(QString());
    }
    QTemporaryDir dir_;
    QString ini_;
};

// The default covers three cases: no file, no such key in the section, and no such section even
// though another one has the key.
TEST_F(ArchivoIniTest, ArchivoSeccionOClaveFaltanteDaElDefecto) {
    EXPECT_EQ(ArchivoIni::LeeValorIni(ini_, T("S"), T("K"), T("def")), T("def"));
    EscribeBytes(ini_, "[S]\r\nOtra=1\r\n");
    EXPECT_EQ(ArchivoIni::LeeValorIni(ini_, T("S"), T("K"), T("0")), T("0"));
    EXPECT_EQ(ArchivoIni::LeeValorIni(ini_, T("X"), T("Otra"), T("0")), T("0"));
    EXPECT_TRUE(ArchivoIni::LeeValorIni(ini_, T("S"), T("K")).isEmpty());
}

// Section names are compared whole, without regard to case, so PC1|JUAN does not match the longer
// name that begins with it. An update keeps the spelling already in the file and replaces only the
// value.
TEST_F(ArchivoIniTest, SeccionesYClavesSinMayusculasConBarra) {
    ASSERT_TRUE(ArchivoIni::GrabaValorIni(ini_, T("PC1|JUAN BaseDeDatos"), T("Usuario"), T("x1")));
    EXPECT_EQ(LeeBytes(ini_), QByteArray("[PC1|JUAN BaseDeDatos]\r\nUsuario=x1\r\n"));
    EXPECT_EQ(ArchivoIni::LeeValorIni(ini_, T("pc1|juan basededatos"), T("USUARIO"), T("d")), T("x1"));
    EXPECT_EQ(ArchivoIni::LeeValorIni(ini_, T("PC1|JUAN"), T("Usuario"), T("d")), T("d"));
    // Writing with other letter case updates the same key.
    ASSERT_TRUE(ArchivoIni::GrabaValorIni(ini_, T("pc1|juan BASEDEDATOS"), T("usuario"), T("x2")));
    EXPECT_EQ(LeeBytes(ini_), QByteArray("[PC1|JUAN BaseDeDatos]\r\nUsuario=x2\r\n"));
}

TEST_F(ArchivoIniTest, Windows1252IdaYVuelta) {
    const QString valor = T("ñandú € á");
    ASSERT_TRUE(ArchivoIni::GrabaValorIni(ini_, T("Sección"), T("Descripción"), valor));
    EXPECT_EQ(LeeBytes(ini_), QByteArray("[Secci\xF3n]\r\nDescripci\xF3n=\xF1" "and\xFA \x80 \xE1\r\n"));
    // Ignoring case has to work for accented letters as well: SECCIÓN finds Sección.
    EXPECT_EQ(ArchivoIni::LeeValorIni(ini_, T("SECCIÓN"), T("descripción")), valor);
    // A file written elsewhere in the code page reads the same.
    EscribeBytes(ini_, "[A]\nK=a\xF1o \x80\n");
    EXPECT_EQ(ArchivoIni::LeeValorIni(ini_, T("A"), T("K")), T("año €"));
}

// Comments, blank lines and order survive three writes, but the file is rewritten with CR LF
// endings. Color = 3 becomes Color=5, keeping its spelling and losing the blanks around the equals
// sign. NP goes right after FC, ahead of the blank line that closes its section, and the new
// section is added at the end after a blank line.
TEST_F(ArchivoIniTest, GrabarConservaElRestoDelArchivo) {
    EscribeBytes(ini_,
                 "; configuracion de la caja\n"
                 "[General]\n"
                 "Color = 3\n"
                 "; ancho en puntos\n"
                 "Ancho=10\n"
                 "\n"
                 "[PC1ImpresionVentas]\n"
                 "FC=1\n"
                 "\n"
                 "[Otra]\n"
                 "x=\"  con blancos  \"\n");
    ASSERT_TRUE(ArchivoIni::GrabaValorIni(ini_, T("pc1impresionventas"), T("NP"), T("0")));
    ASSERT_TRUE(ArchivoIni::GrabaValorIni(ini_, T("GENERAL"), T("COLOR"), T("5")));
    ASSERT_TRUE(ArchivoIni::GrabaValorIni(ini_, T("Nueva"), T("Valor"), T("1")));
    EXPECT_EQ(LeeBytes(ini_), QByteArray("; configuracion de la caja\r\n"
                                         "[General]\r\n"
                                         "Color=5\r\n"
                                         "; ancho en puntos\r\n"
                                         "Ancho=10\r\n"
                                         "\r\n"
                                         "[PC1ImpresionVentas]\r\n"
                                         "FC=1\r\n"
                                         "NP=0\r\n"
                                         "\r\n"
                                         "[Otra]\r\n"
                                         "x=\"  con blancos  \"\r\n"
                                         "\r\n"
                                         "[Nueva]\r\n"
                                         "Valor=1\r\n"));
    EXPECT_EQ(ArchivoIni::LeeValorIni(ini_, T("General"), T("Ancho")), T("10"));
    // The quotes stay in the file and protect the outer blanks; the reader takes them off.
    EXPECT_EQ(ArchivoIni::LeeValorIni(ini_, T("Otra"), T("x")), T("  con blancos  "));
    EXPECT_EQ(ArchivoIni::LeeSeccion(ini_, T("general")), QStringList({T("Color"), T("Ancho")}));
    EXPECT_EQ(ArchivoIni::LeeSecciones(ini_), QStringList({T("General"), T("PC1ImpresionVentas"), T("Otra"), T("Nueva")}));
    EXPECT_TRUE(ArchivoIni::LeeSeccion(ini_, T("falta")).isEmpty());
}

// Blanks at both ends, equals signs and a leading semicolon come back unchanged. A line break
// cannot be kept inside one line, so the CR LF pair is read back as a single blank.
TEST_F(ArchivoIniTest, ValoresQueVuelvenIguales) {
    struct Caso { const char* valor; const char* leido; };
    const Caso casos[] = {{"", ""}, {"  a  ", "  a  "}, {"a=b", "a=b"}, {"uno\r\ndos", "uno dos"}, {"; no es comentario", "; no es comentario"}};
    for (const auto& c : casos) {
        ASSERT_TRUE(ArchivoIni::GrabaValorIni(ini_, T("S"), T("K"), T(c.valor)));
        EXPECT_EQ(ArchivoIni::LeeValorIni(ini_, T("S"), T("K"), T("def")), T(c.leido)) << c.valor;
    }
    // The repeated writes to K must have replaced one line, not added more.
    EXPECT_EQ(ArchivoIni::LeeSeccion(ini_, T("S")).size(), 1);
    // What the code page cannot hold makes the file UTF-8 instead of losing it.
    ASSERT_TRUE(ArchivoIni::GrabaValorIni(ini_, T("S"), T("K"), T("日本")));
    // These three bytes are the UTF-8 byte order mark, which tells the reader not to use the code
    // page.
    EXPECT_TRUE(LeeBytes(ini_).startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(ArchivoIni::LeeValorIni(ini_, T("S"), T("K")), T("日本"));
    EXPECT_FALSE(ArchivoIni::GrabaValorIni(ini_, T(""), T("K"), T("v")));
}

TEST_F(ArchivoIniTest, ComillasYNombresQueNoSePuedenGuardar) {
    // Quotes are part of the value as written.
    const char* valores[] = {"\"abc\"", "'x'", "\"", "\"a", "a\"", "\" a \"", "''", "\"\"", " \"q\" "};
    for (const char* v : valores) {
        ASSERT_TRUE(ArchivoIni::GrabaValorIni(ini_, T("S"), T("K"), T(v))) << v;
        EXPECT_EQ(ArchivoIni::LeeValorIni(ini_, T("S"), T("K"), T("def")), T(v)) << v;
    }
    // Names that would read back as another line are refused, and the file is left as it was.
    const QByteArray antes = LeeBytes(ini_);
    struct Nombre { const char* seccion; const char* clave; };
    // As a key, a=b would be read as a with the value b, [k] as a section and ;k or #k as a
    // comment. A line break would start a second entry, and a closing bracket would end the
    // section name early.
    const Nombre rechazados[] = {{"S", "a=b"}, {"S", "[k]"}, {"S", ";k"}, {"S", "#k"}, {"S", "k\r\nX=1"},
                                 {"S", "k\nX"}, {"a]b", "K"}, {"S\r\n[T", "K"}, {"S", "  "}, {" ", "K"}};
    for (const Nombre& n : rechazados)
        EXPECT_FALSE(ArchivoIni::GrabaValorIni(ini_, T(n.seccion), T(n.clave), T("v"))) << n.seccion << " / " << n.clave;
    EXPECT_EQ(LeeBytes(ini_), antes);
}

// Reading and writing go to the existing file whatever case the caller uses. On a file system that
// tells case apart, a write under the asked name would leave two files.
TEST_F(ArchivoIniTest, NombresSinMayusculas) {
    EscribeBytes(dir_.filePath(T("tq417mx.ini")), "[S]\r\nK=v\r\n");
    ini_ = dir_.filePath(T("TQ417MX.INI"));
    EXPECT_EQ(ArchivoIni::LeeValorIni(ini_, T("S"), T("K")), T("v"));
    ASSERT_TRUE(ArchivoIni::GrabaValorIni(ini_, T("S"), T("K"), T("w")));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList({T("tq417mx.ini")}));
    EXPECT_EQ(LeeBytes(dir_.filePath(T("tq417mx.ini"))), QByteArray("[S]\r\nK=w\r\n"));
    // A folder written with "\" and other case is found too.
    QDir(dir_.path()).mkdir(T("Datos"));
    EscribeBytes(dir_.filePath(T("Datos/Balanza.ini")), "[PROPIEDADES]\r\nUSABALANZA=SI\r\n");
    EXPECT_EQ(ArchivoIni::LeeValorIni(dir_.path() + T("\\DATOS\\BALANZA.INI"), T("propiedades"), T("usabalanza"), T("NO")), T("SI"));
}

// A name without a folder is looked up in the program folder, again without regard to case.
TEST_F(ArchivoIniTest, NombreSoloEnLaCarpetaDelPrograma) {
    identidad::FijaCarpetaPrograma(dir_.path());
    EscribeBytes(dir_.filePath(T("tq417mx.ini")), "[S]\r\nK=programa\r\n");
    EXPECT_EQ(ArchivoIni::LeeValorIni(T("TQ417mx.INI"), T("S"), T("K")), T("programa"));
    ASSERT_TRUE(ArchivoIni::GrabaValorIni(T("TQ417mx.INI"), T("S"), T("K2"), T("x")));
    EXPECT_EQ(LeeBytes(dir_.filePath(T("tq417mx.ini"))), QByteArray("[S]\r\nK=programa\r\nK2=x\r\n"));
}

// With no program folder on disk the bare name goes to the data folder, which is created on the
// way. The later read must resolve to the same place.
TEST_F(ArchivoIniTest, SinCarpetaDelProgramaEscribeEnLaDeDatos) {
    identidad::FijaCarpetaPrograma(dir_.filePath(T("no-existe")));
    identidad::FijaCarpetaDatos(dir_.filePath(T("datos")));
    ASSERT_TRUE(ArchivoIni::GrabaValorIni(T("Balanza.ini"), T("PROPIEDADES"), T("CommPort"), T("1")));
    EXPECT_TRUE(QFile::exists(dir_.filePath(T("datos/Balanza.ini"))));
    EXPECT_EQ(ArchivoIni::LeeValorIni(T("balanza.INI"), T("propiedades"), T("commport")), T("1"));
}

// Offsets and lengths count bytes in the code page, so ñ takes one. The first text is cut to abcd,
// the second is padded with blanks, and the third starts at byte 18 of 20 and keeps only xy.
TEST(RegistroFijo, CamposRellenosYCortados) {
    RegistroFijo r(20);
    EXPECT_EQ(r.Bytes(), QByteArray(20, ' '));
    r.FijaCampo(0, 4, T("abcdef"));
    r.FijaCampo(4, 6, T("ñu"));
    r.FijaCampo(18, 5, T("xyz"));  // runs past the record: only what fits
    EXPECT_EQ(r.Bytes(), QByteArray("abcd\xF1u") + QByteArray(12, ' ') + QByteArray("xy"));
    // Campo returns the full width with its padding; CampoTexto drops the blanks at the end.
    EXPECT_EQ(r.Campo(4, 6), T("ñu    "));
    EXPECT_EQ(r.CampoTexto(4, 6), T("ñu"));
    EXPECT_EQ(r.CampoTexto(30, 4), T(""));
    r.FijaEntero16(10, -2);
    r.FijaEntero32(12, 70000);
    EXPECT_EQ(r.Entero16(10), -2);
    EXPECT_EQ(r.Entero32(12), 70000);
    // Integers are stored low byte first: -2 is FE FF, and 70000, which is 0x11170, is 70 11 01
    // 00. The length is given because the last byte is zero.
    EXPECT_EQ(r.Bytes().mid(10, 6), QByteArray("\xFE\xFF\x70\x11\x01\x00", 6));
}

TEST(RegistroFijo, ArchivoDeRegistrosIdaYVuelta) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ArchivoRegistros archivo(dir.filePath(T("CONSULTAS.KVT")), 1202);
    EXPECT_FALSE(archivo.Existe());
    EXPECT_EQ(archivo.CantidadRegistros(), 0);
    EXPECT_FALSE(archivo.Lee(1).has_value());

    // Makes a full 1202-byte record whose last two bytes are CR LF. Bytes 700 to 1199 are not set
    // and stay blank.
    auto registro = [](const QString& nombre, const QString& tabla) {
        RegistroFijo r(1202);
        r.FijaCampo(0, 100, nombre);
        r.FijaCampo(100, 100, tabla);
        r.FijaCampo(200, 500, T("|RAZON_SOCIAL|CODIGO|"));
        r.FijaCampo(1200, 2, T("\r\n"));
        return r;
    };
    // Agrega returns the number of the record it wrote.
    EXPECT_EQ(archivo.Agrega(registro(T("Clientes"), T("VT_CLIENTES"))), 1);
    EXPECT_EQ(archivo.Agrega(registro(T("Tareas"), T("V_TA_Tareas"))), 2);
    EXPECT_EQ(archivo.CantidadRegistros(), 2);
    EXPECT_EQ(QFileInfo(archivo.Ruta()).size(), 2404);
    const auto leido = archivo.Lee(2);
    ASSERT_TRUE(leido.has_value());
    EXPECT_EQ(leido->CampoTexto(100, 100), T("V_TA_Tareas"));
    EXPECT_EQ(leido->Campo(100, 100), T("V_TA_Tareas") + QString(89, QLatin1Char(' ')));
    EXPECT_EQ(leido->Campo(1200, 2), T("\r\n"));

    // Writing past the end fills the gap with blank records.
    ASSERT_TRUE(archivo.Graba(5, registro(T("Cinco"), T("T5"))));
    EXPECT_EQ(archivo.CantidadRegistros(), 5);
    EXPECT_EQ(archivo.Lee(3)->Bytes(), QByteArray(1202, ' '));
    EXPECT_EQ(archivo.Lee(5)->CampoTexto(0, 100), T("Cinco"));
    EXPECT_FALSE(archivo.Lee(6).has_value());
    EXPECT_FALSE(archivo.Lee(0).has_value());
    // Rewriting a record leaves the others alone.
    ASSERT_TRUE(archivo.Graba(1, registro(T("Uno"), T("T1"))));
    EXPECT_EQ(archivo.Lee(1)->CampoTexto(0, 100), T("Uno"));
    EXPECT_EQ(archivo.Lee(2)->CampoTexto(0, 100), T("Tareas"));

    // A trailing partial record does not count and the next append overwrites it.
    QFile f(archivo.Ruta());
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("resto");
    f.close();
    EXPECT_EQ(archivo.CantidadRegistros(), 5);
    EXPECT_EQ(archivo.Agrega(registro(T("Seis"), T("T6"))), 6);
    EXPECT_EQ(QFileInfo(archivo.Ruta()).size(), 6 * 1202);
}

TEST(Rutas, BuscaSinMayusculas) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkpath(T("Reportes/Ventas"));
    EscribeBytes(dir.filePath(T("Reportes/Ventas/Factura.rpt")), "x");
    EXPECT_EQ(rutas::BuscaSinMayusculas(dir.path() + T("/reportes/VENTAS/factura.RPT")), dir.filePath(T("Reportes/Ventas/Factura.rpt")));
    // The folders take their real spelling while the last name, which does not exist, stays as
    // asked, so the result can be used to create the file. If a folder is missing, as in the next
    // check, the path comes back unchanged.
    EXPECT_EQ(rutas::BuscaSinMayusculas(dir.path() + T("\\REPORTES\\ventas\\nuevo.rpt")), dir.filePath(T("Reportes/Ventas/nuevo.rpt")));
    EXPECT_EQ(rutas::BuscaSinMayusculas(dir.path() + T("/falta/x.rpt")), dir.path() + T("/falta/x.rpt"));
    // Hidden files and links whose target is gone are names of the folder too.
    EscribeBytes(dir.filePath(T(".Oculto.ini")), "x");
    ASSERT_TRUE(QFile::link(dir.filePath(T("no-existe")), dir.filePath(T("Enlace.rpt"))));
    EXPECT_EQ(rutas::BuscaSinMayusculas(dir.path() + T("/.OCULTO.INI")), dir.filePath(T(".Oculto.ini")));
    EXPECT_EQ(rutas::BuscaSinMayusculas(dir.path() + T("/enlace.RPT")), dir.filePath(T("Enlace.rpt")));
    // Two names that differ only in case: always the same one, whatever order the folder lists.
    EscribeBytes(dir.filePath(T("Reportes/Ventas/FACTURA.rpt")), "y");
    // The asked spelling equals neither name, so the choice has to follow a fixed rule.
    EXPECT_EQ(rutas::BuscaSinMayusculas(dir.path() + T("/Reportes/Ventas/factura.RPT")), dir.filePath(T("Reportes/Ventas/FACTURA.rpt")));
}

// A folder's names are read again when it changes, even when the change leaves its time as it
// was (two changes in one clock tick).
TEST(Rutas, NombresNuevosDeUnaCarpetaSeVen) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray carpeta = QFile::encodeName(dir.path());
    // Sets both the access and the modification time of the folder, which lets the test choose
    // what a time comparison would see.
    auto fijaHora = [&](time_t segundos, long nanos) {
        const timespec t[2] = {{segundos, nanos}, {segundos, nanos}};
        return utimensat(AT_FDCWD, carpeta.constData(), t, 0) == 0;
    };
    const QString buscado = dir.path() + T("/nuevo.txt");
    // Untouched for long: its names are kept; a file added moves the folder's time.
    ASSERT_TRUE(fijaHora(1000000000, 0));
    EXPECT_EQ(rutas::BuscaSinMayusculas(buscado), buscado);
    EscribeBytes(dir.filePath(T("Nuevo.TXT")), "x");
    EXPECT_EQ(rutas::BuscaSinMayusculas(buscado), dir.filePath(T("Nuevo.TXT")));
    // Read right after a change: a second change that keeps the time is still seen.
    struct stat st {};
    ASSERT_EQ(stat(carpeta.constData(), &st), 0);
    const QString otro = dir.path() + T("/otro.txt");
    EXPECT_EQ(rutas::BuscaSinMayusculas(otro), otro);
    EscribeBytes(dir.filePath(T("OTRO.txt")), "y");
    // Puts back the time the folder had before OTRO.txt was added. A lookup that compared times
    // alone would see no change and miss the file.
    ASSERT_TRUE(fijaHora(st.st_mtim.tv_sec, st.st_mtim.tv_nsec));
    EXPECT_EQ(rutas::BuscaSinMayusculas(otro), dir.filePath(T("OTRO.txt")));
    // A file gone is gone.
    ASSERT_TRUE(QFile::remove(dir.filePath(T("Nuevo.TXT"))));
    EXPECT_EQ(rutas::BuscaSinMayusculas(buscado), buscado);
}

}  // namespace
