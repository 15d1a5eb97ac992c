// The server companion's launches against a companion the test starts on 127.0.0.1 (HTTPS with
// the test certificate), the browser start seen through a fake launcher.
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSslServer>
#include <QSslSocket>
#include <QUrlQuery>

#include "access/Configuracion.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "common/PeticionHttpPrueba.h"
#include "routines/Lanzador.h"
#include "sync/ModOrloCore.h"

namespace {

// A file that cannot be opened gives an empty array, not a test failure at this point.
QByteArray Fixture(const char* nombre) {
    QFile f(QStringLiteral(ZELQUOR_DIR_FIXTURES "/pagos/") + QString::fromLatin1(nombre));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The companion: each request takes the next scripted answer (the last one stays); a status of
// 0 never answers.
class CompanionFalso : public QObject {
public:
    struct Respuesta {
        int estado;
        QByteArray cuerpo;
    };
    // The first callback handles arriving bytes, the second forgets a socket's buffer. Bytes are
    // gathered per socket because a request may arrive in several pieces; only complete requests
    // are taken out, recorded and answered.
    CompanionFalso() {
        EscuchaHttps(
            servidor_, Fixture("servidor.pem"), Fixture("servidor.key"), this,
            [this](QSslSocket* s) {
                QByteArray& b = buffers_[s];
                b += s->readAll();
                PeticionHttpPrueba p;
                while (TomaPeticionHttp(b, p)) {
                    peticiones << p;
                    // With no script the answer is 200 with ticket T. With {428, 200} the first
                    // request gets 428 and each later one 200, since the last entry is read but
                    // not removed.
                    const Respuesta r = respuestas.isEmpty() ? Respuesta{200, "T"} : respuestas.size() > 1 ? respuestas.takeFirst()
                                                                                                          : respuestas.first();
                    // The request is still recorded, but the socket stays open and silent, so the
                    // client has to run into its own time limit.
                    if (r.estado == 0) continue;
                    // The length is counted in bytes of the body, so the client knows where the
                    // text ends.
                    s->write("HTTP/1.1 " + QByteArray::number(r.estado) + " X\r\nContent-Type: text/plain\r\nContent-Length: " +
                             QByteArray::number(r.cuerpo.size()) + "\r\nConnection: close\r\n\r\n" + r.cuerpo);
                    s->flush();
                    // Qt sends the bytes still waiting before it closes, so the answer is not cut
                    // short.
                    s->disconnectFromHost();
                }
            },
            [this](QSslSocket* s) { buffers_.remove(s); });
    }
    // The port is read from the running server, so no fixed port is needed and the address changes
    // between runs.
    QString Direccion() const { return QStringLiteral("https://127.0.0.1:%1").arg(servidor_.serverPort()); }

    // Tests fill this before the launch they script, and read peticiones afterwards in order of
    // arrival.
    QList<Respuesta> respuestas;
    QList<PeticionHttpPrueba> peticiones;

private:
    QSslServer servidor_;
    QHash<QSslSocket*, QByteArray> buffers_;
};

// Googletest builds a new fixture object for each test, so every test starts with its own
// companion, empty scripts and records, and a launcher that works.
class OrloCore : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        // The base setup may have skipped or failed, for instance leaving db unusable, and a
        // return from there does not stop this method by itself.
        if (IsSkipped() || HasFatalFailure()) return;
        // The companion's certificate is issued for tests, so its authority has to be trusted here
        // or the HTTPS handshake would be refused.
        orlocore::FijaCertificadosConfiables(QSslCertificate::fromData(Fixture("ca.pem")));
        db->gServidor = QStringLiteral("srv-central");
        db->gDbName = QStringLiteral("EMPRESA");
        db->gUsuario = QStringLiteral("DEMO");
        // The values are chosen to need encoding: a bare & would end the form field early, and the
        // user password below adds a non-ASCII letter and a space.
        db->gUserPassWord = QStringLiteral("clave&sql");
        gUsuarioLogeado = QStringLiteral("ANA");
        gPasswordUsuario = QStringLiteral("ñandú 1");
        // Stands in for starting a program: it records program and arguments joined by spaces and
        // gives a non-zero id for success or 0 for failure. The flag is read at each launch, so a
        // test can set it after SetUp.
        FijaLanzadorProgramas([this](const QString& programa, const QStringList& argumentos) -> qint64 {
            lanzados << (programa + QLatin1Char(' ') + argumentos.join(QLatin1Char(' ')));
            return lanzadorFalla ? 0 : 4321;
        });
    }
    // Builds a command that counts as a companion launch: a quoted --app address with a module
    // path and directo=1. The trailing fragment must not end up in the module or the address
    // called.
    QString Comando(const QString& modulo = QStringLiteral("ventas/pedidos")) const {
        return QStringLiteral("msedge --app=\"") + companion.Direccion() + QLatin1Char('/') + modulo +
               QStringLiteral("?directo=1#x\"");
    }
    // The form fields of a request, in order.
    static QStringList Campos(const PeticionHttpPrueba& p) {
        // Only the names are kept, so a test can pin the exact set and order of fields; an
        // unexpected extra field fails the comparison.
        QStringList r;
        for (const QString& par : QString::fromUtf8(p.cuerpo).split(QLatin1Char('&'))) r << par.section(QLatin1Char('='), 0, 0);
        return r;
    }
    // Gives the decoded value, to compare with the original text. The encoded form on the wire
    // needs a separate check on the raw body.
    static QString Campo(const PeticionHttpPrueba& p, const char* nombre) {
        const QUrlQuery q(QString::fromUtf8(p.cuerpo));
        return q.queryItemValue(QString::fromLatin1(nombre), QUrl::FullyDecoded);
    }

