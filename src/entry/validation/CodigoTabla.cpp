/*
 * Checks a header code against the table of its box. The check first settles which column to
 * search, then takes one of three lookups: sale conditions, motives of a supplier's document, or
 * the plain case. Refusals pass through one local function, and results return through the
 * reference parameters and the tool tip callback. lHayError is only ever set to true, so the
 * caller must clear it beforehand.
 */
#include "entry/validation/CodigoTabla.h"

#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "entry/validation/CajasCabecera.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "routines/ModTablas.h"

QString CodigoInexistente(const QString& campo) {
    return QStringLiteral("El Código informado para el Campo: ") + TituloDeCampo(campo) + QStringLiteral(" no existe");
}

QString CondicionInexistente(const QString& campo) {
    return QStringLiteral("El campo Seleccionado para la Tabla ") + TituloDeCampo(campo) + QStringLiteral(" no existe");
}

void ValidaCodigoTabla(const LadoCodigoTabla& lado, const QString& DtF, const QString& Campo, const QString& Tag,
                       bool& lHayError, QString& mensaje, const std::function<void(const QString&)>& ayuda,
                       Recordset& LrcsTemp) {
    // The box's field name doubles as the column name, except for the tables and the deposit box
    // named here.
    QString columna = DtF;
    if (IgualTexto(Tag, "TA_ESTADOS") || IgualTexto(Tag, "TA_CONDIVA") || IgualTexto(Tag, "TA_TIPODOCUMENTO")) columna = QStringLiteral("CODIGO");
    if (IgualTexto(DtF, "IdDepositoArt")) columna = QStringLiteral("IdDeposito");
    DB_Dll& db = gDB();
    // With aunVacio false, a blank code clears the tool tip and leaves lHayError and mensaje
    // untouched.
    auto rechaza = [&](const QString& m, bool aunVacio) {
        ayuda(QString());
        if (aunVacio || !Campo.trimmed().isEmpty()) {
            lHayError = true;
            mensaje = m;
        }
    };
    if (IgualTexto(Tag, "V_TA_CPRA_VTA")) {
        // Conditions are stored fitted to their width; the side decides whether one may be used.
        const QString codigo = Utilidades::AjustaLargo(Campo, 4);
        QString condicion = QStringLiteral(" ") + columna + QStringLiteral("=") + db.SQLValue(codigo);
        // A condition enabled for "CV" serves both sides, since either letter is found at a
        // position above 0. One with an empty HABILITADOPARA gives 0 and is refused, unless loan
        // mode drops the filter.
        if (!lado.modo.mComodato)
            condicion += QStringLiteral(" AND (CHARINDEX(") +
                         db.SQLValue(lado.CuentaEsProveedor ? QStringLiteral("C") : QStringLiteral("V")) +
                         QStringLiteral(",HABILITADOPARA,1)>0)");
        if (!db.ExisteEnTabla(Tag, Campo, columna, &LrcsTemp, 8, condicion, true))
            return rechaza(CondicionInexistente(DtF), true);
    } else if (IgualTexto(Tag, "V_TA_MOTIVOVTA") && lado.DocumentoAProveedor()) {
        // Only the table and column change here; the refusal still names the box the clerk sees.
        if (!BuscaEnTabla(QStringLiteral("V_TA_MOTIVOCPRA"), Campo.trimmed(), QStringLiteral("IDMOTIVOCPRA"), &LrcsTemp, 8))
            return rechaza(CodigoInexistente(DtF), false);
    } else if (!BuscaEnTabla(Tag, Campo.trimmed(), columna, &LrcsTemp, 8)) {
        return rechaza(CodigoInexistente(DtF), false);
    }
    if (!LrcsTemp.TieneCampo(QStringLiteral("Descripcion")))
        throw vb::ErrorVB(3265, QStringLiteral("No se encontró el elemento en la colección: Descripcion"));
    ayuda(Utilidades::ValorCampoTexto(LrcsTemp.Campo(QStringLiteral("Descripcion"))));
}
