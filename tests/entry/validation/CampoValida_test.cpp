// The field-validation dispatcher on the entry window's header and a real database built from
// the schema and the demo company: prologue, case selection, both exits, the step runner under
// Retry / Ignore / Abort, and the header cases with their exact messages.
#include <gtest/gtest.h>

#include <QDate>
#include <QLabel>
#include <random>
#include <tuple>

#include "access/Sesion.h"
#include "entry/validation/CampoValida.h"
#include "entry/validation/EncabezadoDeVentana.h"
#include "lines/FlexGrid.h"
#include "platform/controles/Controles.h"
#include "pricing/clsTotales.h"
#include "routines/ModRutinasVarias.h"

namespace {

// Fixture shared by the tests that need a window. Every check follows one pattern: queue the
// answers in guion, run Valida on a field and a text, then compare the result, the texts shown and
// what was left in the boxes or in Estado(). The helpers here read labels and boxes back and store
// document headers.
class Validacion_ : public EncabezadoDeVentana {
protected:
    // Reads the box back after the check, so a test sees what the validation wrote there (padding,
    // a proposed value, a cleared code) and not what it typed.
    QString Texto(const QString& campo) { return e->TextoCaja(campo); }
    // The description label beside the coded box of the field.
    QString Descripcion(const QString& campo) {
        // The label is found by its bound field, trimmed and ignoring case, and the first match
        // wins. Entries of the label array may be null, hence the guard here and in the two
        // helpers below.
        for (QLabel* l : ventana->Controles().lblDesc)
            if (l && controles::DataField(l).trimmed().compare(campo, Qt::CaseInsensitive) == 0) return l->text();
        // A field without a label gives a text that no expected description equals, so the
        // comparison fails with a readable value.
        return QStringLiteral("(sin etiqueta)");
    }
    // Every description label to a text no lookup gives.
    void MarcaDescripciones() {
        // Sets up DescripcionesSinTocar: a label that still holds kMarca afterwards was not
        // written by the check. Call it again before the next measurement, since a lookup that ran
        // has replaced the mark.
        for (QLabel* l : ventana->Controles().lblDesc)
            if (l) l->setText(kMarca);
    }
    // One changed label is enough for false. A window with no labels would give true as well, so
    // the test that relies on this also checks a field whose description does get written.
    bool DescripcionesSinTocar() {
        for (QLabel* l : ventana->Controles().lblDesc)
            if (l && l->text() != kMarca) return false;
        return true;
    }
    // A stored document header.
    void Guardado(const QString& tc, const QString& clave, bool anulada, const QString& cuenta = QStringLiteral("CLI00001")) {
        // The four values are replaced in one pass, so a percent sign inside one of them is not
        // expanded again. The key joins point of sale, number and letter, as in 000100000007A, and
        // the complement is fixed at 0.
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, ANULADA, CUENTA) VALUES ('%1', '%2', 0, %3, '%4')")
                    .arg(tc, clave, anulada ? QStringLiteral("1") : QStringLiteral("0"), cuenta));
    }

};

// Compared whole against the text shown, punctuation included. A change of wording in the
// dispatcher must be repeated here.
const QString kSinCondicionEmpresa = QStringLiteral(
    "No se ha Informado la Condición de Iva de la empresa, no podrá continuar. Infórmela en la configuración y vuelva a "
    "intentarlo!!!");
// The line break is a carriage return plus line feed and is part of the comparison.
const QString kPuntoVentaAjeno = QStringLiteral(
    "El punto de venta informado no corresponde con la configuración del comprobante ingresado.\r\nVerifique las Tablas de "
    "Comprobantes");

// ---- the table and the prologue ----

TEST(CasosCampoValida, CuarentaCasosEnSuOrdenYSinDistinguirMayusculas) {
    // The index is the position in this list, and one case may answer to several names: CUENTA and
    // SUCURSALCUENTA both give 3. The size is asserted first because entry 39 is read right after.
    const auto& casos = CampoValida::Casos();
    ASSERT_EQ(casos.size(), 40);
    EXPECT_EQ(casos[0].nombres, QStringList{"CodigoPostal"});
    EXPECT_EQ(casos[3].nombres, (QStringList{"CUENTA", "SUCURSALCUENTA"}));
    EXPECT_EQ(casos[39].nombres, QStringList{"OCIMPORTE"});
    // A field without a case gives -1, which is not a refusal. CLASEPR is one of these, yet other
    // tests see it refused: its messages come from the mandatory check in the prologue and from
    // the second stage after the cases.
    const QList<std::pair<const char*, int>> tabla = {
        {"codigopostal", 0}, {"IdReparto", 1}, {"Fecha", 2},       {"cuenta", 3},       {"SucursalCuenta", 3},
        {"LETRA", 6},        {"letra", 6},     {"IdDeposito", 9},  {"IDVENDEDOR", 23},  {"idarticulo", 24},
        {"OCIMPORTE", 39},   {"Nombre", -1},   {"", -1},           {"CLASEPR", -1},     {"DOCUMENTONUMERO", 16},
    };
    for (const auto& [campo, indice] : tabla) EXPECT_EQ(CampoValida::IndiceDeCaso(QString::fromLatin1(campo)), indice) << campo;
}

// Every case name in any mix of capitals, with letters beyond ASCII, and random texts: the case
// found is the first whose name equals the field ignoring case, as reading the table in order.
TEST(CasosCampoValida, CasoElegidoComoLaLecturaEnOrden) {
    const auto& casos = CampoValida::Casos();
    // The reference answer: a plain linear search, first match wins. Whatever faster way
    // IndiceDeCaso uses must agree with it, including when two names are equal ignoring case.
    const auto enOrden = [&](const QString& campo) {
        for (int i = 0; i < casos.size(); ++i)
            for (const QString& n : casos[i].nombres)
                if (campo.compare(n, Qt::CaseInsensitive) == 0) return i;
        return -1;
    };
    // A fixed seed makes the random capitals and texts the same in each run, so a failure can be
    // repeated.
    std::mt19937 azar(40);
    // Near misses and folding traps: blanks and a tab around a name, a null string, an accented
    // letter, a combining accent, and letters such as the Kelvin sign and the long s, which equal
    // k and s once case is ignored. A lookup that folds just ASCII would differ from the reference
    // here.
    QStringList campos = {QString(), QStringLiteral(" cuenta"), QStringLiteral("cuenta "), QStringLiteral("CUENTAS"),
                          QString::fromUtf8("IDARTÍCULO"), QString::fromUtf8("\u212AILOS"), QString::fromUtf8("fecha\u0301"),
                          QString::fromUtf8("E\u017Fpesor"), QString::fromUtf8("IDDEPO\u017FITO"),
                          QString::fromUtf8("LAR\u0262O"), QStringLiteral("Ancho\t")};
    for (const auto& c : casos)
        for (const QString& n : c.nombres) {
            QString mezcla = n;
            // One random bit per letter decides its case, so a name comes out in a mixture that
            // neither the lower nor the upper form covers.
            for (QChar& ch : mezcla) ch = azar() % 2 ? ch.toLower() : ch.toUpper();
            // Four spellings that must match, then the name one letter short and one letter long.
            // The last two are not assumed to fail, since a cut name could equal another one; the
            // reference decides.
            campos << n << n.toLower() << n.toUpper() << mezcla << n.left(n.size() - 1) << n + QLatin1Char('x');
        }
    for (int i = 0; i < 300; ++i) {
        QString t;
        // Texts of 0 to 7 characters between code 32 and 126, that is, printable ASCII with the
        // blank included.
        for (int k = int(azar() % 8); k > 0; --k) t += QChar(char16_t(32 + azar() % 95));
        campos << t;
    }
    int halladas = 0;
    for (const QString& campo : campos) {
        const int i = enOrden(campo);
        // Stops at the first difference, because a broken lookup would otherwise repeat the
        // failure over hundreds of texts.
        ASSERT_EQ(CampoValida::IndiceDeCaso(campo), i) << campo.toStdString();
        if (i >= 0) ++halladas;
    }
    // Guards against an empty agreement in which both searches say -1 throughout. Four of the six
    // spellings match for each name, so forty cases with one name apiece already give 160 hits.
    EXPECT_GT(halladas, 100);
    // A long s reads as an s ignoring case.
    EXPECT_EQ(CampoValida::IndiceDeCaso(QString::fromUtf8("E\u017Fpesor")), CampoValida::IndiceDeCaso(QStringLiteral("ESPESOR")));
    // Without this line the equality above would also hold if both spellings were unknown and gave
    // -1.
    EXPECT_GE(CampoValida::IndiceDeCaso(QStringLiteral("ESPESOR")), 0);
}

