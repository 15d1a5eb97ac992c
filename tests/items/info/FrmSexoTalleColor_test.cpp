// The variant matrix on the demo company's shirt and its variants, driven by keys: the rows
// and their stock, the sex letter, the suspended row, the in-cell editor and its keys, the
// decimal mark, the accept rules and the cancel; and, on the entry window, a quantity spread
// over variants that becomes one line per variant.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "common/Captura.h"
#include "common/VentanaVentas.h"
#include "items/info/FrmSexoTalleColor.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"

namespace {

// Drives the variant matrix by keyboard and mouse, mostly on its own and at the end from the entry
// window. The set-up adds a suspended variant and stock in two warehouses to the demo's shirt.
// AbreMatriz fills the form's fields before calling Form_Load, which builds the rows from them,
// and EscribeMatriz enters a quantity as a user would. Accepting compares the sum of the
// quantities with pCantOriginal and leaves the answer in pAceptar and pCantCero, which the caller
// reads.
class Matriz_ : public VentanaConTeclado {
protected:
    void SetUp() override {
        VentanaConTeclado::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, TALLEDEFAULT, COLORDEFAULT, SUSPENDIDO) "
                               "VALUES ('REM001|U|XL', 'REMERA ALGODON UNISEX XL', 'UN', 'XL', 'ROJO', 1)"));
        Ejecuta(QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, IDDEPOSITO, CANTIDAD, "
                               "CANTIDADUD) VALUES ('AJ', '000100000001X', 0, 1, 'REM001|H|M', '   1', 7, 7)"));
        // The second warehouse holds 50 of the same variant. The matrix is opened for warehouse 1
        // and must show 7; a sum over both would show 57.
        Ejecuta(QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, IDDEPOSITO, CANTIDAD, "
                               "CANTIDADUD) VALUES ('AJ', '000100000001X', 0, 2, 'REM001|H|M', '   2', 50, 50)"));
    }
    static QString C(const FrmSexoTalleColor& f, int fila, int col) {
        const QTableWidgetItem* i = f.MSFlexGrid1->item(fila, col);
        return i ? i->text() : QString();
    }
    static void AbreMatriz(FrmSexoTalleColor& f, double cantidad) {
        f.pArticulo = QStringLiteral("REM001");
        f.DepositoBuscado = QStringLiteral("1");
        f.pCantOriginal = cantidad;
        f.Form_Load();
    }
    // Keys typed on the grid open the editor; Enter there ends the entry.
    static void EscribeMatriz(FrmSexoTalleColor& f, const QString& texto, Qt::Key fin = Qt::Key_Return) {
        // Only the first character goes to the grid, which opens the editor with it; the rest must
        // go to the editor. For "abc" the grid gets "a" and the editor "bc". The current cell has
        // to be the quantity of an active variant, and the text must not be empty, or no editor
        // opens.
        QTest::keyClicks(f.MSFlexGrid1, texto.left(1));
        if (texto.size() > 1) QTest::keyClicks(f.txtEdit, texto.mid(1));
        QTest::keyClick(f.txtEdit, fin);
    }
};

TEST_F(Matriz_, VariantesConStockYSuspendida) {
    FrmSexoTalleColor f;
    AbreMatriz(f, 5);
    // Four variants and the empty row at the end. The suspended variant is listed too, in red, as
    // row 3.
    ASSERT_EQ(f.MSFlexGrid1->rowCount(), 5);
    EXPECT_EQ(f.MSFlexGrid1->columnCount(), 8);
    const QStringList codigos = {"REM001|H|L", "REM001|H|M", "REM001|M|S", "REM001|U|XL"};
    const QStringList sexos = {"H", "H", "M", "U"};
    const QStringList stocks = {"0", "7", "0", "0"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(C(f, i, 1), codigos[i]);
        EXPECT_EQ(C(f, i, 3), sexos[i]);
        EXPECT_EQ(C(f, i, 7), stocks[i]) << i;
        EXPECT_TRUE(C(f, i, 6).isEmpty());
    }
    EXPECT_EQ(C(f, 1, 4), QStringLiteral("M"));
    EXPECT_EQ(C(f, 1, 5), QStringLiteral("BLANCO"));
    for (int c = 1; c <= 7; ++c) EXPECT_EQ(f.MSFlexGrid1->item(3, c)->background().color(), QColor(255, 0, 0)) << c;
    EXPECT_EQ(f.MSFlexGrid1->item(2, 1)->background().style(), Qt::NoBrush);
    for (int c = 0; c < 8; ++c) EXPECT_TRUE(C(f, 4, c).isEmpty());
    // The form opens on the first variant's quantity, column 6, so typing can start at once.
    EXPECT_EQ(f.MSFlexGrid1->currentRow(), 0);
    EXPECT_EQ(f.MSFlexGrid1->currentColumn(), 6);
    EXPECT_EQ(f.lbldetalle->text(), QStringLiteral("Articulo: REMERA ALGODON HOMBRE L"));
    Captura(f, QStringLiteral("FrmSexoTalleColor"));
}

