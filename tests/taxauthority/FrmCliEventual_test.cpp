// The quick customer and supplier window driven by its keys through the modal seam, against
// the register fake: the register fills it, F2 opens or finds the regular account, F3 the
// occasional one, Esc leaves nothing; the supplier on file is taken before the register.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <QFile>
#include <vector>

#include "access/Configuracion.h"
#include "platform/controles/Controles.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "common/Captura.h"
#include "common/PadronDePrueba.h"
#include "lookup/Lib_ClsCons3.h"
#include "taxauthority/FrmCliEventual.h"
#include "taxauthority/ModCuitAFIP.h"
#include "ui/appearance/Dll_Display.h"
#include "ui/codesearch/BusquedaCodigo.h"

namespace {

// Runs the window's key handling against a database with demo data and a fake register whose
// requests can be counted. SetUp points the settings at the fake, sets the account titles and
// registers two taxpayers. Most window tests queue a handler through Muestra, which presses keys
// while the window is modal, and afterwards check the window's fields, the account tables and the
// messages recorded by guion. Other tests show the window directly where real focus matters, or
// call its lookup functions without showing it. Expected codes such as CLI000007 depend on the
// demo accounts, so a change in that data changes them too.
class FrmCliEventualTest : public BaseDePrueba {
protected:
    // Set in the constructor because googletest runs it before SetUp, so the flag already holds
    // when the base class prepares the database.
    FrmCliEventualTest() { conDemo = true; }
    void SetUp() override {
        BaseDePrueba::SetUp();
        // A skip or fatal failure in the base SetUp returns here instead of ending this method, so
        // without the check the settings below would be written to a database that may not be
        // ready.
        if (IsSkipped() || HasFatalFailure()) return;
        registro.Configura([this](const QString& c, const QString& v) { GrabaAjusteAdministrador(c, v); });
        // These globals are the prefixes of the new account codes: CLI gives CLI000007 and PRO
        // gives PRO000010. TearDown clears them so that they don't reach the next test.
        gTituloClientes = QStringLiteral("CLI");
        gTituloProveedores = QStringLiteral("PRO");
        PadronFalso::Persona sa;
        sa.razonSocial = QStringLiteral("O'HIGGINS ÑANDÚ S.A.");
        sa.direccion = QStringLiteral("AV CORRIENTES 1234 Piso:2");
        sa.localidad = QStringLiteral("SAN NICOLAS");
        // Written without the DE of the name on file, CIUDAD AUTONOMA DE BUENOS AIRES, so the fill
        // has to map the register's wording to province code 0 rather than copy it.
        sa.provincia = QStringLiteral("CIUDAD AUTONOMA BUENOS AIRES");
        sa.codigoPostal = QStringLiteral("1043");
        // With this tax on the record the query answers VAT condition 1; the second taxpayer has
        // the monotributo mark instead and gets 5.
        sa.impuestos = {30};
        registro.Agrega(QStringLiteral("30700000008"), sa);
        // Has no localidad on purpose: the supplier test expects ROSARIO, which has to come from
        // postal code 2000. The surname and first name stand in place of a razonSocial.
        PadronFalso::Persona mono;
        mono.apellido = QStringLiteral("GÓMEZ");
        mono.nombre = QStringLiteral("ANA");
        mono.provincia = QStringLiteral("Neuquen");
        mono.codigoPostal = QStringLiteral("2000");
        mono.monotributo = true;
        registro.Agrega(QStringLiteral("20222222223"), mono);
    }
    void TearDown() override {
        gTituloClientes.clear();
        gTituloProveedores.clear();
        BaseDePrueba::TearDown();
    }
    // Shows the window through the seam, the test's keys pressed on it.
    void Muestra(FrmCliEventual& w, const std::function<void(FrmCliEventual&)>& teclas) {
        // The handler must be queued before MostrarModal, which runs it in place of a person at
        // the keyboard. The cast to a reference throws if another dialog turns up first, and the
        // value returned is the result that the pressed keys left in the dialog. Capturing teclas
        // by reference works because the handler runs before Muestra returns.
        guion->RespondeModal([&](QDialog& d) {
            teclas(dynamic_cast<FrmCliEventual&>(d));
            return d.result();
        });
        dlg::MostrarModal(w);
    }
    // The boxes an order's customer needs, those left empty filled.
    static void Completa(FrmCliEventual& w) {
        // Boxes already holding text are kept, so a fresh window keeps its own IVA 1 and
        // DOCUMENTOTIPO 80 and the 3 given here for IVA isn't used. NUMERO_DOCUMENTO isn't among
        // the boxes; a test that needs it sets it itself.
        for (const auto& [campo, texto] : {std::pair{"CONTACTO", "Alguien"}, {"CALLE", "Mitre 10"}, {"LOCALIDAD", "Rosario"},
                                           {"IVA", "3"}, {"DOCUMENTOTIPO", "80"}})
            if (w.Texto(QString::fromLatin1(campo)).trimmed().isEmpty()) w.Fija(QString::fromLatin1(campo), QString::fromLatin1(texto));
    }
    // The key goes straight to the named box, whichever widget has the focus, so function keys can
    // be tried without showing or activating the window.
    static void Tecla(FrmCliEventual& w, const char* campo, Qt::Key tecla) {
        QTest::keyClick(w.Caja(QString::fromLatin1(campo)), tecla);
    }
    int Cuentas() { return Valor(QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS")).toInt(); }
    // The code is quoted as a value, but the column name is pasted into the statement as it is, so
    // it must be a literal from the test. The text comes back with its padding, as in "   0" for
    // province 0; callers trim it where the width doesn't matter.
    QString Adic(const QString& codigo, const char* columna) {
        return Valor(QStringLiteral("SELECT %1 FROM MA_CUENTASADIC WHERE CODIGO = %2")
                         .arg(QString::fromLatin1(columna), db->SQLValue(codigo)))
            .toString();
    }
    PadronDePrueba registro;
};

TEST(CondicionIvaPadron, CodigoDeLasMarcasDelPadron) {
    // Each row holds the two marks and the expected code. The second mark decides when the first
    // is N or NI: N or NI there gives 2, S or an empty text gives 5. AC, S, an unknown mark and an
    // empty one give 1, and lower case counts as upper case.
    const char* casos[][3] = {{"AC", "", "1"}, {"ac", "N", "1"}, {"S", "", "1"},  {"EX", "", "4"},  {"NI", "S", "5"},
                              {"N", "", "5"},  {"NI", "N", "2"}, {"n", "ni", "2"}, {"XX", "", "1"}, {"", "", "1"}};
    for (const auto& c : casos)
        EXPECT_EQ(CondicionIvaPadron(QString::fromLatin1(c[0]), QString::fromLatin1(c[1])).toStdString(), std::string(c[2]))
            << c[0] << "/" << c[1];
}

TEST_F(FrmCliEventualTest, ConsultaDelPadronYSusFallas) {
    // The separators and the space must be gone from the number that reaches the register. The 9
    // in iva is a marker: a successful query has to replace it and a failed one has to leave it.
    QString cuit = QStringLiteral("30-70000000 /8"), nombre, td, nd, dir, loc, cp, prov, iva = QStringLiteral("9"), msg;
    bool error = false, dni = false;
    consultaPadronContribuyentesAFIP(cuit, nombre, td, nd, dir, loc, cp, prov, iva, error, msg, dni);
    EXPECT_FALSE(error) << msg.toStdString();
    EXPECT_EQ(nombre, "O'HIGGINS ÑANDÚ S.A.");
    EXPECT_EQ(loc, "SAN NICOLAS");
    EXPECT_EQ(cp, "1043");
    EXPECT_EQ(iva, "1");
    ASSERT_EQ(registro.padron.peticiones.size(), 1);
    EXPECT_EQ(registro.padron.peticiones[0].Valor(QStringLiteral("idPersona")), "30700000008");
    EXPECT_EQ(registro.padron.peticiones[0].Valor(QStringLiteral("cuitRepresentada")), "20111111112");

    struct Caso {
        // Besides labelling the trace, the name picks the behaviour in the loop: the row called
        // "falla del servicio" uses another CUIT and a looser comparison, so renaming it means
        // changing those conditions too.
        const char* nombre;
        std::function<void()> prepara;
        const char* mensaje;
        int peticiones;  // to the register, after the case
    };
    // The cases build on each other, as no setting is put back. The certificate message appears
    // while CuitSistemas is still blank, and the key message while both earlier settings are still
    // wrong, so the key is checked first, then the certificate, then the CUIT. The request total
    // starts at 1 from the query above, rises to 2 and 3 with the first two cases, and stays at 3
    // because the last three stop before sending.
    const Caso casos[] = {
        {"desconocido", [] {}, "La CUIT 20123456786 no figura en el padrón de AFIP", 2},
        {"falla del servicio", [&] { registro.padron.fallaInterna = true; },
         "No se pudo consultar el padrón de AFIP: Error interno de base de datos", 3},
        {"sin CUIT del sistema", [&] { GrabaAjusteAdministrador(QStringLiteral("CuitSistemas"), QString()); },
         "No está configurada la CUIT del sistema (CuitSistemas), verifiquelo y vuelva a intentarlo", 3},
        {"sin certificado de la autoridad",
         [&] { GrabaAjusteAdministrador(QStringLiteral("rutaCertificadoAutCertificanteFE"), QStringLiteral("/no/existe/ca.crt")); },
         "La ruta informada del certificado de la autoridad certificante(.crt) es incorrecta, verifiquelo y vuelva a "
         "intentarlo",
         3},
        {"sin clave", [&] { QFile::remove(registro.carpeta.filePath(QStringLiteral("CPrivada.key"))); },
         "La ruta de la clave privada (.key) informada es incorrecta, verifiquelo y vuelva a intentarlo", 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.prepara();
        QString otro = QStringLiteral("20123456786");
        // This CUIT is one the fake knows, so the error can come just from fallaInterna and not
        // from an unknown taxpayer.
        if (QString::fromLatin1(c.nombre) == u"falla del servicio") otro = QStringLiteral("30700000008");
        iva = QStringLiteral("9");
        error = false;
        msg.clear();
        consultaPadronContribuyentesAFIP(otro, nombre, td, nd, dir, loc, cp, prov, iva, error, msg, dni);
        EXPECT_TRUE(error);
        // For the service's failure the text after the prefix belongs to the service's answer, so
        // the prefix alone is compared.
        if (QString::fromLatin1(c.nombre) != u"falla del servicio") EXPECT_EQ(msg, QString::fromUtf8(c.mensaje));
        else EXPECT_TRUE(msg.startsWith(QStringLiteral("No se pudo consultar el padrón de AFIP: "))) << msg.toStdString();
        // nombre held the company found by the first query, so an empty value here shows that a
        // failed query clears it, while iva keeps its marker.
        EXPECT_TRUE(nombre.isEmpty());
        EXPECT_EQ(iva, "9");
        EXPECT_EQ(registro.padron.peticiones.size(), c.peticiones);
    }
    // The query reports through error and msg and opens no message box; showing the text is left
    // to the caller.
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

TEST_F(FrmCliEventualTest, ClienteDelPadronConF7YCuentaHabitualConF2) {
    FrmCliEventual w;
    w.esCliente = true;
    // A name typed before F7 isn't lost: the register's name takes over CONTACTO and the typed one
    // moves to FANTASIA. On saving, the typed one ends up as the contact of the additional data,
    // and the register's name as the account's description.
    w.Fija(QStringLiteral("CONTACTO"), QStringLiteral("Ñandú"));
    // Holds the boxes as they stand between F7 and F2. The lower-case keys are the description
    // labels, kept apart from the boxes' upper-case field names because QMap compares keys by
    // case.
    QMap<QString, QString> tras;
    Muestra(w, [&](FrmCliEventual& v) {
        EXPECT_EQ(v.windowTitle(), "Cliente | Cliente Eventual");
        EXPECT_EQ(v.cmdAceptar->text(), "[F2] Cliente Habitual");
        v.Fija(QStringLiteral("NUMERO_DOCUMENTO"), QStringLiteral("30-70000000-8"));
        Tecla(v, "NUMERO_DOCUMENTO", Qt::Key_F7);
        for (QLineEdit* c : v.txtfields) tras[controles::DataField(c)] = c->text();
        tras[QStringLiteral("provincia")] = v.lblDetalle[1]->text();
        tras[QStringLiteral("iva")] = v.lblDetalle[3]->text();
        tras[QStringLiteral("estado")] = v.LblProceso->text();
        Tecla(v, "CONTACTO", Qt::Key_F2);
    });
    EXPECT_EQ(tras["CONTACTO"], "O'HIGGINS ÑANDÚ S.A.");
    EXPECT_EQ(tras["FANTASIA"], "Ñandú");
    EXPECT_EQ(tras["CALLE"], "AV CORRIENTES 1234 Piso:2");
    EXPECT_EQ(tras["NUMERO_DOCUMENTO"], "30700000008");
    EXPECT_EQ(tras["PROVINCIA"], "0");
    EXPECT_EQ(tras["provincia"], "CIUDAD AUTONOMA DE BUENOS AIRES");
    EXPECT_EQ(tras["IVA"], "1");
    EXPECT_EQ(tras["iva"], "RESPONSABLE INSCRIPTO");
    EXPECT_EQ(tras["DOCUMENTOTIPO"], "80");
    EXPECT_EQ(tras["CPOSTAL"], "1043");
    EXPECT_EQ(tras["estado"], "...");
    EXPECT_TRUE(w.Aceptar);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.gCodigo, "CLI000007");
    EXPECT_EQ(Valor(QStringLiteral("SELECT DESCRIPCION FROM MA_CUENTAS WHERE CODIGO = 'CLI000007'")).toString(),
              "O'HIGGINS ÑANDÚ S.A.");
    EXPECT_EQ(Valor(QStringLiteral("SELECT TIPOVISTA FROM MA_CUENTAS WHERE CODIGO = 'CLI000007'")).toString(), "CL");
    EXPECT_EQ(Adic(w.gCodigo, "NUMERO_DOCUMENTO"), "30700000008");
    EXPECT_EQ(Adic(w.gCodigo, "CONTACTO"), "Ñandú");
    // Table codes are stored right-aligned in four characters, so province 0 is three spaces and a
    // 0.
    EXPECT_EQ(Adic(w.gCodigo, "PROVINCIA"), "   0");
    EXPECT_EQ(Adic(w.gCodigo, "PAIS"), "   1");
    EXPECT_EQ(Valor(QStringLiteral("SELECT CODIGO FROM VT_CLIENTES WHERE NUMERO_DOCUMENTO = '30700000008'")).toString().trimmed(),
              "CLI000007");
    // The one entry is the customer window itself, which the seam records too; a message box would
    // make it two.
    EXPECT_TRUE(guion->mostrados().size() == 1) << guion->textos().join(" / ").toStdString();

    // The same CUIT again: the account on file, nothing written.
    const int antes = Cuentas();
    // esCliente isn't set here, so this also relies on the window's default being the customer
    // side.
    FrmCliEventual otra;
    Muestra(otra, [&](FrmCliEventual& v) {
        v.Fija(QStringLiteral("NUMERO_DOCUMENTO"), QStringLiteral("30-70000000-8"));
        Tecla(v, "NUMERO_DOCUMENTO", Qt::Key_F2);
    });
    EXPECT_EQ(otra.gCodigo, "CLI000007");
    EXPECT_EQ(Cuentas(), antes);
}

TEST_F(FrmCliEventualTest, EventualConF3UnaSolaVezYEscNoDejaNada) {
    const int antes = Cuentas();
    // Aceptar and the dialog result both tell the caller that the window was cancelled, and the
    // account count shows that the typed name was not written.
    FrmCliEventual esc;
    Muestra(esc, [&](FrmCliEventual& v) {
        v.Fija(QStringLiteral("CONTACTO"), QStringLiteral("Alguien"));
        Tecla(v, "CONTACTO", Qt::Key_Escape);
    });
    EXPECT_FALSE(esc.Aceptar);
    EXPECT_EQ(esc.result(), QDialog::Rejected);
    EXPECT_EQ(Cuentas(), antes);

    // A typed number of an account on file is not reused for the occasional customer.
    FrmCliEventual w;
    Muestra(w, [&](FrmCliEventual& v) {
        v.Fija(QStringLiteral("NUMERO_DOCUMENTO"), QStringLiteral("20176543214"));
        Completa(v);
        Tecla(v, "CONTACTO", Qt::Key_F3);
    });
    EXPECT_TRUE(w.Aceptar);
    // An occasional customer leaves gCodigo empty, since the data typed doesn't become an account
    // of its own. What F3 creates the first time is the shared final consumer account, whose code
    // is kept in the setting CUENTACONSUMIDORFINAL.
    EXPECT_TRUE(w.gCodigo.isEmpty());
    const QString cuenta = Cfg(QStringLiteral("CUENTACONSUMIDORFINAL")).trimmed();
    EXPECT_EQ(cuenta, "CLI000007");
    EXPECT_EQ(Valor(QStringLiteral("SELECT DESCRIPCION FROM MA_CUENTAS WHERE CODIGO = 'CLI000007'")).toString(), "Consumidor Final");
    // The shared account has its own number, VAT condition 3 and document type 3, not the
    // 20176543214 typed here nor the window's default condition 1.
    EXPECT_EQ(Adic(cuenta, "NUMERO_DOCUMENTO"), "99999999995");
    EXPECT_EQ(Adic(cuenta, "IVA"), "3");
    EXPECT_EQ(Adic(cuenta, "DOCUMENTO_TIPO"), "3");
    EXPECT_EQ(Cuentas(), antes + 1);

    // The second F3 finds the account through the first one's setting, so the count stays at antes
    // + 1.
    FrmCliEventual otra;
    Muestra(otra, [&](FrmCliEventual& v) {
        Completa(v);
        Tecla(v, "CONTACTO", Qt::Key_F3);
    });
    EXPECT_TRUE(otra.Aceptar);
    EXPECT_EQ(Cuentas(), antes + 1);
}

TEST_F(FrmCliEventualTest, ProveedorEnArchivoAntesQueElPadron) {
    FrmCliEventual w;
    w.esCliente = false;
    QString nombre, calle;
    Muestra(w, [&](FrmCliEventual& v) {
        v.Fija(QStringLiteral("NUMERO_DOCUMENTO"), QStringLiteral("30501234563"));
        EXPECT_EQ(v.windowTitle(), "Carga de Datos de Proveedores");
        EXPECT_EQ(v.CmdEventual->text(), "[F3] Proveedor Eventual");
        // Enter on the number runs the fill and switches the buttons.
        v.Caja(QStringLiteral("NUMERO_DOCUMENTO"))->setFocus();
        Tecla(v, "NUMERO_DOCUMENTO", Qt::Key_Return);
        nombre = v.Texto(QStringLiteral("CONTACTO"));
        calle = v.Texto(QStringLiteral("CALLE"));
        // isHidden reads the button's own hidden flag, so it works although the window may not be
        // on screen; isVisible would be false for both buttons if the parent weren't shown.
        EXPECT_FALSE(v.CmdSoloAceptar->isHidden());
        EXPECT_TRUE(v.cmdAceptar->isHidden());
        // With the other accept button showing, F2 still accepts, now with the account found on
        // file: gCodigo becomes PRO00001 and no new account is opened.
        Tecla(v, "CONTACTO", Qt::Key_F2);
    });
    EXPECT_EQ(nombre, "BULONERA INDUSTRIAL S.A.");
    EXPECT_EQ(calle, "RUTA 9 KM 45");
    // No request at all was made, so the name and street above came from the database and not from
    // the register.
    EXPECT_TRUE(registro.padron.peticiones.isEmpty());
    EXPECT_EQ(w.gCodigo, "PRO00001");
    EXPECT_TRUE(w.Aceptar);

    // A supplier not on file comes from the register and gets its own account.
    FrmCliEventual n;
    n.esCliente = false;
    Muestra(n, [&](FrmCliEventual& v) {
        v.Fija(QStringLiteral("NUMERO_DOCUMENTO"), QStringLiteral("20-22222222-3"));
        Tecla(v, "NUMERO_DOCUMENTO", Qt::Key_F7);
        EXPECT_EQ(v.Texto(QStringLiteral("IVA")), "5");
        // The register gave the province as the text Neuquen and no town; 14 is the code found for
        // that text and ROSARIO the town of postal code 2000.
        EXPECT_EQ(v.Texto(QStringLiteral("PROVINCIA")), "14");
        EXPECT_EQ(v.Texto(QStringLiteral("LOCALIDAD")), "ROSARIO");
        Tecla(v, "CONTACTO", Qt::Key_F2);
    });
    EXPECT_EQ(registro.padron.peticiones.size(), 1);
    // The next number counts by value across different widths: the demo goes up to PRO00009, and
    // the new code is 10 written in six digits.
    EXPECT_EQ(n.gCodigo, "PRO000010");
    EXPECT_EQ(Valor(QStringLiteral("SELECT TIPOVISTA FROM MA_CUENTAS WHERE CODIGO = 'PRO000010'")).toString(), "PR");
    EXPECT_EQ(Adic(n.gCodigo, "IDMOTIVOCPRA"), "   1");
    EXPECT_EQ(Adic(n.gCodigo, "FCC_SIN_OC"), "1");
    // No name was typed before F7, so there is nothing to keep as contact and a dot is stored,
    // unlike the customer case where the typed name was saved.
    EXPECT_EQ(Adic(n.gCodigo, "CONTACTO"), ".");
}

// The default terms kept by the administrator in a settings group of their own: the desk reads a
// setting in any group, and the new customer and the new supplier are saved with those terms, on
// a clerk's login as on any other.
TEST_F(FrmCliEventualTest, CondicionesPorDefectoDeOtroGrupoDeAjustes) {
    const std::pair<const char*, const char*> terminos[] = {
        {"CondicionVentaDefault", "   2"}, {"ZODU_LISTAPR", "   2"},           {"ClaseDePrecioDefault", "2"},
        {"MotivoVentasDefault", "   1"},   {"CondicionCompraDefault", "   2"}, {"MotivoComprasDefault", "   3"},
    };
    for (const auto& [clave, valor] : terminos) {
        // The setting is removed before it is written under VENTAS, so that a row left in another
        // group can't supply the value and hide a lookup that misses this group.
        QuitaAjusteAdministrador(QString::fromLatin1(clave));
        GrabaAjusteAdministrador(QString::fromLatin1(clave), QString::fromLatin1(valor), QString(), QStringLiteral("VENTAS"));
    }
    // The same column is filled from different settings: IDCOND_CPRA_VTA comes from the sale
    // condition for the customer and from the purchase condition for the supplier. Purchase reason
    // 3 differs from the 1 a supplier gets without this setup, which shows that the setting was
    // read.
    const struct {
        bool cliente;
        const char* documento;
        const char* codigo;
        std::vector<std::pair<const char*, const char*>> columnas;  // each column of MA_CUENTASADIC, trimmed
    } altas[] = {
        {true, "30-70000000-8", "CLI000007", {{"IDCOND_CPRA_VTA", "2"}, {"IDLISTA", "2"}, {"CLASE", "2"}, {"IDMOTIVOVTA", "1"}}},
        {false, "20-22222222-3", "PRO000010", {{"IDCOND_CPRA_VTA", "2"}, {"IDMOTIVOCPRA", "3"}}},
    };
    for (const auto& alta : altas) {
        SCOPED_TRACE(alta.codigo);
        FrmCliEventual w;
        w.esCliente = alta.cliente;
        Muestra(w, [&](FrmCliEventual& v) {
            v.Fija(QStringLiteral("NUMERO_DOCUMENTO"), QString::fromLatin1(alta.documento));
            Tecla(v, "NUMERO_DOCUMENTO", Qt::Key_F7);
            Tecla(v, "CONTACTO", Qt::Key_F2);
        });
        ASSERT_TRUE(w.Aceptar) << guion->textos().join(" / ").toStdString();
        EXPECT_EQ(w.gCodigo, QString::fromLatin1(alta.codigo));
        for (const auto& [columna, valor] : alta.columnas) EXPECT_EQ(Adic(w.gCodigo, columna).trimmed(), QString::fromLatin1(valor)) << columna;
    }
}

TEST_F(FrmCliEventualTest, PadronSinElContribuyenteDejaLosCampos) {
    FrmCliEventual w;
    Muestra(w, [&](FrmCliEventual& v) {
        v.Fija(QStringLiteral("CONTACTO"), QStringLiteral("Juan Pérez"));
        v.Fija(QStringLiteral("NUMERO_DOCUMENTO"), QStringLiteral("20123456786"));
        // The answer has to be queued before the key, because the message box opens while F7 is
        // still being handled.
        guion->Responde(dlg::vbOK);
        Tecla(v, "NUMERO_DOCUMENTO", Qt::Key_F7);
        EXPECT_EQ(v.Texto(QStringLiteral("CONTACTO")), "Juan Pérez");
        EXPECT_EQ(v.Texto(QStringLiteral("NUMERO_DOCUMENTO")), "20123456786");
        EXPECT_EQ(v.LblProceso->text(), "La CUIT 20123456786 no figura en el padrón de AFIP");
        // An invalid number is not sent.
        v.Fija(QStringLiteral("NUMERO_DOCUMENTO"), QStringLiteral("20-12345678-5"));
        Tecla(v, "NUMERO_DOCUMENTO", Qt::Key_F7);
        EXPECT_EQ(v.LblProceso->text(), "El Cuit Informado no es válido!");
        Tecla(v, "CONTACTO", Qt::Key_Escape);
    });
    // The first entry is the window and the second the message of the unknown CUIT. The invalid
    // number adds none, as it is reported in the label alone.
    ASSERT_EQ(guion->mostrados().size(), 2);
    EXPECT_EQ(guion->mostrados()[1].texto, "La CUIT 20123456786 no figura en el padrón de AFIP");
    EXPECT_EQ(guion->mostrados()[1].titulo, "Atencion");
    EXPECT_EQ(registro.padron.peticiones.size(), 1);
}

TEST_F(FrmCliEventualTest, CuentaQueNoSePuedeAbrirDejaLaVentana) {
    struct Caso {
        const char* nombre;
        // Up to two statements run before the window opens; a null one is skipped.
        const char* preparacion[2];
        // The first case takes the code with a TIPOVISTA of XX, so the search for the next number
        // still arrives at CLI000007 and the clash shows up on opening the account. The second
        // leaves a row with the same document number but no account, so the unique index refuses
        // the additional data.
        const char* mensaje;  // empty: the database's own text
    } casos[] = {
        {"codigo tomado",
         {"INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA) VALUES ('CLI000007', 'OTRA', 'XX')", nullptr},
         "La cuenta CLI000007 ya existe, vuelva a intentarlo"},
        // The additional-data row is refused by the database after the account row was written.
        {"datos adicionales rechazados",
         {"INSERT INTO MA_CUENTASADIC (CODIGO, NUMERO_DOCUMENTO) VALUES ('HUERFANA', '20123456786')",
          "CREATE UNIQUE INDEX IX_PRUEBA_DOCUMENTO ON MA_CUENTASADIC (NUMERO_DOCUMENTO)"},
         ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const char* sql : c.preparacion)
            if (sql) Ejecuta(QString::fromLatin1(sql));
        // Counted after the preparation, because the first case adds an account of its own.
        const int antes = Cuentas();
        const int mostrados = guion->mostrados().size();
        FrmCliEventual w;
        Muestra(w, [&](FrmCliEventual& v) {
            v.Fija(QStringLiteral("CONTACTO"), QStringLiteral("Nuevo"));
            v.Fija(QStringLiteral("NUMERO_DOCUMENTO"), QStringLiteral("20123456786"));
            Completa(v);
            guion->Responde(dlg::vbOK);
            Tecla(v, "CONTACTO", Qt::Key_F2);
            // The failed save must not close the window: Aceptar stays false, the result stays 0
            // and the typed name is still there to try again. Esc then ends the modal call.
            EXPECT_FALSE(v.Aceptar);
            EXPECT_EQ(v.result(), 0);
            EXPECT_EQ(v.Texto(QStringLiteral("CONTACTO")), "Nuevo");
            Tecla(v, "CONTACTO", Qt::Key_Escape);
        });
        // Two entries are added per case, the window and then the error, so the error is at
        // mostrados + 1.
        ASSERT_EQ(guion->mostrados().size(), mostrados + 2);
        const QString texto = guion->mostrados()[mostrados + 1].texto;
        if (*c.mensaje) EXPECT_EQ(texto, QString::fromUtf8(c.mensaje));
        else EXPECT_FALSE(texto.isEmpty());
        EXPECT_TRUE(w.gCodigo.isEmpty());
        // In the second case the account row had already been written when the database refused
        // the next one, so an unchanged count shows that both writes are undone together.
        EXPECT_EQ(Cuentas(), antes);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MA_CUENTASADIC WHERE CODIGO = 'CLI000007'")).toInt(), 0);
        // Frees the code for the next case, which would otherwise meet the clash of the first one
        // instead of its own failure.
        Ejecuta(QStringLiteral("DELETE FROM MA_CUENTAS WHERE CODIGO = 'CLI000007'"));
    }
}

TEST_F(FrmCliEventualTest, F5ConsultaElCampoActual) {
    FrmCliEventual w;
    QString tipo, detalle;
    // Starts as true so that the final check fails if the handler never reads the button.
    bool consultarEnNombre = true;
    Muestra(w, [&](FrmCliEventual& v) {
        v.show();
        v.activateWindow();
        QLineEdit* nombre = v.Caja(QStringLiteral("CONTACTO"));
        nombre->setFocus();
        // The focus change has to be handled by the window before the button is read, as its
        // enabled state follows the current box.
        QCoreApplication::processEvents();
        consultarEnNombre = v.cmdConsultar->isEnabled();
        // F5 in a box without a table asks nothing.
        Tecla(v, "CONTACTO", Qt::Key_F5);
        v.Caja(QStringLiteral("IVA"))->setFocus();
        QCoreApplication::processEvents();
        // Queued after the F5 in the name box, so that key finds no answer prepared for a query;
        // the zero pending answers at the end show that this one was used by the VAT box.
        guion->RespondeModal(Lib_ClsCons3::EligeFilaDonde(QStringLiteral("DESCRIPCION"), QStringLiteral("CONSUMIDOR FINAL")));
        Tecla(v, "IVA", Qt::Key_F5);
        // Choosing condition 3 also changes the document type from its default 80 to 3, as typing
        // the code and pressing Enter does.
        tipo = v.Texto(QStringLiteral("DOCUMENTOTIPO"));
        detalle = v.lblDetalle[3]->text();
        Tecla(v, "IVA", Qt::Key_Escape);
    });
    EXPECT_FALSE(consultarEnNombre);
    EXPECT_EQ(w.Texto(QStringLiteral("IVA")), "3");
    EXPECT_EQ(detalle, "CONSUMIDOR FINAL");
    EXPECT_EQ(tipo, "3");
    EXPECT_EQ(guion->pendientes(), 0);
}

TEST_F(FrmCliEventualTest, BusquedaDeProveedorPorDigitosOPorNombre) {
    // The separators are put in the stored number, so the search has to reduce both sides to
    // digits: 30_50.123,456/3 and 30-50123456-3 both become 30501234563.
    Ejecuta(QStringLiteral("UPDATE MA_CUENTASADIC SET NUMERO_DOCUMENTO = '30_50.123,456/3 ' WHERE CODIGO = 'PRO00001'"));
    Ejecuta(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA) VALUES ('PRO00008', 'D''ANGELO 100% S.A.', 'PR')"));
    struct Caso {
        const char *nombre, *numero, *codigo;
    } casos[] = {
        {"", "30-50123456-3", "PRO00001"}, {"", "30501234563", "PRO00001"}, {"nada", "30501234563", "PRO00001"},
        {"d'angelo 100%", "", "PRO00008"}, {"100%", "x-y", "PRO00008"},    {"_ANGELO", "", ""},
        {"", "sin digitos", ""},           {"", "20123456786", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.nombre) + "/" + c.numero);
        FrmCliEventual w;
        w.gCodigo = QStringLiteral("previo");
        QString nombre, tipo, numero, dir, loc, cp, prov, iva, msg = QStringLiteral("x");
        const QString codigo = w.BuscarCodigoProveedor(QString::fromUtf8(c.nombre), QString::fromUtf8(c.numero), nombre, tipo,
                                                       numero, dir, loc, cp, prov, iva, msg);
        EXPECT_EQ(codigo, QString::fromLatin1(c.codigo));
        // A search that finds nothing leaves both gCodigo and msg as they were; a hit sets the
        // code and clears the message.
        EXPECT_EQ(w.gCodigo, *c.codigo ? QString::fromLatin1(c.codigo) : QStringLiteral("previo"));
        EXPECT_EQ(msg, *c.codigo ? QString() : QStringLiteral("x"));
    }
    EXPECT_EQ(FrmCliEventual::SoloDigitos(QStringLiteral("a1-2 ./3")), "123");
}

TEST_F(FrmCliEventualTest, AltaHabitualNoPermitidaYVarianteDelMaestro) {
    // Written in lower case, so the setting must be read without regard to case. It blocks the
    // regular account for suppliers as well as customers, with the same text in the label.
    GrabaAjusteAdministrador(QStringLiteral("AltaClientesSoloEventuales"), QStringLiteral("si"));
    const int antes = Cuentas();
    for (bool cliente : {true, false}) {
        SCOPED_TRACE(cliente);
        FrmCliEventual w;
        w.esCliente = cliente;
        Muestra(w, [&](FrmCliEventual& v) {
            v.Fija(QStringLiteral("CONTACTO"), QStringLiteral("Nuevo"));
            v.show();
            EXPECT_FALSE(v.cmdAceptar->isEnabled());
            EXPECT_EQ(v.LblProceso->text(), "segun configuracion NO PERMITIDO ALTA DE CLIENTE HABITUAL");
            // The key is tried besides the button, since F2 could reach the save even with the
            // button disabled.
            Tecla(v, "CONTACTO", Qt::Key_F2);
            EXPECT_FALSE(v.Aceptar);
            Tecla(v, "CONTACTO", Qt::Key_Escape);
        });
        EXPECT_EQ(w.result(), QDialog::Rejected);
    }
    // Lifted before the second half, so that what is seen there comes from EsDesdeMaestro and not
    // from the setting.
    GrabaAjusteAdministrador(QStringLiteral("AltaClientesSoloEventuales"), QStringLiteral("NO"));
    // Accept-only: F2 takes the data, F3 does nothing.
    FrmCliEventual m;
    m.EsDesdeMaestro = true;
    Muestra(m, [&](FrmCliEventual& v) {
        v.Fija(QStringLiteral("CONTACTO"), QStringLiteral("Nuevo"));
        EXPECT_EQ(v.cmdAceptar->text(), "[F2] Aceptar");
        Tecla(v, "CONTACTO", Qt::Key_F3);
        EXPECT_FALSE(v.Aceptar);
        Tecla(v, "CONTACTO", Qt::Key_F2);
    });
    EXPECT_TRUE(m.Aceptar);
    // The data is accepted for the caller to use, without opening an account: no code is given and
    // the count hasn't moved.
    EXPECT_TRUE(m.gCodigo.isEmpty());
    EXPECT_EQ(Cuentas(), antes);
}

TEST_F(FrmCliEventualTest, BusquedaDeCodigoAlTeclearEnUnCampoCodificado) {
    gUsuarioLogeado = QStringLiteral("DEMO");
    FrmCliEventual w;
    w.show();
    w.activateWindow();
    // Focus can't be relied on until the window is active, and the rest of the test depends on it,
    // so a timeout ends the test here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QLineEdit* provincia = w.Caja(QStringLiteral("PROVINCIA"));
    provincia->setFocus();
    // The N typed in the box opens the search; the rest is typed in the search's own box, Down
    // goes to the list and Return takes the row.
    QTest::keyClick(provincia, Qt::Key_N);
    BusquedaCodigo* c = w.BusquedaCodigo1;
    ASSERT_TRUE(c->isVisible());
    QTest::keyClicks(c->TxtBusqueda, QStringLiteral("euq"));
    QTest::keyClick(c->TxtBusqueda, Qt::Key_Down);
    QTest::keyClick(c->LstBusqueda, Qt::Key_Return);
    // The chosen code is checked like an Enter in the box, and the focus moves on.
    EXPECT_EQ(provincia->text(), "14");
    EXPECT_EQ(w.lblDetalle[1]->text(), "NEUQUEN");
    EXPECT_FALSE(c->isVisible());
    EXPECT_NE(QApplication::focusWidget(), provincia);
    EXPECT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" / ").toStdString();
}

TEST_F(FrmCliEventualTest, EnterCompruebaElCampoCodificado) {
    FrmCliEventual w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // A fresh window: VAT condition 1 and the CUIT type.
    EXPECT_EQ(w.Texto(QStringLiteral("IVA")), "1");
    EXPECT_EQ(w.lblDetalle[3]->text(), "RESPONSABLE INSCRIPTO");
    EXPECT_EQ(w.Texto(QStringLiteral("DOCUMENTOTIPO")), "80");
    // Each row types a text and presses Enter, then checks whether the focus stays, the status
    // label and one other box.
    struct Caso {
        const char *campo, *texto;
        bool quedaElFoco;
        const char* estado;
        const char *otroCampo, *otroTexto;
    } casos[] = {
        {"PROVINCIA", "77", true, "La Provincia ingresada no existe", "PROVINCIA", "77"},
        {"IVA", "3", false, "La Provincia ingresada no existe", "DOCUMENTOTIPO", "3"},
        {"IVA", "99", true, "La condicion de Iva ingresada no existe", "DOCUMENTOTIPO", "3"},
        {"IVA", "4", false, "La condicion de Iva ingresada no existe", "DOCUMENTOTIPO", "80"},
        {"CPOSTAL", "9999", false, "La condicion de Iva ingresada no existe", "LOCALIDAD", ""},
        {"PROVINCIA", "", false, "La condicion de Iva ingresada no existe", "PROVINCIA", ""},
        {"CPOSTAL", "5000", false, "La condicion de Iva ingresada no existe", "LOCALIDAD", "CORDOBA"},
        {"DOCUMENTOTIPO", "55", true, "El tipo de documento ingresado no existe", "DOCUMENTOTIPO", "55"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.texto);
        QLineEdit* caja = w.Caja(QString::fromLatin1(c.campo));
        caja->setFocus();
        caja->setText(QString::fromLatin1(c.texto));
        QTest::keyClick(caja, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget() == caja, c.quedaElFoco);
        EXPECT_EQ(w.LblProceso->text(), QString::fromUtf8(c.estado));
        EXPECT_EQ(w.Texto(QString::fromLatin1(c.otroCampo)), QString::fromLatin1(c.otroTexto));
    }
    // The postal code filled the empty province too.
    EXPECT_EQ(w.Texto(QStringLiteral("PROVINCIA")).trimmed(), "3");
    EXPECT_TRUE(guion->mostrados().isEmpty());

    // Under a processing banner: an accepted code leaves it up, a refused one closes it.
    for (const auto& [texto, abierto] : {std::pair{"3", true}, std::pair{"77", false}}) {
        SCOPED_TRACE(texto);
        QLineEdit* provincia = w.Caja(QStringLiteral("PROVINCIA"));
        provincia->setText(QString::fromLatin1(texto));
        gDisplay().CartelInicio(QStringLiteral("Procesando"));
        QTest::keyClick(provincia, Qt::Key_Return);
        EXPECT_EQ(gDisplay().Ventana() != nullptr, abierto);
        // Closes the banner that the accepted code left open, so that the next round starts
        // without one.
        gDisplay().CartelCerrar();
    }
    EXPECT_EQ(w.LblProceso->text(), "La Provincia ingresada no existe");
}

TEST_F(FrmCliEventualTest, SiguienteCodigoPorValorNumerico) {
    // Chapter 1, sub-chapter 1, rubro 3: five characters, three after the title "ZZ".
    GrabaAjusteAdministrador(QStringLiteral("Digitos_Rubro"), QStringLiteral("3"));
    GrabaAjusteAdministrador(QStringLiteral("Digitos_SubRubro"), QStringLiteral("0"));
    struct Caso {
        QStringList codigos;
        const char* titulo;
        const char* esperado;
    };
    // The highest number counts by value: after ZZ99 and ZZ100 comes ZZ101, whereas text order
    // would put ZZ99 last. A suffix that isn't a number is passed over, so ZZABC gives ZZ001.
    // After ZZ999 the number 1000 doesn't fit in three digits and the result is empty. A title of
    // six characters leaves no room either, while one of exactly five still gets one digit,
    // QQQQQ1.
    const Caso casos[] = {
        {{}, "ZZ", "ZZ001"},
        {{"ZZ001", "ZZ041", "ZZ007"}, "ZZ", "ZZ042"},
        {{"ZZ99", "ZZ100"}, "ZZ", "ZZ101"},
        {{"ZZABC"}, "ZZ", "ZZ001"},
        {{"ZZ999"}, "ZZ", ""},
        {{}, "ZZZZZZ", ""},
        {{"QQ5"}, "QQQQQ", "QQQQQ1"},
    };
    FrmCliEventual w;
    int mensajes = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo + std::string(" ") + c.codigos.join(',').toStdString());
        // Clears the codes of the previous case, whose highest number would otherwise carry over;
        // ZZ999 would leave the later ZZ cases without a free code.
        Ejecuta(QStringLiteral("DELETE FROM MA_CUENTAS WHERE CODIGO LIKE 'ZZ%' OR CODIGO LIKE 'QQ%'"));
        for (const QString& codigo : c.codigos)
            Ejecuta(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA) VALUES (%1, 'X', 'CL')").arg(db->SQLValue(codigo)));
        // An empty result comes with a message box, so its answer is queued first. The running
        // count also shows that the successful cases open none.
        if (!*c.esperado) {
            guion->Responde(dlg::vbOK);
            ++mensajes;
        }
        EXPECT_EQ(w.UltimoClienteProveedor(QString::fromLatin1(c.titulo), false), QString::fromLatin1(c.esperado));
        EXPECT_EQ(guion->mostrados().size(), mensajes);
    }
    EXPECT_EQ(guion->mostrados().value(0).texto, "No quedan códigos libres bajo la cuenta título ZZ");
    // Supplier codes come from the suppliers' view only.
    // The demo's carrier is PRO00009.
    EXPECT_EQ(w.UltimoClienteProveedor(QStringLiteral("PRO"), true), "PRO10");
}

