// The floor of the start-up benchmark (bench/Arranque.cpp): a bare Qt program of its own, linking
// only Qt Widgets, that shows an empty main window of the size the benchmark gives it
// (ZELQUOR_BANCO_ANCHO, ZELQUOR_BANCO_ALTO: the desk's entry window) and ends as soon as the window
// is exposed on the screen and painted once.
#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QMainWindow ventana;
    ventana.resize(qEnvironmentVariableIntValue("ZELQUOR_BANCO_ANCHO"), qEnvironmentVariableIntValue("ZELQUOR_BANCO_ALTO"));
    ventana.show();
    QElapsedTimer espera;
    espera.start();
    while (!(ventana.windowHandle() && ventana.windowHandle()->isExposed()) && espera.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    std::fflush(nullptr);
    std::_Exit(ventana.windowHandle() && ventana.windowHandle()->isExposed() ? 0 : 1);
}
