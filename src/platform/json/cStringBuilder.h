#pragma once
// A text collected piece by piece in a buffer that keeps spare room and grows by whole
// chunks, so appending does not copy the whole text each time. Counts are in characters.
// Insert and Remove outside the held text raise error 9; a count past 1,073,741,823
// characters raises overflow (6); nothing changes in either case.
#include <QString>

class cStringBuilder {
public:
    static constexpr int kLargoMaximo = 1073741823;
    enum Comparacion { vbBinaryCompare = 0, vbTextCompare = 1 };

    int Length() const { return usado_; }
    int Capacity() const { return static_cast<int>(buffer_.size()); }
    int ChunkSize() const { return trozo_; }
    // Below 1 is refused (error 5): growth needs a positive step.
    void SetChunkSize(long long caracteres);
    QString toString() const { return buffer_.left(usado_); }
    // Replaces the held text; an empty text releases the room.
    void TheString(const QString& texto);
    void Clear();
    void AppendNL(const QString& texto);
    void Append(const QString& texto);
    void AppendByVal(QString texto) { Append(texto); }
    // Before the character of 0-based index `indice` (Length: at the end).
    void Insert(int indice, const QString& texto);
    void InsertByVal(int indice, QString texto) { Insert(indice, texto); }
    void Remove(int indice, int largo);
    // 1-based position of the first occurrence from `inicio` (1 when 0 or less), inside the
    // held text only; 0 when there is none.
    int Find(const QString& buscado, int inicio = 1, Comparacion comparacion = vbBinaryCompare) const;
    // Gives back whole chunks of spare room, leaving more than none and at most one chunk.
    void HeapMinimize();

private:
    // Room for `extra` more characters, grown by whole chunks of blanks.
    void Reserva(long long extra);

    QString buffer_;   // its size is the capacity; the first usado_ characters are the text
    int usado_ = 0;
    int trozo_ = 8192;
};