TEST_F(FrmCliEventualTest, ProvinciaDelPadron) {
    FrmCliEventual w;
    // Names are found in upper or mixed case and also by the register's shorter wording for the
    // capital. A digit isn't taken as the local code, since 5 gives 2, and a text that matches
    // nothing gives an empty code.
    const char* casos[][2] = {{"CIUDAD AUTONOMA BUENOS AIRES", "0"}, {"Cordoba", "3"},
                              {"5", "2"},  {"NEUQUEN", "14"}, {"Tucumán", "22"}, {"15", ""}, {" 1", ""}, {"Marte", ""}};
    for (const auto& c : casos) EXPECT_EQ(w.CodProvincia(QString::fromUtf8(c[0])).trimmed().toStdString(), std::string(c[1])) << c[0];
}

TEST_F(FrmCliEventualTest, ConstanciaConSoloDigitosYCaptura) {
    QList<QUrl> abiertas;
    // AbreDireccion returns a reference to the shared function that opens addresses. It has to be
    // put back before the test ends, because the lambda refers to the local list and would outlive
    // it.
    auto anterior = FrmCliEventual::AbreDireccion();
    FrmCliEventual::AbreDireccion() = [&](const QUrl& u) { abiertas << u; };
    FrmCliEventual w;
    // Everything but the digits is dropped, so the extra text can't become part of the address: it
    // ends in 30712345671.
    w.Fija(QStringLiteral("NUMERO_DOCUMENTO"), QStringLiteral("30-71234567-1&x=<y>"));
    w.CmdConstancia->click();
    w.Fija(QStringLiteral("NUMERO_DOCUMENTO"), QStringLiteral("30-70000000-8"));
    w.CmdValidaCuit_Click();
    FrmCliEventual::AbreDireccion() = anterior;
    // One address for two actions: the certificate button opened it, and the register lookup
    // called directly afterwards opened none.
    ASSERT_EQ(abiertas.size(), 1);
    EXPECT_EQ(abiertas[0].toString(),
              "https://seti.afip.gob.ar/padron-puc-constancia-internet/ConsultaConstanciaAction.do?30712345671");
    w.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.Texto(QStringLiteral("CONTACTO")), "O'HIGGINS ÑANDÚ S.A.");
    Captura(w, QStringLiteral("FrmCliEventual"));
}

// Shown, the window has the keyboard in its first box, the document number: what is typed goes
// there, not to the "[F7] Obtener Datos AFIP" button.
TEST_F(FrmCliEventualTest, AlMostrarseElTecladoEstaEnElDocumento) {
    FrmCliEventual w;
    w.esCliente = true;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    EXPECT_EQ(foco, w.Caja(QStringLiteral("NUMERO_DOCUMENTO"))) << foco->objectName().toStdString();
    EXPECT_NE(foco, w.CmdValidaCuit);
    // Typed into whichever widget has the focus, not into a named box, so the text lands in the
    // document number just if the focus is really there.
    QTest::keyClicks(foco, QStringLiteral("20"));
    EXPECT_EQ(w.Texto(QStringLiteral("NUMERO_DOCUMENTO")), "20");
    w.hide();
}

}  // namespace
