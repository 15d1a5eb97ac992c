/*
 * Checks a document against the delivery note or trip it refers to, by reading the stored rows.
 * The two Valida functions answer with a return value, an error flag that is its opposite, and a
 * message for the user, and RepartoPorRemito gives a plain yes or no. Nothing is written to the
 * database here.
 */
#include "entry/records/RepartoRemitos.h"

#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "ledger/numbering/ModNumeracion.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"

namespace pendientes {

namespace {
const QString kRepartoInexistente = QStringLiteral("El reparto informado es inexistente o se encuentra finalizado!!!");
}

bool ValidaArticulosRemito(const QString& Campo, const QString& AP_SucNroLetra, QString& mensaje,
                           Recordset& LrcsRemitos, bool& HayError) {
    HayError = false;
    DB_Dll& db = gDB();
    QString sql = QStringLiteral("SELECT * FROM V_MV_CPTEINSUMOS WHERE IDARTICULO = ") +
                  db.SQLValue(Utilidades::AjustaLargo(Campo.trimmed(), 25)) +
                  QStringLiteral(" AND TC = 'RM' AND IDCOMPROBANTE = ") + db.SQLValue(AP_SucNroLetra);
    db.AbrirRecordset(sql, LrcsRemitos, nullptr, 0, 1, -1, true);
    // A freshly opened set standing at its beginning mark has no rows, meaning the article is not
    // on the note. The set is left open in both cases, and closing it is up to the caller.
    if (LrcsRemitos.Bof()) {
        mensaje = QString::fromUtf8("En la facturación de Remitos no puede incluir artículos que no se hayan informado en "
                                    "el Remito original");
        HayError = true;
    }
    return !HayError;
}

bool ValidaReparto(const QString& Campo, QString& mensaje, bool& lHayError, int& IdReparto) {
    lHayError = false;
    const QString viaje = Campo.trimmed();
    if (viaje.isEmpty()) return true;
    DB_Dll& db = gDB();
    // A trip whose ANULADO is null counts as not cancelled, the same as 0.
    const QString condicion = QStringLiteral(" IDCOMPROBANTE = ") + db.SQLValue(viaje) +
                              QStringLiteral(" AND (ANULADO IS NULL or ANULADO=0) AND TC='VJ'");
    // Stays 0 when no trip is found, so a missing trip and one without a usable number meet in the
    // same refusal below.
    int numero = 0;
    if (db.ExisteEnTabla(QStringLiteral("MV_VIAJES"), viaje, QStringLiteral("IDCOMPROBANTE"), nullptr, 8, condicion, true)) {
        if (Campo.size() == 13) {
            // Point of sale (4), number (8), letter: the trip is its number.
            numero = Utilidades::ValorLargo(Campo.mid(4, 8));
        } else {
            // Identifiers of another length must be a whole number: "42" gives 42, while "42A"
            // raises error 13 instead of filling mensaje, so a caller has to expect an exception
            // too.
            bool entero = false;
            numero = viaje.toInt(&entero);
            // A trip named by a text that is no number cannot be the document's trip number.
            if (!entero) throw vb::ErrorVB(13, QStringLiteral("Type mismatch"));
        }
    }
    if (numero <= 0) {
        lHayError = true;
        mensaje = kRepartoInexistente;
        return false;
    }
    // Written only on success; a refused trip leaves the caller's earlier number in place.
    IdReparto = numero;
    return true;
}

bool RepartoPorRemito(const QString& ApSucursal, const QString& ApNumero, const QString& ApLetra) {
    // The key exactly as the boxes hold it: a number typed without its zeros names no note.
    Recordset rs;
    bool enReparto = false;
    if (ExisteCpte(QStringLiteral("RM"), ApSucursal + ApNumero + ApLetra, &rs)) {
        // A null IdReparto, as well as any value other than the two marks, means the note did not
        // go with the trips.
        const QVariant reparto = rs.Campo(QStringLiteral("IdReparto"));
        enReparto = !reparto.isNull() && (reparto.toInt() == -1 || reparto.toInt() == -2);
    }
    gDB().CierraRecordset(rs);
    return enReparto;
}

}  // namespace pendientes
