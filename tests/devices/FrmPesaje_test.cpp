// The weighing window on the real entry window and the demo company, with a pty pair standing
// in for the scale: the request of each model, frames in parts and together, a manual reading
// that adds one line, automatic reading driven tick by tick, refused settings and ports, typed
// weights, refusals, the closing rules, and the weight labels (the calls, the copies, one label
// rendered to PDF and read back).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "access/Configuracion.h"
#include "common/Captura.h"
#include "common/ParSerie.h"
#include "common/ReportesDePrueba.h"
#include "common/VentanaVentas.h"
#include "devices/AlmacenBalanza.h"
#include "devices/FrmPesaje.h"
#include "devices/frmProps.h"
#include "entry/lineas/EdicionVentana.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/serial/PuertoBalanza.h"
#include "platform/controles/Controles.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "printing/output/ComponenteReportes.h"
#include "routines/ModFormatos.h"
#include "ui/dialogs/FrmMsgBox.h"

namespace {

// Each test starts with the scale switched on in the stored settings and its device set to the
// slave end of the pty, so the weighing window opens that end while the test reads requests and
// writes frames on the other.
class Pesaje_ : public VentanaVentas {
protected:
    void SetUp() override {
        VentanaVentas::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be checked here before any setting is written on top of a half-built fixture.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(par.Valido());
        Guarda(QStringLiteral("USABALANZA"), QStringLiteral("SI"));
        Guarda(QStringLiteral("DISPOSITIVO"), par.Esclavo());
    }
    // The ASSERT leaves this helper alone: a setting that could not be saved marks the test as
    // failed, but the caller goes on.
    void Guarda(const QString& clave, const QString& valor) { ASSERT_TRUE(GrabaEnBalanza(clave, valor)); }

    // The entry window's weigh command with the weighing window driven by `accion`.
    void Pesa(FrmMvVentas& f, const std::function<void(FrmPesaje&)>& accion) {
        // Proves that the window was shown. Without it, a weigh command that opened nothing would
        // leave every check inside `accion` unrun and the test green.
        bool corrio = false;
        // The answer is queued before the click, because the click returns only once the window
        // has been dealt with. That is also why capturing the locals by reference holds.
        guion->RespondeModal([&](QDialog& d) {
            // The cast is unchecked and relies on the weighing window being the next modal dialog.
            // A test that expects another dialog first has to queue the answers itself, as the
            // refused port test does for frmProps.
            auto& p = static_cast<FrmPesaje&>(d);
            corrio = true;
            accion(p);
            // `accion` closes the window itself, and the result it left there becomes the answer
            // of the modal call.
            return p.result();
        });
        f.Edicion().CMdPesar_Click();
        EXPECT_TRUE(corrio);
    }
    // Writes what the scale sends and waits until the window has read and decoded it.
    static void Envia(ParSerie& par, FrmPesaje& p, const QByteArray& bytes) {
        // The spy is connected before the bytes are written, so a reading cannot slip by unseen.
        // Incomplete frames and blanks must raise the signal too, since tests wait here after
        // sending them.
        QSignalSpy leido(&p, &FrmPesaje::LecturaProcesada);
        ASSERT_TRUE(par.Escribe(bytes));
        // The 20 seconds are a ceiling and not a delay: the wait ends with the signal.
        ASSERT_TRUE(leido.wait(20000)) << bytes.toStdString();
    }
    FlexGrid& Articulos() { return *ventana->Controles().MSFlexGrid2; }
    QString A(int fila, int col) { return Articulos().TextMatrix(fila, col); }
    // Rows of the article grid holding an article.
    int LineasConArticulo() {
        int n = 0;
        // Counting starts at row 1, where the first article line goes. Rows without a code are
        // left out because closing the weighing window can append an empty one.
        for (int r = 1; r < Articulos().Rows(); ++r) n += A(r, ColArt::Codigo).trimmed().isEmpty() ? 0 : 1;
        return n;
    }
    Currency SumaTotales() {
        // The sum is taken from the grid cells, so the totals shown by both windows are compared
        // with what the lines really hold and not with a price known to the test.
        Currency s;
        for (int r = 1; r < Articulos().Rows(); ++r) s += Utilidades::ValorMoneda(A(r, ColArt::Total));
        return s;
    }
    // setText does not raise editingFinished, so the validation that looks the article up and
    // shows its name is called by hand.
    void Elige(FrmPesaje& p, const QString& articulo) {
        p.txtfields[0]->setText(articulo);
        p.CampoValida(0);
    }

