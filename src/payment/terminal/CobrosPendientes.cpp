/*
 * Follows each approved charge through three places: the lists in memory, the journal file and the
 * audit rows in the database. A save starts with Libera, its lines take charges through Reutiliza
 * or Agrega, SentenciasGrabacion ties them to the document inside the transaction, and Guardado
 * settles them after the commit. Cancelling goes through CancelaUno, which leaves in the journal
 * what the terminal did not cancel. At start RecuperaAnotados reads the journal and uses the audit
 * rows to tell stored charges from pending ones.
 */
#include "payment/terminal/CobrosPendientes.h"

#include <QJsonObject>
#include <utility>

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "payment/terminal/ModPagoPoint.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/DiarioLocal.h"
#include "routines/ModConsultas.h"
#include "routines/ModFormatos.h"

namespace {
const QString kTitulo = QStringLiteral("Atencion");

// One journal for the whole process, shared by every CobrosPendientes object.
DiarioLocal& Diario() {
    static DiarioLocal d(QStringLiteral("cobros-pendientes.json"));
    return d;
}
// Held per process and not per object, so a second window does not take the same journaled charges
// again.
bool& Recuperados() {
    static bool r = false;
    return r;
}
// The order id names a charge; the payment id stands in when the order id is blank. Writing,
// removing and comparing must all use this key, or an entry would never be found again.
QString Clave(const CobroPendiente& c) { return c.idOrden.trimmed().isEmpty() ? c.pagoId.trimmed() : c.idOrden.trimmed(); }

void Anota(const CobroPendiente& c) {
    // Amounts are written as text so that they do not pass through a JSON floating-point number.
    // The usado mark is left out: a charge read back starts with no line holding it.
    const QJsonObject o{{QStringLiteral("codigoMedio"), c.codigoMedio},
                        {QStringLiteral("importePedido"), c.importePedido.ToString()},
                        {QStringLiteral("importeCobrado"), c.importeCobrado.ToString()},
                        {QStringLiteral("observacion"), c.observacion},
                        {QStringLiteral("cuotas"), c.cuotas},
                        {QStringLiteral("pagoId"), c.pagoId},
                        {QStringLiteral("idOrden"), c.idOrden},
                        {QStringLiteral("terminal"), c.terminal},
                        {QStringLiteral("claveIdempotencia"), c.claveIdempotencia}};
    // A failed write does not undo the approval. The clerk is warned, and the charge still goes on
    // in memory.
    if (!Diario().Anota(Clave(c), o))
        dlg::MsgBox(QStringLiteral("No se pudo anotar el cobro aprobado (") + DescribeCobro(c) + QStringLiteral(") en ") +
                        Diario().Ruta() + QStringLiteral(": si el programa se cierra antes de grabar el comprobante, anúlelo desde "
                                                         "Mercado Pago."),
                    dlg::vbExclamation, kTitulo);
}

CobroPendiente DeAnotacion(const QJsonObject& o) {
    CobroPendiente c;
    const auto t = [&](const char* k) { return o.value(QString::fromLatin1(k)).toString(); };
    // A missing member reads as empty text, and an amount that cannot be read becomes the default
    // Currency, so a damaged entry still gives a charge.
    c.codigoMedio = t("codigoMedio");
    c.importePedido = Currency::DesdeTexto(t("importePedido")).value_or(Currency());
    c.importeCobrado = Currency::DesdeTexto(t("importeCobrado")).value_or(Currency());
    c.observacion = t("observacion");
    c.cuotas = t("cuotas");
    c.pagoId = t("pagoId");
    c.idOrden = t("idOrden");
    c.terminal = t("terminal");
    c.claveIdempotencia = t("claveIdempotencia");
    return c;
}

// The document's audit row its save writes for each charge it takes, in its own transaction.
QString EventoGrabado(const CobroPendiente& c) {
    // Grabado looks for exactly this beginning followed by the text of DescribeCobro. Changing the
    // words in one place only would make stored charges look pending at the next start.
    return QStringLiteral("cobro grabado con el comprobante (") + DescribeCobro(c) + QLatin1Char(')');
}

// Whether a stored document already holds the charge: its save's row for it committed.
bool Grabado(const CobroPendiente& c) {
    // Without a payment id the search text would name no particular charge, so the answer is that
    // it is not stored.
    if (c.pagoId.trimmed().isEmpty()) return false;
    // The comma closes the id: without it, payment 12 would also match the row of payment 123.
    const QString inicio = TextoEventoPoint(QStringLiteral("cobro grabado con el comprobante (Pago ") + c.pagoId + QLatin1Char(','));
    DB_Dll& db = gDB();
    QString sql = QStringLiteral("SELECT COUNT(*) AS N FROM V_MV_CPTEACCIONES WHERE SYSTEMUSER LIKE ") +
                  db.SQLValue(EscapaComodinesLike(inicio) + QLatin1Char('%'));
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    // A query that did not open or gave no row counts as not stored, so the charge is kept and
    // offered again.
    const bool grabado = rs.State() == Recordset::adStateOpen && !rs.Eof() && rs.Campo(0).toInt() > 0;
    db.CierraRecordset(rs);
    return grabado;
}

bool MismoCodigo(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

// Cancels one charge on the terminal and says how it went; the audit keeps the outcome too.
void CancelaUno(const CobroPendiente& c, const QString& tc, const QString& idComprobante, const QString& motivo) {
    const bool anulado = CancelaCobroPoint(c.terminal, c.idOrden);
    // One the terminal did not cancel stays journaled: the next start offers it again.
    if (anulado) Diario().Quita(Clave(c));
    const QString texto = anulado ? QStringLiteral("Se anuló el cobro con Mercado Pago Point (") + DescribeCobro(c) +
                                        QStringLiteral(") ") + motivo + QLatin1Char('.')
                                  : QStringLiteral("No se pudo anular el cobro con Mercado Pago Point (") + DescribeCobro(c) +
                                        QStringLiteral(") ") + motivo + QStringLiteral(". Anúlelo desde Mercado Pago.");
    try {
        dlg::MsgBox(texto, anulado ? dlg::vbInformation : dlg::vbExclamation, kTitulo);
        RegistraEventoPoint(tc, idComprobante, texto, c.codigoMedio, !anulado);
    } catch (...) {
        // The message and the audit row never keep the others from being cancelled.
    }
}
}  // namespace

QString DescribeCobro(const CobroPendiente& c) {
    return QStringLiteral("Pago ") + c.pagoId + QStringLiteral(", $ ") + FmtMoneda(c.importeCobrado, 2, true);
}

void CobrosPendientes::Agrega(const CobroPendiente& cobro) {
    CobroPendiente c = cobro;
    // The line that asked for the charge holds it from the start; otherwise Reutiliza could hand
    // it to another line of the same save.
    c.usado = true;
    Anota(c);
    cobros_.append(c);
}

QString RutaCobrosAnotados() { return Diario().Ruta(); }
void ReiniciaCobrosAnotados() { Recuperados() = false; }

int CobrosPendientes::RecuperaAnotados() {
    // The mark is set before reading, so a journal that cannot be read is reported once and not
    // tried again in this run.
    if (std::exchange(Recuperados(), true)) return 0;
    const auto entradas = Diario().Entradas();
    // No value means the journal could not be read. An empty journal is a list without entries and
    // ends below with 0 and no message.
    if (!entradas) {
        dlg::MsgBox(QStringLiteral("No se puede leer el registro de cobros aprobados ") + Diario().Ruta() +
                        QStringLiteral(". Revise en Mercado Pago los cobros sin comprobante."),
                    dlg::vbCritical, kTitulo);
        return 0;
    }
    QString lista;
    int n = 0;
    for (const QJsonObject& o : *entradas) {
        CobroPendiente c = DeAnotacion(o);
        bool ya = false;
        // A charge this object already has, by key, is not added twice.
        for (const CobroPendiente& x : cobros_) ya |= Clave(x) == Clave(c);
        if (ya) continue;
        // The desk ended after its document was stored and before the journal heard of it.
        if (Grabado(c)) {
            Diario().Quita(Clave(c));
            continue;
        }
        cobros_.append(c);
        lista += QStringLiteral("\r\n") + DescribeCobro(c);
        ++n;
    }
    if (n > 0)
        dlg::MsgBox(QStringLiteral("El programa se cerró sin grabar el comprobante de un cobro aprobado con Mercado Pago Point. "
                                   "Se usará al grabar el próximo comprobante por ese importe, sin cobrar otra vez; si abandona "
                                   "el comprobante se anulará.") +
                        lista,
                    dlg::vbExclamation, kTitulo);
    return n;
}

const CobroPendiente* CobrosPendientes::Reutiliza(const QString& codigoMedio, Currency importe) {
    for (CobroPendiente& c : cobros_) {
        if (c.usado || !MismoCodigo(c.codigoMedio, codigoMedio)) continue;
        // Either amount will do: a line of 1000 charged as 1100 with its surcharge is found by
        // 1000 and by 1100.
        if (c.importePedido != importe && c.importeCobrado != importe) continue;
        c.usado = true;
        // Points into cobros_, so the caller must use it before the list changes.
        return &c;
    }
    return nullptr;
}

// To be called once the lines have taken their charges and before Guardado, which empties cobros_.
QStringList CobrosPendientes::SentenciasGrabacion(const QString& tc, const QString& idComprobante) const {
    QStringList s;
    for (const CobroPendiente& c : cobros_) {
        if (!c.usado) continue;
        try {
            const QString fila = SentenciaEventoPoint(tc, idComprobante, EventoGrabado(c), c.codigoMedio);
            if (!fila.isEmpty()) s << fila;
        } catch (...) {
            // Without its row the charge is offered again after a crash, never lost.
        }
    }
    return s;
}

void CobrosPendientes::Libera() {
    // The charges of a save that stopped stay in the list and become free here. Without this,
    // Reutiliza would skip them and the card would be charged again.
    for (CobroPendiente& c : cobros_) c.usado = false;
    guardados_.clear();
    tcGuardado_.clear();
    idGuardado_.clear();
}

bool CobrosPendientes::HayUsados() const {
    for (const CobroPendiente& c : cobros_)
        if (c.usado) return true;
    return false;
}

void CobrosPendientes::Guardado(const QString& tc, const QString& idComprobante) {
    // The list is emptied before any message is shown, so nothing that runs meanwhile finds these
    // charges still pending.
    const QList<CobroPendiente> cobros = std::exchange(cobros_, {});
    guardados_.clear();
    tcGuardado_ = tc.trimmed();
    idGuardado_ = idComprobante.trimmed();
    for (const CobroPendiente& c : cobros) {
        if (c.usado) {
            // Stored with its document: it needs no journal any more.
            Diario().Quita(Clave(c));
            guardados_.append(c);
        } else CancelaUno(c, tc, idComprobante, QStringLiteral("que el comprobante grabado no usó"));
    }
}

void CobrosPendientes::Anulado(const QString& tc, const QString& idComprobante) {
    // The document type is compared without regard to letter case, the id exactly apart from outer
    // spaces.
    if (!MismoCodigo(tc, tcGuardado_) || idComprobante.trimmed() != idGuardado_) return;
    // Taken first: a charge is cancelled once, whatever the terminal answers.
    const QList<CobroPendiente> cobros = std::exchange(guardados_, {});
    for (const CobroPendiente& c : cobros) CancelaUno(c, tc, idComprobante, QStringLiteral("del comprobante anulado"));
}

void CobrosPendientes::AvisaPendientes() const {
    QString lista;
    // Charges that no line took, such as recovered ones, are not mentioned here.
    for (const CobroPendiente& c : cobros_)
        if (c.usado) lista += QStringLiteral("\r\n") + DescribeCobro(c);
    if (lista.isEmpty()) return;
    dlg::MsgBox(QStringLiteral("El comprobante no se grabó. El cobro aprobado con Mercado Pago Point queda pendiente para "
                               "este comprobante y se usará al grabarlo de nuevo, sin cobrar otra vez; si abandona el "
                               "comprobante se anulará.") +
                    lista,
                dlg::vbExclamation, kTitulo);
}

void CobrosPendientes::Cancela(const QString& tc, const QString& idComprobante) {
    // A charge the terminal does not cancel leaves this object all the same; only the journal
    // still has it.
    const QList<CobroPendiente> cobros = std::exchange(cobros_, {});
    for (const CobroPendiente& c : cobros) CancelaUno(c, tc, idComprobante, QStringLiteral("del comprobante abandonado"));
}
