// Start-up from a command line: parameters, connections, login, access record, status bar.
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>

#include "access/BaseEmbebida.h"
#include "access/Configuracion.h"
#include "access/Sesion.h"
#include "sesion/frmAcceso.h"
#include "sesion/AccesoPorTeclado.h"
#include "lookup/Lib_ClsCons3.h"
#include "sesion/BarraEstado.h"
#include "sesion/Inicio.h"
#include "sesion/Login.h"
#include "common/BaseDePrueba.h"
#include "platform/controles/BarraEstadoPaneles.h"
#include "platform/utilidades/ArchivoIni.h"
#include "platform/utilidades/Identidad.h"
#include "platform/vb/VB.h"

namespace {

// Each row looks one name up in a command line and checks both the value and the found flag,
// because an absent parameter and an empty one give the same empty text and only the flag tells
// them apart. A name has to match whole: asked for "@Usuario", the line
// "@UsuarioLogeado=X;@Usuario=Y;" must give Y, not the X of the longer name that comes first.
TEST(ParametrosInicio, LineaDeComandos) {
    struct Caso { const char* texto; const char* nombre; const char* valor; bool esta; };
    // The rows fix the grammar. Names ignore letter case, blanks around the name and the value are
    // dropped, and a value runs from the first "=" to the next ";", so "a=b=c" comes back whole.
    // The last parameter needs no closing ";", and a stray piece such as "x;" is passed over.
    const Caso casos[] = {
        {"@Server=SRV01; @DbName=EMPRESA; @Usuario=ANA; @Caja=2;", "@Caja", "2", true},
        {"@usuario=ana;", "@Usuario", "ana", true},
        {"@Server = SRV01 ;", "@Server", "SRV01", true},
        {"@UsuarioLogeado=X;@Usuario=Y;", "@Usuario", "Y", true},
        {"@UsuarioLogeado=X;@Usuario=Y;", "@UsuarioLogeado", "X", true},
        {"@Password=a=b=c;", "@Password", "a=b=c", true},
        {"@DbName=E;@ParametroAdicional=SoloRemitosDeLaSucursalCentral", "@ParametroAdicional", "SoloRemitosDeLaSucursalCentral", true},
        {"@Caja=7", "@Caja", "7", true},
        {"@DbName=E;", "@Caja", "", false},
        {"@Usuario=O'Brien;x;", "@Usuario", "O'Brien", true},
    };
    for (const auto& c : casos) {
        // Declared inside the loop, so a flag left true by one row cannot pass for the answer of
        // the next.
        bool esta = false;
        EXPECT_EQ(ParametroConexion(c.texto, c.nombre, &esta), QString::fromUtf8(c.valor)) << c.texto << " " << c.nombre;
        EXPECT_EQ(esta, c.esta) << c.texto << " " << c.nombre;
    }
}

// Reads all the parameters of a line together, which brings in the defaults. A missing @Caja gives
// "1" but an empty one stays "". A missing or blank @UsuarioLogeado takes the value of @Usuario,
// and hayClave tells "@Password=;" (given, empty) from a line with no password at all.
TEST(ParametrosInicio, ParametrosDeLaLinea) {
    struct Caso {
        const char* texto;
        const char* adicional; const char* servidor; const char* base; const char* usuario; const char* logeado;
        const char* clave; bool hayClave; const char* caja;
    };
    // The fourth row mixes the edge cases: "@Caja=;" leaves caja empty instead of "1", the blank
    // @UsuarioLogeado becomes "ana" from the trimmed @Usuario, and "@Password= a=b ;" loses its
    // outer blanks but keeps the "=" inside.
    const Caso casos[] = {
        {"@Server=SRV01; @DbName=EMPRESA; @Usuario=ANA; @Caja=2;", "", "SRV01", "EMPRESA", "ANA", "ANA", "", false, "2"},
        {"@UsuarioLogeado=X;@Usuario=Y;@Password=;", "", "", "", "Y", "X", "", true, "1"},
        {"", "", "", "", "", "", "", false, "1"},
        {"@Caja=;@UsuarioLogeado= ;@Usuario= ana ;@Password= a=b ;", "", "", "", "ana", "ana", "a=b", true, ""},
        {"@DbName=E;@ParametroAdicional=SoloRemitos", "SoloRemitos", "", "E", "", "", "", false, "1"},
    };
    for (const Caso& c : casos) {
        const ParametrosInicio p = LeeParametrosInicio(QString::fromUtf8(c.texto));
        EXPECT_EQ(p.parametroAdicional, c.adicional) << c.texto;
        EXPECT_EQ(p.servidor, c.servidor) << c.texto;
        EXPECT_EQ(p.base, c.base) << c.texto;
        EXPECT_EQ(p.usuario, c.usuario) << c.texto;
        EXPECT_EQ(p.usuarioLogeado, c.logeado) << c.texto;
        EXPECT_EQ(p.clave, c.clave) << c.texto;
        EXPECT_EQ(p.hayClave, c.hayClave) << c.texto;
        EXPECT_EQ(p.caja, c.caja) << c.texto;
    }
}

// ExtraeParametro needs the separator after the value: "@TC=FC" without its "|" gives nothing,
// where ParametroConexion accepts the end of the text. List positions count from 1, an empty
// element keeps its position ("c" is the third of "a;;c") and elements come back trimmed.
TEST(ParametrosInicio, RutinasDeTexto) {
    EXPECT_EQ(ExtraeParametro("@TC=FC|@Numero=12|", "@Numero", "|"), "12");
    EXPECT_EQ(ExtraeParametro("@TC=FC|", "@Numero", "|"), "");
    EXPECT_EQ(ExtraeParametro("@TC=FC", "@TC", "|"), "");
    EXPECT_EQ(ObtieneElementoLista("a;;c", 2, ";"), "");
    EXPECT_EQ(ObtieneElementoLista("a;;c", 3, ";"), "c");
    EXPECT_EQ(ObtieneElementoLista(" a , b ", 2, ","), "b");
    EXPECT_EQ(ObtieneElementoLista("a;b", 3, ";"), "");
    // A closing separator matters here: position 3 of "a;b;" gives "b", while position 3 of "a;b"
    // just above gives an empty text.
    EXPECT_EQ(ObtieneElementoLista("a;b;", 3, ";"), "b");
    // No separator, or a position before the first, gives nothing (and returns).
    EXPECT_EQ(ObtieneElementoLista("a,b", 0, ""), "");
    EXPECT_EQ(ObtieneElementoLista("a,b", 1, ""), "");
    EXPECT_EQ(ObtieneElementoLista("a,b", 0, ","), "");
    EXPECT_EQ(ObtieneElementoLista("a,b", -3, ","), "");
    struct Caso { const char* s; const char* r; };
    // Only the middle of "a/b:c" stays, without what precedes the slash or follows the colon.
    // Names that start with "pg:" or "odbc:" come back whole, since there the colon is part of how
    // the server is written.
    for (const Caso& c : {Caso{"a/b:c", "b"}, Caso{"b:c", "b"}, Caso{"a/b", "b"}, Caso{"b", "b"},
                          Caso{"pg:127.0.0.1:5432", "pg:127.0.0.1:5432"}, Caso{"odbc:Ventas", "odbc:Ventas"}})
        EXPECT_EQ(QuitaPuertoServidor(c.s), c.r) << c.s;
}

// Fixture that runs the real start-up against the embedded demo company in the test's own folder.
// Both connections are released before each test body, so whatever is open afterwards was opened
// by the start under test.
class Inicio : public BaseDePrueba {
protected:
    void SetUp() override {
        if (EnPostgres()) GTEST_SKIP() << "arranca sobre el archivo embebido; en PostgreSQL lo prueba ServidorPostgres";
        // Set before the base class's SetUp runs, so the flag is already in place when that builds
        // the database.
        conDemo = true;
        BaseDePrueba::SetUp();
        // A skip or a fatal failure inside the base SetUp returns from that function only. Without
        // this check the steps below would go on with a half-prepared fixture.
        if (IsSkipped() || HasFatalFailure()) return;
        identidad::FijaCarpetaPrograma(carpeta.path());
        CreaBaseEmbebida(carpeta.filePath(kBaseEstadisticas + ".sqlite"), false);
        // Start-up opens the connection itself.
        LiberaGDB();
        LiberaGDBEstadisticas();
    }
    // GoogleTest calls this after a skipped SetUp too, so the steps must also hold when nothing
    // was opened. They undo the set-up in reverse, with the base class last.
    void TearDown() override {
        LiberaGDBEstadisticas();
        identidad::FijaCarpetaPrograma(QString());
        BaseDePrueba::TearDown();
    }
    // Uses register 3 so that a value read from the line can be told from the default "1". The
    // values go in as they are, so a ";" inside one would end its parameter early.
    QString Linea(const QString& usuario, const QString& clave) {
        return QStringLiteral("@Server=local;@DbName=") + archivo + QStringLiteral(";@Usuario=") + usuario +
               QStringLiteral(";@Password=") + clave + QStringLiteral(";@Caja=3;");
    }
    // When start-up decides to end the program, FinDelPrograma comes out of this call as an
    // exception. The failing cases therefore wrap it in EXPECT_THROW, and the checks after it can
    // still read the globals and the database.
    void Arranca(const QString& linea) {
        QString cadena;
        VerificaConexion(false, linea, cadena, 3);
    }
    // The login's dialog after a refusal: it shows the user, and the right password is typed.
    static dlg::Guion::AccionModal ClaveCorregida(const char* usuario, const char* clave) {
        // Keeps the two pointers, not copies of the texts, and runs later, when the dialog opens.
        // Callers must pass strings that live that long, such as literals.
        return [usuario, clave](QDialog& d) {
            auto& f = static_cast<frmAcceso&>(d);
            EXPECT_EQ(f.TxtUserId->text(), usuario);
            f.TxtUserPassword->setText(clave);
            // Goes through the dialog's own accept button, so the typed password takes the same
            // path as a user's.
            f.bcAceptar->click();
            return 1;
        };
    }
    // With no row, Valor gives an invalid QVariant and toInt() turns that into 0. A zero here can
    // mean an empty result as well as a count of zero.
    int Filas(const QString& sql) { return Valor(sql).toInt(); }
    QVariant Valor(const QString& sql) {
        Recordset rs = gDB().gCnn().Execute(sql);
        return rs.Eof() ? QVariant() : rs.Campo(0);
    }
};

// The full successful path: session globals, the access row, the statistics connection and the
// lookup settings all come out of one call. The user is given as "demo" and gUsuarioLogeado keeps
// that spelling, while the USUARIO column holds "DEMO".
TEST_F(Inicio, IngresoCorrectoRegistraElAcceso) {
    Arranca(Linea("demo", "DEMO"));  // names and passwords ignore letter case
    EXPECT_TRUE(gDB().gOpenFlag);
    EXPECT_EQ(gUsuarioLogeado, "demo");
    EXPECT_EQ(gCaja, "3");
    EXPECT_TRUE(gDB().gEsAdmin);
    EXPECT_EQ(gMaquinaUsuario, "CAJA01|VENDEDOR1");
    // A login accepted from the command line shows no dialog or message at all. If one appears,
    // its text is printed with the failure.
    EXPECT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" | ").toStdString();
    // Identifies the access row of this start; ElDialogoEntraComoLaLineaDeComandos finds its row
    // in CONTROL_ACCESO by this id.
    EXPECT_GT(gIdControlAcceso, 0);
    Recordset rs = gDB().gCnn().Execute("SELECT * FROM CONTROL_ACCESO");
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Texto("MAQUINA"), "CAJA01");
    EXPECT_EQ(rs.Texto("USUARIO"), "DEMO");
    EXPECT_EQ(rs.Texto("NOMBREUSUARIO"), "demo");
    EXPECT_EQ(rs.Texto("FORMULARIO"), "ZELQUORMAIN");
    EXPECT_EQ(rs.Texto("TAREA"), "CARGA DE COMPROBANTES DE VENTAS");
    // Text columns keep the date texts the program writes.
    EXPECT_EQ(rs.Texto("INGRESO"), "14/12/26 10:30");
    EXPECT_TRUE(rs.Campo("EGRESO").isNull());
    // The statistics database gave its time-out, writing the missing key back as 0.
    EXPECT_EQ(gTimeOutComandos, 45);
    EXPECT_TRUE(gDBEstadisticas().gOpenFlag);
    // The lookup object knows the catalogue, and the default catalogue was written.
    EXPECT_TRUE(gConsultas().gUsarMascarasConsultas);
    EXPECT_TRUE(gConsultas().gRutaMascaraConsultas.endsWith("consultas.kvt", Qt::CaseInsensitive));
    // Either spelling will do, because on a case-sensitive file system the two names are different
    // files.
    EXPECT_TRUE(QFileInfo::exists(carpeta.filePath("consultas.kvt")) || QFileInfo::exists(carpeta.filePath("CONSULTAS.KVT")));

    // The clock is moved by hand, so the closing time differs from the 10:30 of the entry. The
    // second call, at 19:00, must leave the 18:05 already written.
    vb::FijaAhora(QDateTime(QDate(2026, 12, 14), QTime(18, 5)));
    RegistraEgreso();
    EXPECT_EQ(Valor("SELECT EGRESO FROM CONTROL_ACCESO").toString(), "14/12/26 18:05");
    vb::FijaAhora(QDateTime(QDate(2026, 12, 14), QTime(19, 0)));
    RegistraEgreso();  // an access row closes once
    EXPECT_EQ(Valor("SELECT EGRESO FROM CONTROL_ACCESO").toString(), "14/12/26 18:05");
}

