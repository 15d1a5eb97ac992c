#pragma once
// Focus changes as the original's validation on leaving a box sees them.
#include <Qt>

namespace controles {

// The user left a box (mouse, Tab, Shift+Tab or a shortcut): what runs a box's validation on
// leaving. Another window taking the focus, or the program moving it, is not leaving it.
inline bool SalidaDelUsuario(Qt::FocusReason razon) {
    return razon == Qt::MouseFocusReason || razon == Qt::TabFocusReason || razon == Qt::BacktabFocusReason ||
           razon == Qt::ShortcutFocusReason;
}

}  // namespace controles
