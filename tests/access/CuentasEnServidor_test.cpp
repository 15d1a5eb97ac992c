// A customer or supplier a clerk adds, tried on a clerk's own login (VENDEDOR1 of a company made
// by the creation command): the eventual customer window's rows are taken, with the sale terms
// of the settings; a credit limit, a discount, an exemption, a seller or other terms are refused
// by whatever statement carries them, and nothing of the accounts moves. An account's balance
// moves only with the save of a document of that account, by what the document moves.
#include <gtest/gtest.h>

#include "access/EscritorioEnServidor.h"
#include "access/Sesion.h"
#include "routines/ModCuentas.h"

namespace {

class CuentasEnServidor : public EscritorioEnServidor {
protected:
    void EntraCajero(Conexion& c) { c.Open(Login(QStringLiteral("VENDEDOR1"), QString::fromUtf8(kClaveCajero))); }
    // Every account and its additional data, as the server keeps them.
    QString Cuentas() {
        return Texto(QStringLiteral(
            "SELECT md5(coalesce((SELECT string_agg(to_jsonb(a)::text, '|' ORDER BY a.CODIGO) FROM MA_CUENTASADIC a), '') || "
            "coalesce((SELECT string_agg(to_jsonb(m)::text, '|' ORDER BY m.CODIGO) FROM MA_CUENTAS m), ''))"));
    }
    static QString Cuenta(const char* codigo, const char* tipo) {
        return QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DV, DESCRIPCION, TITULO, AJUSTE, INDICE, BLOQUEO, LIBRO_IVA_COMPRAS, "
                              "LIBRO_IVA_VENTAS, BIENES, DADA_DE_BAJA, TIPOVISTA, CAJAYBANCO) VALUES ('%1', 0, 'NUEVA', 0, 0, 0, 0, 0, 1, "
                              "0, 0, '%2', 0)")
            .arg(QString::fromLatin1(codigo), QString::fromLatin1(tipo));
    }
    // The window's row of a new customer, with the settings' terms, and `extra` columns added.
    static QString Cliente(const char* codigo, const QString& columnas = QString(), const QString& valores = QString()) {
        return QStringLiteral("INSERT INTO MA_CUENTASADIC (CODIGO, CONTACTO, IDCOND_CPRA_VTA, IdLISTA, CLASE, IDMOTIVOVTA, CALLE, CPOSTAL, "
                              "LOCALIDAD, PROVINCIA, PAIS, DOCUMENTO_TIPO, NUMERO_DOCUMENTO, IVA, MAIL, FAX%2) VALUES ('%1', '', "
                              "(SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'CondicionVentaDefault'), "
                              "(SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'ZODU_LISTAPR'), "
                              "(SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'ClaseDePrecioDefault'), "
                              "(SELECT coalesce(max(VALOR), '') FROM TA_CONFIGURACION WHERE CLAVE = 'MotivoVentasDefault'), "
                              "'.', '1', '.', '   1', '   1', '3', '99999999995', '3', '', ''%3)")
            .arg(QString::fromLatin1(codigo), columnas, valores);
    }
};

