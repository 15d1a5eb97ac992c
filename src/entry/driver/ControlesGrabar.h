#pragma once
// The entry window's widgets its save command and the save show in and read: the header frame,
// the print and load toolbars, the progress and message captions, the labels the save fills, and
// the pending loads' widgets. The window's widget struct holds them with the rest.
#include "entry/pending/ControlesPendientes.h"

class QAction;
class QGroupBox;
class QLabel;
class QToolBar;

struct ControlesGrabar : ControlesPendientes {
    // A toolbar's button by its 1-based number (error 35600 out of range), and its checked
    // state as a value 0 / 1.
    static QAction* Boton(QToolBar* barra, int boton);
    static int ValorBoton(QToolBar* barra, int boton);
    static void FijaValorBoton(QToolBar* barra, int boton, int valor);

    QGroupBox* FrmEnc = nullptr;
    QToolBar* TbarImp = nullptr;
    QToolBar* TbrCargaCpte = nullptr;
    QLabel* LblMsj = nullptr;
    QLabel* LblDestinoDefault = nullptr;
    QLabel* lblDescVencimiento = nullptr;
    QLabel* lblDetalle = nullptr;   // progress caption of the save
};
