/*
 * Builds the SQL text of an article search and turns the rows it returns into values ready to
 * show. The Condicion functions give condition text without "WHERE", the form
 * PedidoArticulos::Where takes; ArmaSentenciaArticulos adds the code filters to it, picks the view
 * and sets a level. LectorArticulos takes that level, together with a price column such as
 * ColumnaPrecio names, and reads row after row. Nothing here runs a statement, and DB_Dll serves
 * just to write values as SQL literals.
 */
#include "items/lookup/ConsultaArticulos.h"

#include <cmath>

#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"
#include "routines/ModConsultas.h"
#include "routines/ModFormatos.h"

namespace {
bool EsNulo(const QString& v) { return v.trimmed().compare(u"NULL", Qt::CaseInsensitive) == 0; }

// Puts " AND " in front unless the condition is the first, so callers can add filters in any
// combination.
void Agrega(QString& where, const QString& condicion) {
    if (!where.isEmpty()) where += QStringLiteral(" AND ");
    where += condicion;
}

// A LIKE literal: the typed text as plain characters, the pattern's own wildcards around it.
QString Patron(const DB_Dll& db, const QString& antes, const QString& texto, const QString& despues) {
    return db.SQLValue(antes + EscapaComodinesLike(texto) + despues);
}
}  // namespace

// Filters add up in where, but the level is overwritten by each later one, so the order of the
// blocks matters: Rubro with Tipo ends at 3, and adding Proveedor makes it 2. The last test then
// puts 5 back for a search with Busqueda, or when Rubro, Tipo and Proveedor are all blank.
SentenciaArticulos ArmaSentenciaArticulos(const DB_Dll& db, const PedidoArticulos& p) {
    SentenciaArticulos s;
    QString where = p.Busqueda ? p.Where : QString();
    if (!p.Rubro.trimmed().isEmpty()) {
        Agrega(where, EsNulo(p.Rubro) ? QStringLiteral(" IdRubro IS NULL")
                                       : QStringLiteral("IdRubro = ") + db.SQLValue(Utilidades::AjustaLargo(p.Rubro, 4)));
        s.nivel = 5;
    }
    if (!p.Tipo.trimmed().isEmpty()) {
        Agrega(where, EsNulo(p.Tipo) ? QStringLiteral(" IdTipo IS NULL")
                                      : QStringLiteral("IdTipo = ") + db.SQLValue(Utilidades::AjustaLargo(p.Tipo, 4)));
        s.nivel = 3;
    }
    if (!p.Familia.trimmed().isEmpty()) {
        Agrega(where, EsNulo(p.Familia) ? QStringLiteral(" IdFamilia IS NULL")
                                         : QStringLiteral("IdFamilia LIKE ") + Patron(db, QString(), p.Familia, QStringLiteral("%")));
        s.nivel = 4;
    }
    if (!p.Proveedor.trimmed().isEmpty()) {
        Agrega(where, EsNulo(p.Proveedor) ? QStringLiteral(" Proveedor IS NULL")
                                           : QStringLiteral("Proveedor = ") + db.SQLValue(p.Proveedor));
        s.nivel = 2;
    }
    if (p.Busqueda || (p.Rubro.trimmed().isEmpty() && p.Tipo.trimmed().isEmpty() && p.Proveedor.trimmed().isEmpty()))
        s.nivel = 5;
    s.where = where;

    // From here on w holds a WHERE whatever the filters were, because the suspended test is
    // appended in each case. That is why the price-list branch below can add its own " AND (...)"
    // without checking.
    QString w = where.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ") + where;
    w += w.trimmed().isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and ");
    // Purchases win when both flags are set: the sales test is not reached.
    if (p.EsCompras) w += QStringLiteral(" suspendidoc = 0 and suspendido = 0 ");
    else if (p.EsVentas) w += QStringLiteral(" suspendidov = 0 and suspendido = 0 ");
    else w += QStringLiteral(" suspendido = 0 ");

    const QString top = QStringLiteral("SELECT TOP ") + p.top;
    if (p.pListasCompras) {
        s.sql = top + QStringLiteral(" * FROM V_ConsDeRubroTipoProvArt ") + w;
    } else if (!p.lista.isEmpty()) {
        // The list's prices are named again after the "*" on purpose. LectorArticulos keeps the
        // last column of a name, so the row shows the price of the list and not that of the
        // article view.
        s.sql = top +
                QStringLiteral(" *, V_MA_Precios.IdLista AS IDLISTA, V_MA_Precios.ConIVA AS ConIVA, "
                               "V_MA_Precios.Precio1 AS Precio1, V_MA_Precios.Precio2 AS Precio2, "
                               "V_MA_Precios.Precio3 AS Precio3, V_MA_Precios.Precio4 AS Precio4, "
                               "V_MA_Precios.Precio5 AS Precio5, V_MA_Precios.PRECIO6 AS Precio6, "
                               "V_MA_Precios.PRECIO7 AS Precio7, V_MA_Precios.PRECIO8 AS Precio8 "
                               "FROM VT_RubroTipoArtDesc INNER JOIN V_MA_Precios ON "
                               "VT_RubroTipoArtDesc.IdArticulo = V_MA_Precios.IdArticulo ") +
                w + QStringLiteral(" AND (V_MA_Precios.IdLista = N") +
                db.SQLValue(Utilidades::AjustaLargo(p.lista.trimmed(), 4)) + QStringLiteral(")");
    } else {
        s.sql = top + QStringLiteral(" * FROM VT_RubroTipoArtDesc ") + w;
    }
    return s;
}

