#pragma once
// The query catalogue "consultas.kvt": per table or view, which columns its lookup list shows
// and which fixed condition filters its rows. A plain file of 1202-byte records in
// Windows-1252, no header: record k starts at byte (k - 1) * 1202. This file owns the record:
// its reader and its writer.
#include <QList>
#include <QString>

#include "platform/utilidades/RegistroFijo.h"

// One catalogue entry, as held in memory.
struct RegConsulta {
    QString NombreEntrada;   // name of the entry; no lookup reads it
    QString TablaConsulta;   // the table or view: the key lookups search by
    QString CamposConsulta;  // "|COL1|COL2|": the columns, the first one the search column
    QString CamposAux;       // fixed condition without WHERE; blank when none
};

namespace catalogo {
// Field offsets and widths of the record.
constexpr int kNombreEntrada = 0;
constexpr int kLargoNombreEntrada = 100;
constexpr int kTablaConsulta = 100;
constexpr int kLargoTablaConsulta = 100;
constexpr int kCamposConsulta = 200;
constexpr int kLargoCamposConsulta = 500;
constexpr int kCamposAux = 700;
constexpr int kLargoCamposAux = 500;
constexpr int kFinLinea = 1200;
constexpr int kLargoFinLinea = 2;
constexpr int kLargoRegistro = 1202;
// Record numbers are 16-bit: a catalogue holds at most this many records.
constexpr int kMaximoRegistros = 32767;
}  // namespace catalogo

// The file name as the program writes it; found ignoring letter case.
QString NombreCatalogoConsultas();

// Where lookups read the catalogue: the file found (ignoring case) in the writing folder,
// else in the program folder; when there is none, its place in the writing folder.
QString RutaCatalogoConsultas();
// Where appends go: the writing folder (the program folder when writable, else the data
// folder). A catalogue that only exists in a read-only program folder is copied there first,
// so an append never starts a catalogue without the entries the program folder had.
QString RutaCatalogoConsultasEscritura();

// The record's bytes: name, column list and condition trimmed, the table as given, each
// left-aligned, filled with blanks and cut to its width; CR LF at the end.
RegistroFijo ArmaRegistroConsulta(const RegConsulta& entrada);

// The records of the catalogue at Ruta, in order, read in one pass; nothing when the file does
// not exist. Names, tables and conditions come back without NUL or character 255 fill and
// trimmed; the column list as stored, fill included.
QList<RegConsulta> LeeCatalogoConsultas(const QString& Ruta);

// Appends the entry as record (file length / 1202) + 1, creating the file when missing (a
// trailing partial record is written over). Returns the record number; 0 when it was not
// written: the file cannot be written, or it already holds kMaximoRegistros records.
int AgregaRegistroConsulta(const QString& Ruta, const RegConsulta& entrada);
