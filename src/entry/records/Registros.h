#pragma once
// The record builders the save calls beside the header row: the kind of invoice and whether
// it moves stock, the lots of a line, the closing of a document, the revision of a transport
// note's stock, the rounding row, the customer balance, the deletions of a replaced document,
// reservations, task lines, printing, and the checks of credit and business policy. Those
// whose own subsystem is still to come are the least the save relies on.
#include <QString>

#include "entry/document/ValoresDocumento.h"
#include "platform/Currency.h"
#include "entry/records/ImpresionCpte.h"
#include "entry/records/ClaveAutorizacion.h"

class FlexGrid;
class FuenteGrabacion;

namespace registros {

// The three invoicing kinds of an invoice made from delivery notes, orders or work orders.
void VerTipoFc(FuenteGrabacion& f, bool& FacturacionRemitos, bool& FacturacionPedidos, bool& FacturacionOTS,
               const QString& AP_SucNroLetra);
// Whether the applied delivery note (header "AP_SUCURSAL", "AP_NUMERO", "AP_LETRA") is stored
// as included in delivery trips.
bool RepartoPorRemito(FuenteGrabacion& f);
// Whether an invoice moves stock, from its invoicing kind, the delivery settings and the mode.
void VerSiDescargaStock(FuenteGrabacion& f, bool& DescargaStock, bool FacturacionRemitos, bool FacturacionPedidos,
                        bool FacturacionOTS);
// Stores the statement that finishes a document into the last entry and grows the list.
void finalizaCpte(const QString& SucNroLetra, const QString& TC, ListaDeSentencias& lista);
// Grow, store, grow: the revision mark of a document's stock rows.
void actualizaStockTransporte(const QString& SucNroLetra, const QString& TC, const QString& IdComplemento,
                              ListaDeSentencias& lista);
// The row that brings the two ledger totals together when they differ by less than the
// tolerance, on the side of the smaller total, its account the rounding setting (the granted
// discounts' one when blank) as read: false, the outputs untouched, when they are equal or
// differ by the tolerance or more.
bool CalculaAjusteRedondeo(Currency TotalDebe, Currency TotalHaber, QString& Cuenta, Currency& Importe,
                           QString& DebeHaber, bool DocumentoDebito);
// The customer (and seller) balance of a desk that works against a central server.
void ActualizaAcumulador(FuenteGrabacion& f, ListaDeSentencias& lista, const QString& TC);
// The deletions of the replaced document in front of SqlTemp, each closed by CR LF.
void SqlEliminaCpte(FuenteGrabacion& f, QString& SqlTemp);
// The same deletions one by one, for the runner.
QStringList SentenciasEliminaCpte(FuenteGrabacion& f);

}  // namespace registros
