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
// Keeps a placement on the screen: an edge below 0 or beyond the screen goes to 0, a width
// beyond it becomes its width; the machine's file also limits the height to the screen, the
// per-user values give a window at least `minimo` twips each way.
struct ReglasPantalla {
    bool limitaAlto = false;
    int minimo = 0;
};
void MantieneEnPantalla(Ubicacion& u, ReglasPantalla reglas);
void AplicaUbicacion(QWidget* ventana, const Ubicacion& u);

}  // namespace estado
