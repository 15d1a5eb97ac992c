#pragma once
// Writers of the lookup files: the default query catalogue, the two tropa entries added on
// demand, and the column-width lines of "CONSULTASLEN.KVT".
#include <QString>

// Appends the eleven default entries to the catalogue at Ruta (created when missing); an
// empty Ruta means the catalogue's writing place (RutaCatalogoConsultasEscritura). Start-up
// calls it only when no catalogue exists. False when an entry could not be written.
bool CreaArchivoConsultasDefault(const QString& Ruta = QString());

// For "v_mv_tropa" or "V_MV_TROPA_STOCK" (any case) appends that view's entry, keyed by the
// text as given, to the catalogue and replaces its width line. Any other table does nothing;
// a catalogue that cannot take the entry ends it silently, widths unwritten. The caller has
// looked for the entry first and found none.
void AgregaConsultasTropa(const QString& Tabla);

// Replaces the width line of ClaveConsulta in "CONSULTASLEN.KVT" (key compared ignoring case):
// the other lines are kept in their order and the new one goes last. The file is rebuilt
// beside it and put in place in one rename; a failed step leaves the previous file in place.
// A double quote cannot be stored in a field of the file and is dropped.
void GrabaAnchosConsulta(const QString& ClaveConsulta, const QString& Anchos);

// The width file as the lookup window reads it: found ignoring case in the writing folder,
// else in the program folder.
QString RutaAnchosConsultas();