// The password of the environment is taken whenever it is there, also when the command line
// gives one: the programs the desk starts never inherit it.
TEST_F(Inicio, LaClaveDelEntornoNoQuedaParaLosHijos) {
    struct Caso {
        const char* regla;
        QString linea;
    };
    // The first line carries no password, so the environment is the only source of it; the second
    // carries its own and must win over the environment.
    const Caso casos[] = {
        {"la del entorno", QStringLiteral("@Server=local;@DbName=") + archivo + QStringLiteral(";@Usuario=DEMO;@Caja=3;")},
        {"la de la línea de comandos", Linea("DEMO", "demo")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.regla);
        // An open connection is kept by a later start, so without these releases the second case
        // would run on the login of the first. The password global is cleared for the same reason:
        // a leftover value would satisfy the check below.
        LiberaGDB();
        LiberaGDBEstadisticas();
        gPasswordUsuario.clear();
        // When the line has a password the environment gets a wrong one, so a start that preferred
        // the environment would be refused and show a message. In both cases the variable must be
        // gone afterwards.
        qputenv(kVariableClave, c.linea.contains(QStringLiteral("@Password")) ? QByteArray("otra") : QByteArray("demo"));
        ASSERT_NO_THROW(Arranca(c.linea)) << guion->textos().join(" | ").toStdString();
        EXPECT_EQ(gUsuarioLogeado, "DEMO");
        EXPECT_EQ(gPasswordUsuario, "demo");
        EXPECT_FALSE(qEnvironmentVariableIsSet(kVariableClave));
    }
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(" | ").toStdString();
}

