/*
 * Offers to price the article lines again and, on a yes, carries it out on the grid. A list change
 * goes straight from the question to the totals, while an account change first compares VAT
 * conditions and sends each coded line back through field validation. Both paths end in the same
 * re-total, and a refusal returns before lines or totals are touched.
 */
#include "entry/checks/RecalculoPrecios.h"

#include <QScopeGuard>

#include "access/Recordset.h"
#include "entry/document/VentanaValidacion.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"
#include "pricing/ReglasIVA.h"
#include "routines/ModCuentas.h"

namespace {
bool HayArticulos(const FlexGrid& g) {
    for (int f = 1; f < g.Rows(); ++f)
        if (!g.TextMatrix(f, ColArt::Codigo).trimmed().isEmpty()) return true;
    return false;
}

bool Pregunta(const QString& texto) {
    return dlg::MsgBox(texto, dlg::vbQuestion | dlg::vbYesNo, QStringLiteral("Atencion!")) == dlg::vbYes;
}
}  // namespace

void ValidoSiRecalculaArticulos(VentanaValidacion& v, bool EsLista) {
    EstadoValidacion& st = v.Estado();
    FlexGrid* g = v.GrillaArticulos();
    if (!g || st.Revalidando || !HayArticulos(*g)) return;
    if (EsLista) {
        if (!Pregunta(QStringLiteral("Desea que el sistema recalcule los precios en base a la lista seleccionada?"))) return;
    } else {
        EstadoCliente& c = st.Cliente;
        QString anterior = c.CuentaAnterior;
        Recordset rs;
        // Fills rs with the previous account's record; when the lookup fails there is no earlier
        // condition to compare, so nothing is repriced.
        if (!ExisteCliPro(st.modo.mTablaCuentas, anterior, &rs, true,
                          static_cast<int>(vb::Val(v.TextoCaja(QStringLiteral("SucursalCuenta"))))))
            return;
        const QString ivaAnterior = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("Iva"))).trimmed();
        // The origin legend is the previous account's, the condition the new customer's.
        const QString procedencia = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("procedencia")));
        const QString condicion = v.TextoCaja(QStringLiteral("CONDICIONIVA")).trimmed();
        if (condicion == ivaAnterior || st.modo.mModificacionPedidos) return;
        if (!Pregunta(QStringLiteral("Al cambiar el codigo de cuenta, el sistema revisará y ajustara los precios con la condicion "
                                     "del cliente") +
                      QStringLiteral("\r\n") + QStringLiteral("Desea recalcular los precios")))
            return;
        // Puts the flag back even if a validation throws, and does so at the end of this block, so
        // the totals below run with the earlier value.
        const auto restituye = qScopeGuard([&st, antes = st.RecorreLineas] { st.RecorreLineas = antes; });
        st.RecorreLineas = true;
        for (int f = 1; f < g->Rows(); ++f) {
            // The editor built below carries no row, so the grid's current row is set first.
            g->SetRow(f);
            const QString codigo = g->TextMatrix(f, ColArt::Codigo).trimmed();
            if (codigo.isEmpty()) continue;
            CampoMemoria editor(QStringLiteral("txtEdit2"), QStringLiteral("IdArticulo"), QString(), codigo);
            v.ValidaCampo(editor);
            // Read after the validation, so a value it wrote to this cell is what the exemption
            // check starts from.
            QString exento = g->TextMatrix(f, ColArt::EsExento);
            precios::ExentoPorLey(procedencia, v.TextoCaja(QStringLiteral("CONDICIONIVA")), exento);
            g->SetTextMatrix(f, ColArt::EsExento, exento);
        }
    }
    // A class that is not a number is a run-time error for the caller's handler.
    bool numero = false;
    // After an account change the lines are already priced again when this throws; the totals are
    // not yet redone.
    const double clase = vb::CDbl(v.TextoCaja(QStringLiteral("CLASEPR")), &numero);
    if (!numero) vb::err::Lanza(vb::err::kTiposNoCoinciden);
    v.TotalizarDetalleArticulos(true, vb::CInt(clase), v.TextoCaja(QStringLiteral("IDLISTA")));
}
