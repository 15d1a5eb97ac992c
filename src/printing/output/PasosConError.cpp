#include "printing/output/PasosConError.h"

#include "access/DB_Dll.h"
#include "access/ErrorBD.h"
#include "access/ManejaError.h"
#include "access/Pasos.h"
#include "platform/vb/ErrorVB.h"

namespace impresion {

ErrorPrograma ErrorDeExcepcion(const std::exception& e) {
    if (const auto* bd = dynamic_cast<const ExcepcionBD*>(&e)) return ErrorDe(*bd);
    if (const auto* v = dynamic_cast<const vb::ErrorVB*>(&e)) return ErrorPrograma{v->numero, v->descripcion, QString()};
    return ErrorPrograma{errbd::kFallaGeneral, QString::fromUtf8(e.what()), QString()};
}

namespace {
// Runs the step until it passes or the answer is other than Retry.
DecisionPaso Corre(const QString& rutina, const std::function<void()>& paso) {
    for (;;) {
        try {
            paso();
            return DecisionPaso::Seguir;
        } catch (const std::exception& e) {
            const DecisionPaso d = DecisionDeRespuesta(ManejaError(ErrorDeExcepcion(e), 18, rutina));
            if (d != DecisionPaso::Reintentar) return d;
        }
    }
}
}  // namespace

bool Intenta(const QString& rutina, const std::function<void()>& paso) {
    return Corre(rutina, paso) == DecisionPaso::Seguir;
}

bool CorrePasos(const QString& rutina, const QList<std::function<bool()>>& pasos) {
    for (const auto& paso : pasos) {
        bool sigue = true;
        if (!Intenta(rutina, [&] { sigue = paso(); })) return false;
        if (!sigue) return true;
    }
    return true;
}

}  // namespace impresion
