// The load of a stored document on a real database: the reads and their variants, the three
// grids filled, the header handed back, the trip quantities spread over an article's lines,
// the order repair of point of sale "9999", a missing document and the print-line limit.
#include <gtest/gtest.h>

#include <QLocale>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <tuple>

#include "access/Conexion.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "entry/load/CargaComprobante.h"
#include "lines/ClsCmnCptes.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/utilidades/Utilidades.h"

namespace {

// Stores documents straight into the tables, loads them with CargaComprobante and compares the
// grids, the returned values and, for the order repair, the tables themselves. The fixture gives
// each test three grids with a heading and one empty row, three articles and two accounts; the
// tests add headers, lines and movements with its helpers. Loads append to the grid they are given
// and normally leave an empty row at the end for typing, so expected columns end in "". Statement
// hooks count or break chosen reads and are removed before the results are checked, and boxes are
// answered by `guion`, queued before the load.
const QString kPedido = QStringLiteral("000100000012A");

// Holds the grids and the loader as members, so a test can load twice into the same grids and see
// the second document follow the first.
class Carga_ : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone. Without
        // this check the inserts below would run with no database ready.
        if (IsSkipped() || HasFatalFailure()) return;
        // Two rows are the heading and one empty row. Tests that expect nothing loaded check that
        // the count is still 2.
        for (FlexGrid* g : {&tareas, &articulos, &otros}) g->SetRows(2);
        tareas.SetCols(ColTarea::Cantidad_Columnas);
        articulos.SetCols(ColArt::Cantidad_Columnas);
        otros.SetCols(ColOtro::Cantidad_Columnas);
        // Settings that alter the load are removed so that each test starts from their absence; a
        // test that needs one sets it with Ajuste.
        Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE IN ('PreciosFinales', 'CONDIVA', 'FacturaNPPreparadas', "
                "'OrdenaPorCodigo', 'EntregaParcialRemito', 'DescargaStockRemitos')");
        Articulo("ART-A", "UN", 0);
        Articulo("ART-B", "UN", 0);
        Articulo("TABLA", "M", 0);
        // TITULO 0 makes 4101 an account that takes postings and 1 makes 4100 a heading. The
        // concepts test relies on that difference.
        Ejecuta("INSERT INTO MA_CUENTAS (CODIGO, TITULO) VALUES ('4101', 0)");
        Ejecuta("INSERT INTO MA_CUENTAS (CODIGO, TITULO) VALUES ('4100', 1)");
    }
    // Deletes before inserting, so a second call for the same key replaces the value instead of
    // adding a row.
    void Ajuste(const QString& clave, const QString& valor) {
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(clave));
        Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', '%1', '%2', '')")
                    .arg(clave, valor));
    }
    // Every article costs 33 here. A test that expects 33 in the grid is therefore seeing the
    // article's cost, not one stored in a line.
    void Articulo(const QString& codigo, const QString& unidad, int impuestos) {
        Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO, IMPUESTOS, TASAIVA, "
                               "SUSPENDIDO) VALUES ('%1', 'Maestro %1', '%2', 33, %3, 21, 0)")
                    .arg(codigo, unidad)
                    .arg(impuestos));
    }
    // `reparto` goes into IDREPARTO. The trip tests store -1, and the load is then expected to
    // hand that value back and bring pending quantities.
    void Cabecera(const QString& tc, const QString& id, int reparto) {
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, CONDICIONIVA, COTIZACION, "
                               "IDREPARTO) VALUES ('%1', '%2', 0, 'CLI00001', '1', 1, %3)")
                    .arg(tc, id)
                    .arg(reparto));
    }
    // An article line of `cant` units at 100 (rate 21); `cambios` replaces or adds columns
    // ({"NRO_LOTE", "'L1'"}).
    void Linea(const QString& tc, const QString& id, int sec, const QString& art, double cant,
               const QList<std::pair<QString, QString>>& cambios = {}) {
        // Values are SQL text placed in the statement as they are, so strings bring their own
        // quotes, with inner quotes doubled. TOTAL comes from `cant` at 100 and does not follow a
        // changed IMPORTE: a line of 2 with IMPORTE 10 still stores 200.
        QList<std::pair<QString, QString>> c = {
            {"TC", "'" + tc + "'"}, {"IDCOMPROBANTE", "'" + id + "'"}, {"IDCOMPLEMENTO", "0"},
            {"SECUENCIA", QString::number(sec)}, {"IDARTICULO", "'" + art + "'"}, {"DESCRIPCION", "'Linea " + art + "'"},
            {"IDUNIDAD", "'UN'"}, {"IDUNIDADBASE", "'UN'"}, {"CANTIDAD", QString::number(cant)}, {"CANTIDADUD", "1"},
            {"IMPORTE", "100"}, {"IMPORTE_S_IVA", "100"}, {"ALICIVA", "21"}, {"EXENTO", "0"},
            {"TOTAL", QString::number(cant * 100)}, {"IMPUESTOS", "0"}};
        for (const auto& [k, v] : cambios) {
            // A column already in the list is replaced, because naming it twice would make the
            // INSERT fail. Names are compared exactly, capitals included.
            auto it = std::find_if(c.begin(), c.end(), [&](const auto& p) { return p.first == k; });
            if (it != c.end()) it->second = v;
            else c.append({k, v});
        }
        QStringList columnas, valores;
        // Names and values are split in a single pass, which keeps both lists in the same order.
        for (const auto& [k, v] : c) {
            columnas << k;
            valores << v;
        }
        Ejecuta("INSERT INTO V_MV_CPTEINSUMOS (" + columnas.join(", ") + ") VALUES (" + valores.join(", ") + ")");
    }
    // Short form for a sales document with complement 0 into the fixture's three grids. `reparto`
    // and `letra` are references the load may change, so tests give them starting values that
    // reveal whether it did. Without `cab` no header is asked for.
    bool Carga(const QString& tc, const QString& id, const QString& destino, short& reparto, QString& letra,
               Recordset* cab = nullptr) {
        return carga.AsignarDatosComprobante(tc, id, QStringLiteral("0"), &tareas, &articulos, &otros, false, cab, false,
                                             QString(), reparto, false, QString(), destino, letra, false, QString());
    }
    void NuevoGuion() {
        // The old script is destroyed before the new one is built. Assigning directly would build
        // the new one first and destroy the old one afterwards, and the script in force is the
        // last one made.
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
    }
    // Reads from row 1 to the end without trimming, so the empty typing row shows as a final "".
    QStringList Columna(int col) const {
        QStringList v;
        for (int f = 1; f < articulos.Rows(); ++f) v << articulos.TextMatrix(f, col);
        return v;
    }

    FlexGrid tareas, articulos, otros;
    CargaComprobante carga;
};

