#include "routines/ModEmailsContacto.h"

#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"

QString ObtieneEmailsContacto(const QString&, const QString& Cuenta) {
    DB_Dll& db = gDB();
    Recordset rs;
    QString sql = QStringLiteral("SELECT EMAIL FROM MA_CONTACTOS WHERE CUENTAREL = ") +
                  db.SQLValue(Cuenta.trimmed(), QStringLiteral("'")) +
                  QStringLiteral(" AND MAILPGCB = 1 AND EMAIL <> '' ORDER BY IDCONTACTO");
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    QStringList direcciones;
    while (!rs.Eof()) {
        const QString d = rs.Texto(QStringLiteral("EMAIL")).trimmed();
        if (!d.isEmpty()) direcciones << d;
        rs.MoveNext();
    }
    db.CierraRecordset(rs);
    return direcciones.join(QLatin1Char(';'));
}
