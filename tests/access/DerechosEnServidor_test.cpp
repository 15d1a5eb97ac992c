// The rights the desk checks, checked again by the server where the rows are, tried with psql's
// means on a clerk's own login (VENDEDOR1 of the demo company) and on the logins that hold the
// right: prices and costs, a stored document's removal, an authorised invoice's columns, ledger
// entries and the user of an audit row.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "access/EscritorioEnServidor.h"

namespace {

class DerechosEnServidor : public EscritorioEnServidor {
protected:
    void Entra(Conexion& c, const char* usuario, const char* clave) { c.Open(Login(QString::fromUtf8(usuario), QString::fromUtf8(clave))); }
    // The audit rows of an article: action, user and detail.
    QStringList AuditoriaDe(const char* articulo) {
        Conexion d;
        AbreAdmin(d, base);
        QSqlQuery q(d.bd());
        q.exec(QStringLiteral("SELECT btrim(TIPO_ACCION) || '|' || btrim(USUARIO) || '|' || btrim(SYSTEMUSER) FROM V_MV_CPTEACCIONES "
                              "WHERE TC = 'ART' AND IDCOMPROBANTE = '%1' ORDER BY ID")
                   .arg(QString::fromLatin1(articulo)));
        QStringList r;
        while (q.next()) r << q.value(0).toString();
        return r;
    }
};

// A clerk without the price right changes no price or cost, not even by hand: every price of
// the lists stays. What is no price, the same price again, and a new article with its first
// price (the desk's road for an unknown bar code) need no right. Who holds the right changes a
// price, and the change is audited in their name unless their own audit row of the same
// transaction names it.
TEST_F(DerechosEnServidor, PrecioOCostoSoloConElDerechoDelUsuario) {
    Admin({"UPDATE TA_USUARIOS SET V_MODIFICAPRECIO = 0 WHERE NOMBRE = 'VENDEDOR1'"});
    const QString precios = Texto(QStringLiteral("SELECT sum(PRECIO1) || '/' || count(*) FROM V_MA_PRECIOS"));
    const QString articulos = Texto(QStringLiteral("SELECT sum(PRECIO1) || '/' || sum(COSTO) FROM V_MA_ARTICULOS"));
    Conexion c;
    Entra(c, "VENDEDOR1", kClaveCajero);
    Comprueba(c, {
        {"UPDATE V_MA_PRECIOS SET PRECIO1 = 0.01", true},
        {"UPDATE V_MA_ARTICULOS SET PRECIO1 = 0.01, PRECIO2 = 0.01", true},
        {"UPDATE V_MA_ARTICULOS SET COSTO = 0.01 WHERE IDARTICULO = 'ART0002'", true},
        {"DELETE FROM V_MA_PRECIOS WHERE IDARTICULO = 'ART0002'", true},
        {"INSERT INTO V_MA_PRECIOS (IDARTICULO, IDLISTA, TIPOLISTA, PRECIO1) VALUES ('ART0002', '  99', 'V', 0.01)", true},
        {"UPDATE V_MA_PRECIOS SET PRECIO9 = 1 WHERE IDARTICULO = 'ART0002'", true},
        {"UPDATE V_MA_PRECIOS SET IDLISTA = '  99' WHERE IDARTICULO = 'ART0002'", true},
        // What is not a price, or the article's own price again.
        {"UPDATE V_MA_ARTICULOS SET DESCRIPABREV = 'TORN.' WHERE IDARTICULO = 'ART0002'", false},
        {"UPDATE V_MA_PRECIOS SET PRECIO1 = PRECIO1, NOMBRE = NOMBRE WHERE IDARTICULO = 'ART0002'", false},
        {"UPDATE V_MA_PRECIOS SET COSTO = 3209.19 WHERE IDARTICULO = 'ART0002' AND COSTO IS NULL", false},
    });
    CompruebaTransacciones(c, {
        // A new article and its first price, written and corrected in its own transaction...
        {{"INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, COSTO, PRECIO1) VALUES ('NUEVO01', 'Nuevo', 5, 9)",
          "INSERT INTO V_MA_PRECIOS (IDARTICULO, IDLISTA, TIPOLISTA, COSTO, PRECIO1) VALUES ('NUEVO01', '   1', 'V', 5, 9)",
          "UPDATE V_MA_PRECIOS SET PRECIO1 = 9.5 WHERE IDARTICULO = 'NUEVO01'"},
         false},
        // ... but not the prices of another article with it, nor its own later.
        {{"INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('NUEVO02', 'Otro')",
          "UPDATE V_MA_PRECIOS SET PRECIO1 = 0.01 WHERE IDARTICULO = 'ART0002'"},
         true},
        {{"INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('  NUEVO01', 'Otro')",
          "UPDATE V_MA_PRECIOS SET PRECIO1 = 0.01 WHERE IDARTICULO = 'NUEVO01'"},
         true},
        {{"UPDATE V_MA_PRECIOS SET PRECIO1 = 0.01 WHERE IDARTICULO = 'NUEVO01'"}, true},
        {{"INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('NUEVO03', 'Otro')",
          "UPDATE V_MA_PRECIOS SET IDARTICULO = 'NUEVO03' WHERE IDARTICULO = 'ART0002'"},
         true},
    });
    EXPECT_EQ(Texto(QStringLiteral("SELECT sum(PRECIO1) || '/' || count(*) FROM V_MA_PRECIOS WHERE IDARTICULO <> 'NUEVO01'")), precios);
    EXPECT_EQ(Texto(QStringLiteral("SELECT sum(PRECIO1) || '/' || sum(COSTO) FROM V_MA_ARTICULOS WHERE IDARTICULO <> 'NUEVO01'")),
              articulos);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_MA_ARTICULOS WHERE btrim(IDARTICULO) IN ('NUEVO01', 'NUEVO02', 'NUEVO03')")), 1);
    EXPECT_EQ(Texto(QStringLiteral("SELECT PRECIO1::text FROM V_MA_PRECIOS WHERE IDARTICULO = 'NUEVO01'")), "9.5000");
    // The new article is recorded once, in the clerk's name.
    EXPECT_EQ(AuditoriaDe("NUEVO01").join(QStringLiteral(" / ")), "A|VENDEDOR1|COSTO: NULL -> 5.0000; PRECIO1: NULL -> 9.0000");
    EXPECT_TRUE(AuditoriaDe("ART0002").isEmpty());

    // The supervisor holds the right: the change stands, audited by the server.
    Conexion s;
    Entra(s, "SUPERVISOR", kClaveSupervisor);
    // No desk removes a price row, so no group may, the right or not.
    Comprueba(s, {{"UPDATE V_MA_PRECIOS SET PRECIO1 = 0.01 WHERE IDARTICULO = 'ART0002' AND IDLISTA = '   1'", false},
                  {"DELETE FROM V_MA_PRECIOS WHERE IDARTICULO = 'ART0002' AND IDLISTA = '   1'", true}});
    EXPECT_EQ(AuditoriaDe("ART0002").join(QStringLiteral(" / ")), "M|SUPERVISOR|Lista 1: PRECIO1: 4332.4100 -> 0.0100");
    // The clerk given the right: its own audit row of the change is the only one.
    Admin({"UPDATE TA_USUARIOS SET V_MODIFICAPRECIO = 1 WHERE NOMBRE = 'VENDEDOR1'"});
    CompruebaTransacciones(c, {{{"INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION, FECHAHORA, USUARIO, SYSTEMUSER) "
                                 "VALUES ('ART', 'ART0003', 0, 'M', 'x', 'VENDEDOR1', 'Costo: a -> 1')",
                                 "UPDATE V_MA_ARTICULOS SET COSTO = 1 WHERE IDARTICULO = 'ART0003'"},
                                false}});
    EXPECT_EQ(AuditoriaDe("ART0003").join(QStringLiteral(" / ")), "M|VENDEDOR1|Costo: a -> 1");
    EXPECT_EQ(Texto(QStringLiteral("SELECT COSTO::text FROM V_MA_ARTICULOS WHERE IDARTICULO = 'ART0003'")), "1.0000");
}

// A stored document and the rows that go with it (lines, stock, remarks, its ledger entry and
// the counter receipt that paid it) are removed by an administrator, or in the transaction that
// takes a supervisor's approval of that annulment; neither by a clerk nor by a supervisor
// alone, nor moved to another key, nor with the approval of another document.
TEST_F(DerechosEnServidor, DocumentoGuardadoSoloPorAdministradorOConAnulacionAutorizada) {
    const auto asiento = [](const char* tc, const char* suc, const char* num, const char* letra, int secuencia) {
        return QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, \"numero asiento\", "
                              "SECUENCIA, \"debe-haber\", IMPORTE) VALUES ('%1', '%2', '%3', '%4', 'CLI00001', 12, 90, %5, 'D', 121)")
            .arg(QString::fromLatin1(tc), QString::fromLatin1(suc), QString::fromLatin1(num), QString::fromLatin1(letra))
            .arg(secuencia);
    };
    // Invoice 30A and the receipt that paid it, written by one save.
    QStringList filas{QStringLiteral("BEGIN")};
    for (const char* id : {"000100000030A", "000100000032A"})
        filas << QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('FC', '%1', 0, 'CLI00001', 121)")
                     .arg(QString::fromLatin1(id))
              << QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO) VALUES ('FC', '%1', 0, 1, 'ART0001')")
                     .arg(QString::fromLatin1(id));
    filas << QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO) VALUES ('FC', '000100000030A', 0, 1, 'ART0001')")
          << QStringLiteral("INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, TIPO_OBS) VALUES ('FC', '000100000030A', 0, 1, 'OC')")
          << asiento("FC", "0001", "00000030", "A", 1) << asiento("FC", "0001", "00000030", "A", 2)
          << QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('CBCT', '000100000031X', 0, 'CLI00001', 121)")
          << asiento("CB", "0001", "00000031", "X", 1)
          << QStringLiteral("INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, "
                            "LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE) VALUES ('CBCT', '0001', '00000031', 'X', '000100000031X', 'FC', '0001', "
                            "'00000030', 'A', '000100000030A', 121)")
          << QStringLiteral("COMMIT");
    Admin(filas);
    const auto quedan = [&](const char* tc, const char* id) {
        int n = 0;
        for (const char* t : {"V_MV_CPTE", "V_MV_CPTEINSUMOS", "V_MV_STOCK", "V_MV_CPTE_OBSERV"})
            n += Cuenta(QStringLiteral("SELECT count(*) FROM %1 WHERE TC = '%2' AND IDCOMPROBANTE = '%3'")
                            .arg(QString::fromLatin1(t), QString::fromLatin1(tc), QString::fromLatin1(id)));
        const QString k = QString::fromLatin1(id);
        return n + Cuenta(QStringLiteral("SELECT count(*) FROM MV_ASIENTOS WHERE SUCURSAL = '%1' AND NUMERO = '%2' AND LETRA = '%3'")
                              .arg(k.left(4), k.mid(4, 8), k.mid(12, 1)));
    };
    ASSERT_EQ(quedan("FC", "000100000030A"), 6);
    // The annulment's transaction, as the desk runs it: the approval taken, the statements, and
    // last the server's road, which stores them.
    const QStringList anulacion{
        "UPDATE MA_CLAVEPIN SET CONSUMIDA = 1 WHERE IDSOLICITUD = 'ANU1' AND AUTORIZADO = 1",
        "DELETE FROM MV_ASIENTOS WHERE TC = 'CB' AND SUCURSAL = '0001' AND NUMERO = '00000031' AND LETRA = 'X'",
        "DELETE FROM V_MV_CPTE WHERE TC = 'CBCT' AND IDCOMPROBANTE = '000100000031X'",
        "DELETE FROM V_MV_STOCK WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000030A'",
        "DELETE FROM V_MV_CPTEINSUMOS WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000030A'",
        "DELETE FROM V_MV_CPTE_OBSERV WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000030A'",
        "DELETE FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000030A'",
        "DELETE FROM MV_APLICACION WHERE TCO_ORIGEN = 'FC' AND IDCOMPROBANTE_ORIGEN = '000100000030A'",
        "DELETE FROM MV_ASIENTOS WHERE TC = 'FC' AND SUCURSAL = '0001' AND NUMERO = '00000030' AND LETRA = 'A'",
        "SELECT zq_anula_comprobante('FC', '000100000030A')"};
    Conexion c;
    Entra(c, "VENDEDOR1", kClaveCajero);
    Comprueba(c, {
        {"DELETE FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000030A'", true},
        {"DELETE FROM V_MV_CPTE WHERE CUENTA = 'CLI00001'", true},
        {"DELETE FROM V_MV_CPTEINSUMOS WHERE IDCOMPROBANTE = '000100000030A'", true},
        {"DELETE FROM V_MV_STOCK WHERE IDCOMPROBANTE = '000100000030A'", true},
        {"DELETE FROM V_MV_CPTE_OBSERV WHERE IDCOMPROBANTE = '000100000030A'", true},
        {"UPDATE V_MV_CPTE SET IDCOMPROBANTE = '000100000099A' WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000030A'", true},
        {"UPDATE V_MV_CPTEINSUMOS SET TC = 'XX' WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000030A'", true},
        {"DELETE FROM public.V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000030A'", true},
        // The road alone stores nothing.
        {"SELECT zq_anula_comprobante('FC', '000100000030A')", false},
        // The session's own marks are the server's.
        {"SELECT zq_marca_interna('P', 'DOC|FC|000100000030A')", true},
        {"SELECT zq_hay_marca('A', 'FC|000100000030A')", true},
        // The clerk asks for the approval; unanswered, it allows nothing.
        {"INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, AUTORIZADO, IDSOLICITUD) "
         "VALUES ('FC', '000100000030A', '', '04', '14/12/26', 0, 'ANU1')", false},
        {"SELECT zq_envia_solicitud('ANU1')", false},
    });
    CompruebaTransacciones(c, {{anulacion, true}});
    ASSERT_EQ(quedan("FC", "000100000030A"), 6);
    // Nor does a supervisor alone.
    Conexion s;
    Entra(s, "SUPERVISOR", kClaveSupervisor);
    Comprueba(s, {{"DELETE FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000030A'", true},
                  {"DELETE FROM MV_ASIENTOS WHERE TC = 'FC' AND NUMERO = '00000030'", true}});
    // Approved by the supervisor, the clerk's annulment removes the document with its receipt,
    // and takes the approval.
    EXPECT_EQ(s.Execute(QStringLiteral("SELECT zq_autoriza_clavepin('ANU1')")).Campo(0).toInt(), 1);
    CompruebaTransacciones(c, {{anulacion, false}});
    EXPECT_EQ(quedan("FC", "000100000030A"), 0);
    EXPECT_EQ(quedan("CBCT", "000100000031X"), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN WHERE IDSOLICITUD = 'ANU1' AND CONSUMIDA = 1")), 1);
    // The approval is spent, and was never another document's.
    CompruebaTransacciones(c, {{{"UPDATE MA_CLAVEPIN SET CONSUMIDA = 1 WHERE IDSOLICITUD = 'ANU1'",
                                 "DELETE FROM V_MV_CPTEINSUMOS WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000032A'",
                                 "DELETE FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000032A'",
                                 "SELECT zq_anula_comprobante('FC', '000100000032A')"},
                                true}});
    EXPECT_EQ(quedan("FC", "000100000032A"), 2);
    // An administrator removes it.
    Conexion a;
    Entra(a, "DEMO", "demo");
    Comprueba(a, {{"DELETE FROM V_MV_CPTEINSUMOS WHERE IDCOMPROBANTE = '000100000032A'", false},
                  {"DELETE FROM V_MV_CPTE WHERE IDCOMPROBANTE = '000100000032A'", false}});
    EXPECT_EQ(quedan("FC", "000100000032A"), 0);
}

