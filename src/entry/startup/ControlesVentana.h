#pragma once
// The entry window's controls: the widgets it builds (FrmMvVentas_Disposicion.cpp) and shows
// the document in. The window holds one of these; code outside the window reaches them through
// FrmMvVentas::Controles() or the part that owns them.
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include "entry/lineas/ControlesLineas.h"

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

// The line entry's widgets are its base (ControlesLineas); the header's, the bars' and the menus' are
// its own.
struct ControlesVentana : ControlesLineas {
    // A toolbar's button by its 1-based number (error 35600 out of range), and its checked
    // state as a value 0 / 1 (FrmMvVentas_Disposicion.cpp).
    static QAction* Boton(QToolBar* barra, int boton);
    static int ValorBoton(QToolBar* barra, int boton);
    static void FijaValorBoton(QToolBar* barra, int boton, int valor);
    // Gives a menu entry its row's key and handler, and keeps it by row (FrmMvVentas.cpp).
    void ConectaComando(FrmMvVentas& ventana, QAction* entrada);

    // The header: boxes by field, titles and descriptions; frames, grids, bars, labels.
    QList<QLineEdit*> txtfields;
    QList<QLabel*> lblTitulo;
    QList<QLabel*> lblDesc;
    QGroupBox* FrmEnc = nullptr;
    QGroupBox* FrmDetalle = nullptr;
    QGroupBox* FrmObserv = nullptr;
    QComboBox* CmbMoneda = nullptr;
    QToolBar* TbarImp = nullptr;
    QToolBar* TbrCargaCpte = nullptr;
    QToolBar* TBPedidos = nullptr;
    QLabel* LblUneg = nullptr;
    QLabel* LblMsj = nullptr;
    QLineEdit* txtReparto = nullptr;
    QLabel* LblDescPDV = nullptr;
    QLabel* LblDestinoDefault = nullptr;
    QLabel* lblDescVencimiento = nullptr;
    QLabel* LblClasificacion = nullptr;
    QLabel* lblAplicacion = nullptr;
    QLabel* LblClase = nullptr;       // name of the price class, beside its box
    QLabel* LblImputacion = nullptr;  // description of the imputation account, beside its box
    QList<QLabel*> lblEncabezadoTAB;
    QLineEdit* TxtCliente = nullptr;
    QPushButton* CmdSaldo = nullptr;
    QPushButton* CmdLista = nullptr;
    QCheckBox* ChkLote = nullptr;
    QCheckBox* ChkReparto = nullptr;
    QAction* mnuFacturasTr = nullptr;
    QLabel* lblDetalle = nullptr;   // progress caption of the save
    // Controls the window and its parts build and use; nothing outside reads them.
    QTableView* VistaGrid4 = nullptr;
    QLabel* lblReparto = nullptr;
    QLabel* lblDevoluciones = nullptr;
    QLabel* lblOC = nullptr;
    QFrame* PctPercepciones = nullptr;
    QAction* MnuImportar = nullptr;
    QAction* MnuInsertar = nullptr;
    QAction* MnuInsertarBorrador = nullptr;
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
