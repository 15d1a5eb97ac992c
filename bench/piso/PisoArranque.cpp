// The floor of the start-up benchmark (bench/Arranque.cpp): a bare Qt program of its own, linking
// only Qt Widgets, that shows an empty main window of the size the benchmark gives it
// (ZELQUOR_BANCO_ANCHO, ZELQUOR_BANCO_ALTO: the desk's entry window) and ends as soon as the window
// is exposed on the screen and painted once.
#include <QApplication>
#include <QMainWindow>
#include <cstdio>
#include <cstdlib>

#include "../comun/Expuesta.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QMainWindow ventana;
    ventana.resize(qEnvironmentVariableIntValue("ZELQUOR_BANCO_ANCHO"), qEnvironmentVariableIntValue("ZELQUOR_BANCO_ALTO"));
    ventana.show();
    const bool expuesta = banco::Expuesta(ventana);
    std::fflush(nullptr);
    std::_Exit(expuesta ? 0 : 1);
}
