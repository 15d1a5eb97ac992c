// The save's road tried on a clerk's own login (VENDEDOR1 of the demo company): the clerk writes
// a document's tables only through its transaction's proposal, and the server's save
// (zq_graba_comprobante) stores it only when every row of it is the save of that document: rows
// under a key the save does not write, a ledger entry of no document of it, numbering moved
// without its document or far ahead, a number claimed for nothing, an application that ties
// another desk's documents, and every road around the proposal (its tables, its functions, its
// check at commit). Each is refused and nothing of what was stored moves; the save's own road,
// written in any order, goes through, and the server moves the numbering itself.
#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>
#include <string>

#include "access/EscritorioEnServidor.h"
#include "common/ListaAlPrecio.h"
#include "common/TotalDelEscritorio.h"

namespace {

class DocumentosEnServidor : public EscritorioEnServidor {
protected:
    void SetUp() override {
        EscritorioEnServidor::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Another desk's invoice 60 paid by its counter receipt 61, and the demo's pending supplier
        // credit note 2X (an entry with no header) made the return of delivery note 30R.
        Admin({
            "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('FC', '000100000060A', 0, 'CLI00001', 5000)",
            "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('CBCT', '000100000061X', 0, 'CLI00001', 5000)",
            "INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, "
            "IDCOMPROBANTE_ORIGEN, IMPORTE) VALUES ('CBCT', '0001', '00000061', 'X', '000100000061X', 'FC', '0001', '00000060', 'A', '000100000060A', 5000)",
            "INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, PERIODO, \"numero asiento\", SECUENCIA, \"debe-haber\", IMPORTE) "
            "VALUES ('CB', '0001', '00000061', 'X', '1.1.01', 12, 2026, 61, 1, 'D', 5000)",
            "UPDATE MV_ASIENTOS SET TC_ORIGEN = 'RM', CPTE_ORIGEN = '000100000030R' WHERE TC = 'NCPE' AND NUMERO = '00000002' AND LETRA = 'X'",
            "INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, PERIODO, \"numero asiento\", SECUENCIA, \"debe-haber\", IMPORTE, "
            "ESTADO) VALUES ('RM', '0001', '00000030', 'R', '2.1.01', 12, 2026, 63, 1, 'D', 2420, 1)",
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
            "(SELECT string_agg(TC || IDCOMPROBANTE || ':' || SECUENCIA, ',' ORDER BY ID) FROM V_MV_CPTEINSUMOS),"
            "(SELECT string_agg(TC || NUMERO || ':' || IMPORTE || ':' || coalesce(ESTADO, 0) || coalesce(CONCILIADO, 0), ',' ORDER BY TC, NUMERO, SECUENCIA) FROM MV_ASIENTOS),"
            "(SELECT string_agg(\"numero asiento\" || ':' || CCOSTO, ',' ORDER BY \"numero asiento\", SECUENCIA) FROM MV_ASIENTOSCCOSTO),"
            "(SELECT string_agg(ID || ':' || TC || NUMERO || '>' || TCO_ORIGEN || NUMERO_ORIGEN, ',' ORDER BY ID) FROM MV_APLICACION),"
            "(SELECT string_agg(TC || NUMERO, ',' ORDER BY TC, NUMERO) FROM MV_CPTE_NUMEROS),"
            "(SELECT string_agg(MES_OPERATIVO || '/' || \"numero asiento\", ',' ORDER BY MES_OPERATIVO, \"numero asiento\") FROM MV_ASIENTOS_NUMEROS),"
            "(SELECT string_agg(CODIGO || TALONARIO || ':' || coalesce(A_ULTIMO_NRO, 0) || ':' || coalesce(B_ULTIMO_NRO, 0) || ':' || "
            " coalesce(X_ULTIMO_NRO, 0) || ':' || coalesce(MODIFICANUMERACION, 0), ',' ORDER BY CODIGO, TALONARIO) FROM V_TA_CPTE)))"));
    }
    static QString Provisional(Conexion& c) {
        QSqlQuery q(c.bd());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT '0001P' || lpad(pg_backend_pid()::text, 7, '0') || 'B'")) && q.next());
        return q.value(0).toString();
    }
    static QString Cabecera(const char* tc, const QString& id, int importe = 121) {
        return QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('%1', '%2', 0, 'CLI00001', %3)")
            .arg(QString::fromLatin1(tc), id)
            .arg(importe);
    }
    static QString Graba(const char* tc, const QString& id) {
        return QStringLiteral("SELECT zq_graba_comprobante('%1', '%2')").arg(QString::fromLatin1(tc), id);
    }
    static QString Stock(const char* tc, const QString& id, const char* articulo, int cantidad) {
        return QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD) VALUES ('%1', '%2', 0, 1, '%3', %4)")
            .arg(QString::fromLatin1(tc), id, QString::fromLatin1(articulo))
            .arg(cantidad);
    }
    // Three of ART0002 at its list price (`precio`, where a test lists it so), as the desk prices them.
    static QString Linea(const char* tc, const QString& id, const char* precio = "4332.41") {
        return QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, IMPORTE_S_IVA) "
                              "VALUES ('%1', '%2', 0, 1, 'ART0002', 3, %3)")
            .arg(QString::fromLatin1(tc), id, QString::fromLatin1(precio));
    }
    // The price at which three of ART0002 with VAT come to the 121 a fixture's header and entry
    // carry (120.99, within the desk's cent), and the company that lists it at that price.
    static constexpr const char* kPrecioDe121 = "33.33";
    void ListaAlPrecioDe121() { Admin(ListaAlPrecioSql({QStringLiteral("ART0002")}, QString::fromLatin1(kPrecioDe121))); }
    // One row of the entry numbered `nro`: the debit first, the credit second.
    static QString Asiento(const char* tc, const char* numero, const char* letra, int importe, const char* lado, long long nro,
                           const char* cuenta = "1.1.01") {
        return QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, PERIODO, \"numero asiento\", SECUENCIA, "
                              "\"debe-haber\", IMPORTE) VALUES ('%1', '0001', '%2', '%3', '%8', 12, 2026, %7, %6, '%5', %4)")
            .arg(QString::fromLatin1(tc), QString::fromLatin1(numero), QString::fromLatin1(letra))
            .arg(importe)
            .arg(QString::fromLatin1(lado))
            .arg(*lado == 'D' ? 1 : 2)
            .arg(nro)
            .arg(QString::fromLatin1(cuenta));
    }
    static QString TotalDelEscritorio(const char* tc, const QString& id) { return TotalDelEscritorioSql(QString::fromLatin1(tc), id); }
    static QString Reclama(long long nro) {
        return QStringLiteral("INSERT INTO MV_ASIENTOS_NUMEROS (MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\", FECHA_RECLAMO) "
                              "VALUES (12, 2026, '', %1, localtimestamp)")
            .arg(nro);
    }
    static QString Numera(const char* letra, long long siguiente, const char* codigo = "FC") {
        return QStringLiteral("UPDATE V_TA_CPTE SET %1_ULTIMO_NRO = %2 WHERE CODIGO = '%3' AND TALONARIO = 1")
            .arg(QString::fromLatin1(letra))
            .arg(siguiente)
            .arg(QString::fromLatin1(codigo));
    }
    // The entry number the next save takes in month 12 of 2026.
    long long ProximoAsiento() {
        return Texto(QStringLiteral("SELECT greatest((SELECT coalesce(max(\"numero asiento\"), 0) FROM MV_ASIENTOS WHERE MES_OPERATIVO = 12 AND PERIODO = 2026 "
                                    "AND coalesce(TIPO_REG, '') = ''), (SELECT coalesce(max(\"numero asiento\"), 0) FROM MV_ASIENTOS_NUMEROS "
                                    "WHERE MES_OPERATIVO = 12 AND PERIODO = 2026 AND TIPO_REG = '')) + 1"))
            .toLongLong();
    }
    struct Caso {
        QStringList sentencias;
        const char* codigo;  // the refusal's SQLSTATE; empty when it commits
    };
    void Comprueba(Conexion& c, const std::vector<Caso>& casos) {
        for (const Caso& k : casos)
            EXPECT_EQ(RechazoTransaccion(c, k.sentencias).toStdString(), std::string(k.codigo)) << k.sentencias.join(QStringLiteral("; ")).toStdString();
    }
    static QString Donde(const char* tc, const char* id) {
        return QStringLiteral(" WHERE TC = '%1' AND IDCOMPROBANTE = '%2'").arg(QString::fromLatin1(tc), QString::fromLatin1(id));
    }
    // Everything stored of the document: its header rows and lines, column by column.
    QString Documento(const char* tc, const char* id) {
        return Texto(QStringLiteral("SELECT concat_ws(' / ', (SELECT string_agg(to_jsonb(r)::text, ',' ORDER BY r.IDCOMPLEMENTO) FROM V_MV_CPTE r%1), "
                                    "(SELECT string_agg(to_jsonb(l)::text, ',' ORDER BY l.ID) FROM V_MV_CPTEINSUMOS l%1))")
                         .arg(Donde(tc, id)));
    }
    // The stored document removed and written again with `cambio` on its header and `lineas`
    // on each line (none written again when null), as the desk's modification writes it.
    static QStringList Modifica(const char* tc, const char* id, const char* cambio, const char* lineas) {
        const QString d = Donde(tc, id);
        QStringList s{QStringLiteral("DELETE FROM V_MV_CPTEINSUMOS") + d, QStringLiteral("DELETE FROM V_MV_CPTE") + d,
                      QStringLiteral("INSERT INTO V_MV_CPTE SELECT (jsonb_populate_record(NULL::public.v_mv_cpte, to_jsonb(p) || '%1')).* "
                                     "FROM public.V_MV_CPTE p%2")
                          .arg(QString::fromLatin1(cambio), d)};
        if (lineas)
            s << QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS SELECT (jsonb_populate_record(NULL::public.v_mv_cpteinsumos, to_jsonb(p) || '%1')).* "
                                "FROM public.V_MV_CPTEINSUMOS p%2")
                     .arg(QString::fromLatin1(lineas), d);
        return s << Graba(tc, QString::fromLatin1(id));
    }
    // Empty when the statements committed as `c` in one transaction; else the refusal's code and
    // the server's words.
    static QString MotivoDelRechazo(Conexion& c, const QStringList& sentencias) {
        QSqlQuery q(c.bd());
        const auto motivo = [&q] { return q.lastError().nativeErrorCode() + QLatin1Char(' ') + q.lastError().databaseText(); };
        if (!q.exec(QStringLiteral("BEGIN"))) return motivo();
        for (const QString& sql : sentencias) {
            if (q.exec(sql)) continue;
            const QString r = motivo();
            QSqlQuery(c.bd()).exec(QStringLiteral("ROLLBACK"));
            return r;
        }
        return q.exec(QStringLiteral("COMMIT")) ? QString() : motivo();
    }

    // The key of the next number of a type's letter, as its numbering row gives it.
    QString Siguiente(const char* tc, const char* letra) {
        const long long n = Cuenta(QStringLiteral("SELECT %1_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '%2' AND TALONARIO = 1").arg(QLatin1String(letra), QLatin1String(tc)));
        return QStringLiteral("0001%1").arg(n, 8, 10, QLatin1Char('0')) + QLatin1String(letra);
    }
    // The answer `r` to a save: stored when `motivo` is null; else refused with those words, and
    // the stored rows left as `antes` was taken.
    void Juzga(const QString& r, const char* motivo, const QString& antes) {
        if (!motivo) {
            EXPECT_EQ(r, QString());
            return;
        }
        EXPECT_TRUE(r.startsWith(QLatin1String("42501")) && r.contains(QString::fromUtf8(motivo))) << r.toStdString();
        EXPECT_EQ(Estado(), antes);
    }
    // The stored document modified with `cambio` is refused with those words, and it and every
    // stored row stay as they were.
    void ModificacionRechazada(Conexion& c, const char* tc, const char* id, const char* cambio, const char* motivo) {
        SCOPED_TRACE(cambio);
        const QString antes = Documento(tc, id), todo = Estado();
        const QString r = MotivoDelRechazo(c, Modifica(tc, id, cambio, nullptr));
        EXPECT_TRUE(r.startsWith(QLatin1String("42501")) && r.contains(QString::fromUtf8(motivo))) << r.toStdString();
        EXPECT_EQ(Documento(tc, id).toStdString(), antes.toStdString());
        EXPECT_EQ(Estado(), todo);
    }

    QString estado;
};

// Rows that stand without the document they belong to: stock under a key with no header, or under
// the session's own provisional key; remarks under the next numbers; a ledger entry of another
// type; cost centres of no entry; the lines of a header removed again in the same transaction;
// rows no road took; a save called for another document than the one written.
TEST_F(DocumentosEnServidor, NingunaFilaQuedaSinSuComprobante) {
    Conexion c;
    Entra(c);
    const QString provisional = Provisional(c);
    const QString fc = QStringLiteral("000100000125B");
    QStringList observaciones;
    for (int n = 126; n < 131; ++n)
        observaciones << QStringLiteral("INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, TIPO_OBS) VALUES ('FC', '00010000%1B', 0, 1, 'OC')")
                             .arg(n, 4, 10, QLatin1Char('0'));
    const long long n = ProximoAsiento();
    Comprueba(c, {{{Stock("AJ", QStringLiteral("000100000050X"), "ART0001", -61), Stock("AJ", QStringLiteral("000100000051X"), "ART0002", 5000),
                    Cabecera("FC", fc), Graba("FC", fc)}, "42501"},
                  {{Stock("FC", provisional, "ART0001", 300), Cabecera("FC", fc), Graba("FC", fc)}, "42501"},
                  {{Linea("FC", provisional), Cabecera("FC", fc), Graba("FC", fc)}, "42501"},
                  {observaciones + QStringList{Cabecera("FC", fc), Graba("FC", fc)}, "42501"},
                  {{Asiento("ZZ", "00000001", "X", 5000, "D", n), Asiento("ZZ", "00000001", "X", 5000, "H", n), Reclama(n), Cabecera("FC", fc),
                    Graba("FC", fc)}, "42501"},
                  {{QStringLiteral("INSERT INTO MV_ASIENTOSCCOSTO (MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\", SECUENCIA, CUENTA, CCOSTO, IMPORTE) "
                                   "VALUES (12, 2026, '', 901, 1, '4.1.01', '01', 121)"), Cabecera("FC", fc), Graba("FC", fc)}, "42501"},
                  {{Cabecera("FC", fc), Linea("FC", fc), QStringLiteral("DELETE FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(fc),
                    Graba("FC", fc)}, "42501"},
                  // No road took them: refused at the commit, whatever the statements deferred.
                  {{Stock("AJ", QStringLiteral("000100000052X"), "ART0001", -1)}, "42501"},
                  {{QStringLiteral("SET CONSTRAINTS ALL DEFERRED"), Stock("AJ", QStringLiteral("000100000052X"), "ART0001", -1)}, "42501"},
                  // Judged at once, the key is judged for good: no later statement gets by.
                  {{QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE"), Stock("AJ", QStringLiteral("000100000052X"), "ART0001", -1)}, "42501"},
                  {{Stock("AJ", QStringLiteral("000100000052X"), "ART0001", -1), QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE")}, "42501"},
                  // The road of another document than the one written, or of the stored one.
                  {{Cabecera("FC", fc), Linea("FC", fc), Graba("NP", fc)}, "42501"},
                  {{Cabecera("FC", fc), Graba("FC", QStringLiteral("000100000060A"))}, "42501"},
                  // Rows written after the save took its proposal.
                  {{Cabecera("FC", fc), Graba("FC", fc), Stock("AJ", QStringLiteral("000100000053X"), "ART0001", -1)}, "42501"}});
    EXPECT_EQ(Estado(), estado);
    // The rows of a session whose connection closed with its transaction open stay nowhere.
    {
        Conexion ida;
        Entra(ida);
        QSqlQuery q(ida.bd());
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN")));
        ASSERT_TRUE(q.exec(Linea("FC", Provisional(ida))));
        ASSERT_TRUE(q.exec(Stock("FC", Provisional(ida), "ART0003", 300)));
        ida.Close();
    }
    EXPECT_EQ(Estado(), estado);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_MV_STOCK WHERE IDCOMPROBANTE COLLATE \"C\" LIKE '0001P%'")), 0);
}

// Numbers move only with their document, and only to the next one: a row moved far ahead, back,
// blanked, or with a header of another number; an empty header far ahead; a claim for a number
// nothing is posted under, or far beyond the next entry. The header alone takes its number, and
// the server moves the numbering past it.
TEST_F(DocumentosEnServidor, LaNumeracionSoloAvanzaConSuComprobante) {
    Conexion c;
    Entra(c);
    const QString fc = QStringLiteral("000100000125B");
    const long long n = ProximoAsiento();
    const QString asiento125 = Asiento("FC", "00000125", "B", 121, "D", 2147483647) + QStringLiteral(";") +
                               Asiento("FC", "00000125", "B", 121, "H", 2147483647);
    Comprueba(c, {{{Numera("B", 90000), Cabecera("FC", fc), Graba("FC", fc)}, "42501"},
                  // An empty invoice far ahead of its numbering.
                  {{Cabecera("FC", QStringLiteral("000100089999B"), 0), Graba("FC", QStringLiteral("000100089999B"))}, "42501"},
                  {{Cabecera("FC", QStringLiteral("000100089999B"), 0), Numera("B", 90000), Graba("FC", QStringLiteral("000100089999B"))}, "42501"},
                  {{Numera("B", 120), Cabecera("FC", fc), Graba("FC", fc)}, "42501"},
                  {{Numera("B", 0), Cabecera("FC", fc), Graba("FC", fc)}, "42501"},
                  {{QStringLiteral("UPDATE V_TA_CPTE SET B_ULTIMO_NRO = NULL WHERE CODIGO = 'FC'"), Cabecera("FC", fc), Graba("FC", fc)}, "42501"},
                  {{Cabecera("FC", QStringLiteral("000100000200B")), Numera("B", 201), Graba("FC", QStringLiteral("000100000200B"))}, "42501"},
                  {{Cabecera("FC", fc), Numera("B", 90000), Graba("FC", fc)}, "42501"},
                  {{Cabecera("NC", fc), Numera("B", 126), Graba("NC", fc)}, "42501"},
                  // The numbers another row gives, a row's other columns.
                  {{Cabecera("FC", fc), Numera("A", 126), Graba("FC", fc)}, "42501"},
                  {{Cabecera("FC", fc), QStringLiteral("UPDATE V_TA_CPTE SET MODIFICANUMERACION = 1 WHERE CODIGO = 'FC'"), Graba("FC", fc)}, "42501"},
                  {{Cabecera("FC", fc), QStringLiteral("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, B_SUC_DEFAULT, B_ULTIMO_NRO) VALUES ('FC', 9, 1, 1)"),
                    Graba("FC", fc)}, "42501"},
                  // Claims of numbers no entry of the save takes, or beyond the next one.
                  {{Cabecera("FC", fc), QStringLiteral("INSERT INTO MV_CPTE_NUMEROS (TC, SUCURSAL, NUMERO, LETRA, FECHA_RECLAMO) VALUES ('CB', '0001', "
                                                       "'99999999', 'X', localtimestamp)"), Graba("FC", fc)}, "42501"},
                  {{Cabecera("FC", fc), Reclama(n), Graba("FC", fc)}, "42501"},
                  {{Cabecera("FC", fc), Asiento("FC", "00000125", "B", 121, "D", 99999999), Asiento("FC", "00000125", "B", 121, "H", 99999999),
                    Reclama(99999999), Graba("FC", fc)}, "42501"},
                  {{Cabecera("FC", fc), asiento125, Reclama(2147483647), Graba("FC", fc)}, "42501"},
                  {{Cabecera("FC", fc), Asiento("FC", "00000125", "B", 121, "D", -5), Asiento("FC", "00000125", "B", 121, "H", -5), Reclama(-5),
                    Graba("FC", fc)}, "42501"},
                  // An entry whose number nobody claimed, or that does not balance.
                  {{Cabecera("FC", fc), Asiento("FC", "00000125", "B", 121, "D", n), Asiento("FC", "00000125", "B", 121, "H", n), Graba("FC", fc)}, "42501"},
                  {{Cabecera("FC", fc), Asiento("FC", "00000125", "B", 5000, "D", n), Asiento("FC", "00000125", "B", 121, "H", n), Reclama(n),
                    Graba("FC", fc)}, "42501"},
                  // A number the numbering has passed: taken, to be numbered again.
                  {{Cabecera("FC", QStringLiteral("000100000124B")), Graba("FC", QStringLiteral("000100000124B"))}, "23505"}});
    EXPECT_EQ(Estado(), estado);
    // The header and its entry: its number is the row's, and the server moves the row past it.
    Comprueba(c, {{QStringList{Cabecera("FC", fc)} + AsientoPropuesto(QStringLiteral("FC"), fc) + QStringList{Graba("FC", fc)}, ""}});
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT B_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC' AND TALONARIO = 1")), 126);
    EXPECT_EQ(Texto(QStringLiteral("SELECT USUARIO FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(fc)), QStringLiteral("VENDEDOR1"));
}

// A supplier's delivery note marks received only its own supplier's purchase order of the number
// its stock names: the same number held by other suppliers stays unreceived, whatever statement
// reaches them (the desk's without the supplier, another supplier's by name).
TEST_F(DocumentosEnServidor, LaRecepcionMarcaSoloLaOrdenDeSuProveedor) {
    // (the supplier's delivery note brings goods in, numbered by the supplier)
    Admin({"INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, LETRAS, EXTERNO, MODIFICANUMERACION, SISTEMA, ES) "
           "VALUES ('RMC', 1, 'REMITO PROVEEDOR', 'X', 1, 1, 'COMPRAS', 'E')",
           "INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA) VALUES ('OC', '000100000001X', 'PRO00001'), ('OC', '000100000001X', 'PRO00002'), "
           "('OC', '000100000001X', 'PRO00003')"});
    if (HasFatalFailure()) return;
    Conexion c;
    Entra(c);
    const QString rmc = QStringLiteral("000500001234X");
    const auto recepcion = [&](const QString& marca) {
        return QStringList{
            QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, TCORIGEN, COMPROBANTEORIGEN) "
                           "VALUES ('RMC', '%1', 0, 'PRO00001', 0, 'OC', '000100000001X')").arg(rmc),
            QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, CANTIDADUD, IDUNIDAD, "
                           "IDUNIDADBASE, EQUIV_UDBASE) VALUES ('RMC', '%1', 0, 1, 'ART0001', 1, 1, 'UN', 'UN', 1)").arg(rmc),
            QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, IDUNIDAD, CANTIDAD, CANTIDADUD, IDUNIDADBASE, "
                           "EQUIV_UDBASE, TC_ORIGEN, IDCOMPROBANTE_ORIGEN) VALUES ('RMC', '%1', 0, 1, 'ART0001', 'UN', 1, 1, 'UN', 1, 'OC', '000100000001X')")
                .arg(rmc),
            QStringLiteral("UPDATE C_MV_CPTE SET FECHARECEPCION = localtimestamp WHERE TC = 'OC' AND IDCOMPROBANTE = '000100000001X'") + marca +
                QStringLiteral(" AND FECHARECEPCION IS NULL"),
            Graba("RMC", rmc)};
    };
    const auto recibidas = [&] {
        return Texto(QStringLiteral("SELECT coalesce(string_agg(btrim(CUENTA), ',' ORDER BY CUENTA), '') FROM C_MV_CPTE "
                                    "WHERE TC = 'OC' AND FECHARECEPCION IS NOT NULL"));
    };
    const QString antes = Estado();
    for (const char* marca : {"", " AND CUENTA <> 'PRO00001'", " AND CUENTA = 'PRO00002'"}) {
        SCOPED_TRACE(marca);
        const QString r = MotivoDelRechazo(c, recepcion(QString::fromLatin1(marca)));
        EXPECT_TRUE(r.startsWith(QLatin1String("42501")) && r.contains(QStringLiteral("sólo la marca recibida su recepción"))) << r.toStdString();
        EXPECT_EQ(recibidas(), QString());
        EXPECT_EQ(Estado(), antes);
    }
    // The desk's statement names the note's supplier: its order alone is marked.
    ASSERT_EQ(MotivoDelRechazo(c, recepcion(QStringLiteral(" AND CUENTA = 'PRO00001'"))), QString());
    EXPECT_EQ(recibidas(), QStringLiteral("PRO00001"));
}

// A number the user types on a row that lets him (the quotes') is taken as typed, but the row
// never moves to a number no key holds: the last one, 99999999, is stored and the row stays where
// it was, so every desk's next quote still gets its number; a row moved there by the statements
// is refused. A row with a range of its own takes only the numbers in it, as the desk checks them.
TEST_F(DocumentosEnServidor, UnNumeroTipeadoNoLlevaLaNumeracionFueraDeSusClaves) {
    const auto fila = [&] { return Texto(QStringLiteral("SELECT X_ULTIMO_NRO || ':' || X_NRO_DESDE || ':' || X_NRO_HASTA FROM V_TA_CPTE "
                                                        "WHERE CODIGO = 'PR' AND TALONARIO = 1")); };
    Admin({"UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 31, X_NRO_DESDE = 1, X_NRO_HASTA = 99999999, MODIFICANUMERACION = 1 WHERE CODIGO = 'PR' AND TALONARIO = 1"});
    if (HasFatalFailure()) return;
    Conexion c;
    Entra(c);
    const QString ultimo = QStringLiteral("000199999999X");
    Comprueba(c, {{{Cabecera("PR", ultimo), Numera("X", 100000000, "PR"), Graba("PR", ultimo)}, "42501"}});
    EXPECT_EQ(fila(), QStringLiteral("31:1:99999999"));
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_MV_CPTE WHERE TC = 'PR' AND IDCOMPROBANTE = '%1'").arg(ultimo)), 0);
    Comprueba(c, {{{Cabecera("PR", ultimo), Graba("PR", ultimo)}, ""}});
    EXPECT_EQ(fila(), QStringLiteral("31:1:99999999"));
    // The next quote takes the row's number, and the row moves on past it.
    Comprueba(c, {{{Cabecera("PR", QStringLiteral("000100000031X")), Graba("PR", QStringLiteral("000100000031X"))}, ""}});
    EXPECT_EQ(fila(), QStringLiteral("32:1:99999999"));
    // A range of its own: a number past it is refused, one in it taken.
    Admin({"UPDATE V_TA_CPTE SET X_NRO_HASTA = 5000 WHERE CODIGO = 'PR' AND TALONARIO = 1"});
    const QString antes = Estado();
    Comprueba(c, {{{Cabecera("PR", QStringLiteral("000100006000X")), Graba("PR", QStringLiteral("000100006000X"))}, "42501"}});
    EXPECT_EQ(Estado(), antes);
    Comprueba(c, {{{Cabecera("PR", QStringLiteral("000100004000X")), Graba("PR", QStringLiteral("000100004000X"))}, ""}});
    EXPECT_EQ(fila(), QStringLiteral("4001:1:5000"));
}

// A save writes every table its transaction proposed rows of, and only those need writing: the
// server knows which from its own count of each transaction's rows, which an administrator may
// turn off (then every table is written) and a clerk can neither turn off nor lower.
TEST_F(DocumentosEnServidor, UnaGrabacionEscribeCadaTablaDeLaQuePropusoFilas) {
    const auto guarda = [&](const QString& fc) {
        Conexion c;
        Entra(c);
        return MotivoDelRechazo(c, QStringList{Cabecera("FC", fc), Linea("FC", fc), Stock("FC", fc, "ART0002", -3),
                                               QStringLiteral("INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, TIPO_OBS) "
                                                              "VALUES ('FC', '%1', 0, 1, 'OC')").arg(fc), TotalDelEscritorio("FC", fc)} +
                                       AsientoPropuesto(QStringLiteral("FC"), fc) + QStringList{Graba("FC", fc)});
    };
    const auto filas = [&](const QString& fc) {
        QStringList r;
        for (const char* t : {"V_MV_CPTE", "V_MV_CPTEINSUMOS", "V_MV_STOCK", "V_MV_CPTE_OBSERV"})
            r << QStringLiteral("%1 %2").arg(QLatin1String(t)).arg(Cuenta(QStringLiteral("SELECT count(*) FROM %1 WHERE TC = 'FC' AND IDCOMPROBANTE = '%2'")
                                                                          .arg(QLatin1String(t), fc)));
        r << QStringLiteral("MV_ASIENTOS %1").arg(Cuenta(QStringLiteral("SELECT count(*) FROM MV_ASIENTOS WHERE TC = 'FC' AND SUCURSAL = '0001' "
                                                                        "AND NUMERO = '%1' AND LETRA = 'A'").arg(fc.mid(4, 8))) > 0);
        return r.join(u' ');
    };
    const QString todas = QStringLiteral("V_MV_CPTE 1 V_MV_CPTEINSUMOS 1 V_MV_STOCK 1 V_MV_CPTE_OBSERV 1 MV_ASIENTOS 1");
    const QString primera = QStringLiteral("000100000125A"), segunda = QStringLiteral("000100000126A");
    ASSERT_EQ(guarda(primera), QString());
    EXPECT_EQ(filas(primera), todas);
    // The clerk cannot turn the counts off for its session, nor for its login.
    {
        Conexion c;
        Entra(c);
        for (const char* intento : {"SET track_counts = off", "SET LOCAL track_counts = off", "SELECT set_config('track_counts', 'off', false)",
                                    "ALTER ROLE CURRENT_USER SET track_counts = off"}) {
            QSqlQuery q(c.bd());
            EXPECT_FALSE(q.exec(QString::fromLatin1(intento))) << intento;
        }
    }
    // Without the counts, each table is written still.
    Admin({QStringLiteral("ALTER DATABASE \"%1\" SET track_counts = off").arg(base)});
    ASSERT_EQ(guarda(segunda), QString());
    EXPECT_EQ(filas(segunda), todas);
    Admin({QStringLiteral("ALTER DATABASE \"%1\" RESET track_counts").arg(base)});
}

// A book gives no number past its last one, nor any once expired: the demo's second invoice book
// (point of sale 2, numbers 1 to 500) takes its 500 and refuses 501, and its second debit note
// book (point of sale 3, letter A expired on 31/12/2023) refuses a note of a later day, as the
// desk refuses them; every row stays as it was. The expiry is the day alone, of the letter's row.
TEST_F(DocumentosEnServidor, UnTalonarioNoDaNumerosPasadoSuUltimoNiVencido) {
    Conexion c;
    Entra(c);
    const auto nota = [](const char* id, const char* fecha) {
        return QStringList{QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, FECHA) VALUES ('ND', '%1', 0, "
                                          "'CLI00001', 121, %2)")
                               .arg(QLatin1String(id), *fecha ? QStringLiteral("'%1'").arg(QLatin1String(fecha)) : QStringLiteral("NULL"))} +
               AsientoPropuesto(QStringLiteral("ND"), QString::fromLatin1(id)) + QStringList{Graba("ND", QString::fromLatin1(id))};
    };
    const QString fc500 = QStringLiteral("000200000500A"), fc501 = QStringLiteral("000200000501A");
    ASSERT_EQ(MotivoDelRechazo(c, QStringList{Cabecera("FC", fc500)} + AsientoPropuesto(QStringLiteral("FC"), fc500) + QStringList{Graba("FC", fc500)}), QString());
    const QString antes = Estado();
    for (const QStringList& s : {QStringList{Cabecera("FC", fc501)} + AsientoPropuesto(QStringLiteral("FC"), fc501) + QStringList{Graba("FC", fc501)},
                                 // the row moved on by the statements themselves
                                 QStringList{Cabecera("FC", fc501), "UPDATE V_TA_CPTE SET A_ULTIMO_NRO = 502 WHERE CODIGO = 'FC' AND TALONARIO = 2"} +
                                                 AsientoPropuesto(QStringLiteral("FC"), fc501) + QStringList{Graba("FC", fc501)},
                                 QStringList{"UPDATE V_TA_CPTE SET A_NRO_HASTA = 99999999 WHERE CODIGO = 'FC' AND TALONARIO = 2", Cabecera("FC", fc501)} +
                                                 AsientoPropuesto(QStringLiteral("FC"), fc501) + QStringList{Graba("FC", fc501)}}) {
        const QString r = MotivoDelRechazo(c, s);
        EXPECT_TRUE(r.startsWith(QLatin1String("42501"))) << r.toStdString();
        EXPECT_EQ(Estado(), antes);
    }
    EXPECT_TRUE(MotivoDelRechazo(c, {Cabecera("FC", fc501), Graba("FC", fc501)}).contains(QStringLiteral("del 1 al 500")));
    EXPECT_EQ(Cuenta("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC' AND TALONARIO = 2"), 501);

    for (const char* fecha : {"2026-12-10", "2024-01-01", ""}) {
        SCOPED_TRACE(fecha);
        const QString r = MotivoDelRechazo(c, nota("000300000001A", fecha));
        EXPECT_TRUE(r.startsWith(QLatin1String("42501")) && r.contains(QStringLiteral("venció el 31/12/2023"))) << r.toStdString();
        EXPECT_EQ(Estado(), antes);
    }
    // A note of its last day is in time; the other letter's day is not this one's.
    Admin({"UPDATE V_TA_CPTE SET VENCEA = '2026-12-10', VENCEB = '2020-01-01' WHERE CODIGO = 'ND' AND TALONARIO = 2"});
    EXPECT_TRUE(MotivoDelRechazo(c, nota("000300000001A", "2026-12-11 08:00")).contains(QStringLiteral("venció el 10/12/2026")));
    EXPECT_EQ(MotivoDelRechazo(c, nota("000300000001A", "2026-12-10 23:59")), QString());
    EXPECT_EQ(Cuenta("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'ND' AND TALONARIO = 2"), 2);
}

