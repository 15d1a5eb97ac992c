// The selection grid of the item lookup screen in the database, on the demo company and on
// both engines: model documents saved and loaded back exactly, replaced by name, untouched when
// any statement of the save fails; purchase requests numbered per point of sale, retried past
// numbers other desks took, refused when there is nothing to buy; the membership test.
#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>

#include "access/Conexion.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "items/lookup/BorradorModelos.h"
#include "ledger/numbering/ModNumeracion.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"

namespace {

// Cells as the user types them: the quantity is text with a decimal comma and may be empty.
struct Linea {
    QString codigo, descripcion, unidad, cantidad;
};

class Borrador : public BaseDePrueba {
protected:
    // The constructor runs before SetUp, so the base already finds the flag set when it prepares
    // the database.
    Borrador() { conDemo = true; }
    void SetUp() override {
        BaseDePrueba::SetUp();
        // A skip or a fatal failure inside the base's SetUp returns from that function alone, so
        // it has to be asked about here before the tables are touched.
        if (IsSkipped() || HasFatalFailure()) return;
        // The code under test reads the user and the business unit from these globals; the
        // purchase request tests find both again in the stored header.
        gUsuarioLogeado = QStringLiteral("DEMO");
        gUnegocio = QStringLiteral("   1");
        borrador::InicializaGrilla(grilla);
        // On a clerk's login the server records who wrote each model: the demo's is this user's.
        if (ComoCajero()) Ejecuta(QStringLiteral("INSERT INTO ZQ_AUTOR_MODELO (IDCPTEMODELO, USUARIO) VALUES (1, 'DEMO')"));
    }
    // The lines as the screen gathers them: each in the last row, then an empty row after it.
    void Llena(FlexGrid& g, const QList<Linea>& lineas) {
        for (const Linea& l : lineas) {
            const int f = g.Rows() - 1;
            g.SetTextMatrix(f, ColArt::Codigo, l.codigo);
            g.SetTextMatrix(f, ColArt::Descripcion, l.descripcion);
            g.SetTextMatrix(f, ColArt::Unidad, l.unidad);
            g.SetTextMatrix(f, ColArt::Cantidad, l.cantidad);
            // One empty row is left at the end, as on the screen, so two lines make four rows with
            // the heading. The code under test must cope with that row.
            g.SetRows(g.Rows() + 1);
        }
    }
    // Rows from 1 on as "code|unit|quantity".
    static QStringList Filas(const FlexGrid& g) {
        // The trailing empty row is not filtered out and shows as "||", which lets a test tell an
        // untouched grid from a loaded one.
        QStringList r;
        for (int f = 1; f < g.Rows(); ++f)
            r << g.TextMatrix(f, ColArt::Codigo) + u'|' + g.TextMatrix(f, ColArt::Unidad) + u'|' +
                     g.TextMatrix(f, ColArt::Cantidad);
        return r;
    }
    // A model's stored lines, in the order saved, "code|unit|quantity".
    QStringList LineasGuardadas(int id) {
        // Read straight from the table and not through the loader, so a fault in saving cannot be
        // hidden by a matching one in loading. Quantities go through a double and print with a
        // point: 12,5 in the grid is 12.5 here, and an empty one is 0.
        QSqlQuery q(db->gCnn().bd());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT IDARTICULO, IDUNIDAD, CANTIDAD FROM V_CPTES_MODELO_DET WHERE IDCPTEMODELO = %1 "
                                          "ORDER BY ID")
                               .arg(id)))
            << q.lastError().text().toStdString();
        QStringList r;
        while (q.next())
            r << q.value(0).toString().trimmed() + u'|' + q.value(1).toString().trimmed() + u'|' +
                     QString::number(q.value(2).toDouble());
        return r;
    }
    int Cuenta(const QString& sql) { return Valor(sql).toInt(); }
    // A statement of the program's refused by the engine, as another process's rule would. The
    // rule is the administrator's to make; the desk's own statement meets it.
    void Rechaza(const QString& tabla, const QString& evento, const QString& condicion = QString()) {
        // The trigger and its function have fixed names and are created without replacing, so a
        // test can call this once. A failed ASSERT here leaves this helper only; the caller has to
        // check HasFatalFailure before going on.
        QSqlQuery q(ConexionFixture().bd());
        if (EnPostgres()) {
            // PostgreSQL needs the raising code in a function of its own and the condition in
            // parentheses; the other branch puts RAISE(ABORT) in the trigger body. Both give the
            // same message, so the tests can look for one text on either engine.
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE FUNCTION rechaza() RETURNS trigger AS $$ BEGIN "
                                              "RAISE EXCEPTION 'rechazado por la prueba'; END $$ LANGUAGE plpgsql")))
                << q.lastError().text().toStdString();
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER rechaza BEFORE %1 ON %2 FOR EACH ROW %3 EXECUTE FUNCTION rechaza()")
                                   .arg(evento, tabla, condicion.isEmpty() ? QString() : QStringLiteral("WHEN (%1)").arg(condicion))))
                << q.lastError().text().toStdString();
        } else {
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER rechaza BEFORE %1 ON %2 %3 BEGIN "
                                              "SELECT RAISE(ABORT, 'rechazado por la prueba'); END")
                                   .arg(evento, tabla, condicion.isEmpty() ? QString() : QStringLiteral("WHEN %1").arg(condicion))))
                << q.lastError().text().toStdString();
        }
    }
    FlexGrid grilla;
    // Handed to the save by reference: a save that succeeds clears it, and one refused by the
    // database sets it.
    bool errorEnCampo = false;
};

