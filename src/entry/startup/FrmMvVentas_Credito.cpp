// Credit checks of the document's customer: the account's and the seller's credit limit
// against balance, uncleared cheques and the current document, and the seller's sale
// condition days; the event file of the sales desk and the uncleared-cheques procedure.
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>

#include "access/Conexion.h"
#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "access/dialecto/Sentencia.h"
#include "entry/startup/CreditoCliente.h"
#include "entry/startup/FrmMvVentas.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Rutas.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "pricing/clsTotales.h"
#include "routines/ModCuentas.h"
#include "routines/ModFormatos.h"
#include "ui/appearance/Dll_Display.h"

namespace {
// Decides whether the document's customer may go on buying on credit and on the chosen sale
// condition. The credit check compares balance plus current document less what is collected on it,
// first with the account's limit and then with the seller's, and either refuses or only notes an
// exception code, depending on a global flag. The balance found is kept as text in the document
// state, shared between calls until it is reset to this marker. The procedure registered at the
// end supplies the cheque total which that balance includes. The condition check and the event log
// work on their own.
const QString kNoObtenido = QStringLiteral("No Obtenido");
// Written to the document's exception field when a limit is exceeded and gPideClaveLimiteCredito
// is on; the same value tells the reset which exception it may remove.
const QString kCreditoExcedido = QStringLiteral("02");

// A field goes through its text form before it becomes money, so limits and cheque amounts are all
// read by the same conversion.
Currency Moneda(const QVariant& v) { return Utilidades::ValorMoneda(Utilidades::ValorCampoTexto(v)); }
QString Importe(const Currency& c) { return vb::CStr(c); }

}  // namespace

// Puts the marker back so that the next CreditoExcedido queries balance and cheques again. Needed
// whenever the kept balance may no longer fit the customer. mCreditoVerificado is left as it is,
// so a refusal already given still stands.
void CreditoCliente::ReiniciaSaldoCliente() {
    w_.documento.mSaldoClienteTexto = kNoObtenido;
    // The exception belongs to the balance it was found with.
    if (w_.documento.mExcepcionPolitica == kCreditoExcedido) w_.documento.mExcepcionPolitica.clear();
}

