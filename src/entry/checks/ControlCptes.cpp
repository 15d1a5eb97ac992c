/*
 * Gathers the user, the header boxes, the total and a message into one line and appends it to the
 * control file. ControlCptes is the entry point and uses the other two for the path and the text.
 */
#include "entry/checks/ControlCptes.h"

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "entry/document/VentanaValidacion.h"
#include "platform/utilidades/ArchivoPrivado.h"
#include "platform/utilidades/Cp1252.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"

QString ArchivoControlCptes() {
    return Utilidades::ConBarraFinal(identidad::CarpetaEscritura()) + QStringLiteral("CtCptes.xls");
}

QString LineaControlCptes(VentanaValidacion& v, const Currency& Total, const QString& Mensaje) {
    const QChar tab(9);
    return QStringList{gDB().gUsuario,
                       v.TextoCaja(QStringLiteral("FECHA")),
                       v.FNTC(),
                       v.TextoCaja(QStringLiteral("SUCURSAL")),
                       v.TextoCaja(QStringLiteral("NUMERO")),
                       v.TextoCaja(QStringLiteral("LETRA")),
                       vb::CStr(Total),
                       vb::CStr(QVariant(vb::Ahora())),
                       Mensaje}
        .join(tab);
}

void ControlCptes(VentanaValidacion& v, const Currency& Total, const QString& Mensaje) {
    // The guard covers building the line and finding the folder as well as writing, so a failure
    // in any of them just loses the line.
    try {
        // The line end is added here, before the conversion, because LineaControlCptes returns the
        // bare text.
        const QString linea = LineaControlCptes(v, Total, Mensaje) + QStringLiteral("\r\n");
        // It names users, documents and amounts: owner only, never through a link.
        archivo_privado::Agrega(ArchivoControlCptes(), ACp1252(linea));
    } catch (...) {
        // A control line never stops the desk.
    }
}
