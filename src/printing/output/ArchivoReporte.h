#pragma once
// Which report file prints a document or a fixed report, and the check that turns a configured
// file name into a local copy that can be opened.
#include <QString>
#include <QStringList>
#include <array>

// The report files of the four copies of a document (the fourth serves every further copy).
using ArchivosReporte = std::array<QString, 4>;

// The report file of a key (type code, "-", letter, or a fixed key such as "STK5"): from the
// workstation row of TA_REPORTES (unless SinPuesto holds a text), the general row, the
// "OPG-X"/"PG-X" rows for "LiqOpg", else the default form; a delivery note "RM…R" may take the
// business unit's "RM-R.rpt"; an electronic document takes the electronic form of its point of
// sale or of the settings ("…_SINQR.RPT" before the QR start date). Archivos, when given, gets
// the four copy files.
QString NombreReporte(const QString& TC, const QString& SinPuesto = QString(), ArchivosReporte* Archivos = nullptr,
                      const QString& IdComprobante = QString());

// A report file that can be opened: an empty name is the key's default form in the program
// folder (else a family form, else the purchases form), a name without ".rpt" is taken in the
// program folder, a missing file is replaced by the default form after a warning. The result
// is its copy in the report cache, written anew whenever its content differs from the source's
// (a form gone from its folder is printed from the copy kept of it), or the name itself when no
// copy can be made or the cache is not the user's alone.
QString VerificaArchivoReporte(const QString& Archivo, const QString& TC);

// While it lives, a missing file whose default form is missing too is not warned about: the
// document's print that looks its forms up reports the missing form itself, in one box.
class SinAvisoDeFormularioFaltante {
public:
    SinAvisoDeFormularioFaltante();
    ~SinAvisoDeFormularioFaltante();
    SinAvisoDeFormularioFaltante(const SinAvisoDeFormularioFaltante&) = delete;
    SinAvisoDeFormularioFaltante& operator=(const SinAvisoDeFormularioFaltante&) = delete;
};

// What the message of a missing form names: for the default form of a key (FC-A.rpt in the
// program folder or in its "reportes" folder, where the key's form was looked for and not
// found), every form the search looked for, in its order: the key's own and its family's in the
// program folder, then in the program's forms folder; otherwise the file itself.
QStringList FormulariosBuscados(const QString& archivo);

// The folder holding the cached copies of reports: "KVZ_RPT_CACHE" in the user's data folder. It
// is used only while it, and the folders above it, are out of other users' reach (mode 0700).
QString CarpetaCacheReportes();

// The folder a cached copy was made from; empty for a path outside the report cache.
QString CarpetaDeOrigen(const QString& copia);
