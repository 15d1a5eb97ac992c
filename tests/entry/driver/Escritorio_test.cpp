// The save command end to end on the demo company: a header and two lines typed with keys,
// F2, the totals window accepted with F2, and what the database and the window hold after.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QTabWidget>

#include "entry/lineas/EdicionVentana.h"
#include "common/ReportesDePrueba.h"
#include "access/AmbitoLecturas.h"
#include "access/Conexion.h"
#include "entry/driver/Escritorio.h"
#include "dialogs/FrmDatosReparto.h"
#include "entry/save/Centros.h"
#include "lines/Columnas.h"
#include "payment/totals/FrmMvVentasTotales.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "printing/ImpresionComprobantes.h"
#include "pricing/clsTotales.h"

namespace {

class Grabar_ : public Escritorio {
protected:
    // A desk that sells (not only orders), a cash invoice to CLI00001 with one line of 2 x 100.
    // `entrada` the type entry chosen ("TK" is offered by a desk with a fiscal printer).
    // `moneda` the position of the document's currency in its list, chosen before the lines.
    FrmMvVentas& FacturaContado(const QString& entrada = QStringLiteral("FC-C"), int moneda = 0) {
        FrmMvVentas& f = Abre(QStringLiteral("SoloNotasPedido"));
        f.modo.mSoloNotasPedido = false;
        f.Modos().ArmaListaTipos();
        if (entrada == u"TK") f.Modos().AgregaTipo(QStringLiteral("Ticket"), entrada);
        const int contado = f.Controles().CmbTC->findText(QString(30, QLatin1Char(' ')) + entrada, Qt::MatchEndsWith);
        EXPECT_GE(contado, 0);
        f.Controles().CmbTC->setCurrentIndex(contado);
        f.Modos().CmbTC_Click();
        Cliente(QStringLiteral("CLI00001"));
        // The sale's motive, which the sales entry's accounts hang on (the customer has none).
        f.Cabecera().Caja(QStringLiteral("IDMOTIVOVTA"))->setText(QStringLiteral("   1"));
        if (moneda > 0) f.Controles().CmbMoneda->setCurrentIndex(moneda);
        Linea(QStringLiteral("ART0001"), QStringLiteral("2"), QStringLiteral("100"));
        EXPECT_TRUE(guion->mostrados().isEmpty()) << Mostrados().toStdString();
        return f;
    }
};

TEST_F(Grabar_, PedidoDesdeElTeclado) {
    FrmMvVentas& f = Abre(QStringLiteral("SoloNotasPedido"));
    // With the last-prices list ticked every line the clerk prices looks its sales up.
    f.Controles().ChkUltimosDiez->setChecked(true);
    Cliente(QStringLiteral("CLI00001"));
    const QString clave = Clave();
    Linea(QStringLiteral("ART0001"), QStringLiteral("2"), QStringLiteral("100"));
    Linea(QStringLiteral("ART0002"), QStringLiteral("3"), QStringLiteral("50"));
    ASSERT_TRUE(guion->mostrados().isEmpty()) << Mostrados().toStdString();
    const int stock = Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_STOCK")).toInt();
    const int asientos = Valor(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS")).toInt();
    const QVariant ultimo = Valor(QStringLiteral("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'NP'"));
    guion->RespondeModal(AceptaTotales());
    // The checks before saving walk the lines by program: meanwhile the article's last sales are
    // not looked up.
    int ultimasVentas = 0;
    Conexion::FijaGancho([&](const Conexion::Sentencia& s) {
        if (f.mValidacion.Revalidando && s.construida.contains(QLatin1String("AS RAZON_SOCIAL, b.IDUNIDAD")))
            ++ultimasVentas;
    });
    F2();
    Conexion::FijaGancho({});
    EXPECT_EQ(ultimasVentas, 0);
    EXPECT_EQ(Mostrados(), QString()) << f.grabar.mPasosCorridos.join(",").toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(clave)).toInt(), 1)
        << clave.toStdString() << " " << f.grabar.mPasosCorridos.join(",").toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(clave)).toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_STOCK")).toInt(), stock);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS")).toInt(), asientos);
    EXPECT_EQ(Valor(QStringLiteral("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'NP'")).toInt(), ultimo.toInt() + 1);
    EXPECT_TRUE(f.Controles().UtilKov1->BarraHabilitada().toBool());
    EXPECT_NE(Clave(), clave);
}

