// A stored document's rows tried with psql's means on a clerk's own login (VENDEDOR1 of the demo
// company): its stock, applications, cost centres, task lines and remarks, the lines another
// desk's save keeps under its provisional key, and the key a new document is saved under. Each
// end is attacked by every statement that reaches it; the desk's own roads go through.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "access/EscritorioEnServidor.h"

namespace {

class ComprobantesEnServidor : public EscritorioEnServidor {
protected:
    void SetUp() override {
        EscritorioEnServidor::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Another desk's invoice 70 with everything a save writes, the counter receipt 71 that
        // paid it, and invoice 72 the tax authority authorised.
        Admin({
            "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('FC', '000100000070A', 0, 'CLI00001', 121)",
            "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD) VALUES ('FC', '000100000070A', 0, 1, 'ART0001', 1)",
            "INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD) VALUES ('FC', '000100000070A', 0, 1, 'ART0001', -1)",
            "INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, TIPO_OBS) VALUES ('FC', '000100000070A', 0, 1, 'OC')",
            "INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDTAREA, HORAS) VALUES ('FC', '000100000070A', 0, 1, 'T1', 2)",
            "INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, PERIODO, \"numero asiento\", SECUENCIA, \"debe-haber\", IMPORTE) "
            "VALUES ('FC', '0001', '00000070', 'A', '4.1.01', 12, 2026, 70, 1, 'H', 121)",
            "INSERT INTO MV_ASIENTOSCCOSTO (MES_OPERATIVO, PERIODO, \"numero asiento\", SECUENCIA, CUENTA, CCOSTO, IMPORTE) "
            "VALUES (12, 2026, 70, 1, '4.1.01', '01', 121)",
            "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('CBCT', '000100000071X', 0, 'CLI00001', 121)",
            "INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, "
            "IDCOMPROBANTE_ORIGEN, IMPORTE) VALUES ('CBCT', '0001', '00000071', 'X', '000100000071X', 'FC', '0001', '00000070', 'A', '000100000070A', 121)",
            "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('FC', '000100000072A', 0, 'CLI00001', 121)",
            "INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, IDREQUERIMIENTO, CAE) VALUES ('FC', '000100000072A', '1', '71234567890123')",
        });
        if (HasFatalFailure()) return;
        estado = Estado();
    }
    void Entra(Conexion& c) { c.Open(Login(QStringLiteral("VENDEDOR1"), QString::fromUtf8(kClaveCajero))); }
    // Everything of 70, 71 and 72 that a refused statement must leave as it was.
    QString Estado() {
        const QString propias = QStringLiteral(" WHERE IDCOMPROBANTE IN ('000100000070A', '000100000071X', '000100000072A')");
        return Texto(QStringLiteral("SELECT concat_ws(' / ', "
                                    "(SELECT string_agg(TC || IDCOMPROBANTE || ':' || IMPORTE || ':' || coalesce(ANULADA, 0), ',' ORDER BY TC, IDCOMPROBANTE) FROM V_MV_CPTE%1),"
                                    "(SELECT string_agg(IDCOMPROBANTE || ':' || CANTIDAD, ',' ORDER BY ID) FROM V_MV_CPTEINSUMOS%1),"
                                    "(SELECT string_agg(IDCOMPROBANTE || ':' || CANTIDAD || ':' || coalesce(ANULADO, 0), ',' ORDER BY SECUENCIA) FROM V_MV_STOCK%1),"
                                    "(SELECT string_agg(IDCOMPROBANTE || ':' || TIPO_OBS, ',' ORDER BY SECUENCIA) FROM V_MV_CPTE_OBSERV%1),"
                                    "(SELECT string_agg(TC || IDCOMPROBANTE || ':' || HORAS, ',' ORDER BY SECUENCIA) FROM V_MV_CPTETAREAS%1),"
                                    "(SELECT string_agg(NUMERO || ':' || IMPORTE, ',' ORDER BY SECUENCIA) FROM MV_ASIENTOS WHERE NUMERO IN ('00000070', '00000071')),"
                                    "(SELECT string_agg(\"numero asiento\" || ':' || CCOSTO || ':' || IMPORTE, ',' ORDER BY CCOSTO) FROM MV_ASIENTOSCCOSTO "
                                    " WHERE \"numero asiento\" = 70),"
                                    "(SELECT string_agg(TC || IDCOMPROBANTE || '>' || TCO_ORIGEN || IDCOMPROBANTE_ORIGEN || ':' || IMPORTE, ',' ORDER BY ID) "
                                    " FROM MV_APLICACION%1),"
                                    "(SELECT string_agg(IDCOMPROBANTE || ':' || CAE, ',' ORDER BY IDCOMPROBANTE) FROM V_MV_CPTE_ELECTRONICOS%1))")
                         .arg(propias));
    }
    // The key this session's save writes its lines under before its number is taken.
    static QString Provisional(Conexion& c) {
        QSqlQuery q(c.bd());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT '0001P' || lpad(pg_backend_pid()::text, 7, '0') || 'A'")) && q.next());
        return q.value(0).toString();
    }
    static QString Linea(const QString& tc, const QString& id, int secuencia) {
        return QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD) "
                              "VALUES ('%1', '%2', 0, %3, 'ART0002', 3)")
            .arg(tc, id)
            .arg(secuencia);
    }
    static QString Cabecera(const char* id) {
        return QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('FC', '%1', 0, 'CLI00001', 10)")
            .arg(QString::fromLatin1(id));
    }

    QString estado;
};

