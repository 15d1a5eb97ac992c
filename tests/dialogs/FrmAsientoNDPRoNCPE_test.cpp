// The pending supplier credit note window on the demo company, offscreen with real keys: the
// entry prepared from a return, balanced when a box is left, saved with F2 into its statement
// list, given up with Esc; F5 and the code search; the field checks with their texts; a stored
// entry loaded back for modification and saved again in place of itself.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <deque>

#include "access/Conexion.h"
#include "access/Configuracion.h"
#include "access/ErrorBD.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "common/Captura.h"
#include "dialogs/FrmAsientoNDPRoNCPE.h"
#include "platform/vb/VB.h"
#include "routines/puertos/Consultas.h"
#include "ui/actionbar/UtilKov.h"
#include "ui/codesearch/BusquedaCodigo.h"

namespace {

// Stands in for the lookup window: it opens nothing, notes each search it is asked for and answers
// with the next queued text. Both lists are static because the factory registered in SetUp creates
// the object and the tests hold no pointer to it; they reach its state through the class.
class ConsultasGuionadas : public ::Consultas {
public:
    struct Llamada {
        QString sql, devuelto, where;
    };
    static inline QList<Llamada> llamadas;
    static inline std::deque<QString> respuestas;
    // With a text queued, ValorDevuelto takes the front one and the queue shrinks by one. With an
    // empty queue it stays a null QVariant, which is how a test plays a user who picks nothing.
    void ConsultaSearch(QString sql, QStringList* devueltos, const QString&, const QString&, const QString& where,
                        const QString&, bool, const QString&) override {
        // The call is noted before CampoDevuelto is cleared further down; in the other order
        // devuelto would always be empty.
        llamadas.append({sql, CampoDevuelto, where});
        // Reset first, so that an object serving a second search cannot hand back the answer of
        // the first.
        ValorDevuelto = QVariant();
        if (!respuestas.empty()) {
            ValorDevuelto = respuestas.front();
            respuestas.pop_front();
        }
        CampoDevuelto.clear();
        if (devueltos) devueltos->clear();
    }
};

// Fixture for an entry prepared from a return. It owns one window at a time in w, and the helpers
// act on whatever w points to at that moment, so a test must have called Preparada (or Carga in
// the derived fixture) before using them.
class AsientoNCPE : public BaseDePrueba {
protected:
    // The flag goes in the constructor because GoogleTest builds the fixture before calling SetUp,
    // so BaseDePrueba::SetUp already finds it set.
    AsientoNCPE() { conDemo = true; }
    void SetUp() override {
        BaseDePrueba::SetUp();
        // A skip or fatal failure inside the base SetUp returns from that function alone; without
        // this check the rest would run on a base that was not prepared.
        if (IsSkipped() || HasFatalFailure()) return;
        gUsuarioLogeado = QStringLiteral("DEMO");
        // Padded with blanks to four characters, the same form the stored rows carry in UNEGOCIO;
        // a bare 1 would be a different text.
        gUnegocio = QStringLiteral("   1");
        gCaja = QStringLiteral("1");
        gCantidadDecimales = QStringLiteral("2");
        // The clock is fixed on the day the tests expect (14/12/2026, month 12), so nothing taken
        // from the current time changes between runs.
        vb::FijaAhora(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 15)));
        RegistraConsultas([]() -> std::unique_ptr<::Consultas> { return std::make_unique<ConsultasGuionadas>(); });
        LiberaGConsultas();
        // The static record and queue outlive a test, so calls or unused answers of the previous
        // one would otherwise be counted here.
        ConsultasGuionadas::llamadas.clear();
        ConsultasGuionadas::respuestas.clear();
    }
    void TearDown() override {
        // The window goes before the base is torn down. Left to the destructor of the fixture it
        // would live on past TearDown and be destroyed when what it works with is already gone.
        w.reset();
        LiberaGConsultas();
        BaseDePrueba::TearDown();
    }
    // The window as the return desk prepares it: 1000 without VAT returned to PRO00001.
    FrmAsientoNDPRoNCPE& Preparada(bool ndpr = false) {
        // Assigning to w destroys the previous window, so a reference kept from an earlier
        // Preparada call is dangling from here on.
        w = std::make_unique<FrmAsientoNDPRoNCPE>();
        // The rate must be there before the entry is prepared: for the credit note 1000 plus 21 %
        // puts 1210,00 on the supplier's line. With ndpr true the same call leaves 1000,00 there.
        w->TasaIVA = QStringLiteral("21");
        w->FechaFac = QStringLiteral("14/12/2026");
        // The quotes are part of the value, unlike in gUnegocio.
        w->UnegFac = QStringLiteral("'   1'");
        w->GenerarNDPRoNCPE(ndpr, Currency::DesdeEntero(1000), Currency{}, QStringLiteral("PRO00001"),
                            QStringLiteral("Por Devolucion Remito: 0001 00000012R BULONERA INDUSTRIAL S.A."));
        w->Tc_O = QStringLiteral("RM");
        // The origin key is one run of text: branch 0001, number 00000012, letter R.
        w->Cpte_O = QStringLiteral("000100000012R");
        return *w;
    }
    // Qt gives the keyboard focus to boxes of the active window, so a test that uses Foco or
    // depends on focus events calls this first; the events are processed to let the activation
    // take effect.
    void Muestra() {
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w.get());
        QCoreApplication::processEvents();
    }
    // Moving the focus is also how the tests leave a box: the one that had it loses it, which runs
    // the window's leaving code, including the balancing. A disabled box cannot take the focus, so
    // asking for one fails the expectation here. The window keeps ownership of the returned box.
    QLineEdit* Foco(const QString& campo) {
        QLineEdit* c = w->Caja(campo);
        c->setFocus();
        QCoreApplication::processEvents();
        EXPECT_TRUE(c->hasFocus()) << campo.toStdString();
        return c;
    }
    // Pending events are processed after the key, so that a focus change or a close it causes is
    // done before the test looks at the result.
    void Tecla(QWidget* a, Qt::Key k) {
        QTest::keyClick(a, k);
        QCoreApplication::processEvents();
    }
    // The old script goes first, so the seam never points at a dead one.
    void NuevoGuion() {
        // Assignment alone would build the new script first and run the old destructor last. The
        // new one also starts with no texts, so a test can compare what was said since this call.
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
    }
    bool Grabar() { return w->UtilKov1->GrabarEnabled().toBool(); }
    QString Dif() { return w->lblDif->text(); }
    std::unique_ptr<FrmAsientoNDPRoNCPE> w;
};

