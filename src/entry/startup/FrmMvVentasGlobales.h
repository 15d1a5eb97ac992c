#pragma once
// The part of the entry window's load handler that other routines need before any window can
// search an article: the in-store bar-code settings read into their session globals.

// Reads "TIPOEAN" and "DECIMALESEAN" into gTipoEAN and gDecimalesEAN.
void LeeConfiguracionCodigosBarra();
