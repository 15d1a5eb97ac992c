#pragma once
// A window's tab widget that passes on its pages' size hints without repainting itself whole.
// The plain one places its tab bar and pages again and repaints all its area, every page's
// widgets included, whenever something on a page changes its size hint (a label's new text
// reaches it as a layout request): on the entry window that was the whole article grid after
// every key. It repaints when the tab bar, the pages or a corner widget would move.
#include <QTabWidget>

class SolapasVentana : public QTabWidget {
    Q_OBJECT
public:
    explicit SolapasVentana(QWidget* padre = nullptr) : QTabWidget(padre) {}
    // Layout requests passed on without placing anything again (tests).
    int PedidosPasados() const { return pasados_; }

protected:
    bool event(QEvent* e) override;

private:
    bool TodoEnSuLugar() const;
    int pasados_ = 0;
};