QString CondicionCodigoBarra(const DB_Dll& db, const QString& texto) {
    if (texto.trimmed().isEmpty()) return QString();
    return QStringLiteral("   codigobarra = ") + db.SQLValue(Utilidades::AjustaLargo(texto.trimmed(), 25));
}

QString CondicionDescripcion(const DB_Dll& db, const QString& texto, bool contiene) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return QString();
    if (!contiene) return QStringLiteral(" Descripcion like ") + Patron(db, QString(), t, QStringLiteral("%"));
    // Each blank stands for anything: the words in the typed order.
    QString x = EscapaComodinesLike(t);
    // The wildcards go in after the escaping, which would otherwise make plain characters of them:
    // "cable 2m" ends as "%cable%2m%".
    x.replace(u' ', u'%');
    return QStringLiteral(" Descripcion like ") + db.SQLValue(QStringLiteral("%") + x + QStringLiteral("%"));
}

QString CondicionFiltros(const DB_Dll& db, const FiltrosArticulos& f, bool contiene, bool pListasCompras) {
    // With contiene the pattern is "%text%", without it "text%". Blanks inside a filter stay
    // blanks here, unlike in CondicionDescripcion.
    const QString prefijo = contiene ? QStringLiteral("%") : QString();
    // The supplier view has no article view to qualify the code with.
    const QString codigo = pListasCompras ? QStringLiteral(" IdArticulo like ") : QStringLiteral(" VT_RubroTipoArtDesc.IdArticulo like ");
    const QList<std::pair<QString, QString>> filtros = {
        {codigo, f.Codigo},
        {QStringLiteral(" Descripcion like "), f.DescripcionArticulo},
        {QStringLiteral(" DescrRubros like "), f.DescripcionRubro},
        {QStringLiteral(" DescrTipo like "), f.DescripcionTipo},
        {QStringLiteral(" DescrFamilia like "), f.DescripcionFamilia},
        {QStringLiteral(" CodigoArtProveedor like "), f.CodigoArtProveedor},
        {pListasCompras ? QStringLiteral(" Razon_Social like ") : QStringLiteral(" NombreProveedor like "), f.NombreProveedor},
    };
    QString c;
    for (const auto& [columna, texto] : filtros) {
        // Blank boxes add nothing, so seven blank boxes give an empty condition.
        if (texto.trimmed().isEmpty()) continue;
        if (!c.trimmed().isEmpty()) c += QStringLiteral(" AND ");
        c += columna + Patron(db, prefijo, texto.trimmed(), QStringLiteral("%"));
    }
    return c;
}

// The cast cuts the fraction off: "2.7" is class 2.
int ValorClase(const QString& clase) { return int(vb::Val(clase.trimmed())); }

QString ColumnaPrecio(const QString& clase) {
    const double v = vb::Val(clase.trimmed());
    // The limits are tested before the fraction is cut: "8.9" still gives "Precio8", while "9"
    // gives "Costo".
    if (v <= 0 || v >= 9) return QStringLiteral("Costo");
    return QStringLiteral("Precio") + QString::number(int(v));
}

