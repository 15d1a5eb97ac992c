/*
 * Helpers for the printing code: one strips accent escapes from a text, two look a printer up by
 * name, and one totals the payments of a receipt by class. The printer search tries the full name
 * first and then the name without its redirection ending. The payment totals take two queries: the
 * first finds the receipt applied to the document, the second reads that receipt's entries.
 */
#include "printing/common/SoporteImpresion.h"

#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "platform/vb/ErrorVB.h"

// Changes the caller's text in place and also returns it. "Garc\eda" becomes "Garcia", and \ED is
// replaced just like \ed.
QString RtfAcentos(QString& texto) {
    // Backslash and the Windows-1252 code of the accented vowel; capitals (\c1…) stay.
    static const char* const kEscapes[][2] = {{"\\e1", "a"}, {"\\e9", "e"}, {"\\ed", "i"}, {"\\f3", "o"}, {"\\fa", "u"}};
    for (const auto& e : kEscapes) texto.replace(QLatin1String(e[0]), QLatin1String(e[1]), Qt::CaseInsensitive);
    return texto;
}

// Only the last parenthesis is looked at, and "redir" covers both "redirected" and "redirigida".
// "Caja (2) (redirigida 3)" gives "Caja (2)"; "Caja (2)" stays whole.
QString QuitaRedireccionImpresora(const QString& nombre) {
    const int parentesis = nombre.lastIndexOf(QLatin1Char('('));
    if (parentesis >= 0 && nombre.mid(parentesis).toLower().contains(QLatin1String("redir")))
        return nombre.left(parentesis).trimmed();
    return nombre.trimmed();
}

bool ImpresoraDisponible(const QString& nombre, QString& encontrada, QString& puerto) {
    return ImpresoraDisponible(nombre, encontrada, puerto, ImpresorasInstaladas());
}

// On return encontrada holds the name asked for, unless the second search finds a printer under
// another ending. Only that search writes puerto; in the other cases it keeps the caller's value.
bool ImpresoraDisponible(const QString& nombre, QString& encontrada, QString& puerto,
                         const QList<ImpresoraInstalada>& instaladas) {
    encontrada = nombre;
    // An empty name is met by any installed printer, and encontrada stays blank.
    if (nombre.trimmed().isEmpty()) return !instaladas.isEmpty();
    // The full name goes first, so that a printer of exactly that name wins over a redirected one
    // with the same base name.
    for (const ImpresoraInstalada& i : instaladas)
        if (i.nombre.trimmed().compare(nombre.trimmed(), Qt::CaseInsensitive) == 0) return true;
    const QString buscada = QuitaRedireccionImpresora(nombre);
    // Both names are compared without their ending: "Caja (redirigida 3)" finds "Caja (redirigida
    // 7)", whose number differs. The first match in list order wins.
    for (const ImpresoraInstalada& i : instaladas) {
        if (QuitaRedireccionImpresora(i.nombre.trimmed()).compare(buscada, Qt::CaseInsensitive) == 0) {
            encontrada = i.nombre.trimmed();
            puerto = i.puerto.trimmed();
            return true;
        }
    }
    return false;
}

namespace {

// One class of payment means: its total and its label.
struct ClaseMedio {
    // The label used once the lines of the class carry different descriptions.
    const char* palabra;
    // This and the next pointer lead to the caller's own variables, so the loop writes its results
    // straight into them.
    Currency* total;
    QString* etiqueta;
    QString descripcion;  // the first line's, kept to tell whether all lines agree
    bool mezclada = false;
};

}  // namespace

