// The header boxes of the entry window go through field validation with real keys, offscreen:
// a refused box keeps the focus and its text, an accepted one moves the focus on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "entry/startup/FrmMvVentas.h"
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
    std::unique_ptr<FrmMvVentas> ventana;
};

TEST_F(VentanaValidacion_, CajaRechazadaConservaFocoYTextoLaAceptadaAvanza) {
    ventana = std::make_unique<FrmMvVentas>();
    FrmMvVentas& f = *ventana;
    f.pLlamadaInterna = true;
    f.Form_Load();
    f.show();
    QApplication::setActiveWindow(&f);
    QCoreApplication::processEvents();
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
