// The windows as a person sees them: title, controls in order and readable, nothing
// overlapping. With ZELQUOR_CAPTURAS set to a folder, each window is saved there as PNG.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "entry/lineas/EdicionVentana.h"
#include "sesion/frmAcceso.h"
#include "sesion/frmReconectar.h"
#include "ui/appearance/Dll_Display.h"
#include "common/BaseDePrueba.h"
#include "common/Captura.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/Lib_FrmCons3Tree.h"
#include "ui/HostBusqueda.h"
#include "ui/dialogs/FrmMsgBox.h"
#include "ui/actionbar/UtilKov.h"
#include "ui/appearance/ModEstilos.h"
#include <QHBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include "ui/dialogs/UCTecladoNum.h"
#include "platform/vb/VB.h"
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QJsonObject>
#include <QPlainTextEdit>

#include "access/Sesion.h"
#include "entry/startup/FrmMvVentas.h"
#include "platform/utilidades/Identidad.h"
#include "payment/terminal/BasePoint.h"
#include "payment/means/FrmCotiz.h"
#include "payment/means/FrmCuotas.h"
#include "payment/means/FrmDatosTarjeta.h"
#include "payment/means/TecladoNumerico.h"
#include "payment/terminal/frmPagoPoint.h"
#include "lines/FlexGrid.h"
#include "payment/totals/FrmMvVentasTotales.h"
#include "common/VentanaTotalesSustituta.h"
#include "ledger/costcentres/FrmConfirmaCCosto.h"
#include "ledger/costcentres/GrillaCCosto.h"
#include <QHeaderView>
#include <QTest>
#include "stock/Equivalencias.h"
#include "stock/dialogs/FrmCargaLotesySeries.h"
#include "stock/dialogs/FrmCpteXLote.h"
#include "stock/dialogs/FrmLoteyPosicion.h"
#include "dialogs/FrmDatosAdicTareas.h"
#include "dialogs/FrmDespacho.h"
#include "items/info/FrmSexoTalleColor.h"
#include <QImage>
#include <QPainter>
#include "items/frmDatosImagen.h"
#include "items/FrmMarca.h"
#include <QAbstractItemModelTester>
#include <QToolBar>
#include "platform/controles/Controles.h"
#include "platform/utilidades/Utilidades.h"
#include "payment/means/GrillaMediosPago.h"
#include "payment/totals/FrmCargaPercepciones.h"

namespace {

// Visible controls must not cover each other.
void SinSuperposiciones(QWidget& ventana) {
    // Gathers the widgets without child widgets, since a container necessarily covers its own
    // content. Hidden ones are left out, so the window must be shown before the call: on a window
    // not yet shown the list is empty and nothing is compared.
    QList<QWidget*> hojas;
    for (QWidget* w : ventana.findChildren<QWidget*>())
        if (w->isVisible() && w->findChildren<QWidget*>().isEmpty()) hojas << w;
    for (int i = 0; i < hojas.size(); ++i)
        for (int j = i + 1; j < hojas.size(); ++j) {
            // Both rectangles are brought to the window's coordinates, because widgets in
            // different frames have positions relative to different parents.
            const QRect a(hojas[i]->mapTo(&ventana, QPoint()), hojas[i]->size());
            const QRect b(hojas[j]->mapTo(&ventana, QPoint()), hojas[j]->size());
            // Edges that touch are accepted: a widget 10 wide at x 0 covers pixels 0 to 9, so a
            // neighbour starting at 10 does not intersect it. A failure names both widgets and the
            // loop goes on to the next pair.
            EXPECT_FALSE(a.intersects(b)) << hojas[i]->objectName().toStdString() << " / "
                                          << hojas[j]->objectName().toStdString();
        }
}

// Fills the login dialog as a user would and checks its order by position on screen, not by tab
// order.
TEST(Ventanas, DialogoDeAcceso) {
    frmAcceso f;
    f.TxtUserId->setText("DEMO");
    f.TxtUserPassword->setText("secreto");
    f.TxtDbName->setText("ZELQUOR_DEMO");
    f.show();
    // Lets the pending layout and show events run, so that the positions measured below are the
    // final ones.
    QCoreApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), "Control de Acceso");
    EXPECT_EQ(f.TxtUserPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f.CboPlataformaDB->count(), 2);
    EXPECT_TRUE(f.bcAceptar->isDefault());
    // Fields from top to bottom as the user fills them.
    EXPECT_LT(f.TxtUserId->mapTo(&f, QPoint()).y(), f.TxtUserPassword->mapTo(&f, QPoint()).y());
    // Each comparison hangs on the one before: user, password, database, server and platform form
    // one chain from top to bottom.
    EXPECT_LT(f.TxtUserPassword->mapTo(&f, QPoint()).y(), f.TxtDbName->mapTo(&f, QPoint()).y());
    EXPECT_LT(f.TxtDbName->mapTo(&f, QPoint()).y(), f.TxtServidor->mapTo(&f, QPoint()).y());
    EXPECT_LT(f.TxtServidor->mapTo(&f, QPoint()).y(), f.CboPlataformaDB->mapTo(&f, QPoint()).y());
    SinSuperposiciones(f);
    Captura(f, QStringLiteral("frmAcceso"));
}

// The window is pictured in the middle of its attempts, with the progress set by hand; no
// connection is tried here.
TEST(Ventanas, Reconexion) {
    frmReconectar f;
    f.lblMensaje->setText(QStringLiteral("Intentando reconectar con el servidor...\r\nAbrirRecordset"));
    f.prgIntentos->setValue(30);
    f.show();
    QCoreApplication::processEvents();
    // The title ends in the single ellipsis character, while the message set above uses three
    // dots, so the two texts are not interchangeable in a comparison.
    EXPECT_EQ(f.windowTitle(), "Intentando reconectar con el servidor…");
    // Retrying by hand is closed in this state; the button that is left for the user closes the
    // program.
    EXPECT_FALSE(f.cmdReintentar->isEnabled());
    EXPECT_EQ(f.cmdCancelar->text(), "Cerrar Sistema");
    SinSuperposiciones(f);
    Captura(f, QStringLiteral("frmReconectar"));
}

// Follows the progress notice through its life: opened, updated, cancelled by the user and closed.
// The notice owns its window and gives a null pointer once it is closed.
TEST(Ventanas, CartelDeProceso) {
    Dll_Display cartel;
    cartel.CartelInicio(QStringLiteral("Conectando Base de Datos"), true);
    // Passed to the updates by reference, so the caller learns of a cancel through this variable;
    // it stays false through the first update because nobody has pressed the button.
    bool cancelado = false;
    cartel.CartelMostrar(cancelado, QStringLiteral("Iniciando Aplicacion"), QStringLiteral("ZelquorMain"),
                         QStringLiteral("Espere por favor"));
    ASSERT_NE(cartel.Ventana(), nullptr);
    // This reference is good until CartelCerrar, after which Ventana() is null; nothing may use it
    // past that call.
    Lbf_CtrlDisplay& v = *cartel.Ventana();
    EXPECT_EQ(v.windowTitle(), "Conectando Base de Datos");
    EXPECT_EQ(v.LblCtrol(1)->text(), "ZelquorMain");
    EXPECT_FALSE(cancelado);
    SinSuperposiciones(v);
    Captura(v, QStringLiteral("Lbf_CtrlDisplay"));
    // The cancel button tells the caller on its next update.
    v.CmdDisplayCancelar->click();
    cartel.CartelMostrar(cancelado, QStringLiteral("x"));
    EXPECT_TRUE(cancelado);
    cartel.CartelCerrar();
    EXPECT_EQ(cartel.Ventana(), nullptr);
    cartel.CartelCerrar();  // closing twice does nothing
}

// Base for the windows that need the demo company's data. SetUp only prepares the database; a test
// that opens the entry window also calls SesionDeCaja before it creates the window.
class VentanasConDatos : public BaseDePrueba {
protected:
    void SetUp() override {
        // Has to be set before the base SetUp runs, since that is the call that prepares the data.
        conDemo = true;
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
    }
    void TearDown() override {
        // The folders are global to the process and point into this test's own folder, so they are
        // emptied before the base tears down. Doing it for tests that did not set them changes
        // nothing.
        identidad::FijaCarpetaPrograma(QString());
        identidad::FijaCarpetaDatos(QString());
        BaseDePrueba::TearDown();
    }
    // The demo cashier's session, program and data folders in the test's own folder.
    void SesionDeCaja() {
        // These globals are the session the windows read. Call this before constructing a window,
        // and make changes such as another user after it, because it overwrites the user, the
        // currency switch and the rest.
        identidad::FijaCarpetaPrograma(carpeta.path());
        identidad::FijaCarpetaDatos(carpeta.path());
        gUsuarioLogeado = QStringLiteral("DEMO");
        gMaquinaUsuario = QStringLiteral("CAJA01|vendedor1");
        gTituloClientes = QStringLiteral("CLI");
        gCantidadDecimales = QStringLiteral("2");
        gUsaMultilesMonedas = true;
        // The business unit is padded on the left to four characters, the form in which short
        // codes such as the warehouse "   1" are stored in the queries here.
        gUnegocio = QStringLiteral("   1");
    }
};

// The handler below is queued first and runs later, inside ConsultaSearch, when the list opens as
// a modal dialog. The picture is therefore taken in the handler, and the chosen value is read
// after the search returns.
TEST_F(VentanasConDatos, ListaDeConsulta) {
    // The article lookup with stock colours (the demo's levels and "MostrarStockenConsultas").
    guion->RespondeModal([](QDialog& d) {
        // The cast proves which window the lookup opened. A null is answered with a plain
        // rejection, so that the modal call ends and the test can report the failure instead of
        // using a null pointer.
        auto* v = qobject_cast<Lib_FrmCons3*>(&d);
        EXPECT_NE(v, nullptr);
        if (!v) return static_cast<int>(QDialog::Rejected);
        v->show();
        QCoreApplication::processEvents();
        EXPECT_GT(v->Modelo()->rowCount(), 5);
        // Box 4 stands over the fifth column of the query, DESCRIPCION, as columns count from 0.
        v->Caja(4)->setEditText(QStringLiteral("tornillo autoperforante 5"));
        QCoreApplication::processEvents();
        // Search boxes stand over their columns.
        for (int i = 0; i < v->Modelo()->columnCount(); ++i)
            EXPECT_NEAR(v->Caja(i)->mapTo(v, QPoint()).x(),
                        v->ListView1->viewport()->mapTo(v, QPoint(v->ListView1->columnViewportPosition(i), 0)).x(), 3);
        Captura(d, QStringLiteral("frmConsulta"));
        // EligeFila builds a handler, which is called at once on this dialog; its result becomes
        // the result of the modal call, so the search returns with a row chosen.
        return Lib_ClsCons3::EligeFila(2)(d);
    });
    Consultas& c = gConsultas();
    // Names the column whose value is to come back in ValorDevuelto, so it is set before the
    // search.
    c.CampoDevuelto = QStringLiteral("IDARTICULO");
    c.ConsultaSearch(QStringLiteral("SELECT TOP 40 IDARTICULO, STOCK, PUNTOPEDIDO, DEPOSITO, DESCRIPCION FROM STK_MA_ARTICULOS "
                                    "WHERE DEPOSITO = '   1' AND IDARTICULO >= 'ART0001' ORDER BY IDARTICULO"),
                     nullptr, QString(), QString(), QString(), QString(), false, QString());
    EXPECT_FALSE(c.ValorDevuelto.toString().isEmpty());
    // The lookup object is shared through gConsultas(); it is released so that the next test does
    // not start with this one's column and value.
    LiberaGConsultas();
}

