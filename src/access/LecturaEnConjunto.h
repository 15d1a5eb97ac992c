#pragma once
// One statement per table in place of one per key: the rows of many keys read with
// "... WHERE <column> IN (...)" and kept, each under the exact text of the single statement the
// program runs for its key, while LecturasAnticipadas lives (see AmbitoLecturas.h).
#include <QString>
#include <QStringList>
#include <functional>

class DB_Dll;

struct LecturaEnConjunto {
    // The single statement's select list and table, up to its WHERE: "SELECT * FROM T"; a
    // column the single list lacks but the key needs goes after the list, and `columnas` keeps
    // the list's own.
    QString cabeza;
    int columnas = -1;
    // The table (or view) read, whose writes drop what was kept.
    QString tabla;
    // What the single statement compares with the key ("IDARTICULO", "LTRIM(RTRIM(IDARTICULO))")
    // and the result column that holds it.
    QString expresion;
    QString columna;
    // More conditions the single statement adds (" AND IDLISTA = '   1'"), or empty.
    QString resto;
    // The single statement of one key, as the program builds it.
    std::function<QString(const QString& clave)> unica;
    // Other single statements whose answer is the same rows with the same columns (the same
    // select list written with other hints), or none.
    QList<std::function<QString(const QString& clave)>> otras;
    // The single statement compares trimmed values (LTRIM(RTRIM(...))).
    bool recortada = false;
    // The single statement takes every row of its key (a list), not the engine's first one:
    // a key's rows are kept in the order the set read returns them.
    bool varias = false;
};

// Reads the keys' rows, a few hundred keys per statement, the keys bound as literals. A key
// with no row is kept as an empty answer, as its single statement finds it. A key whose rows
// cannot be told apart from another's as the engine compares them (a row matching none of the
// keys, or several rows where the single statement takes the engine's first one), a key or a
// matched value outside ASCII, and under a trimmed comparison a key with blanks around, are not
// kept: their own statement runs. Nothing is read without a holder.
void LeeEnConjunto(DB_Dll& db, const LecturaEnConjunto& lectura, const QStringList& claves);

// A single statement that compares further columns with literals besides the read one
// ("... WHERE IdArticulo = 'A' AND IDUNIDAD = 'UN' AND IDUNIDAD_EQUIV = 'KG'"): the set read
// takes the rows of the first parts and each key's answer is the rows whose further columns
// equal its further parts. A further part or value the comparison here cannot vouch for (a
// letter outside ASCII) keeps nothing for its first part; a null never equals a part.
struct LecturaEnConjuntoCompuesta {
    LecturaEnConjunto base;  // its `unica` and `otras` are not used
    QStringList columnasClave;  // the result columns of the key's further parts
    std::function<QString(const QStringList& clave)> unica;
};
void LeeEnConjunto(DB_Dll& db, const LecturaEnConjuntoCompuesta& lectura, const QList<QStringList>& claves);

// Keys per statement.
constexpr int kClavesPorLectura = 300;

// The key as the engine compares it: letter case and trailing blanks ignored, leading blanks
// kept unless the statement trims them too (`recortada`).
QString ClaveComparable(QString s, bool recortada);
// Only a text all in ASCII compares alike in the engine and here.
bool SoloAscii(const QString& s);
