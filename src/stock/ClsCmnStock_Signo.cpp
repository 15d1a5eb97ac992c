// Sign of a document type for stock and for the VAT book.
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "lines/ClsCmnCptes.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "stock/ClsCmnStock.h"

namespace {
bool Es(const QString& tc, std::initializer_list<const char*> lista) {
    for (const char* c : lista)
        if (tc.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return true;
    return false;
}
}  // namespace

ClsCmnStock::ClsCmnStock(ClsCmnCptes& cptes) : cptes_(cptes) {}

int ClsCmnStock::ObtieneSignoComprobante(const QString& TC, bool LibroIVA) const {
    if (LibroIVA && Es(TC, {"NC", "ENC"})) return -1;
    DB_Dll& db = gDB();
    QString sql = QStringLiteral("SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO=") +
                  db.SQLValue(Utilidades::AjustaLargo(TC.trimmed(), 4));
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
    if (rs.State() != Recordset::adStateOpen || rs.Eof()) {
        db.CierraRecordset(rs);
        dlg::MsgBox(QStringLiteral("El Tipo de Comprobante informado no existe en la tabla de comprobantes"), dlg::vbCritical,
                    QStringLiteral("Aviso al operador!!!"));
        return 0;
    }
    const auto texto = [&](const char* campo) { return Utilidades::ValorCampoTexto(rs.Campo(QLatin1String(campo))).trimmed(); };
    int signo = 0;
    if (LibroIVA) {
        const QVariant s = rs.Campo(QStringLiteral("Signo"));
        const bool sinSigno = !s.isValid() || s.isNull();
        if (Es(TC, {"ND"})) signo = DebitoProveedor ? -1 : 1;
        else if (Es(TC, {"FCC", "NDC", "LNDC", "FC", "TK", "TKFC", "FP", "FPC"})) signo = 1;
        else if (Es(TC, {"NC"})) signo = -1;
        else if (sinSigno && Es(TC, {"NCC", "LNCC", "NCP", "NCCP"})) signo = -1;
        else if (sinSigno) {
            const QString sistema = texto("Sistema"), dh = texto("DebeHaber");
            const bool resta = (IgualTexto(sistema, QStringLiteral("Ventas")) && IgualTexto(dh, QStringLiteral("H"))) ||
                               (IgualTexto(sistema, QStringLiteral("Compras")) && IgualTexto(dh, QStringLiteral("D")));
            signo = resta ? -1 : 1;
        } else {
            signo = Utilidades::ValorEntero(s);
        }
    } else {
        const QString es = texto("ES");
        if (IgualTexto(es, QStringLiteral("E"))) signo = 1;
        else if (IgualTexto(es, QStringLiteral("S"))) signo = -1;
        else if (Es(TC, {"IR", "AJP", "FCC", "NDC", "LNDC", "FPC", "NC", "RMC"})) signo = 1;
        // Tickets take goods out like an invoice.
        else if (Es(TC, {"VS", "AJN", "FC", "ND", "FP", "NCC", "LNCC", "RM", "TR", "TK", "TKFC"})) signo = -1;
    }
    db.CierraRecordset(rs);
    return signo == 0 ? 1 : (signo < 0 ? -1 : 1);
}
