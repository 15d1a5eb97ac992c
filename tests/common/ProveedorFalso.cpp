#include "common/ProveedorFalso.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSslSocket>
#include <QTimer>

namespace {
QByteArray Archivo(const QString& nombre) {
    QFile f(QStringLiteral(ZELQUOR_DIR_FIXTURES "/pagos/") + nombre);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
}  // namespace

QList<QSslCertificate> ProveedorFalso::CertificadoConfiable() { return QSslCertificate::fromData(Archivo("ca.pem")); }

ProveedorFalso::ProveedorFalso(const QString& token, QObject* parent) : QObject(parent), token_(token) {
    EscuchaHttps(
        servidor_, Archivo("servidor.pem"), Archivo("servidor.key"), this, [this](QSslSocket* s) { Lee(s); },
        [this](QSslSocket* s) {
            buffers_.remove(s);
            colgados_.removeAll(s);
        });
}

QString ProveedorFalso::Direccion() const { return QStringLiteral("https://127.0.0.1:%1").arg(servidor_.serverPort()); }

ProveedorFalso::Orden* ProveedorFalso::Busca(const QString& id) {
    for (Orden& o : ordenes)
        if (o.id == id) return &o;
    return nullptr;
}

int ProveedorFalso::Cuenta(const QByteArray& metodo, const QByteArray& prefijo) const {
    int n = 0;
    for (const Peticion& p : peticiones)
        if (p.metodo == metodo && p.ruta.startsWith(prefijo)) ++n;
    return n;
}

void ProveedorFalso::Lee(QSslSocket* s) {
    QByteArray& b = buffers_[s];
    b += s->readAll();
    Peticion p;
    while (TomaPeticionHttp(b, p)) {
        peticiones.append(p);
        if (alRecibir) alRecibir(p);
        Atiende(s, p);
    }
}

void ProveedorFalso::Responde(QSslSocket* s, int estado, const QByteArray& cuerpo) {
    if (mudo_) return;
    QByteArray r = "HTTP/1.1 " + QByteArray::number(estado) + " X\r\nContent-Type: application/json\r\nContent-Length: " +
                   QByteArray::number(cuerpo.size()) + "\r\n\r\n" + cuerpo;
    s->write(r);
    s->flush();
}

QJsonObject ProveedorFalso::Json(const Orden& o, const Estado& e) const {
    QJsonObject r = o.cuerpo;
    r[QStringLiteral("id")] = o.id;
    r[QStringLiteral("status")] = e.orden;
    QJsonObject transacciones;
    QJsonArray pagos;
    if (!e.pago.isEmpty()) pagos.append(e.pago);
    transacciones[QStringLiteral("payments")] = pagos;
    r[QStringLiteral("transactions")] = transacciones;
    return r;
}

void ProveedorFalso::Atiende(QSslSocket* s, const Peticion& p) {
    if (!fallas.isEmpty()) {
        const Guion g = fallas.takeFirst();
        switch (g.falla) {
            case Falla::Http: Responde(s, g.estado, g.cuerpo); return;
            case Falla::JsonInvalido: Responde(s, 200, g.cuerpo.isEmpty() ? QByteArray("{\"id\":\"ORD-X\",") : g.cuerpo); return;
            case Falla::Cortada:
                s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 400\r\n\r\n{\"id\":\"ORD");
                s->flush();
                s->disconnectFromHost();
                return;
            case Falla::SinRespuesta: colgados_.append(s); return;
            case Falla::Cierra: s->abort(); return;
            case Falla::CreaSinResponder:
                mudo_ = true;
                Atiende(s, p);
                mudo_ = false;
                colgados_.append(s);
                return;
            case Falla::Lenta: {
                // Answered as usual after a while.
                const Peticion copia = p;
                QTimer::singleShot(g.demoraMs, this, [this, s, copia] {
                    if (buffers_.contains(s)) Atiende(s, copia);
                });
                return;
            }
        }
    }
    if (p.Cabecera("Authorization") != "Bearer " + token_.toUtf8()) {
        Responde(s, 401, "{\"message\":\"invalid access token\",\"status\":401}");
        return;
    }
    const QString ruta = QString::fromUtf8(QByteArray::fromPercentEncoding(p.ruta));
    if (p.metodo == "POST" && ruta == u"/v1/orders") {
        const QString clave = QString::fromUtf8(p.Cabecera("X-Idempotency-Key"));
        if (clave.isEmpty()) {
            Responde(s, 400, "{\"message\":\"missing idempotency key\"}");
            return;
        }
        for (const Orden& o : ordenes)
            if (o.clave == clave) {  // the same key: the same order, nothing new
                Responde(s, 201, QJsonDocument(Json(o, {QStringLiteral("created"), {}})).toJson(QJsonDocument::Compact));
                return;
            }
        QJsonParseError e;
        const QJsonDocument d = QJsonDocument::fromJson(p.cuerpo, &e);
        if (e.error != QJsonParseError::NoError || !d.isObject()) {
            Responde(s, 400, "{\"message\":\"invalid body\"}");
            return;
        }
        Orden o;
        o.id = QStringLiteral("ORD%1").arg(ordenes.size() + 1, 4, 10, QLatin1Char('0'));
        o.clave = clave;
        o.cuerpo = d.object();
        o.estados = estadosNuevas;
        ordenes.append(o);
        Responde(s, 201, QJsonDocument(Json(o, {QStringLiteral("created"), {}})).toJson(QJsonDocument::Compact));
        return;
    }
    if (ruta.startsWith(u"/v1/orders/")) {
        QString id = ruta.mid(11);
        const bool cancela = p.metodo == "POST" && id.endsWith(u"/cancel");
        if (cancela) id.chop(7);
        Orden* o = Busca(id);
        if (!o) {
            Responde(s, 404, "{\"message\":\"order not found\"}");
            return;
        }
        if (cancela) {
            if (p.Cabecera("X-Idempotency-Key").isEmpty()) {
                Responde(s, 400, "{\"message\":\"missing idempotency key\"}");
                return;
            }
            o->cancelada = true;
            o->estados = {{QStringLiteral("canceled"), {}}};
            Responde(s, 200, QJsonDocument(Json(*o, o->estados.first())).toJson(QJsonDocument::Compact));
            return;
        }
        if (p.metodo == "GET") {
            const Estado e = o->estados.size() > 1 ? o->estados.takeFirst() : o->estados.value(0);
            Responde(s, 200, QJsonDocument(Json(*o, e)).toJson(QJsonDocument::Compact));
            return;
        }
    }
    Responde(s, 404, "{\"message\":\"not found\"}");
}
