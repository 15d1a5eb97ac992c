// The user's rights, cash box and warehouse; the rights read for the price list and the sale
// condition; the next customer code; the business unit of the point of sale.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>

#include "devices/frmProps.h"
#include "dialogs/Frm_LoginV.h"
#include "entry/startup/VentanaDePrueba.h"
#include "ledger/posting/ModAsientos.h"

namespace {

using Usuario = VentanaDePrueba;

// One row of the table. Fields down to the cash box and warehouse are set up before DatosUsuario
// runs, the rest are what must be found afterwards. The SQL fields are pasted into the UPDATE
// unquoted, so a text value carries its own quotes, as in "'   2'", and a null is the bare word
// NULL.
struct CasoUsuario {
    const char* nombre;
    QString usuario;
    QString precio, negativa, descuentos, recargos;  // column values as SQL ("NULL", "0", "1")
    QString caja, deposito;                          // as SQL
    bool vPrecio, vNegativa, vDescuentos, vRecargos;
    QString gCajaEsperada, depositoEsperado, usuarioDatos;
    bool botonHabilitado;
    QString ayuda;
};

TEST_F(Usuario, DatosUsuarioPorFila) {
    // The doubled quote is SQL escaping: the stored name is O'HARA, so its row passes only if
    // DatosUsuario looks the name up with the quote as plain data.
    Ejecuta(QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO) VALUES ('O''HARA', 'VENTAS')"));
    // The row of the unknown user must stay last: it disables the change-of-user button for good,
    // and the rows before it expect the button enabled on the same window.
    const std::vector<CasoUsuario> casos = {
        {"derechos nulos niegan", "DEMO", "NULL", "NULL", "NULL", "NULL", "'   2'", "'   3'", false, false, false, false, "   2",
         "3", "DEMO", true, "Usuario: DEMO"},
        {"ceros niegan", "DEMO", "0", "0", "1", "0", "'2'", "NULL", false, false, true, false, "2", "   9", "DEMO", true,
         "Usuario: DEMO"},
        {"caja nula es la 1", "DEMO", "1", "1", "0", "1", "NULL", "'    '", true, true, false, true, "   1", "", "DEMO", true,
         "Usuario: DEMO"},
        {"caja en blanco es la 1", "DEMO", "1", "1", "1", "1", "'  '", "NULL", true, true, true, true, "   1", "   9", "DEMO",
         true, "Usuario: DEMO"},
        {"nombre con comilla", "O'HARA", "NULL", "0", "NULL", "1", "'   4'", "NULL", false, false, false, true, "   4", "   9",
         "O'HARA", true, "Usuario: O'HARA"},
        {"usuario inexistente no tiene derechos", "NADIE", "1", "1", "1", "1", "'   2'", "'   3'", false, false, false, false,
         "   7", "   9", "ANTERIOR", false, "Usuario: NADIE(Inexistente)"},
    };
    FrmMvVentas& f = Abre();
    for (const CasoUsuario& c : casos) {
        SCOPED_TRACE(c.nombre);
        // There is no WHERE, so all users get the same rights. That is what gives the NADIE row
        // its meaning: the table is full of ones, yet a name without a row of its own must end
        // with none of them.
        Ejecuta(QStringLiteral("UPDATE TA_USUARIOS SET V_MODIFICAPRECIO = %1, V_CANTIDADNEGATIVA = %2, V_DESCUENTOS = %3, "
                               "V_RECARGOS = %4, IDCAJA = %5, IDDEPOSITO = %6")
                    .arg(c.precio, c.negativa, c.descuentos, c.recargos, c.caja, c.deposito));
        gUsuarioLogeado = c.usuario;
        // The cash box, the data user and the warehouse start from values that the SQL columns
        // never hold, which tells "written" from "left alone". A warehouse of '   3' ends as "3",
        // a blank one as "", and a null one keeps "   9"; for the unknown user "   7" and
        // "ANTERIOR" survive too.
        gCaja = QStringLiteral("   7");
        gDB().gUsuario = QStringLiteral("ANTERIOR");
        f.Cabecera().FijaCaja(QStringLiteral("IDDEPOSITO"), QStringLiteral("   9"));
        // All four rights start at the opposite of the expected surcharge right, so that one has
        // to be written in each row. For the unknown user they start granted and must all end
        // denied, which shows that a missing row clears rights instead of keeping the previous
        // user's.
        for (bool DerechosUsuario::*d : {&DerechosUsuario::ModificaPrecio, &DerechosUsuario::CantidadNegativa,
                                         &DerechosUsuario::Descuentos, &DerechosUsuario::Recargos})
            f.Usuario().FijaDerecho(d, !c.vRecargos);
        f.Usuario().DatosUsuario();
        EXPECT_EQ(f.Usuario().Derechos().ModificaPrecio, c.vPrecio);
        EXPECT_EQ(f.Usuario().Derechos().CantidadNegativa, c.vNegativa);
        EXPECT_EQ(f.Usuario().Derechos().Descuentos, c.vDescuentos);
        EXPECT_EQ(f.Usuario().Derechos().Recargos, c.vRecargos);
        EXPECT_EQ(gCaja, c.gCajaEsperada);
        EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("IDDEPOSITO")), c.depositoEsperado);
        EXPECT_EQ(gDB().gUsuario, c.usuarioDatos);
        EXPECT_EQ(f.Controles().Boton(f.Controles().TbarImp, 4)->isEnabled(), c.botonHabilitado);
        EXPECT_EQ(f.Controles().Boton(f.Controles().TbarImp, 4)->toolTip(), c.ayuda);
        EXPECT_EQ(f.Cabecera().Caja(QStringLiteral("PorcRecargo"))->isEnabled(), c.vRecargos);
    }
    // Once disabled for an unknown user, the change of user stays disabled.
    gUsuarioLogeado = QStringLiteral("DEMO");
    // The button's text still follows the new user although the button itself is not enabled
    // again, so the two must be updated apart from each other.
    f.Usuario().DatosUsuario();
    EXPECT_FALSE(f.Controles().Boton(f.Controles().TbarImp, 4)->isEnabled());
    EXPECT_EQ(f.Controles().Boton(f.Controles().TbarImp, 4)->toolTip(), "Usuario: DEMO");
    EXPECT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" / ").toStdString();
}

