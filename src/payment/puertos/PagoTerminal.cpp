/*
 * Keeps the registered maker of the card-terminal component in one function-local static, and
 * gives the program's component an initialisation that stores its settings and an order query that
 * does nothing.
 */
#include "payment/puertos/PagoTerminal.h"

#include "payment/terminal/PagoTerminalPrograma.h"

namespace {
FabricaPagoTerminal& Fabrica() {
    static FabricaPagoTerminal f;
    return f;
}
}  // namespace

void RegistraPagoTerminal(FabricaPagoTerminal fabrica) { Fabrica() = std::move(fabrica); }

const FabricaPagoTerminal& FabricaRegistradaPagoTerminal() { return Fabrica(); }

void PagoTerminalPrograma::IniciaComponente(const QString& token, const QString& terminales) {
    token_ = token;
    terminales_ = terminales;
    inicializado_ = true;
}

void PagoTerminalPrograma::ConsultaOrden(const QString& /*idOrden*/) {}
