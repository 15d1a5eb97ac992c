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
#include <vector>

#include "access/BaseEmbebida.h"
#include "access/BaseServidor.h"
#include "access/DB_Dll.h"
#include "access/ErrorBD.h"
#include "access/dialecto/Motor.h"
#include "common/PlantillaPostgres.h"

inline bool AbreBaseDeBanco(const QString& archivo, bool conDemo) {
    try {
        CreaBaseEmbebida(archivo, conDemo);
    } catch (const ExcepcionBD& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.error.Description));
        return false;
    }
    DB_Dll& db = gDB();
    db.gDbName = archivo;
    db.gUsuario = QStringLiteral("DEMO");
    db.OpenServerADODB(false, 3, QString(), false, false);
    return db.gOpenFlag;
}

// The previous copy (named by `base`) dropped, a new one made from the tests' demo template
// (with the role "DEMO", made when missing) and opened; `base` then names it.
inline bool AbreBasePostgresDeBanco(QString& base, QString& error) {
    if (qEnvironmentVariableIsEmpty("ZELQUOR_PG")) {
        error = QStringLiteral("sin ZELQUOR_PG");
        return false;
    }
    const ParametrosConexion p = ParametrosPostgres(qEnvironmentVariable("ZELQUOR_PG"));
    try {
        if (!base.isEmpty()) BorraBasePostgres(p, base);
        base = QStringLiteral("zq_bench_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        CopiaBasePostgres(p, PlantillaPostgres(p, true), base);
    } catch (const ExcepcionBD& e) {
        base.clear();
        error = e.error.Description;
        return false;
    }
    DB_Dll& db = gDB();
    db.gServidor = QStringLiteral("pg:%1:%2").arg(p.servidor).arg(p.puerto);
    db.gDbName = base;
    db.gUsuario = QStringLiteral("DEMO");
    db.OpenServerADODB(false, 3, QString(), false, false);
    if (!db.gOpenFlag) error = QStringLiteral("no se abrió la base del servidor");
    return db.gOpenFlag;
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
