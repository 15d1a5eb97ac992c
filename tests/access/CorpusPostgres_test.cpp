// Every statement of the corpus whose tables exist in the project's schema must run on a real
// PostgreSQL database as translated for it (each inside a transaction that is rolled back, so
// that the server checks names, types, functions and the LIKE patterns); the share is reported.
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <iostream>

#include "access/dialecto/Dialecto.h"
#include "access/dialecto/Sentencia.h"
#include "common/BaseDePrueba.h"
#include "common/CorpusSql.h"

namespace {

using CorpusPostgres = BaseDePrueba;

TEST_F(CorpusPostgres, SentenciasDeTablasExistentesCorrenEnElServidor) {
    if (!EnPostgres()) GTEST_SKIP() << "sólo con ZELQUOR_MOTOR=postgres";
    const QList<SentenciaCorpus> sentencias = SentenciasDelCorpus();
    ASSERT_GT(sentencias.size(), 900);
    int total = 0, traducidas = 0, corridas = 0, sinTablas = 0, rechazadas = 0, pendientes = 0;
    QStringList fallas;
    // The corpus holds every desk's statements, the administrator's and the schema's upgrades
    // among them: it checks the translation, so it runs with the owner's rights (as the clerk,
    // on the fixture's connection, the guards in place).
    QSqlQuery q(ConexionFixture().bd());
    for (const SentenciaCorpus& sc : sentencias) {
        const QString& s = sc.sentencia;
        const EntradaCorpus& e = sc.entrada;
        ++total;
        QString sql;
        try {
            sql = TraduceSQL(s, Motor::Postgres);
        } catch (const ErrorTraduccion&) {
            ++rechazadas;  // the dialect test checks that each refusal is a listed construct
            continue;
        }
        ++traducidas;
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN")));
        const bool ok = q.exec(sql);
        const QSqlError error = q.lastError();
        ASSERT_TRUE(q.exec(QStringLiteral("ROLLBACK")));
        // Rows the empty database refuses (a constraint, a column the schema already
        // has) are the data's faults, not the statement's.
        const QString estado = error.nativeErrorCode();
        if (ok || estado.startsWith(u"23") || estado == u"42701") {
            ++corridas;
        } else if (estado == u"42P01") {
            ++sinTablas;
        } else if (EsPendiente(e, sc.sentencia)) {
            ++pendientes;
        } else {
            fallas << e.archivo + QLatin1Char(' ') + e.comentario + QStringLiteral("\n  ") + error.databaseText() +
                          QStringLiteral("\n  ") + sql;
        }
    }
    const int revisadas = corridas + int(fallas.size());
    std::cout << "Corpus sobre PostgreSQL: " << total << " sentencias, " << traducidas << " traducidas, " << rechazadas
              << " rechazadas por el dialecto; " << revisadas << " con sus tablas en el esquema ("
              << (total ? 100 * revisadas / total : 0) << "%), " << corridas << " corridas, " << fallas.size() << " fallas; "
              << sinTablas << " esperan tablas que el esquema aún no tiene; " << pendientes << " pendientes de su trabajo\n";
    EXPECT_EQ(pendientes, CantidadPendientes());
    for (const QString& f : fallas) ADD_FAILURE() << f.toStdString();
}

}  // namespace
