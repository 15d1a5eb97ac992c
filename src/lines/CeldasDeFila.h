#pragma once
// The cells of one grid row, kept sparse: only the cells that hold a text (an empty one
// included), in column order, with a bit for each column that has one. A cell without its bit
// is a null text. A loaded line writes about a third of its hundred-odd columns, and a document
// holds thousands of lines: the row is a third of the memory a text per column would take.
#include <QString>
#include <QVector>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

class CeldasDeFila {
public:
    CeldasDeFila() = default;
    // The cells of `celdas[0..n)` that are not null texts, or with `soloConTexto` those not
    // empty, moved here: every cell of `celdas` is left a null text.
    static CeldasDeFila Toma(QString* celdas, int n, bool soloConTexto = false);

    const QString& Celda(int col) const {
        static const QString nula;
        if (!Tiene(col)) return nula;
        return textos_[Orden(col)];
    }
    bool Tiene(int col) const {
        if (col < 0) return false;
        const int w = col >> 6;
        return w < Palabras() && (Palabra(w) >> (col & 63) & 1u);
    }
    // The cell to write: a null text made for it where the row had none.
    QString& Propia(int col);
    // The first column with a cell kept (-1: none), and one past the last (0: none).
    int Primera() const;
    int Ancho() const;
    // Whether no cell is kept (every one a null text).
    bool Vacia() const { return textos_.empty(); }
    int Cuantas() const { return int(textos_.size()); }
    // Drops the cells from column `columnas` on.
    void Recorta(int columnas);
    // Every cell a null text.
    void Limpia();
    // The cells one per column, at least `columnas` of them (those past the last kept null).
    QVector<QString> Densas(int columnas) const;

private:
    static constexpr int kEnLinea = 2;
    int Palabras() const { return kEnLinea + int(mas_.size()); }
    uint64_t Palabra(int w) const { return w < kEnLinea ? mapa_[w] : mas_[w - kEnLinea]; }
    uint64_t& Palabra(int w) { return w < kEnLinea ? mapa_[w] : mas_[w - kEnLinea]; }
    // How many cells are kept before column `col`.
    int Orden(int col) const {
        const int w = col >> 6;
        int n = 0;
        for (int i = 0; i < w; ++i) n += std::popcount(Palabra(i));
        return n + std::popcount(Palabra(w) & ((uint64_t{1} << (col & 63)) - 1));
    }
    void Marca(int col);

    // The bits of the first 128 columns; a wider grid's further ones in `mas_`.
    std::array<uint64_t, kEnLinea> mapa_{};
    QVector<uint64_t> mas_;
    // Made to the count of the cells a row takes: no spare room in thousands of rows.
    std::vector<QString> textos_;
};
