#pragma once
// Globals that the entry window's load handler fills before any window can search an article
// or ask a balance: the in-store bar-code settings and the link to the central point-of-sale
// server. Only these for now; the window itself comes with the entry screen.
#include <QString>

class DB_Dll;

// The setting "TIPOEAN" exactly as Cfg gives it (a single blank when missing): the name of the
// in-store bar-code mask.
extern QString gTipoEAN;
// The setting "DECIMALESEAN", trimmed: decimals of quantities and amounts inside those codes.
extern QString gDecimalesEAN;
// The desk works against a central point-of-sale server.
extern bool gModoTPV;

// The central point-of-sale server's database object, created on first use.
DB_Dll& gDBTPV();
// Releases it (shutdown, tests).
void LiberaGDBTPV();

// The part of the load handler that reads the two bar-code settings into their globals.
void LeeConfiguracionCodigosBarra();
