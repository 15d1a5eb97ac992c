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

    QString sql = QStringLiteral("SELECT * FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE =") +
                  gDB().SQLValue(d.fila->Texto(QStringLiteral("ComprobanteOrigen"))) + QStringLiteral("  ORDER BY ID");
    Recordset rs;
    gDB().AbrirRecordset(sql, rs, &gDB().gCnn(), 0, 1);
    if (rs.State() != Recordset::adStateOpen || rs.Eof()) return;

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
        FilaAux fila;
        fila.Texto(QStringLiteral("Usuario"), p.usuario)
            .Texto(QStringLiteral("TC"), d.tc)
            .Texto(QStringLiteral("IdComprobante"), d.IdComprobante())
            .Agrega(QStringLiteral("IdComplemento"), gDB().SQLValue(d.complemento, QStringLiteral("@")))
            .Texto(QStringLiteral("Tipo"), QStringLiteral("IN"))
            .Texto(QStringLiteral("Columna1"), articulo.trimmed())
            .Texto(QStringLiteral("Columna2"), Utilidades::QuitaCaracteres(rs.Texto(QStringLiteral("Descripcion")).trimmed(),
                                                                           QStringLiteral("'")))
            .Texto(QStringLiteral("Columna3"), rs.Texto(QStringLiteral("IdUnidad")))
            .Texto(QStringLiteral("Columna4"), QStringLiteral("0"))
            .Texto(QStringLiteral("Columna5"), ImporteImpreso(rs.Texto(QStringLiteral("Importe"))))
            .Texto(QStringLiteral("Columna6"), ImporteImpreso(rs.Texto(QStringLiteral("Total"))))
            .Texto(QStringLiteral("Columna7"), ImporteImpreso(rs.Texto(QStringLiteral("Importe_S_IVA"))))
            .Texto(QStringLiteral("Columna8"), FormaSerie(rs.Texto(QStringLiteral("Nro_Lote"))).trimmed())
            .Texto(QStringLiteral("Columna9"), FormaSerie(rs.Texto(QStringLiteral("Nro_Serie"))))
            .Texto(QStringLiteral("Columna10"), rs.Texto(QStringLiteral("PorcDto")))
            .Texto(QStringLiteral("Columna11"), rs.Texto(QStringLiteral("Impuestos")))
            .Texto(QStringLiteral("Columna12"), NumeroPlano(rs.Texto(QStringLiteral("ControladoPor"))))
            .Texto(QStringLiteral("Columna13"), rs.Texto(QStringLiteral("CantidadUd")))
            .Texto(QStringLiteral("Columna14"), rs.Texto(QStringLiteral("IdUnidadBase")))
            .Texto(QStringLiteral("Columna15"), rs.Texto(QStringLiteral("Equiv_UDBase")))
            .Agrega(QStringLiteral("CANTIDAD_ORIGEN"), gDB().SQLValue(rs.Texto(QStringLiteral("Cantidad")), QStringLiteral("@")));
        s.append({fila.Insercion(), {}, {}, {}});
    }
}

}  // namespace impresion
