/*
 * Turns a document date and sale condition into a due date, either by adding days or, for 999, by
 * looking up the condition's day table. The table path falls back to the date as given whenever it
 * finds no usable day. Separate functions serve the header's FECHA box.
 */
#include "entry/checks/Vencimiento.h"

#include <algorithm>

#include "access/DB_Dll.h"
#include "access/ErrorBD.h"
#include "access/Sesion.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"

namespace {
QString FechaCorta(const QDate& d) { return d.toString(vb::FormatoFechaCorta()); }
}  // namespace

QString ObtieneVencimiento(const QString& Fecha, int Dias, const QString& CondVta) {
    if (!vb::IsDate(Fecha)) return Fecha;
    const QDate f = vb::CDate(Fecha).date();
    if (Dias != 999) return FechaCorta(f.addDays(Dias));
    DB_Dll& db = gDB();
    QString sql = QStringLiteral("select * from v_ta_cpra_vtadias where idcond_cpra_vta = ") +
                  db.SQLValue(Utilidades::AjustaLargo(CondVta, 4)) + QStringLiteral(" order by hasta asc");
    Recordset rs;
    try {
        db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    } catch (const ExcepcionBD&) {
        return Fecha;
    }
    if (rs.State() != Recordset::adStateOpen) return Fecha;
    int vence = -1;
    for (; !rs.Eof(); rs.MoveNext()) {
        // The ascending order makes the first match the narrowest band: with Hasta 10 and 20, a
        // document of the 12th takes the second row's Vence. Past the last band vence stays -1.
        if (Utilidades::ValorLargo(Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("Hasta")))) >= f.day()) {
            vence = Utilidades::ValorLargo(Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("Vence"))));
            break;
        }
    }
    db.CierraRecordset(rs);
    if (vence < 1) return Fecha;
    // addMonths keeps within the next month: 31 January gives 28 February in a common year, and a
    // Vence of 30 then also gives the 28th.
    const QDate n = f.addMonths(1);
    // A day the month lacks falls on its last day.
    const QDate due(n.year(), n.month(), std::min(vence, n.daysInMonth()));
    if (due.dayOfWeek() == Qt::Sunday) return FechaCorta(due.addDays(1));
    return vb::Format(due.day(), QStringLiteral("00")) + QLatin1Char('/') + QString::number(due.month()) + QLatin1Char('/') +
           QString::number(due.year());
}

QString ObtieneFechaFiscal() {
    // The fiscal printer keeps no clock of its own here: no date to give.
    return QString();
}

void PoneFechaFiscal(VentanaValidacion& v) {
    const QString f = ObtieneFechaFiscal();
    v.FijaCaja(QStringLiteral("FECHA"), f.mid(4, 2) + QLatin1Char('/') + f.mid(2, 2) + QLatin1Char('/') + f.mid(0, 2));
    if (CampoEntrada* c = v.Caja(QStringLiteral("FECHA"))) c->SetEnabled(false);
}
