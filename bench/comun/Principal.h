#pragma once
// The main() every benchmark program shares: no screen, an application object, optionally the
// program's locale and mounting, the benchmarks the command line names, then what the benchmark
// holds released before the database object goes, and its PostgreSQL copy dropped.
#include <QApplication>
#include <QLocale>
#include <QString>
#include <functional>

#include "access/Sesion.h"
#include "Banco.h"
#include "BaseDeBanco.h"
#include "montaje/Montaje.h"
#include "platform/utilidades/Memoria.h"
#include "platform/vb/VB.h"

namespace banco {

struct Arranque {
    bool localePrograma = false;  // es-AR, as the desk runs
    bool montaPrograma = false;   // the program's ports registered
    std::function<void()> alEmpezar;   // after the application object, before the benchmarks
    std::function<void()> alTerminar;  // windows and caches the benchmark keeps
    QString* basePg = nullptr;         // the PostgreSQL copy to drop at the end
};

inline int Principal(int argc, char** argv, const Arranque& a = {}) {
    SinPantalla();
    QApplication app(argc, argv);
    if (a.localePrograma) vb::FijaLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina));
    if (a.montaPrograma) {
        // The program as the desk runs it: its memory setting and its ports.
        AjustaMemoriaDelProceso();
        MontaPrograma();
    }
    if (a.alEmpezar) a.alEmpezar();
    if (!Corre(argc, argv)) return 1;
    if (a.alTerminar) a.alTerminar();
    // Closed while the application object still lives: the driver goes with it.
    LiberaGDB();
    if (a.basePg) BorraBasePostgresDeBanco(*a.basePg);
    return 0;
}

}  // namespace banco
