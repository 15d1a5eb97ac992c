#pragma once
// The scale store: the weighing program's settings file, section "PROPIEDADES", every value a
// text. The settings window writes it; the weighing window, its serial link and the entry
// window read it each time they open.
#include <QString>

// The weighing program's settings name, the same in every read and write.
QString ArchivoBalanza();

// A key of the section, or the default when it is missing.
QString LeeBalanza(const QString& clave, const QString& defecto = QString());
// False when the file cannot be written.
bool GrabaEnBalanza(const QString& clave, const QString& valor);
// The device the store names for the scale ("DISPOSITIVO": a USB adapter, a pty); "" for
// the port number's own device.
QString DispositivoBalanza();
