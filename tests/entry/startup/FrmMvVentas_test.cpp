// The entry window's start-up on the demo company: mode word and type list, document
// parameters and preload, settings, the reset, step lists under Retry / Ignore / Abort, keys.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QSignalSpy>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <functional>
#include <map>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "common/VentanaVentas.h"
#include "entry/startup/FrmMvVentas.h"
#include "platform/controles/Controles.h"
#include "lines/Columnas.h"
#include "stock/Saldos.h"
#include "lines/FlexGrid.h"
#include "platform/utilidades/ArchivoIni.h"
#include "platform/utilidades/Identidad.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"
#include "routines/ModDepositos.h"
#include "ui/actionbar/UtilKov.h"
#include "stock/dialogs/FrmCpteXLote.h"
#include "entry/startup/VentanaDeFrm.h"

namespace {

// The thirty blanks push the code out of sight in the combo and are part of the item's text. The
// lists are compared as whole strings: "Presupuesto" plus thirty blanks plus "PR" is 43
// characters, and one blank more or less would fail each list comparison.
const QString kBlancos = QString(30, QLatin1Char(' '));
QString Entrada(const QString& caption, const QString& codigo) { return caption + kBlancos + codigo; }
// The server's date as the date box keeps it: the box holds a date only (ten characters).
QString Hoy() { return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); }
// The title the load leaves, whichever type is chosen. A later Inicializa replaces it with the
// chosen type's own caption, so tests compare against this constant only while no further reset
// has run.
const QString kCaptionPedidos = QStringLiteral("NOTAS DE PEDIDO/PRESUPUESTOS PROFORMA");

class Entrada_ : public VentanaVentas {
protected:
    // Reads the combo through the fixture's window pointer, not through a reference held by the
    // test, so it has to be called after Abre.
    QStringList Entradas() const {
        QStringList r;
        for (int i = 0; i < ventana->Controles().CmbTC->count(); ++i) r << ventana->Controles().CmbTC->itemText(i);
        return r;
    }
};

// ---- mode word and document-type list ----

struct CasoModo {
    // Shown through SCOPED_TRACE, so that a failure inside the shared loop tells which row it
    // belongs to.
    const char* nombre;
    QString palabra;
    // Settings of this case alone, written after the loop has cleared the three keys the table
    // uses. A key added here that is not in that clearing list would stay set for the rows below
    // it.
    std::map<QString, QString> ajustes;
    QStringList sinLetras;  // types whose letters are emptied
    bool impresoraFiscal;
    QString programa;
    // Expected combo items in order. The position matters as much as the content, because elegida
    // is an index into this list.
    QStringList entradas;
    int elegida;
    // The cases are positional initialisers, so these three flags must keep their order: swapping
    // two of them would still compile and would check the wrong member.
    bool soloRemitos, remitosReparto, menuEntregas;
};

// The mode word changes the list and the flags, but not the final state of the global: each case
// ends with gParametroAdicional at "SoloNotasPedido" and mSoloNotasPedido set, even when the word
// asked for delivery notes.
TEST_F(Entrada_, PalabraDeModoYListaDeTipos) {
    const QString np = Entrada(QStringLiteral("Nota de Pedidos"), QStringLiteral("NP"));
    const QString pr = Entrada(QStringLiteral("Presupuesto"), QStringLiteral("PR"));
    const QString tk = Entrada(QStringLiteral("Ticket"), QStringLiteral("TK"));
    const QString tkfc = Entrada(QStringLiteral("Ticket Factura"), QStringLiteral("TKFC"));
    const QString rm = Entrada(QStringLiteral("Remito"), QStringLiteral("RM"));
    const QString rmt = Entrada(QStringLiteral("Remito Transporte"), QStringLiteral("RM-T"));
    const QString caja = QStringLiteral("ZelquorCaja");
    const QString propio = QStringLiteral("ZelquorMain");
    // Tickets need both a fiscal printer and a program name other than the project's, in any case.
    // With PrimeroFacturaContado the choice moves to the first ticket type offered, otherwise to
    // the quote: NP, PR, TK, TKFC gives index 2, which is TK; without letters for TK index 2 is
    // TKFC; without a printer the list is NP, PR and the index is 1.
    const std::vector<CasoModo> casos = {
        {"sin palabra", "", {}, {}, false, propio, {np, pr}, 0, false, false, false},
        {"palabra desconocida con comillas", "X';DROP", {}, {}, false, propio, {np, pr}, 0, false, false, false},
        {"ModificacionPedidos no llega a probarse", "ModificacionPedidos", {}, {}, false, propio, {np, pr}, 0, false, false, false},
        {"SoloRemitos en minusculas", "soloremitos", {}, {}, false, propio, {rm}, 0, true, false, false},
        {"remito transporte", "SoloRemitos", {{"UsaRemitoTransporte", "si"}}, {}, false, propio, {rmt}, 0, true, false, false},
        {"RemitosReparto", "RemitosReparto", {}, {}, false, propio, {rm}, 0, true, true, false},
        {"RemitoTR muestra Entregas", "RemitoTR", {}, {}, false, propio, {rm}, 0, true, false, true},
        {"NP sin letras", "", {}, {"NP"}, false, propio, {pr}, 0, false, false, false},
        {"impresora fiscal con otro nombre", "", {}, {}, true, caja, {np, pr, tk, tkfc}, 0, false, false, false},
        {"impresora fiscal con el nombre del proyecto", "", {}, {}, true, QStringLiteral("zelquor"), {np, pr}, 0, false, false, false},
        {"sin impresora no hay tickets", "", {}, {}, false, caja, {np, pr}, 0, false, false, false},
        {"remitos sin tickets", "SoloRemitos", {}, {}, true, caja, {rm}, 0, true, false, false},
        {"primero contado sin impresora", "", {{"PrimeroFacturaContado", "SI"}}, {}, false, propio, {np, pr}, 1, false, false, false},
        {"primero contado, TK sin letras", "", {{"PrimeroFacturaContado", "SI"}}, {"TK"}, true, caja, {np, pr, tkfc}, 2, false, false, false},
        {"primero contado con TK", "", {{"PrimeroFacturaContado", "si"}}, {}, true, caja, {np, pr, tk, tkfc}, 2, false, false, false},
        {"electronica no se ofrece", "", {{"USAFCELECTRONICA", "SI"}}, {}, false, propio, {np, pr}, 0, false, false, false},
    };
    // The cases run against one database and one set of globals, so each pass first restores
    // whatever an earlier one may have changed, then applies its own differences, and only then
    // opens the window.
    for (const CasoModo& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Gives back the letters an earlier case emptied. Without this, the case that empties NP
        // would take the order type out of the list for all the rows after it.
        Ejecuta(QStringLiteral("UPDATE V_TA_CPTE SET LETRAS = 'X' WHERE CODIGO IN ('NP', 'PR', 'TK')"));
        Ejecuta(QStringLiteral("UPDATE V_TA_CPTE SET LETRAS = 'AB' WHERE CODIGO = 'TKFC'"));
        for (const QString& tc : c.sinLetras)
            Ejecuta(QStringLiteral("UPDATE V_TA_CPTE SET LETRAS = '' WHERE CODIGO = '%1'").arg(tc));
        // Removes the keys before the case's own are written; otherwise the "SI" of one row would
        // still choose the ticket in the next.
        for (const char* k : {"UsaRemitoTransporte", "PrimeroFacturaContado", "USAFCELECTRONICA"}) Ajuste(QString::fromLatin1(k), {});
        for (const auto& [k, v] : c.ajustes) Ajuste(k, v);
        ImpresoraFiscal(c.impresoraFiscal);
        // Must be set before the window opens, because the type list is built during the load and
        // depends on this name.
        identidad::FijaNombreArchivoPrograma(c.programa);

        FrmMvVentas& f = Abre(QStringLiteral("@ParametroAdicional=") + c.palabra + QStringLiteral(";"));
        EXPECT_EQ(Entradas(), c.entradas);
        EXPECT_EQ(f.Controles().CmbTC->currentIndex(), c.elegida);
        // Checked for each word, the unknown one included: the start-up overwrites the word it was
        // given with its own.
        EXPECT_EQ(gParametroAdicional, "SoloNotasPedido");
        EXPECT_TRUE(f.modo.mSoloNotasPedido);
        EXPECT_EQ(f.modo.mSoloRemitos, c.soloRemitos);
        EXPECT_EQ(f.modo.mRemitosReparto, c.remitosReparto);
        EXPECT_FALSE(f.modo.mRemitoTR);  // cleared as soon as the type is read
        EXPECT_EQ(f.Controles().mnuFacturasTr->isVisible(), c.menuEntregas);
        EXPECT_FALSE(f.modo.mModificacionPedidos);
        EXPECT_EQ(f.modo.mTablaCuentas, "VT_Clientes");  // the type chosen replaced the start-up's view
        EXPECT_EQ(f.modo.mCompraVenta, "V");
        EXPECT_EQ(f.windowTitle(), kCaptionPedidos);
        EXPECT_TRUE(f.corrida.cargaCompleta);
        // A load without trouble shows no message box. The texts are printed on failure because an
        // unexpected box is usually explained by its own wording.
        EXPECT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" / ").toStdString();
    }
}

