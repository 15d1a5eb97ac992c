#pragma once
// A status label whose size does not follow its text: its width comes from its layout's stretch
// (or a width fixed on it) and its height from its font and its number of lines. The plain label
// lays out its new text to measure it at every change, and the layout it sits in places its row
// again; on the entry window, whose line and status labels change at every key, that was a text
// layout per label and key before anything was painted. A text longer than its place is cut, as
// on a label of fixed size.
#include <QLabel>
#include <QList>

class EtiquetaEstado : public QLabel {
    Q_OBJECT
public:
    explicit EtiquetaEstado(QWidget* padre = nullptr) : QLabel(padre) {}
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* e) override;

private:
    // The height of 1, 2, … lines in the current font, measured once.
    mutable QList<int> altos_;
};
