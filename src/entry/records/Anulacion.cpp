/*
 * Turns a stored document into an annulled one by building an ordered list of SQL statements and
 * running it as one script. The list is built from two sources: the type and id passed in select
 * the rows, while the name, the total and the reconciled credit note are read from the entry
 * object. That object must therefore still hold the same document when these functions are called.
 */
#include "entry/records/Anulacion.h"

#include "access/DB_Dll.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "entry/checks/Anulacion.h"
#include "entry/document/FuenteGrabacion.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "pricing/clsTotales.h"

namespace registros {

QStringList SentenciasAnulaCpteGrabado(FuenteGrabacion& f, const QString& TC, const QString& IdComprobante) {
    DB_Dll& db = gDB();
    const QString tipo = TC.trimmed();
    const QString tc = db.SQLValue(Utilidades::AjustaLargo(tipo, 4));
    const QString id = db.SQLValue(IdComprobante);
    // The id is cut by position: four characters of branch, eight of number, one of letter.
    // "000100001234A" gives 0001, 00001234 and A. Tables without IDCOMPROBANTE in their condition
    // are matched by these pieces, so the id must arrive at full width.
    const QString clave = QStringLiteral(" AND SUCURSAL = ") + db.SQLValue(IdComprobante.mid(0, 4)) +
                          QStringLiteral(" AND NUMERO = ") + db.SQLValue(IdComprobante.mid(4, 8)) +
                          QStringLiteral(" AND LETRA = ") + db.SQLValue(IdComprobante.mid(12, 1)) + QLatin1Char(' ');

    // The prefix takes 11 characters, so at most the first 39 of the customer's name survive the
    // cut to 50.
    QString nombre = QStringLiteral("Anulado ** ") + f.Campo(QStringLiteral("Nombre")).trimmed();
    if (nombre.trimmed().size() > 50) nombre = nombre.left(50);
    nombre = nombre.trimmed();
    // The rows are about to be zeroed, so the total is kept as text in the detail.
    const QString detalle = (QString(2, QChar(255)) + QStringLiteral("Anulado ** Importe (") +
                             vb::CStr(Utilidades::ValorMoneda(vb::CStr(f.Totales().mTotal))) + QStringLiteral(") ** "))
                                .trimmed();

    QStringList s;
    s << QStringLiteral("UPDATE V_MV_CPTE SET ANULADA = 1  WHERE TC = ") + tc + QStringLiteral(" AND IDCOMPROBANTE = ") + id;
    s << QStringLiteral("UPDATE MV_ASIENTOS SET Importe = 0, CABIMPORTE = 0, LIVA_ImpNetoGrav = 0, LIVA_ImpNetoNGrav = 0, "
                        "LIVA_EXENTO = 0, LIVA_ImpIVA = 0, LIVA_ImpIVARec = 0, LIVA_ImpIVA2 = 0, LIVA_ImpIVA3 = 0, "
                        "LIVA_ImpIVA4 = 0, LIVA_Ret_Perc = 0, LIVA_Ret_IBtos = 0, LIVA_Ret_Ganancias = 0, LIVA_TOTAL = 0, "
                        "CabNombre = ") +
             db.SQLValue(nombre) + QStringLiteral(", DETALLE = ") + db.SQLValue(detalle) + QStringLiteral(" WHERE TC = ") +
             tc + clave;
    // Two deletes are needed: this one removes what the document applied to others, the next what
    // others applied to it.
    s << QStringLiteral("DELETE MV_APLICACION WHERE TC = ") + tc + clave;
    s << QStringLiteral("DELETE MV_APLICACION WHERE TCO_ORIGEN = ") + tc + QStringLiteral(" AND SUCURSAL_ORIGEN = ") +
             db.SQLValue(IdComprobante.mid(0, 4)) + QStringLiteral(" AND NUMERO_ORIGEN = ") +
             db.SQLValue(IdComprobante.mid(4, 8)) + QStringLiteral(" AND LETRA_ORIGEN = ") +
             db.SQLValue(IdComprobante.mid(12, 1)) + QLatin1Char(' ');
    s << QStringLiteral("UPDATE V_MV_STOCK SET ANULADO = 1 WHERE TC = ") + tc + QStringLiteral(" AND IDCOMPROBANTE = ") + id;
    // The pending supplier credit note a debit note reconciled is the one the window applied.
    QStringList notasNCPE;
    if (EsCodigo(f.LblTC().trimmed(), "NCPE"))
        notasNCPE << f.Campo(QStringLiteral("AP_Sucursal")) + f.Campo(QStringLiteral("AP_Numero")) +
                         f.Campo(QStringLiteral("AP_Letra"));
    s << SentenciasLiberaMarcas(db, tipo, IdComprobante, notasNCPE);
    // An annulled document moves no balance: what its save moved goes back with it.
    s << SentenciasDevuelveSaldoDe(db, tipo, IdComprobante.mid(0, 4), IdComprobante.mid(4, 8), IdComprobante.mid(12, 1));
    return s;
}

bool AnulaCpteGrabado(FuenteGrabacion& f, const QString& TC, const QString& IdComprobante, const QStringList& ademas) {
    bool fallo = false;
    long long nativo = 0;
    // The permission statements go first and the caller's additions follow the annulment itself.
    // Only the failure flag decides the result; the native error number is not passed on.
    GActualizarDatoScript(SentenciasPermisoAnulacion(gDB(), TC, IdComprobante, false) + SentenciasAnulaCpteGrabado(f, TC, IdComprobante) +
                              ademas + SentenciaViaAnulacion(gDB(), TC, IdComprobante),
                          fallo, nativo);
    return !fallo;
}

}  // namespace registros
