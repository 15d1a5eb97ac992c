// F5 on the header boxes of the entry window, offscreen with real keys: the lookup of the box's
// Tag opens (answered by a scripted lookup object), the choice goes into the box and is
// accepted through the box's key handler as if typed; a cancel leaves the box; a box without
// Tag offers no lookup.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTableView>
#include <QTabWidget>
#include <QTreeWidget>
#include <deque>

#include "access/Sesion.h"
#include "common/VentanaVentas.h"
#include "dialogs/frmClaveAutorizacion.h"
#include "entry/startup/FrmMvVentas.h"
#include "entry/startup/VentanaDeFrm.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "entry/pickers/FrmConsComprobantes.h"
#include "platform/Currency.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "routines/puertos/Consultas.h"
#include "ui/actionbar/UtilKov.h"

namespace {

class ConsultasDePrueba : public ::Consultas {
public:
    // One logged call. devuelto holds CampoDevuelto as the caller set it before the call, that is,
    // the column whose value it wants back.
    struct Llamada {
        QString sql, devuelto, valoresDefault, where;
    };
    static inline QList<Llamada> llamadas;
    // Answers are used in order, one per lookup. One that no lookup consumes stays queued and goes
    // to the next lookup, whichever box opens it, so tests push just before the key that uses it.
    static inline std::deque<QString> respuestas;
    static inline std::deque<QVariantList> valores;  // the further columns of each answer
    void ConsultaSearch(QString sql, QStringList* devueltos, const QString&, const QString&, const QString& where,
                        const QString&, bool, const QString& valoresDefault) override {
        // Logged first, because CampoDevuelto is cleared at the end of this call and the test
        // would otherwise see it empty.
        llamadas.append({sql, CampoDevuelto, valoresDefault, where});
        // The result starts as an invalid QVariant with no further columns. If the queue is empty
        // it stays so, which is how a cancel reaches the caller, and nothing from an earlier
        // choice leaks into this one.
        ValorDevuelto = QVariant();
        Valores.clear();
        if (!respuestas.empty()) {
            ValorDevuelto = respuestas.front();
            respuestas.pop_front();
            // Further columns are taken only together with an answer. A cancelled call leaves them
            // queued for the next call that has a choice.
            if (!valores.empty()) {
                Valores = valores.front();
                valores.pop_front();
            }
        }
        // The requested column is good for one call only, so a caller that forgets to set it shows
        // up in the log with an empty devuelto.
        CampoDevuelto.clear();
        if (devueltos) devueltos->clear();
    }
};

// Fixture with a freshly loaded and shown entry window, whose lookups go to the scripted object.
// The helpers drive it with real key and focus events, so the window's own handlers do the work,
// and the tests look at the boxes, the logged lookups and the messages gathered by guion.
class Consultar_ : public VentanaVentas {
protected:
    void SetUp() override {
        VentanaVentas::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before a window is opened on an environment that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        // The factory is registered before Abre, so lookups made from the window's loading onwards
        // already reach the scripted object.
        RegistraConsultas([]() -> std::unique_ptr<::Consultas> { return std::make_unique<ConsultasDePrueba>(); });
        LiberaGConsultas();
        // Static lists outlive the fixture object. Without this, calls and unused answers of one
        // test would be seen by the next in the same process.
        ConsultasDePrueba::llamadas.clear();
        ConsultasDePrueba::respuestas.clear();
        ConsultasDePrueba::valores.clear();
        Abre();
        Muestra();
    }
    void TearDown() override {
        // The window goes first, while the lookup object and what the base fixture set up still
        // exist for its closing code.
        ventana.reset();
        LiberaGConsultas();
        VentanaVentas::TearDown();
    }
    // Focuses a header box and runs the pending events, so the focus handlers have finished before
    // the caller goes on. The check is an EXPECT because a function that returns a value cannot
    // use ASSERT; a box that is disabled or hidden fails here with its name.
    QLineEdit* Foco(const char* campo) {
        QLineEdit* caja = ventana->Cabecera().Caja(QString::fromLatin1(campo));
        caja->setFocus();
        QCoreApplication::processEvents();
        EXPECT_TRUE(caja->hasFocus()) << campo;
        return caja;
    }
    // The key is delivered at once; the events it leaves queued, such as focus changes, are run
    // before returning so the caller can check the outcome directly.
    void F5(QLineEdit* caja) {
        QTest::keyClick(caja, Qt::Key_F5);
        QCoreApplication::processEvents();
    }
    // The customer accepted by F5 on the account box: line entry opens the other boxes.
    void EligeCliente(const QString& cuenta) {
        QLineEdit* caja = Foco("CUENTA");
        ConsultasDePrueba::respuestas.push_back(cuenta);
        F5(caja);
    }
    void NuevoGuionVentana() {
        // The old script is destroyed before the new one is built. Assigning directly would build
        // the new one first and destroy the old one last, with both alive for a moment. The new
        // script starts with no texts and no queued answers.
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
    }
    // A setting read at start-up: the window is loaded again after it.
    void Reabre(const QString& clave, const QString& valor) {
        Ajuste(clave, valor);
        // The old window is closed before the new one loads, so two never exist together. Any box,
        // grid or editor pointer taken from the old window is dangling after this.
        ventana.reset();
        Abre();
        Muestra();
    }
    // Typed into the box and accepted with Enter.
    void Tipea(const char* campo, const QString& texto) {
        QLineEdit* caja = Foco(campo);
        // The box is emptied first because keyClicks inserts at the cursor and would otherwise mix
        // with text left in it.
        caja->clear();
        QTest::keyClicks(caja, texto);
        QTest::keyClick(caja, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
};

TEST_F(Consultar_, F5EnLaCuentaEligeElClienteYPasaALasLineas) {
    // Focusing is what sets CONSULTAR for the box, so the action bar is checked only after it.
    QLineEdit* cuenta = Foco("CUENTA");
    EXPECT_TRUE(ventana->Controles().UtilKov1->ConsultaEnabled().toBool());
    // A cancelled list leaves the box as it was.
    cuenta->setText(QStringLiteral("x"));
    // No answer is queued, so this lookup comes back as cancelled.
    F5(cuenta);
    // Fatal, because the next lines index the first entry.
    ASSERT_EQ(ConsultasDePrueba::llamadas.size(), 1);
    EXPECT_EQ(ConsultasDePrueba::llamadas[0].sql, ventana->modo.mTablaCuentas);
    EXPECT_EQ(ConsultasDePrueba::llamadas[0].devuelto, "CODIGO");
    EXPECT_EQ(cuenta->text(), "x");
    EXPECT_TRUE(cuenta->hasFocus());

    // The answer carries trailing blanks, as from a fixed-width column; the box must end up with
    // the bare code, CLI00002.
    ConsultasDePrueba::respuestas.push_back(QStringLiteral("CLI00002  "));
    F5(cuenta);
    EXPECT_EQ(cuenta->text(), "CLI00002");
    EXPECT_EQ(ventana->Cabecera().TextoCaja(QStringLiteral("Nombre")), "ALMACEN DON PEDRO");
    EXPECT_FALSE(ventana->Cabecera().TextoCaja(QStringLiteral("NUMERO")).isEmpty());
    // The focus leaving the box and IdVendedor becoming enabled show that the choice went through
    // the key handler; writing the text alone would do neither.
    EXPECT_FALSE(cuenta->hasFocus());
    EXPECT_TRUE(ventana->Cabecera().Caja(QStringLiteral("IdVendedor"))->isEnabled());
    EXPECT_EQ(ventana->documento.mCuentaAnterior, "CLI00002");
    // Taking a customer with nothing to warn about shows no message. The texts are printed on
    // failure to tell which one appeared.
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(QLatin1Char('|')).toStdString();
}

// A demo customer typed into the account box as a new user would: by its code, its optional
// code or its tax id, with or without separators; the header fills and line entry opens.
TEST_F(Consultar_, ClienteDeLaDemoPorCodigoCodigoOpcionalYDocumento) {
    // What is typed, and the account and name that must result. The second and third rows lead to
    // the same customer by different routes, the optional code and the tax id.
    struct Caso {
        const char* tipeado;
        const char* cuenta;
        const char* nombre;
    };
    const QList<Caso> casos = {
        {"CLI00001", "CLI00001", "FERRETERIA EL TORNILLO S.R.L."},
        {"C2", "CLI00002", "ALMACEN DON PEDRO"},
        {"20176543214", "CLI00002", "ALMACEN DON PEDRO"},
        {"30.70987654.2", "CLI00003", "SUPERMERCADO LOS ANDES S.A."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipeado);
        // Loaded again for each row, so that the expected values cannot be left over from the row
        // before: C2 and 20176543214 both end in CLI00002. With NO the overdue invoice list stays
        // out of the way.
        Reabre(QStringLiteral("NoFacturaVencidos"), QStringLiteral("NO"));
        // After the reload, so messages shown while loading do not count against this row.
        NuevoGuionVentana();
        Tipea("CUENTA", QString::fromLatin1(c.tipeado));
        EXPECT_EQ(ventana->Cabecera().TextoCaja(QStringLiteral("CUENTA")), QString::fromLatin1(c.cuenta));
        EXPECT_EQ(ventana->Cabecera().TextoCaja(QStringLiteral("Nombre")), QString::fromLatin1(c.nombre));
        EXPECT_FALSE(ventana->Cabecera().TextoCaja(QStringLiteral("NUMERO")).trimmed().isEmpty());
        EXPECT_TRUE(ventana->Cabecera().Caja(QStringLiteral("IdVendedor"))->isEnabled());
        EXPECT_FALSE(ventana->Cabecera().Caja(QStringLiteral("CUENTA"))->hasFocus());
        EXPECT_EQ(ventana->documento.mCuentaAnterior, QString::fromLatin1(c.cuenta));
        EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(Consultar_, F5EnCadaCajaConTag) {
    // The account matters later: the SucursalCuenta lookup must carry CODIGO = 'CLI00003' in its
    // SQL.
    EligeCliente(QStringLiteral("CLI00003"));
    ASSERT_EQ(ventana->Cabecera().TextoCaja(QStringLiteral("CUENTA")), "CLI00003");
    // For each box: the scripted answer, the exact SQL and returned column expected, and the text
    // left in the box. Codes come back padded and are shown trimmed, so "   2" ends as "2".
    struct Caso {
        const char* campo;
        const char* respuesta;
        const char* sql;
        const char* devuelto;
        const char* queda;
    };
    const QList<Caso> casos = {
        {"IdVendedor", "   2", "SELECT IDVENDEDOR, NOMBRE FROM V_TA_VENDEDORES", "IDVENDEDOR", "2"},
        {"IDCOND_CPRA_VTA", "   2",
         "SELECT DESCRIPCION, IDCOND_CPRA_VTA , CANTIDADDIAS, HABILITADOPARA FROM V_TA_CPRA_VTA WHERE "
         "CHARINDEX('V',HABILITADOPARA,1)>0 ORDER BY DESCRIPCION ",
         "IDCOND_CPRA_VTA", "2"},
        {"IDLISTA", "   1", "SELECT IDLISTA, NOMBRE FROM V_MA_PRECIOSCAB WHERE TIPOLISTA = 'V'", "IDLISTA", "1"},
        {"SucursalCuenta", "2",
         "SELECT SUCURSAL,RAZON_SOCIAL, CONTACTO, LOCALIDAD  FROM MA_CUENTASSUC WHERE CODIGO = 'CLI00003' AND DADA_DE_BAJA = 0",
         "sucursal", "2"},
        {"IDDEPOSITO", "   1", "SELECT IDDEPOSITO, DESCRIPCION FROM V_TA_DEPOSITO", "IDDEPOSITO", "1"},
    };
    // The demo user may not change the price list: the box is opened here to reach its lookup.
    ventana->Cabecera().Caja(QStringLiteral("IDLISTA"))->setEnabled(true);
    for (const Caso& c : casos) {
        // Cleared for each row so the count of one below refers to this box alone.
        ConsultasDePrueba::llamadas.clear();
        QLineEdit* caja = Foco(c.campo);
        // Fatal, because without a lookup the answer pushed next would stay queued and be taken by
        // a later box.
        ASSERT_TRUE(ventana->Controles().UtilKov1->ConsultaEnabled().toBool()) << c.campo;
        ConsultasDePrueba::respuestas.push_back(QString::fromLatin1(c.respuesta));
        F5(caja);
        ASSERT_EQ(ConsultasDePrueba::llamadas.size(), 1) << c.campo;
        EXPECT_EQ(ConsultasDePrueba::llamadas[0].sql, QString::fromLatin1(c.sql)) << c.campo;
        EXPECT_EQ(ConsultasDePrueba::llamadas[0].devuelto, QString::fromLatin1(c.devuelto)) << c.campo;
        EXPECT_EQ(caja->text(), QString::fromLatin1(c.queda)) << c.campo;
        // Accepted through the key handler: the focus moved on.
        EXPECT_FALSE(caja->hasFocus()) << c.campo;
    }
    EXPECT_EQ(ConsultasDePrueba::llamadas.isEmpty(), false);
    // Accepting sale condition 2 ran the box's check, which writes the due date text here.
    // Changing the text of the box alone would leave the label empty.
    EXPECT_EQ(ventana->Controles().lblDescVencimiento->text().isEmpty(), false);
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(QLatin1Char('|')).toStdString();
}

TEST_F(Consultar_, CajaSinTagOConsultarApagadoNoHacenNada) {
    EligeCliente(QStringLiteral("CLI00001"));
    // Drops the lookup made while choosing the customer.
    ConsultasDePrueba::llamadas.clear();
    QLineEdit* nombre = Foco("Nombre");
    EXPECT_FALSE(ventana->Controles().UtilKov1->ConsultaEnabled().toBool());
    F5(nombre);
    EXPECT_TRUE(ConsultasDePrueba::llamadas.isEmpty());
    // CONSULTAR switched off on a box with Tag: F5 does nothing either.
    QLineEdit* vendedor = Foco("IdVendedor");
    // Done after focusing, because entering a box sets CONSULTAR again from its Tag and would undo
    // an earlier change.
    ventana->Controles().UtilKov1->setConsultaEnabled(false);
    F5(vendedor);
    EXPECT_TRUE(ConsultasDePrueba::llamadas.isEmpty());
}

TEST_F(Consultar_, FacturaAplicadaLlenaTresCajas) {
    EligeCliente(QStringLiteral("CLI00001"));
    QLineEdit* numero = Foco("AP_NUMERO");
    QString filtro;
    // The reply is queued before F5 and runs while the key is being handled, when the picker
    // opens. It fills the picker as a user would and returns 1 for an accepted dialog; the second
    // one returns 0 for a cancel.
    guion->RespondeModal([&](QDialog& d) {
        auto* picker = qobject_cast<FrmConsComprobantes*>(&d);
        // EXPECT and a guard instead of ASSERT, since this lambda has to return a value.
        EXPECT_NE(picker, nullptr);
        if (picker) {
            filtro = picker->Filtro;
            // Thirteen characters split by position into the three boxes: 0001 the branch,
            // 00000123 the number and A the letter.
            picker->NroComprobante = QStringLiteral("000100000123A");
        }
        return 1;
    });
    F5(numero);
    // The picker is limited to the customer in the header. The leading blank is part of the text
    // the window builds.
    EXPECT_EQ(filtro, " CUENTA = 'CLI00001'");
    EXPECT_EQ(ventana->Cabecera().TextoCaja(QStringLiteral("AP_SUCURSAL")), "0001");
    EXPECT_EQ(numero->text(), "00000123");
    EXPECT_EQ(ventana->Cabecera().TextoCaja(QStringLiteral("AP_LETRA")), "A");
    // A cancelled picker empties the three boxes.
    numero->setFocus();
    QCoreApplication::processEvents();
    guion->RespondeModal([](QDialog&) { return 0; });
    F5(numero);
    // The three texts are joined, so the result is empty only if each of them is.
    EXPECT_EQ(ventana->Cabecera().TextoCaja(QStringLiteral("AP_SUCURSAL")) + numero->text() + ventana->Cabecera().TextoCaja(QStringLiteral("AP_LETRA")), "");
}

TEST_F(Consultar_, ElFocoArmaLaCajaYLaPinta) {
    // The low byte is red: 0x00FFFF gives red FF, green FF and blue 00, hence QColor(255, 255, 0).
    // Read as ordinary RGB it would be cyan.
    gColorFondo = 0x00FFFF;  // yellow as the settings write it
    QLineEdit* cuenta = ventana->Cabecera().Caja(QStringLiteral("CUENTA"));
    cuenta->setText(QStringLiteral("  CLI  "));
    // Set to false first, so that finding it true afterwards proves the focus handler armed it.
    cuenta->setProperty("CausesValidation", false);
    Foco("CUENTA");
    EXPECT_TRUE(cuenta->property("CausesValidation").toBool());
    EXPECT_EQ(ventana->CampoActivo(), cuenta);
    EXPECT_EQ(cuenta->palette().color(QPalette::Base), QColor(255, 255, 0));
    EXPECT_EQ(cuenta->selectionStart(), 0);
    // The selection starts at 0 and is as long as the trimmed text: "CLI" is three characters, so
    // in "  CLI  " it covers the two blanks and the C.
    EXPECT_EQ(cuenta->selectedText(), "  C");
}

TEST_F(Consultar_, SalirDeUnaCajaConElMouseLaValida) {
    EligeCliente(QStringLiteral("CLI00001"));
    // Without a document number the box is not checked on leaving, so an empty one here would make
    // the rows that expect a check meaningless.
    ASSERT_FALSE(ventana->Cabecera().TextoCaja(QStringLiteral("NUMERO")).trimmed().isEmpty());
    const QString numero = ventana->Cabecera().TextoCaja(QStringLiteral("NUMERO"));
    const QString noExiste = QStringLiteral("El campo Seleccionado para la Tabla Cond. Venta no existe");
    // How the focus leaves the box. Mouse and Tab are user actions and trigger the check; a
    // setFocus from the program does not.
    enum class Salida { Mouse, Tab, Programa };
    struct Caso {
        const char* nombre;
        const char* texto;
        Salida salida;
        bool sinNumero;
        bool valida;  // the box's check ran (its message or its due date)
    };
    const QList<Caso> casos = {
        {"desconocida con el mouse", "77", Salida::Mouse, false, true},
        {"desconocida con Tab", "77", Salida::Tab, false, true},
        {"el programa mueve el foco", "77", Salida::Programa, false, false},
        {"documento sin numero", "77", Salida::Mouse, true, false},
        {"condicion valida con el mouse", "3", Salida::Mouse, false, true},
    };
    QLineEdit* nombre = ventana->Cabecera().Caja(QStringLiteral("Nombre"));
    for (const Caso& c : casos) {
        NuevoGuionVentana();
        // Written for every row, since the row without number would otherwise leave the box empty
        // for the next.
        ventana->Cabecera().FijaCaja(QStringLiteral("NUMERO"), c.sinNumero ? QString() : numero);
        // A mark that the check replaces with the due date. If it is still there after leaving the
        // box, the check did not run or did not accept the value.
        ventana->Controles().lblDescVencimiento->setText(QStringLiteral("-"));
        QLineEdit* condicion = Foco("IDCOND_CPRA_VTA");
        condicion->setText(QString::fromLatin1(c.texto));
        // Answers the refusal message if one appears. Rows without a message leave it unused, and
        // the new script of the next row drops it.
        guion->Responde(dlg::vbOK);
        if (c.salida == Salida::Mouse)
            QTest::mouseClick(nombre, Qt::LeftButton);
        else if (c.salida == Salida::Tab)
            QTest::keyClick(condicion, Qt::Key_Tab);
        else
            nombre->setFocus();
        QCoreApplication::processEvents();
        // Leaving is never refused.
        EXPECT_FALSE(condicion->hasFocus()) << c.nombre;
        // Only 77 is an unknown condition. The message is expected when the check runs and the
        // value is unknown; for a known value such as 3 the due date label tells whether the check
        // ran.
        const bool refusa = QString::fromLatin1(c.texto) == u"77";
        EXPECT_EQ(guion->textos(), c.valida && refusa ? QStringList{noExiste} : QStringList{}) << c.nombre;
        if (!refusa) EXPECT_EQ(ventana->Controles().lblDescVencimiento->text() != u"-", c.valida) << c.nombre;
    }
    // Accepted with Enter the box is disarmed: leaving it by mouse does not check it twice.
    ventana->Cabecera().FijaCaja(QStringLiteral("NUMERO"), numero);
    NuevoGuionVentana();
    QLineEdit* condicion = Foco("IDCOND_CPRA_VTA");
    condicion->setText(QStringLiteral("2"));
    QTest::keyClick(condicion, Qt::Key_Return);
    // Enter has already checked the value, so the box is disarmed and the focus loss that follows
    // does not repeat the check.
    EXPECT_FALSE(condicion->property("CausesValidation").toBool());
    // Enter has just written the due date for condition 2, so the mark is put back to detect a
    // second check.
    ventana->Controles().lblDescVencimiento->setText(QStringLiteral("-"));
    condicion->setFocus();  // the focus handler arms it again
    // Has to come after setFocus, which arms the box; in the other order the click below would run
    // the check.
    condicion->setProperty("CausesValidation", false);
    QTest::mouseClick(nombre, Qt::LeftButton);
    EXPECT_EQ(ventana->Controles().lblDescVencimiento->text(), "-");
}

TEST_F(Consultar_, ClienteConVencidosOConElCreditoExcedido) {
    // The demo customer CLV00001 owes an invoice of 15 September on 30 days.
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, NOMBRE, FECHA, IMPORTE, SUCURSAL, NUMERO, LETRA, "
            "IDCOND_CPRA_VTA, ANULADA) VALUES ('FC', '000200000077A', 0, 'CLV00001', 'DISTRIBUIDORA ATRASADA S.R.L.', "
            "'2026-09-15 00:00:00', 48400.0, '0002', '00000077', 'A', '   2', 0)"));
    // Reloaded after the invoice is inserted, with the setting that makes the account box look for
    // overdue invoices.
    Reabre(QStringLiteral("NoFacturaVencidos"), QStringLiteral("SI"));
    guion->Responde(dlg::vbOK);
    Tipea("CUENTA", QStringLiteral("CLV00001"));
    ASSERT_EQ(guion->textos().size(), 1) << guion->textos().join(QLatin1Char('#')).toStdString();
    // The amount is right-aligned in 14 positions: 9 blanks and the 5 digits of 48400.
    EXPECT_EQ(guion->textos().first(), QStringLiteral("El cliente tiene los siguientes comprobantes Vencidos:\nFC 0002-00000077A $ ") +
                                           QString(9, QLatin1Char(' ')) + QStringLiteral("48400\n"));
    EXPECT_EQ(guion->mostrados().first().titulo, QStringLiteral("Atención"));
    // Only listed while typing: the customer is taken.
    EXPECT_EQ(ventana->Cabecera().TextoCaja(QStringLiteral("Nombre")), "DISTRIBUIDORA ATRASADA S.R.L.");

    // With the overdue list off, the one message left to expect is the credit one.
    Reabre(QStringLiteral("NoFacturaVencidos"), QStringLiteral("NO"));
    NuevoGuionVentana();
    guion->Responde(dlg::vbOK);
    Tipea("CUENTA", QStringLiteral("CLE00001"));
    ASSERT_EQ(guion->textos().size(), 1) << guion->textos().join(QLatin1Char('|')).toStdString();
    // Balance 150000 against a limit of 100000. Only the start is compared, so whatever follows
    // the balance line is not fixed by this test.
    EXPECT_TRUE(guion->textos().first().startsWith(
        QStringLiteral("Credito Excedido, Limite establecido: 100000\r Saldo Actual (Incluido Valores pendientes): 150000\r")))
        << guion->textos().first().toStdString();
    EXPECT_EQ(ventana->Cabecera().TextoCaja(QStringLiteral("Nombre")), "COMERCIAL AL LIMITE S.A.");
}

// The credit exception the account box leaves in the header is the one the approval window
// lists when the document is saved; without the supervisor mode there is nothing to approve.
TEST_F(Consultar_, CreditoExcedidoEnLaCabeceraLlegaALaListaDeAutorizacion) {
    // With pideClave the exception code 02 is left in the header and listed for approval; without
    // it the code stays empty, although the excess message is shown in both cases.
    struct Caso {
        bool pideClave;
        const char* excepcion;
        QStringList lista;  // "motive|message|article"; empty: no window
    };
    const QList<Caso> casos = {
        {true, "02", {QStringLiteral("02|CREDITO EXCEDIDO|")}},
        {false, "", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pideClave);
        Reabre(QStringLiteral("NoFacturaVencidos"), QStringLiteral("NO"));
        // Set after the reload and before typing, so the check run by Enter sees this value.
        gPideClaveLimiteCredito = c.pideClave;
        NuevoGuionVentana();
        // Two answers, because the header may check the credit more than once for the same
        // customer.
        guion->Responde(dlg::vbOK).Responde(dlg::vbOK);
        Tipea("CUENTA", QStringLiteral("CLE00001"));
        // Each credit check the header runs shows the excess.
        ASSERT_FALSE(guion->textos().isEmpty());
        for (const QString& t : guion->textos())
            EXPECT_TRUE(t.startsWith(QStringLiteral("Credito Excedido, Limite establecido: 100000"))) << t.toStdString();
        EXPECT_EQ(ventana->Cabecera().TextoCaja(QStringLiteral("Nombre")), "COMERCIAL AL LIMITE S.A.");
        EXPECT_EQ(ventana->documento.mExcepcionPolitica, QString::fromLatin1(c.excepcion));
        QStringList vistas;
        bool mostrada = false;
        // Queued for both rows. When there is nothing to approve it is never run and mostrada
        // stays false, which tells "no window" apart from "a window with an empty list".
        guion->RespondeModal([&](QDialog& d) {
            mostrada = true;
            auto& w = static_cast<frmClaveAutorizacion&>(d);
            for (int i = 0; i < w.Lvw->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* it = w.Lvw->topLevelItem(i);
                vistas << it->text(frmClaveAutorizacion::Motivo) + "|" + it->text(frmClaveAutorizacion::Mensaje) + "|" +
                              it->text(frmClaveAutorizacion::Articulo);
            }
            return int(QDialog::Rejected);
        });
        // An invoice asks; the window refused leaves the document unapproved.
        EXPECT_EQ(VentanaDeFrm(*ventana).PideClave(ventana->documento.mExcepcionPolitica, QStringLiteral("FC"), QStringLiteral("000100000099A")), c.lista.isEmpty());
        EXPECT_EQ(mostrada, !c.lista.isEmpty());
        EXPECT_EQ(vistas, c.lista);
    }
}

TEST_F(Consultar_, DescuentoSobreElMaximoPasaPorLaVentanaDeAutorizacion) {
    EligeCliente(QStringLiteral("CLI00001"));
    FlexGrid* g = ventana->Controles().MSFlexGrid2;
    // Row 0 holds the headings, so at least two rows are needed to write an article in row 1.
    if (g->Rows() < 2) g->SetRows(2);
    g->SetTextMatrix(1, 0, QStringLiteral("ART0001"));
    g->SetTextMatrix(1, 1, QStringLiteral("TORNILLO"));
    // The article shown in the approval list is expected to be that of row 1, so it is made the
    // current row.
    g->SetRow(1);
    VentanaDeFrm v(*ventana);
    // The exception is set on this adapter's own state and not in the window's document, which is
    // checked further down to be still empty.
    v.Estado().Cliente.CodPoliticaPendiente = QStringLiteral("03");
    QStringList vistas;
    // Kept in a variable because a reply is queued for each window expected. It copies the listed
    // rows into vistas and refuses.
    const auto rechaza = [&](QDialog& d) {
        auto& w = static_cast<frmClaveAutorizacion&>(d);
        for (int i = 0; i < w.Lvw->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = w.Lvw->topLevelItem(i);
            vistas << it->text(frmClaveAutorizacion::Motivo) + "|" + it->text(frmClaveAutorizacion::Mensaje) + "|" +
                          it->text(frmClaveAutorizacion::Articulo) + "|" + it->text(frmClaveAutorizacion::NroComprobante);
        }
        return int(QDialog::Rejected);
    };
    guion->RespondeModal(rechaza);
    EXPECT_FALSE(v.ClaveAutorizacion(QStringLiteral("FC"), QStringLiteral("000100000099A")));
    EXPECT_EQ(vistas, QStringList{QString::fromUtf8("03|Facturación por encima del descuento máximo permitido|ART0001|000100000099A")});
    // The window's own pending exception is left as it was.
    EXPECT_TRUE(ventana->documento.mExcepcionPolitica.isEmpty());
    // A discount exception asks on an order too; with nothing pending an order is approved
    // without the window.
    vistas.clear();
    guion->RespondeModal(rechaza);
    EXPECT_FALSE(v.ClaveAutorizacion(QStringLiteral("NP"), QStringLiteral("000100000099X")));
    EXPECT_EQ(vistas.size(), 1);
    vistas.clear();
    v.Estado().Cliente.CodPoliticaPendiente.clear();
    // No reply is queued here: with the pending code cleared no window should open, and the empty
    // vistas confirms it.
    EXPECT_TRUE(v.ClaveAutorizacion(QStringLiteral("NP"), QStringLiteral("000100000099X")));
    EXPECT_TRUE(vistas.isEmpty());
}

TEST_F(Consultar_, F5EnElEditorDeLaGrillaDeArticulos) {
    EligeCliente(QStringLiteral("CLI00001"));
    FlexGrid* g = ventana->Controles().MSFlexGrid2;
    ventana->Cabecera().DetalleOn(true);
    ventana->Controles().SSTab1->setCurrentIndex(1);
    // The last row is where line entry continues. It is kept in a variable because accepting a
    // cell may move the current one.
    const int fila = g->Rows() - 1;
    g->SetRow(fila);
    g->SetTextMatrix(fila, 0, QStringLiteral("ART0001"));
    // One row per column with a lookup: the key that opens the editor, the answer, and the lookup
    // expected. Only the start of the SQL is compared, since the unit query goes on with its join.
    struct Caso {
        int col;
        const char* tecla;
        const char* respuesta;
        const char* sql;  // its start
        const char* devuelto;
    };
    const QList<Caso> casos = {
        {5, "K", "KG", "SELECT  V_TA_Unidad.Descripcion, V_TA_Unidad.IdUnidad  FROM V_TA_Unidad LEFT OUTER JOIN S_TA_EQUIV",
         "idunidad"},
        {6, "1", "   1", "SELECT IDDEPOSITO, DESCRIPCION FROM V_TA_DEPOSITO", "IDDEPOSITO"},
    };
    for (const Caso& c : casos) {
        ConsultasDePrueba::llamadas.clear();
        g->SetRow(fila);
        g->SetCol(c.col);
        ventana->Controles().VistaGrid2->setFocus();
        QCoreApplication::processEvents();
        // Typing on the grid opens the editor with that character in it, so the editor holds tecla
        // when F5 is pressed.
        QTest::keyClicks(ventana->Controles().VistaGrid2, QString::fromLatin1(c.tecla));
        ASSERT_TRUE(ventana->Controles().txtEdit2->isVisible()) << c.col;
        ASSERT_EQ(ventana->CampoActivo(), ventana->Controles().txtEdit2) << c.col;
        // A closed list leaves the editor as typed.
        QTest::keyClick(ventana->Controles().txtEdit2, Qt::Key_F5);
        // The answer queue is empty at this point, so the first F5 is the cancelled one.
        ASSERT_EQ(ConsultasDePrueba::llamadas.size(), 1) << c.col;
        EXPECT_TRUE(ConsultasDePrueba::llamadas[0].sql.startsWith(QString::fromLatin1(c.sql)))
            << ConsultasDePrueba::llamadas[0].sql.toStdString();
        EXPECT_EQ(ConsultasDePrueba::llamadas[0].devuelto, QString::fromLatin1(c.devuelto)) << c.col;
        EXPECT_EQ(ventana->Controles().txtEdit2->text(), QString::fromLatin1(c.tecla)) << c.col;
        EXPECT_TRUE(ventana->Controles().txtEdit2->isVisible()) << c.col;
        // The choice is accepted through the editor's key handler as if typed.
        ConsultasDePrueba::respuestas.push_back(QString::fromLatin1(c.respuesta));
        QTest::keyClick(ventana->Controles().txtEdit2, Qt::Key_F5);
        // Both sides are trimmed: "   1" and "1" count as the same code, whichever padding the
        // cell keeps.
        EXPECT_EQ(g->TextMatrix(fila, c.col).trimmed(), QString::fromLatin1(c.respuesta).trimmed()) << c.col;
        // The same editor serves every column, so it may be visible again on the next cell. What
        // is ruled out is that it stays open on this one.
        EXPECT_FALSE(ventana->Controles().txtEdit2->isVisible() && g->Col() == c.col) << c.col;
    }
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(QLatin1Char('#')).toStdString();
}

// F5 in the task and other-concept editors: the lookup of the column's Tag opens, a closed list
// leaves the editor as typed, and the choice is accepted through the editor's key handler.
TEST_F(Consultar_, F5EnLosEditoresDeTareasYOtrosConceptos) {
    EligeCliente(QStringLiteral("CLI00001"));
    ventana->Cabecera().DetalleOn(true);
    FrmMvVentas& f = *ventana;
    // Line entry on the article grid offers CONSULTAR; the task and other-concept grids leave
    // the action bar as it is.
    f.Controles().SSTab1->setCurrentIndex(1);
    f.Controles().VistaGrid2->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.Controles().UtilKov1->ConsultaEnabled().toBool());
    // The views, editors and grids belong to the loaded window, so the window must not be reloaded
    // while these rows are in use. Here sql is a bare table or view name and the condition travels
    // apart in where.
    struct Caso {
        const char* nombre;
        int hoja;
        QTableView* vista;
        QLineEdit* editor;
        FlexGrid* grilla;
        const char* tecla;
        const char* respuesta;
        QVariantList valores;
        const char* sql;
        const char* devuelto;
        const char* where;
        // column, text expected once accepted
        QList<std::pair<int, QString>> celdas;
    };
    // The concept row also scripts a further column, the description with a trailing blank. The
    // detail cell joins code and trimmed description with two blanks, and the withholding columns
    // are filled from the chosen account.
    const QList<Caso> casos = {
        {"tarea", 0, f.Controles().VistaGrid1, f.Controles().TxtEdit, f.Controles().MSFlexGrid1, "9", "   1", {}, "V_TA_TAREAS", "IDTAREA",
         " CHARINDEX('V',HABILITARPARA)>0", {{1, QStringLiteral("MANO DE OBRA")}}},
        {"otro concepto", 2, f.Controles().VistaGrid3, f.Controles().txtEdit3, f.Controles().MSFlexGrid3, "R", "1.1.11",
         {QStringLiteral("RETENCIONES IVA SUFRIDAS ")}, "MA_CUENTAS", "CODIGO",
         "(TIPOVISTA IS NULL OR TIPOVISTA = '') AND (MEDIODEPAGO IS NULL OR MEDIODEPAGO = '' OR MEDIODEPAGO = 'RI' OR "
         "MEDIODEPAGO = 'RG' OR MEDIODEPAGO = 'RB')  AND TITULO = 0",
         {{ColOtro::Detalle, QStringLiteral("1.1.11  RETENCIONES IVA SUFRIDAS")},
          {ColOtro::Cuenta, QStringLiteral("1.1.11")},
          {ColOtro::EsRetencion, QStringLiteral("-1")},
          {ColOtro::TipoOrigen, QStringLiteral("RI")}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FlexGrid* g = c.grilla;
        f.Controles().SSTab1->setCurrentIndex(c.hoja);
        QCoreApplication::processEvents();
        // Set after changing the sheet and before focusing the view, so that typing opens the
        // editor on row 1, column 0.
        g->SetRow(1);
        g->SetCol(0);
        c.vista->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClicks(c.vista, QString::fromLatin1(c.tecla));
        ASSERT_TRUE(c.editor->isVisible());
        ASSERT_EQ(f.CampoActivo(), c.editor);
        // Cleared after the editor is open, so that the count covers F5 alone.
        ConsultasDePrueba::llamadas.clear();
        QTest::keyClick(c.editor, Qt::Key_F5);
        ASSERT_EQ(ConsultasDePrueba::llamadas.size(), 1);
        EXPECT_EQ(ConsultasDePrueba::llamadas[0].sql, QString::fromLatin1(c.sql));
        EXPECT_EQ(ConsultasDePrueba::llamadas[0].devuelto, QString::fromLatin1(c.devuelto));
        EXPECT_EQ(ConsultasDePrueba::llamadas[0].where, QString::fromLatin1(c.where));
        // Closed without a choice: the editor keeps what was typed and the cell stays empty.
        EXPECT_TRUE(c.editor->isVisible());
        EXPECT_EQ(c.editor->text(), QString::fromLatin1(c.tecla));
        EXPECT_TRUE(g->TextMatrix(1, 0).trimmed().isEmpty());
        ConsultasDePrueba::respuestas.push_back(QString::fromLatin1(c.respuesta));
        // Pushed next to its answer, because the scripted object takes both in the same call.
        if (!c.valores.isEmpty()) ConsultasDePrueba::valores.push_back(c.valores);
        QTest::keyClick(c.editor, Qt::Key_F5);
        QCoreApplication::processEvents();
        // These cells are filled by the accept step of the editor; the lookup itself only returns
        // the code and the further columns.
        for (const auto& [col, texto] : c.celdas) EXPECT_EQ(g->TextMatrix(1, col), texto) << col;
        EXPECT_FALSE(c.editor->isVisible() && g->Col() == 0);
    }
    // Accepting the task also filled column 6 of its row with 15000. It is compared as money, so
    // the way the cell is formatted does not matter.
    EXPECT_EQ(Utilidades::ValorMoneda(f.Controles().MSFlexGrid1->TextMatrix(1, 6)), Currency::DesdeEntero(15000));
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(QLatin1Char('#')).toStdString();
}

}  // namespace
