// Article lines through the field-validation dispatcher, on the entry window's grid and the
// demo company: codes in every form, refusals with their exact texts, the quantity checks, the
// code, unit, price and discount cells, the line completion and the routines that fill a row.
#include <gtest/gtest.h>

#include <QFont>

#include <QDate>
#include <cmath>
#include <QDialog>
#include <QLabel>
#include <QCheckBox>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>

#include "access/AmbitoLecturas.h"
#include "access/Conexion.h"
#include "access/Configuracion.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "entry/checks/ChequeosArticulo.h"
#include "items/master/FrmArtAlta.h"
#include "entry/validation/CampoValida.h"
#include "entry/validation/ServiciosComunes.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "pricing/clsTotales.h"
#include "routines/ModConsultas.h"
#include "entry/validation/EncabezadoDeVentana.h"

namespace {

// Fixture for the article tests. A test queues the answers to the boxes it expects in `guion`,
// picks the row with `SetRow`, and then types through `Linea`, which hands a field to the
// dispatcher `e`. What happened is read afterwards from the grid's current row, from the boxes
// kept in `guion` and from the text left in `editor`. The queueing must come before the typing,
// because the boxes open during the validation.
class Articulo_ : public EncabezadoDeVentana {
protected:
    void SetUp() override {
        EncabezadoDeVentana::SetUp();
        // A skip or a fatal failure in the base only returns from the base's own `SetUp`, so it
        // has to be asked for here. Without this line the preparation would go on with a window
        // and a database that may not be ready.
        if (IsSkipped() || HasFatalFailure()) return;
        PreparaArticulos();
        // The demo creates articles from unknown codes; these tests refuse them unless they say so.
        Ajuste(QStringLiteral("ArticulosPermitealtaAutomatica"), QStringLiteral("NO"));
    }
    FlexGrid& g() { return Grilla(); }
    // Makes row 1 current as well as empty, so a code typed next lands there and the one-argument
    // `Celda` reads that row. Only texts are cleared: a bold font set on a cell has to be reset
    // separately.
    void BlanqueaFila() {
        g().SetRow(1);
        for (int c = 0; c < g().Cols(); ++c) g().SetTextMatrix(1, c, QString());
    }
    // Follows the grid's current row, so the same call reads another line after `SetRow`. Use the
    // overload with a row when the line under test may not be the current one.
    QString Celda(int c) { return g().TextMatrix(g().Row(), c); }
    QString Celda(int f, int c) { return g().TextMatrix(f, c); }
    // Reads the cell as an amount, so a comparison does not depend on how the cell is written:
    // "100,00" and "100" give the same value.
    Currency Moneda(int c) { return Utilidades::ValorMoneda(Celda(c)); }
    // Types into the line editor bound to the field and accepts it.
    bool Linea(const char* campo, const QString& texto) {
        // Each call replaces the previous editor. It is kept in the fixture and not in a local
        // because validation may rewrite its text, for instance a bar code turned into the
        // article's code, and the tests read that text after the call.
        editor = std::make_unique<CampoMemoria>(QStringLiteral("txtEdit2"), QString::fromLatin1(campo), QString(), texto);
        return e->Valida(*editor);
    }
    bool Codigo(const QString& texto) { return Linea("IDARTICULO", texto); }
    bool Cantidad(const QString& texto) { return Linea("CANTIDAD", texto); }
    // A refusal: false, one box with the text.
    void Rechazado(bool aceptado, const QString& mensaje, const char* caso) {
        // Looks at the last box only, so a question answered before the refusal does not disturb
        // it. The `ASSERT` keeps `last()` from being called on an empty list, but it leaves just
        // this helper: the calling test goes on.
        EXPECT_FALSE(aceptado) << caso;
        ASSERT_FALSE(guion->textos().isEmpty()) << caso;
        EXPECT_EQ(guion->textos().last(), mensaje) << caso;
        EXPECT_EQ(guion->mostrados().last().titulo, "Aviso al operador") << caso;
    }

