#pragma once
// Texts and amounts written as literals in the tests. A test program's sources may be compiled
// together, so these are shared rather than redefined in each: `using literales::C;`.
#include <QString>

#include "platform/Currency.h"

namespace literales {

inline QString C(const char* texto) { return QString::fromUtf8(texto); }
// The same, by the name some tests give it.
inline QString T(const char* texto) { return C(texto); }
// An amount as its text reads ("1234.5678", "-0.01"); the text must be one.
inline Currency D(const char* texto) { return *Currency::DesdeTexto(C(texto)); }

}  // namespace literales
