// Documents built from pending ones on the demo desk: several ticked quotes or delivery notes
// copied one after the other, the credit note for received vouchers, the customer's mutual
// charges, and the tasks and work orders of automatic invoicing. Lists are answered as the
// clerk answers them: rows ticked and accepted, nothing ticked, or the list closed.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QSqlError>
#include <QSqlQuery>
#include <QTreeWidget>
#include <functional>
#include <optional>

#include "access/Conexion.h"
#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "common/AsientoPropuesto.h"
#include "common/Captura.h"
#include "dialogs/FrmTareasOT.h"
#include "entry/driver/Escritorio.h"
#include "entry/save/Origenes.h"
#include "entry/pending/PendientesComprobantes.h"
#include "entry/save/Centros.h"
#include "entry/driver/FuenteVentana.h"
#include "lines/Columnas.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/ModeloConsulta.h"
#include "routines/puertos/Consultas.h"

namespace {

// Fixture of the tests below, on top of the desk in Escritorio. A test stores rows with Documento,
// queues the answer with Lista and only then calls or presses what opens the list: the dialog is
// modal, so its answer has to be waiting. The answer runs inside the dialog and leaves in
// `listado` what was offered; afterwards Articulos and Otros read the two grids as text, so that a
// whole load is compared with one list of strings.
class Pendientes_ : public Escritorio {
public:
    // A setting as stored, read afresh by the next window.
    void Ajuste(const QString& clave, const std::optional<QString>& valor) {
        // Storing the value is not enough: several tests change a setting and open another window
        // in the same run, and a value still cached under DATOS could hide the change. Call it
        // before Abre, since a window already open may have read its settings.
        Escritorio::Ajuste(clave, valor);
        CfgCacheElimina(QString(), QStringLiteral("DATOS"));
    }

protected:
    // Documents stored before the test: the fixture's rows, written by the administrator.
    void Inserta(const QString& sql, const QVariantList& valores) {
        // The ASSERTs return from this helper only. If a statement fails the test is marked as
        // failed but runs on without the row, so the first failure printed is the one to read.
        QSqlQuery q(ConexionFixture().bd());
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        // Values are bound by position: the list must hold one value per "?" and in the same
        // order.
        for (const QVariant& v : valores) q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    // A pending document of the demo customer with one article line.
    void Documento(const QString& tc, const QString& id, const QString& fecha, const QString& articulo, int cantidad) {
        // The row is pending because ANULADA and FINALIZADA are 0. The header amount is 121
        // whatever the quantity, so a test that needs to tell origins apart by amount updates
        // IMPORTE afterwards. REF- plus the key gives each document a header text that shows which
        // one was copied.
        Inserta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, SUCURSALCUENTA, NOMBRE, "
                               "CONDICIONIVA, UNEGOCIO, ANULADA, FINALIZADA, COTIZACION, FECHA, IMPORTE, "
                               "NROCOMPROBANTEASOCIADO, CLASEPRECIO, IDMOTIVOCPRAVTA) VALUES (?, ?, 0, 'CLI00001', '0', 'FERRETERIA EL TORNILLO S.R.L.', "
                               "'   1', '   1', 0, 0, 1, ?, 121, ?, 1, '   1')"),
                {tc, id, QDateTime(QDate::fromString(fecha, QStringLiteral("dd/MM/yyyy")), QTime(0, 0)), QStringLiteral("REF-") + id});
        // One line, SECUENCIA 1, priced 100 without VAT and 121 with 21 %. TOTAL is the quantity
        // times 121: three units store 363.
        Inserta(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, "
                               "DESCRIPCION, IDUNIDAD, IDUNIDADBASE, CANTIDAD, CANTIDADUD, IMPORTE, IMPORTE_S_IVA, ALICIVA, "
                               "EXENTO, TOTAL, IMPUESTOS) VALUES (?, ?, 0, 1, ?, ?, 'UN', 'UN', ?, 1, 121, 100, 21, 0, ?, 0)"),
                {tc, id, articulo, QStringLiteral("Linea de ") + id, cantidad, cantidad * 121});
    }
    // The next list answered: the rows whose column reads one of `marcar` ticked and accepted;
    // none: the list closed.
    void Lista(const QString& columna, const std::optional<QStringList>& marcar) {
        // The lambda runs after Lista has returned, when the dialog opens, so the column and the
        // rows to tick are captured by value; references would be dangling by then.
        guion->RespondeModal([this, columna, marcar](QDialog& d) {
            // If another dialog turns up, the cast gives null: the test fails and the dialog is
            // rejected, so the run goes on instead of waiting on a window nobody answers.
            auto* v = qobject_cast<Lib_FrmCons3*>(&d);
            EXPECT_NE(v, nullptr);
            if (!v) return int(QDialog::Rejected);
            // Shown and given a round of events before it is read, so that anything the window
            // does on being shown has happened by the time its rows are copied.
            v->show();
            QApplication::processEvents();
            // Emptied on every answer, so an empty `listado` after a load means a list that opened
            // without rows, provided the test had put something in it before.
            listado.clear();
            for (int f = 0; f < v->Modelo()->rowCount(); ++f) listado << v->ValorEn(f, columna).trimmed();
            // No value and an empty list are different answers: nullopt closes the dialog, while
            // an empty list goes on to accept with nothing ticked.
            if (!marcar) {
                v->reject();
                return int(QDialog::Rejected);
            }
            // Ticks are set walking the rows of the list, so the order of the keys in `marcar` has
            // no effect. A key that is not in the list is passed over in silence; the tests notice
            // through `listado` or the loaded lines.
            for (int f = 0; f < v->Modelo()->rowCount(); ++f)
                if (marcar->contains(v->ValorEn(f, columna).trimmed())) v->Modelo()->FijaTick(f, true);
            // The button is clicked, instead of calling accept(), so that its own handler runs as
            // it does for the clerk.
            v->CmdAceptar->click();
            QApplication::processEvents();
            return v->result();
        });
    }
    // Article lines as "code|quantity", from row 1 because row 0 holds the headings. The quantity
    // is the cell's text as it stands: a loaded line reads "3" and a typed one "2,00", which lets
    // a test tell them apart.
    QStringList Articulos() const {
        QStringList r;
        const FlexGrid* g = ventana->Controles().MSFlexGrid2;
        for (int f = 1; f < g->Rows(); ++f)
            if (!g->TextMatrix(f, ColArt::Codigo).isEmpty())
                r << g->TextMatrix(f, ColArt::Codigo) + u'|' + g->TextMatrix(f, ColArt::Cantidad);
        return r;
    }
    // Rows of the other-concepts grid that have a detail, with the chosen columns joined by "|".
    // Cells are not trimmed, so expected values must keep the padding of codes such as "   1".
    QStringList Otros(std::initializer_list<int> columnas) const {
        QStringList r;
        const FlexGrid* g = ventana->Controles().MSFlexGrid3;
        for (int f = 1; f < g->Rows(); ++f) {
            if (g->TextMatrix(f, ColOtro::Detalle).isEmpty()) continue;
            QStringList c;
            for (int col : columnas) c << g->TextMatrix(f, col);
            r << c.join(u'|');
        }
        return r;
    }
    // Starts the record of messages and the queue of answers again between the cases of one test.
    // The old script is destroyed before the next is built; assigning straight from make_unique
    // would have both alive for a moment.
    void NuevoGuion() {
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
    }
    bool GrabarHabilitado() const { return ventana->Controles().UtilKov1->GrabarEnabled().toBool(); }
    QStringList listado;  // what the last list showed, in that column
};

// ---- the consolidated load ----

