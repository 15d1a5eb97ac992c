// Test main: a QApplication on the offscreen platform, then every GoogleTest case.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include "Cigoto.h"
#include "TiemposPrueba.h"

int main(int argc, char** argv) {
    // Started by zq_lanzador to serve, this returns only in a child forked for one test, its
    // arguments and environment then the launcher's: before any Qt object or thread exists.
    AtiendeComoCigoto(argc, argv);
    MarcaTiempo("main");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Every temporary file of the program, and of the child processes its tests start (which
    // inherit the folder), goes in one folder removed at the end: a child killed on purpose
    // never removes its own.
    std::optional<QTemporaryDir> temporales;
    if (qEnvironmentVariableIsEmpty("ZELQUOR_TEMPORALES_PRUEBA")) {
        temporales.emplace(QDir::tempPath() + QStringLiteral("/ZelquorTest-XXXXXX"));
        if (temporales->isValid()) {
            // A server a test starts as another user (PostgreSQL as postgres) reaches its folder in it.
            QFile::setPermissions(temporales->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                          QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                          QFile::ExeOther);
            qputenv("TMPDIR", QFile::encodeName(temporales->path()));
            qputenv("ZELQUOR_TEMPORALES_PRUEBA", QFile::encodeName(temporales->path()));
        }
    }
    // The desk's data folder (logs, report copies, QR pictures, workbooks) of a test that pins
    // none lies in that folder too, never in the home of the user running the tests.
    if (qEnvironmentVariableIsEmpty("ZELQUOR_DATOS") && !qEnvironmentVariableIsEmpty("ZELQUOR_TEMPORALES_PRUEBA"))
        qputenv("ZELQUOR_DATOS", QFile::encodeName(qEnvironmentVariable("ZELQUOR_TEMPORALES_PRUEBA") + QStringLiteral("/datos")));
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ZelquorTest"));
    MarcaTiempo("qapplication");
    ::testing::InitGoogleTest(&argc, argv);
    MarcaTiempo("gtest");
    return RUN_ALL_TESTS();
}
