// The load toolbar on the demo desk: menu keys and buttons open the picker with the kind and
// condition of each case, a chosen document is refused or copied into the document being
// entered (lines, applied document, concept, exemptions, locks), a prepared order brings its
// quantities and lots, a pending supplier credit note its ledger lines, voucher books their
// other-concept lines; every box is scripted.
#include <gtest/gtest.h>

#include "access/Conexion.h"

#include <algorithm>

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSqlError>
#include <QSqlQuery>
#include <QToolBar>
#include <QTreeWidget>

#include "access/DB_Dll.h"
#include "common/Captura.h"
#include "entry/driver/Escritorio.h"
#include "entry/pending/PendientesComprobantes.h"
#include "entry/save/Centros.h"
#include "entry/document/FuenteGrabacion.h"
#include "lines/Columnas.h"
#include "lines/EdicionLineas.h"
#include "lines/puertos/ConsultaComprobantes.h"
#include "platform/vb/ErrorVB.h"
#include "printing/receipts/frmConsultaBONOS.h"

namespace {

// Many expected filters and inserts below spell this key out as 'CLI00001', so changing it here
// means changing those strings too.
const QString kCliente = QStringLiteral("CLI00001");

// Fixture for the load tests. Stored documents are inserted first, then the desk is opened, the
// answers are queued in guion, and only then is the key pressed, because the picker and the boxes
// are answered while the key press is still running. Marca sets the point from which Vistos,
// Textos, Cajas and Faltantes count, so a check after a new mark sees nothing of the earlier
// steps.
class Pendientes : public Escritorio {
protected:
    // Documents stored before the test: the fixture's rows, written by the administrator.
    void Inserta(const QString& sql, const QVariantList& valores) {
        // Runs on the fixture's own connection and not the desk's, so the rows do not pass through
        // the code under test.
        QSqlQuery q(ConexionFixture().bd());
        // A fatal assertion in a helper ends only the helper. The test goes on after a failed
        // insert, so the first message reported is the one to read.
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (const QVariant& v : valores) q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    // A stored header of the demo customer, with what the load reads of it.
    struct Cabecera {
        // The kind and the key must stay the first two members, because the tests build headers by
        // position, as in Cabecera{"RM", "000100000301R"}.
        QString tc, id;
        // The default matches one line of two units at 121 each. Loads into invoices and credit
        // notes look at its sign, so a test of that rule sets it itself.
        double importe = 242;
        // Three states matter here: null is stored as NULL and still loads as a quote, 0 is
        // refused, and 1 is approved.
        QVariant aprobado;
        int anulada = 0;
        int exentoArticulos = 0;
        QString transporteNombre, transporteDomicilio;
        QString tcOrigen, origen;
        QString moneda = QStringLiteral("1");
        QVariant reparto;  // the trip number or marker the document was saved with
    };
    // Writes the header with a fixed customer name, VAT condition, exchange rate and date. The
    // date 2026-12-01 comes back in the concept text as 01/12/2026. Empty carrier and origin
    // strings are stored as NULL and not as blanks, and FINALIZADA starts at 0, so the document
    // still counts as pending. The value list must follow the order of the placeholders, since the
    // constants are mixed in between them.
    void Guarda(const Cabecera& c) {
        Inserta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, SUCURSALCUENTA, NOMBRE, "
                               "CONDICIONIVA, UNEGOCIO, ANULADA, COTIZACION, IMPORTE, FECHA, APROBADO, "
                               "EXENTOIVAARTICULOS, EXENTOIVASERVICIOS, EXENTOIVAOTROS, TRANSPORTE_NOMBRE, "
                               "TRANSPORTE_DOMICILIO, TCORIGEN, COMPROBANTEORIGEN, MONEDA, FINALIZADA, IDREPARTO, CLASEPRECIO, IDMOTIVOCPRAVTA) "
                               "VALUES (?, ?, 0, ?, '0', 'FERRETERIA EL TORNILLO S.R.L.', '   1', '   1', ?, 1, ?, "
                               "'2026-12-01', ?, ?, 0, 0, ?, ?, ?, ?, ?, 0, ?, 1, '   1')"),
                {c.tc, c.id, kCliente, c.anulada, c.importe, c.aprobado, c.exentoArticulos,
                 c.transporteNombre.isEmpty() ? QVariant() : QVariant(c.transporteNombre),
                 c.transporteDomicilio.isEmpty() ? QVariant() : QVariant(c.transporteDomicilio),
                 c.tcOrigen.isEmpty() ? QVariant() : QVariant(c.tcOrigen), c.origen.isEmpty() ? QVariant() : QVariant(c.origen),
                 c.moneda, c.reparto});
    }
    // Stores a line at a fixed price of 121 with VAT and 100 without, so a quantity of 2 gives a
    // total of 242. A negative aFacturar means that the whole quantity is still to be invoiced;
    // pass a smaller figure for a partly prepared order. aFacturarUD is the same quantity in the
    // second unit.
    void Linea(const QString& tc, const QString& id, int secuencia, const QString& articulo, double cantidad,
               double aFacturar = -1, double aFacturarUD = 0, const QString& base = QStringLiteral("UN")) {
        Inserta(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, "
                               "DESCRIPCION, IDUNIDAD, IDUNIDADBASE, CANTIDAD, CANTIDADUD, IMPORTE, IMPORTE_S_IVA, ALICIVA, "
                               "EXENTO, TOTAL, IMPUESTOS, CANTIDADAFACTURAR, CANTIDADAFACTURARUD) "
                               "VALUES (?, ?, 0, ?, ?, ?, 'UN', ?, ?, 1, 121, 100, 21, 0, ?, 0, ?, ?)"),
                {tc, id, secuencia, articulo, QStringLiteral("Linea ") + articulo, base, cantidad, cantidad * 121,
                 aFacturar < 0 ? cantidad : aFacturar, aFacturarUD});
    }
    // The desk of orders with the type entered switched to `tipo` and the demo customer accepted.
    void Desk(const QString& tipo, const QString& caption) {
        // The window is opened as an order desk whatever the type asked for, and the type is
        // switched afterwards.
        Abre(QStringLiteral("SoloNotasPedido"));
        // The index found is checked by reading the code back from the entry's text. If the entry
        // there is of another type, the wanted one is added to the combo before it is selected.
        if (ModosVentana::CodigoDeEntrada(ventana->Controles().CmbTC->itemText(ventana->Modos().ObtieneIndexTC(tipo))) != tipo)
            ventana->Modos().AgregaTipo(caption, tipo);
        ventana->Controles().CmbTC->setCurrentIndex(ventana->Modos().ObtieneIndexTC(tipo));
        // Called directly because Qt reports no index change when the wanted entry is already the
        // current one, and the type's rules must be applied in that case too.
        ventana->Modos().CmbTC_Click();
        Cliente(kCliente);
        // Placed last, so that boxes shown while opening the desk and accepting the customer are
        // left out of the counts the tests check.
        Marca();
    }
    // What the boxes showed from the last mark on.
    void Marca() {
        // Keeps a position in the script's list and does not clear it, so the earlier entries stay
        // available for failure messages.
        inicio_ = int(guion->mostrados().size());
        faltantes_ = guion->faltantes();
    }
    // Returns a new list on each call. Position 0 is the first window or box since the mark, which
    // in most loads is the picker.
    QList<dlg::Mostrado> Vistos() const { return guion->mostrados().mid(inicio_); }
    // Includes the windows as well as the message boxes, so a load that went through the picker
    // has an entry for it ahead of any message.
    QStringList Textos() const {
        QStringList r;
        for (const dlg::Mostrado& m : Vistos()) r << m.texto;
        return r;
    }
    // The message boxes' texts among them.
    QStringList Cajas() const {
        // Leaves out the pickers and other windows, for tests where only the messages to the clerk
        // matter.
        QStringList r;
        for (const dlg::Mostrado& m : Vistos())
            if (m.tipo == u"MsgBox") r << m.texto;
        return r;
    }
    // The script's counter runs for the whole test, so the value at the mark is subtracted. Zero
    // means that nothing was added since then.
    int Faltantes() const { return guion->faltantes() - faltantes_; }
    int inicio_ = 0, faltantes_ = 0;
    // The picker: the kind and condition it was handed noted, `clave` chosen.
    static dlg::Guion::AccionModal Elige(const QString& clave, QStringList* pedidos = nullptr) {
        // The key is copied into the answer, but pedidos is kept as a pointer, so the caller's
        // list must still exist when the picker opens.
        return [clave, pedidos](QDialog& d) {
            // The cast to a reference throws if another kind of dialog opens in place of the
            // picker, so a wrong window cannot pass for a choice.
            auto& p = dynamic_cast<VentanaConsComprobantes&>(d);
            // Kind and condition are joined with a bar, for example "PR/PENDIENTES| CUENTA =
            // 'CLI00001'". The blank after the bar belongs to the condition.
            if (pedidos) *pedidos << p.TC + u'|' + p.Filtro;
            p.NroComprobante = clave;
            p.IdComplemento = QStringLiteral("0");
            // An empty key stands for a clerk who closes the picker without choosing.
            return int(clave.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
        };
    }
    // Sends the key to the window itself and not to the focused control, then runs the pending
    // events so that delayed work is finished before the checks. Answers must be queued before the
    // call.
    void TeclaALaVentana(Qt::Key tecla, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        ventana->activateWindow();
        QTest::keyClick(ventana.get(), tecla, mods);
        QApplication::processEvents();
    }
    QStringList Otros(int col) const {
        QStringList r;
        // Skips row 0 and the last row of the grid, so a grid of 6 rows gives 4 entries. Blank
        // cells in between are returned as empty strings and keep their place.
        const FlexGrid* g = ventana->Controles().MSFlexGrid3;
        for (int f = 1; f < g->Rows() - 1; ++f) r << g->TextMatrix(f, col);
        return r;
    }
    // Reads whether the save button is on; it does not save. The loads switch it off while they
    // run, so this tells whether a path gave it back.
    bool Grabar() { return ventana->Controles().UtilKov1->GrabarEnabled().toBool(); }
    // Joins the branch, number and letter boxes into the stored form of the key, for example 0001,
    // 00000310 and R into 000100000310R. With no document applied the result is empty.
    QString Aplicado() {
        return ventana->Cabecera().TextoCaja(QStringLiteral("AP_SUCURSAL")) + ventana->Cabecera().TextoCaja(QStringLiteral("AP_NUMERO")) +
               ventana->Cabecera().TextoCaja(QStringLiteral("AP_LETRA"));
    }
    // The action must exist under that object name, since the pointer found is used directly.
    bool Menu(const char* nombre) { return ventana->findChild<QAction*>(QString::fromLatin1(nombre))->isEnabled(); }
};

