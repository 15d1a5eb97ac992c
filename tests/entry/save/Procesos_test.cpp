// Desks as processes on one database: a desk killed (SIGKILL) at a statement of its save leaves
// a sound database with each document whole or absent and the numbering never behind; eight
// desks saving at once store each document once, whole, renumbering when another desk took
// the number first and pressing "GRABAR" again after giving up.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlQuery>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>

#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "entry/save/Conductor.h"
#include "entry/save/GrabacionComprobante.h"
#include "entry/save/Centros.h"
#include "entry/save/Documento.h"
#include "ledger/numbering/ModNumeracion.h"

using namespace prueba_grabacion;

namespace {

const char* kBase = "ZQ_HIJO_BASE";
const char* kModo = "ZQ_HIJO_MODO";

long long SiguienteNP();
bool Detenido(qint64 pid);

class Escritorios : public BaseDePrueba {
protected:
    Escritorios() { conDemo = true; }
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gUsuarioLogeado = QStringLiteral("DEMO");
        gUnegocio = QStringLiteral("   1");
        if (!qEnvironmentVariableIsSet(kBase)) {
            Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'MOTIVOSTOCKDEFAULT'");
            ListaAlPrecio(ArticulosDemo(), kPrecioDemo);
            CuentaDeCliente(kCuentaPrueba);
        }
        Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'MOTIVOSTOCKDEFAULT', '1', '')");
    }
    void TearDown() override {
        Conexion::FijaGancho({});
        BaseDePrueba::TearDown();
    }
    QString Base() const { return EnPostgres() ? basePostgres : archivo; }
    // This desk's connection opened again, waiting `segundos` at most for a lock.
    void EsperaBloqueo(int segundos) {
        db->gLimites.insert(QStringLiteral("EsperaBloqueo"), QString::number(segundos));
        db->gCnn().Close();
        db->OpenServerADODB(false, 3, QString(), false, true);
        ASSERT_TRUE(db->gOpenFlag);
    }
    // An order of 10 lines named `nombre`, and "GRABAR" on it; true when saved.
    struct Pedido {
        DocumentoEnMemoria d;
        conductor::PasosGrabar pasos;
        explicit Pedido(const QString& nombre) {
            Cabecera(d, "NP", SiguienteNP());
            Lineas(d, 10);
            d.FijaCampo("NOMBRE", nombre);
            pasos.graba = [this] {
                GrabacionComprobante g(d);
                g.Ejecuta();
            };
            pasos.renumera = [this] { d.FijaCampo("NUMERO", QStringLiteral("%1").arg(SiguienteNP(), 8, 10, QLatin1Char('0'))); };
        }
        bool Graba() { return conductor::Grabar(d, pasos); }
    };
    // The orders stored under a name: their numbers, each with its count of lines.
    QMap<long long, int> PedidosDe(const QString& nombre) {
        QMap<long long, int> r;
        Recordset rs = db->gCnn().Execute(QStringLiteral(
            "SELECT C.IDCOMPROBANTE, (SELECT COUNT(*) FROM V_MV_CPTEINSUMOS I WHERE I.TC = C.TC AND I.IDCOMPROBANTE = "
            "C.IDCOMPROBANTE) AS LINEAS FROM V_MV_CPTE C WHERE C.TC = 'NP' AND C.NOMBRE = '%1'").arg(nombre));
        for (; !rs.Eof(); rs.MoveNext()) r[rs.Campo(0).toString().mid(4, 8).toLongLong()] = rs.Campo(1).toInt();
        return r;
    }
    // Lines of orders whose header is not stored (rows sent ahead and left behind).
    int LineasSinCabecera() {
        return Valor("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS I WHERE I.TC = 'NP' AND NOT EXISTS (SELECT 1 FROM V_MV_CPTE C "
                     "WHERE C.TC = I.TC AND C.IDCOMPROBANTE = I.IDCOMPROBANTE)")
            .toInt();
    }

    // Waits until the child says `aviso` on its output, which it keeps in `salida`.
    static void EsperaAviso(QProcess& hijo, QByteArray& salida, const char* aviso) {
        while (!salida.contains(aviso) && hijo.state() == QProcess::Running) {
            hijo.waitForReadyRead(200);
            salida += hijo.readAllStandardOutput();
        }
        ASSERT_TRUE(salida.contains(aviso)) << salida.toStdString() << hijo.readAllStandardError().toStdString();
    }
    // A child of the mode "congela" started and stopped (SIGSTOP) inside its save, holding what
    // it locked: its process id in `pid`, 0 when it did not stop; its output in `salida`.
    std::unique_ptr<QProcess> HijoCongelado(const QString& modo, QByteArray& salida, qint64& pid) {
        std::unique_ptr<QProcess> hijo(Hijo(modo));
        pid = 0;
        if (!hijo->waitForStarted()) {
            ADD_FAILURE() << "el escritorio no arrancó";
            return hijo;
        }
        EsperaAviso(*hijo, salida, "PAUSA");
        if (HasFatalFailure()) return hijo;
        QElapsedTimer reloj;
        reloj.start();
        while (!Detenido(hijo->processId()) && reloj.elapsed() < 60000) QThread::msleep(20);
        if (Detenido(hijo->processId())) pid = hijo->processId();
        return hijo;
    }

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
    // Waits for every desk, each of which must end saying `listo`.
    void Esperan(std::vector<std::unique_ptr<QProcess>>& hijos, const char* listo) {
        for (auto& p : hijos) {
            ASSERT_TRUE(p->waitForFinished(900000));
            const QByteArray salida = p->readAllStandardOutput();
            EXPECT_TRUE(salida.contains(listo)) << salida.toStdString() << p->readAllStandardError().toStdString();
        }
    }
    // The desks' tickets (named "E<desk>-<sale>"), each of which must be stored once.
    int TicketsUnaVez() {
        Recordset rs = db->gCnn().Execute(QStringLiteral(
            "SELECT NOMBRE, COUNT(*) FROM V_MV_CPTE WHERE TC = 'TK' AND NOMBRE LIKE 'E%-%' GROUP BY NOMBRE"));
        int marcas = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            ++marcas;
            EXPECT_EQ(rs.Campo(1).toInt(), 1) << rs.Campo(0).toString().toStdString();
        }
        return marcas;
    }
    // Documents of type NP stored with their number of lines; the demo's pending order is not the desks'.
    QMap<QString, int> Pedidos() {
        QMap<QString, int> r;
        Recordset rs = db->gCnn().Execute(QStringLiteral(
            "SELECT C.IDCOMPROBANTE, (SELECT COUNT(*) FROM V_MV_CPTEINSUMOS I WHERE I.TC = C.TC AND I.IDCOMPROBANTE = "
            "C.IDCOMPROBANTE) AS LINEAS FROM V_MV_CPTE C WHERE C.TC = 'NP' AND C.IDCOMPROBANTE <> '000100000044X'"));
        for (; !rs.Eof(); rs.MoveNext()) r[rs.Campo(0).toString()] = rs.Campo(1).toInt();
        return r;
    }
};