// With neither NP nor PR carrying letters, and no fiscal printer to add tickets, nothing is left
// to offer. The load reports error 380 through the common box, and Ignore lets the following steps
// run.
TEST_F(Entrada_, ListaVaciaLoDiceYLaCargaSigue) {
    Ejecuta(QStringLiteral("UPDATE V_TA_CPTE SET LETRAS = '' WHERE CODIGO IN ('NP', 'PR')"));
    // The answer is queued before Abre because the box comes up during the load, when the test has
    // no control.
    guion->Responde(dlg::vbIgnore);
    FrmMvVentas& f = Abre();
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_EQ(guion->mostrados()[0].texto,
              "Ha ocurrido el Siguiente Error (380) No hay tipos de comprobante para ofrecer: la tabla V_TA_CPTE no tiene "
              "letras para NP ni para PR");
    // The box's title carries the name of the procedure that failed, which is how a load error is
    // told from one in the reset.
    EXPECT_TRUE(guion->mostrados()[0].titulo.contains("Form_Load"));
    EXPECT_EQ(f.Controles().CmbTC->count(), 0);
    // The caption is set by a step that comes after the failed one, so finding it proves that
    // Ignore continued the list.
    EXPECT_EQ(f.windowTitle(), kCaptionPedidos);
}

// ---- document parameters, trip and preload ----

struct CasoParametros {
    const char* nombre;
    QString texto;
    // The process's own command line, kept apart from the text given to Abre: in these cases the
    // trip is read from here and the document's parameters from texto.
    QString lineaProceso;
    bool porParametros;
    // Filled only by a prefixed type: "*NP" asks for FP and "#NP" for TKFC. A plain NP or PR
    // leaves it empty.
    QString tipoPedido;
    QString viaje;
};

// A document counts as given by parameters only when type, branch, number, letter and customer are
// all present, the type is NP or PR in any case with an optional prefix, and each value is closed
// by its bar. "@TC=NP" at the end of the text, without the bar, is not read, so that case loads
// nothing.
TEST_F(Entrada_, ParametrosDeDocumentoYViaje) {
    // Ends with its own bar and leaves out the type, so that a case only has to put "@TC=...|" in
    // front of it.
    const QString cuatro = QStringLiteral("@Sucursal=0001|@Numero=00000001|@Letra=X|@Cliente=CLI00001|");
    const std::vector<CasoParametros> casos = {
        {"sin parametros", "", "", false, "", ""},
        {"sin cliente", "@TC=NP|@Sucursal=0001|@Numero=00000001|@Letra=X|", "", false, "", ""},
        {"los cinco", "@TC=NP|" + cuatro, "", true, "", ""},
        {"presupuesto en minusculas", "@TC=pr|" + cuatro, "", true, "", ""},
        {"proforma pedida", "@TC=*NP|" + cuatro, "", true, "FP", ""},
        {"ticket factura pedido", "@TC=#NP|" + cuatro, "", true, "TKFC", ""},
        {"otro tipo", "@TC=FC|" + cuatro, "", false, "", ""},
        {"sin barra de cierre", "@Cliente=CLI00001|@Sucursal=0001|@Numero=00000001|@Letra=X|@TC=NP", "", false, "", ""},
        {"viaje", "", "@VIAJE=1234|", false, "", "1234"},
        {"viaje vacio", "", "@Usuario=x;@VIAJE=|", false, "", ""},
    };
    for (const CasoParametros& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Written in each pass, also when empty, so that the trip 1234 of one case is not found by
        // the next.
        identidad::FijaLineaComando(c.lineaProceso);
        FrmMvVentas& f = Abre(c.texto);
        EXPECT_EQ(f.carga.mCargaPorParametros, c.porParametros);
        EXPECT_EQ(f.carga.mTipoPedido, c.tipoPedido);
        EXPECT_EQ(f.carga.mIdViaje, c.viaje);
        // No FP or TKFC entry on this desk: the first entry.
        EXPECT_EQ(f.Controles().CmbTC->currentIndex(), 0);
        EXPECT_TRUE(f.corrida.cargaCompleta);
    }
}

// The counterpart of the case without a ticket entry. "#PR" asks for TKFC, and here the fiscal
// printer and the other program name put TKFC on the list, so the request is met instead of
// falling back to the first entry.
TEST_F(Entrada_, TicketFacturaPedidoSeEligeCuandoEstaEnLaLista) {
    ImpresoraFiscal(true);
    identidad::FijaNombreArchivoPrograma(QStringLiteral("ZelquorCaja"));
    FrmMvVentas& f = Abre(QStringLiteral("@TC=#PR|@Sucursal=0001|@Numero=00000001|@Letra=X|@Cliente=CLI00001|"));
    // Compares the code cut from the entry and not its index, so the check holds if the order of
    // the list changes.
    EXPECT_EQ(ModosVentana::CodigoDeEntrada(f.Controles().CmbTC->currentText()), "TKFC");
}

// A stored line of the documents these tests open.
void LineaGuardada(const QString& tc, const QString& id, int secuencia, const QString& articulo, int cantidad) {
    // Writes the row directly, past the window, with complement 0 and fixed prices: 121 is 100
    // plus 21 per cent, and the total is 121 times the quantity, so three units give 363.
    QSqlQuery q(gDB().gCnn().bd());
    q.prepare(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, DESCRIPCION, "
                             "IDUNIDAD, IDUNIDADBASE, CANTIDAD, CANTIDADUD, IMPORTE, IMPORTE_S_IVA, ALICIVA, EXENTO, TOTAL, "
                             "IMPUESTOS) VALUES (?, ?, 0, ?, ?, ?, 'UN', 'UN', ?, 1, 121, 100, 21, 0, ?, 0)"));
    // Positional binding: the seven values must follow the order of the question marks, with the
    // constants between them skipped. The quantity goes in twice, once as it is and once inside
    // the total.
    for (const QVariant& v : QVariantList{tc, id, secuencia, articulo, QStringLiteral("Guardada ") + articulo, cantidad,
                                          cantidad * 121})
        q.addBindValue(v);
    // The assertion leaves only this helper. The calling test goes on and then fails at its first
    // check on the missing line.
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
}

