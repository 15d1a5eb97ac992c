/*
 * Turns the program's document types into the numeric codes of the tax authority. Both functions
 * normalise the text first and then look it up in a constant table; the identity-document one asks
 * the database for a description only when the code itself is not recognised. An unknown value
 * gives a fixed code, 0 or 99, and no error.
 */
#include "taxauthority/CodigosAfip.h"

#include <QHash>

#include "access/DB_Dll.h"
#include "access/Sesion.h"

int ObtieneTipoCpteAfip(const QString& tc, const QString& letra, bool facturaCredito) {
    static const QHash<QString, int> kTipos{
        {QStringLiteral("FCA"), 1},  {QStringLiteral("NDA"), 2},  {QStringLiteral("NCA"), 3},
        {QStringLiteral("FCB"), 6},  {QStringLiteral("NDB"), 7},  {QStringLiteral("NCB"), 8},
        {QStringLiteral("FCC"), 11}, {QStringLiteral("NDC"), 12}, {QStringLiteral("NCC"), 13},
        {QStringLiteral("FCM"), 51}, {QStringLiteral("NDM"), 52}, {QStringLiteral("NCM"), 53},
    };
    const int codigo = kTipos.value((tc.trimmed() + letra).toUpper(), 0);
    // The credit-invoice codes are the A, B and C codes moved up by 200.
    if (facturaCredito && codigo > 0 && codigo < 51) return codigo + 200;
    // The M codes, 51 to 53, and the 0 of an unknown pair pass unchanged; "FCA" as a credit
    // invoice gives 1 + 200 = 201.
    return codigo;
}

int ObtieneTipoDocAfip(const QString& tipoDocumento) {
    const QString codigo = tipoDocumento.trimmed();
    if (codigo == QLatin1String("1") || codigo == QLatin1String("80")) return 80;
    if (codigo == QLatin1String("2")) return 86;
    if (codigo == QLatin1String("3")) return 96;
    if (codigo == QLatin1String("4")) return 89;

    static const QHash<QString, int> kDescripciones{
        {QStringLiteral("CUIT"), 80}, {QStringLiteral("CUIL"), 86},         {QStringLiteral("CDI"), 87},
        {QStringLiteral("LE"), 89},   {QStringLiteral("LC"), 90},           {QStringLiteral("CIEXTRANJERA"), 91},
        {QStringLiteral("DNI"), 96},  {QStringLiteral("PASAPORTE"), 94},
    };
    QString descripcion = gDB()
                              .DatosTabla(QStringLiteral("TA_TIPODOCUMENTO"), codigo, QStringLiteral("DESCRIPCION"),
                                          QStringLiteral("CODIGO"), 8)
                              .toString();
    // "C.U.I.T." and "cuit" both end as "CUIT", so the table needs one spelling for each type.
    descripcion.remove(QLatin1Char('.')).remove(QLatin1Char(' ')).remove(QLatin1Char('_'));
    return kDescripciones.value(descripcion.toUpper(), 99);
}
