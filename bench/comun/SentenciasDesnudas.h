#pragma once
// Statements the program ran, run again bare through the engine's own interface (sqlite3,
// libpq) on the program's connection: each distinct text prepared once, then stepped as often
// as the program sent it, or one text prepared, stepped and dropped; a read fetches every value
// of every row it answers.
#include <QByteArray>
#include <QHash>
#include <QSqlDriver>
#include <QStringList>
#include <QVariant>
#include <libpq-fe.h>
#include <sqlite3.h>

#include "access/Conexion.h"
#include "access/DB_Dll.h"
#include "access/dialecto/Motor.h"

namespace banco {

class SentenciasDesnudas {
public:
    explicit SentenciasDesnudas(Motor motor) : motor_(motor) {
        const QVariant v = gDB().gCnn().bd().driver()->handle();
        if (motor_ == Motor::Sqlite) sqlite_ = *static_cast<sqlite3* const*>(v.data());
        else pg_ = *static_cast<PGconn* const*>(v.data());
    }
    ~SentenciasDesnudas() {
        for (const Preparada& p : preparadas_) {
            sqlite3_finalize(p.st);
            if (!p.nombre.isEmpty()) PQclear(PQexec(pg_, ("DEALLOCATE " + p.nombre).constData()));
        }
    }
    SentenciasDesnudas(const SentenciasDesnudas&) = delete;
    SentenciasDesnudas& operator=(const SentenciasDesnudas&) = delete;

    // Prepares the texts (as the engine ran them); false on the first one the engine refuses.
    bool Prepara(const QStringList& textos) {
        for (const QString& t : textos) {
            const QByteArray u = t.toUtf8();
            int i = indices_.value(u, -1);
            if (i < 0) {
                Preparada p;
                if (motor_ == Motor::Sqlite) {
                    if (sqlite3_prepare_v2(sqlite_, u.constData(), int(u.size()), &p.st, nullptr) != SQLITE_OK) return Falla(u);
                } else {
                    static int cuenta = 0;
                    p.nombre = "zq_desnuda_" + QByteArray::number(++cuenta);
                    PGresult* r = PQprepare(pg_, p.nombre.constData(), u.constData(), 0, nullptr);
                    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
                    PQclear(r);
                    if (!ok) {
                        p.nombre.clear();
                        return Falla(u);
                    }
                }
                i = int(preparadas_.size());
                indices_.insert(u, i);
                preparadas_.push_back(p);
            }
            orden_ << i;
        }
        return true;
    }
    int Sentencias() const { return int(orden_.size()); }

    // Every statement in the order given, inside one transaction when asked.
    bool Corre(bool enTransaccion) {
        if (orden_.isEmpty()) return true;
        if (enTransaccion && !Ordena(motor_ == Motor::Sqlite ? "BEGIN IMMEDIATE" : "BEGIN")) return false;
        for (int i : orden_)
            if (!Paso(preparadas_[i])) {
                if (enTransaccion) Ordena("ROLLBACK");
                return false;
            }
        return !enTransaccion || Ordena("COMMIT");
    }
    const QByteArray& Error() const { return error_; }

    // One text prepared, stepped to its end and dropped, as for a statement the program sends
    // once (on PostgreSQL the unnamed statement: parsed, planned and run in one round trip).
    bool CorreSuelta(const QByteArray& texto) {
        if (motor_ != Motor::Sqlite) return Lee(PQexecParams(pg_, texto.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0));
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(sqlite_, texto.constData(), int(texto.size()), &st, nullptr) != SQLITE_OK) return Falla(texto);
        const bool ok = Recorre(st);
        sqlite3_finalize(st);
        return ok;
    }

private:
    struct Preparada {
        sqlite3_stmt* st = nullptr;
        QByteArray nombre;
    };

    bool Falla(const QByteArray& que) {
        error_ = que + ": " + (motor_ == Motor::Sqlite ? QByteArray(sqlite3_errmsg(sqlite_)) : QByteArray(PQerrorMessage(pg_)));
        return false;
    }

    bool Ordena(const char* sql) {
        if (motor_ == Motor::Sqlite) return sqlite3_exec(sqlite_, sql, nullptr, nullptr, nullptr) == SQLITE_OK || Falla(sql);
        PGresult* r = PQexec(pg_, sql);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        return ok || Falla(sql);
    }

    // The values are read as the program's recordset reads them: each one, as text.
    bool Paso(const Preparada& p) {
        if (motor_ == Motor::Sqlite) {
            const bool ok = Recorre(p.st);
            sqlite3_reset(p.st);
            return ok;
        }
        return Lee(PQexecPrepared(pg_, p.nombre.constData(), 0, nullptr, nullptr, nullptr, 0));
    }

    bool Recorre(sqlite3_stmt* st) {
        int rc;
        long long bytes = 0;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            for (int c = 0, n = sqlite3_column_count(st); c < n; ++c) {
                sqlite3_column_text(st, c);
                bytes += sqlite3_column_bytes(st, c);
            }
        leidos_ += bytes;
        return rc == SQLITE_DONE || Falla("paso");
    }

    bool Lee(PGresult* r) {
        const ExecStatusType e = PQresultStatus(r);
        for (int f = 0; e == PGRES_TUPLES_OK && f < PQntuples(r); ++f)
            for (int c = 0; c < PQnfields(r); ++c) leidos_ += PQgetlength(r, f, c);
        PQclear(r);
        return e == PGRES_TUPLES_OK || e == PGRES_COMMAND_OK || Falla("paso");
    }

    Motor motor_;
    sqlite3* sqlite_ = nullptr;
    PGconn* pg_ = nullptr;
    QHash<QByteArray, int> indices_;
    QVector<Preparada> preparadas_;
    QVector<int> orden_;
    QByteArray error_;
    long long leidos_ = 0;  // keeps the reads from being thought useless
};

}  // namespace banco
