#pragma once
// The clerk's run of a server test (cajero.) on a fresh database of its own, guarded as the
// creation command leaves it, without putting the guards in place and making the logins again
// at every test. The server keeps numbered places (slots), each held by one test process at a
// time: its database's name ("zq_cajero07"), the groups and the clerk's login "DEMO" named after
// it, and a guarded copy of the template for that name, made by the first test that takes the
// slot. A test's database is a new copy of that one; at its end the database goes, and so do the
// logins and databases the test made after the slot's name. The next test that takes the slot
// finds its roles as they were made (a digest of them is kept with the clerks' group), or it
// makes them all again.
#include <QString>
#include <functional>

#include "access/Conexion.h"

// A free slot taken for the session of `servidor` (an administrator's connection to the
// server's "postgres" database, kept open until DevuelveRanuraCajero), and its database made
// anew from `plantilla` guarded. Returns the database's name; empty when every slot is taken.
// The slots are tried from `primera` on (a slot this session holds already is taken again).
// Throws ExcepcionBD.
QString TomaRanuraCajero(Conexion& servidor, const QString& plantilla, int primera = 0);
// The slot's database dropped, the logins the test made after its name too, and the clerk's
// login back in the clerks' group alone; the slot is free once `servidor` closes. Throws ExcepcionBD.
void DevuelveRanuraCajero(Conexion& servidor, const QString& base);

// The same for a test of a company as the creation command makes it (its groups, its users'
// logins, its guards): slots "ZQ_EMPRESA07", the company made by `crea` (which runs the command
// for that name and returns its report) the first time and kept as a copy, and made again only
// when the slot's roles are no longer as the command made them. `informe` is the command's
// report of that making. Held until `servidor` closes. Empty `base` when every slot is taken.
struct EmpresaEnRanura {
    QString base;
    QString informe;
};
EmpresaEnRanura TomaRanuraEmpresa(Conexion& servidor, const std::function<QString(const QString&)>& crea);
// The slot's database and the databases the test made after its name dropped; the slot is made
// again at its next taking when the test changed its roles. Throws ExcepcionBD.
void DevuelveRanuraEmpresa(Conexion& servidor, const QString& base);
