#pragma once
// The one quote-aware reader of SQL Server text: every piece of code that must look
// inside a statement (dialect translation, batch splitting, reading values back out of a
// built statement) reads it through these tokens, so literals and comments are never
// mistaken for SQL.
#include <QList>
#include <QString>
#include <QStringView>
#include <QVariant>

enum class TipoToken {
    Espacio,            // blanks, tabs, CR, LF
    ComentarioLinea,    // -- up to the line break (not included)
    ComentarioBloque,   // /* ... */ (nested as SQL Server nests them)
    Cadena,             // '...' with '' inside
    CadenaUnicode,      // N'...'
    NombreCorchetes,    // [name]
    NombreComillas,     // "name"
    Numero,             // 12  12.5  .5  1e3
    Palabra,            // names and keywords (also #temp names)
    Variable,           // @name, @@name
    FechaAccess,        // #14/12/2024#
    AbreParentesis,
    CierraParentesis,
    Coma,
    Punto,
    PuntoYComa,
    Operador,           // + - * / % = <> != < > <= >= !< !> || & | ^ ~ !
    Otro                // any other character
};

struct Token {
    TipoToken tipo = TipoToken::Otro;
    QString texto;          // exactly as written
    qsizetype posicion = 0; // of the first character in the statement
    bool cerrado = true;    // false for a literal, name or comment that the text leaves open

    // True for a Palabra equal to `palabra` ignoring letter case.
    bool Es(QStringView palabra) const;
    bool EsOperador(QStringView op) const { return tipo == TipoToken::Operador && texto == op; }
    // Blanks and comments: tokens that carry no SQL.
    bool EsRelleno() const;
    bool EsCadena() const { return tipo == TipoToken::Cadena || tipo == TipoToken::CadenaUnicode; }
    // The value a literal or a delimited name stands for: quotes removed and doubled
    // quotes undone; the text itself for any other token.
    QString Valor() const;
    qsizetype Fin() const { return posicion + texto.size(); }
};

QList<Token> Tokeniza(const QString& sql);

// The end of the number that starts at `desde` (12  12.5  .5  1e3  1E-2).
qsizetype FinNumeroSql(const QString& s, qsizetype desde);

// The whole number a numeric literal writes, read as QStringView::toLongLong reads it (ok
// false, 0, when it is no whole number in range). Plain digits, the literals of every row a
// save writes, are read in place.
qlonglong EnteroDeLiteral(QStringView texto, bool* ok);

// The number a decimal literal writes, as QStringView::toDouble reads it. Plain figures with
// at most one point, fifteen significant figures and twenty-two decimals (an amount, a rate)
// are read in place: their value is one exact division, which rounds as the general reading.
double RealDeLiteral(QStringView texto, bool* ok);

// Reads one SQL constant written as text (blanks around it allowed): a literal gives its
// text, a number its number (qlonglong or double, a leading sign allowed), NULL an invalid
// QVariant. False when the text is not one constant.
bool LeeConstanteSql(const QString& texto, QVariant* valor);

// The text quoted as a SQL literal ('' doubled).
QString ComoLiteralSql(const QString& texto);
