// The point of sale's link with its central server and the statistics server of the settings.
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <vector>

#include "access/BaseEmbebida.h"
#include "access/Configuracion.h"
#include "access/Sesion.h"
#include "sesion/EnlaceTPV.h"
#include "sesion/Lanzador.h"
#include "common/BaseDePrueba.h"
#include "platform/utilidades/Identidad.h"

namespace {

// Each test drives ConexionBaseRemota or TieneServidorTPV and then reads the outcome from
// gDBRemota, the V_TA_TPV rows and the settings tables. Two database paths stand in for servers
// that answer or not: central is an embedded database created in SetUp, ausente a path where no
// file is ever created. Row '   1' is the point of sale under test; row '   2' is there to show
// that other rows stay as they were.
class EnlaceTPV : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it is
        // checked here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // Database names without a folder are files of the data folder: none exists there.
        identidad::FijaCarpetaDatos(carpeta.path());
        central = carpeta.filePath(QStringLiteral("central.sqlite"));
        CreaBaseEmbebida(central, false);
        ausente = carpeta.filePath(QStringLiteral("no-existe.sqlite"));
        // Codes are stored padded on the left to four characters.
        Ejecuta(QStringLiteral("INSERT INTO V_TA_TPV (CODIGO, DESCRIPCION) VALUES ('   1', 'CAJA NORTE')"));
        Ejecuta(QStringLiteral("INSERT INTO V_TA_TPV (CODIGO, DESCRIPCION, CONECTADO) VALUES ('   2', 'CAJA SUR', 1)"));
        LimpiaSentencias();
    }
    // The data folder and the program name are set outside the fixture object and would outlive
    // it, so both are put back for the tests that follow.
    void TearDown() override {
        identidad::FijaCarpetaDatos(QString());
        identidad::FijaNombreArchivoPrograma(QStringLiteral("ZelquorMain"));
        BaseDePrueba::TearDown();
    }

    // The code is compared as written, so it must be given padded: "1" would not match the stored
    // '   1'.
    QVariant Tpv(const char* columna, const char* codigo = "   1") {
        return Valor(QStringLiteral("SELECT %1 FROM V_TA_TPV WHERE CODIGO = '%2'")
                         .arg(QString::fromLatin1(columna), QString::fromLatin1(codigo)));
    }
    // Joins the five marks of row '   1' into one text, in the order the cases write them: "11000"
    // means clients and suppliers pending and the rest not. Changing the order here means
    // rewriting those texts.
    QString Pendientes() {
        QString r;
        for (const char* c : {"PEND_CLIENTES", "PEND_PROVEEDORES", "PEND_TABLAS", "PEND_ARTICULOS", "PEND_PRECIOS"})
            r += Tpv(c).toString();
        return r;
    }
    // The statistics database with its own settings table.
    void AbreEstadisticas() {
        const QString kv = carpeta.filePath(QStringLiteral("kv.sqlite"));
        CreaBaseEmbebida(kv, false);
        DB_Dll& e = gDBEstadisticas();
        e.gDbName = kv;
        e.OpenServerADODB(false, 3, QString(), false, true);
        // A failure here leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(e.gOpenFlag);
    }
    // Inserts without looking for an earlier row, so a key already stored must be deleted first or
    // it ends up with two rows.
    void FijaKV(const char* clave, const QString& valor) {
        gDBEstadisticas().gCnn().Execute(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', '%1', %2)")
                                             .arg(QString::fromLatin1(clave), gDBEstadisticas().SQLValue(valor)));
    }
    // The marker "<sin fila>" tells a missing row from a row that holds an empty value, a
    // difference the tests below depend on.
    QString KV(const char* clave) {
        Recordset rs = gDBEstadisticas().gCnn().Execute(
            QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(QString::fromLatin1(clave)));
        return rs.Eof() ? QStringLiteral("<sin fila>") : rs.Campo(0).toString();
    }
    // Looks only at how a statement begins, so reads of V_TA_TPV, inserts into it and updates of
    // other tables do not count.
    bool HayUpdate() const {
        for (const QString& s : Construidas())
            if (s.trimmed().startsWith(QLatin1String("UPDATE V_TA_TPV"), Qt::CaseInsensitive)) return true;
        return false;
    }

    QString central;
    QString ausente;
};

