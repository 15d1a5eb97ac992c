// Statements and recordsets: synonyms, batches, errors and SQL Server's comparison rules.
#include "common/BaseDePrueba.h"
#include "platform/utilidades/Identidad.h"

namespace {

using Sentencias = BaseDePrueba;

// Each row rewrites one text under a given user kind, confidential flag and program name. A plain
// table name may gain the SS_ prefix of its synonym, while an @Admin_ prefix is dropped and leaves
// the bare table name.
TEST_F(Sentencias, ReglaDeSinonimos) {
    struct Caso { bool admin; bool confidencial; const char* programa; const char* entrada; const char* salida; };
    // What follows a name matters: for the same user, ma_cuentas before WHERE becomes
    // SS_MA_CUENTAS, but before an alias or at the end of the text it stays. The prefix is not a
    // plain paste either, since AC_CUENTASDIARIO_CCOSTO gains an underscore inside. V_TA_DEPOSITO
    // is rewritten under ZelquorMain and left under ZelquorFichaStock. In the last row the marker
    // is dropped in either case and when doubled, yet @@TRANCOUNT and a bare @Admin, which lacks
    // the underscore, remain.
    const Caso casos[] = {
        {false, false, "ZelquorMain", "SELECT * FROM MA_CUENTAS WHERE Codigo = 'C1'", "SELECT * FROM SS_MA_CUENTAS WHERE Codigo = 'C1'"},
        {false, false, "ZelquorMain", "SELECT * FROM ma_cuentas a, MV_ASIENTOS b", "SELECT * FROM ma_cuentas a, MV_ASIENTOS b"},
        {false, true, "ZelquorMain", "SELECT * FROM MA_CUENTAS , MV_ASIENTOS WHERE 1=1",
         "SELECT * FROM SS_MA_CUENTAS , SS_MV_ASIENTOS WHERE 1=1"},
        {false, false, "ZelquorMain", "SELECT * FROM @Admin_MA_CUENTAS WHERE 1=1", "SELECT * FROM MA_CUENTAS WHERE 1=1"},
        {false, false, "ZelquorMain", "SELECT * FROM @ADMIN_V_TA_CAJAS WHERE 1=1", "SELECT * FROM V_TA_CAJAS WHERE 1=1"},
        {false, false, "ZelquorMain", "SELECT * FROM MA_CUENTAS", "SELECT * FROM MA_CUENTAS"},
        {false, false, "ZelquorMain", "SELECT * FROM ma_cuentas WHERE 1=1", "SELECT * FROM SS_MA_CUENTAS WHERE 1=1"},
        {false, false, "ZelquorMain", "SELECT * FROM AC_CUENTASDIARIO_CCOSTO WHERE 1=1",
         "SELECT * FROM SS_AC_CUENTAS_DIARIO_CCOSTO WHERE 1=1"},
        {false, false, "ZelquorMain", "SELECT x FROM (V_TA_DEPOSITO.x) ,V_TA_FAMILIAS.y",
         "SELECT x FROM (SS_V_TA_DEPOSITO.x) ,SS_V_TA_FAMILIAS.y"},
        {false, false, "ZelquorFichaStock", "SELECT * FROM V_TA_DEPOSITO WHERE 1=1", "SELECT * FROM V_TA_DEPOSITO WHERE 1=1"},
        {false, false, "ZelquorMain", "SELECT {MA_CUENTAS.x} FROM T", "SELECT {SS_MA_CUENTAS.x} FROM T"},
        {true, true, "ZelquorMain", "SELECT * FROM MA_CUENTAS , @Admin_MV_ASIENTOS WHERE 1=1",
         "SELECT * FROM MA_CUENTAS , MV_ASIENTOS WHERE 1=1"},
        {true, false, "ZelquorMain", "@admin_A, @ADMIN_@Admin_B, @@TRANCOUNT, @Admin", "A, B, @@TRANCOUNT, @Admin"},
    };
    for (const auto& c : casos) {
        // All three settings outlive one pass of the loop, so every row sets each of them;
        // otherwise a row would run under the user, flag or program of the row before.
        db->gEsAdmin = c.admin;
        db->FijaConfidencial(c.confidencial);
        identidad::FijaNombreArchivoPrograma(QString::fromUtf8(c.programa));
        EXPECT_EQ(db->SS_TSinonimos(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.salida)) << c.entrada;
    }
}

TEST_F(Sentencias, AbrirRecordsetDevuelveElTextoReescritoYAbre) {
    db->gEsAdmin = false;
    Ejecuta(QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO) VALUES ('A', 'G')"));
    // The text sits in a named variable because AbrirRecordset writes its rewritten form back into
    // it, which is checked below.
    QString sql = QStringLiteral("SELECT * FROM @Admin_TA_USUARIOS with(nolock) WHERE NOMBRE = 'a'");
    Recordset rs;
    db->AbrirRecordset(sql, rs);
    EXPECT_EQ(sql, "SELECT * FROM TA_USUARIOS with(nolock) WHERE NOMBRE = 'a'");
    ASSERT_EQ(rs.State(), Recordset::adStateOpen);
    // The stored name is 'A' and the filter says 'a', so a row here also shows that the comparison
    // ignores case. The lower-case field name below does the same for column lookup.
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Texto("grupo"), "G");
    // Reopening an open recordset closes it first.
    QString otra = QStringLiteral("SELECT NOMBRE FROM TA_USUARIOS WHERE NOMBRE = 'zz'");
    db->AbrirRecordset(otra, rs);
    // Eof and Bof true together mean an empty result. The first query's row must not linger in the
    // reused recordset.
    EXPECT_TRUE(rs.Eof());
    EXPECT_TRUE(rs.Bof());
}

