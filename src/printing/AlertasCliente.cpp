/*
 * Gathers the messages of the active MV_ALERTA rows of one account into a single text and shows
 * them in one modal box, so the caller waits until the user has closed it.
 */
#include "printing/AlertasCliente.h"

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"

void MuestraAlertasCliente(const QString& Cuenta) {
    DB_Dll& db = gDB();
    QString sql = QStringLiteral("SELECT * FROM MV_ALERTA  with(nolock)  WHERE CUENTA = ") + db.SQLValue(Cuenta) +
                  QStringLiteral(" AND ACTIVO = 1");
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    QString texto;
    // The state is tested before Eof, so a recordset that did not open ends the loop at once and
    // no box appears.
    for (; rs.State() == Recordset::adStateOpen && !rs.Eof(); rs.MoveNext())
        texto += QStringLiteral("\r\n") + Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("mensaje")));
    db.CierraRecordset(rs);
    // Every alert brings its line break, so one alert, even an empty one, shows the box.
    if (texto.isEmpty()) return;
    dlg::MsgBox(QStringLiteral("El cliente tiene alertas : ") + texto, dlg::vbInformation | dlg::vbOKOnly, QStringLiteral("Aviso"));
}
