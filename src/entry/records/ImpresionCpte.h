#pragma once
// After a save: the print of the document and of its counter receipt, its mail, and the
// discount with VAT that the sales ledger entry posts.
#include <QString>
#include <functional>

#include "platform/Currency.h"

class FuenteGrabacion;

namespace registros {

// What the mail after a save reads of the document.
struct CorreoDocumento {
    QString id;      // point of sale, number and letter
    QString cuenta;  // the customer
    bool alta = false;    // a new document
    bool pedido = false;  // the clerk's "Aceptar / enviar e-mail": mailed, a modified document too
    // The type code saved, asked only when a mail may go; asking it renews the flags below,
    // read after it.
    std::function<QString()> tipo;
    const bool& puntoVentaElectronico;
    const bool& cpteElectronico;
};
// Mails a new document (or one the clerk asked to mail) to the customer's contacts: through
// the send window shown first when asked, for an electronic document, else as the send
// window's settings say.
void VerificaMail(const CorreoDocumento& d);

// Prints a saved document whose print switch is on: its print rows prepared, then every copy to
// its type's destination. A print that failed (and said why) leaves the stored row unprinted.
void ImprimeDocumentoGuardado(const QString& TC, const QString& SucNroLetra);

// Prints the saved document when its print switch is on (and the receipt the totals window
// asked for); a fiscal printer's or an electronic point of sale's documents print elsewhere.
void ImprimirCpte(FuenteGrabacion& f, const QString& SucNroLetra, const QString& Sucursal, const QString& Numero,
                  const QString& Letra);

}  // namespace registros

class clsTotales;
namespace registros {
// The document's parts (amounts before VAT, their VAT, internal taxes, perceptions) less the
// fuel-transfer tax and less the total.
Currency fnImpDtoConIVA(const clsTotales& t);
}  // namespace registros