// ---- the keys and buttons ----

TEST_F(Pendientes, CadaTeclaAbreElSelectorConSuTipoYCondicion) {
    // One desk serves all the cases, which works because every picker here is closed without a
    // choice and so leaves the document empty for the next key.
    Desk(QStringLiteral("FC"), QStringLiteral("Factura"));
    QStringList pedidos;
    struct Caso {
        Qt::Key tecla;
        Qt::KeyboardModifiers mods;
        const char* esperado;
    };
    // The expected conditions are compared character by character, doubled blanks included. A
    // change in how a filter is put together shows up here even if the database would read it the
    // same way.
    const Caso casos[] = {
        {Qt::Key_F12, Qt::NoModifier, "PR/PENDIENTES| CUENTA = 'CLI00001'"},
        {Qt::Key_F7, Qt::NoModifier, "OT/PENDIENTES| (FINALIZADA = 1) AND (IDCOMPLEMENTO = 0) AND  CUENTA = 'CLI00001'"},
        {Qt::Key_F8, Qt::NoModifier, "RM/PENDIENTES| CUENTA = 'CLI00001' and   (ENCOMODATO = 0 OR ENCOMODATO IS NULL)"},
        {Qt::Key_F8, Qt::ControlModifier,
         "RM/PENDIENTES| CUENTA = 'CLI00001' and   (ENCOMODATO = 0 OR ENCOMODATO IS NULL) and   (fecha=fechaestfin)"},
        {Qt::Key_F9, Qt::NoModifier,
         "NP| CUENTA = 'CLI00001' AND  CUENTA <> '' AND (FINALIZADA = 0 AND ANULADA = 0 AND BLOQUEADA = 0) "},
        {Qt::Key_F11, Qt::ShiftModifier, "FP/PENDIENTES| CUENTA = 'CLI00001'"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        // The answer adds to this list, so without clearing it the second case would also see the
        // first one's entry.
        pedidos.clear();
        guion->RespondeModal(Elige(QString(), &pedidos));
        TeclaALaVentana(c.tecla, c.mods);
        EXPECT_EQ(pedidos, QStringList{QString::fromUtf8(c.esperado)}) << Textos().join(" | ").toStdString();
        // A picker left without a choice loads nothing and gives the save back.
        EXPECT_TRUE(Grabar());
        EXPECT_EQ(LineasArticulos(), QStringList());
        EXPECT_FALSE(ventana->Menus().RemitosContado());
    }
    // Button 8 outside the transport desk offers the invoices for transport.
    pedidos.clear();
    guion->RespondeModal(Elige(QString(), &pedidos));
    // Goes through the toolbar action and not a key, so the wiring from button to load is covered
    // as well.
    ventana->Controles().Boton(ventana->Controles().TbrCargaCpte, 8)->trigger();
    EXPECT_EQ(pedidos, QStringList{"RM/TRANSPORTE| CUENTAPROVEEDOR = 'CLI00001'"});
    // Ctrl+S: the voucher books of the customer; Ctrl+M: the mutual-society charges.
    frmConsultaBONOS* bonos = nullptr;
    // The answer notes which window was opened and refuses it. The cast gives null for any other
    // class. The pointer is only compared with null afterwards, because the dialog may be gone by
    // then.
    guion->RespondeModal([&](QDialog& d) {
        bonos = qobject_cast<frmConsultaBONOS*>(&d);
        return int(QDialog::Rejected);
    });
    TeclaALaVentana(Qt::Key_S, Qt::ControlModifier);
    EXPECT_NE(bonos, nullptr);
    EXPECT_TRUE(Grabar());
    // Ctrl+M lists the customer's mutual-society charges; closing the list loads nothing.
    LimpiaSentencias();
    guion->RespondeModal([](QDialog&) { return int(QDialog::Rejected); });
    TeclaALaVentana(Qt::Key_M, Qt::ControlModifier);
    // The statement log was emptied just before the key, so a query on V_MV_MUTUALES found here
    // can only come from this press.
    EXPECT_FALSE(Construidas().filter(QStringLiteral("V_MV_MUTUALES"), Qt::CaseInsensitive).isEmpty())
        << Construidas().join(" / ").toStdString();
    EXPECT_TRUE(Grabar());
    // Counts from the mark made by Desk, and so covers all the presses of this test.
    EXPECT_EQ(Faltantes(), 0) << Mostrados().toStdString();
}

// With the two settings on, F8 and F12 ask whether to consolidate before anything is listed. F7
// asks as well, and answering No there must lead to the ordinary picker.
TEST_F(Pendientes, ConsolidadosPorAjusteOPregunta) {
    Ajuste(QStringLiteral("FacRMConsOpcional"), QStringLiteral("SI"));
    Ajuste(QStringLiteral("FacPRConsOpcional"), QStringLiteral("SI"));
    Desk(QStringLiteral("FC"), QStringLiteral("Factura"));
    LimpiaSentencias();
    const auto cierraLista = [](QDialog&) { return int(QDialog::Rejected); };
    // Answers are queued in the order the windows come up: the question first, then the list it
    // leads to. The list is closed without a choice, so nothing is loaded before the next key.
    guion->Responde(dlg::vbYes).RespondeModal(cierraLista);
    TeclaALaVentana(Qt::Key_F8);
    guion->Responde(dlg::vbYes).RespondeModal(cierraLista);
    TeclaALaVentana(Qt::Key_F12);
    // No: the single picker.
    QStringList pedidos;
    guion->Responde(dlg::vbNo).RespondeModal(Elige(QString(), &pedidos));
    TeclaALaVentana(Qt::Key_F7);
    // Exactly one picker opened, the one after the No. The two consolidated lists are another
    // window and add nothing to this list.
    EXPECT_EQ(pedidos.size(), 1);
    // Yes: the consolidated lists of the customer's delivery notes and quotes.
    for (const QString& consulta : {pendientes::SentenciaPendientes(
                                        QStringLiteral(" CUENTA = 'CLI00001' and   (ENCOMODATO = 0 OR ENCOMODATO IS NULL)"),
                                        QStringLiteral("RM")),
                                    pendientes::SentenciaPendientes(QStringLiteral(" CUENTA = 'CLI00001'"), QStringLiteral("PR"))})
        EXPECT_TRUE(std::any_of(Construidas().begin(), Construidas().end(),
                                [&](const QString& c) { return c.trimmed() == consulta.trimmed(); }))
            << consulta.toStdString();
    // The three questions, the two ticked lists between them and the picker of the last.
    ASSERT_EQ(Vistos().size(), 6);
    // The positions run question, list, question, list, question, picker, so the lists are at 1
    // and 3.
    EXPECT_EQ(Vistos()[1].texto, QStringLiteral("frmConsulta"));
    EXPECT_EQ(Vistos()[3].texto, QStringLiteral("frmConsulta"));
    EXPECT_TRUE(Vistos()[0].texto.startsWith(QString::fromUtf8("¿Desea realizar una consulta de remitos consolidados?\r\n")));
    EXPECT_EQ(Vistos()[0].titulo, QString::fromUtf8("Atención"));
    // With the second button as default, a plain Enter answers No and leads to the single picker.
    EXPECT_EQ(Vistos()[0].botones, dlg::vbYesNo | dlg::vbDefaultButton2 | dlg::vbQuestion);
    EXPECT_TRUE(Grabar());
}

// ---- refusals ----

TEST_F(Pendientes, RechazosConSusTextos) {
    // Each case names the type being entered, the stored document, the key that loads it and the
    // one box expected. The optional prepara sets what only that case needs.
    struct Caso {
        const char* nombre;
        QString tipoDesk;
        Cabecera cabecera;
        Qt::Key tecla;
        QString texto;
        QString titulo;
        std::function<void(Pendientes&)> prepara;
    };
    Cabecera anulado{QStringLiteral("RM"), QStringLiteral("000100000301R")};
    anulado.anulada = 1;
    // An explicit 0 is needed for this refusal. The default null would let the quote load.
    Cabecera sinAprobar{QStringLiteral("PR"), QStringLiteral("000100000302X")};
    sinAprobar.aprobado = 0;
    Cabecera negativo{QStringLiteral("RM"), QStringLiteral("000100000303R")};
    // A negative total marks a return, which an invoice must refuse. The next header keeps the
    // default 242 and is refused the other way round, by a credit note.
    negativo.importe = -50;
    Cabecera positivo{QStringLiteral("RM"), QStringLiteral("000100000304R")};
    Cabecera pedido{QStringLiteral("NP"), QStringLiteral("000100000305X")};
    const Caso casos[] = {
        {"anulado", QStringLiteral("FC"), anulado, Qt::Key_F8,
         QStringLiteral("El Comprobante seleccionado fue anulado previamente!!!!"), QStringLiteral("Aviso al Operador!!!"), {}},
        {"sin aprobar", QStringLiteral("FC"), sinAprobar, Qt::Key_F12,
         QStringLiteral("El Comprobante seleccionado no fue aprobado!!!!"), QStringLiteral("Aviso al Operador!!!"), {}},
        {"remito negativo en factura", QStringLiteral("FC"), negativo, Qt::Key_F8,
         QStringLiteral("Para procesar un Remito con total en negativo debe generar una Nota de Credito"),
         QStringLiteral("Aviso al Operador"), {}},
        {"remito positivo en credito", QStringLiteral("NC"), positivo, Qt::Key_F8,
         QStringLiteral("Solamente puede hacer Nota de Credito por Remitos generados por Devolucion (Totales en negativo)"),
         QStringLiteral("Aviso al Operador"), {}},
        {"pedido sin preparar", QStringLiteral("FC"), pedido, Qt::Key_F9,
         QStringLiteral("No puede Facturar esta nota de Pedido\r\nDebe ser preparada previamente"),
         QStringLiteral("Imposible Facturar NP"),
         [](Pendientes& t) { t.Ajuste(QStringLiteral("FacturaNPPreparadas"), QStringLiteral("SI")); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Runs before the desk is opened, so the window starts with the setting in place. Nothing
        // takes the setting back within the test, which is why the case that uses it comes last in
        // the table.
        if (c.prepara) c.prepara(*this);
        Guarda(c.cabecera);
        // Every refused document has a line, so the empty grid checked below comes from the
        // refusal and not from a document with nothing to copy.
        Linea(c.cabecera.tc, c.cabecera.id, 1, QStringLiteral("ART0001"), 2);
        Desk(c.tipoDesk, c.tipoDesk == u"NC" ? QStringLiteral("Nota de Credito") : QStringLiteral("Factura"));
        guion->RespondeModal(Elige(c.cabecera.id));
        TeclaALaVentana(c.tecla);
        // The picker and the refusal, and nothing more. A second message or a further question
        // would fail here, before the texts are compared.
        ASSERT_EQ(Vistos().size(), 2) << Mostrados().toStdString();
        EXPECT_EQ(Vistos()[1].texto, c.texto);
        EXPECT_EQ(Vistos()[1].titulo, c.titulo);
        EXPECT_EQ(LineasArticulos(), QStringList());
        // A refusal must give the save button back, or the clerk could not go on with the document
        // being entered.
        EXPECT_TRUE(Grabar());
    }
    // Delivery notes on the order desk, and any other kind on the transport desk.
    Abre(QStringLiteral("SoloNotasPedido"));
    // This desk is opened without Desk, so the mark has to be set by hand. No picker is scripted
    // either, because the refusal comes before one would open.
    Marca();
    TeclaALaVentana(Qt::Key_F8);
    EXPECT_EQ(Textos(), QStringList{"NO PUEDE GENERAR UN PEDIDO BASADO EN UN REMITO!!!"});
    EXPECT_TRUE(Grabar());
    Desk(QStringLiteral("RM-O"), QStringLiteral("Remito Transporte"));
    TeclaALaVentana(Qt::Key_F12);
    EXPECT_EQ(Textos(), QStringList{"No puede seleccionar este comprobante para los remitos de transporte"});
    // This refusal leaves the save button off, unlike the others in this test. The expectation is
    // deliberate and should not be aligned with them.
    EXPECT_FALSE(Grabar());
}

// ---- a delivery note into an invoice ----

TEST_F(Pendientes, RemitoEnFacturaConDiferenciasDePrecios) {
    // The two answers need two stored notes with different keys, since the first stays in the
    // database when the second is inserted.
    for (const int respuesta : {dlg::vbNo, dlg::vbYes}) {
        SCOPED_TRACE(respuesta);
        Ajuste(QStringLiteral("RevalorizaRemitos"), QStringLiteral("SI"));
        const QString id = respuesta == dlg::vbNo ? QStringLiteral("000100000310R") : QStringLiteral("000100000311R");
        Cabecera c{QStringLiteral("RM"), id};
        // Only the goods flag is set, so the checks below can tell that the exemption boxes are
        // filled one by one and not all together.
        c.exentoArticulos = 1;
        // The apostrophe checks that the name reaches the document unchanged. Once saved it is
        // stored differently, as the next test shows.
        c.transporteNombre = QStringLiteral("EXPRESO O'SUR");
        c.transporteDomicilio = QStringLiteral("RUTA 3 KM 40");
        Guarda(c);
        Linea(QStringLiteral("RM"), id, 1, QStringLiteral("ART0001"), 2);
        Linea(QStringLiteral("RM"), id, 2, QStringLiteral("ART0002"), 1);
        Desk(QStringLiteral("FC"), QStringLiteral("Factura"));
        // The picker's answer comes first and the reply to the price question second, in the order
        // in which they appear.
        guion->RespondeModal(Elige(id)).Responde(respuesta);
        TeclaALaVentana(Qt::Key_F8);
        EXPECT_EQ(LineasArticulos(), (QStringList{"ART0001|2", "ART0002|1"}));
        EXPECT_EQ(Aplicado(), id);
        EXPECT_EQ(ventana->Controles().lblTC->text(), "RM");
        // Kind, key and the note's date in day/month/year order, taken from the stored 2026-12-01.
        EXPECT_EQ(ventana->Cabecera().TextoCaja(QStringLiteral("CONCEPTO")), QStringLiteral("RM ") + id + QStringLiteral(" (01/12/2026)"));
        EXPECT_TRUE(ventana->Controles().ChkInsumosExentos->isChecked());
        EXPECT_FALSE(ventana->Controles().ChkOtrosExentos->isChecked());
        // One string holds both carrier fields: the name padded to 100 characters, and the address
        // from position 100 on. Code that reads or writes it must keep that width.
        EXPECT_EQ(ventana->documento.mTransporte.left(100).trimmed(), "EXPRESO O'SUR");
        EXPECT_EQ(ventana->documento.mTransporte.mid(100), "RUTA 3 KM 40");
        EXPECT_TRUE(Grabar());
        ASSERT_EQ(Vistos().size(), 2) << Mostrados().toStdString();
        // The question comes after the lines are in the grid, and it lists every article whose
        // price differs. Both lines were stored at 100 and both must appear.
        const QString pregunta = Vistos()[1].texto;
        EXPECT_TRUE(pregunta.startsWith(QStringLiteral("Se detectaron diferencias de precios")));
        EXPECT_TRUE(pregunta.contains(QStringLiteral("\r\nCODIGO           -  PRECIO ORIGINAL   - P. ACTUAL \r\nART0001   ")))
            << pregunta.toStdString();
        EXPECT_TRUE(pregunta.contains(QStringLiteral("\r\nART0002   ")));
        // Row 1 is ART0001, stored at 100 without VAT. No keeps that price and Yes replaces it
        // with the current one, so the two answers are told apart by whether 100 is still there.
        const QString precio = ventana->Controles().MSFlexGrid2->TextMatrix(1, ColArt::PrecioSinIVA);
        if (respuesta == dlg::vbNo)
            EXPECT_EQ(Utilidades::ValorMoneda(precio), Currency::DesdeEntero(100));
        else
            EXPECT_NE(Utilidades::ValorMoneda(precio), Currency::DesdeEntero(100));
        // Qt's model tester runs its consistency checks as soon as it is built, so the model
        // behind the grid is checked in its loaded state.
        QAbstractItemModelTester probador(ventana->Controles().VistaGrid2->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        if (respuesta == dlg::vbNo) {
            // The picture is taken for one answer only, with the second tab in front.
            ventana->Controles().SSTab1->setCurrentIndex(1);
            Captura(*ventana, QStringLiteral("FrmMvVentas-remito-pendiente"));
        }
    }
}

// A delivery note with its carrier and trip, invoiced with F8 and F2: the invoice stores the
// carrier's name and address, and the trip number of a note on a numbered trip; a note that left
// with the delivery trips ticks the invoice's trip box, and the invoice neither asks for
// delivery data nor moves stock again.
TEST_F(Pendientes, ViajeYTransporteDelRemitoGrabadosEnLaFactura) {
    // This setting brings the trip box into play, which the cases below read after the load.
    Ajuste(QStringLiteral("PideNroReparto"), QStringLiteral("SI"));
    // With repricing off no price question appears, so the picker is the only window to script for
    // the load.
    Ajuste(QStringLiteral("RevalorizaRemitos"), QStringLiteral("NO"));
    struct Caso {
        const char* nombre;
        QVariant reparto;
        QString caja;         // what the trip box shows after the load
        bool enReparto;       // the note left with the delivery trips
        // Null means that the invoice carries no trip number. The markers -1 and -2 say that the
        // note left with the delivery trips, and they must not be copied as if they were numbers.
        QVariant grabado;     // IDREPARTO of the invoice
    };
    const Caso casos[] = {
        {"viaje 7", 7, QStringLiteral("7"), false, 7},
        {"sin viaje", QVariant(), QString(), false, 0},
        {"incluido en repartos", -1, QString(), true, QVariant()},
        {"viaje informado", -2, QString(), true, QVariant()},
    };
    // The counter gives each case its own note: 900 is padded to eight digits and becomes
    // 000100000900R.
    int n = 900;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Cabecera remito{QStringLiteral("RM"), QStringLiteral("0001%1R").arg(n++, 8, 10, QLatin1Char('0'))};
        remito.transporteNombre = QStringLiteral("EXPRESO O'SUR");
        remito.transporteDomicilio = QStringLiteral("RUTA 3 KM 40");
        remito.reparto = c.reparto;
        Guarda(remito);
        Linea(QStringLiteral("RM"), remito.id, 1, QStringLiteral("ART0001"), 2);
        Abre(QStringLiteral("SoloNotasPedido"));
        EligeEntrada(QStringLiteral("FC-C"));
        Cliente(kCliente);
        Marca();
        // Read before F2, because saving starts a new document and the window would then show
        // another key.
        const QString clave = Clave();
        // The key goes into the queries below. A blank one would make the counts that expect zero
        // pass without proving anything.
        ASSERT_EQ(clave.size(), 13);
        guion->RespondeModal(Elige(remito.id));
        TeclaALaVentana(Qt::Key_F8);
        ASSERT_EQ(LineasArticulos(), QStringList{"ART0001|2"}) << Mostrados().toStdString();
        EXPECT_EQ(ventana->Controles().txtReparto->text(), c.caja);
        EXPECT_EQ(ventana->Controles().ChkReparto->isChecked(), c.enReparto);
        // A note that left with the delivery trips not only ticks the box but also locks it, so
        // the clerk cannot undo it on the invoice.
        EXPECT_EQ(ventana->Controles().ChkReparto->isEnabled(), !c.enReparto);
        // A second mark, so that the picker of the load is not counted among the windows of the
        // save.
        Marca();
        guion->RespondeModal(PagaEnEfectivo());
        F2();
        // Reads one column of the saved invoice by its key. The argument is pasted into the query
        // as it stands, so an expression such as COUNT(*) works too.
        const auto valor = [&](const char* columna) {
            return Valor(QStringLiteral("SELECT %1 FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '%2'")
                             .arg(QLatin1String(columna), clave));
        };
        // Must hold before the columns are read, or the empty values of a missing row could pass
        // for a missing carrier or trip. On failure the save steps that ran are listed.
        ASSERT_EQ(valor("COUNT(*)").toInt(), 1) << Mostrados().toStdString() << " / "
                                                << ventana->grabar.mPasosCorridos.join(u',').toStdString();
        // Only the totals window: no delivery-data window, no question about committed stock.
        EXPECT_EQ(Vistos().size(), 1) << Mostrados().toStdString();
        EXPECT_EQ(Faltantes(), 0) << Mostrados().toStdString();
        // The apostrophe is stored as a blank: O'SUR on the screen becomes O SUR in the table.
        EXPECT_EQ(valor("TRANSPORTE_NOMBRE").toString().trimmed(), "EXPRESO O SUR");
        EXPECT_EQ(valor("TRANSPORTE_DOMICILIO").toString().trimmed(), "RUTA 3 KM 40");
        // The carrier came as a name and an address, without a code, so the code column must stay
        // empty.
        EXPECT_TRUE(valor("TRANSPORTE").toString().trimmed().isEmpty());
        const QVariant grabado = valor("IDREPARTO");
        // NULL and 0 both count as no trip here, so the case without a trip passes with either.
        // The next check then asks for the exact number where one is expected.
        EXPECT_EQ(grabado.isNull() || grabado.toInt() == 0, c.grabado.isNull() || c.grabado.toInt() == 0)
            << grabado.toString().toStdString();
        if (!c.grabado.isNull()) EXPECT_EQ(grabado.toInt(), c.grabado.toInt());
        // The goods already left with the note, so the invoice must add no stock movement of its
        // own.
        if (c.enReparto)
            EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_STOCK WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(clave)).toInt(), 0);
        // A new document keeps neither the trip nor the carrier.
        EXPECT_EQ(ventana->Pendientes().Estado().mIdReparto, 0);
        EXPECT_TRUE(ventana->documento.mTransporte.isEmpty());
    }
}

// One delivery note loaded into an invoice with F8; between the load and F2 a second desk
// annuls it, invoices it, deletes it or changes a line: one box naming the note and what changed,
// nothing of the invoice written. With no change meanwhile it is applied as always.
TEST_F(Pendientes, RemitoCambiadoPorOtroPuestoEntreLaCargaYF2) {
    Ajuste(QStringLiteral("RevalorizaRemitos"), QStringLiteral("NO"));
    // The statements run in the order given. In the deletion case the lines go before their
    // header.
    struct Caso {
        const char* nombre;
        QStringList otroPuesto;  // %1 the note's key
        const char* caja;        // its beginning; null: saved
    };
    // The invoiced case changes two tables, as a real save would: the note is marked as finished
    // and an application row points back to it. The message must speak of the finished note.
    const Caso casos[] = {
        {"anulado", {QStringLiteral("UPDATE V_MV_CPTE SET ANULADA = 1 WHERE TC = 'RM' AND IDCOMPROBANTE = '%1'")},
         "El Comprobante Fue Anulado Previamente\r\n\r\nEl comprobante RM %1 fue anulado desde que se cargó"},
        {"facturado",
         {QStringLiteral("UPDATE V_MV_CPTE SET FINALIZADA = 1 WHERE TC = 'RM' AND IDCOMPROBANTE = '%1'"),
          QStringLiteral("INSERT INTO MV_APLICACION (CUENTA, TC, IDCOMPROBANTE, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE) "
                         "VALUES ('CLI00001', 'FC', '000900000001A', 'RM', '%1', 242)")},
         "El comprobante RM %1 fue finalizado en otro puesto desde que se cargó"},
        {"eliminado",
         {QStringLiteral("DELETE FROM V_MV_CPTEINSUMOS WHERE TC = 'RM' AND IDCOMPROBANTE = '%1'"),
          QStringLiteral("DELETE FROM V_MV_CPTE WHERE TC = 'RM' AND IDCOMPROBANTE = '%1'")},
         "El comprobante RM %1 fue eliminado desde que se cargó"},
        {"línea cambiada", {QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET CANTIDAD = 1 WHERE TC = 'RM' AND IDCOMPROBANTE = '%1'")},
         "El comprobante RM %1 fue modificado en otro puesto desde que se cargó"},
        {"sin cambios", {}, nullptr},
    };
    int n = 950;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const Cabecera remito{QStringLiteral("RM"), QStringLiteral("0001%1R").arg(n++, 8, 10, QLatin1Char('0'))};
        Guarda(remito);
        Linea(QStringLiteral("RM"), remito.id, 1, QStringLiteral("ART0001"), 2);
        Abre(QStringLiteral("SoloNotasPedido"));
        EligeEntrada(QStringLiteral("FC-C"));
        Cliente(kCliente);
        const QString clave = Clave();
        guion->RespondeModal(Elige(remito.id));
        TeclaALaVentana(Qt::Key_F8);
        // The note must be loaded before the other desk touches it. Otherwise the refusal could
        // come from the load and not from the save.
        ASSERT_EQ(LineasArticulos(), QStringList{"ART0001|2"}) << Mostrados().toStdString();
        {
            // The second connection lives only in this block, so its changes are done and it is
            // out of the way before F2.
            Conexion otra;
            // Another desk on the same database, one that may annul, finish, change or remove it.
            otra.Open(ParametrosFixture());
            for (const QString& sql : c.otroPuesto) otra.Execute(sql.arg(remito.id));
        }
        const auto cuenta = [&](const QString& sql) { return Valor(sql.arg(clave)).toInt(); };
        // The invoiced case has just added one application row itself, so the count is 1 there and
        // 0 in the others. The check after F2 compares with this figure and not with zero.
        const int aplicadas = Valor(QStringLiteral("SELECT COUNT(*) FROM MV_APLICACION WHERE IDCOMPROBANTE_ORIGEN = '%1'").arg(remito.id)).toInt();
        Marca();
        guion->RespondeModal(PagaEnEfectivo());
        F2();
        const QStringList cajas = Cajas();
        // The unchanged note guards against a check that is too strict: the invoice is saved and
        // applied with no message at all.
        if (!c.caja) {
            EXPECT_TRUE(cajas.isEmpty()) << Mostrados().toStdString();
            EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'")), 1);
            EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM MV_APLICACION WHERE IDCOMPROBANTE = '%1'")), 1);
            continue;
        }
        ASSERT_EQ(cajas.size(), 1) << Mostrados().toStdString();
        // Only the beginning is compared, so the advice that follows in the box may be reworded
        // without touching this test.
        EXPECT_TRUE(cajas.first().startsWith(QString::fromUtf8(c.caja).arg(remito.id))) << cajas.first().toStdString();
        // Looks for the invoice's key in header, lines, stock and applications. One row in any of
        // them would mean that the refusal came too late or was not rolled back.
        for (const char* tabla : {"V_MV_CPTE", "V_MV_CPTEINSUMOS", "V_MV_STOCK", "MV_APLICACION"})
            EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDCOMPROBANTE = '%2'").arg(QLatin1String(tabla), clave)).toInt(), 0)
                << tabla;
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MV_APLICACION WHERE IDCOMPROBANTE_ORIGEN = '%1'").arg(remito.id)).toInt(),
                  aplicadas);
        // A refused save must also close its transaction, since one left open would take in
        // whatever the desk does next.
        EXPECT_EQ(gDB().gCnn().NivelTransaccion(), 0);
    }
}