const QString kSinNombre = QStringLiteral("Debe asignarle un nombre para poder grabar");
const QString kAviso = QStringLiteral("-Puede realizar el seguimiento de su estado desde la opcion Solicitud de Compra!");

// ---- Model documents ------------------------------------------------------------------------

TEST_F(Borrador, GuardaYCargaElModeloTalCual) {
    // The values are picked to break a careless statement: quotes in codes, names and notes,
    // accents, a per cent sign, a semicolon and a very small decimal. The third line has a
    // description but no code and must be dropped; the fourth has no quantity and is stored as 0.
    Llena(grilla, {{"ART0001", "TORNILLO", "UN", "24"},
                   {"O'Brien Ñandú", "Llave d'agua", "KG", "12,5"},
                   {"", "fila sin código", "UN", "3"},
                   {"ART0003", "", "MT", ""},
                   {"ART0005", "", "UN", "0,0001"}});
    const auto g = borrador::ActualizarDatos(grilla, QStringLiteral("  Pedido de O'Higgins año  "),
                                             QStringLiteral(" Lunes: 50% 'urgente'; ñ "), errorEnCampo);
    ASSERT_TRUE(g.grabado) << guion->textos().join(" / ").toStdString();
    EXPECT_TRUE(guion->mostrados().isEmpty());
    EXPECT_FALSE(errorEnCampo);
    EXPECT_EQ(g.idModelo, 2) << "the demo's model is number 1";
    // The outer spaces of the name and the notes are cut before storing; inner ones stay.
    EXPECT_EQ(Valor(QStringLiteral("SELECT NOMBRE FROM V_CPTES_MODELO_CAB WHERE IDCPTEMODELO = 2")).toString(),
              "Pedido de O'Higgins año");
    EXPECT_EQ(Valor(QStringLiteral("SELECT DETALLE FROM V_CPTES_MODELO_CAB WHERE IDCPTEMODELO = 2")).toString(),
              "Lunes: 50% 'urgente'; ñ");
    // The caller passes neither this value nor the next one: the save fills both columns itself.
    EXPECT_EQ(Valor(QStringLiteral("SELECT TCDEFAULT FROM V_CPTES_MODELO_CAB WHERE IDCPTEMODELO = 2")).toString(), "@@@@");
    EXPECT_EQ(Valor(QStringLiteral("SELECT ANCLARALMENU FROM V_CPTES_MODELO_CAB WHERE IDCPTEMODELO = 2")).toString(), "0");
    EXPECT_EQ(LineasGuardadas(2), (QStringList{"ART0001|UN|24", "O'Brien Ñandú|KG|12.5", "ART0003|MT|0", "ART0005|UN|0.0001"}));

    // Loaded into a screen that held something else, the name typed otherwise.
    FlexGrid otra;
    borrador::InicializaGrilla(otra);
    Llena(otra, {{"ART0002", "", "UN", "9"}});
    QList<int> validadas;
    // The search ignores case and outer spaces. The loader makes a line's row the current one
    // before calling the check, because the screen's own validation works on the current row.
    const auto c = borrador::AsignarDatos2(otra, QStringLiteral(" pedido DE o'higgins año"), [&](int fila) {
        EXPECT_EQ(otra.Row(), fila);
        validadas << fila;
        return true;
    });
    ASSERT_TRUE(c.encontrado);
    EXPECT_EQ(c.idModelo, 2);
    // The name comes back as stored and not as typed, so saving again does not change its
    // spelling.
    EXPECT_EQ(c.nombre, "Pedido de O'Higgins año");
    EXPECT_EQ(c.detalle, "Lunes: 50% 'urgente'; ñ");
    EXPECT_EQ(c.lineas, 4);
    EXPECT_TRUE(c.rechazadas.isEmpty());
    EXPECT_EQ(validadas, (QList<int>{1, 2, 3, 4}));
    // The earlier ART0002 row is gone and there is no empty row at the end. Quantities return with
    // a decimal comma, and the empty one comes back as 0.
    EXPECT_EQ(Filas(otra), (QStringList{"ART0001|UN|24", "O'Brien Ñandú|KG|12,5", "ART0003|MT|0", "ART0005|UN|0,0001"}));
    EXPECT_TRUE(guion->mostrados().isEmpty());

    // Saved again from what was loaded, nothing changes.
    const auto otraVez = borrador::ActualizarDatos(otra, c.nombre, c.detalle, errorEnCampo);
    ASSERT_TRUE(otraVez.grabado);
    EXPECT_EQ(otraVez.idModelo, 2);
    EXPECT_EQ(LineasGuardadas(2), (QStringList{"ART0001|UN|24", "O'Brien Ñandú|KG|12.5", "ART0003|MT|0", "ART0005|UN|0.0001"}));
}