TEST_F(Pendientes_, PresupuestosTildadosDanSusLineasEnOrdenYLasReferencias) {
    // Dates, articles and quantities all differ, so the lines loaded show which quotes they came
    // from and in what order.
    Documento(QStringLiteral("PR"), QStringLiteral("000100000011X"), QStringLiteral("01/12/2026"), QStringLiteral("ART0001"), 3);
    Documento(QStringLiteral("PR"), QStringLiteral("000100000012X"), QStringLiteral("02/12/2026"), QStringLiteral("ART0002"), 5);
    Documento(QStringLiteral("PR"), QStringLiteral("000100000013X"), QStringLiteral("03/12/2026"), QStringLiteral("ART0003"), 7);
    // Finished and other customers' quotes are not offered.
    Documento(QStringLiteral("PR"), QStringLiteral("000100000014X"), QStringLiteral("04/12/2026"), QStringLiteral("ART0004"), 1);
    Ejecuta(QStringLiteral("UPDATE V_MV_CPTE SET FINALIZADA = 1 WHERE IDCOMPROBANTE = '000100000014X'"));
    Abre(QStringLiteral("SoloNotasPedido"));
    Cliente(QStringLiteral("CLI00001"));
    // Switched off first, so that finding it enabled after the load proves that the load enabled
    // it.
    ventana->Controles().UtilKov1->setGrabarEnabled(false);
    // The middle quote is left unticked: a load that took a range, or the whole list, would bring
    // ART0002 too.
    Lista(QStringLiteral("IDCOMPROBANTE"), QStringList{QStringLiteral("000100000011X"), QStringLiteral("000100000013X")});
    ventana->Pendientes().CargaComprobantesPendientes(QStringLiteral(" CUENTA = 'CLI00001'"), QStringLiteral("PR"));
    EXPECT_TRUE(guion->mostrados().size() == 1) << Mostrados().toStdString();
    EXPECT_EQ(listado, QStringList({"000100000011X", "000100000012X", "000100000013X"}));
    // Compared character by character. The two blanks before CUENTA are the one that ends " and "
    // plus the one the caller's filter begins with. FECHA and then IDCOMPROBANTE set the order of
    // the rows, and with it the order of the lines.
    EXPECT_EQ(gConsultas().SentenciaRecibida,
              " SELECT FECHA,IDCOMPROBANTE, NOMBRE, Importe FROM V_MV_CPTE WHERE TC = 'PR' AND FINALIZADA = 0  and  "
              "CUENTA = 'CLI00001' ORDER BY FECHA, IDCOMPROBANTE");
    EXPECT_EQ(Articulos(), QStringList({"ART0001|3", "ART0003|7"}));
    // The references are one row for all the quotes, with both amounts at 0 so that it adds
    // nothing to the total. Its type is PRS, the PR of the origin plus an S, the same mark lblTC
    // shows.
    EXPECT_EQ(Otros({ColOtro::Detalle, ColOtro::ImporteSinIVA, ColOtro::Importe, ColOtro::TipoOrigen}),
              QStringList({"000100000011X,000100000013X|0|0|PRS"}));
    EXPECT_EQ(ventana->Controles().lblTC->text(), "PRS");
    // The origin boxes hold the key of the first chosen quote cut in three: branch 0001, number
    // 00000011, letter X.
    EXPECT_EQ(ventana->Cabecera().TextoCaja(QStringLiteral("AP_SUCURSAL")) + ventana->Cabecera().TextoCaja(QStringLiteral("AP_NUMERO")) +
                  ventana->Cabecera().TextoCaja(QStringLiteral("AP_LETRA")),
              "000100000011X");
    // The header of the first chosen quote.
    EXPECT_EQ(ventana->Cabecera().TextoCaja(QStringLiteral("NroComprobanteAsociado")), "REF-000100000011X");
    // Lines copied from quotes are locked and their quantities stay those of the origin.
    EXPECT_TRUE(ventana->Bloqueos().mLineasBloqueadas);
    EXPECT_TRUE(ventana->Bloqueos().mCantidadesDeOrigen);
    EXPECT_TRUE(GrabarHabilitado());
    // This flag is raised by a load of quotes as well, so it must not be read as "comes from a
    // work order" alone.
    EXPECT_TRUE(ventana->mValidacion.CargadoDesdeOT);
    Captura(*ventana, QStringLiteral("FrmMvVentas-presupuestos-cargados"));
    // A new document starts without the locks.
    ventana->Inicializa();
    EXPECT_FALSE(ventana->Bloqueos().mLineasBloqueadas);
    EXPECT_FALSE(ventana->Bloqueos().mCantidadesDeOrigen);
    EXPECT_FALSE(ventana->mValidacion.CargadoDesdeOT);
}

// The setting loosens the locks for delivery notes and work orders; for quotes they stay, even
// with SI. The table holds one case for each of these outcomes plus a delivery note with NO.
TEST_F(Pendientes_, OrdenesYRemitosSueltanLosBloqueosConModificaFaturaDeOT) {
    struct Caso {
        const char* tc;
        const char* ajuste;
        bool bloqueado;
    };
    const Caso casos[] = {{"RM", "SI", false}, {"RM", "NO", true}, {"OT", "SI", false}, {"PR", "SI", true}};
    int n = 20;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tc) + " " + c.ajuste);
        // `n` must keep two digits for the key to have its 13 characters: 20 gives 000100000020X.
        const QString id = QStringLiteral("0001000000%1X").arg(n++);
        Documento(QString::fromLatin1(c.tc), id, QStringLiteral("05/12/2026"), QStringLiteral("ART0001"), 2);
        // Stored before Abre, because the window opened next is the one that has to see it.
        Ajuste(QStringLiteral("ModificaFaturaDeOT"), QString::fromLatin1(c.ajuste));
        Abre(QStringLiteral("SoloNotasPedido"));
        Cliente(QStringLiteral("CLI00001"));
        // The load below has an empty filter, so rows from the earlier cases may be listed as
        // well. Ticking by key keeps the result to the single line checked afterwards.
        Lista(QStringLiteral("IDCOMPROBANTE"), QStringList{id});
        ventana->Pendientes().CargaComprobantesPendientes(QString(), QString::fromLatin1(c.tc));
        EXPECT_EQ(ventana->Controles().lblTC->text(), QString::fromLatin1(c.tc) + u'S');
        EXPECT_EQ(Articulos(), QStringList({"ART0001|2"}));
        EXPECT_EQ(ventana->Bloqueos().mLineasBloqueadas, c.bloqueado);
        EXPECT_EQ(ventana->Bloqueos().mCantidadesDeOrigen, c.bloqueado);
        // An empty filter adds no " and ".
        EXPECT_FALSE(gConsultas().SentenciaRecibida.contains(QStringLiteral(" and "))) << gConsultas().SentenciaRecibida.toStdString();
    }
}

// A cancelled load must leave the document as the clerk had it. The line typed by hand, 2 units at
// 100, is the witness: it has to survive with its typed format.
TEST_F(Pendientes_, ListaCerradaONadaTildadoNoTocaElDocumento) {
    Documento(QStringLiteral("PR"), QStringLiteral("000100000031X"), QStringLiteral("01/12/2026"), QStringLiteral("ART0002"), 4);
    for (const bool cerrada : {true, false}) {
        SCOPED_TRACE(cerrada ? "cerrada" : "nada tildado");
        Abre(QStringLiteral("SoloNotasPedido"));
        Cliente(QStringLiteral("CLI00001"));
        Linea(QStringLiteral("ART0001"), QStringLiteral("2"), QStringLiteral("100"));
        ventana->Controles().UtilKov1->setGrabarEnabled(false);
        // true gives nullopt, the list closed; false gives an empty selection, the list accepted
        // with nothing ticked.
        Lista(QStringLiteral("IDCOMPROBANTE"), cerrada ? std::nullopt : std::optional<QStringList>(QStringList{}));
        ventana->Pendientes().CargaComprobantesPendientes(QStringLiteral(" CUENTA = 'CLI00001'"), QStringLiteral("PR"));
        // SinValores tells only that the list was closed. It is false when the list is accepted
        // without ticks, so a caller has to look at the chosen rows as well before it changes the
        // document.
        EXPECT_EQ(gConsultas().SinValores, cerrada);
        EXPECT_EQ(Articulos(), QStringList({"ART0001|2,00"}));
        EXPECT_TRUE(Otros({ColOtro::Detalle}).isEmpty());
        EXPECT_NE(ventana->Controles().lblTC->text(), "PRS");
        EXPECT_FALSE(ventana->Bloqueos().mLineasBloqueadas);
        // GRABAR comes back either way.
        EXPECT_TRUE(GrabarHabilitado());
    }
}