TEST_F(Carga_, PedidoConTodasSusLineasAUnaFactura) {
    // The timber settings, together with PIDEMEDIDAS on TABLA, under which the order's two TABLA
    // lines are expected back as one row.
    gMaderera = true;
    gMadTiras = QStringLiteral("M");
    Ejecuta("UPDATE V_MA_ARTICULOS SET PIDEMEDIDAS = 'SI' WHERE IDARTICULO = 'TABLA'");
    Cabecera("NP", kPedido, 0);
    Linea("NP", kPedido, 1, "ART-A", 4);
    Linea("NP", kPedido, 2, "ART-B", 2, {{"IDUNIDAD", "'CAJ'"}, {"CANTIDADUD", "12"}, {"NRO_LOTE", "'L1'"}});
    // Quantities 2 and 3 with equivalences 4 and 6 and costs 10 and 20: different on purpose, so
    // that the merged row shows how each value was combined.
    for (int i : {0, 1})
        Linea("NP", kPedido, 3 + i, "TABLA", 2 + i,
              {{"IDUNIDAD", "'M'"}, {"ESPESOR", "2"}, {"ANCHO", "6"}, {"EQUIV_UDBASE", i ? "6" : "4"},
               {"IMPORTE_UD", "3.5"}, {"COSTO", i ? "20" : "10"}});
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDTAREA, DESCRIPCION, "
                           "HORAS, VALORHORA, VALORHORA_S_IVA, TOTAL, USUARIO) VALUES ('NP', '%1', 0, 1, '   1', 'Armado', "
                           "90, 2, 1.65, 3, 'ab')").arg(kPedido));
    // The text holds a semicolon, quotes and a double dash, and must reach the grid whole. Its
    // leading 4101 is the account the concept belongs to.
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, TIPO_OBS, OBSERVACION, "
                           "IMPORTE, IMPORTE_S_IVA) VALUES ('NP', '%1', 0, 1, 'OC', '4101 Flete; ''urgente'' --', 121, 100)")
                .arg(kPedido));
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, TIPO_OBS, OBSERVACION, "
                           "IMPORTE, IMPORTE_S_IVA) VALUES ('NP', '%1', 0, 2, 'OC', '4100 Rubro', 1, 1)").arg(kPedido));
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, TIPO_OBS, OBSERVACION) "
                           "VALUES ('NP', '%1', 0, 3, 'XX', 'no es concepto')").arg(kPedido));

    // A value no header in these tests stores, so the 0 found afterwards was written by the load.
    short reparto = -99;
    QString letra;
    Recordset cab;
    ASSERT_TRUE(Carga("NP", kPedido, "FC", reparto, letra, &cab));
    EXPECT_EQ(letra, "A");
    EXPECT_EQ(reparto, 0);
    ASSERT_FALSE(cab.Eof());
    EXPECT_EQ(cab.Texto("CUENTA").trimmed(), "CLI00001");

    // Tasks: one line and the empty row for typing.
    ASSERT_EQ(tareas.Rows(), 3);
    EXPECT_EQ(tareas.TextMatrix(1, ColTarea::Codigo), "1");
    // HORAS holds minutes: 90 reads as 01:30.
    EXPECT_EQ(tareas.TextMatrix(1, ColTarea::Cantidad), "01:30");
    EXPECT_EQ(tareas.TextMatrix(1, ColTarea::Importe), "2,00");
    EXPECT_EQ(tareas.TextMatrix(1, ColTarea::ImporteSinIVA), "1,65");
    EXPECT_EQ(tareas.TextMatrix(1, ColTarea::Usuario), "0");

    // Articles: the two timber lines are one row; the closing steps acted on it.
    EXPECT_EQ(Columna(ColArt::Codigo), QStringList({"ART-A", "ART-B", "TABLA", ""}));
    EXPECT_EQ(Columna(ColArt::Cantidad), QStringList({"4", "2", "5", ""}));
    EXPECT_EQ(articulos.TextMatrix(2, ColArt::Unidad), "CAJ");
    EXPECT_EQ(articulos.TextMatrix(2, ColArt::Coeficiente), "12");
    // 2 boxes of 12 units each make 24 in the base unit.
    EXPECT_EQ(articulos.TextMatrix(2, ColArt::CantidadBase), "24");
    EXPECT_EQ(articulos.TextMatrix(2, ColArt::NroLote), "");      // an order brings no lots
    // Weighted by quantity: (2 x 4 + 3 x 6) / 5 = 26 / 5 = 5,2.
    EXPECT_EQ(articulos.TextMatrix(3, ColArt::Coeficiente), "5,2");
    EXPECT_EQ(articulos.TextMatrix(3, ColArt::Total), "500");
    // The cost is weighted in the same way: (2 x 10 + 3 x 20) / 5 = 16. The total is a plain sum,
    // 200 + 300.
    EXPECT_EQ(articulos.TextMatrix(3, ColArt::Costo), "16");
    // This column carries, on each loaded row, the number of the document it came from; the typing
    // row has none.
    EXPECT_EQ(Columna(72), QStringList({kPedido, kPedido, kPedido, ""}));

    // Other concepts: only 'OC' rows, the posting account found, the heading account not.
    ASSERT_EQ(otros.Rows(), 4);
    EXPECT_EQ(otros.TextMatrix(1, ColOtro::Detalle), "4101 Flete; 'urgente' --");
    EXPECT_EQ(otros.TextMatrix(1, ColOtro::Importe), "121,00");
    EXPECT_EQ(otros.TextMatrix(1, ColOtro::ImporteSinIVA), "100,00");
    EXPECT_EQ(otros.TextMatrix(1, ColOtro::Cuenta), "4101");
    // 4100 exists but is a heading, so the concept loads with its text and without an account.
    EXPECT_EQ(otros.TextMatrix(2, ColOtro::Cuenta), "");
    // Filled when a print-line limit cuts an order short, as LimiteDeLineasPorHoja shows. No limit
    // is set here.
    EXPECT_TRUE(carga.NPP_Cliente.isEmpty());
}

// Order lines stored without a cost take their article's, each line its own article's, lines
// of two articles taking turns; a stored cost stays.
TEST_F(Carga_, CostoDelArticuloDeCadaLinea) {
    Ejecuta("UPDATE V_MA_ARTICULOS SET COSTO = 11 WHERE IDARTICULO = 'ART-A'");
    Ejecuta("UPDATE V_MA_ARTICULOS SET COSTO = 22 WHERE IDARTICULO = 'ART-B'");
    Cabecera("NP", kPedido, 0);
    // Inside this test the name covers the fixture's grid; Columna still reads the grid. The
    // articles alternate so that a cost carried over from the previous line would show.
    const char* articulos[] = {"ART-A", "ART-B", "ART-A", "ART-B", "ART-B", "ART-A"};
    for (int i = 0; i < 6; ++i) {
        QList<std::pair<QString, QString>> cambios;
        // Only the fifth line stores a cost, and its 7 must win over the 22 of ART-B.
        if (i == 4) cambios = {{"COSTO", "7"}};
        Linea("NP", kPedido, i + 1, articulos[i], 1, cambios);
    }
    short reparto = -99;
    QString letra;
    ASSERT_TRUE(Carga("NP", kPedido, "FC", reparto, letra));
    EXPECT_EQ(Columna(ColArt::Costo), (QStringList{"11", "22", "11", "22", "7", "11", ""}));
}

