// The desk on the demo company with keys only: a discount above the maximum approved by the
// supervisor's manual key before the save, and a change of user before the next document.
#include <gtest/gtest.h>

#include <QLabel>
#include <QAction>
#include <QListWidget>
#include <QTreeWidget>

#include "dialogs/Frm_LoginV.h"
#include "access/DB_Dll.h"
#include "access/ScriptsTransaccion.h"
#include "dialogs/ApruebaSupervisor.h"
#include "dialogs/frmClaveAutorizacion.h"
#include "entry/driver/Escritorio.h"
#include "lines/Columnas.h"
#include "routines/ModClaveAutorizacion.h"

namespace {

class Supervisor_ : public Escritorio {
protected:
    // The line's list price raised to `lista`: its price is then under it by more than the
    // maximum.
    static void ListaMayor(FrmMvVentas& f, const QString& lista) {
        f.Controles().MSFlexGrid2->SetTextMatrix(1, ColArt::PrecioAnterior, lista);
    }
    // Types into whatever has the focus, then the key that ends it.
    static void Tipea(const QString& texto, Qt::Key fin) {
        if (!texto.isEmpty()) QTest::keyClicks(QApplication::focusWidget(), texto);
        QTest::keyClick(QApplication::focusWidget(), fin);
        QApplication::processEvents();
    }
    // The supervisor (ID 9) types his ID and the key of the PIN shown, then presses Aceptar;
    // the totals window, whenever it comes, is accepted with F2.
    // `luego` runs once the window is accepted (another desk, the clock).
    // An order whose line is priced 100 against a list price of 200: 50 %, above the maximum
    // discount of 10 %, on a desk that asks the supervisor for it.
    FrmMvVentas& PedidoConDescuentoExcesivo() {
        Ajuste(QStringLiteral("MaxDto"), QStringLiteral("10"));
        Ajuste(QStringLiteral("PideClave_Descuentos"), QStringLiteral("SI"));
        Ajuste(QStringLiteral("CONSTANTEAUTORIZACION"), kConstanteDePrueba);
        ReiniciaConfiguracion();
        FrmMvVentas& f = Pedido();
        ListaMayor(f, QStringLiteral("10000"));
        return f;
    }
    static dlg::Guion::AccionModal ApruebaSupervisor(QStringList* motivos, std::function<void(frmClaveAutorizacion&)> luego = {}) {
        return [motivos, luego](QDialog& d) {
            auto* v = qobject_cast<frmClaveAutorizacion*>(&d);
            if (!v) return AceptaTotales()(d);
            for (int i = 0; i < v->Lvw->topLevelItemCount(); ++i) *motivos << v->Lvw->topLevelItem(i)->text(frmClaveAutorizacion::Motivo);
            return ApruebaComoSupervisor(*v, luego);
        };
    }
};

TEST_F(Supervisor_, DescuentoAprobadoConLaClaveManual) {
    FrmMvVentas& f = PedidoConDescuentoExcesivo();
    const QString clave = Clave();
    QStringList motivos;
    guion->RespondeModal(ApruebaSupervisor(&motivos));
    guion->RespondeModal(ApruebaSupervisor(&motivos));
    F2();
    EXPECT_EQ(Mostrados(), QString()) << f.grabar.mPasosCorridos.join(",").toStdString();
    EXPECT_EQ(guion->faltantes(), 0);
    EXPECT_EQ(motivos, QStringList{"03"});
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(clave)).toInt(), 1);
    // The approval stays with the saved document, under the supervisor's name, taken by its save.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MA_CLAVEPIN WHERE TC = 'NP' AND IDCOMPROBANTE = '%1' AND MOTIVO = '03' "
                                   "AND IDARTICULO = 'ART0001' AND AUTORIZADO = 1 AND USUARIO = 'SUPERVISOR' AND "
                                   "MENSAJE_2 = 'AUTORIZACION MANUAL' AND CONSUMIDA = 1 AND CUENTA = 'CLI00001'")
                      .arg(clave))
                  .toInt(),
              1);
    EXPECT_TRUE(f.documento.mSolicitudesAprobadas.isEmpty());
}

