#pragma once
// The entry window's transfer control: one asynchronous request at a time on Qt Network.
// Execute starts it and returns; the caller polls StillExecuting while it lets window
// messages through and reads the answer with GetChunk. The request has one deadline (the
// setting "TimeOutRentas", seconds, 30 when unset) and the answer a size cap; a redirect
// never leaves the host, and TLS peers are always verified. Nothing of the request is logged.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <QTimer>

class QNetworkAccessManager;
class QNetworkReply;

// Raised by Execute while a request still runs (the control's own number).
inline constexpr long long kErrorInetOcupado = 35764;

class Inet : public QObject {
    Q_OBJECT
public:
    explicit Inet(QObject* parent = nullptr);
    ~Inet() override;

    // Starts the request: address, method, body (sent as it is written, one byte a character
    // when it is Latin-1, else UTF-8) and header lines "Name: value" separated by CR LF.
    // Raises vb::ErrorVB kErrorInetOcupado while another request runs, and
    // vb::err::kArgumentoNoValido for an address that is not http or https.
    void Execute(const QString& URL, const QString& Operacion, const QString& Datos, const QString& Cabeceras);
    bool StillExecuting() const { return respuesta_ != nullptr; }
    // The next part of the answer read so far, at most `Tamano` characters.
    QString GetChunk(int Tamano);

    // Why the last request brought no answer ("" when it did); "Se agotó el tiempo..." on time-out.
    const QString& Error() const { return error_; }
    int EstadoHttp() const { return estado_; }
    // Seconds of the whole request; 0 or less reads the setting at each Execute.
    int plazoSegundos = 0;
    qint64 limiteRespuesta = 1024 * 1024;
    QList<QSslCertificate> certificadosConfiables;  // besides the system's (tests)

private:
    void Termina();
    QNetworkAccessManager* red_;
    QNetworkReply* respuesta_ = nullptr;
    QTimer plazo_;
    QByteArray recibido_;
    qsizetype leido_ = 0;
    QString error_;
    int estado_ = 0;
    bool agotado_ = false;
    bool excedida_ = false;
};
