// The whole-document check before a save on the entry window's header and the demo company: the
// header pass and what still runs after a refusal, the empty-document question, the line limit,
// number and letter, a negative total, and the line pass (stock marking, modified quantities,
// mark-up outcomes, lot origins, VAT of the other concepts), with exact texts and order.
#include <gtest/gtest.h>

#include <QColor>
#include <limits>
#include <random>

#include "access/Sesion.h"
#include "entry/checks/CeldasNumericas.h"
#include "entry/checks/DatosValidos.h"
#include "entry/validation/CampoValida.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/Currency.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "pricing/clsTotales.h"
#include "entry/validation/EncabezadoDeVentana.h"

namespace {

// In the lot cells each lot number is followed by this character and then by a bar.
const QString k255(QChar(255));

// Runs DatosValidos on the header of the base fixture with three grids, totals and document values
// owned by the test. SetUp leaves each grid with its heading row and one empty entry row, and
// replaces the two validators with recorders, so a test can see which boxes and cells were
// checked, in which order, and can refuse one of them. Messages are collected by the scripted
// dialogs in guion. A test fills rows, calls Corre and compares the result, the recorded lists,
// the messages and what was left in the grids.
class DatosValidos_ : public EncabezadoDeVentana {
protected:
    void SetUp() override {
        EncabezadoDeVentana::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        e->FijaCaja(QStringLiteral("SUCURSAL"), QStringLiteral("1"));
        e->FijaCaja(QStringLiteral("NUMERO"), QStringLiteral("12"));
        e->FijaCaja(QStringLiteral("LETRA"), QStringLiteral("A"));
        e->FijaCaja(QStringLiteral("IDPROVINCIA"), QStringLiteral("   2"));
        tareas.SetCols(ColTarea::Cantidad_Columnas);
        tareas.SetRows(2);
        articulos.SetCols(ColArt::Cantidad_Columnas);
        articulos.SetRows(2);
        otros.SetCols(ColOtro::Cantidad_Columnas);
        otros.SetRows(2);
        // The document holds plain pointers to the fixture's own grids and totals, so a test may
        // change them between runs without handing them over again.
        d.MSFlexGrid1 = &tareas;
        d.MSFlexGrid2 = &articulos;
        d.MSFlexGrid3 = &otros;
        d.Totales = &totales;
        doc.CondIvaEmpresa = QStringLiteral("1");
        doc.PorcIva = 21;
        // The dispatcher is scripted: each header box and article cell is recorded.
        d.ValidaCaja = [this](CampoEntrada& c) {
            cajas << c.DataField();
            // The flag must already be on while a box is being checked. Tests look at it again
            // after Corre to see that it was turned off on every way out they cover.
            EXPECT_TRUE(Estado().Revalidando) << c.DataField().toStdString();
            // The refused box shows its message here, as a real validator would. The expected
            // lists then show that the check adds no second message for the same refusal.
            if (IgualTexto(c.DataField(), rechazada)) {
                dlg::MsgBox(QStringLiteral("rechazo ") + c.DataField());
                return false;
            }
            return true;
        };
        // The row is not a parameter: it is read from the grid, so the check has to make a row
        // current before it hands over one of its cells. An entry such as 4:8:1,5 means row 4,
        // column 8, text 1,5. Only the quantity of filaRechazada is refused, so the unit recorded
        // before it still passes.
        d.ValidaCeldaArticulo = [this](int col, const QString& texto) {
            celdas << QStringLiteral("%1:%2:%3").arg(articulos.Row()).arg(col).arg(texto);
            return !(articulos.Row() == filaRechazada && col == ColArt::Cantidad);
        };
    }
    // An article row with its code, quantity and what remained to apply.
    void Articulo(int f, const char* codigo, const char* cantidad, const char* resto = "") {
        if (articulos.Rows() <= f + 1) articulos.SetRows(f + 2);
        articulos.SetTextMatrix(f, ColArt::Codigo, QString::fromLatin1(codigo));
        articulos.SetTextMatrix(f, ColArt::Descripcion, QStringLiteral("ARTICULO ") + QString::fromLatin1(codigo));
        // The trailing blank is deliberate test data: the recorded cells read UN, so the check
        // must trim the unit before it validates it.
        articulos.SetTextMatrix(f, ColArt::Unidad, QStringLiteral("UN "));
        articulos.SetTextMatrix(f, ColArt::Cantidad, QString::fromLatin1(cantidad));
        articulos.SetTextMatrix(f, ColArt::Importe, QStringLiteral("10"));
        articulos.SetTextMatrix(f, ColArt::RestoPorAplicar, QString::fromLatin1(resto));
    }
    // Fills the cells the mark-up comparison reads. The discount is an amount, not a percentage:
    // with cost 100, price 120 and discount 10 the result is 10 %, whereas 10 % taken off 120
    // would leave 108 and give 8 %.
    void MarkUp(int f, const char* costo, const char* precio, const char* base, const char* descuento = "") {
        articulos.SetTextMatrix(f, 41, QString::fromLatin1(costo));
        articulos.SetTextMatrix(f, ColArt::PrecioSinIVA, QString::fromLatin1(precio));
        articulos.SetTextMatrix(f, 92, QString::fromLatin1(base));
        articulos.SetTextMatrix(f, 32, QString::fromLatin1(descuento));
    }
    bool Corre() { return DatosValidos(*e, d); }
    FlexGrid tareas, articulos, otros;
    clsTotales totales;
    // The window's values the check reads and leaves, where it keeps them.
    struct {
        // Tests set these after the fixture is built and expect the next run to see the new value,
        // so the fields of d must refer to them and not hold copies.
        QString Viaje, CondIvaEmpresa;
        int LineasAnteriores = 0;
        bool NoFacturaSinStock = false, MarkUpBase = false, BloqueadoPorMarkUp = false, CantidadesModificadas = false;
        double PorcIva = 0;
    } doc;
    // Designated initializers must follow the order in which DocumentoValidacion declares its
    // fields, so a field moved there has to be moved here too.
    DocumentoValidacion d{.Viaje = doc.Viaje,
                          .LineasAnteriores = doc.LineasAnteriores,
                          .NoFacturaSinStock = doc.NoFacturaSinStock,
                          .MarkUpBase = doc.MarkUpBase,
                          .PorcIva = doc.PorcIva,
                          .CondIvaEmpresa = doc.CondIvaEmpresa,
                          .BloqueadoPorMarkUp = doc.BloqueadoPorMarkUp,
                          .CantidadesModificadas = doc.CantidadesModificadas};
    QStringList cajas, celdas;
    QString rechazada;
    // No grid row has index -1, so by default no quantity is refused.
    int filaRechazada = -1;
};

// A valid document goes through the whole header without a message and comes back with its numbers
// padded: 3 becomes 0003 for the point of sale and 12 becomes 00000012 for the number.
TEST_F(DatosValidos_, PasaElEncabezadoEnOrdenYRellenaNumeroYPuntoDeVenta) {
    Articulo(1, "ART0001", "2");
    e->FijaCaja(QStringLiteral("SUCURSAL"), QStringLiteral("3"));
    EXPECT_TRUE(Corre()) << guion->textos().join('|').toStdString();
    // Every box the header has but the province, in the window's order.
    QStringList esperadas;
    // The expected list is built from the shared field order, so a box added to the header is
    // demanded here without editing the test. Names for which the header has no box are left out.
    for (const QString& c : CamposEncabezadoEnOrden())
        if (e->Caja(c) && !IgualTexto(c, QStringLiteral("IDPROVINCIA"))) esperadas << c;
    // Keeps the next comparison from passing on two nearly empty lists.
    EXPECT_GT(esperadas.size(), 20);
    EXPECT_EQ(cajas, esperadas);
    EXPECT_EQ(e->TextoCaja(QStringLiteral("SUCURSAL")), "0003");
    EXPECT_EQ(e->TextoCaja(QStringLiteral("NUMERO")), "00000012");
    EXPECT_TRUE(guion->textos().isEmpty());
    EXPECT_FALSE(Estado().Revalidando);
    EXPECT_FALSE(d.HayError);
}

TEST_F(DatosValidos_, ProvinciaVaciaDesdeLosDatosAdicionalesDelCliente) {
    Articulo(1, "ART0001", "2");
    e->FijaCaja(QStringLiteral("IDPROVINCIA"), QString());
    EXPECT_TRUE(Corre());
    // The stored code may carry padding blanks, so only its trimmed text is compared.
    EXPECT_EQ(e->TextoCaja(QStringLiteral("IDPROVINCIA")).trimmed(), "2");
    // A customer without additional data leaves it empty, without a message.
    e->FijaCaja(QStringLiteral("IDPROVINCIA"), QString());
    // This account has no additional data, so there is nothing to fill the province from and the
    // check must still accept the document.
    e->FijaCaja(QStringLiteral("CUENTA"), QStringLiteral("SINDATOS"));
    EXPECT_TRUE(Corre());
    EXPECT_EQ(e->TextoCaja(QStringLiteral("IDPROVINCIA")), "");
    EXPECT_TRUE(guion->textos().isEmpty());
}

TEST_F(DatosValidos_, UnCampoRechazadoCortaElEncabezadoYLasLineasPeroNoNumeroLetraNiTotal) {
    Articulo(1, "ART0001", "2");
    // With both amounts at 100 the line pass would raise the second one to 121, as
    // IvaDeLosOtrosConceptos shows. Finding 100 afterwards therefore proves that this pass never
    // ran.
    otros.SetTextMatrix(1, ColOtro::ImporteSinIVA, QStringLiteral("100"));
    otros.SetTextMatrix(1, ColOtro::Importe, QStringLiteral("100"));
    rechazada = QStringLiteral("LETRA");
    e->FijaCaja(QStringLiteral("LETRA"), QString());
    totales.mTotal = Currency::DesdeEntero(-5);
    EXPECT_FALSE(Corre());
    // The letter is the last box recorded, so the boxes after a refused one are not visited.
    EXPECT_EQ(cajas.last(), "LETRA");
    EXPECT_TRUE(celdas.isEmpty());
    EXPECT_EQ(otros.TextMatrix(1, ColOtro::Importe), "100");  // no VAT completion either
    // Three messages in this order: the refused box, the separate check of the letter, and the
    // total of -5. The last two run although the header has already failed, so the operator sees
    // these faults in one attempt.
    EXPECT_EQ(guion->textos(), (QStringList{QStringLiteral("rechazo LETRA"), QStringLiteral("Debe informar la Letra del Comprobante!"),
                                            QStringLiteral("El total del comprobante no puede ser inferior a 0")}));
    EXPECT_EQ(guion->mostrados()[1].titulo, "Atención");
    EXPECT_EQ(guion->mostrados()[1].botones, dlg::vbInformation | dlg::vbOKOnly);
    EXPECT_EQ(guion->mostrados()[2].titulo, "Aviso al Operador!");
    EXPECT_FALSE(Estado().Revalidando);
}

TEST_F(DatosValidos_, NumeroYLetraVaciosDanSusDosMensajesEnOrden) {
    Articulo(1, "ART0001", "2");
    // A number of zero counts as missing. The box is still padded, so it reads 00000000 although
    // the document is refused.
    e->FijaCaja(QStringLiteral("NUMERO"), QStringLiteral("0"));
    // A blank letter is treated as no letter, and its check runs even though the number has
    // already failed.
    e->FijaCaja(QStringLiteral("LETRA"), QStringLiteral(" "));
    EXPECT_FALSE(Corre());
    EXPECT_EQ(guion->textos(), (QStringList{QStringLiteral("Debe informar el numero del Comprobante!"),
                                            QStringLiteral("Debe informar la Letra del Comprobante!")}));
    EXPECT_EQ(e->TextoCaja(QStringLiteral("NUMERO")), "00000000");
}

TEST_F(DatosValidos_, DocumentoVacioPreguntaYSiguePorLaRespuesta) {
    const QString pregunta =
        QStringLiteral("Atención!!!, no se han informado datos en el detalle del Comprobante, ¿Es esto Correcto?");
    // Answers are set before the run because the question is asked inside it. Yes lets the check
    // go on to a valid end, with no other message shown.
    guion->Responde(dlg::vbYes);
    EXPECT_TRUE(Corre());
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_EQ(guion->mostrados()[0].texto, pregunta);
    EXPECT_EQ(guion->mostrados()[0].titulo, "Aviso al Operador!!!");
    EXPECT_EQ(guion->mostrados()[0].botones, dlg::vbYesNo | dlg::vbQuestion);

    // A new script starts with no messages, so the second list is not mixed with the first run's
    // question.
    NuevoGuion();
    guion->Responde(dlg::vbNo);
    // Amounts in the other concepts without a detail text do not make the document count as
    // filled: the question is still asked.
    otros.SetTextMatrix(1, ColOtro::ImporteSinIVA, QStringLiteral("100"));
    otros.SetTextMatrix(1, ColOtro::Importe, QStringLiteral("100"));
    e->FijaCaja(QStringLiteral("LETRA"), QString());
    EXPECT_FALSE(Corre());
    // Answering No refuses the document but does not end the check at once: the missing letter is
    // still reported after the question.
    EXPECT_EQ(guion->textos(), (QStringList{pregunta, QStringLiteral("Debe informar la Letra del Comprobante!")}));
    EXPECT_EQ(otros.TextMatrix(1, ColOtro::Importe), "100");  // the line pass did not run
}

TEST_F(DatosValidos_, LimiteDeLineasConSuTextoSalvoCuentaYOrden) {
    // Allows two lines for type FC with letter A, the type and letter of this document.
    Ejecuta(QStringLiteral("UPDATE TA_CONFIG_IMP_CPTE SET CANTLINEAS = 2 WHERE TC = 'FC' AND LETRA = 'A'"));
    Articulo(1, "ART0001", "1");
    Articulo(2, "ART0002", "1");
    // A task line counts as well: two articles and one task make 3 against the 2 allowed. The
    // message writes both figures with a blank in front, hence the space after each bracket.
    tareas.SetTextMatrix(1, ColTarea::Codigo, QStringLiteral("   1"));
    EXPECT_FALSE(Corre());
    EXPECT_EQ(guion->textos(),
              QStringList{QStringLiteral("La Cantidad de Lineas del Comprobante ( 3) Supera a las autorizadas desde la "
                                         "Asignación de Comprobantes( 2)")});
    EXPECT_EQ(guion->mostrados()[0].titulo, "Aviso al Operador");
    EXPECT_EQ(guion->mostrados()[0].botones, dlg::vbCritical | dlg::vbOKOnly);
    NuevoGuion();
    // The exemption depends on the description and not on the type code, which is still FC at the
    // end of this text. The same three lines now pass.
    d.TextoTipo = QStringLiteral("FACTURA POR CUENTA Y ORDEN                    FC");
    EXPECT_TRUE(Corre());
    EXPECT_TRUE(guion->textos().isEmpty());
}

TEST_F(DatosValidos_, TotalNegativoSoloPasaEnRemito) {
    Articulo(1, "ART0001", "1");
    totales.mTotal = Currency::DesdeEntero(-1);
    EXPECT_FALSE(Corre());
    EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("El total del comprobante no puede ser inferior a 0")});
    NuevoGuion();
    // The totals belong to the fixture, so the total is still -1 after the type changes; only the
    // type makes the second run pass.
    ASSERT_TRUE(Tipo(QStringLiteral("RM")));
    EXPECT_TRUE(Corre()) << guion->textos().join('|').toStdString();
}