// A delivery note for delivery: the delivery window filled (an apostrophe in the place, a
// zone), the stock leaves the warehouse, the stock entry balances, the audit row is written,
// the numbering moves on and the window is back in header entry with the next number.
TEST_F(Grabar_, RemitoDesdeElTeclado) {
    FrmMvVentas& f = Abre(QStringLiteral("SoloRemitos"));
    ASSERT_EQ(f.FNTC(), "RM");
    Cliente(QStringLiteral("CLI00001"));
    const QString clave = Clave();
    ASSERT_EQ(clave.size(), 13) << clave.toStdString();
    Linea(QStringLiteral("ART0001"), QStringLiteral("2"), QStringLiteral("100"));
    Linea(QStringLiteral("ART0002"), QStringLiteral("3"), QStringLiteral("50"));
    ASSERT_TRUE(guion->mostrados().isEmpty()) << Mostrados().toStdString();
    const auto saldo = [this](const char* articulo) {
        return Valor(QStringLiteral("SELECT COALESCE(SUM(CANTIDADUD), 0) FROM STK_STOCK_UDKG WHERE IDARTICULO = '%1'")
                         .arg(QLatin1String(articulo)))
            .toDouble();
    };
    const double antes1 = saldo("ART0001"), antes2 = saldo("ART0002");
    const int ultimo = Valor(QStringLiteral("SELECT R_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'RM'")).toInt();
    f.ajustes.mPideLugarEntrega = true;
    guion->RespondeModal([](QDialog& d) {
        auto& r = static_cast<FrmDatosReparto&>(d);
        r.TxtFields[1]->setText(QStringLiteral("Obra D'Elía"));
        r.TxtFields[4]->setText(QStringLiteral("NORTE"));
        r.CmdAceptar_Click();
        return r.result();
    });
    guion->RespondeModal(AceptaTotales());
    F2();
    EXPECT_EQ(Mostrados(), QString()) << f.grabar.mPasosCorridos.join(",").toStdString();
    const auto cuenta = [&](const char* sql) { return Valor(QString::fromLatin1(sql).arg(clave)).toInt(); };
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'RM' AND IDCOMPROBANTE = '%1'"), 1);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE TC = 'RM' AND IDCOMPROBANTE = '%1'"), 2);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM V_MV_STOCK WHERE TC = 'RM' AND IDCOMPROBANTE = '%1'"), 2);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE TC = 'RM' AND IDCOMPROBANTE = '%1'"), 1);
    EXPECT_DOUBLE_EQ(saldo("ART0001"), antes1 - 2);
    EXPECT_DOUBLE_EQ(saldo("ART0002"), antes2 - 3);
    EXPECT_EQ(Valor(QStringLiteral("SELECT IDPALM FROM V_MV_CPTE WHERE TC = 'RM' AND IDCOMPROBANTE = '%1'").arg(clave)).toString().trimmed(),
              "NORTE");
    // The stock entry: rows of its own, debits equal to credits.
    const QString donde = QStringLiteral(" FROM MV_ASIENTOS WHERE TC = 'RM' AND SUCURSAL = '%1' AND NUMERO = '%2'")
                              .arg(clave.left(4), clave.mid(4, 8));
    EXPECT_GE(Valor(QStringLiteral("SELECT COUNT(*)") + donde).toInt(), 2);
    const double debe = Valor(QStringLiteral("SELECT SUM(IMPORTE)") + donde + QStringLiteral(" AND [DEBE-HABER] = 'D'")).toDouble();
    EXPECT_GT(debe, 0);
    EXPECT_DOUBLE_EQ(debe, Valor(QStringLiteral("SELECT SUM(IMPORTE)") + donde + QStringLiteral(" AND [DEBE-HABER] = 'H'")).toDouble());
    EXPECT_EQ(Valor(QStringLiteral("SELECT R_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'RM'")).toInt(), ultimo + 1);
    // Back in header entry with an empty grid; the next customer gets the next number.
    EXPECT_TRUE(f.Controles().UtilKov1->BarraHabilitada().toBool());
    EXPECT_FALSE(f.Edicion().HayArticulos());
    Cliente(QStringLiteral("CLI00001"));
    EXPECT_EQ(Clave().mid(4, 8).toLongLong(), clave.mid(4, 8).toLongLong() + 1) << Clave().toStdString();
}

