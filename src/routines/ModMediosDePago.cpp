#include "routines/ModMediosDePago.h"

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "routines/puertos/Consultas.h"
#include "platform/utilidades/Utilidades.h"

namespace {
bool Abierto(const Recordset& rs) { return rs.State() == Recordset::adStateOpen; }
}  // namespace

QString CargaMediosDePagoGrupo() {
    DB_Dll& db = gDB();
    const QString usuario = db.SQLValue(gUsuarioLogeado);
    Recordset rs;
    QString sql = QStringLiteral("select * from ma_cuentas_usuarios where grupouser = ") + usuario;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
    const bool sinLimite = !Abierto(rs) || rs.Eof();
    db.CierraRecordset(rs);

    Consultas& consultas = gConsultas();
    consultas.CampoDevuelto = QStringLiteral("CodigoOpcional");
    QString consulta;
    if (sinLimite) {
        consulta = QStringLiteral("Select Descripcion ,CodigoOpcional, Codigo from ma_cuentas where (MedioDePago is not "
                                  "null AND mediodepago <> '')  order by Descripcion, CodigoOpcional ");
    } else {
        consulta = QStringLiteral("SELECT dbo.MA_CUENTAS.DESCRIPCION, dbo.MA_CUENTAS.CodigoOpcional,"
                                  "dbo.MA_CUENTAS_USUARIOS.Cuenta, dbo.MA_CUENTAS_USUARIOS.GrupoUser, "
                                  "dbo.MA_CUENTAS.MedioDePago ") +
                   QStringLiteral(" FROM dbo.MA_CUENTAS_USUARIOS LEFT OUTER JOIN dbo.MA_CUENTAS ON "
                                  "dbo.MA_CUENTAS_USUARIOS.Cuenta = dbo.MA_CUENTAS.CODIGO") +
                   QStringLiteral(" WHERE  (dbo.MA_CUENTAS.MedioDePago <> N'' OR NOT (dbo.MA_CUENTAS.MedioDePago IS "
                                  "NULL)) AND     (dbo.MA_CUENTAS_USUARIOS.GrupoUser = ") +
                   usuario + QStringLiteral(")");
    }
    consultas.ConsultaSearch(consulta, &consultas.CmpsDevueltos, QString(), QString(), QString(), QString(), false,
                             QString());
    const QString elegido = Utilidades::ValorCampoTexto(consultas.ValorDevuelto);
    return elegido.isEmpty() ? QString() : elegido;
}

bool MedioDePagoHabilitado(QString& Codigo) {
    Codigo = Codigo.trimmed();
    if (Codigo.isEmpty()) return false;
    DB_Dll& db = gDB();
    // Only an account that is a payment means answers to the short code.
    Codigo = db.DatosTabla(QStringLiteral("MA_CUENTAS"), Codigo, QStringLiteral("Codigo"), QStringLiteral("CODIGOOPCIONAL"),
                           8, QStringLiteral("(MedioDePago IS NOT NULL AND MedioDePago <> '')"), true, false)
                 .toString();
    if (Codigo.trimmed().isEmpty()) return false;

    const QString usuario = db.SQLValue(gUsuarioLogeado);
    Recordset rs;
    QString sql = QStringLiteral("select * from ma_cuentas_usuarios where grupouser=") + usuario +
                  QStringLiteral(" and cuenta=") + db.SQLValue(Codigo);
    db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
    if (!Abierto(rs)) return false;
    bool habilitado = !rs.Eof();
    if (!habilitado) {
        sql = QStringLiteral("select * from ma_cuentas_usuarios where grupouser=") + usuario;
        db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
        // A user without rows has no limit; a failed read grants nothing.
        habilitado = Abierto(rs) && rs.Eof();
    }
    db.CierraRecordset(rs);
    return habilitado;
}
