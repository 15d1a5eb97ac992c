// What the save writes beside the document itself: the credit check and its automatic
// authorisation row, the overdue-documents list, stock reservations, a line's grouped lots
// and the running customer balance of a desk working against a central server.
#include <gtest/gtest.h>

#include <QMap>

#include "access/Configuracion.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "common/AsientoPropuesto.h"
#include "common/BaseDePrueba.h"
#include "common/Literales.h"
#include "entry/records/Anulacion.h"
#include "entry/save/AsientoMutuales.h"
#include "ledger/posting/ContextoNumeracion.h"
#include "ledger/posting/ModAsientos.h"
#include "entry/records/ConciliacionNCPE.h"
#include "entry/records/ControlCredito.h"
#include "entry/records/Lotes.h"
#include "entry/records/Registros.h"
#include "entry/records/Reservas.h"
#include "entry/records/Tareas.h"
#include "entry/save/ImportesLinea.h"
#include "entry/save/Origenes.h"
#include "entry/records/Viaje.h"
#include "entry/save/GrabacionComprobante.h"
#include "entry/save/Documento.h"
#include "entry/save/DocumentoEnMemoria.h"
#include "lines/ClsCmnCptes.h"
#include "lines/FlexGrid.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "pricing/clsTotales.h"
#include "routines/ModSentenciasSQL.h"

namespace {

// Lays out a type combo's text as a description, thirty blanks and the type code at the end, so
// "FC" gives 11 + 30 + 2 = 43 characters. The tests select a document type by putting this whole
// text in CmbTC, never the bare code.
QString Entrada(const QString& codigo) { return QStringLiteral("COMPROBANTE") + QString(30, QLatin1Char(' ')) + codigo; }

class Registros : public BaseDePrueba {
protected:
    // Set in the constructor because googletest builds the fixture before it calls SetUp, so the
    // flag is already in place when the base SetUp runs.
    Registros() { conDemo = true; }
    void SetUp() override {
        BaseDePrueba::SetUp();
        // A skip or a fatal failure inside the base SetUp returns from that function alone and not
        // from this one. Without the check the lines below, and those of the derived fixtures that
        // repeat it, would go on without the base set-up finished.
        if (IsSkipped() || HasFatalFailure()) return;
        gUsuarioLogeado = QStringLiteral("DEMO");
        // The clock stands still at 14/12/2026 10:35. The approval row's '14/12/26' and '10:35',
        // the age of the overdue invoices and the entries of month 12 of 2026 are all written
        // against this date, so moving it means changing them too.
        vb::FijaAhora(QDateTime(QDate(2026, 12, 14), QTime(10, 35)));
    }
    // The old row is deleted before the new one goes in, so a key set twice in a test keeps a
    // single value. Key and value are placed between quotes as they come and must hold no
    // apostrophe.
    void Ajuste(const QString& clave, const QString& valor) {
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(clave));
        Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', '%1', '%2', '')")
                    .arg(clave, valor));
    }
    // Fills the shared document as 0001-00001234-A of CLI00001, the key the tests write joined as
    // 000100001234A. The origin label is put back to "...", no origin, so a test that needs an
    // origin must set lblTC after this call, as the NCPE fixture does.
    void Documento(const QString& tc, const QString& condicion = QStringLiteral("2")) {
        d.controles.CmbTC = Entrada(tc);
        d.controles.lblTC = QStringLiteral("...");
        d.FijaCampo("SUCURSAL", "0001");
        d.FijaCampo("NUMERO", "00001234");
        d.FijaCampo("LETRA", "A");
        d.FijaCampo("CUENTA", "CLI00001");
        d.FijaCampo("IDCOND_CPRA_VTA", condicion);
    }
    // The list's statements one by one, as the save sends them.
    static QStringList Separadas(const ListaDeSentencias& lista) {
        // One element of the list can hold several statements joined by line ends, and some begin
        // with one. "\r\ninsert A\r\ninsert B" comes out as two statements, because empty pieces
        // are dropped. A text value containing \r\n would be cut here as well.
        QStringList s;
        for (const QString& e : lista.Sentencias())
            for (const QString& una : e.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) s << una;
        return s;
    }
    // Runs the list's statements in one transaction, as the save does.
    bool Corre(const ListaDeSentencias& lista) { return CorreSentencias(Separadas(lista)); }
    // Success is read from the flag that GActualizarDatoScript sets, not from a return value. The
    // native error number is received because the call wants it, and is then dropped.
    static bool CorreSentencias(const QStringList& s) {
        bool fallo = false;
        long long nativo = 0;
        GActualizarDatoScript(s, fallo, nativo);
        return !fallo;
    }
    // The same as the save of a new document `tc` `id` runs them: its header first (with more of
    // its columns, `columnas` and `valores` as ", COLUMN" and ", value"), then the statements, and
    // on a clerk's login the server's save of it last (the server stores a document's rows only
    // with their document, in its numbering). A header left by an earlier round goes first.
    // `conAsiento`: the statements already post the document's own entry, as the save does.
    bool CorreComoGrabacion(const QString& tc, const QString& id, const QStringList& s, const QString& columnas = QString(),
                            const QString& valores = QString(), bool conAsiento = false) {
        // The earlier document of that key goes with what applied it, as its annulment takes them.
        Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTE WHERE TC = '%1' AND IDCOMPROBANTE = '%2'").arg(tc, id));
        // Removes the applications in which the document stands on the origin side. The tests that
        // save the same key in several rounds depend on it: a trip or a receipt applied to the
        // document in one round is gone before the next.
        Ejecuta(QStringLiteral("DELETE FROM MV_APLICACION WHERE TCO_ORIGEN = '%1' AND IDCOMPROBANTE_ORIGEN = '%2'").arg(tc, id));
        // (and the entry an earlier save of it posted, which the server would take for another's)
        if (ComoCajero())
            Ejecuta(QStringLiteral("DELETE FROM MV_ASIENTOS WHERE TC = '%1' AND SUCURSAL = '%2' AND NUMERO = '%3' AND LETRA = '%4'")
                        .arg(tc, id.left(4), id.mid(4, 8), id.mid(12, 1)));
        NumeracionDa(tc, id);
        // The extra columns and values are pasted straight after CUENTA and 'CLI00001', so both
        // must begin with a comma and list the same number of items: ", IMPORTE" with ", 1210".
        // Left empty, they give the plain four-column header. The four texts are replaced in one
        // pass, so a percent sign inside a value is not taken for a placeholder.
        QStringList t{QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA%3) VALUES ('%1', '%2', 0, 'CLI00001'%4)")
                          .arg(tc, id, columnas, valores)};
        t << s;
        // (on a clerk's login the server stores the document with its entry, as the save posts it)
        const QString via = GrabacionEnServidor(tc, id);
        // An empty text from GrabacionEnServidor means there is no server step, and the script
        // ends with the caller's statements. Otherwise the entry goes before the server's save.
        // With conAsiento the caller has already put the entry among its statements, and proposing
        // another would post the document twice.
        if (!via.isEmpty()) t << (conAsiento ? QStringList() : AsientoPropuesto(tc, id)) << via;
        return CorreSentencias(t);
    }
    // The entry number the next save takes in month 12 of 2026, register `registro`.
    int ProximoAsiento(const QString& registro = QString()) { return ProximoNroAsientoEn(nullptr, 12, 2026, registro); }
    // A null converts to 0, so a test expecting 0 here does not tell a stored zero from a null
    // sum. Where that difference matters the tests count rows or ask isNull instead.
    double Numero(const QString& sql) { return Valor(sql).toDouble(); }
    // A document's header as this desk's save writes it, on the program's own connection: the
    // server then knows that this session stored it, as the annulment after a fiscal printer
    // refused what was just saved needs (as a clerk, nothing else may annul it without an
    // approval).
    void GrabadoAqui(const QString& tc, const QString& id, const QString& cuenta, const QString& importe, const QStringList& conEl = {}) {
        // The statements in conEl run after the header and in the same script, so they may update
        // the row just inserted, as the balance test does to give the invoice its seller. On a
        // clerk's login the entry and the server's save close the script.
        QStringList s{CabeceraNueva(tc, id, cuenta, importe)};
        s << conEl;
        const QString via = GrabacionEnServidor(tc, id);
        if (!via.isEmpty()) s << AsientoPropuesto(tc, id) << via;
        bool fallo = false;
        long long nativo = 0;
        GActualizarDatoScript(s, fallo, nativo);
        EXPECT_FALSE(fallo) << guion->textos().join(QStringLiteral(" | ")).toStdString();
    }

    // Googletest builds a new fixture for each test, so every test starts with its own document.
    // Inside one test the document is shared by all rounds of a loop, and each round has to reset
    // or overwrite what the one before left in it.
    DocumentoEnMemoria d;
};

// ---- grouped lots of a line ----

TEST_F(Registros, AgruparLotesSumaCadaLoteUnaVez) {
    // Lots and quantities are parallel lists between bars, matched by position. In "|A|B|A|" with
    // "|2|3|4|" the first and third places are the same lot, so A keeps its first place with 2 + 4
    // = 6 and B has 3. A lot with no quantity at its position counts as 0, which is how "|5|" for
    // two lots gives "|5|0|".
    struct Caso {
        QString marca23, lotes, cantidades, esperadoLotes, esperadoCantidades;
    } casos[] = {
        {"", "", "", "", ""},                           // no lots asked, none listed
        {"1", "", "", "|", "|"},                         // lots asked, none listed
        {"", "|A|B|A|", "|2|3|4|", "|A|B|", "|6|3|"},
        {"", "|A|B|", "|5|", "|A|B|", "|5|0|"},
        {"", "|a|A|", "|1|1|", "|a|", "|2|"},            // case ignored, first spelling kept
        {"1", "|A|A|", "|1.5|2|", "|A|", "|3.5|"},      // sums written with "."
        {"1", "|A|A|", "|1,5|2|", "|A|", "|3.5|"},      // either decimal mark read
    };
    const ClsCmnCptes cptes;
    FlexGrid g;
    // Columns 23 to 25 must exist before they are written. Of the two rows, row 0 is the heading
    // and row 1 the line that AgruparLotes is asked to read.
    g.SetCols(80);
    g.SetRows(2);
    for (const Caso& c : casos) {
        g.SetTextMatrix(1, 23, c.marca23);
        g.SetTextMatrix(1, 24, c.lotes);
        g.SetTextMatrix(1, 25, c.cantidades);
        // Both outputs start with a text that no case expects, so the first case, where empty
        // lists are due, shows that the function overwrites them and does not merely leave them
        // alone.
        QString lotes = QStringLiteral("x"), cantidades = QStringLiteral("x");
        registros::AgruparLotes(cptes, &g, lotes, cantidades, 1);
        EXPECT_EQ(lotes, c.esperadoLotes) << c.lotes.toStdString();
        EXPECT_EQ(cantidades, c.esperadoCantidades) << c.lotes.toStdString();
    }
}

// ---- reservations ----

class Reservas : public Registros {
protected:
    // Writes an article line in the columns the reservations read: 0 the article, 8 the quantity,
    // 23 to 25 the lots. The grid grows when the row is missing but never shrinks, so a test that
    // reuses it must cut it back with SetRows first.
    void Linea(int fila, const QString& articulo, const QString& cantidad, const QString& lotes = QString(),
               const QString& cantidades = QString()) {
        FlexGrid* g = d.Grilla(2);
        if (g->Rows() <= fila) g->SetRows(fila + 1);
        g->SetTextMatrix(fila, 0, articulo);
        g->SetTextMatrix(fila, 5, QStringLiteral("   1"));
        g->SetTextMatrix(fila, 8, cantidad);
        g->SetTextMatrix(fila, 10, QStringLiteral("2"));
        g->SetTextMatrix(fila, 44, QStringLiteral("   1"));
        // Column 77 carries the line's quantity in the base unit, here twice the typed one. A line
        // of 9 has 18, and a lot holding 5 of those 9 should be stored with 18 x 5 / 9 = 10.
        g->SetTextMatrix(fila, 77, QString::number(vb::Val(cantidad) * 2));
        // The lot mark follows from the lots given: a line without lots leaves it empty and is
        // reserved as a whole.
        g->SetTextMatrix(fila, 23, lotes.isEmpty() ? QString() : QStringLiteral("1"));
        g->SetTextMatrix(fila, 24, lotes);
        g->SetTextMatrix(fila, 25, cantidades);
    }
    // A reservation of order NP 0001-00000456-X, in warehouse "   2" and preparation 7, two values
    // the delivery note must carry over. An empty lot is written as NULL and not as '', because
    // one test counts the rows that have no lot after they change owner.
    void ReservaDelPedido(const QString& articulo, int cantidad, const QString& lote) {
        Ejecuta(QStringLiteral("INSERT INTO V_MV_RESERVAS (IDDEPOSITO, IDPREPARACION, TC, IDCOMPROBANTE, IDARTICULO, IDUNIDAD, "
                               "CANTIDAD, NROLOTE, IDUNIDADBASE, CANTIDADUD, EQUIV_UDBASE) VALUES ('   2', 7, 'NP', "
                               "'000100000456X', '%1', '   1', %2, %3, '   1', %2, 1)")
                    .arg(articulo)
                    .arg(cantidad)
                    .arg(lote.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + lote + QLatin1Char('\'')));
    }
    // Runs the generator for document 0001-00001234-A. The order's key goes along only when the
    // origin is NP; with any other origin the key is empty. The message output is dropped, and the
    // tests judge by the result and by the list.
    bool Genera(const QString& tc, const QString& apTc, ListaDeSentencias& lista) {
        QString mensaje;
        return registros::GeneraReservas(d, lista, tc, QStringLiteral("000100001234A"), apTc,
                                         apTc == u"NP" ? QStringLiteral("000100000456X") : QString(), mensaje);
    }
    // Counts by the full type and key, which keeps the order's reservations (NP, ending in 456X)
    // apart from those of the document being saved (ending in 1234A), even when that document is
    // itself an NP.
    int Filas(const QString& tc, const QString& id) {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_RESERVAS WHERE TC = '%1' AND IDCOMPROBANTE = '%2'").arg(tc, id))
            .toInt();
    }
    // The reservations as the save of `tc` 0001-00001234-A writes them, the order it comes from named.
    bool GrabaReservas(const QString& tc, const QString& apTc, const ListaDeSentencias& lista) {
        const bool pedido = apTc == u"NP";
        return CorreComoGrabacion(tc, QStringLiteral("000100001234A"), Separadas(lista),
                                  pedido ? QStringLiteral(", TCORIGEN, COMPROBANTEORIGEN") : QString(),
                                  pedido ? QStringLiteral(", 'NP', '000100000456X'") : QString());
    }
};

