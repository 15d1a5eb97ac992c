// Desks as processes on one database: a desk killed (SIGKILL) at a statement of its save leaves
// a sound database with each document whole or absent and the numbering never behind; eight
// desks saving at once store each document once, whole, renumbering when another desk took
// the number first and pressing "GRABAR" again after giving up.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlQuery>
#include <csignal>
#include <thread>

#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "entry/driver/Conductor.h"
#include "entry/save/GrabacionComprobante.h"
#include "grabacion/Documento.h"

using namespace prueba_grabacion;

namespace {

const char* kBase = "ZQ_HIJO_BASE";
const char* kModo = "ZQ_HIJO_MODO";

class Escritorios : public BaseDePrueba {
protected:
    Escritorios() { conDemo = true; }
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gUsuarioLogeado = QStringLiteral("DEMO");
        gUnegocio = QStringLiteral("   1");
        if (!qEnvironmentVariableIsSet(kBase))
            Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'MOTIVOSTOCKDEFAULT'");
        Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'MOTIVOSTOCKDEFAULT', '1', '')");
    }
    void TearDown() override {
        Conexion::FijaGancho({});
        BaseDePrueba::TearDown();
    }
    QString Base() const { return EnPostgres() ? basePostgres : archivo; }

    QProcess* Hijo(const QString& modo) {
        auto* p = new QProcess();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kBase), Base());
        env.insert(QString::fromLatin1(kModo), modo);
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=Escritorios.Hijo")});
        return p;
    }
    // Documents of type NP stored with their number of lines.
    QMap<QString, int> Pedidos() {
        QMap<QString, int> r;
        Recordset rs = db->gCnn().Execute(QStringLiteral(
            "SELECT C.IDCOMPROBANTE, (SELECT COUNT(*) FROM V_MV_CPTEINSUMOS I WHERE I.TC = C.TC AND I.IDCOMPROBANTE = "
            "C.IDCOMPROBANTE) AS LINEAS FROM V_MV_CPTE C WHERE C.TC = 'NP'"));
        for (; !rs.Eof(); rs.MoveNext()) r[rs.Campo(0).toString()] = rs.Campo(1).toInt();
        return r;
    }
};

// The number a desk proposes: the numbering row's next one, past the documents stored.
long long SiguienteNP() {
    Recordset rs = gDB().gCnn().Execute(QStringLiteral(
        "SELECT MAX(IDCOMPROBANTE) FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE LIKE '0001%X'"));
    const long long guardado = rs.Eof() || rs.Campo(0).isNull() ? 0 : rs.Campo(0).toString().mid(4, 8).toLongLong();
    Recordset fila = gDB().gCnn().Execute(QStringLiteral("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'NP'"));
    return std::max(guardado + 1, fila.Eof() ? 1 : fila.Campo(0).toLongLong());
}

// The child: opens the parent's database and does what its mode says.
TEST_F(Escritorios, Hijo) {
    if (!qEnvironmentVariableIsSet(kBase)) GTEST_SKIP() << "sólo como proceso hijo";
    db->gCnn().Close();
    db->gDbName = qEnvironmentVariable(kBase);
    db->OpenServerADODB(false, 3, QString(), false, true);
    ASSERT_TRUE(db->gOpenFlag);
    const QStringList modo = qEnvironmentVariable(kModo).split(QLatin1Char(':'));
    if (modo.value(0) == u"muere") {
        // Saves one order, then stops for good at the given statement of a second one.
        const QString donde = modo.value(1);
        for (int vez = 0; vez < 2; ++vez) {
            if (vez == 1) {
                static int contados = 0;
                static bool activo = false;
                Conexion::FijaGancho([donde](const Conexion::Sentencia& s) {
                    const QString e = s.ejecutada.trimmed().toUpper();
                    bool para = false;
                    if (e.startsWith(QLatin1String("BEGIN"))) {
                        activo = true;
                        contados = 0;
                        return;
                    }
                    if (e == u"COMMIT") {
                        para = activo && donde == u"COMMIT";
                        activo = false;
                    } else if (activo) {
                        ++contados;
                        para = donde == QString::number(contados);
                    }
                    if (para) {
                        fputs("PAUSA\n", stdout);
                        fflush(stdout);
                        for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
                    }
                });
            }
            DocumentoEnMemoria d;
            Cabecera(d, "NP", SiguienteNP());
            Lineas(d, 200);
            GrabacionComprobante g(d);
            g.Ejecuta();
            ASSERT_FALSE(d.estado.mHayError);
        }
        return;
    }
    // "escritorio:E:N": N orders of 10 lines, each marked with the desk and its order.
    const int escritorio = modo.value(1).toInt();
    const int cuantos = modo.value(2).toInt();
    int renumeraciones = 0;
    for (int n = 1; n <= cuantos; ++n) {
        DocumentoEnMemoria d;
        Cabecera(d, "NP", SiguienteNP());
        Lineas(d, 10);
        d.FijaCampo("NOMBRE", QStringLiteral("E%1-%2").arg(escritorio).arg(n));
        conductor::PasosGrabar pasos;
        pasos.graba = [&] {
            GrabacionComprobante g(d);
            g.Ejecuta();
        };
        pasos.renumera = [&] {
            ++renumeraciones;
            d.FijaCampo("NUMERO", QStringLiteral("%1").arg(SiguienteNP(), 8, 10, QLatin1Char('0')));
        };
        // A save given up after five renumberings is pressed again.
        while (!conductor::Grabar(d, pasos)) {
            ASSERT_FALSE(guion->textos().isEmpty());
            ASSERT_EQ(guion->textos().last(), conductor::TextoNumeracionDuplicada()) << guion->textos().join(" | ").toStdString();
            pasos.renumera();
        }
    }
    printf("LISTO %d\n", renumeraciones);
}

