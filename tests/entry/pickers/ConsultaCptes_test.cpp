// The picker's statements: each kind key, condition, box and setting against the statement
// corpus, then run on the test database; the search boxes and the caller's condition with
// hostile texts.
#include <QDate>
#include <QRegularExpression>

#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "common/BaseDePrueba.h"
#include "common/CorpusSql.h"
#include "entry/pickers/ConsultaCptes.h"

namespace {

// Checks the SQL behind the document picker, first as text and then on the test database.
// Construye follows the path of a caller: a kind key is translated into a code and two flags,
// these go into a request with the condition, the search boxes and the settings, and the request
// becomes a statement. The tests compare that statement with the corpus, look for fragments in it,
// or open it and read the rows. Corre proves that the engine accepts a statement, and the fixed
// server date keeps the date cut-offs the same on any day.
class ConsultaCptes_ : public BaseDePrueba {
protected:
    QString Construye(const char* clave, const QString& filtro, const QString& nombre = QString(),
                      const QString& numero = QString(), const AjustesConsultaCptes& a = {},
                      QDate servidor = QDate(2024, 3, 15)) {
        const ClaveComprobante c = TraduceClaveComprobante(QString::fromUtf8(clave));
        PedidoConsultaCptes p;
        // The translated code of the transport kind is "RM-T", which serves the headers; the
        // request asks for "RM" and lets the transporte flag tell the two apart.
        p.codigo = c.transporte ? QStringLiteral("RM") : c.codigo;
        p.pendiente = c.pendiente;
        p.transporte = c.transporte;
        p.Filtro = filtro;
        p.nombre = nombre;
        p.numero = numero;
        p.ajustes = a;
        p.fechaServidor = servidor;
        return SentenciaConsultaCptes(*db, p);
    }
    // The statement opens on this engine (the data layer tells of a refused one in a box).
    void Corre(const QString& sql) {
        QString s = sql;
        Recordset rs;
        // A refused statement may show up as a message and not as a failed call, so the count of
        // messages shown must be the same before and after opening.
        const int antes = int(guion->mostrados().size());
        db->AbrirRecordset(s, rs);
        EXPECT_EQ(rs.State(), Recordset::adStateOpen) << s.toStdString();
        EXPECT_EQ(int(guion->mostrados().size()), antes) << s.toStdString();
        db->CierraRecordset(rs);
    }
};

// The corpus writes type codes padded to four; the project's AjustaLargo trims a code that is
// not a number, which the engines compare alike.
QString SinRelleno(QString s) {
    // The blanks must be there for the pattern to match: TC = 'RM  ' becomes TC = 'RM', while TC =
    // 'NCPE' already fills its four places and stays as it is.
    static const QRegularExpression kCodigo(QStringLiteral("TC = '([A-Z0-9]+) +'"));
    return s.replace(kCodigo, QStringLiteral("TC = '\\1'"));
}

// The argument is the piece of text that picks one statement out of 16.sql. The padding is removed
// here, on the expected side, so that the tests can compare whole strings exactly.
QString DelCorpus(const QString& comentario) {
    return SinRelleno(TextoDelCorpus(QStringLiteral("16.sql"), comentario));
}

// The table passes a single blank for a setting that a case leaves unset. The cases that use
// "nada" keep the defaults of the structure, which must lead to the same statement as blank
// settings.
AjustesConsultaCptes Ajustes(const char* contado, const char* parcial, const char* preparadas, const char* vigencia,
                             const char* sinAprobar) {
    AjustesConsultaCptes a;
    a.UsaRemitoContado = QString::fromUtf8(contado);
    a.EntregaParcialRemito = QString::fromUtf8(parcial);
    a.FacturaNPPreparadas = QString::fromUtf8(preparadas);
    a.VigenciaPresupuestos = QString::fromUtf8(vigencia);
    a.NPSinAprobar = QString::fromUtf8(sinAprobar);
    return a;
}

const QString kCuenta = QStringLiteral(" CUENTA = 'C00123'");
const QString kProveedor = QStringLiteral(" CUENTA = 'P00045'");
// The three slices cover a thirteen-character number: four for '0001', eight for '00000123' and
// one for 'A'. It starts with "and" because it is appended to a condition that is already there.
const QString kWhr = QStringLiteral(
    " and SUBSTRING(IDCOMPROBANTE,1,4)='0001'  and SUBSTRING(IDCOMPROBANTE,5,8)='00000123'  and "
    "SUBSTRING(IDCOMPROBANTE,13,1)='A' ");

}  // namespace

