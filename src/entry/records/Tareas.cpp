/*
 * Turns each coded row of the task grid into an INSERT on V_MV_CPTETAREAS, followed by an UPDATE
 * that marks the origin's line when there is an origin document. Nothing is run here: the
 * statements go to the save's list in grid order. Fields pass through the shared gCamposSQL list,
 * so one statement has to be finished before the next one is started.
 */
#include "entry/records/Tareas.h"

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "entry/document/FuenteGrabacion.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModFormatos.h"
#include "routines/ModSentenciasSQL.h"

namespace registros {

void Actualiza_Tareas(FuenteGrabacion& f, ListaDeSentencias& lista, const QString& TC, const QString& SucNroLetra,
                      const QString& AP_TC, const QString& AP_Nro) {
    FlexGrid* g = f.Grilla(1);
    // Without a task grid the list is left as it came.
    if (!g) return;
    DB_Dll& db = gDB();
    const QString texto = QStringLiteral("'"), numero = QStringLiteral("@");
    const int filas = g->Rows();
    // Row 0 is left out.
    for (int r = 1; r < filas; ++r) {
        const auto c = [&](int col) { return g->TextMatrix(r, col); };
        if (c(ColTarea::Codigo).isEmpty()) continue;
        // Padded once and used both in the INSERT and in the UPDATE's WHERE, so the two name the
        // task with the same text.
        const QString tarea = Utilidades::AjustaLargo(c(ColTarea::Codigo).trimmed(), 4);
        AgregaCampoSQL(QStringLiteral("TC"), Utilidades::AjustaLargo(TC.trimmed(), 4), texto, true);
        AgregaCampoSQL(QStringLiteral("IdComprobante"), SucNroLetra, texto);
        AgregaCampoSQL(QStringLiteral("IdComplemento"), QStringLiteral("0"), texto);
        AgregaCampoSQL(QStringLiteral("IdTarea"), tarea, texto);
        AgregaCampoSQL(QStringLiteral("Descripcion"), c(ColTarea::Descripcion).trimmed(), texto);
        // Kept whole: in the RTF the apostrophes write the accented letters.
        gCamposSQL.append(CampoSQL{QStringLiteral("DescripcionAdicional"), db.SQLValue(c(ColTarea::ObservAdic).trimmed(), texto)});
        AgregaCampoSQL(QStringLiteral("Horas"),
                       vb::CStr(ConvierteHoraMinutos(c(ColTarea::Cantidad), QStringLiteral("HHHH"), QStringLiteral("MM"), false)), numero);
        AgregaCampoSQL(QStringLiteral("ValorHora"), c(ColTarea::Importe), numero);
        AgregaCampoSQL(QStringLiteral("ValorHora_S_IVA"), c(ColTarea::ImporteSinIVA), numero);
        AgregaCampoSQL(QStringLiteral("Total"), c(ColTarea::Total), numero);
        // A VB True is -1, so a cell holding "-1" is stored as 1.
        AgregaCampoSQL(QStringLiteral("Exento"), vb::CStr(std::abs(vb::Val(c(ColTarea::EsExento)))), texto);
        // A cell whose rate comes to zero takes the document's mPIVA instead.
        const Currency tasa = Utilidades::ValorMoneda(c(ColTarea::TasaIVA));
        AgregaCampoSQL(QStringLiteral("AlicIVA"), tasa != Currency{} ? tasa.ToString() : vb::CStr(f.Estado().ajustes.mPIVA),
                       numero);
        // This is the grid row, not a running count: with row 2 blank, rows 1 and 3 are stored as
        // 1 and 3.
        AgregaCampoSQL(QStringLiteral("Secuencia"), QString::number(r), numero);
        ArmaSentenciaSQL(gCamposSQL, lista.Lista(), QStringLiteral("V_MV_CPTETAREAS"));
        // Only a document made from another has an origin to mark. The UPDATE writes this
        // document's key on the origin's row for the same task; an origin without that task is
        // left unchanged.
        if (!AP_TC.isEmpty()) {
            AgregaCampoSQL(QStringLiteral("NROFACTURA"), SucNroLetra, texto, true);
            ArmaSentenciaSQL(gCamposSQL, lista.Lista(), QStringLiteral("V_MV_CPTETAREAS"), true,
                             QStringLiteral(" WHERE TC=") + db.SQLValue(AP_TC) + QStringLiteral(" AND IDCOMPROBANTE=") +
                                 db.SQLValue(AP_Nro) + QStringLiteral(" AND IDTAREA=") + db.SQLValue(tarea));
        }
    }
}

}  // namespace registros