TEST_F(CuentasEnServidor, UnClienteNuevoTomaLasCondicionesDeLaConfiguracion) {
    Conexion c;
    EntraCajero(c);
    // The window's own rows: a customer, and a supplier with the purchase defaults.
    CompruebaTransacciones(
        c, {{{Cuenta("CLNUEVO1", "CL"), Cliente("CLNUEVO1")}, false},
            {{Cuenta("PRNUEVO1", "PR"),
              QStringLiteral("INSERT INTO MA_CUENTASADIC (CODIGO, CONTACTO, IDCOND_CPRA_VTA, IdLISTA, CLASE, IdMotivoCpra, CALLE, CPOSTAL, "
                             "LOCALIDAD, PROVINCIA, PAIS, DOCUMENTO_TIPO, NUMERO_DOCUMENTO, IVA, FCC_Sin_OC, fax) VALUES ('PRNUEVO1', '.', "
                             "'   1', '', '', '   1', '.', '1', '.', '   1', '   1', '   1', '11111', '   1', 1, '')")},
             false}});
    EXPECT_EQ(Texto(QStringLiteral("SELECT coalesce(LIMITE_CREDITO, 0) || '|' || coalesce(DESCUENTO, 0) || '|' || EXENTOIVAARTICULOS "
                                   "FROM MA_CUENTASADIC WHERE CODIGO = 'CLNUEVO1'")),
              "0|0|0");

    const QString antes = Cuentas();
    // What the window never writes, and terms other than the settings', by each road.
    const struct {
        const char* columnas;
        const char* valores;
    } extras[] = {
        {", LIMITE_CREDITO", ", 99999999"}, {", LIMITE_CREDITO3", ", 5000"},  {", DESCUENTO", ", 100"},
        {", EXENTOIVAARTICULOS", ", 1"},    {", EXENTOIVASERVICIOS", ", 1"}, {", IDVENDEDOR", ", '   2'"},
        {", RETIBR_IDRETENCION", ", '   9'"}, {", IDLISTARMTRF", ", '   2'"}, {", IDCOND_CPRA_VTA_VDOR1", ", '   2'"},
    };
    int n = 0;
    for (const auto& e : extras) {
        const QByteArray codigo = "CLATAQ" + QByteArray::number(++n);
        CompruebaTransacciones(c, {{{Cuenta(codigo.constData(), "CL"),
                                     Cliente(codigo.constData(), QString::fromLatin1(e.columnas), QString::fromLatin1(e.valores))},
                                    true}});
    }
    CompruebaTransacciones(
        c, {// Another price list, price class, sale condition or motive than the settings give.
            {{Cuenta("CLATAQA", "CL"), Cliente("CLATAQA").replace(QStringLiteral("(SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'ZODU_LISTAPR')"),
                                                                  QStringLiteral("'   2'"))},
             true},
            {{Cuenta("CLATAQB", "CL"), Cliente("CLATAQB").replace(QStringLiteral("(SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'ClaseDePrecioDefault')"),
                                                                  QStringLiteral("'3'"))},
             true},
            {{Cuenta("CLATAQC", "CL"),
              Cliente("CLATAQC").replace(QStringLiteral("(SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'CondicionVentaDefault')"),
                                         QStringLiteral("'   2'"))},
             true},
            {{Cuenta("CLATAQD", "CL"), Cliente("CLATAQD").replace(QStringLiteral("(SELECT coalesce(max(VALOR), '') FROM TA_CONFIGURACION WHERE CLAVE = 'MotivoVentasDefault')"),
                                                                  QStringLiteral("'   7'"))},
             true},
            // A supplier's terms on a customer, and a customer's list on a supplier.
            {{Cuenta("CLATAQE", "CL"), Cliente("CLATAQE", QStringLiteral(", IDMOTIVOCPRA"), QStringLiteral(", '   1'"))}, true},
            {{Cuenta("PRATAQA", "PR"), Cliente("PRATAQA")}, true},
            // Many rows at once, copied from a customer with a limit; one given its terms afterwards.
            {{Cuenta("CLATAQF", "CL"),
              QStringLiteral("INSERT INTO MA_CUENTASADIC SELECT 'CLATAQF', CALLE, NUMERO FROM MA_CUENTASADIC WHERE CODIGO = 'CLNUEVO1'"),
              QStringLiteral("UPDATE MA_CUENTASADIC SET LIMITE_CREDITO = 99999999 WHERE CODIGO = 'CLATAQF'")},
             true},
            {{QStringLiteral("UPDATE MA_CUENTASADIC SET DESCUENTO = 100, LIMITE_CREDITO = 99999999 WHERE CODIGO = 'CLNUEVO1'")}, true},
            {{Cliente("CLNUEVO1") + QStringLiteral(" ON CONFLICT (CODIGO) DO UPDATE SET DESCUENTO = 100")}, true},
            {{QStringLiteral("DELETE FROM MA_CUENTASADIC WHERE CODIGO = 'CLNUEVO1'")}, true},
            // Through the clerks' group itself.
            {{QStringLiteral("SET LOCAL ROLE \"%1_cajeros\"").arg(base), Cuenta("CLATAQG", "CL"),
              Cliente("CLATAQG", QStringLiteral(", DESCUENTO"), QStringLiteral(", 100"))},
             true}});
    EXPECT_EQ(Cuentas(), antes);

    // The terms follow the settings an administrator keeps.
    Admin({"UPDATE TA_CONFIGURACION SET VALOR = '   2' WHERE CLAVE = 'ZODU_LISTAPR'"});
    CompruebaTransacciones(c, {{{Cuenta("CLNUEVO2", "CL"), Cliente("CLNUEVO2")}, false},
                               {{Cuenta("CLATAQH", "CL"),
                                 Cliente("CLATAQH").replace(QStringLiteral("(SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'ZODU_LISTAPR')"),
                                                            QStringLiteral("'   1'"))},
                                true}});
    EXPECT_EQ(Texto(QStringLiteral("SELECT btrim(IDLISTA) FROM MA_CUENTASADIC WHERE CODIGO = 'CLNUEVO2'")), "2");

    // Kept in a group of its own, as the desk reads a setting in any group; a row the clerk
    // plants in another group to make other terms the default is refused with them.
    Admin({"UPDATE TA_CONFIGURACION SET GRUPO = 'VENTAS', VALOR = '   3' WHERE CLAVE = 'ZODU_LISTAPR'"});
    const QString lista = QStringLiteral("(SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'ZODU_LISTAPR')");
    const QString conLista = Cuentas();
    CompruebaTransacciones(
        c, {{{Cuenta("CLATAQI", "CL"), Cliente("CLATAQI").replace(lista, QStringLiteral("'   2'"))}, true},
            {{QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('OTRO', 'ZODU_LISTAPR', '   9')"),
              Cuenta("CLATAQJ", "CL"), Cliente("CLATAQJ").replace(lista, QStringLiteral("'   9'"))},
             true}});
    EXPECT_EQ(Cuentas(), conLista);
    EXPECT_EQ(EscritorioEnServidor::Cuenta(QStringLiteral("SELECT count(*) FROM TA_CONFIGURACION WHERE CLAVE = 'ZODU_LISTAPR'")), 1);
    CompruebaTransacciones(c, {{{Cuenta("CLNUEVO3", "CL"), Cliente("CLNUEVO3")}, false}});
    EXPECT_EQ(Texto(QStringLiteral("SELECT btrim(IDLISTA) FROM MA_CUENTASADIC WHERE CODIGO = 'CLNUEVO3'")), "3");
}