// The command line's login is the first refusal and the three dialogs are the next three. With the
// closing message that makes five texts: 1 + 3 + 1.
TEST_F(Inicio, TresIntentosFallidosTerminan) {
    for (int i = 0; i < 3; ++i)
        guion->RespondeModal([](QDialog& d) {
            auto& f = static_cast<frmAcceso&>(d);
            f.TxtUserPassword->setText("otra");
            f.bcAceptar->click();
            return 1;
        });
    EXPECT_THROW(Arranca(Linea("DEMO", "mala")), FinDelPrograma);
    const QStringList textos = guion->textos();
    // Asserted, not just expected, because the lines below index the list up to 4.
    ASSERT_EQ(textos.size(), 5);
    EXPECT_EQ(textos[0], "El usuario o clave en la base de datos es incorrecto!\r\nIntentelo nuevamente");
    EXPECT_EQ(textos[1], "Usuario o Clave incorrecta");
    EXPECT_EQ(textos[2], "Usuario o Clave incorrecta");
    EXPECT_EQ(textos[3], "Usuario o Clave incorrecta");
    EXPECT_EQ(textos[4], "Demasiados intentos para iniciar sesion!\r\nComuniquese con el administrador de sistemas");
    // Four refusals are shown but three action rows are expected. No access row appears, since no
    // login succeeded.
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE TIPO_ACCION = 'A'"), 3);
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM CONTROL_ACCESO"), 0);
}