// The rows of another desk's stored document: none is removed, changed, moved to another key,
// or joined by a new one; the columns the desk's later roads write (a stock row's review, a task
// line's invoice) stay free. An authorised invoice takes no new task line.
TEST_F(ComprobantesEnServidor, LasFilasDeUnComprobanteGuardadoSonDeSuGrabacion) {
    Conexion c;
    Entra(c);
    Comprueba(c, {
        // stock
        {"UPDATE V_MV_STOCK SET ANULADO = 1 WHERE IDCOMPROBANTE = '000100000070A'", true},
        {"UPDATE V_MV_STOCK SET IDCOMPROBANTE = '000100000099A' WHERE IDCOMPROBANTE = '000100000070A'", true},
        {"INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD) VALUES ('FC', '000100000070A', 0, 2, 'ART0001', 100)", true},
        {"DELETE FROM V_MV_STOCK WHERE IDCOMPROBANTE = '000100000070A'", true},
        {"UPDATE V_MV_STOCK SET REVISADO = 1 WHERE IDCOMPROBANTE = '000100000070A'", false},
        // lines and remarks
        {"UPDATE V_MV_CPTEINSUMOS SET CANTIDAD = 0 WHERE IDCOMPROBANTE = '000100000070A'", true},
        {"INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, TIPO_OBS) VALUES ('FC', '000100000070A', 0, 2, 'XX')", true},
        {"DELETE FROM V_MV_CPTE_OBSERV WHERE IDCOMPROBANTE = '000100000070A'", true},
        // task lines
        {"UPDATE V_MV_CPTETAREAS SET HORAS = 99 WHERE IDCOMPROBANTE = '000100000070A'", true},
        {"DELETE FROM V_MV_CPTETAREAS WHERE IDCOMPROBANTE = '000100000070A'", true},
        {"INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDTAREA, HORAS) VALUES ('FC', '000100000070A', 0, 2, 'T1', 9)", true},
        {"INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDTAREA, HORAS) VALUES ('FC', '000100000072A', 0, 1, 'T1', 9)", true},
        {"UPDATE V_MV_CPTETAREAS SET NROFACTURA = '000100000072A' WHERE IDCOMPROBANTE = '000100000070A'", false},
        // the header's annulled mark and amount, the receipt's
        {"UPDATE V_MV_CPTE SET ANULADA = 1 WHERE IDCOMPROBANTE = '000100000070A'", true},
        {"UPDATE V_MV_CPTE SET IMPORTE = 0 WHERE TC = 'CBCT'", true},
        // applications
        {"DELETE FROM MV_APLICACION WHERE TC = 'CBCT'", true},
        {"INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, "
         "IDCOMPROBANTE_ORIGEN, IMPORTE) VALUES ('CBCT', '0001', '00000071', 'X', '000100000071X', 'FC', '0001', '00000072', 'A', '000100000072A', 121)", true},
        {"UPDATE MV_APLICACION SET IMPORTE = 1", true},
        // the ledger entry's cost centres
        {"DELETE FROM MV_ASIENTOSCCOSTO", true},
        {"INSERT INTO MV_ASIENTOSCCOSTO (MES_OPERATIVO, PERIODO, \"numero asiento\", SECUENCIA, CUENTA, CCOSTO, IMPORTE) "
         "VALUES (12, 2026, 70, 1, '4.1.01', '02', 1)", true},
    });
    EXPECT_EQ(Texto(QStringLiteral("SELECT REVISADO || '/' || (SELECT NROFACTURA FROM V_MV_CPTETAREAS WHERE IDCOMPROBANTE = '000100000070A') "
                                   "FROM V_MV_STOCK WHERE IDCOMPROBANTE = '000100000070A'"))
                  .toStdString(),
              "1/000100000072A");
    EXPECT_EQ(Estado().toStdString(), estado.toStdString());
}

