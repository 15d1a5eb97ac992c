// Pending order-input rows of a retail desk's delivery note.
#include "printing/CapituloPrueba.h"
#include "printing/worktable/Capitulos.h"

namespace {

// Builds a delivery note that points to order NP 000100000050X and checks which of the order's
// lines are listed as still unprepared. The lines belong to the order, while the printed rows
// carry the note's own key. LineaPedido fills the order, Remito makes the note the current
// document, and Prepara collects the statements without running them.
class CapituloInsumosPendientes : public CapituloPrueba {
protected:
    void SetUp() override {
        CapituloPrueba::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it must be
        // tested here before Setting touches the database.
        if (IsSkipped() || HasFatalFailure()) return;
        // Lower case on purpose in effect: the chapter has to accept "si" as well as the "SI" used
        // further down.
        Setting(QStringLiteral("RETAIL"), QStringLiteral("si"));
    }
    // A line of the order 000100000050X.
    void LineaPedido(const QString& articulo, const QString& descripcion, const QString& cantidad, const QString& preparada,
                     const QString& lote = QString(), const QString& serie = QString()) {
        // Being static, it runs on from one test to the next within the process. Only its rising
        // order within an order matters, not its starting value.
        static int secuencia = 0;
        // Quantities are raw SQL text, which lets a test pass NULL. The other figures are fixed
        // and reappear in the expected rows; for instance the text '2,50' prints as the number
        // 2,5.
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, "
                               "DESCRIPCION, IDUNIDAD, CANTIDAD, CANTIDADPREPARADA, IMPORTE, TOTAL, IMPORTE_S_IVA, NRO_LOTE, "
                               "NRO_SERIE, PORCDTO, IMPUESTOS, CONTROLADOPOR, CANTIDADUD, IDUNIDADBASE, EQUIV_UDBASE) VALUES "
                               "('NP','000100000050X',0,%1,%2,%3,'UN',%4,%5,10.5,131.25,10.5,%6,%7,5,0,'2,50',12.5,'KG',1)")
                    .arg(++secuencia)
                    .arg(db->SQLValue(articulo), db->SQLValue(descripcion), cantidad, preparada, db->SQLValue(lote),
                         db->SQLValue(serie)));
    }
    // The origin arguments are SQL literals that bring their own quotes, so a case can pass a bare
    // NULL.
    void Remito(const QString& tc = QStringLiteral("RM"), const QString& tcOrigen = QStringLiteral("'NP'"),
                const QString& origen = QStringLiteral("'000100000050X'")) {
        Documento(tc, QStringLiteral("000200000077R"), QStringLiteral(", TCORIGEN, COMPROBANTEORIGEN"),
                  QStringLiteral(",") + tcOrigen + QStringLiteral(",") + origen);
    }
    impresion::Sentencias Prepara() {
        impresion::Sentencias s;
        impresion::CapituloInsumosPendientes(prep, doc, s);
        return s;
    }
};

TEST_F(CapituloInsumosPendientes, ListaLasLineasDelPedidoQueEsperanPreparacion) {
    // Lots and series print without separators but with their apostrophes: L'1L2 and S'1S2.
    // COLUMNA4 shows the prepared quantity, 0, and CANTIDAD_ORIGEN the ordered one, 12,5; the NULL
    // quantity of the later A1 line prints there as 0.
    LineaPedido(QStringLiteral("A1"), QStringLiteral(" Caño 'largo' "), QStringLiteral("12.5"), QStringLiteral("0"),
                QStringLiteral("|L'1\xff|L2\xff"), QStringLiteral("|S'1|S2|"));
    LineaPedido(QStringLiteral("A2"), QStringLiteral("Listo"), QStringLiteral("3"), QStringLiteral("3"));
    // A pending article prints every line it has on the order, each with its own quantity.
    LineaPedido(QStringLiteral("A1"), QStringLiteral("Caño corto"), QStringLiteral("NULL"), QStringLiteral("0"));
    Remito();
    Ejecuta(Prepara());
    EXPECT_EQ(Filas({"SECCION", "COLUMNA1", "COLUMNA2", "COLUMNA3", "COLUMNA4", "COLUMNA5", "COLUMNA6", "COLUMNA7",
                     "COLUMNA8", "COLUMNA9", "COLUMNA10", "COLUMNA11", "COLUMNA12", "COLUMNA13", "COLUMNA14", "COLUMNA15",
                     "CANTIDAD_ORIGEN"}),
              (QStringList{
                  "3|||||||||||||||||",
                  "M|Insumos - Materiales Utilizados - Productos (Sin Preparacion)||||||||||||||||",
                  "3|||||||||||||||||",
                  "IN||A1|Caño largo|UN|0|10,50|131,25|10,50|L'1L2|S'1S2|5|0|2,5|12,5|KG|1|12,5",
                  "IN||A1|Caño corto|UN|0|10,50|131,25|10,50|||5|0|2,5|12,5|KG|1|0",
              }));
    // Three heading rows and two lines, all stored under the note's number and not the order's.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE TC = 'RM' AND IDCOMPROBANTE = '000200000077R' AND "
                    "USUARIO = 'CAJA01|vendedor1'")
                  .toInt(),
              5);
}

TEST_F(CapituloInsumosPendientes, SoloRemitosDeUnPedidoEnUnaInstalacionRetail) {
    LineaPedido(QStringLiteral("A1"), QStringLiteral("Caño"), QStringLiteral("2"), QStringLiteral("0"));
    struct Caso {
        const char* nombre;
        const char* tc;
        const char* tcOrigen;
        const char* origen;
        const char* retail;
        int filas;
    };
    // The first case meets every condition and each of the others changes exactly one, so a zero
    // points to the condition that blocked it. Four means three heading statements plus one for
    // the line.
    const Caso casos[] = {
        {"remito de pedido", "RM", "'NP'", "'000100000050X'", "SI", 4},
        {"sin origen", "RM", "'NP'", "NULL", "SI", 0},
        {"desde presupuesto", "RM", "'PR'", "'000100000050X'", "SI", 0},
        {"no retail", "RM", "'NP'", "'000100000050X'", "NO", 0},
        {"factura", "FC", "'NP'", "'000100000050X'", "SI", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Remito reuses the same number, so the previous header has to go before the next one is
        // stored.
        Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTE"));
        Setting(QStringLiteral("RETAIL"), QString::fromLatin1(c.retail));
        Remito(QString::fromLatin1(c.tc), QString::fromLatin1(c.tcOrigen), QString::fromLatin1(c.origen));
        EXPECT_EQ(Prepara().size(), c.filas);
    }
    // A task filter does not stop it.
    Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTE"));
    Setting(QStringLiteral("RETAIL"), QStringLiteral("SI"));
    Remito();
    prep.idTarea = QStringLiteral("0001");
    EXPECT_EQ(Prepara().size(), 4);
}

TEST_F(CapituloInsumosPendientes, PedidoTodoPreparadoDaSoloElTituloYSinLineasNada) {
    Remito();
    // Must run before any order line exists. Once a fully prepared line is added, 3 of 3, the
    // heading appears with no IN row under it.
    EXPECT_TRUE(Prepara().isEmpty());
    LineaPedido(QStringLiteral("A2"), QStringLiteral("Listo"), QStringLiteral("3"), QStringLiteral("3"));
    Ejecuta(Prepara());
    EXPECT_EQ(Filas({"SECCION"}), (QStringList{"3|", "M|Insumos - Materiales Utilizados - Productos (Sin Preparacion)", "3|"}));
}

}  // namespace