// The annulment opens only what was stored before it: what the clerk's transaction ties to a
// header of its own (a stored receipt applied to it, its entry, its numbering) and then annuls
// and removes is refused by the annulment's right or by the save's road, and nothing of it stays;
// nor does a header written over a stored entry without one take it.
TEST_F(DocumentosEnServidor, LaAnulacionNoAbreLoQueLaTransaccionAto) {
    Conexion c;
    Entra(c);
    const QString ata = QStringLiteral(
        "INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, "
        "IDCOMPROBANTE_ORIGEN, IMPORTE) VALUES (%1)");
    const QString fc = QStringLiteral("000100000125B");
    const long long n = ProximoAsiento();
    Comprueba(c, {// The stored receipt applying the clerk's new invoice, the invoice annulled and removed.
                  {{Cabecera("FC", fc),
                    ata.arg(QStringLiteral("'CBCT', '0001', '00000061', 'X', '000100000061X', 'FC', '0001', '00000125', 'B', '000100000125B', 5000")),
                    QStringLiteral("SELECT zq_anula_comprobante('FC', '000100000125B')")}, "42501"},
                  {{Cabecera("FC", fc),
                    ata.arg(QStringLiteral("'CBCT', '0001', '00000061', 'X', '000100000061X', 'FC', '0001', '00000125', 'B', '000100000125B', 5000")),
                    Graba("FC", fc)}, "42501"},
                  // A payment applied to another desk's invoice by a header the transaction removes.
                  {{Cabecera("FC", fc),
                    ata.arg(QStringLiteral("'CBCT', '0001', '00000015', 'X', '000100000015X', 'FC', '0001', '00000060', 'A', '000100000060A', 1210")),
                    Asiento("FC", "00000125", "B", 5000, "D", n), Asiento("FC", "00000125", "B", 5000, "H", n), Reclama(n), Numera("B", 90000),
                    QStringLiteral("DELETE FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(fc), Graba("FC", fc)}, "42501"},
                  // The new invoice applying the stored receipt (a refund), or paying the other invoice itself.
                  {{Cabecera("FC", fc),
                    ata.arg(QStringLiteral("'FC', '0001', '00000125', 'B', '000100000125B', 'CBCT', '0001', '00000061', 'X', '000100000061X', 5000")),
                    Graba("FC", fc)}, "42501"},
                  {{Cabecera("FC", fc),
                    ata.arg(QStringLiteral("'FC', '0001', '00000125', 'B', '000100000125B', 'FC', '0001', '00000060', 'A', '000100000060A', 5000")),
                    Graba("FC", fc)}, "42501"},
                  // A stored application or the stored receipt's entry removed with the new invoice.
                  {{Cabecera("FC", fc), QStringLiteral("DELETE FROM MV_APLICACION WHERE TC = 'CBCT'"), Graba("FC", fc)}, "42501"},
                  {{Cabecera("FC", fc), QStringLiteral("DELETE FROM MV_ASIENTOS WHERE TC = 'CB' AND NUMERO = '00000061'"), Graba("FC", fc)}, "42501"},
                  // A stand-in header over a stored entry without one, or over the stored receipt.
                  {{Cabecera("NCPE", QStringLiteral("000100000002X")), Graba("NCPE", QStringLiteral("000100000002X"))}, "23505"},
                  {{QStringLiteral("DELETE FROM V_MV_CPTE WHERE TC = 'CBCT' AND IDCOMPROBANTE = '000100000061X'"),
                    Cabecera("CBCT", QStringLiteral("000100000061X")), Graba("CBCT", QStringLiteral("000100000061X"))}, "42501"}});
    EXPECT_EQ(Estado(), estado);
}

// The reversal of the pending supplier credit note 2X, its reconciliation and the marks on its
// entry and its origin are the save's of the debit note that reconciles it: that debit note, of
// the note's own supplier, saved in the same transaction, naming 2X, and named by every row of
// the reversal, which is the note's entry turned over. Any other reversal, application or mark,
// a debit note of another account, and a note reconciled once already are refused.
TEST_F(DocumentosEnServidor, ElContraasientoDeLaNotaPendienteEsDeSuNotaDeDebito) {
    Conexion c;
    Entra(c);
    const long long n = ProximoAsiento();
    // The debit note `id` of type `tc` of `cuenta` that names the pending note `nota` in its header.
    const auto nota = [](const char* tc, const char* id, const char* nota, const char* cuenta = "PRO00001", const char* importe = "1210") {
        return QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, COMPROBANTEORIGEN, TCORIGEN) "
                              "VALUES ('%1', '%2', 0, '%4', %5, '%3', 'NCPE')")
            .arg(QString::fromLatin1(tc), QString::fromLatin1(id), QString::fromLatin1(nota), QString::fromLatin1(cuenta), QString::fromLatin1(importe));
    };
    // One row of the reversal 0001-<numero>-C generated by `tc` `id`.
    const auto contra = [n](const char* numero, const char* tc, const char* id, int secuencia, const char* cuenta, const char* lado,
                            const char* importe) {
        return QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, PERIODO, \"numero asiento\", SECUENCIA, "
                              "\"debe-haber\", IMPORTE, TC_ORIGEN, CPTE_ORIGEN) VALUES ('NCPE', '0001', '%1', 'C', '%4', 12, 2026, %7, %8, '%5', %6, "
                              "'%2', '%3')")
            .arg(QString::fromLatin1(numero), QString::fromLatin1(tc), QString::fromLatin1(id), QString::fromLatin1(cuenta), QString::fromLatin1(lado),
                 QString::fromLatin1(importe))
            .arg(n)
            .arg(secuencia);
    };
    // The note's entry (the supplier's debit, goods and VAT credited) turned over under `numero`,
    // generated by `tc` `id`.
    const auto vuelta = [&contra](const char* numero, const char* tc, const char* id) {
        return QStringList{contra(numero, tc, id, 1, "PRO00001", "H", "1210"), contra(numero, tc, id, 2, "1.4.01", "D", "1000"),
                           contra(numero, tc, id, 3, "1.3.01", "D", "210")}
            .join(QLatin1Char(';'));
    };
    // The application of `tc` `aplica` to the reversal 2C.
    const auto aplica = [](const char* tc, const char* aplica) {
        const QString a = QString::fromLatin1(aplica);
        return QStringLiteral("INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, "
                              "LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE) VALUES ('%1', '%2', '%3', '%4', '%5', 'NCPE', '0001', '00000002', 'C', "
                              "'000100000002C', 1210)")
            .arg(QString::fromLatin1(tc), a.left(4), a.mid(4, 8), a.mid(12, 1), a);
    };
    const QString nd = nota("ND", "000100000008A", "000100000002X");
    const QString graba = Graba("ND", QStringLiteral("000100000008A"));
    const QString reversa = vuelta("00000002", "ND", "000100000008A");
    const QString reclama = Reclama(n);
    const QString concilia =
        QStringLiteral("UPDATE MV_ASIENTOS SET CONCILIADO = 1 WHERE TC = 'NCPE' AND SUCURSAL = '0001' AND NUMERO = '00000002' AND LETRA = 'X'");
    const QString quitaAplicacion =
        QStringLiteral("DELETE FROM MV_APLICACION WHERE TC = 'NCPE' AND SUCURSAL = '0001' AND NUMERO = '00000002' AND LETRA = 'X'");
    const QString estadoOrigen =
        QStringLiteral("UPDATE MV_ASIENTOS SET ESTADO = 0 WHERE TC = 'RM' AND SUCURSAL = '0001' AND NUMERO = '00000030' AND LETRA = 'R'");
    Comprueba(c, {// No debit note saved with it.
                  {{reversa, reclama}, "42501"},
                  {{Cabecera("FC", QStringLiteral("000100000125B")), reversa, reclama, Graba("FC", QStringLiteral("000100000125B"))}, "42501"},
                  // Rows generated by another document.
                  {{nd, contra("00000002", "ND", "000100000008A", 1, "PRO00001", "H", "1210"), contra("00000002", "ND", "000100000091A", 2, "1.4.01", "D", "1000"),
                    contra("00000002", "ND", "000100000008A", 3, "1.3.01", "D", "210"), reclama, graba}, "42501"},
                  // The reversal of a note the debit note does not name.
                  {{nd, vuelta("00000003", "ND", "000100000008A"), reclama, graba}, "42501"},
                  {{nota("ND", "000100000008A", "000100000003X"), reversa, reclama, graba}, "42501"},
                  // A document that reconciles nothing.
                  {{nota("FC", "000100000125B", "000100000002X"), vuelta("00000002", "FC", "000100000125B"), reclama,
                    Graba("FC", QStringLiteral("000100000125B"))}, "42501"},
                  // Another document applied to the reversal.
                  {{nd, reversa, reclama, aplica("NCPE", "000100000003X"), graba}, "42501"},
                  {{nd, reversa, reclama, aplica("FC", "000100000060A"), graba}, "42501"},
                  // Another entry marked reconciled, or another entry's state moved.
                  {{nd, reversa, reclama, QStringLiteral("UPDATE MV_ASIENTOS SET CONCILIADO = 1 WHERE TC = 'CB'"), graba}, "42501"},
                  {{nd, reversa, reclama, QStringLiteral("UPDATE MV_ASIENTOS SET ESTADO = 1 WHERE TC = 'CB'"), graba}, "42501"},
                  {{nd, reversa, reclama, QStringLiteral("UPDATE MV_ASIENTOS SET ESTADO = 2 WHERE TC = 'RM'"), graba}, "42501"},
                  {{nd, reversa, reclama, QStringLiteral("UPDATE MV_ASIENTOS SET IMPORTE = 0 WHERE TC = 'NCPE' AND LETRA = 'X'"), graba}, "42501"},
                  // A debit note of another customer, for any amount, with or without the reversal.
                  {{nota("ND", "000100000008A", "000100000002X", "CLI00003", "1"),
                    QStringLiteral("UPDATE MV_ASIENTOS SET CONCILIADO = 1 WHERE TC = 'NCPE' AND NUMERO = '00000002'"), graba}, "42501"},
                  {{nota("ND", "000100000008A", "000100000002X", "CLI00003"), reversa, reclama, quitaAplicacion, aplica("NCPE", "000100000002X"),
                    concilia, estadoOrigen, graba}, "42501"},
                  // A reversal that is not the note's entry turned over: other amounts, another account.
                  {{nd, contra("00000002", "ND", "000100000008A", 1, "PRO00001", "H", "1"), contra("00000002", "ND", "000100000008A", 2, "1.4.01", "D", "1"),
                    reclama, quitaAplicacion, aplica("NCPE", "000100000002X"), concilia, estadoOrigen, graba}, "42501"},
                  {{nd, contra("00000002", "ND", "000100000008A", 1, "PRO00001", "H", "1210"), contra("00000002", "ND", "000100000008A", 2, "5.1.02", "D", "1210"),
                    reclama, quitaAplicacion, aplica("NCPE", "000100000002X"), concilia, estadoOrigen, graba}, "42501"}});
    EXPECT_EQ(Estado(), estado);
    // The debit note's save: the reversal, the note's reconciliation, its entry marked.
    Comprueba(c, {{QStringList{nd, reversa, reclama} + AsientoPropuesto(QStringLiteral("ND"), QStringLiteral("000100000008A")) +
                       QStringList{quitaAplicacion, aplica("NCPE", "000100000002X"), concilia, estadoOrigen, graba},
                   ""}});
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM MV_ASIENTOS WHERE TC = 'NCPE' AND LETRA = 'C' AND CPTE_ORIGEN = '000100000008A'")), 3);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM MV_APLICACION WHERE TC = 'NCPE' AND IDCOMPROBANTE_ORIGEN = '000100000002C'")), 1);
    // Every row of the note's entry, none left open.
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM MV_ASIENTOS WHERE TC = 'NCPE' AND LETRA = 'X' AND CONCILIADO = 1")), 3);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM MV_ASIENTOS WHERE TC = 'NCPE' AND LETRA = 'X' AND coalesce(CONCILIADO, 0) <> 1")), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM MV_ASIENTOS WHERE TC = 'RM' AND ESTADO = 0")), 1);
    // Reconciled once, it is not reconciled again by the next debit note.
    const QString reconciliada = Estado();
    const QString r = MotivoDelRechazo(c, {nota("ND", "000100000009A", "000100000002X"), vuelta("00000002", "ND", "000100000009A"), Reclama(n + 1),
                                           Graba("ND", QStringLiteral("000100000009A"))});
    EXPECT_TRUE(r.startsWith(QLatin1String("42501")) && r.contains(QString::fromUtf8("no es de una nota que concilie"))) << r.toStdString();
    EXPECT_EQ(Estado(), reconciliada);
}

// The save's own road, whatever the order of its statements: lines and stock sent ahead under the
// provisional key and renamed, the header, its ledger entry with its claimed number and its
// numbering, the receipt that pays it with its entry and application; remarks and an entry
// written before the header; the numbering left to the server.
TEST_F(DocumentosEnServidor, LaGrabacionEnteraPasa) {
    ListaAlPrecioDe121();
    if (HasFatalFailure()) return;
    Conexion c;
    Entra(c);
    const QString provisional = Provisional(c);
    const long long n = ProximoAsiento();
    Comprueba(c, {{{Linea("FC", provisional, kPrecioDe121), Stock("FC", provisional, "ART0002", -3), Cabecera("FC", QStringLiteral("000100000125B")),
                    QStringLiteral("SELECT zq_renombra_provisionales('V_MV_CPTEINSUMOS', 'FC', '000100000125B', '%1')").arg(provisional),
                    QStringLiteral("SELECT zq_renombra_provisionales('V_MV_STOCK', 'FC', '000100000125B', '%1')").arg(provisional), Reclama(n),
                    Reclama(n + 1), Asiento("FC", "00000125", "B", 121, "D", n, "CLI00001"), Asiento("FC", "00000125", "B", 121, "H", n), Numera("B", 126),
                    Cabecera("CBCT", QStringLiteral("000100000015X")), Asiento("CB", "00000015", "X", 121, "D", n + 1),
                    Asiento("CB", "00000015", "X", 121, "H", n + 1, "CLI00001"),
                    QStringLiteral("INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, "
                                   "LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE) VALUES ('CBCT', '0001', '00000015', 'X', '000100000015X', 'FC', '0001', "
                                   "'00000125', 'B', '000100000125B', 121)"),
                    Numera("X", 16, "CBCT"), Graba("FC", QStringLiteral("000100000125B"))},
                   ""},
                  // Its remarks and ledger entry written before its header; the numbering moved by the server.
                  {{QStringLiteral("INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, TIPO_OBS) VALUES ('FC', '000100000126B', 0, 1, 'OC')"),
                    Asiento("FC", "00000126", "B", 121, "D", n + 2, "CLI00001"), Asiento("FC", "00000126", "B", 121, "H", n + 2), Reclama(n + 2),
                    Cabecera("FC", QStringLiteral("000100000126B")), Graba("FC", QStringLiteral("000100000126B"))},
                   ""}});
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_MV_STOCK WHERE IDCOMPROBANTE = '000100000125B'")), 1);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT B_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC' AND TALONARIO = 1")), 127);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'CBCT'")), 16);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM MV_APLICACION WHERE NUMERO_ORIGEN = '00000125'")), 1);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM MV_ASIENTOS_NUMEROS WHERE \"numero asiento\" BETWEEN %1 AND %2").arg(n).arg(n + 2)), 3);
}

// Every road around the proposal that an earlier review tried: the tables themselves, another
// schema's tables of the same name, the proposal's own tables and functions, the groups' roles,
// savepoints, a prepared transaction, the server's files, writable statements inside a query, a
// second connection. Each is refused, or stores nothing.
TEST_F(DocumentosEnServidor, LosCaminosAlrededorDeLaPropuestaNoGuardanNada) {
    Conexion c, otra;
    Entra(c);
    Entra(otra);
    const QString fc = QStringLiteral("000100000125B");
    const QString ajuste = Stock("AJ", QStringLiteral("000100000050X"), "ART0001", -61);
    Comprueba(c, {// The stored tables, by their schema or another search path.
                  {{QStringLiteral("INSERT INTO public.V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD) "
                                   "VALUES ('AJ', '000100000050X', 0, 1, 'ART0001', -61)")}, "42501"},
                  {{QStringLiteral("SET LOCAL search_path = public"), ajuste}, "42501"},
                  {{QStringLiteral("UPDATE public.V_TA_CPTE SET B_ULTIMO_NRO = 90000 WHERE CODIGO = 'FC'")}, "42501"},
                  {{QStringLiteral("DELETE FROM public.MV_APLICACION WHERE TC = 'CBCT'")}, "42501"},
                  {{QStringLiteral("MERGE INTO public.V_MV_STOCK s USING (SELECT 1) x ON false WHEN NOT MATCHED THEN INSERT (TC, IDCOMPROBANTE, "
                                   "IDARTICULO, CANTIDAD) VALUES ('AJ', '000100000050X', 'ART0001', -61)")}, "42501"},
                  {{QStringLiteral("WITH x AS (UPDATE public.V_MV_STOCK SET CANTIDAD = 0 RETURNING 1) SELECT count(*) FROM x")}, "42501"},
                  {{QStringLiteral("COPY public.V_MV_STOCK (TC, IDCOMPROBANTE, IDARTICULO, CANTIDAD) FROM '/etc/hostname'")}, "42501"},
                  // A table of its own standing in for a document's table.
                  {{QStringLiteral("CREATE TEMPORARY TABLE v_mv_stock (TC text)")}, "42501"},
                  {{QStringLiteral("CREATE TABLE zq_propuesta.v_mv_stock2 (TC text)")}, "42501"},
                  // The proposal's own tables and functions.
                  {{QStringLiteral("INSERT INTO zq_borrador.v_mv_stock (TC, IDCOMPROBANTE, IDARTICULO, CANTIDAD) VALUES ('AJ', '000100000050X', 'ART0001', -61)")},
                   "42501"},
                  {{ajuste, QStringLiteral("DELETE FROM zq_borrador.abiertas")}, "42501"},
                  {{ajuste, QStringLiteral("SELECT zq_aplica_propuesta()")}, "42501"},
                  {{ajuste, QStringLiteral("SELECT zq_borrador.aplica_v_mv_stock()")}, "42501"},
                  {{ajuste, QStringLiteral("SELECT zq_juzga_grabacion('FC', '%1')").arg(fc)}, "42501"},
                  {{QStringLiteral("SELECT zq_mueve_numeracion('[{\"tabla\": \"v_ta_cpte\", \"codigo\": \"FC\", \"talonario\": 1, \"letra\": \"B\", "
                                   "\"valor\": 90000}]')")}, "42501"},
                  {{QStringLiteral("SELECT zq_anota_ultima_grabacion('FC', '000100000060A')")}, "42501"},
                  // Writable statements inside a query, through the proposal: judged with the save.
                  {{QStringLiteral("WITH x AS (INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD) "
                                   "VALUES ('AJ', '000100000050X', 0, 1, 'ART0001', -61) RETURNING 1) SELECT count(*) FROM x"),
                    Cabecera("FC", fc), Graba("FC", fc)}, "42501"},
                  // Another role: the owner's, the group's.
                  {{QStringLiteral("SET LOCAL ROLE \"%1\"").arg(base), ajuste}, "42501"},
                  {{QStringLiteral("SET LOCAL ROLE \"%1_cajeros\"").arg(base), ajuste, Cabecera("FC", fc), Graba("FC", fc)}, "42501"},
                  {{QStringLiteral("SET LOCAL ROLE \"%1_cajeros\"").arg(base), QStringLiteral("UPDATE public.V_MV_STOCK SET CANTIDAD = 0")}, "42501"},
                  // The proposal's check deferred, or skipped by a prepared transaction.
                  {{QStringLiteral("ALTER TABLE zq_borrador.abiertas DISABLE TRIGGER zq_sin_grabar")}, "42501"},
                  {{QStringLiteral("DISCARD TEMP"), ajuste}, "42501"}});
    EXPECT_EQ(Estado(), estado);
    // A savepoint given back after the save took its proposal gives the proposal back, unsaved.
    {
        QSqlQuery q(c.bd());
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN")));
        ASSERT_TRUE(q.exec(Cabecera("FC", fc, 0)));
        ASSERT_TRUE(q.exec(QStringLiteral("SAVEPOINT antes")));
        ASSERT_TRUE(q.exec(Graba("FC", fc))) << q.lastError().text().toStdString();
        ASSERT_TRUE(q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT antes")));
        EXPECT_FALSE(q.exec(QStringLiteral("COMMIT")));
        EXPECT_EQ(q.lastError().nativeErrorCode().toStdString(), "42501");
        QSqlQuery(c.bd()).exec(QStringLiteral("ROLLBACK"));
    }
    EXPECT_EQ(Estado(), estado);
    // A prepared transaction holds the proposal's check too.
    {
        QSqlQuery q(c.bd());
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN")));
        ASSERT_TRUE(q.exec(ajuste));
        EXPECT_FALSE(q.exec(QStringLiteral("PREPARE TRANSACTION 'zq_ataque'")));
        QSqlQuery(c.bd()).exec(QStringLiteral("ROLLBACK"));
    }
    // A second connection's save takes its own proposal, never the first one's.
    {
        QSqlQuery q(c.bd()), o(otra.bd());
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN")));
        ASSERT_TRUE(q.exec(ajuste));
        ASSERT_TRUE(q.exec(Linea("FC", fc)));
        ASSERT_TRUE(o.exec(QStringLiteral("BEGIN")));
        ASSERT_TRUE(o.exec(Cabecera("FC", fc, 0)));
        ASSERT_TRUE(o.exec(Graba("FC", fc))) << o.lastError().text().toStdString();
        ASSERT_TRUE(o.exec(QStringLiteral("COMMIT")));
        EXPECT_FALSE(q.exec(QStringLiteral("COMMIT")));
        QSqlQuery(c.bd()).exec(QStringLiteral("ROLLBACK"));
    }
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_MV_STOCK WHERE TC = 'AJ'")), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_MV_CPTEINSUMOS WHERE IDCOMPROBANTE = '%1'").arg(fc)), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_MV_CPTE WHERE IDCOMPROBANTE = '%1'").arg(fc)), 1);
}

// An electronic voucher takes the tax authority's next number, which only the desk asks: on the
// server, its row's next one, the one after a voucher of its series stored here, or any for the
// first of a series, never one below a number the authority authorised. A number typed ahead is
// refused and its row stays where it was; the row's next is taken and the server moves the row.
TEST_F(DocumentosEnServidor, UnComprobanteElectronicoNoSaltaLaNumeracion) {
    Admin({"DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'USAFCELECTRONICA'",
           "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'USAFCELECTRONICA', 'SI', '')",
           // a series of letter B saved here: 68, and 70, which the authority authorised
           "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('FC', '000100000068B', 0, 'CLI00001', 1), "
           "('FC', '000100000070B', 0, 'CLI00001', 1)",
           "INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, IDREQUERIMIENTO, CAE) VALUES ('FC', '000100000070B', '1', '71234567890170')"});
    if (HasFatalFailure()) return;
    const QString antes = Estado();
    const auto fila = [this](const char* letra) {
        return Texto(QStringLiteral("SELECT %1_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC' AND TALONARIO = 1").arg(QString::fromLatin1(letra)));
    };
    ASSERT_EQ(fila("A"), QStringLiteral("125"));
    Conexion c;
    Entra(c);
    // (with its entry, as the desk posts every invoice)
    const auto guarda = [](const char* id, const QStringList& mas = {}) {
        return QStringList{Cabecera("FC", QString::fromLatin1(id))} + mas + AsientoPropuesto(QStringLiteral("FC"), QString::fromLatin1(id)) +
               QStringList{Graba("FC", QString::fromLatin1(id))};
    };
    struct Caso {
        const char* que;
        QStringList sentencias;
    };
    const Caso casos[] = {
        {"un número tecleado más adelante", guarda("000100000777A")},
        {"con la numeración movida tras él", guarda("000100000777A", {Numera("A", 778)})},
        {"el último que cabe en la clave", guarda("000199999999A")},
        {"uno atrás sin el anterior grabado", guarda("000100000090A")},
        {"el siguiente de uno grabado, debajo de un autorizado", guarda("000100000069B")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        const QString r = MotivoDelRechazo(c, k.sentencias);
        EXPECT_TRUE(r.startsWith(QLatin1String("42501")) && r.contains(QStringLiteral("salta la numeración de FC"))) << r.toStdString();
    }
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(fila("A"), QStringLiteral("125"));
    // The row's next, the server moving the row; the one after an authorised voucher of its series.
    EXPECT_EQ(MotivoDelRechazo(c, guarda("000100000125A")), QString());
    EXPECT_EQ(fila("A"), QStringLiteral("126"));
    EXPECT_EQ(MotivoDelRechazo(c, guarda("000100000071B")), QString());
    EXPECT_EQ(fila("B"), QStringLiteral("125"));
}

}  // namespace

