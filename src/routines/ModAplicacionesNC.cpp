/*
 * Releases the origin documents of a document that a credit note cancels in full. The function
 * first only reads: the links, the document's total, the origin lines and the credit note's lines.
 * After the user's consent it collects its SQL statements in one list, and nothing is written
 * until that list is handed over at the end. Each early return therefore leaves the data as it
 * was. The per-article amounts are built in one pass over the origin lines and shared out in a
 * second one, which needs the first to be complete.
 */
#include "routines/ModAplicacionesNC.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include "access/DB_Dll.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// One row of MV_APLICACION: id is the row to delete, tipo and comprobante name the origin document
// it points to.
struct Vinculo {
    long long id = 0;
    QString tipo;
    QString comprobante;
};

// One line of an origin document. What it has already invoiced is not stored but worked out as
// cantidad less aFacturar.
struct LineaOrigen {
    long long id = 0;
    QString tipo;
    QString comprobante;
    QString articulo;
    Currency cantidad;
    Currency aFacturar;
    Currency preparada;
};

// The loops test this before Eof, so a query that did not open is treated like one without rows.
bool Abierto(const Recordset& rs) { return rs.State() == Recordset::adStateOpen; }

QString Texto(const Recordset& rs, const QString& campo) { return Utilidades::ValorCampoTexto(rs.Campo(campo)); }

// A null or missing field counts as zero. Numeric types are converted directly; other types, such
// as decimals delivered as text, are parsed from their text.
Currency Cantidad(const Recordset& rs, const QString& campo) {
    const QVariant v = rs.Campo(campo);
    if (!v.isValid() || v.isNull()) return {};
    switch (v.typeId()) {
        case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::LongLong:
        case QMetaType::UInt: case QMetaType::ULongLong:
            return Currency::DesdeDouble(v.toDouble());
        default:
            return Utilidades::ValorMoneda(v.toString());
    }
}

Currency Absoluto(const Currency& c) { return c < Currency{} ? -c : c; }

// Makes hash keys that ignore case and outer blanks: "rm " with "15" gives "RM|15". The bar keeps
// pairs apart that would otherwise join to the same text, such as "A" with "BC" and "AB" with "C".
// Articles use it with an empty second part.
QString Clave(const QString& a, const QString& b = QString()) {
    return a.trimmed().toUpper() + QLatin1Char('|') + b.trimmed().toUpper();
}

}  // namespace

