/*
 * Keeps text in a QString whose size is the capacity, with usado_ marking where the real text
 * ends. Methods that add text call Reserva first, then copy characters directly into the buffer
 * and move usado_. Whatever lies past usado_ is spare room and must not be read as text.
 */
#include "platform/json/cStringBuilder.h"

#include <cstring>

#include "platform/vb/ErrorVB.h"

void cStringBuilder::SetChunkSize(long long caracteres) {
    // Both limits are tested on the wide type, before the value is narrowed to int.
    if (caracteres > kLargoMaximo) vb::err::Lanza(vb::err::kDesbordamiento);
    if (caracteres < 1) vb::err::Lanza(vb::err::kArgumentoNoValido);
    trozo_ = static_cast<int>(caracteres);
}

void cStringBuilder::TheString(const QString& texto) {
    if (texto.isEmpty()) {
        Clear();
        return;
    }
    if (texto.size() > kLargoMaximo) vb::err::Lanza(vb::err::kDesbordamiento);
    // Set to zero first so that Reserva measures only the new text; room already held is reused.
    usado_ = 0;
    Reserva(texto.size());
    std::memcpy(buffer_.data(), texto.constData(), sizeof(QChar) * texto.size());
    usado_ = static_cast<int>(texto.size());
}

void cStringBuilder::Clear() {
    buffer_ = QString();
    usado_ = 0;
}

void cStringBuilder::Reserva(long long extra) {
    const long long necesario = usado_ + extra;
    if (necesario > kLargoMaximo) vb::err::Lanza(vb::err::kDesbordamiento);
    const long long capacidad = buffer_.size();
    if (necesario <= capacidad) return;
    // Rounds the shortfall up to whole chunks. With an empty buffer and chunks of 8192, 10
    // characters give 8201 / 8192 = 1 chunk, and 8193 give 16384 / 8192 = 2.
    const long long trozos = (necesario - capacidad + trozo_ - 1) / trozo_;
    const long long nueva = capacidad + trozos * trozo_;
    if (nueva > kLargoMaximo) vb::err::Lanza(vb::err::kDesbordamiento);
    buffer_.resize(nueva, QLatin1Char(' '));
}

void cStringBuilder::Append(const QString& texto) {
    if (texto.isEmpty()) return;
    Reserva(texto.size());
    // data() detaches the buffer if a text returned by toString still shares it, so that earlier
    // text does not change.
    std::memcpy(buffer_.data() + usado_, texto.constData(), sizeof(QChar) * texto.size());
    usado_ += static_cast<int>(texto.size());
}

void cStringBuilder::AppendNL(const QString& texto) {
    Append(texto);
    Append(QStringLiteral("\r\n"));
}

void cStringBuilder::Insert(int indice, const QString& texto) {
    if (indice < 0 || indice > usado_) vb::err::Lanza(vb::err::kSubindice);
    if (texto.isEmpty()) return;
    Reserva(texto.size());
    // Taken after Reserva, because growing may move the buffer and leave an older pointer
    // dangling.
    QChar* d = buffer_.data();
    // The ranges can overlap, hence memmove. Inserting "XY" at 1 in "abc" shifts 3 - 1 = 2
    // characters by two places and gives "aXYbc".
    std::memmove(d + indice + texto.size(), d + indice, sizeof(QChar) * (usado_ - indice));
    std::memcpy(d + indice, texto.constData(), sizeof(QChar) * texto.size());
    usado_ += static_cast<int>(texto.size());
}

void cStringBuilder::Remove(int indice, int largo) {
    // The sum is made in long long so that two large int values cannot overflow and slip past the
    // test.
    if (indice < 0 || largo < 0 || indice > usado_ || static_cast<long long>(indice) + largo > usado_)
        vb::err::Lanza(vb::err::kSubindice);
    if (largo == 0) return;
    QChar* d = buffer_.data();
    std::memmove(d + indice, d + indice + largo, sizeof(QChar) * (usado_ - indice - largo));
    usado_ -= largo;
}

int cStringBuilder::Find(const QString& buscado, int inicio, Comparacion comparacion) const {
    const int desde = inicio > 0 ? inicio - 1 : 0;
    if (desde > usado_) return 0;
    // The view ends at usado_, so the blanks of the spare room can never match.
    const QStringView texto(buffer_.constData(), usado_);
    const qsizetype i = texto.indexOf(buscado, desde, comparacion == vbTextCompare ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return i < 0 ? 0 : static_cast<int>(i) + 1;
}

void cStringBuilder::HeapMinimize() {
    long long capacidad = buffer_.size();
    // With 100 characters held, a capacity of 24576 drops to 16384 and then to 8192, where the
    // spare 8092 no longer exceeds a chunk. A chunk is taken off only while the spare room is
    // larger than it, so the text is never cut.
    if (capacidad - usado_ <= trozo_) return;
    while (capacidad - usado_ > trozo_) capacidad -= trozo_;
    buffer_.truncate(capacidad);
    buffer_.squeeze();
}
