#pragma once
// The scale's serial port, in place of the communication control of the weighing window: the
// line settings text ("9600,n,8,1"), the flow-control number 0 to 3, the port number, and the
// control's event codes for what the line reports (2 characters received, 3 to 6 line changes,
// 7 end-of-file character, 1001 and above errors). Received bytes are read as text, one
// character per byte.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>

class QSerialPort;
class QTimer;

namespace serie {

class PuertoBalanza : public QObject {
    Q_OBJECT
public:
    explicit PuertoBalanza(QObject* parent = nullptr);
    ~PuertoBalanza() override;

    // Speed, parity letter (e, o, n, m, s in any case), data bits and stop bits. False, with
    // Error(), for a text that does not read so or a value this machine's ports cannot take
    // (data bits other than 5 to 8, stop bits 1.5); the port keeps its previous settings.
    bool FijaSettings(const QString& texto);
    // The port number; port n is "/dev/ttyS<n-1>". False, with Error(), below 1.
    bool FijaPuerto(int numero);
    // 0 none, 1 XOn/XOff, 2 RTS, 3 RTS and XOn/XOff (taken as RTS, the line's own flow);
    // false, with Error(), for any other number.
    bool FijaHandshaking(int modo);
    int Puerto() const { return numero_; }
    int Velocidad() const;
    // The line the settings give the port at opening (QSerialPort's values).
    int Paridad() const { return paridad_; }
    int BitsDatos() const { return datos_; }
    int BitsParada() const { return parada_; }

    // Opens the named device, or the port number's device when the name is blank; an open
    // port is closed first. False, with Error(), when it cannot be opened.
    bool Abre(const QString& dispositivo = QString());
    void Cierra();
    bool Abierto() const;
    const QString& Dispositivo() const { return dispositivo_; }
    // Hands the bytes to the device. False, with Error(), on a closed port or a failed write.
    bool Envia(const QByteArray& bytes);
    // Everything received so far, as text.
    QString Lee();
    // Drops what was received and not read.
    void VaciaEntrada();
    bool FijaBreak(bool activo);
    const QString& Error() const { return error_; }

    // The control's codes of the events above.
    static constexpr int kRecibido = 2;
    static constexpr int kCambioCTS = 3;
    static constexpr int kCambioDSR = 4;
    static constexpr int kCambioCD = 5;
    static constexpr int kTimbre = 6;
    static constexpr int kFinArchivo = 7;
    // The events of the modem lines that changed between two readings of QSerialPort's
    // pinout signals, in the control's order: CTS, DSR, CD, ring.
    static QList<int> EventosDeLineas(int antes, int ahora);

signals:
    void Evento(int codigo);

private:
    void LineaCambiada();
    std::unique_ptr<QSerialPort> puerto_;
    QTimer* lineas_ = nullptr;  // watches CTS, DSR, CD and RI while the port is open
    int senales_ = -1;
    int numero_ = 1;
    QString dispositivo_;
    QString error_;
    // Line settings applied at opening.
    int velocidad_ = 9600;
    int datos_ = 8;
    int paridad_ = 0;   // QSerialPort::Parity
    int parada_ = 1;    // QSerialPort::StopBits
    int flujo_ = 0;     // QSerialPort::FlowControl
    bool conSettings_ = false;
};

}  // namespace serie