// One refusal from the line, then the dialog gets the right password in another mix of upper and
// lower case. Exactly one access row shows that the refused try left none.
TEST_F(Inicio, SegundoIntentoCorrectoEntra) {
    guion->RespondeModal(ClaveCorregida("VENDEDOR1", "Vendedor"));
    Arranca(Linea("VENDEDOR1", "x"));
    EXPECT_EQ(gUsuarioLogeado, "VENDEDOR1");
    EXPECT_FALSE(gDB().gEsAdmin);
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM CONTROL_ACCESO"), 1);
}

TEST_F(Inicio, NiElNombreDeLaBaseNiUnaClaveVaciaDejanEntrar) {
    // A user named like the database, with any password, is a user like any other.
    guion->RespondeModal([](QDialog& d) { d.reject(); return 0; });
    // The name and password are refused, which brings up the dialog; rejecting it ends the
    // program.
    EXPECT_THROW(Arranca(Linea(archivo, archivo)), FinDelPrograma);
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM CONTROL_ACCESO"), 0);
}

// The user name is written to make an SQL condition true if it were pasted into the statement. It
// must be handled as plain text: the login is refused, the dialog appears and the user table stays
// as it was.
TEST_F(Inicio, NombresConComillasYPuntoYComaNoDanan) {
    guion->RespondeModal([](QDialog& d) { d.reject(); return 0; });
    EXPECT_THROW(Arranca(Linea("x' OR '1'='1", "y")), FinDelPrograma);
    // The demo's three users (DEMO, VENDEDOR1, SUPERVISOR), none added or removed.
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM TA_USUARIOS"), 3);
}

