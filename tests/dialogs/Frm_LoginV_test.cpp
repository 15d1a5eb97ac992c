// The change of user on the demo company: who is listed, the password checked as the login
// checks it, three wrong ones, and what the session holds after each way out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "access/BaseServidor.h"
#include "access/ClaveUsuario.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "dialogs/Frm_LoginV.h"
#include "platform/utilidades/Utilidades.h"

namespace {

// A wrong password and a user deleted meanwhile are both expected to give this same text.
const QString kIncorrecta = QStringLiteral("Clave Incorrecta");

// Runs the change of user against real rows, starting as DEMO, an administrator at cash box "
// 1", so that any change in the session shows. SetUp adds rows the list must leave out and, where
// each user has a database login, creates those logins. The tests choose a user with Elige, type a
// password and accept or leave; then they compare the window's flags, the session globals and the
// messages caught by guion.
class LoginV_ : public BaseDePrueba {
protected:
    // Set in the constructor so that it is already in place when BaseDePrueba::SetUp runs.
    LoginV_() { conDemo = true; }
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gUsuarioLogeado = QStringLiteral("DEMO");
        gCaja = QStringLiteral("   1");
        db->gEsAdmin = true;
        // A group, a user of another program and a cash box written short.
        Ejecuta(QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, SISTEMA, ESGRUPO) VALUES ('VENTAS', '', 'tq417mx', 1)"));
        // Not a group, unlike VENTAS, so it is SISTEMA that has to keep this one off the list.
        Ejecuta(QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, SISTEMA, ESGRUPO) VALUES ('LIQUIDADOR', '', 'PERSONAL', 0)"));
        // Stored as '7' and expected in gCaja as "   7", so the window has to pad the box to four
        // characters on the left.
        Ejecuta(QStringLiteral("UPDATE TA_USUARIOS SET IDCAJA = '7' WHERE NOMBRE = 'VENDEDOR1'"));
        // With a login per user each one enters with their own, as the creation command makes
        // them: VENDEDOR1 a clerk, SUPERVISOR a supervisor, each with the demo's password.
        if (ComoCajero()) {
            // A failure here ends SetUp with the server's own description, so that the tests don't
            // go on to report refused logins.
            try {
                CreaRolUsuario(ServidorPostgres(), basePostgres, QStringLiteral("VENDEDOR1"), QStringLiteral("vendedor"),
                               GrupoEscritorio::Cajeros);
                CreaRolUsuario(ServidorPostgres(), basePostgres, QStringLiteral("SUPERVISOR"), QStringLiteral("supervisor"),
                               GrupoEscritorio::Supervisores);
            } catch (const ExcepcionBD& e) {
                FAIL() << e.error.Description.toStdString();
            }
        }
    }
    // With a login per user the server refuses a wrong password; a server that takes any (trust
    // in its pg_hba.conf) can't show the window refusing one. zelquor.sh starts its server so.
    ::testing::AssertionResult ServidorRechazaClaveErrada() {
        // Without a login per user there is no role to try, so the check passes at once.
        if (!ComoCajero()) return ::testing::AssertionSuccess();
        ParametrosConexion p = ServidorPostgres();
        p.base = basePostgres;
        p.usuario = RolDeUsuario(basePostgres, QStringLiteral("VENDEDOR1"));
        // Role name and password are both derived by the access functions, so the trial differs
        // from a proper login in the password alone.
        p.clave = ClaveRolDeUsuario(QStringLiteral("no es la clave"));
        try {
            Conexion c;
            c.Open(p);
        } catch (const ExcepcionBD&) {
            // The exception is the wanted answer here; a connection that opens is what fails the
            // check.
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "el servidor toma cualquier clave del rol de un usuario (trust en pg_hba.conf)";
    }
    // Gives a case an empty record of messages, so that textos() counts only its own.
    void NuevoGuion() {
        guion.reset();  // the old script gives way before the new one takes over
        guion = std::make_unique<dlg::Guion>();
    }
    static void Elige(Frm_LoginV& v, const QString& nombre) {
        const auto hallados = v.LstUsuarios->findItems(nombre, Qt::MatchExactly);
        // value(0) gives null when the name isn't listed, and then no user is left chosen.
        v.LstUsuarios->setCurrentItem(hallados.value(0));
    }
};

TEST_F(LoginV_, ListaLosUsuariosDelSistema) {
    // The constructor alone fills the list; no load call comes before the checks.
    Frm_LoginV v;
    EXPECT_EQ(v.windowTitle(), "Introduzca contraseña");
    EXPECT_EQ(v.Label1->text(), "Usuarios del Sistema");
    EXPECT_EQ(v.txtContrasenia->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(v.windowFlags() & Qt::WindowCloseButtonHint);
    QStringList nombres;
    for (int i = 0; i < v.LstUsuarios->count(); ++i) nombres << v.LstUsuarios->item(i)->text().trimmed();
    // In name order, without VENTAS, a group, and LIQUIDADOR, of another program.
    EXPECT_EQ(nombres, QStringList({"DEMO", "SUPERVISOR", "VENDEDOR1"}));
    EXPECT_EQ(v.LstUsuarios->currentRow(), 0);

    // No user of the system at all: nothing to choose.
    Ejecuta(QStringLiteral("DELETE FROM TA_USUARIOS"));
    // A second window is needed because v read its list before the rows were deleted.
    Frm_LoginV vacia;
    EXPECT_EQ(vacia.LstUsuarios->count(), 0);
    // A password is typed so that the missing user is the only reason left to refuse.
    vacia.txtContrasenia->setText(QStringLiteral("demo"));
    vacia.CmdAceptar_Click();
    EXPECT_EQ(guion->textos(), QStringList{"No ha seleccionado un Usuario"});
    EXPECT_EQ(guion->mostrados().value(0).titulo, "Contraseñas");
    EXPECT_EQ(guion->mostrados().value(0).botones, int(dlg::vbCritical));
    EXPECT_EQ(gUsuarioLogeado, "DEMO");
}

// Case doesn't matter in a password, but a trailing blank does: "VENDEDOR" enters and "vendedor "
// doesn't. The quoted case must be taken as plain text and refused like any wrong password.
TEST_F(LoginV_, ClaveCorrectaOIncorrecta) {
    struct Caso {
        const char* nombre;
        const char* usuario;
        QString clave;
        bool ok;
        const char* caja;  // gCaja afterwards
    };
    const std::vector<Caso> casos = {
        {"la clave", "VENDEDOR1", "vendedor", true, "   7"},
        {"sin distinguir mayusculas", "VENDEDOR1", "VENDEDOR", true, "   7"},
        {"otro usuario", "SUPERVISOR", "supervisor", true, "   1"},
        {"con blancos al final", "VENDEDOR1", "vendedor ", false, "   1"},
        {"la de otro", "VENDEDOR1", "supervisor", false, "   1"},
        {"vacia", "VENDEDOR1", "", false, "   1"},
        {"una comilla", "VENDEDOR1", "' OR '1'='1", false, "   1"},
    };
    // On a server that takes any password the refusal cases would fail because of the server, so
    // the test stops here first.
    ASSERT_TRUE(ServidorRechazaClaveErrada());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        NuevoGuion();
        // An accepted case changes these globals, so each one puts them back before its window is
        // built.
        gUsuarioLogeado = QStringLiteral("DEMO");
        gCaja = QStringLiteral("   1");
        db->gEsAdmin = true;
        Frm_LoginV v;
        // open() shows the window without blocking, so isVisible() afterwards tells whether
        // accepting closed it.
        v.open();
        Elige(v, QString::fromLatin1(c.usuario));
        v.txtContrasenia->setText(c.clave);
        v.CmdAceptar_Click();
        EXPECT_EQ(v.OK, c.ok);
        EXPECT_EQ(v.isVisible(), !c.ok);
        EXPECT_EQ(gUsuarioLogeado, c.ok ? QString::fromLatin1(c.usuario) : QStringLiteral("DEMO"));
        EXPECT_EQ(gCaja, QString::fromLatin1(c.caja));
        // An administrator's reach does not pass to a user who is none.
        EXPECT_EQ(db->gEsAdmin, !c.ok);
        if (c.ok) {
            EXPECT_TRUE(guion->textos().isEmpty());
            EXPECT_EQ(v.Usuario, QString::fromLatin1(c.usuario));
        } else {
            EXPECT_EQ(guion->textos(), QStringList{kIncorrecta});
            EXPECT_EQ(guion->mostrados().value(0).titulo, "Atención");
            EXPECT_EQ(v.txtContrasenia->text(), c.clave);  // kept for another try
        }
    }
}

TEST_F(LoginV_, UnUsuarioQueYaNoEstaNoEntra) {
    Frm_LoginV v;
    Elige(v, QStringLiteral("VENDEDOR1"));
    // Deleted after being chosen: the window still lists the user, and the typed password was
    // right. Accepting must therefore look at the table again and not rely on the list, even where
    // the user's database login still exists.
    Ejecuta(QStringLiteral("DELETE FROM TA_USUARIOS WHERE NOMBRE = 'VENDEDOR1'"));
    v.txtContrasenia->setText(QStringLiteral("vendedor"));
    v.CmdAceptar_Click();
    EXPECT_FALSE(v.OK);
    EXPECT_EQ(guion->textos(), QStringList{kIncorrecta});
    EXPECT_EQ(gUsuarioLogeado, "DEMO");
}

TEST_F(LoginV_, TresIntentos) {
    struct Caso {
        const char* nombre;
        QStringList claves;
        bool ok;
        bool cerrada;
    };
    const std::vector<Caso> casos = {
        {"tres erradas", {"a", "b", "c"}, false, true},
        {"la tercera es la buena", {"a", "b", "vendedor"}, true, true},
        {"dos erradas", {"a", "b"}, false, false},
    };
    ASSERT_TRUE(ServidorRechazaClaveErrada());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        NuevoGuion();
        gUsuarioLogeado = QStringLiteral("DEMO");
        Frm_LoginV v;
        v.open();
        Elige(v, QStringLiteral("VENDEDOR1"));
        // Every try goes to the same window, since the count of wrong ones belongs to it; each
        // case starts a new one.
        for (const QString& clave : c.claves) {
            v.txtContrasenia->setText(clave);
            v.CmdAceptar_Click();
        }
        EXPECT_EQ(v.OK, c.ok);
        EXPECT_EQ(!v.isVisible(), c.cerrada);
        // The third wrong password closes the window as a cancel. A right one on the third try
        // closes it with OK and leaves Cancelar false.
        EXPECT_EQ(v.Cancelar, c.cerrada && !c.ok);
        EXPECT_EQ(gUsuarioLogeado, c.ok ? QStringLiteral("VENDEDOR1") : QStringLiteral("DEMO"));
        // One message per wrong try and none for the closing itself: three wrong give 3, two wrong
        // and a right one give 3 - 1 = 2.
        EXPECT_EQ(guion->textos().size(), c.ok ? c.claves.size() - 1 : c.claves.size());
    }
}

