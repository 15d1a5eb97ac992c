/*
 * Composes SELECT and IN-list text without running it.
 */
#include "access/SentenciasBusqueda.h"

#include <QStringList>

#include "access/DB_Dll.h"
#include "access/Sesion.h"

QString SentenciaExisteEnTablaCondicion(const QString& Tabla, const QString& Condicion) {
    // A plain "ID=1" gains its WHERE; a condition bringing joins before its own " WHERE " is
    // appended as it stands.
    const bool tieneWhere = Condicion.contains(QLatin1String(" WHERE "), Qt::CaseInsensitive);
    return QStringLiteral("SELECT TOP 1 * FROM ") + Tabla + QStringLiteral(" with(nolock) ") +
           (tieneWhere ? QStringLiteral(" ") : QStringLiteral(" WHERE ")) + Condicion;
}

QString SentenciaDatosTabla(const QString& Tabla, const QString& Clave, const QString& Cola) {
    return QStringLiteral("SELECT TOP 1 * FROM ") + Tabla + QStringLiteral(" with(nolock)  WHERE ") + Clave + Cola;
}

QString ListaSQL(const QString& codigos) {
    QStringList r;
    // Parts are neither trimmed nor dropped: "a,,b" gives three literals.
    for (const QString& c : codigos.split(QLatin1Char(','))) r << gDB().SQLValue(c);
    return r.join(QLatin1Char(','));
}