TEST_F(AsientoNCPE, PreparadaDesdeLaDevolucion) {
    FrmAsientoNDPRoNCPE& f = Preparada();
    EXPECT_EQ(f.windowTitle(), "Diferencias Pendientes");
    EXPECT_EQ(f.TC, "NCPE");
    EXPECT_EQ(f.CmbTC->count(), 1);
    EXPECT_EQ(f.CmbTC->currentText(), "NC Pendiente");
    EXPECT_FALSE(f.CmbTC->isEnabled());
    EXPECT_EQ(f.LadoProveedor(), "D");
    EXPECT_EQ(f.Texto("SUCURSAL"), "0001");
    // The demo already holds credit note 00000002, so the numbering offers the next one.
    EXPECT_EQ(f.Texto("NUMERO"), "00000003");
    EXPECT_EQ(f.Texto("LETRA"), "X");
    EXPECT_FALSE(f.Caja("NUMERO")->isEnabled());  // the numbering forbids changing it
    EXPECT_EQ(f.Texto("FECHA"), "14/12/2026");
    EXPECT_FALSE(f.Caja("FECHA")->isEnabled());
    EXPECT_EQ(f.Texto("1"), "PRO00001");
    EXPECT_FALSE(f.Caja("1")->isEnabled());
    EXPECT_EQ(f.lblFields[0]->text(), "BULONERA INDUSTRIAL S.A.");
    EXPECT_EQ(f.Texto("2"), "1.4.01");
    EXPECT_EQ(f.lblFields[1]->text(), "MERCADERIAS FERRETERIA");
    EXPECT_EQ(f.Texto("3"), "5.1.04");
    EXPECT_EQ(f.Texto("12"), "1.3.01");
    EXPECT_EQ(f.lblFields[11]->text(), "IVA CREDITO FISCAL");
    EXPECT_EQ(f.Texto("1D"), "1210,00");
    EXPECT_EQ(f.Texto("2H"), "1000,00");
    EXPECT_EQ(f.Texto("12H"), "");
    EXPECT_EQ(f.LblTotalDebe->text(), "1210,00");
    EXPECT_EQ(f.LblTotalHaber->text(), "1000,00");
    EXPECT_EQ(Dif(), "210,00");
    // Blue marks an open difference; it turns black once the difference is 0,00.
    EXPECT_EQ(f.lblDif->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_FALSE(Grabar());
    // After the load the bar offers CONSULTAR and CERRAR only.
    for (const char* boton : {"Nuevo", "Borrar", "Reporte", "Cancelar", "Grabar"})
        EXPECT_FALSE(f.UtilKov1->BotonEnabled(QString::fromLatin1(boton)).toBool()) << boton;
    EXPECT_TRUE(f.UtilKov1->BotonEnabled("Consulta").toBool());
    EXPECT_TRUE(f.UtilKov1->BotonEnabled("Cerrar").toBool());
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(" | ").toStdString();
}

// Compares the tab order of both kinds of entry. In the credit note the lower lines interleave
// accounts with amounts of other lines; in the other kind each line runs account, debit, credit
// from 1 to 12H.
TEST_F(AsientoNCPE, LadoYOrdenDeTabulacion) {
    auto orden = [this] {
        QStringList r;
        // The map sorts by TabIndex, so walking it gives the tab order. Two boxes with the same
        // index would leave just the later one, which is why those inside frmMotivo are left out.
        QMap<int, QString> porTab;
        for (QLineEdit* c : w->txtFields)
            if (c->parentWidget() != w->frmMotivo) porTab.insert(c->property("TabIndex").toInt(), controles::DataField(c));
        for (const QString& campo : porTab) r << campo;
        return r;
    };
    Preparada(false);
    const QStringList d = orden();
    // Takes the 18 boxes after "6H". If "6H" were missing, indexOf would give -1 and the slice
    // would start at the first box, so the comparison would still be made on a wrong list and
    // fail.
    EXPECT_EQ(d.mid(d.indexOf("6H") + 1, 18),
              QStringList({"7H", "8H", "7D", "9H", "8D", "10H", "7", "11H", "9D", "12H", "8", "10D", "9", "11D", "10", "12D",
                           "11", "12"}));
    EXPECT_FALSE(w->Caja("1D")->isEnabled());
    EXPECT_FALSE(w->Caja("1H")->isEnabled());
    // Replaces the window; orden reads w when called, so its next call walks the boxes of the new
    // one.
    Preparada(true);
    EXPECT_EQ(w->LadoProveedor(), "H");
    QStringList h = orden();
    // The slice runs to the end of the list, so the comparison also requires that no box comes
    // after "12H".
    h = h.mid(h.indexOf("1"));
    QStringList linea;
    for (int n = 1; n <= 12; ++n) linea << QString::number(n) << QString::number(n) + "D" << QString::number(n) + "H";
    EXPECT_EQ(h, linea);
    EXPECT_TRUE(w->Caja("1")->isEnabled());
    EXPECT_EQ(w->Texto("1"), "");
    EXPECT_EQ(w->Texto("1H"), "1000,00");
    EXPECT_EQ(w->Texto("2D"), "1000,00");
    EXPECT_TRUE(w->Caja("1D")->isEnabled());
    EXPECT_EQ(FrmAsientoNDPRoNCPE::ColorFondo(w->Caja("1H")), 0xFFFFFF);
}

TEST_F(AsientoNCPE, SalirDeUnaCajaBalanceaYF2Graba) {
    FrmAsientoNDPRoNCPE& f = Preparada();
    Muestra();
    QLineEdit* concepto = Foco("CONCEPTO");
    // The box with the focus is cyan and goes back to white when it is left.
    EXPECT_EQ(FrmAsientoNDPRoNCPE::ColorFondo(concepto), controles::RGB(0, 255, 255));
    // Leaving a header box carries the VAT difference to line 12's credit.
    Foco("3");
    EXPECT_EQ(FrmAsientoNDPRoNCPE::ColorFondo(concepto), 0xFFFFFF);
    EXPECT_EQ(f.Texto("12H"), "210,00");
    EXPECT_EQ(f.LblTotalHaber->text(), "1210,00");
    EXPECT_EQ(Dif(), "0,00");
    EXPECT_EQ(f.lblDif->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_TRUE(Grabar());
    // Leaving again changes nothing.
    Foco("CONCEPTO");
    EXPECT_EQ(f.Texto("12H"), "210,00");

    // F2 goes to the box that has the focus again, with the entry balanced and GRABAR enabled.
    Tecla(concepto, Qt::Key_F2);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(" | ").toStdString();
    // Saving replaces the number shown during entry, 00000003, with this marker, both in the box
    // and in Nro.
    EXPECT_EQ(f.Texto("NUMERO"), "@NNNNNN@");
    EXPECT_EQ(f.suc, "0001");
    EXPECT_EQ(f.Nro, "@NNNNNN@");
    EXPECT_EQ(f.Letra, "X");
    EXPECT_EQ(f.Mes, "12");
    // The entry number comes as text with a leading blank, as " 77" does for a modified entry;
    // comparing it with "3" would fail.
    EXPECT_EQ(f.Asiento, " 3");
    const QStringList filas = f.Sentencias.filter("INSERT INTO MV_ASIENTOS");
    ASSERT_EQ(filas.size(), 3);
    EXPECT_TRUE(filas[0].contains("'PRO00001'") && filas[0].contains("'BULONERA INDUSTRIAL S.A.'"));
    EXPECT_TRUE(filas[2].contains("'ESIVA'"));
    EXPECT_EQ(f.Sentencias.filter("INSERT INTO MV_APLICACION").size(), 1);
    EXPECT_EQ(f.SqlTemp, ncpe::UneSentencias(f.Sentencias));
    // The accounts of lines 2 to 12 are the next entry's defaults, blank ones too.
    EXPECT_EQ(Cfg("NCPE_2"), "1.4.01");
    EXPECT_EQ(Cfg("NCPE_12"), "1.3.01");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE CLAVE = 'NCPE_7'").toInt(), 1);
    // Only the demo's pending credit note is stored.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'NCPE'").toInt(), 3);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'NCPE' AND NUMERO <> '00000002'").toInt(), 0);
}

TEST_F(AsientoNCPE, EscCierraSinScript) {
    FrmAsientoNDPRoNCPE& f = Preparada();
    Muestra();
    // A leftover is planted so that the empty SqlTemp checked below proves Esc cleared it, not
    // merely that nothing had been written.
    f.SqlTemp = QStringLiteral("resto de un intento anterior");
    Tecla(Foco("CONCEPTO"), Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.SqlTemp, "");
    EXPECT_TRUE(f.Sentencias.isEmpty());
}

// CANCELAR empties the entry and leaves the window open with the focus on the letter, which the
// prepared entry had locked.
TEST_F(AsientoNCPE, CancelarVaciaYDejaElFocoEnLaLetra) {
    FrmAsientoNDPRoNCPE& f = Preparada();
    Muestra();
    // If the letter were already enabled, finding it enabled after CANCELAR would prove nothing,
    // so the test stops here.
    ASSERT_FALSE(f.Caja("LETRA")->isEnabled());
    Foco("CONCEPTO");
    f.UtilKov1_click(QStringLiteral("CANCELAR"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Texto("LETRA"), "");
    EXPECT_EQ(f.Texto("CONCEPTO"), "");
    EXPECT_TRUE(f.Caja("LETRA")->isEnabled());
    EXPECT_TRUE(f.Caja("LETRA")->hasFocus());
    EXPECT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" / ").toStdString();
    Captura(f, QStringLiteral("FrmAsientoNDPRoNCPE-cancelar"));
}

// Amount boxes filter while typing. Tracing "1a2,5,3b": the letters are dropped, the first comma
// stays and the second is refused, which leaves 12,53. In "-4.5" the point becomes a comma and the
// leading minus is kept.
TEST_F(AsientoNCPE, TeclasDeImportes) {
    FrmAsientoNDPRoNCPE& f = Preparada();
    Muestra();
    struct Caso {
        const char* campo;
        const char* teclas;
        const char* queda;
    };
    // Line 4 has no account; line 3 does.
    const Caso casos[] = {
        {"4D", "12", ""},       {"4H", "5", ""},          {"3D", "1a2,5,3b", "12,53"}, {"3D", "-4.5", "-4,5"},
        {"3H", "7", ""},  // the debit holds an amount
        {"10D", "9", ""},  {"11H", "9", ""},  {"12D", "9", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        QLineEdit* caja = Foco(QString::fromLatin1(c.campo));
        caja->clear();
        // Set after the focus has moved, because leaving "3D" runs the window's own code on it,
        // and so that this row does not depend on what the previous one left there.
        if (QString::fromLatin1(c.campo) == u"3H") f.Fija("3D", "100");
        QTest::keyClicks(caja, QString::fromLatin1(c.teclas));
        QCoreApplication::processEvents();
        EXPECT_EQ(caja->text(), QString::fromLatin1(c.queda));
    }
    // Backspace is guarded too: the credit of line 3 keeps its amount while the debit has one.
    f.Fija("3D", "");
    QLineEdit* haber = Foco("3H");
    QTest::keyClicks(haber, "8");
    f.Fija("3D", "100");
    // Puts the caret after the 8 with nothing selected, so that an unguarded Backspace would
    // really delete it.
    haber->end(false);
    Tecla(haber, Qt::Key_Backspace);
    EXPECT_EQ(haber->text(), "8");
    // Enter never types: it accepts the box and moves on.
    f.Fija("3D", "");
    haber->clear();
    Foco("3H");
    Tecla(haber, Qt::Key_Return);
    EXPECT_EQ(haber->text(), "");
    EXPECT_FALSE(haber->hasFocus());
}

TEST_F(AsientoNCPE, F5EnUnaCuentaYBusquedaDeCodigo) {
    FrmAsientoNDPRoNCPE& f = Preparada();
    Muestra();
    // The blanks around the code are deliberate: the box must end up with 5.1.04 alone.
    ConsultasGuionadas::respuestas = {QStringLiteral(" 5.1.04 ")};
    QLineEdit* cuenta = Foco("4");
    Tecla(cuenta, Qt::Key_F5);
    ASSERT_EQ(ConsultasGuionadas::llamadas.size(), 1);
    EXPECT_EQ(ConsultasGuionadas::llamadas[0].sql, "ma_cuentas");
    EXPECT_EQ(ConsultasGuionadas::llamadas[0].devuelto, "CODIGO");
    EXPECT_EQ(ConsultasGuionadas::llamadas[0].where, "(( tipovista = '' or tipovista  is null) and titulo = 0) ");
    EXPECT_EQ(f.Texto("4"), "5.1.04");
    EXPECT_EQ(f.lblFields[3]->text(), "DIFERENCIAS DE MERCADERIA");
    EXPECT_FALSE(cuenta->hasFocus());
    // A lookup given up keeps what the box held.
    cuenta = Foco("4");
    f.BusquedaCodigo1->hide();
    // The one queued answer was used by the first F5, so this search returns a null value.
    Tecla(cuenta, Qt::Key_F5);
    EXPECT_EQ(f.Texto("4"), "5.1.04");
    // The code search hands its code to the box that had the focus, validated as by Enter.
    cuenta = Foco("5");
    // Blanks and all, MER leads to account 1.4.01, the same account the validation test gets from
    // typing "mer".
    f.BusquedaCodigo1->codigo = QStringLiteral("  MER ");
    f.BusquedaCodigo1->show();
    f.BusquedaCodigo1_CodigoObtenido();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.Texto("5"), "1.4.01");
    EXPECT_EQ(f.lblFields[4]->text(), "MERCADERIAS FERRETERIA");
    EXPECT_FALSE(f.BusquedaCodigo1->isVisible());
    // F5 on a box without lookup does nothing.
    Tecla(Foco("CONCEPTO"), Qt::Key_F5);
    // The two F5 presses on account 4 are the whole count; neither the code search nor F5 on
    // CONCEPTO adds a call.
    EXPECT_EQ(ConsultasGuionadas::llamadas.size(), 2);
}

TEST_F(AsientoNCPE, ValidacionPorCampo) {
    FrmAsientoNDPRoNCPE& f = Preparada();
    // The reserved case needs all four steps: an account, its reservation for group OTRO, the user
    // in another group, and the lock switched on.
    Ejecuta("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TITULO, DADA_DE_BAJA, MONEDA) VALUES ('9.9.01', 'RESERVADA', 0, 0, '   1')");
    Ejecuta("INSERT INTO MA_CUENTAS_USUARIOS (CUENTA, GRUPOUSER) VALUES ('9.9.01', 'OTRO')");
    Ejecuta("UPDATE TA_USUARIOS SET GRUPO = 'VENTAS' WHERE NOMBRE = 'DEMO'");
    gBloqueoActivo = true;
    struct Caso {
        const char *campo, *texto, *mensaje, *queda;
    };
    // The rows run in order on one window, so each starts from what the earlier ones left. A
    // refused text normally stays in the box, but a blank date is filled again with 14/12/2026,
    // and -5 is refused yet formatted as -5,00. An accepted 57 is padded to eight digits.
    const Caso casos[] = {
        {"5", "NOEXISTE", "Cuenta Inexistente...", "NOEXISTE"},
        {"5", "mer", "", "1.4.01"},
        {"5", "1", "La cuenta ingresada no es imputable.", "1"},
        {"5", "1.1.01", "La cuenta ingresada no puede ser un Medio de Pago.", "1.1.01"},
        {"5", "9.9.01", "La Cuenta: 9.9.01 está reservada.", "9.9.01"},
        {"5", "PRO00001", "La Cuenta: PRO00001 ya esta informada en la linea 1.", "PRO00001"},
        {"5", "", "", ""},
        {"Motivo", "ZZ", "El motivo ingresado es inexistente", "ZZ"},
        {"Motivo", "1", "El motivo ingresado es inexistente", "1"},  // a purchase motive not enabled for it
        {"Motivo", "DV", "", "DV"},
        {"FECHA", "31/02/2026", "La Fecha Ingresada no es válida!!!", "31/02/2026"},
        {"FECHA", "", "Debe informar la fecha del Asiento Contable!!!", "14/12/2026"},
        {"NUMERO", "", "Se requiere un valor numerico", ""},
        {"NUMERO", "57", "", "00000057"},
        {"3D", "-5", "El importe no puede estar en negativo ", "-5,00"},
        {"3D", "12,5", "", "12,50"},
        {"LETRA", "Q", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1=%2").arg(c.campo, c.texto).toStdString());
        // A fresh script for each row, so the texts compared below are those of this row alone.
        NuevoGuion();
        QLineEdit* caja = f.Caja(QString::fromLatin1(c.campo));
        if (QString::fromLatin1(c.campo) == u"LETRA") {
            // The earlier row left 00000057 in the number; the letter is tried with the number the
            // numbering offered.
            f.Fija("NUMERO", "00000003");
            caja->setText(QString::fromLatin1(c.texto));
            f.CampoValida(caja);
            // The letter is checked against the numbering of the type.
            EXPECT_TRUE(f.ErrorValidacion());
            ASSERT_EQ(guion->textos().size(), 1);
            // The message and final text of this row are not compared: one text, whatever it says,
            // is enough.
            continue;
        }
        caja->setText(QString::fromLatin1(c.texto));
        f.CampoValida(caja);
        // The messages hold accented letters in UTF-8; read as Latin-1, like the plain columns,
        // they would not match.
        const QString mensaje = QString::fromUtf8(c.mensaje);
        // An empty message in the table means the text must be accepted, so one column gives both
        // the expected result and the expected text.
        EXPECT_EQ(f.ErrorValidacion(), !mensaje.isEmpty());
        EXPECT_EQ(guion->textos(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
        EXPECT_EQ(caja->text(), QString::fromLatin1(c.queda));
    }
    EXPECT_EQ(f.lblMot->text(), "DEVOLUCION A PROVEEDOR");
}

// Validating the branch pads 1 to 0001 and fills the blank number with 00000003. The letter is
// then accepted while that voucher is free, and refused once a row with the same type, branch,
// number and letter is stored.
TEST_F(AsientoNCPE, PuntoDeVentaYComprobanteYaCargado) {
    FrmAsientoNDPRoNCPE& f = Preparada();
    f.Fija("NUMERO", "");
    f.Fija("SUCURSAL", "1");
    f.CampoValida(f.Caja("SUCURSAL"));
    EXPECT_FALSE(f.ErrorValidacion());
    EXPECT_EQ(f.Texto("SUCURSAL"), "0001");
    EXPECT_EQ(f.Texto("NUMERO"), "00000003");
    f.CampoValida(f.Caja("LETRA"));
    EXPECT_FALSE(f.ErrorValidacion()) << guion->textos().join(" | ").toStdString();
    Ejecuta("INSERT INTO MV_ASIENTOS (FECHA, MES_OPERATIVO, PERIODO, [NUMERO ASIENTO], TIPO_REG, CUENTA, [DEBE-HABER], IMPORTE, "
            "TC, SUCURSAL, NUMERO, LETRA, SECUENCIA) VALUES ('2026-12-01', 12, 2026, 5, 'COM', 'PRO00001', 'D', 10, 'NCPE', "
            "'0001', '00000003', 'X', 1)");
    f.CampoValida(f.Caja("LETRA"));
    EXPECT_TRUE(f.ErrorValidacion());
    EXPECT_EQ(guion->textos().value(0), "El Comprobante ya fue cargado.");
}

TEST_F(AsientoNCPE, DatosValidosSeDetieneEnElPrimerRechazo) {
    FrmAsientoNDPRoNCPE& f = Preparada();
    f.Fija("5", "NOEXISTE");
    f.Fija("8D", "-3");
    EXPECT_FALSE(f.DatosValidos());
    // "8D" (index 28) comes after the account of line 5 (index 22): only the first is told.
    EXPECT_EQ(guion->textos(), QStringList{"Cuenta Inexistente..."});
    // Validating the box would have rewritten -3 as -3,00, as happens with -5 in the field checks.
    // The untouched text shows that checking stopped before it.
    EXPECT_EQ(f.Texto("8D"), "-3");
    f.Fija("5", "");
    f.Fija("8D", "");
    NuevoGuion();
    EXPECT_TRUE(f.DatosValidos()) << guion->textos().join(" | ").toStdString();
}

// Without a register type the preparation tells the user once. Leaving a box and GRABAR then add
// no further text, leave the script empty and store no default accounts.
TEST_F(AsientoNCPE, SinTipoDeRegistroNoSePreparaNada) {
    Ejecuta("UPDATE MA_SUBDIARIOSCOMPROBANTES SET SUBDIARIO = '' WHERE TC = 'NCPE'");
    Ejecuta("INSERT INTO MA_SUBDIARIOS (CODIGO, DESCRIPCION) VALUES ('', 'SIN CODIGO')");
    FrmAsientoNDPRoNCPE& f = Preparada();
    f.txtFields_LostFocus(5);
    f.UtilKov1_click(QStringLiteral("GRABAR"));
    EXPECT_TRUE(f.ErrorValidacion());
    EXPECT_EQ(guion->textos(), QStringList{"No se ha informado El Tipo de Registro que generará el Asiento, corrija esto desde "
                                           "configuración y vuelva a intentarlo"});
    EXPECT_EQ(f.SqlTemp, "");
    EXPECT_TRUE(f.Sentencias.isEmpty());
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE CLAVE = 'NCPE_2'").toInt(), 0);
}

TEST_F(AsientoNCPE, UnaFallaDeLaBaseAlGrabarDejaLaVentanaAbierta) {
    FrmAsientoNDPRoNCPE& f = Preparada();
    Muestra();
    Foco("3");
    Foco("CONCEPTO");
    ASSERT_TRUE(Grabar());
    // Installed once the entry is balanced, so that the failure falls on the reading of the
    // highest entry number during the save and not on the preparation.
    Conexion::FijaGancho([](const Conexion::Sentencia& s) {
        if (s.construida.contains(QLatin1String("MAX([NUMERO ASIENTO])"), Qt::CaseInsensitive))
            throw ExcepcionBD(ErrorPropio(errbd::kViolacionIntegridad, QStringLiteral("lectura rechazada"), 547));
    });
    // The answer is queued beforehand because the error box appears inside the click below, before
    // control returns to the test.
    guion->Responde(dlg::vbAbort);
    f.UtilKov1_click(QStringLiteral("GRABAR"));
    // The hook belongs to the class, not to this test, so it is removed before any assertion that
    // could end the test early and leave it in place.
    Conexion::FijaGancho({});
    EXPECT_TRUE(f.ErrorValidacion());
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.Sentencias.isEmpty());
    EXPECT_EQ(f.SqlTemp, "");
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_TRUE(guion->textos().value(0).contains("lectura rechazada")) << guion->textos().join(" | ").toStdString();
}

// Stores an entry row by row and loads it for modification. Its voucher 00000009 and entry number
// 77 differ from the demo's 00000002 and from the next entry number, 3, so the counts can tell
// them apart.
class AsientoGuardado : public AsientoNCPE {
protected:
    // importe and estado go into the SQL without quotes, as numbers. The last arg call fills %3 to
    // %6 in a single pass. The motive is stored padded as 'DV  ', and the window must show it as
    // DV.
    void Fila(int secuencia, const char* cuenta, const char* lado, const char* importe, const char* cai = "",
              const char* estado = "2") {
        Ejecuta(QStringLiteral("INSERT INTO MV_ASIENTOS (FECHA, UNEGOCIO, [NUMERO ASIENTO], MES_OPERATIVO, PERIODO, CUENTA, "
                               "SECUENCIA, [DEBE-HABER], IMPORTE, TC, SUCURSAL, NUMERO, LETRA, TIPO_REG, DETALLE, NROCAI, "
                               "CABCUENTA, IDMOTIVO, ESTADO) VALUES ('2026-12-14', '   1', 77, 12, 2026, '%1', %2, '%3', %4, "
                               "'NCPE', '0001', '00000009', 'X', 'COM', 'Dev. stock', '%5', 'PRO00001', 'DV  ', %6)")
                    .arg(QString::fromLatin1(cuenta))
                    .arg(secuencia)
                    .arg(QString::fromLatin1(lado), QString::fromLatin1(importe), QString::fromLatin1(cai),
                         QString::fromLatin1(estado)));
    }
    // Destroys the window of an earlier call, so references to that one must not be used again.
    // The key joins branch 0001, number 00000009 and letter X. The rows have to be inserted before
    // the call, since the load reads them.
    FrmAsientoNDPRoNCPE& Carga() {
        w = std::make_unique<FrmAsientoNDPRoNCPE>();
        w->CargarParaModificar(QStringLiteral("NCPE"), QStringLiteral("000100000009X"));
        return *w;
    }
};

TEST_F(AsientoGuardado, FilasALineasPorPosicion) {
    struct Caso {
        const char* nombre;
        std::vector<std::tuple<const char*, const char*, const char*, const char*>> filas;  // account, side, amount, CAI
        std::map<QString, QString> cajas;
        int avisos;
    };
    const std::vector<Caso> casos = {
        {"proveedor, mercaderia, iva",
         {{"PRO00001", "D", "1210", ""}, {"1.4.01", "H", "1000", ""}, {"1.3.01", "H", "210", "ESIVA"}},
         {{"1", "PRO00001"}, {"1D", "1210"}, {"2", "1.4.01"}, {"2H", "1000"}, {"12", "1.3.01"}, {"12H", "210"}},
         0},
        {"iva en medio y en minusculas",
         {{"PRO00001", "D", "1210", ""}, {"1.3.01", "H", "210", "esiva"}, {"1.4.01", "H", "1000", ""}},
         {{"1D", "1210"}, {"12H", "210"}, {"3", "1.4.01"}, {"3H", "1000"}, {"2", "1.4.01"}, {"2H", ""}},
         0},
        {"lado desconocido",
         {{"PRO00001", "D", "1210", ""}, {"1.4.01", "X", "1000", ""}},
         {{"1D", "1210"}, {"2D", ""}, {"2H", ""}},
         1},
    };
    // Lines no row fills keep the defaults of the load ("NCPE_H2" on line 2).
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case stores the same voucher again, so the rows of the previous one have to go
        // first.
        Ejecuta("DELETE FROM MV_ASIENTOS");
        // Notices come up during the load, so the new script has to be in place before Carga.
        NuevoGuion();
        int s = 0;
        for (const auto& [cuenta, lado, importe, cai] : c.filas) Fila(++s, cuenta, lado, importe, cai);
        FrmAsientoNDPRoNCPE& f = Carga();
        for (const auto& [campo, texto] : c.cajas) EXPECT_EQ(f.Texto(campo), texto) << campo.toStdString();
        EXPECT_EQ(guion->textos().size(), c.avisos) << guion->textos().join(" | ").toStdString();
        EXPECT_TRUE(f.ModificandoAsiento());
        EXPECT_EQ(f.TC, "NCPE");
        EXPECT_EQ(f.AstNumero, "77");
        EXPECT_EQ(f.ProveedorAsiento(), "PRO00001");
        EXPECT_EQ(f.LadoProveedor(), "D");
        EXPECT_EQ(f.dpdEstadoNuevo->currentIndex(), 2);
        EXPECT_EQ(f.Texto("Motivo"), "DV");
        // The voucher's identity is locked while its content can be edited. On the supplier's line
        // the side that holds the amount is enabled and white, the other disabled and grey.
        EXPECT_FALSE(f.Caja("SUCURSAL")->isEnabled());
        EXPECT_TRUE(f.Caja("CONCEPTO")->isEnabled());
        EXPECT_TRUE(f.Caja("1D")->isEnabled());
        EXPECT_EQ(FrmAsientoNDPRoNCPE::ColorFondo(f.Caja("1D")), 0xFFFFFF);
        EXPECT_FALSE(f.Caja("1H")->isEnabled());
        EXPECT_EQ(FrmAsientoNDPRoNCPE::ColorFondo(f.Caja("1H")), 0xE0E0E0);
    }
}

TEST_F(AsientoGuardado, MasDeDoceFilasNoPisanOtraLinea) {
    int s = 0;
    // Row 1 is the supplier with 1100 in debit; rows 2 to 12 are eleven credits of 100, which
    // balance it.
    for (int i = 1; i <= 12; ++i) Fila(++s, i == 1 ? "PRO00001" : "5.1.04", i == 1 ? "D" : "H", i == 1 ? "1100" : "100");
    Fila(++s, "1.3.01", "H", "0", "ESIVA");
    Fila(++s, "1.4.01", "H", "55");
    FrmAsientoNDPRoNCPE& f = Carga();
    // The twelfth ordinary row meets the VAT row on line 12, the fourteenth has no line.
    EXPECT_EQ(guion->textos().size(), 2) << guion->textos().join(" | ").toStdString();
    EXPECT_EQ(f.Texto("12"), "1.3.01");
    EXPECT_EQ(f.Texto("12H"), "0");
    EXPECT_EQ(f.Texto("11H"), "100");
    for (const QString& t : guion->textos()) EXPECT_TRUE(t.startsWith("La fila ")) << t.toStdString();
}

TEST_F(AsientoGuardado, SinFilasYLadoH) {
    FrmAsientoNDPRoNCPE& f = Carga();
    EXPECT_TRUE(f.ModificandoAsiento());
    EXPECT_EQ(f.LadoProveedor(), "");
    EXPECT_TRUE(f.Caja("1D")->isEnabled());
    EXPECT_EQ(FrmAsientoNDPRoNCPE::ColorFondo(f.Caja("1D")), 0xE0E0E0);
    EXPECT_FALSE(f.Caja("1H")->isEnabled());
    Fila(1, "PRO00001", "H", "1000");
    // This load destroys the window behind f, so the checks from here on go through g.
    FrmAsientoNDPRoNCPE& g = Carga();
    EXPECT_EQ(g.LadoProveedor(), "H");
    EXPECT_TRUE(g.Caja("1H")->isEnabled());
    EXPECT_EQ(FrmAsientoNDPRoNCPE::ColorFondo(g.Caja("1H")), 0xFFFFFF);
    EXPECT_EQ(FrmAsientoNDPRoNCPE::ColorFondo(g.Caja("1D")), 0xE0E0E0);
    EXPECT_EQ(g.Texto("1H"), "1000");
}

TEST_F(AsientoGuardado, ModificadoSeReemplazaSinDuplicar) {
    Fila(1, "PRO00001", "D", "1210");
    Fila(2, "1.4.01", "H", "1000");
    Fila(3, "1.3.01", "H", "210", "ESIVA");
    Ejecuta("INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, "
            "LETRA_ORIGEN, IMPORTE) VALUES ('PRO00001', 'NCPE', '0001', '00000009', 'X', 'RM', '0001', '00000012', 'R', 1210)");
    FrmAsientoNDPRoNCPE& f = Carga();
    // The load receives just the type and the key of the voucher, so the origin and the rate are
    // given here before saving.
    f.Tc_O = QStringLiteral("RM");
    f.Cpte_O = QStringLiteral("000100000012R");
    f.TasaIVA = QStringLiteral("21");
    f.Fija("CONCEPTO", "Dev. O'Brien");
    // The rows were stored with state 2; changing it to 3 lets the count below tell rewritten rows
    // from old ones left behind.
    f.dpdEstadoNuevo->setCurrentIndex(3);
    f.UtilKov1_click(QStringLiteral("GRABAR"));
    ASSERT_FALSE(f.ErrorValidacion()) << guion->textos().join(" | ").toStdString();
    // A modified entry keeps its own number instead of taking the next one.
    EXPECT_EQ(f.Asiento, " 77");
    // Saving only lists the statements, so the test runs them itself, in their order, to see the
    // effect on the tables. Blank entries are skipped.
    for (const QString& s : f.Sentencias)
        if (!s.isEmpty()) Ejecuta(s);
    // Three lines replaced, beside the three of the demo's pending credit note.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'NCPE'").toInt(), 6);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'NCPE' AND [NUMERO ASIENTO] = 77 AND ESTADO = 3").toInt(), 3);
    // The apostrophe of O'Brien is dropped from the stored text.
    EXPECT_EQ(Valor("SELECT DETALLE FROM MV_ASIENTOS WHERE TC = 'NCPE' AND SECUENCIA = 1 AND [NUMERO ASIENTO] = 77").toString(), "Dev. OBrien");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MV_APLICACION WHERE TC = 'NCPE'").toInt(), 1);
}

TEST_F(AsientoNCPE, FotoDeLaVentana) {
    Preparada();
    Muestra();
    Foco("3");
    Captura(*w, QStringLiteral("FrmAsientoNDPRoNCPE"));
    EXPECT_EQ(w->Texto("12H"), "210,00");
}

}  // namespace
