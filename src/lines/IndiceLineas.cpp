/*
 * Keeps the number of coded lines, the sum of their amounts and the rows of each code up to date,
 * so asking needs no pass over the grid. The grid's signals drive it: a change takes out the row's
 * stored entry and adds a fresh one. Entries go by row id, turned into a position only when a
 * search asks.
 */
#include "lines/IndiceLineas.h"

#include <algorithm>
#include <limits>

#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/utilidades/Utilidades.h"

// One index per grid, made on first use. Being a child of the grid it is found again here and
// destroyed with it, which is why the const is cast away.
IndiceLineas& IndiceLineas::De(const FlexGrid& grilla) {
    auto& g = const_cast<FlexGrid&>(grilla);
    if (auto* i = g.findChild<IndiceLineas*>(QString(), Qt::FindDirectChildrenOnly)) return *i;
    return *new IndiceLineas(g);
}

IndiceLineas::IndiceLineas(FlexGrid& grilla) : QObject(&grilla), grilla_(grilla) {
    connect(&grilla, &FlexGrid::CeldaCambiada, this,
            [this](qint64 id, int fila, int col, const QString&) { AlCambiarCelda(id, fila, col); });
    connect(&grilla, &FlexGrid::FilaAgregada, this, &IndiceLineas::AlAgregarFila);
    connect(&grilla, &FlexGrid::FilaPorQuitar, this, [this](qint64 id, int) { Quita(id); });
    connect(&grilla, &FlexGrid::ContenidoReiniciado, this, &IndiceLineas::Reconstruye);
    Reconstruye();
}

// " ab1 " and "AB1" give the same key.
QString IndiceLineas::Clave(const QString& codigo) { return codigo.trimmed().toUpper(); }

IndiceLineas::Entrada IndiceLineas::Lee(int fila) const {
    Entrada e;
    if (fila < 1 || grilla_.Cols() == 0) return e;
    e.clave = Clave(grilla_.TextMatrix(fila, 0));
    // The amount is read only for a row with a code, and only if its column exists, as TextMatrix
    // would throw.
    if (!e.clave.isEmpty() && grilla_.Cols() > ColArt::Cantidad)
        e.cantidad = Utilidades::ValorMoneda(grilla_.TextMatrix(fila, ColArt::Cantidad).trimmed());
    return e;
}

Currency IndiceLineas::Unidades() const {
    // The sum is kept in 128 bits and limited only when read, so going over the range and back
    // loses nothing.
    const __int128 tope = std::numeric_limits<int64_t>::max(), piso = std::numeric_limits<int64_t>::min();
    return Currency::DesdeCrudo(static_cast<int64_t>(std::clamp(unidades_, piso, tope)));
}

// Adds to the counts without undoing an earlier entry, so a known id must pass through Quita
// first.
void IndiceLineas::Agrega(qint64 id, const Entrada& e) {
    filas_.insert(id, e);
    if (e.clave.isEmpty()) return;
    ++lineas_;
    unidades_ += e.cantidad.crudo();
    codigos_[e.clave].insert(id);
}

void IndiceLineas::Quita(qint64 id) {
    const auto it = filas_.constFind(id);
    if (it == filas_.cend()) return;
    const Entrada e = *it;
    filas_.erase(it);
    if (e.clave.isEmpty()) return;
    --lineas_;
    // Subtracts the stored amount, because the grid may already hold the new text.
    unidades_ -= e.cantidad.crudo();
    auto c = codigos_.find(e.clave);
    if (c != codigos_.end()) {
        c->remove(id);
        if (c->isEmpty()) codigos_.erase(c);
    }
}

void IndiceLineas::AlCambiarCelda(qint64 id, int fila, int col) {
    // Only the code and the amount count; other columns cost nothing.
    if (col != 0 && col != ColArt::Cantidad) return;
    Quita(id);
    Agrega(id, Lee(fila));
}

void IndiceLineas::AlAgregarFila(qint64 id, int fila) {
    // A row put above the captions turns the old caption row into a line.
    if (fila == 0) {
        Reconstruye();
        return;
    }
    Agrega(id, Lee(fila));
}

void IndiceLineas::Reconstruye() {
    filas_.clear();
    codigos_.clear();
    lineas_ = 0;
    unidades_ = 0;
    for (int f = 1; f < grilla_.Rows(); ++f) Agrega(grilla_.IdFila(f), Lee(f));
}

int IndiceLineas::PrimeraFila(const QString& codigo, int filaIgnorar) const {
    const QString clave = Clave(codigo);
    if (clave.isEmpty()) return -1;
    const auto it = codigos_.constFind(clave);
    if (it == codigos_.cend()) return -1;
    // The ids of a set come in no order, so the lowest row is sought among them all.
    int mejor = -1;
    for (qint64 id : *it) {
        const int f = grilla_.FilaDeId(id);
        if (f < 1 || f == filaIgnorar) continue;
        if (mejor == -1 || f < mejor) mejor = f;
    }
    return mejor;
}
