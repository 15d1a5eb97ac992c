/*
 * Turns a VB error number into an ErrorVB exception. Lanza looks the Spanish text up in
 * Descripcion and throws both together, so a catcher can test the number or show the text.
 */
#include "platform/vb/ErrorVB.h"

namespace vb::err {

QString Descripcion(long long numero) {
    switch (numero) {
        case kArgumentoNoValido: return QStringLiteral("Llamada a procedimiento o argumento no válidos");
        case kDesbordamiento: return QStringLiteral("Desbordamiento");
        case kSubindice: return QStringLiteral("El subíndice está fuera del intervalo");
        case kDivisionPorCero: return QStringLiteral("División por cero");
        case kTiposNoCoinciden: return QStringLiteral("No coinciden los tipos");
        case kUsoNoValidoDeNull: return QStringLiteral("Uso no válido de Null");
        case kSeRequiereObjeto: return QStringLiteral("Se requiere un objeto");
        case kClaveRepetida: return QStringLiteral("Esta clave ya está asociada con un elemento de esta colección");
        // Numbers without a text of their own can still be raised and get this general one.
        default: return QStringLiteral("Error definido por la aplicación o por el objeto");
    }
}

void Lanza(long long numero) { throw ErrorVB(numero, Descripcion(numero)); }

}  // namespace vb::err
