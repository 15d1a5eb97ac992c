#pragma once
#include <QString>

// Every word with its first letter in capitals and the rest in small letters
// ("CÓDIGO DE ARTÍCULO" -> "Código De Artículo").
QString NombrePropio(const QString& texto);
