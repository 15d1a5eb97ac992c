#pragma once
// The numbered steps of a routine run under its error handler: an error answered Retry runs
// the failed step again, Ignore goes on with the next step, any other answer leaves the routine.
#include <QString>
#include <exception>
#include <stdexcept>
#include <functional>

#include "access/DB_Dll.h"
#include "access/ErrorBD.h"
#include "access/ManejaError.h"
#include "platform/dialogos/Dialogos.h"

// An error of a routine's own logic, with the number the error box shows (94: a Null read
// where a value must be).
class ErrorRutina : public std::runtime_error {
public:
    ErrorRutina(long long numero, const QString& descripcion)
        : std::runtime_error(descripcion.toStdString()), numero_(numero) {}
    long long Numero() const { return numero_; }

private:
    long long numero_;
};

inline ErrorPrograma ErrorDeRutina(const std::exception& e) {
    const auto* propio = dynamic_cast<const ErrorRutina*>(&e);
    return ErrorPrograma{propio ? propio->Numero() : 13, QString::fromUtf8(e.what()), QStringLiteral("Zelquor")};
}

// Runs steps from `primero`: each call of `paso` runs one step and returns the number of the
// next one, or 0 when the routine is done. `maneja` shows the error and returns the answer.
// False when an answer left the routine in the middle.
inline bool EjecutaPasos(int primero, const std::function<int(int)>& paso,
                         const std::function<int(const ErrorPrograma&)>& maneja) {
    int actual = primero;
    while (actual > 0) {
        try {
            actual = paso(actual);
        } catch (const ExcepcionBD& e) {
            const int r = maneja(ErrorDe(e));
            if (r == dlg::vbRetry) continue;
            if (r != dlg::vbIgnore) return false;
            ++actual;
        } catch (const std::exception& e) {
            const int r = maneja(ErrorDeRutina(e));
            if (r == dlg::vbRetry) continue;
            if (r != dlg::vbIgnore) return false;
            ++actual;
        }
    }
    return true;
}

// The same with the common handler ManejaError under the routine's name.
inline bool EjecutaPasos(int primero, const QString& rutina, const std::function<int(int)>& paso) {
    return EjecutaPasos(primero, paso, [&rutina](const ErrorPrograma& e) { return ManejaError(e, 18, rutina); });
}
