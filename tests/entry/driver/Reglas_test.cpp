// The save command's rules one by one, on the demo company and the real window: the checks
// before a save, the final-price round trip, the surcharge line, the discount with VAT, the
// supervisor approval list and window, the delivery-data dialog and the restart's arguments.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "access/Configuracion.h"
#include "entry/driver/Escritorio.h"
#include "dialogs/FrmDatosReparto.h"
#include "dialogs/ApruebaSupervisor.h"
#include "dialogs/frmClaveAutorizacion.h"
#include "entry/save/Conductor.h"
#include "entry/driver/Reinicio.h"
#include "entry/records/ClaveAutorizacion.h"
#include "entry/records/ImpresionCpte.h"
#include "entry/save/DocumentoEnMemoria.h"
#include "entry/startup/VentanaDeFrm.h"
#include "pricing/clsTotales.h"
#include "routines/ModClaveAutorizacion.h"
#include "sesion/Inicio.h"

namespace {

// Dereferences the result of DesdeTexto without a check, so an amount written in these tests must
// be one that parses.
Currency M(const char* t) { return *Currency::DesdeTexto(QString::fromUtf8(t)); }

// Adds nothing to the desk fixture but a suite name. The two ReglasSinBase tests use plain TEST
// instead, so they run without the desk's setup; googletest does not let one suite mix TEST and
// TEST_F.
class Reglas_ : public Escritorio {};

// The discount with VAT is what is left of net plus VAT once the ITC tax and the total charged are
// taken off. First case: 100 + 21 - 0 - 108.90 = 12.10. Third case: 100 + 21 - 5 - 108.90 = 7.10.
// When the total equals net plus VAT, the result is 0.
TEST(ReglasSinBase, DescuentoConIva) {
    struct Caso {
        const char* repuestos;
        const char* iva;
        const char* itc;
        const char* total;
        const char* esperado;
    };
    const Caso casos[] = {{"100", "21", "0", "108.90", "12.10"},
                          {"100", "21", "0", "121", "0"},
                          {"100", "21", "5", "108.90", "7.10"}};
    for (const Caso& c : casos) {
        clsTotales t;
        t.mRepuestosSinIVA = M(c.repuestos);
        t.mImporteIVAInsumos = M(c.iva);
        t.mImpuestoITC = M(c.itc);
        t.mTotal = M(c.total);
        EXPECT_EQ(registros::fnImpDtoConIVA(t), M(c.esperado)) << c.total << " " << c.itc;
    }
}

// The connection text is cut at its semicolons. The empty piece before the first one vanishes, the
// rest keep their order and end in a semicolon again, and the password goes out through the
// pointer instead of the list, its quote untouched and the blanks around its equals sign dropped.
TEST(ReglasSinBase, ArgumentosDelReinicioSinClave) {
    QString clave;
    const QStringList a =
        ArgumentosReinicio(QStringLiteral("; @server=srv1; @dbname=demo; @Password = s3cr'et; @usuario=ana; "
                                          "@ParametroAdicional=SoloRemitos;"),
                           &clave);
    EXPECT_EQ(clave, "s3cr'et");
    EXPECT_EQ(a, (QStringList{"@server=srv1;", "@dbname=demo;", "@usuario=ana;", "@ParametroAdicional=SoloRemitos;"}));
    // Looks for a part of the password inside each argument too, so a failure here tells a leak
    // apart from a mere difference in order or format.
    for (const QString& x : a) EXPECT_FALSE(x.contains(QLatin1String("s3cr"))) << x.toStdString();
}

// A sale condition passes when it is credit, when payment lines exist, when the type asks for no
// payment, or when the document applies a delivery note. Both parts of that last way out count:
// branch 9999 with RM passes, the same branch with FC does not.
TEST_F(Reglas_, CondicionDeVentaFinal) {
    struct Caso {
        const char* tc;
        const char* condicion;
        bool pagos;
        const char* apSucursal;
        const char* lblTC;
        bool esperado;
    };
    const Caso casos[] = {
        {"FC", "   2", false, "", "", true},      // 30 days: credit
        {"FC", "   1", true, "", "", true},       // cash with payment lines
        {"NP", "   1", false, "", "", true},      // orders never need payment here
        {"PR", "   1", false, "", "", true},
        {"NCFP", "   1", false, "", "", true},
        {"FC", "   1", false, "9999", "RM", true},  // applies a counter delivery note
        {"FC", "   1", false, "9999", "FC", false},
        {"FC", "   1", false, "", "", false},
        {"TK", "  99", false, "", "", false},   // unknown condition reads as cash
    };
    for (const Caso& c : casos) {
        // A fresh document for each case, so neither the applied branch nor the payment flag of
        // one case reaches the next.
        DocumentoEnMemoria d;
        d.campos[QStringLiteral("AP_SUCURSAL")] = QString::fromLatin1(c.apSucursal);
        d.controles.lblTC = QString::fromLatin1(c.lblTC);
        d.Totales().mTienePagos = c.pagos;
        guion.reset();  // the old script gives way before the new one takes over
        // With a new script per case, textos() holds just the boxes of this case, and the empty
        // list expected of a passing one proves that it showed none.
        guion = std::make_unique<dlg::Guion>();
        bool error = false;
        EXPECT_EQ(conductor::ValidaCondCpraFinal(d, QString::fromLatin1(c.tc), QString::fromLatin1(c.condicion), error),
                  c.esperado)
            << c.tc << " " << c.condicion;
        // The out flag must be the opposite of the result. It starts false, so a refusal has to
        // set it and a pass has to leave it false.
        EXPECT_EQ(error, !c.esperado);
        EXPECT_EQ(guion->textos(), c.esperado ? QStringList{}
                                              : QStringList{"Segun condición de venta informada, deberá Ingresar los Medios de Pago"});
    }
}

// Each case breaks at most one setting, so the message can be traced to it. A motive with no value
// still builds the message, with nothing between its two blanks, as the last case shows.
TEST_F(Reglas_, ValidacionesPreviasDiceLaUltimaFalta) {
    struct Caso {
        std::optional<QString> deposito;
        std::optional<QString> motivo;
        QString esperado;
    };
    const std::vector<Caso> casos = {
        {QStringLiteral("   1"), QStringLiteral("1"), QString()},
        {std::nullopt, QStringLiteral("1"), QStringLiteral("Debe configurar el Deposito por Omision")},
        // An unknown default warehouse passes while the user has a warehouse of its own.
        {QStringLiteral("77"), QStringLiteral("1"), QString()},
        {QStringLiteral("   1"), QStringLiteral("99"), QStringLiteral("Debe dar de Alta el Motivo de Stock 99 Desde Tablas")},
        {QStringLiteral("   1"), std::nullopt, QStringLiteral("Debe dar de Alta el Motivo de Stock  Desde Tablas")},
    };
    for (const Caso& c : casos) {
        Ajuste(QStringLiteral("DEPOSITODEFAULT"), c.deposito);
        // The motive is written under both spellings of its key, so the case holds whichever of
        // the two is read.
        Ajuste(QStringLiteral("MotivoStockDefault"), c.motivo);
        Ajuste(QStringLiteral("MOTIVOSTOCKDEFAULT"), c.motivo);
        // Comes after the three settings and before the check, so that the check works from the
        // values of this case and not from those of the one before.
        ReiniciaConfiguracion();
        // Starts with a text no case expects: a passing check must empty the message itself, not
        // just leave it alone.
        QString mensaje = QStringLiteral("x");
        DocumentoEnMemoria d;
        EXPECT_EQ(conductor::ValidacionesPrevias(d, mensaje), c.esperado.isEmpty()) << c.esperado.toStdString();
        EXPECT_EQ(mensaje, c.esperado);
    }
}

TEST_F(Reglas_, PreciosFinalesIdaYVuelta) {
    FrmMvVentas& f = Abre(QStringLiteral("SoloNotasPedido"));
    f.ajustes.mPreciosFinales = true;
    f.ajustes.mPIVA = 21;
    struct Caso {
        const char* entrada;  // type entry code
        const char* precio;
        const char* impuestos;
        const char* ib;
        const char* iva;
        const char* guardado;
    };
    const Caso casos[] = {
        {"NP", "121", "0", "3", "0", "100"},
        {"FC", "150", "10", "3", "0", "112.6613"},
        {"FC", "150", "10", "3", "2", "112.6613"},  // only the gross-income percentage
        {"FC", "150", "10", "0", "0", "150"},
    };
    for (const Caso& c : casos) {
        f.Controles().CmbTC->clear();
        // The type's code goes last in the item, after a description and 30 blanks, and the
        // conversion depends on it: NP and FC follow different sums.
        f.Controles().CmbTC->addItem(QStringLiteral("Tipo") + QString(30, QLatin1Char(' ')) + QString::fromLatin1(c.entrada));
        f.Controles().CmbTC->setCurrentIndex(0);
        FlexGrid& g = *f.Controles().MSFlexGrid2;
        // Row 0 is the heading and row 1 the one line under test. Column 8 holds its quantity, 17
        // the price, 18 the line's amount and 43 the taxes inside the price.
        g.SetRows(2);
        g.SetTextMatrix(1, 8, QStringLiteral("2"));
        g.SetTextMatrix(1, 17, QString::fromLatin1(c.precio));
        g.SetTextMatrix(1, 43, QString::fromLatin1(c.impuestos));
        // Column 96 starts empty in each case, whatever an earlier round trip may have put there.
        g.SetTextMatrix(1, 96, QString());
        f.Totales().mPorcentajeRetIB = M(c.ib);
        f.Totales().mPorcentajeRetIVA = M(c.iva);
        f.PreGrabacion().ConviertePreciosFinales(false);
        EXPECT_EQ(Utilidades::ValorMoneda(g.TextMatrix(1, 17)), M(c.guardado)) << c.entrada << " " << c.precio;
        // The amount must follow the converted price: 112.6613 * 2 = 225.3226 in the second case.
        EXPECT_EQ(Utilidades::ValorMoneda(g.TextMatrix(1, 18)), M(c.guardado) * M("2"));
        // Must run on the grid just as the first call left it, since it rebuilds the price from
        // the stored net. The four decimals kept there are enough to get exactly 150 back.
        f.PreGrabacion().ConviertePreciosFinales(true);
        EXPECT_EQ(Utilidades::ValorMoneda(g.TextMatrix(1, 17)), M(c.precio)) << c.entrada << " " << c.precio;
        // Going back, the amount leaves the taxes out while the price keeps them: (150 - 10) * 2 =
        // 280. So column 18 is not simply price times quantity here.
        EXPECT_EQ(Utilidades::ValorMoneda(g.TextMatrix(1, 18)), (M(c.precio) - M(c.impuestos)) * M("2"));
    }
}

// The amount accepted always goes to column 2; column 1 takes it without VAT. With the no-VAT
// setting on, both are 12.10 and the mark is -1; with it off, column 1 is 12.10 / 1.21 = 10 and
// the mark is 0.
TEST_F(Reglas_, LineaDeRecargoConYSinIva) {
    FrmMvVentas& f = Abre(QStringLiteral("SoloNotasPedido"));
    f.ajustes.mPIVA = 21;
    struct Caso {
        bool sinIva;
        const char* importe;
        const char* sinIvaEsperado;
        const char* marca;
    };
    const Caso casos[] = {{true, "12.10", "12.10", "-1"}, {false, "12.10", "10", "0"}};
    for (const Caso& c : casos) {
        FlexGrid& g = *f.Controles().MSFlexGrid3;
        g.SetRows(2);
        // Empties the row left by the case before: the surcharge takes a free entry row and adds a
        // new one only when there is none.
        for (int col = 0; col < g.Cols(); ++col) g.SetTextMatrix(1, col, QString());
        f.ajustes.mRecargoTJTSinIVA = c.sinIva;
        f.PreGrabacion().AgregoRegargo(M(c.importe));
        ASSERT_EQ(g.Rows(), 2) << "the empty entry row takes the surcharge";
        EXPECT_EQ(g.TextMatrix(1, 0), "Recargo");
        EXPECT_EQ(g.TextMatrix(1, 3), "4.1.09");
        EXPECT_EQ(Utilidades::ValorMoneda(g.TextMatrix(1, 1)), M(c.sinIvaEsperado));
        EXPECT_EQ(Utilidades::ValorMoneda(g.TextMatrix(1, 2)), M(c.importe));
        EXPECT_EQ(g.TextMatrix(1, 6), QString::fromLatin1(c.marca));
        // A second acceptance adds a second line; nothing for 0.
        f.PreGrabacion().AgregoRegargo(M(c.importe));
        EXPECT_EQ(g.Rows(), 3);
        f.PreGrabacion().AgregoRegargo(Currency{});
        EXPECT_EQ(g.Rows(), 3);
        // Must clear both surcharge lines, not just the first or the last; the two checks look at
        // one row each.
        f.PreGrabacion().EliminaRecargo();
        EXPECT_TRUE(g.TextMatrix(1, 0).isEmpty());
        EXPECT_TRUE(g.TextMatrix(2, 2).isEmpty());
    }
    // With the account setting empty, the line falls back to account 43101 instead of the 4.1.09
    // seen above.
    Ajuste(QStringLiteral("CTARECARGO"), QString());
    ReiniciaConfiguracion();
    f.PreGrabacion().AgregoRegargo(M("5"));
    EXPECT_EQ(f.Controles().MSFlexGrid3->TextMatrix(f.Controles().MSFlexGrid3->Rows() - 1, 3), "43101");
}

// The document's own motive comes first, without an article, then the grid lines in row order.
// Column 93 gives a line's motive, read without its blanks (" 01 " counts as 01), and 07 is listed
// as OTROS. Motive 03 is the exception: it stands alone and carries an article.
TEST_F(Reglas_, ListaDeAutorizacionEnOrden) {
    FrmMvVentas& f = Abre(QStringLiteral("SoloNotasPedido"));
    f.Controles().CmbTC->clear();
    f.Controles().CmbTC->addItem(QStringLiteral("Factura") + QString(30, QLatin1Char(' ')) + QStringLiteral("FC"));
    f.Controles().CmbTC->setCurrentIndex(0);
    FlexGrid& g = *f.Controles().MSFlexGrid2;
    g.SetRows(4);
    g.SetTextMatrix(1, 0, QStringLiteral("ART0001"));
    g.SetTextMatrix(1, 1, QStringLiteral("TORNILLO"));
    g.SetTextMatrix(1, 93, QStringLiteral("00"));
    g.SetTextMatrix(2, 0, QStringLiteral("ART0002"));
    g.SetTextMatrix(2, 93, QStringLiteral(" 01 "));
    g.SetTextMatrix(3, 0, QStringLiteral("ART0003"));
    g.SetTextMatrix(3, 93, QStringLiteral("07"));
    // Makes ART0002 the current row. Motive 03 belongs to the document, and the article it shows
    // is the one of this row.
    g.SetRow(2);
    struct Caso {
        const char* motivo;
        QStringList esperado;  // "motive|message|article"
    };
    const std::vector<Caso> casos = {
        {"02", {"02|CREDITO EXCEDIDO|", "00|STOCK BAJO EL MINIMO|ART0001", "01|MARKUP INFERIOR AL BASE|ART0002",
                "07|OTROS|ART0003"}},
        {"", {"00|STOCK BAJO EL MINIMO|ART0001", "01|MARKUP INFERIOR AL BASE|ART0002", "07|OTROS|ART0003"}},
        {"03", {"03|Facturación por encima del descuento máximo permitido|ART0002"}},
    };
    for (const Caso& c : casos) {
        f.documento.mExcepcionPolitica = QString::fromLatin1(c.motivo);
        QStringList vistas;
        guion.reset();  // the old script gives way before the new one takes over
        guion = std::make_unique<dlg::Guion>();
        // Reads the list while the window is up, because the window is gone once PideClave
        // returns. It then answers with a rejection, which is why PideClave must give false in
        // these cases.
        guion->RespondeModal([&](QDialog& d) {
            auto& v = static_cast<frmClaveAutorizacion&>(d);
            for (int i = 0; i < v.Lvw->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* it = v.Lvw->topLevelItem(i);
                vistas << it->text(frmClaveAutorizacion::Motivo) + "|" + it->text(frmClaveAutorizacion::Mensaje) + "|" +
                              it->text(frmClaveAutorizacion::Articulo);
                EXPECT_EQ(it->text(frmClaveAutorizacion::Autorizado), "NO");
                EXPECT_EQ(it->text(frmClaveAutorizacion::NroComprobante), "000100000099A");
            }
            EXPECT_EQ(v.windowTitle(), "Requiere Autorización");
            return int(QDialog::Rejected);
        });
        EXPECT_FALSE(VentanaDeFrm(f).PideClave(f.documento.mExcepcionPolitica, QStringLiteral("FC"), QStringLiteral("000100000099A"))) << c.motivo;
        EXPECT_EQ(vistas, c.esperado) << c.motivo;
    }
    // Types that ask nothing, and a document with nothing pending.
    guion.reset();  // the old script gives way before the new one takes over
    guion = std::make_unique<dlg::Guion>();
    f.documento.mExcepcionPolitica = QStringLiteral("02");
    // Here the document still has motive 02 and the lines still have theirs, so it is the type
    // alone that lets these four through.
    for (const char* tc : {"NP", "PR", "TK", "NC"}) EXPECT_TRUE(VentanaDeFrm(f).PideClave(f.documento.mExcepcionPolitica, QString::fromLatin1(tc), QStringLiteral("x")));
    f.documento.mExcepcionPolitica.clear();
    // Clears the lines' motives as well as the document's; either one left would bring up the
    // window for FC.
    for (int r = 1; r < g.Rows(); ++r) g.SetTextMatrix(r, 93, QString());
    EXPECT_TRUE(VentanaDeFrm(f).PideClave(f.documento.mExcepcionPolitica, QStringLiteral("FC"), QStringLiteral("x")));
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

// Follows one window through both ways of approval, in an order that matters: the requests are
// stored, one is answered in the database and read back, a wrong key is refused, and the right key
// approves what is left.
TEST_F(Reglas_, AutorizacionPorSolicitudYPorClave) {
    Ajuste(QStringLiteral("CONSTANTEAUTORIZACION"), kConstanteDePrueba);
    ReiniciaConfiguracion();
    frmClaveAutorizacion v;
    v.TC = QStringLiteral("FC");
    v.idcomprobante = QStringLiteral("000100000099A");
    // The apostrophe in the article checks that the text reaches the table whole and does not
    // break the statement that stores it.
    v.AgregaLinea(QStringLiteral("00"), QStringLiteral("STOCK BAJO EL MINIMO"), QStringLiteral("ART'0001"), QStringLiteral("D"));
    v.AgregaLinea(QStringLiteral("01"), QStringLiteral("MARKUP INFERIOR AL BASE"), QStringLiteral("ART0002"), QStringLiteral("E"));
    v.cmdEnviar_Click();
    EXPECT_EQ(guion->textos(), QStringList{"Solicitud de Autorizacion enviada...!"});
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MA_CLAVEPIN WHERE TC = 'FC' AND AUTORIZADO = 0")).toInt(), 2);
    v.cmdEnviar_Click();  // stored requests are not sent twice
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MA_CLAVEPIN")).toInt(), 2);
    // The answer to one line does not approve the other.
    Ejecuta(QStringLiteral("UPDATE MA_CLAVEPIN SET AUTORIZADO = 1, USUARIO = 'SUPERVISOR' WHERE MOTIVO = '00'"));
    v.CmdLeer_Click();
    EXPECT_EQ(v.Lvw->topLevelItem(0)->text(frmClaveAutorizacion::Autorizado), "SI");
    EXPECT_EQ(v.Lvw->topLevelItem(0)->text(frmClaveAutorizacion::Responsable), "SUPERVISOR");
    EXPECT_EQ(v.Lvw->topLevelItem(1)->text(frmClaveAutorizacion::Autorizado), "NO");
    // One line answered is not enough: with the second still at NO and no key typed, accepting is
    // refused and OK stays false.
    v.lblAceptar_Click();
    EXPECT_FALSE(v.OK);
    EXPECT_EQ(guion->textos().last(), "Error en la Clave o faltan autorizaciones");
    v.Caja(QStringLiteral("ClaveP1"))->setText(QStringLiteral("9"));
    v.Caja(QStringLiteral("ClaveP2"))->setText(QStringLiteral("1234"));
    v.Caja(QStringLiteral("ClaveP3"))->setText(QStringLiteral("5678"));
    v.lblAceptar_Click();
    EXPECT_FALSE(v.OK);
    // The supervisor's key for the PIN shown, under his user ID.
    const QString clave = ClaveDelSupervisor(v);
    // The first four characters go in one box and those from the sixth on in the next; the fifth
    // is skipped. ClaveP1 keeps the 9 typed for the failed try, so only the key changes between
    // refusal and approval.
    v.Caja(QStringLiteral("ClaveP2"))->setText(clave.left(4));
    v.Caja(QStringLiteral("ClaveP3"))->setText(clave.mid(5));
    v.lblAceptar_Click();
    EXPECT_TRUE(v.OK);
    // The line still waiting is approved by hand; the one answered keeps its answer.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MA_CLAVEPIN WHERE AUTORIZADO = 1 AND USUARIO = 'SUPERVISOR' AND "
                                   "MENSAJE_2 = 'AUTORIZACION MANUAL' AND MOTIVO = '01'"))
                  .toInt(),
              1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MA_CLAVEPIN WHERE AUTORIZADO = 1 AND MENSAJE_2 IS NULL AND "
                                   "MOTIVO = '00'"))
                  .toInt(),
              1);
}