// A row is handed to the validator only when it has a code and a quantity other than zero. Its
// unit (column 5) and quantity (column 8) are then checked in that order. Separately, the quantity
// of each row is compared with what remained to apply, including rows that are not revalidated.
TEST_F(DatosValidos_, FilasDeArticulosRevalidadasYCantidadesModificadas) {
    Articulo(1, "ART0001", "2", "2");
    Articulo(2, "", "5", "5");             // no code: only compared
    Articulo(3, "ART0003", "0", "");       // no quantity: only compared (equal texts? "0" vs "")
    Articulo(4, "ART0004", "1,5", "1,5");
    // A discount adds a third cell, column 14, to this row. Row 1 has none, so only two of its
    // cells are recorded.
    articulos.SetTextMatrix(4, ColArt::PorcDto, QStringLiteral("10"));
    EXPECT_TRUE(Corre());
    EXPECT_EQ(celdas, (QStringList{QStringLiteral("1:5:UN"), QStringLiteral("1:8:2"), QStringLiteral("4:5:UN"),
                                   QStringLiteral("4:8:1,5"), QStringLiteral("4:14:10")}));
    EXPECT_TRUE(d.CantidadesModificadas);  // row 3: "0" against ""
    articulos.SetTextMatrix(3, ColArt::RestoPorAplicar, QStringLiteral("0"));
    // The recorder adds to its list, so it is emptied before each run that is compared.
    celdas.clear();
    EXPECT_TRUE(Corre());
    // The flag falls back to false once all the rows agree, so it is worked out again on each run
    // and does not keep an earlier true.
    EXPECT_FALSE(d.CantidadesModificadas);
    // A refused quantity ends the pass after its row.
    filaRechazada = 1;
    celdas.clear();
    EXPECT_FALSE(Corre());
    // Row 4 would be next with cells to check, but none of them is recorded after the refusal in
    // row 1.
    EXPECT_EQ(celdas, (QStringList{QStringLiteral("1:5:UN"), QStringLiteral("1:8:2")}));
}

