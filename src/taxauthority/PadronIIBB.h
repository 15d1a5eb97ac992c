#pragma once
// The province of Buenos Aires' monthly register of gross-income perception rates: one file
// per month ("PadronRGSPer" + mmyyyy + ".txt") of 56-byte records sorted by CUIT, searched by
// bisection without reading the whole file.
#include <QDate>
#include <QString>

#include "platform/Currency.h"

inline constexpr int kLargoRegistroPadron = 56;
inline constexpr int kSondeosPadron = 40;

// The register file of the document date's month in the folder (no separator added).
QString ArchivoPadronIIBB(const QString& Carpeta, const QDate& FechaDocumento);

// Finds CuitBuscado ("-", "/" and "." ignored; "ELPRIMERO" is record 1) in the register of
// the month of FechaDocumento; returns the record number, 0 when it is not there. Archivo
// comes in as the folder and goes out as the file's full name; a missing file is reported
// ("No existe el archivo ...") and leaves the other outputs alone. `Lecturas`, when given,
// counts the records read.
long BuscaCuitPadronIIBBPciaBsAs(const QDate& FechaDocumento, QString& Archivo, QString& CuitBuscado, QString& FechaEmision,
                                 QString& FechaValidaDesde, QString& FechaValidaHasta, Currency& AlicuotaDePercepcion,
                                 Currency& AlicuotaDeRetencion, int* Lecturas = nullptr);
