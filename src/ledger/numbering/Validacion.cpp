// Letter and operating dates of a document, checks of a typed number, and the recording of
// the last number used.
#include <limits>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Pasos.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "ledger/LecturaContable.h"
#include "ledger/numbering/ModNumeracion.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"

using namespace contable;

namespace {
// Chooses a document's letter from the tax conditions, checks the operating date range, checks a
// typed number against the numbering rows of V_TA_CPTE, and records the last number used. The
// check and the recording are linked through the global gTalonario: ValidaNumeracionCpte sets it
// when a row's range holds the number, and GrabaUltimoNroCpte runs that check first and then reads
// the row of that talonario. Column names such as X_NRO_DESDE are built from the letter, so the
// letter has to be verified before a query is built from it. The recording either executes its
// UPDATE at once or hands it back as text for the caller's batch.
QString Sql(const QString& v) { return gDB().SQLValue(v); }

// Used only as message text. The test itself is EsLetraNumeracion, so a change in the accepted
// letters has to be made in both places.
const QString kLetras = QStringLiteral("A,B,C,E,R,X,M");
const QString kVerifique = QStringLiteral("Verifique los datos desde la TABLA DE COMPROBANTES y vuelta a Intentarlo");
const QString kSinConfigurar = QStringLiteral("Debe configurar la numeracioN de Comprobantes");

// The numbering code fitted as V_TA_CPTE stores it, as an SQL literal.
QString Codigo(const QString& tc) { return Sql(Utilidades::AjustaLargo(tc.trimmed(), 4)); }

}  // namespace

// A company whose condition is not 1 gets C whatever the customer is. For a company of condition 1
// the customer decides: 1 gives A, 5 depends on the date, and the rest, a blank condition
// included, give B. The date comes in as a parameter, so the rule can be evaluated for a chosen
// moment without a database.
QString LetraComprobanteEn(const QString& CondIvaEmpresa, const QString& CondIvaCliente, const QDateTime& FechaServidor) {
    if (static_cast<long long>(vb::Val(CondIvaEmpresa)) != 1) return QStringLiteral("C");
    switch (static_cast<long long>(vb::Val(CondIvaCliente))) {
        case 1: return QStringLiteral("A");
        case 5: {
            // Customers of condition 5 take letter A from 1 July 2021.
            const QDateTime cambio(QDate(2021, 7, 1), QTime(0, 0));
            // The first instant of the day already counts: 30 June 2021 23:59 gives B, 1 July 2021
            // 00:00 gives A.
            return FechaServidor >= cambio ? QStringLiteral("A") : QStringLiteral("B");
        }
        default: return QStringLiteral("B");
    }
}

QString ObtieneLetraComprobante(const QString& CondIvaEmpresa, const QString& CondIvaCliente) {
    // The server's clock is read only when the customer's condition depends on it.
    if (static_cast<long long>(vb::Val(CondIvaEmpresa)) == 1 && static_cast<long long>(vb::Val(CondIvaCliente)) == 5)
        return LetraComprobanteEn(CondIvaEmpresa, CondIvaCliente, ObtieneFechaServidor());
    // An empty date is enough here, because the pair 1 and 5, the one branch that looks at the
    // date, has already returned above.
    return LetraComprobanteEn(CondIvaEmpresa, CondIvaCliente, QDateTime());
}

// True when Fecha lies between the two configured limits, both included. A limit that does not
// read as a date warns the operator but does not stop the check; the substitute date chosen below
// then decides the result.
bool ValidaFechaOperativa(const QDateTime& Fecha) {
    const QString desde = Cfg(QStringLiteral("FECHAOPERDESDE")).trimmed();
    if (!vb::IsDate(desde))
        dlg::MsgBox(QStringLiteral("Verifique la configuracion FECHA DESDE en Fechas Operativas Posibles"), dlg::vbCritical,
                    QStringLiteral("AVISO AL OPERADOR"));
    const QString hasta = Cfg(QStringLiteral("FECHAOPERHASTA")).trimmed();
    if (!vb::IsDate(hasta))
        dlg::MsgBox(QStringLiteral("Verifique la configuracion FECHA HASTA en Fechas Operativas Posibles"), dlg::vbCritical,
                    QStringLiteral("AVISO AL OPERADOR"));
    // A date that is not a date stands before every document date.
    const QDateTime antes(QDate(100, 1, 1), QTime(0, 0));
    // With no readable lower limit the range is open downwards, since the year 100 precedes the
    // document dates in use.
    const QDateTime d = vb::IsDate(desde) ? vb::CDate(desde) : antes;
    // With no readable upper limit the same substitute works the other way: a document date is
    // later than the year 100, so the check refuses it.
    const QDateTime h = vb::IsDate(hasta) ? vb::CDate(hasta) : antes;
    return Fecha >= d && Fecha <= h;
}