// An approval that expired between the supervisor's yes and the save (or that another save took)
// saves nothing, and is not kept for the next save.
TEST_F(Supervisor_, AprobacionVencidaNoGraba) {
    FrmMvVentas& f = PedidoConDescuentoExcesivo();
    const QString clave = Clave();
    QStringList motivos;
    QString vencida;
    const auto vence = [this, &vencida](frmClaveAutorizacion& v) {
        vencida = v.IdSolicitud;
        Ejecuta(QStringLiteral("UPDATE MA_CLAVEPIN SET SOLICITADA = %1 WHERE IDSOLICITUD = '%2'")
                    .arg(gDB().SQLValue(ObtieneFechaServidor().addSecs(-31 * 60)), vencida));
    };
    guion->RespondeModal(ApruebaSupervisor(&motivos, vence));
    guion->RespondeModal(ApruebaSupervisor(&motivos, vence));
    F2();
    EXPECT_EQ(motivos, QStringList{"03"});
    EXPECT_TRUE(Mostrados().contains("La autorización del supervisor (solicitud " + vencida + ") ya fue usada, venció o no está completa"))
        << Mostrados().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(clave)).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MA_CLAVEPIN WHERE CONSUMIDA = 1")).toInt(), 0);
    // Nothing of it is left to approve the next save: the line's discount is asked again.
    EXPECT_FALSE(f.mValidacion.Cliente.DtoAutorizado);
    EXPECT_TRUE(f.documento.mSolicitudesAprobadas.isEmpty());
}

TEST_F(Supervisor_, DescuentoSinAprobacionNoSeGraba) {
    Ajuste(QStringLiteral("MaxDto"), QStringLiteral("10"));
    Ajuste(QStringLiteral("PideClave_Descuentos"), QStringLiteral("SI"));
    ReiniciaConfiguracion();
    FrmMvVentas& f = Pedido();
    const QString clave = Clave();
    ListaMayor(f, QStringLiteral("10000"));
    const dlg::Guion::AccionModal nadieAprueba = [](QDialog& d) {
        if (!qobject_cast<frmClaveAutorizacion*>(&d)) return AceptaTotales()(d);
        d.show();
        QTest::keyClick(&d, Qt::Key_Escape);
        return d.result();
    };
    guion->RespondeModal(nadieAprueba);
    guion->RespondeModal(nadieAprueba);
    F2();
    EXPECT_FALSE(Mostrados().isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(clave)).toInt(), 0)
        << f.grabar.mPasosCorridos.join(",").toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MA_CLAVEPIN WHERE AUTORIZADO = 1")).toInt(), 0);
}

TEST_F(Supervisor_, CambiarUsuarioYGrabarComoElNuevo) {
    FrmMvVentas& f = Abre(QStringLiteral("SoloNotasPedido"));
    ASSERT_EQ(gUsuarioLogeado, "DEMO");
    guion->RespondeModal([](QDialog& d) {
        auto& v = dynamic_cast<Frm_LoginV&>(d);
        v.show();
        v.activateWindow();
        v.LstUsuarios->setFocus();
        QApplication::processEvents();
        // DEMO, SUPERVISOR, VENDEDOR1: two rows down, then the password and Enter.
        Tipea(QString(), Qt::Key_Down);
        Tipea(QString(), Qt::Key_Down);
        Tipea(QString(), Qt::Key_Tab);
        Tipea(QStringLiteral("vendedor"), Qt::Key_Return);
        return v.result();
    });
    f.Controles().Boton(f.Controles().TbarImp, 4)->trigger();
    f.activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(guion->faltantes(), 0);
    EXPECT_EQ(gUsuarioLogeado, "VENDEDOR1");
    EXPECT_EQ(f.Controles().Boton(f.Controles().TbarImp, 4)->toolTip(), "Usuario: VENDEDOR1");
    ConDerechosDePrecio();
    Cliente(QStringLiteral("CLI00001"));
    const QString clave = Clave();
    Linea(QStringLiteral("ART0001"), QStringLiteral("2"), QStringLiteral("100"));
    guion->RespondeModal(AceptaTotales());
    F2();
    EXPECT_EQ(Mostrados(), QString()) << f.grabar.mPasosCorridos.join(",").toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT USUARIO FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(clave))
                  .toString()
                  .trimmed(),
              "VENDEDOR1");
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE IDCOMPROBANTE = '%1' AND USUARIO <> 'VENDEDOR1'")
                        .arg(clave))
                  .toInt(),
              0);
}

}  // namespace
