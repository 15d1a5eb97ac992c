#include "access/SentenciasSqlite.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>

#include "access/Conexion.h"

namespace {

ErrorBD ErrorDelMotor(sqlite3* h) {
    const auto* texto = static_cast<const QChar*>(sqlite3_errmsg16(h));
    return MapeaErrorSqlite(sqlite3_extended_errcode(h), texto ? QString(texto) : QString());
}

// 1 a declared date column, 0 another declared type, -1 no declared type (an expression).
int ClaseFecha(const char* declarado) {
    if (!declarado) return -1;
    const QByteArray t = QByteArray(declarado).toUpper();
    return t.contains("DATE") || t.contains("TIME") ? 1 : 0;
}

// As the database keeps text (UTF-8): no conversion inside the engine.
bool EnlazaTexto(sqlite3_stmt* st, int i, const QString& t) {
    const QByteArray s = t.toUtf8();
    return sqlite3_bind_text(st, i, s.constData(), int(s.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

// The texts of one run, as UTF-8, side by side in one buffer kept from run to run: the engine
// reads them in place (no copy of its own). Every place is bound again before each run, so a
// place left pointing at an older run's text is never read.
class TextosDeUnaCorrida {
public:
    // Room for every text of `valores` before the first is written: a pointer handed to the
    // engine stays good until the run ends.
    void Prepara(const QVariantList& valores) {
        qsizetype largo = 0;
        for (const QVariant& v : valores)
            if (v.typeId() == QMetaType::QString) largo += 3 * static_cast<const QString*>(v.constData())->size();
        if (std::size_t(largo) > buffer_.size()) buffer_.resize(std::size_t(largo));
        usado_ = 0;
    }
    bool Enlaza(sqlite3_stmt* st, int i, const QString& t) {
        char* const inicio = buffer_.data() + usado_;
        char* o = inicio;
        bool ascii = true;
        for (const QChar c : t) {
            if (c.unicode() >= 0x80) {
                ascii = false;
                break;
            }
            *o++ = char(c.unicode());
        }
        if (!ascii) {
            // At most three bytes for each UTF-16 unit.
            const QByteArray u = t.toUtf8();
            o = std::copy(u.cbegin(), u.cend(), inicio);
        }
        usado_ += o - inicio;
        return sqlite3_bind_text(st, i, inicio, int(o - inicio), SQLITE_STATIC) == SQLITE_OK;
    }

private:
    std::string buffer_;
    std::size_t usado_ = 0;
};

bool Enlaza(sqlite3_stmt* st, int i, const QVariant& v, TextosDeUnaCorrida& textos) {
    if (v.isNull()) return sqlite3_bind_null(st, i) == SQLITE_OK;
    switch (v.typeId()) {
        case QMetaType::LongLong:
            // Every number literal of every statement comes bound as one: read in place.
            return sqlite3_bind_int64(st, i, *static_cast<const qlonglong*>(v.constData())) == SQLITE_OK;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
            return sqlite3_bind_int64(st, i, v.toLongLong()) == SQLITE_OK;
        case QMetaType::Double:
        case QMetaType::Float:
            return sqlite3_bind_double(st, i, v.toDouble()) == SQLITE_OK;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            return sqlite3_bind_blob(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT) == SQLITE_OK;
        }
        case QMetaType::QString:
            return textos.Enlaza(st, i, *static_cast<const QString*>(v.constData()));
        default:
            return EnlazaTexto(st, i, v.toString());
    }
}

}  // namespace

SentenciasSqlite::~SentenciasSqlite() { Vacia(); }

void SentenciasSqlite::Vacia() {
    for (Preparada& p : sentencias_) sqlite3_finalize(p.st);
    sentencias_.clear();
    recientes_.clear();
}

void SentenciasSqlite::Libera(sqlite3* vigente) {
    // The connection under the statements was closed while they were kept: its close could not
    // complete, so the old handle still lives; with them gone it closes now, undoing whatever
    // transaction it held.
    sqlite3* viejo = manejador_;
    const bool habia = !sentencias_.isEmpty();
    Vacia();
    if (viejo && habia && viejo != vigente) sqlite3_close(viejo);
    manejador_ = vigente;
}

void SentenciasSqlite::Cambia(sqlite3* manejador) {
    if (manejador != manejador_) Libera(manejador);
}

SentenciasSqlite::Preparada* SentenciasSqlite::Prepara(const QString& sql, ErrorBD& error) {
    auto it = sentencias_.find(sql);
    if (it != sentencias_.end()) {
        recientes_.splice(recientes_.begin(), recientes_, it->orden);
        return &*it;
    }
    sqlite3_stmt* st = nullptr;
    const void* resto = nullptr;
    if (sqlite3_prepare16_v3(manejador_, sql.utf16(), int(sql.size() * sizeof(QChar)), SQLITE_PREPARE_PERSISTENT, &st,
                             &resto) != SQLITE_OK) {
        error = ErrorDelMotor(manejador_);
        sqlite3_finalize(st);
        return nullptr;
    }
    if (!st) {  // blanks or comments only
        error = ErrorPropio(errbd::kErrorComando, QStringLiteral("La sentencia está vacía."), 102);
        return nullptr;
    }
    if (resto && !QString(static_cast<const QChar*>(resto)).trimmed().isEmpty()) {
        sqlite3_finalize(st);
        error = ErrorPropio(errbd::kErrorComando, QStringLiteral("No se puede ejecutar más de una sentencia a la vez."), 102);
        return nullptr;
    }
    while (int(sentencias_.size()) >= capacidad_ && !recientes_.empty()) {
        sqlite3_finalize(sentencias_.value(recientes_.back()).st);
        sentencias_.remove(recientes_.back());
        recientes_.pop_back();
    }
    Preparada p;
    p.st = st;
    const int columnas = sqlite3_column_count(st);
    QStringList campos;
    for (int c = 0; c < columnas; ++c) {
        campos << QString::fromUtf8(sqlite3_column_name(st, c));
        p.claseFecha << ClaseFecha(sqlite3_column_decltype(st, c));
    }
    p.campos = std::make_shared<const Recordset::Nombres>(std::move(campos));
    recientes_.push_front(sql);
    p.orden = recientes_.begin();
    return &*sentencias_.insert(sql, std::move(p));
}

bool SentenciasSqlite::Ejecuta(sqlite3* manejador, const QString& sql, const QVariantList& valores, Resultado& r,
                               ErrorBD& error) {
    Cambia(manejador);
    Preparada* p = Prepara(sql, error);
    if (!p) return false;
    sqlite3_stmt* st = p->st;
    struct Reinicia {
        sqlite3_stmt* st;
        ~Reinicia() { sqlite3_reset(st); }
    } reinicia{st};
    // Every place is bound again on each run; the ones a shorter list would leave keep no old
    // value.
    if (valores.size() < sqlite3_bind_parameter_count(st)) sqlite3_clear_bindings(st);
    // One buffer for the program's one thread of statements (each thread its own).
    thread_local TextosDeUnaCorrida textos;
    textos.Prepara(valores);
    for (int i = 0; i < valores.size(); ++i) {
        if (!Enlaza(st, i + 1, valores[i], textos)) {
            error = ErrorDelMotor(manejador_);
            return false;
        }
    }
    const int columnas = int(p->claseFecha.size());
    r.hayFilas = columnas > 0;
    if (r.hayFilas) {
        r.campos = p->campos;
        r.filas = FilasLeidas(p->claseFecha);
    }
    for (;;) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
            error = ErrorDelMotor(manejador_);
            return false;
        }
        FilasLeidas& f = r.filas;
        f.EmpiezaFila();
        for (int c = 0; c < columnas; ++c) {
            // The value itself, once: each column call of the engine takes the connection's lock
            // again. The program uses its connection from one thread only, so reading the value
            // outside that lock is safe.
            sqlite3_value* v = sqlite3_column_value(st, c);
            switch (sqlite3_value_type(v)) {
                case SQLITE_INTEGER: f.AgregaEntero(sqlite3_value_int64(v)); break;
                case SQLITE_FLOAT: f.AgregaReal(sqlite3_value_double(v)); break;
                case SQLITE_BLOB: {
                    const void* b = sqlite3_value_blob(v);
                    f.AgregaBinario(static_cast<const char*>(b), sqlite3_value_bytes(v));
                    break;
                }
                case SQLITE_NULL: f.AgregaNulo(); break;
                default: {
                    // Text as the database keeps it (UTF-8).
                    const auto* texto = reinterpret_cast<const char*>(sqlite3_value_text(v));
                    f.AgregaTexto(texto, sqlite3_value_bytes(v));
                }
            }
        }
    }
    if (!r.hayFilas) {
        r.afectadas = sqlite3_changes64(manejador_);
        r.ultimoId = sqlite3_last_insert_rowid(manejador_);
    }
    return true;
}
