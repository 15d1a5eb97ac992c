// A text written like a date is a date only where it meets a date column: codes, document
// numbers and texts that look like dates are stored and found as the texts they are, while
// date columns compared with such literals still match.
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "routines/ModArticulos.h"
#include "routines/ModSentenciasSQL.h"

namespace {

class FechasSoloEnFechas : public BaseDePrueba {};

const char* const kTextosComoFechas[] = {"01/02/2024", "1/2/24 10:30", "31/12/99", "01/02/2024 23:59:59"};

// The texts as a mail's document number and subject, as the desk logs a mail it sent.
TEST_F(FechasSoloEnFechas, TextosComoFechasVuelvenComoTextos) {
    for (const char* c : kTextosComoFechas) {
        const QString texto = QString::fromUtf8(c);
        SCOPED_TRACE(c);
        Ejecuta("DELETE FROM V_MA_EMAILMOV");
        // Through SQLValue into a text column...
        ASSERT_TRUE(db->EjecutaConsultaSQL(QStringLiteral("INSERT INTO V_MA_EMAILMOV (USUARIO, IDCOMPROBANTE, ASUNTO) VALUES (") +
                                           db->SQLValue(db->gUsuario) + QStringLiteral(", ") + db->SQLValue(texto) + QStringLiteral(", ") +
                                           db->SQLValue(texto) + QStringLiteral(")")));
        EXPECT_EQ(Valor("SELECT ASUNTO FROM V_MA_EMAILMOV").toString(), texto);
        // ...found by the lookups...
        EXPECT_TRUE(db->ExisteEnTabla("V_MA_EMAILMOV", texto, "IDCOMPROBANTE"));
        EXPECT_EQ(db->DatosTabla("V_MA_EMAILMOV", texto, "ASUNTO", "IDCOMPROBANTE").toString(), texto);
        EXPECT_TRUE(db->ExisteEnTabla("V_MA_EMAILMOV", "", "IDCOMPROBANTE", nullptr, 8,
                                      QStringLiteral("ASUNTO IN (") + db->SQLValue(texto) + QStringLiteral(")")));
        // ...and through the statement builder.
        QStringList sentencias;
        AgregaCampoSQL(QStringLiteral("TC"), QStringLiteral("FC"), QStringLiteral("'"), true);
        AgregaCampoSQL(QStringLiteral("USUARIO"), db->gUsuario, QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("IDCOMPROBANTE"), QStringLiteral("B"), QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("ASUNTO"), texto, QStringLiteral("'"));
        ArmaSentenciaSQL(gCamposSQL, sentencias, QStringLiteral("V_MA_EMAILMOV"));
        ASSERT_TRUE(db->EjecutaConsultaSQL(sentencias.first()));
        EXPECT_EQ(Valor("SELECT ASUNTO FROM V_MA_EMAILMOV WHERE IDCOMPROBANTE = 'B'").toString(), texto);
    }
}

TEST_F(FechasSoloEnFechas, ArticuloConCodigoDeFecha) {
    const QString codigo = QStringLiteral("01/02/2024");
    Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES (%1, 'ARTICULO FECHADO')")
                .arg(db->SQLValue(codigo)));
    QString buscado = codigo;
    Recordset rs;
    bool porBarra = false;
    QString desc, unidad, lote;
    double cantidad = 0;
    Currency importe;
    int aviso = 0;
    EXPECT_TRUE(ExisteArticulo(buscado, rs, true, porBarra, desc, QString(), unidad, QString(), cantidad, importe, lote,
                               QString(), aviso));
    EXPECT_EQ(buscado, codigo);
    EXPECT_EQ(rs.Texto("IDARTICULO"), codigo);
}