// An origin must still be what its picker or load took when F2 stores the invoice: an order
// or delivery note a second desk blocked, a quote whose approval it took back, is refused in
// one box and nothing of the invoice is written. What the picker does not ask for (remarks, a
// preparation date, a release) leaves the invoice to be saved as always.
TEST_F(Pendientes, OrigenQueYaNoPasaSuCondicionEntreLaCargaYF2) {
    Ajuste(QStringLiteral("RevalorizaRemitos"), QStringLiteral("NO"));
    struct Caso {
        // The key pressed depends on the kind of origin: F9 for orders, F8 for delivery notes and
        // F12 for quotes.
        const char* nombre;
        const char* tc;
        QVariant aprobado;
        Qt::Key tecla;
        const char* otroPuesto;  // %1 the origin's key
        const char* caja;        // %1 the origin's key; null: saved
    };
    // This text serves orders and delivery notes, so the kind is filled in through %2. The one for
    // quotes names its kind directly and has only %1.
    const char* bloqueado = "El comprobante %2 %1 fue bloqueado en otro puesto desde que se cargó: el comprobante no se grabó. "
                            "Vuelva a cargarlo.";
    const char* desaprobado = "El Comprobante seleccionado no fue aprobado!!!!\r\n\r\nEl comprobante PR %1 fue desaprobado en "
                              "otro puesto desde que se cargó: el comprobante no se grabó. Vuelva a cargarlo.";
    // What counts is whether the origin would still pass, not whether a field changed. A quote
    // with no approval mark may become approved and is still saved, but going from no mark to 0 is
    // refused.
    const Caso casos[] = {
        {"pedido bloqueado", "NP", QVariant(), Qt::Key_F9, "UPDATE V_MV_CPTE SET BLOQUEADA = 1 WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'",
         bloqueado},
        {"remito bloqueado", "RM", QVariant(), Qt::Key_F8, "UPDATE V_MV_CPTE SET BLOQUEADA = 1 WHERE TC = 'RM' AND IDCOMPROBANTE = '%1'",
         bloqueado},
        {"presupuesto desaprobado", "PR", 1, Qt::Key_F12, "UPDATE V_MV_CPTE SET APROBADO = 0 WHERE TC = 'PR' AND IDCOMPROBANTE = '%1'",
         desaprobado},
        {"presupuesto sin marca desaprobado", "PR", QVariant(), Qt::Key_F12,
         "UPDATE V_MV_CPTE SET APROBADO = 0 WHERE TC = 'PR' AND IDCOMPROBANTE = '%1'", desaprobado},
        {"presupuesto aprobado", "PR", QVariant(), Qt::Key_F12,
         "UPDATE V_MV_CPTE SET APROBADO = 1 WHERE TC = 'PR' AND IDCOMPROBANTE = '%1'", nullptr},
        {"observaciones del presupuesto", "PR", 1, Qt::Key_F12,
         "UPDATE V_MV_CPTE SET OBSERVACIONES = 'Llamar antes' WHERE TC = 'PR' AND IDCOMPROBANTE = '%1'", nullptr},
        {"pedido preparado", "NP", QVariant(), Qt::Key_F9,
         "UPDATE V_MV_CPTE SET FECHAPREPARACION = '2026-12-02' WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'", nullptr},
    };
    int n = 970;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString tc = QString::fromLatin1(c.tc);
        // Delivery notes end in R and the other kinds in X, with the counter padded to eight
        // digits, for example 000100000970X.
        Cabecera origen{tc, QStringLiteral("0001%1").arg(n++, 8, 10, QLatin1Char('0')) + (tc == u"RM" ? QStringLiteral("R") : QStringLiteral("X"))};
        origen.aprobado = c.aprobado;
        Guarda(origen);
        Linea(tc, origen.id, 1, QStringLiteral("ART0001"), 2);
        Abre(QStringLiteral("SoloNotasPedido"));
        EligeEntrada(QStringLiteral("FC-C"));
        Cliente(kCliente);
        const QString clave = Clave();
        ASSERT_EQ(clave.size(), 13);
        guion->RespondeModal(Elige(origen.id));
        TeclaALaVentana(c.tecla);
        ASSERT_EQ(LineasArticulos(), QStringList{"ART0001|2"}) << Mostrados().toStdString();
        // The applied key is what ties the invoice to its origin. Without it F2 would have nothing
        // to check again.
        ASSERT_EQ(Aplicado(), origen.id);
        {
            Conexion otra;
            // Another desk on the same database, one that may annul, finish, change or remove it.
            otra.Open(ParametrosFixture());
            otra.Execute(QString::fromUtf8(c.otroPuesto).arg(origen.id));
        }
        // Counts the rows of a table by a column of choice, so the same helper looks for the
        // invoice as a document and for the origin as the applied one.
        const auto filas = [&](const char* tabla, const char* columna, const QString& id) {
            return Valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '%3'").arg(QLatin1String(tabla), QLatin1String(columna), id))
                .toInt();
        };
        // Taken before F2 so that the refusal can be shown to add no application to the origin.
        const int aplicadas = filas("MV_APLICACION", "IDCOMPROBANTE_ORIGEN", origen.id);
        Marca();
        guion->RespondeModal(PagaEnEfectivo());
        // An order's goods leave the stock with the invoice: the cost of goods asks its distribution.
        if (tc == u"NP") prueba_grabacion::AceptaCentrosDeCosto(*guion);
        F2();
        const QStringList cajas = Cajas();
        if (!c.caja) {
            EXPECT_TRUE(cajas.isEmpty()) << Mostrados().toStdString();
            EXPECT_EQ(filas("V_MV_CPTE", "IDCOMPROBANTE", clave), 1);
            EXPECT_EQ(filas("MV_APLICACION", "IDCOMPROBANTE", clave), 1);
            continue;
        }
        // The whole list is compared, so there must be exactly one box with its full text. The
        // kind is put in with replace because one of the two texts has no %2, and asking arg to
        // fill it would only draw a warning from Qt.
        EXPECT_EQ(cajas, QStringList{QString::fromUtf8(c.caja).replace(QStringLiteral("%2"), tc).arg(origen.id)})
            << Mostrados().toStdString();
        for (const char* tabla : {"V_MV_CPTE", "V_MV_CPTEINSUMOS", "V_MV_STOCK", "MV_APLICACION"})
            EXPECT_EQ(filas(tabla, "IDCOMPROBANTE", clave), 0) << tabla;
        EXPECT_EQ(filas("MV_APLICACION", "IDCOMPROBANTE_ORIGEN", origen.id), aplicadas);
        // The origin must stay open after a refusal, so that it can be loaded again as the message
        // advises.
        EXPECT_EQ(Valor(QStringLiteral("SELECT FINALIZADA FROM V_MV_CPTE WHERE TC = '%1' AND IDCOMPROBANTE = '%2'").arg(tc, origen.id))
                      .toInt(),
                  0);
        EXPECT_EQ(gDB().gCnn().NivelTransaccion(), 0);
    }
}

