// The line grid's cells drawn from a kept text layout look, pixel for pixel, as the plain
// delegate draws them: aligned every way, coloured, selected, with the focus, in another font,
// with texts cut short or on several lines, wrapped or not, enabled or not.
#include <gtest/gtest.h>

#include <QAbstractTableModel>
#include <QFont>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTest>
#include <functional>

#include "common/Pantalla.h"
#include "platform/controles/TextoDeCeldas.h"

namespace {

// One cell per case: its text and what it asks for its look.
struct Celda {
    const char* nombre;
    QString texto;
    Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter;
    // A value left unset is an invalid QVariant, which the model hands on as it is, so that cell
    // takes the view's own colours and font, as if the role were not answered.
    QVariant color, fondo, letra;
};

// Only the middle column carries the cases; the outer two hold plain "row column" texts with no
// look of their own, "3 2" for row 3, column 2.
class Celdas : public QAbstractTableModel {
public:
    QList<Celda> celdas;
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(celdas.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 3; }
    // The row is not checked: an invalid index must not reach this, since its row of -1 would fall
    // outside the list.
    QVariant data(const QModelIndex& i, int rol) const override {
        const Celda& c = celdas[i.row()];
        switch (rol) {
            case Qt::DisplayRole:
                return i.column() == 1 ? c.texto : QStringLiteral("%1 %2").arg(i.row()).arg(i.column());
            case Qt::TextAlignmentRole: return i.column() == 1 ? QVariant(int(c.alineacion)) : QVariant();
            case Qt::ForegroundRole: return i.column() == 1 ? c.color : QVariant();
            case Qt::BackgroundRole: return i.column() == 1 ? c.fondo : QVariant();
            case Qt::FontRole: return i.column() == 1 ? c.letra : QVariant();
            default: return {};
        }
    }
};

QFont Grande() {
    QFont f;
    f.setPointSize(f.pointSize() + 5);
    f.setBold(true);
    return f;
}

TEST(TextoDeCeldas, CadaCeldaComoLaDibujaElDelegadoComun) {
    Celdas modelo;
    // Filled before the views take the model, because the list changes without any signal to them.
    // The last case repeats the first one's text and look in another row.
    modelo.celdas = {
        {"a la izquierda", QStringLiteral("TORNILLO AUTOPERFORANTE 3/16")},
        {"a la derecha", QStringLiteral("1.234,50"), Qt::AlignRight | Qt::AlignVCenter},
        {"al centro", QStringLiteral("UN"), Qt::AlignHCenter | Qt::AlignVCenter},
        {"arriba", QStringLiteral("Ágil ñandú"), Qt::AlignLeft | Qt::AlignTop},
        {"abajo a la derecha", QStringLiteral("gjpqy"), Qt::AlignRight | Qt::AlignBottom},
        {"de color sobre fondo", QStringLiteral("ART0001"), Qt::AlignLeft | Qt::AlignVCenter, QColor(Qt::red),
         QBrush(QColor(255, 255, 192))},
        {"otra letra", QStringLiteral("Total 99,00"), Qt::AlignRight | Qt::AlignVCenter, {}, {}, Grande()},
        {"cortado", QStringLiteral("una descripción mucho más larga que el ancho de su columna")},
        {"en dos renglones", QStringLiteral("uno\ndos")},
        {"vacía", QString()},
        {"la misma otra vez", QStringLiteral("TORNILLO AUTOPERFORANTE 3/16")},
    };
    QWidget ventana;
    // Declared after the window and the model so that they are destroyed first: the window never
    // deletes a view that lives on the stack, and no view outlives its model.
    QTableView propia(&ventana), comun(&ventana);
    // A view does not own its delegate; the parent given here is what deletes it.
    auto* delegado = new TextoDeCeldas(&propia);
    propia.setItemDelegate(delegado);
    int x = 0;
    for (QTableView* v : {&propia, &comun}) {
        // Not reachable by tab, neither view takes the focus when the window is activated, yet
        // setFocus still works.
        v->setFocusPolicy(Qt::ClickFocus);
        v->setModel(&modelo);
        v->setColumnWidth(1, 180);
        v->verticalHeader()->setDefaultSectionSize(28);
        v->setGeometry(x, 0, 420, 380);
        x += 430;
    }
    ventana.resize(850, 380);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));

    // The states add up, since nothing is undone between them: the disabled grid still has word
    // wrap off and its current cell at row 2.
    struct Estado {
        const char* nombre;
        std::function<void(QTableView&)> pone;
    } estados[] = {
        {"sin nada", [](QTableView&) {}},
        {"filas elegidas",
         [](QTableView& v) {
             // Rows 1 to 6 in all three columns, so the selection also covers the coloured cell
             // and the one in another font.
             v.selectionModel()->select(QItemSelection(v.model()->index(1, 0), v.model()->index(6, 2)),
                                        QItemSelectionModel::ClearAndSelect);
         }},
        {"con el foco en una celda",
         [](QTableView& v) {
             v.setCurrentIndex(v.model()->index(2, 1));
             v.setFocus();
         }},
        {"sin partir palabras", [](QTableView& v) { v.setWordWrap(false); }},
        {"deshabilitada", [](QTableView& v) { v.setEnabled(false); }},
    };
    // Only one of them can have the focus: each is drawn just after its own change.
    auto dibuja = [](QTableView& v, const Estado& e) {
        e.pone(v);
        pantalla::Asienta();
        QImage i = v.viewport()->grab().toImage();
        v.clearFocus();
        return i;
    };
    for (const Estado& e : estados) {
        // The two are drawn in this order, the first one's focus already cleared when the second
        // takes it.
        const QImage a = dibuja(propia, e), b = dibuja(comun, e);
        // Stops here on unequal sizes, as the pixel loop below reads both images within the bounds
        // of the first.
        ASSERT_EQ(a.size(), b.size());
        for (int f = 0; f < modelo.rowCount(); ++f) {
            const QRect r = propia.visualRect(modelo.index(f, 1));
            EXPECT_EQ(a.copy(r), b.copy(r)) << e.nombre << ", " << modelo.celdas[f].nombre;
        }
        // The cells above cover the middle column only; the whole image also takes in the outer
        // columns and the grid lines.
        if (a != b) {
            QRegion dif;
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x)
                    if (a.pixel(x, y) != b.pixel(x, y)) dif += QRect(x, y, 1, 1);
            // The corner of the box around the differences may itself be an equal pixel:
            // differences at (5,40) and (3,50) give (3,40). Outside the cells the index is invalid
            // and prints as -1,-1.
            const QModelIndex i = propia.indexAt(dif.boundingRect().topLeft());
            ADD_FAILURE() << e.nombre << ": differs at " << dif.boundingRect().x() << "," << dif.boundingRect().y() << " "
                          << dif.boundingRect().width() << "x" << dif.boundingRect().height() << " cell " << i.row() << "," << i.column();
        }
    }
    // The texts that fit were laid out once and drawn again from their layout.
    EXPECT_GT(delegado->Reusados(), delegado->Trazados());
}

}  // namespace