    CompanionFalso companion;
    QStringList lanzados;
    bool lanzadorFalla = false;
};

// Letters, digits and - . _ ~ stay; everything else becomes the percent form of its UTF-8 bytes.
// The emoji is two units in a QString but must come out as one four-byte sequence, not as two
// encoded halves.
TEST(OrloCoreTextos, CodificaUrl) {
    const std::pair<const char*, const char*> casos[] = {
        {"a b/ñ", "a%20b%2F%C3%B1"},
        {"AZaz09-._~", "AZaz09-._~"},
        {"&=+?", "%26%3D%2B%3F"},
        {"€", "%E2%82%AC"},
        {"😀", "%F0%9F%98%80"},
        {"", ""},
    };
    for (const auto& [texto, codificado] : casos) EXPECT_EQ(CodificaUrl(QString::fromUtf8(texto)), QString::fromUtf8(codificado)) << texto;
}

// The three functions work as a chain: the address is cut out of the command, then base and module
// are cut out of that address. The rows fix the edge cases: the switch matches in any letter case,
// quotes let a space through, a missing closing quote takes the rest, and an address without a
// scheme gives neither base nor module.
TEST(OrloCoreTextos, ExtraeDireccionBaseYModulo) {
    struct Caso {
        const char* comando;
        const char* url;
        const char* base;
        const char* modulo;
    };
    const Caso casos[] = {
        {"msedge --app=https://orlo.com:8443/ventas/pedidos?directo=1&x=2", "https://orlo.com:8443/ventas/pedidos?directo=1&x=2",
         "https://orlo.com:8443", "ventas/pedidos"},
        {"msedge --APP=\"http://h/a b?directo=1\" --otra", "http://h/a b?directo=1", "http://h", "a b"},
        {"msedge --app='https://h/m#frag' resto", "https://h/m#frag", "https://h", "m"},
        {"msedge --app=https://h", "https://h", "https://h", ""},
        {"msedge --app=\"https://h/sin-cierre", "https://h/sin-cierre", "https://h", "sin-cierre"},
        {"msedge --app=   ", "", "", ""},
        {"msedge https://h/m", "", "", ""},
        {"msedge --app=sin-esquema/m", "sin-esquema/m", "", ""},
    };
    for (const Caso& c : casos) {
        const QString url = ExtraeUrlApp(QString::fromUtf8(c.comando));
        EXPECT_EQ(url, QString::fromUtf8(c.url)) << c.comando;
        EXPECT_EQ(ExtraeBaseUrl(url), QString::fromUtf8(c.base)) << c.comando;
        EXPECT_EQ(ExtraeModuloUrl(url), QString::fromUtf8(c.modulo)) << c.comando;
    }
}

