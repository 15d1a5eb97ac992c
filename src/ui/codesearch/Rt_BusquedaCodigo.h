#pragma once
// Opens the code-search control over a field as the user starts typing a code in it, and keeps
// its search in step with the field while it is open. Hosts call it on every key release of
// their coded fields, after copying the connection text and the field's text into the control.
#include <QString>

class BusquedaCodigo;
class QLineEdit;

// Placement "0": over the field wherever it sits in the control's container; "1": by the
// field's own position; anything else: the container's top left corner.
void ActivaBusquedaCodigo(BusquedaCodigo* Control, QLineEdit* Campo, int& KeyCode, const QString& Ubicacion = QStringLiteral("0"));
