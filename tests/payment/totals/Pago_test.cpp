// Payment lines of the totals window on the demo database: the means, amount, clearing, number,
// bank and due-date cells, cheques in portfolio, perceptions and retentions, the card terminal
// behind a scripted device, and typing into the grid with real keys (offscreen).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QComboBox>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <vector>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "payment/totals/BasePago.h"
#include "lines/FlexGrid.h"
#include "payment/means/FrmCotiz.h"
#include "payment/means/FrmCuotas.h"
#include "payment/means/FrmDatosTarjeta.h"
#include "payment/means/GrillaMediosPago.h"
#include "payment/totals/FrmCargaPercepciones.h"
#include "payment/totals/FrmMvVentasTotales.h"
#include "platform/controles/Controles.h"
#include "platform/utilidades/Utilidades.h"
#include "routines/ModFormatos.h"
#include "routines/puertos/Consultas.h"

namespace {

using literales::D;
// Converts from UTF-8 explicitly, so accented captions such as "Artículos" compare correctly
// against the window's texts. A null pointer gives a null QString, which compares equal to an
// empty one.
QString Q(const char* t) { return QString::fromUtf8(t); }

// Fixture for the payment lines. A test builds a window with Ventana, puts a code into a line with
// Linea, validates one cell with Celda and reads the grid back with C. Dialogs and message boxes
// go through the scripted guion of the base, so a test must queue its modal answers before the
// call that opens them.
class Pago : public BasePago {
protected:
    // Some tests register their own lookup class. The registration is cleared and LiberaGConsultas
    // called before the base teardown, so that a fake lookup does not reach the next test.
    void TearDown() override {
        RegistraConsultas({});
        LiberaGConsultas();
        BasePago::TearDown();
    }
    // A window loaded with a documents total, its payment grid of `lineas` empty lines.
    std::unique_ptr<FrmMvVentasTotales> Ventana(const char* debitos = "1000", int lineas = 1) {
        // The window is loaded but not shown, which is enough for tests that call its methods
        // directly. Form_Load comes first and the total is written over it afterwards, in pTotal
        // and in the documents box, so both hold the same figure.
        auto w = std::make_unique<FrmMvVentasTotales>();
        w->Form_Load();
        w->pTotal = D(debitos);
        w->TxtTotDebitos->setText(Q(debitos));
        // Row 0 is the heading, hence one row more than the payment lines: two lines give Rows()
        // == 3, and the lines are numbered from 1.
        w->MSFlexGrid2->SetRows(lineas + 1);
        for (int r = 1; r <= lineas; ++r) w->BlanqueaFila(w->MSFlexGrid2, r, 0);
        w->MSFlexGrid2->SetRow(1);
        return w;
    }
    // Validates a cell of a line as the editor does; the refusal's text, empty when accepted.
    QString Celda(FrmMvVentasTotales& w, int fila, int col, const QString& texto) {
        FlexGrid* g = w.MSFlexGrid2;
        // The cell must be current before TextPropiedades prepares the editor for its column, and
        // the text goes in last, so that the preparation cannot replace it.
        g->SetRow(fila);
        g->SetCol(col);
        w.TextPropiedades(w.txtEdit2, col);
        w.txtEdit2->setText(texto);
        // Messages pile up for the whole test. Counting them before the validation proves that the
        // refusal showed a box of its own, and that the text returned is not left over from an
        // earlier step.
        const int antes = int(guion->mostrados().size());
        w.CampoValida(w.txtEdit2);
        // Acceptance is judged by mErrorValidacion and not by the boxes: a cell may show a warning
        // and still be accepted, and then this returns empty. Tests that care about such a warning
        // look for it in guion->textos().
        if (!w.mErrorValidacion) return {};
        EXPECT_GT(guion->mostrados().size(), antes);
        // The guard keeps last() from running on an empty list when the expectation above has
        // already failed.
        return guion->mostrados().isEmpty() ? QString() : guion->mostrados().last().texto;
    }
    static QString C(FrmMvVentasTotales& w, int fila, int col) { return w.MSFlexGrid2->TextMatrix(fila, col); }
    // A payment line: its code, as the quick entry leaves it.
    static void Linea(FrmMvVentasTotales& w, int fila, const char* codigo) {
        // Writes the code straight into the cell without validating it, so description, currency
        // and card data stay as they were. Tests that need those cells filled go through Celda
        // instead.
        w.MSFlexGrid2->SetTextMatrix(fila, colmp::Cuenta, Q(codigo));
    }
    // Inserts one accounting entry that carries a cheque. The number is given as serie, hyphen and
    // number ("A-1002"), and the bank is padded on the left to four characters ("   7"). `propio`
    // is 1 for a cheque of the company's own and 0 for one received; without `origen` the
    // originating account is stored as NULL.
    void Asiento(const char* cuenta, const char* dh, const char* banco, const char* numero, const char* importe, int propio,
                 const char* origen = nullptr) {
        // The counter is static, so entries get different numbers in the whole run, 800001 for the
        // first, even when several tests insert one.
        static int n = 0;
        ++n;
        // The seven texts are replaced in one pass, so a percent sign inside a value is not taken
        // for a placeholder; the second arg() then fills the remaining %8. The quotes around
        // `origen` come with its value, because NULL has to stand unquoted.
        Ejecuta(QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, \"numero asiento\", "
                               "SECUENCIA, PERIODO, FECHA, VENCIMIENTO, \"debe-haber\", IMPORTE, CUENTAORIGEN, IDBANCO, "
                               "NROCOMPROBANTEBANCARIO, CHPROPIO, CLEARING, ESTADO) VALUES ('RC', '0001', '%1', 'X', '%2', 12, "
                               "%1, 1, 2026, '2026-12-01 00:00:00', '2026-12-20 00:00:00', '%3', %4, %5, '%6', '%7', %8, 48, 0)")
                    .arg(QString::number(800000 + n), Q(cuenta), Q(dh), Q(importe),
                         origen ? QStringLiteral("'%1'").arg(Q(origen)) : QStringLiteral("NULL"), Q(banco), Q(numero))
                    .arg(propio));
    }
};

// ---- the means of a line ----

struct CasoCuenta {
    const char* nombre;
    const char* codigo;
    // Runs after the window is built and before the code is validated. An empty function means the
    // case needs no preparation.
    std::function<void(FrmMvVentasTotales&)> prepara;
    // Compared as a prefix, because some refusals go on with the list of possible means, which
    // depends on the data.
    QString mensaje;                        // refusal, empty when accepted
    std::map<int, QString> celdas;          // column -> text (trimmed compare)
};

// Validates the code cell for different classes of means: cash, bank account, card that asks no
// data, account without means, code not allowed for the user's group, empty and unknown code. The
// cases share one database, so their order matters once one of them inserts a row.
TEST_F(Pago, CuentaDeLaLineaPorClase) {
    // A card whose NOPIDEDATOSTARJETA is NULL instead of 1. Its description is written, but
    // neither the default card data nor the balance is, unlike the NA card, whose case expects "1"
    // in the data cells and 1000 as amount.
    Ejecuta("INSERT INTO MA_CUENTAS (CODIGO, CODIGOOPCIONAL, DESCRIPCION, TIPOVISTA, TITULO, DADA_DE_BAJA, MEDIODEPAGO, "
            "MONEDA, NOPIDEDATOSTARJETA) VALUES ('1.1.04.09', 'CB9', 'TARJETA SIN DATOS', NULL, 0, 0, 'TJ', '   1', NULL)");
    // An account that exists and has a code but an empty MEDIODEPAGO: it has to be refused as not
    // authorised and not reported as an unknown code.
    Ejecuta("INSERT INTO MA_CUENTAS (CODIGO, CODIGOOPCIONAL, DESCRIPCION, TIPOVISTA, TITULO, DADA_DE_BAJA, MEDIODEPAGO, "
            "MONEDA) VALUES ('1.1.99', 'SM', 'SIN MEDIO', NULL, 0, 0, '', '   1')");
    // The amount a card proposes is the total less what is already collected: 1000 - 250 = 750. A
    // line that already has an amount, 300 in its case, keeps it.
    const std::vector<CasoCuenta> casos = {
        {"efectivo", "EF", {}, {}, {{1, "CAJA PESOS"}, {15, "EF"}, {16, "1"}, {17, "1"}, {2, ""}, {7, ""}}},
        {"cuenta bancaria con su banco", "BG", {}, {}, {{1, "BANCO GALICIA CTA CTE"}, {15, "CH"}, {2, "7"}}},
        {"tarjeta que no pide datos toma el saldo", "NA", {}, {},
         {{9, "1"}, {10, "1"}, {12, "1"}, {13, "1"}, {7, "1000"}, {15, "TJ"}}},
        {"tarjeta con importe lo conserva", "NA", [](FrmMvVentasTotales& w) { w.MSFlexGrid2->SetTextMatrix(1, 7, "300"); }, {},
         {{7, "300"}, {13, "1"}}},
        {"el saldo descuenta lo cobrado", "NA", [](FrmMvVentasTotales& w) { w.TxtTotCobrado->setText("250"); }, {},
         {{7, "750"}}},
        {"tarjeta sin la marca de datos no toca la linea", "CB9", {}, {}, {{9, ""}, {13, ""}, {7, ""}, {1, "TARJETA SIN DATOS"}}},
        {"cuenta sin medio de pago", "SM", {}, Q("No esta Autorizado para utilizar este Medio de Pago"), {{1, ""}}},
        {"medio fuera de los del grupo", "VI",
         [this](FrmMvVentasTotales&) {
             // From here on the user's group has a list of its own means, so VI is refused. The
             // row stays for the cases that follow: "medio del grupo" passes with the restriction
             // in force, and cases that need an unrestricted card must stand before this one.
             Ejecuta(QStringLiteral("INSERT INTO MA_CUENTAS_USUARIOS (GRUPOUSER, CUENTA) VALUES (%1, '1.1.06')")
                         .arg(gDB().SQLValue(gUsuarioLogeado)));
         },
         Q("No esta Autorizado para utilizar este Medio de Pago"), {{1, ""}}},
        {"medio del grupo", "EF", {}, {}, {{1, "CAJA PESOS"}}},
        {"codigo vacio lista los medios", "", {}, Q("Debe informar el Medio de Pago\r"), {}},
        {"codigo desconocido", "ZZZ", {}, Q("Tipo de Movimiento Incorrecto!!!\r\rPosibles Valores:\r"), {{1, ""}}},
    };
    for (const CasoCuenta& c : casos) {
        auto w = Ventana();
        // Calling an empty std::function throws, so the case is asked first whether it has a
        // preparation.
        if (c.prepara) c.prepara(*w);
        const QString m = Celda(*w, 1, colmp::Cuenta, Q(c.codigo));
        // An accepted case needs equality: any text starts with an empty string, so the prefix
        // test alone would let an unexpected refusal pass.
        if (c.mensaje.isEmpty()) EXPECT_EQ(m, QString()) << c.nombre;
        else EXPECT_TRUE(m.startsWith(c.mensaje)) << c.nombre << " " << m.toStdString();
        // The cells are checked after refusals too; there {1, ""} proves that a refused code
        // leaves no description behind.
        for (const auto& [col, texto] : c.celdas) EXPECT_EQ(C(*w, 1, col).trimmed(), texto) << c.nombre << " col " << col;
    }
    // The list names every means with its code, one per line.
    auto w = Ventana();
    const QString m = Celda(*w, 1, colmp::Cuenta, QString());
    EXPECT_TRUE(m.contains(Q("EF: CAJA PESOS\r\n"))) << m.toStdString();
    EXPECT_TRUE(m.contains(Q("VI: TARJETA VISA\r\n")));
    EXPECT_EQ(guion->mostrados().last().titulo, Q("Aviso al operador!!"));
}

