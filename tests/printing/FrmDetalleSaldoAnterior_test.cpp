// "Detalle de Saldos" on screen: an account's pending documents and credits with their totals,
// the supplier side, and the reprint of a listed document or receipt from the right-click menu;
// a menu closed with Esc prints nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "access/Conexion.h"
#include "access/Sesion.h"
#include "common/Captura.h"
#include "common/ReportesDePrueba.h"
#include "platform/report/ImpresionReportes.h"
#include "printing/FrmDetalleSaldoAnterior.h"
#include "printing/FrmMenus.h"
#include "printing/PreparacionBase.h"
#include "ui/appearance/Dll_Display.h"
#include "ui/appearance/ModEstilos.h"

namespace {

using prueba_impresion::kUsuario;

// Acts on the popup menu once it is up: the menu's own event loop runs the call.
void EnElMenu(std::function<void(QMenu&)> accion) {
    QTimer::singleShot(0, [accion] {
        if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            accion(*m);
        else
            EnElMenu(accion);
    });
}

void Elige(QMenu& m, const char* item) {
    auto* a = m.findChild<QAction*>(QString::fromLatin1(item));
    if (!a) a = m.actions().value(0);
    m.setActiveAction(a);
    QTest::keyClick(&m, Qt::Key_Return);
}

class DetalleSaldos : public prueba_impresion::PreparacionBase {
protected:
    void SetUp() override {
        PreparacionBase::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gMaquinaUsuario = kUsuario;
        LiberaFrmMenus();
        Ejecuta(QStringLiteral("INSERT INTO VE_CPTES_IMPAGOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, FECHA, VENCIMIENTO, MONEDA, IMPORTE, "
                               "PAGO, SALDO) VALUES ('FC', '0001', '00000115', 'A', 'CLI00001', '2026-11-20 00:00:00', "
                               "'2026-12-20 00:00:00', '   1', 84000.5, 0, 84000.5)"));
        Ejecuta(QStringLiteral("INSERT INTO VE_CPTES_IMPAGOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, FECHA, VENCIMIENTO, MONEDA, IMPORTE, "
                               "PAGO, SALDO) VALUES ('ND', '0001', '00000003', 'A', 'CLI00001', '2026-11-05 00:00:00', NULL, "
                               "'   2', 1000, 250, 750)"));
        Ejecuta(QStringLiteral("INSERT INTO VE_CPTES_CREDITOS_PENDIENTES (TC, SUCURSAL, NUMERO, LETRA, CUENTA, FECHA, SALDO) "
                               "VALUES ('CB', '0001', '00000501', 'X', 'CLI00001', '2026-12-01 00:00:00', 100000)"));
        Ejecuta(QStringLiteral("INSERT INTO CO_CPTES_IMPAGOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, FECHA, MONEDA, IMPORTE, PAGO) "
                               "VALUES ('FCC', '0002', '00004568', 'A', 'PRO00001', '2026-11-21 00:00:00', '   1', 4000, 3000)"));
        Ejecuta(QStringLiteral("INSERT INTO CO_CPTES_CREDITOS_PENDIENTES (TC, SUCURSAL, NUMERO, LETRA, CUENTA, FECHA, SALDO) "
                               "VALUES ('NCC', '0002', '00000099', 'A', 'PRO00001', '2026-11-22 00:00:00', 1500)"));
        // The invoice and the receipt as stored, for their reprint.
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SUCURSAL, NUMERO, LETRA, CUENTA, FECHA, IMPORTE, "
                               "MONEDA) VALUES ('FC', '000100000115A', 0, '0001', '00000115', 'A', 'CLI00001', "
                               "'2026-11-20 00:00:00', 84000.5, '   1')"));
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SUCURSAL, NUMERO, LETRA, CUENTA, FECHA, IMPORTE, "
                               "MONEDA) VALUES ('CB', '000100000501X', 0, '0001', '00000501', 'X', 'CLI00001', "
                               "'2026-12-01 00:00:00', 100000, '   1')"));
        Ejecuta(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, MEDIODEPAGO) VALUES ('1.1.01', 'CAJA', 'EF')"));
        Ejecuta(QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, \"numero asiento\", "
                               "SECUENCIA, \"debe-haber\", IMPORTE, MONEDA, COTIZACION) VALUES ('CB', '0001', '00000501', 'X', "
                               "'1.1.01', 202612, 1, 1, 'D', 100000, '   1', 1)"));
    }

    // The window for the demo customer, opened and active, the keyboard on its pending list.
    static void AbreActiva(FrmDetalleSaldoAnterior& d) {
        d.pCuenta = QStringLiteral("CLI00001");
        d.Form_Load();
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        ASSERT_EQ(QApplication::focusWidget(), d.LvwPendientes);
    }

    // The rows of a list: number and balance.
    static QStringList Filas(QTreeWidget* l) {
        QStringList r;
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            r << l->topLevelItem(i)->text(0).trimmed() + l->topLevelItem(i)->text(2) + QLatin1Char('=') +
                     l->topLevelItem(i)->text(4).trimmed();
        return r;
    }

    // A right-click on the row of the list that shows the number; `enElMenu` answers the menu.
    static void ClicDerecho(QTreeWidget* l, const QString& numero, std::function<void(QMenu&)> enElMenu) {
        QTreeWidgetItem* fila = nullptr;
        for (int i = 0; i < l->topLevelItemCount() && !fila; ++i)
            if (l->topLevelItem(i)->text(2) == numero) fila = l->topLevelItem(i);
        ASSERT_NE(fila, nullptr) << numero.toStdString();
        EnElMenu(std::move(enElMenu));
        QTest::mouseClick(l->viewport(), Qt::RightButton, {}, l->visualItemRect(fila).center());
    }
};

