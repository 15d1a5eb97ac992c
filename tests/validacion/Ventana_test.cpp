// The header boxes of the entry window go through field validation with real keys, offscreen:
// a refused box keeps the focus and its text, an accepted one moves the focus on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "entry/startup/FrmMvVentas.h"
#include "entry/startup/Suplentes.h"
#include "platform/controles/Controles.h"
#include "pricing/clsTotales.h"
#include "platform/utilidades/Identidad.h"

namespace {

class VentanaValidacion_ : public BaseDePrueba {
protected:
    VentanaValidacion_() { conDemo = true; }
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        identidad::FijaCarpetaPrograma(carpeta.path());
        identidad::FijaCarpetaDatos(carpeta.path());
        gUsuarioLogeado = QStringLiteral("DEMO");
        gMaquinaUsuario = QStringLiteral("CAJA01|vendedor1");
        gCantidadDecimales = QStringLiteral("2");
        gUnegocio = QStringLiteral("   1");
    }
    void TearDown() override {
        ventana.reset();
        identidad::FijaCarpetaPrograma(QString());
        identidad::FijaCarpetaDatos(QString());
        BaseDePrueba::TearDown();
    }
    // The window opened, shown and active.
    FrmMvVentas& Abre() {
        ventana = std::make_unique<FrmMvVentas>();
        ventana->pLlamadaInterna = true;
        ventana->Form_Load();
        ventana->show();
        QApplication::setActiveWindow(ventana.get());
        QCoreApplication::processEvents();
        return *ventana;
    }
    std::unique_ptr<FrmMvVentas> ventana;
};

TEST_F(VentanaValidacion_, CajaRechazadaConservaFocoYTextoLaAceptadaAvanza) {
    FrmMvVentas& f = Abre();
    f.FijaCaja(QStringLiteral("CUENTA"), QStringLiteral("CLI00001"));
    ASSERT_TRUE(f.CampoValida(f.Caja(QStringLiteral("CUENTA"))));

    struct Caso { const char* campo; const char* malo; const char* mensaje; const char* bueno; };
    const QList<Caso> casos = {
        {"Fecha", "31/02/2026", "La Fecha Ingresada no es válida!!!", "14/12/2026"},
        {"IdVendedor", "8'", "El Vendedor Informado no existe", "1"},
        {"IDPROVINCIA", "99", "El Código informado para el Campo: IDPROVINCIA no existe", "21"},
        {"CODIGOPOSTAL", "", nullptr, "2000"},
    };
    for (const Caso& c : casos) {
        QLineEdit* caja = f.Caja(QString::fromLatin1(c.campo));
        ASSERT_TRUE(caja->isEnabled()) << c.campo;
        caja->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(caja->hasFocus()) << c.campo;
        const int antes = static_cast<int>(guion->textos().size());
        if (c.mensaje) {
            guion->Responde(dlg::vbOK);
            caja->setText(QString::fromLatin1(c.malo));
            QTest::keyClick(caja, Qt::Key_Return);
            QCoreApplication::processEvents();
            EXPECT_EQ(guion->textos().mid(antes), QStringList{QString::fromUtf8(c.mensaje)}) << c.campo;
            EXPECT_TRUE(caja->hasFocus()) << c.campo;
            EXPECT_EQ(caja->text(), QString::fromLatin1(c.malo)) << c.campo;
        }
        caja->setText(QString::fromLatin1(c.bueno));
        QTest::keyClick(caja, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_FALSE(caja->hasFocus()) << c.campo;
    }
    EXPECT_EQ(f.TextoCaja(QStringLiteral("IDPROVINCIA")), "21");
    EXPECT_EQ(f.Caja(QStringLiteral("IDPROVINCIA"))->toolTip(), "SANTA FE");
}

}  // namespace

