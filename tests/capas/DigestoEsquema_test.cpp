// The digest that names the tests' templates: kept within a run, and never the one of files
// that changed since.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/PlantillaPostgres.h"
#include "common/VariableDeEntorno.h"

namespace {

void Escribe(const QString& ruta, const QByteArray& texto) {
    QDir().mkpath(QFileInfo(ruta).path());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto);
}

TEST(DigestoEsquema, SeGuardaEnLaCorridaYCambiaConSusArchivos) {
    QTemporaryDir base, corrida;
    ASSERT_TRUE(base.isValid() && corrida.isValid());
    const QString raiz = base.filePath(QStringLiteral("db"));
    Escribe(raiz + QStringLiteral("/schema/10-tablas.sql"), "CREATE TABLE T (A TEXTO(4));\n");
    Escribe(raiz + QStringLiteral("/schema/pg/05-funciones.sql"), "SELECT 1;\n");
    Escribe(raiz + QStringLiteral("/demo/01-datos.sql"), "INSERT INTO T VALUES ('a');\n");

    QString sinGuardar;
    {
        VariableDeEntorno fuera("ZELQUOR_PLANTILLAS_PRUEBA", QByteArray());
        sinGuardar = DigestoEsquema(Motor::Postgres, true, raiz);
    }
    VariableDeEntorno dentro("ZELQUOR_PLANTILLAS_PRUEBA", corrida.path().toUtf8());
    EXPECT_EQ(DigestoEsquema(Motor::Postgres, true, raiz), sinGuardar);
    EXPECT_EQ(QDir(corrida.path()).entryList({QStringLiteral("digesto_*")}, QDir::Files).size(), 1);
    // Kept: the same digest read back.
    EXPECT_EQ(DigestoEsquema(Motor::Postgres, true, raiz), sinGuardar);
    // Each engine, with and without the demo, its own.
    EXPECT_NE(DigestoEsquema(Motor::Postgres, false, raiz), sinGuardar);
    EXPECT_NE(DigestoEsquema(Motor::Sqlite, true, raiz), sinGuardar);

    // A file changed (its size tells), one added, one removed: each a new digest, the one made
    // without keeping it.
    const auto igualAlDeSinGuardar = [&] {
        const QString guardado = DigestoEsquema(Motor::Postgres, true, raiz);
        VariableDeEntorno fuera("ZELQUOR_PLANTILLAS_PRUEBA", QByteArray());
        return guardado == DigestoEsquema(Motor::Postgres, true, raiz) ? guardado : QString();
    };
    Escribe(raiz + QStringLiteral("/schema/10-tablas.sql"), "CREATE TABLE T (A TEXTO(40));\n");
    const QString cambiado = igualAlDeSinGuardar();
    EXPECT_FALSE(cambiado.isEmpty());
    EXPECT_NE(cambiado, sinGuardar);
    Escribe(raiz + QStringLiteral("/schema/pg/06-otra.sql"), "SELECT 2;\n");
    const QString agregado = igualAlDeSinGuardar();
    EXPECT_FALSE(agregado.isEmpty());
    EXPECT_NE(agregado, cambiado);
    ASSERT_TRUE(QFile::remove(raiz + QStringLiteral("/demo/01-datos.sql")));
    const QString quitado = igualAlDeSinGuardar();
    EXPECT_FALSE(quitado.isEmpty());
    EXPECT_NE(quitado, agregado);
}

}  // namespace
