/*
 * Turns a selection of stored documents into the rows of the print work table. The caller's lists
 * are checked first, then the settings and the selection are resolved, and each document found
 * passes through the chapters, which add statements to one shared list. That list runs in a single
 * transaction after the last document, so its order is the order of execution. Several parameters
 * are references, and TC is changed on the way, so the steps that need the caller's original TC
 * come before it is fitted.
 */
#include "printing/worktable/GeneraAuxiliarComprobantes.h"

#include <QStringList>
#include <optional>

#include "access/Conexion.h"
#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ManejaError.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/InfoSistema.h"
#include "platform/utilidades/Utilidades.h"
#include "printing/worktable/CapituloEncabezado.h"
#include "printing/worktable/Capitulos.h"
#include "printing/worktable/EstadoImpresion.h"

namespace {

const QString kRutina = QStringLiteral("GeneraAuxiliarComprobantes");

// The ids of V_MV_CPTE as whole numbers, written back by us: nothing else reaches the IN list.
std::optional<QString> ListaDeEnteros(const QString& lista) {
    QStringList r;
    for (const QString& parte : lista.split(QLatin1Char(','))) {
        const QString t = parte.trimmed();
        // Eighteen digits always fit in 64 bits, so the conversion below cannot overflow. One bad
        // item refuses the whole list.
        if (!Utilidades::TieneSoloNumeros(t) || t.size() > 18) return std::nullopt;
        // Writing the number back drops leading zeros: " 007" becomes "7".
        r << QString::number(t.toLongLong());
    }
    return r.join(QLatin1Char(','));
}

// 13-character document ids, quoted or not; each one quoted again by SQLValue.
std::optional<QString> ListaDeClaves(const QString& lista) {
    QStringList r;
    for (const QString& parte : lista.split(QLatin1Char(','))) {
        QString t = parte.trimmed();
        // Removes a single outer pair of quotes, so '000100000012A' and the same id without quotes
        // give the same 13 characters. An apostrophe still inside is refused below.
        if (t.size() >= 2 && t.startsWith(QLatin1Char('\'')) && t.endsWith(QLatin1Char('\''))) t = t.mid(1, t.size() - 2);
        if (t.size() != 13 || t.contains(QLatin1Char('\''))) return std::nullopt;
        r << gDB().SQLValue(t);
    }
    return r.join(QLatin1Char(','));
}

// An empty list is valid and gives nothing; any other is rewritten, or refused with the notice.
bool ListaValida(const QString& lista, std::optional<QString> (*lee)(const QString&), const QString& aviso, QString& escrita) {
    // The output stays untouched here. The caller starts it empty and later reads an empty text as
    // "no list given".
    if (lista.trimmed().isEmpty()) return true;
    const std::optional<QString> l = lee(lista);
    if (!l) {
        dlg::MsgBox(aviso, dlg::vbExclamation, QStringLiteral("Aviso al Operador"));
        return false;
    }
    escrita = *l;
    return true;
}

enum class GrupoLogo { Fiscales, Proforma, Otros };

// Trims first, so a type padded to four characters and a bare one fall in the same group.
GrupoLogo GrupoDeTipo(const QString& tc) {
    const QString t = tc.trimmed();
    if (Utilidades::EstaEnLista(t, {QStringLiteral("FC"), QStringLiteral("NC"), QStringLiteral("ND"), QStringLiteral("FCE")}))
        return GrupoLogo::Fiscales;
    if (Utilidades::EstaEnLista(t, {QStringLiteral("FP"), QStringLiteral("NCFP"), QStringLiteral("NDFP")}))
        return GrupoLogo::Proforma;
    return GrupoLogo::Otros;
}

// Two settings decide: the one of the group says whether there is a logo at all, and only then
// does the common one choose left or centre.
QString PosicionLogo(GrupoLogo grupo) {
    const QString clave = grupo == GrupoLogo::Fiscales   ? QStringLiteral("PrintLogo_FC_NC_ND")
                          : grupo == GrupoLogo::Proforma ? QStringLiteral("PrintLogo_Proforma")
                                                         : QStringLiteral("PrintLogo_Otros");
    if (!EsSI(Cfg(clave).trimmed())) return QStringLiteral("NO");
    return EsSI(Cfg(QStringLiteral("FORMULARIOS_LOGO_IZQUIERDA")).trimmed()) ? QStringLiteral("IZ") : QStringLiteral("CE");
}

// The text goes through a number, so the result can be joined to a statement without quotes.
QString NumeroPlano(const QString& texto) { return QString::number(Utilidades::ValorLargo(texto)); }

bool EsFacturaCredito(int codigo) {
    for (int c : {201, 202, 203, 206, 207, 208, 211, 212, 213})
        if (codigo == c) return true;
    return false;
}

// A database exception keeps its own error details; any other is shown as a general failure with
// its message read as UTF-8.
void MuestraError(const std::exception& e) {
    if (const auto* bd = dynamic_cast<const ExcepcionBD*>(&e)) {
        ManejaError(ErrorDe(*bd), dlg::vbCritical, kRutina);
        return;
    }
    ManejaError(ErrorPrograma{errbd::kFallaGeneral, QString::fromUtf8(e.what()), QString()}, dlg::vbCritical, kRutina);
}

// The state every chapter reads, from the document's V_MV_CPTE row.
impresion::EstadoDocumento EstadoDe(const Recordset& fila, const QString& tc) {
    DB_Dll& db = gDB();
    impresion::EstadoDocumento d;
    d.tc = tc;
    const QString id = fila.Texto(QStringLiteral("IDCOMPROBANTE")).trimmed();
    // Cuts the id by position: "000100000012A" gives "0001", "00000012" and "A". A shorter id
    // leaves the last parts short or empty instead of failing.
    d.sucursal = id.mid(0, 4);
    d.numero = id.mid(4, 8);
    d.letra = id.mid(12, 1);
    d.complemento = NumeroPlano(fila.Texto(QStringLiteral("IDCOMPLEMENTO")));
    d.condicion = QStringLiteral(" WHERE TC = ") + db.SQLValue(d.tc) + QStringLiteral(" AND IDCOMPROBANTE = ") +
                  db.SQLValue(d.IdComprobante()) + QStringLiteral(" AND IDCOMPLEMENTO = ") + d.complemento;
    // The list holds bare codes, so the fitted type is trimmed for the comparison. The lookup goes
    // by type and id without the complement, and takes the first row found.
    if (Utilidades::EstaEnLista(d.tc.trimmed(), {QStringLiteral("FC"), QStringLiteral("NC"), QStringLiteral("ND")})) {
        Recordset e = db.gCnn().Execute(QStringLiteral("SELECT CAE FROM V_MV_CPTE_ELECTRONICOS WHERE TC = ") + db.SQLValue(d.tc) +
                                        QStringLiteral(" AND LTRIM(RTRIM(IDCOMPROBANTE)) = ") + db.SQLValue(d.IdComprobante()));
        if (!e.Eof()) d.cae = e.Texto(QStringLiteral("CAE"));
    }
    d.facturaCredito = EsFacturaCredito(Utilidades::ValorLargo(fila.Texto(QStringLiteral("CodCpteAfip"))));
    d.moneda = fila.Texto(QStringLiteral("Moneda"));
    if (d.moneda.trimmed().isEmpty()) d.moneda = QStringLiteral("1");
    // Points to the caller's recordset, not to a copy of the row. The state is valid only while
    // that recordset lives and stays on this document.
    d.fila = &fila;
    // Caught here so that a failure with the words does not reach the outer handler, which would
    // give up the whole preparation. The error is still shown.
    try {
        d.importeEnLetras = impresion::ImporteEnLetrasDelDocumento(fila);
    } catch (const std::exception& e) {
        // Never the previous document's words: this one prints without them.
        d.importeEnLetrasFallido = true;
        MuestraError(e);
    }
    return d;
}

}  // namespace

