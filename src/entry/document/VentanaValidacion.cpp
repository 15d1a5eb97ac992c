#include "entry/document/VentanaValidacion.h"

#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"

QString RellenoNumerico(const QString& texto, const char* patron) {
    return vb::Format(Utilidades::ValorLargo(texto), QString::fromLatin1(patron));
}
