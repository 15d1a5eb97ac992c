// The customs data of an incoming lot: dispatch and perishable modes, what the caller reads
// back after each way of closing, and the origin's description.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/BaseDePrueba.h"
#include "dialogs/FrmDespacho.h"
#include "platform/controles/Controles.h"
#include "lookup/Lib_ClsCons3.h"

namespace {

// Opens the customs dialog in its two modes, edits the boxes and compares the three public fields
// that the caller reads back. The customs value passed in picks the mode: "perecedero" in any
// letter case turns the dispatch box into an expiry date, and other values keep the dispatch,
// origin and customs boxes. Accepting copies the boxes to the fields, cancelling or closing
// empties the fields, and Esc touches nothing. An origin is looked up only for its description, so
// an unknown code is still accepted.
class Despacho_ : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        // Codes are stored padded to four characters, while the boxes work with the bare "2".
        Ejecuta("INSERT INTO V_TA_ORIGEN (IDORIGEN, DESCRIPCION) VALUES ('   2', 'CHINA')");
        Ejecuta("INSERT INTO V_TA_ORIGEN (IDORIGEN, DESCRIPCION) VALUES ('   5', 'O''HIGGINS')");
    }
    std::unique_ptr<FrmDespacho> Ventana(const QString& despacho, const QString& origen, const QString& aduana) {
        auto w = std::make_unique<FrmDespacho>();
        w->Despacho = despacho;
        w->Origen = origen;
        w->Aduana = aduana;
        // Reads the three fields, including the customs value that decides the mode, so they must
        // be set before this call.
        w->Form_Load();
        w->show();
        return w;
    }
};

