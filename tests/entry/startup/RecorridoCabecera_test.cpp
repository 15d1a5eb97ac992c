// The clerk's first keys on the header, pressed for real on the offscreen window of each demo
// desk: Enter on the type list reaches the account, Tab crosses only the boxes open in header
// entry, in the order they are shown, and no box is refused on the way; F5 on the account opens
// the customer list with the cursor in its search box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTest>

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "entry/startup/VentanaDePrueba.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/ModeloConsulta.h"
#include "platform/controles/Controles.h"
#include "platform/utilidades/Utilidades.h"

namespace {

class RecorridoCabecera : public VentanaConTeclado {
protected:
    // The desk of a mode word, shown and active, the focus where the reset leaves it.
    FrmMvVentas& Escritorio(const char* palabra, bool impresoraFiscal) {
        ImpresoraFiscal(impresoraFiscal);
        Abre(QStringLiteral("@ParametroAdicional=") + QLatin1String(palabra) + QStringLiteral(";"));
        Muestra();
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        return *ventana;
    }
    // The type chosen in the list with the arrows, as the clerk does.
    void EligeTipo(const QString& codigo) {
        FrmMvVentas& f = *ventana;
        const int destino = f.Modos().ObtieneIndexTC(codigo);
        ASSERT_TRUE(f.Controles().CmbTC->hasFocus());
        while (f.Controles().CmbTC->currentIndex() < destino) Tecla(Qt::Key_Down);
        while (f.Controles().CmbTC->currentIndex() > destino) Tecla(Qt::Key_Up);
        ASSERT_EQ(ModosVentana::CodigoDeEntrada(f.Controles().CmbTC->currentText()).trimmed(), codigo);
    }
    // The data field of the header box that has the focus; "CmbTC" for the type list.
    QString Foco() const {
        QWidget* w = QApplication::focusWidget();
        if (w == ventana->Controles().CmbTC) return QStringLiteral("CmbTC");
        if (auto* caja = qobject_cast<QLineEdit*>(w); caja && ventana->Controles().txtfields.contains(caja))
            return controles::DataField(caja);
        return w ? QStringLiteral("(") + w->objectName() + QLatin1Char(')') : QStringLiteral("(nada)");
    }
};

// Header entry of each demo desk and type, with and without the rights that open boxes: Enter on
// the type list goes to the account; Tab from there visits the account, the number's boxes where
// the type's number is typed, the applied-document boxes (types other than "FC"), the sale
// condition by its right, the price class by its setting and the list by its right, in the
// header's design order, and comes back to the
// type list; Shift+Tab from the account goes back to the type list. Nothing is refused on the way.
TEST_F(RecorridoCabecera, TabYEnterEnLaCabeceraDeCadaTipo) {
    struct Caso {
        const char* palabra;
        bool fiscal;
        const char* tipo;
        bool derechos;  // sale condition, price class and price list open to the user
        bool aMano;     // the document's number typed by the clerk: its three boxes open
    };
    const Caso casos[] = {
        {"", false, "NP", false, false}, {"", false, "NP", true, false},  {"", false, "PR", false, true},
        {"", true, "TK", false, false},  {"", true, "TKFC", true, false}, {"SoloRemitos", false, "RM", false, false},
    };
    // The header's design order (the boxes a right or type may open).
    const QStringList disenio = {QStringLiteral("CUENTA"),      QStringLiteral("SUCURSAL"),
                                 QStringLiteral("NUMERO"),      QStringLiteral("LETRA"),       QStringLiteral("AP_SUCURSAL"), QStringLiteral("AP_NUMERO"),
                                 QStringLiteral("AP_LETRA"),    QStringLiteral("IDCOND_CPRA_VTA"),
                                 QStringLiteral("CLASEPR"),     QStringLiteral("IDLISTA")};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.palabra) + " " + c.tipo + (c.derechos ? " con derechos" : ""));
        FrmMvVentas& f = Escritorio(c.palabra, c.fiscal);
        ASSERT_TRUE(f.Controles().CmbTC->hasFocus()) << Foco().toStdString();
        EligeTipo(QString::fromLatin1(c.tipo));
        // The rights as the type change reapplies them.
        gVModificaCPrecio = c.derechos;
        f.carga.mModificaListaPrecios = c.derechos;
        Ejecuta(QStringLiteral("UPDATE TA_USUARIOS SET CONDICIONVENTA = %1").arg(c.derechos ? 1 : 0));
        f.Cabecera().DetalleOn(false);
        const bool condicion = f.Usuario().UsuarioModificaCondicionVenta(gDB().gUsuario);
        ASSERT_EQ(condicion, c.derechos);

        QStringList esperado;
        for (const QString& campo : disenio) {
            const bool numero = campo == u"SUCURSAL" || campo == u"NUMERO" || campo == u"LETRA";
            const bool abierta = campo == u"CUENTA" || (numero && c.aMano) || (campo.startsWith(u"AP_") && f.FNTC() != u"FC") ||
                                 (campo == u"IDCOND_CPRA_VTA" && condicion) || (campo == u"CLASEPR" && gVModificaCPrecio) ||
                                 (campo == u"IDLISTA" && f.carga.mModificaListaPrecios && f.Cabecera().Caja(campo)->isVisible());
            if (abierta) esperado << campo;
        }

        Tecla(Qt::Key_Return);
        EXPECT_EQ(Foco(), "CUENTA");
        // The account prefix, selected on arrival, is deleted: leaving the box with it would
        // accept the account it completes to and open line entry.
        Tecla(Qt::Key_Backspace);
        ASSERT_TRUE(f.Cabecera().TextoCaja(QStringLiteral("CUENTA")).isEmpty());
        QStringList visitadas{Foco()};
        for (int i = 0; i < 60 && Foco() != u"CmbTC"; ++i) {
            Tecla(Qt::Key_Tab);
            const QString foco = Foco();
            if (!foco.startsWith(u'(') && foco != u"CmbTC") visitadas << foco;
        }
        EXPECT_EQ(Foco(), "CmbTC");
        EXPECT_EQ(visitadas, esperado);
        Tecla(Qt::Key_Tab);
        EXPECT_EQ(Foco(), "CUENTA");
        Tecla(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(Foco(), "CmbTC");
        EXPECT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" | ").toStdString();
        ventana.reset();
    }
    ImpresoraFiscal(false);
}

