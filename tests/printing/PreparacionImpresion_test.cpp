// Preparing stored documents for printing: the exact rows of a document, the selection modes,
// refused lists, kept rows, several documents at once and the all-or-nothing rule.
#include "printing/PreparacionBase.h"

#include <QSet>

#include "access/ErrorBD.h"
#include "platform/utilidades/Identidad.h"

namespace {

using namespace prueba_impresion;

const QString kIdPreparacion = QStringLiteral("000100000123X");
const QString kLetras = QStringLiteral(" mil doscientos treinta y cuatro Pesos con 50/100");

class Preparacion_ : public PreparacionBase {
protected:
    // An order with header and footer observations, two task lines (one in rich text) and a
    // business unit with a payment form.
    void Fixture() {
        Documento(QStringLiteral("NP"), kIdPreparacion);
        Observacion(QStringLiteral("NP"), kIdPreparacion, QStringLiteral("EN"), QStringLiteral("Entregar por la mañana"));
        Observacion(QStringLiteral("NP"), kIdPreparacion, QStringLiteral("PP"), QStringLiteral("Gracias por su compra"));
        Tarea(QStringLiteral("NP"), kIdPreparacion, QStringLiteral("T1"), QStringLiteral("  Cambio de aceite "));
        Tarea(QStringLiteral("NP"), kIdPreparacion, QStringLiteral("T2"), QStringLiteral("Alineado"),
              QStringLiteral("{\\rtf1\\ansi Revisi\\f3n del tren delantero}"), 45);
        Ajuste(QStringLiteral("FormaDePago_UN_1"), QStringLiteral("SI"), QStringLiteral("Contado"));
    }
    // Header rows of the print user, as "TC IDCOMPROBANTE", in order.
    QStringList Encabezados() {
        QStringList r;
        for (const QString& f : Filas(QStringLiteral("TC, IDCOMPROBANTE"), QStringLiteral(" AND TIPO = '' AND ENCABEZADO IS NOT NULL "
                                                                                         "AND PIEDEPAGINA IS NULL")))
            r << QString(f).replace(QLatin1Char('|'), QLatin1Char(' '));
        return r;
    }
};

TEST_F(Preparacion_, FilasExactasDeUnDocumento) {
    Fixture();
    Pedido p;
    p.tc = QStringLiteral("np");
    ASSERT_TRUE(Prepara(p));
    EXPECT_EQ(p.tc, "np");
    EXPECT_TRUE(guion->mostrados().isEmpty());
    const QString c = QStringLiteral("TIPO, SECCION, COLUMNA1, COLUMNA2, COLUMNA3, COLUMNA4, COLUMNA5, COLUMNA6, COLUMNA7, PIEDEPAGINA");
    EXPECT_EQ(Filas(c), (QStringList{
                            "|~|~|~|~|~|~|~|~|~",
                            "3|~|~|~|~|~|~|~|~|~",
                            "M|Detalles de Tareas Realizadas|~|~|~|~|~|~|~|~",
                            "3|~|~|~|~|~|~|~|~|~",
                            "TA|~|T1|Cambio de aceite| |01:30|1000,00|1500,00|826,45|~",
                            "TA|~|T2|Alineado| |00:45|1000,00|1500,00|826,45|~",
                            "TA|~|T2|{\\rtf1\\ansi Revision del tren delantero}||0|0|0|0|~",
                            "|~|~|~|~|~|~|~|~|Gracias por su compra",
                        }));
    // Every row carries the document's key and its per-document values.
    EXPECT_EQ(Filas(QStringLiteral("DISTINCT TC, IDCOMPROBANTE, IDCOMPLEMENTO, ENCABEZADO, IMPORTEENLETRAS, RTRIM(FORMADEPAGO)")),
              (QStringList{QStringLiteral("np|%1|0|Entregar por la mañana|%2|Contado").arg(kIdPreparacion, kLetras)}));
}

// Range, id list, list of document ids and "Todo": which documents are prepared, in order.
TEST_F(Preparacion_, ModosDeSeleccion) {
    QList<int> id;
    for (int n = 120; n <= 124; ++n)
        id << Documento(QStringLiteral("NP"), QStringLiteral("0001%1X").arg(n, 8, 10, QLatin1Char('0')));
    const int factura = Documento(QStringLiteral("FC"), QStringLiteral("000100000123A"));
    struct Caso {
        const char* nombre;
        Pedido pedido;
        QString tcDevuelto;
        QStringList esperado;
    };
    Pedido solo;
    Pedido rango = HastaElNumero(QStringLiteral("00000123"));
    rango.numero = QStringLiteral("00000121");
    Pedido ids;
    ids.listaIds = QStringLiteral(" %1, %2 ").arg(id[4]).arg(id[0]);
    Pedido claves;
    claves.listaIdComprobantes = QStringLiteral("'000100000124X', 000100000121X");
    Pedido todo;
    todo.tc = QStringLiteral("Todo");
    todo.listaIds = QStringLiteral("%1,%2").arg(factura).arg(id[1]);
    Pedido otroTipo;
    otroTipo.tc = QStringLiteral("FC");
    otroTipo.listaIds = QStringLiteral("%1,%2").arg(factura).arg(id[1]);
    const std::vector<Caso> casos = {
        {"un documento", solo, "NP", {"NP 000100000123X"}},
        {"rango", rango, "NP", {"NP 000100000121X", "NP 000100000122X", "NP 000100000123X"}},
        {"lista de ids", ids, "NP", {"NP 000100000120X", "NP 000100000124X"}},
        {"lista de comprobantes", claves, "NP", {"NP 000100000121X", "NP 000100000124X"}},
        {"todo con su tipo cada uno", todo, "NP", {"NP 000100000121X", "FC 000100000123A"}},
        {"lista de ids de otro tipo", otroTipo, "FC", {"FC 000100000123A"}},
    };
    for (Caso c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_TRUE(Prepara(c.pedido));
        EXPECT_EQ(c.pedido.tc, c.tcDevuelto);
        EXPECT_EQ(Encabezados(), c.esperado);
    }
}

// Lists that are not ids are refused before anything changes: the earlier rows stay.
TEST_F(Preparacion_, ListasQueNoSonIdsSeRechazan) {
    Fixture();
    ASSERT_TRUE(Prepara(QStringLiteral("NP"), kIdPreparacion));
    const QStringList antes = Filas(QStringLiteral("*"));
    ASSERT_FALSE(antes.isEmpty());
    struct Caso {
        const char* nombre;
        QString ids, claves;
    };
    const std::vector<Caso> casos = {
        {"sentencia en la lista", "1) OR 1=1 --", ""},
        {"texto", "1,x", ""},
        {"coma sobrante", "1,", ""},
        {"decimal", "1.5", ""},
        {"clave corta", "", "'0001000001X'"},
        {"comilla dentro", "", "'0001000001'X'"},
        {"condicion agregada", "", "'000100000123X') OR ('1'='1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        Pedido p;
        p.listaIds = c.ids;
        p.listaIdComprobantes = c.claves;
        EXPECT_FALSE(Prepara(p));
        ASSERT_EQ(guion->mostrados().size(), 1);
        EXPECT_EQ(Filas(QStringLiteral("*")), antes);
    }
}

// Kept rows stay before the new document's; without the flag only the new document's remain.
// Another desk's rows are never touched.
TEST_F(Preparacion_, ConservaFilas) {
    Fixture();
    Documento(QStringLiteral("NP"), QStringLiteral("000100000124X"));
    identidad::FijaNombreEquipo(QStringLiteral("CAJA02"));
    ASSERT_TRUE(Prepara(QStringLiteral("NP"), kIdPreparacion));
    identidad::FijaNombreEquipo(QStringLiteral("CAJA01"));
    const int ajenas = Valor(QStringLiteral("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE USUARIO = 'CAJA02|vendedor1'")).toInt();
    ASSERT_GT(ajenas, 0);

    ASSERT_TRUE(Prepara(QStringLiteral("NP"), kIdPreparacion));
    const QStringList primero = Filas(QStringLiteral("*"));
    Pedido p;
    p.numero = QStringLiteral("00000124");
    p.conservaFilas = true;
    ASSERT_TRUE(Prepara(p));
    const QStringList ambos = Filas(QStringLiteral("*"));
    EXPECT_EQ(ambos.mid(0, primero.size()), primero);
    EXPECT_EQ(Encabezados(), (QStringList{"NP 000100000123X", "NP 000100000124X"}));

    p.conservaFilas = false;
    ASSERT_TRUE(Prepara(p));
    EXPECT_EQ(Encabezados(), (QStringList{"NP 000100000124X"}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE USUARIO = 'CAJA02|vendedor1'")).toInt(), ajenas);
}

// Two documents prepared together: each has its own header and footer rows, chapters and
// per-document values, in document order.
TEST_F(Preparacion_, DosDocumentosJuntos) {
    const QString otro = QStringLiteral("000100000124X");
    Documento(QStringLiteral("NP"), kIdPreparacion, QStringLiteral("100"));
    Documento(QStringLiteral("NP"), otro, QStringLiteral("2000"), QStringLiteral("   2"), QStringLiteral("   2"));
    Observacion(QStringLiteral("NP"), kIdPreparacion, QStringLiteral("EN"), QStringLiteral("Primero"));
    Observacion(QStringLiteral("NP"), otro, QStringLiteral("PP"), QStringLiteral("Pie del segundo"));
    Tarea(QStringLiteral("NP"), otro, QStringLiteral("T9"), QStringLiteral("Armado"));
    Ajuste(QStringLiteral("FormaDePago_UN_1"), QStringLiteral("SI"), QStringLiteral("Contado"));
    Pedido p = HastaElNumero(QStringLiteral("00000124"));
    ASSERT_TRUE(Prepara(p));
    EXPECT_EQ(Filas(QStringLiteral("IDCOMPROBANTE, TIPO, COLUMNA1, PIEDEPAGINA, ENCABEZADO, IMPORTEENLETRAS, RTRIM(FORMADEPAGO)")),
              (QStringList{
                  "000100000123X||~|~|Primero| cien Pesos con 00/100|Contado",
                  "000100000124X||~|~|.| dos mil DOLARES con 00/100|~",
                  "000100000124X|3|~|~|.| dos mil DOLARES con 00/100|~",
                  "000100000124X|M|~|~|.| dos mil DOLARES con 00/100|~",
                  "000100000124X|3|~|~|.| dos mil DOLARES con 00/100|~",
                  "000100000124X|TA|T9|~|.| dos mil DOLARES con 00/100|~",
                  "000100000124X||~|Pie del segundo|.| dos mil DOLARES con 00/100|~",
              }));
}

// A failure at any statement of the preparation leaves the table as it was, shows one box
// titled with the routine and reports false.
TEST_F(Preparacion_, FallaEnCadaSentenciaNoDejaNada) {
    Fixture();
    // Counts the statements of the preparation's transaction; fails the objetivo-th (0: none).
    int contadas = 0, objetivo = 0;
    bool activo = false;
    Conexion::FijaGancho([&](const Conexion::Sentencia& s) {
        const QString e = s.ejecutada.trimmed().toUpper();
        if (e.startsWith(QLatin1String("BEGIN"))) {
            activo = true;
            contadas = 0;
        } else if (e == u"COMMIT" || e == u"ROLLBACK") {
            activo = false;
        } else if (activo && ++contadas == objetivo) {
            throw ExcepcionBD(ErrorPropio(errbd::kViolacionIntegridad, QStringLiteral("Conflicto"), 547));
        }
    });
    ASSERT_TRUE(Prepara(QStringLiteral("NP"), kIdPreparacion));
    // The DELETE, eight rows, the picture row with its DELETE and the three per-document updates.
    const int sentencias = contadas;
    ASSERT_EQ(sentencias, 14);
    // The earlier rows differ from what the new preparation would write.
    Ajuste(QStringLiteral("FormaDePago_UN_1"), QStringLiteral("SI"), QStringLiteral("Cuenta corriente"));
    const QStringList antes = Filas(QStringLiteral("*"));
    for (objetivo = 1; objetivo <= sentencias; ++objetivo) {
        SCOPED_TRACE(objetivo);
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        guion->Responde(dlg::vbOK);
        EXPECT_FALSE(Prepara(QStringLiteral("NP"), kIdPreparacion));
        ASSERT_EQ(guion->mostrados().size(), 1);
        EXPECT_TRUE(guion->mostrados()[0].titulo.contains(QLatin1String("GeneraAuxiliarComprobantes")))
            << guion->mostrados()[0].titulo.toStdString();
        EXPECT_TRUE(guion->mostrados()[0].texto.contains(QLatin1String("Conflicto")));
        EXPECT_EQ(Filas(QStringLiteral("*")), antes);
        EXPECT_EQ(Valor(QStringLiteral("SELECT @@TRANCOUNT")).toInt(), 0);
    }
    objetivo = 0;
    ASSERT_TRUE(Prepara(QStringLiteral("NP"), kIdPreparacion));
    EXPECT_EQ(Filas(QStringLiteral("DISTINCT RTRIM(FORMADEPAGO)")), QStringList{"Cuenta corriente"});
}

// The chapter title block by separator count: blank rows around the title at half its height.
TEST_F(Preparacion_, BloqueDeTituloPorCantidadDeLineas) {
    Documento(QStringLiteral("NP"), kIdPreparacion);
    Tarea(QStringLiteral("NP"), kIdPreparacion, QStringLiteral("T1"), QStringLiteral("Armado"));
    const std::vector<std::pair<short, QString>> casos = {
        {3, "3 M 3"}, {4, "3 3 M 3"}, {2, "3 M"}, {1, "M"}, {0, "M"}, {-2, "3"}, {-3, "3"},
    };
    for (const auto& [lineas, esperado] : casos) {
        SCOPED_TRACE(lineas);
        Pedido p;
        p.lineas = lineas;
        ASSERT_TRUE(Prepara(p));
        EXPECT_EQ(Filas(QStringLiteral("TIPO"), QStringLiteral(" AND TIPO IN ('3', 'M')")).join(QLatin1Char(' ')), esperado);
    }
}

}  // namespace
