// Where the action bar finds its settings: keys of "TQ417mx.INI" as the profile reader gives
// them, the style sections tried in order with their fallbacks, the command line and the names.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "platform/controles/Controles.h"
#include "platform/utilidades/Identidad.h"
#include "ui/actionbar/ModUtilKovBar.h"
#include "ui/actionbar/UtilKov.h"

namespace {

// Checks how the action bar gets its style, font and picture folder from a settings file in a
// temporary program folder. The fixture replaces the program-wide identity (folder, user, machine,
// command line) that the lookups combine into section names, and clears it afterwards. A test
// writes the file with Ini and then calls the readers, from the plain LeeIni up to LeeEstiloBarra
// through Estilo. The last test builds real UtilKov bars over the same file.
class ArchivoBarra : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(carpeta.isValid());
        identidad::FijaCarpetaPrograma(carpeta.path());
        identidad::FijaNombreUsuarioSistema(QStringLiteral("ana"));
        identidad::FijaNombreEquipo(QStringLiteral("caja01"));
        identidad::FijaLineaComando(QStringLiteral("@Server=local;@DbName=Empresa;@Usuario=DEMO;"));
        // These variables can name the database when the command line does not, so values
        // inherited from the developer's shell would change the section names and the results.
        for (const char* v : {"KVZ_DBNAME", "GDBNAME", "DBNAME"}) qunsetenv(v);
    }
    // Runs even when SetUp fails, so the identity and variables set here do not reach the tests of
    // other fixtures.
    void TearDown() override {
        identidad::FijaCarpetaPrograma(QString());
        identidad::FijaNombreUsuarioSistema(QString());
        identidad::FijaNombreEquipo(QString());
        identidad::FijaLineaComando(QString());
        for (const char* v : {"KVZ_DBNAME", "GDBNAME", "DBNAME"}) qunsetenv(v);
    }
    // The settings file, named in another letter case than the program asks for it.
    void Ini(const QByteArray& texto) {
        QFile f(carpeta.filePath(QStringLiteral("TQ417MX.INI")));
        // Truncating lets one test write several files in turn without remains of a longer one.
        // The file closes when f goes out of scope, before the next read.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto);
    }
    // LeeEstiloBarra gives the style twice, as its result and through its first argument; both
    // must agree.
    int Estilo(const QString& usuario = QString(), const QString& base = QString()) {
        int e = 0;
        const int r = LeeEstiloBarra(e, usuario, base);
        EXPECT_EQ(r, e);
        return e;
    }
    QTemporaryDir carpeta;
};

TEST_F(ArchivoBarra, LeeIniComoElLectorDePerfiles) {
    EXPECT_EQ(LeeIni(kArchivoIniBarra, QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("def")), "def") << "no file";
    Ini("[OrloGestion]\r\nPathSistema=/opt/sistema\r\nVacia=\r\nLarga=" + QByteArray(2000, 'x') + "\r\n");
    // Section and key are matched without regard to case.
    EXPECT_EQ(LeeIni(kArchivoIniBarra, QStringLiteral("orlogestion"), QStringLiteral("PATHSISTEMA")), "/opt/sistema");
    // A key that is present but empty counts as missing and gives the default.
    EXPECT_EQ(LeeIni(kArchivoIniBarra, QStringLiteral("OrloGestion"), QStringLiteral("Vacia"), QStringLiteral("def")), "def");
    EXPECT_EQ(LeeIni(kArchivoIniBarra, QStringLiteral("OrloGestion"), QStringLiteral("Falta"), QStringLiteral("def")), "def");
    EXPECT_EQ(LeeIni(kArchivoIniBarra, QStringLiteral("Otra"), QStringLiteral("PathSistema"), QStringLiteral("def")), "def");
    // Of 2000 characters stored, 1023 come back: longer values are cut silently.
    EXPECT_EQ(LeeIni(kArchivoIniBarra, QStringLiteral("OrloGestion"), QStringLiteral("Larga")).size(), 1023);
    EXPECT_EQ(LeeIni(QString(), QStringLiteral("OrloGestion"), QStringLiteral("PathSistema"), QStringLiteral("def")), "def");
    // A path is read as given.
    EXPECT_EQ(LeeIni(carpeta.filePath(QStringLiteral("tq417mx.ini")), QStringLiteral("OrloGestion"), QStringLiteral("PathSistema")),
              "/opt/sistema");
    // Blanks around the name are dropped, and the path returned has the letter case found on disk.
    EXPECT_EQ(RutaArchivoIni(QStringLiteral(" tq417mx.ini ")), carpeta.filePath(QStringLiteral("TQ417MX.INI")));
}

