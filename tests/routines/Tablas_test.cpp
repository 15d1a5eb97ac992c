// Code tables and small checks: row tests, tax ids, typed columns of a statement, currencies,
// VAT rates, the printing of a document's ledger entries, task amounts and files.
#include <QComboBox>
#include <QFile>
#include <QWidget>

#include "access/Configuracion.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "common/ImpresionReportesRegistro.h"
#include "platform/report/ImpresionReportes.h"
#include "ui/ModListas.h"
#include "platform/utilidades/Identidad.h"
#include "routines/CorpusSentencias.h"
#include "routines/ModSentenciasSQL.h"
#include "routines/ModTablas.h"
#include "common/Literales.h"

namespace {

using literales::C;

// Runs the code table lookups and small validators against rows that the tests insert, and
// compares their results and often the SQL they issued. Construidas gives the statements logged
// since the last LimpiaSentencias, so the log is cleared just before the calls under test. SetUp
// seeds the document types that decide which numbers are checked as tax ids. Error boxes are
// answered by guion: the answer has to be queued before the call that shows the box, and several
// tests end by checking that no box appeared.
class Tablas : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        // The inserts below need the database that the base prepares. A skip or a fatal failure
        // there does not stop this function by itself.
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecuta("INSERT INTO TA_TIPODOCUMENTO (CODIGO, DESCRIPCION) VALUES ('  96', 'DNI')");
        // The description is in lower case with spaces around it, and the tests still expect it to
        // be recognised as the CUIT type. The two CUIL rows carry dots, which must not matter
        // either.
        Ejecuta("INSERT INTO TA_TIPODOCUMENTO (CODIGO, DESCRIPCION) VALUES ('  80', ' cuit ')");
        Ejecuta("INSERT INTO TA_TIPODOCUMENTO (CODIGO, DESCRIPCION) VALUES ('  86', 'c.u.i.l.')");
        Ejecuta("INSERT INTO TA_TIPODOCUMENTO (CODIGO, DESCRIPCION) VALUES ('  87', 'CUIL.')");
        // Drops the seeding statements from the log, so that a test starts with an empty one.
        LimpiaSentencias();
    }
    void TearDown() override {
        BaseDePrueba::TearDown();
    }
};