// A line with only a blank has no parameters, so the access dialog is the first thing shown. The
// register already has its default "1" although the login never completes.
TEST_F(Inicio, SinParametrosPideLaConexion) {
    guion->RespondeModal([](QDialog& d) { d.reject(); return 0; });
    EXPECT_THROW(Arranca(QStringLiteral(" ")), FinDelPrograma);
    ASSERT_FALSE(guion->mostrados().isEmpty());
    EXPECT_EQ(guion->mostrados()[0].tipo, "Modal");
    EXPECT_EQ(guion->mostrados()[0].titulo, "Control de Acceso");
    EXPECT_EQ(gCaja, "1");
    // Ending says why.
    EXPECT_EQ(guion->textos().last(), "No se pudo conectar con la base de datos. La aplicación se cerrará.");
}

// Without a login in the INI file the start has none of its own: the dialog asks for it.
TEST_F(Inicio, SinLoginEnElIniNoHayUnoPropio) {
    // Both start with a text the dialog could not hold by itself. The empty values checked at the
    // end therefore prove that the action ran and read empty fields, not that it was skipped.
    QString usuario = QStringLiteral("sin mirar"), clave = QStringLiteral("sin mirar");
    // Captures the locals by reference, which holds because the action runs inside the
    // VerificaConexion call below, while they still exist.
    guion->RespondeModal([&](QDialog& d) {
        auto& f = static_cast<frmAcceso&>(d);
        usuario = f.TxtUserId->text();
        clave = f.TxtUserPassword->text();
        d.reject();
        return 0;
    });
    QString cadena;
    EXPECT_THROW(VerificaConexion(true, QString(" "), cadena, 3), FinDelPrograma);
    ASSERT_FALSE(guion->mostrados().isEmpty());
    EXPECT_EQ(guion->mostrados()[0].titulo, "Control de Acceso");
    EXPECT_EQ(usuario, "");
    EXPECT_EQ(clave, "");
    // Nobody to log in as, with no password.
    EXPECT_EQ(gUsuarioLogeado, "");
    EXPECT_EQ(gPasswordUsuario, "");
}

// One line names a database file that does not exist, the other a server that does not answer.
// Both must end alike: a connection error box with its description, then the closing message.
TEST_F(Inicio, ServidorOBaseInexistentesAvisanYTerminan) {
    const QString lineas[] = {
        "@Server=local;@DbName=" + carpeta.filePath("otra.sqlite") + ";@Usuario=DEMO;@Password=demo;",
        QStringLiteral("@Server=pg:127.0.0.1:1;@DbName=EMPRESA;@Usuario=DEMO;@Password=demo;"),
    };
    for (const QString& linea : lineas) {
        // A script for each line, so the count of two boxes starts from zero every time.
        dlg::Guion g;
        // Answers the error box with No, declining another try.
        g.Responde(dlg::vbNo);
        LiberaGDB();
        EXPECT_THROW(Arranca(linea), FinDelPrograma) << linea.toStdString();
        ASSERT_EQ(g.mostrados().size(), 2) << linea.toStdString();
        EXPECT_EQ(g.mostrados()[0].titulo, " Error de Conexion a Base de Datos");
        EXPECT_TRUE(g.mostrados()[0].texto.contains("Descripcion: ")) << g.mostrados()[0].texto.toStdString();
        EXPECT_EQ(g.mostrados()[1].texto, "No se pudo conectar con la base de datos. La aplicación se cerrará.");
    }
}

// Register 7 is not in the demo, so showing the bar adds it to V_TA_CAJAS as "CAJA 7", under the
// id padded to four characters ("   7"). The second call must find that row instead of adding
// another, hence the count of 1.
TEST_F(Inicio, BarraDeEstadoYCajaFaltante) {
    Arranca(Linea("DEMO", "demo"));
    BarraEstadoPaneles barra;
    PreparaBarraEstado(&barra);
    barra.resize(1000, 20);
    gCaja = "7";
    MuestraBarraEstado(&barra, "hola");
    EXPECT_EQ(barra.Panel("SERVER")->text(), "Srv: local");
    EXPECT_EQ(barra.Panel("BASEDEDATOS")->text(), "Db: " + archivo);
    EXPECT_EQ(barra.Panel("USUARIO")->text(), "Uid: DEMO");
    EXPECT_EQ(barra.Panel("CAJA")->text(), "7 CAJA 7");
    EXPECT_EQ(barra.Panel("MENSAJE")->text(), "hola");
    EXPECT_EQ(barra.Panel("VERSION")->text(), "V." + VersionPrograma());
    EXPECT_EQ(barra.Panel("CAJA")->toolTip(), "7 CAJA 7");
    EXPECT_EQ(Valor("SELECT DESCRIPCION FROM V_TA_CAJAS WHERE IDCAJAS = '   7'").toString(), "CAJA 7");
    MuestraBarraEstado(&barra, "chau");
    EXPECT_EQ(barra.Panel("MENSAJE")->text(), "chau");
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM V_TA_CAJAS WHERE IDCAJAS = '   7'"), 1);
    BarraEstadoPaneles otra;
    PreparaBarraEstado(&otra);
    // With the globals empty, the bar falls back to register "1", which it also stores in gCaja,
    // and to the user of the database connection.
    gCaja.clear();
    gUsuarioLogeado.clear();
    MuestraBarraEstado(&otra, QString());
    EXPECT_EQ(gCaja, "1");
    EXPECT_EQ(otra.Panel("CAJA")->text(), "1 CAJA MOSTRADOR");
    EXPECT_EQ(otra.Panel("USUARIO")->text(), "Uid: " + gDB().gUsuario);
}