TEST_F(Usuario, DerechosDeListaYCondicion) {
    struct Caso {
        const char* nombre;
        QString usuario, valor;  // SQL value of both columns
        bool lista, condicion;
    };
    // With the columns at 1, the name holding quotes would be granted both rights if it were
    // pasted into the query as SQL, since its condition is true for all rows. As plain data it
    // matches no user and gets nothing.
    const std::vector<Caso> casos = {
        // A right never set, or of a user the table does not have, is not granted.
        {"nulos", "DEMO", "NULL", false, false},
        {"uno", "DEMO", "1", true, true},
        {"cero", "DEMO", "0", false, false},
        {"sin fila", "NADIE", "1", false, false},
        {"comilla", "X' OR '1'='1", "1", false, false},
    };
    FrmMvVentas& f = Abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // QString::arg replaces both %1 markers with the one value, so the two columns always
        // agree and one SQL value serves for both functions.
        Ejecuta(QStringLiteral("UPDATE TA_USUARIOS SET MODIFICALISTAPRECIOS = %1, CONDICIONVENTA = %1").arg(c.valor));
        EXPECT_EQ(f.Usuario().UsuarioModificaListaPrecios(c.usuario), c.lista);
        EXPECT_EQ(f.Usuario().UsuarioModificaCondicionVenta(c.usuario), c.condicion);
    }
}

