#include "pricing/TotalesIncrementales.h"

#include <algorithm>
#include <vector>

namespace precios {

namespace {
LectorCelda Lector(const FlexGrid* g, int fila) {
    // A column the grid does not have reads as empty text, so grids with fewer columns go through
    // the same calculation.
    return [g, fila](int col) { return col < g->Cols() ? g->TextMatrix(fila, col) : QString(); };
}
Aporte AporteFila(int pase, const FlexGrid* g, int fila, const ContextoTotales& x) {
    Aporte a = AporteDe(Pase(pase), Lector(g, fila), x);
    // A row at rate 0 takes no rate slot, though its share still enters the sums of its pass.
    if (a.tasa == 0) a.asignaTasa = false;
    return a;
}
}  // namespace

Acumulados PasadaCompleta(const Grillas& g, const ContextoTotales& x, const std::function<void()>& cede) {
    std::array<SumasPase, 3> s{};
    std::array<Franja, 3> f{};
    for (int p = 0; p < 3; ++p) {
        if (!g[p]) continue;
        const int filas = g[p]->Rows();
        // Row 0 is left out here and in the incremental path, so data starts at row 1.
        for (int r = 1; r < filas; ++r) {
            if (p == 0 && cede) cede();
            const Aporte a = AporteFila(p, g[p], r, x);
            s[p].Suma(a);
            if (a.asignaTasa) AsignaFranja(f, a.tasa, a.ivaLinea, a.baseLinea);
        }
    }
    return Combina(s, f);
}

TotalesIncrementales::TotalesIncrementales(QObject* padre) : QObject(padre) {}

// Orders by pass, then by the row's present position in its grid, not by id. The position is
// looked up at every comparison, so a row has to be still in its grid when it is searched for or
// erased in a set.
bool TotalesIncrementales::OrdenPos::operator()(const Pos& a, const Pos& b) const {
    if (a.pase != b.pase) return a.pase < b.pase;
    if (a.id == b.id) return false;
    const FlexGrid* g = t->g_[a.pase];
    return g->FilaDeId(a.id) < g->FilaDeId(b.id);
}

int TotalesIncrementales::PaseDe(const QObject* grilla) const {
    for (int p = 0; p < 3; ++p)
        if (g_[p] == grilla) return p;
    return -1;
}

void TotalesIncrementales::Fija(const Grillas& g, const ContextoTotales& x) {
    if (g != g_) {
        g_ = g;
        Conecta();
        todo_ = true;
    }
    if (!(x == x_)) {
        x_ = x;
        todo_ = true;
    }
}

void TotalesIncrementales::Conecta() {
    for (auto& c : conexiones_) QObject::disconnect(c);
    int i = 0;
    for (int p = 0; p < 3; ++p) {
        FlexGrid* g = g_[p];
        if (!g) continue;
        conexiones_[i++] = connect(g, &FlexGrid::CeldaCambiada, this,
                                   [this, p](qint64 id, int, int, const QString&) { sucias_[p].insert(id); });
        conexiones_[i++] = connect(g, &FlexGrid::FilaAgregada, this, [this, p](qint64 id, int) { sucias_[p].insert(id); });
        conexiones_[i++] = connect(g, &FlexGrid::FilaPorQuitar, this, [this, p](qint64 id, int) {
            sucias_[p].remove(id);
            // The old share must go while the row can still be found, because erasing it from the
            // rate's set compares positions. With a rebuild pending the shares will be cleared
            // anyway, so nothing is subtracted.
            if (!todo_) Quita(p, id);
        });
        conexiones_[i++] = connect(g, &FlexGrid::ContenidoReiniciado, this, [this] { todo_ = true; });
        connect(g, &QObject::destroyed, this, [this, p] {
            g_[p] = nullptr;
            todo_ = true;
        });
    }
}

// Drops all shares and sums together, then marks every data row as pending. The recalculation
// itself is left to the loop in Obtiene.
void TotalesIncrementales::Reinicia() {
    for (auto& a : aportes_) a.clear();
    for (auto& s : sucias_) s.clear();
    sumas_ = {};
    tasas_.clear();
    for (int p = 0; p < 3; ++p) {
        if (!g_[p]) continue;
        for (int r = 1; r < g_[p]->Rows(); ++r) sucias_[p].insert(g_[p]->IdFila(r));
    }
    todo_ = false;
}

void TotalesIncrementales::Quita(int pase, qint64 id) {
    auto it = aportes_[pase].find(id);
    if (it == aportes_[pase].end()) return;
    const Aporte& a = *it;
    sumas_[pase].Resta(a);
    if (a.asignaTasa) {
        auto t = tasas_.find(a.tasa);
        if (t != tasas_.end()) {
            t->second.iva = t->second.iva.Menos(a.ivaLinea);
            t->second.base = t->second.base.Menos(a.baseLinea);
            t->second.filas.erase(Pos{pase, id});
            // A rate without rows is removed, so it stops competing for one of the three slots.
            if (t->second.filas.empty()) tasas_.erase(t);
        }
    }
    aportes_[pase].erase(it);
}

// Expects the row to have no share at this point: Quita has to run first, or the row would be
// counted twice in the sums.
void TotalesIncrementales::Pone(int pase, qint64 id, const Aporte& a) {
    sumas_[pase].Suma(a);
    if (a.asignaTasa) {
        auto t = tasas_.find(a.tasa);
        if (t == tasas_.end()) t = tasas_.emplace(a.tasa, PorTasa{{}, {}, std::set<Pos, OrdenPos>(OrdenPos{this})}).first;
        t->second.iva = t->second.iva.Mas(a.ivaLinea);
        t->second.base = t->second.base.Mas(a.baseLinea);
        t->second.filas.insert(Pos{pase, id});
    }
    aportes_[pase].insert(id, a);
}

Acumulados TotalesIncrementales::Obtiene() {
    recalculadas_ = 0;
    if (todo_) Reinicia();
    for (int p = 0; p < 3; ++p) {
        if (!g_[p]) continue;
        // The rows to do are taken out whole (a copy to walk would be copied again on the
        // first removal); those not done when a row fails go back.
        QSet<qint64> sucias;
        sucias.swap(sucias_[p]);
        for (auto i = sucias.cbegin(); i != sucias.cend(); ++i) {
            const qint64 id = *i;
            const int fila = g_[p]->FilaDeId(id);
            // A row without a data position is dropped from the pending ones and adds nothing.
            if (fila < 1) continue;
            try {
                // Worked out and tried before the old share goes: an overflow leaves the sums
                // whole and the row still to do.
                const Aporte nuevo = AporteFila(p, g_[p], fila, x_);
                SumasPase prueba = sumas_[p];
                if (auto it = aportes_[p].constFind(id); it != aportes_[p].cend()) prueba.Resta(*it);
                prueba.Suma(nuevo);
                Quita(p, id);
                Pone(p, id, nuevo);
            } catch (...) {
                // Starts at the failing row itself, so it is tried again on the next call; rows
                // finished before it keep their new shares.
                for (auto r = i; r != sucias.cend(); ++r) sucias_[p].insert(*r);
                throw;
            }
            ++recalculadas_;
        }
    }
    // The slots: the first three rates met in pass order.
    std::vector<std::pair<Pos, float>> primeras;
    for (const auto& [tasa, pt] : tasas_)
        if (!pt.filas.empty()) primeras.push_back({*pt.filas.begin(), tasa});
    const OrdenPos orden{this};
    // Each rate is placed by its earliest row. If 21 first appears in row 3 and 10.5 in row 1 of
    // the same grid, 10.5 gets slot 0 and 21 slot 1. A fourth rate gets no slot, but its rows
    // remain in the sums.
    std::sort(primeras.begin(), primeras.end(), [&](const auto& a, const auto& b) { return orden(a.first, b.first); });
    std::array<Franja, 3> f{};
    for (size_t i = 0; i < primeras.size() && i < 3; ++i) {
        const auto& pt = tasas_.at(primeras[i].second);
        f[i] = Franja{primeras[i].second, pt.iva, pt.base};
    }
    return Combina(sumas_, f);
}

}  // namespace precios