void LiberaAplicacionesNC(const QString& TCAplicado, const QString& IdAplicado, const Currency& TotalNC,
                          const QString& IdNC, const QString& TCNC) {
    if (TCAplicado.trimmed().isEmpty() || IdAplicado.trimmed().isEmpty()) return;
    DB_Dll& db = gDB();
    Recordset rs;

    // Links of the applied document to its origins.
    QString sql = QStringLiteral("SELECT * FROM MV_APLICACION WHERE TC=") + db.SQLValue(TCAplicado + QLatin1Char(' ')) +
                  QStringLiteral(" AND IDCOMPROBANTE=") + db.SQLValue(IdAplicado) +
                  QStringLiteral("  AND (TCO_ORIGEN='RM' OR TCO_ORIGEN='OT' OR TCO_ORIGEN='PR' OR TCO_ORIGEN='NP')");
    db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
    QList<Vinculo> vinculos;
    QList<Vinculo> origenes;  // each origin document once, in the order met
    QHash<QString, bool> origenVisto;
    while (Abierto(rs) && !rs.Eof()) {
        Vinculo v;
        v.id = rs.Campo(QStringLiteral("ID")).toLongLong();
        v.tipo = Texto(rs, QStringLiteral("Tco_Origen")).trimmed();
        v.comprobante = Texto(rs, QStringLiteral("IDCOMPROBANTE_Origen")).trimmed();
        // Links are deleted by ID further on, so a row without a positive one is of no use here.
        if (v.id > 0) {
            vinculos << v;
            const QString k = Clave(v.tipo, v.comprobante);
            // Two links to the same delivery note give two deletions, but the note is listed,
            // reopened and read once. Reading it twice would double its lines in the sharing
            // below.
            if (!origenVisto.contains(k)) {
                origenVisto.insert(k, true);
                origenes << v;
            }
        }
        rs.MoveNext();
    }
    db.CierraRecordset(rs);
    // Without links there is nothing to release, and the user is not asked.
    if (vinculos.isEmpty()) return;

    // Only a credit note for the whole document releases its origins.
    sql = QStringLiteral("SELECT * FROM V_MV_CPTE WHERE TC=") + db.SQLValue(TCAplicado + QLatin1Char(' ')) +
          QStringLiteral(" AND IDCOMPROBANTE=") + db.SQLValue(IdAplicado) + QLatin1Char(' ');
    db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
    if (!Abierto(rs) || rs.Eof()) {
        db.CierraRecordset(rs);
        return;
    }
    // Read before the recordset is closed, since the value comes from its current row.
    const Currency importe = Cantidad(rs, QStringLiteral("Importe"));
    db.CierraRecordset(rs);
    // Signs are ignored: a note of -1000 matches a document of 1000, while a note of 400 ends the
    // routine without a question.
    if (Absoluto(TotalNC) != Absoluto(importe)) return;

    QString pregunta = QStringLiteral("Esta Nota de Credito es por anulacion total del comprobante ") + kCrLf +
                       TCAplicado + QLatin1Char('-') + IdAplicado +
                       QStringLiteral("?. Que tiene aplicados los siguientes comprobantes:") + kCrLf;
    for (const Vinculo& o : origenes) pregunta += o.tipo + o.comprobante + kCrLf;
    pregunta += QStringLiteral("Los cuales se liberaran.");
    // Any answer but Yes leaves here, with nothing changed.
    if (dlg::MsgBox(pregunta, dlg::vbYesNo | dlg::vbInformation, QStringLiteral("Aviso")) != dlg::vbYes) return;

    QStringList sentencias;
    for (const Vinculo& v : vinculos)
        sentencias << QStringLiteral("DELETE FROM MV_APLICACION WHERE ID=") + QString::number(v.id);
    for (const Vinculo& o : origenes)
        sentencias << QStringLiteral("UPDATE V_MV_CPTE SET FINALIZADA=0 WHERE TC=") + db.SQLValue(o.tipo) +
                          QStringLiteral(" AND IDCOMPROBANTE=") + db.SQLValue(o.comprobante);

    // Lines of the origins, and per article the quantity the credit note returns.
    QList<LineaOrigen> lineas;
    // Holds only articles found in the credit note. A missing key means "leave the line alone",
    // which is not the same as a returned quantity of zero.
    QHash<QString, Currency> devuelto;
    QHash<QString, int> ultimaLinea;  // index of each article's last origin line
    for (const Vinculo& o : origenes) {
        sql = QStringLiteral("SELECT * FROM V_MV_CPTEINSUMOS WHERE TC = ") + db.SQLValue(Utilidades::AjustaLargo(o.tipo, 4)) +
              QStringLiteral(" AND IdComprobante = ") + db.SQLValue(o.comprobante);
        db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
        while (Abierto(rs) && !rs.Eof()) {
            LineaOrigen l;
            l.id = rs.Campo(QStringLiteral("ID")).toLongLong();
            l.tipo = o.tipo;
            l.comprobante = o.comprobante;
            l.articulo = Texto(rs, QStringLiteral("IdArticulo"));
            l.cantidad = Cantidad(rs, QStringLiteral("Cantidad"));
            l.aFacturar = Cantidad(rs, QStringLiteral("CANTIDADAFACTURAR"));
            l.preparada = Cantidad(rs, QStringLiteral("Cantidadpreparada"));
            lineas << l;
            rs.MoveNext();
        }
        db.CierraRecordset(rs);
    }
    // Remembers the articles already looked up, including those the credit note does not have, so
    // each is queried once however many origin lines hold it.
    QSet<QString> consultado;
    for (int i = 0; i < lineas.size(); ++i) {
        const QString k = Clave(lineas[i].articulo);
        // Overwritten at each line of the article, so the last index remains. It is final only
        // when this loop ends, which is why the sharing is done in a loop of its own.
        ultimaLinea[k] = i;
        if (consultado.contains(k)) continue;
        consultado.insert(k);
        Recordset nc;
        sql = QStringLiteral("SELECT * FROM V_MV_CPTEINSUMOS WHERE TC = ") + db.SQLValue(TCNC) +
              QStringLiteral(" AND IdComprobante = ") + db.SQLValue(IdNC) + QStringLiteral(" AND IdArticulo = ") +
              db.SQLValue(lineas[i].articulo);
        db.AbrirRecordset(sql, nc, nullptr, 0, 1, -1, true);
        // Every line of the article counts, not only the first; the quantity returned is the
        // same whether the credit note stores it with its sign or without.
        if (Abierto(nc) && !nc.Eof()) {
            Currency total;
            for (; !nc.Eof(); nc.MoveNext()) total += Cantidad(nc, QStringLiteral("Cantidad"));
            // Lines of -3 and -2 add up to -5 and are kept as 5.
            devuelto.insert(k, Absoluto(total));
        }
        db.CierraRecordset(nc);
    }

    // Example without prepared quantities: 10 units are returned, line one has quantity 6 with 0
    // to invoice, line two quantity 8 with 1 to invoice. Line one had invoiced 6, takes 6 and goes
    // to 6, leaving 4. Line two is the last, takes those 4 and goes to 5.
    for (int i = 0; i < lineas.size(); ++i) {
        const LineaOrigen& l = lineas[i];
        const QString k = Clave(l.articulo);
        if (!devuelto.contains(k)) continue;
        // A reference into the hash: what one line takes is gone for the article's later lines.
        // The key is known to exist, so the lookup adds no entry.
        Currency& resto = devuelto[k];
        Currency toma = resto;
        if (ultimaLinea.value(k) != i) {
            // Not the article's last line: it takes back at most what it had invoiced.
            Currency facturado = l.cantidad - l.aFacturar;
            // A line with quantity 5 and 7 to invoice would give -2; it counts as nothing
            // invoiced.
            if (facturado < Currency{}) facturado = Currency{};
            if (toma > facturado) toma = facturado;
        }
        if (toma < Currency{}) toma = Currency{};
        Currency nueva = l.aFacturar + toma;
        // A prepared quantity of zero means no cap. In the example above, 4 prepared units on line
        // one would hold it at 4.
        if (l.preparada > Currency{} && nueva > l.preparada) nueva = l.preparada;
        // Only the real increase is taken off, so what the cap refuses passes to the next line:
        // with line one held at 4, 6 units remain for line two. When the cap gives less than the
        // line already had, the remainder stays as it was.
        if (nueva > l.aFacturar) resto -= nueva - l.aFacturar;
        // Written even when the line takes nothing, because Recepcion is set to 0 as well.
        sentencias << QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET CANTIDADAFACTURAR= ") + nueva.ToString() +
                          QStringLiteral(", Recepcion = 0 WHERE TC=") + db.SQLValue(l.tipo) +
                          QStringLiteral(" AND IDCOMPROBANTE=") + db.SQLValue(l.comprobante) +
                          QStringLiteral(" AND ID=") + QString::number(l.id);
    }

    // On a login the server holds, the server's road of the session that saved the note takes it whole.
    sentencias << db.ViaServidor(QStringLiteral("zq_libera_aplicaciones_nc"),
                                 {TCNC.trimmed(), IdNC.trimmed(), TCAplicado.trimmed(), IdAplicado.trimmed()});
    // Both are filled in by the call and not read afterwards. The function returns nothing, so the
    // caller does not learn the outcome from it.
    bool fallo = false;
    long long nativo = 0;
    GActualizarDatoScript(sentencias, fallo, nativo);
}
