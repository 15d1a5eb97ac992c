// The default query catalogue, the tropa entries added on demand and the column-width lines.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <unistd.h>

#include "routines/CatalogoConsultas.h"
#include "platform/utilidades/Identidad.h"
#include "routines/ModCatalogo.h"

namespace {

QByteArray Relleno(const QByteArray& texto, int ancho) { return texto.left(ancho) + QByteArray(qMax(0, ancho - int(texto.size())), ' '); }

// One record as the file must hold it.
QByteArray Registro(const char* nombre, const char* tabla, const char* campos) {
    return Relleno(nombre, 100) + Relleno(tabla, 100) + Relleno(campos, 500) + QByteArray(500, ' ') + QByteArray("\r\n");
}

QByteArray LeeArchivo(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void EscribeArchivo(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class Catalogo : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        programa = dir.filePath(QStringLiteral("programa"));
        datos = dir.filePath(QStringLiteral("datos"));
        QDir().mkpath(programa);
        QDir().mkpath(datos);
        identidad::FijaCarpetaPrograma(programa);
        identidad::FijaCarpetaDatos(datos);
    }
    void TearDown() override {
        identidad::FijaCarpetaPrograma(QString());
        identidad::FijaCarpetaDatos(QString());
    }
    QString EnPrograma(const char* nombre) const { return QDir(programa).filePath(QString::fromLatin1(nombre)); }

    QTemporaryDir dir;
    QString programa;
    QString datos;
};

struct Entrada {
    const char* nombre;
    const char* tabla;
    const char* campos;
};

const Entrada kPorDefecto[] = {
    {"ARTICULOS", "V_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|"},
    {"CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|"},
    {"PROVEEDORES", "VT_PROVEEDORES", "|RAZON_SOCIAL|CODIGO|"},
    {"CONTACTOS", "MA_CONTACTOS", "|Nombre_y_Apellido|Domicilio|Localidad|Telefono|"},
    {"VENDEDORES", "V_TA_VENDEDORES", "|NOMBRE|IDVENDEDOR|"},
    {"TECNICOS", "V_TA_TECNICOS", "|NOMBRE|IDTECNICO|"},
    {"MANTENIMIENTOS", "V_MA_MANTENIMIENTOS", "|DESCRIPCION|CODIGO|"},
    {"CUENTAS", "MA_CUENTAS", "|DESCRIPCION|CODIGO|"},
    {"TAREAS", "V_TA_Tareas", "|Descripcion|IdTarea|"},
    {"UnidadNegocio", "V_TA_UnidadNegocio", "|Descripcion|Codigo|"},
    {"DEPOSITO", "V_TA_DEPOSITO", "|Descripcion|IdDeposito|"},
};

QByteArray CatalogoPorDefecto() {
    QByteArray b;
    for (const Entrada& e : kPorDefecto) b += Registro(e.nombre, e.tabla, e.campos);
    return b;
}

TEST_F(Catalogo, ArchivoPorDefectoByteAByte) {
    const QString ruta = EnPrograma("consultas.kvt");
    ASSERT_FALSE(QFileInfo::exists(ruta));
    EXPECT_TRUE(CreaArchivoConsultasDefault(ruta));
    const QByteArray bytes = LeeArchivo(ruta);
    ASSERT_EQ(bytes.size(), 13222);
    EXPECT_EQ(bytes, CatalogoPorDefecto());
    for (int k = 0; k < 11; ++k) {
        EXPECT_EQ(bytes.at(k * 1202 + 1200), '\r') << k;
        EXPECT_EQ(bytes.at(k * 1202 + 1201), '\n') << k;
    }
    // Record 9's table field.
    EXPECT_EQ(bytes.mid(8 * 1202 + 100, 100), QByteArray("V_TA_Tareas") + QByteArray(89, ' '));
}

TEST_F(Catalogo, SinRutaVaALaCarpetaDeEscritura) {
    EXPECT_TRUE(CreaArchivoConsultasDefault());
    EXPECT_EQ(LeeArchivo(EnPrograma("consultas.kvt")), CatalogoPorDefecto());
    EXPECT_EQ(RutaCatalogoConsultas(), EnPrograma("consultas.kvt"));
}

// The two tropa views and any other table.
struct CasoTropa {
    const char* tabla;
    const char* nombre;   // nullptr: nothing is written
    const char* campos;
    const char* anchos;
};

const CasoTropa kCasosTropa[] = {
    {"v_mv_tropa", "TROPA", "|FechaDte|Dte|IdTropa|Patente|Chofer|NroGuia|CuitVendedor|",
     "1529.188|1575.081|1139.384|1304.258|3058.377|2908.234|1933.724|"},
    {"V_MV_TROPA", "TROPA", "|FechaDte|Dte|IdTropa|Patente|Chofer|NroGuia|CuitVendedor|",
     "1529.188|1575.081|1139.384|1304.258|3058.377|2908.234|1933.724|"},
    {"v_mv_Tropa_Stock", "TROPA_STOCK", "|idTropa|categoria|secuencia|lado|kg|comprador|fecha|idPlanilla|id|",
     "1354.115|1079.327|1004.539|659.4944|1603.976|1575.081|1679.898|419.8328|419.8328|"},
    {"V_MV_TROPAS", nullptr, nullptr, nullptr},
    {"", nullptr, nullptr, nullptr},
};

TEST_F(Catalogo, EntradasTropa) {
    for (const CasoTropa& c : kCasosTropa) {
        SCOPED_TRACE(c.tabla);
        const QString ruta = EnPrograma("consultas.kvt");
        QFile::remove(ruta);
        QFile::remove(EnPrograma("CONSULTASLEN.KVT"));
        ASSERT_TRUE(CreaArchivoConsultasDefault(ruta));
        AgregaConsultasTropa(QString::fromLatin1(c.tabla));
        const QByteArray bytes = LeeArchivo(ruta);
        if (!c.nombre) {
            EXPECT_EQ(bytes, CatalogoPorDefecto());
            EXPECT_FALSE(QFileInfo::exists(EnPrograma("CONSULTASLEN.KVT")));
            continue;
        }
        // Record 12 at byte 13222, keyed by the table as given.
        ASSERT_EQ(bytes.size(), 12 * 1202);
        EXPECT_EQ(bytes.left(13222), CatalogoPorDefecto());
        EXPECT_EQ(bytes.mid(13222), Registro(c.nombre, c.tabla, c.campos));
        EXPECT_EQ(LeeArchivo(EnPrograma("CONSULTASLEN.KVT")),
                  QByteArray("\"") + c.tabla + "\",\"" + c.anchos + "\"\r\n");
    }
}

// A catalogue whose name differs in letter case is the same file.
TEST_F(Catalogo, CatalogoEnOtraCajaDeLetras) {
    const QString ruta = EnPrograma("CONSULTAS.KVT");
    ASSERT_TRUE(CreaArchivoConsultasDefault(ruta));
    AgregaConsultasTropa(QStringLiteral("v_mv_tropa"));
    EXPECT_EQ(LeeArchivo(ruta).size(), 12 * 1202);
    EXPECT_FALSE(QFileInfo::exists(EnPrograma("consultas.kvt")));
}

TEST_F(Catalogo, CatalogoLlenoNoTomaOtraEntrada) {
    const QString ruta = EnPrograma("consultas.kvt");
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(qint64(32767) * 1202));
    }
    AgregaConsultasTropa(QStringLiteral("v_mv_tropa"));
    EXPECT_EQ(QFileInfo(ruta).size(), qint64(32767) * 1202);
    EXPECT_FALSE(QFileInfo::exists(EnPrograma("CONSULTASLEN.KVT")));
    // One record less still takes it, as record 32767.
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(qint64(32766) * 1202));
    }
    EXPECT_EQ(AgregaRegistroConsulta(ruta, RegConsulta{QStringLiteral("X"), QStringLiteral("T"), QString(), QString()}), 32767);
}

