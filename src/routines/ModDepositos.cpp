/*
 * Chooses a depot by narrowing down from the user's business unit to its depots, and checks a
 * depot against a unit. Settings and the user's row are read first, then the unit's own record,
 * and the unit's depot list only when that record gives no row. Codes may be stored padded, so
 * they are fitted to four characters for queries and trimmed for comparisons in code.
 */
#include "routines/ModDepositos.h"

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Sesion.h"
#include "platform/utilidades/Utilidades.h"

namespace {

QString Texto(const Recordset& rs, const QString& campo) { return Utilidades::ValorCampoTexto(rs.Campo(campo)); }

bool Abierto(const Recordset& rs) { return rs.State() == Recordset::adStateOpen; }

// Codes are compared trimmed and ignoring letter case.
bool MismoCodigo(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

}  // namespace

QString ObtieneDepositoUsuario(const QString& Usuario, bool DepositoDiferencias, QString* MotivoDiferencias,
                               bool* BloqueaDiferencias) {
    DB_Dll& db = gDB();
    const QString centro = Cfg(QStringLiteral("DEPOSITO_CENTRODISTRIBUCION")).trimmed();
    const QString porDefecto = Cfg(QStringLiteral("DepositoDefault")).trimmed();
    const QString tablaUsuarios = QStringLiteral("TA_USUARIOS");
    const QString deUsuario = db.DatosTabla(tablaUsuarios, Usuario, QStringLiteral("IDDEPOSITO"), QStringLiteral("NOMBRE"),
                                            8, QString(), true, false).toString();
    QString unidad = db.DatosTabla(tablaUsuarios, Usuario, QStringLiteral("UNEGOCIO"), QStringLiteral("NOMBRE"), 8,
                                   QString(), true, false).toString();
    // Must come before the fitting below, which would otherwise work on a blank unit.
    if (unidad.trimmed().isEmpty()) unidad = Cfg(QStringLiteral("UNEGOCIO"));
    // Fitted in both queries: a unit written "1" in the setting still finds units and
    // depots stored as "   1".
    const QString unidadAjustada = Utilidades::AjustaLargo(unidad, 4);

    QString candidato;
    Recordset rs;
    QString sql = QStringLiteral("Select * from v_ta_unidadnegocio  with(nolock)  where codigo = ") +
                  db.SQLValue(unidadAjustada) +
                  QStringLiteral(" and (not depositosasociados is null or depositosasociados <> '')");
    db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
    if (Abierto(rs) && !rs.Eof()) {
        // A unit whose chosen column is blank leaves the candidate blank, and the last line then
        // falls back to the user's own depot.
        candidato = Texto(rs, DepositoDiferencias ? QStringLiteral("IDDEPOSITODIF") : QStringLiteral("depositosasociados"));
        if (MotivoDiferencias) *MotivoDiferencias = Texto(rs, QStringLiteral("MOTIVOPARADIFERENCIAS"));
        if (BloqueaDiferencias) {
            // The column says whether changes are allowed and the output says whether they are
            // blocked, hence the negation. A blank column blocks.
            const QString modifica = Texto(rs, QStringLiteral("MODIFICADIFERENCIAS"));
            *BloqueaDiferencias = modifica.isEmpty() ? true : !ValorBooleano(modifica, false);
        }
        db.CierraRecordset(rs);
    } else {
        sql = QStringLiteral("Select * from @admin_v_ta_deposito  with(nolock)  where UNIDADNEGOCIO = ") +
              db.SQLValue(unidadAjustada) + QStringLiteral(" ORDER BY IDDEPOSITO");
        db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
        if (Abierto(rs) && !rs.Eof()) {
            bool vioPorDefecto = false;
            while (!rs.Eof()) {
                // Follows the current row, so a walk that ends without a break leaves the unit's
                // last depot here.
                candidato = Texto(rs, QStringLiteral("IdDeposito"));
                // Tested before the user's depot, so the centre wins when one row is both.
                if (!centro.isEmpty() && MismoCodigo(candidato, centro)) {
                    candidato = centro;
                    break;
                }
                if (!deUsuario.trimmed().isEmpty() && MismoCodigo(candidato, deUsuario)) {
                    candidato = deUsuario;
                    break;
                }
                // Reached only by rows that did not stop the walk, so a default depot sorted after
                // the stopping row is never noticed.
                if (!porDefecto.isEmpty() && MismoCodigo(candidato, porDefecto)) vioPorDefecto = true;
                rs.MoveNext();
            }
            const bool esCentro = !centro.isEmpty() && MismoCodigo(candidato, centro);
            // With depots 1, 2, 3, the user's own 3 and default 1, the walk passes 1, stops at 3
            // and returns 1. With own 2 and default 3 it stops at 2 and returns 2. A centre depot
            // is never replaced.
            if (!esCentro && !porDefecto.isEmpty() && !MismoCodigo(porDefecto, candidato) && vioPorDefecto)
                candidato = porDefecto;
        }
        db.CierraRecordset(rs);
    }
    return candidato.trimmed().isEmpty() ? deUsuario : candidato;
}

bool ValidaDepositoUnidadNegocio(const QString& UnidadNegocio, const QString& Deposito) {
    DB_Dll& db = gDB();
    Recordset rs;
    QString sql = QStringLiteral("Select * from v_ta_deposito  with(nolock)  where iddeposito = ") +
                  db.SQLValue(Utilidades::AjustaLargo(Deposito, 4));
    db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
    bool resultado = false;
    if (Abierto(rs) && !rs.Eof()) {
        const QString unidad = Texto(rs, QStringLiteral("UnidadNegocio"));
        // Reached only if the depot exists; an unknown one stays refused. The unit needs no
        // fitting here, as "1" and "   1" compare equal.
        resultado = unidad.trimmed().isEmpty() || MismoCodigo(unidad, UnidadNegocio);
    }
    db.CierraRecordset(rs);
    return resultado;
}