// The company's VAT condition is tested before anything else, so the refusal does not depend on
// the field: Nombre has no case in the table, Fecha and CodigoPostal do, and an in-memory editor
// is refused too.
TEST_F(Validacion_, SinCondicionIvaDeLaEmpresaNingunCampoPasa) {
    ventana->documento.mCondIvaCfg.clear();
    Estado().TCComprobante = QStringLiteral("antes");
    for (const char* campo : {"Nombre", "Fecha", "SUCURSAL", "CodigoPostal"}) {
        guion->Responde(dlg::vbOK);
        EXPECT_FALSE(Valida(QString::fromLatin1(campo), QStringLiteral("1"))) << campo;
    }
    CampoMemoria editor(QStringLiteral("txtEdit2"), QStringLiteral("IDARTICULO"));
    EXPECT_FALSE(e->Valida(editor));
    // Five identical texts: four from the header boxes in the loop and one from the editor.
    EXPECT_EQ(guion->textos(), QStringList(5, kSinCondicionEmpresa));
    EXPECT_EQ(guion->mostrados().first().titulo, "Aviso al operador");
    // The document type still holds the value planted above, which shows that the refusal comes
    // before the header is copied into the state.
    EXPECT_EQ(Estado().TCComprobante, "antes");
}

TEST_F(Validacion_, ObligatoriosSoloAlRevalidar) {
    struct Caso { const char* campo; const char* texto; bool revalidando; const char* mensaje; };
    // The same empty Nombre is refused while revalidating and accepted otherwise, so an operator
    // can pass over a box that will be demanded later. TELEFONO is not mandatory, blanks count as
    // empty in CLASEPR, and the message carries the caption (Clase Precio) instead of the field
    // name.
    const QList<Caso> casos = {
        {"Nombre", "", true, "Se debe informar el Campo: Nombre"},
        {"Nombre", "", false, nullptr},
        {"Nombre", "Perez", true, nullptr},
        {"TELEFONO", "", true, nullptr},
        {"CLASEPR", "  ", true, "Se debe informar el Campo: Clase Precio"},
        {"IDCOND_CPRA_VTA", "", true, "Se debe informar el Campo: Cond. Venta"},
        {"DOCUMENTOTIPO", "", true, "Se debe informar el Campo: Tipo Doc."},
    };
    for (const Caso& c : casos) {
        // A new script for each case, so that the texts compared below belong to this case alone.
        NuevoGuion();
        Estado().Revalidando = c.revalidando;
        if (c.mensaje) guion->Responde(dlg::vbOK);
        // The expected result is derived from the message: a case with no message must be accepted
        // and show nothing. The messages go through UTF-8 because they carry accents, while the
        // field names are plain ASCII.
        EXPECT_EQ(Valida(QString::fromLatin1(c.campo), QString::fromLatin1(c.texto)), c.mensaje == nullptr) << c.campo;
        EXPECT_EQ(guion->textos(), c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList()) << c.campo;
    }
}

// The header read once for the line pass is what each field's prologue reads, and a call given
// it takes it instead of the boxes.
TEST_F(Validacion_, CabeceraLeidaUnaVezEsLaDelPrologoYLaLlamadaLaToma) {
    e->FijaCaja(QStringLiteral("SUCURSAL"), QStringLiteral("0001"));
    e->FijaCaja(QStringLiteral("NUMERO"), QStringLiteral("00000042"));
    // The trailing blank is deliberate: the key expected below ends in A with nothing after it, so
    // the letter is trimmed when the key is put together.
    e->FijaCaja(QStringLiteral("LETRA"), QStringLiteral("A "));
    e->FijaCaja(QStringLiteral("CLASEPR"), QStringLiteral("3"));
    e->FijaCaja(QStringLiteral("IDLISTA"), QStringLiteral("2"));
    const EncabezadoDelChequeo leida = CampoValida(*e).LeeEncabezado();
    // Point of sale 0001, number 00000042 and letter A joined without separators.
    EXPECT_EQ(leida.IdComprobanteActual, "000100000042A");
    EXPECT_EQ(leida.ClasePrecio, 3);
    EXPECT_EQ(leida.ListaPrecio.trimmed(), "2");
    // The list code is kept padded to four characters although the box holds a single 2, so
    // comparisons with it must trim or pad as well.
    EXPECT_EQ(leida.ListaPrecio.size(), 4);
    EXPECT_EQ(leida.CondicionIvaCliente, "1");
    EXPECT_FALSE(leida.AplicaRemito || leida.AplicaPedido || leida.AplicaOT);

    // CodigoPostal accepts whatever it is given, so the call cannot fail for reasons of its own,
    // and what it leaves in the state comes from the prologue.
    CampoMemoria celda(QStringLiteral("txtEdit2"), QStringLiteral("CodigoPostal"), QString(), QStringLiteral("2000"));
    ASSERT_TRUE(e->Valida(celda));
    EXPECT_EQ(Estado().TCComprobante, leida.TCComprobante);
    EXPECT_EQ(Estado().IdComprobanteActual, leida.IdComprobanteActual);

    // Given a header, the boxes are not read: the given number stands.
    EncabezadoDelChequeo dada = leida;
    // Three different numbers tell the sources apart: 42 was read before, 99 is in the header
    // handed over and 77 is in the box. The state must show 99 with the header and 77 without it.
    dada.IdComprobanteActual = QStringLiteral("000100000099A");
    dada.TCComprobante = QStringLiteral("NP");
    e->FijaCaja(QStringLiteral("NUMERO"), QStringLiteral("00000077"));
    ASSERT_TRUE(e->Valida(celda, &dada));
    EXPECT_EQ(Estado().IdComprobanteActual, "000100000099A");
    EXPECT_EQ(Estado().TCComprobante, "NP");
    // Without one, the boxes as they are now.
    ASSERT_TRUE(e->Valida(celda));
    EXPECT_EQ(Estado().IdComprobanteActual, "000100000077A");
}

