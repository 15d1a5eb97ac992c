#include "entry/checks/LecturasDocumento.h"

#include "access/AmbitoLecturas.h"
#include "access/LecturaEnConjunto.h"
#include "access/Sesion.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/utilidades/Utilidades.h"
#include "routines/ModArticulos.h"
#include "stock/Unidades.h"

void LeeLineasPorAdelantado(const FlexGrid& articulos) {
    if (!HayLecturasAnticipadas()) return;
    // Codes as the single reads fit them: the search and the unit read take the trimmed code.
    QStringList codigos;
    for (int f = 1; f < articulos.Rows(); ++f) {
        const QString codigo = articulos.TextMatrix(f, ColArt::Codigo).trimmed();
        if (!codigo.isEmpty()) codigos << codigo;
    }
    if (codigos.isEmpty()) return;
    QStringList ajustados;
    for (const QString& c : codigos) ajustados << Utilidades::AjustaLargo(c, 25);
    DB_Dll& db = gDB();

    LecturaEnConjunto articulo;
    articulo.cabeza = CabezaArticuloPorCodigo();
    articulo.tabla = QStringLiteral("V_MA_ARTICULOS");
    articulo.expresion = articulo.columna = QStringLiteral("IDARTICULO");
    articulo.unica = [](const QString& clave) { return SentenciaArticuloPorCodigo(clave); };
    LeeEnConjunto(db, articulo, ajustados);

    LecturaEnConjunto unidad;
    unidad.cabeza = QStringLiteral("SELECT IDUNIDAD, IDARTICULO FROM V_MA_ARTICULOS");
    unidad.columnas = 1;
    unidad.tabla = QStringLiteral("V_MA_ARTICULOS");
    unidad.expresion = unidad.columna = QStringLiteral("IDARTICULO");
    unidad.unica = [](const QString& clave) { return SentenciaUnidadArticulo(clave); };
    LeeEnConjunto(db, unidad, ajustados);
}
