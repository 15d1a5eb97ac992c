// A stored document's rows tried with psql's means on a clerk's own login (VENDEDOR1 of the demo
// company): its stock, applications, cost centres, task lines and remarks, the lines another
// desk's save keeps under its provisional key, and the key a new document is saved under. Each
// end is attacked by every statement that reaches it; the desk's own roads go through.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "access/EscritorioEnServidor.h"
#include "common/TotalDelEscritorio.h"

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
            "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, IMPORTE_S_IVA) "
            "VALUES ('FC', '000100000070A', 0, 1, 'ART0001', 1, 5029.48)",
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
            // An order 90 with its line, and an annulled order 91.
            "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('NP', '000100000090X', 0, 'CLI00001', 30)",
            "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD) VALUES ('NP', '000100000090X', 0, 1, 'ART0001', 3)",
            "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, ANULADA) VALUES ('NP', '000100000091X', 0, 'CLI00001', 30, 1)",
            // The clerk's next invoice is FC A 81, its next counter receipt 73.
            "UPDATE V_TA_CPTE SET A_ULTIMO_NRO = 81 WHERE CODIGO = 'FC' AND A_SUC_DEFAULT = 1",
            "UPDATE TA_COMPROBANTES SET A_ULTIMO_NRO = 81 WHERE CODIGO = 'FC' AND A_SUC_DEFAULT = 1",
            "UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 73 WHERE CODIGO = 'CBCT' AND X_SUC_DEFAULT = 1",
            "UPDATE TA_COMPROBANTES SET X_ULTIMO_NRO = 73 WHERE CODIGO = 'CBCT' AND X_SUC_DEFAULT = 1",
        });
        if (HasFatalFailure()) return;
        estado = Estado();
    }
    void Entra(Conexion& c) { c.Open(Login(QStringLiteral("VENDEDOR1"), QString::fromUtf8(kClaveCajero))); }
    // Everything of 70, 71 and 72 that a refused statement must leave as it was.
    QString Estado() {
        const QString propias =
            QStringLiteral(" WHERE IDCOMPROBANTE IN ('000100000070A', '000100000071X', '000100000072A', '000100000090X', '000100000091X')");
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
        return QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, IMPORTE_S_IVA) "
                              "VALUES ('%1', '%2', 0, %3, 'ART0002', 3, 4332.41)")
            .arg(tc, id)
            .arg(secuencia);
    }
    static QString Cabecera(const char* id, const char* columnas = "", const char* valores = "") {
        return QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE%2) VALUES ('FC', '%1', 0, 'CLI00001', 10%3)")
            .arg(QString::fromLatin1(id), QString::fromLatin1(columnas), QString::fromLatin1(valores));
    }
    // The clerk's own save of its next invoice FC A 81: its header, `filas`, its entry and the save's road.
    static QStringList Propia(const QStringList& filas, const char* columnas = "", const char* valores = "") {
        return QStringList{Cabecera("000100000081A", columnas, valores)} + filas +
               QStringList{TotalDelEscritorioSql(QStringLiteral("FC"), QStringLiteral("000100000081A"))} +
               AsientoPropuesto(QStringLiteral("FC"), QStringLiteral("000100000081A")) +
               QStringList{Graba("FC", "000100000081A")};
    }
    static QString Graba(const char* tc, const char* id) {
        return QStringLiteral("SELECT zq_graba_comprobante('%1', '%2')").arg(QString::fromLatin1(tc), QString::fromLatin1(id));
    }

    QString estado;
};

