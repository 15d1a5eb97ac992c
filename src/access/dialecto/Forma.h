#pragma once
// The shape of a statement: its text with the literal values taken out. Statements that differ
// only in their literals share a shape, and so one translation. One pass over the characters,
// with the lexer's rules for where a literal begins and ends (quotes, comments, names).
#include <QList>
#include <QString>

#include "access/dialecto/Lexico.h"

struct LiteralSql {
    TipoToken tipo = TipoToken::Cadena;   // Cadena, CadenaUnicode or Numero
    qsizetype inicio = 0;
    qsizetype largo = 0;
    bool doblada = false;                 // a text holding a doubled quote
};

struct FormaSentencia {
    QString clave;                 // the text, each literal replaced by a mark of its kind
    QList<LiteralSql> literales;   // in order
    bool partible = false;         // holds ";" or a line break outside literals and comments
    bool abierta = false;          // a literal, name or comment left open (no shape)
};

// With hastaPartible the reading stops at the first place the text could be split: a batch is
// split anyway, so only that it is one is wanted (the key and literals then stop there).
FormaSentencia LeeForma(const QString& sql, bool hastaPartible = false);

// The text of a literal of the statement.
inline QString TextoLiteral(const QString& sql, const LiteralSql& l) { return sql.mid(l.inicio, l.largo); }
