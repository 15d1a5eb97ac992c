// A grid's column header keeps its size hint across rows gained or lost, and measures again
// whatever it is made of changes: after every step it gives what a plain header gives.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <functional>

#include "platform/controles/CabeceraGrilla.h"

namespace {

// Applies a list of changes to one model watched by both a table view with the tested header and a
// separate plain QHeaderView, and compares the two size hints after each. Medidas() counts the
// measures taken, so the test can also tell a kept hint from one measured again. The steps share
// the model and both headers and run in order, each starting from what the one before left.
TEST(CabeceraGrilla, GuardaLaMedidaMientrasNoCambiaNadaDeLoQueLaForma) {
    QStandardItemModel modelo(3, 4);
    for (int c = 0; c < 4; ++c) modelo.setHorizontalHeaderItem(c, new QStandardItem(QStringLiteral("Col %1").arg(c)));
    QTableView vista;
    auto* cabecera = new CabeceraGrilla(Qt::Horizontal, &vista);
    vista.setHorizontalHeader(cabecera);
    vista.setModel(&modelo);
    QHeaderView plana(Qt::Horizontal);
    plana.setModel(&modelo);
    vista.show();
    // This first call also leaves a kept hint, which the first step, one that expects no new
    // measure, relies on.
    ASSERT_EQ(cabecera->sizeHint(), plana.sizeHint());

    struct Paso {
        const char* nombre;
        std::function<void()> hace;
        bool mide;  // a new measure is due
    } pasos[] = {
        {"filas nuevas al final", [&] { modelo.insertRows(3, 5); }, false},
        {"filas quitadas", [&] { modelo.removeRows(1, 2); }, false},
        {"un dato de una celda", [&] { modelo.setData(modelo.index(1, 1), QStringLiteral("texto largo de celda")); }, false},
        {"un titulo de dos renglones", [&] { modelo.horizontalHeaderItem(2)->setText(QStringLiteral("Uno\nDos")); }, true},
        {"la columna alta se oculta",
         [&] {
             // Hidden sections belong to each header, not to the model, so plana is told apart.
             // Column 2 holds the two-line title from the step before.
             vista.setColumnHidden(2, true);
             plana.setSectionHidden(2, true);
         },
         true},
        {"la columna alta vuelve",
         [&] {
             vista.setColumnHidden(2, false);
             plana.setSectionHidden(2, false);
         },
         true},
        {"una columna nueva", [&] { modelo.insertColumns(4, 1); }, true},
        {"una letra mayor",
         [&] {
             QFont f = cabecera->font();
             f.setPointSize(f.pointSize() + 8);
             cabecera->setFont(f);
             plana.setFont(f);
         },
         true},
        {"modelo reiniciado",
         [&] {
             modelo.clear();
             modelo.setColumnCount(2);
             modelo.setHorizontalHeaderItem(0, new QStandardItem(QStringLiteral("A\nB\nC")));
         },
         true},
    };
    for (const Paso& p : pasos) {
        // Taken before the next sizeHint() call, so a step with mide false fails if either that
        // call or the one after the change measures.
        const int antes = cabecera->Medidas();
        const QSize guardada = cabecera->sizeHint();
        p.hace();
        const QSize ahora = cabecera->sizeHint();
        EXPECT_EQ(ahora, plana.sizeHint()) << p.nombre;
        if (p.mide)
            EXPECT_GT(cabecera->Medidas(), antes) << p.nombre;
        else
            EXPECT_EQ(cabecera->Medidas(), antes) << p.nombre << " " << guardada.height();
    }
}

}  // namespace
