#pragma once
// The tax authority's codes of a document: its voucher type and the customer's identity
// document, as the electronic invoice and its QR carry them.
#include <QString>

// Voucher type of the trimmed type followed by the letter (letter case ignored): "FCA" 1,
// "NDB" 7, "NCM" 53…; 0 outside the table. A credit invoice (the MiPyME regime) takes the
// 201-213 codes for A, B and C; M keeps its own.
int ObtieneTipoCpteAfip(const QString& tc, const QString& letra, bool facturaCredito);

// The authority's code of the program's identity-document type: "1".."4" and "80" directly,
// else by the type's description in TA_TIPODOCUMENTO (points, blanks and "_" ignored); 99 when
// it matches none.
int ObtieneTipoDocAfip(const QString& tipoDocumento);
