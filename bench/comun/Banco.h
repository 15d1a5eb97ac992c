#pragma once
// What every benchmark program does around its own work: run without a screen, run the
// benchmarks the command line names, and give the least of the repetitions as a statistic.
#include <benchmark/benchmark.h>

#include <QtGlobal>
#include <algorithm>
#include <vector>

namespace banco {

// Windows and boxes need an application object, not a screen: offscreen unless told otherwise.
// Before the application object is made.
inline void SinPantalla() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Runs the benchmarks the command line names; false (nothing run) on an argument it does not know.
inline bool Corre(int& argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return true;
}

// The suite's one run of a program (tests/fixtures/BancoUnaVez.cmake sets ZELQUOR_BANCO_CORTO):
// every case on the same path with the same checks, at a small size, to see it still works. Run
// by hand, without the variable, each case keeps the size its figures were measured at. Read once.
inline bool Corto() {
    static const bool corto = !qEnvironmentVariableIsEmpty("ZELQUOR_BANCO_CORTO");
    return corto;
}

// A size (rows, lines, iterations...): the one measured, or the small one of the suite's run.
inline int Tamano(int medido, int corto) { return Corto() ? corto : medido; }

// The "min" statistic: the least of the repetitions.
inline double Minimo(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }

}  // namespace banco