// The demo names its three line sections, so the totals window's subtotal rows have captions.
TEST_F(Pago, FilasDeSubtotalesConLosNombresDeLaEmpresa) {
    // The captions are set during Form_Load, so they can be read without showing the window.
    auto w = Ventana();
    EXPECT_EQ(w->lbldescServicios->text(), Q("Servicios"));
    EXPECT_EQ(w->lbldescArticulos->text(), Q("Artículos"));
    EXPECT_EQ(w->LblOtrosConceptos->text(), Q("Otros Conceptos"));
}

// The demo's rate settings are written with a point ("10.5"); every rate box shows its rate in
// the program's own format, the surcharge beside the first rate as a clerk reads them both.
TEST_F(Pago, TasasConLaMarcaDecimalDelPrograma) {
    // Condition "1" carries no surcharge and shows 0,00, while "2" and "6" show 10,50; the first
    // rate is 21,00 in the three cases.
    struct Caso {
        const char* condicion;  // the customer's VAT condition
        const char* tasa;
        const char* recargo;
    } casos[] = {{"1", "21,00", "0,00"}, {"2", "21,00", "10,50"}, {"6", "21,00", "10,50"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.condicion);
        // Built by hand and not with Ventana, because the VAT condition and the second rate have
        // to be in place before Form_Load fills the boxes.
        FrmMvVentasTotales w;
        w.pCondicionIVA = Q(c.condicion);
        // The second rate is handed over twice, as a text with a point and as an amount; its box
        // must still read "10,50", with a comma and two decimals.
        w.pAlicIVA2 = Q("10.5");
        w.pImporteIVA2 = D("10.5");
        w.Form_Load();
        EXPECT_EQ(w.Campo(Q("AlicIva"))->text(), Q(c.tasa));
        EXPECT_EQ(w.Campo(Q("AlicIVARec"))->text(), Q(c.recargo));
        EXPECT_EQ(w.Campo(Q("AlicIVA2"))->text(), Q("10,50"));
    }
}

TEST_F(Pago, SinCuentasDeMediosDePago) {
    // With no account left as a means of payment, the message says that none is defined, even
    // though the code typed is unknown as well. This tells a missing setup apart from a mistyped
    // code.
    Ejecuta("UPDATE MA_CUENTAS SET MEDIODEPAGO = NULL");
    auto w = Ventana();
    EXPECT_EQ(Celda(*w, 1, colmp::Cuenta, "ZZ"), Q("No se ha definido las cuentas a utilizar para medios de Pago"));
}

TEST_F(Pago, AceptandoLaTarjetaSoloCompletaSusDatos) {
    auto w = Ventana();
    Linea(*w, 1, "VI");
    // While the window is accepting, validating a card code must not open the instalments dialog;
    // it just fills the empty card cells with "1".
    w->mAceptando = true;
    EXPECT_EQ(Celda(*w, 1, colmp::Cuenta, "VI"), QString());
    for (int col : {9, 10, 12, 13}) EXPECT_EQ(C(*w, 1, col), "1");
    EXPECT_EQ(C(*w, 1, colmp::Descripcion), QString());  // nothing else is written
    EXPECT_EQ(C(*w, 1, colmp::Cotizacion), QString());
    // Filled cells survive the second pass: just empties are completed, so accepting twice does
    // not wipe what the clerk typed. The "x" shows that the content itself is not judged here.
    w->MSFlexGrid2->SetTextMatrix(1, 9, "4509");
    w->MSFlexGrid2->SetTextMatrix(1, 13, "x");
    EXPECT_EQ(Celda(*w, 1, colmp::Cuenta, "VI"), QString());
    EXPECT_EQ(C(*w, 1, 13), "x");
    // A dialog opened without a queued answer would be counted here, so zero proves that none was
    // asked for.
    EXPECT_EQ(guion->faltantes(), 0);  // no dialog opened
}

TEST_F(Pago, PlanConRecargoYSolicitudDeCredito) {
    // The account of the VI card is named as the one for credit requests. That is what makes the
    // window raise esSolicitudCredito and keep the instalments and the amount of the chosen plan.
    Ajuste("CtaSolicitudCredito", "1.1.04.01");
    auto w = Ventana("1000");
    w->MSFlexGrid2->SetTextMatrix(1, colmp::Importe, "1000");
    w->MSFlexGrid2->SetTextMatrix(1, colmp::SocioNro, "4509");
    QString total, socio;
    // Runs while the instalments dialog is open. It copies what the dialog received into locals,
    // since the dialog cannot be relied on afterwards, then picks a plan and accepts. The cast
    // relies on FrmCuotas being the dialog that this step opens.
    guion->RespondeModal([&](QDialog& d) {
        auto& f = static_cast<FrmCuotas&>(d);
        total = f.TxtFields(3)->text();
        socio = f.TxtFields(4)->text();
        f.TxtFields(0)->setText("3");
        // Setting the text does not validate it, so the box's validation is called by hand before
        // accepting, as leaving the box would do.
        f.CampoValida(f.TxtFields(0));
        f.cmdAceptar_Click();
        return 1;
    });
    EXPECT_EQ(Celda(*w, 1, colmp::Cuenta, "VI"), QString());
    EXPECT_EQ(total, "1000");
    EXPECT_EQ(socio, "4509");
    // A surcharged plan is marked in the observations with "@" and the surcharge. With 3
    // instalments on 1000 the surcharge is 100, so the mark is "@100" and the amount becomes 1000
    // + 100 = 1100. Other validations recognise the line by this mark.
    EXPECT_EQ(C(*w, 1, colmp::Observaciones), "@100");
    EXPECT_EQ(C(*w, 1, colmp::Cuotas), "3");
    EXPECT_EQ(C(*w, 1, colmp::Importe), "1100");
    EXPECT_EQ(C(*w, 1, colmp::SocioNro), "4509");
    EXPECT_EQ(C(*w, 1, colmp::CuponNro), "1");
    // The amount box of the quick entry follows the amount of the line and has to show the
    // surcharged figure.
    EXPECT_EQ(w->TxtAux2->text(), "1100");
    EXPECT_TRUE(w->esSolicitudCredito);
    EXPECT_EQ(w->scCuotas, 3);
    EXPECT_EQ(w->scImporte, D("1100"));
    // Another means afterwards is no credit request.
    EXPECT_EQ(Celda(*w, 1, colmp::Cuenta, "EF"), QString());
    // The flag belongs to the last means validated. Left raised, it would turn a cash payment into
    // a credit request.
    EXPECT_FALSE(w->esSolicitudCredito);
}

TEST_F(Pago, PlanCanceladoOSinRecargoNoCambiaLaLinea) {
    auto w = Ventana("1000");
    w->MSFlexGrid2->SetTextMatrix(1, colmp::Importe, "400");
    // Cancelling the plan does not refuse the card: the code is accepted, the amount stays at 400
    // and no surcharge mark is written.
    guion->RespondeModal([](QDialog& d) {
        static_cast<FrmCuotas&>(d).cmdCancelar_Click();
        return 0;
    });
    EXPECT_EQ(Celda(*w, 1, colmp::Cuenta, "VI"), QString());
    EXPECT_EQ(C(*w, 1, colmp::Importe), "400");
    EXPECT_EQ(C(*w, 1, colmp::Observaciones), QString());
    EXPECT_EQ(w->TxtAux2->text(), "400");
    // Plans all without surcharge: no dialog at all.
    Ejecuta("UPDATE TA_MONEDAS_BILLETE SET RECARGO = 0");
    // This line starts without an amount, so it takes the whole total of 1000.
    auto w2 = Ventana("1000");
    EXPECT_EQ(Celda(*w2, 1, colmp::Cuenta, "VI"), QString());
    EXPECT_EQ(C(*w2, 1, colmp::Importe), "1000");
    // Both counters are needed: no answer left over means that the first window did open its
    // dialog, and none missing means that the second opened nothing.
    EXPECT_EQ(guion->pendientes(), 0);
    EXPECT_EQ(guion->faltantes(), 0);
}

TEST_F(Pago, VerCuotasLimitaAlTotalYTomaElFaltante) {
    // The amount offered to the dialog is the balance, cut to the document's total: 5000 becomes
    // 1000 and the balance itself is lowered with it. With a zero balance it is read from the
    // "Faltante" caption, thousands point included, and then the total does not limit it: 1250,50
    // is offered on a document of 1000.
    struct Caso {
        const char* faltante;  // caption of the change label
        const char* saldo;
        const char* esperado;  // the dialog's amount to charge
        const char* saldoDespues;
    };
    for (const Caso& c : {Caso{"Faltante: 150,00", "0", "150", "0"}, Caso{"Faltante: 150,00", "90", "90", "90"},
                          Caso{"Su vuelto: 0", "5000", "1000", "1000"}, Caso{"Faltante: 1.250,50", "0", "1250,5", "0"}}) {
        auto w = Ventana("1000");
        w->lblVuelto->setText(Q(c.faltante));
        QString tjt;
        guion->RespondeModal([&](QDialog& d) {
            tjt = static_cast<FrmCuotas&>(d).TxtFields(3)->text();
            return 0;
        });
        // Recognisable values go into the arguments that VerCuotas can change, so that a cancelled
        // dialog that still wrote its results would show.
        int cuotas = 7;
        Currency importe = D("1"), recargo = D("2"), saldo = D(c.saldo);
        QString s = "s", cu = "c", a = "a";
        w->VerCuotas("1.1.04.01", cuotas, importe, recargo, saldo, s, cu, a);
        EXPECT_EQ(tjt, Q(c.esperado)) << c.faltante << " " << c.saldo;
        // The cut of the balance is made even though the dialog is cancelled; the other arguments
        // checked here keep their values.
        EXPECT_EQ(saldo, D(c.saldoDespues));
        EXPECT_EQ(cuotas, 7);  // cancelled: kept
        EXPECT_EQ(recargo, D("2"));
    }
}

