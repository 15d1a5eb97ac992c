#pragma once
// The entry window's widgets the loads of pending documents fill beyond the line entry's (the
// type list, the grids, their editors and the exemption ticks are there): the currency list, the
// trip box and its tick, and the line area's menu entries a load disables. The window's widget
// struct derives from it.
#include "entry/lineas/ControlesLineas.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;

struct ControlesPendientes : ControlesLineas {
    QComboBox* CmbMoneda = nullptr;
    QLineEdit* txtReparto = nullptr;
    QCheckBox* ChkReparto = nullptr;
    QAction* MnuImportar = nullptr;
    QAction* MnuInsertar = nullptr;
    QAction* MnuInsertarBorrador = nullptr;
};
