#pragma once
// Small routines the mail windows share: a report snapshot written again as another export,
// the style sheet of the differences report, a plain text wrapped in an HTML page and a stored
// colour number as #RRGGBB.
#include <QString>

// Re-opens the snapshot `Reporte` and writes it to `Destino` in format `Formato` (31 PDF,
// 22 HTML, 15 RTF, 25 workbook, 7 snapshot). A missing snapshot or a failed export is shown in
// a box; false then, and no target file is left.
bool ExportarArchivo(const QString& Reporte, const QString& Destino, int Formato);

// Writes "Style_CtrlDIFF.css" into `Carpeta` (Windows-1252, CR LF): the fixed rules and one row
// rule per customer classification with a colour. Returns the path written, empty on failure.
QString GeneraEstiloCSS(const QString& Carpeta);

QString ArmaHTMLMensaje(const QString& Texto);

// "#RRGGBB" of a colour number in the Windows layout (red in the low byte); only the low three
// bytes count. Throws ErrorPrograma (13, type mismatch) for a text that is not a 32-bit number.
QString ColorHTML(const QString& Color);
