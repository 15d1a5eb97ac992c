/*
 * Builds SQL text for the article lookups and runs none of it. FiltroListaPrecios makes a
 * price-list condition that CondicionEstandar can join to the warehouse and loan conditions, while
 * SentenciaConMarca is a whole statement of its own. The conditions come without a WHERE, so the
 * caller has to add it.
 */
#include "lookup/ConsultaArticulos.h"

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "platform/utilidades/Utilidades.h"
#include "routines/ModConsultas.h"

namespace consulta_articulos {

Tipo TipoDeConsulta(QString& Tag) {
    if (Tag.isEmpty()) Tag = QStringLiteral("NM");
    if (IgualTexto(Tag, QStringLiteral("MP"))) return Tipo::Multiple;
    if (IgualTexto(Tag, QStringLiteral("CT"))) return Tipo::ConMarca;
    return Tipo::Estandar;
}

QString FiltroListaPrecios(const QString& IdLista, bool DevolucionProveedores) {
    if (IdLista.trimmed().isEmpty()) return QString();
    return QStringLiteral(" (v_ma_precios.Idlista = ") + gDB().SQLValue(Utilidades::AjustaLargo(IdLista.trimmed(), 4)) +
           (DevolucionProveedores ? QStringLiteral(" and v_ma_precios.TipoLista = 'C') ")
                                  : QStringLiteral(" and v_ma_precios.TipoLista = 'V') "));
}

QString OrigenArticulos(bool MostrarStock) {
    return MostrarStock ? QStringLiteral("Stk_MA_Articulos") : QStringLiteral("V_MA_Articulos");
}

QString CondicionEstandar(const QString& FiltroLista, bool SoloDeposito, const QString& IdDeposito, bool Comodato) {
    QString c;
    // The warehouse alternatives stay inside one pair of parentheses because AND binds tighter
    // than OR: without them the loan condition and the price list would restrict only the last
    // alternative. Articles with an empty or null warehouse match whichever warehouse is asked
    // for.
    if (SoloDeposito) {
        c = QStringLiteral(" (Deposito =") + gDB().SQLValue(Utilidades::AjustaLargo(IdDeposito.trimmed(), 4)) +
            (Comodato ? QStringLiteral(" OR DEPOSITO = '' OR DEPOSITO IS NULL) AND ENCOMODATO = 1 ")
                      : QStringLiteral(" OR DEPOSITO = '' OR DEPOSITO IS NULL) "));
    } else if (Comodato) {
        c = QStringLiteral(" ENCOMODATO = 1 ");
    } else {
        return FiltroLista;
    }
    // A blank price list gives an empty filter, and joining it would leave a dangling "and".
    if (!FiltroLista.trimmed().isEmpty()) c += QStringLiteral(" and ") + FiltroLista;
    return c;
}

QString SentenciaConMarca(const QString& TextoBuscado) {
    const QString texto = TextoBuscado.trimmed();
    // The outer % signs are added after EscapaComodinesLike has run; added earlier, they would go
    // through it as if the user had typed them.
    const QString condicion =
        texto.isEmpty() ? QStringLiteral(" WHERE SUSPENDIDO = 0")
                        : QStringLiteral(" WHERE V_MA_ARTICULOS.DESCRIPCION LIKE ") +
                              gDB().SQLValue(QLatin1Char('%') + EscapaComodinesLike(texto) + QLatin1Char('%')) +
                              QStringLiteral(" AND SUSPENDIDO = 0");
    // The outer join keeps articles without a type, and ISNULL keeps their description: in SQL
    // Server, text joined to NULL normally gives NULL. Such an article shows as its description
    // followed by " - ".
    return QStringLiteral(" SELECT V_MA_ARTICULOS.IDARTICULO, V_MA_ARTICULOS.DESCRIPCION + ' - ' + "
                          "ISNULL(V_TA_TipoArticulo.Descripcion, ''), V_MA_ARTICULOS.COSTO, V_MA_ARTICULOS.PRECIO1, "
                          " V_MA_ARTICULOS.PRECIO2, V_MA_ARTICULOS.PRECIO3 FROM V_MA_ARTICULOS LEFT OUTER JOIN  "
                          "V_TA_TipoArticulo ON V_MA_ARTICULOS.IdTipo = V_TA_TipoArticulo.IdTipo ") +
           condicion;
}

}  // namespace consulta_articulos
