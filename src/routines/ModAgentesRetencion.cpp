/*
 * Decides whether the current business unit counts as agent, from a company-wide setting and from
 * per-unit rows in TA_CONFIGURACION. Both public functions get the unit's part from UnidadNombrada
 * and differ in how they combine it with the company setting. The settings are read again at each
 * call; nothing is kept between calls.
 */
#include "routines/ModAgentesRetencion.h"

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "platform/utilidades/Utilidades.h"

namespace {


// Whether the settings name the current unit agent; sinFilas tells whether no unit is named.
bool UnidadNombrada(const QString& prefijo, bool& sinFilas) {
    DB_Dll& db = gDB();
    Recordset rs;
    QString sql = QStringLiteral("SELECT * FROM TA_CONFIGURACION WHERE CLAVE LIKE '") + prefijo +
                  QStringLiteral("%' AND VALOR='SI'");
    db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
    // Has to be taken before the loop, which moves the recordset on. When the recordset did not
    // open, this stays false and so does the result, so a failed read does not count as "no unit
    // named".
    sinFilas = rs.State() == Recordset::adStateOpen && rs.Eof();
    // With unit "01" and prefix "AGENTE_RETPERC_UN_" the key sought is "AGENTE_RETPERC_UN_01". The
    // query brings the rows of other units too, so the whole key is compared in the loop.
    const QString clave = prefijo + gUnegocio.trimmed();
    bool nombrada = false;
    while (rs.State() == Recordset::adStateOpen && !rs.Eof()) {
        if (Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("Clave"))).trimmed().compare(clave, Qt::CaseInsensitive) ==
                0 &&
            EsSI(Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("valor"))).trimmed())) {
            nombrada = true;
            break;
        }
        rs.MoveNext();
    }
    db.CierraRecordset(rs);
    return nombrada;
}

}  // namespace

bool EsAgenteRetencion() {
    if (!EsSI(Cfg(QStringLiteral("AGENTEDERETENCION")).trimmed())) return false;
    bool sinFilas = false;
    const bool nombrada = UnidadNombrada(QStringLiteral("AGENTE_RETPERC_UN_"), sinFilas);
    // With the company setting at "SI": no rows gives true, a row for "01" alone gives true in
    // unit "01" and false in unit "02".
    return sinFilas || nombrada;
}

bool EsAgenteRetencionGanancias() {
    const bool empresa = EsSI(Cfg(QStringLiteral("AGENTEDERETENCIONGAN")).trimmed());
    bool sinFilas = false;
    const bool nombrada = UnidadNombrada(QStringLiteral("AGENTE_RETGAN_UN_"), sinFilas);
    // The unit's own row is enough by itself. The company setting counts only while no unit is
    // named.
    return nombrada || (empresa && sinFilas);
}