// Once the tax authority authorised an invoice, its amount, customer, dates, number and lines
// stay as they were authorised: a clerk's login changes none of its columns by hand, nor annuls
// or removes it, not even with a supervisor's approval of its annulment; what is not authorised
// changes by hand neither (only a road of the server stores a clerk's writes). An administrator
// may correct either.
TEST_F(DerechosEnServidor, FacturaAutorizadaConservaImportesClienteYFechas) {
    Admin({"INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, NOMBRE, IMPORTE, FECHA, NUMERO) "
           "VALUES ('FC', '000100000040A', 0, 'CLI00001', 'Cliente', 1210, '2026-12-14', '00000040')",
           "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('FC', '000100000041A', 0, 'CLI00001', 1210)",
           "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, IMPORTE, CANTIDADAFACTURAR) "
           "VALUES ('FC', '000100000040A', 0, 1, 'ART0001', 10, 121, 10)",
           "INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, IDREQUERIMIENTO, CAE) VALUES ('FC', '000100000040A', '1', '71234567890123')",
           "INSERT INTO MA_CLAVEPIN (FECHASOLICITUD, HORASOLICITUD, TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, MENSAJE_1, AUTORIZADO, USUARIO, "
           "IDSOLICITUD, SOLICITANTE, SOLICITADA, CONSUMIDA, ENVIADA) VALUES ('14/12/26', '10:30', 'FC', '000100000040A', '', '04', "
           "'Anulacion', 1, 'SUPERVISOR', 'ANU40', 'VENDEDOR1', localtimestamp, 0, 1)"});
    const QString autorizada = QStringLiteral(" WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000040A'");
    const QString cabecera = QStringLiteral("SELECT IMPORTE || '/' || btrim(CUENTA) || '/' || btrim(NOMBRE) || '/' || FECHA || '/' || NUMERO || '/' || "
                                            "coalesce(FINALIZADA, 0) || '/' || coalesce(ANULADA, 0) FROM V_MV_CPTE") + autorizada;
    const QString antes = Texto(cabecera);
    Conexion c;
    Entra(c, "VENDEDOR1", kClaveCajero);
    const std::string w = autorizada.toStdString(),
        importe = "UPDATE V_MV_CPTE SET IMPORTE = 1" + w, cuenta = "UPDATE V_MV_CPTE SET CUENTA = 'CLI00002', NOMBRE = 'Otro'" + w,
        fecha = "UPDATE V_MV_CPTE SET FECHA = '2026-01-01'" + w, numero = "UPDATE V_MV_CPTE SET NUMERO = '00000099'" + w,
        linea = "UPDATE V_MV_CPTEINSUMOS SET IMPORTE = 1, CANTIDAD = 99" + w,
        finalizada = "UPDATE V_MV_CPTE SET FINALIZADA = 1, FECHAFINALIZACION = localtimestamp, ANULADA = 0" + w,
        pendiente = "UPDATE V_MV_CPTEINSUMOS SET CANTIDADAFACTURAR = 0" + w;
    Comprueba(c, {
        {importe.c_str(), true},
        {cuenta.c_str(), true},
        {fecha.c_str(), true},
        {numero.c_str(), true},
        {linea.c_str(), true},
        {finalizada.c_str(), true},
        {pendiente.c_str(), true},
        {"UPDATE V_MV_CPTE SET IMPORTE = 1, CUENTA = 'CLI00002' WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000041A'", true},
        {"UPDATE V_MV_CPTE SET ANULADA = 1 WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000041A'", true},
        {"UPDATE public.V_MV_CPTE SET IMPORTE = 1 WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000041A'", true},
    });
    // Its annulment's road, with the supervisor's approval of it, annuls it neither way.
    const std::string anula = "UPDATE V_MV_CPTE SET ANULADA = 1" + w, quita = "DELETE FROM V_MV_CPTEINSUMOS" + w,
                      cabeza = "DELETE FROM V_MV_CPTE" + w;
    CompruebaTransacciones(c, {
        {{"UPDATE MA_CLAVEPIN SET CONSUMIDA = 1 WHERE IDSOLICITUD = 'ANU40'", anula.c_str(), "SELECT zq_anula_comprobante('FC', '000100000040A')"}, true},
        {{"UPDATE MA_CLAVEPIN SET CONSUMIDA = 1 WHERE IDSOLICITUD = 'ANU40'", quita.c_str(), cabeza.c_str(),
          "SELECT zq_anula_comprobante('FC', '000100000040A')"},
         true},
    });
    EXPECT_EQ(Texto(QStringLiteral("SELECT IMPORTE || '/' || btrim(CUENTA) || '/' || coalesce(ANULADA, 0) FROM V_MV_CPTE "
                                   "WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000041A'")),
              "1210.0000/CLI00001/0");
    EXPECT_EQ(Texto(cabecera), antes);
    EXPECT_EQ(Texto(QStringLiteral("SELECT IMPORTE || '/' || CANTIDAD || '/' || CANTIDADAFACTURAR FROM V_MV_CPTEINSUMOS") + autorizada),
              "121.0000/10.0000/10.0000");
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT CONSUMIDA FROM MA_CLAVEPIN WHERE IDSOLICITUD = 'ANU40'")), 0);
    Conexion a;
    Entra(a, "DEMO", "demo");
    Comprueba(a, {{importe.c_str(), false},
                  {"UPDATE V_MV_CPTE SET IMPORTE = 1, CUENTA = 'CLI00002' WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000041A'", false}});
    EXPECT_EQ(Texto(QStringLiteral("SELECT IMPORTE::text FROM V_MV_CPTE") + autorizada), "1.0000");
}

