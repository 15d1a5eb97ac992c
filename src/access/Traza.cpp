/*
 * Discards its arguments, so callers need no check before reporting.
 */
#include "access/Traza.h"

void RegistraPerf(const QString&, float, const QString&) {}
