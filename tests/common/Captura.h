#pragma once
// A window's picture saved as NAME.png in the folder named by ZELQUOR_CAPTURAS (nothing
// without it).
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>
#include <QString>
#include <QWidget>

inline void Captura(QWidget& w, const QString& nombre) {
    const QString carpeta = qEnvironmentVariable("ZELQUOR_CAPTURAS");
    if (carpeta.isEmpty()) return;
    QDir().mkpath(carpeta);
    ASSERT_TRUE(w.grab().save(QDir(carpeta).filePath(nombre + QStringLiteral(".png"))));
}
