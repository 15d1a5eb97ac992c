// The report call's selection, sort fields and formula texts: what is accepted becomes bound
// SQL over the form's main table, anything else is an error naming the formula.
#include <gtest/gtest.h>

#include <QSet>

#include "common/BaseDePrueba.h"
#include "printing/output/FuenteDatosConexion.h"
#include "printing/output/ImpresionPrueba.h"
#include "printing/output/SeleccionReporte.h"

namespace {

using salida::ColumnaReal;

// A main table AUX_MV_CPTE with text columns and one number column, as a resolver sees it.
std::optional<ColumnaReal> Columna(const QString& tabla, const QString& campo) {
    // Names are held in upper case because the field is upper-cased before the lookup; a name
    // added here in lower case would not be found.
    static const QSet<QString> texto{QStringLiteral("USUARIO"), QStringLiteral("TC"), QStringLiteral("IDCOMPROBANTE"),
                                     QStringLiteral("IDARTICULO")};
    // The table is compared without regard to case, so "Aux_MV_CPte" resolves like the plain name.
    // A table that doesn't resolve gives nullopt, which the rejected case "{OTRA.TC} = 'A'" relies
    // on to become an error.
    if (tabla.compare(QLatin1String("AUX_MV_CPTE"), Qt::CaseInsensitive) != 0) return std::nullopt;
    const QString c = campo.toUpper();
    // The name goes back already in double quotes, which is how it shows in the expected SQL. The
    // flag marks a text column: with true, the number in "TC = 12" is bound as the text "12".
    if (texto.contains(c)) return ColumnaReal{QLatin1Char('"') + c + QLatin1Char('"'), true};
    // With the flag false the number is bound as a number: "IDCOMPLEMENTO = 0" expects 0LL, not
    // "0".
    if (c == u"IDCOMPLEMENTO" || c == u"ID") return ColumnaReal{QLatin1Char('"') + c + QLatin1Char('"'), false};
    return std::nullopt;
}

// A table of selection formulas, each with the SQL and the bound values it must become. The values
// stand in the order of the question marks, so a new case needs as many values as its SQL has
// marks.
TEST(SeleccionReporte, FormasAceptadas) {
    struct Caso {
        const char* formula;
        const char* sql;
        QVariantList valores;
    } casos[] = {
        {"", "", {}},
        {"   ", "", {}},
        {"{AUX_MV_CPTE.USUARIO} = 'CAJA01|vendedor1' AND {AUX_MV_CPTE.TC} = 'FC' AND {AUX_MV_CPTE.IDCOMPROBANTE} = "
         "'000100000001A'",
         "(\"USUARIO\" = ? AND \"TC\" = ? AND \"IDCOMPROBANTE\" = ?)",
         {QStringLiteral("CAJA01|vendedor1"), QStringLiteral("FC"), QStringLiteral("000100000001A")}},
        // Table name in another case, "and" in lower case, a number on a number column.
        {" {Aux_MV_CPte.TC} = 'CBCT' and {aux_mv_cpte.IDCOMPLEMENTO} = 0", "(\"TC\" = ? AND \"IDCOMPLEMENTO\" = ?)",
         {QStringLiteral("CBCT"), 0LL}},
        // A number compared with a text column is its text.
        {"{AUX_MV_CPTE.TC} = 12", "\"TC\" = ?", {QStringLiteral("12")}},
        // Doubled apostrophes are one apostrophe of the value.
        {"{AUX_MV_CPTE.USUARIO} = 'PC|O''BRIEN'", "\"USUARIO\" = ?", {QStringLiteral("PC|O'BRIEN")}},
        // The article conditions of a family ticket, OR-joined in parentheses.
        {"{AUX_MV_CPTE.TC} = 'NP' AND ( {AUX_MV_CPTE.IDARTICULO}='A1' or  {AUX_MV_CPTE.IDARTICULO}='B 2' )",
         "(\"TC\" = ? AND (\"IDARTICULO\" = ? OR \"IDARTICULO\" = ?))",
         {QStringLiteral("NP"), QStringLiteral("A1"), QStringLiteral("B 2")}},
        {"(({AUX_MV_CPTE.TC} = 'OT')) and ({AUX_MV_CPTE.IDCOMPROBANTE} = '000100000001X' )",
         "(\"TC\" = ? AND \"IDCOMPROBANTE\" = ?)", {QStringLiteral("OT"), QStringLiteral("000100000001X")}},
        // A text that reads as SQL stays a value.
        {"{AUX_MV_CPTE.TC} = 'X'' OR ''1''=''1'", "\"TC\" = ?", {QStringLiteral("X' OR '1'='1")}},
    };
    // The last case traced: inside the outer apostrophes the text is X'' OR ''1''=''1, each
    // doubled apostrophe becomes one, and the whole X' OR '1'='1 is bound as the one value of "TC"
    // = ?. Nothing of it reaches the SQL text.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.formula);
        const salida::CondicionSql r = salida::TraduceSeleccion(QString::fromUtf8(c.formula), Columna);
        // The SQL is compared letter by letter, so the parentheses count. One comparison has none,
        // a joined list gets one pair, and redundant pairs in the formula vanish: "((TC)) and
        // (IDCOMPROBANTE)" comes out as a single flat list.
        EXPECT_EQ(r.sql, QString::fromUtf8(c.sql));
        EXPECT_EQ(r.valores, c.valores);
    }
}

