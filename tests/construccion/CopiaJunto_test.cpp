// The schema's copy beside the program, as the build makes it (tools/construccion/CopiaJunto.cmake),
// run on folders of the test's own: a build that changes nothing writes nothing, a change puts a
// whole new copy in place in one rename while a reader of the old one keeps reading it whole, and
// a removed file is gone from what the program reads.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

class CopiaJunto : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(carpeta.isValid());
        cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
        if (cmake.isEmpty()) GTEST_SKIP() << "falta cmake";
        origen = carpeta.filePath(QStringLiteral("fuentes/db"));
        programa = carpeta.filePath(QStringLiteral("programa"));
        destino = programa + QStringLiteral("/db");
        ASSERT_TRUE(QDir().mkpath(programa));
        Escribe(QStringLiteral("schema/10-configuracion.sql"), "CREATE TABLE A (X INTEGER);\n");
        Escribe(QStringLiteral("schema/pg/06-cuentas.sql"), "SELECT 1;\n");
        Escribe(QStringLiteral("demo/10-empresa.sql"), "INSERT INTO A VALUES (1);\n");
    }
    void Escribe(const QString& relativo, const QByteArray& contenido) {
        const QString ruta = origen + QLatin1Char('/') + relativo;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(ruta).path()));
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(contenido), contenido.size());
    }
    // The build's step, as the build runs it.
    void Copia() {
        QProcess p;
        p.start(cmake, {QStringLiteral("-DORIGEN=") + origen, QStringLiteral("-DDESTINO=") + destino, QStringLiteral("-P"),
                        QStringLiteral(ZELQUOR_DIR_FUENTES "/tools/construccion/CopiaJunto.cmake")});
        ASSERT_TRUE(p.waitForFinished(120000));
        ASSERT_EQ(p.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    // Every file under a folder (through the link when it is one), relative, with its content.
    static QStringList Arbol(const QString& raiz) {
        QStringList r;
        for (QDirIterator i(raiz, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); i.hasNext();) {
            const QString ruta = i.next();
            QFile f(ruta);
            r << QDir(raiz).relativeFilePath(ruta) + QLatin1Char('=') + (f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("?"));
        }
        r.sort();
        return r;
    }
    // What lies in the program folder, by name.
    QStringList Programa() const { return QDir(programa).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System); }
    static ino_t Nodo(const QString& ruta) {
        struct stat st {};
        return ::stat(QFile::encodeName(ruta).constData(), &st) == 0 ? st.st_ino : 0;
    }

    QTemporaryDir carpeta;
    QString cmake, origen, programa, destino;
};

TEST_F(CopiaJunto, SinCambiosNoSeEscribeNada) {
    Copia();
    ASSERT_EQ(Arbol(destino), Arbol(origen));
    ASSERT_TRUE(QFileInfo(destino).isSymLink());
    const QString copia = QFileInfo(destino).symLinkTarget();
    const QStringList antes = Programa();
    const ino_t nodo = Nodo(destino + QStringLiteral("/schema/10-configuracion.sql"));
    const QDateTime hora = QFileInfo(destino + QStringLiteral("/schema/10-configuracion.sql")).lastModified();
    // Built again and again with the same sources: the same copy, not a file of it written.
    for (int i = 0; i < 3; ++i) Copia();
    EXPECT_EQ(QFileInfo(destino).symLinkTarget(), copia);
    EXPECT_EQ(Programa(), antes);
    EXPECT_EQ(Nodo(destino + QStringLiteral("/schema/10-configuracion.sql")), nodo);
    EXPECT_EQ(QFileInfo(destino + QStringLiteral("/schema/10-configuracion.sql")).lastModified(), hora);
}

// A change in the sources, while a reader has the old copy open: the program's folder names a
// whole new copy (the removed file gone, the added one there, a file changed with its size and
// time kept, compared by content); the reader goes on reading the old one whole, and no earlier
// copy stays beside the program.
TEST_F(CopiaJunto, UnCambioPoneUnaCopiaEnteraEnUnSoloPaso) {
    Copia();
    const QString vieja = QFileInfo(destino).symLinkTarget();
    QFile abierto(destino + QStringLiteral("/schema/10-configuracion.sql"));
    ASSERT_TRUE(abierto.open(QIODevice::ReadOnly));
    const QString archivoViejo = origen + QStringLiteral("/schema/10-configuracion.sql");
    const QDateTime hora = QFileInfo(archivoViejo).lastModified();
    Escribe(QStringLiteral("schema/10-configuracion.sql"), "CREATE TABLE B (X INTEGER);\n");
    {
        QFile f(archivoViejo);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(hora, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(QFile::remove(origen + QStringLiteral("/schema/pg/06-cuentas.sql")));
    Escribe(QStringLiteral("schema/pg/07-nuevo.sql"), "SELECT 2;\n");
    Copia();
    EXPECT_EQ(Arbol(destino), Arbol(origen));
    EXPECT_FALSE(QFileInfo::exists(destino + QStringLiteral("/schema/pg/06-cuentas.sql")));
    EXPECT_NE(QFileInfo(destino).symLinkTarget(), vieja);
    EXPECT_EQ(abierto.readAll(), "CREATE TABLE A (X INTEGER);\n");
    // Beside the program: the link and the copy it names.
    EXPECT_EQ(Programa(), (QStringList{QStringLiteral("db"), QFileInfo(QFileInfo(destino).symLinkTarget()).fileName()}));
}

// A folder an older build left beside the program (no link) is replaced, with what it held
// that the sources no longer have.
TEST_F(CopiaJunto, LaCarpetaDeUnaConstruccionAnteriorSeReemplaza) {
    ASSERT_TRUE(QDir().mkpath(destino + QStringLiteral("/schema")));
    {
        QFile f(destino + QStringLiteral("/schema/99-quitado.sql"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("DROP TABLE A;\n");
    }
    Copia();
    EXPECT_TRUE(QFileInfo(destino).isSymLink());
    EXPECT_EQ(Arbol(destino), Arbol(origen));
    EXPECT_FALSE(QFileInfo::exists(destino + QStringLiteral("/schema/99-quitado.sql")));
    EXPECT_EQ(Programa().size(), 2) << Programa().join(' ').toStdString();
}

}  // namespace