TEST_F(Matriz_, LetraDeSexoPorMarcas) {
    const struct {
        const char *id, *letra;
    } casos[] = {{"A|D|1|2", "D"}, {"A|h|1|2", "H"}, {"A|H|M|2", "M"}, {"A|X|1|2", ""}, {"A|U|I|2", "U"}, {"A|I|D|2", "I"}};
    for (const auto& c : casos) EXPECT_EQ(FrmSexoTalleColor::LetraSexo(QString::fromLatin1(c.id)), QString::fromLatin1(c.letra)) << c.id;
}

TEST_F(Matriz_, NombresDeColorYTalleDelCodigo) {
    Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, DESCRIPCION) VALUES ('DATOS', 'COLOR_ART_1', "
                           "'ROJO', '255', '") + Utilidades::AjustaLargo(QStringLiteral("07"), 25) + QStringLiteral("')"));
    Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, DESCRIPCION) VALUES ('DATOS', 'TALLE_ART_1', "
                           "'EXTRA GRANDE', 'XL')"));
    FrmSexoTalleColor f;
    // The size is the third part of the code and the colour the fourth, both taken without blanks.
    // A part with no entry in the configuration gives an empty name. "0%" must not find the colour
    // "07", as it would if it worked as a wildcard.
    const struct {
        const char *id, *color, *talle;
    } casos[] = {
        {"REM001|U|XL|07", "ROJO", "EXTRA GRANDE"},
        {" REM001|U|XL| 07 ", "ROJO", "EXTRA GRANDE"},
        {"REM001|U|M|08", "", ""},
        {"REM001|U|XL|0%", "", "EXTRA GRANDE"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(f.obtenerColor(QString::fromLatin1(c.id)), QString::fromLatin1(c.color)) << c.id;
        EXPECT_EQ(f.obtenerTalle(QString::fromLatin1(c.id)), QString::fromLatin1(c.talle)) << c.id;
    }
}

