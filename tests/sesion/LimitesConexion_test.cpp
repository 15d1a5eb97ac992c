// A desk's server connection carries the bounds of its database's settings to both ends: the
// server's longest wait for a lock and longest idle time inside a transaction and its TCP
// keep-alive for the session, and the desk's own keep-alive on its socket; without settings,
// their defaults. A bound that is no whole number in its range stops the connection with its
// key named.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QTemporaryDir>

#include <libpq-fe.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include "access/BaseServidor.h"
#include "common/BaseDePrueba.h"
#include "platform/utilidades/ArchivoIni.h"
#include "platform/utilidades/Identidad.h"
#include "sesion/Inicio.h"

namespace {

class LimitesConexion_ : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!EnPostgres()) GTEST_SKIP() << "the bounds are a server connection's";
        ASSERT_TRUE(programa.isValid() && datos.isValid());
        identidad::FijaCarpetaPrograma(programa.path());
        identidad::FijaCarpetaDatos(datos.path());
    }
    void TearDown() override {
        identidad::FijaCarpetaPrograma(QString());
        identidad::FijaCarpetaDatos(QString());
        BaseDePrueba::TearDown();
    }
    void Limite(const QString& clave, const QString& valor) {
        ASSERT_TRUE(ArchivoIni::GrabaValorIni(ArchivoBasesServidor(), basePostgres, clave, valor));
    }
    // The desk's connection opened again with the database's settings, as the start reads them.
    void Reabre() {
        FijaTlsBaseDatos(*db, basePostgres);
        db->gCnn().Close();
        db->OpenServerADODB(false, 3, QString(), false, true);
    }
    // The server's setting for this session, in its own unit (ms or s).
    QString Servidor(const char* nombre) {
        QSqlQuery q(db->gCnn().bd());
        if (!q.exec(QStringLiteral("SELECT setting FROM pg_settings WHERE name = '%1'").arg(QLatin1String(nombre))) || !q.next())
            return QStringLiteral("?");
        return q.value(0).toString();
    }
    // The desk's socket option.
    int Socket(int nivel, int opcion) {
        const int fd = PQsocket(static_cast<PGconn*>(db->gCnn().ManejadorPostgres()));
        int valor = -1;
        socklen_t largo = sizeof valor;
        if (fd < 0 || getsockopt(fd, nivel, opcion, &valor, &largo) != 0) return -1;
        return valor;
    }
    struct Esperado {
        const char* bloqueo;
        const char* inactivo;
        int idle, intervalo, intentos;
    };
    void Comprueba(const Esperado& e) {
        ASSERT_EQ(db->gCnn().State(), Conexion::adStateOpen);
        EXPECT_EQ(Servidor("lock_timeout"), e.bloqueo);
        EXPECT_EQ(Servidor("idle_in_transaction_session_timeout"), e.inactivo);
        EXPECT_EQ(Servidor("tcp_keepalives_idle"), QString::number(e.idle));
        EXPECT_EQ(Servidor("tcp_keepalives_interval"), QString::number(e.intervalo));
        EXPECT_EQ(Servidor("tcp_keepalives_count"), QString::number(e.intentos));
        EXPECT_EQ(Socket(SOL_SOCKET, SO_KEEPALIVE), 1);
        EXPECT_EQ(Socket(IPPROTO_TCP, TCP_KEEPIDLE), e.idle);
        EXPECT_EQ(Socket(IPPROTO_TCP, TCP_KEEPINTVL), e.intervalo);
        EXPECT_EQ(Socket(IPPROTO_TCP, TCP_KEEPCNT), e.intentos);
    }
    QTemporaryDir programa, datos;
};

TEST_F(LimitesConexion_, SinAjustesLosValoresPorDefecto) {
    {
        SCOPED_TRACE("la conexión de la prueba");
        Comprueba({"15000", "300000", 60, 10, 3});
    }
    Reabre();
    SCOPED_TRACE("abierta con los ajustes vacíos");
    Comprueba({"15000", "300000", 60, 10, 3});
}

TEST_F(LimitesConexion_, LosAjustesDeLaBaseLleganAlServidorYAlPuesto) {
    Limite(QStringLiteral("EsperaBloqueo"), QStringLiteral("7"));
    Limite(QStringLiteral("InactivoEnTransaccion"), QStringLiteral("120"));
    Limite(QStringLiteral("KeepAliveInactivo"), QStringLiteral("45"));
    Limite(QStringLiteral("KeepAliveIntervalo"), QStringLiteral("5"));
    Limite(QStringLiteral("KeepAliveIntentos"), QStringLiteral("4"));
    Reabre();
    Comprueba({"7000", "120000", 45, 5, 4});
    // Opened again after the connection was lost: the same bounds.
    ASSERT_TRUE(db->ReintentaConectar());
    SCOPED_TRACE("reabierta");
    Comprueba({"7000", "120000", 45, 5, 4});
}

TEST_F(LimitesConexion_, UnAjusteInvalidoNoConectaYDiceCual) {
    Limite(QStringLiteral("EsperaBloqueo"), QStringLiteral("15 -c lock_timeout=0"));
    guion->Responde(dlg::vbNo);
    const int mostrados = guion->textos().size();
    Reabre();
    EXPECT_FALSE(db->gOpenFlag);
    EXPECT_EQ(db->gCnn().State(), Conexion::adStateClosed);
    const QStringList textos = guion->textos().mid(mostrados);
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].contains(QStringLiteral("El ajuste de conexión EsperaBloqueo=\"15 -c lock_timeout=0\" no es válido: debe ser "
                                                  "un número entero de segundos entre 1 y 86400.")))
        << textos[0].toStdString();
    // Mended, the desk connects with it.
    Limite(QStringLiteral("EsperaBloqueo"), QStringLiteral("9"));
    Reabre();
    EXPECT_TRUE(db->gOpenFlag);
    Comprueba({"9000", "300000", 60, 10, 3});
}

}  // namespace
