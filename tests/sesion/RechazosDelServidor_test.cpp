// A clerk's start on a server that refuses for a reason of its own: full (no connection slot
// left) or shutting down; and the change of user on a full server. The box says what the server
// said, never that the company or the password is wrong, and trying again once the server has
// room gets in.
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QThread>
#include <memory>
#include <vector>

#include "access/RolesEnServidor.h"
#include "access/Sesion.h"
#include "dialogs/Frm_LoginV.h"
#include "fiabilidad/ServidorPrivado.h"
#include "montaje/Montaje.h"
#include "platform/utilidades/Identidad.h"
#include "platform/vb/Fin.h"
#include "platform/vb/VB.h"
#include "sesion/AccesoPorTeclado.h"
#include "sesion/Inicio.h"

namespace {

// Three connections in all and none kept for the administrator: three sessions fill it.
constexpr int kConexiones = 3;

class RechazosDelServidor : public ::testing::Test {
protected:
    void SetUp() override {
        if (!BaseDePrueba::EnPostgres()) GTEST_SKIP() << "sólo con ZELQUOR_MOTOR=postgres";
        if (!ServidorPrivado::Disponible()) GTEST_SKIP() << "falta ZELQUOR_PG_BIN para un servidor propio";
        ASSERT_TRUE(datos.isValid());
        QString error;
        ASSERT_TRUE(servidor.Inicia(&error, QStringLiteral("-c max_connections=%1 -c superuser_reserved_connections=0").arg(kConexiones)))
            << error.toStdString();
        identidad::FijaCarpetaDatos(datos.path());
        identidad::FijaCarpetaPrograma(datos.path());
        const ParametrosConexion p = servidor.Parametros();
        const Corrida r = CreaPg({p.servidor + QStringLiteral(":%1").arg(p.puerto), kEmpresa, QStringLiteral("--demo"), QStringLiteral("--usuario"),
                                  p.usuario, QStringLiteral("--claves"), QStringLiteral("-")},
                                 QByteArray("usuario DEMO=demo\nusuario VENDEDOR1=vendedor\n"));
        ASSERT_EQ(r.codigo, 0) << r.errores.toStdString();
        MontaProgramaParaArrancar();
    }
    void TearDown() override {
        ReiniciaEstadoPrograma();
        identidad::FijaCarpetaPrograma(QString());
        identidad::FijaCarpetaDatos(QString());
    }
    // A session of the server's administrator, on its own database.
    std::unique_ptr<Conexion> Sesion() {
        auto c = std::make_unique<Conexion>();
        ParametrosConexion p = servidor.Parametros();
        p.base = QStringLiteral("postgres");
        c->Open(p);
        return c;
    }

