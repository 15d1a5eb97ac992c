// "Datos de Entrega" on the demo company: how it closes (accept, cancel, Esc, close box), the
// check of each box, the keys that move through it and the lookups behind F5.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "access/Configuracion.h"
#include "common/BaseDePrueba.h"
#include "dialogs/FrmDatosReparto.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/ModeloConsulta.h"
#include "platform/controles/Controles.h"

namespace {

class DatosReparto_ : public BaseDePrueba {
protected:
    void SetUp() override {
        conDemo = true;
        BaseDePrueba::SetUp();
    }
    void NuevoGuion() {
        guion.reset();  // the old script gives way before the new one takes over
        guion = std::make_unique<dlg::Guion>();
    }
    // The window on screen with the focus in a box.
    static void EnPantalla(FrmDatosReparto& d, QLineEdit* caja) {
        d.show();
        d.activateWindow();
        QApplication::setActiveWindow(&d);
        caja->setFocus();
        QApplication::processEvents();
    }
    // Each character as its own key press, accents included.
    static void Escribe(QWidget* w, const QString& texto) {
        for (const QChar c : texto) {
            const int tecla = QKeySequence(QString(c))[0].key();
            QKeyEvent p(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
            QKeyEvent r(QEvent::KeyRelease, tecla, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &p);
            QApplication::sendEvent(w, &r);
        }
    }
    static void Tecla(QWidget* w, Qt::Key k) {
        QTest::keyClick(w, k);
        QApplication::processEvents();  // the focus moves once the key's handler has returned
    }
};

TEST_F(DatosReparto_, LasCajasPorSuCampo) {
    FrmDatosReparto d;
    const char* campos[] = {"FechaEntrega", "Lugar1", "Lugar2", "Chofer", "ZONA"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(d.Caja(QString::fromLatin1(campos[i]).toLower()), d.TxtFields[i]) << campos[i];
        EXPECT_EQ(controles::Indice(d.TxtFields[i]), i);
    }
    EXPECT_EQ(controles::MaxLength(d.TxtFields[0]), 10);
    EXPECT_EQ(controles::MaxLength(d.TxtFields[1]), 100);
    EXPECT_EQ(controles::MaxLength(d.TxtFields[2]), 100);
    EXPECT_EQ(controles::MaxLength(d.TxtFields[3]), 50);
    EXPECT_EQ(controles::MaxLength(d.TxtFields[4]), 0);
    EXPECT_EQ(d.windowTitle(), "Datos de Entrega");
    EXPECT_EQ(d.LblChofer->text(), "...");
    EXPECT_FALSE(d.Aceptar);
    EXPECT_FALSE(d.ChoferLibre);
    // The load trims the date, place and driver boxes, never the zone.
    for (QLineEdit* c : d.TxtFields) c->setText(QStringLiteral("  x  "));
    d.Form_Load();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(d.TxtFields[i]->text(), "x") << i;
    EXPECT_EQ(d.TxtFields[4]->text(), "  x  ");
}

// Accept, the Cancelar button, Esc and the close box: only accept answers true, and every way
// out leaves the boxes as they were for the save that reads them.
TEST_F(DatosReparto_, ComoSeCierra) {
    struct Caso {
        const char* nombre;
        std::function<void(FrmDatosReparto&)> cierra;
        bool aceptar;
    };
    const std::vector<Caso> casos = {
        {"Aceptar", [](FrmDatosReparto& d) { d.CmdAceptar->click(); }, true},
        {"F2", [](FrmDatosReparto& d) { Tecla(d.TxtFields[1], Qt::Key_F2); }, true},
        {"Cancelar", [](FrmDatosReparto& d) { d.CmdCancelar->click(); }, false},
        {"Esc", [](FrmDatosReparto& d) { Tecla(d.TxtFields[1], Qt::Key_Escape); }, false},
        {"cierre de la ventana", [](FrmDatosReparto& d) { d.close(); }, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FrmDatosReparto d;
        d.Aceptar = !c.aceptar;  // a previous answer never stands
        d.TxtFields[0]->setText(QStringLiteral("20/12/2026"));
        d.TxtFields[1]->setText(QStringLiteral("Depósito D'Elía"));
        d.TxtFields[3]->setText(QStringLiteral("1"));
        EnPantalla(d, d.TxtFields[1]);
        c.cierra(d);
        QApplication::processEvents();
        EXPECT_EQ(d.Aceptar, c.aceptar);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.TxtFields[0]->text(), "20/12/2026");
        EXPECT_EQ(d.TxtFields[1]->text(), "Depósito D'Elía");
        EXPECT_EQ(d.TxtFields[3]->text(), "1");
        EXPECT_TRUE(guion->textos().isEmpty());
    }
}

TEST_F(DatosReparto_, RevisaCadaCaja) {
    struct Caso {
        int caja;
        const char* texto;
        bool libre;
        bool error;
        const char* chofer;   // the driver label after the check (null: not looked at)
        const char* mensaje;  // null: none
    };
    const char* noExiste = "El Chofer informado no Existe!!!";
    const char* fechaMala = "La Fecha Ingresada no es válida!!!";
    const Caso casos[] = {
        {3, "", false, false, "...", nullptr},
        {3, "1", false, false, "PEREYRA JUAN CARLOS", nullptr},
        {3, "   2", false, false, "GOMEZ MARIA", nullptr},
        {3, "9", false, true, "...", noExiste},
        {3, "1' OR '1'='1", false, true, "...", noExiste},
        {3, "Fletes Juan", true, false, "Fletes Juan", nullptr},
        {0, "", false, false, nullptr, nullptr},
        {0, "20/12/2026", false, false, nullptr, nullptr},
        {0, "31/02/2026", false, true, nullptr, fechaMala},
        {0, "mañana", false, true, nullptr, fechaMala},
        {1, "cualquier cosa", false, false, nullptr, nullptr},
        {4, "12", false, false, nullptr, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.texto) + " en " + std::to_string(c.caja));
        NuevoGuion();
        FrmDatosReparto d;
        d.ChoferLibre = c.libre;
        d.lHayError = !c.error;
        d.TxtFields[c.caja]->setText(QString::fromUtf8(c.texto));
        d.CampoValida(d.TxtFields[c.caja]);
        EXPECT_EQ(d.lHayError, c.error);
        if (c.chofer) EXPECT_EQ(d.LblChofer->text(), QString::fromUtf8(c.chofer));
        EXPECT_EQ(guion->textos(), c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList{});
        if (c.mensaje) {
            EXPECT_EQ(guion->mostrados().first().titulo, "Aviso al operador...");
            EXPECT_EQ(guion->mostrados().first().botones, dlg::vbCritical);
        }
    }
}

// Enter ends a box: a good one hands the focus on, a bad one keeps it; the date box takes its
// digits into the date's shape and the zone box only digits.
TEST_F(DatosReparto_, ConElTeclado) {
    FrmDatosReparto d;
    EnPantalla(d, d.TxtFields[3]);
    Escribe(d.TxtFields[3], QStringLiteral("9"));
    Tecla(d.TxtFields[3], Qt::Key_Return);
    EXPECT_EQ(guion->textos(), QStringList{"El Chofer informado no Existe!!!"});
    EXPECT_TRUE(d.TxtFields[3]->hasFocus());
    d.TxtFields[3]->clear();
    Escribe(d.TxtFields[3], QStringLiteral("1"));
    Tecla(d.TxtFields[3], Qt::Key_Return);
    EXPECT_EQ(d.LblChofer->text(), "PEREYRA JUAN CARLOS");
    ASSERT_TRUE(d.TxtFields[0]->hasFocus());
    Escribe(d.TxtFields[0], QStringLiteral("20122026"));
    EXPECT_EQ(d.TxtFields[0]->text(), "20/12/2026");
    Tecla(d.TxtFields[0], Qt::Key_Return);
    ASSERT_TRUE(d.TxtFields[1]->hasFocus());
    Escribe(d.TxtFields[1], QStringLiteral("Obra D'Elía"));
    Tecla(d.TxtFields[1], Qt::Key_Down);
    ASSERT_TRUE(d.TxtFields[2]->hasFocus());
    Tecla(d.TxtFields[2], Qt::Key_Up);
    ASSERT_TRUE(d.TxtFields[1]->hasFocus());
    Tecla(d.TxtFields[1], Qt::Key_Return);
    Tecla(d.TxtFields[2], Qt::Key_Return);
    ASSERT_TRUE(d.TxtFields[4]->hasFocus());
    Escribe(d.TxtFields[4], QStringLiteral("N1x0"));
    EXPECT_EQ(d.TxtFields[4]->text(), "10");
    Tecla(d.TxtFields[4], Qt::Key_F2);
    EXPECT_TRUE(d.Aceptar);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.TxtFields[1]->text(), "Obra D'Elía");
    EXPECT_EQ(guion->textos().size(), 1);
}