// True means refused: the operator was told and the document is over a limit. With
// gPideClaveLimiteCredito on, an excess is noted in mExcepcionPolitica and does not by itself make
// the answer true, so callers must look at that field too.
bool CreditoCliente::CreditoExcedido(const QString& Cuenta) {
    // Set only once an excess was refused, so later calls repeat the refusal without asking the
    // database or showing the box again.
    if (w_.documento.mCreditoVerificado) return true;
    if (w_.modo.mModificacionRemitos || w_.modo.mModificacionFacturas) return false;
    DB_Dll& db = gDB();
    Recordset rs;
    QString cuenta = Cuenta;
    // The lookup works on a copy of the code; the balance queries below use the caller's text. An
    // account that is not found counts as not exceeded.
    if (!ExisteCliPro(QStringLiteral("vt_clientes"), cuenta, &rs, true)) {
        db.CierraRecordset(rs);
        return false;
    }
    clsTotales& totales = w_.Totales();
    const QString cr(QLatin1Char('\r'));
    const int decimales = static_cast<int>(vb::Val(gCantidadDecimales));
    bool respuesta = false;
    Currency saldoCliente{};
    Currency limiteCredito = Moneda(rs.Campo(QStringLiteral("Limite_Credito")));
    // A limit of zero or less means the account has no limit of its own: the balance is only shown
    // on the button and not kept, and the seller's limit is still checked below.
    if (limiteCredito <= Currency{}) {
        saldoCliente = ObtieneSaldoCuenta(Cuenta, QString());
        w_.Controles().CmdSaldo->setText(FmtMoneda(saldoCliente, decimales, false));
    } else {
        // A balance kept by an earlier call already includes the cheques, so neither query runs
        // again.
        if (w_.documento.mSaldoClienteTexto != kNoObtenido) {
            saldoCliente = Utilidades::ValorMoneda(w_.documento.mSaldoClienteTexto);
        } else {
            saldoCliente = ObtieneSaldoCuenta(Cuenta, QString());
            // The button is set before the cheques are added, so it shows the bare account balance
            // while the comparison and the message use the larger figure.
            w_.Controles().CmdSaldo->setText(FmtMoneda(saldoCliente, decimales, false));
            if (!w_.documento.mLimiteSinCheques) {
                // An empty or unreadable header date falls back to the present moment, so the
                // query gets a usable date.
                const QDateTime fecha = vb::CDate(w_.Cabecera().TextoCaja(QStringLiteral("fecha")));
                QString sql = QStringLiteral("EXEC kv_rp_chequespendiente ") + db.SQLValue(Cuenta.trimmed()) +
                              QStringLiteral(",") + db.SQLValue(db.FechaSQL(fecha.isValid() ? fecha : vb::Ahora()));
                // The procedure answers one row whose Importe is NULL when no cheque is pending,
                // hence the null test before adding.
                Recordset cheques;
                db.EjecutaConsultaSQL(sql, nullptr, &cheques);
                if (cheques.State() == Recordset::adStateOpen && !cheques.Eof() &&
                    !cheques.Campo(QStringLiteral("Importe")).isNull())
                    saldoCliente += Moneda(cheques.Campo(QStringLiteral("Importe")));
                db.CierraRecordset(cheques);
            }
            w_.documento.mSaldoClienteTexto = Importe(saldoCliente);
        }
        // With a balance of 900, a document of 300 and 100 collected the exposure is 1100, over a
        // limit of 1000. An exposure equal to the limit passes.
        const Currency exposicion = saldoCliente + totales.mTotal - totales.mTotalCobrado;
        if (exposicion > limiteCredito) {
            const QString resto = cr + QStringLiteral(" Saldo Actual (Incluido Valores pendientes): ") + Importe(saldoCliente) + cr;
            const QString cola = Importe(totales.mTotal) + cr + QStringLiteral("Cobranza Actual:") + Importe(totales.mTotalCobrado);
            // With the flag on, the exception is recorded even in an internal process, where only
            // the box is left out, and the seller's check still runs. With it off, the box is
            // shown in both cases and the method ends here.
            if (gPideClaveLimiteCredito) {
                w_.documento.mExcepcionPolitica = kCreditoExcedido;
                if (!w_.mProcesoInterno)
                    dlg::MsgBox(QStringLiteral("Credito Excedido, Limite establecido: ") + Importe(limiteCredito) + resto +
                                    QStringLiteral("Comprobante Actual:") + cola,
                                dlg::vbInformation, QStringLiteral("ATENCIóN!!!"));
            } else {
                dlg::MsgBox(QStringLiteral("Credito Excedido, Limite establecido: ") + Importe(limiteCredito) + resto +
                                QStringLiteral("Comprobante Actual  :") + cola,
                            dlg::vbInformation, QStringLiteral("ATENCIóN!!!"));
                w_.documento.mCreditoVerificado = true;
                db.CierraRecordset(rs);
                return true;
            }
        }
    }
    const QString vendedor = w_.Cabecera().TextoCaja(QStringLiteral("IdVendedor")).trimmed();
    if (!vendedor.isEmpty()) {
        Currency limiteVendedor{};
        // The seller may be in any of the five slots of the customer's record. The loop does not
        // stop at a match, so if the same seller fills two slots the later one's limit counts.
        for (int k = 1; k <= 5; ++k)
            if (Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("idvendedor") + QString::number(k)))
                    .trimmed()
                    .compare(vendedor, Qt::CaseInsensitive) == 0)
                limiteVendedor = Moneda(rs.Campo(QStringLiteral("Limite_Credito") + QString::number(k)));
        if (limiteVendedor > Currency{}) {
            // This balance is asked for the seller and is neither kept in mSaldoClienteTexto nor
            // increased by the pending cheques.
            saldoCliente = ObtieneSaldoCuenta(Cuenta, vendedor);
            limiteCredito = limiteVendedor;
            const Currency exposicion = saldoCliente + totales.mTotal - totales.mTotalCobrado;
            if (exposicion > limiteCredito) {
                gDisplay().CartelCerrar();
                const QString cola = QStringLiteral(" (para el vendedor: ") + vendedor + QStringLiteral(") ") + cr +
                                     QStringLiteral("Comprobante Actual:") + Importe(totales.mTotal) + cr +
                                     QStringLiteral("Cobranza Actual:") + Importe(totales.mTotalCobrado);
                const QString cabeza = QStringLiteral("Credito Excedido, Limite establecido: ") + Importe(limiteCredito) + cr;
                if (gPideClaveLimiteCredito) {
                    w_.documento.mExcepcionPolitica = kCreditoExcedido;
                    if (!w_.mProcesoInterno)
                        dlg::MsgBox(cabeza + QStringLiteral(" Saldo Actual : ") + Importe(saldoCliente) + cola,
                                    dlg::vbInformation, QStringLiteral("ATENCIóN!!!"));
                } else {
                    dlg::MsgBox(cabeza + QStringLiteral(" Saldo Actual: ") + Importe(saldoCliente) + cola, dlg::vbInformation,
                                QStringLiteral("ATENCIóN!!!"));
                    w_.documento.mCreditoVerificado = true;
                    respuesta = true;
                }
            }
        }
    }
    db.CierraRecordset(rs);
    return respuesta;
}

