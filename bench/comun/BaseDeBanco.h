#pragma once
// The database a benchmark works on, opened as the demo user through the program's data object:
// an embedded one built from the schema (and the demo rows when asked) at the path given, or a
// new copy of the demo database on the PostgreSQL server of ZELQUOR_PG.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QUuid>
#include <cstdio>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "access/BaseEmbebida.h"
#include "access/BaseServidor.h"
#include "access/DB_Dll.h"
#include "access/ErrorBD.h"
#include "access/dialecto/Motor.h"
#include "common/PlantillaPostgres.h"

// The program's data object opened, as the demo user, on an embedded database that exists.
inline bool AbreEmbebidaDeBanco(const QString& archivo) {
    DB_Dll& db = gDB();
    db.gDbName = archivo;
    db.gUsuario = QStringLiteral("DEMO");
    db.OpenServerADODB(false, 3, QString(), false, false);
    return db.gOpenFlag;
}

inline bool AbreBaseDeBanco(const QString& archivo, bool conDemo) {
    try {
        CreaBaseEmbebida(archivo, conDemo);
    } catch (const ExcepcionBD& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.error.Description));
        return false;
    }
    return AbreEmbebidaDeBanco(archivo);
}

// The same on the database `base` of the PostgreSQL server of ZELQUOR_PG.
inline bool AbreDelServidorDeBanco(const QString& base, QString& error) {
    const ParametrosConexion p = ParametrosPostgres(qEnvironmentVariable("ZELQUOR_PG"));
    DB_Dll& db = gDB();
    db.gServidor = QStringLiteral("pg:%1:%2").arg(p.servidor).arg(p.puerto);
    db.gDbName = base;
    db.gUsuario = QStringLiteral("DEMO");
    db.OpenServerADODB(false, 3, QString(), false, false);
    if (!db.gOpenFlag) error = QStringLiteral("no se abrió la base del servidor");
    return db.gOpenFlag;
}

