#include "access/LecturaPostgres.h"

#include <libpq-fe.h>

#include "access/Conexion.h"
#include "access/MarcasPostgres.h"
#include "access/ResultadoPostgres.h"
#include "access/dialecto/Lexico.h"
#include "platform/utilidades/DecimalSimple.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QMutex>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <list>

namespace lectura_pg {
namespace {

// Type numbers of the server's catalogue.
enum : Oid {
    kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23,
    kAbstime = 702, kReltime = 703, kFloat4 = 700, kFloat8 = 701, kDate = 1082, kTime = 1083, kTimestamp = 1114,
    kTimestampTz = 1184, kTimeTz = 1266, kNumeric = 1700
};

QMetaType TipoDe(Oid tipo) {
    switch (tipo) {
        case kBool: return QMetaType::fromType<bool>();
        case kInt8: return QMetaType::fromType<qlonglong>();
        case kInt2: case kInt4: return QMetaType::fromType<int>();
        case kNumeric: case kFloat4: case kFloat8: return QMetaType::fromType<double>();
        case kAbstime: case kReltime: case kDate: return QMetaType::fromType<QDate>();
        case kTime: case kTimeTz: return QMetaType::fromType<QTime>();
        case kTimestamp: case kTimestampTz: return QMetaType::fromType<QDateTime>();
        case kBytea: return QMetaType::fromType<QByteArray>();
        default: return QMetaType::fromType<QString>();
    }
}

// A timestamp's text as the driver reads it: an offset "+hh" is completed, the time kept local.
QDateTime FechaHoraDelServidor(QString t) {
    if (t.size() < 10) return QDateTime();
    const QChar signo = t[t.size() - 3];
    if (signo == u'-' || signo == u'+') t += QStringLiteral(":00");
    return QDateTime::fromString(t, Qt::ISODate).toLocalTime();
}

// A numeric or floating value's text as the driver reads it; false when it is none.
bool LeeReal(const char* v, int largo, double& d) {
    if (const auto simple = DecimalSimple(v, largo, 19)) {
        d = *simple;
        return true;
    }
    bool ok = false;
    d = QByteArray::fromRawData(v, largo).toDouble(&ok);
    if (ok) return true;
    if (qstricmp(v, "NaN") == 0) d = std::numeric_limits<double>::quiet_NaN();
    else if (qstricmp(v, "Infinity") == 0) d = std::numeric_limits<double>::infinity();
    else if (qstricmp(v, "-Infinity") == 0) d = -std::numeric_limits<double>::infinity();
    else return false;
    return true;
}

// A value of the text result as the Qt driver gives it (numerics as double, its default).
QVariant Valor(const PGresult* res, int fila, int c, QMetaType meta) {
    if (PQgetisnull(res, fila, c)) return QVariant(meta, nullptr);
    const char* v = PQgetvalue(res, fila, c);
    const int largo = PQgetlength(res, fila, c);
    switch (meta.id()) {
        case QMetaType::Bool: return QVariant(v[0] == 't');
        case QMetaType::LongLong:
            // Unsigned when not negative, as the driver reads it.
            return v[0] == '-' ? QVariant(QByteArray::fromRawData(v, largo).toLongLong())
                               : QVariant(QByteArray::fromRawData(v, largo).toULongLong());
        case QMetaType::Int: return QVariant(std::atoi(v));
        case QMetaType::Double: {
            double d = 0;
            return LeeReal(v, largo, d) ? QVariant(d) : QVariant();
        }
        case QMetaType::QDate: return QVariant(QDate::fromString(QString::fromLatin1(v, largo), Qt::ISODate));
        case QMetaType::QTime: return QVariant(QTime::fromString(QString::fromLatin1(v, largo), Qt::ISODate));
        case QMetaType::QDateTime: return QVariant(FechaHoraDelServidor(QString::fromLatin1(v, largo)));
        case QMetaType::QByteArray: {
            size_t n = 0;
            unsigned char* datos = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &n);
            QByteArray b(reinterpret_cast<const char*>(datos), qsizetype(n));
            PQfreemem(datos);
            return QVariant(b);
        }
        default: {
            // A text that reads as a date is one (dates kept as text elsewhere come back as dates).
            return NormalizaValorLeido(QVariant(QString::fromUtf8(v, largo)));
        }
    }
}

// The rows of one result, kept as the server sent them: a value is made when it is asked for.
class FilasDelServidor final : public OrigenFilas {
public:
    explicit FilasDelServidor(PGresult* res) : res_(res), filas_(PQntuples(res)), columnas_(PQnfields(res)) {
        metas_.reserve(columnas_);
        for (int k = 0; k < columnas_; ++k) {
            metas_.append(TipoDe(PQftype(res, k)));
            // Timestamps without a zone and dates are written as the day and the time.
            sinZona_.append(PQftype(res, k) == kTimestamp || PQftype(res, k) == kDate);
        }
    }
    ~FilasDelServidor() override { PQclear(res_); }
    FilasDelServidor(const FilasDelServidor&) = delete;
    FilasDelServidor& operator=(const FilasDelServidor&) = delete;

