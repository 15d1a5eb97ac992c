// Statement lists run as one transaction.
#include <QSqlError>
#include <QSqlQuery>

#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"

namespace {

// The lists write a keyed table of the test's own: what runs them is the data core, whatever
// the rows mean.
class Scripts : public BaseDePrueba {
protected:
    // The base fixture goes first because it provides the database. Clearing the recorded
    // statements comes last, so that Construidas() starts a test holding only what that test runs:
    // one test expects its batch to be the first entry, another expects no entry.
    void SetUp() override {
        BaseDePrueba::SetUp();
        // A skip or fatal failure inside the base SetUp returns only from that function, so it is
        // checked here before the database is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecuta(QStringLiteral("CREATE TABLE ZQ_LOTE (CLAVE VARCHAR(10) NOT NULL PRIMARY KEY, VALOR VARCHAR(10))"));
        DaACajeros(QStringLiteral("ZQ_LOTE"), QStringLiteral("SELECT, INSERT"));
        LimpiaSentencias();
    }
};

// Both arguments are pasted between quotes as they come: keep them free of quotes and within the
// column's ten characters. The same key twice breaks the primary key, which is how the tests
// provoke a failure.
QString Inserta(const char* clave, const char* valor = "1") {
    return QStringLiteral("INSERT INTO ZQ_LOTE (CLAVE, VALOR) VALUES ('%1', '%2')").arg(QString::fromUtf8(clave), QString::fromUtf8(valor));
}

TEST_F(Scripts, LoteCorrectoSeConfirma) {
    // The outputs start at values opposite to the expected ones, so the checks pass only if the
    // call writes them.
    bool fallo = true;
    long long nativo = -1;
    QString lote;
    GActualizarDatoScript({Inserta("A"), "   ", Inserta("B")}, fallo, nativo, false, false, &lote);
    EXPECT_FALSE(fallo);
    EXPECT_EQ(nativo, 0);
    // The blank entry leaves no trace in the batch: the opening with its three returns, then each
    // real statement followed by one.
    EXPECT_EQ(lote, "BEGIN TRANSACTION \r\r\r" + Inserta("A") + "\r" + Inserta("B") + "\r");
    EXPECT_EQ(Construidas().first(), lote);
    // The COMMIT travels as a statement of its own after the batch, and is not part of the text
    // handed back in lote.
    EXPECT_EQ(Construidas().last(), "COMMIT TRANSACTION");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM ZQ_LOTE WHERE CLAVE IN ('A', 'B')").toInt(), 2);
    EXPECT_EQ(db->gCnn().NivelTransaccion(), 0);
}

TEST_F(Scripts, LoteVacioNoEnviaNada) {
    bool fallo = true;
    long long nativo = 77;
    GActualizarDatoScript({"", "  "}, fallo, nativo);
    EXPECT_FALSE(fallo);
    // With nothing to run, fallo is cleared but nativo keeps the caller's 77, so nativo means
    // something only after looking at fallo.
    EXPECT_EQ(nativo, 77);
    EXPECT_TRUE(Construidas().isEmpty());
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

TEST_F(Scripts, FallaEnLaTerceraNoDejaNadaYRegistraUnaFila) {
    // The key C is taken beforehand, so A and B go in and the third insert hits the primary key.
    Ejecuta(Inserta("C", "viejo"));
    bool fallo = false;
    long long nativo = 0;
    QString textoError;
    GActualizarDatoScript({Inserta("A"), Inserta("B"), Inserta("C")}, fallo, nativo, false, false, nullptr, &textoError);
    EXPECT_TRUE(fallo);
    EXPECT_EQ(nativo, 2627);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM ZQ_LOTE WHERE CLAVE IN ('A', 'B')").toInt(), 0);
    // Still "viejo" and not the "1" of the failed insert.
    EXPECT_EQ(Valor("SELECT VALOR FROM ZQ_LOTE WHERE CLAVE = 'C'").toString(), "viejo");
    // The error row outlives the rollback that removed A and B.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM AUX_ERR").toInt(), 1);
    EXPECT_EQ(Valor("SELECT ERROR FROM AUX_ERR").toInt(), 2627);
    EXPECT_TRUE(Valor("SELECT SQL FROM AUX_ERR").toString().startsWith("BEGIN TRANSACTION \r\r\r"));
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_EQ(guion->mostrados()[0].titulo, "Aviso al Operador!");
    EXPECT_TRUE(guion->mostrados()[0].texto.startsWith("2627 : "));
    EXPECT_TRUE(guion->mostrados()[0].texto.endsWith("\r\n"));
    EXPECT_EQ(textoError, guion->mostrados()[0].texto);
    EXPECT_EQ(db->gCnn().NivelTransaccion(), 0);
}

TEST_F(Scripts, DuplicadoSilencioso) {
    Ejecuta(Inserta("A"));
    bool fallo = false;
    long long nativo = 0;
    QString textoError;
    // With the fourth argument true the duplicate is still a failure and still logged, but no
    // dialog appears, and the text comes back without the number in front.
    GActualizarDatoScript({Inserta("A")}, fallo, nativo, true, false, nullptr, &textoError);
    EXPECT_TRUE(fallo);
    EXPECT_EQ(nativo, 2627);
    EXPECT_TRUE(guion->mostrados().isEmpty());
    EXPECT_FALSE(textoError.isEmpty());
    EXPECT_FALSE(textoError.startsWith("2627 : "));
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM AUX_ERR").toInt(), 1);
}

// The string is both input and output: the statement goes in, and the closing command that was
// used comes out. Running the insert again therefore needs a fresh string.
TEST_F(Scripts, SegundaFormaDejaElCierreEnElTexto) {
    bool fallo = true;
    long long nativo = -1;
    QString s = Inserta("Z");
    gActualizarDatosScript2(s, fallo, nativo);
    EXPECT_FALSE(fallo);
    EXPECT_EQ(s, "COMMIT TRANSACTION");
    QString d = Inserta("Z");
    gActualizarDatosScript2(d, fallo, nativo);
    EXPECT_TRUE(fallo);
    EXPECT_EQ(nativo, 2627);
    EXPECT_EQ(d, "ROLLBACK TRANSACTION");
    EXPECT_EQ(guion->mostrados().size(), 1);
}

TEST_F(Scripts, SinConexionEsUnaFallaYNuncaSeConfirma) {
    db->gCnn().Close();
    db->gConnString = QStringLiteral("PROVIDER=SQLOLEDB;Server=;Database =") + carpeta.filePath("no-existe.sqlite") + ";";
    // Both the program's string and the connection's own are replaced, so neither leads back to
    // the test's database.
    db->gCnn().ConnectionString = db->gConnString;
    // The server does not come back and the user closes the program: nothing was committed.
    guion->Responde(dlg::vbNo);
    bool fallo = false;
    long long nativo = 0;
    EXPECT_THROW(GActualizarDatoScript({Inserta("A")}, fallo, nativo), FinDelPrograma);
    EXPECT_FALSE(Construidas().contains("COMMIT TRANSACTION"));
}

// Despite its name, ConfirmaTransaccionesAbiertas() rolls back what it finds open. With nothing
// open it logs nothing; with two BEGINs pending, one call brings the level to zero, drops the
// MEDIO row and logs error 266.
TEST_F(Scripts, TransaccionesAbiertasSeDeshacenYSeRegistran) {
    ConfirmaTransaccionesAbiertas();
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM AUX_ERR").toInt(), 0);
    ASSERT_TRUE(db->EjecutaConsultaSQL(QStringLiteral("BEGIN TRANSACTION \r") + Inserta("MEDIO")));
    ASSERT_TRUE(db->EjecutaConsultaSQL(QStringLiteral("BEGIN TRANSACTION")));
    ConfirmaTransaccionesAbiertas();
    EXPECT_EQ(db->gCnn().NivelTransaccion(), 0);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM ZQ_LOTE WHERE CLAVE = 'MEDIO'").toInt(), 0);
    EXPECT_EQ(Valor("SELECT ERROR FROM AUX_ERR").toInt(), 266);
}

TEST_F(Scripts, FechaDelServidor) {
    // The date comes in whole seconds, so it may lie behind the clock: 10:00:05.900 reads as
    // 10:00:05. The two seconds of margin absorb that.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-2);
    const QDateTime f = ObtieneFechaServidor();
    EXPECT_GE(f, antes);
    EXPECT_EQ(f.time().msec(), 0);
}

// The embedded engine's date is the machine's clock, read without a statement; a server's date
// is asked of the server. Either way the same moment, whole seconds, as the engine gives it.
TEST_F(Scripts, FechaDelServidorSegunElMotor) {
    const QDateTime antes = QDateTime::currentDateTime();
    LimpiaSentencias();
    const QDateTime f = ObtieneFechaServidor();
    const QDateTime despues = QDateTime::currentDateTime();
    EXPECT_EQ(Construidas(), EnPostgres() ? QStringList{QStringLiteral("select  getDate() as fecha")} : QStringList{});
    const QDateTime motor = Valor(QStringLiteral("SELECT getDate() AS fecha")).toDateTime();
    // The lower limit is cut to its second too: a call begun at 12:00:00.700 may rightly answer
    // 12:00:00.000.
    EXPECT_GE(f, antes.addMSecs(-antes.time().msec()));
    EXPECT_LE(f, despues);
    EXPECT_EQ(f.time().msec(), 0);
    EXPECT_EQ(f.timeSpec(), motor.timeSpec());
    EXPECT_LE(std::abs(f.secsTo(motor)), 2);
}

// A COMMIT the database refuses (a foreign key checked only at the end of the transaction).
class CommitRechazado : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        QSqlQuery q(ConexionFixture().bd());
        ASSERT_TRUE(q.exec("CREATE TABLE ZQ_PADRE (ID INTEGER PRIMARY KEY)")) << q.lastError().text().toStdString();
        // The deferred key accepts child 1 without its parent 99 and objects only at COMMIT. An
        // ordinary key would fail the INSERT, and the commit path would go untested.
        ASSERT_TRUE(q.exec("CREATE TABLE ZQ_HIJO (ID INTEGER PRIMARY KEY, PADRE INTEGER "
                           "REFERENCES ZQ_PADRE (ID) DEFERRABLE INITIALLY DEFERRED)"))
            << q.lastError().text().toStdString();
        DaACajeros(QStringLiteral("ZQ_PADRE"), QStringLiteral("SELECT, INSERT"));
        DaACajeros(QStringLiteral("ZQ_HIJO"), QStringLiteral("SELECT, INSERT"));
    }
    // What another desk sees, committed rows only.
    int FilasVistasDesdeOtraConexion(const QString& tabla) {
        // The writing connection would also see its own uncommitted rows, so only a second one can
        // tell a real commit from a transaction left open.
        Conexion otra;
        otra.Open(db->gCnn().parametros());
        Recordset rs = otra.Execute(QStringLiteral("SELECT COUNT(*) FROM ") + tabla);
        return rs.Campo(0).toInt();
    }
    // Expects exactly one logged error and one dialog, so call it right after the test's first
    // failure.
    void CompruebaFalla(bool fallo, long long nativo) {
        EXPECT_TRUE(fallo);
        EXPECT_EQ(nativo, 547);
        EXPECT_EQ(db->gCnn().NivelTransaccion(), 0);
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM AUX_ERR").toInt(), 1);
        EXPECT_EQ(Valor("SELECT ERROR FROM AUX_ERR").toInt(), 547);
        // A fatal check, because the lines below index the first dialog. It leaves only this
        // helper, not the calling test.
        ASSERT_EQ(guion->mostrados().size(), 1);
        EXPECT_EQ(guion->mostrados()[0].titulo, "Aviso al Operador!");
        EXPECT_TRUE(guion->mostrados()[0].texto.startsWith("547 : "));
    }
};