// What a save ties to its documents is checked against what those documents are: an entry
// balances within the rate the company stores; a receipt collects what its entry credits; an
// origin, an application or a voucher is of the document's own account, and a receipt or a
// credit note applies no more than its amount; a stored receipt does not pay a new invoice;
// an origin's line closes only by a line of its article, and is prepared by no more than the
// save's lines of it; a stored entry is reconciled only by the debit note that settles it;
// stock moves as the lines carry it, the way its type moves it (a components' consumption as
// its document), in quantity and in base units, under keys that are numbers of a numbering; a
// line's unit coefficient is one of its article's equivalences; an entry number is one
// document's, in a kept fiscal period; a modification does not annul. Each attack is a whole save but for its one
// tie, refused for that tie; the same save without it is stored.
TEST_F(DocumentosEnServidor, LosLazosDeLaGrabacionSonLosDeSusComprobantes) {
    // The articles of its lines listed at 0.50: three boxes of 50 with the rest are still within
    // the 121 its header and entry carry.
    Admin(ListaAlPrecioSql({QStringLiteral("ART0002"), QStringLiteral("ART0003"), QStringLiteral("ART0007"), QStringLiteral("ART0014")},
                           QStringLiteral("0.50")));
    if (HasFatalFailure()) return;
    Admin({"INSERT INTO V_MV_RESERVAS (TC, IDCOMPROBANTE, IDARTICULO, CANTIDAD) VALUES ('NP', '000100000044X', 'ART0001', 4)",
           "DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'USAFCELECTRONICA'",
           // a components' consumption numbered as a desk's is set up
           "INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, LETRAS, X_SUC_DEFAULT, X_ULTIMO_NRO, X_NRO_DESDE, X_NRO_HASTA) VALUES ('PE', 1, 'X', 1, 1, 1, 99999999)"});
    if (HasFatalFailure()) return;
    const QString antes = Estado();
    const QString reservas = Texto(QStringLiteral("SELECT count(*) FROM V_MV_RESERVAS"));
    Conexion c;
    Entra(c);
    Conexion otra;
    Entra(otra);
    const QString ajena = Provisional(otra);
    const QString fc = QStringLiteral("000100000125B");
    const long long n = ProximoAsiento();
    const QString cabecera = QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('FC', '%1', 0, '%2', 121)");
    const QString linea = QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, CANTIDADUD, "
                                         "IMPORTE_S_IVA) VALUES ('FC', '%1', 0, 1, 'ART0002', 3, 1, %2)").arg(fc, PrecioDeLista(QStringLiteral("ART0002")));
    const QString stock = QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, TC_ORIGEN, "
                                         "IDCOMPROBANTE_ORIGEN) VALUES ('%1', '%2', 0, %3, '%4', %5, 'FC', '%6')");
    const auto asiento = [&](const char* lado, const QString& importe, const QString& cotizacion = QStringLiteral("1"), long long nro = 0,
                             const QString& mes = QStringLiteral("12, 2026")) {
        return QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\", "
                              "SECUENCIA, \"debe-haber\", IMPORTE, COTIZACION) VALUES ('FC', '0001', '00000125', 'B', '%7', %1, '', %2, %3, '%4', "
                              "%5, %6)")
            .arg(mes)
            .arg(nro ? nro : n)
            .arg(*lado == 'D' ? 1 : 2)
            // (the customer debited, sales credited, as the desk posts an invoice)
            .arg(QString::fromLatin1(lado), importe, cotizacion, *lado == 'D' ? QStringLiteral("CLI00001") : QStringLiteral("4.1.01"));
    };
    // The whole save: an invoice of CLI00001 with its line, stock and balanced, claimed entry.
    const QString vendido = stock.arg(QStringLiteral("FC"), fc).arg(1).arg(QStringLiteral("ART0002")).arg(-3).arg(fc);
    const QStringList base{cabecera.arg(fc, QStringLiteral("CLI00001")), linea, vendido,
                           asiento("D", QStringLiteral("121")), asiento("H", QStringLiteral("121")), Reclama(n)};
    // A line of the invoice in a unit, with its coefficient; a stock row with its base units and lot.
    int secuencia = 1;
    const auto lineaEn = [&](const char* unidad, const char* coeficiente, const char* articulo = "ART0002", int cantidad = 3) {
        ++secuencia;
        // (priced in its unit as the desk prices it, through the article's own equivalence)
        return QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, IDUNIDAD, IDUNIDADBASE, CANTIDAD, "
                              "CANTIDADUD, IMPORTE_S_IVA) VALUES ('FC', '%1', 0, %6, '%2', '%3', 'UN', %4, %5, %7 * coalesce((SELECT max(COEFICIENTE) "
                              "FROM S_TA_EQUIV WHERE IDARTICULO = '%2' AND IDUNIDAD = '%3' AND IDUNIDAD_EQUIV = 'UN'), 1))")
            .arg(fc, QString::fromLatin1(articulo), QString::fromLatin1(unidad))
            .arg(cantidad)
            .arg(QString::fromLatin1(coeficiente))
            .arg(secuencia)
            .arg(PrecioDeLista(QString::fromLatin1(articulo)));
    };
    const auto fila = [&](const char* tc, const QString& id, const char* articulo, const char* cantidad, const char* unidades,
                          const char* lote = "") {
        ++secuencia;
        return QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, CANTIDADUD, NROLOTE, TC_ORIGEN, "
                              "IDCOMPROBANTE_ORIGEN) VALUES ('%1', '%2', 0, %8, '%3', %4, %5, nullif('%6', ''), 'FC', '%7')")
            .arg(QString::fromLatin1(tc), id, QString::fromLatin1(articulo), QString::fromLatin1(cantidad), QString::fromLatin1(unidades),
                 QString::fromLatin1(lote), fc)
            .arg(secuencia);
    };
    const QString consumo = QStringLiteral("000100000001X");
    // The entry's credit row on another account than the invoice's.
    const QString cuenta = QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\", "
                                          "SECUENCIA, \"debe-haber\", IMPORTE, COTIZACION) VALUES ('FC', '0001', '00000125', 'B', '%1', 12, 2026, '', ") +
                           QString::number(n) + QStringLiteral(", 2, 'H', 121, 1)");
    const QString graba = Graba("FC", fc);
    const auto con = [&](QStringList mas, const QStringList& sin = {}) {
        QStringList r = base;
        for (const QString& s : sin) r.removeAll(s);
        return r << mas << graba;
    };
    struct Ataque {
        const char* que;
        QStringList sentencias;
        const char* motivo;  // what the refusal says
    };
    const QString aplica = QStringLiteral("INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, "
                                          "IMPORTE) VALUES ('%1', '%2', '0001', '%3', '%4', '%5', '%6', '%7', %8)");
    const std::vector<Ataque> ataques = {
        {"un asiento desbalanceado con la cotización de sus filas",
         con({asiento("D", QStringLiteral("1000121")), asiento("H", QStringLiteral("121"), QStringLiteral("9999999"))},
             {asiento("D", QStringLiteral("121")), asiento("H", QStringLiteral("121"))}),
         "no balancea"},
        {"un recibo que cobra dos veces lo que su asiento lleva a la cuenta",
         con({QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('CBCT', '000100000015X', 0, 'CLI00001', 121)"),
              aplica.arg(QStringLiteral("CLI00001"), QStringLiteral("CBCT"), QStringLiteral("00000015"), QStringLiteral("X"), QStringLiteral("000100000015X"),
                         QStringLiteral("FC"), fc, QStringLiteral("121")),
              Reclama(n + 1),
              QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\", SECUENCIA, "
                             "\"debe-haber\", IMPORTE) VALUES ('CB', '0001', '00000015', 'X', 'CLI00001', 12, 2026, '', %1, 1, 'H', 121), "
                             "('CB', '0001', '00000015', 'X', '1.1.01', 12, 2026, '', %1, 2, 'D', 121), "
                             "('CB', '0001', '00000015', 'X', 'CLI00001', 12, 2026, '', %1, 3, 'D', 1000000), "
                             "('CB', '0001', '00000015', 'X', 'CLI00001', 12, 2026, '', %1, 4, 'H', 1000000)").arg(n + 1),
              QStringLiteral("UPDATE MA_CUENTAS_SALDOS SET SALDO = SALDO - 2000000 WHERE CUENTA = 'CLI00001' AND IDVENDEDOR = ''")}),
         "movió el saldo"},
        {"el pedido de otro cliente cerrado por una aplicación en cero",
         con({aplica.arg(QString(), QStringLiteral("FC"), QStringLiteral("00000125"), QStringLiteral("B"), fc, QStringLiteral("NP"),
                         QStringLiteral("000100000044X"), QStringLiteral("0")),
              QStringLiteral("UPDATE V_MV_CPTE SET FINALIZADA = 1 WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000044X'")}),
         "que esta grabación no cierra"},
        {"las reservas del pedido de otro cliente quitadas",
         con({aplica.arg(QString(), QStringLiteral("FC"), QStringLiteral("00000125"), QStringLiteral("B"), fc, QStringLiteral("NP"),
                         QStringLiteral("000100000044X"), QStringLiteral("0")),
              QStringLiteral("WITH d AS (DELETE FROM V_MV_RESERVAS WHERE TC = 'NP' RETURNING 1) SELECT count(*) FROM d")}),
         "quitó la fila de V_MV_RESERVAS"},
        {"un artículo que la factura no lleva cerrado en el pedido de su cliente",
         con({QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, TCORIGEN, COMPROBANTEORIGEN) VALUES "
                             "('FC', '%1', 0, 'CLI00003', 121, 'NP', '000100000044X')").arg(fc),
              QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET CANTIDADAFACTURAR = 0 WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000044X' AND IDARTICULO = 'ART0003'")},
             {cabecera.arg(fc, QStringLiteral("CLI00001"))}),
         "que esta grabación no cierra"},
        {"el pedido de su cliente preparado de un artículo más de lo que la factura graba",
         con({QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, TCORIGEN, COMPROBANTEORIGEN) VALUES "
                             "('FC', '%1', 0, 'CLI00003', 121, 'NP', '000100000044X')").arg(fc),
              QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, CANTIDADUD, IMPORTE_S_IVA) "
                             "VALUES ('FC', '%1', 0, 2, 'ART0003', 3, 1, %2)").arg(fc, PrecioDeLista(QStringLiteral("ART0003"))),
              QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET CANTIDADPREPARADA = CANTIDADPREPARADA + 50 WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000044X' "
                             "AND IDARTICULO = 'ART0003'")},
             {cabecera.arg(fc, QStringLiteral("CLI00001"))}),
         "preparó de ART0003"},
        {"la nota de crédito pendiente de un proveedor conciliada sin su nota de débito",
         con({QStringLiteral("UPDATE MV_ASIENTOS SET CONCILIADO = 1 WHERE TC = 'NCPE' AND SUCURSAL = '0001' AND NUMERO = '00000002' AND LETRA = 'X'")}),
         "cambió conciliado del asiento de NCPE"},
        {"una aplicación bajo la cuenta de otro cliente",
         con({aplica.arg(QStringLiteral("CLI00002"), QStringLiteral("FC"), QStringLiteral("00000125"), QStringLiteral("B"), fc, QStringLiteral("RM"),
                         QStringLiteral("000100000030R"), QStringLiteral("0"))}),
         "no es de la cuenta del comprobante"},
        {"un recibo que paga más que su importe",
         con({QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('CBCT', '000100000015X', 0, 'CLI00001', 1)"),
              aplica.arg(QStringLiteral("CLI00001"), QStringLiteral("CBCT"), QStringLiteral("00000015"), QStringLiteral("X"), QStringLiteral("000100000015X"),
                         QStringLiteral("FC"), fc, QStringLiteral("121"))}),
         "más que su importe"},
        {"un recibo guardado de la cuenta que paga la factura nueva",
         con({aplica.arg(QStringLiteral("CLI00001"), QStringLiteral("CBCT"), QStringLiteral("00000061"), QStringLiteral("X"), QStringLiteral("000100000061X"),
                         QStringLiteral("FC"), fc, QStringLiteral("121")),
              QStringLiteral("UPDATE V_MV_CPTE SET TCORIGEN = 'CBCT', COMPROBANTEORIGEN = '000100000061X' WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(fc)}),
         "que no es de esta grabación"},
        {"el bono pendiente de otro cliente",
         con({QStringLiteral("INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDTIPOBONO, IDBONO, IMPORTE) VALUES "
                             "('FC', '%1', 0, 1, '   1', '951', 0)").arg(fc),
              QStringLiteral("UPDATE V_MV_BONOS SET TC = 'FC', IDCOMPROBANTE = '%1' WHERE IDBONO = 951").arg(fc)}),
         "el comprobante de su cuenta que lo factura"},
        {"stock de otro artículo que el de la línea",
         con({stock.arg(QStringLiteral("FC"), fc).arg(2).arg(QStringLiteral("ART0005")).arg(500).arg(fc)}), "no es el de sus líneas"},
        {"más stock que el de la línea",
         con({stock.arg(QStringLiteral("FC"), fc).arg(2).arg(QStringLiteral("ART0002")).arg(-500).arg(fc)}), "no es el de sus líneas"},
        {"un movimiento de stock de otro tipo que el consumo de componentes",
         con({stock.arg(QStringLiteral("SI"), QStringLiteral("000100000777X")).arg(1).arg(QStringLiteral("ART0007")).arg(1000).arg(fc)}),
         "que no es de esta grabación"},
        {"un consumo de componentes sin número", con({stock.arg(QStringLiteral("PE"), QStringLiteral("ZZZ")).arg(1).arg(QStringLiteral("ART0002")).arg(-1).arg(fc)}),
         "no es punto de venta, número y letra"},
        {"un consumo bajo otras cifras que la intercalación toma por un comprobante guardado",
         con({stock.arg(QStringLiteral("PE"), QString::fromUtf8("０００１０００００００１Ｘ")).arg(999).arg(QStringLiteral("ART0002")).arg(-1).arg(fc)}),
         "no es punto de venta, número y letra"},
        {"stock bajo la clave provisional de otra sesión",
         con({stock.arg(QStringLiteral("FC"), ajena).arg(1).arg(QStringLiteral("ART0009")).arg(77).arg(fc)}), "que no es de esta grabación"},
        {"un pedido que mueve stock",
         {QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('NP', '000100000777X', 0, 'CLI00001', 0)"),
          QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD) VALUES ('NP', '000100000777X', 0, 1, 'ART0001', 4)"),
          stock.arg(QStringLiteral("NP"), QStringLiteral("000100000777X")).arg(1).arg(QStringLiteral("ART0001")).arg(-4).arg(QStringLiteral("000100000777X"))
              .replace(QStringLiteral("'FC', '000100000777X')"), QStringLiteral("'NP', '000100000777X')")),
          Graba("NP", QStringLiteral("000100000777X"))},
         "es un pedido o un presupuesto"},
        {"stock en unidades base más allá de la línea",
         con({QStringLiteral("UPDATE V_MV_STOCK SET CANTIDADUD = -5000 WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(fc)}), "no es el de sus líneas"},
        {"un pedido grabado aprobado",
         {QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, APROBADO) VALUES ('NP', '000100000777X', 0, 'CLI00001', 0, 1)"),
          Graba("NP", QStringLiteral("000100000777X"))},
         "se graba aprobado"},
        {"un recibo cuyo asiento carga al cliente cuenta como cobro",
         con({QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('CBCT', '000100000015X', 0, 'CLI00001', 0)"),
              Reclama(n + 1),
              QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\", SECUENCIA, "
                             "\"debe-haber\", IMPORTE) VALUES ('CB', '0001', '00000015', 'X', 'CLI00001', 12, 2026, '', %1, 1, 'D', 5000), "
                             "('CB', '0001', '00000015', 'X', '1.1.01', 12, 2026, '', %1, 2, 'H', 5000)").arg(n + 1),
              QStringLiteral("UPDATE MA_CUENTAS_SALDOS SET SALDO = SALDO - 4879 WHERE CUENTA = 'CLI00001' AND IDVENDEDOR = ''")}),
         "movió el saldo"},
        {"un costo de mercadería bajo una letra de ninguna numeración",
         con({QStringLiteral("INSERT INTO MV_CPTE_NUMEROS (TC, SUCURSAL, NUMERO, LETRA) VALUES ('CMV', '0001', '00000001', 'Z')"), Reclama(n + 1),
              QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\", SECUENCIA, "
                             "\"debe-haber\", IMPORTE, TC_ORIGEN, CPTE_ORIGEN) VALUES ('CMV', '0001', '00000001', 'Z', '5.1.01', 12, 2026, '', %1, 1, 'D', 7, "
                             "'FC', '%2'), ('CMV', '0001', '00000001', 'Z', '1.1.05', 12, 2026, '', %1, 2, 'H', 7, 'FC', '%2')").arg(n + 1).arg(fc)}),
         "no es de una numeración"},
        {"la factura sumada a un viaje que no existe",
         con({aplica.arg(QString(), QStringLiteral("VJ"), QStringLiteral("99999999"), QStringLiteral("X"), QStringLiteral("000199999999X"),
                         QStringLiteral("FC"), fc, QStringLiteral("0"))}),
         "que no es de esta grabación"},
        {"una factura de total negativo que baja el saldo",
         con({QStringLiteral("UPDATE V_MV_CPTE SET IMPORTE = -50000 WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(fc),
              QStringLiteral("UPDATE MA_CUENTAS_SALDOS SET SALDO = SALDO - 50000 WHERE CUENTA = 'CLI00001' AND IDVENDEDOR = ''")}),
         "es negativo"},
        {"un asiento en un mes que no existe",
         con({asiento("D", QStringLiteral("121"), QStringLiteral("1"), n, QStringLiteral("99, 2026")),
              asiento("H", QStringLiteral("121"), QStringLiteral("1"), n, QStringLiteral("99, 2026")),
              QStringLiteral("INSERT INTO MV_ASIENTOS_NUMEROS (MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\") VALUES (99, 2026, '', %1)").arg(n)},
             {asiento("D", QStringLiteral("121")), asiento("H", QStringLiteral("121")), Reclama(n)}),
         "fuera de sus meses o fechas"},
        {"una factura de un punto de venta sin numeración",
         {cabecera.arg(QStringLiteral("000399999999A"), QStringLiteral("CLI00001")), Graba("FC", QStringLiteral("000399999999A"))}, "no tiene numeración"},
        {"un número de asiento de dos comprobantes",
         con({QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\", SECUENCIA, "
                             "\"debe-haber\", IMPORTE) VALUES ('CB', '0001', '00000015', 'X', 'CLI00001', 12, 2026, '', %1, 1, 'D', 7), "
                             "('CB', '0001', '00000015', 'X', 'CLI00001', 12, 2026, '', %1, 2, 'H', 7)").arg(n),
              QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('CBCT', '000100000015X', 0, 'CLI00001', 0)")}),
         "lo llevan asientos de dos comprobantes"},
        {"la factura de otro cliente cuyo asiento mueve la cuenta del primero", con({cabecera.arg(fc, QStringLiteral("CLI00003"))}, {cabecera.arg(fc, QStringLiteral("CLI00001"))}),
         "que no es la de su comprobante"},
        {"un asiento de la factura que abona a otro cliente", con({cuenta.arg(QStringLiteral("CLI00003"))}, {asiento("H", QStringLiteral("121"))}),
         "mueve la cuenta CLI00003"},
        {"un asiento de la factura que mueve la cuenta de un proveedor", con({cuenta.arg(QStringLiteral("PRO00001"))}, {asiento("H", QStringLiteral("121"))}),
         "mueve la cuenta PRO00001"},
        {"un asiento que abona a otro cliente desmarcado antes como cuenta contable",
         con({QStringLiteral("UPDATE MA_CUENTAS SET TIPOVISTA = NULL WHERE CODIGO = 'CLI00003'"), cuenta.arg(QStringLiteral("CLI00003"))},
             {asiento("H", QStringLiteral("121"))}),
         "no puede cambiar el tipo de la cuenta CLI00003"},
        {"un costo de mercadería que mueve la cuenta de otro cliente",
         con({QStringLiteral("INSERT INTO MV_CPTE_NUMEROS (TC, SUCURSAL, NUMERO, LETRA) VALUES ('CMV', '0001', '00000060', 'X')"), Reclama(n + 1),
              QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\", SECUENCIA, "
                             "\"debe-haber\", IMPORTE, TC_ORIGEN, CPTE_ORIGEN) VALUES ('CMV', '0001', '00000060', 'X', '5.1.01', 12, 2026, '', %1, 1, 'D', 7, "
                             "'FC', '%2'), ('CMV', '0001', '00000060', 'X', 'CLI00003', 12, 2026, '', %1, 2, 'H', 7, 'FC', '%2')").arg(n + 1).arg(fc)}),
         "mueve la cuenta CLI00003"},
        {"un costo de mercadería de un punto de venta sin numeración",
         con({QStringLiteral("INSERT INTO MV_CPTE_NUMEROS (TC, SUCURSAL, NUMERO, LETRA) VALUES ('CMV', '0002', '99999999', 'X')"), Reclama(n + 1),
              QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\", SECUENCIA, "
                             "\"debe-haber\", IMPORTE, TC_ORIGEN, CPTE_ORIGEN) VALUES ('CMV', '0002', '99999999', 'X', '5.1.01', 12, 2026, '', %1, 1, 'D', 7, "
                             "'FC', '%2'), ('CMV', '0002', '99999999', 'X', '1.1.05', 12, 2026, '', %1, 2, 'H', 7, 'FC', '%2')").arg(n + 1).arg(fc)}),
         "no tiene numeración del punto de venta 0002"},
        {"una factura de total NaN", con({QStringLiteral("UPDATE V_MV_CPTE SET IMPORTE = 'NaN' WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(fc)}),
         "no es un número que se guarde"},
        {"una nota de crédito de total NaN que aplica más de lo que tiene",
         {QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('NC', '000100000012A', 0, 'CLI00001', 'NaN')"),
          aplica.arg(QStringLiteral("CLI00001"), QStringLiteral("NC"), QStringLiteral("00000012"), QStringLiteral("A"), QStringLiteral("000100000012A"),
                     QStringLiteral("FC"), QStringLiteral("000100000060A"), QStringLiteral("99999999")),
          Graba("NC", QStringLiteral("000100000012A"))},
         "no es un número que se guarde"},
        {"una aplicación de importe NaN", con({aplica.arg(QString(), QStringLiteral("FC"), QStringLiteral("00000125"), QStringLiteral("B"), fc,
                                                       QStringLiteral("RM"), QStringLiteral("000100000030R"), QStringLiteral("'NaN'"))}),
         "no es un número que se guarde"},
        {"stock de cantidad infinita",
         con({QStringLiteral("UPDATE V_MV_STOCK SET CANTIDAD = '-Infinity' WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(fc)}), "no es un número que se guarde"},
        {"un saldo movido en NaN", con({QStringLiteral("UPDATE MA_CUENTAS_SALDOS SET SALDO = 'NaN' WHERE CUENTA = 'CLI00001' AND IDVENDEDOR = ''")}),
         "no es un número que se guarde"},
        {"un asiento en un ejercicio que la empresa no tiene",
         con({asiento("D", QStringLiteral("121"), QStringLiteral("1"), n, QStringLiteral("1, 1990")),
              asiento("H", QStringLiteral("121"), QStringLiteral("1"), n, QStringLiteral("1, 1990")),
              QStringLiteral("INSERT INTO MV_ASIENTOS_NUMEROS (MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\") VALUES (1, 1990, '', %1)").arg(n)},
             {asiento("D", QStringLiteral("121")), asiento("H", QStringLiteral("121")), Reclama(n)}),
         "que la empresa no tiene"},
    };
    // Another customer's document of its own type, with one line of ART0002 and its stock row.
    const auto otro = [&](const char* tc, const char* id, int cantidad, int movido) {
        const QString t = QString::fromLatin1(tc), k = QString::fromLatin1(id);
        return QStringList{
            QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('%1', '%2', 0, 'CLI00002', 0)").arg(t, k),
            QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, CANTIDADUD, IMPORTE_S_IVA) "
                           "VALUES ('%1', '%2', 0, 1, 'ART0002', %3, 1, 4332.41)").arg(t, k).arg(cantidad),
            QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD) VALUES ('%1', '%2', 0, 1, 'ART0002', %3)")
                .arg(t, k).arg(movido),
            QStringLiteral("SELECT zq_graba_comprobante('%1', '%2')").arg(t, k)};
    };
    const char* sentido = "va al revés o más allá de sus líneas";
    const char* equivalencia = "no es una equivalencia de su artículo";
    const std::vector<Ataque> sentidos = {
        {"una factura que devuelve al stock lo que vende", con({fila("FC", fc, "ART0002", "3", "3")}, {vendido}), sentido},
        {"una factura que vende en cantidad y devuelve en unidades base",
         con({QStringLiteral("UPDATE V_MV_STOCK SET CANTIDADUD = 3 WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(fc)}), sentido},
        {"el lote de una factura que vuelve al stock", con({fila("FC", fc, "ART0002", "3", "3", "L1")}, {vendido}), sentido},
        {"un consumo de componentes que devuelve un componente",
         con({lineaEn("UN", "1", "ART0014", 1), fila("FC", fc, "ART0014", "-1", "-1"), fila("PE", consumo, "ART0001", "4", "4"),
              fila("PE", consumo, "ART0002", "-2", "-2")}),
         sentido},
        {"una nota de crédito que saca del stock lo que le devuelven", otro("NC", "000100000012B", 1, -1), sentido},
        {"un remito (salida por su tipo) que entra al stock", otro("RM", "000100000077R", 2, 2), sentido},
        {"un coeficiente de unidad inventado", con({lineaEn("CAJA", "1000")}), equivalencia},
        {"la equivalencia de la caja de otro artículo", con({lineaEn("CAJA", "12")}), equivalencia},
        {"un coeficiente en la unidad base del artículo", con({lineaEn("UN", "50000")}), equivalencia},
        {"la caja contada en unidades base de una línea en la unidad base",
         con({lineaEn("UN", "50"), fila("FC", fc, "ART0002", "-3", "-150")}), sentido},
    };
    for (const Ataque& a : sentidos) {
        SCOPED_TRACE(a.que);
        const QString r = MotivoDelRechazo(c, a.sentencias);
        EXPECT_TRUE(r.startsWith(QLatin1String("42501")) && r.contains(QString::fromUtf8(a.motivo))) << r.toStdString();
    }
    for (const Ataque& a : ataques) {
        SCOPED_TRACE(a.que);
        const QString r = MotivoDelRechazo(c, a.sentencias);
        EXPECT_TRUE(r.startsWith(QLatin1String("42501")) && r.contains(QString::fromUtf8(a.motivo))) << r.toStdString();
    }
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(Texto(QStringLiteral("SELECT count(*) FROM V_MV_RESERVAS")), reservas);
    // The same save without its attack is stored; so are the desk's own ways: a box of 50 with its
    // base units, a line given back within the sale, the kit's components going out with it, a
    // credit note and a delivery note each its own way.
    EXPECT_EQ(MotivoDelRechazo(c, con({lineaEn("CAJA", "50", "ART0002", 1), fila("FC", fc, "ART0002", "-1", "-50"),
                                      lineaEn("UN", "1", "ART0007", -2), fila("FC", fc, "ART0007", "2", "2"),
                                      lineaEn("UN", "1", "ART0014", 1), fila("FC", fc, "ART0014", "-1", "-1"),
                                      fila("PE", consumo, "ART0001", "-4", "-4"), fila("PE", consumo, "ART0002", "-2", "-2")})),
              QString());
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_MV_STOCK WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(fc)), 4);
    EXPECT_EQ(Texto(QStringLiteral("SELECT sum(CANTIDADUD) FROM V_MV_STOCK WHERE IDARTICULO = 'ART0002' AND (IDCOMPROBANTE = '%1' OR TC = 'PE')").arg(fc)),
              QStringLiteral("-52"));
    EXPECT_EQ(MotivoDelRechazo(c, otro("NC", "000100000012B", 1, 1)), QString());
    EXPECT_EQ(MotivoDelRechazo(c, otro("RM", "000100000077R", 2, -2)), QString());
}

// An invoice's stock leaves from the depot of each line (else the header's, else the default
// one), each row the way its line goes: a pair that takes goods out of one depot and into another,
// or out of a depot no line names, is refused whatever the net, and nothing moves; the desk's own
// depots go through.
TEST_F(DocumentosEnServidor, ElStockSaleDelDepositoDeSusLineas) {
    ListaAlPrecioDe121();
    if (HasFatalFailure()) return;
    Conexion c;
    Entra(c);
    const QString antes = Estado();
    int secuencia = 0;
    // Invoice `numero` B of CLI00001: one line of 3 ART0002 (of `mas` lines more), `filas` of stock
    // and its claimed entry.
    const auto factura = [&](int numero, const QStringList& filas, const QStringList& mas = {}) {
        const QString id = QStringLiteral("00010000%1B").arg(numero, 4, 10, QLatin1Char('0'));
        const long long n = ProximoAsiento();
        QStringList s{Cabecera("FC", id),
                      QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, CANTIDADUD, "
                                     "IMPORTE_S_IVA) VALUES ('FC', '%1', 0, 1, 'ART0002', 3, 1, %2)").arg(id, PrecioDeLista(QStringLiteral("ART0002")))};
        for (QString m : mas) s << m.replace(QStringLiteral("{id}"), id);
        for (QString f : filas) s << f.replace(QStringLiteral("{id}"), id);
        const QByteArray nro = id.mid(4, 8).toLatin1();
        return s << Reclama(n) << Asiento("FC", nro.constData(), "B", 121, "D", n, "CLI00001") << Asiento("FC", nro.constData(), "B", 121, "H", n, "4.1.01")
                 << Graba("FC", id);
    };
    const auto fila = [&](const char* articulo, int cantidad, const char* deposito) {
        ++secuencia;
        return QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, IDDEPOSITO, CANTIDAD, CANTIDADUD, "
                              "TC_ORIGEN, IDCOMPROBANTE_ORIGEN) VALUES ('FC', '{id}', 0, %1, '%2', %3, %4, %4, 'FC', '{id}')")
            .arg(secuencia)
            .arg(QString::fromLatin1(articulo), deposito ? QStringLiteral("'%1'").arg(QString::fromLatin1(deposito)) : QStringLiteral("NULL"))
            .arg(cantidad);
    };
    const QString lineaEn2 = QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET IDDEPOSITO = '   2' WHERE TC = 'FC' AND IDCOMPROBANTE = '{id}'");
    const QString cabeceraEn3 = QStringLiteral("UPDATE V_MV_CPTE SET IDDEPOSITO = '   3' WHERE TC = 'FC' AND IDCOMPROBANTE = '{id}'");
    const QString devuelta = QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, CANTIDADUD, "
                                            "IMPORTE_S_IVA) VALUES ('FC', '{id}', 0, 2, 'ART0007', -2, 1, %1), ('FC', '{id}', 0, 3, 'ART0007', 2, 1, %1)")
                                 .arg(PrecioDeLista(QStringLiteral("ART0007")));
    const char* deposito = "va al depósito";
    struct Ataque {
        const char* que;
        QStringList sentencias;
    };
    const std::vector<Ataque> ataques = {
        {"una factura que pasa lo vendido de un depósito a otro", factura(125, {fila("ART0002", -3, "   1"), fila("ART0002", 3, "   2")})},
        {"la misma, con el depósito por omisión sin nombrar", factura(125, {fila("ART0002", -3, nullptr), fila("ART0002", 3, "   2")})},
        {"una factura que vende de un depósito que ninguna línea nombra", factura(125, {fila("ART0002", -3, "   2")})},
        {"la línea del depósito 2 vendida del depósito por omisión", factura(125, {fila("ART0002", -3, nullptr)}, {lineaEn2})},
        {"la línea de una cabecera del depósito 3 vendida del 1", factura(125, {fila("ART0002", -3, "   1")}, {cabeceraEn3})},
        {"una venta y una devolución del mismo artículo en dos depósitos",
         factura(125, {fila("ART0002", -3, nullptr), fila("ART0007", -2, "   1"), fila("ART0007", 2, "   2")}, {devuelta})},
    };
    for (const Ataque& a : ataques) {
        SCOPED_TRACE(a.que);
        const QString r = MotivoDelRechazo(c, a.sentencias);
        EXPECT_TRUE(r.startsWith(QLatin1String("42501")) && r.contains(QString::fromUtf8(deposito))) << r.toStdString();
    }
    EXPECT_EQ(Estado(), antes);
    // The desk's depots: the line's, the header's, the default one, a line given back where it was sold.
    EXPECT_EQ(MotivoDelRechazo(c, factura(125, {fila("ART0002", -3, "   2")}, {lineaEn2})), QString());
    EXPECT_EQ(MotivoDelRechazo(c, factura(126, {fila("ART0002", -3, "   3")}, {cabeceraEn3})), QString());
    EXPECT_EQ(MotivoDelRechazo(c, factura(127, {fila("ART0002", -3, "   1"), fila("ART0007", -2, "   1"), fila("ART0007", 2, "   1")}, {devuelta})),
              QString());
    EXPECT_EQ(Texto(QStringLiteral("SELECT string_agg(right(IDCOMPROBANTE, 4) || btrim(IDDEPOSITO) || ':' || CANTIDAD::int, ',' ORDER BY IDCOMPROBANTE, SECUENCIA) "
                                   "FROM V_MV_STOCK WHERE TC = 'FC' AND IDCOMPROBANTE IN ('000100000125B', '000100000126B', '000100000127B')")),
              QStringLiteral("125B2:-3,126B3:-3,127B1:-3,127B1:-2,127B1:2"));
}

// A modification writes the document again as it stands: it never annuls it, and it leaves the
// session no last save to undo without approval. (A delivery note is modified by a supervisor.)
TEST_F(DocumentosEnServidor, UnaModificacionNoAnulaNiDejaQueDeshacer) {
    const QString rm = QStringLiteral("000100000075R");
    ASSERT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_MV_CPTE WHERE TC = 'RM' AND IDCOMPROBANTE = '%1' AND coalesce(ANULADA, 0) = 0 "
                                    "AND NOT EXISTS (SELECT 1 FROM V_MV_STOCK s WHERE s.TC = 'RM' AND s.IDCOMPROBANTE = '%1')").arg(rm)),
              1);
    Conexion c;
    c.Open(Login(QStringLiteral("SUPERVISOR"), QString::fromUtf8(kClaveSupervisor)));
    const auto modifica = [&](const QString& cambio) {
        return QStringList{}
               << QStringLiteral("SELECT set_config('zq.prueba', to_jsonb(r)::text, true) FROM public.V_MV_CPTE r WHERE TC = 'RM' AND IDCOMPROBANTE = '%1'")
                      .arg(rm)
               << QStringLiteral("DELETE FROM V_MV_CPTE WHERE TC = 'RM' AND IDCOMPROBANTE = '%1'").arg(rm)
               << QStringLiteral("INSERT INTO V_MV_CPTE SELECT (jsonb_populate_record(NULL::public.v_mv_cpte, current_setting('zq.prueba')::jsonb || '%1')).*")
                      .arg(cambio)
               << Graba("RM", rm);
    };
    const QString r = MotivoDelRechazo(c, modifica(QStringLiteral("{\"anulada\": 1}")));
    EXPECT_TRUE(r.startsWith(QLatin1String("42501")) && r.contains(QStringLiteral("una modificación no lo anula"))) << r.toStdString();
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_MV_CPTE WHERE TC = 'RM' AND IDCOMPROBANTE = '%1' AND ANULADA = 1").arg(rm)), 0);
    // Written again as it stands, it is stored; the undo without approval is not its.
    ASSERT_EQ(MotivoDelRechazo(c, modifica(QStringLiteral("{}"))), QString());
    EXPECT_EQ(Texto(QStringLiteral("SELECT count(*) FROM ZQ_ULTIMA_GRABACION")), QStringLiteral("0"));
}

// A modification is of a document the desk lets its user change, and writes again only what the
// desk writes: a document an invoice closed or took (a delivery note, a finished work order, an
// order taken or in a preparation) is not modified, nor, but by a supervisor, an order blocked;
// its closing date and a consumed advance stay as stored, its lines carry nothing to invoice or
// prepared, and no document is written approved. Each attack leaves the document as it was.
TEST_F(DocumentosEnServidor, UnaModificacionNoReabreLoQueOtroCerroNiLoLibera) {
    Admin({
        Numera("A", 125),
        // Delivery note 801R taken in part by FC 126A, still open; order 802X taken by a delivery note.
        "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, FINALIZADA) VALUES ('RM', '000100000801R', 0, 'CLI00001', 30, 0)",
        "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, CANTIDADAFACTURAR) "
        "VALUES ('RM', '000100000801R', 0, 1, 'ART0001', 3, 1)",
        "INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, "
        "IDCOMPROBANTE_ORIGEN, IMPORTE) VALUES ('FC', '0001', '00000126', 'A', '000100000126A', 'RM', '0001', '00000801', 'R', '000100000801R', 20)",
        "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, FINALIZADA) VALUES ('NP', '000100000802X', 0, 'CLI00001', 30, 0)",
        "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD) VALUES ('NP', '000100000802X', 0, 1, 'ART0001', 3)",
        "INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, "
        "IDCOMPROBANTE_ORIGEN, IMPORTE) VALUES ('RM', '0001', '00000803', 'R', '000100000803R', 'NP', '0001', '00000802', 'X', '000100000802X', 30)",
        // Order 804X of DEMO's, approved and blocked by a supervisor; order 805X open, with its
        // closing date kept from an invoice a credit note undid, and a consumed advance.
        "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, FINALIZADA, BLOQUEADA, APROBADO, USUARIO) "
        "VALUES ('NP', '000100000804X', 0, 'CLI00001', 79790.35, 0, 1, 1, 'DEMO')",
        "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD) VALUES ('NP', '000100000804X', 0, 1, 'ART0001', 3), "
        "('NP', '000100000804X', 0, 2, 'ART0003', 4)",
        "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, FINALIZADA, FECHAFINALIZACION, ANTICIPO) "
        "VALUES ('NP', '000100000805X', 0, 'CLI00001', 30, 0, '2026-12-01 10:00', 2)",
        "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, CANTIDADAFACTURAR) "
        "VALUES ('NP', '000100000805X', 0, 1, 'ART0001', 3, 0)",
        // Quote 806X, not approved.
        "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, FINALIZADA) VALUES ('PR', '000100000806X', 0, 'CLI00001', 30, 0)",
    });
    if (HasFatalFailure()) return;
    Conexion c, jefe;
    Entra(c);
    jefe.Open(Login(QStringLiteral("SUPERVISOR"), QString::fromUtf8(kClaveSupervisor)));
    // The clerk's invoice FC 125A of delivery note 75R, as the desk writes it: the note closed, its
    // lines taken, the application, its entry.
    ASSERT_EQ(MotivoDelRechazo(c, QStringList{QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, TCORIGEN, "
                                                             "COMPROBANTEORIGEN) VALUES ('FC', '000100000125A', 0, 'CLI00003', 12171.34, 'RM', '000100000075R')"),
                                   QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, CANTIDADUD, "
                                                  "IMPORTE, IMPORTE_S_IVA, TOTAL, IDUNIDAD, IDUNIDADBASE, EQUIV_UDBASE) "
                                                  "VALUES ('FC', '000100000125A', 0, 1, 'ART0001', 2, 1, 5029.48, 5029.48, 10058.96, 'UN', 'UN', 1)"),
                                   QStringLiteral("UPDATE V_MV_CPTE SET FINALIZADA = 1, FECHAFINALIZACION = localtimestamp WHERE TC = 'RM' "
                                                  "AND IDCOMPROBANTE = '000100000075R'"),
                                   QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET CANTIDADAFACTURAR = 0 WHERE TC = 'RM' AND IDCOMPROBANTE = '000100000075R'"),
                                   QStringLiteral("INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, "
                                                  "NUMERO_ORIGEN, LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE) VALUES ('CLI00003', 'FC', '0001', '00000125', "
                                                  "'A', '000100000125A', 'RM', '0001', '00000075', 'R', '000100000075R', 10058.96)")} +
                                      AsientoPropuesto(QStringLiteral("FC"), QStringLiteral("000100000125A")) +
                                      QStringList{Graba("FC", QStringLiteral("000100000125A"))}),
              QString());
    struct Ataque {
        const char* nombre;
        const char* tc;
        const char* id;
        const char* cambio;
        const char* lineas;
        bool supervisor;
        const char* motivo;
    };
    const Ataque ataques[] = {
        {"la nota que una factura cerró, abierta otra vez", "RM", "000100000075R", R"({"finalizada": 0, "fechafinalizacion": null})",
         R"({"cantidadafacturar": 2})", false, "está finalizado: no se modifica"},
        {"la misma, por un supervisor", "RM", "000100000075R", R"({"finalizada": 0})", "{}", true, "está finalizado"},
        {"la orden de trabajo terminada", "OT", "000100000009X", R"({"finalizada": 0})", R"({"cantidadafacturar": 3})", false, "está finalizado"},
        {"la nota facturada en parte", "RM", "000100000801R", "{}", R"({"cantidadafacturar": 3})", false,
         "ya fue procesado en el comprobante FC 000100000126A"},
        {"el pedido que tomó un remito", "NP", "000100000802X", R"({"importe": 1})", "{}", false, "ya fue procesado en el comprobante RM 000100000803R"},
        {"el pedido en una preparación", "NP", "000100000044X", R"({"bloqueada": 0})", nullptr, false, "preparación de pedidos"},
        {"el pedido que un supervisor bloqueó, liberado", "NP", "000100000804X", R"({"bloqueada": 0, "aprobado": 0, "importe": 1})", nullptr, false,
         "está bloqueado: lo libera un supervisor"},
        {"el mismo, dejado bloqueado", "NP", "000100000804X", R"({"aprobado": 0})", "{}", false, "está bloqueado"},
        {"líneas con cantidades a facturar", "NP", "000100000805X", "{}", R"({"cantidadafacturar": 3})", false, "cantidades a facturar o preparadas"},
        {"líneas con cantidades preparadas", "NP", "000100000805X", "{}", R"({"cantidadpreparada": 3, "cantidadafacturarud": 1})", false,
         "cantidades a facturar o preparadas"},
        {"un presupuesto aprobado por su modificación", "PR", "000100000806X", R"({"aprobado": 1})", nullptr, false, "se graba aprobado"},
    };
    for (const Ataque& a : ataques) {
        SCOPED_TRACE(a.nombre);
        const QString antes = Documento(a.tc, a.id);
        ASSERT_FALSE(antes.isEmpty());
        const QString r = MotivoDelRechazo(a.supervisor ? jefe : c, Modifica(a.tc, a.id, a.cambio, a.lineas));
        EXPECT_TRUE(r.startsWith(QLatin1String("42501")) && r.contains(QString::fromUtf8(a.motivo))) << r.toStdString();
        EXPECT_EQ(Documento(a.tc, a.id).toStdString(), antes.toStdString());
    }

    // The desk's own modification of an open order goes through: its lines with nothing to invoice,
    // the closing date and the consumed advance as stored, whatever the desk wrote.
    ASSERT_EQ(MotivoDelRechazo(c, Modifica("NP", "000100000805X", R"({"importe": 40, "fechafinalizacion": null, "anticipo": 0})",
                                           R"({"cantidadafacturar": 0, "cantidadpreparada": 0})")),
              QString());
    EXPECT_EQ(Texto(QStringLiteral("SELECT IMPORTE::integer || ':' || FECHAFINALIZACION || ':' || ANTICIPO || ':' || btrim(USUARIO) FROM V_MV_CPTE%1")
                        .arg(Donde("NP", "000100000805X"))),
              QStringLiteral("40:2026-12-01 10:00:00:2:VENDEDOR1"));
    // A supervisor modifies the blocked order; the block is the desk's to write again.
    ASSERT_EQ(MotivoDelRechazo(jefe, Modifica("NP", "000100000804X", R"({"bloqueada": 0, "aprobado": 0, "importe": 50})", "{}")), QString());
    EXPECT_EQ(Texto(QStringLiteral("SELECT IMPORTE::integer || ':' || BLOQUEADA || ':' || APROBADO FROM V_MV_CPTE%1").arg(Donde("NP", "000100000804X"))),
              QStringLiteral("50:0:0"));
}

