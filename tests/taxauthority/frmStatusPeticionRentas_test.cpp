// The request status window: production and test-environment marks from WSFE_URL, the dots
// driven by the timer's slot, the log with its CR LF lines scrolled to the end, and a fresh
// window after an unload.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "common/BaseDePrueba.h"
#include "common/Captura.h"
#include "taxauthority/frmStatusPeticionRentas.h"

namespace {

class StatusRentas : public BaseDePrueba {
protected:
    // The window is one shared instance, so it is unloaded before the base's teardown; left
    // loaded, its log, dots and mode would pass to the next test.
    void TearDown() override {
        DescargaStatusPeticionRentas();
        BaseDePrueba::TearDown();
    }
};

TEST_F(StatusRentas, ModoSegunLaDireccionDelServicio) {
    struct Caso {
        const char* url;
        bool prueba;
    };
    // The word counts from the second character on and its case is ignored: in the wswhomo address
    // it begins at index 11. Without the trim, the leading blank of " homo" would push the word to
    // index 1 and turn the last row into a test address.
    const Caso casos[] = {
        {"", false},
        {"homo", false},  // only at its first character
        {"homologacion", false},
        {"https://servicios1.afip.gov.ar/wsfev1/service.asmx", false},
        {"https://wswhomo.afip.gov.ar/wsfev1/service.asmx", true},
        {"https://WSWHOMO.afip.gov.ar/wsfev1/service.asmx", true},
        {"  https://wswHoMo.afip.gov.ar", true},
        {" homo", false},  // trimmed first
    };
    for (const Caso& c : casos) {
        GrabaAjusteAdministrador(QStringLiteral("WSFE_URL"), QString::fromLatin1(c.url));
        // The unload sits between writing the setting and asking for the window, so the window
        // checked is a new one made under this case's address.
        DescargaStatusPeticionRentas();
        frmStatusPeticionRentas& f = StatusPeticionRentas();
        EXPECT_EQ(f.ModoPrueba(), c.prueba) << c.url;
        EXPECT_EQ(f.LblModo->text(), c.prueba ? "AMBIENTE DE PRUEBA" : "MODO PRODUCCION") << c.url;
        // Comparing two truth values checks both sides: red in the test environment, and not red
        // in production.
        EXPECT_EQ(f.palette().color(QPalette::Window) == QColor(Qt::red), c.prueba) << c.url;
    }
}

TEST_F(StatusRentas, VentanaAlCargarse) {
    frmStatusPeticionRentas& f = StatusPeticionRentas();
    EXPECT_EQ(f.windowTitle(), "Enviando Petición");
    EXPECT_FALSE(f.isModal());
    EXPECT_EQ(f.lblMensaje->text(), "...");
    EXPECT_EQ(f.lblProgress->text(), "");
    EXPECT_EQ(f.Label1->text(), "Enviando Petición Por favor Espere...");
    EXPECT_EQ(f.cmdCerrar->text(), "&Cerrar");
    EXPECT_FALSE(f.cmdCerrar->isVisibleTo(&f));
    EXPECT_EQ(f.Timer1.interval(), 500);
    EXPECT_TRUE(f.Timer1.isActive());
    EXPECT_EQ(&StatusPeticionRentas(), &f);  // one instance
}

TEST_F(StatusRentas, PuntosCiclicosPorTic) {
    frmStatusPeticionRentas& f = StatusPeticionRentas();
    // The cycle has four states and begins with the empty one, so the first tick shows no dot and
    // the fifth is empty again. Calling the slot directly spares the 500 ms waits.
    const QStringList esperados = {"", ".", "..", "...", "", ".", ".."};
    for (const QString& e : esperados) {
        f.Timer1_Timer();
        EXPECT_EQ(f.lblProgress->text(), e);
    }
}

TEST_F(StatusRentas, MensajesAlRegistroYDescargaDejaUnaVentanaNueva) {
    frmStatusPeticionRentas& f = StatusPeticionRentas();
    f.lblMensaje->setText(QStringLiteral("Solicitando Alícuota de IIBB"));
    f.show();
    for (int i = 1; i <= 12; ++i) f.AgregaMensaje(QStringLiteral("Paso %1").arg(i), 0);
    EXPECT_TRUE(f.TextoLog().startsWith(QStringLiteral("Paso 1\r\nPaso 2\r\nPaso 3\r\n")));
    EXPECT_TRUE(f.TextoLog().endsWith(QStringLiteral("Paso 12\r\n")));
    EXPECT_EQ(f.TextoLog().count(QStringLiteral("\r\n")), 12);
    QScrollBar* barra = f.txtDisplay->verticalScrollBar();
    // This must hold for the next check to mean something: with no scroll range, value and maximum
    // would both be 0 and agree without any scrolling.
    EXPECT_GT(barra->maximum(), 0);
    EXPECT_EQ(barra->value(), barra->maximum());
    // These two ticks leave the cycle at ".", so a third would show "..". The new window's first
    // tick shows "" instead, which proves that its count starts again.
    f.Timer1_Timer();
    f.Timer1_Timer();
    // A hide keeps the log and the dots; an unload does not.
    f.hide();
    f.show();
    EXPECT_EQ(StatusPeticionRentas().TextoLog().count(QStringLiteral("\r\n")), 12);
    DescargaStatusPeticionRentas();
    // Asked before the next StatusPeticionRentas() call, since that call loads a window again.
    EXPECT_FALSE(StatusPeticionRentasCargado());
    frmStatusPeticionRentas& g = StatusPeticionRentas();
    EXPECT_EQ(g.TextoLog(), "");
    EXPECT_EQ(g.txtDisplay->toPlainText(), "");
    EXPECT_EQ(g.lblMensaje->text(), "...");
    g.Timer1_Timer();
    EXPECT_EQ(g.lblProgress->text(), "");
}

TEST_F(StatusRentas, Capturas) {
    for (bool prueba : {false, true}) {
        GrabaAjusteAdministrador(QStringLiteral("WSFE_URL"),
                                 prueba ? QStringLiteral("https://wswhomo.afip.gov.ar/wsfev1/service.asmx")
                                        : QStringLiteral("https://servicios1.afip.gov.ar/wsfev1/service.asmx"));
        DescargaStatusPeticionRentas();
        frmStatusPeticionRentas& f = StatusPeticionRentas();
        f.lblMensaje->setText(QStringLiteral("Solicitando Alícuota de IIBB"));
        f.show();
        f.AgregaMensaje(QStringLiteral("Consultando el padrón de Rentas..."), 0);
        f.AgregaMensaje(QStringLiteral("CUIT 30-71234567-1, período 01/12/2026 a 31/12/2026"), 0);
        // Three ticks take a new window's dots through "" and "." to "..", so the picture shows
        // some.
        for (int i = 0; i < 3; ++i) f.Timer1_Timer();
        Captura(f, prueba ? QStringLiteral("frmStatusPeticionRentas-prueba") : QStringLiteral("frmStatusPeticionRentas"));
    }
}

}  // namespace
