#pragma once
// What a window shows and holds, as sorted text lines to compare two windows: every control
// with its readable properties, marks, the attributes that decide showing, enabling, palette
// and font, the tabs, each item view's model and headers, and the focus. Parts Qt makes for
// its own controls count while on screen. Two windows that give the same lines look and behave
// the same to the keys and to the code that reads them.
#include <QString>
#include <QStringList>

class QWidget;

namespace foto {

// `geometria`: with positions and sizes (a shown window); without, for one not laid out yet.
QStringList DeVentana(const QWidget* ventana, bool geometria);
// The first line that differs ("" when equal), for a failure's message.
QString Diferencia(const QStringList& a, const QStringList& b);

}  // namespace foto
