#pragma once
// The ledger entry the desk's save posts with a new invoice, ticket or note, for the tests that
// write a document's rows themselves on a clerk's login: the server stores such a document only
// with its entry.
#include <QString>
#include <QStringList>

// The entry of the new document `tc` `id` its transaction has already written (none for a type
// the desk does not always post, nor for a total of zero, which posts no row): the next entry number of December 2026 claimed, the header's
// account for its total on one side and the sales account on the other, in the header's currency
// and at its rate.
inline QStringList AsientoPropuesto(const QString& tc, const QString& id) {
    if (!QStringList{QStringLiteral("FC"), QStringLiteral("TK"), QStringLiteral("TKFC"), QStringLiteral("NC"), QStringLiteral("ND")}.contains(
            tc.trimmed(), Qt::CaseInsensitive))
        return {};
    const QString donde = QStringLiteral("MES_OPERATIVO = 12 AND PERIODO = 2026 AND coalesce(TIPO_REG, '') = ''");
    const QString fila = QStringLiteral(
        "SELECT c.TC, substr(c.IDCOMPROBANTE, 1, 4), substr(c.IDCOMPROBANTE, 5, 8), substr(c.IDCOMPROBANTE, 13, 1), %1, 12, 2026, "
        "(SELECT max(\"numero asiento\") FROM MV_ASIENTOS_NUMEROS WHERE %2), %3, '%4', "
        "c.IMPORTE * (CASE WHEN coalesce(trim(c.MONEDA), '') IN ('', '1') THEN 1 ELSE c.COTIZACION END), c.MONEDA, c.COTIZACION %5");
    const QString documento = QStringLiteral("FROM V_MV_CPTE c WHERE c.TC = '%1' AND c.IDCOMPROBANTE = '%2' AND coalesce(c.IDCOMPLEMENTO, 0) = 0 "
                                             "AND coalesce(c.IMPORTE, 0) <> 0")
                                  .arg(tc, id);
    return {QStringLiteral("INSERT INTO MV_ASIENTOS_NUMEROS (MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\") "
                           "SELECT 12, 2026, '', coalesce(max(x.n), 0) + 1 FROM (SELECT \"numero asiento\" AS n FROM MV_ASIENTOS WHERE %1 "
                           "UNION ALL SELECT \"numero asiento\" FROM MV_ASIENTOS_NUMEROS WHERE %1) x HAVING EXISTS (SELECT 1 %2)")
                .arg(donde, documento),
            QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, PERIODO, \"numero asiento\", SECUENCIA, "
                           "\"debe-haber\", IMPORTE, MONEDA, COTIZACION) ") +
                fila.arg(QStringLiteral("c.CUENTA"), donde, QStringLiteral("1"), QStringLiteral("D"), documento) + QStringLiteral(" UNION ALL ") +
                fila.arg(QStringLiteral("'4.1.01'"), donde, QStringLiteral("2"), QStringLiteral("H"), documento)};
}
