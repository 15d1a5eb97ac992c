// Article rows of a document: the "IN" row of each line, dispatch rows and the lot summary.
#include "access/Sesion.h"
#include "printing/CapituloPrueba.h"
#include "printing/worktable/Capitulos.h"

namespace {

// Stores a document and its lines, asks impresion::CapituloArticulos for the statements that print
// them, runs those statements and compares the rows they leave in AUX_MV_CPTE. Documento comes
// first because Linea takes its key from doc; settings and flags such as prep.idTarea must be in
// place before Prepara. Prepara only collects statements, so nothing reaches the table until its
// result goes through Ejecuta.
class CapituloArticulos : public CapituloPrueba {
protected:
    // A line of the current document; `extra` columns and values go at the end.
    void Linea(const QString& articulo, const QString& descripcion, const QString& importe, const QString& sinIva,
               const QString& total, const QString& lote = QString(), const QString& serie = QString(),
               const QString& columnas = QString(), const QString& valores = QString()) {
        // The placeholders are filled in three rounds: %1 to %3, then %4 with the sequence, then
        // %5 to %12. Amounts go in as raw SQL text, so they need a decimal point. Extra columns
        // and values must each begin with a comma and match in number, as in ", CONDICIONIVA" with
        // ",'5'".
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, "
                               "DESCRIPCION, IDUNIDAD, CANTIDAD, IMPORTE, IMPORTE_S_IVA, ALICIVA, TOTAL, NRO_LOTE, NRO_SERIE, "
                               "PORCDTO, IMPUESTOS, CONTROLADOPOR, CANTIDADUD, IDUNIDADBASE, EQUIV_UDBASE, CANTIDAD_ORIGEN, "
                               "UD_PR, IMPORTE_UD%1) VALUES (%2,%3,0,%4,%5,%6,'UN',10,%7,%8,21,%9,%10,%11,0,0,'',10,'UN',1,"
                               "12.5,'M2',3.75%12)")
                    .arg(columnas, db->SQLValue(doc.tc), db->SQLValue(doc.IdComprobante()))
                    .arg(++secuencia)
                    .arg(db->SQLValue(articulo), db->SQLValue(descripcion), importe, sinIva, total, db->SQLValue(lote),
                         db->SQLValue(serie), valores));
    }
    // A null QString is written as NULL, while any other text goes through SQLValue. L3 uses this
    // to get a dispatch that exists but has no data.
    void Despacho(const QString& lote, const QString& controlado, const QString& descripcion) {
        Ejecuta(QStringLiteral("INSERT INTO STK_DESPACHOS (NROLOTE, CONTROLADOPOR, DESCRIPCION) VALUES (%1,%2,%3)")
                    .arg(db->SQLValue(lote), controlado.isNull() ? QStringLiteral("NULL") : db->SQLValue(controlado),
                         descripcion.isNull() ? QStringLiteral("NULL") : db->SQLValue(descripcion)));
    }
    // The impresion:: prefix is required: inside this class the bare name means the fixture
    // itself, not the function.
    impresion::Sentencias Prepara() {
        impresion::Sentencias s;
        impresion::CapituloArticulos(prep, doc, s);
        return s;
    }
    // Keeps rising through a test, even when the document changes. It starts again at 0 for the
    // next test, because GoogleTest builds a new fixture for each.
    int secuencia = 0;
};

// Each lot is a bar, its code and the character U+00FF. The series text lists quantities in the
// same order, so "|0|5|" gives L1 zero and L2 five.
const QString kL1L2 = QStringLiteral("|L1\xff|L2\xff");

