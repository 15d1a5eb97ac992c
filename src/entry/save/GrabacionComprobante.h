#pragma once
// The save of the document on the entry window (FrmMvVentas::ActualizarDatos) as an object:
// its members are the routine's locals, its sections the steps that build the statement list
// (checks and document values, header row, article lines, observations, applications...),
// and Ejecuta runs them in order and sends the list in one transaction. It reports only
// through the window's flags mHayError and mReintentaGrabar.
#include <QString>
#include <QStringList>

#include "entry/save/ValoresDocumento.h"
#include "platform/Currency.h"

class FuenteGrabacion;
struct EstadoGrabacion;

class GrabacionComprobante {
public:
    explicit GrabacionComprobante(FuenteGrabacion& fuente);

    // The whole save.
    void Ejecuta();

    // ---- sections, in the order of the save (each false when it stopped the save) ----
    bool ChequeosYValores();        // checks and document values
    void LineasArticulos();         // V_MV_CPTEINSUMOS rows and the origin line updates
    bool GrabaObservaciones();      // other-concept rows and vouchers
    bool Aplicaciones();            // applications and closing of origins
    // The receipt's application row (the counter-payment receipt sets the Apl values).
    void AgregaAplicacionRecibo();

    // ---- the routine's locals ----
    ValoresDocumento v;
    ListaDeSentencias Lista;   // the statement list
    QString ScriptGrabacion;
    QString ScriptCCosto;
    QString SqlUltimoNroNCPE;
    QString MensajeError;
    QString SqlError;
    long long NroErrorSQL = 0;
    QString DescErrorSQL;
    QString AstSucursal, AstNroCpte, AstLetra;
    bool EnTransaccion = false;
    // Application-row values of the receipt.
    QString AplTCOrigen, AplSucursalOrigen, AplNumeroOrigen, AplLetraOrigen;
    Currency AplImporte;
    // The statements that raise the numbering row, sent at the end of the batch.
    QString SqlUltimoNro;
    // The pieces sent, in order (tests and the benchmark read them).
    QStringList Piezas;

    // The messages of the refusals of steps still to come.
    static QString TextoAsientoPendiente();
    static QString TextoReciboPendiente();
    static QString TextoNumeroCero();
    static QString TextoBonoNoNumerico(const QString& bono, int fila);

private:
    bool Construye();               // steps 1 to 16; false when the save stopped
    void Envia();                   // step 17 and after
    void Detiene();                 // the common stop exit
    void Finaliza();                // end of the save
    void AgregaAplicacionOrigen();
    void AgregaAplicacionInversa();
    void AgregaFilaAplicacion(const QString& TCApl, const QString& Suc, const QString& Nro, const QString& Letra,
                              const QString& TCOrigen, const QString& SucO, const QString& NroO, const QString& LetraO,
                              Currency Importe);
    Currency ImporteSinIVA() const;
    bool YaGrabado();

    FuenteGrabacion& f_;
    EstadoGrabacion& e_;
};
