// The per-line step of a document load on plain values: quantities by source, destination,
// trips and settings; prices, units, attributes, lots, taxes and the closing marks; and the
// merge of equal timber lines.
#include <gtest/gtest.h>

#include <QLocale>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <numeric>
#include <random>

#include "access/FilasLeidas.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "entry/load/LineaCargada.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"

namespace {

// Lookups answered from fixed values; the pending delivery is handed out over the lines.
class ConsultasFijas : public ConsultasLinea {
public:
    // What is still to deliver of the article. PendienteReparto takes from it, so one object gives
    // less and less from line to line. A test that loads the same line twice through one object
    // has to put the value back between the two runs.
    double pendienteArticulo = 0;
    double entregado = 0;
    double aplicada = 0;
    ArticuloLeido articulo;
    // Left empty, the lookup has no answer for the list, and the final-price case with list 1 then
    // expects ListaConIVA at "0". Set to true, the cell is expected at "-1".
    std::optional<bool> conIva;
    QString costo, lote, medidas, tipo;

    // Gives the line the smaller of its quantity and what is pending, and takes that off the
    // pending amount. With 7 pending, lines of 5, 3 and 4 receive 5, 2 and 0. A zero or negative
    // quantity gets 0 and uses nothing up. The inner max keeps a negative pending amount from
    // coming out as a negative share. The delivered figure goes back through e on every call,
    // whatever the share is.
    double PendienteReparto(const QString&, double q, double& e) override {
        e = entregado;
        const double parte = q > 0 ? std::min(q, std::max(0.0, pendienteArticulo)) : 0;
        pendienteArticulo -= parte;
        return parte;
    }
    // Like the lookups below, it answers the same whatever key it is asked for. A case therefore
    // sets one answer for its single line, and a test with several lines gets that same answer on
    // each.
    double CantidadAplicada(const QString&) override { return aplicada; }
    ArticuloLeido Articulo(const QString&) override { return articulo; }
    QString DescripcionTipo(const QString&) override { return tipo; }
    std::optional<bool> ListaConIva(const QString&, const QString&) override { return conIva; }
    QString CostoArticulo(const QString&) override { return costo; }
    QString LoteStock(const QString&) override { return lote; }
    QString PideMedidas(const QString&) override { return medidas; }
};

// Builds a row from literal names, putting them in capitals because Registro::value and operator[]
// are asked with capital names throughout these tests. A value given as QVariant() makes a field
// that is present but Null, which is a different input from leaving the field out.
Registro Reg(std::initializer_list<std::pair<const char*, QVariant>> campos) {
    Registro r;
    for (const auto& [k, v] : campos) r.insert(QString::fromLatin1(k).toUpper(), v);
    return r;
}

// One row of a table-driven test. The case starts from the base order line and changes only what
// its rule depends on. Only the columns named in esperado are compared, so a cell missing from
// that list is left unchecked, not expected empty; to require an empty cell, list it with "".
struct Caso {
    const char* nombre;
    // Runs after the base line, header, context and article are in place, so it can change one
    // field, such as the article's PERECEDERO, and keep the rest. It works through references:
    // what it writes is what the load receives.
    std::function<void(ContextoCarga&, Registro& linea, Registro& cab, ConsultasFijas&)> prepara;
    std::vector<std::pair<int, const char*>> esperado;   // column -> text
    // True when the load has to refuse the line. The table runner then also requires the code cell
    // to stay empty, so a refused line can't leave half a row behind.
    bool descartada = false;
};

// A case's line, header, context and answers: the base ones as the case changes them.
struct LineaDeCaso {
    // The order of these members matters: Prepara fills them by position, and the tests unpack
    // them by position as ctx, linea, cab and q. Linea and cab have the same type, so swapping
    // them would still compile and would mix up line and header.
    ContextoCarga ctx;
    Registro linea;
    Registro cab;
    ConsultasFijas q;
};

// Fixture with the base line, article and context that the cases start from. Each comes back by
// value, so a case can change its copy freely without the next case seeing it.
class LineaCargadaTabla : public ::testing::Test {
protected:
    // The expected cells are written with a decimal comma ("12,5", "121,00"), and the merge tests
    // turn numbers into text and back. Both depend on the program's locale, so it is fixed before
    // each test and not taken from the machine.
    void SetUp() override { vb::FijaLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina)); }

    // An order line of 10 units of ART-A at 100 (121 with VAT), rate 21, list 1.
    static Registro LineaBase() {
        // The amounts agree with each other: 10 × 100 = 1000 in TOTAL, and the unit equals the
        // base unit, with CANTIDADUD at 1. A case that changes the quantity usually has to change
        // TOTAL as well, or the expected totals stop following from its numbers. TOTALFINAL is
        // Null, so there is no final total until a case gives one.
        return Reg({{"TC", "NP"}, {"IDCOMPROBANTE", "0001000000012A"}, {"IDARTICULO", "ART-A"},
                    {"DESCRIPCION", "Tornillo"}, {"IDUNIDAD", "UN"}, {"IDUNIDADBASE", "UN"}, {"SECUENCIA", 1},
                    {"CANTIDAD", 10.0}, {"CANTIDADUD", 1.0}, {"IMPORTE", 100.0}, {"IMPORTE_S_IVA", 100.0},
                    {"IMPUESTOS", 0.0}, {"ITC", 0.0}, {"ALICIVA", 21.0}, {"EXENTO", 0}, {"PORCDTO", 0.0},
                    {"IDLISTA", "1"}, {"COSTO", 40.0}, {"TOTAL", 1000.0}, {"TOTALFINAL", QVariant()},
                    {"CANT_BL", 2.0}, {"CANT_KG", 0.0}, {"CANT_M3", 0.0}});
    }
    // The article's rate, 10.5, differs on purpose from the 21 of the line and of the general
    // rate, so an expected rate shows when it came from the article. USATALLE and PIDEEQUIVALENCIA
    // are Null, while PESABLE is 1: the load is expected to write "0" for the Null USATALLE and
    // "-1" for PESABLE.
    static ArticuloLeido ArticuloBase() {
        ArticuloLeido a;
        a.encontrado = true;
        a.fila = Reg({{"IDTIPO", "T1"}, {"PRESENTACION", "Caja x 100"}, {"USASERIE", 0}, {"USALOTE", 0},
                      {"PERECEDERO", 0}, {"USATALLE", QVariant()}, {"PIDEEQUIVALENCIA", QVariant()}, {"PESABLE", 1},
                      {"CODIGOBARRA", "779"}, {"CUENTACONTABLE", "4101"}, {"CODIGOARTPROVEEDOR", "P-1"},
                      {"TASAIVA", 10.5}, {"DESCRIPABREV", ""}, {"PROCEDENCIA", ""}});
        return a;
    }
    // The starting context is an order (NP) loaded into an invoice (FC) for a letter A customer,
    // with a general rate of 21. The settings not assigned here keep the defaults of
    // ContextoCarga, so a change of those defaults reaches every case that doesn't set them.
    static ContextoCarga ContextoBase() {
        ContextoCarga c;
        c.tc = QStringLiteral("NP");
        // Not the same text as the line's IDCOMPROBANTE, which has one more zero. The cases that
        // check column 72 expect this one, which proves that the cell is filled from the context
        // and not from the line.
        c.sucNroLetra = QStringLiteral("000100000012A");
        c.cpteDestino = QStringLiteral("FC");
        c.letraCliente = QStringLiteral("A");
        c.pivaGeneral = 21;
        c.unidadKG = QStringLiteral("KG");
        c.madTiras = QStringLiteral("TI");
        return c;
    }
    // The base article has to go in before the case's own changes. In the other order the
    // assignment would wipe out what the case did to the article, such as marking it as belonging
    // to another business unit.
    static LineaDeCaso Prepara(const Caso& caso) {
        LineaDeCaso c{ContextoBase(), LineaBase(),
                      Reg({{"IDREPARTO", 0}, {"COTIZACION", 1.0}, {"CONDICIONIVA", "1"}, {"ENCOMODATO", QVariant()}}), {}};
        c.q.articulo = ArticuloBase();
        caso.prepara(c.ctx, c.linea, c.cab, c.q);
        return c;
    }
};

