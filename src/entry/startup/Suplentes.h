#pragma once
// Stand-ins for the routines of other subsystems that the entry window's start-up calls, each
// the least its callers rely on, until their owners build them: the document copy and its
// header record, stock, the voucher credit note, the batch progress window and the item
// information window. Each call is written to one log that tests read.
#include <QString>
#include <QStringList>

class FlexGrid;
class FrmMvVentas;
class QWidget;

// The header record a document copy hands back: column names and their texts.
struct RegistroCabecera {
    QStringList campos;
    QStringList valores;
};

namespace suplentes {

// Calls made, as "Routine(arg|arg|...)", in order.
const QStringList& Llamadas();
void Anota(const QString& rutina, const QStringList& argumentos);

// The copy of a stored document into the grids. It only finds the document's header row in
// V_MV_CPTE (type and key) and hands it back in LrcsCpte; no line is copied. False when the
// document does not exist.
bool AsignarDatosComprobante(const QString& TC, const QString& SucNroLetra, const QString& IdComplemento,
                             FlexGrid* MSFlexGrid1, FlexGrid* MSFlexGrid2, FlexGrid* MSFlexGrid3, bool Inicializar,
                             RegistroCabecera* LrcsCpte, bool Compras, const QString& Proveedor, int IdRepartoRM,
                             bool ConvertirMoneda, const QString& WhrTareas, const QString& CpteDestino,
                             const QString& LetraDestino, bool EsModificacion, const QString& WhrInsumos);

// Stock of an article in a warehouse and unit: the stock balance, the call logged.
void ControlStock(const QString& IdDeposito, const QString& IdArticulo, const QString& Equivalencia, double& Stock);

void CargaBonosRecepcionados(FrmMvVentas& ventana);

// The item information window beside the entry window (hidden, of fixed width).
QWidget* frmDatosImagen();
void InicializaDatosImagen(FrmMvVentas& ventana);

// The change-of-user window: the user stays who it was.
void Frm_LoginV();

// Every stand-in's state back to its start (tests).
void Reinicia();

}  // namespace suplentes