// Checks the letter first, then whether the type is numbered externally, then the point of sale,
// and last the number against the range and expiry date of its row. Two results outlive the call
// besides the return value: a blank Letra comes back as X, and gTalonario keeps the talonario
// whose range held the number. Mensaje is cleared when the number is accepted.
bool ValidaNumeracionCpte(const QString& TC, const QString& Sucursal, const QString& Numero, QString& Letra,
                          QString& Mensaje, const QString& Fecha) {
    // A number is digits only; anything else counts as no number at all.
    const long long n = NumeroVerificado(Numero, 8).value_or(0);
    const QString letra = Letra.trimmed();
    // This test must stay ahead of the queries, because the letter becomes part of column names
    // further down, where it cannot be quoted as a value.
    if (!letra.isEmpty() && !EsLetraNumeracion(letra)) {
        Mensaje = QStringLiteral(" La letra Informada no es Valida, la misma debe ser ") + kLetras;
        return false;
    }
    // Written to the caller's variable, so the document goes on with the same letter that was
    // checked here.
    if (letra.isEmpty()) Letra = QStringLiteral("X");
    const QString L = Letra.trimmed();
    bool resultado = false;
    try {
        Recordset ext = Lee(QStringLiteral("SELECT TOP 1 EXTERNO FROM V_TA_CPTE with(nolock) WHERE LTRIM(RTRIM(CODIGO)) = ") +
                            Sql(TC.trimmed()));
        // An externally numbered type has no range of its own to respect, so it is accepted here
        // without looking at the point of sale or the number.
        if (!ext.Bof() && SiNo(ext, QStringLiteral("EXTERNO"))) {
            // The exception to that rule: FCC, NDC and NCC with letter R or X are refused even
            // when the type is external. FCC with letter A passes, FCC with letter X does not.
            const bool compraInterna = (TC.trimmed().compare(u"FCC", Qt::CaseInsensitive) == 0 ||
                                        TC.trimmed().compare(u"NDC", Qt::CaseInsensitive) == 0 ||
                                        TC.trimmed().compare(u"NCC", Qt::CaseInsensitive) == 0) &&
                                       (L.compare(u"R", Qt::CaseInsensitive) == 0 || L.compare(u"X", Qt::CaseInsensitive) == 0);
            if (compraInterna) return false;
            Mensaje.clear();
            return true;
        }
        // At most four digits are taken, and the result is a number, so it can go bare into the
        // SQL below.
        const auto suc = NumeroVerificado(Sucursal, 4);
        if (!suc) {
            Mensaje = QStringLiteral("El Punto de Venta Informado no es Valido");
            return false;
        }
        // Each letter has its own set of columns in the row; for letter A these are A_SUC_DEFAULT,
        // A_NRO_DESDE and A_NRO_HASTA.
        const QString cSuc = L + QStringLiteral("_SUC_DEFAULT");
        const QString cDesde = L + QStringLiteral("_NRO_DESDE");
        const QString cHasta = L + QStringLiteral("_NRO_HASTA");
        bool externo = false;
        Recordset rs = Lee(QStringLiteral("Select * from v_ta_cpte  with(nolock)  where codigo = ") + Codigo(TC) +
                           QStringLiteral(" and ") + cSuc + QStringLiteral(" = ") + QString::number(*suc));
        // One type and point of sale can have several rows, each with its own range. The loop
        // looks for the one that holds n and leaves its talonario in gTalonario; when none does,
        // the earlier value stays and is tested by the next query.
        for (; !rs.Eof(); rs.MoveNext()) {
            externo = SiNo(rs, QStringLiteral("Externo"));
            const long long desde = Entero(rs, cDesde), hasta = Entero(rs, cHasta);
            // An external row, or one that allows its numbering to be changed and has both limits
            // at 0, sets no range to compare with, so the search ends.
            if (externo || (SiNo(rs, QStringLiteral("Modificanumeracion")) && desde == 0 && hasta == 0)) break;
            // Both limits belong to the range. With rows 1 to 5000 and 5001 to 10000, number 5200
            // selects the second. If ranges overlap, the last matching row read wins, because the
            // loop goes on. A Null limit never matches, although Entero would still yield a number
            // for it.
            if (!EsNulo(rs, cDesde) && !EsNulo(rs, cHasta) && desde <= n && n <= hasta)
                gTalonario = static_cast<short>(Entero(rs, QStringLiteral("Talonario")));
        }
        // The row kept from before counts only when it is a row of this type and point of sale.
        Recordset fila = Lee(QStringLiteral("SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO = ") + Codigo(TC) +
                             QStringLiteral(" and Talonario = ") + QString::number(gTalonario) + QStringLiteral(" and ") + cSuc +
                             QStringLiteral(" = ") + QString::number(*suc));
        if (fila.Bof()) {
            Mensaje = kSinConfigurar;
            return false;
        }
        const long long desde = Entero(fila, cDesde), hasta = Entero(fila, cHasta);
        // The same exemption as in the loop, now tested on the row finally chosen: numbering
        // without limits is accepted before the expiry and range checks.
        if (externo || (SiNo(fila, QStringLiteral("Modificanumeracion")) && desde == 0 && hasta == 0)) {
            Mensaje.clear();
            return true;
        }
        // Zero stands for a number that was blank, not made of digits or too long, so it fails
        // here whatever the range says.
        resultado = n > 0;
        const QString vence = Texto(fila, QStringLiteral("Vence") + L).trimmed();
        // Expiry is checked only when the caller gives a date and the row has one for this letter.
        // GrabaUltimoNroCpte passes no date and so skips it.
        if (!Fecha.trimmed().isEmpty() && !vence.isEmpty()) {
            if (!vb::IsDate(Fecha)) {
                Mensaje = QStringLiteral("La Fecha Ingresada no es válida!!!");
                return false;
            }
            // Only the days are compared, so a document dated on the expiry day itself still
            // passes.
            if (vb::CDate(vence).date() < vb::CDate(Fecha).date()) {
                resultado = false;
                Mensaje = QStringLiteral("El rango de numeracion del comprobante ") + TC + QStringLiteral(" Control nro: ") +
                          QString::number(gTalonario) +
                          QStringLiteral(" se encuenta vencida...! Debe dar de alta un nuevo talonario para el comprobante ") + TC;
            }
        }
        // The range tests run only while the result is still good, so an expired row does not also
        // report a range error. With limits 100 to 200, number 99 stops here and 201 at the next
        // test.
        if (resultado && n < desde) {
            resultado = false;
            Mensaje += QStringLiteral("\rEl Nomero de comprobante (") + QString::number(n) +
                       QStringLiteral(") no respeta el parametro NRO DESDE del comprobante (") + QString::number(desde) +
                       QStringLiteral(") , Nro de Control: ") + QString::number(gTalonario);
        }
        if (resultado && n > hasta) {
            resultado = false;
            Mensaje += QStringLiteral("\rEl Nomero de comprobante (") + QString::number(n) +
                       QStringLiteral(") no respeta el parametro NRO HASTA del comprobante (") + QString::number(hasta) +
                       QStringLiteral(") , Nro de Control: ") + QString::number(gTalonario);
        }
        // Added in every case that gets this far; an accepted number loses the whole text again
        // just before the return.
        Mensaje += QStringLiteral("\r\r") + kVerifique;
    } catch (const ExcepcionBD& e) {
        // A check that could not be made refuses the number.
        Mensaje = e.error.Description;
        return false;
    }
    if (resultado) Mensaje.clear();
    return resultado;
}

