// Every statement the program builds (the corpus among the test fixtures) must translate for SQLite and
// PostgreSQL, or be refused for a construct listed as unsupported; the SQLite translation
// must also be accepted by SQLite itself.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

#include "access/dialecto/Dialecto.h"
#include "access/dialecto/FuncionesSqlite.h"
#include "access/dialecto/Sentencia.h"
#include "common/CorpusSql.h"

namespace {

// A throw-away SQLite database that grows the tables and columns a statement names, so that
// the statement is checked past name resolution (functions, their arity, collations).
class BaseCrecible {
public:
    // Functions are registered before anything is prepared because SQLite resolves function names
    // and argument counts while preparing; a translated call to one of them would otherwise be
    // rejected.
    BaseCrecible() {
        sqlite3_open(":memory:", &db_);
        RegistraFuncionesSqlite(db_);
    }
    ~BaseCrecible() { sqlite3_close(db_); }

    // Both prepared results are successes. PreparadaConEsquema says that this call had to add
    // something, or stopped at an error accepted as proof that the names resolved.
    enum Resultado { Preparada, PreparadaConEsquema, Falla };

    // Compiles the statement without running it. SQLite reports one missing name at a time, so
    // each round reads the message, creates that object and tries again. What is created stays for
    // later calls, so Preparada may rest on tables added by earlier ones. After Falla, error holds
    // the last message; after a success it may still hold one from an earlier round.
    Resultado Prepara(const QString& sql, QString* error) {
        bool esquema = false;
        static const QRegularExpression sinTabla(QStringLiteral(R"(^no such table: (?:main\.)?(.+)$)"));
        // The greedy prefix drops any qualifier: "no such column: d.Fecha" captures Fecha.
        static const QRegularExpression sinColumna(QStringLiteral(R"(^no such column: (?:.*\.)?(.+)$)"));
        static const QRegularExpression sinColumnaEn(QStringLiteral(R"(^table (.+) has no column named (.+)$)"));
        static const QRegularExpression sinBase(QStringLiteral(R"(^no such table: ([^.]+)\.(.+)$)"));
        // The bound ends a statement whose additions never satisfy SQLite; running out of rounds
        // counts as Falla.
        for (int intento = 0; intento < 300; ++intento) {
            sqlite3_stmt* st = nullptr;
            const QByteArray utf8 = sql.toUtf8();
            const int rc = sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &st, nullptr);
            // Finalizing a null statement, as left by a failed prepare, does nothing, so the
            // message read below is still the one from the prepare.
            sqlite3_finalize(st);
            if (rc == SQLITE_OK) return esquema ? PreparadaConEsquema : Preparada;
            *error = QString::fromUtf8(sqlite3_errmsg(db_));
            // A column added to several tables makes a bare name ambiguous: names resolved all the same.
            if (error->startsWith(QStringLiteral("ambiguous column name")) || error->contains(QStringLiteral(" values were supplied")))
                return PreparadaConEsquema;
            // Tested before sinTabla, which also matches a qualified name and would create a table
            // literally called "otra.T" in the main database. For otra.T, one round attaches otra,
            // the next creates T in it, and later ones add its columns.
            QRegularExpressionMatch m = sinBase.match(*error);
            if (m.hasMatch() && m.captured(1) != u"main" && !bases_.contains(m.captured(1))) {
                bases_.insert(m.captured(1));
                Ejecuta(QStringLiteral("ATTACH ':memory:' AS \"%1\"").arg(m.captured(1)));
                esquema = true;
                continue;
            }
            if (m.hasMatch() && m.captured(1) != u"main") {
                Ejecuta(QStringLiteral("CREATE TABLE \"%1\".\"%2\" (ID)").arg(m.captured(1), m.captured(2)));
                // The inner quotes are kept so that wrapping the entry in quotes again, as the
                // ALTER below does, gives "otra"."T".
                tablas_.insert(m.captured(1) + QStringLiteral("\".\"") + m.captured(2).toUpper());
                esquema = true;
                continue;
            }
            // This message names the table itself, so the column goes to that one alone.
            m = sinColumnaEn.match(*error);
            if (m.hasMatch()) {
                if (!Ejecuta(QStringLiteral("ALTER TABLE \"%1\" ADD COLUMN \"%2\" COLLATE CI_AS").arg(m.captured(1), m.captured(2))))
                    return Falla;
                esquema = true;
                continue;
            }
            m = sinTabla.match(*error);
            if (m.hasMatch()) {
                const QString tabla = m.captured(1);
                Ejecuta(QStringLiteral("CREATE TABLE \"%1\" (ID)").arg(tabla));
                // Upper case keeps one entry per table, since the set is case-sensitive and
                // SQLite's table names are not.
                tablas_.insert(tabla.toUpper());
                esquema = true;
                continue;
            }
            m = sinColumna.match(*error);
            if (m.hasMatch()) {
                // Added to every known table the statement names.
                bool agregada = false;
                for (const QString& tabla : std::as_const(tablas_)) {
                    // The piece after the last quote is the bare table name: T for an entry
                    // otra"."T, the whole entry when it has no quotes. The match is by substring,
                    // so a table may also receive a column it did not need.
                    if (!sql.contains(tabla.section(u'"', -1), Qt::CaseInsensitive)) continue;
                    agregada |= Ejecuta(QStringLiteral("ALTER TABLE \"%1\" ADD COLUMN \"%2\" COLLATE CI_AS")
                                            .arg(tabla, m.captured(1)));
                }
                // One successful addition is enough, as some tables may already have the column.
                // With none, another round would meet the same error.
                if (!agregada) return Falla;
                esquema = true;
                continue;
            }
            return Falla;
        }
        return Falla;
    }

private:
    bool Ejecuta(const QString& sql) {
        return sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    sqlite3* db_ = nullptr;
    QSet<QString> tablas_;
    QSet<QString> bases_;
};

// One set of totals per engine. conEsquema is a subset of preparadas, and both stay at zero for
// PostgreSQL. fallas gathers unlisted refusals as well as statements SQLite did not accept.
struct Cuentas {
    int traducidas = 0;
    int rechazadas = 0;
    int preparadas = 0;
    int conEsquema = 0;
    QStringList fallas;
};

bool RechazoListado(const ErrorTraduccion& e) {
    for (const QString& frase : ConstruccionesNoSoportadas())
        if (e.Mensaje().contains(frase)) return true;
    return false;
}

}  // namespace

