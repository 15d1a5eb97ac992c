#include "common/ServidorSmtpFalso.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>

namespace {

QByteArray Fixture(const QString& nombre) {
    QFile f(QStringLiteral(ZELQUOR_DIR_FIXTURES "/fiscalws/") + nombre);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString Direccion(const QByteArray& resto) {
    const int a = resto.indexOf('<'), b = resto.indexOf('>');
    return a >= 0 && b > a ? QString::fromUtf8(resto.mid(a + 1, b - a - 1)) : QString::fromUtf8(resto.trimmed());
}

// The n-th blank-separated word.
QByteArray Palabra(const QByteArray& linea, int n) { return linea.simplified().split(' ').value(n); }

}  // namespace

ServidorSmtpFalso::ServidorSmtpFalso(Modo modo, QObject* parent) : QTcpServer(parent), modo_(modo) {
    listen(QHostAddress::LocalHost, 0);
}

QString ServidorSmtpFalso::Autoridad() { return QStringLiteral(ZELQUOR_DIR_FIXTURES "/fiscalws/ca.pem"); }

QList<ServidorSmtpFalso::Mensaje> ServidorSmtpFalso::Mensajes() const {
    QList<Mensaje> r;
    for (const Sesion& s : sesiones) r += s.mensajes;
    return r;
}

void ServidorSmtpFalso::incomingConnection(qintptr descriptor) {
    auto* s = new QSslSocket(this);
    if (!s->setSocketDescriptor(descriptor)) {
        delete s;
        return;
    }
    QSslConfiguration c = s->sslConfiguration();
    c.setLocalCertificate(QSslCertificate(Fixture(QStringLiteral("servidor.pem"))));
    c.setPrivateKey(QSslKey(Fixture(QStringLiteral("servidor.key")), QSsl::Rsa));
    c.setPeerVerifyMode(QSslSocket::VerifyNone);
    s->setSslConfiguration(c);
    sesiones.append(Sesion{});
    // The session is held by index because sesiones may move its elements as it grows. A test must
    // not shorten that list while a connection is open.
    estados_.insert(s, Estado{static_cast<int>(sesiones.size()) - 1});
    connect(s, &QSslSocket::readyRead, this, [this, s] { Lee(s); });
    connect(s, &QSslSocket::disconnected, this, [this, s] {
        estados_.remove(s);
        s->deleteLater();
    });
    const QByteArray saludo = rechazoSaludo.isEmpty() ? QByteArray("220 prueba ESMTP") : rechazoSaludo;
    if (modo_ == Modo::TlsDirecto) {
        // With TLS from the start the greeting waits for the handshake to end; in the other modes
        // it goes out at once.
        connect(s, &QSslSocket::encrypted, this, [this, s, saludo] { Responde(s, saludo); });
        s->startServerEncryption();
    } else {
        Responde(s, saludo);
    }
}

void ServidorSmtpFalso::Responde(QSslSocket* s, const QByteArray& texto) {
    s->write(texto + "\r\n");
    s->flush();
}

void ServidorSmtpFalso::Lee(QSslSocket* s) {
    auto it = estados_.find(s);
    if (it == estados_.end()) return;
    const QByteArray llegado = s->readAll();
    // Only what is read while TLS is off gets here, so a password found in enClaro_ did cross in
    // clear.
    if (!s->isEncrypted()) enClaro_ += llegado;
    it->buffer += llegado;
    while (true) {
        // Looked up again on each round: answering a command may close the socket, and the
        // disconnect handler then removes the entry.
        it = estados_.find(s);
        if (it == estados_.end()) return;
        Estado& e = *it;
        if (e.enDatos) {
            const int fin = e.buffer.indexOf("\r\n.\r\n");
            // An empty message is just ".\r\n", with no line end before the dot for the search
            // above to find.
            const bool soloPunto = e.datos.isEmpty() && e.buffer.startsWith(".\r\n");
            if (fin < 0 && !soloPunto) return;
            // Keeps the last line's own end: in "Hola\r\n.\r\n" the mark is at 4, the body is the
            // first 6 bytes and all 9 leave the buffer.
            QByteArray cuerpo = soloPunto ? QByteArray() : e.buffer.left(fin + 2);
            e.buffer.remove(0, soloPunto ? 3 : fin + 5);
            // Dot-stuffing undone.
            QList<QByteArray> lineas = cuerpo.split('\n');
            // The sender doubles a dot that starts a line, so "..x" becomes ".x". Splitting at LF
            // leaves each CR in place for the join.
            for (QByteArray& l : lineas)
                if (l.startsWith("..")) l.remove(0, 1);
            e.actual.datos = lineas.join('\n');
            if (rechazoDatos.isEmpty()) sesiones[e.sesion].mensajes.append(e.actual);
            e.actual = Mensaje{};
            e.enDatos = false;
            Responde(s, rechazoDatos.isEmpty() ? QByteArray("250 2.0.0 aceptado") : rechazoDatos);
            continue;
        }
        const int fin = e.buffer.indexOf("\r\n");
        if (fin < 0) return;
        const QByteArray linea = e.buffer.left(fin);
        e.buffer.remove(0, fin + 2);
        // Noted before the command is carried out, so STARTTLS itself is listed as unencrypted.
        sesiones[e.sesion].comandos.append({linea, s->isEncrypted()});
        Atiende(s, linea);
    }
}

void ServidorSmtpFalso::Atiende(QSslSocket* s, const QByteArray& linea) {
    Estado& e = estados_[s];
    Sesion& ses = sesiones[e.sesion];
    if (!e.authPendiente.isEmpty()) {
        const QByteArray dato = QByteArray::fromBase64(linea.trimmed());
        if (e.authPendiente == "PLAIN") {
            // PLAIN carries identity, user and password separated by zero bytes, so the user is
            // part 1 and the password part 2; a missing part reads as empty.
            const QList<QByteArray> p = dato.split('\0');
            ses.usuario = QString::fromUtf8(p.value(1));
            ses.clave = QString::fromUtf8(p.value(2));
        } else if (e.authPendiente == "LOGIN-U") {
            ses.usuario = QString::fromUtf8(dato);
            e.authPendiente = "LOGIN-P";
            Responde(s, "334 UGFzc3dvcmQ6");
            return;
        } else {
            ses.clave = QString::fromUtf8(dato);
        }
        e.authPendiente.clear();
        // Whatever login is given is accepted unless rechazaLogin is set; tests compare usuario
        // and clave themselves.
        ses.autenticado = !rechazaLogin;
        Responde(s, rechazaLogin ? "535 5.7.8 credenciales rechazadas" : "235 2.7.0 ok");
        return;
    }
    const QByteArray verbo = Palabra(linea, 0).toUpper();
    const QByteArray resto = linea.mid(verbo.size()).trimmed();
    if (verbo == "EHLO" || verbo == "HELO") {
        QByteArray r = "250-prueba\r\n";
        // No longer offered once TLS is on, when the client greets again.
        if (modo_ == Modo::StartTls && !s->isEncrypted()) r += "250-STARTTLS\r\n";
        if (ofreceAuth) r += "250-AUTH PLAIN LOGIN\r\n";
        r += "250 8BITMIME";
        Responde(s, r);
    } else if (verbo == "STARTTLS" && modo_ == Modo::StartTls && !s->isEncrypted()) {
        // This reply must leave in clear before the handshake starts; Responde flushes it.
        Responde(s, "220 2.0.0 listo");
        s->startServerEncryption();
    } else if (verbo == "AUTH") {
        const QByteArray mecanismo = Palabra(resto, 0).toUpper();
        const QByteArray inicial = Palabra(resto, 1);
        if (mecanismo == "PLAIN") {
            e.authPendiente = "PLAIN";
            // Login data sent on the AUTH line goes through the pending branch above, as if it had
            // come on a line of its own.
            if (!inicial.isEmpty()) return Atiende(s, inicial);
            Responde(s, "334 ");
        } else if (mecanismo == "LOGIN") {
            e.authPendiente = "LOGIN-U";
            if (!inicial.isEmpty()) return Atiende(s, inicial);
            Responde(s, "334 VXNlcm5hbWU6");
        } else {
            Responde(s, "504 mecanismo desconocido");
        }
    } else if (verbo == "MAIL") {
        // Starts afresh, so recipients of an abandoned message don't carry over.
        e.actual = Mensaje{};
        e.actual.desde = Direccion(resto);
        Responde(s, "250 2.1.0 ok");
    } else if (verbo == "RCPT") {
        const QString d = Direccion(resto);
        if (rechazados.contains(d)) {
            Responde(s, "550 5.1.1 buzon inexistente");
        } else {
            e.actual.para << d;
            Responde(s, "250 2.1.5 ok");
        }
    } else if (verbo == "DATA") {
        // From here Lee treats what follows as message text, even bytes already in the buffer.
        e.enDatos = true;
        e.datos.clear();
        Responde(s, "354 adelante");
    } else if (verbo == "RSET" || verbo == "NOOP") {
        Responde(s, "250 ok");
    } else if (verbo == "QUIT") {
        Responde(s, "221 adios");
        s->disconnectFromHost();
    } else {
        Responde(s, "500 no entiendo");
    }
}
