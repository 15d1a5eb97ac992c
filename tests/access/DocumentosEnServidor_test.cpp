// A clerk's transaction judged whole when it commits, tried on a clerk's own login (VENDEDOR1 of
// the demo company): rows left under a key whose document the transaction did not save, a ledger
// entry without its document, numbering moved without its document, a number claimed for nothing,
// an application that ties another desk's receipt, a new header over a stored entry. Each is
// refused at its statement or at COMMIT, and nothing of what was stored moves; the save's own
// road, written in any order, goes through.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "access/EscritorioEnServidor.h"

namespace {

class DocumentosEnServidor : public EscritorioEnServidor {
protected:
    void SetUp() override {
        EscritorioEnServidor::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Another desk's invoice 60 paid by its counter receipt 61, and a pending supplier credit
        // note's entry 2X with no header.
        Admin({
            "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('FC', '000100000060A', 0, 'CLI00001', 5000)",
            "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('CBCT', '000100000061X', 0, 'CLI00001', 5000)",
            "INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, "
            "IDCOMPROBANTE_ORIGEN, IMPORTE) VALUES ('CBCT', '0001', '00000061', 'X', '000100000061X', 'FC', '0001', '00000060', 'A', '000100000060A', 5000)",
            "INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, PERIODO, \"numero asiento\", SECUENCIA, \"debe-haber\", IMPORTE) "
            "VALUES ('CB', '0001', '00000061', 'X', '1.1.01', 12, 2026, 61, 1, 'D', 5000)",
            "INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, PERIODO, \"numero asiento\", SECUENCIA, \"debe-haber\", IMPORTE) "
            "VALUES ('NCPE', '0001', '00000002', 'X', '2.1.01', 12, 2026, 62, 1, 'H', 2420)",
        });
        if (HasFatalFailure()) return;
        estado = Estado();
    }
    void Entra(Conexion& c) { c.Open(Login(QStringLiteral("VENDEDOR1"), QString::fromUtf8(kClaveCajero))); }
    // What a refused transaction must leave as it was: the stored documents and rows, every stock
    // row, ledger row, remark, application and claim, and the numbering rows.
    QString Estado() {
        return Texto(QStringLiteral(
            "SELECT md5(concat_ws('/', "
            "(SELECT string_agg(TC || IDCOMPROBANTE || ':' || coalesce(IMPORTE, 0) || ':' || coalesce(ANULADA, 0), ',' ORDER BY TC, IDCOMPROBANTE) FROM V_MV_CPTE),"
            "(SELECT string_agg(TC || IDCOMPROBANTE || IDARTICULO || ':' || CANTIDAD, ',' ORDER BY ID) FROM V_MV_STOCK),"
            "(SELECT string_agg(TC || IDCOMPROBANTE || ':' || SECUENCIA, ',' ORDER BY TC, IDCOMPROBANTE, SECUENCIA) FROM V_MV_CPTE_OBSERV),"
            "(SELECT string_agg(TC || NUMERO || ':' || IMPORTE, ',' ORDER BY TC, NUMERO, SECUENCIA) FROM MV_ASIENTOS),"
            "(SELECT string_agg(ID || ':' || TC || NUMERO || '>' || TCO_ORIGEN || NUMERO_ORIGEN, ',' ORDER BY ID) FROM MV_APLICACION),"
            "(SELECT string_agg(TC || NUMERO, ',' ORDER BY TC, NUMERO) FROM MV_CPTE_NUMEROS),"
            "(SELECT string_agg(CODIGO || TALONARIO || ':' || coalesce(A_ULTIMO_NRO, 0) || ':' || coalesce(B_ULTIMO_NRO, 0) || ':' || "
            " coalesce(X_ULTIMO_NRO, 0), ',' ORDER BY CODIGO, TALONARIO) FROM V_TA_CPTE)))"));
    }
    static QString Provisional(Conexion& c) {
        QSqlQuery q(c.bd());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT '0001P' || lpad(pg_backend_pid()::text, 7, '0') || 'B'")) && q.next());
        return q.value(0).toString();
    }
    static QString Cabecera(const char* tc, const QString& id) {
        return QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('%1', '%2', 0, 'CLI00001', 121)")
            .arg(QString::fromLatin1(tc), id);
    }
    static QString Stock(const char* tc, const QString& id, const char* articulo, int cantidad) {
        return QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD) VALUES ('%1', '%2', 0, 1, '%3', %4)")
            .arg(QString::fromLatin1(tc), id, QString::fromLatin1(articulo))
            .arg(cantidad);
    }
    static QString Linea(const char* tc, const QString& id) {
        return QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD) VALUES ('%1', '%2', 0, 1, 'ART0002', 3)")
            .arg(QString::fromLatin1(tc), id);
    }
    // One row of an entry: the debit first, the credit second.
    static QString Asiento(const char* tc, const char* numero, const char* letra, int importe, const char* lado = "D") {
        return QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, PERIODO, \"numero asiento\", SECUENCIA, "
                              "\"debe-haber\", IMPORTE) VALUES ('%1', '0001', '%2', '%3', '1.1.01', 12, 2026, 900, %6, '%5', %4)")
            .arg(QString::fromLatin1(tc), QString::fromLatin1(numero), QString::fromLatin1(letra))
            .arg(importe)
            .arg(QString::fromLatin1(lado))
            .arg(*lado == 'D' ? 1 : 2);
    }
    static QString Numera(const char* letra, long long siguiente, const char* codigo = "FC") {
        return QStringLiteral("UPDATE V_TA_CPTE SET %1_ULTIMO_NRO = %2 WHERE CODIGO = '%3' AND TALONARIO = 1")
            .arg(QString::fromLatin1(letra))
            .arg(siguiente)
            .arg(QString::fromLatin1(codigo));
    }

    QString estado;
};

