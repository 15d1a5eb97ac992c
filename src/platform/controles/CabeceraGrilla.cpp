/*
 * Keeps the last measured size hint in guardada_ and hands it out until a signal or event calls
 * Olvida, which leaves it invalid so that the next sizeHint measures again. The constructor links
 * the header's own signals, setModel those of the current model, and event covers changes of look.
 */
#include "platform/controles/CabeceraGrilla.h"

#include <QEvent>

CabeceraGrilla::CabeceraGrilla(Qt::Orientation orientacion, QWidget* padre) : QHeaderView(orientacion, padre) {
    // As the view's own header would be.
    setSectionsClickable(true);
    setHighlightSections(true);
    connect(this, &QHeaderView::sectionResized, this, [this] { Olvida(); });
    connect(this, &QHeaderView::sectionCountChanged, this, [this] { Olvida(); });
    connect(this, &QHeaderView::sortIndicatorChanged, this, [this] { Olvida(); });
    connect(this, &QHeaderView::sectionMoved, this, [this] { Olvida(); });
}

void CabeceraGrilla::setModel(QAbstractItemModel* modelo) {
    // Without this a replaced model would go on dropping the hint, and setting the same model
    // twice would leave two sets of connections.
    for (const auto& c : conexiones_) disconnect(c);
    conexiones_.clear();
    Olvida();
    QHeaderView::setModel(modelo);
    if (!modelo) return;
    auto olvida = [this] { Olvida(); };
    conexiones_ << connect(modelo, &QAbstractItemModel::headerDataChanged, this, olvida)
                << connect(modelo, &QAbstractItemModel::modelReset, this, olvida)
                << connect(modelo, &QAbstractItemModel::layoutChanged, this, olvida)
                << connect(modelo, &QAbstractItemModel::columnsInserted, this, olvida)
                << connect(modelo, &QAbstractItemModel::columnsRemoved, this, olvida)
                << connect(modelo, &QAbstractItemModel::columnsMoved, this, olvida)
                << connect(modelo, &QAbstractItemModel::rowsMoved, this, olvida);
    // A grid keeps its captions in its first row: rows further down never change them.
    const bool columnas = orientation() == Qt::Horizontal;
    // Rows inserted at 3 keep a horizontal header's hint; removing rows 0 to 2 reports 0 as the
    // first and drops it. In a vertical header each row is a section, so any row counts.
    auto filas = [this, columnas](const QModelIndex&, int primera, int) {
        if (!columnas || primera == 0) Olvida();
    };
    conexiones_ << connect(modelo, &QAbstractItemModel::rowsInserted, this, filas)
                << connect(modelo, &QAbstractItemModel::rowsRemoved, this, filas);
}

QSize CabeceraGrilla::sizeHint() const {
    if (!guardada_.isValid()) {
        guardada_ = QHeaderView::sizeHint();
        ++medidas_;
    }
    return guardada_;
}

bool CabeceraGrilla::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::LocaleChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::ContentsRectChange:
        // Dropped before the base class handles the event, so a hint asked for meanwhile is
        // measured afresh.
        Olvida();
        break;
    default:
        break;
    }
    return QHeaderView::event(e);
}