// A cash invoice paid at the counter on a desk that sells (not only orders): the payment line
// typed into the totals window with keys, accepted with F2; the invoice, its sales entry, the
// counter receipt with its entry and application, and the print request are stored.
TEST_F(Grabar_, FacturaContadoPagadaEnElMostrador) {
    FrmMvVentas& f = FacturaContado();
    const QString clave = Clave();
    f.Controles().FijaValorBoton(f.Controles().TbarImp, 1, 1);
    ReportesDePrueba reportes(carpeta.path());
    ReportesDePrueba::Formularios({QStringLiteral("FC-") + clave.right(1), QStringLiteral("CBCT-A"), QStringLiteral("CBCT-B"),
                                   QStringLiteral("CBCT-C"), QStringLiteral("CBCT-X")});
    QString pagado;
    guion->RespondeModal(PagaEnEfectivo({}, &pagado));
    prueba_grabacion::AceptaCentrosDeCosto(*guion);
    F2();
    EXPECT_EQ(Mostrados(), QString()) << pagado.toStdString() << " motivo[" << f.Cabecera().TextoCaja(QStringLiteral("IDMOTIVOVTA")).toStdString() << "] iva[" << f.Cabecera().TextoCaja(QStringLiteral("CONDICIONIVA")).toStdString() << "]";
    EXPECT_EQ(guion->pendientes(), 0);
    const auto valor = [&](const char* sql) {
        return Valor(QString::fromLatin1(sql).replace(QLatin1String("%1"), clave).replace(QLatin1String("%2"), clave.mid(4, 8)));
    };
    ASSERT_EQ(valor("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").toInt(), 1)
        << clave.toStdString() << " " << f.grabar.mPasosCorridos.join(",").toStdString();
    const double total = valor("SELECT IMPORTE FROM MV_ASIENTOS WHERE TC = 'FC' AND NUMERO = '%2' AND CUENTA = 'CLI00001'").toDouble();
    EXPECT_DOUBLE_EQ(total, Utilidades::ValorMoneda(pagado).ToDouble());
    // The receipt: its header, its entry (customer credited, cash debited) and its application.
    const QString recibo =
        valor("SELECT IDCOMPROBANTE FROM MV_APLICACION WHERE TC = 'CBCT' AND IDCOMPROBANTE_ORIGEN = '%1'").toString();
    ASSERT_FALSE(recibo.isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'CBCT' AND IDCOMPROBANTE = '%1'").arg(recibo)).toInt(), 1);
    const QString asientoRecibo = QStringLiteral(" FROM MV_ASIENTOS WHERE TC = 'CB' AND NUMERO = '%1'").arg(recibo.mid(4, 8));
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT IMPORTE") + asientoRecibo + QStringLiteral(" AND CUENTA = 'CLI00001' AND [DEBE-HABER] = 'H'"))
                         .toDouble(),
                     total);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT SUM(IMPORTE)") + asientoRecibo + QStringLiteral(" AND [DEBE-HABER] = 'D'")).toDouble(),
                     total);
    ASSERT_FALSE(reportes.Pedidos().isEmpty());
    EXPECT_TRUE(reportes.Pedidos().first().Seleccion.contains(QStringLiteral(" {V_MV_CPTE.TC} = 'FC'")))
        << reportes.Pedidos().first().Seleccion.toStdString();
    EXPECT_FALSE(f.Edicion().HayArticulos());
    EXPECT_TRUE(f.Controles().UtilKov1->BarraHabilitada().toBool());
}

