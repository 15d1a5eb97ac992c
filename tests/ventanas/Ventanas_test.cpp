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

}  // namespace
