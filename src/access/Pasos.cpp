#include "access/Pasos.h"

#include "platform/dialogos/Dialogos.h"
#include "platform/vb/ErrorVB.h"

DecisionPaso DecisionDeRespuesta(int respuesta) {
    if (respuesta == dlg::vbRetry) return DecisionPaso::Reintentar;
    if (respuesta == dlg::vbIgnore) return DecisionPaso::Seguir;
    return DecisionPaso::Salir;
}

bool EjecutaPasos(const QList<std::function<bool()>>& pasos,
                  const std::function<DecisionPaso(const ExcepcionBD&)>& anteError) {
    for (qsizetype i = 0; i < pasos.size();) {
        try {
            if (!pasos[i]()) return true;
            ++i;
        } catch (const ExcepcionBD& e) {
            switch (anteError(e)) {
                case DecisionPaso::Reintentar: break;
                case DecisionPaso::Seguir: ++i; break;
                case DecisionPaso::Salir: return false;
            }
        }
    }
    return true;
}

bool EjecutaPasosConErroresVB(const QList<std::function<bool()>>& pasos,
                              const std::function<DecisionPaso(const ExcepcionBD&)>& anteError) {
    QList<std::function<bool()>> envueltos;
    envueltos.reserve(pasos.size());
    for (const auto& paso : pasos)
        envueltos << [&paso] {
            try {
                return paso();
            } catch (const vb::ErrorVB& e) {
                throw ExcepcionBD(ErrorPropio(e.numero, e.descripcion));
            }
        };
    return EjecutaPasos(envueltos, anteError);
}
