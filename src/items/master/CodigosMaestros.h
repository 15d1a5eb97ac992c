#pragma once
// Codes of the master code tables from their descriptions: article types, rubros, units,
// families (a path of levels), colours and sizes (settings rows) and the sex or side letter.
#include <QString>

namespace codigos_maestros {

// The code of the row of the kind named by Tabla whose description is valor; a new
// description gets the next free code and its row. valor comes back without apostrophes,
// double quotes and commas (a family path: its last element). Empty: an unknown kind, an
// empty description, no free code left, or an insert the database refused (its error shown).
QString ElCodigo(const QString& Tabla, QString& valor);

// The next free four-character code of a table ("1000", " 013", "A001"); empty when every
// series is full.
QString ObtieneCodigoLibre(const QString& Tabla, const QString& CampoCodigo);

// The letter of a sex or side word.
QString LetraSexo(const QString& valor);

}  // namespace codigos_maestros