// A name already stored keeps its number and has its header and lines replaced; a new name gets
// the highest number plus one. The first save here takes 2, after the demo's 1.
TEST_F(Borrador, ElMismoNombreReemplazaYUnoNuevoTomaElMayorMasUno) {
    Llena(grilla, {{"ART0001", "", "UN", "1"}, {"ART0002", "", "UN", "2"}, {"ART0003", "", "UN", "3"}});
    ASSERT_TRUE(borrador::ActualizarDatos(grilla, QStringLiteral("Semanal"), QStringLiteral("primera"), errorEnCampo).grabado);
    // Lower numbers free do not matter: a new model goes past the highest.
    Ejecuta(QStringLiteral("INSERT INTO V_CPTES_MODELO_CAB (IDCPTEMODELO, NOMBRE) VALUES (7, 'SUELTO')"));

    FlexGrid segunda;
    borrador::InicializaGrilla(segunda);
    Llena(segunda, {{"ART0004", "", "KG", "4,25"}});
    errorEnCampo = true;  // left by a field the user had refused: not this save's failure
    const auto g = borrador::ActualizarDatos(segunda, QStringLiteral("   Semanal  "), QStringLiteral("segunda"), errorEnCampo);
    ASSERT_TRUE(g.grabado) << guion->textos().join(" / ").toStdString();
    EXPECT_FALSE(errorEnCampo);
    EXPECT_EQ(g.idModelo, 2);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_CPTES_MODELO_CAB WHERE NOMBRE = 'Semanal'")), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT DETALLE FROM V_CPTES_MODELO_CAB WHERE IDCPTEMODELO = 2")).toString(), "segunda");
    // The three lines of the first save are gone; the new one does not join them.
    EXPECT_EQ(LineasGuardadas(2), QStringList{"ART0004|KG|4.25"});

    // A grid without lines keeps the header alone.
    FlexGrid vacia;
    borrador::InicializaGrilla(vacia);
    // The name in lower case still reaches model 2, and the lines it had are removed although
    // there is nothing to put in their place.
    ASSERT_TRUE(borrador::ActualizarDatos(vacia, QStringLiteral("semanal"), QString(), errorEnCampo).grabado);
    EXPECT_TRUE(LineasGuardadas(2).isEmpty());
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_CPTES_MODELO_CAB WHERE IDCPTEMODELO = 2")), 1);

    const auto nuevo = borrador::ActualizarDatos(segunda, QStringLiteral("Otro"), QString(), errorEnCampo);
    // The highest number is 7, so the new model is 8, with 3 to 6 left unused.
    EXPECT_EQ(nuevo.idModelo, 8);
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

// A name of spaces counts as empty, and the check stops the save before anything is written: the
// demo's header is still the only one. The text goes both to the box and to the result, so the
// caller can use it without asking the user again.
TEST_F(Borrador, SinNombreNoGraba) {
    Llena(grilla, {{"ART0001", "", "UN", "1"}});
    for (const QString& nombre : {QString(), QStringLiteral("   ")}) {
        const auto g = borrador::ActualizarDatos(grilla, nombre, QStringLiteral("notas"), errorEnCampo);
        EXPECT_FALSE(g.grabado);
        EXPECT_EQ(g.mensaje, kSinNombre);
    }
    ASSERT_EQ(guion->mostrados().size(), 2);
    EXPECT_EQ(guion->mostrados()[0].texto, kSinNombre);
    EXPECT_EQ(guion->mostrados()[0].botones, dlg::vbInformation);
    EXPECT_EQ(guion->mostrados()[0].titulo, "Aviso al operador");
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_CPTES_MODELO_CAB")), 1);
}

TEST_F(Borrador, UnNumeroQueNoCabeNoGraba) {
    // This is the largest 32-bit signed integer, so the highest plus one no longer fits and the
    // save has to stop instead of wrapping round to a negative number.
    Ejecuta(QStringLiteral("INSERT INTO V_CPTES_MODELO_CAB (IDCPTEMODELO, NOMBRE) VALUES (2147483647, 'TOPE')"));
    Llena(grilla, {{"ART0001", "", "UN", "1"}});
    // This failure goes to the box that asks how to go on, so an answer has to be waiting before
    // the save runs.
    guion->Responde(dlg::vbIgnore);
    const auto g = borrador::ActualizarDatos(grilla, QStringLiteral("NUEVO"), QString(), errorEnCampo);
    EXPECT_FALSE(g.grabado);
    EXPECT_TRUE(errorEnCampo);
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_TRUE(guion->mostrados()[0].texto.contains(QLatin1String("Desbordamiento")));
    EXPECT_TRUE(guion->mostrados()[0].titulo.contains(QLatin1String("ACTUALIZAR DATOS")));
    // The demo and TOPE, and below the demo's own three lines: nothing of the new model was left
    // behind.
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_CPTES_MODELO_CAB")), 2);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_CPTES_MODELO_DET")), 3);
}