// Quantity rules, traced on the base 10 units. An order on a trip with 6 pending loads 6. A
// delivery note of 3 with 5 applied loads 0, not -2. One taken to a credit note with 4 applied
// loads -6, while its remainder cell holds a positive 6. A purchase keeps its stored 7 even though
// 3 are applied. An article of another business unit is refused for an invoice but loaded for FP.
TEST_F(LineaCargadaTabla, CeldasSegunLasReglasDeCadaFuente) {
    // Amounts behind the expected texts: 2 at a rate of 350 is 700, ten of them 7000, and the cost
    // 40 becomes 14000. A final total of 242 over 2 units gives "121,00". Three boxes of 12 are 36
    // base units. Internal taxes of 2 and ITC of 1 on 3 units take 300 to 309; the purchase goes
    // the other way, 309 less 3 × 2 leaving 303.
    const std::vector<Caso> casos = {
        {"pedido en reparto: lo que falta entregar",
         [](auto&, auto&, auto& cab, auto& q) { cab["IDREPARTO"] = -1; q.pendienteArticulo = 6; },
         {{ColArt::Cantidad, "6"}, {ColArt::RestoPorAplicar, "6"}, {72, "000100000012A"}}},
        {"devolución de remito sin mover conserva su cantidad negativa",
         [](auto& c, auto& l, auto& cab, auto&) { c.tc = "RM"; l["TC"] = "RM"; l["CANTIDAD"] = -5.0; cab["IDREPARTO"] = -1; },
         {{ColArt::Cantidad, "-5"}}},
        {"remito más aplicado que su cantidad carga 0",
         [](auto& c, auto& l, auto& cab, auto& q) { c.tc = "RM"; l["TC"] = "RM"; l["CANTIDAD"] = 3.0; cab["IDREPARTO"] = 0; q.aplicada = 5; },
         {{ColArt::Cantidad, "0"}}},
        {"remito a nota de crédito: el opuesto de lo que queda",
         [](auto& c, auto& l, auto& cab, auto& q) { c.tc = "RM"; c.cpteDestino = "NC"; l["TC"] = "RM"; cab["IDREPARTO"] = 0; q.aplicada = 4; },
         {{ColArt::Cantidad, "-6"}, {ColArt::RestoPorAplicar, "6"}}},
        {"marca -98 niega una factura",
         [](auto& c, auto& l, auto& cab, auto&) { c.tc = "FC"; c.negar = true; l["TC"] = "FC"; cab["IDREPARTO"] = 0; },
         {{ColArt::Cantidad, "-10"}}},
        {"compras: la cantidad guardada",
         [](auto& c, auto& l, auto& cab, auto& q) { c.tc = "RM"; c.compras = true; l["CANTIDAD"] = 7.0; cab["IDREPARTO"] = -1; q.aplicada = 3; },
         {{ColArt::Cantidad, "7"}}},
        {"pedido en cajas de un artículo en kilos carga kilos",
         [](auto&, auto& l, auto&, auto&) { l["IDUNIDAD"] = "CAJ"; l["IDUNIDADBASE"] = "KG"; l["CANT_KG"] = 12.5; },
         {{ColArt::Unidad, "KG"}, {ColArt::UnidadCargada, "CAJ"}, {ColArt::Cantidad, "12,5"}, {ColArt::CantidadEquiv, "12,5"}}},
        {"sin convertir a kilos queda en cajas",
         [](auto& c, auto& l, auto&, auto&) { c.noConvertirBLaKG = true; l["IDUNIDAD"] = "CAJ"; l["IDUNIDADBASE"] = "KG"; l["CANT_KG"] = 12.5; },
         {{ColArt::Unidad, "CAJ"}, {ColArt::Cantidad, "10"}}},
        {"artículo de otra unidad de negocio en una factura: se descarta",
         [](auto&, auto&, auto&, auto& q) { q.articulo.otraUnidadNegocio = true; }, {}, true},
        {"artículo de otra unidad de negocio en una proforma: se carga",
         [](auto& c, auto&, auto&, auto& q) { c.cpteDestino = "FP"; q.articulo.otraUnidadNegocio = true; },
         {{ColArt::Codigo, "ART-A"}, {ColArt::Cantidad, "10"}}},
        {"presupuesto en reparto con descarga: lo no preparado",
         [](auto& c, auto& l, auto& cab, auto&) { c.tc = "PR"; c.descargaStockRemitos = true; l["TC"] = "PR"; l["CANTIDADPREPARADA"] = 4.0; cab["IDREPARTO"] = -1; },
         {{ColArt::Cantidad, "6"}, {ColArt::RestoPorAplicar, "6"}}},
        {"pedido con preparadas: lo que queda por facturar",
         [](auto& c, auto& l, auto& cab, auto&) { c.facturaNPPreparadas = true; l["CANTIDADAFACTURAR"] = 3.0; cab["IDREPARTO"] = 5; },
         {{ColArt::Cantidad, "3"}}},
        {"moneda extranjera convertida, letra B",
         [](auto& c, auto& l, auto& cab, auto&) { c.tc = "FC"; c.convertirMoneda = true; c.letraCliente = "B"; l["IMPORTE"] = 2.0; l["IMPORTE_S_IVA"] = 2.0; cab["COTIZACION"] = 350.0; cab["IDREPARTO"] = 0; },
         {{ColArt::Importe, "700"}, {ColArt::PrecioConIVA, "700"}, {ColArt::Total, "7000"}, {ColArt::Costo, "14000"}}},
        {"convertido, condición 1 con IVA incluido: el neto convertido",
         [](auto& c, auto& l, auto& cab, auto&) { c.tc = "FC"; c.convertirMoneda = true; l["IMPORTE"] = 121.0; cab["CONDICIONIVA"] = "1"; cab["COTIZACION"] = 350.0; },
         {{ColArt::Importe, "35000"}}},
        {"condición 1 con importe igual al neto: el importe",
         [](auto& c, auto&, auto& cab, auto&) { c.tc = "FC"; cab["CONDICIONIVA"] = " 1"; },
         {{ColArt::Importe, "100"}}},
        {"letra B: total de cantidad por precio con IVA",
         [](auto& c, auto& l, auto&, auto&) { c.tc = "FC"; c.letraCliente = "B"; l["CANTIDAD"] = 2.0; l["IMPORTE"] = 121.0; l["TOTAL"] = 5.0; },
         {{ColArt::PrecioConIVA, "121"}, {ColArt::Total, "242"}}},
        {"letra A sin precios finales no escribe el precio con IVA",
         [](auto& c, auto&, auto&, auto&) { c.tc = "FC"; },
         {{ColArt::PrecioConIVA, ""}, {ColArt::Total, "1000"}}},
        {"cajas de 12: coeficiente y cantidad en la unidad base",
         [](auto& c, auto& l, auto&, auto&) { c.tc = "FC"; l["IDUNIDAD"] = "CAJ"; l["CANTIDADUD"] = 12.0; l["CANTIDAD"] = 3.0; },
         {{ColArt::Coeficiente, "12"}, {ColArt::CantidadBase, "36"}, {ColArt::UnidadBase, "UN"}, {ColArt::CantidadEquiv, "12"}}},
        {"precios finales con lista: total final y su unitario",
         [](auto& c, auto& l, auto&, auto&) { c.tc = "PR"; c.preciosFinales = true; l["CANTIDAD"] = 2.0; l["TOTAL"] = 200.0; l["TOTALFINAL"] = 242.0; },
         {{ColArt::Total, "242"}, {ColArt::Importe, "121,00"}, {ColArt::ListaConIVA, "0"}}},
        {"factura a nota de crédito conserva sus precios",
         [](auto& c, auto& l, auto&, auto& q) { c.tc = "FC"; c.cpteDestino = "NC"; c.preciosFinales = true; l["CANTIDAD"] = 2.0; l["TOTAL"] = 200.0; l["TOTALFINAL"] = 242.0; q.conIva = true; },
         {{ColArt::Importe, "100"}, {ColArt::ListaConIVA, "-1"}}},
        {"precios finales sin lista ni cantidad: el total final",
         [](auto& c, auto& l, auto&, auto&) { c.tc = "PR"; c.preciosFinales = true; l["IDLISTA"] = QVariant(); l["CANTIDAD"] = 0.0; l["TOTAL"] = 0.0; l["TOTALFINAL"] = 242.0; },
         {{ColArt::Importe, "242,00"}, {ColArt::Total, "242"}}},
        {"lote automático marca pedir lote",
         [](auto& c, auto&, auto&, auto&) { c.asignaLoteAuto = true; },
         {{ColArt::PideLote, "-1"}, {ColArt::PideSerie, "0"}, {ColArt::Pesable, "-1"}, {ColArt::PideTalle, "0"}, {ColArt::Coeficiente, "1"}}},
        {"pedido con tasa 0 en este programa toma la del artículo",
         [](auto&, auto& l, auto&, auto&) { l["ALICIVA"] = 0.0; },
         {{ColArt::TasaIVA, "10,5"}}},
        {"pedido con tasa 0 en otro programa toma la general",
         [](auto& c, auto& l, auto&, auto&) { c.programa = ProgramaCarga::Otro; l["ALICIVA"] = 0.0; },
         {{ColArt::TasaIVA, "21"}}},
        {"proforma a nota de crédito proforma conserva la tasa 0",
         [](auto& c, auto& l, auto&, auto&) { c.tc = "FP"; c.cpteDestino = "NCFP"; l["TC"] = "FP"; l["ALICIVA"] = 0.0; },
         {{ColArt::TasaIVA, "0"}}},
        {"impuestos internos y tasa al total",
         [](auto& c, auto& l, auto&, auto&) { c.tc = "FC"; l["CANTIDAD"] = 3.0; l["TOTAL"] = 300.0; l["IMPUESTOS"] = 2.0; l["ITC"] = 1.0; },
         {{ColArt::TotalFinal, "309"}, {ColArt::EsExento, "0"}}},
        {"compra FCC: el total guardado; internos y sin internos",
         [](auto& c, auto& l, auto&, auto& q) { c.tc = "FCC"; c.tipoCompras = true; l["CANTIDAD"] = 3.0; l["TOTAL"] = 309.0; l["IMPUESTOS"] = 2.0; l["PRECIO_LISTA"] = 2.0; q.costo = "55"; },
         {{ColArt::TotalFinal, "309"}, {ColArt::TotalImpInternos, "6"}, {ColArt::TotalSinImpInternos, "303"},
          {ColArt::ImporteListaCargado, "2"}, {ColArt::Costo, "55"}, {ColArt::Lista, ""}}},
        {"lotes con apóstrofos y punto y coma se copian enteros",
         [](auto& c, auto& l, auto&, auto&) { c.tc = "FC"; l["NRO_LOTE"] = "L'1; --x|L2"; l["DESCRIPCION"] = "O'Brien; --"; },
         {{ColArt::NroLote, "L'1; --x|L2"}, {ColArt::Descripcion, "O'Brien; --"}}},
        {"un pedido no copia lotes",
         [](auto&, auto& l, auto&, auto&) { l["NRO_LOTE"] = "L1"; },
         {{ColArt::NroLote, ""}}},
        {"compra de perecedero sin lote toma el del movimiento",
         [](auto& c, auto& l, auto&, auto& q) { c.tc = "FCC"; c.tipoCompras = true; l["NRO_LOTE"] = " "; q.articulo.fila["PERECEDERO"] = 1; q.lote = "LS-9"; },
         {{ColArt::NroLote, "LS-9"}, {ColArt::Perecedero, "-1"}}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The four parts are fresh copies for each case, so pending amounts used up or fields
        // changed by one case can't reach the next.
        auto [ctx, linea, cab, q] = Prepara(caso);
        // The row has its full width before the load, which writes by column index. Cells the load
        // doesn't touch stay as null strings, and that is what a case expecting "" for
        // PrecioConIVA or NroLote relies on.
        QVector<QString> fila(ColArt::Cantidad_Columnas);
        const LineaCargada r = CargaLineaArticulo(ctx, linea, cab, q, fila);
        EXPECT_EQ(r.descartada, caso.descartada);
        // An empty code cell is the sign that nothing of the line was written; the returned mark
        // alone would not show a row filled before the refusal.
        if (caso.descartada) EXPECT_TRUE(fila[ColArt::Codigo].isEmpty());
        // QString equality takes a null and an empty text as equal, so an expected "" accepts
        // both. The texts go through fromUtf8 because the source literals are UTF-8 bytes.
        for (const auto& [col, texto] : caso.esperado) EXPECT_EQ(fila[col], QString::fromUtf8(texto)) << "columna " << col;
    }
}

// Rules of the source type, the destination and the header that every line of a load shares,
// one line at a time and with what the load worked out once for all its lines.
TEST_F(LineaCargadaTabla, ReglasQueLasLineasDeUnaCargaComparten) {
    // With 6 of 10 pending, an invoice or ticket on a trip still loads 10 and only its remainder
    // cell shows 6, while a quote loads 6 in both. Some values carry blanks, "TK ", "NCFP " and "
    // 1", because the rules have to recognise them all the same. At a rate of 2.5 the price of 100
    // becomes 250 and the cost of 40 becomes 100.
    const std::vector<Caso> casos = {
        {"una factura en reparto carga su cantidad entera",
         [](auto& c, auto& l, auto& cab, auto& q) { c.tc = "FC"; l["TC"] = "FC"; cab["IDREPARTO"] = -1; q.pendienteArticulo = 6; },
         {{ColArt::Cantidad, "10"}, {ColArt::RestoPorAplicar, "6"}}},
        {"un ticket en reparto también",
         [](auto& c, auto& l, auto& cab, auto& q) { c.tc = "TK "; l["TC"] = "TK"; cab["IDREPARTO"] = -1; q.pendienteArticulo = 6; },
         {{ColArt::Cantidad, "10"}, {ColArt::RestoPorAplicar, "6"}}},
        {"un presupuesto en reparto carga lo que falta",
         [](auto& c, auto& l, auto& cab, auto& q) { c.tc = "PR"; l["TC"] = "PR"; cab["IDREPARTO"] = -1; q.pendienteArticulo = 6; },
         {{ColArt::Cantidad, "6"}, {ColArt::RestoPorAplicar, "6"}}},
        {"en comodato",
         [](auto&, auto&, auto& cab, auto&) { cab["ENCOMODATO"] = " 1"; }, {{ColArt::EnComodato, "1"}}},
        {"no en comodato",
         [](auto&, auto&, auto& cab, auto&) { cab["ENCOMODATO"] = "0"; }, {{ColArt::EnComodato, "0"}}},
        {"sólo reparto: un remito a factura descuenta lo aplicado",
         [](auto& c, auto& l, auto&, auto& q) {
             // Partial delivery is switched off here, yet under this program a delivery note going
             // to an invoice still has its 3 applied units taken off: 10 - 3 = 7, in both the
             // quantity and the remainder.
             c.programa = ProgramaCarga::SoloReparto; c.tc = "RM"; c.entregaParcialRemito = false; l["TC"] = "RM"; q.aplicada = 3;
         },
         {{ColArt::Cantidad, "7"}, {ColArt::RestoPorAplicar, "7"}}},
        {"sólo reparto: un remito a nota de crédito no",
         [](auto& c, auto& l, auto&, auto& q) {
             // The same 3 applied units count for nothing when the destination is a credit note:
             // the whole 10 is loaded with its sign turned, and the remainder stays a positive 10.
             // The blank after NCFP must not hide the destination.
             c.programa = ProgramaCarga::SoloReparto; c.tc = "RM"; c.cpteDestino = "NCFP "; c.entregaParcialRemito = false;
             l["TC"] = "RM"; q.aplicada = 3;
         },
         {{ColArt::Cantidad, "-10"}, {ColArt::RestoPorAplicar, "10"}}},
        {"cotización del encabezado al convertir",
         [](auto& c, auto&, auto& cab, auto&) { c.convertirMoneda = true; cab["COTIZACION"] = 2.5; },
         {{ColArt::Importe, "250"}, {ColArt::PrecioSinIVA, "250"}, {ColArt::Costo, "100"}}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        auto [ctx, linea, cab, q] = Prepara(caso);
        // Kept because loading the line takes from the pending amount held in q.
        const double pendiente = q.pendienteArticulo;
        QVector<QString> sola(ColArt::Cantidad_Columnas), enCarga(ColArt::Cantidad_Columnas);
        CargaLineaArticulo(ctx, linea, cab, q, sola);
        // Without this, the second load would find nothing left: the first one takes all 6, and
        // the remainder cell would come out as 0 where the case expects 6 again.
        q.pendienteArticulo = pendiente;
        // As a load runs it: what the header gives worked out once, the line read through one object.
        const FijosCarga fijos = FijosDeCarga(ctx, cab);
        const LineaLeida leida(linea);
        const LineaCargada r = CargaLineaArticulo(ctx, fijos, leida, cab, q, enCarga);
        // Closing needs the result of the load and the row that load filled, so it comes last.
        // Only enCarga is closed, while both rows are held to the same expected texts; a case in
        // this table can therefore only name cells whose value the closing step leaves alone.
        CierraLineaArticulo(ctx, fijos, leida, cab, r, q, enCarga);
        for (const auto& [col, texto] : caso.esperado) {
            EXPECT_EQ(sola[col], QString::fromUtf8(texto)) << "columna " << col;
            EXPECT_EQ(enCarga[col], QString::fromUtf8(texto)) << "columna " << col;
        }
    }
}

// A number stored whole (as the engine gives an integer column) loads the very cells its text
// loads, within and past what an amount holds.
TEST_F(LineaCargadaTabla, NumerosEnterosComoSuTexto) {
    // Zero, small numbers of both signs, and then sizes where a shortcut could go wrong: fourteen
    // nines, the fifteen-digit number next to it in size, and a nineteen-digit number that a
    // double can't hold exactly. If whole numbers took a route through double that their text
    // doesn't take, the two rows could part there.
    for (const qint64 n : {qint64(0), qint64(7), qint64(-3), qint64(121), qint64(99'999'999'999'999),
                           qint64(-100'000'000'000'000), qint64(1234567890123456789)}) {
        QVector<QString> filas[2];
        // Index 0 loads the fields as whole numbers and index 1 as their text. Everything else is
        // built anew in each turn from the same values, so a difference between the two rows can
        // only come from the form of the number.
        for (int comoTexto = 0; comoTexto < 2; ++comoTexto) {
            Registro l = LineaBase();
            Registro cab;
            cab["IDREPARTO"] = 0;
            for (const char* campo : {"CANTIDAD", "CANTIDADUD", "IMPORTE", "IMPORTE_S_IVA", "TOTAL", "TOTALFINAL", "ALICIVA"})
                l[QString::fromLatin1(campo)] = comoTexto ? QVariant(QString::number(n)) : QVariant(n);
            cab["COTIZACION"] = comoTexto ? QVariant(QString::number(n)) : QVariant(n);
            ContextoCarga c = ContextoBase();
            // Switches final prices on for the even numbers, 0 and the large negative one, so both
            // ways of working out the price run within the same list. A negative odd number gives
            // -1 here, not 0, and counts as odd as it should.
            c.preciosFinales = n % 2 == 0;
            ConsultasFijas q;
            q.articulo = ArticuloBase();
            CargaLineaArticulo(c, l, cab, q, filas[comoTexto]);
        }
        // Compares the full rows with each other and states no expected text: this test proves
        // that both forms agree, and the tables above prove what the cells should hold.
        EXPECT_EQ(filas[0], filas[1]) << n;
    }
}

// Runs the load and then the closing step on the same row, and checks cells after both. It covers
// the exempt mark, a rate written in the article's short description, a missing cost, and the
// stored package count.
TEST_F(LineaCargadaTabla, CierreDeLaLinea) {
    // Differs from Caso in that the preparation receives the article alone, since the other lookup
    // answers are the same for each closing case.
    struct Cierre {
        const char* nombre;
        std::function<void(ContextoCarga&, Registro&, Registro&, ArticuloLeido&)> prepara;
        std::vector<std::pair<int, const char*>> esperado;
    };
    // The word PROFORMA counts with blanks around it and in small letters, but only when the
    // destination is a proforma type. A number after it becomes the rate, and its text is kept as
    // written, "10.5" with a point, where numbers formatted by the program show a comma. In the
    // last case EQUIV_UDBASE, 4, wins over the 2 stored in CANT_BL.
    const std::vector<Cierre> casos = {
        {"proforma de artículo PROFORMA: exento",
         [](auto& c, auto&, auto&, auto& a) { c.cpteDestino = "FP"; a.fila["DESCRIPABREV"] = "  proforma "; },
         {{ColArt::EsExento, "1"}}},
        {"proforma con tasa tras la palabra",
         [](auto& c, auto&, auto&, auto& a) { c.cpteDestino = "NCFP"; a.fila["DESCRIPABREV"] = "PROFORMA10.5"; },
         {{ColArt::TasaIVA, "10.5"}, {ColArt::EsExento, "0"}}},
        {"otro destino no mira la descripción",
         [](auto&, auto&, auto&, auto& a) { a.fila["DESCRIPABREV"] = "PROFORMA"; }, {{ColArt::EsExento, "0"}}},
        {"condición 3 y exento por ley",
         [](auto&, auto&, auto& cab, auto& a) { cab["CONDICIONIVA"] = "3"; a.fila["PROCEDENCIA"] = "Exento Ley"; },
         {{ColArt::EsExento, "1"}}},
        {"pedido sin costo toma el del artículo",
         [](auto&, auto& l, auto&, auto&) { l["COSTO"] = 0.0; }, {{ColArt::Costo, "55"}}},
        {"bultos guardados y regla de kilos",
         [](auto&, auto& l, auto&, auto&) { l["IDUNIDAD"] = "CAJ"; l["IDUNIDADBASE"] = "KG"; l["EQUIV_UDBASE"] = 4.0; },
         {{ColArt::CantBl, "4"}}},
    };
    for (const Cierre& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ContextoCarga ctx = ContextoBase();
        Registro linea = LineaBase();
        Registro cab = Reg({{"IDREPARTO", 0}, {"COTIZACION", 1.0}, {"CONDICIONIVA", "1"}});
        ConsultasFijas q;
        q.articulo = ArticuloBase();
        // Different from the line's own cost of 40, so the case with a zero cost shows that 55 was
        // taken from the lookup.
        q.costo = QStringLiteral("55");
        caso.prepara(ctx, linea, cab, q.articulo);
        QVector<QString> fila(ColArt::Cantidad_Columnas);
        LineaCargada r = CargaLineaArticulo(ctx, linea, cab, q, fila);
        // Takes the result of the load as well as the row, so the two calls must use the same
        // line, header and lookups, in this order.
        CierraLineaArticulo(ctx, linea, cab, r, q, fila);
        for (const auto& [col, texto] : caso.esperado) EXPECT_EQ(fila[col], QString::fromUtf8(texto)) << "columna " << col;
    }
}

// An article kept with a place for its own cells, loaded on many lines of different sources,
// settings and rates (seeded): each row as if the article came without it, made on every line.
TEST_F(LineaCargadaTabla, CeldasDelArticuloGuardadasComoHechasEnCadaLinea) {
    // A fixed seed makes each run draw the same articles and lines, so a failing round, whose
    // number is printed, can be repeated. Adding or removing a draw shifts the ones after it.
    std::mt19937 azar(7357);
    // Picks by remainder, so the list must not be empty: a size of 0 would divide by zero.
    const auto uno = [&](const QVariantList& v) { return v[int(azar() % v.size())]; };
    // The forms a yes/no field can arrive in: numbers including -1, letters, booleans, Null and a
    // null text. The cells of an article must come out the same for each form whether they are
    // kept or made again.
    const QVariantList marcas = {0, 1, -1, QStringLiteral("S"), QStringLiteral("N"), true, false, QVariant(), QString()};
    const QVariantList textos = {QStringLiteral("Caja"), QStringLiteral("  Caja x 10 "), QString(), QVariant(),
                                 QStringLiteral("779123"), 4101, QStringLiteral("Añejo"), QStringLiteral(" ")};
    const QVariantList tasas = {10.5, 21, 0, QVariant(), QStringLiteral("27"), QStringLiteral(" 5 ")};
    std::vector<ArticuloLeido> guardados;
    for (int i = 0; i < 6; ++i) {
        ArticuloLeido a;
        a.encontrado = true;
        a.fila = Reg({{"IDTIPO", uno(textos)}, {"PRESENTACION", uno(textos)}, {"USASERIE", uno(marcas)},
                      {"USALOTE", uno(marcas)}, {"PERECEDERO", uno(marcas)}, {"USATALLE", uno(marcas)},
                      {"PIDEEQUIVALENCIA", uno(marcas)}, {"PESABLE", uno(marcas)}, {"CODIGOBARRA", uno(textos)},
                      {"CUENTACONTABLE", uno(textos)}, {"CODIGOARTPROVEEDOR", uno(textos)}, {"TASAIVA", uno(tasas)},
                      {"DESCRIPABREV", ""}, {"PROCEDENCIA", ""}});
        // Each article gets a place of its own. If all six shared one, the cells of one article
        // could turn up on the lines of another.
        a.celdas = LugarCeldasArticulo();
        guardados.push_back(a);
    }
    // Three hundred lines over six articles bring each article back about fifty times, under
    // another source type, program, general rate or line rate. A cell that depends on any of those
    // must not be kept with the article; if it were, a later line would show the earlier line's
    // value and differ from the row made anew.
    for (int vuelta = 0; vuelta < 300; ++vuelta) {
        ContextoCarga ctx = ContextoBase();
        ctx.tc = uno({QStringLiteral("NP"), QStringLiteral("FC"), QStringLiteral(" NP "), QStringLiteral("RM")}).toString();
        ctx.asignaLoteAuto = azar() % 2;
        ctx.programa = azar() % 3 ? ProgramaCarga::Principal : ProgramaCarga::Otro;
        ctx.pivaGeneral = azar() % 2 ? 21 : 10.5;
        Registro linea = LineaBase();
        linea["ALICIVA"] = uno(tasas);
        const Registro cab = Reg({{"IDREPARTO", 0}, {"COTIZACION", 1.0}, {"CONDICIONIVA", "1"}});
        ConsultasFijas guardada, cadaVez;
        guardada.tipo = cadaVez.tipo = QStringLiteral("Tornillería");
        guardada.articulo = guardados[azar() % guardados.size()];
        cadaVez.articulo = guardada.articulo;
        // Drops the place from this copy only, after the article has been copied. With no place to
        // keep them in, its cells are made on this very line, and that is the reference for the
        // other row.
        cadaVez.articulo.celdas.reset();
        QVector<QString> conGuardadas(ColArt::Cantidad_Columnas), hechas(ColArt::Cantidad_Columnas);
        CargaLineaArticulo(ctx, linea, cab, guardada, conGuardadas);
        CargaLineaArticulo(ctx, linea, cab, cadaVez, hechas);
        for (int c = 0; c < ColArt::Cantidad_Columnas; ++c) {
            EXPECT_EQ(conGuardadas[c], hechas[c]) << vuelta << " columna " << c;
            // Needed besides the comparison above, because that one takes a null text and an empty
            // text as equal.
            EXPECT_EQ(conGuardadas[c].isNull(), hechas[c].isNull()) << vuelta << " columna " << c;
        }
    }
}

TEST_F(LineaCargadaTabla, PendienteRepartidoEntreLineasDelArticulo) {
    // One article on three lines of a trip-marked order, 7 still to deliver: 7 and 0 and 0
    // would be wrong; each line takes at most its quantity.
    ContextoCarga ctx = ContextoBase();
    // One object serves the three lines because the pending 7 lives in it. A new one per line
    // would offer 7 each time, and the lines would load 5, 3 and 4, which is 12 in all.
    ConsultasFijas q;
    q.articulo = ArticuloBase();
    q.pendienteArticulo = 7;
    QStringList cargadas;
    double suma = 0;
    for (double cantidad : {5.0, 3.0, 4.0}) {
        Registro linea = LineaBase();
        linea["CANTIDAD"] = cantidad;
        Registro cab = Reg({{"IDREPARTO", -1}});
        QVector<QString> fila(ColArt::Cantidad_Columnas);
        CargaLineaArticulo(ctx, linea, cab, q, fila);
        cargadas << fila[ColArt::Cantidad];
        EXPECT_LE(Utilidades::ValorDoble(fila[ColArt::Cantidad]), cantidad);
        suma += Utilidades::ValorDoble(fila[ColArt::Cantidad]);
    }
    EXPECT_EQ(cargadas, QStringList({"5", "2", "0"}));
    EXPECT_DOUBLE_EQ(suma, 7);
}

// An empty answer or FALSO means that no measures are asked; the other answers tried here, even
// "quizás", mean that they are. With measures, the thickness is written and only the coefficient
// cell is hidden. Without them the thickness stays empty, and thickness, width and coefficient are
// all hidden.
TEST_F(LineaCargadaTabla, MedidasDeMaderaYCeldasOcultas) {
    ContextoCarga ctx = ContextoBase();
    ctx.tc = QStringLiteral("PR");
    ctx.maderera = true;
    ConsultasFijas q;
    q.articulo = ArticuloBase();
    Registro linea = LineaBase();
    linea["ESPESOR"] = 2.0;
    linea["ANCHO"] = 6.0;
    linea["UD_PR"] = "PIE";
    linea["IMPORTE_UD"] = 3.5;
    linea["EQUIV_UDBASE"] = 4.2;
    const Registro cab = Reg({{"IDREPARTO", 0}});
    for (const auto& [medidas, pide] : std::vector<std::pair<QString, const char*>>{
             {"", "0"}, {"FALSO", "0"}, {"SI", "1"}, {"-1", "1"}, {"quizás", "1"}}) {
        SCOPED_TRACE(medidas.toStdString());
        q.medidas = medidas;
        QVector<QString> fila(ColArt::Cantidad_Columnas);
        const LineaCargada r = CargaLineaArticulo(ctx, linea, cab, q, fila);
        EXPECT_EQ(fila[ColArt::PideMedidas], QString::fromLatin1(pide));
        EXPECT_EQ(fila[ColArt::UnidadPrecio], "PIE");
        EXPECT_EQ(fila[ColArt::ImporteUnidadPrecio], "3,5");
        if (*pide == '1') {
            EXPECT_EQ(fila[ColArt::Espesor], "2");
            EXPECT_EQ(r.celdasOcultas, QList<int>{ColArt::Coeficiente});
        } else {
            EXPECT_EQ(fila[ColArt::Espesor], "");
            EXPECT_EQ(r.celdasOcultas, QList<int>({ColArt::Espesor, ColArt::Ancho, ColArt::Coeficiente}));
        }
    }
    // TI is the strip unit set in the base context. For it the coefficient is shown and takes the
    // 4.2 of EQUIV_UDBASE, so no cell is hidden even though measures are asked.
    linea["IDUNIDAD"] = "TI";
    q.medidas = QStringLiteral("SI");
    QVector<QString> fila(ColArt::Cantidad_Columnas);
    const LineaCargada r = CargaLineaArticulo(ctx, linea, cab, q, fila);
    EXPECT_EQ(fila[ColArt::Coeficiente], "4,2");
    EXPECT_TRUE(r.celdasOcultas.isEmpty());
}

// A timber row as the load writes it.
void FilaMadera(FlexGrid& g, int f, const QString& art, double cant, double largo, double unit, double costo) {
    // Unit, thickness, width and price per unit are the same for each row, so two rows with the
    // same code count as equal until a test changes one of these. Quantity, length and amounts are
    // left to the caller, since those are what a merge has to combine.
    g.SetTextMatrix(f, ColArt::Codigo, art);
    g.SetTextMatrix(f, ColArt::Unidad, "M");
    g.SetTextMatrix(f, ColArt::Espesor, "2");
    g.SetTextMatrix(f, ColArt::Ancho, "6");
    g.SetTextMatrix(f, ColArt::ImporteUnidadPrecio, "3,5");
    g.SetTextMatrix(f, ColArt::Cantidad, TextoNumero(cant));
    g.SetTextMatrix(f, ColArt::Coeficiente, TextoNumero(largo));
    // The derived cells follow from the arguments: 2 pieces of length 4 at 10 give 8 in equivalent
    // quantity, 20 in total and 22 in final total. The expected sums of the merge tests are built
    // on these same formulas.
    g.SetTextMatrix(f, ColArt::CantidadEquiv, TextoNumero(cant * largo));
    g.SetTextMatrix(f, ColArt::Importe, TextoNumero(unit));
    g.SetTextMatrix(f, ColArt::Total, TextoNumero(unit * cant));
    g.SetTextMatrix(f, ColArt::TotalFinal, TextoNumero(unit * cant * 1.1));
    g.SetTextMatrix(f, ColArt::Costo, TextoNumero(costo));
}

// The rows bring 2 × 4 = 8 and 3 × 6 = 18 in length, 26 over 5 pieces, so the merged coefficient
// is 5.2. Totals simply add up: 20 + 60 = 80, and 22 + 66 = 88.
TEST_F(LineaCargadaTabla, FusionDeDosLineasIguales) {
    FlexGrid g(3, ColArt::Cantidad_Columnas);
    FilaMadera(g, 1, "TABLA", 2, 4, 10, 10);
    FilaMadera(g, 2, "TABLA", 3, 6, 20, 20);
    // The result is the row that took the line in, and the merged line leaves the grid; -1 means
    // that no equal row was found and the grid stays as it was. Row numbers held from before a
    // successful merge may no longer be right.
    EXPECT_EQ(FusionaLineaIgual(g, 2), 1);
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, ColArt::Cantidad), "5");
    EXPECT_EQ(g.TextMatrix(1, ColArt::Coeficiente), "5,2");
    EXPECT_EQ(g.TextMatrix(1, ColArt::LargoAnterior), "5,2");
    EXPECT_EQ(g.TextMatrix(1, ColArt::CantidadEquiv), "26");
    EXPECT_EQ(g.TextMatrix(1, ColArt::Importe), "16");          // (10×2 + 20×3) / 5
    EXPECT_EQ(g.TextMatrix(1, ColArt::PrecioSinIVA), "16");
    EXPECT_EQ(g.TextMatrix(1, ColArt::Total), "80");
    EXPECT_EQ(g.TextMatrix(1, ColArt::TotalFinal), "88");
    EXPECT_EQ(g.TextMatrix(1, ColArt::Costo), "16");            // each cost by its own quantity

    // Different width, or the "*" code, stays apart.
    FlexGrid h(3, ColArt::Cantidad_Columnas);
    FilaMadera(h, 1, "TABLA", 2, 4, 10, 10);
    FilaMadera(h, 2, "TABLA", 3, 6, 20, 20);
    h.SetTextMatrix(2, ColArt::Ancho, "8");
    EXPECT_EQ(FusionaLineaIgual(h, 2), -1);
    // Writing both rows again also puts the width back to 6, so the two are now equal in every
    // cell. The "*" code is then the only thing that keeps them apart.
    FilaMadera(h, 2, "*", 3, 6, 20, 20);
    FilaMadera(h, 1, "*", 3, 6, 20, 20);
    EXPECT_EQ(FusionaLineaIgual(h, 2), -1);
    EXPECT_EQ(h.Rows(), 3);
}

