// The lookup object: the statement of every path, each one run in the list window; the state
// it leaves; the catalogue as it is found on disk.
#include <QDialog>

#include "lookup/ComunConsultas.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/Lib_FrmCons3.h"
#include "montaje/Montaje.h"
#include "common/Literales.h"

namespace {

using literales::C;

// Fixture for the lookup tests: each test gets the demo database, the default catalogue and two
// small objects created on the spot. A typical test sets state on the shared object from
// gConsultas(), calls ConsultaSearch, then compares SentenciaEjecutada and what the dialogue
// script recorded.
class ClsCons3 : public ConDemoYCatalogo {
protected:
    void SetUp() override {
        ConDemoYCatalogo::SetUp();
        // An ASSERT that fails in the base SetUp only returns from that function, so the check is
        // repeated here. Without it the CREATE statements would run against a setup that never
        // finished.
        if (IsSkipped() || HasFatalFailure()) return;
        // T_PRUEBA and v_mv_mutuales share ID, CODIGO and FECHAHORA_GRABACION on purpose. The
        // cases below expect ID and FECHAHORA_GRABACION to be dropped for T_PRUEBA and kept for
        // v_mv_mutuales, so the difference can only come from the name.
        Ejecuta("CREATE TABLE T_PRUEBA (ID INTEGER, CODIGO VARCHAR(10), DESCRIPCION VARCHAR(40), FECHAHORA_GRABACION VARCHAR(20))");
        Ejecuta("INSERT INTO T_PRUEBA VALUES (1, 'A', 'PRIMERO', '2026-12-14')");
        Ejecuta("INSERT INTO T_PRUEBA VALUES (2, 'B', 'SEGUNDO', '2026-12-14')");
        // A view of its own columns in place of the schema's table of that name.
        BorraTabla(QStringLiteral("v_mv_mutuales"), true);
        Ejecuta("CREATE TABLE v_mv_mutuales (ID INTEGER, CODIGO VARCHAR(10), FECHAHORA_GRABACION VARCHAR(20))");
        DaLecturaACajeros(QStringLiteral("T_PRUEBA"));
        DaLecturaACajeros(QStringLiteral("v_mv_mutuales"));
    }
};

// One call to ConsultaSearch and its expected result. The search column and the condition appear
// twice because both are in-out arguments: the value passed in and the value found afterwards.
struct Caso {
    const char* nombre;
    const char* sql;
    // Empty lets the lookup choose the sort column; otherwise this one goes into ORDER BY, as
    // CODIGO does in the MA_CUENTAS case.
    const char* campoBusqueda;
    const char* where;
    // When not empty it is run exactly as given, and the condition is still handed back in
    // brackets although the statement does not contain it.
    const char* opcional;
    // Copied to gUsarMascarasConsultas; false makes the lookup ignore the catalogue.
    bool mascaras;
    const char* texto;           // the statement shown
    const char* campoDespues;    // the search column handed back
    const char* whereDespues;    // the condition handed back
};

// Spacing is part of the comparison. A condition such as CODIGO = 'A' is wrapped with a blank on
// each side of its brackets and then placed between parts that carry blanks of their own, which
// explains the double and triple spaces in the expected texts.
TEST_F(ClsCons3, CadaCaminoArmaSuSentenciaYLaEjecuta) {
    // Three shapes can be told apart in the expected text. A table with a catalogue entry gets TOP
    // and with(nolock); a table without one, or with the catalogue switched off, gets TOP but no
    // hint; a complete SELECT gets neither TOP nor ORDER BY, and its condition comes back with the
    // WHERE included.
    const Caso casos[] = {
        {"default entry, no condition of its own: inactive accounts left out", "VT_CLIENTES", "", "", "", true,
         "SELECT TOP 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES  with(nolock)  WHERE Dada_De_Baja = 0 ORDER BY RAZON_SOCIAL",
         "RAZON_SOCIAL", ""},
        {"table found ignoring case, named as the catalogue spells it", "ma_cuentas", "", "", "", true,
         "SELECT TOP 1000 DESCRIPCION,CODIGO FROM MA_CUENTAS  with(nolock)  ORDER BY DESCRIPCION", "DESCRIPCION", ""},
        {"articles through their lookup view", "V_MA_ARTICULOS", "", "", "", true,
         "SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  WHERE SUSPENDIDO = 0 ORDER BY DESCRIPCION",
         "DESCRIPCION", ""},
        {"the caller's condition replaces the default one", "V_MA_ARTICULOS", "", "IDFAMILIA = '   1'", "", true,
         "SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  WHERE  (IDFAMILIA = '   1')  ORDER BY DESCRIPCION",
         "DESCRIPCION", " (IDFAMILIA = '   1') "},
        {"a condition with its own WHERE loses it", "VT_CLIENTES", "", " WHERE CODIGO <> 'CLI00001'", "", true,
         "SELECT TOP 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES  with(nolock)  WHERE  (CODIGO <> 'CLI00001')  ORDER BY RAZON_SOCIAL",
         "RAZON_SOCIAL", " (CODIGO <> 'CLI00001') "},
        {"a condition in brackets stays as it is", "MA_CUENTAS", "CODIGO", "(TITULO = 0)", "", true,
         "SELECT TOP 1000 DESCRIPCION,CODIGO FROM MA_CUENTAS  with(nolock)  WHERE (TITULO = 0) ORDER BY CODIGO", "CODIGO",
         "(TITULO = 0)"},
        {"a one-character condition stays as it is and is used", "V_TA_VENDEDORES", "", " ", "", true,
         "SELECT TOP 1000 NOMBRE,IDVENDEDOR FROM V_TA_VENDEDORES  with(nolock)  ORDER BY NOMBRE", "NOMBRE", " "},
        {"complete statement: the article view is rewritten and the condition appended", "SELECT IDARTICULO, DESCRIPCION FROM V_MA_ARTICULOS",
         "", "IDFAMILIA = '   1'", "", true,
         "SELECT IDARTICULO, DESCRIPCION FROM VT_MA_ARTICULOS WHERE  (IDFAMILIA = '   1') ", "", " WHERE  (IDFAMILIA = '   1') "},
        {"complete statement over the stock view keeps the article table",
         "SELECT A.IDARTICULO, S.CANTIDADUD FROM V_MA_ARTICULOS A LEFT JOIN Stk_Stock_UDKG S ON S.IDARTICULO = A.IDARTICULO", "", "",
         "", true, "SELECT A.IDARTICULO, S.CANTIDADUD FROM V_MA_ARTICULOS A LEFT JOIN Stk_Stock_UDKG S ON S.IDARTICULO = A.IDARTICULO",
         "", ""},
        {"complete statement with a caller's WHERE", "select DESCRIPCION,CODIGO from MA_CUENTAS ", "", " WHERE TITULO = 0", "", true,
         "select DESCRIPCION,CODIGO from MA_CUENTAS  WHERE  (TITULO = 0) ", "", " WHERE  (TITULO = 0) "},
        {"no entry, fixed columns of the units", "V_TA_UNIDAD", "", "", "", true,
         "SELECT TOP 1000 Descripcion,IdUnidad FROM V_TA_UNIDAD  ORDER BY IdUnidad", "IdUnidad", ""},
        {"catalogue not in use: fixed columns of the depots", "V_TA_DEPOSITO", "", "", "", false,
         "SELECT TOP 1000 Descripcion,Unidad,IdDeposito FROM V_TA_DEPOSITO  ORDER BY IdDeposito", "IdDeposito", ""},
        {"the probe: kept columns in reverse order, sorted by the description", "T_PRUEBA", "", "", "", true,
         "SELECT TOP 1000 DESCRIPCION,CODIGO FROM T_PRUEBA  ORDER BY DESCRIPCION", "DESCRIPCION", ""},
        {"the probe with a condition", "T_PRUEBA", "", "CODIGO = 'A'", "", true,
         "SELECT TOP 1000 DESCRIPCION,CODIGO FROM T_PRUEBA WHERE   (CODIGO = 'A')  ORDER BY DESCRIPCION", "DESCRIPCION",
         " (CODIGO = 'A') "},
        {"the probe keeps the key and time columns of the named views", "v_mv_mutuales", "", "", "", true,
         "SELECT TOP 1000 FECHAHORA_GRABACION,CODIGO,ID FROM v_mv_mutuales  ORDER BY FECHAHORA_GRABACION", "FECHAHORA_GRABACION", ""},
        {"an optional statement replaces the built one", "T_PRUEBA", "", "CODIGO = 'A'", "select DESCRIPCION,CODIGO from T_PRUEBA ", true,
         "select DESCRIPCION,CODIGO from T_PRUEBA ", "", " (CODIGO = 'A') "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The script accumulates everything shown, so a new one is needed for the window and box
        // counts to refer to this case alone.
        NuevoGuion();
        Consultas& k = gConsultas();
        // Set on every pass because the lookup object outlives the case: the depots case turns it
        // off, and the probe cases after it need it on again.
        k.gUsarMascarasConsultas = c.mascaras;
        // Named variables, since the lookup writes the chosen column and the bracketed condition
        // back into them.
        QString campo = C(c.campoBusqueda), donde = C(c.where);
        k.ConsultaSearch(C(c.sql), nullptr, QString(), campo, donde, C(c.opcional), false, QString());
        EXPECT_EQ(k.SentenciaEjecutada, C(c.texto));
        EXPECT_EQ(campo, C(c.campoDespues));
        EXPECT_EQ(donde, C(c.whereDespues));
        // It ran: the window was shown and no error box came up.
        EXPECT_EQ(Ventanas(), 1);
        EXPECT_TRUE(Cajas().isEmpty()) << Cajas().join(QLatin1Char('\n')).toStdString();
    }
}

// The limit is read on each query: the same object serves all the cases and still follows the
// changed setting.
TEST_F(ClsCons3, LimiteDeFilas) {
    struct L { const char* valor; const char* cabeza; };
    // A missing, zero, negative or non-numeric value falls back to 1000. A fraction is rounded,
    // not cut, so 2.6 gives 3.
    const L casos[] = {{nullptr, "SELECT TOP 1000 "}, {"0", "SELECT TOP 1000 "}, {"abc", "SELECT TOP 1000 "},
                       {"250", "SELECT TOP 250 "}, {"2.6", "SELECT TOP 3 "}, {"-5", "SELECT TOP 1000 "}};
    for (const L& l : casos) {
        SCOPED_TRACE(l.valor ? l.valor : "(none)");
        NuevoGuion();
        // A null value removes the setting instead of storing an empty one, which is how the first
        // case tests its absence.
        Ajuste(QStringLiteral("TopConsArt"), l.valor);
        // Declared inside the loop so that the column written back by one case is not passed to
        // the next as a requested search column.
        QString campo, donde;
        gConsultas().ConsultaSearch(QStringLiteral("V_TA_VENDEDORES"), nullptr, QString(), campo, donde, QString(), false, QString());
        EXPECT_TRUE(gConsultas().SentenciaEjecutada.startsWith(C(l.cabeza))) << gConsultas().SentenciaEjecutada.toStdString();
        EXPECT_TRUE(Cajas().isEmpty());
    }
}

TEST_F(ClsCons3, ElEstadoQuedaLimpioTrasCadaConsulta) {
    Consultas& k = gConsultas();
    // Leftovers of an earlier query, set so that the checks below can tell a real reset from
    // fields that were empty anyway.
    k.CampoDevuelto = QStringLiteral("CODIGO");
    k.CmpsDevueltos << QStringLiteral("RAZON_SOCIAL");
    k.Checks = true;
    k.ValorDevuelto = QStringLiteral("viejo");
    k.Valores = {QStringLiteral("viejo")};
    // The list passed by pointer is the object's own CmpsDevueltos, so the lookup must finish
    // reading it before the reset empties it.
    k.ConsultaSearch(QStringLiteral("VT_CLIENTES"), &k.CmpsDevueltos, QString(), QString(), QString(), QString(), false, QString());
    EXPECT_TRUE(k.CampoDevuelto.isEmpty());
    EXPECT_TRUE(k.CmpsDevueltos.isEmpty());
    EXPECT_FALSE(k.Checks);
    // Compared as text, so a null value and an empty string both pass.
    EXPECT_EQ(k.ValorDevuelto.toString(), QString());
    EXPECT_TRUE(k.Valores.isEmpty());
    EXPECT_TRUE(k.SinValores);
    // UsaCantidades is the caller's and stays.
    k.UsaCantidades = true;
    k.ConsultaSearch(QStringLiteral("VT_CLIENTES"), nullptr, QString(), QString(), QString(), QString(), false, QString());
    EXPECT_TRUE(k.UsaCantidades);
}

TEST_F(ClsCons3, UnaSolaColumnaPideConfigurarYNoCambiaNada) {
    // Exactly one column between the bars. The entry is written ahead of the defaults, so it would
    // also win over a default for the same table.
    Catalogo({{QStringLiteral("UNA"), QStringLiteral("V_TA_UNIDAD"), QStringLiteral("|DESCRIPCION|"), QString()}});
    Consultas& k = gConsultas();
    k.CampoDevuelto = QStringLiteral("IDUNIDAD");
    k.CmpsDevueltos << QStringLiteral("DESCRIPCION");
    k.Checks = true;
    k.ValorDevuelto = QStringLiteral("viejo");
    // Cleared first so that finding it empty at the end proves this call recorded no statement.
    k.SentenciaEjecutada.clear();
    k.ConsultaSearch(QStringLiteral("V_TA_UNIDAD"), &k.CmpsDevueltos, QString(), QString(), QString(), QString(), false, QString());
    // Boxes and windows are counted together here, so a size of one also proves that the list
    // window did not open. It is an ASSERT because the next lines index element 0.
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_EQ(guion->mostrados()[0].texto, QStringLiteral("Debe configurar la consulta para esta tabla"));
    EXPECT_EQ(guion->mostrados()[0].titulo, QStringLiteral("Aviso al operador"));
    EXPECT_EQ(guion->mostrados()[0].botones, dlg::vbInformation);
    // Unlike a completed query, this early exit leaves the request and the previous value
    // untouched.
    EXPECT_EQ(k.CampoDevuelto, QStringLiteral("IDUNIDAD"));
    EXPECT_EQ(k.CmpsDevueltos, QStringList{QStringLiteral("DESCRIPCION")});
    EXPECT_TRUE(k.Checks);
    EXPECT_EQ(k.ValorDevuelto.toString(), QStringLiteral("viejo"));
    EXPECT_TRUE(k.SentenciaEjecutada.isEmpty());

    // With a search column the single column is enough.
    NuevoGuion();
    // DESCRIPCION serves both as the only column selected and as the sort column.
    QString campo = QStringLiteral("DESCRIPCION"), donde;
    k.ConsultaSearch(QStringLiteral("V_TA_UNIDAD"), nullptr, QString(), campo, donde, QString(), false, QString());
    EXPECT_EQ(k.SentenciaEjecutada, QStringLiteral("SELECT TOP 1000 DESCRIPCION FROM V_TA_UNIDAD  with(nolock)  ORDER BY DESCRIPCION"));
    EXPECT_TRUE(Cajas().isEmpty());
}

TEST_F(ClsCons3, EntradaSinColumnasYConCondicion) {
    // Conditions have an order of precedence: the entry's own comes first, then the caller's, then
    // the built-in one on inactive accounts. The second entry has its own condition, so neither 1
    // = 1 nor Dada_De_Baja = 0 may appear in its statement.
    Catalogo({{QStringLiteral("T"), QStringLiteral("V_TA_UNIDAD"), QString(), QString()},
              {QStringLiteral("P"), QStringLiteral("VT_PROVEEDORES"), QStringLiteral("|RAZON_SOCIAL|CODIGO|"),
               QStringLiteral("CODIGO <> 'PRO00002'")}});
    Consultas& k = gConsultas();
    QString campo = QStringLiteral("IDUNIDAD"), donde;
    // With no columns in the entry the list becomes *, which leaves no first column to sort by;
    // the caller's IDUNIDAD fills ORDER BY.
    k.ConsultaSearch(QStringLiteral("V_TA_UNIDAD"), nullptr, QString(), campo, donde, QString(), false, QString());
    EXPECT_EQ(k.SentenciaEjecutada, QStringLiteral("SELECT TOP 1000 * FROM V_TA_UNIDAD  with(nolock)  ORDER BY IDUNIDAD"));
    // The entry's condition wins over the caller's.
    campo.clear();
    donde = QStringLiteral("1 = 1");
    k.ConsultaSearch(QStringLiteral("VT_PROVEEDORES"), nullptr, QString(), campo, donde, QString(), false, QString());
    EXPECT_EQ(k.SentenciaEjecutada, QStringLiteral("SELECT TOP 1000 RAZON_SOCIAL,CODIGO FROM VT_PROVEEDORES  with(nolock)  "
                                                   "WHERE CODIGO <> 'PRO00002' ORDER BY RAZON_SOCIAL"));
    // The caller's condition is still bracketed and handed back, even though the statement did not
    // use it.
    EXPECT_EQ(donde, QStringLiteral(" (1 = 1) "));
    // Two, because both queries share one script.
    EXPECT_EQ(Ventanas(), 2);
    EXPECT_TRUE(Cajas().isEmpty());
}

// Records written byte by byte: fill of NULs, of 255 and of blanks; a partial record at the end.
TEST_F(ClsCons3, ElCatalogoSeEncuentraComoEstaEnDisco) {
    // Builds a fixed record of 1202 bytes: name at 0, table at 100, columns at 200, condition at
    // 700, CR LF at 1200. Each replace must write as many bytes as it removes, so the table must
    // fit in 100 bytes and the condition in 500; a longer one would shift whatever follows. The
    // filler applies to the table and the condition, while the columns are padded with blanks.
    auto registro = [](const QByteArray& tabla, char relleno, const QByteArray& campos, const QByteArray& cond = {}) {
        QByteArray r(1202, ' ');
        r.replace(0, 7, "ENTRADA");
        // For V_TA_Tareas, 11 characters, this adds 89 filler bytes. The reader has to strip them
        // or the name would never match.
        QByteArray t = tabla + QByteArray(100 - tabla.size(), relleno);
        r.replace(100, 100, t);
        r.replace(200, campos.size(), campos);
        QByteArray c = cond + QByteArray(500 - cond.size(), relleno);
        r.replace(700, 500, c);
        r[1200] = '\r';
        r[1201] = '\n';
        return r;
    };
    QByteArray todo;
    todo += registro("V_TA_Tareas", '\0', "|Descripcion|IdTarea|");
    todo += registro("MA_CUENTAS", '\xFF', "|CODIGO|DESCRIPCION|", "TITULO = 0");
    // Blanks in front of the name must be stripped as well as those behind it.
    todo += registro("   VT_PROVEEDORES   ", ' ', "|CODIGO|RAZON_SOCIAL|");
    todo += registro("MA_CUENTAS", ' ', "|DESCRIPCION|");       // a later duplicate never serves
    todo += QByteArray("V_TA_VENDEDORES partial");               // a partial tail is no record
    const QString ruta = RutaCatalogoConsultasEscritura();
    QFile f(ruta);
    // Truncating discards the default catalogue written by SetUp, so that only these records can
    // match.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(todo);
    // Closed before any lookup so that buffered bytes reach the disk.
    f.close();
    Apunta();

    struct E { const char* tabla; const char* texto; };
    // The last case shows that the partial tail is ignored: V_TA_VENDEDORES is treated as having
    // no entry, so its columns come from the table itself and there is no with(nolock). The
    // default catalogue would have given NOMBRE,IDVENDEDOR.
    const E casos[] = {
        {"v_ta_tareas", "SELECT TOP 1000 Descripcion,IdTarea FROM V_TA_Tareas  with(nolock)  ORDER BY Descripcion"},
        {"MA_CUENTAS", "SELECT TOP 1000 CODIGO,DESCRIPCION FROM MA_CUENTAS  with(nolock)  WHERE TITULO = 0 ORDER BY CODIGO"},
        {"VT_PROVEEDORES",
         "SELECT TOP 1000 CODIGO,RAZON_SOCIAL FROM VT_PROVEEDORES  with(nolock)  WHERE Dada_De_Baja = 0 ORDER BY CODIGO"},
        {"V_TA_VENDEDORES", "SELECT TOP 1000 DTO_MAXIMO,IDDEPOSITO,NOMBRE,IDVENDEDOR FROM V_TA_VENDEDORES  ORDER BY NOMBRE"},
    };
    for (const E& e : casos) {
        SCOPED_TRACE(e.tabla);
        NuevoGuion();
        gConsultas().ConsultaSearch(C(e.tabla), nullptr, QString(), QString(), QString(), QString(), false, QString());
        EXPECT_EQ(gConsultas().SentenciaEjecutada, C(e.texto));
        EXPECT_TRUE(Cajas().isEmpty()) << Cajas().join(QLatin1Char('\n')).toStdString();
    }

    // No catalogue file: the table name itself reaches the window, which shows it whole.
    QFile::remove(ruta);
    NuevoGuion();
    // The catalogue is still switched on and its path still names the deleted file, because Apunta
    // is not called again. This differs from switching it off, where the fixed columns are used.
    gConsultas().ConsultaSearch(QStringLiteral("V_TA_UNIDAD"), nullptr, QString(), QString(), QString(), QString(), false, QString());
    EXPECT_EQ(gConsultas().SentenciaEjecutada, QStringLiteral("V_TA_UNIDAD"));
    EXPECT_EQ(Ventanas(), 1);
}

TEST_F(ClsCons3, UnaSegundaSentenciaEnElCatalogoSeRechaza) {
    struct R { const char* tabla; const char* campos; const char* condicion; };
    // The extra statement arrives once through the condition and once through a column name, since
    // both texts are copied into the SELECT.
    const R casos[] = {
        {"MA_CUENTAS", "|DESCRIPCION|CODIGO|", "TITULO = 0; DELETE FROM MA_CUENTAS"},
        {"MA_CUENTAS", "|DESCRIPCION|CODIGO FROM MA_CUENTAS; DELETE FROM MA_CUENTAS --|", ""},
    };
    // Taken beforehand so that the comparison after the loop shows that no row was deleted.
    const QVariant antes = Valor("SELECT COUNT(*) FROM MA_CUENTAS");
    for (const R& r : casos) {
        SCOPED_TRACE(r.campos);
        Catalogo({{QStringLiteral("X"), C(r.tabla), C(r.campos), C(r.condicion)}});
        NuevoGuion();
        gConsultas().CampoDevuelto = QStringLiteral("CODIGO");
        gConsultas().ConsultaSearch(C(r.tabla), nullptr, QString(), QString(), QString(), QString(), false, QString());
        // The whole list is compared, so a second box would fail the test too.
        EXPECT_EQ(Cajas(), QStringList{QStringLiteral("La consulta configurada para MA_CUENTAS contiene más de una sentencia y no se ejecuta.")});
        EXPECT_EQ(Ventanas(), 0);
    }
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MA_CUENTAS"), antes);
    // A ";" inside a literal is no second statement.
    Catalogo({{QStringLiteral("X"), QStringLiteral("MA_CUENTAS"), QStringLiteral("|DESCRIPCION|CODIGO|"),
               QStringLiteral("DESCRIPCION <> 'a;b'")}});
    NuevoGuion();
    gConsultas().ConsultaSearch(QStringLiteral("MA_CUENTAS"), nullptr, QString(), QString(), QString(), QString(), false, QString());
    EXPECT_TRUE(Cajas().isEmpty());
    EXPECT_EQ(Ventanas(), 1);
}

// A failed query still resets the request and the old value, in contrast to the single-column
// warning, which keeps them.
TEST_F(ClsCons3, UnaTablaQueNoExisteDaUnAvisoYNingunaLista) {
    Consultas& k = gConsultas();
    k.CampoDevuelto = QStringLiteral("CODIGO");
    k.ValorDevuelto = QStringLiteral("viejo");
    k.ConsultaSearch(QStringLiteral("NO_EXISTE"), nullptr, QString(), QString(), QString(), QString(), false, QString());
    EXPECT_EQ(Cajas().size(), 1);
    EXPECT_EQ(Ventanas(), 0);
    EXPECT_EQ(k.ValorDevuelto.toString(), QString());
    EXPECT_TRUE(k.CampoDevuelto.isEmpty());
}

TEST_F(ClsCons3, LosAjustesSeLeenAlCrearse) {
    Ajuste(QStringLiteral("MostrarStockenConsultas"), "SI");
    Ajuste(QStringLiteral("Stk_Nivel1"), "255");
    Ajuste(QStringLiteral("Stk_Nivel2"), "");
    Ajuste(QStringLiteral("Stk_Nivel3"), nullptr);
    Ajuste(QStringLiteral("UsaConsultaLike"), "si");
    // Must follow the settings above: it drops the current object so that the next gConsultas()
    // builds one that reads them.
    LiberaGConsultas();
    // The fields checked here belong to the concrete class. Casting a pointer gives null on a
    // mismatch, which the ASSERT reports, whereas casting a reference would throw.
    Lib_ClsCons3* k = dynamic_cast<Lib_ClsCons3*>(&gConsultas());
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->MuestraStock, QStringLiteral("SI"));
    EXPECT_EQ(k->StkNivel1.toString(), QStringLiteral("255"));
    // An empty setting and a missing one differ: Stk_Nivel2 is stored empty and reads as 0, while
    // Stk_Nivel3 is removed and reads as a single blank.
    EXPECT_EQ(k->StkNivel2, QVariant(0));
    EXPECT_EQ(k->StkNivel3.toString(), QStringLiteral(" "));
    // Written in lower case above, so the comparison with SI must ignore case.
    EXPECT_TRUE(k->UsaConsultaLike());
    // Read once: a later change is not seen.
    Ajuste(QStringLiteral("UsaConsultaLike"), "NO");
    EXPECT_TRUE(k->UsaConsultaLike());
}

}  // namespace
