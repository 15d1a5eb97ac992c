#include "dialogs/ModAsientoNCPE.h"

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModFormatos.h"
#include "routines/ModSentenciasSQL.h"

namespace ncpe {

namespace {

// Totals, sides and stored amounts all read their texts through this one conversion, so a figure
// shown and a figure saved come from the same reading.
Currency Monto(const QString& texto) { return Utilidades::ValorMoneda(texto); }

// An amount as the statement builder takes a number: VB's shortest text.
QString Numero(const Currency& c) { return vb::CStr(c); }

// The result goes straight after an equals sign in the WHERE clauses below, which add no quotes of
// their own.
QString Sql(const QString& valor) { return gDB().SQLValue(valor); }

}  // namespace

// Sums at full precision first and formats afterwards. The difference and its sign then come from
// the formatted totals, so they agree with what the labels show and not with hidden decimals.
Saldo CalculaSaldo(const Lineas& lineas) {
    Currency debe, haber;
    for (const Linea& l : lineas) {
        if (l.cuenta.trimmed().isEmpty()) continue;
        debe += Monto(l.debe);
        haber += Monto(l.haber);
    }
    Saldo s;
    s.totalDebe = FmtMoneda(debe);
    s.totalHaber = FmtMoneda(haber);
    // Compares texts, not amounts: with two decimals configured, 10.001 and 10.004 both show as
    // 10.00 and the entry may be saved.
    s.grabar = s.totalDebe == s.totalHaber;
    s.diferencia = FmtMoneda(Monto(s.totalDebe) - Monto(s.totalHaber));
    const Currency d = Monto(s.diferencia);
    s.signo = d < Currency{} ? -1 : d > Currency{} ? 1 : 0;
    return s;
}

QColor ColorDiferencia(int signo) { return signo < 0 ? QColor(Qt::red) : signo > 0 ? QColor(Qt::blue) : QColor(Qt::black); }

// Tests the text and not its value: spaces count as empty, but a typed zero on the other side
// still blocks the key.
bool TeclaImporteAdmitida(const Linea& linea, bool enDebe) {
    if (linea.cuenta.trimmed().isEmpty()) return false;
    return (enDebe ? linea.haber : linea.debe).trimmed().isEmpty();
}

QString HaberBalanceo(const Lineas& lineas) {
    const Saldo s = CalculaSaldo(lineas);
    const Currency diferencia = Monto(s.diferencia);
    const Linea& doce = lineas[11];
    // Without an account CalculaSaldo left this credit out, so it must not be added back here
    // either.
    const Currency previo = doce.cuenta.trimmed().isEmpty() ? Currency{} : Monto(doce.haber);
    return FmtMoneda(previo + diferencia);
}

QStringList EstadosNCPE() {
    // The leading number equals the position in the list. SentenciasAsiento tests 0 and 4 by
    // value, so renumbering or reordering these texts changes what gets stored.
    return {QStringLiteral("0 - Pendiente de revision "), QStringLiteral("1 - En espera de Nota de Credito del Proveedor"),
            QStringLiteral("2 - Generar Nota de Debito al Proveedor"),
            QStringLiteral("3 - Liberar el pago total - En espera de Nota de Credito del Proveedor"),
            QStringLiteral("4 - Regularizado. ")};
}

// The opener's "'   1'" loses its outer quotes and becomes "   1"; doubled apostrophes inside
// become single again. The length test keeps a lone apostrophe from counting as both opening and
// closing quote. Null is recognised in any case, with or without quotes, and leaves before the
// fitting to 4.
QString UnidadNegocioAsiento(const QString& unegFac) {
    QString codigo = unegFac;
    if (codigo.size() >= 2 && codigo.startsWith(QLatin1Char('\'')) && codigo.endsWith(QLatin1Char('\'')))
        codigo = codigo.mid(1, codigo.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    if (codigo.trimmed().compare(QLatin1String("Null"), Qt::CaseInsensitive) == 0) return QStringLiteral("Null");
    return Utilidades::AjustaLargo(codigo, 4);
}

// The order matters: deletions of the stored entry, one insert per used line, the application to
// the origin, and last the origin's state. The inserts reuse the deleted key, so a deletion placed
// after them would remove the new rows.
QStringList SentenciasAsiento(const DatosAsiento& d) {
    QStringList lista{QString()};
    const QString sucursal = d.sucursal.trimmed(), numero = d.numero.trimmed(), letra = d.letra.trimmed();
    // Fixed positions: 4 for the branch, 8 for the number, 1 for the letter. "000100001234A"
    // splits into 0001, 00001234 and A.
    const QString sucO = d.cpteOrigen.mid(0, 4), nroO = d.cpteOrigen.mid(4, 8), letraO = d.cpteOrigen.mid(12, 1);
    if (d.modificando) {
        // The stored entry is replaced, never doubled.
        const QString clave = QStringLiteral(" WHERE TC = ") + Sql(d.tc) + QStringLiteral(" AND SUCURSAL = ") + Sql(sucursal) +
                              QStringLiteral(" AND NUMERO = ") + Sql(numero) + QStringLiteral(" AND LETRA = ") + Sql(letra);
        lista << QStringLiteral("DELETE FROM MV_ASIENTOS") + clave;
        lista << QStringLiteral("DELETE FROM MV_APLICACION") + clave;
        // Puts an empty entry last again, as it is for a new entry when the first insert is built.
        lista << QString();
    }
    const bool debeProveedor = d.ladoProveedor.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0;
    // Every row carries the same header amount, the debit total, whichever side the row is on.
    const QString cabImporte = Numero(Monto(d.totalDebe));
    Currency importeLinea1;
    int secuencia = 0;
    for (int n = 1; n <= 12; ++n) {
        const Linea& l = d.lineas[n - 1];
        QString lado;
        Currency importe;
        if (n == 1) {
            lado = d.ladoProveedor;
            importe = Monto(debeProveedor ? l.debe : l.haber);
            // Kept before the skip below, because the application row needs it after the loop.
            importeLinea1 = importe;
        } else if (Monto(l.debe.trimmed()) != Currency{}) {
            lado = QStringLiteral("D");
            importe = Monto(l.debe);
        } else {
            lado = QStringLiteral("H");
            importe = Monto(l.haber);
        }
        if (l.cuenta.trimmed().isEmpty() || importe == Currency{}) continue;
        ++secuencia;
        // The true on the first field marks the start of a new row in gCamposSQL; later fields add
        // to it until ArmaSentenciaSQL builds the insert.
        AgregaCampoSQL(QStringLiteral("Fecha"), d.fecha, QStringLiteral("'"), true);
        AgregaCampoSQL(QStringLiteral("FechaSubDiario"), d.fecha, QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("UNegocio"), UnidadNegocioAsiento(d.unegFac), QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("MES_OPERATIVO"), QString::number(d.mes), QStringLiteral("@"));
        // A stored entry keeps its number, written bare. A new one gets the marker as quoted text,
        // and those quotes are part of what CompletaSentencia looks for.
        if (d.modificando)
            AgregaCampoSQL(QStringLiteral("[numero asiento]"), QString::number(d.nroAsiento), QStringLiteral("@"));
        else
            AgregaCampoSQL(QStringLiteral("[numero asiento]"), QStringLiteral("@AAAAAA@"), QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("Cuenta"), l.cuenta, QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("Secuencia"), QString::number(secuencia), QStringLiteral("@"));
        AgregaCampoSQL(QStringLiteral("CabImporte"), cabImporte, QStringLiteral("@"));
        AgregaCampoSQL(QStringLiteral("[DEBE-HABER]"), lado, QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("Importe"), Numero(importe), QStringLiteral("@"));
        AgregaCampoSQL(QStringLiteral("Periodo"), d.periodo, QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("TC"), d.tc, QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("Sucursal"), sucursal, QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("Numero"), numero, QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("Letra"), letra, QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("Tipo_Reg"), d.tipoReg, QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("Detalle"), d.concepto.trimmed(), QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("Moneda"), Utilidades::AjustaLargo(QStringLiteral("1"), 4), QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("Cotizacion"), QStringLiteral("1"), QStringLiteral("@"));
        AgregaCampoSQL(QStringLiteral("IdCajas"), Utilidades::AjustaLargo(d.caja.trimmed(), 4), QStringLiteral("'"));
        if (n == 12) AgregaCampoSQL(QStringLiteral("NroCAI"), QStringLiteral("ESIVA"), QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("Tc_Origen"), d.tcOrigen, QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("Cpte_Origen"), d.cpteOrigen, QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("USUARIO_LOGEADO"), d.usuario, QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("Fechahora_Grabacion"), d.fechaHora, QStringLiteral("'"));
        if (secuencia == 1) {
            AgregaCampoSQL(QStringLiteral("CabCuenta"), d.proveedor, QStringLiteral("'"));
            AgregaCampoSQL(QStringLiteral("CabNombre"), d.nombreProveedor, QStringLiteral("'"));
        }
        if (d.modificando) AgregaCampoSQL(QStringLiteral("Estado"), QString::number(d.indiceEstado), QStringLiteral("@"));
        AgregaCampoSQL(QStringLiteral("LIVA_ALICIVA"), d.tasaIVA, QStringLiteral("@"));
        if (!d.motivo.trimmed().isEmpty())
            AgregaCampoSQL(QStringLiteral("IdMotivo"), Utilidades::AjustaLargo(d.motivo, 4), QStringLiteral("'"));
        ArmaSentenciaSQL(gCamposSQL, lista, QStringLiteral("MV_ASIENTOS"));
    }

    const QString origen = QStringLiteral(" WHERE tc=") + Sql(d.tcOrigen) + QStringLiteral(" and sucursal=") + Sql(sucO) +
                           QStringLiteral(" and numero=") + Sql(nroO) + QStringLiteral(" and letra=") +
                           Sql(d.cpteOrigen.right(1)) + QStringLiteral("  and CabCuenta = ") + Sql(d.proveedor);
    // Applied to the origin while the chosen state leaves something to apply.
    if (d.estadoNuevo != 4 && debeProveedor) {
        // Only a new entry marks the origin here; in a modification the last statement of the list
        // sets its state.
        if (!d.modificando)
            lista << QStringLiteral("UPDATE MV_ASIENTOS SET ESTADO = 1 WHERE TC = ") + Sql(d.tcOrigen) +
                         QStringLiteral(" AND  Sucursal = ") + Sql(sucO) + QStringLiteral(" AND Numero = ") + Sql(nroO) +
                         QStringLiteral(" AND Letra = ") + Sql(letraO.toUpper()) + QStringLiteral(" AND CUENTA = ") +
                         Sql(d.proveedor);
        lista << QString();
        AgregaCampoSQL(QStringLiteral("Cuenta"), d.proveedor, QStringLiteral("'"), true);
        AgregaCampoSQL(QStringLiteral("TC"), d.tc, QStringLiteral("'"));
        // Rebuilt from the number, so "1" is stored as "0001".
        AgregaCampoSQL(QStringLiteral("Sucursal"), vb::Format(Utilidades::ValorLargo(d.sucursal), QStringLiteral("0000")),
                       QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("Numero"), d.numero, QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("Letra"), letra.toUpper(), QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("Tco_Origen"), d.tcOrigen, QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("Sucursal_Origen"), sucO, QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("numero_Origen"), nroO, QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("Letra_Origen"), letraO.toUpper(), QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("Importe"), Numero(importeLinea1), QStringLiteral("@"));
        ArmaSentenciaSQL(gCamposSQL, lista, QStringLiteral("MV_APLICACION"));
    }
    // The origin gets 1 while the chosen state is 0, and 0 for any other state. This runs for
    // either supplier side, even when no application row was written.
    if (d.modificando)
        lista << QStringLiteral("UPDATE MV_ASIENTOS SET ESTADO=") + (d.estadoNuevo != 0 ? QStringLiteral("0") : QStringLiteral("1")) +
                     origen;
    return lista;
}

// Entries "", "A" and "" give CR, CR, A, CR: the text starts with a CR and does not end in an
// extra one.
QString UneSentencias(const QStringList& lista) {
    QString r;
    for (const QString& s : lista) r += QLatin1Char('\r') + s;
    return r;
}

// The entry marker is replaced together with its quotes, leaving a bare number; the document
// marker has none, so quotes around it stay. 1234 becomes 00001234, and a number longer than 8
// digits is not cut.
QString CompletaSentencia(const QString& sentencia, int nroAsiento, long long nroCpte) {
    QString s = sentencia;
    s.replace(kMarcaAsiento, QString::number(nroAsiento), Qt::CaseInsensitive);
    s.replace(kMarcaNumero, QStringLiteral("%1").arg(nroCpte, 8, 10, QLatin1Char('0')), Qt::CaseInsensitive);
    return s;
}

}  // namespace ncpe
