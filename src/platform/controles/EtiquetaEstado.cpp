/*
 * Builds the size hint from cached line heights, so a new text changes it only through its number
 * of line breaks.
 */
#include "platform/controles/EtiquetaEstado.h"

#include <QEvent>

QSize EtiquetaEstado::sizeHint() const {
    // Lines of one letter measured as the plain label measures its text: the same height.
    const qsizetype renglones = text().count(QLatin1Char('\n')) + 1;
    while (altos_.size() < renglones) {
        QString muestra = QStringLiteral("X");
        for (qsizetype i = altos_.size(); i > 0; --i) muestra += QStringLiteral("\nX");
        altos_.append(fontMetrics().boundingRect(0, 0, 2000, 2000, Qt::AlignLeft, muestra).height());
    }
    const QMargins m = contentsMargins();
    const int margen = 2 * margin();
    // A text "a\nb" counts two lines and takes altos_[1], the height of "X\nX".
    return QSize(m.left() + m.right() + margen, altos_[renglones - 1] + m.top() + m.bottom() + margen)
        .expandedTo(minimumSize());
}

QSize EtiquetaEstado::minimumSizeHint() const { return sizeHint(); }

void EtiquetaEstado::changeEvent(QEvent* e) {
    // Emptied before the base class reacts, so a hint asked for meanwhile measures afresh.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) altos_.clear();
    QLabel::changeEvent(e);
}