// Each statement of the save refused in turn, replacing the demo's model: the model stays as it
// was, the error is shown and kept in AUX_ERR.
struct Rechazo {
    const char* nombre;
    const char* tabla;
    const char* evento;
    // The trigger's WHEN on the new row; an empty text refuses every row of the event.
    const char* condicion;
};

// GoogleTest calls this to show the parameter by its name in messages, in place of a dump of its
// bytes.
void PrintTo(const Rechazo& r, std::ostream* os) { *os << r.nombre; }

class BorradorFalla : public Borrador, public ::testing::WithParamInterface<Rechazo> {};

TEST_P(BorradorFalla, ElModeloQuedaComoEstaba) {
    const Rechazo& p = GetParam();
    Rechaza(QString::fromLatin1(p.tabla), QString::fromLatin1(p.evento), QString::fromLatin1(p.condicion));
    if (HasFatalFailure()) return;
    // Counted beforehand so that the check below sees what this save adds, whatever the table
    // already held.
    const int errores = Cuenta(QStringLiteral("SELECT COUNT(*) FROM AUX_ERR"));
    Llena(grilla, {{"ART0002", "", "UN", "5"}, {"ART0004", "", "UN", "7"}});
    // The demo's model under its name in lower case, so the save takes the replacing path and its
    // deletes have rows to meet. A row trigger does not fire when nothing matches.
    const auto g = borrador::ActualizarDatos(grilla, QStringLiteral("pedido semanal"), QStringLiteral("cambiado"), errorEnCampo);
    EXPECT_FALSE(g.grabado);
    EXPECT_TRUE(errorEnCampo);
    ASSERT_EQ(guion->mostrados().size(), 1);
    const dlg::Mostrado& m = guion->mostrados()[0];
    EXPECT_EQ(m.texto, g.mensaje);
    EXPECT_TRUE(m.texto.contains(QLatin1String(" : ")) && m.texto.contains(QLatin1String("rechazado por la prueba")) &&
                m.texto.endsWith(QLatin1String("\r\n")))
        << m.texto.toStdString();
    EXPECT_EQ(m.botones, dlg::vbCritical);
    EXPECT_EQ(m.titulo, "Aviso al Operador!");
    EXPECT_EQ(Valor(QStringLiteral("SELECT DETALLE FROM V_CPTES_MODELO_CAB WHERE IDCPTEMODELO = 1")).toString(),
              "REPOSICION DE LOS LUNES");
    // The save deletes before it inserts, so finding the old notes and lines here shows that the
    // deletes were undone as well.
    EXPECT_EQ(LineasGuardadas(1), (QStringList{"ART0001|UN|24", "ART0003|UN|12.5", "ART0005|UN|6"}));
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_CPTES_MODELO_CAB")), 1);
    // The error row has to outlive the rollback of the save it describes, so it cannot be written
    // inside that transaction.
    ASSERT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM AUX_ERR")), errores + 1);
    // Valor takes the first row, here the newest. The batch is kept whole: ART0004, the last line,
    // is in it even when the first delete was the one refused.
    const QString lote = Valor(QStringLiteral("SELECT SQL FROM AUX_ERR ORDER BY ID DESC")).toString();
    EXPECT_TRUE(lote.startsWith(QLatin1String("BEGIN TRANSACTION ")) && lote.contains(QLatin1String("ART0004")));
    EXPECT_EQ(Valor(QStringLiteral("SELECT DESCRIPCION FROM AUX_ERR ORDER BY ID DESC")).toString().trimmed(), m.texto.trimmed());
    EXPECT_EQ(Valor(QStringLiteral("SELECT PROCESO FROM AUX_ERR ORDER BY ID DESC")).toString(), "ZelquorMain");
    // A level left above zero would keep the transaction open and take in whatever the desk did
    // next.
    EXPECT_EQ(db->gCnn().NivelTransaccion(), 0);
}

// Refusing ART0004 alone lets the new header and ART0002 go in first, so that case has the most to
// undo. The names end up in the test names, where GoogleTest accepts no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(CadaSentencia, BorradorFalla,
                         ::testing::Values(Rechazo{"BorraCabecera", "V_CPTES_MODELO_CAB", "DELETE", ""},
                                           Rechazo{"BorraLineas", "V_CPTES_MODELO_DET", "DELETE", ""},
                                           Rechazo{"InsertaCabecera", "V_CPTES_MODELO_CAB", "INSERT", ""},
                                           Rechazo{"InsertaUltimaLinea", "V_CPTES_MODELO_DET", "INSERT",
                                                   "NEW.IDARTICULO = 'ART0004'"}),
                         [](const auto& i) { return std::string(i.param.nombre); });

