// A desk killed (SIGKILL) right after a master change committed, or at any write of the batch
// it sends: the change's batch was recorded with the change, so the point of sale holds all of
// the batch or none of it, and all of it, once, after the next chance (start-up or the next
// replication to it). The child is this same program, which makes the change and its record in
// one transaction and sends it, stopped for good at the point the round's seed picks;
// ZQ_SEMILLA=<n> repeats a run.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <csignal>
#include <cstdio>
#include <thread>

#include "access/BaseEmbebida.h"
#include "access/BaseServidor.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "common/PlantillaPostgres.h"
#include "platform/utilidades/ArchivoIni.h"
#include "platform/utilidades/Identidad.h"
#include "sesion/Inicio.h"
#include "sync/ModGruposEmp.h"

namespace {

const char* kCortadaBase = "ZQ_REPLICA_BASE";
const char* kCortadaCarpeta = "ZQ_REPLICA_CARPETA";
const char* kCortadaMuere = "ZQ_REPLICA_MUERE";
const char* kCortadaRonda = "ZQ_REPLICA_RONDA";

// Rows of a round's batch: the first half already on the point of sale with older values.
constexpr int kFilasLote = 40;
// The batch's writes after the change's COMMIT: one per row, the target's mark, COMMIT, the end
// record. 0 stands for the moment right after that COMMIT, before anything is sent.
constexpr int kEscriturasLote = kFilasLote + 3;

QString Prefijo(int ronda) { return QStringLiteral("R%1-").arg(ronda); }
QString CondicionRonda(int ronda) { return QStringLiteral("IDARTICULO LIKE '") + Prefijo(ronda) + QStringLiteral("%'"); }
QString IdRonda(int ronda, int i) { return QStringLiteral("'%1%2'").arg(Prefijo(ronda)).arg(i, 3, 10, QLatin1Char('0')); }

// The master change of a round: each of its articles gets its new description and price.
QStringList CambioRonda(int ronda) {
    QStringList r;
    for (int i = 0; i < kFilasLote; ++i)
        r << QStringLiteral("UPDATE V_MA_ARTICULOS SET DESCRIPCION = 'nuevo %1', PRECIO = %2 WHERE IDARTICULO = %3")
                 .arg(i)
                 .arg(ronda * 100 + i + 0.5)
                 .arg(IdRonda(ronda, i));
    return r;
}
// The statements that record a replication batch, on either engine.
bool EsRegistroDeLote(const QString& sentencia) {
    const QString e = sentencia.trimmed().toUpper();
    return e.startsWith(QLatin1String("INSERT INTO REPLICA_LOTES")) || e.startsWith(QLatin1String("SELECT ZQ_REGISTRA_REPLICA("));
}

class ReplicacionCortada : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (qEnvironmentVariableIsSet(kCortadaBase)) return;
        identidad::FijaCarpetaDatos(carpeta.path());
        ParametrosConexion p;
        if (EnPostgres()) {
            p = ServidorPostgres();
            baseTpv = QStringLiteral("zq_tpvcorte_") + basePostgres.mid(3, 8);
            CopiaBasePostgres(p, PlantillaPostgres(p, false), baseTpv);
            servidorTpv = NombreServidorPostgres();
            p.base = baseTpv;
            p.usuario = QStringLiteral("DEMO");
            // The point of sale's login, kept for its server and database.
            ArchivoIni::GrabaValorIni(ArchivoBasesServidor(), SeccionServidorBase(servidorTpv, baseTpv), QStringLiteral("LoginBase"),
                                      QStringLiteral("DEMO"));
        } else {
            baseTpv = carpeta.filePath(QStringLiteral("tpvcorte.sqlite"));
            CreaBaseEmbebida(baseTpv, false);
            servidorTpv = QStringLiteral("local");
            p.base = baseTpv;
        }
        tpv.Open(p);
        // The master change is a price change: its user holds the right to make it.
        Ejecuta(QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, ID, V_MODIFICAPRECIO) VALUES ('DEMO', '', '1', 1)"));
        // Marked reachable: the replay writes no mark of its own.
        Ejecuta(QStringLiteral("INSERT INTO V_TA_TPV (CODIGO, DESCRIPCION, SERVER, DBNAME, USUARIO, CONECTADO) VALUES ('   1', 'CAJA', ") +
                db->SQLValue(servidorTpv) + QStringLiteral(", ") + db->SQLValue(baseTpv) + QStringLiteral(", 'cajero', 1)"));
    }
    void TearDown() override {
        Conexion::FijaGancho({});
        LiberaConexionesGrupo();
        tpv.Close();
        if (EnPostgres() && !baseTpv.isEmpty()) {
            try {
                BorraBasePostgres(ServidorPostgres(), baseTpv);
            } catch (const ExcepcionBD& e) {
                ADD_FAILURE() << e.error.Description.toStdString();
            }
        }
        identidad::FijaCarpetaDatos(QString());
        BaseDePrueba::TearDown();
    }

    QVariant EnTpv(const QString& sql) {
        Recordset rs = tpv.Execute(sql);
        return rs.Eof() ? QVariant() : rs.Campo(0);
    }

    // The round's rows before its change: in the company, and the first half on the point of sale
    // with old values.
    void PreparaRonda(int ronda) {
        for (int i = 0; i < kFilasLote; ++i) {
            const QString id = IdRonda(ronda, i);
            Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRECIO) VALUES (%1, 'previo', 0)").arg(id));
            if (i < kFilasLote / 2)
                tpv.Execute(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRECIO) VALUES (%1, 'viejo', 1)").arg(id));
        }
    }
    int FilasEnTpv(int ronda, const QString& mas = QString()) {
        return EnTpv(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE ") + CondicionRonda(ronda) + mas).toInt();
    }

    QProcess* Hijo(int ronda, int muere) {
        auto* p = new QProcess();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kCortadaBase), EnPostgres() ? basePostgres : archivo);
        env.insert(QString::fromLatin1(kCortadaCarpeta), carpeta.path());
        env.insert(QString::fromLatin1(kCortadaMuere), QString::number(muere));
        env.insert(QString::fromLatin1(kCortadaRonda), QString::number(ronda));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ReplicacionCortada.Hijo")});
        return p;
    }

    // PostgreSQL: the killed child's company session ends when its server process sees the
    // connection closed; until then it still holds its batch's lock. The child logs in as this
    // desk does (the fixture's own administrator session stays).
    void EsperaFinDeSesionesDelHijo() {
        if (!EnPostgres()) return;
        for (int i = 0; i < 600; ++i) {
            if (Valor(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND pid <> "
                                     "pg_backend_pid() AND usename = current_user"))
                    .toInt() == 0)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ADD_FAILURE() << "la sesión del proceso muerto sigue abierta";
    }

    // The child of the round, killed (SIGKILL) once it stopped at the given write.
    void MataHijoEn(int ronda, int muere) {
        std::unique_ptr<QProcess> p(Hijo(ronda, muere));
        ASSERT_TRUE(p->waitForStarted());
        QByteArray salida;
        while (!salida.contains("PAUSA") && p->state() == QProcess::Running) {
            p->waitForReadyRead(200);
            salida += p->readAllStandardOutput();
        }
        ASSERT_TRUE(salida.contains("PAUSA")) << salida.toStdString() << p->readAllStandardError().toStdString();
        ::kill(static_cast<pid_t>(p->processId()), SIGKILL);
        p->waitForFinished();
        EsperaFinDeSesionesDelHijo();
    }

    Conexion tpv;
    QString baseTpv, servidorTpv;
};