TEST_F(FechasSoloEnFechas, ColumnasDeFechaSiguenComparandoComoFechas) {
    Ejecuta(QStringLiteral("INSERT INTO STK_DESPACHOS (NROLOTE, FECHA) VALUES ('L1', %1)")
                .arg(db->SQLValue(QDateTime(QDate(2024, 2, 1), QTime(0, 0)))));
    Ejecuta(QStringLiteral("INSERT INTO STK_DESPACHOS (NROLOTE, FECHA) VALUES ('L2', '01/03/2024 10:30')"));
    struct Caso {
        const char* condicion;
        int filas;
    };
    const Caso casos[] = {
        {"FECHA = '01/02/2024'", 1},
        {"FECHA >= '01/02/2024' AND FECHA < '02/02/2024'", 1},
        {"FECHA BETWEEN '31/01/2024' AND '01/03/2024 23:00'", 2},
        {"FECHA IN ('01/02/2024', '05/05/2024')", 1},
        {"'01/02/2024' = FECHA", 1},
        {"STK_DESPACHOS.FECHA > '1/2/24 10:30'", 1},
        {"NROLOTE = '01/02/2024'", 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM STK_DESPACHOS WHERE ") + QString::fromUtf8(c.condicion)).toInt(),
                  c.filas)
            << c.condicion;
    // The literal assigned to a date column is stored as that date.
    Ejecuta("UPDATE STK_DESPACHOS SET FECHA = '15/06/2024' WHERE NROLOTE = 'L2'");
    EXPECT_EQ(Valor("SELECT FECHA FROM STK_DESPACHOS WHERE NROLOTE = 'L2'").toDateTime(), QDateTime(QDate(2024, 6, 15), QTime(0, 0)));
}

// A text column keeps its texts in a DELETE that names its table without FROM, also when
// another table has a date column of that name (the audit's time is regional text).
TEST_F(FechasSoloEnFechas, BorradoSinFromRespetaLaColumnaDeTexto) {
    for (const char* borrado : {"DELETE v_mv_cpteacciones", "DELETE FROM v_mv_cpteacciones"}) {
        SCOPED_TRACE(borrado);
        Ejecuta("DELETE FROM V_MV_CPTEACCIONES");
        // The desk's own open entry: its user's, as the desk writes it and may remove it.
        Ejecuta("INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION, FECHAHORA, USUARIO) "
                "VALUES ('NP', '000100000045X', 0, 'IN', '16/12/2026 12:30:24', 'DEMO')");
        ASSERT_TRUE(db->EjecutaConsultaSQL(QString::fromUtf8(borrado) +
                                           QStringLiteral(" where tc = 'NP' and Tipo_accion = 'IN' and FECHAHORA = "
                                                          "'16/12/2026 12:30:24'")));
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_CPTEACCIONES").toInt(), 0);
    }
}

}  // namespace

namespace {

// A row added through an updatable recordset follows the same rule (the desk's log of a mail sent).
TEST_F(FechasSoloEnFechas, FilaNuevaDeRecordset) {
    Recordset rs;
    QString sql = QStringLiteral("SELECT * FROM V_MA_EMAILMOV WHERE 1 = 0");
    db->AbrirRecordset(sql, rs, nullptr, 1, 3);
    rs.AddNew();
    rs.SetCampo(QStringLiteral("USUARIO"), db->gUsuario);
    rs.SetCampo(QStringLiteral("IDCOMPROBANTE"), QStringLiteral("01/02/2024"));
    rs.SetCampo(QStringLiteral("ASUNTO"), QStringLiteral("1/2/24 10:30"));
    rs.SetCampo(QStringLiteral("FECHAHORA"), QStringLiteral("01/02/2024"));
    rs.Update();
    EXPECT_EQ(Valor("SELECT IDCOMPROBANTE FROM V_MA_EMAILMOV").toString(), "01/02/2024");
    EXPECT_EQ(Valor("SELECT ASUNTO FROM V_MA_EMAILMOV").toString(), "1/2/24 10:30");
    EXPECT_EQ(Valor("SELECT FECHAHORA FROM V_MA_EMAILMOV").toDateTime(), QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MA_EMAILMOV WHERE FECHAHORA = '01/02/2024' AND IDCOMPROBANTE = '01/02/2024'").toInt(), 1);
}

}  // namespace