// Another user's model: on a clerk's login only its author or an administrator replaces it; the
// save says why, and the model stays as it was.
TEST_F(Borrador, ElModeloDeOtroUsuarioNoSeReemplaza) {
    if (!ComoCajero()) GTEST_SKIP() << "the server records the models' authors on a clerk's login alone";
    // SetUp recorded DEMO as the author of the demo's model; this hands it to someone else while
    // the session stays with DEMO.
    Ejecuta(QStringLiteral("UPDATE ZQ_AUTOR_MODELO SET USUARIO = 'VENDEDOR9' WHERE IDCPTEMODELO = 1"));
    Llena(grilla, {{"ART0002", "", "UN", "5"}});
    const auto g = borrador::ActualizarDatos(grilla, QStringLiteral("pedido semanal"), QStringLiteral("cambiado"), errorEnCampo);
    EXPECT_FALSE(g.grabado);
    EXPECT_TRUE(errorEnCampo);
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_TRUE(guion->mostrados()[0].texto.contains(
        QStringLiteral("El usuario DEMO no puede cambiar ni quitar el modelo 1: es de otro usuario")))
        << guion->mostrados()[0].texto.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT DETALLE FROM V_CPTES_MODELO_CAB WHERE IDCPTEMODELO = 1")).toString(), "REPOSICION DE LOS LUNES");
    EXPECT_EQ(LineasGuardadas(1), (QStringList{"ART0001|UN|24", "ART0003|UN|12.5", "ART0005|UN|6"}));
}

TEST_F(Borrador, CargaConLosRechazosDeLaValidacion) {
    // A negative stored quantity is loaded without its sign: -6 shows as 6 below.
    Ejecuta(QStringLiteral("UPDATE V_CPTES_MODELO_DET SET CANTIDAD = -6 WHERE IDARTICULO = 'ART0005'"));
    // Four lines are put in, more than the model's three, so rows of the old content would show if
    // the grid were not emptied first.
    Llena(grilla, {{"ART0009", "", "UN", "1"}, {"ART0008", "", "UN", "1"}, {"ART0007", "", "UN", "1"}, {"ART0006", "", "UN", "1"}});
    // The screen's check fills the row its own way and refuses an article it no longer has.
    const auto c = borrador::AsignarDatos2(grilla, QStringLiteral("PEDIDO SEMANAL"), [&](int fila) {
        // The check writes a unit and a quantity that differ from the stored ones. The loader has
        // to write its own after the call, or XX and 1 would remain; the description it leaves as
        // the check put it.
        grilla.SetTextMatrix(fila, ColArt::Unidad, QStringLiteral("XX"));
        grilla.SetTextMatrix(fila, ColArt::Cantidad, QStringLiteral("1"));
        grilla.SetTextMatrix(fila, ColArt::Descripcion, QStringLiteral("validada"));
        return grilla.TextMatrix(fila, ColArt::Codigo) != u"ART0003";
    });
    ASSERT_TRUE(c.encontrado);
    EXPECT_EQ(c.nombre, "PEDIDO SEMANAL");
    EXPECT_EQ(c.detalle, "REPOSICION DE LOS LUNES");
    // A refused line is reported by its grid row, yet it stays in the grid with its stored unit
    // and quantity; dropping it is left to the caller.
    EXPECT_EQ(c.rechazadas, QList<int>{2});
    // What the model stored stands over what the check wrote; the previous rows are gone.
    EXPECT_EQ(Filas(grilla), (QStringList{"ART0001|UN|24", "ART0003|UN|12,5", "ART0005|UN|6"}));
    EXPECT_EQ(grilla.TextMatrix(2, ColArt::Descripcion), "validada");
}

TEST_F(Borrador, UnNombreSinModeloNoTocaNada) {
    Llena(grilla, {{"ART0001", "", "UN", "3"}});
    int llamadas = 0;
    // The counter shows whether the check ran at all; its answer is true on any call.
    const auto c = borrador::AsignarDatos2(grilla, QStringLiteral("NO EXISTE"), [&](int) { return ++llamadas > 0; });
    EXPECT_FALSE(c.encontrado);
    EXPECT_EQ(llamadas, 0);
    // The trailing "||" is still there, so the grid was not even laid out again: the model is
    // looked up before the grid is cleared.
    EXPECT_EQ(Filas(grilla), (QStringList{"ART0001|UN|3", "||"}));
    EXPECT_TRUE(guion->mostrados().isEmpty());

    // A model without lines leaves the empty layout, with its name and notes.
    Ejecuta(QStringLiteral("INSERT INTO V_CPTES_MODELO_CAB (IDCPTEMODELO, NOMBRE, DETALLE) VALUES (5, 'VACIO', 'sin lineas')"));
    const auto v = borrador::AsignarDatos2(grilla, QStringLiteral("vacio"), [&](int) { return ++llamadas > 0; });
    EXPECT_TRUE(v.encontrado);
    EXPECT_EQ(v.detalle, "sin lineas");
    EXPECT_EQ(v.lineas, 0);
    EXPECT_EQ(llamadas, 0);
    // The heading and one empty row, the same state a new grid starts from.
    EXPECT_EQ(grilla.Rows(), 2);
    EXPECT_EQ(Filas(grilla), QStringList{"||"});
}