// Each row gets a fresh script and window, fills the boxes and leaves in one way. Accepted values
// come back trimmed: " 24001IC04 " returns as "24001IC04".
TEST_F(Despacho_, LoQueDevuelveCadaCierre) {
    struct Caso {
        const char* nombre;
        // What the caller passes in, which decides the mode; the aduana column below is what is
        // typed into the box.
        const char* aduanaDada;
        const char* despacho;
        const char* origen;
        const char* aduana;
        const char* cierre;  // "aceptar", "cancelar", "cierre", "F2", "Esc"
        bool abierta;
        const char* mensaje;
        // Also holds for a refused accept: with customs missing the window stays open, yet the
        // fields already contain "D-1" and "2". In perishable mode the word that chose the mode
        // does not come back, and customs returns empty.
        const char* devuelto[3];  // Despacho, Origen, Aduana
    };
    const Caso casos[] = {
        {"aceptar completo", "", " 24001IC04 ", " 2", " BUENOS AIRES ", "aceptar", false, "", {"24001IC04", "2", "BUENOS AIRES"}},
        {"F2 acepta", "", "D-1", "9", "EZEIZA", "F2", false, "", {"D-1", "9", "EZEIZA"}},
        {"falta la aduana", "", "D-1", "2", "", "aceptar", true, "Debe completar todos los campos", {"D-1", "2", ""}},
        {"cancelar vacía", "", "D-1", "2", "EZEIZA", "cancelar", false, "", {"", "", ""}},
        {"la caja de cierre cancela", "", "D-1", "2", "EZEIZA", "cierre", false, "", {"", "", ""}},
        {"Esc no hace nada", "", "D-1", "2", "EZEIZA", "Esc", true, "", {"D-1", "2", "EZEIZA"}},
        {"perecedero con fecha", "PERECEDERO", "31/12/2027", "", "", "aceptar", false, "", {"31/12/2027", "", ""}},
        {"perecedero en minúsculas", "perecedero", "01/01/2028", "", "", "F2", false, "", {"01/01/2028", "", ""}},
        {"perecedero sin fecha", "Perecedero", "", "", "", "aceptar", true, "Debe completar la fecha de vencimiento",
         {"", "", ""}},
        {"perecedero cancelado", "PERECEDERO", "31/12/2027", "", "", "cierre", false, "", {"", "", ""}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        // "antes" matches no expected result, so a field that was never written can be told from
        // one that was written or emptied.
        auto w = Ventana(QStringLiteral("antes"), QStringLiteral("   2"), QString::fromUtf8(c.aduanaDada));
        w->Caja(QStringLiteral("Despacho"))->setText(QString::fromUtf8(c.despacho));
        w->Caja(QStringLiteral("Origen"))->setText(QString::fromUtf8(c.origen));
        w->Caja(QStringLiteral("Aduana"))->setText(QString::fromUtf8(c.aduana));
        const QString cierre = QString::fromLatin1(c.cierre);
        if (cierre == u"aceptar") w->CmdAceptar->click();
        else if (cierre == u"cancelar") w->CmdCancelar->click();
        else if (cierre == u"cierre") w->close();
        else if (cierre == u"F2") QTest::keyClick(w->Caja(QStringLiteral("Despacho")), Qt::Key_F2);
        else QTest::keyClick(w->Caja(QStringLiteral("Despacho")), Qt::Key_Escape);
        EXPECT_EQ(w->isVisible(), c.abierta);
        if (*c.mensaje) {
            ASSERT_EQ(guion->mostrados().size(), 1);
            EXPECT_EQ(guion->mostrados()[0].texto, QString::fromUtf8(c.mensaje));
            EXPECT_EQ(guion->mostrados()[0].titulo, QStringLiteral("Atención"));
            EXPECT_EQ(guion->mostrados()[0].botones, dlg::vbInformation);
        } else {
            EXPECT_TRUE(guion->mostrados().isEmpty());
        }
        // After Esc the dialog is still open and nothing has been copied, so the field keeps
        // "antes" although the box says "D-1".
        if (cierre != u"Esc") {
            EXPECT_EQ(w->Despacho, QString::fromUtf8(c.devuelto[0]));
            EXPECT_EQ(w->Origen, QString::fromUtf8(c.devuelto[1]));
            EXPECT_EQ(w->Aduana, QString::fromUtf8(c.devuelto[2]));
        } else {
            EXPECT_EQ(w->Despacho, QStringLiteral("antes"));
        }
    }
}

// Keeps a dispatch window and a perishable one open together, both given the origin "   2", to
// compare what each makes of it.
TEST_F(Despacho_, CadaModoMuestraSusCajas) {
    auto d = Ventana(QStringLiteral(" D-7 "), QStringLiteral("   2"), QStringLiteral("EZEIZA"));
    EXPECT_FALSE(d->Perecedero());
    EXPECT_EQ(d->Label5[4]->text(), QStringLiteral("Despacho Nro."));
    EXPECT_EQ(d->Caja(QStringLiteral("Despacho"))->maxLength(), 25);
    EXPECT_EQ(d->Caja(QStringLiteral("Despacho"))->text(), QStringLiteral("D-7"));
    // The load itself looks up the description, with no key pressed.
    EXPECT_EQ(d->LblDesc->text(), QStringLiteral("CHINA"));
    EXPECT_TRUE(d->CmdConsultar->isVisible());
    EXPECT_TRUE(d->Caja(QStringLiteral("Aduana"))->isVisible());

    auto p = Ventana(QStringLiteral("31/12/2027"), QStringLiteral("   2"), QStringLiteral("perecedero"));
    EXPECT_TRUE(p->Perecedero());
    EXPECT_EQ(p->Label5[4]->text(), QStringLiteral("Vencimiento"));
    EXPECT_EQ(p->Label5[0]->text(), QString());
    // Ten characters are just enough for a date such as 31/12/2027.
    EXPECT_EQ(p->Caja(QStringLiteral("Despacho"))->maxLength(), 10);
    EXPECT_FALSE(p->CmdConsultar->isVisible());
    EXPECT_FALSE(p->Caja(QStringLiteral("Origen"))->isVisible());
    // The origin passed in is dropped in this mode, not merely hidden.
    EXPECT_EQ(p->Caja(QStringLiteral("Origen"))->text(), QString());
    // The date box takes the date mask.
    EXPECT_EQ(controles::Tag(p->Caja(QStringLiteral("Despacho"))), QStringLiteral("FECHA"));
    EXPECT_EQ(controles::Tag(d->Caja(QStringLiteral("Despacho"))), QString());
}

TEST_F(Despacho_, OrigenDesconocidoSeAceptaSinDescripcion) {
    auto w = Ventana(QStringLiteral("D-1"), QString(), QStringLiteral("EZEIZA"));
    QLineEdit* origen = w->Caja(QStringLiteral("Origen"));
    // The order matters: 77 comes after a known code, so the label must be cleared and not keep
    // CHINA. O'B does the same after O'HIGGINS, with a quote that has to be treated as part of the
    // code.
    const struct {
        const char* codigo;
        const char* descripcion;
    } casos[] = {{"2", "CHINA"}, {"77", ""}, {"5", "O'HIGGINS"}, {"O'B", ""}};
    for (const auto& c : casos) {
        origen->setText(QString::fromUtf8(c.codigo));
        origen->setFocus();
        QTest::keyClick(origen, Qt::Key_Return);
        EXPECT_EQ(w->LblDesc->text(), QString::fromUtf8(c.descripcion)) << c.codigo;
    }
    EXPECT_TRUE(guion->mostrados().isEmpty());
    w->CmdAceptar_Click();
    EXPECT_FALSE(w->isVisible());
    // The last code typed is returned as it stands, even without a description.
    EXPECT_EQ(w->Origen, QStringLiteral("O'B"));
}

// The lookup overwrites the origin box either way: a chosen row puts its code there, and
// cancelling empties it instead of keeping the earlier code.
TEST_F(Despacho_, LaConsultaLlenaElOrigenOLoVacia) {
    auto w = Ventana(QStringLiteral("D-1"), QStringLiteral("9"), QStringLiteral("EZEIZA"));
    guion->RespondeModal(Lib_ClsCons3::EligeFila(0));  // by description: CHINA first
    QTest::keyClick(w->Caja(QStringLiteral("Origen")), Qt::Key_F5);
    // The chosen code arrives without the padding it is stored with, and replaces the "9".
    EXPECT_EQ(w->Caja(QStringLiteral("Origen"))->text(), QStringLiteral("2"));
    QTest::keyClick(w->Caja(QStringLiteral("Origen")), Qt::Key_Return);
    EXPECT_EQ(w->LblDesc->text(), QStringLiteral("CHINA"));
    // Cancelled: the origin box is emptied.
    guion->RespondeModal([](QDialog&) { return int(QDialog::Rejected); });
    // The box holds "2" at this point, so finding it empty afterwards shows that the cancelled
    // lookup cleared it.
    w->CmdConsultar_Click();
    EXPECT_EQ(w->Caja(QStringLiteral("Origen"))->text(), QString());
    EXPECT_EQ(guion->faltantes(), 0);
}

}  // namespace
