/*
 * Loads the rows of chosen order forms into an order by feeding them through the article grid's
 * line entry. Carga opens the statement, hands the first row's warehouse and list to the caller,
 * then passes each row it does not skip to a batch, with a function that works out the quantity
 * from the units in the grid. Articles whose units have no conversion are gathered for the message
 * shown afterwards.
 */
#include "entry/pickers/TomaPedidos.h"

#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "lines/Columnas.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "stock/Unidades.h"

namespace tomapedidos {

// Where must hold a condition when a family is given, since the family test is joined with "and";
// Carga returns early on a blank one. Selecting only the view's columns keeps the fields the same
// in both forms.
QString Sentencia(const QString& Where, const QString& idFamilia) {
    if (idFamilia.isEmpty()) return QStringLiteral("SELECT * FROM V_MV_FORMPEDIDOS ") + Where;
    // The view carries a family of its own: the article's is the one named.
    return QStringLiteral("SELECT V_MV_FORMPEDIDOS.* FROM V_MV_FORMPEDIDOS inner join v_ma_articulos on "
                          "v_mv_formpedidos.idarticulo = v_ma_articulos.idarticulo ") +
           Where + QStringLiteral(" and v_ma_articulos.idfamilia like ") + gDB().SQLValue(idFamilia + QLatin1Char('%'));
}

QString CantidadDeLinea(const QString& articulo, const QString& cantidadForm, const QString& unidadLinea,
                        const QString& unidadStock, bool& sinEquivalencia) {
    sinEquivalencia = false;
    const QString linea = unidadLinea.trimmed(), stock = unidadStock.trimmed();
    if (linea == stock) return cantidadForm;
    QString origen = stock;
    const double convertida =
        RevierteCantidadEquivalente(articulo, origen, Utilidades::ValorMoneda(cantidadForm).ToDouble(), linea);
    // Without an equivalence the conversion reads 0: the form's quantity is kept, not a line of 0.
    if (convertida == 0) {
        // Carga has already left out quantities of 0 or less, so a 0 here does not come from the
        // form.
        sinEquivalencia = true;
        return cantidadForm;
    }
    return vb::CStr(convertida);
}

bool DeProveedorLocal(const QString& articulo) {
    DB_Dll& db = gDB();
    const QString cuenta =
        Utilidades::ValorCampoTexto(db.DatosTabla(QStringLiteral("v_ma_articulos"), articulo, QStringLiteral("cuentaproveedor"),
                                                  QStringLiteral("idarticulo")))
            .trimmed();
    // An article without a supplier is not local, so it is loaded.
    if (cuenta.isEmpty()) return false;
    // Through the text form: an empty flag reads as "0", not as the default.
    QString local = Utilidades::ValorCampoTexto(
        db.DatosTabla(QStringLiteral("ma_cuentasadic"), cuenta, QStringLiteral("ProveedorLocal"), QStringLiteral("codigo")));
    return ValorBooleano(local, true);
}

Resultado Carga(EntradaDeLineas& entrada, const QString& Where, const QString& idFamilia,
                const std::function<void(const QString&, const QString&)>& cabecera) {
    Resultado r;
    // A blank condition would select the whole view, so nothing is loaded and the database is not
    // asked.
    if (Where.trimmed().isEmpty()) return r;
    DB_Dll& db = gDB();
    Recordset rs;
    QString sql = Sentencia(Where, idFamilia);
    db.AbrirRecordset(sql, rs);
    const auto campo = [&rs](const char* nombre) {
        return Utilidades::ValorCampoTexto(Utilidades::ValorCampo(rs.Campo(QString::fromLatin1(nombre))));
    };
    if (rs.State() == Recordset::adStateOpen && !rs.Eof()) {
        r.hayFilas = true;
        if (cabecera) cabecera(campo("DepositoLocal").trimmed(), campo("idLista").trimmed());
        ModoLote modo;
        modo.escribeCeldas = false;
        modo.cantidadCeroEsUno = false;
        modo.procesaEventos = false;
        LoteDeLineas lote(entrada, modo);
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString articulo = campo("IdArticulo");
            const QString cantidad = campo("Cantidad").trimmed();
            // The quantity is tested first, which spares the supplier lookups for rows dropped
            // anyway. Skipped rows still advance, as MoveNext is in the loop header.
            if (Utilidades::ValorMoneda(cantidad) <= Currency{} || DeProveedorLocal(articulo)) {
                ++r.omitidas;
                continue;
            }
            bool sinEquivalencia = false;
            QString unidades;
            // The quantity comes from a function because both units are read from the grid row,
            // whose number is known only while the line is being entered.
            const FinLinea fin = lote.Alimenta({articulo, QString(), cantidad}, [&](int fila) {
                const QString unidad = entrada.Celda(fila, ColArt::Unidad).trimmed();
                const QString stock = entrada.Celda(fila, ColArt::UnidadBase).trimmed();
                const QString texto =
                    CantidadDeLinea(entrada.Celda(fila, ColArt::Codigo).trimmed(), cantidad, unidad, stock, sinEquivalencia);
                if (sinEquivalencia) unidades = unidad + QStringLiteral(" / ") + stock;
                return texto;
            });
            // Rejected lines are not listed: the message covers only quantities that went in
            // unconverted.
            if (sinEquivalencia && fin == FinLinea::Aceptada)
                r.sinEquivalencia << articulo.trimmed() + QStringLiteral(" (") + unidades + QLatin1Char(')');
        }
        lote.Cierra();
        r.aceptadas = lote.aceptadas;
        r.rechazadas = lote.rechazadas;
    }
    db.CierraRecordset(rs);
    return r;
}

QString MensajeSinEquivalencia(const QStringList& articulos) {
    if (articulos.isEmpty()) return QString();
    return QStringLiteral("Sin equivalencia entre la unidad de la línea y la unidad de stock; se cargó la cantidad del "
                          "formulario sin convertir:\r\n") +
           articulos.join(QStringLiteral("\r\n"));
}

}  // namespace tomapedidos