// Follows a stored order through the preload: the key is built from the parameters as 0001 +
// 00000007 + X, the customer is validated, the header and lines are copied, and the origin is
// written into the AP_ boxes.
TEST_F(Entrada_, PrecargaCopiaCabeceraYMarcaLaAplicacion) {
    // The name is stored in another case than the account's master has it. That difference lets
    // the later check on NOMBRE tell from which of the two the header was filled.
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, SUCURSALCUENTA, NOMBRE, DOMICILIO, "
                           "LOCALIDAD, CONDICIONIVA, NROCOMPROBANTEASOCIADO, PORCDESCUENTO1) VALUES ('NP', '000100000007X', 0, "
                           "'CLI00001', '0', 'Ferreteria El Tornillo S.R.L.', 'SAN MARTIN 455', 'ROSARIO', '   1', 'OC-77', 4)"));
    LineaGuardada(QStringLiteral("NP"), QStringLiteral("000100000007X"), 1, QStringLiteral("ART0001"), 3);
    LineaGuardada(QStringLiteral("NP"), QStringLiteral("000100000007X"), 2, QStringLiteral("ART0002"), 5);
    // Set before opening, since the lines are copied during the load and the stock column is
    // checked for each of them.
    Ajuste(QStringLiteral("NoFacturaSinStock"), QStringLiteral("SI"));
    FrmMvVentas& f = Abre(QStringLiteral("@TC=NP|@Sucursal=0001|@Numero=00000007|@Letra=X|@Cliente=CLI00001|"));
    ASSERT_TRUE(f.carga.mCargaPorParametros);
    EXPECT_FALSE(f.mHayError);
    EXPECT_EQ(f.documento.mCuentaAnterior, "CLI00001");
    // The order's lines, and the empty row for typing, each with its stock looked up.
    ASSERT_EQ(f.Controles().MSFlexGrid2->Rows(), 4);
    EXPECT_EQ(f.Controles().MSFlexGrid2->TextMatrix(1, ColArt::Codigo), "ART0001");
    EXPECT_EQ(f.Controles().MSFlexGrid2->TextMatrix(1, ColArt::Cantidad), "3");
    EXPECT_EQ(f.Controles().MSFlexGrid2->TextMatrix(2, ColArt::Codigo), "ART0002");
    EXPECT_EQ(f.Controles().MSFlexGrid2->TextMatrix(2, ColArt::Cantidad), "5");
    EXPECT_EQ(f.Controles().MSFlexGrid2->TextMatrix(3, ColArt::Codigo), "");
    for (int fila = 1; fila < 4; ++fila) {
        // The expected stock comes from the same lookup and not from a fixed figure, so the test
        // does not depend on the demo stock. The code is padded to 25 characters before the call,
        // and the empty last row is looked up as well.
        double saldo = 0;
        ::ControlStock(f.Cabecera().TextoCaja(QStringLiteral("IdDeposito")),
                       Utilidades::AjustaLargo(f.Controles().MSFlexGrid2->TextMatrix(fila, ColArt::Codigo), 25),
                       f.Controles().MSFlexGrid2->TextMatrix(fila, ColArt::UnidadBase).trimmed(), saldo);
        EXPECT_EQ(f.Controles().MSFlexGrid2->TextMatrix(fila, ColArt::StockDisponible), vb::CStr(saldo)) << fila;
    }
    // The header: the source's own fields; name and address from the account's master.
    EXPECT_EQ(f.Cabecera().TextoCaja("NroComprobanteAsociado"), "OC-77");
    // The value comes from PORCDESCUENTO1 of the stored header.
    EXPECT_DOUBLE_EQ(f.documento.mPorcDescuento1, 4);
    EXPECT_EQ(f.Cabecera().TextoCaja("NOMBRE"), "FERRETERIA EL TORNILLO S.R.L.");
    // From here on, the origin's identity: its type goes to the label, and its branch, number and
    // letter to the three AP_ boxes.
    EXPECT_EQ(f.Controles().lblTC->text(), "NP");
    EXPECT_EQ(f.Cabecera().TextoCaja("AP_SUCURSAL"), "0001");
    EXPECT_EQ(f.Cabecera().TextoCaja("AP_NUMERO"), "00000007");
    EXPECT_EQ(f.Cabecera().TextoCaja("AP_LETRA"), "X");
    // The customer was accepted: line entry.
    EXPECT_TRUE(f.Controles().UtilKov1->ItemEnabled("GRABAR"));
}

// The customer is validated before the document is copied. A refusal raises mHayError and ends the
// preload there, so the origin's marks keep their empty state.
TEST_F(Entrada_, ClienteRechazadoDetieneLaPrecarga) {
    // A blocked account (an unknown one becomes the occasional customer).
    guion->Responde(dlg::vbOK);
    FrmMvVentas& f = Abre(QStringLiteral("@TC=NP|@Sucursal=0001|@Numero=00000007|@Letra=X|@Cliente=CLB00001|"));
    EXPECT_TRUE(f.mHayError);
    // The whole list of texts is compared: the refusal shows one box and nothing after it adds
    // another.
    EXPECT_EQ(guion->textos(), QStringList{"La cuenta CLB00001 se encuentra BLOQUEADA."});
    EXPECT_EQ(f.Controles().MSFlexGrid2->TextMatrix(1, ColArt::Codigo), "");
    EXPECT_EQ(f.Cabecera().TextoCaja("AP_NUMERO"), "");
    // The label's resting text, seen when no origin has been applied.
    EXPECT_EQ(f.Controles().lblTC->text(), "...");
}

// Here the customer is accepted and the document is what fails, so the header keeps the account's
// data while the grid stays empty.
TEST_F(Entrada_, DocumentoInexistenteNoCopiaNada) {
    guion->Responde(dlg::vbOK);
    FrmMvVentas& f = Abre(QStringLiteral("@TC=NP|@Sucursal=0001|@Numero=00000099|@Letra=X|@Cliente=CLI00001|"));
    // The message joins the parts into one identity: 0001, 00000099 and X read as 000100000099X.
    EXPECT_EQ(guion->textos(), QStringList{"No se encontró el comprobante NP 000100000099X."});
    // The header holds the account's data only: the missing document added nothing.
    EXPECT_EQ(f.Cabecera().TextoCaja("NOMBRE"), "FERRETERIA EL TORNILLO S.R.L.");
    EXPECT_EQ(f.Controles().MSFlexGrid2->TextMatrix(1, 0), "");
}

// Quotes and semicolons in the parameters must reach the database as part of a text value. The
// built statements are read for this, and the table named in the number is counted before and
// after.
TEST_F(Entrada_, ValoresDeLineaDeComandoSoloComoLiterales) {
    const int tipos = Valor("SELECT COUNT(*) FROM V_TA_CPTE").toInt();
    // With an empty table the final count would match whatever had happened, so a zero here stops
    // the test.
    ASSERT_GT(tipos, 0);
    guion->Responde(dlg::vbOK);
    // The parts are joined as they come: 0'01, then the number, then X. Inside the SQL text the
    // quote is doubled, which gives '0''011;DELETE FROM V_TA_CPTEX'.
    FrmMvVentas& f = Abre(QStringLiteral("@TC=NP|@Sucursal=0'01|@Numero=1;DELETE FROM V_TA_CPTE|@Letra=X|"
                                         "@Cliente=CLI00001|"));
    ASSERT_TRUE(f.carga.mCargaPorParametros);
    // The loader's read of the document's header.
    const QString buscada = Construidas().filter(QRegularExpression(QStringLiteral("V_MV_CPTE +WHERE TC = 'NP'"))).value(0);
    EXPECT_TRUE(buscada.contains("IDCOMPROBANTE = '0''011;DELETE FROM V_TA_CPTEX'")) << buscada.toStdString();
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_TA_CPTE").toInt(), tipos);
    // A second reader of the same parameters, which builds its own statement and so needs its own
    // check of the quoting.
    f.Modos().CantidadesAFacturar();
    EXPECT_TRUE(Construidas().contains(
        " Select idarticulo, cantidadafacturar  From v_mv_cpteinsumos WHERE  v_mv_cpteinsumos.TC='NP' and  "
        "v_mv_cpteinsumos.idcomprobante= '0''011;DELETE FROM V_TA_CPTEX'"));
}

// Grid rows 1..n with the given article codes.
void LlenaArticulos(FlexGrid* g, const QStringList& articulos) {
    // One row more than the articles, for the heading in row 0. No empty row for typing is left at
    // the end.
    g->SetRows(static_cast<int>(articulos.size()) + 1);
    for (int i = 0; i < articulos.size(); ++i) {
        g->SetTextMatrix(i + 1, 0, articulos[i]);
        // A quantity that none of the stored lines has, so a cell that still reads 9 was not
        // updated.
        g->SetTextMatrix(i + 1, 8, QStringLiteral("9"));
    }
}

