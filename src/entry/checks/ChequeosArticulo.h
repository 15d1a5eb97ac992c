#pragma once
// The entry window's routines that put an article's record, a code's quantity or amount, its
// size variants and lots into the current row of the article grid, and the checks of an article
// against the document (price list, applied order, stock excess). They work on the window seen
// by field validation: its article grid, header boxes and article-line state.
#include <QString>
#include <functional>

#include "access/Recordset.h"
#include "platform/Currency.h"

class VentanaValidacion;
class CampoEntrada;

// Copies the article's record into the current row (flags, taxes, cost, family...).
void AsignaRSArtic(VentanaValidacion& v, Recordset& LrcsTemp, const QString& CondicionIVAEmpresa);
// Keeps the row's unit, coefficient and price as its previous values (70, 15, 87, 16).
void AchicoCampoValida(VentanaValidacion& v);
// The three exemption boxes together (built with the customer checks).
void ChkCambiar(VentanaValidacion& v, int valor);
// Timber mode: the linear and square metres of the document in the message label.
void MostrarTotalML(VentanaValidacion& v);
// A code's quantity into the quick box and column 8.
void EspecialPDV(VentanaValidacion& v, double CantidadEsp);
// Prices the row from a code's amount. A quantity that rounds to nothing prices the row as
// with no list price: quantity 1, the amount as price.
void ValidaPrecioEsp(VentanaValidacion& v, Currency& PrecioEsp, Currency PrecioConIVA, double& CantidadEsp,
                     const QString& CondicionIVACliente);
// The read of an article's size variants ("<code>|..." with a default size).
QString SentenciaVariantesTalle(const QString& idArt);
// The size matrix for an article with variants; true when variant lines were written. Each
// variant is loaded by `valida`, run on the editor bound to the code cell.
bool verificaTalle(VentanaValidacion& v, const QString& idArt, CampoEntrada& editor,
                   const std::function<void(CampoEntrada&)>& valida);
// The customs data of a lot of goods coming back in.
void ValidaLoteIngreso(VentanaValidacion& v, const QString& AP_TC, QString& Lote_Despacho, QString& Lote_Origen,
                       QString& Lote_Aduana);
// Marks "00" in column 93 when the quantity exceeds the stock and negative stock needs approval.
void MarcaExcesoCantidad(VentanaValidacion& v, const QString& Cantidad, double Maximo);
// True when the article is a line of the order, or the user accepts it anyway.
bool ValidaArticuloEnPedido(const QString& Articulo, const QString& Sucursal, const QString& Numero,
                            const QString& Letra, Recordset& Rs);
// The article must be in the header's price list; false sets the message and CampoInvalido.
// The editor is emptied on a refusal.
bool ArticuloEnListaPrecios(VentanaValidacion& v, const QString& Articulo, QString& Mensaje,
                            bool ModificaListaPrecios, CampoEntrada* txtEdit2);
