#include "taxauthority/Inet.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QUrl>

#include "access/Configuracion.h"
#include "platform/vb/ErrorVB.h"

namespace {
constexpr int kPlazoPorDefecto = 30;

int PlazoConfigurado() {
    bool ok = false;
    const int s = Cfg(QStringLiteral("TimeOutRentas")).trimmed().toInt(&ok);
    return ok && s > 0 ? s : kPlazoPorDefecto;
}
}  // namespace

Inet::Inet(QObject* parent) : QObject(parent), red_(new QNetworkAccessManager(this)) {
    plazo_.setSingleShot(true);
    connect(&plazo_, &QTimer::timeout, this, [this] {
        if (!respuesta_) return;
        agotado_ = true;
        respuesta_->abort();
    });
}

Inet::~Inet() {
    if (respuesta_) {
        respuesta_->disconnect(this);
        respuesta_->abort();
        respuesta_->deleteLater();
    }
}

void Inet::Execute(const QString& URL, const QString& Operacion, const QString& Datos, const QString& Cabeceras) {
    if (respuesta_) throw vb::ErrorVB(kErrorInetOcupado, QStringLiteral("Aún se está ejecutando la última petición"));
    const QUrl url(URL.trimmed());
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (esquema != u"https" && esquema != u"http"))
        throw vb::ErrorVB(vb::err::kArgumentoNoValido, QStringLiteral("Dirección no válida: ") + URL.trimmed());
    recibido_.clear();
    leido_ = 0;
    error_.clear();
    estado_ = 0;
    agotado_ = excedida_ = false;

    QNetworkRequest req(url);
    for (const QString& linea : Cabeceras.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const qsizetype dos = linea.indexOf(u':');
        if (dos > 0) req.setRawHeader(linea.left(dos).trimmed().toLatin1(), linea.mid(dos + 1).trimmed().toLatin1());
    }
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!certificadosConfiables.isEmpty()) tls.addCaCertificates(certificadosConfiables);
    req.setSslConfiguration(tls);
    req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    const QByteArray cuerpo = [&] {
        for (QChar c : Datos)
            if (c.unicode() > 0xFF) return Datos.toUtf8();
        return Datos.toLatin1();
    }();
    respuesta_ = red_->sendCustomRequest(req, Operacion.trimmed().toLatin1(), cuerpo);
    connect(respuesta_, &QNetworkReply::readyRead, this, [this] {
        if (excedida_ || !respuesta_) return;
        recibido_ += respuesta_->read(limiteRespuesta + 1 - recibido_.size());
        if (recibido_.size() > limiteRespuesta) {
            excedida_ = true;
            respuesta_->abort();
        }
    });
    connect(respuesta_, &QNetworkReply::finished, this, &Inet::Termina);
    plazo_.start((plazoSegundos > 0 ? plazoSegundos : PlazoConfigurado()) * 1000);
}

void Inet::Termina() {
    QNetworkReply* r = respuesta_;
    if (!r) return;
    plazo_.stop();
    if (!excedida_ && !agotado_) recibido_ += r->read(limiteRespuesta + 1 - recibido_.size());
    if (recibido_.size() > limiteRespuesta) excedida_ = true;
    const QVariant estado = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (agotado_) {
        error_ = QStringLiteral("Se agotó el tiempo de espera de la operación");
    } else if (excedida_) {
        error_ = QStringLiteral("La respuesta del servidor supera el tamaño máximo permitido");
    } else if (!estado.isValid()) {
        error_ = r->errorString();
    }
    if (!error_.isEmpty()) recibido_.clear();
    estado_ = estado.isValid() ? estado.toInt() : 0;
    respuesta_ = nullptr;
    r->deleteLater();
}

QString Inet::GetChunk(int Tamano) {
    // The answer is text; read as UTF-8, as the service writes it.
    const QString texto = QString::fromUtf8(recibido_);
    const QString parte = texto.mid(leido_, qMax(0, Tamano));
    leido_ += parte.size();
    return parte;
}