// Taking over an order means one insert per reservation under the delivery note's key and then a
// single delete of the order's, so three reservations give four statements. The delete has to come
// last, as the inserts are made for rows it removes.
TEST_F(Reservas, ElRemitoDelPedidoParaRepartoTomaSusReservas) {
    ReservaDelPedido("ART001", 10, "");
    ReservaDelPedido("ART002", 4, "L1");
    ReservaDelPedido("ART002", 5, "L2");
    d.controles.ChkReparto = 1;
    ListaDeSentencias lista;
    ASSERT_TRUE(Genera("RM", "NP", lista));
    const QStringList s = lista.Sentencias();
    ASSERT_EQ(s.size(), 4);
    EXPECT_TRUE(s[0].startsWith(QStringLiteral("insert into V_MV_RESERVAS (IDDEPOSITO,IDPREPARACION, TC,")));
    EXPECT_EQ(s[3], QStringLiteral("DELETE FROM V_MV_RESERVAS where tc='NP' and idcomprobante='000100000456X'"));
    // Entradas shows the list with its empty elements, while Sentencias leaves them out. An empty
    // element at the end means the generator closed its last statement, and the next writer starts
    // on a free element and does not add to the delete.
    EXPECT_TRUE(lista.Entradas().last().isEmpty());
    ASSERT_TRUE(GrabaReservas("RM", "NP", lista));
    EXPECT_EQ(Filas("NP", "000100000456X"), 0);
    EXPECT_EQ(Filas("RM", "000100001234A"), 3);
    // The quantities 10, 4 and 5 add up to 19 only if all three rows arrived, and the filter also
    // requires preparation 7 and warehouse "   2", so a row moved without them would lower the
    // sum.
    EXPECT_EQ(Numero("SELECT SUM(CANTIDAD) FROM V_MV_RESERVAS WHERE TC = 'RM' AND IDPREPARACION = 7 AND IDDEPOSITO = '   2'"), 19);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_RESERVAS WHERE TC = 'RM' AND NROLOTE IS NULL").toInt(), 1);
}

// Each case says whether the order's reservation is still there afterwards and how many the
// document made for its own line. The two columns are independent: an invoice from an order for
// delivery gives 0 and 0, since the order's row moves to it and its own line is not reserved a
// second time.
TEST_F(Reservas, QuePasaConLasReservasSegunTipoOrigenYReparto) {
    struct Caso {
        const char* tc;
        const char* apTc;
        int reparto;
        int pedidoQueda, propias;
    } casos[] = {
        {"RM", "NP", 0, 0, 0},   // not for delivery: the order's reservations are released
        {"FC", "NP", 1, 0, 0},   // invoice from the order takes the order's over, as the delivery note
        {"TK", "NP", 1, 1, 0},   // a ticket from an order writes nothing
        {"NC", "NP", 1, 1, 0},
        {"NP", "...", 1, 1, 1},  // a new order for delivery reserves its own lines
        {"RM", "PR", 1, 1, 1},   // from anything but an order: its own lines
        {"RM", "...", 0, 1, 0},  // not for delivery, no order: nothing
    };
    for (const Caso& c : casos) {
        // Rows saved in the previous round would be counted again, so the table is emptied before
        // the order's reservation is planted anew.
        Ejecuta("DELETE FROM V_MV_RESERVAS");
        ReservaDelPedido("ART001", 10, "");
        // Dropping to the heading row clears the earlier line; Linea then adds row 1 again.
        d.Grilla(2)->SetRows(1);
        // The document's line is ART003 while the order reserves ART001. Counting ART003 therefore
        // counts what the document reserved by itself, and a reservation taken over from the order
        // never enters that count.
        Linea(1, "ART003", "3");
        d.controles.ChkReparto = c.reparto;
        ListaDeSentencias lista;
        ASSERT_TRUE(Genera(QLatin1String(c.tc), QLatin1String(c.apTc), lista));
        ASSERT_TRUE(GrabaReservas(QLatin1String(c.tc), QLatin1String(c.apTc), lista)) << c.tc << " " << c.apTc;
        EXPECT_EQ(Filas("NP", "000100000456X"), c.pedidoQueda) << c.tc << " " << c.apTc;
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_RESERVAS WHERE IDARTICULO = 'ART003'")).toInt(), c.propias)
            << c.tc << " " << c.apTc;
    }
}

// Three lines cover the three outcomes: lots with quantities, a line of quantity zero, and a line
// whose lots are all zero. They differ in what they leave in the list, which is why the test looks
// at Entradas and not just at the stored rows.
TEST_F(Reservas, LasLineasConLotesReservanCadaLoteConSuParteEnLaUnidadBase) {
    d.controles.ChkReparto = 1;
    // The default warehouse is given as "3" and must reach the table fitted to four characters, '
    // 3', the form the last count asks for.
    Ajuste("DEPOSITODEFAULT", "3");
    // The first two lots differ only in case and are grouped under the first spelling: 2 + 3 = 5
    // for L2024-07, beside 4 for L2024-08. Together they make the line's 9, so the shares of the
    // base quantity add up to its whole 18.
    Linea(1, "ART002", "9", "|L2024-07|l2024-07|L2024-08|", "|2|3|4|");
    Linea(2, "ART001", "0");              // nothing to reserve
    Linea(3, "ART004", "2", "|X|", "|0|");  // every lot zero: an empty element
    ListaDeSentencias lista;
    ASSERT_TRUE(Genera("FC", "...", lista));
    const QStringList e = lista.Entradas();
    ASSERT_EQ(e.size(), 3);  // the lot element, the empty one of the zero lots, the free last one
    // Both inserts of the line share one element, each preceded by a line end, so the element has
    // to be split before it can be counted or run.
    const QStringList lotes = e[0].split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lotes.size(), 2);
    EXPECT_TRUE(e[0].startsWith(QStringLiteral("\r\ninsert into V_MV_RESERVAS (IDDEPOSITO, IDPREPARACION,")));
    EXPECT_TRUE(e[1].isEmpty());
    ASSERT_TRUE(GrabaReservas("FC", "...", lista));
    struct Fila {
        const char* lote;
        // The base quantity is divided in proportion to the lot: 18 x 5 / 9 = 10 and 18 x 4 / 9 =
        // 8.
        double cantidad, cantidadud;
    } filas[] = {{"L2024-07", 5, 10}, {"L2024-08", 4, 8}};
    for (const Fila& f : filas) {
        EXPECT_EQ(Numero(QStringLiteral("SELECT CANTIDAD FROM V_MV_RESERVAS WHERE NROLOTE = '%1'").arg(QLatin1String(f.lote))),
                  f.cantidad);
        EXPECT_EQ(Numero(QStringLiteral("SELECT CANTIDADUD FROM V_MV_RESERVAS WHERE NROLOTE = '%1'").arg(QLatin1String(f.lote))),
                  f.cantidadud);
    }
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_RESERVAS WHERE IDDEPOSITO = '   3' AND TC = 'FC'").toInt(), 2);
    // An empty lot mark reads as none; the line's cell stays empty.
    EXPECT_TRUE(d.Grilla(2)->TextMatrix(2, 49).isEmpty());
}

// The article code contains a quote, which must be doubled when the insert is built; otherwise the
// literal would end at AR and the script would fail. The search ends in a percent sign, so it
// accepts anything stored after the T, such as blank padding.
TEST_F(Reservas, UnApostrofoEnElArticuloEsUnDato) {
    d.controles.ChkReparto = 1;
    Linea(1, "AR'T", "1");
    ListaDeSentencias lista;
    ASSERT_TRUE(Genera("RM", "...", lista));
    ASSERT_TRUE(GrabaReservas("RM", "...", lista));
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_RESERVAS WHERE IDARTICULO LIKE 'AR''T%'").toInt(), 1);
}

// ---- credit check ----

class Credito : public Registros {};

// The table reads as a chain of decisions. Budgets and orders pass, and so does a customer within
// the limit. When the limit is exceeded, a cash condition or the warning-only setting leads to a
// question. A credit condition is otherwise refused with a message, unless the key setting is on,
// in which case this check lets the document through without showing anything.
TEST_F(Credito, ElCreditoExcedidoSegunCondicionYAjustes) {
    struct Caso {
        const char* tc;
        bool excedido;
        const char* condicion;  // "1" cash, "2" 30 days
        bool pideClave, soloAviso;
        int respuesta;          // to the question, when asked
        bool pasa;
        const char* mensaje;    // the box shown, "" for none
    } casos[] = {
        {"PR", true, "2", false, false, 0, true, ""},
        {"NP", true, "1", false, false, 0, true, ""},
        {"FC", false, "2", false, false, 0, true, ""},
        {"FC", true, "2", false, false, 0, false, "No puede Grabar el comprobante con el Credito Excedido!"},
        {"FC", true, "2", true, false, 0, true, ""},
        {"RM", true, "2", false, true, dlg::vbYes, true, "Credito Excedido!!!!"},
        {"FC", true, "1", true, false, dlg::vbNo, false, "Credito Excedido!!!!"},
        {"FP", true, "1", false, false, dlg::vbYes, true, "Credito Excedido!!!!"},
    };
    for (const Caso& c : casos) {
        // The old script is destroyed before the new one is built. In a plain assignment the new
        // object would be constructed first, and for a moment two scripts would exist at once.
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        // A 0 in the table means no question is expected, so no answer is queued. The number of
        // boxes shown is checked further down.
        if (c.respuesta) guion->Responde(c.respuesta);
        // Each case from a fresh state.
        d.modo = {};
        d.ajustes = {};
        d.documento = {};
        d.grabar = {};
        d.hayError = false;
        Documento(QLatin1String(c.tc), QLatin1String(c.condicion));
        d.creditoExcedido = c.excedido;
        // These values have to be set after the resets above, since d.ajustes is replaced as a
        // whole. gPideClaveLimiteCredito is a global and not part of the document, so every case
        // assigns it, and a true from one case does not reach the next.
        d.ajustes.mLimiteCreditoSoloAviso = c.soloAviso;
        gPideClaveLimiteCredito = c.pideClave;
        QString sql;
        EXPECT_EQ(registros::FiltroCreditoExcedido(d, sql), c.pasa) << c.tc << c.condicion;
        EXPECT_EQ(d.estado.mHayError, !c.pasa);
        const QStringList textos = guion->textos();
        if (*c.mensaje) {
            ASSERT_EQ(textos.size(), 1) << c.tc;
            // Only the beginning is compared, so the same constant serves a plain notice and a
            // question whose text goes on after it.
            EXPECT_TRUE(textos[0].startsWith(QLatin1String(c.mensaje))) << textos[0].toStdString();
        } else {
            EXPECT_TRUE(textos.isEmpty()) << c.tc;
        }
        // The authorisation statement exists only when someone answered yes. A document that
        // passes because the limit is not exceeded, or because a key will be asked, leaves the
        // text empty, and so does a refusal.
        EXPECT_EQ(sql.isEmpty(), c.respuesta != dlg::vbYes) << c.tc;
    }
}

