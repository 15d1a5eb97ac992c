#pragma once
// The status bar of the session (server, database, user, cash box, version, message),
// the start-up progress text and the start-up trace hook.
#include <QString>

#include "access/Traza.h"

class BarraEstadoPaneles;

// The program's version as the status bar shows it ("1.0.0").
QString VersionPrograma();

// Fills the seven panels the first time; later calls change only the message. A cash box
// missing from the cash-box table is added.
void MuestraBarraEstado(BarraEstadoPaneles* BarraEstado, const QString& Mensaje);
// Adds the seven panels of the session's status bar to an empty bar, each with its share of the
// bar's width (5, 15, 15, 15, 10, 10 and 30 in a hundred) and at least the width of its text.
void PreparaBarraEstado(BarraEstadoPaneles* BarraEstado);

void MuestraEstadoSplash(const QString& Texto, bool HacerDoEvents);