TEST_F(Pago, MonedaExtranjeraPideCotizacion) {
    // The US code is accepted whether the rate dialog is confirmed or cancelled, and the currency
    // cell gets 2 both times. Only the rate and the amount depend on the answer.
    for (bool acepta : {true, false}) {
        auto w = Ventana();
        QString fecha;
        guion->RespondeModal([&](QDialog& d) {
            auto& f = static_cast<FrmCotiz&>(d);
            fecha = f.FechaAsiento;
            if (!acepta) {
                f.cmdCancelar_Click();
                return 0;
            }
            // Three units at 1000 make 3000. The three boxes are filled by hand so that they agree
            // with each other before OK is pressed.
            f.TxtCotiz->setText("1000");
            f.TxtCantidad->setText("3");
            f.TxtImporte->setText("3000");
            f.cmdOK_Click();
            return 1;
        });
        EXPECT_EQ(Celda(*w, 1, colmp::Cuenta, "US"), QString());
        EXPECT_FALSE(fecha.isEmpty());
        EXPECT_EQ(C(*w, 1, colmp::Moneda).trimmed(), "2");
        if (acepta) {
            EXPECT_EQ(C(*w, 1, colmp::Cotizacion), "1000");
            // The exact amount is left open; what is required is that there is one and that the
            // quick entry box shows the same text.
            EXPECT_FALSE(C(*w, 1, colmp::Importe).isEmpty());
            EXPECT_EQ(w->TxtAux2->text(), C(*w, 1, colmp::Importe));
        } else {
            // After cancelling, the rate falls back to 1 and the amount stays empty, so the line
            // is left with a code and nothing to collect.
            EXPECT_EQ(C(*w, 1, colmp::Cotizacion), "1");
            EXPECT_EQ(C(*w, 1, colmp::Importe), QString());
        }
    }
}

// ---- amount, clearing, number, bank and due date ----

struct CasoCelda {
    const char* nombre;
    const char* codigo;  // the line's means
    int col;
    const char* texto;
    // Compared whole, unlike in CasoCuenta, so a change of a single character in a message fails
    // the case.
    QString mensaje;
    std::map<int, QString> celdas;
};

TEST_F(Pago, CeldasDeUnaVenta) {
    // Some cases come in pairs around a limit. With the document dated 14/12/2026, a due date of
    // the 13th is refused and the 14th is accepted. A clearing of 72 passes and 50 does not,
    // though both are numbers. Bank, number and due date may be empty on a cash line but not on a
    // cheque line.
    const std::vector<CasoCelda> casos = {
        {"importe vacio", "EF", colmp::Importe, "", Q("Debe informar el Importe"), {{7, ""}}},
        {"importe con letras", "EF", colmp::Importe, "12a", Q("Campo Importe: Se requiere un valor numerico"), {{7, ""}}},
        {"guion en el medio", "EF", colmp::Importe, "1-2", Q("Campo Importe: Se requiere un valor numerico"), {}},
        {"vuelto negativo", "EF", colmp::Importe, "-50", {}, {{7, "-50"}}},
        {"importe", "EF", colmp::Importe, "125,5", {}, {{7, "125,5"}}},
        {"clearing valido", "CH", colmp::Clearing, "72", {}, {}},
        {"clearing fuera de la lista", "CH", colmp::Clearing, "50", Q("Campo Clearing: Valor incorrecto"), {}},
        {"clearing con letras", "CH", colmp::Clearing, "x", Q("Campo Clearing: Se requiere un valor numerico"), {}},
        {"clearing vacio sin banco", "CH", colmp::Clearing, "", {}, {{8, ""}}},
        {"banco conocido", "CH", colmp::CodBanco, "7", {}, {{3, "BANCO DE GALICIA"}}},
        {"banco desconocido", "CH", colmp::CodBanco, "99", Q("Codigo de Banco Inexistente!!1"), {{3, ""}}},
        {"banco vacio en cheque", "CH", colmp::CodBanco, "", Q("Codigo de Banco: Se requiere un valor"), {}},
        {"banco vacio en efectivo", "EF", colmp::CodBanco, "", {}, {}},
        {"numero vacio en cheque", "CH", colmp::Numero, "", Q("Numero Comprobante: Se requiere un valor"), {}},
        {"numero vacio en efectivo", "EF", colmp::Numero, "", {}, {}},
        {"numero con letras", "CH", colmp::Numero, "12a", Q("Numero Comprobante: Se requiere un valor numerico"), {}},
        {"numero de venta solo numerico", "CH", colmp::Numero, "999999", {}, {}},
        {"fecha invalida", "CH", colmp::Vencimiento, "31/13/2026", Q("Campo Vencimiento: Se requiere una Fecha"), {}},
        {"fecha anterior al comprobante", "CH", colmp::Vencimiento, "13/12/2026",
         Q("Campo Vencimiento: La fecha no puede ser menor a la fecha del Comprobante (14/12/2026)"), {}},
        {"fecha igual al comprobante", "CH", colmp::Vencimiento, "14/12/2026", {}, {}},
        {"fecha vacia en cheque", "CH", colmp::Vencimiento, "", Q("Campo Vencimiento: Se requiere una Fecha"), {}},
        {"fecha vacia en efectivo", "EF", colmp::Vencimiento, "", {}, {}},
        {"serie cualquiera", "CH", colmp::Serie, "ZZ-9", {}, {}},
    };
    for (const CasoCelda& c : casos) {
        auto w = Ventana();
        // The due date is compared with this date, so it has to be set before the cell is
        // validated.
        w->pFechaCpte = "14/12/2026";
        // The same empty text is accepted or refused according to the means of the line, so the
        // code has to be in place first.
        Linea(*w, 1, c.codigo);
        EXPECT_EQ(Celda(*w, 1, c.col, Q(c.texto)), c.mensaje) << c.nombre;
        for (const auto& [col, texto] : c.celdas) EXPECT_EQ(C(*w, 1, col), texto) << c.nombre << " col " << col;
    }
    // An empty clearing of a line with a bank becomes 48, in the cell and in the editor.
    auto w = Ventana();
    Linea(*w, 1, "CH");
    // The bank is what triggers the default: in the table above, an empty clearing on a line
    // without a bank stays empty.
    w->MSFlexGrid2->SetTextMatrix(1, colmp::CodBanco, "7");
    EXPECT_EQ(Celda(*w, 1, colmp::Clearing, ""), QString());
    EXPECT_EQ(C(*w, 1, colmp::Clearing), "48");
    EXPECT_EQ(w->txtEdit2->text(), "48");
    // A negative amount is painted white on red.
    Linea(*w, 1, "EF");
    EXPECT_EQ(Celda(*w, 1, colmp::Importe, "-50"), QString());
    // The colour is read through the grid's model, which is what the table view paints from. It
    // uses the same row and column numbers as TextMatrix.
    EXPECT_EQ(w->MSFlexGrid2->data(w->MSFlexGrid2->index(1, colmp::Importe), Qt::BackgroundRole).value<QColor>(),
              QColor(255, 0, 0));
}

TEST_F(Pago, DatosDeTarjetaAlIngresarElImporte) {
    // A card that asks its data opens the dialog with the line's texts; a surcharged line does not.
    auto w = Ventana();
    Linea(*w, 1, "VI");
    // The blanks around the number check that the dialog receives the text trimmed.
    w->MSFlexGrid2->SetTextMatrix(1, colmp::SocioNro, " 4509 ");
    QStringList vistos;
    guion->RespondeModal([&](QDialog& d) {
        vistos << static_cast<FrmDatosTarjeta&>(d).SocioNro;
        return 0;
    });
    EXPECT_EQ(Celda(*w, 1, colmp::Importe, "500"), QString());
    EXPECT_EQ(guion->pendientes(), 0);
    EXPECT_EQ(vistos, QStringList{"4509"});
    // The "@" mark says that the plan was already chosen, so entering the amount again must not
    // ask for card data. No answer is queued: a dialog here would raise faltantes().
    w->MSFlexGrid2->SetTextMatrix(1, colmp::Observaciones, "@100");
    w->MSFlexGrid2->SetTextMatrix(1, colmp::Cuotas, "3");
    EXPECT_EQ(Celda(*w, 1, colmp::Importe, "1100"), QString());
    EXPECT_EQ(guion->faltantes(), 0);
    EXPECT_EQ(C(*w, 1, colmp::Cuotas), "3");

    // A card that does not ask: defaults, and a surcharged line keeps its plan.
    struct Caso {
        const char* obs;
        const char* cuotas;
        const char* obsDespues;
        const char* cuotasDespues;
    };
    // An empty observation becomes "1" and its 6 instalments go back to "1". With "@50" both cells
    // are kept, because the instalments belong to the surcharged plan. A plain note survives, and
    // its empty instalments become "1".
    for (const Caso& c : {Caso{"", "6", "1", "1"}, Caso{"@50", "6", "@50", "6"}, Caso{"nota", "", "nota", "1"}}) {
        auto v = Ventana();
        Linea(*v, 1, "NA");
        v->MSFlexGrid2->SetTextMatrix(1, colmp::Observaciones, Q(c.obs));
        v->MSFlexGrid2->SetTextMatrix(1, colmp::Cuotas, Q(c.cuotas));
        // The one card cell filled beforehand: it must keep "77" while the empty member and
        // authorisation cells receive "1".
        v->MSFlexGrid2->SetTextMatrix(1, colmp::CuponNro, "77");
        EXPECT_EQ(Celda(*v, 1, colmp::Importe, "500"), QString());
        EXPECT_EQ(C(*v, 1, colmp::Observaciones), Q(c.obsDespues)) << c.obs;
        EXPECT_EQ(C(*v, 1, colmp::Cuotas), Q(c.cuotasDespues)) << c.obs;
        EXPECT_EQ(C(*v, 1, colmp::SocioNro), "1");
        EXPECT_EQ(C(*v, 1, colmp::CuponNro), "77");
        EXPECT_EQ(C(*v, 1, colmp::Autorizacion), "1");
    }
    // While accepting, no dialog opens.
    auto a = Ventana();
    Linea(*a, 1, "VI");
    // The same VI card that opened the data dialog above goes through in silence here, because
    // accepting validates lines that are already loaded.
    a->mAceptando = true;
    EXPECT_EQ(Celda(*a, 1, colmp::Importe, "500"), QString());
    EXPECT_EQ(guion->faltantes(), 0);
}