TEST_F(Escritorios, MuertoEnCualquierSentenciaDejaLaBaseSanaYCadaDocumentoEnteroOAusente) {
    if (EnPostgres()) GTEST_SKIP() << "SQLite: el archivo es lo que queda tras la muerte del proceso";
    // Header, 200 lines, the numbering row, its COMMIT; 203 lies past the save, which then ends.
    QStringList donde = {"1",   "2",   "3",   "5",   "10",  "25",  "50",  "60",  "75",  "100",
                         "125", "150", "175", "190", "199", "200", "201", "202", "COMMIT", "203"};
    if (qEnvironmentVariableIsSet("ZQ_DONDE")) donde = qEnvironmentVariable("ZQ_DONDE").split(',');
    for (const QString& k : donde) {
        SCOPED_TRACE(k.toStdString());
        std::unique_ptr<QProcess> p(Hijo(QStringLiteral("muere:") + k));
        ASSERT_TRUE(p->waitForStarted());
        QByteArray salida;
        while (!salida.contains("PAUSA") && p->state() == QProcess::Running) {
            p->waitForReadyRead(200);
            salida += p->readAllStandardOutput();
        }
        // Every position but the last lies inside the save: the child stopped there.
        if (k != u"203")
            EXPECT_TRUE(salida.contains("PAUSA")) << salida.toStdString() << p->readAllStandardError().toStdString();
        if (p->state() == QProcess::Running) ::kill(static_cast<pid_t>(p->processId()), SIGKILL);
        p->waitForFinished();
        EXPECT_EQ(Valor("PRAGMA integrity_check").toString(), "ok");
        long long mayor = 0;
        const QMap<QString, int> pedidos = Pedidos();
        for (auto it = pedidos.cbegin(); it != pedidos.cend(); ++it) {
            if (!it.key().startsWith(QLatin1String("0001")) || !it.key().endsWith(QLatin1Char('X'))) continue;
            EXPECT_EQ(it.value(), 200) << it.key().toStdString();
            mayor = std::max(mayor, it.key().mid(4, 8).toLongLong());
        }
        // The row holds the next number: never at or below a stored one.
        EXPECT_GT(Valor("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'NP'").toLongLong(), mayor);
        if (HasFailure()) return;
    }
}

TEST_F(Escritorios, OchoEscritoriosGrabanCadaDocumentoUnaVezEntero) {
    constexpr int kEscritorios = 8, kPedidos = 50;
    const QMap<QString, int> antes = Pedidos();
    std::vector<std::unique_ptr<QProcess>> hijos;
    for (int e = 1; e <= kEscritorios; ++e)
        hijos.emplace_back(Hijo(QStringLiteral("escritorio:%1:%2").arg(e).arg(kPedidos)));
    for (auto& p : hijos) {
        ASSERT_TRUE(p->waitForFinished(600000));
        const QByteArray salida = p->readAllStandardOutput();
        EXPECT_TRUE(salida.contains("LISTO")) << salida.toStdString() << p->readAllStandardError().toStdString();
    }
    const QMap<QString, int> despues = Pedidos();
    EXPECT_EQ(despues.size() - antes.size(), kEscritorios * kPedidos);
    for (auto it = despues.cbegin(); it != despues.cend(); ++it)
        if (!antes.contains(it.key())) EXPECT_EQ(it.value(), 10) << it.key().toStdString();
    // Each desk's order is stored once.
    Recordset rs = db->gCnn().Execute(QStringLiteral(
        "SELECT NOMBRE, COUNT(*) FROM V_MV_CPTE WHERE TC = 'NP' AND NOMBRE LIKE 'E%-%' GROUP BY NOMBRE"));
    int marcas = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        ++marcas;
        EXPECT_EQ(rs.Campo(1).toInt(), 1) << rs.Campo(0).toString().toStdString();
    }
    EXPECT_EQ(marcas, kEscritorios * kPedidos);
}

}  // namespace