// A loaded or imported line never passed the editor: its quantity and price cells are read as
// the editor reads them, and a text that is no number (or too large) refuses the document with
// one box naming the line, before the line is revalidated.
TEST_F(DatosValidos_, CantidadOPrecioQueNoEsNumeroRechazaConLaLineaNombrada) {
    struct Caso {
        int columna;
        const char* texto;
        QString mensaje;  // empty: accepted
    } casos[] = {
        {ColArt::Cantidad, "NaN", celdas::TextoCantidadNoNumerica("NaN", 2)},
        {ColArt::Cantidad, "inf", celdas::TextoCantidadNoNumerica("inf", 2)},
        {ColArt::Cantidad, "0x10", celdas::TextoCantidadNoNumerica("0x10", 2)},
        {ColArt::Cantidad, "2'", celdas::TextoCantidadNoNumerica("2'", 2)},
        {ColArt::Cantidad, "1); DELETE FROM V_MV_CPTE", celdas::TextoCantidadNoNumerica("1); DELETE FROM V_MV_CPTE", 2)},
        {ColArt::Cantidad, "1e30", celdas::TextoCantidadDesborda("1e30", 2)},
        {ColArt::Importe, "diez", celdas::TextoPrecioNoNumerico("diez", 2)},
        {ColArt::Importe, "-99999999999999999999", celdas::TextoPrecioDesborda("-99999999999999999999", 2)},
        {ColArt::Cantidad, "2-", QString()},   // the editor lets the minus stand anywhere
        {ColArt::Cantidad, "", QString()},     // an empty quantity is zero: the row is skipped
        {ColArt::Cantidad, "   ", QString()},  // and so is a blank one
        {ColArt::Importe, "10,5", QString()},
        // A blank price is no zero: the line's own check could not read it.
        {ColArt::Importe, "", "El precio de la línea 2 está en blanco: corríjalo para grabar el comprobante."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        // The three rows are written again for each case, which undoes the cell spoilt by the one
        // before.
        Articulo(1, "ART0001", "2", "2");
        Articulo(2, "ART0002", "3", "3");
        Articulo(3, "ART0003", "1", "1");
        for (int f = 1; f <= 3; ++f) articulos.SetTextMatrix(f, ColArt::Importe, QStringLiteral("10"));
        articulos.SetTextMatrix(2, c.columna, QString::fromUtf8(c.texto));
        // The script is not renewed inside the loop, so the count taken before the run marks where
        // this case's messages begin.
        const qsizetype antes = guion->textos().size();
        celdas.clear();
        const bool ok = Corre();
        const QStringList textos = guion->textos().mid(antes);
        if (c.mensaje.isEmpty()) {
            EXPECT_TRUE(ok) << textos.join('|').toStdString();
            EXPECT_TRUE(textos.isEmpty());
        } else {
            EXPECT_FALSE(ok);
            // Exactly one message is expected: one bad cell must not bring further messages from
            // the header or the later checks.
            EXPECT_EQ(textos, QStringList{c.mensaje});
            // The check stopped before the header's and the lines' checks: no cell reached the editor.
            EXPECT_TRUE(celdas.isEmpty()) << celdas.join(' ').toStdString();
        }
    }
}

// Marking a row red is a warning and not a refusal: each case, marked or not, must end valid.
TEST_F(DatosValidos_, MarcaDeStockSegunTipoYAjuste) {
    struct Caso {
        const char* tipo;
        bool ajuste;
        bool rojo;
    };
    // Red needs both the setting and a type that is FC or TK here; NP and RM stay unmarked with
    // the setting on, and FC stays unmarked with it off.
    const Caso casos[] = {{"FC", true, true}, {"TK", true, true}, {"NP", true, false}, {"RM", true, false}, {"FC", false, false}};
    for (const Caso& c : casos) {
        Articulo(1, "ART0001", "5");
        // Column 34 is what the quantity is measured against: row 1 asks for 5 against 3 and can
        // be marked, row 2 asks for 2 against 3 and must stay as it is.
        articulos.SetTextMatrix(1, 34, QStringLiteral("3"));
        Articulo(2, "ART0002", "2");
        articulos.SetTextMatrix(2, 34, QStringLiteral("3"));
        for (int f = 0; f < articulos.Rows(); ++f)
            for (int col = 0; col < articulos.Cols(); ++col) articulos.SetCellBackColor(f, col, QColor(Qt::white));
        // The grid was painted white just before, because a mark left by an earlier case would
        // otherwise be taken for one made by this case.
        ASSERT_TRUE(Tipo(QString::fromLatin1(c.tipo)));
        doc.NoFacturaSinStock = c.ajuste;
        EXPECT_TRUE(Corre()) << c.tipo;
        EXPECT_EQ(articulos.CellBackColor(1, 0) == QColor(255, 0, 0), c.rojo) << c.tipo << c.ajuste;
        // The first and the last column are both looked at, since the mark has to cover the whole
        // row and not only one cell.
        EXPECT_EQ(articulos.CellBackColor(1, articulos.Cols() - 1) == QColor(255, 0, 0), c.rojo) << c.tipo;
        EXPECT_NE(articulos.CellBackColor(2, 0), QColor(255, 0, 0)) << c.tipo;
    }
}

TEST_F(DatosValidos_, MarkUpPorTipoYAjustes) {
    // The figures come from the row set up in the loop: a real mark-up of 10 % against a base of
    // 30 %.
    const QString plano = QStringLiteral(
        "Articulo: ART0001 ARTICULO ART0001\r\nEl Mark UP Real informado (10%) esta por debajo del Mark Up base "
        "informado para la familia del producto! (30%)");
    // Orders get the same text with a closing warning, because they are accepted but left blocked.
    const QString bloqueo = plano + QStringLiteral("\r\n\r\nEL COMPROBANTE QUEDARA BLOQUEADO HASTA SU APROBACION!");
    struct Caso {
        const char* tipo;
        bool clave;
        bool markUpBase;
        bool valido;
        bool bloqueado;
        const char* codError;
        QString mensaje;
    };
    // The same low mark-up ends differently by type. NP is valid but blocked, FC and RM are
    // refused, ND passes in silence, and PR only shows the message, and only under the document's
    // own setting. The code 01 is left in column 93 for FC and ND when gPideClaveMarkUpBase is on,
    // and for NP it is not.
    const Caso casos[] = {
        {"NP", true, false, true, true, "", bloqueo},
        {"NP", false, true, true, true, "", bloqueo},
        {"FC", true, false, false, false, "01", plano},
        {"RM", false, true, false, false, "", plano},
        {"ND", true, false, true, false, "01", QString()},
        {"PR", false, true, true, false, "", plano},
        {"PR", true, false, true, false, "", QString()},  // the check does not apply
        {"FC", false, false, true, false, "", QString()},
    };
    for (const Caso& c : casos) {
        NuevoGuion();
        Articulo(1, "ART0001", "1");
        MarkUp(1, "100", "120", "30", "10");  // (120 - 10) / 100 - 1 = 10 %
        // Row 1 is reused by each case, so the error code left by the previous one is cleared
        // before the run.
        articulos.SetTextMatrix(1, 93, QString());
        ASSERT_TRUE(Tipo(QString::fromLatin1(c.tipo)));
        // This setting is a global, so each case assigns it explicitly, including false.
        gPideClaveMarkUpBase = c.clave;
        doc.MarkUpBase = c.markUpBase;
        EXPECT_EQ(Corre(), c.valido) << c.tipo << c.clave << c.markUpBase;
        // The FC case follows two orders that were blocked and expects false, so the check itself
        // must clear the flag at each run.
        EXPECT_EQ(d.BloqueadoPorMarkUp, c.bloqueado) << c.tipo;
        EXPECT_EQ(articulos.TextMatrix(1, 93), c.codError) << c.tipo << c.clave;
        EXPECT_EQ(guion->textos(), c.mensaje.isEmpty() ? QStringList() : QStringList{c.mensaje}) << c.tipo << c.clave;
    }
    // Two orders' lines below their bases: the blocking message twice.
    NuevoGuion();
    ASSERT_TRUE(Tipo(QStringLiteral("NP")));
    gPideClaveMarkUpBase = false;
    doc.MarkUpBase = true;
    Articulo(1, "ART0001", "1");
    MarkUp(1, "100", "120", "30", "10");
    Articulo(2, "ART0002", "1");
    // Without a cost there is nothing to divide by, so the mark-up is taken as 100 %. That is
    // still under the base of 150 and gives the second message.
    MarkUp(2, "0", "120", "150");   // no cost: 100 %
    Articulo(3, "ART0003", "1");
    MarkUp(3, "100", "110", "");    // no base: not checked
    EXPECT_TRUE(Corre());
    // Rows 1 and 2 give one message each; row 3 gives none, as it has no base. The pass goes on
    // after the first low row because an order is not refused.
    EXPECT_EQ(guion->textos().size(), 2);
    EXPECT_TRUE(guion->textos()[1].contains(QStringLiteral("(100%)")) && guion->textos()[1].contains(QStringLiteral("(150%)")))
        << guion->textos()[1].toStdString();
}

// With the setting on, the check adds lines to the other concepts for the lots sold. Row 1 names
// four lots: L-A1 and L'C3 have a dispatch with an origin, L-B2 has a dispatch without one, and
// L-Z9 has no dispatch. Row 2 repeats L-A1, which must not be listed again.
TEST_F(DatosValidos_, OrigenesDeLotesUnaVezEnLosOtrosConceptos) {
    Ajuste(QStringLiteral("IMPRIMEORIGENLOTE"), QStringLiteral("si"));
    Ejecuta(QStringLiteral("INSERT INTO STK_DESPACHOS (NROLOTE, DESCRIPCION, CONTROLADOPOR, IDORIGEN, FECHA) VALUES "
                           "('L-A1', 'CHINA', 'ADUANA BA', '   1', '2026-10-01 00:00:00')"));
    Ejecuta(QStringLiteral("INSERT INTO STK_DESPACHOS (NROLOTE, DESCRIPCION, CONTROLADOPOR, IDORIGEN, FECHA) VALUES "
                           "('L-B2', 'BRASIL', 'ADUANA', NULL, '2026-10-01 00:00:00')"));
    // The lot number holds a quote, doubled here for SQL. The check must look it up and print it
    // with a single one.
    Ejecuta(QStringLiteral("INSERT INTO STK_DESPACHOS (NROLOTE, DESCRIPCION, CONTROLADOPOR, IDORIGEN, FECHA) VALUES "
                           "('L''C3', 'URUGUAY', 'ADUANA', '   2', '2026-10-01 00:00:00')"));
    Articulo(1, "ART0001", "3");
    articulos.SetTextMatrix(1, ColArt::NroLote, "L-A1" + k255 + "|L-B2" + k255 + "|L-Z9" + k255 + "|L'C3" + k255 + "|");
    // The serial cell runs parallel to the lot cell, with one entry ending in a bar for each lot.
    articulos.SetTextMatrix(1, ColArt::NroSerie, QStringLiteral("1|1|1|1|"));
    Articulo(2, "ART0002", "1");
    articulos.SetTextMatrix(2, ColArt::NroLote, "L-A1" + k255 + "|");
    articulos.SetTextMatrix(2, ColArt::NroSerie, QStringLiteral("1|"));
    // Two origins are added, so the grid must end with 4 rows: the heading, the two origins and
    // the entry row.
    EXPECT_TRUE(Corre()) << guion->textos().join('|').toStdString();
    // One origin per dispatched lot with an origin; the entry row stays last and empty.
    ASSERT_EQ(otros.Rows(), 4);
    // The start and the end of the text are compared separately, which leaves the entry date
    // between them free.
    EXPECT_TRUE(otros.TextMatrix(1, 0).startsWith(QStringLiteral("L-A1 Ent."))) << otros.TextMatrix(1, 0).toStdString();
    EXPECT_TRUE(otros.TextMatrix(1, 0).endsWith(QStringLiteral(" Ad. ADUANA BA Orig. CHINA")));
    EXPECT_TRUE(otros.TextMatrix(2, 0).startsWith(QStringLiteral("L'C3 Ent.")));
    EXPECT_EQ(otros.TextMatrix(3, 0), "");
    // Off by default.
    Ajuste(QStringLiteral("IMPRIMEORIGENLOTE"), QStringLiteral("NO"));
    // Back to the heading and an empty entry row, so that any row found after this run would have
    // been added by it.
    otros.SetRows(2);
    otros.SetTextMatrix(1, 0, QString());
    EXPECT_TRUE(Corre());
    EXPECT_EQ(otros.Rows(), 2);
}

TEST_F(DatosValidos_, IvaDeLosOtrosConceptos) {
    struct Caso {
        int exentos;
        const char* sinIva;
        const char* conIva;
        const char* retencion;
        const char* esperado;
    };
    // With VAT at 21 %, equal amounts of 100 and 100 mean that VAT is still missing, so the second
    // becomes 121. A row marked -1 as a retention keeps 100, and one already at 121 is not raised
    // again. When the concepts are exempt, the amount with VAT falls back to the amount without
    // it. Blank amounts become 0.
    const Caso casos[] = {
        {0, "100", "100", "", "121"},
        {0, "100", "100", "-1", "100"},
        {0, "100", "121", "", "121"},
        {0, "", "", "", "0"},
        {1, "100", "121", "", "100"},
        {1, "", "", "", "0"},
    };
    Articulo(1, "ART0001", "1");
    for (const Caso& c : casos) {
        // Cutting the grid back to one row keeps each case on row 1, which is also the entry row.
        otros.SetRows(2);
        d.ChkOtrosExentos = c.exentos;
        otros.SetTextMatrix(1, ColOtro::Detalle, QStringLiteral("x"));
        otros.SetTextMatrix(1, ColOtro::ImporteSinIVA, QString::fromLatin1(c.sinIva));
        otros.SetTextMatrix(1, ColOtro::Importe, QString::fromLatin1(c.conIva));
        otros.SetTextMatrix(1, ColOtro::EsRetencion, QString::fromLatin1(c.retencion));
        EXPECT_TRUE(Corre());
        // The two cells are compared as amounts, so the number of decimals written does not
        // matter.
        EXPECT_EQ(Utilidades::ValorMoneda(otros.TextMatrix(1, ColOtro::Importe)), Utilidades::ValorMoneda(QString::fromLatin1(c.esperado)))
            << c.exentos << " " << c.sinIva << "/" << c.conIva << " -> " << otros.TextMatrix(1, ColOtro::Importe).toStdString();
        // The cases that expect 0 need it written in the cell, not merely left blank.
        EXPECT_FALSE(otros.TextMatrix(1, ColOtro::Importe).isEmpty());
    }
}

// An exception thrown by a box's validator must not leave DatosValidos: it becomes a false result
// with one message, and the flag for revalidation is turned off on this way out too.
TEST_F(DatosValidos_, UnErrorInesperadoTerminaConSuCartelYSinRevalidar) {
    d.ValidaCaja = [](CampoEntrada& c) -> bool {
        // Thrown from the middle of the header, after other boxes have already passed.
        if (IgualTexto(c.DataField(), QStringLiteral("NUMERO"))) throw vb::ErrorVB(13, QStringLiteral("No coinciden los tipos"));
        return true;
    };
    EXPECT_FALSE(Corre());
    EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("Error en DatosValidos")});
    EXPECT_FALSE(Estado().Revalidando);
}

