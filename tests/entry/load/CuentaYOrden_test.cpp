// The invoice on behalf of third parties: the condition its filters make, run on the engine
// over a month of consumption; and on the desk, by keys, a consignor's invoice loaded from its
// period, its commission line, Esc, a load stopped from the banner, a misplaced fourth line,
// and the invoice saved with F2.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QSqlQuery>

#include "access/Conexion.h"
#include "common/Captura.h"
#include "dialogs/FrmCuentayOrden.h"
#include "entry/driver/Escritorio.h"
#include "entry/save/Centros.h"
#include "entry/load/CuentaYOrden.h"
#include "lines/Columnas.h"
#include "ui/appearance/Dll_Display.h"

namespace {

using namespace cuentayorden;

class Carga_CuentaYOrden : public Escritorio {
protected:
    void SetUp() override {
        Escritorio::SetUp();
        // PRO00001 consigns ART0001 (rubro 1) and ART0002 (rubro 2) at 10 %; ART0003 nets to
        // nothing, ART0005 is suspended for sale, and a day out of the period does not count.
        Ejecuta("UPDATE MA_CUENTASADIC SET CONSIGNACION = 10 WHERE CODIGO = 'PRO00001'");
        Ejecuta("UPDATE V_MA_ARTICULOS SET CUENTAPROVEEDOR = 'PRO00001' WHERE IDARTICULO IN ('ART0001', 'ART0002', 'ART0003')");
        Ejecuta("UPDATE V_MA_ARTICULOS SET IDRUBRO = '   2' WHERE IDARTICULO = 'ART0002'");
        Ejecuta("UPDATE V_MA_ARTICULOS SET SUSPENDIDOV = 1 WHERE IDARTICULO = 'ART0005'");
        Consumo("ART0001", "2026-11-02", 3, 300);
        Consumo("ART0001", "2026-11-30", 2, 200);
        Consumo("ART0002", "2026-11-10", 4, 200);
        Consumo("ART0002", "2026-11-11", -1, -50);   // a return
        Consumo("ART0003", "2026-11-12", 2, 100);
        Consumo("ART0003", "2026-11-13", -2, -100);
        Consumo("ART0005", "2026-11-14", 7, 70);
        Consumo("ART0001", "2026-12-01", 9, 900);
    }
    void Consumo(const char* articulo, const char* dia, double consumo, double valor, const char* unidad = "   1") {
        Ejecuta(QStringLiteral("INSERT INTO AC_VENTASDIARIA (UNEGOCIO, FECHA, IDARTICULO, CONSUMO, VALORVENTA) VALUES ('%1', '%2 00:00:00', "
                               "'%3', %4, %5)")
                    .arg(QLatin1String(unidad), QLatin1String(dia), QLatin1String(articulo))
                    .arg(consumo)
                    .arg(valor));
    }
    static QStringList Articulos(const Filtros& f) {
        QStringList r;
        for (const ArticuloConsumido& a : LeeConsumos(CondicionPeriodo(f)))
            r << a.articulo.trimmed() + u'|' + QString::number(a.consumo.ToDouble()) + u'|' + QString::number(a.valor.ToDouble());
        return r;
    }

