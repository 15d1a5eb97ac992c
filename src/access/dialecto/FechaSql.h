#pragma once
// Kept apart from the dialects so the SQLite functions (and their loadable extension) need no more.
#include <QDateTime>
#include <QString>

// A date written in SQL text as the program writes it: 'dd/mm/yyyy' or 'dd/mm/yy', optionally
// followed by ' hh:mm' or ' hh:mm:ss' and ' a.m.' / ' p.m.' (or AM / PM); blanks around it
// allowed. Two-digit years: 00-49 are 20xx, 50-99 are 19xx. False for anything else,
// an impossible day or month included.
bool LeeFechaSql(const QString& texto, QDateTime* fecha, bool* conHora);