    inline static const QString kEmpresa = QStringLiteral("Zq_Mostrador");
    QTemporaryDir datos;
    ServidorPrivado servidor;
};

TEST_F(RechazosDelServidor, ElServidorLlenoOCerrandoDiceLoSuyo) {
    const QList<QString> acceso = {QStringLiteral("VENDEDOR1"), QStringLiteral("vendedor"), kEmpresa, servidor.NombreServidor()};
    {
        SCOPED_TRACE("lleno");
        std::vector<std::unique_ptr<Conexion>> ocupadas;
        for (int i = 0; i < kConexiones; ++i) ASSERT_NO_THROW(ocupadas.push_back(Sesion()));
        dlg::Guion g;
        g.RespondeModal([&](QDialog& d) { return TecleaAcceso(d, acceso); });
        // Trying again once the other sessions are gone: the same login gets in.
        g.Responde(dlg::vbYes);
        g.RespondeModal([&](QDialog& d) {
            ocupadas.clear();
            return TecleaAcceso(d, {});
        });
        ASSERT_TRUE(ArrancaPorDialogo()) << g.textos().join(" | ").toStdString();
        const QString caja = PrimeraCaja(g).texto;
        EXPECT_TRUE(caja.startsWith(QStringLiteral(" Estado de Sql: 53300\r"))) << caja.toStdString();
        EXPECT_TRUE(caja.contains(QStringLiteral("FATAL:  sorry, too many clients already"))) << caja.toStdString();
        EXPECT_FALSE(caja.contains(QStringLiteral("No se encontró"))) << caja.toStdString();
        EXPECT_EQ(PrimeraCaja(g).titulo, QStringLiteral(" Error de Conexion a Base de Datos"));
        EXPECT_EQ(g.faltantes(), 0);
        ASSERT_TRUE(gDB().gOpenFlag);
        Recordset rs = gDB().gCnn().Execute(QStringLiteral("SELECT current_database(), current_user"));
        EXPECT_EQ(rs.Campo(0).toString(), kEmpresa);
        EXPECT_EQ(rs.Campo(1).toString(), RolDeUsuario(kEmpresa, QStringLiteral("VENDEDOR1")));
        EXPECT_FALSE(gDB().gEsAdmin);
    }
    {
        SCOPED_TRACE("cambio de usuario con el servidor lleno");
        std::vector<std::unique_ptr<Conexion>> ocupadas;
        for (int i = 1; i < kConexiones; ++i) ASSERT_NO_THROW(ocupadas.push_back(Sesion()));
        dlg::Guion g;
        Frm_LoginV v;
        v.open();
        v.LstUsuarios->setCurrentItem(v.LstUsuarios->findItems(QStringLiteral("DEMO"), Qt::MatchExactly).value(0));
        v.txtContrasenia->setText(QStringLiteral("demo"));
        v.CmdAceptar_Click();
        EXPECT_FALSE(v.OK);
        ASSERT_EQ(g.textos().size(), 1);
        EXPECT_TRUE(g.textos().first().contains(QStringLiteral("53300"))) << g.textos().first().toStdString();
        EXPECT_TRUE(g.textos().first().contains(QStringLiteral("FATAL:  sorry, too many clients already"))) << g.textos().first().toStdString();
        // No wrong password: the session stays the clerk's, every try still there.
        EXPECT_EQ(gUsuarioLogeado, QStringLiteral("VENDEDOR1"));
        EXPECT_EQ(gDB().gCnn().parametros().usuario, RolDeUsuario(kEmpresa, QStringLiteral("VENDEDOR1")));
        ocupadas.clear();
        v.CmdAceptar_Click();
        EXPECT_TRUE(v.OK) << g.textos().join(" | ").toStdString();
        EXPECT_EQ(gUsuarioLogeado, QStringLiteral("DEMO"));
    }
    {
        SCOPED_TRACE("cerrando");
        ReiniciaEstadoPrograma();
        vb::FijaFinPrograma([](int codigo) { throw codigo; });
        // A session left open holds the server in its smart shutdown, refusing new ones.
        std::unique_ptr<Conexion> abierta = Sesion();
        ASSERT_TRUE(servidor.PideDetencion());
        QString estado;
        for (QDeadlineTimer limite(60000); estado != u"57P03" && !limite.hasExpired(); QThread::msleep(50)) {
            try {
                Sesion();
            } catch (const ExcepcionBD& e) {
                estado = e.error.SQLState;
            }
        }
        ASSERT_EQ(estado, QStringLiteral("57P03"));
        dlg::Guion g;
        g.RespondeModal([&](QDialog& d) { return TecleaAcceso(d, acceso); });
        g.Responde(dlg::vbNo).Responde(dlg::vbOK);
        EXPECT_FALSE(ArrancaPorDialogo());
        const QString caja = PrimeraCaja(g).texto;
        EXPECT_TRUE(caja.startsWith(QStringLiteral(" Estado de Sql: 57P03\r"))) << caja.toStdString();
        EXPECT_TRUE(caja.contains(QStringLiteral("FATAL:  the database system is shutting down"))) << caja.toStdString();
        EXPECT_FALSE(caja.contains(QStringLiteral("No se encontró"))) << caja.toStdString();
        EXPECT_FALSE(gDB().gOpenFlag);
    }
}

}  // namespace
