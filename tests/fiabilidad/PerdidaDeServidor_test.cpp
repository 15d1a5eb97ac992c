// The desk loses its database while connected. A connection cut under it (the server ends
// the session: pg_terminate_backend; on SQLite the handle closed) is reopened without a
// question; a server that stops brings the question and the reconnection window, which
// reconnects once the server is back, and work goes on with nothing lost or half-saved.
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>

#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "sesion/frmReconectar.h"
#include "common/BaseDePrueba.h"
#include "fiabilidad/ServidorPrivado.h"
#include "access/BaseServidor.h"

namespace {

// The rows the tests count, in a table of their own.
const QString kTablaFilas = QStringLiteral("CREATE TABLE ZQ_FILAS (CLAVE VARCHAR(20) PRIMARY KEY, VALOR VARCHAR(20))");

class PerdidaDeServidor : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecuta(kTablaFilas);
        // Test set-up: the clerk's login writes and reads the test's own table.
        DaACajeros(QStringLiteral("ZQ_FILAS"), QStringLiteral("SELECT, INSERT"));
    }
    void TearDown() override {
        BaseDePrueba::TearDown();
        privado_.reset();
    }

    int Filas(const QString& clave) {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM ZQ_FILAS WHERE CLAVE = '%1'").arg(clave)).toInt();
    }
    QString Insercion(const QString& clave) {
        return QStringLiteral("INSERT INTO ZQ_FILAS (CLAVE, VALOR) VALUES ('%1', 'x')").arg(clave);
    }

    // The server ends the desk's session (SQLite: its handle is closed under it).
    void CortaConexion() {
        if (!EnPostgres()) {
            db->gCnn().bd().close();
            return;
        }
        const int pid = Valor(QStringLiteral("SELECT pg_backend_pid()")).toInt();
        Conexion admin;
        ParametrosConexion p = ServidorPostgres();
        p.base = QStringLiteral("postgres");
        admin.Open(p);
        QSqlQuery q(admin.bd());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(pid)));
    }

    // PostgreSQL: the desk moves to a server of the test's own, which it can stop.
    bool ServidorPropio() {
        if (!EnPostgres()) return true;
        privado_ = std::make_unique<ServidorPrivado>();
        QString error;
        if (!privado_->Inicia(&error)) {
            ADD_FAILURE() << error.toStdString();
            return false;
        }
        try {
            CreaBasePostgres(privado_->Parametros(), QStringLiteral("zq_perdida"), false);
        } catch (const ExcepcionBD& e) {
            ADD_FAILURE() << e.error.Description.toStdString();
            return false;
        }
        LiberaGDB();
        db = &gDB();
        db->gServidor = privado_->NombreServidor();
        db->gDbName = QStringLiteral("zq_perdida");
        db->gUsuario = QStringLiteral("zelquor");
        db->OpenServerADODB(false, 3, QString(), false, true);
        if (!db->gOpenFlag) return false;
        db->gCnn().Execute(kTablaFilas);
        return true;
    }
    void DetieneServidor() {
        if (EnPostgres()) {
            ASSERT_TRUE(privado_->Detiene());
            return;
        }
        db->gCnn().Close();
        ASSERT_TRUE(QFile::rename(archivo, archivo + ".fuera"));
    }
    void ArrancaServidor() {
        if (EnPostgres()) {
            EXPECT_TRUE(privado_->Arranca());
            return;
        }
        EXPECT_TRUE(QFile::rename(archivo + ".fuera", archivo));
    }

    std::unique_ptr<ServidorPrivado> privado_;
};

TEST_F(PerdidaDeServidor, ConexionCortadaSeReabreSinPreguntar) {
    Ejecuta(Insercion("ANTES"));
    CortaConexion();
    if (EnPostgres()) {
        // The dead session is a lost connection (3709) for whoever asks first, and closes.
        try {
            db->gCnn().Execute(QStringLiteral("SELECT 1"));
            ADD_FAILURE() << "la sesión cortada respondió";
        } catch (const ExcepcionBD& e) {
            EXPECT_EQ(e.error.Number, errbd::kConexionCerrada) << e.error.Description.toStdString();
        }
        EXPECT_EQ(db->gCnn().State(), Conexion::adStateClosed);
    }
    // The next read reopens in silence and answers.
    EXPECT_TRUE(db->ExisteEnTabla("ZQ_FILAS", "ANTES", "CLAVE"));
    EXPECT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" | ").toStdString();
    EXPECT_EQ(db->gCnn().State(), Conexion::adStateOpen);
    bool fallo = true;
    long long nativo = 0;
    GActualizarDatoScript({Insercion("A"), Insercion("B")}, fallo, nativo);
    EXPECT_FALSE(fallo);
    EXPECT_EQ(Filas("ANTES"), 1);
    EXPECT_EQ(Filas("A"), 1);
    EXPECT_EQ(Filas("B"), 1);
}