    // It outlives the single windows of a test, so a request nobody read can still be waiting when
    // the next window opens. Tests with several windows read or drain it in between.
    ParSerie par;
};

TEST_F(Pesaje_, CadaModeloPideYArmaSusTramas) {
    {
        SCOPED_TRACE("generico");
        FrmMvVentas& f = Abre();
        Pesa(f, [&](FrmPesaje& p) {
            // Opening the window is enough to send a first request. No MODELO has been stored by
            // this test yet, and the byte is the one of model 0.
            EXPECT_EQ(par.LeeBytes(1), QByteArray(1, '\x05'));
            EXPECT_TRUE(p.ImgOn->isVisibleTo(&p));
            // Four characters are short of the nine of a frame, so they wait in the buffer and the
            // weight box stays empty.
            Envia(par, p, "   0");
            EXPECT_EQ(FrmPesaje::BufferBalanza(), QStringLiteral("   0"));
            EXPECT_TRUE(p.txtfields[1]->text().isEmpty());
            // The waiting "   0" and these five make the nine characters "   012345". The last
            // digit is the decimal, hence 1234,5, and the buffer is left empty.
            Envia(par, p, "12345");
            EXPECT_EQ(p.txtfields[1]->text(), QStringLiteral("1234,5"));
            EXPECT_TRUE(FrmPesaje::BufferBalanza().isEmpty());
            // Two whole frames in one read: 000125 would be 12,5 and 000250 is 25, and the later
            // one is what the box shows.
            Envia(par, p, "   000125   000250");
            EXPECT_EQ(p.txtfields[1]->text(), QStringLiteral("25"));
            // A minus after the first position makes the frame ten characters long, so these nine
            // still wait. The "0" sent next completes "  -0001250", which reads as -125.
            Envia(par, p, "  -000125");
            EXPECT_EQ(FrmPesaje::BufferBalanza(), QStringLiteral("  -000125"));
            Envia(par, p, "0");
            EXPECT_EQ(p.txtfields[1]->text(), QStringLiteral("-125"));
            // Blanks are no reading: the box keeps its weight.
            Envia(par, p, "         ");
            EXPECT_EQ(p.txtfields[1]->text(), QStringLiteral("-125"));
            // F11 in the article box sends a request just as the opening did.
            QTest::keyClick(p.txtfields[0], Qt::Key_F11);
            EXPECT_EQ(par.LeeBytes(1), QByteArray(1, '\x05'));
            p.reject();
        });
        // The flag is static, so it can be asked for after the window is gone. The F11 request
        // that got no reading has left no manual weighing pending.
        EXPECT_FALSE(FrmPesaje::PesajeManual());
    }
    {
        SCOPED_TRACE("kretz");
        // The entry window stays open from the block above. The new model still takes effect,
        // because a new weighing window is opened for it.
        Guarda(QStringLiteral("MODELO"), QStringLiteral("1"));
        FrmMvVentas& f = *ventana;
        Pesa(f, [&](FrmPesaje& p) {
            EXPECT_EQ(par.LeeBytes(1), QByteArray("W"));
            // Model 1 sends its text ready to show: the line end is dropped, but nothing is
            // converted and the leading blanks stay.
            Envia(par, p, "  1,250\r\n");
            EXPECT_EQ(p.txtfields[1]->text(), QStringLiteral("  1,250"));
            // A line end alone leaves no text once it is stripped, so it does not count as a
            // reading and the earlier weight remains.
            Envia(par, p, "\r\n");
            EXPECT_EQ(p.txtfields[1]->text(), QStringLiteral("  1,250"));
            p.CMdPesar_Click();
            EXPECT_EQ(par.LeeBytes(1), QByteArray("W"));
            p.reject();
        });
    }
    {
        SCOPED_TRACE("otro modelo");
        Guarda(QStringLiteral("MODELO"), QStringLiteral("2"));
        Pesa(*ventana, [&](FrmPesaje& p) {
            // Model 2 has an empty request, so neither the button nor a timer tick writes to the
            // port. What arrives is still decoded as for model 0: 000000125 gives 12,5.
            p.CMdPesar_Click();
            p.Timer1_Timer();
            // Requests are written before the calls return: none went out.
            EXPECT_TRUE(par.LeeDisponible().isEmpty());
            Envia(par, p, "000000125");
            EXPECT_EQ(p.txtfields[1]->text(), QStringLiteral("12,5"));
            p.reject();
        });
    }
}

// Every event of the port and what the window does with it: the line and error events show their
// text and the time in the status line, the sent, framing and parity events change nothing, and
// an unknown code is named so. No event but a reading touches the weight or the document.
TEST_F(Pesaje_, CadaEventoDelPuertoEnLaLineaDeEstado) {
    const struct {
        int codigo;
        const char* texto;  // nullptr: the status line stays as it was
    } casos[] = {
        {1, nullptr},
        {3, "Detectado cambio en CTS"},
        {4, "Detectado cambio en DSR"},
        {5, "Detectado cambio en CD"},
        {6, "El teléfono está sonando"},
        {7, "Detectado el final del archivo"},
        {1001, "Parada recibida"},
        {1002, "Soprepasado el tiempo de espera de CTS"},
        {1003, "Sobrepasado el tiempo de espera de DSR"},
        {1004, nullptr},
        {1006, "Error de sobrecarga"},
        {1007, "Sobrepasado el tiempo de espera de detección de portadora"},
        {1008, "Desbordamiento en el búfer de recepción"},
        {1009, nullptr},
        {1010, "Búfer de transmisión lleno"},
        {1011, "Error recibiendo DCB"},
        {0, "Error o evento desconocido"},
        {1005, "Error o evento desconocido"},
        {-7, "Error o evento desconocido"},
    };
    FrmMvVentas& f = Abre();
    Pesa(f, [&](FrmPesaje& p) {
        // Takes the opening request off the line first. It is an ASSERT because the events below
        // mean little if the port never worked.
        ASSERT_EQ(par.LeeBytes(1), QByteArray(1, '\x05'));
        // A known weight, checked again after each event to show that none of them rewrites the
        // box.
        p.txtfields[1]->setText(QStringLiteral("3,5"));
        for (const auto& c : casos) {
            SCOPED_TRACE(c.codigo);
            // A marker text: for the events without a message, finding "antes" again proves that
            // the line was not written at all, which an empty label would not.
            p.lblDetalle->setText(QStringLiteral("antes"));
            p.MSComm1_OnComm(c.codigo);
            // Code 3, for example, must give "Estado:Detectado cambio en CTS 10:30:15". The time
            // is a constant here, so the check depends on the program's clock being held at that
            // moment during the tests.
            EXPECT_EQ(p.lblDetalle->text(),
                      c.texto ? QStringLiteral("Estado:") + QString::fromUtf8(c.texto) + QStringLiteral(" 10:30:15") : QStringLiteral("antes"));
            EXPECT_EQ(p.txtfields[1]->text(), QStringLiteral("3,5"));
            if (c.codigo == 3) Captura(p, QStringLiteral("FrmPesaje-estado"));
        }
        EXPECT_EQ(LineasConArticulo(), 0);
        p.cmdAceptar_Click();
    });
}

TEST_F(Pesaje_, PesadaPedidaConElBotonAgregaUnaLinea) {
    // The bar-code box of the entry window must make no difference to a weighing, so both passes
    // expect the same line.
    for (bool codigoBarra : {false, true}) {
        SCOPED_TRACE(codigoBarra ? "codigo de barras" : "normal");
        // Opened again in each pass, since both expect their article in row 1 and exactly one
        // line.
        FrmMvVentas& f = Abre();
        f.Controles().ChkCodigoBarra->setChecked(codigoBarra);
        Pesa(f, [&](FrmPesaje& p) {
            ASSERT_EQ(par.LeeBytes(1), QByteArray(1, '\x05'));
            // The article has to be chosen before the weight is asked for: the reading that
            // answers the button adds the line by itself, with whatever article is in the box.
            Elige(p, QStringLiteral("10001"));
            EXPECT_EQ(p.lblCategoria->text(), QStringLiteral("QUESO CREMOSO"));
            // The button marks the weighing as manual and sends the request. The next complete
            // frame adds the line and clears the mark, which is why the flag is checked on both
            // sides of Envia.
            p.CMdPesar_Click();
            EXPECT_TRUE(FrmPesaje::PesajeManual());
            EXPECT_EQ(par.LeeBytes(1), QByteArray(1, '\x05'));
            Envia(par, p, "000000125");
            EXPECT_FALSE(FrmPesaje::PesajeManual());
            EXPECT_EQ(LineasConArticulo(), 1);
            EXPECT_EQ(A(1, ColArt::Codigo).trimmed(), QStringLiteral("10001"));
            // 000000125 is 12,5 on the line too. The cell is compared as a number, so its
            // formatting does not matter.
            EXPECT_EQ(Utilidades::ValorMoneda(A(1, ColArt::Cantidad)), Currency::DesdeDouble(12.5));
            EXPECT_GT(Utilidades::ValorMoneda(A(1, ColArt::Total)), Currency());
            // The table keeps one spare row at the end: one weighing gives two rows, and the
            // weighing itself is in row 0.
            ASSERT_EQ(p.MSFlexGrid5->rowCount(), 2);
            EXPECT_EQ(p.MSFlexGrid5->item(0, 0)->text(), QStringLiteral("1"));
            EXPECT_EQ(p.MSFlexGrid5->item(0, 1)->text(), QStringLiteral("QUESO CREMOSO"));
            EXPECT_EQ(p.MSFlexGrid5->item(0, 2)->text(), QStringLiteral("12,5"));
            EXPECT_EQ(p.lblDetalle->text(), QStringLiteral("QUESO CREMOSO"));
            // The emptied article box shows that the weighing is finished and the next one needs a
            // new choice.
            EXPECT_TRUE(p.txtfields[0]->text().isEmpty());
            // A later reading only shows the weight.
            Envia(par, p, "000000250");
            EXPECT_EQ(p.txtfields[1]->text(), QStringLiteral("25"));
            EXPECT_EQ(LineasConArticulo(), 1);
            // The same sum has to appear in the weighing window, behind its caption, and in the
            // entry window.
            EXPECT_EQ(p.LblTotal->text(), QStringLiteral("Total  : ") + FmtMoneda(SumaTotales(), 2, true));
            EXPECT_EQ(ventana->Controles().LblTotal->text(), FmtMoneda(SumaTotales(), 2, true));
            p.cmdAceptar_Click();
        });
        // Checked again after the window has closed, because accepting appends a row to the grid
        // and that row must not carry an article.
        EXPECT_EQ(LineasConArticulo(), 1);
    }
}

TEST_F(Pesaje_, PesosEscritosDesdeLaListaDeProductos) {
    // The expected number is asked of the database, with the conditions an article must meet to be
    // listed, so the test does not depend on how many the demo company has.
    const int pesables = Valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE PESABLE = 1 AND SUSPENDIDOV = 0 "
                                              "AND SUSPENDIDO = 0"))
                             .toInt();
    // The loop below picks items 0 and 1, so the list needs at least two.
    ASSERT_GT(pesables, 1);
    FrmMvVentas& f = Abre();
    Pesa(f, [&](FrmPesaje& p) {
        ASSERT_EQ(p.LstProductos->count(), pesables);
        const QString primero = p.LstProductos->item(0)->text();
        // Entries have a fixed width: the code in 15 characters, a blank, then fields of 45, 40
        // and 15, in all 116. A change of these widths also moves the code that is cut from the
        // end.
        EXPECT_EQ(primero.size(), 15 + 1 + 45 + 40 + 15);
        EXPECT_TRUE(primero.startsWith(Utilidades::AlineaIzquierda(QStringLiteral("10001"), 15) + QStringLiteral(" QUESO CREMOSO ")))
            << primero.toStdString();
        // One weight is typed with a comma and the other with a point: both must be taken as
        // decimals, 1,25 and 0,5.
        const struct {
            int item;
            const char* peso;
            Currency cantidad;
        } pesadas[] = {{0, "1,25", Currency::DesdeDouble(1.25)}, {1, "0.5", Currency::DesdeDouble(0.5)}};
        int fila = 0;
        for (const auto& c : pesadas) {
            p.LstProductos->setCurrentRow(c.item);
            // setCurrentRow only moves the selection and raises no click, so the handler is called
            // directly.
            p.LstProductos_Click();
            // The last 15 characters repeat the code, padded with blanks. It must be the same one
            // the click puts in the article box.
            const QString codigo = p.LstProductos->item(c.item)->text().right(15).trimmed();
            EXPECT_EQ(p.txtfields[0]->text(), codigo);
            p.txtfields[1]->setText(QString::fromLatin1(c.peso));
            // The add button follows the entry: it is on once article and weight are there, and
            // off again below when the line has been added.
            EXPECT_TRUE(p.CmdAgregar->isEnabled());
            // F2 with a weight adds it.
            QTest::keyClick(p.txtfields[1], Qt::Key_F2);
            // Lines go into the grid in the order they were weighed, from row 1 on, so the counter
            // is also the row to look at.
            ++fila;
            EXPECT_EQ(A(fila, ColArt::Codigo).trimmed(), codigo);
            EXPECT_EQ(Utilidades::ValorMoneda(A(fila, ColArt::Cantidad)), c.cantidad);
            EXPECT_EQ(p.lblvalor->text(), FmtMoneda(Utilidades::ValorMoneda(A(fila, ColArt::Importe)), 2, true));
            EXPECT_FALSE(p.CmdAgregar->isEnabled());
        }
        EXPECT_EQ(p.MSFlexGrid5->rowCount(), 3);
        EXPECT_EQ(p.MSFlexGrid5->item(1, 0)->text(), QStringLiteral("2"));
        // The table repeats the weight as it was typed, with its point, while the quantity on the
        // line was compared as a number.
        EXPECT_EQ(p.MSFlexGrid5->item(1, 2)->text(), QStringLiteral("0.5"));
        EXPECT_EQ(p.LblTotal->text(), QStringLiteral("Total  : ") + FmtMoneda(SumaTotales(), 2, true));
        Captura(p, QStringLiteral("FrmPesaje"));
        p.cmdAceptar_Click();
    });
    EXPECT_EQ(LineasConArticulo(), 2);
}

