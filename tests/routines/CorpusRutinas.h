#pragma once
// Statements of the shared corpus, found by a piece of their comment line.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace corpus_rutinas {

// The statement under the one comment line of the corpus that holds Comentario; the lines of
// a batch joined by CR LF. Empty, and a test failure, when no entry or several entries match.
inline QString Sentencia(const QString& Comentario) {
    const QDir carpeta(QStringLiteral(ZELQUOR_DIR_CORPUS));
    QStringList encontradas;
    for (const QString& nombre : carpeta.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile f(carpeta.filePath(nombre));
        if (!f.open(QIODevice::ReadOnly)) continue;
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
            encontradas << texto.join(QStringLiteral("\r\n"));
        }
    }
    if (encontradas.size() != 1) {
        ADD_FAILURE() << encontradas.size() << " entradas del corpus para: " << Comentario.toStdString();
        return {};
    }
    return encontradas.first();
}

}  // namespace corpus_rutinas
