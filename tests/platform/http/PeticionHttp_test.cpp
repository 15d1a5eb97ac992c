// The HTTP client against small HTTP servers the test starts on the loopback: redirects that
// leave the server are refused before anything reaches the other one, the overall deadline
// holds against a server that trickles bytes, and an answer over the size cap is refused
// without being read whole.
#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/http/PeticionHttp.h"

namespace {

// One plain HTTP server on an address of the loopback. Each request is read up to its blank
// line and handed to `atiende`, which answers on the socket.
class ServidorHttp {
public:
    explicit ServidorHttp(const char* direccion = "127.0.0.1") {
        // Port 0 lets the system pick a free port, so several servers can run side by side. A
        // constructor can't use ASSERT, so the outcome is kept in listo for the test to check.
        listo = servidor_.listen(QHostAddress(QString::fromLatin1(direccion)), 0);
        QObject::connect(&servidor_, &QTcpServer::newConnection, &servidor_, [this] {
            while (QTcpSocket* s = servidor_.nextPendingConnection()) {
                // Each connection has its own buffer, shared with the slot that fills it, so it
                // lives as long as the connection to the signal does.
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
                    *buffer += s->readAll();
                    // TCP may deliver a request in pieces, so nothing happens until the blank line
                    // has arrived; the next readyRead adds to what is already held. Removing fin +
                    // 4 bytes drops the headers together with the four bytes of the blank line.
                    const qsizetype fin = buffer->indexOf("\r\n\r\n");
                    if (fin < 0) return;
                    const QByteArray cabecera = buffer->left(fin);
                    buffer->remove(0, fin + 4);
                    // Recorded before atiende runs, so a request counts as having arrived even
                    // when no answer is ever set up for it.
                    peticiones << cabecera;
                    if (atiende) atiende(s, cabecera);
                });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString Base() const {
        return QStringLiteral("http://%1:%2").arg(servidor_.serverAddress().toString()).arg(servidor_.serverPort());
    }
    // The second word of the request line: "GET /final HTTP/1.1" gives "/final". QList's value()
    // returns an empty array when there is no second word.
    static QByteArray Ruta(const QByteArray& cabecera) { return cabecera.split(' ').value(1); }

    bool listo = false;
    QList<QByteArray> peticiones;
    std::function<void(QTcpSocket*, const QByteArray&)> atiende;

private:
    // No thread is started, so this server runs on the test's own thread. It can accept and answer
    // only while http::Envia, which the test is waiting on, lets Qt process events.
    QTcpServer servidor_;
};

// Each header in cabeceras must bring its own CR LF, since Content-Length is appended straight
// after it. The length is counted in bytes, so "llegó" counts as 6. Unlike abort(),
// disconnectFromHost() sends what is still pending before it closes.
void Responde(QTcpSocket* s, const QByteArray& estado, const QByteArray& cabeceras, const QByteArray& cuerpo) {
    s->write("HTTP/1.1 " + estado + "\r\n" + cabeceras + "Content-Length: " + QByteArray::number(cuerpo.size()) +
             "\r\nConnection: close\r\n\r\n" + cuerpo);
    s->disconnectFromHost();
}

http::Peticion Get(const QString& url) {
    http::Peticion p;
    p.metodo = "GET";
    p.url = QUrl(url);
    // The header gives the redirect test something to look for: it must still be there after a
    // redirect within the same server.
    p.cabeceras.append(std::pair<QByteArray, QByteArray>("Authorization", "Bearer secreto"));
    // Generous limits, so that a slow machine doesn't fail tests that aren't about time. The
    // deadline test lowers the ones it needs.
    p.esperas = {10000, 10000, 10000, 10000, 60000};
    return p;
}

TEST(PeticionHttp, RedireccionSoloAlMismoServidor) {
    ServidorHttp origen;
    ServidorHttp mismoHostOtroPuerto;
    ServidorHttp otroHost("127.0.0.2");
    ASSERT_TRUE(origen.listo && mismoHostOtroPuerto.listo);
    if (!otroHost.listo) GTEST_SKIP() << "127.0.0.2 is not on the loopback here";
    // The other servers would answer /final with a good page, so a client that wrongly followed a
    // redirect would get a received answer and a recorded request, and both checks would fail. The
    // handler set on origen here is replaced just below.
    for (ServidorHttp* s : {&origen, &mismoHostOtroPuerto, &otroHost})
        s->atiende = [](QTcpSocket* socket, const QByteArray& cabecera) {
            if (ServidorHttp::Ruta(cabecera) == "/final") Responde(socket, "200 OK", {}, "llegó");
        };
    origen.atiende = [&](QTcpSocket* s, const QByteArray& cabecera) {
        const QByteArray ruta = ServidorHttp::Ruta(cabecera);
        if (ruta == "/final") Responde(s, "200 OK", {}, "llegó");
        else if (ruta == "/local") Responde(s, "302 Found", "Location: /final\r\n", {});
        else if (ruta == "/puerto") Responde(s, "301 Moved Permanently", "Location: " + mismoHostOtroPuerto.Base().toUtf8() + "/final\r\n", {});
        else if (ruta == "/host") Responde(s, "307 Temporary Redirect", "Location: " + otroHost.Base().toUtf8() + "/final?token=x\r\n", {});
        else if (ruta == "/esquema") Responde(s, "302 Found", "Location: https://127.0.0.1:" + QByteArray::number(origen.Base().section(':', -1).toInt()) + "/final\r\n", {});
    };

    // Same server: followed, the headers still there.
    http::Respuesta r = http::Envia(Get(origen.Base() + "/local"));
    ASSERT_TRUE(r.recibida) << r.error.toStdString();
    EXPECT_EQ(r.estado, 200);
    EXPECT_EQ(r.texto, QStringLiteral("llegó"));
    // One request for /local and one for /final: the relative Location was resolved against the
    // same server.
    ASSERT_EQ(origen.peticiones.size(), 2);
    EXPECT_TRUE(origen.peticiones[1].contains("Authorization: Bearer secreto"));

    // destino is null for the scheme case because its target is origen itself, which has already
    // received requests, so an empty list can't be expected there.
    struct Caso { const char* ruta; ServidorHttp* destino; QString nombrado; };
    const Caso casos[] = {
        {"/host", &otroHost, otroHost.Base() + "/final"},
        {"/puerto", &mismoHostOtroPuerto, mismoHostOtroPuerto.Base() + "/final"},
        {"/esquema", nullptr, "https://127.0.0.1:" + origen.Base().section(':', -1) + "/final"},
    };
    for (const Caso& c : casos) {
        r = http::Envia(Get(origen.Base() + c.ruta));
        EXPECT_FALSE(r.recibida) << c.ruta;
        // The /host redirect points to "/final?token=x", but the expected message ends at
        // "/final": the query must stay out of the error text, as it may hold a secret.
        EXPECT_EQ(r.error, "El servidor redirigió la petición a otro destino: " + c.nombrado) << c.ruta;
        if (c.destino) EXPECT_TRUE(c.destino->peticiones.isEmpty()) << c.ruta;  // nothing reached it
    }
}

// Only a server nobody answers on counts as no connection; one that drops the request does not.
TEST(PeticionHttp, SinConexionDistintaDeConexionCortada) {
    ServidorHttp cortante;
    ASSERT_TRUE(cortante.listo);
    // The request is read in full before the socket is aborted, so a connection did exist. That is
    // what must keep sinConexion false.
    cortante.atiende = [](QTcpSocket* s, const QByteArray&) { s->abort(); };
    QTcpServer cerrado;
    // Listening for a moment gets a port number that is free; once the server is closed, nobody
    // answers on it and the connection is refused.
    ASSERT_TRUE(cerrado.listen(QHostAddress::LocalHost, 0));
    const QString sinNadie = QStringLiteral("http://127.0.0.1:%1/").arg(cerrado.serverPort());
    cerrado.close();
    struct Caso {
        QString url;
        bool sinConexion;
    } casos[] = {{sinNadie, true}, {cortante.Base() + "/", false}};
    for (const Caso& c : casos) {
        const http::Respuesta r = http::Envia(Get(c.url));
        EXPECT_FALSE(r.recibida) << c.url.toStdString();
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_EQ(r.sinConexion, c.sinConexion) << c.url.toStdString();
    }
}

TEST(PeticionHttp, ElPlazoTotalNoSeEstiraConCadaByte) {
    ServidorHttp lento;
    ASSERT_TRUE(lento.listo);
    lento.atiende = [&](QTcpSocket* s, const QByteArray&) {
        s->write("HTTP/1.1 200 OK\r\nContent-Length: 20\r\nConnection: close\r\n\r\n");
        auto* reloj = new QTimer(s);
        QObject::connect(reloj, &QTimer::timeout, s, [s] { s->write("x"); });
        // One byte every 800 ms would need 16 seconds for the promised 20. Each gap is far below
        // the 5000 ms wait for data, so only the total of 1500 ms can end the call, after the
        // first byte and before the second. The timer belongs to the socket and goes with it.
        reloj->start(800);
    };
    http::Peticion p = Get(lento.Base() + "/");
    p.esperas.recepcionMs = 5000;  // each byte comes well within the wait for data
    p.esperas.totalMs = 1500;
    const http::Respuesta r = http::Envia(p);
    EXPECT_FALSE(r.recibida);
    EXPECT_EQ(r.error, QStringLiteral("Se agotó el tiempo de espera de la operación"));
}

TEST(PeticionHttp, RespuestaMayorQueElLimiteSeCortaYRechaza) {
    constexpr qint64 k200MiB = 200LL * 1024 * 1024;
    constexpr qint64 kTrozo = 64 * 1024;
    // With a declared length the client can refuse from the headers alone; without one it has to
    // count what arrives. Both ways must end in the same error.
    for (const bool declarada : {false, true}) {
        ServidorHttp grande;
        ASSERT_TRUE(grande.listo);
        // Counts the bytes handed to the socket, not those the client read, so data waiting in
        // buffers is included. The bound at the end of the loop therefore leaves ample room above
        // the cap of 1 MiB while staying far below 200 MiB.
        qint64 escritos = 0;
        const QByteArray trozo(kTrozo, 'a');
        grande.atiende = [&](QTcpSocket* s, const QByteArray&) {
            s->write(declarada ? "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(k200MiB) + "\r\n\r\n"
                               : QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n"));
            // The next piece only as the client takes the last: the server never piles up the answer.
            const auto sigue = [&, s] {
                if (s->state() != QAbstractSocket::ConnectedState || s->bytesToWrite() > kTrozo || escritos >= k200MiB) return;
                escritos += s->write(trozo);
            };
            // Each bytesWritten signal triggers the next piece, and the direct call below sets the
            // chain going. It stops when the client disconnects or the full amount has been
            // written.
            QObject::connect(s, &QTcpSocket::bytesWritten, s, sigue);
            sigue();
        };
        const http::Respuesta r = http::Envia(Get(grande.Base() + "/"));
        EXPECT_FALSE(r.recibida) << declarada;
        EXPECT_TRUE(r.texto.isEmpty());
        // Get sets no limit of its own, so the 1048576 bytes in the message are the default cap of
        // the request.
        EXPECT_EQ(r.error, QStringLiteral("La respuesta del servidor supera el tamaño máximo permitido (1048576 bytes)")) << declarada;
        // The client let go early: the server got nowhere near the whole answer out.
        EXPECT_LT(escritos, 32 * 1024 * 1024) << declarada;
    }
}

// An HTTP error status is an answer, not a failed exchange: recibida is true, and status and body
// reach the caller, who decides what they mean.
TEST(PeticionHttp, CadaEstadoDeErrorLlegaAlLlamador) {
    ServidorHttp s;
    ASSERT_TRUE(s.listo);
    for (const QByteArray estado : {"400 Bad Request", "401 Unauthorized", "405 Method Not Allowed", "409 Conflict",
                                    "428 Precondition Required", "500 Internal Server Error", "503 Service Unavailable"}) {
        // The handler refers to the loop's own estado, so it is set anew on each turn and must not
        // be used after that turn ends.
        s.atiende = [&](QTcpSocket* socket, const QByteArray&) { Responde(socket, estado, {}, "motivo"); };
        const http::Respuesta r = http::Envia(Get(s.Base() + "/"));
        ASSERT_TRUE(r.recibida) << estado.toStdString() << ": " << r.error.toStdString();
        EXPECT_EQ(r.estado, estado.left(3).toInt());
        EXPECT_EQ(r.texto, "motivo");
    }
}

TEST(PeticionHttp, RespuestaDentroDelLimiteYLimitePropio) {
    ServidorHttp s;
    ASSERT_TRUE(s.listo);
    const QByteArray cuerpo(1000, 'z');
    s.atiende = [&](QTcpSocket* socket, const QByteArray&) { Responde(socket, "404 Not Found", {}, cuerpo); };
    http::Peticion p = Get(s.Base() + "/");
    // The cap is inclusive: a body of 1000 bytes passes with a limit of 1000 and is refused with
    // 999. The 404 shows that the limit works the same for an error status.
    p.limiteRespuesta = 1000;  // exactly at the cap: taken
    http::Respuesta r = http::Envia(p);
    ASSERT_TRUE(r.recibida) << r.error.toStdString();
    EXPECT_EQ(r.estado, 404);
    EXPECT_EQ(r.texto, QString::fromLatin1(cuerpo));
    p.limiteRespuesta = 999;
    r = http::Envia(p);
    EXPECT_FALSE(r.recibida);
    EXPECT_EQ(r.error, QStringLiteral("La respuesta del servidor supera el tamaño máximo permitido (999 bytes)"));
}

// Two addresses match when scheme, host and port do; path and query don't count. The host ignores
// case and a missing port means the scheme's default, so https without a port equals 443. "h.evil"
// must not match "h", which a comparison by prefix would accept.
TEST(PeticionHttp, MismoOrigen) {
    struct Caso { const char* a; const char* b; bool mismo; };
    const Caso casos[] = {
        {"https://api.ejemplo.com/v1", "https://API.ejemplo.com:443/otra", true},
        {"http://h:8080/a", "http://h:8080/b?x", true},
        {"https://h/a", "http://h/a", false},
        {"https://h/a", "https://h:8443/a", false},
        {"https://h/a", "https://h.evil/a", false},
    };
    for (const Caso& c : casos) EXPECT_EQ(http::MismoOrigen(QUrl(c.a), QUrl(c.b)), c.mismo) << c.a << " " << c.b;
}

}  // namespace