// Formulas outside the accepted grammar: other operators, NOT, column against column, text left
// over after a complete condition, unclosed quotes or braces, unresolved names and numbers that
// don't parse. None may be translated in part.
TEST(SeleccionReporte, FormasRechazadasNombranLaFormula) {
    const char* formulas[] = {
        "{AUX_MV_CPTE.TC} <> 'FC'",
        "{AUX_MV_CPTE.TC} = 'FC' AND NOT {AUX_MV_CPTE.ID} = 1",
        "{AUX_MV_CPTE.TC} = 'FC",                           // text not closed
        "{AUX_MV_CPTE.TC} = 'F'C'",                         // lone apostrophe
        "{AUX_MV_CPTE.TC} = 'FC' OR 1=1",
        "{AUX_MV_CPTE.TC} = 'FC'; DELETE FROM AUX_MV_CPTE",
        "({AUX_MV_CPTE.TC} = 'FC'",                         // parenthesis not closed
        "{AUX_MV_CPTE.TC} = 'FC')",
        "{AUX_MV_CPTE.TC} = 'FC' AND",
        "{AUX_MV_CPTE.TC}",
        "{AUX_MV_CPTE.TC} = {AUX_MV_CPTE.USUARIO}",
        "{AUX_MV_CPTE.NOEXISTE} = 'A'",                     // column the table lacks
        "{OTRA.TC} = 'A'",                                  // table the database lacks
        "{AUX_MV_CPTE} = 'A'",
        "{AUX_MV_CPTE.TC = 'A'",
        "{AUX_MV_CPTE.ID} = 1.2.3",
        "{AUX_MV_CPTE.ID} = 99999999999999999999",          // past 64 bits
    };
    for (const char* f : formulas) {
        SCOPED_TRACE(f);
        const QString formula = QString::fromUtf8(f);
        // The call's result is dropped because the error text is what counts here. The helper runs
        // the lambda and hands that text back.
        const QString m = prueba_salida::Error([&] { salida::TraduceSeleccion(formula, Columna); });
        // The whole formula must appear in the message, not just the piece that failed, so the
        // user can find it in the call.
        EXPECT_TRUE(m.contains(formula)) << m.toStdString();
    }
}

