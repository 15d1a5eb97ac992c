#pragma once
// The pieces of the consolidated load that need no window: the list of pending documents of
// one type, and the reference lines that name every chosen document for the save.
#include <QString>
#include <QStringList>

namespace pendientes {

// The list of pending documents of type TC ("OT" from the work-order view); the filter (SQL
// literals only, or empty) narrows it.
QString SentenciaPendientes(const QString& Filtro, const QString& TC);

// The keys joined by ",", a new text once one reaches 550 characters.
QStringList ListasDeReferencia(const QStringList& claves);

}  // namespace pendientes