    // The item window for a new code: the code it was opened with kept; saved with `nuevo`
    // (accepted) or closed.
    void Alta(bool acepta, const QString& nuevo = QString()) {
        // The handler runs later, when the window opens, so the arguments are captured by copy.
        // The dialog is cast without a check, which means the next modal window after `Alta` has
        // to be the item window.
        guion->RespondeModal([this, acepta, nuevo](QDialog& d) {
            auto& w = static_cast<FrmArtAlta&>(d);
            altas << w.txtfields[8]->text();
            w.pAceptar = acepta;
            w.CodArtNuevo = nuevo;
            return acepta ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
    }
    QStringList altas;
    // The most discount a typed price may give, whoever sets it (100: none).
    void LimiteDeDescuento(int porcentaje) {
        // The limit goes into the stored setting first, the configuration is restarted, and the
        // globals are written last so that they hold the wanted values whatever the restart does.
        // Whole percentages only: a test that needs 12.5 assigns `gMaxDto` itself.
        Ajuste(QStringLiteral("MaxDto"), QString::number(porcentaje));
        ReiniciaConfiguracion();
        gDtoMaximoVendedor = Currency();
        gDtoMaximoCliente = Currency::DesdeEntero(porcentaje);
        gMaxDto = Currency::DesdeEntero(porcentaje);
    }
    std::unique_ptr<CampoMemoria> editor;
};

// ---- codes ----

TEST_F(Articulo_, CadaFormaDelCodigoLlegaAlArticuloConSuCantidadYUnidad) {
    struct Caso {
        const char* nombre;
        const char* mascara;
        const char* tipeado;
        const char* codigo;
        const char* cantidad;
        const char* descripcion;
    };
    // The last case lines up with its mask after the leading 2: 0, then 10001 under the C's, 01250
    // under the P's, and a final 9 left over. The row must end with code 10001 and quantity 1,25.
    // In "3*ART0002" the number before the star becomes the quantity; the other forms leave 1.
    const Caso casos[] = {
        {"propio", " ", "ART0001", "ART0001", "1", "TORNILLO AUTOPERFORANTE 3/16"},
        {"propio en minusculas", " ", "art0002", "ART0002", "1", "TORNILLO AUTOPERFORANTE 1/4"},
        {"barras", " ", "7791234000012", "ART0001", "1", "TORNILLO AUTOPERFORANTE 3/16"},
        {"barras alternativo", " ", "7791235000073", "ART0007", "1", "TORNILLO AUTOPERFORANTE 8 MM"},
        {"DUN", " ", "17791234000101", "ART0010", "1", "TORNILLO AUTOPERFORANTE 14 MM"},
        {"cantidad por codigo", " ", "3*ART0002", "ART0002", "3", "TORNILLO AUTOPERFORANTE 1/4"},
        {"balanza con peso", "0CCCCCPPPPP", "2010001012509", "10001", "1,25", "QUESO CREMOSO"},
    };
    for (const Caso& c : casos) {
        // The mask is set both in the stored setting and in the global, so the case holds
        // whichever of them the validation reads. Each case sets its own, because the one before
        // would otherwise still apply.
        Ajuste(QStringLiteral("TIPOEAN"), QString::fromLatin1(c.mascara));
        gTipoEAN = QString::fromLatin1(c.mascara);
        gDecimalesEAN = QStringLiteral("2");
        gUnidadMedidaKG = QStringLiteral("KG");
        BlanqueaFila();
        EXPECT_TRUE(Codigo(QString::fromLatin1(c.tipeado))) << c.nombre << " " << guion->textos().join('|').toStdString();
        EXPECT_EQ(Celda(ColArt::Codigo), c.codigo) << c.nombre;
        // The editor must hold the article's own code too, not what was typed: "7791234000012"
        // ends as ART0001 in the cell and in the editor.
        EXPECT_EQ(editor->Text(), c.codigo) << c.nombre;
        EXPECT_EQ(Celda(ColArt::Cantidad), c.cantidad) << c.nombre;
        EXPECT_EQ(Celda(ColArt::Descripcion), c.descripcion) << c.nombre;
        // The header's warehouse arrives with its leading blanks, four characters in all. The one
        // taken from the configuration, tested further down, comes as a plain "1".
        EXPECT_EQ(Celda(ColArt::Deposito), "   1") << c.nombre;
        EXPECT_FALSE(Celda(ColArt::Unidad).isEmpty()) << c.nombre;
    }
}

TEST_F(Articulo_, PrecioDeListaSinYConIvaYTotalDeLaLinea) {
    ASSERT_TRUE(Codigo(QStringLiteral("ART0001")));
    // One unit without discount, so the net price and the line total show the same amount.
    EXPECT_EQ(Celda(ColArt::PrecioSinIVA), "5029,48");
    EXPECT_EQ(Celda(81), "5029,48");
    EXPECT_EQ(Celda(ColArt::ListaConIVA), "0");
    EXPECT_EQ(Celda(ColArt::Total), "5029,48");
    // The list with VAT of the demo: 1.21 times the general list price.
    g().SetRow(2);
    // List codes are stored padded to four characters, so the header gets three blanks and the
    // digit. It is set before the code is typed because the prices are looked up while the code is
    // validated.
    e->FijaCaja(QStringLiteral("IDLISTA"), QStringLiteral("   2"));
    ASSERT_TRUE(Codigo(QStringLiteral("ART0237"))) << guion->textos().join('|').toStdString();
    EXPECT_EQ(Celda(ColArt::ListaConIVA), "-1");
    const Currency conIva = Utilidades::ValorMoneda(Celda(ColArt::PrecioConIVA));
    const Currency sinIva = Utilidades::ValorMoneda(Celda(ColArt::PrecioSinIVA));
    EXPECT_GT(conIva, sinIva);
    // The price with VAT is the stored one and must match exactly. The net price is worked out
    // from it, so it is only compared within a cent: a net price rounded to cents is off by at
    // most 0.005, and 0.005 times 1.21 is 0.00605.
    EXPECT_EQ(conIva, Utilidades::ValorMoneda(Valor(QStringLiteral(
                          "SELECT PRECIO1 FROM V_MA_PRECIOS WHERE IDARTICULO = 'ART0237' AND IDLISTA = '   2'")).toString()));
    EXPECT_LE(std::abs(sinIva.ToDouble() * 1.21 - conIva.ToDouble()), 0.01);
}

TEST_F(Articulo_, RechazosConSusTextosEnOrden) {
    // The three articles cover one flag, the other flag and both. ART0006 carries both and must
    // give the text of the suspension, which fixes the order in which the two flags are looked at.
    Ejecuta(QStringLiteral("UPDATE V_MA_ARTICULOS SET SUSPENDIDO = 1 WHERE IDARTICULO = 'ART0003'"));
    Ejecuta(QStringLiteral("UPDATE V_MA_ARTICULOS SET SUSPENDIDOV = 1 WHERE IDARTICULO = 'ART0004'"));
    // Suspended and blocked: the first refusal wins.
    Ejecuta(QStringLiteral("UPDATE V_MA_ARTICULOS SET SUSPENDIDO = 1, SUSPENDIDOV = 1 WHERE IDARTICULO = 'ART0006'"));
    struct Caso {
        const char* codigo;
        const char* mensaje;
    };
    // "O'BRIEN%" carries a quote and a LIKE mark. It has to end as an ordinary unknown code,
    // neither breaking the SQL statement nor matching other articles as a pattern.
    const Caso casos[] = {
        {"NOEXISTE", "Codigo Inexistente"},
        {"O'BRIEN%", "Codigo Inexistente"},
        {"ART0003", "El Código ART0003 Informado se encuentra suspendido, para utilizarlo debe habilitarlo desde Maestro de "
                    "Articulos"},
        {"ART0004", "El código ART0004 informado se encuentra bloqueado para ventas.\r\nPara usarlo debe habilitarlo desde el "
                    "maestro de artículos."},
        {"ART0006", "El Código ART0006 Informado se encuentra suspendido, para utilizarlo debe habilitarlo desde Maestro de "
                    "Articulos"},
    };
    for (const Caso& c : casos) {
        guion->Responde(dlg::vbOK);
        Rechazado(Codigo(QString::fromLatin1(c.codigo)), QString::fromUtf8(c.mensaje), c.codigo);
    }
    // Not in the header's price list (list 2 holds only a few articles).
    e->FijaCaja(QStringLiteral("IDLISTA"), QStringLiteral("   2"));
    guion->Responde(dlg::vbOK);
    // The message shows the list without its padding, (2) for a header that holds "   2". After
    // this refusal the editor is left empty.
    Rechazado(Codigo(QStringLiteral("ART0001")),
              QStringLiteral("El Artículo (ART0001) informado no existe en la lista de precios (2) especificada"), "lista");
    EXPECT_EQ(editor->Text(), "");
}

TEST_F(Articulo_, NuloEnSuspendidoNoSuspende) {
    // Nulls in the flags, the rate and the description must read as "not set" and never as a
    // reason to refuse. The row is then filled with the defaults checked below: rate 21 and not
    // exempt.
    Ejecuta(QStringLiteral("UPDATE V_MA_ARTICULOS SET SUSPENDIDO = NULL, SUSPENDIDOV = NULL, USALOTE = NULL, "
                           "USASERIE = NULL, EXENTO = NULL, TASAIVA = NULL, DESCRIPCION = NULL WHERE IDARTICULO = 'ART0008'"));
    EXPECT_TRUE(Codigo(QStringLiteral("ART0008"))) << guion->textos().join('|').toStdString();
    EXPECT_EQ(Celda(ColArt::Codigo), "ART0008");
    // No rate: the general one.
    EXPECT_EQ(Celda(ColArt::TasaIVA), "21");
    EXPECT_EQ(Celda(ColArt::EsExento), "0");
}

TEST_F(Articulo_, ModoComodatoSoloArticulosEnComodato) {
    // The mode belongs to the window and turns the check around: an ordinary article such as
    // ART0001, accepted everywhere else, is now the one refused.
    ventana->modo.mComodato = true;
    Ejecuta(QStringLiteral("UPDATE V_MA_ARTICULOS SET ENCOMODATO = 1 WHERE IDARTICULO = 'ART0009'"));
    guion->Responde(dlg::vbOK);
    Rechazado(Codigo(QStringLiteral("ART0001")),
              QStringLiteral("El Código  ART0001  Informado no se encuenta en Comodato\r\nSolo se permiten cargar Artículos en "
                             "Comodato"),
              "comodato");
    EXPECT_TRUE(Codigo(QStringLiteral("ART0009")));
    // Column 91 carries the article's ENCOMODATO flag, here as "1" and not as the "-1" other flags
    // use.
    EXPECT_EQ(Celda(91), "1");
}

TEST_F(Articulo_, LoteOSerieNoSeRepiteNiAlRevalidar) {
    Ejecuta(QStringLiteral("UPDATE V_MA_ARTICULOS SET USALOTE = 1, USASERIE = 0 WHERE IDARTICULO = 'ART0005'"));
    ASSERT_TRUE(Codigo(QStringLiteral("ART0005")));
    // These flags are written in the Visual Basic way: "-1" is true and "0" is false. A comparison
    // with "1" would fail.
    EXPECT_EQ(Celda(ColArt::PideLote), "-1");
    EXPECT_EQ(Celda(ColArt::PideSerie), "0");
    // Revalidating relaxes other checks, such as the unknown code and the line limit, but not this
    // one. Row 1 keeps ART0005 during both rounds while row 2 tries to take it again.
    for (bool revalidando : {false, true}) {
        Estado().Revalidando = revalidando;
        g().SetRow(2);
        guion->Responde(dlg::vbOK);
        Rechazado(Codigo(QStringLiteral("ART0005")), QStringLiteral("No Puede Repetirse un Articulo que Use Lote o Serie"),
                  revalidando ? "revalidando" : "tipeado");
    }
    // A plain article repeats on an invoice.
    Estado().Revalidando = false;
    // Typing a plain article over row 1 also removes the lot article from the grid, so the last
    // check is about ART0001 alone, present on rows 1 and 2.
    g().SetRow(1);
    ASSERT_TRUE(Codigo(QStringLiteral("ART0001")));
    g().SetRow(2);
    EXPECT_TRUE(Codigo(QStringLiteral("ART0001")));
}

TEST_F(Articulo_, RepetidoEnPedidoConNPPreparadas) {
    ASSERT_TRUE(Tipo(QStringLiteral("NP")));
    // With this setting the repetition is refused on an order even for a plain article, the same
    // ART0001 that an invoice accepts twice. The type has to be NP before the first code is typed.
    Estado().Articulo.FacturaSoloNPPreparadas = true;
    ASSERT_TRUE(Codigo(QStringLiteral("ART0001"))) << guion->textos().join('|').toStdString();
    g().SetRow(2);
    guion->Responde(dlg::vbOK);
    Rechazado(Codigo(QStringLiteral("ART0001")),
              QStringLiteral("No Puede Repetir el codigo de Articulo (ART0001) en el mismo comprobante Para permitir grabar "
                             "articulos repetidos en el mismo comprobante, debera habilitarlo desde Configuracion - Ventas - "
                             "Facturacion -> Facturar Solamente NP Preparadas (desmarcar)"),
              "NP");
}

TEST_F(Articulo_, CodigoInexistenteConAltaAutomatica) {
    // Puts back what `SetUp` turned off, so an unknown code opens the item window instead of the
    // "Codigo Inexistente" box.
    Ajuste(QStringLiteral("ArticulosPermitealtaAutomatica"), QStringLiteral("SI"));
    // Cancelled: the code is dropped without a box, the row unchanged.
    Alta(false);
    EXPECT_FALSE(Codigo(QStringLiteral("NUEVO1")));
    // The window must open with the code exactly as it was typed, since that is the article the
    // operator is about to create.
    EXPECT_EQ(altas, QStringList{"NUEVO1"});
    EXPECT_EQ(Celda(ColArt::Codigo), "");
    EXPECT_EQ(Celda(ColArt::Descripcion), "");
    EXPECT_TRUE(guion->textos().isEmpty());
    // Accepted with a new code: the line takes it.
    Alta(true, QStringLiteral("ART0002"));
    EXPECT_TRUE(Codigo(QStringLiteral("NUEVO2")));
    EXPECT_EQ(Celda(ColArt::Codigo), "ART0002");
    // Revalidating: nothing asked, nothing written.
    Estado().Revalidando = true;
    g().SetRow(2);
    EXPECT_TRUE(Codigo(QStringLiteral("NUEVO3")));
    // Still two openings, those of NUEVO1 and NUEVO2. With no answers pending either, this shows
    // that NUEVO3 was accepted without opening the window, even though it does not exist.
    EXPECT_EQ(altas.size(), 2);
    EXPECT_EQ(guion->pendientes(), 0);
    EXPECT_EQ(Celda(ColArt::Codigo), "");
}

TEST_F(Articulo_, ElReintentoPorBarrasNoPruebaDosVecesElMismoCodigo) {
    // An article whose bar code is its own code, refused by the search (another business unit).
    Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, CODIGOBARRA) VALUES "
                           "('BUCLE', 'BUCLE', 'UN', 'BUCLE')"));
    Ejecuta(QStringLiteral("UPDATE V_MA_ARTICULOS SET DESCRIPCION = 'BUCLE' WHERE IDARTICULO = 'BUCLE'"));
    for (int i = 0; i < 5; ++i) guion->Responde(dlg::vbOK);
    Estado().Revalidando = true;
    // Found or not, the call ends.
    Codigo(QStringLiteral("NOESTA"));
    SUCCEED();
}