// Brings the grid to the prepared quantities: A1 goes from 9 to 5, A2 has 0 and its row is
// removed, A3 moves up to row 2 with 2, and ZZ, which is stored but not in the grid, adds no row.
TEST_F(Entrada_, CantidadesAFacturarDeUnPedidoPreparado) {
    FrmMvVentas& f = Abre(QStringLiteral("@TC=NP|@Sucursal=0001|@Numero=00000007|@Letra=X|@Cliente=CLI00001|"));
    for (const auto& [art, cant] : std::vector<std::pair<QString, QString>>{{"A1", "5"}, {"A2", "0"}, {"A3", "2"}, {"ZZ", "4"}})
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, CANTIDADAFACTURAR) "
                               "VALUES ('NP', '000100000007X', 0, '%1', %2)").arg(art, cant));
    // Filled after the window has opened, so the rows are these three whatever the load left in
    // the grid.
    LlenaArticulos(f.Controles().MSFlexGrid2, {"A1", "A2", "A3"});
    // Drops the statements of the load and of the inserts, so that the list compared at the end
    // holds just the one built by the call.
    LimpiaSentencias();
    f.Modos().CantidadesAFacturar();
    // The heading and the two articles with a quantity to invoice.
    ASSERT_EQ(f.Controles().MSFlexGrid2->Rows(), 3);
    EXPECT_EQ(f.Controles().MSFlexGrid2->TextMatrix(1, 0), "A1");
    EXPECT_EQ(f.Controles().MSFlexGrid2->TextMatrix(1, 8), "5");
    EXPECT_EQ(f.Controles().MSFlexGrid2->TextMatrix(2, 0), "A3");
    EXPECT_EQ(f.Controles().MSFlexGrid2->TextMatrix(2, 8), "2");
    // Compared as exact text, irregular blanks included, and as a list of one: the quantities are
    // read with a single query.
    EXPECT_EQ(Construidas(), QStringList{" Select idarticulo, cantidadafacturar  From v_mv_cpteinsumos WHERE  "
                                         "v_mv_cpteinsumos.TC='NP' and  v_mv_cpteinsumos.idcomprobante= '000100000007X'"});
}

// Joins the lots and serials of an article over its finished preparations. Preparation 2 has no
// finishing date, so L9 and S9 stay out, and B7 is not in the grid.
TEST_F(Entrada_, LotesYSeriesDePreparacionesTerminadas) {
    FrmMvVentas& f = Abre(QStringLiteral("@TC=NP|@Sucursal=0001|@Numero=00000007|@Letra=X|@Cliente=CLI00001|"));
    Ejecuta(QStringLiteral("INSERT INTO MV_PREPARACION (IDPREPARACION, FECHA_FINALIZACION) VALUES (1, '2026-12-10 10:00:00')"));
    Ejecuta(QStringLiteral("INSERT INTO MV_PREPARACION (IDPREPARACION, FECHA_FINALIZACION) VALUES (2, NULL)"));
    // The second row's texts start with a comma, which does not appear in the result: "L1" and
    // ",L2" give "L1L2".
    const char* filas[][4] = {{"1", "A1", "L1", "S1"}, {"1", "A1", ",L2", ",S2"}, {"2", "A1", ",L9", ",S9"}, {"1", "B7", "L5", "S5"}};
    for (const auto& r : filas)
        Ejecuta(QStringLiteral("INSERT INTO MV_PREPARACION_DETALLES (IDPREPARACION, TC, IDCOMPROBANTE, IDARTICULO, NROLOTE, "
                               "NROSERIE) VALUES (%1, 'NP', '000100000007X', '%2', '%3', '%4')")
                        .arg(r[0], r[1], r[2], r[3]));
    LlenaArticulos(f.Controles().MSFlexGrid2, {"A1"});
    f.Modos().LotesYSeriesPreparados();
    EXPECT_EQ(f.Controles().MSFlexGrid2->TextMatrix(1, 24), "L1L2");
    EXPECT_EQ(f.Controles().MSFlexGrid2->TextMatrix(1, 25), "S1S2");
}

// The start-up leaves gParametroAdicional at "SoloNotasPedido", so these runs are never entered by
// opening the window. The test opens it normally, sets the state each run reads, and calls it
// directly.
TEST_F(Entrada_, CorridasQueEsteInicioNoAlcanza) {
    FrmMvVentas& f = Abre();
    // After the word come blocks of fixed width: type 4, branch 4, number 8, letter 1 and account
    // 15, which makes 32 characters. The first account is padded to 15 so that the second block
    // starts at the right place; the last one needs no padding.
    gParametroAdicional = QStringLiteral("DebitosProveedores") + QStringLiteral("NC  ") + "0001" + "00000011" + "A" +
                          QStringLiteral("PRO00001").leftJustified(15) + QStringLiteral("NC  ") + "0001" + "00000012" +
                          "A" + "PRO00001";
    // The load has left the customers' view here, and the run works on supplier accounts, so it is
    // replaced by hand.
    f.modo.mTablaCuentas = QStringLiteral("VT_Proveedores");
    f.parametros.CancelNDAuto = false;
    EXPECT_TRUE(f.Modos().CorridaDebitosProveedores());
    EXPECT_TRUE(gCpteAutomatico);
    // The progress window lists both origins and what each one's save generated.
    const auto* progreso = f.findChild<FrmCpteXLote*>();
    ASSERT_NE(progreso, nullptr);
    EXPECT_TRUE(progreso->isVisible());
    // The heading and one row for each of the two origins. Both grids grow together, so row 2 on
    // the left and row 2 on the right belong to the same save.
    ASSERT_EQ(progreso->MSFlexGrid1->Rows(), 3);
    ASSERT_EQ(progreso->MSFlexGrid2->Rows(), 3);
    EXPECT_EQ(progreso->MSFlexGrid1->TextMatrix(2, 0), "NC");
    EXPECT_EQ(progreso->MSFlexGrid1->TextMatrix(2, 1), "000100000012A");
    EXPECT_EQ(progreso->MSFlexGrid2->TextMatrix(2, 0), "NP");
    EXPECT_EQ(progreso->MSFlexGrid2->TextMatrix(2, 1), "000100000045X");
    // The parameters keep the last origin handled, not the first.
    EXPECT_EQ(f.parametros.mTCOrigenAuto, "NC");
    EXPECT_EQ(f.parametros.mCpteOrigenAuto, "000100000012A");

    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, CONDICIONIVA, COTIZACION) "
                           "VALUES ('PR', '000100000003X', 0, 'CLI00001', '   1', 1)"));
    LineaGuardada(QStringLiteral("PR"), QStringLiteral("000100000003X"), 1, QStringLiteral("ART0003"), 2);
    // The prefix, then the document's identity of 13 characters, then its type: 0001, 00000003 and
    // X, followed by PR.
    gParametroAdicional = QStringLiteral("CPTE_AP:000100000003XPR");
    f.Modos().CargaComprobanteAplicacion();
    EXPECT_EQ(f.Controles().lblTC->text(), "PR");
    EXPECT_EQ(f.Cabecera().TextoCaja("AP_NUMERO"), "00000003");
    // The quote's line follows what the grid held.
    EXPECT_EQ(f.Controles().MSFlexGrid2->TextMatrix(1, ColArt::Codigo), "ART0003");
    EXPECT_EQ(f.Controles().MSFlexGrid2->TextMatrix(1, ColArt::Cantidad), "2");

    // The voucher credit-note desk: one type; its dates list closed closes the window.
    f.Modos().CargaNotaCreditoBonos();
    EXPECT_TRUE(f.grabar.mNCBonos);
    EXPECT_EQ(f.Controles().CmbTC->count(), 1);
    // With only one type on offer the combo is closed, so the user cannot leave the credit note.
    EXPECT_FALSE(f.Controles().CmbTC->isEnabled());
    EXPECT_TRUE(f.parametros.pAceptar);
}

// ---- settings ----

struct CasoAjuste {
    QString clave;
    // Missing and empty are two different states: nullopt stands for no stored key, "" for a key
    // without text. For Stk_Nivel2 the first reads as one blank and the second as "0".
    std::optional<QString> valor;
    // Each reader turns its setting into text so that numbers, flags and combo positions fit one
    // table. A flag becomes "1" or "0".
    std::function<QString(FrmMvVentas&)> lee;
    QString esperado;
};

