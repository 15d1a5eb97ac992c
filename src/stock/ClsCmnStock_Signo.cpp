// Sign of a document type for stock and for the VAT book.
#include "access/AmbitoLecturas.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "lines/ClsCmnCptes.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "stock/ClsCmnStock.h"

namespace {
// The whole text must match, in any case; blanks are not trimmed, so "nc" is found as "NC" but "NC
// " is not.
bool Es(const QString& tc, std::initializer_list<const char*> lista) {
    for (const char* c : lista)
        if (tc.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return true;
    return false;
}
}  // namespace

ClsCmnStock::ClsCmnStock(ClsCmnCptes& cptes) : cptes_(cptes) {}

int ClsCmnStock::ObtieneSignoComprobante(const QString& TC, bool LibroIVA) const {
    // These two subtract in the VAT book whatever the table says, so they are answered before any
    // read and never raise the message below.
    if (LibroIVA && Es(TC, {"NC", "ENC"})) return -1;
    DB_Dll& db = gDB();
    const QString codigo = Utilidades::AjustaLargo(TC.trimmed(), 4);
    // The type's sign columns, read once while a read scope lives: a save asks for them at
    // each of its movements, and it never writes them.
    const QVariant columnas = LecturaDelAmbito(QStringLiteral("V_TA_CPTE|signo|") + codigo, [&]() -> QVariant {
        QString sql = QStringLiteral("SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO=") + db.SQLValue(codigo);
        Recordset rs;
        db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
        // Stays invalid both when the type has no row and when the read fails; the caller below
        // treats the two alike.
        QVariant leidas;
        if (rs.State() == Recordset::adStateOpen && !rs.Eof())
            leidas = QVariantList{rs.Campo(QStringLiteral("Signo")), rs.Campo(QStringLiteral("Sistema")),
                                  rs.Campo(QStringLiteral("DebeHaber")), rs.Campo(QStringLiteral("ES"))};
        db.CierraRecordset(rs);
        return leidas;
    });
    // This is the one way out with 0, so a caller can tell an unknown type from a real sign, which
    // is 1 or -1.
    if (!columnas.isValid()) {
        dlg::MsgBox(QStringLiteral("El Tipo de Comprobante informado no existe en la tabla de comprobantes"), dlg::vbCritical,
                    QStringLiteral("Aviso al operador!!!"));
        return 0;
    }
    const QVariantList fila = columnas.toList();
    const auto texto = [&](int columna) { return Utilidades::ValorCampoTexto(fila[columna]).trimmed(); };
    int signo = 0;
    if (LibroIVA) {
        const QVariant& s = fila[0];
        const bool sinSigno = !s.isValid() || s.isNull();
        // In the VAT book the listed types win over the stored sign: an FC whose Signo is -1 still
        // gives 1. The NCC group is different, because its -1 is used when the column is null, and
        // a stored value is obeyed otherwise.
        if (Es(TC, {"ND"})) signo = DebitoProveedor ? -1 : 1;
        else if (Es(TC, {"FCC", "NDC", "LNDC", "FC", "TK", "TKFC", "FP", "FPC"})) signo = 1;
        else if (Es(TC, {"NC"})) signo = -1;
        else if (sinSigno && Es(TC, {"NCC", "LNCC", "NCP", "NCCP"})) signo = -1;
        else if (sinSigno) {
            const QString sistema = texto(1), dh = texto(2);
            // With no stored sign it is told from the system and the side: Ventas on H or Compras
            // on D subtracts, and other pairs add.
            const bool resta = (IgualTexto(sistema, QStringLiteral("Ventas")) && IgualTexto(dh, QStringLiteral("H"))) ||
                               (IgualTexto(sistema, QStringLiteral("Compras")) && IgualTexto(dh, QStringLiteral("D")));
            signo = resta ? -1 : 1;
        } else {
            signo = Utilidades::ValorEntero(s);
        }
    } else {
        // For stock the ES column comes first and the type lists are a fallback: an FC marked "E"
        // gives 1, while one with ES blank gives -1.
        const QString es = texto(3);
        if (IgualTexto(es, QStringLiteral("E"))) signo = 1;
        else if (IgualTexto(es, QStringLiteral("S"))) signo = -1;
        else if (Es(TC, {"IR", "AJP", "FCC", "NDC", "LNDC", "FPC", "NC", "RMC"})) signo = 1;
        // Tickets take goods out like an invoice.
        else if (Es(TC, {"VS", "AJN", "FC", "ND", "FP", "NCC", "LNCC", "RM", "TR", "TK", "TKFC"})) signo = -1;
    }
    // Reduces the result to 1 or -1. A stored -3 becomes -1, and a 0, from the column or from a
    // type in none of the lists, counts as 1.
    return signo == 0 ? 1 : (signo < 0 ? -1 : 1);
}