TEST_F(Articulo_, CodigoVacioVaciaLaFilaDesdeLaDescripcion) {
    ASSERT_TRUE(Codigo(QStringLiteral("ART0001")));
    // The cell is emptied directly, without validation, so the description, the prices and the
    // rate of ART0001 are still on the row. It is the empty code, accepted next, that has to clear
    // them.
    g().SetTextMatrix(1, ColArt::Codigo, QString());
    EXPECT_TRUE(Codigo(QString()));
    for (int c : {ColArt::Descripcion, ColArt::Cantidad, ColArt::Importe, ColArt::Total, ColArt::TasaIVA})
        EXPECT_EQ(Celda(c), "") << c;
}

// The printed form's line limit on the code of a line. A new line that would pass the limit is
// refused and its row emptied, code included. A re-walk of the lines already entered (the save's
// checks, the totalisers) leaves every line as it is: the save's own check holds the document
// to the limit.
TEST_F(Articulo_, LimiteDeLineasEnLineaNuevaYAlRevalidar) {
    const QString mensaje =
        QStringLiteral("La Cantidad de Lineas del Comprobante Supera a las autorizadas desde la Asignación de Comprobantes");
    const QStringList codigos = {QStringLiteral("ART0001"), QStringLiteral("ART0002"), QStringLiteral("ART0003")};
    struct Caso {
        const char* nombre;
        int lineasPrevias;  // lines typed before, rows 1 on
        int limite;         // 0: no limit for the type and letter
        bool revalidando;
        int fila;           // the row whose code is validated
        bool aceptado;
    };
    // The line being typed counts towards the limit. With two lines entered, the third passes at
    // limit 3 and is refused at 2, and also at 1, where the document was already over.
    // Revalidating three lines is accepted even at limit 1, for the first row as well as the last.
    const Caso casos[] = {
        {"nueva sin limite", 2, 0, false, 3, true},
        {"nueva hasta el limite", 2, 3, false, 3, true},
        {"nueva pasando el limite", 2, 2, false, 3, false},
        {"nueva con el limite ya pasado", 2, 1, false, 3, false},
        {"revalidando dentro del limite", 3, 3, true, 1, true},
        {"revalidando la primera sobre el limite", 3, 2, true, 1, true},
        {"revalidando la ultima sobre el limite", 3, 1, true, 3, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Estado().Revalidando = false;
        // The cases share one database and one window, so each starts without a limit and with an
        // empty grid. The previous lines are typed before the limit is inserted; otherwise the
        // cases that begin over the limit could not be built.
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIG_IMP_CPTE WHERE TC = 'FC' AND LETRA = 'A'"));
        for (int f = 1; f < g().Rows(); ++f)
            for (int col = 0; col < g().Cols(); ++col) g().SetTextMatrix(f, col, QString());
        for (int f = 1; f <= c.lineasPrevias; ++f) {
            g().SetRow(f);
            ASSERT_TRUE(Codigo(codigos[f - 1])) << guion->textos().join('|').toStdString();
        }
        // A picture of each earlier line (code, description, quantity and total) taken before the
        // validation under test and compared after it.
        QStringList antes;
        for (int f = 1; f <= c.lineasPrevias; ++f)
            antes << g().TextMatrix(f, ColArt::Codigo) + u'|' + g().TextMatrix(f, ColArt::Descripcion) + u'|' +
                         g().TextMatrix(f, ColArt::Cantidad) + u'|' + g().TextMatrix(f, ColArt::Total);
        // A limit of 0 inserts no row, so "no limit" is tested as the absence of a configuration
        // for the type and letter, not as a stored zero.
        if (c.limite > 0)
            Ejecuta(QStringLiteral("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, ID, CANTLINEAS) VALUES ('FC', 'A', 1, %1)")
                        .arg(c.limite));
        // A fresh script drops the boxes of the preparation, so the list of texts below belongs to
        // this one validation.
        NuevoGuion();
        if (!c.aceptado) guion->Responde(dlg::vbOK);
        Estado().Revalidando = c.revalidando;
        g().SetRow(c.fila);
        const bool aceptado = Codigo(codigos[c.fila - 1]);
        if (c.aceptado) {
            EXPECT_TRUE(aceptado);
            EXPECT_EQ(guion->textos(), QStringList{});
            EXPECT_EQ(Celda(c.fila, ColArt::Codigo), codigos[c.fila - 1]);
        } else {
            Rechazado(aceptado, mensaje, c.nombre);
            // Every column has to be empty, not only those in the picture: a leftover price or
            // flag would stay on a row without an article.
            for (int col = 0; col < g().Cols(); ++col) EXPECT_EQ(Celda(c.fila, col), "") << col;
        }
        // The lines entered before keep every cell that shows.
        for (int f = 1; f <= c.lineasPrevias; ++f)
            EXPECT_EQ(g().TextMatrix(f, ColArt::Codigo) + u'|' + g().TextMatrix(f, ColArt::Descripcion) + u'|' +
                          g().TextMatrix(f, ColArt::Cantidad) + u'|' + g().TextMatrix(f, ColArt::Total),
                      antes[f - 1])
                << f;
    }
    Estado().Revalidando = false;
}

TEST_F(Articulo_, DepositoDeLaCabeceraOElDeLaConfiguracion) {
    // With no warehouse in the header the line falls back on the configuration, which gives "1".
    e->FijaCaja(QStringLiteral("IDDEPOSITO"), QString());
    ASSERT_TRUE(Codigo(QStringLiteral("ART0001")));
    EXPECT_EQ(Celda(ColArt::Deposito), "1");
    Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'DEPOSITODEFAULT'"));
    // Once the default warehouse is deleted, this other default is the only one left. The empty
    // cell expected below shows that it is not taken for a warehouse.
    Ajuste(QStringLiteral("MOTIVOSTOCKDEFAULT"), QStringLiteral("  99"));
    g().SetRow(2);
    ASSERT_TRUE(Codigo(QStringLiteral("ART0002")));
    EXPECT_EQ(Celda(ColArt::Deposito), "");
}

TEST_F(Articulo_, StockDisponibleSaltaEnCargaAutomatica) {
    ASSERT_TRUE(Codigo(QStringLiteral("ART0001")));
    // The first line is the reference: typed by hand, the same kind of article shows a figure
    // other than 0. The "0" expected in row 2 therefore comes from the automatic load, which skips
    // the stock reading.
    EXPECT_NE(Celda(ColArt::StockDisponible), "0");
    Estado().CargaAutomatica = true;
    g().SetRow(2);
    ASSERT_TRUE(Codigo(QStringLiteral("ART0002")));
    EXPECT_EQ(Celda(ColArt::StockDisponible), "0");
}

// A refused code loaded by the program leaves its message in bold in the line's description,
// with no box; typed by hand it shows the box and leaves the line alone.
TEST_F(Articulo_, CodigoRechazadoEnCargaQuedaEnNegritaEnLaLinea) {
    struct Caso {
        bool carga;
        const char* descripcion;
        bool negrita;
        int cajas;
    } casos[] = {{true, "Codigo Inexistente", true, 0}, {false, "", false, 1}};
    for (const Caso& c : casos) {
        NuevoGuion();
        if (c.cajas) guion->Responde(dlg::vbOK);
        Estado().CargaAutomatica = c.carga;
        BlanqueaFila();
        // Emptying the row clears texts but not fonts, and the first case leaves this cell in
        // bold. Without the reset the second case would see the bold of the first.
        g().SetCellFontBold(1, ColArt::Descripcion, false);
        EXPECT_FALSE(Codigo(QStringLiteral("NOEXISTE")));
        EXPECT_EQ(Celda(ColArt::Descripcion), c.descripcion) << c.carga;
        EXPECT_EQ(g().CellFontBold(1, ColArt::Descripcion), c.negrita) << c.carga;
        // The same fact asked through the model's font role, which is what a Qt view paints with.
        // The grid's own flag could be right while the screen showed plain text.
        EXPECT_EQ(g().data(g().index(1, ColArt::Descripcion), Qt::FontRole).value<QFont>().bold(), c.negrita);
        EXPECT_EQ(guion->mostrados().size(), c.cajas);
    }
    // An emptied grid loses the bold with the text.
    g().Clear();
    EXPECT_FALSE(g().CellFontBold(1, ColArt::Descripcion));
}

TEST_F(Articulo_, CondicionDos_RecargoEsLaMitadDeLaTasa) {
    e->FijaCaja(QStringLiteral("CONDICIONIVA"), QStringLiteral("2"));
    ASSERT_TRUE(Codigo(QStringLiteral("ART0001")));
    // Half of 21 is 10,5. The condition is set before the code because the surcharge is worked out
    // while the row is filled; the same article under condition 1 gets 0.
    EXPECT_EQ(Celda(ColArt::TasaIVARecargo), "10,5");
    e->FijaCaja(QStringLiteral("CONDICIONIVA"), QStringLiteral("1"));
    g().SetRow(2);
    ASSERT_TRUE(Codigo(QStringLiteral("ART0001")));
    EXPECT_EQ(Celda(ColArt::TasaIVARecargo), "0");
}

// ---- quantity ----

TEST_F(Articulo_, CantidadNumeroYSigno) {
    ASSERT_TRUE(Codigo(QStringLiteral("ART0001")));
    struct Caso {
        const char* texto;
        bool negativaPermitida;
        const char* mensaje;  // null: accepted
        const char* celda;
    };
    // "5-" counts as a number, with the sign at the end as Visual Basic reads it, and stays as
    // typed. A quote in the middle, a lone sign and an empty text do not count. A null cell means
    // the content is not checked, while "" means the refused negative must leave the cell empty.
    const Caso casos[] = {
        {"", true, "Debe ingresar un valor numerico", nullptr},
        {"-", true, "Debe ingresar un valor numerico", nullptr},
        {"abc", true, "Debe ingresar un valor numerico", nullptr},
        {"2'3", true, "Debe ingresar un valor numerico", nullptr},
        {"5-", true, nullptr, "5-"},
        {"1,5", true, nullptr, "1,5"},
        {"-5", true, nullptr, "-5"},
        {"-5", false, "No esta habilitado para ingresar cantidades en negativo", ""},
        {"3", false, nullptr, "3"},
    };
    for (const Caso& c : casos) {
        ventana->Usuario().FijaDerecho(&DerechosUsuario::CantidadNegativa, c.negativaPermitida);
        // A known 7 goes in first, so a cell that was emptied or replaced can be told from one
        // that was never touched.
        g().SetTextMatrix(1, ColArt::Cantidad, QStringLiteral("7"));
        if (c.mensaje) guion->Responde(dlg::vbOK);
        const bool aceptado = Cantidad(QString::fromLatin1(c.texto));
        if (c.mensaje) Rechazado(aceptado, QString::fromLatin1(c.mensaje), c.texto);
        else EXPECT_TRUE(aceptado) << c.texto << guion->textos().join('|').toStdString();
        if (c.celda) EXPECT_EQ(Celda(ColArt::Cantidad), c.celda) << c.texto;
    }
    // The line total follows the quantity.
    EXPECT_EQ(Celda(ColArt::Total), vb::CStr(Currency::DesdeDouble(5029.48 * 3)));
}

TEST_F(Articulo_, DevolucionDeComodatoEntreLaCargadaYCero) {
    ASSERT_TRUE(Codigo(QStringLiteral("ART0001")));
    Estado().Articulo.mDevolucionComodato = true;
    struct Caso {
        const char* texto;
        const char* mensaje;
    };
    // The quantity loaded is -5, and what is accepted runs from there to zero, both ends included
    // by the messages: -6 would return more than was loaded, 1 would be a delivery, and -3 and 0
    // pass.
    const Caso casos[] = {{"-6", "La cantidad ingresada no puede ser menor a la cantidad original."},
                          {"1", "La cantidad ingresada no puede ser mayor a cero"},
                          {"-3", nullptr},
                          {"0", nullptr}};
    for (const Caso& c : casos) {
        // Set again for each case, because an accepted quantity replaces the loaded one and would
        // move the lower limit for the next case.
        g().SetTextMatrix(1, ColArt::Cantidad, QStringLiteral("-5"));
        if (c.mensaje) guion->Responde(dlg::vbOK);
        const bool aceptado = Cantidad(QString::fromLatin1(c.texto));
        if (c.mensaje) {
            Rechazado(aceptado, QString::fromLatin1(c.mensaje), c.texto);
            // A refusal puts the loaded quantity back in the editor instead of leaving the wrong
            // one there.
            EXPECT_EQ(editor->Text(), "-5");
        } else {
            EXPECT_TRUE(aceptado) << c.texto;
        }
    }
}

TEST_F(Articulo_, StockPorTipoDeComprobante) {
    Estado().Articulo.NoFacturaSinStock = true;
    struct Caso {
        const char* entrada;
        const char* cantidad;
        bool rechaza;
    };
    // With 10 available, 12 is refused on the invoice and the ticket but passes on the credit note
    // and the order. Exactly 10 passes as well: the quantity has to exceed the stock to be
    // refused.
    const Caso casos[] = {{"FC", "12", true}, {"FC", "10", false}, {"FC", "0", false},
                          {"NC", "12", false}, {"NP", "12", false}, {"TK", "12", true}};
    for (const Caso& c : casos) {
        // The type is given to the window and then copied into the state, so both places agree on
        // the document. This comes before the code is typed, since the type also takes part in
        // that validation.
        ASSERT_TRUE(Tipo(QString::fromLatin1(c.entrada)));
        Estado().TCComprobante = QString::fromLatin1(c.entrada);
        BlanqueaFila();
        ASSERT_TRUE(Codigo(QStringLiteral("ART0001"))) << c.entrada;
        // Overwrites what the code has just written in the cell, so the limit is 10 whatever stock
        // the demo company holds. Done before the code, the value would be lost.
        g().SetTextMatrix(1, ColArt::StockDisponible, QStringLiteral("10"));
        if (c.rechaza) guion->Responde(dlg::vbOK);
        const bool aceptado = Cantidad(QString::fromLatin1(c.cantidad));
        if (c.rechaza)
            Rechazado(aceptado, QStringLiteral("La cantidad informada supera el Stock Disponible: 10 ART0001"), c.entrada);
        else
            EXPECT_TRUE(aceptado) << c.entrada << c.cantidad;
    }
}

TEST_F(Articulo_, MaximoPendienteDeUnPedidoAplicado) {
    // The label and the three boxes together name the order this document is applied to. With the
    // load flag below, each code typed is looked up in that order.
    ventana->Controles().lblTC->setText(QStringLiteral("NP"));
    e->FijaCaja(QStringLiteral("AP_SUCURSAL"), QStringLiteral("0001"));
    e->FijaCaja(QStringLiteral("AP_NUMERO"), QStringLiteral("00000001"));
    e->FijaCaja(QStringLiteral("AP_LETRA"), QStringLiteral("X"));
    Estado().CargadoDesdeOT = true;
    // The article is not in the order: the user goes on.
    guion->Responde(dlg::vbYes);
    ASSERT_TRUE(Codigo(QStringLiteral("ART0001"))) << guion->textos().join('|').toStdString();
    EXPECT_EQ(guion->textos().last(), "El Articulo que esta introduciendo no existe en el pedido, es esto correcto?");
    struct Caso {
        const char* entrada;
        const char* maximo;
        const char* cantidad;
        bool rechaza;
    };
    // With 4 left to apply, 5 is refused and 4 passes. A remainder of 0 means no maximum, so 50
    // passes, and the ticket accepts 5 because this check does not cover it.
    const Caso casos[] = {{"FC", "4", "5", true}, {"FC", "4", "4", false}, {"FC", "0", "50", false}, {"TK", "4", "5", false}};
    for (const Caso& c : casos) {
        ASSERT_TRUE(Tipo(QString::fromLatin1(c.entrada)));
        g().SetTextMatrix(1, ColArt::RestoPorAplicar, QString::fromLatin1(c.maximo));
        if (c.rechaza) guion->Responde(dlg::vbOK);
        const bool aceptado = Cantidad(QString::fromLatin1(c.cantidad));
        if (c.rechaza)
            Rechazado(aceptado,
                      QStringLiteral("La cantidad supera el maximo disponible\rMáximo Disponible a aplicar en este comprobante ") +
                          vb::Format(4.0, QStringLiteral("########0.00")),
                      c.entrada);
        else
            EXPECT_TRUE(aceptado) << c.entrada << " " << c.maximo;
    }
    // Refused in the order: No.
    g().SetRow(2);
    // Two answers for two boxes: No to the question whether the article is right, then OK to the
    // refusal that follows. `Rechazado` compares the second.
    guion->Responde(dlg::vbNo).Responde(dlg::vbOK);
    Rechazado(Codigo(QStringLiteral("ART0002")), QStringLiteral("El codigo ART0002No se encuentra en el remito original"), "No");
}

TEST_F(Articulo_, LoteNoSeFracciona) {
    Ejecuta(QStringLiteral("UPDATE V_MA_ARTICULOS SET USALOTE = 1, USASERIE = 0 WHERE IDARTICULO = 'ART0005'"));
    Estado().TCComprobante = QStringLiteral("FC");
    ASSERT_TRUE(Codigo(QStringLiteral("ART0005")));
    guion->Responde(dlg::vbOK);
    Rechazado(Cantidad(QStringLiteral("1,5")), QStringLiteral("No puede fraccionar un Articulo que Use Lote o Serie"), "FC");
    // An order moves no stock.
    Estado().TCComprobante = QStringLiteral("NP");
    ASSERT_TRUE(Tipo(QStringLiteral("NP")));
    EXPECT_TRUE(Cantidad(QStringLiteral("1,5"))) << guion->textos().join('|').toStdString();
}

TEST_F(Articulo_, MarcaDeExcesoAlRevalidar) {
    ASSERT_TRUE(Codigo(QStringLiteral("ART0001")));
    gPideClaveStockNeg = true;
    Estado().Revalidando = true;
    struct Caso {
        const char* cantidad;
        const char* stock;
        const char* marca;
    };
    // The mark is written when a positive quantity exceeds the stock: 10 against 4 gives "00" and
    // 3 against 4 gives nothing. In the last case -2 is greater than -5, but a quantity that is
    // not positive is never marked. The line is accepted in all four, since this step marks and
    // does not refuse.
    const Caso casos[] = {{"10", "4", "00"}, {"3", "4", ""}, {"0", "4", ""}, {"-2", "-5", ""}};
    for (const Caso& c : casos) {
        g().SetTextMatrix(1, 93, QString());
        g().SetTextMatrix(1, ColArt::StockDisponible, QString::fromLatin1(c.stock));
        EXPECT_TRUE(Cantidad(QString::fromLatin1(c.cantidad)));
        EXPECT_EQ(Celda(93), c.marca) << c.cantidad;
    }
    // With the setting off, 10 leaves no mark although the row still holds the -5 of the last case
    // as its stock. It also returns the global to false, because it outlives this test.
    gPideClaveStockNeg = false;
    g().SetTextMatrix(1, 93, QString());
    EXPECT_TRUE(Cantidad(QStringLiteral("10")));
    EXPECT_EQ(Celda(93), "");
}

TEST_F(Articulo_, PedidoAnteriorPreguntaSoloConCantidadPositiva) {
    ASSERT_TRUE(Tipo(QStringLiteral("NP")));
    ventana->modo.mSoloNotasPedidoCD = true;
    // The date is taken from the server, not from this machine, and cut to midnight, so the stored
    // order belongs to the day the validation will see. `SQLValue` writes it as a literal for the
    // engine in use.
    const QString hoy = db->SQLValue(QDateTime(ObtieneFechaServidor().date(), QTime(0, 0)));
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, ANULADA, FINALIZADA, FECHA, UNEGOCIO, CUENTA) "
                           "VALUES ('NP', '000100000077X', 0, 0, 0, %1, '   1', 'CLI00001')").arg(hoy));
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, CANTIDAD) "
                           "VALUES ('NP', '000100000077X', 0, 'ART0001', 2)"));
    ASSERT_TRUE(Codigo(QStringLiteral("ART0001")));
    // Forgets the statements of the preparation, so that a failure below lists only those the
    // quantity check built.
    LimpiaSentencias();
    // No: the line goes on.
    guion->Responde(dlg::vbNo);
    EXPECT_TRUE(Cantidad(QStringLiteral("4")));
    ASSERT_EQ(guion->textos().size(), 1) << Construidas().filter("FECHAPREPARACION").join("\n").toStdString();
    EXPECT_TRUE(guion->textos().first().startsWith(QStringLiteral("El articulo ART0001 ha sido solicitado en el\r\nPedido Nro: ")));
    // Not positive: no question.
    EXPECT_TRUE(Cantidad(QStringLiteral("-1,5")));
    EXPECT_EQ(guion->textos().size(), 1);
    // Yes: the stored order takes the quantity and the only line is emptied.
    g().SetRows(2);
    guion->Responde(dlg::vbYes).Responde(dlg::vbOK);
    // The result is false although the change went through: the quantity now belongs to the
    // earlier order, so this document must not go on with the line. The stored 2 is replaced by
    // 6.5, not added to it.
    Rechazado(Cantidad(QStringLiteral("6,5")), QStringLiteral("Se han Modificado las cantidades del pedido anterior"), "Si");
    EXPECT_EQ(Valor(QStringLiteral("SELECT CANTIDAD FROM V_MV_CPTEINSUMOS WHERE IDCOMPROBANTE = '000100000077X'")).toDouble(), 6.5);
    EXPECT_EQ(Celda(1, ColArt::Codigo), "");
}

