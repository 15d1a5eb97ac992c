// The invoice a credit or debit note applies: refused when missing, annulled or another
// customer's; its type shown beside the number; on entry its lines copied into the note (a
// credit note keeps one lot per line and drops the card surcharge) and its discount taken;
// while revalidating nothing is loaded and a smaller invoice only warns.
#include <gtest/gtest.h>

#include <QLabel>

#include "access/Sesion.h"
#include "lines/Columnas.h"
#include "platform/utilidades/Utilidades.h"
#include "entry/validation/EncabezadoDeVentana.h"

namespace {

class FacturaAplicada_ : public EncabezadoDeVentana {
protected:
    void SetUp() override {
        EncabezadoDeVentana::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ventana->Controles().lblTC->setText(QStringLiteral("..."));
        for (auto [tc, id, anulada, cuenta] : {std::tuple{"FC", "000100000007A", 0, "CLI00001"},
                                               std::tuple{"TKFC", "000100000008A", 1, "CLI00001"},
                                               std::tuple{"FP", "000100000009A", 1, "CLI00002"}})
            Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, ANULADA, CUENTA, IMPORTE, "
                                   "PORCDESCUENTO1) VALUES ('%1', '%2', 0, %3, '%4', 100, 7.5)")
                        .arg(QLatin1String(tc), QLatin1String(id), QString::number(anulada), QLatin1String(cuenta)));
        // Invoice 7's lines: two articles with their lots (quantities by lot), origin and
        // customs lot; a card surcharge and a freight among its other concepts.
        for (auto [sec, articulo, lotes, cantidades] : {std::tuple{1, "ART0001", "|L1|L2|", "|0|5|"},
                                                        std::tuple{2, "ART0002", "|L3|", "|0|"}})
            Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, DESCRIPCION, "
                                   "IDUNIDAD, IDUNIDADBASE, CANTIDAD, CANTIDADUD, IMPORTE, IMPORTE_S_IVA, ALICIVA, EXENTO, TOTAL, "
                                   "IMPUESTOS, NRO_LOTE, NRO_SERIE, IDORIGEN, CONTROLADOPOR) VALUES ('FC', '000100000007A', 0, %1, "
                                   "'%2', 'Facturada', 'UN', 'UN', 5, 1, 121, 100, 21, 0, 605, 0, '%3', '%4', 'O', 'D')")
                        .arg(sec)
                        .arg(QLatin1String(articulo), QLatin1String(lotes), QLatin1String(cantidades)));
        for (auto [sec, detalle] : {std::pair{1, "RECARGO"}, std::pair{2, "Flete"}})
            Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, TIPO_OBS, OBSERVACION, "
                                   "IMPORTE, IMPORTE_S_IVA) VALUES ('FC', '000100000007A', 0, %1, 'OC', '%2', 12.1, 10)")
                        .arg(sec)
                        .arg(QLatin1String(detalle)));
    }
    // The article codes in the grid.
    QStringList Codigos() {
        QStringList r;
        for (int f = 1; f < Grilla().Rows(); ++f)
            if (!Grilla().TextMatrix(f, ColArt::Codigo).isEmpty()) r << Grilla().TextMatrix(f, ColArt::Codigo);
        return r;
    }
    QString Valida(const char* tipo, const char* numero) {
        EXPECT_TRUE(Tipo(QLatin1String(tipo)));
        QString mensaje;
        Recordset rs;
        Estado().CampoInvalido = false;
        e->ValidacionesFactura(mensaje, QStringLiteral("0001"), QLatin1String(numero), QStringLiteral("A"), rs);
        EXPECT_EQ(Estado().CampoInvalido, !mensaje.isEmpty());
        EXPECT_NE(rs.State(), Recordset::adStateOpen);
        return mensaje;
    }
};