// ---- cheques of a supplier document ----

TEST_F(Pago, ChequesPropiosDeUnProveedor) {
    // Registers cheque A-1002 of the company's own account as issued, so that this number is
    // inside the cheque book but no longer free.
    Asiento("1103001", "H", "   7", "A-1002", "10", 1);
    struct Caso {
        const char* nombre;
        const char* numero;
        QString mensaje;
    };
    const std::vector<Caso> casos = {
        {"fuera de la chequera", "999", Q("El Numero informado no es valido, verifique el control de Chequeras")},
        {"dentro de la chequera", "1001", {}},
        {"ya emitido", "1002", Q("El Numero de Cheque ya se encuentra registrado")},
        {"ya cargado en otra fila", "1003", Q("El Cheque Informado Ya fue Cargado en la Fila 2")},
    };
    for (const Caso& c : casos) {
        // Two lines, so that a number can clash with the other one. A new window for each case
        // also brings row 2 back to 1003.
        auto w = Ventana("1000", 2);
        // Makes this a supplier's document, where the number of an own cheque is checked against
        // the cheque book, the cheques issued and the other lines. On a sale any numeric value is
        // accepted.
        w->pEsProveedores = true;
        for (int r : {1, 2}) {
            Linea(*w, r, "BG");
            w->MSFlexGrid2->SetTextMatrix(r, colmp::CodBanco, "   7");
            w->MSFlexGrid2->SetTextMatrix(r, colmp::Serie, "A");
        }
        // Row 2 holds 1003 in the four cases, but just the last one types the same number. The
        // message must name the other line, not the one being edited.
        w->MSFlexGrid2->SetTextMatrix(2, colmp::Numero, "1003");
        EXPECT_EQ(Celda(*w, 1, colmp::Numero, Q(c.numero)), c.mensaje) << c.nombre;
    }
    // The cheque-book box came first for the number out of range.
    EXPECT_TRUE(guion->textos().join("|").contains("Rangos Habilitados"));
}

// On a supplier's document a third-party cheque has to be in the portfolio. The first attempt is
// made before the cheque exists and is refused; the second finds it and fills the line from its
// entry.
TEST_F(Pago, ChequeEnCarteraLlenaLaLinea) {
    auto w = Ventana("1000", 2);
    w->pEsProveedores = true;
    for (int r : {1, 2}) {
        Linea(*w, r, "CH");
        w->MSFlexGrid2->SetTextMatrix(r, colmp::CodBanco, "11");
        w->MSFlexGrid2->SetTextMatrix(r, colmp::Serie, "A");
    }
    EXPECT_EQ(Celda(*w, 2, colmp::Numero, "123456"), Q("El Cheque Informado es Inexistente!!"));
    // A refused cheque adds and removes no line: the heading and the two lines remain.
    EXPECT_EQ(w->MSFlexGrid2->Rows(), 3);
    // The cheque enters the portfolio only now. It is received and not own (0), and it carries the
    // account it came from, which has to end up in the auxiliary cell of the line.
    Asiento("1.1.07", "D", "  11", "A-123456", "25000", 0, "1.1.06");
    // The same cheque already stands in line 1: that line goes, the cheque stays in the edited one.
    w->MSFlexGrid2->SetTextMatrix(1, colmp::Numero, "123456");
    // Accepted, although a box about the repeated cheque appears: the repetition is solved by
    // dropping the other line and not by refusing this one.
    EXPECT_EQ(Celda(*w, 2, colmp::Numero, "123456"), QString());
    EXPECT_TRUE(guion->textos().contains(Q("El Cheque Informado Ya fue Cargado en la Fila 1")));
    ASSERT_EQ(w->MSFlexGrid2->Rows(), 3);  // one added, one removed
    EXPECT_EQ(C(*w, 1, colmp::Cuenta), "CH");
    EXPECT_EQ(C(*w, 1, colmp::Serie), "A");
    EXPECT_EQ(C(*w, 1, colmp::Numero), "123456");
    EXPECT_EQ(C(*w, 1, colmp::Banco), "BANCO DE LA NACION ARGENTINA");
    EXPECT_EQ(Utilidades::ValorMoneda(C(*w, 1, colmp::Importe)), D("25000"));
    EXPECT_EQ(C(*w, 1, colmp::Clearing), "48");
    EXPECT_EQ(C(*w, 1, colmp::AuxCuentaOrigen).trimmed(), "1.1.06");
    EXPECT_EQ(C(*w, 2, colmp::Cuenta), QString());
}

TEST_F(Pago, BancoDeUnaCuentaBancariaDebeTenerCuenta) {
    auto w = Ventana();
    // Just on supplier documents does a line of a bank account need a bank for which an own
    // account can be found.
    w->pEsProveedores = true;
    Linea(*w, 1, "BG");
    EXPECT_EQ(Celda(*w, 1, colmp::CodBanco, "7"), QString());
    // A bank without cheque book is looked for under the banks' title account, which is missing.
    EXPECT_EQ(Celda(*w, 1, colmp::CodBanco, "72"), Q("El Banco Informado no es correcto!!"));
    // The bank's name is written before the account is looked for, so it stays in the cell
    // although the code was refused.
    EXPECT_EQ(C(*w, 1, colmp::Banco), "BANCO SANTANDER");
}

// ---- perceptions and retentions ----

TEST_F(Pago, PercepcionesRecalculadas) {
    // The perceptions are worked out on net plus internal tax: 1000 + 50 = 1050. At 3 % that gives
    // 31,5 and at 2,5 % 26,25; an online rate of 2 replaces the second and gives 21. The minimum
    // of 1000 is not passed by a net of exactly 1000. A net of -1000 is charged in the negative,
    // -30 and -25, despite a minimum of 500.
    struct Caso {
        const char* nombre;
        const char* neto;
        const char* interno;
        const char* minimo;
        const char* enLinea;
        bool proveedor, forzar;
        const char* porcentaje;
        const char* iva;
        const char* ib;
    };
    const std::vector<Caso> casos = {
        {"tasas de la tabla", "1000", "50", "500", "", false, false, "10", "31,5", "26,25"},
        {"minimo no alcanzado", "1000", "50", "1000", "", false, false, "10", "0", "0"},
        {"neto negativo", "-1000", "0", "500", "", false, false, "10", "-30", "-25"},
        {"tasa en linea", "1000", "50", "0", "2", false, false, "10", "31,5", "21"},
        {"sin descuento ni forzar", "1000", "50", "0", "", false, false, "0", "9", "8"},
        {"sin descuento forzado", "1000", "50", "0", "", false, true, "0", "31,5", "26,25"},
        {"proveedor", "1000", "50", "0", "", true, true, "10", "9", "8"},
    };
    for (const Caso& c : casos) {
        Ejecuta(QStringLiteral("UPDATE V_TA_PERCEPCION SET MINIMONOIMPONIBLE = %1").arg(Q(c.minimo)));
        // A global read by the calculation. It is set in each case, empty included, so that the
        // rate of one case does not carry over to the next.
        gAlicuotaIIBBOnLine = Q(c.enLinea);
        auto w = Ventana();
        w->pEsProveedores = c.proveedor;
        w->pIdPercepIVA = "1";
        w->pIdPercepIB = "2";
        // 9 and 8 are starting values that none of the calculated cases gives. Finding them
        // afterwards means that nothing was recalculated: that happens without a discount unless
        // forced, and for suppliers even when forced.
        w->pPercepcionIVA = D("9");
        w->pPercepcionIBrutos = D("8");
        w->Campo("PorcentDescuento")->setText(Q(c.porcentaje));
        w->Campo("NetoGravado")->setText(Q(c.neto));
        w->Campo("ImpuestoInt")->setText(Q(c.interno));
        w->Campo("ITC")->setText("0");
        w->RecalculaPercepcion(c.forzar);
        EXPECT_EQ(w->pPercepcionIVA, D(c.iva)) << c.nombre;
        EXPECT_EQ(w->pPercepcionIBrutos, D(c.ib)) << c.nombre;
        // An expected 9 marks the cases that are not recalculated; their boxes are not rewritten
        // either, so there is nothing to compare.
        if (QString(c.iva) != u"9") {
            EXPECT_EQ(w->Campo("PercepIVA")->text(), Q(c.iva)) << c.nombre;
            EXPECT_EQ(w->Campo("PercepIb")->text(), Q(c.ib)) << c.nombre;
            // The total must be refreshed together with the perceptions; otherwise the window
            // would show an amount different from the one it keeps in pTotal.
            EXPECT_EQ(w->Campo("TOTAL")->text(), FmtMoneda(w->pTotal, -1)) << c.nombre;
        }
    }
    // The online rate would outlive this test, so it is cleared before going on.
    gAlicuotaIIBBOnLine.clear();
    // Neither perception charged: nothing is added.
    auto w = Ventana();
    // Only the VAT perception has an identifier, and both amounts start at zero. Even when forced,
    // the recalculation must not introduce a perception that the document did not have.
    w->pIdPercepIVA = "1";
    w->Campo("PorcentDescuento")->setText("10");
    w->Campo("NetoGravado")->setText("1000");
    w->RecalculaPercepcion(true);
    EXPECT_EQ(w->pPercepcionIVA, Currency{});
}

TEST_F(Pago, RetencionesPorClase) {
    auto w = Ventana("1000", 4);
    // The class is recognised in upper and lower case: "RI" 10 and "ri" 5 add up to 15. "RG" goes
    // to its own total, and the 100 in cash goes to none of them.
    const char* filas[][2] = {{"RI", "10"}, {"ri", "5"}, {"RG", "7"}, {"EF", "100"}};
    for (int r = 1; r <= 4; ++r) {
        // The totals go by the auxiliary means cell and not by the account code, which stays empty
        // in these lines.
        w->MSFlexGrid2->SetTextMatrix(r, colmp::AuxMedioDePago, Q(filas[r - 1][0]));
        w->MSFlexGrid2->SetTextMatrix(r, colmp::Importe, Q(filas[r - 1][1]));
    }
    w->ObtieneTotales();
    EXPECT_EQ(w->mTotalRetIVA, D("15"));
    EXPECT_EQ(w->mTotalRetGan, D("7"));
    EXPECT_EQ(w->mTotalRetIB, Currency{});
}

// ---- the card terminal ----

