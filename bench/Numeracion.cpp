// The next ledger entry number and the number proposed for a new document, on a database
// whose ledger holds 500,000 rows, beside the floor: the same reads done by statements
// prepared once through the engine's own interface, on the same connection. On SQLite an
// embedded database; on PostgreSQL (with ZELQUOR_PG) a new database of the server, read
// through its client library.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <cstdio>
#include <vector>
#include <libpq-fe.h>
#include <sqlite3.h>

#include "comun/Principal.h"
#include "access/BaseEmbebida.h"
#include "access/BaseServidor.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "ledger/numbering/ModNumeracion.h"
#include "ledger/posting/ModAsientos.h"
#include "comun/BaseDeBanco.h"
#include "common/PlantillaPostgres.h"

namespace {

// Rows, not entries: 500,000 rows at four to an entry make 125,000 entries.
const int kFilas = banco::Tamano(500000, 2000);
constexpr int kFilasPorAsiento = 4;

// Principal receives its address from main, and Usa hands it to the BasesPorMotor it builds on its
// first call.
QString basePg;

// The numbering row the document number is read from, the same on both engines.
const char* const kFilaNumeracion =
    "INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, LETRAS, A_SUC_DEFAULT, A_ULTIMO_NRO, A_NRO_DESDE, A_NRO_HASTA) "
    "VALUES ('FC', 1, 'AB', 1, 900000, 1, 99999999)";

// The ledger's rows, four to an entry, made by the engine in one statement, and the numbering row.
bool Llena(Motor motor, QString& error) {
    // Writes through whatever connection gDB() holds, so the new database must already be open
    // there when this runs.
    QSqlQuery q(gDB().gCnn().bd());
    // The division is between integers, so four consecutive values of i share one entry. For i =
    // 6, i / 4 is 1: document number 2, account CTA2, month 2, entry 1, sequence 3, type VTA, side
    // D. Odd quotients give VTA and also even months, so VTA rows exist only in even months and
    // CAJ rows only in odd ones. The doubled %% stands for the SQL remainder operator until the
    // final replace: "i %% %1" becomes "i %% 4" and then "i % 4".
    const QString sql = QStringLiteral(
        "INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, \"numero asiento\", SECUENCIA, PERIODO, "
        "TIPO_REG, \"debe-haber\", IMPORTE) "
        "SELECT 'FC', '0001', %3, 'A', 'CTA' || (i %% %1), (i / %1) %% 12 + 1, (i / %1) / 12 + 1, "
        "i %% %1 + 1, 2026, CASE WHEN (i / %1) %% 2 = 1 THEN 'VTA' ELSE 'CAJ' END, CASE WHEN i %% 2 = 1 THEN 'H' ELSE 'D' END, 100 "
        "FROM %2")
                            .arg(kFilasPorAsiento)
                            .arg(SerieDeBanco(motor, kFilas), CerosDeBanco(motor, QStringLiteral("i / %1 + 1").arg(kFilasPorAsiento), 8))
                            .replace(QStringLiteral("%%"), QStringLiteral("%"));
    // ANALYZE comes last so that the planner's statistics describe the filled tables. The chain
    // stops at the first failure, and since all three run on the same query, lastError() belongs
    // to the one that failed.
    if (!q.exec(sql) || !q.exec(QString::fromLatin1(kFilaNumeracion)) || !q.exec(QStringLiteral("ANALYZE"))) {
        error = q.lastError().text();
        return false;
    }
    return true;
}

// The ledger of each engine, made once, open in the program's data object.
bool Usa(Motor motor, QString& error) {
    // Declared before bases and therefore destroyed after it, so the folder is still there while
    // bases is being torn down.
    static QTemporaryDir carpeta;
    static BasesPorMotor bases(carpeta.filePath(QStringLiteral("mayor.sqlite")), false, {.antes = [] { LiberaGDB(); }, .llena = Llena},
                               basePg);
    return bases.Abre(motor, error);
}

// A value of a floor statement: a whole number or a text.
struct Valor {
    // Neither constructor is explicit, so a call can mix kinds in one list, as in Lee({mes, "VTA",
    // 2026}). A text is kept as a bare pointer and must stay alive until Lee returns.
    Valor(int n) : entero(n), esEntero(true) {}
    Valor(const char* t) : texto(t) {}
    const char* texto = nullptr;
    int entero = 0;
    bool esEntero = false;
};

// A statement prepared once through the engine's own interface ("?" on SQLite, "$n" on
// PostgreSQL); `Lee` binds the values, steps every row and reads every column.
class Preparada {
public:
    // Only the text of the given engine is used. The connection is taken from gDB() at this
    // moment, so Usa must have opened that engine first, and the object must be gone before gDB()
    // is released, because the destructor still uses the connection.
    Preparada(Motor motor, const char* sqlite, const char* pg) : motor_(motor) {
        const QVariant v = gDB().gCnn().bd().driver()->handle();
        if (motor == Motor::Sqlite) {
            sqlite3_prepare_v2(*static_cast<sqlite3* const*>(v.data()), sqlite, -1, &st_, nullptr);
            // SQLite leaves the statement null when it cannot compile the text, so the pointer
            // alone tells the result.
            ok_ = st_ != nullptr;
        } else {
            pg_ = *static_cast<PGconn* const*>(v.data());
            // PostgreSQL keeps prepared statements by name within a session, and MaximoPreparado
            // holds three at once. The counter is shared by all objects, so the names zq_piso_1,
            // zq_piso_2 and so on never repeat in a run.
            static int cuenta = 0;
            nombre_ = "zq_piso_" + QByteArray::number(++cuenta);
            // With no parameter types given, the server infers them from the columns each
            // parameter is compared with.
            PGresult* r = PQprepare(pg_, nombre_.constData(), pg, 0, nullptr);
            ok_ = PQresultStatus(r) == PGRES_COMMAND_OK;
            // The message belongs to the result, so it has to be printed before PQclear.
            if (!ok_) std::fprintf(stderr, "%s\n", PQresultErrorMessage(r));
            PQclear(r);
        }
    }
    ~Preparada() {
        if (st_) sqlite3_finalize(st_);
        // Only a name that was really prepared is dropped. It is written without quotes, which
        // works because it is all lower case, the form PostgreSQL folds unquoted names to. PQexec
        // returns a result even for this command, and it must be cleared.
        if (pg_ && ok_) PQclear(PQexec(pg_, ("DEALLOCATE " + nombre_).constData()));
    }
    bool ok() const { return ok_; }
    // The rows read; -1 when the statement failed.
    int Lee(std::initializer_list<Valor> valores) {
        int filas = 0;
        if (motor_ == Motor::Sqlite) {
            int i = 0;
            for (const Valor& v : valores) {
                // SQLite numbers its parameters from 1, so the index goes up before the bind.
                ++i;
                if (v.esEntero) sqlite3_bind_int(st_, i, v.entero);
                else sqlite3_bind_text(st_, i, v.texto, -1, SQLITE_STATIC);
            }
            int rc;
            while ((rc = sqlite3_step(st_)) == SQLITE_ROW) {
                ++filas;
                for (int c = 0; c < sqlite3_column_count(st_); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st_, c));
            }
            // Reset on both outcomes, so the next call can bind again; rc was saved before it and
            // still tells a finished read from a failed one.
            sqlite3_reset(st_);
            return rc == SQLITE_DONE ? filas : -1;
        }
        // Room for eight values; the longest list passed here has four, and a longer one than
        // eight needs both arrays enlarged. Sixteen characters hold any 32-bit integer, whose
        // longest form, -2147483648, takes 11 and the terminator.
        char numeros[8][16];
        const char* textos[8];
        int n = 0;
        for (const Valor& v : valores) {
            if (v.esEntero) {
                std::snprintf(numeros[n], sizeof numeros[n], "%d", v.entero);
                // Points into numeros, which must therefore live until PQexecPrepared has
                // returned.
                textos[n] = numeros[n];
            } else {
                textos[n] = v.texto;
            }
            ++n;
        }
        // Null lengths and formats mean that every parameter is terminated text, and the final 0
        // asks for text results, matching the text reads on the SQLite side.
        PGresult* r = PQexecPrepared(pg_, nombre_.constData(), n, textos, nullptr, nullptr, 0);
        // A query that finds nothing still has this status and returns 0; -1 is kept for failures.
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            std::fprintf(stderr, "%s\n", PQresultErrorMessage(r));
            PQclear(r);
            return -1;
        }
        filas = PQntuples(r);
        for (int f = 0; f < filas; ++f)
            for (int c = 0; c < PQnfields(r); ++c) benchmark::DoNotOptimize(PQgetvalue(r, f, c));
        PQclear(r);
        return filas;
    }