TEST_F(Pesaje_, ArticulosYPesosRechazadosNoDanLinea) {
    const struct {
        const char* articulo;
        const char* peso;
        const char* mensaje;    // the timed box, or none
        const char* categoria;
        const char* caja;       // the article box afterwards
        // The default lets the rows that expect no weight message leave this member out.
        bool avisaPeso = false;  // the weight is refused with its message
    } casos[] = {
        {"ART0001", "1,5", "El articulo elegido no es pesable", "TORNILLO AUTOPERFORANTE 3/16", "ART0001"},
        {"NOEXISTE", "1,5", "El articulo no existe", "INEXTISTENTE!!!!", ""},
        {"1000%", "1,5", "El articulo no existe", "INEXTISTENTE!!!!", ""},
        {"1000_", "1,5", "El articulo no existe", "INEXTISTENTE!!!!", ""},
        {"10001", "abc", nullptr, "QUESO CREMOSO", "10001", true},
        {"10001", "0", nullptr, "QUESO CREMOSO", "10001", true},
        {"10001", "-2", nullptr, "QUESO CREMOSO", "10001", true},
        // Only a plain number reaches the line editor, never another line's text.
        {"10001", "1,5*ART0002", nullptr, "QUESO CREMOSO", "10001", true},
        {"10001", "2 kg", nullptr, "QUESO CREMOSO", "10001", true},
        {"10001", "1e1", nullptr, "QUESO CREMOSO", "10001", true},
        {"10001", "1.000,5", nullptr, "QUESO CREMOSO", "10001", true},
        // More than the scale weighs.
        {"10001", "100", nullptr, "QUESO CREMOSO", "10001", true},
        {"", "1", nullptr, "", ""},
    };
    FrmMvVentas& f = Abre();
    Pesa(f, [&](FrmPesaje& p) {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.articulo);
            // A new script for each case, so that a box shown in one cannot be counted in the
            // next. It sits inside the outer modal, which is still being answered.
            dlg::Guion g;
            QStringList mensajes;
            // One answer is queued, for the single box a case expects: at the article for
            // NOEXISTE, at the weight for "abc".
            g.RespondeModal([&](QDialog& d) {
                mensajes << static_cast<FrmMsgBox&>(d).mensaje;
                return 0;
            });
            // Cleared because 10001 is chosen many times in a row: the name left by the case
            // before would pass for a new lookup. The case without an article also needs it empty.
            p.lblCategoria->clear();
            // 1000% and 1000_ would both match 10001 if the text were used as an SQL LIKE pattern.
            // They have to be refused as unknown, like NOEXISTE.
            Elige(p, QString::fromLatin1(c.articulo));
            EXPECT_EQ(mensajes, c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList{});
            EXPECT_EQ(p.lblCategoria->text(), QString::fromUtf8(c.categoria));
            // An unknown code is wiped from the box, while ART0001, which exists but is not
            // weighable, stays there.
            EXPECT_EQ(p.txtfields[0]->text(), QString::fromLatin1(c.caja));
            p.txtfields[1]->setText(QString::fromLatin1(c.peso));
            // The handler is called directly, so the refusal is proved in the code that adds the
            // line and not just by a disabled button.
            p.CmdAgregar_Click();
            EXPECT_EQ(LineasConArticulo(), 0);
            // One row is the table's empty state: the spare row and no weighing.
            EXPECT_EQ(p.MSFlexGrid5->rowCount(), 1);
            if (c.avisaPeso)
                EXPECT_EQ(mensajes, QStringList{QStringLiteral("El peso debe ser un número mayor que 0 y de hasta 99,999 kg.")});
        }
        p.reject();
    });
}