// Adds random lines one at a time, merges each as it arrives, and keeps its own sums per article
// beside the grid. At the end each article must have one row whose quantities and totals match
// those sums.
TEST_F(LineaCargadaTabla, FusionAleatoriaSumaSusFuentes) {
    std::mt19937 azar(20261216);
    for (int ronda = 0; ronda < 40; ++ronda) {
        FlexGrid g(1, ColArt::Cantidad_Columnas);
        g.SetRows(2);
        QHash<QString, double> cant, total, totalFinal, equiv, valor;
        const int lineas = 2 + int(azar() % 12);
        bool primera = true;
        for (int n = 0; n < lineas; ++n) {
            // Only four codes for 2 to 13 lines, so repeats are frequent. The length also varies
            // between lines of one code, which must not stop them from merging.
            const QString art = QStringLiteral("A%1").arg(azar() % 4);
            const double q = 1 + int(azar() % 9);
            const double largo = 1 + int(azar() % 5);
            const double unit = 5 + int(azar() % 40);
            // The grid starts with one free row below the header, which the first line uses; later
            // lines add their own. A merge removes the row just added, so the last row is the line
            // being handled in either case.
            if (!primera) g.SetRows(g.Rows() + 1);
            primera = false;
            FilaMadera(g, g.Rows() - 1, art, q, largo, unit, unit / 2);
            cant[art] += q;
            total[art] += unit * q;
            // Multiplying by 1.1 is not exact in binary, so the expected sum adds up what the
            // cell's text reads back as, not the raw product. Summing raw products could differ
            // from the grid by the rounding of each text.
            totalFinal[art] += Utilidades::ValorMoneda(TextoNumero(unit * q * 1.1)).ToDouble();
            equiv[art] += q * largo;
            valor[art] += unit * q;
            // Merging after each line, not once at the end, means there is at most one earlier row
            // that can match, and that a row already merged has to merge correctly again.
            FusionaLineaIgual(g, g.Rows() - 1);
        }
        ASSERT_EQ(g.Rows() - 1, cant.size()) << "ronda " << ronda;
        for (int f = 1; f < g.Rows(); ++f) {
            const QString art = g.TextMatrix(f, ColArt::Codigo);
            SCOPED_TRACE(art.toStdString());
            EXPECT_DOUBLE_EQ(Utilidades::ValorDoble(g.TextMatrix(f, ColArt::Cantidad)), cant[art]);
            EXPECT_NEAR(Utilidades::ValorDoble(g.TextMatrix(f, ColArt::Total)), total[art], 1e-9);
            EXPECT_NEAR(Utilidades::ValorDoble(g.TextMatrix(f, ColArt::TotalFinal)), totalFinal[art], 1e-9);
            EXPECT_NEAR(Utilidades::ValorDoble(g.TextMatrix(f, ColArt::CantidadEquiv)), equiv[art], 1e-9);
            // The weighted unit amount, within the rounding of each merge.
            EXPECT_NEAR(Utilidades::ValorDoble(g.TextMatrix(f, ColArt::Importe)), valor[art] / cant[art], 1e-3 * lineas);
        }
    }
}