private:
    Motor motor_;
    bool ok_ = false;
    sqlite3_stmt* st_ = nullptr;
    PGconn* pg_ = nullptr;
    QByteArray nombre_;
};

void ProximoNroAsiento(benchmark::State& estado, Motor motor) {
    QString error;
    if (!Usa(motor, error)) return estado.SkipWithError(error.toStdString().c_str());
    int mes = 0;
    for (auto _ : estado) {
        // Goes round the months: 0 becomes 1, 11 becomes 12 and 12 becomes 1, so successive
        // iterations ask for different keys.
        mes = mes % 12 + 1;
        benchmark::DoNotOptimize(ObtieneProximoNroAsiento(mes, 2026, QStringLiteral("VTA")));
    }
}

// The floor: the same three reads (entries, the cost-centre lines of the candidate, the
// claimed numbers), each prepared once.
void MaximoPreparado(benchmark::State& estado, Motor motor) {
    QString error;
    if (!Usa(motor, error)) return estado.SkipWithError(error.toStdString().c_str());
    // All three are prepared before the loop and live until the function ends, so neither
    // preparing nor releasing them is timed.
    Preparada q(motor,
                "SELECT MAX(\"numero asiento\") FROM MV_ASIENTOS WHERE MES_OPERATIVO = ? AND TIPO_REG = ? AND PERIODO = ?",
                "SELECT MAX(\"numero asiento\") FROM MV_ASIENTOS WHERE MES_OPERATIVO = $1 AND TIPO_REG = $2 AND PERIODO = $3");
    Preparada cc(motor,
                 "SELECT \"numero asiento\" FROM MV_ASIENTOSCCOSTO WHERE MES_OPERATIVO = ? AND TIPO_REG = ? AND PERIODO = ? "
                 "AND \"numero asiento\" = ?",
                 "SELECT \"numero asiento\" FROM MV_ASIENTOSCCOSTO WHERE MES_OPERATIVO = $1 AND TIPO_REG = $2 AND PERIODO = $3 "
                 "AND \"numero asiento\" = $4");
    Preparada reg(motor,
                  "SELECT MAX(\"numero asiento\") FROM MV_ASIENTOS_NUMEROS WHERE MES_OPERATIVO = ? AND TIPO_REG = ? AND PERIODO = ?",
                  "SELECT MAX(\"numero asiento\") FROM MV_ASIENTOS_NUMEROS WHERE MES_OPERATIVO = $1 AND TIPO_REG = $2 AND PERIODO = $3");
    if (!q.ok() || !cc.ok() || !reg.ok()) return estado.SkipWithError("not prepared");
    int mes = 0;
    for (auto _ : estado) {
        mes = mes % 12 + 1;
        // MAX without GROUP BY gives exactly one row even when nothing matches, as in the odd
        // months, where the ledger has no VTA rows and the value is null. Any other count means
        // the read failed.
        if (q.Lee({mes, "VTA", 2026}) != 1) return estado.SkipWithError("no row");
        // The candidate is the fixed number 1000, so every iteration looks up a single entry.
        // Finding no rows is accepted here.
        benchmark::DoNotOptimize(cc.Lee({mes, "VTA", 2026, 1000}));
        benchmark::DoNotOptimize(reg.Lee({mes, "VTA", 2026}));
    }
}

