// Cells the editor never filled (a loaded or imported line) meet F2 on the order desk: each bad
// cell stops the save with one box that names its line, and nothing is stored.
#include <gtest/gtest.h>

#include "access/ErrorBD.h"
#include "entry/driver/Escritorio.h"
#include "lines/Columnas.h"

namespace {

class CeldasAlGrabar_ : public Escritorio {
protected:
    void NuevoGuion() {
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
    }
    int Pedidos() { return Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'NP'")).toInt(); }
};

TEST_F(CeldasAlGrabar_, CadaCeldaMalaUnaCajaQueNombraSuLinea) {
    const QString fallida = QStringLiteral(
        "\r\n\r\nEl comprobante no se grabó. Corrija los datos que se indican y vuelva a grabarlo; si el error se repite, "
        "comuníquese con su departamento de sistemas.");
    struct Caso {
        const char* nombre;
        int columna;
        QString texto;
        bool llegaATotales;  // the totals window opens before the box
        QString caja;
    };
    const std::vector<Caso> casos = {
        {"cantidad en blanco", ColArt::Cantidad, "", true,
         "La cantidad de la línea 2 está en blanco: corríjala para grabar el comprobante."},
        {"precio en blanco", ColArt::Importe, " ", false,
         "El precio de la línea 2 está en blanco: corríjalo para grabar el comprobante."},
        {"cantidad con un caracter de control", ColArt::Cantidad, QStringLiteral("2") + QChar(3), false,
         "La cantidad \"2[carácter 3]\" de la línea 2 no es un número: corríjala para grabar el comprobante."},
        {"cantidad fuera del rango", ColArt::Cantidad, "99999999999999999999", false,
         "Ha ocurrido el Siguiente Error (6) Desbordamiento: la cantidad \"99999999999999999999\" de la línea 2 es "
         "demasiado grande; corríjala para grabar el comprobante."},
        {"cantidad por precio fuera del rango", ColArt::Cantidad, "99999999999999", false,
         "Ha ocurrido el Siguiente Error (6) Desbordamiento: la cantidad por el precio de la línea 2 es demasiado grande; "
         "corrija la cantidad o el precio para grabar el comprobante."},
        {"caracter nulo en la descripcion", ColArt::Descripcion, QStringLiteral("Tuerca") + QChar(0), true,
         QStringLiteral("22021 ") + TextoCaracterNulo() + fallida},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        NuevoGuion();
        FrmMvVentas& f = Pedido();
        Linea(QStringLiteral("ART0002"), QStringLiteral("3"), QStringLiteral("50"));
        ASSERT_TRUE(guion->mostrados().isEmpty()) << Mostrados().toStdString();
        const int antes = Pedidos();
        f.Controles().MSFlexGrid2->SetTextMatrix(2, c.columna, c.texto);
        NuevoGuion();
        if (c.llegaATotales) guion->RespondeModal(AceptaTotales());
        guion->Responde(dlg::vbOK);
        F2();
        EXPECT_EQ(guion->textos(), QStringList{c.caja});
        // Only the totals window before it, where the document passed the checks.
        EXPECT_EQ(guion->mostrados().size(), c.llegaATotales ? 2 : 1) << Mostrados().toStdString();
        EXPECT_EQ(guion->pendientes(), 0);
        EXPECT_EQ(Pedidos(), antes);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'")
                            .arg(Clave()))
                      .toInt(),
                  0);
        EXPECT_EQ(db->gCnn().NivelTransaccion(), 0);
        // The lines stay on screen to be corrected.
        EXPECT_EQ(f.Controles().MSFlexGrid2->TextMatrix(2, ColArt::Codigo), "ART0002");
    }
}

