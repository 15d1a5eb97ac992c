#include "platform/mailer/Smtp.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <curl/curl.h>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>

namespace mailer {

namespace {

QString& Autoridades() {
    static QString a;
    return a;
}

struct Lectura {
    const QByteArray* datos;
    qsizetype posicion = 0;
};

size_t Lee(char* destino, size_t tam, size_t n, void* p) {
    auto* l = static_cast<Lectura*>(p);
    const size_t cabe = tam * n;
    const size_t quedan = static_cast<size_t>(l->datos->size() - l->posicion);
    const size_t copia = qMin(cabe, quedan);
    std::memcpy(destino, l->datos->constData() + l->posicion, copia);
    l->posicion += static_cast<qsizetype>(copia);
    return copia;
}

void IniciaCurl() {
    static std::once_flag una;
    std::call_once(una, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The server's last refusal (a 4xx or 5xx reply line): libcurl's own error text is generic.
struct Respuestas {
    QByteArray rechazo;
};

constexpr qsizetype kLargoRespuesta = 512;

int CodigoRespuesta(const QByteArray& linea) {
    bool numero = false;
    const int codigo = linea.left(3).toInt(&numero);
    return numero && linea.size() >= 3 ? codigo : 0;
}

int Depura(CURL*, curl_infotype tipo, char* datos, size_t largo, void* p) {
    // Only what the server sent: what goes out carries the login.
    if (tipo != CURLINFO_HEADER_IN) return 0;
    auto* r = static_cast<Respuestas*>(p);
    const QList<QByteArray> lineas = QByteArray(datos, static_cast<qsizetype>(qMin<size_t>(largo, 4096))).split('\n');
    for (const QByteArray& l : lineas) {
        const QByteArray t = l.trimmed();
        const int codigo = CodigoRespuesta(t);
        // A later acceptance answers for what came before (a refused EHLO retried as HELO); the
        // good-bye to the QUIT after a failure does not.
        if (codigo >= 400 && codigo <= 599) r->rechazo = t.left(kLargoRespuesta);
        else if (codigo != 0 && codigo != 221) r->rechazo.clear();
    }
    return 0;
}

// A reply line as the user may read it: printable, on one line.
QString LineaLegible(const QByteArray& linea) {
    QString t = QString::fromUtf8(linea);
    for (QChar& ch : t)
        if (!ch.isPrint()) ch = u' ';
    return t.simplified();
}

ResultadoSmtp Clasifica(CURLcode c, long respuesta, const char* textoError, const QString& rechazo) {
    QString d = QString::fromUtf8(textoError).trimmed();
    if (d.isEmpty()) d = QString::fromUtf8(curl_easy_strerror(c));
    // The server said why in its own words: those are what the user reads.
    if (!rechazo.isEmpty()) d = QStringLiteral("El servidor de correo respondió: ") + rechazo;
    switch (c) {
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_GOT_NOTHING:
        return {kErrorSinConexion, d};
    case CURLE_LOGIN_DENIED:
        return {kErrorRechazado, d};
    case CURLE_USE_SSL_FAILED:
        return {kErrorSinCifrado,
                QStringLiteral("El servidor de correo no ofrece una conexión cifrada: no se envió nada.")};
    case CURLE_URL_MALFORMAT:
        return {kErrorDatosCuenta, d};
    default:
        // A refusal of the sender or a recipient (5xx after MAIL FROM or RCPT TO).
        if (c == CURLE_SEND_ERROR && respuesta >= 500) return {kErrorRechazado, d};
        return {static_cast<long long>(c), d};
    }
}

ResultadoSmtp EnviaEnHilo(const ServidorSmtp& s, const QString& remitente, const QStringList& destinatarios,
                          const QByteArray& mensaje) {
    IniciaCurl();
    CURL* c = curl_easy_init();
    if (!c) return {static_cast<long long>(CURLE_FAILED_INIT), QStringLiteral("No se pudo iniciar el envío de correo.")};
    const int puerto = s.puerto.trimmed().toInt();
    const QByteArray url = QStringLiteral("%1://%2:%3/")
                               .arg(puerto == 465 ? QStringLiteral("smtps") : QStringLiteral("smtp"), s.host.trimmed())
                               .arg(puerto)
                               .toUtf8();
    const QByteArray desde = "<" + remitente.trimmed().toUtf8() + ">";
    curl_slist* rcpt = nullptr;
    for (const QString& d : destinatarios) rcpt = curl_slist_append(rcpt, ("<" + d.trimmed().toUtf8() + ">").constData());
    const QByteArray usuario = s.usuario.toUtf8();
    QByteArray clave = s.clave.toUtf8();
    const QByteArray autoridades = Autoridades().toLocal8Bit();
    Lectura lectura{&mensaje};
    char error[CURL_ERROR_SIZE] = {0};
    Respuestas respuestas;

    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Verbose only so that the replies reach the callback; nothing is printed.
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, Depura);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &respuestas);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kSegundosConexion);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, kSegundosTotal);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!autoridades.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, autoridades.constData());
    const bool ingresa = !s.usuario.trimmed().isEmpty() && !s.clave.isEmpty();
    // With or without a login, the mail itself is worth keeping off the wire: TLS or nothing.
    if (puerto != 465) curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    if (ingresa) {
        curl_easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, clave.constData());
    }
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, desde.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, Lee);
    curl_easy_setopt(c, CURLOPT_READDATA, &lectura);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(mensaje.size()));

    const CURLcode r = curl_easy_perform(c);
    long respuesta = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &respuesta);
    // Taken before the clean-up, whose QUIT would bring one more reply.
    const QString rechazo = LineaLegible(respuestas.rechazo);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 0L);
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(c);
    clave.fill('\0');
    if (r == CURLE_OK) return {};
    return Clasifica(r, respuesta, error, rechazo);
}

}  // namespace