class PagoTerminal : public Pago {
protected:
    // Sets up a terminal configuration: the token, the list of codes charged through it, and an
    // account with that code. The account is marked as asking no card data, so entering an amount
    // goes to the device without a dialog in between.
    void SetUp() override {
        Pago::SetUp();
        // A fatal failure or a skip in the base setup returns only from that function, so it has
        // to be looked at here before the database is touched.
        if (HasFatalFailure() || IsSkipped()) return;
        Ajuste("Point_Token", "TOKEN-DE-PRUEBA", "Mercado_Pago");
        Ajuste("Point_Medios_Pago", "MP", "Mercado_Pago");
        Ejecuta("INSERT INTO MA_CUENTAS (CODIGO, CODIGOOPCIONAL, DESCRIPCION, TIPOVISTA, TITULO, DADA_DE_BAJA, MEDIODEPAGO, "
                "MONEDA, NOPIDEDATOSTARJETA) VALUES ('1.1.04.08', 'MP', 'MERCADO PAGO POINT', NULL, 0, 0, 'TJ', '   1', 1)");
    }
    // A scripted device: each charge takes the next outcome.
    std::vector<ResultadoCobroTerminal> resultados;
    // The requests received, in order. Their count also chooses the outcome, so the two lists run
    // in parallel.
    std::vector<PedidoCobroTerminal> pedidos;
    // Replaces the device by a function that records the request and answers with the outcome at
    // the same position. Once the outcomes run out it returns a default one, which the window
    // takes as refused, so a refusal needs no preparation.
    void Conecta(FrmMvVentasTotales& w) {
        w.mCobroTerminal = [this](const PedidoCobroTerminal& p) {
            pedidos.push_back(p);
            if (pedidos.size() > resultados.size()) return ResultadoCobroTerminal{};
            return resultados[pedidos.size() - 1];
        };
        // Supplies the heading from which the document's identifier is built: branch 0001, number
        // 00000042 and "B" for other fields give "000100000042B".
        w.pCampoCabecera = [](const QString& campo) {
            return campo == u"SUCURSAL" ? Q("0001") : campo == u"NUMERO" ? Q("00000042") : Q("B");
        };
        w.pTipoCpte = "FC";
    }
    // An approved charge. The amount is a parameter because the device may collect more than was
    // asked, and the difference is then the surcharge.
    static ResultadoCobroTerminal Aprobado(const char* importe, const char* cuotas = "1") {
        ResultadoCobroTerminal r;
        r.aprobado = true;
        r.importeCobrado = D(importe);
        r.cuotas = Q(cuotas);
        r.observacion = "MP Point Pago 991 credit_card visa";
        r.pagoId = "991";
        return r;
    }
};

TEST_F(PagoTerminal, ImporteCeroNoCobra) {
    auto w = Ventana();
    Conecta(*w);
    Linea(*w, 1, "MP");
    w->MSFlexGrid2->SetTextMatrix(1, colmp::Importe, "0");
    // A line with nothing to collect is stopped before the device is called: the method returns
    // false, no request is recorded and the clerk gets a message.
    EXPECT_FALSE(w->ProcesarPagoPointFila(1));
    EXPECT_TRUE(pedidos.empty());
    ASSERT_FALSE(guion->mostrados().isEmpty());
    EXPECT_EQ(guion->mostrados().last().tipo, "Modal");
}

TEST_F(PagoTerminal, CobrosAprobadosPorCasos) {
    struct Caso {
        const char* nombre;
        const char* cobrado;
        const char* cuotasResultado;
        const char* obsAntes;
        const char* cuotasAntes;
        const char* obs;
        const char* cuotas;
        const char* recargo;
    };
    // A charge of 1150 for 1000 leaves 150 as "@150". Without a surcharge the detail goes to the
    // observations: it is joined to a note with " | ", but it replaces a lone "1", which is just
    // the default. Instalments from the device are taken if the cell is empty or 0, while a 3
    // already there is kept.
    const std::vector<Caso> casos = {
        {"con recargo", "1150", "1", "", "", "@150", "1", "150"},
        {"igual al importe", "1000", "6", "", "0", "MP Point Pago 991 credit_card visa", "6", "0"},
        {"observacion previa", "1000", "6", "nota", "3", "nota | MP Point Pago 991 credit_card visa", "3", "0"},
        {"observacion uno", "1000", "1", "1", "", "MP Point Pago 991 credit_card visa", "1", "0"},
        {"sin detalle queda marcada", "1000", "1", "", "", "Pago 991", "1", "0"},
    };
    for (const Caso& c : casos) {
        // The device chooses its outcome by the number of requests, so the list has to be emptied
        // or the second case would run past its single outcome.
        pedidos.clear();
        resultados = {Aprobado(c.cobrado, c.cuotasResultado)};
        // Without a detail from the device, the line still has to carry a mark of the payment,
        // made from its identifier: "Pago 991".
        if (QString(c.obs) == u"Pago 991") resultados[0].observacion.clear();
        auto w = Ventana("1000");
        Conecta(*w);
        Linea(*w, 1, "MP");
        w->MSFlexGrid2->SetTextMatrix(1, colmp::Observaciones, Q(c.obsAntes));
        w->MSFlexGrid2->SetTextMatrix(1, colmp::Cuotas, Q(c.cuotasAntes));
        w->MSFlexGrid2->SetTextMatrix(1, colmp::SocioNro, "4509");
        // Entering the amount is what starts the charge; no button is pressed.
        EXPECT_EQ(Celda(*w, 1, colmp::Importe, "1000"), QString()) << c.nombre;
        ASSERT_EQ(pedidos.size(), 1u) << c.nombre;
        EXPECT_EQ(pedidos[0].importe, D("1000"));
        EXPECT_EQ(pedidos[0].codigoMedio, "MP");
        EXPECT_EQ(pedidos[0].idComprobante, "000100000042B");
        EXPECT_TRUE(pedidos[0].referencia.startsWith("VTA-1-")) << pedidos[0].referencia.toStdString();
        EXPECT_EQ(C(*w, 1, colmp::Observaciones), Q(c.obs)) << c.nombre;
        EXPECT_EQ(C(*w, 1, colmp::Cuotas), Q(c.cuotas)) << c.nombre;
        EXPECT_EQ(Utilidades::ValorMoneda(C(*w, 1, colmp::Importe)), D(c.cobrado)) << c.nombre;
        EXPECT_EQ(C(*w, 1, colmp::SocioNro), "4509");
        EXPECT_EQ(C(*w, 1, colmp::CuponNro), "1");
        // The acceptance it started closed the window.
        EXPECT_TRUE(w->pAcepto) << c.nombre;
        EXPECT_TRUE(w->pCargoMediosDePago);
    }
}

TEST_F(PagoTerminal, RechazadoNoAceptaYUnaSolaVezPorLinea) {
    auto w = Ventana("1000");
    Conecta(*w);
    Linea(*w, 1, "MP");
    // No outcome was queued, so the device refuses. The amount is kept in its cell, which lets the
    // clerk try again without typing it.
    EXPECT_EQ(Celda(*w, 1, colmp::Importe, "1000"), Q("El pago con Mercado Pago Point no fue aprobado o fue cancelado."));
    EXPECT_EQ(C(*w, 1, colmp::Importe), "1000");  // written before the charge
    EXPECT_FALSE(w->pAcepto);
    // Accepting charges the line not charged yet; refused again, the window stays open.
    w->SSTab1->setCurrentIndex(FrmMvVentasTotales::kSolapaPagos);
    w->cmdAceptar_Click();
    EXPECT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(guion->mostrados().last().texto, Q("El pago con Mercado Pago Point no fue aprobado o fue cancelado."));
    EXPECT_EQ(guion->mostrados().last().titulo, Q("Atencion"));
    EXPECT_FALSE(w->pAcepto);
    // The flag has to be lowered after a failed acceptance: left raised, later validations would
    // behave as if the window were still accepting and open no dialogs.
    EXPECT_FALSE(w->mAceptando);
    // A line whose observation holds an outcome is not charged again.
    resultados = {ResultadoCobroTerminal{}, ResultadoCobroTerminal{}};
    // Two requests have been made already, so a third would be seen in the count. The text in the
    // observations stands for a charge already made, and it is what keeps the customer from being
    // charged twice.
    w->MSFlexGrid2->SetTextMatrix(1, colmp::Observaciones, "MP Point Pago 1");
    w->cmdAceptar_Click();
    EXPECT_EQ(pedidos.size(), 2u);
    EXPECT_TRUE(w->pAcepto);
}

TEST_F(PagoTerminal, CancelarConUnCobroAprobadoAvisaYRegistra) {
    resultados = {Aprobado("1000")};
    // The charge covers 1000 of 2000, so half is still missing and the acceptance does not go
    // through.
    auto w = Ventana("2000");
    Conecta(*w);
    Linea(*w, 1, "MP");
    // The document is not fully paid: the acceptance stays open on the payment tab.
    w->SSTab1->setTabVisible(FrmMvVentasTotales::kSolapaPagos, true);
    EXPECT_EQ(Celda(*w, 1, colmp::Importe, "1000"), QString());
    // Raised by hand so that the cancellation has something to lower; otherwise the check below
    // would pass without it.
    w->pAcepto = true;
    w->cmdCancelar_Click();
    EXPECT_FALSE(w->pAcepto);
    EXPECT_TRUE(guion->textos().contains(
        Q("El pago con Mercado Pago Point ya fue aprobado (Pago 991, $ 1.000,00). Anúlelo desde Mercado Pago.")))
        << guion->textos().join("|").toStdString();
    // The cancellation leaves one record of the approved charge under the document's identifier,
    // since the money has been collected although the document was not accepted.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE TIPO_ACCION = 'ER' AND IDCOMPROBANTE = '000100000042B'").toInt(), 1);
}

// ---- typing into the grid ----

class GrillaPagos : public Pago {
protected:
    std::unique_ptr<FrmMvVentasTotales> Abre() {
        auto w = Ventana("1000", 1);
        w->show();
        QApplication::setActiveWindow(w.get());
        w->SSTab1->setCurrentIndex(FrmMvVentasTotales::kSolapaPagos);
        w->VistaPagos->setFocus();
        w->MSFlexGrid2->SetRow(1);
        w->MSFlexGrid2->SetCol(0);
        QCoreApplication::processEvents();
        return w;
    }
    static void Teclea(QWidget* destino, const char* texto) { QTest::keyClicks(destino, Q(texto)); }
};