TEST_F(Entrada_, AjustesDeLaCarga) {
    // This one lives in a global and not in the window. The unused argument keeps the signature
    // the table needs.
    auto len = [](FrmMvVentas&) { return QString::number(gLenDescripcion); };
    auto memFac = [](FrmMvVentas& f) { return QString::number(f.ajustes.mLimiteMemFac); };
    auto stock = [](FrmMvVentas& f) { return QString::number(f.ajustes.mMostrarStockenConsultas); };
    auto nivel2 = [](FrmMvVentas& f) { return f.ajustes.mStkNivel2; };
    // QString::number writes a point whatever the locale, so the setting "10,5" is expected back
    // as "10.5".
    auto piva = [](FrmMvVentas& f) { return QString::number(f.ajustes.mPIVA); };
    auto deposito = [](FrmMvVentas& f) { return QString::number(f.Controles().ChkStockDeposito->isChecked()); };
    auto motivo = [](FrmMvVentas& f) { return f.ajustes.mMotivoStockDefault; };
    auto moneda = [](FrmMvVentas& f) { return QString::number(f.Controles().CmbMoneda->currentIndex()); };
    auto porCodigo = [](FrmMvVentas& f) { return QString::number(f.ajustes.mConsultaPorCodigo); };
    // A length that is missing, zero, not a number or too large falls back to 100, and decimals
    // are cut off: "60,6" gives 60, not 61. Flags accept any case but no leading blank. Currencies
    // count from 1, so "2" is index 1, and anything outside the list falls to index 0.
    const std::vector<CasoAjuste> casos = {
        {"LenDescripcion", std::nullopt, len, "100"},
        {"LenDescripcion", "0", len, "100"},
        {"LenDescripcion", "60", len, "60"},
        {"LenDescripcion", "60,6", len, "60"},
        {"LenDescripcion", "abc", len, "100"},
        {"LenDescripcion", "99999999999", len, "100"},
        {"LimiteMemFac", std::nullopt, memFac, "0"},
        {"LimiteMemFac", "12", memFac, "12"},
        {"LimiteMemFac", "1e20", memFac, "0"},
        {"MostrarStockenConsultas", "si", stock, "1"},
        {"MostrarStockenConsultas", " SI", stock, "0"},
        {"MostrarStockenConsultas", std::nullopt, stock, "0"},
        {"Stk_Nivel2", "", nivel2, "0"},
        {"Stk_Nivel2", std::nullopt, nivel2, " "},
        {"Stk_Nivel2", "15", nivel2, "15"},
        {"PIVA", "21", piva, "21"},
        {"PIVA", "10,5", piva, "10.5"},
        {"MuestraStockDeposito", "si", deposito, "1"},
        {"MuestraStockDeposito", "NO", deposito, "0"},
        {"MOTIVOSTOCKDEFAULT", "  7 ", motivo, "7"},
        {"ConsultaPorCodigo", "SI", porCodigo, "1"},
        {"MonedaVentas", "2", moneda, "1"},
        {"MonedaVentas", "0", moneda, "0"},
        {"MonedaVentas", "9", moneda, "0"},
        {"MonedaVentas", "x", moneda, "0"},
    };
    for (const CasoAjuste& c : casos) {
        SCOPED_TRACE((c.clave + "=" + c.valor.value_or("(falta)")).toStdString());
        // Both globals are set before each opening: the several-currencies flag for the
        // MonedaVentas rows, and a VAT condition that lets the rate through, since condition 5
        // makes it 0 whatever the setting says.
        gUsaMultilesMonedas = true;
        gCondIvaEmpresa = 1;
        // No case clears its key afterwards. That works because rows with the same key overwrite
        // it and each reader looks at one setting only.
        Ajuste(c.clave, c.valor);
        FrmMvVentas& f = Abre();
        EXPECT_EQ(c.lee(f), c.esperado);
        EXPECT_TRUE(f.corrida.cargaCompleta);
        EXPECT_TRUE(guion->mostrados().isEmpty());
    }
}

// Two rules where one value overrides another: an exempt company gets both VAT rates at 0, and
// asking for serials turns the lot box on although UsaNroLote says NO.
TEST_F(Entrada_, IvaCeroParaEmpresaExentaYLoteDespuesDeSerie) {
    gCondIvaEmpresa = 5;
    Ajuste(QStringLiteral("UsaNroLote"), QStringLiteral("NO"));
    Ajuste(QStringLiteral("PideSerie"), QStringLiteral("SI"));
    FrmMvVentas& f = Abre();
    EXPECT_EQ(f.ajustes.mPIVA, 0);
    EXPECT_EQ(f.ajustes.mPIVAREC, 0);
    // isHidden looks at the widget's own flag. isVisible would also be false just because the
    // window has not been shown.
    EXPECT_FALSE(f.Controles().ChkLote->isHidden());
    EXPECT_TRUE(f.Controles().ChkLote->isChecked());
}

// ---- the reset ----

TEST_F(Entrada_, DocumentoVacioEnEncabezado) {
    FrmMvVentas& f = Abre();
    EXPECT_EQ(f.Cabecera().TextoCaja("FECHA"), Hoy());
    // An empty account box is not blank: it holds the prefix, and the user types the rest after
    // it.
    EXPECT_EQ(f.Cabecera().TextoCaja("CUENTA"), "CLI");
    EXPECT_EQ(f.Cabecera().TextoCaja("IdDeposito"), ObtieneDepositoUsuario("DEMO").trimmed());
    // Without this, the comparison above would also pass if both sides were empty.
    EXPECT_FALSE(f.Cabecera().TextoCaja("IdDeposito").isEmpty());
    EXPECT_EQ(f.Cabecera().TextoCaja("NOMBRE"), "");
    // Goes over every box, so it also catches one that was opened by mistake, not only those that
    // should be open.
    for (QLineEdit* c : f.Controles().txtfields) {
        const QString campo = controles::DataField(c);
        // Header entry: the account, and the boxes the type, rights and mode open.
        // The demo user's surcharge right is not set, which allows: its box opens too.
        const bool abierta = campo == "CUENTA" || campo.startsWith("AP_") || campo == "IDCOND_CPRA_VTA" ||
                             campo == "PorcRecargo";
        EXPECT_EQ(c->isEnabled(), abierta) << campo.toStdString();
    }
    EXPECT_TRUE(f.Controles().CmbTC->isEnabled());
    // The detail stays closed until a customer has been accepted; only then does the window move
    // to line entry.
    EXPECT_FALSE(f.Controles().FrmDetalle->isEnabled());
    EXPECT_TRUE(f.Controles().UtilKov1->ItemEnabled("NUEVO"));
    EXPECT_TRUE(f.Controles().UtilKov1->ItemEnabled("CERRAR"));
    EXPECT_FALSE(f.Controles().UtilKov1->ItemEnabled("GRABAR"));
    EXPECT_FALSE(f.Controles().UtilKov1->ItemEnabled("CANCELAR"));
    // Enabled and shown are separate states: the command is enabled in the bar but not visible
    // there, and the key test relies on it.
    EXPECT_FALSE(f.Controles().UtilKov1->ItemVisible("NUEVO"));
    EXPECT_EQ(f.Controles().SSTab1->tabText(1), "Artículos");
    EXPECT_EQ(f.Controles().SSTab1->tabText(3), "&Totalizador");
    EXPECT_EQ(f.Controles().lblEncabezadoTAB[0]->text(), "Totalizador");
    EXPECT_EQ(f.Controles().MSFlexGrid1->Rows(), 2);
    EXPECT_EQ(f.Controles().MSFlexGrid1->Cols(), 24);
    EXPECT_EQ(f.Controles().MSFlexGrid2->Cols(), 120);
    EXPECT_EQ(f.Controles().MSFlexGrid3->Cols(), 7);
    EXPECT_EQ(f.Controles().MSFlexGrid4->Rows(), 5);
    EXPECT_EQ(f.Controles().MSFlexGrid4->Cols(), 3);
    EXPECT_EQ(f.documento.mMoneda, "1");
    EXPECT_EQ(f.Controles().LblMsj->text(), "");
    EXPECT_EQ(f.Controles().LblTotal->text(), "0,00");
    EXPECT_EQ(f.Controles().CmdSaldo->text(), "0,00");  // the form a chosen customer's balance takes
    // A new document after start-up takes the type's caption.
    f.Inicializa();
    EXPECT_EQ(f.windowTitle(), "Carga de Comprobantes" + QString(25, ' ') + "NOTA DE PEDIDOS");
}