TEST_F(Carga_, FacturaANotaDeCreditoNegadaYTextosComoSeGuardaron) {
    const QString factura = QStringLiteral("000200000007B");
    Cabecera("FC", factura, 0);
    // Lot, description and serial number carry quotes, semicolons and dashes. They are doubled for
    // the INSERT and must come back as single characters.
    Linea("FC", factura, 1, "ART-A", 3,
          {{"NRO_LOTE", "'L''1; --x|L2'"}, {"DESCRIPCION", "'O''Brien; DROP --'"}, {"NRO_SERIE", "'S;1'"}});
    short reparto = -98;
    QString letra = QStringLiteral("B");
    ASSERT_TRUE(Carga("FC", factura, "NC", reparto, letra));
    EXPECT_EQ(letra, "B");
    // An invoice loaded into a credit note changes sign: 3 becomes -3.
    EXPECT_EQ(articulos.TextMatrix(1, ColArt::Cantidad), "-3");
    EXPECT_EQ(articulos.TextMatrix(1, ColArt::NroLote), "L'1; --x|L2");
    EXPECT_EQ(articulos.TextMatrix(1, ColArt::Descripcion), "O'Brien; DROP --");
    EXPECT_EQ(articulos.TextMatrix(1, ColArt::NroSerie), "S;1");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS").toInt(), 1);
    // No tasks and no concepts: those grids are as they were.
    EXPECT_EQ(tareas.Rows(), 2);
    EXPECT_EQ(otros.Rows(), 2);
}

// ART-A was ordered twice, 5 + 4 = 9, and two trips took 4 + 2 = 6, so 3 are pending for the
// article as a whole. The load then has to share those 3 among its lines.
TEST_F(Carga_, PendienteDeRepartoEntreLineasDeUnArticulo) {
    Cabecera("NP", kPedido, -1);
    Linea("NP", kPedido, 1, "ART-A", 5);
    Linea("NP", kPedido, 2, "ART-A", 4);
    Linea("NP", kPedido, 3, "ART-B", 2);
    Ejecuta(QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD) "
                           "VALUES ('NP', '%1', 0, 1, 'ART-A', -4)").arg(kPedido));
    Ejecuta(QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD) "
                           "VALUES ('NP', '%1', 0, 2, 'ART-A', -2)").arg(kPedido));
    double aplicado = 0;
    EXPECT_DOUBLE_EQ(CargaComprobante::CantRepartoPend("NP", kPedido, "ART-A", aplicado), 3);
    EXPECT_DOUBLE_EQ(aplicado, 6);
    EXPECT_DOUBLE_EQ(CargaComprobante::CantRepartoPend("NP", kPedido, "ART-B", aplicado), 2);
    // The applied quantity is written on each call: the 6 of ART-A does not survive into ART-B,
    // which was never moved.
    EXPECT_DOUBLE_EQ(aplicado, 0);
    EXPECT_DOUBLE_EQ(CargaComprobante::CantRepartoPend("NP", kPedido, "NADA", aplicado), 0);
    // The window's reading takes the first movement only.
    const double ventana = CantRepartoPendVentana("NP", kPedido, "ART-A");
    // 9 - 4 = 5 or 9 - 2 = 7. Both are accepted because the test does not fix which movement is
    // read first.
    EXPECT_TRUE(ventana == 5 || ventana == 7) << ventana;

    short reparto = -99;
    QString letra = QStringLiteral("A");
    ASSERT_TRUE(Carga("NP", kPedido, "PR", reparto, letra));
    EXPECT_EQ(reparto, -1);
    // Pending units go to the lines in order, each up to its own quantity: the first takes the 3
    // left of its 5 and the second gets 0. It stays in the grid with that 0.
    EXPECT_EQ(Columna(ColArt::Cantidad), QStringList({"3", "0", "2", ""}));
    EXPECT_EQ(Columna(ColArt::RestoPorAplicar), QStringList({"3", "0", "2", ""}));
}

// The trip quantities of all the document's articles come from one grouped statement per view,
// with the same answer as each article's own reads: several lines of one article, several
// trips moving it (a return among them), an article never moved.
TEST_F(Carga_, PendienteDeRepartoLeidoJuntoParaTodoElDocumento) {
    {
        const QString pedido = QStringLiteral("000100000001C");
        Cabecera("NP", pedido, -1);
        int sec = 0;
        for (const auto& [art, cant] : QList<std::pair<QString, double>>{
                 {"ART-A", 5}, {"ART-A", 4}, {"ART-A", 2}, {"ART-B", 3}, {"ART-B", 1}, {"TABLA", 1}})
            Linea("NP", pedido, ++sec, art, cant);
        // Trips: ART-A out three times (7), ART-B out 3 and 1 back.
        const QList<std::pair<QString, double>> movimientos = {
            {"ART-A", -4}, {"ART-A", -2}, {"ART-A", -1}, {"ART-B", -3}, {"ART-B", 1}};
        int m = 0;
        for (const auto& [art, cant] : movimientos)
            Ejecuta(QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD) "
                                   "VALUES ('NP', '%1', 0, %2, '%3', %4)")
                        .arg(pedido)
                        .arg(++m)
                        .arg(art)
                        .arg(cant));
        // Each article's own reads.
        QMap<QString, double> propias;
        // Each article is read on its own before the load, to give the figures the grouped reading
        // must match.
        for (const QString& art : {QStringLiteral("ART-A"), QStringLiteral("ART-B"), QStringLiteral("TABLA")}) {
            double aplicado = 0;
            propias[art] = CargaComprobante::CantRepartoPend("NP", pedido, art, aplicado);
        }
        // ART-A: 5 + 4 + 2 = 11 ordered less 7 moved. ART-B: 4 ordered less 3 out plus 1 back,
        // which leaves 2. TABLA was not moved and keeps its 1.
        EXPECT_DOUBLE_EQ(propias["ART-A"], 4);
        EXPECT_DOUBLE_EQ(propias["ART-B"], 2);
        EXPECT_DOUBLE_EQ(propias["TABLA"], 1);

        FlexGrid g(2, ColArt::Cantidad_Columnas);
        QStringList movidas;
        // The hook sees the statements sent and keeps those that name the stock view, so their
        // number can be checked after the load.
        Conexion::FijaGancho([&movidas](const Conexion::Sentencia& s) {
            if (s.construida.contains(QLatin1String("VT_V_MV_Stock_Cons"), Qt::CaseInsensitive)) movidas << s.construida;
        });
        short reparto = -99;
        QString letra = QStringLiteral("A");
        const bool cargada = carga.AsignarDatosComprobante("NP", pedido, "0", nullptr, &g, nullptr, false, nullptr, false,
                                                           QString(), reparto, false, QString(), "PR", letra, false, QString());
        // Removed before the first assertion: an ASSERT that returned early would leave a hook
        // pointing at the destroyed `movidas`.
        Conexion::FijaGancho({});
        ASSERT_TRUE(cargada);
        QStringList cantidades;
        for (int f = 1; f < g.Rows(); ++f) cantidades << g.TextMatrix(f, ColArt::Cantidad);
        // The 4 pending of ART-A fit in its first line of 5, so its other two get 0. The 2 of
        // ART-B fit in its line of 3, so the next gets 0.
        EXPECT_EQ(cantidades, QStringList({"4", "0", "0", "2", "0", "1", ""}));
        // Nothing loads above what is left of each article.
        QMap<QString, double> cargadas;
        for (int f = 1; f < g.Rows(); ++f) cargadas[g.TextMatrix(f, ColArt::Codigo)] += g.TextMatrix(f, ColArt::Cantidad).toDouble();
        for (auto it = propias.cbegin(); it != propias.cend(); ++it) EXPECT_DOUBLE_EQ(cargadas.value(it.key()), it.value()) << it.key().toStdString();
        // One statement for three articles and six lines: the trips are not read article by
        // article.
        ASSERT_EQ(movidas.size(), 1) << movidas.join('\n').toStdString();
        EXPECT_TRUE(movidas.front().contains("GROUP BY", Qt::CaseInsensitive));
    }
}