// The stored order that does not take the quantity (its update refused): the line stays on this
// document with the quantity typed, the box says why, and the order keeps its own.
TEST_F(Articulo_, PedidoAnteriorQueNoTomaLaCantidadDejaLaLinea) {
    ASSERT_TRUE(Tipo(QStringLiteral("NP")));
    ventana->modo.mSoloNotasPedidoCD = true;
    const QString hoy = db->SQLValue(QDateTime(ObtieneFechaServidor().date(), QTime(0, 0)));
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, ANULADA, FINALIZADA, FECHA, UNEGOCIO, CUENTA) "
                           "VALUES ('NP', '000100000078X', 0, 0, 0, %1, '   1', 'CLI00001')").arg(hoy));
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, CANTIDAD) "
                           "VALUES ('NP', '000100000078X', 0, 'ART0001', 2)"));
    // The engine refuses the order's change (a rule the administrator makes).
    QSqlQuery q(ConexionFixture().bd());
    // Each engine needs its own way of refusing an update. PostgreSQL takes a function and a
    // trigger that runs it, while the other branch raises the error inside the trigger. Both use
    // the same words, so one check can look for them in the box.
    if (EnPostgres()) {
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE FUNCTION no_cantidad() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'cantidad bloqueada'; "
                                          "END $$ LANGUAGE plpgsql")))
            << q.lastError().text().toStdString();
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER no_cantidad BEFORE UPDATE ON v_mv_cpteinsumos FOR EACH ROW "
                                          "EXECUTE FUNCTION no_cantidad()")))
            << q.lastError().text().toStdString();
    } else {
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER NO_CANTIDAD BEFORE UPDATE ON V_MV_CPTEINSUMOS BEGIN "
                                          "SELECT RAISE(ABORT, 'cantidad bloqueada'); END")))
            << q.lastError().text().toStdString();
    }
    ASSERT_TRUE(Codigo(QStringLiteral("ART0001")));
    g().SetRows(2);
    // Yes to the question about the earlier order, then OK for the boxes that follow. Only the
    // last text is compared, because that is the one that must carry the engine's own reason.
    guion->Responde(dlg::vbYes).Responde(dlg::vbOK).Responde(dlg::vbOK);
    EXPECT_FALSE(Cantidad(QStringLiteral("6,5")));
    ASSERT_FALSE(guion->textos().isEmpty());
    EXPECT_TRUE(guion->textos().last().startsWith(QStringLiteral("No se modificó la cantidad del pedido anterior")))
        << guion->textos().join('|').toStdString();
    EXPECT_TRUE(guion->textos().last().contains(QStringLiteral("cantidad bloqueada"))) << guion->textos().last().toStdString();
    // The order keeps its 2 and the line keeps its code. Emptying the line here would lose the
    // quantity from both documents.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CANTIDAD FROM V_MV_CPTEINSUMOS WHERE IDCOMPROBANTE = '000100000078X'")).toDouble(), 2);
    EXPECT_EQ(Celda(1, ColArt::Codigo), "ART0001");
}