// Follows a yes to the end: the statement that FiltroCreditoExcedido returns is checked, then run
// after the document's header, and the resulting approval row is read back. A user name with an
// apostrophe goes the whole way to show that it is quoted as data.
TEST_F(Credito, AceptarElExcesoDejaLaSolicitudAutorizada) {
    guion->Responde(dlg::vbYes);
    Documento("FC", "1");
    d.creditoExcedido = true;
    // Assigned before the check is called, because the statement is built with the user's name in
    // it.
    gUsuarioLogeado = QStringLiteral("O'BRIEN");
    QString sql;
    ASSERT_TRUE(registros::FiltroCreditoExcedido(d, sql));
    if (EnPostgres()) {
        // On a server the approved row is the server's to write, reading the settings again and
        // the stored document: without it, nothing is recorded.
        EXPECT_EQ(sql, QStringLiteral("SELECT zq_registra_credito_excedido('FC','000100001234A','O''BRIEN')"));
        // The document is not stored yet at this point, so the server function must refuse, and
        // the count that follows shows that it left no row behind.
        ASSERT_FALSE(CorreSentencias({sql}));
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM MA_CLAVEPIN").toInt(), 0);
    } else {
        EXPECT_TRUE(sql.startsWith(QStringLiteral(" INSERT INTO MA_CLAVEPIN (FECHASOLICITUD,HORASOLICITUD,TC,IDCOMPROBANTE,MOTIVO,"
                                                  "Mensaje_1,Autorizado,Mensaje_2,usuario)  VALUES('14/12/26','10:35','FC',"
                                                  "'000100001234A','02','Credito Excedido',1,'")))
            << sql.toStdString();
    }
    // After the document's save, as the save runs it.
    NumeracionDa("FC", "000100001234A");
    // The header carries the cash condition '   1' and an amount because the server decides from
    // the stored document and not from what the desk claims. The approval statement is appended
    // after it in the same script.
    QStringList grabacion{QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, IDCOND_CPRA_VTA) "
                                         "VALUES ('FC', '000100001234A', 0, 'CLI00001', 1210, '   1')")};
    if (ComoCajero()) grabacion << AsientoPropuesto(QStringLiteral("FC"), QStringLiteral("000100001234A")) << GrabacionEnServidor("FC", "000100001234A");
    ASSERT_TRUE(CorreSentencias(grabacion << sql));
    EXPECT_EQ(Valor("SELECT AUTORIZADO FROM MA_CLAVEPIN WHERE MOTIVO = '02' AND TC = 'FC' AND IDCOMPROBANTE = '000100001234A'").toInt(), 1);
    if (EnPostgres()) EXPECT_EQ(Valor("SELECT CUENTA FROM MA_CLAVEPIN WHERE MOTIVO = '02'").toString().trimmed(), "CLI00001");
    // With a login per user, the server names the session's user whatever the desk says.
    EXPECT_EQ(Valor("SELECT USUARIO FROM MA_CLAVEPIN WHERE MOTIVO = '02'").toString(),
              ComoCajero() ? QStringLiteral("DEMO") : QStringLiteral("O'BRIEN"));
    // The stored text begins with character 0xA0, a non-breaking space, which is not equal to an
    // ordinary blank. The expected value has to be built with the same character or the comparison
    // fails.
    EXPECT_EQ(Valor("SELECT MENSAJE_2 FROM MA_CLAVEPIN WHERE MOTIVO = '02'").toString(),
              QString(QChar(0xA0)) + QStringLiteral("La configuracion del sistema lo autoriza automaticamente"));
}

// ---- overdue documents ----

class Vencidos : public Registros {
protected:
    // An invoice of the account dated `dias` days before today on condition `condicion`.
    void Factura(int numero, int dias, const QString& condicion, int importe, int aplicado = 0,
                 const QString& cuenta = QStringLiteral("CLI00001")) {
        // Number 20 becomes 000100000020A: branch, eight digits with leading zeros, letter. The
        // same eight digits are cut out again with mid(4, 8) for the NUMERO column.
        const QString id = QStringLiteral("0001%1A").arg(numero, 8, 10, QLatin1Char('0'));
        // Counted back from the same day the clock is held at, so an invoice of 40 days on a
        // 30-day condition fell due 10 days ago.
        const QString fecha = QDate(2026, 12, 14).addDays(-dias).toString(QStringLiteral("yyyy-MM-dd"));
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, FECHA, IMPORTE, SUCURSAL, "
                               "NUMERO, LETRA, IDCOND_CPRA_VTA, ANULADA) VALUES ('FC', '%1', 0, '%2', '%3', %4, '0001', '%5', "
                               "'A', '%6', 0)")
                    .arg(id, cuenta, fecha)
                    .arg(importe)
                    .arg(id.mid(4, 8), condicion));
        // With nothing applied there is no row at all, which is not the same as an application of
        // 0. Otherwise the receipt stands on the applying side and the invoice on the origin side,
        // which is where the paid amount is looked for.
        if (aplicado)
            Ejecuta(QStringLiteral("INSERT INTO MV_APLICACION (CUENTA, TC, IDCOMPROBANTE, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, "
                                   "IMPORTE) VALUES ('%1', 'RC', '000100000001X', 'FC', '%2', %3)")
                        .arg(cuenta, id)
                        .arg(aplicado));
    }
    // True means that overdue documents were found and shown, false that there was nothing to show
    // or the setting was off. The default arguments describe an ordinary check made outside the
    // save.
    bool Filtra(bool activo = true, bool grabando = false) {
        return registros::FiltroCptesVencidos(activo, grabando, QStringLiteral("FC"), QStringLiteral("CLI00001"),
                                              QStringLiteral("3"), QStringLiteral("2"));
    }
};

// The twelve invoices go back 99 down to 88 days for amounts of 101 to 112, so number, age and
// amount all identify the same row. Invoice 22 is overdue as well, which makes thirteen, but it is
// the newest of them and falls outside the ten shown, as numbers 11 and 12 do.
TEST_F(Vencidos, MuestraLosDiezMasViejosQueDebenAlgo) {
    for (int i = 1; i <= 12; ++i) Factura(i, 100 - i, QStringLiteral("   2"), 100 + i);  // 12 overdue, oldest first
    Factura(20, 40, QStringLiteral("   2"), 500, 500);   // overdue but paid
    Factura(21, 20, QStringLiteral("   2"), 500);        // not yet due (30 days)
    Factura(22, 70, QStringLiteral("   3"), 500);        // 60 days: overdue
    Factura(23, 50, QStringLiteral("   3"), 500);        // 60 days: not due
    Factura(24, 90, QStringLiteral("   2"), 500, 0, QStringLiteral("CLI00002"));  // another account
    ASSERT_TRUE(Filtra());
    ASSERT_EQ(guion->mostrados().size(), 1);
    const dlg::Mostrado m = guion->mostrados().first();
    EXPECT_EQ(m.titulo, QStringLiteral("Atención"));
    const QStringList lineas = m.texto.split(QLatin1Char('\n'));
    // One heading, ten documents, an empty line and the notice that the list was cut make thirteen
    // lines. The paid invoice, the two not yet due and the one of the other account must not
    // appear among them.
    ASSERT_EQ(lineas.size(), 13);
    EXPECT_EQ(lineas[0], QStringLiteral("El cliente tiene los siguientes comprobantes Vencidos:"));
    // The amount is set to the right in fourteen places: eleven blanks before the three digits of
    // 101, and twelve before the 40 of the next test.
    EXPECT_EQ(lineas[1], QStringLiteral("FC 0001-00000001A $ ") + QString(11, QLatin1Char(' ')) + QStringLiteral("101"));
    EXPECT_TRUE(lineas[10].startsWith(QStringLiteral("FC 0001-00000010A")));
    EXPECT_EQ(lineas[11], QString());
    EXPECT_EQ(lineas[12], QStringLiteral("Se muestran los 10 primeros..."));
}

// Three reasons for silence around one positive case: the setting is off, an invoice is only 20
// days old on a 30-day condition, and a debt has been fully applied. The middle call shows that
// the same data does produce a list while 40 is still owed.
TEST_F(Vencidos, SinVencidosOSinElAjusteNoMuestraNada) {
    Factura(1, 20, QStringLiteral("   2"), 100);
    Factura(2, 90, QStringLiteral("   2"), 100, 60);  // partly paid: owes 40
    EXPECT_FALSE(Filtra(false));
    EXPECT_TRUE(guion->mostrados().isEmpty());
    ASSERT_TRUE(Filtra());
    // With a single document the text ends right after its line. The notice about the first ten
    // belongs to a list that was cut and is not expected here.
    EXPECT_TRUE(guion->textos().first().endsWith(QStringLiteral("$ ") + QString(12, QLatin1Char(' ')) + QStringLiteral("40\n")));
    // A second receipt for the remaining 40 makes 60 + 40 = 100, the whole invoice. The
    // applications are added up, so paying in parts clears the document as a single payment would.
    Ejecuta("INSERT INTO MV_APLICACION (CUENTA, TC, IDCOMPROBANTE, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE) VALUES "
            "('CLI00001', 'RC', '000100000002X', 'FC', '000100000002A', 40)");
    EXPECT_FALSE(Filtra());
}

// ---- customer balance of a central-server desk ----

class Acumulador : public Registros {
protected:
    // Movement since the test began (the demo company has balances of its own).
    double Saldo(const QString& vendedor) { return SaldoGuardado(vendedor) - inicial.value(vendedor); }
    void SetUp() override {
        Registros::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Both rows the tests look at are noted before anything moves: the empty seller, whose row
        // holds the account's total, and seller "   3". The key must have the four-character form,
        // because Saldo looks it up with the text it is given and an unknown key would count as 0.
        for (const QString v : {QString(), QStringLiteral("   3")}) inicial[v] = SaldoGuardado(v);
    }
    QMap<QString, double> inicial;
    // A customer has one row per seller and one more with the seller empty, which is the total.
    // The two are stored separately, so a movement with a seller has to touch both of them.
    double SaldoGuardado(const QString& vendedor) {
        return Numero(QStringLiteral("SELECT SALDO FROM MA_CUENTAS_SALDOS WHERE CUENTA = 'CLI00001' AND IDVENDEDOR = '%1'")
                          .arg(vendedor));
    }
    // Saves one document through both paths: the desk's own statements come from
    // ActualizaAcumulador, while on a clerk's login the server works out the movement from the
    // header and the receipt. The tests expect the same balances either way, so the header must
    // carry the same total and seller as the document in memory.
    void Acumula(const QString& tc, int total, int cobrado, const QString& vendedor) {
        Documento(tc);
        d.FijaCampo("IDVENDEDOR", vendedor);
        d.Totales().mTotal = Currency::DesdeEntero(total);
        d.Totales().mTotalCobrado = Currency::DesdeEntero(cobrado);
        ListaDeSentencias lista;
        registros::ActualizaAcumulador(d, lista, tc);
        // The document's save: its header with its total and seller, and on a clerk's login the
        // counter receipt whose entry says what was collected (the server moves the balance by
        // the total less that).
        QStringList s = Separadas(lista);
        // Without a collection there is no receipt to write. The desk's own path needs none
        // either, since there the collected amount is already inside the statements.
        if (ComoCajero() && cobrado) s << Recibo(tc, cobrado);
        ASSERT_TRUE(CorreComoGrabacion(tc, QStringLiteral("000100001234A"), s, QStringLiteral(", IMPORTE, IDVENDEDOR"),
                                       QStringLiteral(", %1, %2").arg(total).arg(vendedor.isEmpty() ? QStringLiteral("NULL")
                                                                                                   : db->SQLValue(Utilidades::AjustaLargo(vendedor, 4)))));
    }
    // The counter receipt of the document's save: its header, its entry (the customer's row for
    // what was collected) with its number claimed, and its application to the document (a
    // credit note applies the receipt).
    QStringList Recibo(const QString& tc, int cobrado) {
        // Every call uses a new number, the first being 000100000901X. Several documents are saved
        // in one test, and a repeated receipt key would clash with the one before it.
        const QString id = QStringLiteral("0001%1X").arg(++recibos, 8, 10, QLatin1Char('0'));
        NumeracionDa(QStringLiteral("CBCT"), id);
        // A credit note turns the receipt round. A receipt for an invoice credits the customer and
        // is applied to the invoice, while for a credit note the customer is debited and the note
        // is applied to the receipt.
        const bool nota = tc == u"NC";
        // The number is read before the script runs and claimed inside it, in the second
        // statement, ahead of the two rows that use it.
        const int n = ProximoAsiento();
        // A template for both rows of the entry. Every arg call fills the lowest placeholder still
        // open, so the calls must keep the order: receipt number and account, entry number,
        // sequence, side, amount. For 21 collected on an invoice, it gives CLI00001 H 21 and
        // 1.1.01 D 21, which balance.
        const QString fila = QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, PERIODO, "
                                            "[NUMERO ASIENTO], SECUENCIA, [DEBE-HABER], IMPORTE) VALUES ('CB', '0001', '%1', 'X', '%2', 12, "
                                            "2026, %3, %4, '%5', %6)");
        // Each text is a complete set of five values: type, branch, number, letter and joined key.
        // The application has two such sets of columns, so swapping the two texts is enough to
        // turn its direction for a credit note.
        const QString documento = QStringLiteral("'%1', '0001', '00001234', 'A', '000100001234A'").arg(tc);
        const QString recibo = QStringLiteral("'CBCT', '0001', '%1', 'X', '%2'").arg(id.mid(4, 8), id);
        return {QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA) VALUES ('CBCT', '%1', 0, 'CLI00001')").arg(id),
                QStringLiteral("INSERT INTO MV_ASIENTOS_NUMEROS (MES_OPERATIVO, PERIODO, TIPO_REG, [NUMERO ASIENTO]) VALUES (12, 2026, '', %1)").arg(n),
                fila.arg(id.mid(4, 8), QStringLiteral("CLI00001")).arg(n).arg(1).arg(nota ? "D" : "H").arg(cobrado),
                fila.arg(id.mid(4, 8), QStringLiteral("1.1.01")).arg(n).arg(2).arg(nota ? "H" : "D").arg(cobrado),
                QStringLiteral("INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, "
                               "NUMERO_ORIGEN, LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE) VALUES ('CLI00001', %1, %2, %3)")
                    .arg(nota ? documento : recibo, nota ? recibo : documento)
                    .arg(cobrado)};
    }
    int recibos = 900;
};

