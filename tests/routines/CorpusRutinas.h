#pragma once
// Statements of the corpus, found by a piece of their comment line.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "common/CorpusSql.h"

namespace corpus_rutinas {

// The statement under the one comment line of the corpus that holds Comentario; the lines of
// a batch joined by CR LF. Empty, and a test failure, when no entry or several entries match.
inline QString Sentencia(const QString& Comentario) {
    static const QList<EntradaCorpus> entradas = LeeCorpus();
    QStringList encontradas;
    for (const EntradaCorpus& e : entradas)
        if (e.comentario.contains(Comentario)) encontradas << QString(e.texto).replace(u'\r', QStringLiteral("\r\n"));
    if (encontradas.size() != 1) {
        ADD_FAILURE() << encontradas.size() << " entradas del corpus para: " << Comentario.toStdString();
        return {};
    }
    return encontradas.first();
}

}  // namespace corpus_rutinas