TEST_F(Pesaje_, ComoSeCierraYLaFilaQueAgrega) {
    // The window's own ways out append an empty row to the article grid, ready for the next
    // article; reject(), which stands for the title bar's close box, appends none. F2 belongs here
    // because with a weight of 0 it closes instead of adding.
    const struct {
        const char* nombre;
        std::function<void(FrmPesaje&)> cierra;
        int filasAgregadas;
    } casos[] = {
        {"F2 sin peso", [](FrmPesaje& p) { p.txtfields[1]->setText(QStringLiteral("0")); QTest::keyClick(p.txtfields[1], Qt::Key_F2); }, 1},
        {"Esc", [](FrmPesaje& p) { QTest::keyClick(p.txtfields[0], Qt::Key_Escape); }, 1},
        {"Salir", [](FrmPesaje& p) { p.CmdSalir->click(); }, 1},
        {"Aceptar", [](FrmPesaje& p) { p.CmdAceptar->click(); }, 1},
        {"cuadro de cierre", [](FrmPesaje& p) { p.reject(); }, 0},
    };
    FrmMvVentas& f = Abre();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The entry window is the same for all cases and its rows pile up, so the count is taken
        // anew and only the difference is checked.
        const int antes = Articulos().Rows();
        Pesa(f, [&](FrmPesaje& p) {
            EXPECT_TRUE(p.MSComm1->Abierto());
            c.cierra(p);
            // Each way out must release the port and stop the timer. The next case opens the same
            // device again and expects it to be open.
            EXPECT_FALSE(p.MSComm1->Abierto());
            EXPECT_FALSE(p.Timer1->isActive());
        });
        EXPECT_EQ(Articulos().Rows(), antes + c.filasAgregadas);
        // The row just added must also be the current one, so that typing goes on there.
        if (c.filasAgregadas) EXPECT_EQ(Articulos().Row(), Articulos().Rows() - 1);
        // Throws away the request sent on opening, so it does not build up from case to case.
        par.LeeDisponible();
    }
}

