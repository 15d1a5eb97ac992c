// Every statement of the corpus whose tables exist in the project's schema must prepare on
// the real embedded database, as translated for it; the share checked is reported.
#include <sqlite3.h>

#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <iostream>

#include "access/dialecto/Dialecto.h"
#include "access/dialecto/Sentencia.h"
#include "common/BaseDePrueba.h"
#include "common/CorpusSql.h"

namespace {

using CorpusEsquema = BaseDePrueba;

// The driver's handle is a QVariant that holds a sqlite3*, and data() points at that stored
// pointer, hence the cast to a pointer to pointer. This only fits a SQLite connection, so the test
// skips PostgreSQL before calling it. The connection keeps ownership: don't close the result.
sqlite3* Manejador(DB_Dll& db) {
    const QVariant v = db.gCnn().bd().driver()->handle();
    return *static_cast<sqlite3* const*>(v.data());
}

TEST_F(CorpusEsquema, SentenciasDeTablasExistentesSePreparan) {
    if (EnPostgres()) GTEST_SKIP() << "prepara con SQLite; en PostgreSQL lo hace CorpusPostgres";
    const QList<SentenciaCorpus> sentencias = SentenciasDelCorpus();
    // Without this floor, a corpus that loaded empty or cut short would pass with nothing checked.
    ASSERT_GT(sentencias.size(), 900);
    sqlite3* h = Manejador(*db);
    static const QRegularExpression sinTabla(QStringLiteral(R"(^no such (?:table|view): )"));
    int total = 0, preparadas = 0, sinTablas = 0, rechazadas = 0, pendientes = 0;
    QStringList fallas;
    for (const SentenciaCorpus& sc : sentencias) {
        const QString& s = sc.sentencia;
        const EntradaCorpus& e = sc.entrada;
        ++total;
        QString sql;
        try {
            sql = TraduceSQL(s, Motor::Sqlite);
        } catch (const ErrorTraduccion&) {
            ++rechazadas;  // the dialect test checks that each refusal is a listed construct
            continue;
        }
        sqlite3_stmt* st = nullptr;
        const QByteArray utf8 = sql.toUtf8();
        // Compiles without stepping, so no data changes. The length is in UTF-8 bytes, not in
        // QString characters.
        const int rc = sqlite3_prepare_v2(h, utf8.constData(), int(utf8.size()), &st, nullptr);
        // After a failed prepare st is null and finalizing it does nothing, so sqlite3_errmsg
        // below still describes the prepare.
        sqlite3_finalize(st);
        if (rc == SQLITE_OK) {
            ++preparadas;
            continue;
        }
        const QString error = QString::fromUtf8(sqlite3_errmsg(h));
        // Adding a column the schema already has fails at run time, as it should.
        if (error.startsWith(QLatin1String("duplicate column name"))) {
            ++preparadas;
            continue;
        }
        if (sinTabla.match(error).hasMatch()) {
            ++sinTablas;
            continue;
        }
        // Asked only after the other outcomes: a pending statement that begins to prepare counts
        // as prepared, and the pending total checked at the end drops by one.
        if (EsPendiente(e, s)) {
            ++pendientes;
            continue;
        }
        fallas << e.archivo + QLatin1Char(' ') + e.comentario + QStringLiteral("\n  ") + error + QStringLiteral("\n  ") + sql;
    }
    // Leaves out missing tables, refusals and pending ones: 700 prepared and 50 failures out of
    // 1000 give 750, shown as 75%.
    const int revisadas = preparadas + int(fallas.size());
    std::cout << "Corpus sobre el esquema: " << total << " sentencias; " << revisadas << " con sus tablas en el esquema ("
              << (total ? 100 * revisadas / total : 0) << "%), " << preparadas << " preparadas, " << fallas.size()
              << " fallas; " << sinTablas << " esperan tablas que el esquema aún no tiene; " << rechazadas
              << " rechazadas por el dialecto; " << pendientes << " pendientes de su trabajo\n";
    EXPECT_EQ(pendientes, CantidadPendientes());
    for (const QString& f : fallas) ADD_FAILURE() << f.toStdString();
}

}  // namespace