    int Filas() const override { return filas_; }
    int Columnas() const override { return columnas_; }
    QVariant Valor(int fila, int columna) const override { return lectura_pg::Valor(res_, fila, columna, metas_[columna]); }
    bool EsNulo(int fila, int columna) const override { return PQgetisnull(res_, fila, columna) != 0; }
    ValorCrudo Crudo(int fila, int columna) const override {
        ValorCrudo r;
        if (PQgetisnull(res_, fila, columna)) {
            r.clase = ValorCrudo::Nulo;
            return r;
        }
        const char* v = PQgetvalue(res_, fila, columna);
        const int largo = PQgetlength(res_, fila, columna);
        switch (metas_[columna].id()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
                r.clase = ValorCrudo::Entero;
                r.cifras = QByteArrayView(v, largo);
                break;
            case QMetaType::Double:
                if (LeeReal(v, largo, r.real)) r.clase = ValorCrudo::Real;
                break;
            case QMetaType::QString:
                r.texto = QString::fromUtf8(v, largo);
                // A date's text is a date.
                if (!EsFechaIso(r.texto)) r.clase = ValorCrudo::Texto;
                else {
                    if (LeeFechaIso(r.texto, r.dia, r.hora)) r.clase = ValorCrudo::Fecha;
                    r.texto.clear();
                }
                break;
            case QMetaType::QDate:
            case QMetaType::QDateTime:
                // Anything but the plain form ("infinity", an era) is read as a value.
                if (sinZona_[columna] && LeeFechaIso(QString::fromLatin1(v, largo), r.dia, r.hora)) r.clase = ValorCrudo::Fecha;
                break;
            default: break;
        }
        return r;
    }

private:
    PGresult* res_;
    int filas_, columnas_;
    QVector<QMetaType> metas_;
    QVector<bool> sinZona_;
};

// Statements kept prepared on one connection.
struct Preparadas {
    static constexpr int kCapacidad = 64;
    static constexpr int kVistas = 512;
    QHash<QString, std::pair<QByteArray, std::list<QString>::iterator>> porTexto;
    std::list<QString> recientes;   // most recent first
    // Texts run once, not yet prepared, by their hash: a seek's texts differ on every page, and
    // keeping each whole grew the process by their size. A collision only prepares a text on
    // its first run.
    QSet<size_t> vistas;
    int contador = 0;
};

QMutex& Candado() {
    static QMutex m;
    return m;
}
QHash<void*, Preparadas>& PorConexion() {
    static QHash<void*, Preparadas> p;
    return p;
}

bool EsSelect(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && s[i].isSpace()) ++i;
    return QStringView(s).mid(i, 7).compare(u"SELECT ", Qt::CaseInsensitive) == 0;
}

// The result of a run: rows, rows changed, or the driver's error.
Filas Lee(PGconn* c, PGresult* res) {
    Filas r;
    const resultado_pg::Fin fin = resultado_pg::Termina(
        c, res,
        [&r](PGresult* res, ExecStatusType estado) {
            if (estado != PGRES_TUPLES_OK) {
                r.afectadas = QByteArray(PQcmdTuples(res)).toLongLong();
                return false;
            }
            r.hayFilas = true;
            const int columnas = PQnfields(res);
            for (int k = 0; k < columnas; ++k) r.campos << QString::fromUtf8(PQfname(res, k));
            // The result itself is kept: its values are read from it, not copied first.
            r.filas = FilasLeidas::DeOrigen(std::make_shared<const FilasDelServidor>(res));
            return true;
        },
        [c](PGresult* res, const QString& sqlstate) {
            // The driver's own error texts, so a message reads the same whichever way it came;
            // in a pipeline the result holds them, not the connection.
            const char* delResultado = res ? PQresultErrorMessage(res) : nullptr;
            QString texto = QString::fromUtf8(delResultado && *delResultado ? delResultado : PQerrorMessage(c));
            if (res) texto += QStringLiteral("(%1)").arg(sqlstate);
            return texto;
        });
    r.ok = fin.ok;
    r.conexionPerdida = fin.conexionPerdida;
    r.error = fin.error;
    return r;
}

// How a text is to run: under a name kept on the server (prepared first when `prepara`), or
// unnamed; `sueltas` are the kept statements to let go first, the least used ones.
struct Plan {
    QByteArray nombre;
    bool prepara = false;
    QList<QByteArray> sueltas;
};

