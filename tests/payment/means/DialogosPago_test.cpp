// The card-details, instalment and currency dialogs offscreen, driven with real keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "access/ModValores.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "payment/means/FrmCotiz.h"
#include "payment/means/LecturaTarjeta.h"
#include "payment/means/FrmCuotas.h"
#include "payment/means/FrmDatosTarjeta.h"
#include "payment/means/ModMediosDePago.h"
#include "payment/means/TecladoNumerico.h"
#include "ui/dialogs/UCTecladoNum.h"
#include "platform/vb/VB.h"
#include "routines/ModFormatos.h"

namespace {

// Focus checks need an active window: focusWidget() follows the active one. Processing the events
// lets the show and the activation take effect before the test reads the focus or sends keys.
void Muestra(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    QCoreApplication::processEvents();
}

void Escribe(QWidget* caja, const QString& texto) {
    caja->setFocus();
    QTest::keyClicks(caja, texto);
}

// Asked again at each call, so keys sent to Foco() go wherever the previous key moved the focus.
// It is null when no widget has it.
QWidget* Foco() { return QApplication::focusWidget(); }

class DialogosPago : public BaseDePrueba {
protected:
    void SetUp() override {
        // Set before the base SetUp runs, so that it is already in place while the base prepares
        // the test.
        conDemo = true;
        BaseDePrueba::SetUp();
        // A fatal failure or a skip inside the base SetUp only returns from that function, so it
        // has to be checked here before going on.
        if (HasFatalFailure() || IsSkipped()) return;
        // Fixes the number of decimals that the formatted amounts below depend on, such as "95,00"
        // and "3505,00".
        gCantidadDecimales = QStringLiteral("2");
    }
};

// ---------------------------------------------------------------- card details

struct DatosTarjeta {
    QString codigo = "VI", descripcion = "TARJETA VISA", socio, cupon, cuotas, autorizacion, observaciones;
    void Pide() { PideDatosTarjetaCredito(codigo, descripcion, socio, cupon, cuotas, autorizacion, observaciones); }
};

TEST_F(DialogosPago, TarjetaPasadaPorElLector) {
    for (const char* prefijo : {"%B", "%b"}) {
        DatosTarjeta d;
        guion->RespondeModal([&](QDialog& dlg) {
            auto& f = static_cast<FrmDatosTarjeta&>(dlg);
            Muestra(f);
            EXPECT_EQ(f.windowTitle(), "Datos Tarjeta de Crédito");
            EXPECT_EQ(f.lblTarjeta->text(), "VI - TARJETA VISA");
            EXPECT_EQ(Foco(), f.Caja("SOCIO"));
            QTest::keyClicks(f.Caja("SOCIO"), QString::fromLatin1(prefijo) + "4509950000001234&PEREZ/JUAN&2512101000000");
            QTest::keyClick(f.Caja("SOCIO"), Qt::Key_Return);
            EXPECT_EQ(f.Caja("SOCIO")->text(), "******1234");
            EXPECT_EQ(f.txtObservaciones->toPlainText(), "PEREZ/JUAN");
            EXPECT_EQ(Foco(), f.Caja("CUPONNRO"));
            QTest::keyClicks(Foco(), "000123");
            QTest::keyClick(Foco(), Qt::Key_Return);
            EXPECT_EQ(Foco(), f.Caja("CUOTAS"));
            QTest::keyClicks(Foco(), "3");
            QTest::keyClick(Foco(), Qt::Key_Down);
            EXPECT_EQ(Foco(), f.Caja("AUTORIZACION"));
            QTest::keyClick(Foco(), Qt::Key_Up);
            EXPECT_EQ(Foco(), f.Caja("CUOTAS"));
            f.Caja("AUTORIZACION")->setFocus();
            QTest::keyClicks(Foco(), "AB12");
            f.CmdAceptar->click();
            EXPECT_FALSE(f.isVisible());
            return f.result();
        });
        d.Pide();
        EXPECT_EQ(d.socio, "******1234");
        EXPECT_EQ(d.observaciones, "PEREZ/JUAN");
        EXPECT_EQ(d.cupon, "000123");
        EXPECT_EQ(d.cuotas, "3");
        EXPECT_EQ(d.autorizacion, "AB12");
        EXPECT_EQ(d.codigo, "VI");
        EXPECT_TRUE(guion->textos().isEmpty());  // all four filled: no question
    }
}

TEST_F(DialogosPago, LecturasDeTarjetaSinNumeroUtil) {
    for (const char* pasada : {"%Bsinseparador", "%B&PEREZ&", "%B1&PEREZ&"}) {
        FrmDatosTarjeta f;
        Muestra(f);
        Escribe(f.Caja("SOCIO"), QString::fromLatin1(pasada));
        QTest::keyClick(f.Caja("SOCIO"), Qt::Key_Return);
        EXPECT_EQ(f.Caja("SOCIO")->text(), QString::fromLatin1(pasada));
        EXPECT_EQ(Foco(), f.Caja("SOCIO"));
        EXPECT_EQ(f.txtObservaciones->toPlainText(), "");
    }
    // A first "&" without a second: the rest is raw track data, kept nowhere; the observations
    // keep what the clerk typed, empty or not, and nothing of the track comes back.
    for (const char* tecleado : {"", "cliente frecuente"}) {
        DatosTarjeta d;
        d.observaciones = QString::fromUtf8(tecleado);
        guion->RespondeModal([&](QDialog& dlg) {
            auto& f = static_cast<FrmDatosTarjeta&>(dlg);
            Muestra(f);
            Escribe(f.Caja("SOCIO"), "%B4509950000005678&PEREZ/ANA^2512101000000");
            QTest::keyClick(f.Caja("SOCIO"), Qt::Key_Return);
            EXPECT_EQ(f.Caja("SOCIO")->text(), "******5678");
            EXPECT_EQ(f.txtObservaciones->toPlainText(), QString::fromUtf8(tecleado));
            EXPECT_EQ(Foco(), f.Caja("CUPONNRO"));
            f.CmdAceptar->click();
            return f.result();
        });
        guion->Responde(dlg::vbNo);
        d.Pide();
        EXPECT_EQ(d.socio, "******5678");
        EXPECT_EQ(d.observaciones, QString::fromUtf8(tecleado));
        for (const QString& t : {d.socio, d.cupon, d.cuotas, d.autorizacion, d.observaciones})
            EXPECT_FALSE(t.contains(QLatin1String("PEREZ")) || t.contains(QLatin1String("2512")) || t.contains(QLatin1String("450995")));
    }
}

TEST(LecturaTarjeta, PartesDeLaLectura) {
    struct Caso { const char* texto; bool lectura, usable, fin; const char* numero; const char* segundo; };
    const Caso casos[] = {
        {"%B4509950000001234&PEREZ/JUAN&2512", true, true, true, "4509950000001234", "PEREZ/JUAN"},
        {"%b12&&resto", true, true, true, "12", ""},
        {"%B4509950000005678&PEREZ/ANA", true, true, false, "4509950000005678", ""},
        {"%B1&PEREZ&", true, false, false, "", ""},
        {"%B&PEREZ&", true, false, false, "", ""},
        {"%Bsinseparador", true, false, false, "", ""},
        {"4509950000001234", false, false, false, "", ""},
        {"%", false, false, false, "", ""},
        {"", false, false, false, "", ""},
    };
    for (const Caso& c : casos) {
        const LecturaTarjeta l = AnalizaLecturaTarjeta(QString::fromLatin1(c.texto));
        EXPECT_EQ(l.esLectura, c.lectura) << c.texto;
        EXPECT_EQ(l.usable, c.usable) << c.texto;
        EXPECT_EQ(l.conFin, c.fin) << c.texto;
        EXPECT_EQ(l.numero, QString::fromLatin1(c.numero)) << c.texto;
        EXPECT_EQ(l.segundoCampo, QString::fromLatin1(c.segundo)) << c.texto;
    }
}

TEST_F(DialogosPago, NumeroTecleado) {
    FrmDatosTarjeta f;
    Muestra(f);
    Escribe(f.Caja("SOCIO"), "4509 9500 0000 4321");
    QTest::keyClick(f.Caja("SOCIO"), Qt::Key_Return);
    EXPECT_EQ(f.Caja("SOCIO")->text(), "******4321");
    EXPECT_EQ(Foco(), f.txtObservaciones);
    // Enter in the observations stays there.
    QTest::keyClicks(f.txtObservaciones, "linea 1");
    QTest::keyClick(f.txtObservaciones, Qt::Key_Return);
    EXPECT_EQ(Foco(), f.txtObservaciones);
    FrmDatosTarjeta g;
    Muestra(g);
    Escribe(g.Caja("SOCIO"), "1234567890");
    QTest::keyClick(g.Caja("SOCIO"), Qt::Key_Return);
    EXPECT_EQ(g.Caja("SOCIO")->text(), "1234567890");
    EXPECT_EQ(Foco(), g.txtObservaciones);
    // A long number accepted without Enter never leaves whole either.
    FrmDatosTarjeta h;
    h.SocioNro = "4509950000009999";
    Muestra(h);
    h.TomarDatos();
    EXPECT_EQ(h.SocioNro, "******9999");
}

TEST_F(DialogosPago, ConfirmacionDeCamposObligatorios) {
    const QString pregunta = QStringLiteral(
        "Los Campos Nº de Socio, Nº de Cupón, Cantidad de Cuotas y Autorización son Obligatorios, deberá completarlos antes "
        "de iniciar la grabación en caso contrario se abortará la misma. ¿Desea completarlos ahora?");
    DatosTarjeta d;
    d.socio = "12345";
    d.cuotas = "1";
    d.autorizacion = "X";
    guion->RespondeModal([&](QDialog& dlg) {
        auto& f = static_cast<FrmDatosTarjeta&>(dlg);
        Muestra(f);
        f.CmdAceptar->click();
        EXPECT_TRUE(f.isVisible());  // Yes: stays for completion
        EXPECT_EQ(f.Caja("SOCIO")->text(), "12345");
        f.CmdAceptar->click();  // No: goes with the blank coupon
        EXPECT_FALSE(f.isVisible());
        return f.result();
    });
    guion->Responde(dlg::vbYes).Responde(dlg::vbNo);
    d.Pide();
    ASSERT_EQ(guion->mostrados().size(), 3);
    EXPECT_EQ(guion->mostrados()[1].texto, pregunta);
    EXPECT_EQ(guion->mostrados()[1].titulo, "Confirmación");
    EXPECT_EQ(guion->mostrados()[1].botones, dlg::vbQuestion | dlg::vbYesNo);
    EXPECT_EQ(d.cupon, "");
    EXPECT_EQ(d.socio, "12345");
}

TEST_F(DialogosPago, CancelarDevuelveTextosVacios) {
    for (int forma = 0; forma < 3; ++forma) {
        DatosTarjeta d;
        d.socio = "1";
        d.cupon = "2";
        d.cuotas = "3";
        d.autorizacion = "4";
        d.observaciones = "5";
        guion->RespondeModal([&](QDialog& dlg) {
            auto& f = static_cast<FrmDatosTarjeta&>(dlg);
            Muestra(f);
            QTest::keyClicks(f.Caja("SOCIO"), "99");
            if (forma == 0) f.CmdCancelar->click();
            else if (forma == 1) QTest::keyClick(&f, Qt::Key_Escape);
            else f.close();
            return f.result();
        });
        d.Pide();
        EXPECT_EQ(QStringList({d.socio, d.cupon, d.cuotas, d.autorizacion, d.observaciones}), QStringList({"", "", "", "", ""}));
        EXPECT_EQ(d.codigo, "VI");
        EXPECT_EQ(d.descripcion, "TARJETA VISA");
    }
}

// ---------------------------------------------------------------- instalments

class Cuotas : public DialogosPago {
protected:
    void Planes(const QString& cuenta, const QList<std::pair<int, double>>& planes) {
        for (const auto& [n, r] : planes)
            Ejecuta(QStringLiteral("INSERT INTO TA_MONEDAS_BILLETE (CUENTA, DENOMINACION, RECARGO) VALUES ('%1', %2, %3)")
                        .arg(cuenta)
                        .arg(n)
                        .arg(r));
    }
    std::unique_ptr<FrmCuotas> Abre(const QString& cuenta, const char* total = "1000", const char* percepciones = "50") {
        auto f = std::make_unique<FrmCuotas>();
        f->pCuenta = cuenta;
        f->pTotalTjt = Currency::DesdeTexto(total).value();
        f->pTotalPer = Currency::DesdeTexto(percepciones).value();
        f->TxtFields(4)->setText("4509");
        Muestra(*f);
        return f;
    }
    void Teclea(FrmCuotas& f, int indice, const QString& texto) {
        f.TxtFields(indice)->setFocus();
        f.TxtFields(indice)->selectAll();
        QTest::keyClicks(f.TxtFields(indice), texto);
        QTest::keyClick(f.TxtFields(indice), Qt::Key_Return);
    }
    static bool Amarillo(QLineEdit* c) { return c->palette().color(QPalette::Base) == QColor(255, 255, 0); }
};

TEST_F(Cuotas, PlanYRecargoConYSinPercepciones) {
    Planes("TJ1", {{1, 0}, {3, 10}, {6, 20}});
    for (const char* ajuste : {"NO", "SI"}) {
        Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'NoIncluirPercepcionEnCoefTJT'");
        Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'NoIncluirPercepcionEnCoefTJT', '%1')")
                    .arg(ajuste));
        ReiniciaSesion();
        gCantidadDecimales = QStringLiteral("2");
        auto f = Abre("TJ1");
        EXPECT_EQ(f->windowTitle(), "Cobranzas con Tarjetas de Crédito. ");
        EXPECT_EQ(f->LBLTARJETA->text(), "TARJETA DE CREDITO TJ1");
        EXPECT_EQ(f->TxtFields(3)->text(), "1000");
        EXPECT_EQ(f->TxtFields(7)->text(), "50");
        EXPECT_EQ(f->TxtBilletes[2]->text(), "6");
        EXPECT_EQ(f->TxtCantidad[1]->text(), "10");
        EXPECT_EQ(Foco(), f->TxtFields(0));
        Teclea(*f, 0, "2");
        EXPECT_FALSE(f->HayErrorCampo());
        EXPECT_TRUE(Amarillo(f->TxtBilletes[1]) && Amarillo(f->TxtCantidad[1]));
        EXPECT_FALSE(Amarillo(f->TxtBilletes[0]));
        const bool si = QString(ajuste) == u"SI";
        EXPECT_EQ(f->TxtFields(2)->text(), si ? "95,00" : "100,00");
        EXPECT_EQ(f->TxtFields(1)->text(), si ? "1095" : "1100");
        EXPECT_EQ(Foco(), f->TxtFields(1));
        f->CmdAceptar->click();
        EXPECT_TRUE(f->pAceptar);
        EXPECT_EQ(f->pRecargoTjt, Currency::DesdeEntero(si ? 95 : 100));
    }
    EXPECT_TRUE(guion->textos().isEmpty());
}

