// The order-approval desk's start on an order (the order modification by separate items, for a
// caller that approves orders): the order it takes is released, the one whose letter is refused
// is blocked. Setting or releasing the block is an approval, a supervisor's: on a clerk's login
// the server refuses it, the desk shows the server's words in its box and the block stays.
#include <gtest/gtest.h>

#include "entry/startup/VentanaDePrueba.h"

namespace {

class AprobacionPedido_ : public VentanaDePrueba {
protected:
    // An order stored with the block given; a prepared one is refused at its letter.
    void Pedido(const QString& id, int bloqueada, bool preparado) {
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, ANULADA, CUENTA, BLOQUEADA) VALUES "
                               "('NP', '%1', 0, 0, 'CLI00001', %2)")
                    .arg(id)
                    .arg(bloqueada));
        if (preparado)
            Ejecuta(QStringLiteral("INSERT INTO MV_PREPARACION_DETALLES (IDPREPARACION, TC, IDCOMPROBANTE) VALUES (17, 'NP', '%1')").arg(id));
    }
    // The approval desk opened on the order, as its caller starts it.
    void Aprueba(const QString& id) {
        FrmMvVentas& f = Abre();
        f.parametros.gAutorizacionNP = true;
        f.parametros.gLineaDeComando =
            QStringLiteral("@Sucursal=%1|@Numero=%2|@Letra=%3|").arg(id.mid(0, 4), id.mid(4, 8), id.mid(12, 1));
        gParametroAdicional = QStringLiteral("ModificacionPedidos");
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        f.Modos().ProcesaParametroAdicional();
    }
    int Bloqueada(const QString& id) {
        return Valor(QStringLiteral("SELECT BLOQUEADA FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(id)).toInt();
    }

    struct Caso {
        const char* nombre;
        const char* id;
        int antes;        // the block as stored
        bool preparado;   // its letter refused
        int aprobado;     // the block the approval writes
    };
    static constexpr Caso kCasos[] = {
        {"tomado: se libera", "000100000007X", 1, false, 0},
        {"rechazado: se bloquea", "000100000008X", 0, true, 1},
    };
    static QString Preparado() {
        return QStringLiteral("El Comprobante se encuentra en la preparacion de pedidos numero 17 No se puede modificar pedidos preparados");
    }
};

TEST_F(AprobacionPedido_, ElCajeroNoBloqueaNiLibera) {
    if (!ComoCajero()) GTEST_SKIP() << "the server's groups refuse it on a clerk's login alone";
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nombre);
        const QString id = QString::fromLatin1(c.id);
        Pedido(id, c.antes, c.preparado);
        Aprueba(id);
        EXPECT_EQ(Bloqueada(id), c.antes);
        // The server's words in a box of one button and no title of its own, after the letter's.
        ASSERT_EQ(guion->mostrados().size(), c.preparado ? 2 : 1) << guion->textos().join(" | ").toStdString();
        const dlg::Mostrado& caja = guion->mostrados().last();
        EXPECT_EQ(caja.tipo, "MsgBox");
        EXPECT_EQ(caja.botones, dlg::vbOKOnly);
        EXPECT_EQ(caja.titulo, dlg::TituloPrograma());
        EXPECT_TRUE(caja.texto.contains(
            QStringLiteral("El usuario DEMO no puede bloquear ni liberar el comprobante NP %1: lo hace un supervisor.").arg(id)))
            << caja.texto.toStdString();
        if (c.preparado) EXPECT_EQ(guion->textos().first(), Preparado());
    }
}

TEST_F(AprobacionPedido_, ElSupervisorLiberaLoTomadoYBloqueaLoRechazado) {
    // The order-approval desk is a supervisor's.
    LoginSupervisor();
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nombre);
        const QString id = QString::fromLatin1(c.id);
        Pedido(id, c.antes, c.preparado);
        Aprueba(id);
        EXPECT_EQ(Bloqueada(id), c.aprobado);
        EXPECT_EQ(guion->textos(), c.preparado ? QStringList{Preparado()} : QStringList{});
    }
}

}  // namespace
