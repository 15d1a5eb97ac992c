// A card charge the terminal approved and whose document was never stored, because the desk
// was killed in between: the next start offers it again (reused by the next save, or cancelled
// on the terminal when that document is abandoned), and the card is charged once.
#include <QTemporaryDir>
#include <csignal>

#include "payment/terminal/BasePoint.h"
#include "payment/terminal/CobrosPendientes.h"
#include "platform/utilidades/DiarioLocal.h"
#include "platform/utilidades/Identidad.h"

namespace {

class CobrosAnotados_ : public BasePoint {
protected:
    void SetUp() override {
        BasePoint::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        identidad::FijaCarpetaDatos(datos.path());
        ReiniciaCobrosAnotados();
    }
    void TearDown() override {
        identidad::FijaCarpetaDatos(QString());
        ReiniciaCobrosAnotados();
        BasePoint::TearDown();
    }
    int Anotados() {
        const auto e = DiarioLocal(QStringLiteral("cobros-pendientes.json")).Entradas();
        return e ? int(e->size()) : -1;
    }
    QTemporaryDir datos;
};

TEST_F(CobrosAnotados_, MuerteEntreAprobacionYGrabacionSeOfreceOtraVezYSeCobraUnaVez) {
    struct Caso {
        const char* nombre;
        bool grabado;  // the next document of that amount is stored; else it is abandoned
    };
    for (const Caso& caso : {Caso{"reusado al grabar", true}, Caso{"anulado al abandonar", false}}) {
        SCOPED_TRACE(caso.nombre);
        ReiniciaCobrosAnotados();
        QString id, estado, error, clave;
        ASSERT_TRUE(IniciaCobroPoint(QStringLiteral("T1"), QStringLiteral("1150.50"), QStringLiteral("VTA-1-20261214"), id, estado,
                                     error, clave))
            << error.toStdString();
        const Currency importe = Currency::DesdeTexto(QStringLiteral("1150.50")).value();
        const CobroPendiente cobro{QStringLiteral("1110"), importe, importe, QStringLiteral("Visa"), QStringLiteral("1"),
                                   QStringLiteral("PAGO-") + id, id, QStringLiteral("T1"), clave};
        // The desk approved the charge and was killed before the save.
        EXPECT_EXIT(
            {
                CobrosPendientes enLaVentana;
                enLaVentana.Agrega(cobro);
                std::raise(SIGKILL);
            },
            ::testing::KilledBySignal(SIGKILL), "");
        ASSERT_EQ(Anotados(), 1);
        const QString ruta = RutaCobrosAnotados();
        EXPECT_EQ(QFile::permissions(ruta) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);

        // The next start.
        const qsizetype ordenes = proveedor->ordenes.size();
        CobrosPendientes ventana;
        EXPECT_EQ(ventana.RecuperaAnotados(), 1);
        ASSERT_FALSE(guion->textos().isEmpty());
        EXPECT_TRUE(guion->textos().last().contains(QStringLiteral("Pago PAGO-") + id)) << guion->textos().last().toStdString();
        EXPECT_EQ(CobrosPendientes().RecuperaAnotados(), 0);  // once a run
        if (caso.grabado) {
            const CobroPendiente* reusado = ventana.Reutiliza(QStringLiteral("1110"), importe);
            ASSERT_NE(reusado, nullptr);
            EXPECT_EQ(reusado->idOrden, id);
            ventana.Guardado(QStringLiteral("FC"), QStringLiteral("000100000001A"));
        } else {
            ventana.Cancela(QStringLiteral("FC"), QStringLiteral("000100000001A"));
        }
        EXPECT_EQ(proveedor->Busca(id)->cancelada, !caso.grabado);
        // The card was charged once: no other order was made.
        EXPECT_EQ(proveedor->ordenes.size(), ordenes);
        EXPECT_EQ(Anotados(), 0);
        ReiniciaCobrosAnotados();
        EXPECT_EQ(CobrosPendientes().RecuperaAnotados(), 0);
    }
}

}  // namespace
