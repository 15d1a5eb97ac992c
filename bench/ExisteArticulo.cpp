// The article search by code and by bar code, and the lookup's free-text statement, on an
// embedded database of 200,000 articles, beside the floor: the same rows read with every column
// by a prepared statement through the engine's own interface, on the same connection.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>
#include <memory>

#include "comun/Principal.h"
#include "access/BaseEmbebida.h"
#include "access/DB_Dll.h"
#include "access/dialecto/Dialecto.h"
#include "access/Sesion.h"
#include "platform/utilidades/Utilidades.h"
#include "routines/ModArticulos.h"
#include "comun/BaseDeBanco.h"

namespace {

// Lookups generate article numbers from 0 to kArticulos - 1, so the filled table has to hold each
// of those numbers; a gap would end a benchmark with "not found".
const int kArticulos = banco::Tamano(200000, 2000);
// Rows are visited with a stride prime to the count, so each lookup lands somewhere else.
constexpr int kPaso = 7919;

// Pads the number with zeros to six digits: 42 gives "ART000042". Table fill and lookups both
// build their codes here, so they agree by construction.
QString Id(int i) { return QStringLiteral("ART%1").arg(i, 6, 10, QLatin1Char('0')); }

// Appends the check digit to twelve digits weighted 1, 3, 1, 3 and so on. For 42 the digits are
// 779000000042, the sum is 7 + 21 + 9 + 4 + 6 = 47, and the digit is 3, giving 7790000000423. The
// outer % 10 turns a result of 10 into 0 when the sum is a multiple of ten.
QString Ean13(int i) {
    const QString d12 = QStringLiteral("779%1").arg(i, 9, 10, QLatin1Char('0'));
    int suma = 0;
    for (int k = 0; k < 12; ++k) suma += (d12[k].unicode() - u'0') * (k % 2 == 0 ? 1 : 3);
    return d12 + QString::number((10 - suma % 10) % 10);
}

// The database, built once for every benchmark of the run.
class Catalogo {
public:
    // Construction runs once even when it gives up early, so after a failure every benchmark finds
    // ok false and skips without another attempt.
    static Catalogo& Uno() {
        static Catalogo c;
        return c;
    }
    // Set as the constructor's last step; each early return leaves it false.
    bool ok = false;

private:
    Catalogo() {
        if (!carpeta_.isValid()) return;
        const QString archivo = carpeta_.filePath(QStringLiteral("articulos.sqlite"));
        if (!AbreBaseDeBanco(archivo, false)) return;
        DB_Dll& db = gDB();
        QSqlDatabase bd = db.gCnn().bd();
        const QString sentencia = QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, CODIGOBARRA, IDUNIDAD, IDTIPO, "
                                                 "PRECIO) VALUES (?, ?, ?, ?, ?, ?)");
        const bool lleno = LlenaTabla(bd, sentencia, kArticulos, [](QSqlQuery& q, int i) {
            q.bindValue(0, Id(i));
            q.bindValue(1, QStringLiteral("ARTICULO DE PRUEBA %1").arg(i));
            // The stored bar code is fitted to 25 with the same call SelectPreparadoPorCodigoBarra
            // applies to its bound value. Keep the two in step, since that query compares by
            // equality.
            q.bindValue(2, Utilidades::AjustaLargo(Ean13(i), 25));
            q.bindValue(3, QStringLiteral("UN"));
            q.bindValue(4, QStringLiteral("   1"));
            q.bindValue(5, 100.0 + i % 1000);
        });
        if (!lleno) return;
        gTipoEAN = QStringLiteral(" ");
        gDecimalesEAN.clear();
        ok = true;
    }
    QTemporaryDir carpeta_;
};

// Reports only whether the article was found. The recordset and the other outputs are locals, so
// making and dropping them counts in the time of each search.
bool Busca(QString codigo, bool porCodigoBarra) {
    Recordset rs;
    QString descripcion, unidad, lote;
    double cantidad = 0;
    Currency importe;
    int aviso = 0;
    return ExisteArticulo(codigo, rs, true, porCodigoBarra, descripcion, QString(), unidad, QString(), cantidad, importe,
                          lote, QString(), aviso);
}

