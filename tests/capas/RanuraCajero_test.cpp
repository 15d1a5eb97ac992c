// The clerk's slots of the server tests: what a test does to its database, to the slot's roles
// or under names made after the slot's never reaches the next test that takes the slot.
#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>

#include "access/BaseServidor.h"
#include "access/ClaveUsuario.h"
#include "common/PlantillaPostgres.h"
#include "common/RanuraCajero.h"

namespace {

class RanuraCajero : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("ZELQUOR_PG")) GTEST_SKIP() << "sin servidor: falta ZELQUOR_PG";
        servidor_ = ParametrosPostgres(qEnvironmentVariable("ZELQUOR_PG"));
        servidor_.base = QStringLiteral("postgres");
        admin.Open(servidor_);
        plantilla = PlantillaPostgres(admin, false);
        base = TomaRanuraCajero(admin, plantilla);
        ASSERT_FALSE(base.isEmpty()) << "no hay ranura libre";
        ranura = base.right(2).toInt();
        demo = RolDeUsuario(base, QStringLiteral("DEMO"));
    }
    void TearDown() override {
        if (!base.isEmpty()) DevuelveRanuraCajero(admin, base);
    }
    void Ejecuta(Conexion& c, const QString& sql) {
        QSqlQuery q(c.bd());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    QVariant Valor(Conexion& c, const QString& sql) {
        QSqlQuery q(c.bd());
        if (!q.exec(sql) || !q.next()) {
            ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
            return QVariant();
        }
        return q.value(0);
    }
    // The clerk logs in to the slot's database with that password.
    bool EntraElCajero(const QString& clave) {
        ParametrosConexion p = servidor_;
        p.base = base;
        p.usuario = demo;
        p.clave = ClaveRolDeUsuario(clave);
        Conexion c;
        try {
            c.Open(p);
        } catch (const ExcepcionBD&) {
            return false;
        }
        return Valor(c, QStringLiteral("SELECT current_user")).toString() == demo;
    }
    bool Miembro(const QString& rol, GrupoEscritorio grupo) {
        return Valor(admin, QStringLiteral("SELECT count(*) FROM pg_auth_members m JOIN pg_roles g ON g.oid = m.roleid "
                                           "JOIN pg_roles r ON r.oid = m.member WHERE g.rolname = '%1' AND r.rolname = '%2'")
                                .arg(NombreGrupo(base, grupo), rol))
                   .toInt() > 0;
    }
    int Cuenta(const QString& sql) { return Valor(admin, sql).toInt(); }
    // The slot as a test finds it: a fresh copy, the clerk in the clerks' group alone, with its
    // password, and no other login, group or database after the slot's name.
    void EsComoNueva() {
        Conexion enLaBase;
        ParametrosConexion p = servidor_;
        p.base = base;
        enLaBase.Open(p);
        EXPECT_EQ(Valor(enLaBase, QStringLiteral("SELECT count(*) FROM TA_CONFIGURACION WHERE CLAVE = 'RANURA'")).toInt(), 0);
        EXPECT_TRUE(Valor(enLaBase, QStringLiteral("SELECT count(*) FROM ZQ_AJUSTES_GRUPOS")).toInt() > 0);
        EXPECT_TRUE(Miembro(demo, GrupoEscritorio::Cajeros));
        EXPECT_FALSE(Miembro(demo, GrupoEscritorio::Supervisores));
        EXPECT_FALSE(Miembro(demo, GrupoEscritorio::Administradores));
        EXPECT_TRUE(EntraElCajero(QStringLiteral("demo")));
        EXPECT_FALSE(EntraElCajero(QStringLiteral("otra")));
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM pg_roles WHERE position('%1' in rolname) > 0").arg(base.mid(3))), 4);
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM pg_database WHERE position('%1' in datname) > 0 "
                                        "AND NOT starts_with(datname, 'zq_plantilla_')").arg(base.mid(3))), 1);
        EXPECT_FALSE(Valor(admin, QStringLiteral("SELECT rolsuper OR rolcreatedb OR rolcreaterole FROM pg_roles WHERE rolname = '%1'").arg(demo))
                         .toBool());
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM pg_db_role_setting s JOIN pg_roles r ON r.oid = s.setrole WHERE r.rolname = '%1'").arg(demo)), 0);
        // The rights on the database itself, as the creation command left them on the slot's template.
        const QString derechos = QStringLiteral("SELECT array_agg(format('%s %s', a.grantee::regrole, a.privilege_type) ORDER BY 1)::text "
                                                "FROM pg_database d, aclexplode(d.datacl) a WHERE d.datname = '%1'");
        EXPECT_EQ(Valor(admin, derechos.arg(base)).toString(), Valor(admin, derechos.arg(plantilla + u'_' + base.mid(3))).toString());
        EXPECT_FALSE(Valor(admin, derechos.arg(base)).toString().contains(QStringLiteral("- CONNECT")));
    }
    ParametrosConexion servidor_;
    Conexion admin;
    QString plantilla, base, demo;
    int ranura = 0;
};