// Under point of sale 9999, loading the order also corrects its stored lines, so the checks read
// the tables as well as the grid.
TEST_F(Carga_, ReparacionDelPedido9999TodoJunto) {
    const QString pedido = QStringLiteral("999900000001A");
    Ajuste("PreciosFinales", "SI");
    Ajuste("CONDIVA", "1");
    // The line of ART-B is stored with 0 internal taxes while its article now has 5. The repair
    // must bring that 5 into the stored line.
    Ejecuta("UPDATE V_MA_ARTICULOS SET IMPUESTOS = 5 WHERE IDARTICULO = 'ART-B'");
    Cabecera("NP", pedido, 0);
    Linea("NP", pedido, 1, "ART-A", 3);
    Linea("NP", pedido, 2, "ART-B", 1);
    // The same order under another point of sale is not touched.
    Cabecera("NP", kPedido, 0);
    Linea("NP", kPedido, 1, "ART-A", 3);
    short reparto = -99;
    QString letra = QStringLiteral("A");
    ASSERT_TRUE(Carga("NP", pedido, "PR", reparto, letra));
    const QString de = QStringLiteral("SELECT %1 FROM V_MV_CPTEINSUMOS WHERE IDCOMPROBANTE = '%2' AND IDARTICULO = '%3'");
    // The price takes in the 21% rate, 100 x 1,21 = 121, and the total follows with 3 units: 363.
    EXPECT_DOUBLE_EQ(Valor(de.arg("IMPORTE", pedido, "ART-A")).toDouble(), 121);
    EXPECT_DOUBLE_EQ(Valor(de.arg("TOTAL", pedido, "ART-A")).toDouble(), 363);
    EXPECT_DOUBLE_EQ(Valor(de.arg("IMPUESTOS", pedido, "ART-B")).toDouble(), 5);
    // The order of point of sale 0001 has the same line and keeps its 100, so the repair goes by
    // the document number.
    EXPECT_DOUBLE_EQ(Valor(de.arg("IMPORTE", kPedido, "ART-A")).toDouble(), 100);
    EXPECT_EQ(articulos.TextMatrix(2, ColArt::Impuestos), "5");
}

TEST_F(Carga_, ReparacionQueFallaNoDejaNada) {
    const QString pedido = QStringLiteral("999900000002A");
    Ajuste("PreciosFinales", "SI");
    Ajuste("CONDIVA", "1");
    Ejecuta("UPDATE V_MA_ARTICULOS SET IMPUESTOS = 5 WHERE IDARTICULO = 'ART-B'");
    Cabecera("NP", pedido, 0);
    // ART-B goes first here so that its correction has already been made when the one for ART-A is
    // refused.
    Linea("NP", pedido, 1, "ART-B", 1);
    Linea("NP", pedido, 2, "ART-A", 3);
    // The engine refuses the second line's correction (a trigger the administrator makes).
    QSqlQuery q(ConexionFixture().bd());
    // Both engines get a trigger that refuses a total of 363, the value the repair gives to 3
    // units of ART-A. PostgreSQL needs a function for it; the other branch uses RAISE(ABORT),
    // which undoes the refused statement alone, so the earlier correction goes away only if the
    // whole repair is rolled back.
    if (EnPostgres()) {
        ASSERT_TRUE(q.exec("CREATE FUNCTION no_363() RETURNS trigger AS $$ BEGIN IF NEW.TOTAL = 363 THEN "
                           "RAISE EXCEPTION 'rechazado'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"))
            << q.lastError().text().toStdString();
        ASSERT_TRUE(q.exec("CREATE TRIGGER no_363 BEFORE UPDATE ON v_mv_cpteinsumos FOR EACH ROW EXECUTE FUNCTION no_363()"))
            << q.lastError().text().toStdString();
    } else {
        ASSERT_TRUE(q.exec("CREATE TRIGGER NO_363 BEFORE UPDATE ON V_MV_CPTEINSUMOS WHEN NEW.TOTAL = 363 "
                           "BEGIN SELECT RAISE(ABORT, 'rechazado'); END"))
            << q.lastError().text().toStdString();
    }
    guion->Responde(dlg::vbOK);
    short reparto = -99;
    QString letra = QStringLiteral("A");
    // A refused repair is reported in a box but does not stop the load, which still returns true.
    EXPECT_TRUE(Carga("NP", pedido, "PR", reparto, letra));
    // The first line's correction was accepted by the engine and must be undone along with the
    // second: 0 again, not 5.
    EXPECT_DOUBLE_EQ(Valor("SELECT IMPUESTOS FROM V_MV_CPTEINSUMOS WHERE IDARTICULO = 'ART-B'").toDouble(), 0);
    EXPECT_DOUBLE_EQ(Valor("SELECT IMPORTE FROM V_MV_CPTEINSUMOS WHERE IDARTICULO = 'ART-A'").toDouble(), 100);
    ASSERT_FALSE(guion->mostrados().isEmpty());
    EXPECT_TRUE(guion->mostrados().front().texto.contains("rechazado"));
}

TEST_F(Carga_, DocumentoInexistenteEsUnAviso) {
    short reparto = -99;
    QString letra = QStringLiteral("A");
    guion->Responde(dlg::vbOK);
    EXPECT_FALSE(Carga("NP", "000100000099A", "FC", reparto, letra));
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_EQ(guion->mostrados().front().texto, QString::fromUtf8("No se encontró el comprobante NP 000100000099A."));
    EXPECT_EQ(articulos.Rows(), 2);
    // Untouched: a load that finds no document does not write the caller's value.
    EXPECT_EQ(reparto, -99);
}

TEST_F(Carga_, LimiteDeLineasPorHoja) {
    Cabecera("NP", kPedido, 0);
    // Quantities 1 to 5 tell which of the lines were loaded.
    for (int i = 1; i <= 5; ++i) Linea("NP", kPedido, i, "ART-A", i);
    Ejecuta("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, ID, CANTLINEAS) VALUES ('FC', 'A', 'x', 1, 2)");
    guion->Responde(dlg::vbOK);
    short reparto = -99;
    QString letra = QStringLiteral("A");
    ASSERT_TRUE(Carga("NP", kPedido, "FC", reparto, letra));
    ASSERT_EQ(guion->mostrados().size(), 1);
    // Five lines at two per sheet need three sheets: two full ones and one with a single line.
    EXPECT_EQ(guion->mostrados().front().texto,
              "Recuerde que para facturar este pedido completo necesita 3 Hojas (El sistema tiene configurado 2 por hoja)");
    // The first two lines are loaded, followed by two empty rows where a load without a limit
    // leaves one.
    EXPECT_EQ(Columna(ColArt::Cantidad), QStringList({"1", "2", "", ""}));
    // The cut order's customer and number stay in the loader.
    EXPECT_EQ(carga.NPP_Cliente.trimmed(), "CLI00001");
    EXPECT_EQ(carga.NPP_IDCpte.trimmed(), kPedido);

    // A limit a 16-bit count cannot hold is refused before anything is read.
    Ejecuta("UPDATE TA_CONFIG_IMP_CPTE SET CANTLINEAS = 40000");
    // A fresh grid, so that its 2 rows prove nothing was written before the limit was refused.
    FlexGrid otra(2, ColArt::Cantidad_Columnas);
    guion->Responde(dlg::vbOK);
    EXPECT_FALSE(carga.AsignarDatosComprobante("NP", kPedido, "0", nullptr, &otra, nullptr, false, nullptr, false, QString(),
                                               reparto, false, QString(), "FC", letra, false, QString()));
    // The script was not renewed, so the earlier box counts too: one from the first load and one
    // from this one.
    ASSERT_EQ(guion->mostrados().size(), 2);
    EXPECT_TRUE(guion->mostrados().back().texto.contains("32767"));
    EXPECT_EQ(otra.Rows(), 2);
}