// An account of blanks counts as no account. The single message recorded shows that the list was
// not opened, and its text carries the type that was asked for.
TEST_F(Pendientes_, SinClienteAvisaConElTipo) {
    for (const char* cuenta : {"", "   "}) {
        Abre(QStringLiteral("SoloNotasPedido"));
        ventana->Cabecera().FijaCaja(QStringLiteral("CUENTA"), QString::fromLatin1(cuenta));
        ventana->Pendientes().CargaComprobantesPendientes(QString(), QStringLiteral("OT"));
        ASSERT_EQ(guion->mostrados().size(), 1);
        EXPECT_EQ(guion->mostrados().last().texto, "Debe informar un Cliente para la consulta de OT Selectiva!!!");
        EXPECT_EQ(guion->mostrados().last().titulo, "Aviso al Usuario");
        EXPECT_EQ(guion->mostrados().last().botones, dlg::vbInformation);
        EXPECT_EQ(guion->pendientes(), 0);
        // Without a new script the second pass would find two messages and the count of one would
        // fail.
        NuevoGuion();
    }
}

// ---- F2 after a consolidated load ----

// Three pending documents ticked in the list, the document saved with F2 through the totals
// window: each origin gets its application row with its own amount; delivery notes into an
// invoice and work orders into a delivery note are closed, quotes into an order are not.
TEST_F(Pendientes_, ConsolidadoGrabadoAplicaYCierraCadaOrigen) {
    // One row of the table is one way of loading: the type of the origins, how the desk is opened,
    // the entry to choose if it is not the desk's own, the key that opens the list and whether
    // saving closes the origins.
    struct Caso {
        const char* tc;
        const char* modo;
        const char* entrada;  // the type entry of the desk ("" keeps the desk's own)
        Qt::Key tecla;
        bool cierra;
    };
    // Delivery notes go into an invoice with F8, quotes into the desk's own order with F12, and
    // work orders into a delivery note with F7.
    const Caso casos[] = {
        {"RM", "SoloNotasPedido", "FC-C", Qt::Key_F8, true},
        {"PR", "SoloNotasPedido", "", Qt::Key_F12, false},
        {"OT", "SoloRemitos", "", Qt::Key_F7, true},
    };
    Ajuste(QStringLiteral("FacRMConsDefault"), QStringLiteral("SI"));
    Ajuste(QStringLiteral("FacPRConsOpcional"), QStringLiteral("SI"));
    Ajuste(QStringLiteral("RevalorizaRemitos"), QStringLiteral("NO"));
    // Four keys are used per case, 40 to 51 over the three, so the number keeps the two digits the
    // key needs.
    int n = 40;
    for (const Caso& c : casos) {
        const QString tc = QString::fromLatin1(c.tc);
        SCOPED_TRACE(c.tc);
        QStringList claves;
        // Not in alphabetical order on purpose: if the lines came out sorted by article instead of
        // by the date of their document, the comparison would fail.
        const QStringList articulos = {QStringLiteral("ART0002"), QStringLiteral("ART0001"), QStringLiteral("ART0003")};
        for (int i = 0; i < 3; ++i) {
            claves << QStringLiteral("0005000000%1X").arg(n++);
            Documento(tc, claves.last(), QStringLiteral("0%1/12/2026").arg(i + 1), articulos[i], i + 2);
            // Each origin gets its own amount, 100, 200 and 300. With the common 121 an
            // application row written with another origin's amount would go unnoticed.
            Ejecuta(QStringLiteral("UPDATE V_MV_CPTE SET IMPORTE = %1 WHERE IDCOMPROBANTE = '%2'").arg(100 * (i + 1)).arg(claves.last()));
        }
        // In this case the work orders are already finished when they are loaded, so FINALIZADA
        // cannot show what the save did; the empty FECHAFINALIZACION can. The update runs before
        // the fourth order is stored, which therefore keeps its 0.
        if (tc == u"OT") Ejecuta(QStringLiteral("UPDATE V_MV_CPTE SET FINALIZADA = 1 WHERE TC = 'OT'"));
        // One more of the customer, not ticked: left as it was.
        const QString otro = QStringLiteral("0005000000%1X").arg(n++);
        Documento(tc, otro, QStringLiteral("09/12/2026"), QStringLiteral("ART0004"), 1);
        Abre(QString::fromLatin1(c.modo));
        if (*c.entrada) EligeEntrada(QString::fromLatin1(c.entrada));
        Cliente(QStringLiteral("CLI00001"));
        ventana->Cabecera().Caja(QStringLiteral("IDMOTIVOVTA"))->setText(QStringLiteral("   1"));
        // Type and key are kept before the load and F2, because they are needed to look up the
        // stored rows once the save is over and the window no longer has to show this document.
        const QString tipo = ventana->FNTC();
        const QString clave = Clave();
        ASSERT_EQ(clave.size(), 13);
        // The quotes' key asks whether to load before it opens the list, so its Yes is queued
        // along with the list's answer.
        if (tc == u"PR") guion->Responde(dlg::vbYes);
        // Ticked out of the list's order: the lines follow the list.
        Lista(QStringLiteral("IDCOMPROBANTE"), QStringList{claves[2], claves[0], claves[1]});
        // The key goes to the window, not to the loading method, so the path from the keyboard to
        // the list is covered too.
        QTest::keyClick(ventana.get(), c.tecla);
        QApplication::processEvents();
        ASSERT_EQ(ventana->Controles().lblTC->text(), tc + u'S') << Mostrados().toStdString();
        EXPECT_EQ(Articulos(), QStringList({"ART0002|2", "ART0001|3", "ART0003|4"}));
        EXPECT_TRUE(GrabarHabilitado());
        // Loading has already left entries in the script. Counting from here, the check after F2
        // sees just what the save showed: one entry, the totals window, with no box beside it.
        const int avisos = int(guion->mostrados().size());
        // An invoice has to be paid in the totals window; for the order and the delivery note
        // accepting the totals is enough.
        guion->RespondeModal(tipo == u"FC" ? PagaEnEfectivo() : AceptaTotales());
        Muestra();
        F2();
        EXPECT_EQ(guion->mostrados().mid(avisos).size(), 1)
            << Mostrados().toStdString() << " / " << ventana->grabar.mPasosCorridos.join(u',').toStdString();
        // Puts the document's key in place of %1, so each statement passed must hold that
        // placeholder.
        const auto valor = [&](const QString& sql) { return Valor(sql.arg(clave)); };
        ASSERT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE IDCOMPROBANTE = '%1' AND TC = '") + tipo + u'\'').toInt(), 1)
            << Mostrados().toStdString() << " / " << ventana->grabar.mPasosCorridos.join(u',').toStdString();
        // The header names the first origin by its own type; the lines are stored in order.
        EXPECT_EQ(valor(QStringLiteral("SELECT TCORIGEN FROM V_MV_CPTE WHERE IDCOMPROBANTE = '%1' AND TC = '") + tipo + u'\'').toString().trimmed(), tc);
        // The first origin is the first in the list, claves[0], although claves[2] was named first
        // when ticking.
        EXPECT_EQ(valor(QStringLiteral("SELECT COMPROBANTEORIGEN FROM V_MV_CPTE WHERE IDCOMPROBANTE = '%1' AND TC = '") + tipo + u'\'').toString(), claves[0]);
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE IDCOMPROBANTE = '%1'")).toInt(), 3);
        EXPECT_EQ(valor(QStringLiteral("SELECT IDARTICULO FROM V_MV_CPTEINSUMOS WHERE IDCOMPROBANTE = '%1' AND SECUENCIA = 1"))
                      .toString()
                      .trimmed(),
                  "ART0002");
        // The reference line is kept as a concept naming the three, without a voucher type.
        const QString observacion = QStringLiteral(" FROM V_MV_CPTE_OBSERV WHERE TC = '") + tipo +
                                    QStringLiteral("' AND IDCOMPROBANTE = '%1' AND TIPO_OBS = 'OC'");
        EXPECT_EQ(valor(QStringLiteral("SELECT OBSERVACION") + observacion).toString().trimmed(), claves.join(u','));
        EXPECT_TRUE(valor(QStringLiteral("SELECT IDTIPOBONO") + observacion).isNull());
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(claves[i].toStdString());
            // MV_APLICACION is searched by the parts of the key, not by the whole: 000500000040X
            // gives branch 0005 with left(4) and number 00000040 with mid(4, 8). The condition
            // names both ends, the new document and the origin.
            const QString origen = QStringLiteral(" FROM MV_APLICACION WHERE TC = '") + tipo + QStringLiteral("' AND SUCURSAL = '") +
                                   clave.left(4) + QStringLiteral("' AND NUMERO = '") + clave.mid(4, 8) +
                                   QStringLiteral("' AND TCO_ORIGEN = '") + tc + QStringLiteral("' AND NUMERO_ORIGEN = '") +
                                   claves[i].mid(4, 8) + u'\'';
            EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*)") + origen).toInt(), 1);
            // The amount applied is the header amount of that origin, neither the total of the new
            // document nor a share of it.
            EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT IMPORTE") + origen).toDouble(), 100.0 * (i + 1));
            const QString donde = QStringLiteral(" FROM V_MV_CPTE WHERE TC = '") + tc + QStringLiteral("' AND IDCOMPROBANTE = '") +
                                  claves[i] + u'\'';
            // The conditional takes the whole "or" as its test: 1 for delivery notes, which the
            // save closes, and for work orders, which were at 1 from the start; 0 for quotes.
            EXPECT_EQ(Valor(QStringLiteral("SELECT FINALIZADA") + donde).toInt(), c.cierra || tc == u"OT" ? 1 : 0);
            // The date is written only when the save closes the origin. For work orders this is
            // the check that proves it.
            EXPECT_EQ(Valor(QStringLiteral("SELECT FECHAFINALIZACION") + donde).isNull(), !c.cierra);
        }
        // The one left out is neither applied nor closed.
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MV_APLICACION WHERE NUMERO_ORIGEN = '%1'").arg(otro.mid(4, 8))).toInt(), 0);
        EXPECT_TRUE(Valor(QStringLiteral("SELECT FECHAFINALIZACION FROM V_MV_CPTE WHERE IDCOMPROBANTE = '%1'").arg(otro)).isNull());
        // A closed delivery note is no longer offered.
        if (tc == u"RM") {
            // After the save the desk needs its customer again, since the list is asked for by
            // account.
            Cliente(QStringLiteral("CLI00001"));
            Muestra();
            // Emptied so that what is compared below comes from this list and not from the one
            // that loaded the document.
            listado.clear();
            Lista(QStringLiteral("IDCOMPROBANTE"), std::nullopt);
            QTest::keyClick(ventana.get(), c.tecla);
            QApplication::processEvents();
            // The three invoiced notes are gone and the fourth, never ticked, is still there. This
            // also relies on the customer having no other pending delivery note in the fixture.
            EXPECT_EQ(listado, QStringList{otro});
        }
        EXPECT_EQ(guion->faltantes(), 0) << Mostrados().toStdString();
        NuevoGuion();
    }
}