// The number is checked only when the type is a CUIT or CUIL one; for other types, and for codes
// missing from the table, whatever is given passes. Dashes, dots, slashes and spaces are skipped,
// and exactly eleven digits must remain.
TEST_F(Tablas, ValidaCuit) {
    struct Caso { const char* numero; const char* tipo; bool valido; };
    // The first ten digits are multiplied by 5 4 3 2 7 6 5 4 3 2 and added up. For 3071234567 the
    // sum is 142, the remainder by 11 is 10, and the check digit is 11 - 10 = 1. For 3371234567
    // the sum is 154, the remainder is 0 and so is the digit. For 2000000001 the sum is 12 and the
    // remainder 1, which no single digit can express, so both endings are refused.
    const Caso casos[] = {
        {"30712345671", "80", true},
        {"30-71234567-1", "80", true},
        {"30.71234567.1", "80", true},
        {"30/71234567/1", "80", true},
        {"30 71234567 1", "80", true},
        {"30-71234567-2", "80", false},       // wrong check digit
        {"20-17654321-4", "80", true},
        {"20-17654321-3", "80", false},
        {"27284567892", "86", true},           // CUIL
        {"27284567893", "86", false},
        {"27284567892", "87", true},
        {"30712345671", "  80", true},
        {"307123456710", "80", false},         // eleven digits, no more
        {"3071234567100", "80", false},
        {"30712345671000", "80", false},       // too long
        {"3071234567-1x", "80", false},        // a letter is no digit to skip
        {"30712345a671", "80", false},
        {"00000000000", "80", false},          // sum 0 passes the digit; no CUIT is all zeros
        {"12-71234567-3", "80", false},        // right check digit, a kind the authority does not issue
        {"99-71234567-1", "80", false},
        {"33-71234567-0", "80", true},
        {"24-00000000-7", "80", true},
        {"20000000011", "80", false},          // remainder 1 would need a check digit of 10
        {"20000000010", "80", false},
        {"3071234567", "80", false},           // ten digits
        {"0000000000", "80", false},           // ten digits whose sum would pass
        {"", "80", false},
        {"---", "80", false},
        {"12345678", "96", true},              // a DNI number is taken as it is
        {"cualquier cosa", "96", true},
        {"30712345672", "XX", true},           // a type not in the table is no CUIT
        {"30712345672", "1' OR '1'='1", true},
    };
    for (const Caso& c : casos) EXPECT_EQ(ValidaCuit(C(c.numero), C(c.tipo)), c.valido) << c.numero << " " << c.tipo;
    // A wrong number is reported through the result alone; telling the operator is left to the
    // caller.
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

TEST_F(Tablas, TiposDeDocumento) {
    // Codes are stored padded to four characters, but callers may pass them bare or with other
    // spacing.
    for (const char* t : {"80", "86", "87", " 80 "}) EXPECT_TRUE(EsDocumentoCuitCuil(C(t))) << t;
    for (const char* t : {"96", "99", ""}) EXPECT_FALSE(EsDocumentoCuitCuil(C(t))) << t;
    // The stored code is '  80'; the result comes back without its padding.
    EXPECT_EQ(CargaTiposDocumento(), QStringLiteral("80"));
    EXPECT_TRUE(Construidas().contains(corpus_sentencias::Sentencia(QStringLiteral("CargaTiposDocumento"))));
    Ejecuta("DELETE FROM TA_TIPODOCUMENTO WHERE CODIGO = '  80'");
    EXPECT_EQ(CargaTiposDocumento(), QString());   // CUIL is not the CUIT type
    Ejecuta("DELETE FROM TA_TIPODOCUMENTO");
    EXPECT_EQ(CargaTiposDocumento(), QString());
}

// The type code decides how the value enters the statement, and the exact text is checked for
// each. Code 8 compares quoted text with the trimmed column, 5 and 3 write the leading number of
// the value, 7 takes a date literal, and 99 puts the value in as it stands.
TEST_F(Tablas, BuscaEnTabla) {
    Ejecuta("INSERT INTO V_TA_TAREAS (IDTAREA, DESCRIPCION, HORASESTIMADAS, MODIFICAVALOR) VALUES ('  01', 'FLETE', 12, 1)");
    struct Caso {
        const char* valor;
        const char* campo;
        QVariant tipo;
        const char* condicion;
        bool resultado;
        const char* sentencia;
    };
    // Only the column is trimmed, so " flete " with its spaces finds nothing while "flete" finds
    // FLETE. In "12,5abc" the number ends at the comma and the statement compares with 12. With no
    // column and no value the condition is used alone, and WHERE is added unless the condition
    // already begins with it.
    const Caso casos[] = {
        {" flete ", "DESCRIPCION", 8, "", false,
         "SELECT * FROM V_TA_TAREAS  with(nolock)  WHERE LTRIM(RTRIM(DESCRIPCION)) =' flete '"},
        {"flete", "DESCRIPCION", 8, "", true, "SELECT * FROM V_TA_TAREAS  with(nolock)  WHERE LTRIM(RTRIM(DESCRIPCION)) ='flete'"},
        {"FLE'TE", "DESCRIPCION", 8, "", false,
         "SELECT * FROM V_TA_TAREAS  with(nolock)  WHERE LTRIM(RTRIM(DESCRIPCION)) ='FLE''TE'"},
        {"12,5abc", "HORASESTIMADAS", 5, "", true, "SELECT * FROM V_TA_TAREAS  with(nolock)  WHERE HORASESTIMADAS = 12"},
        {"12 ", "HORASESTIMADAS", 3, "", true, "SELECT * FROM V_TA_TAREAS  with(nolock)  WHERE HORASESTIMADAS = 12"},
        {" 12 ", "HORASESTIMADAS", 99, "", true, "SELECT * FROM V_TA_TAREAS  with(nolock)  WHERE HORASESTIMADAS =  12 "},
        {"", "", 8, "MODIFICAVALOR = 1", true, "SELECT * FROM V_TA_TAREAS with(nolock)   WHERE MODIFICAVALOR = 1"},
        {"", "", 8, " where MODIFICAVALOR = 0", false, "SELECT * FROM V_TA_TAREAS with(nolock)    where MODIFICAVALOR = 0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sentencia);
        // Cleared for each case, so that the last statement belongs to this call and not to an
        // earlier one.
        LimpiaSentencias();
        EXPECT_EQ(BuscaEnTabla(QStringLiteral("V_TA_TAREAS"), C(c.valor), C(c.campo), nullptr, c.tipo, C(c.condicion)),
                  c.resultado);
        // Calling last() on an empty list is undefined in Qt, so the test has to stop here if
        // nothing was logged.
        ASSERT_FALSE(Construidas().isEmpty());
        EXPECT_EQ(Construidas().last(), C(c.sentencia));
    }
    EXPECT_TRUE(guion->mostrados().isEmpty());

    // The corpus shapes: a date literal of the caller, re-quoted safely.
    Ejecuta("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, [NUMERO ASIENTO], SECUENCIA, FECHA) "
            "VALUES ('FC', '0001', '00000001', 'A', '1.1.01', 12, 1, 1, '14/12/2024')");
    LimpiaSentencias();
    // The date arrives already wrapped in quotes, and the statement must still carry a single pair
    // of them.
    EXPECT_TRUE(BuscaEnTabla(QStringLiteral("MV_ASIENTOS"), QStringLiteral("'14/12/2024'"), QStringLiteral("FECHA"), nullptr, 7));
    EXPECT_EQ(Construidas().last(), QStringLiteral("SELECT * FROM MV_ASIENTOS  with(nolock)  WHERE FECHA = '14/12/2024' "));
    // Text after the date stays part of the value and never becomes a condition of its own;
    // otherwise 1=1 would match the row and give true.
    EXPECT_FALSE(BuscaEnTabla(QStringLiteral("MV_ASIENTOS"), QStringLiteral("'14/12/2024' OR 1=1 OR ''='"), QStringLiteral("FECHA"),
                              nullptr, 7));

    // A recordset given stays open on the row, and is closed and opened again by the next call.
    Recordset rs;
    ASSERT_TRUE(BuscaEnTabla(QStringLiteral("V_TA_TAREAS"), QStringLiteral("FLETE"), QStringLiteral("DESCRIPCION"), &rs, 8));
    EXPECT_EQ(rs.Texto(QStringLiteral("IDTAREA")), QStringLiteral("  01"));
    EXPECT_FALSE(BuscaEnTabla(QStringLiteral("V_TA_TAREAS"), QStringLiteral("OTRA"), QStringLiteral("DESCRIPCION"), &rs, 8));
    // The recordset is open even when no row matched. A caller has to look at the result or at
    // Eof, because the state says nothing about a match.
    EXPECT_EQ(rs.State(), Recordset::adStateOpen);
    EXPECT_TRUE(rs.Eof());
}

TEST_F(Tablas, BuscaEnTablaMuestraSusErrores) {
    // No type code: the box of the routine; Abort leaves with false.
    guion->Responde(dlg::vbAbort);
    // No type code is passed, and the default one leads to the error box instead of a search.
    EXPECT_FALSE(BuscaEnTabla(QStringLiteral("V_TA_TAREAS"), QStringLiteral("1"), QStringLiteral("IDTAREA")));
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_EQ(guion->mostrados().first().titulo, QStringLiteral("Aviso al Operador"));
    EXPECT_EQ(guion->mostrados().first().botones, dlg::vbCritical | dlg::vbAbortRetryIgnore);
    // A table that does not exist: Retry runs the step again, then Abort.
    guion->Responde(dlg::vbRetry).Responde(dlg::vbAbort);
    EXPECT_FALSE(BuscaEnTabla(QStringLiteral("NO_EXISTE"), QStringLiteral("1"), QStringLiteral("X"), nullptr, 8));
    // One box from the first part, one for the missing table and one more after Retry, so the
    // failed step really ran again.
    EXPECT_EQ(guion->mostrados().size(), 3);
    EXPECT_EQ(guion->pendientes(), 0);
}

// The column's own type in the database, not a mark from the caller, decides the literal. The call
// also rewrites the column name it was given: brackets are removed, so [IDTIPO] comes back as
// IDTIPO.
TEST_F(Tablas, AgregaCampoSegunTipo) {
    struct Caso { const char* campo; const char* valor; const char* nombre; const char* sql; };
    // IDTIPO is four wide, so "1" is padded on the left to '   1', while "AB" is not a number and
    // stays unpadded. Blank text in that column becomes Null. For SUSPENDIDO "N" gives 0, and the
    // other words tried give 1. A date that does not exist, such as 31/02/2024, is written as
    // Null.
    const Caso casos[] = {
        {"IDTIPO", "1", "IDTIPO", "'   1'"},                 // a short column: fitted to its width
        {"[IDTIPO]", "AB", "IDTIPO", "'AB'"},
        {"IDTIPO", "   ", "IDTIPO", "Null"},
        {"DESCRIPCION", "  TORNILLO 1/2  ", "DESCRIPCION", "'TORNILLO 1/2'"},   // a long one: trimmed
        {"DESCRIPCION", "LLAVE O'BRIEN", "DESCRIPCION", "'LLAVE OBRIEN'"},
        {"CODIGOBARRA", "7791234567893", "CODIGOBARRA", "'            7791234567893'"},
        {"SUSPENDIDO", "N", "SUSPENDIDO", "'0'"},
        {"SUSPENDIDO", "si", "SUSPENDIDO", "'1'"},
        {"SUSPENDIDO", "cualquiera", "SUSPENDIDO", "'1'"},
        {"PRECIO", "12,5", "PRECIO", "12.5"},
        {"PUNTOPEDIDO", "3", "PUNTOPEDIDO", "3"},
        {"ID", "7", "ID", "7"},
        {"FHALTA", "31/02/2024", "FHALTA", "Null"},
        {"FHALTA", "14/12/2026", "FHALTA", "'14/12/2026'"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo + std::string(" ") + c.valor);
        QString campo = C(c.campo), valor = C(c.valor);
        AgregaCampoSegunTipo(QStringLiteral("V_MA_ARTICULOS"), campo, valor, true);
        EXPECT_EQ(campo, C(c.nombre));
        ASSERT_EQ(gCamposSQL.size(), 1);
        EXPECT_EQ(gCamposSQL.last().Campo, C(c.nombre));
        EXPECT_EQ(gCamposSQL.last().Valor, C(c.sql));
    }
    // Without restarting the list grows; the technicians program names the picture otherwise.
    identidad::FijaNombreArchivoPrograma(QStringLiteral("ZelquorTecnicos"));
    QString campo = QStringLiteral("RutaImagen"), valor = QStringLiteral("c:\\fotos\\a.jpg");
    AgregaCampoSegunTipo(QStringLiteral("V_MA_ARTICULOS"), campo, valor);
    // One column was left by the last case of the loop and this one was added without the restart
    // flag, which makes two.
    ASSERT_EQ(gCamposSQL.size(), 2);
    EXPECT_EQ(gCamposSQL.last().Campo, QStringLiteral("Fotografia"));
    EXPECT_EQ(gCamposSQL.last().Valor, QStringLiteral("'c:\\fotos\\a.jpg'"));
    // The list is shared by the whole program, so it is emptied here for whatever runs next.
    gCamposSQL.clear();

    // Table and column are given in lower case to show that the lookup ignores case.
    const TipoColumnaADO t = db->gCnn().TipoColumna(QStringLiteral("v_ma_articulos"), QStringLiteral("idtipo"));
    EXPECT_EQ(t.tipo, 200);
    // This is the width that the padding of IDTIPO above relies on.
    EXPECT_EQ(t.largo, 4);
    // A column that is not there gives type 0 instead of an error.
    EXPECT_EQ(db->gCnn().TipoColumna(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("NO_HAY")).tipo, 0);
}

TEST_F(Tablas, CargaMonedas) {
    // Code 2 is inserted before code 1, so the order expected below comes from the query and not
    // from the inserts.
    Ejecuta("INSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION) VALUES ('   2', ' dolares ')");
    Ejecuta("INSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION) VALUES ('   1', 'Pesos')");
    Ejecuta("INSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION) VALUES ('   3', NULL)");
    QWidget ventana;
    // The window is the parent and deletes the combo when it goes out of scope.
    auto* combo = new QComboBox(&ventana);
    // A leftover entry, to prove that the combo is emptied even when currencies are switched off.
    combo->addItem(QStringLiteral("VIEJO"));

    // With the flag off the combo is hidden and cleared, and the table is not read at all.
    gUsaMultilesMonedas = false;
    LimpiaSentencias();
    CargaMonedas(combo);
    // isHidden is the useful question here: the window is never shown, so isVisible would be false
    // in both halves of the test.
    EXPECT_TRUE(combo->isHidden());
    EXPECT_EQ(combo->count(), 0);
    EXPECT_TRUE(Construidas().filter(QStringLiteral("TA_MONEDAS")).isEmpty());

    gUsaMultilesMonedas = true;
    CargaMonedas(combo);
    EXPECT_FALSE(combo->isHidden());
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("PESOS"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("DOLARES"));
    // A currency with a Null description still takes its place as a blank entry, so the count
    // matches the rows.
    EXPECT_EQ(combo->itemText(2), QString());
    EXPECT_EQ(combo->currentText(), QStringLiteral("PESOS"));
    EXPECT_TRUE(Construidas().contains(corpus_sentencias::Sentencia(QStringLiteral("CargaMonedas"))));

    Ejecuta("DELETE FROM TA_MONEDAS");
    CargaMonedas(combo);
    EXPECT_EQ(combo->count(), 0);
    // With no rows there is nothing to select, and the index must be -1 rather than 0.
    EXPECT_EQ(combo->currentIndex(), -1);
}

TEST_F(Tablas, AlicuotasDeIVA) {
    // Settings are stored as text, and both a point and a comma have to be read as the decimal
    // mark.
    const char* ajustes[][2] = {{"PIVA", "21"}, {"PIVAREC", "10.5"}, {"PIVADIF", "10,7"}, {"PIVADIF1", "27"}, {"PIVADIF2", "2.5"}};
    for (const auto& a : ajustes) GrabaAjusteAdministrador(C(a[0]), C(a[1]));
    struct Caso { float tasa; bool valida; };
    // 10.7f is not the same number as the double 10.7, so an exact comparison between the two
    // would refuse a valid rate. The tolerance must stay small, though: 21.0001 is already another
    // rate. Zero is not valid unless a setting holds it.
    const Caso casos[] = {{21.0f, true}, {10.5f, true}, {10.7f, true}, {27.0f, true}, {2.5f, true},
                          {19.0f, false}, {10.6f, false}, {0.0f, false}, {21.0001f, false}};
    for (const Caso& c : casos) EXPECT_EQ(EsAlicuotaIVAValida(c.tasa), c.valida) << c.tasa;
}

TEST_F(Tablas, ImprimeLosAsientosDelComprobante) {
    GrabaAjusteAdministrador(QStringLiteral("NOMBRE"), QStringLiteral("DISTRIBUIDORA DEMO S.A."));
    // Seven rows make four ledger entries. Entries 15 and 16 belong to the document and date asked
    // for first, the latter with period 0; entry 20 has a later date, and entry 21 belongs to
    // another document number.
    const char* filas[] = {
        "('FC', '0001', '00001234', 'A', '1.2.01', 12, 15, 1, 2024, '14/12/2024', 'D', 1210)",
        "('FC', '0001', '00001234', 'A', '4.1.01', 12, 15, 2, 2024, '14/12/2024', 'H', 1000)",
        "('FC', '0001', '00001234', 'A', '2.1.04', 12, 15, 3, 2024, '14/12/2024', 'H', 210)",
        "('FC', '0001', '00001234', 'A', '1.1.01', 12, 16, 1, 0, '14/12/2024', 'D', 1210)",
        "('FC', '0001', '00001234', 'A', '1.2.01', 12, 16, 2, 0, '14/12/2024', 'H', 1210)",
        "('FC', '0001', '00001234', 'A', '1.2.01', 12, 20, 1, 2024, '15/12/2024', 'D', 5)",
        "('FC', '0001', '00001235', 'A', '1.2.01', 12, 21, 1, 2024, '14/12/2024', 'D', 5)",
    };
    for (const char* f : filas)
        Ejecuta(QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, [NUMERO ASIENTO], "
                               "SECUENCIA, PERIODO, FECHA, [DEBE-HABER], IMPORTE) VALUES ") + C(f));
    auto* registro = &RegistraReporteDePrueba();
    // A reference to the live list, so each later call appends to it and it has to be cleared
    // between calls.
    QList<PedidoReporte>& pedidos = registro->Pedidos;
    LimpiaSentencias();
    // The document id is cut by position: 0001 is the branch, 00001234 the number and A the
    // letter. It yields one print request per entry, not per row.
    ImprimeAsientosCpte(QStringLiteral("FC"), QStringLiteral("000100001234A"), QStringLiteral("14/12/2024"), false);

    QString esperada = corpus_sentencias::Sentencia(QStringLiteral("ImprimeAsientosCpte"));
    // The corpus text carries this prefix and the statement as built does not.
    esperada.remove(QStringLiteral("@ADMIN_"));
    EXPECT_TRUE(Construidas().contains(esperada));
    ASSERT_EQ(pedidos.size(), 2);
    // Puts the longer selection first, so the checks do not depend on the order in which the
    // entries were requested.
    std::sort(pedidos.begin(), pedidos.end(),
              [](const auto& a, const auto& b) { return a.Seleccion.size() > b.Seleccion.size(); });
    EXPECT_EQ(pedidos[0].Seleccion,
              QStringLiteral("{MV_ASIENTOS.PERIODO} = '2024' AND {MV_ASIENTOS.TC} = 'FC' AND {MV_ASIENTOS.SUCURSAL} = '0001' AND "
                             "{MV_ASIENTOS.NUMERO} = '00001234' AND {MV_ASIENTOS.LETRA} = 'A' AND {MV_ASIENTOS.MES_OPERATIVO} = 12 "
                             "AND {MV_ASIENTOS.NUMERO ASIENTO} = 15"));
    // With period 0 the selection names just the four keys of the document and leaves out period,
    // month and entry number.
    EXPECT_EQ(pedidos[1].Seleccion,
              QStringLiteral("{MV_ASIENTOS.TC} = 'FC' AND {MV_ASIENTOS.SUCURSAL} = '0001' AND {MV_ASIENTOS.NUMERO} = '00001234' "
                             "AND {MV_ASIENTOS.LETRA} = 'A'"));
    for (const PedidoReporte& p : pedidos) {
        EXPECT_EQ(p.Reporte, QStringLiteral("Asientos"));
        EXPECT_TRUE(p.Subreportes.value(0).isEmpty());
        EXPECT_EQ(p.Destino, gReporte().DestinoVentana());
        EXPECT_EQ(p.Valores, (QStringList{QStringLiteral("EMPRESA = 'DISTRIBUIDORA DEMO S.A.'"), QStringLiteral("ENQUEMONEDA = '1'"), {}, {}, {}}));
    }
    pedidos.clear();
    // The date leaves only entry 20, hence one request. The true flag switches to the report by
    // cost centre, which brings a subreport with it.
    ImprimeAsientosCpte(QStringLiteral("FC"), QStringLiteral("000100001234A"), QStringLiteral("15/12/2024"), true);
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].Reporte, QStringLiteral("AsientoCCosto"));
    EXPECT_EQ(pedidos[0].Subreportes.value(0), QStringLiteral("AsientoSueldosCC"));
    pedidos.clear();
    ImprimeAsientosCpte(QStringLiteral("FC"), QStringLiteral("000100009999A"), QStringLiteral("14/12/2024"), false);
    // A document without entries asks for nothing and shows no message.
    EXPECT_TRUE(pedidos.isEmpty());
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