// A list that nobody has written to consists of one empty element, and this must still be so
// afterwards. The mode is set explicitly because it is a global.
TEST_F(Acumulador, FueraDelModoServidorCentralNoAgregaNada) {
    gModoTPV = false;
    Documento("FC");
    ListaDeSentencias lista;
    registros::ActualizaAcumulador(d, lista, QStringLiteral("FC"));
    EXPECT_EQ(lista.Entradas(), QStringList{QString()});
}

// The balance moves by the total less what was collected. The total row goes 121, then 121 + 0,
// then 121 + 100 = 221, down by 100 for the credit note to 121, and stays there when 50 is
// credited and refunded. The seller's row skips the third document, which has no seller, and so
// ends at 121 - 100 = 21.
TEST_F(Acumulador, ElSaldoSigueAlDocumentoYALoCobrado) {
    gModoTPV = true;
    Acumula("FC", 121, 0, "3");
    EXPECT_EQ(Saldo(""), 121);
    EXPECT_EQ(Saldo("   3"), 121);
    Acumula("FC", 121, 121, "3");  // paid at the counter: unchanged
    EXPECT_EQ(Saldo(""), 121);
    Acumula("FC", 121, 21, "");    // no seller: only the total row moves
    EXPECT_EQ(Saldo(""), 221);
    EXPECT_EQ(Saldo("   3"), 121);
    Acumula("NC", 100, 0, "3");
    EXPECT_EQ(Saldo(""), 121);
    EXPECT_EQ(Saldo("   3"), 21);
    Acumula("NC", 50, 50, "3");    // a refunded credit note leaves the balance as it was
    EXPECT_EQ(Saldo(""), 121);
    EXPECT_EQ(Saldo("   3"), 21);
}

// The total and the collected amount are written as two separate pairs, each with the account's
// row and the seller's. With an empty element before, between and after, the four statements sit
// at positions 1, 2, 4 and 5 of seven.
TEST_F(Acumulador, CadaParDejaUnaEntradaVacia) {
    gModoTPV = true;
    Documento("FC");
    d.FijaCampo("IDVENDEDOR", "3");
    d.Totales().mTotal = Currency::DesdeEntero(1210);
    d.Totales().mTotalCobrado = Currency::DesdeEntero(1210);
    ListaDeSentencias lista;
    registros::ActualizaAcumulador(d, lista, QStringLiteral("FC"));
    const QStringList e = lista.Entradas();
    ASSERT_EQ(e.size(), 7);
    for (int i : {0, 3, 6}) EXPECT_TRUE(e[i].isEmpty()) << i;
    // The test for an existing row lets the first movement of an account create its balance. The
    // amount is added with its sign, so the collected part appears as "SALDO + -1210" and needs no
    // second form of the statement.
    EXPECT_EQ(e[1], QStringLiteral("if exists (select * from ma_cuentas_saldos where cuenta = 'CLI00001' and idvendedor = '') "
                                   "UPDATE MA_CUENTAS_SALDOS SET SALDO = SALDO + 1210  WHERE CUENTA = 'CLI00001' AND "
                                   "IDVENDEDOR = '' else insert into  MA_CUENTAS_SALDOS (cuenta,SALDO,idvendedor) values "
                                   "('CLI00001',1210 ,'')"));
    EXPECT_TRUE(e[5].contains(QStringLiteral("SALDO + -1210  WHERE CUENTA = 'CLI00001' AND IDVENDEDOR = '   3'")));
}

// ---- rounding row of a ledger entry ----

class AjusteRedondeo : public Registros {
protected:
    // A setting, or no row for it (nullptr).
    void Fija(const char* clave, const char* valor) {
        // The row is deleted first in both cases, so a null pointer leaves the setting absent,
        // which is a different case from a blank value. ReiniciaConfiguracion comes after the
        // write, for the calculation to start from the settings of its own case.
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(QLatin1String(clave)));
        if (valor) Ajuste(QString::fromLatin1(clave), QString::fromLatin1(valor));
        ReiniciaConfiguracion();
    }
};

// The row absorbs only a difference strictly below the tolerance, on the side of the smaller
// total whichever side the entry began on, for its absolute amount; the account is the rounding
// one unless blank, then the granted-discounts one as read. A refusal leaves the three outputs.
TEST_F(AjusteRedondeo, CasosDelRenglonDeRedondeo) {
    struct Caso {
        const char* nombre;
        const char* debe;
        const char* haber;
        const char* tolerancia;  // nullptr: no row
        const char* cuentaRedondeo;
        const char* cuentaDescuentos;
        bool debito;
        bool agrega;
        const char* cuenta;
        const char* importe;
        const char* lado;
    };
    // The limit is strict: 100 against 99.95 differs by exactly 0.05 and is refused, while
    // 100.0499 differs by 0.0499 and is taken. With negative totals the smaller one is still the
    // side completed: -10.02 is below -10, so the row goes to H for 0.02. The credit note cases
    // repeat two earlier ones with debito false and expect the same result.
    const Caso casos[] = {
        {"totales iguales", "100", "100", "1000", "5.1.03", "5.1.02", true, false, "", "", ""},
        {"sin tolerancia", "100", "99.99", nullptr, "5.1.03", "5.1.02", true, false, "", "", ""},
        {"tolerancia cero", "100", "99.99", "0", "5.1.03", "5.1.02", true, false, "", "", ""},
        {"tolerancia negativa", "100", "99.99", "-1", "5.1.03", "5.1.02", true, false, "", "", ""},
        {"tolerancia que no es un numero", "100", "99.99", "mucho", "5.1.03", "5.1.02", true, false, "", "", ""},
        {"diferencia igual a la tolerancia", "100", "99.95", "0.05", "5.1.03", "5.1.02", true, false, "", "", ""},
        {"diferencia mayor, al haber", "50", "100", "0.05", "5.1.03", "5.1.02", true, false, "", "", ""},
        {"debe mayor", "100", "99.99", "0.05", "5.1.03", "5.1.02", true, true, "5.1.03", "0.01", "H"},
        {"haber mayor", "99.99", "100", "0.05", "5.1.03", "5.1.02", true, true, "5.1.03", "0.01", "D"},
        {"nota de credito, debe mayor", "100", "99.99", "0.05", "5.1.03", "5.1.02", false, true, "5.1.03", "0.01", "H"},
        {"nota de credito, haber mayor", "99.99", "100", "0.05", "5.1.03", "5.1.02", false, true, "5.1.03", "0.01", "D"},
        {"una diezmilesima", "121.0001", "121", "0.05", "5.1.03", "5.1.02", true, true, "5.1.03", "0.0001", "H"},
        {"justo debajo de la tolerancia", "100", "100.0499", "0.05", "5.1.03", "5.1.02", true, true, "5.1.03", "0.0499", "D"},
        {"negativos", "-10", "-10.02", "0.05", "5.1.03", "5.1.02", true, true, "5.1.03", "0.02", "H"},
        {"cuenta de redondeo en blanco", "100", "99.99", "0.05", "   ", "5.1.02", true, true, "5.1.02", "0.01", "H"},
        {"sin cuenta de redondeo", "100", "99.99", "0.05", nullptr, "5.1.02", true, true, "5.1.02", "0.01", "H"},
        {"sin ninguna cuenta", "100", "99.99", "0.05", nullptr, nullptr, true, true, " ", "0.01", "H"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Fija("ToleranciaRedondeo", c.tolerancia);
        Fija("CompraCuentaRedondeo", c.cuentaRedondeo);
        Fija("CuentaDesCuentosOtorgados", c.cuentaDescuentos);
        // The discounts account is stored under both spellings of its key, so a lookup that
        // distinguishes upper and lower case finds the value whichever one it uses.
        Fija("CUENTADESCUENTOSOTORGADOS", c.cuentaDescuentos);
        // The three outputs start with values no case expects. When no row is to be added they
        // must come back as they were, so a caller must look at the result before using them.
        QString cuenta = QStringLiteral("sin tocar"), lado = QStringLiteral("X");
        Currency importe = literales::D("7");
        const bool agrega = registros::CalculaAjusteRedondeo(literales::D(c.debe), literales::D(c.haber), cuenta, importe,
                                                             lado, c.debito);
        EXPECT_EQ(agrega, c.agrega);
        if (c.agrega) {
            EXPECT_EQ(cuenta, QString::fromLatin1(c.cuenta));
            EXPECT_EQ(importe, literales::D(c.importe));
            EXPECT_EQ(lado, QString::fromLatin1(c.lado));
        } else {
            EXPECT_EQ(cuenta, QStringLiteral("sin tocar"));
            EXPECT_EQ(importe, literales::D("7"));
            EXPECT_EQ(lado, QStringLiteral("X"));
        }
    }
}

// ---- task lines ----

class Tareas : public Registros {
protected:
    // The list's position is the grid's column: code, description, time, hourly value, total,
    // exemption, hourly value without VAT and additional text, with the rate apart in column 23.
    // The defaults belong together: 5000 plus 21% is 6050, and 2.5 hours of that make 15125.
    void Tarea(int fila, const QString& codigo, const QString& tiempo, const QString& exento = QStringLiteral("0"),
               const QString& tasa = QStringLiteral("21")) {
        FlexGrid* g = d.Grilla(1);
        if (g->Rows() <= fila) g->SetRows(fila + 1);
        const QStringList celdas{codigo, QStringLiteral("MANO DE OBRA"), tiempo, QStringLiteral("6050"),
                                 QStringLiteral("15125"), exento, QStringLiteral("5000"), QStringLiteral("CAMBIO DE ACEITE")};
        for (int c = 0; c < celdas.size(); ++c) g->SetTextMatrix(fila, c, celdas[c]);
        g->SetTextMatrix(fila, 23, tasa);
    }
    // The task rows as the invoice's save writes them, with its header (naming the work order it
    // invoices, when it does).
    bool GrabaTareas(const ListaDeSentencias& lista, const QString& orden = QString()) {
        return CorreComoGrabacion(QStringLiteral("FC"), QStringLiteral("000100001234A"), Separadas(lista),
                                  orden.isEmpty() ? QString() : QStringLiteral(", TCORIGEN, COMPROBANTEORIGEN"),
                                  orden.isEmpty() ? QString() : QStringLiteral(", 'OT', '%1'").arg(orden));
    }
};

// The first row is followed completely, through its insert and the update of the work order's
// task. The other two show how time, exemption and rate are converted. Three rows with an origin
// give six statements, an insert and an update for each.
TEST_F(Tareas, CadaFilaDeTareaEsUnaFilaYMarcaLaTareaDelOrigen) {
    Ejecuta("INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDTAREA) VALUES "
            "('OT', '000100000321X', 0, 1, '   1')");
    // The general rate differs from every rate in the grid, so finding 10.5 in a row proves it
    // came from here and not from the line.
    d.ajustes.mPIVA = 10.5;
    struct Caso {
        int fila;
        const char* tiempo;
        const char* exento;
        const char* tasa;
        double horas;
        const char* exentoGuardado;
        double alicuota;
    } casos[] = {
        {1, "2:30", "0", "21", 150, "0", 21},
        {3, "3", "-1", "0", 180, "1", 10.5},   // row 2 empty; rate 0 takes the window's general rate
        {4, "", "1", "27", 0, "1", 27},
    };
    // Rows 1 to 4 exist and row 2 stays blank. It produces no statement, yet the later rows keep
    // sequences 3 and 4: the stored sequence is the grid row, not a running count.
    d.Grilla(1)->SetRows(5);
    // Task 1 is the one the work order has. The others use 9, which matches nothing there, so
    // their updates run without marking a row.
    for (const Caso& c : casos) Tarea(c.fila, c.fila == 1 ? QStringLiteral("1") : QStringLiteral("9"), QLatin1String(c.tiempo),
                                      QLatin1String(c.exento), QLatin1String(c.tasa));
    ListaDeSentencias lista;
    registros::Actualiza_Tareas(d, lista, QStringLiteral("FC"), QStringLiteral("000100001234A"), QStringLiteral("OT"),
                                QStringLiteral("000100000321X"));
    const QStringList s = lista.Sentencias();
    ASSERT_EQ(s.size(), 6);
    EXPECT_EQ(s[0], QStringLiteral("INSERT INTO V_MV_CPTETAREAS (TC,IdComprobante,IdComplemento,IdTarea,Descripcion,"
                                   "DescripcionAdicional,Horas,ValorHora,ValorHora_S_IVA,Total,Exento,AlicIVA,Secuencia) "
                                   "VALUES ('FC','000100001234A','0','   1','MANO DE OBRA','CAMBIO DE ACEITE',150,6050,5000,"
                                   "15125,'0',21,1)"));
    EXPECT_TRUE(s[1].startsWith(QStringLiteral("UPDATE V_MV_CPTETAREAS SET NROFACTURA = '000100001234A'  WHERE TC='OT'")))
        << s[1].toStdString();
    ASSERT_TRUE(GrabaTareas(lista, QStringLiteral("000100000321X")));
    for (const Caso& c : casos) {
        const QString donde = QStringLiteral(" FROM V_MV_CPTETAREAS WHERE TC = 'FC' AND SECUENCIA = %1").arg(c.fila);
        EXPECT_EQ(Numero(QStringLiteral("SELECT HORAS") + donde), c.horas) << c.fila;
        EXPECT_EQ(Valor(QStringLiteral("SELECT EXENTO") + donde).toString(), QLatin1String(c.exentoGuardado)) << c.fila;
        EXPECT_EQ(Numero(QStringLiteral("SELECT ALICIVA") + donde), c.alicuota) << c.fila;
    }
    EXPECT_EQ(Valor("SELECT NROFACTURA FROM V_MV_CPTETAREAS WHERE TC = 'OT'").toString(), QStringLiteral("000100001234A"));
}

// The additional text is RTF: its apostrophes write the accented letters, so it is stored whole.
TEST_F(Tareas, ElTextoAdicionalSeGuardaEntero) {
    // The text has two apostrophes, one in an RTF escape and one in a name, and both must survive
    // quoting. Its line break is a lone \n: Separadas cuts at \r\n, so the statement still reaches
    // the database in one piece.
    const QString rtf = QStringLiteral("{\\rtf1\\ansi\\pard Ca\\'f1o de O'Brien\\par\n}");
    d.Grilla(1)->SetRows(2);
    Tarea(1, QStringLiteral("1"), QStringLiteral("1:00"));
    d.Grilla(1)->SetTextMatrix(1, 7, rtf);
    ListaDeSentencias lista;
    registros::Actualiza_Tareas(d, lista, QStringLiteral("FC"), QStringLiteral("000100001234A"), QString(), QString());
    ASSERT_TRUE(GrabaTareas(lista));
    EXPECT_EQ(Valor("SELECT DESCRIPCIONADICIONAL FROM V_MV_CPTETAREAS WHERE TC = 'FC'").toString(), rtf);
}

// The empty row that the grid keeps at its end must not be stored as a task without a code. The
// list stays as new, with its single empty element.
TEST_F(Tareas, UnDocumentoSinTareasNoAgregaNada) {
    d.Grilla(1)->SetRows(2);  // the trailing empty row
    ListaDeSentencias lista;
    registros::Actualiza_Tareas(d, lista, QStringLiteral("FC"), QStringLiteral("000100001234A"), QStringLiteral("..."),
                                QString());
    EXPECT_EQ(lista.Entradas(), QStringList{QString()});
}

// ---- the whole save ----

TEST_F(Tareas, UnPedidoParaRepartoConTareaSeGrabaEnteroOSinNada) {
    // Runs the full save twice over the same order, first with a failure planted at the end and
    // then without it. Header, reservations and task must be stored together or not at all, so
    // their three counts are compared in both rounds.
    Ajuste("MOTIVOSTOCKDEFAULT", "1");
    CuentaDeCliente(prueba_grabacion::kCuentaPrueba);
    gUnegocio = QStringLiteral("   1");
    // The failing round comes first. If it left a header or a reservation behind, the second round
    // would meet that key again or count too many rows.
    for (bool falla : {true, false}) {
        DocumentoEnMemoria doc;
        prueba_grabacion::Cabecera(doc, "NP", 47);
        NumeracionDa("NP", "000100000047X");
        // Two article lines on an order marked for delivery lead to the two reservations counted
        // below.
        prueba_grabacion::Lineas(doc, 2);
        doc.controles.ChkReparto = 1;
        doc.Grilla(1)->SetRows(2);
        const QStringList celdas{"1", "MANO DE OBRA", "1:00", "100", "100", "0", "100", ""};
        for (int c = 0; c < celdas.size(); ++c) doc.Grilla(1)->SetTextMatrix(1, c, celdas[c]);
        // A row already holding the order's first task line makes the batch fail at its end.
        if (falla)
            Ejecuta("INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA) VALUES ('NP', '000100000047X', 0, 1)");
        else
            Ejecuta("DELETE FROM V_MV_CPTETAREAS");
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        // Answers the box that the failed save shows. In the good round the answer is simply not
        // used.
        guion->Responde(dlg::vbAbort);
        GrabacionComprobante g(doc);
        g.Ejecuta();
        EXPECT_EQ(doc.estado.mHayError, falla) << guion->textos().join(" | ").toStdString();
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000047X'").toInt(),
                  falla ? 0 : 1);
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_RESERVAS WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000047X'").toInt(),
                  falla ? 0 : 2);
        // One hour is stored as 60. Asking for that value leaves out the planted row, which has no
        // hours, so the failing round counts 0 although that row is still in the table.
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_CPTETAREAS WHERE TC = 'NP' AND HORAS = 60").toInt(), falla ? 0 : 1);
    }
}