// Two delivery notes ticked into an invoice with F8; between the load and F2 a second desk
// annuls one, invoices it itself or deletes it: F2 refuses in one box naming the note and what
// changed, and nothing of the invoice is written. With no change meanwhile it saves as always.
TEST_F(Pendientes_, RemitoCambiadoPorOtroPuestoEntreLaCargaYF2NoSeFactura) {
    struct Caso {
        const char* nombre;
        QStringList otroPuesto;  // what the other desk commits; %1 the second note's key
        const char* texto;       // how the box begins (null: saved)
    };
    // The cases separate the signs a note can show: annulled, finished and applied, applied
    // without being finished, and gone. In the second one both signs are present and the box
    // speaks of the finished one. The last case changes nothing and proves that the refusals come
    // from the change and not from the way the invoice is prepared.
    const Caso casos[] = {
        {"anulado", {QStringLiteral("UPDATE V_MV_CPTE SET ANULADA = 1 WHERE TC = 'RM' AND IDCOMPROBANTE = '%1'")},
         "El Comprobante Fue Anulado Previamente\r\n\r\nEl comprobante RM %1 fue anulado desde que se cargó"},
        {"facturado",
         {QStringLiteral("UPDATE V_MV_CPTE SET FINALIZADA = 1 WHERE TC = 'RM' AND IDCOMPROBANTE = '%1'"),
          QStringLiteral("INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, "
                         "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE) SELECT 'CLI00001', "
                         "'FC', '0009', '00000001', 'X', '000900000001X', 'RM', SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, 121 "
                         "FROM V_MV_CPTE WHERE TC = 'RM' AND IDCOMPROBANTE = '%1'")},
         "El comprobante RM %1 fue finalizado en otro puesto desde que se cargó"},
        {"facturado sin cerrarlo",
         {QStringLiteral("INSERT INTO MV_APLICACION (CUENTA, TC, IDCOMPROBANTE, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE) "
                         "VALUES ('CLI00001', 'FC', '000900000001X', 'RM', '%1', 121)")},
         "El comprobante RM %1 fue aplicado en otro comprobante desde que se cargó"},
        {"eliminado",
         {QStringLiteral("DELETE FROM V_MV_CPTEINSUMOS WHERE TC = 'RM' AND IDCOMPROBANTE = '%1'"),
          QStringLiteral("DELETE FROM V_MV_CPTE WHERE TC = 'RM' AND IDCOMPROBANTE = '%1'")},
         "El comprobante RM %1 fue eliminado desde que se cargó"},
        {"sin cambios", {}, nullptr},
    };
    Ajuste(QStringLiteral("FacRMConsDefault"), QStringLiteral("SI"));
    Ajuste(QStringLiteral("RevalorizaRemitos"), QStringLiteral("NO"));
    // Two keys per case, 70 to 79 over the five, so that no case meets the notes of another.
    int n = 70;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QStringList notas = {QStringLiteral("0005000000%1X").arg(n), QStringLiteral("0005000000%1X").arg(n + 1)};
        n += 2;
        Documento(QStringLiteral("RM"), notas[0], QStringLiteral("01/12/2026"), QStringLiteral("ART0001"), 2);
        Documento(QStringLiteral("RM"), notas[1], QStringLiteral("02/12/2026"), QStringLiteral("ART0002"), 3);
        Abre(QStringLiteral("SoloNotasPedido"));
        EligeEntrada(QStringLiteral("FC-C"));
        Cliente(QStringLiteral("CLI00001"));
        ventana->Cabecera().Caja(QStringLiteral("IDMOTIVOVTA"))->setText(QStringLiteral("   1"));
        // Kept before the save, because a refused invoice has to be searched for by the key it
        // would have had.
        const QString clave = Clave();
        Lista(QStringLiteral("IDCOMPROBANTE"), notas);
        QTest::keyClick(ventana.get(), Qt::Key_F8);
        QApplication::processEvents();
        ASSERT_EQ(ventana->Controles().lblTC->text(), "RMS") << Mostrados().toStdString();
        // Counts applications by their origin, whatever document they belong to, so the row
        // written by the other desk is counted as well.
        const auto aplicaciones = [&](const QString& nota) {
            return Valor(QStringLiteral("SELECT COUNT(*) FROM MV_APLICACION WHERE IDCOMPROBANTE_ORIGEN = '%1'").arg(nota)).toInt();
        };
        {
            // The inner block ends the second connection before F2, so the save meets changes
            // already made by a desk that is gone, not one still at work.
            Conexion otra;
            // Another desk on the same database, one that may annul, finish, change or remove it.
            otra.Open(ParametrosFixture());
            // Only the second note is changed. The unchanged case has no statements and the loop
            // does nothing.
            for (const QString& sql : c.otroPuesto) otra.Execute(sql.arg(notas[1]));
        }
        // 1 in the two cases where the other desk applied the note and 0 in the rest. A refused
        // save must leave this number as it is, which is why it is compared later instead of a
        // fixed 0.
        const int aplicadasAntes = aplicaciones(notas[1]);
        const int avisos = int(guion->mostrados().size());
        guion->RespondeModal(PagaEnEfectivo());
        Muestra();
        F2();
        // The totals window, then one box at most.
        QList<dlg::Mostrado> nuevos;
        // The totals window is recorded in the same list as the boxes, so only the entries of type
        // MsgBox are kept to be counted.
        for (const dlg::Mostrado& m : guion->mostrados().mid(avisos))
            if (m.tipo == u"MsgBox") nuevos << m;
        ASSERT_EQ(nuevos.size(), c.texto ? 1 : 0) << Mostrados().toStdString();
        const int facturas =
            Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(clave)).toInt();
        // The note was not touched: the invoice exists, and both notes have one application each
        // and are finished.
        if (!c.texto) {
            EXPECT_EQ(facturas, 1);
            for (const QString& nota : notas) {
                EXPECT_EQ(aplicaciones(nota), 1);
                EXPECT_EQ(Valor(QStringLiteral("SELECT FINALIZADA FROM V_MV_CPTE WHERE TC = 'RM' AND IDCOMPROBANTE = '%1'").arg(nota)).toInt(), 1);
            }
            // `continue` skips the renewal at the end of the loop, so it is done here as well.
            NuevoGuion();
            continue;
        }
        // Only the beginning is compared, so the box may go on after it. The expected text has
        // accented letters stored as UTF-8, hence fromUtf8 and not fromLatin1.
        EXPECT_TRUE(nuevos.first().texto.startsWith(QString::fromUtf8(c.texto).arg(notas[1]))) << Mostrados().toStdString();
        EXPECT_EQ(nuevos.first().titulo, "Aviso al operador");
        // Nothing of the invoice: no header, lines, stock movement or application; the notes as
        // the other desk left them.
        EXPECT_EQ(facturas, 0);
        // Searched by the key of the refused invoice. The application written by the other desk
        // carries the key 000900000001X and does not count here.
        for (const char* tabla : {"V_MV_CPTEINSUMOS", "V_MV_STOCK", "MV_APLICACION"})
            EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDCOMPROBANTE = '%2'").arg(QLatin1String(tabla), clave)).toInt(), 0)
                << tabla;
        // The first note had no change at all and still must not be applied or finished: one stale
        // origin refuses the whole document.
        EXPECT_EQ(aplicaciones(notas[0]), 0);
        EXPECT_EQ(aplicaciones(notas[1]), aplicadasAntes);
        EXPECT_EQ(Valor(QStringLiteral("SELECT FINALIZADA FROM V_MV_CPTE WHERE TC = 'RM' AND IDCOMPROBANTE = '%1'").arg(notas[0])).toInt(), 0);
        // Accounting entries are looked up by type, branch and number, so the key is cut in its
        // parts.
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'FC' AND SUCURSAL = '%1' AND NUMERO = '%2'")
                            .arg(clave.left(4), clave.mid(4, 8)))
                      .toInt(),
                  0);
        // A refusal has to leave no transaction open; otherwise the rows it had touched would stay
        // locked and the next save would start inside it.
        EXPECT_EQ(gDB().gCnn().NivelTransaccion(), 0);
        NuevoGuion();
    }
}

