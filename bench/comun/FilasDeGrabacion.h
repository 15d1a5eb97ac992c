#pragma once
// The floor of the save benchmarks: the rows one save wrote (every table, every column), found
// by pictures of the tables taken before and after it, then written again by statements
// prepared once through the engine's own interface (sqlite3, libpq), in one transaction: new
// rows inserted, changed rows updated by key (SQLite: rowid; PostgreSQL: the primary key) in the
// columns the save changed (a login may write only those).
// Columns the engine numbers itself are left to it, as the save leaves them.
#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QStringList>
#include <QVector>
#include <cstdio>
#include <vector>
#include <libpq-fe.h>
#include <sqlite3.h>

#include "access/Conexion.h"
#include "access/DB_Dll.h"
#include "access/dialecto/Motor.h"

namespace banco {

// The statements sent inside transactions while it lives, as they ran (and every statement
// but the transactions' own orders, each with whether it ran inside one). With a file name,
// every statement sent while it lives also goes to that file, as built.
class SentenciasEnTransaccion {
public:
    explicit SentenciasEnTransaccion(const QString& traza = QString()) : traza_(traza) {
        if (!traza.isEmpty()) traza_.open(QIODevice::WriteOnly | QIODevice::Truncate);
        Conexion::FijaGancho([this](const Conexion::Sentencia& s) {
            if (traza_.isOpen()) traza_.write(s.construida.simplified().toUtf8() + '\n');
            const QString e = s.ejecutada.trimmed().toUpper();
            if (e.startsWith(QLatin1String("BEGIN"))) {
                dentro_ = true;
            } else if (e == u"COMMIT" || e == u"ROLLBACK") {
                dentro_ = false;
            } else {
                if (dentro_) ejecutadas << s.ejecutada;
                todas << s.ejecutada;
                enTransaccion << dentro_;
            }
        });
    }
    ~SentenciasEnTransaccion() { Conexion::FijaGancho({}); }
    SentenciasEnTransaccion(const SentenciasEnTransaccion&) = delete;
    SentenciasEnTransaccion& operator=(const SentenciasEnTransaccion&) = delete;

    QStringList ejecutadas;
    QStringList todas;
    QList<bool> enTransaccion;

private:
    QFile traza_;
    bool dentro_ = false;
};

// The tables a statement list writes to (INSERT INTO, UPDATE, DELETE FROM).
inline QStringList TablasEscritas(const QStringList& sentencias) {
    static const QRegularExpression re(QStringLiteral(R"(^\s*(?:INSERT\s+INTO|UPDATE|DELETE\s+FROM)\s+"?([A-Za-z0-9_]+))"),
                                       QRegularExpression::CaseInsensitiveOption);
    QStringList tablas;
    for (const QString& s : sentencias) {
        const auto m = re.match(s);
        if (m.hasMatch() && !tablas.contains(m.captured(1), Qt::CaseInsensitive)) tablas << m.captured(1);
    }
    return tablas;
}

class FilasDeGrabacion {
public:
    explicit FilasDeGrabacion(Motor motor) : motor_(motor) {
        const QVariant v = gDB().gCnn().bd().driver()->handle();
        if (motor_ == Motor::Sqlite) sqlite_ = *static_cast<sqlite3* const*>(v.data());
        else pg_ = *static_cast<PGconn* const*>(v.data());
    }
    ~FilasDeGrabacion() {
        for (Tabla& t : tablas_) {
            sqlite3_finalize(t.inserta);
            sqlite3_finalize(t.cambia);
            for (const QByteArray& n : {t.insertaPg, t.cambiaPg})
                if (!n.isEmpty()) PQclear(PQexec(pg_, ("DEALLOCATE " + n).constData()));
        }
    }
    FilasDeGrabacion(const FilasDeGrabacion&) = delete;
    FilasDeGrabacion& operator=(const FilasDeGrabacion&) = delete;