// ---- pending supplier credit note ----

class ConciliacionNCPE : public Registros {
protected:
    // Prepares a pending credit note, NCPE 0001-00000055-A, and the debit note that names it in
    // its AP fields. The note has its three ledger rows and an application of its own with no
    // origin, which is what marks it as pending until the reconciliation replaces that row.
    void SetUp() override {
        Registros::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The supplier whose pending credit note the debit note settles.
        CuentaDeCliente(QStringLiteral("PRV00001"), QStringLiteral("Proveedor de prueba"), QStringLiteral("FCC"));
        Ajuste("CuentaDifMercaderiaIVA", "2.1.04");
        // The entry balances: 121 against 100 + 21. The 21 sits in the account given as
        // CuentaDifMercaderiaIVA, and the amount compared with the debit note is the remaining
        // 100, as the question's text shows.
        const char* filas[][3] = {{"PRV00001", "D", "121"}, {"4.1.01", "H", "100"}, {"2.1.04", "H", "21"}};
        int s = 0;
        for (const auto& f : filas)
            Ejecuta(QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, CABCUENTA, MES_OPERATIVO, "
                                   "[NUMERO ASIENTO], SECUENCIA, PERIODO, TIPO_REG, FECHA, [DEBE-HABER], IMPORTE, DETALLE, "
                                   "ESTADO) VALUES ('NCPE', '0001', '00000055', 'A', '%1', 'PRV00001', 5, 7, %2, 2026, 'VTA', "
                                   "'14/05/2026', '%3', %4, 'NC pendiente', 3)")
                        .arg(QLatin1String(f[0]))
                        .arg(++s)
                        .arg(QLatin1String(f[1]), QLatin1String(f[2])));
        Ejecuta("INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, IMPORTE) VALUES "
                "('PRV00001', 'NCPE', '0001', '00000055', 'A', '000100000055A', 121)");
        // Documento writes "..." in the origin label, so the NCPE origin and the AP key must be
        // set after it.
        Documento("ND");
        d.controles.lblTC = QStringLiteral("NCPE");
        d.FijaCampo("AP_SUCURSAL", "0001");
        d.FijaCampo("AP_NUMERO", "00000055");
        d.FijaCampo("AP_LETRA", "A");
    }
    bool Concilia(ListaDeSentencias& lista) {
        QString mensaje;
        // Forgets the numbers taken by an earlier call, so that a test which reconciles several
        // times does not carry claims from one round into the next.
        numeracion.Olvida();
        return registros::ConciliaNotaNCPE(d, lista, mensaje, &numeracion);
    }
    // The debit note's save: the claims of its entry numbers, its header (the applied note in its
    // AP columns), the reconciliation's statements and on a clerk's login the server's save, in
    // one transaction.
    bool GrabaConciliacion(const ListaDeSentencias& lista) {
        bool fallo = false;
        long long nativo = 0;
        NumeracionDa(QStringLiteral("ND"), QStringLiteral("000100001234A"));
        // The claims go first so that the entry numbers belong to this save before any row uses
        // them. They come from the same context that ConciliaNotaNCPE filled, so Concilia must
        // have been called before this.
        QStringList s = numeracion.SentenciasReclamo();
        s << QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, AP_SUCURSAL, AP_NUMERO, AP_LETRA, "
                            "TCORIGEN) VALUES ('ND', '000100001234A', 0, 'PRV00001', 121, '0001', '00000055', 'A', 'NCPE')")
          << lista.Sentencias();
        if (ComoCajero())
            s << AsientoPropuesto(QStringLiteral("ND"), QStringLiteral("000100001234A"))
              << GrabacionEnServidor(QStringLiteral("ND"), QStringLiteral("000100001234A"));
        GActualizarDatoScript(s, fallo, nativo);
        return !fallo;
    }
    ContextoNumeracion numeracion;
};

// With 100 on both sides nothing is asked. Of the five elements, 1 and 3 hold statements: first
// the note's own application is deleted, then one element writes the reversal and ends by marking
// the note reconciled. The stored rows are checked afterwards.
TEST_F(ConciliacionNCPE, ImportesIgualesConciliaSinPreguntar) {
    d.Totales().mOtrosSinIVA = Currency::DesdeEntero(100);
    ListaDeSentencias lista;
    ASSERT_TRUE(Concilia(lista));
    EXPECT_TRUE(guion->mostrados().isEmpty());
    const QStringList e = lista.Entradas();
    ASSERT_EQ(e.size(), 5);
    EXPECT_EQ(e[1], QStringLiteral("DELETE MV_APLICACION WHERE TC = 'NCPE' AND SUCURSAL = '0001' AND NUMERO = '00000055' AND "
                                   "LETRA = 'A'"));
    EXPECT_TRUE(e[3].endsWith(QStringLiteral("\r\nUPDATE MV_ASIENTOS SET CONCILIADO = 1 WHERE TC = 'NCPE' AND SUCURSAL = "
                                             "'0001' AND NUMERO = '00000055' AND LETRA = 'A'")));
    ASSERT_TRUE(GrabaConciliacion(lista));
    // The note's own application is gone; it is applied to its reversal instead.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MV_APLICACION WHERE TC = 'NCPE' AND IDCOMPROBANTE_ORIGEN IS NULL").toInt(), 0);
    // The reversal has the note's type, branch and number but letter C, hence the key
    // 000100000055C. The letter keeps it apart from the original, and the queries that follow rely
    // on it.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MV_APLICACION WHERE IDCOMPROBANTE_ORIGEN = '000100000055C'").toInt(), 1);
    // The lowest mark among the note's rows is 1, so all three are reconciled; a single row left
    // at 0 would bring the minimum down.
    EXPECT_EQ(Valor("SELECT MIN(CONCILIADO) FROM MV_ASIENTOS WHERE TC = 'NCPE' AND LETRA = 'A'").toInt(), 1);
    // The reversal balances and names the debit note as its generator.
    const QString contra = QStringLiteral(" FROM MV_ASIENTOS WHERE TC = 'NCPE' AND NUMERO = '00000055' AND LETRA = 'C'");
    EXPECT_EQ(Numero("SELECT SUM(IMPORTE)" + contra + " AND [DEBE-HABER] = 'D'"),
              Numero("SELECT SUM(IMPORTE)" + contra + " AND [DEBE-HABER] = 'H'"));
    EXPECT_EQ(Valor("SELECT CPTE_ORIGEN" + contra + " AND SECUENCIA = 1").toString(), QStringLiteral("000100001234A"));
}

// A difference of 0.01 is enough to ask. No leaves the list without statements, yes writes the
// same two elements as equal amounts do, and an automatic document goes ahead without a question,
// since there may be nobody to answer it.
TEST_F(ConciliacionNCPE, ImportesDistintosPreguntan) {
    struct Caso {
        int respuesta;
        bool automatico;
        bool concilia;
        int preguntas;
    } casos[] = {{dlg::vbNo, false, false, 1}, {dlg::vbYes, false, true, 1}, {0, true, true, 0}};
    for (const Caso& c : casos) {
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        if (c.respuesta) guion->Responde(c.respuesta);
        gCpteAutomatico = c.automatico;
        d.Totales().mOtrosSinIVA = Currency::DesdeTexto(QStringLiteral("99.99")).value();
        ListaDeSentencias lista;
        EXPECT_EQ(Concilia(lista), c.concilia);
        EXPECT_EQ(lista.Sentencias().size(), c.concilia ? 2 : 0);
        ASSERT_EQ(guion->mostrados().size(), c.preguntas);
        if (c.preguntas) {
            EXPECT_EQ(guion->mostrados()[0].titulo, QStringLiteral("ATENCIÓN"));
            EXPECT_EQ(guion->textos()[0], QStringLiteral("Los Importes de la Conciliación no coinciden!!!\r\nNota de Debito = 99,99"
                                                          "\r\nNota de Credito = 100\r\n\r\n¿Desea continuar?"));
        }
    }
}

// ---- annulment of a committed document ----

