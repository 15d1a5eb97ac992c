// The header and footer observations of a document, and the values every row of the document
// carries: the amount in words, the header observation and the business unit's payment form.
#include "printing/worktable/CapituloEncabezado.h"

#include <optional>

#include "access/Conexion.h"
#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "platform/utilidades/Utilidades.h"
#include "printing/common/ImporteEnLetras.h"
#include "printing/worktable/Capitulos.h"
#include "printing/worktable/FilaImpresion.h"

namespace impresion {

namespace {

const QString kEncabezado = QStringLiteral(" AND Tipo_Obs = 'EN' ");
const QString kPie = QStringLiteral(" AND (Tipo_Obs = 'PP')");

// The first observation of a kind, as stored; none when the document has none of that kind.
std::optional<QString> Observacion(const EstadoDocumento& d, const QString& tipo) {
    Recordset rs = gDB().gCnn().Execute(QStringLiteral("SELECT * FROM V_MV_CPTE_Observ ") + d.condicion + tipo +
                                        QStringLiteral(" ORDER BY ID"));
    if (rs.Eof()) return std::nullopt;
    return rs.Texto(QStringLiteral("Observacion"));
}

}  // namespace

QString ImporteEnLetrasDelDocumento(const Recordset& fila) {
    const QString moneda = fila.Texto(QStringLiteral("Moneda"));
    QString palabra = QStringLiteral("Pesos");
    if (Utilidades::ValorMoneda(moneda) > Currency::DesdeDouble(1)) {
        DB_Dll& db = gDB();
        Recordset rs = db.gCnn().Execute(QStringLiteral("SELECT Descripcion FROM ta_monedas WHERE LTRIM(RTRIM(Codigo)) = ") +
                                         db.SQLValue(Utilidades::AjustaLargo(moneda, 4).trimmed()));
        palabra = rs.Eof() ? QString() : rs.Texto(QStringLiteral("Descripcion")).trimmed();
    }
    return ImporteEnLetras(fila.Texto(QStringLiteral("Importe")), 0, palabra, QStringLiteral("Centavos"));
}

void CapituloEncabezado(const EstadoPreparacion& p, const EstadoDocumento& d, Sentencias& s) {
    if (!p.idTarea.isEmpty()) return;
    const std::optional<QString> texto = Observacion(d, kEncabezado);
    s.append(FilaDelDocumento(p, d, QString(), {QStringLiteral("Encabezado")}, {texto.value_or(QStringLiteral("."))}));
}

void CapituloPie(const EstadoPreparacion& p, const EstadoDocumento& d, Sentencias& s) {
    if (!p.idTarea.isEmpty()) return;
    const std::optional<QString> texto = Observacion(d, kPie);
    if (texto) s.append(FilaDelDocumento(p, d, QString(), {QStringLiteral("PieDePagina")}, {*texto}));
}

void CapituloValoresDocumento(const EstadoPreparacion& p, const EstadoDocumento& d, Sentencias& s) {
    const DB_Dll& db = gDB();
    const QString filas = CondicionFilas(p, d);
    if (!d.importeEnLetrasFallido)
        s.append({QStringLiteral("UPDATE AUX_MV_CPTE SET IMPORTEENLETRAS = ") + db.SQLValue(QLatin1Char(' ') + d.importeEnLetras) +
                      filas,
                  {}, {}, {}});
    if (p.idTarea.isEmpty()) {
        // An observation with apostrophes reaches every row as well: it is quoted, not cut.
        const std::optional<QString> texto = Observacion(d, kEncabezado);
        s.append({QStringLiteral("UPDATE Aux_MV_Cpte SET Encabezado=") + db.SQLValue(texto.value_or(QStringLiteral("."))) + filas,
                  {}, {}, {}});
    }
    const QString unidad = d.fila ? d.fila->Texto(QStringLiteral("UNegocio")).trimmed() : QString();
    if (unidad.isEmpty()) return;
    // A unit without a payment-form text leaves the column empty rather than 250 blanks.
    const QString forma = CfgAux(QStringLiteral("FormaDePago_UN_") + unidad, QString()).trimmed();
    if (forma.isEmpty()) return;
    s.append({QStringLiteral("UPDATE Aux_MV_Cpte SET FormaDePago=") + db.SQLValue(Utilidades::AlineaIzquierda(forma, 250)) + filas,
              {}, {}, {}});
}

}  // namespace impresion