// An account holding an apostrophe, ";" and "--" reaches the consolidated list only as data;
// without an account the list is not offered and GRABAR stays as the press left it.
TEST_F(Pendientes_, CuentaConComillasEsDatoYSinCuentaNoHayLista) {
    // Goes through the button instead of the loading method, because it is the button that builds
    // the filter from the account box.
    Ajuste(QStringLiteral("FacRMConsDefault"), QStringLiteral("SI"));
    Documento(QStringLiteral("RM"), QStringLiteral("000500000060X"), QStringLiteral("01/12/2026"), QStringLiteral("ART0001"), 1);
    Abre(QStringLiteral("SoloNotasPedido"));
    EligeEntrada(QStringLiteral("FC-C"));
    Cliente(QStringLiteral("CLI00001"));
    const int antes = int(guion->mostrados().size());
    // Written straight into the box after a valid customer was accepted, so the odd account
    // reaches the filter as it stands.
    ventana->Cabecera().FijaCaja(QStringLiteral("CUENTA"), QStringLiteral("CLI'01; --"));
    // A mark that the list's answer wipes. If the list did not open, the mark would still be there
    // and the isEmpty check below would fail.
    listado << QStringLiteral("sin abrir");
    Lista(QStringLiteral("IDCOMPROBANTE"), QStringList{});
    ventana->Pendientes().TbrCargaCpte_ButtonClick(3);
    // The apostrophe is doubled and the rest stays inside the same literal, so the list looks for
    // an account with exactly that text.
    EXPECT_TRUE(gConsultas().SentenciaRecibida.contains(QStringLiteral("CUENTA = 'CLI''01; --'")))
        << gConsultas().SentenciaRecibida.toStdString();
    // The customer's own delivery note is not offered to another account.
    EXPECT_TRUE(listado.isEmpty());
    // One entry more, the list itself: the statement ran without an error box.
    EXPECT_EQ(guion->mostrados().size(), antes + 1) << Mostrados().toStdString();
    // Enabled again even though nothing was ticked. Below, without an account, the load stops at
    // the warning and does not get as far as enabling it.
    EXPECT_TRUE(GrabarHabilitado());
    for (const char* cuenta : {"", "   "}) {
        ventana->Cabecera().FijaCaja(QStringLiteral("CUENTA"), QString::fromLatin1(cuenta));
        ventana->Pendientes().TbrCargaCpte_ButtonClick(3);
        EXPECT_EQ(guion->mostrados().last().texto, "Debe informar un Cliente para la consulta de RM Selectiva!!!");
        EXPECT_FALSE(GrabarHabilitado());
    }
    EXPECT_EQ(guion->faltantes(), 0) << Mostrados().toStdString();
    EXPECT_EQ(guion->pendientes(), 0);
}

// Keys are joined by commas, at most 40 to a line, and the rest go to the next line.
TEST(ListasDeReferencia, CuarentaClavesPorLinea) {
    QStringList claves;
    // The number is padded with zeros to 8 digits: 1 gives 000100000001X, 13 characters like a
    // real key.
    for (int i = 1; i <= 45; ++i) claves << QStringLiteral("0001%1X").arg(i, 8, 10, QLatin1Char('0'));
    const QStringList r = pendientes::ListasDeReferencia(claves);
    ASSERT_EQ(r.size(), 2);
    // 40 keys of 13 characters are 520, plus the 39 commas between them, 559. No comma is left at
    // the end of the line.
    EXPECT_EQ(r[0].size(), 559);
    EXPECT_EQ(r[0].count(u','), 39);
    // The second line holds keys 41 to 45 and begins without a comma.
    EXPECT_EQ(r[1], claves.mid(40).join(u','));
    EXPECT_EQ(pendientes::ListasDeReferencia({QStringLiteral("000100000001X")}), QStringList({"000100000001X"}));
    // No keys give no lines, not one empty line, so a caller adds no blank reference row.
    EXPECT_TRUE(pendientes::ListasDeReferencia({}).isEmpty());
}

// ---- received vouchers ----

