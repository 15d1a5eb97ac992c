#pragma once
// What the batch splitter decides at a line break, apart from how it walks the batch: whether
// the next line's first word starts a statement, and whether the statement gathered so far is
// whole. Internal to the dialect layer (and its tests).
#include <span>

#include "access/dialecto/TokenVista.h"

namespace division_lote {

// A token of the statement gathered so far, with its depth in parentheses.
struct Util {
    TokenVista token;
    int nivel = 0;
};

// A word that begins a statement on a new line of a batch.
bool EmpiezaSentencia(const TokenVista& t);

// Whether the statement gathered so far is whole, given the word that starts the next line.
bool EstaCompleta(std::span<const Util> sentencia, const TokenVista& siguiente);

}  // namespace division_lote