TEST_F(FacturaAplicada_, RechazosConSuTextoYElTipoALaVista) {
    struct Caso { const char* numero; const char* mensaje; const char* lblTC; };
    const QList<Caso> casos = {
        {"00000010", "La Factura Informada no Existe!!!", "..."},
        {"00000008", "La Factura ya fue anulada!!!", "TKFC"},
        // Annulled and another customer's: the customer's text wins.
        {"00000009", "La Factura informada no pertenece al Cliente Informado", "FP"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        ventana->Controles().lblTC->setText(QStringLiteral("..."));
        EXPECT_EQ(Valida("NC", c.numero), QString::fromUtf8(c.mensaje));
        EXPECT_EQ(ventana->Controles().lblTC->text(), c.lblTC);
    }
    // Nothing loaded, no discount taken from a refused invoice.
    EXPECT_TRUE(Codigos().isEmpty());
    EXPECT_EQ(Estado().Cliente.PorcDescuentoGlobal, 0);
}

TEST_F(FacturaAplicada_, LasLineasDeLaFacturaPasanALaNota) {
    struct Caso { const char* tipo; bool unLote; };
    for (const Caso& c : {Caso{"NC", true}, Caso{"NCFP", true}, Caso{"ND", false}}) {
        SCOPED_TRACE(c.tipo);
        EXPECT_EQ(Valida(c.tipo, "00000007"), QString());
        EXPECT_EQ(ventana->Controles().lblTC->text(), "FC");
        EXPECT_EQ(Estado().Cliente.PorcDescuentoGlobal, 7.5);
        // The invoice's lines, once, in fresh grids.
        ASSERT_EQ(Codigos(), QStringList({"ART0001", "ART0002"}));
        EXPECT_FALSE(Estado().CargaAutomatica);
        const FlexGrid& g = Grilla();
        const FlexGrid& o = *ventana->Controles().MSFlexGrid3;
        if (c.unLote) {
            // The first lot with goods; none when no quantity is above zero.
            EXPECT_EQ(g.TextMatrix(1, ColArt::NroLote), "L2");
            EXPECT_EQ(g.TextMatrix(2, ColArt::NroLote), "");
            for (int col : {ColArt::NroSerie, ColArt::LoteOrigen, ColArt::LoteAduana})
                EXPECT_EQ(g.TextMatrix(1, col), "") << col;
            EXPECT_EQ(o.TextMatrix(1, ColOtro::Detalle) + o.TextMatrix(1, ColOtro::ImporteSinIVA) +
                          o.TextMatrix(1, ColOtro::Importe),
                      "");
        } else {
            EXPECT_EQ(g.TextMatrix(1, ColArt::NroLote), "|L1|L2|");
            EXPECT_EQ(g.TextMatrix(1, ColArt::LoteOrigen), "O");
            EXPECT_EQ(o.TextMatrix(1, ColOtro::Detalle), "RECARGO");
        }
        // Other concepts stay.
        EXPECT_EQ(o.TextMatrix(2, ColOtro::Detalle), "Flete");
        EXPECT_EQ(Utilidades::ValorMoneda(o.TextMatrix(2, ColOtro::Importe)), Currency::DesdeDouble(12.1));
        EXPECT_EQ(g.TextMatrix(1, ColArt::Codigo), "ART0001");
    }
}

TEST_F(FacturaAplicada_, AlRevalidarSoloAvisaSiLaFacturaEsMenor) {
    Estado().Revalidando = true;
    const QString aviso = QStringLiteral(
        "El valor de la Factura es inferior a la Nota de Credito!\r\n\r\nEs solo un aviso, al darle OK puede continuar");
    struct Caso { const char* total; const char* numero; bool avisa; const char* mensaje; };
    const QList<Caso> casos = {
        {"100", "00000007", false, ""},
        {"100,01", "00000007", true, ""},
        // The warning comes whatever else the invoice has.
        {"250", "00000008", true, "La Factura ya fue anulada!!!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.total);
        NuevoGuion();
        if (c.avisa) guion->Responde(dlg::vbOK);
        ventana->Controles().LblTotal->setText(QLatin1String(c.total));
        EXPECT_EQ(Valida("NC", c.numero), QString::fromUtf8(c.mensaje));
        EXPECT_EQ(guion->textos(), c.avisa ? QStringList{aviso} : QStringList());
        if (c.avisa) {
            EXPECT_EQ(guion->mostrados().first().titulo, "AVISO AL OPERADOR");
            EXPECT_EQ(guion->mostrados().first().botones, dlg::vbInformation | dlg::vbOKOnly);
        }
    }
    EXPECT_TRUE(Codigos().isEmpty());
}

}  // namespace