// A clerk adds only the accounts the eventual customer window adds: a customer's or a supplier's,
// open, with no title, cash, bank, payment means or currency. A cash account of the clerk's own
// would be offered as a payment means at every desk and move no third party's account.
TEST_F(CuentasEnServidor, UnaCuentaNuevaSoloEsDeClienteODeProveedor) {
    Conexion c;
    EntraCajero(c);
    const QString antes = Cuentas();
    const QString caja = QStringLiteral(
        "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA, TITULO, DADA_DE_BAJA, BLOQUEO, MEDIODEPAGO, CAJAYBANCO, LIBRO_IVA_VENTAS, "
        "DV, AJUSTE, INDICE, BIENES, LIBRO_IVA_COMPRAS) VALUES ('1.1.01.99', 'CAJA CHICA', '', 0, 0, 0, 'EF', 1, 0, 0, 0, 0, 0, 0)");
    const auto conValor = [](const char* tipo, const char* columna, const char* valor) {
        return Cuenta("CLATAQZ", tipo).replace(QStringLiteral("CAJAYBANCO)"), QStringLiteral("CAJAYBANCO, %1)").arg(QString::fromLatin1(columna)))
            .replace(QStringLiteral(", 0)"), QStringLiteral(", 0, %1)").arg(QString::fromLatin1(valor)));
    };
    // Each value the window never writes, in a column it does write.
    const auto cambia = [](const char* tipo, int posicion, const char* valor) {
        QString fila = Cuenta("CLATAQY", tipo);
        const qsizetype abre = fila.lastIndexOf(QStringLiteral("VALUES (")) + 8;
        QStringList valores = fila.mid(abre, fila.size() - abre - 1).split(QStringLiteral(", "));
        valores[posicion] = QString::fromLatin1(valor);
        return fila.left(abre) + valores.join(QStringLiteral(", ")) + QLatin1Char(')');
    };
    CompruebaTransacciones(
        c, {{{caja}, true},
            // The same row through the window's own columns, and with the columns the window never writes.
            {{QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA, CAJAYBANCO) VALUES ('1.1.01.98', 'CAJA', NULL, 1)")}, true},
            {{conValor("CL", "MEDIODEPAGO", "'EF'")}, true},
            {{conValor("CL", "MONEDA", "'   2'")}, true},
            {{conValor("PR", "CC_DIST", "'   1'")}, true},
            {{conValor("CL", "USACCOSTOS", "1")}, true},
            {{cambia("BC", 11, "'BC'")}, true},
            {{cambia("CL", 3, "1")}, true},   // a title
            {{cambia("CL", 12, "1")}, true},  // cash and bank
            {{cambia("PR", 7, "1")}, true},   // the purchases' VAT book
            {{cambia("CL", 9, "1")}, true},   // goods
            {{cambia("CL", 6, "1")}, true},   // blocked
            // Copied from the cash account, and through the clerks' group itself.
            {{QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA, TITULO) "
                             "SELECT '1.1.01.97', DESCRIPCION, TIPOVISTA, TITULO FROM MA_CUENTAS WHERE CODIGO = '1.1.01'")},
             true},
            {{QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA, MEDIODEPAGO) "
                             "SELECT '1.1.01.96', DESCRIPCION, 'CL', MEDIODEPAGO FROM MA_CUENTAS WHERE CODIGO = '1.1.01'")},
             true},
            {{QStringLiteral("SET LOCAL ROLE \"%1_cajeros\"").arg(base), caja}, true}});
    EXPECT_EQ(Cuentas(), antes);
    EXPECT_EQ(EscritorioEnServidor::Cuenta(QStringLiteral("SELECT count(*) FROM MA_CUENTAS WHERE left(CODIGO, 8) COLLATE \"C\" = '1.1.01.9' OR left(CODIGO, 6) COLLATE \"C\" = 'CLATAQ'")), 0);
    // The window's own rows still go in.
    CompruebaTransacciones(c, {{{Cuenta("CLNUEVO9", "cl")}, false}, {{Cuenta("PRNUEVO9", "PR")}, false}});
    EXPECT_EQ(EscritorioEnServidor::Cuenta(QStringLiteral("SELECT count(*) FROM MA_CUENTAS WHERE CODIGO IN ('CLNUEVO9', 'PRNUEVO9')")), 2);
}

