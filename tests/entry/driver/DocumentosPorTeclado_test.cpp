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
#include <QJsonObject>
#include <functional>

#include "entry/lineas/EdicionVentana.h"
#include "common/Captura.h"
#include "common/ProveedorFalso.h"
#include "entry/driver/Escritorio.h"
#include "entry/driver/TerminalDePrueba.h"
#include "entry/save/Centros.h"
#include "lines/Columnas.h"
#include "payment/means/GrillaMediosPago.h"
#include "payment/terminal/ModPagoPoint.h"
#include "payment/terminal/frmPagoPoint.h"
#include "platform/controles/Controles.h"
#include "printing/receipts/IMP_Recibos.h"

namespace {

class DocumentosPorTeclado : public EscritorioPorTeclado {
protected:
    // Shift+Enter until the article grid has the focus; then code, quantity and, where the
    // price cell opens, the price, each with Enter.
    void Linea(const QString& articulo, const QString& cantidad, const QString& precio) {
        FrmMvVentas& f = *ventana;
        for (int i = 0; i < 4 && !(f.Controles().SSTab1->currentIndex() == 1 && f.Controles().VistaGrid2->hasFocus()); ++i)
            Tecla(Qt::Key_Return, Qt::ShiftModifier);
        ASSERT_TRUE(f.Controles().VistaGrid2->hasFocus()) << Foco().toStdString();
        const int fila = f.Controles().MSFlexGrid2->Row();
        Escribe(articulo);
        Tecla(Qt::Key_Return);
        ASSERT_EQ(f.Controles().MSFlexGrid2->Col(), ColArt::Cantidad) << Mostrados().toStdString();
        Escribe(cantidad);
        Tecla(Qt::Key_Return);
        if (f.Controles().MSFlexGrid2->Row() == fila && f.Controles().MSFlexGrid2->Col() == ColArt::Importe) {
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
    // The receipt of what was paid, applied to the document for the whole amount.
    void Recibo(const QString& tc, const QString& clave, const QString& pagado) {
        const QString aplicacion = QStringLiteral(" FROM MV_APLICACION WHERE TCO_ORIGEN = '%1' AND SUCURSAL_ORIGEN = '%2' AND "
                                                  "NUMERO_ORIGEN = '%3'")
                                       .arg(tc, clave.left(4), clave.mid(4, 8));
        EXPECT_EQ(Valor(QStringLiteral("SELECT TC") + aplicacion).toString().trimmed(), "CBCT");
        EXPECT_EQ(Utilidades::ValorMoneda(Valor(QStringLiteral("SELECT IMPORTE") + aplicacion).toString().replace(u'.', u',')),
                  Utilidades::ValorMoneda(pagado));
        // Printed straight after the save, the receipt shows the ticket it settles.
        const QString recibo = Valor(QStringLiteral("SELECT SUCURSAL") + aplicacion).toString().trimmed() +
                               Valor(QStringLiteral("SELECT NUMERO") + aplicacion).toString().trimmed() +
                               Valor(QStringLiteral("SELECT LETRA") + aplicacion).toString().trimmed();
        ASSERT_EQ(recibo.size(), 13) << recibo.toStdString();
        QStringList formulas{QString()};
        GeneraAuxiliarRecibo_PagoCobranza(QStringLiteral("CBCT"), recibo.left(4), recibo.mid(4, 8), recibo.mid(12), QString(),
                                          formulas, 1, -1);
        const auto formula = [&formulas](const QString& nombre) {
            for (const QString& f : formulas)
                if (f.startsWith(nombre + QStringLiteral(" = '"))) return f.mid(nombre.size() + 4).chopped(1);
            return QString();
        };
        // What it settles and how it was paid: both halves of the receipt, for the whole amount.
        const Currency aplicado = Utilidades::ValorMoneda(formula(QStringLiteral("Prm_ImporteAplicado")).remove(u'.'));
        EXPECT_EQ(aplicado, Utilidades::ValorMoneda(pagado)) << formulas.join(" | ").toStdString();
        EXPECT_EQ(Utilidades::ValorMoneda(formula(QStringLiteral("Prm_ImporteMP")).remove(u'.')), aplicado)
            << formulas.join(" | ").toStdString();
    }
    // A ticket typed by keys on the fiscal-printer desk, up to its lines.
    QString TicketTecleado(const char* tipo, const char* cliente, const char* captura) {
        FrmMvVentas& f = Puesto("");
        EligeTipo(QString::fromLatin1(tipo));
        if (HasFatalFailure()) return {};
        Cabecera(QString::fromLatin1(cliente));
        if (HasFatalFailure()) return {};
        EXPECT_EQ(f.FNTC(), QLatin1String(tipo));
        const QString clave = Clave();
        EXPECT_EQ(clave.size(), 13) << clave.toStdString();
        EXPECT_EQ(clave.left(4), "0001");
        Linea(QStringLiteral("ART0001"), QStringLiteral("2"), QStringLiteral("100"));
        if (HasFatalFailure()) return {};
        Linea(QStringLiteral("ART0002"), QStringLiteral("3"), QStringLiteral("50"));
        if (HasFatalFailure()) return {};
        if (captura) Captura(f, QString::fromLatin1(captura));
        return clave;
    }
    void ComprobanteGuardado(const QString& tc, const QString& clave) {
        EXPECT_EQ(Filas(QStringLiteral("V_MV_CPTE"), tc, clave), 1);
        EXPECT_EQ(Filas(QStringLiteral("V_MV_CPTEINSUMOS"), tc, clave), 2);
        EXPECT_EQ(Filas(QStringLiteral("V_MV_STOCK"), tc, clave), 2);
    }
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
        EXPECT_FALSE(f.Edicion().HayArticulos());
        EXPECT_TRUE(f.Controles().UtilKov1->BarraHabilitada().toBool());
        ventana.reset();
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
    }
}

// A delivery note over the customer's credit, on cash terms, let through by the clerk's yes: it
// is stored with the record of the excess, which on a server the server writes after the
// document, from the stored document's own customer, amount and sale condition, in the session's
// name.
TEST_F(DocumentosPorTeclado, ElRemitoConElCreditoExcedidoSeGrabaConSuRegistro) {
    FrmMvVentas& f = Puesto("SoloRemitos");
    EligeTipo(QStringLiteral("RM"));
    if (HasFatalFailure()) return;
    Cabecera(QStringLiteral("CLI00001"));
    if (HasFatalFailure()) return;
    const QString clave = Clave();
    Linea(QStringLiteral("ART0001"), QStringLiteral("2"), QStringLiteral("100"));
    if (HasFatalFailure()) return;
    // The customer's limit, lowered by the administrator once the lines are typed: the save's
    // check finds it exceeded.
    Ejecuta(QStringLiteral("UPDATE MA_CUENTASADIC SET LIMITE_CREDITO = 1 WHERE CODIGO = 'CLI00001'"));
    // The excess is told by the checks and by the save, which then asks.
    guion->RespondeModal(AceptaTotales()).Responde(dlg::vbOK).Responde(dlg::vbOK).Responde(dlg::vbYes);
    Tecla(Qt::Key_F2);
    const QStringList textos = guion->textos();
    ASSERT_EQ(textos.size(), 3) << Mostrados().toStdString();
    for (int i : {0, 1}) EXPECT_TRUE(textos[i].startsWith(QStringLiteral("Credito Excedido, Limite establecido: 1"))) << textos[i].toStdString();
    EXPECT_TRUE(textos[2].startsWith(QStringLiteral("Credito Excedido!!!!"))) << textos[2].toStdString();
    EXPECT_EQ(guion->faltantes(), 0);
    EXPECT_EQ(Filas(QStringLiteral("V_MV_CPTE"), QStringLiteral("RM"), clave), 1) << f.grabar.mPasosCorridos.join(",").toStdString();
    const QString registro = QStringLiteral("SELECT %1 FROM MA_CLAVEPIN WHERE TC = 'RM' AND IDCOMPROBANTE = '%2' AND MOTIVO = '02' "
                                            "AND AUTORIZADO = 1");
    EXPECT_EQ(Valor(registro.arg(QStringLiteral("USUARIO"), clave)).toString().trimmed(), gUsuarioLogeado);
    if (EnPostgres())
        EXPECT_EQ(Valor(registro.arg(QStringLiteral("CUENTA || '|' || CAST(IMPORTE AS VARCHAR(30))"), clave)).toString(),
                  Valor(QStringLiteral("SELECT CUENTA || '|' || CAST(IMPORTE AS VARCHAR(30)) FROM V_MV_CPTE WHERE TC = 'RM' AND "
                                       "IDCOMPROBANTE = '%1'").arg(clave)).toString());
}

// The fiscal-printer desk: a ticket for a final consumer and a ticket invoice for a registered
// customer, typed by keys, their numbers accepted for the desk's point of sale, and paid cash in
// the totals window. The order desk collects nothing, but its tickets are paid at the counter:
// each is stored with its lines, its stock and the receipt of what was paid.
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
        const QString clave = TicketTecleado(c.tipo, c.cliente, c.captura);
        if (HasFatalFailure() || clave.isEmpty()) return;
        FrmMvVentas& f = *ventana;
        QString pagado;
        bool aceptada = false;
        guion->RespondeModal(Paga(QString::fromLatin1(c.medio), [&](FrmMvVentasTotales& w, int col) -> QString {
            return col == colmp::Importe ? (pagado = Total(w)) : QString();
        }, &aceptada));
        // The demo's cost-of-goods account asks to confirm its distribution, as the clerk sees it.
        prueba_grabacion::AceptaCentrosDeCosto(*guion);
        Tecla(Qt::Key_F2);
        EXPECT_TRUE(aceptada);
        EXPECT_FALSE(pagado.isEmpty());
        EXPECT_EQ(guion->pendientes(), 0);
        EXPECT_EQ(Mostrados(), QString()) << f.grabar.mPasosCorridos.join(",").toStdString();
        const QString tc = QString::fromLatin1(c.tipo);
        ComprobanteGuardado(tc, clave);
        Recibo(tc, clave, pagado);
        EXPECT_FALSE(f.Edicion().HayArticulos());
        ventana.reset();
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
    }
}