// Because of the group by, an article without stock rows returns no row at all, where a plain sum
// would return one row holding NULL.
QString SentenciaStockArticulo(const DB_Dll& db, const QString& codigo) {
    return QStringLiteral("SELECT sum(STOCK) as stock FROM STK_MA_ARTICULOS WHERE IDARTICULO =") +
           db.SQLValue(Utilidades::AjustaLargo(codigo, 25)) + QStringLiteral(" group by idarticulo");
}

Currency PrecioConRecargo(const Currency& precio, double porcentaje) {
    if (porcentaje == 0) return precio;
    // Only the increase is rounded, then added: 12.345 at 10.5 % rises by 1.296225, rounded to
    // 1.2962, which makes 13.6412.
    const double aumento = std::round(precio.ToDouble() * porcentaje / 100.0 * 10000.0) / 10000.0;
    return precio + Currency::DesdeDouble(aumento);
}

QString TextoPrecio(const FilaArticulo& f) {
    QString t = Utilidades::AlineaDerecha(FmtMoneda(f.precio), 10);
    if (f.conLista && f.conIva) t += QStringLiteral(" c/iva");
    return t;
}

LectorArticulos::LectorArticulos(const Recordset& rs, const QString& columnaPrecio, double recargo, int nivel,
                                 bool proveedores, bool conLista)
    : columnaPrecio_(columnaPrecio.toUpper()), recargo_(recargo), nivel_(nivel), proveedores_(proveedores), conLista_(conLista) {
    const QStringList& campos = rs.Campos();
    // insert replaces an earlier entry of the same name, which is how the last of two equal
    // columns wins. The positions are taken once, so Lee must be given a recordset with the same
    // columns in the same order.
    for (int i = 0; i < campos.size(); ++i) indice_.insert(campos[i].toUpper(), i);
}

// A column the statement lacks gives a null value and no error; Lee checks the price column itself
// for that reason.
QVariant LectorArticulos::Valor(const Recordset& rs, const char* nombre) const {
    const auto it = indice_.constFind(QString::fromLatin1(nombre).toUpper());
    if (it == indice_.constEnd()) return QVariant();
    return rs.Campo(*it);
}

FilaArticulo LectorArticulos::Lee(const Recordset& rs) const {
    auto texto = [&](const char* n) { return Utilidades::ValorCampoTexto(Utilidades::ValorCampo(Valor(rs, n))); };
    auto par = [&](const char* c, const char* d) { return texto(c) + QStringLiteral("-") + texto(d); };
    FilaArticulo f;
    f.codigo = texto("IdArticulo").trimmed();
    f.descripcion = texto("Descripcion").trimmed() + QStringLiteral(" (") + texto("Presentacion").trimmed() + QStringLiteral(")");
    const auto it = indice_.constFind(columnaPrecio_);
    // A missing price column is a fault of the statement, not a price of 0.
    if (it == indice_.constEnd()) throw vb::ErrorVB(3265, QStringLiteral("No se encontró el elemento ") + columnaPrecio_);
    const QVariant precio = rs.Campo(*it);
    // A null price counts as an empty Currency before the surcharge is applied; it does not stop
    // the row.
    f.precio = PrecioConRecargo(precio.isNull() ? Currency{} : Utilidades::ValorMoneda(Utilidades::ValorCampoTexto(precio)), recargo_);
    f.conLista = conLista_;
    if (conLista_) {
        const QVariant iva = Valor(rs, "ConIva");
        f.conIva = !iva.isNull() && vb::Val(Utilidades::ValorCampoTexto(iva)) != 0;
    }
    // The levels are cumulative: 2 fills marca alone, 3 adds rubro, 4 familia and 5 proveedor.
    // Fields above the level stay empty.
    if (nivel_ > 1) f.marca = par("idTipo", "DescrTipo");
    if (nivel_ > 2) f.rubro = par("idRubro", "DescrRubros");
    if (nivel_ > 3) f.familia = par("IdFamilia", "DescrFamilia");
    // The supplier view names the supplier's columns differently, so proveedores_ has to match the
    // pListasCompras the statement was built with.
    if (nivel_ > 4) f.proveedor = proveedores_ ? par("Proveedor", "razon_social") : par("CuentaProveedor", "NombreProveedor");
    f.fhUltimoCosto = texto("fhultimocosto");
    return f;
}
