#pragma once
// How a document type and letter is printed on this workstation: printer, copies and default
// destination, from the workstation user's row of TA_CONFIG_IMP_CPTE or else the row for
// everybody (USUARIO NULL).
#include <QString>

// No row: Impresora "", CantCopias 0 and DestinoDefault as the caller passed it. A blank
// EquipoUsuario is filled with the computer name, "|" and the system user name.
void ObtieneImpresoraComprobante(const QString& TC, const QString& Letra, QString& Impresora, short& CantCopias,
                                 QString& DestinoDefault, QString& EquipoUsuario);
