#include "ui/ModEstilos.h"

#include <QWidget>

void AplicaEstiloFormulario(QWidget* /*formulario*/, bool /*aplanar*/, int /*estilo*/) {
    // Stand-in: the windows keep the platform's theme until the theme settings are read.
}