// Ledger rows go only with their document's annulment (above) or with the entry of the desk's
// last save posted again (the fiscal printer adjusted its amounts) through the server's road: a
// clerk removes neither a whole entry nor one of its lines by hand, marks none settled, nor
// posts again another desk's, nor one of its own saved before.
TEST_F(DerechosEnServidor, AsientosSoloConLaAnulacion) {
    const auto renglon = [](const char* numero, int asiento, const char* fila) {
        return QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\", "
                              "SECUENCIA, CUENTA, \"debe-haber\", IMPORTE) VALUES ('FC', '0001', '%1', 'A', 12, 2026, 'VTA', %2, %3, 100)")
            .arg(QString::fromLatin1(numero))
            .arg(asiento)
            .arg(QString::fromLatin1(fila));
    };
    const auto asiento = [&](const char* numero, int n) {
        return QStringList{renglon(numero, n, "1, 'CLI00001', 'D'"), renglon(numero, n, "2, '4.1.01', 'H'")};
    };
    const auto reclamo = [](int n) {
        return QStringLiteral("INSERT INTO MV_ASIENTOS_NUMEROS (MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\") VALUES (12, 2026, 'VTA', %1)").arg(n);
    };
    const auto documento = [&](const char* numero, int n) {
        return QStringList{QStringLiteral("UPDATE V_TA_CPTE SET A_ULTIMO_NRO = %1 WHERE CODIGO = 'FC' AND TALONARIO = 1").arg(QString::fromLatin1(numero).toInt()),
                           QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA) VALUES ('FC', '0001%1A', 0, 'CLI00001')")
                               .arg(QString::fromLatin1(numero)),
                           reclamo(n)} +
               asiento(numero, n);
    };
    // 52 saved by another desk; 50 by the clerk's, in its save's transaction, and 51 before it.
    // The numbering's next number is then 49 (the server moves it past each number it stores).
    Admin(QStringList{"UPDATE V_TA_CPTE SET A_ULTIMO_NRO = 48 WHERE CODIGO = 'FC' AND TALONARIO = 1"} + documento("00000052", 52) +
          QStringList{"UPDATE V_TA_CPTE SET A_ULTIMO_NRO = 49 WHERE CODIGO = 'FC' AND TALONARIO = 1"});
    Conexion c;
    Entra(c, "VENDEDOR1", kClaveCajero);
    CompruebaTransacciones(c, {{documento("00000049", 49) << "SELECT zq_graba_comprobante('FC', '000100000049A')", false},
                               {documento("00000050", 50) << "SELECT zq_graba_comprobante('FC', '000100000050A')", false}});
    const auto filas = [&](const char* numero) {
        return Cuenta(QStringLiteral("SELECT count(*) FROM MV_ASIENTOS WHERE TC = 'FC' AND NUMERO = '%1'").arg(QString::fromLatin1(numero)));
    };
    ASSERT_EQ(filas("00000050"), 2);
    Comprueba(c, {
        {"DELETE FROM MV_ASIENTOS WHERE TC = 'FC' AND NUMERO = '00000050' AND SECUENCIA = 2", true},
        {"DELETE FROM MV_ASIENTOS WHERE TC = 'FC' AND NUMERO = '00000050'", true},
        {"DELETE FROM MV_ASIENTOS", true},
        {"UPDATE MV_ASIENTOS SET IMPORTE = 1 WHERE TC = 'FC' AND NUMERO = '00000050'", true},
        {"UPDATE MV_ASIENTOS SET NUMERO = '00000099' WHERE TC = 'FC' AND NUMERO = '00000050'", true},
        {"UPDATE MV_ASIENTOS SET CONCILIADO = 1 WHERE TC = 'FC' AND NUMERO = '00000052'", true},
        {"DELETE FROM public.MV_ASIENTOS WHERE TC = 'FC' AND NUMERO = '00000050'", true},
    });
    const auto otraVez = [&](const char* numero, int n) {
        return QStringList{QStringLiteral("DELETE FROM MV_ASIENTOS WHERE TC = 'FC' AND NUMERO = '%1'").arg(QString::fromLatin1(numero)), reclamo(n)} +
               asiento(numero, n) << QStringLiteral("SELECT zq_reasienta_comprobante('FC', '0001%1A')").arg(QString::fromLatin1(numero));
    };
    CompruebaTransacciones(c, {
        // Not another desk's document's, nor the one it saved before, nor another entry's lines with its own.
        {otraVez("00000052", 53), true},
        {otraVez("00000049", 53), true},
        {otraVez("00000050", 53) << renglon("00000051", 53, "3, 'CLI00001', 'D'"), true},
        // The entry of its last save, posted again under the next number.
        {otraVez("00000050", 53), false},
        // Once.
        {otraVez("00000050", 54), true},
    });
    EXPECT_EQ(Texto(QStringLiteral("SELECT string_agg(\"numero asiento\" || ':' || btrim(CUENTA), ',' ORDER BY SECUENCIA) FROM MV_ASIENTOS "
                                   "WHERE TC = 'FC' AND NUMERO = '00000050'")),
              "53:CLI00001,53:4.1.01");
    EXPECT_EQ(Texto(QStringLiteral("SELECT string_agg(\"numero asiento\" || ':' || IMPORTE || ':' || coalesce(CONCILIADO, 0), ',' ORDER BY NUMERO, SECUENCIA) "
                                   "FROM MV_ASIENTOS WHERE TC = 'FC' AND NUMERO IN ('00000049', '00000052')")),
              "49:100.0000:0,49:100.0000:0,52:100.0000:0,52:100.0000:0");
    Conexion s;
    Entra(s, "SUPERVISOR", kClaveSupervisor);
    Comprueba(s, {{"DELETE FROM MV_ASIENTOS WHERE TC = 'FC' AND NUMERO = '00000050'", true}});
    Conexion a;
    Entra(a, "DEMO", "demo");
    Comprueba(a, {{"DELETE FROM MV_ASIENTOS WHERE TC = 'FC' AND NUMERO = '00000050'", false}});
    EXPECT_EQ(filas("00000050"), 0);
}

