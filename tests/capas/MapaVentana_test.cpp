// The entry window's header opens with the map of its member files and of the files its entry
// points are handled in; a newcomer finds code from there, so the map must stay true.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

const QString kEntrada = QStringLiteral(ZELQUOR_DIR_FUENTES "/src/entry");

QString Texto(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Files anywhere under src that define members of the window (a definition starts at the
// line's first column), relative to src/entry: one outside it shows as "../folder/file.cpp".
QSet<QString> ArchivosConMiembros() {
    static const QRegularExpression definicion(QStringLiteral(R"(^[A-Za-z].*\bFrmMvVentas::~?[A-Za-z_]\w*\s*\()"),
                                               QRegularExpression::MultilineOption);
    const QDir raiz(kEntrada);
    QSet<QString> r;
    QDirIterator it(QStringLiteral(ZELQUOR_DIR_FUENTES "/src"), {QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        if (definicion.match(Texto(ruta)).hasMatch()) r.insert(raiz.relativeFilePath(ruta));
    }
    return r;
}

// The comment block of the header from its "Member files" line to the first empty comment line.
QStringList BloqueDelMapa(const QString& cabecera, const QString& titulo) {
    QStringList r;
    bool dentro = false;
    for (const QString& linea : cabecera.split(QLatin1Char('\n'))) {
        if (!linea.startsWith(QLatin1String("//"))) {
            if (dentro) break;
            continue;
        }
        if (linea.contains(titulo)) {
            dentro = true;
            continue;
        }
        if (dentro && linea.mid(2).trimmed().isEmpty()) break;
        if (dentro) r << linea.mid(2);
    }
    return r;
}

QString Cabecera() { return Texto(kEntrada + QStringLiteral("/startup/FrmMvVentas.h")); }

}  // namespace

TEST(MapaVentana, ListaCadaArchivoQueDefineMiembrosYNingunoMas) {
    const QStringList bloque = BloqueDelMapa(Cabecera(), QStringLiteral("Member files"));
    ASSERT_FALSE(bloque.isEmpty()) << "la cabecera no tiene su mapa de archivos";
    QSet<QString> listados;
    for (const QString& linea : bloque) {
        const QString primero = linea.trimmed().section(QLatin1Char(' '), 0, 0);
        if (primero.endsWith(QLatin1String(".cpp"))) listados.insert(primero);
    }
    const QSet<QString> reales = ArchivosConMiembros();
    // The scan sees the files it must: the constructor's and the reset's at least.
    ASSERT_TRUE(reales.contains(QStringLiteral("startup/FrmMvVentas.cpp")) && reales.contains(QStringLiteral("startup/FrmMvVentas_Inicializa.cpp")))
        << QStringList(reales.values()).join(u", ").toStdString();
    QStringList faltan, sobran;
    for (const QString& a : reales)
        if (!listados.contains(a)) faltan << a;
    for (const QString& a : listados)
        if (!reales.contains(a)) sobran << a;
    faltan.sort();
    sobran.sort();
    EXPECT_TRUE(faltan.isEmpty()) << "definen miembros y el mapa no los nombra: " << faltan.join(u", ").toStdString();
    EXPECT_TRUE(sobran.isEmpty()) << "el mapa nombra archivos sin miembros: " << sobran.join(u", ").toStdString();
}

TEST(MapaVentana, CadaArchivoDeLosPuntosDeEntradaExiste) {
    const QStringList bloque = BloqueDelMapa(Cabecera(), QStringLiteral("Entry points"));
    ASSERT_FALSE(bloque.isEmpty()) << "la cabecera no tiene su tabla de puntos de entrada";
    static const QRegularExpression archivo(QStringLiteral(R"(\b[\w/]+\.(?:cpp|h)\b)"));
    int vistos = 0;
    QStringList faltan;
    for (const QString& linea : bloque) {
        for (auto it = archivo.globalMatch(linea); it.hasNext();) {
            const QString a = it.next().captured(0);
            ++vistos;
            if (!QFileInfo::exists(kEntrada + u'/' + a) && !QFileInfo::exists(QStringLiteral(ZELQUOR_DIR_FUENTES "/src/") + a))
                faltan << a;
        }
    }
    EXPECT_GT(vistos, 10);
    EXPECT_TRUE(faltan.isEmpty()) << "la tabla nombra archivos que no existen: " << faltan.join(u", ").toStdString();
}