// The read that locks the numbering rows of a type.
bool LeeNumeracionBloqueando(const Conexion::Sentencia& s) {
    // A login the server holds reads it through the server's function, which locks it.
    return s.construida.contains(QLatin1String("V_TA_CPTE WITH (UPDLOCK)"), Qt::CaseInsensitive) ||
           s.construida.contains(QLatin1String("zq_bloquea_numeracion("), Qt::CaseInsensitive);
}

// The number a desk proposes: the numbering row's next one, past the documents stored.
long long Siguiente(const QString& tc) {
    Recordset rs = gDB().gCnn().Execute(QStringLiteral(
        "SELECT MAX(IDCOMPROBANTE) FROM V_MV_CPTE WHERE TC = '%1' AND IDCOMPROBANTE LIKE '0001%X'").arg(tc));
    const long long guardado = rs.Eof() || rs.Campo(0).isNull() ? 0 : rs.Campo(0).toString().mid(4, 8).toLongLong();
    Recordset fila = gDB().gCnn().Execute(QStringLiteral("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '%1'").arg(tc));
    return std::max(guardado + 1, fila.Eof() ? 1 : fila.Campo(0).toLongLong());
}
long long SiguienteNP() { return Siguiente(QStringLiteral("NP")); }

// Some other session of the connection's database waits for a lock, as the server tells; asked for
// a minute at most.
bool OtraSesionEspera(const QSqlDatabase& bd) {
    QElapsedTimer reloj;
    reloj.start();
    do {
        QSqlQuery q(bd);
        if (q.exec(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND "
                                  "wait_event_type = 'Lock' AND pid <> pg_backend_pid()")) &&
            q.next() && q.value(0).toInt() > 0)
            return true;
        QThread::msleep(20);
    } while (reloj.elapsed() < 60000);
    return false;
}

// The bound the server holds for the statements of the connection now (statement_timeout, in
// milliseconds; 0 is none).
long long CotaDelServidor(const QSqlDatabase& bd) {
    QSqlQuery q(bd);
    if (!q.exec(QStringLiteral("SELECT setting FROM pg_settings WHERE name = 'statement_timeout'")) || !q.next()) return -1;
    return q.value(0).toLongLong();
}