TEST_F(CapituloArticulos, FilasDeLineasConLotesDespachoYResumen) {
    Documento(QStringLiteral("FC"), QStringLiteral("000100000123B"), QStringLiteral(", CONDICIONIVA"), QStringLiteral(",'5'"));
    Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, CODIGOARTPROVEEDOR) VALUES ('A1','x',' PRV-1 ')"));
    // L2 has a dispatch with data: it goes into the lot column and no dispatch row follows.
    Despacho(QStringLiteral("L2"), QStringLiteral("DESP-99"), QStringLiteral("China"));
    // L3's dispatch has nothing for the column: one dispatch row, however many lines carry it.
    Despacho(QStringLiteral("L3"), QString(), QString());
    // L1 has quantity 0 and drops out of the lot column, leaving L2 with its dispatch data. The
    // document is a B with condition 5 and equal amounts, so 21% is added: 100 becomes 121,00 and
    // 1000 becomes 1210,00.
    Linea(QStringLiteral("A1"), QStringLiteral(" Tornillo 'largo' "), QStringLiteral("100"), QStringLiteral("100"),
          QStringLiteral("1000"), kL1L2, QStringLiteral("|0|5|"));
    // Here 2 and 1.5 differ, so the amounts are printed without adding tax. This line and the next
    // share L3: the XX row appears once, after the first, yet the ZZ summary names L3 twice.
    Linea(QStringLiteral("A2"), QStringLiteral("Tuerca"), QStringLiteral("2"), QStringLiteral("1.5"), QStringLiteral("20"),
          QStringLiteral("|L3\xff"), QStringLiteral("|4|"));
    Linea(QStringLiteral("A2"), QStringLiteral("Tuerca"), QStringLiteral("2"), QStringLiteral("1.5"), QStringLiteral("20"),
          QStringLiteral("|L3\xff"), QStringLiteral("|1|"));
    Linea(QStringLiteral("A3"), QStringLiteral("Arandela"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("10"),
          QStringLiteral("|"));
    Ejecuta(Prepara());
    // Filas puts the row type ahead of the requested columns, so the second field is SECCION,
    // which holds the title in the M row. COLUMNA9 is the quantity text without its bars: "|0|5|"
    // prints as 05.
    EXPECT_EQ(Filas({"SECCION", "COLUMNA1", "COLUMNA2", "COLUMNA3", "COLUMNA4", "COLUMNA5", "COLUMNA6", "COLUMNA7",
                     "COLUMNA8", "COLUMNA9", "COLUMNA12", "COLUMNA16", "COLUMNA17", "PIEDEPAGINA", "CANTIDAD_ORIGEN"}),
              (QStringList{
                  "3|||||||||||||||",
                  "M|Insumos - Materiales Utilizados - Productos||||||||||||||",
                  "3|||||||||||||||",
                  "IN||A1|Tornillo largo|UN|10|121,00|1210,00|100,00|L2 /DESP-99/Orig.China|05|0|Tornillo largo|21|PRV-1|12,5",
                  "IN||A2|Tuerca|UN|10|2,00|20,00|1,50|L3|4|0|Tuerca|21||12,5",
                  "XX|L3 -  Orig.||||||||||||||",
                  "IN||A2|Tuerca|UN|10|2,00|20,00|1,50|L3|1|0|Tuerca|21||12,5",
                  "IN||A3|Arandela|UN|10|1,21|12,10|1,00||||0|Arandela|21||12,5",
                  "ZZ|L2 L3 L3||||||||||||||",
              }));
    // Every row must carry the user and document key: three heading rows, four IN, one XX and one
    // ZZ make nine.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE USUARIO = 'CAJA01|vendedor1' AND TC = 'FC' AND "
                    "IDCOMPROBANTE = '000100000123B' AND IDCOMPLEMENTO = 0")
                  .toInt(),
              9);
}

// The provider code of every line, read for the whole document at once, is the one the article
// read alone by the line's trimmed code gives, on either engine: a code in another case, with
// blanks around it, with a tab the engine does not trim, without an article, or with two.
TEST_F(CapituloArticulos, CodigoDeProveedorComoLeidoLineaPorLinea) {
    Documento(QStringLiteral("FC"), QStringLiteral("000100000124A"));
    Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, CODIGOARTPROVEEDOR) VALUES "
                           "('A1','x',' PRV-1 '), ('b2','x','PRV-2'), (' C3','x','PRV-3'), ('D4','x',NULL), ('E5','x','PRV-5')"));
    const QStringList codigos{QStringLiteral("A1"), QStringLiteral(" A1 "), QStringLiteral("B2"), QStringLiteral("b2"),
                              QStringLiteral("C3"), QStringLiteral("E5\t"), QStringLiteral("D4"), QStringLiteral("Z9")};
    QStringList esperadas;
    for (const QString& c : codigos) {
        Linea(c, QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"));
        // The expected code comes from a lookup per line on the same connection, so the engine's
        // own rules on case and blanks decide the result instead of a fixed list.
        esperadas << QStringLiteral("IN|") +
                         db->DatosTabla(QStringLiteral("V_MA_ARTICULOS"), c, QStringLiteral("CodigoArtProveedor"),
                                        QStringLiteral("idarticulo"), 8, QString(), true, false)
                             .toString()
                             .trimmed();
    }
    // Guards against a hollow pass: if the single lookups found nothing, both sides could agree on
    // blanks. PRV-3 also proves that the stored ' C3' is found by C3.
    ASSERT_TRUE(esperadas.contains(QStringLiteral("IN|PRV-1")) && esperadas.contains(QStringLiteral("IN|PRV-3")));
    Ejecuta(Prepara());
    QStringList filas = Filas({"PIEDEPAGINA"});
    // Heading rows are dropped; the remaining IN rows must follow the order in which the lines
    // were stored.
    filas.removeIf([](const QString& f) { return !f.startsWith(QLatin1String("IN|")); });
    EXPECT_EQ(filas, esperadas);
}