// Each entry of the type list, reached with the arrows on the order desk with a fiscal printer
// and on the delivery-note desk, is shown whole in the closed list: its caption and its code
// ("Ticket Factura" ... "TKFC"), none cut at the box's edge.
TEST_F(RecorridoCabecera, CadaTipoSeVeEnteroConSuCodigo) {
    const struct {
        const char* palabra;
        bool fiscal;
    } casos[] = {{"", true}, {"SoloRemitos", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.palabra);
        FrmMvVentas& f = Escritorio(c.palabra, c.fiscal);
        ASSERT_TRUE(f.Controles().CmbTC->hasFocus()) << Foco().toStdString();
        while (f.Controles().CmbTC->currentIndex() > 0) Tecla(Qt::Key_Up);
        QStringList vistos;
        for (int i = 0; i < f.Controles().CmbTC->count(); ++i) {
            if (i > 0) Tecla(Qt::Key_Down);
            ASSERT_EQ(f.Controles().CmbTC->currentIndex(), i);
            const QString texto = f.Controles().CmbTC->currentText();
            vistos << ModosVentana::CodigoDeEntrada(texto);
            QStyleOptionComboBox opcion;
            opcion.initFrom(f.Controles().CmbTC);
            opcion.editable = false;
            opcion.frame = true;
            opcion.currentText = texto;
            const QRect campo =
                f.Controles().CmbTC->style()->subControlRect(QStyle::CC_ComboBox, &opcion, QStyle::SC_ComboBoxEditField, f.Controles().CmbTC);
            EXPECT_GE(campo.width(), f.Controles().CmbTC->fontMetrics().horizontalAdvance(texto) + 4)
                << texto.toStdString() << " in " << f.Controles().CmbTC->width();
        }
        if (c.fiscal) EXPECT_TRUE(vistos.contains(QStringLiteral("TKFC"))) << vistos.join(u',').toStdString();
        ventana.reset();
    }
    ImpresoraFiscal(false);
}

