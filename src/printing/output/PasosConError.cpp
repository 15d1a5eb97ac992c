/*
 * Ties the step runner to the common error box, and runs a lone statement as a one-step list under
 * that same policy.
 */
#include "printing/output/PasosConError.h"

namespace impresion {

PoliticaPasos Politica(const QString& rutina) {
    // Captured by value because the returned policy outlives the argument.
    return CualquierError([rutina](const ErrorPrograma& e) { return CajaDeError(e, rutina); });
}

bool Intenta(const QString& rutina, const std::function<void()>& paso) {
    return CorrePasos(QList<std::function<bool()>>{[&paso] {
                          paso();
                          return true;
                      }},
                      Politica(rutina));
}

}  // namespace impresion
