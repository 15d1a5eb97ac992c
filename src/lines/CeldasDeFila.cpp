/*
 * Keeps a row as a bit map plus a vector of texts, where the n-th set bit, counting from column 0,
 * owns the n-th text. Toma builds both in one go, Propia adds one cell, and Recorta and Limpia cut
 * both down together. A change to one side needs the same change to the other, or Orden, which
 * counts bits to index the texts, lands on the wrong cell.
 */
#include "lines/CeldasDeFila.h"

#include <utility>

void CeldasDeFila::Marca(int col) {
    const int w = col >> 6;
    if (w >= Palabras()) mas_.resize(w - kEnLinea + 1);
    Palabra(w) |= uint64_t{1} << (col & 63);
}

CeldasDeFila CeldasDeFila::Toma(QString* celdas, int n, bool soloConTexto) {
    CeldasDeFila f;
    // Most cells of a row are null texts: one look each, and the bits kept at hand.
    std::array<uint64_t, kEnLinea> mapa{};
    int cuantas = 0;
    for (int c = 0; c < n; ++c) {
        QString& t = celdas[c];
        if (t.isNull()) continue;
        if (soloConTexto && t.isEmpty()) {
            t = QString();
            continue;
        }
        // From column 128 on Marca touches only mas_, so storing mapa over mapa_ below loses no
        // bit.
        if (c < kEnLinea * 64) mapa[c >> 6] |= uint64_t{1} << (c & 63);
        else f.Marca(c);
        ++cuantas;
    }
    if (cuantas == 0) return f;
    f.mapa_ = mapa;
    // A moved text leaves a null one behind.
    f.textos_.reserve(std::size_t(cuantas));
    for (int w = 0; w < f.Palabras(); ++w)
        for (uint64_t p = f.Palabra(w); p; p &= p - 1) f.textos_.push_back(std::move(celdas[w * 64 + std::countr_zero(p)]));
    return f;
}

int CeldasDeFila::Primera() const {
    for (int w = 0; w < Palabras(); ++w)
        if (const uint64_t p = Palabra(w)) return w * 64 + std::countr_zero(p);
    return -1;
}

QString& CeldasDeFila::Propia(int col) {
    const bool tenia = Tiene(col);
    // Must precede Orden, which reads the column's word: past column 127 that word may not exist
    // yet. The reference returned holds until the next insertion.
    if (!tenia) Marca(col);
    const int i = Orden(col);
    if (!tenia) textos_.insert(textos_.begin() + i, QString());
    return textos_[i];
}

// With column 70 the last one kept, word 1 has 57 leading zeros: 64 + 64 - 57 = 71.
int CeldasDeFila::Ancho() const {
    for (int w = Palabras() - 1; w >= 0; --w)
        if (const uint64_t p = Palabra(w)) return w * 64 + 64 - std::countl_zero(p);
    return 0;
}

void CeldasDeFila::Recorta(int columnas) {
    if (columnas >= Ancho()) return;
    if (columnas <= 0) return Limpia();
    textos_.resize(std::size_t(Orden(columnas)));
    const int w = columnas >> 6;
    // A cut at 70 keeps bits 0 to 5 of word 1, columns 64 to 69; a cut at 64 gives mask 0 and
    // clears the word.
    Palabra(w) &= (uint64_t{1} << (columnas & 63)) - 1;
    for (int i = w + 1; i < Palabras(); ++i) Palabra(i) = 0;
}

void CeldasDeFila::Limpia() {
    mapa_ = {};
    mas_.clear();
    textos_.clear();
}

QVector<QString> CeldasDeFila::Densas(int columnas) const {
    if (columnas <= 0 && textos_.empty()) return {};
    QVector<QString> v(qMax(columnas, Ancho()));
    int i = 0;
    for (int w = 0; w < Palabras(); ++w)
        for (uint64_t p = Palabra(w); p; p &= p - 1) v[w * 64 + std::countr_zero(p)] = textos_[i++];
    return v;
}