TEST_F(CommitRechazado, EsUnaFallaYLoQueSigueSeConfirma) {
    bool fallo = false;
    long long nativo = 0;
    QString lote;
    GActualizarDatoScript({"INSERT INTO ZQ_HIJO (ID, PADRE) VALUES (1, 99)"}, fallo, nativo, false, false, &lote);
    CompruebaFalla(fallo, nativo);
    // The log keeps the list's own text, although it was the later COMMIT that failed.
    EXPECT_EQ(Valor("SELECT SQL FROM AUX_ERR").toString(), lote);
    EXPECT_EQ(FilasVistasDesdeOtraConexion("ZQ_HIJO"), 0);

    // The next list is committed on its own, not piled into a transaction left open.
    GActualizarDatoScript({"INSERT INTO ZQ_PADRE (ID) VALUES (5)", "INSERT INTO ZQ_HIJO (ID, PADRE) VALUES (2, 5)"}, fallo,
                          nativo);
    EXPECT_FALSE(fallo);
    EXPECT_EQ(db->gCnn().NivelTransaccion(), 0);
    EXPECT_EQ(FilasVistasDesdeOtraConexion("ZQ_PADRE"), 1);
    // One row, child 2 with its parent 5: the refused child 1 has not slipped in with this commit.
    EXPECT_EQ(FilasVistasDesdeOtraConexion("ZQ_HIJO"), 1);
}

