#pragma once
// The article lookup screen hands its selection to the window that opened it. The entry
// window is above this layer: the assembly registers how a form takes the selection.
#include <functional>

class QWidget;

// Takes the lookup screen's selection grid into the form that opened it.
using RecibeBorrador = std::function<void(QWidget* formulario)>;
void RegistraRecibeBorrador(RecibeBorrador recibe);

// Runs the registered receiver for the opening form; nothing when none is registered.
void EnviaBorradorAVentas(QWidget* formulario);
// Lays the shared lookup screen's selection grid out afresh, empty.
void InicializaGrillaBorrador();
