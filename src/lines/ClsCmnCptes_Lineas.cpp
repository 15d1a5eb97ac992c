// Line counts, the printed-form line limit, repeat finders and the fraction test. Counting
// and finding read the kept index of each grid, never a walk of every line.
#include <cmath>

#include "access/AmbitoLecturas.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "access/Recordset.h"
#include "lines/ClsCmnCptes.h"
#include "lines/FlexGrid.h"
#include "lines/IndiceLineas.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"

namespace {

// Answers questions about the lines of a document's grids: how many there are, whether another
// fits on the printed form, and where a code already appears. The counting and finding methods go
// through IndiceLineas::De for the grid in hand, so they keep no state of their own and agree with
// one another. A null grid counts as zero lines. Besides the grids, only the line limit is
// fetched, from the print settings of the type and letter.
int LineasDe(const FlexGrid* g) { return g ? IndiceLineas::De(*g).Lineas() : 0; }

// Writes filaEncontrada only on a match, so after a false result the caller's variable still has
// its earlier value. The row in filaIgnorar is passed on so that a line being edited need not
// match itself.
bool Repetida(const FlexGrid& g, const QString& codigo, int filaIgnorar, int& filaEncontrada) {
    const int f = IndiceLineas::De(g).PrimeraFila(codigo, filaIgnorar);
    if (f < 0) return false;
    filaEncontrada = f;
    return true;
}

}  // namespace

// The caller can keep CantLineas between calls: with LineasAnteriores true the value passed in is
// used as the limit and no query is made.
bool ClsCmnCptes::ValidaCantidadLineasCpte(const QString& TC, const QString& Letra, const FlexGrid* MSFlexGrid1,
                                           const FlexGrid* MSFlexGrid2, const FlexGrid* MSFlexGrid3, int& CantLineas,
                                           int& CantLineasUsadas, int Agragarle, bool LineasAnteriores) const {
    // Electronic documents have no line limit. CantLineas is set to 0, the same value that means
    // unlimited below, and CantLineasUsadas is left untouched.
    if (esElectronica) {
        CantLineas = 0;
        return true;
    }
    if (!LineasAnteriores) {
        // The same for every line of a document: a save command's checks read it once.
        CantLineas = LecturaDelAmbito(QStringLiteral("TA_CONFIG_IMP_CPTE|") + TC + QLatin1Char('|') + Letra, [&] {
                         DB_Dll& db = gDB();
                         QString sql = QStringLiteral("SELECT CANTLINEAS FROM TA_CONFIG_IMP_CPTE WHERE TC=") + db.SQLValue(TC) +
                                       QStringLiteral(" AND LETRA=") + db.SQLValue(Letra) + QStringLiteral(" ORDER BY ID");
                         Recordset rs;
                         db.AbrirRecordset(sql, rs);
                         int limite = 0;
                         if (!rs.Eof()) {
                             const double v =
                                 Utilidades::ValorMoneda(Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("CantLineas")))).ToDouble();
                             // The limit is rounded to a whole number and held within the 16-bit
                             // range before the conversion to int: a stored 40000 becomes 32767.
                             limite = int(qBound(-32768.0, vb::Round(v, 0), 32767.0));
                         }
                         rs.Close();
                         return QVariant(limite);
                     }).toInt();
    }
    // Zero covers both a stored zero and a type and letter with no row. The used lines are not
    // counted in that case, so CantLineasUsadas keeps its old value.
    if (CantLineas == 0) return true;
    CantLineasUsadas = LineasDe(MSFlexGrid1) + LineasDe(MSFlexGrid2) + LineasDe(MSFlexGrid3);
    // Reaching the limit exactly is allowed: with a limit of 20 and 19 lines used, adding 1 passes
    // and adding 2 fails.
    return CantLineasUsadas + Agragarle <= CantLineas;
}

int ClsCmnCptes::CuentaItems(const FlexGrid* MSFlexGrid1, const FlexGrid* MSFlexGrid2, const FlexGrid* MSFlexGrid3,
                             int& CantTareas, int& CantArticulos, int& CantOtrosConceptos, double& TotUnidades) const {
    CantTareas = LineasDe(MSFlexGrid1);
    CantArticulos = LineasDe(MSFlexGrid2);
    CantOtrosConceptos = LineasDe(MSFlexGrid3);
    // Units are totalled for articles only; tasks and other concepts add to the item count but not
    // to this figure.
    TotUnidades = MSFlexGrid2 ? IndiceLineas::De(*MSFlexGrid2).Unidades().ToDouble() : 0;
    return CantTareas + CantArticulos + CantOtrosConceptos;
}

bool ClsCmnCptes::TareaRepetida(const FlexGrid& MSFlexGrid1, const QString& Tarea, int FilaIgnorar,
                                int& FilaEncontrada) const {
    return Repetida(MSFlexGrid1, Tarea, FilaIgnorar, FilaEncontrada);
}

bool ClsCmnCptes::ArticuloRepetido(const FlexGrid& MSFlexGrid2, const QString& Articulo, int FilaIgnorar,
                                   int& FilaEncontrada) const {
    return Repetida(MSFlexGrid2, Articulo, FilaIgnorar, FilaEncontrada);
}

bool ClsCmnCptes::OtrosConceptosRepetidos(const FlexGrid& MSFlexGrid3, const QString& OtroConcepto, int FilaIgnorar,
                                          int& FilaEncontrada) const {
    return Repetida(MSFlexGrid3, OtroConcepto, FilaIgnorar, FilaEncontrada);
}

// Row 0 holds the captions, so only a positive row counts as found.
bool ClsCmnCptes::ExisteEnGrid(const FlexGrid& MSFlexGrid, const QString& idArt) const {
    return IndiceLineas::De(MSFlexGrid).PrimeraFila(idArt) > 0;
}

// The sign does not matter: "-2.5" is a fraction and "3" is not. The finite test is needed because
// a NaN differs from itself and would otherwise pass as one.
bool ClsCmnCptes::NumeroEsFraccion(const QString& Numero) {
    const double v = Utilidades::ValorDoble(Numero);
    return std::isfinite(v) && v != std::trunc(v);
}