TEST_F(Cuotas, CuotasRechazadas) {
    Planes("TJ1", {{1, 0}, {3, 10}, {6, 20}});
    auto f = Abre("TJ1");
    Teclea(*f, 0, "3");
    Teclea(*f, 0, "7");
    EXPECT_TRUE(f->HayErrorCampo());
    EXPECT_EQ(Foco(), f->TxtFields(0));  // the focus stays
    for (int i = 0; i < FrmCuotas::kPlanes; ++i) EXPECT_FALSE(Amarillo(f->TxtBilletes[i]));
    Teclea(*f, 0, "0");
    Teclea(*f, 0, "-2");
    Teclea(*f, 0, "abc");
    EXPECT_EQ(guion->textos(), QStringList({"Cantidad de Cuotas incorrecto", "Debe ingresar un valor mayor a cero!!!",
                                            "Debe ingresar un valor mayor a cero!!!", "Debe ingresar un valor mayor a cero!!!"}));
    for (const auto& m : guion->mostrados()) {
        EXPECT_EQ(m.titulo, "Aviso al operador...");
        EXPECT_EQ(m.botones, dlg::vbCritical);
    }
}

TEST_F(Cuotas, CuentaSinPlanesYMasDe24) {
    auto f = Abre("SINPLAN");
    for (int i = 0; i < FrmCuotas::kPlanes; ++i) EXPECT_TRUE(f->TxtBilletes[i]->text().isEmpty());
    Teclea(*f, 0, "1");
    EXPECT_EQ(guion->textos(), QStringList{"Cantidad de Cuotas incorrecto"});
    QList<std::pair<int, double>> muchos;
    for (int i = 1; i <= 30; ++i) muchos.append({i, i});
    Planes("TJ30", muchos);
    auto g = Abre("TJ30");
    EXPECT_EQ(g->TxtBilletes[23]->text(), "24");
    EXPECT_EQ(g->TxtBilletes[12]->text(), "13");
    Teclea(*g, 0, "25");
    EXPECT_TRUE(g->HayErrorCampo());
}