TEST_F(LineaCargadaTabla, CopiaDeUnPendiente) {
    // Where this copy differs from the per-line step: a stored rate of 0 stays 0 and is not
    // replaced by the article's 10.5, and ITC stays out of the final total, so 300 plus 3 × 2
    // gives 306, not 309. Quantities follow the same lines: 12 pending still loads only the line's
    // 10. A missing base unit falls back to the line's own unit with a coefficient of 1.
    const std::vector<Caso> casos = {
        {"pedido en reparto: lo que falta entregar",
         [](auto&, auto&, auto& cab, auto& q) { cab["IDREPARTO"] = -1; q.pendienteArticulo = 6; },
         {{ColArt::Cantidad, "6"}, {ColArt::RestoPorAplicar, "6"}, {ColArt::Deposito, "D1"}, {72, "000100000012A"}}},
        {"devolución de remito sin mover",
         [](auto& c, auto& l, auto& cab, auto&) { c.tc = "RM"; l["CANTIDAD"] = -5.0; cab["IDREPARTO"] = -1; },
         {{ColArt::Cantidad, "-5"}}},
        {"remito más aplicado que su cantidad",
         [](auto& c, auto& l, auto&, auto& q) { c.tc = "RM"; l["CANTIDAD"] = 3.0; q.aplicada = 5; },
         {{ColArt::Cantidad, "0"}}},
        {"remito a nota de crédito: el opuesto de lo que queda",
         [](auto& c, auto&, auto&, auto& q) { c.tc = "RM"; c.negar = true; q.aplicada = 4; },
         {{ColArt::Cantidad, "-6"}}},
        {"presupuesto en reparto: a lo sumo la cantidad de la línea",
         [](auto& c, auto&, auto& cab, auto& q) { c.tc = "PR"; cab["IDREPARTO"] = -1; q.pendienteArticulo = 12; },
         {{ColArt::Cantidad, "10"}}},
        {"lote automático de un artículo sin control de stock",
         [](auto& c, auto&, auto&, auto& q) { c.asignaLoteAuto = true; q.articulo.fila["NO_CONTROLA_STOCK"] = 1; },
         {{ColArt::PideLote, "-0"}}},
        {"sin equivalencia ni unidad base",
         [](auto&, auto& l, auto&, auto&) { l["IDUNIDADBASE"] = QVariant(); l["IDUNIDAD"] = "CAJ"; },
         {{ColArt::Coeficiente, "1"}, {ColArt::UnidadBase, "CAJ"}, {ColArt::CantidadEquiv, "1"}}},
        {"letra B: precio con IVA igual al importe",
         [](auto& c, auto&, auto&, auto&) { c.letraCliente = "B"; },
         {{ColArt::PrecioConIVA, "100"}, {ColArt::Importe, "100"}}},
        {"letra A: sin precio con IVA; tasa como se guardó",
         [](auto&, auto& l, auto&, auto&) { l["ALICIVA"] = 0.0; },
         {{ColArt::PrecioConIVA, ""}, {ColArt::TasaIVA, "0"}}},
        {"compra: sin lista ni descuento, con depósito; total con internos",
         [](auto& c, auto& l, auto&, auto&) { c.tc = "FCC"; c.tipoCompras = true; l["CANTIDAD"] = 3.0; l["TOTAL"] = 300.0; l["IMPUESTOS"] = 2.0; },
         {{ColArt::Lista, ""}, {ColArt::PorcDto, ""}, {ColArt::Deposito, "D1"}, {ColArt::TotalFinal, "306"}, {ColArt::TasaIVA, ""}}},
        {"lista con IVA: total final y su unitario",
         [](auto& c, auto& l, auto&, auto& q) { c.tc = "PR"; l["CANTIDAD"] = 2.0; l["TOTAL"] = 200.0; l["TOTALFINAL"] = 242.0; q.conIva = true; },
         {{ColArt::ListaConIVA, "-1"}, {ColArt::Total, "242"}, {ColArt::Importe, "121,00"}}},
        {"total final mayor que un total negativo también",
         [](auto& c, auto& l, auto&, auto& q) { c.tc = "PR"; l["CANTIDAD"] = 2.0; l["TOTAL"] = -300.0; l["TOTALFINAL"] = 242.0; q.conIva = true; },
         {{ColArt::Total, "242"}}},
        {"internos sin tasa de combustible",
         [](auto& c, auto& l, auto&, auto&) { c.tc = "PR"; l["CANTIDAD"] = 3.0; l["TOTAL"] = 300.0; l["IMPUESTOS"] = 2.0; l["ITC"] = 1.0; },
         {{ColArt::TotalFinal, "306"}, {ColArt::ITC, "1"}}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ContextoCarga ctx = ContextoBase();
        Registro linea = LineaBase();
        // The base line has no deposit. It is added here for all the cases, because this copy is
        // expected to carry it into its cell, for purchases too.
        linea["IDDEPOSITO"] = "D1";
        Registro cab = Reg({{"IDREPARTO", 0}, {"COTIZACION", 1.0}, {"CONDICIONIVA", "1"}});
        ConsultasFijas q;
        q.articulo = ArticuloBase();
        caso.prepara(ctx, linea, cab, q);
        QVector<QString> fila(ColArt::Cantidad_Columnas);
        CargaLineaPendiente(ctx, false, linea, cab, q, fila);
        for (const auto& [col, texto] : caso.esperado) EXPECT_EQ(fila[col], QString::fromUtf8(texto)) << "columna " << col;
    }
}

// Same code and same unit are enough to merge here. The averages are weighted by quantity and
// written with two decimals: (10 × 2 + 20 × 3) / 5 gives "16,00", while the totals are plain sums
// written without them.
TEST_F(LineaCargadaTabla, FusionDeLaCopiaPorArticuloYUnidad) {
    FlexGrid g(3, ColArt::Cantidad_Columnas);
    FilaMadera(g, 1, "ART", 2, 1, 10, 0);
    FilaMadera(g, 2, "ART", 3, 1, 20, 0);
    g.SetTextMatrix(2, ColArt::Ancho, "99");               // measures take no part here
    g.SetTextMatrix(1, ColArt::PrecioSinIVA, "8");
    g.SetTextMatrix(2, ColArt::PrecioSinIVA, "16");
    EXPECT_EQ(FusionaLineaPendiente(g, 2), 1);
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, ColArt::Cantidad), "5");
    EXPECT_EQ(g.TextMatrix(1, ColArt::Importe), "16,00");
    EXPECT_EQ(g.TextMatrix(1, ColArt::Coeficiente), "1,00");
    EXPECT_EQ(g.TextMatrix(1, ColArt::PrecioSinIVA), "12,80");   // (8×2 + 16×3) / 5
    EXPECT_EQ(g.TextMatrix(1, ColArt::Total), "80");
    EXPECT_EQ(g.TextMatrix(1, ColArt::TotalFinal), "88");

    FlexGrid h(3, ColArt::Cantidad_Columnas);
    FilaMadera(h, 1, "ART", 2, 1, 10, 0);
    FilaMadera(h, 2, "ART", 3, 1, 20, 0);
    h.SetTextMatrix(2, ColArt::Unidad, "CAJ");
    EXPECT_EQ(FusionaLineaPendiente(h, 2), -1);
}

