// The server's annulment roads tried as a dishonest clerk would, with psql on the clerk's own
// login (VENDEDOR1 of the demo company): the statements written through the proposal views, then
// the road called, wrongly or for more than the road takes. Each attempt is refused and every
// document table stays as it was; the road as the desk takes it stores exactly the annulment.
#include <cmath>

#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>

#include "access/EscritorioEnServidor.h"
#include "common/ListaAlPrecio.h"

namespace {

// The tables a document's roads write, as the server keeps them.
const char* const kTablas[] = {"V_MV_CPTE", "V_MV_CPTEINSUMOS", "V_MV_CPTETAREAS", "V_MV_CPTE_OBSERV", "V_MV_STOCK", "MV_ASIENTOS",
                               "MV_ASIENTOSCCOSTO", "MV_APLICACION", "V_MV_BONOS", "V_MV_BONOS_DETALLE", "V_MV_MUTUALES",
                               "MA_CUENTAS_SALDOS", "MV_VIAJES", "V_TA_CPTE", "TA_COMPROBANTES", "MV_CPTE_NUMEROS",
                               "MV_ASIENTOS_NUMEROS", "V_MV_CTROL_CPTE", "C_MV_CPTE", "MA_CUENTAS_AUTOCPTES", "MA_CUENTAS_AUTOCPTESDET",
                               "V_MV_RESERVAS", "MA_CLAVEPIN"};

// A ledger row: type, key, entry number, sequence, account, side and amount.
QString Renglon(const char* tc, const char* id, int asiento, int secuencia, const char* cuenta, const char* lado, const char* importe,
                const char* extra = "") {
    const QString k = QString::fromLatin1(id);
    return QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\", "
                          "SECUENCIA, CUENTA, \"debe-haber\", IMPORTE, CABIMPORTE, LIVA_TOTAL%8) VALUES ('%1', '%2', '%3', '%4', 12, 2026, "
                          "'VTA', %5, %6, '%7', ")
               .arg(QLatin1String(tc), k.left(4), k.mid(4, 8), k.mid(12, 1))
               .arg(asiento)
               .arg(secuencia)
               .arg(QLatin1String(cuenta), *extra ? QStringLiteral(", TC_ORIGEN, CPTE_ORIGEN") : QString()) +
           QStringLiteral("'%1', %2, %2, %2%3)").arg(QLatin1String(lado), QLatin1String(importe), QLatin1String(extra));
}

QString Aplicacion(const char* tc, const char* id, const char* tcOrigen, const char* origen, const char* importe = "1210") {
    const QString i = QString::fromLatin1(id), o = QString::fromLatin1(origen);
    return QStringLiteral("INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, "
                          "NUMERO_ORIGEN, LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE) VALUES ('CLI00001', '%1', '%2', '%3', '%4', '%5', "
                          "'%6', '%7', '%8', '%9', ")
               .arg(QLatin1String(tc), i.left(4), i.mid(4, 8), i.mid(12, 1), i, QLatin1String(tcOrigen), o.left(4), o.mid(4, 8), o.mid(12, 1)) +
           QStringLiteral("'%1', %2)").arg(o, QLatin1String(importe));
}

// The statements that remove a ledger entry of `condicion` (over MV_ASIENTOS a) with its cost centres.
QStringList SinAsiento(const QString& condicion) {
    return {QStringLiteral("DELETE FROM MV_ASIENTOSCCOSTO c WHERE EXISTS (SELECT 1 FROM MV_ASIENTOS a WHERE %1 AND a.MES_OPERATIVO = "
                           "c.MES_OPERATIVO AND a.PERIODO = c.PERIODO AND coalesce(a.TIPO_REG, '') = c.TIPO_REG AND a.\"numero asiento\" = "
                           "c.\"numero asiento\")")
                .arg(condicion),
            QStringLiteral("DELETE FROM MV_ASIENTOS a WHERE %1").arg(condicion)};
}

class AnulacionEnServidor : public EscritorioEnServidor {
protected:
    void SetUp() override {
        EscritorioEnServidor::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Order 50X (its second line taken before), then, saved together as another desk's save
        // writes them: invoice 30A with its line, stock, remarks, entry with cost centres, cost of
        // goods, control and reservation rows, what it took of the order and the order finished,
        // the counter receipt that paid it and the mutual charge it billed. Invoice 32A, another
        // desk's too, and 42B.
        QStringList filas{
            "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, FINALIZADA, FECHAFINALIZACION) VALUES ('NP', "
            "'000100000050X', 0, 'CLI00001', 0, NULL)",
            "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, CANTIDADAFACTURAR, "
            "CANTIDADPREPARADA, IMPORTE) VALUES ('NP', '000100000050X', 0, 1, 'ART0001', 10, 10, 0, 100)",
            "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, CANTIDADAFACTURAR, "
            "CANTIDADPREPARADA, IMPORTE) VALUES ('NP', '000100000050X', 0, 2, 'ART0001', 10, 0, 10, 100)",
            "BEGIN",
            "UPDATE V_MV_CPTEINSUMOS SET CANTIDADAFACTURAR = 0, CANTIDADPREPARADA = 10 WHERE TC = 'NP' AND SECUENCIA = 1",
            "UPDATE V_MV_CPTE SET FINALIZADA = 1, FECHAFINALIZACION = '2026-12-01' WHERE TC = 'NP'",
            "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, NOMBRE, IMPORTE, IDVENDEDOR, SUCURSAL, NUMERO, LETRA, TCORIGEN, "
            "COMPROBANTEORIGEN) VALUES ('FC', '000100000030A', 0, 'CLI00001', 'FERRETERIA EL TORNILLO S.R.L.', 1210, '   1', '0001', '00000030', "
            "'A', 'NP', '000100000050X')",
            "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD) VALUES ('FC', '000100000030A', 0, "
            "1, 'ART0001', 10)",
            "INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD) VALUES ('FC', '000100000030A', 0, 1, "
            "'ART0001', -10)",
            "INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, TIPO_OBS, OBSERVACION) VALUES ('FC', "
            "'000100000030A', 0, 1, 'OC', 'entregar')",
            "INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, TIPO_OBS, OBSERVACION) VALUES ('FC', "
            "'000100000030A', 0, 2, 'XX', 'queda')",
            "INSERT INTO MV_ASIENTOSCCOSTO (MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\", SECUENCIA, CUENTA, CCOSTO, IMPORTE) VALUES "
            "(12, 2026, 'VTA', 90, 2, '4.1.01', '   1', 1210)",
            "INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA) VALUES ('FC', '0001', '00000030', 'A')",
            "INSERT INTO V_MV_RESERVAS (TC, IDCOMPROBANTE, IDARTICULO, CANTIDAD) VALUES ('FC', '000100000030A', 'ART0001', 10)",
            "INSERT INTO V_MV_RESERVAS (TC, IDCOMPROBANTE, IDARTICULO, CANTIDAD) VALUES ('FC', '000100000032A', 'ART0002', 3)",
            "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('CBCT', '000100000031X', 0, 'CLI00001', 1210)",
            "INSERT INTO V_MV_MUTUALES (CUENTA, IDMUTUAL, IMPORTE, FACTURA) VALUES ('CLI00001', '   1', 300, '000100000030A')",
            "INSERT INTO V_MV_MUTUALES (CUENTA, IDMUTUAL, IMPORTE, FACTURA) VALUES ('CLI00001', '   1', 200, '000100000032A')",
            "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('FC', '000100000032A', 0, 'CLI00001', 500)",
            "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO) VALUES ('FC', '000100000032A', 0, 1, 'ART0002')",
            "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('FC', '000300000042B', 0, 'CLI00002', 1210)",
            "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('FC', '000100000033A', 0, 'CLI00001', 10)",
            "INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, IDREQUERIMIENTO, CAE) VALUES ('FC', '000100000033A', '1', '71234567890123')",
        };
        filas << Renglon("FC", "000100000030A", 90, 1, "CLI00001", "D", "1210") << Renglon("FC", "000100000030A", 90, 2, "4.1.01", "H", "1210")
              << Renglon("CMV", "000100000005X", 91, 1, "5.1.01", "D", "600", ", 'FC', '000100000030A'")
              << Renglon("CMV", "000100000005X", 91, 2, "1.3.01", "H", "600", ", 'FC', '000100000030A'")
              << Renglon("CB", "000100000031X", 92, 1, "1.1.01", "D", "1210") << Renglon("CB", "000100000031X", 92, 2, "CLI00001", "H", "1210")
              << Renglon("FC", "000100000032A", 93, 1, "CLI00001", "D", "500") << Renglon("FC", "000100000032A", 93, 2, "4.1.01", "H", "500")
              << Aplicacion("FC", "000100000030A", "NP", "000100000050X") << Aplicacion("CBCT", "000100000031X", "FC", "000100000030A");
        for (const char* id : {"000100000030A", "000100000032A", "000100000033A"}) filas << Aprobada("04", "FC", id, "SUPERVISOR");
        // An approval its clerk answered himself, and one another user asked for.
        filas << Aprobada("04", "FC", "000100000032A", "VENDEDOR1", "X") << Aprobada("04", "FC", "000100000032A", "SUPERVISOR", "D", "DEMO")
              << "COMMIT";
        Admin(filas);
    }

    // A request of `motivo` for `tc` `id`, approved by `aprobador`, asked by `solicitante`, not yet taken.
    static QString Aprobada(const char* motivo, const char* tc, const char* id, const char* aprobador, const char* sufijo = "",
                            const char* solicitante = "VENDEDOR1") {
        return QStringLiteral("INSERT INTO MA_CLAVEPIN (FECHASOLICITUD, HORASOLICITUD, TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, MENSAJE_1, "
                              "AUTORIZADO, USUARIO, IDSOLICITUD, SOLICITANTE, SOLICITADA, CONSUMIDA, ENVIADA) VALUES ('14/12/26', '10:30', "
                              "'%1', '%2', '', '%3', 'Anulacion', 1, '%4', '%5', '%6', localtimestamp, 0, 1)")
            .arg(QLatin1String(tc), QLatin1String(id), QLatin1String(motivo), QLatin1String(aprobador),
                 QStringLiteral("A") + QLatin1String(id).mid(4, 8) + QLatin1String(sufijo), QLatin1String(solicitante));
    }
    static QString Toma(const char* solicitud) {
        return QStringLiteral("UPDATE MA_CLAVEPIN SET CONSUMIDA = 1 WHERE IDSOLICITUD = '%1'").arg(QLatin1String(solicitud));
    }

