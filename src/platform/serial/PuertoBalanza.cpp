/*
 * Drives one serial line through QSerialPort and turns what happens on it into numbered Evento
 * signals. The setters check and store values; Abre builds a port from them, ties its signals to
 * Evento and takes a first reading of the modem lines, which a timer then repeats because
 * QSerialPort has no signal for their changes. Received bytes wait in the port until Lee takes
 * them or VaciaEntrada drops them. Calls that can fail clear error_ on entry and fill it before
 * they return false.
 */
#include "platform/serial/PuertoBalanza.h"

#include <QSerialPort>
#include <QStringList>
#include <QTimer>

#include "platform/serial/PuertoSerie.h"

namespace serie {

namespace {
// How often the modem lines are looked at; the control reported their changes as events.
constexpr int kMiraLineasMs = 200;
}  // namespace

// The timer is only prepared here; Abre starts it once a first reading of the lines has worked.
PuertoBalanza::PuertoBalanza(QObject* parent) : QObject(parent) {
    lineas_ = new QTimer(this);
    lineas_->setInterval(kMiraLineasMs);
    connect(lineas_, &QTimer::timeout, this, &PuertoBalanza::LineaCambiada);
}

PuertoBalanza::~PuertoBalanza() { Cierra(); }

// Reads the four parts into locals and rejects at the first bad one, so a wrong text changes no
// member. Spaces around each part are allowed: " 9600, N ,8,1" reads as 9600, no parity, 8 and 1.
bool PuertoBalanza::FijaSettings(const QString& texto) {
    error_.clear();
    const QStringList partes = texto.trimmed().split(QLatin1Char(','));
    // Returns false itself, so each check can reject with a single return.
    const auto rechaza = [this, &texto](const QString& motivo) {
        error_ = QStringLiteral("Configuración de puerto no válida (%1): %2").arg(texto.trimmed(), motivo);
        return false;
    };
    if (partes.size() != 4) return rechaza(QStringLiteral("se esperan velocidad, paridad, bits de datos y de parada"));
    bool ok = false;
    const int velocidad = partes[0].trimmed().toInt(&ok);
    if (!ok || velocidad <= 0) return rechaza(QStringLiteral("velocidad"));
    const QString p = partes[1].trimmed().toLower();
    // -1 marks a letter that was not recognised; 0 cannot, because it is the value of NoParity.
    int paridad = -1;
    if (p == u"n") paridad = QSerialPort::NoParity;
    else if (p == u"e") paridad = QSerialPort::EvenParity;
    else if (p == u"o") paridad = QSerialPort::OddParity;
    else if (p == u"m") paridad = QSerialPort::MarkParity;
    else if (p == u"s") paridad = QSerialPort::SpaceParity;
    if (paridad < 0) return rechaza(QStringLiteral("paridad"));
    const int datos = partes[2].trimmed().toInt(&ok);
    if (!ok || datos < 5 || datos > 8) return rechaza(QStringLiteral("bits de datos"));
    const QString s = partes[3].trimmed();
    int parada = -1;
    if (s == u"1") parada = QSerialPort::OneStop;
    else if (s == u"2") parada = QSerialPort::TwoStop;
    // 1.5 stop bits exist only on the other platform's ports.
    if (parada < 0) return rechaza(QStringLiteral("bits de parada"));
    // All four parts have passed: from here on nothing can reject the text.
    velocidad_ = velocidad;
    paridad_ = paridad;
    datos_ = datos;
    parada_ = parada;
    // Until this is set, Abre leaves speed, parity, data and stop bits at QSerialPort's own
    // defaults.
    conSettings_ = true;
    // An open port takes the new values at once; a closed one gets them from Abre.
    if (Abierto()) {
        puerto_->setBaudRate(velocidad_);
        puerto_->setParity(static_cast<QSerialPort::Parity>(paridad_));
        puerto_->setDataBits(static_cast<QSerialPort::DataBits>(datos_));
        puerto_->setStopBits(static_cast<QSerialPort::StopBits>(parada_));
    }
    return true;
}

// Only stores the number. A port already open stays on its device, and the number counts at the
// next Abre without a name.
bool PuertoBalanza::FijaPuerto(int numero) {
    error_.clear();
    if (numero < 1) {
        error_ = QStringLiteral("Número de puerto no válido (%1)").arg(numero);
        return false;
    }
    numero_ = numero;
    return true;
}

bool PuertoBalanza::FijaHandshaking(int modo) {
    error_.clear();
    switch (modo) {
        case 0: flujo_ = QSerialPort::NoFlowControl; break;
        case 1: flujo_ = QSerialPort::SoftwareControl; break;
        case 2:
        case 3: flujo_ = QSerialPort::HardwareControl; break;
        default:
            error_ = QStringLiteral("Control de flujo no válido (%1)").arg(modo);
            return false;
    }
    // Flow control does not depend on conSettings_: it is applied here to an open port and at each
    // Abre.
    if (Abierto()) puerto_->setFlowControl(static_cast<QSerialPort::FlowControl>(flujo_));
    return true;
}

int PuertoBalanza::Velocidad() const { return velocidad_; }

bool PuertoBalanza::Abre(const QString& dispositivo) {
    Cierra();
    error_.clear();
    // With port number 3, a blank name gives "/dev/ttyS2"; a given name is used as it is, less the
    // spaces around it.
    dispositivo_ = dispositivo.trimmed().isEmpty() ? PuertoSerie::DispositivoPorDefecto(numero_) : dispositivo.trimmed();
    if (dispositivo_.isEmpty()) {
        error_ = QStringLiteral("Número de puerto no válido (%1)").arg(numero_);
        return false;
    }
    // Built in a local and moved to puerto_ only after it opens, so a failed open leaves the
    // object closed.
    auto p = std::make_unique<QSerialPort>();
    p->setPortName(dispositivo_);
    if (conSettings_) {
        p->setBaudRate(velocidad_);
        p->setParity(static_cast<QSerialPort::Parity>(paridad_));
        p->setDataBits(static_cast<QSerialPort::DataBits>(datos_));
        p->setStopBits(static_cast<QSerialPort::StopBits>(parada_));
    }
    p->setFlowControl(static_cast<QSerialPort::FlowControl>(flujo_));
    if (!p->open(QIODevice::ReadWrite)) {
        error_ = dispositivo_ + QStringLiteral(": ") + p->errorString();
        return false;
    }
    // The handlers are connected after the open, so a failed open is told by the return value and
    // error_, not by an event. A receiver of kRecibido may call Cierra, hence the second test of
    // puerto_ before looking for the end-of-file byte. That look is a peek: the bytes stay for
    // Lee.
    connect(p.get(), &QSerialPort::readyRead, this, [this] {
        if (!puerto_) return;
        emit Evento(kRecibido);
        // The end-of-file character has an event of its own, as the control reported it.
        if (puerto_ && puerto_->peek(puerto_->bytesAvailable()).contains('\x1A')) emit Evento(kFinArchivo);
    });
    connect(p.get(), &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        // A device that vanished or could not be read: an event the status line names as unknown.
        if (e == QSerialPort::ResourceError || e == QSerialPort::ReadError) emit Evento(0);
    });
    puerto_ = std::move(p);
    // -1 means there is no earlier reading. The call below then stores the present state without
    // reporting changes, and the timer starts only if that reading worked.
    senales_ = -1;
    LineaCambiada();
    if (senales_ >= 0) lineas_->start();
    return true;
}