TEST_F(Pesaje_, LecturaAutomaticaPideEnCadaTic) {
    // A single digit from 1 to 9 is taken as seconds, so "9" gives 9000 ms. Everything else, "10"
    // included, falls back to one second.
    const struct {
        const char* segundos;
        int intervalo;
    } casos[] = {{"9", 9000}, {"0", 1000}, {"10", 1000}, {"-3", 1000}, {"palabra", 1000}};
    Guarda(QStringLiteral("USABALANZAAUTOMATICA"), QStringLiteral("SI"));
    FrmMvVentas& f = Abre();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.segundos);
        Guarda(QStringLiteral("USABALANZASEGUNDOS"), QString::fromLatin1(c.segundos));
        Pesa(f, [&](FrmPesaje& p) {
            EXPECT_TRUE(p.Chkautomatica->isChecked());
            EXPECT_TRUE(p.Timer1->isActive());
            EXPECT_EQ(p.Timer1->interval(), c.intervalo);
            EXPECT_EQ(par.LeeBytes(1), QByteArray(1, '\x05'));
            // Ticks are called by hand rather than waited for, which would take 27 seconds at the
            // longest interval. The opening request was read before, so the three bytes belong to
            // the three ticks.
            for (int i = 0; i < 3; ++i) p.Timer1_Timer();
            EXPECT_EQ(par.LeeBytes(3), QByteArray(3, '\x05'));
            // Unticking the box must stop the timer at once, with the window still open.
            p.Chkautomatica->setChecked(false);
            EXPECT_FALSE(p.Timer1->isActive());
            p.reject();
        });
    }
}