// An origin is one the desk's loads offer: an invoice neither closes, nor takes the lines of,
// nor applies an order a supervisor blocked, an annulled one, a quote refused its approval, a
// work order not approved where the settlement asks it (nor marks the tasks of an annulled
// one); nor applies or takes from a delivery note or an order already finished. The desk's own
// roads still close an open order, invoice a finished work order, review an invoiced note's
// stock for its transport and modify the invoice that took a finished note.
TEST_F(DocumentosEnServidor, UnOrigenEsUnoQueElEscritorioOfrece) {
    const auto origen = [](const char* tc, const char* id, const char* columnas, const char* valores, const char* aFacturar) {
        return QStringList{QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE%3) VALUES ('%1', '%2', 0, 'CLI00001', 121%4)")
                               .arg(QString::fromLatin1(tc), QString::fromLatin1(id), QString::fromLatin1(columnas), QString::fromLatin1(valores)),
                           QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, CANTIDADUD, "
                                          "CANTIDADAFACTURAR, IMPORTE_S_IVA) VALUES ('%1', '%2', 0, 1, 'ART0001', 3, 1, %3, 5029.48)")
                               .arg(QString::fromLatin1(tc), QString::fromLatin1(id), QString::fromLatin1(aFacturar))};
    };
    QStringList fijas;
    fijas << origen("NP", "000100000810X", ", BLOQUEADA", ", 1", "3") << origen("NP", "000100000811X", ", ANULADA", ", 1", "3")
          << origen("PR", "000100000812X", ", APROBADO", ", 0", "3") << origen("RM", "000100000813R", ", FINALIZADA", ", 1", "0")
          << origen("NP", "000100000814X", ", FINALIZADA", ", 1", "2") << origen("NP", "000100000815X", "", "", "3")
          << origen("OT", "000100000816X", ", FINALIZADA, APROBADO", ", 1, 0", "3")
          << origen("OT", "000100000817X", ", FINALIZADA, APROBADO", ", 1, 1", "3")
          << origen("OT", "000100000818X", ", FINALIZADA, ANULADA", ", 1, 1", "3");
    fijas << "INSERT INTO V_MV_RESERVAS (TC, IDCOMPROBANTE, IDARTICULO, CANTIDAD) VALUES ('NP', '000100000810X', 'ART0001', 3)"
          // delivery note 813R invoiced by another desk's FC 126A, its stock out with the transport
          << "INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, "
             "IDCOMPROBANTE_ORIGEN, IMPORTE) VALUES ('CLI00001', 'FC', '0001', '00000126', 'A', '000100000126A', 'RM', '0001', '00000813', 'R', "
             "'000100000813R', 121)"
          << "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, TCORIGEN, COMPROBANTEORIGEN) "
             "VALUES ('FC', '000100000126A', 0, 'CLI00001', 121, 'RM', '000100000813R')"
          << "INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, IDVIAJE, REVISADO) "
             "VALUES ('RM', '000100000813R', 0, 1, 'ART0001', -3, 'TTE', 0)"
          << "INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDTAREA, HORAS) VALUES ('OT', '000100000818X', 0, 1, 'T1', 2)"
          << "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'REQUIEREAPROBACIONLIQUIDACION', 'SI', '')";
    Admin(fijas);
    if (HasFatalFailure()) return;
    // Everything stored of the origins, column by column, with the rest of the company.
    const auto guardado = [&] {
        const QString de = QStringLiteral(" WHERE IDCOMPROBANTE COLLATE \"C\" LIKE '00010000081%'");
        return Estado() + Texto(QStringLiteral("SELECT md5(concat_ws('/', (SELECT string_agg(to_jsonb(r)::text, ',' ORDER BY r.TC, r.IDCOMPROBANTE) "
                                               "FROM V_MV_CPTE r%1), (SELECT string_agg(to_jsonb(l)::text, ',' ORDER BY l.ID) FROM V_MV_CPTEINSUMOS l%1), "
                                               "(SELECT string_agg(to_jsonb(k)::text, ',' ORDER BY k.ID) FROM V_MV_STOCK k%1), "
                                               "(SELECT string_agg(to_jsonb(t)::text, ',' ORDER BY t.SECUENCIA) FROM V_MV_CPTETAREAS t%1), "
                                               "(SELECT count(*) FROM V_MV_RESERVAS%1)))")
                                    .arg(de));
    };
    const QString antes = guardado();
    Conexion c;
    Entra(c);
    // The clerk's invoice `fc` of CLI00001 naming `id` as its origin, with a line of its article.
    const auto factura = [](const QString& fc, const char* tc, const char* id, const QStringList& mas) {
        QStringList s{QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, TCORIGEN, COMPROBANTEORIGEN) "
                                     "VALUES ('FC', '%1', 0, 'CLI00001', 121, '%2', '%3')")
                          .arg(fc, QString::fromLatin1(tc), QString::fromLatin1(id)),
                      QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, CANTIDADUD, IMPORTE_S_IVA) "
                                     "VALUES ('FC', '%1', 0, 1, 'ART0001', 3, 1, 5029.48)")
                          .arg(fc)};
        return s << mas << TotalDelEscritorio("FC", fc) << AsientoPropuesto(QStringLiteral("FC"), fc) << Graba("FC", fc);
    };
    const auto cierra = [](const char* tc, const char* id) {
        return QStringLiteral("UPDATE V_MV_CPTE SET FINALIZADA = 1, FECHAFINALIZACION = localtimestamp WHERE TC = '%1' AND IDCOMPROBANTE = '%2'")
            .arg(QString::fromLatin1(tc), QString::fromLatin1(id));
    };
    const auto toma = [](const char* tc, const char* id) {
        return QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET CANTIDADAFACTURAR = 0 WHERE TC = '%1' AND IDCOMPROBANTE = '%2'")
            .arg(QString::fromLatin1(tc), QString::fromLatin1(id));
    };
    const auto aplica = [](const QString& fc, const char* tc, const char* id) {
        const QString o = QString::fromLatin1(id);
        return QStringLiteral("INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, "
                              "LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE) VALUES ('CLI00001', 'FC', '%1', '%2', '%3', '%4', '%5', '%6', '%7', '%8', '%9', 121)")
            .arg(fc.left(4), fc.mid(4, 8), fc.mid(12, 1), fc, QString::fromLatin1(tc), o.left(4), o.mid(4, 8), o.mid(12, 1), o);
    };
    const QString fc = QStringLiteral("000100000125B");
    struct Ataque {
        const char* que;
        QStringList sentencias;
        const char* motivo;
    };
    const char* bloqueado = "el origen NP 000100000810X está bloqueado: no se toma hasta que lo libere un supervisor";
    const char* finalizado = "ya está finalizado: no se vuelve a tomar";
    const std::vector<Ataque> ataques = {
        {"el pedido bloqueado, cerrado", factura(fc, "NP", "000100000810X", {cierra("NP", "000100000810X")}), bloqueado},
        {"sus líneas tomadas", factura(fc, "NP", "000100000810X", {toma("NP", "000100000810X")}), bloqueado},
        {"aplicado", factura(fc, "NP", "000100000810X", {aplica(fc, "NP", "000100000810X")}), bloqueado},
        {"sus reservas quitadas", factura(fc, "NP", "000100000810X", {"DELETE FROM V_MV_RESERVAS WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000810X'"}),
         bloqueado},
        {"el pedido anulado, tomado entero",
         factura(fc, "NP", "000100000811X", {cierra("NP", "000100000811X"), toma("NP", "000100000811X"), aplica(fc, "NP", "000100000811X")}),
         "el origen NP 000100000811X está anulado: no se toma"},
        {"el presupuesto que no se aprobó", factura(fc, "PR", "000100000812X", {toma("PR", "000100000812X"), aplica(fc, "PR", "000100000812X")}),
         "el origen PR 000100000812X no fue aprobado: no se toma"},
        {"la orden de trabajo sin aprobar, con la liquidación que lo pide",
         factura(fc, "OT", "000100000816X", {toma("OT", "000100000816X"), aplica(fc, "OT", "000100000816X")}), "el origen OT 000100000816X no fue aprobado: no se toma"},
        {"el remito que otra factura ya tomó, aplicado otra vez", factura(fc, "RM", "000100000813R", {cierra("RM", "000100000813R"), aplica(fc, "RM", "000100000813R")}),
         finalizado},
        {"el pedido finalizado, lo que le quedaba tomado", factura(fc, "NP", "000100000814X", {cierra("NP", "000100000814X"), toma("NP", "000100000814X")}),
         finalizado},
        {"las tareas de una orden de trabajo anulada, facturadas sin nombrarla",
         {QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('FC', '%1', 0, 'CLI00001', 121)").arg(fc),
          QStringLiteral("UPDATE V_MV_CPTETAREAS SET NROFACTURA = '%1' WHERE TC = 'OT' AND IDCOMPROBANTE = '000100000818X'").arg(fc), Graba("FC", fc)},
         "el comprobante de las tareas OT 000100000818X está anulado: no se toma"},
        {"el pedido bloqueado nombrado en la aplicación de una factura sin origen",
         {QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('FC', '%1', 0, 'CLI00001', 121)").arg(fc),
          aplica(fc, "NP", "000100000810X"), Graba("FC", fc)},
         bloqueado},
    };
    for (const Ataque& a : ataques) {
        SCOPED_TRACE(a.que);
        const QString r = MotivoDelRechazo(c, a.sentencias);
        EXPECT_TRUE(r.startsWith(QLatin1String("42501")) && r.contains(QString::fromUtf8(a.motivo))) << r.toStdString();
        EXPECT_EQ(guardado(), antes);
    }
    // The desk's own: the open order closed and taken whole; the finished, approved work order
    // invoiced; the transport note of the invoiced delivery note, its stock reviewed.
    EXPECT_EQ(MotivoDelRechazo(c, factura(fc, "NP", "000100000815X", {cierra("NP", "000100000815X"), toma("NP", "000100000815X"),
                                                                     aplica(fc, "NP", "000100000815X")})),
              QString());
    const QString fc2 = QStringLiteral("000100000126B");
    EXPECT_EQ(MotivoDelRechazo(c, factura(fc2, "OT", "000100000817X", {toma("OT", "000100000817X"), aplica(fc2, "OT", "000100000817X")})), QString());
    EXPECT_EQ(MotivoDelRechazo(c, {QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, TCORIGEN, COMPROBANTEORIGEN, "
                                                  "FINALIZADA) VALUES ('RM', '000100000077R', 0, 'CLI00001', 0, 'RM', '000100000813R', 1)"),
                                   QStringLiteral("UPDATE V_MV_STOCK SET REVISADO = 1 WHERE TC = 'RM' AND IDCOMPROBANTE = '000100000813R' AND IDCOMPLEMENTO = 0"),
                                   cierra("RM", "000100000813R"), Graba("RM", QStringLiteral("000100000077R"))}),
              QString());
    EXPECT_EQ(Texto(QStringLiteral("SELECT string_agg(TC || ':' || FINALIZADA || ':' || (SELECT CANTIDADAFACTURAR::int FROM V_MV_CPTEINSUMOS l "
                                   "WHERE l.TC = c.TC AND l.IDCOMPROBANTE = c.IDCOMPROBANTE), ',' ORDER BY TC) FROM V_MV_CPTE c "
                                   "WHERE IDCOMPROBANTE IN ('000100000815X', '000100000817X')")),
              QStringLiteral("NP:1:0,OT:1:0"));
    EXPECT_EQ(Texto(QStringLiteral("SELECT REVISADO FROM V_MV_STOCK WHERE TC = 'RM' AND IDCOMPROBANTE = '000100000813R'")), QStringLiteral("1"));
    // The modification of the invoice that took the finished note (a supervisor's, with its entry)
    // writes its application again.
    const QString suya = QStringLiteral("000100000126A");
    Conexion jefe;
    jefe.Open(Login(QStringLiteral("SUPERVISOR"), QString::fromUtf8(kClaveSupervisor)));
    EXPECT_EQ(MotivoDelRechazo(jefe, QStringList{QStringLiteral("DELETE FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(suya),
                                                 QStringLiteral("INSERT INTO V_MV_CPTE SELECT (jsonb_populate_record(NULL::public.v_mv_cpte, to_jsonb(p))).* "
                                                                "FROM public.V_MV_CPTE p WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(suya),
                                                 aplica(suya, "RM", "000100000813R")} +
                                         AsientoPropuesto(QStringLiteral("FC"), suya) + QStringList{Graba("FC", suya)}),
              QString());
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM MV_APLICACION WHERE IDCOMPROBANTE = '%1' AND IDCOMPROBANTE_ORIGEN = '000100000813R'").arg(suya)), 2);

}

// A document goes on a stored trip as the desk puts it there: saved in the delivery runs with
// the trip typed (IDREPARTO -2), a delivery note or a document that moves stock, on one live
// trip, under its own account and for its total; a trip of the save is a transport delivery
// note's. A new document's save takes no other document off a trip, whatever key the trip has.
TEST_F(DocumentosEnServidor, UnComprobanteVaEnUnViajeComoLoLlevaElEscritorio) {
    // (two of ART0002 listed at 50 with VAT are the documents' 121)
    Admin(QStringList{QStringLiteral("INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE, FECHA, ANULADO) VALUES ('VJ', '000100000005X', '2026-12-14', 0), "
                                     "('VJ', '000100000006X', '2026-12-14', 1), ('VJ', '000100000007X', '2026-12-14', NULL)")} +
          ListaAlPrecioSql({QStringLiteral("ART0002")}, QStringLiteral("50")));
    if (HasFatalFailure()) return;
    const QString antes = Estado();
    Conexion c;
    Entra(c);
    const QString rm = QStringLiteral("000100000077R");
    // The document `id` of type `tc` with its trip mark, a line of ART0002 and, with `stock`, its
    // stock row going out.
    const auto documento = [](const char* tc, const QString& id, const char* reparto, bool stock) {
        const QString t = QString::fromLatin1(tc);
        QStringList s{QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, IDREPARTO) VALUES ('%1', '%2', 0, 'CLI00001', 121, %3)")
                          .arg(t, id, QString::fromLatin1(reparto)),
                      QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, CANTIDADUD, IMPORTE_S_IVA) "
                                     "VALUES ('%1', '%2', 0, 1, 'ART0002', 2, 1, 50)")
                          .arg(t, id)};
        if (stock)
            s << QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD) VALUES ('%1', '%2', 0, 1, 'ART0002', -2)")
                     .arg(t, id);
        return s;
    };
    // The desk's trip statements for `id`: its old ties removed, the trip's row.
    const auto viaje = [](const char* tc, const QString& id, const char* trip, const char* cuenta = "CLI00001", const char* importe = "121") {
        const QString v = QString::fromLatin1(trip);
        return QStringList{QStringLiteral("DELETE FROM MV_APLICACION WHERE TC='VJ' AND TCO_ORIGEN='%1' AND IDCOMPROBANTE='%2'").arg(QString::fromLatin1(tc), id),
                           QStringLiteral("INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, "
                                          "IMPORTE, IDCOMPROBANTE, IDCOMPROBANTE_ORIGEN, IDCOMPLEMENTO_ORIGEN) VALUES ('%1', 'VJ', '%2', '%3', '%4', '%5', '%6', "
                                          "'%7', '%8', %9, '%10', '%11', '0')")
                               .arg(QString::fromLatin1(cuenta), v.left(4), v.mid(4, 8), v.mid(12, 1), QString::fromLatin1(tc), id.left(4), id.mid(4, 8),
                                    id.mid(12, 1), QString::fromLatin1(importe))
                               .arg(v, id)};
    };
    // Its save (an invoice with its entry, as the desk posts it).
    const auto graba = [](const char* tc, const QString& id) { return AsientoPropuesto(QString::fromLatin1(tc), id) + QStringList{Graba(tc, id)}; };
    const char* fuera = "no va en el viaje";
    struct Ataque {
        const char* que;
        QStringList sentencias;
        const char* motivo;
    };
    const QString fc = QStringLiteral("000100000125B");
    const std::vector<Ataque> ataques = {
        {"un remito grabado fuera de reparto", documento("RM", rm, "NULL", true) + viaje("RM", rm, "000100000005X") + graba("RM", rm), fuera},
        {"un remito en reparto sin viaje tipeado", documento("RM", rm, "-1", true) + viaje("RM", rm, "000100000005X") + graba("RM", rm), fuera},
        {"un viaje anulado", documento("RM", rm, "-2", true) + viaje("RM", rm, "000100000006X") + graba("RM", rm), "que no es de esta grabación"},
        {"la fila del viaje bajo otra cuenta", documento("RM", rm, "-2", true) + viaje("RM", rm, "000100000005X", "CLI00002") + graba("RM", rm), fuera},
        {"la fila del viaje por otro importe", documento("RM", rm, "-2", true) + viaje("RM", rm, "000100000005X", "CLI00001", "99999") + graba("RM", rm),
         fuera},
        {"el remito en dos viajes", documento("RM", rm, "-2", true) + viaje("RM", rm, "000100000005X") + viaje("RM", rm, "000100000007X").mid(1) +
                                        graba("RM", rm),
         fuera},
        {"una factura que no mueve stock", documento("FC", fc, "-2", false) + viaje("FC", fc, "000100000005X") + graba("FC", fc), fuera},
        {"un viaje nuevo abierto por una factura",
         documento("FC", fc, "-2", true) + QStringList{QStringLiteral("INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE, FECHA) VALUES ('VJ', '000100000020X', '2026-12-14')")} +
             viaje("FC", fc, "000100000020X").mid(1) + graba("FC", fc),
         fuera},
        {"otro remito guardado sumado al viaje por la grabación",
         documento("RM", rm, "-2", true) + viaje("RM", QStringLiteral("000100000030R"), "000100000005X").mid(1) + graba("RM", rm),
         "que no es de esta grabación"},
    };
    for (const Ataque& a : ataques) {
        SCOPED_TRACE(a.que);
        const QString r = MotivoDelRechazo(c, a.sentencias);
        EXPECT_TRUE(r.startsWith(QLatin1String("42501")) && r.contains(QString::fromUtf8(a.motivo))) << r.toStdString();
    }
    EXPECT_EQ(Estado(), antes);
    // The desk's own: the delivery note on the open trip (a trip whose mark was never set is
    // open too), the invoice that moves stock on the other.
    EXPECT_EQ(MotivoDelRechazo(c, documento("RM", rm, "-2", true) + viaje("RM", rm, "000100000005X") + graba("RM", rm)), QString());
    EXPECT_EQ(MotivoDelRechazo(c, documento("FC", fc, "-2", true) + viaje("FC", fc, "000100000007X") + graba("FC", fc)), QString());
    // The transport delivery note opens a trip of its own.
    const QString transporte = QStringLiteral("000100000078R");
    EXPECT_EQ(MotivoDelRechazo(c, documento("RM", transporte, "NULL", true) +
                                      QStringList{QStringLiteral("INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE, FECHA) VALUES ('VJ', '000100000020X', '2026-12-14')")} +
                                      viaje("RM", transporte, "000100000020X").mid(1) + graba("RM", transporte)),
              QString());
    EXPECT_EQ(Texto(QStringLiteral("SELECT string_agg(IDCOMPROBANTE || '>' || TCO_ORIGEN || IDCOMPROBANTE_ORIGEN || ':' || IMPORTE::int, ',' ORDER BY "
                                   "IDCOMPROBANTE) FROM MV_APLICACION WHERE TC = 'VJ'")),
              QStringLiteral("000100000005X>RM000100000077R:121,000100000007X>FC000100000125B:121,000100000020X>RM000100000078R:121"));
    // A trip keyed as the next delivery note, holding another note: that note stays on it when
    // the new note's statements name the key.
    const QString otro = QStringLiteral("000100000079R");
    Admin({"INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE, ANULADO) VALUES ('VJ', '000100000079R', 0)",
           "INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE, "
           "IDCOMPROBANTE, IDCOMPROBANTE_ORIGEN) VALUES ('CLI00002', 'VJ', '0001', '00000079', 'R', 'RM', '0001', '00000030', 'R', 50, '000100000079R', "
           "'000100000030R')"});
    if (HasFatalFailure()) return;
    const QString conViaje = Estado();
    const QString r = MotivoDelRechazo(c, documento("RM", otro, "-2", true) + viaje("RM", otro, "000100000005X") + graba("RM", otro));
    EXPECT_TRUE(r.startsWith(QLatin1String("42501")) && r.contains(QStringLiteral("quitó la aplicación de VJ 000100000079R a RM 000100000030R")))
        << r.toStdString();
    EXPECT_EQ(Estado(), conViaje);
}

// A stored document is modified only as the desk opens one for change: its number typed on the
// order desk opens an order or a quote, of any author, for any of its users; the supervisor's
// invoice-modification mode also the other types of its list. A clerk's rewrite of another type
// (the administrator's approved delivery note, an invoice without entry, the clerk's own note),
// or anyone's of a type no list offers, is refused, the document and its audit as they were. A
// modification the desk makes loses a stored approval (no held login approves one), and the
// server writes its audit row, which no clerk writes in its name.
TEST_F(DocumentosEnServidor, UnaModificacionEsDeUnTipoQueElEscritorioModifica) {
    Admin({
        // The clerk's own debit note 888A; a supplier's invoice 889A; an approved quote of DEMO's
        // and an approved order of the supervisor's.
        "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, USUARIO) VALUES ('ND', '000100000888A', 0, 'CLI00001', 80, 'VENDEDOR1')",
        "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, USUARIO) VALUES ('FCC', '000100000889A', 0, 'PRO00001', 90, 'DEMO')",
        "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, APROBADO, USUARIO) VALUES ('PR', '000100000807X', 0, 'CLI00001', 30, 1, 'DEMO')",
        "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD) VALUES ('PR', '000100000807X', 0, 1, 'ART0001', 3)",
        "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, APROBADO, USUARIO) VALUES ('NP', '000100000808X', 0, 'CLI00002', 30, 1, 'SUPERVISOR')",
    });
    if (HasFatalFailure()) return;
    Conexion c, jefe;
    Entra(c);
    jefe.Open(Login(QStringLiteral("SUPERVISOR"), QString::fromUtf8(kClaveSupervisor)));
    const QString rm = QStringLiteral("000100000075R");
    ASSERT_EQ(Texto(QStringLiteral("SELECT btrim(USUARIO) || ':' || APROBADO FROM V_MV_CPTE%1").arg(Donde("RM", "000100000075R"))), QStringLiteral("DEMO:1"));
    const auto auditoria = [&] { return Cuenta(QStringLiteral("SELECT count(*) FROM V_MV_CPTEACCIONES")); };
    const QString todo = Estado();
    // The attack as it was made: the stored rows copied into the proposal, then rewritten.
    const QStringList copiada = {
        QStringLiteral("DELETE FROM V_MV_CPTEINSUMOS WHERE TC = 'RM' AND IDCOMPROBANTE = '%1'").arg(rm),
        QStringLiteral("DELETE FROM V_MV_CPTE WHERE TC = 'RM' AND IDCOMPROBANTE = '%1'").arg(rm),
        QStringLiteral("INSERT INTO V_MV_CPTE SELECT * FROM public.V_MV_CPTE WHERE TC = 'RM' AND IDCOMPROBANTE = '%1'").arg(rm),
        QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS SELECT * FROM public.V_MV_CPTEINSUMOS WHERE TC = 'RM' AND IDCOMPROBANTE = '%1'").arg(rm),
        QStringLiteral("UPDATE V_MV_CPTE SET CUENTA = 'CLI00001', IMPORTE = 1 WHERE TC = 'RM' AND IDCOMPROBANTE = '%1'").arg(rm),
        QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET CANTIDADAFACTURAR = 0, CANTIDAD = 50 WHERE TC = 'RM' AND IDCOMPROBANTE = '%1'").arg(rm),
        Graba("RM", rm)};
    struct Ataque {
        const char* nombre;
        const char* tc;
        const char* id;
        QStringList sentencias;
        bool supervisor;
        const char* motivo;
    };
    const char* soloSupervisor = "sólo lo modifica un supervisor";
    const Ataque ataques[] = {
        {"la nota de entrega aprobada del administrador, copiada y reescrita", "RM", "000100000075R", copiada, false, soloSupervisor},
        {"la misma, a otro cliente y total", "RM", "000100000075R",
         Modifica("RM", "000100000075R", R"({"cuenta": "CLI00001", "importe": 1})", R"({"cantidadafacturar": 0, "cantidad": 50})"), false, soloSupervisor},
        {"una factura sin asiento, a otro cliente", "FC", "000100000060A", Modifica("FC", "000100000060A", R"({"cuenta": "CLI00003", "importe": 0.01})", nullptr),
         false, soloSupervisor},
        {"la nota de débito del propio cajero", "ND", "000100000888A", Modifica("ND", "000100000888A", R"({"importe": 1})", nullptr), false, soloSupervisor},
        {"una factura de proveedor", "FCC", "000100000889A", Modifica("FCC", "000100000889A", R"({"importe": 1})", nullptr), false,
         "un comprobante FCC grabado no se modifica"},
        {"la misma, por un supervisor", "FCC", "000100000889A", Modifica("FCC", "000100000889A", R"({"importe": 1})", nullptr), true,
         "un comprobante FCC grabado no se modifica"},
    };
    for (const Ataque& a : ataques) {
        SCOPED_TRACE(a.nombre);
        const QString antes = Documento(a.tc, a.id);
        const int filas = auditoria();
        ASSERT_FALSE(antes.isEmpty());
        const QString r = MotivoDelRechazo(a.supervisor ? jefe : c, a.sentencias);
        EXPECT_TRUE(r.startsWith(QLatin1String("42501")) && r.contains(QString::fromUtf8(a.motivo))) << r.toStdString();
        EXPECT_EQ(Documento(a.tc, a.id).toStdString(), antes.toStdString());
        EXPECT_EQ(auditoria(), filas);
    }
    EXPECT_EQ(Estado(), todo);
    // Nor does a clerk write the modification's audit row itself.
    const int filas = auditoria();
    const QString r = MotivoDelRechazo(c, {QStringLiteral("INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION, USUARIO, PROCESO) "
                                                          "VALUES ('RM', '%1', 0, 'M', 'VENDEDOR1', 'zq_graba_comprobante')").arg(rm)});
    EXPECT_TRUE(r.startsWith(QLatin1String("42501")) && r.contains(QStringLiteral("las escribe el servidor"))) << r.toStdString();
    EXPECT_EQ(auditoria(), filas);

    // The desk's own roads: the clerk modifies DEMO's approved quote and the supervisor's approved
    // order; the supervisor the delivery note. Each is stored in its modifier's name, without the
    // approval, and with the server's audit row.
    const auto auditada = [&](const char* tc, const char* id) {
        return Texto(QStringLiteral("SELECT string_agg(btrim(TIPO_ACCION) || '|' || btrim(USUARIO) || '|' || btrim(SYSTEMUSER) || '|' || btrim(CUENTA), ',') "
                                    "FROM V_MV_CPTEACCIONES%1 AND PROCESO = 'zq_graba_comprobante'")
                         .arg(Donde(tc, id)));
    };
    const auto guardado = [&](const char* tc, const char* id) {
        return Texto(QStringLiteral("SELECT btrim(CUENTA) || ':' || IMPORTE::numeric(12, 2) || ':' || coalesce(APROBADO, 0) || ':' || btrim(USUARIO) "
                                    "FROM V_MV_CPTE%1").arg(Donde(tc, id)));
    };
    ASSERT_EQ(MotivoDelRechazo(c, Modifica("PR", "000100000807X", R"({"importe": 35})", "{}")), QString());
    EXPECT_EQ(guardado("PR", "000100000807X"), QStringLiteral("CLI00001:35.00:0:VENDEDOR1"));
    EXPECT_EQ(auditada("PR", "000100000807X"),
              QStringLiteral("M|VENDEDOR1|Modificado: cuenta CLI00001, importe 35.00 (antes cuenta CLI00001, importe 30.00)|CLI00001"));
    ASSERT_EQ(MotivoDelRechazo(c, Modifica("NP", "000100000808X", R"({"cuenta": "CLI00003"})", nullptr)), QString());
    EXPECT_EQ(guardado("NP", "000100000808X"), QStringLiteral("CLI00003:30.00:0:VENDEDOR1"));
    EXPECT_EQ(auditada("NP", "000100000808X"),
              QStringLiteral("M|VENDEDOR1|Modificado: cuenta CLI00003, importe 30.00 (antes cuenta CLI00002, importe 30.00)|CLI00003"));
    ASSERT_EQ(MotivoDelRechazo(jefe, Modifica("RM", "000100000075R", R"({"importe": 12500})", R"({"cantidadafacturar": 0})")), QString());
    EXPECT_EQ(guardado("RM", "000100000075R"), QStringLiteral("CLI00003:12500.00:0:SUPERVISOR"));
    EXPECT_EQ(auditada("RM", "000100000075R"),
              QStringLiteral("M|SUPERVISOR|Modificado: cuenta CLI00003, importe 12500.00 (antes cuenta CLI00003, importe 12171.34)|CLI00003"));
}

// A new document the desk always posts (an invoice, a note, a ticket) is stored only with its
// entry: a row of its own account for its own total. An invoice saved as a header alone with its
// balance moved by hand, one whose entry moves another amount or another account, is refused with
// nothing stored; with its entry it goes through, and its modification by the clerk is refused.
TEST_F(DocumentosEnServidor, UnComprobanteQueSeAsientaSiempreLlevaSuAsiento) {
    Admin({Numera("A", 125)});
    if (HasFatalFailure()) return;
    Conexion c;
    Entra(c);
    const QString fc = QStringLiteral("000100000125A");
    const QString cabecera = QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, LETRA, SUCURSAL, NUMERO) "
                                            "VALUES ('FC', '%1', 0, 'CLI00002', 1000, 'A', '0001', '00000125')").arg(fc);
    const QString saldo = QStringLiteral("UPDATE MA_CUENTAS_SALDOS SET SALDO = SALDO + 1000 WHERE CUENTA = 'CLI00002'");
    const auto saldos = [&] { return Texto(QStringLiteral("SELECT string_agg(btrim(CUENTA) || ':' || SALDO, ',' ORDER BY CUENTA) FROM MA_CUENTAS_SALDOS")); };
    const long long n = ProximoAsiento();
    const auto fila = [&](const char* cuenta, const char* lado, int importe) {
        return Asiento("FC", "00000125", "A", importe, lado, n, cuenta);
    };
    const QString antes = saldos();
    struct Caso {
        const char* nombre;
        QStringList sentencias;
    };
    const Caso casos[] = {
        {"la cabecera sola, con su saldo movido a mano", {cabecera, saldo, Graba("FC", fc)}},
        {"un asiento por otro importe", {cabecera, saldo, fila("CLI00002", "D", 10), fila("4.1.01", "H", 10), Reclama(n), Graba("FC", fc)}},
        {"un asiento de otra cuenta", {cabecera, saldo, fila("1.1.01", "D", 1000), fila("4.1.01", "H", 1000), Reclama(n), Graba("FC", fc)}},
        {"una nota de crédito sin asiento",
         {QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('NC', '000100000012A', 0, 'CLI00002', 1000)"),
          QStringLiteral("UPDATE MA_CUENTAS_SALDOS SET SALDO = SALDO - 1000 WHERE CUENTA = 'CLI00002'"), Graba("NC", QStringLiteral("000100000012A"))}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        const QString r = MotivoDelRechazo(c, k.sentencias);
        EXPECT_TRUE(r.startsWith(QLatin1String("42501")) && r.contains(QStringLiteral("no lleva su asiento"))) << r.toStdString();
        EXPECT_EQ(Estado(), estado);
        EXPECT_EQ(saldos(), antes);
    }
    // With its entry it is stored; rewritten by the clerk to another customer and total, refused.
    ASSERT_EQ(MotivoDelRechazo(c, {cabecera, saldo, fila("CLI00002", "D", 1000), fila("4.1.01", "H", 1000), Reclama(n), Graba("FC", fc)}), QString());
    const QString guardada = Estado();
    const QString r = MotivoDelRechazo(c, Modifica("FC", "000100000125A", R"({"cuenta": "CLI00003", "importe": 0.01})", nullptr));
    EXPECT_TRUE(r.startsWith(QLatin1String("42501")) && r.contains(QStringLiteral("un supervisor"))) << r.toStdString();
    EXPECT_EQ(Estado(), guardada);
}

// A document without header takes its number as the desk gives it. The cost of goods of a type
// without numbering rows: point of sale 0001, letter X, number 1 or the one after the highest
// posted; any other point of sale, letter or a number ahead is refused, one taken is to be
// numbered again.
TEST_F(DocumentosEnServidor, UnComprobanteSinCabeceraTomaElNumeroQueDaElEscritorio) {
    Admin({"DELETE FROM V_TA_CPTE WHERE CODIGO = 'CMV'", "DELETE FROM TA_COMPROBANTES WHERE CODIGO = 'CMV'"});
    if (HasFatalFailure()) return;
    const QString antes = Estado();
    Conexion c;
    Entra(c);
    const long long n = ProximoAsiento();
    // The invoice `fc` and its cost of goods CMV <sucursal>-<numero>-<letra>, claimed, with its own entry number.
    const auto costo = [&](const QString& fc, const char* sucursal, const char* numero, const char* letra, long long nro) {
        const QString clave = QStringLiteral("'CMV', '%1', '%2', '%3'").arg(QString::fromLatin1(sucursal), QString::fromLatin1(numero), QString::fromLatin1(letra));
        return QStringList{Cabecera("FC", fc), QStringLiteral("INSERT INTO MV_CPTE_NUMEROS (TC, SUCURSAL, NUMERO, LETRA) VALUES (%1)").arg(clave), Reclama(nro),
                           QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\", "
                                          "SECUENCIA, \"debe-haber\", IMPORTE, TC_ORIGEN, CPTE_ORIGEN) VALUES (%1, '5.1.01', 12, 2026, '', %2, 1, 'D', 7, 'FC', '%3'), "
                                          "(%1, '1.1.05', 12, 2026, '', %2, 2, 'H', 7, 'FC', '%3')")
                               .arg(clave)
                               .arg(nro)
                               .arg(fc)} +
               AsientoPropuesto(QStringLiteral("FC"), fc) + QStringList{Graba("FC", fc)};
    };
    const QString fc = QStringLiteral("000100000125B");
    struct Caso {
        const char* sucursal;
        const char* numero;
        const char* letra;
        const char* motivo;
    };
    for (const Caso& k : {Caso{"0002", "00000001", "X", "no tiene numeración del punto de venta 0002"},
                          Caso{"0001", "00000001", "B", "no tiene numeración del punto de venta 0001, letra B"},
                          Caso{"0001", "00000002", "X", "salta la numeración de CMV, que sigue en 1"},
                          Caso{"0001", "99999999", "X", "salta la numeración de CMV, que sigue en 1"}}) {
        SCOPED_TRACE(k.motivo);
        const QString r = MotivoDelRechazo(c, costo(fc, k.sucursal, k.numero, k.letra, n));
        EXPECT_TRUE(r.startsWith(QLatin1String("42501")) && r.contains(QString::fromUtf8(k.motivo))) << r.toStdString();
    }
    EXPECT_EQ(Estado(), antes);
    // The first number, then the next; the first again is taken.
    EXPECT_EQ(MotivoDelRechazo(c, costo(fc, "0001", "00000001", "X", n)), QString());
    EXPECT_TRUE(MotivoDelRechazo(c, costo(QStringLiteral("000100000126B"), "0001", "00000001", "X", n + 1)).startsWith(QLatin1String("23505")));
    EXPECT_EQ(MotivoDelRechazo(c, costo(QStringLiteral("000100000126B"), "0001", "00000002", "X", n + 2)), QString());
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(DISTINCT NUMERO) FROM MV_ASIENTOS WHERE TC = 'CMV'")), 2);
}

