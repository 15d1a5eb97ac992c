// The windows as a person sees them: title, controls in order and readable, nothing
// overlapping. With ZELQUOR_CAPTURAS set to a folder, each window is saved there as PNG.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "sesion/frmAcceso.h"
#include "sesion/frmReconectar.h"
#include "ui/Dll_Display.h"
#include "common/BaseDePrueba.h"
#include "lookup/Lib_ClsCons3.h"
#include <QTableWidget>
#include <QJsonObject>
#include <QPlainTextEdit>

#include "access/Sesion.h"
#include "payment/BasePoint.h"
#include "payment/means/FrmCotiz.h"
#include "payment/means/FrmCuotas.h"
#include "payment/means/FrmDatosTarjeta.h"
#include "payment/means/TecladoNumerico.h"
#include "payment/terminal/frmPagoPoint.h"

namespace {

void Captura(QWidget& w, const QString& nombre) {
    const QString carpeta = qEnvironmentVariable("ZELQUOR_CAPTURAS");
    if (carpeta.isEmpty()) return;
    QDir().mkpath(carpeta);
    ASSERT_TRUE(w.grab().save(QDir(carpeta).filePath(nombre + QStringLiteral(".png"))));
}

// Visible controls must not cover each other.
void SinSuperposiciones(QWidget& ventana) {
    QList<QWidget*> hojas;
    for (QWidget* w : ventana.findChildren<QWidget*>())
        if (w->isVisible() && w->findChildren<QWidget*>().isEmpty()) hojas << w;
    for (int i = 0; i < hojas.size(); ++i)
        for (int j = i + 1; j < hojas.size(); ++j) {
            const QRect a(hojas[i]->mapTo(&ventana, QPoint()), hojas[i]->size());
            const QRect b(hojas[j]->mapTo(&ventana, QPoint()), hojas[j]->size());
            EXPECT_FALSE(a.intersects(b)) << hojas[i]->objectName().toStdString() << " / "
                                          << hojas[j]->objectName().toStdString();
        }
}

TEST(Ventanas, DialogoDeAcceso) {
    frmAcceso f;
    f.TxtUserId->setText("DEMO");
    f.TxtUserPassword->setText("secreto");
    f.TxtDbName->setText("ZELQUOR_DEMO");
    f.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), "Control de Acceso");
    EXPECT_EQ(f.TxtUserPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f.CboPlataformaDB->count(), 2);
    EXPECT_TRUE(f.bcAceptar->isDefault());
    // Fields from top to bottom as the user fills them.
    EXPECT_LT(f.TxtUserId->mapTo(&f, QPoint()).y(), f.TxtUserPassword->mapTo(&f, QPoint()).y());
    EXPECT_LT(f.TxtUserPassword->mapTo(&f, QPoint()).y(), f.TxtDbName->mapTo(&f, QPoint()).y());
    EXPECT_LT(f.TxtDbName->mapTo(&f, QPoint()).y(), f.TxtServidor->mapTo(&f, QPoint()).y());
    EXPECT_LT(f.TxtServidor->mapTo(&f, QPoint()).y(), f.CboPlataformaDB->mapTo(&f, QPoint()).y());
    SinSuperposiciones(f);
    Captura(f, QStringLiteral("frmAcceso"));
}

TEST(Ventanas, Reconexion) {
    frmReconectar f;
    f.lblMensaje->setText(QStringLiteral("Intentando reconectar con el servidor...\r\nAbrirRecordset"));
    f.prgIntentos->setValue(30);
    f.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), "Intentando reconectar con el servidor…");
    EXPECT_FALSE(f.cmdReintentar->isEnabled());
    EXPECT_EQ(f.cmdCancelar->text(), "Cerrar Sistema");
    SinSuperposiciones(f);
    Captura(f, QStringLiteral("frmReconectar"));
}

TEST(Ventanas, CartelDeProceso) {
    Dll_Display cartel;
    cartel.CartelInicio(QStringLiteral("Conectando Base de Datos"), true);
    bool cancelado = false;
    cartel.CartelMostrar(cancelado, QStringLiteral("Iniciando Aplicacion"), QStringLiteral("ZelquorMain"),
                         QStringLiteral("Espere por favor"));
    ASSERT_NE(cartel.Ventana(), nullptr);
    Lbf_CtrlDisplay& v = *cartel.Ventana();
    EXPECT_EQ(v.windowTitle(), "Conectando Base de Datos");
    EXPECT_EQ(v.lblLinea2->text(), "ZelquorMain");
    EXPECT_FALSE(cancelado);
    SinSuperposiciones(v);
    Captura(v, QStringLiteral("Lbf_CtrlDisplay"));
    // The cancel button tells the caller on its next update.
    v.cmdCancelar->click();
    cartel.CartelMostrar(cancelado, QStringLiteral("x"));
    EXPECT_TRUE(cancelado);
    cartel.CartelCerrar();
    EXPECT_EQ(cartel.Ventana(), nullptr);
    cartel.CartelCerrar();  // closing twice does nothing
}

class VentanasConDatos : public BaseDePrueba {
protected:
    void SetUp() override {
        conDemo = true;
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
    }
};

