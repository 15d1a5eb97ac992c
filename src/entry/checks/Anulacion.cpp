#include "entry/checks/Anulacion.h"

#include "access/DB_Dll.h"
#include "access/ManejaError.h"
#include "access/Recordset.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "sesion/Auditoria.h"

namespace {
QString Texto(Recordset& rs, const char* campo) {
    return Utilidades::ValorCampoTexto(rs.Campo(QString::fromLatin1(campo))).trimmed();
}

struct Fila {
    QString tc, sucursal, numero, letra;
};

QList<Fila> Lee(DB_Dll& db, const QString& sql, const char* tc, const char* suc, const char* num, const char* letra) {
    QList<Fila> filas;
    Recordset rs;
    QString consulta = sql;
    db.AbrirRecordset(consulta, rs, nullptr, 0, 1);
    if (rs.State() == Recordset::adStateOpen) {
        for (; !rs.Eof(); rs.MoveNext()) filas.append({Texto(rs, tc), Texto(rs, suc), Texto(rs, num), Texto(rs, letra)});
    }
    db.CierraRecordset(rs);
    return filas;
}
}  // namespace

QStringList SentenciasAnulacion(DB_Dll& db, const QString& TC, const QString& Sucursal, const QString& Numero,
                                const QString& Letra) {
    auto v = [&](const QString& s) { return db.SQLValue(s); };
    const QString tc = TC.trimmed();
    const QString clave = Sucursal + Numero + Letra;
    const QString delDocumento = QStringLiteral(" WHERE TC = ") + v(TC) + QStringLiteral(" AND SUCURSAL = ") + v(Sucursal) +
                                 QStringLiteral(" AND NUMERO = ") + v(Numero) + QStringLiteral(" AND LETRA = ") + v(Letra);
    const QString deLaClave = QStringLiteral(" WHERE TC = ") + v(TC) + QStringLiteral(" AND IDCOMPROBANTE = ") + v(clave);
    QStringList s;

    // Counter receipts that paid it: their ledger entries go with it (their headers stay).
    const QList<Fila> quienesAplican = Lee(
        db,
        QStringLiteral("SELECT TC, SUCURSAL, NUMERO, LETRA FROM MV_APLICACION WHERE TCO_ORIGEN = ") +
            v(Utilidades::AjustaLargo(tc, 4).trimmed()) + QStringLiteral(" AND SUCURSAL_ORIGEN = ") + v(Sucursal) +
            QStringLiteral(" AND NUMERO_ORIGEN = ") + v(Numero) + QStringLiteral(" AND LETRA_ORIGEN = ") + v(Letra),
        "TC", "SUCURSAL", "NUMERO", "LETRA");
    for (const Fila& f : quienesAplican) {
        if (!IgualTexto(f.tc, QStringLiteral("CBCT"))) continue;
        s << QStringLiteral("DELETE MV_ASIENTOS WHERE TC = 'CBCT' AND SUCURSAL = ") + v(f.sucursal) +
                 QStringLiteral(" AND NUMERO = ") + v(f.numero) + QStringLiteral(" AND LETRA = ") + v(f.letra);
    }

    // What it applied comes from its own application rows, not from what a window shows.
    const QList<Fila> aplicados = Lee(
        db,
        QStringLiteral("SELECT TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN FROM MV_APLICACION") + delDocumento,
        "TCO_ORIGEN", "SUCURSAL_ORIGEN", "NUMERO_ORIGEN", "LETRA_ORIGEN");
    for (const Fila& f : aplicados) {
        if (IgualTexto(f.tc, QStringLiteral("NP")) || IgualTexto(f.tc, QStringLiteral("RM")))
            s << QStringLiteral("UPDATE V_MV_CPTE SET FINALIZADA = 0, FECHAFINALIZACION = NULL WHERE TC = ") + v(f.tc) +
                     QStringLiteral(" AND IDCOMPROBANTE = ") + v(f.sucursal + f.numero + f.letra) +
                     QStringLiteral(" AND IDCOMPLEMENTO = 0");
    }

    s << QStringLiteral("DELETE V_MV_STOCK") + deLaClave + QStringLiteral(" AND IdComplemento = 0")
      << QStringLiteral("DELETE V_MV_CPTEINSUMOS") + deLaClave + QStringLiteral(" AND IdComplemento = 0")
      << QStringLiteral("DELETE V_MV_CPTETAREAS") + deLaClave + QStringLiteral(" AND IdComplemento = 0")
      << QStringLiteral("DELETE V_MV_CPTE_OBSERV") + deLaClave + QStringLiteral(" AND IdComplemento = 0 AND TIPO_OBS = 'OC'")
      << QStringLiteral("DELETE V_MV_CPTE") + deLaClave + QStringLiteral(" AND IdComplemento = 0")
      << QStringLiteral("DELETE MV_APLICACION WHERE TCO_ORIGEN = ") + v(TC) + QStringLiteral(" AND SUCURSAL_ORIGEN = ") +
             v(Sucursal) + QStringLiteral(" AND NUMERO_ORIGEN = ") + v(Numero) + QStringLiteral(" AND LETRA_ORIGEN = ") + v(Letra)
      << QStringLiteral("DELETE MV_APLICACION") + delDocumento
      << QStringLiteral("DELETE MV_ASIENTOS") + delDocumento
      << QStringLiteral("DELETE V_MV_CTROL_CPTE") + delDocumento
      << QStringLiteral("DELETE V_MV_RESERVAS") + deLaClave;
    if (IgualTexto(tc, QStringLiteral("NC")))
        s << QStringLiteral("UPDATE V_MV_BONOS_DETALLE SET IDNC = NULL WHERE IDNC = ") + v(clave);
    if (IgualTexto(tc, QStringLiteral("FC")))
        s << QStringLiteral("UPDATE V_MV_MUTUALES SET FACTURA = NULL WHERE FACTURA = ") + v(clave);
    if (IgualTexto(tc, QStringLiteral("ND"))) {
        for (const Fila& f : aplicados) {
            if (!IgualTexto(f.tc, QStringLiteral("NCPE"))) continue;
            s << QStringLiteral("UPDATE MV_ASIENTOS SET CONCILIADO = 0 WHERE TC = 'NCPE' AND SUCURSAL = ") + v(f.sucursal) +
                     QStringLiteral(" AND NUMERO = ") + v(f.numero) + QStringLiteral(" AND LETRA = ") + v(f.letra)
              << QStringLiteral("DELETE MV_ASIENTOS WHERE TC_ORIGEN = 'NCPE' AND CPTE_ORIGEN = ") +
                     v(f.sucursal + f.numero + f.letra);
        }
    }
    return s;
}

bool AnulacionCompleta(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra) {
    const QString clave = Sucursal + Numero + Letra;
    RegistraAccionCpte(TC, clave, QStringLiteral("0"), false, false, true, identidad::NombreArchivoPrograma(), QString());
    QString proceso = QStringLiteral("Inicia Anulacion Automatica");
    RegistraErrorAuxErr(TC + QStringLiteral(" ") + clave, proceso, 0, QString());
    const QStringList sentencias = SentenciasAnulacion(gDB(), TC, Sucursal, Numero, Letra);
    bool fallo = false;
    long long errorNativo = 0;
    GActualizarDatoScript(sentencias, fallo, errorNativo);
    // Written whether the statements were committed or rolled back.
    proceso = QStringLiteral("Eliminacion Automatica");
    RegistraErrorAuxErr(sentencias.join(QLatin1Char('\r')), proceso, 0, QString());
    return !fallo;
}