// Keys with a known suffix match in any letter case and come back in capitals, as "np/pendientes"
// gives "NP"; a plain "oc" comes back as typed. The suffix alone does not set the pending flag:
// "FP/PENDIENTES" and "FC/ANTICIPOS" both leave it false.
TEST_F(ConsultaCptes_, ClavesTraducidas) {
    const struct {
        const char* tc;
        const char* codigo;
        bool pendiente, transporte;
    } casos[] = {
        {"RM/PENDIENTES", "RM", true, false},  {"np/pendientes", "NP", true, false},
        {"OT/Pendientes", "OT", true, false},  {"RM/PENDIENTES_COMPRAS", "RMC", true, false},
        {"PR/PENDIENTES", "PR", true, false},  {"FC/ANTICIPOS", "FC", false, false},
        {"FP/PENDIENTES", "FP", false, false}, {"rm/transporte", "RM-T", false, true},
        {"NCPE", "NCPE", false, false},        {"oc", "oc", false, false},
    };
    for (const auto& c : casos) {
        const ClaveComprobante k = TraduceClaveComprobante(QString::fromUtf8(c.tc));
        EXPECT_EQ(k.codigo, QString::fromUtf8(c.codigo)) << c.tc;
        EXPECT_EQ(k.pendiente, c.pendiente) << c.tc;
        EXPECT_EQ(k.transporte, c.transporte) << c.tc;
    }
}

