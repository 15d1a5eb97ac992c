// An account code no one has, typed on the order desk, opens the quick customer window: F2 and
// F3 take only a customer the order can carry, and the order typed for it then saves.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "common/PadronDePrueba.h"
#include "entry/driver/Escritorio.h"
#include "platform/controles/Controles.h"
#include "taxauthority/FrmCliEventual.h"

namespace {

class ClienteEventualEnElPedido : public Escritorio {
protected:
    void SetUp() override {
        Escritorio::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registro.Configura([this](const QString& c, const QString& v) { GrabaAjusteAdministrador(c, v); });
        PadronFalso::Persona sa;
        sa.razonSocial = QStringLiteral("O'HIGGINS S.A.");
        sa.direccion = QStringLiteral("AV CORRIENTES 1234");
        sa.localidad = QStringLiteral("SAN NICOLAS");
        sa.provincia = QStringLiteral("CIUDAD AUTONOMA BUENOS AIRES");
        sa.codigoPostal = QStringLiteral("1043");
        sa.impuestos = {30};
        registro.Agrega(QStringLiteral("30700000008"), sa);
        gTituloClientes = QStringLiteral("CLI");
    }
    void TearDown() override {
        gTituloClientes.clear();
        Escritorio::TearDown();
    }
    int Cuentas() { return Valor(QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS")).toInt(); }
    // The window as exec() shows it: modal, so the desk's own keys (F2 saves) stay out of it.
    static void Modal(FrmCliEventual& w) {
        w.setWindowModality(Qt::ApplicationModal);
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    PadronDePrueba registro;
};

// Each form the clerk may leave: the key, the boxes changed, and the box and message the
// refusal leaves. The window stays open and nothing is written.
TEST_F(ClienteEventualEnElPedido, FormularioIncompletoNoDaCliente) {
    struct Caso {
        const char* nombre;
        Qt::Key tecla;
        QList<std::pair<const char*, const char*>> cajas;
        const char* foco;
        const char* mensaje;
    };
    const QList<std::pair<const char*, const char*>> completo = {
        {"CONTACTO", "Juan Pérez"}, {"CALLE", "Mitre 10"}, {"LOCALIDAD", "Rosario"}, {"IVA", "3"}, {"DOCUMENTOTIPO", "96"}};
    auto con = [&](QList<std::pair<const char*, const char*>> cambios) {
        QList<std::pair<const char*, const char*>> r = completo;
        r += cambios;
        return r;
    };
    const Caso casos[] = {
        {"vacio con F3", Qt::Key_F3, {}, "CONTACTO", "Se debe informar el Campo: Nombre"},
        {"vacio con F2", Qt::Key_F2, {}, "CONTACTO", "Se debe informar el Campo: Nombre"},
        {"sin domicilio", Qt::Key_F3, con({{"CALLE", "  "}}), "CALLE", "Se debe informar el Campo: Domicilio"},
        {"sin localidad", Qt::Key_F3, con({{"LOCALIDAD", ""}}), "LOCALIDAD", "Se debe informar el Campo: Localidad"},
        {"provincia inexistente", Qt::Key_F3, con({{"PROVINCIA", "77"}}), "PROVINCIA", "La Provincia ingresada no existe"},
        {"sin condicion de IVA", Qt::Key_F3, con({{"IVA", ""}}), "IVA", "Se debe informar el Campo: Cond. de IVA"},
        {"condicion inexistente", Qt::Key_F3, con({{"IVA", "99"}}), "IVA", "La condicion de Iva ingresada no existe"},
        {"sin tipo de documento", Qt::Key_F3, con({{"DOCUMENTOTIPO", ""}}), "DOCUMENTOTIPO", "Se debe informar el Campo: Tipo Doc."},
        {"tipo inexistente", Qt::Key_F3, con({{"DOCUMENTOTIPO", "55"}}), "DOCUMENTOTIPO", "El tipo de documento ingresado no existe"},
        {"CUIT invalido", Qt::Key_F3, con({{"DOCUMENTOTIPO", "80"}, {"NUMERO_DOCUMENTO", "20-12345678-5"}}), "NUMERO_DOCUMENTO",
         "El Cuit Informado no es válido!"},
        {"habitual sin numero", Qt::Key_F2, completo, "NUMERO_DOCUMENTO", "Se debe informar el Campo: CUIT / DNI"},
    };
    FrmMvVentas& f = Abre(QStringLiteral("SoloNotasPedido"));
    const int antes = Cuentas();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QString foco, mensaje;
        bool aceptada = true;
        guion->RespondeModal([&](QDialog& d) {
            auto& w = dynamic_cast<FrmCliEventual&>(d);
            Modal(w);
            for (QLineEdit* caja : w.txtfields) caja->clear();
            for (const auto& [campo, texto] : c.cajas) w.Fija(QString::fromLatin1(campo), QString::fromUtf8(texto));
            QLineEdit* nombre = w.Caja(QStringLiteral("CONTACTO"));
            nombre->setFocus();
            QTest::keyClick(nombre, c.tecla);
            aceptada = w.Aceptar || w.result() == QDialog::Accepted;
            auto* enFoco = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            foco = enFoco ? controles::DataField(enFoco) : QString();
            mensaje = w.LblProceso->text();
            if (w.isVisible()) QTest::keyClick(&w, Qt::Key_Escape);
            return d.result();
        });
        Cliente(QStringLiteral("ZZ99999"));
        EXPECT_FALSE(aceptada);
        EXPECT_EQ(foco, QLatin1String(c.foco));
        EXPECT_EQ(mensaje, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(Cuentas(), antes);
        EXPECT_TRUE(Cfg(QStringLiteral("CUENTACONSUMIDORFINAL")).trimmed().isEmpty());
        EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("CUENTA")), "");
        while (guion->pendientes() > 0) dlg::MsgBox(QStringLiteral("(vacía)"));
    }
}

// A complete form: F2 opens the account the register filled, F3 takes the occasional customer;
// either way the order typed for it saves with no message, priced from the list the demo
// company gives new and occasional customers.
TEST_F(ClienteEventualEnElPedido, FormularioCompletoYPedidoGrabado) {
    struct Caso {
        const char* nombre;
        const char* cuenta;  // typed in the account box
        Qt::Key tecla;
        const char* cuentaFinal;
        const char* razonSocial;
        const char* precio;
    } casos[] = {
        {"habitual del padron", "30700000008", Qt::Key_F2, "CLI000007", "O'HIGGINS S.A.", "5029,48"},
        {"eventual", "ZZ99999", Qt::Key_F3, "CLI00000", "Juan Pérez", "6085,67"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FrmMvVentas& f = Abre(QStringLiteral("SoloNotasPedido"));
        guion->RespondeModal([&](QDialog& d) {
            auto& w = dynamic_cast<FrmCliEventual&>(d);
            Modal(w);
            if (c.tecla == Qt::Key_F3)
                for (const auto& [campo, texto] : {std::pair{"NUMERO_DOCUMENTO", ""}, {"CONTACTO", "Juan Pérez"},
                                                   {"CALLE", "Mitre 10"}, {"LOCALIDAD", "Rosario"}, {"IVA", "3"},
                                                   {"DOCUMENTOTIPO", "96"}}) {
                    QLineEdit* caja = w.Caja(QString::fromLatin1(campo));
                    caja->setFocus();
                    caja->selectAll();
                    QTest::keyClick(caja, Qt::Key_Delete);
                    Teclas(caja, QString::fromUtf8(texto));
                }
            QLineEdit* nombre = w.Caja(QStringLiteral("CONTACTO"));
            nombre->setFocus();
            QTest::keyClick(nombre, c.tecla);
            EXPECT_TRUE(w.Aceptar) << w.LblProceso->text().toStdString();
            return d.result();
        });
        Cliente(QString::fromLatin1(c.cuenta));
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("CUENTA")), QLatin1String(c.cuentaFinal));
        EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("Nombre")), QString::fromUtf8(c.razonSocial));
        const QString clave = Clave();
        Linea(QStringLiteral("ART0001"), QStringLiteral("2"), QStringLiteral("100"));
        // The list's price, not the cost (3725,54).
        EXPECT_EQ(f.Controles().MSFlexGrid2->TextMatrix(1, 17), QLatin1String(c.precio));
        EXPECT_EQ(Mostrados(), QString());
        guion->RespondeModal(AceptaTotales());
        F2();
        EXPECT_EQ(Mostrados(), QString());
        EXPECT_EQ(Valor(QStringLiteral("SELECT CUENTA FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(clave))
                      .toString()
                      .trimmed(),
                  QLatin1String(c.cuentaFinal));
        // The stored order: sold cash at class 1, its line from the general list at the list's price
        // (the final consumer's price, typed with VAT, gives it back to the cent).
        const auto guardado = [&](const char* columna, const char* tabla) {
            return Valor(QStringLiteral("SELECT %1 FROM %2 WHERE TC = 'NP' AND IDCOMPROBANTE = '%3'")
                             .arg(QLatin1String(columna), QLatin1String(tabla), clave));
        };
        EXPECT_EQ(guardado("IDCOND_CPRA_VTA", "V_MV_CPTE").toString().trimmed(), "1");
        EXPECT_EQ(guardado("CLASEPRECIO", "V_MV_CPTE").toInt(), 1);
        EXPECT_EQ(guardado("IDLISTA", "V_MV_CpteInsumos").toString().trimmed(), "1");
        EXPECT_NEAR(guardado("IMPORTE_S_IVA", "V_MV_CpteInsumos").toDouble(), 5029.48, 0.005);
        // The account the register opened carries the same list, class and condition.
        if (c.tecla == Qt::Key_F2)
            for (const char* columna : {"IDLISTA", "CLASE", "IDCOND_CPRA_VTA"})
                EXPECT_EQ(Valor(QStringLiteral("SELECT %1 FROM MA_CUENTASADIC WHERE CODIGO = '%2'")
                                    .arg(QLatin1String(columna), QLatin1String(c.cuentaFinal)))
                              .toString()
                              .trimmed(),
                          "1")
                    << columna;
        while (guion->pendientes() > 0) dlg::MsgBox(QStringLiteral("(vacía)"));
    }
}

}  // namespace
