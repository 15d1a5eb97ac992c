// Other-concept rows: the document's "OC" observation rows, one printed row each.
#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "platform/utilidades/Utilidades.h"
#include "printing/worktable/Capitulos.h"
#include "printing/worktable/FilasCapitulo.h"

namespace impresion {

namespace {

// An amount column: empty under the zero rule, else the amount as printed.
QString ImporteConcepto(const QString& importe, bool ignoraCeros) {
    if (ignoraCeros && Utilidades::ValorMoneda(importe) == Currency()) return QStringLiteral("''");
    return gDB().SQLValue(ImporteImpreso(importe));
}

}  // namespace

void CapituloOtrosConceptos(const EstadoPreparacion& p, const EstadoDocumento& d, Sentencias& s) {
    if (!p.idTarea.isEmpty()) return;
    const bool ignoraCeros = EsSI(Cfg(QStringLiteral("IgnoraImportesCeroEnOC")));

    Recordset rs;
    if (!LeeFilas(QStringLiteral("SELECT * FROM V_MV_CPTE_Observ ") + d.condicion + QStringLiteral(" AND Tipo_Obs = 'OC'  ORDER BY ID"),
                  rs))
        return;

    BloqueTitulo(p, d, QStringLiteral("Otros Conceptos - Observaciones - Comentarios"), s);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString id = rs.Texto(QStringLiteral("idcomprobante"));
        const bool letraA = id.right(1).compare(QLatin1String("A"), Qt::CaseInsensitive) == 0;
        const QString sinIva = rs.Texto(QStringLiteral("Importe_S_IVA"));
        const QString deLaLetra = letraA ? sinIva : rs.Texto(QStringLiteral("Importe"));
        // The concept's text is an observation: typed apostrophes print as typed.
        FilaAux fila = FilaConClave(p, d, QStringLiteral("OC"));
        fila.Texto(QStringLiteral("Columna1"), QString())
            .Texto(QStringLiteral("Columna2"), rs.Texto(QStringLiteral("Observacion")).trimmed())
            .Texto(QStringLiteral("Columna3"), QStringLiteral("0"))
            .Texto(QStringLiteral("Columna4"), QStringLiteral("0"))
            .Texto(QStringLiteral("Columna5"), QStringLiteral("0"))
            .Agrega(QStringLiteral("Columna6"), ImporteConcepto(deLaLetra, ignoraCeros))
            .Agrega(QStringLiteral("Columna7"), ImporteConcepto(sinIva, ignoraCeros))
            .Texto(QStringLiteral("Columna8"), QStringLiteral("0"));
        // Trip date and number: NULL when the concept has none.
        for (const auto& [columna, campo] : {std::pair{QStringLiteral("Columna12"), QStringLiteral("fechavj")},
                                             std::pair{QStringLiteral("Columna13"), QStringLiteral("NroViaje")}}) {
            const QVariant v = rs.Campo(campo);
            fila.Agrega(columna, v.isNull() ? QStringLiteral("NULL") : gDB().SQLValue(rs.Texto(campo)));
        }
        s.append({fila.Insercion(), {}, {}, {}});
    }
}

}  // namespace impresion