TEST_F(CapituloArticulos, IvaSumadoPorTipoLetraAjusteYCondicion) {
    struct Caso {
        const char* tc;
        const char* id;
        const char* robaIva;
        const char* condicion;
        const char* sinIva;
        bool suma;
    };
    // In these cases FC, NC and ND add the tax with letter B in either case, condition 5 and equal
    // amounts; 90 against 100 stops it. FP and NCFP add it with letter X when the setting is SI in
    // any case and the condition is 1; changing either one stops it.
    const Caso casos[] = {
        {"FC", "000100000001B", "NO", "5", "100", true},
        {"NC", "000100000002b", "NO", "5", "100", true},
        {"ND", "000100000003B", "NO", "5", "100", true},
        {"FC", "000100000004A", "SI", "1", "100", false},
        {"FC", "000100000005B", "NO", "5", "90", false},
        {"FP", "000100000006X", "SI", "1", "100", true},
        {"NCFP", "000100000007X", "si", "1", "100", true},
        {"FP", "000100000008X", "SI", "5", "100", false},
        {"FP", "000100000009X", "NO", "1", "100", false},
        {"RM", "000100000010B", "SI", "1", "100", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tc) + " " + c.id);
        // Rows of the previous case would break the count of four below. Its lines can stay, since
        // every case uses a different document number.
        Ejecuta(QStringLiteral("DELETE FROM AUX_MV_CPTE"));
        Setting(QStringLiteral("RobaIvaProforma"), QString::fromLatin1(c.robaIva));
        Documento(QString::fromLatin1(c.tc), QString::fromLatin1(c.id), QStringLiteral(", CONDICIONIVA"),
                  QStringLiteral(",'%1'").arg(QString::fromLatin1(c.condicion)));
        Linea(QStringLiteral("A1"), QStringLiteral("Caño"), QStringLiteral("100"), QString::fromLatin1(c.sinIva),
              QStringLiteral("1000"));
        Ejecuta(Prepara());
        const QStringList filas = Filas({"COLUMNA5", "COLUMNA6", "COLUMNA7"});
        // An ASSERT, because filas[3] is read next. Three heading rows come before the single IN
        // row, and a line without lots adds no summary.
        ASSERT_EQ(filas.size(), 4);
        // Building a std::string makes this compare the text; two const char* would compare
        // addresses. COLUMNA7 keeps the amount without tax even when the other two columns grow.
        const QString sinIva = c.sinIva == std::string("90") ? QStringLiteral("90,00") : QStringLiteral("100,00");
        EXPECT_EQ(filas[3], c.suma ? QStringLiteral("IN|121,00|1210,00|") + sinIva : QStringLiteral("IN|100,00|1000,00|") + sinIva);
    }
}

