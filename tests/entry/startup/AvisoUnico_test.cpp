// Each refusal of the article grid and of the header shows one real message box, and the focus
// comes back where the clerk corrects the value: the editor on the refused cell with the text
// typed, or the refused box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "entry/lineas/EdicionVentana.h"
#include "access/Sesion.h"
#include "entry/startup/VentanaDePrueba.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/controles/Controles.h"

namespace {

// Every message box shown is counted, its text kept, and closed once it has the focus.
class CuentaAvisos : public QObject {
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

class AvisoUnico : public VentanaConTeclado {
protected:
    // The demo customer accepted by keys, line entry on the article grid's first row.
    void AbreConCliente() {
        Abre();
        Muestra();
        ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        ConDerechosDePrecio();
        QLineEdit* cuenta = ventana->Cabecera().Caja(QStringLiteral("CUENTA"));
        cuenta->setFocus();
        cuenta->clear();
        QTest::keyClicks(cuenta, QStringLiteral("CLI00001"));
        QTest::keyClick(cuenta, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" / ").toStdString();
        // Shift+Enter: the next detail tab with its grid, until the articles, as the clerk goes
        // to the lines.
        for (int i = 0; i < 4 && !(ventana->Controles().SSTab1->currentIndex() == 1 && ventana->Controles().VistaGrid2->hasFocus()); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
            QApplication::processEvents();
        }
        ASSERT_EQ(ventana->Controles().SSTab1->currentIndex(), 1);
        ASSERT_TRUE(ventana->Controles().VistaGrid2->hasFocus());
    }
    // Keys to whatever has the focus, as a keyboard sends them.
    static void Escribe(const QString& texto) {
        for (const QChar c : texto) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            QApplication::processEvents();
        }
    }
    static void Enter() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        QApplication::processEvents();
    }
};

// Each grid refusal: one box, the cell unchanged, the editor open over the refused cell with the
// typed text and the focus.
TEST_F(AvisoUnico, RechazosDeLaGrillaUnaVez) {
    // An unknown code is refused only without the automatic creation the demo has.
    Ajuste(QStringLiteral("ArticulosPermitealtaAutomatica"), QStringLiteral("NO"));
    struct Caso {
        const char* nombre;
        const char* previo;  // a code accepted first, so the refused cell is the quantity
        const char* texto;
        const char* mensaje;  // the one message
        const char* celda;    // the refused cell afterwards; null: as it was
    };
    const Caso casos[] = {
        {"codigo desconocido", nullptr, "XYZ999", "Codigo Inexistente", nullptr},
        // The found article's code is written to its cell before the suspension refuses it.
        {"articulo suspendido", nullptr, "ART0050",
         "El Código ART0050 Informado se encuentra suspendido, para utilizarlo debe habilitarlo desde Maestro de Articulos",
         "ART0050"},
        {"letras en la cantidad", "ART0001", "abc", "El Campo: Cantidad admite solo números y operaciones (EJ: 7+3 * 5 )",
         nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        AbreConCliente();
        if (HasFatalFailure()) return;
        FrmMvVentas& f = *ventana;
        FlexGrid& g = *f.Controles().MSFlexGrid2;
        if (c.previo) {
            Escribe(QString::fromLatin1(c.previo));
            Enter();
            ASSERT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" / ").toStdString();
        }
        const int fila = g.Row(), col = g.Col();
        const QString antes = g.TextMatrix(fila, col);
        guion.reset();  // real message boxes
        CuentaAvisos avisos;
        qApp->installEventFilter(&avisos);
        Escribe(QString::fromLatin1(c.texto));
        // The editor shows what was typed, key for key.
        EXPECT_EQ(f.Controles().txtEdit2->text(), QString::fromLatin1(c.texto));
        Enter();
        QApplication::processEvents();
        qApp->removeEventFilter(&avisos);
        guion = std::make_unique<dlg::Guion>();
        EXPECT_EQ(avisos.mostrados, 1) << avisos.textos.join(" / ").toStdString();
        EXPECT_EQ(avisos.textos.value(0), QString::fromUtf8(c.mensaje));
        EXPECT_EQ(g.TextMatrix(fila, col), c.celda ? QString::fromLatin1(c.celda) : antes);
        EXPECT_EQ(g.Row(), fila);
        EXPECT_EQ(g.Col(), col);
        EXPECT_TRUE(f.Controles().txtEdit2->isVisible());
        // The window's focus, which it gives back as the box closes.
        EXPECT_EQ(f.focusWidget(), f.Controles().txtEdit2);
        EXPECT_EQ(f.Controles().txtEdit2->text(), QString::fromLatin1(c.texto));
        ventana.reset();
    }
}