TEST_F(Borrador, ExisteEnBorrador) {
    // One code with trailing spaces and one in lower case: both sides of the comparison have to be
    // trimmed and matched without regard to case.
    Llena(grilla, {{"ART0001   ", "", "UN", "1"}, {"art0002", "", "UN", "1"}});
    const QString cabecera = grilla.TextMatrix(0, ColArt::Codigo);
    // With an empty heading, its case below would only repeat the one for the empty code.
    ASSERT_FALSE(cabecera.isEmpty());
    // The heading's text must not be found, since row 0 is no line. The empty code must not be
    // either, although the last row's cell is empty.
    const struct {
        QString codigo;
        bool esta;
    } casos[] = {{"art0001", true}, {"  ART0002 ", true}, {"ART0003", false}, {cabecera, false}, {"", false}};
    for (const auto& c : casos) EXPECT_EQ(borrador::ExisteEnBorrador(grilla, c.codigo), c.esta) << c.codigo.toStdString();
    // A code changed in its cell is found by its new value only.
    grilla.SetTextMatrix(1, ColArt::Codigo, QStringLiteral("ART0009"));
    EXPECT_FALSE(borrador::ExisteEnBorrador(grilla, QStringLiteral("ART0001")));
    EXPECT_TRUE(borrador::ExisteEnBorrador(grilla, QStringLiteral("art0009")));
}

// ---- Purchase requests ----------------------------------------------------------------------