TEST_F(GrillaPagos, EfectivoYChequeConTeclas) {
    // With no cash means to propose ("MedioDePagoContado", which the demo sets) an amount
    // leaves the cursor on the next line's code; a proposal repaints the amounts, which leaves it
    // on the last amount.
    QuitaAjusteAdministrador(QStringLiteral("MedioDePagoContado"));
    auto w = Abre();
    FlexGrid* g = w->MSFlexGrid2;
    QTableView* v = w->VistaPagos;
    // The first key goes to the grid, which opens the editor with that letter in it; the rest has
    // to be sent to the editor, which now receives the typing.
    Teclea(v, "E");
    ASSERT_TRUE(w->txtEdit2->isVisible());
    EXPECT_EQ(w->txtEdit2->text(), "E");
    Teclea(w->txtEdit2, "F");
    QTest::keyClick(w->txtEdit2, Qt::Key_Return);
    EXPECT_FALSE(w->txtEdit2->isVisible());
    EXPECT_EQ(C(*w, 1, 0), "EF");
    EXPECT_EQ(C(*w, 1, 1), "CAJA PESOS");
    EXPECT_EQ(g->Col(), colmp::Importe);  // cash goes to the amount
    // Letters never reach the amount cell: the first digit opens it.
    Teclea(v, "x");
    EXPECT_FALSE(w->txtEdit2->isVisible());
    Teclea(v, "4");
    Teclea(w->txtEdit2, "00");
    QTest::keyClick(w->txtEdit2, Qt::Key_Return);
    EXPECT_EQ(Utilidades::ValorMoneda(C(*w, 1, colmp::Importe)), D("400"));
    EXPECT_EQ(g->Row(), 2);  // a new line
    EXPECT_EQ(g->Col(), 0);
    // Of 1000, 400 are covered, so the caption announces 600 missing.
    EXPECT_TRUE(w->lblVuelto->text().startsWith("Faltante: 600")) << w->lblVuelto->text().toStdString();
    // A cheque line goes from its code to the bank, then the serie.
    g->SetRow(2);
    g->SetCol(0);
    Teclea(v, "C");
    Teclea(w->txtEdit2, "H");
    QTest::keyClick(w->txtEdit2, Qt::Key_Return);
    EXPECT_EQ(g->Col(), colmp::CodBanco);
    Teclea(v, "9");
    Teclea(w->txtEdit2, "9");
    QTest::keyClick(w->txtEdit2, Qt::Key_Return);  // unknown bank: refused, the editor stays
    EXPECT_TRUE(w->txtEdit2->isVisible());
    EXPECT_EQ(g->Col(), colmp::CodBanco);
    EXPECT_EQ(guion->mostrados().last().texto, Q("Codigo de Banco Inexistente!!1"));
    // The editor stayed open over the refused cell, so the text is corrected in place and
    // confirmed again.
    w->txtEdit2->setText("7");
    QTest::keyClick(w->txtEdit2, Qt::Key_Return);
    EXPECT_EQ(g->Col(), colmp::Serie);
    EXPECT_EQ(C(*w, 2, colmp::CodBanco), "7");
    // A cash line refuses the cheque cells.
    g->SetRow(1);
    g->SetCol(colmp::Vencimiento);
    Teclea(v, "1");
    EXPECT_FALSE(w->txtEdit2->isVisible());
    w->close();
}

TEST_F(GrillaPagos, TeclasDeFilas) {
    auto w = Abre();
    FlexGrid* g = w->MSFlexGrid2;
    g->SetTextMatrix(1, 0, "EF");
    g->SetTextMatrix(1, colmp::Importe, "100");
    // Insert adds an empty line below the current one: two lines and the heading make three rows.
    QTest::keyClick(w->VistaPagos, Qt::Key_Insert);
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ(C(*w, 2, 0), QString());
    g->SetTextMatrix(2, 0, "VI");
    g->SetRow(1);
    QTest::keyClick(w->VistaPagos, Qt::Key_Delete);
    ASSERT_EQ(g->Rows(), 2);
    EXPECT_EQ(C(*w, 1, 0), "VI");
    QTest::keyClick(w->VistaPagos, Qt::Key_Delete);  // the only line is emptied, not removed
    ASSERT_EQ(g->Rows(), 2);
    EXPECT_EQ(C(*w, 1, 0), QString());
    // Down on the last line validates and adds nothing.
    g->SetCol(0);
    Teclea(w->VistaPagos, "E");
    Teclea(w->txtEdit2, "F");
    QTest::keyClick(w->txtEdit2, Qt::Key_Down);
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_EQ(C(*w, 1, 0), "EF");
    // A cell left for another while editing is accepted as with Enter.
    g->SetCol(colmp::Importe);
    Teclea(w->VistaPagos, "2");
    // Moving the current cell while the editor is open commits the "2" to the amount cell that was
    // being edited and not to the new one.
    g->SetCol(0);
    EXPECT_FALSE(w->txtEdit2->isVisible());
    EXPECT_EQ(Utilidades::ValorMoneda(C(*w, 1, colmp::Importe)), D("2"));
    w->close();
}

TEST_F(GrillaPagos, ImporteDeMonedaExtranjeraPasaDeLinea) {
    auto w = Abre();
    FlexGrid* g = w->MSFlexGrid2;
    g->SetTextMatrix(1, 0, "US");
    g->SetTextMatrix(1, colmp::Moneda, "2");
    g->SetCol(colmp::Importe);
    // An amount in foreign currency is not typed in the cell, as it comes from the rate dialog.
    // The key opens no editor and just moves the cursor to a new line.
    Teclea(w->VistaPagos, "5");
    EXPECT_FALSE(w->txtEdit2->isVisible());
    EXPECT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Col(), 0);
    w->close();
}

// A lookup that answers with a fixed row.
class ConsultasFijas : public Consultas {
public:
    // The window obtains its lookup through the registered factory, so a test has no instance to
    // configure; answer and record are static for that reason. They outlive a test, and each one
    // has to set or clear what it depends on.
    static inline QString valor;
    static inline QVariantList valores;
    static inline QStringList sentencias;
    // Returns at once with the fixed answer. Like a lookup that has been used, it empties the
    // field list and the returned-field name, so the next search starts from nothing.
    void ConsultaSearch(QString sql, QStringList* cmps, const QString&, const QString&, const QString&, const QString&, bool,
                        const QString&) override {
        sentencias << sql;
        ValorDevuelto = valor;
        Valores = valores;
        if (cmps) cmps->clear();
        CampoDevuelto.clear();
    }
};

TEST_F(GrillaPagos, ConsultaDelBancoYDelMedio) {
    RegistraConsultas([] { return std::make_unique<ConsultasFijas>(); });
    // Called after registering the factory, so that the next lookup is made by the fake and not
    // served by one created earlier.
    LiberaGConsultas();
    ConsultasFijas::sentencias.clear();
    auto w = Abre();
    FlexGrid* g = w->MSFlexGrid2;
    g->SetTextMatrix(1, 0, "CH");
    // Before any payment control: nothing.
    w->mEditorActual = nullptr;
    // With no current editor the lookup has no cell to answer for, so it must return without
    // running a statement.
    w->cmdConsultar();
    EXPECT_TRUE(ConsultasFijas::sentencias.isEmpty());
    g->SetCol(colmp::CodBanco);
    // The blanks around the code have to be gone when it reaches the cell: "11" is expected. The
    // code is then validated as if typed, which fills in the bank's name and moves on to the
    // serie.
    ConsultasFijas::valor = "  11 ";
    QTest::keyClick(w->VistaPagos, Qt::Key_F5);
    ASSERT_EQ(ConsultasFijas::sentencias.size(), 1);
    EXPECT_EQ(ConsultasFijas::sentencias[0], "SELECT DESCRIPCION,IDBANCO FROM V_TA_BANCOS ORDER BY DESCRIPCION");
    EXPECT_EQ(C(*w, 1, colmp::CodBanco), "11");
    EXPECT_EQ(C(*w, 1, colmp::Banco), "BANCO DE LA NACION ARGENTINA");
    EXPECT_EQ(g->Col(), colmp::Serie);
    // The serie column of a sales document looks nothing up.
    QTest::keyClick(w->VistaPagos, Qt::Key_F5);
    EXPECT_EQ(ConsultasFijas::sentencias.size(), 1);
    // The means column: the chosen code is validated as typed.
    g->SetRow(1);
    g->SetCol(0);
    ConsultasFijas::valor = "EF";
    QTest::keyClick(w->VistaPagos, Qt::Key_F5);
    EXPECT_EQ(C(*w, 1, 0), "EF");
    EXPECT_EQ(C(*w, 1, 1), "CAJA PESOS");
    // Closed without a choice: the editor is emptied and validated empty.
    g->SetRow(1);
    g->SetCol(0);
    ConsultasFijas::valor.clear();
    QTest::keyClick(w->VistaPagos, Qt::Key_F5);
    EXPECT_TRUE(guion->textos().last().startsWith("Debe informar el Medio de Pago"));
    EXPECT_TRUE(w->txtEdit2->isVisible());
    // The refused empty text stays in the editor only; the cell keeps its last valid code.
    EXPECT_EQ(C(*w, 1, 0), "EF");
    w->close();
}

TEST_F(GrillaPagos, ChequeDeCarteraDesdeLaConsulta) {
    RegistraConsultas([] { return std::make_unique<ConsultasFijas>(); });
    LiberaGConsultas();
    Asiento("1.1.07", "D", "  11", "A-123456", "25000", 0);
    auto w = Abre();
    w->pEsProveedores = true;
    FlexGrid* g = w->MSFlexGrid2;
    g->SetTextMatrix(1, 0, "CH");
    g->SetCol(colmp::Serie);
    // Leaves an editor open with a text of its own. When the lookup fills the line, that "Z" must
    // be dropped and not committed over the serie of the chosen cheque.
    Teclea(w->VistaPagos, "Z");  // the editor open on the serie as the lookup closes
    ConsultasFijas::valor = "A-123456";
    // The extra values come in the order the window asks for them, with the bank first. A cheque
    // is not identified by its number alone, since two banks may use the same one.
    ConsultasFijas::valores = {QStringLiteral("  11"), 0};
    QTest::keyClick(w->txtEdit2, Qt::Key_F5);
    EXPECT_TRUE(ConsultasFijas::sentencias.last().contains("FROM V_ChequesEnCartera LEFT"));
    EXPECT_EQ(C(*w, 1, colmp::Serie), "A");  // not overwritten by the editor
    EXPECT_EQ(C(*w, 1, colmp::Numero), "123456");
    EXPECT_EQ(C(*w, 1, 0), "CH");
    EXPECT_EQ(C(*w, 1, colmp::Banco), "BANCO DE LA NACION ARGENTINA");
    EXPECT_EQ(g->Row(), 2);  // Down: the next line, column 0
    EXPECT_EQ(g->Col(), 0);
    EXPECT_FALSE(w->txtEdit2->isVisible());
    // The list is static, so it is emptied to keep the cheque's bank out of later lookups.
    ConsultasFijas::valores.clear();
    w->close();
}