TEST_F(ArchivoBarra, NombresYParametros) {
    // The text is trimmed first and gets a backslash only when it ends in neither kind of slash. A
    // blank text stays empty, so it never turns into the root folder.
    EXPECT_EQ(AgregaBarraFinal(QStringLiteral(" C:\\Kovatre ")), "C:\\Kovatre\\");
    EXPECT_EQ(AgregaBarraFinal(QStringLiteral("/opt/x/")), "/opt/x/");
    EXPECT_EQ(AgregaBarraFinal(QStringLiteral("C:\\x\\")), "C:\\x\\");
    EXPECT_EQ(AgregaBarraFinal(QStringLiteral("   ")), "");
    EXPECT_EQ(UsuarioWindows(), "ana");
    // A value runs to the semicolon or the end of the line, without quotes or outer blanks. The
    // name must match whole, be followed by an equals sign and stand at the start of a parameter:
    // "@DbName=Falsa" inside the value of another one does not count.
    const struct {
        const char* linea;
        const char* valor;
    } casos[] = {
        {"@Server=local;@DbName=Empresa;@Usuario=DEMO;", "Empresa"},
        {"@DbName=\"Mi Base\";@Caja=1;", "Mi Base"},
        {"@DbName = BLANCOS ;", "BLANCOS"},
        {"@dbname=minusculas", "minusculas"},
        {"@DbNameOtro=X;", ""},
        {"@DbName: X;", ""},
        {"@ParametroAdicional=@DbName=Falsa;@Caja=1;", ""},
        {"", ""},
    };
    for (const auto& c : casos) {
        identidad::FijaLineaComando(QString::fromLatin1(c.linea));
        EXPECT_EQ(ParametroComando(QStringLiteral("@DbName")), QString::fromLatin1(c.valor)) << c.linea;
    }
    identidad::FijaLineaComando(QStringLiteral("@Caja=1;"));
    EXPECT_EQ(BaseDatosActual(), "DEFAULT");
    // The sources are added from the weakest to the strongest and the earlier ones stay set, so
    // each check proves precedence: command line, then KVZ_DBNAME, then GDBNAME, then "DEFAULT".
    qputenv("GDBNAME", " DESDE_GDB ");
    EXPECT_EQ(BaseDatosActual(), "DESDE_GDB");
    qputenv("KVZ_DBNAME", "DESDE_KVZ");
    EXPECT_EQ(BaseDatosActual(), "DESDE_KVZ");
    identidad::FijaLineaComando(QStringLiteral("@DbName=LINEA;"));
    EXPECT_EQ(BaseDatosActual(), "LINEA");
}

