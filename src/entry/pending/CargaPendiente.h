#pragma once
// The load toolbar's rules that need no window: the conditions handed to the picker for each
// kind, the kind turned into a document type, the complement written as a number, the
// quantities and lots of a prepared order, the price-difference report and the pieces of a
// description. Every value typed or read enters a condition as a quoted literal.
#include <QString>
#include <QStringList>

#include "lines/ModoComprobante.h"
#include "platform/Currency.h"

class DB_Dll;
class FlexGrid;

namespace pendientes {

// Appends a condition: the opening when the filter is still blank, else the joiner.
void AgregaCondicion(QString& filtro, const QString& condicion, const QString& union_ = QStringLiteral(" AND "),
                     const QString& apertura = QString());

// " CUENTA = '...'" when the account names one customer (not blank, not the customers' heading).
void AgregaCondicionCuenta(const DB_Dll& db, QString& filtro, const QString& cuenta, const QString& tituloClientes);

// What the conditions of each kind read besides the account: the header's texts and settings
// as read for the condition, the window's mode and values where the window keeps them.
struct EntradaFiltro {
    QString cuenta;              // trimmed account of the header
    QString cuentaSinRecortar;   // the same box as typed
    QString tcVentana;           // the type being entered
    QString tituloClientes, tituloProveedores;
    QString unegocio;
    const QString& cuentaCtroDist;
    const QString& unegocioDestino;
    const ModoComprobante& modo;        // comodato return; orders to the centre or transfer
    const bool& remitosContado;
    bool requiereAprobacion = false;    // "RequiereAprobacionLiquidacion"
    bool otTareasParciales = false;     // "OTFacturaTareasParciales"
};

QString FiltroPresupuestos(const DB_Dll& db, const EntradaFiltro& e);
QString FiltroOrdenesTrabajo(const DB_Dll& db, const EntradaFiltro& e);
QString FiltroRemitos(const DB_Dll& db, const EntradaFiltro& e);
// Orders before the order-number window: what the account and the business units add.
QString FiltroPedidos(const DB_Dll& db, const EntradaFiltro& e);
// Orders not shown through the order-number window: only open ones, not the centre's.
void CierraFiltroPedidos(const DB_Dll& db, QString& filtro, const QString& cuentaCtroDist);
QString FiltroNotasCreditoPendientes(const DB_Dll& db, const EntradaFiltro& e);
// Pro-formas and invoices for transport: the account, as customer or as carrier.
QString FiltroPorCuenta(const DB_Dll& db, const QString& tipo, const QString& cuenta);

// The picker's kind as a document type ("RM/TRANSPORTE" -> "RM"; "NP", "NCPE" unchanged).
QString TCDeTipo(const QString& tipo);
// The complement as the number it starts with: " 0" for none, " 7", "-3".
QString ComplementoNumerico(const QString& texto);

// The 13-character key's parts.
inline QString SucursalDe(const QString& clave) { return clave.mid(0, 4); }
inline QString NumeroDe(const QString& clave) { return clave.mid(4, 8); }
inline QString LetraDe(const QString& clave) { return clave.mid(12, 1); }

// The carrier kept for the save: the name in its 100 characters, then the address.
QString TransporteDeCabecera(const QString& nombre, const QString& domicilio);

// A trip value the copy left: a trip number only when above 0 (-1, -2, -98, -99 are marks).
inline bool EsNumeroDeReparto(int valor) { return valor > 0; }

// Quantities still to invoice of a prepared order over the article grid; a weighable line
// prepared in its second unit is turned to that unit.
void CantidadesPreparadas(DB_Dll& db, FlexGrid& g, const QString& TC, const QString& clave,
                          const QString& unidadBL, const QString& unidadKG);
// Lots and series of the order's finished preparations appended to the first line of each article.
void LotesSeriesPreparados(DB_Dll& db, FlexGrid& g, const QString& TC, const QString& clave);

// The price-difference report: its caption and one row per line.
extern const QString kCaptionDiferencias;
QString FilaDiferencia(const QString& codigo, const QString& cargado, const QString& actual);
QString PreguntaDiferencias(const QString& informe);

// A text cut from the left into pieces of at most `largo`; at least one piece.
QStringList CortaTexto(const QString& texto, int largo);

// A voucher book's amount without VAT: its total over 1 + rate / 100, the surcharge rate
// added for VAT conditions 2 and 6.
Currency ImporteBonoSinIva(const Currency& total, double piva, double pivaRec, const QString& condicionIva);

}  // namespace pendientes