Plan Planifica(PGconn* c, const QString& sentencia) {
    QMutexLocker candado(&Candado());
    Preparadas& p = PorConexion()[c];
    Plan plan;
    auto it = p.porTexto.find(sentencia);
    if (it != p.porTexto.end()) {
        p.recientes.splice(p.recientes.begin(), p.recientes, it->second);
        plan.nombre = it->first;
        return plan;
    }
    // Prepared on its second run: a statement run once costs no more than before.
    const size_t huella = qHash(sentencia);
    if (!p.vistas.contains(huella)) {
        if (p.vistas.size() >= Preparadas::kVistas) p.vistas.clear();
        p.vistas.insert(huella);
        return plan;
    }
    p.vistas.remove(huella);
    while (p.porTexto.size() >= Preparadas::kCapacidad) {
        const auto viejo = p.porTexto.find(p.recientes.back());
        plan.sueltas << viejo->first;
        p.porTexto.erase(viejo);
        p.recientes.pop_back();
    }
    plan.nombre = "zq_lectura_" + QByteArray::number(++p.contador);
    plan.prepara = true;
    return plan;
}

// The statement prepared on the server is kept for its text.
void Guarda(PGconn* c, const QString& sentencia, const QByteArray& nombre) {
    QMutexLocker candado(&Candado());
    Preparadas& p = PorConexion()[c];
    p.recientes.push_front(sentencia);
    p.porTexto.insert(sentencia, {nombre, p.recientes.begin()});
}

void Deja(PGconn* c, const QString& sentencia) {
    QMutexLocker candado(&Candado());
    auto p = PorConexion().find(c);
    if (p == PorConexion().end()) return;
    auto it = p->porTexto.find(sentencia);
    if (it == p->porTexto.end()) return;
    p->recientes.erase(it->second);
    p->porTexto.erase(it);
}

}  // namespace

void Olvida(void* conexion) {
    QMutexLocker candado(&Candado());
    PorConexion().remove(conexion);
}

namespace {

// The first spelling of each name among the statement's names (literals and comments aside).
QHash<QString, QString> NombresEscritos(const QString& sentencia) {
    QHash<QString, QString> escritos;
    for (const Token& t : Tokeniza(sentencia)) {
        if (t.tipo != TipoToken::Palabra && t.tipo != TipoToken::NombreCorchetes && t.tipo != TipoToken::NombreComillas)
            continue;
        const QString nombre = t.Valor();
        const QString clave = nombre.toLower();
        if (!escritos.contains(clave)) escritos.insert(clave, nombre);
    }
    return escritos;
}

}  // namespace

void NombresComoLaSentencia(QStringList& campos, const QString& sentencia) {
    if (campos.isEmpty()) return;
    // A page or a lookup runs the same text again and again: its names are read once. Few texts
    // are kept, each with its names: a grid's seek writes a new text for every page, and 128 of
    // them grew the process by half a megabyte.
    thread_local QHash<QString, QHash<QString, QString>> leidas;
    auto encontrada = leidas.constFind(sentencia);
    if (encontrada == leidas.constEnd()) {
        if (leidas.size() >= 16) leidas.clear();
        encontrada = leidas.insert(sentencia, NombresEscritos(sentencia));
    }
    const QHash<QString, QString>& escritos = *encontrada;
    for (QString& c : campos) {
        const auto it = escritos.constFind(c.toLower());
        c = it != escritos.constEnd() ? *it : c.toUpper();
    }
}

