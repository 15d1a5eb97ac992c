#pragma once
// A numbered serial port, in place of the communication control of the sales entry window:
// opened at 9600 baud, 8 data bits, no parity, 1 stop bit and no flow control; texts go out
// as Windows-1252 bytes, as the ticket printers expect them.
#include <QString>
#include <cstdint>
#include <memory>

class QSerialPort;

namespace serie {

class PuertoSerie {
public:
    PuertoSerie();
    virtual ~PuertoSerie();
    PuertoSerie(const PuertoSerie&) = delete;
    PuertoSerie& operator=(const PuertoSerie&) = delete;

    // The port number (1 unless set); it chooses the default device.
    int16_t Puerto() const { return numero_; }
    void FijaPuerto(int16_t numero) { numero_ = numero; }
    // Port n is "/dev/ttyS<n-1>" unless the caller names another device; "" below 1.
    static QString DispositivoPorDefecto(int numero);

    // Opens the named device, or the default one of the port number when the name is blank.
    // An open port is closed first. False, with Error(), when it cannot be opened.
    virtual bool Abre(const QString& dispositivo = QString());
    bool Abierto() const;
    // The device of the last Abre.
    const QString& Dispositivo() const { return dispositivo_; }
    // Sends the text and returns once its bytes are handed to the device (or the wait's
    // deadline passes). False, with Error(), when the port is closed or the write fails.
    virtual bool Envia(const QString& texto);
    virtual void Cierra();
    // Why the last Abre or Envia failed; "" after a success.
    const QString& Error() const { return error_; }

private:
    std::unique_ptr<QSerialPort> puerto_;
    int16_t numero_ = 1;
    QString dispositivo_;
    QString error_;
};

}  // namespace serie
