#pragma once
// The key a supervisor gives to authorise a document that breaks a business policy: it is
// derived from the PIN the window shows and the authorisation constant, never stored.
#include <QString>

// The authorisation constant: the setting "CONSTANTEAUTORIZACION" (four digits), trimmed; empty
// until an administrator sets it, and then no key is good.
QString ConstanteAutorizacion();

// "cccc-cccc": the code of the second group, "-", the code of the first. Each code digit is
// the absolute difference between the group's digit and the constant's digit at the same
// place; a non-digit or a missing character counts as 0. Empty when there is no constant.
QString CalculaClaveAutorizacion(const QString& Grupo1, const QString& Grupo2);
QString CalculaClaveAutorizacion(const QString& Grupo1, const QString& Grupo2, const QString& constante);