// A line's row taken as read, its fields made as the step asks for them, fills the same cells
// and gives the same marks as the row made whole, whatever each field holds (Null, whole and
// decimal numbers, numbers as text, texts with blanks or outside ASCII, dates).
TEST_F(LineaCargadaTabla, LaLineaComoSeLeyoCargaLoMismoQueEntera) {
    // Names come in mixed case, and the last one repeats CANTIDAD in small letters, so a lookup
    // that ignores case meets two candidates for one name. Both forms of the row have to choose
    // the same one.
    const QStringList campos = {"TC", "IdComprobante", "IDARTICULO", "Descripcion", "IDUNIDAD", "IDUNIDADBASE", "SECUENCIA",
                                "CANTIDAD", "CANTIDADUD", "IMPORTE", "IMPORTE_S_IVA", "IMPUESTOS", "ITC", "ALICIVA", "EXENTO",
                                "PORCDTO", "IDLISTA", "COSTO", "TOTAL", "TOTALFINAL", "CANT_BL", "CANT_KG", "CANT_M3", "FECHA",
                                "ESPESOR", "ANCHO", "UD_PR", "IMPORTE_UD", "EQUIV_UDBASE", "CANTIDADAFACTURAR",
                                "CANTIDADPREPARADA", "ENTREGADOMOSTRADOR", "NRO_LOTE", "IDDEPOSITO", "cantidad"};
    // The first three texts must remain source types: the loop below draws the document type from
    // exactly those positions.
    const QStringList textos = {"NP", "RM", "FC", "ART-A", "ART-A   ", " Tornillo ñandú", "UN", "KG", "CAJ", "TI", "1", "",
                                "2024-02-29", "2024-02-29 10:30:00", "10.5", "-3", "7", "Añejo €"};
    std::mt19937 azar(5102);
    const int filas = 150;
    // Two reads of the very same rows.
    QVector<int> claseFecha(campos.size());
    claseFecha[campos.indexOf("FECHA")] = 1;
    // A line's field whose texts may read as dates: made as the reader makes them.
    claseFecha[campos.indexOf("NRO_LOTE")] = 1;
    // Two holders with the same contents are needed, because each is moved into its own Recordset
    // and one of those is then made whole while the other stays as read.
    FilasLeidas a(claseFecha), b(claseFecha);
    for (int r = 0; r < filas; ++r) {
        a.EmpiezaFila();
        b.EmpiezaFila();
        for (int c = 0; c < campos.size(); ++c) {
            // Each value is drawn once and then added to both holders. Drawing inside each call
            // would advance the generator twice, and the rows would no longer be the same.
            switch (azar() % 4) {
                case 0:
                    a.AgregaNulo();
                    b.AgregaNulo();
                    break;
                case 1: {
                    const qint64 v = qint64(azar() % 2001) - 1000;
                    a.AgregaEntero(v);
                    b.AgregaEntero(v);
                    break;
                }
                case 2: {
                    const double v = double(qint64(azar() % 200001) - 100000) / 100.0;
                    a.AgregaReal(v);
                    b.AgregaReal(v);
                    break;
                }
                default: {
                    // The bytes are held in t because only a pointer is handed over, and it has to
                    // stay valid through both calls. The length counts bytes, not characters: the
                    // "ñ" and "ú" of one of the texts take two each.
                    const QByteArray t = textos[int(azar() % textos.size())].toUtf8();
                    a.AgregaTexto(t.constData(), int(t.size()));
                    b.AgregaTexto(t.constData(), int(t.size()));
                }
            }
        }
    }
    Recordset comoLeido, entero;
    comoLeido.Carga(campos, std::move(a), nullptr);
    entero.Carga(campos, std::move(b), nullptr);
    const Registro cab = Reg({{"IDREPARTO", 0}, {"COTIZACION", 1.5}, {"CONDICIONIVA", "1"}, {"ENCOMODATO", QVariant()}});
    LineaLeida lineaL, lineaE;
    std::vector<int> orden(kCamposLinea.size());
    std::iota(orden.begin(), orden.end(), 0);
    for (int r = 0; r < filas; ++r, comoLeido.MoveNext(), entero.MoveNext()) {
        // The comparison is only worth something while this row is still unread and the other has
        // been made whole. If both were in the same state, the test would compare one path with
        // itself, so it stops here.
        ASSERT_TRUE(comoLeido.FilaSinLeer());
        entero.Valores();
        ASSERT_FALSE(entero.FilaSinLeer());
        const Registro l = RegistroDe(comoLeido), e = RegistroDe(entero);
        // A line's fields, asked in any order along one walk of the row as read, and again, are
        // the row's own; the objects serve row after row.
        lineaL.Toma(l);
        lineaE.Toma(e);
        std::shuffle(orden.begin(), orden.end(), azar);
        // The first pass makes the fields and the second asks for them again, so a value kept from
        // the first request is checked as well as a new one.
        for (int vez = 0; vez < 2; ++vez)
            for (const int n : orden) {
                const QByteArray nombre(kCamposLinea[size_t(n)].data(), qsizetype(kCamposLinea[size_t(n)].size()));
                const QVariant esperado = e.value(QString::fromLatin1(nombre));
                for (const LineaLeida* linea : {&lineaL, &lineaE}) {
                    const QVariant v = linea->Variante(CampoLinea{n});
                    // Type and Null mark are checked apart from the value because QVariant can
                    // call two values equal although their types differ, such as a whole number
                    // and a double.
                    EXPECT_EQ(v.typeId(), esperado.typeId()) << r << ' ' << nombre.constData();
                    EXPECT_EQ(v.isNull(), esperado.isNull()) << r << ' ' << nombre.constData();
                    EXPECT_EQ(v, esperado) << r << ' ' << nombre.constData();
                }
            }
        // A field asked for first keeps its place and value while the others are made.
        const QVariant& primero = CampoDe(l, "cantidad");
        // A copy of the value, to set against the reference above once the other fields have been
        // made. The reference alone would show a changed value on both sides.
        const QVariant antes = primero;
        ContextoCarga ctx = ContextoBase();
        ctx.tc = textos[int(azar() % 3)];
        ctx.cpteDestino = azar() % 2 ? QStringLiteral("FC") : QStringLiteral("FP");
        ctx.entregadoMostrador = azar() % 2;
        ctx.maderera = azar() % 2;
        ctx.convertirMoneda = azar() % 2;
        ctx.pideDepositoEnCptes = azar() % 2;
        QVector<QString> celdasL(ColArt::Cantidad_Columnas), celdasE(ColArt::Cantidad_Columnas);
        // One set of lookups for each row, with the same answers. A load takes from the pending
        // amount, so a shared set could give the second row different answers from the first.
        ConsultasFijas ql, qe;
        ql.articulo = qe.articulo = ArticuloBase();
        ql.medidas = qe.medidas = QStringLiteral("SI");
        ql.aplicada = qe.aplicada = 2;
        const LineaCargada cl = CargaLineaArticulo(ctx, l, cab, ql, celdasL);
        const LineaCargada ce = CargaLineaArticulo(ctx, e, cab, qe, celdasE);
        CierraLineaArticulo(ctx, l, cab, cl, ql, celdasL);
        CierraLineaArticulo(ctx, e, cab, ce, qe, celdasE);
        EXPECT_EQ(celdasL, celdasE) << r;
        EXPECT_EQ(cl.usada, ce.usada) << r;
        EXPECT_EQ(cl.pendiente, ce.pendiente) << r;
        EXPECT_EQ(cl.celdasOcultas, ce.celdasOcultas) << r;
        // The two stock rows start without any cells, unlike the others, since CargaLineaStock
        // gives the row its size.
        QVector<QString> pendL(ColArt::Cantidad_Columnas), pendE(ColArt::Cantidad_Columnas), stockL, stockE;
        CargaLineaPendiente(ctx, true, l, cab, ql, pendL);
        CargaLineaPendiente(ctx, true, e, cab, qe, pendE);
        EXPECT_EQ(pendL, pendE) << r;
        CargaLineaStock(l, stockL);
        CargaLineaStock(e, stockE);
        EXPECT_EQ(stockL, stockE) << r;
        // Names are asked as literals are: at places that stay theirs for the whole run.
        static const QList<QByteArray> nombres = [&] {
            QList<QByteArray> r;
            for (const QString& campo : campos + QStringList{"NOESTA"}) r << campo.toLatin1();
            return r;
        }();
        for (const QByteArray& nombre : nombres) {
            const QString campo = QString::fromLatin1(nombre);
            const QVariant& x = CampoDe(l, nombre.constData());
            const QVariant& y = CampoDe(e, nombre.constData());
            EXPECT_EQ(x.typeId(), y.typeId()) << r << ' ' << campo.toStdString();
            EXPECT_EQ(x.isNull(), y.isNull()) << r << ' ' << campo.toStdString();
            EXPECT_EQ(x, y) << r << ' ' << campo.toStdString();
            EXPECT_EQ(x, e.value(campo.toUpper())) << r << ' ' << campo.toStdString();
            EXPECT_EQ(l.value(campo.toUpper()), e.value(campo.toUpper())) << r << ' ' << campo.toStdString();
        }
        // Compares addresses, not values: whoever holds a reference to a field relies on it
        // staying in place while further fields of the row are made.
        EXPECT_EQ(&CampoDe(l, "CANTIDAD"), &primero);
        EXPECT_EQ(primero, antes);
        // A copy that changes holds every field of its own; the row it came from stays as it was.
        Registro copia = l;
        copia[QStringLiteral("IMPORTE")] = QStringLiteral("cambiado");
        copia[QStringLiteral("NUEVO")] = 3;
        EXPECT_EQ(CampoDe(copia, "IMPORTE"), QVariant(QStringLiteral("cambiado")));
        EXPECT_EQ(CampoDe(copia, "nuevo"), QVariant(3));
        EXPECT_EQ(CampoDe(l, "IMPORTE"), CampoDe(e, "IMPORTE"));
        EXPECT_FALSE(CampoDe(l, "NUEVO").isValid());
        EXPECT_EQ(CampoDe(copia, "FECHA"), CampoDe(e, "FECHA"));
        EXPECT_EQ(CampoDe(copia, "DESCRIPCION"), CampoDe(e, "DESCRIPCION"));
        EXPECT_EQ(&CampoDe(l, "CANTIDAD"), &primero);
    }
}

