#pragma once
// The entry window on the demo company as a clerk uses it: a header typed with keys, article
// lines typed in the grid, F2 and the totals window accepted with F2, every box scripted.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <memory>
#include <optional>

#include "access/Configuracion.h"
#include "access/Sesion.h"
#include "common/VentanaVentas.h"
#include "entry/startup/FrmMvVentas.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "payment/totals/FrmMvVentasTotales.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "ui/actionbar/UtilKov.h"

class Escritorio : public VentanaConTeclado {
public:
    using VentanaVentas::Ajuste;

protected:
    // The desk of a mode word ("SoloRemitos", "SoloNotasPedido"...), loaded and shown.
    FrmMvVentas& Abre(const QString& modo) {
        VentanaVentas::Abre(QStringLiteral("@ParametroAdicional=") + modo + QStringLiteral(";"));
        Muestra();
        ConDerechosDePrecio();
        return *ventana;
    }
    // A desk that sells, not only orders: the type entry ending in `entrada` ("FC-C") chosen.
    void EligeEntrada(const QString& entrada) {
        ventana->modo.mSoloNotasPedido = false;
        ventana->Modos().ArmaListaTipos();
        const int indice = ventana->Controles().CmbTC->findText(QString(30, QLatin1Char(' ')) + entrada, Qt::MatchEndsWith);
        ASSERT_GE(indice, 0) << entrada.toStdString();
        ventana->Controles().CmbTC->setCurrentIndex(indice);
        ventana->Modos().CmbTC_Click();
    }
    // A header box typed and accepted with Enter.
    void Teclea(const QString& campo, const QString& texto) {
        QLineEdit* caja = ventana->Cabecera().Caja(campo);
        caja->setFocus();
        caja->clear();
        QTest::keyClicks(caja, texto);
        QTest::keyClick(caja, Qt::Key_Return);
        QApplication::processEvents();
    }
    // The article grid's lines with a code, as "code|quantity".
    QStringList LineasArticulos() const {
        QStringList r;
        const FlexGrid* g = ventana->Controles().MSFlexGrid2;
        for (int f = 1; f < g->Rows(); ++f)
            if (!g->TextMatrix(f, ColArt::Codigo).trimmed().isEmpty())
                r << g->TextMatrix(f, ColArt::Codigo).trimmed() + u'|' + g->TextMatrix(f, ColArt::Cantidad);
        return r;
    }
    // The customer typed into its box and accepted with Enter; then line entry on the articles.
    void Cliente(const QString& cuenta) {
        Teclea(QStringLiteral("CUENTA"), cuenta);
        // The number comes with the accepted customer; where the customer's checks do not
        // give one, the desk's own numbering does.
        if (Clave().isEmpty()) ventana->Cabecera().AsignarNumeroComprobante(true);
        ventana->Cabecera().DetalleOn(true);
        ventana->Controles().SSTab1->setCurrentIndex(1);
        ventana->Controles().MSFlexGrid2->SetRow(ventana->Controles().MSFlexGrid2->Rows() - 1);
        ventana->Controles().MSFlexGrid2->SetCol(0);
        ventana->Controles().VistaGrid2->setFocus();
        QApplication::processEvents();
    }
    // An article line: code, quantity and price, each accepted with Enter.
    void Linea(const QString& articulo, const QString& cantidad, const QString& precio) {
        Escribe(articulo);
        Escribe(cantidad);
        if (ventana->Controles().MSFlexGrid2->Col() == 17) Escribe(precio);
    }
    // The demo customer with its sale reason and two article lines typed with keys, the window's
    // print choice set to `impresion`, the totals window to be paid cash: the document, its key,
    // ready for F2.
    QString DosLineasAlClienteDemo(int impresion) {
        Cliente(QStringLiteral("CLI00001"));
        ventana->Cabecera().Caja(QStringLiteral("IDMOTIVOVTA"))->setText(QStringLiteral("   1"));
        Linea(QStringLiteral("ART0001"), QStringLiteral("2"), QStringLiteral("100"));
        Linea(QStringLiteral("ART0002"), QStringLiteral("3"), QStringLiteral("50"));
        EXPECT_TRUE(guion->mostrados().isEmpty()) << Mostrados().toStdString();
        ventana->Controles().FijaValorBoton(ventana->Controles().TbarImp, 1, impresion);
        guion->RespondeModal(PagaEnEfectivo());
        return Clave();
    }
    // An order of one line on the order desk, ready for F2.
    FrmMvVentas& Pedido() {
        FrmMvVentas& f = Abre(QStringLiteral("SoloNotasPedido"));
        Cliente(QStringLiteral("CLI00001"));
        Linea(QStringLiteral("ART0001"), QStringLiteral("2"), QStringLiteral("100"));
        EXPECT_TRUE(guion->mostrados().isEmpty()) << Mostrados().toStdString();
        return f;
    }
    // The totals window accepted with F2, as the clerk does.
    static dlg::Guion::AccionModal AceptaTotales() {
        return [](QDialog& d) {
            int f2 = 113;
            static_cast<FrmMvVentasTotales&>(d).Form_KeyDown(f2, 0);
            return d.result();
        };
    }
    // The totals window: a cash line typed with keys for the total plus `diferencia`, accepted
    // with F2. `pagado` receives the amount typed.
    // With `cotizacion` the document's total (in its currency) is paid at that rate instead.
    static dlg::Guion::AccionModal PagaEnEfectivo(Currency diferencia = {}, QString* pagado = nullptr,
                                                  std::optional<Currency> cotizacion = std::nullopt) {
        return [diferencia, pagado, cotizacion](QDialog& d) {
            auto& w = static_cast<FrmMvVentasTotales&>(d);
            w.show();
            w.SSTab1->setCurrentIndex(FrmMvVentasTotales::kSolapaPagos);
            w.VistaPagos->setFocus();
            w.MSFlexGrid2->SetRow(1);
            w.MSFlexGrid2->SetCol(0);
            QTest::keyClicks(w.VistaPagos, QStringLiteral("E"));
            QTest::keyClicks(w.txtEdit2, QStringLiteral("F"));
            QTest::keyClick(w.txtEdit2, Qt::Key_Return);
            const Currency total = Utilidades::ValorMoneda(w.TxtTotDebitos->text());
            const QString monto =
                vb::CStr((cotizacion ? Utilidades::ValorMoneda(w.Campo(QStringLiteral("TOTAL"))->text()) * *cotizacion : total) +
                         diferencia);
            if (pagado) *pagado = monto;
            QTest::keyClicks(w.VistaPagos, monto.left(1));
            QTest::keyClicks(w.txtEdit2, monto.mid(1));
            QTest::keyClick(w.txtEdit2, Qt::Key_Return);
            // F2 to the window, as AceptaTotales (the desk holds the application's focus here).
            int f2 = 113;
            w.Form_KeyDown(f2, 0);
            return d.result();
        };
    }
    static dlg::Guion::AccionModal CierraModal() { return [](QDialog&) { return int(QDialog::Rejected); }; }
    void F2() {
        QTest::keyClick(ventana.get(), Qt::Key_F2);
        QApplication::processEvents();
    }
    QString Mostrados() const { return guion->textos().join(QStringLiteral(" | ")); }
    QString Clave() {
        return (ventana->Cabecera().TextoCaja(QStringLiteral("SUCURSAL")) + ventana->Cabecera().TextoCaja(QStringLiteral("NUMERO")) +
                ventana->Cabecera().TextoCaja(QStringLiteral("LETRA")))
            .trimmed();
    }
};