// Started without a command line, the dialog given the command line's four values opens the
// embedded demo company as the command line does, each demo user with their own password.
TEST_F(Inicio, ElDialogoEntraComoLaLineaDeComandos) {
    // The demo company by its name, in the data folder, as the README's command line opens it.
    identidad::FijaCarpetaDatos(carpeta.path());
    // A scope guard: the pointer is this only so that it is not null and the deleter runs; nothing
    // is freed. It restores the data folder even when an ASSERT leaves the test early.
    const std::unique_ptr<void, void (*)(void*)> restaura(this, [](void*) { identidad::FijaCarpetaDatos(QString()); });
    // The copy's name is what lets the short "ZELQUOR_DEMO" lead to a file in the data folder, as
    // the check of parametros().base confirms.
    ASSERT_TRUE(QFile::copy(archivo, carpeta.filePath("ZELQUOR_DEMO.sqlite")));
    struct Caso { const char* usuario; const char* clave; bool admin; };
    const Caso casos[] = {{"DEMO", "demo", true}, {"VENDEDOR1", "vendedor", false}};
    for (const Caso& c : casos) {
        for (const bool porDialogo : {false, true}) {
            SCOPED_TRACE(std::string(c.usuario) + (porDialogo ? " en el diálogo" : " en la línea de comandos"));
            // Each pass has to start cold. A connection still open would be reused, and the dialog
            // opens with the last user and password filled in, so leftovers could hide a
            // difference between the two ways in.
            LiberaGDB();
            LiberaGDBEstadisticas();
            gUsuarioLogeado.clear();
            gPasswordUsuario.clear();
            dlg::Guion g;
            QString linea = QStringLiteral(" ");
            if (porDialogo)
                g.RespondeModal([&](QDialog& d) {
                    return TecleaAcceso(d, {c.usuario, c.clave, "ZELQUOR_DEMO", "local"},
                                        c.admin ? QStringLiteral("frmAcceso") : QString());
                });
            else
                linea = QStringLiteral("@Server=local;@DbName=ZELQUOR_DEMO;@Usuario=%1;@Password=%2;@Caja=1;").arg(c.usuario, c.clave);
            ASSERT_NO_THROW(Arranca(linea)) << g.textos().join(" | ").toStdString();
            EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(" | ").toStdString();
            // The two ways differ only here: one dialog when the values are typed, none when they
            // come in the line.
            EXPECT_EQ(g.mostrados().size(), porDialogo ? 1 : 0);
            EXPECT_EQ(g.faltantes(), 0);
            EXPECT_TRUE(gDB().gOpenFlag);
            EXPECT_EQ(gDB().gCnn().parametros().base, carpeta.filePath("ZELQUOR_DEMO.sqlite"));
            EXPECT_EQ(gDB().gServidor, "local");
            EXPECT_EQ(gUsuarioLogeado, c.usuario);
            EXPECT_EQ(gDB().gEsAdmin, c.admin);
            // Looked up by id because the table gathers one row for every pass of the loops.
            EXPECT_EQ(Valor(QStringLiteral("SELECT USUARIO FROM CONTROL_ACCESO WHERE ID = %1").arg(gIdControlAcceso)).toString(),
                      c.usuario);
        }
    }
}

