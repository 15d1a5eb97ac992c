#pragma once
// The header's total the desk works out for a document its transaction has already written, for
// the tests that write a document's rows themselves on a clerk's login: the server stores a sale
// only with a total no less than its lines charge.
#include <QString>

// The statement that sets the total of `tc` `id` as the desk works it out for an invoice A at
// 21 %: its lines' prices less their own discounts, less the header's articles' and global
// discounts, with VAT. A document with no line keeps the total it was written with.
inline QString TotalDelEscritorioSql(const QString& tc, const QString& id) {
    return QStringLiteral("UPDATE V_MV_CPTE c SET IMPORTE = round((SELECT coalesce(sum(l.IMPORTE_S_IVA * (1 - coalesce(l.PORCDTO, 0) / 100) * l.CANTIDAD), 0) "
                          "FROM V_MV_CPTEINSUMOS l WHERE l.TC = c.TC AND l.IDCOMPROBANTE = c.IDCOMPROBANTE) "
                          "* (1 - coalesce(c.PORCDESCUENTO3, 0)::numeric / 100) * (1 - coalesce(c.PORCDESCUENTO1, 0)::numeric / 100) * 1.21, 2) "
                          "WHERE c.TC = '%1' AND c.IDCOMPROBANTE = '%2' AND coalesce(c.IDCOMPLEMENTO, 0) = 0 "
                          "AND EXISTS (SELECT 1 FROM V_MV_CPTEINSUMOS l WHERE l.TC = c.TC AND l.IDCOMPROBANTE = c.IDCOMPROBANTE)")
        .arg(tc, id);
}