// A lookup that runs its statement on the database and picks the row whose returned field holds
// the wanted value, as a clerk choosing it from the list.
class ConsultasDeBase : public Consultas {
public:
    static inline QString buscado;
    static inline int filas = 0;
    void ConsultaSearch(QString sql, QStringList* cmps, const QString&, const QString&, const QString&, const QString&, bool,
                        const QString&) override {
        // Copied before the search, because the name of the returned field and the list of extra
        // fields are both cleared at the end.
        const QString campo = CampoDevuelto;
        const QStringList otros = cmps ? *cmps : QStringList{};
        Recordset rs;
        gDB().AbrirRecordset(sql, rs);
        filas = 0;
        // A null answer is the starting point, so a value that is not in the list looks like a
        // lookup closed without choosing.
        ValorDevuelto = QVariant();
        // The state is asked before the end of data, so a statement that did not open yields no
        // rows. The loop does not stop at a match, because `filas` has to count the whole list.
        for (; rs.State() == Recordset::adStateOpen && !rs.Eof(); rs.MoveNext()) {
            ++filas;
            if (rs.Texto(campo).trimmed() != buscado) continue;
            ValorDevuelto = rs.Texto(campo).trimmed();
            Valores.clear();
            // Follows the order of the requested fields, on which the window relies when it reads
            // them back.
            for (const QString& o : otros) Valores << rs.Campo(o);
        }
        gDB().CierraRecordset(rs);
        if (cmps) cmps->clear();
        CampoDevuelto.clear();
    }
};

TEST_F(GrillaPagos, ChequeDeCarteraElegidoDeLaLista) {
    // A customer's cheque received in November and still held.
    Ejecuta(QStringLiteral(
        "INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, \"numero asiento\", SECUENCIA, PERIODO, "
        "FECHA, VENCIMIENTO, \"debe-haber\", IMPORTE, CUENTAORIGEN, IDBANCO, NROCOMPROBANTEBANCARIO, CHPROPIO, CLEARING, ESTADO, "
        "TIPO_REG) VALUES ('RC', '0001', '00000501', 'X', '1.1.07', 11, 501, 1, 2026, '2026-11-28 00:00:00', "
        "'2026-12-30 00:00:00', 'D', 35000.0, 'CLI00002', '   7', 'B-445566', 0, 48, 0, 'RC')"));
    RegistraConsultas([] { return std::make_unique<ConsultasDeBase>(); });
    LiberaGConsultas();
    // The wanted text is the full bank number. The window has to split it at the hyphen, into
    // serie "B" and number "445566".
    ConsultasDeBase::buscado = QStringLiteral("B-445566");
    auto w = Abre();
    w->pEsProveedores = true;
    FlexGrid* g = w->MSFlexGrid2;
    g->SetTextMatrix(1, 0, "CH");
    g->SetCol(colmp::Serie);
    Teclea(w->VistaPagos, "Z");
    QTest::keyClick(w->txtEdit2, Qt::Key_F5);
    // At least one row proves that the window's own statement runs on the database and finds
    // cheques; other demo cheques may be listed too.
    EXPECT_GE(ConsultasDeBase::filas, 1);
    EXPECT_EQ(C(*w, 1, 0), "CH");
    EXPECT_EQ(C(*w, 1, colmp::CodBanco).trimmed(), "7");
    EXPECT_EQ(C(*w, 1, colmp::Banco), "BANCO DE GALICIA");
    EXPECT_EQ(C(*w, 1, colmp::Serie), "B");
    EXPECT_EQ(C(*w, 1, colmp::Numero), "445566");
    EXPECT_EQ(Utilidades::ValorMoneda(C(*w, 1, colmp::Importe)), D("35000"));
    EXPECT_EQ(C(*w, 1, colmp::Clearing), "48");
    EXPECT_EQ(C(*w, 1, colmp::AuxCuentaOrigen).trimmed(), "CLI00002");
    EXPECT_EQ(g->Row(), 2);
    // Choosing from the list is a complete answer, so it must raise no warning, such as the one
    // for a cheque that does not exist.
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join("|").toStdString();
    // Handed over, the cheque leaves the portfolio: the lookup no longer offers it.
    Ejecuta("UPDATE MV_ASIENTOS SET ESTADO = 1 WHERE NROCOMPROBANTEBANCARIO = 'B-445566'");
    g->SetRow(2);
    g->SetTextMatrix(2, 0, "CH");
    g->SetCol(colmp::Serie);
    Teclea(w->VistaPagos, "Z");
    QTest::keyClick(w->txtEdit2, Qt::Key_F5);
    // The statement no longer returns the cheque, so the lookup answers with a null value and the
    // line keeps an empty number.
    EXPECT_EQ(C(*w, 2, colmp::Numero), QString());
    w->close();
}

TEST_F(GrillaPagos, LaColumnaDelImporteSeVeEntera) {
    auto w = Abre();
    QTableView* v = w->VistaPagos;
    w->MSFlexGrid2->SetRows(12);  // enough lines for the vertical scroll bar
    QCoreApplication::processEvents();
    for (int col = 0; col <= colmp::Importe; ++col) {
        // Hidden columns and columns of zero width take no room, so they cannot push the amount
        // out of sight.
        if (v->isColumnHidden(col) || v->columnWidth(col) == 0) continue;
        EXPECT_LE(v->columnViewportPosition(col) + v->columnWidth(col), v->viewport()->width()) << col;
    }
    // The loop skips columns without width, so a collapsed amount column would go unnoticed
    // without this check.
    EXPECT_GT(v->columnWidth(colmp::Importe), 0);
    w->close();
}

}  // namespace

// ---- perceptions by province ----

namespace {

class Percepciones : public Pago {
protected:
    // Picks the province by the beginning of its name, because the item's text goes on with
    // padding and the code. A name that is not found gives index -1, which leaves no province
    // chosen and makes the entry be refused.
    static void Agrega(FrmCargaPercepciones& f, const char* provincia, const char* importe) {
        f.CmbProvincias->setCurrentIndex(f.CmbProvincias->findText(Q(provincia), Qt::MatchStartsWith));
        f.txtImporte->setText(Q(importe));
        f.imgAgregar_Click();
    }
    // Joins code, name and amount of each line in the order shown, so that one comparison checks
    // content and order.
    static QStringList Lineas(FrmCargaPercepciones& f) {
        QStringList r;
        for (int i = 0; i < f.LstPercepciones->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* l = f.LstPercepciones->topLevelItem(i);
            r << l->text(0) + "|" + l->text(1) + "|" + l->text(2);
        }
        return r;
    }
};

TEST_F(Percepciones, LineasPorProvinciaYSuma) {
    // The list is ordered by name only: the demo's second SANTA FE code would make the pick an
    // engine's choice.
    Ejecuta(QStringLiteral("DELETE FROM TA_ESTADOS WHERE CODIGO = '  21'"));
    FrmCargaPercepciones f;
    f.show();
    QCoreApplication::processEvents();
    ASSERT_GE(f.CmbProvincias->count(), 3);
    const int capital = f.CmbProvincias->findText("CAPITAL FEDERAL", Qt::MatchStartsWith);
    ASSERT_GE(capital, 0);
    EXPECT_EQ(f.CmbProvincias->itemText(capital).right(4).trimmed(), "1");
    // The code is kept far to the right of the visible name: 15 letters of "CAPITAL FEDERAL", 200
    // characters in between and 3 blanks of the four-character code put the "1" at position 218.
    EXPECT_EQ(f.CmbProvincias->itemText(capital).indexOf(QLatin1Char('1')), 15 + 200 + 3);
    Agrega(f, "SANTA FE", "100");
    Agrega(f, "SANTA FE", "40");  // replaces
    Agrega(f, "CORDOBA", "25.5");
    Agrega(f, "CAPITAL", "12,5");
    // The second amount for a province replaces the first and keeps its place: SANTA FE stays on
    // top with 40. The amounts are kept as typed, with a point or a comma.
    EXPECT_EQ(Lineas(f), (QStringList{"2|SANTA FE|40", "3|CORDOBA|25.5", "1|CAPITAL FEDERAL|12,5"}));
    EXPECT_EQ(f.CmbProvincias->currentIndex(), -1);
    EXPECT_TRUE(f.txtImporte->text().isEmpty());
    // Refused entries change no line.
    Agrega(f, "SANTA FE", "abc");
    // This time the amount is right and the province is missing, the opposite of the entry above,
    // so each refusal has its own message.
    f.CmbProvincias->setCurrentIndex(-1);
    f.txtImporte->setText("5");
    f.imgAgregar_Click();
    EXPECT_EQ(guion->textos(), (QStringList{"Debe Informar un importe, verifiquelo y vuelva a intentarlo!!!",
                                            "Debe seleccionar una provincia, verifiquelo y vuelva a intentarlo!!!"}));
    EXPECT_EQ(Lineas(f).size(), 3);
    QTest::keyClick(&f, Qt::Key_F2);
    EXPECT_TRUE(f.pAcepto);
    // 40 + 25.5 + 12,5 = 78: both decimal marks are understood in the sum.
    EXPECT_EQ(f.pTotalPercepciones, D("78"));
    // Cancelled, the lines stay for the next opening; removing needs a chosen line and a Yes.
    f.show();
    f.cmdCancelar_Click();
    EXPECT_FALSE(f.pAcepto);
    EXPECT_EQ(Lineas(f).size(), 3);
    f.LstPercepciones->setCurrentItem(nullptr);
    f.imgEliminar_Click();
    EXPECT_EQ(guion->textos().last(), "Debe seleccionar un item para poder eliminarlo");
    f.LstPercepciones->setCurrentItem(f.LstPercepciones->topLevelItem(0));
    // The confirmation is answered No first, to prove that the line is removed by the answer and
    // not by the click.
    guion->Responde(dlg::vbNo);
    f.imgEliminar_Click();
    EXPECT_EQ(Lineas(f).size(), 3);
    guion->Responde(dlg::vbYes);
    f.imgEliminar_Click();
    EXPECT_EQ(Lineas(f), (QStringList{"3|CORDOBA|25.5", "1|CAPITAL FEDERAL|12,5"}));
    f.cmdAceptar_Click();
    // Without the 40 of SANTA FE, 25.5 + 12,5 = 38 remain. The total is worked out again on
    // accepting and not carried over from the first time.
    EXPECT_EQ(f.pTotalPercepciones, D("38"));
}

TEST_F(Percepciones, SinLineasSumaCero) {
    FrmCargaPercepciones f;
    f.cmdAceptar_Click();
    EXPECT_TRUE(f.pAcepto);
    EXPECT_EQ(f.pTotalPercepciones, Currency{});
    EXPECT_EQ(FrmCargaPercepciones::ImporteTipeado("-7,25"), D("-7,25"));
    // With both marks present, the point separates thousands and the comma decimals. A text that
    // is no number gives zero and raises no error.
    EXPECT_EQ(FrmCargaPercepciones::ImporteTipeado("1.250,50"), D("1250,5"));
    EXPECT_EQ(FrmCargaPercepciones::ImporteTipeado("x1"), Currency{});
}

}  // namespace

