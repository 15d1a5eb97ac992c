/*
 * Stores a document header, builds from it the state a chapter reads, runs the statements the
 * chapter produced and reads the worktable back as text. Documento has to run before the chapter,
 * since doc.fila points at the cabecera member it opens and a later call reuses that same
 * recordset.
 */
#include "printing/CapituloPrueba.h"

#include "access/Configuracion.h"
#include "access/Sesion.h"
#include "platform/utilidades/Utilidades.h"

void CapituloPrueba::SetUp() {
    BaseDePrueba::SetUp();
    // A skip or fatal failure in the base SetUp returns just from that function, so it has to be
    // checked here.
    if (IsSkipped() || HasFatalFailure()) return;
    prep.usuario = QStringLiteral("CAJA01|vendedor1");
    prep.lineasSeparacion = 3;
}

void CapituloPrueba::Documento(const QString& tc, const QString& id, const QString& columnas, const QString& valores) {
    // columnas and valores are spliced in as they are, so each must start with a comma.
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO") + columnas + QStringLiteral(") VALUES ('") +
            tc + QStringLiteral("','") + id + QStringLiteral("',0") + valores + QStringLiteral(")"));
    doc.tc = tc;
    // Fixed positions: "000100000123B" gives 0001, 00000123 and B.
    doc.sucursal = id.left(4);
    doc.numero = id.mid(4, 8);
    doc.letra = id.mid(12, 1);
    doc.complemento = QStringLiteral("0");
    doc.condicion = QStringLiteral(" WHERE TC = '") + tc + QStringLiteral("' AND IDCOMPROBANTE = '") + id +
                    QStringLiteral("' AND IDCOMPLEMENTO = 0");
    QString sql = QStringLiteral("SELECT * FROM V_MV_CPTE") + doc.condicion;
    db->AbrirRecordset(sql, cabecera);
    ASSERT_FALSE(cabecera.Eof());
    const QString moneda = cabecera.Texto(QStringLiteral("Moneda")).trimmed();
    doc.moneda = moneda.isEmpty() ? QStringLiteral("1") : moneda;
    doc.fila = &cabecera;
}

void CapituloPrueba::Ejecuta(const impresion::Sentencias& s) {
    try {
        GuardaTransaccion t(db->gCnn());
        for (const impresion::Sentencia& x : s) {
            // An entry without SQL text describes a row to insert by table, columns and values.
            if (!x.texto.isEmpty())
                db->gCnn().Execute(x.texto);
            else
                db->gCnn().InsertaFila(x.tabla, x.columnas, x.valores);
        }
        // Reached after the whole list has run; an error jumps past it and becomes a test failure.
        t.Confirma();
    } catch (const ExcepcionBD& e) {
        ADD_FAILURE() << e.error.Description.toStdString();
    }
}

QStringList CapituloPrueba::Filas(const QStringList& columnas) {
    QStringList filas;
    QString sql = QStringLiteral("SELECT * FROM AUX_MV_CPTE ORDER BY ID");
    Recordset rs;
    db->AbrirRecordset(sql, rs);
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList f{rs.Texto(QStringLiteral("TIPO"))};
        // Fitted columns keep their fill; the rows compare by what they print.
        for (const QString& c : columnas) f << SinBlancosFinales(rs.Texto(c));
        filas << f.join(QLatin1Char('|'));
    }
    return filas;
}

void CapituloPrueba::Setting(const QString& clave, const QString& valor) { GrabaAjusteAdministrador(clave, valor.trimmed()); }