namespace {

// A kept statement whose columns changed under it (0A000) or that this connection does not have
// (26000) is forgotten, and its text may simply run again.
void NotaVencida(PGconn* c, const QString& sentencia, Filas& r) {
    if (r.ok || r.conexionPerdida || (r.error.SQLState != u"0A000" && r.error.SQLState != u"26000")) return;
    Deja(c, sentencia);
    r.reintentar = true;
}

// The savepoint's failure, worded as the server's primary message alone.
ErrorBD ErrorDeMarca(PGconn* c, PGresult* res, bool& perdida) {
    const resultado_pg::Fin fin = resultado_pg::Termina(
        c, res, [](PGresult*, ExecStatusType) {},
        [c](PGresult* res, const QString&) { return resultado_pg::MensajePrimario(c, res); });
    perdida = fin.conexionPerdida;
    return fin.error;
}

// Everything the statement needs sent at once and its results taken in one wait: the savepoint,
// the kept statements let go, the preparation and the run, as one group. (A sync after each of
// them would cost a wait of its own on the server's side: three times the read.)
Filas EnUnViaje(PGconn* c, const QByteArray& texto, Marca marca, const Plan& plan, const QString& sentencia) {
    Filas r;
    if (PQenterPipelineMode(c) != 1) return Lee(c, nullptr);
    bool enviado = true;
    int comandos = 0;
    const auto comando = [&](const QByteArray& sql) {
        enviado = enviado && PQsendQueryParams(c, sql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
        ++comandos;
    };
    if (marca == Marca::LiberaYNueva) comando(marcas_pg::kTextoLibera);
    if (marca != Marca::Ninguna) comando(marcas_pg::kTextoMarca);
    const int marcas = comandos;
    for (const QByteArray& n : plan.sueltas) comando("DEALLOCATE " + n);
    const int antesDeLaSentencia = comandos;
    if (plan.prepara) {
        enviado = enviado && PQsendPrepare(c, plan.nombre.constData(), texto.constData(), 0, nullptr) == 1;
        ++comandos;
    }
    if (!plan.nombre.isEmpty())
        enviado = enviado && PQsendQueryPrepared(c, plan.nombre.constData(), 0, nullptr, nullptr, nullptr, 0) == 1;
    else
        enviado = enviado && PQsendQueryParams(c, texto.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
    ++comandos;
    enviado = enviado && PQpipelineSync(c) == 1;

    // One result a command, in the order sent (a null after each), then the sync's.
    std::vector<PGresult*> resultados;
    resultados.reserve(comandos);
    bool sincronizado = false;
    int nulos = 0;
    while (enviado && !sincronizado) {
        PGresult* res = PQgetResult(c);
        if (!res) {
            // Nothing more will come from a connection that is gone.
            if (PQstatus(c) == CONNECTION_BAD || ++nulos > 2) break;
            continue;
        }
        nulos = 0;
        if (PQresultStatus(res) == PGRES_PIPELINE_SYNC) {
            sincronizado = true;
            PQclear(res);
            continue;
        }
        resultados.push_back(res);
    }
    // A command the server skipped after a failure may give no result of its own: none it is.
    while (int(resultados.size()) > comandos) {
        PQclear(resultados.back());
        resultados.pop_back();
    }
    resultados.resize(comandos, nullptr);
    const bool completo = sincronizado;
    if (!completo) {
        while (PGresult* res = PQgetResult(c)) PQclear(res);
    }
    PQexitPipelineMode(c);
    const auto libera = [&](int desde) {
        for (int i = desde; i < int(resultados.size()); ++i) PQclear(resultados[i]);
    };
    if (!completo) {
        libera(0);
        r = Lee(c, nullptr);
        r.conexionPerdida = r.conexionPerdida || PQstatus(c) == CONNECTION_BAD;
        return r;
    }
    for (int i = 0; i < marcas; ++i) {
        if (resultados[i] && PQresultStatus(resultados[i]) == PGRES_COMMAND_OK) continue;
        bool perdida = false;
        r.error = ErrorDeMarca(c, resultados[i], perdida);
        r.conexionPerdida = perdida;
        r.marcaFallida = true;
        resultados[i] = nullptr;
        libera(0);
        return r;
    }
    for (int i = marcas; i < antesDeLaSentencia; ++i) {
        if (resultados[i] && PQresultStatus(resultados[i]) == PGRES_COMMAND_OK) continue;
        // A kept statement that could not be let go stopped the rest: it is forgotten all the
        // same, and the statement runs again once (after its savepoint is gone back to).
        r = Lee(c, resultados[i]);
        resultados[i] = nullptr;
        libera(0);
        r.ok = false;
        r.reintentar = !r.conexionPerdida;
        return r;
    }
    for (int i = 0; i < antesDeLaSentencia; ++i) PQclear(resultados[i]);
    int i = antesDeLaSentencia;
    if (plan.prepara) {
        PGresult* preparada = resultados[i++];
        if (!preparada || PQresultStatus(preparada) != PGRES_COMMAND_OK) {
            r = Lee(c, preparada);
            r.ok = false;
            libera(i);
            return r;
        }
        PQclear(preparada);
        Guarda(c, sentencia, plan.nombre);
    }
    r = Lee(c, resultados[i]);
    if (!plan.nombre.isEmpty()) NotaVencida(c, sentencia, r);
    return r;
}

}  // namespace

Filas Ejecuta(void* conexion, const QString& sentencia, Marca marca) {
    auto* c = static_cast<PGconn*>(conexion);
    const QByteArray texto = sentencia.toUtf8();
    const Plan plan = EsSelect(sentencia) ? Planifica(c, sentencia) : Plan{};
    // A lone statement goes as before; anything it needs first travels with it.
    if (marca != Marca::Ninguna || plan.prepara) return EnUnViaje(c, texto, marca, plan, sentencia);
    if (!plan.nombre.isEmpty()) {
        Filas r = Lee(c, PQexecPrepared(c, plan.nombre.constData(), 0, nullptr, nullptr, nullptr, 0));
        NotaVencida(c, sentencia, r);
        return r;
    }
    // Text results, one statement, in one round trip.
    return Lee(c, PQexecParams(c, texto.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0));
}

}  // namespace lectura_pg