// A given server, reachable or not, run from each kind of program.
struct CasoEnlace {
    const char* servidor;
    // Chooses the database passed, central or ausente; the server text plays no part in whether
    // the case opens.
    bool alcanzable;
    // Given both bare and padded: "1" and "   1" must reach the same row '   1'.
    const char* codigo;
    // The program's name decides which marks a failed link leaves: ZelquorClientes gives "11000",
    // ZelquorArticulos "00011", and ZelquorMain none. The lower-case name among the cases shows
    // that letter case does not matter.
    const char* programa;
    const char* pendientes;   // PEND_CLIENTES, _PROVEEDORES, _TABLAS, _ARTICULOS, _PRECIOS
};

TEST_F(EnlaceTPV, ServidorDado) {
    const std::vector<CasoEnlace> casos = {
        {"CENTRAL", true, "1", "ZelquorMain", "00000"},
        {"tcp/CENTRAL:1433", true, "   1", "ZelquorMain", "00000"},
        {"CENTRAL", false, "1", "ZelquorMain", "00000"},
        {"CENTRAL", false, "1", "ZelquorClientes", "11000"},
        {"CENTRAL", false, "1", "zelquorvendedores", "00100"},
        {"CENTRAL", false, "1", "ZelquorTablas", "00100"},
        {"CENTRAL", false, "1", "ZelquorArticulos", "00011"},
        {"CENTRAL", false, "1", "ZelquorPlanillasLote", "00011"},
    };
    for (const CasoEnlace& c : casos) {
        SCOPED_TRACE(std::string(c.servidor) + " " + c.programa + (c.alcanzable ? " alcanzable" : " inalcanzable"));
        identidad::FijaNombreArchivoPrograma(QString::fromLatin1(c.programa));
        // CONECTADO starts at the opposite of the expected result, so the later check proves that
        // the call wrote it: a reachable case goes from 0 to 1, an unreachable one from 1 to 0.
        // The date and the marks are cleared because the previous case may have left them set.
        Ejecuta(QStringLiteral("UPDATE V_TA_TPV SET CONECTADO = %1, ULTIMA_DETECCION = NULL, PEND_CLIENTES = 0, "
                               "PEND_PROVEEDORES = 0, PEND_TABLAS = 0, PEND_ARTICULOS = 0, PEND_PRECIOS = 0 WHERE CODIGO = '   1'")
                    .arg(c.alcanzable ? 0 : 1));
        const QDate hoy = QDate::currentDate();
        const bool r = ConexionBaseRemota(QString::fromLatin1(c.servidor), c.alcanzable ? central : ausente,
                                          QStringLiteral("u"), QStringLiteral("p"), QString::fromLatin1(c.codigo), QString());
        EXPECT_EQ(r, c.alcanzable);
        EXPECT_EQ(gDBRemota().gOpenFlag, c.alcanzable);
        // The name is kept without protocol or port, so "tcp/CENTRAL:1433" also ends as "CENTRAL".
        EXPECT_EQ(gDBRemota().gServidor, "CENTRAL");
        EXPECT_EQ(Tpv("CONECTADO").toInt(), c.alcanzable ? 1 : 0);
        if (c.alcanzable) {
            EXPECT_EQ(gDBRemota().gCnn().CommandTimeout, 360);
            EXPECT_EQ(gDBRemota().gCnn().DefaultDatabase, central);
            // The date was reset to NULL above and is written only when the link fails.
            EXPECT_TRUE(Tpv("ULTIMA_DETECCION").isNull());
        } else {
            // The server's time, as a date the database reads the same under any settings.
            const QString detectada = Tpv("ULTIMA_DETECCION").toDateTime().toString(Qt::ISODate);
            // The day is accepted as read before the call or as read now, so a run that crosses
            // midnight still passes.
            EXPECT_TRUE(detectada.startsWith(hoy.toString(Qt::ISODate)) ||
                        detectada.startsWith(QDate::currentDate().toString(Qt::ISODate)))
                << detectada.toStdString();
        }
        EXPECT_EQ(Pendientes(), c.pendientes);
        // The other point of sale is never touched.
        EXPECT_EQ(Tpv("CONECTADO", "   2").toInt(), 1);
        // A failed link shows no message; the caller learns of it from the return value.
        EXPECT_TRUE(guion->mostrados().isEmpty());
    }
}

