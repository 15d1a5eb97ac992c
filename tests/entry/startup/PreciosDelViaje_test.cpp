// A delivery note prepared from an order of a delivery trip takes each article's price from the
// purchase document of the trip, and the line is priced as if the clerk had typed that amount.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "entry/driver/Escritorio.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/utilidades/Utilidades.h"

namespace {

class PreciosDelViaje : public Escritorio {
protected:
    void NuevoGuion() {
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
    }
};

TEST_F(PreciosDelViaje, LineaDelViajeComoPrecioTecleado) {
    // The order of the trip, stored.
    FrmMvVentas& f = Abre(QStringLiteral("SoloNotasPedido"));
    Cliente(QStringLiteral("CLI00001"));
    const QString pedido = Clave();
    Linea(QStringLiteral("ART0001"), QStringLiteral("2"), QStringLiteral("100"));
    Linea(QStringLiteral("ART0002"), QStringLiteral("3"), QStringLiteral("50"));
    ASSERT_TRUE(guion->mostrados().isEmpty()) << Mostrados().toStdString();
    guion->RespondeModal(AceptaTotales());
    F2();
    ASSERT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(pedido)).toInt(), 1)
        << Mostrados().toStdString();
    NuevoGuion();
    // The trip's purchase holds the first article at 4800 (within its list price's discount limit).
    Ejecuta("INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE) "
            "VALUES ('PRO00001', 'VJ', '0001', '00000042', 'V', 'FCC', '000100000777A', 0)");
    Ejecuta("INSERT INTO C_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, IMPORTE, IMPUESTOS, ITC) "
            "VALUES ('FCC', '000100000777A', 0, 'ART0001', 4800, 3, 1)");
    gParametroAdicional = QStringLiteral("RM|NP") + pedido + QStringLiteral("000100000042V");
    f.Modos().ProcesaParametroAdicional();
    EXPECT_TRUE(guion->mostrados().isEmpty()) << Mostrados().toStdString();
    FlexGrid& g = *f.Controles().MSFlexGrid2;
    ASSERT_EQ(g.TextMatrix(1, ColArt::Codigo).trimmed(), "ART0001");
    ASSERT_EQ(g.TextMatrix(2, ColArt::Codigo).trimmed(), "ART0002");
    const QVector<QString> delViaje = g.TextosFila(1);
    const auto monto = [](const QString& t) { return Utilidades::ValorMoneda(t); };
    EXPECT_EQ(monto(delViaje[ColArt::Importe]), Currency::DesdeDouble(4800));
    EXPECT_EQ(monto(delViaje[ColArt::Impuestos]), Currency::DesdeDouble(3));
    EXPECT_EQ(monto(delViaje[ColArt::ITC]), Currency::DesdeDouble(1));
    // The article the purchase does not hold keeps the order's price.
    EXPECT_EQ(monto(g.TextMatrix(2, ColArt::Importe)),
              monto(Valor(QStringLiteral("SELECT IMPORTE FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = '%1' AND "
                                         "IDARTICULO = 'ART0002'").arg(pedido))
                        .toString()
                        .replace(u'.', u',')));
    // The same amount typed into the cell changes nothing more: the line was priced whole.
    g.SetRow(1);
    g.SetCol(ColArt::Importe);
    f.Controles().VistaGrid2->setFocus();
    Escribe(QStringLiteral("4800"));
    EXPECT_TRUE(guion->mostrados().isEmpty()) << Mostrados().toStdString();
    const QVector<QString> tecleado = g.TextosFila(1);
    for (int c : {ColArt::Importe, ColArt::PrecioSinIVA, ColArt::Total, ColArt::Impuestos, ColArt::ITC})
        EXPECT_EQ(delViaje[c], tecleado[c]) << "columna " << c;
}

}  // namespace