TEST_F(ArchivoBarra, EstiloPorSeccionYSusRespaldos) {
    // The style returned is the stored number plus one for 0 to 4, so Styles=3 gives 4. Rounding
    // comes before that: 2.5 becomes 2 and gives 3, while 3.5 becomes 4 and gives 5. A 7 is
    // accepted and maps to 2, but 150 is passed over and the next section is tried. Section names
    // use the user, machine and database in upper case.
    const struct {
        const char* ini;
        int estilo;
        const char* que;
    } casos[] = {
        {"[ANAStyles]\r\nStyles=3\r\n", 4, "the user's own section"},
        {"[ANAStyles]\r\nStyles=150\r\n[CAJA01|ANAStyles]\r\nStyles=0\r\n", 1, "machine and user when the user's is out of range"},
        {"[ANA_EMPRESAStyles]\r\nStyles=2\r\n", 3, "user and database"},
        {"[CAJA01|ANA_EMPRESAStyles]\r\nStyles=1\r\n", 2, "machine, user and database"},
        {"[EMPRESA_EMPRESAStyles]\r\nStyles=4\r\n", 5, "the database twice"},
        {"[Otra]\r\nx=1\r\n[OFICINAStyles]\r\nStyles=2\r\n", 3, "the first style section of anybody"},
        {"[ANAStyles]\r\nStyles=abc\r\n", 1, "no number: 0"},
        {"[ANAStyles]\r\nStyles=2.5\r\n", 3, "half way to the even one"},
        {"[ANAStyles]\r\nStyles=3.5\r\n", 5, "half way to the even one"},
        {"[ANAStyles]\r\nStyles=7\r\n", 2, "a stored number beyond 4"},
        {"[ANAStyles]\r\nStyles=\r\n[UtilKovBar_EMPRESA]\r\nEstilo=3\r\n", 4, "the database's bar section"},
        {"[ANAStyles]\r\nStyles=\r\n", 5, "nothing set anywhere: 4"},
        {"[Nada]\r\nx=1\r\n", 1, "no style section: the outside reader's default 0"},
    };
    for (const auto& c : casos) {
        Ini(QByteArray(c.ini));
        EXPECT_EQ(Estilo(), c.estilo) << c.que;
    }
    QFile::remove(carpeta.filePath(QStringLiteral("TQ417MX.INI")));
    EXPECT_EQ(Estilo(), 1) << "no file";
    // The names given win over the system user and the command line.
    Ini("[PEDROStyles]\r\nStyles=2\r\n[ANAStyles]\r\nStyles=0\r\n");
    // The given name is trimmed and upper-cased, then read from PEDROStyles: 2 gives 3. The system
    // user's section would have given 1.
    EXPECT_EQ(Estilo(QStringLiteral(" pedro ")), 3);
    EXPECT_EQ(SeccionEstilos(kArchivoIniBarra, QStringLiteral("ana"), QStringLiteral("x")), "ANAStyles");
    // -1 tells "nothing stored" apart from a stored 0, which is a valid style.
    EXPECT_EQ(EstiloDeSeccion(kArchivoIniBarra, QStringLiteral("  ")), -1);
    EXPECT_EQ(EstiloDeSeccion(kArchivoIniBarra, QStringLiteral("NoEsta")), -1);
    // First means the order in the file, not the alphabet.
    EXPECT_EQ(PrimeraSeccionEstilos(kArchivoIniBarra), "PEDROStyles");
    for (int n : {0, 1, 2, 3, 4}) EXPECT_EQ(MapeaEstilo(n), n + 1);
    for (int n : {-1, 5, 99}) EXPECT_EQ(MapeaEstilo(n), 2);
}

TEST_F(ArchivoBarra, LaBarraTomaEstiloFuenteYCarpetaDelArchivo) {
    // The folder has to exist, because ResolveImageFolder passes over a configured folder that is
    // not there.
    QDir(carpeta.path()).mkpath(QStringLiteral("sistema/img_menu"));
    Ini("[ANAStyles]\r\nStyles=3\r\n[ANA_EMPRESAFont]\r\nFont=DejaVu Serif\r\n[OrloGestion]\r\nPathSistema=" +
        carpeta.filePath(QStringLiteral("sistema")).toUtf8() + "\r\n[LUISStyles]\r\nStyles=0\r\n");
    // Properties kept from an earlier session disagree with the file on purpose: both the style
    // and the folder must come from the file.
    UtilKov bar(BolsaPropiedades{{"Estilo", 1}, {"ImageFolder", "/no/usada"}});
    EXPECT_EQ(bar.Estilo(), 4) << "the kept style is not read";
    EXPECT_EQ(bar.NormalBackColor(), ColoresDeEstilo(4).normal);
    EXPECT_EQ(bar.FuenteLeyendas(), "DejaVu Serif");
    EXPECT_EQ(bar.ImageFolder(), carpeta.filePath(QStringLiteral("sistema")) + "\\img_menu\\");
    EXPECT_EQ(bar.ResolveImageFolder(), bar.ImageFolder());
    // Naming another user makes the bar read its style again: LUISStyles holds 0, which gives 1.
    bar.setContextUserName(QStringLiteral("luis"));
    EXPECT_EQ(bar.Estilo(), 1);
    // The user name belongs to one bar; a new one goes back to the system user and gets 4.
    UtilKov nueva;
    EXPECT_EQ(nueva.Estilo(), 4);
}

}  // namespace
