#pragma once
// The customer's standing before a document is accepted: the overdue documents the database
// lists for the account, and the credit limit the save looks at first.
#include <QString>

class FuenteGrabacion;

namespace registros {

// Shows the account's overdue documents (at most ten) when "NoFacturaVencidos" is set; true
// when it showed a list. A list that cannot be read is reported by the data layer and counts
// as overdue while the save is validating, so such a customer is never let through unseen.
bool FiltroCptesVencidos(bool NoFacturaVencidos, bool ValidandoGrabacion, const QString& TC, const QString& Cuenta,
                         const QString& Vendedor, const QString& Condicion);

// First check of the save for invoices, proformas and delivery notes. An exceeded credit is
// refused, passed to the supervisor authorisation, or, after the user agrees, let through with
// the automatic authorisation row in SqlCreditoExcedido (on a server, the server's record of the
// stored document: it runs after the document's header). The negation of the error flag.
bool FiltroCreditoExcedido(FuenteGrabacion& f, QString& SqlCreditoExcedido);

// The overdue-documents procedure the program carries out itself: the account's documents
// that still owe something past their date plus their sale condition's days, oldest first.
void RegistraComprobantesVencidos();

}  // namespace registros
