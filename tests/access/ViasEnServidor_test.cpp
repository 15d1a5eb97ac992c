// The smaller roads into a stored document, tried on a clerk's own login (VENDEDOR1 of the demo
// company) and a supervisor's (SUPERVISOR): the print mark a failed print takes back, an order's
// block, the load's repair of an order of point of sale 9999, the quantity an order gives back, what
// a credit note for a whole document frees; and the tables a clerk writes that are no document's,
// the entry window's models and the access rows. Each road's own change goes through; anything
// else proposed with it (another document, another column or value, a second call, the road called
// with nothing proposed, the rows of one document under another's road, a supervisor's road by a
// clerk, the table itself) is refused, and nothing stored moves.
#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>

#include "access/EscritorioEnServidor.h"

namespace {

const QString kPedido = QStringLiteral("000100000070X");
const QString kOtroPedido = QStringLiteral("000100000071X");
const QString kPedido9999 = QStringLiteral("999900000001X");
const QString kFactura = QStringLiteral("000100000500A");
const QString kOtraFactura = QStringLiteral("000100000501A");
const QString kRemito = QStringLiteral("000100000301R");
const QString kOtroRemito = QStringLiteral("000100000302R");
const QString kFacturaAjena = QStringLiteral("000100000529A");
const QString kRemitoAjeno = QStringLiteral("000100000376R");

class ViasEnServidor : public EscritorioEnServidor {
protected:
    void SetUp() override {
        EscritorioEnServidor::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const QString hoy = QStringLiteral("date_trunc('day', zq_ahora())");
        QStringList s{
            // Two orders of another desk, blocked and printed.
            Cabecera("NP", kPedido, "BLOQUEADA, IMPRESO", "1, 1"),
            Cabecera("NP", kOtroPedido, "BLOQUEADA, IMPRESO", "1, 1"),
            // An order of point of sale 9999 as it came in: an article with taxes, amounts without
            // VAT, more to invoice than was prepared.
            "UPDATE V_MA_ARTICULOS SET IMPUESTOS = 5 WHERE IDARTICULO = 'ART0001'",
            Cabecera("NP", kPedido9999, "CONDICIONIVA", "'   1'"),
            Linea("NP", kPedido9999, "ART0001", "IMPUESTOS, IMPORTE, IMPORTE_S_IVA, ALICIVA, EXENTO, CANTIDAD, TOTAL, CANTIDADAFACTURAR",
                  "0, 100, 100, 21, 0, 3, 300, 3"),
            Linea("NP", kPedido9999, "ART0003", "IMPUESTOS, IMPORTE, IMPORTE_S_IVA, ALICIVA, EXENTO, CANTIDAD, TOTAL, CANTIDADAFACTURAR",
                  "0, 100, 100, 21, 0, 1, 100, 1"),
            "INSERT INTO MV_PREPARACION_DETALLES (IDPREPARACION, TC, IDCOMPROBANTE, IDARTICULO, CANTIDADPREPARADA) VALUES "
            "(17, 'NP', '999900000001X', 'ART0001', 2)",
            "DELETE FROM TA_CONFIGURACION WHERE CLAVE IN ('PreciosFinales', 'FacturaNPPreparadas')",
            "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'PRECIOSFINALES', 'SI', ''), "
            "('DATOS', 'FACTURANPPREPARADAS', 'SI', '')",
            // Orders the entry window asks about: today's open one of business unit 1, and the ones
            // it does not find (yesterday's, prepared, annulled, finished, another unit's).
            Cabecera("NP", "000100000090X", "FECHA, UNEGOCIO", hoy + ", '   1'"),
            Cabecera("NP", "000100000091X", "FECHA, UNEGOCIO", hoy + " - interval '1 day', '   1'"),
            Cabecera("NP", "000100000092X", "FECHA, UNEGOCIO, FECHAPREPARACION", hoy + ", '   1', " + hoy),
            Cabecera("NP", "000100000093X", "FECHA, UNEGOCIO, ANULADA", hoy + ", '   1', 1"),
            Cabecera("NP", "000100000094X", "FECHA, UNEGOCIO, FINALIZADA", hoy + ", '   1', 1"),
            Cabecera("NP", "000100000095X", "FECHA, UNEGOCIO", hoy + ", '   2'"),
            // Today's ones another desk took past the question: approved and blocked, approved,
            // blocked.
            Cabecera("NP", "000100000096X", "FECHA, UNEGOCIO, APROBADO, BLOQUEADA", hoy + ", '   1', 1, 1"),
            Cabecera("NP", "000100000097X", "FECHA, UNEGOCIO, APROBADO", hoy + ", '   1', 1"),
            Cabecera("NP", "000100000098X", "FECHA, UNEGOCIO, BLOQUEADA", hoy + ", '   1', 1"),
            // Another desk's invoice of two delivery notes, one of them linked, and another invoice
            // that applies the second.
            Cabecera("FC", kFactura, "IMPORTE", "1210"),
            Cabecera("FC", kOtraFactura, "IMPORTE", "1210"),
            Cabecera("RM", kRemito, "FINALIZADA", "1"),
            Cabecera("RM", kOtroRemito, "FINALIZADA", "1"),
            Linea("RM", kRemito, "ART0001", "CANTIDAD, CANTIDADAFACTURAR, CANTIDADPREPARADA, RECEPCION", "10, 0, 0, 1"),
            Linea("RM", kRemito, "ART0003", "CANTIDAD, CANTIDADAFACTURAR, CANTIDADPREPARADA, RECEPCION", "4, 0, 0, 1"),
            Linea("RM", kOtroRemito, "ART0001", "CANTIDAD, CANTIDADAFACTURAR, CANTIDADPREPARADA, RECEPCION", "5, 0, 0, 1"),
            Vinculo(kFactura, kRemito),
            Vinculo(kOtraFactura, kOtroRemito),
            // Another customer's invoice of the same amount as the first, applying a delivery note.
            Cabecera("FC", kFacturaAjena, "IMPORTE", "1210").replace(QStringLiteral("'CLI00001'"), QStringLiteral("'CLI00003'")),
            Cabecera("RM", kRemitoAjeno, "FINALIZADA", "1").replace(QStringLiteral("'CLI00001'"), QStringLiteral("'CLI00003'")),
            Linea("RM", kRemitoAjeno, "ART0001", "CANTIDAD, CANTIDADAFACTURAR, CANTIDADPREPARADA, RECEPCION", "6, 0, 0, 1"),
            Vinculo(kFacturaAjena, kRemitoAjeno).replace(QStringLiteral("'CLI00001'"), QStringLiteral("'CLI00003'")),
        };
        for (int n = 90; n <= 98; ++n)
            s << Linea("NP", QStringLiteral("0001000000%1X").arg(n), "ART0001", "CANTIDAD, IMPORTE", "2, 1000");
        Admin(s);
    }
    void Cajero(Conexion& c) { c.Open(Login(QStringLiteral("VENDEDOR1"), QString::fromUtf8(kClaveCajero))); }
    void Supervisor(Conexion& c) { c.Open(Login(QStringLiteral("SUPERVISOR"), QString::fromUtf8(kClaveSupervisor))); }

