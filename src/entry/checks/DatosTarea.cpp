/*
 * Fills the grid's current task row from a task record, then lets a modal window complete it. Both
 * rate cells come from ValorHoraT, one formatted as money and one as a plain number. The window
 * works on copies of the row's texts, which go back to the same row when it closes.
 */
#include "entry/checks/DatosTarea.h"

#include "dialogs/FrmDatosAdicTareas.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModFormatos.h"
#include "access/ModValores.h"

namespace {
// The field's text, empty for Null; false when the record has no such field or no row.
bool Campo(const Recordset& rs, const QString& nombre, QString& texto) {
    const QVariant* v = rs.Busca(nombre);
    if (!v) return false;
    texto = Utilidades::ValorCampoTexto(*v);
    return true;
}
QString Texto(const Recordset& rs, const char* nombre) {
    QString t;
    Campo(rs, QString::fromLatin1(nombre), t);
    return t;
}
}  // namespace

Currency ValorHoraT(const Recordset& LrcsTemp, const QString& ClasePrecio) {
    Currency valor;
    QString t;
    // ValorHora goes in first as the fallback that the class's column may replace. With ValorHora
    // 100 and ValorHora3 150, class "3" gives 150; if the record has no ValorHora3 the rate stays
    // at 100. A Null column still counts as present, so its converted empty text replaces the
    // fallback.
    if (Campo(LrcsTemp, QStringLiteral("ValorHora"), t)) valor = Utilidades::ValorMoneda(t);
    QString campo;
    if (ClasePrecio == u"0")
        campo = QStringLiteral("Costo");
    else if (ClasePrecio == u"1")
        campo = QStringLiteral("ValorHora");
    else if (ClasePrecio.size() == 1 && ClasePrecio.at(0) >= u'2' && ClasePrecio.at(0) <= u'8')
        campo = QStringLiteral("ValorHora") + ClasePrecio;
    if (!campo.isEmpty() && Campo(LrcsTemp, campo, t)) valor = Utilidades::ValorMoneda(t);
    return valor;
}

void DatosTarea(FlexGrid& g, const Recordset& rs, const QString& ClasePrecio) {
    const int f = g.Row();
    g.SetTextMatrix(f, ColTarea::Descripcion, Texto(rs, "Descripcion").trimmed());
    g.SetTextMatrix(f, ColTarea::Importe, FmtMoneda(ValorHoraT(rs, ClasePrecio), -1));
    g.SetTextMatrix(f, ColTarea::CuentaContable, Texto(rs, "CuentaContable"));
    g.SetTextMatrix(f, ColTarea::ImporteSinIVA, vb::CStr(ValorHoraT(rs, ClasePrecio)));
    const QVariant* exento = rs.Busca(QStringLiteral("Exento"));
    g.SetTextMatrix(f, ColTarea::EsExento,
                    exento && ValorBooleanoCampo(*exento) ? QStringLiteral("1") : QStringLiteral("0"));
    g.SetTextMatrix(f, ColTarea::TasaIVA, vb::CStr(Utilidades::ValorDoble(Texto(rs, "TasaIVA"))));
    // A cell holding only blanks counts as empty and takes the record's text.
    if (g.TextMatrix(f, ColTarea::ObservAdic).trimmed().isEmpty())
        g.SetTextMatrix(f, ColTarea::ObservAdic, Texto(rs, "descripcionadicional"));
}

void DatosAdic(FlexGrid& g, const QString& Campo, const Recordset& rs, const QString& FechaComprobante, QWidget* padre) {
    // The row is fixed before the modal window opens, so the values return to it even if the
    // current row moves meanwhile.
    const int f = g.Row();
    // A fresh window on every call.
    FrmDatosAdicTareas w(padre);
    w.CodigoTarea = Campo;
    w.Descripcion = Texto(rs, "Descripcion").trimmed();
    w.DatosAdicionales = g.TextMatrix(f, ColTarea::ObservAdic);
    w.FechaEstInicio = g.TextMatrix(f, ColTarea::FechaInicio);
    w.FechaEstFin = g.TextMatrix(f, ColTarea::FechaFin);
    w.IdTecnico = g.TextMatrix(f, ColTarea::IdTecnico);
    w.FechaInicioComprobante = FechaComprobante;
    // The fields are set before the load and the showing, so both start from the row's values.
    w.Form_Load();
    dlg::MostrarModal(w);
    g.SetTextMatrix(f, ColTarea::ObservAdic, w.DatosAdicionales);
    g.SetTextMatrix(f, ColTarea::FechaInicio, w.FechaEstInicio);
    g.SetTextMatrix(f, ColTarea::FechaFin, w.FechaEstFin);
    g.SetTextMatrix(f, ColTarea::IdTecnico, w.IdTecnico);
}
