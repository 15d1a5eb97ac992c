#pragma once
// The password handed to a program this one starts: through a pipe whose reading end the child
// inherits, its number in the environment variable ZELQUOR_CLAVE_FD. Neither the command line
// nor the environment ever holds the password itself (other users of the machine can read the
// first, and the second is inherited by every further child).
#include <QString>

namespace canal_clave {

inline constexpr char kVariable[] = "ZELQUOR_CLAVE_FD";

// A pipe already holding the password and closed for writing: its reading end, which survives
// the start of a child; -1 when no pipe could be made or the password does not fit in it.
int Abre(const QString& clave);
// The parent's copy of the reading end, once the child has started (or failed to).
void Cierra(int fd);
// In the child, once: the password from the pipe the variable names; the variable is removed
// and the pipe closed. False when the variable is missing or names no pipe. Never waits.
bool Toma(QString& clave);

}  // namespace canal_clave
