// F2's re-check of the article lines on the order desk, through the real window: each line comes
// out of it with the prices and totals a line of its kind always had, is worked out once, and the
// articles' editor stays where it was while the lines are checked.
#include <gtest/gtest.h>

#include <QEvent>
#include <functional>

#include "entry/driver/Escritorio.h"
#include "lines/Columnas.h"
#include "pricing/clsTotales.h"

namespace {

class LineasRevisadas_ : public Escritorio {
protected:
    // The order desk, the customer and the five demo articles typed, quantities 1 to 5.
    FrmMvVentas& Pedido(const char* cliente) {
        const qsizetype mostrados = guion->mostrados().size();
        FrmMvVentas& f = Abre(QStringLiteral("SoloNotasPedido"));
        Cliente(QString::fromLatin1(cliente));
        for (int i = 1; i <= 5; ++i)
            Linea(QStringLiteral("ART%1").arg(i, 4, 10, QLatin1Char('0')), QString::number(i), QStringLiteral("10"));
        EXPECT_EQ(guion->mostrados().size(), mostrados) << Mostrados().toStdString();
        return f;
    }
    // Lines as a load or another rule may leave them: a discount, a price with four decimals, a
    // list price with VAT, an exempt article.
    void Variedad() {
        Fija(2, ColArt::PorcDto, "10");
        Fija(3, ColArt::Importe, "9999,3333");
        Fija(3, ColArt::PrecioSinIVA, "9999,3333");
        Fija(4, ColArt::ListaConIVA, "-1");
        Fija(4, ColArt::PrecioConIVA, "15000");
        Fija(5, ColArt::EsExento, "-1");
    }
    // `lineas` lines in all, the ones after the fifth copies of the typed ones.
    void Lineas(int lineas) {
        FlexGrid& g = Articulos();
        g.SetRows(lineas + 2);
        for (int f = 6; f <= lineas; ++f)
            for (int c = 0; c < g.Cols(); ++c) g.SetTextMatrix(f, c, g.TextMatrix((f - 1) % 5 + 1, c));
        for (int c = 0; c < g.Cols(); ++c) g.SetTextMatrix(lineas + 1, c, QString());
    }
    // F2 with the totals window closed: the checks run and nothing is saved.
    void F2SinGrabar() {
        guion->RespondeModal(CierraModal());
        F2();
    }
    bool EnChequeos() const {
        return !ventana->grabar.mPasosCorridos.isEmpty() && ventana->grabar.mPasosCorridos.last() == u"ValidacionesDocumento";
    }
    FlexGrid& Articulos() { return *ventana->Controles().MSFlexGrid2; }
    void Fija(int fila, int col, const char* texto) { Articulos().SetTextMatrix(fila, col, QString::fromUtf8(texto)); }
    // The money cells of a line: quantity, unit price, without and with VAT, discount, total,
    // final total, internal taxes and the total without them.
    QString Importes(int fila) {
        QStringList t;
        for (int c : {ColArt::Cantidad, ColArt::Importe, ColArt::PrecioSinIVA, ColArt::PrecioConIVA, ColArt::ImporteDescuento,
                      ColArt::Total, ColArt::TotalFinal, ColArt::TotalImpInternos, ColArt::TotalSinImpInternos})
            t << Articulos().TextMatrix(fila, c);
        return t.join(QLatin1Char('|'));
    }
};

// The amounts each kind of line has always had after F2's check, letter by letter and with
// final prices (the first line then carrying internal taxes).
TEST_F(LineasRevisadas_, CadaLineaSaleConSusImportesDeSiempre) {
    struct Caso {
        const char* cliente;
        bool preciosFinales;
        const char* filas[5];
        const char* total;
    };
    const Caso casos[] = {
        {"CLI00001", false,
         {"1|5029,48|5029,48|6085,6708|0|5029,48|5029,48|0|5029,48", "2|4332,41|4332,41|4717,9945|866,482|7798,338|7798,34|0|7798,34",
          "3|9999,33|9999,33|12099,1893|0|29997,99|29997,99|0|29997,99", "4|242,10|242,10|292,941|0|968,4|968,4|0|968,4",
          "5|2111,24|2111,24|2554,6004|0|10556,2|10556,2|0|10556,2"},
         "63547,1917"},
        {"CLI00000", false,
         {"1|6085,67|5029,4793|6085,67|0|6085,67|6085,67|0|6085,67", "2|5242,22|4332,4132|5242,22|1048,4439|9435,9961|9436|0|9436",
          "3|9999,33|8263,9091|9999,33|0|29997,99|29997,99|0|29997,99", "4|292,94|242,0992|292,94|0|1171,76|1171,76|0|1171,76",
          "5|2554,60|2554,6|2554,60|0|12773|12773|0|12773"},
         "59464,4161"},
        {"CLI00001", true,
         {"1|6085,67|5025,3471|6080,67|0|6080,67|6085,67|5|6080,67", "2|5242,22|4332,4132|5242,22|1048,4439|9435,9961|9436|0|9436",
          "3|9999,33|8263,9118|9999,33|0|29997,99|29997,99|0|29997,99", "4|292,94|242,0992|292,94|0|1171,76|1171,76|0|1171,76",
          "5|2554,60|2554,6|2554,60|0|12773|12773|0|12773"},
         "59464,4161"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.cliente) + (c.preciosFinales ? " precios finales" : ""));
        Ajuste(QStringLiteral("PreciosFinales"), c.preciosFinales ? std::optional<QString>(QStringLiteral("SI")) : std::nullopt);
        Pedido(c.cliente);
        Variedad();
        if (c.preciosFinales) Fija(1, ColArt::Impuestos, "5");
        const int antes = ventana->Totales().LineasTotalizadas();
        const qsizetype cajas = guion->textos().size();
        F2SinGrabar();
        for (int f = 1; f <= 5; ++f) EXPECT_EQ(Importes(f), QString::fromLatin1(c.filas[f - 1])) << "fila " << f;
        EXPECT_EQ(vb::CStr(ventana->Totales().mTotal), QString::fromLatin1(c.total));
        // One totalling a line, and one more for the line whose discount is checked after it.
        EXPECT_EQ(ventana->Totales().LineasTotalizadas() - antes, 6);
        EXPECT_EQ(guion->textos().size(), cajas) << Mostrados().toStdString();
        ventana.reset();
    }
}