// Line after line one object reads a field whose text repeats, changes to another of the same
// length, is Null or a number between two equal texts, or is longer than what is kept of it:
// each line gives its own text and its own trimmed text, and a short text met before is that
// same text, shared.
TEST(LineaLeidaRepetida, CadaLineaDaSuTextoYLaIgualSeComparte) {
    // Longer than the 24 bytes up to which sharing is checked. Its variant below differs only in
    // the last letter and has the same length, so comparing just the beginning or the length would
    // wrongly take the two for the same text.
    const QString largo = QStringLiteral("Tornillo autoperforante ñandú 12 mm");
    // The order is the test: equal neighbours, a Null and a number between equal texts, and "ñu"
    // next to "ña", which have the same length in bytes. An invalid QVariant marks the line whose
    // field is Null.
    const QList<QVariant> secuencia = {
        QStringLiteral("UN"), QStringLiteral("UN"), QStringLiteral("KG"), QStringLiteral("KG"), QVariant(),
        QStringLiteral("KG"), qint64(7), QStringLiteral("KG"), QStringLiteral("ñu"), QStringLiteral("ñu"),
        QStringLiteral("ña"), QString(QLatin1String("")), QString(QLatin1String("")), largo, largo,
        largo.left(largo.size() - 1) + QLatin1Char('M'), QStringLiteral("UN"), QStringLiteral(" KG "),
        QStringLiteral("ñu"), QStringLiteral(" KG "), QStringLiteral("KG"), qint64(-1234567), qint64(-1234567)};
    const QStringList campos = {"TC", "IDUNIDAD"};
    FilasLeidas filas(QVector<int>(campos.size()));
    for (const QVariant& v : secuencia) {
        filas.EmpiezaFila();
        // The first field never changes, and it is checked on each line to show that the changes
        // in the second one don't disturb it.
        filas.AgregaTexto("NP", 2);
        if (!v.isValid()) {
            filas.AgregaNulo();
        } else if (v.typeId() == QMetaType::LongLong) {
            filas.AgregaEntero(v.toLongLong());
        } else {
            const QByteArray t = v.toString().toUtf8();
            filas.AgregaTexto(t.constData(), int(t.size()));
        }
    }
    Recordset rs;
    rs.Carga(campos, std::move(filas), nullptr);
    LineaLeida linea;
    constexpr CampoLinea unidad = CampoDeLinea("IDUNIDAD");
    QHash<QString, QString> vistos;   // each short text, as first given
    for (int i = 0; i < secuencia.size(); ++i, rs.MoveNext()) {
        ASSERT_FALSE(rs.Eof());
        linea.Toma(RegistroDe(rs));
        const QVariant& esperado = secuencia[i];
        // The trimmed text first, now and then: the same whatever is asked before it.
        const QString recortadoAntes = i % 2 ? linea.Recortado(unidad) : QString();
        const QVariant v = linea.Variante(unidad);
        EXPECT_EQ(v.isNull(), !esperado.isValid()) << i;
        if (esperado.isValid()) EXPECT_EQ(v, esperado) << i;
        const QString recortado = Utilidades::ValorCampoTexto(esperado.isValid() ? esperado : QVariant(QMetaType::fromType<QString>())).trimmed();
        EXPECT_EQ(linea.Recortado(unidad), recortado) << i;
        EXPECT_EQ(linea.Recortado(unidad).isNull(), recortado.isNull()) << i;
        if (i % 2) EXPECT_EQ(recortadoAntes, recortado) << i;
        const LineaLeida::Valor& valor = linea[unidad];
        // Sharing is required only of non-empty texts of up to 24 bytes in UTF-8. Longer ones have
        // been checked for their value above, and may be made again on each line.
        if (valor.tipo == LineaLeida::Valor::Texto && !valor.texto.isEmpty() && valor.texto.toUtf8().size() <= 24) {
            // isSharedWith asks whether two strings use the same data, which equality can't tell.
            // The copy kept in vistos holds that data for the whole loop, so a text made anew
            // would have data of its own and fail here.
            if (const auto it = vistos.constFind(valor.texto); it != vistos.cend())
                EXPECT_TRUE(valor.texto.isSharedWith(*it)) << i;
            else
                vistos.insert(valor.texto, valor.texto);
        }
        EXPECT_EQ(linea.Texto(CampoDeLinea("TC")), QStringLiteral("NP")) << i;
        EXPECT_EQ(linea.Recortado(CampoDeLinea("TC")), QStringLiteral("NP")) << i;
    }
}