TEST_F(ConsultaCptes_, SentenciasComoElCorpusYCorren) {
    const AjustesConsultaCptes nada;
    const struct {
        const char* clave;
        // An empty condition and one of blanks must count alike: the "OC" case with two blanks
        // expects the corpus statement written for no Filtro.
        QString filtro;
        const char* nombre;
        const char* numero;
        AjustesConsultaCptes ajustes;
        const char* corpus;
        // When false, the statement is still compared with the corpus but not opened, since the
        // test database lacks a table it names.
        bool corre;   // its tables are in the schema
    } casos[] = {
        {"RM/PENDIENTES_COMPRAS", kProveedor, "", "", nada, "case 1 (\"RM/PENDIENTES_COMPRAS\"", true},
        {"RM/PENDIENTES", kCuenta, "GOMEZ", "", Ajustes("SI", " ", " ", " ", " "), "UsaRemitoContado SI, name search", true},
        {"RM/PENDIENTES", kCuenta, "", "1234", nada, "stored delivery notes, number search", true},
        {"RM/PENDIENTES", "", "", "", Ajustes("si", " ", " ", " ", " "), "EntregaParcialRemito not SI", true},
        {"RM/PENDIENTES", "", "", "", Ajustes("SI", "SI", " ", " ", " "), "(\"RM/PENDIENTES\", no Filtro, stored", true},
        {"T3", kCuenta, "GOMEZ", "", nada, "case 3 (\"T3\")", true},
        {"NCPE", kCuenta + " AND SECUENCIA = 1 AND (CONCILIADO = 0 OR CONCILIADO IS NULL)", "", "", nada,
         "case 4 (\"NCPE\"", false},
        {"NDPR", "", "", "", nada, "case 4 (\"NDPR\"", true},
        {"FCC", kProveedor, "GOMEZ", "", nada, "case 5 (purchase code \"FCC\"", true},
        {"NCC", "", "", "", nada, "case 5 (purchase code \"NCC\"", true},
        {"OT/PENDIENTES", kCuenta, "", "", nada, "case 6 (\"OT/PENDIENTES\"", true},
        {"OT", kCuenta, "", "77", nada, "case 7 (\"OT\", Filtro, number search)", true},
        {"OT", "", "", "", nada, "case 7 (\"OT\", no Filtro", true},
        {"NP/PENDIENTES", kCuenta, "", "", Ajustes(" ", " ", " si ", " ", " "), "FacturaNPPreparadas SI, Filtro:", false},
        {"NP/PENDIENTES", "", "GOMEZ", "", Ajustes(" ", " ", "SI", " ", " "), "FacturaNPPreparadas SI, no Filtro, name", false},
        {"NP/PENDIENTES", kCuenta + " AND UNEGOCIO = '1'" + kWhr, "", "", nada, "Filtro carrying the number condition", true},
        {"NP/PENDIENTES", "", "", "", nada, "case 8 (\"NP/PENDIENTES\", no Filtro)", true},
        {"PR/PENDIENTES", kCuenta, "", "", Ajustes(" ", " ", " ", "0", "NO"), "NPSinAprobar NO, no validity", true},
        {"PR/PENDIENTES", "", "", "", Ajustes(" ", " ", " ", "abc", "no"), "no Filtro, NPSinAprobar NO)", true},
        {"OC", kProveedor, "", "", nada, "case 10 (\"OC\", Filtro)", true},
        {"OC", "  ", "", "", nada, "case 10 (\"OC\", no Filtro)", true},
        {"FP/PENDIENTES", kCuenta, "", "", nada, "case 11 (\"FP/PENDIENTES\", Filtro", true},
        {"FP/PENDIENTES", "", "GOMEZ", "", nada, "case 11 (\"FP/PENDIENTES\", no Filtro", true},
        {"RM/TRANSPORTE", " dbo.V_MV_Stock.CUENTAPROVEEDOR = 'C00123'", "", "", nada, "case 12 (\"RM/TRANSPORTE\": dbo.", false},
        {"RM/TRANSPORTE", "", "", "", nada, "case 12 (\"RM/TRANSPORTE\", no Filtro)", false},
        {"NP", kCuenta, "", "", Ajustes(" ", " ", "SI", " ", " "), "(\"NP\" outside pending mode, FacturaNPPreparadas SI, Filtro)", false},
        {"NP", kCuenta, "", "1234", nada, "(\"NP\" outside pending mode, Filtro, number search)", true},
        {"FC/ANTICIPOS", kCuenta, "", "", nada, "(\"FC/ANTICIPOS\"", true},
        {"RM", "", "", "", nada, "case 13 (\"RM\", no Filtro)", true},
        {"NP", "", "", "", Ajustes(" ", " ", "SI", " ", " "), "(\"NP\", FacturaNPPreparadas SI, no Filtro)", false},
        {"PR", "", "", "", nada, "(\"PR\" from the field lookup", true},
    };
    for (const auto& c : casos) {
        // The boxes of the lists they do not narrow are never passed (the window leaves them out).
        const QString sql = Construye(c.clave, c.filtro, QString::fromUtf8(c.nombre), QString::fromUtf8(c.numero), c.ajustes);
        // The comparison is exact, blanks included, so a change of spacing in the builder fails
        // here even where the engine would not notice. The corpus key printed on failure tells
        // which case it was.
        EXPECT_EQ(sql, DelCorpus(QString::fromUtf8(c.corpus))) << c.corpus;
        if (c.corre) Corre(sql);
    }
}

// The prompt text left in a box counts as no search, in any letter case. The blanks around a name
// are cut off, so "  gomez " searches for gomez, but a box holding just blanks is not taken as
// empty and gives '%%'. In a number, each LIKE wildcard is wrapped in brackets to stand for
// itself: "50%_[x" becomes 50[%][_][[]x.
TEST_F(ConsultaCptes_, CajasDeBusqueda) {
    const struct {
        const char* nombre;
        const char* numero;
        const char* condicion;
    } casos[] = {
        {"", "", ""},
        {"Buscar por nombre...", "BUSCAR POR NUMERO...", ""},
        {"  gomez ", "", "AND NOMBRE LIKE '%gomez%' "},
        {"GOMEZ", "12", "AND IDCOMPROBANTE LIKE '%12%' "},   // the number wins
        {"   ", "", "AND NOMBRE LIKE '%%' "},                  // blanks only match every row
        {"O'Brien", "", "AND NOMBRE LIKE '%O''Brien%' "},
        {"", "50%_[x", "AND IDCOMPROBANTE LIKE '%50[%][_][[]x%' "},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CondicionBusquedaCptes(*db, QString::fromUtf8(c.nombre), QString::fromUtf8(c.numero)),
                  QString::fromUtf8(c.condicion))
            << c.nombre << "|" << c.numero;
}

