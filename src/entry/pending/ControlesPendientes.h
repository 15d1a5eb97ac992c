#pragma once
// The entry window's widgets the loads of pending documents fill: the type and currency lists,
// the three line grids and their editors, the exemption ticks, the trip box and the line
// area's menu entries a load disables. The window's widget struct holds them with the rest.
class FlexGrid;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;
class UtilKov;

struct ControlesPendientes {
    QComboBox* CmbTC = nullptr;
    QComboBox* CmbMoneda = nullptr;
    QTabWidget* SSTab1 = nullptr;
    FlexGrid* MSFlexGrid1 = nullptr;
    FlexGrid* MSFlexGrid2 = nullptr;
    FlexGrid* MSFlexGrid3 = nullptr;
    FlexGrid* MSFlexGrid4 = nullptr;
    QTableView* VistaGrid2 = nullptr;
    QTableView* VistaGrid3 = nullptr;
    QLineEdit* TxtEdit = nullptr;
    QLineEdit* txtEdit2 = nullptr;
    QLineEdit* txtEdit3 = nullptr;
    UtilKov* UtilKov1 = nullptr;
    QLabel* lblTC = nullptr;
    QLineEdit* txtReparto = nullptr;
    QCheckBox* ChkReparto = nullptr;
    QCheckBox* ChkServiciosExentos = nullptr;
    QCheckBox* ChkInsumosExentos = nullptr;
    QCheckBox* ChkOtrosExentos = nullptr;
    QAction* MnuImportar = nullptr;
    QAction* MnuInsertar = nullptr;
    QAction* MnuInsertarBorrador = nullptr;
    QAction* Mnu_LeerBalanza = nullptr;
    QAction* MnuUltimosPrecios = nullptr;};
