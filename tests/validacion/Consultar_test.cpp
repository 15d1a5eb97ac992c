// F5 on the header boxes of the entry window, offscreen with real keys: the lookup of the box's
// Tag opens (answered by a scripted lookup object), the choice goes into the box and is
// accepted through the box's key handler as if typed; a cancel leaves the box; a box without
// Tag offers no lookup.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <deque>

#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "entry/startup/FrmMvVentas.h"
#include "lines/dialogos/FrmConsComprobantes.h"
#include "platform/utilidades/Identidad.h"
#include "routines/puertos/Consultas.h"
#include "ui/actionbar/UtilKov.h"

namespace {

// Feeds the header boxes of the entry window a scripted lookup and checks what F5 does with its
// answer. Calls are logged in one static list and answered from a static queue, because the window
// gets its lookup through a registered factory and the tests hold no instance of it. The fixture
// registers that factory, releases the shared lookup object so the scripted one is built next, and
// opens a new window. A test then focuses a box, queues an answer, presses F5 and reads the log,
// the box and the focus. The statics outlive a test, so SetUp has to empty both.
class ConsultasDePrueba : public ::Consultas {
public:
    struct Llamada {
        QString sql, devuelto, valoresDefault;
    };
    static inline QList<Llamada> llamadas;
    static inline std::deque<QString> respuestas;
    void ConsultaSearch(QString sql, QStringList* devueltos, const QString&, const QString&, const QString&, const QString&,
                        bool, const QString& valoresDefault) override {
        // Logged before anything is reset: CampoDevuelto carries the column the caller asked for
        // and is cleared a few lines down, so a later log entry would show it empty.
        llamadas.append({sql, CampoDevuelto, valoresDefault});
        // With an empty queue the value stays an invalid QVariant, which stands for a list closed
        // without a choice.
        ValorDevuelto = QVariant();
        if (!respuestas.empty()) {
            ValorDevuelto = respuestas.front();
            respuestas.pop_front();
        }
        CampoDevuelto.clear();
        if (devueltos) devueltos->clear();
    }
};

class Consultar_ : public BaseDePrueba {
protected:
    // Set in the constructor so that it already holds when SetUp calls the base.
    Consultar_() { conDemo = true; }
    void SetUp() override {
        BaseDePrueba::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from the base, so it is asked
        // for here; otherwise the window would open on a base that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        identidad::FijaCarpetaPrograma(carpeta.path());
        identidad::FijaCarpetaDatos(carpeta.path());
        gUsuarioLogeado = QStringLiteral("DEMO");
        gMaquinaUsuario = QStringLiteral("CAJA01|vendedor1");
        gCantidadDecimales = QStringLiteral("2");
        gUnegocio = QStringLiteral("   1");
        gTituloClientes = QStringLiteral("CLI");
        // The factory has to be in place before the shared object is released, so that the next
        // lookup is built by it.
        RegistraConsultas([]() -> std::unique_ptr<::Consultas> { return std::make_unique<ConsultasDePrueba>(); });
        LiberaGConsultas();
        ConsultasDePrueba::llamadas.clear();
        ConsultasDePrueba::respuestas.clear();
        ventana = std::make_unique<FrmMvVentas>();
        FrmMvVentas& f = *ventana;
        f.pLlamadaInterna = true;
        f.Form_Load();
        f.show();
        // Keyboard focus needs an active window; without this hasFocus() would stay false in the
        // checks below.
        QApplication::setActiveWindow(&f);
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        // The window goes first, while the folders and the base it was opened on are still there.
        ventana.reset();
        LiberaGConsultas();
        identidad::FijaCarpetaPrograma(QString());
        identidad::FijaCarpetaDatos(QString());
        BaseDePrueba::TearDown();
    }
    // Gives the box the focus and returns it. A disabled box does not take the focus, so the check
    // names the field that was not open. It is an EXPECT because an ASSERT cannot be used in a
    // function that returns a value.
    QLineEdit* Foco(const char* campo) {
        QLineEdit* caja = ventana->Caja(QString::fromLatin1(campo));
        caja->setFocus();
        QCoreApplication::processEvents();
        EXPECT_TRUE(caja->hasFocus()) << campo;
        return caja;
    }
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
    std::unique_ptr<FrmMvVentas> ventana;
};

TEST_F(Consultar_, F5EnLaCuentaEligeElClienteYPasaALasLineas) {
    QLineEdit* cuenta = Foco("CUENTA");
    EXPECT_TRUE(ventana->UtilKov1->ConsultaEnabled().toBool());
    // A cancelled list leaves the box as it was.
    cuenta->setText(QStringLiteral("x"));
    F5(cuenta);
    ASSERT_EQ(ConsultasDePrueba::llamadas.size(), 1);
    EXPECT_EQ(ConsultasDePrueba::llamadas[0].sql, ventana->mTablaCuentas);
    EXPECT_EQ(ConsultasDePrueba::llamadas[0].devuelto, "CODIGO");
    EXPECT_EQ(cuenta->text(), "x");
    EXPECT_TRUE(cuenta->hasFocus());

    // The answer is padded as a stored code may be; the box ends with "CLI00002", without the two
    // trailing blanks.
    ConsultasDePrueba::respuestas.push_back(QStringLiteral("CLI00002  "));
    F5(cuenta);
    EXPECT_EQ(cuenta->text(), "CLI00002");
    EXPECT_EQ(ventana->TextoCaja(QStringLiteral("Nombre")), "ALMACEN DON PEDRO");
    EXPECT_FALSE(ventana->TextoCaja(QStringLiteral("NUMERO")).isEmpty());
    EXPECT_FALSE(cuenta->hasFocus());
    EXPECT_TRUE(ventana->Caja(QStringLiteral("IdVendedor"))->isEnabled());
    EXPECT_EQ(ventana->mCuentaAnterior, "CLI00002");
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(QLatin1Char('|')).toStdString();
}

TEST_F(Consultar_, F5EnCadaCajaConTag) {
    EligeCliente(QStringLiteral("CLI00003"));
    // Stops the test here if the customer was not taken: the boxes below open with the customer,
    // and the branch query contains this code.
    ASSERT_EQ(ventana->TextoCaja(QStringLiteral("CUENTA")), "CLI00003");
    struct Caso {
        const char* campo;
        const char* respuesta;
        const char* sql;
        const char* devuelto;
        const char* queda;
    };
    // The SQL is compared character by character, double and trailing blanks included. Padded
    // answers end up trimmed in the box: "   2" leaves "2".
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
    ventana->Caja(QStringLiteral("IDLISTA"))->setEnabled(true);
    for (const Caso& c : casos) {
        // Emptied per box, so that a size of 1 means one lookup for this F5 and not for the
        // earlier ones.
        ConsultasDePrueba::llamadas.clear();
        QLineEdit* caja = Foco(c.campo);
        ASSERT_TRUE(ventana->UtilKov1->ConsultaEnabled().toBool()) << c.campo;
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
    EXPECT_EQ(ventana->lblDescVencimiento->text().isEmpty(), false);
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(QLatin1Char('|')).toStdString();
}

TEST_F(Consultar_, CajaSinTagOConsultarApagadoNoHacenNada) {
    EligeCliente(QStringLiteral("CLI00001"));
    // Choosing the customer has logged a lookup of its own, which must go before the log can prove
    // that nothing was asked.
    ConsultasDePrueba::llamadas.clear();
    QLineEdit* nombre = Foco("Nombre");
    EXPECT_FALSE(ventana->UtilKov1->ConsultaEnabled().toBool());
    F5(nombre);
    EXPECT_TRUE(ConsultasDePrueba::llamadas.isEmpty());
    // CONSULTAR switched off on a box with Tag: F5 does nothing either.
    QLineEdit* vendedor = Foco("IdVendedor");
    // Done after the box has the focus, because entering a box sets this switch according to its
    // Tag; set earlier, it would be overwritten.
    ventana->UtilKov1->setConsultaEnabled(false);
    F5(vendedor);
    EXPECT_TRUE(ConsultasDePrueba::llamadas.isEmpty());
}

TEST_F(Consultar_, FacturaAplicadaLlenaTresCajas) {
    EligeCliente(QStringLiteral("CLI00001"));
    QLineEdit* numero = Foco("AP_NUMERO");
    QString filtro;
    guion->RespondeModal([&](QDialog& d) {
        auto* picker = qobject_cast<FrmConsComprobantes*>(&d);
        EXPECT_NE(picker, nullptr);
        if (picker) {
            filtro = picker->Filtro;
            // The number is cut as 4 + 8 + 1 characters: "0001" for the branch, "00000123" for the
            // number and "A" for the letter.
            picker->NroComprobante = QStringLiteral("000100000123A");
        }
        return 1;
    });
    F5(numero);
    EXPECT_EQ(filtro, " CUENTA = 'CLI00001'");
    EXPECT_EQ(ventana->TextoCaja(QStringLiteral("AP_SUCURSAL")), "0001");
    EXPECT_EQ(numero->text(), "00000123");
    EXPECT_EQ(ventana->TextoCaja(QStringLiteral("AP_LETRA")), "A");
    // A cancelled picker empties the three boxes.
    numero->setFocus();
    QCoreApplication::processEvents();
    guion->RespondeModal([](QDialog&) { return 0; });
    F5(numero);
    EXPECT_EQ(ventana->TextoCaja(QStringLiteral("AP_SUCURSAL")) + numero->text() + ventana->TextoCaja(QStringLiteral("AP_LETRA")), "");
}

TEST_F(Consultar_, ElFocoArmaLaCajaYLaPinta) {
    gColorFondo = 0x00FFFF;  // yellow as the settings write it
    QLineEdit* cuenta = ventana->Caja(QStringLiteral("CUENTA"));
    cuenta->setText(QStringLiteral("  CLI  "));
    // Set to false beforehand, so that finding it true afterwards proves that entering the box did
    // it.
    cuenta->setProperty("CausesValidation", false);
    Foco("CUENTA");
    EXPECT_TRUE(cuenta->property("CausesValidation").toBool());
    EXPECT_EQ(ventana->CampoActivo(), cuenta);
    // The setting keeps red in the low byte: 0x00FFFF is red 255, green 255, blue 0.
    EXPECT_EQ(cuenta->palette().color(QPalette::Base), QColor(255, 255, 0));
    EXPECT_EQ(cuenta->selectionStart(), 0);
    // Three characters are selected from the start, the length of "CLI" without its blanks, while
    // the text itself keeps them; hence "  C".
    EXPECT_EQ(cuenta->selectedText(), "  C");
}

}  // namespace