// What the clean-up undoes: the rows, the clerk's groups, another user's login, another database
// made after the slot's name.
TEST_F(RanuraCajero, LoQueDejaUnaPruebaNoLoVeLaSiguiente) {
    {
        Conexion enLaBase;
        ParametrosConexion p = servidor_;
        p.base = base;
        enLaBase.Open(p);
        Ejecuta(enLaBase, QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'RANURA', 'usada')"));
    }
    for (GrupoEscritorio g : {GrupoEscritorio::Supervisores, GrupoEscritorio::Administradores})
        Ejecuta(admin, QStringLiteral("GRANT \"%1\" TO \"%2\"").arg(NombreGrupo(base, g), demo));
    CreaRolUsuario(servidor_, base, QStringLiteral("OTRO"), QStringLiteral("otra"), GrupoEscritorio::Cajeros);
    CopiaPlantillaPostgres(admin, plantilla, QStringLiteral("zq_otra_") + base.mid(3, 8));
    DevuelveRanuraCajero(admin, base);
    // This session still holds the slot: it is taken again.
    ASSERT_EQ(TomaRanuraCajero(admin, plantilla, ranura), base);
    EsComoNueva();
}

// What it does not undo makes the slot anew, and so does a test that ended without its clean-up.
TEST_F(RanuraCajero, LoQueLaLimpiezaNoDeshaceRehaceLaRanura) {
    const QString cambios[] = {
        QStringLiteral("ALTER ROLE {clerk} PASSWORD 'otra'"),
        QStringLiteral("ALTER ROLE {clerk} CREATEDB"),
        QStringLiteral("ALTER ROLE {clerk} SET search_path = pg_catalog"),
        QStringLiteral("ALTER ROLE {clerk} VALID UNTIL '2000-01-01'"),
        QStringLiteral("REVOKE {clerks} FROM {clerk}"),
        QStringLiteral("GRANT pg_read_all_stats TO {clerk}"),
    };
    for (const QString& cambio : cambios) {
        Ejecuta(admin, QString(cambio)
                           .replace(QLatin1String("{clerk}"), u'"' + demo + u'"')
                           .replace(QLatin1String("{clerks}"), u'"' + NombreGrupo(base, GrupoEscritorio::Cajeros) + u'"'));
        DevuelveRanuraCajero(admin, base);
        ASSERT_EQ(TomaRanuraCajero(admin, plantilla, ranura), base) << cambio.toStdString();
        EsComoNueva();
    }
    // A test that died before its clean-up: its database and another named after the slot stay.
    CopiaPlantillaPostgres(admin, plantilla, QStringLiteral("zq_otra_") + base.mid(3, 8));
    ASSERT_EQ(TomaRanuraCajero(admin, plantilla, ranura), base);
    EsComoNueva();
}

}  // namespace