// Follows the exit that accepted fields share. Nombre has no table behind it, so no description is
// looked up; IDPROVINCIA 21 writes Santa Fe beside its box; while revalidating the same field
// leaves the labels alone.
TEST_F(Validacion_, SalidaComunCorreCampoValida2YVerRelacionSoloConTablaYSinRevalidar) {
    const QString rango = QStringLiteral("La Clase de Precio Informada es Incorrecta Debe ser de 1 a 8 o 0 para el costo");
    MarcaDescripciones();
    EXPECT_TRUE(Valida(QStringLiteral("Nombre"), QStringLiteral("Perez")));
    EXPECT_TRUE(DescripcionesSinTocar());
    EXPECT_TRUE(Valida(QStringLiteral("IDPROVINCIA"), QStringLiteral("21")));
    EXPECT_EQ(Descripcion(QStringLiteral("IDPROVINCIA")), "Santa Fe");
    // The marks are set again because the previous check wrote a label.
    MarcaDescripciones();
    Estado().Revalidando = true;
    EXPECT_TRUE(Valida(QStringLiteral("IDPROVINCIA"), QStringLiteral("21")));
    EXPECT_TRUE(DescripcionesSinTocar());
    // The second stage refuses a header box the dispatcher accepted, with its own box,
    // revalidating or not.
    guion->Responde(dlg::vbOK);
    // Class 9 is outside the range 1 to 8 (or 0). The box passes the mandatory check, since it is
    // not empty, and has no case, so this refusal can come just from the second stage.
    EXPECT_FALSE(Valida(QStringLiteral("CLASEPR"), QStringLiteral("9")));
    EXPECT_EQ(guion->textos(), QStringList{rango});
    Estado().Revalidando = false;
    guion->Responde(dlg::vbOK);
    EXPECT_FALSE(Valida(QStringLiteral("CLASEPR"), QStringLiteral("9")));
    // The script is not renewed within this test, so the texts add up: two refusals here, and
    // still two after the editor below.
    EXPECT_EQ(guion->textos(), (QStringList{rango, rango}));
    // An editor is not a header box: no second-stage check.
    CampoMemoria editor(QStringLiteral("txtEdit2"), QStringLiteral("CLASEPR"), QStringLiteral("CLASEPR"), QStringLiteral("9"));
    EXPECT_TRUE(e->Valida(editor));
    EXPECT_EQ(guion->textos().size(), 2);
}

// A field refused during a program load must not stop for an answer. 31/02/2026 is no calendar
// date, so the check fails, shows nothing and leaves CampoInvalido set as the sign of the refusal.
TEST_F(Validacion_, RechazoEnCargaAutomaticaSinCajaYConMensajeEnLaLinea) {
    Estado().CargaAutomatica = true;
    EXPECT_FALSE(Valida(QStringLiteral("Fecha"), QStringLiteral("31/02/2026")));
    EXPECT_TRUE(guion->textos().isEmpty());
    EXPECT_TRUE(Estado().CampoInvalido);
}

// A box the window lacks raises the control array's error inside a step.
TEST_F(Validacion_, ErrorDeEjecucionReintentarIgnorarAbortar) {
    // The letter box bound to no field: the window has none for it.
    controles::FijaDataField(ventana->Cabecera().Caja(QStringLiteral("LETRA")), QStringLiteral("SINCAMPO"));
    struct Caso { QList<int> respuestas; bool aceptado; int cajas; };
    // Retry runs the failing step again, and since the box stays unbound it fails again and shows
    // one more box. Retry, Retry, Ignore therefore gives three boxes. Ignore goes on past the step
    // and the field is accepted; Abort refuses it.
    const QList<Caso> casos = {
        {{dlg::vbAbort}, false, 1},
        {{dlg::vbRetry, dlg::vbAbort}, false, 2},
        {{dlg::vbRetry, dlg::vbRetry, dlg::vbIgnore}, true, 3},
        {{dlg::vbIgnore}, true, 1},
    };
    for (const Caso& c : casos) {
        NuevoGuion();
        for (int r : c.respuestas) guion->Responde(r);
        EXPECT_EQ(Valida(QStringLiteral("Nombre"), QStringLiteral("Perez")), c.aceptado);
        // Asserted, not expected, because the next lines take the first entry of the list.
        ASSERT_EQ(guion->mostrados().size(), c.cajas);
        EXPECT_TRUE(guion->mostrados().first().titulo.contains("CAMPO_VALIDA"));
        EXPECT_TRUE(guion->textos().first().contains("(340)"));
    }
    // A program load gets no box; the field is refused.
    NuevoGuion();
    // The load flag turns the error into a plain refusal, as if Abort had been chosen, without
    // asking.
    Estado().CargaAutomatica = true;
    EXPECT_FALSE(Valida(QStringLiteral("Nombre"), QStringLiteral("Perez")));
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

// ---- date, trip, postal code ----

TEST_F(Validacion_, FechaVaciaInvalidaFueraDeRangoYAnteriorALaRegistrada) {
    // Two registered invoices on different points of sale: 10/12 on 0001 and 13/12 on 0002. The
    // later one is there to show that it does not count: with it, the first case below, 10/12 on
    // 0001, would be refused.
    Ejecuta(QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, \"numero asiento\", "
                           "SECUENCIA, FECHA, IMPORTE) VALUES ('FC', '0001', '00000010', 'A', '1.1.01', 12, 1, 1, '2026-12-10', 100)"));
    Ejecuta(QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, \"numero asiento\", "
                           "SECUENCIA, FECHA, IMPORTE) VALUES ('FC', '0002', '00000010', 'A', '1.1.01', 12, 2, 1, '2026-12-13', 100)"));
    struct Caso { const char* tipo; const char* sucursal; const char* fecha; const char* mensaje; };
    // The same day as the last registered date passes; one day earlier is refused. Point of sale 1
    // is matched as 0001, 0003 has no entries to compare with, and NP and RM skip the comparison.
    // Texts that are no date get their own message before the range is judged.
    const QList<Caso> casos = {
        {"FC", "0001", "10/12/2026", nullptr},
        {"FC", "1", "09/12/2026", "La fecha del comprobante no puede ser menor a la ingresada en el comprobante anterior (10/12/2026)"},
        {"FC", "0003", "09/12/2026", nullptr},
        {"NP", "0001", "09/12/2026", nullptr},
        {"RM", "0001", "09/12/2026", nullptr},
        {"FC", "0001", "31/02/2026", "La Fecha Ingresada no es válida!!!"},
        {"FC", "0001", "hoy", "La Fecha Ingresada no es válida!!!"},
        {"FC", "0001", "01/01/2028", "La Fecha Ingresada no esta dentro del Rango Posible"},
    };
    for (const Caso& c : casos) {
        NuevoGuion();
        ASSERT_TRUE(Tipo(QString::fromLatin1(c.tipo)));
        e->FijaCaja(QStringLiteral("SUCURSAL"), QString::fromLatin1(c.sucursal));
        if (c.mensaje) guion->Responde(dlg::vbOK);
        EXPECT_EQ(Valida(QStringLiteral("Fecha"), QString::fromLatin1(c.fecha)), c.mensaje == nullptr) << c.fecha;
        EXPECT_EQ(guion->textos(), c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList()) << c.fecha;
        // The box keeps what was typed, refused or not, so the operator can correct it.
        EXPECT_EQ(Texto("Fecha"), QString::fromLatin1(c.fecha));
    }
    // The period follows the typed date even when the range refuses it.
    EXPECT_EQ(gPeriodo, ObtienePeriodoEjercicio(QDate(2028, 1, 1)));

    // Settings and modes that switch the previous-date check off.
    ASSERT_TRUE(Tipo(QStringLiteral("FC")));
    e->FijaCaja(QStringLiteral("SUCURSAL"), QStringLiteral("0001"));
    // Each switch is tried on 09/12 with FC on 0001, which the table above refused. The mode is
    // turned off again before the setting is written, so the second pass is owed to the setting.
    ventana->modo.mModificacionFacturas = true;
    EXPECT_TRUE(Valida(QStringLiteral("Fecha"), QStringLiteral("09/12/2026")));
    ventana->modo.mModificacionFacturas = false;
    Ajuste(QStringLiteral("NOVALIDARFECHAFACTURA"), QStringLiteral("si"));
    EXPECT_TRUE(Valida(QStringLiteral("Fecha"), QStringLiteral("09/12/2026")));
}