TEST_F(OrloCore, TicketAbreElModuloEnElNavegador) {
    // The blanks and line break around the ticket must be trimmed, while its + and / must be
    // encoded when it goes into the address: TK+1/2 becomes TK%2B1%2F2.
    companion.respuestas = {{200, " TK+1/2 \n"}};
    ASSERT_TRUE(AbrirOrloCore(Comando(), true));
    ASSERT_EQ(companion.peticiones.size(), 1);
    const PeticionHttpPrueba& p = companion.peticiones[0];
    EXPECT_EQ(p.metodo, "POST");
    EXPECT_EQ(p.ruta, "/api/vb6/auth-ticket");
    EXPECT_EQ(p.Cabecera("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
    EXPECT_EQ(p.Cabecera("Accept"), "text/plain");
    // No base id is stored at this point, so the list must end without idBaseCentral.
    EXPECT_EQ(Campos(p), (QStringList{"servidor", "baseDatos", "usuarioSql", "passwordSql", "usuarioSistema", "passwordSistema",
                                      "modulo", "nombreSesion"}));
    EXPECT_EQ(Campo(p, "passwordSql"), "clave&sql");
    EXPECT_EQ(Campo(p, "passwordSistema"), QStringLiteral("ñandú 1"));
    EXPECT_EQ(Campo(p, "modulo"), "ventas/pedidos");
    EXPECT_EQ(Campo(p, "nombreSesion"), "ZelquorMain|ANA|CAJA01");
    // Checked on the raw body, because a decoded value would hide a wrong encoding: ñ must be the
    // two bytes C3 B1 and the space %20, and the & right after closes the field.
    EXPECT_TRUE(p.cuerpo.contains("passwordSistema=%C3%B1and%C3%BA%201&")) << p.cuerpo.toStdString();
    EXPECT_EQ(lanzados, QStringList{ProgramaEdge() + QStringLiteral(" --app=") + companion.Direccion() +
                                    QStringLiteral("/vb6/consume?t=TK%2B1%2F2")});
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(QLatin1Char('|')).toStdString();
}

// False means the command was not taken as a companion launch. The three commands lack, in turn,
// directo=1, a module, and the --app address itself; none may cause a request or a browser start.
TEST_F(OrloCore, NoEsUnLanzamientoDelCompanion) {
    for (const QString& c : {QStringLiteral("msedge --app=https://orlo/ventas"), QStringLiteral("msedge --app=https://orlo/?directo=1"),
                             QStringLiteral("msedge")})
        EXPECT_FALSE(AbrirOrloCore(c, true)) << c.toStdString();
    EXPECT_TRUE(companion.peticiones.isEmpty());
    EXPECT_TRUE(lanzados.isEmpty());
}

TEST_F(OrloCore, RespuestasDeErrorDanSuMensajeYPista) {
    const std::pair<int, const char*> casos[] = {
        {400, "Pista: La solicitud llego a OrloCore, pero algun dato enviado no es valido."},
        {401, "Pista: OrloCore rechazo las credenciales o permisos."},
        {403, "Pista: OrloCore rechazo las credenciales o permisos."},
        {404, "Pista: No existe el endpoint en esa URL."},
        {405, "Pista: El endpoint existe, pero no acepta POST."},
        {503, "Pista: OrloCore recibio la solicitud pero fallo del lado servidor."},
        {418, "Pista: Revisar respuesta HTTP y logs de OrloCore."},
    };
    for (const auto& [estado, pista] : casos) {
        // The old script is destroyed before its successor is built, so the two never exist
        // together, and the list of shown boxes starts empty for each status.
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        // The body has 603 bytes; the box may quote only the first 500, so "fin" must not appear.
        companion.respuestas = {{estado, QByteArray(600, 'x') + "fin"}};
        // True even though no ticket came: the launch was recognised and its failure already told
        // to the user.
        EXPECT_TRUE(AbrirOrloCore(Comando(), true));
        ASSERT_EQ(guion->mostrados().size(), 1) << estado;
        const dlg::Mostrado& m = guion->mostrados()[0];
        EXPECT_EQ(m.titulo, "OrloCore");
        // The first arg fills %1 with the status; the second fills both places marked %2 with the
        // companion's address.
        const QString esperado = QStringLiteral("No se pudo obtener el ticket de OrloCore.\r\n\r\nHTTP: %1\r\nURL llamada: %2/api/vb6/auth-ticket\r\n"
                                                "URL base: %2\r\nModulo: ventas/pedidos\r\nServidor/Base SQL: srv-central / EMPRESA\r\n"
                                                "Usuario sistema: ANA\r\n\r\n")
                                     .arg(estado)
                                     .arg(companion.Direccion());
        EXPECT_TRUE(m.texto.startsWith(esperado + QString::fromUtf8(pista))) << m.texto.toStdString();
        // Including the heading in the expected ending pins the cut at exactly 500 characters: one
        // more or one less would break the match.
        EXPECT_TRUE(m.texto.endsWith(QStringLiteral("\r\n\r\nRespuesta OrloCore:\r\n") + QString(500, QLatin1Char('x'))))
            << estado;
        // The box names server, database and user, but must show neither the SQL password nor the
        // user's password.
        EXPECT_FALSE(m.texto.contains(QLatin1String("clave&sql")) || m.texto.contains(QStringLiteral("ñandú")));
    }
    EXPECT_TRUE(lanzados.isEmpty());
}

TEST_F(OrloCore, RespuestaVaciaOSinNavegador) {
    // A 200 with a blank body counts as no ticket, so the browser must not be started with an
    // empty one.
    companion.respuestas = {{200, "  "}};
    EXPECT_TRUE(AbrirOrloCore(Comando(), true));
    EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("OrloCore no devolvio ticket.")});
    EXPECT_TRUE(lanzados.isEmpty());

    guion.reset();
    guion = std::make_unique<dlg::Guion>();
    companion.respuestas = {{200, "abc"}};
    // The ticket now arrives but the launcher returns 0, which leads to the browser message with
    // the address, so the user can still see where it was meant to go.
    lanzadorFalla = true;
    EXPECT_TRUE(AbrirOrloCore(Comando(), true));
    const QString url = companion.Direccion() + QStringLiteral("/vb6/consume?t=abc");
    EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("No se pudo abrir OrloCore en modo app de Edge.\r\nURL: ") + url +
                                           QStringLiteral("\r\nComando: msedge --app=") + url +
                                           QStringLiteral("\r\nCodigo ShellExecute: 2")});
    // Without messages nothing is shown, and the launch still counts as handled.
    guion.reset();
    guion = std::make_unique<dlg::Guion>();
    // The launcher still fails and the companion still answers abc, so the only difference from
    // the run above is the false argument.
    EXPECT_TRUE(AbrirOrloCore(Comando(), false));
    EXPECT_TRUE(guion->textos().isEmpty());
}

