/*
 * Gives the save's stock calls simple answers without keeping state: statements come back empty, a
 * stock movement is refused with a box, and signs and quantities follow short rules.
 */
#include "entry/save/SuplentesStock.h"

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"

namespace suplentes_stock {

void ActualizaBuchon(const QString&, const QString&, const QString&, bool, bool, bool, QString& SentenciaSQL,
                     const QString&, const QString&, const QString&) {
    // Cleared so that a statement left in the caller's variable is not taken for this one's.
    SentenciaSQL.clear();
}

QString TextoStockPendiente() {
    return QStringLiteral("Este puesto todavía no registra movimientos de stock: el comprobante no se grabó.");
}

void ActualizaStock(FlexGrid*, const QString&, const QString&, QString& SqlTemp, bool& HayError) {
    SqlTemp.clear();
    dlg::MsgBox(TextoStockPendiente(), dlg::vbCritical, QStringLiteral("Atención!!!"));
    HayError = true;
}

QString GeneraAsientoStock(FlexGrid*, const QString&, const QString&, const QString&, const QString&, const QString&,
                           const QString&) {
    return QString();
}

int ObtieneSignoComprobante(const QString& TC, bool LibroIVA) {
    const QString t = TC.trimmed().toUpper();
    // Decided before the table is read, so the row's SIGNO cannot change it.
    if (LibroIVA && (t == u"NC" || t == u"ENC")) return -1;
    const QVariant signo = gDB().DatosTabla(QStringLiteral("V_TA_CPTE"), Utilidades::AjustaLargo(t, 4),
                                            QStringLiteral("SIGNO"), QStringLiteral("CODIGO"), 8, QString(), true, true);
    // Empty or non-numeric text reads as 0 and so counts as +1.
    return signo.toString().trimmed().toInt() < 0 ? -1 : 1;
}

double RevierteCantidadEquivalente(const QString&, const QString& IdUnidad, double Cantidad,
                                   const QString& IdUnidadDestino) {
    if (Cantidad == 0) return 0;
    // Blanks and case are ignored: 5 in "kg" gives 5 for " KG ", but 0 for "un".
    if (IdUnidad.trimmed().compare(IdUnidadDestino.trimmed(), Qt::CaseInsensitive) == 0) return Cantidad;
    return 0;
}

}  // namespace suplentes_stock
