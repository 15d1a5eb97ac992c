#pragma once
#include <QLatin1StringView>
#include <QString>
#include <QStringView>

// Every word with its first letter in capitals and the rest in small letters
// ("CÓDIGO DE ARTÍCULO" -> "Código De Artículo").
QString NombrePropio(const QString& texto);

// Equal ignoring letter case, exactly as QString::compare with Qt::CaseInsensitive: plain
// letters are compared here, any other character by Qt's case folding.
bool IgualSinMayusculas(QStringView a, QStringView b);
bool IgualSinMayusculas(QStringView a, QLatin1StringView b);

// Whether every character of the text is ASCII.
bool EsAscii(QStringView texto);

// The text with its ASCII small letters in capitals and every other character as it is: for an
// ASCII text, what QString::toUpper gives, without Qt's tables (the text's own room is reused).
QString MayusculasAscii(QString texto);

// Whether the text holds the word anywhere, ignoring letter case, exactly as QString::contains
// with Qt::CaseInsensitive: a whole batch of statements is searched for a few words before it
// is sent, and Qt's own search folds every character through its tables.
bool ContieneSinMayusculas(QStringView texto, QLatin1StringView palabra);
