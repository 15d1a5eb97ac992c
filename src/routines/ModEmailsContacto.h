#pragma once
// The addresses a document of an account is mailed to.
#include <QString>

// The e-mail of every contact of the account flagged for the document's kind, joined by ";":
// receipts and payments ("PG", "OPG", "PGFP", "CB", "CBFP", "CBCT") by MAILPGCB, work orders
// ("OT") by MAILOT, purchase orders ("OC") by MAILOC, any other kind by MAILPGCB. With no such
// contact, the account's own mail.
QString ObtieneEmailsContacto(const QString& TC, const QString& Cuenta);