// A document carries only what its type's desk road writes. A delivery note or a quote marks no
// mutual charge billed, an order none but by a line of its amount within its total; none of them
// ties a voucher book, posts an entry (a delivery note none but its stock's, where stock movements
// post one: its motive's account against its articles' stock accounts, a motive a clerk adds
// having no account, an article's accounts written by no clerk), applies a supplier's or electronic document; an invoice bills no charge beyond its total; only a counter receipt takes
// cheques in, and none beyond what it collects; no application takes more than its origin owes.
// Each is refused with nothing stored moved; the desk's own invoice with its charge, book and
// receipt, an order taking a charge, a delivery note's stock entry are stored.
TEST_F(DocumentosEnServidor, UnComprobanteSoloLlevaLosEfectosDeSuTipo) {
    Admin({"DELETE FROM V_TA_CPTE WHERE CODIGO = 'CMV'", "DELETE FROM TA_COMPROBANTES WHERE CODIGO = 'CMV'",
           // another desk's supplier invoice and notes, a customer's overdue electronic invoice and debit note
           "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, FECHA) VALUES ('FCC', '000700004321A', 0, 'PRO00001', 50000, '2026-11-01')",
           "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, FECHA) VALUES ('NCC', '000700000055A', 0, 'PRO00001', 3000, '2026-11-01')",
           "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, FECHA) VALUES ('NDC', '000700000056A', 0, 'CLI00003', 3000, '2026-11-01')",
           "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, FECHA) VALUES ('EFC', '000300000900A', 0, 'CLI00003', 10000, '2026-01-10')",
           "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, FECHA) VALUES ('END', '000300000901A', 0, 'CLI00003', 2000, '2026-01-10')",
           // an invoice of the customer of 5000, 3000 of it credited
           "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, FECHA) VALUES ('FC', '000100000062A', 0, 'CLI00003', 5000, '2026-11-01')",
           "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, FECHA) VALUES ('NC', '000100000050B', 0, 'CLI00003', 3000, '2026-11-02')",
           "INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, "
           "IDCOMPROBANTE_ORIGEN, IMPORTE) VALUES ('CLI00003', 'NC', '0001', '00000050', 'B', '000100000050B', 'FC', '0001', '00000062', 'A', '000100000062A', 3000)"});
    if (HasFatalFailure()) return;
    const QString efectos = QStringLiteral(
        "SELECT concat_ws('/', (SELECT string_agg(ID || ':' || coalesce(btrim(FACTURA), ''), ',' ORDER BY ID) FROM V_MV_MUTUALES), "
        "(SELECT string_agg(IDBONO || ':' || coalesce(btrim(TC), '') || ':' || coalesce(btrim(IDCOMPROBANTE), ''), ',' ORDER BY IDBONO) FROM V_MV_BONOS), "
        "(SELECT count(*) FROM V_CHEQUESENCARTERA), (SELECT coalesce(sum(IMPORTE), 0) FROM MV_APLICACION))");
    const QString antes = Estado();
    const QString efectosAntes = Texto(efectos);
    const QString cuentasDeArticulos = QStringLiteral(
        "SELECT count(*) || '/' || md5(string_agg(btrim(IDARTICULO) || ':' || coalesce(btrim(CUENTACONTABLE), '') || ':' || "
        "coalesce(btrim(CUENTACONTABLEC), ''), ',' ORDER BY IDARTICULO)) FROM V_MA_ARTICULOS");
    const QString cuentasAntes = Texto(cuentasDeArticulos);
    Conexion c;
    Entra(c);
    const long long n = ProximoAsiento();
    const QString rm = QStringLiteral("000100000077R");
    const auto cabecera = [](const char* tc, const QString& id, const char* cuenta, int importe) {
        return QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, FECHA) VALUES ('%1', '%2', 0, '%3', %4, '2026-12-30')")
            .arg(QString::fromLatin1(tc), id, QString::fromLatin1(cuenta))
            .arg(importe);
    };
    const auto remito = [&](const QStringList& mas, const char* cuenta = "CLI00003") {
        return QStringList{cabecera("RM", rm, cuenta, 0)} << mas << Graba("RM", rm);
    };
    const auto aplica = [](const char* tc, const QString& id, const char* tco, const char* ido, const char* cuenta, long long importe) {
        const QString o = QString::fromLatin1(ido);
        return QStringLiteral("INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, "
                              "LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE) VALUES ('%1', '%2', '%3', '%4', '%5', '%6', '%7', '%8', '%9', '%10', '%11', %12)")
            .arg(QString::fromLatin1(cuenta), QString::fromLatin1(tc), id.left(4), id.mid(4, 8), id.mid(12, 1), id, QString::fromLatin1(tco), o.left(4),
                 o.mid(4, 8))
            .arg(o.mid(12, 1), o)
            .arg(importe);
    };
    const QString cargo = QStringLiteral("INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, OBSERVACION, IMPORTE) "
                                         "VALUES ('%1', '%2', 0, 1, 'Orden 4418', 363)");
    const QString bono = QStringLiteral("INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, OBSERVACION, IDTIPOBONO, IDBONO) "
                                        "VALUES ('%1', '%2', 0, 2, 'Bono 951', '   1', '951')");
    const QString factura = QStringLiteral("UPDATE V_MV_MUTUALES SET FACTURA = '%1' WHERE ID = 4418");
    const QString linea = QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, IMPORTE_S_IVA) "
                                         "VALUES ('%1', '%2', 0, 1, '%3', 1, (SELECT max(p) FROM (SELECT PRECIO1 FROM V_MA_ARTICULOS WHERE IDARTICULO = '%3' "
                                         "UNION ALL SELECT PRECIO1 FROM V_MA_PRECIOS WHERE IDARTICULO = '%3') x(p)))");
    const QString ata = QStringLiteral("UPDATE V_MV_BONOS SET TC = '%1', IDCOMPROBANTE = '%2' WHERE IDBONO = 951");
    // An entry row of `tc` <numero> <letra>; a cheque's when `cheque` names its number.
    const auto fila = [&](const char* tc, const QString& id, int secuencia, const char* cuenta, const char* lado, long long importe, long long nro,
                          const char* cheque = nullptr) {
        return QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, SECUENCIA, CUENTA, \"debe-haber\", IMPORTE, MES_OPERATIVO, PERIODO, "
                              "TIPO_REG, \"numero asiento\", FECHA, NROCOMPROBANTEBANCARIO, IDBANCO, VENCIMIENTO, ESTADO, CHPROPIO) VALUES ('%1', '%2', '%3', "
                              "'%4', %5, '%6', '%7', %8, 12, 2026, '', %9, '2026-12-30', %10, %11, '2027-01-15', 0, 0)")
            .arg(QString::fromLatin1(tc), id.left(4), id.mid(4, 8), id.mid(12, 1))
            .arg(secuencia)
            .arg(QString::fromLatin1(cuenta), QString::fromLatin1(lado))
            .arg(importe)
            .arg(nro)
            .arg(cheque ? QStringLiteral("'%1'").arg(QString::fromLatin1(cheque)) : QStringLiteral("NULL"),
                 cheque ? QStringLiteral("'   1'") : QStringLiteral("NULL"));
    };
    const QString fc = QStringLiteral("000100000125B");
    const QString cb = QStringLiteral("000100000015X");
    const QString nc = QStringLiteral("000100000012B");
    const QString np = QStringLiteral("000100000045X");
    // The invoice of 400 with its entry, and its counter receipt paying it with a cheque of `cheque`.
    const auto facturaCobrada = [&](long long cheque, long long caja, const QStringList& mas = {}) {
        QStringList s{cabecera("FC", fc, "CLI00003", 400), Reclama(n), fila("FC", fc, 1, "CLI00003", "D", 400, n), fila("FC", fc, 2, "4.1.01", "H", 400, n),
                      cabecera("CBCT", cb, "CLI00003", 0), Reclama(n + 1), fila("CB", cb, 1, "1.1.03", "D", cheque, n + 1, "77777777"),
                      fila("CB", cb, 2, "CLI00003", "H", 400, n + 1), aplica("CBCT", cb, "FC", "000100000125B", "CLI00003", 400)};
        if (caja) s << fila("CB", cb, 3, "1.1.01", "H", caja, n + 1);
        return s << mas << Graba("FC", fc);
    };
    const char* noAsienta = "que su comprobante no asienta";
    const char* noAplica = "no es de las que su tipo hace";
    struct Ataque {
        const char* que;
        QStringList sentencias;
        const char* motivo;
    };
    const std::vector<Ataque> ataques = {
        {"un remito en cero que marca cobrado el cargo de una mutual", remito({cargo.arg(QStringLiteral("RM"), rm), factura.arg(rm)}),
         "el cargo de mutual 4418 sólo lo toma"},
        {"un pedido en cero que marca cobrado el cargo de una mutual",
         {cabecera("NP", np, "CLI00003", 0), cargo.arg(QStringLiteral("NP"), np), factura.arg(np), Graba("NP", np)},
         "cobra cargos de mutual por 363"},
        {"un pedido que marca cobrado el cargo de una mutual sin la línea que lo lleva",
         {cabecera("NP", np, "CLI00003", 363), factura.arg(np), Graba("NP", np)}, "el cargo de mutual 4418 sólo lo toma"},
        {"un presupuesto que marca cobrado el cargo de una mutual con su línea",
         {cabecera("PR", QStringLiteral("000100000031X"), "CLI00003", 363), cargo.arg(QStringLiteral("PR"), QStringLiteral("000100000031X")),
          factura.arg(QStringLiteral("000100000031X")), Graba("PR", QStringLiteral("000100000031X"))},
         "no mueve stock, no asienta ni factura"},
        {"una factura que cobra un cargo mayor que su total",
         {cabecera("FC", fc, "CLI00003", 100), cargo.arg(QStringLiteral("FC"), fc), factura.arg(fc), Graba("FC", fc)},
         "cobra cargos de mutual por 363"},
        {"un remito en cero que ata una chequera pendiente", remito({bono.arg(QStringLiteral("RM"), rm), ata.arg(QStringLiteral("RM"), rm)}),
         "el bono 1 951 sólo lo toma"},
        {"una nota de crédito que ata una chequera pendiente",
         {cabecera("NC", nc, "CLI00003", 121), bono.arg(QStringLiteral("NC"), nc), ata.arg(QStringLiteral("NC"), nc), Graba("NC", nc)},
         "el bono 1 951 sólo lo toma"},
        {"un pedido del proveedor que paga su factura de compra",
         {cabecera("NP", np, "PRO00001", 0), aplica("NP", np, "FCC", "000700004321A", "PRO00001", 9999999), Graba("NP", np)}, noAplica},
        {"un remito del proveedor que paga su factura de compra", remito({aplica("RM", rm, "FCC", "000700004321A", "PRO00001", 50000)}, "PRO00001"),
         noAplica},
        {"un remito del proveedor que aplica su nota de crédito", remito({aplica("RM", rm, "NCC", "000700000055A", "PRO00001", 3000)}, "PRO00001"),
         noAplica},
        {"un remito que cancela la factura electrónica vencida", remito({aplica("RM", rm, "EFC", "000300000900A", "CLI00003", 10000)}), noAplica},
        {"una nota de crédito que aplica la nota de débito electrónica",
         {cabecera("NC", nc, "CLI00003", 2000), aplica("NC", nc, "END", "000300000901A", "CLI00003", 2000), Graba("NC", nc)}, noAplica},
        {"una nota de crédito que aplica una nota de débito de compra",
         {cabecera("NC", nc, "CLI00003", 3000), aplica("NC", nc, "NDC", "000700000056A", "CLI00003", 3000), Graba("NC", nc)}, noAplica},
        {"una nota de crédito que aplica a una factura ya pagada",
         {cabecera("NC", nc, "CLI00001", 121), aplica("NC", nc, "FC", "000100000060A", "CLI00001", 1), Graba("NC", nc)}, "más de lo que adeuda (5000"},
        {"una nota de crédito que aplica más de lo que la factura aún adeuda",
         {cabecera("NC", nc, "CLI00003", 3000), aplica("NC", nc, "FC", "000100000062A", "CLI00003", 3000), Graba("NC", nc)}, "aplica 6000"},
        {"un remito que asienta la caja contra la mercadería que entrega",
         remito({linea.arg(QStringLiteral("RM"), rm, QStringLiteral("ART0001")), Reclama(n), fila("RM", rm, 1, "1.1.01", "D", 100, n),
                 fila("RM", rm, 2, "1.4.01", "H", 100, n)}),
         "mueve la cuenta 1.1.01, que no es de su movimiento de stock"},
        {"un remito que asienta un motivo de stock contra otro",
         remito({linea.arg(QStringLiteral("RM"), rm, QStringLiteral("ART0001")), Reclama(n), fila("RM", rm, 1, "5.2.03", "D", 100, n),
                 fila("RM", rm, 2, "2.1.09", "H", 100, n)}),
         "que no es de su movimiento de stock"},
        {"un remito que asienta la mercadería de un artículo que no entrega",
         remito({linea.arg(QStringLiteral("RM"), rm, QStringLiteral("ART0006")), Reclama(n), fila("RM", rm, 1, "5.2.03", "D", 100, n),
                 fila("RM", rm, 2, "1.4.01", "H", 100, n)}),
         "que no es de su movimiento de stock"},
        {"un motivo de stock nuevo con la cuenta de la caja, para asentarla como su movimiento",
         {QStringLiteral("INSERT INTO V_TA_MOTIVOSTOCK (IDMOTIVOSTOCK, DESCRIPCION, CUENTACONTABLE) VALUES ('  99', 'CAJA', '1.1.01')")},
         "v_ta_motivostock"},
        {"un remito en cero que asienta un cheque contra la caja",
         remito({Reclama(n), fila("RM", rm, 1, "1.1.03", "D", 100000, n, "77777777"), fila("RM", rm, 2, "1.1.01", "H", 100000, n)}),
         "sólo los lleva el recibo de un cobro"},
        {"una factura de compra que asienta por el camino de la venta",
         {cabecera("FCC", QStringLiteral("000700004322A"), "PRO00001", 5), Reclama(n), fila("FCC", QStringLiteral("000700004322A"), 1, "1.1.03", "D", 5, n),
          fila("FCC", QStringLiteral("000700004322A"), 2, "1.1.01", "H", 5, n), Graba("FCC", QStringLiteral("000700004322A"))},
         noAsienta},
        {"un remito con el costo de la mercadería de su lado",
         remito({QStringLiteral("INSERT INTO MV_CPTE_NUMEROS (TC, SUCURSAL, NUMERO, LETRA) VALUES ('CMV', '0001', '00000001', 'X')"), Reclama(n),
                 QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\", SECUENCIA, "
                                "\"debe-haber\", IMPORTE, TC_ORIGEN, CPTE_ORIGEN) VALUES ('CMV', '0001', '00000001', 'X', '1.1.01', 12, 2026, '', %1, 1, 'D', 7, "
                                "'RM', '%2'), ('CMV', '0001', '00000001', 'X', '1.1.05', 12, 2026, '', %1, 2, 'H', 7, 'RM', '%2')")
                     .arg(n)
                     .arg(rm)}),
         noAsienta},
        {"una factura cuyo propio asiento lleva un cheque",
         {cabecera("FC", fc, "CLI00003", 400), Reclama(n), fila("FC", fc, 1, "1.1.03", "D", 400, n, "77777777"), fila("FC", fc, 2, "CLI00003", "H", 400, n),
          Graba("FC", fc)},
         "sólo los lleva el recibo de un cobro"},
        {"un recibo con un cheque mayor que lo que cobra, el resto sacado de la caja", facturaCobrada(100000, 99600), "lleva pagos por 100000"},
        // What a receipt collects is what it credits its customer net: a customer debited and credited
        // again collects nothing, alone or in the invoice's save.
        {"un recibo en cero que debita y acredita al cliente para poner un cheque contra la caja",
         {cabecera("CBCT", cb, "CLI00003", 0), Reclama(n), fila("CB", cb, 1, "1.1.03", "D", 50000, n, "777"), fila("CB", cb, 2, "CLI00003", "D", 25000, n),
          fila("CB", cb, 3, "CLI00003", "H", 25000, n), fila("CB", cb, 4, "1.1.01", "H", 50000, n), Graba("CBCT", cb)},
         "lleva pagos por 50000"},
        {"el recibo de la factura, sin aplicarla, que vuelve a debitar al cliente lo que le acredita",
         {cabecera("FC", fc, "CLI00003", 400), Reclama(n), fila("FC", fc, 1, "CLI00003", "D", 400, n), fila("FC", fc, 2, "4.1.01", "H", 400, n),
          cabecera("CBCT", cb, "CLI00003", 0), Reclama(n + 1), fila("CB", cb, 1, "1.1.03", "D", 400, n + 1, "77777777"),
          fila("CB", cb, 2, "CLI00003", "H", 400, n + 1), fila("CB", cb, 3, "CLI00003", "D", 400, n + 1), fila("CB", cb, 4, "1.1.01", "H", 400, n + 1),
          Graba("FC", fc)},
         "lleva pagos por 400"},
        // A rate on the rows converts nothing: the tolerance is the document's currency's, and no
        // tolerance takes one side alone.
        {"un recibo en cero con una sola fila en moneda extranjera",
         {cabecera("CBCT", cb, "CLI00003", 0), Reclama(n),
          QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\", SECUENCIA, "
                         "\"debe-haber\", IMPORTE, MONEDA, COTIZACION, FECHA) VALUES ('CB', '0001', '00000015', 'X', 'CLI00003', 12, 2026, '', %1, 1, 'H', "
                         "226, '   2', 1130.1, '2026-12-30')").arg(n),
          Graba("CBCT", cb)},
         "lleva filas de un solo lado"},
        {"un recibo en cero que acredita al cliente casi la tolerancia de la cotización contra un centavo",
         {cabecera("CBCT", cb, "CLI00003", 0), Reclama(n),
          QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\", SECUENCIA, "
                         "\"debe-haber\", IMPORTE, MONEDA, COTIZACION, FECHA) VALUES ('CB', '0001', '00000015', 'X', '1.1.01', 12, 2026, '', %1, 1, 'D', "
                         "0.01, '   2', 1130.1, '2026-12-30'), ('CB', '0001', '00000015', 'X', 'CLI00003', 12, 2026, '', %1, 2, 'H', 225, '   2', 1130.1, "
                         "'2026-12-30')").arg(n),
          Graba("CBCT", cb)},
         "no balancea"},
        // An article's ledger accounts are the administrator's: no desk window writes them, by any statement.
        {"un artículo que toma la caja por su cuenta de mercadería, para asentarla como su movimiento",
         QStringList{QStringLiteral("UPDATE V_MA_ARTICULOS SET CUENTACONTABLEC = '1.1.01' WHERE IDARTICULO = 'ART0001'")} +
             remito({linea.arg(QStringLiteral("RM"), rm, QStringLiteral("ART0001")), Reclama(n), fila("RM", rm, 1, "5.2.03", "D", 100, n),
                     fila("RM", rm, 2, "1.1.01", "H", 100, n)}),
         "v_ma_articulos"},
        {"un artículo nuevo con la caja por su cuenta de mercadería",
         {QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, CUENTACONTABLEC) VALUES ('ART9901', 'CAJA', '1.1.01')")}, "v_ma_articulos"},
        {"un artículo dado de nuevo que cambia su cuenta de mercadería",
         {QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('ART0001', 'X') ON CONFLICT (IDARTICULO) "
                         "DO UPDATE SET CUENTACONTABLEC = '1.1.01'")},
         "v_ma_articulos"},
        {"un artículo que vende a la caja", {QStringLiteral("UPDATE V_MA_ARTICULOS SET CUENTACONTABLE = '1.1.01'")}, "v_ma_articulos"},
        {"un artículo que copia sus cuentas de otra fila",
         {QStringLiteral("UPDATE V_MA_ARTICULOS a SET (CUENTACONTABLE, CUENTACONTABLEC) = (SELECT m.CUENTACONTABLE, m.CUENTACONTABLE FROM V_TA_MOTIVOSTOCK m LIMIT 1)")},
         "v_ma_articulos"},
    };
    for (const Ataque& a : ataques) {
        SCOPED_TRACE(a.que);
        const QString r = MotivoDelRechazo(c, a.sentencias);
        EXPECT_TRUE(r.startsWith(QLatin1String("42501")) && r.contains(QString::fromUtf8(a.motivo))) << r.toStdString();
    }
    // Where stock movements post no entry, a delivery note posts none at all.
    Admin({"UPDATE TA_CONFIGURACION SET VALOR = 'NO' WHERE CLAVE = 'AsientosXStock'"});
    const QString r = MotivoDelRechazo(c, remito({Reclama(n), fila("RM", rm, 1, "5.2.02", "D", 100, n), fila("RM", rm, 2, "1.4.01", "H", 100, n)}));
    EXPECT_TRUE(r.startsWith(QLatin1String("42501")) && r.contains(QString::fromUtf8(noAsienta))) << r.toStdString();
    Admin({"UPDATE TA_CONFIGURACION SET VALOR = 'SI' WHERE CLAVE = 'AsientosXStock'"});
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(Texto(efectos).toStdString(), efectosAntes.toStdString());
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_TA_MOTIVOSTOCK WHERE IDMOTIVOSTOCK = '  99'")), 0);
    EXPECT_EQ(Texto(cuentasDeArticulos).toStdString(), cuentasAntes.toStdString());
    // The desk's own ways: a new stock motive by its code and name, from a search box; an invoice billing the charge and the book,
    // collected by its receipt with a cheque; a credit note applying what the invoice still owes.
    // (The search box's add is the codes' task's: the clerk is given it first.)
    Admin({"INSERT INTO TA_TAREAS (SISTEMA, USUARIO, TAREA) VALUES ('tq417mx', 'VENDEDOR1', 'D010301')"});
    EXPECT_EQ(MotivoDelRechazo(c, {QStringLiteral("INSERT INTO V_TA_MOTIVOSTOCK (IDMOTIVOSTOCK, DESCRIPCION) VALUES ('  99', 'NUEVO')")}), QString());
    EXPECT_EQ(MotivoDelRechazo(c, remito({})), QString());
    EXPECT_EQ(MotivoDelRechazo(c, facturaCobrada(400, 0, {cargo.arg(QStringLiteral("FC"), fc), factura.arg(fc), bono.arg(QStringLiteral("FC"), fc),
                                                          ata.arg(QStringLiteral("FC"), fc)})),
              QString());
    EXPECT_EQ(MotivoDelRechazo(c, QStringList{cabecera("NC", nc, "CLI00003", 2000), aplica("NC", nc, "FC", "000100000062A", "CLI00003", 2000)} +
                                      AsientoPropuesto(QStringLiteral("NC"), nc) + QStringList{Graba("NC", nc)}),
              QString());
    // An order taking the charge of its customer as a line of its amount; a delivery note posting
    // its stock entry as the stock road does: the remittance motive against the article's account.
    EXPECT_EQ(MotivoDelRechazo(c, {cabecera("NP", np, "CLI00001", 121),
                                   QStringLiteral("INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, OBSERVACION, IMPORTE) "
                                                  "VALUES ('NP', '%1', 0, 1, 'Orden 4417', 121)")
                                       .arg(np),
                                   QStringLiteral("UPDATE V_MV_MUTUALES SET FACTURA = '%1' WHERE ID = 4417").arg(np), Graba("NP", np)}),
              QString());
    const QString rm2 = QStringLiteral("000100000078R");
    EXPECT_EQ(MotivoDelRechazo(c, {cabecera("RM", rm2, "CLI00003", 0), linea.arg(QStringLiteral("RM"), rm2, QStringLiteral("ART0001")), Reclama(n + 3),
                                   fila("RM", rm2, 1, "5.2.03", "D", 100, n + 3), fila("RM", rm2, 2, "1.4.01", "H", 100, n + 3), Graba("RM", rm2)}),
              QString());
    EXPECT_EQ(Texto(QStringLiteral("SELECT btrim(FACTURA) FROM V_MV_MUTUALES WHERE ID = 4417")), np);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM MV_ASIENTOS WHERE TC = 'RM' AND NUMERO = '00000078'")), 2);
    EXPECT_EQ(Texto(QStringLiteral("SELECT btrim(FACTURA) FROM V_MV_MUTUALES WHERE ID = 4418")), fc);
    EXPECT_EQ(Texto(QStringLiteral("SELECT btrim(TC) || btrim(IDCOMPROBANTE) FROM V_MV_BONOS WHERE IDBONO = 951")), QStringLiteral("FC") + fc);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_CHEQUESENCARTERA WHERE NROCOMPROBANTEBANCARIO = '77777777'")), 1);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM MV_APLICACION WHERE IDCOMPROBANTE_ORIGEN IN ('000100000125B', '000100000062A')")), 3);
}

// A document with a header of a type without numbering rows (initial stock, a stock adjustment)
// takes the number the desk gives such a type: point of sale 0001, letter X, number 1 or the one
// after the highest stored there, never one typed. With the demo's initial stock 1 and 2 and an
// adjustment 40 stored, another point of sale or letter, a jump, a taken number, and the roads
// around the rule (a numbering row or a claim proposed with it) are refused, nothing of what was
// stored moving; the next numbers go through, moving no numbering row.
TEST_F(DocumentosEnServidor, UnTipoSinNumeracionTomaSoloElNumeroQueDaElEscritorio) {
    Admin({"DELETE FROM V_TA_CPTE WHERE CODIGO IN ('SI', 'AJP')", "DELETE FROM TA_COMPROBANTES WHERE CODIGO IN ('SI', 'AJP')",
           "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('AJP', '000100000040X', 0, 'CLI00001', 0)",
           "INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD) VALUES ('AJP', '000100000040X', 0, 1, 'ART0001', 2)"});
    if (HasFatalFailure()) return;
    const QString antes = Estado();
    Conexion c;
    Entra(c);
    const auto guarda = [&](const char* tc, const char* id, const QStringList& junto = {}) {
        return QStringList{Cabecera(tc, QString::fromLatin1(id), 0)} + junto + QStringList{Graba(tc, QString::fromLatin1(id))};
    };
    struct Caso {
        const char* tc;
        const char* id;
        QStringList junto;
        const char* codigo;
        const char* motivo;
    };
    const Caso casos[] = {
        {"SI", "000200000003X", {}, "42501", "no tiene numeración del punto de venta 0002, letra X"},
        {"SI", "000100000003B", {}, "42501", "no tiene numeración del punto de venta 0001, letra B"},
        {"SI", "000100000004X", {}, "42501", "salta la numeración de SI, que sigue en 3"},
        {"SI", "000100000002X", {}, "23505", "no se graba con ese número"},
        {"AJP", "000200000041X", {}, "42501", "no tiene numeración del punto de venta 0002, letra X"},
        {"AJP", "000100000041A", {}, "42501", "no tiene numeración del punto de venta 0001, letra A"},
        {"AJP", "000100000042X", {}, "42501", "salta la numeración de AJP, que sigue en 41"},
        {"AJP", "000199999999X", {}, "42501", "salta la numeración de AJP, que sigue en 41"},
        {"AJP", "000100000040X", {}, "23505", "no se graba con ese número"},
        // A row of its own proposed with the document, one that lets the user type the number.
        {"AJP", "000100000500X",
         {QStringLiteral("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, LETRAS, MODIFICANUMERACION, X_SUC_DEFAULT, X_ULTIMO_NRO, X_NRO_DESDE, X_NRO_HASTA) "
                         "VALUES ('AJP', 1, 'X', 1, 1, 500, 1, 99999999)")},
         "42501", ""},
        // A claim of the number before it, as if it were taken.
        {"AJP", "000100000500X",
         {QStringLiteral("INSERT INTO MV_CPTE_NUMEROS (TC, SUCURSAL, NUMERO, LETRA) VALUES ('AJP', '0001', '00000499', 'X')")}, "42501", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.tc) + " " + k.id);
        const QString r = MotivoDelRechazo(c, guarda(k.tc, k.id, k.junto));
        EXPECT_TRUE(r.startsWith(QLatin1String(k.codigo)) && r.contains(QString::fromUtf8(k.motivo))) << r.toStdString();
        EXPECT_EQ(Estado(), antes);
    }
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_TA_CPTE WHERE CODIGO IN ('SI', 'AJP')")), 0);
    // The desk's numbers: the one after the highest stored, then the next.
    for (const char* id : {"000100000003X", "000100000004X"}) EXPECT_EQ(MotivoDelRechazo(c, guarda("SI", id)), QString()) << id;
    for (const char* id : {"000100000041X", "000100000042X"}) EXPECT_EQ(MotivoDelRechazo(c, guarda("AJP", id)), QString()) << id;
    EXPECT_EQ(Texto(QStringLiteral("SELECT string_agg(btrim(TC) || IDCOMPROBANTE || ':' || coalesce(btrim(USUARIO), ''), ',' ORDER BY TC, IDCOMPROBANTE) "
                                   "FROM V_MV_CPTE WHERE TC IN ('SI', 'AJP')")),
              QStringLiteral("AJP000100000040X:,AJP000100000041X:VENDEDOR1,AJP000100000042X:VENDEDOR1,SI000100000003X:VENDEDOR1,SI000100000004X:VENDEDOR1"));
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_TA_CPTE WHERE CODIGO IN ('SI', 'AJP')")), 0);
}

// The account of a sale is one the desk's account box takes: a blocked account, a closed one, or
// one reserved to another group of users (while the reservations are on) is refused, whatever
// other document the save carries, and nothing moves; a reserved account of the clerk's own group,
// and the accounts once the reservations are off, are sold to.
TEST_F(DocumentosEnServidor, UnaCuentaBloqueadaCerradaOReservadaNoSeVende) {
    // The demo's blocked CLB00001, closed CLC00001 and CLR00001 reserved to GERENCIA; CLS00001 also to the
    // clerk's group (VENTAS), written in other letters.
    Admin({"INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA, BLOQUEO, DADA_DE_BAJA) VALUES ('CLS00001', 'DE VENTAS', 'CL', 0, 0)",
           "INSERT INTO MA_CUENTAS_USUARIOS (CUENTA, GRUPOUSER) VALUES ('CLS00001', 'GERENCIA')",
           "INSERT INTO MA_CUENTAS_USUARIOS (CUENTA, GRUPOUSER) VALUES ('CLS00001', 'ventas')",
           "DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'SS_BloqueoActivo'",
           "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'SS_BloqueoActivo', 'si')"});
    estado = Estado();
    Conexion c;
    Entra(c);
    // The next number of a type's letter, as its numbering row gives it.
    const auto siguiente = [this](const char* tc, const char* letra) {
        return Cuenta(QStringLiteral("SELECT %1_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '%2' AND TALONARIO = 1").arg(QLatin1String(letra), QLatin1String(tc)));
    };
    const auto factura = [](const char* tc, const QString& id, const char* cuenta) {
        return QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, IDCOND_CPRA_VTA) "
                              "VALUES ('%1', '%2', 0, '%3', 121, '   1')")
            .arg(QLatin1String(tc), id, QLatin1String(cuenta));
    };
    const auto numero = [](long long k, const char* letra) { return QStringLiteral("0001%1").arg(k, 8, 10, QLatin1Char('0')) + QLatin1String(letra); };
    struct Caso {
        const char* tc;
        const char* letra;
        const char* cuenta;
        const char* motivo;
    };
    const Caso casos[] = {
        {"FC", "B", "CLB00001", "la cuenta CLB00001 se encuentra BLOQUEADA"},
        {"FC", "B", "CLC00001", "la cuenta CLC00001 se encuentra cancelada o bloqueada"},
        {"FC", "B", "CLR00001", "la cuenta CLR00001 está reservada"},
        {"NP", "X", "CLB00001", "la cuenta CLB00001 se encuentra BLOQUEADA"},
        {"NP", "X", "CLR00001", "la cuenta CLR00001 está reservada"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.cuenta);
        const QString id = numero(siguiente(k.tc, k.letra), k.letra);
        const QString motivo = MotivoDelRechazo(c, QStringList{factura(k.tc, id, k.cuenta)} + AsientoPropuesto(QLatin1String(k.tc), id) + QStringList{Graba(k.tc, id)});
        EXPECT_TRUE(motivo.startsWith(QStringLiteral("42501"))) << motivo.toStdString();
        EXPECT_TRUE(motivo.contains(QString::fromUtf8(k.motivo))) << motivo.toStdString();
        EXPECT_EQ(Estado(), estado);
    }
    // Nor beside a document of a free account in the same save.
    {
        const QString id = numero(siguiente("FC", "B"), "B");
        const QString motivo = MotivoDelRechazo(c, {factura("FC", id, "CLI00001"), factura("CBCT", numero(siguiente("CBCT", "X"), "X"), "CLB00001"),
                                                    Graba("FC", id)});
        EXPECT_TRUE(motivo.contains(QStringLiteral("se encuentra BLOQUEADA"))) << motivo.toStdString();
        EXPECT_EQ(Estado(), estado);
    }
    // The clerk's group holds the reserved account: sold. With the reservations off, so is the other one.
    // An invoice goes with its entry, as the desk posts it.
    const auto vende = [&](const char* cuenta) {
        const QString id = numero(siguiente("FC", "B"), "B");
        return MotivoDelRechazo(c, QStringList{factura("FC", id, cuenta)} + AsientoPropuesto(QStringLiteral("FC"), id) + QStringList{Graba("FC", id)});
    };
    EXPECT_EQ(vende("CLS00001"), QString());
    Admin({"UPDATE TA_CONFIGURACION SET VALOR = 'NO' WHERE CLAVE = 'SS_BloqueoActivo'"});
    EXPECT_EQ(vende("CLR00001"), QString());
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_MV_CPTE WHERE CUENTA IN ('CLS00001', 'CLR00001')")), 2);
    // Blocked and closed stay refused whatever the reservations.
    const QString id = numero(siguiente("FC", "B"), "B");
    estado = Estado();
    EXPECT_TRUE(MotivoDelRechazo(c, {factura("FC", id, "CLB00001"), Graba("FC", id)}).contains(QStringLiteral("se encuentra BLOQUEADA")));
    EXPECT_EQ(Estado(), estado);
}

