#pragma once
// The header row of a saved document in V_MV_CPTE and the statements that follow it: the
// advance invoice consumed, the trips the document is tied to, the automatic invoicing's
// subscription and the closing of the source order. Everything goes to the save's list.
#include <QString>

#include "entry/document/ValoresDocumento.h"
#include "platform/Currency.h"

class FuenteGrabacion;

// The file name of the suite's automatic invoicing program (letter case ignored).
QString& ProgramaFacturacionAutomatica();
// The save's program-wide state back to program start.
void ReiniciaGrabacion();

// The receipt's call (LlamadaRecibo) writes its own header row and leaves out the trip typed
// in the header and the subscription, which the document's call wrote already.
void ActualizaDetalleComprobante(FuenteGrabacion& f, ListaDeSentencias& lista, const QString& TC,
                                 const QString& SucNroLetra, const QString& CondIVA, const QString& CondVta,
                                 const QString& AP_SucNroLetra, QString AP_TC, Currency Cotiza, bool DescargaStock,
                                 bool EnComodato, bool LlamadaRecibo = false);
