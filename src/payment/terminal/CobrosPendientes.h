#pragma once
// Card-terminal charges the terminal approved for a document that is not stored yet. They stay
// with the document until it is stored: a later save reuses them instead of charging the card
// again, and abandoning the document cancels them on the terminal. Once stored they are the
// document's, until it is annulled afterwards (its electronic authorisation refused): then
// they are cancelled on the terminal too. Each approval is also written to a journal of the
// user's data folder until its document is stored or the charge cancelled, so a desk that ends
// in between (a crash, a kill) offers it again at the next start.
#include <QList>
#include <QString>

#include "platform/Currency.h"

struct CobroPendiente {
    QString codigoMedio;       // payment means of the line
    Currency importePedido;    // the line's amount when it was charged
    Currency importeCobrado;   // what the terminal charged (surcharge included)
    QString observacion, cuotas, pagoId, idOrden, terminal;
    QString claveIdempotencia;  // the key the order was created with
    bool usado = false;         // a line of the running save command holds it
};

class CobrosPendientes {
public:
    // An approval, held by the line that asked for it.
    void Agrega(const CobroPendiente& cobro);
    // The first charge no line holds of that means whose amount (asked or charged) is the
    // line's; it becomes held. Null when there is none.
    const CobroPendiente* Reutiliza(const QString& codigoMedio, Currency importe);
    // A new save command: no line holds any charge yet, and the charges of a document stored
    // before are no longer this window's.
    void Libera();
    bool HayUsados() const;
    bool Vacio() const { return cobros_.isEmpty(); }
    const QList<CobroPendiente>& Cobros() const { return cobros_; }

    // The statements of the document's audit rows that tie the charges its lines hold to it,
    // for the save to run in its own transaction: once it commits, a restart knows them stored.
    QStringList SentenciasGrabacion(const QString& tc, const QString& idComprobante) const;
    // The document was stored: the charges its lines hold belong to it now; any other one would
    // be a charge without its document and is cancelled.
    void Guardado(const QString& tc, const QString& idComprobante);
    // The document stored last was annulled afterwards: the charges it holds are cancelled on
    // the terminal, with a message either way. Another document's key cancels nothing.
    void Anulado(const QString& tc, const QString& idComprobante);
    // The save stopped after a charge: the clerk is told that it stays with the document.
    void AvisaPendientes() const;
    // The document is abandoned: every charge is cancelled on the terminal, with a message
    // either way.
    void Cancela(const QString& tc, const QString& idComprobante);
    // At start: the charges the journal holds (approved, their document never stored) are
    // this window's again, offered to the next save and cancelled if it is abandoned; one a
    // stored document's save already took leaves the journal. Once a run; the number taken.
    int RecuperaAnotados();

private:
    QList<CobroPendiente> cobros_;
    // The charges of the document stored last, and its key.
    QList<CobroPendiente> guardados_;
    QString tcGuardado_, idGuardado_;
};

// The journal's file (in the data folder).
QString RutaCobrosAnotados();
// The next start may take the journal again (tests start the desk more than once).
void ReiniciaCobrosAnotados();

// The text a clerk reads for a charge: "Pago <id>, $ <amount>".
QString DescribeCobro(const CobroPendiente& cobro);
