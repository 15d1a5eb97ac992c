#pragma once
// The ledger sections of the document save: the sales entry (AsientoVenta.cpp), the sales
// accounts by imputation (CuentasVenta.cpp) and the counter-payment receipt (ReciboCobranza.cpp),
// all writing their rows through AgregaRenglonAsiento (RenglonAsiento.cpp). They share one
// object per save, which holds the ledger-row values (Ast...) and works on the save's document
// values, statement list, window, totals and numbering context. Nothing here runs a statement
// of the document: every statement is appended to the list and runs in the save's batch.
//
// Use from the save, in this order (each false means: the save stops through SalidaPorError):
//   SeccionesAsiento s(fuente, totales, valores, lista, numeracion);
//   if (valores.AfectaCuentaCorriente) { s.GeneraAsientoVenta(); s.BalanceAsientoVenta(); }
//   s.PreparaRecibo();   // numbering type, and the receipt with its balance check when paid
#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "entry/document/ValoresDocumento.h"
#include "platform/Currency.h"

class FuenteGrabacion;
class clsTotales;
class ContextoNumeracion;
class FlexGrid;
class ClsCmnCptes;
class ClsCmnStock;

// One sales account of the entry and the amount without VAT booked to it.
struct ImputacionVenta {
    QString Cuenta;
    Currency Importe;
};

class SeccionesAsiento {
public:
    SeccionesAsiento(FuenteGrabacion& fuente, clsTotales& totales, ValoresDocumento& valores, ListaDeSentencias& lista,
                     ContextoNumeracion& numeracion, ClsCmnStock* stock = nullptr);
    ~SeccionesAsiento();

    // ---- values of one row, set by the caller before each AgregaRenglonAsiento ----
    QString AstCuenta, AstDebeHaber;
    Currency AstImporte;
    QString AstSucursalCuenta;
    QString AstIdBanco, AstNroCpteBancario;
    short AstClearing = 0;
    bool AstChPropio = false;
    QDate AstVencimiento;  // a null date is written as Null
    bool AstConTarjeta = false;
    QString AstTjNroSocio, AstTjNroCupon, AstTjCuotas, AstTjAutorizo, AstTjObservaciones;
    // ---- values of one entry, set before its first row ----
    QString AstTC, AstSucursal, AstNroCpte, AstLetra, AstPeriodo, TipoRegCont;
    double AstNroAsiento = 0;
    short AstSecuencia = 0;
    bool AstCabInformada = false;
    QString AstDetalle;  // the last written row's detail

    // ---- window fields the save reads that the window does not keep yet ----
    QString mMutualTC, mMutualSucursal, mMutualNumero, mMutualLetra;
    QString SqlUltimoNroNCPE;    // numbering of a pending supplier credit note

    // ---- the save's stop: the message, and whether the stop still has to show it ----
    QString MensajeError;
    bool MuestraMensajeError = true;
    // The entry is written again for a stored document: its number is no document entered twice.
    bool ReemplazaAsiento = false;
    // The document's number was found posted by another document while building the entry.
    bool NumeroOcupado = false;
    // The common stop exit as these sections need it: the "Atención!!!" box with the message
    // (none when a box was already shown or there is nothing to say) and the window's error flag.
    void SalidaPorError();

    // ---- ledger row ----
    // Appends one MV_ASIENTOS row and adds its amount to TotalDebe / TotalHaber. A blank account
    // or an amount of 0 writes nothing. Throws vb::ErrorVB (13) when "FECHA" is not a date.
    void AgregaRenglonAsiento();

    // ---- sales accounts by imputation ----
    QList<ImputacionVenta> CuentasVenta{ImputacionVenta{}};
    int CantCuentasVenta = 0;
    Currency ImporteImputado, ImporteOtros;
    bool AnticipoActivo = false;
    bool Encontrado = false;
    int IndiceEncontrado = -1;
    // Rebuilds CuentasVenta; false when the motive has no accounts for the customer's VAT
    // condition (its own box shown, the stop shows no other).
    bool CuentasVentaPorImputacion();
    void BuscaImputacion(const QString& Cuenta);

    // ---- sales entry ----
    QString TrazaAsiento;
    // Appends the document's sales entry; false when the save stops (MensajeError set).
    bool GeneraAsientoVenta();
    // The entry balances within 0.2; otherwise false with the message and the trace.
    bool BalanceAsientoVenta();

    // ---- counter-payment receipt ----
    QString CtaRetIVA, CtaRetIB, CtaRetGan, CtaDescuento, TipoRegRecibo, SqlUltimoNroRecibo, DetalleAsientoRecibo;
    Currency TotalCobrado;
    bool EsNotaCredito = false;
    QString AplTCOrigen, AplSucursalOrigen, AplNumeroOrigen, AplLetraOrigen;
    Currency AplImporte;
    // The save's steps after the sales entry: the numbering type code, and when the totals
    // window recorded payments the receipt and its balance check. false when the save stops.
    bool PreparaRecibo();
    bool GeneraReciboCobranza();
    bool BalanceRecibo();

    // ---- what other halves of the save give (the save may put its own in) ----
    // Statements of the stock (cost of goods) entry of the article lines; none by default.
    std::function<QStringList()> GeneraAsientoStock;
    // The receipt's header row (the document's header builder, called for a receipt).
    std::function<void(ListaDeSentencias&, const QString& TC, const QString& SucNroLetra)> ActualizaDetalleComprobante;
    // +1 or -1: the sign with which the type counts in the VAT book (the stock object's).
    std::function<int(const QString& TC)> ObtieneSignoComprobante;
    // The receipt's application row (MV_APLICACION).
    void AgregaAplicacionRecibo();
    // The rounding row: false when the totals agree or differ by the tolerance or more.
    bool CalculaAjusteRedondeo(Currency Debe, Currency Haber, QString& Cuenta, Currency& Importe, QString& DebeHaber,
                               bool ClienteAlDebe) const;

    // The payment grid of the totals window (null when it keeps none).
    FlexGrid* GrillaPagos() const;

private:
    FuenteGrabacion& ventana_;
    clsTotales& totales_;
    ValoresDocumento& v_;
    ListaDeSentencias& lista_;
    ContextoNumeracion& numeracion_;
    std::unique_ptr<ClsCmnCptes> cptesPropio_;
    std::unique_ptr<ClsCmnStock> stockPropio_;

    bool Para(const QString& mensaje);
    void Traza(const QString& etiqueta, const QString& separador);
    void AgregaFilasCuentasVenta(bool ClienteAlDebe, bool anticipo);
    QString UltimoNumeroRecibo(const QString& TC);
    int Mes() const;
};
