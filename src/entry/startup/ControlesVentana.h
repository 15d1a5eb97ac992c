#pragma once
// The entry window's controls: the widgets it builds (FrmMvVentas_Disposicion.cpp) and shows
// the document in. The window holds one of these; code outside the window reaches them through
// FrmMvVentas::Controles() or the part that owns them.
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include "entry/driver/ControlesGrabar.h"

class BarraEstadoPaneles;
class FlexGrid;
class FrmMvVentas;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolBar;
class UtilKov;

struct ControlesVentana : ControlesGrabar {
    // Gives a menu entry its row's key and handler, and keeps it by row (FrmMvVentas.cpp).
    void ConectaComando(FrmMvVentas& ventana, QAction* entrada);

    // The header: boxes by field, titles and descriptions; frames, grids, bars, labels.
    QList<QLineEdit*> txtfields;
    QList<QLabel*> lblTitulo;
    QList<QLabel*> lblDesc;
    QGroupBox* FrmDetalle = nullptr;
    QGroupBox* FrmObserv = nullptr;
    QTableView* VistaGrid1 = nullptr;
    QToolBar* TBPedidos = nullptr;
    QToolBar* TBarTipoConsulta = nullptr;
    QMenu* MenuTipoConsulta = nullptr;
    BarraEstadoPaneles* sbStatusBar = nullptr;
    QLabel* LblUneg = nullptr;
    QLabel* LblTotal = nullptr;
    QLabel* LblDescPDV = nullptr;
    QLabel* LblDescAux = nullptr;
    QLabel* LblClasificacion = nullptr;
    QLabel* lblAplicacion = nullptr;
    QLabel* LblClase = nullptr;       // name of the price class, beside its box
    QLabel* LblImputacion = nullptr;  // description of the imputation account, beside its box
    QList<QLabel*> lblEncabezadoTAB;
    QLineEdit* TxtAux1 = nullptr;
    QLineEdit* TxtAux2 = nullptr;
    QLineEdit* TxtCliente = nullptr;
    QPushButton* CmdSaldo = nullptr;
    QPushButton* CmdLista = nullptr;
    QCheckBox* ChkStockDeposito = nullptr;
    QCheckBox* ChkCodigoBarra = nullptr;
    QCheckBox* ChkLote = nullptr;
    QCheckBox* ChkMarca = nullptr;
    QCheckBox* ChkUltimosDiez = nullptr;
    QCheckBox* chkDatosImg = nullptr;
    QAction* mnuFacturasTr = nullptr;
    QLabel* PicCalc = nullptr;             // calculator mark beside the quantity and price editors
    QListWidget* List3 = nullptr;          // last sales of the article to the customer
    QLabel* LBLDetalle = nullptr;    // quantity and description of the current article line
    QList<QLabel*> lblStockInfo;     // bar code, brand, presentation or batches, base-unit quantity
    QFrame* FrmCB = nullptr;            // the quick bar-code strip
    QPushButton* CmdCerrarAux = nullptr;
    QAction* mnumaestroart = nullptr;
    FlexGrid* MSFlexGrid5 = nullptr;       // restocking information, inside frmInfoRep
    // Controls the window and its parts build and use; nothing outside reads them.
    QTableView* VistaGrid4 = nullptr;
    QLabel* lblReparto = nullptr;
    QLabel* lblDevoluciones = nullptr;
    QLabel* lblOC = nullptr;
    QPushButton* cmdRecalComision = nullptr;
    QPushButton* cmdAbrirInfoRep = nullptr;
    QFrame* frmInfoRep = nullptr;
    QFrame* PctPercepciones = nullptr;
    QAction* MnuGrabar = nullptr;
    QAction* MnuSalir = nullptr;
    QPushButton* CmdFicha = nullptr;
    QPushButton* CmdPesar = nullptr;
    QAction* MnuFichaStock = nullptr;
    QAction* MnuRelacionadosVenta = nullptr;
    QAction* Mnu_ConfigBalanza = nullptr;
    QAction* MnuComprobante1[3] = {};
    QAction* Mnu_CambiarUnidadNegocio = nullptr;
    QAction* MnuBuscarClientes = nullptr;
    QAction* MnuClienteAfip = nullptr;
    QAction* MnuDetalleDeuda = nullptr;
    QAction* MnuDatosZona = nullptr;
    QHash<QString, QPointer<QAction>> entradasMenu;  // the entries connected, by row
};
