/*
 * Fills the read-ahead store with the rows that checking a document's lines will ask for, using
 * grouped reads instead of one statement per line. The grid function gathers fitted article codes
 * and raw unit cells and hands them to the general function, which reads articles, base units,
 * prices, units and equivalences in that order. Each group also names the single statement a later
 * check would run for one key, so the two texts have to agree for the stored row to be found. The
 * equivalence step depends on the base units read earlier in the same call.
 */
#include "entry/checks/LecturasDocumento.h"

#include <QHash>

#include "access/AmbitoLecturas.h"
#include "access/DB_Dll.h"
#include "access/LecturaEnConjunto.h"
#include "access/Recordset.h"
#include "access/SentenciasBusqueda.h"
#include "access/Sesion.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/utilidades/Utilidades.h"
#include "routines/ModArticulos.h"
#include "routines/ModTablas.h"
#include "stock/Unidades.h"

namespace {

const QString kPrecios = QStringLiteral("V_MA_PRECIOS");
const QString kUnidades = QStringLiteral("V_TA_UNIDAD");
const QString kIdUnidad = QStringLiteral("IDUNIDAD");

// The unit cells a line's checks look up or convert between.
constexpr int kColumnasUnidad[] = {ColArt::Unidad, ColArt::UnidadEquiv, ColArt::UnidadPrecio, ColArt::UnidadBase,
                                   ColArt::UnidadCargada};

// Trimming comes before fitting, so a cell with leading blanks gives the same four-character code
// as one without.
QString Unidad4(const QString& u) { return Utilidades::AjustaLargo(u.trimmed(), 4); }

// Keeps the first spelling met: with "KG" in the list, "kg" is not added. An empty unit is not
// filtered out and counts as a unit like the others.
void AgregaUnidad(QStringList& unidades, const QString& u) {
    for (const QString& v : unidades)
        if (v.compare(u, Qt::CaseInsensitive) == 0) return;
    unidades << u;
}

// The article's base unit as the unit read just kept it, or nothing.
void AgregaUnidadBase(QStringList& unidades, DB_Dll& db, const QString& articulo) {
    // The store is searched by statement text, so this must be the same sentence the base unit
    // read names, passed through the same synonym replacement. A null result means nothing was
    // kept for the article, and no unit is added.
    const Recordset* r = LecturaAnticipada(db.SS_TSinonimos(SentenciaUnidadArticulo(articulo)));
    if (r && !r->Eof()) AgregaUnidad(unidades, Unidad4(Utilidades::ValorCampoTexto(r->Campo(0))));
}

}  // namespace

// The text must stay identical for the check and for the price read below, which names its single
// statement through this function. Trimming before fitting makes a raw code and an already fitted
// one give the same condition.
QString CondicionArticuloEnLista(const QString& articulo, const QString& lista) {
    const DB_Dll& db = gDB();
    return QStringLiteral("IDARTICULO = ") + db.SQLValue(Utilidades::AjustaLargo(articulo.trimmed(), 25)) +
           QStringLiteral(" AND IDLISTA = ") + db.SQLValue(Utilidades::AjustaLargo(lista, 4)) +
           QStringLiteral(" AND TIPOLISTA = 'V'");
}

void LeeLineasPorAdelantado(const FlexGrid& articulos, const QString& lista) {
    // Without an active read-ahead there is nowhere to keep the rows, so the grid is not even
    // walked.
    if (!HayLecturasAnticipadas()) return;
    // Codes as the single reads fit them: the search and the unit read take the trimmed code.
    QStringList ajustados;
    QHash<QString, QStringList> unidadesDe;  // the unit cells of each code's lines
    // Row 0 is skipped, and so are rows without an article code.
    for (int f = 1; f < articulos.Rows(); ++f) {
        const QString codigo = articulos.TextMatrix(f, ColArt::Codigo).trimmed();
        if (codigo.isEmpty()) continue;
        const QString ajustado = Utilidades::AjustaLargo(codigo, 25);
        ajustados << ajustado;
        QStringList& unidades = unidadesDe[ajustado];
        // Cells go in untouched and may repeat, also across several lines of one article; fitting
        // and removal of duplicates happen in the general function.
        for (int c : kColumnasUnidad) unidades << articulos.TextMatrix(f, c);
    }
    LeeArticulosPorAdelantado(ajustados, unidadesDe, lista, true);
}