// Header entry on a desk that starts with its number: the boxes crossed empty with Tab and
// Shift+Tab are not refused (a refusal of the sale condition came from leaving it empty); a value
// typed and left by Tab is still checked, the box named by its caption.
TEST_F(RecorridoCabecera, CajasCruzadasVaciasNoSeRechazan) {
    FrmMvVentas& f = Escritorio("", false);
    Ejecuta(QStringLiteral("UPDATE TA_USUARIOS SET CONDICIONVENTA = 1"));
    f.Cabecera().DetalleOn(false);
    f.Cabecera().FijaCaja(QStringLiteral("NUMERO"), QStringLiteral("00000001"));
    // From the first box after the account (leaving the account would accept its prefix).
    f.Cabecera().Caja(QStringLiteral("AP_SUCURSAL"))->setFocus();
    QApplication::processEvents();
    QStringList cruzadas;
    for (int i = 0; i < 60 && Foco() != u"CmbTC"; ++i) {
        Tecla(Qt::Key_Tab);
        cruzadas << Foco();
    }
    EXPECT_TRUE(cruzadas.contains(QStringLiteral("IDCOND_CPRA_VTA"))) << cruzadas.join(",").toStdString();
    Tecla(Qt::Key_Tab);
    ASSERT_EQ(Foco(), "CUENTA");
    f.Cabecera().Caja(QStringLiteral("IDLISTA"))->setFocus();
    for (int i = 0; i < 60 && Foco() != u"CUENTA"; ++i) Tecla(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(Foco(), "CUENTA");
    EXPECT_FALSE(f.Cabecera().TextoCaja(QStringLiteral("NUMERO")).trimmed().isEmpty());
    EXPECT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" | ").toStdString();
    QLineEdit* condicion = f.Cabecera().Caja(QStringLiteral("IDCOND_CPRA_VTA"));
    condicion->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(condicion, QStringLiteral("99"));
    Tecla(Qt::Key_Tab);
    EXPECT_EQ(guion->textos(), QStringList{"El campo Seleccionado para la Tabla Cond. Venta no existe"});
}

// F5 on the account: the customer list opens with the cursor in its first search box, so what
// is typed goes into a search box. In the box over the code column (reached with Tab) part of a
// code, in any case, selects the first customer whose code starts with it and Enter takes that
// customer into the account box. A text no code starts with leaves no row chosen: Enter closes
// the list and the account box keeps what it had.
TEST_F(RecorridoCabecera, ConsultaDeClientesPorTeclado) {
    struct Caso {
        const char* tecleado;
        const char* elegido;  // the row selected after typing; null: none
    };
    // The list is in the order of the customers' names: the first code starting with "CLI0000"
    // in that order is the grocer's.
    const Caso casos[] = {{"cli0000", "CLI00002"}, {"CLI00001", "CLI00001"}, {"cli00003", "CLI00003"}, {"ZZZ", nullptr}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado);
        FrmMvVentas& f = Escritorio("", false);
        Tecla(Qt::Key_Return);
        ASSERT_EQ(Foco(), "CUENTA");
        const QString antes = f.Cabecera().TextoCaja(QStringLiteral("CUENTA"));
        QString primera, seleccionada;
        bool abierta = false;
        guion->RespondeModal([&](QDialog& d) {
            auto* v = qobject_cast<Lib_FrmCons3*>(&d);
            if (!v) return int(QDialog::Rejected);
            abierta = true;
            d.show();
            d.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            // The search box (a combo box) or its text line.
            const auto caja = [] {
                QWidget* w = QApplication::focusWidget();
                if (w && qobject_cast<QComboBox*>(w->parentWidget())) w = w->parentWidget();
                return w ? w->objectName() : QString();
            };
            primera = caja();
            const int col = v->IndiceColumna(QStringLiteral("CODIGO"));
            const QString destino = QStringLiteral("CmbSearch_%1").arg(col - 1);
            for (int i = 0; i < 80 && caja() != destino; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(caja(), destino);
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.tecleado));
            EXPECT_EQ(v->CajaHecha(col - 1)->currentText(), QString::fromLatin1(c.tecleado));
            const int fila = v->FilaActual();
            if (fila >= 0 && col > 0) seleccionada = v->Modelo()->Texto(fila, col - 1).trimmed();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            return d.result();
        });
        Tecla(Qt::Key_F5);
        ASSERT_TRUE(abierta);
        EXPECT_EQ(primera, "CmbSearch_0");
        if (c.elegido) {
            EXPECT_EQ(seleccionada, QLatin1String(c.elegido));
            EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("CUENTA")).trimmed(), QLatin1String(c.elegido));
        } else {
            EXPECT_TRUE(seleccionada.isEmpty()) << seleccionada.toStdString();
            EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("CUENTA")), antes);
        }
        ventana.reset();
    }
}

}  // namespace