TEST_F(EnlaceTPV, SinCodigoNoSeMarcaNada) {
    // The same call is made once with a database that opens and once with one that does not:
    // without a code neither outcome may touch a row.
    for (const QString& base : {central, ausente}) {
        LimpiaSentencias();
        EXPECT_EQ(ConexionBaseRemota(QStringLiteral("CENTRAL"), base, QString(), QString(), QString(), QString()), base == central);
        EXPECT_FALSE(HayUpdate());
    }
    EXPECT_EQ(Tpv("CONECTADO").toInt(), 0);
}

TEST_F(EnlaceTPV, PuertoDeMySqlNoTocaNada) {
    ASSERT_TRUE(ConexionBaseRemota(QStringLiteral("CENTRAL"), central, QString(), QString(), QString(), QString()));
    LimpiaSentencias();
    // The database is ausente, so the false result alone would prove little. What matters is that
    // the connection opened above survives with its server still "CENTRAL", whereas an ordinary
    // failed attempt would have closed it. The spaces around 3306 show that the port is trimmed
    // before it is compared.
    EXPECT_FALSE(ConexionBaseRemota(QStringLiteral("OTRO"), ausente, QString(), QString(), QStringLiteral("1"),
                                    QStringLiteral(" 3306 ")));
    EXPECT_TRUE(gDBRemota().gOpenFlag);
    EXPECT_EQ(gDBRemota().gCnn().State(), Conexion::adStateOpen);
    EXPECT_EQ(gDBRemota().gServidor, "CENTRAL");
    EXPECT_FALSE(HayUpdate());
    EXPECT_EQ(Tpv("CONECTADO").toInt(), 0);
}

// A failed attempt closes the connection the object held before.
TEST_F(EnlaceTPV, CadaLlamadaCierraLaConexionAnterior) {
    ASSERT_TRUE(ConexionBaseRemota(QStringLiteral("CENTRAL"), central, QString(), QString(), QString(), QString()));
    EXPECT_FALSE(ConexionBaseRemota(QStringLiteral("CENTRAL"), ausente, QString(), QString(), QString(), QString()));
    EXPECT_FALSE(gDBRemota().gOpenFlag);
    EXPECT_NE(gDBRemota().gCnn().State(), Conexion::adStateOpen);
}

// With no server given: the statistics server of the settings. The link has no host nor login
// of its own: with none set, nothing is tried and nothing but the database's default is written.
TEST_F(EnlaceTPV, EstadisticasSinConfiguracionNoIntentaNada) {
    AbreEstadisticas();
    // A code is passed so that the check for no UPDATE means something: with an empty code no row
    // would be marked anyway.
    EXPECT_FALSE(ConexionBaseRemota(QString(), QString(), QString(), QString(), QStringLiteral("1"), QString()));
    EXPECT_FALSE(gDBRemota().gOpenFlag);
    // The database keys are in the list too: with no server set, not even a default database name
    // is stored.
    for (const char* clave : {"GRSERVER", "GRUSER", "GRPASS", "GRSERVER1", "GRUSER1", "GRPASS1", "GRDBNAME", "GRDBNAME1"})
        EXPECT_EQ(KV(clave), "<sin fila>") << clave;
    EXPECT_TRUE(gDBRemota().gServidor.isEmpty());
    EXPECT_FALSE(HayUpdate());
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

// An attempt is made only with its server and user set; the database takes its default.
TEST_F(EnlaceTPV, EstadisticasSoloConServidorYUsuario) {
    // Each case fills two sets of settings, the plain keys and those ending in 1, tried in that
    // order. In the second case the first set has a server but no user, so it is passed over and
    // the second set opens central. In the last case the first attempt fails on ausente and the
    // second server is two spaces, which count as empty, so nothing opens.
    const struct {
        const char* servidor;
        const char* usuario;
        const char* servidor1;
        const char* usuario1;
        bool abre;   // through the fallback, whose database is the reachable one
    } casos[] = {
        {"", "", "local", "lector", true},
        {"local", "", "local", "lector", true},
        {"", "lector", "local", "lector", true},
        {"local", "lector", "local", "", false},
        {"local", "lector", "  ", "lector", false},
    };
    AbreEstadisticas();
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.servidor) + "|" + c.usuario + "|" + c.servidor1 + "|" + c.usuario1);
        // FijaKV only inserts, so the previous case's rows have to go first.
        gDBEstadisticas().gCnn().Execute(QStringLiteral("DELETE FROM TA_CONFIGURACION"));
        gDBRemota().gServidor.clear();
        FijaKV("GRSERVER", QString::fromLatin1(c.servidor));
        FijaKV("GRUSER", QString::fromLatin1(c.usuario));
        FijaKV("GRDBNAME", ausente);   // the first attempt, when made, does not open
        FijaKV("GRSERVER1", QString::fromLatin1(c.servidor1));
        FijaKV("GRUSER1", QString::fromLatin1(c.usuario1));
        FijaKV("GRDBNAME1", central);
        EXPECT_EQ(ConexionBaseRemota(QString(), QString(), QString(), QString(), QString(), QString()), c.abre);
        EXPECT_EQ(gDBRemota().gOpenFlag, c.abre);
        if (c.abre) {
            EXPECT_EQ(gDBRemota().gDbName, central);
            EXPECT_EQ(gDBRemota().gUsuario, "lector");
        }
        // Repeats the condition for the first attempt: server and user both non-blank once
        // trimmed.
        const bool primero = QString::fromLatin1(c.servidor).trimmed().size() && QString::fromLatin1(c.usuario).trimmed().size();
        // Only an attempt that was made reads its database; none writes a server or a login.
        EXPECT_EQ(KV("GRSERVER"), QString::fromLatin1(c.servidor));
        EXPECT_EQ(KV("GRUSER"), QString::fromLatin1(c.usuario));
        EXPECT_EQ(KV("GRPASS"), "<sin fila>");
        // GRDBNAME holds ausente in every case, so finding that path in gDbName here would mean
        // the first attempt was made without its server or user.
        if (!primero) EXPECT_NE(gDBRemota().gDbName, ausente);
    }
}

