#pragma once
// What travels on the scale's line, without the port: the request of each model, the
// assembling and decoding of the answers, the status texts of the port's events, the reading
// interval and the bar-code content of a weight label.
#include <QByteArray>
#include <QString>
#include <optional>

namespace balanza {

// Model 0 (generic) is asked with the byte 5, model 1 (KRETZ) with "W"; any other model with nothing.
QByteArray Pedido(int modelo);

// Assembles the characters received into readings. Model 1 takes each chunk as the weight
// text, cleaned; any other model collects characters until a frame is complete: 9 of them,
// or 10 when a "-" stands at the second position or later, read as tenths of a kilogram.
class Decodificador {
public:
    struct Resultado {
        bool completa = false;  // a reading was put in the weight box
        QString peso;           // the text the weight box shows (the last frame's)
    };
    Resultado Recibe(int modelo, const QString& recibido);
    // Characters kept for the next chunk.
    const QString& Pendiente() const { return buffer_; }
    void Vacia() { buffer_.clear(); }

    // The length a frame at the start of the text needs.
    static int LargoTrama(const QString& texto);
    // The weight box text of one model-0 frame: its number divided by 10, with the regional
    // decimal mark and as many decimals as it needs; "" for a frame of blanks.
    static QString PesoDeTrama(const QString& trama);

private:
    QString buffer_;
};

// The status text of a port event; none for the events the status line does not show
// (1 sent, 2 received, 1004 framing, 1009 parity).
std::optional<QString> TextoEstado(int codigo);

// Milliseconds between automatic readings for the stored seconds: 1 to 9 as given, anything
// else (a word, 0, 10, a negative) one second.
int IntervaloLectura(const QString& segundos);

// The label's bar-code content: the article code as "00000" and the weight in whole grams as
// "00000" (1.25 kg and article 42 give 0004201250). The weight is read with either mark.
QString CodigoEtiqueta(const QString& articulo, const QString& peso);

}  // namespace balanza