// The first of those reads alone, for the record.
void MaximoSoloPreparado(benchmark::State& estado, Motor motor) {
    QString error;
    if (!Usa(motor, error)) return estado.SkipWithError(error.toStdString().c_str());
    Preparada q(motor,
                "SELECT MAX(\"numero asiento\") FROM MV_ASIENTOS WHERE MES_OPERATIVO = ? AND TIPO_REG = ? AND PERIODO = ?",
                "SELECT MAX(\"numero asiento\") FROM MV_ASIENTOS WHERE MES_OPERATIVO = $1 AND TIPO_REG = $2 AND PERIODO = $3");
    if (!q.ok()) return estado.SkipWithError("not prepared");
    int mes = 0;
    for (auto _ : estado) {
        mes = mes % 12 + 1;
        // The row count is the only thing checked; Lee itself reads the value, so the compiler
        // cannot drop the work.
        if (q.Lee({mes, "VTA", 2026}) != 1) return estado.SkipWithError("no row");
    }
}

void NroComprobante(benchmark::State& estado, Motor motor) {
    QString error;
    if (!Usa(motor, error)) return estado.SkipWithError(error.toStdString().c_str());
    for (auto _ : estado) {
        // Declared afresh in each iteration because the call writes into its arguments; a number
        // left from one pass would otherwise be the input of the next.
        QString tc = QStringLiteral("FC"), suc, num, letra = QStringLiteral("*A");
        bool modifica = false;
        Obtener_Nro_Comprobante(tc, suc, num, letra, modifica, true, QString(), QString());
        // The numbering row holds 900000, shown here padded to eight digits. The ledger's own
        // document numbers end near 125,000, so no generated row already uses it.
        if (num != u"00900000") return estado.SkipWithError("wrong number");
    }
}