// The collected amount against the invoice's total: a difference up to 0.10 saves, more
// refuses with the box; the document stays for another try.
TEST_F(Grabar_, CobroDeUnaFacturaContado) {
    // A desk with no cash means to propose ("MedioDePagoContado", which the demo sets): what is
    // typed is all that is paid, an excess is never given back as change.
    QuitaAjusteAdministrador(QStringLiteral("MedioDePagoContado"));
    struct Caso {
        const char* diferencia;
        QString texto;  // the refusal; empty when saved
    } casos[] = {
        {"0", {}},
        {"0,10", {}},
        {"-0,11", QStringLiteral("Total Cobrado incorrecto -Vuelva a intentarlo")},
        {"0,11", QStringLiteral("Total Cobrado supera el Total Facturado - Vuelva a intentarlo")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.diferencia);
        FrmMvVentas& f = FacturaContado();
        const QString clave = Clave();
        guion->RespondeModal(PagaEnEfectivo(Utilidades::ValorMoneda(QString::fromLatin1(c.diferencia))));
        if (c.texto.isEmpty()) prueba_grabacion::AceptaCentrosDeCosto(*guion);
        F2();
        QStringList textos;
        for (const dlg::Mostrado& m : guion->mostrados())
            if (m.tipo != u"Modal") textos << m.texto;
        EXPECT_EQ(textos, c.texto.isEmpty() ? QStringList{} : QStringList{c.texto});
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(clave)).toInt(),
                  c.texto.isEmpty() ? 1 : 0);
        EXPECT_EQ(f.Edicion().HayArticulos(), !c.texto.isEmpty());
        EXPECT_TRUE(f.Controles().UtilKov1->BarraHabilitada().toBool());
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
    }
}

// Collected 0.10 short: the payment checks let it pass, and the save asks whether the receipt
// may apply less than the invoice. Yes stores the invoice with a receipt applying what was
// collected; No stops with the save's refusal and the document stays.
TEST_F(Grabar_, CobroCortoPorDiezCentavosPreguntaAlGrabar) {
    const QString pregunta = QStringLiteral(
        "La suma de Debitos Supera el Total Cobrado, El sistema ajustará los Importes a Aplicar, - Confirma???");
    struct Caso {
        int respuesta;
        QStringList textos;
        bool guardado;
    };
    const std::vector<Caso> casos = {
        {dlg::vbYes, {pregunta}, true},
        {dlg::vbNo, {pregunta, QStringLiteral("La suma de los Debitos supera el Total Cobrado!")}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.respuesta);
        FrmMvVentas& f = FacturaContado();
        const QString clave = Clave();
        QString pagado;
        guion->RespondeModal(PagaEnEfectivo(Utilidades::ValorMoneda(QStringLiteral("-0,10")), &pagado));
        guion->Responde(c.respuesta);
        if (c.guardado) prueba_grabacion::AceptaCentrosDeCosto(*guion);
        F2();
        QStringList textos;
        for (const dlg::Mostrado& m : guion->mostrados())
            if (m.tipo != u"Modal") textos << m.texto;
        EXPECT_EQ(textos, c.textos) << f.grabar.mPasosCorridos.join(",").toStdString();
        ASSERT_FALSE(guion->mostrados().isEmpty());
        EXPECT_EQ(guion->pendientes(), 0);
        // The payment checks passed: the question is the save's own.
        EXPECT_TRUE(f.grabar.mPasosCorridos.contains(QStringLiteral("ActualizaBaseDatos")));
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(clave)).toInt(),
                  c.guardado ? 1 : 0);
        const QVariant aplicado =
            Valor(QStringLiteral("SELECT IMPORTE FROM MV_APLICACION WHERE TC = 'CBCT' AND IDCOMPROBANTE_ORIGEN = '%1'").arg(clave));
        if (c.guardado) {
            EXPECT_DOUBLE_EQ(aplicado.toDouble(), Utilidades::ValorMoneda(pagado).ToDouble());
            EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT IMPORTE FROM MV_ASIENTOS WHERE TC = 'FC' AND NUMERO = '%1' AND "
                                                  "CUENTA = 'CLI00001'")
                                       .arg(clave.mid(4, 8)))
                                 .toDouble(),
                             Utilidades::ValorMoneda(pagado).ToDouble() + 0.10);
        } else {
            EXPECT_FALSE(aplicado.isValid() && !aplicado.isNull());
        }
        EXPECT_EQ(f.Edicion().HayArticulos(), !c.guardado);
        EXPECT_TRUE(f.Controles().UtilKov1->BarraHabilitada().toBool());
        EXPECT_FALSE(f.documento.mGrabando);
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
    }
}


