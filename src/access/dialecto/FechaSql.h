#pragma once
// The date reader of Dialecto.h on its own, so the SQLite functions (and their loadable
// extension) need nothing more of the dialects.
#include <QDateTime>
#include <QString>

bool LeeFechaSql(const QString& texto, QDateTime* fecha, bool* conHora);
// The same reading as the day and time the text gives, as written: no time zone is applied, so
// rewriting it as another text never consults the system's zone.
bool LeeFechaSql(const QString& texto, QDate* dia, QTime* hora, bool* conHora);

// The day (and, with `conHora`, the time) as "yyyy-MM-dd HH:mm:ss", written from the figures
// themselves: a literal is never moved by the system's zone.
QString FechaIsoSql(QDate dia, QTime hora, bool conHora);