// The rows of another desk's stored document: none is removed, changed, moved to another key,
// or joined by a new one, neither alone (no road stores what a clerk writes) nor in the clerk's
// own save; the columns a save closes on its origin (a stock row's review, a task line's
// invoice) only by the save of a document that names it, to that document's key. An authorised
// invoice takes no new task line.
TEST_F(ComprobantesEnServidor, LasFilasDeUnComprobanteGuardadoSonDeSuGrabacion) {
    Conexion c;
    Entra(c);
    const QStringList ataques = {
        // stock
        "UPDATE V_MV_STOCK SET ANULADO = 1 WHERE IDCOMPROBANTE = '000100000070A'",
        "UPDATE V_MV_STOCK SET IDCOMPROBANTE = '000100000099A' WHERE IDCOMPROBANTE = '000100000070A'",
        "UPDATE V_MV_STOCK SET IDCOMPROBANTE = '000100000081A' WHERE IDCOMPROBANTE = '000100000070A'",
        "INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD) VALUES ('FC', '000100000070A', 0, 2, 'ART0001', 100)",
        "DELETE FROM V_MV_STOCK WHERE IDCOMPROBANTE = '000100000070A'",
        "UPDATE V_MV_STOCK SET REVISADO = 1 WHERE IDCOMPROBANTE = '000100000070A'",
        // lines and remarks
        "UPDATE V_MV_CPTEINSUMOS SET CANTIDAD = 0 WHERE IDCOMPROBANTE = '000100000070A'",
        "UPDATE V_MV_CPTEINSUMOS SET CANTIDADAFACTURAR = 0 WHERE IDCOMPROBANTE = '000100000070A'",
        "INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, TIPO_OBS) VALUES ('FC', '000100000070A', 0, 2, 'XX')",
        "DELETE FROM V_MV_CPTE_OBSERV WHERE IDCOMPROBANTE = '000100000070A'",
        // task lines
        "UPDATE V_MV_CPTETAREAS SET HORAS = 99 WHERE IDCOMPROBANTE = '000100000070A'",
        "DELETE FROM V_MV_CPTETAREAS WHERE IDCOMPROBANTE = '000100000070A'",
        "INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDTAREA, HORAS) VALUES ('FC', '000100000070A', 0, 2, 'T1', 9)",
        "INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDTAREA, HORAS) VALUES ('FC', '000100000072A', 0, 1, 'T1', 9)",
        "UPDATE V_MV_CPTETAREAS SET NROFACTURA = '000100000072A' WHERE IDCOMPROBANTE = '000100000070A'",
        // the header's annulled mark and amount, the receipt's, its end
        "UPDATE V_MV_CPTE SET ANULADA = 1 WHERE IDCOMPROBANTE = '000100000070A'",
        "UPDATE V_MV_CPTE SET FINALIZADA = 1 WHERE IDCOMPROBANTE = '000100000070A'",
        "UPDATE V_MV_CPTE SET IMPORTE = 0 WHERE TC = 'CBCT'",
        // applications
        "DELETE FROM MV_APLICACION WHERE TC = 'CBCT'",
        "INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, "
        "IDCOMPROBANTE_ORIGEN, IMPORTE) VALUES ('CBCT', '0001', '00000071', 'X', '000100000071X', 'FC', '0001', '00000072', 'A', '000100000072A', 121)",
        "UPDATE MV_APLICACION SET IMPORTE = 1",
        // the ledger entry and its cost centres
        "UPDATE MV_ASIENTOS SET IMPORTE = 1 WHERE NUMERO = '00000070'",
        "DELETE FROM MV_ASIENTOSCCOSTO",
        "INSERT INTO MV_ASIENTOSCCOSTO (MES_OPERATIVO, PERIODO, \"numero asiento\", SECUENCIA, CUENTA, CCOSTO, IMPORTE) "
        "VALUES (12, 2026, 70, 1, '4.1.01', '02', 1)",
    };
    std::vector<Transaccion> casos;
    for (const QString& a : ataques) {
        casos.push_back({{a}, true, true});
        casos.push_back({Propia({a}), true});
        // Even in the save of a document that names 70 as its origin.
        if (a.contains(QLatin1String("REVISADO")) || a.contains(QLatin1String("NROFACTURA")) || a.contains(QLatin1String("FINALIZADA")) ||
            a.contains(QLatin1String("CANTIDADAFACTURAR")))
            continue;
        casos.push_back({Propia({a}, ", TCORIGEN, COMPROBANTEORIGEN", ", 'FC', '000100000070A'"), true});
    }
    CompruebaTransacciones(c, casos);
    EXPECT_EQ(Estado().toStdString(), estado.toStdString());
    // The save of 81 naming 70 as its origin reviews 70's stock and ends 70; 82's, of 70's
    // account, invoices 70's task; one of another account invoices none of its tasks.
    CompruebaTransacciones(c, {{Propia({"UPDATE V_MV_STOCK SET REVISADO = 1 WHERE IDCOMPROBANTE = '000100000070A'",
                                        "UPDATE V_MV_CPTE SET FINALIZADA = 1 WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000070A'"},
                                       ", TCORIGEN, COMPROBANTEORIGEN", ", 'FC', '000100000070A'"),
                                false},
                               {{QString(Cabecera("000100000082A")).replace(QStringLiteral("'CLI00001'"), QStringLiteral("'CLI00002'")),
                                 "UPDATE V_MV_CPTETAREAS SET NROFACTURA = '000100000082A' WHERE IDCOMPROBANTE = '000100000070A'",
                                 Graba("FC", "000100000082A")},
                                true},
                               {QStringList{Cabecera("000100000082A"), "UPDATE V_MV_CPTETAREAS SET NROFACTURA = '000100000082A' WHERE IDCOMPROBANTE = '000100000070A'"} +
                                    AsientoPropuesto(QStringLiteral("FC"), QStringLiteral("000100000082A")) + QStringList{Graba("FC", "000100000082A")},
                                false}});
    EXPECT_EQ(Texto(QStringLiteral("SELECT REVISADO || '/' || (SELECT NROFACTURA FROM V_MV_CPTETAREAS WHERE IDCOMPROBANTE = '000100000070A') || '/' || "
                                   "(SELECT FINALIZADA FROM V_MV_CPTE WHERE IDCOMPROBANTE = '000100000070A') "
                                   "FROM V_MV_STOCK WHERE IDCOMPROBANTE = '000100000070A'"))
                  .toStdString(),
              "1/000100000082A/1");
    // Once invoiced, a task line is not invoiced again by another save.
    CompruebaTransacciones(c, {{{Cabecera("000100000083A"), "UPDATE V_MV_CPTETAREAS SET NROFACTURA = '000100000083A' WHERE IDCOMPROBANTE = '000100000070A'",
                                 Graba("FC", "000100000083A")},
                                true}});
}