TEST_F(Tablas, PuedeModificarImporte) {
    Ejecuta("INSERT INTO V_TA_TAREAS (IDTAREA, DESCRIPCION, MODIFICAVALOR) VALUES ('  01', 'MANO DE OBRA', 1)");
    Ejecuta("INSERT INTO V_TA_TAREAS (IDTAREA, DESCRIPCION, MODIFICAVALOR) VALUES ('  02', 'FLETE', 0)");
    Ejecuta("INSERT INTO V_TA_TAREAS (IDTAREA, DESCRIPCION, MODIFICAVALOR) VALUES ('  03', 'ARMADO', NULL)");
    LimpiaSentencias();
    EXPECT_TRUE(PuedeModificarImporte(QStringLiteral("01")));
    EXPECT_EQ(Construidas().last(), corpus_sentencias::Sentencia(QStringLiteral("PuedeModificarImporte")));
    // Spaces around the code do not matter; the stored one is padded to four characters.
    EXPECT_TRUE(PuedeModificarImporte(QStringLiteral(" 01 ")));
    EXPECT_FALSE(PuedeModificarImporte(QStringLiteral("02")));
    EXPECT_FALSE(PuedeModificarImporte(QStringLiteral("99")));
    // The apostrophe is handled as part of the code, so the search simply finds nothing instead of
    // breaking the statement.
    EXPECT_FALSE(PuedeModificarImporte(QStringLiteral("0'1")));
    // Has to come before the Null case, which does show a box.
    EXPECT_TRUE(guion->mostrados().isEmpty());
    // A task whose flag is Null is reported under the routine's name.
    guion->Responde(dlg::vbAbort);
    // A Null flag is not taken as 0. It goes through the error box, and false is returned only
    // after Abort.
    EXPECT_FALSE(PuedeModificarImporte(QStringLiteral("03")));
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_TRUE(guion->mostrados().first().titulo.contains(QStringLiteral("PuedeModificarImporte")));
}

TEST_F(Tablas, ArchivosYSeries) {
    const QString archivo = carpeta.filePath(QStringLiteral("existe.txt"));
    {
        // The file object lives in its own block, so it is closed and its content written before
        // the checks run.
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    EXPECT_TRUE(ExisteArchivo(archivo));
    // A folder exists on disk but does not count as a file.
    EXPECT_FALSE(ExisteArchivo(carpeta.path()));
    EXPECT_FALSE(ExisteArchivo(carpeta.filePath(QStringLiteral("no.txt"))));
    EXPECT_FALSE(ExisteArchivo(QString()));

    // Spaces, the character 255, the null character and the line break are all removed from around
    // the serial number, leaving L001.
    EXPECT_EQ(LimpiaSeparadorSerie(QString(QStringLiteral(" L001")) + QChar(255) + QChar(0) + QStringLiteral("\n ")),
              QStringLiteral("L001"));
    // An empty variant, as a column without a value would give, becomes empty text.
    EXPECT_EQ(LimpiaSeparadorSerie(QVariant()), QString());
}

}  // namespace
