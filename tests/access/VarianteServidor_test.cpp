// Each run of the suite is what its name says: on the embedded file, on the server as the
// database's owner (postgres.), or on the server as a counter clerk's own login (cajero.), a
// member of the clerks' group and of no higher one.
#include <QSqlError>
#include <QSqlQuery>

#include "access/BaseServidor.h"
#include "access/ClaveUsuario.h"
#include "common/BaseDePrueba.h"

namespace {

class VarianteServidor : public BaseDePrueba {
protected:
    // One value the program's own connection reads, as the server answers it.
    QVariant DelServidor(const QString& sql) {
        QSqlQuery q(db->gCnn().bd());
        if (!q.exec(sql) || !q.next()) {
            ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
            return QVariant();
        }
        return q.value(0);
    }
    bool Miembro(GrupoEscritorio grupo) {
        return DelServidor(QStringLiteral("SELECT pg_has_role(current_user, '%1', 'MEMBER')").arg(NombreGrupo(basePostgres, grupo)))
            .toBool();
    }
};

TEST_F(VarianteServidor, LaConexionDelProgramaEsLaDeSuVariante) {
    ASSERT_EQ(db->gCnn().bd().driverName(), EnPostgres() ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"));
    if (!EnPostgres()) return;
    const QString usuario = DelServidor(QStringLiteral("SELECT current_user")).toString();
    const QString sesion = DelServidor(QStringLiteral("SELECT session_user")).toString();
    const QString duenio = DelServidor(QStringLiteral("SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = current_database()")).toString();
    EXPECT_EQ(sesion, usuario);
    if (ComoCajero()) {
        EXPECT_EQ(usuario, RolDeUsuario(basePostgres, QStringLiteral("DEMO")));
        EXPECT_NE(usuario, duenio);
        EXPECT_FALSE(DelServidor(QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = current_user")).toBool());
        EXPECT_TRUE(Miembro(GrupoEscritorio::Cajeros));
        EXPECT_FALSE(Miembro(GrupoEscritorio::Supervisores));
        EXPECT_FALSE(Miembro(GrupoEscritorio::Administradores));
    } else {
        EXPECT_EQ(usuario, QStringLiteral("DEMO"));
        EXPECT_EQ(usuario, duenio);
    }
}

}  // namespace