// The balance the desk keeps per account (MA_CUENTAS_SALDOS) is a clerk's proposal like the
// documents: only the save's road stores it, and only by what the save's documents move on their
// own account (the total, less what a receipt of the same save collected, signed as the type).
TEST_F(CuentasEnServidor, ElSaldoLoMueveSoloLaGrabacionDeSuComprobante) {
    Admin({"INSERT INTO MA_CUENTAS_SALDOS (CUENTA, IDVENDEDOR, SALDO) VALUES ('CLI00001', '', 1200), ('CLI00002', '', 50) "
           "ON CONFLICT (CUENTA, IDVENDEDOR) DO UPDATE SET SALDO = EXCLUDED.SALDO",
           // The clerk's next invoice is FC A 81, its next counter receipt 73.
           "UPDATE V_TA_CPTE SET A_ULTIMO_NRO = 81 WHERE CODIGO = 'FC' AND A_SUC_DEFAULT = 1",
           "UPDATE TA_COMPROBANTES SET A_ULTIMO_NRO = 81 WHERE CODIGO = 'FC' AND A_SUC_DEFAULT = 1",
           "UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 73 WHERE CODIGO = 'CBCT' AND X_SUC_DEFAULT = 1",
           "UPDATE TA_COMPROBANTES SET X_ULTIMO_NRO = 73 WHERE CODIGO = 'CBCT' AND X_SUC_DEFAULT = 1"});
    Conexion c;
    EntraCajero(c);
    const auto saldos = [this] {
        return Texto(QStringLiteral("SELECT string_agg(btrim(CUENTA) || ':' || SALDO::integer, ',' ORDER BY CUENTA) FROM MA_CUENTAS_SALDOS "
                                    "WHERE CUENTA IN ('CLI00001', 'CLI00002') AND IDVENDEDOR = ''"));
    };
    const auto mueve = [](const char* cuenta, const char* cambio) {
        return QStringLiteral("UPDATE MA_CUENTAS_SALDOS SET SALDO = %2 WHERE CUENTA = '%1' AND IDVENDEDOR = ''")
            .arg(QString::fromLatin1(cuenta), QString::fromLatin1(cambio));
    };
    // The clerk's invoice `numero` of 121 to CLI00001, the rows given, its entry and the save's road.
    const auto factura = [](int numero, const QStringList& filas) {
        const QString id = QStringLiteral("00010000%1A").arg(numero, 4, 10, QLatin1Char('0'));
        return QStringList{QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('FC', '%1', 0, 'CLI00001', 121)")
                               .arg(id)} +
               filas + AsientoPropuesto(QStringLiteral("FC"), id) + QStringList{QStringLiteral("SELECT zq_graba_comprobante('FC', '%1')").arg(id)};
    };
    const QString antes = saldos();
    CompruebaTransacciones(c, {
        // No save, or the stored table itself.
        {{mueve("CLI00001", "0")}, true, true},
        {{QStringLiteral("UPDATE public.MA_CUENTAS_SALDOS SET SALDO = 0")}, true},
        // In the clerk's own save: another amount, another account, a row removed or planted.
        {factura(81, {mueve("CLI00001", "0")}), true},
        {factura(81, {mueve("CLI00001", "SALDO + 500")}), true},
        {factura(81, {mueve("CLI00001", "SALDO - 121")}), true},
        {factura(81, {mueve("CLI00002", "SALDO + 121")}), true},
        {factura(81, {mueve("CLI00001", "SALDO + 121"), mueve("CLI00002", "0")}), true},
        {factura(81, {QStringLiteral("DELETE FROM MA_CUENTAS_SALDOS WHERE CUENTA = 'CLI00001'")}), true},
        {factura(81, {QStringLiteral("INSERT INTO MA_CUENTAS_SALDOS (CUENTA, IDVENDEDOR, SALDO) VALUES ('CLI00003', '', 121)")}), true},
        {factura(81, {QStringLiteral("UPDATE MA_CUENTAS_SALDOS SET CUENTA = 'CLI00009' WHERE CUENTA = 'CLI00002'")}), true},
    });
    EXPECT_EQ(saldos(), antes);
    // The invoice's save moves its account by its total.
    CompruebaTransacciones(c, {{factura(81, {mueve("CLI00001", "SALDO + 121")}), false}});
    EXPECT_EQ(saldos(), QStringLiteral("CLI00001:1321,CLI00002:50"));
    // Paid 21 at the counter in the same save: the receipt, its entry on the account, its
    // application; the balance moves by the 100 left.
    const long long n = Texto(QStringLiteral("SELECT greatest((SELECT coalesce(max(\"numero asiento\"), 0) FROM MV_ASIENTOS WHERE MES_OPERATIVO = 12 "
                                             "AND PERIODO = 2026 AND coalesce(TIPO_REG, '') = ''), (SELECT coalesce(max(\"numero asiento\"), 0) "
                                             "FROM MV_ASIENTOS_NUMEROS WHERE MES_OPERATIVO = 12 AND PERIODO = 2026 AND TIPO_REG = '')) + 1"))
                            .toLongLong();
    const QStringList recibo = {
        QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('CBCT', '000100000073X', 0, 'CLI00001', 21)"),
        QStringLiteral("INSERT INTO MV_ASIENTOS_NUMEROS (MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\", FECHA_RECLAMO) VALUES (12, 2026, '', %1, "
                       "localtimestamp)")
            .arg(n),
        QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, PERIODO, \"numero asiento\", SECUENCIA, "
                       "\"debe-haber\", IMPORTE) VALUES ('CB', '0001', '00000073', 'X', '1.1.01', 12, 2026, %1, 1, 'D', 21)")
            .arg(n),
        QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, PERIODO, \"numero asiento\", SECUENCIA, "
                       "\"debe-haber\", IMPORTE) VALUES ('CB', '0001', '00000073', 'X', 'CLI00001', 12, 2026, %1, 2, 'H', 21)")
            .arg(n),
        QStringLiteral("INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, "
                       "IDCOMPROBANTE_ORIGEN, IMPORTE) VALUES ('CBCT', '0001', '00000073', 'X', '000100000073X', 'FC', '0001', '00000082', 'A', "
                       "'000100000082A', 21)"),
    };
    CompruebaTransacciones(c, {{factura(82, recibo + QStringList{mueve("CLI00001", "SALDO + 121")}), true},
                               {factura(82, recibo + QStringList{mueve("CLI00001", "SALDO + 100")}), false}});
    EXPECT_EQ(saldos(), QStringLiteral("CLI00001:1421,CLI00002:50"));
}