TEST_F(Pesaje_, AjustesOPuertoRechazados) {
    FrmMvVentas& f = Abre();
    {
        SCOPED_TRACE("ajustes");
        Guarda(QStringLiteral("Settings"), QStringLiteral("9600,x,8,1"));
        // Pesa cannot be used here: a message comes up before the weighing window, and its answer
        // has to be queued ahead of the window's.
        dlg::Guion g;
        g.Responde(dlg::vbOK);
        bool corrio = false;
        g.RespondeModal([&](QDialog& d) {
            auto& p = static_cast<FrmPesaje&>(d);
            corrio = true;
            // Refused line settings do not keep the window from opening; it comes up with the port
            // closed.
            EXPECT_FALSE(p.MSComm1->Abierto());
            return 0;
        });
        f.Edicion().CMdPesar_Click();
        EXPECT_TRUE(corrio);
        // Exactly two dialogs, in this order: the warning that quotes the refused settings and the
        // weighing window itself, without a visit to the settings window.
        ASSERT_EQ(g.mostrados().size(), 2);
        EXPECT_EQ(g.mostrados()[0].tipo, QStringLiteral("MsgBox"));
        EXPECT_EQ(g.mostrados()[0].botones, int(dlg::vbExclamation));
        EXPECT_TRUE(g.mostrados()[0].texto.contains(QLatin1String("9600,x,8,1"))) << g.mostrados()[0].texto.toStdString();
        EXPECT_EQ(g.mostrados()[1].texto, QStringLiteral("FrmPesaje"));
    }
    {
        SCOPED_TRACE("puerto");
        // Puts valid line settings back, so that the missing device is the one thing left to
        // refuse.
        Guarda(QStringLiteral("Settings"), QStringLiteral("9600,n,8,1"));
        Guarda(QStringLiteral("DISPOSITIVO"), carpeta.filePath(QStringLiteral("no-hay-balanza")));
        dlg::Guion g;
        g.Responde(dlg::vbOK);
        // A device that does not open leads to the settings window after the message. It is
        // cancelled here, and the weighing window must still follow, so the answers are queued in
        // that order.
        g.RespondeModal([](QDialog& d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("frmProps"));
            d.reject();
            return 0;
        });
        g.RespondeModal([&](QDialog& d) {
            auto& p = static_cast<FrmPesaje&>(d);
            EXPECT_FALSE(p.MSComm1->Abierto());
            EXPECT_TRUE(p.iMGoFF->isVisibleTo(&p));
            EXPECT_FALSE(p.ImgOn->isVisibleTo(&p));
            // Requests to a closed port are dropped; the weigh button asks what to do.
            p.Timer1_Timer();
            // The error box of the button comes up while the outer modal is running, so it gets a
            // script of its own.
            dlg::Guion otro;
            otro.Responde(dlg::vbIgnore);
            p.CMdPesar_Click();
            EXPECT_EQ(otro.mostrados().size(), 1);
            if (!otro.mostrados().isEmpty())
                EXPECT_TRUE(otro.mostrados()[0].titulo.contains(QLatin1String("cmdpesar_click")));
            // The weighing is marked as manual even though the request never left, because the
            // port was closed.
            EXPECT_TRUE(FrmPesaje::PesajeManual());
            return 0;
        });
        f.Edicion().CMdPesar_Click();
        // An ASSERT, since the entries are indexed right below.
        ASSERT_GE(g.mostrados().size(), 3);
        EXPECT_TRUE(g.mostrados()[0].texto.contains(QLatin1String("no-hay-balanza")));
        EXPECT_EQ(g.mostrados()[1].texto, QStringLiteral("frmProps"));
        // No dialog may have come up without an answer prepared for it.
        EXPECT_EQ(g.faltantes(), 0);
    }
}

