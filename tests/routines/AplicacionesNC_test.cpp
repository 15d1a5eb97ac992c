// Releasing the origin documents of a document cancelled in full by a credit note.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "access/Sesion.h"
#include "common/AsientoPropuesto.h"
#include "common/BaseDePrueba.h"
#include "routines/CorpusRutinas.h"
#include "routines/ModAplicacionesNC.h"

namespace {

// The documents are named by type and number together, so FC with kFactura is the invoice being
// cancelled, RM with kRemito the document it was made from, and NC with kNC the credit note.
const QString kFactura = QStringLiteral("000100001234A");
const QString kRemito = QStringLiteral("000100000877R");
const QString kRemito2 = QStringLiteral("000100000878R");
const QString kNC = QStringLiteral("000100000045A");

// Sets up an invoice and its origin document, both for 1210 and closed (FINALIZADA 1), plus a
// saved credit note that names the invoice. The tests add the links and article lines they need,
// queue the answers to the message boxes, call LiberaAplicacionesNC and read the tables back.
// Nothing is linked by SetUp itself, so a test that adds no Vinculo gives the release nothing to
// free. The answers have to be queued before the call, because the question is asked inside it.
class AplicacionesNC : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so without
        // this check the inserts below would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        // The amount matters: a release counts as a full cancellation when the total passed to it
        // matches these 1210. Both documents start closed, so reopening the origin shows as a
        // change from 1 to 0.
        Documento(QStringLiteral("FC"), kFactura, QStringLiteral("1210"), 1);
        Documento(QStringLiteral("RM"), kRemito, QStringLiteral("1210"), 1);
        NotaDeCreditoGrabada();
    }
    // The credit note as its save leaves it before the release runs: its header, naming the
    // invoice it credits, saved by this desk (on the clerk's login through the server's save: the
    // server frees only what the credit note this session just saved credits).
    void NotaDeCreditoGrabada() {
        try {
            GuardaTransaccion t(db->gCnn());
            // The header has to exist before the UPDATE can write the origin invoice into it, so
            // the order of this list counts.
            for (const QString& s : {CabeceraNueva(QStringLiteral("NC"), kNC, QStringLiteral("CLI00001"), QStringLiteral("1210")),
                                     QStringLiteral("UPDATE V_MV_CPTE SET FINALIZADA = 0, TCORIGEN = 'FC', COMPROBANTEORIGEN = ") +
                                         db->SQLValue(kFactura) + QStringLiteral(" WHERE TC = 'NC' AND IDCOMPROBANTE = ") + db->SQLValue(kNC)})
                db->gCnn().Execute(s);
            // (stored by the server with its entry, as the save posts it)
            const QString via = GrabacionEnServidor(QStringLiteral("NC"), kNC);
            // With an empty string the two statements above are the whole save.
            if (!via.isEmpty()) {
                QStringList graba = AsientoPropuesto(QStringLiteral("NC"), kNC);
                // The stream operator appends via to graba and returns graba itself, so the
                // entry's statements run first and the server's save last. The list is a named
                // variable because the loop keeps a reference to it, and a temporary would be gone
                // before the first pass.
                for (const QString& s : graba << via) db->gCnn().Execute(s);
            }
            // Reached when no statement threw; an exception skips the commit and is reported below
            // as a test failure.
            t.Confirma();
        } catch (const ExcepcionBD& e) {
            ADD_FAILURE() << e.error.Description.toStdString();
        }
    }
    void TearDown() override {
        BaseDePrueba::TearDown();
    }

    // The credit note's customer's: the note frees only a document of its own account.
    void Documento(const QString& tc, const QString& id, const QString& importe, int finalizada) {
        // The amount goes into the SQL as written, so it must be a plain numeric literal, while
        // type and number pass through SQLValue, which lets a number such as 0001'0000090 be
        // stored.
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, FINALIZADA) VALUES (") +
                db->SQLValue(tc) + QStringLiteral(", ") + db->SQLValue(id) + QStringLiteral(", 0, 'CLI00001', ") + importe +
                QStringLiteral(", ") + QString::number(finalizada) + QStringLiteral(")"));
    }
    // Links an invoice (tc, comprobante) to the document it came from (tcOrigen, origen). The
    // caller picks the ID, so a test can tell afterwards which link survived.
    void Vinculo(long long id, const QString& tc, const QString& comprobante, const QString& tcOrigen,
                 const QString& origen) {
        Ejecuta(QStringLiteral("INSERT INTO MV_APLICACION (ID, TC, IDCOMPROBANTE, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN) VALUES (") +
                QString::number(id) + QStringLiteral(", ") + db->SQLValue(tc) + QStringLiteral(", ") +
                db->SQLValue(comprobante) + QStringLiteral(", ") + db->SQLValue(tcOrigen) + QStringLiteral(", ") +
                db->SQLValue(origen) + QStringLiteral(")"));
    }
    // Adds an article line and returns its key, read back as the highest ID, which holds while
    // nothing else inserts lines in between. By default nothing is pending to invoice and nothing
    // is prepared. RECEPCION starts at 1 so that a release, which sets it to 0, can be seen.
    long long Linea(const QString& tc, const QString& id, const QString& articulo, const QString& cantidad,
                    const QString& aFacturar = QStringLiteral("0"), const QString& preparada = QStringLiteral("0")) {
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, CANTIDAD, CANTIDADAFACTURAR, "
                               "CANTIDADPREPARADA, RECEPCION) VALUES (") +
                db->SQLValue(tc) + QStringLiteral(", ") + db->SQLValue(id) + QStringLiteral(", ") +
                db->SQLValue(articulo) + QStringLiteral(", ") + cantidad + QStringLiteral(", ") + aFacturar +
                QStringLiteral(", ") + preparada + QStringLiteral(", 1)"));
        return Valor(QStringLiteral("SELECT MAX(ID) FROM V_MV_CPTEINSUMOS")).toLongLong();
    }
    double Pendiente(long long id) {
        return Valor(QStringLiteral("SELECT CANTIDADAFACTURAR FROM V_MV_CPTEINSUMOS WHERE ID = ") + QString::number(id))
            .toDouble();
    }
    int Recepcion(long long id) {
        return Valor(QStringLiteral("SELECT RECEPCION FROM V_MV_CPTEINSUMOS WHERE ID = ") + QString::number(id)).toInt();
    }
    int Finalizada(const QString& tc, const QString& id) {
        return Valor(QStringLiteral("SELECT FINALIZADA FROM V_MV_CPTE WHERE TC = ") + db->SQLValue(tc) +
                     QStringLiteral(" AND IDCOMPROBANTE = ") + db->SQLValue(id))
            .toInt();
    }
    // Counts the whole table, so tests that loop over cases empty it before adding their link.
    int Vinculos() { return Valor(QStringLiteral("SELECT COUNT(*) FROM MV_APLICACION")).toInt(); }

    // Builds the expected question, always about kFactura. The invoice has a dash after its type,
    // but the origins are listed with type and number run together, as in RM000100000877R, one to
    // a line and in the order given.
    static QString Pregunta(const QStringList& origenes) {
        QString t = QStringLiteral("Esta Nota de Credito es por anulacion total del comprobante \r\nFC-") + kFactura +
                    QStringLiteral("?. Que tiene aplicados los siguientes comprobantes:\r\n");
        for (const QString& o : origenes) t += o + QStringLiteral("\r\n");
        return t + QStringLiteral("Los cuales se liberaran.");
    }
};