// A document the clerk saves in this transaction opens its own rows, not another's: the stock,
// lines or application of the stored invoice are not moved under it, nor removed with it; nor is
// another desk's stored receipt tied to it (refused at the commit).
TEST_F(ComprobantesEnServidor, UnComprobanteNuevoNoAbreLasFilasDeOtro) {
    Conexion c;
    Entra(c);
    const QString stock75 = QStringLiteral(
        "INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD) VALUES ('FC', '000100000075A', 0, 1, 'ART0002', -3)");
    // A counter receipt's application of the new invoice 75.
    const auto aplica = [](const char* recibo) {
        const QString r = QString::fromLatin1(recibo);
        return QStringLiteral("INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, "
                              "LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE) VALUES ('CBCT', '%1', '%2', '%3', '%4', 'FC', '0001', '00000075', 'A', "
                              "'000100000075A', 10)")
            .arg(r.left(4), r.mid(4, 8), r.mid(12, 1), r);
    };
    CompruebaTransacciones(c, {
        {{Cabecera("000100000075A"), "UPDATE V_MV_STOCK SET IDCOMPROBANTE = '000100000075A' WHERE IDCOMPROBANTE = '000100000070A'"}, true},
        {{Cabecera("000100000075A"), "UPDATE V_MV_CPTEINSUMOS SET IDCOMPROBANTE = '000100000075A' WHERE IDCOMPROBANTE = '000100000070A'"}, true},
        {{Cabecera("000100000075A"), "DELETE FROM V_MV_STOCK WHERE IDCOMPROBANTE = '000100000070A'"}, true},
        {{Cabecera("000100000075A"), "DELETE FROM MV_APLICACION WHERE TCO_ORIGEN = 'FC'"}, true},
        {{Cabecera("000100000075A"), "SELECT zq_anula_comprobante('FC', '000100000070A')"}, true},
        // Another desk's stored receipt tied to it: an application is its own receipt's save's.
        {{Cabecera("000100000075A"), stock75, aplica("000100000071X")}, true, true},
        // Its own stock row and its receipt's application are its save's.
        {{Cabecera("000100000075A"), stock75,
          "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('CBCT', '000100000073X', 0, 'CLI00001', 10)",
          aplica("000100000073X")},
         false},
    });
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_MV_STOCK WHERE IDCOMPROBANTE = '000100000075A'")), 1);
    EXPECT_EQ(Texto(QStringLiteral("SELECT string_agg(IDCOMPROBANTE, ',') FROM MV_APLICACION WHERE IDCOMPROBANTE_ORIGEN = '000100000075A'")),
              QStringLiteral("000100000073X"));
    Admin({"DELETE FROM MV_APLICACION WHERE IDCOMPROBANTE_ORIGEN = '000100000075A'", "DELETE FROM V_MV_STOCK WHERE IDCOMPROBANTE = '000100000075A'",
           "DELETE FROM V_MV_CPTE WHERE IDCOMPROBANTE IN ('000100000075A', '000100000073X')"});
    EXPECT_EQ(Estado().toStdString(), estado.toStdString());
}