// The empty date is refused once, but the refusal writes a date in the box, so validating the same
// box again succeeds without further typing.
TEST_F(Validacion_, FechaVaciaOfreceHoyYLaSegundaVezPasa) {
    guion->Responde(dlg::vbOK);
    EXPECT_FALSE(Valida(QStringLiteral("Fecha"), QString()));
    EXPECT_EQ(guion->textos(), QStringList{"Debe informar la fecha!!!"});
    EXPECT_EQ(Texto("Fecha"), "14/12/2026");
    // Takes the box as it stands. Passing a text through the other form of Valida would overwrite
    // the date just proposed.
    CampoEntrada* fecha = e->Caja(QStringLiteral("Fecha"));
    EXPECT_TRUE(e->Valida(*fecha));
}

// The balance depends on the date, so a changed date puts it back to No Obtenido. The same date
// twice keeps the 100 planted in between, which avoids asking for a balance that is still good.
TEST_F(Validacion_, OtraFechaPideElSaldoDeNuevo) {
    Estado().SaldoCuenta = QStringLiteral("100");
    EXPECT_TRUE(Valida(QStringLiteral("Fecha"), QStringLiteral("14/12/2026")));
    EXPECT_EQ(Estado().SaldoCuenta, "No Obtenido");
    Estado().SaldoCuenta = QStringLiteral("100");
    EXPECT_TRUE(Valida(QStringLiteral("Fecha"), QStringLiteral("14/12/2026")));
    EXPECT_EQ(Estado().SaldoCuenta, "100");
    EXPECT_TRUE(Valida(QStringLiteral("Fecha"), QStringLiteral("13/12/2026")));
    EXPECT_EQ(Estado().SaldoCuenta, "No Obtenido");
}

TEST_F(Validacion_, RepartoAbiertoCerradoInexistenteYVacio) {
    Ejecuta(QStringLiteral("INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE, ANULADO) VALUES ('VJ', '000100000021X', 0)"));
    // A null ANULADO counts as open: trip 22 is accepted below, while 23, marked 1, is refused.
    Ejecuta(QStringLiteral("INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE, ANULADO) VALUES ('VJ', '22', NULL)"));
    Ejecuta(QStringLiteral("INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE, ANULADO) VALUES ('VJ', '23', 1)"));
    struct Caso { const char* texto; bool aceptado; int nro; };
    // From 000100000021X the characters 5 to 12 are 00000021, hence trip 21. An empty box is
    // accepted and leaves the former number. Texts with quotes or a semicolon must not match trip
    // 22, even though they begin with it.
    const QList<Caso> casos = {
        // A full trip identifier gives its number (characters 5 to 12).
        {"", true, 5}, {"000100000021X", true, 21}, {"22", true, 22}, {"23", false, 5},
        {"99", false, 5}, {"22' OR '1'='1", false, 5}, {"22;", false, 5},
    };
    for (const Caso& c : casos) {
        NuevoGuion();
        // The number goes back to 5 before each case. A refused or empty box must leave that 5,
        // and without the reset a trip accepted earlier would still be there.
        ventana->Pendientes().Estado().mIdReparto = 5;
        if (!c.aceptado) guion->Responde(dlg::vbOK);
        ventana->Controles().txtReparto->setText(QString::fromLatin1(c.texto));
        EXPECT_EQ(e->Valida(ventana->Controles().txtReparto), c.aceptado) << c.texto;
        EXPECT_EQ(Estado().NroReparto, c.nro) << c.texto;
        EXPECT_EQ(guion->textos(), c.aceptado ? QStringList()
                                              : QStringList{"El reparto informado es inexistente o se encuentra finalizado!!!"});
    }
    // None of the texts typed above added or removed a trip.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MV_VIAJES").toInt(), 3);
}

// Empty, letters and even quotes pass without a box. Other tests lean on this field when they need
// a check that cannot refuse by itself.
TEST_F(Validacion_, CodigoPostalAceptaCualquierTexto) {
    for (const char* texto : {"", "2000", "S2000ABC", "'; DROP TABLE X"})
        EXPECT_TRUE(Valida(QStringLiteral("CodigoPostal"), QString::fromLatin1(texto))) << texto;
    EXPECT_TRUE(guion->textos().isEmpty());
}

// ---- point of sale and number ----

TEST_F(Validacion_, PuntoDeVentaSeFormateaYPideElNumero) {
    struct Caso { const char* entrada; const char* texto; const char* caja; const char* mensaje; };
    // An accepted point of sale is padded to four digits. One that is zero or not a number is
    // refused and stays as typed, so the box shows 0 and not 0000. For RM-C the typed 5 is
    // replaced before the refusal, and the 9999 remains in the box.
    const QList<Caso> casos = {
        {"FC", "1", "0001", nullptr},
        {"FC", "0", "0", "Debe Informar la sucursal de Comprobante"},
        {"FC", "abc", "abc", "Debe Informar la sucursal de Comprobante"},
        // The counter entries always take 9999; the numbering then judges it.
        {"RM-C", "5", "9999", "El punto de venta informado no corresponde con la configuración del comprobante ingresado.\r\n"
                              "Verifique las Tablas de Comprobantes"},
    };
    for (const Caso& c : casos) {
        ASSERT_TRUE(Tipo(QString::fromLatin1(c.entrada)));
        // Renewed after the type is set, so that whatever the change of type shows is not counted
        // among this case's texts.
        NuevoGuion();
        if (c.mensaje) guion->Responde(dlg::vbOK);
        EXPECT_EQ(Valida(QStringLiteral("SUCURSAL"), QString::fromLatin1(c.texto)), c.mensaje == nullptr) << c.texto;
        EXPECT_EQ(Texto("SUCURSAL"), QString::fromLatin1(c.caja));
        EXPECT_EQ(guion->textos(), c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList()) << c.texto;
    }
}

// The point of sale 77 is well formed but does not belong to the numbering of an invoice with
// letter A. The last text is the one compared, so earlier boxes would not break the test.
TEST_F(Validacion_, PuntoDeVentaFueraDeLaNumeracion) {
    ASSERT_TRUE(Tipo(QStringLiteral("FC")));
    e->FijaCaja(QStringLiteral("LETRA"), QStringLiteral("A"));
    guion->Responde(dlg::vbOK);
    EXPECT_FALSE(Valida(QStringLiteral("SUCURSAL"), QStringLiteral("77")));
    ASSERT_FALSE(guion->textos().isEmpty());
    EXPECT_EQ(guion->textos().last(), kPuntoVentaAjeno);
}

