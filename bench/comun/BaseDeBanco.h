#pragma once
// The embedded database a benchmark works on: built from the schema (and the demo rows when
// asked) at the path given and opened as the demo user through the program's data object.
#include <QString>
#include <cstdio>

#include "access/BaseEmbebida.h"
#include "access/DB_Dll.h"
#include "access/ErrorBD.h"

inline bool AbreBaseDeBanco(const QString& archivo, bool conDemo) {
    try {
        CreaBaseEmbebida(archivo, conDemo);
    } catch (const ExcepcionBD& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.error.Description));
        return false;
    }
    DB_Dll& db = gDB();
    db.gDbName = archivo;
    db.gUsuario = QStringLiteral("DEMO");
    db.OpenServerADODB(false, 3, QString(), false, false);
    return db.gOpenFlag;
}