// The accounts a non-administrator reads through their synonym: the desk's mark of a customer's
// account (a code that begins with the customers' title) writes the table itself.
TEST_F(Sentencias, ActualizacionDeUnNoAdministradorVaALaTablaMisma) {
    db->gEsAdmin = false;
    // With this flag on and no administrator, a SELECT on MA_CUENTAS would be turned to
    // SS_MA_CUENTAS, as the synonym table above shows; the UPDATE has to keep the plain name under
    // the same settings.
    db->FijaConfidencial(true);
    QString sql = QStringLiteral("UPDATE MA_CUENTAS SET TIPOVISTA = 'CL' WHERE CODIGO = 'CLI00077' ");
    // Any earlier title is removed first, so that 'CLI' is the one value in force and the code
    // CLI00077 counts as a customer's account.
    Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'TituloClientes'"));
    Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'TituloClientes', 'CLI')"));
    Ejecuta(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ('CLI00077', 'CLIENTE')"));
    long long n = 0;
    ASSERT_TRUE(db->EjecutaConsultaSQL(sql, &n));
    // The text is compared whole, trailing blank included, so any rewriting would show. The count
    // and the stored value then prove that the row was really changed.
    EXPECT_EQ(sql, "UPDATE MA_CUENTAS SET TIPOVISTA = 'CL' WHERE CODIGO = 'CLI00077' ");
    EXPECT_EQ(n, 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT TIPOVISTA FROM MA_CUENTAS WHERE CODIGO = 'CLI00077'")).toString(), "CL");
}

// The statements write codes the desk adds from a search box (countries).
TEST_F(Sentencias, ClaveDuplicadaEsError2627SinCaja) {
    DaTarea(QStringLiteral("D010301"));  // the desk adds countries from a search box
    Ejecuta(QStringLiteral("INSERT INTO TA_PAISES (CODIGO, DESCRIPCION) VALUES ('X', '1')"));
    // 'x ' collides with the stored 'X' because key comparison ignores case and trailing blanks.
    // The call reports the failure by returning false and leaves the details in the connection's
    // Errors.
    EXPECT_FALSE(db->EjecutaConsultaSQL(QStringLiteral("INSERT INTO TA_PAISES (CODIGO, DESCRIPCION) VALUES ('x ', '2')")));
    ASSERT_EQ(db->gCnn().Errors.size(), 1);
    EXPECT_EQ(db->gCnn().Errors[0].NativeError, 2627);
    EXPECT_EQ(db->gCnn().Errors[0].Number, errbd::kViolacionIntegridad);
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

TEST_F(Sentencias, NumerosDeErrorDeCadaFalla) {
    DaTarea(QStringLiteral("D010301"));  // the desk adds countries from a search box
    struct Caso { const char* sql; long long numero; long long nativo; bool caja; };
    // Number gives the broad class and NativeError the exact SQL Server cause. An unknown column
    // (207) and a syntax error (102) share kErrorComando, so only the native number tells them
    // apart, while a missing table has a class of its own.
    const Caso casos[] = {
        {"INSERT INTO TA_PAISES (CODIGO, DESCRIPCION) VALUES (NULL, 'G')", errbd::kViolacionIntegridad, 515, false},
        {"SELECT * FROM NO_EXISTE", errbd::kTablaInexistente, 208, false},
        {"SELECT NADA FROM TA_USUARIOS", errbd::kErrorComando, 207, false},
        {"SELEC * FROM TA_USUARIOS", errbd::kErrorComando, 102, false},
    };
    for (const auto& c : casos) {
        EXPECT_FALSE(db->EjecutaConsultaSQL(QString::fromUtf8(c.sql))) << c.sql;
        // The list must not be empty before its first entry is read. Since entry 0 is checked
        // after every statement, an error left by the previous one may not stay at the front.
        ASSERT_FALSE(db->gCnn().Errors.isEmpty()) << c.sql;
        EXPECT_EQ(db->gCnn().Errors[0].Number, c.numero) << c.sql;
        EXPECT_EQ(db->gCnn().Errors[0].NativeError, c.nativo) << c.sql;
    }
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

TEST_F(Sentencias, LoteConErrorEnElMedioSeDetieneAhi) {
    DaTarea(QStringLiteral("D010301"));  // the desk adds countries from a search box
    // This row makes the second statement of the batch fail on its key. Its description '0'
    // differs from the batch's '2', so the check below can tell that it was not overwritten.
    Ejecuta(QStringLiteral("INSERT INTO TA_PAISES (CODIGO, DESCRIPCION) VALUES ('B', '0')"));
    // The carriage returns separate the statements, which run in order as one text.
    const QString lote = QStringLiteral(
        "INSERT INTO TA_PAISES (CODIGO, DESCRIPCION) VALUES ('A', '1')\r"
        "INSERT INTO TA_PAISES (CODIGO, DESCRIPCION) VALUES ('B', '2')\r"
        "INSERT INTO TA_PAISES (CODIGO, DESCRIPCION) VALUES ('C', '3')");
    EXPECT_FALSE(db->EjecutaConsultaSQL(lote));
    EXPECT_EQ(db->gCnn().Errors.value(0).NativeError, 2627);
    // Without a transaction, what ran before the error stays: A is stored, B keeps its old
    // description and C is not reached.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TA_PAISES WHERE CODIGO = 'A'")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT DESCRIPCION FROM TA_PAISES WHERE CODIGO = 'B'")).toString(), "0");
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TA_PAISES WHERE CODIGO = 'C'")).toInt(), 0);
}

TEST_F(Sentencias, LoteEnTransaccionSeDeshaceEntero) {
    DaTarea(QStringLiteral("D010301"));  // the desk adds countries from a search box
    const QString lote = QStringLiteral(
        "BEGIN TRANSACTION \r"
        "INSERT INTO TA_PAISES (CODIGO, DESCRIPCION) VALUES ('A', '1')\r"
        "INSERT INTO TA_PAISES (CODIGO, DESCRIPCION) VALUES ('A', '2')");
    EXPECT_FALSE(db->EjecutaConsultaSQL(lote));
    // The failed insert does not end the transaction. It stays open at level 1 with the first 'A'
    // pending, so the caller has to send the rollback itself.
    EXPECT_EQ(db->gCnn().NivelTransaccion(), 1);
    EXPECT_TRUE(guion->mostrados().isEmpty());  // a text with TRANS never shows a box
    ASSERT_TRUE(db->EjecutaConsultaSQL(QStringLiteral("ROLLBACK TRANSACTION")));
    EXPECT_EQ(db->gCnn().NivelTransaccion(), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TA_PAISES WHERE CODIGO = 'A'")).toInt(), 0);

    // The same key goes in again. Had the first 'A' survived the rollback, this batch would fail
    // as a duplicate instead of leaving one row.
    ASSERT_TRUE(db->EjecutaConsultaSQL(QStringLiteral(
        "BEGIN TRANSACTION \rINSERT INTO TA_PAISES (CODIGO, DESCRIPCION) VALUES ('A', '1')\rCOMMIT TRANSACTION")));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TA_PAISES WHERE CODIGO = 'A'")).toInt(), 1);
}

TEST_F(Sentencias, FormasQueCumpleLaCapaDeDatos) {
    Recordset rs;
    ASSERT_TRUE(db->EjecutaConsultaSQL(QStringLiteral("BEGIN TRANSACTION")));
    // The second argument receives the affected row count and may be null; the third receives the
    // result. The count of 1 comes from the BEGIN sent in the previous call, so transaction state
    // carries over between calls on the connection.
    ASSERT_TRUE(db->EjecutaConsultaSQL(QStringLiteral("SELECT @@TRANCOUNT"), nullptr, &rs));
    EXPECT_EQ(rs.Campo(0).toInt(), 1);
    const QString si = QStringLiteral(
        "IF NOT EXISTS(SELECT 1 FROM TA_CONFIGURACION WHERE CLAVE = 'ORLOCORE_IDBASE') INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'ORLOCORE_IDBASE', '27')");
    ASSERT_TRUE(db->EjecutaConsultaSQL(si));
    ASSERT_TRUE(db->EjecutaConsultaSQL(si));  // the second time it exists: nothing inserted
    ASSERT_TRUE(db->EjecutaConsultaSQL(QStringLiteral("COMMIT TRANSACTION")));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE CLAVE = 'ORLOCORE_IDBASE'")).toInt(), 1);
    // A setting the desk adds and changes (a field colour).
    const QString siNo = QStringLiteral(
        "if exists (select * from ta_configuracion where clave = 'CFONDO') UPDATE TA_CONFIGURACION SET VALOR = VALOR + '1' WHERE CLAVE = 'CFONDO' "
        "else insert into TA_CONFIGURACION (GRUPO, CLAVE, VALOR) values ('DATOS', 'CFONDO', '1')");
    // The first run finds no row and takes the else branch, storing '1'. The second takes the
    // update, where + joins text, so the value becomes '11' and not 2.
    ASSERT_TRUE(db->EjecutaConsultaSQL(siNo));
    ASSERT_TRUE(db->EjecutaConsultaSQL(siNo));
    EXPECT_EQ(Valor(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'CFONDO'")).toString(), "11");
    // The identity the start-up reads back after it records the user's entry.
    ASSERT_TRUE(db->EjecutaConsultaSQL(QStringLiteral("INSERT INTO CONTROL_ACCESO (MAQUINA, USUARIO, NOMBREUSUARIO) VALUES ('x', 'DEMO', 'DEMO')")));
    // @@IDENTITY holds the last identity generated on this connection, so no other insert may come
    // between the one above and this read. It must match the highest ID, that of the row just
    // added.
    ASSERT_TRUE(db->EjecutaConsultaSQL(QStringLiteral("SELECT @@IDENTITY AS ID FROM CONTROL_ACCESO"), nullptr, &rs));
    EXPECT_EQ(rs.Campo("ID").toInt(), Valor(QStringLiteral("SELECT MAX(ID) FROM CONTROL_ACCESO")).toInt());
    EXPECT_FALSE(db->EjecutaConsultaSQL(QStringLiteral("exec KV_NO_EXISTE 'a'")));
    EXPECT_EQ(db->gCnn().Errors.value(0).NativeError, 2812);
}

TEST_F(Sentencias, ComparacionesComoSqlServer) {
    Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'MAXDTO', 'CAMIÓN')"));
    Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'TC', 'FC')"));
    Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'COD9', '   9')"));
    Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'COD12', '  12')"));
    struct Caso { const char* condicion; int filas; };
    // The counts assume that the four rows above are the whole table: <> 'maxdto' gives 3 for that
    // reason. Trailing blanks are ignored and leading ones count, so 'MAXDTO   ' matches, '
    // MAXDTO' does not, and '9' misses the stored '   9'. LIKE ignores case but not accents:
    // 'CAMION' fails, while the _ in 'CAMI_N' stands for the Ó.
    const Caso casos[] = {
        {"CLAVE = 'MaxDto'", 1},
        {"CLAVE = 'MAXDTO   '", 1},
        {"CLAVE = ' MAXDTO'", 0},
        {"CLAVE <> 'maxdto'", 3},
        {"CLAVE IN ('maxdto', 'tc ')", 2},
        {"VALOR = 'FC '", 1},
        {"VALOR LIKE 'fc'", 1},
        {"VALOR LIKE '%camión%'", 1},
        {"VALOR LIKE 'CAMION'", 0},
        {"VALOR LIKE 'CAMI_N'", 1},
        {"VALOR LIKE '[a-c]%'", 1},
        {"VALOR = '9'", 0},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE ") + QString::fromUtf8(c.condicion)).toInt(),
                  c.filas)
            << c.condicion;
    }
    // Right-aligned numeric codes order by value: the largest code is the largest number.
    EXPECT_EQ(Valor(QStringLiteral("SELECT MAX(VALOR) FROM TA_CONFIGURACION WHERE CLAVE LIKE 'COD%'")).toString(), "  12");
}

TEST_F(Sentencias, ConexionPerdidaPreguntaYTerminaSiNoSeReconecta) {
    if (EnPostgres()) GTEST_SKIP() << "reabre un archivo embebido; en PostgreSQL lo prueba PerdidaDeServidor";
    db->gCnn().Close();
    db->gConnString = QStringLiteral("PROVIDER=SQLOLEDB;Server=;Database =") + carpeta.filePath("no-existe.sqlite") +
                      QStringLiteral(";UId=;Pwd=;");
    // The connection keeps its own copy of the string, so both are pointed at the file that does
    // not exist.
    db->gCnn().ConnectionString = db->gConnString;
    // The answer is queued before the call, since the box is answered while the statement is still
    // running.
    guion->Responde(dlg::vbNo);
    // Answering No ends the program, which arrives here as an exception, so the test can go on to
    // inspect the box.
    EXPECT_THROW(db->EjecutaConsultaSQL(QStringLiteral("DELETE TA_USUARIOS WHERE NOMBRE = 'X'")), FinDelPrograma);
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_EQ(guion->mostrados()[0].texto,
              "SE PERDIÓ LA CONEXION CON EL SERVIDOR. () \r\n\r\n¿Querés que intentemos reconectar (Sí) \r\no cerrar la aplicación (No)?");
    EXPECT_EQ(guion->mostrados()[0].titulo, "Conexión a la base de datos");
}

}  // namespace

