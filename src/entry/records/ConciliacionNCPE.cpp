/*
 * Compares the credit side of a supplier's pending credit note with the amount of the debit note
 * being entered, then queues the statements that settle one against the other. Everything that can
 * stop the save, meaning the read, the user's answer and the building of the reversal, happens
 * before the list is touched. The queued statements take effect only when the caller runs the
 * list.
 */
#include "entry/records/ConciliacionNCPE.h"

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "entry/document/FuenteGrabacion.h"
#include "ledger/posting/ModAsientos.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "pricing/clsTotales.h"

namespace registros {

bool ConciliaNotaNCPE(FuenteGrabacion& f, ListaDeSentencias& lista, QString& Mensaje, ContextoNumeracion* numeracion) {
    DB_Dll& db = gDB();
    const QString tipo = f.LblTC();
    const QString sucursal = f.Campo(QStringLiteral("AP_Sucursal"));
    const QString numero = f.Campo(QStringLiteral("AP_Numero"));
    const QString letra = f.Campo(QStringLiteral("AP_Letra"));
    const QString cuentaDiferencia = Cfg(QStringLiteral("CuentaDifMercaderiaIVA"));
    // Starts with AND so that it can follow any condition on TC; the read, the delete and the
    // update all share it.
    const QString clave = QStringLiteral(" AND SUCURSAL = ") + db.SQLValue(sucursal) + QStringLiteral(" AND NUMERO = ") +
                          db.SQLValue(numero) + QStringLiteral(" AND LETRA = ") + db.SQLValue(letra);

    QString sql = QStringLiteral("SELECT CUENTA,IMPORTE FROM @ADMIN_MV_ASIENTOS WHERE  TC = 'NCPE'") + clave +
                  QStringLiteral(" AND ([DEBE-HABER] = 'H') ORDER BY SECUENCIA");
    Recordset rs;
    db.AbrirRecordset(sql, rs);
    if (rs.State() != Recordset::adStateOpen) {
        Mensaje = QStringLiteral("No se pudo leer el asiento de la nota de crédito pendiente: el comprobante no se grabó.");
        return false;
    }
    // Every credit row enters the first total, and those on the configured difference account also
    // enter the second. Rows of 1000 and 50, the latter on that account, give 1050 and 50, so 1000
    // is compared with the debit note.
    Currency creditos{}, diferencia{};
    for (; !rs.Eof(); rs.MoveNext()) {
        const Currency importe = Utilidades::ValorMoneda(Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("IMPORTE"))));
        if (Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("CUENTA"))).compare(cuentaDiferencia, Qt::CaseInsensitive) == 0)
            diferencia += importe;
        creditos += importe;
    }
    db.CierraRecordset(rs);
    const Currency credito = creditos - diferencia;
    const Currency debito = f.Totales().mOtrosSinIVA;
    // Automatic documents skip the question and go on even when the amounts differ.
    if (!gCpteAutomatico && credito != debito) {
        const QString crlf = QStringLiteral("\r\n");
        const int r = dlg::MsgBox(QStringLiteral("Los Importes de la Conciliación no coinciden!!!") + crlf +
                                      QStringLiteral("Nota de Debito = ") + vb::CStr(debito) + crlf +
                                      QStringLiteral("Nota de Credito = ") + vb::CStr(credito) + crlf + crlf +
                                      QStringLiteral("¿Desea continuar?"),
                                  dlg::vbYesNo | dlg::vbQuestion, QStringLiteral("ATENCIÓN"));
        if (r != dlg::vbYes) {
            // An empty message tells the caller that the user chose to stop, as opposed to a
            // failure that has to be explained.
            Mensaje.clear();
            return false;
        }
    }
    // The reversal is filed under the debit note's own type and number, taken from the window,
    // while the first arguments identify the credit note being reversed.
    const std::optional<QString> contraAsiento =
        GeneraContraAsiento(tipo, sucursal, numero, letra, tipo, true, f.FNTC(),
                            f.Campo(QStringLiteral("Sucursal")) + f.Campo(QStringLiteral("Numero")) +
                                f.Campo(QStringLiteral("Letra")),
                            numeracion);
    if (!contraAsiento) {
        Mensaje = QStringLiteral("No se pudo armar el contraasiento de la nota de crédito pendiente: el comprobante no se "
                                 "grabó.");
        return false;
    }
    lista.Crece();
    lista.Guarda(QStringLiteral("DELETE MV_APLICACION WHERE TC = 'NCPE'") + clave);
    lista.Crece();
    lista.Crece();
    // The reversal and the mark travel in one entry of the list, reversal first. The mark takes
    // its type from the window, whereas the read and the delete name NCPE outright, so all three
    // address the same document when the window's type is NCPE.
    lista.Guarda(*contraAsiento + QStringLiteral("\r\nUPDATE MV_ASIENTOS SET CONCILIADO = 1 WHERE TC = ") +
                 db.SQLValue(tipo) + clave);
    lista.Crece();
    return true;
}

}  // namespace registros