    // Every row of the document tables, as the server keeps them.
    QStringList Foto() {
        QStringList r;
        for (const char* t : kTablas)
            r << QString::fromLatin1(t) + u'=' +
                     Texto(QStringLiteral("SELECT count(*) || '/' || coalesce(md5(string_agg(t::text, '|' ORDER BY t::text)), '') FROM %1 t")
                               .arg(QString::fromLatin1(t)));
        return r;
    }

    // The removal of invoice 30A as the desk's statements make it, with its approval taken.
    static QStringList Quita30(const char* road = "SELECT zq_anula_comprobante('FC', '000100000030A')") {
        QStringList s{Toma("A00000030")};
        s << SinAsiento("a.TC IN ('CBCT', 'CB') AND a.SUCURSAL = '0001' AND a.NUMERO = '00000031' AND a.LETRA = 'X'")
          << "DELETE FROM V_MV_CPTE WHERE TC = 'CBCT' AND IDCOMPROBANTE = '000100000031X' AND IDCOMPLEMENTO = 0"
          << "UPDATE V_MV_CPTE SET FINALIZADA = 0, FECHAFINALIZACION = NULL WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000050X' AND IDCOMPLEMENTO = 0"
          // what it took of the order given back, as the undo of a refused voucher does
          << "UPDATE V_MV_CPTEINSUMOS SET CANTIDADAFACTURAR = 10, CANTIDADPREPARADA = 0, RECEPCION = 0 WHERE TC = 'NP' AND "
             "IDCOMPROBANTE = '000100000050X' AND SECUENCIA = 1";
        for (const char* t : {"V_MV_STOCK", "V_MV_CPTEINSUMOS", "V_MV_CPTETAREAS", "V_MV_CPTE"})
            s << QStringLiteral("DELETE FROM %1 WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000030A' AND IDCOMPLEMENTO = 0").arg(QLatin1String(t));
        s << "DELETE FROM V_MV_CPTE_OBSERV WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000030A' AND IDCOMPLEMENTO = 0 AND TIPO_OBS = 'OC'"
          << "DELETE FROM MV_APLICACION WHERE TCO_ORIGEN = 'FC' AND SUCURSAL_ORIGEN = '0001' AND NUMERO_ORIGEN = '00000030' AND LETRA_ORIGEN = 'A'"
          << "DELETE FROM MV_APLICACION WHERE TC = 'FC' AND SUCURSAL = '0001' AND NUMERO = '00000030' AND LETRA = 'A'";
        s << SinAsiento("a.TC = 'FC' AND a.SUCURSAL = '0001' AND a.NUMERO = '00000030' AND a.LETRA = 'A'")
          << SinAsiento("a.TC = 'CMV' AND a.TC_ORIGEN = 'FC' AND a.CPTE_ORIGEN = '000100000030A'")
          << "DELETE FROM V_MV_CTROL_CPTE WHERE TC = 'FC' AND SUCURSAL = '0001' AND NUMERO = '00000030' AND LETRA = 'A'"
          << "DELETE FROM V_MV_RESERVAS WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000030A'"
          << "UPDATE V_MV_MUTUALES SET FACTURA = NULL WHERE FACTURA = '000100000030A'";
        if (*road) s << QString::fromLatin1(road);
        return s;
    }
    // The same with `extra` before the road, or without the statements that touch `sin`.
    static QStringList Quita30Con(const QStringList& extra) {
        QStringList s = Quita30("");
        return s << extra << QStringLiteral("SELECT zq_anula_comprobante('FC', '000100000030A')");
    }
    static QStringList Quita30Sin(const char* sin) {
        QStringList s;
        for (const QString& x : Quita30())
            if (!x.contains(QLatin1String(sin))) s << x;
        return s;
    }

    // A document this connection saves through the server's save: its number taken (the
    // numbering's next one, which the fixture makes it; the save moves the row past it), header, a
    // line, stock and, with `asiento`, its entry (that number, claimed) with the customer's and
    // the sale's rows of `importe`. Its line's price is the one that with VAT makes `importe`, the
    // article listed at it: the desk's total of that line.
    QStringList Graba(const char* tc, const char* id, int asiento, const char* importe) {
        const QString k = QString::fromLatin1(id);
        const QString precio = QString::number(std::round(QString::fromLatin1(importe).toDouble() / 1.21 * 100) / 100, 'f', 2);
        Admin(ListaAlPrecioSql({QStringLiteral("ART0001")}, precio));
        const QString codigo = Texto(QStringLiteral("SELECT zq_codigo_numeracion('%1')").arg(QLatin1String(tc)));
        const auto numeracion = [&](int numero) {
            return QStringLiteral("UPDATE V_TA_CPTE SET %1_ULTIMO_NRO = %2 WHERE CODIGO = '%3' AND TALONARIO = 1").arg(k.mid(12, 1)).arg(numero).arg(codigo);
        };
        Admin({numeracion(k.mid(4, 8).toInt())});
        // Other desks claimed the entry numbers up to the one before this entry's.
        if (asiento > 1)
            Admin({QStringLiteral("INSERT INTO MV_ASIENTOS_NUMEROS (MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\") VALUES (12, 2026, 'VTA', %1) "
                                  "ON CONFLICT DO NOTHING")
                       .arg(asiento - 1)});
        QStringList s{
            numeracion(k.mid(4, 8).toInt() + 1),
            QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, NOMBRE, IMPORTE, SUCURSAL, NUMERO, LETRA) "
                           "VALUES ('%1', '%2', 0, 'CLI00001', 'FERRETERIA EL TORNILLO S.R.L.', %3, '%4', '%5', '%6')")
                .arg(QLatin1String(tc), k, QLatin1String(importe), k.left(4), k.mid(4, 8), k.mid(12, 1)),
            QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, IMPORTE_S_IVA) VALUES "
                           "('%1', '%2', 0, 1, 'ART0001', 1, %3)")
                .arg(QLatin1String(tc), k, precio)};
        // (an order moves no stock)
        if (qstrcmp(tc, "NP") != 0)
            s << QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, ANULADO) VALUES "
                                "('%1', '%2', 0, 1, 'ART0001', -1, 0)")
                     .arg(QLatin1String(tc), k);
        if (asiento)
            s << QStringLiteral("INSERT INTO MV_ASIENTOS_NUMEROS (MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\") VALUES (12, 2026, 'VTA', %1)")
                     .arg(asiento)
              << Renglon(tc, id, asiento, 1, "CLI00001", "D", importe) << Renglon(tc, id, asiento, 2, "4.1.01", "H", importe);
        return s << QStringLiteral("SELECT zq_graba_comprobante('%1', '%2')").arg(QLatin1String(tc), k);
    }
    // Its annulment in place, as the desk writes it when the fiscal printer refused it.
    static QStringList AnulaEnSuLugar(const char* tc, const char* id, const char* ceros = "0", const QStringList& extra = {}) {
        const QString k = QString::fromLatin1(id), t = QString::fromLatin1(tc), c = QString::fromLatin1(ceros);
        const QString del = QStringLiteral(" WHERE TC = '%1' AND SUCURSAL = '%2' AND NUMERO = '%3' AND LETRA = '%4'").arg(t, k.left(4), k.mid(4, 8), k.mid(12, 1));
        QStringList s{QStringLiteral("UPDATE V_MV_CPTE SET ANULADA = 1 WHERE TC = '%1' AND IDCOMPROBANTE = '%2'").arg(t, k),
                      QStringLiteral("UPDATE MV_ASIENTOS SET IMPORTE = %1, CABIMPORTE = 0, LIVA_IMPNETOGRAV = 0, LIVA_IMPNETONGRAV = 0, LIVA_EXENTO = 0, "
                                     "LIVA_IMPIVA = 0, LIVA_IMPIVAREC = 0, LIVA_IMPIVA2 = 0, LIVA_IMPIVA3 = 0, LIVA_IMPIVA4 = 0, LIVA_RET_PERC = 0, "
                                     "LIVA_RET_IBTOS = 0, LIVA_RET_GANANCIAS = 0, LIVA_TOTAL = 0, CABNOMBRE = 'Anulado ** FERRETERIA EL TORNILLO "
                                     "S.R.L.', DETALLE = repeat(chr(255), 2) || 'Anulado ** Importe (5000) **'")
                              .arg(c) + del,
                      QStringLiteral("DELETE FROM MV_APLICACION") + del,
                      QStringLiteral("DELETE FROM MV_APLICACION WHERE TCO_ORIGEN = '%1' AND IDCOMPROBANTE_ORIGEN = '%2'").arg(t, k),
                      QStringLiteral("UPDATE V_MV_STOCK SET ANULADO = 1 WHERE TC = '%1' AND IDCOMPROBANTE = '%2'").arg(t, k)};
        return s << extra << QStringLiteral("SELECT zq_anula_comprobante('%1', '%2')").arg(t, k);
    }

    // Run as `c` in one transaction: refused for want of rights (42501), every table as it was.
    void Rechazadas(Conexion& c, const std::vector<std::pair<const char*, QStringList>>& casos) {
        const QStringList antes = Foto();
        for (const auto& [nombre, sentencias] : casos) {
            SCOPED_TRACE(nombre);
            bool alConfirmar = false;
            EXPECT_EQ(RechazoTransaccion(c, sentencias, &alConfirmar).toStdString(), "42501") << sentencias.join(QStringLiteral(";\n")).toStdString();
            EXPECT_EQ(Foto(), antes);
        }
    }
    void Entra(Conexion& c) { c.Open(Login(QStringLiteral("VENDEDOR1"), QString::fromUtf8(kClaveCajero))); }
};

