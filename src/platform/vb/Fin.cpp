/*
 * Ends the process through a replaceable handler, otherwise flushing stdio and leaving without
 * running destructors or atexit functions.
 */
#include "platform/vb/Fin.h"

#include <cstdio>
#include <cstdlib>

namespace vb {
namespace {
std::function<void(int)>& Fin() {
    static std::function<void(int)> f;
    return f;
}
}  // namespace

void FinPrograma(int codigo) {
    if (auto& f = Fin()) f(codigo);
    std::fflush(nullptr);
    std::_Exit(codigo);
}

void FijaFinPrograma(std::function<void(int)> fin) { Fin() = std::move(fin); }

}  // namespace vb