TEST_F(AplicacionesNC, LiberaElRemitoDeUnaFacturaAnuladaPorCompleto) {
    Vinculo(4521, QStringLiteral("FC"), kFactura, QStringLiteral("RM"), kRemito);
    const long long art = Linea(QStringLiteral("RM"), kRemito, QStringLiteral("ART001"), QStringLiteral("10"));
    const long long otro = Linea(QStringLiteral("RM"), kRemito, QStringLiteral("ART002"), QStringLiteral("4"));
    Linea(QStringLiteral("NC"), kNC, QStringLiteral("ART001"), QStringLiteral("5.5"));
    guion->Responde(dlg::vbYes);
    // Forgets the statements run while preparing the data, so that the later search looks at what
    // came after this point.
    LimpiaSentencias();

    LiberaAplicacionesNC(QStringLiteral("FC"), kFactura, Currency::DesdeEntero(1210), kNC, QStringLiteral("NC"));

    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_EQ(guion->mostrados()[0].texto, Pregunta({QStringLiteral("RM") + kRemito}));
    EXPECT_EQ(guion->mostrados()[0].titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(guion->mostrados()[0].botones, dlg::vbYesNo | dlg::vbInformation);
    EXPECT_EQ(Vinculos(), 0);
    // The origin is reopened while the cancelled invoice stays closed.
    EXPECT_EQ(Finalizada(QStringLiteral("RM"), kRemito), 0);
    EXPECT_EQ(Finalizada(QStringLiteral("FC"), kFactura), 1);
    // The line had 0 pending and the credit note returns 5.5 of its 10, so 0 + 5.5 = 5.5.
    EXPECT_DOUBLE_EQ(Pendiente(art), 5.5);
    EXPECT_EQ(Recepcion(art), 0);
    // A line of an article the credit note does not hold keeps its pending quantity.
    EXPECT_DOUBLE_EQ(Pendiente(otro), 0);
    EXPECT_EQ(Recepcion(otro), 1);

    // The statements of the transaction travel in one batch, each behind a CR.
    QStringList hechas;
    // Splitting at the CR turns a batch back into single statements that can be compared whole; a
    // statement without a CR stays as it is.
    for (const QString& h : Construidas()) hechas << h.split(u'\r');
    // The first two lines of this corpus entry are picked out below as separate expected
    // statements.
    const QString lote = corpus_rutinas::Sentencia(QStringLiteral("LiberaAplicacionesNC (one batch"));
    for (const QString& esperada : QStringList{
             corpus_rutinas::Sentencia(QStringLiteral("LiberaAplicacionesNC (link")),
             corpus_rutinas::Sentencia(QStringLiteral("LiberaAplicacionesNC (applied")),
             lote.section(QStringLiteral("\r\n"), 0, 0), lote.section(QStringLiteral("\r\n"), 1, 1),
             corpus_rutinas::Sentencia(QStringLiteral("LiberaAplicacionesNC (origin lines")),
             corpus_rutinas::Sentencia(QStringLiteral("LiberaAplicacionesNC (credit")),
             // Each origin line is updated by its own key, not by its article.
             corpus_rutinas::Sentencia(QStringLiteral("LiberaAplicacionesNC (pending"))
                 .replace(QStringLiteral("IDARTICULO='ART001'"), QStringLiteral("ID=") + QString::number(art))})
        EXPECT_TRUE(hechas.contains(esperada)) << esperada.toStdString() << "\n--- hechas:\n"
                                               << hechas.join(u'\n').toStdString();
}

// The returned quantity is added to what was pending, without regard to its sign, and the result
// is limited to the prepared quantity when that is not zero.
TEST_F(AplicacionesNC, CantidadDevueltaConElTopeDeLoPreparado) {
    struct Caso {
        const char* aFacturar;
        const char* preparada;
        const char* devuelta;
        double esperado;
    };
    // With 0 pending, 3 prepared and 5 returned, 0 + 5 is cut to 3. With 4, 3 and 1, the sum 5 is
    // also cut to 3, which leaves less pending than before. With 2, 0 and 3.5 there is no prepared
    // limit, so the result is 5.5.
    const Caso casos[] = {{"0", "0", "5", 5}, {"0", "3", "5", 3}, {"2", "0", "3.5", 5.5}, {"1", "10", "2", 3},
                          {"4", "3", "1", 3},   {"0", "0", "-5", 5}};
    for (const Caso& c : casos) {
        // Removes the credit note's lines as well as the origin's; otherwise the quantities
        // returned in earlier cases would add up.
        Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTEINSUMOS"));
        Ejecuta(QStringLiteral("DELETE FROM MV_APLICACION"));
        Vinculo(1, QStringLiteral("FC"), kFactura, QStringLiteral("RM"), kRemito);
        const long long id = Linea(QStringLiteral("RM"), kRemito, QStringLiteral("ART001"), QStringLiteral("10"),
                                   QString::fromUtf8(c.aFacturar), QString::fromUtf8(c.preparada));
        Linea(QStringLiteral("NC"), kNC, QStringLiteral("ART001"), QString::fromUtf8(c.devuelta));
        guion->Responde(dlg::vbYes);
        LiberaAplicacionesNC(QStringLiteral("FC"), kFactura, Currency::DesdeEntero(1210), kNC, QStringLiteral("NC"));
        EXPECT_DOUBLE_EQ(Pendiente(id), c.esperado) << c.aFacturar << " " << c.preparada << " " << c.devuelta;
    }
}

TEST_F(AplicacionesNC, SinAnulacionTotalOSinOrigenNoPreguntaNiCambia) {
    struct Caso {
        const char* nombre;
        const char* tcOrigen;
        long long total;
        const char* tc;
        const char* id;
    };
    // Each case breaks one condition: 1000 is not the invoice's 1210, an FC origin is not a type
    // that gets released, blanks name no document, and a number with an apostrophe must be handled
    // as data and match nothing.
    const Caso casos[] = {
        {"nota de credito parcial", "RM", 1000, "FC", "000100001234A"},
        {"origen de otro tipo", "FC", 1210, "FC", "000100001234A"},
        {"tipo vacio", "RM", 1210, "  ", "000100001234A"},
        {"comprobante vacio", "RM", 1210, "FC", " "},
        {"comprobante con apostrofe", "RM", 1210, "FC", "0001'0001234"},
    };
    for (const Caso& c : casos) {
        Ejecuta(QStringLiteral("DELETE FROM MV_APLICACION"));
        Vinculo(7, QStringLiteral("FC"), kFactura, QString::fromUtf8(c.tcOrigen), kRemito);
        LiberaAplicacionesNC(QString::fromUtf8(c.tc), QString::fromUtf8(c.id), Currency::DesdeEntero(c.total), kNC,
                             QStringLiteral("NC"));
        // The script is not renewed between cases, so this count covers the cases before it too.
        EXPECT_EQ(guion->mostrados().size(), 0) << c.nombre;
        EXPECT_EQ(Vinculos(), 1) << c.nombre;
        EXPECT_EQ(Finalizada(QStringLiteral("RM"), kRemito), 1) << c.nombre;
    }
}

TEST_F(AplicacionesNC, ContestandoNoTodoQuedaIgual) {
    Vinculo(9, QStringLiteral("FC"), kFactura, QStringLiteral("RM"), kRemito);
    const long long id = Linea(QStringLiteral("RM"), kRemito, QStringLiteral("ART001"), QStringLiteral("10"));
    Linea(QStringLiteral("NC"), kNC, QStringLiteral("ART001"), QStringLiteral("5"));
    guion->Responde(dlg::vbNo);
    // A credit note stored with its sign still cancels the whole document.
    LiberaAplicacionesNC(QStringLiteral("FC"), kFactura, Currency::DesdeEntero(-1210), kNC, QStringLiteral("NC"));
    EXPECT_EQ(guion->mostrados().size(), 1);
    EXPECT_EQ(Vinculos(), 1);
    EXPECT_EQ(Finalizada(QStringLiteral("RM"), kRemito), 1);
    EXPECT_DOUBLE_EQ(Pendiente(id), 0);
}

TEST_F(AplicacionesNC, LiberaCadaOrigenVinculado) {
    Documento(QStringLiteral("RM"), kRemito2, QStringLiteral("500"), 1);
    // An origin of type NP is released like an RM one. The apostrophes in its number and in its
    // article check that both are quoted in the statements that search and update.
    Documento(QStringLiteral("NP"), QStringLiteral("0001'0000090"), QStringLiteral("80"), 1);
    Vinculo(11, QStringLiteral("FC"), kFactura, QStringLiteral("RM"), kRemito);
    Vinculo(12, QStringLiteral("FC"), kFactura, QStringLiteral("RM"), kRemito2);
    Vinculo(13, QStringLiteral("FC"), kFactura, QStringLiteral("NP"), QStringLiteral("0001'0000090"));
    Vinculo(14, QStringLiteral("FC"), kFactura, QStringLiteral("FC"), QStringLiteral("000100000001A"));
    const long long a1 = Linea(QStringLiteral("RM"), kRemito, QStringLiteral("ART001"), QStringLiteral("3"));
    const long long a2 = Linea(QStringLiteral("RM"), kRemito2, QStringLiteral("ART002"), QStringLiteral("2"));
    const long long a3 = Linea(QStringLiteral("NP"), QStringLiteral("0001'0000090"), QStringLiteral("ART'3"),
                               QStringLiteral("1"));
    Linea(QStringLiteral("NC"), kNC, QStringLiteral("ART001"), QStringLiteral("3"));
    Linea(QStringLiteral("NC"), kNC, QStringLiteral("ART002"), QStringLiteral("2"));
    Linea(QStringLiteral("NC"), kNC, QStringLiteral("ART'3"), QStringLiteral("1"));
    guion->Responde(dlg::vbYes);

    LiberaAplicacionesNC(QStringLiteral("FC"), kFactura, Currency::DesdeEntero(1210), kNC, QStringLiteral("NC"));

    // One question covers the three origins, listed in the order of their links; the FC link is
    // not mentioned.
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_EQ(guion->mostrados()[0].texto,
              Pregunta({QStringLiteral("RM") + kRemito, QStringLiteral("RM") + kRemito2, QStringLiteral("NP0001'0000090")}));
    // Links to other origin types are never touched.
    EXPECT_EQ(Vinculos(), 1);
    // The count alone would not show which link was left.
    EXPECT_EQ(Valor(QStringLiteral("SELECT ID FROM MV_APLICACION")).toInt(), 14);
    EXPECT_EQ(Finalizada(QStringLiteral("RM"), kRemito), 0);
    EXPECT_EQ(Finalizada(QStringLiteral("RM"), kRemito2), 0);
    EXPECT_EQ(Finalizada(QStringLiteral("NP"), QStringLiteral("0001'0000090")), 0);
    EXPECT_DOUBLE_EQ(Pendiente(a1), 3);
    EXPECT_DOUBLE_EQ(Pendiente(a2), 2);
    EXPECT_DOUBLE_EQ(Pendiente(a3), 1);
}

// The returned quantity is shared out among the lines of the article, each taking at most what had
// been invoiced from it, across both origin documents.
TEST_F(AplicacionesNC, UnArticuloEnVariasLineasSeRepartePorLinea) {
    Documento(QStringLiteral("RM"), kRemito2, QStringLiteral("500"), 1);
    Vinculo(21, QStringLiteral("FC"), kFactura, QStringLiteral("RM"), kRemito);
    Vinculo(22, QStringLiteral("FC"), kFactura, QStringLiteral("RM"), kRemito2);
    // Invoiced: 4 of the first line (1 still pending), all 3 of the second, all 5 of the third.
    const long long l1 = Linea(QStringLiteral("RM"), kRemito, QStringLiteral("ART001"), QStringLiteral("5"),
                               QStringLiteral("1"));
    const long long l2 = Linea(QStringLiteral("RM"), kRemito, QStringLiteral("ART001"), QStringLiteral("3"));
    const long long l3 = Linea(QStringLiteral("RM"), kRemito2, QStringLiteral("ART001"), QStringLiteral("5"));
    // The credit note returns 9, on two lines.
    Linea(QStringLiteral("NC"), kNC, QStringLiteral("ART001"), QStringLiteral("6"));
    Linea(QStringLiteral("NC"), kNC, QStringLiteral("ART001"), QStringLiteral("3"));
    guion->Responde(dlg::vbYes);

    LiberaAplicacionesNC(QStringLiteral("FC"), kFactura, Currency::DesdeEntero(1210), kNC, QStringLiteral("NC"));

    // Of the 9 returned, the first line takes its 4 invoiced (1 + 4 = 5), the second its 3, and
    // the third the 2 that remain, although 5 of it were invoiced.
    EXPECT_DOUBLE_EQ(Pendiente(l1), 5);
    EXPECT_DOUBLE_EQ(Pendiente(l2), 3);
    EXPECT_DOUBLE_EQ(Pendiente(l3), 2);
}

// An error while updating the lines must also undo the deleted link and the reopened header.
TEST_F(AplicacionesNC, UnaFallaDeshaceTodo) {
    Vinculo(31, QStringLiteral("FC"), kFactura, QStringLiteral("RM"), kRemito);
    // The article has to be on both documents, since the trigger fires for updated rows and
    // without a match there would be none.
    const long long id = Linea(QStringLiteral("RM"), kRemito, QStringLiteral("ART001"), QStringLiteral("10"));
    Linea(QStringLiteral("NC"), kNC, QStringLiteral("ART001"), QStringLiteral("5"));
    // The failing trigger is the administrator's set-up.
    QSqlQuery q(ConexionFixture().bd());
    if (EnPostgres()) {
        // PostgreSQL needs the trigger's body as a function, created before the trigger that names
        // it.
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE FUNCTION falla_lineas() RETURNS trigger LANGUAGE plpgsql AS "
                                          "$$ BEGIN RAISE EXCEPTION 'linea bloqueada'; END $$")));
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER FALLA_LINEAS BEFORE UPDATE ON V_MV_CPTEINSUMOS "
                                          "FOR EACH ROW EXECUTE FUNCTION falla_lineas()")));
    } else {
        // In SQLite, RAISE(ABORT) undoes just the failing statement and leaves the transaction
        // open, so the earlier changes go back only if the release rolls back itself.
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER FALLA_LINEAS BEFORE UPDATE ON V_MV_CPTEINSUMOS "
                                          "BEGIN SELECT RAISE(ABORT, 'linea bloqueada'); END")));
    }
    // Yes answers the question and OK closes the error message that follows it.
    guion->Responde(dlg::vbYes).Responde(dlg::vbOK);

    LiberaAplicacionesNC(QStringLiteral("FC"), kFactura, Currency::DesdeEntero(1210), kNC, QStringLiteral("NC"));

    ASSERT_EQ(guion->mostrados().size(), 2);
    EXPECT_TRUE(guion->mostrados()[1].texto.contains(QStringLiteral("linea bloqueada")))
        << guion->mostrados()[1].texto.toStdString();
    EXPECT_EQ(Vinculos(), 1);
    EXPECT_EQ(Finalizada(QStringLiteral("RM"), kRemito), 1);
    EXPECT_DOUBLE_EQ(Pendiente(id), 0);
    // The error's log row has to outlast the rollback that restores everything else.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM AUX_ERR")).toInt(), 1);
}

}  // namespace