TEST_F(Pesaje_, EtiquetasLlamadasYCopias) {
    // Takes the place of the report component and records each request instead of printing, so the
    // test can look at what would have gone out.
    ReportesDePrueba reportes(carpeta.path());
    Guarda(QStringLiteral("IMPRIMEETIQUETA"), QStringLiteral("SI"));
    FrmMvVentas& f = Abre();
    // Finds a box of the entry window by its data field, whatever its case. The array can hold
    // null entries, so these are passed over. The checks below use the result directly and need
    // cuenta and nombre to exist.
    const auto caja = [&](const char* campo) -> QLineEdit* {
        for (QLineEdit* c : f.Controles().txtfields)
            if (c && controles::DataField(c).compare(QLatin1String(campo), Qt::CaseInsensitive) == 0) return c;
        return nullptr;
    };
    // Copies are rounded with halves going to the even number: "1,5" gives 2, and "2,5" gives 2 as
    // well. Text that is no number prints nothing.
    const struct {
        const char* copias;
        int etiquetas;
    } casos[] = {{"2", 2}, {"0", 0}, {"1,5", 2}, {"2,5", 2}, {"x", 0}};
    Pesa(f, [&](FrmPesaje& p) {
        EXPECT_TRUE(p.ChkImprimir->isChecked());
        for (const auto& c : casos) {
            SCOPED_TRACE(c.copias);
            // Requests accumulate in the register, so they are cleared to count those of this case
            // alone.
            reportes.Registro().Pedidos.clear();
            Elige(p, QStringLiteral("10001"));
            p.txtfields[1]->setText(QStringLiteral("1,25"));
            p.txtCopiasEtiqueta->setText(QString::fromLatin1(c.copias));
            p.CmdAgregar_Click();
            // The typed text is remembered trimmed but otherwise untouched, even when it is "x"
            // and no label comes out.
            EXPECT_EQ(Cfg(QStringLiteral("COPIAS_ETIQUETAS_ROMANEO")), QString::fromLatin1(c.copias).trimmed());
            const int fila = Articulos().Rows() - 1;
            const Currency bultos = Utilidades::ValorMoneda(A(fila, 66));
            // A value above 1 in column 66 of the line decides the number of labels in place of
            // the typed copies, rounded by CLng: with 3 there, "2" in the box would still give 3.
            const int esperadas = bultos > Currency::DesdeEntero(1) ? int(vb::CLng(bultos.ToDouble())) : c.etiquetas;
            ASSERT_EQ(reportes.Pedidos().size(), esperadas);
            for (const PedidoReporte& r : reportes.Pedidos()) {
                EXPECT_EQ(r.Reporte, QStringLiteral("V_MV_ETIQUETAS_BALANZA.rpt"));
                EXPECT_EQ(r.Formulas, QStringList{QString()});
                EXPECT_TRUE(r.Seleccion.isEmpty());
                EXPECT_EQ(r.Destino, 1);
                EXPECT_EQ(r.Destino, gReporte().DestinoImpresora()) << "los rótulos van a la impresora";
                // The values have fixed places: two empty ones, then customer, order number and
                // bar code. It is an ASSERT because they are indexed below.
                ASSERT_EQ(r.Valores.size(), 5);
                EXPECT_TRUE(r.Valores[0].isEmpty() && r.Valores[1].isEmpty());
                EXPECT_EQ(r.Valores[2], QStringLiteral("cliente='") + caja("cuenta")->text().trimmed() + QStringLiteral(" - ") +
                                            caja("nombre")->text().trimmed() + QLatin1Char('\''));
                EXPECT_TRUE(r.Valores[3].startsWith(QLatin1String("nroPedido='"))) << r.Valores[3].toStdString();
                // The article in five digits and the weight in grams in five, between asterisks:
                // 10001 and 1,25 kg give 10001 and 01250.
                EXPECT_EQ(r.Valores[4], QStringLiteral("Ean='*1000101250*'"));
                EXPECT_EQ(r.Subreportes, (QStringList{QString(), QString(), QString()}));
            }
            EXPECT_TRUE(reportes.Registro().OpcionEtiqueta1);
            EXPECT_TRUE(reportes.Registro().OpcionEtiqueta2);
            // Two labels are two requests of one copy each, never one request with two copies.
            EXPECT_EQ(reportes.Registro().CantidadCopias, 1);
        }
        p.reject();
    });
}

