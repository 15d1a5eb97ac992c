#pragma once
// A status bar of panels addressed by key or position, each with a text, a tip and a width.
// A panel's new text repaints that panel: the plain bar repaints itself whole, every panel
// included, after any layout request, for the frames it draws around them; this one only when a
// panel moved or the bar's height has to change.
// A panel either keeps a width fixed on it, or takes a share of the bar's width and never less
// than its text needs while the bar has room for every text (a narrower bar cuts the longest);
// such a panel keeps the width of its widest text until AjustaATextos.
#include <QLabel>
#include <QList>
#include <QRect>
#include <QStatusBar>
#include <QString>

class BarraEstadoPaneles : public QStatusBar {
    Q_OBJECT
public:
    explicit BarraEstadoPaneles(QWidget* parent = nullptr);

    // Adds a panel at the end; an empty key leaves it addressable by position only. A share
    // (`parte` > 0, of the sum of the panels' shares) makes it as wide as that part of the bar or
    // its text, whichever is wider; without one it is as wide as FijaAncho says.
    QLabel* AgregaPanel(const QString& clave, int parte = 0);
    int CantidadPaneles() const { return static_cast<int>(paneles_.size()); }
    // Position from 1; null when there is none.
    QLabel* PanelEn(int posicion) const;
    QLabel* Panel(const QString& clave) const;
    void FijaAncho(int posicion, int ancho);
    // The panels of a share as wide as their texts now (or their share), the wider ones of earlier
    // texts forgotten.
    void AjustaATextos();
    int Ancho(int posicion) const;
    // Layout requests that moved nothing and repainted nothing (tests).
    int PedidosPasados() const { return pasados_; }
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* e) override;

private:
    // What the plain bar's repaint depends on: each panel's place and the heights the bar's own
    // height is worked out from.
    struct Lugar {
        QRect geometria;
        int minimo = 0;
        int maximo = 0;
        bool operator==(const Lugar&) const = default;
    };
    QList<Lugar> Lugares() const;

    QList<QLabel*> paneles_;
    QList<Lugar> lugares_;
    int altoLetra_ = -1;
    int pasados_ = 0;
};
