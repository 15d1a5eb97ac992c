#pragma once
// The entry window's widgets its line entry works on: the three grids with their views and
// editors, the line area's tabs, strips, boxes, labels and check boxes, the lookup and line
// menus. The window's widgets struct (ControlesVentana) derives from it and keeps the rest.
#include <QList>

class BarraEstadoPaneles;
class FlexGrid;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolBar;
class UtilKov;

struct ControlesLineas {
    // The document type and its caption, the line area's tabs, the grids, their views and editors.
    QComboBox* CmbTC = nullptr;
    QLabel* lblTC = nullptr;
    QTabWidget* SSTab1 = nullptr;
    FlexGrid* MSFlexGrid1 = nullptr;
    FlexGrid* MSFlexGrid2 = nullptr;
    FlexGrid* MSFlexGrid3 = nullptr;
    FlexGrid* MSFlexGrid4 = nullptr;
    QTableView* VistaGrid1 = nullptr;
    QTableView* VistaGrid2 = nullptr;
    QTableView* VistaGrid3 = nullptr;
    QLineEdit* TxtEdit = nullptr;
    QLineEdit* txtEdit2 = nullptr;
    QLineEdit* txtEdit3 = nullptr;
    // The lookup kind, the side bar, the status bar and the total.
    QToolBar* TBarTipoConsulta = nullptr;
    QMenu* MenuTipoConsulta = nullptr;
    UtilKov* UtilKov1 = nullptr;
    BarraEstadoPaneles* sbStatusBar = nullptr;
    QLabel* LblTotal = nullptr;
    // The quick bar-code boxes and the line area's check boxes.
    QLabel* LblDescAux = nullptr;
    QLineEdit* TxtAux1 = nullptr;
    QLineEdit* TxtAux2 = nullptr;
    QCheckBox* ChkStockDeposito = nullptr;
    QCheckBox* ChkCodigoBarra = nullptr;
    QCheckBox* ChkMarca = nullptr;
    QCheckBox* ChkUltimosDiez = nullptr;
    QCheckBox* chkDatosImg = nullptr;
    QCheckBox* ChkServiciosExentos = nullptr;
    QCheckBox* ChkInsumosExentos = nullptr;
    QCheckBox* ChkOtrosExentos = nullptr;
    QLabel* PicCalc = nullptr;             // calculator mark beside the quantity and price editors
    QListWidget* List3 = nullptr;          // last sales of the article to the customer
    QLabel* LBLDetalle = nullptr;    // quantity and description of the current article line
    QList<QLabel*> lblStockInfo;     // bar code, brand, presentation or batches, base-unit quantity
    QFrame* FrmCB = nullptr;            // the quick bar-code strip
    QPushButton* CmdCerrarAux = nullptr;
    QAction* mnumaestroart = nullptr;
    FlexGrid* MSFlexGrid5 = nullptr;       // restocking information, inside frmInfoRep
    // Controls the window and its parts build and use; nothing outside reads them.
    QPushButton* cmdRecalComision = nullptr;
    QPushButton* cmdAbrirInfoRep = nullptr;
    QFrame* frmInfoRep = nullptr;
    QAction* Mnu_LeerBalanza = nullptr;
    QAction* MnuUltimosPrecios = nullptr;
    QPushButton* CmdFicha = nullptr;
    QPushButton* CmdPesar = nullptr;
    QAction* MnuFichaStock = nullptr;
    QAction* MnuRelacionadosVenta = nullptr;
    QAction* Mnu_ConfigBalanza = nullptr;
};