// A quote already taken into a work order can be invoiced from either document, and the clerk's
// answer decides which one is copied and applied.
TEST_F(Pendientes, PresupuestoCambiadoPorSuOrdenDeTrabajo) {
    Cabecera pr{QStringLiteral("PR"), QStringLiteral("000100000400X")};
    Guarda(pr);
    Linea(QStringLiteral("PR"), pr.id, 1, QStringLiteral("ART0001"), 1);
    Cabecera ot{QStringLiteral("OT"), QStringLiteral("000100000401X")};
    // These two fields tie the work order to the quote, and the question depends on the link.
    ot.tcOrigen = QStringLiteral("PR");
    ot.origen = pr.id;
    Guarda(ot);
    // Another article and another quantity than the quote's, so the grid alone shows which
    // document was copied.
    Linea(QStringLiteral("OT"), ot.id, 1, QStringLiteral("ART0002"), 4);
    // Nothing is saved in the first round, so the same pair of documents serves both answers.
    for (const int respuesta : {dlg::vbNo, dlg::vbYes}) {
        Desk(QStringLiteral("FC"), QStringLiteral("Factura"));
        guion->RespondeModal(Elige(pr.id)).Responde(respuesta);
        TeclaALaVentana(Qt::Key_F12);
        ASSERT_GE(Vistos().size(), 2);
        EXPECT_EQ(Vistos()[1].texto,
                  QString::fromUtf8("El Presupuesto Seleccionado ( 000100000400X ) está incluido en la Orden de Trabajo ( "
                                    "000100000401X) ¿Desea Realizar la Factura en base a la Orden de Trabajo ?"));
        // The label, the lines and the applied key must all change together. A mix would invoice
        // the goods of one document and close the other.
        EXPECT_EQ(ventana->Controles().lblTC->text(), respuesta == dlg::vbYes ? "OT" : "PR");
        EXPECT_EQ(LineasArticulos(), respuesta == dlg::vbYes ? QStringList{"ART0002|4"} : QStringList{"ART0001|1"});
        EXPECT_EQ(Aplicado(), respuesta == dlg::vbYes ? ot.id : pr.id);
        EXPECT_TRUE(Grabar());
    }
}

