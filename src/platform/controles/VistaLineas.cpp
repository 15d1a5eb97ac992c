#include "platform/controles/VistaLineas.h"

#include <QHeaderView>
#include <QScrollBar>

#include "platform/controles/TextoDeCeldas.h"
#include <utility>

VistaLineas::VistaLineas(QWidget* padre) : QTableView(padre) {
    setItemDelegate(new TextoDeCeldas(this));
    // The number of rows reaches the view through its row header, whose change the plain view
    // answers with a full layout and a repaint of everything.
    propio_ = disconnect(verticalHeader(), SIGNAL(sectionCountChanged(int, int)), this, SLOT(rowCountChanged(int, int)));
    if (propio_) connect(verticalHeader(), &QHeaderView::sectionCountChanged, this, [this] { FilasCambiadas(); });
}

void VistaLineas::setModel(QAbstractItemModel* modelo) {
    for (const auto& c : conexiones_) disconnect(c);
    conexiones_.clear();
    primera_ = -1;
    QTableView::setModel(modelo);
    if (!modelo) return;
    // The first row a change touches is known before it happens; the row header reports the new
    // count in between, before the model's own notice that the rows are in (or out).
    auto marca = [this](const QModelIndex& padre, int primera, int) {
        if (!padre.isValid()) primera_ = primera_ < 0 ? primera : qMin(primera_, primera);
    };
    auto termina = [this] { primera_ = -1; };
    conexiones_ << connect(modelo, &QAbstractItemModel::rowsAboutToBeInserted, this, marca)
                << connect(modelo, &QAbstractItemModel::rowsAboutToBeRemoved, this, marca)
                << connect(modelo, &QAbstractItemModel::rowsInserted, this, termina)
                << connect(modelo, &QAbstractItemModel::rowsRemoved, this, termina)
                << connect(modelo, &QAbstractItemModel::modelReset, this, termina)
                << connect(modelo, &QAbstractItemModel::layoutChanged, this, termina);
}

void VistaLineas::FilasCambiadas() {
    const int desde = std::exchange(primera_, -1);
    // Not on screen, or a count that comes from a reset: the plain layout, later.
    if (desde < 0 || !isVisible()) {
        scheduleDelayedItemsLayout();
        return;
    }
    // The scroll bars take the new number of rows at once, so that moving to a new row at the end
    // reaches it. A change of the scroll position on the way scrolls what is painted; the rows'
    // header may also move by itself (the last row kept flush with the bottom, or no longer), and
    // what is painted then scrolls with it.
    QHeaderView* filas = verticalHeader();
    pintadoCon_ = filas->offset();
    updateGeometries();
    const QScrollBar* barra = verticalScrollBar();
    if (verticalScrollMode() == ScrollPerPixel)
        filas->setOffset(barra->value());
    else if (barra->maximum() > 0 && barra->value() == barra->maximum())
        filas->setOffsetToLastSection();
    else
        filas->setOffsetToSectionPosition(barra->value());
    if (const int dy = pintadoCon_ - filas->offset()) {
        scrollDirtyRegion(0, dy);
        viewport()->scroll(0, dy);
        pintadoCon_ = filas->offset();
    }
    // Rows above the first one changed keep their place and what was painted of them. The band
    // starts at the grid line above that row: a band that starts just under a line leaves specks
    // of the column lines where they meet it.
    const int y = desde < filas->count() ? filas->sectionViewportPosition(desde) : filas->length() - filas->offset();
    viewport()->update(QRect(0, qMax(0, y - 1), viewport()->width(), viewport()->height()));
}

void VistaLineas::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    // What is painted has just been scrolled to the rows' header.
    pintadoCon_ = verticalHeader()->offset();
}