// A document the clerk saves opens its own rows, not another's: the stock, lines or application
// of the stored invoice are not moved under it, nor removed with it; nor is another desk's stored
// receipt tied to it, nor does its own receipt pay another desk's invoice.
TEST_F(ComprobantesEnServidor, UnComprobanteNuevoNoAbreLasFilasDeOtro) {
    Conexion c;
    Entra(c);
    // A counter receipt's application of the new invoice 81.
    const auto aplica = [](const char* recibo) {
        const QString r = QString::fromLatin1(recibo);
        return QStringLiteral("INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, "
                              "LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE) VALUES ('CBCT', '%1', '%2', '%3', '%4', 'FC', '0001', '00000081', 'A', "
                              "'000100000081A', 10)")
            .arg(r.left(4), r.mid(4, 8), r.mid(12, 1), r);
    };
    // Its line and the stock row that line moves.
    const QString stock81 = QStringLiteral(
        "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, IMPORTE_S_IVA) "
        "VALUES ('FC', '000100000081A', 0, 1, 'ART0002', 3, 4332.41); "
        "INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD) VALUES ('FC', '000100000081A', 0, 1, 'ART0002', -3)");
    CompruebaTransacciones(c, {
        {Propia({"UPDATE V_MV_STOCK SET IDCOMPROBANTE = '000100000081A' WHERE IDCOMPROBANTE = '000100000070A'"}), true},
        {Propia({"UPDATE V_MV_CPTEINSUMOS SET IDCOMPROBANTE = '000100000081A' WHERE IDCOMPROBANTE = '000100000070A'"}), true},
        {Propia({"DELETE FROM V_MV_STOCK WHERE IDCOMPROBANTE = '000100000070A'"}), true},
        {Propia({"DELETE FROM MV_APLICACION WHERE TCO_ORIGEN = 'FC'"}), true},
        {Propia({"SELECT zq_anula_comprobante('FC', '000100000070A')"}), true},
        // Another desk's stored receipt tied to it: an application is its own receipt's save's.
        {Propia({stock81, aplica("000100000071X")}), true},
        // A receipt of its own that pays another desk's invoice, or more than one document.
        {Propia({QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('CBCT', '000100000073X', 0, 'CLI00001', 10)"),
                 aplica("000100000073X").replace(QStringLiteral("00000081"), QStringLiteral("00000070"))
                     .replace(QStringLiteral("000100000081A"), QStringLiteral("000100000070A"))}),
         true},
        // Its own stock row and its receipt's application are its save's: the receipt's entry
        // collects what it applies.
        {Propia({stock81, "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('CBCT', '000100000073X', 0, 'CLI00001', 10)",
                 aplica("000100000073X"),
                 QStringLiteral("INSERT INTO MV_ASIENTOS_NUMEROS (MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\") SELECT 12, 2026, '', "
                                "coalesce(max(x.n), 0) + 1 FROM (SELECT \"numero asiento\" AS n FROM MV_ASIENTOS WHERE MES_OPERATIVO = 12 AND "
                                "PERIODO = 2026 UNION ALL SELECT \"numero asiento\" FROM MV_ASIENTOS_NUMEROS WHERE MES_OPERATIVO = 12 AND PERIODO = 2026) x"),
                 QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\", "
                                "SECUENCIA, \"debe-haber\", IMPORTE) SELECT 'CB', '0001', '00000073', 'X', c.CUENTA, 12, 2026, '', "
                                "(SELECT max(\"numero asiento\") FROM MV_ASIENTOS_NUMEROS WHERE MES_OPERATIVO = 12 AND PERIODO = 2026), c.S, c.L, 10 "
                                "FROM (VALUES ('CLI00001', 1, 'H'), ('1.1.01', 2, 'D')) AS c (CUENTA, S, L)")}),
         false},
    });
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_MV_STOCK WHERE IDCOMPROBANTE = '000100000081A'")), 1);
    EXPECT_EQ(Texto(QStringLiteral("SELECT string_agg(IDCOMPROBANTE, ',') FROM MV_APLICACION WHERE IDCOMPROBANTE_ORIGEN = '000100000081A'")),
              QStringLiteral("000100000073X"));
    // The server moved both numberings past what it stored.
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC' AND A_SUC_DEFAULT = 1")), 82);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'CBCT' AND X_SUC_DEFAULT = 1")), 74);
    EXPECT_EQ(Estado().toStdString(), estado.toStdString());
}