TEST_F(Validacion_, PuntoDeVentaEscribeElNumeroSalvoAlRevalidar) {
    ASSERT_TRUE(Tipo(QStringLiteral("FC")));
    e->FijaCaja(QStringLiteral("LETRA"), QStringLiteral("A"));
    // An impossible number, so that any renumbering shows. The same trick is used again below for
    // the revalidation, where the x must survive.
    e->FijaCaja(QStringLiteral("NUMERO"), QStringLiteral("x"));
    gAlicuotaIIBBOnLine = QStringLiteral("3.5");
    ASSERT_TRUE(Valida(QStringLiteral("SUCURSAL"), QStringLiteral("1")));
    EXPECT_NE(Texto("NUMERO"), "x");
    EXPECT_FALSE(Texto("NUMERO").isEmpty());
    // A tax rate obtained earlier is dropped when the point of sale is validated; 3.5 was planted
    // to see it go.
    EXPECT_TRUE(gAlicuotaIIBBOnLine.isEmpty());
    // The warehouse is proposed: the type's.
    EXPECT_EQ(Texto("IDDEPOSITO").trimmed(), "1");
    e->FijaCaja(QStringLiteral("NUMERO"), QStringLiteral("x"));
    // Revalidating must not take another number, or the document would change its key between
    // being filled in and being checked.
    Estado().Revalidando = true;
    ASSERT_TRUE(Valida(QStringLiteral("SUCURSAL"), QStringLiteral("1")));
    EXPECT_EQ(Texto("NUMERO"), "x");
}

TEST_F(Validacion_, NumeroConCerosYCeroRechazadoSalvoElectronicoAlRevalidar) {
    struct Caso { const char* entrada; bool revalidando; const char* texto; const char* caja; bool aceptado; };
    // Numbers are padded to eight digits, except that an empty box stays empty and passes. A zero
    // is padded first and refused after, so the box ends with 00000000. An electronic type refuses
    // it as well while the operator is typing.
    const QList<Caso> casos = {
        {"FC", false, "25", "00000025", true},
        {"FC", false, "", "", true},
        {"FC", false, "0", "00000000", false},
        {"FC", true, "0", "00000000", false},
        {"EFC", false, "0", "00000000", false},
    };
    for (const Caso& c : casos) {
        NuevoGuion();
        ASSERT_TRUE(Tipo(QString::fromLatin1(c.entrada)));
        Estado().Revalidando = c.revalidando;
        if (!c.aceptado) guion->Responde(dlg::vbOK);
        EXPECT_EQ(Valida(QStringLiteral("NUMERO"), QString::fromLatin1(c.texto)), c.aceptado) << c.texto;
        EXPECT_EQ(Texto("NUMERO"), QString::fromLatin1(c.caja));
        EXPECT_EQ(guion->textos(), c.aceptado ? QStringList() : QStringList{"Debe Informar el Numero de Comprobante"});
    }
    // Electronic while revalidating: the key is assigned afresh and the field passes.
    NuevoGuion();
    ASSERT_TRUE(Tipo(QStringLiteral("EFC")));
    Estado().Revalidando = true;
    EXPECT_TRUE(Valida(QStringLiteral("NUMERO"), QStringLiteral("0")));
    // The new number itself depends on the numbering in the database, so the test asks just that
    // the zeros are gone.
    EXPECT_NE(Texto("NUMERO"), "00000000");
}

// ---- code boxes ----

TEST_F(Validacion_, CodigosContraSuTablaConDescripcionEnElToolTip) {
    struct Caso { const char* campo; const char* texto; const char* toolTip; const char* mensaje; };
    // Codes are typed without the padding they are stored with and still match. Quotes, a
    // semicolon and a percent sign are taken as literal characters: the percent sign must not act
    // as a wildcard and find a warehouse. An empty document type passes and has no description.
    const QList<Caso> casos = {
        {"IdMotivoVta", "1", "VENTA MOSTRADOR", nullptr},
        {"IdMotivoVta", "9", "", "El Código informado para el Campo: Motivo no existe"},
        {"DOCUMENTOTIPO", "80", "CUIT", nullptr},
        {"DOCUMENTOTIPO", "", "", nullptr},
        {"IDPROVINCIA", "21", "SANTA FE", nullptr},
        {"IDPROVINCIA", "21' OR '1'='1", "", "El Código informado para el Campo: Provincia no existe"},
        {"IdDeposito", "2", "DEPOSITO NORTE", nullptr},
        {"IdDeposito", "%", "", "El Código informado para el Campo: Depósito no existe"},
        {"CONDICIONIVA", "3", "CONSUMIDOR FINAL", nullptr},
        {"CONDICIONIVA", "3;", "", "El Código informado para el Campo: Cond. IVA no existe"},
    };
    const int provincias = Valor("SELECT COUNT(*) FROM TA_ESTADOS").toInt();
    for (const Caso& c : casos) {
        NuevoGuion();
        // Put back before each case, because the CONDICIONIVA rows write this same box and the
        // sale motive is checked against the customer's condition.
        e->FijaCaja(QStringLiteral("CONDICIONIVA"), QStringLiteral("   1"));
        // A stale description must not outlive the code it belonged to: after a refusal or an
        // empty code the tooltip has to be empty, not viejo.
        e->Caja(QString::fromLatin1(c.campo))->SetToolTipText(QStringLiteral("viejo"));
        if (c.mensaje) guion->Responde(dlg::vbOK);
        EXPECT_EQ(Valida(QString::fromLatin1(c.campo), QString::fromLatin1(c.texto)), c.mensaje == nullptr) << c.texto;
        EXPECT_EQ(e->Caja(QString::fromLatin1(c.campo))->ToolTipText(), QString::fromLatin1(c.toolTip)) << c.texto;
        EXPECT_EQ(guion->textos(), c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList()) << c.texto;
        // A refused code left in its box would be reported beside the next box accepted.
        if (c.mensaje) e->FijaCaja(QString::fromLatin1(c.campo), QString());
    }
    // The provinces are counted before and after, so a code that reached the database as a
    // statement would show here.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TA_ESTADOS").toInt(), provincias);
}

TEST_F(Validacion_, MotivoSinCuentasOSinImputacion) {
    struct Caso { const char* motivo; const char* imputacion; const char* mensaje; };
    // An empty motive passes when an imputation code stands in its place. A motive that is given
    // needs accounts for the customer's VAT condition; motive 1 has them, and motive 2 loses them
    // in the deletion below.
    const QList<Caso> casos = {
        {"2", "", "No se han informado Cuentas para asignar al Motivo de Venta especificado y la condición de IVA "
                  "Especificada... -Verifique las Tablas de Motivos de Venta! "},
        {"", "", "Debe Informar el Motivo de Venta o el Codigo de Imputación"},
        {"", "4.1.01", nullptr},
        {"1", "", nullptr},
    };
    // Motive 2 without accounts for the customer's condition.
    Ejecuta("DELETE FROM V_TA_INPUT_VENTAS WHERE IDMOTIVOVTA = '   2'");
    for (const Caso& c : casos) {
        NuevoGuion();
        e->FijaCaja(QStringLiteral("CodigoImputacion"), QString::fromLatin1(c.imputacion));
        if (c.mensaje) guion->Responde(dlg::vbOK);
        EXPECT_EQ(Valida(QStringLiteral("IdMotivoVta"), QString::fromLatin1(c.motivo)), c.mensaje == nullptr) << c.motivo;
        EXPECT_EQ(guion->textos(), c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList());
    }
}

