// The three ways a cell of the article grid is accepted: Enter in its editor, a click on
// another cell while the editor is open, the focus going to another control. The same typed
// text gives the same cell, the same line total and the same messages whichever way is taken.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "access/Sesion.h"
#include "entry/startup/VentanaDePrueba.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/Currency.h"
#include "platform/utilidades/Utilidades.h"

namespace {

enum class Puerta { Enter, OtraCelda, OtroControl };

const char* Nombre(Puerta p) {
    return p == Puerta::Enter ? "Enter" : p == Puerta::OtraCelda ? "clic en otra celda" : "foco en otro control";
}

class AceptacionCelda : public VentanaConTeclado {
protected:
    // The window with the demo customer accepted, on the article tab, with a line of ART0001
    // for 2 units at its list price; the price may be changed and any discount given.
    void AbreConLinea() {
        AbreConCliente();
        ventana->Controles().SSTab1->setCurrentIndex(1);
        Articulos().SetRow(1);
        Articulos().SetCol(ColArt::Codigo);
        ventana->Controles().VistaGrid2->setFocus();
        QApplication::processEvents();
        Escribe(QStringLiteral("ART0001"));
        Escribe(QStringLiteral("2"));
        ASSERT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" / ").toStdString();
        ASSERT_EQ(A(1, ColArt::Cantidad), "2,00");
    }
    void AbreConCliente() {
        Abre();
        Muestra();
        QLineEdit* cuenta = ventana->Cabecera().Caja(QStringLiteral("CUENTA"));
        cuenta->setFocus();
        QTest::keyClicks(cuenta, QStringLiteral("CLI00001"));
        QTest::keyClick(cuenta, Qt::Key_Return);
        QApplication::processEvents();
        ventana->Cabecera().DetalleOn(true);
        ConDerechosDePrecio();
        ventana->documento.mModificaPrecio = true;
        Ajuste(QStringLiteral("MaxDto"), QStringLiteral("100"));
        gMaxDto = Currency::DesdeEntero(100);
        gDtoMaximoCliente = Currency{};
        gDtoMaximoVendedor = Currency{};
    }
    FlexGrid& Articulos() { return *ventana->Controles().MSFlexGrid2; }
    QString A(int fila, int col) { return Articulos().TextMatrix(fila, col); }
    Currency Importe(int fila, int col) { return Utilidades::ValorMoneda(A(fila, col)); }

    // Opens the editor on the cell by typing the text's first key on the grid, types the rest
    // into the editor and leaves it by the door.
    void Acepta(int fila, int col, const QString& texto, Puerta puerta) {
        FrmMvVentas& f = *ventana;
        Articulos().SetRow(fila);
        Articulos().SetCol(col);
        f.Controles().VistaGrid2->setFocus();
        QApplication::processEvents();
        Teclas(f.Controles().VistaGrid2, texto.left(1));
        ASSERT_TRUE(f.Controles().txtEdit2->isVisible());
        ASSERT_TRUE(f.Controles().txtEdit2->hasFocus());
        Teclas(f.Controles().txtEdit2, texto.mid(1));
        ASSERT_EQ(f.Controles().txtEdit2->text(), texto);
        switch (puerta) {
            case Puerta::Enter:
                QTest::keyClick(f.Controles().txtEdit2, Qt::Key_Return);
                break;
            case Puerta::OtraCelda:
                QTest::mouseClick(f.Controles().VistaGrid2->viewport(), Qt::LeftButton, {},
                                  f.Controles().VistaGrid2->visualRect(Articulos().index(fila, ColArt::Descripcion)).center());
                break;
            case Puerta::OtroControl:
                f.Controles().ChkUltimosDiez->setFocus(Qt::MouseFocusReason);
                break;
        }
        QApplication::processEvents();
    }
};