void FijaAutoridadesSmtp(const QString& archivoPem) { Autoridades() = archivoPem; }

bool DireccionUsable(const QString& direccion) {
    const QString d = direccion.trimmed();
    const qsizetype arroba = d.lastIndexOf(QLatin1Char('@'));
    if (arroba <= 0 || arroba == d.size() - 1) return false;
    for (const QChar ch : d)
        if (ch.unicode() < 0x21 || ch.unicode() > 0x7E || ch == u'<' || ch == u'>' || ch == u'"' || ch == u'\\')
            return false;
    return true;
}

ResultadoSmtp EnviaSmtp(const ServidorSmtp& s, const QString& remitente, const QStringList& destinatarios,
                        const QByteArray& mensaje) {
    if (remitente.trimmed().isEmpty())
        return {kErrorFaltanDatos, QStringLiteral("Falta la dirección del remitente.")};
    if (destinatarios.isEmpty()) return {kErrorFaltanDatos, QStringLiteral("Falta la dirección del destinatario.")};
    if (s.host.trimmed().isEmpty())
        return {static_cast<long long>(CURLE_URL_MALFORMAT), QStringLiteral("No se indicó el servidor de correo (SMTP).")};
    bool numero = false;
    const int puerto = s.puerto.trimmed().toInt(&numero);
    if (!numero || puerto < 1 || puerto > 65535)
        return {kErrorDatosCuenta, QStringLiteral("El puerto del servidor de correo no es válido: %1").arg(s.puerto.trimmed())};
    // An address goes into MAIL FROM / RCPT TO as is: a line break or bracket in it would
    // write commands of its own.
    QStringList direcciones = destinatarios;
    direcciones << remitente;
    for (const QString& d : std::as_const(direcciones))
        if (!DireccionUsable(d))
            return {kErrorFaltanDatos, QStringLiteral("La dirección de correo no es válida: %1").arg(d.simplified())};
    const QString host = s.host.trimmed();
    for (const QChar ch : host)
        if (ch.isSpace() || ch == u'/' || ch == u'@' || ch == u'?' || ch == u'#')
            return {kErrorDatosCuenta, QStringLiteral("El servidor de correo no es válido: %1").arg(host)};

    if (!QCoreApplication::instance()) return EnviaEnHilo(s, remitente, destinatarios, mensaje);
    // The worker talks to the server; this thread keeps its event loop (and any local server) going.
    ResultadoSmtp resultado;
    QEventLoop espera;
    std::thread hilo([&] {
        resultado = EnviaEnHilo(s, remitente, destinatarios, mensaje);
        QMetaObject::invokeMethod(&espera, &QEventLoop::quit, Qt::QueuedConnection);
    });
    espera.exec(QEventLoop::ExcludeUserInputEvents);
    hilo.join();
    return resultado;
}

}  // namespace mailer