// The connection dies inside a transaction: nothing reopens in silence while it is open, what
// the program sends after it is refused (never committed on its own), its COMMIT fails, and
// once it is ended the next statement reopens and works.
TEST_F(PerdidaDeServidor, TransaccionPerdidaNoDejaNadaNiSeConfirmaSola) {
    ASSERT_TRUE(db->EjecutaConsultaSQL(QStringLiteral("BEGIN TRANSACTION")));
    ASSERT_TRUE(db->EjecutaConsultaSQL(Insercion("DIEZ")));
    CortaConexion();
    guion->Responde(dlg::vbAbort);
    EXPECT_FALSE(db->ExisteEnTabla("ZQ_FILAS", "DIEZ", "CLAVE"));
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_TRUE(guion->mostrados()[0].texto.contains("en medio de una transacción")) << guion->mostrados()[0].texto.toStdString();
    guion->Responde(dlg::vbOK);
    EXPECT_FALSE(db->EjecutaConsultaSQL(Insercion("ONCE")));
    EXPECT_FALSE(db->EjecutaConsultaSQL(QStringLiteral("COMMIT TRANSACTION")));
    EXPECT_EQ(db->gCnn().NivelTransaccion(), 0);
    EXPECT_FALSE(db->gCnn().TransaccionPerdida());
    // Ended: the desk works again, and neither row was stored.
    EXPECT_EQ(Filas("DIEZ"), 0);
    EXPECT_EQ(Filas("ONCE"), 0);
    ASSERT_TRUE(db->EjecutaConsultaSQL(Insercion("DOCE")));
    EXPECT_EQ(Filas("DOCE"), 1);
}

// The same inside a statement list: the list fails whole and says why.
TEST_F(PerdidaDeServidor, ListaConConexionPerdidaDentroFallaEntera) {
    ASSERT_TRUE(db->EjecutaConsultaSQL(QStringLiteral("BEGIN TRANSACTION")));
    ASSERT_TRUE(db->EjecutaConsultaSQL(Insercion("DENTRO")));
    CortaConexion();
    guion->Responde(dlg::vbOK).Responde(dlg::vbOK);
    bool fallo = false;
    long long nativo = 0;
    GActualizarDatoScript({Insercion("A"), Insercion("B")}, fallo, nativo);
    EXPECT_TRUE(fallo);
    EXPECT_EQ(db->gCnn().NivelTransaccion(), 0);
    EXPECT_EQ(Filas("DENTRO"), 0);
    EXPECT_EQ(Filas("A"), 0);
    EXPECT_EQ(Filas("B"), 0);
    GActualizarDatoScript({Insercion("C")}, fallo, nativo);
    EXPECT_FALSE(fallo);
    EXPECT_EQ(Filas("C"), 1);
}

// A script sent on a connection the server already cut fails whole (nothing of it stays)
// and the next attempt, on the reopened connection, saves it once.
TEST_F(PerdidaDeServidor, ScriptSobreConexionCortadaNoQuedaAMedias) {
    CortaConexion();
    guion->Responde(dlg::vbOK);
    bool fallo = true;
    long long nativo = 0;
    int intentos = 0;
    while (fallo && intentos < 2) {
        ++intentos;
        GActualizarDatoScript({Insercion("A"), Insercion("B")}, fallo, nativo);
        if (fallo) {
            EXPECT_EQ(Filas("A"), 0);
            EXPECT_EQ(Filas("B"), 0);
        }
    }
    EXPECT_FALSE(fallo);
    // The server's cut is seen only when the batch is sent: the first attempt fails.
    if (EnPostgres()) EXPECT_EQ(intentos, 2);
    EXPECT_EQ(Filas("A"), 1);
    EXPECT_EQ(Filas("B"), 1);
    EXPECT_EQ(db->gCnn().NivelTransaccion(), 0);
}

TEST_F(PerdidaDeServidor, ServidorDetenidoPreguntaYReconectaSinPerderNada) {
    if (EnPostgres() && !ServidorPrivado::Disponible()) GTEST_SKIP() << "falta ZELQUOR_PG_BIN para un servidor propio";
    ASSERT_TRUE(ServidorPropio());
    ASSERT_TRUE(db->EjecutaConsultaSQL(Insercion("ANTES")));
    DetieneServidor();

    guion->Responde(dlg::vbYes);
    QList<int> intentos;
    frmReconectar::Observador() = [&](frmReconectar& v, int intento) {
        intentos << intento;
        EXPECT_EQ(v.cmdCancelar->text(), "Cerrar Sistema");
        if (intento == 3) ArrancaServidor();
    };
    EXPECT_TRUE(db->ExisteEnTabla("ZQ_FILAS", "ANTES", "CLAVE"));
    frmReconectar::Observador() = {};

    ASSERT_EQ(guion->mostrados().size(), 1) << guion->textos().join(" | ").toStdString();
    EXPECT_EQ(guion->mostrados()[0].titulo, "Conexión a la base de datos");
    EXPECT_TRUE(guion->mostrados()[0].texto.startsWith("SE PERDIÓ LA CONEXION CON EL SERVIDOR. (" + db->gServidor + ")"));
    EXPECT_EQ(intentos, (QList<int>{1, 2, 3}));
    EXPECT_EQ(db->gCnn().State(), Conexion::adStateOpen);

    // Work goes on: a script saves whole, and what was there before is still there.
    bool fallo = true;
    long long nativo = 0;
    GActualizarDatoScript({Insercion("DESPUES1"), Insercion("DESPUES2")}, fallo, nativo);
    EXPECT_FALSE(fallo);
    EXPECT_EQ(Filas("ANTES"), 1);
    EXPECT_EQ(Filas("DESPUES1"), 1);
    EXPECT_EQ(Filas("DESPUES2"), 1);
}

}  // namespace
