#pragma once
// Ending the program at once (VB's End): no window closes its work first.
// Tests replace the ending so they can watch it happen.
#include <functional>

namespace vb {

[[noreturn]] void FinPrograma(int codigo = 0);
// Replaces what FinPrograma does; the replacement must not return (tests throw).
void FijaFinPrograma(std::function<void(int)> fin);

}  // namespace vb
