#pragma once
// Small readers the save's sections share: type codes compared as the save compares them
// (trimmed, letter case ignored) and a text as an SQL literal.
#include <QString>
#include <initializer_list>

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "platform/utilidades/Utilidades.h"

namespace grabacion_comun {

inline bool Es(const QString& a, const char* b) { return EsCodigoRecortado(a, b); }
inline bool EnLista(const QString& a, std::initializer_list<const char*> lista) {
    for (const char* x : lista)
        if (Es(a, x)) return true;
    return false;
}
inline QString Texto(const QString& valor) { return gDB().SQLValue(valor, QStringLiteral("'")); }

}  // namespace grabacion_comun
