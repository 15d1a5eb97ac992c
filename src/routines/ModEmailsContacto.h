#pragma once
// The addresses a document of an account is mailed to.
#include <QString>

// The e-mail of every contact of the account that receives its documents, joined by ";".
QString ObtieneEmailsContacto(const QString& TC, const QString& Cuenta);