class Anulacion : public Registros {
protected:
    // A stored invoice 0001-00001234-A with two ledger rows, a stock row, an application made by
    // it and one made to it, and a mutual charge it billed.
    void SetUp() override {
        Registros::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Saved through the program's own connection and not by a direct insert, because on a
        // server the session that stored the document is the one entitled to annul it.
        GrabadoAqui(QStringLiteral("FC"), QStringLiteral("000100001234A"), QStringLiteral("CLI00001"), QStringLiteral("1210"));
        // (on a clerk's login the save stored its entry already)
        if (ComoCajero())
            Ejecuta("UPDATE MV_ASIENTOS SET CABIMPORTE = 1210, LIVA_TOTAL = 1210 WHERE TC = 'FC' AND NUMERO = '00001234'");
        else
            for (const char* f : {"1, 'CLI00001', 'D', 1210", "2, '4.1.01', 'H', 1210"})
                Ejecuta(QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, MES_OPERATIVO, [NUMERO ASIENTO], "
                                       "SECUENCIA, CUENTA, [DEBE-HABER], IMPORTE, CABIMPORTE, LIVA_TOTAL) VALUES ('FC', '0001', "
                                       "'00001234', 'A', 12, 40, %1, 1210, 1210)")
                            .arg(QLatin1String(f)));
        Ejecuta("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, ANULADO) VALUES ('FC', "
                "'000100001234A', 0, 1, 'ART001', 0)");
        // In this row the invoice is the applying side, and in the next one the receipt is applied
        // to it. The annulment has to look at both sides, or one of the two would go on pointing
        // at an annulled document.
        Ejecuta("INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, "
                "LETRA_ORIGEN, IMPORTE) VALUES ('FC', '0001', '00001234', 'A', 'RM', '0001', '00000789', 'R', 1210)");
        Ejecuta("INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, "
                "LETRA_ORIGEN, IMPORTE) VALUES ('RC', '0001', '00000005', 'X', 'FC', '0001', '00001234', 'A', 1210)");
        Ejecuta("INSERT INTO V_MV_MUTUALES (CUENTA, IDMUTUAL, IMPORTE, FACTURA) VALUES ('CLI00001', '   1', 300, "
                "'000100001234A')");
        // Long enough to be cut at the column's fifty characters, and with an apostrophe, so that
        // both the cutting and the quoting are tried.
        d.FijaCampo("NOMBRE", "FERRETERIA D'ANGELO Y ASOCIADOS SOCIEDAD DE RESPONSABILIDAD LIMITADA");
        // The total in memory, 1210.50, differs from the stored 1210 on purpose for the checks:
        // the annulment's text is expected to show 1210,5, which can only come from the document
        // on the desk.
        d.Totales().mTotal = Currency::DesdeTexto(QStringLiteral("1210.50")).value();
    }
};

TEST_F(Anulacion, LaFacturaAnuladaConservaSusFilasSinImportesYLiberaLoQueMarco) {
    // The type is passed with a trailing blank and must still find the rows stored as FC.
    ASSERT_TRUE(registros::AnulaCpteGrabado(d, QStringLiteral("FC "), QStringLiteral("000100001234A")))
        << guion->textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(Valor("SELECT ANULADA FROM V_MV_CPTE WHERE TC = 'FC'").toInt(), 1);
    // The two rows stay in the ledger with their amounts at zero, so the entry keeps its number
    // and its place. Counting with all three amounts in the condition fails if any one of them was
    // forgotten.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'FC' AND IMPORTE = 0 AND CABIMPORTE = 0 AND LIVA_TOTAL = 0")
                  .toInt(),
              2);
    const QString nombre = Valor("SELECT CABNOMBRE FROM MV_ASIENTOS WHERE TC = 'FC' AND SECUENCIA = 1").toString();
    // "Anulado ** " takes 11 characters, which leaves 39 for the name. It is cut after SOCIEDA,
    // and the apostrophe counts as one character although it is doubled in the statement.
    EXPECT_EQ(nombre.size(), 50);
    EXPECT_EQ(nombre, QStringLiteral("Anulado ** FERRETERIA D'ANGELO Y ASOCIADOS SOCIEDA"));
    EXPECT_EQ(Valor("SELECT DETALLE FROM MV_ASIENTOS WHERE TC = 'FC' AND SECUENCIA = 2").toString(),
              QString(2, QChar(255)) + QStringLiteral("Anulado ** Importe (1210,5) **"));
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MV_APLICACION").toInt(), 0);
    EXPECT_EQ(Valor("SELECT ANULADO FROM V_MV_STOCK WHERE TC = 'FC'").toInt(), 1);
    EXPECT_TRUE(Valor("SELECT FACTURA FROM V_MV_MUTUALES").isNull());
}

// On a desk that keeps its customers' balances, the invoice its save added to the balance rows
// (the account's and its seller's) is taken off them when the fiscal printer refuses it.
TEST_F(Anulacion, EnElPuestoQueLlevaSaldosLaFacturaAnuladaDejaDeSumar) {
    gModoTPV = true;
    Ejecuta("DELETE FROM MA_CUENTAS_SALDOS WHERE CUENTA IN ('CLI00001', 'CLI00002')");
    // The account starts at 290 in total and 90 for seller 7, and another customer at 999 must not
    // move. The save adds 1210 to both rows of the first, making 1500 and 1300, and the annulment
    // must bring back exactly the starting values.
    Ejecuta("INSERT INTO MA_CUENTAS_SALDOS (CUENTA, IDVENDEDOR, SALDO) VALUES ('CLI00001', '', 290)");
    Ejecuta("INSERT INTO MA_CUENTAS_SALDOS (CUENTA, IDVENDEDOR, SALDO) VALUES ('CLI00001', '   7', 90)");
    Ejecuta("INSERT INTO MA_CUENTAS_SALDOS (CUENTA, IDVENDEDOR, SALDO) VALUES ('CLI00002', '', 999)");
    // Seller 7's invoice of 1,210.00 just saved here, with its move of both rows.
    GrabadoAqui(QStringLiteral("FC"), QStringLiteral("000100001235A"), QStringLiteral("CLI00001"), QStringLiteral("1210"),
                {QStringLiteral("UPDATE V_MV_CPTE SET IDVENDEDOR = '   7' WHERE TC = 'FC' AND IDCOMPROBANTE = '000100001235A'"),
                 QStringLiteral("UPDATE MA_CUENTAS_SALDOS SET SALDO = SALDO + 1210 WHERE CUENTA = 'CLI00001'")});
    ASSERT_EQ(Numero("SELECT SALDO FROM MA_CUENTAS_SALDOS WHERE CUENTA = 'CLI00001' AND IDVENDEDOR = '   7'"), 1300);
    ASSERT_TRUE(registros::AnulaCpteGrabado(d, QStringLiteral("FC"), QStringLiteral("000100001235A")))
        << guion->textos().join(QStringLiteral(" | ")).toStdString();
    // 1500 less 1210 is 290, so the amount taken off is that of the stored invoice. The 1210.50 of
    // the document in memory would leave 289.50.
    EXPECT_EQ(Numero("SELECT SALDO FROM MA_CUENTAS_SALDOS WHERE CUENTA = 'CLI00001' AND IDVENDEDOR = ''"), 290);
    EXPECT_EQ(Numero("SELECT SALDO FROM MA_CUENTAS_SALDOS WHERE CUENTA = 'CLI00001' AND IDVENDEDOR = '   7'"), 90);
    EXPECT_EQ(Numero("SELECT SALDO FROM MA_CUENTAS_SALDOS WHERE CUENTA = 'CLI00002'"), 999);
    // The mode is a global and outlives the fixture, so it is switched back for the tests that
    // follow.
    gModoTPV = false;
}

TEST_F(Anulacion, UnaFallaAMitadDejaTodoComoEstaba) {
    // Without this table the statement that frees the mutual charges fails while others have
    // already run, which is the way to provoke an error halfway.
    BorraTabla(QStringLiteral("V_MV_MUTUALES"));
    EXPECT_FALSE(registros::AnulaCpteGrabado(d, QStringLiteral("FC"), QStringLiteral("000100001234A")));
    EXPECT_EQ(Valor("SELECT ANULADA FROM V_MV_CPTE WHERE TC = 'FC'").toInt(), 0);
    // Both rows still have their 1210, which add up to 2420. Together with the two applications
    // and the unmarked stock row, it shows that the whole annulment is one transaction.
    EXPECT_EQ(Numero("SELECT SUM(IMPORTE) FROM MV_ASIENTOS WHERE TC = 'FC'"), 2420);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MV_APLICACION").toInt(), 2);
    EXPECT_EQ(Valor("SELECT ANULADO FROM V_MV_STOCK WHERE TC = 'FC'").toInt(), 0);
}

// Looks at the statements without running them. Credit notes free vouchers, invoices free mutual
// charges, and a debit note takes back a reconciliation only when its origin is NCPE, with or
// without a trailing blank. A ticket frees none of the three.
TEST_F(Anulacion, QueSeLiberaSegunElTipo) {
    struct Caso {
        const char* tc;
        const char* lblTC;
        bool bonos, mutuales, conciliacion;
    } casos[] = {
        {"NC", "...", true, false, false},
        {"FC", "...", false, true, false},
        {"TK", "...", false, false, false},
        {"ND", "NCPE ", false, false, true},
        {"ND", "FC", false, false, false},
    };
    for (const Caso& c : casos) {
        d.controles.lblTC = QLatin1String(c.lblTC);
        // The AP key is filled in every case, so when the reconciliation is left alone it is
        // because of the type or the origin and not for want of a key.
        d.FijaCampo("AP_SUCURSAL", "0001");
        d.FijaCampo("AP_NUMERO", "00000055");
        d.FijaCampo("AP_LETRA", "A");
        const QStringList s = registros::SentenciasAnulaCpteGrabado(d, QLatin1String(c.tc), QStringLiteral("000100001234A"));
        EXPECT_EQ(s.filter(QStringLiteral("V_MV_BONOS_DETALLE")).size(), c.bonos ? 1 : 0) << c.tc;
        EXPECT_EQ(s.filter(QStringLiteral("V_MV_MUTUALES")).size(), c.mutuales ? 1 : 0) << c.tc;
        EXPECT_EQ(s.filter(QStringLiteral("CONCILIADO = 0")).size(), c.conciliacion ? 1 : 0) << c.tc << c.lblTC;
    }
}

// The way back from a reconciliation. After both saves the reversal and its application must be
// gone and the note's marks cleared, while its own three rows remain. MAX is used here because a
// single row still marked would be enough to spoil the result.
TEST_F(ConciliacionNCPE, AnularLaNotaDeDebitoDevuelveLaNotaDeCreditoAPendiente) {
    d.Totales().mOtrosSinIVA = Currency::DesdeEntero(100);
    ListaDeSentencias lista;
    ASSERT_TRUE(Concilia(lista));
    ASSERT_TRUE(GrabaConciliacion(lista));
    ASSERT_TRUE(registros::AnulaCpteGrabado(d, QStringLiteral("ND"), QStringLiteral("000100001234A")))
        << guion->textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(Valor("SELECT MAX(CONCILIADO) FROM MV_ASIENTOS WHERE TC = 'NCPE' AND LETRA = 'A'").toInt(), 0);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'NCPE' AND LETRA = 'C'").toInt(), 0);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MV_APLICACION WHERE IDCOMPROBANTE_ORIGEN = '000100000055C'").toInt(), 0);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'NCPE' AND LETRA = 'A'").toInt(), 3);
}

// ---- mutual-society entry ----

class Mutuales : public Registros {
protected:
    void SetUp() override {
        Registros::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Documento("FC");
        d.FijaCampo("FECHA", "14/12/2026");
        d.FijaCampo("IDMOTIVOVTA", "1");
        d.Totales().mTotal = Currency::DesdeTexto(QStringLiteral("1234.56")).value();
        gPeriodo = 2026;
        gUnegocio = QStringLiteral("   1");
    }
    // Hides the base fixture's method of the same name and asks for the next number in the
    // register of type MU, whereas the base one uses the general register unless told otherwise.
    int ProximoAsiento() { return ProximoNroAsientoEn(nullptr, 12, 2026, ObtieneTipoRegCont(QStringLiteral("MU"))); }
};

