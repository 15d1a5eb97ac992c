// Start-up without a command line on a company of the PostgreSQL server: the connection dialog,
// given what the command line gives, logs each user in as their own role, and no embedded
// database is made for it.
#include <QDir>
#include <QFile>
#include <QUuid>
#include <QScopeGuard>
#include <QSqlQuery>

#include "access/RolesEnServidor.h"
#include "access/Sesion.h"
#include "montaje/Montaje.h"
#include "platform/utilidades/ArchivoIni.h"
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
        MontaProgramaParaArrancar();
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

// The company typed in other letters is the same company, as an embedded one is: the desk logs
// in to it under its own name and role. One that is not there says so, never only that the
// password is wrong; two that differ only in letters are told apart by the exact name alone.
TEST_F(AccesoServidor, LaEmpresaSeEncuentraConOtrasMayusculas) {
    const QString nombreServidor = QStringLiteral("pg:%1").arg(hostPuerto);
    // A refusal is answered No to trying again, then the closing box.
    const auto entra = [&](const QString& empresa, const char* clave, dlg::Guion& g, bool rechazada = false) {
        ReiniciaEstadoPrograma();
        vb::FijaFinPrograma([](int codigo) { throw codigo; });
        g.RespondeModal([=](QDialog& d) { return TecleaAcceso(d, {QStringLiteral("DEMO"), QString::fromUtf8(clave), empresa, nombreServidor}); });
        if (rechazada) g.Responde(dlg::vbNo).Responde(dlg::vbOK);
        return ArrancaPorDialogo();
    };
    const auto caja = [](const dlg::Guion& g) { return PrimeraCaja(g).texto; };
    const auto conectada = [] {
        Recordset rs = gDB().gCnn().Execute(QStringLiteral("SELECT current_database(), current_user"));
        return std::pair{rs.Campo(0).toString(), rs.Campo(1).toString()};
    };
    {
        SCOPED_TRACE("en minúsculas");
        dlg::Guion g;
        ASSERT_TRUE(entra(base.toLower(), "demo", g)) << g.textos().join(" | ").toStdString();
        EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(" | ").toStdString();
        EXPECT_EQ(gDB().gDbName, base);
        EXPECT_EQ(conectada(), std::pair(base, RolDeUsuario(base, QStringLiteral("DEMO"))));
    }
    {
        SCOPED_TRACE("una empresa que no está");
        dlg::Guion g;
        EXPECT_FALSE(entra(QStringLiteral("zq_no_existe"), "demo", g, true));
        EXPECT_TRUE(caja(g).contains(
            QStringLiteral("No se encontró la empresa \"zq_no_existe\" en el servidor para el usuario \"DEMO\" con esa clave.")))
            << caja(g).toStdString();
        EXPECT_FALSE(caja(g).contains(QLatin1String("password"))) << caja(g).toStdString();
        EXPECT_FALSE(gDB().gOpenFlag);
    }
    {
        SCOPED_TRACE("clave equivocada con otras mayúsculas");
        dlg::Guion g;
        EXPECT_FALSE(entra(base.toLower(), "no es la clave", g, true));
        EXPECT_TRUE(caja(g).contains(QStringLiteral("No se encontró la empresa \"%1\"").arg(base.toLower()))) << caja(g).toStdString();
    }
    // The same name in small letters, another company with its own DEMO and password.
    const QString otra = base.toLower();
    const auto quita = qScopeGuard([&] {
        ReiniciaEstadoPrograma();
        BorraEmpresaPostgres(servidor, otra);
    });
    const Corrida r = CreaPg({hostPuerto, otra, QStringLiteral("--demo"), QStringLiteral("--usuario"), servidor.usuario,
                              QStringLiteral("--claves"), QStringLiteral("-")},
                             QByteArray("clave-rol=Otro dueño 2\nusuario DEMO=otra demo\n"));
    ASSERT_EQ(r.codigo, 0) << r.errores.toStdString();
    struct Caso {
        const char* nombre;
        QString empresa;
        const char* clave;
        QString base;     // where the desk logs in; empty: refused
        QString caja;     // the refusal's box holds this
    };
    const QString mixta = base.left(1) + base.mid(1).toLower();
    const QList<Caso> casos = {
        {"la exacta en mayúsculas", base, "demo", base, {}},
        {"la exacta en minúsculas", otra, "otra demo", otra, {}},
        // The exact one refuses this password: the other one's is no way in.
        {"la exacta rechaza, la otra no cuenta", otra, "demo", {}, QStringLiteral("password authentication failed")},
        {"ninguna exacta, dos parecidas", mixta, "demo", {},
         QStringLiteral("En el servidor hay más de una empresa \"%1\" con otras mayúsculas y minúsculas (%2, %3): escriba su nombre exacto.")
             .arg(mixta, base, otra)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        dlg::Guion g;
        const bool dentro = entra(c.empresa, c.clave, g, c.base.isEmpty());
        EXPECT_EQ(dentro, !c.base.isEmpty()) << g.textos().join(" | ").toStdString();
        if (dentro) {
            EXPECT_EQ(gDB().gDbName, c.base);
            EXPECT_EQ(conectada(), std::pair(c.base, RolDeUsuario(c.base, QStringLiteral("DEMO"))));
        } else {
            EXPECT_TRUE(caja(g).contains(c.caja)) << caja(g).toStdString();
        }
    }
}

// A company made with capitals and small letters keeps them on the server: typed in other
// letters, the desk finds it under the name its server file gives the company's section (as a
// server off this machine needs one for its TLS), the server's names deciding. Without that
// section the server tells nothing of a name it does not know, and the box says so.
TEST_F(AccesoServidor, LaEmpresaConMayusculasYMinusculasSeEncuentraComoSeCreo) {
    const QString mixta = QStringLiteral("ZqMixta") + QUuid::createUuid().toString(QUuid::Id128).left(8);
    const auto quita = qScopeGuard([&] {
        ReiniciaEstadoPrograma();
        BorraEmpresaPostgres(servidor, mixta);
    });
    const Corrida r = CreaPg({hostPuerto, mixta, QStringLiteral("--demo"), QStringLiteral("--usuario"), servidor.usuario,
                              QStringLiteral("--claves"), QStringLiteral("-")},
                             QByteArray("usuario VENDEDOR1=vendedor\n"));
    ASSERT_EQ(r.codigo, 0) << r.errores.toStdString();
    struct Caso {
        const char* nombre;
        QString empresa;
        bool seccion;  // the desk's server file has the company's section
        bool entra;
    };
    const QList<Caso> casos = {
        {"en minúsculas", mixta.toLower(), true, true},
        {"en mayúsculas", mixta.toUpper(), true, true},
        {"como se creó", mixta, false, true},
        {"en minúsculas, sin la sección", mixta.toLower(), false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QFile::remove(ArchivoBasesServidor());
        if (c.seccion)
            ASSERT_TRUE(ArchivoIni::GrabaValorIni(ArchivoBasesServidor(), mixta, QStringLiteral("InactivoEnTransaccion"), QStringLiteral("300")));
        ReiniciaEstadoPrograma();
        vb::FijaFinPrograma([](int codigo) { throw codigo; });
        dlg::Guion g;
        g.RespondeModal([&](QDialog& d) {
            return TecleaAcceso(d, {QStringLiteral("VENDEDOR1"), QStringLiteral("vendedor"), c.empresa, QStringLiteral("pg:%1").arg(hostPuerto)});
        });
        if (!c.entra) g.Responde(dlg::vbNo).Responde(dlg::vbOK);
        const bool dentro = ArrancaPorDialogo();
        EXPECT_EQ(dentro, c.entra) << g.textos().join(" | ").toStdString();
        if (dentro) {
            EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(" | ").toStdString();
            EXPECT_EQ(gDB().gDbName, mixta);
            Recordset rs = gDB().gCnn().Execute(QStringLiteral("SELECT current_database(), current_user"));
            EXPECT_EQ(rs.Campo(0).toString(), mixta);
            EXPECT_EQ(rs.Campo(1).toString(), RolDeUsuario(mixta, QStringLiteral("VENDEDOR1")));
        } else {
            EXPECT_TRUE(PrimeraCaja(g).texto.contains(
                QStringLiteral("No se encontró la empresa \"%1\" en el servidor para el usuario \"VENDEDOR1\" con esa clave.").arg(c.empresa)))
                << PrimeraCaja(g).texto.toStdString();
        }
    }
}

}  // namespace