TEST_F(Validacion_, DepositoPasaALasLineasSoloAlCambiar) {
    FlexGrid& g = Grilla();
    // Row 0 is the heading, which leaves three lines. The middle one has a blank code and must be
    // passed over when the warehouse is copied down to column 6.
    g.SetRows(4);
    g.SetTextMatrix(1, 0, QStringLiteral("ART1"));
    g.SetTextMatrix(2, 0, QStringLiteral(" "));
    g.SetTextMatrix(3, 0, QStringLiteral("ART3"));
    ASSERT_TRUE(Valida(QStringLiteral("IdDeposito"), QStringLiteral("1")));
    // Validating warehouse 1 at the start writes nothing in the lines; it is the change from 1 to
    // 2 that copies the value.
    EXPECT_EQ(g.TextMatrix(1, 6), "");
    ASSERT_TRUE(Valida(QStringLiteral("IdDeposito"), QStringLiteral("2")));
    EXPECT_EQ(g.TextMatrix(1, 6), "2");
    EXPECT_EQ(g.TextMatrix(2, 6), "");
    EXPECT_EQ(g.TextMatrix(3, 6), "2");
    // When the warehouse is asked line by line, the header no longer overrides the lines: they
    // keep 2 while the header goes to 3. The previous value is still updated, so the next
    // comparison is made against 3.
    ventana->documento.mPideDeposito = true;
    ASSERT_TRUE(Valida(QStringLiteral("IdDeposito"), QStringLiteral("3")));
    EXPECT_EQ(g.TextMatrix(1, 6), "2");
    EXPECT_EQ(Estado().DepositoAnterior, "3");
}

TEST_F(Validacion_, ListaDePreciosTipoVigenciaYObligatoria) {
    // A list that exists but ran out on 30/06/2026, to tell the validity message from the one for
    // a missing list. Its code is stored padded to four characters and typed below as 5.
    Ejecuta(QStringLiteral("INSERT INTO V_MA_PRECIOSCAB (IDLISTA, NOMBRE, TIPOLISTA, VIGENCIADESDE, VIGENCIAHASTA) VALUES "
                           "('   5', 'VENCIDA', 'V', '2026-01-01', '2026-06-30')"));
    struct Caso { const char* texto; bool obligatoria; const char* mensaje; };
    const QList<Caso> casos = {
        {"1", false, nullptr},
        {"9", false, "La Lista de precios informada no existe!!!"},
        {"1'--", false, "La Lista de precios informada no existe!!!"},
        {"5", false, "La lista de precios ingresada no está bajo los períodos de vigencia.\r\nVigencia Desde: 01/01/2026\r\n "
                     "VigenciaHasta: 30/06/2026"},
        {"", true, "El campo lista de precios es obligatorio!"},
        {"", false, nullptr},
    };
    for (const Caso& c : casos) {
        NuevoGuion();
        ventana->ajustes.mListaObligatorio = c.obligatoria;
        if (c.mensaje) guion->Responde(dlg::vbOK);
        EXPECT_EQ(Valida(QStringLiteral("IDLISTA"), QString::fromLatin1(c.texto)), c.mensaje == nullptr) << c.texto;
        EXPECT_EQ(guion->textos(), c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList()) << c.texto;
    }
    // A supplier's document takes the purchase lists.
    ventana->modo.mCompraVenta = QStringLiteral("C");
    EXPECT_TRUE(Valida(QStringLiteral("IDLISTA"), QStringLiteral("9")));
}

// Walks one window through a series of list changes, so the order of the steps matters: each
// depends on the list left by the step before. The questions are counted along the way, from one
// to four.
TEST_F(Validacion_, ListaCambiadaPreguntaSiRecalculaEnAmbosSentidos) {
    const QString pregunta = QStringLiteral("Desea que el sistema recalcule los precios en base a la lista seleccionada?");
    // The article priced on the wholesale list too.
    Ejecuta(QStringLiteral("INSERT INTO V_MA_PRECIOS (IDARTICULO, IDLISTA, TIPOLISTA, NOMBRE, IDUNIDAD, IDMONEDA, PRECIO, PRECIO1) "
                           "VALUES ('ART0001', '   2', 'V', 'LISTA MAYORISTA', 'UN', '   1', 4500, 4500)"));
    PreparaArticulos();
    LineasDeArticulo();
    // A delivery note applied to an invoice.
    ventana->Controles().lblTC->setText(QStringLiteral("RM"));
    // The previous list is planted as 1, so typing 2 counts as a change and the question is asked.
    Estado().ListaPrecioAnterior = QStringLiteral("1");
    guion->Responde(dlg::vbNo);
    ASSERT_TRUE(Valida(QStringLiteral("IDLISTA"), QStringLiteral("2")));
    EXPECT_EQ(guion->textos(), QStringList{pregunta});
    // With a delivery note applied, No takes the change back: the box returns to list 1, and
    // neither prices nor totals are touched.
    EXPECT_EQ(Texto("IDLISTA"), "1");
    EXPECT_EQ(Estado().ListaPrecioAnterior, "1");
    EXPECT_FALSE(Repreciadas());
    EXPECT_FALSE(TotalRehecho());
    guion->Responde(dlg::vbYes);
    ASSERT_TRUE(Valida(QStringLiteral("IDLISTA"), QStringLiteral("2"))) << guion->textos().join(u'|').toStdString();
    EXPECT_TRUE(Repreciadas());
    EXPECT_TRUE(TotalRehecho());
    // The list becomes the previous one once the change is accepted, which is why the same list
    // below counts as unchanged.
    EXPECT_EQ(Estado().ListaPrecioAnterior, "2");
    // Unchanged: totalled again without re-pricing, no question.
    MarcaPrecios();
    ASSERT_TRUE(Valida(QStringLiteral("IDLISTA"), QStringLiteral("2")));
    EXPECT_EQ(guion->textos().size(), 2);
    EXPECT_FALSE(Repreciadas());
    EXPECT_TRUE(TotalRehecho());

    // An order applied: the question, No changes nothing; while revalidating no question.
    ventana->Controles().lblTC->setText(QStringLiteral("NP"));
    MarcaPrecios();
    guion->Responde(dlg::vbNo);
    ASSERT_TRUE(Valida(QStringLiteral("IDLISTA"), QStringLiteral("1")));
    EXPECT_EQ(guion->textos().size(), 3);
    // With an order applied, No leaves the new list in the box and does not re-price. This differs
    // from the delivery note above, where the box went back.
    EXPECT_EQ(Texto("IDLISTA"), "1");
    EXPECT_FALSE(Repreciadas());
    EXPECT_FALSE(TotalRehecho());
    Estado().Revalidando = true;
    ASSERT_TRUE(Valida(QStringLiteral("IDLISTA"), QStringLiteral("2")));
    // Still three: while revalidating, the change from 1 to 2 is taken without a question and
    // without new prices.
    EXPECT_EQ(guion->textos().size(), 3);
    EXPECT_FALSE(Repreciadas());

    // No applied document: the re-pricing's own question, and Yes re-prices the lines.
    Estado().Revalidando = false;
    ventana->Controles().lblTC->clear();
    guion->Responde(dlg::vbYes);
    ASSERT_TRUE(Valida(QStringLiteral("IDLISTA"), QStringLiteral("1")));
    EXPECT_EQ(guion->textos().size(), 4);
    EXPECT_EQ(guion->textos().last(), pregunta);
    EXPECT_TRUE(Repreciadas());
}