// Every audit row a desk login writes carries that login's user, whatever the statement says:
// a clerk writes no closed row, nor rewrites its open entry, in the supervisor's name; the
// supervisor's own rows are theirs.
TEST_F(DerechosEnServidor, AuditoriaEnElUsuarioDeLaSesion) {
    Conexion c;
    Entra(c, "VENDEDOR1", kClaveCajero);
    Comprueba(c, {
        {"INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, TIPO_ACCION, FECHAHORA, USUARIO, SYSTEMUSER) "
         "VALUES ('FC', '000100000060A', 'A', 'x', 'SUPERVISOR', 'Autorizado')", false},
        {"INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, TIPO_ACCION, FECHAHORA, USUARIO) VALUES ('FC', '000100000061A', 'IN', 'y', 'VENDEDOR1')", false},
        {"UPDATE V_MV_CPTEACCIONES SET USUARIO = 'SUPERVISOR', SYSTEMUSER = '$ 1' WHERE IDCOMPROBANTE = '000100000061A'", false},
    });
    Conexion s;
    Entra(s, "SUPERVISOR", kClaveSupervisor);
    Comprueba(s, {{"INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, TIPO_ACCION, FECHAHORA, USUARIO) VALUES ('FC', '000100000062A', 'A', 'z', 'DEMO')", false}});
    const auto usuario = [&](const char* id) {
        return Texto(QStringLiteral("SELECT btrim(USUARIO) FROM V_MV_CPTEACCIONES WHERE IDCOMPROBANTE = '%1'").arg(QString::fromLatin1(id)));
    };
    EXPECT_EQ(usuario("000100000060A"), "VENDEDOR1");
    EXPECT_EQ(usuario("000100000061A"), "VENDEDOR1");
    EXPECT_EQ(Texto(QStringLiteral("SELECT btrim(SYSTEMUSER) FROM V_MV_CPTEACCIONES WHERE IDCOMPROBANTE = '000100000061A'")), "$ 1");
    EXPECT_EQ(usuario("000100000062A"), "SUPERVISOR");
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_MV_CPTEACCIONES WHERE USUARIO = 'SUPERVISOR' AND IDCOMPROBANTE IN "
                                    "('000100000060A', '000100000061A', '000100000062A')")),
              1);
}

}  // namespace
