#pragma once
// Stand-ins for the routines of other subsystems that the entry window's start-up calls, each
// the least its callers rely on, until their owners build them: stock, the voucher credit
// note, the batch progress window and the item information window. Each call is written to
// one log that tests read.
#include <QString>
#include <QStringList>

class FrmMvVentas;
class QWidget;

namespace suplentes {

// Calls made, as "Routine(arg|arg|...)", in order.
const QStringList& Llamadas();
void Anota(const QString& rutina, const QStringList& argumentos);

// Stock of an article in a warehouse and unit: the stock balance, the call logged.
void ControlStock(const QString& IdDeposito, const QString& IdArticulo, const QString& Equivalencia, double& Stock);

// The item information window beside the entry window (hidden, of fixed width).
QWidget* frmDatosImagen();
void InicializaDatosImagen(FrmMvVentas& ventana);

// Every stand-in's state back to its start (tests).
void Reinicia();

}  // namespace suplentes
