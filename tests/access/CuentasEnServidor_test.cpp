// A customer or supplier a clerk adds, tried on a clerk's own login (VENDEDOR1 of a company made
// by the creation command): the eventual customer window's rows are taken, with the sale terms
// of the settings; a credit limit, a discount, an exemption, a seller or other terms are refused
// by whatever statement carries them, and nothing of the accounts moves.
#include <gtest/gtest.h>

#include "access/EscritorioEnServidor.h"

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

}  // namespace