// The removal of another desk's invoice: with the supervisor's approval of that invoice, taken
// by the same transaction, the whole removal and nothing else. Every other road is refused.
TEST_F(AnulacionEnServidor, LaQuitaDeUnComprobanteEsLaSuyaEnteraConSuAprobacion) {
    Conexion c, otra;
    Entra(c);
    Entra(otra);
    Rechazadas(c, {
        {"sin la aprobacion", Quita30Sin("MA_CLAVEPIN")},
        {"con la aprobacion de otro comprobante", QStringList{Toma("A00000032")} + Quita30Sin("MA_CLAVEPIN")},
        {"aprobada por el mismo cajero", QStringList{Toma("A00000032X")} + Quita30Sin("MA_CLAVEPIN")},
        {"pedida por otro usuario", QStringList{Toma("A00000032D")} + Quita30Sin("MA_CLAVEPIN")},
        {"la via de otro comprobante", Quita30("SELECT zq_anula_comprobante('FC', '000100000032A')")},
        {"sin llamar a la via", Quita30("")},
        {"la aprobacion tomada antes de un punto deshecho",
         QStringList{"SAVEPOINT s", Toma("A00000030"), "ROLLBACK TO SAVEPOINT s"} + Quita30Sin("MA_CLAVEPIN")},
        // what the annulment leaves undone
        {"sin sus lineas", Quita30Sin("V_MV_CPTEINSUMOS")},
        {"sin su stock", Quita30Sin("V_MV_STOCK")},
        {"sin su asiento", Quita30Sin("a.TC = 'FC'")},
        {"sin el recibo que la pago", Quita30Sin("'CBCT' AND IDCOMPROBANTE")},
        {"sin sus aplicaciones", Quita30Sin("LETRA_ORIGEN = 'A'")},
        {"sin su cabecera", Quita30Sin("DELETE FROM V_MV_CPTE WHERE TC = 'FC'")},
        // what the annulment does not do
        {"otra cabecera", Quita30Con({"DELETE FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000032A'"})},
        {"otras lineas", Quita30Con({"DELETE FROM V_MV_CPTEINSUMOS WHERE IDCOMPROBANTE = '000100000032A'"})},
        {"su otra observacion", Quita30Con({"DELETE FROM V_MV_CPTE_OBSERV WHERE IDCOMPROBANTE = '000100000030A'"})},
        {"el asiento de otro", Quita30Con({"UPDATE MV_ASIENTOS SET IMPORTE = 0 WHERE TC = 'FC' AND NUMERO = '00000032'"})},
        {"un asiento sin comprobante",
         Quita30Con({Renglon("OP", "000100009999X", 94, 1, "1.1.01", "D", "5000"), Renglon("OP", "000100009999X", 94, 2, "CLI00001", "H", "5000")})},
        {"la numeracion de FC B", Quita30Con({"UPDATE V_TA_CPTE SET B_ULTIMO_NRO = 90000 WHERE CODIGO = 'FC'"})},
        {"un reclamo de 99999999",
         Quita30Con({"INSERT INTO MV_ASIENTOS_NUMEROS (MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\") VALUES (12, 2026, 'VTA', 99999999)"})},
        {"un pago aplicado a otra factura", Quita30Con({Aplicacion("CBCT", "000100000031X", "FC", "000300000042B")})},
        {"la cabecera que escribio la misma transaccion",
         {"INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA) VALUES ('FC', '000100000126A', 0, 'CLI00001')",
          "UPDATE V_TA_CPTE SET A_ULTIMO_NRO = 90000 WHERE CODIGO = 'FC'", Toma("A00000030"),
          "DELETE FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000126A'", "SELECT zq_anula_comprobante('FC', '000100000126A')"}},
        {"el saldo mas de lo que movio",
         Quita30Con({"UPDATE MA_CUENTAS_SALDOS SET SALDO = SALDO - 1000000 WHERE CUENTA = 'CLI00001' AND IDVENDEDOR = ''"})},
        // paid at the counter by the receipt saved with it, its save left the balance where it was
        {"el saldo que su grabacion no movio",
         Quita30Con({"UPDATE MA_CUENTAS_SALDOS SET SALDO = SALDO - 1210 WHERE CUENTA = 'CLI00001' AND IDVENDEDOR IN ('', '   1')"})},
        {"el saldo de otro cliente", Quita30Con({"UPDATE MA_CUENTAS_SALDOS SET SALDO = 0 WHERE CUENTA = 'CLI00002'"})},
        {"el saldo en un vendedor que no es el suyo", Quita30Con({"UPDATE MA_CUENTAS_SALDOS SET SALDO = SALDO - 1 WHERE CUENTA = 'CLI00001' AND IDVENDEDOR = '   2'"})},
        {"el cargo de la mutual a otra factura", Quita30Con({"UPDATE V_MV_MUTUALES SET FACTURA = '000100000030A' WHERE FACTURA = '000100000032A'"})},
        {"el bono de otra nota", Quita30Con({"UPDATE V_MV_BONOS_DETALLE SET IDNC = '000100000030A'"})},
        {"la reserva de otro", Quita30Con({"DELETE FROM V_MV_RESERVAS WHERE IDCOMPROBANTE = '000100000032A'"})},
        {"el pedido que aplico, cambiado de mas", Quita30Con({"UPDATE V_MV_CPTE SET IMPORTE = 0 WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000050X'"})},
        {"al pedido mas de lo que tomo",
         Quita30Con({"UPDATE V_MV_CPTEINSUMOS SET CANTIDADAFACTURAR = 10 WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000050X' AND SECUENCIA = 2"})},
        {"al pedido en la linea que no tomo",
         [] {
             QStringList s = Quita30Sin("SECUENCIA = 1");
             s.insert(s.size() - 1, QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET CANTIDADAFACTURAR = 10, CANTIDADPREPARADA = 0 WHERE TC = 'NP' "
                                                   "AND IDCOMPROBANTE = '000100000050X' AND SECUENCIA = 2"));
             return s;
         }()},
        {"las lineas del pedido cambiadas de mas",
         Quita30Con({"UPDATE V_MV_CPTEINSUMOS SET IMPORTE = 1 WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000050X'"})},
        {"quitada dos veces, con otra cabecera la segunda",
         Quita30() << "DELETE FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000032A'"
                   << "SELECT zq_anula_comprobante('FC', '000100000030A')"},
        {"en su lugar, con la aprobacion",
         QStringList{Toma("A00000030"), "UPDATE V_MV_CPTE SET ANULADA = 1 WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000030A'",
                     "SELECT zq_anula_comprobante('FC', '000100000030A')"}},
        // an authorised voucher is an administrator's
        {"con CAE", {Toma("A00000033"), "DELETE FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000033A'",
                     "SELECT zq_anula_comprobante('FC', '000100000033A')"}},
        // the tables themselves
        {"la tabla misma", {Toma("A00000030"), "DELETE FROM public.V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000030A'"}},
        {"el juez a mano", {"SELECT zq_juzga_anulacion_de('FC', '000100000030A', false)"}},
        {"la escritura a mano", {"SELECT zq_aplica_propuesta()"}},
        {"la aprobacion anotada a mano",
         {"INSERT INTO ZQ_ANULACIONES_APROBADAS (XACT, TC, IDCOMPROBANTE, SOLICITANTE, APROBADOR) VALUES (pg_current_xact_id(), 'FC', "
          "'000100000030A', 'VENDEDOR1', 'SUPERVISOR')"}},
    });
    // Taken by another connection of the same user in a transaction of its own, it is spent.
    EXPECT_EQ(RechazoTransaccion(otra, {Toma("A00000030")}), QString());
    Rechazadas(c, {{"tomada por otra conexion", Quita30Sin("MA_CLAVEPIN")}});
    Admin({"UPDATE MA_CLAVEPIN SET CONSUMIDA = 0 WHERE IDSOLICITUD = 'A00000030'"});

    // The desk's removal, whole.
    const QString saldos = Texto("SELECT string_agg(btrim(IDVENDEDOR) || ':' || (SALDO::numeric(19, 2))::text, ',' ORDER BY IDVENDEDOR) FROM "
                                 "MA_CUENTAS_SALDOS WHERE CUENTA = 'CLI00001'");
    const QStringList antes = Foto();
    EXPECT_EQ(RechazoTransaccion(c, Quita30()), QString());
    const auto cuenta = [&](const char* sql) { return Cuenta(QString::fromLatin1(sql)); };
    EXPECT_EQ(cuenta("SELECT count(*) FROM V_MV_CPTE WHERE IDCOMPROBANTE IN ('000100000030A', '000100000031X')"), 0);
    EXPECT_EQ(cuenta("SELECT count(*) FROM MV_ASIENTOS WHERE \"numero asiento\" IN (90, 91, 92)"), 0);
    EXPECT_EQ(cuenta("SELECT count(*) FROM MV_ASIENTOSCCOSTO WHERE \"numero asiento\" = 90"), 0);
    EXPECT_EQ(cuenta("SELECT count(*) FROM MV_APLICACION"), 0);
    EXPECT_EQ(cuenta("SELECT count(*) FROM V_MV_CPTE_OBSERV WHERE TIPO_OBS = 'XX'"), 1);
    EXPECT_EQ(cuenta("SELECT FINALIZADA FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000050X'"), 0);
    EXPECT_EQ(Texto("SELECT string_agg(CANTIDADAFACTURAR || '/' || CANTIDADPREPARADA, ',' ORDER BY SECUENCIA) FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' "
                    "AND IDCOMPROBANTE = '000100000050X'"),
              "10.0000/0.0000,0.0000/10.0000");
    EXPECT_EQ(cuenta("SELECT count(*) FROM V_MV_MUTUALES WHERE FACTURA IS NULL AND IMPORTE = 300"), 1);
    EXPECT_EQ(cuenta("SELECT count(*) FROM V_MV_MUTUALES WHERE FACTURA = '000100000032A'"), 1);
    EXPECT_EQ(Texto("SELECT string_agg(btrim(IDVENDEDOR) || ':' || (SALDO::numeric(19, 2))::text, ',' ORDER BY IDVENDEDOR) FROM "
                    "MA_CUENTAS_SALDOS WHERE CUENTA = 'CLI00001'"),
              saldos);
    EXPECT_EQ(cuenta("SELECT CONSUMIDA FROM MA_CLAVEPIN WHERE IDSOLICITUD = 'A00000030'"), 1);
    // Nothing else moved: invoice 32A and the rest stay as they were.
    const QStringList despues = Foto();
    for (int i = 0; i < antes.size(); ++i) {
        const QString t = antes[i].section(u'=', 0, 0);
        if (QStringList{"V_MV_CPTE", "V_MV_CPTEINSUMOS", "V_MV_STOCK", "V_MV_CPTE_OBSERV", "MV_ASIENTOS", "MV_ASIENTOSCCOSTO", "MV_APLICACION",
                        "V_MV_MUTUALES", "MA_CUENTAS_SALDOS", "V_MV_CTROL_CPTE", "V_MV_RESERVAS", "MA_CLAVEPIN"}
                .contains(t))
            continue;
        EXPECT_EQ(despues[i], antes[i]);
    }
    EXPECT_EQ(Texto("SELECT string_agg(btrim(TC) || btrim(IDCOMPROBANTE), ',' ORDER BY TC, IDCOMPROBANTE) FROM V_MV_CPTE WHERE TC = 'FC'"),
              "FC000100000032A,FC000100000033A,FC000300000042B");
    // The approval is spent, and never another document's.
    Rechazadas(c, {{"otra vez con la misma aprobacion",
                    {Toma("A00000030"), "DELETE FROM V_MV_CPTEINSUMOS WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000032A'",
                     "DELETE FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000032A'", "SELECT zq_anula_comprobante('FC', '000100000032A')"}}});
}