TEST_F(DetalleSaldos, TotalesDeClienteYDeProveedor) {
    struct Caso {
        bool proveedor;
        const char* cuenta;
        QStringList pendientes, creditos;
        const char* totales;
    };
    const Caso casos[] = {
        {false, "CLI00001", {"ND00000003=750,00", "FC00000115=84000,50"}, {"CB00000501=100000,00"},
         "Total Comprobantes Pendientes: 84750,50|Total Anticipos/Créditos Pendientes: 100000,00|SaldoActual: -15249,50"},
        {true, "PRO00001", {"FCC00004568=1000,00"}, {"NCC00000099=1500,00"},
         "Total Comprobantes Pendientes: 1000,00|Total Anticipos/Créditos Pendientes: 1500,00|SaldoActual: -500,00"},
        {false, "CLI'00001", {}, {},
         "Total Comprobantes Pendientes: 0,00|Total Anticipos/Créditos Pendientes: 0,00|SaldoActual: 0,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cuenta);
        FrmDetalleSaldoAnterior d;
        d.pCuenta = QString::fromLatin1(c.cuenta);
        d.pEsProveedores = c.proveedor;
        d.Form_Load();
        EXPECT_EQ(Filas(d.LvwPendientes), c.pendientes);
        EXPECT_EQ(Filas(d.LvwCreditos), c.creditos);
        EXPECT_EQ(d.LblPendientes->text() + "|" + d.lblCreditosPendientes->text() + "|" + d.LblSaldo->text(),
                  QString::fromUtf8(c.totales));
    }
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(" | ").toStdString();
}

// While the pending documents load, the banner "Cargando Datos" names each record; it is closed
// before the credits are read, and the window then takes the form theme.
TEST_F(DetalleSaldos, CartelDeCargaYTema) {
    QStringList vistos;
    Conexion::FijaGancho([&](const Conexion::Sentencia& s) {
        Lbf_CtrlDisplay* cartel = gDisplay().Ventana();
        const QString visto = cartel && cartel->isVisible()
                                  ? cartel->windowTitle() + u'|' + cartel->LblCtrol(0)->text() + u'|' +
                                        cartel->LblCtrol(1)->text() + u'|' + cartel->LblCtrol(2)->text()
                                  : QStringLiteral("-");
        if (s.construida.contains(QLatin1String("VE_CPTES_IMPAGOS"), Qt::CaseInsensitive)) vistos << "pendientes " + visto;
        if (s.construida.contains(QLatin1String("ta_monedas"), Qt::CaseInsensitive)) vistos << "moneda " + visto;
        if (s.construida.contains(QLatin1String("CREDITOS_PENDIENTES"), Qt::CaseInsensitive)) vistos << "creditos " + visto;
    });
    FrmDetalleSaldoAnterior d;
    d.pCuenta = QStringLiteral("CLI00001");
    d.Form_Load();
    Conexion::FijaGancho({});
    // The foreign-currency debit note is the second record: its currency is read under its own lines.
    EXPECT_EQ(vistos, (QStringList{"pendientes Cargando Datos|||", "moneda Cargando Datos|Cargando Datos|000100000003A|ND",
                                   "creditos -"}));
    EXPECT_EQ(gDisplay().Ventana(), nullptr);
    const int fondo = PaletaDeEstilo(gEstiloFormulario).fondo;
    EXPECT_TRUE(d.autoFillBackground());
    EXPECT_EQ(d.palette().color(QPalette::Window), QColor(fondo & 0xFF, (fondo >> 8) & 0xFF, (fondo >> 16) & 0xFF));
    d.show();
    QCoreApplication::processEvents();
    Captura(d, QStringLiteral("FrmDetalleSaldoAnterior-tema"));
}

// Right-click, "Reimprimir Comprobante por Pantalla": the invoice through its print rows, the
// receipt through its receipt rows and formulas, both to the report window. Esc and "Cancelar"
// print nothing, even right after a reprint was chosen.
TEST_F(DetalleSaldos, ReimpresionDesdeElMenu) {
    ReportesDePrueba reportes(carpeta.path());
    ReportesDePrueba::Formularios({QStringLiteral("FC-A"), QStringLiteral("CB-X")});
    FrmDetalleSaldoAnterior d;
    d.pCuenta = QStringLiteral("CLI00001");
    d.Form_Load();
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));

    QStringList titulos;
    ClicDerecho(d.LvwPendientes, QStringLiteral("00000115"), [&](QMenu& m) {
        for (QAction* a : m.actions()) titulos << a->text();
        // The window with its menu open, for the manual.
        QPixmap imagen = d.grab();
        QPainter p(&imagen);
        p.drawPixmap(d.mapFromGlobal(m.pos()), m.grab());
        p.end();
        QLabel vista;
        vista.setPixmap(imagen);
        vista.resize(imagen.size());
        Captura(vista, QStringLiteral("FrmDetalleSaldoAnterior-menu"));
        Elige(m, "MNU_CRM_Reimpresion");
    });
    EXPECT_EQ(titulos, (QStringList{"Reimprimir Comprobante por Pantalla", "Cancelar"}));
    ASSERT_EQ(reportes.Pedidos().size(), 1);
    EXPECT_EQ(reportes.Pedidos().first().Destino, gReporte().DestinoVentana());
    EXPECT_TRUE(reportes.Pedidos().first().Seleccion.contains(QStringLiteral("'000100000115A'")))
        << reportes.Pedidos().first().Seleccion.toStdString();
    EXPECT_GE(Valor(QStringLiteral("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000115A'")).toInt(), 1);

    ClicDerecho(d.LvwCreditos, QStringLiteral("00000501"), [](QMenu& m) { Elige(m, "MNU_CRM_Reimpresion"); });
    ASSERT_EQ(reportes.Pedidos().size(), 2);
    const PedidoReporte& recibo = reportes.Pedidos().last();
    EXPECT_EQ(recibo.Destino, gReporte().DestinoVentana());
    EXPECT_TRUE(recibo.Seleccion.contains(QStringLiteral("'000100000501X'"))) << recibo.Seleccion.toStdString();
    EXPECT_TRUE(recibo.FormulasAsignadas.contains(QStringLiteral("Prm_ImporteMP = '100.000,00'")))
        << recibo.FormulasAsignadas.join(" | ").toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COLUMNA8 FROM AUX_MV_CPTE WHERE TC = 'CB' AND USUARIO = %1").arg(Texto(kUsuario))).toString(),
              "100000,00");

    ClicDerecho(d.LvwPendientes, QStringLiteral("00000003"), [](QMenu& m) { QTest::keyClick(&m, Qt::Key_Escape); });
    ClicDerecho(d.LvwPendientes, QStringLiteral("00000003"), [](QMenu& m) { Elige(m, "MNU_CRM_Cancelar_Click"); });
    EXPECT_EQ(reportes.Pedidos().size(), 2);
    EXPECT_EQ(gFrmMenus().PRespuesta, QString());
    // A left click only selects.
    QTest::mouseClick(d.LvwPendientes->viewport(), Qt::LeftButton, {},
                      d.LvwPendientes->visualItemRect(d.LvwPendientes->topLevelItem(0)).center());
    EXPECT_EQ(reportes.Pedidos().size(), 2);
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(" | ").toStdString();
}