TEST_F(Catalogo, RegistroParcialSeSobreescribe) {
    const QString ruta = EnPrograma("consultas.kvt");
    EscribeArchivo(ruta, Registro("A", "TA", "|C|") + QByteArray(500, 'x'));
    EXPECT_EQ(AgregaRegistroConsulta(ruta, RegConsulta{QStringLiteral("B"), QStringLiteral("TB"), QStringLiteral("|D|"), QString()}), 2);
    EXPECT_EQ(LeeArchivo(ruta), Registro("A", "TA", "|C|") + Registro("B", "TB", "|D|"));
}

TEST_F(Catalogo, CamposCortadosRecortadosYEnWindows1252) {
    const QString ruta = EnPrograma("consultas.kvt");
    const QString tabla = QString(150, QLatin1Char('T'));
    const QString campos = QStringLiteral("|") + QString(600, QLatin1Char('C'));
    const RegConsulta e{QStringLiteral("  Año  "), QStringLiteral(" ESPACIOS "), campos, QStringLiteral("  BAJA = 0  ")};
    ASSERT_EQ(AgregaRegistroConsulta(ruta, e), 1);
    const QByteArray b = LeeArchivo(ruta);
    ASSERT_EQ(b.size(), 1202);
    EXPECT_EQ(b.left(100), Relleno(QByteArray("A\xF1o"), 100));
    EXPECT_EQ(b.mid(100, 100), Relleno(" ESPACIOS ", 100));  // the table is stored as given
    EXPECT_EQ(b.mid(200, 500), "|" + QByteArray(499, 'C'));
    EXPECT_EQ(b.mid(700, 500), Relleno("BAJA = 0", 500));
    EXPECT_EQ(b.right(2), "\r\n");
    EXPECT_EQ(AgregaRegistroConsulta(ruta, RegConsulta{QString(), tabla, QString(), QString()}), 2);
    EXPECT_EQ(LeeArchivo(ruta).mid(1202 + 100, 100), QByteArray(100, 'T'));
}