// ---- the transport desk ----

TEST_F(Pendientes, RemitoDeTransporteDesdeLosMovimientosDeLaFactura) {
    // The transport load takes its lines from the stock movements, so these headers have no rows
    // among the document lines.
    const QString id = QStringLiteral("000100000600A");
    const QString anulado = QStringLiteral("000100000601A");
    for (const QString& clave : {id, anulado}) {
        Guarda({QStringLiteral("RM"), clave});
        // Goods that left are stored as a negative quantity: -3 here must appear as 3 in the grid.
        // For the second document the movement is annulled while its header is not.
        Inserta(QStringLiteral("INSERT INTO V_MV_STOCK (ID, TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, "
                               "DESCRIPCION, IDUNIDAD, CANTIDAD, ANULADO) VALUES (?, 'RM', ?, 0, 1, 'ART0002', 'Caja', 'UN', "
                               "-3, ?)"),
                {clave == id ? 1 : 2, clave, clave == id ? 0 : 1});
    }
    Desk(QStringLiteral("RM-O"), QStringLiteral("Remito Transporte"));
    QStringList pedidos;
    guion->RespondeModal(Elige(id, &pedidos));
    ventana->Controles().Boton(ventana->Controles().TbrCargaCpte, 8)->trigger();
    EXPECT_EQ(pedidos, QStringList{"RM/TRANSPORTE| CUENTAPROVEEDOR = 'CLI00001'"});
    EXPECT_EQ(LineasArticulos(), QStringList{"ART0002|3"});
    EXPECT_EQ(Aplicado(), id);
    EXPECT_EQ(ventana->Controles().lblTC->text(), "RM");
    // The picker handed over "0", but the expected value has a leading blank. The blank is part of
    // it.
    EXPECT_EQ(ventana->PreGrabacion().Grabacion().mIdComplementoOrigen, " 0");
    const BloqueosLineas& b = ventana->Bloqueos();
    // The three flags work together: one closes the quantities and the other two close the article
    // codes, as the lock test at the end shows cell by cell.
    EXPECT_TRUE(b.mCantidadesDeOrigen && b.mLineasBloqueadas && b.mCargadoDesdeComprobante);
    EXPECT_TRUE(Grabar());
    // An annulled movement is refused.
    Desk(QStringLiteral("RM-O"), QStringLiteral("Remito Transporte"));
    guion->RespondeModal(Elige(anulado));
    ventana->Controles().Boton(ventana->Controles().TbrCargaCpte, 8)->trigger();
    // Skips the picker, which is the first entry since the mark.
    EXPECT_EQ(Textos().mid(1), QStringList{"El Comprobante seleccionado fue anulado previamente!!!!"});
    EXPECT_EQ(LineasArticulos(), QStringList());
    EXPECT_TRUE(Grabar());
}