// On a long order the check works out each line once, and the articles' editor is neither
// written nor moved while the lines are checked: it comes once, when the walks end, to the cell
// they left current (the view following that cell carries it along), as on a short order.
TEST_F(LineasRevisadas_, PedidoLargoCadaLineaUnaVezYElEditorQuieto) {
    Pedido("CLI00001");
    Lineas(200);
    struct Vigia : QObject {
        std::function<bool()> enChequeos;
        int eventos = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            const auto t = e->type();
            if (enChequeos() && (t == QEvent::Move || t == QEvent::Resize || t == QEvent::Show || t == QEvent::Hide)) ++eventos;
            return false;
        }
    } vigia;
    vigia.enChequeos = [this] { return EnChequeos(); };
    QLineEdit* editor = ventana->Controles().txtEdit2;
    editor->installEventFilter(&vigia);
    int textos = 0, celdas = 0;
    const auto c1 = QObject::connect(editor, &QLineEdit::textChanged, [&] { textos += EnChequeos(); });
    const auto c2 = QObject::connect(&Articulos(), &FlexGrid::EnterCell, [&] { celdas += EnChequeos(); });
    const int antes = ventana->Totales().LineasTotalizadas();
    F2SinGrabar();
    QObject::disconnect(c1);
    QObject::disconnect(c2);
    editor->removeEventFilter(&vigia);
    EXPECT_EQ(ventana->Totales().LineasTotalizadas() - antes, 200);
    EXPECT_EQ(textos, 0);
    EXPECT_LE(celdas, 1);
    EXPECT_LE(vigia.eventos, 1);
    EXPECT_TRUE(editor->isHidden());
}

}  // namespace