// A quantity whose amount at the line's price is beyond the money range, typed in the line
// editor: one overflow box while the line is entered, and the line does not take it; a quantity
// that fits is taken without a box.
TEST_F(CeldasAlGrabar_, CantidadDesbordadaTecleadaUnaSolaCaja) {
    struct Caso {
        const char* cantidad;
        QString caja;  // empty: taken
    };
    const Caso casos[] = {
        {"99999999999999",
         "Ha ocurrido el Siguiente Error (6) Desbordamiento: la cantidad por el precio de la línea es demasiado grande."},
        {"2", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cantidad);
        NuevoGuion();
        FrmMvVentas& f = Pedido();
        NuevoGuion();
        guion->Responde(dlg::vbOK);
        Escribe(QStringLiteral("ART0002"));
        ASSERT_GT(Utilidades::ValorMoneda(f.Controles().MSFlexGrid2->TextMatrix(2, ColArt::Importe)), Currency::DesdeEntero(10));
        Escribe(QString::fromLatin1(c.cantidad));
        EXPECT_EQ(guion->textos(), c.caja.isEmpty() ? QStringList() : QStringList{c.caja});
        EXPECT_EQ(guion->mostrados().size(), c.caja.isEmpty() ? 0 : 1) << Mostrados().toStdString();
        EXPECT_EQ(Utilidades::ValorMoneda(f.Controles().MSFlexGrid2->TextMatrix(2, ColArt::Cantidad)) ==
                      Utilidades::ValorMoneda(QString::fromLatin1(c.cantidad)),
                  c.caja.isEmpty());
    }
}

// A quantity emptied by keys in the line editor is no zero: one box naming the line, as a blank
// cell gets at the save, the cell keeps what it held and the editor stays for a quantity; the
// line is then stored with it, not left out.
TEST_F(CeldasAlGrabar_, CantidadTecleadaEnBlancoUnaCajaQueNombraSuLinea) {
    struct Caso {
        const char* nombre;
        int fila;  // the line whose quantity is emptied: the new one, or the first
    };
    for (const Caso c : {Caso{"linea nueva", 2}, Caso{"linea ya cargada", 1}}) {
        SCOPED_TRACE(c.nombre);
        NuevoGuion();
        FrmMvVentas& f = Pedido();
        FlexGrid& g = *f.Controles().MSFlexGrid2;
        if (c.fila == 1) {
            Linea(QStringLiteral("ART0002"), QStringLiteral("3"), QStringLiteral("50"));
            g.SetRow(1);
            g.SetCol(ColArt::Cantidad);
        } else {
            Escribe(QStringLiteral("ART0002"));
        }
        ASSERT_EQ(g.Col(), ColArt::Cantidad);
        ASSERT_TRUE(guion->mostrados().isEmpty()) << Mostrados().toStdString();
        const QString antes = g.TextMatrix(c.fila, ColArt::Cantidad);
        ASSERT_FALSE(antes.trimmed().isEmpty());
        // The space opens the editor on the cell's text; Backspace empties it.
        Teclas(f.Controles().VistaGrid2, QStringLiteral(" "));
        QLineEdit* editor = f.Controles().txtEdit2;
        ASSERT_TRUE(editor->isVisible());
        for (int i = int(editor->text().size()); i > 0; --i) QTest::keyClick(editor, Qt::Key_Backspace);
        ASSERT_EQ(editor->text(), QString());
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(guion->textos(),
                  QStringList{QStringLiteral("La cantidad de la línea %1 está en blanco: corríjala para grabar el comprobante.")
                                  .arg(c.fila)});
        EXPECT_EQ(guion->mostrados().size(), 1) << Mostrados().toStdString();
        EXPECT_EQ(g.TextMatrix(c.fila, ColArt::Cantidad), antes);
        EXPECT_EQ(g.TextMatrix(c.fila, ColArt::Codigo).trimmed(), c.fila == 1 ? "ART0001" : "ART0002");
        // The clerk types the quantity: the line takes it and is stored with the order.
        ASSERT_TRUE(editor->isVisible());
        QTest::keyClicks(editor, QStringLiteral("4"));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(Utilidades::ValorMoneda(g.TextMatrix(c.fila, ColArt::Cantidad)), Currency::DesdeEntero(4));
        if (c.fila == 2 && g.Col() == ColArt::Importe) Escribe(QStringLiteral("50"));
        const QString clave = Clave();
        NuevoGuion();
        guion->RespondeModal(AceptaTotales());
        F2();
        EXPECT_EQ(Mostrados(), QString());
        EXPECT_EQ(Valor(QStringLiteral("SELECT SUM(CANTIDAD) FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = '%1' AND "
                                       "SECUENCIA = %2")
                            .arg(clave)
                            .arg(c.fila))
                      .toDouble(),
                  4);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(clave))
                      .toInt(),
                  2);
    }
}

}  // namespace
