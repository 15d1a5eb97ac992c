// The documents of the demo desks typed by keys only, as a new clerk would: the type chosen
// with the arrows, Enter to the account, the customer typed, Shift+Enter to the articles, code
// and quantity typed, F2 and the totals window accepted with F2. The stored rows are checked
// and, with ZELQUOR_CAPTURAS, each document is pictured before it is saved.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <functional>

#include "common/Captura.h"
#include "entry/driver/Escritorio.h"
#include "lines/Columnas.h"
#include "payment/means/GrillaMediosPago.h"
#include "platform/controles/Controles.h"

namespace {

class DocumentosPorTeclado : public EscritorioPorTeclado {
protected:
    // Shift+Enter until the article grid has the focus; then code, quantity and, where the
    // price cell opens, the price, each with Enter.
    void Linea(const QString& articulo, const QString& cantidad, const QString& precio) {
        FrmMvVentas& f = *ventana;
        for (int i = 0; i < 4 && !(f.SSTab1->currentIndex() == 1 && f.VistaGrid2->hasFocus()); ++i)
            Tecla(Qt::Key_Return, Qt::ShiftModifier);
        ASSERT_TRUE(f.VistaGrid2->hasFocus()) << Foco().toStdString();
        const int fila = f.MSFlexGrid2->Row();
        Escribe(articulo);
        Tecla(Qt::Key_Return);
        ASSERT_EQ(f.MSFlexGrid2->Col(), ColArt::Cantidad) << Mostrados().toStdString();
        Escribe(cantidad);
        Tecla(Qt::Key_Return);
        if (f.MSFlexGrid2->Row() == fila && f.MSFlexGrid2->Col() == ColArt::Importe) {
            Escribe(precio);
            Tecla(Qt::Key_Return);
        }
        ASSERT_TRUE(guion->mostrados().isEmpty()) << Mostrados().toStdString();
    }
    // The totals window's payment grid typed by keys on its first row: the method's code, then
    // each cell the cursor stops at gets the value `celda` gives for its column, Enter after
    // each, until the row is left; F2 then accepts the window, as the clerk does.
    static dlg::Guion::AccionModal Paga(const QString& medio, std::function<QString(FrmMvVentasTotales&, int)> celda,
                                        bool* aceptada) {
        return [medio, celda, aceptada](QDialog& d) {
            auto& w = static_cast<FrmMvVentasTotales&>(d);
            w.show();
            w.SSTab1->setCurrentIndex(FrmMvVentasTotales::kSolapaPagos);
            w.VistaPagos->setFocus();
            FlexGrid& g = *w.MSFlexGrid2;
            g.SetRow(1);
            g.SetCol(colmp::Cuenta);
            const auto teclea = [&w](const QString& texto) {
                QTest::keyClicks(w.VistaPagos, texto.left(1));
                QTest::keyClicks(w.txtEdit2, texto.mid(1));
                QTest::keyClick(w.txtEdit2, Qt::Key_Return);
                QApplication::processEvents();
            };
            teclea(medio);
            for (int i = 0; i < 12 && d.isVisible() && g.Row() == 1 && g.Col() != colmp::Cuenta; ++i) {
                const QString valor = celda(w, g.Col());
                if (valor.isEmpty()) break;
                teclea(valor);
            }
            if (d.isVisible() && d.result() != QDialog::Accepted) {
                int f2 = 113;
                w.Form_KeyDown(f2, 0);
            }
            *aceptada = w.pAcepto && w.pCargoMediosDePago;
            return d.result();
        };
    }
    static QString Total(FrmMvVentasTotales& w) { return vb::CStr(Utilidades::ValorMoneda(w.TxtTotDebitos->text())); }
    int Filas(const QString& tabla, const QString& tc, const QString& clave) {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TC = '%2' AND IDCOMPROBANTE = '%3'").arg(tabla, tc, clave)).toInt();
    }
};

TEST_F(DocumentosPorTeclado, CadaDocumentoDeLosPuestosDeLaDemo) {
    struct Caso {
        const char* palabra;  // the desk's mode word
        const char* tipo;     // the entry chosen in the type list
        const char* captura;
    };
    const Caso casos[] = {
        {"", "NP", "FrmMvVentas-teclado-pedido"},
        {"", "PR", "FrmMvVentas-teclado-presupuesto"},
        {"SoloRemitos", "RM", "FrmMvVentas-teclado-remito"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        FrmMvVentas& f = Puesto(c.palabra);
        EligeTipo(QString::fromLatin1(c.tipo));
        if (HasFatalFailure()) return;
        Cabecera(QStringLiteral("CLI00001"));
        if (HasFatalFailure()) return;
        const QString clave = Clave();
        ASSERT_EQ(clave.size(), 13) << clave.toStdString();
        Linea(QStringLiteral("ART0001"), QStringLiteral("2"), QStringLiteral("100"));
        if (HasFatalFailure()) return;
        Linea(QStringLiteral("ART0002"), QStringLiteral("3"), QStringLiteral("50"));
        if (HasFatalFailure()) return;
        Captura(f, QString::fromLatin1(c.captura));
        guion->RespondeModal(AceptaTotales());
        Tecla(Qt::Key_F2);
        EXPECT_EQ(Mostrados(), QString()) << f.grabar.mPasosCorridos.join(",").toStdString();
        const QString tc = QString::fromLatin1(c.tipo);
        EXPECT_EQ(Filas(QStringLiteral("V_MV_CPTE"), tc, clave), 1) << clave.toStdString();
        EXPECT_EQ(Filas(QStringLiteral("V_MV_CPTEINSUMOS"), tc, clave), 2);
        EXPECT_EQ(Valor(QStringLiteral("SELECT CUENTA FROM V_MV_CPTE WHERE TC = '%1' AND IDCOMPROBANTE = '%2'").arg(tc, clave))
                      .toString()
                      .trimmed(),
                  "CLI00001");
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE TC = '%1' AND IDCOMPROBANTE = '%2' AND "
                                       "IDARTICULO IN ('ART0001', 'ART0002')")
                            .arg(tc, clave))
                      .toInt(),
                  2);
        // Saved: back in header entry with the list empty.
        EXPECT_FALSE(f.HayArticulos());
        EXPECT_TRUE(f.UtilKov1->BarraHabilitada().toBool());
        ventana.reset();
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
    }
}

