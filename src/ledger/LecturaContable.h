#pragma once
// Reads and step lists shared by the numbering and posting routines: a read that fails
// reaches the routine's own error box instead of looking like "no rows".
#include <QList>
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>

#include "access/Recordset.h"
#include "platform/Currency.h"

class DB_Dll;

namespace contable {

// Opens a forward-only, read-only result on the object (gDB() when none); "@ADMIN_" and the
// confidential synonyms are handled as for every read. Throws ExcepcionBD.
Recordset Lee(const QString& sql, DB_Dll* db = nullptr);
// Runs the steps; a failing step shows the common error box named after the routine
// (Retry runs it again, Ignore goes on, anything else leaves). False when the list was left.
bool Pasos(const QString& rutina, const QList<std::function<bool()>>& pasos);

// Field readers, Null-safe.
QString Texto(const Recordset& rs, const QString& campo);           // Null as ""
bool EsNulo(const Recordset& rs, const QString& campo);              // Null or a field the row lacks
long long Entero(const Recordset& rs, const QString& campo);        // leading number of its text; Null 0
bool SiNo(const Recordset& rs, const QString& campo);                // Null/empty false, else a yes/no word (true by default)

// Money value of a field (Null 0), read from the engine's value, never from regional text.
Currency Moneda(const Recordset& rs, const QString& campo);
// Whole part of a text read as money (" 126" is 126).
long long ValorEntero(const QString& texto);
// Point of sale as 4 digits, number as 8 digits.
QString Cuatro(long long n);
QString Ocho(long long n);
// The numeric value of a typed point of sale or number: digits only (blanks around allowed),
// at most `digitos` of them; nullopt otherwise, so it never reaches SQL unchecked.
std::optional<long long> NumeroVerificado(const QString& texto, int digitos);
// True when the trimmed value is one of the codes (letter case ignored).
bool EsUno(const QString& valor, std::initializer_list<const char*> codigos);
// Gives a text back its value when the scope ends, however the routine ends.
struct DevuelveTexto {
    QString& texto;
    QString original;
    ~DevuelveTexto() { texto = original; }
};
// True for the letters that have numbering columns: A, B, C, E, R, X, M (any case).
bool EsLetraNumeracion(const QString& letra);

}  // namespace contable