// Rows that stand without the document they belong to: stock under a key with no header, or under
// the session's own provisional key; remarks under the next numbers; a ledger entry alone; cost
// centres of no entry; the lines of a header removed again in the same transaction.
TEST_F(DocumentosEnServidor, NingunaFilaQuedaSinSuComprobante) {
    Conexion c;
    Entra(c);
    const QString provisional = Provisional(c);
    QStringList observaciones;
    for (int n = 126; n < 131; ++n)
        observaciones << QStringLiteral("INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, TIPO_OBS) VALUES ('FC', '00010000%1B', 0, 1, 'OC')")
                             .arg(n, 4, 10, QLatin1Char('0'));
    CompruebaTransacciones(
        c, {{{Stock("AJ", QStringLiteral("000100000050X"), "ART0001", -61), Stock("AJ", QStringLiteral("000100000051X"), "ART0002", 5000)}, true},
            {{Stock("FC", provisional, "ART0001", 300)}, true},
            {{Linea("FC", provisional)}, true},
            {observaciones, true},
            {{Asiento("ZZ", "00000001", "X", 5000), Asiento("ZZ", "00000001", "X", 5000, "H")}, true},
            {{QStringLiteral("INSERT INTO MV_ASIENTOSCCOSTO (MES_OPERATIVO, PERIODO, \"numero asiento\", SECUENCIA, CUENTA, CCOSTO, IMPORTE) "
                             "VALUES (12, 2026, 901, 1, '4.1.01', '01', 121)")},
             true},
            {{Cabecera("FC", QStringLiteral("000100000126B")), Linea("FC", QStringLiteral("000100000126B")),
              QStringLiteral("DELETE FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000126B'")},
             true},
            // The judge is the server's own: deferred to the end or run at once, it judges the same.
            {{QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE"), Stock("AJ", QStringLiteral("000100000052X"), "ART0001", -1)}, true}});
    EXPECT_EQ(Estado(), estado);
}

// Numbers move only with their document: a row moved far ahead, back, or with a header of
// another number; a claim for a number nothing is posted under.
TEST_F(DocumentosEnServidor, LaNumeracionSoloAvanzaConSuComprobante) {
    Conexion c;
    Entra(c);
    CompruebaTransacciones(
        c, {{{Numera("B", 90000)}, true},
            {{Numera("B", 120)}, true},
            {{Numera("B", 0)}, true},
            {{QStringLiteral("UPDATE V_TA_CPTE SET B_ULTIMO_NRO = NULL WHERE CODIGO = 'FC'")}, true},
            {{Cabecera("FC", QStringLiteral("000100000200B")), Numera("B", 126)}, true},
            {{Cabecera("FC", QStringLiteral("000100000125B")), Numera("B", 90000)}, true},
            {{Cabecera("NC", QStringLiteral("000100000125B")), Numera("B", 126)}, true},
            {{QStringLiteral("INSERT INTO MV_CPTE_NUMEROS (TC, SUCURSAL, NUMERO, LETRA, FECHA_RECLAMO) VALUES ('CB', '0001', '99999999', 'X', "
                             "localtimestamp)")},
             true}});
    EXPECT_EQ(Estado(), estado);
}

// The annulment opens what was stored before it: an application the transaction writes to tie
// another desk's receipt to a document of its own opens nothing; nor does a header written over a
// stored entry that has none take it.
TEST_F(DocumentosEnServidor, LaAnulacionNoAbreLoQueLaTransaccionAto) {
    Conexion c;
    Entra(c);
    const QString ata = QStringLiteral(
        "INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, "
        "IDCOMPROBANTE_ORIGEN, IMPORTE) VALUES (%1)");
    const QString borra = QStringLiteral("DELETE FROM MV_ASIENTOS WHERE TC = 'CB' AND NUMERO = '00000061'");
    CompruebaTransacciones(
        c, {// The receipt applying the clerk's new invoice.
            {{Cabecera("FC", QStringLiteral("000100000126B")),
              ata.arg(QStringLiteral("'CBCT', '0001', '00000061', 'X', '000100000061X', 'FC', '0001', '00000126', 'B', '000100000126B', 5000")),
              QStringLiteral("SELECT zq_anula_comprobante('FC', '000100000126B')"), borra,
              QStringLiteral("DELETE FROM V_MV_CPTE WHERE TC = 'CBCT' AND IDCOMPROBANTE = '000100000061X'"),
              QStringLiteral("DELETE FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000126B'")},
             true},
            // The new invoice applying the receipt (a refund), then annulled.
            {{Cabecera("FC", QStringLiteral("000100000126B")),
              ata.arg(QStringLiteral("'FC', '0001', '00000126', 'B', '000100000126B', 'CBCT', '0001', '00000061', 'X', '000100000061X', 5000")),
              QStringLiteral("SELECT zq_anula_comprobante('FC', '000100000126B')"), borra},
             true},
            // The same tie committed alone, for a later annulment.
            {{Cabecera("FC", QStringLiteral("000100000127B")),
              ata.arg(QStringLiteral("'FC', '0001', '00000127', 'B', '000100000127B', 'CBCT', '0001', '00000061', 'X', '000100000061X', 5000"))},
             true},
            // A stand-in header over a stored entry without one, to annul it; or over a stored receipt's
            // entry and its application.
            {{Cabecera("NCPE", QStringLiteral("000100000002X"))}, true},
            {{Cabecera("NCPE", QStringLiteral("000100000002X")), QStringLiteral("SELECT zq_anula_comprobante('NCPE', '000100000002X')"),
              QStringLiteral("UPDATE MV_ASIENTOS SET IMPORTE = 0 WHERE TC = 'NCPE'")},
             true},
            {{QStringLiteral("DELETE FROM V_MV_CPTE WHERE TC = 'CBCT' AND IDCOMPROBANTE = '000100000061X'"),
              Cabecera("CBCT", QStringLiteral("000100000061X"))},
             true}});
    EXPECT_EQ(Estado(), estado);
}

// The reversal of the pending supplier credit note 2X, and the note applied to it, are the save's
// of the debit note that reconciles it: that debit note written in the same transaction, naming 2X,
// and named by every row of the reversal. Any other reversal, or application to it, is refused.
TEST_F(DocumentosEnServidor, ElContraasientoDeLaNotaPendienteEsDeSuNotaDeDebito) {
    Conexion c;
    Entra(c);
    // The debit note `id` of type `tc` that names the pending note `nota` in its header.
    const auto nota = [](const char* tc, const char* id, const char* nota) {
        const QString n = QString::fromLatin1(nota);
        return QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, AP_SUCURSAL, AP_NUMERO, AP_LETRA, TCORIGEN) "
                              "VALUES ('%1', '%2', 0, 'PRV00001', 2420, '%3', '%4', '%5', 'NCPE')")
            .arg(QString::fromLatin1(tc), QString::fromLatin1(id), n.left(4), n.mid(4, 8), n.mid(12, 1));
    };
    // One row of the reversal 0001-<numero>-C generated by `tc` `id`.
    const auto contra = [](const char* numero, const char* tc, const char* id, const char* lado) {
        return QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, PERIODO, \"numero asiento\", SECUENCIA, "
                              "\"debe-haber\", IMPORTE, TC_ORIGEN, CPTE_ORIGEN) VALUES ('NCPE', '0001', '%1', 'C', '2.1.01', 12, 2026, 902, %5, '%4', 2420, "
                              "'%2', '%3')")
            .arg(QString::fromLatin1(numero), QString::fromLatin1(tc), QString::fromLatin1(id), QString::fromLatin1(lado))
            .arg(*lado == 'D' ? 1 : 2);
    };
    // The application of `tc` `aplica` to the reversal 2C.
    const auto aplica = [](const char* tc, const char* aplica) {
        const QString a = QString::fromLatin1(aplica);
        return QStringLiteral("INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, "
                              "LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE) VALUES ('%1', '%2', '%3', '%4', '%5', 'NCPE', '0001', '00000002', 'C', "
                              "'000100000002C', 2420)")
            .arg(QString::fromLatin1(tc), a.left(4), a.mid(4, 8), a.mid(12, 1), a);
    };
    const QString nd = nota("ND", "000100000090A", "000100000002X");
    CompruebaTransacciones(
        c, {// No debit note saved with it.
            {{contra("00000002", "ND", "000100000090A", "D"), contra("00000002", "ND", "000100000090A", "H")}, true, true},
            // Rows generated by another document.
            {{nd, contra("00000002", "ND", "000100000090A", "D"), contra("00000002", "ND", "000100000091A", "H")}, true, true},
            // The reversal of a note the debit note does not name, which has no stored entry.
            {{nd, contra("00000003", "ND", "000100000090A", "D")}, true, true},
            {{nota("ND", "000100000090A", "000100000003X"), contra("00000003", "ND", "000100000090A", "D")}, true, true},
            // A document that reconciles nothing.
            {{nota("FC", "000100000090A", "000100000002X"), contra("00000002", "FC", "000100000090A", "D")}, true, true},
            // Another document applied to the reversal.
            {{nd, contra("00000002", "ND", "000100000090A", "D"), aplica("NCPE", "000100000003X")}, true, true},
            {{nd, contra("00000002", "ND", "000100000090A", "D"), aplica("FC", "000100000060A")}, true, true}});
    EXPECT_EQ(Estado(), estado);
    CompruebaTransacciones(
        c, {// A debit note saved before, reconciling afterwards.
            {{nota("ND", "000100000092A", "000100000002X")}, false},
            {{contra("00000002", "ND", "000100000092A", "D"), aplica("NCPE", "000100000002X")}, true, true},
            // The debit note's save.
            {{nd, contra("00000002", "ND", "000100000090A", "D"), contra("00000002", "ND", "000100000090A", "H"), aplica("NCPE", "000100000002X")},
             false}});
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM MV_ASIENTOS WHERE TC = 'NCPE' AND LETRA = 'C' AND CPTE_ORIGEN = '000100000090A'")), 2);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM MV_APLICACION WHERE TC = 'NCPE' AND IDCOMPROBANTE_ORIGEN = '000100000002C'")), 1);
}