// A 428 answer means the companion needs the base id. The launch asks for it, stores it and sends
// the request again, and a later launch sends the stored id at once.
TEST_F(OrloCore, IdDeBasePedidoUnaVezYGuardado) {
    companion.respuestas = {{428, "falta id"}, {200, "T1"}};
    // The blanks around the answer must go: both the request and the stored value have 12.
    guion->RespondeTexto(QStringLiteral(" 12 "));
    EXPECT_TRUE(AbrirOrloCore(Comando(), true));
    ASSERT_EQ(companion.peticiones.size(), 2);
    EXPECT_FALSE(companion.peticiones[0].cuerpo.contains("idBaseCentral"));
    EXPECT_TRUE(companion.peticiones[1].cuerpo.endsWith("&idBaseCentral=12")) << companion.peticiones[1].cuerpo.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'ORLOCORE_IDBASE'")).toString().trimmed(), "12");
    EXPECT_EQ(lanzados.size(), 1);
    // One box in all, the prompt itself: success after the second request adds no message.
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_EQ(guion->mostrados()[0].tipo, "InputBox");
    EXPECT_EQ(guion->mostrados()[0].titulo, "OrloCore - Falta un dato de configuracion");

    // A second 428 after the id was given: the message, not a second prompt.
    guion.reset();
    guion = std::make_unique<dlg::Guion>();
    companion.peticiones.clear();
    // A single scripted entry stays, so the 428 answers both the first request and the retry.
    companion.respuestas = {{428, ""}};
    guion->RespondeTexto(QStringLiteral("13"));
    EXPECT_TRUE(AbrirOrloCore(Comando(), true));
    ASSERT_EQ(companion.peticiones.size(), 2);
    // This request goes out before any prompt, so its 12 can only come from the configuration
    // table.
    EXPECT_TRUE(companion.peticiones[0].cuerpo.endsWith("&idBaseCentral=12")) << companion.peticiones[0].cuerpo.toStdString();
    EXPECT_TRUE(companion.peticiones[1].cuerpo.endsWith("&idBaseCentral=13")) << companion.peticiones[1].cuerpo.toStdString();
    // The corrected id is stored over the old one, in the key's one row.
    EXPECT_EQ(Valor(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'ORLOCORE_IDBASE'")).toString().trimmed(), "13");
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE CLAVE = 'ORLOCORE_IDBASE'")).toInt(), 1);
    ASSERT_EQ(guion->mostrados().size(), 2);
    EXPECT_EQ(guion->mostrados()[0].tipo, "InputBox");
    EXPECT_TRUE(guion->mostrados()[1].texto.contains(
        QStringLiteral("Pista: Falta configurar Cfg(\"ORLOCORE_IDBASE\") en este equipo (Id de la base en ORLO_CENTRAL).")));
}

// The database refuses to change the stored id: the box says so, the old id stays and the
// companion is not asked again with it.
TEST_F(OrloCore, IdDeBaseQueNoSeGuardaLoDice) {
    // A row must exist already, so that saving the new id becomes an update, the operation the
    // trigger below refuses.
    GrabaAjusteAdministrador(QStringLiteral("ORLOCORE_IDBASE"), QStringLiteral("7"));
    QSqlQuery q(ConexionFixture().bd());
    // PostgreSQL needs a trigger function plus a trigger, while the other branch puts the
    // condition and RAISE(ABORT) in the trigger itself. Both trim the key before comparing, and
    // both raise the same text, which the box is later checked for.
    if (EnPostgres()) {
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE FUNCTION bloquea_idbase() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                          "IF btrim(OLD.CLAVE) = 'ORLOCORE_IDBASE' THEN RAISE EXCEPTION 'ajuste bloqueado'; END IF; "
                                          "RETURN NEW; END $$")))
            << q.lastError().text().toStdString();
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER bloquea_idbase BEFORE UPDATE ON TA_CONFIGURACION "
                                          "FOR EACH ROW EXECUTE FUNCTION bloquea_idbase()")))
            << q.lastError().text().toStdString();
    } else {
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER bloquea_idbase BEFORE UPDATE ON TA_CONFIGURACION "
                                          "WHEN trim(OLD.CLAVE) = 'ORLOCORE_IDBASE' BEGIN SELECT RAISE(ABORT, 'ajuste bloqueado'); END")))
            << q.lastError().text().toStdString();
    }
    companion.respuestas = {{428, ""}};
    guion->RespondeTexto(QStringLiteral("13"));
    EXPECT_TRUE(AbrirOrloCore(Comando(), true));
    // One request only: after the failed save the launch stops instead of retrying with 13 or 7.
    ASSERT_EQ(companion.peticiones.size(), 1);
    EXPECT_TRUE(companion.peticiones[0].cuerpo.endsWith("&idBaseCentral=7")) << companion.peticiones[0].cuerpo.toStdString();
    ASSERT_EQ(guion->mostrados().size(), 2);
    EXPECT_EQ(guion->mostrados()[0].tipo, "InputBox");
    const dlg::Mostrado& m = guion->mostrados()[1];
    EXPECT_EQ(m.titulo, "OrloCore");
    // The mask keeps the icon part of the box's flags, so the check does not depend on which
    // buttons are shown.
    EXPECT_EQ(m.botones & 0xF0, dlg::vbCritical);
    EXPECT_TRUE(m.texto.startsWith(QStringLiteral("No se pudo guardar el Id de base.\r\n"))) << m.texto.toStdString();
    EXPECT_TRUE(m.texto.contains(QStringLiteral("ajuste bloqueado"))) << m.texto.toStdString();
    // The refused update leaves the earlier 7 in place.
    EXPECT_EQ(Valor(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'ORLOCORE_IDBASE'")).toString().trimmed(), "7");
    EXPECT_TRUE(lanzados.isEmpty());
}

// Each answer fails at a different point: empty, not a number, zero, negative, and finally
// 99999999999, which is a positive number but beyond the 32-bit limit of 2147483647 and is
// reported as a failed save.
TEST_F(OrloCore, IdDeBaseInvalido) {
    const std::pair<const char*, const char*> casos[] = {
        {"", "No se configuro el Id de base.\r\nConsultale al administrador del sistema o escribinos por WhatsApp al "},
        {"doce", "El Id de base tiene que ser un numero.\r\n"},
        {"0", "El Id de base no es valido."},
        {"-3", "El Id de base no es valido."},
        {"99999999999", "No se pudo guardar el Id de base.\r\n"},
    };
    for (const auto& [respuesta, mensaje] : casos) {
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        companion.peticiones.clear();
        companion.respuestas = {{428, ""}};
        guion->RespondeTexto(QString::fromUtf8(respuesta));
        EXPECT_TRUE(AbrirOrloCore(Comando(), true));
        // The one request is the one that got 428; an unusable answer must stop the launch before
        // a second is sent.
        EXPECT_EQ(companion.peticiones.size(), 1) << respuesta;
        // The prompt comes first and the explanation second, so the message is read from index 1.
        ASSERT_EQ(guion->mostrados().size(), 2) << respuesta;
        EXPECT_TRUE(guion->mostrados()[1].texto.startsWith(QString::fromUtf8(mensaje))) << guion->mostrados()[1].texto.toStdString();
    }
    // Checked after all the cases: none of the answers may leave a row behind, not even the
    // oversized one.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE CLAVE = 'ORLOCORE_IDBASE'")).toInt(), 0);
    EXPECT_TRUE(lanzados.isEmpty());
}

TEST_F(OrloCore, CompanionQueNoContesta) {
    // Short limits keep the test quick. The companion accepts the connection and reads the request
    // but stays silent, so the wait for an answer is what runs out, within 600 ms at the most.
    http::Esperas e;
    e.resolucionMs = 200;
    e.conexionMs = 200;
    e.envioMs = 200;
    e.recepcionMs = 300;
    e.totalMs = 600;
    orlocore::FijaEsperas(e);
    companion.respuestas = {{0, ""}};
    EXPECT_TRUE(AbrirOrloCore(Comando(), true));
    ASSERT_EQ(guion->textos().size(), 1);
    // Only the beginning is compared, because the text after "Detalle: " depends on how the wait
    // ended.
    EXPECT_TRUE(guion->textos()[0].startsWith(QStringLiteral("No se pudo solicitar el ticket a OrloCore.\r\nURL: ") +
                                              companion.Direccion() +
                                              QStringLiteral("/api/vb6/auth-ticket\r\nModulo: ventas/pedidos\r\nBase: srv-central / EMPRESA\r\nDetalle: ")))
        << guion->textos()[0].toStdString();
    EXPECT_TRUE(lanzados.isEmpty());
}

TEST_F(OrloCore, CredencialesSoloCifradasOALaMismaMaquina) {
    bool pide = false;
    QString mensaje;
    for (const char* base : {"http://192.0.2.10:8080", "ftp://127.0.0.1", "http://orlo.example.com"}) {
        EXPECT_FALSE(AbreModuloOrloCore(QString::fromLatin1(base), QStringLiteral("m"), QStringLiteral("s"), QStringLiteral("b"),
                                        QStringLiteral("u"), QStringLiteral("c"), QStringLiteral("us"), QStringLiteral("cs"),
                                        QString(), QString(), pide, mensaje));
        EXPECT_TRUE(mensaje.startsWith(QStringLiteral("No se pudo solicitar el ticket a OrloCore.\r\nURL: ") + QString::fromLatin1(base)))
            << mensaje.toStdString();
        EXPECT_FALSE(pide);
    }
    EXPECT_TRUE(companion.peticiones.isEmpty());
    EXPECT_TRUE(lanzados.isEmpty());
}

TEST_F(OrloCore, DatosFaltantes) {
    struct Caso {
        // Position in the argument list v of the one value that is blanked, in the same order as
        // the parameters of the call.
        int falta;
        const char* mensaje;
    };
    const Caso casos[] = {{0, "Falta serverBaseUrl."},     {1, "Falta modulo."},         {2, "Falta servidor SQL."},
                          {3, "Falta base de datos."},     {4, "Falta usuario SQL."},    {5, "Falta clave SQL."},
                          {6, "Falta usuario del sistema."}, {7, "Falta clave del sistema."}};
    for (const Caso& c : casos) {
        // Built anew for each case, so just one value is missing at a time. The two slashes after
        // the address must not keep the other checks from being reached.
        QStringList v = {companion.Direccion() + QStringLiteral("//"), "m", "s", "b", "u", "c", "us", "cs"};
        // Blanks rather than an empty text: a value made only of spaces has to count as missing
        // too.
        v[c.falta] = QStringLiteral("  ");
        // Starts as true so that the check below proves the call clears it, even when it gives up
        // early.
        bool pide = true;
        QString mensaje;
        // The two empty texts are passed in every case and never reported, so they are optional,
        // unlike the eight before them.
        EXPECT_FALSE(AbreModuloOrloCore(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], QString(), QString(), pide, mensaje));
        EXPECT_EQ(mensaje, QString::fromLatin1(c.mensaje));
        EXPECT_FALSE(pide);
    }
    EXPECT_TRUE(companion.peticiones.isEmpty());
}

}  // namespace
