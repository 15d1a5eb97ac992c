// The cells of an other-concept line: its detail (an account taken from the lookup, withholding
// accounts marked), its amount before VAT and its amount. None refuses.
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "entry/validation/CampoValida.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "pricing/clsTotales.h"
#include "routines/ModFormatos.h"
#include "routines/ModGrillas.h"

namespace {
// Two characters of code 255 open a lookup result and close its account; text typed by hand is
// told apart by lacking them at the start.
const QString kMarca = QString(2, QChar(255));

// The account of a lookup result: from the third character to the closing pair; without the
// pair, the rest of the text.
QString CuentaDeResultado(const QString& texto) {
    // The search starts at the third character so that the opening pair cannot be taken for the
    // closing one. Writing # for character 255, "##1234##Caja" gives fin = 6 and mid(2, 4) =
    // "1234".
    const qsizetype fin = texto.indexOf(kMarca, 2, Qt::CaseInsensitive);
    return fin < 0 ? texto.mid(2) : texto.mid(2, fin - 2);
}
}  // namespace

// Totals the grid's current row. The amount is not a parameter: the callers write it into the row
// first.
void CampoValida::TotalizaFilaOtro(Llamada& ll) {
    EstadoArticulo& a = v_.Estado().Articulo;
    FlexGrid& g = GrillaOtros();
    a.Totales().TotalizaLineaOtrosConceptos(&g, g.Row(), LetraDocumento(ll), false, false, a.ChkOtrosExentos);
}

void CampoValida::DetallePorDefecto(Llamada& ll) {
    FlexGrid& g = GrillaOtros();
    // Only an amount other than zero earns the placeholder, and a detail already present, even a
    // single character, is kept.
    if (vb::Val(ll.TextoCampo) != 0 && g.TextMatrix(g.Row(), ColOtro::Detalle).trimmed().isEmpty())
        g.SetTextMatrix(g.Row(), ColOtro::Detalle, QStringLiteral("..."));
}

CampoValida::Pasos CampoValida::CasoDetalleOtro(Llamada& ll) {
    return {{QStringLiteral("Detalle"), [&] {
                 FlexGrid& g = GrillaOtros();
                 const int f = g.Row();
                 if (ll.TextoCampo.isEmpty()) {
                     // An empty detail is accepted at once, so the account lookup below never runs
                     // with an empty code.
                     BlanqueaFilaGrilla(g, f, ColOtro::ImporteSinIVA);
                     return Acepta(ll);
                 }
                 if (ll.TextoCampo.startsWith(kMarca)) {
                     // The account has to be taken before the marks are replaced below, since
                     // CuentaDeResultado finds its end by them.
                     g.SetTextMatrix(f, ColOtro::Cuenta, CuentaDeResultado(ll.TextoCampo));
                     QString limpio = ll.TextoCampo;
                     // Blanks in place of the marks leave the account as the first word:
                     // "##1234##Caja" becomes "1234  Caja" once trimmed, and the cut at the first
                     // blank further down gives "1234" again. The cleaned text goes to the call,
                     // the grid and the box alike, so that the three agree.
                     limpio.replace(QChar(255), QLatin1Char(' '));
                     ll.TextoCampo = limpio.trimmed();
                     g.SetTextMatrix(f, ColOtro::Detalle, ll.TextoCampo);
                     ll.texto->SetText(ll.TextoCampo);
                 }
                 // A detail of one word is its account code.
                 const qsizetype blanco = ll.TextoCampo.indexOf(QLatin1Char(' '));
                 // Free text takes the same path: "Flete urbano" is looked up as "Flete".
                 const QString cuenta = blanco < 0 ? ll.TextoCampo : ll.TextoCampo.left(blanco);
                 const QString medio = Utilidades::ValorCampoTexto(gDB().DatosTabla(
                                                                       QStringLiteral("MA_CUENTAS"), cuenta, QStringLiteral("MedioDePago"),
                                                                       QStringLiteral("Codigo"), 8, QString(), true, false))
                                           .trimmed();
                 // The comparison ignores case, but the cell receives the value as it was read.
                 // With other values both cells are left as they are.
                 if (Utilidades::EstaEnLista(medio.toUpper(), {QStringLiteral("RB"), QStringLiteral("RG"), QStringLiteral("RI")})) {
                     g.SetTextMatrix(f, ColOtro::EsRetencion, QStringLiteral("-1"));
                     g.SetTextMatrix(f, ColOtro::TipoOrigen, medio);
                 }
                 return true;
             }}};
}

CampoValida::Pasos CampoValida::CasoImporteSinIvaOtro(Llamada& ll) {
    return {{QStringLiteral("ImporteSinIva"), [&] {
                 FlexGrid& g = GrillaOtros();
                 // The amount must be in the row before the line is totalled, because
                 // TotalizaFilaOtro hands over the grid and the row number, not the typed text.
                 g.SetTextMatrix(g.Row(), ColOtro::ImporteSinIVA, ll.TextoCampo);
                 TotalizaFilaOtro(ll);
                 DetallePorDefecto(ll);
                 return true;
             }}};
}

CampoValida::Pasos CampoValida::CasoImporteOtro(Llamada& ll) {
    // The step runs after this method has returned. Capturing st and ll by reference holds because
    // both refer to objects that outlive the call; a local value captured the same way would
    // dangle.
    EstadoValidacion& st = v_.Estado();
    return {{QStringLiteral("Importe"), [&] {
                 // On revalidation the row keeps the amount before VAT it already has, instead of
                 // having it derived again from the amount.
                 if (st.Revalidando) return true;
                 FlexGrid& g = GrillaOtros();
                 const int f = g.Row();
                 g.SetTextMatrix(f, ColOtro::Importe, FmtMoneda(ll.TextoCampo, -1, false, 0));
                 QString letra = LetraDocumento(ll);
                 // The typed amount is turned into the amount before VAT according to the document
                 // letter and the exempt box. The last argument is 0 here, where the hour rate of
                 // a task passes the VAT rate of its row.
                 const Currency sinIva = st.Articulo.Totales().ImporteSinIvaSegunLetra(
                     Utilidades::ValorMoneda(ll.TextoCampo), letra, false, st.Articulo.ChkOtrosExentos, 0);
                 g.SetTextMatrix(f, ColOtro::ImporteSinIVA, vb::CStr(sinIva));
                 // Totalling comes after both amounts are written; the placeholder detail comes
                 // last and depends only on the typed text and the detail cell.
                 TotalizaFilaOtro(ll);
                 DetallePorDefecto(ll);
                 return true;
             }}};
}
