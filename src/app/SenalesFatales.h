#pragma once
// A desk ended by a fatal signal (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL) leaves one line in
// its error log naming the signal, then ends as the signal would have ended it (its core and its
// status, or what a handler installed before does with it).
#include <QString>

// Prepares the log's path and the line's fixed parts, and installs the handlers; once, before
// anything else may fail. In the handler only async-signal-safe calls run: the clock, open(2),
// write(2), close(2), sigaction(2) and raise(3).
void InstalaAvisoSenalesFatales(const QString& rutaLog, const QString& programa);