TEST_F(Validacion_, VendedorExisteYEsObligatorioSoloAlRevalidar) {
    // A credit limit the document goes over: the credit check speaks when it runs.
    Ejecuta(QStringLiteral("UPDATE MA_CUENTASADIC SET LIMITE_CREDITO = 0.01 WHERE CODIGO = 'CLI00001'"));
    Ejecuta(QStringLiteral("DELETE FROM MV_ASIENTOS WHERE CUENTA = 'CLI00001'"));
    ventana->documento.mLimiteSinCheques = true;
    ventana->Totales().mTotal = Currency::DesdeDouble(100);
    guion->Responde(dlg::vbOK);
    ASSERT_TRUE(Valida(QStringLiteral("IdVendedor"), QStringLiteral("2")));
    // The seller's warehouse is proposed.
    EXPECT_EQ(Texto("IDDEPOSITO").trimmed(), "2");
    // The seller's own maximum (15 on the demo) is taken from its row.
    EXPECT_EQ(gDtoMaximoVendedor, Currency::DesdeEntero(15));
    ASSERT_EQ(guion->textos().size(), 1);
    // Just the start is compared, because the amounts that follow depend on the data and on how
    // they are formatted.
    EXPECT_TRUE(guion->textos().first().startsWith(QStringLiteral("Credito Excedido, Limite establecido: ")))
        << guion->textos().first().toStdString();
    // Back to zero, or the credit notice would turn up among the texts of the cases below.
    ventana->Totales().mTotal = Currency();

    struct Caso { const char* texto; bool revalidando; bool obligatorio; bool pedidosCD; const char* mensaje; };
    // An empty seller is refused when three things meet: the setting demands it, the window is
    // revalidating and it is not in the mode for orders alone. Each of the last rows removes one
    // of them. An unknown code is refused even when the seller is optional.
    const QList<Caso> casos = {
        {"8", false, false, false, "El Vendedor Informado no existe"},
        {"2'", false, false, false, "El Vendedor Informado no existe"},
        {"", false, true, false, nullptr},
        {"", true, true, false, "El campo Vendedor es obligatorio."},
        {"", true, true, true, nullptr},
        {"", true, false, false, nullptr},
    };
    for (const Caso& c : casos) {
        NuevoGuion();
        Estado().Revalidando = c.revalidando;
        ventana->ajustes.mVendedorObligatorio = c.obligatorio;
        ventana->modo.mSoloNotasPedidoCD = c.pedidosCD;
        if (c.mensaje) guion->Responde(dlg::vbOK);
        EXPECT_EQ(Valida(QStringLiteral("IdVendedor"), QString::fromLatin1(c.texto)), c.mensaje == nullptr) << c.texto;
        EXPECT_EQ(guion->textos(), c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList()) << c.texto;
    }
    // A credit note skips the credit check.
    NuevoGuion();
    // The total is over the limit again, so the silence below is due to the credit note and not to
    // a document within its credit.
    ventana->Totales().mTotal = Currency::DesdeDouble(100);
    ASSERT_TRUE(Tipo(QStringLiteral("NC")));
    // The loop left this flag on; the check is wanted as if the operator were typing.
    Estado().Revalidando = false;
    ASSERT_TRUE(Valida(QStringLiteral("IdVendedor"), QStringLiteral("1")));
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(u'|').toStdString();
}

TEST_F(Validacion_, NumeroDeDocumentoSegunSuTipo) {
    struct Caso { const char* tipo; const char* numero; bool aceptado; };
    // The last digit is a modulus 11 check. For 20-12345678 the weights 5 4 3 2 7 6 5 4 3 2 add up
    // to 148, the remainder by 11 is 5, and 11 less 5 gives 6, so 6 passes and 5 fails. Hyphens
    // are optional. Types 80 and 86 are checked and 80 refuses an empty number; type 96 takes one.
    const QList<Caso> casos = {
        {"80", "20-12345678-6", true}, {"80", "20123456786", true}, {"80", "20-12345678-5", false},
        {"80", "", false},             {"86", "20-12345678-5", false}, {"96", "12345678", true},
        {"96", "", true},
    };
    for (const Caso& c : casos) {
        NuevoGuion();
        e->FijaCaja(QStringLiteral("DOCUMENTOTIPO"), QString::fromLatin1(c.tipo));
        if (!c.aceptado) guion->Responde(dlg::vbOK);
        EXPECT_EQ(Valida(QStringLiteral("DOCUMENTONUMERO"), QString::fromLatin1(c.numero)), c.aceptado) << c.numero;
        EXPECT_EQ(guion->textos(), c.aceptado ? QStringList() : QStringList{"Numero de CUIT/CUIL incorrecto!"}) << c.numero;
    }
}

// VAT condition 4 moves the invoice to letter B, and with the letter goes the number, since each
// letter is numbered separately. The total is redone too.
TEST_F(Validacion_, CondicionIvaRenumeraSalvoAlRevalidarYTotaliza) {
    ASSERT_TRUE(Tipo(QStringLiteral("FC")));
    e->FijaCaja(QStringLiteral("SUCURSAL"), QStringLiteral("0001"));
    MarcaPrecios();
    ASSERT_TRUE(Valida(QStringLiteral("CONDICIONIVA"), QStringLiteral("4")));
    // Numbered afresh for the letter, and the document totalled again.
    EXPECT_EQ(Texto("LETRA"), "B");
    // An exact number, tied to the numbering in the demo data: a change there has to be followed
    // here.
    EXPECT_EQ(Texto("NUMERO"), "00000125");
    EXPECT_TRUE(TotalRehecho());
    Estado().Revalidando = true;
    e->FijaCaja(QStringLiteral("NUMERO"), QStringLiteral("00000200"));
    // While revalidating, neither the planted 200 nor the letter changes, even though the
    // condition goes from 4 to 1.
    ASSERT_TRUE(Valida(QStringLiteral("CONDICIONIVA"), QStringLiteral("1")));
    EXPECT_EQ(Texto("NUMERO"), "00000200");
    EXPECT_EQ(Texto("LETRA"), "B");
}

// The VAT condition's walk checks each line's code on the header it read once; when the walk
// ends the state holds the renumbered document's key and no longer the walk's header.
TEST_F(Validacion_, RecorridoDeCondicionIvaSobreLaCabeceraRenumerada) {
    ASSERT_TRUE(Tipo(QStringLiteral("FC")));
    PreparaArticulos();
    LineasDeArticulo();
    e->FijaCaja(QStringLiteral("SUCURSAL"), QStringLiteral("0001"));
    // Cleared so that the key compared at the end must have been written by this check.
    Estado().IdComprobanteActual.clear();
    ASSERT_TRUE(Valida(QStringLiteral("CONDICIONIVA"), QStringLiteral("4")));
    EXPECT_EQ(Texto("LETRA"), "B");
    EXPECT_EQ(Estado().IdComprobanteActual, QStringLiteral("0001") + Texto("NUMERO") + QStringLiteral("B"));
    // The walk lends its header to the state through a pointer. It must be null once the walk
    // ends, or the next check would read a header that is out of date.
    EXPECT_EQ(Estado().EncabezadoDelRecorrido, nullptr);
}

// ---- the applied document ----