// Where the desks keep the balances (a point of sale against a central server, as an
// administrator sets it), each save that moves an account's balance leaves its move, on the
// account's row and on its seller's: a credit sale that leaves either as it was, or moves it by
// another amount, is refused and nothing moves; the desk's credit check, with the central server
// out of reach, then reads the balance the sale left.
TEST_F(CuentasEnServidor, DondeSeLlevanLosSaldosLaVentaLosMueve) {
    Admin({"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'TPV_SERVER', 'CENTRAL', '')",
           "INSERT INTO MA_CUENTAS_SALDOS (CUENTA, IDVENDEDOR, SALDO) VALUES ('CLI00001', '', 1200), ('CLI00001', '   1', 700) "
           "ON CONFLICT (CUENTA, IDVENDEDOR) DO UPDATE SET SALDO = EXCLUDED.SALDO",
           "UPDATE V_TA_CPTE SET A_ULTIMO_NRO = 81 WHERE CODIGO = 'FC' AND A_SUC_DEFAULT = 1",
           "UPDATE TA_COMPROBANTES SET A_ULTIMO_NRO = 81 WHERE CODIGO = 'FC' AND A_SUC_DEFAULT = 1"});
    if (HasFatalFailure()) return;
    Conexion c;
    EntraCajero(c);
    const auto saldos = [this] {
        return Texto(QStringLiteral("SELECT string_agg(btrim(IDVENDEDOR) || ':' || SALDO::integer, ',' ORDER BY IDVENDEDOR) FROM MA_CUENTAS_SALDOS "
                                    "WHERE CUENTA = 'CLI00001' AND IDVENDEDOR IN ('', '   1')"));
    };
    const auto mueve = [](const char* vendedor, const char* cambio) {
        return QStringLiteral("UPDATE MA_CUENTAS_SALDOS SET SALDO = SALDO + %2 WHERE CUENTA = 'CLI00001' AND IDVENDEDOR = '%1'")
            .arg(QString::fromLatin1(vendedor), QString::fromLatin1(cambio));
    };
    // The clerk's invoice FC A 81 of 121 on credit to CLI00001 by seller 1, the rows given, its entry, the road.
    const auto factura = [](const QStringList& filas) {
        return QStringList{QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, IDVENDEDOR) "
                                          "VALUES ('FC', '000100000081A', 0, 'CLI00001', 121, '   1')")} +
               filas + AsientoPropuesto(QStringLiteral("FC"), QStringLiteral("000100000081A")) +
               QStringList{QStringLiteral("SELECT zq_graba_comprobante('FC', '000100000081A')")};
    };
    const QString antes = saldos();
    ASSERT_EQ(antes, QStringLiteral(":1200,1:700"));
    CompruebaTransacciones(c, {
        {factura({}), true},
        {factura({mueve("", "121")}), true},
        {factura({mueve("   1", "121")}), true},
        {factura({mueve("", "0"), mueve("   1", "0")}), true},
        {factura({mueve("", "121"), mueve("   1", "12")}), true},
        {factura({mueve("", "1"), mueve("   1", "121")}), true},
    });
    EXPECT_EQ(saldos(), antes);
    EXPECT_EQ(EscritorioEnServidor::Cuenta(QStringLiteral("SELECT count(*) FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000081A'")), 0);
    // The desk's own save: both rows by its total.
    CompruebaTransacciones(c, {{factura({mueve("", "121"), mueve("   1", "121")}), false}});
    EXPECT_EQ(saldos(), QStringLiteral(":1321,1:821"));

    AbreEscritorio(QStringLiteral("VENDEDOR1"), QString::fromUtf8(kClaveCajero));
    if (HasFatalFailure()) return;
    gModoTPV = true;
    gDBTPV().gOpenFlag = false;
    EXPECT_EQ(ObtieneSaldoCuenta(QStringLiteral("CLI00001"), QString()).ToString(), QStringLiteral("1321"));
    EXPECT_EQ(ObtieneSaldoCuenta(QStringLiteral("CLI00001"), QStringLiteral("   1")).ToString(), QStringLiteral("821"));
    gModoTPV = false;
}