// The same search call shows a tree here: it is given a bare table name in place of a SELECT, and
// true as its seventh argument.
TEST_F(VentanasConDatos, ArbolDeFamilias) {
    guion->RespondeModal([](QDialog& d) {
        d.show();
        auto* v = qobject_cast<Lib_FrmCons3Tree*>(&d);
        EXPECT_NE(v, nullptr);
        if (v) {
            v->TreeV->expandAll();
            // The node is found by its key, blanks included: "A  41" has two between the letter
            // and the number.
            v->TreeV->setCurrentItem(v->Nodo(QStringLiteral("A  41")));
        }
        QCoreApplication::processEvents();
        Captura(d, QStringLiteral("frmConsultaArbol"));
        // Nothing is chosen in this test. The dialog is closed and the rejection is also returned,
        // as the return value is what the modal call reports to the lookup.
        d.reject();
        return static_cast<int>(QDialog::Rejected);
    });
    Consultas& c = gConsultas();
    c.CampoDevuelto = QStringLiteral("IDFAMILIA");
    c.ConsultaSearch(QStringLiteral("V_TA_FAMILIAS"), nullptr, QString(), QString(), QString(), QString(), true, QString());
    LiberaGConsultas();
}

// The option menu is modal as well, so its picture is taken in the queued handler and the dialog
// is then rejected; no option is carried out.
TEST_F(VentanasConDatos, ListaDeOpciones) {
    guion->RespondeModal([](QDialog& d) {
        d.show();
        QCoreApplication::processEvents();
        Captura(d, QStringLiteral("frmConsultaOpciones"));
        d.reject();
        return static_cast<int>(QDialog::Rejected);
    });
    gConsultas().MenuOpciones(QStringLiteral("SELECCIONE UNA OPCION"),
                              {QStringLiteral("UTILIZAR FILTROS PARA INSERTAR ARTICULOS"),
                               QStringLiteral("UTILIZAR REPOSICION AUTOMATICA SEGUN VENTA DIA ANTERIOR")});
    LiberaGConsultas();
}

TEST_F(VentanasConDatos, ArticulosSimilares) {
    guion->RespondeModal([](QDialog& d) {
        auto* v = qobject_cast<Lib_FrmCons3*>(&d);
        EXPECT_NE(v, nullptr);
        if (!v) return static_cast<int>(QDialog::Rejected);
        v->show();
        QCoreApplication::processEvents();
        // The search result counts from 1 and the model from 0, hence the subtraction. A result of
        // 0 becomes -1, which the next check refuses before it is used as a row.
        const int fila = v->Busqueda(1, QStringLiteral("ART0001")) - 1;
        EXPECT_GE(fila, 0) << v->Modelo()->rowCount() << " " << v->sql.toStdString();
        v->ListView1->setCurrentIndex(v->Modelo()->index(fila, 0));
        // Works on the list's current row, which is why ART0001 is made current first. The similar
        // articles then appear in a second grid of the same window.
        v->TieneSimilares();
        QCoreApplication::processEvents();
        EXPECT_TRUE(v->MSFlexGrid1->isVisible()) << v->FilaActual() << " " << v->ValorEn(fila, QStringLiteral("IDARTICULO")).toStdString();
        Captura(d, QStringLiteral("frmConsultaSimilares"));
        d.reject();
        return static_cast<int>(QDialog::Rejected);
    });
    gConsultas().ConsultaSearch(QStringLiteral("SELECT TOP 30 DESCRIPCION, IDARTICULO FROM V_MA_ARTICULOS WHERE IDARTICULO >= 'ART0001' ORDER BY IDARTICULO"), nullptr,
                                QString(), QString(), QString(), QString(), false, QString());
    LiberaGConsultas();
}

// ---------------------------------------------------------------- payment dialogs

class VentanasDePago : public BasePoint {
protected:
    // Adds the demo data, the decimals and the field colours to the card terminal's fixture. The
    // flag goes before the base call and the globals after it, once it is known that the base
    // neither failed nor skipped.
    void SetUp() override {
        conDemo = true;
        BasePoint::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        gCantidadDecimales = QStringLiteral("2");
        // Red is the low byte, then green, then blue, so this is RGB(230, 243, 255), a pale blue.
        gColorFondo = 230 + 243 * 256 + 255 * 65536;  // the field colours start-up reads
        gColorLetra = 0;
    }
};

// Runs two charges against a scripted provider, one approved and one rejected. In these checks the
// shown state is 2 while waiting, 3 once approved and 4 once rejected.
TEST_F(VentanasDePago, CobroConMercadoPagoPoint) {
    // What the provider reports for a finished payment. The amount travels as text with a decimal
    // point, and 1150.50 is the amount charged below.
    const QJsonObject pago{{"id", "PAY01"}, {"status", "processed"}, {"paid_amount", "1150.50"},
                           {"payment_method", QJsonObject{{"type", "credit_card"}, {"id", "visa"}, {"installments", 3}}}};
    // The states are handed out one by one as the window asks: the first poll finds the charge on
    // the terminal, the second finds it processed.
    proveedor->estadosNuevas = {{"at_terminal", {}}, {"processed", pago}};
    frmPagoPoint f;
    f.PrepararCobro(Currency::DesdeDouble(1150.5), "1", "VTA-1", "1110", "FC", "77");
    f.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), "Mercado Pago Point");
    EXPECT_EQ(f.EstadoMostrado(), 2);
    SinSuperposiciones(f);
    Captura(f, QStringLiteral("frmPagoPoint-espera"));
    // The timer's handler is called directly, so the test polls twice without waiting for real
    // time. The first call must leave the charge waiting; the second one reaches the approval.
    f.tmrEstado_Timer();
    f.tmrEstado_Timer();
    EXPECT_EQ(f.EstadoMostrado(), 3);
    f.show();  // it hid itself on approval
    QCoreApplication::processEvents();
    Captura(f, QStringLiteral("frmPagoPoint-aprobado"));

    // A new script for the second charge, put in place before that charge is prepared. The first
    // window has already used up its own states.
    proveedor->estadosNuevas = {{"rejected", {}}};
    frmPagoPoint r;
    r.PrepararCobro(Currency::DesdeEntero(2500), "1", "VTA-2", "1110", "FC", "78");
    r.show();
    QCoreApplication::processEvents();
    r.tmrEstado_Timer();
    EXPECT_EQ(r.EstadoMostrado(), 4);
    // Visibility depends on the window being shown, so this can be asked because the window was
    // shown before the poll.
    EXPECT_TRUE(r.cmdReintentar->isVisible());
    SinSuperposiciones(r);
    Captura(r, QStringLiteral("frmPagoPoint-rechazado"));
    // Ends the rejected charge through the window's own button instead of leaving it open when the
    // object is destroyed.
    r.cmdCancelar->click();
}

// The card's data are given as public fields before the window is shown. The check is on the
// layout: holder number on top, observations under it, and coupon and instalments side by side
// below.
TEST_F(VentanasDePago, DatosDeTarjeta) {
    FrmDatosTarjeta f;
    f.pCodigoCta = "VI";
    f.pDescripcionCta = "TARJETA VISA";
    f.SocioNro = "******1234";
    f.CuponNro = "000123";
    f.Cuotas = "3";
    f.Autorizacion = "AB12";
    f.Observaciones = "PEREZ/JUAN";
    f.show();
    QCoreApplication::processEvents();
    EXPECT_LT(f.Caja("SOCIO")->mapTo(&f, QPoint()).y(), f.txtObservaciones->mapTo(&f, QPoint()).y());
    EXPECT_LT(f.txtObservaciones->mapTo(&f, QPoint()).y(), f.Caja("CUPONNRO")->mapTo(&f, QPoint()).y());
    // Equal heights mean the same row, so this check fails if one of the two boxes is moved or
    // gets another top margin.
    EXPECT_EQ(f.Caja("CUPONNRO")->mapTo(&f, QPoint()).y(), f.Caja("CUOTAS")->mapTo(&f, QPoint()).y());
    SinSuperposiciones(f);
    Captura(f, QStringLiteral("FrmDatosTarjeta"));
}

TEST_F(VentanasDePago, CuotasConLosPlanesDeLaDemo) {
    FrmCuotas f;
    // The account and both amounts are needed before the validation below, which works out the
    // instalments from them.
    f.pCuenta = "1.1.04.01";
    f.pTotalTjt = Currency::DesdeEntero(1000);
    f.pTotalPer = Currency::DesdeEntero(50);
    f.show();
    QCoreApplication::processEvents();
    f.TxtFields(0)->setText("6");
    // Setting the text in code does not validate it, so the validation is called by hand in place
    // of leaving the box. It is what fills box 2.
    f.CampoValida(f.TxtFields(0));
    EXPECT_EQ(f.TxtFields(2)->text(), "200,00");
    SinSuperposiciones(f);
    Captura(f, QStringLiteral("FrmCuotas"));
}

// Rate times quantity gives the amount: 1042,75 x 100 = 104275,00. Amounts are shown with a
// decimal comma and without a thousands separator.
TEST_F(VentanasDePago, CotizacionConTeclado) {
    FrmCotiz f;
    f.CmbMoneda->setCurrentIndex(1);
    f.CmbMoneda->setEnabled(false);
    f.TxtCotiz->setText("1042,75");
    f.TxtCantidad->setText("100");
    f.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.TxtImporte->text(), "104275,00");
    EXPECT_LT(f.CmbMoneda->mapTo(&f, QPoint()).x(), f.UCTecladoNum1->mapTo(&f, QPoint()).x());
    SinSuperposiciones(f);
    Captura(f, QStringLiteral("FrmCotiz"));
}