// Sort fields are written as a sign and a column in braces; the sign is required and gives the
// direction.
TEST(SeleccionReporte, CamposDeOrden) {
    // A list holding one empty text means no sorting, the same as the empty list on the next line.
    // Other calls in these tests pass {QString()} in that sense.
    EXPECT_EQ(salida::TraduceOrden({QString()}, Columna), QString());
    EXPECT_EQ(salida::TraduceOrden({}, Columna), QString());
    // Three entries give two terms: "+" becomes ASC, the empty one in the middle is skipped
    // without leaving a stray comma, and " -" becomes DESC in spite of its leading blank.
    EXPECT_EQ(salida::TraduceOrden({QStringLiteral("+{Aux_Mv_Cpte.ID}"), QString(), QStringLiteral(" -{AUX_MV_CPTE.TC}")}, Columna),
              QStringLiteral("\"ID\" ASC, \"TC\" DESC"));
    // In turn: no sign, no braces, a column the table lacks, another table, and text after the
    // closing brace.
    for (const char* malo : {"{AUX_MV_CPTE.ID}", "+AUX_MV_CPTE.ID", "+{AUX_MV_CPTE.NADA}", "+{V_MV_CPTE.ID}", "+{AUX_MV_CPTE.ID} DESC"}) {
        SCOPED_TRACE(malo);
        const QString m = prueba_salida::Error([&] { salida::TraduceOrden({QString::fromUtf8(malo)}, Columna); });
        EXPECT_TRUE(m.contains(QString::fromUtf8(malo).trimmed())) << m.toStdString();
    }
}

// Formula texts have the shape name = 'value' and are gathered in a hash that the caller owns.
// Keys are the names in upper case, so lookups must use upper case too.
TEST(SeleccionReporte, TextosDeFormulas) {
    QHash<QString, QString> f;
    // Eight texts go in, one of them empty. Unlike in a selection, a lone apostrophe inside the
    // value is accepted: 'D'ALESSIO HNOS' and 'D''ALESSIO S.A.' both keep one apostrophe.
    salida::LeeFormulas({QStringLiteral("NombreEmpresa = 'D'ALESSIO HNOS'"), QStringLiteral("CodigoPostal='DUPLICADO' "),
                         QStringLiteral("EMPRESA = 'D''ALESSIO S.A.'"), QStringLiteral("Condicion IVA= 'IVA:Responsable Inscripto'"),
                         QStringLiteral("ENQUEMONEDA = 1"), QStringLiteral("PieDePagina = '       '"), QString(),
                         QStringLiteral("Localidad= ''")},
                        f);
    EXPECT_EQ(f.value(QStringLiteral("NOMBREEMPRESA")), QStringLiteral("D'ALESSIO HNOS"));
    EXPECT_EQ(f.value(QStringLiteral("CODIGOPOSTAL")), QStringLiteral("DUPLICADO"));
    EXPECT_EQ(f.value(QStringLiteral("EMPRESA")), QStringLiteral("D'ALESSIO S.A."));
    EXPECT_EQ(f.value(QStringLiteral("CONDICION IVA")), QStringLiteral("IVA:Responsable Inscripto"));
    // A value without apostrophes is taken as its plain text.
    EXPECT_EQ(f.value(QStringLiteral("ENQUEMONEDA")), QStringLiteral("1"));
    // Blanks between the apostrophes belong to the value and are kept; blanks outside them, as
    // after 'DUPLICADO', are dropped.
    EXPECT_EQ(f.value(QStringLiteral("PIEDEPAGINA")), QStringLiteral("       "));
    // Presence is checked apart from the value, since value() of a missing key also gives an empty
    // text and the next line alone couldn't tell the two cases apart.
    EXPECT_TRUE(f.contains(QStringLiteral("LOCALIDAD")));
    EXPECT_EQ(f.value(QStringLiteral("LOCALIDAD")), QString());
    // Eight texts less the empty one: it adds no entry and raises no error.
    EXPECT_EQ(f.size(), 7);
    // A later text of the same name wins: the call's own over the list's.
    salida::LeeFormulas({QStringLiteral("Encabezado = 'ORIGINAL'")}, f);
    // The name differs in case from the one before, yet it must replace that entry and not add a
    // second.
    salida::LeeFormulas({QStringLiteral("encabezado='TRIPLICADO'")}, f);
    EXPECT_EQ(f.value(QStringLiteral("ENCABEZADO")), QStringLiteral("TRIPLICADO"));
    // A text without "=" is an error, and so is one with no name before the "=" on the next line.
    EXPECT_TRUE(prueba_salida::Error([&] { salida::LeeFormulas({QStringLiteral("sin igual")}, f); }).contains(QLatin1String("sin igual")));
    EXPECT_TRUE(prueba_salida::Error([&] { salida::LeeFormulas({QStringLiteral(" = 'x'")}, f); }).contains(QLatin1String("= 'x'")));
}