// A field whose short texts never come again (a description) goes on giving each line its own
// text once it is no longer kept, and one whose texts repeat among many gives them shared.
TEST(LineaLeidaRepetida, MuchosTextosDistintos) {
    const QStringList campos = {"DESCRIPCION", "IDARTICULO"};
    FilasLeidas filas(QVector<int>(campos.size()));
    // Many more lines than different article codes, 70, so each code comes back over twenty times,
    // while none of the descriptions ever repeats.
    const int lineas = 1500;
    for (int i = 0; i < lineas; ++i) {
        filas.EmpiezaFila();
        const QByteArray d = QStringLiteral(" Línea %1 ").arg(i).toUtf8();
        const QByteArray a = QStringLiteral("ART%1").arg(i % 70, 4, 10, QLatin1Char('0')).toUtf8();
        filas.AgregaTexto(d.constData(), int(d.size()));
        filas.AgregaTexto(a.constData(), int(a.size()));
    }
    Recordset rs;
    rs.Carga(campos, std::move(filas), nullptr);
    LineaLeida linea;
    QHash<QString, QString> articulos;
    int compartidos = 0;
    for (int i = 0; i < lineas; ++i, rs.MoveNext()) {
        linea.Toma(RegistroDe(rs));
        EXPECT_EQ(linea.Texto(CampoDeLinea("DESCRIPCION")), QStringLiteral(" Línea %1 ").arg(i)) << i;
        EXPECT_EQ(linea.Recortado(CampoDeLinea("DESCRIPCION")), QStringLiteral("Línea %1").arg(i)) << i;
        const QString a = linea.Texto(CampoDeLinea("IDARTICULO"));
        ASSERT_EQ(a, QStringLiteral("ART%1").arg(i % 70, 4, 10, QLatin1Char('0'))) << i;
        EXPECT_EQ(linea.Recortado(CampoDeLinea("IDARTICULO")), a) << i;
        // Counts the lines that reuse the data of the first text given for their code. The first
        // line of each code is stored and not counted, which leaves 1500 - 70 = 1430.
        if (const auto it = articulos.constFind(a); it != articulos.cend()) compartidos += a.isSharedWith(*it);
        else articulos.insert(a, a);
    }
    // Every code after its first line is the text made then.
    EXPECT_EQ(compartidos, lineas - 70);
}