TEST(CorpusDialecto, TodasLasSentenciasSeTraducenOSeRechazanPorUnaConstruccionListada) {
    const QList<EntradaCorpus> entradas = LeeCorpus();
    // Without a minimum, an empty or missing corpus would pass with nothing checked.
    ASSERT_GT(entradas.size(), 900) << "corpus no encontrado en " << ZELQUOR_DIR_CORPUS;

    // Shared by the whole corpus, so the schema grows from statement to statement and conEsquema
    // depends on their order.
    BaseCrecible base;
    Cuentas sqlite, postgres;
    int sentencias = 0, deLaCapaDeDatos = 0;
    static const QRegularExpression marca(QStringLiteral("@Admin_"), QRegularExpression::CaseInsensitiveOption);

    // Problems are stored rather than asserted here, so one bad statement does not hide the rest.
    // A listed refusal is only printed.
    auto traduce = [&](const QString& sql, const EntradaCorpus& e, Motor motor, Cuentas& c) {
        QString traducida;
        try {
            traducida = TraduceSQL(sql, motor);
            ++c.traducidas;
        } catch (const ErrorTraduccion& error) {
            ++c.rechazadas;
            if (!RechazoListado(error))
                c.fallas.append(e.archivo + u' ' + e.comentario + QStringLiteral("\n  ") + error.Mensaje());
            else
                std::cout << "  rechazada (" << NombreMotor(motor).toStdString() << "): " << error.Mensaje().left(160).toStdString() << "\n";
            return;
        }
        // PostgreSQL output is checked only as far as translating without an error.
        if (motor != Motor::Sqlite) return;
        QString mensaje;
        switch (base.Prepara(traducida, &mensaje)) {
        case BaseCrecible::Preparada: ++c.preparadas; break;
        case BaseCrecible::PreparadaConEsquema: ++c.preparadas; ++c.conEsquema; break;
        case BaseCrecible::Falla:
            c.fallas.append(e.archivo + u' ' + e.comentario + QStringLiteral("\n  SQLite: ") + mensaje +
                            QStringLiteral("\n  ") + traducida);
            break;
        }
    };

    for (const EntradaCorpus& e : entradas) {
        // The data layer removes the real-table marker before translating.
        const QString lote = QString(e.texto).remove(marca);
        for (const QString& pieza : DivideLote(lote)) {
            ++sentencias;
            const AnalisisSentencia a = AnalizaSentencia(pieza);
            QStringList aTraducir;
            if (a.tipo == TipoSentencia::Normal) {
                aTraducir << pieza;
            } else if (a.tipo == TipoSentencia::SiExiste) {
                // The condition's query and each branch are translated as separate statements, so
                // one IF EXISTS can add two or three to the totals while counting once in
                // sentencias.
                aTraducir << a.consulta << a.entonces;
                if (!a.sino.isEmpty()) aTraducir << a.sino;
                ++deLaCapaDeDatos;
            } else {
                ++deLaCapaDeDatos;
            }
            for (const QString& sql : aTraducir) {
                traduce(sql, e, Motor::Sqlite, sqlite);
                traduce(sql, e, Motor::Postgres, postgres);
            }
        }
    }

    // The base of the percentage: 995 prepared and 5 failures give 0.5%. With a base of zero the
    // percentage is left out, avoiding a division by zero.
    const int revisadas = sqlite.preparadas + int(sqlite.fallas.size());
    std::cout << "Corpus: " << entradas.size() << " entradas, " << sentencias << " sentencias, "
              << deLaCapaDeDatos << " resueltas por la capa de datos (transacciones, IF EXISTS, EXEC...)\n"
              << "  SQLite:     " << sqlite.traducidas << " traducidas, " << sqlite.rechazadas
              << " rechazadas; " << sqlite.preparadas << " preparadas (" << sqlite.conEsquema
              << " con tablas o columnas que faltaban en el esquema), "
              << (sqlite.fallas.size()) << " fallas"
              << (revisadas ? QStringLiteral(" (%1%)").arg(100.0 * sqlite.fallas.size() / revisadas, 0, 'f', 1).toStdString() : std::string())
              << "\n  PostgreSQL: " << postgres.traducidas << " traducidas, " << postgres.rechazadas
              << " rechazadas\n";
    // ADD_FAILURE does not stop the test, so all the failures of both engines are reported.
    for (const QString& f : sqlite.fallas) ADD_FAILURE() << f.toStdString();
    for (const QString& f : postgres.fallas) ADD_FAILURE() << f.toStdString();
}
