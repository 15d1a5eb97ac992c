#pragma once
// The view of a line grid. Rows added or taken away repaint only from the first row that moved
// down to the bottom of the view: the plain table view lays itself out again and repaints its
// whole viewport for any change in the number of rows, so every line a clerk added repainted
// every line on screen. Anything else (columns, widths, fonts, a reset) lays out as it always did.
#include <QList>
#include <QMetaObject>
#include <QTableView>

class VistaLineas : public QTableView {
    Q_OBJECT
public:
    explicit VistaLineas(QWidget* padre = nullptr);
    void setModel(QAbstractItemModel* modelo) override;
    // Whether row changes take the short road (tests).
    bool FilasPorSuCuenta() const { return propio_; }

protected:
    void scrollContentsBy(int dx, int dy) override;

private:
    void FilasCambiadas();
    bool propio_ = false;
    int primera_ = -1;     // first row added or removed by the change under way
    int pintadoCon_ = 0;   // the rows' header offset the viewport's pixels were painted at
    QList<QMetaObject::Connection> conexiones_;
};