TEST_F(Borrador, NumeroDeSolicitudPorPuntoDeVenta) {
    // Four digits of point of sale, eight of number and the letter: 41 is the last one taken at
    // 0001, so 42 follows, and 9 at 0007 gives 10. Each point of sale counts on its own.
    Ejecuta(QStringLiteral("INSERT INTO SOLICITUDCPRA (NROSOLICITUD) VALUES ('000100000041X')"));
    Ejecuta(QStringLiteral("INSERT INTO SOLICITUDCPRA (NROSOLICITUD) VALUES ('000700000009X')"));
    // A range of its own for the northern branch's invoices.
    Ejecuta(QStringLiteral("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, UNEGOCIO, LETRAS, A_SUC_DEFAULT, A_ULTIMO_NRO, "
                           "A_NRO_DESDE, A_NRO_HASTA) VALUES ('FC', 9, '   2', 'A', 7, 1, 1, 99999999)"));
    // A value that the numbering must leave alone; it is checked again after all the cases.
    gTalonario = 42;
    const struct {
        const char* unegocio;
        const char* borra;  // numbering rows taken away first
        const char* sucursal;
        const char* numero;
    } casos[] = {
        {"   1", "", "0001", "00000042"},
        {"   2", "", "0007", "00000010"},
        {"   1", "DELETE FROM V_TA_CPTE WHERE CODIGO = 'FC'", "0001", "00000042"},  // the delivery notes' range
        {"   1", "UPDATE V_TA_CPTE SET R_SUC_DEFAULT = 3 WHERE CODIGO = 'RM'", "0003", "00000001"},
        {"   1", "DELETE FROM V_TA_CPTE WHERE CODIGO IN ('FC', 'RM', 'CC')", "0001", "00000042"},
    };
    // The cases build on one another, since what an earlier one removed stays removed. The point
    // of sale comes from the unit's FC row, then from RM when there is none, and is 0001 when no
    // numbering row is left. Point of sale 3 has no requests yet, so it starts at 1.
    for (const auto& c : casos) {
        if (*c.borra) Ejecuta(QString::fromLatin1(c.borra));
        gUnegocio = QString::fromLatin1(c.unegocio);
        QString suc, numero, letra;
        borrador::AsignaNroComprobanteSC(suc, numero, letra);
        EXPECT_EQ(suc, c.sucursal) << c.borra;
        EXPECT_EQ(numero, c.numero) << c.borra;
        EXPECT_EQ(letra, "X");
    }
    EXPECT_EQ(gTalonario, 42) << "the entry window's numbering row stays chosen";
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

TEST_F(Borrador, SolicitudConSusLineasYConsecutivas) {
    // The line with quantity 0 is left out of the request, so two of the three are written.
    Llena(grilla, {{"ART0001", "Tornillo d'acero", "UN", "2"},
                   {"ART0002", "sin cantidad", "UN", "0"},
                   {"ART0003", "Ñandú 50%", "KG", "1,5"}});
    const auto s = borrador::GeneraSolicitudCompra(grilla, QStringLiteral("  urgente: 10% 'ya'; "));
    ASSERT_TRUE(s.generada) << guion->textos().join(" / ").toStdString();
    EXPECT_EQ(s.nroSolicitud, "000100000001X");
    EXPECT_EQ(s.lineas, 2);
    const QString mensaje = QStringLiteral("Se ha generado la Solicitud de Compra nro: 000100000001X\r\n") + kAviso;
    EXPECT_EQ(guion->textos(), QStringList{mensaje});
    EXPECT_EQ(guion->mostrados()[0].botones, dlg::vbOKOnly);
    const auto cabecera = [&](const char* campo) {
        return Valor(QStringLiteral("SELECT %1 FROM SOLICITUDCPRA WHERE NROSOLICITUD = '000100000001X'").arg(QLatin1String(campo)));
    };
    EXPECT_EQ(cabecera("USUARIO").toString(), "DEMO");
    EXPECT_EQ(cabecera("COMENTARIO").toString(), "urgente: 10% 'ya';");
    EXPECT_EQ(cabecera("UNEGOCIO").toString().trimmed(), "1");
    EXPECT_EQ(cabecera("MODO").toString(), "Desde Ventas");
    EXPECT_EQ(cabecera("PROVEEDORSUG").toString(), "");
    EXPECT_TRUE(cabecera("FECHACARGA").toDateTime().isValid());
    // Both dates are the same instant, so they have to come from one reading of the clock.
    EXPECT_EQ(cabecera("FECHACARGA").toDateTime(), cabecera("FECHACOMPROMETIDO").toDateTime());
    QSqlQuery q(db->gCnn().bd());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT SECUENCIA, IDARTICULO, DESCRIPCION, UNIMED, CANTIDAD, ESTADO, USUARIO, PRECIO, "
                                      "CLIENTE, OT FROM SOLICITUDCPRADET ORDER BY SECUENCIA")));
    QStringList lineas;
    while (q.next()) {
        QStringList l;
        for (int i = 0; i < 10; ++i)
            l << (i == 4 || i == 7 ? QString::number(q.value(i).toDouble()) : q.value(i).toString().trimmed());
        lineas << l.join(u'|');
    }
    // SECUENCIA keeps the grid's row: the lines are 1 and 3, with a gap where the line without
    // quantity was.
    EXPECT_EQ(lineas, (QStringList{"1|ART0001|Tornillo d'acero|UN|2|1|DEMO|0||", "3|ART0003|Ñandú 50%|KG|1.5|1|DEMO|0||"}));

    // The grid stays as it was, and a second request takes the next number.
    EXPECT_EQ(grilla.TextMatrix(1, ColArt::Codigo), "ART0001");
    // The request does not clear the grid, so the same lines can be asked for twice; the second
    // request takes number 2.
    EXPECT_EQ(borrador::GeneraSolicitudCompra(grilla, QString()).nroSolicitud, "000100000002X");
}

TEST_F(Borrador, SolicitudSinNadaParaComprarNoEscribe) {
    // No lines at all, then quantities that are zero, negative or empty, then quantities without a
    // code. A line needs both a code and a quantity above zero to count.
    const QList<QList<Linea>> grillas = {
        {},
        {{"ART0001", "", "UN", "0"}, {"ART0002", "", "UN", "-3"}, {"ART0003", "", "UN", ""}},
        {{"   ", "sin código", "UN", "4"}, {"", "", "UN", "2"}},
    };
    for (const auto& lineas : grillas) {
        FlexGrid g;
        borrador::InicializaGrilla(g);
        Llena(g, lineas);
        const auto s = borrador::GeneraSolicitudCompra(g, QStringLiteral("nada"));
        EXPECT_FALSE(s.generada);
        EXPECT_EQ(s.mensaje, "No hay articulos con cantidad para generar la Solicitud de Compra!!!");
    }
    EXPECT_EQ(guion->mostrados().size(), 3);
    // The lines are looked at before anything is written, so not even a header stays behind.
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM SOLICITUDCPRA")), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM SOLICITUDCPRADET")), 0);
}