// Runs once from Abre and then at each tick of the timer. pinoutSignals returns only the lines, so
// a failed reading is recognised by the port's error changing across the call.
void PuertoBalanza::LineaCambiada() {
    if (!Abierto()) return;
    const auto antes = puerto_->error();
    const int ahora = static_cast<int>(puerto_->pinoutSignals());
    if (puerto_->error() != antes) {
        // A line without modem signals (a pty): nothing to watch.
        puerto_->clearError();
        // Ends the polling when it was running; the -1 also tells Abre, on the first reading, not
        // to start it.
        lineas_->stop();
        senales_ = -1;
        return;
    }
    if (senales_ >= 0)
        for (int codigo : EventosDeLineas(senales_, ahora)) emit Evento(codigo);
    senales_ = ahora;
}

// The XOR leaves set just the lines that differ, whichever way they moved. From CTS alone to CTS
// and DSR, only DSR differs and the list is {4}; from DSR to CTS both differ and it is {3, 4}.
// Equal readings give an empty list.
QList<int> PuertoBalanza::EventosDeLineas(int antes, int ahora) {
    const int cambio = antes ^ ahora;
    QList<int> eventos;
    if (cambio & QSerialPort::ClearToSendSignal) eventos << kCambioCTS;
    if (cambio & QSerialPort::DataSetReadySignal) eventos << kCambioDSR;
    if (cambio & QSerialPort::DataCarrierDetectSignal) eventos << kCambioCD;
    if (cambio & QSerialPort::RingIndicatorSignal) eventos << kTimbre;
    return eventos;
}

// May be called with nothing open, as Abre and the destructor do. The signals are disconnected
// before closing so that the close itself cannot raise an Evento.
void PuertoBalanza::Cierra() {
    if (lineas_) lineas_->stop();
    if (puerto_) {
        puerto_->disconnect(this);
        if (puerto_->isOpen()) puerto_->close();
    }
    puerto_.reset();
}

bool PuertoBalanza::Abierto() const { return puerto_ && puerto_->isOpen(); }

// True means the port took all the bytes, not that they have left the line: unlike
// PuertoSerie::Envia, it does not wait for them to be written.
bool PuertoBalanza::Envia(const QByteArray& bytes) {
    error_.clear();
    if (!Abierto()) {
        error_ = QStringLiteral("El puerto no está abierto");
        return false;
    }
    if (puerto_->write(bytes) != bytes.size()) {
        // The message must be taken before clearError, which resets it.
        error_ = dispositivo_ + QStringLiteral(": ") + puerto_->errorString();
        puerto_->clearError();
        return false;
    }
    // The request is one or two bytes: hand them over now rather than at the next event.
    puerto_->flush();
    return true;
}

QString PuertoBalanza::Lee() {
    if (!Abierto()) return QString();
    // Latin-1 maps each byte to the character of the same number, so no byte is lost or merged:
    // 0x80 becomes U+0080. Reading empties the buffer, and a second call returns only what came
    // later.
    return QString::fromLatin1(puerto_->readAll());
}

void PuertoBalanza::VaciaEntrada() {
    // Input only: bytes still waiting to go out are kept.
    if (Abierto()) puerto_->clear(QSerialPort::Input);
}

// The break condition lasts until a call with false; nothing here ends it after a time.
bool PuertoBalanza::FijaBreak(bool activo) {
    error_.clear();
    if (!Abierto()) {
        error_ = QStringLiteral("El puerto no está abierto");
        return false;
    }
    if (!puerto_->setBreakEnabled(activo)) {
        error_ = dispositivo_ + QStringLiteral(": ") + puerto_->errorString();
        puerto_->clearError();
        return false;
    }
    return true;
}

}  // namespace serie