// The two names differ just where escaping matters. With a bare percent sign "100%" would find
// "OBRIEN 1000" as well, and with a bare quote "o'brien" would break the statement. The text that
// tries to add an OR must find no row, and plain "brien" must find both, which shows that the rows
// are there to be found.
TEST_F(ConsultaCptes_, TextosHostilesNoCambianLaSentencia) {
    // A quote or a wildcard in a box is searched for, on this engine, as typed.
    Ejecuta("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, NOMBRE, FINALIZADA, ANULADA, COMPLEMENTARIO, BLOQUEADA) "
            "VALUES ('PR', '0001000000011', 'C1', 'O''BRIEN 100%', 0, 0, 0, 0)");
    Ejecuta("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, NOMBRE, FINALIZADA, ANULADA, COMPLEMENTARIO, BLOQUEADA) "
            "VALUES ('PR', '0001000000012', 'C1', 'OBRIEN 1000', 0, 0, 0, 0)");
    const struct {
        const char* nombre;
        QStringList esperados;
    } casos[] = {
        {"o'brien", {"0001000000011"}},
        {"100%", {"0001000000011"}},
        {"' OR '1'='1", {}},
        {"brien", {"0001000000012", "0001000000011"}},
    };
    for (const auto& c : casos) {
        // Each box text goes through the whole builder here, not just through the search
        // condition, so the quoting is tested where it ends up: inside a complete statement.
        QString sql = Construye("PR/PENDIENTES", QString(), QString::fromUtf8(c.nombre));
        Recordset rs;
        db->AbrirRecordset(sql, rs);
        QStringList vistos;
        // The numbers are collected in the order the statement returns them, and the list is
        // compared with its order: for "brien" the higher number comes first.
        for (; !rs.Eof(); rs.MoveNext()) vistos << rs.Texto(QStringLiteral("IDCOMPROBANTE")).trimmed();
        db->CierraRecordset(rs);
        EXPECT_EQ(vistos, c.esperados) << c.nombre;
    }
}

TEST_F(ConsultaCptes_, CondicionDelLlamador) {
    // "where" goes only as a whole word, and only for the kinds that drop it.
    EXPECT_EQ(QuitaWhereFiltro(QStringLiteral("WHERE CUENTA = 'X'")), QStringLiteral(" CUENTA = 'X'"));
    // Two blanks remain, the one before the word and the one after it. SOMEWHERE_ID keeps its
    // letters because the word must stand alone to be removed.
    EXPECT_EQ(QuitaWhereFiltro(QStringLiteral(" Where SOMEWHERE_ID = 1")), QStringLiteral("  SOMEWHERE_ID = 1"));
    EXPECT_EQ(QuitaWhereFiltro(QStringLiteral("NOWHERE = 'where'")), QStringLiteral("NOWHERE = ''"));
    // The blank left by the removed word explains the two spaces after AND in the expected text.
    EXPECT_TRUE(Construye("OC", QStringLiteral("where CUENTA = 'P1'"))
                    .contains(QStringLiteral("(ANULADA = 0) AND  CUENTA = 'P1' ORDER BY")));
    // "NP" is one of the kinds that do not drop the word, so the condition goes into the statement
    // as the caller wrote it.
    EXPECT_TRUE(Construye("NP", QStringLiteral("where CUENTA = 'P1'")).contains(QStringLiteral("where CUENTA")));
    // A blank condition on the kinds that always joined it leaves no dangling AND, and runs.
    for (const char* clave : {"RM/PENDIENTES_COMPRAS", "OT/PENDIENTES"}) {
        const QString sql = Construye(clave, QStringLiteral("  "));
        // Two and three spaces are both looked for, because the blanks of the condition itself
        // could widen the gap between AND and ORDER.
        EXPECT_FALSE(sql.contains(QStringLiteral("AND  ORDER")) || sql.contains(QStringLiteral("AND   ORDER"))) << clave;
        Corre(sql);
    }
}