// By keys only: the window opens with the keyboard on the first pending document, the arrows
// choose the row and the menu key opens its menu, whose reprint prints it.
TEST_F(DetalleSaldos, ReimpresionConElTeclado) {
    ReportesDePrueba reportes(carpeta.path());
    ReportesDePrueba::Formularios({QStringLiteral("FC-A"), QStringLiteral("CB-X")});
    FrmDetalleSaldoAnterior d;
    AbreActiva(d);
    if (HasFatalFailure()) return;
    ASSERT_NE(d.LvwPendientes->currentItem(), nullptr);
    // The first row is the debit note; Down goes to the invoice.
    QTest::keyClick(d.LvwPendientes, Qt::Key_Down);
    ASSERT_EQ(d.LvwPendientes->currentItem()->text(2), "00000115");
    EnElMenu([](QMenu& m) { Elige(m, "MNU_CRM_Reimpresion"); });
    QTest::keyClick(d.LvwPendientes, Qt::Key_Menu);
    ASSERT_EQ(reportes.Pedidos().size(), 1);
    EXPECT_TRUE(reportes.Pedidos().first().Seleccion.contains(QStringLiteral("'000100000115A'")))
        << reportes.Pedidos().first().Seleccion.toStdString();
    EnElMenu([](QMenu& m) { QTest::keyClick(&m, Qt::Key_Escape); });
    QTest::keyClick(d.LvwPendientes, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(reportes.Pedidos().size(), 1);
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(" | ").toStdString();
}

// An invoice the account owes that no stored document holds (a balance brought in from another
// system) is not reprinted as a letterhead alone: one box says why, no printer is asked for.
TEST_F(DetalleSaldos, ReimpresionDeUnSaldoSinComprobante) {
    ReportesDePrueba reportes(carpeta.path());
    ReportesDePrueba::Formularios({QStringLiteral("FC-A"), QStringLiteral("CB-X")});
    Ejecuta(QStringLiteral("INSERT INTO VE_CPTES_IMPAGOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, FECHA, VENCIMIENTO, MONEDA, IMPORTE, "
                           "PAGO, SALDO) VALUES ('FC', '0001', '00000101', 'A', 'CLI00001', '2026-11-02 00:00:00', "
                           "'2026-12-02 00:00:00', '   1', 250000, 100000, 150000)"));
    FrmDetalleSaldoAnterior d;
    AbreActiva(d);
    if (HasFatalFailure()) return;
    while (d.LvwPendientes->currentItem()->text(2) != QLatin1String("00000101")) {
        const QTreeWidgetItem* antes = d.LvwPendientes->currentItem();
        QTest::keyClick(d.LvwPendientes, Qt::Key_Down);
        ASSERT_NE(d.LvwPendientes->currentItem(), antes);
    }
    EnElMenu([](QMenu& m) { Elige(m, "MNU_CRM_Reimpresion"); });
    QTest::keyClick(d.LvwPendientes, Qt::Key_Menu);
    EXPECT_TRUE(reportes.Pedidos().isEmpty());
    EXPECT_EQ(guion->textos(),
              QStringList{QStringLiteral("El comprobante FC 0001-00000101-A figura en el saldo de la cuenta pero no está guardado en el "
                                         "sistema: no se puede reimprimir.")});
    EXPECT_EQ(guion->mostrados().last().titulo, QStringLiteral("Reimpresión"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE USUARIO = %1").arg(Texto(kUsuario))).toInt(), 0);
    // The stored invoice beside it still prints, on screen.
    QTest::keyClick(d.LvwPendientes, Qt::Key_Down);
    ASSERT_EQ(d.LvwPendientes->currentItem()->text(2), "00000115");
    EnElMenu([](QMenu& m) { Elige(m, "MNU_CRM_Reimpresion"); });
    QTest::keyClick(d.LvwPendientes, Qt::Key_Menu);
    ASSERT_EQ(reportes.Pedidos().size(), 1);
    EXPECT_EQ(reportes.Pedidos().first().Destino, gReporte().DestinoVentana());
    EXPECT_EQ(guion->textos().size(), 1);
}

}  // namespace
