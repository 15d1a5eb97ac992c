#include "routines/ModEmailsContacto.h"

#include <QStringList>

#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"

namespace {

// The contact flag of a document kind. A work order or a purchase order goes to the contacts
// flagged for it, not to those flagged for receipts and payments.
QString BanderaDelTipo(const QString& TC) {
    const QString tipo = TC.trimmed().toUpper();
    if (tipo == QLatin1String("OT")) return QStringLiteral("MAILOT");
    if (tipo == QLatin1String("OC")) return QStringLiteral("MAILOC");
    return QStringLiteral("MAILPGCB");
}

}  // namespace

QString ObtieneEmailsContacto(const QString& TC, const QString& Cuenta) {
    DB_Dll& db = gDB();
    Recordset rs;
    QString sql = QStringLiteral("Select * from ma_contactos where ") + BanderaDelTipo(TC) +
                  QStringLiteral(" = 1 and CuentaRel = ") + db.SQLValue(Cuenta) +
                  QStringLiteral(" and email <> '' ORDER BY IDCONTACTO");
    db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
    QString lista;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString direccion = rs.Texto(QStringLiteral("EMail"));
        if (!direccion.isEmpty()) lista += direccion + QLatin1Char(';');
    }
    db.CierraRecordset(rs);

    if (lista.trimmed().isEmpty())
        lista = db.DatosTabla(QStringLiteral("ma_cuentasadic"), Cuenta, QStringLiteral("mail"), QStringLiteral("Codigo"), 8)
                    .toString();
    const QString recortada = lista.trimmed();
    if (!recortada.isEmpty() && recortada.endsWith(QLatin1Char(';'))) return recortada.chopped(1);
    return lista;
}
