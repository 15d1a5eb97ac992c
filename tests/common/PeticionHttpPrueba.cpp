#include "common/PeticionHttpPrueba.h"

#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>

QByteArray PeticionHttpPrueba::Cabecera(const QByteArray& nombre) const {
    for (const auto& [n, v] : cabeceras)
        if (n.compare(nombre, Qt::CaseInsensitive) == 0) return v;
    return {};
}

bool PeticionHttpPrueba::TieneCabecera(const QByteArray& nombre) const {
    for (const auto& c : cabeceras)
        if (c.first.compare(nombre, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool TomaPeticionHttp(QByteArray& b, PeticionHttpPrueba& p) {
    const int fin = b.indexOf("\r\n\r\n");
    if (fin < 0) return false;
    const QList<QByteArray> lineas = b.left(fin).split('\n');
    PeticionHttpPrueba leida;
    const QList<QByteArray> primera = lineas.value(0).trimmed().split(' ');
    leida.metodo = primera.value(0);
    leida.ruta = primera.value(1);
    int largo = 0;
    for (int i = 1; i < lineas.size(); ++i) {
        const QByteArray l = lineas[i].trimmed();
        const int dos = l.indexOf(':');
        if (dos <= 0) continue;
        leida.cabeceras.append({l.left(dos).trimmed(), l.mid(dos + 1).trimmed()});
        if (l.left(dos).trimmed().compare("content-length", Qt::CaseInsensitive) == 0) largo = l.mid(dos + 1).trimmed().toInt();
    }
    if (b.size() < fin + 4 + largo) return false;
    leida.cuerpo = b.mid(fin + 4, largo);
    b.remove(0, fin + 4 + largo);
    p = leida;
    return true;
}

void EscuchaHttps(QSslServer& servidor, const QByteArray& certificado, const QByteArray& clave, QObject* dueno,
                  std::function<void(QSslSocket*)> lee, std::function<void(QSslSocket*)> cerrada) {
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    c.setLocalCertificate(QSslCertificate(certificado));
    c.setPrivateKey(QSslKey(clave, QSsl::Rsa));
    c.setPeerVerifyMode(QSslSocket::VerifyNone);
    servidor.setSslConfiguration(c);
    servidor.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&servidor, &QTcpServer::pendingConnectionAvailable, dueno, [&servidor, dueno, lee, cerrada] {
        while (servidor.hasPendingConnections()) {
            auto* s = qobject_cast<QSslSocket*>(servidor.nextPendingConnection());
            if (!s) continue;
            s->setParent(dueno);
            QObject::connect(s, &QSslSocket::readyRead, dueno, [s, lee] { lee(s); });
            QObject::connect(s, &QSslSocket::disconnected, dueno, [s, cerrada] {
                cerrada(s);
                s->deleteLater();
            });
        }
    });
}
