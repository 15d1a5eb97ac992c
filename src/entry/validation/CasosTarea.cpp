// The cells of a task line: the task code, the estimated time and the hour rate. Each case
// totals its line again and refreshes the document total.
#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "access/ModValores.h"
#include "entry/checks/DatosTarea.h"
#include "entry/validation/CampoValida.h"
#include "ledger/numbering/ModNumeracion.h"
#include "lines/ClsCmnCptes.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"
#include "pricing/clsTotales.h"
#include "routines/ModFormatos.h"
#include "routines/ModGrillas.h"
#include "routines/ModTablas.h"

namespace {
// Minutes of a time text, rounded to the even minute on halves.
double MinutosDeTexto(const QString& texto) {
    return vb::Round(ConvierteHoraMinutos(texto, QString(), QString(), true), 0);
}
}  // namespace

FlexGrid& CampoValida::GrillaTareas() {
    FlexGrid* g = v_.Estado().Articulo.Servicios().GrillaTareas();
    // A missing grid becomes error 91, so callers can use the reference without testing it.
    if (!g) throw vb::ErrorVB(91, QStringLiteral("Variable de objeto no establecida: MSFlexGrid1"));
    return *g;
}

FlexGrid& CampoValida::GrillaOtros() {
    FlexGrid* g = v_.Estado().Articulo.Servicios().GrillaOtros();
    if (!g) throw vb::ErrorVB(91, QStringLiteral("Variable de objeto no establecida: MSFlexGrid3"));
    return *g;
}

// Worked out again at each call from the company's and the customer's VAT conditions, so a change
// in either counts from the next total on.
QString CampoValida::LetraDocumento(Llamada& ll) {
    return ObtieneLetraComprobante(v_.Estado().CondicionIvaEmpresa, ll.CondicionIvaCliente);
}

// The task code comes from the caller: the task case passes the code just typed, while the hours
// and rate cases read it back from the row.
void CampoValida::TotalizaFilaTarea(Llamada& ll, const QString& tarea) {
    EstadoArticulo& a = v_.Estado().Articulo;
    FlexGrid& g = GrillaTareas();
    a.Totales().TotalizaLineaTareas(&g, g.Row(), LetraDocumento(ll), tarea, false, a.ChkServiciosExentos);
}

void CampoValida::RefrescaTotalDocumento() {
    EstadoArticulo& a = v_.Estado().Articulo;
    ServiciosLinea& s = a.Servicios();
    clsTotales& t = a.Totales();
    // The total is computed over the three grids together, with the VAT condition, letter and
    // withholding boxes of the header and one exempt flag for each kind of line. It therefore has
    // to run after the changed line has been totalled. The task and other-concept grids are passed
    // as plain pointers here, without the error 91 of the accessors.
    const Currency total = t.ObtieneImporte(
        s.GrillaTareas(), v_.GrillaArticulos(), s.GrillaOtros(), v_.TextoCaja(QStringLiteral("CONDICIONIVA")),
        v_.TextoCaja(QStringLiteral("LETRA")), v_.TextoCaja(QStringLiteral("RETIBR_IDRetencion")),
        v_.TextoCaja(QStringLiteral("RETIVA_IDRetencion")), a.ChkServiciosExentos, a.ChkInsumosExentos, a.ChkOtrosExentos);
    // The label and the state receive the same text, so code reading a.LblTotal sees the total
    // that was handed over for display.
    t.MuestraImporte(vb::CStr(total), s.StatB(), s.LblTotal(), QString());
    a.LblTotal = vb::CStr(total);
}