// False only after telling the operator that the document's condition has more days than the
// seller's. With the setting off, seller or condition empty, or no row linking customer and
// seller, there is nothing to compare and the answer is true.
bool CreditoCliente::CondicionVendedorValido() {
    if (!IgualTexto(Cfg(QStringLiteral("DiasSegunCV")), QStringLiteral("SI"))) return true;
    const QString vendedor = w_.Cabecera().TextoCaja(QStringLiteral("IDVENDEDOR")).trimmed();
    const QString condicion = w_.Cabecera().TextoCaja(QStringLiteral("IDCOND_CPRA_VTA")).trimmed();
    if (vendedor.isEmpty() || condicion.isEmpty()) return true;
    DB_Dll& db = gDB();
    // One quoted literal serves all six comparisons of the query; the slot search further down
    // compares trimmed text instead.
    const QString s = db.SQLValue(Utilidades::AjustaLargo(vendedor, 4));
    QString sql = QStringLiteral("Select codigo,idvendedor,idcond_cpra_vta, idvendedor1,idvendedor2, "
                                 " idvendedor3, idvendedor4, idvendedor5,idcond_cpra_vta_vdor1,idcond_cpra_vta_vdor2,"
                                 "idcond_cpra_vta_vdor3, idcond_cpra_vta_vdor4,idcond_cpra_vta_vdor5  from ma_cuentasadic "
                                 "nolock where  codigo = ") +
                  db.SQLValue(w_.Cabecera().TextoCaja(QStringLiteral("CUENTA")).trimmed()) + QStringLiteral(" and (idvendedor = ") + s +
                  QStringLiteral(" or idvendedor1 = ") + s + QStringLiteral(" or idvendedor2 = ") + s +
                  QStringLiteral(" or idvendedor3 = ") + s + QStringLiteral(" or idvendedor4 = ") + s +
                  QStringLiteral(" or idvendedor5 = ") + s + QStringLiteral(")");
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    if (rs.State() != Recordset::adStateOpen || rs.Eof()) {
        db.CierraRecordset(rs);
        return true;
    }
    auto dias = [&](const QString& codigo) {
        const QString d = db.DatosTabla(QStringLiteral("v_ta_cpra_vta"), codigo, QStringLiteral("cantidaddias"),
                                        QStringLiteral("idcond_cpra_vta"))
                              .toString()
                              .trimmed();
        return static_cast<long long>(vb::Val(d));
    };
    // A condition the table does not have has no days to compare: it counts as none.
    const long long diasDocumento = dias(Utilidades::AjustaLargo(condicion, 4));
    QString columna;
    // Each seller column is paired with the column of its condition. The order matters: the first
    // match wins, so a seller who is both the main one and in slot 3 is held to the main
    // condition.
    static const char* const ranuras[][2] = {{"idvendedor", "idcond_cpra_vta"},
                                             {"idvendedor1", "idcond_cpra_vta_vdor1"},
                                             {"idvendedor2", "idcond_cpra_vta_vdor2"},
                                             {"idvendedor3", "idcond_cpra_vta_vdor3"},
                                             {"idvendedor4", "idcond_cpra_vta_vdor4"},
                                             {"idvendedor5", "idcond_cpra_vta_vdor5"}};
    for (const auto& r : ranuras)
        if (Utilidades::ValorCampoTexto(rs.Campo(QString::fromLatin1(r[0]))).trimmed().compare(vendedor, Qt::CaseInsensitive) == 0) {
            columna = QString::fromLatin1(r[1]);
            break;
        }
    // Stays 0 when no slot matches or the slot has no condition, and then a document condition of
    // one day or more is refused.
    long long diasVendedor = 0;
    if (!columna.isEmpty()) {
        const QString suya = Utilidades::ValorCampoTexto(rs.Campo(columna));
        if (!suya.trimmed().isEmpty()) diasVendedor = dias(suya);
    }
    db.CierraRecordset(rs);
    // A seller's 15 days against the document's 30 refuses; equal days pass.
    if (diasVendedor < diasDocumento) {
        dlg::MsgBox(QStringLiteral("La cantidad de dias informados en la condicion de venta, no pueden superar los ") +
                        QString::number(diasVendedor) + QStringLiteral(" dias, segun ficha del cliente"),
                    dlg::vbInformation, QStringLiteral("Aviso al operador"));
        return false;
    }
    return true;
}

