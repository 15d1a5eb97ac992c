// Column labels read back with the letter case of the statement's aliases and the schema's
// columns on every engine (the lookup's titles are these labels), never folded by the server.
#include "common/BaseDePrueba.h"

namespace {

class NombresDeColumna : public BaseDePrueba {};

TEST_F(NombresDeColumna, ComoLosEscribeLaSentencia) {
    Ejecuta(QStringLiteral("INSERT INTO V_TA_UNIDAD (IDUNIDAD, DESCRIPCION) VALUES ('   1', 'UNIDAD')"));
    struct Caso {
        const char* sql;
        QStringList campos;
    } casos[] = {
        {"SELECT TOP 10 DESCRIPCION,IDUNIDAD FROM V_TA_UNIDAD ORDER BY IdUnidad", {"DESCRIPCION", "IDUNIDAD"}},
        {"SELECT u.IDUNIDAD, u.DESCRIPCION AS Detalle FROM V_TA_UNIDAD u WHERE u.IDUNIDAD = '   1'", {"IDUNIDAD", "Detalle"}},
        {"SELECT IDUNIDAD AS Codigo, DESCRIPCION AS [Descripción Larga] FROM V_TA_UNIDAD", {"Codigo", "Descripción Larga"}},
        {"SELECT * FROM V_TA_UNIDAD", {"IDUNIDAD", "DESCRIPCION"}},
        // A name written only inside a literal or a comment spells nothing.
        {"SELECT * /* Descripcion */ FROM V_TA_UNIDAD WHERE DESCRIPCION <> 'IdUnidad'", {"IDUNIDAD", "DESCRIPCION"}},
        {"SELECT COUNT(*) AS Filas FROM V_TA_UNIDAD", {"Filas"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        Recordset rs = db->gCnn().Execute(QString::fromUtf8(c.sql));
        EXPECT_EQ(rs.Campos(), c.campos);
        EXPECT_FALSE(rs.Eof());
    }
}

}  // namespace
