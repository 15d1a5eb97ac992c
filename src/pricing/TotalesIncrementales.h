#pragma once
// The document's accumulators kept up to date from the three line grids: each row's share is
// kept by row identity and worked out again only when one of its cells, or the context,
// changed; the sums take the old share out and the new one in. The full pass is the plain
// walk over every row, in pass order.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <array>
#include <map>
#include <set>

#include "lines/FlexGrid.h"
#include "pricing/Pasadas.h"

namespace precios {

using Grillas = std::array<FlexGrid*, 3>;  // tasks, articles, others; a null grid has no pass

// Every row of the three grids in pass order; cede, when given, runs once per task row.
Acumulados PasadaCompleta(const Grillas& g, const ContextoTotales& x, const std::function<void()>& cede = {});

class TotalesIncrementales : public QObject {
    Q_OBJECT
public:
    explicit TotalesIncrementales(QObject* padre = nullptr);

    // Another set of grids or another context drops every kept share.
    void Fija(const Grillas& g, const ContextoTotales& x);
    Acumulados Obtiene();
    // Rows worked out by the last Obtiene (tests).
    int Recalculadas() const { return recalculadas_; }

private:
    struct Pos {
        int pase;
        qint64 id;
    };
    struct OrdenPos {
        const TotalesIncrementales* t;
        bool operator()(const Pos& a, const Pos& b) const;
    };
    struct PorTasa {
        Currency iva, base;
        std::set<Pos, OrdenPos> filas;
    };
    void Conecta();
    void Reinicia();
    void Quita(int pase, qint64 id);
    void Pone(int pase, qint64 id, const Aporte& a);
    int PaseDe(const QObject* grilla) const;

    Grillas g_{};
    std::array<QMetaObject::Connection, 12> conexiones_{};
    ContextoTotales x_;
    bool todo_ = true;
    std::array<QHash<qint64, Aporte>, 3> aportes_;
    std::array<QSet<qint64>, 3> sucias_;
    std::array<SumasPase, 3> sumas_{};
    std::map<float, PorTasa> tasas_;
    int recalculadas_ = 0;
};

}  // namespace precios
