/*
 * RegistroFijo is a byte buffer whose length is set when it is built, with text and little-endian
 * numbers read and written at byte offsets. ArchivoRegistros places such buffers in a file, record
 * n starting at (n - 1) times the record length. Offsets outside the buffer don't fail: reads give
 * empty text or 0, and writes are dropped or clipped.
 */
#include "platform/utilidades/RegistroFijo.h"

#include <QFile>
#include <QFileInfo>

#include "platform/utilidades/Cp1252.h"

RegistroFijo::RegistroFijo(int largo) : bytes_(largo > 0 ? largo : 0, ' ') {}

RegistroFijo RegistroFijo::DesdeBytes(const QByteArray& bytes, int largo) {
    // A negative length takes the size of the buffer. Otherwise a longer buffer is cut and a
    // shorter one keeps the blanks of the constructor at its end.
    RegistroFijo r(largo < 0 ? static_cast<int>(bytes.size()) : largo);
    const int n = std::min<int>(r.Largo(), static_cast<int>(bytes.size()));
    for (int i = 0; i < n; ++i) r.bytes_[i] = bytes[i];
    return r;
}

QString RegistroFijo::Campo(int desplazamiento, int largo) const {
    // Only the start has to lie inside the record; a field that runs past the end comes back
    // shorter.
    if (desplazamiento < 0 || largo <= 0 || desplazamiento >= Largo()) return QString();
    return DeCp1252(bytes_.mid(desplazamiento, largo));
}

QString RegistroFijo::CampoTexto(int desplazamiento, int largo) const {
    QString t = Campo(desplazamiento, largo);
    int fin = t.size();
    while (fin > 0 && (t[fin - 1] == QLatin1Char(' ') || t[fin - 1] == QChar(0))) --fin;
    t.truncate(fin);
    return t;
}

void RegistroFijo::FijaCampo(int desplazamiento, int largo, const QString& valor) {
    if (desplazamiento < 0 || largo <= 0) return;
    // Cut after the conversion, because the width counts stored bytes.
    QByteArray b = ACp1252(valor).left(largo);
    if (b.size() < largo) b += QByteArray(largo - b.size(), ' ');
    for (int i = 0; i < largo && desplazamiento + i < Largo(); ++i) bytes_[desplazamiento + i] = b[i];
}

int16_t RegistroFijo::Entero16(int d) const {
    if (d < 0 || d + 2 > Largo()) return 0;
    // Without the unsigned cast a byte from 0x80 up could be sign-extended and spoil the other
    // half: FF 01 must give 255 + 256 = 511.
    const auto b0 = static_cast<uint8_t>(bytes_[d]);
    const auto b1 = static_cast<uint8_t>(bytes_[d + 1]);
    return static_cast<int16_t>(static_cast<uint16_t>(b0 | (b1 << 8)));
}

int32_t RegistroFijo::Entero32(int d) const {
    if (d < 0 || d + 4 > Largo()) return 0;
    uint32_t v = 0;
    // Goes from the highest byte down, each step shifting the earlier ones up by eight bits.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes_[d + i]);
    return static_cast<int32_t>(v);
}

void RegistroFijo::FijaEntero16(int d, int16_t valor) {
    if (d < 0 || d + 2 > Largo()) return;
    const auto u = static_cast<uint16_t>(valor);
    bytes_[d] = static_cast<char>(u & 0xFF);
    bytes_[d + 1] = static_cast<char>(u >> 8);
}

void RegistroFijo::FijaEntero32(int d, int32_t valor) {
    if (d < 0 || d + 4 > Largo()) return;
    auto u = static_cast<uint32_t>(valor);
    for (int i = 0; i < 4; ++i) {
        bytes_[d + i] = static_cast<char>(u & 0xFF);
        u >>= 8;
    }
}

// A length below 1 becomes 1, since the record counts divide by it.
ArchivoRegistros::ArchivoRegistros(const QString& ruta, int largoRegistro)
    : ruta_(ruta), largo_(largoRegistro > 0 ? largoRegistro : 1) {}

bool ArchivoRegistros::Existe() const { return QFileInfo::exists(ruta_); }

int ArchivoRegistros::CantidadRegistros() const {
    const QFileInfo info(ruta_);
    if (!info.exists()) return 0;
    return static_cast<int>(info.size() / largo_);
}

std::optional<RegistroFijo> ArchivoRegistros::Lee(int numero) const {
    if (numero < 1) return std::nullopt;
    QFile f(ruta_);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    // Widened before multiplying, so offsets past 2 GiB don't overflow an int.
    const qint64 desde = static_cast<qint64>(numero - 1) * largo_;
    if (desde + largo_ > f.size()) return std::nullopt;
    if (!f.seek(desde)) return std::nullopt;
    const QByteArray b = f.read(largo_);
    if (b.size() != largo_) return std::nullopt;
    return RegistroFijo::DesdeBytes(b, largo_);
}

bool ArchivoRegistros::Graba(int numero, const RegistroFijo& registro) const {
    if (numero < 1) return false;
    QFile f(ruta_);
    // ReadWrite creates a missing file and keeps the contents of an existing one, which WriteOnly
    // alone would truncate.
    if (!f.open(QIODevice::ReadWrite)) return false;
    const qint64 desde = static_cast<qint64>(numero - 1) * largo_;
    if (f.size() < desde) {
        // Records skipped over are written blank, so the file never holds garbage.
        const qint64 completos = f.size() / largo_;
        // A partial record at the end is cut off first. With length 100 and 250 bytes, writing
        // record 5 trims the file to 200, adds blank records 3 and 4, and then writes at 400.
        if (!f.resize(completos * largo_)) return false;
        f.seek(completos * largo_);
        const QByteArray blanco(largo_, ' ');
        for (qint64 k = completos; k < numero - 1; ++k)
            if (f.write(blanco) != largo_) return false;
    }
    if (!f.seek(desde)) return false;
    // Refitted to this file's length, so a record of another size can't spill into the next one.
    const QByteArray b = RegistroFijo::DesdeBytes(registro.Bytes(), largo_).Bytes();
    return f.write(b) == largo_;
}

int ArchivoRegistros::Agrega(const RegistroFijo& registro) const {
    const QFileInfo info(ruta_);
    // A partial record at the end isn't counted and gets overwritten: 250 bytes with length 100
    // give number 3, written at 200.
    const int numero = static_cast<int>((info.exists() ? info.size() : 0) / largo_) + 1;
    return Graba(numero, registro) ? numero : 0;
}