// The child: makes the round's change with its replication batch in one transaction, as a master
// save does, then sends it; it stops for good right after the change's COMMIT (0) or at the
// given write after it.
TEST_F(ReplicacionCortada, Hijo) {
    if (!qEnvironmentVariableIsSet(kCortadaBase)) GTEST_SKIP() << "sólo como proceso hijo";
    db->gCnn().Close();
    db->gDbName = qEnvironmentVariable(kCortadaBase);
    db->OpenServerADODB(false, 3, QString(), false, true);
    ASSERT_TRUE(db->gOpenFlag);
    identidad::FijaCarpetaDatos(qEnvironmentVariable(kCortadaCarpeta));
    const int muere = qEnvironmentVariableIntValue(kCortadaMuere);
    const int ronda = qEnvironmentVariableIntValue(kCortadaRonda);
    static int escrituras = 0;
    static bool registrado = false, guardado = false;
    Conexion::FijaGancho([muere](const Conexion::Sentencia& s) {
        const QString e = s.construida.trimmed().toUpper();
        const bool commit = s.ejecutada.trimmed().toUpper() == u"COMMIT";
        if (!registrado) {
            // The change travels as one statement list: its statements are seen one by one.
            registrado = EsRegistroDeLote(s.ejecutada);
            return;
        }
        if (!guardado) {
            guardado = commit;
            return;
        }
        const bool escritura = EsEscritura(e) || commit || e.startsWith(QLatin1String("SELECT ZQ_TERMINA_REPLICA("));
        if (muere == 0 || (escritura && ++escrituras == muere)) {
            fputs("PAUSA\n", stdout);
            fflush(stdout);
            for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
        }
    });
    QString tabla = QStringLiteral("V_MA_ARTICULOS");
    const ReplicacionPreparada replica = PreparaReplicacion(tabla, 2, {}, CondicionRonda(ronda));
    ASSERT_TRUE(replica.valida);
    ASSERT_EQ(replica.sentencias.size(), 1);
    bool fallo = false;
    long long nativo = 0;
    GActualizarDatoScript(CambioRonda(ronda) + replica.sentencias, fallo, nativo);
    ASSERT_FALSE(fallo);
    EnviaReplicacion(replica);
    Conexion::FijaGancho({});
    printf("LISTO %d %lld\n", escrituras, static_cast<long long>(guion->textos().size()));
}