// ---- price, discount, list, units ----

TEST_F(Articulo_, DescuentoHastaElMaximo) {
    ASSERT_TRUE(Codigo(QStringLiteral("ART0001")));
    gMaxDto = Currency::DesdeEntero(10);
    struct Caso {
        const char* texto;
        bool acepta;
    };
    // The maximum itself passes and 10.0001 does not, so the value is not rounded before it is
    // compared. 100 is accepted in spite of the limit of 10, and so is a negative discount, which
    // raises the price.
    const Caso casos[] = {{"10", true}, {"10.0001", false}, {"100", true}, {"0", true}, {"-5", true}, {"12", false}};
    for (const Caso& c : casos) {
        if (!c.acepta) guion->Responde(dlg::vbOK);
        const bool aceptado = Linea("PorcDtoArticulo", QString::fromLatin1(c.texto));
        if (c.acepta) EXPECT_TRUE(aceptado) << c.texto;
        else Rechazado(aceptado, QStringLiteral("No se puede ingresar un descuento mayor al  10 %"), c.texto);
        // The refused value stays in the cell.
        EXPECT_EQ(Celda(ColArt::PorcDto), c.texto);
    }
    // A limit with decimals, to fix how the message writes it: with a point, "12.5", unlike the
    // amounts in the cells, which use a comma.
    gMaxDto = Currency::DesdeDouble(12.5);
    guion->Responde(dlg::vbOK);
    Rechazado(Linea("PorcDtoArticulo", QStringLiteral("13")), QStringLiteral("No se puede ingresar un descuento mayor al  12.5 %"),
              "12.5");
}

