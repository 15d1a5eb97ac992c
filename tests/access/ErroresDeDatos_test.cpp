// A statement that fails for a reason of its data is an error of the routine, shown once: it
// is never taken for a lost connection, so it is neither retried without end nor answered by
// reopening the connection.
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "routines/ModArticulos.h"
#include "routines/ModConsultas.h"
#include "routines/ModCuentas.h"

namespace {

class ErroresDeDatos : public BaseDePrueba {
protected:
    // How many statements reached the engine since the last mark.
    int Ejecuciones() const { return int(Ejecutadas().size()); }
    void CompruebaUnaCajaSinReabrir(int maximoEjecuciones = 2) {
        EXPECT_LE(Ejecuciones(), maximoEjecuciones) << Ejecutadas().join(QStringLiteral("\n")).toStdString();
        EXPECT_GE(Ejecuciones(), 1);
        EXPECT_EQ(guion->mostrados().size(), 1) << guion->textos().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(db->gCnn().State(), Conexion::adStateOpen);
    }
    Conexion* conexionAntes = nullptr;
};

struct CasoLectura {
    const char* nombre;
    bool soloPostgres;
    std::function<bool(DB_Dll&)> lee;   // true when the read gave what it was asked for
};

TEST_F(ErroresDeDatos, LecturasFallidasMuestranUnaCajaYNoReabren) {
    const QString nul = QStringLiteral("A") + QChar(0) + QStringLiteral("B");
    const QString suelto = QStringLiteral("A") + QChar(0xD800) + QStringLiteral("B");
    const CasoLectura casos[] = {
        {"fecha en blanco", true,
         [](DB_Dll& d) { return d.DatosTabla("V_MV_CPTE", "", "TC", "FECHA", 7).toString() != QString(); }},
        {"fecha que no es fecha", true,
         [](DB_Dll& d) { return d.DatosTabla("V_MV_CPTE", "no es fecha", "TC", "FECHA", 7).toString() != QString(); }},
        {"division por cero", true,
         [](DB_Dll& d) {
             QString s = QStringLiteral("SELECT 1/0 AS X");
             Recordset rs;
             d.AbrirRecordset(s, rs);
             return rs.State() == Recordset::adStateOpen;
         }},
        {"texto que no es numero", true,
         [](DB_Dll& d) {
             QString s = QStringLiteral("SELECT CAST('abc' AS INT) AS X");
             Recordset rs;
             d.AbrirRecordset(s, rs);
             return rs.State() == Recordset::adStateOpen;
         }},
        {"comparacion de fecha con texto vacio", true,
         [](DB_Dll& d) { return d.ExisteEnTabla("V_MV_CPTE", "", "TC", nullptr, 8, "FECHA = ''"); }},
        {"NUL en ExisteEnTabla", false, [nul](DB_Dll& d) { return d.ExisteEnTabla("TA_USUARIOS", nul, "NOMBRE"); }},
        {"NUL en DatosTabla", false,
         [nul](DB_Dll& d) { return d.DatosTabla("TA_USUARIOS", nul, "NOMBRE", "NOMBRE").toString() != QString(); }},
        {"sustituto suelto en ExisteEnTabla", false,
         [suelto](DB_Dll& d) { return d.ExisteEnTabla("TA_USUARIOS", suelto, "NOMBRE"); }},
    };
    for (const CasoLectura& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.soloPostgres && !EnPostgres()) continue;
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        guion->Responde(dlg::vbAbort);
        LimpiaSentencias();
        const bool leido = c.lee(*db);
        EXPECT_FALSE(leido);
        // The NUL and the lone surrogate may simply find nothing where the engine takes them.
        if (!guion->mostrados().isEmpty() || c.soloPostgres) CompruebaUnaCajaSinReabrir();
        EXPECT_EQ(guion->pendientes(), guion->mostrados().isEmpty() ? 1 : 0);
    }
}

TEST_F(ErroresDeDatos, ReintentarRepiteUnaVezPorRespuesta) {
    if (!EnPostgres()) GTEST_SKIP() << "la división por cero es NULL en SQLite";
    guion->Responde(dlg::vbRetry).Responde(dlg::vbAbort);
    LimpiaSentencias();
    QString s = QStringLiteral("SELECT 1/0 AS X");
    Recordset rs;
    db->AbrirRecordset(s, rs);
    EXPECT_NE(rs.State(), Recordset::adStateOpen);
    // The statement ran twice: once, and once more for the Retry.
    EXPECT_EQ(Ejecutadas().filter(QStringLiteral("1/0")).size(), 2);
    EXPECT_EQ(guion->mostrados().size(), 2);
}

TEST_F(ErroresDeDatos, ValoresHostilesEnRutinasNoReabren) {
    const QString nul = QStringLiteral("A") + QChar(0) + QStringLiteral("B");
    const QString suelto = QStringLiteral("A") + QChar(0xDC00);
    for (const QString& v : {nul, suelto}) {
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        for (int i = 0; i < 8; ++i) guion->Responde(dlg::vbAbort);
        LimpiaSentencias();
        QString codigo = v;
        Recordset rs;
        bool porBarra = false;
        QString desc, unidad, lote;
        double cantidad = 0;
        Currency importe;
        int aviso = 0;
        EXPECT_FALSE(ExisteArticulo(codigo, rs, true, porBarra, desc, QString(), unidad, QString(), cantidad, importe,
                                    lote, QString(), aviso));
        QString numero = v;
        EXPECT_EQ(BuscaCuentaPorDocumento(numero, true), QString());
        // Every statement ran at most twice, and the connection never closed under it.
        QHash<QString, int> veces;
        for (const QString& e : Ejecutadas()) ++veces[e];
        for (auto it = veces.cbegin(); it != veces.cend(); ++it) EXPECT_LE(it.value(), 2) << it.key().toStdString();
        EXPECT_EQ(db->gCnn().State(), Conexion::adStateOpen);
        EXPECT_LT(Ejecutadas().size(), 60);
    }
}

}  // namespace
