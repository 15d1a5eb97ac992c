// Other-concept rows of a document: title block, letter and zero rules, trip data.
#include "printing/CapituloPrueba.h"
#include "printing/worktable/Capitulos.h"

namespace {

// The order here is the order of the fields in the texts that Filas returns, with TIPO in front,
// so a full row has twelve fields. In the expected concept row "121,00" and "100,00" are COLUMNA6
// and COLUMNA7, and the date and the trip close it as COLUMNA12 and COLUMNA13.
const QStringList kColumnas{"SECCION", "COLUMNA1", "COLUMNA2", "COLUMNA3", "COLUMNA4", "COLUMNA5",
                            "COLUMNA6", "COLUMNA7", "COLUMNA8", "COLUMNA12", "COLUMNA13"};

class CapituloOtrosConceptos : public CapituloPrueba {
protected:
    // importe, sinIva, viaje and fecha enter the SQL as literals just as given, so NULL can be
    // passed and a text or a date must bring its own quotes. Until Documento has set doc.tc the
    // row is stored under FC.
    void Concepto(const QString& id, int secuencia, const QString& tipo, const QString& texto, const QString& importe,
                  const QString& sinIva, const QString& viaje = QStringLiteral("NULL"),
                  const QString& fecha = QStringLiteral("NULL")) {
        // The free text goes in with the last arg call, which replaces its markers in a single
        // pass, so a "%5" inside the text is not taken for a marker.
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, TIPO_OBS, "
                               "OBSERVACION, IMPORTE, IMPORTE_S_IVA, NROVIAJE, FECHAVJ) VALUES ('%1','%2',0,%3,'%4',%5,%6,%7,%8,%9)")
                    .arg(doc.tc.isEmpty() ? QStringLiteral("FC") : doc.tc, id)
                    .arg(secuencia)
                    .arg(tipo, db->SQLValue(texto), importe, sinIva, viaje, fecha));
    }
};

TEST_F(CapituloOtrosConceptos, EscribeTituloYUnaFilaPorConceptoEnSuOrden) {
    Documento(QStringLiteral("FC"), QStringLiteral("000100000123B"));
    Concepto(QStringLiteral("000100000123B"), 1, QStringLiteral("OC"), QStringLiteral("  Flete a obra  "),
             QStringLiteral("121"), QStringLiteral("100"), QStringLiteral("'V-7'"), QStringLiteral("'2026-12-10'"));
    // An OB observation with an amount of its own, stored between the two concepts: it must leave
    // no row and not disturb the order of the others.
    Concepto(QStringLiteral("000100000123B"), 2, QStringLiteral("OB"), QStringLiteral("no es un concepto"),
             QStringLiteral("5"), QStringLiteral("5"));
    Concepto(QStringLiteral("000100000123B"), 3, QStringLiteral("OC"), QStringLiteral("Seguro"), QStringLiteral("0"),
             QStringLiteral("0"));
    impresion::Sentencias s;
    impresion::CapituloOtrosConceptos(prep, doc, s);
    Ejecuta(s);
    EXPECT_EQ(Filas(kColumnas), (QStringList{
                                    "3|||||||||||",
                                    "M|Otros Conceptos - Observaciones - Comentarios||||||||||",
                                    "3|||||||||||",
                                    "OC|||Flete a obra|0|0|0|121,00|100,00|0|10/12/2026|V-7",
                                    "OC|||Seguro|0|0|0|0,00|0,00|0||",
                                }));
    // The rows carry the document's key and the print user.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE USUARIO = 'CAJA01|vendedor1' AND TC = 'FC' AND "
                    "IDCOMPROBANTE = '000100000123B' AND IDCOMPLEMENTO = 0 AND COLUMNA12 IS NULL AND TIPO = 'OC'")
                  .toInt(),
              1);
}