// The previous copy (named by `base`) dropped, a new one made from the tests' template (with the
// demo rows unless told otherwise, and the role "DEMO", made when missing) and opened; `base`
// then names it.
inline bool AbreBasePostgresDeBanco(QString& base, QString& error, bool conDemo = true) {
    if (qEnvironmentVariableIsEmpty("ZELQUOR_PG")) {
        error = QStringLiteral("sin ZELQUOR_PG");
        return false;
    }
    const ParametrosConexion p = ParametrosPostgres(qEnvironmentVariable("ZELQUOR_PG"));
    try {
        if (!base.isEmpty()) BorraBasePostgres(p, base);
        base = QStringLiteral("zq_bench_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        CopiaBasePostgres(p, PlantillaPostgres(p, conDemo), base);
    } catch (const ExcepcionBD& e) {
        base.clear();
        error = e.error.Description;
        return false;
    }
    return AbreDelServidorDeBanco(base, error);
}

// Drops the copy `base` names, if any (end of the program).
inline void BorraBasePostgresDeBanco(QString& base) {
    if (base.isEmpty()) return;
    try {
        BorraBasePostgres(ParametrosPostgres(qEnvironmentVariable("ZELQUOR_PG")), base);
    } catch (const ExcepcionBD&) {
    }
    base.clear();
}

// A new database of the engine opened: an embedded one at `archivo` (with the demo rows when
// asked), or a new copy of the demo on the server, named by `basePg`.
inline bool AbreBaseDelMotor(Motor motor, const QString& archivo, bool conDemo, QString& basePg, QString& error) {
    if (motor == Motor::Postgres) return AbreBasePostgresDeBanco(basePg, error);
    if (AbreBaseDeBanco(archivo, conDemo)) return true;
    error = QStringLiteral("no se abrió la base");
    return false;
}

// The databases of a program whose cases run on either engine, in any order: each engine's made
// (from the schema, with the demo rows when asked) and filled once, when its first case asks, and
// opened again as it was left when a case of the other engine ran in between (the embedded file
// stays; the server's copy, named by `basePg`, is dropped at the end of the program).
class BasesPorMotor {
public:
    struct Pasos {
        // Before the program's data object opens a database: what holds the other one let go,
        // the data object released and the program's state set as its cases need.
        std::function<void()> antes;
        // Once, on each engine's new database; false with the reason in the text.
        std::function<bool(Motor, QString&)> llena;
    };
    BasesPorMotor(QString archivo, bool conDemo, Pasos pasos, QString& basePg)
        : archivo_(std::move(archivo)), conDemo_(conDemo), pasos_(std::move(pasos)), basePg_(basePg) {}

    bool Abre(Motor motor, QString& error) {
        if (abierta_ == motor && gDB().gOpenFlag) return true;
        abierta_.reset();
        if (pasos_.antes) pasos_.antes();
        bool& hecha = hechas_[motor == Motor::Postgres ? 1 : 0];
        if (hecha) {
            if (motor == Motor::Postgres ? !AbreDelServidorDeBanco(basePg_, error) : !AbreEmbebidaDeBanco(archivo_)) {
                if (error.isEmpty()) error = QStringLiteral("no se abrió la base");
                return false;
            }
        } else {
            if (motor == Motor::Postgres) {
                if (!AbreBasePostgresDeBanco(basePg_, error, conDemo_)) return false;
            } else if (!AbreBaseDeBanco(archivo_, conDemo_)) {
                error = QStringLiteral("no se abrió la base");
                return false;
            }
            if (pasos_.llena && !pasos_.llena(motor, error)) return false;
            hecha = true;
        }
        abierta_ = motor;
        return true;
    }

private:
    QString archivo_;
    bool conDemo_;
    Pasos pasos_;
    QString& basePg_;
    bool hechas_[2] = {false, false};
    std::optional<Motor> abierta_;
};

// For a statement that writes rows from numbers on either engine: the whole numbers 0 to n - 1
// as column i of a FROM item, and a number written with leading zeros to a width.
inline QString SerieDeBanco(Motor motor, int n) {
    return motor == Motor::Postgres
               ? QStringLiteral("generate_series(0, %1) AS serie(i)").arg(n - 1)
               : QStringLiteral("(WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) SELECT i FROM n) AS serie")
                     .arg(n - 1);
}
inline QString CerosDeBanco(Motor motor, const QString& numero, int ancho) {
    return motor == Motor::Postgres ? QStringLiteral("lpad((%1)::text, %2, '0')").arg(numero).arg(ancho)
                                    : QStringLiteral("printf('%0") + QString::number(ancho) + QStringLiteral("d', ") + numero + u')';
}

// Writes `filas` rows through several prepared statements in one transaction, `liga(q, i)`
// binding and running (each with `exec`) those row i needs and answering false when one fails,
// then ANALYZE. On the first row that fails: the failed statement's error printed, nothing
// kept, false.
template <class Liga>
bool LlenaTablas(QSqlDatabase bd, const QStringList& sentencias, int filas, Liga&& liga) {
    bd.transaction();
    std::vector<QSqlQuery> q;
    for (const QString& s : sentencias) {
        q.emplace_back(bd);
        q.back().prepare(s);
    }
    for (int i = 0; i < filas; ++i) {
        if (!liga(q, i)) {
            for (const QSqlQuery& c : q)
                if (c.lastError().isValid()) std::fprintf(stderr, "%s\n", qPrintable(c.lastError().text()));
            bd.rollback();
            return false;
        }
    }
    bd.commit();
    QSqlQuery(bd).exec(QStringLiteral("ANALYZE"));
    return true;
}

// The same through one statement, `liga(q, i)` binding row i.
template <class Liga>
bool LlenaTabla(QSqlDatabase bd, const QString& sentencia, int filas, Liga&& liga) {
    return LlenaTablas(bd, {sentencia}, filas, [&](std::vector<QSqlQuery>& q, int i) {
        liga(q[0], i);
        return q[0].exec();
    });
}