TEST_F(EnlaceTPV, EstadisticasPorElServidorAlternativo) {
    AbreEstadisticas();
    FijaKV("GRSERVER1", QStringLiteral("local"));
    // The spaces are deliberate: the login is used trimmed, as "lector", while the stored row
    // keeps them.
    FijaKV("GRUSER1", QStringLiteral(" lector "));
    // A blank database is the statistics one, stored for later runs: here a file of the data
    // folder, which is not there.
    EXPECT_FALSE(ConexionBaseRemota(QString(), QString(), QString(), QString(), QString(), QString()));
    EXPECT_EQ(KV("GRDBNAME1"), "ESTADISTICAS");
    EXPECT_EQ(gDBRemota().gDbName, "ESTADISTICAS");
    // The failed call above stored "ESTADISTICAS" under this key, so that row is removed before
    // central is inserted.
    gDBEstadisticas().gCnn().Execute(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'GRDBNAME1'"));
    FijaKV("GRDBNAME1", central);
    EXPECT_TRUE(ConexionBaseRemota(QString(), QString(), QString(), QString(), QString(), QString()));
    EXPECT_EQ(gDBRemota().gServidor, "local");
    EXPECT_EQ(gDBRemota().gDbName, central);
    EXPECT_EQ(gDBRemota().gUsuario, "lector");
    EXPECT_EQ(gDBRemota().gCnn().CommandTimeout, 360);
    EXPECT_EQ(gDBRemota().gCnn().DefaultDatabase, central);
    EXPECT_EQ(KV("GRUSER1"), " lector ");   // a value that is there is not rewritten
}

// Any text that is not blank counts as a server, and its form is not examined: "pg:central:5432"
// and " CENTRAL " both give true, while a missing row, an empty value and three spaces give false.
TEST_F(EnlaceTPV, TieneServidorTPV) {
    const struct {
        const char* valor;   // nullptr: no row
        bool esperado;
    } casos[] = {{nullptr, false}, {"   ", false}, {"", false}, {"pg:central:5432", true}, {" CENTRAL ", true}};
    for (const auto& c : casos) {
        ReiniciaSesion();
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'TPV_SERVER'"));
        // Only nullptr skips the insert; the empty text still creates a row, so both situations
        // are covered.
        if (c.valor)
            Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'TPV_SERVER', '%1')")
                        .arg(QString::fromLatin1(c.valor)));
        EXPECT_EQ(TieneServidorTPV(), c.esperado) << (c.valor ? c.valor : "(sin fila)");
    }
    // No connection: false, never an error.
    db->gCnn().Close();
    // The flag is a separate field from the connection's own state, so it is lowered by hand to
    // make both say closed.
    db->gOpenFlag = false;
    ReiniciaSesion();
    EXPECT_FALSE(TieneServidorTPV());
}

}  // namespace