// ---- a prepared order ----

TEST_F(Pendientes, PedidoPreparadoCantidadesSegundaUnidadYLotes) {
    Ajuste(QStringLiteral("FacturaNPPreparadas"), QStringLiteral("SI"));
    // Being weighable is what makes the load turn this article's line to its second unit. ART0001
    // is left as it is for comparison.
    Ejecuta(QStringLiteral("UPDATE V_MA_ARTICULOS SET PESABLE = 1 WHERE IDARTICULO = 'ART0003'"));
    const QString id = QStringLiteral("000100000500X");
    Guarda({QStringLiteral("NP"), id});
    // Ten ordered, four prepared: the invoice must take the 4.
    Linea(QStringLiteral("NP"), id, 1, QStringLiteral("ART0001"), 10, 4);
    // Ten units were prepared and weigh 2 KG. The line becomes 2 KG, and the price goes from 100
    // to 10 / 2 x 100 = 500, so the net total stays at 1000.
    Linea(QStringLiteral("NP"), id, 2, QStringLiteral("ART0003"), 10, 10, 2, QStringLiteral("KG"));
    Ejecuta(QStringLiteral("INSERT INTO MV_PREPARACION (IDPREPARACION, FECHA_FINALIZACION) VALUES (1, '2026-12-02')"));
    // No finishing date, so this preparation is still open and its lots must not reach the
    // invoice.
    Ejecuta(QStringLiteral("INSERT INTO MV_PREPARACION (IDPREPARACION, FECHA_FINALIZACION) VALUES (2, NULL)"));
    // Four rows, of which only the first two count. The third belongs to the open preparation and
    // the fourth to an article that the order does not have.
    for (const char* fila : {"(1, 'NP', '000100000500X', 'ART0001', '|L1|', '|S1|')",
                             "(1, 'NP', '000100000500X', 'ART0001', '|L2|', '')",
                             "(2, 'NP', '000100000500X', 'ART0001', '|L9|', '|S9|')",
                             "(1, 'NP', '000100000500X', 'ART0009', '|L7|', '')"})
        Ejecuta(QStringLiteral("INSERT INTO MV_PREPARACION_DETALLES (IDPREPARACION, TC, IDCOMPROBANTE, IDARTICULO, NROLOTE, "
                               "NROSERIE) VALUES ") +
                QString::fromLatin1(fila));
    Desk(QStringLiteral("FC"), QStringLiteral("Factura"));
    guion->RespondeModal(Elige(id));
    TeclaALaVentana(Qt::Key_F9);
    // Only the picker: with quantities prepared, the refusal of unprepared orders does not appear.
    EXPECT_EQ(Vistos().size(), 1) << Mostrados().toStdString();
    const FlexGrid& g = *ventana->Controles().MSFlexGrid2;
    EXPECT_EQ(LineasArticulos(), (QStringList{"ART0001|4", "ART0003|2"}));
    EXPECT_EQ(g.TextMatrix(1, ColArt::Unidad).trimmed(), "UN");
    // The weighable line turned to its second unit: units swapped, amounts times 5.
    EXPECT_EQ(g.TextMatrix(2, ColArt::Unidad).trimmed(), "KG");
    EXPECT_EQ(g.TextMatrix(2, ColArt::UnidadBase).trimmed(), "UN");
    EXPECT_EQ(g.TextMatrix(2, ColArt::Coeficiente), "1");
    EXPECT_EQ(g.TextMatrix(2, ColArt::TipoCoeficiente), "*");
    // What is left to apply must be in the new unit as well, 2 and not 10.
    EXPECT_EQ(g.TextMatrix(2, ColArt::RestoPorAplicar), "2");
    EXPECT_EQ(Utilidades::ValorMoneda(g.TextMatrix(2, ColArt::PrecioSinIVA)), Currency::DesdeEntero(500));
    // The previous price is rescaled along with the amount, so the line does not look as if its
    // price had been edited.
    EXPECT_EQ(g.TextMatrix(2, ColArt::PrecioAnterior), g.TextMatrix(2, ColArt::Importe));
    // Lots of the finished preparation only, appended in order.
    EXPECT_EQ(g.TextMatrix(1, ColArt::NroLote), "|L1|L2|");
    // The second row has a lot but no serial number, and the blank must not add an empty piece
    // between the bars.
    EXPECT_EQ(g.TextMatrix(1, ColArt::NroSerie), "|S1|");
    // The quantities stay as prepared; the insertion menus are withheld until a new document.
    EXPECT_TRUE(ventana->Bloqueos().mFacturaPedidoPreparado);
    for (const char* m : {"MnuImportar", "MnuInsertar", "MnuInsertarBorrador", "Mnu_LeerBalanza", "MnuUltimosPrecios"})
        EXPECT_FALSE(Menu(m)) << m;
    EXPECT_TRUE(Grabar());
    // Starting a new document is what lifts the restriction, so both the menus and the flag are
    // checked again after it.
    ventana->Inicializa();
    for (const char* m : {"MnuImportar", "MnuInsertar", "MnuInsertarBorrador", "Mnu_LeerBalanza", "MnuUltimosPrecios"})
        EXPECT_TRUE(Menu(m)) << m;
    EXPECT_FALSE(ventana->Bloqueos().mFacturaPedidoPreparado);
}

// ---- a pending supplier credit note ----