void DetalleMediosPagoRecibo(const QString& TC, const QString& IdComprobante, Currency& totalEfectivo,
                             Currency& totalTarjeta, QString& etiquetaEfectivo, QString& etiquetaTarjeta,
                             QString& etiquetaOtros, Currency& totalOtros, QString& etiquetaCheque,
                             Currency& totalCheque) {
    // Cleared before anything is read: a document without a receipt returns early, and a class
    // without lines is never written.
    totalEfectivo = totalTarjeta = totalOtros = totalCheque = Currency();
    etiquetaEfectivo.clear();
    etiquetaTarjeta.clear();
    etiquetaOtros.clear();
    etiquetaCheque.clear();

    DB_Dll& db = gDB();
    const QString recibo = TC.trimmed().compare(QLatin1String("FP"), Qt::CaseInsensitive) == 0
                               ? QStringLiteral("CBFP")
                               : QStringLiteral("CBCT");
    Recordset rs;
    // The document id is cut by position: "000100001234A" is branch "0001", number "00001234" and
    // letter "A".
    QString sql = QStringLiteral("select * from mv_aplicacion where (tc = ") + db.SQLValue(recibo) +
                  QStringLiteral(" ) and sucursal_origen = ") + db.SQLValue(IdComprobante.mid(0, 4)) +
                  QStringLiteral(" and numero_origen = ") + db.SQLValue(IdComprobante.mid(4, 8)) +
                  QStringLiteral(" and letra_origen = ") + db.SQLValue(IdComprobante.mid(12, 1));
    db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
    if (rs.Eof()) {
        db.CierraRecordset(rs);
        return;
    }
    // Only the first row is read, so the totals come from one receipt. Its keys are copied out
    // because the recordset is closed and used again.
    const QString sucursal = rs.Texto(QStringLiteral("Sucursal"));
    const QString numero = rs.Texto(QStringLiteral("Numero"));
    const QString letra = rs.Texto(QStringLiteral("Letra"));
    db.CierraRecordset(rs);

    // DEBE-HABER needs its brackets, or SQL would read a subtraction. The inner join leaves out
    // entries whose account is not in ma_cuentas.
    sql = QStringLiteral("Select cuenta,importe, mediodepago, [DEBE-HABER], DESCRIPCION  from mv_asientos INNER JOIN "
                         "ma_cuentas on cuenta = codigo where tc = ") +
          db.SQLValue(recibo) + QStringLiteral(" and sucursal = ") + db.SQLValue(sucursal) +
          QStringLiteral(" and numero = ") + db.SQLValue(numero) + QStringLiteral(" and letra = ") +
          db.SQLValue(letra) + QStringLiteral("  and not MedioDePago is null");
    db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
    ClaseMedio efectivo{"EFECTIVO", &totalEfectivo, &etiquetaEfectivo, {}, false};
    ClaseMedio tarjeta{"TARJETA", &totalTarjeta, &etiquetaTarjeta, {}, false};
    ClaseMedio cheque{"CHEQUE", &totalCheque, &etiquetaCheque, {}, false};
    ClaseMedio otros{"OTROS", &totalOtros, &etiquetaOtros, {}, false};
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString medio = rs.Texto(QStringLiteral("mediodepago")).trimmed().toUpper();
        // A reference, because the description and the mixed flag must last from one line to the
        // next. Any code other than EF, TJ or CH counts as others.
        ClaseMedio& clase = medio == QLatin1String("EF")   ? efectivo
                            : medio == QLatin1String("TJ") ? tarjeta
                            : medio == QLatin1String("CH") ? cheque
                                                           : otros;
        const QString descripcion = rs.Texto(QStringLiteral("DESCRIPCION"));
        if (clase.descripcion.isEmpty()) clase.descripcion = descripcion;
        // Once two lines differ the class word stays: a later line like the first must not
        // label the whole total with one account's name.
        if (descripcion != clase.descripcion) clase.mezclada = true;
        *clase.etiqueta = clase.mezclada ? QLatin1String(clase.palabra) : descripcion;
        const QVariant importe = rs.Campo(QStringLiteral("importe"));
        // A null amount is an error, not a zero. The recordset is closed here because the close
        // after the loop is not reached then.
        if (importe.isNull()) {
            db.CierraRecordset(rs);
            vb::err::Lanza(vb::err::kUsoNoValidoDeNull);
        }
        // The text is tried first, which keeps the decimals from passing through a binary double;
        // the double serves only when the text cannot be read.
        const Currency monto =
            Currency::DesdeTexto(importe.toString().trimmed()).value_or(Currency::DesdeDouble(importe.toDouble()));
        // Debit lines add and all others subtract: 100 on the debit side and 30 on the credit side
        // leave 70.
        if (rs.Texto(QStringLiteral("DEBE-HABER")).trimmed().compare(QLatin1String("D"), Qt::CaseInsensitive) == 0)
            *clase.total = *clase.total + monto;
        else
            *clase.total = *clase.total - monto;
    }
    db.CierraRecordset(rs);
}