// One search control serves both boxes of the host: a box on a table opens a list, a box on FECHA
// opens the calendar. The list has to be closed before the date box is used.
TEST_F(VentanasConDatos, BusquedaDeCodigos) {
    gUsuarioLogeado = QStringLiteral("DEMO");
    HostBusqueda host;
    auto* etiqueta = new QLabel(QStringLiteral("Vendedor"), host.marco);
    etiqueta->setGeometry(20, 34, 70, 22);
    QLineEdit* vendedor = host.Campo(QStringLiteral("V_TA_VENDEDORES"), QPoint(100, 34), 120);
    auto* etiquetaFecha = new QLabel(QStringLiteral("Fecha"), host.marco);
    etiquetaFecha->setGeometry(320, 34, 60, 22);
    QLineEdit* fecha = host.Campo(QStringLiteral("FECHA"), QPoint(390, 34), 90);
    // The host is opened after its boxes exist, so they are shown with it and can take the focus.
    host.Abre();
    vendedor->setFocus();
    // The search opens with the first character typed in the box; from then on the keys go to the
    // control's own box, as the Escape below does.
    QTest::keyClick(vendedor, Qt::Key_A);
    BusquedaCodigo* c = host.control;
    ASSERT_TRUE(c->isVisible());
    EXPECT_EQ(c->LstBusqueda->count(), 3);
    c->LstBusqueda->setCurrentRow(1);
    QCoreApplication::processEvents();
    // The list and its three pictures inside the control, the list under the box.
    EXPECT_GE(c->LstBusqueda->y(), c->TxtBusqueda->y() + c->TxtBusqueda->height());
    // The pictures sit at the right end of the control, so the right edge of the last one tells
    // whether they still fit.
    EXPECT_LE(c->ImgX->x() + c->ImgX->width(), c->width());
    EXPECT_LT(c->TxtBusqueda->x() + c->TxtBusqueda->width(), c->IMGOK->x());
    Captura(host, QStringLiteral("BusquedaCodigo-lista"));
    // Closes the list, so that the same control can open again for the date box.
    QTest::keyClick(c->TxtBusqueda, Qt::Key_Escape);

    // Fixes the program's clock, so that the calendar does not depend on the day the test runs.
    vb::FijaAhora(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    fecha->setFocus();
    QTest::keyClick(fecha, Qt::Key_1);
    ASSERT_TRUE(c->Calendar->isVisible());
    c->TxtBusqueda->setText(QStringLiteral("14/12/2026"));
    QCoreApplication::processEvents();
    EXPECT_EQ(c->CmbMes->currentText(), "Diciembre");
    // Limited to the calendar's own parts, because the control opens over the host's frame and
    // would be reported against what lies beneath it.
    SinSuperposiciones(*c->Calendar);
    Captura(host, QStringLiteral("BusquedaCodigo-calendario"));
}

// The keypad is shown alone, without a window around it. The 7 is painted as pressed for the
// picture; no key is really sent.
TEST(Ventanas, TecladoNumerico) {
    UCTecladoNum teclado;
    teclado.show();
    teclado.CmbBoton(7)->setDown(true);
    teclado.ColorTeclaPresionada(55, true);
    QCoreApplication::processEvents();
    EXPECT_EQ(teclado.CmbBoton(7)->text(), "7");
    EXPECT_EQ(teclado.CmdAceptar->text(), "OK");
    EXPECT_EQ(teclado.CmdBorrar->text(), "Supr");
    // Keys laid out 7 8 9 / 4 5 6 / 1 2 3 / . 0, "Supr" and "OK" on the right.
    EXPECT_LT(teclado.CmbBoton(7)->y(), teclado.CmbBoton(4)->y());
    // The 0 belongs to the last row, under the 1, and the check on the 9 keeps "OK" to the right
    // of the digits.
    EXPECT_LT(teclado.CmbBoton(1)->y(), teclado.CmbBoton(0)->y());
    EXPECT_LT(teclado.CmbBoton(9)->x(), teclado.CmdAceptar->x());
    Captura(teclado, QStringLiteral("UCTecladoNum"));
}

// The box is shown with show() and not as a modal dialog, so the test keeps control and presses
// the button itself at the end.
TEST(Ventanas, MensajeTemporal) {
    FrmMsgBox caja;
    caja.mensaje = QStringLiteral("El articulo no existe");
    caja.Titulo = QStringLiteral("ATENCION");
    caja.MuestraImagen(FrmMsgBox::ImagenDeEstilo(48));
    caja.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(caja.windowTitle(), "ATENCION");
    SinSuperposiciones(caja);
    Captura(caja, QStringLiteral("FrmMsgBox"));
    caja.CmdAceptar->click();
}

// The entry window's bar (vertical, icons without captions) beside a horizontal one with
// captions; the pointer over GRABAR, BORRAR disabled, a badge, an attention dot, a check mark.
void PreparaBarra(UtilKov& bar) {
    // The items are addressed by their keys, not by position, so their order on the bar can
    // change. The printer item is made visible first, or its check mark would not be seen in the
    // picture.
    bar.SetItemVisible(QStringLiteral("IMPRESORA"), true);
    bar.SetItemBadge(QStringLiteral("CONSULTAR"), 3);
    bar.SetItemAttention(QStringLiteral("REPORTE"), true);
    bar.SetItemEnabled(QStringLiteral("BORRAR"), false);
    bar.setImpresoraChecked(true);
    // SetHotItem wants an index, so the key is looked up first. It imitates the pointer over the
    // item without moving the real one.
    bar.SetHotItem(bar.FindItem(QStringLiteral("GRABAR")));
}

// Pictures two bars in one look: estilo from 1 up is a colour style, 0 is the dark look. The
// second bar starts horizontal, but the dark look turns it, so its size and the expected direction
// depend on estilo.
void CapturaBarras(int estilo, const QString& nombre) {
    QWidget ventana;
    ventana.setObjectName(QStringLiteral("FrmBarras"));
    auto* capa = new QHBoxLayout(&ventana);
    capa->setContentsMargins(0, 0, 0, 0);
    // Captions and item height come in through the property bag, as they would from a designed
    // form; the second bar is set up through its setters instead.
    auto* vertical = new UtilKov(BolsaPropiedades{{"ShowCaptions", false}, {"ItemHeight", 600}}, &ventana);
    vertical->setFixedSize(70, 560);
    auto* horizontal = new UtilKov(&ventana);
    // A name of its own tells the two bars of this window apart.
    horizontal->setObjectName(QStringLiteral("UtilKov2"));
    horizontal->setHorizontal(true);
    horizontal->setTopOffset(120);
    horizontal->setFixedSize(640, 86);
    capa->addWidget(vertical, 0, Qt::AlignTop);
    capa->addWidget(horizontal, 0, Qt::AlignTop);
    // The dark look is always vertical: its second bar shows the captions under the icons.
    if (estilo == 0) horizontal->setFixedSize(96, 560);
    // The look is applied before the items are prepared, so that the badge, the disabled item and
    // the others are drawn on the final style. In the dark look the comparison gives captions to
    // the second bar and none to the first.
    for (UtilKov* b : {vertical, horizontal}) {
        if (estilo > 0) b->ApplyColorStyle(estilo);
        else b->AplicarEstiloVSCode(b == horizontal, 42);
        PreparaBarra(*b);
    }
    ventana.resize(720, 560);
    ventana.show();
    QCoreApplication::processEvents();
    // Read after the window has been shown and sized, when the items have been laid out. It guards
    // against a picture of an empty bar.
    EXPECT_GT(vertical->Disposicion().items.size(), 5);
    EXPECT_FALSE(vertical->Disposicion().horizontal);
    EXPECT_EQ(horizontal->Disposicion().horizontal, estilo > 0) << "the dark look is vertical";
    Captura(ventana, nombre);
}

TEST(Ventanas, BarraDeAcciones) {
    // One picture per look: the colour styles 1 to 5 are numbered in the file name, and the dark
    // one follows under its own name.
    for (int estilo = 1; estilo <= 5; ++estilo) CapturaBarras(estilo, QStringLiteral("UtilKov-estilo%1").arg(estilo));
    CapturaBarras(0, QStringLiteral("UtilKov-oscuro"));
}

// A dialog of the usual controls after the theme: palette of the settings' style (4 with no
// settings file), tinted accept and cancel buttons, frames, a tab, a grid.
TEST(Ventanas, DialogoConTema) {
    QDialog d;
    d.setObjectName(QStringLiteral("FrmCotizacion"));
    d.setWindowTitle(QStringLiteral("Cotización de moneda"));
    d.resize(460, 330);
    auto* marco = new QGroupBox(QStringLiteral("Moneda"), &d);
    // The controls carry the names they have on real forms, so the theme meets the same kind of
    // dialog it has to style in the program.
    marco->setObjectName(QStringLiteral("Frame1"));
    marco->setGeometry(12, 10, 436, 96);
    auto* l1 = new QLabel(QStringLiteral("Cotización"), marco);
    l1->setObjectName(QStringLiteral("Label1"));
    l1->setGeometry(14, 28, 90, 22);
    auto* t1 = new QLineEdit(QStringLiteral("1.095,50"), marco);
    t1->setObjectName(QStringLiteral("txtfields"));
    t1->setGeometry(110, 28, 120, 24);
    auto* c1 = new QComboBox(marco);
    c1->setObjectName(QStringLiteral("CmbMoneda"));
    c1->addItems({QStringLiteral("DOLAR"), QStringLiteral("EURO")});
    c1->setGeometry(246, 28, 170, 24);
    auto* k1 = new QCheckBox(QStringLiteral("Aplicar a todas las líneas"), marco);
    k1->setObjectName(QStringLiteral("ChkTodas"));
    k1->setGeometry(14, 62, 250, 22);
    auto* pestanas = new QTabWidget(&d);
    pestanas->setObjectName(QStringLiteral("SSTab1"));
    pestanas->setGeometry(12, 114, 436, 160);
    auto* grilla = new QTableWidget(3, 3);
    grilla->setObjectName(QStringLiteral("MSFlexGrid1"));
    grilla->setHorizontalHeaderLabels({QStringLiteral("Fecha"), QStringLiteral("Moneda"), QStringLiteral("Cotización")});
    const char* filas[][3] = {{"12/12/2026", "DOLAR", "1.090,00"}, {"13/12/2026", "DOLAR", "1.093,25"}, {"14/12/2026", "DOLAR", "1.095,50"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) grilla->setItem(r, c, new QTableWidgetItem(QString::fromUtf8(filas[r][c])));
    pestanas->addTab(grilla, QStringLiteral("Historial"));
    // This page stays behind the first tab and has a frame of its own, so the theme is also
    // applied to controls that are not visible at that moment.
    auto* otra = new QWidget;
    auto* enPestana = new QGroupBox(QStringLiteral("Dentro de la pestaña"), otra);
    enPestana->setObjectName(QStringLiteral("Frame2"));
    enPestana->setGeometry(8, 8, 300, 80);
    pestanas->addTab(otra, QStringLiteral("Opciones"));
    auto* grabar = new QPushButton(QStringLiteral("&Grabar"), &d);
    grabar->setObjectName(QStringLiteral("CmdGrabar"));
    grabar->setGeometry(130, 288, 100, 30);
    auto* buscar = new QPushButton(QStringLiteral("Buscar"), &d);
    buscar->setObjectName(QStringLiteral("CmdBuscar"));
    buscar->setGeometry(240, 288, 100, 30);
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), &d);
    cancelar->setObjectName(QStringLiteral("CmdCancelar"));
    cancelar->setGeometry(350, 288, 100, 30);
    // Called when the controls exist and have their names and captions, and before the dialog is
    // shown, so that it appears already themed.
    AplicaEstiloFormulario(&d, true, -1);
    AsignaIconoFormulario(&d);
    d.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(gEstiloFormulario, 4);
    // The palette colour is turned into the packed number used by RGB(), so the two sides can be
    // compared. Accept is green here and cancel, below, is red.
    EXPECT_EQ(controles::ColorAVB(grabar->palette().color(QPalette::Button)), controles::RGB(123, 187, 138));
    EXPECT_EQ(controles::ColorAVB(cancelar->palette().color(QPalette::Button)), controles::RGB(206, 131, 132));
    EXPECT_FALSE(d.windowIcon().isNull());
    Captura(d, QStringLiteral("Dialogo-tema"));
}

// The entry window loaded and shown at the size of its pictures.
void AbreEntrada(FrmMvVentas& f) {
    // The start parameter goes in before Form_Load, which does the loading; set afterwards it
    // would come too late.
    f.parametros.pLlamadaInterna = true;
    f.Form_Load();
    // A fixed size after loading keeps positions and pictures comparable between runs and lets
    // SinSuperposiciones judge the same layout.
    f.resize(1240, 780);
    f.show();
    QCoreApplication::processEvents();
}

