/*
 * Builds the text of the document lists: the SELECT for a type of document and the headings that
 * go with it; nothing here runs a query. A list key is translated into a type code and two flags,
 * and the statement is chosen from a code, the same kind of flags, the filter, the search boxes
 * and a few settings. The choice is a chain of tests where the first match returns, so the special
 * cases must stay above the general ones. Search and filter are fragments joined by AND to a WHERE
 * already begun, which is why blanks and leading ANDs matter.
 */
#include "entry/pickers/ConsultaCptes.h"

#include <QRegularExpression>

#include "access/DB_Dll.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModConsultas.h"

// A box that still holds one of these two texts counts as empty in CondicionBusquedaCptes. If a
// box showed a different hint, that hint would be searched for as a name or number.
const QString kPlaceholderNombre = QStringLiteral("Buscar por nombre...");
const QString kPlaceholderNumero = QStringLiteral("Buscar por Numero...");

namespace {

bool Igual(const QString& a, QStringView b) { return MismoCodigo(a, b); }
bool EsUno(const QString& codigo, std::initializer_list<const char16_t*> lista) { return CodigoEntre(codigo, lista); }

// An unfinished statement: it opens an outer SELECT and an inner one, and the caller must add the
// inner FROM and WHERE, then ") as a WHERE preparado>0". The inner FROM has to name V_MV_CPTE
// without an alias, because the subquery refers to its tc and idcomprobante. preparado is null
// when no finished preparation has a quantity left after what was already applied, and the outer
// condition then drops the document.
const QString kPreparacion = QStringLiteral(
    " SELECT * FROM ( SELECT *  , (Select top 1 v_mv_cpteinsumos.cantidadafacturar from mv_preparacion_detalles  "
    "inner join mv_preparacion on mv_preparacion_detalles.idpreparacion = mv_preparacion.idpreparacion and not "
    "mv_preparacion.fecha_finalizacion is null inner join v_mv_cpteinsumos on "
    "mv_preparacion_detalles.tc=v_mv_cpteinsumos.tc  and "
    "mv_preparacion_detalles.idcomprobante=v_mv_cpteinsumos.idcomprobante and mv_preparacion_detalles.IdArticulo = "
    "v_mv_cpteinsumos.IdArticulo"
    " LEFT JOIN VT_V_MV_INSUMOS_APLICACION on mv_preparacion_detalles.TC=VT_V_MV_INSUMOS_APLICACION.TCO_ORIGEN and "
    "mv_preparacion_detalles.IDCOMPROBANTE = VT_V_MV_INSUMOS_APLICACION.IdComprobanteOrigen and "
    "ltrim(mv_preparacion_detalles.IDARTICULO)=ltrim(VT_V_MV_INSUMOS_APLICACION.IDARTICULO) WHERE  "
    "v_mv_cpteinsumos.cantidadafacturar > 0"
    " and (V_MV_CPTEINSUMOS.cantidadafacturar - isnull(VT_V_MV_INSUMOS_APLICACION.CantidadAplicada,0)) > 0 and "
    "v_mv_cpteinsumos.TC=V_MV_CPTE.tc and  v_mv_cpteinsumos.idcomprobante= V_MV_CPTE.idcomprobante) as preparado");

// Starts with a blank so that it can follow a literal or a filter directly.
const QString kOrdenFecha = QStringLiteral(" ORDER BY  fecha DESC, idcomprobante desc  ");

}  // namespace