TEST_F(Pendientes, NotaDeCreditoPendienteEnLineasDeOtrosConceptos) {
    // Adds one ledger line. The kind is bound twice, the second time to choose the letter: A for
    // FC and X for anything else, which gives keys such as 000100000099A and 000100000010X.
    const auto asiento = [&](const QString& tc, const QString& numero, int secuencia, const QString& cuenta, double importe,
                             const QVariant& detalle, const QVariant& tcOrigen, const QVariant& origen, const QVariant& tasa) {
        Inserta(QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, \"numero asiento\", "
                               "SECUENCIA, IMPORTE, DETALLE, TC_ORIGEN, CPTE_ORIGEN, LIVA_ALICIVA) VALUES (?, '0001', ?, "
                               "(CASE WHEN ? = 'FC' THEN 'A' ELSE 'X' END), ?, 202612, 1, "
                               "?, ?, ?, ?, ?, ?)"),
                {tc, numero, tc, cuenta, secuencia, importe, detalle, tcOrigen, origen, tasa});
    };
    // 50 + 11 + 39 = 100 characters, so the text has to be cut into pieces of 45, 45 and 10. The
    // quote and the dashes fall in the second piece, where careless quoting in a statement would
    // break it.
    const QString descripcion = QString(50, QLatin1Char('d')) + QStringLiteral("O'Brien; --") + QString(39, QLatin1Char('e'));
    // The customer's own line brings the description and the reference to the original invoice,
    // and becomes no concept of its own.
    asiento(QStringLiteral("NCPE"), QStringLiteral("00000010"), 1, kCliente, 0, descripcion, QStringLiteral("FC"),
            QStringLiteral("000100000099A"), QVariant());
    asiento(QStringLiteral("NCPE"), QStringLiteral("00000010"), 2, QStringLiteral("1.4.01"), 100, QVariant(), QVariant(),
            QVariant(), QVariant());
    asiento(QStringLiteral("NCPE"), QStringLiteral("00000010"), 3, QStringLiteral("1.3.01"), 21, QVariant(), QVariant(),
            QVariant(), QVariant());
    // The invoice that the note refers to. Its rate of 10.5 is what the load must find by
    // following that reference.
    asiento(QStringLiteral("FC"), QStringLiteral("00000099"), 1, kCliente, 500, QVariant(), QVariant(), QVariant(), 10.5);
    Desk(QStringLiteral("FC"), QStringLiteral("Factura"));
    // Set by hand once the customer is accepted and before the button is pressed, so that this
    // account counts as a supplier's.
    ventana->elegido.mCuentaProveedor = true;
    QStringList pedidos;
    guion->RespondeModal(Elige(QStringLiteral("000100000010X"), &pedidos));
    // Calls the toolbar handler with the button's index, without going through a key or an action.
    ventana->Pendientes().TbrCargaCpte_ButtonClick(5);
    EXPECT_EQ(pedidos, QStringList{"NCPE| (CONCILIADO = 0 OR CONCILIADO IS NULL) AND CUENTA = 'CLI00001'"});
    EXPECT_EQ(ventana->Controles().lblTC->text(), "NCPE");
    EXPECT_EQ(Aplicado(), "000100000010X");
    // Comes from the ledger line of the referenced invoice, since the credit note's own lines have
    // no rate.
    EXPECT_DOUBLE_EQ(ventana->grabar.mAlicuotaOrigen, 10.5);
    // The goods line becomes a concept; the VAT-difference account of the setting does not.
    EXPECT_EQ(Otros(ColOtro::Cuenta), (QStringList{"1.4.01", "", "", ""}));
    const QStringList detalles = Otros(ColOtro::Detalle);
    ASSERT_EQ(detalles.size(), 4);
    EXPECT_TRUE(detalles[0].startsWith(QStringLiteral("1.4.01 "))) << detalles[0].toStdString();
    // The pieces follow the concept on rows without an account, and joined together they give back
    // the whole text.
    EXPECT_EQ(detalles.mid(1), (QStringList{descripcion.left(45), descripcion.mid(45, 45), descripcion.mid(90)}));
    // The concept row gets a 0 as its book number, while the description rows leave the cell
    // blank.
    EXPECT_EQ(Otros(ColOtro::IdBono), (QStringList{"0", "", "", ""}));
    EXPECT_EQ(Utilidades::ValorMoneda(ventana->Controles().MSFlexGrid3->TextMatrix(1, ColOtro::ImporteSinIVA)), Currency::DesdeEntero(100));
    EXPECT_TRUE(Grabar());
}

// ---- voucher books ----

TEST_F(Pendientes, BonosTildadosEnLineasDeOtrosConceptos) {
    // The third book already carries an invoice key, so it is no longer pending and must not be
    // offered. The totals are chosen to divide evenly by 1.21.
    for (const char* fila : {"('   1', 7, 'CLI00001', 'FERRETERIA', '4.1.01', 1, 50, '2026-11-30', 121, 2.42, NULL, NULL)",
                             "('   1', 9, 'CLI00001', 'FERRETERIA', '4.1.02', 51, 60, '2026-12-01', 242, 24.2, NULL, NULL)",
                             "('   1', 8, 'CLI00001', 'FERRETERIA', '4.1.01', 61, 70, '2026-12-01', 10, 1, 'FC', "
                             "'000100000001A')"})
        Ejecuta(QStringLiteral("INSERT INTO V_MV_BONOS (IDTIPOBONO, IDBONO, CUENTA, DESCRIPCIONCUENTA, CUENTACREDITO, DESDE, "
                               "HASTA, FECHACARGA, TOTAL, UNITARIO, TC, IDCOMPROBANTE) VALUES ") +
                QString::fromLatin1(fila));
    Desk(QStringLiteral("FC"), QStringLiteral("Factura"));
    QStringList listados;
    // This answer works the real window: it notes the rows, ticks both books and presses Enter. It
    // runs inside the key press below, so the local list it captures is still alive.
    guion->RespondeModal([&](QDialog& d) {
        auto& w = dynamic_cast<frmConsultaBONOS&>(d);
        w.show();
        for (int i = 0; i < w.ListView1->topLevelItemCount(); ++i) listados << w.ListView1->topLevelItem(i)->text(1);
        // The list shows the highest number first, so item 1 is book 7 and item 0 is book 9.
        w.ListView1->topLevelItem(1)->setCheckState(0, Qt::Checked);
        w.ListView1->topLevelItem(0)->setCheckState(0, Qt::Checked);
        w.ListView1->setCurrentItem(w.ListView1->topLevelItem(0));
        QTest::keyClick(w.ListView1, Qt::Key_Return);
        // Hands back the result that the window set for itself on Enter, so a window that ignored
        // the key would count as closed without a choice.
        return w.result();
    });
    TeclaALaVentana(Qt::Key_S, Qt::ControlModifier);
    // Only the pending books of the customer, highest number first.
    EXPECT_EQ(listados, (QStringList{"9", "7"}));
    // In the order the books are read.
    EXPECT_EQ(Otros(ColOtro::IdBono), (QStringList{"7", "9"}));
    EXPECT_EQ(Otros(ColOtro::Cuenta), (QStringList{"4.1.01", "4.1.02"}));
    EXPECT_EQ(Otros(ColOtro::TipoOrigen), (QStringList{"   1", "   1"}));
    const QStringList detalles = Otros(ColOtro::Detalle);
    ASSERT_EQ(detalles.size(), 2);
    // First and last voucher, the date, and the unit price with a decimal comma: 2.42 in the table
    // reads 2,42 here.
    EXPECT_EQ(detalles[0], "Por emision Bonos Nro 1 Hasta 50 Fecha: 30/11/2026 $ 2,42 c/u");
    EXPECT_TRUE(detalles[1].startsWith(QStringLiteral("Por emision Bonos Nro 51 Hasta 60 Fecha: "))) << detalles[1].toStdString();
    EXPECT_TRUE(detalles[1].endsWith(QStringLiteral(" $ 24,2 c/u"))) << detalles[1].toStdString();
    // Totals over 1.21 (the customer's VAT condition is 1).
    EXPECT_EQ(Utilidades::ValorMoneda(ventana->Controles().MSFlexGrid3->TextMatrix(1, ColOtro::ImporteSinIVA)), Currency::DesdeEntero(100));
    EXPECT_EQ(Utilidades::ValorMoneda(ventana->Controles().MSFlexGrid3->TextMatrix(2, ColOtro::ImporteSinIVA)), Currency::DesdeEntero(200));
    // The load also brings the tab of the other-concept lines to the front, so the clerk sees what
    // was added.
    EXPECT_EQ(ventana->Controles().SSTab1->currentIndex(), 2);
    EXPECT_TRUE(Grabar());
}

// ---- a run-time error inside a load ----