TEST_F(Carga_, MovimientosDeStockComoLineasAEntregar) {
    const QString factura = QStringLiteral("000300000009A");
    Cabecera("FC", factura, -1);
    Linea("FC", factura, 1, "ART-A", 99);   // priced lines are not what this load reads
    const double cantidades[] = {-2, 5, -1};
    const char* articulos_[] = {"ART-A", "ART-B", "ART-A"};
    // IDs run down, 10, 9 and 8, while sequences run up, 1, 2 and 3. Reading by ID therefore gives
    // sequences 3, 2, 1, which sets it apart from reading by sequence.
    for (int i = 0; i < 3; ++i)
        Ejecuta(QStringLiteral("INSERT INTO V_MV_STOCK (ID, TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, "
                               "DESCRIPCION, IDUNIDAD, CANTIDAD, CANT_BL) VALUES (%1, 'FC', '%2', 0, %3, '%4', "
                               "'Mov ''%4''; --', 'UN', %5, 3)")
                    .arg(10 - i)
                    .arg(factura)
                    .arg(i + 1)
                    .arg(articulos_[i])
                    .arg(cantidades[i]));
    // The document does have a task; the grid of tasks must stay at 2 rows because this load
    // brings stock movements alone.
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDTAREA) "
                           "VALUES ('FC', '%1', 0, 1, '   1')").arg(factura));
    short reparto = -99;
    Recordset cab;
    ASSERT_TRUE(carga.AsignarDatosComprobantePendientesENtrega("FC", factura, "0", &tareas, &articulos, &otros, false, &cab,
                                                               false, QString(), reparto, false, QString(), "RM", "R"));
    EXPECT_EQ(reparto, -1);
    ASSERT_FALSE(cab.Eof());
    // In ID order (the last inserted first), quantities without their sign, nothing merged.
    EXPECT_EQ(Columna(ColArt::Codigo), QStringList({"ART-A", "ART-B", "ART-A", ""}));
    EXPECT_EQ(Columna(ColArt::Cantidad), QStringList({"1", "5", "2", ""}));
    EXPECT_EQ(Columna(ColArt::SecuenciaOrigen), QStringList({"3", "2", "1", ""}));
    EXPECT_EQ(articulos.TextMatrix(1, ColArt::Descripcion), "Mov 'ART-A'; --");
    // Stock movements carry no price, so the price cell stays empty instead of taking the 100 of
    // the document's line.
    EXPECT_EQ(articulos.TextMatrix(1, ColArt::Importe), "");
    EXPECT_EQ(tareas.Rows(), 2);

    EXPECT_TRUE(guion->mostrados().isEmpty());

    // A limit of 2 loads two lines, leaves two empty rows and says how many were left out.
    Ejecuta("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, ID, CANTLINEAS) VALUES ('RM', 'R', 'x', 1, 2)");
    FlexGrid otra(2, ColArt::Cantidad_Columnas);
    guion->Responde(dlg::vbOK);
    ASSERT_TRUE(carga.AsignarDatosComprobantePendientesENtrega("FC", factura, "0", nullptr, &otra, nullptr, false, nullptr,
                                                               false, QString(), reparto, false, QString(), "RM", "R"));
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_EQ(guion->mostrados().front().texto,
              QString::fromUtf8("El comprobante FC 000300000009A tiene 3 movimientos de stock y el sistema tiene configurado 2 "
                                "líneas por hoja: no se cargaron 1."));
    // Heading, two lines and two empty rows make 5.
    EXPECT_EQ(otra.Rows(), 5);
    EXPECT_EQ(otra.TextMatrix(2, ColArt::Codigo), "ART-B");
    EXPECT_EQ(otra.TextMatrix(3, ColArt::Codigo), "");

    // A document without stock rows leaves the grid as it was.
    FlexGrid vacia(2, ColArt::Cantidad_Columnas);
    Cabecera("FC", "000300000010A", 0);
    ASSERT_TRUE(carga.AsignarDatosComprobantePendientesENtrega("FC", "000300000010A", "0", nullptr, &vacia, nullptr, false,
                                                               nullptr, false, QString(), reparto, false, QString(), "RM",
                                                               "R"));
    EXPECT_EQ(vacia.Rows(), 2);
    // The trip value comes from the header, so it is handed back even when there is no movement to
    // load: 0 replaces the -1 of the earlier document.
    EXPECT_EQ(reparto, 0);
}

TEST_F(Carga_, VariantesDeLaLecturaDeLineas) {
    // Invoicing prepared orders: only lines with something left to invoice and no return.
    Ajuste("FacturaNPPreparadas", "SI");
    Cabecera("NP", kPedido, 0);
    // Ordered 4 with 2 left to invoice: the row must bring 2. The next line has nothing left, and
    // the third has a negative quantity, which makes it a return although 1 is to be invoiced.
    Linea("NP", kPedido, 1, "ART-A", 4, {{"CANTIDADAFACTURAR", "2"}});
    Linea("NP", kPedido, 2, "ART-B", 3, {{"CANTIDADAFACTURAR", "0"}});
    Linea("NP", kPedido, 3, "TABLA", -1, {{"CANTIDADAFACTURAR", "1"}});
    short reparto = -99;
    QString letra = QStringLiteral("A");
    ASSERT_TRUE(Carga("NP", kPedido, "FC", reparto, letra));
    EXPECT_EQ(Columna(ColArt::Codigo), QStringList({"ART-A", ""}));
    EXPECT_EQ(Columna(ColArt::Cantidad), QStringList({"2", ""}));

    // Ordered by article code when asked; a second load follows the rows already there.
    Ajuste("FacturaNPPreparadas", "NO");
    Ajuste("OrdenaPorCodigo", "SI");
    const QString otro = QStringLiteral("000100000013A");
    Cabecera("NP", otro, 0);
    // Stored as TABLA and then ART-B, so the expected ART-B, TABLA can only come from ordering by
    // code. The ordering covers the new document; ART-A stays first because it was loaded earlier.
    Linea("NP", otro, 1, "TABLA", 1);
    Linea("NP", otro, 2, "ART-B", 1);
    ASSERT_TRUE(Carga("NP", otro, "PR", reparto, letra));
    EXPECT_EQ(Columna(ColArt::Codigo), QStringList({"ART-A", "ART-B", "TABLA", ""}));
}