namespace {

using Transacciones = BaseDePrueba;

TEST_F(Transacciones, GuardaDeshaceLoQueNoSeConfirma) {
    DaTarea(QStringLiteral("D010301"));  // the desk adds countries from a search box
    const QString inserta = QStringLiteral("INSERT INTO TA_PAISES (CODIGO, DESCRIPCION) VALUES ('%1', '1')");
    try {
        GuardaTransaccion t(db->gCnn());
        db->gCnn().Execute(inserta.arg("DESH"));
        // Execute throws where EjecutaConsultaSQL would return false. Confirma is skipped and the
        // guard is destroyed before the catch body runs, which undoes the first insert too; hence
        // level 0 and no 'DESH' row below.
        db->gCnn().Execute(inserta.arg("DESH"));  // duplicate key: leaves the scope by an error
        t.Confirma();
        FAIL() << "se esperaba la clave duplicada";
    } catch (const ExcepcionBD& e) {
        EXPECT_EQ(e.error.NativeError, 2627);
    }
    EXPECT_EQ(db->gCnn().NivelTransaccion(), 0);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TA_PAISES WHERE CODIGO = 'DESH'").toInt(), 0);
    {
        // The inner braces end the guard's life before the checks. Once confirmed, its destruction
        // must leave the row in place.
        GuardaTransaccion t(db->gCnn());
        db->gCnn().Execute(inserta.arg("CONF"));
        t.Confirma();
    }
    EXPECT_EQ(db->gCnn().NivelTransaccion(), 0);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TA_PAISES WHERE CODIGO = 'CONF'").toInt(), 1);
}

}  // namespace