// The demo's databases (the company, its point of sale, the statistics) are made in the data
// folder the first time the desk logs in to the demo, by the command line or by the dialog; a
// login to a server, or to another embedded database, makes none.
TEST_F(Inicio, LasBasesDeLaDemoSoloAlEntrarALaDemo) {
    // A folder apart from the fixture's, which already holds .sqlite files that would show up in
    // the listing.
    QTemporaryDir datos;
    ASSERT_TRUE(datos.isValid());
    identidad::FijaCarpetaDatos(datos.path());
    // Declared after datos, so it is destroyed first: the data folder setting is put back before
    // the folder itself is removed.
    const std::unique_ptr<void, void (*)(void*)> restaura(this, [](void*) { identidad::FijaCarpetaDatos(QString()); });
    // Sorted by name, so the result can be compared directly with a list written in that order.
    const auto bases = [&] { return QDir(datos.path()).entryList({QStringLiteral("*.sqlite")}, QDir::Files, QDir::Name); };
    struct Caso {
        const char* regla;
        QString linea;          // the command line; blank: the dialog, given `dialogo`
        QStringList dialogo;    // user, password, database, server
    };
    // None of these is the demo: the first two name the demo's database but on a server, the
    // others are local with another name. It takes both the local server and the demo's name to
    // make the files.
    const Caso sinBases[] = {
        {"un servidor por el diálogo", QStringLiteral(" "), {"DEMO", "demo", "ZELQUOR_DEMO", "pg:127.0.0.1:1"}},
        {"un servidor por la línea de comandos", QStringLiteral("@Server=pg:127.0.0.1:1;@DbName=ZELQUOR_DEMO;@Usuario=DEMO;@Caja=1;"), {}},
        {"otra base embebida", QStringLiteral("@Server=local;@DbName=OTRA;@Usuario=DEMO;@Caja=1;"), {}},
        {"otra base embebida por el diálogo", QStringLiteral(" "), {"DEMO", "demo", "OTRA", "local"}},
    };
    for (const Caso& c : sinBases) {
        SCOPED_TRACE(c.regla);
        LiberaGDB();
        dlg::Guion g;
        if (!c.dialogo.isEmpty()) g.RespondeModal([&](QDialog& d) { return TecleaAcceso(d, c.dialogo); });
        g.Responde(dlg::vbNo);  // no second try
        // The dialog opens with the last user and password filled in.
        gUsuarioLogeado.clear();
        // The command lines of these cases have no @Password, so the password waits in the global;
        // the dialog cases type their own.
        gPasswordUsuario = c.dialogo.isEmpty() ? QStringLiteral("demo") : QString();
        EXPECT_THROW(Arranca(c.linea), FinDelPrograma);
        EXPECT_EQ(g.textos().last(), "No se pudo conectar con la base de datos. La aplicación se cerrará.");
        EXPECT_EQ(bases(), QStringList());
    }
    const QStringList tres{"XN_PCJXGACYBIYP.sqlite", "ZELQUOR_DEMO.sqlite", "ZELQUOR_DEMO_TPV1.sqlite"};
    // The demo by the command line: made, and logged in to.
    LiberaGDB();
    LiberaGDBEstadisticas();
    ASSERT_NO_THROW(Arranca(QStringLiteral("@Server=local;@DbName=ZELQUOR_DEMO;@Usuario=DEMO;@Password=demo;@Caja=1;")))
        << guion->textos().join(" | ").toStdString();
    EXPECT_EQ(bases(), tres);
    EXPECT_EQ(gUsuarioLogeado, "DEMO");
    EXPECT_TRUE(gDBEstadisticas().gOpenFlag);
    // By the dialog: what is missing is made again before the login.
    LiberaGDB();
    LiberaGDBEstadisticas();
    // Only one of the three is removed, so the full list afterwards shows that a partly present
    // demo is completed.
    ASSERT_TRUE(QFile::remove(datos.filePath(QStringLiteral("ZELQUOR_DEMO_TPV1.sqlite"))));
    gUsuarioLogeado.clear();
    gPasswordUsuario.clear();
    dlg::Guion g;
    g.RespondeModal([&](QDialog& d) { return TecleaAcceso(d, {"VENDEDOR1", "vendedor", "ZELQUOR_DEMO", "local"}); });
    ASSERT_NO_THROW(Arranca(QStringLiteral(" "))) << g.textos().join(" | ").toStdString();
    EXPECT_EQ(bases(), tres);
    EXPECT_EQ(gUsuarioLogeado, "VENDEDOR1");
    // Both connections are closed while datos still exists; Windows does not delete a file that is
    // open.
    LiberaGDB();
    LiberaGDBEstadisticas();
}