// Looks the document up by type and full identifier. When the caller passes Lrcs, the rows found
// are left open in it for further reading; otherwise a local recordset serves for the test alone.
bool ExisteCpte(const QString& TC, const QString& IdComprobante, Recordset* Lrcs) {
    const QString sql = QStringLiteral("SELECT * FROM v_mv_cpte  with(nolock)  WHERE tc =") + Sql(TC) +
                        QStringLiteral(" and idcomprobante = ") + Sql(IdComprobante);
    bool existe = false;
    EjecutaPasos(
        {[&] {
            Recordset propio;
            Recordset& rs = Lrcs ? *Lrcs : propio;
            // This step can run again after a retry, so a recordset left open by the caller or by
            // an earlier try is closed before it is filled.
            if (rs.State() != Recordset::adStateClosed) rs.Close();
            rs = Lee(sql);
            existe = !rs.Bof();
            return true;
        }},
        [](const ExcepcionBD& e) {
            // The operator's answer to abort, retry or ignore decides how the step runner
            // continues. If the read never succeeds, existe keeps its initial false.
            return DecisionDeRespuesta(
                dlg::MsgBox(e.error.Description, dlg::vbAbortRetryIgnore | dlg::vbCritical, QStringLiteral("Aviso al Operador")));
        });
    return existe;
}