TEST_F(Matriz_, EditorDeCantidadesPorTeclado) {
    FrmSexoTalleColor f;
    AbreMatriz(f, 5);
    // Typing opens the editor with the key; Enter writes it and goes one row down.
    QTest::keyClicks(f.MSFlexGrid1, QStringLiteral("2"));
    // The form is never shown in this test, so isVisible would be false for each of its children.
    // isVisibleTo tells whether the editor would be seen if the form were.
    EXPECT_TRUE(f.txtEdit->isVisibleTo(&f));
    EXPECT_EQ(f.txtEdit->text(), QStringLiteral("2"));
    // The point is turned into the decimal comma, and any further mark is dropped: after the "2"
    // already there, the keys ".5.," leave "2,5".
    QTest::keyClicks(f.txtEdit, QStringLiteral(".5.,"));
    EXPECT_EQ(f.txtEdit->text(), QStringLiteral("2,5"));
    QTest::keyClick(f.txtEdit, Qt::Key_Return);
    EXPECT_FALSE(f.txtEdit->isVisibleTo(&f));
    EXPECT_EQ(C(f, 0, 6), QStringLiteral("2,5"));
    EXPECT_EQ(f.MSFlexGrid1->currentRow(), 1);
    // Up on the second row goes back to the first, Down to column 0 of the next.
    EscribeMatriz(f, QStringLiteral("1"), Qt::Key_Up);
    EXPECT_EQ(C(f, 1, 6), QStringLiteral("1"));
    EXPECT_EQ(f.MSFlexGrid1->currentRow(), 0);
    EscribeMatriz(f, QStringLiteral("3"), Qt::Key_Down);
    EXPECT_EQ(C(f, 0, 6), QStringLiteral("3"));
    EXPECT_EQ(f.MSFlexGrid1->currentRow(), 1);
    EXPECT_EQ(f.MSFlexGrid1->currentColumn(), 0);
    // Outside "Cantidad" keys open nothing.
    QTest::keyClicks(f.MSFlexGrid1, QStringLiteral("9"));
    EXPECT_FALSE(f.txtEdit->isVisibleTo(&f));
    // Enter while moving opens the next row's cell with its text.
    f.MSFlexGrid1->setCurrentCell(0, 6);
    QTest::keyClick(f.MSFlexGrid1, Qt::Key_Return);
    EXPECT_TRUE(f.txtEdit->isVisibleTo(&f));
    EXPECT_EQ(f.MSFlexGrid1->currentRow(), 1);
    EXPECT_EQ(f.txtEdit->text(), QStringLiteral("1"));
    QTest::keyClick(f.txtEdit, Qt::Key_Escape);  // nothing
    EXPECT_TRUE(f.txtEdit->isVisibleTo(&f));
    EXPECT_TRUE(f.isVisible() || f.result() == 0);
    // Closes the editor that Escape left open; otherwise the checks below would find it visible
    // for another reason.
    QTest::keyClick(f.txtEdit, Qt::Key_Return);
    // The suspended row opens no editor on a double-click, nor does the empty row, by any key.
    for (int fila : {3, 4}) {
        f.MSFlexGrid1->setCurrentCell(fila, 6);
        // Mouse events of a table arrive at its viewport, and visualItemRect gives the cell in the
        // viewport's coordinates, so both have to go together.
        QTest::mouseDClick(f.MSFlexGrid1->viewport(), Qt::LeftButton, {},
                           f.MSFlexGrid1->visualItemRect(f.MSFlexGrid1->item(fila, 6)).center());
        EXPECT_FALSE(f.txtEdit->isVisibleTo(&f)) << fila;
    }
    // The cursor is still on the empty row 4, the last one of the loop, so this tries a typed
    // digit where the double-click has just failed.
    QTest::keyClicks(f.MSFlexGrid1, QStringLiteral("4"));
    EXPECT_FALSE(f.txtEdit->isVisibleTo(&f));
    EXPECT_TRUE(C(f, 4, 6).isEmpty());
    // A double-click on a variant opens it with its text.
    f.MSFlexGrid1->setCurrentCell(2, 6);
    QTest::mouseDClick(f.MSFlexGrid1->viewport(), Qt::LeftButton, {}, f.MSFlexGrid1->visualItemRect(f.MSFlexGrid1->item(2, 6)).center());
    EXPECT_TRUE(f.txtEdit->isVisibleTo(&f));
}

