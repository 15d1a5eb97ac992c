// Settings read through a database object, on its own connection.
#include "access/DB_Dll.h"
#include "access/Pasos.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"

// Builds one SELECT on the settings table for the trimmed key, runs it in two steps under a shared
// error handler, and gives the value as its result and the companion value through ValorAux. A key
// with no row gives a single space and an empty ValorAux, whereas a failed read gives an empty
// text and leaves ValorAux as it was. The group argument is not used.
QString DB_Dll::Cfg(const QString& Clave, QString& ValorAux, const QString& /*Grupo*/) {
    if (tablaConfiguracion_.isEmpty()) tablaConfiguracion_ = QStringLiteral("TA_CONFIGURACION");
    QString sql = QStringLiteral("SELECT VALOR, valoraux FROM ") + tablaConfiguracion_ +
                  QStringLiteral(" with(nolock)  WHERE CLAVE = ") + SQLValue(Clave.trimmed());
    const QString clave = Clave.trimmed();
    // For these two keys the whole statement is put in capitals, the key literal included, so
    // "[Fecha Desde]" is looked up as "[FECHA DESDE]".
    if (clave.compare(QLatin1String("[FECHA DESDE]"), Qt::CaseInsensitive) == 0 ||
        clave.compare(QLatin1String("[FECHA HASTA]"), Qt::CaseInsensitive) == 0)
        sql = sql.toUpper();
    QString resultado;
    Recordset rs;
    bool leido = false;
    const bool completo = EjecutaPasos(
        {
            [&] {
                AbrirRecordset(sql, rs, &gCnn(), 0, 1, -1, true);
                leido = rs.State() != Recordset::adStateClosed;
                return leido;
            },
            [&] {
                if (rs.Eof()) {
                    resultado = QStringLiteral(" ");
                    ValorAux.clear();
                } else {
                    resultado = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("Valor")));
                    ValorAux = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("ValorAux")));
                }
                CierraRecordset(rs);
                return true;
            },
        },
        [&](const ExcepcionBD& e) {
            // Ignore goes on; any other answer leaves with an empty text.
            return Utilidades::TrataError(ErrorDe(e), -1, QStringLiteral("Cfg")) == dlg::vbIgnore ? DecisionPaso::Seguir
                                                                                              : DecisionPaso::Salir;
        });
    // When the opening threw, leido is still false, so even an error answered with Ignore ends
    // here.
    if (!completo || !leido) {
        CierraRecordset(rs);
        return QString();
    }
    // The trim makes the single space of a missing row count as blank, so THEME falls back to "1"
    // with or without a row.
    if (Clave.compare(QLatin1String("THEME"), Qt::CaseInsensitive) == 0 && resultado.trimmed().isEmpty())
        resultado = QStringLiteral("1");
    return resultado;
}
