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
#include "ui/appearance/Dll_Display.h"
#include "common/BaseDePrueba.h"
#include "lookup/Lib_ClsCons3.h"
#include "ui/HostBusqueda.h"
#include "ui/dialogs/FrmMsgBox.h"
#include "ui/dialogs/UCTecladoNum.h"
#include "platform/vb/VB.h"
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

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
    EXPECT_EQ(v.LblCtrol(1)->text(), "ZelquorMain");
    EXPECT_FALSE(cancelado);
    SinSuperposiciones(v);
    Captura(v, QStringLiteral("Lbf_CtrlDisplay"));
    // The cancel button tells the caller on its next update.
    v.CmdDisplayCancelar->click();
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

TEST_F(VentanasConDatos, BusquedaDeCodigos) {
    gUsuarioLogeado = QStringLiteral("DEMO");
    HostBusqueda host;
    auto* etiqueta = new QLabel(QStringLiteral("Vendedor"), host.marco);
    etiqueta->setGeometry(20, 34, 70, 22);
    QLineEdit* vendedor = host.Campo(QStringLiteral("V_TA_VENDEDORES"), QPoint(100, 34), 120);
    auto* etiquetaFecha = new QLabel(QStringLiteral("Fecha"), host.marco);
    etiquetaFecha->setGeometry(320, 34, 60, 22);
    QLineEdit* fecha = host.Campo(QStringLiteral("FECHA"), QPoint(390, 34), 90);
    host.Abre();
    vendedor->setFocus();
    QTest::keyClick(vendedor, Qt::Key_A);
    BusquedaCodigo* c = host.control;
    ASSERT_TRUE(c->isVisible());
    EXPECT_EQ(c->LstBusqueda->count(), 3);
    c->LstBusqueda->setCurrentRow(1);
    QCoreApplication::processEvents();
    // The list and its three pictures inside the control, the list under the box.
    EXPECT_GE(c->LstBusqueda->y(), c->TxtBusqueda->y() + c->TxtBusqueda->height());
    EXPECT_LE(c->ImgX->x() + c->ImgX->width(), c->width());
    EXPECT_LT(c->TxtBusqueda->x() + c->TxtBusqueda->width(), c->IMGOK->x());
    Captura(host, QStringLiteral("BusquedaCodigo-lista"));
    QTest::keyClick(c->TxtBusqueda, Qt::Key_Escape);

    vb::FijaAhora(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    fecha->setFocus();
    QTest::keyClick(fecha, Qt::Key_1);
    ASSERT_TRUE(c->Calendar->isVisible());
    c->TxtBusqueda->setText(QStringLiteral("14/12/2026"));
    QCoreApplication::processEvents();
    EXPECT_EQ(c->CmbMes->currentText(), "Diciembre");
    SinSuperposiciones(*c->Calendar);
    Captura(host, QStringLiteral("BusquedaCodigo-calendario"));
}

TEST(Ventanas, TecladoNumerico) {
    UCTecladoNum teclado;
    teclado.show();
    teclado.CmbBoton(7)->setDown(true);
    teclado.ColorTeclaPresionada(55, true);
    QCoreApplication::processEvents();
    EXPECT_EQ(teclado.CmbBoton(7)->text(), "7");
    EXPECT_EQ(teclado.CmdAceptar->text(), "OK");
    EXPECT_EQ(teclado.CmdBorrar->text(), "Supr");
    // Keys laid out 7 8 9 / 4 5 6 / 1 2 3 / . 0, "Supr" and "OK" on the right.
    EXPECT_LT(teclado.CmbBoton(7)->y(), teclado.CmbBoton(4)->y());
    EXPECT_LT(teclado.CmbBoton(1)->y(), teclado.CmbBoton(0)->y());
    EXPECT_LT(teclado.CmbBoton(9)->x(), teclado.CmdAceptar->x());
    Captura(teclado, QStringLiteral("UCTecladoNum"));
}

TEST(Ventanas, MensajeTemporal) {
    FrmMsgBox caja;
    caja.mensaje = QStringLiteral("El articulo no existe");
    caja.Titulo = QStringLiteral("ATENCION");
    caja.MuestraImagen(FrmMsgBox::ImagenDeEstilo(48));
    caja.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(caja.windowTitle(), "ATENCION");
    SinSuperposiciones(caja);
    Captura(caja, QStringLiteral("FrmMsgBox"));
    caja.CmdAceptar->click();
}

}  // namespace
