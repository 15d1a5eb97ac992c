#pragma once
// The stored form of a desk user's password, and the password of the user's login role on a
// server: both ignore letter case, as the login's check does.
#include <QString>

// A salted PBKDF2 digest of the case-folded text.
QString CifraClaveUsuario(const QString& clave);
bool ClaveUsuarioCoincide(const QString& almacenada, const QString& clave);

// The login role of a desk user on a server's database ("<database>.<USER>") and its password
// (the user's own, case-folded).
QString RolDeUsuario(const QString& base, const QString& usuario);
// The user of a login role of `base` (what RolDeUsuario put after "<database>."); empty when the
// role is not one of that database's.
QString UsuarioDeRol(const QString& base, const QString& rol);
QString ClaveRolDeUsuario(const QString& clave);