// A run-time error while the chosen note's header is read goes to the press's own handler, whose
// box names the routine. Abort ends the press: nothing copied, no row written, the save button as
// the press left it (off); the next press loads the note and turns it on. Retry runs the failed
// step again and the load completes.
TEST_F(Pendientes, ErrorDentroDeLaCargaAbortaORepite) {
    Ajuste(QStringLiteral("RevalorizaRemitos"), QStringLiteral("NO"));
    const QString id = QStringLiteral("000100000950R");
    Guarda({QStringLiteral("RM"), id});
    Linea(QStringLiteral("RM"), id, 1, QStringLiteral("ART0001"), 2);
    // Sums up the database in one string: the row counts of four tables and whether the note is
    // finished. Comparing it before and after shows that a load writes nothing there.
    const auto filas = [this, id] {
        QStringList r;
        for (const char* t : {"V_MV_CPTE", "V_MV_CPTEINSUMOS", "MV_APLICACION", "V_MV_CPTE_OBSERV"})
            r << Valor(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t)).toString();
        return r.join(u'|') + u'|' + Valor(QStringLiteral("SELECT FINALIZADA FROM V_MV_CPTE WHERE IDCOMPROBANTE = '%1'").arg(id)).toString();
    };
    // Taken once the note is stored, so that the test's own rows are part of the starting point.
    const QString antes = filas();
    struct Caso {
        const char* nombre;
        int respuesta;
        bool cargado;
    };
    // Cancel must end the press just as Abort does. Only Retry goes on to load the note.
    const Caso casos[] = {{"abortar", dlg::vbAbort, false}, {"cancelar", dlg::vbCancel, false}, {"reintentar", dlg::vbRetry, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Desk(QStringLiteral("FC"), QStringLiteral("Factura"));
        // Switched on beforehand, so that finding it off after an abort shows that the press
        // itself did it.
        ventana->Controles().UtilKov1->setGrabarEnabled(true);
        int fallas = 0;
        Conexion::FijaGancho([&fallas, id](const Conexion::Sentencia& s) {
            // Fails only the first time, so the repeated step can succeed. The blank after the
            // table name keeps the query on the lines table, whose name begins the same way, from
            // matching.
            if (fallas == 0 && s.construida.startsWith(QLatin1String("SELECT * FROM V_MV_CPTE ")) && s.construida.contains(id)) {
                ++fallas;
                throw vb::ErrorVB(6, QStringLiteral("Desbordamiento"));
            }
        });
        guion->RespondeModal(Elige(id)).Responde(c.respuesta);
        TeclaALaVentana(Qt::Key_F8);
        // The hook refers to a counter of this round, so it must be removed before the round ends.
        Conexion::FijaGancho({});
        // One failure exactly: zero would mean that the query was never met and the case proved
        // nothing.
        EXPECT_EQ(fallas, 1);
        // The picker, then the error's box.
        ASSERT_EQ(Vistos().size(), 2) << Mostrados().toStdString();
        // Copied and not bound by reference to the element, because Vistos returns a temporary
        // list.
        const dlg::Mostrado caja = Vistos()[1];
        EXPECT_EQ(caja.texto, "Ha ocurrido el Siguiente Error (6) Desbordamiento");
        EXPECT_TRUE(caja.titulo.contains(QStringLiteral(" - TbarCargaCpte"))) << caja.titulo.toStdString();
        EXPECT_EQ(caja.botones, 18);
        EXPECT_EQ(LineasArticulos(), c.cargado ? QStringList{"ART0001|2"} : QStringList());
        EXPECT_EQ(Aplicado(), c.cargado ? id : QString());
        EXPECT_EQ(ventana->Controles().lblTC->text() == u"RM", c.cargado);
        EXPECT_EQ(Grabar(), c.cargado);
        // Holds for the successful retry as well: loading only fills the window, and the tables
        // wait for F2.
        EXPECT_EQ(filas(), antes);
        EXPECT_EQ(Faltantes(), 0) << Mostrados().toStdString();
        if (!c.cargado) {
            // The clerk presses again: the note loads and the save button comes back.
            Marca();
            guion->RespondeModal(Elige(id));
            TeclaALaVentana(Qt::Key_F8);
            EXPECT_EQ(LineasArticulos(), QStringList{"ART0001|2"}) << Mostrados().toStdString();
            EXPECT_EQ(Aplicado(), id);
            EXPECT_TRUE(Grabar());
            EXPECT_EQ(filas(), antes);
        }
    }
}

// ---- the trip typed in the header ----

// The trip box, typed and accepted with Enter, goes through the field validation: a 13-character
// trip identifier gives its number (characters 5 to 12) and the focus moves on; a trip numbered
// 0, annulled or missing is refused with the box's text, the focus stays and the trip number is
// kept; an empty box changes nothing.
TEST_F(Pendientes, ViajeTecleadoEnLaCajaDeReparto) {
    // Without this setting there would be no visible trip box to type in.
    Ajuste(QStringLiteral("PideNroReparto"), QStringLiteral("SI"));
    // The trip numbered 0 has a null annulled mark and not a 1, so its refusal can only be due to
    // the number. The last one has a good number and is refused for being annulled.
    for (const char* fila : {"('VJ', '000100000042V', 0)", "('VJ', '000100000000V', NULL)", "('VJ', '000100000043V', 1)"})
        Ejecuta(QStringLiteral("INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE, ANULADO) VALUES ") + QString::fromLatin1(fila));
    struct Caso {
        const char* texto;
        bool aceptado;
        int numero;  // the document's trip number afterwards (it starts at 5)
    };
    // In 000100000042V characters 5 to 12 are 00000042, which gives 42. The text with quotes must
    // be looked up as plain data and so match no trip.
    const Caso casos[] = {
        {"000100000042V", true, 42},
        {"000100000000V", false, 5},
        {"000100000043V", false, 5},
        {"000100000099V", false, 5},
        {"42' OR '1'='1", false, 5},
        {"", true, 5},
    };
    Desk(QStringLiteral("FC"), QStringLiteral("Factura"));
    QLineEdit* caja = ventana->Controles().txtReparto;
    ASSERT_TRUE(caja->isVisible());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        // Set back to 5 in each case, so that a kept number can be told from a cleared one and
        // from the 42 of the accepted trip.
        ventana->Pendientes().Estado().mIdReparto = 5;
        Marca();
        ventana->activateWindow();
        // The box must hold the focus before typing, since part of what is checked is whether
        // Enter moves it on.
        caja->setFocus();
        QApplication::processEvents();
        // A refused text stays in the box, so it has to be removed before the next one is typed.
        caja->clear();
        QTest::keyClicks(caja, QString::fromUtf8(c.texto));
        QTest::keyClick(caja, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(ventana->Pendientes().Estado().mIdReparto, c.numero);
        EXPECT_EQ(Textos(), c.aceptado ? QStringList() : QStringList{"El reparto informado es inexistente o se encuentra finalizado!!!"});
        // The focus stays exactly when the trip is refused, so the clerk can correct it on the
        // spot.
        EXPECT_EQ(QApplication::focusWidget() == caja, !c.aceptado);
        EXPECT_EQ(caja->text(), QString::fromUtf8(c.texto));
    }
    // The three inserted trips are still there, so nothing typed in the box added or removed a
    // row.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MV_VIAJES")).toInt(), 3);
}

// ---- locks ----

TEST_F(Pendientes, CeldasQueAbreElEditorSegunLasBanderas) {
    // A bare grid with a heading and one filled line is enough, because the rule under test needs
    // only the grid, the current cell and the flags.
    FlexGrid g;
    g.SetCols(ColArt::Cantidad_Columnas);
    g.SetRows(2);
    g.SetTextMatrix(1, ColArt::Codigo, QStringLiteral("ART0001"));
    g.SetTextMatrix(1, ColArt::Cantidad, QStringLiteral("2"));
    g.SetRow(1);
    struct Caso {
        const char* bandera;
        std::function<void(BloqueosLineas&)> fija;
        bool codigo, cantidad;
    };
    // Each flag is tried alone to show what it closes. The prepared order is the only one that
    // closes both cells; two close the code and two the quantity.
    const Caso casos[] = {
        {"ninguna", [](BloqueosLineas&) {}, true, true},
        {"codigos bloqueados", [](BloqueosLineas& r) { r.mCargadoDesdeComprobante = true; }, false, true},
        {"lineas bloqueadas", [](BloqueosLineas& r) { r.mLineasBloqueadas = true; }, false, true},
        {"cantidades bloqueadas", [](BloqueosLineas& r) { r.mFacturaPedidoPreparado = true; }, false, false},
        {"remito en reparto", [](BloqueosLineas& r) { r.mCargaDeReparto = true; }, true, false},
        {"cantidades de origen", [](BloqueosLineas& r) { r.mCantidadesDeOrigen = true; }, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.bandera);
        const ModoComprobante modo;
        // Created anew in each round, so that no flag is carried over from the case before.
        BloqueosLineas bloqueos;
        const bool no = false;
        const edicion::ReglasEditor r{bloqueos, modo, no, no, no, no, {}};
        // The flag is set after the rules are built, so the check sees it only if the rules refer
        // to this object and do not hold a copy.
        c.fija(bloqueos);
        g.SetCol(ColArt::Codigo);
        // Looks at the current cell, which is why the column is set before each question.
        EXPECT_EQ(edicion::CeldaEditable(edicion::Grilla::Articulos, g, r), c.codigo);
        g.SetCol(ColArt::Cantidad);
        EXPECT_EQ(edicion::CeldaEditable(edicion::Grilla::Articulos, g, r), c.cantidad);
    }
    // A new document clears every lock the loads set.
    Abre(QStringLiteral("SoloNotasPedido"));
    // Taken once and used again after the new document starts, so Inicializa has to clear this
    // same object.
    BloqueosLineas& b = ventana->Bloqueos();
    b.mLineasBloqueadas = b.mCargadoDesdeComprobante = b.mFacturaPedidoPreparado = b.mCargaDeReparto = true;
    b.mCantidadesDeOrigen = ventana->documento.mEncabezadoBloqueado = true;
    // Not a lock, but a value left by loading a credit note. It must go too, or the next document
    // would inherit that rate.
    ventana->grabar.mAlicuotaOrigen = 10.5;
    ventana->Inicializa();
    // One check over all the flags: a single one left on would keep cells or the heading closed in
    // the next document.
    EXPECT_FALSE(b.mLineasBloqueadas || b.mCargadoDesdeComprobante || b.mFacturaPedidoPreparado || b.mCargaDeReparto ||
                 b.mCantidadesDeOrigen || ventana->documento.mEncabezadoBloqueado);
    EXPECT_EQ(ventana->grabar.mAlicuotaOrigen, 0);
}

}  // namespace