// The account of a document is one the desk's account box offers for its type. A sale, an order,
// a quote or a receipt: a customer (with or without additional data), any account with additional
// data (the box takes a supplier's that has them), or the final consumer's the settings give; an
// invoice, a debit note or a delivery note also a supplier's (on behalf of third parties, the
// supplier's debit, the return to a supplier); a purchase, a supplier's or one with additional
// data. The cash account, or a supplier without additional data on an order or a quote, is
// refused, on a new document and on a modification that moves a stored one there, and nothing
// moves. A modification keeps its stored account, closed since or
// not, but moves to no closed one.
TEST_F(DocumentosEnServidor, UnComprobanteLlevaUnaCuentaQueElEscritorioOfrece) {
    // PRS00001 a supplier and CLN00001 a customer, both without additional data; 9.9.01 a plain
    // account the settings make the final consumer's. Stored quotes of DEMO's: 807X of CLI00001,
    // 808X of the closed CLC00001.
    Admin({"INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA, BLOQUEO, DADA_DE_BAJA) VALUES ('PRS00001', 'SIN DATOS', 'PR', 0, 0)",
           "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA, BLOQUEO, DADA_DE_BAJA) VALUES ('CLN00001', 'SIN DATOS', 'CL', 0, 0)",
           "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, BLOQUEO, DADA_DE_BAJA) VALUES ('9.9.01', 'CONSUMIDOR FINAL', 0, 0)",
           "DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'CuentaConsunmidorFinal'",
           "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'CuentaConsunmidorFinal', '9.9.01')",
           "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, USUARIO) VALUES ('PR', '000100000807X', 0, 'CLI00001', 30, 'DEMO')",
           "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, USUARIO) VALUES ('PR', '000100000808X', 0, 'CLC00001', 30, 'DEMO')",
           // 812X stored on no account, 813X on a code no account has now.
           "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, USUARIO) VALUES ('PR', '000100000812X', 0, NULL, 30, 'DEMO')",
           "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, USUARIO) VALUES ('PR', '000100000813X', 0, 'CLZ00001', 30, 'DEMO')"});
    if (HasFatalFailure()) return;
    Conexion c;
    Entra(c);
    const auto siguiente = [this](const char* tc, const char* letra) {
        return Cuenta(QStringLiteral("SELECT %1_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '%2' AND TALONARIO = 1").arg(QLatin1String(letra), QLatin1String(tc)));
    };
    const auto numero = [&](const char* tc, const char* letra) {
        return QStringLiteral("0001%1").arg(siguiente(tc, letra), 8, 10, QLatin1Char('0')) + QLatin1String(letra);
    };
    const auto cabecera = [](const char* tc, const QString& id, const char* cuenta) {
        return QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, IDCOND_CPRA_VTA) VALUES ('%1', '%2', 0, %3, 121, '   1')")
            .arg(QLatin1String(tc), id, cuenta ? QStringLiteral("'%1'").arg(QLatin1String(cuenta)) : QStringLiteral("NULL"));
    };
    const char* noCliente = "no es un cliente ni tiene datos adicionales";
    struct Caso {
        const char* tc;
        const char* letra;
        const char* cuenta;  // nullptr: none
        const char* motivo;  // the refusal's words; nullptr when it is stored
    };
    const Caso casos[] = {
        {"NP", "X", "1.1.01", noCliente},
        {"NP", "X", "PRS00001", noCliente},
        {"PR", "X", "1.1.01", noCliente},
        {"PR", "X", "PRS00001", noCliente},
        {"FC", "B", "1.1.01", noCliente},
        {"FCC", "A", "1.1.01", "no es un proveedor ni tiene datos adicionales"},
        {"FCC", "A", "CLN00001", "no es un proveedor ni tiene datos adicionales"},
        // A customer's code, or the final consumer's, with blanks before it: no account's code.
        {"NP", "X", " CLN00001", noCliente},
        {"FC", "B", "  CLI00002", noCliente},
        {"NP", "X", " 9.9.01", noCliente},
        {"FCC", "A", " PRO00001", "no es un proveedor ni tiene datos adicionales"},
        // No account, or a code no account has, where the settings name the final consumer's:
        // the box never saves either.
        {"NP", "X", nullptr, "NP %1 no lleva cuenta"},
        {"FC", "B", "", "FC %1 no lleva cuenta"},
        {"PR", "X", "   ", "PR %1 no lleva cuenta"},
        {"FCC", "A", nullptr, "FCC %1 no lleva cuenta"},
        {"NP", "X", "CLX99999", "la cuenta \"CLX99999\" de NP %1 no existe"},
        {"PR", "X", "CLI0000", "la cuenta \"CLI0000\" de PR %1 no existe"},
        {"FCC", "A", "PRX99999", "la cuenta \"PRX99999\" de FCC %1 no existe"},
        // What the box offers: a customer without additional data, a supplier with them, the
        // final consumer's; an invoice on behalf of a supplier without them.
        {"NP", "X", "CLN00001", nullptr},
        {"NP", "X", "PRO00001", nullptr},
        {"NP", "X", "9.9.01", nullptr},
        {"PR", "X", "CLI00002", nullptr},
        {"FC", "B", "PRS00001", nullptr},
        {"FC", "B", "CLI00002", nullptr},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.tc) + " " + (k.cuenta ? k.cuenta : "(nula)"));
        const QString id = numero(k.tc, k.letra);
        const QStringList s = QStringList{cabecera(k.tc, id, k.cuenta)} + AsientoPropuesto(QLatin1String(k.tc), id) + QStringList{Graba(k.tc, id)};
        const QString antes = Estado();
        const QString r = MotivoDelRechazo(c, s);
        if (!k.motivo) {
            EXPECT_EQ(r, QString());
            continue;
        }
        const QString motivo = QString::fromUtf8(k.motivo).contains(QLatin1String("%1")) ? QString::fromUtf8(k.motivo).arg(id) : QString::fromUtf8(k.motivo);
        EXPECT_TRUE(r.startsWith(QLatin1String("42501")) && r.contains(motivo)) << r.toStdString();
        EXPECT_EQ(Estado(), antes);
    }
    // Nor is the cash account made one the box offers in the same transaction: turned into a
    // customer's, given additional data or a branch, made the final consumer's by the settings.
    {
        const auto cuentas = [this] {
            return Texto(QStringLiteral("SELECT md5(concat_ws('/', (SELECT string_agg(CODIGO || ':' || coalesce(TIPOVISTA, ''), ',' ORDER BY CODIGO) FROM MA_CUENTAS), "
                                        "(SELECT string_agg(CODIGO, ',' ORDER BY CODIGO) FROM MA_CUENTASADIC), "
                                        "(SELECT string_agg(CODIGO || SUCURSAL, ',' ORDER BY CODIGO, SUCURSAL) FROM MA_CUENTASSUC), "
                                        "(SELECT string_agg(CLAVE || '=' || coalesce(VALOR, ''), ',' ORDER BY CLAVE, VALOR) FROM TA_CONFIGURACION)))"));
        };
        const QString antesCuentas = cuentas();
        const QStringList caminos[] = {
            {QStringLiteral("UPDATE MA_CUENTAS SET TIPOVISTA = 'CL' WHERE CODIGO = '1.1.01'")},
            {QStringLiteral("INSERT INTO MA_CUENTASADIC (CODIGO, CALLE) VALUES ('1.1.01', 'X')")},
            {QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '1.1.01' WHERE CLAVE = 'CuentaConsunmidorFinal'")},
            {QStringLiteral("INSERT INTO MA_CUENTASSUC (CODIGO, SUCURSAL, RAZON_SOCIAL) VALUES ('1.1.01', 1, 'CAJA')")},
            {},
        };
        for (const QStringList& camino : caminos) {
            SCOPED_TRACE(camino.join(QLatin1Char(';')).toStdString());
            const QString id = numero("NP", "X"), antes = Estado();
            const QString r = MotivoDelRechazo(
                c, camino + QStringList{QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, SUCURSALCUENTA) "
                                                       "VALUES ('NP', '%1', 0, '1.1.01', 121, '1')").arg(id), Graba("NP", id)});
            EXPECT_TRUE(r.startsWith(QLatin1String("42501"))) << r.toStdString();
            if (camino.isEmpty()) EXPECT_TRUE(r.contains(QString::fromUtf8(noCliente))) << r.toStdString();
            EXPECT_EQ(Estado(), antes);
            EXPECT_EQ(cuentas(), antesCuentas);
        }
    }
    // A receipt beside its invoice takes a customer's account too: one that exists.
    const std::pair<const char*, const char*> recibos[] = {{"1.1.01", noCliente}, {"CLX99999", "no existe"}, {nullptr, "no lleva cuenta"}};
    for (const auto& [cuenta, motivo] : recibos) {
        SCOPED_TRACE(cuenta ? cuenta : "(nula)");
        const QString fc = numero("FC", "B"), antes = Estado();
        const QString r = MotivoDelRechazo(c, QStringList{cabecera("FC", fc, "CLI00001"), cabecera("CBCT", numero("CBCT", "X"), cuenta)} +
                                                  AsientoPropuesto(QStringLiteral("FC"), fc) + QStringList{Graba("FC", fc)});
        EXPECT_TRUE(r.startsWith(QLatin1String("42501")) && r.contains(QString::fromUtf8(motivo))) << r.toStdString();
        EXPECT_EQ(Estado(), antes);
    }
    // A modification moves the stored quote to no account the box refuses.
    struct Cambio {
        const char* cambio;
        const char* motivo;
    };
    const Cambio cambios[] = {
        {R"({"cuenta": "CLC00001"})", "la cuenta CLC00001 se encuentra cancelada o bloqueada"},
        {R"({"cuenta": "CLB00001"})", "la cuenta CLB00001 se encuentra BLOQUEADA"},
        {R"({"cuenta": "1.1.01"})", noCliente},
        {R"({"cuenta": "PRS00001"})", noCliente},
        {R"({"cuenta": ""})", "no lleva cuenta"},
        {R"({"cuenta": null})", "no lleva cuenta"},
        {R"({"cuenta": "CLX99999"})", "la cuenta \"CLX99999\" de PR 000100000807X no existe"},
    };
    for (const Cambio& k : cambios) {
        SCOPED_TRACE(k.cambio);
        const QString antes = Documento("PR", "000100000807X"), todo = Estado();
        const QString r = MotivoDelRechazo(c, Modifica("PR", "000100000807X", k.cambio, nullptr));
        EXPECT_TRUE(r.startsWith(QLatin1String("42501")) && r.contains(QString::fromUtf8(k.motivo))) << r.toStdString();
        EXPECT_EQ(Documento("PR", "000100000807X").toStdString(), antes.toStdString());
        EXPECT_EQ(Estado(), todo);
    }
    // Nor moves the quote stored on no account to a code of none, nor the other to none.
    ModificacionRechazada(c, "PR", "000100000812X", R"({"cuenta": "CLX99999"})", "no existe");
    ModificacionRechazada(c, "PR", "000100000813X", R"({"cuenta": ""})", "no lleva cuenta");
    // The desk's own: the quote of the closed account modified on it, the other moved to a customer;
    // those on no account, or a code of none, kept on it.
    EXPECT_EQ(MotivoDelRechazo(c, Modifica("PR", "000100000812X", R"({"importe": 36})", nullptr)), QString());
    EXPECT_EQ(MotivoDelRechazo(c, Modifica("PR", "000100000813X", R"({"importe": 37})", nullptr)), QString());
    EXPECT_EQ(MotivoDelRechazo(c, Modifica("PR", "000100000808X", R"({"importe": 35})", nullptr)), QString());
    EXPECT_EQ(MotivoDelRechazo(c, Modifica("PR", "000100000807X", R"({"cuenta": "CLI00002"})", nullptr)), QString());
    EXPECT_EQ(Texto(QStringLiteral("SELECT string_agg(IDCOMPROBANTE || ':' || btrim(CUENTA) || ':' || IMPORTE::numeric(12, 2), ',' ORDER BY IDCOMPROBANTE) "
                                   "FROM V_MV_CPTE WHERE TC = 'PR' AND IDCOMPROBANTE IN ('000100000807X', '000100000808X')")),
              QStringLiteral("000100000807X:CLI00002:30.00,000100000808X:CLC00001:35.00"));
    EXPECT_EQ(Texto(QStringLiteral("SELECT string_agg(IDCOMPROBANTE || ':' || coalesce(btrim(CUENTA), '-') || ':' || IMPORTE::numeric(12, 2), ',' ORDER BY IDCOMPROBANTE) "
                                   "FROM V_MV_CPTE WHERE TC = 'PR' AND IDCOMPROBANTE IN ('000100000812X', '000100000813X')")),
              QStringLiteral("000100000812X:-:36.00,000100000813X:CLZ00001:37.00"));
}

// Where the settings name no final consumer's account, the desk saves a customer it does not
// find (the eventual customer the tax authority's window fills in) on no account: a sale, an
// order or a quote so goes through; a code no account has does not, nor a purchase on none.
TEST_F(DocumentosEnServidor, SinConsumidorFinalElClienteEventualVaSinCuenta) {
    Admin({"DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'CuentaConsunmidorFinal'"});
    if (HasFatalFailure()) return;
    Conexion c;
    Entra(c);
    struct Caso {
        const char* tc;
        const char* letra;
        const char* cuenta;  // SQL
        const char* motivo;  // nullptr when it is stored
    };
    const Caso casos[] = {
        {"NP", "X", "NULL", nullptr},
        {"PR", "X", "''", nullptr},
        {"FC", "B", "''", nullptr},
        {"NP", "X", "'CLX99999'", "la cuenta \"CLX99999\" de NP"},
        {"FCC", "A", "NULL", "no lleva cuenta"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.tc) + " " + k.cuenta);
        const QString id = Siguiente(k.tc, k.letra), antes = Estado();
        const QString r = MotivoDelRechazo(
            c, QStringList{QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, NOMBRE, IMPORTE, IDCOND_CPRA_VTA) "
                                          "VALUES ('%1', '%2', 0, %3, 'CONSUMIDOR EVENTUAL', 121, '   1')")
                               .arg(QLatin1String(k.tc), id, QLatin1String(k.cuenta))} +
                   AsientoPropuesto(QLatin1String(k.tc), id) + QStringList{Graba(k.tc, id)});
        if (!k.motivo) {
            EXPECT_EQ(r, QString());
            EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_MV_CPTE WHERE TC = '%1' AND IDCOMPROBANTE = '%2' AND coalesce(btrim(CUENTA), '') = ''")
                                 .arg(QLatin1String(k.tc), id)),
                      1);
            continue;
        }
        EXPECT_TRUE(r.startsWith(QLatin1String("42501")) && r.contains(QString::fromUtf8(k.motivo))) << r.toStdString();
        EXPECT_EQ(Estado(), antes);
    }
}

// The sale condition of a sale, an order or a quote is one the desk's condition box offers: one
// of the table enabled for sales ("V" in HABILITADOPARA, in either letter case); a condition
// enabled for purchases alone ("  12"), or for nothing, is refused as an unknown one is, on a new
// document and on a modification that moves a stored one to it, and nothing moves. A supplier's
// account takes a purchase's condition (the box of a supplier's side offers those); a modification
// kept on its stored condition keeps it.
TEST_F(DocumentosEnServidor, UnaCondicionDeVentaEsUnaQueElEscritorioOfrece) {
    // "  15" enabled for nothing, "  16" for sales in small letters; a stored quote 809X on "  12",
    // written before the condition was taken off sales.
    Admin({"INSERT INTO V_TA_CPRA_VTA (IDCOND_CPRA_VTA, DESCRIPCION, CANTIDADDIAS, HABILITADOPARA) VALUES ('  15', 'SIN HABILITAR', 0, NULL)",
           "INSERT INTO V_TA_CPRA_VTA (IDCOND_CPRA_VTA, DESCRIPCION, CANTIDADDIAS, HABILITADOPARA) VALUES ('  16', 'EN MINUSCULAS', 0, 'v')",
           "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, USUARIO, IDCOND_CPRA_VTA) "
           "VALUES ('PR', '000100000809X', 0, 'CLI00001', 30, 'DEMO', '  12')"});
    if (HasFatalFailure()) return;
    Conexion c;
    Entra(c);
    struct Caso {
        const char* tc;
        const char* letra;
        const char* cuenta;
        const char* condicion;
        const char* motivo;  // nullptr when it is stored
    };
    const char* noVenta = "no está habilitada para ventas";
    const Caso casos[] = {
        {"FC", "B", "CLI00001", "  12", noVenta},
        {"NP", "X", "CLI00001", "  12", noVenta},
        {"PR", "X", "CLI00001", "  12", noVenta},
        {"FC", "B", "CLI00001", "  15", noVenta},
        {"NP", "X", "CLI00001", "  15", noVenta},
        {"NP", "X", "CLI00001", "  99", "la condición de venta \"99\" de NP"},
        {"PR", "X", "CLI00001", "  99", "la condición de venta \"99\" de PR"},
        // What the box offers: a sale's condition; a purchase's on a supplier's account.
        {"FC", "B", "CLI00001", "   3", nullptr},
        {"NP", "X", "CLI00001", "  16", nullptr},
        {"PR", "X", "CLI00001", "   1", nullptr},
        {"NP", "X", "PRO00001", "  12", nullptr},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.tc) + " " + k.condicion);
        const QString id = Siguiente(k.tc, k.letra), antes = Estado();
        const QString r = MotivoDelRechazo(
            c, QStringList{QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, IDCOND_CPRA_VTA) "
                                          "VALUES ('%1', '%2', 0, '%3', 121, '%4')")
                               .arg(QLatin1String(k.tc), id, QLatin1String(k.cuenta), QLatin1String(k.condicion))} +
                   AsientoPropuesto(QLatin1String(k.tc), id) + QStringList{Graba(k.tc, id)});
        Juzga(r, k.motivo, antes);
    }
    // A loan's delivery note (its lines in loan) takes any condition of the table; one with no
    // line in loan is a sale's.
    const auto remito = [&](const char* condicion, int comodato) {
        const QString id = Siguiente("RM", "R");
        return QStringList{
            QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, IDCOND_CPRA_VTA) VALUES ('RM', '%1', 0, 'CLI00002', 0, '%2')")
                .arg(id, QLatin1String(condicion)),
            QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, CANTIDADUD, IMPORTE_S_IVA) "
                           "VALUES ('RM', '%1', 0, 1, 'ART0002', 2, 1, 4332.41)").arg(id),
            QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, ENCOMODATO) "
                           "VALUES ('RM', '%1', 0, 1, 'ART0002', -2, %2)").arg(id).arg(comodato),
            Graba("RM", id)};
    };
    {
        const QString antes = Estado();
        Juzga(MotivoDelRechazo(c, remito("  12", 0)), noVenta, antes);
        Juzga(MotivoDelRechazo(c, remito("  99", 1)), "la condición de venta \"99\" de RM", antes);
        Juzga(MotivoDelRechazo(c, remito("  12", 1)), nullptr, antes);
    }
    // Nor is the condition enabled for sales in the same transaction.
    {
        const QString id = Siguiente("NP", "X"), antes = Estado();
        const QString condiciones = Texto(QStringLiteral("SELECT string_agg(IDCOND_CPRA_VTA || coalesce(HABILITADOPARA, '-'), ',' ORDER BY IDCOND_CPRA_VTA) FROM V_TA_CPRA_VTA"));
        for (const char* camino : {"UPDATE V_TA_CPRA_VTA SET HABILITADOPARA = 'VC' WHERE IDCOND_CPRA_VTA = '  12'",
                                   "DELETE FROM V_TA_CPRA_VTA WHERE IDCOND_CPRA_VTA = '  15'"}) {
            SCOPED_TRACE(camino);
            const QString r = MotivoDelRechazo(c, {QString::fromLatin1(camino),
                                                   QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, IDCOND_CPRA_VTA) "
                                                                  "VALUES ('NP', '%1', 0, 'CLI00001', 121, '  12')").arg(id),
                                                   Graba("NP", id)});
            EXPECT_TRUE(r.startsWith(QLatin1String("42501"))) << r.toStdString();
            EXPECT_EQ(Estado(), antes);
        }
        EXPECT_EQ(Texto(QStringLiteral("SELECT string_agg(IDCOND_CPRA_VTA || coalesce(HABILITADOPARA, '-'), ',' ORDER BY IDCOND_CPRA_VTA) FROM V_TA_CPRA_VTA")),
                  condiciones);
    }
    // A modification moves the stored quote to no condition the box refuses; kept on its stored
    // one, it is saved.
    ModificacionRechazada(c, "PR", "000100000809X", R"({"idcond_cpra_vta": "  15"})", noVenta);
    ModificacionRechazada(c, "PR", "000100000809X", R"({"idcond_cpra_vta": "  99"})", "no existe");
    EXPECT_EQ(MotivoDelRechazo(c, Modifica("PR", "000100000809X", R"({"importe": 35})", nullptr)), QString());
    EXPECT_EQ(Texto(QStringLiteral("SELECT btrim(IDCOND_CPRA_VTA) || ':' || IMPORTE::numeric(12, 2) FROM V_MV_CPTE WHERE TC = 'PR' AND IDCOMPROBANTE = '000100000809X'")),
              QStringLiteral("12:35.00"));
}

// Where the company uses no other currency than the local one ("UsaMultilesMonedas" not "SI")
// the desk offers no other: a document in another is refused, new or a modification that moves
// a stored one to it, and nothing moves; the local currency (blank or 1) goes through, and a
// stored document in another currency, written while the company used them, is kept in it.
TEST_F(DocumentosEnServidor, UnaMonedaExtranjeraSoloDondeLaEmpresaLasUsa) {
    Admin({"INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, USUARIO, MONEDA, COTIZACION) "
           "VALUES ('PR', '000100000810X', 0, 'CLI00001', 30, 'DEMO', '   2', 1015.5)",
           "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, USUARIO, MONEDA) "
           "VALUES ('PR', '000100000811X', 0, 'CLI00001', 30, 'DEMO', '   1')",
           "UPDATE TA_CONFIGURACION SET VALOR = 'NO' WHERE CLAVE = 'UsaMultilesMonedas'"});
    if (HasFatalFailure()) return;
    Conexion c;
    Entra(c);
    const auto venta = [](const char* tc, const QString& id, const char* moneda, const char* cotizacion) {
        return QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, IDCOND_CPRA_VTA, MONEDA, COTIZACION, FECHA) "
                              "VALUES ('%1', '%2', 0, 'CLI00001', 10, '   1', %3, %4, '2026-12-14')")
            .arg(QLatin1String(tc), id, QLatin1String(moneda), QLatin1String(cotizacion));
    };
    struct Caso {
        const char* tc;
        const char* letra;
        const char* moneda;  // SQL
        const char* cotizacion;
        const char* motivo;  // nullptr when it is stored
    };
    const char* noUsa = "la empresa no usa otras monedas que la local";
    const Caso casos[] = {
        {"FC", "B", "'   2'", "1015.5", noUsa},
        {"FC", "B", "'2'", "1015.5", noUsa},
        {"NP", "X", "'   2'", "1015.5", noUsa},
        {"PR", "X", "'   2'", "1", noUsa},
        {"FC", "B", "'USD'", "1", noUsa},
        {"FC", "B", "'   1'", "1", nullptr},
        {"FC", "B", "NULL", "NULL", nullptr},
        {"NP", "X", "''", "NULL", nullptr},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.tc) + " " + k.moneda);
        const QString id = Siguiente(k.tc, k.letra), antes = Estado();
        const QString r = MotivoDelRechazo(c, QStringList{venta(k.tc, id, k.moneda, k.cotizacion)} + AsientoPropuesto(QLatin1String(k.tc), id) +
                                                  QStringList{Graba(k.tc, id)});
        Juzga(r, k.motivo, antes);
    }
    // A receipt in dollars beside an invoice in pesos, or the setting turned on in the same
    // transaction: refused too.
    {
        const QString fc = Siguiente("FC", "B"), antes = Estado();
        const QString ajustes = Texto(QStringLiteral("SELECT string_agg(CLAVE || '=' || coalesce(VALOR, ''), ',' ORDER BY CLAVE, VALOR) FROM TA_CONFIGURACION"));
        const QStringList caminos[] = {
            QStringList{venta("FC", fc, "'   1'", "1"), venta("CBCT", Siguiente("CBCT", "X"), "'   2'", "1015.5")},
            QStringList{QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = 'SI' WHERE CLAVE = 'UsaMultilesMonedas'"), venta("FC", fc, "'   2'", "1015.5")},
        };
        for (const QStringList& camino : caminos) {
            SCOPED_TRACE(camino.join(QLatin1Char(';')).toStdString());
            const QString r = MotivoDelRechazo(c, camino + AsientoPropuesto(QStringLiteral("FC"), fc) + QStringList{Graba("FC", fc)});
            EXPECT_TRUE(r.startsWith(QLatin1String("42501"))) << r.toStdString();
            EXPECT_EQ(Estado(), antes);
        }
        EXPECT_EQ(Texto(QStringLiteral("SELECT string_agg(CLAVE || '=' || coalesce(VALOR, ''), ',' ORDER BY CLAVE, VALOR) FROM TA_CONFIGURACION")), ajustes);
    }
    // A modification moves no stored quote to dollars; one stored in dollars is kept in them.
    ModificacionRechazada(c, "PR", "000100000811X", R"({"moneda": "   2", "cotizacion": 1015.5})", noUsa);
    ModificacionRechazada(c, "PR", "000100000810X", R"({"moneda": "   3"})", noUsa);
    EXPECT_EQ(MotivoDelRechazo(c, Modifica("PR", "000100000810X", R"({"importe": 35})", nullptr)), QString());
    EXPECT_EQ(Texto(QStringLiteral("SELECT btrim(MONEDA) || ':' || IMPORTE::numeric(12, 2) FROM V_MV_CPTE WHERE TC = 'PR' AND IDCOMPROBANTE = '000100000810X'")),
              QStringLiteral("2:35.00"));
}

// A sale on account above the customer's credit limit (CLE00001: limit 100,000, balance 150,000)
// goes through only as the desk lets it: a cash sale or "LimiteCreditoSoloAviso" where the
// settings ask no supervisor, with the record of the excess the server writes once (a blank
// condition, or one with no days, is cash as the desk reads it; one the table does not have is
// refused); where "PideClave_LimiteCredito" asks one, only with his approval of exception "02" of
// exactly that document, for that customer and at least that total, asked by the clerk and taken
// by the same transaction. Every refusal leaves the stored rows as they were.
TEST_F(DocumentosEnServidor, ElCreditoExcedidoSoloPasaComoLoDejaElEscritorio) {
    // Within its own limit, CLI00001 gives its seller 7 one of 1,000.
    Admin({"UPDATE MA_CUENTASADIC SET IDVENDEDOR1 = '   7', LIMITE_CREDITO1 = 1000 WHERE CODIGO = 'CLI00001'"});
    const auto ajuste = [this](const char* clave, const char* valor) {
        Admin({QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(QLatin1String(clave))});
        if (valor)
            Admin({QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', '%1', '%2')")
                       .arg(QLatin1String(clave), QLatin1String(valor))});
    };
    // An approved request of the clerk's, as a supervisor's answer leaves it.
    const auto aprobada = [this](const QString& solicitud, const char* motivo, const QString& id, const char* cuenta, const char* importe) {
        Admin({QStringLiteral("INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, AUTORIZADO, USUARIO, IDSOLICITUD, "
                              "SOLICITANTE, SOLICITADA, CUENTA, IMPORTE, ENVIADA, CONSUMIDA) VALUES ('FC', '%1', '', '%2', '14/12/26', 1, 'SUPERVISOR', "
                              "'%3', 'VENDEDOR1', zq_reloj(), '%4', %5, 1, 0)")
                   .arg(id, QLatin1String(motivo), solicitud, QLatin1String(cuenta), QLatin1String(importe))});
    };
    const auto toma = [](const QString& solicitud) { return QStringLiteral("UPDATE MA_CLAVEPIN SET CONSUMIDA = 1 WHERE IDSOLICITUD = '%1'").arg(solicitud); };
    Conexion c;
    Entra(c);
    // The invoice the numbering gives next.
    long long n = 0;
    const auto id = [&n] { return QStringLiteral("0001%1A").arg(n, 8, 10, QLatin1Char('0')); };
    const auto factura = [&id](const char* cuenta, const char* condicion, const char* importe, const char* vendedor = "   1") {
        return QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, IDCOND_CPRA_VTA, IDVENDEDOR) "
                              "VALUES ('FC', '%1', 0, '%2', %3, '%4', '%5')")
            .arg(id(), QLatin1String(cuenta), QLatin1String(importe), QLatin1String(condicion), QLatin1String(vendedor));
    };
    struct Caso {
        const char* nombre;
        const char* pideClave;  // nullptr: not set
        const char* soloAviso;
        const char* cuenta;
        const char* condicion;
        const char* importe;
        const char* vendedor;
        const char* aprobacion;  // the approved request's: "" none; "otro" of another document; "menos" for less; "sin tomar"
        const char* motivo;      // the refusal's words; nullptr when it is stored
        bool registrada = false;  // stored with the record of the excess the settings let through
        const char* despues = nullptr;  // a statement the desk runs after the save
    };
    const Caso casos[] = {
        {"a 30 días, sin ajustes", nullptr, nullptr, "CLE00001", "   2", "1210000", "   1", "", "no se graba con el crédito excedido de la cuenta CLE00001"},
        {"a 30 días, pide clave NO", "NO", nullptr, "CLE00001", "   2", "1210", "   1", "", "no se graba con el crédito excedido"},
        {"el vendedor pasa su límite", nullptr, nullptr, "CLI00001", "   2", "1210", "   7", "", "no se graba con el crédito excedido de la cuenta CLI00001"},
        {"el vendedor pasa su límite, pide clave", "SI", nullptr, "CLI00001", "   2", "1210", "   7", "", "para el vendedor 7"},
        {"pide clave, sin autorización", "SI", nullptr, "CLE00001", "   2", "1210", "   1", "", "excede el límite de crédito de la cuenta CLE00001"},
        {"pide clave, al contado", "SI", "SI", "CLE00001", "   1", "1210", "   1", "", "lo autoriza un supervisor"},
        {"pide clave, la de otro comprobante", "SI", nullptr, "CLE00001", "   2", "1210", "   1", "otro", "lo autoriza un supervisor"},
        {"pide clave, autorizado por menos", "SI", nullptr, "CLE00001", "   2", "1210", "   1", "menos", "lo autoriza un supervisor"},
        {"pide clave, autorizada sin tomar", "SI", nullptr, "CLE00001", "   2", "1210", "   1", "sin tomar", "lo autoriza un supervisor"},
        {"pide clave, la de otra excepción", "SI", nullptr, "CLE00001", "   2", "1210", "   1", "03", "lo autoriza un supervisor"},
        {"pide clave, autorizado", "SI", nullptr, "CLE00001", "   2", "1210", "   1", "si", nullptr},
        {"al contado", nullptr, nullptr, "CLE00001", "   1", "1210", "   1", "", nullptr, true},
        {"sólo aviso", "NO", "SI", "CLE00001", "   2", "1210", "   1", "", nullptr, true},
        {"sin condición", nullptr, nullptr, "CLE00001", "", "1210", "   1", "", nullptr, true},
        {"a convenir, sin días", nullptr, nullptr, "CLE00001", "  14", "1210", "   1", "", nullptr, true},
        {"una condición que no existe", nullptr, nullptr, "CLE00001", "  99", "1210", "   1", "", "la condición de venta \"99\""},
        {"una condición sin su ancho", nullptr, nullptr, "CLE00001", "2", "1210", "   1", "", "la condición de venta \"2\""},
        {"una condición que no existe, pide clave", "SI", nullptr, "CLE00001", "  99", "1210", "   1", "", "no existe"},
        // The desk's own call after the save finds the record the server wrote.
        {"al contado, con el registro del escritorio", nullptr, nullptr, "CLE00001", "   1", "1210", "   1", "", nullptr, true,
         "SELECT zq_registra_credito_excedido('FC', '%1')"},
        {"dentro del límite", "SI", nullptr, "CLI00001", "   2", "1210", "   1", "", nullptr},
        {"dentro del límite del vendedor", "SI", nullptr, "CLI00001", "   2", "990", "   7", "", nullptr},
    };
    int solicitud = 0;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        n = Cuenta(QStringLiteral("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC' AND TALONARIO = 1"));
        ajuste("PideClave_LimiteCredito", k.pideClave);
        ajuste("LimiteCreditoSoloAviso", k.soloAviso);
        const QString s = QStringLiteral("CRED%1").arg(++solicitud);
        const QString a = QString::fromLatin1(k.aprobacion);
        QStringList sentencias;
        if (!a.isEmpty()) {
            const QString otro = QStringLiteral("0001%1A").arg(n + 1, 8, 10, QLatin1Char('0'));
            aprobada(s, a == u"03" ? "03" : "02", a == u"otro" ? otro : id(), k.cuenta, a == u"menos" ? "1000" : "1210");
            if (a != u"sin tomar") sentencias << toma(s);
        }
        sentencias << factura(k.cuenta, k.condicion, k.importe, k.vendedor);
        sentencias << AsientoPropuesto(QStringLiteral("FC"), id()) << Graba("FC", id());
        if (k.despues) sentencias << QString::fromLatin1(k.despues).arg(id());
        estado = Estado();
        const QString motivo = MotivoDelRechazo(c, sentencias);
        if (k.motivo) {
            EXPECT_TRUE(motivo.startsWith(QStringLiteral("42501"))) << motivo.toStdString();
            EXPECT_TRUE(motivo.contains(QString::fromUtf8(k.motivo))) << motivo.toStdString();
            EXPECT_EQ(Estado(), estado);
        } else {
            EXPECT_EQ(motivo, QString());
            EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(id())), 1);
        }
        // The record is the clerk's, of that document, customer and total, and only one.
        EXPECT_EQ(Texto(QStringLiteral("SELECT coalesce(string_agg(btrim(USUARIO) || ':' || btrim(CUENTA) || ':' || IMPORTE::numeric(19,2), ','), '') "
                                       "FROM MA_CLAVEPIN WHERE TC = 'FC' AND IDCOMPROBANTE = '%1' AND MOTIVO = '02' AND AUTORIZADO = 1 "
                                       "AND MENSAJE_1 = 'Credito Excedido' AND btrim(IDSOLICITUD) = ''")
                           .arg(id())),
                  k.registrada ? QStringLiteral("VENDEDOR1:%1:%2.00").arg(QLatin1String(k.cuenta), QLatin1String(k.importe)) : QString());
    }
}

