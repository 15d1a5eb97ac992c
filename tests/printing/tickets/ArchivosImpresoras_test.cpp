// The kitchen- and fiscal-printer files read from the program folder: the current machine and
// user's records only (key in any letter case), named or first printer, fill characters, a
// partial last record, missing files.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "common/BaseDePrueba.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "printing/tickets/ArchivosImpresoras.h"

namespace {

const QString kFixtures = QStringLiteral(ZELQUOR_DIR_FIXTURES "/impresoras/");

class ArchivosImpresoras : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(carpeta.isValid());
        identidad::FijaCarpetaPrograma(carpeta.path());
        identidad::FijaNombreEquipo(QStringLiteral("CAJA01"));
        identidad::FijaNombreUsuarioSistema(QStringLiteral("vendedor1"));
        ReiniciaComanderas();
    }
    void TearDown() override {
        identidad::FijaCarpetaPrograma(QString());
        ReiniciaComanderas();
    }
    void Copia(const QString& fixture, const QString& nombre) {
        ASSERT_TRUE(QFile::copy(kFixtures + fixture, carpeta.filePath(nombre)));
    }
    QTemporaryDir carpeta;
    dlg::Guion guion;
};

TEST_F(ArchivosImpresoras, ComanderaDelEquipoYUsuarioPorNombreOLaPrimera) {
    Copia(QStringLiteral("Comanderas.cfg"), QStringLiteral("Comanderas.cfg"));
    struct Caso {
        const char* nombre;
        bool encontrada;
        const char* impresora;  // gComandera's printer name afterwards
        const char* puerto;     // as stored, fill included
    } casos[] = {
        // The other machine's and user's "Cocina" come first, then a record without a name.
        {"", true, "Cocina", "COM1 "},
        {"cocina", true, "Cocina", "COM1 "},
        {"BARRA", true, "Barra", "2\0\0\0\0"},
        {"Salon", true, "Salon", "com3\0"},
        {"Deposito", true, "Deposito", "LPT1 "},
        // The last record is cut short: it does not count. Nothing found leaves the last whole one.
        {"Terraza", false, "Deposito", "LPT1 "},
        {"Comedor", false, "Deposito", "LPT1 "},
        {" Cocina", false, "Deposito", "LPT1 "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ReiniciaComanderas();
        bool encontrada = false;
        CargaComanderas(encontrada, QString::fromUtf8(c.nombre));
        EXPECT_EQ(encontrada, c.encontrada);
        EXPECT_EQ(TextoComandera(gComandera.NombreImpresora), QString::fromUtf8(c.impresora));
        EXPECT_EQ(gComandera.PuertoSerie, QString::fromLatin1(c.puerto, 5));
    }
    EXPECT_TRUE(guion.mostrados().isEmpty());
}

TEST_F(ArchivosImpresoras, CamposDelRegistroDeComandera) {
    Copia(QStringLiteral("Comanderas.cfg"), QStringLiteral("Comanderas.cfg"));
    bool encontrada = false;
    CargaComanderas(encontrada, QStringLiteral("Cocina"));
    ASSERT_TRUE(encontrada);
    const RegComandera& r = gComandera;
    EXPECT_EQ(TextoComandera(r.EquipoUsuario), "caja01|VENDEDOR1");
    EXPECT_EQ(r.EquipoUsuario.size(), 254);
    EXPECT_EQ(TextoComandera(r.TextoEncabezado1), QStringLiteral("LA PARRILLA DE ÑOÑO"));
    EXPECT_EQ(TextoComandera(r.TextoEncabezado2), "");
    EXPECT_EQ(TextoComandera(r.TextoPie), "GRACIAS POR SU VISITA");
    EXPECT_EQ(r.TextoPie.size(), 150);
    for (const QString* s : {&r.ImprimeEncabezado1, &r.ImprimeEncabezado2, &r.ImprimeNumeroCpte, &r.ImprimeCliente,
                             &r.ImprimePie})
        EXPECT_TRUE(SwitchComandera(*s));
    EXPECT_FALSE(SwitchComandera(r.ImprimeDetalleEnDosLineas));  // "N"

    // Fill of NULs, and switches in lower case.
    CargaComanderas(encontrada, QStringLiteral("Salon"));
    EXPECT_EQ(TextoComandera(gComandera.PuertoSerie), "com3");
    EXPECT_EQ(TextoComandera(gComandera.TextoEncabezado2), "Av. Siempreviva 742");
    EXPECT_TRUE(SwitchComandera(gComandera.ImprimeEncabezado1));
    EXPECT_FALSE(SwitchComandera(gComandera.ImprimeNumeroCpte));  // "n"
    EXPECT_TRUE(SwitchComandera(gComandera.ImprimeDetalleEnDosLineas));
    CargaComanderas(encontrada, QStringLiteral("Barra"));
    EXPECT_FALSE(SwitchComandera(gComandera.ImprimeEncabezado1));  // a NUL
}

TEST_F(ArchivosImpresoras, ArchivoDeComanderasAusenteONombradoEnOtraCaja) {
    bool encontrada = false;
    CargaComanderas(encontrada, QString());
    EXPECT_FALSE(encontrada);
    // The caller's True is never taken back.
    encontrada = true;
    CargaComanderas(encontrada, QStringLiteral("Cocina"));
    EXPECT_TRUE(encontrada);
    EXPECT_TRUE(guion.mostrados().isEmpty());

    // The file's name in another letter case is the same file.
    Copia(QStringLiteral("Comanderas.cfg"), QStringLiteral("COMANDERAS.CFG"));
    encontrada = false;
    CargaComanderas(encontrada, QStringLiteral("barra"));
    EXPECT_TRUE(encontrada);

    // Another user on this machine sees only its own record.
    identidad::FijaNombreUsuarioSistema(QStringLiteral("otro"));
    encontrada = false;
    CargaComanderas(encontrada, QStringLiteral("Barra"));
    EXPECT_FALSE(encontrada);
    CargaComanderas(encontrada, QString());
    EXPECT_TRUE(encontrada);
    EXPECT_EQ(TextoComandera(gComandera.TextoEncabezado1), "OTRO USUARIO");
}

TEST_F(ArchivosImpresoras, ImpresoraFiscalDelEquipoYUsuarioConMarca) {
    struct Caso {
        const char* fixture;  // "" for no file
        const char* usuario;
        bool antes;
        bool despues;
    } casos[] = {
        // Brands of fill only (NUL, 255) do not count; a key and brand padded with them do.
        {"Printers.Fis", "vendedor1", false, true},
        {"Printers.Fis", "VENDEDOR1", false, true},
        {"Printers.Fis", "otro", false, false},
        // Another user's, blank and separator-only brands, and a partial last record.
        {"SinMarca.Fis", "vendedor1", false, false},
        {"", "vendedor1", false, false},
        {"", "vendedor1", true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.fixture) + " " + c.usuario);
        QFile::remove(carpeta.filePath(QStringLiteral("Printers.Fis")));
        if (*c.fixture) Copia(QString::fromLatin1(c.fixture), QStringLiteral("Printers.Fis"));
        identidad::FijaNombreUsuarioSistema(QString::fromLatin1(c.usuario));
        bool encontrada = c.antes;
        CargaImpresorasFiscales(encontrada);
        EXPECT_EQ(encontrada, c.despues);
    }
    EXPECT_TRUE(guion.mostrados().isEmpty());
}

}  // namespace