TEST_F(Cuotas, ImporteParcialYExcedido) {
    Planes("TJ1", {{1, 0}, {3, 10}, {6, 20}});
    auto f = Abre("TJ1");
    Teclea(*f, 0, "3");
    Teclea(*f, 1, "2000");
    EXPECT_EQ(guion->textos(), QStringList{"Importe Incorrecto, no puede superar el total mas recargos"});
    EXPECT_EQ(Foco(), f->TxtFields(1));
    Teclea(*f, 1, "500");
    EXPECT_FALSE(f->HayErrorCampo());
    EXPECT_EQ(f->TxtFields(2)->text(), "50");
    EXPECT_EQ(f->TxtFields(1)->text(), "500");
    Teclea(*f, 1, "0");
    EXPECT_EQ(guion->textos().last(), "Debe ingresar un valor mayor a cero!!!");
    Teclea(*f, 1, "12a");  // letters stop the reading: 12
    EXPECT_EQ(f->TxtFields(2)->text(), "1,2");
}

TEST_F(Cuotas, AceptarCancelarYF2) {
    Planes("TJ1", {{1, 0}, {3, 10}});
    {
        auto f = Abre("TJ1");
        f->CmdAceptar->click();
        EXPECT_TRUE(f->pAceptar);
        EXPECT_EQ(f->pRecargoTjt, Currency{});
    }
    for (int forma = 0; forma < 3; ++forma) {
        auto f = Abre("TJ1");
        Teclea(*f, 0, "3");
        if (forma == 0) f->CmdCancelar->click();
        else if (forma == 1) QTest::keyClick(f->TxtFields(1), Qt::Key_Escape);
        else f->close();
        EXPECT_FALSE(f->pAceptar);
        EXPECT_EQ(f->pRecargoTjt, Currency{});
        EXPECT_FALSE(f->isVisible());
    }
    // F2 while typing: accepted at once, the box not checked.
    auto f = Abre("TJ1");
    f->TxtFields(0)->setFocus();
    QTest::keyClicks(f->TxtFields(0), "99");
    QTest::keyClick(f->TxtFields(0), Qt::Key_F2);
    EXPECT_TRUE(f->pAceptar);
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(guion->textos().isEmpty());
}