// The fiscal-printer desk: a ticket for a final consumer and a ticket invoice for a registered
// customer, typed by keys, their numbers accepted for the desk's point of sale, and paid cash in
// the totals window. This build's desk is the order desk: the
// save drops whatever the totals window collected, so the cash check refuses the document with
// its one box and nothing is stored.
TEST_F(DocumentosPorTeclado, TicketsDelPuestoConImpresoraFiscal) {
    const auto limpia = qScopeGuard([this] {
        ventana.reset();
        ImpresoraFiscal(false);
    });
    ImpresoraFiscal(true);
    struct Caso {
        const char* tipo;
        const char* cliente;
        const char* medio;  // the payment method's code typed in the totals window
        const char* captura;
    };
    const Caso casos[] = {
        // A ticket is for a final consumer; a registered customer gets a ticket invoice.
        {"TK", "CLI00004", "EF", "FrmMvVentas-teclado-ticket"},
        {"TKFC", "CLI00001", "EF", "FrmMvVentas-teclado-ticket-factura"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.medio);
        FrmMvVentas& f = Puesto("");
        EligeTipo(QString::fromLatin1(c.tipo));
        if (HasFatalFailure()) return;
        Cabecera(QString::fromLatin1(c.cliente));
        if (HasFatalFailure()) return;
        ASSERT_EQ(f.FNTC(), QLatin1String(c.tipo));
        const QString clave = Clave();
        ASSERT_EQ(clave.size(), 13) << clave.toStdString();
        EXPECT_EQ(clave.left(4), "0001");
        Linea(QStringLiteral("ART0001"), QStringLiteral("2"), QStringLiteral("100"));
        if (HasFatalFailure()) return;
        Linea(QStringLiteral("ART0002"), QStringLiteral("3"), QStringLiteral("50"));
        if (HasFatalFailure()) return;
        Captura(f, QString::fromLatin1(c.captura));
        QString pagado;
        bool aceptada = false;
        guion->RespondeModal(Paga(QString::fromLatin1(c.medio), [&](FrmMvVentasTotales& w, int col) -> QString {
            return col == colmp::Importe ? (pagado = Total(w)) : QString();
        }, &aceptada));
        Tecla(Qt::Key_F2);
        EXPECT_TRUE(aceptada);
        EXPECT_FALSE(pagado.isEmpty());
        EXPECT_EQ(guion->pendientes(), 0);
        // No point-of-sale refusal: the numbers were accepted; the one box is the cash check's.
        EXPECT_EQ(Mostrados(), QStringLiteral("Debe ingresar los Medios de Pago por que el Cliente tiene indicada la Condicion de "
                                              "Venta contado en el Maestro de Clientes."))
            << f.grabar.mPasosCorridos.join(",").toStdString();
        const QString tc = QString::fromLatin1(c.tipo);
        EXPECT_EQ(Filas(QStringLiteral("V_MV_CPTE"), tc, clave), 0);
        EXPECT_TRUE(f.HayArticulos());
        ventana.reset();
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
    }
}

}  // namespace