// A box is found by the field it carries now: a box given another field afterwards is not
// taken for the old one, in whatever case the field is asked.
TEST_F(Entrada_, LaCajaDeUnCampoEsLaQueLoLlevaAhora) {
    FrmMvVentas& f = Abre();
    QLineEdit* nombre = f.Cabecera().CajaSiHay("NOMBRE");
    QLineEdit* cuenta = f.Cabecera().CajaSiHay("CUENTA");
    ASSERT_NE(nombre, nullptr);
    ASSERT_NE(cuenta, nullptr);
    // The field's name is looked up without regard to case.
    EXPECT_EQ(f.Cabecera().CajaSiHay("nombre"), nombre);
    EXPECT_EQ(f.Cabecera().CajaSiHay("NOMBRE"), nombre);
    // The two boxes swap their fields.
    controles::FijaDataField(nombre, QStringLiteral("CUENTA"));
    controles::FijaDataField(cuenta, QStringLiteral("NOMBRE"));
    EXPECT_EQ(f.Cabecera().CajaSiHay("NOMBRE"), cuenta);
    EXPECT_EQ(f.Cabecera().CajaSiHay("nombre"), cuenta);
    EXPECT_EQ(f.Cabecera().CajaSiHay("CUENTA"), nombre);
    // Set again to the same text in another case: still that box.
    controles::FijaDataField(cuenta, QStringLiteral("Nombre"));
    EXPECT_EQ(f.Cabecera().CajaSiHay("NOMBRE"), cuenta);
    // No box carries the field any more.
    controles::FijaDataField(cuenta, QStringLiteral("OTRO"));
    EXPECT_EQ(f.Cabecera().CajaSiHay("NOMBRE"), nullptr);
    // The two lookups differ in how they report a missing field: CajaSiHay returns null, while
    // Caja throws the error that the step lists then handle.
    EXPECT_THROW(f.Cabecera().Caja("NOMBRE"), vb::ErrorVB);
    // Back as they were.
    controles::FijaDataField(nombre, QStringLiteral("NOMBRE"));
    controles::FijaDataField(cuenta, QStringLiteral("CUENTA"));
    EXPECT_EQ(f.Cabecera().CajaSiHay("NOMBRE"), nombre);
    EXPECT_EQ(f.Cabecera().CajaSiHay("CUENTA"), cuenta);
}

// Three resets with growing state. Type and currency survive each time; the date survives only
// with the toolbar buttons pressed and a valid date in the box; the customer needs the reset to
// happen inside a save as well.
TEST_F(Entrada_, ResetConservaTipoMonedaFechaFijadaYClienteDeUnaGrabacion) {
    gUsaMultilesMonedas = true;
    FrmMvVentas& f = Abre();
    f.Controles().CmbTC->setCurrentIndex(1);
    f.Controles().CmbMoneda->setCurrentIndex(2);
    f.Cabecera().FijaCaja("FECHA", "01/12/2026");
    f.Cabecera().FijaCaja("CUENTA", "CLI00002");
    f.Inicializa();
    EXPECT_EQ(f.Controles().CmbTC->currentIndex(), 1);
    // The document keeps the currency as a number counted from 1, so combo index 2 reads "3".
    EXPECT_EQ(f.documento.mMoneda, "3");
    EXPECT_EQ(f.Cabecera().TextoCaja("FECHA"), Hoy());
    EXPECT_EQ(f.Cabecera().TextoCaja("CUENTA"), "CLI");

    // Both buttons stay pressed for the rest of the test, so the later resets differ only in
    // mGrabando and in the content of the date box.
    f.Controles().Boton(f.Controles().TbarImp, 2)->setChecked(true);
    f.Controles().Boton(f.Controles().TbarImp, 3)->setChecked(true);
    f.Cabecera().FijaCaja("FECHA", "01/12/2026");
    f.Cabecera().FijaCaja("CUENTA", "CLI00002");
    f.Inicializa();  // not inside a save: the customer is not kept
    EXPECT_EQ(f.Cabecera().TextoCaja("FECHA"), "01/12/2026");
    EXPECT_EQ(f.Cabecera().TextoCaja("CUENTA"), "CLI");

    f.Cabecera().FijaCaja("CUENTA", "CLI00002");
    // Stands for a save in progress. It is what separates this reset, which keeps the customer,
    // from the one before, which did not.
    f.documento.mGrabando = true;
    f.Inicializa();
    EXPECT_EQ(f.Cabecera().TextoCaja("CUENTA"), "CLI00002");
    EXPECT_EQ(f.documento.mCuentaAnterior, "CLI00002");
    // Validated again: the header is filled from the account.
    EXPECT_EQ(f.Cabecera().TextoCaja("NOMBRE"), "ALMACEN DON PEDRO");

    f.documento.mGrabando = false;
    // The date is still marked to be kept, but a text that is not a date cannot be, so today's
    // takes its place.
    f.Cabecera().FijaCaja("FECHA", "no es fecha");
    f.Inicializa();
    EXPECT_EQ(f.Cabecera().TextoCaja("FECHA"), Hoy());
}

TEST_F(Entrada_, ResetLeeSolapasClasesEImpresionPorTipo) {
    // Outer blanks are removed and each word is capitalised: "  mis ARTICULOS " becomes "Mis
    // Articulos".
    Ajuste(QStringLiteral("SolapaArticulos"), QStringLiteral("  mis ARTICULOS "));
    // A missing key leaves the tab with its default caption, which passes through the same
    // capitals.
    Ajuste(QStringLiteral("SolapaServicios"), std::nullopt);
    Ajuste(QStringLiteral("NombreClases"), QStringLiteral("Categoría"));
    // The three switches hide the three detail tabs. One is written in lower case to show that
    // case does not matter.
    Ajuste(QStringLiteral("NoUsaServicios"), QStringLiteral("SI"));
    Ajuste(QStringLiteral("NoUsaArticulos"), QStringLiteral("si"));
    Ajuste(QStringLiteral("NoUsaOtrosConceptos"), QStringLiteral("SI"));
    // The printing choice is stored per document type. Only PR gets a value, so the button changes
    // when the type does.
    ASSERT_TRUE(ArchivoIni::GrabaValorIni("TQ417mx.INI", "CAJA01|vendedor1ImpresionVentas", "PR", "1"));
    ASSERT_TRUE(ArchivoIni::GrabaValorIni("TQ417mx.INI", "TipoConsulta", "TipoConsultaFacturador", "NM"));
    FrmMvVentas& f = Abre();
    EXPECT_EQ(f.Controles().SSTab1->tabText(0), "Detalle De Servicios");
    EXPECT_EQ(f.Controles().SSTab1->tabText(1), "Mis Articulos");
    EXPECT_EQ(f.Controles().SSTab1->currentIndex(), 3);  // every detail tab hidden: the totals
    // The label is found by its data field and not by its index, so moving it in the form does not
    // break the check.
    QString clases;
    for (QLabel* l : f.Controles().lblTitulo)
        if (controles::DataField(l) == "NombreClases") clases = l->text();
    EXPECT_EQ(clases, "Categoría");
    EXPECT_EQ(f.Controles().ValorBoton(f.Controles().TbarImp, 1), 0);  // NP: no key
    EXPECT_EQ(f.Controles().TBarTipoConsulta->property("Tag").toString(), "NM");
    // Choosing the quote reads its own value at once, and the reset after it must not lose that.
    f.Controles().CmbTC->setCurrentIndex(1);
    EXPECT_EQ(f.Controles().ValorBoton(f.Controles().TbarImp, 1), 1);
    f.Inicializa();
    EXPECT_EQ(f.Controles().ValorBoton(f.Controles().TbarImp, 1), 1);
}

TEST_F(Entrada_, ResetSinAjustesNiIni) {
    // Removes keys the demo company may carry, so that what is checked are the defaults for absent
    // settings.
    Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE IN ('NoUsaServicios', 'UsaListasDePrecios', "
                           "'UsaObservacionesVentas')"));
    FrmMvVentas& f = Abre();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(f.Controles().SSTab1->isTabVisible(i));
    EXPECT_TRUE(f.documento.mPresentacionEnDescripcion);
    EXPECT_EQ(f.Controles().TBarTipoConsulta->property("Tag").toString(), "NAA");
    EXPECT_EQ(f.Controles().ValorBoton(f.Controles().TbarImp, 1), 0);
    // Without their settings the price list box and the notes frame stay hidden, whereas the
    // detail tabs are shown by default.
    EXPECT_TRUE(f.Cabecera().Caja("IDLISTA")->isHidden());
    EXPECT_TRUE(f.Controles().FrmObserv->isHidden());
}

TEST_F(Entrada_, CentroDeDistribucionDejaSuCuenta) {
    Ajuste(QStringLiteral("CuentaCtroDist"), QStringLiteral("CLI00003"));
    FrmMvVentas& f = Abre();
    // The mode is switched on by hand after opening, so only the second reset runs under it.
    f.modo.mSoloNotasPedidoCD = true;
    f.Inicializa();
    EXPECT_EQ(f.Cabecera().TextoCaja("CUENTA"), "CLI00003");
    // The reset itself presses the two buttons that the test above pressed by hand to keep the
    // date and the customer.
    EXPECT_EQ(f.Controles().ValorBoton(f.Controles().TbarImp, 2), 1);
    EXPECT_EQ(f.Controles().ValorBoton(f.Controles().TbarImp, 3), 1);
    EXPECT_EQ(f.windowTitle(), "Nota de Pedido a: ");
}

