#pragma once
// The date reader of Dialecto.h on its own, so the SQLite functions (and their loadable
// extension) need nothing more of the dialects.
#include <QDateTime>
#include <QString>

bool LeeFechaSql(const QString& texto, QDateTime* fecha, bool* conHora);
