#pragma once
// A run-time error of the VB runtime's kind (number and description), raised by our own
// platform layers where the program expects VB to raise one; callers catch it where the
// original had an error handler.
#include <QString>
#include <stdexcept>

namespace vb {

class ErrorVB : public std::runtime_error {
public:
    ErrorVB(long long numero, const QString& descripcion)
        : std::runtime_error(descripcion.toStdString()), numero(numero), descripcion(descripcion) {}
    long long numero;
    QString descripcion;
};

// The errors raised by our layers, with the runtime's Spanish texts.
namespace err {
constexpr long long kArgumentoNoValido = 5;
constexpr long long kDesbordamiento = 6;
constexpr long long kSubindice = 9;
constexpr long long kDivisionPorCero = 11;
constexpr long long kTiposNoCoinciden = 13;
constexpr long long kUsoNoValidoDeNull = 94;
constexpr long long kSeRequiereObjeto = 424;
constexpr long long kClaveRepetida = 457;
[[noreturn]] void Lanza(long long numero);
QString Descripcion(long long numero);
}  // namespace err

}  // namespace vb