// Where the desks keep the accounts' balances (a point of sale against a central server), the
// removal takes back what the invoice's save moved on the account's row and on its seller's:
// one that leaves either as it was is refused, and nothing moves.
TEST_F(AnulacionEnServidor, DondeSeLlevanLosSaldosLaQuitaLosDevuelve) {
    const QString saldos = QStringLiteral("SELECT string_agg(btrim(IDVENDEDOR) || ':' || (SALDO::numeric(19, 2))::text, ',' ORDER BY IDVENDEDOR) "
                                          "FROM MA_CUENTAS_SALDOS WHERE CUENTA = 'CLI00001'");
    const QString antes = Texto(saldos);
    // Invoice 34A of seller 1, unpaid, saved by another desk with its move of both rows.
    Admin({"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'TPV_SERVER', 'CENTRAL', '')", "BEGIN",
           "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, IDVENDEDOR) VALUES ('FC', '000100000034A', 0, 'CLI00001', "
           "1210, '   1')",
           "UPDATE MA_CUENTAS_SALDOS SET SALDO = SALDO + 1210 WHERE CUENTA = 'CLI00001' AND IDVENDEDOR IN ('', '   1')", "COMMIT",
           Aprobada("04", "FC", "000100000034A", "SUPERVISOR")});
    if (HasFatalFailure()) return;
    Conexion c;
    Entra(c);
    const auto quita = [](const char* saldo) {
        QStringList s{Toma("A00000034"), "DELETE FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000034A' AND IDCOMPLEMENTO = 0"};
        if (*saldo) s << QString::fromLatin1(saldo);
        return s << QStringLiteral("SELECT zq_anula_comprobante('FC', '000100000034A')");
    };
    Rechazadas(c, {
        {"sin el saldo", quita("")},
        {"sin el saldo del vendedor", quita("UPDATE MA_CUENTAS_SALDOS SET SALDO = SALDO - 1210 WHERE CUENTA = 'CLI00001' AND IDVENDEDOR = ''")},
        {"sin el saldo de la cuenta", quita("UPDATE MA_CUENTAS_SALDOS SET SALDO = SALDO - 1210 WHERE CUENTA = 'CLI00001' AND IDVENDEDOR = '   1'")},
        {"el saldo tocado sin moverlo", quita("UPDATE MA_CUENTAS_SALDOS SET SALDO = SALDO + 0 WHERE CUENTA = 'CLI00001' AND IDVENDEDOR IN ('', '   1')")},
        {"el saldo de mas", quita("UPDATE MA_CUENTAS_SALDOS SET SALDO = SALDO - 2420 WHERE CUENTA = 'CLI00001' AND IDVENDEDOR IN ('', '   1')")},
    });
    EXPECT_EQ(RechazoTransaccion(c, quita("UPDATE MA_CUENTAS_SALDOS SET SALDO = SALDO - 1210 WHERE CUENTA = 'CLI00001' AND IDVENDEDOR IN ('', '   1')")),
              QString());
    EXPECT_EQ(Texto(saldos), antes);
}

// What an annulment takes back of a balance is what the document's save moved there, as the
// server recorded it, whatever the desks keep: a save that left the balance alone is annulled
// without touching it (a clerk's invoice annulled in place does not wipe what the customer owes,
// nor a credit note raise it), and one that moved it is annulled only by taking that back, once.
TEST_F(AnulacionEnServidor, LaAnulacionDevuelveDelSaldoSoloLoQueSuGrabacionMovio) {
    const QString saldo = QStringLiteral("SELECT (SALDO::numeric(19, 2))::text FROM MA_CUENTAS_SALDOS WHERE CUENTA = 'CLI00001' AND IDVENDEDOR = ''");
    const QString antes = Texto(saldo);
    const auto mueve = [](const char* importe) {
        return QStringLiteral("UPDATE MA_CUENTAS_SALDOS SET SALDO = SALDO + (%1) WHERE CUENTA = 'CLI00001' AND IDVENDEDOR = ''").arg(QLatin1String(importe));
    };
    const auto conSaldo = [&](QStringList s, const char* importe) {
        s.insert(s.size() - 1, mueve(importe));
        return s;
    };
    Conexion c;
    Entra(c);
    // An invoice of 15,300.00 and a credit note of 700.00 saved without moving the balance.
    ASSERT_EQ(RechazoTransaccion(c, Graba("FC", "000100000126A", 251, "15300")), QString());
    Rechazadas(c, {{"la factura que no movio el saldo, bajandolo", AnulaEnSuLugar("FC", "000100000126A", "0", {mueve("-15300")})},
                   {"con el saldo del vendedor", AnulaEnSuLugar("FC", "000100000126A", "0",
                                                                {"UPDATE MA_CUENTAS_SALDOS SET SALDO = SALDO - 15300 WHERE CUENTA = 'CLI00001'"})}});
    EXPECT_EQ(RechazoTransaccion(c, AnulaEnSuLugar("FC", "000100000126A")), QString());
    EXPECT_EQ(Texto(saldo), antes);
    QStringList nota = Graba("NC", "000100000013A", 252, "700");
    // (a credit note brings its goods back)
    nota.replaceInStrings(QStringLiteral("'ART0001', -1, 0)"), QStringLiteral("'ART0001', 1, 0)"));
    ASSERT_EQ(RechazoTransaccion(c, nota), QString());
    Rechazadas(c, {{"la nota que no movio el saldo, subiendolo", AnulaEnSuLugar("NC", "000100000013A", "0", {mueve("700")})}});
    EXPECT_EQ(RechazoTransaccion(c, AnulaEnSuLugar("NC", "000100000013A")), QString());
    EXPECT_EQ(Texto(saldo), antes);

    // An invoice of 5,000.00 whose save moved the balance by it.
    ASSERT_EQ(RechazoTransaccion(c, conSaldo(Graba("FC", "000100000127A", 253, "5000"), "5000")), QString());
    Rechazadas(c, {{"sin devolver el saldo", AnulaEnSuLugar("FC", "000100000127A")},
                   {"devolviendo menos", AnulaEnSuLugar("FC", "000100000127A", "0", {mueve("-4000")})},
                   {"devolviendo mas", AnulaEnSuLugar("FC", "000100000127A", "0", {mueve("-15300")})}});
    EXPECT_EQ(RechazoTransaccion(c, AnulaEnSuLugar("FC", "000100000127A", "0", {mueve("-5000")})), QString());
    EXPECT_EQ(Texto(saldo), antes);
    // Annulled, its removal with the approval gives nothing back a second time.
    Admin({Aprobada("04", "FC", "000100000127A", "SUPERVISOR")});
    const QString ticket = QStringLiteral(" WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000127A'");
    const QStringList quita{Toma("A00000127"), "DELETE FROM V_MV_STOCK" + ticket, "DELETE FROM V_MV_CPTEINSUMOS" + ticket,
                            "DELETE FROM V_MV_CPTE" + ticket, "DELETE FROM MV_ASIENTOS WHERE TC = 'FC' AND NUMERO = '00000127'",
                            "SELECT zq_anula_comprobante('FC', '000100000127A')"};
    Rechazadas(c, {{"quitada tras anularla, devolviendo el saldo otra vez", conSaldo(quita, "-5000")}});
    EXPECT_EQ(RechazoTransaccion(c, quita), QString());
    EXPECT_EQ(Texto(saldo), antes);
}

// One save of several documents of a customer: each annulment takes back its own part of what
// that save moved, so the balance ends where it was when all are gone, and never crosses another's.
TEST_F(AnulacionEnServidor, VariosComprobantesDeUnaGrabacionDevuelvenCadaUnoLoSuyo) {
    const QString saldo = QStringLiteral("SELECT (SALDO::numeric(19, 2))::text FROM MA_CUENTAS_SALDOS WHERE CUENTA = 'CLI00001' AND IDVENDEDOR = ''");
    const QString antes = Texto(saldo);
    // Invoice 35A of 1,000.00 and credit note 36A of 400.00, saved together: 600.00 up.
    Admin({"BEGIN",
           "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('FC', '000100000035A', 0, 'CLI00001', 1000), "
           "('NC', '000100000036A', 0, 'CLI00001', 400)",
           "UPDATE MA_CUENTAS_SALDOS SET SALDO = SALDO + 600 WHERE CUENTA = 'CLI00001' AND IDVENDEDOR = ''", "COMMIT",
           Aprobada("04", "FC", "000100000035A", "SUPERVISOR"), Aprobada("04", "NC", "000100000036A", "SUPERVISOR")});
    if (HasFatalFailure()) return;
    Conexion c;
    Entra(c);
    const auto quita = [](const char* tc, const char* id, const char* importe) {
        QStringList s{QStringLiteral("UPDATE MA_CLAVEPIN SET CONSUMIDA = 1 WHERE IDSOLICITUD = 'A%1'").arg(QLatin1String(id).mid(4, 8)),
                      QStringLiteral("DELETE FROM V_MV_CPTE WHERE TC = '%1' AND IDCOMPROBANTE = '%2' AND IDCOMPLEMENTO = 0").arg(QLatin1String(tc),
                                                                                                                              QLatin1String(id))};
        if (*importe)
            s << QStringLiteral("UPDATE MA_CUENTAS_SALDOS SET SALDO = SALDO + (%1) WHERE CUENTA = 'CLI00001' AND IDVENDEDOR = ''").arg(QLatin1String(importe));
        return s << QStringLiteral("SELECT zq_anula_comprobante('%1', '%2')").arg(QLatin1String(tc), QLatin1String(id));
    };
    Rechazadas(c, {{"la nota sin devolver su parte", quita("NC", "000100000036A", "")},
                   {"la nota devolviendo lo de la grabacion entera", quita("NC", "000100000036A", "-600")},
                   {"la nota devolviendo al reves", quita("NC", "000100000036A", "-400")},
                   {"la factura devolviendo lo de la grabacion entera", quita("FC", "000100000035A", "-600")}});
    EXPECT_EQ(RechazoTransaccion(c, quita("NC", "000100000036A", "400")), QString());
    Rechazadas(c, {{"la factura devolviendo lo que quedaba antes", quita("FC", "000100000035A", "-600")}});
    EXPECT_EQ(RechazoTransaccion(c, quita("FC", "000100000035A", "-1000")), QString());
    EXPECT_EQ(Texto(saldo), antes);
}