TEST_F(VentanasConDatos, ListaDeConsulta) {
    guion->RespondeModal([](QDialog& d) {
        d.show();
        QCoreApplication::processEvents();
        auto* lista = d.findChild<QTableWidget*>(Lib_ClsCons3::NombreLista());
        EXPECT_NE(lista, nullptr);
        if (lista) EXPECT_GT(lista->rowCount(), 5);
        Captura(d, QStringLiteral("frmConsulta"));
        return Lib_ClsCons3::EligeFila(2)(d);
    });
    Consultas& c = gConsultas();
    c.CampoDevuelto = QStringLiteral("IDARTICULO");
    c.ConsultaSearch(QStringLiteral("SELECT TOP 20 IDARTICULO, DESCRIPCION FROM V_MA_ARTICULOS ORDER BY IDARTICULO"), nullptr,
                     QString(), QString(), QString(), QString(), false, QString());
    EXPECT_FALSE(c.ValorDevuelto.toString().isEmpty());
    LiberaGConsultas();
}

// ---------------------------------------------------------------- payment dialogs

class VentanasDePago : public BasePoint {
protected:
    void SetUp() override {
        conDemo = true;
        BasePoint::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        gCantidadDecimales = QStringLiteral("2");
        gColorFondo = 230 + 243 * 256 + 255 * 65536;  // the field colours start-up reads
        gColorLetra = 0;
    }
};

TEST_F(VentanasDePago, CobroConMercadoPagoPoint) {
    const QJsonObject pago{{"id", "PAY01"}, {"status", "processed"}, {"paid_amount", "1150.50"},
                           {"payment_method", QJsonObject{{"type", "credit_card"}, {"id", "visa"}, {"installments", 3}}}};
    proveedor->estadosNuevas = {{"at_terminal", {}}, {"processed", pago}};
    frmPagoPoint f;
    f.PrepararCobro(Currency::DesdeDouble(1150.5), "1", "VTA-1", "1110", "FC", "77");
    f.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), "Mercado Pago Point");
    EXPECT_EQ(f.EstadoMostrado(), 2);
    SinSuperposiciones(f);
    Captura(f, QStringLiteral("frmPagoPoint-espera"));
    f.tmrEstado_Timer();
    f.tmrEstado_Timer();
    EXPECT_EQ(f.EstadoMostrado(), 3);
    f.show();  // it hid itself on approval
    QCoreApplication::processEvents();
    Captura(f, QStringLiteral("frmPagoPoint-aprobado"));

    proveedor->estadosNuevas = {{"rejected", {}}};
    frmPagoPoint r;
    r.PrepararCobro(Currency::DesdeEntero(2500), "1", "VTA-2", "1110", "FC", "78");
    r.show();
    QCoreApplication::processEvents();
    r.tmrEstado_Timer();
    EXPECT_EQ(r.EstadoMostrado(), 4);
    EXPECT_TRUE(r.cmdReintentar->isVisible());
    SinSuperposiciones(r);
    Captura(r, QStringLiteral("frmPagoPoint-rechazado"));
    r.cmdCancelar->click();
}

TEST_F(VentanasDePago, DatosDeTarjeta) {
    FrmDatosTarjeta f;
    f.pCodigoCta = "VI";
    f.pDescripcionCta = "TARJETA VISA";
    f.SocioNro = "******1234";
    f.CuponNro = "000123";
    f.Cuotas = "3";
    f.Autorizacion = "AB12";
    f.Observaciones = "PEREZ/JUAN";
    f.show();
    QCoreApplication::processEvents();
    EXPECT_LT(f.Caja("SOCIO")->mapTo(&f, QPoint()).y(), f.txtObservaciones->mapTo(&f, QPoint()).y());
    EXPECT_LT(f.txtObservaciones->mapTo(&f, QPoint()).y(), f.Caja("CUPONNRO")->mapTo(&f, QPoint()).y());
    EXPECT_EQ(f.Caja("CUPONNRO")->mapTo(&f, QPoint()).y(), f.Caja("CUOTAS")->mapTo(&f, QPoint()).y());
    SinSuperposiciones(f);
    Captura(f, QStringLiteral("FrmDatosTarjeta"));
}

TEST_F(VentanasDePago, CuotasConLosPlanesDeLaDemo) {
    FrmCuotas f;
    f.pCuenta = "1.1.04.01";
    f.pTotalTjt = Currency::DesdeEntero(1000);
    f.pTotalPer = Currency::DesdeEntero(50);
    f.show();
    QCoreApplication::processEvents();
    f.TxtFields(0)->setText("6");
    f.CampoValida(f.TxtFields(0));
    EXPECT_EQ(f.TxtFields(2)->text(), "200,00");
    SinSuperposiciones(f);
    Captura(f, QStringLiteral("FrmCuotas"));
}

TEST_F(VentanasDePago, CotizacionConTeclado) {
    FrmCotiz f;
    f.CmbMoneda->setCurrentIndex(1);
    f.CmbMoneda->setEnabled(false);
    f.TxtCotiz->setText("1042,75");
    f.TxtCantidad->setText("100");
    f.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.TxtImporte->text(), "104275,00");
    EXPECT_LT(f.CmbMoneda->mapTo(&f, QPoint()).x(), f.UCTecladoNum1->mapTo(&f, QPoint()).x());
    SinSuperposiciones(f);
    Captura(f, QStringLiteral("FrmCotiz"));
}

}  // namespace