TEST_F(ConsultaCptes_, VigenciaDePresupuestos) {
    // Thirty days back from the server date of 15 March 2024: fifteen lead to 29 February, a leap
    // year, and fifteen more to the 14th. FechaSQL writes the date in the form this engine takes,
    // so the expected text does not depend on it.
    const QString corte = QStringLiteral(" and fecha >= '") + db->FechaSQL(QDateTime(QDate(2024, 2, 14), QTime(0, 0))) +
                          QStringLiteral("' ");
    const struct {
        const char* vigencia;
        // Tells whether a cut-off is expected at all. A blank, a zero, a negative number and a
        // text that is no number each leave the quotes without an age limit.
        bool corta;
    } casos[] = {{"30", true}, {"29.6", true}, {" ", false}, {"0", false}, {"-5", false}, {"treinta", false}};
    for (const auto& c : casos) {
        const AjustesConsultaCptes a = Ajustes(" ", " ", " ", c.vigencia, " ");
        // The corpus has separate statements for quotes with and without a caller's condition, so
        // the cut-off is checked in both.
        for (const QString& filtro : {QString(), kCuenta}) {
            const QString sql = Construye("PR/PENDIENTES", filtro, QString(), QString(), a);
            EXPECT_EQ(sql.contains(corte), c.corta) << c.vigencia;   // 29.6 rounds to 30 days
            // Looks for any cut-off, whatever its date. Without it, a wrong date in a case that
            // expects none would pass the check above.
            EXPECT_EQ(sql.contains(QStringLiteral(" and fecha >= ")), c.corta) << c.vigencia;
            Corre(sql);
        }
    }
    // Only the quotes dated on or after the cut-off come back.
    Ejecuta("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, FINALIZADA, ANULADA) "
            "VALUES ('PR', '0001000000001', 'C00123', '2024-02-13 00:00:00', 0, 0)");
    // This quote is dated exactly at the cut-off, midnight included, and must be kept; the one
    // before it is a day older and must go. Together they pin the comparison to "on or after".
    Ejecuta("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, FINALIZADA, ANULADA) "
            "VALUES ('PR', '0001000000002', 'C00123', '2024-02-14 00:00:00', 0, 0)");
    for (const QString& filtro : {QString(), kCuenta}) {
        QString sql = Construye("PR/PENDIENTES", filtro, QString(), QString(), Ajustes(" ", " ", " ", "30", " "));
        Recordset rs;
        db->AbrirRecordset(sql, rs);
        QStringList vistos;
        for (; !rs.Eof(); rs.MoveNext()) vistos << rs.Texto(QStringLiteral("IDCOMPROBANTE")).trimmed();
        EXPECT_EQ(vistos, QStringList{QStringLiteral("0001000000002")}) << sql.toStdString();
    }
}

// The code is matched in any letter case, as "np" shows, and an unknown one such as "XX" gets a
// general set of titles and not an empty list. The order matters as much as the words, because the
// titles name the columns of the list by position.
TEST_F(ConsultaCptes_, Encabezados) {
    const struct {
        const char* codigo;
        QStringList titulos;
    } casos[] = {
        {"RM-T", {"ID", "COMPROBANTE", "COMPLEMENTO", "FECHA", "CUENTA"}},
        {"np", {"FECHA", "COMPROBANTE", "ID", "NOMBRE", "Referencia", "IMPORTE"}},
        {"NCPE", {"FECHA", "COMPROBANTE", "PROVEEDOR", "NOMBRE", "CONCEPTO", "IMPORTE"}},
        {"PR", {"FECHA", "COMPROBANTE", "NOMBRE", "ID", "Referencia", "IMPORTE"}},
        {"T3", {"Nº Int.", "FECHA", "COMPROBANTE", "ID", "FH Envio", "FH Recep"}},
        {"OC", {"FECHA", "PROVEEDOR", "COMPROBANTE", "IMPORTE", "COMENTARIOS", "Inf. Recepción"}},
        {"XX", {"FECHA", "COMPROBANTE", "CUENTA", "NOMBRE", "CONCEPTO", "IMPORTE"}},
    };
    for (const auto& c : casos) {
        QStringList t;
        for (const EncabezadoCptes& e : EncabezadosCptes(QString::fromUtf8(c.codigo))) t << e.titulo;
        EXPECT_EQ(t, c.titulos) << c.codigo;
    }
}
