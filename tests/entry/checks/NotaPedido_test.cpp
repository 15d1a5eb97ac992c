// A stored order opened from the header: the documents that applied it (trips aside) listed
// with CR between them and the order made read-only; its customer validated and its lines
// asked for; an order not stored only allows saving again.
#include <gtest/gtest.h>

#include "access/Sesion.h"
#include "entry/checks/NotaPedido.h"
#include "entry/validation/EncabezadoDeVentana.h"
#include "lines/Columnas.h"

namespace {

class NotaPedido_ : public EncabezadoDeVentana {
protected:
    void Aplica(const char* tc, const char* id, const char* pedido) {
        const QString k = QLatin1String(id), p = QLatin1String(pedido);
        Ejecuta(QStringLiteral("INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, "
                               "NUMERO_ORIGEN, LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN) VALUES ('%1', '%2', '%3', '%4', '%5', 'NP', "
                               "'%6', '%7', '%8', '%9')")
                    .arg(QLatin1String(tc), k.left(4), k.mid(4, 8), k.mid(12, 1), k, p.left(4), p.mid(4, 8), p.mid(12, 1))
                    .arg(p));
    }
};

TEST_F(NotaPedido_, PedidoAplicadoSeMuestraSoloParaVer) {
    for (const char* id : {"000100000077X", "000100000078X"})
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, UNEGOCIO, ANULADA) VALUES "
                               "('NP', '%1', 0, 'CLI00002', '   2', 0)").arg(QLatin1String(id)));
    for (const char* id : {"000100000077X", "000100000078X"})
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, DESCRIPCION, "
                               "IDUNIDAD, IDUNIDADBASE, CANTIDAD, CANTIDADUD, IMPORTE, IMPORTE_S_IVA, ALICIVA, EXENTO, TOTAL, "
                               "IMPUESTOS) VALUES ('NP', '%1', 0, 1, 'ART0001', 'Pedido %1', 'UN', 'UN', 2, 1, 121, 100, 21, 0, "
                               "242, 0)").arg(QLatin1String(id)));
    Aplica("RM", "000100000010R", "000100000077X");
    Aplica("FC", "000100000020A", "000100000077X");
    Aplica("VJ", "000100000005X", "000100000077X");
    Aplica("VJ", "000100000006X", "000100000078X");
    const QString lista = QStringLiteral("La Nota de Pedido Ingresada, se encuentra afectada por los siguientes comprobantes : "
                                         "\rRM-000100000010R\rFC-000100000020A");
    struct Caso {
        const char* numero;
        QString mensaje;
        QStringList cajas;
        bool grabar;  // the save button at the end
        bool carga;
    };
    const QString soloVer = lista + QStringLiteral("\rNo se podrá modificar el comprobante solamente podrá visualizarlo.");
    const QList<Caso> casos = {
        {"77", soloVer, {soloVer}, false, true},
        {"78", QString(), {}, true, true},
        {"79", QString(), {}, true, false},
    };
    ASSERT_TRUE(Tipo(QStringLiteral("NP")));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        NuevoGuion();
        // Header entry again: the save and cancel buttons off.
        e->DetalleOn(false);
        gUnegocio = QStringLiteral("   1");
        Estado().EncabezadoBloqueado = false;
        Estado().LineasDePendientes = true;
        e->FijaCaja(QStringLiteral("CUENTA"), QString());
        e->FijaCaja(QStringLiteral("SUCURSAL"), QStringLiteral("1"));
        e->FijaCaja(QStringLiteral("NUMERO"), QLatin1String(c.numero));
        e->FijaCaja(QStringLiteral("LETRA"), QStringLiteral("X"));
        Grilla().SetRows(1);
        for (int i = 0; i < c.cajas.size(); ++i) guion->Responde(dlg::vbNo);
        QString mensaje;
        ValidacionesNotasPedidos(*e, mensaje);
        EXPECT_EQ(mensaje, c.mensaje);
        ASSERT_GE(guion->textos().size(), c.cajas.size());
        EXPECT_EQ(guion->textos().mid(0, c.cajas.size()), c.cajas);
        if (!c.cajas.isEmpty()) {
            EXPECT_EQ(guion->mostrados().first().titulo, "Aviso al Operador");
            EXPECT_EQ(guion->mostrados().first().botones, dlg::vbQuestion | dlg::vbYesNo);
        }
        EXPECT_EQ(GrabarHabilitado(), c.grabar);
        const QString clave = QStringLiteral("0001000000%1X").arg(QLatin1String(c.numero));
        // The order's line laid out in fresh grids, or the grids left alone.
        if (c.carga) {
            ASSERT_EQ(Grilla().Rows(), 3);
            EXPECT_EQ(Grilla().TextMatrix(1, ColArt::Codigo), "ART0001");
            EXPECT_EQ(Grilla().TextMatrix(1, ColArt::Cantidad), "2");
            EXPECT_EQ(Grilla().TextMatrix(1, ColArt::Descripcion), "Pedido " + clave);
        } else {
            EXPECT_EQ(Grilla().Rows(), 1);
        }
        EXPECT_EQ(gUnegocio, c.carga ? "   2" : "   1");
        EXPECT_EQ(e->TextoCaja(QStringLiteral("CUENTA")), c.carga ? "CLI00002" : "");
        EXPECT_EQ(Estado().EncabezadoBloqueado, c.carga);
        // Lines of an opened order are its own, not taken from pending documents.
        EXPECT_EQ(Estado().LineasDePendientes, !c.carga);
        // A loaded order goes on to line entry: cancelling becomes possible.
        EXPECT_EQ(CancelarHabilitado(), c.carga);
        EXPECT_EQ(Estado().Cliente.EnLineas, c.carga);
    }
}

}  // namespace