// The child: opens the parent's database and does what its mode says.
TEST_F(Escritorios, Hijo) {
    if (!qEnvironmentVariableIsSet(kBase)) GTEST_SKIP() << "sólo como proceso hijo";
    const QStringList modo = qEnvironmentVariable(kModo).split(QLatin1Char(':'));
    db->gCnn().Close();
    db->gDbName = qEnvironmentVariable(kBase);
    // "cola:S": waits up to S seconds for a lock.
    if (modo.value(0) == u"cola") db->gLimites.insert(QStringLiteral("EsperaBloqueo"), modo.value(1));
    // Desks that race for numbers wait their turn however slow the machine is (a loaded or
    // sanitized run queues eight desks for longer than a shop's bound): what they show is the
    // numbering, not the bound, which the "cola" desks show.
    if (modo.value(0) == u"escritorio" || modo.value(0) == u"mostrador")
        db->gLimites.insert(QStringLiteral("EsperaBloqueo"), QStringLiteral("3600"));
    db->OpenServerADODB(false, 3, QString(), false, true);
    ASSERT_TRUE(db->gOpenFlag);
    if (modo.value(0) == u"muere") {
        // Saves one order (or, with "TK", one ticket paid at the counter), then stops for good
        // at the given statement of a second one.
        const QString donde = modo.value(1);
        const bool ticket = modo.value(2) == u"TK";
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
            if (ticket) {
                VentaMostrador(d, "TK", Siguiente(QStringLiteral("TK")), 5);
                AceptaCentrosDeCosto(*guion);
            } else {
                Cabecera(d, "NP", SiguienteNP());
                Lineas(d, 200);
            }
            GrabacionComprobante g(d);
            g.Ejecuta();
            ASSERT_FALSE(d.estado.mHayError) << guion->textos().join(" | ").toStdString();
        }
        return;
    }
    // "congela": one order of 10 lines that stops its own process (SIGSTOP) at the statement after
    // its save locked the numbering rows inside its transaction; let go on (SIGCONT), it ends.
    // "congela:COMMIT" stops at its COMMIT instead, holding all its save wrote.
    if (modo.value(0) == u"congela") {
        static bool bloqueada = false, detenida = false;
        static bool enConfirmacion = false;
        enConfirmacion = modo.value(1) == u"COMMIT";
        Conexion::FijaGancho([](const Conexion::Sentencia& s) {
            if (detenida) return;
            if (enConfirmacion) bloqueada = gDB().gCnn().NivelTransaccion() > 0 && s.ejecutada.trimmed() == u"COMMIT";
            if (bloqueada) {
                detenida = true;
                fputs("PAUSA\n", stdout);
                fflush(stdout);
                ::raise(SIGSTOP);
                return;
            }
            bloqueada = !enConfirmacion && gDB().gCnn().NivelTransaccion() > 0 && LeeNumeracionBloqueando(s);
        });
        DocumentoEnMemoria d;
        Cabecera(d, "NP", SiguienteNP());
        Lineas(d, 10);
        d.FijaCampo("NOMBRE", QStringLiteral("CONGELADO"));
        GrabacionComprobante g(d);
        g.Ejecuta();
        ASSERT_TRUE(detenida);
        ASSERT_FALSE(d.estado.mHayError) << guion->textos().join(" | ").toStdString();
        printf("LISTO\n");
        return;
    }
    // "cola:S": one order of 10 lines named "COLA", saved however long the desks before it hold it.
    if (modo.value(0) == u"cola") {
        Pedido pedido(QStringLiteral("COLA"));
        ASSERT_TRUE(pedido.Graba()) << guion->textos().join(" | ").toStdString();
        printf("LISTO\n");
        return;
    }
    // "suelta:MS": holds the numbering rows of the orders in a transaction until another session
    // is seen waiting for a lock, and MS milliseconds more; then lets them go.
    if (modo.value(0) == u"suelta") {
        Conexion& c = db->gCnn();
        c.BeginTrans();
        // As a desk's save holds them, whatever its login.
        BloqueaNumeracion(QStringLiteral("NP"));
        fputs("RETENIDO\n", stdout);
        fflush(stdout);
        ASSERT_TRUE(OtraSesionEspera(c.bd()));
        QThread::msleep(modo.value(1).toULong());
        c.CommitTrans();
        printf("SOLTADO\n");
        return;
    }
    // "mostrador:E:N": N tickets of 2 lines paid in cash, each marked with the desk and its ticket.
    if (modo.value(0) == u"mostrador") {
        const int escritorio = modo.value(1).toInt();
        const int cuantos = modo.value(2).toInt();
        for (int n = 1; n <= cuantos; ++n) {
            DocumentoEnMemoria d;
            VentaMostrador(d, "TK", Siguiente(QStringLiteral("TK")), 2);
            d.FijaCampo("NOMBRE", QStringLiteral("E%1-%2").arg(escritorio).arg(n));
            conductor::PasosGrabar pasos;
            pasos.graba = [&] {
                AceptaCentrosDeCosto(*guion);
                GrabacionComprobante g(d);
                g.Ejecuta();
            };
            pasos.renumera = [&] {
                d.FijaCampo("NUMERO", QStringLiteral("%1").arg(Siguiente(QStringLiteral("TK")), 8, 10, QLatin1Char('0')));
            };
            // Given up after five renumberings, or stopped because another desk posted the number
            // first (its sales entry is found while this one is built): pressed again.
            while (!conductor::Grabar(d, pasos)) {
                ASSERT_FALSE(guion->textos().isEmpty());
                const QString ultimo = guion->textos().last();
                ASSERT_TRUE(ultimo == conductor::TextoNumeracionDuplicada() ||
                            ultimo.startsWith(QLatin1String("El comprobante ya ha Sido Cargado. Asiento ")))
                    << guion->textos().join(" | ").toStdString();
                pasos.renumera();
            }
        }
        printf("LISTO\n");
        return;
    }
    // "numera:E:N:L": N tickets of L lines through the driver's attempts, pressed once each; prints
    // how many were given up and how many were refused as already loaded.
    if (modo.value(0) == u"numera") {
        const int escritorio = modo.value(1).toInt();
        const int cuantos = modo.value(2).toInt();
        const int lineas = modo.value(3).toInt();
        int abandonados = 0, cargados = 0, otros = 0;
        for (int n = 1; n <= cuantos; ++n) {
            DocumentoEnMemoria d;
            VentaMostrador(d, "TK", Siguiente(QStringLiteral("TK")), lineas);
            d.FijaCampo("NOMBRE", QStringLiteral("E%1-%2").arg(escritorio).arg(n));
            conductor::PasosGrabar pasos;
            pasos.graba = [&] {
                GrabacionComprobante g(d);
                g.Ejecuta();
            };
            pasos.renumera = [&] {
                d.FijaCampo("NUMERO", QStringLiteral("%1").arg(Siguiente(QStringLiteral("TK")), 8, 10, QLatin1Char('0')));
            };
            if (conductor::Grabar(d, pasos)) continue;
            const QString ultimo = guion->textos().value(guion->textos().size() - 1);
            if (ultimo == conductor::TextoNumeracionDuplicada()) ++abandonados;
            else if (ultimo.startsWith(QLatin1String("El comprobante ya ha Sido Cargado. Asiento "))) ++cargados;
            else ++otros;
            fprintf(stderr, "%s\n", qPrintable(guion->textos().join(QStringLiteral(" | "))));
        }
        printf("LISTO %d %d %d\n", abandonados, cargados, otros);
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

// Let go of a stopped process (SIGCONT) once `limite` passes, unless told first: a wait that
// never ends fails the test instead of holding it.
class Vigia {
public:
    Vigia(qint64 pid, std::chrono::seconds limite)
        : hilo_([this, pid, limite] {
              std::unique_lock<std::mutex> l(m_);
              if (!cv_.wait_for(l, limite, [this] { return fin_; })) {
                  vencido_ = true;
                  ::kill(static_cast<pid_t>(pid), SIGCONT);
              }
          }) {}
    ~Vigia() { Termina(); }
    // True when the limit passed first.
    bool Termina() {
        {
            std::lock_guard<std::mutex> l(m_);
            fin_ = true;
        }
        cv_.notify_all();
        if (hilo_.joinable()) hilo_.join();
        return vencido_;
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool fin_ = false;
    std::atomic<bool> vencido_{false};
    std::thread hilo_;
};

// The process is stopped (its state in /proc reads "T").
bool Detenido(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray stat = f.readAll();
    const qsizetype fin = stat.lastIndexOf(')');
    return fin > 0 && stat.mid(fin + 2, 1) == "T";
}

// A desk stopped (SIGSTOP) while its save holds the numbering rows holds another desk's save only
// as long as that desk's connection waits for a lock: it ends with its one box and stores
// nothing. Once the stopped desk goes on, both documents are whole under consecutive numbers.
TEST_F(Escritorios, UnEscritorioDetenidoNoDetieneLaGrabacionDeOtro) {
    if (!EnPostgres()) GTEST_SKIP() << "the bounded wait for a lock is the server's";
    const long long primero = SiguienteNP();
    QByteArray salida;
    qint64 pid = 0;
    const std::unique_ptr<QProcess> hijo = HijoCongelado(QStringLiteral("congela"), salida, pid);
    ASSERT_NE(pid, 0);

    EsperaBloqueo(2);
    if (HasFatalFailure()) return;
    Pedido este(QStringLiteral("ESTE"));
    const int mostrados = guion->textos().size();
    bool grabado = true;
    {
        Vigia vigia(pid, std::chrono::seconds(120));
        grabado = este.Graba();
        EXPECT_FALSE(vigia.Termina()) << "F2 esperó al escritorio detenido";
    }
    EXPECT_FALSE(grabado);
    EXPECT_EQ(guion->textos().mid(mostrados), QStringList{GrabacionComprobante::TextoNumeracionDetenida()});
    EXPECT_TRUE(PedidosDe(QStringLiteral("ESTE")).isEmpty());
    EXPECT_EQ(LineasSinCabecera(), 0);

    // The stopped desk goes on and ends its save; F2 again here saves under the next number.
    ::kill(static_cast<pid_t>(pid), SIGCONT);
    ASSERT_TRUE(hijo->waitForFinished(300000));
    salida += hijo->readAllStandardOutput();
    EXPECT_TRUE(salida.contains("LISTO")) << salida.toStdString() << hijo->readAllStandardError().toStdString();
    EXPECT_TRUE(este.Graba()) << guion->textos().join(" | ").toStdString();
    EXPECT_EQ(PedidosDe(QStringLiteral("CONGELADO")), (QMap<long long, int>{{primero, 10}}));
    EXPECT_EQ(PedidosDe(QStringLiteral("ESTE")), (QMap<long long, int>{{primero + 1, 10}}));
    EXPECT_EQ(LineasSinCabecera(), 0);
    EXPECT_EQ(Valor("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'NP'").toLongLong(), primero + 2);
}

// The numbering rows held by another desk's open transaction past the wait, at the read before
// the build or at the one under the save's transaction (after the rows sent ahead): the save
// ends with its one box and stores nothing; the document stays as it was, and F2 again saves it
// once the other desk is done.
TEST_F(Escritorios, NumeracionRetenidaPorOtroPuestoDaSuAvisoYNoGrabaNada) {
    if (!EnPostgres()) GTEST_SKIP() << "the bounded wait for a lock is the server's";
    EsperaBloqueo(1);
    if (HasFatalFailure()) return;
    const long long primero = SiguienteNP();
    for (int lectura : {1, 2}) {
        SCOPED_TRACE(lectura);
        const QString nombre = QStringLiteral("RETENIDO%1").arg(lectura);
        Conexion otro;
        otro.Open(ParametrosFixture());
        int vistas = 0;
        bool dentro = false;
        Conexion::FijaGancho([&](const Conexion::Sentencia& s) {
            if (dentro || !LeeNumeracionBloqueando(s) || ++vistas != lectura) return;
            dentro = true;
            otro.BeginTrans();
            otro.Execute(QStringLiteral("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WITH (UPDLOCK) WHERE CODIGO = 'NP'"));
            dentro = false;
        });
        Pedido pedido(nombre);
        const int mostrados = guion->textos().size();
        EXPECT_FALSE(pedido.Graba());
        Conexion::FijaGancho({});
        EXPECT_EQ(vistas, lectura);
        EXPECT_EQ(guion->textos().mid(mostrados), QStringList{GrabacionComprobante::TextoNumeracionDetenida()});
        EXPECT_TRUE(PedidosDe(nombre).isEmpty());
        EXPECT_EQ(LineasSinCabecera(), 0);
        otro.RollbackTrans();
        EXPECT_TRUE(pedido.Graba()) << guion->textos().join(" | ").toStdString();
        EXPECT_EQ(PedidosDe(nombre), (QMap<long long, int>{{primero + lectura - 1, 10}}));
    }
    EXPECT_EQ(Valor("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'NP'").toLongLong(), primero + 2);
}

// A desk in the queue for the numbering row behind two others (the first stopped at the COMMIT of
// its save, holding what it wrote; the second waiting for it far longer than this desk's
// EsperaBloqueo): every statement of this desk's save, from its read of the numbering rows before
// the build on, runs with no more than what the save has left as the server's bound, however the
// queue moves; the save ends with one box and its error row while the others still hold and wait.
// The wait is the numbering read's, or on a held login the server's save's (whose writes take
// the row). Once the stopped desk goes on, the three documents are whole under consecutive numbers.
TEST_F(Escritorios, EnColaTrasDosEscritoriosDaSuAvisoDentroDeSuEspera) {
    if (!EnPostgres()) GTEST_SKIP() << "the bounded wait for a lock is the server's";
    const long long primero = SiguienteNP();
    QByteArray salida;
    qint64 pid = 0;
    const std::unique_ptr<QProcess> detenido = HijoCongelado(QStringLiteral("congela:COMMIT"), salida, pid);
    ASSERT_NE(pid, 0);
    std::unique_ptr<QProcess> cola(Hijo(QStringLiteral("cola:600")));
    ASSERT_TRUE(cola->waitForStarted());
    if (!OtraSesionEspera(ConexionFixture().bd())) {
        cola->waitForFinished(5000);
        FAIL() << "la cola no espera: " << cola->readAllStandardOutput().toStdString() << cola->readAllStandardError().toStdString();
    }

    EsperaBloqueo(2);
    if (HasFatalFailure()) return;
    Ejecuta("DELETE FROM AUX_ERR");
    // The server's bound for the statements of the save that may wait: its read of the numbering
    // rows before the build and every read of its transaction (the server's save among them).
    QList<long long> cotas;
    Conexion::FijaGancho([&](const Conexion::Sentencia& s) {
        const bool enTransaccion = db->gCnn().NivelTransaccion() > 0;
        if ((!enTransaccion && LeeNumeracionBloqueando(s)) ||
            (enTransaccion && s.ejecutada.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)))
            cotas << CotaDelServidor(db->gCnn().bd());
    });
    Pedido este(QStringLiteral("ESTE"));
    const int mostrados = guion->textos().size();
    bool grabado = true;
    {
        Vigia vigia(pid, std::chrono::seconds(120));
        grabado = este.Graba();
        EXPECT_FALSE(vigia.Termina()) << "F2 esperó al escritorio detenido";
    }
    Conexion::FijaGancho({});
    EXPECT_FALSE(grabado);
    ASSERT_FALSE(cotas.isEmpty());
    for (long long cota : cotas) {
        EXPECT_GT(cota, 0);
        EXPECT_LE(cota, 2000);
    }
    // The desks before it are still there: one holding, one waiting.
    EXPECT_TRUE(OtraSesionEspera(ConexionFixture().bd()));
    EXPECT_EQ(detenido->state(), QProcess::Running);
    EXPECT_EQ(cola->state(), QProcess::Running);
    EXPECT_TRUE(PedidosDe(QStringLiteral("ESTE")).isEmpty());
    EXPECT_EQ(LineasSinCabecera(), 0);
    // The error row of a failed save: the wait that ran out, the server's text, what waited.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM AUX_ERR").toInt(), 1);
    EXPECT_EQ(Valor("SELECT ERROR FROM AUX_ERR").toLongLong(), errbd::kEsperaAgotada);
    const QString texto = Valor("SELECT DESCRIPCION FROM AUX_ERR").toString().trimmed();
    EXPECT_FALSE(texto.isEmpty());
    const QString sql = Valor("SELECT SQL FROM AUX_ERR").toString();
    const QStringList cajas = guion->textos().mid(mostrados);
    ASSERT_EQ(cajas.size(), 1) << cajas.join(" | ").toStdString();
    if (cajas[0] == GrabacionComprobante::TextoNumeracionDetenida()) {
        EXPECT_EQ(sql, SentenciaBloqueoNumeracion(QStringLiteral("NP")));
    } else {
        // The server's save waited: the refused save's box, with the server's code and text.
        EXPECT_TRUE(ComoCajero()) << cajas[0].toStdString();
        EXPECT_EQ(cajas[0], GrabacionComprobante::TextoGrabacionFallida(QStringLiteral("57014"), texto, false));
        EXPECT_TRUE(sql.startsWith(QLatin1String("BEGIN TRANSACTION "))) << sql.left(80).toStdString();
    }

    ::kill(static_cast<pid_t>(pid), SIGCONT);
    ASSERT_TRUE(detenido->waitForFinished(300000));
    salida += detenido->readAllStandardOutput();
    EXPECT_TRUE(salida.contains("LISTO")) << salida.toStdString() << detenido->readAllStandardError().toStdString();
    ASSERT_TRUE(cola->waitForFinished(300000));
    const QByteArray deLaCola = cola->readAllStandardOutput();
    EXPECT_TRUE(deLaCola.contains("LISTO")) << deLaCola.toStdString() << cola->readAllStandardError().toStdString();
    EXPECT_TRUE(este.Graba()) << guion->textos().join(" | ").toStdString();
    EXPECT_EQ(PedidosDe(QStringLiteral("CONGELADO")), (QMap<long long, int>{{primero, 10}}));
    EXPECT_EQ(PedidosDe(QStringLiteral("COLA")), (QMap<long long, int>{{primero + 1, 10}}));
    EXPECT_EQ(PedidosDe(QStringLiteral("ESTE")), (QMap<long long, int>{{primero + 2, 10}}));
    EXPECT_EQ(LineasSinCabecera(), 0);
}

// The waits of one save share its EsperaBloqueo: a save that waited at its read before the build
// (the other desk let the rows go a second after it saw it wait) has only the rest for its read in
// the transaction; there the rows are held again past it, and the save ends with its one box and
// its error row, storing nothing. F2 again saves it once they are let go.
TEST_F(Escritorios, LasEsperasDeUnaGrabacionCompartenSuTiempo) {
    if (!EnPostgres()) GTEST_SKIP() << "the bounded wait for a lock is the server's";
    constexpr long long kEspera = 6000, kPrimeraEspera = 1000;
    EsperaBloqueo(kEspera / 1000);
    if (HasFatalFailure()) return;
    Ejecuta("DELETE FROM AUX_ERR");
    const long long primero = SiguienteNP();
    std::unique_ptr<QProcess> suelta(Hijo(QStringLiteral("suelta:%1").arg(kPrimeraEspera)));
    ASSERT_TRUE(suelta->waitForStarted());
    QByteArray salida;
    EsperaAviso(*suelta, salida, "RETENIDO");
    if (HasFatalFailure()) return;
    Conexion otro;
    otro.Open(ParametrosFixture());
    QList<long long> cotas;
    bool dentro = false;
    Conexion::FijaGancho([&](const Conexion::Sentencia& s) {
        if (dentro || !LeeNumeracionBloqueando(s)) return;
        cotas << CotaDelServidor(db->gCnn().bd());
        // The read in the transaction: another desk holds the rows now.
        if (cotas.size() == 2) {
            dentro = true;
            otro.BeginTrans();
            otro.Execute(QStringLiteral("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WITH (UPDLOCK) WHERE CODIGO = 'NP'"));
            dentro = false;
        }
    });
    Pedido este(QStringLiteral("REPARTIDO"));
    const int mostrados = guion->textos().size();
    EXPECT_FALSE(este.Graba());
    Conexion::FijaGancho({});
    ASSERT_TRUE(suelta->waitForFinished(300000));
    salida += suelta->readAllStandardOutput();
    EXPECT_TRUE(salida.contains("SOLTADO")) << salida.toStdString() << suelta->readAllStandardError().toStdString();
    EXPECT_EQ(guion->textos().mid(mostrados), QStringList{GrabacionComprobante::TextoNumeracionDetenida()});
    ASSERT_EQ(cotas.size(), 2);
    EXPECT_GT(cotas[0], 0);
    EXPECT_LE(cotas[0], kEspera);
    // The first wait lasted longer than the other desk held the rows after it saw it.
    EXPECT_GT(cotas[1], 0);
    EXPECT_LE(cotas[1], kEspera - kPrimeraEspera);
    EXPECT_TRUE(PedidosDe(QStringLiteral("REPARTIDO")).isEmpty());
    EXPECT_EQ(LineasSinCabecera(), 0);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM AUX_ERR").toInt(), 1);
    EXPECT_EQ(Valor("SELECT ERROR FROM AUX_ERR").toLongLong(), errbd::kEsperaAgotada);
    EXPECT_TRUE(Valor("SELECT SQL FROM AUX_ERR").toString().startsWith(QLatin1String("BEGIN TRANSACTION ")));

    otro.RollbackTrans();
    EXPECT_TRUE(este.Graba()) << guion->textos().join(" | ").toStdString();
    EXPECT_EQ(PedidosDe(QStringLiteral("REPARTIDO")), (QMap<long long, int>{{primero, 10}}));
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

// Every ticket stored is whole: its lines, stock rows, sales entry, cost of goods, receipt and
// the receipt's entry; every entry balances and its number was claimed once.
void TicketsEnteros(const std::function<QVariant(const QString&)>& valor, int lineas) {
    Recordset rs = gDB().gCnn().Execute(QStringLiteral("SELECT IDCOMPROBANTE FROM V_MV_CPTE WHERE TC = 'TK'"));
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString id = rs.Campo(0).toString();
        SCOPED_TRACE(id.toStdString());
        const auto cuenta = [&](const char* sql) { return valor(QString::fromLatin1(sql).arg(id)).toInt(); };
        EXPECT_EQ(cuenta("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE TC = 'TK' AND IDCOMPROBANTE = '%1'"), lineas);
        EXPECT_EQ(cuenta("SELECT COUNT(*) FROM V_MV_STOCK WHERE TC = 'TK' AND IDCOMPROBANTE = '%1'"), lineas);
        EXPECT_EQ(cuenta("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'TK' AND NUMERO = SUBSTRING('%1', 5, 8)"), 3);
        EXPECT_EQ(cuenta("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'CMV' AND CPTE_ORIGEN = '%1'"), 2);
        EXPECT_EQ(cuenta("SELECT COUNT(*) FROM MV_APLICACION A JOIN V_MV_CPTE R ON R.TC = A.TC AND R.IDCOMPROBANTE = "
                         "A.IDCOMPROBANTE WHERE A.TC = 'CBCT' AND A.IDCOMPROBANTE_ORIGEN = '%1'"),
                  1);
    }
    // Every entry the desks wrote has its number claimed; the demo's pending supplier credit note
    // was stored without a save.
    Recordset e = gDB().gCnn().Execute(QStringLiteral(
        "SELECT TIPO_REG, MES_OPERATIVO, [NUMERO ASIENTO], SUM(CASE WHEN [DEBE-HABER] = 'D' THEN IMPORTE ELSE -IMPORTE END) "
        "FROM MV_ASIENTOS WHERE NOT (TC = 'NCPE' AND NUMERO = '00000002') GROUP BY TIPO_REG, MES_OPERATIVO, [NUMERO ASIENTO]"));
    int asientos = 0;
    for (; !e.Eof(); e.MoveNext()) {
        ++asientos;
        EXPECT_LT(std::abs(e.Campo(3).toDouble()), 0.2001) << e.Campo(0).toString().toStdString() << ' ' << e.Campo(2).toInt();
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS_NUMEROS")).toInt(), asientos);
}

TEST_F(Escritorios, MuertoEnCualquierSentenciaDeUnTicketDejaCadaVentaEnteraOAusente) {
    if (EnPostgres()) GTEST_SKIP() << "SQLite: el archivo es lo que queda tras la muerte del proceso";
    QStringList donde;
    for (int k = 1; k <= 30; ++k) donde << QString::number(k);
    donde << QStringLiteral("COMMIT");
    int detenidos = 0;
    for (const QString& k : donde) {
        SCOPED_TRACE(k.toStdString());
        std::unique_ptr<QProcess> p(Hijo(QStringLiteral("muere:") + k + QStringLiteral(":TK")));
        ASSERT_TRUE(p->waitForStarted());
        QByteArray salida;
        while (!salida.contains("PAUSA") && p->state() == QProcess::Running) {
            p->waitForReadyRead(200);
            salida += p->readAllStandardOutput();
        }
        if (salida.contains("PAUSA")) ++detenidos;
        if (p->state() == QProcess::Running) ::kill(static_cast<pid_t>(p->processId()), SIGKILL);
        p->waitForFinished();
        EXPECT_EQ(Valor("PRAGMA integrity_check").toString(), "ok");
        TicketsEnteros([this](const QString& sql) { return Valor(sql); }, 5);
        // The numbering rows hold the next numbers: never at or below a stored one.
        for (const char* tc : {"TK", "CBCT"})
            EXPECT_GT(Valor(QStringLiteral("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '%1'").arg(QLatin1String(tc))).toLongLong(),
                      Valor(QStringLiteral("SELECT MAX(NUMERO) FROM V_MV_CPTE WHERE TC = '%1'").arg(QLatin1String(tc))).toLongLong());
        if (HasFailure()) return;
    }
    // The save of a ticket has more than twenty statements: the child stopped inside it that often.
    EXPECT_GE(detenidos, 20);
}

TEST_F(Escritorios, OchoEscritoriosVendenEnMostradorSinRepetirNumeros) {
    // The desks meet on the same numbers from their first sales on: 25 each keep the race going
    // through the whole run, in half the time 50 took on a server.
    constexpr int kEscritorios = 8, kVentas = 25;
    std::vector<std::unique_ptr<QProcess>> hijos;
    for (int e = 1; e <= kEscritorios; ++e)
        hijos.emplace_back(Hijo(QStringLiteral("mostrador:%1:%2").arg(e).arg(kVentas)));
    Esperan(hijos, "LISTO");
    // Each desk's ticket is stored once, each with its own receipt.
    EXPECT_EQ(TicketsUnaVez(), kEscritorios * kVentas);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'CBCT'").toInt(), kEscritorios * kVentas);
    TicketsEnteros([this](const QString& sql) { return Valor(sql); }, 2);
    // Each sale's cost of goods under a number of its own.
    EXPECT_EQ(Valor("SELECT COUNT(DISTINCT NUMERO) FROM MV_ASIENTOS WHERE TC = 'CMV'").toInt(), kEscritorios * kVentas);
    // Entry numbers run without a gap in each register: a failed save used none.
    Recordset n = db->gCnn().Execute(QStringLiteral(
        "SELECT TIPO_REG, COUNT(*), MIN([NUMERO ASIENTO]), MAX([NUMERO ASIENTO]) FROM MV_ASIENTOS_NUMEROS "
        "GROUP BY TIPO_REG, MES_OPERATIVO, PERIODO"));
    for (; !n.Eof(); n.MoveNext())
        EXPECT_EQ(n.Campo(1).toInt(), n.Campo(3).toInt() - n.Campo(2).toInt() + 1) << n.Campo(0).toString().toStdString();
}

// Desks selling at the counter at once, each ticket pressed once: the number is taken under the
// numbering row's lock inside the save, so none is given up after the driver's attempts, none is
// refused as already loaded, and the numbers run without a repeat or a gap.
TEST_F(Escritorios, EscritoriosNumeranTicketsBajoBloqueoSinAbandonarNiRepetir) {
    constexpr int kEscritorios = 4, kVentas = 10, kLineas = 20;
    // Without cost-centre accounts: no window opens, as at most counters.
    Ejecuta("DELETE FROM MA_CUENTASCCOSTO");
    Ejecuta("UPDATE MA_CUENTAS SET CC_DIST = NULL");
    const long long primero = Siguiente(QStringLiteral("TK"));
    std::vector<std::unique_ptr<QProcess>> hijos;
    for (int e = 1; e <= kEscritorios; ++e)
        hijos.emplace_back(Hijo(QStringLiteral("numera:%1:%2:%3").arg(e).arg(kVentas).arg(kLineas)));
    Esperan(hijos, "LISTO 0 0 0");
    EXPECT_EQ(TicketsUnaVez(), kEscritorios * kVentas);
    // The numbers run from the first proposed, none twice, none missing.
    Recordset n = db->gCnn().Execute(QStringLiteral(
        "SELECT COUNT(*), COUNT(DISTINCT IDCOMPROBANTE), MIN(IDCOMPROBANTE), MAX(IDCOMPROBANTE) FROM V_MV_CPTE WHERE TC = 'TK'"));
    ASSERT_FALSE(n.Eof());
    EXPECT_EQ(n.Campo(0).toInt(), kEscritorios * kVentas);
    EXPECT_EQ(n.Campo(1).toInt(), kEscritorios * kVentas);
    EXPECT_EQ(n.Campo(2).toString().mid(4, 8).toLongLong(), primero);
    EXPECT_EQ(n.Campo(3).toString().mid(4, 8).toLongLong(), primero + kEscritorios * kVentas - 1);
    TicketsEnteros([this](const QString& sql) { return Valor(sql); }, kLineas);
}

}  // namespace