TEST_F(Articulo_, ImporteTipeadoCompletaLaLineaYElTotal) {
    // No discount limit while the prices are typed.
    LimiteDeDescuento(100);
    ASSERT_TRUE(Codigo(QStringLiteral("ART0001")));
    ASSERT_TRUE(Cantidad(QStringLiteral("2")));
    EXPECT_TRUE(Linea("ARTIMPORTE", QStringLiteral("100")));
    EXPECT_EQ(Celda(ColArt::Importe), "100,00");
    // The typed price becomes the net price as it is, and the total follows the quantity: 2 times
    // 100 is 200.
    EXPECT_EQ(Moneda(ColArt::PrecioSinIVA), Currency::DesdeEntero(100));
    EXPECT_EQ(Moneda(ColArt::Total), Currency::DesdeEntero(200));
    g().SetRow(2);
    ASSERT_TRUE(Codigo(QStringLiteral("ART0002")));
    EXPECT_TRUE(Linea("ARTIMPORTE", QStringLiteral("50")));
    // Both lines with VAT 21 %: (200 + 50) * 1.21.
    EXPECT_EQ(Utilidades::ValorMoneda(ventana->Controles().LblTotal->text()), Currency::DesdeDouble(302.5));
    // A forced price beyond the discount limit is refused through the completion, with the
    // line kept.
    LimiteDeDescuento(10);
    guion->Responde(dlg::vbOK);
    EXPECT_FALSE(Linea("ARTIMPORTE", QStringLiteral("1")));
    ASSERT_FALSE(guion->textos().isEmpty());
    EXPECT_TRUE(guion->textos().last().contains(QStringLiteral("Precio de Lista: 4332,41 precio ingresado: 1")))
        << guion->textos().last().toStdString();
    EXPECT_EQ(Celda(ColArt::Importe), "1,00");
}

TEST_F(Articulo_, ListaDeLaLinea) {
    ASSERT_TRUE(Codigo(QStringLiteral("ART0237")));
    // Stands for the list the line had before. The checks below follow it: an accepted list
    // replaces it just as typed, "2" without padding, and an empty one clears it.
    Estado().ListaPrecioAnterior = QStringLiteral("   1");
    guion->Responde(dlg::vbOK);
    Rechazado(Linea("IdListaPrecioArticulo", QStringLiteral("9")), QStringLiteral("La Lista de precios informada no existe!!!"),
              "compras");
    // An unknown list also takes the price off the line, so a price from the old list does not
    // stay beside a list that was refused.
    EXPECT_EQ(Celda(ColArt::Importe), "");
    EXPECT_TRUE(Linea("IdListaPrecioArticulo", QStringLiteral("2")));
    EXPECT_EQ(Celda(ColArt::ListaConIVA), "-1");
    EXPECT_EQ(Estado().ListaPrecioAnterior, "2");
    EXPECT_TRUE(Linea("IdListaPrecioArticulo", QString()));
    EXPECT_EQ(Estado().ListaPrecioAnterior, "");
}

TEST_F(Articulo_, UnidadesDeLaLinea) {
    ASSERT_TRUE(Codigo(QStringLiteral("ART0001")));
    // The three unit cells refuse an unknown unit, but only the line's own unit names the unit and
    // the article in its message. An empty unit is refused in the same way, with nothing between
    // the brackets.
    guion->Responde(dlg::vbOK);
    Rechazado(Linea("IdUnidad", QStringLiteral("ZZ")),
              QStringLiteral("La Unidad informada (ZZ) no existe!!!\r\nPara el articulo ART0001"), "unidad");
    guion->Responde(dlg::vbOK);
    Rechazado(Linea("IdUnidad", QString()), QStringLiteral("La Unidad informada () no existe!!!\r\nPara el articulo ART0001"),
              "vacia");
    guion->Responde(dlg::vbOK);
    Rechazado(Linea("IdUnidadEquiv", QStringLiteral("ZZ")), QStringLiteral("La Unidad informada no existe!!!"), "equiv");
    guion->Responde(dlg::vbOK);
    Rechazado(Linea("UD_PR", QStringLiteral("ZZ")), QStringLiteral("La Unidad informada no existe!!!"), "precio");
    EXPECT_TRUE(Linea("IdUnidad", QStringLiteral("UN")));
    // Column 70 holds the last accepted unit of the line, so it has to follow the change.
    EXPECT_EQ(Celda(70), "UN");
    EXPECT_TRUE(Linea("UD_PR", QStringLiteral("UN")));
    EXPECT_EQ(Celda(ColArt::UnidadPrecio), "UN");
}

TEST_F(Articulo_, ImpuestosYMedidas) {
    ASSERT_TRUE(Codigo(QStringLiteral("ART0001")));
    EXPECT_TRUE(Linea("Impuestos", QStringLiteral("5")));
    EXPECT_EQ(Celda(ColArt::Impuestos), "5");
    // While revalidating, the value is accepted but not written: column 96, where ITC goes, must
    // stay empty.
    Estado().Revalidando = true;
    EXPECT_TRUE(Linea("ITC", QStringLiteral("7")));
    EXPECT_EQ(Celda(96), "");
    Estado().Revalidando = false;
    // Outside timber mode the measures change nothing.
    gMaderera = false;
    EXPECT_TRUE(Linea("LARGO", QStringLiteral("3")));
    EXPECT_EQ(Celda(ColArt::Coeficiente), "1");
    // A line sold and priced by the metre: its length survives the re-pricing.
    gMaderera = true;
    gMadML = QStringLiteral("MT");
    // Both units are written straight into the cells, so the demo article needs no metre of its
    // own. They have to match `gMadML` for the length to count: 3 metres then give a coefficient
    // of 3.
    g().SetTextMatrix(1, ColArt::Unidad, QStringLiteral("MT"));
    g().SetTextMatrix(1, ColArt::UnidadPrecio, QStringLiteral("MT"));
    EXPECT_TRUE(Linea("LARGO", QStringLiteral("3")));
    EXPECT_EQ(Celda(87), "1");
    EXPECT_EQ(Celda(ColArt::Coeficiente), "3");
    EXPECT_TRUE(Linea("Espesor", QStringLiteral("2")));
    EXPECT_EQ(Celda(ColArt::Espesor), "2");
    // The timber mode is a global, so it is turned off again for whatever runs next.
    gMaderera = false;
}

// ---- the routines that fill a row ----

