#pragma once
// A grid view's column header that works out its size hint once and keeps it until something
// it is made of changes (captions, columns, widths, hidden columns, font, style). The plain
// header measures every caption again after each row a grid gains or loses, which on a wide
// grid costs more than the line itself.
#include <QHeaderView>

class CabeceraGrilla : public QHeaderView {
    Q_OBJECT
public:
    explicit CabeceraGrilla(Qt::Orientation orientacion, QWidget* padre = nullptr);
    void setModel(QAbstractItemModel* modelo) override;
    QSize sizeHint() const override;
    // Times the hint was measured (tests).
    int Medidas() const { return medidas_; }

protected:
    bool event(QEvent* e) override;

private:
    void Olvida() { guardada_ = QSize(); }
    mutable QSize guardada_;
    mutable int medidas_ = 0;
    QList<QMetaObject::Connection> conexiones_;
};