// A ticket must be paid at the counter. On a 30-day condition the totals window offers no
// payment means, nothing is collected and the save refuses with the ticket's explanation; on
// a cash condition without payment lines it asks for them; paid in full it is stored.
TEST_F(Grabar_, CobroDeUnTicket) {
    // A desk with no cash means to propose ("MedioDePagoContado", which the demo sets): a ticket
    // accepted with nothing typed has no payment line.
    QuitaAjusteAdministrador(QStringLiteral("MedioDePagoContado"));
    const QString incorrecto = QStringLiteral("Total Cobrado incorrecto -Vuelva a intentarlo");
    const QString explicacionTK = QStringLiteral(
        "Los comprobantes TK deben ser cancelados de Contado, cambie la condicion de venta a Contado y vuelva a grabar el "
        "comprobante, si no ingresa los medios de pago no puede grabarlo...");
    const QString sinMedios = QStringLiteral(
        "Debe ingresar los Medios de Pago por que el Cliente tiene indicada la Condicion de Venta contado en el Maestro de "
        "Clientes.");
    // The totals window accepted with F2 until it closes (it shows the payment tab first).
    const dlg::Guion::AccionModal aceptaSinPagar = [](QDialog& d) {
        auto& w = static_cast<FrmMvVentasTotales&>(d);
        for (int i = 0; i < 3 && w.result() != QDialog::Accepted; ++i) {
            int f2 = 113;
            w.Form_KeyDown(f2, 0);
        }
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 0).trimmed(), QString());
        return d.result();
    };
    struct Caso {
        const char* nombre;
        const char* condicion;
        bool paga;
        QStringList textos;  // empty: stored
        bool hayError;
    };
    const std::vector<Caso> casos = {
        {"30 dias", "   2", false, {incorrecto, explicacionTK}, false},
        {"contado sin pagos", "   1", false, {sinMedios}, true},
        {"contado pagado", "   1", true, {}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FrmMvVentas& f = FacturaContado(QStringLiteral("TK"));
        ASSERT_EQ(f.FNTC(), "TK");
        f.Cabecera().Caja(QStringLiteral("IDCOND_CPRA_VTA"))->setText(QLatin1String(c.condicion));
        const QString clave = Clave();
        guion->RespondeModal(c.paga ? PagaEnEfectivo() : aceptaSinPagar);
        if (c.textos.isEmpty()) prueba_grabacion::AceptaCentrosDeCosto(*guion);
        F2();
        QStringList textos;
        for (const dlg::Mostrado& m : guion->mostrados())
            if (m.tipo != u"Modal") {
                textos << m.texto;
                EXPECT_EQ(m.titulo, "Aviso al Operador");
            }
        EXPECT_EQ(textos, c.textos) << f.grabar.mPasosCorridos.join(",").toStdString();
        EXPECT_EQ(f.mHayError, c.hayError);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'TK' AND IDCOMPROBANTE = '%1'").arg(clave)).toInt(),
                  c.textos.isEmpty() ? 1 : 0);
        // A refused ticket stays for another try; a stored one leaves the window empty.
        EXPECT_EQ(f.Edicion().HayArticulos(), !c.textos.isEmpty());
        EXPECT_TRUE(f.Controles().UtilKov1->BarraHabilitada().toBool());
        EXPECT_FALSE(f.documento.mGrabando);
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
    }
}