// Appends one tab-separated line: time, program name, validated document with its type, and the
// message. A file that cannot be opened is passed over silently.
void CreditoCliente::RegistraEventosVsC(const QString& Mensaje) {
    try {
        // Beside the program while it may be written there, else in the user's data folder.
        QFile archivo(rutas::ArchivoParaEscribir(QStringLiteral("EVENTVSC.LOG")));
        if (!archivo.open(QIODevice::Append | QIODevice::Text)) return;
        // Declared after the file so that it is destroyed first and flushes its text while the
        // file is still open.
        QTextStream salida(&archivo);
        const QChar tab(QLatin1Char('\t'));
        salida << vb::Ahora().toString(QStringLiteral("dd/MM/yy hh:mm")) << tab << identidad::NombreArchivoPrograma() << tab
               << w_.elegido.mComprobanteValidado << QLatin1Char(' ') << w_.elegido.mTipoValidado << tab << Mensaje << QLatin1Char('\n');
    } catch (...) {
        // The event file is a trace: nothing stops for it.
    }
}

// Ties the procedure name to a function of the program. The name, the order of the two arguments
// and the column Importe must match what CreditoExcedido sends and reads.
void RegistraChequesPendientes() {
    // The customer's received cheques still held that are not cleared at the date: due date
    // plus clearing days after it.
    Conexion::RegistraProcedimiento(
        QStringLiteral("kv_rp_chequespendiente"), [](Conexion& c, const QList<ArgumentoProcedimiento>& argumentos) {
            // QList::value gives a default value for a missing argument, so a short list means an
            // empty account or an invalid date and not an access out of range.
            const QString cuenta = argumentos.value(0).valor.toString().trimmed();
            const QDateTime fecha = FechaLeida(argumentos.value(1).valor);
            Recordset filas = c.Execute(QStringLiteral("SELECT IMPORTE, VENCIMIENTO, CLEARING FROM V_CHEQUESENCARTERA "
                                                       "WHERE CUENTAORIGEN = ") +
                                        gDB().SQLValue(cuenta));
            Currency total{};
            bool alguno = false;
            for (; filas.State() == Recordset::adStateOpen && !filas.Eof(); filas.MoveNext()) {
                QDateTime acreditacion = FechaLeida(filas.Campo(QStringLiteral("VENCIMIENTO")));
                // Without a due date there is no clearing date to work out, so the cheque is left
                // out of the total.
                if (!acreditacion.isValid()) continue;
                acreditacion = acreditacion.addDays(static_cast<int>(vb::Val(filas.Campo(QStringLiteral("CLEARING")).toString())));
                // Due on the 10th with 2 clearing days, a cheque clears on the 12th: it counts on
                // the 11th and no longer on the 12th. Without a valid date there is no cut-off and
                // it counts.
                if (fecha.isValid() && acreditacion.date() <= fecha.date()) continue;
                total += Utilidades::ValorMoneda(Utilidades::ValorCampoTexto(filas.Campo(QStringLiteral("IMPORTE"))));
                // Tells "no pending cheque", answered as NULL, from amounts that add up to zero.
                alguno = true;
            }
            // The total becomes a literal in SQL text, where a decimal comma would split it into
            // two columns: "1234,5" goes out as "1234.5".
            return c.Execute(QStringLiteral("SELECT ") + (alguno ? vb::CStr(total).replace(QLatin1Char(','), QLatin1Char('.'))
                                                                 : QStringLiteral("NULL")) +
                             QStringLiteral(" AS Importe"));
        });
}