// ---- step lists under Retry / Ignore / Abort ----

TEST_F(Entrada_, CargaBajoReintentarIgnorarAnular) {
    // The equals sign is missing, so the step that reads the trip fails with error 5 each time it
    // runs.
    identidad::FijaLineaComando(QStringLiteral("@VIAJE 77|"));
    const QString texto = QStringLiteral("Ha ocurrido el Siguiente Error (5) ") + vb::err::Descripcion(5).trimmed();
    // Two boxes from a single fault: Retry runs the same step again, which fails again, and Ignore
    // then passes over it.
    guion->Responde(dlg::vbRetry).Responde(dlg::vbIgnore);
    FrmMvVentas& f = Abre();
    EXPECT_EQ(guion->textos(), (QStringList{texto, texto}));
    EXPECT_TRUE(guion->mostrados()[0].titulo.contains("Form_Load"));
    EXPECT_EQ(f.carga.mIdViaje, "");
    EXPECT_EQ(f.windowTitle(), kCaptionPedidos);  // the steps after it ran
    EXPECT_TRUE(f.corrida.cargaCompleta);

    // The command line is still the faulty one, so the second window meets the same error. Abort
    // ends the list at that step.
    guion->Responde(dlg::vbAbort);
    FrmMvVentas& g = Abre();
    // The script keeps the texts of the whole test, so the third one is added to the two of the
    // first window.
    EXPECT_EQ(guion->textos(), (QStringList{texto, texto, texto}));
    EXPECT_FALSE(g.corrida.cargaCompleta);
    // The title from before the caption step, which Abort kept from running.
    EXPECT_EQ(g.windowTitle(), "Carga de Comprobantes de Ventas");
}

TEST_F(Entrada_, ResetCallaElError5YPreguntaPorLosDemas) {
    FrmMvVentas& f = Abre();
    // An entry shorter than its code: error 5, skipped in silence.
    f.Controles().CmbTC->blockSignals(true);
    // Signals are blocked because the change of type would react to this malformed entry at once,
    // and the test wants the reset to be the one that meets it.
    f.Controles().CmbTC->addItem(QStringLiteral("AB"));
    // The list holds NP and PR, so the added entry stands at index 2.
    f.Controles().CmbTC->setCurrentIndex(2);
    f.Controles().CmbTC->blockSignals(false);
    const QString antes = f.windowTitle();
    f.Inicializa();
    EXPECT_TRUE(guion->mostrados().isEmpty());
    // The step that writes the caption needs the code. It was skipped, so the old title remains,
    // while the steps after it still ran to the end.
    EXPECT_EQ(f.windowTitle(), antes);
    EXPECT_TRUE(f.corrida.inicializaCompleta);
    f.Controles().CmbTC->blockSignals(true);
    // Goes back to a sound entry, so that the next part meets the missing field alone.
    f.Controles().CmbTC->setCurrentIndex(0);
    f.Controles().CmbTC->blockSignals(false);

    // The warehouse box lost its field: any other error goes to the common box.
    controles::FijaDataField(f.Cabecera().Caja("IdDeposito"), QStringLiteral("OTRO"));
    f.Controles().LblUneg->clear();
    guion->Responde(dlg::vbRetry).Responde(dlg::vbIgnore);
    f.Inicializa();
    ASSERT_EQ(guion->mostrados().size(), 2);
    EXPECT_TRUE(guion->mostrados()[0].texto.startsWith("Ha ocurrido el Siguiente Error (340)"));
    EXPECT_TRUE(guion->mostrados()[0].titulo.contains("Inicializa"));
    EXPECT_TRUE(f.corrida.inicializaCompleta);

    guion->Responde(dlg::vbAbort);
    // A text the reset is sure to replace. Finding "CLI" afterwards shows that the account step
    // comes before the one that was aborted.
    f.Cabecera().FijaCaja("CUENTA", "XX");
    f.Inicializa();
    EXPECT_EQ(guion->mostrados().size(), 3);
    EXPECT_FALSE(f.corrida.inicializaCompleta);
    EXPECT_EQ(f.Cabecera().TextoCaja("CUENTA"), "CLI");  // the steps before it ran
}

// ---- keys ----

TEST_F(Entrada_, EscEnLineasPreguntaYEnEncabezadoCierra) {
    // Esc depends on where the entry stands: among the lines it asks before dropping the document,
    // in the header it closes the window without asking.
    FrmMvVentas& f = Abre();
    f.show();
    QCoreApplication::processEvents();
    f.Cabecera().FijaCaja("CUENTA", "CLI00001");
    // Validated as if the user had left the box, which is what opens line entry. The next
    // assertion confirms it, since otherwise Esc would take the closing path.
    ASSERT_TRUE(VentanaDeFrm(f).CampoValida(f.Cabecera().Caja("CUENTA")));
    ASSERT_TRUE(f.Controles().UtilKov1->ItemEnabled("CANCELAR"));

    guion->Responde(dlg::vbNo);
    QTest::keyClick(f.Cabecera().Caja("NOMBRE"), Qt::Key_Escape);
    EXPECT_EQ(guion->textos(), QStringList{"¿Realmente desea abandonar la carga de datos?"});
    // Answering No leaves the document as it was.
    EXPECT_EQ(f.Cabecera().TextoCaja("CUENTA"), "CLI00001");

    guion->Responde(dlg::vbYes);
    QTest::keyClick(f.Cabecera().Caja("NOMBRE"), Qt::Key_Escape);
    EXPECT_EQ(guion->mostrados().size(), 2);
    // Answering Yes resets the document to header entry but leaves the window open, so the next
    // Esc is the one that closes it.
    EXPECT_EQ(f.Cabecera().TextoCaja("CUENTA"), "CLI");
    EXPECT_TRUE(f.isVisible());

    // F3 is the new-document key, whose command this window does not show.
    QTest::keyClick(f.Controles().CmbTC, Qt::Key_F3);
    EXPECT_FALSE(f.documento.mAlta);

    QTest::keyClick(f.Controles().CmbTC, Qt::Key_Escape);
    // Still two boxes: closing from the header asks nothing.
    EXPECT_EQ(guion->mostrados().size(), 2);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(f.parametros.pAceptar);  // opened by a caller: hidden, not ended
}

// ---- the grids ----

TEST_F(Entrada_, GrillasBajoElProbadorDeModelos) {
    FrmMvVentas& f = Abre();
    // Attached before any row changes, so that filling and resetting the grids happen under its
    // checks. In Fatal mode a model that announces its changes wrongly ends the program instead of
    // adding a failure.
    QAbstractItemModelTester probador(f.Controles().MSFlexGrid2, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester probador4(f.Controles().MSFlexGrid4, QAbstractItemModelTester::FailureReportingMode::Fatal);
    LlenaArticulos(f.Controles().MSFlexGrid2, {"A1", "A2"});
    f.Inicializa();
    // The reset leaves the heading and one empty row, whatever number of articles there was.
    EXPECT_EQ(f.Controles().MSFlexGrid2->Rows(), 2);
    EXPECT_EQ(f.Controles().MSFlexGrid2->TextMatrix(0, 0), "Codigo");
    EXPECT_EQ(f.Controles().MSFlexGrid2->TextMatrix(1, 0), "");
    EXPECT_EQ(f.Controles().MSFlexGrid4->TextMatrix(0, 1), "Cantidad ITEM'S");
}

TEST_F(Entrada_, ArrastrarUnEncabezadoEscribeElAnchoEnLaGrilla) {
    FrmMvVentas& f = Abre();
    ASSERT_NE(f.Controles().VistaGrid2, nullptr);
    QCoreApplication::processEvents();  // the view takes the layout's widths
    // Two shown columns of the layout: one dragged, one that must keep its width.
    QList<int> vistas;
    // Hidden columns have width 0 and are passed over, so the test does not depend on which
    // columns the layout shows.
    for (int c = 0; c < f.Controles().MSFlexGrid2->Cols() && vistas.size() < 2; ++c)
        if (f.Controles().MSFlexGrid2->ColWidth(c) > 0) vistas << c;
    ASSERT_EQ(vistas.size(), 2);
    const int otra = vistas[0], arrastrada = vistas[1];
    const int anchoOtra = f.Controles().MSFlexGrid2->ColWidth(otra);
    const int ancho = f.Controles().MSFlexGrid2->ColWidth(arrastrada);
    // Re-showing the grid's own widths changes none of them (no rounding drift).
    f.Controles().MSFlexGrid2->SetColWidth(arrastrada, ancho);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.Controles().MSFlexGrid2->ColWidth(otra), anchoOtra);
    EXPECT_EQ(f.Controles().MSFlexGrid2->ColWidth(arrastrada), ancho);
    // The user's drag is kept in twips.
    const int pixeles = controles::Pixeles(ancho) + 37;
    // Resizing a header section by code sends the same signal as a drag with the mouse. The 37
    // extra pixels make sure that the width really changes.
    f.Controles().VistaGrid2->horizontalHeader()->resizeSection(arrastrada, pixeles);
    // The grid stores twips and the header works in pixels, so the expected value is the pixel
    // width converted back, not the old twips plus a difference.
    EXPECT_EQ(f.Controles().MSFlexGrid2->ColWidth(arrastrada), controles::Twips(pixeles));
    EXPECT_EQ(f.Controles().MSFlexGrid2->ColWidth(otra), anchoOtra);
}