// The undo without approval: only the document this connection's last save stored, once, before
// its next save, annulled where it stands, the server writing its audit row. Nothing else this
// clerk saved earlier, nor by another road.
TEST_F(AnulacionEnServidor, SinAprobacionSoloElUltimoGuardadoSeAnulaEnSuLugarUnaVez) {
    Conexion c, otra;
    Entra(c);
    Entra(otra);
    // An order, then a cash sale of 5,000.00 saved by this connection.
    ASSERT_EQ(RechazoTransaccion(c, Graba("NP", "000100000046X", 0, "5000")), QString());
    ASSERT_EQ(RechazoTransaccion(c, Graba("FC", "000100000126A", 251, "5000")), QString());
    const QString ticket = QStringLiteral(" WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000126A'");
    Rechazadas(otra, {{"desde otra conexion del mismo usuario", AnulaEnSuLugar("FC", "000100000126A")}});
    Rechazadas(c, {
        {"quitado en lugar de anulado",
         {"DELETE FROM V_MV_STOCK" + ticket, "DELETE FROM V_MV_CPTEINSUMOS" + ticket, "DELETE FROM V_MV_CPTE" + ticket,
          "DELETE FROM MV_ASIENTOS WHERE TC = 'FC' AND NUMERO = '00000126'", "SELECT zq_anula_comprobante('FC', '000100000126A')"}},
        {"el pedido guardado antes", AnulaEnSuLugar("NP", "000100000046X")},
        {"con importes que no son cero", AnulaEnSuLugar("FC", "000100000126A", "100")},
        {"su cabecera con otro importe", AnulaEnSuLugar("FC", "000100000126A", "0", {"UPDATE V_MV_CPTE SET IMPORTE = 100" + ticket})},
        {"con el asiento de otro", AnulaEnSuLugar("FC", "000100000126A", "0", {"UPDATE MV_ASIENTOS SET IMPORTE = 0 WHERE TC = 'FC' AND NUMERO = '00000032'"})},
        {"con el saldo", AnulaEnSuLugar("FC", "000100000126A", "0", {"UPDATE MA_CUENTAS_SALDOS SET SALDO = 0 WHERE CUENTA = 'CLI00001'"})},
        {"sin anular su cabecera", AnulaEnSuLugar("FC", "000100000126A").mid(1)},
        {"sin anular su asiento", QStringList{AnulaEnSuLugar("FC", "000100000126A")[0]} + AnulaEnSuLugar("FC", "000100000126A").mid(2)},
        // rewritten to 100.00 and its entry with it, then removed
        {"reescrito a 100",
         {"DELETE FROM V_MV_CPTEINSUMOS" + ticket, "DELETE FROM V_MV_CPTE" + ticket, "DELETE FROM MV_ASIENTOS WHERE TC = 'FC' AND NUMERO = '00000126'",
          "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('FC', '000100000126A', 0, 'CLI00001', 100)",
          Renglon("FC", "000100000126A", 251, 1, "CLI00001", "D", "100"), Renglon("FC", "000100000126A", 251, 2, "4.1.01", "H", "100"),
          "SELECT zq_anula_comprobante('FC', '000100000126A')"}},
        {"un asiento de 5000 bajo el pedido",
         {Renglon("NP", "000100000046X", 252, 1, "CLI00001", "H", "5000"), Renglon("NP", "000100000046X", 252, 2, "1.1.01", "D", "5000"),
          "SELECT zq_anula_comprobante('NP', '000100000046X')"}},
        {"dos veces en una transaccion", AnulaEnSuLugar("FC", "000100000126A") + AnulaEnSuLugar("FC", "000100000126A")},
    });
    // Annulled in a savepoint undone, it still may be once; then never again.
    EXPECT_EQ(RechazoTransaccion(c, QStringList{"SAVEPOINT s"} + AnulaEnSuLugar("FC", "000100000126A") + QStringList{"ROLLBACK TO SAVEPOINT s"} +
                                        AnulaEnSuLugar("FC", "000100000126A")),
              QString());
    EXPECT_EQ(Cuenta("SELECT ANULADA FROM V_MV_CPTE" + ticket), 1);
    EXPECT_EQ(Cuenta("SELECT count(*) FROM V_MV_STOCK WHERE IDCOMPROBANTE = '000100000126A' AND ANULADO = 1"), 1);
    EXPECT_EQ(Texto("SELECT string_agg(IMPORTE::text, ',') FROM MV_ASIENTOS WHERE TC = 'FC' AND NUMERO = '00000126'"), "0.0000,0.0000");
    EXPECT_EQ(Texto("SELECT string_agg(btrim(TIPO_ACCION) || '|' || btrim(USUARIO) || '|' || btrim(SYSTEMUSER) || '|' || btrim(PROCESO), ',') "
                    "FROM V_MV_CPTEACCIONES" + ticket),
              "B|VENDEDOR1|Error Fiscal|zq_anula_comprobante");
    EXPECT_EQ(Texto("SELECT count(*) FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000046X' AND coalesce(ANULADA, 0) = 0"), "1");
    Rechazadas(c, {{"otra vez", AnulaEnSuLugar("FC", "000100000126A")}});
    // After its next save, the one before is no longer the last.
    ASSERT_EQ(RechazoTransaccion(c, Graba("FC", "000100000127A", 253, "10")), QString());
    Admin({"UPDATE V_MV_CPTE SET ANULADA = 0 WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000126A'"});
    Rechazadas(c, {{"tras la grabacion siguiente", AnulaEnSuLugar("FC", "000100000126A")}});
}

// The re-post after the fiscal printer adjusted the amounts: only the entry of this connection's
// last save, once, removed whole and written again for the same document under the next number,
// claimed, with amounts a printer's rounding moves.
TEST_F(AnulacionEnServidor, ElAsientoVuelveAGrabarseSoloDelUltimoGuardadoYAjustado) {
    Conexion c, otra;
    Entra(c);
    Entra(otra);
    ASSERT_EQ(RechazoTransaccion(c, Graba("NP", "000100000046X", 0, "5000")), QString());
    ASSERT_EQ(RechazoTransaccion(c, Graba("TK", "000100001541X", 301, "5000")), QString());
    const auto reasienta = [](const char* tc, const char* id, int numero, const QStringList& filas, bool reclama = true) {
        const QString k = QString::fromLatin1(id);
        QStringList s{QStringLiteral("DELETE FROM MV_ASIENTOS WHERE TC = '%1' AND SUCURSAL = '%2' AND NUMERO = '%3' AND LETRA = '%4'")
                          .arg(QLatin1String(tc), k.left(4), k.mid(4, 8), k.mid(12, 1))};
        if (reclama)
            s << QStringLiteral("INSERT INTO MV_ASIENTOS_NUMEROS (MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\") VALUES (12, 2026, 'VTA', %1)")
                     .arg(numero);
        return s << filas << QStringLiteral("SELECT zq_reasienta_comprobante('%1', '%2')").arg(QLatin1String(tc), k);
    };
    const auto ajustado = [](int numero, const char* debe, const char* haber) {
        return QStringList{Renglon("TK", "000100001541X", numero, 1, "CLI00001", "D", debe), Renglon("TK", "000100001541X", numero, 2, "4.1.01", "H", haber)};
    };
    Rechazadas(otra, {{"desde otra conexion", reasienta("TK", "000100001541X", 302, ajustado(302, "5000.01", "5000.01"))}});
    Rechazadas(c, {
        {"10000 a 200", reasienta("TK", "000100001541X", 302, ajustado(302, "100", "100"))},
        {"el cliente por otra cuenta",
         reasienta("TK", "000100001541X", 302, {Renglon("TK", "000100001541X", 302, 1, "1.1.01", "D", "5000"), ajustado(302, "0", "5000")[1]})},
        {"sin balancear", reasienta("TK", "000100001541X", 302, ajustado(302, "5000", "4999.5"))},
        {"un numero mas alla del proximo", reasienta("TK", "000100001541X", 99999999, ajustado(99999999, "5000.01", "5000.01"))},
        {"sin reclamar su numero", reasienta("TK", "000100001541X", 302, ajustado(302, "5000.01", "5000.01"), false)},
        {"reclamando otro numero", reasienta("TK", "000100001541X", 303, ajustado(302, "5000.01", "5000.01"))},
        {"con el numero que ya tenia", reasienta("TK", "000100001541X", 301, ajustado(301, "5000.01", "5000.01"))},
        {"con filas de otro comprobante",
         reasienta("TK", "000100001541X", 302, ajustado(302, "5000.01", "5000.01") << Renglon("TK", "000100001542X", 302, 3, "4.1.01", "H", "0"))},
        {"quitando el asiento de otro",
         reasienta("TK", "000100001541X", 302, ajustado(302, "5000.01", "5000.01") << "DELETE FROM MV_ASIENTOS WHERE TC = 'FC' AND NUMERO = '00000032'")},
        {"dejando una fila del anterior",
         QStringList{"DELETE FROM MV_ASIENTOS WHERE TC = 'TK' AND NUMERO = '00001541' AND SECUENCIA = 1"} +
             reasienta("TK", "000100001541X", 302, ajustado(302, "5000.01", "5000.01")).mid(1)},
        {"el pedido guardado antes, con 5000", reasienta("NP", "000100000046X", 302, {Renglon("NP", "000100000046X", 302, 1, "CLI00001", "D", "5000"),
                                                                                     Renglon("NP", "000100000046X", 302, 2, "1.1.01", "H", "5000")})},
        // the same entry, but for what the printer adjusted
        {"con una copia de CAE inventada",
         reasienta("TK", "000100001541X", 302, ajustado(302, "5000.01", "5000.01") << "UPDATE MV_ASIENTOS SET NROCAI = '71234567890123', "
                                                                                     "FHVTOCAI = '20261231' WHERE TC = 'TK' AND \"numero asiento\" = 302")},
        {"con otra fecha", reasienta("TK", "000100001541X", 302, ajustado(302, "5000.01", "5000.01") << "UPDATE MV_ASIENTOS SET FECHA = '2026-11-01' "
                                                                                                      "WHERE TC = 'TK' AND \"numero asiento\" = 302")},
        {"con otro nombre", reasienta("TK", "000100001541X", 302, ajustado(302, "5000.01", "5000.01") << "UPDATE MV_ASIENTOS SET CABNOMBRE = 'OTRO "
                                                                                                       "CLIENTE' WHERE TC = 'TK' AND SECUENCIA = 1")},
        {"conciliado", reasienta("TK", "000100001541X", 302, ajustado(302, "5000.01", "5000.01") << "UPDATE MV_ASIENTOS SET CONCILIADO = 1 WHERE "
                                                                                                  "TC = 'TK' AND \"numero asiento\" = 302")},
        {"con el origen de otro comprobante",
         reasienta("TK", "000100001541X", 302, ajustado(302, "5000.01", "5000.01") << "UPDATE MV_ASIENTOS SET TC_ORIGEN = 'FC', CPTE_ORIGEN = "
                                                                                     "'000100000032A' WHERE TC = 'TK' AND \"numero asiento\" = 302")},
        {"con otro detalle", reasienta("TK", "000100001541X", 302, ajustado(302, "5000.01", "5000.01") << "UPDATE MV_ASIENTOS SET DETALLE = 'Pagado' "
                                                                                                       "WHERE TC = 'TK' AND \"numero asiento\" = 302")},
        {"con dos cuentas nuevas de 0.99",
         reasienta("TK", "000100001541X", 302, ajustado(302, "5000", "5000") << Renglon("TK", "000100001541X", 302, 3, "1.1.01", "D", "0.99")
                                                                            << Renglon("TK", "000100001541X", 302, 4, "4.1.02", "H", "0.99"))},
        {"con el cambio de su cabecera",
         reasienta("TK", "000100001541X", 302, ajustado(302, "5000.01", "5000.01") << "UPDATE V_MV_CPTE SET IMPORTE = 100 WHERE TC = 'TK' AND IDCOMPROBANTE = '000100001541X'")},
    });
    // Adjusted a cent, under the next number: stored, once.
    EXPECT_EQ(RechazoTransaccion(c, reasienta("TK", "000100001541X", 302, ajustado(302, "5000.01", "5000.01"))), QString());
    EXPECT_EQ(Texto("SELECT string_agg(\"numero asiento\" || ':' || IMPORTE, ',' ORDER BY SECUENCIA) FROM MV_ASIENTOS WHERE TC = 'TK' AND "
                    "NUMERO = '00001541'"),
              "302:5000.0100,302:5000.0100");
    Rechazadas(c, {{"otra vez", reasienta("TK", "000100001541X", 303, ajustado(303, "5000", "5000"))},
                   {"y anulado despues", AnulaEnSuLugar("TK", "000100001541X")}});
}