TEST_F(Mutuales, ElAsientoMueveElTotalEntreLasDosCuentasYLevantaSuNumeracion) {
    // Both numbers are read before the entry is generated, as taking a number from the context or
    // saving it would change what these queries return.
    const int proximo = ProximoAsiento();
    const long long ultimo = Valor("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'MU'").toLongLong();
    ContextoNumeracion numeracion;
    ListaDeSentencias lista;
    const conductor::AsientoMutual m =
        conductor::GeneraAsientoMutuales(d, lista, numeracion, QStringLiteral("1"), Currency::DesdeEntero(1));
    EXPECT_EQ(m.TC, QStringLiteral("MU"));
    ASSERT_FALSE(m.Numero.isEmpty());
    const QStringList e = lista.Entradas();
    ASSERT_EQ(e.size(), 3);
    EXPECT_TRUE(e[0].isEmpty());
    EXPECT_TRUE(e[1].startsWith(QStringLiteral("INSERT INTO MV_ASIENTOS (Fecha,FechaSubDiario,Mes_Operativo,[NUMERO ASIENTO],")));
    // As the invoice's save posts it: the invoice's own entry names it as its origin.
    const int propio = numeracion.TomaNroAsiento(12, 2026, QString());
    const QString fila = QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, PERIODO, [NUMERO ASIENTO], "
                                        "SECUENCIA, [DEBE-HABER], IMPORTE, TC_ORIGEN, CPTE_ORIGEN) VALUES ('FC', '0001', '00001234', 'A', '%1', "
                                        "12, 2026, %2, %3, '%4', 1234.56, 'MU', '%5')");
    const QString mutual = m.Sucursal + m.Numero + m.Letra;
    QStringList todas = numeracion.SentenciasReclamo();
    // The invoice's two rows name the mutual entry as their origin, through its type and its
    // joined key. Since they are the document's own entry, the save below is called with
    // conAsiento and proposes no other.
    todas << lista.Sentencias() << fila.arg(QStringLiteral("CLI00001")).arg(propio).arg(1).arg(QStringLiteral("D"), mutual)
          << fila.arg(QStringLiteral("4.1.01")).arg(propio).arg(2).arg(QStringLiteral("H"), mutual);
    ASSERT_TRUE(CorreComoGrabacion(QStringLiteral("FC"), QStringLiteral("000100001234A"), todas, QStringLiteral(", IMPORTE"),
                                   QStringLiteral(", 1234.56"), true));
    const QString donde = QStringLiteral(" FROM MV_ASIENTOS WHERE TC = 'MU' AND NUMERO = '%1'").arg(m.Numero);
    // Both rows of the entry carry sequence 1, so the later queries tell them apart by account and
    // side.
    EXPECT_EQ(Valor("SELECT COUNT(*)" + donde + " AND SECUENCIA = 1").toInt(), 2);
    // The debit goes to the account of CuentaMutualesAImputar and the credit to that of
    // CuentaMutualesAFacturar. The amount is the document's total, 1234.56, and not the 1 passed
    // in the call.
    EXPECT_EQ(Numero("SELECT IMPORTE" + donde + " AND CUENTA = '1.1.20' AND [DEBE-HABER] = 'D'"), 1234.56);
    EXPECT_EQ(Numero("SELECT IMPORTE" + donde + " AND CUENTA = '2.1.20' AND [DEBE-HABER] = 'H'"), 1234.56);
    EXPECT_EQ(Valor("SELECT MIN([NUMERO ASIENTO])" + donde).toInt(), proximo + 2);
    EXPECT_EQ(Valor("SELECT DETALLE" + donde + " AND CUENTA = '1.1.20'").toString(), QStringLiteral("Por FC  0001-00001234-A"));
    EXPECT_TRUE(Valor("SELECT IDVENDEDOR" + donde + " AND CUENTA = '1.1.20'").isNull());
    EXPECT_EQ(Valor("SELECT TC_ORIGEN" + donde + " AND CUENTA = '1.1.20'").toString(), QStringLiteral("MUTL"));
    EXPECT_GT(Valor("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'MU'").toLongLong(), ultimo);
}

// Each round writes all three settings and then blanks one, so exactly one is missing at a time. A
// single space counts as not set.
TEST_F(Mutuales, SinUnAjusteNoAgregaNiTomaNumero) {
    for (const char* clave : {"TCMUTUALES", "CuentaMutualesAImputar", "CuentaMutualesAFacturar"}) {
        Ajuste("TCMUTUALES", "MU");
        Ajuste("CuentaMutualesAImputar", "1.1.20");
        Ajuste("CuentaMutualesAFacturar", "2.1.20");
        Ajuste(QLatin1String(clave), " ");
        ContextoNumeracion numeracion;
        ListaDeSentencias lista;
        conductor::GeneraAsientoMutuales(d, lista, numeracion, QStringLiteral("1"), Currency::DesdeEntero(1));
        EXPECT_EQ(lista.Entradas(), QStringList{QString()}) << clave;
        // The settings must be checked before a number is taken. Taking it first would claim an
        // entry number for an entry that is never written.
        EXPECT_EQ(numeracion.Cantidad(), 0) << clave;
    }
}

// ---- trip of a transport delivery note ----

class Viajes : public Registros {
protected:
    void SetUp() override {
        Registros::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gUnegocio = QStringLiteral("   1");
        Documento("RM");
        d.documento.mFechaEntrega = QStringLiteral("16/12/2026");
        // The place of delivery has an apostrophe to be quoted and trailing blanks to be removed;
        // the trip's observations are expected without them.
        d.documento.mLugarEntrega = QStringLiteral("Depósito O'Higgins 1200  ");
        d.Totales().mTotal = Currency::DesdeEntero(1210);
        d.Totales().mTotalKG = Currency::DesdeTexto(QStringLiteral("350.5")).value();
        d.Totales().mTotalBL = Currency::DesdeEntero(12);
    }
};

// The same delivery note is saved twice, with a driver and without one. A driver brings a name and
// a vehicle into the trip, and no driver leaves both empty, but a trip is opened in either case,
// so the VJ counter must rise by two.
TEST_F(Viajes, ElRemitoDeTransporteAbreSuViajeConChoferYVehiculo) {
    const long long ultimo = Valor("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'VJ'").toLongLong();
    struct Caso {
        const char* chofer;
        const char* nombre;
        const char* vehiculo;
    } casos[] = {{"1", "PEREYRA, JUAN CARLOS", "FORD CARGO AB123CD"}, {"", "", ""}};
    for (const Caso& c : casos) {
        d.documento.mChofer = QLatin1String(c.chofer);
        ListaDeSentencias lista;
        conductor::ActualizaViaje(d, lista, QStringLiteral("RM"), QStringLiteral("000100000789R"));
        const QStringList e = lista.Entradas();
        ASSERT_EQ(e.size(), 4);
        // Everything the trip needs is in element 1. The other three are empty, so the checks
        // depend on that one element and on the rows it stores.
        EXPECT_TRUE(e[0].isEmpty() && e[2].isEmpty() && e[3].isEmpty());
        // (the header as the save writes it: the note's total, which its trip row carries)
        ASSERT_TRUE(CorreComoGrabacion(QStringLiteral("RM"), QStringLiteral("000100000789R"), Separadas(lista), QStringLiteral(", IMPORTE"),
                                       QStringLiteral(", 1210")));
        // The trip's number is not returned, so it is read from the application just stored.
        // CorreComoGrabacion removes the application of the previous round, as it has the delivery
        // note as its origin, and the highest number left is that of the current trip.
        const QString viaje =
            QStringLiteral("0001%1X").arg(Valor("SELECT MAX(NUMERO) FROM MV_APLICACION WHERE TC = 'VJ'").toString());
        const QString donde = QStringLiteral(" FROM MV_VIAJES WHERE TC = 'VJ' AND IDCOMPROBANTE = '%1'").arg(viaje);
        EXPECT_EQ(Valor("SELECT NOMBRE_CHOFER" + donde).toString(), QLatin1String(c.nombre));
        EXPECT_EQ(Valor("SELECT VEHICULO" + donde).toString(), QLatin1String(c.vehiculo));
        EXPECT_EQ(Valor("SELECT OBSERVACIONES" + donde).toString(), QStringLiteral("Depósito O'Higgins 1200"));
        EXPECT_EQ(Numero("SELECT TOTAL_KILOS" + donde), 350.5);
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM MV_APLICACION WHERE TC = 'VJ' AND IDCOMPROBANTE = '" + viaje +
                        "' AND IDCOMPROBANTE_ORIGEN = '000100000789R' AND IMPORTE = 1210 AND IDCOMPLEMENTO_ORIGEN = 0")
                      .toInt(),
                  1);
    }
    EXPECT_EQ(Valor("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'VJ'").toLongLong(), ultimo + 2);
}

// The global column list is given a leftover entry first. Even when no trip is opened it must come
// back empty, because the next statement built from it would otherwise include that column.
TEST_F(Viajes, OtroTipoNoAbreViaje) {
    gCamposSQL = {CampoSQL{QStringLiteral("X"), QStringLiteral("1")}};
    ListaDeSentencias lista;
    conductor::ActualizaViaje(d, lista, QStringLiteral("FC"), QStringLiteral("000100001234A"));
    EXPECT_EQ(lista.Entradas(), QStringList{QString()});
    EXPECT_TRUE(gCamposSQL.isEmpty());
}

// ---- marks on what other-concept lines stand for ----

class MarcasOrigen : public Registros {
protected:
    // Writes an other-concept line: description, amount, mark and the reference to what the line
    // stands for, in columns 0, 2, 4 and 5. The form of the reference depends on the kind of line,
    // as the tests show.
    void Concepto(int fila, const QString& detalle, const QString& importe, const QString& marca, const QString& referencia) {
        FlexGrid* g = d.Grilla(3);
        if (g->Rows() <= fila) g->SetRows(fila + 1);
        g->SetTextMatrix(fila, 0, detalle);
        g->SetTextMatrix(fila, 2, importe);
        g->SetTextMatrix(fila, 4, marca);
        g->SetTextMatrix(fila, 5, referencia);
    }
};

TEST_F(MarcasOrigen, LaNotaDeCreditoMarcaSoloLosBonosDeSuLinea) {
    // Voucher 7 is received on two different days and voucher 8 on the first of them. The line
    // names voucher 7 of 01/12/2026, so number and date must both match: by number alone two rows
    // would be marked, and by date alone two others.
    for (const auto& [bono, dia] : {std::pair{7, 1}, std::pair{8, 1}, std::pair{7, 2}})
        Ejecuta(QStringLiteral("INSERT INTO V_MV_BONOS_DETALLE (IDTIPOBONO, IDBONO, FECHARECEPCION) VALUES ('   1', %1, %2)")
                    .arg(bono)
                    .arg(db->SQLValue(QDate(2026, 12, dia).toString(QStringLiteral("dd/MM/yyyy")))));
    for (int bono : {7, 8})
        Ejecuta(QStringLiteral("INSERT INTO V_MV_BONOS (IDTIPOBONO, IDBONO, CUENTA, CUENTACREDITO, UNITARIO) VALUES ('   1', %1, "
                               "'CLI00001', 'CLI00009', 50)")
                    .arg(bono));
    Concepto(1, "Bonos recibidos", "50", "   1", "7|01/12/2026");
    Concepto(2, "", "0", "   1", "8|01/12/2026");  // no description: not a line
    const QString s = conductor::SqlMarcaBonosAcreditados(d, QStringLiteral("000100000077A"));
    ASSERT_TRUE(s.startsWith(QStringLiteral("\r\nUPDATE V_MV_BONOS_DETALLE SET IDNC =")));
    // The credit note's save, as the desk makes it: the final consumer's, for what the voucher is
    // worth, with its line of the vouchers received that day for their account.
    ASSERT_TRUE(CorreComoGrabacion(QStringLiteral("NC"), QStringLiteral("000100000077A"),
                                   QStringList{QStringLiteral("UPDATE V_MV_CPTE SET CUENTA = 'CLI00000' WHERE TC = 'NC' AND IDCOMPROBANTE = '000100000077A'"),
                                               QStringLiteral("INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_OBS, "
                                                              "OBSERVACION, IMPORTE, SECUENCIA) VALUES ('NC', '000100000077A', 0, 'OC', "
                                                              "'Bonos Recepcionados para la Cuenta CLI00009 en la Fecha: 01/12/2026', 50, 1)")} +
                                       s.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
                                   QStringLiteral(", IMPORTE"), QStringLiteral(", 50")));
    // One row in all, and the next check says it is voucher 7. Voucher 8 shares the date and its
    // line has no description, so it must stay free.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_BONOS_DETALLE WHERE IDNC = '000100000077A'").toInt(), 1);
    EXPECT_EQ(Valor("SELECT IDBONO FROM V_MV_BONOS_DETALLE WHERE IDNC IS NOT NULL").toInt(), 7);
}