// The order of the steps matters. The first one loads the task's row into ll.RsCodigo, which the
// data, description and additional-data steps read; the line is totalled once its cells are
// filled, and the document after the line.
CampoValida::Pasos CampoValida::CasoTarea(Llamada& ll) {
    EstadoValidacion& st = v_.Estado();
    return {
        {QStringLiteral("Tarea"),
         [&] {
             FlexGrid& g = GrillaTareas();
             // An emptied code is accepted and its row blanked; there is no task to look up.
             if (ll.TextoCampo.isEmpty()) {
                 BlanqueaFilaGrilla(g, g.Row(), ColTarea::Descripcion);
                 return Acepta(ll);
             }
             // The code is fitted to four characters before it goes into both the lookup and the
             // condition, so that the two compare the same text.
             const QString codigo = Utilidades::AjustaLargo(ll.TextoCampo, 4);
             // Enabled for sales: "V" among its sides, or no side at all.
             const QString condicion = QStringLiteral(" IDTAREA = ") + gDB().SQLValue(codigo) +
                                       QStringLiteral(" AND (CHARINDEX('V',HABILITARPARA)>0 or HABILITARPARA = '')  ");
             // A successful lookup also leaves the task in ll.RsCodigo for the later steps. A task
             // that exists but is enabled only for another side fails the condition, and so gets
             // the same refusal as an unknown code.
             if (!BuscaEnTabla(QStringLiteral("V_TA_TAREAS"), codigo, QStringLiteral("IDTAREA"), &ll.RsCodigo, 8, condicion)) {
                 BlanqueaFilaGrilla(g, g.Row(), ColTarea::Descripcion);
                 return Rechaza(ll, QStringLiteral("El Código Informado no es correcto"));
             }
             return true;
         }},
        {QStringLiteral("TareaRepetida"),
         [&] {
             FlexGrid& g = GrillaTareas();
             int fila = 0;
             // TareaRepetida sets fila to the line that already has the task. This is a notice
             // only: the step returns true, so the same task may stand on several lines.
             if (ClsCmnCptes().TareaRepetida(g, ll.TextoCampo, g.Row(), fila))
                 dlg::MsgBox(QStringLiteral("Tarea/Servicio ya informado en la Linea: ") + QStringLiteral(" ") +
                                 QString::number(fila),
                             dlg::vbQuestion | dlg::vbOKOnly, QStringLiteral("Aviso al Operador"));
             return true;
         }},
        {QStringLiteral("DatosTarea"),
         [&] {
             // Revalidating must not load the task's data over what the row already holds.
             if (st.Revalidando) return true;
             FlexGrid& g = GrillaTareas();
             DatosTarea(g, ll.RsCodigo, v_.TextoCaja(QStringLiteral("CLASEPR")));
             if (g.TextMatrix(g.Row(), ColTarea::Cantidad).isEmpty()) {
                 // A task without an estimated time leaves the cell for the clerk.
                 const QVariant* horas = ll.RsCodigo.Busca(QStringLiteral("HorasEstimadas"));
                 // The estimate is used only if the column exists and is not null. It is made a
                 // whole number before being formatted as hours and minutes. An amount of time
                 // already in the cell is kept by the test above.
                 if (horas && !horas->isNull())
                     g.SetTextMatrix(g.Row(), ColTarea::Cantidad, FormateaHoraMinutos(double(vb::CLng(horas->toDouble()))));
             }
             return true;
         }},
        {QStringLiteral("DescripcionAdicional"),
         [&] {
             FlexGrid& g = GrillaTareas();
             // Text already in the cell wins over the task's own additional description, also when
             // the task is validated again.
             if (g.TextMatrix(g.Row(), ColTarea::ObservAdic).trimmed().isEmpty())
                 g.SetTextMatrix(g.Row(), ColTarea::ObservAdic, ll.RsCodigo.Texto(QStringLiteral("descripcionadicional")));
             return true;
         }},
        {QStringLiteral("DatosAdic"),
         [&] {
             // The extra data is asked for when three things hold: this is not a revalidation, the
             // setting is on, and the task's own flag asks for it. A task row without that column
             // counts as not asking.
             if (st.Revalidando || !EsSI(Cfg(QStringLiteral("DatosAdicionalesTareasVentas")).trimmed())) return true;
             const QVariant* pide = ll.RsCodigo.Busca(QStringLiteral("pidedatosadic"));
             if (pide && ValorBooleanoCampo(*pide))
                 DatosAdic(GrillaTareas(), ll.TextoCampo, ll.RsCodigo, v_.TextoCaja(QStringLiteral("FECHA")));
             return true;
         }},
        {QStringLiteral("TotalizaLineaTareas"),
         [&] {
             TotalizaFilaTarea(ll, ll.TextoCampo);
             return true;
         }},
        {QStringLiteral("TotalDocumento"),
         [&] {
             RefrescaTotalDocumento();
             return true;
         }},
    };
}

CampoValida::Pasos CampoValida::CasoHorasTarea(Llamada& ll) {
    return {
        {QStringLiteral("Horas"),
         [&] {
             // The check comes before any write, so a refused time leaves the grid as it was.
             // Minutes are rounded first: a time worth 0.4 minutes counts as 0 and is refused.
             if (MinutosDeTexto(ll.TextoCampo) <= 0) return Rechaza(ll, QStringLiteral("La cantidad de horas debe ser mayor a cero"));
             FlexGrid& g = GrillaTareas();
             // The cell keeps the time as typed; the conversion to minutes above serves only the
             // check.
             g.SetTextMatrix(g.Row(), ColTarea::Cantidad, ll.TextoCampo);
             TotalizaFilaTarea(ll, g.TextMatrix(g.Row(), ColTarea::Codigo));
             return true;
         }},
        {QStringLiteral("TotalDocumento"),
         [&] {
             RefrescaTotalDocumento();
             return true;
         }},
    };
}

CampoValida::Pasos CampoValida::CasoValorHora(Llamada& ll) {
    return {
        {QStringLiteral("ValorHora"),
         [&] {
             EstadoArticulo& a = v_.Estado().Articulo;
             FlexGrid& g = GrillaTareas();
             const int f = g.Row();
             QString letra = LetraDocumento(ll);
             // Either the row's own flag or the exempt box for services is enough. An empty cell
             // reads as 0, not exempt, while "-1" and "1" both count as exempt.
             const bool clienteExento = vb::CLng(vb::Val(g.TextMatrix(f, ColTarea::EsExento))) != 0 || a.ChkServiciosExentos;
             // The typed rate is converted to its value before VAT, using the document letter and
             // the VAT rate of the row, and only that value is stored in the row.
             const Currency sinIva = a.Totales().ImporteSinIvaSegunLetra(
                 Utilidades::ValorMoneda(ll.TextoCampo), letra, false, clienteExento,
                 Utilidades::ValorDoble(g.TextMatrix(f, ColTarea::TasaIVA)));
             g.SetTextMatrix(f, ColTarea::ImporteSinIVA, vb::CStr(sinIva));
             // Needs the new value in the row, as the line is totalled from the grid.
             TotalizaFilaTarea(ll, g.TextMatrix(f, ColTarea::Codigo));
             return true;
         }},
        {QStringLiteral("TotalDocumento"),
         [&] {
             RefrescaTotalDocumento();
             return true;
         }},
    };
}