// A cash invoice in dollars, paid in pesos at the rate of the document's date (3, set by the
// test). The currency notice comes first; the collection must equal the total at the rate to
// the cent, with no tolerance, and the stored header keeps the currency and its rate.
TEST_F(Grabar_, CobroEnMonedaExtranjera) {
    // A desk with no cash means to propose ("MedioDePagoContado", which the demo sets): what is
    // typed is all that is paid, an excess is never given back as change.
    QuitaAjusteAdministrador(QStringLiteral("MedioDePagoContado"));
    vb::FijaAhora(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
    Ejecuta(QStringLiteral("INSERT INTO TA_COTIZACION (FECHA_HORA, ID, MONEDA1, MONEDA2, MONEDA3, MONEDA4, MONEDA5) "
                           "VALUES ('2026-12-15 00:00:00', 3, 1, 3, 3.5, 1, 1)"));
    const Currency cotizacion = Currency::DesdeEntero(3);
    struct Caso {
        const char* nombre;
        const char* diferencia;    // added to the total at the rate
        bool sinCotizacion;        // the total paid as pesos, the rate forgotten
        QString texto;             // the refusal; empty when stored
    };
    const std::vector<Caso> casos = {
        {"exacto", "0", false, {}},
        {"cinco centavos menos", "-0,05", false, QStringLiteral("Total Cobrado incorrecto -Vuelva a intentarlo")},
        {"cinco centavos mas", "0,05", false, QStringLiteral("Total Cobrado supera el Total Facturado - Vuelva a intentarlo")},
        {"sin la cotizacion", "0", true, QStringLiteral("Total Cobrado incorrecto -Vuelva a intentarlo")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FrmMvVentas& f = FacturaContado(QStringLiteral("FC-C"), 1);
        ASSERT_EQ(f.Controles().CmbMoneda->currentText().trimmed(), "DOLARES");
        const QString clave = Clave();
        QString pagado;
        guion->RespondeModal(PagaEnEfectivo(Utilidades::ValorMoneda(QString::fromLatin1(c.diferencia)), &pagado,
                                            c.sinCotizacion ? Currency::DesdeEntero(1) : cotizacion));
        if (c.texto.isEmpty()) prueba_grabacion::AceptaCentrosDeCosto(*guion);
        F2();
        QStringList textos;
        for (const dlg::Mostrado& m : guion->mostrados())
            if (m.tipo != u"Modal") textos << m.texto;
        ASSERT_FALSE(textos.isEmpty());
        EXPECT_TRUE(textos.takeFirst().startsWith(QLatin1String("Los Totales estan expresados en la moneda DOLARES, recuerde que "
                                                                "para su registracion al Libro de IVA")));
        EXPECT_EQ(textos, c.texto.isEmpty() ? QStringList{} : QStringList{c.texto}) << pagado.toStdString();
        const QString donde = QStringLiteral(" FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(clave);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*)") + donde).toInt(), c.texto.isEmpty() ? 1 : 0);
        if (c.texto.isEmpty()) {
            EXPECT_EQ(Valor(QStringLiteral("SELECT MONEDA") + donde).toString().trimmed(), "2");
            EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT COTIZACION") + donde).toDouble(), 3);
        }
        EXPECT_EQ(f.Edicion().HayArticulos(), !c.texto.isEmpty());
        EXPECT_TRUE(f.Controles().UtilKov1->BarraHabilitada().toBool());
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
    }
}

// The checks before saving (the whole-document check and the forced-price check over every
// line) make rows current by program: the article's last sales are looked up only for the
// clerk's own moves, never while the save checks the lines.
TEST_F(Grabar_, LosChequeosAntesDeGrabarNoBuscanUltimasVentas) {
    FrmMvVentas& f = Abre(QStringLiteral("SoloNotasPedido"));
    // With the last-prices list ticked every line the clerk prices looks its sales up.
    f.Controles().ChkUltimosDiez->setChecked(true);
    Cliente(QStringLiteral("CLI00001"));
    const QString clave = Clave();
    Linea(QStringLiteral("ART0001"), QStringLiteral("2"), QStringLiteral("100"));
    Linea(QStringLiteral("ART0002"), QStringLiteral("3"), QStringLiteral("50"));
    Linea(QStringLiteral("ART0003"), QStringLiteral("1"), QStringLiteral("10"));
    ASSERT_TRUE(guion->mostrados().isEmpty()) << Mostrados().toStdString();
    int alGrabar = 0, delUsuario = 0;
    Conexion::FijaGancho([&](const Conexion::Sentencia& s) {
        if (!s.construida.contains(QLatin1String("AS RAZON_SOCIAL, b.IDUNIDAD"))) return;
        ++((f.grabar.mValidandoGrabacion || f.mValidacion.Revalidando) ? alGrabar : delUsuario);
    });
    guion->RespondeModal(AceptaTotales());
    F2();
    EXPECT_EQ(Mostrados(), QString()) << f.grabar.mPasosCorridos.join(",").toStdString();
    EXPECT_EQ(alGrabar, 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(clave)).toInt(), 3);
    // The flag is given back: the next document's lines, typed, look their last sales up again.
    EXPECT_FALSE(f.mValidacion.Revalidando);
    Cliente(QStringLiteral("CLI00001"));
    delUsuario = 0;
    Linea(QStringLiteral("ART0001"), QStringLiteral("1"), QStringLiteral("100"));
    Linea(QStringLiteral("ART0002"), QStringLiteral("1"), QStringLiteral("50"));
    Conexion::FijaGancho({});
    EXPECT_EQ(alGrabar, 0);
    EXPECT_GT(delUsuario, 0);
}