namespace {

TEST_F(Pago, NumeracionYEquivalentes) {
    // The settings are stored with blanks around them on purpose: the equivalents and the
    // numbering base must come back trimmed. They are written before the window is built.
    Ajuste("EQU_FC", " FV ");
    Ajuste("EQU_CB", "RC");
    Ajuste("TIPOREGFACTURACION", "VTA");
    Ajuste("NUM_ND", " FC ");
    auto w = Ventana();
    EXPECT_EQ(w->FNTC(), "CB");
    // The document type asked for is trimmed and compared without regard to case.
    EXPECT_EQ(w->ObtieneEQCpteCont(" fc "), "FV");
    EXPECT_EQ(w->ObtieneEQCpteCont("CB"), "RC");
    EXPECT_EQ(w->ObtieneEQCpteCont("RM"), QString());  // no equivalent kept
    EXPECT_EQ(w->ObtieneTipoRegCont(), "VTA");
    EXPECT_EQ(w->NumerarEnBaseA("ND "), "FC");
    // Without a numbering setting of its own, a type is numbered by itself and returned as
    // received, trailing blank included.
    EXPECT_EQ(w->NumerarEnBaseA("NC "), "NC ");
}

}  // namespace

namespace {

TEST_F(Pago, BienDeUso) {
    Ejecuta("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TITULO, DADA_DE_BAJA, BIENES, CODIGO_DEPREC_ACUMULADA, "
            "CODIGO_DEPREC_EJERCICIO) VALUES ('1.5.01', 'RODADOS', 0, 0, 1, '1.5.91', '5.9.01')");
    auto w = Ventana();
    // Both start with a text, so that a failed search that left them untouched would show.
    QString acumulada = "x", ejercicio = "y";
    // The trailing null character must not prevent the account from being found.
    EXPECT_TRUE(w->EsBiendeUso(QStringLiteral("1.5.01") + QChar(0), acumulada, ejercicio));
    EXPECT_EQ(acumulada, "1.5.91");
    EXPECT_EQ(ejercicio, "5.9.01");
    EXPECT_FALSE(w->EsBiendeUso("9.9.99", acumulada, ejercicio));
    // A failed search empties both results, so the caller cannot go on with the accounts of an
    // earlier asset.
    EXPECT_EQ(acumulada, QString());
    EXPECT_EQ(ejercicio, QString());
    EXPECT_FALSE(w->EsBiendeUso("1.1.06", acumulada, ejercicio));  // an account that is no asset
}

TEST_F(GrillaPagos, TiraRapidaDeCodigoEImporte) {
    auto w = Abre();
    FlexGrid* g = w->MSFlexGrid2;
    // No amount without a code.
    w->TxtAux2->setFocus();
    QCoreApplication::processEvents();
    // The amount box gives the focus back while there is no code, so the strip is filled in order.
    EXPECT_EQ(QApplication::focusWidget(), w->TxtAux1);
    QTest::keyClicks(w->TxtAux1, "NA");
    QTest::keyClick(w->TxtAux1, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->TxtAux2);
    EXPECT_EQ(w->LblDescAux->text(), "TARJETA NARANJA");
    EXPECT_EQ(w->TxtAux2->text(), "1000");  // the card proposes what is left to pay
    w->TxtAux2->setText("0");
    QTest::keyClick(w->TxtAux2, Qt::Key_Return);  // a zero amount is the validation's to judge: accepted
    EXPECT_EQ(C(*w, 1, 0).trimmed(), "NA");
    EXPECT_EQ(Utilidades::ValorMoneda(C(*w, 1, colmp::Importe)), Currency{});
    EXPECT_EQ(QApplication::focusWidget(), w->TxtAux1);
    EXPECT_TRUE(w->TxtAux1->text().isEmpty());
    // Taken after the accepted payment, to show that a refused code leaves the number of rows as
    // it was.
    const int filas = g->Rows();
    // A refused code empties its row and keeps the box.
    QTest::keyClicks(w->TxtAux1, "ZZ");
    QTest::keyClick(w->TxtAux1, Qt::Key_Return);
    EXPECT_EQ(w->TxtAux1->text(), "ZZ");
    EXPECT_EQ(C(*w, g->Rows() - 1, 0), QString());
    EXPECT_EQ(g->Rows(), filas);
    w->close();
}

}  // namespace

#include "lines/Columnas.h"
#include "pricing/clsTotales.h"
#include "common/Literales.h"

namespace {

TEST_F(Pago, TotalesOcultosMuestranSoloLosPagos) {
    clsTotales t;
    t.mOcultarTotales = true;
    // Three grids with just their heading row: there is nothing to total, which is enough to open
    // the window.
    FlexGrid tareas(1, ColTarea::Cantidad_Columnas), articulos(1, ColArt::Cantidad_Columnas),
        otros(1, ColOtro::Cantidad_Columnas);
    // Starts as false, so the test also fails if the window never opens and the callback does not
    // run.
    bool soloPagos = false;
    guion->RespondeModal([&](QDialog& d) {
        // A reference cast throws if another dialog comes up, so the test cannot go on with the
        // wrong window.
        auto& w = dynamic_cast<FrmMvVentasTotales&>(d);
        soloPagos = !w.SSTab1->isTabVisible(FrmMvVentasTotales::kSolapaTotales) &&
                    w.SSTab1->currentIndex() == FrmMvVentasTotales::kSolapaPagos;
        w.cmdCancelar_Click();
        return w.result();
    });
    t.Totalizar(&tareas, &articulos, &otros, QStringLiteral("1"), QStringLiteral("A"));
    EXPECT_TRUE(soloPagos);
    EXPECT_FALSE(t.Aceptar);
}

}  // namespace

namespace {

TEST_F(GrillaPagos, EscapeYF2DesdeElEditor) {
    {
        // The first window lives in a block of its own, so it is destroyed before the second one
        // opens and takes the focus.
        auto w = Abre();
        Teclea(w->VistaPagos, "E");
        ASSERT_TRUE(w->txtEdit2->isVisible());
        QTest::keyClick(w->txtEdit2, Qt::Key_Escape);  // the window's cancel, whatever has the focus
        EXPECT_FALSE(w->pAcepto);
        EXPECT_FALSE(w->isVisible());
    }
    auto w = Abre();
    w->MSFlexGrid2->SetTextMatrix(1, 0, "EF");
    w->MSFlexGrid2->SetTextMatrix(1, colmp::Importe, "1000");
    w->MSFlexGrid2->SetCol(colmp::Importe);
    // The first key replaces the 1000 in the cell by "1", and the rest completes the same amount.
    // F2 then has to take the text from the open editor, which covers the total of 1000.
    Teclea(w->VistaPagos, "1");
    Teclea(w->txtEdit2, "000");
    QTest::keyClick(w->txtEdit2, Qt::Key_F2);  // acceptance validates every line again
    EXPECT_TRUE(w->pAcepto);
    EXPECT_TRUE(w->pCargoMediosDePago);
    EXPECT_FALSE(w->isVisible());
}

}  // namespace

// A third-party cheque typed cell by cell, each cell opened by its first key as a clerk types:
// the due date opens with its mask and is accepted once; one typed before the document's date
// is refused with one box and the editor stays over it.
TEST_F(GrillaPagos, ChequeTecleadoCeldaPorCelda) {
    auto w = Abre();
    w->pFechaCpte = QStringLiteral("14/12/2026");
    FlexGrid* g = w->MSFlexGrid2;
    // Types a whole cell and confirms it. If the first key opened no editor it stops there, so
    // that the rest is not sent to a hidden box; the column checks that follow would reveal it.
    const auto celda = [&](const QString& texto) {
        QTest::keyClicks(w->VistaPagos, texto.left(1));
        if (!w->txtEdit2->isVisible()) return;
        QTest::keyClicks(w->txtEdit2, texto.mid(1));
        QTest::keyClick(w->txtEdit2, Qt::Key_Return);
    };
    celda("CH");
    celda("7");
    celda("A");
    celda("12345");
    ASSERT_EQ(g->Col(), colmp::Vencimiento);
    QTest::keyClicks(w->VistaPagos, "1");
    ASSERT_TRUE(w->txtEdit2->isVisible());
    // The first digit goes into the day position of the mask. The remaining keys fill the other
    // places, and the typed bars fall on those of the mask: "1" and "0/12/2026" give 10/12/2026.
    EXPECT_EQ(w->txtEdit2->text().left(6), "1 /  /");
    QTest::keyClicks(w->txtEdit2, "0/12/2026");
    EXPECT_EQ(w->txtEdit2->text(), "10/12/2026");
    QTest::keyClick(w->txtEdit2, Qt::Key_Return);
    // One box exactly: the refusal keeps the editor open, and its handling of Enter and focus must
    // not validate the same text twice.
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_EQ(guion->mostrados().last().texto,
              Q("Campo Vencimiento: La fecha no puede ser menor a la fecha del Comprobante (14/12/2026)"));
    EXPECT_TRUE(w->txtEdit2->isVisible());
    EXPECT_EQ(g->Col(), colmp::Vencimiento);
    w->txtEdit2->clear();
    QTest::keyClicks(w->txtEdit2, "20/12/2026");
    QTest::keyClick(w->txtEdit2, Qt::Key_Return);
    EXPECT_EQ(g->Col(), colmp::Importe);
    celda("1000");
    // The count is still one, so the corrected date and the amount were accepted without another
    // message.
    EXPECT_EQ(guion->mostrados().size(), 1);
    EXPECT_EQ(C(*w, 1, colmp::Cuenta), "CH");
    EXPECT_EQ(C(*w, 1, colmp::CodBanco), "7");
    EXPECT_EQ(C(*w, 1, colmp::Serie), "A");
    EXPECT_EQ(C(*w, 1, colmp::Numero), "12345");
    EXPECT_EQ(C(*w, 1, colmp::Vencimiento), "20/12/2026");
    EXPECT_EQ(Utilidades::ValorMoneda(C(*w, 1, colmp::Importe)), D("1000"));
    w->close();
}