TEST_F(DatosValidos_, ConElDespachadorRealUnCampoObligatorioVacioSeRechaza) {
    // The window's own dispatcher, as its save hands it over.
    d.ValidaCaja = [this](CampoEntrada& c) { return e->Valida(c); };
    e->FijaCaja(QStringLiteral("CUENTA"), QString());
    Articulo(1, "ART0001", "1");
    EXPECT_FALSE(Corre());
    ASSERT_FALSE(guion->textos().isEmpty());
    // Only the first message is fixed, since checks made after the refused box may add their own.
    EXPECT_EQ(guion->textos().first(), "Se debe informar el Campo: Cuenta");
    // The refused header keeps the article cells from being checked, as it does with the scripted
    // validator.
    EXPECT_TRUE(celdas.isEmpty());
    EXPECT_FALSE(Estado().Revalidando);
}

}  // namespace

namespace {

// A cell is read as the general reading reads it: blank, a number, no number or beyond the
// amount range, whatever its figures, signs and points.
TEST(CeldasNumericas, LeeComoLaLecturaGeneral) {
    // Builds the expected answer from the general functions, to be compared with celdas::Lee. The
    // order matters: blanks are sorted out first, then the text without its minus signs must be a
    // number, and only then is it read as an amount. Taking out every minus means that 1- and --1
    // are judged by their figures alone.
    const auto general = [](const QString& t) {
        if (t.trimmed().isEmpty()) return celdas::Lectura::Vacia;
        if (!Utilidades::EsNumero(Utilidades::QuitaCaracteres(t, QStringLiteral("-")))) return celdas::Lectura::NoNumero;
        const Currency c = Utilidades::ValorMoneda(t);
        // Either end of the raw int64 range stands for an amount that did not fit, so a value
        // exactly at an end is also reported as beyond the range.
        if (c == Currency::DesdeCrudo(std::numeric_limits<int64_t>::max()) ||
            c == Currency::DesdeCrudo(std::numeric_limits<int64_t>::min()))
            return celdas::Lectura::Desborda;
        return celdas::Lectura::Numero;
    };
    // Chosen for the edges: 922337203685477 and 922337203685478 lie on either side of the largest
    // int64 divided by 10000. Others try several points or signs, blanks at each end, long runs of
    // zeros, and a digit that is not ASCII.
    QStringList textos = {"12", "-3.5", "0", "-0", "1.", ".5", "1.2.3", "-", "", " ", " 12", "12 ", "1,5", "--1", "1-",
                          "99999999999999", "999999999999999", "922337203685477", "922337203685478", "9999999999999.9",
                          "99999999999999.99999", "1e5", "٣", "00000000000000000001"};
    // The fixed seed gives the same texts on each run, so a failure can be repeated. The standard
    // fixes the output of this generator, and plain remainders are used instead of a library
    // distribution, whose results may differ between implementations.
    std::mt19937 azar(171226);
    // Zero appears twice to make it more frequent, and the run of five nines lets a short text
    // reach the limit of the range.
    const QString piezas[] = {"1", "9", "0", "0", ".", ",", "-", " ", "e", "٣", "99999"};
    for (int i = 0; i < 20000; ++i) {
        QString t;
        // The remainder is 0 to 8 and the loop includes zero, so each text has from 1 to 9 pieces
        // and is never empty.
        for (int k = int(azar() % 9); k >= 0; --k) t += piezas[azar() % std::size(piezas)];
        textos << t;
    }
    // Stops at the first difference and prints the text that caused it. The cast to int lets the
    // failure show both readings as numbers.
    for (const QString& t : textos) ASSERT_EQ(int(celdas::Lee(t)), int(general(t))) << t.toStdString();
}

}  // namespace

