#pragma once
// Statements of the shared corpus, found by a piece of their comment line.
#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QStringList>

namespace corpus_rutinas {

// The statement under the first comment line of the corpus file that holds Comentario; the
// lines of a batch joined by CR LF. Empty (and a test failure) when there is none.
inline QString Sentencia(const QString& Comentario, const QString& archivo = QStringLiteral("piece-02.sql")) {
    QFile f(QStringLiteral(ZELQUOR_DIR_CORPUS) + QLatin1Char('/') + archivo);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "corpus no encontrado: " << archivo.toStdString();
        return {};
    }
    const QStringList lineas = QString::fromUtf8(f.readAll()).split(u'\n');
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        if (!lineas[i].startsWith(QStringLiteral("--")) || !lineas[i].contains(Comentario)) continue;
        QStringList texto;
        for (qsizetype j = i + 1; j < lineas.size(); ++j) {
            QString l = lineas[j];
            if (l.endsWith(u'\r')) l.chop(1);
            if (l == QStringLiteral(";;")) break;
            texto << l;
        }
        return texto.join(QStringLiteral("\r\n"));
    }
    ADD_FAILURE() << "entrada del corpus no encontrada: " << Comentario.toStdString();
    return {};
}

}  // namespace corpus_rutinas
