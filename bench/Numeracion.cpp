// The next ledger entry number and the number proposed for a new document, on an embedded
// database whose ledger holds 500,000 rows, beside the floor: the same reads done by
// statements prepared once through the engine's own interface, on the same connection.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

#include "access/BaseEmbebida.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "ledger/numbering/ModNumeracion.h"
#include "ledger/posting/ModAsientos.h"
#include "comun/BaseDeBanco.h"

namespace {

constexpr int kFilas = 500000;
constexpr int kFilasPorAsiento = 4;

class Mayor {
public:
    static Mayor& Uno() {
        static Mayor m;
        return m;
    }
    bool ok = false;

private:
    Mayor() {
        if (!carpeta_.isValid()) return;
        const QString archivo = carpeta_.filePath(QStringLiteral("mayor.sqlite"));
        if (!AbreBaseDeBanco(archivo, false)) return;
        DB_Dll& db = gDB();
        QSqlDatabase bd = db.gCnn().bd();
        bd.transaction();
        QSqlQuery q(bd);
        q.prepare(QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, \"numero asiento\", "
                                 "SECUENCIA, PERIODO, TIPO_REG, \"debe-haber\", IMPORTE) VALUES ('FC', '0001', ?, 'A', ?, ?, ?, ?, "
                                 "2026, ?, ?, 100)"));
        for (int i = 0; i < kFilas; ++i) {
            const int asiento = i / kFilasPorAsiento;
            q.bindValue(0, QStringLiteral("%1").arg(asiento + 1, 8, 10, QLatin1Char('0')));
            q.bindValue(1, QStringLiteral("CTA%1").arg(i % kFilasPorAsiento));
            q.bindValue(2, asiento % 12 + 1);
            q.bindValue(3, asiento / 12 + 1);
            q.bindValue(4, i % kFilasPorAsiento + 1);
            q.bindValue(5, asiento % 2 ? QStringLiteral("VTA") : QStringLiteral("CAJ"));
            q.bindValue(6, i % 2 ? QStringLiteral("H") : QStringLiteral("D"));
            if (!q.exec()) {
                std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
                bd.rollback();
                return;
            }
        }
        QSqlQuery(bd).exec(QStringLiteral("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, LETRAS, A_SUC_DEFAULT, A_ULTIMO_NRO, A_NRO_DESDE, "
                                          "A_NRO_HASTA) VALUES ('FC', 1, 'AB', 1, 900000, 1, 99999999)"));
        bd.commit();
        QSqlQuery(bd).exec(QStringLiteral("ANALYZE"));
        ok = true;
    }
    QTemporaryDir carpeta_;
};

sqlite3* Manejador() {
    const QVariant v = gDB().gCnn().bd().driver()->handle();
    return *static_cast<sqlite3* const*>(v.data());
}

class Preparada {
public:
    explicit Preparada(const char* sql) { sqlite3_prepare_v2(Manejador(), sql, -1, &st_, nullptr); }
    ~Preparada() { sqlite3_finalize(st_); }
    sqlite3_stmt* st() { return st_; }
    // Steps every row, reading every column.
    int Lee() {
        int filas = 0;
        while (sqlite3_step(st_) == SQLITE_ROW) {
            ++filas;
            for (int c = 0; c < sqlite3_column_count(st_); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st_, c));
        }
        sqlite3_reset(st_);
        return filas;
    }

private:
    sqlite3_stmt* st_ = nullptr;
};

void ObtieneProximoNroAsientoMayor(benchmark::State& estado) {
    if (!Mayor::Uno().ok) return estado.SkipWithError("no database");
    int mes = 0;
    for (auto _ : estado) {
        mes = mes % 12 + 1;
        benchmark::DoNotOptimize(ObtieneProximoNroAsiento(mes, 2026, QStringLiteral("VTA")));
    }
}

// The floor: the same three reads (entries, the cost-centre lines of the candidate, the
// claimed numbers), each prepared once.
void MaximoPreparado(benchmark::State& estado) {
    if (!Mayor::Uno().ok) return estado.SkipWithError("no database");
    Preparada q("SELECT MAX(\"numero asiento\") FROM MV_ASIENTOS WHERE MES_OPERATIVO = ? AND TIPO_REG = ? AND PERIODO = ?");
    Preparada cc("SELECT \"numero asiento\" FROM MV_ASIENTOSCCOSTO WHERE MES_OPERATIVO = ? AND TIPO_REG = ? AND PERIODO = ? "
                 "AND \"numero asiento\" = ?");
    Preparada reg("SELECT MAX(\"numero asiento\") FROM MV_ASIENTOS_NUMEROS WHERE MES_OPERATIVO = ? AND TIPO_REG = ? AND PERIODO = ?");
    int mes = 0;
    for (auto _ : estado) {
        mes = mes % 12 + 1;
        for (Preparada* p : {&q, &cc, &reg}) {
            sqlite3_bind_int(p->st(), 1, mes);
            sqlite3_bind_text(p->st(), 2, "VTA", 3, SQLITE_STATIC);
            sqlite3_bind_int(p->st(), 3, 2026);
        }
        sqlite3_bind_int(cc.st(), 4, 1000);
        if (q.Lee() != 1) return estado.SkipWithError("no row");
        benchmark::DoNotOptimize(cc.Lee());
        benchmark::DoNotOptimize(reg.Lee());
    }
}