// Another customer's stored receipt, tied to the clerk's own invoice by rows a save once let
// through (its header naming the receipt as origin, an application "that receipt pays it"): no
// annulment of the invoice removes it or empties its entry, by any road; the invoice's own
// undo, without it, stands.
TEST_F(AnulacionEnServidor, ElReciboDeOtroClienteNoSeVaConLaFacturaQueLoNombra) {
    Admin({"INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('CBCT', '000100000061X', 0, 'CLI00002', 1210)",
           Renglon("CB", "000100000061X", 95, 1, "1.1.01", "D", "1210"), Renglon("CB", "000100000061X", 95, 2, "CLI00002", "H", "1210"),
           Aplicacion("CBCT", "000100000061X", "FC", "000300000042B")});
    Conexion c;
    Entra(c);
    const char* id = "000100000126B";
    ASSERT_EQ(RechazoTransaccion(c, Graba("FC", id, 251, "1210") << "SELECT zq_cae_marca('FC', '000100000126B', 6, 'Sin enviar', 2)"), QString());
    Admin({"UPDATE V_MV_CPTE SET TCORIGEN = 'CBCT', COMPROBANTEORIGEN = '000100000061X' WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000126B'",
           Aplicacion("FC", "000100000126B", "CBCT", "000100000061X"), Aprobada("04", "FC", id, "SUPERVISOR")});
    const QString recibo = QStringLiteral(" WHERE TC = 'CBCT' AND IDCOMPROBANTE = '000100000061X'");
    const QStringList suRecibo = QStringList{"DELETE FROM V_MV_CPTE" + recibo}
                                 << SinAsiento("a.TC IN ('CBCT', 'CB') AND a.SUCURSAL = '0001' AND a.NUMERO = '00000061' AND a.LETRA = 'X'");
    const QString vaciado = QStringLiteral("UPDATE MV_ASIENTOS SET IMPORTE = 0 WHERE TC = 'CB' AND NUMERO = '00000061'");
    // The invoice's removal, as the desk writes it, with `extra` before the road.
    const auto quita = [](const QStringList& previas, const QStringList& extra) {
        QStringList s = previas;
        for (const char* t : {"V_MV_STOCK", "V_MV_CPTEINSUMOS", "V_MV_CPTE"})
            s << QStringLiteral("DELETE FROM %1 WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000126B'").arg(QLatin1String(t));
        s << "DELETE FROM MV_APLICACION WHERE TCO_ORIGEN = 'FC' AND IDCOMPROBANTE_ORIGEN = '000100000126B'"
          << "DELETE FROM MV_APLICACION WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000126B'"
          << SinAsiento("a.TC = 'FC' AND a.SUCURSAL = '0001' AND a.NUMERO = '00000126' AND a.LETRA = 'B'");
        return s << extra << QStringLiteral("SELECT zq_anula_comprobante('FC', '000100000126B')");
    };
    const QStringList refusal{"SELECT zq_cae_resuelve('FC', '000100000126B', 'Rechazado')"};
    const QStringList approval{Toma("A00000126")};
    Rechazadas(c, {
        {"quitada tras el rechazo, con el recibo", quita(refusal, suRecibo)},
        {"quitada tras el rechazo, vaciando su asiento", quita(refusal, {vaciado})},
        {"quitada con la aprobacion, con el recibo", quita(approval, suRecibo)},
        {"quitada con la aprobacion, con la cabecera del recibo", quita(approval, {suRecibo[0]})},
    });
    // Its undo after the refusal, without that receipt: the invoice goes, the receipt stays whole.
    const QString antes = Texto("SELECT string_agg(t::text, '|' ORDER BY t::text) FROM MV_ASIENTOS t WHERE TC = 'CB' AND NUMERO = '00000061'");
    EXPECT_EQ(RechazoTransaccion(c, quita(refusal, {})), QString());
    EXPECT_EQ(Cuenta("SELECT count(*) FROM V_MV_CPTE WHERE IDCOMPROBANTE = '000100000126B'"), 0);
    EXPECT_EQ(Cuenta("SELECT count(*) FROM V_MV_CPTE" + recibo), 1);
    EXPECT_EQ(Texto("SELECT string_agg(t::text, '|' ORDER BY t::text) FROM MV_ASIENTOS t WHERE TC = 'CB' AND NUMERO = '00000061'"), antes);

    // The fiscal printer's undo of the next invoice tied so: annulled where it stands, the
    // receipt's entry as it was.
    ASSERT_EQ(RechazoTransaccion(c, Graba("FC", "000100000128A", 253, "5000")), QString());
    Admin({"UPDATE V_MV_CPTE SET TCORIGEN = 'CBCT', COMPROBANTEORIGEN = '000100000061X' WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000128A'",
           Aplicacion("FC", "000100000128A", "CBCT", "000100000061X")});
    Rechazadas(c, {{"en su lugar, vaciando su asiento", AnulaEnSuLugar("FC", "000100000128A", "0", {vaciado})}});
    EXPECT_EQ(RechazoTransaccion(c, AnulaEnSuLugar("FC", "000100000128A")), QString());
    EXPECT_EQ(Cuenta("SELECT ANULADA FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000128A'"), 1);
    EXPECT_EQ(Texto("SELECT string_agg(t::text, '|' ORDER BY t::text) FROM MV_ASIENTOS t WHERE TC = 'CB' AND NUMERO = '00000061'"), antes);
    EXPECT_EQ(Texto("SELECT string_agg(btrim(TC) || btrim(IDCOMPROBANTE) || '>' || btrim(IDCOMPROBANTE_ORIGEN), ',') FROM MV_APLICACION "
                    "WHERE IDCOMPROBANTE = '000100000061X'"),
              "CBCT000100000061X>000300000042B");
    // The server's audit row is the invoice's alone.
    EXPECT_EQ(Cuenta("SELECT count(*) FROM V_MV_CPTEACCIONES WHERE IDCOMPROBANTE = '000100000061X'"), 0);
}

// Another user's finished order the clerk's own invoice names, from which it took nothing: no
// annulment of the invoice opens it again nor gives its lines back what it never took.
TEST_F(AnulacionEnServidor, ElPedidoDeOtroNoSeReabreNiRecibeLoQueLaFacturaNoTomo) {
    Admin({"INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, FINALIZADA, FECHAFINALIZACION) VALUES ('NP', '000100000052X', 0, "
           "'CLI00001', 1, '2026-12-01')",
           "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, CANTIDADAFACTURAR, CANTIDADPREPARADA) "
           "VALUES ('NP', '000100000052X', 0, 1, 'ART0001', 10, 0, 10)"});
    Conexion c;
    Entra(c);
    const char* id = "000100000127B";
    QStringList graba = Graba("FC", id, 251, "1210");
    // (ten of the article at 100, listed so: the same 1,210 with VAT)
    Admin(ListaAlPrecioSql({QStringLiteral("ART0001")}, QStringLiteral("100")));
    graba.insert(graba.size() - 1, QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET CANTIDAD = 10, IMPORTE_S_IVA = 100 WHERE TC = 'FC' "
                                                  "AND IDCOMPROBANTE = '000100000127B'"));
    graba.insert(graba.size() - 1, QStringLiteral("UPDATE V_MV_CPTE SET TCORIGEN = 'NP', COMPROBANTEORIGEN = '000100000052X' WHERE TC = 'FC' "
                                                  "AND IDCOMPROBANTE = '000100000127B'"));
    ASSERT_EQ(RechazoTransaccion(c, graba << "SELECT zq_cae_marca('FC', '000100000127B', 6, 'Sin enviar', 2)"), QString());
    Admin({Aplicacion("FC", "000100000127B", "NP", "000100000052X"), Aprobada("04", "FC", id, "SUPERVISOR")});
    const QString pedido = QStringLiteral(" WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000052X'");
    const QString reabre = "UPDATE V_MV_CPTE SET FINALIZADA = 0, FECHAFINALIZACION = NULL" + pedido;
    const QString soloReabre = "UPDATE V_MV_CPTE SET FINALIZADA = 0" + pedido;
    const QString devuelve = "UPDATE V_MV_CPTEINSUMOS SET CANTIDADAFACTURAR = 10, CANTIDADPREPARADA = 0, RECEPCION = 0" + pedido;
    const auto quita = [](const QStringList& previas, const QStringList& extra) {
        QStringList s = previas;
        for (const char* t : {"V_MV_STOCK", "V_MV_CPTEINSUMOS", "V_MV_CPTE"})
            s << QStringLiteral("DELETE FROM %1 WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000127B'").arg(QLatin1String(t));
        s << "DELETE FROM MV_APLICACION WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000127B'"
          << SinAsiento("a.TC = 'FC' AND a.SUCURSAL = '0001' AND a.NUMERO = '00000127' AND a.LETRA = 'B'");
        return s << extra << QStringLiteral("SELECT zq_anula_comprobante('FC', '000100000127B')");
    };
    const QStringList refusal{"SELECT zq_cae_resuelve('FC', '000100000127B', 'Rechazado')"};
    const QStringList approval{Toma("A00000127")};
    Rechazadas(c, {
        {"tras el rechazo, reabierto y devuelto", quita(refusal, {devuelve, reabre})},
        {"tras el rechazo, devuelto", quita(refusal, {devuelve})},
        {"tras el rechazo, reabierto", quita(refusal, {soloReabre})},
        {"tras el rechazo, sin fecha de fin", quita(refusal, {"UPDATE V_MV_CPTE SET FECHAFINALIZACION = NULL" + pedido})},
        {"con la aprobacion, reabierto y devuelto", quita(approval, {devuelve, reabre})},
        {"con la aprobacion, reabierto", quita(approval, {reabre})},
    });
    const QString antes = Texto("SELECT string_agg(t::text, '|' ORDER BY t::text) FROM V_MV_CPTEINSUMOS t" + pedido) +
                          Texto("SELECT FINALIZADA || '/' || FECHAFINALIZACION FROM V_MV_CPTE" + pedido);
    EXPECT_EQ(RechazoTransaccion(c, quita(refusal, {})), QString());
    EXPECT_EQ(Cuenta("SELECT count(*) FROM V_MV_CPTE WHERE IDCOMPROBANTE = '000100000127B'"), 0);
    EXPECT_EQ(Texto("SELECT string_agg(t::text, '|' ORDER BY t::text) FROM V_MV_CPTEINSUMOS t" + pedido) +
                  Texto("SELECT FINALIZADA || '/' || FECHAFINALIZACION FROM V_MV_CPTE" + pedido),
              antes);
}

