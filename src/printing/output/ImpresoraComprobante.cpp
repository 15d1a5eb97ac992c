/*
 * Finds the printer, copy count and default destination set for a document type and letter,
 * preferring the row of this workstation and user over the general row, whose USUARIO is null. The
 * work is a list of steps run by CorrePasos; they share `rs` and `hay`, so their order matters.
 */
#include "printing/output/ImpresoraComprobante.h"

#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"
#include "printing/output/PasosConError.h"

namespace {
// A count outside the range of a short, such as 40000, raises the overflow error instead of
// wrapping in the cast.
short CopiasDe(const QString& texto) {
    const double v = vb::Val(texto.trimmed());
    if (v < -32768.5 || v > 32767.5) vb::err::Lanza(vb::err::kDesbordamiento);
    return static_cast<short>(vb::CInt(v));
}
}  // namespace

void ObtieneImpresoraComprobante(const QString& TC, const QString& Letra, QString& Impresora, short& CantCopias,
                                 QString& DestinoDefault, QString& EquipoUsuario) {
    DB_Dll& db = gDB();
    Recordset rs;
    bool hay = false;
    const QString cabeza = QStringLiteral("SELECT * FROM TA_CONFIG_IMP_CPTE  with(nolock)  WHERE TC = ") + db.SQLValue(TC) +
                           QStringLiteral(" AND LETRA = ") + db.SQLValue(Letra);
    CorrePasos(
        QList<std::function<bool()>>{
            [&] {
                // A name given by the caller is used as it is. A blank one becomes "PC1|ana", say,
                // and the caller gets it back through the reference.
                if (EquipoUsuario.trimmed().isEmpty())
                    EquipoUsuario = identidad::NombreEquipo() + QLatin1Char('|') + identidad::NombreUsuarioSistema();
                return true;
            },
            [&] {
                QString sql = cabeza + QStringLiteral(" AND USUARIO = ") + db.SQLValue(EquipoUsuario);
                db.AbrirRecordset(sql, rs, nullptr, 0, 1);
                hay = rs.State() == Recordset::adStateOpen && !rs.Eof();
                return true;
            },
            [&] {
                if (hay) return true;
                // The same recordset serves both queries, so the first is closed before the
                // general row is read.
                db.CierraRecordset(rs);
                QString sql = cabeza + QStringLiteral(" AND USUARIO IS NULL");
                db.AbrirRecordset(sql, rs, nullptr, 0, 1);
                hay = rs.State() == Recordset::adStateOpen && !rs.Eof();
                return true;
            },
            [&] {
                if (!hay) {
                    // With no row at all the printer is emptied and the copies are 0, but
                    // DestinoDefault keeps the caller's value.
                    Impresora.clear();
                    CantCopias = 0;
                }
                return true;
            },
            [&] {
                if (hay) Impresora = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("impresora"))).trimmed();
                return true;
            },
            [&] {
                if (hay) CantCopias = CopiasDe(Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("CantCopias"))));
                return true;
            },
            [&] {
                if (hay) DestinoDefault = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("DestinoDefault"))).trimmed();
                return true;
            },
        },
        impresion::Politica(QStringLiteral("ObtieneImpresoraComprobante")));
    db.CierraRecordset(rs);
}
