// Pending order-input rows: on a retail desk's delivery note, the lines of its origin order
// whose article still waits for preparation, printed like article lines.
#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "platform/utilidades/Utilidades.h"
#include "printing/worktable/Capitulos.h"
#include "printing/worktable/FilasCapitulo.h"

namespace impresion {

void CapituloInsumosPendientes(const EstadoPreparacion& p, const EstadoDocumento& d, Sentencias& s) {
    if (!EsCodigoRecortado(d.tc, "RM") || !EsSI(Cfg(QStringLiteral("RETAIL")))) return;
    if (d.fila == nullptr) return;
    const QVariant origen = d.fila->Campo(QStringLiteral("ComprobanteOrigen"));
    if (origen.isNull()) return;
    if (!EsCodigo(d.fila->Texto(QStringLiteral("TcOrigen")), "NP")) return;

    Recordset rs;
    if (!LeeFilas(QStringLiteral("SELECT * FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE =") +
                      gDB().SQLValue(d.fila->Texto(QStringLiteral("ComprobanteOrigen"))) + QStringLiteral("  ORDER BY ID"),
                  rs))
        return;

    // The title goes before any line is tested: an order all prepared shows it with no rows.
    BloqueTitulo(p, d, QStringLiteral("Insumos - Materiales Utilizados - Productos (Sin Preparacion)"), s);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString articulo = rs.Texto(QStringLiteral("IdArticulo"));
        const QString condicion = QStringLiteral(" TC = 'NP' AND IDCOMPROBANTE = ") +
                                  gDB().SQLValue(rs.Texto(QStringLiteral("idcomprobante"))) +
                                  QStringLiteral(" AND IDARTICULO = ") + gDB().SQLValue(articulo);
        if (!gDB().ExisteEnTabla(QStringLiteral("VT_V_MV_Insumos_NPPendiente"), QStringLiteral("NP"), QStringLiteral("TC"),
                                 nullptr, 8, condicion, true))
            continue;
        FilaAux fila = FilaConClave(p, d, QStringLiteral("IN"));
        fila.Texto(QStringLiteral("Columna1"), articulo.trimmed())
            .Texto(QStringLiteral("Columna2"), Utilidades::QuitaCaracteres(rs.Texto(QStringLiteral("Descripcion")).trimmed(),
                                                                           QStringLiteral("'")))
            .Texto(QStringLiteral("Columna3"), rs.Texto(QStringLiteral("IdUnidad")))
            .Texto(QStringLiteral("Columna4"), QStringLiteral("0"))
            .Texto(QStringLiteral("Columna5"), ImporteImpreso(rs.Texto(QStringLiteral("Importe"))))
            .Texto(QStringLiteral("Columna6"), ImporteImpreso(rs.Texto(QStringLiteral("Total"))))
            .Texto(QStringLiteral("Columna7"), ImporteImpreso(rs.Texto(QStringLiteral("Importe_S_IVA"))))
            .Texto(QStringLiteral("Columna8"), FormaSerie(rs.Texto(QStringLiteral("Nro_Lote"))).trimmed());
        ColumnasDeLinea(fila, rs);
        fila.Agrega(QStringLiteral("CANTIDAD_ORIGEN"), gDB().SQLValue(rs.Texto(QStringLiteral("Cantidad")), QStringLiteral("@")));
        s.append({fila.Insercion(), {}, {}, {}});
    }
}

}  // namespace impresion