// The README's ticket, key by key as it says: in the totals window Alt+M opens "Carga de Medios
// de pago" with the keyboard in its "CODIGO" box; `EF` and Enter, and the "IMPORTE" box beside
// it proposes what is left to pay (the demo's cash, "MedioDePagoContado"); Enter takes it into
// the payment grid, F2 accepts. Each ticket is stored with the receipt of what was paid.
TEST_F(DocumentosPorTeclado, TicketPagadoEnEfectivoComoDiceElLeame) {
    const auto limpia = qScopeGuard([this] {
        ventana.reset();
        ImpresoraFiscal(false);
    });
    ImpresoraFiscal(true);
    for (const auto& [tipo, cliente] : {std::pair{"TK", "CLI00004"}, std::pair{"TKFC", "CLI00001"}}) {
        SCOPED_TRACE(tipo);
        const QString clave = TicketTecleado(tipo, cliente, nullptr);
        if (HasFatalFailure() || clave.isEmpty()) return;
        FrmMvVentas& f = *ventana;
        QString total, propuesto, enLaGrilla, foco;
        bool aceptada = false;
        guion->RespondeModal([&](QDialog& d) {
            auto& w = static_cast<FrmMvVentasTotales&>(d);
            w.show();
            QApplication::setActiveWindow(&w);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
            total = Total(w);
            QTest::keyClick(&w, Qt::Key_M, Qt::AltModifier);
            EXPECT_EQ(w.SSTab1->currentIndex(), FrmMvVentasTotales::kSolapaPagos);
            const auto enFoco = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
            foco = enFoco();
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("EF"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_EQ(enFoco(), QStringLiteral("TxtAux2")) << Mostrados().toStdString();
            propuesto = w.TxtAux2->text();
            if (QLatin1String(tipo) == QLatin1String("TK")) Captura(w, QStringLiteral("FrmMvVentasTotales-efectivo"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            enLaGrilla = w.MSFlexGrid2->TextMatrix(1, colmp::Cuenta).trimmed() + QLatin1Char('|') +
                         vb::CStr(Utilidades::ValorMoneda(w.MSFlexGrid2->TextMatrix(1, colmp::Importe)));
            if (d.isVisible()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            aceptada = w.pAcepto && w.pCargoMediosDePago;
            return d.result();
        });
        prueba_grabacion::AceptaCentrosDeCosto(*guion);
        Tecla(Qt::Key_F2);
        EXPECT_EQ(foco, QStringLiteral("TxtAux1"));
        EXPECT_EQ(Utilidades::ValorMoneda(propuesto), Utilidades::ValorMoneda(total)) << propuesto.toStdString();
        EXPECT_EQ(enLaGrilla, QStringLiteral("EF|") + total);
        EXPECT_TRUE(aceptada);
        EXPECT_EQ(guion->pendientes(), 0);
        EXPECT_EQ(Mostrados(), QString()) << f.grabar.mPasosCorridos.join(",").toStdString();
        ComprobanteGuardado(QString::fromLatin1(tipo), clave);
        Recibo(QString::fromLatin1(tipo), clave, total);
        ventana.reset();
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
    }
}

// The same desk's ticket paid by card on the terminal (the fake provider on 127.0.0.1): the
// amount typed on the terminal's line charges it once, and the ticket is stored with its receipt.
class TicketConTerminal : public DocumentosPorTeclado {
protected:
    void SetUp() override {
        DocumentosPorTeclado::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        proveedor = TerminalDePrueba([this](const QString& sql) { Ejecuta(sql); }, kToken, QStringLiteral("PAY07"),
                                     QStringLiteral("credit_card"));
        ImpresoraFiscal(true);
    }
    void TearDown() override {
        ventana.reset();  // its unloading may still cancel, with the provider and database there
        ImpresoraFiscal(false);
        ReiniciaPagoPoint();
        proveedor.reset();
        DocumentosPorTeclado::TearDown();
    }
    inline static const QString kToken = QStringLiteral("TOKEN-DE-PRUEBA-TICKET");
    std::unique_ptr<ProveedorFalso> proveedor;
};

TEST_F(TicketConTerminal, TicketPagadoConTarjetaSeGuardaConSuRecibo) {
    const QString clave = TicketTecleado("TK", "CLI00004", nullptr);
    if (HasFatalFailure() || clave.isEmpty()) return;
    FrmMvVentas& f = *ventana;
    QString pagado;
    bool aceptada = false;
    guion->RespondeModal(Paga(QStringLiteral("MP"), [&](FrmMvVentasTotales& w, int col) -> QString {
        return col == colmp::Importe ? (pagado = Total(w)) : QString();
    }, &aceptada));
    guion->RespondeModal(TerminalAprueba());
    prueba_grabacion::AceptaCentrosDeCosto(*guion);
    Tecla(Qt::Key_F2);
    EXPECT_TRUE(aceptada);
    EXPECT_EQ(guion->pendientes(), 0);
    EXPECT_EQ(Mostrados(), QString()) << f.grabar.mPasosCorridos.join(",").toStdString();
    ASSERT_EQ(proveedor->ordenes.size(), 1u);
    EXPECT_EQ(proveedor->Cuenta("POST", "/v1/orders"), 1);
    EXPECT_EQ(proveedor->Cuenta("POST", "/v1/orders/"), 0);  // nothing cancelled
    ComprobanteGuardado(QStringLiteral("TK"), clave);
    Recibo(QStringLiteral("TK"), clave, pagado);
    EXPECT_FALSE(f.Edicion().HayArticulos());
}

}  // namespace