namespace {
// The line editor's quantity beyond the amount range, alone or by the line's price.
TEST(CantidadTecleada, DesbordaSolaOPorElPrecio) {
    const QString error = QStringLiteral("Ha ocurrido el Siguiente Error (6) Desbordamiento");
    // The quantity must fit by itself and also when multiplied by the price. 99999999999999 by 9
    // is 899999999999991, which is under 922337203685477, while by 10 it is 999999999999990 and is
    // refused; the negative quantity behaves the same. A blank price leaves only the quantity to
    // be judged.
    struct Caso {
        const char* cantidad;
        const char* precio;
        QString mensaje;
    } casos[] = {
        {"2", "50", ""},
        {"-3,5", "", ""},
        {"99999999999999", "9", ""},
        {"99999999999999", "10", error + ": la cantidad por el precio de la línea es demasiado grande."},
        {"-99999999999999", "10", error + ": la cantidad por el precio de la línea es demasiado grande."},
        {"99999999999999999999", "1", error + ": la cantidad \"99999999999999999999\" es demasiado grande."},
        // A price beyond the range is the price's own fault, told at the save.
        {"1", "99999999999999999999", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.cantidad) + " x " + c.precio);
        // An empty text is the answer for a quantity that fits, so one comparison covers both the
        // accepted and the refused cases.
        EXPECT_EQ(celdas::CantidadTecleadaDesborda(QString::fromLatin1(c.cantidad), QString::fromLatin1(c.precio)), c.mensaje);
    }
}
}  // namespace
