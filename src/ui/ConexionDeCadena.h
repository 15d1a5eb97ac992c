#pragma once
// A database object of a window's own, opened on the connection text the main object built
// ("PROVIDER=...;Server=...;Database =...;UId=...;Pwd=...;"), as the controls that keep a
// connection apart from the main one do, with the main object's TLS settings.
#include <QString>

#include "platform/utilidades/Utilidades.h"

class DB_Dll;

// Opens `base` on the text; false with the reason in `error` when it does not open. No box is
// shown: the caller reports it in its own words.
bool AbreBaseDeCadena(DB_Dll& base, const QString& cadena, ErrorPrograma* error = nullptr);