// The same over the real schema: the database's own tables and columns, values bound.
class FuenteDatosReporte : public BaseDePrueba {
protected:
    // The parameters begin with the user, while the INSERT begins with TC, so the values are
    // swapped on the way in. They are all const char*, and the compiler won't notice a call with
    // two of them exchanged. IDCOMPLEMENTO is fixed at 0, which the selections below count on.
    void Fila(const char* usuario, const char* tc, const char* id, const char* tipo, const char* col1) {
        Ejecuta(QStringLiteral("INSERT INTO AUX_MV_CPTE (TC, USUARIO, TIPO, IDCOMPROBANTE, IDCOMPLEMENTO, COLUMNA1) "
                               "VALUES (%1, %2, %3, %4, 0, %5)")
                    .arg(db->SQLValue(QString::fromUtf8(tc)), db->SQLValue(QString::fromUtf8(usuario)),
                         db->SQLValue(QString::fromUtf8(tipo)), db->SQLValue(QString::fromUtf8(id)),
                         db->SQLValue(QString::fromUtf8(col1))));
    }
    // Lists COLUMNA1 of the rows in the order the source gives them, so one comparison checks both
    // the selection and the sorting.
    QStringList Columna1(salida::FuenteDatosConexion& f) {
        QStringList r;
        for (const reporte::Fila& x : f.FilasPrincipales(QStringLiteral("aux_mv_cpte")))
            r << x.value(QStringLiteral("COLUMNA1")).toString();
        return r;
    }
};