// A wrong password typed in the dialog is refused as on the command line, then asked again.
TEST_F(Inicio, ElDialogoConClaveMalaPideOtraVez) {
    // The actions are taken in order: the first fills the connection dialog with a wrong password,
    // the second corrects it in the dialog that follows. The single message shows that the refusal
    // is told once.
    guion->RespondeModal([this](QDialog& d) { return TecleaAcceso(d, {"VENDEDOR1", "mala", archivo, "local"}); });
    guion->RespondeModal(ClaveCorregida("VENDEDOR1", "vendedor"));
    Arranca(QStringLiteral(" "));
    EXPECT_EQ(guion->textos(), QStringList{"El usuario o clave en la base de datos es incorrecto!\r\nIntentelo nuevamente"});
    EXPECT_EQ(gUsuarioLogeado, "VENDEDOR1");
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM CONTROL_ACCESO"), 1);
}

// The desktop menu's start: the demo as its demo user until the INI file names this desk's
// company; then that company, the dialog asking for the user and password.
TEST_F(Inicio, ElMenuAbreLaDemoHastaQueHayaEmpresa) {
    // The section name is the machine and user pair, as in gMaquinaUsuario, with "BaseDeDatos"
    // joined on.
    const QString seccion = QStringLiteral("CAJA01|VENDEDOR1BaseDeDatos");
    struct Caso { const char* servidor; const char* base; bool empresa; };
    // A server alone does not make a company: the second row still starts the demo, and only
    // server and database together change that.
    const Caso casos[] = {{"", "", false}, {"pg:db:5432", "", false}, {"pg:db:5432", "EMPRESA", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.servidor) + "/" + c.base);
        ArchivoIni::GrabaValorIni(QStringLiteral("TQ417mx.INI"), seccion, QStringLiteral("Servidor"), c.servidor);
        ArchivoIni::GrabaValorIni(QStringLiteral("TQ417mx.INI"), seccion, QStringLiteral("DbName"), c.base);
        // PreparaInicioEscritorio can set both the password variable and the command line, so what
        // the previous row left is removed before each call.
        qunsetenv(kVariableClave);
        identidad::FijaLineaComando(QString());
        EXPECT_EQ(HayEmpresaConfigurada(), c.empresa);
        PreparaInicioEscritorio();
        if (!c.empresa) {
            EXPECT_EQ(identidad::LineaComando(), kLineaDemo);
            // The demo's password travels in the environment, where start-up picks it up and
            // removes it.
            EXPECT_EQ(qEnvironmentVariable(kVariableClave), "demo");
            continue;
        }
        EXPECT_FALSE(qEnvironmentVariableIsSet(kVariableClave));
        // The configured server and database come filled in from the INI file, but the user is
        // blank: no login is assumed for a real company.
        guion->RespondeModal([&](QDialog& d) {
            auto& f = static_cast<frmAcceso&>(d);
            EXPECT_EQ(f.TxtServidor->text(), c.servidor);
            EXPECT_EQ(f.TxtDbName->text(), c.base);
            EXPECT_EQ(f.TxtUserId->text(), "");
            d.reject();
            return 0;
        });
        EXPECT_THROW(Arranca(QString()), FinDelPrograma);
        EXPECT_EQ(guion->faltantes(), 0);
    }
    // The environment belongs to the whole test process, so a value left here would reach the
    // tests that run later.
    qunsetenv(kVariableClave);
}

TEST_F(Inicio, SegundaLlamadaNoReconectaPeroRegistraOtroAcceso) {
    Arranca(Linea("DEMO", "demo"));
    // The address is compared, not the contents: an equal pointer shows that the second start kept
    // the open connection. The access record is still written for each start.
    Conexion* antes = &gDB().gCnn();
    Arranca(Linea("DEMO", "demo"));
    EXPECT_EQ(&gDB().gCnn(), antes);
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM CONTROL_ACCESO"), 2);
}

// Because of the salt, ciphering the same password twice gives two different texts. A stored value
// can be checked only through ClaveUsuarioCoincide, never by ciphering again and comparing.
TEST(ClavesDeUsuario, DigestoSaladoQueIgnoraMayusculas) {
    const QString a = CifraClaveUsuario("Secreta");
    const QString b = CifraClaveUsuario("Secreta");
    EXPECT_NE(a, b);  // salted
    EXPECT_FALSE(a.contains("Secreta"));
    EXPECT_TRUE(ClaveUsuarioCoincide(a, "secreta"));
    EXPECT_TRUE(ClaveUsuarioCoincide(a, "SECRETA"));
    EXPECT_FALSE(ClaveUsuarioCoincide(a, "secreto"));
    EXPECT_FALSE(ClaveUsuarioCoincide("Secreta", "Secreta"));  // a stored clear text never matches
    // An empty stored value matches nothing, not even an empty password, so a user without a
    // digest cannot log in by leaving the field blank.
    EXPECT_FALSE(ClaveUsuarioCoincide("", ""));
}

}  // namespace
