#pragma once
// The statements of the one-call lookups, for code that must know the exact text a lookup runs
// (the reads made ahead for a whole document are kept under it).
#include <QString>

// DB_Dll::ExisteEnTabla's statement when given a condition.
QString SentenciaExisteEnTablaCondicion(const QString& Tabla, const QString& Condicion);

// DB_Dll::DatosTabla's statement: `Clave` is the comparison it builds ("IDARTICULO ='A1' "),
// `Cola` the condition it adds, or empty.
QString SentenciaDatosTabla(const QString& Tabla, const QString& Clave, const QString& Cola = QString());

// A typed comma list ("a,b") as the literals of an IN list ("'a','b'"), whatever each holds.
QString ListaSQL(const QString& codigos);
