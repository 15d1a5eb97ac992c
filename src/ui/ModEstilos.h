#pragma once
// Form themes. Until the theme reader is built this leaves the platform's own look.
class QWidget;

// Applies the configured theme (style -1: the one of the database and user) to a window.
void AplicaEstiloFormulario(QWidget* formulario, bool aplanar = true, int estilo = -1);