TEST_F(Carga_, CompraPorProveedorConTodosSusComplementos) {
    const QString compra = QStringLiteral("000400000021A");
    // SISTEMA 'COMPRAS' makes FCC a purchases type, whose document is kept in the C_ tables and
    // identified by supplier as well as number.
    Ejecuta("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, SISTEMA) VALUES ('FCC', 1, 'COMPRAS')");
    Ejecuta(QStringLiteral("INSERT INTO C_MV_CPTE (ID, TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA) VALUES (1, 'FCC', '%1', 0, "
                           "'PROV1')").arg(compra));
    const QString lineas = QStringLiteral("INSERT INTO C_MV_CPTEINSUMOS (CUENTA, TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, "
                                          "IDARTICULO, IDUNIDAD, IDUNIDADBASE, CANTIDAD, COSTO, TOTAL, IMPUESTOS) VALUES "
                                          "('%1', 'FCC', '%2', %3, %4, '%5', 'UN', 'UN', 2, 1, 250, 1)");
    // The same number three times: PROV1 with complements 0 and 1, and PROV2. Asking for PROV1
    // must bring both complements and leave out the other supplier's TABLA.
    Ejecuta(lineas.arg("PROV1", compra).arg(0).arg(1).arg("ART-A"));
    Ejecuta(lineas.arg("PROV1", compra).arg(1).arg(2).arg("ART-B"));
    Ejecuta(lineas.arg("PROV2", compra).arg(0).arg(1).arg("TABLA"));
    Ejecuta(QStringLiteral("INSERT INTO C_MV_CPTETAREAS (CUENTA, TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDTAREA, HORAS, VALORHORA, "
                           "DESCRIPCIONADICIONAL) VALUES ('PROV1', 'FCC', '%1', 0, 'T1', 60, 5, 'no va')").arg(compra));
    Ejecuta(QStringLiteral("INSERT INTO C_MV_CPTE_OBSERV (CUENTA, TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_OBS, OBSERVACION, "
                           "IMPORTE) VALUES ('PROV1', 'FCC', '%1', 0, 'OC', 'Flete', 10)").arg(compra));
    short reparto = -99;
    QString letra = QStringLiteral("A");
    ASSERT_TRUE(carga.AsignarDatosComprobante("FCC", compra, "0", &tareas, &articulos, &otros, false, nullptr, true,
                                              "PROV1", reparto, false, QString(), "NC", letra, false, QString()));
    EXPECT_EQ(reparto, -99);                               // a purchases type keeps the caller's value
    EXPECT_EQ(Columna(ColArt::Codigo), QStringList({"ART-A", "ART-B", ""}));
    // The stored lines cost 1; the 33 comes from the articles.
    EXPECT_EQ(Columna(ColArt::Costo), QStringList({"33", "33", ""}));   // the article's current cost
    EXPECT_EQ(Columna(ColArt::TotalFinal), QStringList({"250", "250", ""}));
    // Internal taxes of 1 per unit on 2 units.
    EXPECT_EQ(Columna(ColArt::TotalImpInternos), QStringList({"2", "2", ""}));
    EXPECT_EQ(tareas.TextMatrix(1, ColTarea::Codigo), "T1");
    EXPECT_EQ(tareas.TextMatrix(1, ColTarea::ObservAdic), "");
    EXPECT_EQ(otros.TextMatrix(1, ColOtro::Detalle), "Flete");
}

TEST_F(Carga_, CopiaDePendientesElegidos) {
    // A quote with the same article twice, a task with dates and a concept with an account.
    const QString presupuesto = QStringLiteral("000500000001A");
    Cabecera("PR", presupuesto, 0);
    // The prices of 10 and 20 differ, yet the lines must still merge. Their stored totals stay 200
    // and 300.
    Linea("PR", presupuesto, 1, "ART-A", 2, {{"IMPORTE", "10"}, {"IDDEPOSITO", "'D1'"}});
    Linea("PR", presupuesto, 2, "ART-A", 3, {{"IMPORTE", "20"}});
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDTAREA, HORAS, "
                           "NROEXP) VALUES ('PR', '%1', 0, 1, 'T1', 90, 'EXP-1')").arg(presupuesto));
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, TIPO_OBS, OBSERVACION, "
                           "IMPORTE) VALUES ('PR', '%1', 0, 1, 'OC', '4101 Flete', 10)").arg(presupuesto));
    // An order whose lines were laid out 3, 1, 2.
    Cabecera("NP", kPedido, 0);
    // PALLETS holds the place of each line in the layout: ART-B is 1, ART-A is 2 and TABLA is 3,
    // unlike both their sequence and their codes.
    Linea("NP", kPedido, 1, "TABLA", 1, {{"PALLETS", "3"}});
    Linea("NP", kPedido, 2, "ART-B", 1, {{"PALLETS", "1"}});
    Linea("NP", kPedido, 3, "ART-A", 1, {{"PALLETS", "2"}});
    short reparto = 0;
    // Two documents are copied one after the other into the same grids, so merging is checked
    // within a document and across the two.
    ASSERT_TRUE(carga.AsignarDatosPresupuesto("PR", presupuesto, "0", &tareas, &articulos, &otros, true, false, nullptr,
                                              false, QString(), reparto, false, "FC"));
    ASSERT_TRUE(carga.AsignarDatosPresupuesto("NP", kPedido, "0", &tareas, &articulos, &otros, true, false, nullptr, false,
                                              QString(), reparto, false, "FC"));
    // The quote's two lines are one; the order's follow in their laid-out order (its ART-A
    // merges into the quote's row).
    EXPECT_EQ(Columna(ColArt::Codigo), QStringList({"ART-A", "ART-B", "TABLA", ""}));
    // ART-A adds up 2 + 3 from the quote and 1 from the order.
    EXPECT_EQ(Columna(ColArt::Cantidad), QStringList({"6", "1", "1", ""}));
    // The stored totals are added, 200 + 300 + 100, not recomputed from the prices of 10 and 20.
    EXPECT_EQ(articulos.TextMatrix(1, ColArt::Total), "600");
    // The first line's warehouse stays with the merged row, although the lines added to it have
    // none.
    EXPECT_EQ(articulos.TextMatrix(1, ColArt::Deposito), "D1");
    EXPECT_EQ(tareas.TextMatrix(1, ColTarea::Cantidad), "01:30");
    // The task is copied without its file number, and the concept below without its account, even
    // though its text begins with 4101.
    EXPECT_EQ(tareas.TextMatrix(1, ColTarea::NroExp), "");
    EXPECT_EQ(otros.TextMatrix(1, ColOtro::Detalle), "4101 Flete");
    EXPECT_EQ(otros.TextMatrix(1, ColOtro::Cuenta), "");

    // A delivery note copied while a credit note is entered is negated.
    const QString remito = QStringLiteral("000600000001R");
    Cabecera("RM", remito, 0);
    Linea("RM", remito, 1, "ART-B", 10);
    FlexGrid nota(2, ColArt::Cantidad_Columnas);
    ASSERT_TRUE(carga.AsignarDatosPresupuesto("RM", remito, "0", nullptr, &nota, nullptr, true, false, nullptr, false,
                                              QString(), reparto, false, "NC"));
    EXPECT_EQ(nota.TextMatrix(1, ColArt::Cantidad), "-10");
}