TEST_F(Cuotas, NumeroDeTarjetaEnmascaradoAlSalirDelCampo) {
    Planes("TJ1", {{1, 0}, {3, 10}});
    enum class Salida { Enter, Tab, Raton, F2 };
    for (const Salida salida : {Salida::Enter, Salida::Tab, Salida::Raton, Salida::F2}) {
        auto f = Abre("TJ1");
        QLineEdit* socio = f->TxtFields(4);
        socio->setFocus();
        socio->clear();
        QTest::keyClicks(socio, "4509 9500 0000 4321");
        switch (salida) {
            case Salida::Enter: QTest::keyClick(socio, Qt::Key_Return); break;
            case Salida::Tab: QTest::keyClick(socio, Qt::Key_Tab); break;
            case Salida::Raton: f->TxtFields(6)->setFocus(Qt::MouseFocusReason); break;
            case Salida::F2: QTest::keyClick(socio, Qt::Key_F2); break;
        }
        EXPECT_EQ(socio->text(), "******4321") << static_cast<int>(salida);
        if (salida == Salida::F2) EXPECT_TRUE(f->pAceptar);
    }
    // Ten characters or fewer stay as typed, as in the card dialog.
    auto f = Abre("TJ1");
    f->TxtFields(4)->setFocus();
    f->TxtFields(4)->clear();
    QTest::keyClicks(f->TxtFields(4), "1234567890");
    QTest::keyClick(f->TxtFields(4), Qt::Key_Return);
    EXPECT_EQ(f->TxtFields(4)->text(), "1234567890");
}