// The entry window as it opens on the demo company: an empty order in header entry.
TEST_F(VentanasConDatos, EntradaDeVentas) {
    // The session comes first, since the window reads the user, the unit and the customer title
    // while it loads.
    SesionDeCaja();
    {
        FrmMvVentas f;
        AbreEntrada(f);
        // Asked first, because the checks below mean little on a window whose loading stopped
        // halfway.
        EXPECT_TRUE(f.corrida.cargaCompleta);
        EXPECT_EQ(f.windowTitle(), "NOTAS DE PEDIDO/PRESUPUESTOS PROFORMA");
        // Only the first 15 characters are compared, the length of "Nota de Pedidos"; the entries
        // of this list go on after the name, with the document's code at the end.
        EXPECT_EQ(f.Controles().CmbTC->currentText().left(15), "Nota de Pedidos");
        // The account box opens with the customer title of the session, "CLI", so the user goes on
        // typing from there.
        EXPECT_EQ(f.Cabecera().Caja("CUENTA")->text(), "CLI");
        EXPECT_TRUE(f.Cabecera().Caja("CUENTA")->isEnabled());
        // The name stays closed while no customer is accepted; the account box is the way into the
        // header.
        EXPECT_FALSE(f.Cabecera().Caja("NOMBRE")->isEnabled());
        // Header above the grids, the side bar left of both.
        EXPECT_LT(f.Controles().FrmEnc->mapTo(&f, QPoint()).y(), f.Controles().SSTab1->mapTo(&f, QPoint()).y());
        EXPECT_LT(f.Controles().UtilKov1->mapTo(&f, QPoint()).x(), f.Controles().FrmEnc->mapTo(&f, QPoint()).x());
        SinSuperposiciones(f);
        Captura(f, QStringLiteral("FrmMvVentas-inicio"));
        f.hide();
    }
}

}  // namespace

namespace {

TEST(Ventanas, TotalesDelComprobante) {
    VentanaTotalesSustituta f;
    // Amounts are read from text, so that no binary fraction comes into the comparison of the
    // total. The text uses a decimal point and must be a valid amount, because the result is taken
    // out directly.
    const auto D = [](const char* t) { return *Currency::DesdeTexto(QString::fromLatin1(t)); };
    f.pParcial = D("1250");
    f.pNetoGravado = D("1250");
    f.pImporteIVA = D("262.5");
    f.pAlicIVA = QStringLiteral("21,00");
    f.pPercepcionIBrutos = D("31.25");
    // Adds up the fields set above, so it has to come after them; pTotal, checked below, is its
    // result.
    f.ObtieneTotales(false);
    f.HabilitaCampo(QStringLiteral("AlicIva2"), false);
    f.resize(f.sizeHint());
    f.show();
    SinSuperposiciones(f);
    EXPECT_EQ(f.pTotal, D("1543.75"));
    Captura(f, QStringLiteral("VentanaTotalesSustituta"));
}

}  // namespace

namespace {

// The totals and payment window with the demo's payment means: both tabs.
TEST_F(VentanasConDatos, TotalesYMediosDePago) {
    const auto D = [](const char* t) { return *Currency::DesdeTexto(QString::fromLatin1(t)); };
    gCantidadDecimales = QStringLiteral("2");
    FrmMvVentasTotales f;
    // The net amount is entered in several fields that must agree: here it is all goods, so goods
    // and net are 1250 and services are 0. A change to one of them needs the others changed too.
    f.pParcial = f.pRepuestosSinIVA = D("1250");
    f.pServiciosSinIVA = D("0");
    f.pNetoGravado = f.pNetoGravado1 = f.pNetoGravadoInsumos = D("1250");
    f.pImporteIVA = D("262.5");
    f.pAlicIVA = QStringLiteral("21,00");
    f.pCondicionIVA = QStringLiteral("1");
    f.pPercepcionIBrutos = D("31.25");
    f.pEsFacturaContado = true;
    // Loading comes after the amounts, as it is what carries them into the boxes and prepares the
    // payment means.
    f.Form_Load();
    f.SSTab1->setCurrentIndex(0);
    f.show();
    // Covers the first tab. The controls of the payment tab are hidden at this point, and hidden
    // ones are not compared.
    SinSuperposiciones(f);
    Captura(f, QStringLiteral("FrmMvVentasTotales-totales"));
    f.SSTab1->setCurrentIndex(1);
    FlexGrid& g = *f.MSFlexGrid2;
    const char* lineas[][4] = {{"EF", "CAJA PESOS", "", "500"}, {"TJ", "TARJETAS DE CREDITO", "", "600"}};
    // One header row and two payments; row 0 is the header, so payment r goes to row r + 1.
    g.SetRows(3);
    for (int r = 0; r < 2; ++r) {
        g.SetTextMatrix(r + 1, 0, QString::fromLatin1(lineas[r][0]));
        g.SetTextMatrix(r + 1, 1, QString::fromLatin1(lineas[r][1]));
        // Column 7 holds the amount paid.
        g.SetTextMatrix(r + 1, 7, QString::fromLatin1(lineas[r][3]));
    }
    // The cells were written directly, without the editor that would recalculate, so the balance
    // is asked for here. 1543.75 - 500 - 600 leaves 443.75 to pay, shown as "Faltante".
    f.MuestraVuelto();
    EXPECT_EQ(f.lblVuelto->text(), QStringLiteral("Faltante: 443,75"));
    Captura(f, QStringLiteral("FrmMvVentasTotales-pagos"));
    f.hide();
}

}  // namespace


namespace {

// The cost-centre confirmation of a stock entry line on the demo's distributed account.
TEST_F(VentanasConDatos, ConfirmacionDeCentrosDeCosto) {
    gCantidadDecimales = QStringLiteral("2");
    FrmConfirmaCCosto f;
    // Loads the account's distribution for an amount of 1250.50. The test stops if it reports
    // nothing loaded, since the grid read below would not have its rows.
    ASSERT_TRUE(f.CargarCcostos(QStringLiteral("5.2.01"), *Currency::DesdeTexto(QStringLiteral("1250.5")), QString(), QString()));
    f.LblTitulo->setText(QStringLiteral("RM 0001-00000010 R"));
    f.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Confirmación de Centros de Costo"));
    EXPECT_EQ(f.FgCCosto->TextMatrix(2, 2), QStringLiteral("REPARTO"));
    // Every column readable: the description column takes what the others leave.
    for (int c = 0; c < 5; ++c) EXPECT_GT(f.FgCCostoVista->columnWidth(c), 30) << c;
    // The columns together may pass the visible width by at most 30 pixels, so a column that grows
    // must take its room from the others.
    EXPECT_LE(f.FgCCostoVista->horizontalHeader()->length(), f.FgCCostoVista->viewport()->width() + 30);
    SinSuperposiciones(f);
    Captura(f, QStringLiteral("FrmConfirmaCCosto"));
}

}  // namespace


namespace {

// Lines typed on the demo order, the price editor open over the third line.
TEST_F(VentanasConDatos, LineasConElEditorAbierto) {
    SesionDeCaja();
    {
        FrmMvVentas f;
        AbreEntrada(f);
        // The cell opened below is a price, which needs this right. It is given after loading, on
        // the window's own user object, so the demo user's stored rights stay as they are.
        f.Usuario().FijaDerecho(&DerechosUsuario::ModificaPrecio, true);
        f.Controles().SSTab1->setCurrentIndex(1);
        FlexGrid& g = *f.Controles().MSFlexGrid2;
        // Types as a user does: the first character goes to the grid, which opens the editor with
        // it, the rest goes to the editor, and Return accepts. For a single character the rest is
        // empty and the middle step types nothing.
        auto escribe = [&](const QString& t) {
            QTest::keyClicks(f.Controles().VistaGrid2, t.left(1));
            QTest::keyClicks(f.Controles().txtEdit2, t.mid(1));
            QTest::keyClick(f.Controles().txtEdit2, Qt::Key_Return);
        };
        g.SetRow(1);
        g.SetCol(0);
        // Codes and quantities alternate because Return moves from the code to the quantity and
        // from there to the next line, so these six texts fill rows 1 to 3. An article that stops
        // elsewhere would shift all the texts after it.
        for (const char* t : {"ART0001", "3", "ART0002", "1", "ART0003", "2"}) escribe(QString::fromLatin1(t));
        g.SetRow(3);
        g.SetCol(17);
        QTest::keyClick(f.Controles().VistaGrid2, Qt::Key_Return);  // opens the price editor with its text
        QCoreApplication::processEvents();
        EXPECT_TRUE(f.Controles().txtEdit2->isVisible());
        // The editor must open with the cell's price, so that accepting it untouched keeps the
        // value. Column 17 is the unit price.
        EXPECT_EQ(f.Controles().txtEdit2->text(), g.TextMatrix(3, 17));
        Captura(f, QStringLiteral("FrmMvVentas-lineas"));
        f.hide();
    }
}

// Checks the unit question with a long article name, at the size the window asks for; a caption
// that does not fit would show up as an overlap or in the picture.
TEST(Ventanas, PideEquivalencia) {
    FrmPideEquivalencia f;
    f.lblArticulo->setText(QStringLiteral("ART0001 - TORNILLO AUTOPERFORANTE 3/16"));
    f.txtUD->setText(QStringLiteral("CJ"));
    f.txtEquiv->setText(QStringLiteral("12"));
    f.resize(f.sizeHint());
    f.show();
    SinSuperposiciones(f);
    Captura(f, QStringLiteral("FrmPideEquivalencia"));
}

}  // namespace


namespace {

// The lots of a demo article in warehouse 9, request 7 distributed over them.
TEST_F(VentanasConDatos, LotesYSeriesConStock) {
    // Numbers the stock rows, which share one document number; without it they would be rows with
    // the same key data.
    int secuencia = 0;
    // The lots hold 5, 8 and 12 units. The quantity is used twice in the statement because the row
    // is in its base unit, so both quantity columns are equal; arg() replaces both marks at once.
    for (const auto& [lote, cantidad] : {std::pair{"L-2026-031", 5}, std::pair{"L-2026-044", 8}, std::pair{"L-2026-102", 12}})
        Ejecuta(QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDDEPOSITO, IDARTICULO, IDUNIDAD, "
                               "CANTIDAD, CANTIDADUD, IDUNIDADBASE, NROLOTE, ANULADO) VALUES ('SI', '000199990001X', 0, %1, '   9', "
                               "'ART0001', 'UN', %2, %2, 'UN', '%3', 0)")
                    .arg(++secuencia)
                    .arg(cantidad)
                    .arg(QLatin1String(lote)));
    FrmCargaLotesySeries f;
    f.Cantidad = 7;
    f.Articulo = QStringLiteral("ART0001");
    f.EsConsultaDeSerieLote = true;
    f.EsLote = true;
    f.Deposito = QStringLiteral("   9");
    // Reads the stock and spreads the request over it, so quantity, article, warehouse and kind
    // must be set before. No amounts are typed by the test.
    f.CargaDatos();
    f.FijaEtiqueta(QStringLiteral("ART0001 - TORNILLO AUTOPERFORANTE 3/16"));
    f.show();
    QCoreApplication::processEvents();
    // The warehouse appears in the title as it was given, padded, which explains the four blanks
    // after the colon.
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Números de Lote (Deposito:    9)"));
    // The request of 7 takes the 5 units of the first lot, and the 2 that are missing come from
    // the second, in row 2.
    EXPECT_EQ(f.MSFlexGrid1->TextMatrix(2, 3), QStringLiteral("2"));
    for (int c = 0; c < 4; ++c) EXPECT_GT(f.MSFlexGrid1Vista->columnWidth(c), 20) << c;
    SinSuperposiciones(f);
    Captura(f, QStringLiteral("FrmCargaLotesySeries"));
}