// The change of user from the toolbar and from the scale settings: the entry window takes
// the rights of whoever is logged in afterwards, also when nobody changed.
TEST_F(Usuario, CambiarUsuarioRecargaSusDatos) {
    FrmMvVentas& f = Abre();
    // The two users get opposite surcharge and discount rights, so a window that kept the previous
    // user's rights would fail after a change.
    Ejecuta(QStringLiteral("UPDATE TA_USUARIOS SET V_RECARGOS = 0, V_DESCUENTOS = 0, IDCAJA = '   2' WHERE NOMBRE = 'VENDEDOR1'"));
    Ejecuta(QStringLiteral("UPDATE TA_USUARIOS SET V_RECARGOS = 1, V_DESCUENTOS = 1 WHERE NOMBRE = 'DEMO'"));
    // Builds the action that plays the clerk in the login window. The name and password are
    // captured by copy because the action runs later, when the dialog is up. The cast to a
    // reference throws if some other dialog opens, so a wrong window cannot pass for the login.
    const auto cambiaA = [](const QString& nombre, const QString& clave) {
        return [nombre, clave](QDialog& d) {
            auto& v = dynamic_cast<Frm_LoginV&>(d);
            v.LstUsuarios->setCurrentItem(v.LstUsuarios->findItems(nombre, Qt::MatchExactly).value(0));
            v.txtContrasenia->setText(clave);
            v.CmdAceptar->click();
            return v.result();
        };
    };
    struct Caso {
        const char* nombre;
        std::function<void()> abre;
        dlg::Guion::AccionModal respuesta;
        const char* usuario;
        bool recargos;
        const char* caja;
    };
    // The rows follow on from one another: the first leaves VENDEDOR1 logged in, the second goes
    // back to DEMO, and the third, with a wrong password, must find DEMO still there with its
    // rights and cash box.
    const std::vector<Caso> casos = {
        {"barra", [&f] { f.Usuario().TbarImp_ButtonClick(4); }, cambiaA(QStringLiteral("VENDEDOR1"), QStringLiteral("vendedor")),
         "VENDEDOR1", false, "   2"},
        {"balanza", [&f] { frmProps p(&f); p.lblusuario_Click(); }, cambiaA(QStringLiteral("DEMO"), QStringLiteral("demo")),
         "DEMO", true, "   1"},
        {"barra, clave errada", [&f] { f.Usuario().TbarImp_ButtonClick(4); },
         [](QDialog& d) {
             // The cancel after the refused password closes the dialog, and its result is what the
             // caller sees. No name is picked here, so the attempt uses whatever user the list
             // starts on.
             auto& v = dynamic_cast<Frm_LoginV&>(d);
             v.txtContrasenia->setText(QStringLiteral("otra"));
             v.CmdAceptar->click();
             v.CmdCancelar->click();
             return v.result();
         },
         "DEMO", true, "   1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        guion.reset();  // the old script gives way before the new one takes over
        // Assigning make_unique directly would build the new script while the old one still lived,
        // hence the separate reset before it.
        guion = std::make_unique<dlg::Guion>();
        // The answer is queued before the window is opened, because the login is modal and the
        // opening call does not return until it has closed.
        guion->RespondeModal(c.respuesta);
        c.abre();
        EXPECT_EQ(guion->faltantes(), 0);
        EXPECT_EQ(gUsuarioLogeado, QString::fromLatin1(c.usuario));
        EXPECT_EQ(gCaja, QString::fromLatin1(c.caja));
        EXPECT_EQ(f.Usuario().Derechos().Recargos, c.recargos);
        // Compared with the surcharge value on purpose: both UPDATEs above give a user the same
        // value for the two rights.
        EXPECT_EQ(f.Usuario().Derechos().Descuentos, c.recargos);
        EXPECT_EQ(f.Cabecera().Caja(QStringLiteral("PorcRecargo"))->isEnabled(), c.recargos);
        EXPECT_EQ(f.Controles().Boton(f.Controles().TbarImp, 4)->toolTip(), QStringLiteral("Usuario: ") + c.usuario);
    }
    // Rights changed meanwhile reach the window even when the window was cancelled.
    Ejecuta(QStringLiteral("UPDATE TA_USUARIOS SET V_RECARGOS = 0 WHERE NOMBRE = 'DEMO'"));
    guion->RespondeModal([](QDialog& d) {
        dynamic_cast<Frm_LoginV&>(d).CmdCancelar->click();
        return d.result();
    });
    f.Usuario().TbarImp_ButtonClick(4);
    EXPECT_EQ(gUsuarioLogeado, "DEMO");
    EXPECT_FALSE(f.Usuario().Derechos().Recargos);
}

TEST_F(Usuario, SiguienteCodigoDeCliente) {
    FrmMvVentas& f = Abre();
    struct Caso {
        const char* nombre;
        short digitos[6];
        short posiciones[6];
        QString titulo, esperado;
    };
    // Codes CLI00000 to CLI00006 exist in the demo.
    const std::vector<Caso> casos = {
        {"hasta subcuenta", {1, 1, 1, 1, 2, 2}, {1, 2, 3, 4, 6, 8}, "CLI", "CLI00007"},
        {"largo por la cuenta", {1, 1, 1, 1, 6, 0}, {1, 2, 3, 4, 10, 10}, "CLI", "CLI0000007"},
        {"prefijo sin clientes", {1, 1, 1, 1, 2, 2}, {1, 2, 3, 4, 6, 8}, "ZZ", "ZZ000001"},
        {"comodin en el prefijo es un dato", {1, 1, 1, 1, 2, 2}, {1, 2, 3, 4, 6, 8}, "C_I", "C_I00001"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        gDigitosCapitulo = c.digitos[0];
        gDigitosSubCapitulo = c.digitos[1];
        gDigitosRubro = c.digitos[2];
        gDigitosSubRubro = c.digitos[3];
        gDigitosCuenta = c.digitos[4];
        gDigitosSubCuenta = c.digitos[5];
        gPosCapitulo = c.posiciones[0];
        gPosSubCapitulo = c.posiciones[1];
        gPosRubro = c.posiciones[2];
        gPosSubRubro = c.posiciones[3];
        gPosCuenta = c.posiciones[4];
        gPosSubCuenta = c.posiciones[5];
        EXPECT_EQ(f.Usuario().UltimoClienteProveedor(c.titulo), c.esperado);
    }
    EXPECT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" / ").toStdString();
    // A code shorter than the prefix cannot be padded: the common box, and no code.
    gDigitosSubCapitulo = 0;
    guion->Responde(dlg::vbAbort);
    EXPECT_EQ(f.Usuario().UltimoClienteProveedor(QStringLiteral("CLI")), "");
    EXPECT_EQ(guion->mostrados().size(), 1);
}

TEST_F(Usuario, UnidadDeNegocioDelPuntoDeVenta) {
    // Gives point of sale 7 to letter A alone, with its business unit. The letter in the header
    // picks the column to compare, so B with the same point finds nothing, and "0007" must match
    // the stored 7 despite its zeros.
    Ejecuta(QStringLiteral("UPDATE V_TA_CPTE SET A_SUC_DEFAULT = 7, UNEGOCIO = '   2' WHERE CODIGO = 'NP'"));
    FrmMvVentas& f = Abre();
    struct Caso {
        const char* nombre;
        QString letra, pdv, etiqueta;
        bool renumera;
    };
    const std::vector<Caso> casos = {
        {"vacio", "A", "", "...", false},
        {"de la letra A", "A", "0007", "SUCURSAL NORTE", true},
        {"otra letra sin ese punto", "B", "0007", "...", false},
        {"letra que no tiene columna", "Z", "0007", "...", false},
        {"comilla en el punto de venta", "A", "7' OR '1'='1", "...", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        f.Cabecera().FijaCaja(QStringLiteral("LETRA"), c.letra);
        // The number is emptied before the call, so a number found afterwards can only have been
        // given by it. When no business unit is found the label shows "..." and the box must stay
        // empty.
        f.Cabecera().FijaCaja(QStringLiteral("NUMERO"), QString());
        QString r;
        f.Usuario().CargarDescUnegocio(c.pdv, r);
        EXPECT_EQ(f.Controles().LblDescPDV->text(), c.etiqueta);
        // Renumbered: the document's number is given again.
        EXPECT_EQ(!f.Cabecera().TextoCaja(QStringLiteral("NUMERO")).trimmed().isEmpty(), c.renumera) << f.Cabecera().TextoCaja(QStringLiteral("NUMERO")).toStdString();
    }
}

}  // namespace