// The same desk driven only by keys sent to whatever has the focus, as a new clerk at the
// counter does: the type chosen with the arrows, Enter to the account, the customer typed.
class EscritorioPorTeclado : public Escritorio {
protected:
    // The desk of a mode word, loaded, shown and active.
    FrmMvVentas& Puesto(const char* palabra) {
        VentanaVentas::Abre(QStringLiteral("@ParametroAdicional=") + QLatin1String(palabra) + QStringLiteral(";"));
        Muestra();
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        ConDerechosDePrecio();
        return *ventana;
    }
    // Each character to whatever has the focus, as a keyboard sends it.
    static void Escribe(const QString& texto) {
        for (const QChar c : texto) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            QApplication::processEvents();
        }
    }
    // The data field of the header box with the focus, or the focused control's name.
    QString Foco() const {
        QWidget* w = QApplication::focusWidget();
        auto* caja = qobject_cast<QLineEdit*>(w);
        return caja && ventana->Controles().txtfields.contains(caja) ? controles::DataField(caja) : (w ? w->objectName() : QString());
    }
    // An article line by keys: Shift+Enter until the article grid has the focus, then the code
    // and the quantity, each with Enter; no box on the way.
    void LineaTecleada(const QString& articulo, const QString& cantidad) {
        FrmMvVentas& f = *ventana;
        for (int i = 0; i < 4 && !(f.Controles().SSTab1->currentIndex() == 1 && f.Controles().VistaGrid2->hasFocus()); ++i)
            Tecla(Qt::Key_Return, Qt::ShiftModifier);
        ASSERT_TRUE(f.Controles().VistaGrid2->hasFocus()) << Foco().toStdString();
        Escribe(articulo);
        Tecla(Qt::Key_Return);
        Escribe(cantidad);
        Tecla(Qt::Key_Return);
        ASSERT_TRUE(guion->mostrados().isEmpty()) << Mostrados().toStdString();
    }
    void EligeTipo(const QString& codigo) {
        FrmMvVentas& f = *ventana;
        ASSERT_TRUE(f.Controles().CmbTC->hasFocus()) << Foco().toStdString();
        const int destino = f.Modos().ObtieneIndexTC(codigo);
        while (f.Controles().CmbTC->currentIndex() < destino) Tecla(Qt::Key_Down);
        while (f.Controles().CmbTC->currentIndex() > destino) Tecla(Qt::Key_Up);
        ASSERT_EQ(f.FNTC(), codigo);
    }
    // Enter to the account, the customer typed and accepted.
    void Cabecera(const QString& cuenta) {
        Tecla(Qt::Key_Return);
        ASSERT_EQ(Foco(), "CUENTA");
        Escribe(cuenta);
        Tecla(Qt::Key_Return);
        ASSERT_TRUE(guion->mostrados().isEmpty()) << Mostrados().toStdString();
        ASSERT_FALSE(ventana->Cabecera().TextoCaja(QStringLiteral("Nombre")).isEmpty());
    }
};