namespace {

// On the window the seller's box runs the header's own routines: the seller's warehouse is
// proposed and the customer's credit is checked (its box does not refuse the seller).
TEST_F(VentanaValidacion_, VendedorProponeSuDepositoYMiraElCredito) {
    FrmMvVentas& f = Abre();
    // A limit the document goes over.
    Ejecuta(QStringLiteral("UPDATE MA_CUENTASADIC SET LIMITE_CREDITO = 0.01 WHERE CODIGO = 'CLI00002'"));
    Ejecuta(QStringLiteral("DELETE FROM MV_ASIENTOS WHERE CUENTA = 'CLI00002'"));
    f.mLimiteSinCheques = true;
    f.Totales().mTotal = Currency::DesdeDouble(100);
    f.FijaCaja(QStringLiteral("CUENTA"), QStringLiteral("CLI00002"));
    ASSERT_TRUE(f.CampoValida(f.Caja(QStringLiteral("CUENTA"))));
    f.FijaCaja(QStringLiteral("IDDEPOSITO"), QStringLiteral("   1"));
    QLineEdit* vendedor = f.Caja(QStringLiteral("IdVendedor"));
    vendedor->setFocus();
    QCoreApplication::processEvents();
    guion->Responde(dlg::vbOK);
    vendedor->setText(QStringLiteral("2"));
    QTest::keyClick(vendedor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_FALSE(vendedor->hasFocus());
    EXPECT_EQ(f.TextoCaja(QStringLiteral("IDDEPOSITO")).trimmed(), "2");
    ASSERT_EQ(guion->textos().size(), 1);
    EXPECT_TRUE(guion->textos().first().startsWith(QStringLiteral("Credito Excedido, Limite establecido: ")))
        << guion->textos().first().toStdString();
    EXPECT_TRUE(suplentes::Llamadas().filter(QStringLiteral("CargarDeposito")).isEmpty());
    EXPECT_TRUE(suplentes::Llamadas().filter(QStringLiteral("CreditoExcedido")).isEmpty());
}

}  // namespace

namespace {

// Enter, Down and Up accept a header box: Enter and Down move on, Up goes back; a refused box,
// an empty account and the identity number keep the focus. Typed characters pass the box's
// filter, except in observation boxes; Enter types nothing.
TEST_F(VentanaValidacion_, TeclasQueAceptanLaCabecera) {
    FrmMvVentas& f = Abre();
    f.FijaCaja(QStringLiteral("CUENTA"), QStringLiteral("CLI00001"));
    ASSERT_TRUE(f.CampoValida(f.Caja(QStringLiteral("CUENTA"))));
    auto pulsa = [](QWidget* w, Qt::Key k) {
        QTest::keyClick(w, k);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    };
    auto enfoca = [](QWidget* w) {
        w->setFocus();
        QCoreApplication::processEvents();
    };

    // Down moves on and Up comes back.
    QLineEdit* provincia = f.Caja(QStringLiteral("IDPROVINCIA"));
    enfoca(provincia);
    provincia->setText(QStringLiteral("21"));
    pulsa(provincia, Qt::Key_Down);
    QWidget* siguiente = QApplication::focusWidget();
    ASSERT_NE(siguiente, provincia);
    ASSERT_TRUE(siguiente);
    pulsa(siguiente, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), provincia) << siguiente->objectName().toStdString();
    EXPECT_EQ(provincia->toolTip(), "SANTA FE");
    pulsa(provincia, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), siguiente);
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(" | ").toStdString();

    struct Caso {
        const char* campo;
        const char* texto;
        Qt::Key tecla;
        const char* mensaje;  // nullptr: no box
    };
    const QList<Caso> quedan = {
        {"IDPROVINCIA", "99", Qt::Key_Up, "El Código informado para el Campo: IDPROVINCIA no existe"},
        {"IDPROVINCIA", "99", Qt::Key_Down, "El Código informado para el Campo: IDPROVINCIA no existe"},
        {"CUENTA", "", Qt::Key_Return, nullptr},
    };
    for (const Caso& c : quedan) {
        SCOPED_TRACE(c.campo);
        QLineEdit* caja = f.Caja(QString::fromLatin1(c.campo));
        // Accepting the customer locked the account box; the key rule is what is tested here.
        caja->setEnabled(true);
        enfoca(caja);
        ASSERT_TRUE(caja->hasFocus());
        caja->setText(QString::fromLatin1(c.texto));
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        if (c.mensaje) guion->Responde(dlg::vbOK);
        pulsa(caja, c.tecla);
        EXPECT_TRUE(caja->hasFocus());
        EXPECT_EQ(caja->text(), QString::fromLatin1(c.texto));
        EXPECT_EQ(guion->textos(), c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList{});
    }

    // The identity number: the focus goes where its check put it (the article grid), not on.
    QLineEdit* documento = f.Caja(QStringLiteral("DOCUMENTONUMERO"));
    enfoca(documento);
    documento->setText(QString());
    pulsa(documento, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.VistaGrid2->isVisible() ? static_cast<QWidget*>(f.VistaGrid2) : documento);

    // The filter of a date box drops letters; an observation box takes them.
    QLineEdit* fecha = f.Caja(QStringLiteral("Fecha"));
    QLineEdit* concepto = f.Caja(QStringLiteral("CONCEPTO"));
    controles::FijaTag(concepto, QStringLiteral("FECHA"));
    controles::FijaDataField(concepto, QStringLiteral("OBSERVACIONES"));
    concepto->setVisible(true);
    concepto->setEnabled(true);
    for (QLineEdit* caja : {fecha, concepto}) {
        caja->clear();
        enfoca(caja);
        QTest::keyClicks(caja, QStringLiteral("1x"));
    }
    EXPECT_FALSE(fecha->text().contains(QLatin1Char('x'))) << fecha->text().toStdString();
    EXPECT_EQ(concepto->text(), "1x");
}

}  // namespace
