// The suite's variants as ctest lists them: every test with its whole environment (a server
// variant with its engine, the clerk's with the clerk's login too), its time limit and the
// program-folder fixture.
#include <gtest/gtest.h>

#include <algorithm>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

namespace {

struct Propiedades {
    QStringList entorno;
    double limite = 0;
    QStringList fixtures;
};

Propiedades PropiedadesDe(const QJsonObject& prueba) {
    Propiedades p;
    for (const QJsonValue& v : prueba.value(QStringLiteral("properties")).toArray()) {
        const QJsonObject o = v.toObject();
        const QString nombre = o.value(QStringLiteral("name")).toString();
        if (nombre == QLatin1String("ENVIRONMENT")) {
            for (const QJsonValue& e : o.value(QStringLiteral("value")).toArray()) p.entorno << e.toString();
        } else if (nombre == QLatin1String("TIMEOUT")) {
            p.limite = o.value(QStringLiteral("value")).toDouble();
        } else if (nombre == QLatin1String("FIXTURES_REQUIRED")) {
            for (const QJsonValue& e : o.value(QStringLiteral("value")).toArray()) p.fixtures << e.toString();
        }
    }
    return p;
}

// Every test ctest registers, as it lists them.
void PruebasRegistradas(QJsonArray& pruebas) {
    QProcess ctest;
    ctest.setWorkingDirectory(QStringLiteral(ZELQUOR_CARPETA_BUILD));
    ctest.start(QStringLiteral(ZELQUOR_CTEST), {QStringLiteral("--show-only=json-v1")});
    ASSERT_TRUE(ctest.waitForFinished(300000));
    ASSERT_EQ(ctest.exitCode(), 0) << ctest.readAllStandardError().toStdString();
    pruebas = QJsonDocument::fromJson(ctest.readAllStandardOutput()).object().value(QStringLiteral("tests")).toArray();
}

TEST(RegistroPruebas, CadaVarianteConSuEntornoEntero) {
    QJsonArray pruebas;
    PruebasRegistradas(pruebas);
    if (HasFatalFailure()) return;
    // The owner's run says so, whatever the shell that starts ctest exports.
    const QStringList postgres{QStringLiteral("ZELQUOR_MOTOR=postgres"), QStringLiteral("ZELQUOR_PG_CAJERO=0"),
                               QStringLiteral("QT_QPA_PLATFORM=offscreen")};
    const QStringList cajero{QStringLiteral("ZELQUOR_MOTOR=postgres"), QStringLiteral("ZELQUOR_PG_CAJERO=1"),
                             QStringLiteral("QT_QPA_PLATFORM=offscreen")};
    int nPostgres = 0, nCajero = 0;
    QSet<QString> variantesDeEstaPrueba, enPostgres_, enCajero_;
    for (const QJsonValue& v : pruebas) {
        const QJsonObject prueba = v.toObject();
        const QString nombre = prueba.value(QStringLiteral("name")).toString();
        const bool enPostgres = nombre.startsWith(QLatin1String("postgres."));
        const bool enCajero = nombre.startsWith(QLatin1String("cajero."));
        if (!enPostgres && !enCajero) continue;
        const Propiedades p = PropiedadesDe(prueba);
        EXPECT_EQ(p.entorno, enCajero ? cajero : postgres) << nombre.toStdString();
        EXPECT_EQ(p.limite, 600) << nombre.toStdString();
        EXPECT_TRUE(p.fixtures.contains(QStringLiteral("carpeta_programa"))) << nombre.toStdString();
        (enCajero ? nCajero : nPostgres)++;
        (enCajero ? enCajero_ : enPostgres_) << nombre.section(QLatin1Char('.'), 1);
        if (nombre.endsWith(QLatin1String(".VarianteServidor.LaConexionDelProgramaEsLaDeSuVariante")))
            variantesDeEstaPrueba << nombre.section(QLatin1Char('.'), 0, 0);
    }
    EXPECT_GT(nPostgres, 1000);
    EXPECT_GT(nCajero, 1000);
    // The test that looks at the connection itself runs in both.
    EXPECT_EQ(variantesDeEstaPrueba, (QSet<QString>{QStringLiteral("postgres"), QStringLiteral("cajero")}));

    // Every owner's test runs on the clerk's login too, but those the list leaves out for their
    // reason; and the clerk runs nothing the owner does not.
    QList<QRegularExpression> fuera;
    for (const QString& patron : QStringLiteral(ZELQUOR_FUERA_DEL_CAJERO).split(QLatin1Char(':'), Qt::SkipEmptyParts))
        // gtest's patterns: "*" any text, "?" one character, "/" of a parameter included.
        fuera << QRegularExpression(QLatin1Char('^') +
                                    QRegularExpression::escape(patron).replace(QLatin1String("\\*"), QLatin1String(".*")).replace(QLatin1String("\\?"), QLatin1String(".")) +
                                    QLatin1Char('$'));
    for (const QString& prueba : enPostgres_) {
        const bool dejada = std::any_of(fuera.begin(), fuera.end(), [&](const QRegularExpression& r) { return r.match(prueba).hasMatch(); });
        EXPECT_NE(enCajero_.contains(prueba), dejada) << prueba.toStdString();
    }
    for (const QString& prueba : enCajero_) EXPECT_TRUE(enPostgres_.contains(prueba)) << prueba.toStdString();
}

// Every test of a test program is started through the launcher (tests/capas/Lanzador_test.cpp),
// which runs it in a child of the program already loaded.
TEST(RegistroPruebas, CadaProgramaDePruebasPorElLanzador) {
    QJsonArray pruebas;
    PruebasRegistradas(pruebas);
    if (HasFatalFailure()) return;
    int deProgramas = 0;
    for (const QJsonValue& v : pruebas) {
        const QJsonObject prueba = v.toObject();
        const QJsonArray orden = prueba.value(QStringLiteral("command")).toArray();
        const bool programa = std::any_of(orden.begin(), orden.end(), [](const QJsonValue& a) {
            return a.toString().section(QLatin1Char('/'), -1).startsWith(QLatin1String("test_"));
        });
        if (!programa) continue;
        ++deProgramas;
        ASSERT_GE(orden.size(), 2) << prueba.value(QStringLiteral("name")).toString().toStdString();
        EXPECT_EQ(orden.at(0).toString().section(QLatin1Char('/'), -1), QStringLiteral("zq_lanzador"))
            << prueba.value(QStringLiteral("name")).toString().toStdString();
        EXPECT_TRUE(orden.at(1).toString().section(QLatin1Char('/'), -1).startsWith(QLatin1String("test_")))
            << prueba.value(QStringLiteral("name")).toString().toStdString();
    }
    EXPECT_GT(deProgramas, 3000);
}

}  // namespace