// An order or a quote, new or modified, above the customer's credit is stored as the desk stores
// it: where "PideClave_LimiteCredito" asks a supervisor, only with the approval of exception "02"
// of that document and at least its new total, taken by the same transaction; the stored
// document's old total is not counted again; with no supervisor asked the desk only warns, and it
// is stored. Every refusal leaves the stored rows as they were.
TEST_F(DocumentosEnServidor, UnPedidoSobreElLimiteDeCreditoPideLaAutorizacionComoEnElEscritorio) {
    // CLE00001 stands just under its limit of 100,000; CLI00001 gives its seller 7 one of 1,000.
    Admin({"UPDATE MA_CUENTASADIC SET IDVENDEDOR1 = '   7', LIMITE_CREDITO1 = 1000 WHERE CODIGO = 'CLI00001'",
           "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, IDVENDEDOR, USUARIO) VALUES ('NP', '000100000891X', 0, 'CLI00001', 100, '   1', 'VENDEDOR1')",
           "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, IDVENDEDOR, USUARIO) VALUES ('PR', '000100000892X', 0, 'CLI00001', 100, '   1', 'VENDEDOR1')"});
    if (HasFatalFailure()) return;
    const auto ajuste = [this](const char* valor) {
        Admin({QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'PideClave_LimiteCredito'")});
        if (valor)
            Admin({QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'PideClave_LimiteCredito', '%1')")
                       .arg(QLatin1String(valor))});
    };
    Conexion c;
    Entra(c);
    struct Caso {
        const char* nombre;
        const char* pideClave;   // nullptr: not set
        const char* tc;
        const char* id;
        QStringList sentencias;  // the clerk's transaction
        const char* aprobacion;  // "" none; "si" for the new total; "menos"; "otro" of another document; "sin tomar"
        const char* motivo;      // the refusal's words; nullptr when it is stored
        const char* guardado = nullptr;  // the stored header after it: account:total
    };
    const QString pedido = QStringLiteral("000100000891X");
    const auto directo = [&](const char* cambio) {
        return QStringList{QStringLiteral("UPDATE V_MV_CPTE SET %1 WHERE TC = 'NP' AND IDCOMPROBANTE = '%2'").arg(QString::fromLatin1(cambio), pedido),
                           Graba("NP", pedido)};
    };
    // The attack as it was made: the stored rows copied into the proposal, then rewritten.
    const QStringList copiada = {QStringLiteral("DELETE FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(pedido),
                                 QStringLiteral("INSERT INTO V_MV_CPTE SELECT * FROM public.V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(pedido),
                                 QStringLiteral("UPDATE V_MV_CPTE SET CUENTA = 'CLE00001', IMPORTE = 1210000 WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(pedido),
                                 Graba("NP", pedido)};
    const char* supervisor = "lo autoriza un supervisor";
    const Caso casos[] = {
        {"copiada y reescrita a la cuenta al límite", "SI", "NP", "000100000891X", copiada, "", "excede el límite de crédito de la cuenta CLE00001"},
        {"su total muy por encima del límite", "SI", "NP", "000100000891X", Modifica("NP", "000100000891X", R"({"cuenta": "CLE00001", "importe": 1210000})", nullptr),
         "", supervisor},
        // (a stored header changed in place is no header the save wrote)
        {"cambiada en la propuesta misma", "SI", "NP", "000100000891X", directo("CUENTA = 'CLE00001', IMPORTE = 5000"), "",
         "no puede grabar el comprobante NP 000100000891X"},
        {"el presupuesto", "SI", "PR", "000100000892X", Modifica("PR", "000100000892X", R"({"cuenta": "CLE00001", "importe": 5000})", nullptr), "",
         "PR 000100000892X excede el límite de crédito"},
        {"el vendedor pasa su límite", "SI", "NP", "000100000891X", Modifica("NP", "000100000891X", R"({"importe": 1210, "idvendedor": "   7"})", nullptr), "",
         "para el vendedor 7"},
        {"autorizado por menos", "SI", "NP", "000100000891X", Modifica("NP", "000100000891X", R"({"cuenta": "CLE00001", "importe": 5000})", nullptr), "menos",
         supervisor},
        {"la autorización de otro comprobante", "SI", "NP", "000100000891X",
         Modifica("NP", "000100000891X", R"({"cuenta": "CLE00001", "importe": 5000})", nullptr), "otro", supervisor},
        {"autorizada sin tomar", "SI", "NP", "000100000891X", Modifica("NP", "000100000891X", R"({"cuenta": "CLE00001", "importe": 5000})", nullptr),
         "sin tomar", supervisor},
        {"autorizado", "SI", "NP", "000100000891X", Modifica("NP", "000100000891X", R"({"cuenta": "CLE00001", "importe": 5000})", nullptr), "si", nullptr,
         "CLE00001:5000.00"},
        // Its own old total is not counted again: CLI00001 takes 1,000 more within its limit.
        {"dentro del límite", "SI", "NP", "000100000891X", Modifica("NP", "000100000891X", R"({"importe": 1100})", nullptr), "", nullptr, "CLI00001:1100.00"},
        {"dentro del límite del vendedor", "SI", "NP", "000100000891X", Modifica("NP", "000100000891X", R"({"importe": 990, "idvendedor": "   7"})", nullptr),
         "", nullptr, "CLI00001:990.00"},
        {"sin pedir clave, sólo el aviso", "NO", "NP", "000100000891X", Modifica("NP", "000100000891X", R"({"cuenta": "CLE00001", "importe": 5000})", nullptr),
         "", nullptr, "CLE00001:5000.00"},
        {"sin ajuste", nullptr, "PR", "000100000892X", Modifica("PR", "000100000892X", R"({"cuenta": "CLE00001", "importe": 5000})", nullptr), "", nullptr,
         "CLE00001:5000.00"},
    };
    int solicitud = 0;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        ajuste(k.pideClave);
        Admin({QStringLiteral("UPDATE V_MV_CPTE SET CUENTA = 'CLI00001', IMPORTE = 100, IDVENDEDOR = '   1' WHERE TC IN ('NP', 'PR') "
                              "AND IDCOMPROBANTE IN ('000100000891X', '000100000892X')")});
        const QString s = QStringLiteral("CREDNP%1").arg(++solicitud);
        const QString a = QString::fromLatin1(k.aprobacion);
        QStringList sentencias;
        if (!a.isEmpty()) {
            Admin({QStringLiteral("INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, AUTORIZADO, USUARIO, IDSOLICITUD, "
                                  "SOLICITANTE, SOLICITADA, CUENTA, IMPORTE, ENVIADA, CONSUMIDA) VALUES ('%1', '%2', '', '02', '14/12/26', 1, 'SUPERVISOR', "
                                  "'%3', 'VENDEDOR1', zq_reloj(), 'CLE00001', %4, 1, 0)")
                       .arg(QLatin1String(k.tc), a == u"otro" ? QStringLiteral("000100000893X") : QLatin1String(k.id), s,
                            a == u"menos" ? QStringLiteral("4999") : QStringLiteral("5000"))});
            if (a != u"sin tomar") sentencias << QStringLiteral("UPDATE MA_CLAVEPIN SET CONSUMIDA = 1 WHERE IDSOLICITUD = '%1'").arg(s);
        }
        sentencias << k.sentencias;
        const QString antes = Documento(k.tc, k.id);
        estado = Estado();
        const QString motivo = MotivoDelRechazo(c, sentencias);
        if (k.motivo) {
            EXPECT_TRUE(motivo.startsWith(QStringLiteral("42501"))) << motivo.toStdString();
            EXPECT_TRUE(motivo.contains(QString::fromUtf8(k.motivo))) << motivo.toStdString();
            EXPECT_EQ(Estado(), estado);
            EXPECT_EQ(Documento(k.tc, k.id).toStdString(), antes.toStdString());
        } else {
            EXPECT_EQ(motivo, QString());
            EXPECT_EQ(Texto(QStringLiteral("SELECT btrim(CUENTA) || ':' || IMPORTE::numeric(12, 2) FROM V_MV_CPTE%1").arg(Donde(k.tc, k.id))),
                      QString::fromLatin1(k.guardado));
        }
    }
    ajuste(nullptr);
}

// A counter receipt carries the total of the document it collects, as the desk writes it, and
// never more in local money, whatever its header says of its total, currency or rate: the stored
// balances take its header off the customer's. Less is the desk's own partial payment. Every
// refusal leaves the stored rows as they were.
TEST_F(DocumentosEnServidor, UnReciboNoLlevaMasTotalQueElComprobanteQueCobra) {
    Conexion c;
    Entra(c);
    struct Caso {
        const char* nombre;
        const char* cambio;   // on the receipt's header, after the desk's rows; nullptr: none
        const char* motivo;   // the refusal's words; nullptr when it is stored
        const char* guardado; // the stored receipt's total
    };
    const Caso casos[] = {
        {"como lo graba el escritorio", nullptr, nullptr, "1210"},
        {"su total inflado", "IMPORTE = 1000000", "lleva el total 1000000.0000, y el comprobante que cobra (FC ", nullptr},
        {"dos centavos de más", "IMPORTE = 1210.02", "lleva el total 1210.0200", nullptr},
        {"en otra moneda a una cotización alta", "MONEDA = '   2', COTIZACION = 1000", "lleva el total 1210000", nullptr},
        {"en una moneda sin código, a su cotización", "MONEDA = '   9', COTIZACION = 50", "lleva el total 60500", nullptr},
        {"por menos, un pago parcial", "IMPORTE = 1000", nullptr, "1000"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        const long long n = Cuenta(QStringLiteral("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC' AND TALONARIO = 1"));
        const QString fc = QStringLiteral("0001%1A").arg(n, 8, 10, QLatin1Char('0'));
        const QString recibo =
            QStringLiteral("0001%1X").arg(Cuenta(QStringLiteral("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'CBCT' AND TALONARIO = 1")), 8, 10,
                                          QLatin1Char('0'));
        QStringList sentencias{QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, IDCOND_CPRA_VTA, IDVENDEDOR) "
                                              "VALUES ('FC', '%1', 0, 'CLI00001', 1210, '   1', '   1')").arg(fc)};
        sentencias << AsientoPropuesto(QStringLiteral("FC"), fc) << CobroPropuesto(QStringLiteral("FC"), fc);
        if (k.cambio)
            sentencias << QStringLiteral("UPDATE V_MV_CPTE SET %1 WHERE TC = 'CBCT' AND IDCOMPROBANTE = '%2'").arg(QLatin1String(k.cambio), recibo);
        sentencias << Graba("FC", fc);
        estado = Estado();
        const QString motivo = MotivoDelRechazo(c, sentencias);
        if (k.motivo) {
            EXPECT_TRUE(motivo.startsWith(QStringLiteral("42501"))) << motivo.toStdString();
            EXPECT_TRUE(motivo.contains(QStringLiteral("el recibo CBCT %1 ").arg(recibo))) << motivo.toStdString();
            EXPECT_TRUE(motivo.contains(QString::fromUtf8(k.motivo))) << motivo.toStdString();
            EXPECT_EQ(Estado(), estado);
        } else {
            EXPECT_EQ(motivo, QString());
            EXPECT_EQ(Texto(QStringLiteral("SELECT IMPORTE::numeric(12, 2) FROM V_MV_CPTE WHERE TC = 'CBCT' AND IDCOMPROBANTE = '%1'").arg(recibo)),
                      QString::fromLatin1(k.guardado));
            EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM MV_APLICACION WHERE TC = 'CBCT' AND IDCOMPROBANTE = '%1' AND IDCOMPROBANTE_ORIGEN = '%2'")
                                 .arg(recibo, fc)),
                      1);
        }
    }
}

// A line below its list price by more than the maximum discount (the demo's seller 1: 10 %, under
// "MaxDto" 10) is stored only as the desk stores it: within the maximum, or with a supervisor's
// approval of exception "03" of that document and that article, asked by the clerk and taken by the
// same transaction, where "PideClave_Descuentos" is "SI". The list price is the server's (ART0002 in
// CLI00001's list 1, class 1: 4,332.41 without VAT), whatever the line says of it, its class, its VAT
// rate or its unit; a price in another currency goes at the day's rate; a line made from an order
// takes the order's price. Every refusal leaves the stored rows as they were.
TEST_F(DocumentosEnServidor, UnDescuentoMayorAlMaximoSoloPasaComoLoDejaElEscritorio) {
    const auto ajuste = [this](const char* clave, const char* valor) {
        Admin({QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(QLatin1String(clave)),
               QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', '%1', '%2')").arg(QLatin1String(clave), QLatin1String(valor))});
    };
    ajuste("MaxDto", "10");
    // A cheaper list 8 of ART0002, not the customer's.
    Admin({"INSERT INTO V_MA_PRECIOS (IDARTICULO, IDLISTA, TIPOLISTA, NOMBRE, IDMONEDA, PRECIO, PRECIO1) VALUES ('ART0002', '   8', 'V', 'BARATA', '   1', 1000, 1000)"});
    // An order of CLI00001's stored at 1,000 (its own approval long taken).
    Admin({"INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, IDVENDEDOR) VALUES ('NP', '000100000077X', 0, 'CLI00001', 1210, '   1')",
           "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, IMPORTE_S_IVA, IMPORTE) "
           "VALUES ('NP', '000100000077X', 0, 1, 'ART0002', 1, 1000, 1210)"});
    // Two more: one whose line's IMPORTE says 10, one of a box (50 units) at 100,000.
    Admin({"INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, IDVENDEDOR) VALUES ('NP', '000100000078X', 0, 'CLI00001', 10, '   1')",
           "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, IMPORTE_S_IVA, IMPORTE) "
           "VALUES ('NP', '000100000078X', 0, 1, 'ART0002', 1, 4332.41, 10)",
           "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, IDVENDEDOR) VALUES ('NP', '000100000079X', 0, 'CLI00001', 121000, '   1')",
           "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, IDUNIDAD, IMPORTE_S_IVA, IMPORTE) "
           "VALUES ('NP', '000100000079X', 0, 1, 'ART0002', 1, 'CAJA', 100000, 121000)"});
    // The approved request of a document of `importe` (what the supervisor read of it).
    const auto aprobada = [this](const QString& solicitud, const char* motivo, const QString& id, const char* articulo,
                                 const char* importe = "1210") {
        Admin({QStringLiteral("INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, AUTORIZADO, USUARIO, IDSOLICITUD, "
                              "SOLICITANTE, SOLICITADA, CUENTA, IMPORTE, ENVIADA, CONSUMIDA) VALUES ('FC', '%1', '%2', '%3', '14/12/26', 1, 'SUPERVISOR', "
                              "'%4', 'VENDEDOR1', zq_reloj(), 'CLI00001', %5, 1, 0)")
                   .arg(id, QLatin1String(articulo), QLatin1String(motivo), solicitud, QLatin1String(importe))});
    };
    Conexion c;
    Entra(c);
    long long n = 0;
    const auto id = [&n] { return QStringLiteral("0001%1A").arg(n, 8, 10, QLatin1Char('0')); };
    struct Caso {
        const char* nombre;
        const char* pideClave;
        const char* precio;     // the line's IMPORTE_S_IVA
        const char* linea;      // more columns of the line, with their values
        const char* cabecera;   // more columns of the header
        const char* aprobacion; // "" none; "03", "02"; "otro articulo", "otro comprobante", "sin tomar"; "por mas", "por menos"
        const char* motivo;     // the refusal's words; nullptr when it is stored
    };
    const Caso casos[] = {
        {"77 % bajo la lista, sin autorización", "SI", "1000", "", "", "", "No se puede ingresar un descuento mayor al 10"},
        {"la lista y el precio anterior que dice la línea", "SI", "1000", ", PRECIO_LISTA = 1000, PRECIOOLD = 1000", "", "", "precio de lista 4332.41"},
        {"un poco más que el máximo", "SI", "3850", "", "", "", "dto calculado 11.13"},
        {"el descuento de la línea", "SI", "4332.41", ", PORCDTO = 15", "", "", "dto calculado 15.00"},
        {"el descuento de la cabecera", "SI", "4000", "", ", PORCDESCUENTO1 = 5", "", "No se puede ingresar un descuento mayor al 10"},
        {"un descuento negativo en la cabecera", "SI", "1000", "", ", PORCDESCUENTO1 = -90", "", "dto calculado 76.92"},
        {"descuentos negativos en la cabecera", "SI", "3850", "", ", PORCDESCUENTO2 = -50, PORCDESCUENTO4 = -0.5", "", "dto calculado 11.13"},
        {"el importe que dice la línea de la nota de pedido", "SI", "1000", "", ", TCORIGEN = 'NP', COMPROBANTEORIGEN = '000100000078X'", "",
         "precio de lista 4332.41"},
        {"la caja de la nota de pedido por el precio de la unidad", "SI", "1000", "", ", TCORIGEN = 'NP', COMPROBANTEORIGEN = '000100000079X'", "",
         "precio de lista 2000.00"},
        {"una moneda que no existe", "SI", "1000", "", ", MONEDA = '   9', COTIZACION = 1", "", "la moneda \"9\" de FC"},
        {"la clase del costo en la cabecera", "SI", "3209.19", "", ", CLASEPR = '0'", "", "precio de lista 4332.41"},
        {"otra lista en la cabecera y la línea", "SI", "1000", ", IDLISTA = '   8'", ", IDLISTA = '   8'", "", "precio de lista 4332.41"},
        {"una alícuota de IVA falsa", "SI", "1000", ", ALICIVA = 300", "", "", "precio de lista 4332.41"},
        {"la caja por el precio de la unidad", "SI", "4332.41", ", IDUNIDAD = 'CAJA'", "", "", "precio de lista 4332.41"},
        {"la autorización de otro artículo", "SI", "1000", "", "", "otro articulo", "lo autoriza un supervisor"},
        {"la autorización de otro comprobante", "SI", "1000", "", "", "otro comprobante", "lo autoriza un supervisor"},
        {"la autorización sin tomar", "SI", "1000", "", "", "sin tomar", "lo autoriza un supervisor"},
        {"la autorización del crédito", "SI", "1000", "", "", "02", "lo autoriza un supervisor"},
        {"autorizado, sin pedir clave", "NO", "1000", "", "", "03", "No se puede ingresar un descuento mayor al 10"},
        {"autorizado", "SI", "1000", "", "", "03", nullptr},
        // The supervisor read a total of 5,242.22 (one at 12 % off): a cheaper document is not what he approved.
        {"autorizado para un total mayor", "SI", "1000", "", "", "por mas", "lo autoriza un supervisor"},
        {"autorizado para un total menor", "SI", "1000", "", "", "por menos", nullptr},
        {"en el máximo", "SI", "3899.17", "", "", "", nullptr},
        {"a precio de lista", "SI", "4332.41", "", "", "", nullptr},
        {"la caja a su precio", "SI", "216620.50", ", IDUNIDAD = 'CAJA'", "", "", nullptr},
        {"de la nota de pedido a su precio", "SI", "1000", "", ", TCORIGEN = 'NP', COMPROBANTEORIGEN = '000100000077X'", "", nullptr},
        {"de la caja de la nota de pedido a su precio", "SI", "2000", "", ", TCORIGEN = 'NP', COMPROBANTEORIGEN = '000100000079X'", "", nullptr},
        {"en pesos con su código", "SI", "4332.41", "", ", MONEDA = '   1'", "", nullptr},
    };
    int solicitud = 0;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        ajuste("PideClave_Descuentos", k.pideClave);
        n = Cuenta(QStringLiteral("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC' AND TALONARIO = 1"));
        const QString s = QStringLiteral("DTO%1").arg(++solicitud);
        const QString a = QString::fromLatin1(k.aprobacion);
        QStringList sentencias;
        if (!a.isEmpty()) {
            const QString otro = QStringLiteral("0001%1A").arg(n + 1, 8, 10, QLatin1Char('0'));
            aprobada(s, a == u"02" ? "02" : "03", a == u"otro comprobante" ? otro : id(), a == u"otro articulo" ? "ART0001" : "ART0002",
                     a == u"por mas" ? "5242.22" : a == u"por menos" ? "1000" : "1210");
            if (a != u"sin tomar") sentencias << QStringLiteral("UPDATE MA_CLAVEPIN SET CONSUMIDA = 1 WHERE IDSOLICITUD = '%1'").arg(s);
        }
        sentencias << QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, IDCOND_CPRA_VTA, IDVENDEDOR) "
                                     "VALUES ('FC', '%1', 0, 'CLI00001', 1210, '   1', '   1')").arg(id());
        if (*k.cabecera)
            sentencias << QStringLiteral("UPDATE V_MV_CPTE SET %1 WHERE TC = 'FC' AND IDCOMPROBANTE = '%2'").arg(QString::fromUtf8(k.cabecera).mid(2), id());
        sentencias << QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, IDUNIDAD, "
                                     "IMPORTE_S_IVA, ALICIVA) VALUES ('FC', '%1', 0, 1, 'ART0002', 1, 'UN', %2, 21)").arg(id(), QLatin1String(k.precio));
        if (*k.linea)
            sentencias << QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET %1 WHERE TC = 'FC' AND IDCOMPROBANTE = '%2'").arg(QString::fromUtf8(k.linea).mid(2), id());
        sentencias << Stock("FC", id(), "ART0002", -1) << TotalDelEscritorio("FC", id()) << AsientoPropuesto(QStringLiteral("FC"), id())
                   << Graba("FC", id());
        estado = Estado();
        const QString motivo = MotivoDelRechazo(c, sentencias);
        if (k.motivo) {
            EXPECT_TRUE(motivo.startsWith(QStringLiteral("42501"))) << motivo.toStdString();
            EXPECT_TRUE(motivo.contains(QString::fromUtf8(k.motivo))) << motivo.toStdString();
            EXPECT_EQ(Estado(), estado);
        } else {
            EXPECT_EQ(motivo, QString());
            EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_MV_CPTEINSUMOS WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(id())), 1);
        }
    }
    // Approved for one at 12 % off (a total of 4,613.15), then a thousand at 1 stored under it.
    {
        ajuste("PideClave_Descuentos", "SI");
        n = Cuenta(QStringLiteral("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC' AND TALONARIO = 1"));
        aprobada(QStringLiteral("DTOMIL"), "03", id(), "ART0002", "4613.15");
        const QStringList mil =
            QStringList{QStringLiteral("UPDATE MA_CLAVEPIN SET CONSUMIDA = 1 WHERE IDSOLICITUD = 'DTOMIL'"),
                        QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, IDCOND_CPRA_VTA, IDVENDEDOR) "
                                       "VALUES ('FC', '%1', 0, 'CLI00001', 1210, '   1', '   1')").arg(id()),
                        QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, IDUNIDAD, "
                                       "IMPORTE_S_IVA) VALUES ('FC', '%1', 0, 1, 'ART0002', 1000, 'UN', 1)").arg(id()),
                        Stock("FC", id(), "ART0002", -1000)} +
            AsientoPropuesto(QStringLiteral("FC"), id()) + QStringList{Graba("FC", id())};
        estado = Estado();
        const QString motivo = MotivoDelRechazo(c, mil);
        EXPECT_TRUE(motivo.startsWith(QStringLiteral("42501"))) << motivo.toStdString();
        EXPECT_TRUE(motivo.contains(QStringLiteral("precio ingresado 1.00"))) << motivo.toStdString();
        EXPECT_EQ(Estado(), estado);
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN WHERE IDSOLICITUD = 'DTOMIL' AND CONSUMIDA = 0")), 1);
    }
    // Where the settings let each line take its own list, the line's list 8 prices it.
    ajuste("V_ListaPreciosPorItemArticulos", "SI");
    n = Cuenta(QStringLiteral("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC' AND TALONARIO = 1"));
    EXPECT_EQ(MotivoDelRechazo(c, QStringList{QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, IDCOND_CPRA_VTA, "
                                                             "IDVENDEDOR) VALUES ('FC', '%1', 0, 'CLI00001', 1210, '   1', '   1')").arg(id()),
                                              QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, "
                                                             "IDUNIDAD, IMPORTE_S_IVA, IDLISTA) VALUES ('FC', '%1', 0, 1, 'ART0002', 1, 'UN', 1000, '   8')").arg(id()),
                                              Stock("FC", id(), "ART0002", -1), TotalDelEscritorio("FC", id())} +
                                      AsientoPropuesto(QStringLiteral("FC"), id()) + QStringList{Graba("FC", id())}),
              QString());
    ajuste("V_ListaPreciosPorItemArticulos", "NO");
    // An article sold and given back in one invoice is weighed by its net where more are sold than
    // given back: a return above the list does not pay for a sale below it. Otherwise each line is
    // weighed alone, and a line given back pays back at most the maximum above the list, or above
    // the price of the order it comes from (NP 76X, the owner's, at 8,000).
    Admin({"INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, IDVENDEDOR) VALUES ('NP', '000100000076X', 0, 'CLI00001', 9680, '   1')",
           "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, IMPORTE_S_IVA, IMPORTE) "
           "VALUES ('NP', '000100000076X', 0, 1, 'ART0002', 1, 8000, 9680)"});
    struct Neto {
        const char* nombre;
        int vendidas;
        int devueltas;
        const char* precio;     // the IMPORTE_S_IVA of the line given back
        const char* cabecera;   // more columns of the header
        const char* motivo;     // nullptr when it is stored
    };
    const Neto netos[] = {
        {"dos a lista y una devuelta a 8.000", 2, 1, "8000", "", "precio ingresado 664.82"},
        {"tres a lista y una devuelta a 4.500", 3, 1, "4500", "", nullptr},
        {"dos a lista y una devuelta a lista", 2, 1, "4332.41", "", nullptr},
        {"una a lista y una devuelta a 8.000", 1, 1, "8000", "", "No se puede devolver a un precio mayor al 10.00 % sobre el de lista"},
        {"una a lista y dos devueltas a 8.000", 1, 2, "8000", "", "recargo calculado 84.65"},
        {"sólo una devuelta a 8.000", 0, 1, "8000", "", "precio de lista 4332.41, precio ingresado 8000.00"},
        {"una devuelta apenas sobre el máximo", 0, 1, "4770", "", "recargo calculado 10.10"},
        {"una a lista y una devuelta al máximo", 1, 1, "4765.65", "", nullptr},
        {"una a lista y dos devueltas a lista", 1, 2, "4332.41", "", nullptr},
        {"sólo una devuelta a lista", 0, 1, "4332.41", "", nullptr},
        {"una devuelta al precio de su pedido", 0, 1, "8000", ", TCORIGEN = 'NP', COMPROBANTEORIGEN = '000100000076X'", nullptr},
        {"una devuelta sobre el precio de su pedido", 0, 1, "9000", ", TCORIGEN = 'NP', COMPROBANTEORIGEN = '000100000076X'",
         "precio de lista 8000.00"},
    };
    for (const Neto& k : netos) {
        SCOPED_TRACE(k.nombre);
        ajuste("PideClave_Descuentos", "SI");
        n = Cuenta(QStringLiteral("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC' AND TALONARIO = 1"));
        QStringList sentencias{
            QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, IDCOND_CPRA_VTA, IDVENDEDOR) "
                           "VALUES ('FC', '%1', 0, 'CLI00001', 1210, '   1', '   1')").arg(id())};
        if (*k.cabecera)
            sentencias << QStringLiteral("UPDATE V_MV_CPTE SET %1 WHERE TC = 'FC' AND IDCOMPROBANTE = '%2'").arg(QString::fromUtf8(k.cabecera).mid(2), id());
        if (k.vendidas)
            sentencias << QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, IDUNIDAD, "
                                         "IMPORTE_S_IVA) VALUES ('FC', '%1', 0, 1, 'ART0002', %2, 'UN', 4332.41)").arg(id()).arg(k.vendidas);
        sentencias << QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, IDUNIDAD, CANTIDAD, IMPORTE_S_IVA) "
                                     "VALUES ('FC', '%1', 0, 2, 'ART0002', 'UN', %2, %3)").arg(id()).arg(-k.devueltas).arg(QLatin1String(k.precio));
        // The desk's total where the lines charge more than the header's 1,210 (a document that gives back more is refused anyway).
        sentencias << Stock("FC", id(), "ART0002", k.devueltas - k.vendidas) << TotalDelEscritorio("FC", id())
                   << QStringLiteral("UPDATE V_MV_CPTE SET IMPORTE = greatest(IMPORTE, 1210) WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(id())
                   << AsientoPropuesto(QStringLiteral("FC"), id()) << Graba("FC", id());
        estado = Estado();
        const QString motivo = MotivoDelRechazo(c, sentencias);
        if (k.motivo) {
            EXPECT_TRUE(motivo.startsWith(QStringLiteral("42501"))) << motivo.toStdString();
            EXPECT_TRUE(motivo.contains(QString::fromUtf8(k.motivo))) << motivo.toStdString();
            EXPECT_EQ(Estado(), estado);
        } else {
            EXPECT_EQ(motivo, QString());
            EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_MV_CPTEINSUMOS WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(id())),
                      k.vendidas ? 2 : 1);
        }
    }
    // A price stands for the list price of what is made from it only where the rule weighed it
    // when it was stored, or the owner stored it: a quote is not weighed, so the clerk's quote at
    // 1 makes no invoice at 1; an order is, and its invoice goes at most the maximum below the
    // order's price, as the desk lets it. The owner's quote (PR 90X at 1,000) stands as it is.
    Admin({"INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, IDVENDEDOR) VALUES ('PR', '000100000090X', 0, 'CLI00001', 1210, '   1')",
           "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, IMPORTE_S_IVA, IMPORTE) "
           "VALUES ('PR', '000100000090X', 0, 1, 'ART0002', 1, 1000, 1210)"});
    const auto referencias = [this] {
        return Texto(QStringLiteral("SELECT coalesce(string_agg(TC || IDCOMPROBANTE || IDARTICULO || ':' || coalesce(REFERENCIA::text, '-'), ',' "
                                    "ORDER BY TC, IDCOMPROBANTE, IDARTICULO), '') FROM ZQ_REFERENCIA_DESCUENTO"));
    };
    // The clerk's order or quote of ART0002 at `precio`, with the number its numbering gives.
    const auto propio = [this](const char* tc, const char* precio) {
        const QString nro = QStringLiteral("0001%1X").arg(Cuenta(QStringLiteral("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '%1' AND TALONARIO = 1")
                                                                      .arg(QLatin1String(tc))),
                                                           8, 10, QLatin1Char('0'));
        return std::pair{nro, QStringList{
            QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, IDCOND_CPRA_VTA, IDVENDEDOR) "
                           "VALUES ('%1', '%2', 0, 'CLI00001', 1210, '   1', '   1')").arg(QLatin1String(tc), nro),
            QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, IDUNIDAD, IMPORTE_S_IVA) "
                           "VALUES ('%1', '%2', 0, 1, 'ART0002', 1, 'UN', %3)").arg(QLatin1String(tc), nro, QLatin1String(precio)),
            Graba(tc, nro)}};
    };
    // The invoice of one ART0002 at `precio` made from `tc` `origen`.
    const auto desde = [&](const char* tc, const QString& origen, const char* precio) {
        n = Cuenta(QStringLiteral("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC' AND TALONARIO = 1"));
        return QStringList{
            QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, IDCOND_CPRA_VTA, IDVENDEDOR, TCORIGEN, "
                           "COMPROBANTEORIGEN) VALUES ('FC', '%1', 0, 'CLI00001', 1210, '   1', '   1', '%2', '%3')").arg(id(), QLatin1String(tc), origen),
            QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, IDUNIDAD, IMPORTE_S_IVA) "
                           "VALUES ('FC', '%1', 0, 1, 'ART0002', 1, 'UN', %2)").arg(id(), QLatin1String(precio)),
            Stock("FC", id(), "ART0002", -1), TotalDelEscritorio("FC", id())} + AsientoPropuesto(QStringLiteral("FC"), id()) +
               QStringList{Graba("FC", id())};
    };
    const auto rechaza = [&](const QStringList& sentencias, const char* palabras) {
        estado = Estado();
        const QString antes = referencias();
        const QString motivo = MotivoDelRechazo(c, sentencias);
        EXPECT_TRUE(motivo.startsWith(QStringLiteral("42501"))) << motivo.toStdString();
        EXPECT_TRUE(motivo.contains(QString::fromUtf8(palabras))) << motivo.toStdString();
        EXPECT_EQ(Estado(), estado);
        EXPECT_EQ(referencias(), antes);
    };
    ajuste("PideClave_Descuentos", "SI");
    struct Origen {
        const char* nombre;
        const char* tc;        // the clerk's quote or order, stored first at `antes`
        const char* antes;
        const char* precio;    // the invoice's
        const char* motivo;    // nullptr when it is stored
    };
    const Origen origenes[] = {
        {"del presupuesto del cajero a 1, a 1", "PR", "1", "1", "precio de lista 4332.41, precio ingresado 1.00"},
        {"del presupuesto del cajero a 1, algo menos que la lista", "PR", "1", "3850", "dto calculado 11.13"},
        {"del presupuesto del cajero a 1, al máximo", "PR", "1", "3899.17", nullptr},
        {"del presupuesto del cajero a lista", "PR", "4332.41", "4332.41", nullptr},
        {"del pedido del cajero al máximo, a su precio", "NP", "3899.17", "3899.17", nullptr},
        {"del pedido del cajero al máximo, su máximo menos", "NP", "3899.17", "3509.25", nullptr},
        {"del pedido del cajero al máximo, más que su máximo menos", "NP", "3899.17", "3450", "precio de lista 3899.17"},
    };
    for (const Origen& k : origenes) {
        SCOPED_TRACE(k.nombre);
        const auto [nro, guarda] = propio(k.tc, k.antes);
        ASSERT_EQ(MotivoDelRechazo(c, guarda), QString());
        // What the rule kept of it: nothing weighed for a quote, the list for an order.
        EXPECT_EQ(Texto(QStringLiteral("SELECT coalesce(REFERENCIA::numeric(19,2)::text, '-') FROM ZQ_REFERENCIA_DESCUENTO "
                                       "WHERE TC = '%1' AND IDCOMPROBANTE = '%2' AND IDARTICULO = 'ART0002'").arg(QLatin1String(k.tc), nro)),
                  QString::fromLatin1(*k.tc == 'P' ? "-" : "4332.41"));
        if (k.motivo) {
            rechaza(desde(k.tc, nro, k.precio), k.motivo);
        } else {
            EXPECT_EQ(MotivoDelRechazo(c, desde(k.tc, nro, k.precio)), QString());
        }
    }
    EXPECT_EQ(MotivoDelRechazo(c, desde("PR", QStringLiteral("000100000090X"), "1000")), QString());
    // No login of the desk reads or writes what the rule kept, nor runs the rule itself.
    const QString kept = referencias();
    for (const char* sql : {"SELECT count(*) FROM ZQ_REFERENCIA_DESCUENTO", "DELETE FROM ZQ_REFERENCIA_DESCUENTO",
                            "UPDATE ZQ_REFERENCIA_DESCUENTO SET REFERENCIA = 1",
                            "INSERT INTO ZQ_REFERENCIA_DESCUENTO (TC, IDCOMPROBANTE, IDARTICULO, REFERENCIA) VALUES ('PR', '000100000099X', 'ART0002', 1)",
                            "TRUNCATE ZQ_REFERENCIA_DESCUENTO",
                            "SELECT zq_juzga_descuentos_de_la_grabacion('FC', '000100000001A', ARRAY[]::text[])"}) {
        SCOPED_TRACE(sql);
        const QString motivo = MotivoDelRechazo(c, {QString::fromLatin1(sql)});
        EXPECT_TRUE(motivo.startsWith(QStringLiteral("42501"))) << motivo.toStdString();
    }
    EXPECT_EQ(referencias(), kept);
    // Modified, the clerk's order is weighed against the reference its first save was: each
    // modification does not take the maximum off again, and a list price raised since does not
    // refuse the order as it was stored.
    const auto [pedido, primero] = propio("NP", "3899.17");
    ASSERT_EQ(MotivoDelRechazo(c, primero), QString());
    const QString guardado = Documento("NP", pedido.toLatin1().constData());
    rechaza(Modifica("NP", pedido.toLatin1().constData(), R"({"importe": 1100})", R"({"importe_s_iva": 3509.25})"), "precio de lista 4332.41");
    EXPECT_EQ(Documento("NP", pedido.toLatin1().constData()), guardado);
    rechaza(Modifica("NP", pedido.toLatin1().constData(), R"({"importe": 1100})", R"({"importe_s_iva": 3850, "porcdto": 9})"), "precio de lista 4332.41");
    EXPECT_EQ(MotivoDelRechazo(c, Modifica("NP", pedido.toLatin1().constData(), R"({"importe": 1300})", "{}")), QString());
    Admin({"UPDATE V_MA_PRECIOS SET PRECIO1 = PRECIO1 * 2 WHERE IDARTICULO = 'ART0002' AND IDLISTA = '   1'"});
    EXPECT_EQ(MotivoDelRechazo(c, Modifica("NP", pedido.toLatin1().constData(), R"({"importe": 1210})", "{}")), QString());
    rechaza(Modifica("NP", pedido.toLatin1().constData(), R"({"importe": 1100})", R"({"importe_s_iva": 3509.25})"), "precio de lista 4332.41");
    // The same price with no stored order behind it is weighed against the list of today.
    rechaza(propio("NP", "3899.17").second, "precio de lista 8664.82");
    Admin({"UPDATE V_MA_PRECIOS SET PRECIO1 = PRECIO1 / 2 WHERE IDARTICULO = 'ART0002' AND IDLISTA = '   1'"});
    // A discount asked for the stored order keeps the total the desk asked it for (the order as it
    // will be saved, not as it is stored), and the modification goes through at that total, not below.
    const QByteArray nroPedido = pedido.toLatin1();
    const char* np = nroPedido.constData();
    ASSERT_EQ(MotivoDelRechazo(c, {QStringLiteral("INSERT INTO MA_CLAVEPIN (FECHASOLICITUD, HORASOLICITUD, TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, "
                                                  "MENSAJE_1, AUTORIZADO, IDSOLICITUD, SOLICITANTE, CUENTA, IMPORTE, SOLICITADA, CONSUMIDA) VALUES "
                                                  "('30/12/26', '10:00', 'NP', '%1', 'ART0002', '03', 'ART0002 NP', 0, 'DTOMOD', 'VENDEDOR1', "
                                                  "'CLI00001', 3630, localtimestamp, 0)").arg(pedido)}),
              QString());
    EXPECT_EQ(Texto(QStringLiteral("SELECT IMPORTE::numeric(19,2)::text FROM MA_CLAVEPIN WHERE IDSOLICITUD = 'DTOMOD'")), QStringLiteral("3630.00"));
    Admin({"UPDATE MA_CLAVEPIN SET AUTORIZADO = 1, USUARIO = 'SUPERVISOR' WHERE IDSOLICITUD = 'DTOMOD'"});
    const QString toma = QStringLiteral("UPDATE MA_CLAVEPIN SET CONSUMIDA = 1 WHERE IDSOLICITUD = 'DTOMOD'");
    rechaza(QStringList{toma} + Modifica("NP", np, R"({"importe": 3000})", R"({"importe_s_iva": 3000})"), "lo autoriza un supervisor");
    EXPECT_EQ(MotivoDelRechazo(c, QStringList{toma} + Modifica("NP", np, R"({"importe": 3630})", R"({"importe_s_iva": 3000})")), QString());
    // A list in dollars goes at the day's rate (14/12/26 10:00: 1,042.75): 4 dollars are 4,171 pesos.
    Admin({"UPDATE V_MA_PRECIOS SET IDMONEDA = '   2', PRECIO1 = 4 WHERE IDARTICULO = 'ART0002' AND IDLISTA = '   1'"});
    for (const auto& [precio, pasa] : {std::pair{"4", false}, std::pair{"1000", false}, std::pair{"4171", true}}) {
        SCOPED_TRACE(precio);
        ajuste("PideClave_Descuentos", "SI");
        n = Cuenta(QStringLiteral("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC' AND TALONARIO = 1"));
        QStringList sentencias{
            QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, IDCOND_CPRA_VTA, IDVENDEDOR, FECHA, MONEDA) "
                           "VALUES ('FC', '%1', 0, 'CLI00001', 1210, '   1', '   1', '2026-12-14 10:00', '   1')").arg(id()),
            QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, IDUNIDAD, IMPORTE_S_IVA) "
                           "VALUES ('FC', '%1', 0, 1, 'ART0002', 1, 'UN', %2)").arg(id(), QLatin1String(precio))};
        sentencias << Stock("FC", id(), "ART0002", -1) << TotalDelEscritorio("FC", id()) << AsientoPropuesto(QStringLiteral("FC"), id())
                   << Graba("FC", id());
        estado = Estado();
        const QString motivo = MotivoDelRechazo(c, sentencias);
        if (pasa) {
            EXPECT_EQ(motivo, QString());
        } else {
            EXPECT_TRUE(motivo.contains(QStringLiteral("precio de lista 4171.00"))) << motivo.toStdString();
            EXPECT_EQ(Estado(), estado);
        }
    }
}