TEST_F(Catalogo, AnchosEnArchivoNuevo) {
    GrabaAnchosConsulta(QStringLiteral("VT_CLIENTES"), QStringLiteral("3000.5|1200|"));
    EXPECT_EQ(LeeArchivo(EnPrograma("CONSULTASLEN.KVT")), QByteArray("\"VT_CLIENTES\",\"3000.5|1200|\"\r\n"));
    EXPECT_FALSE(QFileInfo::exists(EnPrograma("CONSULTASLEN.AUX")));
}

TEST_F(Catalogo, AnchosReemplazaUnaClaveYConservaLasOtras) {
    EscribeArchivo(EnPrograma("consultaslen.kvt"),
                   "\"VT_CLIENTES\",\"1|2|\"\r\n\"V_MA_ARTICULOS\",\"3|4|\"\r\n\"MA_CUENTAS\",\"5,5|6|\"\r\n");
    GrabaAnchosConsulta(QStringLiteral("v_ma_articulos"), QStringLiteral("7.25|8|"));
    EXPECT_EQ(LeeArchivo(EnPrograma("consultaslen.kvt")),
              QByteArray("\"VT_CLIENTES\",\"1|2|\"\r\n\"MA_CUENTAS\",\"5,5|6|\"\r\n\"v_ma_articulos\",\"7.25|8|\"\r\n"));
    EXPECT_FALSE(QFileInfo::exists(EnPrograma("CONSULTASLEN.AUX")));
    EXPECT_FALSE(QFileInfo::exists(EnPrograma("CONSULTASLEN.KVT")));
}

TEST_F(Catalogo, AnchosDejaDeLeerEnLaPrimeraLineaIlegible) {
    EscribeArchivo(EnPrograma("CONSULTASLEN.KVT"), "\"A\",\"1|\"\r\n\"B sin cierre,\"2|\r\n\"C\",\"3|\"\r\n");
    GrabaAnchosConsulta(QStringLiteral("D"), QStringLiteral("4|"));
    EXPECT_EQ(LeeArchivo(EnPrograma("CONSULTASLEN.KVT")), QByteArray("\"A\",\"1|\"\r\n\"D\",\"4|\"\r\n"));
}

// The program folder cannot be written: the catalogue found there is copied to the data folder
// before an entry is appended, so the appended catalogue keeps the defaults.
TEST_F(Catalogo, CarpetaDelProgramaDeSoloLectura) {
    if (geteuid() == 0) GTEST_SKIP() << "the administrator writes in any folder";
    ASSERT_TRUE(CreaArchivoConsultasDefault(EnPrograma("consultas.kvt")));
    QFile::setPermissions(programa, QFile::ReadOwner | QFile::ExeOwner);
    AgregaConsultasTropa(QStringLiteral("v_mv_tropa"));
    QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(LeeArchivo(EnPrograma("consultas.kvt")), CatalogoPorDefecto());
    const QByteArray copia = LeeArchivo(QDir(datos).filePath(QStringLiteral("consultas.kvt")));
    ASSERT_EQ(copia.size(), 12 * 1202);
    EXPECT_EQ(copia.left(13222), CatalogoPorDefecto());
    EXPECT_TRUE(QFileInfo::exists(QDir(datos).filePath(QStringLiteral("CONSULTASLEN.KVT"))));
}

}  // namespace