// The floor: the same reads (the type's numbering setting, which the desk reads from the
// settings table at every call, the user's defaults, the numbering rows of the type, the
// ledger rows of the proposed number), each prepared once.
void NumeroPreparado(benchmark::State& estado, Motor motor) {
    QString error;
    if (!Usa(motor, error)) return estado.SkipWithError(error.toStdString().c_str());
    Preparada ajuste(motor, "SELECT VALOR, valoraux FROM TA_CONFIGURACION WHERE CLAVE = ?",
                     "SELECT VALOR, valoraux FROM TA_CONFIGURACION WHERE CLAVE = $1");
    Preparada usuario(motor, "SELECT * FROM TA_USUARIOS WHERE LTRIM(RTRIM(NOMBRE)) = ? LIMIT 1",
                      "SELECT * FROM TA_USUARIOS WHERE LTRIM(RTRIM(NOMBRE)) = $1 LIMIT 1");
    // SQLite sorts nulls first in ascending order and PostgreSQL last, hence NULLS FIRST in the
    // second text, which gives both engines the same order.
    Preparada filas(motor, "SELECT * FROM V_TA_CPTE WHERE CODIGO = ? AND LETRAS LIKE ? ORDER BY TALONARIO",
                    "SELECT * FROM V_TA_CPTE WHERE CODIGO = $1 AND LETRAS ~* patron_like($2) COLLATE cs_as ORDER BY TALONARIO NULLS FIRST");
    Preparada existe(motor, "SELECT * FROM MV_ASIENTOS WHERE TC = ? AND SUCURSAL = ? AND NUMERO = ? AND LETRA = ?",
                     "SELECT * FROM MV_ASIENTOS WHERE TC = $1 AND SUCURSAL = $2 AND NUMERO = $3 AND LETRA = $4");
    if (!ajuste.ok() || !usuario.ok() || !filas.ok() || !existe.ok()) return estado.SkipWithError("not prepared");
    for (auto _ : estado) {
        benchmark::DoNotOptimize(ajuste.Lee({"NUM_FC"}));
        benchmark::DoNotOptimize(usuario.Lee({""}));
        // The pattern %A% matches the LETRAS value AB of the row added by Llena, and exactly one
        // such row is expected.
        if (filas.Lee({"FC", "%A%"}) != 1) return estado.SkipWithError("no numbering row");
        benchmark::DoNotOptimize(existe.Lee({"FC", "0001", "00900000", "A"}));
    }
}

// The least of the repetitions, reported beside the median.
void Sqlite_ObtieneProximoNroAsiento(benchmark::State& e) { ProximoNroAsiento(e, Motor::Sqlite); }
// BENCHMARK registers a function that takes only the state, so each wrapper fixes the engine; the
// prefix also lets --benchmark_filter pick one engine.
void Sqlite_MaximoPreparado(benchmark::State& e) { MaximoPreparado(e, Motor::Sqlite); }
void Sqlite_MaximoSoloPreparado(benchmark::State& e) { MaximoSoloPreparado(e, Motor::Sqlite); }
void Sqlite_ObtenerNroComprobante(benchmark::State& e) { NroComprobante(e, Motor::Sqlite); }
void Sqlite_NumeroPreparado(benchmark::State& e) { NumeroPreparado(e, Motor::Sqlite); }
// When the server's database cannot be opened, Usa returns false and the case is reported as
// skipped with that error, while the SQLite cases still run.
void Postgres_ObtieneProximoNroAsiento(benchmark::State& e) { ProximoNroAsiento(e, Motor::Postgres); }
void Postgres_MaximoPreparado(benchmark::State& e) { MaximoPreparado(e, Motor::Postgres); }
void Postgres_MaximoSoloPreparado(benchmark::State& e) { MaximoSoloPreparado(e, Motor::Postgres); }
void Postgres_ObtenerNroComprobante(benchmark::State& e) { NroComprobante(e, Motor::Postgres); }
void Postgres_NumeroPreparado(benchmark::State& e) { NumeroPreparado(e, Motor::Postgres); }

// The statistic is computed over repetitions, so it appears only when the run asks for more than
// one.
BENCHMARK(Sqlite_ObtieneProximoNroAsiento)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(Sqlite_MaximoPreparado)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(Sqlite_MaximoSoloPreparado)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(Sqlite_ObtenerNroComprobante)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(Sqlite_NumeroPreparado)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(Postgres_ObtieneProximoNroAsiento)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(Postgres_MaximoPreparado)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(Postgres_MaximoSoloPreparado)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(Postgres_ObtenerNroComprobante)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(Postgres_NumeroPreparado)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", banco::Minimo);

}  // namespace

int main(int argc, char** argv) { return banco::Principal(argc, argv, {.basePg = &basePg}); }
