/*
 * Builds the document key for the print rows in two forms: as the leading columns of an insert
 * with bound values, and as a WHERE that finds the rows again. Both only return what the caller is
 * to run. User, type, id and complement must stay alike in the two, or later updates miss the
 * rows.
 */
#include "printing/worktable/FilaImpresion.h"

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "platform/utilidades/Utilidades.h"

namespace impresion {

Sentencia FilaDelDocumento(const EstadoPreparacion& p, const EstadoDocumento& d, const QString& tipo,
                           const QStringList& columnas, const QVariantList& valores) {
    Sentencia s;
    s.tabla = QStringLiteral("AUX_MV_CPTE");
    s.columnas = QStringList{QStringLiteral("Usuario"), QStringLiteral("TC"), QStringLiteral("IdComprobante"),
                             QStringLiteral("IdComplemento"), QStringLiteral("Tipo")} +
                 columnas;
    // The five key values come first, matching the five key columns; a title row adds Seccion and
    // its text, six of each.
    s.valores = QVariantList{p.usuario, d.tc, d.IdComprobante(), d.complemento.toInt(), tipo} + valores;
    // An empty text is written as one, not as Null: the reports tell the row kinds apart by it.
    for (QVariant& v : s.valores)
        if (v.typeId() == QMetaType::QString && v.toString().isNull()) v = QString(QLatin1String(""));
    return s;
}

QString CondicionFilas(const EstadoPreparacion& p, const EstadoDocumento& d) {
    const DB_Dll& db = gDB();
    return QStringLiteral(" WHERE USUARIO = ") + db.SQLValue(p.usuario.trimmed()) + QStringLiteral(" AND TC = ") +
           db.SQLValue(Utilidades::AjustaLargo(d.tc, 4)) + QStringLiteral(" AND IDCOMPROBANTE = ") +
           db.SQLValue(d.IdComprobante()) + QStringLiteral(" AND IDCOMPLEMENTO = ") +
           QString::number(d.complemento.toInt());
}

}  // namespace impresion