// The demo positions of warehouse 1 holding two lots of an article, request 10 proposed over them.
TEST_F(VentanasConDatos, PosicionesYLotesConStock) {
    int secuencia = 0;
    // Balances of 4, 3, 8 and 2 units. The last has neither position nor lot and is stored with
    // NULLs, to show that such stock also gets a row.
    const struct {
        const char* posicion;
        const char* lote;
        int cantidad;
    } saldos[] = {{"P1", "L-2026-031", 4}, {"P11", "L-2026-031", 3}, {"P2", "L-2026-044", 8}, {nullptr, nullptr, 2}};
    // The quotes are part of the arguments and not of the statement, because a missing lot or
    // position must arrive as NULL and not as the text 'NULL'.
    for (const auto& s : saldos)
        Ejecuta(QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDDEPOSITO, IDARTICULO, IDUNIDAD, "
                               "CANTIDAD, CANTIDADUD, IDUNIDADBASE, NROLOTE, IDPOSICION, ANULADO) VALUES ('SI', '000199990002X', 0, %1, "
                               "'   1', 'ART0001', 'UN', %2, %2, 'UN', %3, %4, 0)")
                    .arg(++secuencia)
                    .arg(s.cantidad)
                    .arg(s.lote ? QStringLiteral("'%1'").arg(QLatin1String(s.lote)) : QStringLiteral("NULL"),
                         s.posicion ? QStringLiteral("'%1'").arg(QLatin1String(s.posicion)) : QStringLiteral("NULL")));
    FrmLoteyPosicion f;
    f.Cantidad1 = 10;
    f.EsPosicion = true;
    f.EsLote = true;
    f.IUNIDAD = QStringLiteral("UN");
    f.Articulo = QStringLiteral("ART0001");
    // Given without padding, although the rows are stored under "   1": the window has to find
    // them all the same.
    f.Deposito = QStringLiteral("1");
    f.CargaDatos();
    f.FijaEtiqueta(QStringLiteral("ART0001"));
    f.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Posiciones y Lotes (Deposito: 1)"));
    // The header and one row for each of the four balances, the one without position included.
    EXPECT_EQ(f.MSFlexGrid1->Rows(), 5);
    // The request of 10 is filled in order: 4 from the first row, 3 from the second, and the
    // remaining 3 out of the 8 in the third.
    EXPECT_EQ(f.MSFlexGrid1->TextMatrix(3, 4), QStringLiteral("3"));
    for (int c = 0; c < 5; ++c) EXPECT_GT(f.MSFlexGrid1Vista->columnWidth(c), 20) << c;
    SinSuperposiciones(f);
    Captura(f, QStringLiteral("FrmLoteyPosicion"));
}

// A run of two supplier debit notes, the first one generated.
TEST(Ventanas, ComprobantesPorLote) {
    // After the leading word come records of fixed width: type in 4 characters, number in 13,
    // account in 15. The first account is filled up to 15 so that the second record starts in its
    // place; the last one needs no filling.
    gParametroAdicional = QStringLiteral("DebitosProveedoresNC  000100000011A") + QStringLiteral("PRO00001").leftJustified(15) +
                          QStringLiteral("NC  000100000012APRO00002");
    // The constructor takes the run from the global, so the global is set before this line. It is
    // emptied right after, or the next window to read it would find this run.
    FrmCpteXLote f;
    gParametroAdicional.clear();
    // Fills the first row with a type and number, as if its debit note had been made, so the
    // picture shows one finished row and one still waiting.
    f.MSFlexGrid2->SetTextMatrix(1, 0, QStringLiteral("ND"));
    f.MSFlexGrid2->SetTextMatrix(1, 1, QStringLiteral("000100000045A"));
    f.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.MSFlexGrid1->Rows(), 3);
    SinSuperposiciones(f);
    Captura(f, QStringLiteral("FrmCpteXLote"));
}

}  // namespace


namespace {

// The header with a customer chosen by its code, as a new user does it: the alerts shown, the
// header filled from the account, the due date and the classification strip, the document
// numbered and the window in line entry.
TEST_F(VentanasConDatos, EntradaConClienteElegido) {
    SesionDeCaja();
    {
        FrmMvVentas f;
        AbreEntrada(f);
        QLineEdit* cuenta = f.Cabecera().Caja(QStringLiteral("CUENTA"));
        // The focus goes to the account before its text is set, so that Return arrives at the box
        // in use and is handled as the user's acceptance.
        cuenta->setFocus();
        QCoreApplication::processEvents();
        // The document date is fixed because the due date is counted from it; with today's date
        // the expected label would change daily.
        f.Cabecera().FijaCaja(QStringLiteral("Fecha"), QStringLiteral("14/12/2026"));
        cuenta->setText(QStringLiteral("CLA00001"));
        // The answer to the alert is queued before the key is pressed, because the message opens
        // and waits inside that key press.
        guion->Responde(dlg::vbOK);
        QTest::keyClick(cuenta, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(guion->textos().size(), 1);
        EXPECT_TRUE(guion->textos().value(0).startsWith(QStringLiteral("El cliente tiene alertas : ")));
        EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("Nombre")), "PINTURERIA COLORES S.A.");
        EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("DOMICILIO")), "LAVALLE 1200");
        EXPECT_FALSE(f.Cabecera().TextoCaja(QStringLiteral("NUMERO")).isEmpty());
        // 28 days after 14/12/2026: 17 to the end of December and 11 in January.
        EXPECT_EQ(f.Controles().lblDescVencimiento->text(), "11/01/2027");
        // An open seller box shows that the header went on to the next stage once the customer was
        // accepted.
        EXPECT_TRUE(f.Cabecera().Caja(QStringLiteral("IdVendedor"))->isEnabled());
        EXPECT_EQ(f.Controles().LblClasificacion->palette().color(QPalette::Window), QColor(255, 0, 0));
        SinSuperposiciones(f);
        Captura(f, QStringLiteral("FrmMvVentas-cliente"));
        f.hide();
    }
}

}  // namespace


namespace {

// A bar code scanned and a quantity typed with real keys: the line priced from the list.
TEST_F(VentanasConDatos, LineaPorCodigoDeBarras) {
    SesionDeCaja();
    {
        FrmMvVentas f;
        AbreEntrada(f);
        f.Controles().SSTab1->setCurrentIndex(1);
        FlexGrid& g = *f.Controles().MSFlexGrid2;
        auto escribe = [&](const QString& t) {
            QTest::keyClicks(f.Controles().VistaGrid2, t.left(1));
            QTest::keyClicks(f.Controles().txtEdit2, t.mid(1));
            QTest::keyClick(f.Controles().txtEdit2, Qt::Key_Return);
        };
        g.SetRow(1);
        g.SetCol(0);
        // Two lines in code and quantity pairs. The first code is a bar code, which the window
        // replaces by the article's own code, so row 1 shows ART0002 and not what was typed.
        for (const char* t : {"7791234000029", "2", "REM001", "1"}) escribe(QString::fromLatin1(t));
        EXPECT_EQ(g.TextMatrix(1, 0), "ART0002");
        EXPECT_EQ(g.TextMatrix(1, 8), "2,00");
        EXPECT_EQ(g.TextMatrix(1, 1), "TORNILLO AUTOPERFORANTE 1/4");
        // A price of zero would let the next check pass without proving anything, since 0 x 2 is
        // also 0.
        EXPECT_GT(Utilidades::ValorMoneda(g.TextMatrix(1, 17)), Currency{});
        // Column 18 is the line's amount: the unit price of column 17 times the 2 units typed.
        EXPECT_EQ(Utilidades::ValorMoneda(g.TextMatrix(1, 18)), Utilidades::ValorMoneda(g.TextMatrix(1, 17)) * 2.0);
        EXPECT_EQ(g.TextMatrix(2, 0), "REM001");
        Captura(f, QStringLiteral("FrmMvVentas-articulos"));
        f.hide();
    }
}

// The article's variants are loaded from the code, the warehouse and the quantity to distribute,
// so the three are set before Form_Load.
TEST_F(VentanasConDatos, MatrizDeTalles) {
    FrmSexoTalleColor f;
    f.pArticulo = QStringLiteral("REM001");
    f.DepositoBuscado = QStringLiteral("   1");
    f.pCantOriginal = 3;
    f.Form_Load();
    // Three variants and the empty row after them.
    ASSERT_EQ(f.MSFlexGrid1->rowCount(), 4);
    // The rows of this table count from 0 with the header apart. The quantities entered, 2 and 1,
    // add up to the 3 units asked for.
    f.MSFlexGrid1->item(0, FrmSexoTalleColor::kColCantidad)->setText(QStringLiteral("2"));
    f.MSFlexGrid1->item(2, FrmSexoTalleColor::kColCantidad)->setText(QStringLiteral("1"));
    f.show();
    QCoreApplication::processEvents();
    Captura(f, QStringLiteral("FrmSexoTalleColor"));
}

TEST_F(VentanasConDatos, DespachoYDatosDeTarea) {
    FrmDespacho d;
    d.Despacho = QStringLiteral("24001IC04123456A");
    d.Origen = QStringLiteral("2");
    d.Aduana = QStringLiteral("BUENOS AIRES");
    // The box texts come from the fields set above, so loading follows them; the size is asked for
    // afterwards, when the content is known.
    d.Form_Load();
    d.resize(d.sizeHint());
    d.show();
    SinSuperposiciones(d);
    Captura(d, QStringLiteral("FrmDespacho"));
    FrmDatosAdicTareas t;
    t.CodigoTarea = QStringLiteral("   1");
    t.Descripcion = QStringLiteral("INSTALACION");
    // Rich text with the features a task note may bring: centred bold, a colour, underline,
    // bullets and accents written as codes of the 1252 code page, where \'f3 is an o with an
    // accent.
    t.DatosAdicionales = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset2 Symbol;}}\n"
        "{\\colortbl ;\\red192\\green0\\blue0;}\n\\viewkind4\\uc1\\pard\\qc\\f0\\fs24\\b Instalaci\\'f3n del equipo\\par\n"
        "\\pard\\fs20\\b0 Llevar \\cf1\\ul escalera\\cf0\\ulnone  y:\\par\n"
        "\\pard{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}\\fi-360\\li360 ca\\'f1os de 1/2\\par\n"
        "\\pard{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}\\fi-360\\li360\\i llaves del dep\\'f3sito\\par\n}\n");
    t.FechaEstInicio = QStringLiteral("15/12/2026");
    t.IdTecnico = QStringLiteral("1");
    t.Form_Load();
    // The technician was set in code, so his box is validated by hand, as leaving it would do.
    t.CampoValida(t.Caja(QStringLiteral("IdTecnico")));
    t.show();
    Captura(t, QStringLiteral("FrmDatosAdicTareas"));
}

}  // namespace


