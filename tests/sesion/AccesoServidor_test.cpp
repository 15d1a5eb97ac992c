// Start-up without a command line on a company of the PostgreSQL server: the connection dialog,
// given what the command line gives, logs each user in as their own role, and no embedded
// database is made for it.
#include <QDir>
#include <QSqlQuery>

#include "access/RolesEnServidor.h"
#include "access/Sesion.h"
#include "montaje/Montaje.h"
#include "platform/utilidades/Identidad.h"
#include "platform/vb/Fin.h"
#include "platform/vb/VB.h"
#include "sesion/AccesoPorTeclado.h"
#include "sesion/Inicio.h"

namespace {

class AccesoServidor : public RolesEnServidor {
protected:
    void SetUp() override {
        RolesEnServidor::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The demo company with the passwords the README gives its users.
        const Corrida r = CreaPg({hostPuerto, base, QStringLiteral("--demo"), QStringLiteral("--usuario"), servidor.usuario,
                                  QStringLiteral("--claves"), QStringLiteral("-")},
                                 QByteArray("clave-rol=Dueño secreto 1\nusuario DEMO=demo\nusuario VENDEDOR1=vendedor\n"
                                            "usuario SUPERVISOR=supervisor\n"));
        ASSERT_EQ(r.codigo, 0) << r.errores.toStdString();
        MontaPrograma();
        ReiniciaEstadoPrograma();
        vb::FijaAhora(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 15)));
        vb::FijaFinPrograma([](int codigo) { throw codigo; });
        identidad::FijaNombreArchivoPrograma(QStringLiteral("ZelquorMain"));
        identidad::FijaCarpetaPrograma(datos.path());
    }
    void TearDown() override {
        // The desk's sessions end before the test's database is dropped.
        ReiniciaEstadoPrograma();
        identidad::FijaCarpetaPrograma(QString());
        RolesEnServidor::TearDown();
    }
};

TEST_F(AccesoServidor, ElDialogoEntraConElRolDelUsuario) {
    const QString nombreServidor = QStringLiteral("pg:%1").arg(hostPuerto);
    struct Caso { const char* usuario; const char* clave; bool admin; };
    const Caso casos[] = {{"DEMO", "demo", true}, {"VENDEDOR1", "vendedor", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.usuario);
        ReiniciaEstadoPrograma();
        vb::FijaFinPrograma([](int codigo) { throw codigo; });
        dlg::Guion g;
        g.RespondeModal([&](QDialog& d) { return TecleaAcceso(d, {c.usuario, c.clave, base, nombreServidor}); });
        QString cadena;
        ASSERT_NO_THROW(VerificaConexion(false, QStringLiteral(" "), cadena, 3)) << g.textos().join(" | ").toStdString();
        EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(" | ").toStdString();
        EXPECT_EQ(g.faltantes(), 0);
        ASSERT_TRUE(gDB().gOpenFlag);
        EXPECT_EQ(gDB().motor(), Motor::Postgres);
        EXPECT_EQ(gUsuarioLogeado, c.usuario);
        EXPECT_EQ(gDB().gEsAdmin, c.admin);
        // The server itself knows who is connected.
        Recordset rs = gDB().gCnn().Execute(QStringLiteral("SELECT current_user"));
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.Campo(0).toString(), RolDeUsuario(base, QString::fromLatin1(c.usuario)));
        EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT USUARIO FROM CONTROL_ACCESO WHERE ID = %1").arg(gIdControlAcceso), base).toString(),
                  c.usuario);
        // A server's login makes no embedded database, the demo's neither.
        EXPECT_EQ(QDir(identidad::CarpetaDatos()).entryList({QStringLiteral("*.sqlite")}, QDir::Files), QStringList());
    }
}

}  // namespace
