#include "access/Pasos.h"

#include "access/DB_Dll.h"
#include "access/ManejaError.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/vb/ErrorVB.h"

DecisionPaso DecisionDeRespuesta(int respuesta) {
    if (respuesta == dlg::vbRetry) return DecisionPaso::Reintentar;
    if (respuesta == dlg::vbIgnore) return DecisionPaso::Seguir;
    return DecisionPaso::Salir;
}

namespace {
// The data layer's errors to the handler; the runtime's too, as the data error of that number
// and text, when `conEjecucion`.
PoliticaPasos DeDatos(std::function<DecisionPaso(const ExcepcionBD&)> anteError, bool conEjecucion) {
    return {[anteError = std::move(anteError), conEjecucion] {
        try {
            throw;
        } catch (const ExcepcionBD& e) {
            return anteError(e);
        } catch (const vb::ErrorVB& e) {
            if (!conEjecucion) throw;
            return anteError(ExcepcionBD(ErrorPropio(e.numero, e.descripcion)));
        }
    }};
}
}  // namespace

PoliticaPasos ErroresDeDatos(std::function<DecisionPaso(const ExcepcionBD&)> anteError) {
    return DeDatos(std::move(anteError), false);
}

PoliticaPasos ErroresDeDatosYEjecucion(std::function<DecisionPaso(const ExcepcionBD&)> anteError) {
    return DeDatos(std::move(anteError), true);
}

PoliticaPasos CualquierError(std::function<DecisionPaso(const ErrorPrograma&)> anteError) {
    return {[anteError = std::move(anteError)] {
        try {
            throw;
        } catch (const std::exception& e) {
            return anteError(ErrorDeExcepcion(e));
        }
    }};
}

PoliticaPasos PorRespuesta(std::function<int(const ErrorPrograma&)> respuesta) {
    return ErroresDeDatosYEjecucion(
        [respuesta = std::move(respuesta)](const ExcepcionBD& e) { return DecisionDeRespuesta(respuesta(ErrorDe(e))); });
}

PoliticaPasos CallandoError(long long numero, PoliticaPasos politica) {
    return {[numero, politica = std::move(politica)] {
        try {
            throw;
        } catch (const ExcepcionBD& e) {
            if (e.error.Number == numero) return DecisionPaso::Seguir;
            return politica.anteError();
        } catch (const vb::ErrorVB& e) {
            if (e.numero == numero) return DecisionPaso::Seguir;
            return politica.anteError();
        } catch (...) {
            return politica.anteError();
        }
    }};
}

DecisionPaso CajaDeError(const ErrorPrograma& error, const QString& rutina, bool reintenta) {
    const DecisionPaso d = DecisionDeRespuesta(ManejaError(error, 18, rutina));
    return d == DecisionPaso::Reintentar && !reintenta ? DecisionPaso::Salir : d;
}

ErrorPrograma ErrorDeExcepcion(const std::exception& e) {
    if (const auto* bd = dynamic_cast<const ExcepcionBD*>(&e)) return ErrorDe(*bd);
    if (const auto* v = dynamic_cast<const vb::ErrorVB*>(&e)) return ErrorPrograma{v->numero, v->descripcion, QString()};
    return ErrorPrograma{errbd::kFallaGeneral, QString::fromUtf8(e.what()), QString()};
}

namespace {
// The one loop: `corre(i)` runs step i.
template <typename CorreUno>
bool Recorre(qsizetype cuantos, const CorreUno& corre, const PoliticaPasos& politica) {
    for (qsizetype i = 0; i < cuantos;) {
        try {
            if (!corre(i)) return true;
            ++i;
        } catch (...) {
            switch (politica.anteError()) {
                case DecisionPaso::Reintentar: break;
                case DecisionPaso::Seguir: ++i; break;
                case DecisionPaso::Salir: return false;
            }
        }
    }
    return true;
}
}  // namespace

bool CorrePasos(const QList<std::function<bool()>>& pasos, const PoliticaPasos& politica) {
    return Recorre(pasos.size(), [&](qsizetype i) { return pasos[i](); }, politica);
}

bool CorrePasos(const QList<PasoNombrado>& pasos, const PoliticaPasos& politica) {
    return Recorre(pasos.size(), [&](qsizetype i) { return pasos[i].paso(); }, politica);
}

bool CorrePasosNumerados(int pasos, const std::function<void(int)>& paso, const PoliticaPasos& politica) {
    return Recorre(
        pasos,
        [&](qsizetype i) {
            paso(int(i) + 1);
            return true;
        },
        politica);
}

bool EjecutaPasos(const QList<std::function<bool()>>& pasos,
                  const std::function<DecisionPaso(const ExcepcionBD&)>& anteError) {
    return CorrePasos(pasos, ErroresDeDatos(anteError));
}

bool EjecutaPasosConErroresVB(const QList<std::function<bool()>>& pasos,
                              const std::function<DecisionPaso(const ExcepcionBD&)>& anteError) {
    return CorrePasos(pasos, ErroresDeDatosYEjecucion(anteError));
}
