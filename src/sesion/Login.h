#pragma once
// The user side of start-up: checking a user and password, the access record of each
// program start, and the central-administrator test.
#include <QString>

#include "access/ClaveUsuario.h"

// True when the user exists for this program family and the password matches (letter case
// ignored). Sets gUsuarioLogeado and the administrator flag of gDB for an existing user.
bool UsuarioValido(QString& Usuario, QString& Clave);


// On a shared server the desk's connection becomes that user's own role; a login or password the
// server refuses is a wrong password, and the connection stays whose it was. True elsewhere.
// A refusal for another reason (a full server, one shutting down, one not reached) is no wrong
// password: its text, with the server's code, goes to `rechazo`, for the caller's box.
bool EntraComoUsuario(const QString& usuario, const QString& clave, QString* rechazo = nullptr);

// Writes the access row of this start (empty Programa: the running file name).
void RegistraIngresoTarea(const QString& Programa = QString());
// Notes the exit time in this session's access row.
void RegistraEgreso();

bool EsUsuarioAdminCentral(const QString& Usuario);

// The login of start-up: the user of the start-up values first, then up to three attempts
// in the connection dialog. Returns false when the program must end (cancelled or too
// many attempts); cambioBase is set when the dialog named another database or server.
bool IniciaSesionUsuario(bool& cambioBase);