    // Every table of the database (a save may change rows it did not add).
    QStringList TodasLasTablas() const {
        QStringList r;
        QSqlQuery q(gDB().gCnn().bd());
        q.exec(motor_ == Motor::Sqlite
                   ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'")
                   : QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = current_schema()"));
        while (q.next()) r << q.value(0).toString();
        return r;
    }

    // Before the save: a picture of each table.
    bool Antes(const QStringList& tablas) {
        tablas_.clear();
        for (const QString& nombre : tablas) {
            Tabla t;
            t.nombre = nombre;
            if (!Columnas(t)) return Falla("columnas de " + nombre.toUtf8());
            if (!Fotografia(t, t.antes)) return false;
            tablas_.push_back(std::move(t));
        }
        return true;
    }

    // After the save: the rows it added and changed; the floor's statements prepared.
    bool Despues() {
        filas_ = 0;
        for (Tabla& t : tablas_) {
            QHash<QByteArray, Fila> despues;
            if (!Fotografia(t, despues)) return false;
            for (auto it = despues.cbegin(); it != despues.cend(); ++it) {
                const auto previa = t.antes.constFind(it.key());
                if (previa == t.antes.cend()) {
                    t.nuevas << it.value();
                } else if (previa.value().valores != it.value().valores) {
                    t.cambiadas << it.value();
                    for (int c = 0; c < it.value().valores.size(); ++c)
                        if (previa.value().valores[c] != it.value().valores[c] && !t.cambiadasEn.contains(c)) t.cambiadasEn << c;
                }
            }
            t.antes.clear();
            filas_ += int(t.nuevas.size() + t.cambiadas.size());
            if (!Prepara(t)) return false;
        }
        return true;
    }

    // Rows added and changed by table, on stderr.
    void Informa(const char* nombre) const {
        for (const Tabla& t : tablas_)
            if (!t.nuevas.isEmpty() || !t.cambiadas.isEmpty())
                std::fprintf(stderr, "%s %s: %d nuevas, %d cambiadas\n", nombre, qPrintable(t.nombre), int(t.nuevas.size()),
                             int(t.cambiadas.size()));
    }
    int Filas() const { return filas_; }

    // A statement run last in the floor's transaction, before its commit (on a clerk's login,
    // the save's road that stores the proposal).
    void FijaCierre(const QString& sql) { cierre_ = sql.toUtf8(); }

    // The floor's work: every row written again, in one transaction.
    bool Escribe() {
        if (!Ordena(motor_ == Motor::Sqlite ? "BEGIN IMMEDIATE" : "BEGIN")) return false;
        for (const Tabla& t : tablas_) {
            bool bien = true;
            for (int i = 0; bien && i < t.nuevas.size(); ++i) bien = Paso(t.inserta, t.insertaPg, t.nuevas[i].valores, {});
            for (int i = 0; bien && i < t.cambiadas.size(); ++i) {
                QVector<Valor> cambiados;
                for (int c : t.cambiadasEn) cambiados << t.cambiadas[i].valores[c];
                bien = Paso(t.cambia, t.cambiaPg, cambiados, t.cambiadas[i].clave);
            }
            if (!bien) {
                const QByteArray error = error_;
                Ordena("ROLLBACK");
                error_ = t.nombre.toUtf8() + ": " + error;
                return false;
            }
        }
        if (!cierre_.isEmpty()) {
            PGresult* r = PQexec(pg_, cierre_.constData());
            const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK || PQresultStatus(r) == PGRES_COMMAND_OK;
            PQclear(r);
            if (!ok) {
                Falla(cierre_);
                const QByteArray error = error_;
                Ordena("ROLLBACK");
                error_ = error;
                return false;
            }
        }
        return Ordena("COMMIT");
    }
    const QByteArray& Error() const { return error_; }

private:
    // SQLite keeps its own value types; PostgreSQL's values travel as text.
    struct Valor {
        int tipo = SQLITE_NULL;
        qint64 entero = 0;
        double real = 0;
        QByteArray texto;
        bool operator==(const Valor&) const = default;
    };
    struct Fila {
        QVector<Valor> valores;  // one per written column
        QVector<Valor> clave;    // PostgreSQL: the primary key's values; SQLite: the rowid
    };
    struct Tabla {
        QString nombre;
        QStringList columnas;  // quoted
        QStringList clave;     // quoted; empty: SQLite's rowid, or PostgreSQL's ctid (no key)
        QHash<QByteArray, Fila> antes;
        QVector<Fila> nuevas, cambiadas;
        QVector<int> cambiadasEn;  // the columns some changed row changed
        sqlite3_stmt* inserta = nullptr;
        sqlite3_stmt* cambia = nullptr;
        QByteArray insertaPg, cambiaPg;
    };

    static QString Cita(const QString& nombre) { return QLatin1Char('"') + nombre + QLatin1Char('"'); }

    bool Falla(const QByteArray& que) {
        error_ = que + ": " + (motor_ == Motor::Sqlite ? QByteArray(sqlite3_errmsg(sqlite_)) : QByteArray(PQerrorMessage(pg_)));
        return false;
    }

    // The columns a save writes (not those the engine numbers) and the key changed rows are found by.
    bool Columnas(Tabla& t) {
        QSqlQuery q(gDB().gCnn().bd());
        if (motor_ == Motor::Sqlite) {
            if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(Cita(t.nombre)))) return false;
            int claves = 0;
            QString entera;
            while (q.next()) {
                t.columnas << Cita(q.value(1).toString());
                if (q.value(5).toInt() > 0) {
                    ++claves;
                    if (q.value(2).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0) entera = Cita(q.value(1).toString());
                }
            }
            // (a table whose only column is its key keeps it: its rows are that column)
            if (claves == 1 && !entera.isEmpty() && t.columnas.size() > 1) t.columnas.removeAll(entera);
            return !t.columnas.isEmpty();
        }
        // The stored table's own columns and key: on a clerk's login the name is its proposal's
        // view (the same columns, no key of its own).
        const QString tabla = QStringLiteral("coalesce(to_regclass('public.%1'), '%1'::regclass)").arg(t.nombre);
        if (!q.exec(QStringLiteral("SELECT attname, attidentity <> '' OR attgenerated <> '' FROM pg_attribute WHERE attrelid = %1 "
                                   "AND attnum > 0 AND NOT attisdropped ORDER BY attnum")
                        .arg(tabla)))
            return false;
        while (q.next())
            if (!q.value(1).toBool()) t.columnas << Cita(q.value(0).toString());
        if (!q.exec(QStringLiteral("SELECT a.attname FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid AND "
                                   "a.attnum = ANY(i.indkey) WHERE i.indrelid = %1 AND i.indisprimary ORDER BY a.attnum")
                        .arg(tabla)))
            return false;
        while (q.next()) t.clave << Cita(q.value(0).toString());
        return !t.columnas.isEmpty();
    }