    static QString Cabecera(const char* tc, const QString& id, const QString& columnas = QString(), const QString& valores = QString()) {
        return QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA%3) VALUES ('%1', '%2', 0, 'CLI00001'%4)")
            .arg(QString::fromLatin1(tc), id, columnas.isEmpty() ? QString() : QStringLiteral(", ") + columnas,
                 valores.isEmpty() ? QString() : QStringLiteral(", ") + valores);
    }
    static QString Linea(const char* tc, const QString& id, const char* articulo, const QString& columnas, const QString& valores) {
        return QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, %4) VALUES ('%1', '%2', 0, '%3', %5)")
            .arg(QString::fromLatin1(tc), id, QString::fromLatin1(articulo), columnas, valores);
    }
    static QString Vinculo(const QString& factura, const QString& remito) {
        return QStringLiteral("INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, "
                              "NUMERO_ORIGEN, LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE) VALUES ('CLI00001', 'FC', '%1', '%2', '%3', '%4', "
                              "'RM', '%5', '%6', '%7', '%8', 0)")
            .arg(factura.left(4), factura.mid(4, 8), factura.mid(12, 1), factura, remito.left(4), remito.mid(4, 8), remito.mid(12, 1),
                 remito);
    }
    // The id of the line of `articulo` of a document.
    QString IdLinea(const char* tc, const QString& id, const char* articulo) {
        return Texto(QStringLiteral("SELECT ID FROM V_MV_CPTEINSUMOS WHERE TC = '%1' AND IDCOMPROBANTE = '%2' AND IDARTICULO = '%3'")
                         .arg(QString::fromLatin1(tc), id, QString::fromLatin1(articulo)));
    }
    // A new document saved by `c` through the server's save, its number the next of its type's
    // numbering (`columnas` and `valores` of its header, rows of its own after it, its entry).
    void Graba(Conexion& c, const char* tc, const QString& id, const QString& columnas, const QString& valores,
               const QStringList& filas = {}) {
        const QString letra = id.mid(12, 1);
        Admin({QStringLiteral("UPDATE V_TA_CPTE SET %1_ULTIMO_NRO = %2 WHERE CODIGO = zq_codigo_numeracion('%3') AND %1_SUC_DEFAULT = %4")
                   .arg(letra)
                   .arg(id.mid(4, 8).toLongLong())
                   .arg(QString::fromLatin1(tc))
                   .arg(id.left(4).toInt())});
        QStringList s{Cabecera(tc, id, columnas, valores)};
        s << filas << AsientoPropuesto(QString::fromLatin1(tc), id) << QStringLiteral("SELECT zq_graba_comprobante('%1', '%2')").arg(QString::fromLatin1(tc), id);
        CompruebaTransacciones(c, {{s, false}});
    }
    // The server's words for the refused transaction.
    static QString Mensaje(Conexion& c, const QStringList& sentencias) {
        QSqlQuery q(c.bd());
        QString texto;
        q.exec(QStringLiteral("BEGIN"));
        for (const QString& sql : sentencias)
            if (!q.exec(sql)) {
                texto = q.lastError().databaseText();
                break;
            }
        QSqlQuery(c.bd()).exec(QStringLiteral("ROLLBACK"));
        return texto;
    }
    // Everything the roads touch, as stored.
    QString Estado() {
        return Texto(QStringLiteral(
            "SELECT md5(concat_ws('/', "
            "(SELECT string_agg(concat_ws(':', TC, IDCOMPROBANTE, IDCOMPLEMENTO, IMPRESO, BLOQUEADA, FINALIZADA, ANULADA, IMPORTE), ',' "
            " ORDER BY TC, IDCOMPROBANTE, IDCOMPLEMENTO) FROM V_MV_CPTE),"
            "(SELECT string_agg(concat_ws(':', ID, TC, IDCOMPROBANTE, IDARTICULO, CANTIDAD, CANTIDADAFACTURAR, IMPUESTOS, IMPORTE, TOTAL, "
            " RECEPCION), ',' ORDER BY ID) FROM V_MV_CPTEINSUMOS),"
            "(SELECT string_agg(ID::text, ',' ORDER BY ID) FROM MV_APLICACION),"
            "(SELECT count(*) FROM MV_ASIENTOS),"
            "(SELECT string_agg(concat_ws(':', IDCPTEMODELO, NOMBRE, DETALLE), ',' ORDER BY IDCPTEMODELO) FROM V_CPTES_MODELO_CAB),"
            "(SELECT string_agg(concat_ws(':', ID, IDCPTEMODELO, IDARTICULO, CANTIDAD), ',' ORDER BY ID) FROM V_CPTES_MODELO_DET),"
            "(SELECT string_agg(concat_ws(':', ID, USUARIO, NOMBREUSUARIO, EGRESO), ',' ORDER BY ID) FROM CONTROL_ACCESO)))"));
    }
    static QString Marca(const char* columna, const char* valor, const QString& id, const QString& mas = QString()) {
        return QStringLiteral("UPDATE V_MV_CPTE SET %1 = %2%4 WHERE TC = 'NP' AND IDCOMPROBANTE = '%3'")
            .arg(QString::fromLatin1(columna), QString::fromLatin1(valor), id, mas);
    }
};

// ---- The print mark ----

