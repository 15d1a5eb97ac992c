#pragma once
// The program's RTF: the plain text of stored fragments (printing), and the formatted text of
// the rich-text boxes, read into and written from a QTextDocument. Other programs of the suite
// read and write the same texts with the platform's rich-text box, so the writer sticks to
// what that box writes: bold, italic, underline, font, size, colour, paragraph alignment and
// bulleted paragraphs, Windows-1252 text with "\'hh" escapes.
#include <QString>

class QTextDocument;

namespace reporte {

// Plain text of an RTF fragment (tolerates a missing closing brace); a text that is not RTF
// comes back as it is.
QString TextoDeRtf(const QString& rtf);

// A text as it goes inside RTF: "\", "{" and "}" escaped, line ends and tabs as control words,
// Windows-1252 characters as "\'hh", anything else as "\uN?". The result is plain ASCII.
QString EscapaRtf(const QString& texto);

// Fills the document with the RTF's text and formatting (what the writer writes, and what the
// rich-text box of the suite writes); a text that is not RTF goes in as plain text.
void DocumentoDeRtf(const QString& rtf, QTextDocument& documento);

// The RTF of the document: one paragraph per block, every block closed by "\par".
QString RtfDeDocumento(const QTextDocument& documento);

}  // namespace reporte