// ---- the command table ----

// The words of a bar, in their order.
QStringList Palabras(const UtilKov& barra) {
    // Takes the words from all the bar's items, shown or not; callers filter by visibility where
    // it matters.
    QStringList r;
    for (int i = 0; i < barra.Items().Cantidad(); ++i) r << barra.Items().Item(i).tag;
    return r;
}

// Every entry of the window's menus, at any depth, that has a name.
QList<QAction*> EntradasDeMenu(QMenuBar* barra) {
    QList<QAction*> r;
    // A std::function and not a plain lambda, because it has to call itself for each submenu. An
    // action that opens a submenu is only walked through and is not listed itself.
    std::function<void(const QList<QAction*>&)> recorre = [&](const QList<QAction*>& acciones) {
        for (QAction* a : acciones) {
            if (a->menu()) recorre(a->menu()->actions());
            else if (!a->isSeparator() && !a->objectName().isEmpty()) r << a;
        }
    };
    recorre(barra->actions());
    return r;
}

using Comandos_ = Entrada_;

// Checks the menus and the command table in both directions: each named entry has a row with the
// same shortcut, and each menu row names an entry that exists.
TEST_F(Comandos_, CadaEntradaDeLosMenusEsUnaFilaConSuTecla) {
    FrmMvVentas& f = Abre();
    const QList<QAction*> entradas = EntradasDeMenu(f.menuBar());
    // A lower bound, so that a walk that finds hardly anything does not pass with an almost empty
    // loop.
    ASSERT_GT(entradas.size(), 20);
    QSet<QString> vistas;
    for (QAction* a : entradas) {
        SCOPED_TRACE(a->objectName().toStdString());
        const ComandoVentana* fila = FrmMvVentas::Comando(ComandoVentana::Via::Menu, a->objectName());
        // An assertion and not an expectation, because the next line reads through the pointer.
        ASSERT_NE(fila, nullptr) << "una entrada del menú sin fila en la tabla";
        EXPECT_EQ(a->shortcut(), fila->tecla);
        vistas.insert(a->objectName());
    }
    // No row names an entry the window lacks, and no id or menu key stands twice.
    QSet<QString> ids;
    QSet<QKeySequence> teclas;
    for (const ComandoVentana& c : FrmMvVentas::Comandos()) {
        SCOPED_TRACE(c.id.toStdString());
        // The route is part of the key, so one id may stand once as a menu row and once as a bar
        // row, but not twice in the same route.
        const QString clave = QString::number(int(c.via)) + c.id;
        EXPECT_FALSE(ids.contains(clave));
        ids.insert(clave);
        // Rows of the bar end here, so their keys are not compared with those of the menus.
        if (c.via == ComandoVentana::Via::Barra) {
            EXPECT_TRUE(c.enBarra);
            continue;
        }
        EXPECT_TRUE(c.alMenu);
        EXPECT_TRUE(vistas.contains(c.id)) << "la fila nombra una entrada que la ventana no tiene";
        // Entries without a shortcut are left out, since several of them would otherwise count as
        // the same empty key.
        if (c.tecla.isEmpty()) continue;
        EXPECT_FALSE(teclas.contains(c.tecla)) << c.tecla.toString().toStdString();
        teclas.insert(c.tecla);
    }
}

// Each bar row is tried on a separate bar, so neither the window's commands nor its enabled states
// affect the result.
TEST_F(Comandos_, CadaPalabraDeLaBarraLaLevantaLaTeclaDeSuFila) {
    FrmMvVentas& f = Abre();
    int filas = 0;
    for (const ComandoVentana& c : FrmMvVentas::Comandos()) {
        if (c.via != ComandoVentana::Via::Barra) continue;
        SCOPED_TRACE(c.id.toStdString());
        ++filas;
        // A bar showing that word alone: the row's key raises it and nothing else.
        UtilKov barra;
        barra.LoadDefaultItems();
        // Hides all the words but one. If the row's key belonged to another word, no click would
        // come and the count would show it.
        for (const QString& palabra : Palabras(barra)) barra.SetItemVisible(palabra, palabra == c.id);
        QSignalSpy clics(&barra, &UtilKov::click);
        // The table holds a Qt key and the bar expects a numeric key code, so the key is
        // translated first.
        int codigo = controles::CodigoTecla(c.tecla[0].key());
        barra.KeyAnalisis(codigo);
        ASSERT_EQ(clics.count(), 1);
        EXPECT_EQ(clics[0][0].toString(), c.id);
    }
    // Fixes the number of bar commands, so adding or removing a row in the table means changing
    // this figure too.
    EXPECT_EQ(filas, 8);
    // Every word the window's bar shows has its row.
    for (const QString& palabra : Palabras(*f.Controles().UtilKov1))
        if (f.Controles().UtilKov1->ItemVisible(palabra))
            EXPECT_NE(FrmMvVentas::Comando(ComandoVentana::Via::Barra, palabra), nullptr) << palabra.toStdString();
}

// The window sees a key before the bar does. Keys that belong to a menu must stop there with or
// without a modifier, while the others reach the bar and raise their word.
TEST_F(Comandos_, UnaTeclaDeLosMenusNoLlegaALaBarraConNingunModificador) {
    FrmMvVentas& f = Abre();
    // Every word shown and enabled; the window's own command is not run, only the word seen.
    for (const QString& palabra : Palabras(*f.Controles().UtilKov1)) {
        // Hidden or disabled words could keep the bar silent for another reason, and the cases
        // that expect no click would then prove nothing.
        f.Controles().UtilKov1->SetItemVisible(palabra, true);
        f.Controles().UtilKov1->SetItemEnabled(palabra, true);
    }
    // Cuts the window off from the bar's signal, so that words such as BORRAR or CANCELAR are
    // reported without being carried out.
    QObject::disconnect(f.Controles().UtilKov1, &UtilKov::click, &f, nullptr);
    QSignalSpy clics(f.Controles().UtilKov1, &UtilKov::click);
    struct Caso {
        int codigo, shift;
        const char* palabra;  // "" when the bar must not see it
    };
    const Caso casos[] = {
        {113, 0, ""},          {113, 1, ""},        {113, 2, ""},         {117, 0, ""},       {117, 2, ""},
        {118, 0, ""},          {119, 2, ""},        {120, 0, ""},         {122, 0, ""},       {122, 1, ""},
        {123, 0, ""},          {27, 0, "CANCELAR"}, {114, 0, "NUEVO"},    {115, 0, "REPORTE"}, {116, 0, "CONSULTAR"},
        {116, 2, "CONSULTAR"}, {121, 0, "BORRAR"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.codigo) + "/" + std::to_string(c.shift));
        // The spy adds up its signals, so it is emptied for each case; otherwise the count would
        // include the earlier ones.
        clics.clear();
        // A copy in a variable, so that a change made to the code by the handler can be seen
        // afterwards.
        int codigo = c.codigo;
        f.Teclas().Form_KeyDown(codigo, c.shift);
        if (*c.palabra) {
            ASSERT_EQ(clics.count(), 1);
            EXPECT_EQ(clics[0][0].toString(), QString::fromLatin1(c.palabra));
        } else {
            EXPECT_EQ(clics.count(), 0);
        }
        // The handler leaves the code as it was in both outcomes, also when the key belongs to a
        // menu.
        EXPECT_EQ(codigo, c.codigo);
    }
}

}  // namespace
