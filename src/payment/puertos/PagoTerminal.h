#pragma once
// The card-terminal component the charge routines drive besides the provider's web API:
// initialised with the provider token and the cash box's terminals, asked for the amount
// paid of an order. The program's implementation is registered at start-up; tests put
// their own.
#include <QString>
#include <functional>
#include <memory>

class PagoTerminal {
public:
    virtual ~PagoTerminal() = default;
    virtual bool Inicializado() const = 0;
    virtual void IniciaComponente(const QString& token, const QString& terminales) = 0;
    // May throw; the caller ignores its failures.
    virtual void ConsultaOrden(const QString& idOrden) = 0;
    virtual double ImportePagado() const = 0;
};

using FabricaPagoTerminal = std::function<std::unique_ptr<PagoTerminal>()>;
void RegistraPagoTerminal(FabricaPagoTerminal fabrica);
// The registered maker, or none.
const FabricaPagoTerminal& FabricaRegistradaPagoTerminal();