TEST_F(Pendientes_, NotaDeCreditoDeBonosYSusMarcas) {
    // A voucher of the day already credited, and one of the day with IDNC '' (pending, too).
    Ejecuta(QStringLiteral("INSERT INTO V_MV_BONOS_DETALLE (IDTIPOBONO, IDBONO, FECHARECEPCION, IDNC) VALUES ('   1', 902, "
                           "'01/12/2026', '000100000500A')"));
    // The type code holds an apostrophe, doubled here for SQL, and is padded to four characters.
    // It has to come through the load and the marking unchanged.
    Ejecuta(QStringLiteral("INSERT INTO V_MV_BONOS (IDTIPOBONO, IDBONO, CUENTA, CUENTACREDITO, UNITARIO, ANULADO) VALUES "
                           "('  2''', 903, 'CLI00001', '4.1.02', 60.5, 0)"));
    Ejecuta(QStringLiteral("INSERT INTO V_MV_BONOS_DETALLE (IDTIPOBONO, IDBONO, FECHARECEPCION, IDNC) VALUES ('  2''', 903, "
                           "'01/12/2026', '')"));
    Abre(QStringLiteral("SoloNotasPedido"));
    // The list offers days, not vouchers: ticking one day takes the pending vouchers received on
    // it.
    Lista(QStringLiteral("FECHARECEPCION"), QStringList{QStringLiteral("01/12/2026")});
    ventana->Pendientes().CargaBonosRecepcionados();
    EXPECT_EQ(guion->mostrados().size(), 1) << Mostrados().toStdString();
    EXPECT_EQ(listado, QStringList({"01/12/2026", "02/12/2026"}));
    // The document can only be a credit note, for the account used as final consumer: the combo is
    // left with a single type, and both it and the account box are disabled so that the clerk
    // cannot change them.
    EXPECT_EQ(ventana->Controles().CmbTC->count(), 1);
    EXPECT_TRUE(ventana->Controles().CmbTC->currentText().endsWith(QStringLiteral("NC")));
    EXPECT_FALSE(ventana->Controles().CmbTC->isEnabled());
    EXPECT_EQ(ventana->Cabecera().TextoCaja(QStringLiteral("CUENTA")).trimmed(), "CLI00000");
    EXPECT_FALSE(ventana->Cabecera().Caja(QStringLiteral("CUENTA"))->isEnabled());
    // The state is kept in two places, one read by the save and one by the locks, and the load
    // must set both.
    EXPECT_TRUE(ventana->grabar.mNCBonos);
    EXPECT_TRUE(ventana->Bloqueos().mCreditoBonos);
    // One line per credit account of the day: 121 + 242 at 21 % is 300 without VAT; 60,5 is 50.
    EXPECT_EQ(Otros({ColOtro::Detalle, ColOtro::ImporteSinIVA, ColOtro::Cuenta, ColOtro::TipoOrigen, ColOtro::IdBono}),
              QStringList({"Bonos Recepcionados para la Cuenta 4.1.01 en la Fecha: 01/12/2026|300,00|4.1.01|   1,   1|901,902|01/12/2026",
                           "Bonos Recepcionados para la Cuenta 4.1.02 en la Fecha: 01/12/2026|50,00|4.1.02|  2'|903|01/12/2026"}));
    // The net 300 plus 21 % is 363, the same as the 121 and 242 of the two vouchers, so nothing is
    // lost in taking the VAT out and adding it again.
    EXPECT_EQ(ventana->Controles().MSFlexGrid3->TextMatrix(1, ColOtro::Importe).trimmed(), "363,00");
    EXPECT_EQ(ventana->Controles().MSFlexGrid3->Row(), 1);

    // The save marks the vouchers the lines summed: not the other day's, not the credited one.
    FuenteVentana fuente(ventana->PreGrabacion());
    const QString marcas = conductor::SqlMarcaBonosAcreditados(fuente, QStringLiteral("000100000077A"));
    // One statement for each line of the note, not for each voucher: the first line marks 901 and
    // 902 together.
    EXPECT_EQ(marcas.count(QStringLiteral("UPDATE")), 2);
    // Sent as the save sends them: on a clerk's login with the credit note's header and its
    // remark lines (the voucher lines, which name each credit account and day), in its save.
    QStringList sentencias;
    // On the clerk's login the header and the voucher lines are sent ahead of the marks; on the
    // other login the marks go without them.
    if (ComoCajero()) {
        // The note's total is its lines' amounts, what the vouchers are worth.
        FlexGrid* otros = ventana->Controles().MSFlexGrid3;
        // Summed while the lines are built, so the header, which carries the total, can only be
        // written after the loop: 363,00 plus 60,50 is 423,50.
        Currency total;
        QStringList lineas;
        for (int i = 1; i < otros->Rows(); ++i)
            if (!otros->TextMatrix(i, ColOtro::Detalle).trimmed().isEmpty()) {
                const Currency importe = Utilidades::ValorMoneda(otros->TextMatrix(i, ColOtro::Importe));
                total += importe;
                // The row number is put in first, and then detail and amount in a single call.
                // That way a "%" followed by a digit inside the detail would not be taken for
                // another placeholder.
                lineas << QStringLiteral("INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, TIPO_OBS, OBSERVACION, IMPORTE) "
                                         "VALUES ('NC', '000100000077A', 0, %1, 'OC', %2, %3)")
                              .arg(i)
                              .arg(db->SQLValue(otros->TextMatrix(i, ColOtro::Detalle).trimmed()), importe.ToString());
            }
        // Header first and then its lines, the order in which they are sent.
        sentencias << CabeceraNueva(QStringLiteral("NC"), QStringLiteral("000100000077A"), QStringLiteral("CLI00000"), total.ToString()) << lineas;
    }
    // The marks come as one text with a statement per line; the empty piece after the last line
    // break is dropped.
    sentencias << marcas.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    if (ComoCajero()) sentencias << AsientoPropuesto(QStringLiteral("NC"), QStringLiteral("000100000077A"));
    sentencias << GrabacionEnServidor(QStringLiteral("NC"), QStringLiteral("000100000077A"));
    {
        // All the statements share one transaction. If one fails, the ASSERT leaves the test
        // before Confirma and the group is not confirmed.
        GuardaTransaccion t(gDB().gCnn());
        for (QString s : sentencias)
            if (!s.isEmpty()) ASSERT_TRUE(gDB().EjecutaConsultaSQL(s)) << s.toStdString();
        t.Confirma();
    }
    // The pending vouchers of the ticked day, 901, 902 and 903, the last of them having had an
    // empty IDNC instead of a null one.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_BONOS_DETALLE WHERE IDNC = '000100000077A'")).toInt(), 3);
    // Voucher 902 also has a row of that day credited earlier. It must keep its old note, so
    // marking by voucher and day alone would not do.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_BONOS_DETALLE WHERE IDNC = '000100000500A'")).toInt(), 1);
    // The voucher of the day that was not ticked.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_BONOS_DETALLE WHERE IDNC IS NULL")).toInt(), 1);
}

TEST_F(Pendientes_, BonosSinFechaTildadaOListaCerrada) {
    Abre(QStringLiteral("SoloNotasPedido"));
    Lista(QStringLiteral("FECHARECEPCION"), QStringList{});
    ventana->Pendientes().CargaBonosRecepcionados();
    EXPECT_TRUE(Otros({ColOtro::Detalle}).isEmpty());
    // Accepting without a day is not leaving: nothing is loaded and the closing mark stays down.
    EXPECT_FALSE(ventana->parametros.pAceptar);
    // Closed: the window's closing runs (it only hides for a caller).
    Lista(QStringLiteral("FECHARECEPCION"), std::nullopt);
    ventana->Pendientes().CargaBonosRecepcionados();
    EXPECT_TRUE(ventana->parametros.pAceptar);
    EXPECT_TRUE(ventana->isHidden());
}