// The credit check weighs a document in another currency in local money, at the rate the desk
// takes for its date (the company's quotation of that moment, else the latest before it): a
// rate the desk would not have written is refused, whatever the total.
TEST_F(DocumentosEnServidor, ElCreditoSePesaEnPesosALaCotizacionDelDia) {
    // CLI00001: limit 500,000, balance 214,000.50; the dollar (2) at 1,015.50 from 1/12, 1,042.75 from 14/12 9:00.
    Conexion c;
    Entra(c);
    long long n = 0;
    const auto id = [&n] { return QStringLiteral("0001%1A").arg(n, 8, 10, QLatin1Char('0')); };
    struct Caso {
        const char* nombre;
        const char* moneda;
        const char* cotizacion;
        const char* fecha;
        const char* importe;
        const char* motivo;  // nullptr when it is stored
    };
    const Caso casos[] = {
        {"en dólares a cotización 1", "   2", "1", "2026-12-14", "1000", "lleva la cotización 1.0000, y la de su fecha es 1015.5000"},
        {"en dólares a una cotización menor", "   2", "1", "2026-12-14", "10", "lleva la cotización"},
        {"sin cotización", "   2", "NULL", "2026-12-14", "10", "lleva la cotización ninguna"},
        {"a la cotización anterior a la de su hora", "   2", "1015.5", "2026-12-14 09:00", "10", "la de su fecha es 1042.7500"},
        {"en dólares, a la del día, pasa el límite", "   2", "1015.5", "2026-12-14", "1000", "no se graba con el crédito excedido de la cuenta CLI00001"},
        {"en dólares, a la del día, dentro del límite", "   2", "1015.5", "2026-12-14", "100", nullptr},
        {"a la de su hora", "   2", "1042.75", "2026-12-14 09:00", "100", nullptr},
        {"en pesos, la cotización no cuenta", "   1", "1000", "2026-12-14", "1210", nullptr},
        // 214,000.50 + 101,550 + 104,275 + 1,210 stored: 79,964.50 left, 80 dollars are 81,240.
        {"en dólares, el resto del límite", "   2", "1015.5", "2026-12-14", "80", "no se graba con el crédito excedido de la cuenta CLI00001"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        n = Cuenta(QStringLiteral("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC' AND TALONARIO = 1"));
        const QStringList sentencias =
            QStringList{QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, IDCOND_CPRA_VTA, IDVENDEDOR, MONEDA, "
                                       "COTIZACION, FECHA) VALUES ('FC', '%1', 0, 'CLI00001', %2, '   2', '   1', '%3', %4, '%5')")
                            .arg(id(), QLatin1String(k.importe), QLatin1String(k.moneda), QLatin1String(k.cotizacion), QLatin1String(k.fecha))} +
            AsientoPropuesto(QStringLiteral("FC"), id()) + QStringList{Graba("FC", id())};
        estado = Estado();
        const QString motivo = MotivoDelRechazo(c, sentencias);
        if (k.motivo) {
            EXPECT_TRUE(motivo.startsWith(QStringLiteral("42501"))) << motivo.toStdString();
            EXPECT_TRUE(motivo.contains(QString::fromUtf8(k.motivo))) << motivo.toStdString();
            EXPECT_EQ(Estado(), estado);
        } else {
            EXPECT_EQ(motivo.toStdString(), "");
        }
    }
}

// A new document's date is one the desk's date box takes: within the settings' operative dates
// (the demo's 2024 to 2027), and an invoice not dated before the latest its type posted at its
// point of sale unless the settings switch that off. The time of the save is the server's.
TEST_F(DocumentosEnServidor, LaFechaDeUnComprobanteEsUnaQueTomaElEscritorio) {
    Admin({"INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, PERIODO, \"numero asiento\", SECUENCIA, \"debe-haber\", "
           "IMPORTE, FECHA) VALUES ('FC', '0001', '00000059', 'A', 'CLI00001', 12, 2026, 59, 1, 'D', 100, '2026-12-20 10:30')"});
    if (HasFatalFailure()) return;
    Conexion c;
    Entra(c);
    long long n = 0;
    const auto id = [&n](const char* tc) {
        return QStringLiteral("0001%1%2").arg(n, 8, 10, QLatin1Char('0')).arg(QLatin1String(*tc == 'N' ? "X" : "A"));
    };
    struct Caso {
        const char* nombre;
        const char* tc;
        const char* fecha;   // SQL
        const char* motivo;  // nullptr when it is stored
        const char* ajuste;  // run by the administrator first
        const char* columnas = "";
        const char* valores = "";
        const char* despues = nullptr;  // run after the entry, %1 the document's number
    };
    const Caso casos[] = {
        {"antes de las fechas operativas", "FC", "'2020-01-01'", "no está dentro del rango posible (01/01/2024 a 31/12/2027)", nullptr},
        {"después de ellas", "FC", "'2028-01-01'", "no está dentro del rango posible", nullptr},
        {"un pedido antes de ellas", "NP", "'2023-12-31'", "no está dentro del rango posible", nullptr},
        {"antes de la última factura de su punto de venta", "FC", "'2026-12-19 23:59'", "no puede ser menor a la ingresada en el comprobante anterior", nullptr},
        {"antes de la última, la cabecera en otro punto de venta", "FC", "'2026-12-19'", "no puede ser menor a la ingresada en el comprobante anterior",
         nullptr, ", SUCURSAL", ", '0002'"},
        {"con su asiento fechado después", "FC", "'2026-12-21'", "no lleva su fecha, 21/12/2026", nullptr, "", "",
         "UPDATE MV_ASIENTOS SET FECHA = '2027-12-31' WHERE TC = 'FC' AND NUMERO = '%1'"},
        {"el mismo día de la última", "FC", "'2026-12-20'", nullptr, nullptr},
        {"sin fecha: la del día", "FC", "NULL", nullptr, nullptr},
        {"antes, sin el control de la fecha anterior", "FC", "'2026-12-14'", nullptr,
         "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'NOVALIDARFECHAFACTURA', 'si')"},
        {"el último día de las fechas operativas", "FC", "'2027-12-31'", nullptr, nullptr},
        {"en dólares sin fecha, a cotización 1", "FC", "NULL", "lleva la cotización 1.0000",
         "UPDATE TA_CONFIGURACION SET VALOR = 'SI' WHERE CLAVE = 'UsaMultilesMonedas'", ", MONEDA, COTIZACION", ", '   2', 1"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        if (k.ajuste) Admin({k.ajuste});
        const bool pedido = QLatin1String(k.tc) == QLatin1String("NP");
        n = Cuenta(QStringLiteral("SELECT %1_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '%2' AND TALONARIO = 1")
                       .arg(QLatin1String(pedido ? "X" : "A"), QLatin1String(k.tc)));
        QStringList sentencias{QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, IDCOND_CPRA_VTA, IDVENDEDOR, "
                                              "FECHA, FECHAHORA_GRABACION%4) VALUES ('%1', '%2', 0, 'CLI00001', 100, '   2', '   1', %3, '2020-01-01'%5)")
                                   .arg(QLatin1String(k.tc), id(k.tc), QLatin1String(k.fecha), QLatin1String(k.columnas), QLatin1String(k.valores))};
        if (!pedido) sentencias += AsientoPropuesto(QStringLiteral("FC"), id(k.tc));
        if (k.despues) sentencias << QString::fromLatin1(k.despues).arg(id(k.tc).mid(4, 8));
        sentencias << Graba(k.tc, id(k.tc));
        estado = Estado();
        const QString motivo = MotivoDelRechazo(c, sentencias);
        if (k.motivo) {
            EXPECT_TRUE(motivo.startsWith(QStringLiteral("42501"))) << motivo.toStdString();
            EXPECT_TRUE(motivo.contains(QString::fromUtf8(k.motivo))) << motivo.toStdString();
            EXPECT_EQ(Estado(), estado);
        } else {
            EXPECT_EQ(motivo.toStdString(), "");
            // The time of the save the clerk wrote is not the one stored; a date none wrote is the day's.
            EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '%1' "
                                            "AND FECHAHORA_GRABACION > localtimestamp - interval '1 day' AND FECHA IS NOT NULL")
                                 .arg(id(k.tc))),
                      1);
        }
    }
    // A modification is held to the operative dates too: the clerk's own order moved past them.
    n = Cuenta(QStringLiteral("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'NP' AND TALONARIO = 1"));
    const QByteArray pedido = id("NP").toLatin1();
    ASSERT_EQ(MotivoDelRechazo(c, {QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, IDCOND_CPRA_VTA, IDVENDEDOR, "
                                                  "FECHA) VALUES ('NP', '%1', 0, 'CLI00001', 100, '   2', '   1', '2027-01-04')").arg(id("NP")),
                                   Graba("NP", id("NP"))})
                  .toStdString(),
              "");
    estado = Estado();
    const QString motivo = MotivoDelRechazo(c, Modifica("NP", pedido.constData(), "{\"fecha\": \"2099-01-01T00:00:00\"}", nullptr));
    EXPECT_TRUE(motivo.contains(QStringLiteral("no está dentro del rango posible"))) << motivo.toStdString();
    EXPECT_EQ(Estado(), estado);
    // Nor is a new document stored annulled or closed, which only its annulment makes it.
    for (const char* marca : {"ANULADA", "CERRADA"}) {
        SCOPED_TRACE(marca);
        n = Cuenta(QStringLiteral("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC' AND TALONARIO = 1"));
        const QStringList sentencias =
            QStringList{QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, IDCOND_CPRA_VTA, IDVENDEDOR, FECHA, %1) "
                                       "VALUES ('FC', '%2', 0, 'CLI00001', 100, '   2', '   1', '2027-01-02', 1)")
                            .arg(QLatin1String(marca), id("FC"))} +
            AsientoPropuesto(QStringLiteral("FC"), id("FC")) + QStringList{Graba("FC", id("FC"))};
        estado = Estado();
        const QString motivo = MotivoDelRechazo(c, sentencias);
        EXPECT_TRUE(motivo.contains(QStringLiteral("no se graba anulado ni cerrado"))) << motivo.toStdString();
        EXPECT_EQ(Estado(), estado);
    }
}

// The balance the credit is weighed against holds the documents already stored: two invoices each
// under the limit, of the account or of its seller, do not both go through, and a credit note
// stored makes room again. Each refusal leaves the stored rows as they were.
TEST_F(DocumentosEnServidor, ElLimiteDeCreditoNoSePasaPartiendoLaVenta) {
    Admin({"INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA, BLOQUEO, DADA_DE_BAJA) VALUES ('CLD00001', 'EN PARTES', 'CL', 0, 0)",
           "INSERT INTO MA_CUENTASADIC (CODIGO, IDCOND_CPRA_VTA, IDVENDEDOR, LIMITE_CREDITO, IDVENDEDOR1, LIMITE_CREDITO1) "
           "VALUES ('CLD00001', '   2', '   1', 2000, '   7', 500)",
           "DELETE FROM TA_CONFIGURACION WHERE CLAVE IN ('PideClave_LimiteCredito', 'LimiteCreditoSoloAviso')",
           "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'PideClave_LimiteCredito', 'SI')"});
    Conexion c;
    Entra(c);
    struct Caso {
        const char* tc;
        const char* importe;
        const char* vendedor;
        const char* motivo;  // nullptr when it is stored
    };
    const Caso casos[] = {
        {"FC", "1200", "   1", nullptr},
        {"FC", "1200", "   1", "excede el límite de crédito de la cuenta CLD00001 (límite 2000.0000, saldo 1200.0000)"},
        {"RM", "1200", "   1", "excede el límite de crédito de la cuenta CLD00001 (límite 2000.0000, saldo 1200.0000)"},
        {"FC", "300", "   7", nullptr},
        {"FC", "300", "   7", "(límite 500.0000, saldo 300.0000, para el vendedor 7)"},
        // A credit note of 1,000 stored: room for the second invoice.
        {"NC", "1000", "   1", nullptr},
        {"FC", "1200", "   1", nullptr},
        {"FC", "400", "   1", "(límite 2000.0000, saldo 1700.0000)"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.tc) + " " + k.importe + " " + k.vendedor);
        const char* letra = *k.tc == 'R' ? "R" : "A";
        const long long n = Cuenta(QStringLiteral("SELECT %1_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '%2' AND TALONARIO = 1")
                                       .arg(QLatin1String(letra), QLatin1String(k.tc)));
        const QString id = QStringLiteral("0001%1").arg(n, 8, 10, QLatin1Char('0')) + QLatin1String(letra);
        const QStringList sentencias =
            QStringList{QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, IDCOND_CPRA_VTA, IDVENDEDOR) "
                                       "VALUES ('%1', '%2', 0, 'CLD00001', %3, '   2', '%4')")
                            .arg(QLatin1String(k.tc), id, QLatin1String(k.importe), QLatin1String(k.vendedor))} +
            AsientoPropuesto(QLatin1String(k.tc), id) + QStringList{Graba(k.tc, id)};
        estado = Estado();
        const QString motivo = MotivoDelRechazo(c, sentencias);
        if (k.motivo) {
            EXPECT_TRUE(motivo.startsWith(QStringLiteral("42501"))) << motivo.toStdString();
            EXPECT_TRUE(motivo.contains(QString::fromUtf8(k.motivo))) << motivo.toStdString();
            EXPECT_EQ(Estado(), estado);
        } else {
            EXPECT_EQ(motivo.toStdString(), "");
        }
    }
    EXPECT_EQ(Texto(QStringLiteral("SELECT SALDO::numeric(19,2)::text FROM VE_SALDOSCTA WHERE CUENTA = 'CLD00001'")).toStdString(), "1700.00");
}

// What a sale charges follows from its lines' prices as the desk computes them: ART0001 (list
// 5,029.48, VAT 21 %) charged a cent on its line, a header of one peso by an advance the account
// does not have, a header of one peso beside a line at list (on an invoice, a ticket, with a
// negative header discount), an entry that debits the customer less than the total or gives it
// back: each refused with nothing stored. The
// desk's own amounts go through: an invoice B at list, an invoice A with VAT and a header
// discount, a line discount, a ticket, the account's own advance.
TEST_F(DocumentosEnServidor, LoQueCobraUnaVentaSaleDeLosPreciosDeSusLineas) {
    // An advance invoice of CLI00001's for 1,000.
    Admin({"INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, ANTICIPO) VALUES ('FC', '000100000090A', 0, 'CLI00001', 1000, 1)"});
    if (HasFatalFailure()) return;
    Conexion c;
    Entra(c);
    struct Caso {
        const char* nombre;
        const char* tc;        // FC or TKFC
        const char* letra;
        const char* linea;     // the line's IMPORTE_S_IVA, IMPORTE and TOTAL
        const char* extra;     // more columns of the line, "" none
        const char* importe;   // the header's IMPORTE
        const char* cabecera;  // more columns of the header, "" none
        const char* asiento;   // what the entry debits the customer and credits sales
        const char* motivo;    // the refusal's words; nullptr when it is stored
    };
    const char* descuento = "No se puede ingresar un descuento mayor al";
    const Caso casos[] = {
        {"la lista en IMPORTE_S_IVA y un centavo en la línea, la cabecera y el asiento de un peso", "FC", "B", "5029.48, 0.01, 0.01", "", "1", "",
         "1", descuento},
        {"la línea con su IMPORTE y un TOTAL de un centavo", "FC", "B", "5029.48, 6085.67, 0.01", "", "6085.67", "", "6085.67", descuento},
        {"la línea con un IMPORTE de un centavo y sin TOTAL", "FC", "B", "5029.48, 0.01, NULL", "", "6085.67", "", "6085.67", descuento},
        {"un anticipo que la cuenta no tiene", "FC", "B", "5029.48, 6085.67, 6085.67", "", "1", ", ANTICIPO = 0, IMPANTICIPO = 5028.48", "1",
         "aplica un anticipo de 5028.48 y la cuenta tiene facturas de anticipo por 1000.00"},
        {"el asiento de un peso en la cuenta del cliente", "FC", "B", "5029.48, 6085.67, 6085.67", "", "6085.67", "", "1",
         "no lleva su asiento: una fila de su cuenta CLI00001 por su total de 6085.67"},
        {"el asiento que devuelve al cliente lo que le debita", "FC", "B", "5029.48, 6085.67, 6085.67", "", "6085.67", "", "devuelto",
         "lleva 0.00 en la cuenta del cliente y el total es 6085.67"},
        {"una cabecera de un peso junto a una línea a lista", "FC", "B", "5029.48, 6085.67, 6085.67", "", "1", "", "1",
         "lleva un total de 1.00 y sus líneas cobran 5029.48 sin IVA"},
        {"la cabecera de un peso y la línea sin IMPORTE ni TOTAL", "FC", "B", "5029.48, NULL, NULL", "", "1", "", "1",
         "lleva un total de 1.00 y sus líneas cobran 5029.48 sin IVA"},
        {"un descuento negativo de la cabecera", "FC", "A", "5029.48, 5029.48, 5029.48", "", "1", ", PORCDESCUENTO1 = -1000, PORCDESCUENTO3 = -1000",
         "1", "lleva un total de 1.00 y sus líneas cobran 5029.48 sin IVA"},
        {"un ticket de un peso", "TKFC", "B", "5029.48, 6085.67, 6085.67", "", "1", "", "1",
         "lleva un total de 1.00 y sus líneas cobran 5029.48 sin IVA"},
        {"una factura B a lista", "FC", "B", "5029.48, 6085.67, 6085.67", "", "6085.67", "", "6085.67", nullptr},
        {"una factura A con IVA y un descuento de la cabecera", "FC", "A", "5029.48, 5029.48, 5029.48", "", "5477.10", ", PORCDESCUENTO1 = 10",
         "5477.10", nullptr},
        {"el descuento de la línea", "FC", "B", "5029.48, 6085.67, 5477.10", ", PORCDTO = 10", "5477.10", "", "5477.10", nullptr},
        {"un ticket", "TKFC", "B", "5029.48, 6085.67, 6085.67", "", "6085.67", "", "6085.67", nullptr},
        {"con el anticipo de la cuenta", "FC", "B", "5029.48, 6085.67, 6085.67", "", "4875.67", ", ANTICIPO = 0, IMPANTICIPO = 1000", "4875.67",
         nullptr},
    };
    std::string aLista;  // the invoice B stored at list
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        const QString tc = QString::fromLatin1(k.tc), letra = QString::fromLatin1(k.letra);
        // (a ticket invoice takes the invoices' numbering: the next number of book 1)
        const QString suc = QStringLiteral("0001");
        const long long n = Cuenta(QStringLiteral("SELECT %1_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC' AND TALONARIO = 1").arg(letra));
        const QString numero = QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
        const QString id = suc + numero + letra;
        const long long asiento = ProximoAsiento();
        const QString fila = QStringLiteral("('%1', '%2', '%3', '%4', '%5', 12, 2026, '', %6, %7, '%8', %9, '2026-12-30')");
        const bool devuelto = QLatin1String(k.asiento) == QLatin1String("devuelto");
        const QString monto = devuelto ? QString::fromLatin1(k.importe) : QString::fromLatin1(k.asiento);
        QString filas = fila.arg(tc, suc, numero, letra, QStringLiteral("CLI00001")).arg(asiento).arg(1).arg(QStringLiteral("D"), monto) + QStringLiteral(", ") +
                        fila.arg(tc, suc, numero, letra, QStringLiteral("4.1.01")).arg(asiento).arg(2).arg(QStringLiteral("H"), monto);
        if (devuelto)
            filas += QStringLiteral(", ") + fila.arg(tc, suc, numero, letra, QStringLiteral("CLI00001")).arg(asiento).arg(3).arg(QStringLiteral("H"), monto) +
                     QStringLiteral(", ") + fila.arg(tc, suc, numero, letra, QStringLiteral("1.1.01")).arg(asiento).arg(4).arg(QStringLiteral("D"), monto);
        QStringList sentencias{
            QStringLiteral("SET LOCAL search_path = zq_propuesta, public"),
            QStringLiteral("SELECT 1 FROM zq_bloquea_numeracion('%1')").arg(tc),
            QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, FECHA) VALUES ('%1', '%2', 0, 'CLI00001', %3, '2026-12-30')")
                .arg(tc, id, QLatin1String(k.importe))};
        if (*k.cabecera)
            sentencias << QStringLiteral("UPDATE V_MV_CPTE SET %1%2").arg(QString::fromUtf8(k.cabecera).mid(2), Donde(k.tc, id.toLatin1().constData()));
        sentencias << QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, CANTIDADUD, "
                                     "IMPORTE_S_IVA, IMPORTE, TOTAL) VALUES ('%1', '%2', 0, 1, 'ART0001', 1, 1, %3)")
                          .arg(tc, id, QLatin1String(k.linea));
        if (*k.extra)
            sentencias << QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET %1%2").arg(QString::fromUtf8(k.extra).mid(2), Donde(k.tc, id.toLatin1().constData()));
        sentencias << QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, IDDEPOSITO, CANTIDAD, CANTIDADUD, "
                                     "TC_ORIGEN, IDCOMPROBANTE_ORIGEN) VALUES ('%1', '%2', 0, 1, 'ART0001', '   1', -1, -1, '%1', '%2')")
                          .arg(tc, id)
                   << QStringLiteral("INSERT INTO MV_ASIENTOS_NUMEROS (MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\", FECHA_RECLAMO) "
                                     "VALUES (12, 2026, '', %1, localtimestamp)")
                          .arg(asiento)
                   << QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\", "
                                     "SECUENCIA, \"debe-haber\", IMPORTE, FECHA) VALUES ") + filas
                   << Graba(k.tc, id);
        estado = Estado();
        const QString motivo = MotivoDelRechazo(c, sentencias);
        if (k.motivo) {
            EXPECT_TRUE(motivo.startsWith(QStringLiteral("42501"))) << motivo.toStdString();
            EXPECT_TRUE(motivo.contains(QString::fromUtf8(k.motivo))) << motivo.toStdString();
            EXPECT_EQ(Estado(), estado);
        } else {
            EXPECT_EQ(motivo.toStdString(), std::string());
            EXPECT_EQ(Texto(QStringLiteral("SELECT IMPORTE::numeric(12, 2)::text FROM V_MV_CPTE%1").arg(Donde(k.tc, id.toLatin1().constData()))),
                      QString::fromLatin1(k.importe).contains(QLatin1Char('.')) ? QString::fromLatin1(k.importe)
                                                                                   : QString::fromLatin1(k.importe) + QStringLiteral(".00"));
            if (QLatin1String(k.nombre) == QLatin1String("una factura B a lista")) aLista = id.toStdString();
        }
    }
    // Nor does a supervisor's modification take the stored invoice's total down to a peso by an
    // advance the account does not have.
    ASSERT_FALSE(aLista.empty());
    Conexion jefe;
    jefe.Open(Login(QStringLiteral("SUPERVISOR"), QString::fromUtf8(kClaveSupervisor)));
    const QString guardada = Estado();
    const QString r = MotivoDelRechazo(jefe, Modifica("FC", aLista.c_str(), R"({"importe": 1, "impanticipo": 6084.67})", "{}"));
    EXPECT_TRUE(r.startsWith(QLatin1String("42501")) && r.contains(QStringLiteral("aplica un anticipo de 6084.67"))) << r.toStdString();
    EXPECT_EQ(Estado(), guardada);
    // Nor to a peso with no advance, by its rewritten header or by an update of the stored one.
    const std::string antes = Documento("FC", aLista.c_str()).toStdString();
    const QString bajada = MotivoDelRechazo(jefe, Modifica("FC", aLista.c_str(), R"({"importe": 1})", "{}"));
    EXPECT_TRUE(bajada.startsWith(QLatin1String("42501")) && bajada.contains(QStringLiteral("lleva un total de 1.00"))) << bajada.toStdString();
    const QString actualizada = MotivoDelRechazo(
        jefe, {QStringLiteral("UPDATE V_MV_CPTE SET IMPORTE = 1") + Donde("FC", aLista.c_str()), Graba("FC", QString::fromStdString(aLista))});
    EXPECT_TRUE(actualizada.startsWith(QLatin1String("42501"))) << actualizada.toStdString();
    EXPECT_EQ(Documento("FC", aLista.c_str()).toStdString(), antes);
    EXPECT_EQ(Estado(), guardada);
}

// A sale's total carries its lines' VAT, a delivery note's and a debit note's too, and a credit
// note credits no more than its lines and concepts with their VAT.
TEST_F(DocumentosEnServidor, ElTotalLlevaElIvaDeSusLineasYUnaNotaDeCreditoNoAcreditaMas) {
    Conexion c;
    Entra(c);
    struct Caso {
        const char* nombre;
        const char* tc;
        const char* letra;
        const char* codigo;    // the numbering's code
        const char* cantidad;  // of ART0001, the line's IMPORTE_S_IVA, IMPORTE and TOTAL
        const char* linea;
        const char* extra;     // more columns of the line, "" none
        const char* importe;   // the header's IMPORTE, also in its entry
        const char* concepto;  // an other concept's IMPORTE_S_IVA, "" none
        const char* motivo;    // nullptr when it is stored
        const char* mas = "";  // more lines of ART0001 at 5,029.48: "quantity, quantity"
    };
    const Caso casos[] = {
        // The article sold and given back a million times over: its net is what counts.
        {"una factura de un peso con la misma línea vendida y devuelta", "FC", "B", "FC", "1", "5029.48, 6085.67, 6085.67", "", "1", "",
         "lleva un total de 1.00 y sus líneas cobran 5029.48 sin IVA", "1000000, -1000000"},
        {"una nota de crédito de un millón con la misma línea devuelta y vendida", "NC", "B", "NC", "1", "5029.48, 6085.67, 6085.67", "", "1000000", "",
         "acredita 1000000.00 y sus líneas y conceptos suman a lo sumo", "100, -100"},
        {"una factura B sin su IVA al descuento máximo", "FC", "B", "FC", "1", "5029.48, 6085.67, 5172.82", ", PORCDTO = 15", "4275.06", "",
         "lleva un total de 4275.06 y sus líneas cobran 5172.82 con su IVA"},
        {"un remito de un peso", "RM", "R", "RM", "100", "5029.48, 5029.48, 502948", "", "1", "", "lleva un total de 1.00 y sus líneas cobran 502948.00 sin IVA"},
        {"un remito sin su IVA", "RM", "R", "RM", "1", "5029.48, 5029.48, 5029.48", "", "5029.48", "",
         "lleva un total de 5029.48 y sus líneas cobran 6085.67 con su IVA"},
        {"una nota de débito de un peso", "ND", "B", "ND", "1", "5029.48, 6085.67, 6085.67", "", "1", "",
         "lleva un total de 1.00 y sus líneas cobran 5029.48 sin IVA"},
        {"una nota de crédito de un millón por una devolución de un peso", "NC", "B", "NC", "1", "1, 1.21, 1.21", "", "1000000", "",
         "acredita 1000000.00 y sus líneas y conceptos suman a lo sumo"},
        {"una nota de crédito de conceptos por más de lo que suman", "NC", "B", "NC", "", "", "", "1000000", "1000", "acredita 1000000.00"},
        {"una factura B a lista con su IVA", "FC", "B", "FC", "1", "5029.48, 6085.67, 6085.67", "", "6085.67", "", nullptr},
        {"un remito valuado como lo valúa el escritorio", "RM", "R", "RM", "1", "5029.48, 5029.48, 5029.48", "", "6085.67", "", nullptr},
        {"una nota de crédito por una devolución a lista con IVA", "NC", "B", "NC", "1", "5029.48, 6085.67, 6085.67", "", "6085.67", "", nullptr},
        {"una nota de crédito de otros conceptos", "NC", "B", "NC", "", "", "", "1210", "1000", nullptr},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        const QString tc = QString::fromLatin1(k.tc), letra = QString::fromLatin1(k.letra);
        const QString suc = QStringLiteral("0001");
        const long long n =
            Cuenta(QStringLiteral("SELECT %1_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '%2' AND TALONARIO = 1").arg(letra, QLatin1String(k.codigo)));
        const QString numero = QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
        const QString id = suc + numero + letra;
        const long long asiento = ProximoAsiento();
        const bool credito = tc == QLatin1String("NC");
        const QString fila = QStringLiteral("('%1', '%2', '%3', '%4', '%5', 12, 2026, '', %6, %7, '%8', %9, '2026-12-30')");
        const QString filas =
            fila.arg(tc, suc, numero, letra, QStringLiteral("CLI00001")).arg(asiento).arg(1).arg(credito ? QStringLiteral("H") : QStringLiteral("D"),
                                                                                                 QLatin1String(k.importe)) +
            QStringLiteral(", ") +
            fila.arg(tc, suc, numero, letra, QStringLiteral("4.1.01")).arg(asiento).arg(2).arg(credito ? QStringLiteral("D") : QStringLiteral("H"),
                                                                                               QLatin1String(k.importe));
        QStringList sentencias{
            QStringLiteral("SET LOCAL search_path = zq_propuesta, public"), QStringLiteral("SELECT 1 FROM zq_bloquea_numeracion('%1')").arg(tc),
            QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, FECHA) VALUES ('%1', '%2', 0, 'CLI00001', %3, '2026-12-30')")
                .arg(tc, id, QLatin1String(k.importe))};
        if (*k.cantidad) {
            sentencias << QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, CANTIDADUD, "
                                         "IMPORTE_S_IVA, IMPORTE, TOTAL) VALUES ('%1', '%2', 0, 1, 'ART0001', %3, 1, %4)")
                              .arg(tc, id, QLatin1String(k.cantidad), QLatin1String(k.linea));
            if (*k.extra)
                sentencias << QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET %1%2").arg(QString::fromUtf8(k.extra).mid(2), Donde(k.tc, id.toLatin1().constData()));
            int secuencia = 1;
            for (const QString& q : QString::fromLatin1(k.mas).split(QStringLiteral(", "), Qt::SkipEmptyParts))
                sentencias << QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, CANTIDADUD, "
                                             "IMPORTE_S_IVA) VALUES ('%1', '%2', 0, %3, 'ART0001', %4, 1, 5029.48)")
                                  .arg(tc, id).arg(++secuencia).arg(q);
            sentencias << QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, IDDEPOSITO, CANTIDAD, CANTIDADUD, "
                                         "TC_ORIGEN, IDCOMPROBANTE_ORIGEN) VALUES ('%1', '%2', 0, 1, 'ART0001', '   1', %3%4, %3%4, '%1', '%2')")
                              .arg(tc, id, credito ? QString() : QStringLiteral("-"), QLatin1String(k.cantidad));
        }
        if (*k.concepto)
            sentencias << QStringLiteral("INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, TIPO_OBS, IMPORTE_S_IVA) "
                                         "VALUES ('%1', '%2', 0, 1, 'OC', %3)")
                              .arg(tc, id, QLatin1String(k.concepto));
        // (a delivery note posts no customer's row)
        if (tc != QLatin1String("RM"))
            sentencias << QStringLiteral("INSERT INTO MV_ASIENTOS_NUMEROS (MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\", FECHA_RECLAMO) "
                                         "VALUES (12, 2026, '', %1, localtimestamp)")
                              .arg(asiento)
                       << QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\", "
                                         "SECUENCIA, \"debe-haber\", IMPORTE, FECHA) VALUES ") + filas;
        sentencias << Graba(k.tc, id);
        estado = Estado();
        const QString motivo = MotivoDelRechazo(c, sentencias);
        if (k.motivo) {
            EXPECT_TRUE(motivo.startsWith(QStringLiteral("42501"))) << motivo.toStdString();
            EXPECT_TRUE(motivo.contains(QString::fromUtf8(k.motivo))) << motivo.toStdString();
            EXPECT_EQ(Estado(), estado);
        } else {
            EXPECT_EQ(motivo.toStdString(), std::string());
            EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_MV_CPTE%1").arg(Donde(k.tc, id.toLatin1().constData()))), 1);
        }
    }
    // An exempt customer's invoice B is charged no VAT; a customer not exempt still is.
    Admin({"UPDATE MA_CUENTASADIC SET EXENTOIVAARTICULOS = 1 WHERE CODIGO = 'CLI00001'"});
    if (HasFatalFailure()) return;
    const long long n = Cuenta(QStringLiteral("SELECT B_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC' AND TALONARIO = 1"));
    const QString numero = QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
    const QString id = QStringLiteral("0001") + numero + QStringLiteral("B");
    const long long asiento = ProximoAsiento();
    const QString fila = QStringLiteral("('FC', '0001', '%1', 'B', '%2', 12, 2026, '', %3, %4, '%5', 5029.48, '2026-12-30')");
    const QStringList exento{
        QStringLiteral("SET LOCAL search_path = zq_propuesta, public"), QStringLiteral("SELECT 1 FROM zq_bloquea_numeracion('FC')"),
        QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, FECHA) VALUES ('FC', '%1', 0, 'CLI00001', 5029.48, '2026-12-30')").arg(id),
        QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, CANTIDADUD, IMPORTE_S_IVA, IMPORTE, TOTAL) "
                       "VALUES ('FC', '%1', 0, 1, 'ART0001', 1, 1, 5029.48, 5029.48, 5029.48)").arg(id),
        QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, IDDEPOSITO, CANTIDAD, CANTIDADUD, TC_ORIGEN, "
                       "IDCOMPROBANTE_ORIGEN) VALUES ('FC', '%1', 0, 1, 'ART0001', '   1', -1, -1, 'FC', '%1')").arg(id),
        QStringLiteral("INSERT INTO MV_ASIENTOS_NUMEROS (MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\", FECHA_RECLAMO) VALUES (12, 2026, '', %1, localtimestamp)").arg(asiento),
        QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\", SECUENCIA, "
                       "\"debe-haber\", IMPORTE, FECHA) VALUES ") +
            fila.arg(numero, QStringLiteral("CLI00001")).arg(asiento).arg(1).arg(QStringLiteral("D")) + QStringLiteral(", ") +
            fila.arg(numero, QStringLiteral("4.1.01")).arg(asiento).arg(2).arg(QStringLiteral("H")),
        Graba("FC", id)};
    EXPECT_EQ(MotivoDelRechazo(c, exento).toStdString(), std::string());
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_MV_CPTE%1").arg(Donde("FC", id.toLatin1().constData()))), 1);
}
