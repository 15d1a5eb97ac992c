#pragma once
// The launcher lives with the shared routines; this name stays for existing callers.
#include "routines/Lanzador.h"
