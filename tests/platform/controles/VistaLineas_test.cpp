// A line grid's view repaints, for rows added or taken away, only the rows from the first one
// that moved down; after every change what is on screen is what the view draws afresh, and what
// a plain table view in the same state draws.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDebug>
#include <QScrollBar>
#include <QAbstractTableModel>
#include <QTableView>
#include <QTest>
#include <functional>

#include "common/Pantalla.h"
#include "platform/controles/VistaLineas.h"

namespace {

using pantalla::Asienta;
using pantalla::Dibujado;
using pantalla::EnPantalla;

// Rows of five texts that tell where each row was made.
class FilasDePrueba : public QAbstractTableModel {
public:
    explicit FilasDePrueba(int n) {
        for (int i = 0; i < n; ++i) filas_ << Fila();
    }
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(filas_.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 5; }
    QVariant data(const QModelIndex& i, int rol) const override {
        return rol == Qt::DisplayRole ? QVariant(QStringLiteral("%1 C%2").arg(filas_[i.row()]).arg(i.column())) : QVariant();
    }
    void Inserta(int donde, int cuantas = 1) {
        beginInsertRows({}, donde, donde + cuantas - 1);
        for (int i = 0; i < cuantas; ++i) filas_.insert(donde, Fila());
        endInsertRows();
    }
    void Quita(int donde, int cuantas = 1) {
        beginRemoveRows({}, donde, donde + cuantas - 1);
        filas_.remove(donde, cuantas);
        endRemoveRows();
    }

private:
    QString Fila() { return QStringLiteral("F%1").arg(hechas_++); }
    QStringList filas_;
    int hechas_ = 0;
};

// The view and a plain one side by side in one window, neither with the focus, each on a
// model of its own that gets the same changes; the first row hidden, as a grid's caption row is.
struct ParDeVistas {
    QWidget ventana;
    FilasDePrueba modelo{30};
    VistaLineas& vista = *new VistaLineas(&ventana);
    FilasDePrueba modeloPlano{30};
    QTableView& plana = *new QTableView(&ventana);
    ParDeVistas() {
        int x = 0;
        for (QTableView* v : {static_cast<QTableView*>(&vista), &plana}) {
            v->verticalHeader()->setDefaultSectionSize(20);
            v->setFocusPolicy(Qt::NoFocus);
            v->setGeometry(x, 0, 400, 250);
            x += 410;
        }
        vista.setModel(&modelo);
        plana.setModel(&modeloPlano);
        vista.setRowHidden(0, true);
        plana.setRowHidden(0, true);
        ventana.resize(820, 250);
        ventana.show();
    }
    void Ambos(const std::function<void(FilasDePrueba&, QTableView&)>& f) {
        f(modelo, vista);
        f(modeloPlano, plana);
        Asienta();
    }
};

TEST(VistaLineas, FilasNuevasOQuitadasRepintanDesdeLaPrimeraQueSeMovio) {
    ParDeVistas p;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.ventana));
    ASSERT_TRUE(p.vista.FilasPorSuCuenta());
    QApplication::processEvents();
    pantalla::Pintado pintado(p.vista.viewport());
    const int alto = p.vista.viewport()->height();
    const int ancho = p.vista.viewport()->width();
    // The band from the grid line above y down to the bottom of the viewport.
    auto desde = [&](int y) { return QRegion(0, y - 1, ancho, alto - y + 1); };

    struct Caso {
        const char* nombre;
        std::function<void(FilasDePrueba&, QTableView&)> hace;
        // Where the view may paint; empty: anywhere (a full layout, as the plain view does).
        std::function<QRegion()> permitido;
    } casos[] = {
        {"una fila al final, fuera de la vista",
         [](FilasDePrueba& m, QTableView&) { m.Inserta(m.rowCount()); },
         [] { return QRegion(); }},
        {"una fila en medio", [](FilasDePrueba& m, QTableView&) { m.Inserta(4); },
         [&] { return desde(p.vista.rowViewportPosition(4)); }},
        {"una fila quitada en medio", [](FilasDePrueba& m, QTableView&) { m.Quita(6); },
         [&] { return desde(p.vista.rowViewportPosition(6)); }},
        {"al final de la vista, el cursor en la última fila",
         [](FilasDePrueba& m, QTableView& v) { v.setCurrentIndex(m.index(m.rowCount() - 1, 0)); }, nullptr},
        {"una fila al final, a la vista, y el cursor en ella",
         [](FilasDePrueba& m, QTableView& v) {
             m.Inserta(m.rowCount());
             v.setCurrentIndex(m.index(m.rowCount() - 1, 0));
         },
         // The view scrolls one row: the rows above keep their pixels, moved up.
         [&] { return desde(alto - 2 * 20 - 1); }},
        {"la última fila quitada", [](FilasDePrueba& m, QTableView&) { m.Quita(m.rowCount() - 1); }, nullptr},
        {"filas quitadas arriba de la vista", [](FilasDePrueba& m, QTableView&) { m.Quita(0, 3); }, nullptr},
        {"una columna más ancha", [](FilasDePrueba&, QTableView& v) { v.setColumnWidth(1, 150); }, nullptr},
        {"todas las filas quitadas", [](FilasDePrueba& m, QTableView&) { m.Quita(0, m.rowCount()); }, nullptr},
        {"filas nuevas en la vista vacía",
         [](FilasDePrueba& m, QTableView&) { m.Inserta(0, 3); },
         nullptr},
    };
    for (const Caso& c : casos) {
        pintado.Toma();
        p.Ambos(c.hace);
        const QRegion hecho = pintado.Toma();
        if (c.permitido)
            EXPECT_TRUE((hecho - c.permitido()).isEmpty())
                << c.nombre << ": painted beyond the rows that moved, " << qPrintable(QDebug::toString(hecho));
        // (the plain view shows what it draws: the comparison itself is sound)
        EXPECT_EQ(EnPantalla(&p.plana), Dibujado(&p.plana)) << c.nombre;
        EXPECT_EQ(EnPantalla(&p.vista), Dibujado(&p.vista)) << c.nombre << ": the screen shows something stale";
        EXPECT_EQ(Dibujado(&p.vista), Dibujado(&p.plana)) << c.nombre << ": laid out unlike a plain view";
        EXPECT_EQ(p.vista.verticalScrollBar()->value(), p.plana.verticalScrollBar()->value()) << c.nombre;
        EXPECT_EQ(p.vista.verticalScrollBar()->maximum(), p.plana.verticalScrollBar()->maximum()) << c.nombre;
    }
}

// Rows added while the view is hidden are laid out as the plain view lays them out once shown.
TEST(VistaLineas, FilasMientrasNoSeMuestra) {
    ParDeVistas p;
    p.vista.hide();
    p.plana.hide();
    p.Ambos([](FilasDePrueba& m, QTableView&) { m.Inserta(10, 12); });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.ventana));
    p.vista.show();
    p.plana.show();
    p.Ambos([](FilasDePrueba& m, QTableView& v) { v.setCurrentIndex(m.index(m.rowCount() - 1, 2)); });
    EXPECT_EQ(Dibujado(&p.vista), Dibujado(&p.plana));
    EXPECT_EQ(EnPantalla(&p.vista), Dibujado(&p.vista));
}

}  // namespace