TEST_F(AceptacionCelda, MismoResultadoPorLasTresPuertas) {
    const QString aviso = QStringLiteral(" admite solo números y operaciones (EJ: 7+3 * 5 )");
    struct Caso {
        const char* nombre;
        int col;
        QString texto;
        QString celda;          // the cell's text afterwards; empty: as it was
        double cantidad;        // the line's quantity and price afterwards (0: the list price)
        double precio;
        QString mensaje;        // the one message shown, if any
    };
    const Caso casos[] = {
        {"cuenta en la cantidad", ColArt::Cantidad, "7+3", "10,00", 10, 0, {}},
        {"cuenta en el precio", ColArt::Importe, "2*1,5", "3,00", 2, 3, {}},
        {"número en la cantidad", ColArt::Cantidad, "4", "4,00", 4, 0, {}},
        {"letras en la cantidad", ColArt::Cantidad, "2x3", {}, 2, 0, QStringLiteral("El Campo: Cantidad") + aviso},
        {"cuenta rota en el precio", ColArt::Importe, "2+*", {}, 2, 0, QStringLiteral("El Campo: ArtImporte") + aviso},
    };
    for (const Caso& c : casos) {
        QMap<Puerta, QString> totalDocumento;
        for (Puerta puerta : {Puerta::Enter, Puerta::OtraCelda, Puerta::OtroControl}) {
            SCOPED_TRACE(std::string(c.nombre) + " / " + Nombre(puerta));
            AbreConLinea();
            if (HasFatalFailure()) return;
            const QString antes = A(1, c.col);
            const Currency lista = Importe(1, ColArt::Importe);
            ASSERT_GT(lista, Currency{});
            Acepta(1, c.col, c.texto, puerta);
            if (HasFatalFailure()) return;
            EXPECT_EQ(A(1, c.col), c.celda.isEmpty() ? antes : c.celda);
            const Currency precio = c.precio == 0 ? lista : Currency::DesdeDouble(c.precio);
            EXPECT_EQ(Importe(1, ColArt::Total), precio * c.cantidad);
            EXPECT_EQ(guion->textos(), c.mensaje.isEmpty() ? QStringList{} : QStringList{c.mensaje});
            EXPECT_EQ(guion->mostrados().size(), c.mensaje.isEmpty() ? 0 : 1);
            // Refused by Enter the editor stays on the text; a cell or the focus left closes it.
            const bool abierto = !c.mensaje.isEmpty() && puerta == Puerta::Enter;
            EXPECT_EQ(ventana->Controles().txtEdit2->isVisible(), abierto);
            if (abierto) EXPECT_EQ(ventana->Controles().txtEdit2->text(), c.texto);
            totalDocumento[puerta] = ventana->Controles().LblTotal->text();
            ventana.reset();
            guion.reset();
            guion = std::make_unique<dlg::Guion>();
        }
        EXPECT_EQ(totalDocumento[Puerta::OtraCelda], totalDocumento[Puerta::Enter]) << c.nombre;
        EXPECT_EQ(totalDocumento[Puerta::OtroControl], totalDocumento[Puerta::Enter]) << c.nombre;
    }
}

// On screen the message box takes the focus from the editor while the refusal is shown: that
// loss of focus, or the click that left the cell, is not a second acceptance of the same text.
TEST_F(AceptacionCelda, ElAvisoQueTomaElFocoSeMuestraUnaVez) {
    // Every box shown is counted and closed once it has the focus.
    class CierraAvisos : public QObject {
    public:
        int mostrados = 0;
        QStringList textos;

    protected:
        bool eventFilter(QObject* o, QEvent* e) override {
            auto* w = qobject_cast<QWidget*>(o);
            auto* caja = w ? qobject_cast<QMessageBox*>(w->window()) : nullptr;
            if (e->type() == QEvent::FocusIn && caja && !vistos_.contains(caja)) {
                vistos_ << caja;
                ++mostrados;
                textos << caja->text();
                QTimer::singleShot(0, caja, [caja] { caja->reject(); });
            }
            return false;
        }

    private:
        QList<QPointer<QMessageBox>> vistos_;
    };
    for (Puerta puerta : {Puerta::Enter, Puerta::OtraCelda, Puerta::OtroControl}) {
        SCOPED_TRACE(Nombre(puerta));
        AbreConLinea();
        if (HasFatalFailure()) return;
        const Currency total = Importe(1, ColArt::Total);
        guion.reset();  // real message boxes
        CierraAvisos avisos;
        qApp->installEventFilter(&avisos);
        Acepta(1, ColArt::Cantidad, QStringLiteral("2x3"), puerta);
        QApplication::processEvents();
        qApp->removeEventFilter(&avisos);
        guion = std::make_unique<dlg::Guion>();
        if (HasFatalFailure()) return;
        EXPECT_EQ(avisos.mostrados, 1) << avisos.textos.join(" / ").toStdString();
        EXPECT_EQ(A(1, ColArt::Cantidad), "2,00");
        EXPECT_EQ(Importe(1, ColArt::Total), total);
        EXPECT_EQ(ventana->Controles().txtEdit2->isVisible(), puerta == Puerta::Enter);
        ventana.reset();
    }
}

// A concept line loaded from a pending item (its origin in the hidden column) keeps its cell
// when the editor loses the focus; a line typed in takes the text.
TEST_F(AceptacionCelda, ConceptoDeUnPendienteConservaSuCeldaAlPerderElFoco) {
    struct Caso {
        const char* origen;
        const char* celda;
    } casos[] = {{"", "Flete"}, {"B0001", ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.origen);
        AbreConCliente();
        FrmMvVentas& f = *ventana;
        FlexGrid& g = *f.Controles().MSFlexGrid3;
        f.Controles().SSTab1->setCurrentIndex(2);
        g.SetRow(1);
        g.SetCol(ColOtro::Detalle);
        f.Controles().VistaGrid3->setFocus();
        QApplication::processEvents();
        Teclas(f.Controles().VistaGrid3, QStringLiteral("F"));
        ASSERT_TRUE(f.Controles().txtEdit3->hasFocus());
        Teclas(f.Controles().txtEdit3, QStringLiteral("lete"));
        // The pending items' loader fills the line meanwhile.
        g.SetTextMatrix(1, ColOtro::IdBono, QString::fromLatin1(c.origen));
        f.Controles().ChkUltimosDiez->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(g.TextMatrix(1, ColOtro::Detalle), QString::fromLatin1(c.celda));
        EXPECT_FALSE(f.Controles().txtEdit3->isVisible());
        EXPECT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" / ").toStdString();
        ventana.reset();
    }
}

}  // namespace