// The configured account does not exist, and it contains a quote, so looking it up must treat it
// as plain text. No list is queued, because the load has to stop before asking for the day.
TEST_F(Pendientes_, SinConsumidorFinalTerminaElPrograma) {
    Ajuste(QStringLiteral("CuentaConsunmidorFinal"), QStringLiteral("NOEXISTE'; --"));
    Abre(QStringLiteral("SoloNotasPedido"));
    // The end of the program arrives as an exception, which lets the test go on and read the
    // message shown just before it.
    EXPECT_THROW(ventana->Pendientes().CargaBonosRecepcionados(), FinDelPrograma);
    ASSERT_FALSE(guion->mostrados().isEmpty());
    EXPECT_EQ(guion->mostrados().last().texto,
              "Debe configurar la cuenta a utilizar como Consumidor Final, Verifique la configuracion del sistema, solapa "
              "Ventas, y vuelva a intentarlo...");
    EXPECT_EQ(guion->mostrados().last().titulo, "Aviso al Operador!");
}

// ---- mutual-society charges ----

TEST_F(Pendientes_, MutualesSinCuentaConfigurada) {
    // nullopt stands for a setting that is not stored at all, which has a message of its own,
    // different from that of an account that does not exist.
    struct Caso {
        std::optional<QString> cuenta;
        QString mensaje;
    };
    const Caso casos[] = {
        {std::nullopt, QString::fromUtf8("Debe configurar la cuenta para Mutuales a Facturar desde configuración del sistema")},
        {QStringLiteral("9.9'--"), QString::fromUtf8("La cuenta configurada 9.9'-- no existe. Debe configurar correctamente la "
                                                     "cuenta para Mutuales a Facturar desde configuración del sistema")}};
    for (const Caso& c : casos) {
        // No list is queued in either case: the account is checked before any charge is offered,
        // and the load returns false. The second message repeats the account as it was written,
        // quote included.
        Ajuste(QStringLiteral("CuentaMutuales"), c.cuenta);
        Abre(QStringLiteral("SoloNotasPedido"));
        Cliente(QStringLiteral("CLI00001"));
        EXPECT_FALSE(ventana->Pendientes().CargaMutualesPendientes());
        ASSERT_FALSE(guion->mostrados().isEmpty());
        EXPECT_EQ(guion->mostrados().last().texto, c.mensaje);
        EXPECT_EQ(guion->mostrados().last().titulo, "Aviso al Usuario");
        EXPECT_TRUE(Otros({ColOtro::Detalle}).isEmpty());
        NuevoGuion();
    }
}

TEST_F(Pendientes_, MutualesTildadasSonLineasYF2LasMarca) {
    Ejecuta(QStringLiteral("INSERT INTO V_MV_MUTUALES (CUENTA, IDMUTUAL, IMPORTE, OBSERVACIONES) VALUES ('CLI00001', '   2', "
                           "242, 'Receta; O''Brien --')"));
    // Another customer's and an invoiced charge are not offered.
    Ejecuta(QStringLiteral("INSERT INTO V_MV_MUTUALES (CUENTA, IDMUTUAL, IMPORTE, FACTURA) VALUES ('CLI00002', '   1', 10, NULL)"));
    Ejecuta(QStringLiteral("INSERT INTO V_MV_MUTUALES (CUENTA, IDMUTUAL, IMPORTE, FACTURA) VALUES ('CLI00001', '   1', 10, "
                           "'000100000001A')"));
    const QString demo = QStringLiteral("4417");  // the demo's pending charge
    // The ID is given by the database, so it is looked up by the amount, which no other charge may
    // share.
    const QString nueva = Valor(QStringLiteral("SELECT ID FROM V_MV_MUTUALES WHERE IMPORTE = 242")).toString();
    Pedido();
    Lista(QStringLiteral("ID"), QStringList{demo, nueva});
    EXPECT_TRUE(ventana->Pendientes().CargaMutualesPendientes());
    // Only the two pending charges of this customer: those of other accounts and the one already
    // invoiced are out.
    EXPECT_EQ(listado.size(), 2);
    // Each ticked charge is a line of its own, with the account and the mutual's code in front of
    // its text. The stored amount includes VAT: 121 gives 100 net and 242 gives 200. The last
    // column keeps the charge's ID, which ties the line to the row the save has to mark.
    EXPECT_EQ(Otros({ColOtro::Detalle, ColOtro::ImporteSinIVA, ColOtro::Importe, ColOtro::Cuenta, ColOtro::TipoOrigen,
                     ColOtro::IdBono}),
              QStringList({"(1.1.20)    1 Orden 4417 de la mutual|100|121,00|1.1.20|Mutual|" + demo,
                           "(1.1.20)    2 Receta; O'Brien --|200|242,00|1.1.20|Mutual|" + nueva}));
    // F2 on the desk, active again after the list, saves the order and writes it into both charges.
    Muestra();
    guion->RespondeModal(AceptaTotales());
    F2();
    // The order is found by type and customer, which works because it is the only order of
    // CLI00001 here.
    const QString clave = Valor(QStringLiteral("SELECT IDCOMPROBANTE FROM V_MV_CPTE WHERE TC = 'NP' AND CUENTA = 'CLI00001'")).toString();
    ASSERT_FALSE(clave.isEmpty()) << Mostrados().toStdString() << " / " << ventana->grabar.mPasosCorridos.join(u',').toStdString();
    // The charge that was invoiced beforehand carries another key, so it neither counts here nor
    // has been overwritten.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_MUTUALES WHERE FACTURA = '%1'").arg(clave)).toInt(), 2);
    // Still open: the other customer's and the demo's charge of CLI00003.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_MUTUALES WHERE FACTURA IS NULL")).toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_MUTUALES WHERE FACTURA IS NULL AND CUENTA = 'CLI00002'")).toInt(), 1);
}

TEST_F(Pendientes_, MutualesListaCerradaNoCargaNada) {
    Pedido();
    for (const bool cerrada : {true, false}) {
        // Closed or accepted without ticks, the method answers false in both cases: true means
        // that lines were added.
        Lista(QStringLiteral("ID"), cerrada ? std::nullopt : std::optional<QStringList>(QStringList{}));
        EXPECT_FALSE(ventana->Pendientes().CargaMutualesPendientes());
        EXPECT_TRUE(Otros({ColOtro::Detalle}).isEmpty());
    }
}

// ---- tasks and work orders ----

class TareasPendientes_ : public Pendientes_ {
protected:
    // A pending work order. The start date is what the automatic invoicing range is compared with.
    // Comments and remarks are QVariant so that a test can store nulls, which lead to a different
    // line text.
    void OrdenDeTrabajo(const QString& id, const QString& inicio, double importe, const QVariant& comentarios,
                        const QVariant& observaciones) {
        Inserta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, SUCURSALCUENTA, ANULADA, "
                               "FINALIZADA, FECHAESTINICIO, IMPORTE_S_IVA, COMENTARIOS, OBSERVACIONES) VALUES ('OT', ?, 0, "
                               "'CLI00001', '0', 0, 0, ?, ?, ?, ?)"),
                {id, QDateTime(QDate::fromString(inicio, QStringLiteral("dd/MM/yyyy")), QTime(0, 0)), importe, comentarios,
                 observaciones});
    }
    // The hour value and the total are both `valor`, with HORAS fixed at 1.5, so the amount to
    // expect on the line is `valor` itself. Without `factura` the column is null, which makes the
    // task pending.
    void Tarea(const QString& id, int secuencia, const QString& tarea, const QString& descripcion, double valor,
               const QVariant& factura = QVariant()) {
        Inserta(QStringLiteral("INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDTAREA, DESCRIPCION, "
                               "HORAS, VALORHORA_S_IVA, TOTAL, NROFACTURA) VALUES ('OT', ?, 0, ?, ?, ?, 1.5, ?, ?, ?)"),
                {id, secuencia, tarea, descripcion, valor, valor, factura});
    }
};