// Ignores case but not blanks: "rm" equals "RM", while "RM " does not.
bool MismoCodigo(const QString& a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool CodigoEntre(const QString& codigo, std::initializer_list<const char16_t*> lista) {
    for (const char16_t* c : lista)
        if (MismoCodigo(codigo, QStringView(c))) return true;
    return false;
}

// Example: "rm/pendientes_compras" gives code "RMC" with the pending flag set. A key outside the
// table comes back unchanged with both flags off, so plain type codes pass through.
ClaveComprobante TraduceClaveComprobante(const QString& TC) {
    // Keys are compared whole, so "RM/PENDIENTES" cannot catch "RM/PENDIENTES_COMPRAS" and the
    // order of the rows is free. "FP/PENDIENTES" leaves the flag off; the FP statement itself
    // leaves out finished documents.
    static const struct {
        const char16_t* clave;
        const char16_t* codigo;
        bool pendiente;
        bool transporte;
    } kClaves[] = {
        {u"RM/PENDIENTES", u"RM", true, false},          {u"NP/PENDIENTES", u"NP", true, false},
        {u"OT/PENDIENTES", u"OT", true, false},          {u"RM/PENDIENTES_COMPRAS", u"RMC", true, false},
        {u"PR/PENDIENTES", u"PR", true, false},          {u"FC/ANTICIPOS", u"FC", false, false},
        {u"FP/PENDIENTES", u"FP", false, false},         {u"RM/TRANSPORTE", u"RM-T", false, true},
    };
    for (const auto& c : kClaves)
        if (Igual(TC, QString::fromUtf16(c.clave))) return {QString::fromUtf16(c.codigo), c.pendiente, c.transporte};
    return {TC, false, false};
}

// Returns one condition or nothing. It begins with "AND " and no blank before it, so it must
// follow the type literal or a blank, and it ends in a blank so that more text can follow. A
// number box holding 0012 gives a search on IDCOMPROBANTE with the pattern %0012%.
QString CondicionBusquedaCptes(const DB_Dll& db, const QString& nombre, const QString& numero) {
    // Box texts are data: quotes doubled, LIKE wildcards taken literally.
    auto como = [&](const QString& campo, const QString& texto) {
        return QStringLiteral("AND ") + campo + QStringLiteral(" LIKE ") +
               db.SQLValue(QStringLiteral("%") + EscapaComodinesLike(texto.trimmed()) + QStringLiteral("%")) +
               QStringLiteral(" ");
    };
    QString condicion;
    if (!nombre.isEmpty() && !Igual(nombre, kPlaceholderNombre)) condicion = como(QStringLiteral("NOMBRE"), nombre);
    // Assigned, not appended: with both boxes filled, the number's condition replaces the name's.
    if (!numero.isEmpty() && !Igual(numero, kPlaceholderNumero)) condicion = como(QStringLiteral("IDCOMPROBANTE"), numero);
    return condicion;
}

// For filters that bring their own WHERE into a statement that already has one: "WHERE CUENTA=5"
// becomes " CUENTA=5". The blanks around the word stay, which SQL doesn't mind.
QString QuitaWhereFiltro(const QString& Filtro) {
    // Only the word itself: a column such as "SOMEWHERE_ID" keeps its name.
    static const QRegularExpression kWhere(QStringLiteral("\\bwhere\\b"), QRegularExpression::CaseInsensitiveOption);
    QString f = Filtro;
    return f.remove(kWhere);
}

// p.Filtro goes into the text as written, so its values must already be SQL literals when it
// arrives. The branches compare the code as given, without trimming it; only the literal for TC is
// trimmed and brought to four characters.
QString SentenciaConsultaCptes(const DB_Dll& db, const PedidoConsultaCptes& p) {
    const QString& cod = p.codigo;
    const QString code = db.SQLValue(Utilidades::AjustaLargo(cod.trimmed(), 4));
    const QString search = CondicionBusquedaCptes(db, p.nombre, p.numero);
    // For these three the filter may arrive with its own WHERE. Elsewhere it is used as given and
    // must be a bare condition.
    const bool sinWhere = p.transporte || Igual(cod, u"OC") || Igual(cod, u"FP");
    const QString Filtro = sinWhere ? QuitaWhereFiltro(p.Filtro) : p.Filtro;
    // Measured after the WHERE is removed, so a filter holding nothing but that word counts as
    // blank and takes the unfiltered statements.
    const bool blanco = Filtro.trimmed().isEmpty();
    // A blank condition joins nothing, so no statement ends in a dangling " AND ".
    const QString conFiltro = blanco ? QString() : QStringLiteral(" AND ") + Filtro;
    const AjustesConsultaCptes& a = p.ajustes;
    const bool preparadas = Igual(a.FacturaNPPreparadas.trimmed(), u"SI");

    // Must come before the purchase group further down, which also lists RMC and would otherwise
    // answer for the pending ones from C_MV_CPTE.
    if (Igual(cod, u"RMC") && p.pendiente)
        return QStringLiteral(" SELECT CUENTA , ANULADA, Nombre, TC,IDCOMPROBANTE, ID,FECHA, Importe FROM C_RemitosPendientes "
                              "with(nolock) WHERE TC = ") + code + QStringLiteral(" ") + search + conFiltro +
               QStringLiteral(" ORDER BY IDCOMPROBANTE DESC");
    // The source depends on filter and settings. With UsaRemitoContado at "SI" it is
    // V_RemitosPendientes, except when there is no filter and EntregaParcialRemito is also "SI";
    // in the remaining cases it is V_MV_CPTE. Transport is kept out here because it has its own
    // statement below.
    if (Igual(cod, u"RM") && p.pendiente && !p.transporte) {
        const bool contado = Igual(a.UsaRemitoContado, u"SI");
        if (!blanco && contado)
            return QStringLiteral(" SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, Importe, '' AS "
                                  "OBSERVACIONES FROM V_RemitosPendientes with(nolock) WHERE TC = ") + code +
                   QStringLiteral(" ") + search + QStringLiteral(" AND ") + Filtro + QStringLiteral(" ORDER BY IDCOMPROBANTE DESC");
        // V_MV_CPTE is narrowed here by explicit conditions: no complementary, finished or blocked
        // documents. OBSERVACIONES falls back to COMENTARIOS when null, and the same text is
        // returned under both names.
        if (!blanco)
            return QStringLiteral(" SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, Importe, CASE WHEN "
                                  "OBSERVACIONES IS NULL THEN  COMENTARIOS ELSE OBSERVACIONES END AS OBSERVACIONES ,CASE WHEN "
                                  "OBSERVACIONES IS NULL THEN  COMENTARIOS ELSE OBSERVACIONES END AS COMENTARIOS "
                                  ",FechaHora_Grabacion FROM V_MV_CPTE with(nolock) WHERE COMPLEMENTARIO = 0 AND TC = ") +
                   code + search + QStringLiteral(" AND ") + Filtro +
                   QStringLiteral("  AND FINALIZADA = 0 AND BLOQUEADA = 0 ORDER BY IDCOMPROBANTE DESC");
        if (contado && !Igual(a.EntregaParcialRemito, u"SI"))
            return QStringLiteral(" SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, Importe FROM "
                                  "V_RemitosPendientes with(nolock) WHERE TC = ") + code + search +
                   QStringLiteral(" ORDER BY IDCOMPROBANTE DESC");
        return QStringLiteral(" SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, "
                              "Importe,Fechahora_grabacion,fechahora_modificacion FROM V_MV_CPTE with(nolock) WHERE "
                              "COMPLEMENTARIO = 0 AND TC = ") + code + search +
               QStringLiteral(" AND FINALIZADA = 0 AND BLOQUEADA = 0 ORDER BY IDCOMPROBANTE DESC");
    }
    // Takes neither the search boxes nor the filter: the list is the whole view, without even a
    // condition on TC.
    if (Igual(cod, u"T3"))
        return QStringLiteral("SELECT * FROM V_MV_CPTETERCEROS  with(nolock)  ORDER BY ID,IDCOMPROBANTE, IDCOMPLEMENTO");
    // These two types are read from the accounting entries. The search boxes play no part in
    // either statement.
    if (EsUno(cod, {u"NCPE", u"NDPR"})) {
        if (!blanco)
            return QStringLiteral("SELECT * FROM MV_ASIENTOS  with(nolock)  WHERE TC = ") + code + QStringLiteral(" AND ") +
                   Filtro + QStringLiteral(" ORDER BY SUCURSAL, NUMERO, LETRA DESC ");
        // Without a filter only the rows with SECUENCIA 1 are listed; with one, the filter alone
        // decides which rows of the type appear.
        return QStringLiteral("SELECT * FROM MV_ASIENTOS  with(nolock)  WHERE TC = ") + code +
               QStringLiteral(" AND SECUENCIA = 1 ORDER BY SUCURSAL, NUMERO, LETRA DESC");
    }
    // RMC gets here only when the pending flag is off.
    if (EsUno(cod, {u"FCC", u"NCC", u"LNCC", u"NCCP", u"NDC", u"LNDC", u"RMC"})) {
        QString s = QStringLiteral("SELECT * FROM C_MV_CPTE  with(nolock)  WHERE TC = ") + code + search;
        if (!blanco) return s + QStringLiteral(" AND ") + Filtro + QStringLiteral(" ORDER BY IDCOMPROBANTE DESC ");
        return s + QStringLiteral(" ORDER BY IDCOMPROBANTE DESC");
    }
    if (Igual(cod, u"OT") && p.pendiente)
        return QStringLiteral(" SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, IDCOMPlemento,ID,FECHA, "
                              "Importe,FechaHora_Grabacion,FechaHOra_Modificacion FROM V_OT_Pendientes with(nolock) WHERE TC = ") +
               code + search + conFiltro + QStringLiteral(" ORDER BY IDCOMPROBANTE DESC");
    // Reads the same view as the pending case, so without the flag the list still holds what
    // V_OT_Pendientes gives. The difference is in the columns: with no filter, the recording and
    // modification times are left out.
    if (Igual(cod, u"OT")) {
        if (!blanco)
            return QStringLiteral(" SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, IDCOMPlemento , ID,FECHA, "
                                  "Importe,FechaHora_Grabacion,FechaHOra_Modificacion FROM V_OT_Pendientes with(nolock) "
                                  "WHERE TC = ") + code + search + QStringLiteral(" AND ") + Filtro +
                   QStringLiteral(" ORDER BY IDCOMPROBANTE DESC");
        return QStringLiteral(" SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, IDCOMPlemento , ID,FECHA, Importe "
                              "FROM V_OT_Pendientes with(nolock) WHERE TC = ") + code + search +
               QStringLiteral("  ORDER BY IDCOMPROBANTE DESC");
    }
    // Four statements, by filter and by the FacturaNPPreparadas setting; all of them leave out
    // finished and cancelled orders.
    if (Igual(cod, u"NP") && p.pendiente) {
        // The conditions on the order belong inside, before the closing parenthesis; the one on
        // preparado has to be outside, since a WHERE cannot use a column alias of its own SELECT.
        if (preparadas && !blanco)
            return kPreparacion + QStringLiteral(" FROM V_MV_CPTE  with(nolock) WHERE TC = ") + code + search +
                   QStringLiteral(" AND ") + Filtro + QStringLiteral(" AND FINALIZADA = 0 and anulada = 0 ") +
                   QStringLiteral(") as a WHERE preparado>0 ORDER BY IDCOMPROBANTE DESC");
        if (preparadas)
            return kPreparacion + QStringLiteral(" FROM V_MV_CPTE  with(nolock)  WHERE TC = ") + code + search +
                   QStringLiteral(" AND FINALIZADA = 0 and anulada = 0") +
                   QStringLiteral(") as a WHERE preparado>0 ORDER BY IDCOMPROBANTE DESC");
        if (!blanco)
            return QStringLiteral(" SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE,IDCOMPLEMENTO, ID,FECHA, Importe, "
                                  "FechaPreparacion, fechahora_grabacion,IdPalm,CASE WHEN OBSERVACIONES IS NULL THEN  "
                                  "COMENTARIOS ELSE OBSERVACIONES END AS OBSERVACIONES ,CASE WHEN OBSERVACIONES IS NULL THEN  "
                                  "COMENTARIOS ELSE OBSERVACIONES END AS COMENTARIOS ,Fechahora_grabacion,fechahora_modificacion "
                                  "FROM V_MV_CPTE  with(nolock)  WHERE TC = ") + code + search + QStringLiteral(" AND ") +
                   Filtro + QStringLiteral(" AND FINALIZADA = 0 and anulada = 0 ORDER BY IDCOMPROBANTE DESC");
        return QStringLiteral(" SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE,IDCOMPLEMENTO, ID,FECHA, "
                              "Importe,FechaPreparacion,fechahora_grabacion,IdPalm,Observaciones,Fechahora_grabacion,"
                              "fechahora_modificacion,CASE WHEN OBSERVACIONES IS NULL THEN  COMENTARIOS ELSE OBSERVACIONES END "
                              "AS OBSERVACIONES ,CASE WHEN OBSERVACIONES IS NULL THEN  COMENTARIOS ELSE OBSERVACIONES END AS "
                              "COMENTARIOS  FROM V_MV_CPTE with(nolock) WHERE TC = ") + code + search +
               QStringLiteral(" AND FINALIZADA = 0 and anulada = 0 ORDER BY IDCOMPROBANTE DESC");
    }
    if (Igual(cod, u"PR") && p.pendiente) {
        // Days a quotation stays listed. With 30 days and a server date of 31 March, the cut-off
        // is 1 March at 00:00 and that day is still included. Zero, a negative number or an
        // invalid server date sets no cut-off.
        const long long dias = vb::CLng(vb::Val(a.VigenciaPresupuestos));
        // The cut-off as this engine's own date literal, never a regional text.
        const QString vigencia = dias > 0 && p.fechaServidor.isValid()
                                     ? QStringLiteral(" and fecha >= '") +
                                           db.FechaSQL(QDateTime(p.fechaServidor.addDays(-dias), QTime(0, 0))) +
                                           QStringLiteral("' ")
                                     : QString();
        // Only "NO" limits the list to approved quotations; any other value, an empty one
        // included, lists the unapproved too.
        const bool soloAprobados = Igual(a.NPSinAprobar, u"NO");
        // With a filter the general view is read, so FINALIZADA = 0 has to be stated; without one,
        // V_PR_PENDIENTES is read and no such condition is added. The approval text ends in AND
        // because the filter comes right after it.
        if (!blanco)
            return QStringLiteral(" SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, Importe, "
                                  "comentarios,Fechahora_grabacion,fechahora_modificacion FROM V_MV_CPTE with(nolock) WHERE TC = ") +
                   code + search + (soloAprobados ? QStringLiteral(" AND APROBADO = 1 AND ") : QStringLiteral(" AND   ")) +
                   Filtro + vigencia + QStringLiteral(" AND FINALIZADA = 0 ORDER BY IDCOMPROBANTE DESC");
        return QStringLiteral(" SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, Importe, comentarios "
                              "FROM V_PR_PENDIENTES with(nolock)  WHERE TC = ") + code + search + vigencia +
               (soloAprobados ? QStringLiteral(" AND APROBADO = 1") : QString()) +
               QStringLiteral(" ORDER BY IDCOMPROBANTE DESC");
    }
    // The pending flag is not looked at: approved, unfinished and not cancelled orders are listed
    // either way. This view's column is FINALIZADO, not FINALIZADA as in V_MV_CPTE.
    if (Igual(cod, u"OC"))
        return QStringLiteral(" SELECT FECHA, CUENTA , NOMBRE, ANULADA, APROBADO, TC,IDCOMPROBANTE, ID,Importe, comentarios, "
                              "Garantia FROM C_MV_CPTE  with(nolock) WHERE TC = ") + code + search +
               QStringLiteral(" AND (APROBADO = 1) AND (FINALIZADO = 0) AND (ANULADA = 0)") + conFiltro +
               QStringLiteral(" ORDER BY IDCOMPROBANTE DESC");
    if (Igual(cod, u"FP"))
        return QStringLiteral(" SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, "
                              "Importe,Fechahora_grabacion,fechahora_modificacion FROM V_MV_CPTE with(nolock) WHERE TC = ") +
               code + QStringLiteral(" ") + conFiltro + QStringLiteral(" ") + search +
               QStringLiteral("  AND FINALIZADA = 0 ORDER BY IDCOMPROBANTE DESC");
    // The type is fixed in the text, and the search boxes are not used. Although the join is a
    // left one, the conditions on MV_APLICACION.TC drop documents with no application, so a
    // document must have been applied to an FC, TKFC or TK. Grouping by the five selected columns
    // turns the several rows of stock and applications into one, so a column added to the SELECT
    // must be added to the GROUP BY too.
    if (Igual(cod, u"RM") && p.transporte)
        return QStringLiteral("SELECT dbo.V_MV_Stock.TC, dbo.V_MV_Stock.IDCOMPROBANTE, dbo.V_MV_Stock.IDCOMPLEMENTO, "
                              "dbo.V_MV_Stock.FECHA,dbo.V_MV_Stock.CUENTAPROVEEDOR "
                              " FROM         dbo.V_MV_Stock LEFT OUTER JOIN"
                              " dbo.MV_APLICACION ON dbo.V_MV_Stock.IDCOMPROBANTE = dbo.MV_APLICACION.IDComprobante_Origen AND"
                              " dbo.V_MV_Stock.TC = dbo.MV_APLICACION.Tco_Origen"
                              " WHERE     (dbo.V_MV_Stock.TC = N'RM') AND (dbo.V_MV_Stock.IDVIAJE = N'TTE') AND "
                              "(dbo.V_MV_Stock.Revisado = 0) AND (dbo.MV_APLICACION.TC = N'FC' OR dbo.MV_APLICACION.TC = "
                              "N'TKFC' OR dbo.MV_APLICACION.TC = N'TK') ") +
               conFiltro +
               QStringLiteral(" GROUP BY dbo.V_MV_Stock.TC,dbo.V_MV_Stock.IDCOMPROBANTE,dbo.V_MV_Stock.IDCOMPLEMENTO,"
                              "dbo.V_MV_Stock.FECHA,dbo.V_MV_Stock.CUENTAPROVEEDOR ORDER BY dbo.V_MV_Stock.FECHA "
                              "DESC,dbo.V_MV_Stock.IDCOMPROBANTE,dbo.V_MV_Stock.IDCOMPLEMENTO");

    // Every other code.
    const bool np = Igual(cod, u"NP");
    // By now RM is neither pending nor transport, as both cases have returned above; likewise NP
    // is not pending.
    const bool rm = Igual(cod, u"RM");
    if (!blanco) {
        if (np && preparadas)
            return kPreparacion + QStringLiteral(" FROM V_MV_CPTE  with(nolock) WHERE COMPLEMENTARIO = 0 AND TC = ") + code +
                   search + QStringLiteral(" AND ") + Filtro + QStringLiteral(" AND FINALIZADA = 0 AND BLOQUEADA = 0 ") +
                   QStringLiteral(") as a WHERE preparado>0 ORDER BY  fecha DESC, idcomprobante desc ");
        // With a filter, finished and blocked documents are left out.
        if (np || rm)
            return QStringLiteral("SELECT * FROM V_MV_CPTE  with(nolock)  WHERE  COMPLEMENTARIO = 0 AND TC = ") + code + search +
                   QStringLiteral(" AND ") + Filtro + QStringLiteral(" AND FINALIZADA = 0 AND BLOQUEADA = 0 ") + kOrdenFecha;
        return QStringLiteral("SELECT * FROM V_MV_CPTE  with(nolock)  WHERE TC = ") + code + search + QStringLiteral(" AND ") +
               Filtro + kOrdenFecha;
    }
    // Without a filter, finished delivery notes are listed as well; only complementary and blocked
    // ones are left out.
    if (rm)
        return QStringLiteral("SELECT * FROM V_MV_CPTE  with(nolock)  WHERE COMPLEMENTARIO = 0 AND BLOQUEADA = 0 AND TC = ") +
               code + search + kOrdenFecha;
    // No condition on finished or blocked here: having a prepared quantity left is what limits the
    // list.
    if (np && preparadas)
        return kPreparacion + QStringLiteral(" FROM V_MV_CPTE  with(nolock) WHERE   TC = ") + code + search +
               QStringLiteral(" ") + QStringLiteral(") as a WHERE preparado>0") + kOrdenFecha;
    // The general case, also for NP when the prepared setting is off: every document of the type
    // that matches the search, newest first.
    return QStringLiteral("SELECT * FROM V_MV_CPTE  with(nolock)  WHERE   TC = ") + code + search + kOrdenFecha;
}

// Chosen by the code alone, so a pending list and a full list of one type share their headings.
// They follow neither the names nor the order of the SELECT: for OC the statement starts with
// FECHA, CUENTA, NOMBRE and the headings with FECHA, PROVEEDOR, COMPROBANTE.
QList<EncabezadoCptes> EncabezadosCptes(const QString& codigo) {
    // "RM-T" is compared whole, so it never falls into the group below that holds "RM".
    if (Igual(codigo, u"RM-T"))
        return {{QStringLiteral("ID"), 5}, {QStringLiteral("COMPROBANTE"), 18}, {QStringLiteral("COMPLEMENTO"), 6},
                {QStringLiteral("FECHA"), 20}, {QStringLiteral("CUENTA"), 13}};
    if (EsUno(codigo, {u"OT", u"FC", u"RM", u"ND", u"NC", u"NCFP", u"OP", u"NP", u"FP", u"GF"}))
        return {{QStringLiteral("FECHA"), 20}, {QStringLiteral("COMPROBANTE"), 18}, {QStringLiteral("ID"), 5},
                {QStringLiteral("NOMBRE"), 21}, {QStringLiteral("Referencia"), 15}, {QStringLiteral("IMPORTE"), 14}};
    if (EsUno(codigo, {u"FCC", u"NCC", u"LNCC", u"NCCP", u"NDC", u"LNDC", u"RMC", u"NCPE", u"NDPR"}))
        return {{QStringLiteral("FECHA"), 13}, {QStringLiteral("COMPROBANTE"), 18}, {QStringLiteral("PROVEEDOR"), 15},
                {QStringLiteral("NOMBRE"), 21}, {QStringLiteral("CONCEPTO"), 21}, {QStringLiteral("IMPORTE"), 14}};
    if (Igual(codigo, u"PR"))
        return {{QStringLiteral("FECHA"), 13}, {QStringLiteral("COMPROBANTE"), 18}, {QStringLiteral("NOMBRE"), 21},
                {QStringLiteral("ID"), 5}, {QStringLiteral("Referencia"), 21}, {QStringLiteral("IMPORTE"), 14}};
    if (Igual(codigo, u"T3"))
        return {{QStringLiteral("Nº Int."), 7}, {QStringLiteral("FECHA"), 13}, {QStringLiteral("COMPROBANTE"), 18},
                {QStringLiteral("ID"), 4}, {QStringLiteral("FH Envio"), 10}, {QStringLiteral("FH Recep"), 10}};
    if (Igual(codigo, u"OC"))
        return {{QStringLiteral("FECHA"), 13}, {QStringLiteral("PROVEEDOR"), 13}, {QStringLiteral("COMPROBANTE"), 20},
                {QStringLiteral("IMPORTE"), 13}, {QStringLiteral("COMENTARIOS"), 15}, {QStringLiteral("Inf. Recepción"), 15}};
    // Any code not named above, a blank one included, gets this set, so the result is never empty.
    return {{QStringLiteral("FECHA"), 13}, {QStringLiteral("COMPROBANTE"), 18}, {QStringLiteral("CUENTA"), 15},
            {QStringLiteral("NOMBRE"), 21}, {QStringLiteral("CONCEPTO"), 21}, {QStringLiteral("IMPORTE"), 14}};
}
