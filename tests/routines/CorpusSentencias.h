#pragma once
// A statement of the corpus found by a piece of its comment line (the first entry
// whose comment holds it).
#include <gtest/gtest.h>

#include <QString>

#include "common/CorpusSql.h"

namespace corpus_sentencias {

inline QString Sentencia(const QString& comentario) {
    static const QList<EntradaCorpus> entradas = LeeCorpus();
    for (const EntradaCorpus& e : entradas)
        if (e.comentario.contains(comentario)) return e.texto;
    ADD_FAILURE() << "entrada del corpus no encontrada: " << comentario.toStdString();
    return {};
}

}  // namespace corpus_sentencias