// The lines a save writes ahead under its provisional key are that session's proposal alone:
// they never outlive its transaction without their document, whether it commits, ends or its
// connection closes; another session neither changes, removes nor joins them, nor renames them to
// a document; a session renames its own to the document it saves only. Rows an earlier server
// left under a provisional key or under a number the desk will take stay as they are, and no
// save takes them.
TEST_F(ComprobantesEnServidor, LasFilasProvisionalesSonDeSuSesion) {
    Conexion c, otra;
    Entra(c);
    Entra(otra);
    const QString ajena = Provisional(otra), propia = Provisional(c);
    ASSERT_NE(ajena, propia);
    // A session's lines left under its provisional key, or planted ahead under a number the
    // clerk's desk will take: refused at the commit.
    CompruebaTransacciones(otra, {
        {{Linea(QStringLiteral("FC"), ajena, 1)}, true, true},
        {{Linea(QStringLiteral("FC"), QStringLiteral("000100000081A"), 1)}, true, true},
        // Judged early, then written again after the judgement: the commit judges what is left.
        {{QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE"), Linea(QStringLiteral("FC"), ajena, 1)}, true},
        {{Linea(QStringLiteral("FC"), ajena, 1), QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE")}, true},
    });
    // Or its connection closed in the middle of the transaction.
    {
        Conexion corta;
        Entra(corta);
        const QString suya = Provisional(corta);
        QSqlQuery q(corta.bd());
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN")));
        ASSERT_TRUE(q.exec(Linea(QStringLiteral("FC"), suya, 1)));
        ASSERT_TRUE(q.exec(Linea(QStringLiteral("FC"), QStringLiteral("000100000081A"), 1)));
        corta.Close();
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_MV_CPTEINSUMOS WHERE IDCOMPROBANTE = '%1'").arg(suya)), 0);
    }
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_MV_CPTEINSUMOS WHERE IDCOMPROBANTE IN ('%1', '000100000081A')").arg(ajena)), 0);
    EXPECT_EQ(Estado().toStdString(), estado.toStdString());
    // The same rows as an earlier server kept them, for what the clerk's session does with them.
    Admin({Linea(QStringLiteral("FC"), ajena, 1), Linea(QStringLiteral("FC"), QStringLiteral("000100000081A"), 1)});
    const QString renombra = QStringLiteral("SELECT zq_renombra_provisionales('v_mv_cpteinsumos', 'FC', '%1', '%2')");
    const QString enAjena = QStringLiteral(" WHERE IDCOMPROBANTE = '%1'").arg(ajena);
    // The clerk's own save, on 82: 81 holds the planted rows.
    const auto En82 = [](const QStringList& filas) { return Propia(filas).replaceInStrings(QStringLiteral("000100000081A"), QStringLiteral("000100000082A")); };
    CompruebaTransacciones(c, {
        {{QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET CANTIDAD = 0") + enAjena}, true, true},
        {En82({QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET CANTIDAD = 0") + enAjena}), true},
        {En82({QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET IDCOMPROBANTE = '000100000082A'") + enAjena}), true},
        {En82({QStringLiteral("DELETE FROM V_MV_CPTEINSUMOS") + enAjena}), true},
        {En82({Linea(QStringLiteral("FC"), ajena, 2)}), true},
        {En82({renombra.arg(QStringLiteral("000100000082A"), ajena)}), true},
        // Its own, but into a document it does not save now.
        {En82({Linea(QStringLiteral("FC"), propia, 1), renombra.arg(QStringLiteral("000100000070A"), propia)}), true},
        {En82({Linea(QStringLiteral("FC"), propia, 1)}), true},
    });
    // A header over the planted rows: its number is taken, as a stored header's is (the desk
    // renumbers), and the next one is free past it.
    EXPECT_EQ(RechazoTransaccion(c, {Cabecera("000100000081A"), Graba("FC", "000100000081A")}), QStringLiteral("23505"));
    // The desk's save: lines ahead, the header, the lines renamed to it, its entry.
    CompruebaTransacciones(c, {{QStringList{Linea(QStringLiteral("FC"), propia, 1), Cabecera("000100000082A"),
                                            renombra.arg(QStringLiteral("000100000082A"), propia),
                                            TotalDelEscritorioSql(QStringLiteral("FC"), QStringLiteral("000100000082A"))} +
                                    AsientoPropuesto(QStringLiteral("FC"), QStringLiteral("000100000082A")) + QStringList{Graba("FC", "000100000082A")},
                                false}});
    // Nor a table that keeps no provisional rows.
    EXPECT_EQ(RechazoTransaccion(c, {Cabecera("000100000083A"), renombra.arg(QStringLiteral("000100000083A"), propia)
                                                                     .replace(QStringLiteral("v_mv_cpteinsumos"), QStringLiteral("v_mv_cpte"))}),
              QStringLiteral("22023"));
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_MV_CPTEINSUMOS WHERE IDCOMPROBANTE = '000100000082A'")), 1);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_MV_CPTEINSUMOS WHERE IDCOMPROBANTE = '%1' AND CANTIDAD = 3").arg(ajena)), 1);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_MV_CPTEINSUMOS WHERE IDCOMPROBANTE = '000100000081A' AND CANTIDAD = 3")), 1);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_MV_CPTE WHERE IDCOMPROBANTE IN ('000100000081A', '000100000083A')")), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC' AND A_SUC_DEFAULT = 1")), 83);
}

// A modification removes the stored document and writes it again under its key in one save: any
// clerk's of an order, which posts neither stock nor ledger; only a supervisor's of an invoice;
// nobody's of an annulled document or one the tax authority authorised. It removes only its own
// document's rows.
TEST_F(ComprobantesEnServidor, UnaModificacionEsDeSuDocumentoYDeQuienPuede) {
    Conexion c, jefe;
    Entra(c);
    jefe.Open(Login(QStringLiteral("SUPERVISOR"), QString::fromUtf8(kClaveSupervisor)));
    // The desk's removal of the stored `tc` `id` (registros::SentenciasEliminaCpte) and its
    // header and line written again, then the save's road.
    const auto modifica = [](const char* tc, const char* id, const QStringList& extra = {}) {
        const QString t = QString::fromLatin1(tc), k = QString::fromLatin1(id);
        const QString donde = QStringLiteral(" WHERE TC = '%1' AND IDCOMPROBANTE = '%2'").arg(t, k);
        QStringList r;
        if (t == u"FC")
            r << QStringLiteral("DELETE FROM V_MV_STOCK") + donde
              << QStringLiteral("DELETE FROM MV_ASIENTOS WHERE TC = '%1' AND SUCURSAL = '%2' AND NUMERO = '%3' AND LETRA = '%4'")
                     .arg(t, k.left(4), k.mid(4, 8), k.mid(12, 1));
        for (const char* tabla : {"V_MV_CPTE_OBSERV", "V_MV_CPTETAREAS", "V_MV_CPTEINSUMOS", "V_MV_CPTE"})
            r << QStringLiteral("DELETE FROM ") + QLatin1String(tabla) + donde;
        r << QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('%1', '%2', 0, 'CLI00001', 40)").arg(t, k)
          << Linea(t, k, 1) << extra;
        if (t == u"FC") r << TotalDelEscritorioSql(t, k) << AsientoPropuesto(t, k);
        r << QStringLiteral("SELECT zq_graba_comprobante('%1', '%2')").arg(t, k);
        return r;
    };
    CompruebaTransacciones(c, {
        // An invoice with stock and ledger entry, by a clerk.
        {modifica("FC", "000100000070A"), true},
        // An annulled order, an authorised invoice.
        {modifica("NP", "000100000091X"), true},
        {modifica("FC", "000100000072A"), true},
        // The order's modification that removes another document's rows too.
        {modifica("NP", "000100000090X", {QStringLiteral("DELETE FROM V_MV_CPTEINSUMOS WHERE IDCOMPROBANTE = '000100000070A'")}), true},
        {modifica("NP", "000100000090X", {QStringLiteral("DELETE FROM V_MV_CPTE WHERE IDCOMPROBANTE = '000100000071X'")}), true},
        // Removed and not written again, or removed under another save.
        {{QStringLiteral("DELETE FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000090X'")}, true, true},
        {Propia({QStringLiteral("DELETE FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000090X'")}), true},
    });
    CompruebaTransacciones(jefe, {{modifica("FC", "000100000072A"), true}, {modifica("NP", "000100000091X"), true}});
    EXPECT_EQ(Estado().toStdString(), estado.toStdString());
    // The order by the clerk, the invoice by the supervisor.
    CompruebaTransacciones(c, {{modifica("NP", "000100000090X"), false}});
    CompruebaTransacciones(jefe, {{modifica("FC", "000100000070A"), false}});
    // (the invoice at the desk's total of its line, 3 × 4,332.41 with VAT)
    EXPECT_EQ(Texto(QStringLiteral("SELECT string_agg(TC || IDCOMPROBANTE || ':' || IMPORTE::integer || ':' || btrim(USUARIO), ',' ORDER BY TC) "
                                   "FROM V_MV_CPTE WHERE IDCOMPROBANTE IN ('000100000070A', '000100000090X')")),
              QStringLiteral("FC000100000070A:15727:SUPERVISOR,NP000100000090X:40:VENDEDOR1"));
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_MV_STOCK WHERE IDCOMPROBANTE = '000100000070A'")), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM MV_APLICACION WHERE IDCOMPROBANTE = '000100000071X'")), 1);
}

}  // namespace
