// The delivery data of a document on the demo desk: typed with Ctrl+Q while the document is
// entered, asked again by F2 and stored in the header row; the carrier of the customer's main
// account, the place kept for the customer, the window left out by setting, and the trip desk's
// driver and its default.
#include <gtest/gtest.h>

#include <QLabel>

#include "access/Configuracion.h"
#include "dialogs/FrmDatosReparto.h"
#include "entry/driver/Escritorio.h"

namespace {

class DatosEntrega_ : public Escritorio {
protected:
    // One column of the stored header of the document `clave`, trimmed.
    QString Cabecera(const char* tc, const QString& clave, const char* columna) {
        return Valor(QStringLiteral("SELECT %1 FROM V_MV_CPTE WHERE TC = '%2' AND IDCOMPROBANTE = '%3'")
                         .arg(QLatin1String(columna), QLatin1String(tc), clave))
            .toString()
            .trimmed();
    }
    QString Fecha(const char* tc, const QString& clave, const char* columna) {
        return vb::Format(Valor(QStringLiteral("SELECT %1 FROM V_MV_CPTE WHERE TC = '%2' AND IDCOMPROBANTE = '%3'")
                                    .arg(QLatin1String(columna), QLatin1String(tc), clave)),
                          QStringLiteral("dd/mm/yyyy"));
    }
    int Guardados(const char* tc, const QString& clave) {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = '%1' AND IDCOMPROBANTE = '%2'")
                         .arg(QLatin1String(tc), clave))
            .toInt();
    }
    static void Tecla(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(w, k, m);
        QApplication::processEvents();
    }
    // The answer to the window the save shows: what it holds is kept, then F2.
    static dlg::Guion::AccionModal AceptaConF2(QStringList* cajas = nullptr) {
        return [cajas](QDialog& d) {
            auto& r = static_cast<FrmDatosReparto&>(d);
            if (cajas)
                for (QLineEdit* c : r.TxtFields) *cajas << c->text();
            // The window the keys go to is the active one, as on screen.
            r.show();
            r.activateWindow();
            QApplication::setActiveWindow(&r);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&r));
            r.TxtFields[1]->setFocus();
            Tecla(r.TxtFields[1], Qt::Key_F2);
            return r.result();
        };
    }
};

// Ctrl+Q while the order is entered: the delivery data typed with keys and accepted with F2;
// F2 on the desk asks them again as they were left, and the header row keeps them.
TEST_F(DatosEntrega_, CtrlQYLuegoGrabar) {
    FrmMvVentas& f = Pedido();
    const QString clave = Clave();
    f.ajustes.mPideLugarEntrega = true;
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    Tecla(f.Cabecera().Caja(QStringLiteral("CUENTA")), Qt::Key_Q, Qt::ControlModifier);
    ASSERT_TRUE(HayFrmDatosReparto());
    FrmDatosReparto& d = gFrmDatosReparto();
    ASSERT_TRUE(d.isVisible());
    EXPECT_FALSE(d.isModal());
    d.activateWindow();
    QApplication::setActiveWindow(&d);
    d.TxtFields[3]->setFocus();
    QApplication::processEvents();
    Teclas(d.TxtFields[3], QStringLiteral("1"));
    Tecla(d.TxtFields[3], Qt::Key_Return);
    EXPECT_EQ(d.LblChofer->text(), "PEREYRA JUAN CARLOS");
    Teclas(d.TxtFields[0], QStringLiteral("20122026"));
    Tecla(d.TxtFields[0], Qt::Key_Return);
    Teclas(d.TxtFields[1], QStringLiteral("Depósito D'Elía"));
    Tecla(d.TxtFields[1], Qt::Key_Return);
    Teclas(d.TxtFields[2], QStringLiteral("Portón 2"));
    Tecla(d.TxtFields[2], Qt::Key_F2);
    EXPECT_TRUE(d.Aceptar);
    EXPECT_FALSE(d.isVisible());

    QStringList cajas;
    guion->RespondeModal(AceptaConF2(&cajas));
    guion->RespondeModal(AceptaTotales());
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    F2();
    EXPECT_EQ(Mostrados(), QString()) << f.grabar.mPasosCorridos.join(",").toStdString();
    // Only the empty zone box was filled: the customer's zone.
    EXPECT_EQ(cajas, (QStringList{"20/12/2026", "Depósito D'Elía", "Portón 2", "1", "10"}));
    ASSERT_EQ(Guardados("NP", clave), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT CHOFER FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(clave)).toString(), "   1");
    EXPECT_EQ(Fecha("NP", clave, "FECHAESTINICIO"), "20/12/2026");
    EXPECT_EQ(Cabecera("NP", clave, "TRANSPORTE_NOMBRE"), "Depósito D Elía");
    EXPECT_EQ(Cabecera("NP", clave, "TRANSPORTE_DOMICILIO"), "Portón 2");
    EXPECT_EQ(Cabecera("NP", clave, "TRANSPORTE"), "");
    EXPECT_EQ(Cabecera("NP", clave, "IDPALM"), "10");
    // The window went with the save: the next document starts from empty boxes.
    EXPECT_FALSE(HayFrmDatosReparto());
    EXPECT_TRUE(f.Controles().UtilKov1->BarraHabilitada().toBool());
}