// There is a pending task and a pending order, so the empty grid is due to the switches, which
// this test leaves as they come.
TEST_F(TareasPendientes_, SinLosInterruptoresNoAgregaNada) {
    OrdenDeTrabajo(QStringLiteral("000100000701X"), QStringLiteral("05/12/2026"), 500, QVariant(), QVariant());
    Tarea(QStringLiteral("000100000701X"), 1, QStringLiteral("A"), QStringLiteral("Cambio"), 100);
    Abre(QStringLiteral("SoloNotasPedido"));
    Cliente(QStringLiteral("CLI00001"));
    ventana->Pendientes().VerAutoFacturaAdicionales();
    EXPECT_TRUE(Otros({ColOtro::Detalle}).isEmpty());
}

TEST_F(TareasPendientes_, TareasYOrdenesDeLaCuentaUnaSolaVez) {
    OrdenDeTrabajo(QStringLiteral("000100000701X"), QStringLiteral("05/12/2026"), 500, QStringLiteral(" Con comentario "), QStringLiteral("obs"));
    // Within the dates but with amount 0: it gives no line.
    OrdenDeTrabajo(QStringLiteral("000100000702X"), QStringLiteral("06/12/2026"), 0, QVariant(), QVariant());
    // Without comments, so its line has to be named by the order's key.
    OrdenDeTrabajo(QStringLiteral("000100000703X"), QStringLiteral("07/12/2026"), 80, QVariant(), QVariant());
    // Starts on the 20th, outside the range that ends on the 10th.
    OrdenDeTrabajo(QStringLiteral("000100000704X"), QStringLiteral("20/12/2026"), 90, QVariant(), QVariant());
    Tarea(QStringLiteral("000100000701X"), 1, QStringLiteral("A"), QStringLiteral("Cambio 'de' aceite; --"), 100);
    // It already has an invoice number, so it is not charged again.
    Tarea(QStringLiteral("000100000701X"), 2, QStringLiteral("B"), QStringLiteral("Ya facturada"), 50,
          QStringLiteral("000100000009A"));
    Abre(QStringLiteral("SoloNotasPedido"));
    // Switches and dates are set before the customer, because accepting the customer is what adds
    // the lines.
    ventana->parametros.AutoFacturaAdicionales = true;
    ventana->parametros.AutoFacturaAgregaOT = true;
    ventana->parametros.OtFhIDesde = QStringLiteral("01/12/2026");
    ventana->parametros.OtFhIHasta = QStringLiteral("10/12/2026");
    Cliente(QStringLiteral("CLI00001"));  // accepting the customer adds them
    // Tasks first, then orders. The last column identifies the origin: the task's code, or OT,
    // padded to four characters and followed by the order's key. "A" gives "A   000100000701X".
    const QStringList esperado = {"Cambio 'de' aceite; --|100|A   000100000701X",
                                  "Con comentario|500|OT  000100000701X", " OT 000100000703X|80|OT  000100000703X"};
    EXPECT_EQ(Otros({ColOtro::Detalle, ColOtro::ImporteSinIVA, ColOtro::IdBono}), esperado);
    // Calling it again adds nothing: the identifiers are already in the grid and those origins are
    // skipped.
    ventana->Pendientes().VerAutoFacturaAdicionales();
    EXPECT_EQ(Otros({ColOtro::Detalle, ColOtro::ImporteSinIVA, ColOtro::IdBono}), esperado);
    // Capitals and outer blanks do not matter, but the padding between code and key does. The next
    // check is for the task already invoiced, which was never added.
    EXPECT_TRUE(ventana->Pendientes().IdBonoCargado(QStringLiteral(" a   000100000701x ")));
    EXPECT_FALSE(ventana->Pendientes().IdBonoCargado(QStringLiteral("B   000100000701X")));
    // A fixed concept names every work order.
    ventana->Controles().MSFlexGrid3->SetRows(2);
    // The single row left has to be emptied by hand. If an identifier stayed in it, that origin
    // would count as loaded and would be missing from the next result.
    for (int c = 0; c < ventana->Controles().MSFlexGrid3->Cols(); ++c) ventana->Controles().MSFlexGrid3->SetTextMatrix(1, c, QString());
    // With this switch off, tasks are left out and only the two orders in range give lines. The
    // concept is trimmed and replaces both the comment of the first and the key of the second.
    ventana->parametros.AutoFacturaAdicionales = false;
    ventana->parametros.ConceptoFijo = QStringLiteral(" Servicio mensual ");
    ventana->Pendientes().VerAutoFacturaAdicionales();
    EXPECT_EQ(Otros({ColOtro::Detalle}), QStringList({"Servicio mensual", "Servicio mensual"}));
}

TEST_F(TareasPendientes_, LasTareasElegidasDanLaCondicion) {
    OrdenDeTrabajo(QStringLiteral("000100000801X"), QStringLiteral("05/12/2026"), 500, QVariant(), QVariant());
    Tarea(QStringLiteral("000100000801X"), 1, QStringLiteral("A"), QStringLiteral("Primera"), 100);
    Tarea(QStringLiteral("000100000801X"), 2, QStringLiteral("B"), QStringLiteral("Segunda"), 200);
    Tarea(QStringLiteral("000100000801X"), 3, QStringLiteral("C"), QStringLiteral("Facturada"), 300,
          QStringLiteral("000100000009A"));
    // Only the pending tasks, A and B; the third is invoiced and must not appear in the window or
    // in the condition.
    const QStringList ids = {Valor(QStringLiteral("SELECT ID FROM V_MV_CPTETAREAS WHERE IDTAREA = 'A'")).toString(),
                             Valor(QStringLiteral("SELECT ID FROM V_MV_CPTETAREAS WHERE IDTAREA = 'B'")).toString()};
    Abre(QStringLiteral("SoloNotasPedido"));
    // Each case works the task window in its own way and returns the dialog's result, as the
    // script expects; `condicion` is the exact text the method must give back.
    struct Caso {
        const char* nombre;
        std::function<int(FrmTareasOT&)> accion;
        QString condicion;
    };
    // The window opens with every task ticked, so accepting at once takes both. Accepting with
    // none and closing the window give the same empty text.
    const Caso casos[] = {
        {"OK at once: every task", [](FrmTareasOT& t) { t.cmdOK->click(); return t.result(); },
         " and ( id = " + ids[0] + " or  id = " + ids[1] + ") "},
        {"one unticked", [](FrmTareasOT& t) { t.Lvw->topLevelItem(0)->setCheckState(0, Qt::Unchecked); t.cmdOK->click(); return t.result(); },
         " and ( id = " + ids[1] + ") "},
        {"none ticked", [](FrmTareasOT& t) { t.cmdNada->click(); t.cmdOK->click(); return t.result(); }, QString()},
        {"close box", [](FrmTareasOT& t) { t.close(); return t.result(); }, QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Moved to the second tab so that the check for index 0 proves that the method goes back
        // to the first, whatever the clerk answers.
        ventana->Controles().SSTab1->setCurrentIndex(1);
        // Here a reference to the case is enough: the window opens and closes within the call
        // below, while `c` is still alive.
        guion->RespondeModal([&c](QDialog& d) {
            // A cast to reference throws if the dialog is another one, so a wrong window cannot
            // pass for this one.
            auto& t = dynamic_cast<FrmTareasOT&>(d);
            EXPECT_EQ(t.lblTitulo->text(), "OT Nro: 000100000801X");
            EXPECT_EQ(t.Lvw->topLevelItemCount(), 2);
            return c.accion(t);
        });
        // The text starts with " and (" so that it can be added to the end of a condition already
        // begun; empty, it adds nothing to it.
        EXPECT_EQ(ventana->Pendientes().TareasPendientesFacturarOT(QStringLiteral("OT"), QStringLiteral("000100000801X")), c.condicion);
        EXPECT_EQ(ventana->Controles().SSTab1->currentIndex(), 0);
        EXPECT_EQ(guion->pendientes(), 0);
    }
    // No pending task: no window, no condition; a hostile key is only data.
    EXPECT_EQ(ventana->Pendientes().TareasPendientesFacturarOT(QStringLiteral("OT"), QStringLiteral("X' OR '1'='1")), QString());
    EXPECT_EQ(guion->faltantes(), 0);
}

}  // namespace