void LeeArticulosPorAdelantado(const QStringList& ajustados, const QHash<QString, QStringList>& unidadesComoEstan,
                               const QString& lista, bool unidadesExistentes) {
    if (!HayLecturasAnticipadas() || ajustados.isEmpty()) return;
    QHash<QString, QStringList> unidadesDe;  // as fitted
    QStringList celdasUnidad;                // as given
    for (const QString& codigo : ajustados) {
        // A code that appears on several lines is handled once, since its units were already
        // merged under the same key.
        if (unidadesDe.contains(codigo)) continue;
        QStringList& unidades = unidadesDe[codigo];
        for (const QString& u : unidadesComoEstan.value(codigo)) {
            // Two forms are kept: fitted units for the equivalence pairs, and the cell text as
            // given for the unit check, whose single statement is built from that raw text.
            AgregaUnidad(unidades, Unidad4(u));
            if (!celdasUnidad.contains(u)) celdasUnidad << u;
        }
    }
    DB_Dll& db = gDB();

    LecturaEnConjunto articulo;
    articulo.cabeza = CabezaArticuloPorCodigo();
    articulo.tabla = QStringLiteral("V_MA_ARTICULOS");
    articulo.expresion = articulo.columna = QStringLiteral("IDARTICULO");
    articulo.unica = [](const QString& clave) { return SentenciaArticuloPorCodigo(clave); };
    LeeEnConjunto(db, articulo, ajustados);

    // The base unit, read alike by the unit check and by the equivalence search.
    LecturaEnConjunto unidad;
    unidad.cabeza = QStringLiteral("SELECT IDUNIDAD, IDARTICULO FROM V_MA_ARTICULOS");
    // IDARTICULO is selected to tie each row to its code; the count of one covers only the unit,
    // which is why AgregaUnidadBase takes field 0.
    unidad.columnas = 1;
    unidad.tabla = QStringLiteral("V_MA_ARTICULOS");
    unidad.expresion = unidad.columna = QStringLiteral("IDARTICULO");
    unidad.unica = [](const QString& clave) { return SentenciaUnidadArticulo(clave); };
    // A second sentence that asks for the same value, so one grouped read answers both callers.
    unidad.otras << [](const QString& clave) { return SentenciaUnidadBaseArticulo(clave); };
    LeeEnConjunto(db, unidad, ajustados);

    if (!lista.trimmed().isEmpty()) {
        LecturaEnConjunto precio;
        precio.cabeza = QStringLiteral("SELECT * FROM ") + kPrecios + QStringLiteral(" with(nolock) ");
        precio.tabla = kPrecios;
        precio.expresion = precio.columna = QStringLiteral("IDARTICULO");
        // This fixed part has to match the list and type conditions of CondicionArticuloEnLista,
        // or the rows kept would not be those the single statement returns.
        precio.resto = QStringLiteral(" AND IDLISTA = ") + db.SQLValue(Utilidades::AjustaLargo(lista, 4)) +
                       QStringLiteral(" AND TIPOLISTA = 'V'");
        precio.unica = [lista](const QString& clave) {
            return SentenciaExisteEnTablaCondicion(kPrecios, CondicionArticuloEnLista(clave, lista));
        };
        LeeEnConjunto(db, precio, ajustados);
    }

    if (unidadesExistentes) {
        LecturaEnConjunto existe;
        existe.cabeza = QStringLiteral("SELECT * FROM ") + kUnidades + QStringLiteral("  with(nolock) ");
        existe.tabla = kUnidades;
        existe.expresion = QStringLiteral("LTRIM(RTRIM(IDUNIDAD))");
        existe.columna = kIdUnidad;
        // Goes with the LTRIM(RTRIM()) expression above: keys are compared without surrounding
        // blanks.
        existe.recortada = true;
        existe.unica = [](const QString& clave) { return SentenciaBuscaEnTablaTexto(kUnidades, clave, kIdUnidad); };
        LeeEnConjunto(db, existe, celdasUnidad);
    }

    // The stored equivalences between any two of the units an article's lines name, its base
    // unit and the kilogram, either way round.
    LecturaEnConjuntoCompuesta equivalencia;
    equivalencia.base.cabeza = QStringLiteral("SELECT * FROM  S_TA_EQUIV  with(nolock) ");
    equivalencia.base.tabla = QStringLiteral("S_TA_EQUIV");
    equivalencia.base.expresion = equivalencia.base.columna = QStringLiteral("IdArticulo");
    // The key order is article, unit, equivalent unit, the same order in which the pairs are
    // filled and k[0] to k[2] are read.
    equivalencia.columnasClave = {kIdUnidad, QStringLiteral("IDUNIDAD_EQUIV")};
    equivalencia.unica = [](const QStringList& k) { return SentenciaEquivalenciaArticulo(k[0], k[1], k[2]); };
    QList<QStringList> pares;
    for (const QString& codigo : ajustados) {
        const auto it = unidadesDe.find(codigo);
        if (it == unidadesDe.end()) continue;
        QStringList unidades = *it;
        // Removing the entry makes a repeated code in the list produce its pairs once. The units
        // are copied first because the erase invalidates the iterator.
        unidadesDe.erase(it);
        AgregaUnidadBase(unidades, db, codigo);
        AgregaUnidad(unidades, Unidad4(gUnidadMedidaKG));
        // Each ordered pair of different units is asked for, since an equivalence may be stored in
        // either direction. Units UN and CJ plus the kilogram give 3 x 2 = 6 pairs.
        for (const QString& de : unidades)
            for (const QString& a : unidades)
                if (de.compare(a, Qt::CaseInsensitive) != 0) pares << QStringList{codigo, de, a};
    }
    LeeEnConjunto(db, equivalencia, pares);
}