// Numero is the next number to use, not the one just used: the row's last-number column receives
// Numero, while the control row records Numero - 1. With 124, the column becomes 124 and the
// control row holds 00000123. With GeneraSentencia the SQL goes back in Sentencia; without it the
// UPDATE is executed here and no control row is produced.
void GrabaUltimoNroCpte(QString& TC, const QString& Sistema, const QString& Sucursal, const QString& Numero, QString& Letra,
                        bool GeneraSentencia, QString& Sentencia, bool GrabaControl, bool SoloControl) {
    DevuelveTexto devuelve{TC, TC};
    const QString codigo = ObtieneTCNumeracion(TC);
    const QString codigo4 = Utilidades::AjustaLargo(codigo.trimmed(), 4);
    // Point of sale and number reach SQL only as checked numbers.
    const auto suc = NumeroVerificado(Sucursal, 4);
    // Nine digits are let through, one more than a key holds, because after document 99999999 the
    // next number is 100000000 and the control row for 99999999 must still be written.
    const auto n = NumeroVerificado(Numero, 9);
    if (!suc || !n) {
        dlg::MsgBox(QStringLiteral("Error en grabacion del Comprobante, el punto de venta o el numero informado no es valido"),
                    dlg::vbCritical, QStringLiteral("ATENCION"));
        return;
    }
    Recordset fila;
    bool enComprobantes = false;
    QString L;
    // Appends the control row for the document just numbered, when the row found belongs to the
    // system Contable, the caller asks for it, or the type is OC. It reads fila and L, so it may
    // be called only after the steps that fill them.
    auto controlRow = [&] {
        if (IgualTexto(Texto(fila, QStringLiteral("Sistema")).trimmed(), QStringLiteral("Contable")) || GrabaControl ||
            IgualTexto(codigo.trimmed(), QStringLiteral("OC"))) {
            const QString clave = QStringLiteral(" WHERE TC = ") + Sql(codigo4) + QStringLiteral(" AND SUCURSAL = ") +
                                  Sql(Cuatro(*suc)) + QStringLiteral(" AND NUMERO = ") + Sql(Ocho(*n - 1)) +
                                  QStringLiteral(" AND LETRA = ") + Sql(L);
            // The number may have been recorded before (a document annulled and numbered again).
            Sentencia += QStringLiteral("\r\n DELETE V_MV_CTROL_CPTE") + clave + QStringLiteral("\r\n") +
                         QStringLiteral(" INSERT INTO V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA) VALUES (") + Sql(codigo4) +
                         QLatin1Char(',') + Sql(Cuatro(*suc)) + QLatin1Char(',') + Sql(Ocho(*n - 1)) + QLatin1Char(',') + Sql(L) +
                         QStringLiteral(")\r\n");
        }
    };
    // The raise holds in the statement itself, so a row is never lowered, whoever ran first.
    auto sube = [&](const QString& tabla, const QString& donde, bool directo) {
        const QString col = L + QStringLiteral("_ULTIMO_NRO");
        QString s = QStringLiteral(" UPDATE ") + tabla + QStringLiteral(" SET ") + col + QStringLiteral(" = ") + QString::number(*n);
        // The time of change is set only by the executed form; the text handed back for a batch
        // leaves it out.
        if (directo) {
            // Kept to the minute, as the row's time of change is shown.
            const QDateTime ahora = vb::Ahora();
            s += QStringLiteral(", FechaHora_Modificacion = ") +
                 gDB().SQLValue(QDateTime(ahora.date(), QTime(ahora.time().hour(), ahora.time().minute())));
        }
        // A Null column counts as never used and is raised as well. When another desk has already
        // stored an equal or higher number, the UPDATE matches no row and changes nothing.
        return s + donde + QStringLiteral(" AND (") + col + QStringLiteral(" IS NULL OR ") + col + QStringLiteral(" < ") +
               QString::number(*n) + QLatin1Char(')');
    };

    // The steps depend on their order: the first settles letter and talonario, the second finds
    // the row, the third builds or runs the update. A step that returns false ends the sequence.
    contable::Pasos(QStringLiteral("GrabaUltimoNroCpte"), {
        [&] {
            QString mensaje;
            // Called for what it leaves behind, the letter and gTalonario; its verdict is not
            // used, since the document already has its number.
            ValidaNumeracionCpte(codigo, Sucursal, Numero, Letra, mensaje, QString());
            if (Letra.trimmed().isEmpty()) Letra = QStringLiteral("X");
            L = Letra.trimmed();
            return EsLetraNumeracion(L);
        },
        [&] {
            fila = Lee(QStringLiteral("SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO = ") + Sql(codigo4) +
                       QStringLiteral(" AND TALONARIO =") + QString::number(gTalonario));
            // The general table TA_Comprobantes is tried only when V_TA_CPTE has no row, and it
            // needs the system as part of the key. enComprobantes remembers which table answered,
            // so the update goes to the same one.
            if (fila.Bof()) {
                fila = Lee(QStringLiteral("SELECT * FROM TA_Comprobantes WHERE CODIGO = ") + Sql(codigo4) +
                           QStringLiteral(" AND SISTEMA = ") + Sql(Sistema.trimmed()) + QStringLiteral(" AND TALONARIO = ") +
                           QString::number(gTalonario));
                enComprobantes = !fila.Bof();
            }
            return true;
        },
        [&] {
            // No row for this talonario is an error only when the type itself is unknown. An
            // external type keeps no last number, so its pending statement is emptied instead.
            if (fila.Bof()) {
                Recordset tipo = Lee(QStringLiteral("SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO = ") + Sql(codigo4));
                if (tipo.Bof())
                    dlg::MsgBox(QStringLiteral("Error en grabacion del Comprobante, no se ha encontrado el comprobante configurado"),
                                dlg::vbCritical, QStringLiteral("ATENCION"));
                else if (SiNo(tipo, QStringLiteral("Externo")))
                    Sentencia.clear();
                return false;
            }
            // A row that serves another point of sale must not have its counter moved by this
            // document.
            if (Entero(fila, L + QStringLiteral("_SUC_DEFAULT")) != *suc) return false;
            const QString donde =
                enComprobantes
                    ? QStringLiteral(" WHERE CODIGO = ") + Sql(codigo4) + QStringLiteral(" AND SISTEMA = ") + Sql(Sistema.trimmed()) +
                          QStringLiteral(" AND TALONARIO =") + QString::number(gTalonario)
                    : QStringLiteral(" WHERE CODIGO = ") + Sql(codigo4) + QStringLiteral(" AND TALONARIO=") +
                          QString::number(gTalonario);
            const QString tabla = enComprobantes ? QStringLiteral("TA_COMPROBANTES") : QStringLiteral("V_TA_CPTE");
            const QString col = L + QStringLiteral("_ULTIMO_NRO");
            // Past the last number a key holds (99999999) the row stays: no key would fit its next number.
            const bool cabe = *n <= 99999999;
            // For V_TA_CPTE the stored number must be lower: with 123 stored, 124 may be written;
            // with 124 stored it may not. Rows of TA_Comprobantes skip this comparison and rely on
            // the condition inside the UPDATE.
            const bool puedeSubir = cabe && (enComprobantes || EsNulo(fila, col) || Entero(fila, col) + 1 <= *n);
            if (GeneraSentencia) {
                // The update replaces the text in Sentencia and the control row is appended to it,
                // so the two calls cannot change places. SoloControl holds back the update of
                // V_TA_CPTE, but not that of TA_COMPROBANTES.
                if ((enComprobantes && cabe) || (puedeSubir && !SoloControl)) Sentencia = sube(tabla, donde, false);
                controlRow();
            } else if (puedeSubir) {
                if (!gDB().AsegurarConexion())
                    throw ExcepcionBD(ErrorPropio(errbd::kSinConexion, QStringLiteral("No hay conexión con la base de datos.")));
                gDB().gCnn().Execute(sube(tabla, donde, true));
            }
            return true;
        },
    });
}