bool GeneraAuxiliarComprobantes(QString& TC, QString& Sucursal, QString& Numero, QString& Letra, QString& IdComplemento,
                                short& LineasSeparacionCapitulos, QString& SucursalHasta, QString& NumeroHasta,
                                QString& LetraHasta, QString& IdComplementoHasta, QString& ListaIds,
                                QString& ListaIdComprobantes, QString& IdTarea, bool& ConservaFilas) {
    // The lists reach the selection's IN: anything but ids is refused before a row is touched.
    QString ids, claves;
    if (!ListaValida(ListaIds, ListaDeEnteros,
                     QStringLiteral("La lista de comprobantes a imprimir debe tener solo números enteros separados por comas."),
                     ids) ||
        !ListaValida(ListaIdComprobantes, ListaDeClaves,
                     QStringLiteral("Cada comprobante de la lista a imprimir debe tener 13 caracteres: sucursal, número y letra."),
                     claves))
        return false;

    DB_Dll& db = gDB();
    try {
        Conexion& c = db.gCnn();
        impresion::EstadoPreparacion p;
        p.usuario = InfoSistema::NombreEquipo() + QLatin1Char('|') + InfoSistema::NombreUsuarioWindows();
        p.lineasSeparacion = LineasSeparacionCapitulos;
        // A filter of blanks counts as none; any other is kept as received, without trimming.
        p.idTarea = IdTarea.trimmed().isEmpty() ? QString() : IdTarea;
        p.entregadoMostrador = EsSI(Cfg(QStringLiteral("entregado_mostrador")).trimmed());
        p.ocultaImportesOT = EsSI(Cfg(QStringLiteral("NoMostrarImportesEnOT")).trimmed());

        const bool todo = TC.trimmed().compare(QLatin1String("todo"), Qt::CaseInsensitive) == 0;
        if (!todo) {
            p.posicionLogo = PosicionLogo(GrupoDeTipo(TC));
        } else if (!ids.isEmpty()) {
            Recordset primero = c.Execute(QStringLiteral("select * from v_mv_cpte WHERE ID IN(") + ids + QStringLiteral(")"));
            if (!primero.Eof()) {
                const GrupoLogo g = GrupoDeTipo(primero.Texto(QStringLiteral("TC")));
                if (g != GrupoLogo::Otros) p.posicionLogo = PosicionLogo(g);
            }
        }
        TC = Utilidades::AjustaLargo(TC, 4);

        QString condicion;
        // The list of document ids wins over the list of numeric ids, and the range is used only
        // when both are empty.
        if (!claves.isEmpty()) {
            condicion = QStringLiteral(" WHERE TC = ") + db.SQLValue(TC) + QStringLiteral(" AND IdComprobante IN ( ") + claves +
                        QStringLiteral(")");
        } else if (!ids.isEmpty()) {
            condicion = todo ? QStringLiteral(" WHERE ID IN(") + ids + QStringLiteral(")")
                             : QStringLiteral(" WHERE TC = ") + db.SQLValue(TC) + QStringLiteral(" AND ID IN(") + ids +
                                   QStringLiteral(")");
        } else {
            const QString primera = (Sucursal + Numero + Letra).trimmed();
            const QString ultima = (SucursalHasta + NumeroHasta + LetraHasta).trimmed();
            QString superior;
            // Without an end, the start also serves as the end: from "000100000012A" with
            // complement 0, both limits are equal and only that document is selected. With neither
            // start nor end there is no upper limit. Id and complement are compared separately,
            // not as one combined key.
            if (!ultima.isEmpty())
                superior = QStringLiteral(" AND IDCOMPROBANTE <= ") + db.SQLValue(ultima) + QStringLiteral(" AND IDCOMPLEMENTO <= ") +
                           NumeroPlano(IdComplementoHasta);
            else if (!primera.isEmpty())
                superior = QStringLiteral(" AND (IDCOMPROBANTE <= ") + db.SQLValue(primera) +
                           QStringLiteral(" AND IDCOMPLEMENTO <= ") + NumeroPlano(IdComplemento) + QStringLiteral(") ");
            condicion = QStringLiteral(" WHERE TC = ") + db.SQLValue(TC) + QStringLiteral(" AND (IDCOMPROBANTE >= ") +
                        db.SQLValue(primera) + QStringLiteral(" AND IDCOMPLEMENTO >= ") + NumeroPlano(IdComplemento) +
                        QStringLiteral(") ") + superior;
        }
        // In the order they were saved, so several documents print the same way every time.
        Recordset documentos = c.Execute(QStringLiteral("SELECT * FROM V_MV_CPTE ") + condicion + QStringLiteral(" ORDER BY ID"));
        // With "Todo" every document keeps its own type; the caller sees the first one's.
        if (todo) TC = documentos.Eof() ? QString() : Utilidades::AjustaLargo(documentos.Texto(QStringLiteral("TC")), 4);

        impresion::Sentencias s;
        // Goes first in the list so that it cannot remove rows of this preparation. It clears all
        // the rows of the print user, whichever document they belong to, and does so even when the
        // selection is empty.
        if (!ConservaFilas)
            s.append({QStringLiteral("DELETE Aux_MV_Cpte where USUARIO = ") + db.SQLValue(p.usuario.trimmed()) + QStringLiteral(" "),
                      {}, {}, {}});
        const bool retail = EsSI(Cfg(QStringLiteral("RETAIL")).trimmed());
        for (; !documentos.Eof(); documentos.MoveNext()) {
            const QString tc = todo ? Utilidades::AjustaLargo(documentos.Texto(QStringLiteral("TC")), 4) : TC;
            // Built anew on each turn and gone before MoveNext, as it points into the current row.
            const impresion::EstadoDocumento d = EstadoDe(documentos, tc);
            impresion::CapituloEncabezado(p, d, s);
            impresion::CapituloQR(p, d, s);
            impresion::CapituloTareas(p, d, s);
            impresion::CapituloArticulos(p, d, s);
            if (retail && EsCodigoRecortado(d.tc, "RM")) impresion::CapituloInsumosPendientes(p, d, s);
            impresion::CapituloOtrosConceptos(p, d, s);
            impresion::CapituloPie(p, d, s);
            // Runs last for each document because its updates reach only rows already inserted by
            // the chapters before it.
            impresion::CapituloValoresDocumento(p, d, s);
        }

        // Opened after all the reading and building, so an exception up to this point has changed
        // no row. One thrown inside the loop skips Confirma and goes to the handler below.
        GuardaTransaccion guarda(c);
        for (const impresion::Sentencia& x : s) {
            // An empty table name marks a finished SQL text; otherwise the columns and values are
            // sent bound.
            if (x.tabla.isEmpty()) c.Execute(x.texto);
            else c.InsertaFila(x.tabla, x.columnas, x.valores);
        }
        guarda.Confirma();
    } catch (const std::exception& e) {
        // The connection's error list is emptied before the box is shown; the message is taken
        // from the caught exception.
        db.gCnn().Errors.clear();
        MuestraError(e);
        return false;
    }
    // Also reached when no document matched, so true means that the preparation finished, not that
    // there are rows to print.
    return true;
}