// The Part's first query alone, for the record.
void MaximoSoloPreparado(benchmark::State& estado) {
    if (!Mayor::Uno().ok) return estado.SkipWithError("no database");
    Preparada q("SELECT MAX(\"numero asiento\") FROM MV_ASIENTOS WHERE MES_OPERATIVO = ? AND TIPO_REG = ? AND PERIODO = ?");
    int mes = 0;
    for (auto _ : estado) {
        mes = mes % 12 + 1;
        sqlite3_bind_int(q.st(), 1, mes);
        sqlite3_bind_text(q.st(), 2, "VTA", 3, SQLITE_STATIC);
        sqlite3_bind_int(q.st(), 3, 2026);
        if (q.Lee() != 1) return estado.SkipWithError("no row");
    }
}

void ObtenerNroComprobanteMayor(benchmark::State& estado) {
    if (!Mayor::Uno().ok) return estado.SkipWithError("no database");
    for (auto _ : estado) {
        QString tc = QStringLiteral("FC"), suc, num, letra = QStringLiteral("*A");
        bool modifica = false;
        Obtener_Nro_Comprobante(tc, suc, num, letra, modifica, true, QString(), QString());
        if (num != u"00900000") return estado.SkipWithError("wrong number");
    }
}

// The floor: the same reads (the type's numbering setting, which the desk reads from the
// settings table at every call, the user's defaults, the numbering rows of the type, the
// ledger rows of the proposed number), each prepared once.
void NumeroPreparado(benchmark::State& estado) {
    if (!Mayor::Uno().ok) return estado.SkipWithError("no database");
    Preparada ajuste("SELECT VALOR, valoraux FROM TA_CONFIGURACION WHERE CLAVE = ?");
    Preparada usuario("SELECT * FROM TA_USUARIOS WHERE LTRIM(RTRIM(NOMBRE)) = ? LIMIT 1");
    Preparada filas("SELECT * FROM V_TA_CPTE WHERE CODIGO = ? AND LETRAS LIKE ? ORDER BY TALONARIO");
    Preparada existe("SELECT * FROM MV_ASIENTOS WHERE TC = ? AND SUCURSAL = ? AND NUMERO = ? AND LETRA = ?");
    for (auto _ : estado) {
        sqlite3_bind_text(ajuste.st(), 1, "NUM_FC", 6, SQLITE_STATIC);
        benchmark::DoNotOptimize(ajuste.Lee());
        sqlite3_bind_text(usuario.st(), 1, "", 0, SQLITE_STATIC);
        benchmark::DoNotOptimize(usuario.Lee());
        sqlite3_bind_text(filas.st(), 1, "FC", 2, SQLITE_STATIC);
        sqlite3_bind_text(filas.st(), 2, "%A%", 3, SQLITE_STATIC);
        if (filas.Lee() != 1) return estado.SkipWithError("no numbering row");
        sqlite3_bind_text(existe.st(), 1, "FC", 2, SQLITE_STATIC);
        sqlite3_bind_text(existe.st(), 2, "0001", 4, SQLITE_STATIC);
        sqlite3_bind_text(existe.st(), 3, "00900000", 8, SQLITE_STATIC);
        sqlite3_bind_text(existe.st(), 4, "A", 1, SQLITE_STATIC);
        benchmark::DoNotOptimize(existe.Lee());
    }
}

BENCHMARK(ObtieneProximoNroAsientoMayor)->Unit(benchmark::kMicrosecond);
BENCHMARK(MaximoPreparado)->Unit(benchmark::kMicrosecond);
BENCHMARK(MaximoSoloPreparado)->Unit(benchmark::kMicrosecond);
BENCHMARK(ObtenerNroComprobanteMayor)->Unit(benchmark::kMicrosecond);
BENCHMARK(NumeroPreparado)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Boxes need an application object; no screen is needed to measure.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    LiberaGDB();
    return 0;
}