TEST_F(Articulo_, PrecioEspecialDesdeElImporte) {
    struct Caso {
        const char* nombre;
        double importe, conIva;
        double cantidad;
        const char* precio;
    };
    // The quantity is the amount divided by the list price: 150 / 100 = 1.5 at a price of 100.
    // Without a list price there is nothing to divide by, so it is one unit at 150. And 0.001 /
    // 100 rounds to 0, which would lose the amount, so that too becomes one unit at 0,001.
    const Caso casos[] = {
        {"importe y precio", 150, 100, 1.5, "100"},
        {"sin precio de lista", 150, 0, 1, "150"},
        {"cantidad que redondea a cero", 0.001, 100, 1, "0,001"},
    };
    for (const Caso& c : casos) {
        BlanqueaFila();
        // No code is validated here, so the rate and the exempt flag that one would have written
        // are put in by hand.
        g().SetTextMatrix(1, ColArt::TasaIVA, QStringLiteral("21"));
        g().SetTextMatrix(1, ColArt::EsExento, QStringLiteral("0"));
        Currency importe = Currency::DesdeDouble(c.importe);
        // Filled in by the routine. It starts at 0 so that none of the expected values can be
        // there by chance.
        double cantidad = 0;
        e->FijaCaja(QStringLiteral("CONDICIONIVA"), QStringLiteral("4"));  // letter B
        ValidaPrecioEsp(*e, importe, Currency::DesdeDouble(c.conIva), cantidad, QStringLiteral("4"));
        EXPECT_EQ(cantidad, c.cantidad) << c.nombre;
        EXPECT_EQ(Celda(ColArt::Importe), c.precio) << c.nombre;
    }
}

TEST_F(Articulo_, RegistroDelArticuloEnLaFila) {
    // One article with every field the row has to pick up. USASERIE is null on purpose: it must
    // come out as "0", like a stored false.
    Ejecuta(QStringLiteral("UPDATE V_MA_ARTICULOS SET USALOTE = 1, USASERIE = NULL, PERECEDERO = 1, PIDEEQUIVALENCIA = 1, "
                           "IMPUESTOS = 3, ITC = 2, PROCEDENCIA = 'EXENTO LEY', COSTO = 121, MONEDA = '   1' "
                           "WHERE IDARTICULO = 'ART0011'"));
    // The VAT condition and the cost setting decide how the row is filled, so both are set before
    // the code. The exemption by law shows up with condition 3, and the cost is reduced from 121
    // to 121 / 1.21 = 100.
    e->FijaCaja(QStringLiteral("CONDICIONIVA"), QStringLiteral("3"));
    Estado().Articulo.CostoConIva = true;
    ASSERT_TRUE(Codigo(QStringLiteral("ART0011"))) << guion->textos().join('|').toStdString();
    EXPECT_EQ(Celda(ColArt::PideLote), "-1");
    EXPECT_EQ(Celda(ColArt::PideSerie), "0");
    EXPECT_EQ(Celda(ColArt::Perecedero), "-1");
    EXPECT_EQ(Celda(97), "-1");
    EXPECT_EQ(Celda(ColArt::Impuestos), "3");
    EXPECT_EQ(Celda(96), "2");
    // Exempt by law for condition 3: the flag "1", its rate kept.
    EXPECT_EQ(Celda(ColArt::EsExento), "1");
    EXPECT_EQ(Celda(ColArt::TasaIVA), "21");
    // Cost stored with VAT: taken out at the article's rate.
    EXPECT_EQ(Celda(ColArt::Costo), "100");
    EXPECT_EQ(Celda(95), "1");
    // The previous values of the row.
    EXPECT_EQ(Celda(70), Celda(ColArt::Unidad));
    EXPECT_EQ(Celda(ColArt::UnidadPrecio), Celda(ColArt::Unidad));
    EXPECT_EQ(Celda(87), "1");
}

TEST_F(Articulo_, LoteDeIngresoSoloInformaSiYaHayLote) {
    // The lot cell packs its data between bars, with character 0xFF after the lot number. The
    // message has to show only the L1 inside.
    g().SetTextMatrix(1, ColArt::NroLote, QStringLiteral("|L1") + QChar(0xFF) + QStringLiteral("|"));
    QString despacho, origen, aduana;
    guion->Responde(dlg::vbOK);
    ValidaLoteIngreso(*e, QStringLiteral("FC"), despacho, origen, aduana);
    EXPECT_EQ(guion->textos().last(), "El lote de este producto es L1");
    // A known dispatch number without "Lote" ticked: nothing asked.
    ventana->Controles().ChkLote->setChecked(false);
    Estado().Articulo.ChkLote = false;
    // The lot is removed first; otherwise the routine would stop again at the message above and
    // never look at the dispatch number.
    g().SetTextMatrix(1, ColArt::NroLote, QString());
    despacho = QStringLiteral("D-1");
    const int antes = guion->mostrados().size();
    ValidaLoteIngreso(*e, QStringLiteral("FC"), despacho, origen, aduana);
    EXPECT_EQ(guion->mostrados().size(), antes);
    // Otherwise the window: cancelled, the three empty.
    guion->RespondeModal([](QDialog&) { return int(QDialog::Rejected); });
    despacho.clear();
    // A value to lose: if the routine left the variables alone when the window is cancelled, this
    // X would still be there.
    origen = QStringLiteral("X");
    ValidaLoteIngreso(*e, QStringLiteral("FC"), despacho, origen, aduana);
    EXPECT_EQ(origen, "");
    EXPECT_EQ(guion->mostrados().last().tipo, "Modal");
}

// The lot tick is read on the window when the routine runs, also when it runs outside a field
// check: what the check's state kept from the last check does not decide.
TEST_F(Articulo_, LoteDeIngresoLeeLaCasillaDeLaVentana) {
    struct Caso {
        bool casilla, estado;  // the window's box, the state's last copy
        bool ventanaDespacho;  // the dispatch window is shown
    } casos[] = {{true, false, true}, {false, true, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.casilla);
        NuevoGuion();
        g().SetTextMatrix(1, ColArt::NroLote, QString());
        ventana->Controles().ChkLote->setChecked(c.casilla);
        Estado().Articulo.ChkLote = c.estado;
        if (c.ventanaDespacho) guion->RespondeModal([](QDialog&) { return int(QDialog::Rejected); });
        // The dispatch number is known, so a missing one cannot be what opens the window: only the
        // tick can.
        QString despacho = QStringLiteral("D-1"), origen, aduana;
        ValidaLoteIngreso(*e, QStringLiteral("FC"), despacho, origen, aduana);
        EXPECT_EQ(!guion->mostrados().isEmpty() && guion->mostrados().last().tipo == u"Modal", c.ventanaDespacho);
    }
}

// The variant read finds the rows the plain "ltrim(idarticulo) like" reading finds, whatever
// the case, leading blanks, LIKE marks or quotes of the stored and the typed code.
TEST_F(Articulo_, VariantesDeTalleComoLaLecturaLiteral) {
    // "CAM" must find five of these: "CAM|S", "cam|m", "  CAM|L", "CAM|" and "cam|~1". "CAM |X"
    // stays out because of the blank before the bar. The accented codes are split into two
    // literals because a hexadecimal escape takes in all the hex digits after it, and the letter A
    // is one.
    const char* guardados[] = {"CAM|S", "cam|m", "  CAM|L", "CAM |X", "CAMISA|S", "CAM|", "CAMZ|S", "CA%|S",
                               "CAX|S", "CA_|S", "CAB|S", "C[A]|S", "CA|S", "\xc3\x91" "ANDU|S", "\xc3\xb1" "andu|m",
                               "O'B|S", "CAM}|S", "CAM{|S", "cam|~1"};
    for (const char* c : guardados)
        Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, TALLEDEFAULT) VALUES (%1, 'V', 'UN', 'M')")
                    .arg(db->SQLValue(QString::fromUtf8(c))));
    // Fits the pattern but has no default size, so both readings must leave it out. It is what
    // keeps "CAM" at five and not six.
    Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, TALLEDEFAULT) VALUES ('CAM|N', 'V', 'UN', '')"));
    // Returns the codes sorted, because neither statement promises an order and only the set of
    // rows matters.
    const auto filas = [this](const QString& sql) {
        QStringList r;
        Recordset rs = db->gCnn().Execute(sql);
        for (; !rs.Eof(); rs.MoveNext()) r << rs.Campo(QStringLiteral("IDARTICULO")).toString();
        r.sort();
        return r;
    };
    // "CA%" and "CA_" must each find one code, their own. Read as patterns they would also bring
    // the CAM, CAX and CAB rows. The empty code looks for rows that begin with a bar, and there
    // are none.
    struct Caso {
        const char* tipeado;
        int esperadas;
    } casos[] = {{"CAM", 5}, {"cam", 5}, {"  cAm  ", 5}, {"CA%", 1}, {"CA_", 1}, {"C[A]", 1}, {"\xc3\xb1" "andu", 2},
                 {"O'B", 1},  {"CA", 1},  {"CAMISA", 1},  {"ZZ", 0},   {"CAM}", 1}, {"", 0}};
    for (const Caso& c : casos) {
        const QString codigo = QString::fromUtf8(c.tipeado);
        // The plain reading serves as the reference: the typed code is trimmed and its LIKE marks
        // are escaped, and only the final "|%" works as a pattern.
        const QString literal = QStringLiteral("select * from v_ma_articulos where ltrim(idarticulo) like ") +
                                db->SQLValue(EscapaComodinesLike(codigo.trimmed()) + QStringLiteral("|%")) +
                                QStringLiteral(" and TalleDefault<>''");
        const QStringList esperadas = filas(literal);
        EXPECT_EQ(filas(SentenciaVariantesTalle(codigo)), esperadas) << c.tipeado;
        // The count is checked as well, since two statements that both found nothing would agree
        // with each other.
        EXPECT_EQ(esperadas.size(), c.esperadas) << c.tipeado << " " << esperadas.join(u',').toStdString();
        if (c.tipeado == std::string("CAM")) EXPECT_TRUE(esperadas.contains(QStringLiteral("  CAM|L"))) << esperadas.join(u',').toStdString();
    }
}

}  // namespace