TEST_F(ReplicacionCortada, MuertaEnCualquierEscrituraElLoteLlegaEnteroYUnaVez) {
    const quint32 semilla = qEnvironmentVariableIsSet("ZQ_SEMILLA") ? quint32(qEnvironmentVariableIntValue("ZQ_SEMILLA"))
                                                                     : QRandomGenerator::global()->generate() % 100000;
    SCOPED_TRACE("ZQ_SEMILLA=" + std::to_string(semilla));
    QRandomGenerator azar(semilla);
    constexpr int kRondas = 10;
    for (int ronda = 0; ronda < kRondas; ++ronda) {
        // The first round stops right after the change's COMMIT; random points after it; the last
        // two rounds stop at the target's COMMIT and at the company's end record.
        const int muere = ronda == 0             ? 0
                          : ronda == kRondas - 2 ? kEscriturasLote - 1
                          : ronda == kRondas - 1 ? kEscriturasLote
                                                 : int(azar.bounded(kEscriturasLote + 1));
        SCOPED_TRACE(QStringLiteral("ronda %1, escritura %2").arg(ronda).arg(muere).toStdString());
        PreparaRonda(ronda);
        ASSERT_NO_FATAL_FAILURE(MataHijoEn(ronda, muere));

        // The change stays committed with its batch; before the target's COMMIT was sent the
        // point of sale has none of the batch.
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE DESCRIPCION LIKE 'nuevo%' AND ") +
                        CondicionRonda(ronda))
                      .toInt(),
                  kFilasLote);
        const int nuevas = FilasEnTpv(ronda, QStringLiteral(" AND DESCRIPCION LIKE 'nuevo%'"));
        if (muere < kEscriturasLote) {
            EXPECT_EQ(nuevas, 0);
            EXPECT_EQ(FilasEnTpv(ronda), kFilasLote / 2);
            EXPECT_EQ(FilasEnTpv(ronda, QStringLiteral(" AND PRECIO = 1")), kFilasLote / 2);
        } else {
            EXPECT_EQ(nuevas, kFilasLote);
        }
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM REPLICA_LOTES WHERE FIN IS NULL")).toInt(), 1);

        // The next chance: start-up on even rounds, the next replication to the point of sale on odd ones.
        LimpiaSentencias();
        if (ronda % 2 == 0) {
            ReanudaReplicaciones();
        } else {
            Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('S%1', 'siguiente')").arg(ronda));
            QString tabla = QStringLiteral("V_MA_ARTICULOS");
            int operacion = 1;
            ActualizaGEmpresas(tabla, operacion, QStringLiteral("'S%1'").arg(ronda), QString(), QString(), QString(), QString(),
                               QString(), QString());
            EXPECT_EQ(EnTpv(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO = 'S%1'").arg(ronda)).toInt(), 1);
        }
        EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(FilasEnTpv(ronda), kFilasLote);
        EXPECT_EQ(FilasEnTpv(ronda, QStringLiteral(" AND DESCRIPCION LIKE 'nuevo%'")), kFilasLote);
        EXPECT_EQ(EnTpv(QStringLiteral("SELECT COUNT(*) FROM (SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE ") +
                        CondicionRonda(ronda) + QStringLiteral(" GROUP BY IDARTICULO HAVING COUNT(*) > 1) D"))
                      .toInt(),
                  0);
        for (int i : {0, kFilasLote - 1})
            EXPECT_DOUBLE_EQ(EnTpv(QStringLiteral("SELECT PRECIO FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1%2'")
                                       .arg(Prefijo(ronda))
                                       .arg(i, 3, 10, QLatin1Char('0')))
                                 .toDouble(),
                             ronda * 100 + i + 0.5);
        // Applied once: every batch marked once on the point of sale and ended in the company; a
        // batch the point of sale had committed is not sent again.
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM REPLICA_LOTES WHERE FIN IS NULL")).toInt(), 0);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM REPLICA_LOTES WHERE ERROR IS NOT NULL")).toInt(), 0);
        EXPECT_EQ(EnTpv(QStringLiteral("SELECT COUNT(*) FROM REPLICA_APLICADOS")).toInt(),
                  Valor(QStringLiteral("SELECT COUNT(*) FROM REPLICA_LOTES")).toInt());
        if (muere == kEscriturasLote) {
            for (const QString& s : Construidas())
                EXPECT_FALSE(EsEscritura(s) && s.contains(Prefijo(ronda))) << s.toStdString();
        }
        LiberaConexionesGrupo();
        if (HasFailure()) return;
    }
}