TEST_F(Cuotas, SalirConTabValidaMenosElImporte) {
    Planes("TJ1", {{1, 0}, {3, 10}});
    auto f = Abre("TJ1");
    f->TxtFields(0)->setFocus();
    QTest::keyClicks(f->TxtFields(0), "8");
    QTest::keyClick(f->TxtFields(0), Qt::Key_Tab);
    EXPECT_EQ(guion->textos(), QStringList{"Cantidad de Cuotas incorrecto"});
    EXPECT_EQ(Foco(), f->TxtFields(1));  // moves on all the same
    QTest::keyClicks(f->TxtFields(1), "99999");
    QTest::keyClick(f->TxtFields(1), Qt::Key_Tab);
    EXPECT_EQ(guion->textos().size(), 1);
}

TEST_F(Cuotas, PlanesDeLaDemo) {
    auto f = Abre("1.1.04.01", "1000", "0");
    QStringList cuotas, recargos;
    for (int i = 0; i < 5; ++i) {
        cuotas << f->TxtBilletes[i]->text();
        recargos << f->TxtCantidad[i]->text();
    }
    EXPECT_EQ(cuotas, QStringList({"1", "3", "6", "12", ""}));
    EXPECT_EQ(recargos, QStringList({"0", "10", "20", "35,5", ""}));
    Teclea(*f, 0, "12");
    EXPECT_EQ(f->TxtFields(2)->text(), "355,00");
}

