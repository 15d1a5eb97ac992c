#pragma once
// What the window-state routines share: a control's stored name, the values of the simple
// controls as the original read and wrote them, and the window's placement in twips.
#include <QString>

class QCheckBox;
class QComboBox;
class QRadioButton;
class QWidget;

namespace estado {

// The control's name; an element of a control array adds its index (txtFields3).
QString NombreGuardado(const QWidget* control);

// A check box's state as 0 clear, 1 checked, 2 grey; false when the value is none of them.
int ValorCasilla(const QCheckBox* casilla);
bool FijaValorCasilla(QCheckBox* casilla, int valor);
// The chosen entry, -1 for none; false when the list has no such entry.
bool FijaListIndex(QComboBox* combo, int indice);

// An option button set on or off, as the original sets its Value: off even when it is the
// one chosen of its group.
void FijaOpcion(QRadioButton* opcion, bool valor);

// The window's placement in twips.
struct Ubicacion {
    int top = 0;
    int left = 0;
    int width = 0;
    int height = 0;
};
Ubicacion UbicacionVentana(const QWidget* ventana);
void AplicaUbicacion(QWidget* ventana, const Ubicacion& u);

}  // namespace estado