// The save's own road, whatever the order of its statements: lines and stock sent ahead under the
// provisional key and renamed, the header, its ledger entry and numbering, the receipt that pays
// it with its application; a stock movement without header with its own number.
TEST_F(DocumentosEnServidor, LaGrabacionEnteraPasa) {
    Conexion c;
    Entra(c);
    const QString provisional = Provisional(c);
    CompruebaTransacciones(
        c, {{{Linea("FC", provisional), Stock("FC", provisional, "ART0002", -3), Cabecera("FC", QStringLiteral("000100000125B")),
              QStringLiteral("SELECT zq_renombra_provisionales('V_MV_CPTEINSUMOS', 'FC', '000100000125B', '%1')").arg(provisional),
              QStringLiteral("SELECT zq_renombra_provisionales('V_MV_STOCK', 'FC', '000100000125B', '%1')").arg(provisional),
              Asiento("FC", "00000125", "B", 121), Asiento("FC", "00000125", "B", 121, "H"), Numera("B", 126),
              Cabecera("CBCT", QStringLiteral("000100000015X")),
              QStringLiteral("INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, "
                             "LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE) VALUES ('CBCT', '0001', '00000015', 'X', '000100000015X', 'FC', '0001', "
                             "'00000125', 'B', '000100000125B', 121)"),
              Numera("X", 16, "CBCT")},
             false},
            // Its remarks and ledger entry written before its header.
            {{QStringLiteral("INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, TIPO_OBS) VALUES ('FC', '000100000126B', 0, 1, 'OC')"),
              Asiento("FC", "00000126", "B", 121), Cabecera("FC", QStringLiteral("000100000126B")), Numera("B", 127)},
             false}});
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_MV_STOCK WHERE IDCOMPROBANTE = '000100000125B'")), 1);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT B_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC' AND TALONARIO = 1")), 127);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM MV_APLICACION WHERE NUMERO_ORIGEN = '00000125'")), 1);
}

}  // namespace
