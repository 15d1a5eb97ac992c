#pragma once
// The record builders the save calls beside the header row: the kind of invoice and whether
// it moves stock, the lots of a line, the closing of a document, the revision of a transport
// note's stock, the rounding row, the customer balance, the deletions of a replaced document,
// reservations, task lines, printing, and the checks of credit and business policy. Those
// whose own subsystem is still to come are the least the save relies on.
#include <QString>

#include "entry/save/ValoresDocumento.h"
#include "platform/Currency.h"
#include "entry/records/ImpresionCpte.h"
#include "entry/records/ClaveAutorizacion.h"

class FlexGrid;
class FuenteGrabacion;

namespace registros {

// The three invoicing kinds of an invoice made from delivery notes, orders or work orders.
void VerTipoFc(FuenteGrabacion& f, bool& FacturacionRemitos, bool& FacturacionPedidos, bool& FacturacionOTS,
               const QString& AP_SucNroLetra);
// Whether an invoice moves stock.
void VerSiDescargaStock(FuenteGrabacion& f, bool& DescargaStock, bool FacturacionRemitos, bool FacturacionPedidos,
                        bool FacturacionOTS);
// The distinct lots of a row in order of first appearance with their summed quantities,
// each list "|" + item + "|" ...; both empty when the row carries no lot marks.
void AgrupaLotesLinea(FlexGrid* Grilla, QString& Lotes, QString& Cantidades, int Fila);
// Stores the statement that finishes a document into the last entry and grows the list.
void finalizaCpte(const QString& SucNroLetra, const QString& TC, ListaDeSentencias& lista);
// Grow, store, grow: the revision mark of a document's stock rows.
void actualizaStockTransporte(const QString& SucNroLetra, const QString& TC, const QString& IdComplemento,
                              ListaDeSentencias& lista);
// The row that brings the two ledger totals together when they differ by less than the
// tolerance: false when they are equal or differ by the tolerance or more.
bool CalculaAjusteRedondeo(Currency TotalDebe, Currency TotalHaber, QString& Cuenta, Currency& Importe,
                           QString& DebeHaber, bool DocumentoDebito);
// The customer (and seller) balance of a desk that works against a central server.
void ActualizaAcumulador(FuenteGrabacion& f, ListaDeSentencias& lista, const QString& TC);
// The deletions of the replaced document in front of SqlTemp, each closed by CR LF.
void SqlEliminaCpte(FuenteGrabacion& f, QString& SqlTemp);
// The same deletions one by one, for the runner.
QStringList SentenciasEliminaCpte(FuenteGrabacion& f);
// Reservations of stock: none yet.
void GeneraReservas(ListaDeSentencias& lista, const QString& TC, const QString& SucNroLetra, const QString& AP_TC,
                    const QString& AP_SucNroLetra);
// Task lines cannot be saved yet: false, with the reason, when the task grid holds one.
bool Actualiza_Tareas(FuenteGrabacion& f, ListaDeSentencias& lista, QString& Mensaje);
// Credit limit: passes, with no authorisation request.
bool FiltroCreditoExcedido(FuenteGrabacion& f, QString& SqlCreditoExcedido);
// The debit note's conciliation with a pending supplier credit note cannot be made yet: false.
bool ConciliaNotaNCPE(FuenteGrabacion& f, ListaDeSentencias& lista, QString& Mensaje);
// The texts of the refusals above.
QString TextoTareasPendiente();
QString TextoConciliacionPendiente();

}  // namespace registros
