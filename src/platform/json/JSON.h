#pragma once
// The program's JSON reader. Lenient: comments, blanks and parentheses between tokens,
// single-quoted texts, bare member names and missing commas are accepted, and whatever follows
// the top-level value is ignored. Problems do not stop it: each adds a line (ended by CR LF)
// to the error text and the reader returns what it has built. Numbers are read with "." and
// an optional exponent under any regional settings. Nesting deeper than 512 objects and
// arrays stops the reading with "Nesting too deep at position " + position; the error text
// keeps its first 100 lines (then one "Too many errors at position " line), and excerpts of
// "the rest of the text" keep their first 1000 characters, so any text is read in time and
// memory bounded by its length.
#include <QString>

#include "platform/json/ValorJson.h"

// The object or array of the top-level value; the empty value (and the error text
// "Invalid JSON") when the text does not begin with "{" or "[" after blanks and comments.
ValorJson AnalizaJson(const QString& texto);
// The error text of the last parse ("" when it had no problem).
QString ObtieneErrorJson();

// The inner readers; the position is 1-based and left on the first character not consumed.
void SaltaBlancosJson(const QString& texto, int& posicion);
ValorJson LeeValorJson(const QString& texto, int& posicion);
ValorJson LeeObjetoJson(const QString& texto, int& posicion);
ValorJson LeeArregloJson(const QString& texto, int& posicion);
QString LeeClaveJson(const QString& texto, int& posicion);
QString LeeTextoJson(const QString& texto, int& posicion);
ValorJson LeeNumeroJson(const QString& texto, int& posicion);
bool LeeBooleanoJson(const QString& texto, int& posicion);
ValorJson LeeNuloJson(const QString& texto, int& posicion);

// Empties the error text (program reset).
void ReiniciaJson();
