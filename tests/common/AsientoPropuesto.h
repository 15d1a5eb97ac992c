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

// The counter receipt the desk's save writes with a new invoice, ticket or proforma `tc` `id` paid
// at the counter, which its transaction has already written: the next receipt number of its
// numbering (point of sale 0001, letter X), its header with the document's customer and total (no
// currency of its own, as the desk writes it), its entry (the cash account debited, the customer
// credited, in local money) under the next entry number of December 2026 claimed, and its
// application to the document. The demo posts a CBCT receipt as "CB".
inline QStringList CobroPropuesto(const QString& tc, const QString& id) {
    const bool proforma = tc.trimmed().compare(QLatin1String("FP"), Qt::CaseInsensitive) == 0;
    const QString tipo = proforma ? QStringLiteral("CBFP") : QStringLiteral("CBCT");
    const QString asentado = proforma ? QStringLiteral("CBFP") : QStringLiteral("CB");
    const QString numero = QStringLiteral("(SELECT lpad(coalesce(t.X_ULTIMO_NRO, 1)::text, 8, '0') FROM V_TA_CPTE t WHERE t.CODIGO = '%1' AND t.TALONARIO = 1)")
                               .arg(tipo);
    const QString documento =
        QStringLiteral("FROM V_MV_CPTE c WHERE c.TC = '%1' AND c.IDCOMPROBANTE = '%2' AND coalesce(c.IDCOMPLEMENTO, 0) = 0").arg(tc, id);
    const QString donde = QStringLiteral("MES_OPERATIVO = 12 AND PERIODO = 2026 AND coalesce(TIPO_REG, '') = ''");
    const QString fila = QStringLiteral(
        "SELECT '%1', '0001', %2, 'X', %3, 12, 2026, (SELECT max(\"numero asiento\") FROM MV_ASIENTOS_NUMEROS WHERE %4), %5, '%6', "
        "c.IMPORTE * (CASE WHEN coalesce(trim(c.MONEDA), '') IN ('', '1') THEN 1 ELSE c.COTIZACION END) %7");
    return {QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) "
                           "SELECT '%1', '0001' || %2 || 'X', 0, c.CUENTA, c.IMPORTE %3")
                .arg(tipo, numero, documento),
            QStringLiteral("INSERT INTO MV_ASIENTOS_NUMEROS (MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\") "
                           "SELECT 12, 2026, '', coalesce(max(x.n), 0) + 1 FROM (SELECT \"numero asiento\" AS n FROM MV_ASIENTOS WHERE %1 "
                           "UNION ALL SELECT \"numero asiento\" FROM MV_ASIENTOS_NUMEROS WHERE %1) x")
                .arg(donde),
            QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, PERIODO, \"numero asiento\", SECUENCIA, "
                           "\"debe-haber\", IMPORTE) ") +
                fila.arg(asentado, numero, QStringLiteral("'1.1.01'"), donde, QStringLiteral("1"), QStringLiteral("D"), documento) +
                QStringLiteral(" UNION ALL ") +
                fila.arg(asentado, numero, QStringLiteral("c.CUENTA"), donde, QStringLiteral("2"), QStringLiteral("H"), documento),
            QStringLiteral("INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, "
                           "LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE) SELECT '%1', '0001', %2, 'X', '0001' || %2 || 'X', c.TC, "
                           "substr(c.IDCOMPROBANTE, 1, 4), substr(c.IDCOMPROBANTE, 5, 8), substr(c.IDCOMPROBANTE, 13, 1), c.IDCOMPROBANTE, c.IMPORTE %3")
                .arg(tipo, numero, documento)};
}
