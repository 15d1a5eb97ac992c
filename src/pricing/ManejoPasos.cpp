#include "pricing/ManejoPasos.h"

#include "access/ErrorBD.h"
#include "access/ManejaError.h"
#include "access/Pasos.h"
#include "platform/utilidades/Identidad.h"
#include "platform/vb/ErrorVB.h"

namespace precios {

ErrorPrograma ErrorDeExcepcion(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const vb::ErrorVB& x) {
        return {x.numero, x.descripcion, identidad::NombreProyecto()};
    } catch (const ExcepcionBD& x) {
        return {x.error.Number, x.error.Description, x.error.Source};
    } catch (const std::exception& x) {
        return {vb::err::kArgumentoNoValido, QString::fromUtf8(x.what()), identidad::NombreProyecto()};
    }
}

EjecutorPasos EjecutorConManejo(const QString& rutina, std::function<bool(long long, int&)> especial) {
    return [rutina, especial](const QList<Paso>& pasos) {
        for (int i = 0; i < pasos.size();) {
            try {
                pasos[i]();
                ++i;
            } catch (...) {
                const ErrorPrograma e = ErrorDeExcepcion(std::current_exception());
                int salto = 0;
                if (especial && especial(e.numero, salto)) {
                    i += salto;
                    continue;
                }
                const DecisionPaso d = DecisionDeRespuesta(ManejaError(e, 18, rutina));
                if (d == DecisionPaso::Salir) return;
                if (d == DecisionPaso::Seguir) ++i;
            }
        }
    };
}

}  // namespace precios