// The printed form's line limit is the same for every line: a save command's checks read it
// once, and the next save reads it again (a limit set meanwhile refuses that save).
TEST_F(Grabar_, ElLimiteDeLineasSeLeeUnaVezPorGrabacion) {
    FrmMvVentas& f = Abre(QStringLiteral("SoloNotasPedido"));
    int lecturas = 0;
    Conexion::FijaGancho([&](const Conexion::Sentencia& s) {
        if (s.construida.contains(QLatin1String("SELECT CANTLINEAS FROM TA_CONFIG_IMP_CPTE"))) ++lecturas;
    });
    const auto Documento = [&] {
        Cliente(QStringLiteral("CLI00001"));
        lecturas = 0;
        Linea(QStringLiteral("ART0001"), QStringLiteral("2"), QStringLiteral("100"));
        Linea(QStringLiteral("ART0002"), QStringLiteral("3"), QStringLiteral("50"));
        Linea(QStringLiteral("ART0003"), QStringLiteral("1"), QStringLiteral("10"));
        // Typed lines are outside any save: each reads the limit.
        EXPECT_GE(lecturas, 3);
        EXPECT_EQ(Mostrados(), QString());
    };
    Documento();
    QString clave = Clave();
    guion->RespondeModal(AceptaTotales());
    lecturas = 0;
    F2();
    EXPECT_EQ(Mostrados(), QString()) << f.grabar.mPasosCorridos.join(",").toStdString();
    EXPECT_EQ(lecturas, 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(clave)).toInt(), 3);

    guion.reset();
    guion = std::make_unique<dlg::Guion>();
    Documento();
    const QString letra = f.Cabecera().TextoCaja(QStringLiteral("LETRA")).trimmed();
    // The demo's own row for orders gives way to the limit's.
    Ejecuta(QStringLiteral("DELETE FROM TA_CONFIG_IMP_CPTE WHERE TC = 'NP'"));
    Ejecuta(QStringLiteral("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, ID, CANTLINEAS) VALUES ('NP', '%1', 9, 2)").arg(letra));
    guion->RespondeModal(AceptaTotales());
    lecturas = 0;
    F2();
    Conexion::FijaGancho({});
    EXPECT_GE(lecturas, 1);
    EXPECT_TRUE(Mostrados().contains(QStringLiteral("Supera a las autorizadas desde la Asignación de Comprobantes"))) << Mostrados().toStdString();
}

