#pragma once
// A window's tab widget that passes on its pages' size hints without repainting itself whole.
// The plain one lays itself out again and repaints all its area, every page's widgets included,
// whenever a label on a page changes its text (the label's new size hint reaches it as a layout
// request): on the entry window that is the whole article grid after every key. Its own layout
// only changes with its size, its tabs, its font or its style, and those reach it by other roads.
#include <QSize>
#include <QTabWidget>

class SolapasVentana : public QTabWidget {
    Q_OBJECT
public:
    explicit SolapasVentana(QWidget* padre = nullptr) : QTabWidget(padre) {}
    // Layout requests seen and passed on without a repaint (tests).
    int PedidosPasados() const { return pasados_; }

protected:
    bool event(QEvent* e) override;

private:
    QSize barra_;  // the tab bar's size hint when it last laid itself out
    int pasados_ = 0;
};