// The per-line look-ups (article row, base unit, equivalences, type, cost, applied quantity,
// price list) are read for all the lines at once: 20 and 200 lines of as many articles send
// the same statements, and every line gets its article's values.
TEST_F(Carga_, LasLecturasDeLaCargaNoCrecenConLasLineas) {
    Ejecuta("INSERT INTO V_TA_TIPOARTICULO (IDTIPO, DESCRIPCION) VALUES ('T1', 'Tipo uno')");
    // Padded to three digits so that codes sort as their numbers do, ZZ001 to ZZ200.
    const auto codigo = [](int i) { return QStringLiteral("ZZ%1").arg(i, 3, 10, QLatin1Char('0')); };
    for (int i = 1; i <= 200; ++i) {
        Articulo(codigo(i), "UN", 0);
        // Each article costs its own number, so a row that received a neighbour's data would show
        // it.
        Ejecuta(QStringLiteral("UPDATE V_MA_ARTICULOS SET IDTIPO = 'T1', COSTO = %1 WHERE IDARTICULO = '%2'").arg(i).arg(codigo(i)));
    }
    QMap<int, int> lecturas;
    for (int n : {20, 200}) {
        // The line count is also the document number: 20 gives 000100000020B.
        const QString pedido = QStringLiteral("0001%1B").arg(n, 8, 10, QLatin1Char('0'));
        Cabecera("NP", pedido, 0);
        for (int i = 1; i <= n; ++i)
            Linea("NP", pedido, i, codigo(i), 1, {{"IDLISTA", "'   1'"}, {"COSTO", "NULL"}});
        FlexGrid g(2, ColArt::Cantidad_Columnas);
        short reparto = -99;
        QString letra = QStringLiteral("A");
        // Forgets the statements that stored the order, so the count below covers the load alone.
        LimpiaSentencias();
        ASSERT_TRUE(carga.AsignarDatosComprobante("NP", pedido, "0", nullptr, &g, nullptr, false, nullptr, false, QString(),
                                                  reparto, false, QString(), "FC", letra, false, QString()));
        lecturas[n] = int(std::count_if(Ejecutadas().cbegin(), Ejecutadas().cend(), [](const QString& s) {
            return s.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
        }));
        ASSERT_EQ(g.Rows(), n + 2);
        for (int f = 1; f <= n; ++f) {
            ASSERT_EQ(g.TextMatrix(f, ColArt::Codigo), codigo(f));
            EXPECT_EQ(g.TextMatrix(f, ColArt::Costo), QString::number(f)) << f;
            EXPECT_EQ(g.TextMatrix(f, ColArt::DescripcionTipo), "Tipo uno") << f;
            EXPECT_EQ(g.TextMatrix(f, ColArt::Cantidad), "1") << f;
        }
    }
    // Equal counts show that nothing is read line by line. The limit that follows also bounds the
    // fixed part, which this comparison would accept at any size.
    EXPECT_EQ(lecturas[200], lecturas[20]);
    EXPECT_LT(lecturas[200], 60);
}

// An order whose lines repeat their articles' units, written every way (case, blanks), reads
// for the units' equivalences just what an order with each article's units once reads, and
// each line's stock measures come out as the unit it was written in gives.
TEST_F(Carga_, UnidadesRepetidasSeLeenUnaVez) {
    // The three measure units are global, so their values are kept here and put back at the end of
    // the test.
    const QString bl = gUnidadMedidaBL, kg = gUnidadMedidaKG, m3 = gUnidadMedidaM3;
    gUnidadMedidaBL = QStringLiteral("BL");
    gUnidadMedidaKG = QStringLiteral("KG");
    gUnidadMedidaM3 = QStringLiteral("M3");
    // Each entry reads as one unit in terms of another: a CAJ of ART-A is 12 UN. The KG of ART-B
    // is given in PAQ, not in UN, so its measures need a step between units.
    for (const auto& [art, de, a, c] : {std::tuple("ART-A", "CAJ", "UN", 12), std::tuple("ART-A", "BL", "UN", 6),
                                        std::tuple("ART-A", "KG", "UN", 2), std::tuple("ART-B", "PAQ", "UN", 5),
                                        std::tuple("ART-B", "KG", "PAQ", 3), std::tuple("ART-B", "BL", "UN", 4)})
        Ejecuta(QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES ('%1', '%2', '%3', %4)")
                    .arg(QString::fromLatin1(art), QString::fromLatin1(de), QString::fromLatin1(a))
                    .arg(c));
    struct L {
        const char* art;
        const char* unidad;
        const char* base;
    };
    // Five different ways of writing a line's units. The last one uses small letters and a
    // trailing blank for units that the others write plainly.
    const QList<L> unaVez = {{"ART-A", "CAJ", "UN"}, {"ART-B", "PAQ", "UN"}, {"ART-A", "UN", "UN"}, {"ART-B", "UN", "PAQ"},
                             {"ART-A", "caj", "CAJ "}};
    QList<L> repetidas;
    // Twelve rounds of the five give 60 lines with no new pair of units.
    for (int i = 0; i < 12; ++i)
        for (const L& l : unaVez) repetidas << l;
    // Stores an order with the given lines, loads it, adds each row's quantity and stock measures
    // to `medidas`, and returns the statements that looked up units.
    const auto lee = [&](const QString& pedido, const QList<L>& lineas, QStringList& medidas) {
        Cabecera("NP", pedido, 0);
        int sec = 0;
        // Quantities run from 1 to 7 while units repeat every 5 lines, so each way of writing the
        // units meets different quantities.
        for (const L& l : lineas)
            Linea("NP", pedido, ++sec, QString::fromLatin1(l.art), sec % 7 + 1,
                  {{"IDUNIDAD", "'" + QString::fromLatin1(l.unidad) + "'"}, {"IDUNIDADBASE", "'" + QString::fromLatin1(l.base) + "'"}});
        FlexGrid g(2, ColArt::Cantidad_Columnas);
        short reparto = -99;
        QString letra = QStringLiteral("A");
        LimpiaSentencias();
        EXPECT_TRUE(carga.AsignarDatosComprobante("NP", pedido, "0", nullptr, &g, nullptr, false, nullptr, false, QString(),
                                                  reparto, false, QString(), "FC", letra, false, QString()));
        EXPECT_EQ(g.Rows(), lineas.size() + 2);
        for (int f = 1; f <= lineas.size(); ++f)
            medidas << QStringList{g.TextMatrix(f, ColArt::Cantidad), g.TextMatrix(f, ColArt::CantBl), g.TextMatrix(f, ColArt::CantKg),
                                   g.TextMatrix(f, ColArt::CantM3)}
                           .join(QLatin1Char('/'));
        QStringList equivalencias;
        for (const QString& s : Ejecutadas())
            if (s.contains(QLatin1String("EQUIV"), Qt::CaseInsensitive) || s.contains(QLatin1String("IDUNIDAD FROM"), Qt::CaseInsensitive))
                equivalencias << s;
        return equivalencias;
    };
    QStringList medidasUnaVez, medidasRepetidas;
    const QStringList leidasUnaVez = lee(QStringLiteral("000100000077A"), unaVez, medidasUnaVez);
    const QStringList leidasRepetidas = lee(QStringLiteral("000100000078A"), repetidas, medidasRepetidas);
    EXPECT_FALSE(leidasUnaVez.isEmpty());
    // Compares the statements themselves and their order, not just how many there were: 60 lines
    // must ask exactly what 5 lines ask.
    EXPECT_EQ(leidasRepetidas, leidasUnaVez);
    // Every unit written as the stored rows write it was read in advance with the others: only
    // the one written in small letters is looked up pair by pair.
    for (const QString& s : leidasRepetidas)
        if (s.contains(QLatin1String("IDUNIDAD = '"), Qt::CaseInsensitive)) EXPECT_TRUE(s.contains(QLatin1String("'caj'"))) << qPrintable(s);
    ASSERT_EQ(medidasRepetidas.size(), repetidas.size());
    // A line's measures follow from its unit and quantity, the same in either order.
    QMap<QString, QString> porLinea;
    for (int i = 0; i < repetidas.size(); ++i) {
        const QString clave = QStringLiteral("%1|%2|%3|%4").arg(QString::fromLatin1(repetidas[i].art), QString::fromLatin1(repetidas[i].unidad),
                                                                 QString::fromLatin1(repetidas[i].base)).arg((i + 1) % 7 + 1);
        // A pair of units and quantity comes back after 35 lines, so the last 25 of the 60 are
        // compared with an earlier line.
        if (porLinea.contains(clave)) EXPECT_EQ(medidasRepetidas[i], porLinea[clave]) << i;
        porLinea[clave] = medidasRepetidas[i];
    }
    EXPECT_NE(medidasRepetidas[0], QStringLiteral("1/0/0/0"));
    gUnidadMedidaBL = bl;
    gUnidadMedidaKG = kg;
    gUnidadMedidaM3 = m3;
}