namespace {

// The payment tab with a line of each kind: cash, a card in 3 instalments with its surcharge,
// a third-party cheque and dollars at their rate.
TEST_F(VentanasConDatos, PagosDeCadaClase) {
    // Reads an exact amount from text with a decimal point. The cells of the grid further down use
    // a decimal comma instead, as a user types them.
    const auto D = [](const char* t) { return *Currency::DesdeTexto(QString::fromLatin1(t)); };
    gCantidadDecimales = QStringLiteral("2");
    FrmMvVentasTotales f;
    f.pParcial = f.pRepuestosSinIVA = D("10000");
    f.pNetoGravado = f.pNetoGravado1 = f.pNetoGravadoInsumos = D("10000");
    f.pImporteIVA = D("2100");
    f.pAlicIVA = QStringLiteral("21,00");
    f.pEsFacturaContado = true;
    f.Form_Load();
    f.SSTab1->setCurrentIndex(1);
    f.show();
    FlexGrid& g = *f.MSFlexGrid2;
    // code, description, bank code, bank, serie, number, due date, amount, clearing, ..., instalments (11), obs (13), currency (16), rate (17)
    const QStringList lineas[] = {
        {"EF", "CAJA PESOS", "", "", "", "", "", "2000"},
        {"VI", "TARJETA VISA", "", "", "", "", "", "4400"},
        {"CH", "CHEQUES DE TERCEROS", "11", "BANCO DE LA NACION ARGENTINA", "A", "123456", "20/12/2026", "3000", "48"},
        {"US", "CAJA DOLARES", "", "", "", "", "", "3128,25"},
    };
    g.SetRows(5);
    // Lists of different length are allowed: a short one leaves the rest of its row as the grid
    // made it. Row 0 is the header, so line r goes to row r + 1.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < lineas[r].size(); ++c) g.SetTextMatrix(r + 1, c, lineas[r][c]);
    g.SetTextMatrix(2, colmp::Cuotas, QStringLiteral("3"));
    // The surcharge is kept in the card line's observations behind an "@". The line's 4400 are
    // 4000 of the sale and these 400.
    g.SetTextMatrix(2, colmp::Observaciones, QStringLiteral("@400"));
    g.SetTextMatrix(4, colmp::Moneda, QStringLiteral("2"));
    // The line's amount is already in local currency: 3 dollars x 1042,75 = 3128,25.
    g.SetTextMatrix(4, colmp::Cotizacion, QStringLiteral("1042,75"));
    // Goes over the lines and recalculates, which is also what brings the card's surcharge of 400
    // into its own box.
    f.MuestraVuelto();
    EXPECT_EQ(f.TxtImporteRecargo->text(), QStringLiteral("400,00"));
    Captura(f, QStringLiteral("FrmMvVentasTotales-pagos-clases"));
    f.hide();
}

// Adds two perceptions through the window's own boxes, one with decimals and one without, as a
// user would enter them one after the other.
TEST_F(VentanasConDatos, PercepcionesPorProvincia) {
    FrmCargaPercepciones f;
    f.show();
    QCoreApplication::processEvents();
    for (const auto& [provincia, importe] : {std::pair{"SANTA FE", "125,50"}, std::pair{"CORDOBA", "80"}}) {
        // Looked up by the start of the name, so that an entry with more text after it is still
        // found. The province is chosen before the amount, and the handler then takes both.
        f.CmbProvincias->setCurrentIndex(f.CmbProvincias->findText(QString::fromLatin1(provincia), Qt::MatchStartsWith));
        f.txtImporte->setText(QString::fromLatin1(importe));
        // The picture that adds the row is not pressed with the mouse; its handler is called
        // directly.
        f.imgAgregar_Click();
    }
    SinSuperposiciones(f);
    Captura(f, QStringLiteral("FrmCargaPercepciones"));
}

}  // namespace

#include <QTreeWidget>

#include "printing/FrmDetalleSaldoAnterior.h"
#include "dialogs/FrmUnegocio.h"
#include "dialogs/Frm_LoginV.h"
#include "dialogs/VisorConsulta.h"
#include "entry/startup/VentanaDeFrm.h"

namespace {

// A counter invoice's header filled by keyboard from a demo customer, the descriptions of its
// codes beside the boxes.
TEST_F(VentanasConDatos, FacturaDeMostradorConDescripciones) {
    SesionDeCaja();
    {
        FrmMvVentas f;
        AbreEntrada(f);
        // The type is added to the list before it is looked up by its code, because the index
        // asked for in the next line exists only then.
        f.Modos().AgregaTipo(QStringLiteral("Factura Contado"), QStringLiteral("FC-C"));
        f.Controles().CmbTC->setCurrentIndex(f.Modos().ObtieneIndexTC(QStringLiteral("FC-C")));
        QLineEdit* cuenta = f.Cabecera().Caja(QStringLiteral("CUENTA"));
        cuenta->setFocus();
        QCoreApplication::processEvents();
        f.Cabecera().FijaCaja(QStringLiteral("Fecha"), QStringLiteral("14/12/2026"));
        cuenta->setText(QStringLiteral("CLI00001"));
        // Four answers wait for whatever notices this customer brings up; how many are used is not
        // checked here, unlike in the tests that compare the messages.
        for (int i = 0; i < 4; ++i) guion->Responde(dlg::vbOK);
        QTest::keyClick(cuenta, Qt::Key_Return);
        QCoreApplication::processEvents();
        f.Menus().VerRelacion();
        EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("Nombre")), "FERRETERIA EL TORNILLO S.R.L.");
        bool provincia = false;
        // The labels are searched by text instead of by index, so the test does not depend on
        // which one belongs to the province.
        for (QLabel* l : f.Controles().lblDesc)
            if (l->text() == u"Santa Fe") provincia = true;
        EXPECT_TRUE(provincia);
        EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral("FACTURA CONTADO")));
        // The type list shows each entry whole, down to the code at its end ("FC-C", not "FC").
        QCoreApplication::processEvents();
        for (int i = 0; i < f.Controles().CmbTC->count(); ++i) {
            // The style is asked for the part of the list box that holds the text, without the
            // arrow and the frame. Comparing with the full width of the control would accept a
            // text that is cut off.
            QStyleOptionComboBox o;
            o.initFrom(f.Controles().CmbTC);
            o.currentText = f.Controles().CmbTC->itemText(i);
            const QRect campo = f.Controles().CmbTC->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, f.Controles().CmbTC);
            EXPECT_GE(campo.width(), f.Controles().CmbTC->fontMetrics().horizontalAdvance(o.currentText)) << o.currentText.toStdString();
        }
        Captura(f, QStringLiteral("FrmMvVentas-factura-contado"));
        f.hide();
    }
}

// The account is set before loading, and the demo customer must have two pending items. The rest
// of the test measures the columns of both lists in the same way.
TEST_F(VentanasConDatos, DetalleDeSaldos) {
    SesionDeCaja();
    FrmDetalleSaldoAnterior d;
    d.pCuenta = QStringLiteral("CLI00001");
    d.Form_Load();
    d.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(d.LvwPendientes->topLevelItemCount(), 2);
    EXPECT_EQ(d.windowTitle(), "Detalle de Saldos");
    // Every column whole: as wide as its texts and the header, all inside the list.
    for (QTreeWidget* l : {d.LvwPendientes, d.LvwCreditos}) {
        // Sums the columns while they are checked, since widening one of them to fit its text can
        // push the last one out of view.
        int total = 0;
        for (int c = 0; c < l->columnCount(); ++c) {
            EXPECT_GE(l->columnWidth(c), l->header()->sectionSizeHint(c)) << l->objectName().toStdString() << c;
            for (int i = 0; i < l->topLevelItemCount(); ++i)
                EXPECT_GE(l->columnWidth(c), l->fontMetrics().horizontalAdvance(l->topLevelItem(i)->text(c)))
                    << l->objectName().toStdString() << c;
            total += l->columnWidth(c);
        }
        // The sum is compared with the visible area, so that the list needs no sideways scrolling.
        EXPECT_LE(total, l->viewport()->width()) << l->objectName().toStdString();
    }
    Captura(d, QStringLiteral("FrmDetalleSaldoAnterior"));
}

TEST_F(VentanasConDatos, CambioDeUnidadDeNegocio) {
    SesionDeCaja();
    gUsuarioLogeado = QStringLiteral("SUPERVISOR");  // a central administrator: every unit
    FrmUnegocio u;
    // The document type is set before loading, as are the inputs of the other dialogs.
    u.TCpte = QStringLiteral("NP");
    u.Form_Load();
    u.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(u.windowTitle(), "Cambiar Unidad de Negocio");
    SinSuperposiciones(u);
    Captura(u, QStringLiteral("FrmUnegocio"));
}

// Picks the third and last of the demo's users and types a password without confirming, so the
// session's user is not changed by this test.
TEST_F(VentanasConDatos, CambioDeUsuario) {
    SesionDeCaja();
    Frm_LoginV v;
    v.LstUsuarios->setCurrentRow(2);
    v.txtContrasenia->setText(QStringLiteral("vendedor"));
    v.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(v.windowTitle(), "Introduzca contraseña");
    EXPECT_EQ(v.LstUsuarios->count(), 3);
    SinSuperposiciones(v);
    Captura(v, QStringLiteral("Frm_LoginV"));
}

TEST_F(VentanasConDatos, VisorDeListaDePrecios) {
    SesionDeCaja();
    VisorConsulta v;
    v.setWindowTitle(QStringLiteral("Lista de Precios LISTA GENERAL"));
    // The viewer takes any query and builds its columns from it; the nine fields here are wide
    // enough to show how it shares out the room.
    v.Carga(QStringLiteral("SELECT IDARTICULO,DESCRIPCIONARTICULO,CUENTAPROVEEDOR,COSTO,PRECIO1,PRECIO2,PRECIO3,PRECIO4,"
                           "PRECIO5 FROM VT_MA_PRECIOS_ARTICULOS WHERE IDLISTA = '   1' AND TIPOLISTA = 'V'"));
    v.LblTexto->hide();
    v.show();
    QCoreApplication::processEvents();
    // The picture is worth taking only if the demo has prices in list 1, so an empty result is
    // reported.
    EXPECT_GT(v.Lista->rowCount(), 0);
    Captura(v, QStringLiteral("VisorConsulta"));
}

}  // namespace


