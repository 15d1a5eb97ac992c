/*
 * Looks a statement up in two levels: its shape finds an entry, and within it the values of the
 * literals that affect the translation find a template. An entry also remembers the statement's
 * kind and whether templates are impossible for it. The hash and the recency list hold the same
 * keys and must change together.
 */
#include "access/dialecto/CacheTraducciones.h"

namespace {
// How many value sets of the sensible literals one shape keeps.
constexpr int kVariantesPorForma = 32;

// The separator after each value keeps "1","23" apart from "12","3".
QString ClaveSensibles(const QString& sql, const FormaSentencia& forma, const QList<int>& sensibles) {
    QString clave;
    for (int i : sensibles) {
        if (i < forma.literales.size()) clave += TextoLiteral(sql, forma.literales[i]);
        clave += QChar(0x1f);
    }
    return clave;
}
}  // namespace

// The returned reference is good only until formas_ next gains or loses an entry.
CacheTraducciones::Entrada& CacheTraducciones::Busca(const FormaSentencia& forma) {
    auto it = formas_.find(forma.clave);
    if (it != formas_.end()) {
        // Splicing moves the node without invalidating the iterator stored in the entry.
        recientes_.splice(recientes_.begin(), recientes_, it->orden);
        return *it;
    }
    while (int(formas_.size()) >= capacidad_ && !recientes_.empty()) {
        formas_.remove(recientes_.back());
        recientes_.pop_back();
    }
    // Kept at its own size: the shape reader's key has room to spare.
    QString clave = forma.clave;
    clave.squeeze();
    recientes_.push_front(clave);
    Entrada e;
    e.orden = recientes_.begin();
    return *formas_.insert(clave, std::move(e));
}

TipoSentencia CacheTraducciones::Tipo(const QString& sql, const FormaSentencia& forma) {
    if (forma.abierta) return AnalizaSentencia(sql).tipo;
    Entrada& e = Busca(forma);
    if (!e.tipoLeido) {
        e.tipo = AnalizaSentencia(sql).tipo;
        e.tipoLeido = true;
    }
    return e.tipo;
}

std::shared_ptr<const PlantillaSql> CacheTraducciones::Plantilla(const QString& sql, const FormaSentencia& forma,
                                                                 Motor motor, const ProveedorColumnas& columnas) {
    if (forma.abierta) return nullptr;
    Entrada& e = Busca(forma);
    // Remembered until the entry is evicted or the cache emptied, which spares a useless
    // translation on each call.
    if (e.sinPlantilla) return nullptr;
    const QString clave = ClaveSensibles(sql, forma, e.sensibles);
    const auto hallada = e.variantes.constFind(clave);
    if (hallada != e.variantes.constEnd()) {
        ++aciertos_;
        return *hallada;
    }
    // Counted before translating, so a statement that throws counts too.
    ++traducciones_;
    auto p = std::make_shared<PlantillaSql>(TraducePlantilla(sql, forma.literales, motor, columnas));
    if (!p->valida) {
        e.sinPlantilla = true;
        e.variantes.clear();
        return nullptr;
    }
    // The first translation tells which literals shaped it; every variant is kept by their values.
    if (e.variantes.isEmpty()) e.sensibles = p->sensibles;
    if (p->sensibles != e.sensibles) return p;   // shaped otherwise: used once, not kept
    if (e.variantes.size() >= kVariantesPorForma) e.variantes.clear();
    // The key is built again because e.sensibles may have just been set.
    e.variantes.insert(ClaveSensibles(sql, forma, e.sensibles), p);
    return p;
}

// Templates already handed out live on through their shared pointers; the counters keep their
// totals.
void CacheTraducciones::Vacia() {
    formas_.clear();
    recientes_.clear();
}