// The window's answer by each way out, through the modal seam.
TEST_F(LoginV_, ContratoPorCadaSalida) {
    struct Caso {
        const char* nombre;
        std::function<void(Frm_LoginV&)> accion;
        bool ok, cancelar;
    };
    // Types with real key events. The window is shown and activated, the box focused and the
    // events processed first, so that the keys and the later Tab find the focus in place.
    const auto escribe = [](Frm_LoginV& v, const QString& clave) {
        v.show();
        v.activateWindow();
        Elige(v, QStringLiteral("VENDEDOR1"));
        v.txtContrasenia->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(v.txtContrasenia, clave);
    };
    const std::vector<Caso> casos = {
        {"Enter en la clave", [&](Frm_LoginV& v) { escribe(v, QStringLiteral("vendedor")); QTest::keyClick(v.txtContrasenia, Qt::Key_Return); },
         true, false},
        {"Tab hasta Aceptar y espacio",
         [&](Frm_LoginV& v) {
             escribe(v, QStringLiteral("vendedor"));
             QTest::keyClick(v.txtContrasenia, Qt::Key_Tab);
             QApplication::processEvents();
             // The key goes to whatever holds the focus after one Tab, so this case also checks
             // that Aceptar comes right after the password.
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
         },
         true, false},
        {"Cancelar", [&](Frm_LoginV& v) { escribe(v, QStringLiteral("vendedor")); v.CmdCancelar->click(); }, false, true},
        {"Esc", [&](Frm_LoginV& v) { escribe(v, QStringLiteral("vendedor")); QTest::keyClick(&v, Qt::Key_Escape); }, false, true},
        {"cerrada", [&](Frm_LoginV& v) { escribe(v, QStringLiteral("vendedor")); v.close(); }, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        NuevoGuion();
        gUsuarioLogeado = QStringLiteral("DEMO");
        gCaja = QStringLiteral("   1");
        bool ok = false, cancelar = false;
        // Registered before MostrarModal, which runs it in place of a user at the window. The
        // flags are copied out while it runs, and the window's result() is handed back as the
        // modal answer.
        guion->RespondeModal([&](QDialog& d) {
            auto& v = dynamic_cast<Frm_LoginV&>(d);
            c.accion(v);
            ok = v.OK;
            cancelar = v.Cancelar;
            return v.result();
        });
        Frm_LoginV v;
        EXPECT_EQ(dlg::MostrarModal(v), c.ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(cancelar, c.cancelar);
        // The right password was typed in every case, so only the way out decides whether DEMO is
        // replaced.
        EXPECT_EQ(gUsuarioLogeado, c.ok ? QStringLiteral("VENDEDOR1") : QStringLiteral("DEMO"));
        EXPECT_EQ(gCaja, c.ok ? QStringLiteral("   7") : QStringLiteral("   1"));
        EXPECT_TRUE(guion->textos().isEmpty());
    }
}

}  // namespace