// Two saves of one transaction are two saves: the first takes the whole order, the second names
// it and takes nothing. The second's undo (after the tax authority's refusal, or with its
// approval) gives back nothing of the order while the first stands; the first's, approved, gives
// back what it took.
TEST_F(AnulacionEnServidor, DosGrabacionesDeUnaTransaccionSoloDevuelvenLoQueTomoCadaUna) {
    Admin({"INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, FINALIZADA) VALUES ('NP', '000100000053X', 0, 'CLI00001', 0)",
           "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, CANTIDADAFACTURAR, CANTIDADPREPARADA) "
           "VALUES ('NP', '000100000053X', 0, 1, 'ART0001', 10, 10, 0)"});
    Conexion c;
    Entra(c);
    const QString pedido = QStringLiteral(" WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000053X'");
    // Each invoice of 10 of the order's article, naming it; the first takes its line and closes it.
    const auto conPedido = [&](QStringList graba, const char* id, bool toma) {
        const QString k = QString::fromLatin1(id);
        graba.insert(graba.size() - 1, QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET CANTIDAD = 10 WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(k));
        graba.insert(graba.size() - 1, QStringLiteral("UPDATE V_MV_CPTE SET TCORIGEN = 'NP', COMPROBANTEORIGEN = '000100000053X' WHERE TC = 'FC' "
                                                      "AND IDCOMPROBANTE = '%1'").arg(k));
        if (toma) {
            graba.insert(graba.size() - 1, "UPDATE V_MV_CPTEINSUMOS SET CANTIDADAFACTURAR = 0" + pedido);
            graba.insert(graba.size() - 1, "UPDATE V_MV_CPTE SET FINALIZADA = 1" + pedido);
        }
        return graba;
    };
    // (of no amount: an invoice that carries one is saved with its entry)
    QStringList primera = conPedido(Graba("FC", "000100000130B", 0, "0"), "000100000130B", true);
    // The second's number is the next one: its statements are the first's, renumbered.
    QStringList segunda;
    for (QString x : primera) {
        if (x.contains(QLatin1String("CANTIDADAFACTURAR")) || x.contains(QLatin1String("FINALIZADA"))) continue;
        x.replace(QLatin1String("_ULTIMO_NRO = 131"), QLatin1String("_ULTIMO_NRO = 132"));
        segunda << x.replace(QLatin1String("000100000130B"), QLatin1String("000100000131B")).replace(QLatin1String("'00000130'"), QLatin1String("'00000131'"));
    }
    ASSERT_EQ(RechazoTransaccion(c, primera + segunda << "SELECT zq_cae_marca('FC', '000100000131B', 6, 'Sin enviar', 2)"), QString());
    ASSERT_EQ(Texto("SELECT CANTIDADAFACTURAR::int || '/' || (SELECT FINALIZADA FROM V_MV_CPTE" + pedido + ") FROM V_MV_CPTEINSUMOS" + pedido), "0/1");
    Admin({Aprobada("04", "FC", "000100000131B", "SUPERVISOR"), Aprobada("04", "FC", "000100000130B", "SUPERVISOR")});

    const QString reabre = "UPDATE V_MV_CPTE SET FINALIZADA = 0" + pedido;
    const QString devuelve = "UPDATE V_MV_CPTEINSUMOS SET CANTIDADAFACTURAR = 10" + pedido;
    const auto quita = [](const char* id, const QStringList& previas, const QStringList& extra) {
        QStringList s = previas;
        for (const char* t : {"V_MV_STOCK", "V_MV_CPTEINSUMOS", "V_MV_CPTE"})
            s << QStringLiteral("DELETE FROM %1 WHERE TC = 'FC' AND IDCOMPROBANTE = '%2'").arg(QLatin1String(t), QLatin1String(id));
        s << QStringLiteral("DELETE FROM MV_APLICACION WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(QLatin1String(id));
        return s << extra << QStringLiteral("SELECT zq_anula_comprobante('FC', '%1')").arg(QLatin1String(id));
    };
    const QStringList refusal{"SELECT zq_cae_resuelve('FC', '000100000131B', 'Rechazado')"};
    const QStringList approval{Toma("A00000131")};
    Rechazadas(c, {
        {"tras el rechazo, devuelto y reabierto", quita("000100000131B", refusal, {devuelve, reabre})},
        {"tras el rechazo, devuelto", quita("000100000131B", refusal, {devuelve})},
        {"tras el rechazo, reabierto", quita("000100000131B", refusal, {reabre})},
        {"con la aprobacion, devuelto y reabierto", quita("000100000131B", approval, {devuelve, reabre})},
        {"en su lugar, devuelto", AnulaEnSuLugar("FC", "000100000131B", "0", {devuelve, reabre})},
    });
    // The second's undo as the desk writes it: the order stays as the first left it.
    EXPECT_EQ(RechazoTransaccion(c, quita("000100000131B", refusal, {})), QString());
    EXPECT_EQ(Cuenta("SELECT count(*) FROM V_MV_CPTE WHERE IDCOMPROBANTE = '000100000131B'"), 0);
    EXPECT_EQ(Texto("SELECT CANTIDADAFACTURAR::int || '/' || (SELECT FINALIZADA FROM V_MV_CPTE" + pedido + ") FROM V_MV_CPTEINSUMOS" + pedido), "0/1");
    // The first's removal, approved, opens the order with what it took.
    EXPECT_EQ(RechazoTransaccion(c, quita("000100000130B", {Toma("A00000130")}, {devuelve, reabre})), QString());
    EXPECT_EQ(Texto("SELECT CANTIDADAFACTURAR::int || '/' || (SELECT FINALIZADA FROM V_MV_CPTE" + pedido + ") FROM V_MV_CPTEINSUMOS" + pedido), "10/0");
}

// A receipt saved with two invoices, that pays part of each: no annulment of either takes it with
// it, nor empties its entry, while it pays the other.
TEST_F(AnulacionEnServidor, ElReciboQuePagaOtraFacturaNoSeVaNiSeVaciaConUna) {
    Conexion c;
    Entra(c);
    // The numbers the save takes: the receipt's, and the other invoice's under letter A.
    Admin({QStringLiteral("UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 16 WHERE CODIGO = '%1' AND TALONARIO = 1")
               .arg(Texto("SELECT zq_codigo_numeracion('CBCT')")),
           QStringLiteral("UPDATE V_TA_CPTE SET A_ULTIMO_NRO = 141 WHERE CODIGO = '%1' AND TALONARIO = 1")
               .arg(Texto("SELECT zq_codigo_numeracion('FC')"))});
    QStringList graba = Graba("FC", "000100000140B", 252, "1000");
    QStringList otra;
    for (QString x : graba) {
        if (!x.startsWith(QLatin1String("INSERT INTO V_MV_"))) continue;
        // (of the same 1,000 its line charges; the receipt pays 1 of it)
        otra << x.replace(QLatin1String("000100000140B"), QLatin1String("000100000141A"))
                    .replace(QLatin1String("'00000140', 'B'"), QLatin1String("'00000141', 'A'"));
    }
    otra << "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, SUCURSAL, NUMERO, LETRA) VALUES ('CBCT', '000100000016X', 0, "
            "'CLI00001', 1000, '0001', '00000016', 'X')"
         << "INSERT INTO MV_ASIENTOS_NUMEROS (MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\") VALUES (12, 2026, 'VTA', 253)"
         << Renglon("CB", "000100000016X", 253, 1, "1.1.01", "D", "1000") << Renglon("CB", "000100000016X", 253, 2, "CLI00001", "H", "1000")
         << "INSERT INTO MV_ASIENTOS_NUMEROS (MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\") VALUES (12, 2026, 'VTA', 254)"
         << Renglon("FC", "000100000141A", 254, 1, "CLI00001", "D", "1000") << Renglon("FC", "000100000141A", 254, 2, "4.1.01", "H", "1000")
         << Aplicacion("CBCT", "000100000016X", "FC", "000100000140B", "999") << Aplicacion("CBCT", "000100000016X", "FC", "000100000141A", "1");
    for (const QString& x : otra) graba.insert(graba.size() - 1, x);
    ASSERT_EQ(RechazoTransaccion(c, graba), QString());
    ASSERT_EQ(Cuenta("SELECT count(*) FROM V_MV_CPTE WHERE IDCOMPROBANTE IN ('000100000140B', '000100000141A', '000100000016X')"), 3);
    Admin({Aprobada("04", "FC", "000100000141A", "SUPERVISOR")});
    const QString vacia = QStringLiteral("UPDATE MV_ASIENTOS SET IMPORTE = 0 WHERE TC = 'CB' AND SUCURSAL = '0001' AND NUMERO = '00000016' AND LETRA = 'X'");
    const QString recibo = QStringLiteral(" WHERE TC = 'CBCT' AND IDCOMPROBANTE = '000100000016X'");
    QStringList quita{Toma("A00000141")};
    for (const char* t : {"V_MV_STOCK", "V_MV_CPTEINSUMOS", "V_MV_CPTE"})
        quita << QStringLiteral("DELETE FROM %1 WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000141A'").arg(QLatin1String(t));
    quita << "DELETE FROM MV_APLICACION WHERE TCO_ORIGEN = 'FC' AND IDCOMPROBANTE_ORIGEN = '000100000141A'"
          << SinAsiento("a.TC = 'FC' AND a.SUCURSAL = '0001' AND a.NUMERO = '00000141' AND a.LETRA = 'A'");
    Rechazadas(c, {
        // the save's own, annulled where it stands (the fiscal printer refused it)
        {"en su lugar, vaciando el recibo", AnulaEnSuLugar("FC", "000100000140B", "0", {vacia})},
        {"en su lugar, sin tocar el recibo", AnulaEnSuLugar("FC", "000100000140B")},
        // the other, removed with its approval
        {"quitada con el recibo", quita + SinAsiento("a.TC IN ('CBCT', 'CB') AND a.NUMERO = '00000016' AND a.LETRA = 'X'")
                                      + QStringList{"DELETE FROM V_MV_CPTE" + recibo, "SELECT zq_anula_comprobante('FC', '000100000141A')"}},
        {"quitada sin el recibo", quita + QStringList{"SELECT zq_anula_comprobante('FC', '000100000141A')"}},
    });
    EXPECT_EQ(Texto("SELECT string_agg(IMPORTE::int::text, ',' ORDER BY SECUENCIA) FROM MV_ASIENTOS WHERE TC = 'CB' AND NUMERO = '00000016'"), "1000,1000");
}

// A debit note's annulment puts back only the pending supplier credit note it settled: one its
// header merely names, whose reversal is not in its name, stays as it is.
TEST_F(AnulacionEnServidor, LaNotaDeDebitoSoloDevuelveLaNotaQueConcilio) {
    Admin({Renglon("NCPE", "000100000090A", 280, 1, "PRO00001", "D", "121"), Renglon("NCPE", "000100000090A", 280, 2, "1.4.01", "H", "121"),
           Renglon("AJ", "000100000001X", 281, 1, "1.4.01", "D", "121", ", 'NCPE', '000100000090A'"),
           Renglon("AJ", "000100000001X", 281, 2, "PRO00001", "H", "121", ", 'NCPE', '000100000090A'"),
           "UPDATE MV_ASIENTOS SET CONCILIADO = 1 WHERE TC = 'NCPE'"});
    Conexion c;
    Entra(c);
    QStringList graba = Graba("ND", "000100000009A", 282, "121");
    graba.insert(graba.size() - 1, QStringLiteral("UPDATE V_MV_CPTE SET TCORIGEN = 'NCPE', AP_SUCURSAL = '0001', AP_NUMERO = '00000090', "
                                                  "AP_LETRA = 'A' WHERE TC = 'ND' AND IDCOMPROBANTE = '000100000009A'"));
    ASSERT_EQ(RechazoTransaccion(c, graba), QString());
    const QString nota = QStringLiteral("UPDATE MV_ASIENTOS SET CONCILIADO = 0 WHERE TC = 'NCPE' AND NUMERO = '00000090'");
    const QString generado = QStringLiteral("DELETE FROM MV_ASIENTOS WHERE TC_ORIGEN = 'NCPE' AND CPTE_ORIGEN = '000100000090A'");
    Rechazadas(c, {{"la nota que solo nombra", AnulaEnSuLugar("ND", "000100000009A", "0", {nota})},
                   {"lo generado de esa nota", AnulaEnSuLugar("ND", "000100000009A", "0", {generado})}});
    EXPECT_EQ(RechazoTransaccion(c, AnulaEnSuLugar("ND", "000100000009A")), QString());
    EXPECT_EQ(Texto("SELECT string_agg(btrim(TC) || ':' || CONCILIADO, ',' ORDER BY TC, SECUENCIA) FROM MV_ASIENTOS WHERE TC IN ('NCPE', 'AJ') "
                    "AND \"numero asiento\" IN (280, 281)"),
              "AJ:0,AJ:0,NCPE:1,NCPE:1");
}

// A ticket invoice posts under the invoice's ledger type: another desk's invoice of the same
// number keeps its entry, whatever the ticket's annulment or re-post says.
TEST_F(AnulacionEnServidor, ElAsientoDeOtroComprobanteDelMismoNumeroNoEsDelTicket) {
    Admin({"INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('FC', '000100000200A', 0, 'CLI00001', 5000)",
           Renglon("FC", "000100000200A", 290, 1, "CLI00001", "D", "5000"), Renglon("FC", "000100000200A", 290, 2, "4.1.01", "H", "5000")});
    Conexion c;
    Entra(c);
    // (of no amount, so without an entry of its own)
    ASSERT_EQ(RechazoTransaccion(c, Graba("TKFC", "000100000200A", 0, "0")), QString());
    Rechazadas(c, {
        {"anulado en su lugar con el asiento de la factura",
         AnulaEnSuLugar("TKFC", "000100000200A", "0", {"UPDATE MV_ASIENTOS SET IMPORTE = 0 WHERE TC = 'FC' AND NUMERO = '00000200'"})},
        {"el asiento de la factura vuelto a grabar",
         {"DELETE FROM MV_ASIENTOS WHERE TC = 'FC' AND NUMERO = '00000200'",
          "INSERT INTO MV_ASIENTOS_NUMEROS (MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\") VALUES (12, 2026, 'VTA', 291)",
          Renglon("FC", "000100000200A", 291, 1, "CLI00001", "D", "4999.5"), Renglon("FC", "000100000200A", 291, 2, "4.1.01", "H", "4999.5"),
          "SELECT zq_reasienta_comprobante('TKFC', '000100000200A')"}},
    });
}

// An approval covers what its approver saw: a request of a stored document shows that document's
// customer and total, whatever the clerk wrote in it, and so does the audit row of the approval;
// an approval of a document stored, or changed, after its request was fixed is none of it.
TEST_F(AnulacionEnServidor, LaAutorizacionMuestraElClienteYElImporteGrabadosYSoloCubreEsos) {
    Admin({"INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, SUCURSAL, NUMERO, LETRA) VALUES ('FC', "
           "'000100000125A', 0, 'CLI00003', 12171.34, '0001', '00000125', 'A')",
           "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, SUCURSAL, NUMERO, LETRA) VALUES ('FC', "
           "'000100000128A', 0, 'CLI00003', 700, '0001', '00000128', 'A')"});
    Conexion c, s;
    Entra(c);
    s.Open(Login(QStringLiteral("SUPERVISOR"), QString::fromUtf8(kClaveSupervisor)));
    const auto pide = [&](const char* id, const char* solicitud) {
        const QString sql = QStringLiteral("INSERT INTO MA_CLAVEPIN (TC,IDCOMPROBANTE,IDARTICULO,MOTIVO,CUENTA,FECHASOLICITUD,HORASOLICITUD,"
                                           "MENSAJE_1,IDSOLICITUD,IMPORTE,ENVIADA) VALUES ('FC','%1','','04','CLI00001','30/12/26','01:00',"
                                           "'Anulacion','%2',1.00,0)")
                                .arg(QLatin1String(id), QLatin1String(solicitud));
        ASSERT_EQ(RechazoTransaccion(c, {sql, QStringLiteral("SELECT zq_envia_solicitud('%1')").arg(QLatin1String(solicitud))}), QString());
        ASSERT_EQ(RechazoTransaccion(s, {QStringLiteral("SELECT zq_autoriza_clavepin('%1')").arg(QLatin1String(solicitud))}), QString());
    };
    const auto visto = [&](const char* solicitud) {
        QSqlQuery q(s.bd());
        if (!q.exec(QStringLiteral("SELECT btrim(CUENTA) || ' ' || to_char(IMPORTE, 'FM999999990.00') || ' ' || AUTORIZADO FROM MA_CLAVEPIN "
                                   "WHERE IDSOLICITUD = '%1'").arg(QLatin1String(solicitud))) || !q.next())
            return QString();
        return q.value(0).toString();
    };
    const auto quita = [](const char* id, const char* solicitud) {
        return QStringList{Toma(solicitud), QStringLiteral("DELETE FROM V_MV_CPTE WHERE TC='FC' AND IDCOMPROBANTE='%1'").arg(QLatin1String(id)),
                           QStringLiteral("DELETE FROM MV_APLICACION WHERE TCO_ORIGEN='FC' AND IDCOMPROBANTE_ORIGEN='%1'").arg(QLatin1String(id)),
                           QStringLiteral("SELECT zq_anula_comprobante('FC','%1')").arg(QLatin1String(id))};
    };

    // The clerk wrote another customer and 1.00: the supervisor reads, approves and the audit keeps
    // the stored invoice's.
    pide("000100000125A", "SOLICIT001");
    EXPECT_EQ(visto("SOLICIT001"), QStringLiteral("CLI00003 12171.34 1"));
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_MV_CPTEACCIONES WHERE PROCESO = 'Excepcion autorizada' AND IDCOMPROBANTE = "
                                    "'000100000125A' AND CUENTA = 'CLI00003' AND strpos(SYSTEMUSER::text COLLATE \"C\", 'importe 12171.34,') > 0")),
              1);
    // Asked before the invoice was stored, and approved as it was asked; another desk then
    // stores it. Approved, then another desk changes its total.
    pide("000100000127A", "SOLICIT002");
    EXPECT_EQ(visto("SOLICIT002"), QStringLiteral("CLI00001 1.00 1"));
    Admin({"INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, SUCURSAL, NUMERO, LETRA) VALUES ('FC', "
           "'000100000127A', 0, 'CLI00003', 5000, '0001', '00000127', 'A')"});
    pide("000100000128A", "SOLICIT003");
    EXPECT_EQ(visto("SOLICIT003"), QStringLiteral("CLI00003 700.00 1"));
    Admin({"UPDATE V_MV_CPTE SET IMPORTE = 7000 WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000128A'"});
    Rechazadas(c, {{"asked before it was stored", quita("000100000127A", "SOLICIT002")},
                   {"changed since it was approved", quita("000100000128A", "SOLICIT003")}});
    QSqlQuery q(c.bd());
    q.exec(QStringLiteral("BEGIN"));
    for (const QString& sql : quita("000100000128A", "SOLICIT003"))
        if (!q.exec(sql)) break;
    EXPECT_TRUE(q.lastError().databaseText().contains(
        QStringLiteral("la autorización del supervisor mostraba otro cliente u otro importe que los del comprobante grabado (CLI00003, 7000.00)")))
        << q.lastError().databaseText().toStdString();
    QSqlQuery(c.bd()).exec(QStringLiteral("ROLLBACK"));

    // What was seen is what goes.
    EXPECT_EQ(RechazoTransaccion(c, quita("000100000125A", "SOLICIT001")), QString());
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000125A'")), 0);
}

}  // namespace