// F5 opens the lookup of the box that had the focus: drivers, the zones of the accounts, the
// date picker; nothing for the place boxes. A chosen value is written and accepted as with Enter.
TEST_F(DatosReparto_, ConsultarDesdeCadaCaja) {
    Ejecuta(QStringLiteral("UPDATE MA_CUENTASADIC SET ZONA = '  30' WHERE CODIGO = 'CLI00002'"));
    FrmDatosReparto d;
    EnPantalla(d, d.TxtFields[3]);
    guion->RespondeModal(Lib_ClsCons3::EligeFilaDonde(QStringLiteral("CODIGO"), QStringLiteral("2")));
    Tecla(d.TxtFields[3], Qt::Key_F5);
    EXPECT_EQ(d.TxtFields[3]->text(), "2");
    EXPECT_EQ(d.LblChofer->text(), "GOMEZ MARIA");
    EXPECT_TRUE(d.TxtFields[0]->hasFocus());

    // The place boxes have no lookup.
    NuevoGuion();
    d.TxtFields[1]->setFocus();
    QApplication::processEvents();
    Tecla(d.TxtFields[1], Qt::Key_F5);
    EXPECT_TRUE(guion->mostrados().isEmpty());

    // The zones: the distinct values of the account data.
    QStringList zonas;
    guion->RespondeModal([&zonas](QDialog& v) {
        auto& l = static_cast<Lib_FrmCons3&>(v);
        const int c = l.IndiceColumna(QStringLiteral("zona"));
        for (int r = 0; c > 0 && r < l.Modelo()->Total(); ++r) zonas << l.Modelo()->Texto(r, c - 1).trimmed();
        return Lib_ClsCons3::EligeFilaDonde(QStringLiteral("zona"), QStringLiteral("30"))(v);
    });
    d.TxtFields[4]->setFocus();
    QApplication::processEvents();
    // The button takes the focus from the zone box and looks that box up.
    d.CmdConsultar->setFocus();
    QApplication::processEvents();
    d.CmdConsultar->click();
    QApplication::processEvents();
    EXPECT_EQ(d.TxtFields[4]->text(), "30");
    zonas.removeAll(QString());
    zonas.sort();
    EXPECT_EQ(zonas, (QStringList{"10", "20", "30"}));

    // The date picker closed without a date changes nothing.
    NuevoGuion();
    d.TxtFields[0]->setText(QStringLiteral("18/12/2026"));
    d.TxtFields[0]->setFocus();
    QApplication::processEvents();
    Tecla(d.TxtFields[0], Qt::Key_F5);
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_EQ(guion->mostrados().first().texto, "frmPideFecha");
    EXPECT_EQ(d.TxtFields[0]->text(), "18/12/2026");
}

}  // namespace
