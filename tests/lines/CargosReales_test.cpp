// The charges-control window shown for an account and a plate.
#include <gtest/gtest.h>

#include <QDialog>

#include "common/BaseDePrueba.h"
#include "lines/ClsCmnCptes.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/vb/ErrorVB.h"

namespace {

// The properties are bound to the members by name, so a caller holding just a QDialog& can fill
// them and the test can read them back.
class VentanaCargos : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Cliente MEMBER Cliente)
    Q_PROPERTY(QString Matricula MEMBER Matricula)
public:
    QString Cliente, Matricula;
};

// Has the account property but not the plate, for the case where half of what the caller needs is
// there.
class SoloCliente : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Cliente MEMBER Cliente)
public:
    QString Cliente;
};

using CargosReales = BaseDePrueba;

TEST_F(CargosReales, MuestraLaVentanaConClienteYMatricula) {
    ClsCmnCptes cptes;
    VentanaCargos v;
    dlg::Guion g;
    QString vistoCliente, vistaMatricula;
    g.RespondeModal([&](QDialog& d) {
        vistoCliente = d.property("Cliente").toString();
        vistaMatricula = d.property("Matricula").toString();
        return int(QDialog::Accepted);
    });
    cptes.ControlDeCargosReales(v, QStringLiteral("CLI00001"), QStringLiteral("AB 123 CD"));
    EXPECT_EQ(vistoCliente, "CLI00001");
    EXPECT_EQ(vistaMatricula, "AB 123 CD");
    EXPECT_EQ(g.mostrados().size(), 1);
    EXPECT_EQ(g.pendientes(), 0);
}

TEST_F(CargosReales, VentanaSinLasPropiedadesEsUnError) {
    ClsCmnCptes cptes;
    dlg::Guion g;
    SoloCliente a;
    QDialog b;
    // One window lacks a single property and the other lacks both, and each must raise 438, the
    // Visual Basic error for an unsupported property or method.
    for (QDialog* d : {static_cast<QDialog*>(&a), &b}) {
        try {
            cptes.ControlDeCargosReales(*d, QStringLiteral("CLI00001"), QStringLiteral("X"));
            ADD_FAILURE() << "no error";
        } catch (const vb::ErrorVB& e) {
            EXPECT_EQ(e.numero, 438);
        }
    }
    EXPECT_TRUE(g.mostrados().isEmpty());  // nothing shown
    // Cliente could have been written here, so finding it empty shows that both properties are
    // looked for before either is set.
    EXPECT_EQ(a.Cliente, "");               // nor set
}

}  // namespace

#include "CargosReales_test.moc"