// Whether an account is a customer's or a supplier's decides whose documents' entries may move
// it, so a clerk changes an account's kind only as the sales desk does: a plain account whose
// code begins with the customers' title becomes a customer's. The cash account is not made a
// customer's or a supplier's (which would refuse every desk's cash receipt), by its kind or by
// a customer's data; a customer is not made a plain account. Each is refused, the accounts as
// they were, and the desk's cash receipt still goes through.
TEST_F(CuentasEnServidor, ElTipoDeUnaCuentaLoCambiaSoloElEscritorio) {
    Admin({"INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA, TITULO) VALUES ('CLI00099', 'CUENTA SUELTA', NULL, 0), "
           "('VARIOS01', 'OTRA SUELTA', NULL, 0)",
           "UPDATE V_TA_CPTE SET A_ULTIMO_NRO = 81 WHERE CODIGO = 'FC' AND A_SUC_DEFAULT = 1",
           "UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 73 WHERE CODIGO = 'CBCT' AND X_SUC_DEFAULT = 1"});
    if (HasFatalFailure()) return;
    Conexion c;
    EntraCajero(c);
    const QString antes = Cuentas();
    const auto tipo = [](const char* codigo, const char* valor) {
        return QStringLiteral("UPDATE MA_CUENTAS SET TIPOVISTA = %2 WHERE CODIGO = '%1'").arg(QString::fromLatin1(codigo), QString::fromLatin1(valor));
    };
    CompruebaTransacciones(c, {{{tipo("1.1.01", "'CL'")}, true},
                               {{tipo("1.1.01", "'PR'")}, true},
                               {{QStringLiteral("UPDATE MA_CUENTAS SET TIPOVISTA = 'CL' WHERE CODIGO IN ('1.1.01', 'CLI00099')")}, true},
                               {{tipo("VARIOS01", "'CL'")}, true},
                               {{tipo("CLI00003", "NULL")}, true},
                               {{tipo("CLI00003", "''")}, true},
                               {{tipo("PRO00001", "'CL'")}, true},
                               {{tipo("CLI00003", "'PR'")}, true},
                               // The data only customers and suppliers have, given to the cash account.
                               {{Cliente("1.1.01")}, true},
                               {{QStringLiteral("SET LOCAL ROLE \"%1_cajeros\"").arg(base), tipo("1.1.01", "'CL'")}, true}});
    EXPECT_EQ(Cuentas(), antes);
    // The sales desk's own change: a plain account typed as a customer's code becomes one.
    CompruebaTransacciones(c, {{{tipo("CLI00099", "'CL'")}, false}, {{tipo("CLI00099", "'CL'")}, false}, {{tipo("CLI00099", "NULL")}, true}});
    EXPECT_EQ(Texto(QStringLiteral("SELECT TIPOVISTA FROM MA_CUENTAS WHERE CODIGO = 'CLI00099'")), QStringLiteral("CL"));
    // The clerk's invoice and its cash receipt: the receipt's entry moves the cash account.
    const long long n = Texto(QStringLiteral("SELECT greatest((SELECT coalesce(max(\"numero asiento\"), 0) FROM MV_ASIENTOS WHERE MES_OPERATIVO = 12 "
                                             "AND PERIODO = 2026 AND coalesce(TIPO_REG, '') = ''), (SELECT coalesce(max(\"numero asiento\"), 0) "
                                             "FROM MV_ASIENTOS_NUMEROS WHERE MES_OPERATIVO = 12 AND PERIODO = 2026 AND TIPO_REG = '')) + 1"))
                            .toLongLong();
    const QString asiento = QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, PERIODO, \"numero asiento\", "
                                           "SECUENCIA, \"debe-haber\", IMPORTE) VALUES ('CB', '0001', '00000073', 'X', '%1', 12, 2026, %2, %3, '%4', 121)");
    CompruebaTransacciones(
        c, {{QStringList{QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('FC', '000100000081A', 0, 'CLI00001', 121)"),
                         QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('CBCT', '000100000073X', 0, 'CLI00001', 121)"),
                         QStringLiteral("INSERT INTO MV_ASIENTOS_NUMEROS (MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\", FECHA_RECLAMO) "
                                        "VALUES (12, 2026, '', %1, localtimestamp)").arg(n),
                         asiento.arg(QStringLiteral("1.1.01")).arg(n).arg(1).arg(QStringLiteral("D")),
                         asiento.arg(QStringLiteral("CLI00001")).arg(n).arg(2).arg(QStringLiteral("H")),
                         QStringLiteral("INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, "
                                        "LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE) VALUES ('CBCT', '0001', '00000073', 'X', '000100000073X', 'FC', '0001', "
                                        "'00000081', 'A', '000100000081A', 121)")} +
                 AsientoPropuesto(QStringLiteral("FC"), QStringLiteral("000100000081A")) + QStringList{QStringLiteral("SELECT zq_graba_comprobante('FC', '000100000081A')")},
             false}});
    EXPECT_EQ(EscritorioEnServidor::Cuenta(QStringLiteral("SELECT count(*) FROM MV_ASIENTOS WHERE TC = 'CB' AND NUMERO = '00000073' AND CUENTA = '1.1.01'")), 1);
}

}  // namespace