// The date may be empty or blank, but one that is written must exist in the calendar, so 31/02
// fails like 32/13. The driver is demanded only when the setting says SI and the dialog is not
// marked ChoferLibre. Both bad dates come with a driver, so the date alone explains their refusal.
TEST_F(Reglas_, DatosDeEntregaRevisaFechaYChofer) {
    struct Caso {
        const char* fecha;
        const char* chofer;
        std::optional<QString> obligatorio;
        bool libre;
        QString mensaje;
    };
    const std::vector<Caso> casos = {
        {"32/13/2026", "1", std::nullopt, false, QStringLiteral("Fecha Incorrecta")},
        {"31/02/2026", "1", std::nullopt, false, QStringLiteral("Fecha Incorrecta")},
        {"", "1", std::nullopt, false, QString()},
        {"  ", "", QStringLiteral("NO"), false, QString()},
        {"15/12/2026", "", QStringLiteral("SI"), false, QStringLiteral("Debe informar el chofer/reparto!")},
        {"15/12/2026", "", QStringLiteral("SI"), true, QString()},
        {"15/12/2026", "", QStringLiteral("NO"), false, QString()},
        {"15/12/2026", "1", QStringLiteral("SI"), false, QString()},
    };
    for (const Caso& c : casos) {
        Ajuste(QStringLiteral("CHOFER_OBLIGATORIO_REPARTO"), c.obligatorio);
        ReiniciaConfiguracion();
        guion.reset();  // the old script gives way before the new one takes over
        guion = std::make_unique<dlg::Guion>();
        FrmDatosReparto d;
        // Set before accepting, since it lifts the driver rule: the same date and empty driver
        // under SI are refused with false and pass with true.
        d.ChoferLibre = c.libre;
        d.TxtFields[0]->setText(QString::fromLatin1(c.fecha));
        d.TxtFields[3]->setText(QString::fromLatin1(c.chofer));
        d.CmdAceptar_Click();
        // Acceptance and message go together: a refusal leaves Aceptar false and shows exactly one
        // box, and an accepted dialog shows none.
        EXPECT_EQ(d.Aceptar, c.mensaje.isEmpty()) << c.fecha << " " << c.chofer;
        EXPECT_EQ(guion->textos(), c.mensaje.isEmpty() ? QStringList{} : QStringList{c.mensaje});
    }
}

}  // namespace