// The same form of reference serves two purposes: four characters and then a thirteen-character
// key. In a task line the four are the task, in an order line the document type. The first half
// marks one task; the second applies the order, finishes it and marks its tasks.
TEST_F(MarcasOrigen, LaFacturaAutomaticaMarcaTareasYAplicaLasOrdenes) {
    Ejecuta("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, FINALIZADA) VALUES ('OT', '000100000321X', 0, "
            "'CLI00001', 0)");
    Ejecuta("INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDTAREA) VALUES "
            "('OT', '000100000321X', 0, 1, '   1')");
    Documento("FC");
    Concepto(1, "Cambio de aceite", "1.500,50", "", "1   000100000321X");
    Concepto(2, "Orden corta", "10", "", "OT  0001");  // reference too short: skipped
    const QString tareas = conductor::SqlMarcaTareasFacturadas(d, QStringLiteral("000100001234A"));
    // Two lines are in the grid but only one update results, because "OT  0001" is too short to
    // contain a key.
    EXPECT_EQ(tareas.count(QStringLiteral("UPDATE")), 1);
    ASSERT_TRUE(CorreComoGrabacion(QStringLiteral("FC"), QStringLiteral("000100001234A"), tareas.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)));
    EXPECT_EQ(Valor("SELECT NROFACTURA FROM V_MV_CPTETAREAS WHERE TC = 'OT'").toString(), QStringLiteral("000100001234A"));

    // The first half left the task marked. Clearing it makes the last check depend on the order's
    // statements alone.
    Ejecuta("UPDATE V_MV_CPTETAREAS SET NROFACTURA = NULL");
    Concepto(1, "Orden de trabajo", "1.500,50", "", "OT  000100000321X");
    const QString ordenes = conductor::SqlAplicaConceptosOrigen(d, QStringLiteral("000100001234A"));
    ASSERT_TRUE(CorreComoGrabacion(QStringLiteral("FC"), QStringLiteral("000100001234A"),
                                   ordenes.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)));
    // "1.500,50" is read with the point for thousands and the comma for decimals, and reaches the
    // table as 1500.5.
    EXPECT_EQ(Numero("SELECT IMPORTE FROM MV_APLICACION WHERE TCO_ORIGEN = 'OT' AND IDCOMPROBANTE_ORIGEN = '000100000321X' "
                     "AND IDCOMPROBANTE = '000100001234A' AND TC = 'FC'"),
              1500.5);
    EXPECT_EQ(Valor("SELECT FINALIZADA FROM V_MV_CPTE WHERE TC = 'OT'").toInt(), 1);
    EXPECT_EQ(Valor("SELECT NROFACTURA FROM V_MV_CPTETAREAS WHERE TC = 'OT'").toString(), QStringLiteral("000100001234A"));
}

TEST_F(MarcasOrigen, LaTareaMarcadaConservaSusBlancos) {
    // The task id is the reference's first four characters as they are (left-aligned, so a
    // text id keeps its trailing and inner blanks); a number is fitted right-aligned.
    const char* tareas[] = {"A1", "B", "   1", "A 1"};
    // The sequence is the position in the array plus one, so "A1" is 1 and "A 1" is 4. The cases
    // below name the task they expect to be marked by that number.
    for (int i = 0; i < 4; ++i)
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDTAREA) VALUES "
                               "('OT', '000100000321X', 0, %1, '%2')")
                    .arg(i + 1)
                    .arg(QLatin1String(tareas[i])));
    Documento("FC");
    const struct { const char* referencia; const char* idTarea; int secuencia; } casos[] = {
        {"A1  000100000321X", "'A1  '", 1},
        {"B   000100000321X", "'B   '", 2},
        {"A 1 000100000321X", "'A 1 '", 4},
        {"1   000100000321X", "'   1'", 3},
        {"0001000100000321X", "'0001'", 0},  // no such task: nothing marked
    };
    // A numeric id written at the left, "1   ", has to be turned into '   1' to meet the stored
    // task, while "A1  " must not be shifted. "0001" already fills its four places, is left as it
    // is and finds nothing.
    for (const auto& c : casos) {
        Ejecuta("UPDATE V_MV_CPTETAREAS SET NROFACTURA = NULL");
        Concepto(1, "Tarea", "10", "", QString::fromLatin1(c.referencia));
        const QString s = conductor::SqlMarcaTareasFacturadas(d, QStringLiteral("000100001234A"));
        EXPECT_TRUE(s.endsWith(QStringLiteral(" AND IDTAREA = ") + QLatin1String(c.idTarea))) << s.toStdString();
        ASSERT_TRUE(CorreComoGrabacion(QStringLiteral("FC"), QStringLiteral("000100001234A"), s.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)))
            << c.referencia;
        // The count comes before the sequence: it shows that no second task was marked along with
        // the right one, and covers the case where 0 are expected.
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_CPTETAREAS WHERE NROFACTURA = '000100001234A'").toInt(), c.secuencia ? 1 : 0)
            << c.referencia;
        if (c.secuencia)
            EXPECT_EQ(Valor("SELECT SECUENCIA FROM V_MV_CPTETAREAS WHERE NROFACTURA = '000100001234A'").toInt(), c.secuencia)
                << c.referencia;
    }
}

// A grid with one blank line must give three empty texts, so a caller can append them to its
// script without adding a statement.
TEST_F(MarcasOrigen, SinLineasDeEseTipoNoHayTexto) {
    Concepto(1, "", "0", "", "");
    EXPECT_TRUE(conductor::SqlMarcaBonosAcreditados(d, QStringLiteral("000100000077A")).isEmpty());
    EXPECT_TRUE(conductor::SqlMarcaTareasFacturadas(d, QStringLiteral("000100000077A")).isEmpty());
    EXPECT_TRUE(conductor::SqlAplicaConceptosOrigen(d, QStringLiteral("000100000077A")).isEmpty());
}

// ---- amounts of an article row ----

TEST_F(Registros, ImportesDeLaLineaSegunPreciosFinalesYPercepcion) {
    // P9 is removed and not put back, which makes it the unknown code, while P3 exists with a rate
    // of 3.
    Ejecuta("DELETE FROM V_TA_PERCEPCION WHERE IDPERCEPCION IN ('  P3', '  P9')");
    Ejecuta("INSERT INTO V_TA_PERCEPCION (IDPERCEPCION, PERCEPCION) VALUES ('  P3', 3)");
    struct Caso {
        const char* finales;
        const char* codigo;      // the customer's perception code
        const char* enLinea;     // rate got on line
        int percepcion;          // share per line
        double total, unitario;
    } casos[] = {
        {"NO", "P3", "", 6, 248, 100},          // (100 + 21) x 2 + 6; price as typed
        {"SI", "P3", "", 6, 999, 1210},         // final total as shown; perception taken out of 1240
        {"SI", "P3", "", 0, 999, 100},          // no share: the price as typed
        {"SI", "", "", 6, 999, 1240},           // no code: the price without VAT column unchanged
        {"SI", "P9", "", 6, 999, 1240},         // unknown code: unchanged
        {"SI", "P9", "3", 6, 999, 1210},        // the rate got on line wins
    };
    FlexGrid* g = d.Grilla(2);
    g->SetRows(2);
    // The values are far apart on purpose for the comparison: 100 is the typed price, 1240 the
    // price shown with taxes and 999 the final total, so the number returned tells which column
    // was used.
    for (const auto& [col, valor] : {std::pair{8, "2"}, {17, "100"}, {20, "1240"}, {21, "999"}, {36, "21"}, {43, "0"}, {96, "0"}})
        g->SetTextMatrix(1, col, QLatin1String(valor));
    d.ajustes.mPIVA = 21;
    for (const Caso& c : casos) {
        Ajuste("PreciosFinales", QLatin1String(c.finales));
        d.FijaCampo("RETIBR_IDRetencion", QLatin1String(c.codigo));
        // A global, written in every case, with the empty text when there is no rate from the
        // service. The case with P9 and "3" reaches 1210 through it although the code has no rate
        // of its own.
        gAlicuotaIIBBOnLine = QLatin1String(c.enLinea);
        conductor::ImportesLinea importes(d);
        const Currency parte = Currency::DesdeEntero(c.percepcion);
        EXPECT_EQ(importes.SumaTotalLineaArticulo(1, parte).ToDouble(), c.total) << c.finales << c.codigo << c.percepcion;
        EXPECT_EQ(importes.PrecioUnitarioLineaArticulo(1, parte).ToDouble(), c.unitario) << c.finales << c.codigo << c.percepcion;
    }
}

// ---- whether an invoice made from another document moves stock ----

TEST_F(Registros, DescargaDeStockSegunElOrigenLosAjustesYElModo) {
    // Applied delivery notes: 77 on no trip, 78 and 79 sent with a trip, 80 with trip 0.
    for (const auto& [numero, reparto] : {std::pair{"77", "NULL"}, {"78", "-2"}, {"79", "-1"}, {"80", "0"}})
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IDREPARTO) "
                               "VALUES ('RM', '0001000000%1R', 0, 'CLI00001', %2)")
                    .arg(QLatin1String(numero), QLatin1String(reparto)));
    // Each case ends in one of three ways: stock moves, does not move, or the decision received is
    // kept. A return under comodato moves stock even for a work order or a note on a trip, and an
    // invoice "por Cuenta y Orden" moves none even then. A work order otherwise moves none, while
    // a delivery note depends on its trip, the settings and the delivery mark.
    struct Caso {
        const char* nombre;
        const char* entrada;     // the selected type entry
        const char* origen;      // lblTC
        const char* aplicado;    // AP_NUMERO ("" for none)
        const char* remitos;     // "DescargaStockRemitos" ("" for none)
        bool porReparto, tildado, comodato, inicial, esperado;
    } casos[] = {
        {"sin documento aplicado", "FC", "...", "", "SI", false, false, false, true, true},
        {"remito sin tildar, remitos descargan", "FC", "RM", "00000077", "SI", false, false, false, true, false},
        {"remito sin tildar, remitos no descargan", "FC", "RM", "00000077", "NO", false, false, false, true, true},
        {"remito sin tildar, sin ajuste", "FC", "RM", "00000077", "", false, false, false, true, true},
        {"remito sin tildar aunque descargue por reparto", "FC", "RM", "00000077", "NO", true, false, false, false, true},
        {"remito tildado con descarga por reparto", "FC", "RM", "00000077", "NO", true, true, false, true, false},
        {"remito tildado con descarga por reparto, remitos descargan", "FC", "RM", "00000077", "SI", true, true, false, true, false},
        {"remito tildado sin descarga por reparto", "FC", "RM", "00000077", "NO", false, true, false, true, true},
        {"remito en un reparto (-2)", "FC", "RM", "00000078", "NO", false, false, false, true, false},
        {"remito en un reparto (-1)", "FC", "RM", "00000079", "NO", false, false, false, true, false},
        {"remito con reparto 0", "FC", "RM", "00000080", "NO", false, false, false, true, true},
        {"numero sin ceros no es el remito", "FC", "RM", "78", "NO", false, false, false, true, true},
        {"RMS como RM", "FC", "RMS", "00000077", "SI", false, false, false, true, false},
        {"ticket de remito", "TK", "RM", "00000077", "SI", false, false, false, true, false},
        {"proforma de remito", "FP", "RM", "00000077", "NO", false, false, false, false, true},
        {"clave aplicada en blanco", "FC", "RM", "", "SI", false, false, false, true, true},
        {"clave aplicada en blanco deja lo recibido", "FC", "RM", "", "NO", false, false, false, false, false},
        {"pedido", "FC", "NP", "00000077", "SI", false, false, false, false, true},
        {"ticket de pedido deja lo recibido", "TK", "NP", "00000077", "SI", false, false, false, false, false},
        {"orden de trabajo", "FC", "OT", "00000077", "SI", false, false, false, true, false},
        {"OTS como OT", "TKFC", "OTS", "00000077", "SI", false, false, false, true, false},
        {"orden de trabajo en devolucion en comodato", "FC", "OT", "00000077", "SI", false, false, true, false, true},
        {"remito en devolucion en comodato", "FC", "RM", "00000078", "SI", false, false, true, false, true},
        {"cuenta y orden de pedido", "Factura por Cuenta y Orden|FC", "NP", "00000077", "NO", false, false, false, true, false},
        {"cuenta y orden en devolucion en comodato", "Factura por Cuenta y Orden|FC", "OT", "00000077", "NO", false, false, true, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // An empty text in the table removes the setting's row altogether, so the default of the
        // program is tried and not a blank value.
        if (*c.remitos) Ajuste("DescargaStockRemitos", QLatin1String(c.remitos));
        else Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'DescargaStockRemitos'");
        DocumentoEnMemoria doc;
        // An entry written as "description|code" is built with that description, because "Factura
        // por Cuenta y Orden" is recognised by its text. A bare code gets the usual one.
        const QStringList entrada = QString::fromUtf8(c.entrada).split(u'|');
        doc.controles.CmbTC = entrada.size() == 2 ? prueba_grabacion::Entrada(entrada[0], entrada[1]) : Entrada(entrada[0]);
        doc.controles.lblTC = QLatin1String(c.origen);
        // True when the text has at least one character. Without an applied number the branch and
        // the letter are blanked too, so the joined key is empty and not a stray "0001R".
        const bool aplicado = *c.aplicado;
        doc.FijaCampo("AP_SUCURSAL", aplicado ? "0001" : "");
        doc.FijaCampo("AP_NUMERO", QLatin1String(c.aplicado));
        doc.FijaCampo("AP_LETRA", aplicado ? "R" : "");
        doc.ajustes.mDescargaStockxReparto = c.porReparto;
        doc.controles.ChkReparto = c.tildado ? 1 : 0;
        doc.modo.mDevolucionComodato = c.comodato;
        // As the save does: the kind first, from the applied key, then the decision.
        bool remitos = false, pedidos = false, ots = false;
        registros::VerTipoFc(doc, remitos, pedidos, ots,
                             (doc.Campo("AP_SUCURSAL") + doc.Campo("AP_NUMERO") + doc.Campo("AP_LETRA")).trimmed());
        // The decision is both input and output, so it starts from the value in the table. The
        // cases that keep what they received start from false and end in false, which would fail
        // if the function set it to true by default.
        bool descarga = c.inicial;
        registros::VerSiDescargaStock(doc, descarga, remitos, pedidos, ots);
        EXPECT_EQ(descarga, c.esperado);
    }
}

}  // namespace
