// Eight desks save 200 documents each on one database at the same time (SQLite, or the
// PostgreSQL server with ZELQUOR_MOTOR=postgres): every document ends up saved exactly once,
// whole, under its own number, and the numbers run without gaps.
#include <QElapsedTimer>
#include <iostream>

#include "access/dialecto/Dialecto.h"
#include "common/BaseDePrueba.h"
#include "fiabilidad/GrabacionConcurrente.h"

namespace {

constexpr int kEscritorios = 8;
constexpr int kDocumentos = 200;

class Concurrencia : public BaseDePrueba {
protected:
    ParametrosConexion Parametros() const {
        if (!EnPostgres()) {
            ParametrosConexion p;
            p.motor = Motor::Sqlite;
            p.base = archivo;
            return p;
        }
        ParametrosConexion p = ServidorPostgres();
        p.base = basePostgres;
        return p;
    }
    int Cuenta(const QString& sql) { return Valor(sql).toInt(); }
};

TEST_F(Concurrencia, OchoEscritoriosGrabanSinPerderNiRepetir) {
    Conexion::FijaGancho({});  // the statement hook is the main thread's
    QElapsedTimer reloj;
    reloj.start();
    const auto resultados = grabacion::GrabaEnParalelo(Parametros(), kEscritorios, kDocumentos);
    const qint64 ms = reloj.elapsed();
    int renumeraciones = 0;
    for (std::size_t e = 0; e < resultados.size(); ++e) {
        EXPECT_TRUE(resultados[e].error.isEmpty()) << "escritorio " << e + 1 << ": " << resultados[e].error.toStdString();
        EXPECT_EQ(resultados[e].documentos, kDocumentos) << "escritorio " << e + 1;
        renumeraciones += resultados[e].renumeraciones;
    }
    std::cout << NombreMotor(MotorDePrueba()).toStdString() << ": " << kEscritorios * kDocumentos << " documentos en " << ms
              << " ms, " << renumeraciones << " renumeraciones por clave duplicada\n";

    const int total = kEscritorios * kDocumentos;
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CPTE"), total);
    // Each desk's document exactly once.
    EXPECT_EQ(Cuenta("SELECT COUNT(DISTINCT DOCUMENTONUMERO) FROM V_MV_CPTE"), total);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM (SELECT DOCUMENTONUMERO FROM V_MV_CPTE GROUP BY DOCUMENTONUMERO "
                     "HAVING COUNT(*) > 1) AS X"),
              0);
    // Numbers 1..total, each once: max + 1 never skips one.
    EXPECT_EQ(Cuenta("SELECT COUNT(DISTINCT IDCOMPROBANTE) FROM V_MV_CPTE"), total);
    EXPECT_EQ(Valor("SELECT MAX(IDCOMPROBANTE) FROM V_MV_CPTE").toString(), grabacion::Comprobante(total));
    EXPECT_EQ(Valor("SELECT MIN(IDCOMPROBANTE) FROM V_MV_CPTE").toString(), grabacion::Comprobante(1));
    // Whole documents: every header with its three lines, no line without its header.
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS"), total * grabacion::kLineas);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CPTE C WHERE (SELECT COUNT(*) FROM V_MV_CPTEINSUMOS L "
                     "WHERE L.TC = C.TC AND L.IDCOMPROBANTE = C.IDCOMPROBANTE AND L.IDARTICULO = C.DOCUMENTONUMERO) <> 3"),
              0);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS L WHERE NOT EXISTS (SELECT 1 FROM V_MV_CPTE C "
                     "WHERE C.TC = L.TC AND C.IDCOMPROBANTE = L.IDCOMPROBANTE AND C.DOCUMENTONUMERO = L.IDARTICULO)"),
              0);
}

// The renumbering rests on the duplicate key reaching the driver as 2627 with the batch
// undone: two desks that took the same number.
TEST_F(Concurrencia, NumeroTomadoEsClaveDuplicadaYNoDejaNada) {
    Conexion otra;
    otra.Open(Parametros());
    otra.Execute(grabacion::Lote(2, 1, 7));
    otra.Execute(QStringLiteral("COMMIT TRANSACTION"));
    try {
        db->gCnn().Execute(grabacion::Lote(1, 1, 7, db->gCnn().Retenida()));
        ADD_FAILURE() << "el número 7 ya estaba tomado";
    } catch (const ExcepcionBD& e) {
        EXPECT_EQ(e.error.NativeError, errbd::kClaveDuplicada) << e.error.Description.toStdString();
        EXPECT_EQ(e.error.Number, errbd::kViolacionIntegridad);
    }
    db->gCnn().Execute(QStringLiteral("ROLLBACK TRANSACTION"));
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CPTE"), 1);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE IDARTICULO = 'E1-1'"), 0);
    EXPECT_EQ(grabacion::SiguienteNumero(db->gCnn()), 8);
}

}  // namespace