TEST_F(Matriz_, AceptarYCancelar) {
    // 2 + 3 equals the original 5 and nothing is asked. 2 + 2 gives 4, and the answer decides. A
    // total of 0 against 5 is accepted after a notice and sets pCantCero, but 0 against 0 is
    // simply equal. "abc" adds nothing, so with the 1 below it the total matches the original 1.
    const struct {
        const char* nombre;
        double original;
        QStringList cantidades;  // rows 0 and 1
        QList<int> respuestas;
        QStringList mensajes;
        bool acepta, cero;
    } casos[] = {
        {"igual", 5, {"2", "3"}, {}, {}, true, false},
        {"distinta si", 5, {"2", "2"}, {dlg::vbYes},
         {"La cantidad informada es distinta a la cantidad original. ¿Continuar?\r\nCantidad Original : 5 | Cantidad Ingresada : 4"}, true, false},
        {"distinta no", 5, {"2", "2"}, {dlg::vbNo},
         {"La cantidad informada es distinta a la cantidad original. ¿Continuar?\r\nCantidad Original : 5 | Cantidad Ingresada : 4"}, false, false},
        {"cero", 5, {"", ""}, {dlg::vbOK}, {"La cantidad informada es 0. Se ajustaran las cantidades"}, true, true},
        {"cero sobre cero", 0, {"", ""}, {}, {}, true, false},
        {"letras", 1, {"abc", "1"}, {}, {}, true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        FrmSexoTalleColor f;
        f.pAceptar = true;  // a former answer is not kept
        f.pCantCero = true;
        AbreMatriz(f, c.original);
        EXPECT_FALSE(f.pAceptar);
        for (int i = 0; i < 2; ++i)
            if (!c.cantidades[i].isEmpty()) {
                f.MSFlexGrid1->setCurrentCell(i, 6);
                EscribeMatriz(f, c.cantidades[i]);
            }
        dlg::Guion g;
        // The answers are queued before F2 is pressed, because the question is asked while that
        // key is being handled.
        for (int r : c.respuestas) g.Responde(r);
        QTest::keyClick(f.MSFlexGrid1, Qt::Key_F2);
        EXPECT_EQ(g.textos(), c.mensajes);
        EXPECT_EQ(f.pAceptar, c.acepta);
        EXPECT_EQ(f.pCantCero, c.cero);
        EXPECT_EQ(f.result(), c.acepta ? QDialog::Accepted : 0);
    }
    // Cancel: the key code 3, Cancelar, the close box.
    for (int forma = 0; forma < 3; ++forma) {
        FrmSexoTalleColor f;
        AbreMatriz(f, 5);
        EscribeMatriz(f, QStringLiteral("5"));
        // Set to true by hand, so that the false expected below can only come from the cancel
        // itself and not from the initial value.
        f.pAceptar = true;
        // The three ways out are tried in turn. reject is called through QDialog, where it is
        // public; being virtual, it still reaches the form's own version if it has one.
        if (forma == 0) {
            // The Cancel key (Ctrl+Break), key code 3.
            QKeyEvent cancela(QEvent::KeyPress, Qt::Key_Cancel, Qt::NoModifier);
            QApplication::sendEvent(f.MSFlexGrid1, &cancela);
        }
        else if (forma == 1) f.cmdCancelar->click();
        else static_cast<QDialog&>(f).reject();
        EXPECT_FALSE(f.pAceptar) << forma;
        EXPECT_FALSE(f.pCantCero) << forma;
    }
}

TEST_F(Matriz_, LaCantidadRepartidaDaUnaLineaPorVariante) {
    Abre();
    Muestra();
    bool abierta = false;
    // The matrix is modal and opens while the quantity is being typed, so the function that
    // handles it has to be registered before the first Escribe. What it returns is the result of
    // the dialog.
    guion->RespondeModal([&](QDialog& d) {
        auto& f = static_cast<FrmSexoTalleColor&>(d);
        abierta = true;
        // Enter after the first quantity moves one row down, so the second call writes its 3 on
        // the next variant without moving the cursor.
        EscribeMatriz(f, QStringLiteral("2"));
        EscribeMatriz(f, QStringLiteral("3"));
        EXPECT_EQ(f.pCantOriginal, 5);
        EXPECT_EQ(C(f, 0, 6), QStringLiteral("2"));
        EXPECT_EQ(C(f, 1, 6), QStringLiteral("3"));
        // The matrix is not the active window here (the entry window is, and F2 is its save key).
        f.cmdAceptar->click();
        EXPECT_TRUE(f.pAceptar);
        return f.result();
    });
    Escribe(QStringLiteral("REM001"));
    Escribe(QStringLiteral("5"));
    // Without this check the test could miss that the matrix never opened, since the checks inside
    // the function would then not run at all.
    EXPECT_TRUE(abierta);
    FlexGrid& g = *ventana->Controles().MSFlexGrid2;
    QStringList lineas;
    // Row 0 is the header, and rows without a code are passed over. The quantity goes through a
    // number and back to text, so "2" is compared whatever decimals the grid shows.
    for (int r = 1; r < g.Rows(); ++r)
        if (!g.TextMatrix(r, ColArt::Codigo).trimmed().isEmpty())
            lineas << g.TextMatrix(r, ColArt::Codigo).trimmed() + u'=' + vb::CStr(Utilidades::ValorMoneda(g.TextMatrix(r, ColArt::Cantidad)));
    EXPECT_EQ(lineas, (QStringList{"REM001|H|L=2", "REM001|H|M=3"}));
}

}  // namespace