// A field's cell text is what ValorCampoTexto gives (trimmed where the step trims), whatever
// the field holds: text with and without spaces at its ends, Null read as text, a null text
// that is not Null, numbers, marks and no field at all; the null text stays told from the empty.
TEST(TextoDeCampo, ComoValorCampoTextoConCualquierValor) {
    // Among the ends to trim are a no-break space and an em space: QString::trimmed removes these
    // too, so trimming only the plain blank would give another text. The whole numbers run to both
    // limits of 64 bits, including the lowest one, whose sign can't simply be turned.
    const QList<QVariant> valores = {
        QVariant(), QVariant(QMetaType::fromType<QString>()), QVariant(QString()), QVariant(QString(QLatin1String(""))),
        QVariant(QStringLiteral(" ")), QVariant(QStringLiteral("ART-A")), QVariant(QStringLiteral("ART-A   ")),
        QVariant(QStringLiteral("  ART-A")), QVariant(QStringLiteral("\tUN\n")), QVariant(QStringLiteral("a b")),
        QVariant(QString(QChar(0x00A0)) + QStringLiteral("KG")), QVariant(QStringLiteral("KG") + QChar(0x2003)),
        QVariant(QStringLiteral("Añejo €")), QVariant(QStringLiteral("x")), QVariant(7), QVariant(qint64(-3)),
        QVariant(121.5), QVariant(true), QVariant(QMetaType::fromType<qint64>()), QVariant(qint64(0)),
        QVariant(qint64(-128)), QVariant(qint64(-129)), QVariant(qint64(1023)), QVariant(qint64(1024)),
        QVariant(qint64(-1234567890123)), QVariant(std::numeric_limits<qint64>::min()),
        QVariant(std::numeric_limits<qint64>::max()), QVariant(-7), QVariant(0.5)};
    // Read in step with columnas, as crudos is with columnasCrudas: position k of one is the field
    // and position k of the other its cell. Change a pair together, along with the fixed 4 and 3
    // of the loops below.
    const char* recortados[] = {"IDARTICULO", "DESCRIPCION", "IDUNIDAD", "SECUENCIA"};
    const char* crudos[] = {"CANT_BL", "CANT_KG", "CANT_M3"};
    const int columnas[] = {ColArt::Codigo, ColArt::Descripcion, ColArt::Unidad, ColArt::SecuenciaOrigen};
    const int columnasCrudas[] = {ColArt::CantBl, ColArt::CantKg, ColArt::CantM3};
    std::mt19937 azar(7331);
    for (int vuelta = 0; vuelta < 400; ++vuelta) {
        Registro m;
        m[QStringLiteral("CANTIDAD")] = 1;
        for (const char* campo : recortados) m[QString::fromLatin1(campo)] = valores[int(azar() % valores.size())];
        for (const char* campo : crudos) m[QString::fromLatin1(campo)] = valores[int(azar() % valores.size())];
        // A field left out now and then: no field reads as Null.
        if (azar() % 5 == 0) m = Reg({{"CANTIDAD", 1}});
        QVector<QString> fila;
        CargaLineaStock(m, fila);
        for (int k = 0; k < 4; ++k) {
            // The expected text comes from the field as the row returns it, so the same line also
            // covers the turns in which the field is missing.
            const QString esperado = Utilidades::ValorCampoTexto(CampoDe(m, recortados[k])).trimmed();
            const QString& celda = fila[columnas[k]];
            EXPECT_EQ(celda, esperado) << vuelta << ' ' << recortados[k];
            // An empty cell may be null or merely empty, and the equality above can't tell which.
            // The load has to keep the difference as ValorCampoTexto makes it.
            EXPECT_EQ(celda.isNull(), esperado.isNull()) << vuelta << ' ' << recortados[k];
        }
        for (int k = 0; k < 3; ++k) {
            const QString esperado = Utilidades::ValorCampoTexto(CampoDe(m, crudos[k]));
            const QString& celda = fila[columnasCrudas[k]];
            EXPECT_EQ(celda, esperado) << vuelta << ' ' << crudos[k];
            EXPECT_EQ(celda.isNull(), esperado.isNull()) << vuelta << ' ' << crudos[k];
        }
    }
}

// Many names over several reads, asked in a seeded order: more names than the places kept at
// once, so names share and lose their places all the time; each answer is the field of that
// name in that read, as the row's own lookup gives it.
TEST(RegistroLeido, MuchosNombresEnVariasLecturas) {
    // The names live where literals do, for the whole program, at addresses no other name had.
    constexpr int kNombres = 1500;
    // Twelve bytes are enough for the longest name, "Campo1499", with its closing zero. Raising
    // the count far beyond this needs wider entries, or snprintf would cut the names and make some
    // of them equal.
    static char textos[kNombres][12];
    static const std::vector<QByteArray> nombres = [] {
        std::vector<QByteArray> n;
        for (int i = 0; i < kNombres; ++i) {
            std::snprintf(textos[i], sizeof textos[i], "Campo%d", i);
            // fromRawData points at the static array without copying, so each name keeps its
            // address even when the vector grows and moves its elements. The closing zero written
            // by snprintf lets the same pointer serve as a C string.
            n.push_back(QByteArray::fromRawData(textos[i], qsizetype(std::strlen(textos[i]))));
        }
        return n;
    }();
    std::mt19937 azar(90210);
    struct Leido {
        Recordset rs;
        Registro r;
    };
    std::vector<Leido> leidos(6);
    for (size_t n = 0; n < leidos.size(); ++n) {
        // Each read has its own columns: a third of the names, in its own order.
        QStringList campos;
        QVector<QVariant> valores;
        for (int i = 0; i < int(nombres.size()); ++i) {
            if (azar() % 3) continue;
            const QString nombre = QString::fromLatin1(nombres[size_t(i)]);
            // The columns are all capitals or all small letters, while the names are asked as
            // "Campo12", so no request matches its column letter for letter.
            campos << (azar() % 2 ? nombre.toUpper() : nombre.toLower());
            // The value carries the number of the read and of the name, "3.12" for name 12 in read
            // 3, so an answer from the wrong read or the wrong column can't pass for the right
            // one.
            valores << QVariant(QStringLiteral("%1.%2").arg(n).arg(i));
        }
        // Half the reads keep their row as read, half as values.
        if (n % 2) {
            FilasLeidas filas(QVector<int>(campos.size()));
            filas.EmpiezaFila();
            for (const QVariant& v : valores) {
                const QByteArray t = v.toString().toUtf8();
                filas.AgregaTexto(t.constData(), int(t.size()));
            }
            leidos[n].rs.Carga(campos, std::move(filas), nullptr);
            EXPECT_TRUE(leidos[n].rs.FilaSinLeer());
        } else {
            leidos[n].rs.Carga(campos, QVector<QVector<QVariant>>{valores}, nullptr, QString());
        }
        leidos[n].r = RegistroDe(leidos[n].rs);
    }
    for (int vuelta = 0; vuelta < 60000; ++vuelta) {
        const Leido& l = leidos[azar() % leidos.size()];
        // Names of a few slots come back often, as a line's fields do.
        const size_t i = azar() % 4 ? azar() % 40 : azar() % nombres.size();
        const char* nombre = nombres[i].constData();
        // About two thirds of the names are not in a given read. For those the lookup must give no
        // field, as value does, and not the column the same name has in another read.
        ASSERT_EQ(CampoDe(l.r, nombre), l.r.value(QString::fromLatin1(nombres[i]).toUpper())) << vuelta << ' ' << nombre;
    }
}

// A field is found by name in any case whatever the read it came from: reads of different
// columns in turn, more of them than are remembered at once, each give their own column (the
// first of a name met twice); a name added to one row leaves its read's other rows as they were.
TEST(RegistroLeido, CadaLecturaDaSuPropiaColumna) {
    // The same names sit at different positions from one read to the next, and some are missing:
    // the third has no article, and only the last has Extra. In the fourth the article appears
    // twice, and the answer must be "3.2", the first of the two, not "3.3".
    const QList<QStringList> lecturas = {
        {"IdArticulo", "Cantidad", "Total"}, {"TOTAL", "idarticulo", "CANTIDAD"}, {"Cantidad", "Total"},
        {"Total", "Cantidad", "IDARTICULO", "idArticulo"}, {"x", "y", "Cantidad", "IdArticulo", "Total"},
        {"IDARTICULO"}, {"Cantidad", "IdArticulo", "Total", "Extra"}};
    struct Leido {
        Registro r;
        QHash<QString, QVariant> esperado;   // name in capitals -> value of its first column
    };
    QList<Leido> leidos;
    QList<Recordset> abiertos;
    for (int n = 0; n < lecturas.size(); ++n) {
        QVector<QVariant> valores;
        Leido l;
        for (int c = 0; c < lecturas[n].size(); ++c) {
            valores << QVariant(QStringLiteral("%1.%2").arg(n).arg(c));
            const QString nombre = lecturas[n][c].toUpper();
            // Only the first column of a repeated name is noted; a plain insert would replace it
            // with the last one.
            if (!l.esperado.contains(nombre)) l.esperado.insert(nombre, valores.last());
        }
        Recordset rs;
        // The row goes in twice so that the first read still has a second row to move to at the
        // end of the test.
        rs.Carga(lecturas[n], QVector<QVector<QVariant>>{valores, valores}, nullptr, QString());
        l.r = RegistroDe(rs);
        leidos << l;
        // The read moves into the list after its row was taken, so the rows in leidos have to go
        // on answering once their Recordset has changed place.
        abiertos << std::move(rs);
    }
    // Going round three times brings each read back after the others have been asked, which is
    // when a remembered position from another read would show.
    for (int vuelta = 0; vuelta < 3; ++vuelta)
        for (const Leido& l : leidos)
            for (const char* campo : {"IDARTICULO", "cantidad", "Total", "Extra"}) {
                const QVariant esperado = l.esperado.value(QString::fromLatin1(campo).toUpper());
                EXPECT_EQ(CampoDe(l.r, campo), esperado) << campo;
                EXPECT_EQ(l.r.value(QString::fromLatin1(campo).toUpper()), esperado) << campo;
            }
    Recordset& rs = abiertos[0];
    rs.MoveNext();
    Registro otro = RegistroDe(rs);
    Registro propio = leidos[0].r;
    propio[QStringLiteral("NUEVO")] = 7;
    propio[QStringLiteral("CANTIDAD")] = 8;
    EXPECT_EQ(CampoDe(propio, "nuevo"), QVariant(7));
    EXPECT_EQ(CampoDe(propio, "Cantidad"), QVariant(8));
    EXPECT_FALSE(CampoDe(otro, "NUEVO").isValid());
    // Value "0.1" is column 1 of read 0, the original quantity. It must survive the 8 written to
    // the copy, both in the next row of the read and in the row the copy came from.
    EXPECT_EQ(CampoDe(otro, "CANTIDAD"), QVariant(QStringLiteral("0.1")));
    EXPECT_EQ(CampoDe(leidos[0].r, "CANTIDAD"), QVariant(QStringLiteral("0.1")));
    EXPECT_FALSE(CampoDe(Registro(), "CANTIDAD").isValid());
}

}  // namespace
