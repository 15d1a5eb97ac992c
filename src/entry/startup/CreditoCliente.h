#pragma once
// The credit checks of the entry window's customer, one object per window: the account's and
// the seller's credit limit against the balance, the uncleared cheques and the current
// document; the seller's sale-condition days; the event file of the sales desk. The balance
// found is kept in the document's state until the customer changes.
#include <QString>

class FrmMvVentas;

class CreditoCliente {
public:
    explicit CreditoCliente(FrmMvVentas& ventana) : w_(ventana) {}
    CreditoCliente(const CreditoCliente&) = delete;
    CreditoCliente& operator=(const CreditoCliente&) = delete;

    // True when the customer's exposure blocks the document (now or since an earlier report).
    bool CreditoExcedido(const QString& Cuenta);
    // False, after its message, when the sale condition has more days than the seller's.
    bool CondicionVendedorValido();
    void RegistraEventosVsC(const QString& Mensaje);
    // The customer's balance is to be read again; the credit exception found with it goes too.
    void ReiniciaSaldoCliente();

private:
    FrmMvVentas& w_;
};