// Each header refusal: one box, the focus back in the refused box.
TEST_F(AvisoUnico, RechazosDeLaCabeceraUnaVez) {
    struct Caso {
        const char* campo;
        const char* texto;
    };
    const Caso casos[] = {{"IDCOND_CPRA_VTA", "99"}, {"IdVendedor", "999"}, {"Fecha", "32/13/2026"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        AbreConCliente();
        if (HasFatalFailure()) return;
        FrmMvVentas& f = *ventana;
        QLineEdit* caja = f.Cabecera().Caja(QString::fromLatin1(c.campo));
        ASSERT_TRUE(caja->isEnabled());
        caja->setFocus();
        QApplication::processEvents();
        caja->selectAll();
        guion.reset();
        CuentaAvisos avisos;
        qApp->installEventFilter(&avisos);
        Escribe(QString::fromLatin1(c.texto));
        Enter();
        QApplication::processEvents();
        qApp->removeEventFilter(&avisos);
        guion = std::make_unique<dlg::Guion>();
        EXPECT_EQ(avisos.mostrados, 1) << avisos.textos.join(" / ").toStdString();
        EXPECT_EQ(f.focusWidget(), caja) << (f.focusWidget() ? f.focusWidget()->objectName().toStdString() : std::string());
        ventana.reset();
    }
}

// Esc in line entry asks "¿Realmente desea abandonar la carga de datos?"; the box closed with No
// leaves the document and gives the focus back to the cell the clerk was on, with its text.
TEST_F(AvisoUnico, NoAAbandonarVuelveALaCelda) {
    struct Caso {
        const char* nombre;
        const char* tecleado;  // typed into the cell before Esc; null: the editor closed
    };
    const Caso casos[] = {{"celda sin editar", nullptr}, {"celda en edicion", "AR"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        AbreConCliente();
        if (HasFatalFailure()) return;
        FrmMvVentas& f = *ventana;
        FlexGrid& g = *f.Controles().MSFlexGrid2;
        Escribe(QStringLiteral("ART0001"));
        Enter();
        ASSERT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" / ").toStdString();
        if (c.tecleado) Escribe(QString::fromLatin1(c.tecleado));
        const int fila = g.Row(), col = g.Col();
        guion.reset();
        CuentaAvisos avisos;
        qApp->installEventFilter(&avisos);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QApplication::processEvents();
        QApplication::processEvents();
        qApp->removeEventFilter(&avisos);
        guion = std::make_unique<dlg::Guion>();
        EXPECT_EQ(avisos.textos, QStringList{QStringLiteral("¿Realmente desea abandonar la carga de datos?")});
        EXPECT_TRUE(f.Edicion().HayArticulos());
        EXPECT_EQ(g.Row(), fila);
        EXPECT_EQ(g.Col(), col);
        QWidget* foco = f.focusWidget();
        EXPECT_TRUE(foco == f.Controles().VistaGrid2 || foco == f.Controles().txtEdit2) << (foco ? foco->objectName().toStdString() : std::string());
        if (c.tecleado && foco == f.Controles().txtEdit2) EXPECT_EQ(f.Controles().txtEdit2->text(), QString::fromLatin1(c.tecleado));
        ventana.reset();
    }
}

}  // namespace