namespace {

// The article lookup's multiple selection: three ticked articles become three lines, each
// validated and priced, with the grid's model consistent all along.
TEST_F(VentanasConDatos, SeleccionMultipleDeArticulos) {
    SesionDeCaja();
    {
        FrmMvVentas f;
        AbreEntrada(f);
        f.Controles().SSTab1->setCurrentIndex(1);
        FlexGrid& g = *f.Controles().MSFlexGrid2;
        // Watches the grid's model from here on and aborts the program at the first signal that
        // does not match its rows, so a faulty insertion is caught where it happens and not by a
        // later check.
        QAbstractItemModelTester probador(&g, QAbstractItemModelTester::FailureReportingMode::Fatal);
        // This mark on the query bar selects the lookup that allows several articles; it is set
        // before the cell is entered.
        controles::FijaTag(f.Controles().TBarTipoConsulta, QStringLiteral("MP"));
        g.SetRow(1);
        g.SetCol(0);
        // Moving the grid's row and column in code does not stand for the user entering the cell,
        // so the entry is run by hand; 2 is the article grid.
        f.Edicion().Grilla_EnterCell(2);
        QStringList marcados;
        // Runs later, inside cmdConsultar. It fills marcados by reference, and the checks after
        // the call compare the lines with it.
        guion->RespondeModal([&](QDialog& d) {
            auto* v = qobject_cast<Lib_FrmCons3*>(&d);
            EXPECT_NE(v, nullptr);
            if (!v) return static_cast<int>(QDialog::Rejected);
            v->show();
            QCoreApplication::processEvents();
            EXPECT_GE(v->Modelo()->rowCount(), 3);
            // Three articles of the price list, scrolled into view as a user would.
            for (int r = 0; r < v->Modelo()->Total() && marcados.size() < 3; ++r) {
                const QString codigo = v->ValorEn(r, QStringLiteral("IDARTICULO")).trimmed();
                // Other codes are passed over, for instance articles whose variants would ask for
                // more data before becoming a line.
                if (!codigo.startsWith(QStringLiteral("ART"))) continue;
                // The model hands out its rows in parts, so the row is brought in before it is
                // ticked; Total() counts those not yet shown as well.
                v->Modelo()->MuestraHasta(r);
                v->Modelo()->FijaTick(r, true);
                marcados << codigo;
            }
            QTest::keyClick(v->ListView1, Qt::Key_Return);
            return d.result();
        });
        // cmdConsultar answers the box noted here, so it must point to the article editor. The
        // editor is emptied so that no text narrows the list.
        f.mCampoActual = f.Controles().txtEdit2;
        f.Controles().txtEdit2->clear();
        f.Teclas().cmdConsultar();
        ASSERT_EQ(marcados.size(), 3) << guion->textos().join("|").toStdString() << controles::Tag(f.Controles().txtEdit2).toStdString();
        for (int r = 0; r < 3; ++r) {
            // The lines keep the order of the ticks, and the first goes to row 1, under the
            // header.
            EXPECT_EQ(g.TextMatrix(r + 1, 0).trimmed(), marcados[r]) << r;
            EXPECT_FALSE(g.TextMatrix(r + 1, 1).trimmed().isEmpty()) << r;
            EXPECT_GT(Utilidades::ValorMoneda(g.TextMatrix(r + 1, 17)), Currency{}) << r << marcados.join(",").toStdString();
        }
        // Row 4 is the free line: three ticks gave three lines and no more.
        EXPECT_TRUE(g.TextMatrix(4, 0).trimmed().isEmpty());
        // The lock held while the lines are being inserted must be gone, or the next normal entry
        // would still be treated as part of the selection.
        EXPECT_FALSE(f.Bloqueos().mSeleccionMultiple);
        EXPECT_TRUE(f.Controles().txtEdit2->text().isEmpty());
        // Cancelled: no line is added.
        guion->RespondeModal([](QDialog& d) {
            d.reject();
            return static_cast<int>(QDialog::Rejected);
        });
        // The field is noted again, as the lookup just finished may have moved on. This time the
        // list is cancelled and the free line must stay empty.
        f.mCampoActual = f.Controles().txtEdit2;
        f.Teclas().cmdConsultar();
        EXPECT_TRUE(g.TextMatrix(4, 0).trimmed().isEmpty());
        f.hide();
    }
}

// The brand panel shown over the article tab of a window in line entry.
FrmMarca& PanelDeMarca(FrmMvVentas& f) {
    // Line entry is opened first, then the article tab, and the check box brings up the panel. The
    // reference returned belongs to the window f and must not outlive it.
    f.Cabecera().DetalleOn(true);
    f.Controles().SSTab1->setCurrentIndex(1);
    f.Controles().ChkMarca->setChecked(true);
    QCoreApplication::processEvents();
    return f.Edicion().Marca();
}

// The brand panel: a brand and the supplier's code find the article, "Agregar" puts it into
// its line with the quantity, and the panel is empty again for the next one.
TEST_F(VentanasConDatos, LineaPorMarcaYCodigoDeProveedor) {
    SesionDeCaja();
    {
        FrmMvVentas f;
        AbreEntrada(f);
        // Line entry, as after an accepted customer; the session's focus colours.
        gColorFondo = 0xC0FFFF;
        gColorLetra = 0;
        FlexGrid& g = *f.Controles().MSFlexGrid2;
        FrmMarca& m = PanelDeMarca(f);
        ASSERT_TRUE(m.isVisible());
        // One character shows no list; two show the matching brands.
        m.TxtMarca_Nombre->setFocus();
        QTest::keyClicks(m.TxtMarca_Nombre, QStringLiteral("AC"));
        // After "AC" the list is still hidden; it opens with the third character, when the text is
        // "ACI".
        EXPECT_FALSE(m.ListBuscaTextual->isVisible());
        QTest::keyClicks(m.TxtMarca_Nombre, QStringLiteral("I"));
        EXPECT_TRUE(m.ListBuscaTextual->isVisible());
        ASSERT_GE(m.ListBuscaTextual->count(), 1);
        // Down goes from the box into the list and Return takes the brand found there, which then
        // replaces the typed letters.
        QTest::keyClick(m.TxtMarca_Nombre, Qt::Key_Down);
        QTest::keyClick(m.ListBuscaTextual, Qt::Key_Return);
        EXPECT_EQ(m.TxtMarca_Nombre->text(), "ACINDAR");
        QTest::keyClicks(m.TxtMarca_CodArtProv, QStringLiteral("PRV-0004"));
        QTest::keyClick(m.TxtMarca_CodArtProv, Qt::Key_Return);
        EXPECT_EQ(m.LblDescArticulo->text(), "TORNILLO AUTOPERFORANTE 3/8");
        // The article is placed in the free line as soon as the supplier's code is accepted,
        // before there is a quantity.
        EXPECT_EQ(g.TextMatrix(1, 0).trimmed(), "ART0004");
        QTest::keyClicks(m.TxtMarca_Cantidad, QStringLiteral("3"));
        Captura(f, QStringLiteral("FrmMvVentas-marca"));
        QTest::keyClick(m.TxtMarca_Cantidad, Qt::Key_Return);
        EXPECT_EQ(vb::Val(g.TextMatrix(1, 8)), 3);
        // The amount follows the quantity just accepted: unit price x 3.
        EXPECT_EQ(Utilidades::ValorMoneda(g.TextMatrix(1, 18)), Utilidades::ValorMoneda(g.TextMatrix(1, 17)) * 3.0);
        // The header, the line just made and one new free line. A fourth row would mean that
        // accepting the quantity placed the article twice.
        EXPECT_EQ(g.Rows(), 3);
        EXPECT_TRUE(m.TxtMarca_Nombre->text().isEmpty());
        EXPECT_TRUE(m.TxtMarca_CodArtProv->text().isEmpty());
        EXPECT_TRUE(m.TxtMarca_Cantidad->text().isEmpty());
        EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(QStringLiteral(" | ")).toStdString();
        // A pair that matches nothing adds nothing and says so; quotes stay data.
        m.TxtMarca_Nombre->setText(QStringLiteral("ACINDAR"));
        m.TxtMarca_CodArtProv->setText(QStringLiteral("X' OR '1'='1"));
        // Texts set in code do not validate themselves, so the code is validated by hand before
        // the button's handler is called.
        m.ValidaMarca_CodArtProv();
        guion->Responde(dlg::vbOK);
        m.CmdAceptarMarca_Click();
        ASSERT_EQ(guion->textos().size(), 1);
        EXPECT_EQ(guion->textos().last(), "No existe el articulo, verifique los datos ingresados");
        EXPECT_EQ(guion->mostrados().last().titulo, "Atencion");
        // The refused pair must not leave a trace in the free line, which is now row 2.
        EXPECT_TRUE(g.TextMatrix(2, 0).trimmed().isEmpty());
        // Both boxes empty: nothing, without message.
        m.TxtMarca_Nombre->clear();
        m.TxtMarca_CodArtProv->clear();
        m.CmdAceptarMarca_Click();
        // The count is still 1, the message of the refused pair: accepting an empty panel is
        // silent.
        EXPECT_EQ(guion->textos().size(), 1);
        // Entering a line shows its brand and supplier code.
        g.SetRow(1);
        // SetRow alone does not fill the panel; entering the cell does, and it reads brand and
        // supplier code back from the line's article.
        f.Edicion().Grilla_EnterCell(2);
        EXPECT_EQ(m.TxtMarca_Nombre->text(), "ACINDAR");
        EXPECT_EQ(m.TxtMarca_CodArtProv->text(), "PRV-0004");
        f.hide();
    }
}

// Leaving the panel's boxes validates them as their accepting keys do, but only when the user
// leaves them: the supplier code finds the article and places its line once, the quantity adds
// it; a refused quantity keeps the panel.
TEST_F(VentanasConDatos, SalirDeLasCajasDelPanelDeMarcaLasValida) {
    SesionDeCaja();
    {
        FrmMvVentas f;
        AbreEntrada(f);
        f.activateWindow();
        // Leaving a box is noticed through focus events, and those need an active window.
        QApplication::setActiveWindow(&f);
        FlexGrid& g = *f.Controles().MSFlexGrid2;
        FrmMarca& m = PanelDeMarca(f);
        ASSERT_TRUE(m.isVisible());
        // Collects the codes of the filled lines from row 1 on. Comparing the whole list shows a
        // line placed twice as well as a missing one.
        const auto lineas = [&] {
            QStringList codigos;
            for (int r = 1; r < g.Rows(); ++r)
                if (!g.TextMatrix(r, 0).trimmed().isEmpty()) codigos << g.TextMatrix(r, 0).trimmed();
            return codigos;
        };
        // A real mouse click gives the focus with the mouse as its reason, which setFocus() does
        // not; the panel tells the two apart.
        const auto clic = [](QWidget* w) {
            QTest::mouseClick(w, Qt::LeftButton);
            QCoreApplication::processEvents();
        };
        // The ways of leaving a box that are compared: by key, by mouse, and by the program moving
        // the focus.
        enum class Salida { Tab, Mouse, Programa };
        struct Caso {
            const char* nombre;
            Salida salida;
            bool valida;
        };
        const QList<Caso> casos = {
            {"Tab", Salida::Tab, true}, {"mouse", Salida::Mouse, true}, {"el programa mueve el foco", Salida::Programa, false}};
        QStringList esperadas;
        // The cases share one window, so the lines add up: ART0004 once after Tab, twice after the
        // mouse, and still twice after the program's move.
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nombre);
            m.TxtMarca_Nombre->setText(QStringLiteral("ACINDAR"));
            clic(m.TxtMarca_CodArtProv);
            ASSERT_TRUE(m.TxtMarca_CodArtProv->hasFocus());
            QTest::keyClicks(m.TxtMarca_CodArtProv, QStringLiteral("PRV-0004"));
            if (c.salida == Salida::Tab)
                QTest::keyClick(m.TxtMarca_CodArtProv, Qt::Key_Tab);
            else if (c.salida == Salida::Mouse)
                clic(m.TxtMarca_Cantidad);
            else
                m.TxtMarca_Cantidad->setFocus();
            QCoreApplication::processEvents();
            EXPECT_FALSE(m.TxtMarca_CodArtProv->hasFocus());
            if (c.valida) esperadas << QStringLiteral("ART0004");
            EXPECT_EQ(lineas(), esperadas);
            // The accept button's tooltip carries the code of the article found, which makes it
            // visible whether the validation ran. It is empty when the program moved the focus.
            EXPECT_EQ(m.CmdAceptarMarca->toolTip().trimmed(), c.valida ? "ART0004" : "");
            if (!c.valida) {
                // Nothing was validated, so the panel is emptied by hand; the quantity steps below
                // need an article already found.
                for (QLineEdit* caja : {m.TxtMarca_Nombre, m.TxtMarca_CodArtProv, m.TxtMarca_Cantidad}) caja->clear();
                continue;
            }
            EXPECT_EQ(m.LblDescArticulo->text(), "TORNILLO AUTOPERFORANTE 3/8");
            // Back into the box and out again with the same pair: its line is not placed twice;
            // the quantity box left empty adds nothing and says nothing.
            clic(m.TxtMarca_CodArtProv);
            clic(m.TxtMarca_Cantidad);
            // The pair has not changed since its line was placed, so validating it again must
            // leave the list as it was.
            EXPECT_EQ(lineas(), esperadas);
            // A quantity that is not a number: refused on leaving, the panel keeps its values.
            QTest::keyClicks(m.TxtMarca_Cantidad, QStringLiteral("x"));
            // Queued before the click, since the message opens while the quantity box loses the
            // focus.
            guion->Responde(dlg::vbOK);
            clic(m.TxtMarca_Nombre);
            ASSERT_EQ(guion->textos().size(), 1);
            EXPECT_EQ(guion->textos().last(), "Debe ingresar un valor numerico");
            EXPECT_EQ(m.TxtMarca_CodArtProv->text(), "PRV-0004");
            EXPECT_EQ(m.TxtMarca_Cantidad->text(), "x");
            // Corrected and left: the line takes the quantity and the panel is empty again.
            clic(m.TxtMarca_Cantidad);
            // The refused "x" is still in the box, so it is selected and the new quantity replaces
            // it instead of following it.
            m.TxtMarca_Cantidad->selectAll();
            QTest::keyClicks(m.TxtMarca_Cantidad, QStringLiteral("2"));
            QTest::keyClick(m.TxtMarca_Cantidad, Qt::Key_Tab);
            QCoreApplication::processEvents();
            // The newest line has the same number as the lines expected so far, because row 0 is
            // the header: 1 after the Tab case, 2 after the mouse case.
            const int fila = static_cast<int>(esperadas.size());
            EXPECT_EQ(vb::Val(g.TextMatrix(fila, 8)), 2);
            EXPECT_TRUE(g.TextMatrix(fila + 1, 0).trimmed().isEmpty());
            EXPECT_TRUE(m.TxtMarca_CodArtProv->text().isEmpty());
            EXPECT_TRUE(m.TxtMarca_Cantidad->text().isEmpty());
            // Still the one message of the refused quantity; the corrected one is accepted in
            // silence.
            EXPECT_EQ(guion->textos().size(), 1) << guion->textos().join(QStringLiteral(" | ")).toStdString();
            // Each case counts its messages from zero. The old script is destroyed before the new
            // one is built; a plain assignment would have both alive for a moment.
            guion.reset();
            guion = std::make_unique<dlg::Guion>();
        }
        EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(QStringLiteral(" | ")).toStdString();
        f.hide();
    }
}

}  // namespace

