#include "platform/serial/PuertoSerie.h"

#include <QDeadlineTimer>
#include <QSerialPort>

#include "platform/utilidades/Cp1252.h"

namespace serie {

namespace {
// Longest wait for one text to be handed to the device: a ticket's line takes milliseconds at
// 9600 baud, so this only ends a write that will never finish.
constexpr int kEsperaEscrituraMs = 10000;
}  // namespace

PuertoSerie::PuertoSerie() = default;

PuertoSerie::~PuertoSerie() { Cierra(); }

QString PuertoSerie::DispositivoPorDefecto(int numero) {
    if (numero < 1) return QString();
    return QStringLiteral("/dev/ttyS%1").arg(numero - 1);
}

bool PuertoSerie::Abre(const QString& dispositivo) {
    Cierra();
    error_.clear();
    dispositivo_ = dispositivo.trimmed().isEmpty() ? DispositivoPorDefecto(numero_) : dispositivo.trimmed();
    if (dispositivo_.isEmpty()) {
        error_ = QStringLiteral("Número de puerto no válido (%1)").arg(numero_);
        return false;
    }
    auto p = std::make_unique<QSerialPort>();
    p->setPortName(dispositivo_);
    // Set before opening, so the open itself applies them to the line.
    p->setBaudRate(QSerialPort::Baud9600);
    p->setDataBits(QSerialPort::Data8);
    p->setParity(QSerialPort::NoParity);
    p->setStopBits(QSerialPort::OneStop);
    p->setFlowControl(QSerialPort::NoFlowControl);
    if (!p->open(QIODevice::ReadWrite)) {
        error_ = dispositivo_ + QStringLiteral(": ") + p->errorString();
        return false;
    }
    puerto_ = std::move(p);
    return true;
}

bool PuertoSerie::Abierto() const { return puerto_ && puerto_->isOpen(); }

bool PuertoSerie::Envia(const QString& texto) {
    error_.clear();
    if (!Abierto()) {
        error_ = QStringLiteral("El puerto no está abierto");
        return false;
    }
    const QByteArray bytes = ACp1252(texto);
    if (bytes.isEmpty()) return true;
    if (puerto_->write(bytes) != bytes.size()) {
        error_ = dispositivo_ + QStringLiteral(": ") + puerto_->errorString();
        puerto_->clearError();
        return false;
    }
    const QDeadlineTimer plazo(kEsperaEscrituraMs);
    while (puerto_->bytesToWrite() > 0) {
        if (!puerto_->waitForBytesWritten(static_cast<int>(plazo.remainingTime()))) {
            error_ = dispositivo_ + QStringLiteral(": ") +
                     (puerto_->error() == QSerialPort::NoError || puerto_->error() == QSerialPort::TimeoutError
                          ? QStringLiteral("no se pudo escribir en el puerto")
                          : puerto_->errorString());
            puerto_->clearError();
            // What was not written must not go out with the next text.
            puerto_->clear(QSerialPort::Output);
            return false;
        }
    }
    return true;
}

void PuertoSerie::Cierra() {
    if (puerto_ && puerto_->isOpen()) puerto_->close();
    puerto_.reset();
}

}  // namespace serie
