// Which texts of a numbered save go ahead of the numbering lock under the provisional key:
// only one plain row of a line or stock table of the document whose key stands in its
// IDCOMPROBANTE and nowhere else; the rest of the batch keeps its order.
#include <gtest/gtest.h>

#include "entry/save/FilasAnticipadas.h"

namespace {

// Both keys have 13 characters: four for the branch, eight for the number and one for the letter,
// here 0001, 00001542 and X. The provisional key keeps the branch and the letter, but its number
// part starts with P.
const QString kId = QStringLiteral("000100001542X");
const QString kProvisional = QStringLiteral("0001P0012345X");

struct Caso {
    const char* nombre;
    const char* sql;
    const char* adelantada;  // as sent ahead; null when it stays in the batch
};

// Only the first two rows go ahead. The second shows what the reading must tolerate: lower case, a
// quoted column name, blanks around each token, a padded type, NULL, and a literal holding a
// doubled quote and a comma. The others each break one condition. Note that the bare number
// 00001542 in a description is enough to hold a row back, even without the whole key.
const Caso kCasos[] = {
    {"fila de stock", "INSERT INTO V_MV_STOCK(TC,IdComprobante,Secuencia,Cantidad,Descripcion) VALUES ('TK','000100001542X',1,-2,'Art')",
     "INSERT INTO V_MV_STOCK(TC,IdComprobante,Secuencia,Cantidad,Descripcion) VALUES ('TK','0001P0012345X',1,-2,'Art')"},
    {"línea con comillas y blancos",
     "insert into V_MV_CPTEINSUMOS ( TC , \"IDCOMPROBANTE\", DESCRIPCION, NRO_LOTE ) values ( 'TK  ' , '000100001542X' , 'D''Ángelo, 1' , NULL )",
     "insert into V_MV_CPTEINSUMOS ( TC , \"IDCOMPROBANTE\", DESCRIPCION, NRO_LOTE ) values ( 'TK  ' , '0001P0012345X' , 'D''Ángelo, 1' , NULL )"},
    {"cabecera", "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE) VALUES ('TK','000100001542X')", nullptr},
    {"otro comprobante", "INSERT INTO V_MV_STOCK (TC,IDCOMPROBANTE) VALUES ('TK','000100001541X')", nullptr},
    {"otro tipo", "INSERT INTO V_MV_STOCK (TC,IDCOMPROBANTE) VALUES ('FC','000100001542X')", nullptr},
    {"el número en otra columna", "INSERT INTO V_MV_STOCK (TC,IDCOMPROBANTE,DESCRIPCION) VALUES ('TK','000100001542X','Nro 00001542')",
     nullptr},
    {"la clave en el origen", "INSERT INTO V_MV_STOCK (TC,IDCOMPROBANTE_ORIGEN,IDCOMPROBANTE) VALUES ('TK','000100001542X','000100001542X')",
     nullptr},
    {"un valor calculado", "INSERT INTO V_MV_STOCK (TC,IDCOMPROBANTE,FECHA) VALUES ('TK','000100001542X',GETDATE())", nullptr},
    {"dos sentencias", "INSERT INTO V_MV_STOCK (TC,IDCOMPROBANTE) VALUES ('TK','000100001542X'); DELETE FROM V_MV_STOCK", nullptr},
    {"una lectura", "INSERT INTO V_MV_STOCK (TC,IDCOMPROBANTE) SELECT TC, '000100001542X' FROM V_MV_STOCK", nullptr},
    {"columnas de más", "INSERT INTO V_MV_STOCK (TC,IDCOMPROBANTE,SECUENCIA) VALUES ('TK','000100001542X')", nullptr},
    {"literal abierto", "INSERT INTO V_MV_STOCK (TC,IDCOMPROBANTE) VALUES ('TK','000100001542X)", nullptr},
};

TEST(FilasAnticipadas, SoloLasFilasDeLineasYStockDelDocumentoVanAdelante) {
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nombre);
        // The type is passed padded while the rows carry 'TK' or 'TK  ', so trailing blanks must
        // not affect the match. The empty last list means no text is counted.
        const FilasAnticipadas f =
            filas_anticipadas::Separa({QString::fromUtf8(c.sql)}, QStringLiteral("TK  "), kId, kProvisional, {});
        if (c.adelantada) {
            // Nothing but the key may differ: the spacing, case and quoting of the text come
            // through as written.
            EXPECT_EQ(f.enviadas, QStringList{QString::fromUtf8(c.adelantada)});
            EXPECT_TRUE(f.resto.isEmpty());
            EXPECT_EQ(f.renombres.size(), 1);
        } else {
            EXPECT_TRUE(f.enviadas.isEmpty());
            // A text held back keeps the final key, so no provisional row exists and no rename is
            // due.
            EXPECT_EQ(f.resto, QStringList{QString::fromUtf8(c.sql)});
            EXPECT_TRUE(f.renombres.isEmpty());
        }
    }
}

TEST(FilasAnticipadas, ElRestoGuardaSuOrdenYCadaTablaSeRenombraUnaVez) {
    const QString l1 = QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC,IDCOMPROBANTE,SECUENCIA) VALUES ('TK','000100001542X',1)");
    const QString l2 = QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC,IDCOMPROBANTE,SECUENCIA) VALUES ('TK','000100001542X',2)");
    const QString s1 = QStringLiteral("INSERT INTO V_MV_STOCK (TC,IDCOMPROBANTE,SECUENCIA) VALUES ('TK','000100001542X',1)");
    const QString cabecera = QStringLiteral("INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE) VALUES ('TK','000100001542X')");
    const QString numeracion = QStringLiteral("UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 1543 WHERE CODIGO = 'TK'");
    // A counted text is sent where it stands, alone, for its rows.
    const FilasAnticipadas f =
        filas_anticipadas::Separa({cabecera, l1, s1, numeracion, l2, s1}, QStringLiteral("TK"), kId, kProvisional, {s1});
    // The second line overtakes the numbering update that stood before it, yet stays behind the
    // first line. The copies are needed because replace changes the string in place.
    EXPECT_EQ(f.enviadas, (QStringList{QString(l1).replace(kId, kProvisional), QString(l2).replace(kId, kProvisional)}));
    // The stock row would qualify by its form; being counted keeps it here, and both of its
    // occurrences stay in their places.
    EXPECT_EQ(f.resto, (QStringList{cabecera, s1, numeracion, s1}));
    // Two line rows went ahead but share one rename by table, type and key. V_MV_STOCK gets none,
    // as its rows stayed behind.
    EXPECT_EQ(f.renombres, QStringList{QStringLiteral("SELECT zq_renombra_provisionales('V_MV_CPTEINSUMOS', 'TK', '000100001542X', "
                                                      "'0001P0012345X') AS N")});
    // A key that is no document's key sends nothing ahead.
    EXPECT_TRUE(filas_anticipadas::Separa({l1}, QStringLiteral("TK"), QStringLiteral("0001"), kProvisional, {}).Vacia());
}

}  // namespace
