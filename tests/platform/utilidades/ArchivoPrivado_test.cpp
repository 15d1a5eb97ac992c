// Files that may hold secrets: the INI writer and the appending writer leave them to their
// owner (0600), refuse a symbolic link in their place (the link's target stays untouched), and
// the data folder is kept to its owner also when it was there before.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>

#include "platform/utilidades/ArchivoIni.h"
#include "platform/utilidades/ArchivoPrivado.h"
#include "platform/utilidades/Identidad.h"

namespace {

// Checks on real files that writing settings, appending lines and choosing the data folder leave
// the right permission bits and never write through a symbolic link. The helpers set a file up
// with known bytes and rights, and then read both back after the call under test. The fixture
// gives each test its own temporary folder and clears the data folder setting, which would
// otherwise outlast the test.
mode_t PermisosDe(const QString& ruta) {
    struct stat st {};
    // The mask drops the file type bits that st_mode also holds. A path that cannot be read gives
    // 0, which matches none of the expected modes.
    return stat(QFile::encodeName(ruta).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

QByteArray LeePrivado(const QString& ruta) {
    QFile f(ruta);
    // The marker text keeps a file that cannot be opened apart from one that is empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no existe)");
}

// Returns void because ASSERT_TRUE leaves the function with a plain return. The mode is set after
// closing, so the process mask has no say in it.
void EscribePrivado(const QString& ruta, const QByteArray& bytes, mode_t modo) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    chmod(QFile::encodeName(ruta).constData(), modo);
}

class ArchivoPrivado : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override { identidad::FijaCarpetaDatos(QString()); }
    QString Ruta(const char* nombre) const { return dir.filePath(QString::fromLatin1(nombre)); }
    QTemporaryDir dir;
};

TEST_F(ArchivoPrivado, IniNuevoYExistenteQuedanSoloParaElDueno) {
    const QString nuevo = Ruta("nuevo.ini");
    ASSERT_TRUE(ArchivoIni::GrabaValorIni(nuevo, QStringLiteral("S"), QStringLiteral("ClaveBase"), QStringLiteral("x")));
    EXPECT_EQ(PermisosDe(nuevo), 0600u);
    // The old file starts readable by everyone; changing one value must also tighten it to 0600.
    const QString viejo = Ruta("viejo.ini");
    EscribePrivado(viejo, "[S]\r\nK=1\r\n", 0644);
    ASSERT_TRUE(ArchivoIni::GrabaValorIni(viejo, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("2")));
    EXPECT_EQ(PermisosDe(viejo), 0600u);
    EXPECT_EQ(ArchivoIni::LeeValorIni(viejo, QStringLiteral("S"), QStringLiteral("K")), QStringLiteral("2"));
}

TEST_F(ArchivoPrivado, EnlaceEnLugarDelArchivoSeRechaza) {
    const QString ajeno = Ruta("ajeno.txt");
    EscribePrivado(ajeno, "de otro\n", 0644);
    const QString ini = Ruta("TQ417mx.INI");
    const QString control = Ruta("CtCptes.xls");
    ASSERT_TRUE(QFile::link(ajeno, ini));
    ASSERT_TRUE(QFile::link(ajeno, control));
    EXPECT_FALSE(ArchivoIni::GrabaValorIni(ini, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v")));
    EXPECT_FALSE(archivo_privado::Graba(ini, "x"));
    EXPECT_FALSE(archivo_privado::Agrega(control, "linea\r\n"));
    // Both the bytes and the mode of the target are compared, since a chmod through the link would
    // alter the file without writing to it.
    EXPECT_EQ(LeePrivado(ajeno), QByteArray("de otro\n"));
    EXPECT_EQ(PermisosDe(ajeno), 0644u);
    EXPECT_TRUE(archivo_privado::EsEnlace(ini));
    // A dangling link is refused as well, and nothing is made at its target.
    const QString colgante = Ruta("colgante.ini");
    // QFile::exists follows links and reports a dangling one as missing, so a check based on it
    // would take this path for a new file.
    ASSERT_TRUE(QFile::link(Ruta("destino-nuevo"), colgante));
    EXPECT_FALSE(archivo_privado::Agrega(colgante, "x"));
    EXPECT_FALSE(archivo_privado::Graba(colgante, "x"));
    EXPECT_FALSE(QFile::exists(Ruta("destino-nuevo")));
}

TEST_F(ArchivoPrivado, AgregarCreaAgregaYAjustaLosPermisos) {
    const QString ruta = Ruta("CtCptes.xls");
    ASSERT_TRUE(archivo_privado::Agrega(ruta, "uno\r\n"));
    EXPECT_EQ(PermisosDe(ruta), 0600u);
    // The rights are loosened between the two appends to show that they are set again on an
    // existing file, not just at creation.
    chmod(QFile::encodeName(ruta).constData(), 0644);
    ASSERT_TRUE(archivo_privado::Agrega(ruta, "dos\r\n"));
    EXPECT_EQ(LeePrivado(ruta), QByteArray("uno\r\ndos\r\n"));
    EXPECT_EQ(PermisosDe(ruta), 0600u);
    // A folder or a pipe by that name is no file to append to.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("carpeta")));
    EXPECT_FALSE(archivo_privado::Agrega(Ruta("carpeta"), "x"));
    // Opening a pipe for writing normally waits until someone reads it. No one does here, so
    // Agrega must return false at once or the test would hang.
    ASSERT_EQ(mkfifo(QFile::encodeName(Ruta("tubo")).constData(), 0600), 0);
    EXPECT_FALSE(archivo_privado::Agrega(Ruta("tubo"), "x"));
}

TEST_F(ArchivoPrivado, CarpetaDeDatosSoloDelDuenoAunqueYaExista) {
    const QString existente = Ruta("datos-viejos");
    ASSERT_TRUE(QDir().mkpath(existente));
    chmod(QFile::encodeName(existente).constData(), 0755);
    identidad::FijaCarpetaDatos(existente);
    EXPECT_EQ(identidad::CarpetaDatos(), existente);
    EXPECT_EQ(PermisosDe(existente), 0700u);
    // Neither a nor b exists yet, so the missing parents have to be created too. Only the last
    // folder's mode is checked.
    const QString nueva = Ruta("a/b/datos");
    identidad::FijaCarpetaDatos(nueva);
    EXPECT_EQ(identidad::CarpetaDatos(), nueva);
    EXPECT_EQ(PermisosDe(nueva), 0700u);
}

}  // namespace
