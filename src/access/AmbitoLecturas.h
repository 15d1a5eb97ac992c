#pragma once
// Rows one user action reads again and again but never writes (the printed form's line limit,
// the articles sold by size...), read once while the action runs.
#include <QString>
#include <QVariant>
#include <functional>

// Within its life (one save command) a value read through LecturaDelAmbito is read once; nested
// scopes share the outermost one's values, which are dropped when it ends. Outside any scope
// every read goes to the database.
class AmbitoLecturas {
public:
    AmbitoLecturas();
    ~AmbitoLecturas();
    AmbitoLecturas(const AmbitoLecturas&) = delete;
    AmbitoLecturas& operator=(const AmbitoLecturas&) = delete;
};

// True while a scope lives.
bool HayAmbitoLecturas();

// The value `lee` gives, kept under `clave` (the table's name, "|", the row's key) while a
// scope lives. A read that throws keeps nothing.
QVariant LecturaDelAmbito(const QString& clave, const std::function<QVariant()>& lee);

// No scope and nothing kept (program reset).
void ReiniciaAmbitoLecturas();