namespace {

// A task line and an other-concept line typed with real keys: the task takes its record, the
// hours and rate total it; the concept's amount before VAT gives its amount and its detail.
TEST_F(VentanasConDatos, LineasDeTareasYOtrosConceptos) {
    SesionDeCaja();
    {
        FrmMvVentas f;
        AbreEntrada(f);
        FlexGrid& t = *f.Controles().MSFlexGrid1;
        // Types into whichever grid and editor it is given: the first character opens the editor
        // from the grid and the rest goes to the editor. A text of one character, such as the task
        // code "1", goes from the grid straight to Return.
        auto escribe = [&](QTableView* vista, QLineEdit* editor, const QString& texto) {
            QTest::keyClicks(vista, texto.left(1));
            if (texto.size() > 1) QTest::keyClicks(editor, texto.mid(1));
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents();
        };
        f.Controles().SSTab1->setCurrentIndex(0);
        QCoreApplication::processEvents();
        t.SetRow(1);
        t.SetCol(0);
        // The grid is given the focus because changing the tab and the cell in code does not place
        // it there.
        f.Controles().VistaGrid1->setFocus();
        escribe(f.Controles().VistaGrid1, f.Controles().TxtEdit, QStringLiteral("1"));
        EXPECT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" / ").toStdString();
        EXPECT_EQ(t.TextMatrix(1, 1), "MANO DE OBRA");
        // Column 6 is the hourly rate that came with the task, 15000.
        EXPECT_EQ(Utilidades::ValorMoneda(t.TextMatrix(1, 6)), Currency::DesdeEntero(15000));
        t.SetRow(1);
        t.SetCol(2);
        escribe(f.Controles().VistaGrid1, f.Controles().TxtEdit, QStringLiteral("1:30"));
        EXPECT_EQ(t.TextMatrix(1, 2), "1:30");
        // Hours are counted as time and not as a decimal: 1:30 is an hour and a half, and 1.5 x
        // 15000 = 22500, above the limit checked. Read as 1.30 it would give 19500 and fail.
        EXPECT_EQ(Utilidades::ValorMoneda(t.TextMatrix(1, 4)) > Currency::DesdeEntero(22000), true) << t.TextMatrix(1, 4).toStdString();
        // A time of zero is refused and the editor keeps it.
        t.SetRow(1);
        t.SetCol(2);
        escribe(f.Controles().VistaGrid1, f.Controles().TxtEdit, QStringLiteral("0"));
        EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("La cantidad de horas debe ser mayor a cero")});
        // The refused 0 is still in the editor, but the cell keeps the last accepted time.
        EXPECT_EQ(t.TextMatrix(1, 2), "1:30");
        // Escape drops the refused text, so the editor is closed before the picture and the change
        // of tab.
        QTest::keyClick(f.Controles().TxtEdit, Qt::Key_Escape);
        Captura(f, QStringLiteral("FrmMvVentas-tareas"));

        FlexGrid& o = *f.Controles().MSFlexGrid3;
        f.Controles().SSTab1->setCurrentIndex(2);
        QCoreApplication::processEvents();
        o.SetRow(1);
        o.SetCol(1);
        f.Controles().VistaGrid3->setFocus();
        escribe(f.Controles().VistaGrid3, f.Controles().txtEdit3, QStringLiteral("100"));
        // The amount was typed without a detail, so the line gets "..." as its description.
        EXPECT_EQ(o.TextMatrix(1, 0), "...");
        EXPECT_FALSE(o.TextMatrix(1, 2).isEmpty());
        // Column 1 is the amount before VAT and column 2 the final one, so it must be above the
        // 100 typed.
        EXPECT_GT(Utilidades::ValorMoneda(o.TextMatrix(1, 2)), Currency::DesdeEntero(100));
        EXPECT_FALSE(f.Controles().LblTotal->text().isEmpty());
        f.hide();
    }
}

}  // namespace

namespace {

// An order with article and other-concept lines typed in, each tab pictured, and the control totals.
TEST_F(VentanasConDatos, DocumentoConLineasYTotalizador) {
    SesionDeCaja();
    {
        FrmMvVentas f;
        AbreEntrada(f);
        f.Usuario().FijaDerecho(&DerechosUsuario::ModificaPrecio, true);
        // Picks the grid and its editor by number, 1 for tasks, 2 for articles and 3 for other
        // concepts, and types into them with real keys.
        const auto escribe = [&](int n, const QString& t) {
            QTableView* v = n == 1 ? f.Controles().VistaGrid1 : n == 2 ? f.Controles().VistaGrid2 : f.Controles().VistaGrid3;
            QLineEdit* e = n == 1 ? f.Controles().TxtEdit : n == 2 ? f.Controles().txtEdit2 : f.Controles().txtEdit3;
            QTest::keyClicks(v, t.left(1));
            QTest::keyClicks(e, t.mid(1));
            QTest::keyClick(e, Qt::Key_Return);
            QCoreApplication::processEvents();
        };
        // The tab is changed before the cell is set, so that the grid is already visible when the
        // typing starts. The tab index is one less than the grid's number.
        const auto empieza = [&](int tab, FlexGrid& g) {
            f.Controles().SSTab1->setCurrentIndex(tab);
            g.SetRow(1);
            g.SetCol(0);
            QCoreApplication::processEvents();
        };
        empieza(1, *f.Controles().MSFlexGrid2);
        // Four lines as pairs of code and quantity; the last code must therefore be found in row
        // 4.
        for (const char* t : {"ART0001", "3", "ART0004", "12", "ART0007", "2", "ART0010", "1"}) escribe(2, QString::fromLatin1(t));
        EXPECT_EQ(f.Controles().MSFlexGrid2->TextMatrix(4, 0), "ART0010");
        Captura(f, QStringLiteral("FrmMvVentas-lineas-articulos"));
        empieza(2, *f.Controles().MSFlexGrid3);
        // Here the first column is a free text and the second the amount, so two texts make one
        // line.
        for (const char* t : {"Envio a domicilio", "1500"}) escribe(3, QString::fromLatin1(t));
        Captura(f, QStringLiteral("FrmMvVentas-lineas-otros"));
        f.Controles().SSTab1->setCurrentIndex(3);
        QCoreApplication::processEvents();
        // More than the header and one row, which shows that the totals tab was filled from the
        // lines typed before.
        EXPECT_GT(f.Controles().MSFlexGrid4->Rows(), 2);
        Captura(f, QStringLiteral("FrmMvVentas-totalizador"));
        f.hide();
    }
}

// The item information sheet of a demo article with stock in two warehouses.
TEST_F(VentanasConDatos, HojaDeDatosDelArticulo) {
    SesionDeCaja();
    Ejecuta(QStringLiteral("UPDATE V_MA_ARTICULOS SET PRESENTACION = 'Caja x 100', UBICACION_HABITUAL = 'Pasillo 3 - Estante B', "
                           "PUNTOMAXIMO = 200, NOTAS = 'Punta mecha para chapa hasta 2 mm', OBSERVACIONES = 'Reponer por caja' "
                           "WHERE IDARTICULO = 'ART0001'"));
    // The picture is looked up as thumbs3 and the article's code under the folder of the settings,
    // so this folder and the file name below have to follow that pattern.
    QDir(carpeta.path()).mkpath(QStringLiteral("thumbs3"));
    QImage foto(200, 150, QImage::Format_RGB32);
    foto.fill(QColor(70, 110, 160));
    {
        QPainter p(&foto);
        // The painter lives in a block of its own, so that it has finished with the image before
        // the file is saved.
        p.setPen(Qt::white);
        p.drawText(foto.rect(), Qt::AlignCenter, QStringLiteral("ART0001"));
    }
    ASSERT_TRUE(foto.save(QDir(carpeta.path()).filePath(QStringLiteral("thumbs3/ART0001.bmp")), "BMP"));
    // The setting is deleted before it is inserted, so that there is one row for it whatever the
    // demo data brought.
    Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE GRUPO = 'DATOS' AND CLAVE = 'RUTAIMAGENES'"));
    Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'RUTAIMAGENES', '") +
            carpeta.path() + QStringLiteral("', '')"));
    QWidget entrada;
    frmDatosImagen h;
    h.show();
    // Loads the sheet for one article. The second argument is the window that asks for it, here an
    // empty widget that must live as long as the sheet uses it.
    h.cargarArticulo(QStringLiteral("ART0001"), &entrada, false);
    QCoreApplication::processEvents();
    // A picture that is not null proves that the setting, the folder and the file name were put
    // together correctly.
    EXPECT_FALSE(h.Picture1.isNull());
    Captura(h, QStringLiteral("frmDatosImagen"));
    h.hide();
}

// The imputation account's and the price class's names beside their boxes.
TEST_F(VentanasConDatos, ClaseEImputacionJuntoASusCajas) {
    SesionDeCaja();
    Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'NOM_PCLASE1'"));
    // The name is stored with a trailing blank, which must not reach the label: it shows
    // "Mayorista". The setting is written before the window is opened.
    Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'NOM_PCLASE1', "
                           "'Mayorista ', '')"));
    {
        FrmMvVentas f;
        AbreEntrada(f);
        f.Cabecera().FijaCaja(QStringLiteral("CUENTA"), QStringLiteral("CLI00001"));
        for (int i = 0; i < 4; ++i) guion->Responde(dlg::vbOK);
        // The customer is accepted first, since it fills the header; the imputation account and
        // the price class are then set over what it brought and validated one by one.
        ASSERT_TRUE(VentanaDeFrm(f).CampoValida(f.Cabecera().Caja(QStringLiteral("CUENTA"))));
        f.Cabecera().FijaCaja(QStringLiteral("CodigoImputacion"), QStringLiteral("4.1.01"));
        ASSERT_TRUE(VentanaDeFrm(f).CampoValida(f.Cabecera().Caja(QStringLiteral("CodigoImputacion"))));
        f.Cabecera().FijaCaja(QStringLiteral("CLASEPR"), QStringLiteral("1"));
        ASSERT_TRUE(VentanaDeFrm(f).CampoValida(f.Cabecera().Caja(QStringLiteral("CLASEPR"))));
        QCoreApplication::processEvents();
        EXPECT_EQ(f.Controles().LblImputacion->text(), "VENTAS");
        EXPECT_EQ(f.Controles().LblClase->text(), "Mayorista");
        for (QLabel* l : {f.Controles().LblImputacion, f.Controles().LblClase}) {
            EXPECT_TRUE(l->isVisible());
            // The whole name is shown.
            EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text()));
        }
        Captura(f, QStringLiteral("FrmMvVentas-clase-imputacion"));
        f.hide();
    }
}

}  // namespace
