#pragma once
// Rows one user action reads again and again but never writes (the printed form's line limit,
// the articles sold by size...), read once while the action runs.
#include <QString>
#include <QVariant>
#include <functional>

class Recordset;

// Within its life (one save command) a value read through LecturaDelAmbito is read once; nested
// scopes share the outermost one's values, which are dropped when it ends. Outside any scope
// every read goes to the database.
class AmbitoLecturas {
public:
    AmbitoLecturas();
    ~AmbitoLecturas();
    AmbitoLecturas(const AmbitoLecturas&) = delete;
    AmbitoLecturas& operator=(const AmbitoLecturas&) = delete;
};

// True while a scope lives.
bool HayAmbitoLecturas();

// The value `lee` gives, kept under `clave` (the table's name, "|", the row's key) while a
// scope lives. A read that throws keeps nothing.
QVariant LecturaDelAmbito(const QString& clave, const std::function<QVariant()>& lee);

// No scope and nothing kept, nothing read ahead either (program reset).
void ReiniciaAmbitoLecturas();

// Rows read ahead, one statement per table, for the single reads a user action is about to make
// (the save's checks, line by line): each result is kept under the exact text of the single
// statement it stands for, and that statement, while they are kept, is answered from them with
// no trip to the database. Kept while a holder lives (nested holders share the outermost one's);
// a statement that may change a table they were read from drops them all.
class LecturasAnticipadas {
public:
    LecturasAnticipadas();
    ~LecturasAnticipadas();
    LecturasAnticipadas(const LecturasAnticipadas&) = delete;
    LecturasAnticipadas& operator=(const LecturasAnticipadas&) = delete;
};

// True while a holder lives.
bool HayLecturasAnticipadas();

// Keeps `filas` (positioned at their first row), read from `tabla`, as the answer to
// `sentencia`; nothing without a holder.
void GuardaLecturaAnticipada(const QString& sentencia, const QString& tabla, const Recordset& filas);

// The rows kept for exactly this statement, or null.
const Recordset* LecturaAnticipada(const QString& sentencia);

// A statement other than a SELECT is about to run (or a row is inserted into `tabla`): what was
// read ahead is dropped unless the statement writes a table none of it was read from. The
// holders stay.
void AvisaEscrituraAnticipadas(const QString& sentencia, const QString& tabla = QString());