// Of the five rows three belong to the wanted document and user. The third differs in the document
// number and the fourth in the user, so a condition that got lost would let one of them in.
TEST_F(FuenteDatosReporte, SeleccionYOrdenSobreLaTablaReal) {
    Fila("CAJA01|vendedor1", "FC", "000100000001A", "", "encabezado");
    Fila("CAJA01|vendedor1", "FC", "000100000001A", "IN", "art1");
    Fila("CAJA01|vendedor1", "FC", "000100000002A", "IN", "otro documento");
    Fila("CAJA02|otro", "FC", "000100000001A", "IN", "otro usuario");
    Fila("CAJA01|vendedor1", "FC", "000100000001A", "IN", "art2");
    const QSqlDatabase bd = db->gCnn().bd();
    // Rows in the order written; the user key compared as the engine compares texts.
    {
        // The user is written in another case than in the rows and must still match. The only sort
        // field is empty, so the rows have to come back as inserted.
        salida::FuenteDatosConexion f(bd, QStringLiteral("AUX_MV_CPTE"),
                                      QStringLiteral("{AUX_MV_CPTE.USUARIO} = 'caja01|VENDEDOR1' AND {AUX_MV_CPTE.TC} = 'FC' AND "
                                                     "{AUX_MV_CPTE.IDCOMPROBANTE} = '000100000001A'"),
                                      {QString()});
        EXPECT_EQ(Columna1(f), (QStringList{QStringLiteral("encabezado"), QStringLiteral("art1"), QStringLiteral("art2")}));
    }
    // The document tables' key columns stand for the print rows' own; sort fields first.
    {
        // TC, IDCOMPROBANTE and IDCOMPLEMENTO are asked of V_MV_CPTE, a table this test writes no
        // row to; they must be read from the print rows themselves. Descending COLUMNA1 turns
        // art1, art2 into art2, art1.
        salida::FuenteDatosConexion f(bd, QStringLiteral("Aux_Mv_Cpte"),
                                      QStringLiteral(" {V_MV_CPTE.TC} = 'FC' AND {V_MV_CPTE.IDCOMPROBANTE} = '000100000001A' AND "
                                                     "{V_MV_CPTE.IDCOMPLEMENTO} = 0 AND {Aux_MV_CPte.USUARIO} = 'CAJA01|vendedor1'"),
                                      {QStringLiteral("-{AUX_MV_CPTE.COLUMNA1}")});
        EXPECT_EQ(Columna1(f), (QStringList{QStringLiteral("encabezado"), QStringLiteral("art2"), QStringLiteral("art1")}));
    }
    // A value that reads as SQL selects nothing and changes nothing.
    {
        salida::FuenteDatosConexion f(bd, QStringLiteral("AUX_MV_CPTE"), QStringLiteral("{AUX_MV_CPTE.TC} = 'FC'' OR ''1''=''1'"), {});
        EXPECT_TRUE(Columna1(f).isEmpty());
    }
    // Still the five rows inserted above, so the selections have removed or added none.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM AUX_MV_CPTE")).toInt(), 5);
    // Refused before any row is read: another table's column that is no document key, an
    // unknown column, an unknown main table.
    const struct {
        // The main table, its selection, and the piece of text the error must contain.
        const char* tabla;
        const char* seleccion;
        const char* nombra;
    } malos[] = {
        {"AUX_MV_CPTE", "{V_MV_CPTE.USUARIO} = 'x'", "{V_MV_CPTE.USUARIO} = 'x'"},
        {"AUX_MV_CPTE", "{AUX_MV_CPTE.NUMERO} = 'x'", "{AUX_MV_CPTE.NUMERO} = 'x'"},
        {"NO_HAY_TABLA", "", "NO_HAY_TABLA"},
    };
    for (const auto& m : malos) {
        SCOPED_TRACE(m.seleccion);
        const QString e = prueba_salida::Error([&] {
            // Building the object is enough to raise the error; FilasPrincipales is not called.
            salida::FuenteDatosConexion f(bd, QString::fromUtf8(m.tabla), QString::fromUtf8(m.seleccion), {});
        });
        EXPECT_TRUE(e.contains(QString::fromUtf8(m.nombra))) << e.toStdString();
    }
}

// Two ledger entries that differ in account, side and entry number. The entry number's column has
// a blank in its name, which the formula writes inside the braces without further quoting.
TEST_F(FuenteDatosReporte, CampoConBlancoYNumeros) {
    Ejecuta(QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, [NUMERO ASIENTO], "
                           "SECUENCIA, PERIODO, FECHA, [DEBE-HABER], IMPORTE) VALUES "
                           "('FC', '0001', '00000125', 'A', '1.1.01', 3, 125, 1, 2024, '14/12/2024', 'D', 1210)"));
    Ejecuta(QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, [NUMERO ASIENTO], "
                           "SECUENCIA, PERIODO, FECHA, [DEBE-HABER], IMPORTE) VALUES "
                           "('FC', '0001', '00000125', 'A', '4.1.01', 3, 126, 1, 2024, '14/12/2024', 'H', 1210)"));
    // PERIODO is compared with a quoted '2024' although it was inserted as a number. Of the
    // conditions, the entry number 125 is the one that separates the first entry from the second,
    // 126.
    salida::FuenteDatosConexion f(db->gCnn().bd(), QStringLiteral("MV_ASIENTOS"),
                                  QStringLiteral("{MV_ASIENTOS.PERIODO} = '2024' AND {MV_ASIENTOS.TC} = 'FC' AND "
                                                 "{MV_ASIENTOS.MES_OPERATIVO} = 3 AND {MV_ASIENTOS.NUMERO ASIENTO} = 125"),
                                  {QStringLiteral("+{MV_ASIENTOS.CUENTA}")});
    const QList<reporte::Fila> filas = f.FilasPrincipales(QStringLiteral("MV_ASIENTOS"));
    // Two rows here would mean the condition on the entry number had no effect. The assertion also
    // guards the index on the next line.
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(filas[0].value(QStringLiteral("CUENTA")).toString().trimmed(), QStringLiteral("1.1.01"));
}