// ---------------------------------------------------------------- currency and rate

struct Cotizacion {
    QString moneda = "2", cotizacion, cantidad = "10", importe, fecha = "14/12/2026";
    bool Pide() { return PideCotizacionMoneda(moneda, cotizacion, cantidad, importe, fecha); }
};

TEST_F(DialogosPago, CotizacionPorCantidad) {
    Cotizacion c;
    const QString tasa = vb::CStr(ObtieneCotizacion(QStringLiteral("2"), QStringLiteral("14/12/2026")));
    guion->RespondeModal([&](QDialog& dlg) {
        auto& f = static_cast<FrmCotiz&>(dlg);
        Muestra(f);
        EXPECT_EQ(f.windowTitle(), "Ingrese Moneda y Cotización");
        EXPECT_EQ(f.CmbMoneda->currentText(), "DOLARES");
        EXPECT_FALSE(f.CmbMoneda->isEnabled());
        EXPECT_EQ(f.TxtCotiz->text(), tasa);
        EXPECT_EQ(f.TxtImporte->text(), FmtMoneda(Currency::DesdeEntero(10) * vb::CCur(tasa)));
        EXPECT_EQ(Foco(), f.TxtCantidad);
        f.TxtCotiz->setFocus();
        f.TxtCotiz->selectAll();
        QTest::keyClicks(f.TxtCotiz, "350,5");
        EXPECT_EQ(f.TxtImporte->text(), "3505,00");  // recomputed at every keystroke
        f.TxtCantidad->setFocus();
        QTest::keyClick(f.TxtCantidad, Qt::Key_Return);
        EXPECT_EQ(Foco(), f.CmdOK);
        QTest::keyClick(f.CmdOK, Qt::Key_Return);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.Cotizacion, Currency::DesdeDouble(350.5));
        return f.result();
    });
    EXPECT_TRUE(c.Pide());
    EXPECT_EQ(c.moneda, "2");
    EXPECT_EQ(c.cotizacion, "350,5");
    EXPECT_EQ(c.cantidad, "10");
    EXPECT_EQ(c.importe, "3505,00");
}

