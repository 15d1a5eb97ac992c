// Opening connections: the connection texts, the dialog, failures, reopening.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "sesion/frmAcceso.h"
#include "common/BaseDePrueba.h"

namespace {

using ConexionBD = BaseDePrueba;

// Nothing is opened here. ArmaCadenaConexion rebuilds gConnString from the current fields, so a
// change to gServidor or gExtended shows up only after calling it again, and repeated calls don't
// accumulate text.
TEST(CadenaConexion, FormasDeCadaMotor) {
    DB_Dll d;
    d.gServidor = "S";
    d.gDbName = "D";
    d.gUsuario = "U";
    d.gUserPassWord = "P";
    d.ArmaCadenaConexion();
    EXPECT_EQ(d.gConnString, "PROVIDER=SQLOLEDB;Server=S;Database =D;UId=U;Pwd=P;Connect Timeout=5;");
    // The text names SQLOLEDB, yet the engine is Sqlite: the engine comes from the server name, so
    // it can't be deduced from the provider in the text.
    EXPECT_EQ(d.motor(), Motor::Sqlite);
    d.gExtended = "Extra=1;";
    d.ArmaCadenaConexion();
    EXPECT_EQ(d.gConnString, "PROVIDER=SQLOLEDB;Server=S;Database =D;UId=U;Pwd=P;Connect Timeout=5;Extra=1;");
    // The numeral switches to the Oracle form, which has other keys and takes Data Source from
    // gDbName. Neither the server name nor the gExtended set above appears in it.
    d.gServidor = "#ORA";
    d.ArmaCadenaConexion();
    EXPECT_EQ(d.gConnString, "Provider=OraOLEDB.Oracle.1;Data Source=D;User Id=U;Password=P;");
    EXPECT_EQ(d.motor(), Motor::Oracle);
}

// The server name alone decides the engine. A numeral counts in any position (SRV#1), the pg:
// prefix matches in either case, and a name with no mark, even an empty one, falls to Sqlite.
TEST(CadenaConexion, MotorPorNombreDeServidor) {
    struct Caso { const char* servidor; Motor motor; };
    const Caso casos[] = {
        {"", Motor::Sqlite},         {"localhost", Motor::Sqlite},  {"#ORCL", Motor::Oracle},
        {"SRV#1", Motor::Oracle},    {"pg:127.0.0.1:5432", Motor::Postgres}, {"PG:db", Motor::Postgres},
        {"odbc:Ventas", Motor::Odbc},
    };
    for (const auto& c : casos) EXPECT_EQ(DB_Dll::MotorDeServidor(c.servidor), c.motor) << c.servidor;
}

// gDbName is left unset, so the path can come only from the text passed in. It is padded with
// spaces on both sides, and DefaultDatabase must come back without them.
TEST_F(ConexionBD, CadenaDadaTomaLaBaseDeElla) {
    if (EnPostgres()) GTEST_SKIP() << "abre otro objeto sobre el archivo de la base embebida";
    DB_Dll d;
    d.OpenServerADODB(false, 3, QStringLiteral("PROVIDER=SQLOLEDB;Server=;Database =  ") + archivo + QStringLiteral("  ;UId=x;"),
                      false, true);
    ASSERT_TRUE(d.gOpenFlag);
    EXPECT_EQ(d.gCnn().State(), Conexion::adStateOpen);
    EXPECT_EQ(d.gCnn().DefaultDatabase, archivo);
    EXPECT_TRUE(d.gEsAdmin);
}

// Only a row with ADMINISTRADOR = 1 grants the flag. Zero, NULL and a user with no row all give
// false, so incomplete data never makes an administrator. Each case uses a new DB_Dll, so no flag
// carries over from the previous one.
TEST_F(ConexionBD, AdministradorSegunLaTablaDeUsuarios) {
    if (EnPostgres()) GTEST_SKIP() << "abre otro objeto sobre el archivo de la base embebida";
    Ejecuta("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, ADMINISTRADOR) VALUES ('JEFE', 'G', 1)");
    Ejecuta("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, ADMINISTRADOR) VALUES ('CAJERO', 'G', 0)");
    Ejecuta("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, ADMINISTRADOR) VALUES ('RARO', 'G', NULL)");
    struct Caso { const char* usuario; bool admin; };
    const Caso casos[] = {{"JEFE", true}, {"CAJERO", false}, {"RARO", false}, {"NADIE", false}};
    for (const auto& c : casos) {
        DB_Dll d;
        d.gDbName = archivo;
        d.gUsuario = c.usuario;
        d.OpenServerADODB();
        ASSERT_TRUE(d.gOpenFlag);
        EXPECT_EQ(d.gEsAdmin, c.admin) << c.usuario;
    }
}

TEST_F(ConexionBD, ConfidencialidadDeLaBase) {
    if (EnPostgres()) GTEST_SKIP() << "abre otro objeto sobre el archivo de la base embebida";
    // The value is stored in lower case, and "si" must still count as a yes.
    Ejecuta("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('SS_CONFIDENCIALIDAD', 'si')");
    DB_Dll d;
    d.gDbName = archivo;
    d.OpenServerADODB(false, 3, QString(), false);
    EXPECT_TRUE(d.Confidencial());
}

TEST_F(ConexionBD, DialogoCanceladoNoAbre) {
    DB_Dll d;
    d.gDbName = archivo;
    // The answer is queued before the call because the dialog runs inside OpenServerADODB, which
    // doesn't return until it is closed.
    guion->RespondeModal([](QDialog& dlg) {
        dlg.reject();
        return 0;
    });
    d.OpenServerADODB(true);
    EXPECT_FALSE(d.gOpenFlag);
    EXPECT_EQ(d.gCnn().State(), Conexion::adStateClosed);
}

// Choosing index 1 adds the numeral only when it is missing, so "#SRV" doesn't become "##SRV". The
// third case shows that the provider follows the combo box: index 0 gives SQLOLEDB even though the
// name keeps its numeral.
TEST_F(ConexionBD, DialogoCopiaLosDatosYOracleAgregaNumeral) {
    struct Caso { const char* servidor; int motor; const char* esperado; const char* proveedor; };
    const Caso casos[] = {
        {"SRV", 1, "#SRV", "OraOLEDB.Oracle.1"},
        {"#SRV", 1, "#SRV", "OraOLEDB.Oracle.1"},
        {"#SRV", 0, "#SRV", "SQLOLEDB"},
    };
    for (const auto& c : casos) {
        DB_Dll d;
        d.gServidor = "viejo";
        guion->RespondeModal([&](QDialog& dlg) {
            auto& f = static_cast<frmAcceso&>(dlg);
            // The dialog must start from the object's own data, so these checks come before the
            // fields are overwritten.
            EXPECT_EQ(f.TxtServidor->text(), "viejo");
            EXPECT_EQ(f.CboPlataformaDB->currentIndex(), 0);
            f.TxtServidor->setText(c.servidor);
            f.TxtDbName->setText("BASE");
            f.TxtUserId->setText("U");
            f.CboPlataformaDB->setCurrentIndex(c.motor);
            f.bcAceptar->click();
            return 1;
        });
        // Oracle has no driver here: the failure comes back as a plain error box.
        guion->Responde(dlg::vbNo);
        d.OpenServerADODB(true);
        // The accepted values stay in the object although the connection failed.
        EXPECT_EQ(d.gServidor, c.esperado);
        EXPECT_EQ(d.gProveedor, c.proveedor);
        EXPECT_EQ(d.gDbName, "BASE");
    }
}

TEST_F(ConexionBD, BaseInexistentePreguntaYPermiteCorregir) {
    if (EnPostgres()) GTEST_SKIP() << "abre otro objeto sobre el archivo de la base embebida";
    DB_Dll d;
    d.gDbName = carpeta.filePath("no-existe.sqlite");
    // Two answers are needed, in this order: Yes to the error box, then the dialog where the path
    // is corrected. The open is then tried again with the new path.
    guion->Responde(dlg::vbYes);
    guion->RespondeModal([&](QDialog& dlg) {
        static_cast<frmAcceso&>(dlg).TxtDbName->setText(archivo);
        static_cast<frmAcceso&>(dlg).bcAceptar->click();
        return 1;
    });
    d.OpenServerADODB(false, 3, QString(), false);
    ASSERT_TRUE(d.gOpenFlag);
    EXPECT_EQ(d.gCnn().State(), Conexion::adStateOpen);
    // This guards the index below: without a recorded box, reading element 0 would be out of
    // range.
    ASSERT_GE(guion->mostrados().size(), 1);
    const auto& caja = guion->mostrados()[0];
    EXPECT_EQ(caja.titulo, " Error de Conexion a Base de Datos");
    EXPECT_TRUE(caja.texto.startsWith(" Estado de Sql: ")) << caja.texto.toStdString();
    EXPECT_TRUE(caja.texto.endsWith("\r - Desea Intentarlo Nuevamente??? "));
    EXPECT_EQ(caja.botones, dlg::vbYesNo | dlg::vbCritical);
}

TEST_F(ConexionBD, BaseInexistenteSinReintentoQuedaCerrada) {
    DB_Dll d;
    d.gDbName = carpeta.filePath("no-existe.sqlite");
    guion->Responde(dlg::vbNo);
    d.OpenServerADODB();
    EXPECT_FALSE(d.gOpenFlag);
    // No answer is queued for this object. With the last argument false, the failure is expected
    // to end without asking.
    DB_Dll silencioso;
    silencioso.gDbName = carpeta.filePath("no-existe.sqlite");
    silencioso.OpenServerADODB(false, 3, QString(), true, false);
    EXPECT_FALSE(silencioso.gOpenFlag);
    // SQLite by default creates a missing file when opening it. An empty file left by the first
    // attempt would let a later one succeed on a database without tables.
    EXPECT_FALSE(QFileInfo::exists(carpeta.filePath("no-existe.sqlite")));
}

// An object that was never opened has nothing to reconnect to and reports false. One whose
// connection was closed directly can open again from the data it holds.
TEST_F(ConexionBD, Reapertura) {
    DB_Dll nunca;
    EXPECT_FALSE(nunca.ReintentaConectar());
    db->gCnn().Close();
    EXPECT_TRUE(db->ReintentaConectar());
    EXPECT_TRUE(db->gOpenFlag);
    // The timeout is checked again because reopening must leave the connection configured, not
    // merely open. The table lookup that follows proves that it answers queries.
    EXPECT_EQ(db->gCnn().CommandTimeout, 10);
    EXPECT_TRUE(db->ExisteTablaDB("TA_USUARIOS"));
}

TEST_F(ConexionBD, ArchivoLocalElegidoEnElDialogo) {
    if (EnPostgres()) GTEST_SKIP() << "abre otro objeto sobre el archivo de la base embebida";
    DB_Dll d;
    d.gProveedor = DB_Dll::pJETOLEDB40();
    guion->RespondeArchivo(archivo);
    d.OpenLocalADODB();
    EXPECT_EQ(d.gDbName, archivo);
    EXPECT_EQ(d.gCnn().State(), Conexion::adStateOpen);
    EXPECT_EQ(d.gConnString, "PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =" + archivo + ";User Id=;Password=;");
    // The file dialog is recorded in the same list as the message boxes, with its filter as the
    // text.
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_EQ(guion->mostrados()[0].titulo, "Buscar Base de Datos");
    EXPECT_EQ(guion->mostrados()[0].texto, "Base de Datos de Microsoft Access |*.MDB");
    DB_Dll cancelado;
    // The second argument makes the scripted dialog count as cancelled. A fresh object is used so
    // that the closed state can't be confused with the connection opened above.
    guion->RespondeArchivo(QString(), true);
    cancelado.OpenLocalADODB();
    EXPECT_EQ(cancelado.gCnn().State(), Conexion::adStateClosed);
}

}  // namespace