// The letter is the last character of the id, which Documento copies into doc.letra. With A or a,
// COLUMNA6 shows the amount without tax, so 121 and 100 print as 100,00 twice; with B it shows
// IMPORTE, 121,00.
TEST_F(CapituloOtrosConceptos, LetraYCerosDecidenLasColumnasDeImporte) {
    struct Caso {
        const char* id;
        bool ignoraCeros;
        const char* importe;
        const char* sinIva;
        const char* col6;
        const char* col7;
    };
    // Zeros are judged on the value each column would print: 121 with 0 leaves both columns blank
    // for A, but just COLUMNA7 for B. NULL counts as zero, blank with the setting on and "0,00"
    // with it off.
    const Caso casos[] = {
        {"000100000001A", false, "121", "100", "100,00", "100,00"},
        {"000100000002a", false, "121", "100", "100,00", "100,00"},
        {"000100000003B", false, "121", "100", "121,00", "100,00"},
        {"000100000004A", true, "121", "0", "", ""},
        {"000100000005B", true, "121", "0", "121,00", ""},
        {"000100000006B", true, "NULL", "NULL", "", ""},
        {"000100000007B", false, "NULL", "NULL", "0,00", "0,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        // Filas reads the whole table, so rows of an earlier case would break the count of four
        // below.
        Ejecuta(QStringLiteral("DELETE FROM AUX_MV_CPTE"));
        Setting(QStringLiteral("IgnoraImportesCeroEnOC"), c.ignoraCeros ? QStringLiteral("si") : QStringLiteral("NO"));
        Documento(QStringLiteral("FC"), QString::fromLatin1(c.id));
        Concepto(QString::fromLatin1(c.id), 1, QStringLiteral("OC"), QStringLiteral("Flete"), QString::fromLatin1(c.importe),
                 QString::fromLatin1(c.sinIva));
        impresion::Sentencias s;
        impresion::CapituloOtrosConceptos(prep, doc, s);
        Ejecuta(s);
        const QStringList filas = Filas({"COLUMNA2", "COLUMNA6", "COLUMNA7"});
        // Three rows of the title block and one concept. The assert stops here on any other count,
        // because filas[3] is read next.
        ASSERT_EQ(filas.size(), 4);
        EXPECT_EQ(filas[3], QStringLiteral("OC|Flete|%1|%2").arg(QString::fromLatin1(c.col6), QString::fromLatin1(c.col7)));
    }
}

TEST_F(CapituloOtrosConceptos, SinConceptosOConUnaTareaNoEscribeNada) {
    Documento(QStringLiteral("FC"), QStringLiteral("000100000123B"));
    Concepto(QStringLiteral("000100000123B"), 1, QStringLiteral("OB"), QStringLiteral("observación"), QStringLiteral("0"),
             QStringLiteral("0"));
    impresion::Sentencias s;
    impresion::CapituloOtrosConceptos(prep, doc, s);
    EXPECT_TRUE(s.isEmpty());

    Concepto(QStringLiteral("000100000123B"), 2, QStringLiteral("OC"), QStringLiteral("Flete"), QStringLiteral("1"),
             QStringLiteral("1"));
    prep.idTarea = QStringLiteral("0001");
    // The list is not emptied between the two calls, so it also shows that the second one appended
    // nothing. This time an OC row exists, and the task id alone keeps the chapter from writing.
    impresion::CapituloOtrosConceptos(prep, doc, s);
    EXPECT_TRUE(s.isEmpty());
}

TEST_F(CapituloOtrosConceptos, ElTextoDelConceptoVuelveComoSeEscribio) {
    Documento(QStringLiteral("FC"), QStringLiteral("000100000123B"));
    const QString texto = QStringLiteral("Flete 'urgente'; -- ida y vuelta");
    // The blanks added at both ends must go while the quotes, the semicolon and the dashes inside
    // stay. The trip number is quoted here with SQLValue because Concepto inserts it as it comes.
    Concepto(QStringLiteral("000100000123B"), 1, QStringLiteral("OC"), QStringLiteral(" ") + texto + QStringLiteral(" "),
             QStringLiteral("1"), QStringLiteral("1"), db->SQLValue(QStringLiteral("V'1; --")));
    impresion::Sentencias s;
    impresion::CapituloOtrosConceptos(prep, doc, s);
    Ejecuta(s);
    EXPECT_EQ(Valor("SELECT COLUMNA2 FROM AUX_MV_CPTE WHERE TIPO = 'OC'").toString(), texto);
    EXPECT_EQ(Valor("SELECT COLUMNA13 FROM AUX_MV_CPTE WHERE TIPO = 'OC'").toString(), QStringLiteral("V'1; --"));
}

}  // namespace