// A statement the point of sale refuses half way through a batch: none of the batch stays
// there, the refusal is shown once and the batch is closed with it, never sent again.
TEST_F(ReplicacionCortada, RechazoAMitadNoDejaNadaDelLote) {
    if (EnPostgres()) {
        tpv.Execute(QStringLiteral("ALTER TABLE V_MA_ARTICULOS ADD CONSTRAINT CK_CORTO CHECK (LENGTH(DESCRIPCION) < 10)"));
    } else {
        tpv.Execute(QStringLiteral("DROP TABLE V_MA_ARTICULOS"));
        tpv.Execute(QStringLiteral("CREATE TABLE V_MA_ARTICULOS (IDARTICULO VARCHAR(25) NOT NULL, DESCRIPCION VARCHAR(150), "
                                   "CONSTRAINT CK_CORTO CHECK (LENGTH(DESCRIPCION) < 10))"));
    }
    tpv.Execute(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('M1', 'viejo')"));
    Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('M1', 'nuevo')"));
    Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('M2', 'bastante largo')"));
    Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('M3', 'corto')"));
    QString tabla = QStringLiteral("V_MA_ARTICULOS");
    int operacion = 2;
    ActualizaGEmpresas(tabla, operacion, QString(), QString(), QString(), QString(), QString(), QString(),
                       QStringLiteral("IDARTICULO LIKE 'M%'"));
    ASSERT_EQ(guion->textos().size(), 1) << guion->textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(guion->textos()[0].startsWith(QLatin1String("Error en base de datos "))) << guion->textos()[0].toStdString();
    EXPECT_EQ(EnTpv(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS")).toInt(), 1);
    EXPECT_EQ(EnTpv(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = 'M1'")).toString().trimmed(),
              QStringLiteral("viejo"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM REPLICA_LOTES WHERE FIN IS NOT NULL AND ERROR IS NOT NULL")).toInt(), 1);

    // The next replication sends only its own row.
    Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('N1', 'otro')"));
    LimpiaSentencias();
    operacion = 1;
    ActualizaGEmpresas(tabla, operacion, QStringLiteral("'N1'"), QString(), QString(), QString(), QString(), QString(), QString());
    EXPECT_EQ(guion->textos().size(), 1) << guion->textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(EnTpv(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO = 'N1'")).toInt(), 1);
    for (const QString& s : Construidas()) EXPECT_FALSE(EsEscritura(s) && s.contains(QLatin1String("'M"))) << s.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM REPLICA_LOTES WHERE FIN IS NULL")).toInt(), 0);
}

// On a shared company server a batch another desk took to send (it holds the batch's lock) is
// left alone by this desk's start-up, and sent once that desk's session is gone; this desk may not
// end it meanwhile.
TEST_F(ReplicacionCortada, LoteQueOtroEscritorioEnviaNoSeToca) {
    if (!EnPostgres()) GTEST_SKIP() << "un escritorio es dueño de su archivo";
    PreparaRonda(0);
    ASSERT_NO_FATAL_FAILURE(MataHijoEn(0, 1));
    const QString lote = Valor(QStringLiteral("SELECT LOTE FROM REPLICA_LOTES WHERE FIN IS NULL")).toString().trimmed();
    ASSERT_FALSE(lote.isEmpty());
    Conexion otro;
    ParametrosConexion p = ServidorPostgres();
    p.base = basePostgres;
    otro.Open(p);
    ASSERT_TRUE(Recordset(otro.Execute(QStringLiteral("SELECT zq_toma_replica('%1')").arg(lote))).Campo(0).toBool());
    const QString pidOtro = Recordset(otro.Execute(QStringLiteral("SELECT pg_backend_pid()"))).Campo(0).toString();
    ReanudaReplicaciones();
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(FilasEnTpv(0, QStringLiteral(" AND DESCRIPCION LIKE 'nuevo%'")), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM REPLICA_LOTES WHERE FIN IS NULL")).toInt(), 1);
    EXPECT_THROW(db->gCnn().Execute(QStringLiteral("SELECT zq_termina_replica('%1', NULL)").arg(lote)), ExcepcionBD);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM REPLICA_LOTES WHERE FIN IS NULL")).toInt(), 1);
    otro.Close();
    for (int i = 0; i < 600 && Valor(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ") + pidOtro).toInt() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ReanudaReplicaciones();
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(FilasEnTpv(0, QStringLiteral(" AND DESCRIPCION LIKE 'nuevo%'")), kFilasLote);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM REPLICA_LOTES WHERE FIN IS NULL")).toInt(), 0);
}

// The point of sale's connection lost at the batch's first write: nothing of the batch stays
// there, the loss is shown, and the next replication sends the batch whole before its own.
TEST_F(ReplicacionCortada, ConexionPerdidaAMitadSeReenviaEntera) {
    if (!EnPostgres()) GTEST_SKIP() << "el servidor corta la sesión";
    PreparaRonda(0);
    for (const QString& sql : CambioRonda(0)) Ejecuta(sql);
    bool cortada = false;
    Conexion::FijaGancho([&](const Conexion::Sentencia& s) {
        if (cortada || !s.construida.startsWith(QLatin1String("UPDATE V_MA_ARTICULOS"))) return;
        cortada = true;
        const QString otras = QStringLiteral(" FROM pg_stat_activity WHERE datname = current_database() AND pid <> pg_backend_pid()");
        tpv.Execute(QStringLiteral("SELECT pg_terminate_backend(pid)") + otras);
        for (int i = 0; i < 600 && EnTpv(QStringLiteral("SELECT COUNT(*)") + otras).toInt() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    });
    QString tabla = QStringLiteral("V_MA_ARTICULOS");
    int operacion = 2;
    ActualizaGEmpresas(tabla, operacion, QString(), QString(), QString(), QString(), QString(), QString(), CondicionRonda(0));
    Conexion::FijaGancho({});
    ASSERT_TRUE(cortada);
    EXPECT_EQ(guion->textos().size(), 1) << guion->textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(FilasEnTpv(0), kFilasLote / 2);
    EXPECT_EQ(FilasEnTpv(0, QStringLiteral(" AND DESCRIPCION LIKE 'nuevo%'")), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM REPLICA_LOTES WHERE FIN IS NULL")).toInt(), 1);

    Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('S0', 'siguiente')"));
    operacion = 1;
    ActualizaGEmpresas(tabla, operacion, QStringLiteral("'S0'"), QString(), QString(), QString(), QString(), QString(), QString());
    EXPECT_EQ(guion->textos().size(), 1) << guion->textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(FilasEnTpv(0, QStringLiteral(" AND DESCRIPCION LIKE 'nuevo%'")), kFilasLote);
    EXPECT_EQ(EnTpv(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO = 'S0'")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM REPLICA_LOTES WHERE FIN IS NULL OR ERROR IS NOT NULL")).toInt(), 0);
    EXPECT_EQ(EnTpv(QStringLiteral("SELECT COUNT(*) FROM REPLICA_APLICADOS")).toInt(), 2);
}

}  // namespace