// A customer whose main account is a carrier: the save puts the carrier's name, address and the
// customer's zone in the window over what was typed, and the header names the carrier.
TEST_F(DatosEntrega_, ElTransportistaDeLaCuentaPrincipal) {
    Ejecuta(QStringLiteral("UPDATE MA_CUENTASADIC SET CALLE = '%1', LOCALIDAD = '%2' WHERE CODIGO = 'PRO00009'")
                .arg(QString(50, u'C'), QString(50, u'L')));
    FrmMvVentas& f = Abre(QStringLiteral("SoloNotasPedido"));
    Cliente(QStringLiteral("CLI00004"));
    Linea(QStringLiteral("ART0001"), QStringLiteral("2"), QStringLiteral("100"));
    const QString clave = Clave();
    ASSERT_EQ(f.documento.mCuentaPrincipal.trimmed(), "PRO00009");
    f.ajustes.mPideLugarEntrega = true;
    FrmDatosReparto& d = gFrmDatosReparto();
    d.TxtFields[1]->setText(QStringLiteral("Otro lugar"));
    d.TxtFields[4]->setText(QStringLiteral("99"));
    QStringList cajas;
    guion->RespondeModal([&](QDialog& v) {
        auto& r = static_cast<FrmDatosReparto&>(v);
        for (QLineEdit* c : r.TxtFields) cajas << c->text();
        r.TxtFields[2]->setText(QStringLiteral("cambiado a mano"));
        r.CmdAceptar_Click();
        return r.result();
    });
    guion->RespondeModal(AceptaTotales());
    F2();
    EXPECT_EQ(Mostrados(), QString()) << f.grabar.mPasosCorridos.join(",").toStdString();
    // 107 characters, cut to 100.
    const QString domicilio = (QString(50, u'C') + QStringLiteral(" 2500  ") + QString(50, u'L')).left(100);
    ASSERT_EQ(cajas.size(), 5);
    EXPECT_EQ(cajas[0], f.Cabecera().TextoCaja(QStringLiteral("fecha")).trimmed());
    EXPECT_EQ(cajas[1], "TRANSPORTES RIO PARANA S.A.");
    EXPECT_EQ(cajas[2], domicilio);
    EXPECT_EQ(cajas[4], "10");
    ASSERT_EQ(Guardados("NP", clave), 1);
    EXPECT_EQ(Cabecera("NP", clave, "TRANSPORTE"), "PRO00009");
    EXPECT_EQ(Cabecera("NP", clave, "TRANSPORTE_NOMBRE"), "TRANSPORTES RIO PARANA S.A.");
    EXPECT_EQ(Cabecera("NP", clave, "TRANSPORTE_DOMICILIO"), domicilio);
    EXPECT_EQ(Cabecera("NP", clave, "IDPALM"), "10");
    EXPECT_EQ(Fecha("NP", clave, "FECHAESTINICIO"), Fecha("NP", clave, "FECHA"));
}

