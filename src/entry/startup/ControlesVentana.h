#pragma once
// The entry window's controls: the widgets it builds (FrmMvVentas_Disposicion.cpp) and shows
// the document in. The window holds one of these; code outside the window reaches them through
// FrmMvVentas::Controles() or the part that owns them.
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include "entry/driver/ControlesGrabar.h"

class FrmMvVentas;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolBar;

// Its bases hold the widgets its parts use: the line entry's (ControlesLineas), the pending
// loads' (ControlesPendientes) and the save command's (ControlesGrabar); the header's, the bars'
// and the menus' are its own.
struct ControlesVentana : ControlesGrabar {
    // Gives a menu entry its row's key and handler, and keeps it by row (FrmMvVentas.cpp).
    void ConectaComando(FrmMvVentas& ventana, QAction* entrada);

    // The header: boxes by field, titles and descriptions; frames, grids, bars, labels.
    QList<QLineEdit*> txtfields;
    QList<QLabel*> lblTitulo;
    QList<QLabel*> lblDesc;
    QGroupBox* FrmDetalle = nullptr;
    QGroupBox* FrmObserv = nullptr;
    QToolBar* TBPedidos = nullptr;
    QLabel* LblUneg = nullptr;
    QLabel* LblDescPDV = nullptr;
    QLabel* LblClasificacion = nullptr;
    QLabel* lblAplicacion = nullptr;
    QLabel* LblClase = nullptr;       // name of the price class, beside its box
    QLabel* LblImputacion = nullptr;  // description of the imputation account, beside its box
    QList<QLabel*> lblEncabezadoTAB;
    QLineEdit* TxtCliente = nullptr;
    QPushButton* CmdSaldo = nullptr;
    QPushButton* CmdLista = nullptr;
    QCheckBox* ChkLote = nullptr;
    QAction* mnuFacturasTr = nullptr;
    // Controls the window and its parts build and use; nothing outside reads them.
    QTableView* VistaGrid4 = nullptr;
    QLabel* lblReparto = nullptr;
    QLabel* lblDevoluciones = nullptr;
    QLabel* lblOC = nullptr;
    QFrame* PctPercepciones = nullptr;
    QAction* MnuGrabar = nullptr;
    QAction* MnuSalir = nullptr;
    QAction* MnuComprobante1[3] = {};
    QAction* Mnu_CambiarUnidadNegocio = nullptr;
    QAction* MnuBuscarClientes = nullptr;
    QAction* MnuClienteAfip = nullptr;
    QAction* MnuDetalleDeuda = nullptr;
    QAction* MnuDatosZona = nullptr;
    QHash<QString, QPointer<QAction>> entradasMenu;  // the entries connected, by row
};
