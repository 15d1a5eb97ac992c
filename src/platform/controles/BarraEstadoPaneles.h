#pragma once
// A status bar of panels addressed by key or position, each with a text, a tip and a width.
#include <QLabel>
#include <QList>
#include <QStatusBar>
#include <QString>

class BarraEstadoPaneles : public QStatusBar {
    Q_OBJECT
public:
    explicit BarraEstadoPaneles(QWidget* parent = nullptr);

    // Adds a panel at the end; an empty key leaves it addressable by position only.
    QLabel* AgregaPanel(const QString& clave);
    int CantidadPaneles() const { return static_cast<int>(paneles_.size()); }
    // Position from 1; null when there is none.
    QLabel* PanelEn(int posicion) const;
    QLabel* Panel(const QString& clave) const;
    void FijaAncho(int posicion, int ancho);
    int Ancho(int posicion) const;

private:
    QList<QLabel*> paneles_;
};
