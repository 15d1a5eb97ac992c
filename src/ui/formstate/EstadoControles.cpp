/*
 * Gives the window-state code one way to name, read and set controls and to move a window's
 * placement between pixels and twips. Setters with a limited range check the value first and
 * return false without changing the control. For placements the order is read, correct with
 * MantieneEnPantalla, then apply.
 */
#include "ui/formstate/EstadoControles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include "platform/controles/Controles.h"

namespace estado {

QString NombreGuardado(const QWidget* control) {
    if (!control) return {};
    const int i = controles::Indice(control);
    // A negative index marks a control outside any array, which keeps its plain name.
    return i >= 0 ? control->objectName().trimmed() + QString::number(i) : control->objectName();
}

int ValorCasilla(const QCheckBox* c) {
    switch (c->checkState()) {
        case Qt::Checked: return 1;
        case Qt::PartiallyChecked: return 2;
        default: return 0;
    }
}

bool FijaValorCasilla(QCheckBox* c, int valor) {
    if (valor < 0 || valor > 2) return false;
    if (valor == 2) c->setTristate(true);
    c->setCheckState(valor == 0 ? Qt::Unchecked : valor == 1 ? Qt::Checked : Qt::PartiallyChecked);
    return true;
}

bool FijaListIndex(QComboBox* combo, int indice) {
    // With three entries, -1 to 2 are accepted; an empty list accepts just -1.
    if (indice < -1 || indice >= combo->count()) return false;
    combo->setCurrentIndex(indice);
    return true;
}

void FijaOpcion(QRadioButton* o, bool valor) {
    const bool exclusiva = o->autoExclusive();
    // Qt refuses to uncheck the chosen button of an exclusive group, so exclusivity is lifted for
    // the change and then put back.
    if (!valor) o->setAutoExclusive(false);
    o->setChecked(valor);
    o->setAutoExclusive(exclusiva);
}

Ubicacion UbicacionVentana(const QWidget* v) {
    return {controles::Twips(v->y()), controles::Twips(v->x()), controles::Twips(v->width()), controles::Twips(v->height())};
}

void MantieneEnPantalla(Ubicacion& u, ReglasPantalla reglas) {
    const QSize pantalla = controles::PantallaTwips();
    if (u.left < 0) u.left = 0;
    if (u.left > pantalla.width()) u.left = 0;
    if (u.top < 0) u.top = 0;
    if (u.top > pantalla.height()) u.top = 0;
    if (u.width > pantalla.width()) u.width = pantalla.width();
    if (reglas.limitaAlto && u.height > pantalla.height()) u.height = pantalla.height();
    // The minimum comes last and so wins over the screen limits.
    if (u.width < reglas.minimo) u.width = reglas.minimo;
    if (u.height < reglas.minimo) u.height = reglas.minimo;
}

void AplicaUbicacion(QWidget* v, const Ubicacion& u) {
    v->move(controles::Pixeles(u.left), controles::Pixeles(u.top));
    v->resize(controles::Pixeles(u.width), controles::Pixeles(u.height));
}

}  // namespace estado
