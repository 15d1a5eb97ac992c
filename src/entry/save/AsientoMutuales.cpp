/*
 * Builds a balanced two-line entry for the document total and adds it to the save's list together
 * with the SQL that advances its numbering. Settings and date are checked before any number is
 * taken, so an early exit leaves list and numbering as they were. Both lines share the date, entry
 * number, document key and amount, and differ only in account and side.
 */
#include "entry/save/AsientoMutuales.h"

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "entry/document/FuenteGrabacion.h"
#include "ledger/numbering/ModNumeracion.h"
#include "ledger/posting/ContextoNumeracion.h"
#include "ledger/posting/ModAsientos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"
#include "pricing/clsTotales.h"
#include "routines/ModSentenciasSQL.h"

namespace conductor {

// Uses the shared gCamposSQL list, so fields a caller has waiting there are lost: finish any
// pending statement first. Throws vb::ErrorVB when the document's date cannot be read, which the
// caller has to handle.
AsientoMutual GeneraAsientoMutuales(FuenteGrabacion& f, ListaDeSentencias& lista, ContextoNumeracion& numeracion,
                                    const QString& Moneda, const Currency& Cotizacion) {
    AsientoMutual m;
    m.TC = Cfg(QStringLiteral("TCMUTUALES")).trimmed();
    const QString aFacturar = Cfg(QStringLiteral("CuentaMutualesAFacturar")).trimmed();
    const QString aImputar = Cfg(QStringLiteral("CuentaMutualesAImputar")).trimmed();
    // The result then carries the TC read so far, with branch, number and letter blank; a caller
    // can tell from the blank number that no entry was built.
    if (m.TC.isEmpty() || aFacturar.isEmpty() || aImputar.isEmpty()) return m;

    DB_Dll& db = gDB();
    const QDateTime fechaHora = vb::CDate(f.Campo(QStringLiteral("FECHA")));
    // 13 is VB's type mismatch error.
    if (!fechaHora.isValid()) throw vb::ErrorVB(13, QStringLiteral("No coinciden los tipos"));
    const QDate fecha = fechaHora.date();
    const QString motivo = Utilidades::AjustaLargo(f.Campo(QStringLiteral("IDMOTIVOVTA")).trimmed(), 4);
    const QString periodo = QString::number(gPeriodo);
    const QString tipoReg = ObtieneTipoRegCont(m.TC);
    // The month comes from the document's date but the period from gPeriodo, and the register from
    // the mutual type, not from the document's own.
    const int nroAsiento = numeracion.TomaNroAsiento(fecha.month(), gPeriodo, tipoReg, 2);

    bool modifica = false;
    // A working copy, so that m.TC keeps the configured text for the lines and the result; it is
    // set again before the second numbering call.
    QString tc = m.TC;
    // Branch, number and letter are received straight into the result, which makes them the key of
    // both lines and the one returned.
    Obtener_Nro_Comprobante(tc, m.Sucursal, m.Numero, m.Letra, modifica, true, QString(), gUnegocio, false);

    const Currency total = f.Totales().mTotal;
    QString detalle = QStringLiteral("Por ") + f.FNTC() + QStringLiteral("  ") + f.Campo(QStringLiteral("SUCURSAL")) +
                      QLatin1Char('-') + f.Campo(QStringLiteral("NUMERO")) + QLatin1Char('-') +
                      f.Campo(QStringLiteral("LETRA"));
    // Cut before the apostrophes are taken out, so the text may end up shorter than 200 characters
    // but not longer.
    detalle = Utilidades::QuitaCaracteres(detalle.left(200), QStringLiteral("'"));
    const QString vendedor = f.Campo(QStringLiteral("IdVendedor")).trimmed();
    const QString usuario = gUsuarioLogeado.trimmed();
    const QString caja = gCaja.trimmed();

    QString asiento;
    // Adds one INSERT to asiento for the given account and side. The field list is cleared on
    // entry; otherwise the second line would repeat the first one's columns.
    const auto renglon = [&](const QString& cuenta, const char* lado) {
        QList<CampoSQL>& c = gCamposSQL;
        c.clear();
        // Values go in as finished SQL: texts and dates must be quoted by the caller, while
        // numbers and NULL go bare.
        const auto campo = [&c](const char* nombre, const QString& valor) { c.append({QString::fromLatin1(nombre), valor}); };
        campo("Fecha", db.SQLValue(fecha));
        campo("FechaSubDiario", db.SQLValue(fecha));
        campo("Mes_Operativo", db.SQLValue(QString::number(fecha.month())));
        campo("[NUMERO ASIENTO]", QString::number(nroAsiento));
        campo("Cuenta", db.SQLValue(cuenta));
        campo("Secuencia", QStringLiteral("1"));
        campo("CabImporte", total.ToString());
        campo("[Debe-Haber]", db.SQLValue(QLatin1String(lado)));
        campo("Importe", total.ToString());
        campo("Periodo", db.SQLValue(periodo));
        campo("TC", db.SQLValue(m.TC));
        campo("Sucursal", db.SQLValue(m.Sucursal));
        campo("Numero", db.SQLValue(m.Numero));
        campo("Letra", db.SQLValue(m.Letra));
        campo("Tipo_Reg", db.SQLValue(tipoReg));
        campo("Detalle", db.SQLValue(detalle));
        campo("Moneda", db.SQLValue(Utilidades::AjustaLargo(Moneda, 4)));
        // The document's own rate, as the sales entry's lines carry it.
        campo("cotizacion", (Cotizacion == Currency{} ? Currency::DesdeEntero(1) : Cotizacion).ToString());
        // A blank seller is stored as a null, not as four blanks; user and cash desk below follow
        // the same rule.
        campo("IdVendedor", vendedor.isEmpty() ? QStringLiteral("Null") : db.SQLValue(Utilidades::AjustaLargo(vendedor, 4)));
        campo("IdMotivo", db.SQLValue(motivo));
        campo("USUARIO_LOGEADO", usuario.isEmpty() ? QStringLiteral("NULL") : db.SQLValue(Utilidades::AjustaLargo(usuario, 50)));
        campo("IdCajas", caja.isEmpty() ? QStringLiteral("NULL") : db.SQLValue(Utilidades::AjustaLargo(caja, 4)));
        // gUnegocio may hold the word Null itself. It then goes unquoted, since quotes would store
        // it as a text.
        campo("Unegocio", gUnegocio.compare(QLatin1String("Null"), Qt::CaseInsensitive) == 0 ? gUnegocio
                                                                                              : db.SQLValue(gUnegocio));
        // The day of the save without its time, unlike Fecha, which is the document's.
        campo("FechaHora_Grabacion", db.SQLValue(vb::Ahora().date()));
        campo("Tc_Origen", QStringLiteral("'MUTL'"));
        QString sentencia = QStringLiteral("INSERT INTO MV_ASIENTOS ");
        ArmaValuesSQL(sentencia, c, true);
        asiento += sentencia + QStringLiteral("\r\n");
    };
    // The same total goes on both sides, so the entry balances by construction: a total of 1500
    // gives 1500 on D for aImputar and 1500 on H for aFacturar.
    renglon(aImputar, "D");
    renglon(aFacturar, "H");

    QString numeracionSql;
    QString letra = m.Letra;
    tc = m.TC;
    // Stores the number that follows the one used: "00000007" gives " 8". The letter is passed as
    // a copy, leaving the returned key untouched.
    GrabaUltimoNroCpte(tc, QStringLiteral("Contable"), m.Sucursal,
                       QLatin1Char(' ') + QString::number(static_cast<long long>(vb::Val(m.Numero)) + 1), letra, true,
                       numeracionSql, false, false);
    lista.Crece();
    // Lines and numbering share one element, so the number is not advanced apart from the entry
    // that uses it.
    lista.Guarda(asiento + QStringLiteral("\r\n") + numeracionSql);
    lista.Crece();
    return m;
}

}  // namespace conductor