// Qt's handle is a QVariant holding the connection pointer, and data() gives the address of that
// pointer, hence the extra dereference. The connection still belongs to Qt and must not be closed
// here.
sqlite3* Manejador() {
    const QVariant v = gDB().gCnn().bd().driver()->handle();
    return *static_cast<sqlite3* const*>(v.data());
}

// The floor: the row read by a statement prepared once, its value bound, every column read.
class SelectPreparado {
public:
    // A column name cannot be a bound parameter, so it is joined into the text; callers pass
    // literals.
    explicit SelectPreparado(const char* columna) {
        const QByteArray sql = QByteArray("SELECT *, IDUNIDAD AS UDBASE FROM V_MA_ARTICULOS WHERE ") + columna + " = ?";
        sqlite3_prepare_v2(Manejador(), sql.constData(), -1, &st_, nullptr);
    }
    ~SelectPreparado() { sqlite3_finalize(st_); }
    bool Lee(const QString& valor) {
        const QByteArray v = valor.toUtf8();
        // The statement keeps its binding after a reset, beyond the life of v, so SQLite is told
        // to take its own copy.
        sqlite3_bind_text(st_, 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        bool hallado = false;
        if (sqlite3_step(st_) == SQLITE_ROW) {
            hallado = true;
            const int columnas = sqlite3_column_count(st_);
            // Asking for each column as text makes the engine decode the whole row, not just
            // locate it.
            for (int c = 0; c < columnas; ++c) benchmark::DoNotOptimize(sqlite3_column_text(st_, c));
        }
        // One step is enough for a lookup, but the statement is then still active; without the
        // reset the next bind would be refused.
        sqlite3_reset(st_);
        return hallado;
    }

private:
    sqlite3_stmt* st_ = nullptr;
};

void ExisteArticuloPorCodigo(benchmark::State& estado) {
    // The first benchmark to get here pays for building the catalogue, before the timed loop
    // starts.
    if (!Catalogo::Uno().ok) return estado.SkipWithError("no database");
    int i = 0;
    for (auto _ : estado) {
        i = (i + kPaso) % kArticulos;
        if (!Busca(Id(i), false)) return estado.SkipWithError("not found");
    }
}

void SelectPreparadoPorCodigo(benchmark::State& estado) {
    if (!Catalogo::Uno().ok) return estado.SkipWithError("no database");
    // Prepared outside the loop, so the timing covers binding, stepping and reading but no SQL
    // parsing.
    SelectPreparado select("IDARTICULO");
    int i = 0;
    for (auto _ : estado) {
        i = (i + kPaso) % kArticulos;
        if (!select.Lee(Id(i))) return estado.SkipWithError("not found");
    }
}

void ExisteArticuloPorCodigoBarra(benchmark::State& estado) {
    if (!Catalogo::Uno().ok) return estado.SkipWithError("no database");
    int i = 0;
    for (auto _ : estado) {
        i = (i + kPaso) % kArticulos;
        // The search receives the bare 13 digits, while the floor fits them to 25 itself inside
        // its timed loop.
        if (!Busca(Ean13(i), true)) return estado.SkipWithError("not found");
    }
}

void SelectPreparadoPorCodigoBarra(benchmark::State& estado) {
    if (!Catalogo::Uno().ok) return estado.SkipWithError("no database");
    SelectPreparado select("CODIGOBARRA");
    int i = 0;
    for (auto _ : estado) {
        i = (i + kPaso) % kArticulos;
        if (!select.Lee(Utilidades::AjustaLargo(Ean13(i), 25))) return estado.SkipWithError("not found");
    }
}

// The lookup's free-text statement for articles, its first 50 rows (the setting of the row limit
// at 50). Patterns "%PRUEBA k%" and their shorter tails all match early in the table.
QStringList PatronesLike() {
    // Six heads by nine digits give 54 patterns. "%PRUEBA 9%" matches 9, 90 to 99 and 900 to 999,
    // so even a table of 2000 articles yields more than 50 rows. The lower-case head relies on
    // LIKE ignoring case.
    QStringList p;
    const char* const cabezas[] = {"PRUEBA ", "prueba ", "RUEBA ", "UEBA ", "EBA ", "BA "};
    for (const char* c : cabezas)
        for (int k = 1; k <= 9; ++k) p << QStringLiteral("%") + QString::fromLatin1(c) + QString::number(k) + QStringLiteral("%");
    return p;
}

// Written in the SQL Server dialect (top, nolock); the floor passes the same text through
// TraduceSQL before SQLite prepares it.
const QString kCabezaLike = QStringLiteral(
    "SELECT top 50 V_MA_ARTICULOS.DESCRIPCION,V_MA_ARTICULOS.IDARTICULO FROM V_MA_ARTICULOS with(nolock)   "
    "WHERE V_MA_ARTICULOS.DESCRIPCION LIKE ");
// The catalogue's insert does not set SUSPENDIDO, so the 50 rows depend on the table giving it 0
// by default.
const QString kColaLike = QStringLiteral("  AND SUSPENDIDO = 0");

void BusquedaLike(benchmark::State& estado) {
    if (!Catalogo::Uno().ok) return estado.SkipWithError("no database");
    const QStringList patrones = PatronesLike();
    Conexion& c = gDB().gCnn();
    int i = 0;
    for (auto _ : estado) {
        const QString& patron = patrones[i++ % patrones.size()];
        // The pattern is spliced in as a literal, which works because no pattern contains a quote.
        // The statement text therefore changes with each pattern, unlike the floor's single
        // prepared statement.
        Recordset rs = c.Execute(kCabezaLike + QLatin1Char('\'') + patron + QLatin1Char('\'') + kColaLike);
        int filas = 0;
        for (; !rs.Eof(); rs.MoveNext(), ++filas)
            for (int k = 0; k < rs.Campos().size(); ++k) benchmark::DoNotOptimize(rs.Campo(k));
        // Fewer rows would mean less work being timed, so a wrong count ends the benchmark with an
        // error instead of a figure.
        if (filas != 50) return estado.SkipWithError("not 50 rows");
    }
}

// The floor: the translated statement prepared once, the pattern bound, 50 rows stepped.
void SelectPreparadoLike(benchmark::State& estado) {
    if (!Catalogo::Uno().ok) return estado.SkipWithError("no database");
    const QStringList patrones = PatronesLike();
    // Stands in for the pattern during translation, then is replaced, quotes included, by a
    // parameter. It must come through TraduceSQL unchanged: otherwise nothing is replaced, LIKE
    // looks for the marker itself, and the row check fails.
    const QString marca = QStringLiteral("'zq_patron'");
    QString sql = TraduceSQL(kCabezaLike + marca + kColaLike, Motor::Sqlite);
    sql.replace(marca, QStringLiteral("?"));
    sqlite3_stmt* st = nullptr;
    const QByteArray texto = sql.toUtf8();
    if (sqlite3_prepare_v2(Manejador(), texto.constData(), -1, &st, nullptr) != SQLITE_OK)
        return estado.SkipWithError("prepare");
    int i = 0;
    for (auto _ : estado) {
        const QByteArray v = patrones[i++ % patrones.size()].toUtf8();
        sqlite3_bind_text(st, 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        int filas = 0;
        for (; sqlite3_step(st) == SQLITE_ROW; ++filas)
            for (int k = 0; k < sqlite3_column_count(st); ++k) benchmark::DoNotOptimize(sqlite3_column_text(st, k));
        // Makes the statement ready for the next pattern, and comes before the count check so both
        // outcomes leave it reset.
        sqlite3_reset(st);
        if (filas != 50) {
            // This return bypasses the finalize after the loop, so the statement is released here.
            sqlite3_finalize(st);
            return estado.SkipWithError("not 50 rows");
        }
    }
    sqlite3_finalize(st);
}

BENCHMARK(ExisteArticuloPorCodigo)->Unit(benchmark::kMicrosecond);
BENCHMARK(SelectPreparadoPorCodigo)->Unit(benchmark::kMicrosecond);
BENCHMARK(ExisteArticuloPorCodigoBarra)->Unit(benchmark::kMicrosecond);
BENCHMARK(SelectPreparadoPorCodigoBarra)->Unit(benchmark::kMicrosecond);
BENCHMARK(BusquedaLike)->Unit(benchmark::kMicrosecond);
BENCHMARK(SelectPreparadoLike)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return banco::Principal(argc, argv); }