TEST_F(Validacion_, AplicadoSeFormateaYLaFacturaSeComprueba) {
    ASSERT_TRUE(Tipo(QStringLiteral("NC")));
    ASSERT_TRUE(Valida(QStringLiteral("AP_SUCURSAL"), QStringLiteral("1")));
    ASSERT_TRUE(Valida(QStringLiteral("AP_NUMERO"), QStringLiteral("7")));
    EXPECT_EQ(Texto("AP_SUCURSAL"), "0001");
    EXPECT_EQ(Texto("AP_NUMERO"), "00000007");
    // One document for each outcome: 7 is good, 8 is annulled, 9 belongs to another customer, and
    // 10 exists as a delivery note but not as an invoice. Number 11 is not stored at all.
    Guardado(QStringLiteral("FC"), QStringLiteral("000100000007A"), false);
    Guardado(QStringLiteral("FC"), QStringLiteral("000100000008A"), true);
    Guardado(QStringLiteral("FC"), QStringLiteral("000100000009A"), false, QStringLiteral("CLI00002"));
    Guardado(QStringLiteral("RM"), QStringLiteral("000100000010A"), false);
    // A different article in each invoice, so the grid shows afterwards which of them was loaded.
    LineaGuardada(QStringLiteral("FC"), QStringLiteral("000100000007A"), QStringLiteral("ART0001"));
    LineaGuardada(QStringLiteral("FC"), QStringLiteral("000100000008A"), QStringLiteral("ART0002"));
    LineaGuardada(QStringLiteral("FC"), QStringLiteral("000100000009A"), QStringLiteral("ART0003"));
    struct Caso { const char* tipo; const char* numero; const char* mensaje; };
    // The check runs for the credit and debit notes. The final row repeats the missing number 11
    // on an invoice, where nothing is looked up and the field passes.
    const QList<Caso> casos = {
        {"NC", "7", nullptr},
        {"NC", "8", "La Factura ya fue anulada!!!"},
        {"ND", "9", "La Factura informada no pertenece al Cliente Informado"},
        {"NC", "10", "La Factura Informada no Existe!!!"},
        {"NC", "11", "La Factura Informada no Existe!!!"},
        {"FC", "11", nullptr},
    };
    for (const Caso& c : casos) {
        NuevoGuion();
        ASSERT_TRUE(Tipo(QString::fromLatin1(c.tipo)));
        e->FijaCaja(QStringLiteral("AP_SUCURSAL"), QStringLiteral("0001"));
        // Written without zeros, past the box's own validation. Number 7 is still found as
        // 00000007, so the letter's check does its own padding.
        e->FijaCaja(QStringLiteral("AP_NUMERO"), QString::fromLatin1(c.numero));
        if (c.mensaje) guion->Responde(dlg::vbOK);
        // The letter is the last part of the key, so its check is the one that looks for the whole
        // document.
        EXPECT_EQ(Valida(QStringLiteral("AP_LETRA"), QStringLiteral("A")), c.mensaje == nullptr) << c.numero;
        EXPECT_EQ(guion->textos(), c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList()) << c.numero;
    }
    // Only the accepted invoice was loaded into the note.
    QStringList codigos;
    for (int f = 1; f < Grilla().Rows(); ++f) codigos << Grilla().TextMatrix(f, ColArt::Codigo);
    // The article of invoice 7 and an empty line after it. ART0002 or ART0003 here would mean that
    // a refused invoice had been loaded.
    EXPECT_EQ(codigos, QStringList({"ART0001", ""}));

    // Number 0 empties the three boxes.
    ASSERT_TRUE(Tipo(QStringLiteral("NC")));
    e->FijaCaja(QStringLiteral("AP_SUCURSAL"), QStringLiteral("0001"));
    e->FijaCaja(QStringLiteral("AP_NUMERO"), QStringLiteral("0"));
    ASSERT_TRUE(Valida(QStringLiteral("AP_LETRA"), QStringLiteral("A")));
    // The three texts are joined, so one comparison proves that each of them is empty.
    EXPECT_EQ(Texto("AP_SUCURSAL") + Texto("AP_NUMERO") + Texto("AP_LETRA"), "");
}

// ---- the window's own values ----

// The checks read and leave the window's own values: each is where the window keeps it, so a
// check the dispatcher runs by itself (an order opened by its key checks its account so) leaves
// the supplier side on the window at once, and a right taken away holds for the next check.
TEST_F(Validacion_, LosChequeosObranSobreLosValoresDeLaVentana) {
    FrmMvVentas& f = *ventana;
    EstadoValidacion& st = Estado();
    // Addresses are compared, not values: two equal values could still be separate copies, and a
    // later change in the window would then go unseen by the checks. A new value shared between
    // state and window deserves a row here.
    const std::tuple<const void*, const void*, const char*> mismos[] = {
        {&st.CondicionIvaEmpresa, &f.documento.mCondIvaCfg, "CondicionIvaEmpresa"},
        {&st.TipoListaPrecios, &f.modo.mCompraVenta, "TipoListaPrecios"},
        {&st.ListaEsObligatoria, &f.ajustes.mListaObligatorio, "ListaEsObligatoria"},
        {&st.VendedorEsObligatorio, &f.ajustes.mVendedorObligatorio, "VendedorEsObligatorio"},
        {&st.PideDepositoPorLinea, &f.documento.mPideDeposito, "PideDepositoPorLinea"},
        {&st.CuentaEsProveedor, &f.documento.mCuentaEsProveedor, "CuentaEsProveedor"},
        {&st.LineasDePendientes, &f.documento.mLineasDePendientes, "LineasDePendientes"},
        {&st.PermiteCantidadNegativa, &f.Usuario().Derechos().CantidadNegativa, "PermiteCantidadNegativa"},
        {&st.ModificaListaPrecios, &f.carga.mModificaListaPrecios, "ModificaListaPrecios"},
        {&st.Cliente.CuentaCentroDistribucion, &f.documento.mCuentaCtroDist, "CuentaCentroDistribucion"},
        {&st.Cliente.UnegocioUsuario, &f.carga.mUnegocioInicial, "UnegocioUsuario"},
        {&st.Cliente.IdForm, &f.parametros.gIdForm, "IdForm"},
        {&st.Cliente.AutoFacturaAdicionales, &f.parametros.AutoFacturaAdicionales, "AutoFacturaAdicionales"},
        {&st.Cliente.NoFacturaVencidos, &f.ajustes.mNoFacturaVencidos, "NoFacturaVencidos"},
        {&st.Cliente.DescuentoPorArticulo, &f.documento.mDescuentoPorArticulo, "DescuentoPorArticulo"},
        {&st.Cliente.DescuentoRecAuto, &f.documento.mDescuentoRecAuto, "DescuentoRecAuto"},
    };
    for (const auto& [estado, deVentana, nombre] : mismos) EXPECT_EQ(estado, deVentana) << nombre;

    gUsuarioLogeado = QStringLiteral("DEMO");
    ASSERT_TRUE(Valida(QStringLiteral("CUENTA"), QStringLiteral("CLI00001")));
    EXPECT_FALSE(f.documento.mCuentaEsProveedor);
    // Changes the accounts table to the suppliers' one, so the next account is looked up on that
    // side.
    f.modo.mTablaCuentas = QStringLiteral("VT_PROVEEDORES");
    QLineEdit* cuenta = f.Cabecera().CajaSiHay(QStringLiteral("CUENTA"));
    cuenta->setText(QStringLiteral("PRO00001"));
    // Runs the dispatcher directly, without the window's own Valida around it. The supplier flag
    // must already be on the window when it returns, with no later step to copy it there.
    ASSERT_TRUE(CampoValida{*e}(*e->Campo(cuenta)));
    EXPECT_TRUE(f.documento.mCuentaEsProveedor);
    // The same account checked again through the window: the side stays the supplier's.
    ASSERT_TRUE(e->Valida(cuenta));
    EXPECT_TRUE(f.documento.mCuentaEsProveedor);
}

}  // namespace