// The printed form's line limit lowered after three lines were typed, then F2. Within the
// limit the order is stored with its three lines. Above it the save refuses with the counts and
// stores nothing, and the clerk's three lines stay in the grid as typed, for another try.
TEST_F(Grabar_, LimiteDeLineasMenorQueLasTipeadasNoBorraNiGuardaLineas) {
    const QString seRefusa = QStringLiteral("La Cantidad de Lineas del Comprobante ( 3) Supera a las autorizadas desde la "
                                            "Asignación de Comprobantes( %1)");
    struct Caso {
        int limite;  // 0: no row for the type and letter
        bool guardado;
    };
    const Caso casos[] = {{0, true}, {4, true}, {3, true}, {2, false}, {1, false}};
    const QStringList codigos = {QStringLiteral("ART0001"), QStringLiteral("ART0002"), QStringLiteral("ART0003")};
    const QStringList cantidades = {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.limite);
        FrmMvVentas& f = Abre(QStringLiteral("SoloNotasPedido"));
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIG_IMP_CPTE"));
        Cliente(QStringLiteral("CLI00001"));
        Linea(codigos[0], cantidades[0], QStringLiteral("100"));
        Linea(codigos[1], cantidades[1], QStringLiteral("50"));
        Linea(codigos[2], cantidades[2], QStringLiteral("10"));
        ASSERT_EQ(Mostrados(), QString());
        const QString clave = Clave();
        const int ultimo = Valor(QStringLiteral("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'NP'")).toInt();
        if (c.limite > 0)
            Ejecuta(QStringLiteral("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, ID, CANTLINEAS) VALUES ('NP', '%1', 1, %2)")
                        .arg(f.Cabecera().TextoCaja(QStringLiteral("LETRA")).trimmed())
                        .arg(c.limite));
        // Accepted at once should the totals window open.
        guion->RespondeModal(AceptaTotales());
        F2();
        EXPECT_EQ(guion->pendientes(), c.guardado ? 0 : 1);
        QStringList textos;
        for (const dlg::Mostrado& m : guion->mostrados())
            if (m.tipo != u"Modal") textos << m.texto;
        EXPECT_EQ(textos, c.guardado ? QStringList{} : QStringList{seRefusa.arg(c.limite)}) << f.grabar.mPasosCorridos.join(",").toStdString();
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(clave)).toInt(),
                  c.guardado ? 1 : 0);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(clave)).toInt(),
                  c.guardado ? 3 : 0);
        EXPECT_EQ(Valor(QStringLiteral("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'NP'")).toInt(), ultimo + (c.guardado ? 1 : 0));
        if (c.guardado) {
            const QString donde = QStringLiteral(" FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(clave);
            for (int i = 0; i < 3; ++i)
                EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT CANTIDAD") + donde + QStringLiteral(" AND IDARTICULO = '%1'").arg(codigos[i]))
                                     .toDouble(),
                                 cantidades[i].toDouble())
                    << codigos[i].toStdString();
            EXPECT_FALSE(f.Edicion().HayArticulos());
        } else {
            // Refused: the lines as typed, the same number on the document.
            FlexGrid& g = *f.Controles().MSFlexGrid2;
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(g.TextMatrix(i + 1, ColArt::Codigo), codigos[i]) << i + 1;
                EXPECT_EQ(g.TextMatrix(i + 1, ColArt::Cantidad), cantidades[i]) << i + 1;
                EXPECT_FALSE(g.TextMatrix(i + 1, ColArt::Descripcion).trimmed().isEmpty()) << i + 1;
            }
            EXPECT_EQ(Clave(), clave);
            EXPECT_TRUE(f.mHayError);
        }
        EXPECT_FALSE(f.mValidacion.Revalidando);
        EXPECT_TRUE(f.Controles().UtilKov1->BarraHabilitada().toBool());
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
    }
}

// What a user action keeps: read once while a scope lives (nested scopes share it), read again
// once the outermost ends, every time outside one, nothing kept from a read that failed.
TEST(AmbitoLecturas_, UnaLecturaPorAmbito) {
    ReiniciaAmbitoLecturas();
    int valor = 1, lecturas = 0;
    QList<int> leidos;
    const auto Lee = [&](const char* clave) {
        leidos << LecturaDelAmbito(QString::fromLatin1(clave), [&] {
                      ++lecturas;
                      return QVariant(valor);
                  }).toInt();
    };
    struct Caso {
        const char* nombre;
        std::function<void()> pasos;
        QList<int> leidos;   // what each read gave
        int consultas;       // reads that reached the database
    };
    const std::vector<Caso> casos = {
        {"sin ambito", [&] { Lee("T|A"); valor = 2; Lee("T|A"); }, {1, 2}, 2},
        {"en un ambito", [&] { AmbitoLecturas a; Lee("T|A"); valor = 2; Lee("T|A"); }, {1, 1}, 1},
        {"otras claves", [&] { AmbitoLecturas a; Lee("T|A"); valor = 2; Lee("T|B"); Lee("T|a"); Lee("T|A"); }, {1, 2, 2, 1}, 3},
        {"ambitos anidados",
         [&] {
             AmbitoLecturas a;
             Lee("T|A");
             {
                 AmbitoLecturas b;
                 valor = 2;
                 Lee("T|A");
             }
             Lee("T|A");
         },
         {1, 1, 1}, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        valor = 1;
        lecturas = 0;
        leidos.clear();
        c.pasos();
        EXPECT_EQ(leidos, c.leidos);
        EXPECT_EQ(lecturas, c.consultas);
        // Once the scopes ended nothing they kept is used.
        leidos.clear();
        Lee("T|A");
        EXPECT_EQ(leidos, QList<int>{2});
    }
    AmbitoLecturas a;
    EXPECT_THROW(LecturaDelAmbito(QStringLiteral("T|X"), []() -> QVariant { throw std::runtime_error("falla"); }), std::runtime_error);
    EXPECT_EQ(LecturaDelAmbito(QStringLiteral("T|X"), [] { return QVariant(7); }).toInt(), 7);
}

}  // namespace