// A read that fails inside the load is answered statement by statement in the load's own
// box: Retry reads it again, Ignore goes on without its rows, Abort leaves the load with the
// lines before it whole, no half-written row and no header handed back.
TEST_F(Carga_, LecturaQueFallaSeRespondePorSentencia) {
    Cabecera("NP", kPedido, -1);
    Linea("NP", kPedido, 1, "ART-A", 5);
    Linea("NP", kPedido, 2, "ART-B", 2);
    // Only ART-B has a trip, 1 of its 2 units. Its quantity tells the answers apart: 1 when the
    // trip was read, 2 when it was ignored.
    Linea("NP", kPedido, 3, "TABLA", 1);
    Ejecuta(QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD) "
                           "VALUES ('NP', '%1', 0, 2, 'ART-B', -1)").arg(kPedido));
    struct Caso {
        int respuesta;
        bool cargada;
        QStringList cantidades;
        int corridas;  // times the failing statement was sent
    };
    const Caso casos[] = {
        {dlg::vbRetry, true, {"5", "1", "1", ""}, 2},
        {dlg::vbIgnore, true, {"5", "2", "1", ""}, 1},   // nothing delivered read: all of it pending
        {dlg::vbAbort, false, {""}, 1},   // the document's trips are read before its first line
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.respuesta);
        // A new script for each answer, so that the single box expected below is this case's own.
        NuevoGuion();
        FlexGrid g(2, ColArt::Cantidad_Columnas);
        int corridas = 0;
        // Fails the first matching read and lets later ones through. A retry therefore succeeds on
        // the second run, which gives the 2 in that case.
        Conexion::FijaGancho([&corridas](const Conexion::Sentencia& s) {
            if (!s.construida.contains(QLatin1String("VT_V_MV_Stock_Cons")) || !s.construida.contains(QLatin1String("ART-B")))
                return;
            if (++corridas == 1)
                throw ExcepcionBD(ErrorPropio(errbd::kViolacionIntegridad, QStringLiteral("Lectura rechazada"), 547));
        });
        guion->Responde(c.respuesta);
        short reparto = -99;
        QString letra = QStringLiteral("A");
        Recordset cab;
        const bool cargada = carga.AsignarDatosComprobante("NP", kPedido, "0", nullptr, &g, nullptr, false, &cab, false,
                                                           QString(), reparto, false, QString(), "PR", letra, false, QString());
        // The hook refers to this round's `corridas` and must go before any assertion can leave
        // the test.
        Conexion::FijaGancho({});
        EXPECT_EQ(cargada, c.cargada);
        EXPECT_EQ(corridas, c.corridas);
        ASSERT_EQ(guion->mostrados().size(), 1);
        EXPECT_TRUE(guion->mostrados().front().titulo.contains("AsignarDatosComprobante"));
        EXPECT_TRUE(guion->mostrados().front().texto.contains("Lectura rechazada"));
        QStringList cantidades;
        for (int f = 1; f < g.Rows(); ++f) cantidades << g.TextMatrix(f, ColArt::Cantidad);
        EXPECT_EQ(cantidades, c.cantidades);
        // The header comes back only from a load that went through.
        EXPECT_EQ(cab.State() == Recordset::adStateOpen, c.cargada);
        // Every row is a whole line or empty: none was left half written.
        for (int f = 1; f < g.Rows(); ++f) {
            // The code decides for the whole row: the five columns checked must be filled when it
            // is present and empty when it is not.
            const bool conCodigo = !g.TextMatrix(f, ColArt::Codigo).isEmpty();
            for (int col : {ColArt::Descripcion, ColArt::Cantidad, ColArt::Unidad, ColArt::Importe, ColArt::Costo})
                EXPECT_EQ(!g.TextMatrix(f, col).isEmpty(), conCodigo) << f << " " << col;
        }
    }
}

// Abort answered to a read between two lines leaves every line before it in the grid, the
// rows still on their way to it included. A code outside ASCII makes each article's trips be
// read with its own line.
TEST_F(Carga_, AbandonoEntreLineasDejaLasAnteriores) {
    // This code is what moves the trip reads from one statement for the document to one per line,
    // so a read can fail between two lines.
    Articulo(QStringLiteral("AÑIL"), "UN", 0);
    Cabecera("NP", kPedido, -1);
    Linea("NP", kPedido, 1, "ART-A", 5);
    Linea("NP", kPedido, 2, "ART-B", 2);
    Linea("NP", kPedido, 3, QStringLiteral("AÑIL"), 4);
    Linea("NP", kPedido, 4, "ART-A", 1);
    NuevoGuion();
    // Fails each time the trips of AÑIL are read. The two lines before it have already gone
    // through their own reads.
    Conexion::FijaGancho([](const Conexion::Sentencia& s) {
        if (s.construida.contains(QLatin1String("VT_V_MV_Stock_Cons")) && s.construida.contains(QStringLiteral("AÑIL")))
            throw ExcepcionBD(ErrorPropio(errbd::kViolacionIntegridad, QStringLiteral("Lectura rechazada"), 547));
    });
    guion->Responde(dlg::vbAbort);
    short reparto = -99;
    QString letra = QStringLiteral("A");
    Recordset cab;
    const bool cargada = Carga("NP", kPedido, "PR", reparto, letra, &cab);
    Conexion::FijaGancho({});
    EXPECT_FALSE(cargada);
    EXPECT_NE(cab.State(), Recordset::adStateOpen);
    // The row the third line was to fill is there, empty; nothing after it.
    EXPECT_EQ(Columna(ColArt::Codigo), (QStringList{"ART-A", "ART-B", ""}));
    // No trip is stored, so the lines kept have their full quantities. The fourth line, another
    // ART-A of 1, is not reached and adds nothing to the 5.
    EXPECT_EQ(Columna(ColArt::Cantidad), (QStringList{"5", "2", ""}));
    EXPECT_EQ(Columna(ColArt::Descripcion), (QStringList{"Linea ART-A", "Linea ART-B", ""}));
}

}  // namespace