// Only the session whose last save stored the document takes its print mark back, once, and
// nothing else with it.
TEST_F(ViasEnServidor, LaMarcaDeImpresoSoloLaQuitaLaSesionQueGraboElComprobante) {
    Conexion c, otra;
    Cajero(c);
    Cajero(otra);
    const QString propio = QStringLiteral("000100000046X");
    Graba(c, "NP", propio, QStringLiteral("IMPRESO"), QStringLiteral("1"));
    const auto via = [](const QString& id) { return QStringLiteral("SELECT zq_desmarca_impreso('NP', '%1')").arg(id); };
    const QString desmarca = QStringLiteral("UPDATE V_MV_CPTE SET IMPRESO = 0 WHERE TC = 'NP' AND IDCOMPROBANTE = '%1' AND IDCOMPLEMENTO = 0");
    const QString estado = Estado();
    CompruebaTransacciones(
        c, {// Another desk's document.
            {{desmarca.arg(kPedido), via(kPedido)}, true},
            // Nothing proposed.
            {{via(propio)}, true},
            // Another column, another value.
            {{Marca("IMPRESO", "0", propio, QStringLiteral(", IMPORTE = 1")), via(propio)}, true},
            {{Marca("IMPRESO", "7", propio), via(propio)}, true},
            // Another document's rows under its road, another table's.
            {{desmarca.arg(propio), desmarca.arg(kPedido), via(propio)}, true},
            {{desmarca.arg(propio), QStringLiteral("DELETE FROM MV_APLICACION WHERE IDCOMPROBANTE = '%1'").arg(kFactura), via(propio)}, true},
            // No road: refused at the commit; the table itself: no right.
            {{desmarca.arg(propio)}, true, true},
            {{QStringLiteral("UPDATE public.V_MV_CPTE SET IMPRESO = 0 WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(propio)}, true}});
    // Another session of the same user saved nothing.
    CompruebaTransacciones(otra, {{{desmarca.arg(propio), via(propio)}, true}});
    EXPECT_EQ(Estado(), estado);
    EXPECT_TRUE(Mensaje(otra, {desmarca.arg(propio), via(propio)})
                    .contains(QStringLiteral("El usuario VENDEDOR1 no puede quitar la marca de impreso del comprobante NP %1: la quita "
                                             "sólo la sesión que acaba de grabarlo").arg(propio)));

    CompruebaTransacciones(c, {{{desmarca.arg(propio), via(propio)}, false}});
    EXPECT_EQ(Texto(QStringLiteral("SELECT IMPRESO FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(propio)), "0");
    // Once: a second call has nothing to take back.
    const QString despues = Estado();
    CompruebaTransacciones(c, {{{desmarca.arg(propio), via(propio)}, true}});
    EXPECT_EQ(Estado(), despues);
}

// ---- An order blocked or released ----

TEST_F(ViasEnServidor, ElBloqueoDeUnPedidoEsDeUnSupervisorYDeNadaMas) {
    Conexion c, s;
    Cajero(c);
    Supervisor(s);
    const auto via = [](const QString& id, const char* marca, const char* tc = "NP") {
        return QStringLiteral("SELECT zq_bloquea_pedido('%1', '%2', '%3')").arg(QString::fromLatin1(tc), id, QString::fromLatin1(marca));
    };
    const QString estado = Estado();
    // A clerk's, whatever it proposes.
    CompruebaTransacciones(c, {{{Marca("BLOQUEADA", "0", kPedido), via(kPedido, "0")}, true}});
    EXPECT_TRUE(Mensaje(c, {Marca("BLOQUEADA", "0", kPedido), via(kPedido, "0")})
                    .contains(QStringLiteral("El usuario VENDEDOR1 no puede bloquear ni liberar el comprobante NP %1: lo hace un supervisor.")
                                  .arg(kPedido)));
    CompruebaTransacciones(
        s, {// Another column; another value than the road's, or than a block's.
            {{Marca("BLOQUEADA", "0", kPedido, QStringLiteral(", IMPORTE = 1")), via(kPedido, "0")}, true},
            {{Marca("BLOQUEADA", "1", kPedido), via(kPedido, "0")}, true},
            {{Marca("BLOQUEADA", "2", kPedido), via(kPedido, "2")}, true},
            // Another order's block under this one's road; another table's rows with it.
            {{Marca("BLOQUEADA", "0", kPedido), Marca("BLOQUEADA", "0", kOtroPedido), via(kPedido, "0")}, true},
            {{Marca("BLOQUEADA", "0", kPedido),
              QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET CANTIDAD = 99 WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(kPedido9999),
              via(kPedido, "0")},
             true},
            // Nothing proposed; another type than an order's.
            {{via(kPedido, "0")}, true},
            {{QStringLiteral("UPDATE V_MV_CPTE SET BLOQUEADA = 0 WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(kFactura),
              via(kFactura, "0", "FC")},
             true}});
    EXPECT_EQ(Estado(), estado);

    CompruebaTransacciones(s, {{{Marca("BLOQUEADA", "0", kPedido), via(kPedido, "0")}, false}});
    EXPECT_EQ(Texto(QStringLiteral("SELECT BLOQUEADA FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(kPedido)), "0");
    EXPECT_EQ(Texto(QStringLiteral("SELECT BLOQUEADA FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(kOtroPedido)), "1");
}

// ---- The load's repair ----

// Each column only to the value its rule gives from what is stored.
TEST_F(ViasEnServidor, LaReparacionDelPedidoSoloPoneLosValoresDeLaCarga) {
    Conexion c;
    Cajero(c);
    const QString uno = IdLinea("NP", kPedido9999, "ART0001"), otra = IdLinea("NP", kPedido9999, "ART0003");
    const auto linea = [](const QString& id, const QString& cambio) {
        return QStringLiteral("update v_mv_cpteinsumos set %1 where id = %2").arg(cambio, id);
    };
    const auto via = [](const QString& id) { return QStringLiteral("SELECT zq_repara_pedido('NP', '%1')").arg(id); };
    const QString ajeno = QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET IMPUESTOS = 5 WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000044X' "
                                         "AND IDARTICULO = 'ART0001'");
    const QString estado = Estado();
    CompruebaTransacciones(
        c, {// Other values than the rules give.
            {{linea(uno, QStringLiteral("impuestos = 99")), via(kPedido9999)}, true},
            {{linea(uno, QStringLiteral("IMPORTE = 500, TOTAL = 1500")), via(kPedido9999)}, true},
            {{linea(uno, QStringLiteral("IMPORTE = 121, TOTAL = 999")), via(kPedido9999)}, true},
            {{linea(uno, QStringLiteral("cantidadafacturar = 1")), via(kPedido9999)}, true},
            {{linea(otra, QStringLiteral("cantidadafacturar = 0")), via(kPedido9999)}, true},
            // Another column.
            {{linea(uno, QStringLiteral("CANTIDAD = 1")), via(kPedido9999)}, true},
            // Another order: not of point of sale 9999, or under the 9999 order's road.
            {{ajeno, via(QStringLiteral("000100000044X"))}, true},
            {{ajeno, via(kPedido9999)}, true},
            // A line added or removed, another table, nothing proposed.
            {{Linea("NP", kPedido9999, "ART0005", "CANTIDAD", "1"), via(kPedido9999)}, true},
            {{QStringLiteral("DELETE FROM V_MV_CPTEINSUMOS WHERE ID = %1").arg(otra), via(kPedido9999)}, true},
            {{linea(uno, QStringLiteral("impuestos = 5")), Marca("IMPORTE", "0", kPedido9999), via(kPedido9999)}, true},
            {{via(kPedido9999)}, true}});
    EXPECT_EQ(Estado(), estado);

    CompruebaTransacciones(c, {{{linea(uno, QStringLiteral("impuestos = 5")), linea(uno, QStringLiteral("IMPORTE = 121, TOTAL = 363")),
                                 linea(uno, QStringLiteral("cantidadafacturar = 2")), linea(otra, QStringLiteral("IMPORTE = 121, TOTAL = 121")),
                                 via(kPedido9999)},
                                false}});
    EXPECT_EQ(Texto(QStringLiteral("SELECT concat_ws('|', IMPUESTOS::float8, IMPORTE::float8, TOTAL::float8, CANTIDADAFACTURAR::float8) "
                                   "FROM V_MV_CPTEINSUMOS WHERE ID = %1").arg(uno)),
              "5|121|363|2");
}

// ---- The quantity an order gives back ----

TEST_F(ViasEnServidor, LaCantidadDevueltaSoloVaAlPedidoAbiertoDeHoy) {
    Conexion c;
    Cajero(c);
    const auto cantidad = [this](int pedido, const char* valor, const QString& mas = QString()) {
        return QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET CANTIDAD=%1%2 WHERE ID=%3")
            .arg(QString::fromLatin1(valor), mas, IdLinea("NP", QStringLiteral("0001000000%1X").arg(pedido), "ART0001"));
    };
    const auto via = [this](int pedido, const char* unidad = "   1") {
        return QStringLiteral("SELECT zq_devuelve_cantidad_pedido('%1', '%2')")
            .arg(IdLinea("NP", QStringLiteral("0001000000%1X").arg(pedido), "ART0001"), QString::fromLatin1(unidad));
    };
    const QString estado = Estado();
    std::vector<Transaccion> casos{
        // Not positive.
        {{cantidad(90, "0"), via(90)}, true},
        {{cantidad(90, "-3"), via(90)}, true},
        // Another column; another line under its road; two lines; another business unit.
        {{cantidad(90, "6.5", QStringLiteral(", IMPORTE = 1")), via(90)}, true},
        {{cantidad(90, "6.5"), via(91)}, true},
        {{cantidad(90, "6.5"), cantidad(95, "6.5"), via(90)}, true},
        {{cantidad(90, "6.5"), via(90, "   2")}, true},
        // Nothing proposed, another table.
        {{via(90)}, true},
        {{cantidad(90, "6.5"), Marca("FINALIZADA", "1", QStringLiteral("000100000090X")), via(90)}, true}};
    // No number, or more than an amount holds, alone or times the line's price.
    casos.push_back({{cantidad(90, "'NaN'"), via(90)}, true});
    casos.push_back({{cantidad(90, "999999999999999"), via(90)}, true});
    casos.push_back({{cantidad(90, "1000000000000"), via(90)}, true});
    // The orders the question does not find: yesterday's, prepared, annulled, finished, another
    // unit's; and those past their approval: approved and blocked, approved, blocked.
    for (int n : {91, 92, 93, 94, 95, 96, 97, 98}) casos.push_back({{cantidad(n, "6.5"), via(n)}, true});
    casos.push_back({{cantidad(96, "'NaN'"), via(96)}, true});
    casos.push_back({{cantidad(96, "5000"), via(96)}, true});
    CompruebaTransacciones(c, casos);
    EXPECT_EQ(Estado(), estado);

    EXPECT_TRUE(Mensaje(c, {cantidad(96, "5000"), via(96)})
                    .contains(QStringLiteral("el pedido está bloqueado o aprobado, y lo aprobado no cambia después de su aprobación")));

    CompruebaTransacciones(c, {{{cantidad(90, "6.5"), via(90)}, false}});
    EXPECT_EQ(Texto(QStringLiteral("SELECT CANTIDAD::float8 FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000090X'")), "6.5");
}

// Where the settings save every order approved, an approval says nothing of the order's
// quantity and the question's order takes it; a blocked one still waits for its approver.
TEST_F(ViasEnServidor, LaCantidadDevueltaNoCambiaUnPedidoBloqueado) {
    Admin({"DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'NPSinAprobar'",
           "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'NPSINAPROBAR', 'SI', '')"});
    Conexion c;
    Cajero(c);
    const auto cambio = [this](int pedido) {
        const QString linea = IdLinea("NP", QStringLiteral("0001000000%1X").arg(pedido), "ART0001");
        return QStringList{QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET CANTIDAD=6.5 WHERE ID=%1").arg(linea),
                           QStringLiteral("SELECT zq_devuelve_cantidad_pedido('%1', '   1')").arg(linea)};
    };
    const QString estado = Estado();
    CompruebaTransacciones(c, {{cambio(96), true}, {cambio(98), true}});
    EXPECT_EQ(Estado(), estado);
    CompruebaTransacciones(c, {{cambio(97), false}});
    EXPECT_EQ(Texto(QStringLiteral("SELECT CANTIDAD::float8 FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000097X'")), "6.5");
}

// Today is the server's, whatever zone the clerk's session sets: yesterday's order is not today's
// a day behind, nor today's another day's a week ahead.
TEST_F(ViasEnServidor, ElHoyDelPedidoNoLoMueveLaZonaDeLaSesion) {
    const auto cantidad = [this](int pedido) {
        return QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET CANTIDAD=6.5 WHERE ID=%1")
            .arg(IdLinea("NP", QStringLiteral("0001000000%1X").arg(pedido), "ART0001"));
    };
    const auto via = [this](int pedido) {
        return QStringLiteral("SELECT zq_devuelve_cantidad_pedido('%1', '   1')")
            .arg(IdLinea("NP", QStringLiteral("0001000000%1X").arg(pedido), "ART0001"));
    };
    const QString estado = Estado();
    for (const char* zona : {"<-24>+24", "Etc/GMT+12", "<-167>+167", "<+167>-167"}) {
        SCOPED_TRACE(zona);
        Conexion c;
        Cajero(c);
        ASSERT_TRUE(QSqlQuery(c.bd()).exec(QStringLiteral("SET TimeZone = '%1'").arg(QString::fromLatin1(zona))));
        CompruebaTransacciones(c, {{{cantidad(91), via(91)}, true}});
        EXPECT_EQ(Estado(), estado);
    }
    Conexion c;
    Cajero(c);
    ASSERT_TRUE(QSqlQuery(c.bd()).exec(QStringLiteral("SET TimeZone = '<+167>-167'")));
    CompruebaTransacciones(c, {{{cantidad(90), via(90)}, false}});
    EXPECT_EQ(Texto(QStringLiteral("SELECT CANTIDAD::float8 FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000090X'")), "6.5");
}

// ---- What a credit note for a whole document frees ----

TEST_F(ViasEnServidor, LaNotaDeCreditoSoloLiberaLoQueAplicaLaQueAcabaDeGrabar) {
    Conexion c;
    Cajero(c);
    const QString nota = QStringLiteral("000100000013A");
    const QString aplica = QStringLiteral("TCORIGEN, COMPROBANTEORIGEN, IMPORTE");
    const auto via = [](const QString& n, const QString& aplicado = kFactura) {
        return QStringLiteral("SELECT zq_libera_aplicaciones_nc('NC', '%1', 'FC', '%2')").arg(n, aplicado);
    };
    const QString vinculo = Texto(QStringLiteral("SELECT ID FROM MV_APLICACION WHERE IDCOMPROBANTE = '%1'").arg(kFactura));
    const QString otroVinculo = Texto(QStringLiteral("SELECT ID FROM MV_APLICACION WHERE IDCOMPROBANTE = '%1'").arg(kOtraFactura));
    const QString quita = QStringLiteral("DELETE FROM MV_APLICACION WHERE ID=") + vinculo;
    const QString abre = QStringLiteral("UPDATE V_MV_CPTE SET FINALIZADA=0 WHERE TC='RM' AND IDCOMPROBANTE='%1'").arg(kRemito);
    const QString linea = IdLinea("RM", kRemito, "ART0001");
    const auto devuelve = [&](const char* cantidad, const QString& id = QString()) {
        return QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET CANTIDADAFACTURAR= %1, Recepcion = 0 WHERE ID=%2")
            .arg(QString::fromLatin1(cantidad), id.isEmpty() ? linea : id);
    };

    // A note for part of the invoice frees nothing.
    Graba(c, "NC", QStringLiteral("000100000012A"), aplica, QStringLiteral("'FC', '%1', 1000").arg(kFactura));
    CompruebaTransacciones(c, {{{quita, abre, devuelve("4"), via(QStringLiteral("000100000012A"))}, true}});
    // The note of the whole invoice, returning 4 of the article at its price, saved by this session.
    Graba(c, "NC", nota, aplica, QStringLiteral("'FC', '%1', 1210").arg(kFactura),
          {Linea("NC", nota, "ART0001", "CANTIDAD, IMPORTE_S_IVA", "4, 250")});
    // Another desk's note of the same invoice.
    Admin({Cabecera("NC", QStringLiteral("000100000014A"), aplica, QStringLiteral("'FC', '%1', 1210").arg(kFactura)),
           Linea("NC", QStringLiteral("000100000014A"), "ART0001", "CANTIDAD", "10")});
    const QString estado = Estado();
    CompruebaTransacciones(
        c, {// Not the note this session saved; an invoice the note does not apply.
            {{quita, abre, devuelve("4"), via(QStringLiteral("000100000014A"))}, true},
            {{QStringLiteral("DELETE FROM MV_APLICACION WHERE ID=") + otroVinculo,
              QStringLiteral("UPDATE V_MV_CPTE SET FINALIZADA=0 WHERE TC='RM' AND IDCOMPROBANTE='%1'").arg(kOtroRemito),
              devuelve("4", IdLinea("RM", kOtroRemito, "ART0001")), via(nota, kOtraFactura)},
             true},
            // Another invoice's link with it; the link left; the origin left closed.
            {{quita, QStringLiteral("DELETE FROM MV_APLICACION WHERE ID=") + otroVinculo, abre, devuelve("4"), via(nota)}, true},
            {{abre, devuelve("4"), via(nota)}, true},
            {{quita, devuelve("4"), via(nota)}, true},
            // More than the note returns; a line of an article it does not return; another column.
            {{quita, abre, devuelve("50"), via(nota)}, true},
            {{quita, abre, devuelve("4"), devuelve("1", IdLinea("RM", kRemito, "ART0003")), via(nota)}, true},
            {{quita, QStringLiteral("UPDATE V_MV_CPTE SET FINALIZADA=0, IMPORTE=0 WHERE TC='RM' AND IDCOMPROBANTE='%1'").arg(kRemito),
              devuelve("4"), via(nota)},
             true},
            // Nothing proposed; the origin's line left as it was.
            {{via(nota)}, true},
            {{quita, abre, via(nota)}, true}});
    EXPECT_EQ(Estado(), estado);

    CompruebaTransacciones(c, {{{quita, abre, devuelve("4"), via(nota)}, false}});
    EXPECT_EQ(Texto(QStringLiteral("SELECT count(*) FROM MV_APLICACION WHERE IDCOMPROBANTE = '%1'").arg(kFactura)), "0");
    EXPECT_EQ(Texto(QStringLiteral("SELECT FINALIZADA FROM V_MV_CPTE WHERE TC = 'RM' AND IDCOMPROBANTE = '%1'").arg(kRemito)), "0");
    EXPECT_EQ(Texto(QStringLiteral("SELECT concat_ws('|', CANTIDADAFACTURAR::float8, RECEPCION) FROM V_MV_CPTEINSUMOS WHERE ID = %1").arg(linea)),
              "4|0");
    // Once: the links went with it.
    const QString despues = Estado();
    CompruebaTransacciones(c, {{{via(nota)}, true}, {{devuelve("8"), via(nota)}, true}});
    EXPECT_EQ(Estado(), despues);
}

// A note of one customer names another customer's invoice of the same amount: the save keeps
// that invoice out of the note's origins, and the release frees nothing of it.
TEST_F(ViasEnServidor, LaNotaDeCreditoNoLiberaElComprobanteDeOtroCliente) {
    Conexion c;
    Cajero(c);
    const QString nota = QStringLiteral("000100000015A");
    Graba(c, "NC", nota, QStringLiteral("TCORIGEN, COMPROBANTEORIGEN, IMPORTE"), QStringLiteral("'FC', '%1', 1210").arg(kFacturaAjena),
          {Linea("NC", nota, "ART0001", "CANTIDAD, IMPORTE_S_IVA", "6, 166.67")});
    const QString vinculo = Texto(QStringLiteral("SELECT ID FROM MV_APLICACION WHERE IDCOMPROBANTE = '%1'").arg(kFacturaAjena));
    const QStringList libera{
        QStringLiteral("DELETE FROM MV_APLICACION WHERE TC='FC' AND IDCOMPROBANTE='%1'").arg(kFacturaAjena),
        QStringLiteral("UPDATE V_MV_CPTE SET FINALIZADA=0 WHERE TC='RM' AND IDCOMPROBANTE='%1'").arg(kRemitoAjeno),
        QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET CANTIDADAFACTURAR= 6, Recepcion = 0 WHERE ID=%1").arg(IdLinea("RM", kRemitoAjeno, "ART0001")),
        QStringLiteral("SELECT zq_libera_aplicaciones_nc('NC', '%1', 'FC', '%2')").arg(nota, kFacturaAjena)};
    const QString estado = Estado();
    CompruebaTransacciones(c, {{libera, true}, {{libera[0], libera[1], libera[3]}, true}});
    EXPECT_EQ(Estado(), estado);
    EXPECT_FALSE(vinculo.isEmpty());
    EXPECT_EQ(Texto(QStringLiteral("SELECT FINALIZADA FROM V_MV_CPTE WHERE TC = 'RM' AND IDCOMPROBANTE = '%1'").arg(kRemitoAjeno)), "1");
    EXPECT_TRUE(Mensaje(c, libera).contains(
        QStringLiteral("El usuario VENDEDOR1 no puede liberar lo que aplica el comprobante FC %1: la nota de crédito NC %2 es de la "
                       "cuenta CLI00001, y el comprobante no.").arg(kFacturaAjena, nota)));
}

// ---- The entry window's models ----

// A clerk writes, replaces and removes its own user's models; another user's (and one whose
// author the server does not know) only their author or an administrator.
TEST_F(ViasEnServidor, UnModeloSoloLoReemplazaOQuitaSuAutor) {
    Conexion c, s, a;
    Cajero(c);
    Supervisor(s);
    a.Open(Login(QStringLiteral("DEMO"), QStringLiteral("demo")));
    const auto cabecera = [](int id, const char* nombre) {
        return QStringLiteral("INSERT INTO V_CPTES_MODELO_CAB (IDCPTEMODELO, NOMBRE, DETALLE, TCDEFAULT) VALUES (%1, '%2', '', '@@@@')")
            .arg(id)
            .arg(QString::fromLatin1(nombre));
    };
    const auto linea = [](int id, const char* articulo) {
        return QStringLiteral("INSERT INTO V_CPTES_MODELO_DET (IDCPTEMODELO, IDARTICULO, CANTIDAD, IDUNIDAD) VALUES (%1, '%2', 1, 'UN')")
            .arg(id)
            .arg(QString::fromLatin1(articulo));
    };
    const auto borra = [](const char* tabla, int id) {
        return QStringLiteral("DELETE FROM V_CPTES_MODELO_%1 WHERE IDCPTEMODELO = %2").arg(QString::fromLatin1(tabla)).arg(id);
    };
    CompruebaTransacciones(s, {{{cabecera(5, "DEL SUPERVISOR"), linea(5, "ART0001")}, false}});
    const QString estado = Estado();
    CompruebaTransacciones(
        c, {{{borra("CAB", 5)}, true},
            {{borra("DET", 5)}, true},
            {{linea(5, "ART0002")}, true},
            // Its name under a model of the clerk's own, shadowing it in the lookup.
            {{cabecera(6, " del supervisor ")}, true},
            // The demo's model, whose author the server does not know.
            {{borra("CAB", 1), borra("DET", 1)}, true},
            {{QStringLiteral("UPDATE V_CPTES_MODELO_CAB SET DETALLE = 'x' WHERE IDCPTEMODELO = 5")}, true}});
    EXPECT_EQ(Estado(), estado);

    // Its own: written, replaced whole as the desk replaces it, and removed.
    CompruebaTransacciones(c, {{{cabecera(7, "MIO"), linea(7, "ART0001")}, false},
                               {{borra("CAB", 7), borra("DET", 7), cabecera(7, "MIO"), linea(7, "ART0003"), linea(7, "ART0005")}, false}});
    EXPECT_EQ(Texto(QStringLiteral("SELECT count(*) FROM V_CPTES_MODELO_DET WHERE IDCPTEMODELO = 7")), "2");
    CompruebaTransacciones(s, {{{borra("CAB", 7)}, true}, {{linea(7, "ART0002")}, true}});
    CompruebaTransacciones(c, {{{borra("CAB", 7), borra("DET", 7)}, false}});
    // An administrator removes any.
    CompruebaTransacciones(a, {{{borra("CAB", 5), borra("DET", 5)}, false}});
    EXPECT_EQ(Texto(QStringLiteral("SELECT count(*) FROM V_CPTES_MODELO_CAB WHERE IDCPTEMODELO IN (5, 7)")), "0");
}

// A model's lines go only under its own header, of its author: a clerk leaves no line under an id
// without header (which the next model saved, another user's, would take), by writing the line
// alone, by removing the header and keeping the lines, in one transaction or in two.
TEST_F(ViasEnServidor, UnaLineaDeModeloSoloQuedaBajoSuCabecera) {
    Conexion c, s, a;
    Cajero(c);
    Supervisor(s);
    a.Open(Login(QStringLiteral("DEMO"), QStringLiteral("demo")));
    const auto cabecera = [](int id, const char* nombre) {
        return QStringLiteral("INSERT INTO V_CPTES_MODELO_CAB (IDCPTEMODELO, NOMBRE, DETALLE, TCDEFAULT) VALUES (%1, '%2', '', '@@@@')")
            .arg(id)
            .arg(QString::fromLatin1(nombre));
    };
    const auto linea = [](int id, const char* articulo) {
        return QStringLiteral("INSERT INTO V_CPTES_MODELO_DET (IDCPTEMODELO, IDARTICULO, CANTIDAD, IDUNIDAD) VALUES (%1, '%2', 1, 'UN')")
            .arg(id)
            .arg(QString::fromLatin1(articulo));
    };
    const auto borra = [](const char* tabla, int id) {
        return QStringLiteral("DELETE FROM V_CPTES_MODELO_%1 WHERE IDCPTEMODELO = %2").arg(QString::fromLatin1(tabla)).arg(id);
    };
    // The supervisor's model 5; the clerk's own 7, and its 8 removed whole (its id the next a new model takes).
    CompruebaTransacciones(s, {{{cabecera(5, "DEL SUPERVISOR"), linea(5, "ART0001")}, false}});
    CompruebaTransacciones(c, {{{cabecera(7, "MIO"), linea(7, "ART0001")}, false},
                               {{cabecera(8, "OTRO MIO"), linea(8, "ART0009")}, false},
                               {{borra("CAB", 8), borra("DET", 8)}, false}});
    const QString estado = Estado();
    CompruebaTransacciones(
        c, {// The next id a new model takes: a line alone, or with a header removed in the same transaction.
            {{linea(8, "ART0009")}, true, true},
            {{cabecera(8, "OTRO MIO"), linea(8, "ART0009"), borra("CAB", 8)}, true, true},
            // Its own model's header removed, its lines kept; a line added to it after.
            {{borra("CAB", 7)}, true, true},
            {{borra("CAB", 7), linea(7, "ART0002")}, true, true},
            // Lines into another user's model, or into the demo's, whose author the server does not know.
            {{linea(5, "ART0002")}, true},
            {{linea(1, "ART0002")}, true}});
    EXPECT_EQ(Estado(), estado);
    // A failed save leaves no line: the header refused after its lines.
    CompruebaTransacciones(c, {{{borra("CAB", 7), borra("DET", 7), linea(7, "ART0002"), cabecera(7, "del supervisor")}, true}});
    EXPECT_EQ(Estado(), estado);
    // Replaced whole, the lines before their header or after it.
    CompruebaTransacciones(c, {{{borra("CAB", 7), borra("DET", 7), linea(7, "ART0002"), cabecera(7, "MIO")}, false},
                               {{borra("CAB", 7), borra("DET", 7), cabecera(7, "MIO"), linea(7, "ART0001")}, false}});
    EXPECT_EQ(Texto(QStringLiteral("SELECT string_agg(btrim(IDARTICULO), ',') FROM V_CPTES_MODELO_DET WHERE IDCPTEMODELO = 7")).toStdString(),
              "ART0001");
    // Removed whole, with its lines: nothing of it stays, and the id is free for the next model.
    CompruebaTransacciones(c, {{{borra("CAB", 7), borra("DET", 7)}, false}});
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_CPTES_MODELO_DET WHERE IDCPTEMODELO = 7")), 0);
    // The next model an administrator saves, numbered as the desk numbers it, holds its own lines alone.
    const int siguiente = Cuenta(QStringLiteral("SELECT max(IDCPTEMODELO) + 1 FROM V_CPTES_MODELO_CAB"));
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_CPTES_MODELO_DET WHERE IDCPTEMODELO >= %1").arg(siguiente)), 0);
    CompruebaTransacciones(a, {{{cabecera(siguiente, "DEL ADMINISTRADOR"), linea(siguiente, "ART0003")}, false}});
    EXPECT_EQ(Texto(QStringLiteral("SELECT string_agg(btrim(IDARTICULO), ',') FROM V_CPTES_MODELO_DET WHERE IDCPTEMODELO = %1").arg(siguiente)),
              "ART0003");
    // A line outside a transaction is a transaction of its own, refused at its end.
    QSqlQuery q(c.bd());
    EXPECT_FALSE(q.exec(linea(8, "ART0001")));
    EXPECT_EQ(q.lastError().nativeErrorCode(), "42501");
    EXPECT_TRUE(Mensaje(c, {linea(8, "ART0001"), QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE")})
                    .contains(QStringLiteral("El usuario VENDEDOR1 no puede dejar líneas bajo el modelo 8 sin su cabecera")));
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_CPTES_MODELO_DET WHERE IDCPTEMODELO IN (7, 8)")), 0);
}

// A new model's name takes no other user's model's, however it is written: capitals, and white
// space of any kind at either end (a tab, a no-break space, Unicode's own spaces), which the desk
// trims itself. A name the clerk sends so is stored as the desk would store it.
TEST_F(ViasEnServidor, UnNombreDeModeloNoSeParecePorSusBlancos) {
    Conexion c, s;
    Cajero(c);
    Supervisor(s);
    const auto cabecera = [](int id, const QString& nombre) {
        return QStringLiteral("INSERT INTO V_CPTES_MODELO_CAB (IDCPTEMODELO, NOMBRE, DETALLE, TCDEFAULT) VALUES (%1, %2, '', '@@@@')")
            .arg(id)
            .arg(nombre);
    };
    CompruebaTransacciones(s, {{{cabecera(5, QStringLiteral("'Del Supervisor'"))}, false}});
    const QString estado = Estado();
    std::vector<Transaccion> casos;
    int id = 6;
    for (const char* nombre : {"'Del Supervisor' || chr(160)", "'del supervisor' || chr(9)", "chr(160) || 'DEL SUPERVISOR'",
                               "chr(8195) || 'Del Supervisor' || chr(12288)", "'Del Supervisor' || chr(10) || chr(13) || chr(8239)",
                               "chr(9) || ' ' || chr(160) || 'del Supervisor ' || chr(8232) || chr(133)", "'pedido semanal' || chr(160)"})
        casos.push_back({{cabecera(id++, QString::fromLatin1(nombre))}, true});
    CompruebaTransacciones(c, casos);
    EXPECT_EQ(Estado(), estado);
    EXPECT_TRUE(Mensaje(c, {cabecera(6, QStringLiteral("'Del Supervisor' || chr(160)"))})
                    .contains(QStringLiteral("El usuario VENDEDOR1 no puede grabar el modelo \"Del Supervisor\": ese nombre es de un modelo de "
                                             "otro usuario.")));
    // Another name, inner blanks its own: stored trimmed, as the desk stores it.
    CompruebaTransacciones(c, {{{cabecera(6, QStringLiteral("chr(160) || 'Del  Supervisor 2' || chr(9) || chr(12288)"))}, false}});
    EXPECT_EQ(Texto(QStringLiteral("SELECT '[' || NOMBRE::text || ']' FROM V_CPTES_MODELO_CAB WHERE IDCPTEMODELO = 6")).toStdString(),
              "[Del  Supervisor 2]");
}

// Nor by what shows nothing: a zero-width space or joiner, a direction mark, a soft hyphen or a
// byte order mark inside the name, or before a blank the desk trims, makes no other name of it.
TEST_F(ViasEnServidor, UnNombreDeModeloNoSeParecePorLoQueNoSeVe) {
    Conexion c, s;
    Cajero(c);
    Supervisor(s);
    const auto cabecera = [](int id, const QString& nombre) {
        return QStringLiteral("INSERT INTO V_CPTES_MODELO_CAB (IDCPTEMODELO, NOMBRE, DETALLE, TCDEFAULT) VALUES (%1, %2, '', '@@@@')")
            .arg(id)
            .arg(nombre);
    };
    CompruebaTransacciones(s, {{{cabecera(5, QStringLiteral("'Del Supervisor'"))}, false}});
    const QString estado = Estado();
    std::vector<Transaccion> casos;
    int id = 6;
    for (const char* nombre : {"'Del' || chr(8203) || ' Supervisor'", "'Del Super' || chr(173) || 'visor'",
                               "chr(65279) || 'DEL SUPERVISOR'", "'del supervisor' || chr(8288)", "'Del ' || chr(8206) || chr(8207) || 'Supervisor'",
                               "chr(8204) || chr(8205) || ' Del Supervisor'", "'Del Supervisor' || chr(8203) || chr(160)",
                               "'Del Supervisor' || chr(917536)", "'D' || chr(8234) || 'el Supervisor' || chr(8236)"})
        casos.push_back({{cabecera(id++, QString::fromLatin1(nombre))}, true});
    CompruebaTransacciones(c, casos);
    EXPECT_EQ(Estado(), estado);
    EXPECT_TRUE(Mensaje(c, {cabecera(6, QStringLiteral("'Del' || chr(8203) || ' Supervisor'"))})
                    .contains(QStringLiteral("El usuario VENDEDOR1 no puede grabar el modelo \"Del Supervisor\": ese nombre es de un modelo de "
                                             "otro usuario.")));
    // A name of its own is stored as the desk sends it.
    CompruebaTransacciones(c, {{{cabecera(6, QStringLiteral("'Del Supervisor' || chr(8203) || '2'"))}, false}});
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_CPTES_MODELO_CAB WHERE IDCPTEMODELO = 6 AND NOMBRE = 'Del Supervisor' || chr(8203) || '2'")), 1);
}

// ---- The access rows ----

// A clerk's entry is its own user's, and it closes only its own user's open one.
TEST_F(ViasEnServidor, LosAccesosSonDelPropioUsuario) {
    Admin({"INSERT INTO CONTROL_ACCESO (MAQUINA, USUARIO, NOMBREUSUARIO, FORMULARIO, TAREA, INGRESO) VALUES "
           "('CAJA02', 'SUPERVISOR', 'SUPERVISOR', 'ZELQUORMAIN', '', '14/12/2026 08:00:00')",
           "INSERT INTO CONTROL_ACCESO (MAQUINA, USUARIO, NOMBREUSUARIO, FORMULARIO, TAREA, INGRESO, EGRESO) VALUES "
           "('CAJA01', 'VENDEDOR1', 'VENDEDOR1', 'ZELQUORMAIN', '', '13/12/2026 08:00:00', '13/12/2026 18:00:00')"});
    Conexion c;
    Cajero(c);
    const auto entra = [](const char* usuario, const char* nombre, const char* egreso = "NULL") {
        return QStringLiteral("INSERT INTO CONTROL_ACCESO (MAQUINA, USUARIO, NOMBREUSUARIO, FORMULARIO, TAREA, INGRESO, EGRESO) VALUES "
                              "('CAJA01', '%1', '%2', 'ZELQUORMAIN', '', '14/12/2026 09:00:00', %3)")
            .arg(QString::fromLatin1(usuario), QString::fromLatin1(nombre), QString::fromLatin1(egreso));
    };
    const QString estado = Estado();
    CompruebaTransacciones(c, {{{entra("SUPERVISOR", "SUPERVISOR")}, true},
                               {{entra("VENDEDOR1", "SUPERVISOR")}, true},
                               {{entra("VENDEDOR1", "VENDEDOR1", "'14/12/2026 09:00:01'")}, true},
                               {{QStringLiteral("UPDATE CONTROL_ACCESO SET USUARIO = 'VENDEDOR1' WHERE USUARIO = 'SUPERVISOR'")}, true}});
    // Another user's open row and its own closed one are not its to close: nothing moves.
    CompruebaTransacciones(c, {{{QStringLiteral("UPDATE CONTROL_ACCESO SET EGRESO = '14/12/2026 09:30:00' WHERE USUARIO = 'SUPERVISOR'"),
                                 QStringLiteral("UPDATE CONTROL_ACCESO SET EGRESO = '14/12/2026 09:30:00' WHERE USUARIO = 'VENDEDOR1'")},
                                false}});
    EXPECT_EQ(Estado(), estado);

    CompruebaTransacciones(c, {{{entra("vendedor1", "VENDEDOR1")}, false},
                               {{QStringLiteral("UPDATE CONTROL_ACCESO SET EGRESO = '14/12/2026 10:00:00' WHERE EGRESO IS NULL AND "
                                                "USUARIO = 'VENDEDOR1'")},
                                false}});
    EXPECT_EQ(Texto(QStringLiteral("SELECT string_agg(USUARIO || ':' || coalesce(EGRESO, '-'), ',' ORDER BY ID) FROM CONTROL_ACCESO")),
              "SUPERVISOR:-,VENDEDOR1:13/12/2026 18:00:00,vendedor1:14/12/2026 10:00:00");
}

// A row a clerk adds takes the table's own next number, whatever id its statement names; a
// stored row's id stays. So the ids a clerk names ahead (the next fifty, the largest an id holds)
// are never the rows', and the next desk's or the server's row takes its own: another user's
// entry and its exit, found by the id the desk asks for.
TEST_F(ViasEnServidor, ElNumeroDeUnaFilaLoDaElServidor) {
    Conexion c, s;
    Cajero(c);
    Supervisor(s);
    // The highest id a table holds or its own numbering gave.
    const auto mayor = [this](const char* tabla) {
        return Cuenta(QStringLiteral("SELECT greatest(coalesce(max(ID), 0), coalesce(pg_sequence_last_value(pg_get_serial_sequence('%1', 'id')::regclass), 0)) "
                                     "FROM %1").arg(QString::fromLatin1(tabla)));
    };
    const auto ids = [this](const char* tabla) {
        return Texto(QStringLiteral("SELECT string_agg(ID::text, ',' ORDER BY ID) FROM %1").arg(QString::fromLatin1(tabla)));
    };
    const auto adelante = [](const char* tabla, const QString& columnas, const QString& valores, int desde, const char* forma = "") {
        // Fifty rows, the furthest first, each naming its id in TAREA / PROCESOLOTE / SQL.
        return QStringLiteral("INSERT INTO %1 (ID, %2) %5 SELECT %3 + 51 - g, %4 FROM generate_series(1, 50) g")
            .arg(QString::fromLatin1(tabla), columnas)
            .arg(desde)
            .arg(valores, QString::fromLatin1(forma));
    };
    const QString acceso = QStringLiteral("MAQUINA, USUARIO, NOMBREUSUARIO, FORMULARIO, TAREA, INGRESO");
    const QString accesoValores = QStringLiteral("'CAJA01', 'VENDEDOR1', 'VENDEDOR1', 'ZELQUORMAIN', (%1 + 51 - g)::text, '14/12/2026 09:00:00'");
    const QString auditoria = QStringLiteral("TC, IDCOMPROBANTE, TIPO_ACCION, USUARIO, PROCESO, PROCESOLOTE");
    const QString auditoriaValores = QStringLiteral("'FC', '000100000001A', 'IN', 'VENDEDOR1', 'x', (%1 + 51 - g)::text");
    const int accesos = mayor("CONTROL_ACCESO"), auditorias = mayor("V_MV_CPTEACCIONES"), errores = mayor("AUX_ERR");
    CompruebaTransacciones(
        c, {{{adelante("CONTROL_ACCESO", acceso, accesoValores.arg(accesos), accesos)}, false},
            {{adelante("V_MV_CPTEACCIONES", auditoria, auditoriaValores.arg(auditorias), auditorias, "OVERRIDING SYSTEM VALUE")}, false},
            {{adelante("AUX_ERR", QStringLiteral("PROCESO, SQL"), QStringLiteral("'x', (%1 + 51 - g)::text").arg(errores), errores)}, false},
            {{QStringLiteral("INSERT INTO CONTROL_ACCESO (ID, %1) VALUES (2147483647, 'CAJA01', 'VENDEDOR1', 'VENDEDOR1', 'ZELQUORMAIN', "
                             "'2147483647', '14/12/2026 09:00:00')").arg(acceso)},
             false},
            {{QStringLiteral("INSERT INTO V_MV_CPTEACCIONES (ID, %1) VALUES (2147483647, 'FC', '000100000001A', 'IN', 'VENDEDOR1', 'x', "
                             "'2147483647')").arg(auditoria)},
             false}});
    // The id of a stored row of its own: its open audit entry, its print rows.
    const QString estado = Estado(), auditadas = ids("V_MV_CPTEACCIONES"), impresas = ids("AUX_MV_CPTE");
    CompruebaTransacciones(
        c, {{{QStringLiteral("UPDATE V_MV_CPTEACCIONES SET ID = ID + 1000 WHERE PROCESOLOTE = '%1'").arg(auditorias + 1)}, true},
            {{QStringLiteral("UPDATE V_MV_CPTEACCIONES SET ID = 2147483646, PROCESO = 'y' WHERE PROCESOLOTE = '%1'").arg(auditorias + 2)}, true},
            {{QStringLiteral("INSERT INTO AUX_MV_CPTE (ID, USUARIO, TC) VALUES (%1, 'CAJA01', 'FC')").arg(mayor("AUX_MV_CPTE") + 5),
              QStringLiteral("UPDATE AUX_MV_CPTE SET ID = ID + 100 WHERE USUARIO = 'CAJA01'")},
             true}});
    EXPECT_EQ(Estado(), estado);
    EXPECT_EQ(ids("V_MV_CPTEACCIONES"), auditadas);
    EXPECT_EQ(ids("AUX_MV_CPTE"), impresas);
    EXPECT_TRUE(Mensaje(c, {QStringLiteral("UPDATE V_MV_CPTEACCIONES SET ID = ID + 1000 WHERE PROCESOLOTE = '%1'").arg(auditorias + 1)})
                    .contains(QStringLiteral("El usuario VENDEDOR1 no puede cambiar la columna ID de una fila de V_MV_CPTEACCIONES: ese número "
                                             "lo da el servidor.")));
    // None took the id it named, and each table's own next number is past every row.
    for (const auto& [tabla, nombrado] : {std::pair{"CONTROL_ACCESO", "TAREA"}, {"V_MV_CPTEACCIONES", "PROCESOLOTE"}, {"AUX_ERR", "SQL"}}) {
        SCOPED_TRACE(tabla);
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM %1 WHERE %2::text COLLATE \"C\" ~ '^[0-9]+$' AND ID::text = btrim(%2::text)")
                             .arg(QString::fromLatin1(tabla), QString::fromLatin1(nombrado))),
                  0);
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM %1 WHERE %2::text COLLATE \"C\" ~ '^[0-9]+$'").arg(QString::fromLatin1(tabla), QString::fromLatin1(nombrado))),
                  qstrcmp(tabla, "AUX_ERR") == 0 ? 50 : 51);
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM %1 WHERE ID > (SELECT last_value FROM %2)")
                             .arg(QString::fromLatin1(tabla), Texto(QStringLiteral("SELECT pg_get_serial_sequence('%1', 'id')").arg(QString::fromLatin1(tabla))))),
                  0);
    }
    // Another user's entry and exit, as the desk writes them.
    QSqlQuery q(s.bd());
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO CONTROL_ACCESO (%1) VALUES ('CAJA02', 'SUPERVISOR', 'SUPERVISOR', 'ZELQUORMAIN', "
                                      "'14/12/2026 09:05:00')").arg(QStringLiteral("MAQUINA, USUARIO, NOMBREUSUARIO, FORMULARIO, INGRESO"))))
        << q.lastError().text().toStdString();
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ultima_identidad()")) && q.next());
    const int entrada = q.value(0).toInt();
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE CONTROL_ACCESO SET EGRESO = '14/12/2026 18:00:00' WHERE EGRESO IS NULL AND ID = %1").arg(entrada)));
    EXPECT_EQ(q.numRowsAffected(), 1);
    EXPECT_EQ(Texto(QStringLiteral("SELECT USUARIO || ' ' || EGRESO FROM CONTROL_ACCESO WHERE ID = %1").arg(entrada)),
              "SUPERVISOR 14/12/2026 18:00:00");
}

// Every table whose own numbered key a clerk's or a supervisor's login may write, by an insert or
// an update, has that key numbered by the server.
TEST_F(ViasEnServidor, CadaClaveNumeradaQueEscribeUnCajeroLaNumeraElServidor) {
    const QString sinGuardia = Texto(QStringLiteral(
        "SELECT string_agg(c.relname || '.' || a.attname, ', ' ORDER BY c.relname) FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid "
        "WHERE c.relnamespace = 'public'::regnamespace AND c.relkind = 'r' AND a.attnum > 0 AND a.attidentity <> '' "
        "AND EXISTS (SELECT 1 FROM unnest(ARRAY['%1_cajeros', '%1_supervisores']) g(rol) WHERE has_column_privilege(g.rol, c.oid, a.attnum, 'INSERT') "
        "OR has_column_privilege(g.rol, c.oid, a.attnum, 'UPDATE')) "
        "AND NOT EXISTS (SELECT 1 FROM pg_trigger t WHERE t.tgrelid = c.oid AND t.tgname = 'zq_numera' AND NOT t.tgisinternal)").arg(base));
    EXPECT_EQ(sinGuardia.toStdString(), "");
    // (the audit and access rows among them)
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM pg_trigger WHERE tgname = 'zq_numera' AND tgrelid IN ('v_mv_cpteacciones'::regclass, "
                                    "'control_acceso'::regclass, 'v_cptes_modelo_det'::regclass)")),
              3);
}

// A window's last values are the user's own: a clerk writes and removes its own, and the shared
// ones kept without a user, never another user's.
TEST_F(ViasEnServidor, LosUltimosValoresDeUnaVentanaSonDelPropioUsuario) {
    Admin({"INSERT INTO TA_CONFIG_FORM (FORMULARIO, USUARIO, TIPOOBJETO, NOMBRE, PROPIEDAD, VALOR) VALUES "
           "('FrmMvVentas', 'DEMO', 'TextBox', 'txtX', 'Text', 'del administrador')"});
    Conexion c;
    Cajero(c);
    const auto fila = [](const char* usuario) {
        return QStringLiteral("INSERT INTO TA_CONFIG_FORM (FORMULARIO, USUARIO, TIPOOBJETO, NOMBRE, PROPIEDAD, VALOR) VALUES "
                              "('FrmMvVentas', '%1', 'TextBox', 'txtY', 'Text', 'x')")
            .arg(QString::fromLatin1(usuario));
    };
    const QString antes = Texto(QStringLiteral("SELECT string_agg(USUARIO || ':' || NOMBRE, ',' ORDER BY ID) FROM TA_CONFIG_FORM"));
    CompruebaTransacciones(c, {{{fila("SUPERVISOR")}, true},
                               {{fila("DEMO")}, true},
                               {{QStringLiteral("WITH n AS (INSERT INTO TA_CONFIG_FORM (FORMULARIO, USUARIO, TIPOOBJETO, NOMBRE) "
                                                "SELECT FORMULARIO, 'SUPERVISOR', TIPOOBJETO, NOMBRE FROM TA_CONFIG_FORM RETURNING 1) SELECT count(*) FROM n")},
                                true}});
    // A removal of another user's rows takes none of them.
    CompruebaTransacciones(c, {{{QStringLiteral("DELETE FROM TA_CONFIG_FORM WHERE USUARIO = 'DEMO'")}, false}});
    EXPECT_EQ(Texto(QStringLiteral("SELECT string_agg(USUARIO || ':' || NOMBRE, ',' ORDER BY ID) FROM TA_CONFIG_FORM")), antes);
    // Its own and the shared ones are its to write and remove.
    CompruebaTransacciones(c, {{{fila("VENDEDOR1"), fila(""), QStringLiteral("DELETE FROM TA_CONFIG_FORM WHERE USUARIO = 'VENDEDOR1'")}, false}});
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM TA_CONFIG_FORM WHERE USUARIO = ''")), 1);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM TA_CONFIG_FORM WHERE USUARIO = 'DEMO'")), 1);
}

}  // namespace