TEST_F(CommitRechazado, SegundaFormaDejaElDeshacerEnElTexto) {
    bool fallo = false;
    long long nativo = 0;
    QString s = QStringLiteral("INSERT INTO ZQ_HIJO (ID, PADRE) VALUES (1, 99)");
    gActualizarDatosScript2(s, fallo, nativo);
    CompruebaFalla(fallo, nativo);
    EXPECT_EQ(s, "ROLLBACK TRANSACTION");
    // The string now holds the ROLLBACK, so it is filled again before the next call.
    s = QStringLiteral("INSERT INTO ZQ_PADRE (ID) VALUES (7)");
    gActualizarDatosScript2(s, fallo, nativo);
    EXPECT_FALSE(fallo);
    EXPECT_EQ(FilasVistasDesdeOtraConexion("ZQ_PADRE"), 1);
}

TEST_F(CommitRechazado, LaGuardaDejaElNivelEnCero) {
    {
        GuardaTransaccion guarda(db->gCnn());
        db->gCnn().Execute(QStringLiteral("INSERT INTO ZQ_HIJO (ID, PADRE) VALUES (1, 99)"));
        EXPECT_THROW(guarda.Confirma(), ExcepcionBD);
        // Checked while the guard is still alive: the failed Confirma() itself has closed the
        // transaction, without waiting for the destructor. The block then ends that guard before
        // the next one begins.
        EXPECT_EQ(db->gCnn().NivelTransaccion(), 0);
    }
    GuardaTransaccion guarda(db->gCnn());
    db->gCnn().Execute(QStringLiteral("INSERT INTO ZQ_PADRE (ID) VALUES (3)"));
    guarda.Confirma();
    EXPECT_EQ(FilasVistasDesdeOtraConexion("ZQ_PADRE"), 1);
    EXPECT_EQ(FilasVistasDesdeOtraConexion("ZQ_HIJO"), 0);
}

}  // namespace
