#include "items/lookup/SimilaresArticulos.h"

#include <QRegularExpression>

#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Sesion.h"
#include "lines/ClsCmnCptes.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModFormatos.h"
#include "stock/ClsCmnStock.h"

namespace similares {

namespace {
const QString kIgnorar = QStringLiteral("Ignorar");
}

QString ColumnaPrecio(const QString& columna) {
    // The name goes into the statement as it is: only the view's price columns pass.
    static const QRegularExpression valida(QStringLiteral("^(Costo|Precio[1-8])$"), QRegularExpression::CaseInsensitiveOption);
    const QString c = columna.trimmed();
    return valida.match(c).hasMatch() ? c : QStringLiteral("Precio1");
}

QString SentenciaSimilares(const QString& codigo, const QString& columnaPrecio) {
    const QString P = ColumnaPrecio(columnaPrecio);
    // The code goes quoted as a literal: an apostrophe in it stays data.
    const QString K = gDB().SQLValue(Utilidades::AjustaLargo(codigo, 25));
    return QStringLiteral("SELECT IDARTICULO,DESCRIPCION,DescripAbrev,CANTIDADUD,") + P + QStringLiteral(" AS PRECIO FROM(") +
           QStringLiteral(" SELECT TOP 50 m.IDARTICULO, m.DESCRIPCION, m.DescripAbrev, s.CantidadUD, dbo.VT_RubroTipoArtDesc.") + P +
           QStringLiteral(" FROM dbo.VT_RubroTipoArtDesc RIGHT OUTER JOIN") +
           QStringLiteral(" dbo.V_MA_ARTICULOS AS m ON dbo.VT_RubroTipoArtDesc.IDARTICULO  COLLATE Latin1_General_CI_AI = "
                          "m.IDARTICULO  COLLATE Latin1_General_CI_AI  RIGHT OUTER JOIN") +
           QStringLiteral(" dbo.b_articulos_equivalencias AS e ON e.IdArticulo1  COLLATE Latin1_General_CI_AI = m.IDARTICULO  "
                          "COLLATE Latin1_General_CI_AI OR e.IdArticulo2  COLLATE Latin1_General_CI_AI = m.IDARTICULO  COLLATE "
                          "Latin1_General_CI_AI LEFT OUTER JOIN") +
           QStringLiteral(" dbo.Stk_Stock_UDKG AS s ON m.IDARTICULO  COLLATE Latin1_General_CI_AI = s.IDArticulo COLLATE "
                          "Latin1_General_CI_AI ") +
           QStringLiteral(" WHERE (e.IdArticulo1 = ") + K + QStringLiteral(") OR") + QStringLiteral(" (e.IdArticulo2 = ") + K +
           QStringLiteral(")") + QStringLiteral(" ) AS A WHERE IDARTICULO <> ") + K;
}

QString TextoPrecio(const QVariant& precio, const ParametrosSimilares& p, const QString& idArticulo) {
    double valor = precio.isNull() || !precio.isValid() ? 0.0 : precio.toDouble();
    if (p.recargo != 0) valor = valor + p.recargo * valor / 100.0;
    QString texto = Utilidades::AlineaDerecha(FmtMoneda(vb::CStr(valor), -1, false), 10);
    if (!p.lista.isEmpty()) {
        // ConIva of the article's first price row, any list; without one the price goes bare.
        const QVariant conIva = gDB().DatosTabla(QStringLiteral("V_MA_PRECIOS"), Utilidades::AjustaLargo(idArticulo, 25),
                                                 QStringLiteral("ConIva"), QStringLiteral("IDArticulo"), 8, QString(), true, true);
        const QString t = conIva.toString().trimmed();
        if (!t.isEmpty() && ValorBooleano(t)) texto += QStringLiteral(" c/iva");
    }
    return texto;
}

QVector<Similar> CargaArticulosSimilares(const QString& codigo, const ParametrosSimilares& p) {
    QVector<Similar> filas;
    if (codigo.isEmpty()) return filas;
    DB_Dll& db = gDB();
    QString sql = SentenciaSimilares(codigo, p.columnaPrecio);
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
    for (; rs.State() == Recordset::adStateOpen && !rs.Eof(); rs.MoveNext()) {
        Similar s;
        s.idArticulo = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("IDARTICULO"))).trimmed();
        s.descripcion = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("DESCRIPCION")));
        s.precio = TextoPrecio(rs.Campo(QStringLiteral("PRECIO")), p, s.idArticulo);
        s.stock = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("CANTIDADUD")));
        filas.append(s);
    }
    db.CierraRecordset(rs);
    return filas;
}

QStringList TitulosSimilares() {
    return {QString(), QStringLiteral("IdArticulo"), QStringLiteral("Descripción"), QStringLiteral("Precio"), QStringLiteral("Stock")};
}
QVector<int> AnchosSimilares() { return {100, 1500, 5500, 1000, 1000}; }
QStringList TitulosDepositos() { return {QString(), QStringLiteral("Deposito"), QStringLiteral("Stock")}; }
QVector<int> AnchosDepositos() { return {0, 3000, 1000}; }

QVector<StockDeposito> CargarDepositosGrid(const QString& codigo, ClsCmnCptes& cptes) {
    QVector<StockDeposito> filas;
    DB_Dll& db = gDB();
    QString sql = kSentenciaDepositos;
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
    const ClsCmnStock stock(cptes);
    for (; rs.State() == Recordset::adStateOpen && !rs.Eof(); rs.MoveNext()) {
        QString deposito = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("IdDeposito"))).trimmed();
        QString unidad = kIgnorar;
        StockDeposito f;
        f.deposito = deposito + u'-' + Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("Descripcion"))).trimmed();
        f.cantidad = stock.ObtieneStock(codigo, deposito, kIgnorar, kIgnorar, kIgnorar, unidad);
        f.stock = vb::CStr(f.cantidad);
        filas.append(f);
    }
    db.CierraRecordset(rs);
    return filas;
}

}  // namespace similares