// Another desk takes each number this desk has just read, right before it writes: every attempt
// asks for a fresh number; after six, the last refusal is shown and nothing of this request stays.
TEST_F(Borrador, SolicitudPasaLosNumerosTomadosHastaSeisVeces) {
    Conexion otroPuesto;
    otroPuesto.Open(db->gCnn().parametros());
    Llena(grilla, {{"ART0001", "", "UN", "2"}});
    for (const int tomados : {2, 6}) {
        // With the table empty the numbers start from 1 again, so the hook can work out the number
        // to take from the attempt it is on.
        Ejecuta(QStringLiteral("DELETE FROM SOLICITUDCPRA"));
        Ejecuta(QStringLiteral("DELETE FROM SOLICITUDCPRADET"));
        const qsizetype antes = guion->mostrados().size();
        int intentos = 0;
        // The insert made inside the hook may pass through the hook too; this mark keeps it from
        // being counted as an attempt or starting another insert.
        bool dentro = false;
        Conexion::FijaGancho([&](const Conexion::Sentencia& s) {
            // The write goes out as a batch that opens with BEGIN, so one such statement is one
            // attempt. The number has already been read by then, which is the moment another desk
            // can get ahead.
            if (dentro || !s.ejecutada.startsWith(QLatin1String("BEGIN"))) return;
            ++intentos;
            // Past the limit the desk meets no rival. With 2 taken, attempts 1 and 2 lose their
            // numbers and attempt 3 writes 000100000003X; with 6, none of the six gets through.
            if (intentos > tomados) return;
            dentro = true;
            // Another user's desk: a clerk's server takes a request only in its own login's user's
            // name, so there the other user's is written by the administrator's connection.
            (ComoCajero() ? ConexionFixture() : otroPuesto)
                .Execute(QStringLiteral("INSERT INTO SOLICITUDCPRA (NROSOLICITUD, USUARIO) VALUES ('0001%1X', 'OTRO')")
                                   .arg(intentos, 8, 10, QLatin1Char('0')));
            dentro = false;
        });
        const auto s = borrador::GeneraSolicitudCompra(grilla, QStringLiteral("la mía"));
        // The hook holds references to this pass's locals and must be gone before they are.
        // Removing it here also keeps the counts below out of it.
        Conexion::FijaGancho({});
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM SOLICITUDCPRA WHERE USUARIO = 'OTRO'")), tomados);
        // One box in both outcomes: the refusals that are retried are not shown to the user.
        ASSERT_EQ(guion->mostrados().size(), antes + 1);
        if (tomados < 6) {
            EXPECT_EQ(intentos, tomados + 1);
            EXPECT_TRUE(s.generada);
            EXPECT_EQ(s.nroSolicitud, "000100000003X");
            EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM SOLICITUDCPRADET WHERE NROSOLICITUD = '000100000003X'")), 1);
        } else {
            EXPECT_EQ(intentos, 6);
            EXPECT_FALSE(s.generada);
            EXPECT_FALSE(s.mensaje.isEmpty());
            EXPECT_EQ(guion->mostrados().last().texto, s.mensaje);
            // No header or line in DEMO's name: an attempt that loses its number leaves nothing
            // behind.
            EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM SOLICITUDCPRA WHERE USUARIO = 'DEMO'")), 0);
            EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM SOLICITUDCPRADET")), 0);
        }
    }
    EXPECT_EQ(db->gCnn().NivelTransaccion(), 0);
    otroPuesto.Close();
}

TEST_F(Borrador, SolicitudConUnaLineaRechazadaNoDejaNada) {
    // The second line is refused, after the header and the first line have gone in, so all of the
    // request has to be undone as one.
    Rechaza(QStringLiteral("SOLICITUDCPRADET"), QStringLiteral("INSERT"), QStringLiteral("NEW.IDARTICULO = 'ART0003'"));
    if (HasFatalFailure()) return;
    Llena(grilla, {{"ART0001", "", "UN", "2"}, {"ART0003", "", "UN", "1"}});
    const auto s = borrador::GeneraSolicitudCompra(grilla, QString());
    EXPECT_FALSE(s.generada);
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_TRUE(guion->mostrados()[0].texto.contains(QLatin1String("rechazado por la prueba"))) << s.mensaje.toStdString();
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM SOLICITUDCPRA")), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM SOLICITUDCPRADET")), 0);
    EXPECT_EQ(db->gCnn().NivelTransaccion(), 0);
}

// The F5 lookup of the name box lists the stored models by name on either engine.
TEST_F(Borrador, LaConsultaDeModelosListaPorNombre) {
    // ANUAL has the higher number but comes first by name, so a list ordered by number would fail
    // the comparison below.
    Ejecuta(QStringLiteral("INSERT INTO V_CPTES_MODELO_CAB (IDCPTEMODELO, NOMBRE, DETALLE) VALUES (2, 'ANUAL', 'una vez')"));
    QString sql = borrador::kConsultaModelos;
    Recordset rs;
    db->AbrirRecordset(sql, rs);
    QStringList filas;
    // The state is asked first, so a query that could not be opened gives an empty list and a
    // plain mismatch instead of a read on a closed recordset.
    for (; rs.State() == Recordset::adStateOpen && !rs.Eof(); rs.MoveNext())
        filas << rs.Texto(QStringLiteral("nombre")) + u'|' + rs.Texto(QStringLiteral("detalle"));
    EXPECT_EQ(filas, (QStringList{"ANUAL|una vez", "PEDIDO SEMANAL|REPOSICION DE LOS LUNES"}));
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

}  // namespace
