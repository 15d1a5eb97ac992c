#pragma once
// The cells of a line grid drawn with their text laid out once. The plain delegate lays out a
// cell's text twice at every paint (once to see whether it fits, once to draw it), and a line
// typed repaints its row at each key. A text that fits on one line is drawn here from a layout
// kept for that text, font, width, alignment and wrapping, the same layout and the same drawing
// the plain delegate makes; anything else (a text cut short or on several lines, an icon, a check
// box, the cell being edited or with the focus) is drawn the plain way.
#include <QCache>
#include <QFont>
#include <QStyledItemDelegate>
#include <QTextLayout>

class TextoDeCeldas : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TextoDeCeldas(QObject* padre = nullptr);
    void paint(QPainter* p, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override;
    // Texts laid out and texts drawn from a kept layout since the start (tests).
    int Trazados() const { return trazados_; }
    int Reusados() const { return reusados_; }

private:
    struct Clave {
        QString texto;
        QFont letra;
        int ancho;
        int alineacion;
        int direccion;
        bool partida;  // words wrapped onto further lines
        bool operator==(const Clave&) const = default;
    };
    friend size_t qHash(const Clave& c, size_t semilla) {
        return qHashMulti(semilla, c.texto, c.letra, c.ancho, c.alineacion, c.direccion, c.partida);
    }
    struct Trazo {
        QTextLayout disposicion;
        qreal ancho = 0;  // the line's natural width
        int renglones = 0;
        QSizeF tamano;    // the layout's bounding size
    };
    const Trazo& TrazoDe(const Clave& c) const;
    mutable QCache<Clave, Trazo> trazos_;
    mutable int trazados_ = 0;
    mutable int reusados_ = 0;
};
