// Work done for the customer, brought into the document being invoiced: the tasks still to
// invoice and the pending work orders (automatic invoicing), and the tasks of one work order
// chosen in "Tareas OT".
#include "entry/pending/TareasOT.h"

#include <QLineEdit>
#include <QTabWidget>

#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "dialogs/FrmTareasOT.h"
#include "entry/pending/ControlesPendientes.h"
#include "entry/pending/PendientesVentana.h"
#include "entry/pending/VentanaPendientes.h"
#include "entry/validation/CabeceraPorCampo.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"

namespace pendientes {

// The work order's key starts at the fifth position whatever the first part's length: type "OT"
// becomes "OT" and two blanks, then the key. Both passes of VerAutoFacturaAdicionales build their
// keys here, so a change of widths must also suit rows already keyed.
QString ClaveTareaOT(const QString& primera, const QString& idcomprobante) {
    return Utilidades::AlineaIzquierda(primera, 4) + Utilidades::AlineaIzquierda(idcomprobante, 13);
}

}  // namespace pendientes

namespace {
QString Texto(const Recordset& rs, const char* campo) { return Utilidades::ValorCampoTexto(rs.Campo(QLatin1String(campo))); }
}  // namespace

// Scans the grid from row 0 and compares without outer blanks or case, so the padding ClaveTareaOT
// leaves at the end doesn't matter, while the blanks between its two parts still count. A blank Id
// matches a row whose key cell is blank.
bool PendientesVentana::IdBonoCargado(const QString& Id) {
    const FlexGrid& g = *w_.Controles().MSFlexGrid3;
    const QString buscado = Id.trimmed();
    for (int f = 0; f < g.Rows(); ++f)
        if (g.TextMatrix(f, ColOtro::IdBono).trimmed().compare(buscado, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Two passes, each under its own parameter, append to the same grid. Since a key already in the
// grid is skipped, a second call adds no row twice, and the work-order pass also sees the keys the
// task pass has just added.
void PendientesVentana::VerAutoFacturaAdicionales() {
    DB_Dll& db = gDB();
    FlexGrid& g = *w_.Controles().MSFlexGrid3;
    const QString cuenta = w_.Cabecera().TextoCaja(QStringLiteral("CUENTA"));
    // The key goes into the same hidden column IdBonoCargado searches; a row added without it
    // would be added again by the next call.
    const auto agrega = [&](const QString& detalle, const QString& importe, const QString& clave) {
        // The empty row must exist first: the index below is that of the last row, which is the
        // new one only after the append.
        g.AddItem(QString());
        const int f = g.Rows() - 1;
        g.SetTextMatrix(f, ColOtro::Detalle, detalle);
        g.SetTextMatrix(f, ColOtro::ImporteSinIVA, importe);
        g.SetTextMatrix(f, ColOtro::IdBono, clave);
    };
    if (w_.parametros.AutoFacturaAdicionales) {
        QString sql = QStringLiteral("SELECT * FROM VT_TAREASAFACTURAR WHERE CUENTA=") + db.SQLValue(cuenta);
        Recordset rs;
        db.AbrirRecordset(sql, rs, nullptr, 0, 1);
        if (!rs.Eof()) {
            for (; !rs.Eof(); rs.MoveNext()) {
                const QString clave = pendientes::ClaveTareaOT(Texto(rs, "IDTAREA"), Texto(rs, "idcomprobante"));
                if (IdBonoCargado(clave)) continue;
                agrega(Texto(rs, "Descripcion"), Texto(rs, "ValorHora_s_iva"), clave);
            }
            // Depends on the query having returned rows, not on lines having been added: the tab
            // comes forward even when every task was already loaded.
            w_.Controles().SSTab1->setCurrentIndex(2);
        }
        db.CierraRecordset(rs);
    }
    if (w_.parametros.AutoFacturaAgregaOT) {
        const QString sucursal = w_.Cabecera().TextoCaja(QStringLiteral("SucursalCuenta")).trimmed();
        // The branch and the dates are typed values: literals, whatever they hold.
        QString sql = QStringLiteral("SELECT * FROM V_OT_Pendientes WHERE CUENTA=") + db.SQLValue(cuenta);
        // An empty branch box sets no condition, so the customer's work orders of every branch
        // come in.
        if (!sucursal.isEmpty()) sql += QStringLiteral(" and SucursalCuenta = ") + db.SQLValue(sucursal);
        // Both ends of the range are included, and the parentheses keep it one condition beside
        // the customer and the branch.
        sql += QStringLiteral(" and (fechaestinicio >= ") + db.SQLValue(w_.parametros.OtFhIDesde) + QStringLiteral(" and FechaEstInicio <= ") +
               db.SQLValue(w_.parametros.OtFhIHasta) + QStringLiteral(")");
        Recordset rs;
        db.AbrirRecordset(sql, rs, nullptr, 0, 1);
        if (!rs.Eof()) {
            for (; !rs.Eof(); rs.MoveNext()) {
                const QString id = Texto(rs, "idcomprobante");
                const QString clave = pendientes::ClaveTareaOT(Texto(rs, "TC"), id);
                if (IdBonoCargado(clave)) continue;
                const QVariant importe = rs.Campo(QStringLiteral("Importe_S_IVA"));
                // A work order with a zero amount adds no line. The task pass has no such test and
                // takes its amounts as they come.
                if (Utilidades::ValorMoneda(Utilidades::ValorCampoTexto(importe)) == Currency{}) continue;
                QString detalle;
                // The first source that applies gives the detail: the fixed concept when not
                // blank, then comentarios, then Observaciones, then " OT " with the key. The two
                // fields are tested for null, so a blank comentarios that isn't null is still the
                // one used.
                if (!w_.parametros.ConceptoFijo.trimmed().isEmpty()) detalle = w_.parametros.ConceptoFijo.trimmed();
                else if (!rs.Campo(QStringLiteral("comentarios")).isNull()) detalle = Texto(rs, "comentarios").trimmed();
                else if (!rs.Campo(QStringLiteral("Observaciones")).isNull()) detalle = Texto(rs, "Observaciones").trimmed();
                else detalle = QStringLiteral(" OT ") + id;
                agrega(detalle, Utilidades::ValorCampoTexto(importe), clave);
            }
            w_.Controles().SSTab1->setCurrentIndex(2);
        }
        db.CierraRecordset(rs);
    }
}

// Asks only when the work order has tasks without an invoice number. With none, no dialog opens,
// the tab stays where it was and the condition returned is empty.
QString PendientesVentana::TareasPendientesFacturarOT(const QString& TC, const QString& IdComprobante) {
    DB_Dll& db = gDB();
    QString sql = QStringLiteral("SELECT * FROM V_MV_CPTETAREAS WHERE TC=") + db.SQLValue(TC) +
                  QStringLiteral(" AND IDCOMPROBANTE=") + db.SQLValue(IdComprobante) +
                  QStringLiteral(" AND (NROFACTURA='' OR NROFACTURA IS NULL)");
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    QString condicion;
    if (!rs.Eof()) {
        // The dialog works on this recordset through a pointer, so the recordset has to stay open
        // until the modal call returns. Carga runs before the dialog is shown, and Whr is read
        // after it closes, while the dialog object still exists.
        FrmTareasOT tareas(w_.Ventana());
        tareas.rs = &rs;
        tareas.Carga();
        dlg::MostrarModal(tareas);
        condicion = tareas.Whr;
        w_.Controles().SSTab1->setCurrentIndex(0);
    }
    db.CierraRecordset(rs);
    return condicion;
}