    // The desk on the type "Factura por Cuenta y Orden".
    FrmMvVentas& AbreCuentaYOrden() {
        FrmMvVentas& f = Abre(QStringLiteral("SoloNotasPedido"));
        f.modo.mSoloNotasPedido = false;
        f.Modos().ArmaListaTipos();
        const int i = f.Controles().CmbTC->findText(QStringLiteral("Factura por Cuenta y Orden"), Qt::MatchStartsWith);
        EXPECT_GE(i, 0);
        f.Controles().CmbTC->setCurrentIndex(i);
        f.Modos().CmbTC_Click();
        return f;
    }
    // The filter window answered by keys: each box typed and left with Enter, then F2 (or Esc).
    static dlg::Guion::AccionModal Filtra(const QString& desde, const QString& hasta, const QString& rubros = {},
                                          bool salir = false) {
        return [=](QDialog& d) {
            auto& w = static_cast<FrmCuentayOrden&>(d);
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Filtros de Carga"));
            w.show();
            QApplication::processEvents();
            for (const auto& [campo, texto] : {std::pair{"FDESDE", desde}, std::pair{"FHASTA", hasta}, std::pair{"RUBROS", rubros}}) {
                QLineEdit* caja = w.Campo(QString::fromLatin1(campo));
                caja->setFocus();
                QTest::keyClicks(caja, texto);
                QTest::keyClick(caja, Qt::Key_Return);
            }
            Captura(w, QStringLiteral("FrmCuentayOrden"));
            QTest::keyClick(w.Campo(QStringLiteral("FDESDE")), salir ? Qt::Key_Escape : Qt::Key_F2);
            w.hide();
            return w.result();
        };
    }
    // The consignor's account typed and accepted with Enter.
    void Consignador() {
        QLineEdit* caja = ventana->Cabecera().Caja(QStringLiteral("CUENTA"));
        caja->setFocus();
        caja->clear();
        QTest::keyClicks(caja, QStringLiteral("PRO00001"));
        QTest::keyClick(caja, Qt::Key_Return);
        QApplication::processEvents();
    }
    // "code|quantity|unit price" of the article lines.
    QStringList Lineas() {
        QStringList r;
        FlexGrid& g = *ventana->Controles().MSFlexGrid2;
        for (int f = 1; f < g.Rows(); ++f) {
            const QString codigo = g.TextMatrix(f, ColArt::Codigo).trimmed();
            if (codigo.isEmpty()) continue;
            r << codigo + u'|' + QString::number(Utilidades::ValorMoneda(g.TextMatrix(f, ColArt::Cantidad)).ToDouble()) + u'|' +
                     QString::number(Utilidades::ValorMoneda(g.TextMatrix(f, ColArt::Importe)).ToDouble());
        }
        return r;
    }
    // Columns 0 and 1 of other-concept rows 2 to 4.
    QStringList Informativas() {
        FlexGrid& g = *ventana->Controles().MSFlexGrid3;
        QStringList r;
        for (int f = 2; f <= 4 && f < g.Rows(); ++f) r << g.TextMatrix(f, 0) + u'|' + g.TextMatrix(f, 1);
        return r;
    }
    static QString Neto(const char* ventas) { return QStringLiteral("Neto Gravado:") + QString(19, u' ') + QLatin1String(ventas) + QStringLiteral("|0"); }
    static QString Realizadas(const char* ventas) {
        return QStringLiteral("Ventas Realizadas:") + QString(12, u' ') + QLatin1String(ventas) + QStringLiteral("|0");
    }
    static constexpr const char* kSinConsumo = "El consumo del período suma cero; no se cargaron:\r\nART0003";
};

TEST_F(Carga_CuentaYOrden, CondicionDeLosFiltros) {
    const QString fechas = QStringLiteral(" FECHA>='") + db->FechaSQL(QDateTime(QDate(2026, 11, 1), QTime(0, 0))) +
                           QStringLiteral("' AND FECHA<'") + db->FechaSQL(QDateTime(QDate(2026, 12, 1), QTime(0, 0))) +
                           QStringLiteral("' AND SUSPENDIDO=0 AND SUSPENDIDOV=0 ");
    const struct {
        const char* nombre;
        Filtros f;
        QString piezas;        // after the period
        QStringList articulos; // code|net consumption|net value
    } casos[] = {
        {"solo fechas", {"01/11/2026", "30/11/2026"}, "", {"ART0001|5|500", "ART0002|3|150", "ART0003|0|0"}},
        {"dos rubros", {"01/11/2026", "30/11/2026", "1,2"}, " AND LTRIM(IDRUBRO) IN ('1','2') ",
         {"ART0001|5|500", "ART0002|3|150", "ART0003|0|0"}},
        {"un rubro", {"01/11/2026", "30/11/2026", "2"}, " AND LTRIM(IDRUBRO) IN ('2') ", {"ART0002|3|150"}},
        {"rubros en blanco", {"01/11/2026", "30/11/2026", "  "}, " AND LTRIM(IDRUBRO) IN ('  ') ", {}},
        {"blancos que no filtran", {"01/11/2026", "30/11/2026", "", "  ", " ", "  "}, "",
         {"ART0001|5|500", "ART0002|3|150", "ART0003|0|0"}},
        {"proveedor, unidad y familia", {"01/11/2026", "30/11/2026", "", "PRO00001", "1", "1"},
         " AND LTRIM(UNEGOCIO) IN ('1')  AND LTRIM(IDFAMILIA) IN ('1')  AND CUENTAPROVEEDOR='PRO00001' ",
         {"ART0001|5|500", "ART0002|3|150", "ART0003|0|0"}},
        {"textos hostiles", {"01/11/2026", "30/11/2026", "1') OR ('1'='1", "X' OR '1'='1", "1;--", ""},
         " AND LTRIM(IDRUBRO) IN ('1'') OR (''1''=''1') ", {}},
        {"un día", {"01/12/2026", "01/12/2026"}, "", {"ART0001|9|900"}},
    };
    for (const auto& c : casos) {
        const QString cond = CondicionPeriodo(c.f);
        if (QLatin1String(c.nombre) != QLatin1String("un día") && QLatin1String(c.nombre) != QLatin1String("textos hostiles"))
            EXPECT_EQ(cond, fechas + c.piezas) << c.nombre;
        else if (!c.piezas.isEmpty())
            EXPECT_TRUE(cond.contains(c.piezas)) << c.nombre << " " << cond.toStdString();
        EXPECT_EQ(Articulos(c.f), c.articulos) << c.nombre;
    }
}

TEST_F(Carga_CuentaYOrden, PrecioYComision) {
    Currency precio;
    EXPECT_TRUE(PrecioUnitario({QStringLiteral("A"), Currency::DesdeDouble(3), Currency::DesdeDouble(150)}, precio));
    EXPECT_EQ(precio, Currency::DesdeDouble(50));
    EXPECT_TRUE(PrecioUnitario({QStringLiteral("A"), Currency::DesdeDouble(3), Currency::DesdeDouble(100)}, precio));
    EXPECT_EQ(precio, Currency::DesdeDouble(33.3333));
    EXPECT_TRUE(PrecioUnitario({QStringLiteral("A"), Currency::DesdeDouble(-2), Currency::DesdeDouble(-30)}, precio));
    EXPECT_EQ(precio, Currency::DesdeDouble(15));
    EXPECT_FALSE(PrecioUnitario({QStringLiteral("A"), Currency{}, Currency::DesdeDouble(30)}, precio));
    EXPECT_EQ(Comision(Currency::DesdeDouble(650), 10), Currency::DesdeDouble(65));
    EXPECT_EQ(Comision(Currency::DesdeDouble(650), 0), Currency{});
}

// The consignor accepted, the period typed: the lines at their average price, the article whose
// consumption nets to nothing reported, the commission in the fourth row; saved with F2.
TEST_F(Carga_CuentaYOrden, CargadaYGrabada) {
    FrmMvVentas& f = AbreCuentaYOrden();
    guion->RespondeModal(Filtra(QStringLiteral("01/11/2026"), QStringLiteral("30/11/2026"))).Responde(dlg::vbOK);
    Consignador();
    EXPECT_EQ(guion->pendientes(), 0);
    EXPECT_EQ(Mostrados(), QString::fromUtf8(kSinConsumo));
    EXPECT_EQ(Lineas(), (QStringList{"ART0001|5|100", "ART0002|3|50"}));
    EXPECT_EQ(f.Controles().SSTab1->currentIndex(), 1);
    EXPECT_EQ(Informativas(), (QStringList{Neto("650"), Realizadas("650"), QStringLiteral("Comision|-65")}));
    EXPECT_FALSE(f.Bloqueos().mInsertandoLineas);

    const QString clave = Clave();
    ASSERT_FALSE(clave.isEmpty());
    // The purchase motive of the consignor's invoice, typed in its box.
    f.Cabecera().Caja(QStringLiteral("IDMOTIVOVTA"))->setText(QStringLiteral("1"));
    const qsizetype antes = guion->textos().size();
    // The desk active again, as once the filters and the banner close.
    ventana->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
    // A sale condition without days: the totals window takes the payment.
    guion->RespondeModal(PagaEnEfectivo());
    prueba_grabacion::AceptaCentrosDeCosto(*guion);
    F2();
    EXPECT_EQ(guion->textos().mid(antes), QStringList()) << Mostrados().toStdString();
    EXPECT_EQ(guion->pendientes(), 0) << f.grabar.mPasosCorridos.join(",").toStdString();
    QSqlQuery q(gDB().gCnn().bd());
    q.prepare(QStringLiteral("SELECT IDARTICULO, CANTIDAD, IMPORTE FROM V_MV_CPTEINSUMOS WHERE TC = 'FC' AND IDCOMPROBANTE = ? "
                             "ORDER BY SECUENCIA"));
    q.addBindValue(clave);
    ASSERT_TRUE(q.exec());
    QStringList guardadas;
    while (q.next())
        guardadas << q.value(0).toString().trimmed() + u'|' + QString::number(q.value(1).toDouble()) + u'|' +
                         QString::number(q.value(2).toDouble());
    EXPECT_EQ(guardadas, (QStringList{"ART0001|5|100", "ART0002|3|50"}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT CUENTA FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '") + clave + u'\'')
                  .toString()
                  .trimmed(),
              QStringLiteral("PRO00001"));
}

// Esc in the filters starts a new document, header included; another type, or lines already in
// the grid, never ask.
TEST_F(Carga_CuentaYOrden, EscYCuandoNoPregunta) {
    FrmMvVentas& f = AbreCuentaYOrden();
    guion->RespondeModal(Filtra(QStringLiteral("01/11/2026"), QStringLiteral("30/11/2026"), QString(), true));
    Consignador();
    EXPECT_EQ(guion->pendientes(), 0);
    // A new document: the account box as a reset leaves it, no line.
    EXPECT_NE(f.Cabecera().TextoCaja(QStringLiteral("CUENTA")).trimmed(), QStringLiteral("PRO00001"));
    EXPECT_EQ(f.Controles().MSFlexGrid2->Rows(), 2);
    EXPECT_EQ(Mostrados(), QString());
    const int i = f.Controles().CmbTC->findText(QStringLiteral("Factura por Cuenta y Orden"), Qt::MatchStartsWith);
    f.Controles().CmbTC->setCurrentIndex(i);
    f.Modos().CmbTC_Click();

    // A refused date keeps the window open with its message; Esc then leaves.
    guion->RespondeModal([](QDialog& d) {
        auto& w = static_cast<FrmCuentayOrden&>(d);
        w.show();
        QTest::keyClicks(w.Campo(QStringLiteral("FDESDE")), QStringLiteral("01/11/2026"));
        QTest::keyClick(w.Campo(QStringLiteral("FDESDE")), Qt::Key_F2);
        EXPECT_TRUE(w.isVisible());
        w.close();
        w.hide();
        return w.result();
    });
    guion->Responde(dlg::vbOK);
    Consignador();
    EXPECT_EQ(Mostrados(), QStringLiteral("Debe ingresar un formato de fecha válido!!!"));
    EXPECT_EQ(Lineas(), QStringList());

    // On a plain invoice the account is only an account.
    const int factura = f.Controles().CmbTC->findText(QString(30, u' ') + QStringLiteral("FC"), Qt::MatchEndsWith);
    ASSERT_GE(factura, 0);
    f.Controles().CmbTC->setCurrentIndex(factura);
    f.Modos().CmbTC_Click();
    Consignador();
    EXPECT_EQ(guion->pendientes(), 0);
    EXPECT_EQ(Lineas(), QStringList());
}

// Cancel pressed on the banner while the first article goes in: the load stops before the
// next one, the first stays and the commission is worked out over it; the banner closes.
TEST_F(Carga_CuentaYOrden, CanceladaDesdeElCartel) {
    AbreCuentaYOrden();
    guion->RespondeModal(Filtra(QStringLiteral("01/11/2026"), QStringLiteral("30/11/2026")));
    bool pulsado = false;
    Conexion::FijaGancho([&](const Conexion::Sentencia& s) {
        Lbf_CtrlDisplay* cartel = gDisplay().Ventana();
        if (!pulsado && cartel && cartel->isVisible() && s.construida.contains(QLatin1String("ART0001"))) {
            pulsado = true;
            cartel->CmdDisplayCancelar->click();
        }
    });
    Consignador();
    Conexion::FijaGancho({});
    EXPECT_TRUE(pulsado);
    EXPECT_EQ(Lineas(), QStringList{"ART0001|5|100"});
    EXPECT_EQ(Informativas(), (QStringList{Neto("500"), Realizadas("500"), QStringLiteral("Comision|-50")}));
    EXPECT_EQ(Mostrados(), QString());
    EXPECT_FALSE(gDisplay().Ventana() && gDisplay().Ventana()->isVisible());
}

// A failed read of the period's consumption asks the common error box: Retry reads it again and
// the load goes through; Ignore goes on with nothing read and Abort leaves. Neither leaves a line,
// a commission row or the banner behind, and the desk is ready for the next line.
TEST_F(Carga_CuentaYOrden, LecturaQueFallaPreguntaEnLaCajaComun) {
    const struct {
        int respuesta;
        int corridas;  // times the summary was sent
        QStringList lineas;
        QStringList informativas;
        QStringList despues;  // messages after the error box
    } casos[] = {
        {dlg::vbRetry, 2, {"ART0001|5|100", "ART0002|3|50"}, {Neto("650"), Realizadas("650"), QStringLiteral("Comision|-65")},
         {QString::fromUtf8(kSinConsumo)}},
        {dlg::vbIgnore, 1, {}, {}, {}},
        {dlg::vbAbort, 1, {}, {}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.respuesta);
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        FrmMvVentas& f = AbreCuentaYOrden();
        int corridas = 0;
        Conexion::FijaGancho([&corridas](const Conexion::Sentencia& s) {
            if (!s.construida.contains(QLatin1String("AC_VENTASDIARIA")) || !s.construida.contains(QLatin1String("GROUP BY")))
                return;
            if (++corridas == 1)
                throw ExcepcionBD(ErrorPropio(errbd::kViolacionIntegridad, QStringLiteral("Lectura rechazada"), 547));
        });
        guion->RespondeModal(Filtra(QStringLiteral("01/11/2026"), QStringLiteral("30/11/2026"))).Responde(c.respuesta);
        if (!c.despues.isEmpty()) guion->Responde(dlg::vbOK);
        Consignador();
        Conexion::FijaGancho({});
        EXPECT_EQ(corridas, c.corridas);
        EXPECT_EQ(guion->pendientes(), 0);
        ASSERT_GE(guion->mostrados().size(), 2);  // the filters, then the error box
        const dlg::Mostrado& caja = guion->mostrados()[1];
        EXPECT_TRUE(caja.texto.contains(QLatin1String("Lectura rechazada"))) << caja.texto.toStdString();
        EXPECT_EQ(caja.botones & 7, dlg::vbAbortRetryIgnore);
        // The load's own box, which names no routine (not the data layer's "AbrirRecordset").
        EXPECT_EQ(caja.titulo, QStringLiteral("Zelquor Aviso al operador!!! ")) << caja.titulo.toStdString();
        EXPECT_EQ(guion->textos().mid(1), c.despues);
        EXPECT_EQ(Lineas(), c.lineas);
        EXPECT_EQ(Informativas(), c.informativas);
        // Every row is a whole line or the empty last one.
        FlexGrid& g = *f.Controles().MSFlexGrid2;
        EXPECT_EQ(g.Rows(), c.lineas.size() + 2);
        for (int col : {ColArt::Codigo, ColArt::Descripcion, ColArt::Cantidad, ColArt::Importe})
            EXPECT_EQ(g.TextMatrix(g.Rows() - 1, col), QString()) << col;
        EXPECT_FALSE(gDisplay().Ventana() && gDisplay().Ventana()->isVisible());
        EXPECT_FALSE(f.Bloqueos().mInsertandoLineas);
    }
}

// "Recalcular": a fourth row holding another concept is reported and left; "comision" in any
// case is recomputed without counting itself as a sale.
TEST_F(Carga_CuentaYOrden, Recalcular) {
    FrmMvVentas& f = AbreCuentaYOrden();
    guion->RespondeModal(Filtra(QStringLiteral("01/11/2026"), QStringLiteral("30/11/2026"))).Responde(dlg::vbOK);
    Consignador();
    ASSERT_EQ(Informativas().value(2), QStringLiteral("Comision|-65"));
    QPushButton* recalcular = f.findChild<QPushButton*>(QStringLiteral("cmdRecalComision"));
    ASSERT_NE(recalcular, nullptr);
    EXPECT_TRUE(recalcular->isVisible());
    FlexGrid& g = *f.Controles().MSFlexGrid3;
    const struct {
        const char* nombre;
        const char* cuarta;
        const char* importe;
        QStringList informativas;
        QString mensaje;
    } casos[] = {
        {"otro concepto", "Flete", "-65", {Neto("650"), Realizadas("650"), QStringLiteral("Flete|-65")},
         QStringLiteral("La cuarta fila debe ser la de comisión.\r\nPor favor ubíquela correctamente y vuelva a recalcular")},
        {"minúsculas", "comision", "-65", {Neto("650"), Realizadas("650"), QStringLiteral("Comision|-65")}, QString()},
        {"vacía", "", "", {Neto("650"), Realizadas("650"), QStringLiteral("Comision|-65")}, QString()},
    };
    for (const auto& c : casos) {
        g.SetTextMatrix(4, 0, QString::fromUtf8(c.cuarta));
        g.SetTextMatrix(4, 1, QString::fromLatin1(c.importe));
        const qsizetype antes = guion->textos().size();
        if (!c.mensaje.isEmpty()) guion->Responde(dlg::vbOK);
        QTest::mouseClick(recalcular, Qt::LeftButton);
        EXPECT_EQ(Informativas(), c.informativas) << c.nombre;
        EXPECT_EQ(guion->textos().mid(antes), c.mensaje.isEmpty() ? QStringList() : QStringList{c.mensaje}) << c.nombre;
    }
}

}  // namespace