TEST_F(CapituloArticulos, EleccionDeLotesPorCantidadYNotaDeCredito) {
    struct Caso {
        const char* tc;
        QString lote;
        const char* serie;
        QString columna8;
        QString resumen;   // empty: no summary row
    };
    const QString largo = QStringLiteral("|LOTE-AAAAAAAAAA\xff|LOTE-BBBBBBBBBB\xff|LOTE-CCCCCCCCCC\xff|LOTE-DDDDDDDDDD\xff");
    // The lot text is cut at 50 characters: three codes of 15, each with a blank after it, take
    // 48, which leaves room for just "LO" of the fourth. The cut applies to the column and to the
    // summary alike.
    const Caso casos[] = {
        {"FC", kL1L2, "|0|5|", QStringLiteral("L2"), QStringLiteral("L2")},
        // A credit note sums up all its lots, a blank between them, whatever their quantities.
        {"NC", kL1L2, "|0|5|", QStringLiteral("L2"), QStringLiteral("L1 L2")},
        {"NC", kL1L2, "", kL1L2, QStringLiteral("L1 L2")},
        // No quantities: the raw lot text is printed and nothing summed up.
        {"FC", kL1L2, "", kL1L2, QString()},
        {"FC", QStringLiteral("|"), "", QStringLiteral("|"), QString()},
        {"FC", largo, "|1|1|1|1|", QStringLiteral("LOTE-AAAAAAAAAA LOTE-BBBBBBBBBB LOTE-CCCCCCCCCC LO"),
         QStringLiteral("LOTE-AAAAAAAAAA LOTE-BBBBBBBBBB LOTE-CCCCCCCCCC LO")},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tc) + " " + c.lote.toStdString() + " " + c.serie);
        Ejecuta(QStringLiteral("DELETE FROM AUX_MV_CPTE"));
        // Gives 000100000001B, 000100000002B and so on, so a case never picks up the lines of an
        // earlier one.
        Documento(QString::fromLatin1(c.tc), QStringLiteral("0001%1B").arg(++n, 8, 10, QLatin1Char('0')));
        Linea(QStringLiteral("A1"), QStringLiteral("Caño"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
              c.lote, QString::fromLatin1(c.serie));
        Ejecuta(Prepara());
        QStringList esperadas{"3||", "M||", "3||", "IN|" + c.columna8 + "|"};
        // The summary text sits in SECCION, the second column asked for, so COLUMNA8 stays empty
        // between the bars.
        if (!c.resumen.isEmpty()) esperadas << "ZZ||" + c.resumen;
        QStringList filas = Filas({"COLUMNA8", "SECCION"});
        // The title is blanked because this test is about lots only; the full headings are
        // compared in other tests.
        filas[1] = QStringLiteral("M||");
        EXPECT_EQ(filas, esperadas);
    }
}

TEST_F(CapituloArticulos, TituloMarcaDeEntregaYModoMaderera) {
    // The type is stored in lower case with blanks around it and must still be recognised as OT,
    // whose title says "a Utilizar" instead of "Utilizados".
    Documento(QStringLiteral(" ot "), QStringLiteral("000100000123X"));
    // A delivered quantity of 2.5 adds the ENTREGADO mark to the description, while the 0 on the
    // next line adds none.
    Linea(QStringLiteral("A1"), QStringLiteral("Tabla"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
          QString(), QString(), QStringLiteral(", ENTREGADOMOSTRADOR"), QStringLiteral(", 2.5"));
    Linea(QStringLiteral("A2"), QStringLiteral("Liston"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
          QString(), QString(), QStringLiteral(", ENTREGADOMOSTRADOR"), QStringLiteral(", 0"));
    prep.entregadoMostrador = true;
    // With this global set, COLUMNA16 and COLUMNA17 carry UD_PR and IMPORTE_UD (M2 and 3.75) in
    // place of the description and the tax rate seen in the first test.
    gMaderera = true;
    Ejecuta(Prepara());
    EXPECT_EQ(Filas({"SECCION", "COLUMNA2", "COLUMNA16", "COLUMNA17", "PIEDEPAGINA"}),
              (QStringList{
                  "3|||||",
                  "M|Insumos - Materiales a Utilizar - Productos||||",
                  "3|||||",
                  "IN||Tabla *** ENTREGADO : 2.5 ***|M2|3.75|",
                  "IN||Liston|M2|3.75|",
              }));
}

TEST_F(CapituloArticulos, SinLineasOConUnaTareaNoEscribeNada) {
    Documento(QStringLiteral("FC"), QStringLiteral("000100000123B"));
    // Without lines not even the heading is produced. The second check needs a stored line, or it
    // would pass for this same reason and prove nothing about the task.
    EXPECT_TRUE(Prepara().isEmpty());
    Linea(QStringLiteral("A1"), QStringLiteral("Caño"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"));
    prep.idTarea = QStringLiteral("0001");
    EXPECT_TRUE(Prepara().isEmpty());
}

TEST_F(CapituloArticulos, LotesSeriesYUnidadesConApostrofesVuelvenEnteros) {
    Documento(QStringLiteral("FC"), QStringLiteral("000100000123A"));
    // The description loses its apostrophes, but the lot and the unit must keep theirs. Text with
    // a semicolon and dashes has to come back as plain data.
    Linea(QStringLiteral("A1"), QStringLiteral("Caño 'x'; -- y"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
          QStringLiteral("|O'Hara; --\xff"), QStringLiteral("|3|"));
    Ejecuta(QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET IDUNIDAD = 'U''N'"));
    Ejecuta(Prepara());
    // mid(3) skips the three heading rows.
    EXPECT_EQ(Filas({"COLUMNA2", "COLUMNA8", "COLUMNA3", "SECCION"}).mid(3),
              (QStringList{"IN|Caño x; -- y|O'Hara; --|U'N|", "ZZ||||O'Hara; --"}));
}

}  // namespace