// ---- the line routines the dispatcher reaches through the services' own forms ----

class ArticuloServicios_ : public Articulo_ {
protected:
    void SetUp() override {
        Articulo_::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Puts the real shared services in the state, so these tests run the line routines
        // themselves. It comes after the base `SetUp`, which has to have the window and its state
        // ready.
        Estado().Articulo.servicios = std::make_shared<ServiciosComunes>();
    }
};

TEST_F(ArticuloServicios_, LaUnidadNuevaConvierteLosPreciosPorSuEquivalencia) {
    ASSERT_TRUE(Codigo(QStringLiteral("ART0001")));
    ASSERT_TRUE(Cantidad(QStringLiteral("1")));
    // The price of one unit, kept as the base for the comparisons. It must be above zero, because
    // twelve times zero would also match.
    const double unidad = Moneda(ColArt::Importe).ToDouble();
    ASSERT_GT(unidad, 0);
    EXPECT_TRUE(Linea("IdUnidad", QStringLiteral("CJ")));
    // A box holds 12 units, so the price is multiplied by 12 and the coefficient becomes 12.
    EXPECT_NEAR(Moneda(ColArt::Importe).ToDouble(), unidad * 12, 0.01);
    EXPECT_EQ(vb::Val(Celda(ColArt::Coeficiente)), 12);
    // A unit the article has no equivalence for: the message, the converted prices kept.
    guion->Responde(dlg::vbOK);
    Linea("IdUnidad", QStringLiteral("LT"));
    ASSERT_FALSE(guion->textos().isEmpty());
    EXPECT_EQ(guion->textos().last(), "La Unidad Informada no Tiene Equivalencias con la unidad Base");
    // The refused unit must not undo the conversion or apply it twice: price and coefficient are
    // still those of the box.
    EXPECT_NEAR(Moneda(ColArt::Importe).ToDouble(), unidad * 12, 0.01);
    EXPECT_EQ(vb::Val(Celda(ColArt::Coeficiente)), 12);
}

TEST_F(ArticuloServicios_, PrecioForzadoSeMideContraElMaximoDescuento) {
    Ajuste(QStringLiteral("MaxDto"), QStringLiteral("10"));
    gMaxDto = Currency::DesdeEntero(10);
    ASSERT_TRUE(Codigo(QStringLiteral("ART0001")));
    ASSERT_TRUE(Cantidad(QStringLiteral("1")));
    // Just after the code, the price cell holds the list price. It is read before the loop because
    // each case then types its own price over it.
    const Currency lista = Moneda(ColArt::Importe);
    ASSERT_GT(lista, Currency{});
    struct Caso {
        double factor;
        bool aceptado;
    };
    // The factor is the share of the list price that is typed. 0.95 is a 5 % discount, within the
    // limit of 10; 0.5 and 0.01 are discounts of 50 and 99 %.
    for (const Caso& c : {Caso{1.0, true}, Caso{0.95, true}, Caso{0.5, false}, Caso{0.01, false}}) {
        // Rounded to cents and written as text, because the editor takes what an operator would
        // type.
        const QString precio = vb::CStr(Currency::DesdeDouble(lista.ToDouble() * c.factor).Redondea(2));
        NuevoGuion();
        if (!c.aceptado) guion->Responde(dlg::vbOK);
        const bool aceptado = Linea("ARTIMPORTE", precio);
        EXPECT_EQ(aceptado, c.aceptado) << c.factor;
        if (c.aceptado) {
            EXPECT_TRUE(guion->textos().isEmpty()) << c.factor;
        } else {
            ASSERT_FALSE(guion->textos().isEmpty()) << c.factor;
            EXPECT_TRUE(guion->textos().last().startsWith(
                QStringLiteral("Articulo: ART0001 No se puede ingresar un descuento mayor al  10 %\r\nPrecio de Lista: ")))
                << guion->textos().last().toStdString();
        }
    }
}

TEST_F(ArticuloServicios_, ElCodigoAceptadoDejaLaCantidadBaseDeLaLinea) {
    // A line that already holds a quantity (a code typed over another article).
    g().SetTextMatrix(1, ColArt::Cantidad, QStringLiteral("3"));
    ASSERT_TRUE(Codigo(QStringLiteral("ART0001")));
    // The two cells are compared with each other and not with a fixed figure. The check after it
    // makes sure they are above zero, since two empty cells would be equal too.
    EXPECT_EQ(vb::Val(Celda(ColArt::CantidadBase)), vb::Val(Celda(ColArt::Cantidad)));
    EXPECT_GT(vb::Val(Celda(ColArt::CantidadBase)), 0);
}

// The size matrix within a save command: the articles sold by size are read once for the
// document, and a code that is no base of any of them skips its own query; a code that may be
// one (any letter case) still asks the database. Outside a save every code asks, and a
// sized article added after a save counts in the next one.
class Talles_ : public EncabezadoDeVentana {};

TEST_F(Talles_, LaMatrizDeTallesSeConsultaSoloParaCodigosQuePuedenTenerla) {
    FlexGrid& g = Grilla();
    // This fixture starts from the base window and not from the article one, so the test sizes the
    // grid itself before a code is checked against it.
    g.SetCols(ColArt::Cantidad_Columnas);
    g.SetRows(2);
    g.SetRow(1);
    int lecturas = 0, listas = 0;
    // The hook sees each statement as it is sent and counts two kinds: the search for one code's
    // sizes and the single list of all sized articles. It holds references to locals of this test,
    // so it has to be removed before they go.
    Conexion::FijaGancho([&](const Conexion::Sentencia& s) {
        if (s.construida.contains(QLatin1String("ltrim(idarticulo) like"))) ++lecturas;
        else if (s.construida.contains(QLatin1String("where TalleDefault<>''"))) ++listas;
    });
    CampoMemoria editor(QStringLiteral("txtEdit2"), QStringLiteral("Cantidad"), QString(), QStringLiteral("1"));
    // The matrix window of a code with sizes is closed without choosing.
    const auto Verifica = [&](const char* codigo) {
        NuevoGuion();
        guion->RespondeModal([](QDialog&) { return int(QDialog::Rejected); });
        // Only the searches start again for each code. The lists are counted over the whole test,
        // to show that one is enough for a save.
        lecturas = 0;
        // The result is false both for a code without sizes and for a matrix closed without
        // choosing. What tells the two apart is whether the window opened.
        EXPECT_FALSE(verificaTalle(*e, QString::fromLatin1(codigo), editor, [](CampoEntrada&) {}));
        const bool ventana = !guion->mostrados().isEmpty();
        return std::make_pair(lecturas, ventana);
    };
    struct Caso {
        const char* codigo;
        int consultasEnGrabacion;   // LIKE queries within a save command
        bool ventana;               // the matrix window opened
    };
    // "REM00" is only the beginning of a sized code, so it is ruled out without a query.
    // "REM001|H" already carries a size and still asks the database, as does the base in lower
    // case.
    const std::vector<Caso> casos = {
        {"ART0001", 0, false}, {"REM001", 1, true}, {"rem001", 1, true}, {"REM00", 0, false}, {"REM001|H", 1, true},
    };
    {
        // The save lasts as long as this object, until the end of the block. Within it the five
        // codes share one reading of the list.
        AmbitoLecturas grabacion;
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.codigo);
            EXPECT_EQ(Verifica(c.codigo), std::make_pair(c.consultasEnGrabacion, c.ventana));
        }
        EXPECT_EQ(listas, 1);
    }
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        // Outside a save the list is not used at all: each code makes its own search, and the
        // count of lists stays at 1 below.
        EXPECT_EQ(Verifica(c.codigo), std::make_pair(1, c.ventana));
    }
    EXPECT_EQ(listas, 1);
    Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, TALLEDEFAULT) VALUES ('ART0001|XL', 'X', 'UN', 'XL')"));
    {
        AmbitoLecturas grabacion;
        // ART0001 made no query in the first save and now asks and opens the window. The list read
        // then must not be kept beyond its own save.
        EXPECT_EQ(Verifica("ART0001"), std::make_pair(1, true));
    }
    // An empty function removes the hook. Left in place, the next statement would write to
    // counters that no longer exist.
    Conexion::FijaGancho({});
}