    // Each row of the table by its key.
    bool Fotografia(const Tabla& t, QHash<QByteArray, Fila>& filas) {
        const QString columnas = t.columnas.join(QLatin1String(", "));
        if (motor_ == Motor::Sqlite) {
            const QByteArray sql = QStringLiteral("SELECT rowid, %1 FROM %2").arg(columnas, Cita(t.nombre)).toUtf8();
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(sqlite_, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) return Falla(sql);
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                Fila f;
                f.clave << Lee(st, 0);
                for (int c = 1; c <= t.columnas.size(); ++c) f.valores << Lee(st, c);
                filas.insert(QByteArray::number(f.clave[0].entero), f);
            }
            sqlite3_finalize(st);
            return rc == SQLITE_DONE || Falla(sql);
        }
        const QString clave = t.clave.isEmpty() ? QStringLiteral("ctid") : t.clave.join(QLatin1String(", "));
        const int nClave = t.clave.isEmpty() ? 1 : int(t.clave.size());
        const QByteArray sql = QStringLiteral("SELECT %1, %2 FROM %3").arg(clave, columnas, t.nombre).toUtf8();
        PGresult* r = PQexec(pg_, sql.constData());
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            PQclear(r);
            return Falla(sql);
        }
        for (int i = 0; i < PQntuples(r); ++i) {
            Fila f;
            QByteArray llave;
            for (int c = 0; c < PQnfields(r); ++c) {
                Valor v;
                if (!PQgetisnull(r, i, c)) {
                    v.tipo = SQLITE_TEXT;
                    v.texto = QByteArray(PQgetvalue(r, i, c), PQgetlength(r, i, c));
                }
                if (c < nClave) {
                    llave += v.texto + '\x1f';
                    f.clave << v;
                } else {
                    f.valores << v;
                }
            }
            filas.insert(llave, f);
        }
        PQclear(r);
        return true;
    }

    static Valor Lee(sqlite3_stmt* st, int c) {
        Valor v;
        v.tipo = sqlite3_column_type(st, c);
        switch (v.tipo) {
            case SQLITE_INTEGER: v.entero = sqlite3_column_int64(st, c); break;
            case SQLITE_FLOAT: v.real = sqlite3_column_double(st, c); break;
            case SQLITE_NULL: break;
            default: {
                const auto* b = static_cast<const char*>(v.tipo == SQLITE_BLOB ? sqlite3_column_blob(st, c) : sqlite3_column_text(st, c));
                v.texto = QByteArray(b, sqlite3_column_bytes(st, c));
            }
        }
        return v;
    }

    bool Prepara(Tabla& t) {
        QStringList marcas, asignadas, donde;
        const auto marca = [this](int i) { return motor_ == Motor::Sqlite ? QStringLiteral("?") : QStringLiteral("$%1").arg(i); };
        for (int i = 0; i < t.columnas.size(); ++i) marcas << marca(i + 1);
        for (int i = 0; i < t.cambiadasEn.size(); ++i) asignadas << t.columnas[t.cambiadasEn[i]] + QStringLiteral(" = ") + marca(i + 1);
        if (motor_ == Motor::Sqlite) donde << QStringLiteral("rowid = ?");
        for (int i = 0; i < t.clave.size(); ++i) donde << t.clave[i] + QStringLiteral(" = ") + marca(int(t.cambiadasEn.size()) + i + 1);
        const QString tabla = motor_ == Motor::Sqlite ? Cita(t.nombre) : t.nombre;
        if (!t.nuevas.isEmpty() &&
            !Prepara(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabla, t.columnas.join(QLatin1String(", ")), marcas.join(QLatin1String(", "))),
                     t.inserta, t.insertaPg))
            return false;
        if (t.cambiadas.isEmpty()) return true;
        // PostgreSQL without a primary key: a changed row cannot be found again.
        if (donde.isEmpty()) return Falla("sin clave: " + t.nombre.toUtf8());
        return Prepara(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(tabla, asignadas.join(QLatin1String(", ")), donde.join(QLatin1String(" AND "))),
                       t.cambia, t.cambiaPg);
    }

    bool Prepara(const QString& sql, sqlite3_stmt*& st, QByteArray& nombre) {
        const QByteArray u = sql.toUtf8();
        if (motor_ == Motor::Sqlite)
            return sqlite3_prepare_v2(sqlite_, u.constData(), int(u.size()), &st, nullptr) == SQLITE_OK || Falla(u);
        static int cuenta = 0;
        nombre = "zq_filas_" + QByteArray::number(++cuenta);
        PGresult* r = PQprepare(pg_, nombre.constData(), u.constData(), 0, nullptr);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        if (!ok) nombre.clear();
        return ok || Falla(u);
    }

    bool Ordena(const char* sql) {
        if (motor_ == Motor::Sqlite) return sqlite3_exec(sqlite_, sql, nullptr, nullptr, nullptr) == SQLITE_OK || Falla(sql);
        PGresult* r = PQexec(pg_, sql);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        return ok || Falla(sql);
    }

    // One row through a prepared statement: the values, then the key.
    bool Paso(sqlite3_stmt* st, const QByteArray& nombre, const QVector<Valor>& valores, const QVector<Valor>& clave) {
        if (motor_ == Motor::Sqlite) {
            int i = 0;
            for (const QVector<Valor>* lista : {&valores, &clave})
                for (const Valor& v : *lista) Liga(st, ++i, v);
            const bool ok = sqlite3_step(st) == SQLITE_DONE;
            sqlite3_reset(st);
            return ok || Falla("paso");
        }
        textos_.clear();
        for (const QVector<Valor>* lista : {&valores, &clave})
            for (const Valor& v : *lista) textos_.push_back(v.tipo == SQLITE_NULL ? nullptr : v.texto.constData());
        PGresult* r = PQexecPrepared(pg_, nombre.constData(), int(textos_.size()), textos_.data(), nullptr, nullptr, 0);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        return ok || Falla("paso");
    }

    static void Liga(sqlite3_stmt* st, int i, const Valor& v) {
        switch (v.tipo) {
            case SQLITE_NULL: sqlite3_bind_null(st, i); break;
            case SQLITE_INTEGER: sqlite3_bind_int64(st, i, v.entero); break;
            case SQLITE_FLOAT: sqlite3_bind_double(st, i, v.real); break;
            case SQLITE_BLOB: sqlite3_bind_blob(st, i, v.texto.constData(), int(v.texto.size()), SQLITE_STATIC); break;
            default: sqlite3_bind_text(st, i, v.texto.constData(), int(v.texto.size()), SQLITE_STATIC);
        }
    }

    Motor motor_;
    sqlite3* sqlite_ = nullptr;
    PGconn* pg_ = nullptr;
    QVector<Tabla> tablas_;
    int filas_ = 0;
    QByteArray error_;
    QByteArray cierre_;
    std::vector<const char*> textos_;
};

}  // namespace banco