TEST_F(DialogosPago, TecladoEnLaCajaActiva) {
    Cotizacion c;
    c.moneda = "3";
    c.cantidad = "";
    guion->RespondeModal([&](QDialog& dlg) {
        auto& f = static_cast<FrmCotiz&>(dlg);
        Muestra(f);
        EXPECT_EQ(f.CmbMoneda->currentText(), "EUROS");
        EXPECT_EQ(f.TxtImporte->text(), "0,00");  // no quantity
        auto* teclado = f.UCTecladoNum1->findChild<UCTecladoNum*>();
        EXPECT_NE(teclado, nullptr);
        if (!teclado) return 0;
        auto pulsa = [&](const QString& teclas) {
            for (QChar t : teclas) {
                if (t == u'<') teclado->CmdBorrar->click();
                else if (t == u'K') teclado->CmdAceptar->click();
                else teclado->CmbBoton(t == u'.' ? 10 : t.digitValue())->click();
            }
        };
        EXPECT_EQ(f.UCTecladoNum1->Importe(), "");
        pulsa("12");
        EXPECT_EQ(f.TxtCantidad->text(), "12");
        f.TxtCotiz->setFocus();
        EXPECT_EQ(f.UCTecladoNum1->Importe(), f.TxtCotiz->text());
        pulsa("<<<<<<<<100.5");
        // The point key types the regional mark in the window's box.
        EXPECT_EQ(f.TxtCotiz->text(), "100,5");
        EXPECT_EQ(f.TxtImporte->text(), "1206,00");
        pulsa("K");  // as Enter: the focus moves on
        EXPECT_NE(Foco(), f.TxtCotiz);
        // An amount typed by hand gives way to quantity x rate on Aceptar.
        f.TxtImporte->setText("1");
        f.CmdOK->click();
        return f.result();
    });
    EXPECT_TRUE(c.Pide());
    EXPECT_EQ(c.moneda, "3");
    EXPECT_EQ(c.importe, "1206,00");
    EXPECT_EQ(c.cotizacion, "100,5");
}

TEST_F(DialogosPago, CotizacionNoNumericaCeroONegativa) {
    Cotizacion c;
    guion->RespondeModal([&](QDialog& dlg) {
        auto& f = static_cast<FrmCotiz&>(dlg);
        Muestra(f);
        for (const char* tasa : {"abc", "0", "-2", "-0,01"}) {
            f.TxtCotiz->setText(QString::fromLatin1(tasa));
            f.CmdOK->click();
            EXPECT_TRUE(f.isVisible()) << tasa;  // refused: the window stays
        }
        f.TxtCotiz->setText(QStringLiteral("2"));
        f.CmdOK->click();
        EXPECT_FALSE(f.isVisible());
        return f.result();
    });
    EXPECT_TRUE(c.Pide());
    EXPECT_EQ(guion->textos(), QStringList({"El campo cotización debe ser numérico", "La cotización no puede ser un Cero (0)",
                                            "La cotización no puede ser negativa", "La cotización no puede ser negativa"}));
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(guion->mostrados()[i].titulo, "Aviso al operador");
        EXPECT_EQ(guion->mostrados()[i].botones, dlg::vbCritical);
    }
    EXPECT_EQ(c.cotizacion, "2");
    EXPECT_EQ(c.cantidad, "10");  // the rate set by code never reaches the quantity through the keypad
    EXPECT_EQ(c.importe, "20,00");
}

TEST_F(DialogosPago, CancelarDejaLosArgumentos) {
    for (int forma = 0; forma < 2; ++forma) {
        Cotizacion c;
        c.cotizacion = "antes";
        c.importe = "7";
        guion->RespondeModal([&](QDialog& dlg) {
            auto& f = static_cast<FrmCotiz&>(dlg);
            Muestra(f);
            f.TxtCantidad->setText("999");
            if (forma == 0) f.CmdCancelar->click();
            else f.close();
            EXPECT_TRUE(f.Cancelar);
            return f.result();
        });
        EXPECT_FALSE(c.Pide());
        EXPECT_EQ(c.cantidad, "10");
        EXPECT_EQ(c.cotizacion, "antes");
        EXPECT_EQ(c.importe, "7");
        EXPECT_EQ(c.moneda, "2");
    }
}

}  // namespace