TEST_F(FuenteDatosReporte, FilasEnlazadasYColumnasDelDocumento) {
    Fila("CAJA01|vendedor1", "FC", "000100000001A", "IN", "art1");
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IMPORTE, NOMBRE) "
                           "VALUES ('FC', '000100000001A', 0, 1234.5, 'D''ALESSIO HNOS')"));
    Ejecuta(QStringLiteral("INSERT INTO AUX_MV_CPTEQR (USUARIO, TC, IDCOMPROBANTE, MUESTRA_LOGO) "
                           "VALUES ('CAJA01|VENDEDOR1', 'FC', '000100000001A', 'IZ')"));
    // The last argument asks for columns of the document's own table. They come back within the
    // main row under "TABLE.COLUMN" in upper case, even for the one requested in lower case.
    salida::FuenteDatosConexion f(db->gCnn().bd(), QStringLiteral("AUX_MV_CPTE"), QString(), {},
                                  {QStringLiteral("V_MV_CPTE.NOMBRE"), QStringLiteral("v_mv_cpte.importe")});
    const QList<reporte::Fila> filas = f.FilasPrincipales(QStringLiteral("AUX_MV_CPTE"));
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(filas[0].value(QStringLiteral("V_MV_CPTE.NOMBRE")).toString().trimmed(), QStringLiteral("D'ALESSIO HNOS"));
    EXPECT_DOUBLE_EQ(filas[0].value(QStringLiteral("V_MV_CPTE.IMPORTE")).toDouble(), 1234.5);
    // The pairs are joined as conditions on the linked table. The user here ends in "vendedor1"
    // and the stored one in "VENDEDOR1", so this comparison ignores case as well.
    const auto qr = f.FilasEnlazadas(QStringLiteral("aux_mv_cpteqr"), {{QStringLiteral("USUARIO"), QStringLiteral("CAJA01|vendedor1")},
                                                                       {QStringLiteral("TC"), QStringLiteral("FC")},
                                                                       {QStringLiteral("IDCOMPROBANTE"), QStringLiteral("000100000001A")}});
    ASSERT_EQ(qr.size(), 1);
    EXPECT_EQ(qr[0].value(QStringLiteral("MUESTRA_LOGO")).toString(), QStringLiteral("IZ"));
    // No matching row is an empty list, not an error; a column the linked table lacks is an error
    // that names it.
    EXPECT_TRUE(f.FilasEnlazadas(QStringLiteral("AUX_MV_CPTEQR"), {{QStringLiteral("TC"), QStringLiteral("NC")}}).isEmpty());
    EXPECT_TRUE(prueba_salida::Error([&] { f.FilasEnlazadas(QStringLiteral("AUX_MV_CPTEQR"), {{QStringLiteral("NADA"), 1}}); })
                    .contains(QLatin1String("NADA")));
    EXPECT_TRUE(prueba_salida::Error([&] {
                    // A requested document column that doesn't exist fails on construction, before
                    // any row is asked for.
                    salida::FuenteDatosConexion g(db->gCnn().bd(), QStringLiteral("AUX_MV_CPTE"), QString(), {},
                                                  {QStringLiteral("V_MV_CPTE.NOHAY")});
                }).contains(QLatin1String("V_MV_CPTE.NOHAY")));
}

}  // namespace
