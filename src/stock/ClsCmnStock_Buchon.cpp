// The audit row of a saved document.
#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Sesion.h"
#include "routines/ModSentenciasSQL.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "stock/ClsCmnStock.h"

// Records who did what to a document, when and from which machine and program, as one row of
// V_MV_CPTEACCIONES. The values go into the shared gCamposSQL, replacing whatever it held, and
// ArmaValuesSQL turns them into the INSERT. With GeneraSentencia the text is handed back in
// SentenciaSQL for the caller to run; otherwise it is executed here and SentenciaSQL is left
// untouched.
void ClsCmnStock::ActualizaBuchon(const QString& TC, const QString& SucNroLetra, const QString& IdComplemento, bool lEsAlta,
                                  bool lEsModificacion, bool GeneraSentencia, QString& SentenciaSQL,
                                  const QString& NroAsiento, const QString& Cuenta, const QString& ProcesoLote) const {
    DB_Dll& db = gDB();
    const QString programa = identidad::NombreArchivoPrograma();
    bool ok = false;
    const long long complemento = IdComplemento.trimmed().toLongLong(&ok);
    // lEsAlta wins when both flags are set, and neither flag means 'B'. The letter already carries
    // its quotes, so it goes into the list without SQLValue.
    const QString accion = lEsAlta ? QStringLiteral("'A'") : (lEsModificacion ? QStringLiteral("'M'") : QStringLiteral("'B'"));
    gCamposSQL = {
        {QStringLiteral("TC"), db.SQLValue(Utilidades::AjustaLargo(TC.trimmed(), 4))},
        {QStringLiteral("IdComprobante"), db.SQLValue(SucNroLetra)},
        // A complement that is not a whole number goes in as 0: it is never written bare.
        {QStringLiteral("IdComplemento"), QString::number(ok ? complemento : 0)},
        {QStringLiteral("Tipo_accion"), accion},
        {QStringLiteral("FECHAHORA"), db.SQLValue(vb::Format(vb::Ahora(), FmtFechaHora()))},
        {QStringLiteral("Usuario"), db.SQLValue(gUsuarioLogeado)},
        {QStringLiteral("PC"), db.SQLValue(identidad::NombreEquipo())},
        {QStringLiteral("SYSTEMUSER"), db.SQLValue(programa)},
        {QStringLiteral("Proceso"), db.SQLValue(Utilidades::AlineaIzquierda(programa.trimmed() + u' ' + gParametroAdicional, 255))},
        {QStringLiteral("ProcesoLote"), db.SQLValue(Utilidades::AlineaIzquierda(ProcesoLote.trimmed(), 25).trimmed())},
        {QStringLiteral("Cuenta"), db.SQLValue(Utilidades::AlineaIzquierda(Cuenta.trimmed(), 15).trimmed())},
    };
    QString sql = QStringLiteral(" INSERT INTO V_MV_CPTEACCIONES ");
    ArmaValuesSQL(sql, gCamposSQL, true);
    // Handing the statement back lets the caller run the audit row together with the document's
    // other statements.
    if (GeneraSentencia) SentenciaSQL = sql;
    else db.EjecutaConsultaSQL(sql);
}