// The lines a save writes ahead under its provisional key are that session's alone: they do not
// outlive its transaction without their document; another session neither changes, removes nor
// joins them, nor renames them to a document; a session renames its own to the document it saves
// in that transaction only. A new document's key that already holds another desk's rows is not
// saved under.
TEST_F(ComprobantesEnServidor, LasFilasProvisionalesSonDeSuSesion) {
    Conexion c, otra;
    Entra(c);
    Entra(otra);
    const QString ajena = Provisional(otra), propia = Provisional(c);
    ASSERT_NE(ajena, propia);
    // A session's lines left under its provisional key, or planted ahead under a number the
    // clerk's desk will take, stay only with their document: refused at the commit.
    CompruebaTransacciones(otra, {
        {{Linea(QStringLiteral("FC"), ajena, 1)}, true, true},
        {{Linea(QStringLiteral("FC"), QStringLiteral("000100000077A"), 1)}, true, true},
    });
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_MV_CPTEINSUMOS WHERE IDCOMPROBANTE IN ('%1', '000100000077A')").arg(ajena)), 0);
    EXPECT_EQ(Estado().toStdString(), estado.toStdString());
    // The same rows as an earlier server kept them, for what the clerk's session does with them.
    Admin({Linea(QStringLiteral("FC"), ajena, 1), Linea(QStringLiteral("FC"), QStringLiteral("000100000077A"), 1)});
    const QString renombra = QStringLiteral("SELECT zq_renombra_provisionales('v_mv_cpteinsumos', 'FC', '%1', '%2')");
    const QString enAjena = QStringLiteral(" WHERE IDCOMPROBANTE = '%1'").arg(ajena);
    CompruebaTransacciones(c, {
        {{QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET CANTIDAD = 0") + enAjena}, true},
        {{QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET IDCOMPROBANTE = '%1'").arg(propia) + enAjena}, true},
        {{QStringLiteral("DELETE FROM V_MV_CPTEINSUMOS") + enAjena}, true},
        {{Linea(QStringLiteral("FC"), ajena, 2)}, true},
        {{Cabecera("000100000076A"), renombra.arg(QStringLiteral("000100000076A"), ajena)}, true},
        // Its own, but into a document it does not save now.
        {{Linea(QStringLiteral("FC"), propia, 1), renombra.arg(QStringLiteral("000100000070A"), propia)}, true},
        // A header over the planted rows.
        {{Cabecera("000100000077A")}, true},
        // The desk's save: lines ahead, the header, the lines renamed to it.
        {{Linea(QStringLiteral("FC"), propia, 1), Cabecera("000100000078A"), renombra.arg(QStringLiteral("000100000078A"), propia)}, false},
    });
    // Nor a table that keeps no provisional rows.
    EXPECT_EQ(RechazoTransaccion(c, {Cabecera("000100000079A"), renombra.arg(QStringLiteral("000100000079A"), propia)
                                                                     .replace(QStringLiteral("v_mv_cpteinsumos"), QStringLiteral("v_mv_cpte"))}),
              QStringLiteral("22023"));
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_MV_CPTEINSUMOS WHERE IDCOMPROBANTE = '000100000078A'")), 1);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_MV_CPTEINSUMOS WHERE IDCOMPROBANTE = '%1' AND CANTIDAD = 3").arg(ajena)), 1);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_MV_CPTE WHERE IDCOMPROBANTE IN ('000100000076A', '000100000077A', '000100000079A')")), 0);
}

}  // namespace