// The program's report component, each label sent to a PDF file instead of its destination.
class ReportesAPdf : public ComponenteReportes {
public:
    explicit ReportesAPdf(QString archivo) : archivo_(std::move(archivo)) {}
    void ImprimeReporte(const QString& Reporte, const QStringList& OrdenCampos, const QString& Seleccion,
                        const QString& CadenaConexion, const QString& Formula1, const QString& Formula2, const QString& Formula3,
                        const QString& Formula4, const QString& Formula5, const QString& Subreporte1, const QString& Subreporte2,
                        const QString& Subreporte3) override {
        // Set on each call and not once at construction, because labels are requested with the
        // printer as destination and that has to be overridden right before printing.
        DestinoSalida = DestinoArchivo();
        // The file name is the same for every call, so a test that uses this class should print a
        // single label.
        AsignaPropiedad(QStringLiteral("PrintFileName"), archivo_);
        AsignaPropiedad(QStringLiteral("PrintFileType"), ArchivoPdf);
        // Everything else goes to the real component unchanged, so the form, its formulas and its
        // data are rendered as in the program.
        ComponenteReportes::ImprimeReporte(Reporte, OrdenCampos, Seleccion, CadenaConexion, Formula1, Formula2, Formula3, Formula4,
                                           Formula5, Subreporte1, Subreporte2, Subreporte3);
    }

private:
    QString archivo_;
};

TEST_F(Pesaje_, EtiquetaImpresaEnPdf) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "falta pdftotext";
    ReportesDePrueba reportes(carpeta.path());
    const QString pdf = carpeta.filePath(QStringLiteral("etiqueta.pdf"));
    // Registered after `reportes` so that this factory is the one in force. The path is captured
    // by value because the factory runs later, when the component is first needed.
    RegistraReporte([pdf] {
        auto r = std::make_unique<ReportesAPdf>(pdf);
        // The forms beside the program that is running the tests.
        r->CarpetaReportes = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("reportes"));
        return r;
    });
    // Drops the component already held, so that the next use builds one with the factory just
    // registered.
    LiberaGReporte();
    Guarda(QStringLiteral("IMPRIMEETIQUETA"), QStringLiteral("SI"));
    FrmMvVentas& f = Abre();
    for (QLineEdit* c : f.Controles().txtfields) {
        if (!c) continue;
        // The customer is typed into the entry window before weighing, since the label takes
        // account and name from these boxes.
        if (controles::DataField(c).compare(QLatin1String("cuenta"), Qt::CaseInsensitive) == 0) c->setText(QStringLiteral("C0042"));
        if (controles::DataField(c).compare(QLatin1String("nombre"), Qt::CaseInsensitive) == 0) c->setText(QStringLiteral("ALMACEN LA ESQUINA"));
    }
    Pesa(f, [&](FrmPesaje& p) {
        Elige(p, QStringLiteral("10001"));
        p.txtfields[1]->setText(QStringLiteral("2,5"));
        // One copy, hence one label and one PDF.
        p.txtCopiasEtiqueta->setText(QStringLiteral("1"));
        p.CmdAgregar_Click();
        p.reject();
    });
    // Without the file pdftotext would only report an error, so the test stops here with the
    // clearer failure.
    ASSERT_TRUE(QFileInfo::exists(pdf));
    QProcess q;
    // The final "-" makes pdftotext write to standard output, where the text is picked up.
    q.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(q.waitForFinished(120000));
    const QString texto = QString::fromUtf8(q.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(QLatin1String("C0042 - ALMACEN LA ESQUINA"))) << texto.toStdString();
    // 2,5 kg are 2500 grams, padded to 02500 behind the article 10001.
    EXPECT_TRUE(texto.contains(QLatin1String("*1000102500*"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QLatin1String("Pedido"))) << texto.toStdString();
}

}  // namespace