// The place kept for the document fills both lines (split at 100), the document date the date;
// with "IncluirEnRepartoNoPideChofer" the window is never shown and those values are stored.
TEST_F(DatosEntrega_, SinVentanaSeGuardaLoPrecargado) {
    Ejecuta(QStringLiteral("UPDATE MA_CUENTASADIC SET LUGARENTREGA = 'DEPOSITO NORTE' WHERE CODIGO = 'CLI00001'"));
    Ajuste(QStringLiteral("IncluirEnRepartoNoPideChofer"), QStringLiteral("SI"));
    ReiniciaConfiguracion();
    FrmMvVentas& f = Pedido();
    const QString clave = Clave();
    EXPECT_EQ(f.documento.mLugarEntrega, "DEPOSITO NORTE");
    // A loaded document's carrier name and address, one after the other, make a longer place.
    f.documento.mLugarEntrega = QString(100, u'A') + QStringLiteral("SEGUNDA LINEA");
    f.ajustes.mPideLugarEntrega = true;
    guion->RespondeModal(AceptaTotales());
    F2();
    EXPECT_EQ(Mostrados(), QString());
    for (const dlg::Mostrado& m : guion->mostrados()) EXPECT_NE(m.texto, "FrmDatosReparto");
    ASSERT_EQ(Guardados("NP", clave), 1);
    EXPECT_EQ(Cabecera("NP", clave, "TRANSPORTE_NOMBRE"), QString(100, u'A'));
    EXPECT_EQ(Cabecera("NP", clave, "TRANSPORTE_DOMICILIO"), "SEGUNDA LINEA");
    EXPECT_EQ(Fecha("NP", clave, "FECHAESTINICIO"), Fecha("NP", clave, "FECHA"));
    EXPECT_EQ(Cabecera("NP", clave, "CHOFER"), "");
    EXPECT_EQ(Cabecera("NP", clave, "IDPALM"), "10");
}

// The delivery-trip desk: without a driver the save stops with its message and stores nothing;
// the driver given becomes the next default, and the next save offers it.
TEST_F(DatosEntrega_, ChoferDelEscritorioDeReparto) {
    Ajuste(QStringLiteral("ChoferRepartoDefault"), std::nullopt);
    ReiniciaConfiguracion();
    FrmMvVentas& f = Abre(QStringLiteral("RemitosReparto"));
    ASSERT_TRUE(f.modo.mRemitosReparto);
    Cliente(QStringLiteral("CLI00001"));
    Linea(QStringLiteral("ART0001"), QStringLiteral("1"), QStringLiteral("100"));
    const QString tc = f.FNTC();
    const QString clave = Clave();
    f.ajustes.mPideLugarEntrega = true;
    QString ofrecido = QStringLiteral("?");
    guion->RespondeModal([&](QDialog& v) {
        auto& r = static_cast<FrmDatosReparto&>(v);
        ofrecido = r.TxtFields[3]->text();
        r.CmdAceptar_Click();
        return r.result();
    });
    F2();
    EXPECT_EQ(ofrecido, " ");  // a missing setting reads as a single blank
    EXPECT_EQ(Mostrados(), "DEBE INFORMAR EL CODIGO DE CHOFER");
    EXPECT_EQ(Guardados(tc.toLatin1().constData(), clave), 0);
    EXPECT_TRUE(f.Controles().UtilKov1->BarraHabilitada().toBool());
    EXPECT_FALSE(HayFrmDatosReparto());

    guion.reset();
    guion = std::make_unique<dlg::Guion>();
    guion->RespondeModal([&](QDialog& v) {
        auto& r = static_cast<FrmDatosReparto&>(v);
        r.TxtFields[3]->setText(QStringLiteral("2"));
        r.CmdAceptar_Click();
        return r.result();
    });
    guion->RespondeModal(AceptaTotales());
    F2();
    EXPECT_EQ(Mostrados(), QString()) << f.grabar.mPasosCorridos.join(",").toStdString();
    ASSERT_EQ(Guardados(tc.toLatin1().constData(), clave), 1);
    EXPECT_EQ(Cabecera(tc.toLatin1().constData(), clave, "CHOFER"), "2");
    EXPECT_EQ(Valor(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'ChoferRepartoDefault'")).toString().trimmed(), "2");
    // The next document is offered that driver.
    Cliente(QStringLiteral("CLI00001"));
    Linea(QStringLiteral("ART0001"), QStringLiteral("1"), QStringLiteral("100"));
    guion.reset();
    guion = std::make_unique<dlg::Guion>();
    guion->RespondeModal([&](QDialog& v) {
        auto& r = static_cast<FrmDatosReparto&>(v);
        ofrecido = r.TxtFields[3]->text();
        return int(QDialog::Rejected);
    });
    F2();
    EXPECT_EQ(ofrecido, "2");
}

}  // namespace
