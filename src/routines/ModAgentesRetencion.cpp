#include "routines/ModAgentesRetencion.h"

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "platform/utilidades/Utilidades.h"

namespace {

bool EsSi(const QString& texto) { return texto.trimmed().compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0; }

// Whether the settings name the current unit agent; sinFilas tells whether no unit is named.
bool UnidadNombrada(const QString& prefijo, bool& sinFilas) {
    DB_Dll& db = gDB();
    Recordset rs;
    QString sql = QStringLiteral("SELECT * FROM TA_CONFIGURACION WHERE CLAVE LIKE '") + prefijo +
                  QStringLiteral("%' AND VALOR='SI'");
    db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
    sinFilas = rs.State() == Recordset::adStateOpen && rs.Eof();
    const QString clave = prefijo + gUnegocio.trimmed();
    bool nombrada = false;
    while (rs.State() == Recordset::adStateOpen && !rs.Eof()) {
        if (Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("Clave"))).trimmed().compare(clave, Qt::CaseInsensitive) ==
                0 &&
            EsSi(Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("valor"))))) {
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
    if (!EsSi(Cfg(QStringLiteral("AGENTEDERETENCION")))) return false;
    bool sinFilas = false;
    const bool nombrada = UnidadNombrada(QStringLiteral("AGENTE_RETPERC_UN_"), sinFilas);
    return sinFilas || nombrada;
}

bool EsAgenteRetencionGanancias() {
    const bool empresa = EsSi(Cfg(QStringLiteral("AGENTEDERETENCIONGAN")));
    bool sinFilas = false;
    const bool nombrada = UnidadNombrada(QStringLiteral("AGENTE_RETGAN_UN_"), sinFilas);
    return nombrada || (empresa && sinFilas);
}
