#pragma once
// The input box in password mode: what is typed is hidden on screen. In tests it is answered
// and recorded as any input box of the seam.
#include <QString>

namespace dlg {

// Empty text when cancelled.
QString InputBoxClave(const QString& mensaje, const QString& titulo = QString());

}  // namespace dlg
