#pragma once
// The date reader of Dialecto.h on its own, so the SQLite functions (and their loadable
// extension) need nothing more of the dialects.
#include <QDateTime>
#include <QString>

bool LeeFechaSql(const QString& texto, QDateTime* fecha, bool* conHora);

// The same reading as its day and time of day (midnight when the text has none), with no
// time zone: what a statement's text says, for writing it again as text.
bool LeeFechaSqlPartes(const QString& texto, QDate* dia, QTime* hora, bool* conHora);
