#pragma once
// The controls of a window as it was made, to put them back when the window is reused for
// another document: what the window's code changes after construction (texts, check marks,
// read-only and length, explicit show and hide, enabling, palettes and fonts as set or
// inherited, frames, tool tips, the marks the controls carry and the tabs) of every control
// the window had then, and the window's own place and size before it was laid out. Controls made later are removed by the reset.
#include <QFont>
#include <QList>
#include <QPalette>
#include <QPointer>
#include <QRect>
#include <QVariant>
#include <QWidget>
#include <vector>

class ControlesIniciales {
public:
    // Takes the state of `ventana` and of every control inside it.
    void Toma(QWidget* ventana);
    // Puts back the state taken; deletes the controls made inside the window since.
    void Restituye();

private:
    struct Control {
        QPointer<QWidget> w;
        bool ocultoAdrede = false;     // hidden by the code (shows again with its window otherwise)
        bool desactivadoAdrede = false;
        bool paletaPropia = false, fuentePropia = false, fondo = false;
        QPalette paleta;
        QFont fuente;
        QList<QPair<int, QVariant>> propiedades;         // meta properties the code writes, by index
        QList<QPair<QByteArray, QVariant>> marcas;       // dynamic properties
        QList<bool> solapasVisibles, solapasActivas;      // a tab widget's tabs
        bool deshacer = false;                            // a text box's undo history
        int solapa = -1;
    };
    QPointer<QWidget> ventana_;
    std::vector<Control> controles_;
    // The window's place and size before its first showing: a layout of fixed size lays it out
    // and the load centres it from these, as in a new window.
    QRect geometria_;
    QSize minimo_, maximo_;
    bool redimensionada_ = false, movida_ = false;
};
