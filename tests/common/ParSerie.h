#pragma once
// A pty pair standing in for a serial device: the program opens the slave by its name, the
// test reads what arrived at the master.
#include <QByteArray>
#include <QString>
#include <termios.h>

class ParSerie {
public:
    ParSerie();
    ~ParSerie();
    ParSerie(const ParSerie&) = delete;
    ParSerie& operator=(const ParSerie&) = delete;

    bool Valido() const { return maestro_ >= 0; }
    // The slave's device name ("/dev/pts/N").
    const QString& Esclavo() const { return esclavo_; }
    // Reads until the bytes read end with `final` (or the safety deadline passes); all of them.
    QByteArray LeeHasta(const QByteArray& final);
    // Reads until `cantidad` bytes arrived (or the safety deadline passes).
    QByteArray LeeBytes(int cantidad);
    // What has arrived so far, without waiting.
    QByteArray LeeDisponible();
    // Writes at the master: what the device sends to the program. False when not all went.
    bool Escribe(const QByteArray& bytes);
    // The slave's line settings as the program left them.
    bool Linea(termios& t) const;
    // Hangs the line up: writes to the slave fail from then on.
    void CierraMaestro();

private:
    // Waits for more bytes; false when none came before the deadline.
    bool Espera(int ms);
    int maestro_ = -1;
    int esclavoFd_ = -1;
    QString esclavo_;
};
