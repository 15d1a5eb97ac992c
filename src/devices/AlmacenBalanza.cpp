/*
 * GrabaEnBalanza and LeeBalanza share one INI file and section, so a key written by one is found
 * by the other.
 */
#include "devices/AlmacenBalanza.h"

#include "platform/utilidades/ArchivoIni.h"

namespace {
const QString kSeccion = QStringLiteral("PROPIEDADES");
}

QString ArchivoBalanza() { return QStringLiteral("Pesaje.INI"); }

QString LeeBalanza(const QString& clave, const QString& defecto) {
    return ArchivoIni::LeeValorIni(ArchivoBalanza(), kSeccion, clave, defecto);
}

bool GrabaEnBalanza(const QString& clave, const QString& valor) {
    return ArchivoIni::GrabaValorIni(ArchivoBalanza(), kSeccion, clave, valor);
}

// Trimmed, so an entry of blanks alone reads as empty.
QString DispositivoBalanza() { return LeeBalanza(QStringLiteral("DISPOSITIVO")).trimmed(); }
