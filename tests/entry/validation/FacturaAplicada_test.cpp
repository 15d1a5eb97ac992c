// The invoice a credit or debit note applies: refused when missing, annulled or another
// customer's; its type shown beside the number; on entry its lines copied into the note (a
// credit note keeps one lot per line and drops the card surcharge) and its discount taken;
// while revalidating nothing is loaded and a smaller invoice only warns.
#include <gtest/gtest.h>

#include "access/Sesion.h"
#include "lines/Columnas.h"
#include "entry/validation/EncabezadoDePrueba.h"

namespace {

// The stored-document loader fills the grids as the invoice's lines would.
class ConLineasDeFactura : public EncabezadoMemoria {
public:
    bool AsignarDatosComprobante(const QString& TC, const QString& SucNroLetra, const QString& CpteDestino) override {
        cargas << TC + u'|' + SucNroLetra + u'|' + CpteDestino;
        cargaAutomatica = estado.CargaAutomatica;
        FlexGrid& g = grilla;
        g.SetRows(3);
        for (int f = 1; f <= 2; ++f) {
            g.SetTextMatrix(f, ColArt::Codigo, QStringLiteral("ART000%1").arg(f));
            g.SetTextMatrix(f, ColArt::NroLote, f == 1 ? QStringLiteral("|L1|L2|") : QStringLiteral("|L3|"));
            g.SetTextMatrix(f, ColArt::NroSerie, f == 1 ? QStringLiteral("|0|5|") : QStringLiteral("|0|"));
            g.SetTextMatrix(f, ColArt::LoteOrigen, QStringLiteral("O"));
            g.SetTextMatrix(f, ColArt::LoteAduana, QStringLiteral("D"));
        }
        otros.SetCols(6);
        otros.SetRows(3);
        otros.SetTextMatrix(1, ColOtro::Detalle, QStringLiteral("RECARGO"));
        otros.SetTextMatrix(2, ColOtro::Detalle, QStringLiteral("Flete"));
        for (int f = 1; f <= 2; ++f) {
            otros.SetTextMatrix(f, ColOtro::ImporteSinIVA, QStringLiteral("10"));
            otros.SetTextMatrix(f, ColOtro::Importe, QStringLiteral("12,1"));
        }
        return true;
    }
    QStringList cargas;
    bool cargaAutomatica = false;
};

class FacturaAplicada_ : public EncabezadoDePrueba {
protected:
    void SetUp() override {
        EncabezadoDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        auto n = std::make_unique<ConLineasDeFactura>();
        n->FijaCaja(QStringLiteral("CUENTA"), QStringLiteral("CLI00001"));
        n->lblTC = QStringLiteral("...");
        nota = n.get();
        e = std::move(n);
        for (auto [tc, id, anulada, cuenta] : {std::tuple{"FC", "000100000007A", 0, "CLI00001"},
                                               std::tuple{"TKFC", "000100000008A", 1, "CLI00001"},
                                               std::tuple{"FP", "000100000009A", 1, "CLI00002"}})
            Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, ANULADA, CUENTA, IMPORTE, "
                                   "PORCDESCUENTO1) VALUES ('%1', '%2', 0, %3, '%4', 100, 7.5)")
                        .arg(QLatin1String(tc), QLatin1String(id), QString::number(anulada), QLatin1String(cuenta)));
    }
    QString Valida(const char* tipo, const char* numero) {
        e->entradaTipo = QLatin1String(tipo);
        QString mensaje;
        Recordset rs;
        e->estado.CampoInvalido = false;
        e->ValidacionesFactura(mensaje, QStringLiteral("0001"), QLatin1String(numero), QStringLiteral("A"), rs);
        EXPECT_EQ(e->estado.CampoInvalido, !mensaje.isEmpty());
        EXPECT_NE(rs.State(), Recordset::adStateOpen);
        return mensaje;
    }
    ConLineasDeFactura* nota = nullptr;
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
        nota->lblTC = QStringLiteral("...");
        EXPECT_EQ(Valida("NC", c.numero), QString::fromUtf8(c.mensaje));
        EXPECT_EQ(nota->lblTC, c.lblTC);
    }
    // Nothing loaded, no discount taken from a refused invoice.
    EXPECT_TRUE(nota->cargas.isEmpty());
    EXPECT_EQ(e->estado.Cliente.PorcDescuentoGlobal, 0);
}

TEST_F(FacturaAplicada_, LasLineasDeLaFacturaPasanALaNota) {
    struct Caso { const char* tipo; bool unLote; };
    for (const Caso& c : {Caso{"NC", true}, Caso{"NCFP", true}, Caso{"ND", false}}) {
        SCOPED_TRACE(c.tipo);
        nota->cargas.clear();
        EXPECT_EQ(Valida(c.tipo, "00000007"), QString());
        EXPECT_EQ(nota->lblTC, "FC");
        EXPECT_EQ(e->estado.Cliente.PorcDescuentoGlobal, 7.5);
        ASSERT_EQ(nota->cargas, QStringList{QStringLiteral("FC|000100000007A|") + QLatin1String(c.tipo)});
        EXPECT_TRUE(nota->cargaAutomatica);
        EXPECT_FALSE(e->estado.CargaAutomatica);
        const FlexGrid& g = e->grilla;
        const FlexGrid& o = e->otros;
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
        EXPECT_EQ(o.TextMatrix(2, ColOtro::Importe), "12,1");
        EXPECT_EQ(g.TextMatrix(1, ColArt::Codigo), "ART0001");
    }
}

TEST_F(FacturaAplicada_, AlRevalidarSoloAvisaSiLaFacturaEsMenor) {
    e->estado.Revalidando = true;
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
        e->estado.Articulo.LblTotal = QLatin1String(c.total);
        EXPECT_EQ(Valida("NC", c.numero), QString::fromUtf8(c.mensaje));
        EXPECT_EQ(guion->textos(), c.avisa ? QStringList{aviso} : QStringList());
        if (c.avisa) {
            EXPECT_EQ(guion->mostrados().first().titulo, "AVISO AL OPERADOR");
            EXPECT_EQ(guion->mostrados().first().botones, dlg::vbInformation | dlg::vbOKOnly);
        }
    }
    EXPECT_TRUE(nota->cargas.isEmpty());
}

}  // namespace
