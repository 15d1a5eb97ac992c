#pragma once
// The save of the document on the entry window (FrmMvVentas::ActualizarDatos) as an object:
// its members are the routine's locals, its sections the steps that build the statement list
// (checks and document values, header row, article lines, observations, applications...),
// and Ejecuta runs them in order and sends the list in one transaction. It reports only
// through the window's flags mHayError and mReintentaGrabar.
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>

#include "entry/document/ValoresDocumento.h"
#include "entry/save/VistaGrabacion.h"
#include "ledger/posting/ContextoNumeracion.h"
#include "platform/Currency.h"

class ClsCmnCptes;
class ClsCmnStock;

class FuenteGrabacion;
struct EstadoGrabacion;

class GrabacionComprobante {
public:
    explicit GrabacionComprobante(FuenteGrabacion& fuente);
    ~GrabacionComprobante();

    // The whole save.
    void Ejecuta();

    // ---- sections, in the order of the save (each false when it stopped the save) ----
    bool ChequeosYValores();        // checks and document values
    void LineasArticulos();         // V_MV_CPTEINSUMOS rows and the origin line updates
    bool GrabaObservaciones();      // other-concept rows and vouchers
    bool Aplicaciones();            // applications and closing of origins
    bool MovimientoStock();         // the stock movement of the article lines
    bool AsientoYRecibo();          // the sales entry, the numbering type and the receipt
    bool CentrosYConciliaciones();  // cost centres of the ledger rows, reconciliation guard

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
    // The type code of the document's header row (TC becomes the numbering or receipt type).
    QString TCCabecera;
    // Entry numbers of the save, claimed at the head of the batch.
    ContextoNumeracion Numeracion;
    // The statements that raise the numbering row, sent at the end of the batch.
    QString SqlUltimoNro;
    // The pieces sent, in order (tests and the benchmark read them).
    QStringList Piezas;
    // The counter receipt saved with the document: type, its ledger type and key ("" for none).
    QString ReciboTC, ReciboTCAsiento, ReciboId;
    // The document values as the sales entry was built from them, and the mutual entry it names:
    // what writing the entry again after the fiscal printer adjusted the amounts starts from.
    ValoresDocumento ValoresAsiento;
    QString MutualTC, MutualSucursal, MutualNumero, MutualLetra;
    // The entry builder found the document's number posted by another desk.
    bool NumeroOcupado = false;
    // The numbering rows of the type as read before the build.
    QString MarcaNumeracion;
    // Built again inside the transaction (under the numbering lock or not): no window may open.
    bool BajoBloqueo = false;
    // Rounds a desk whose number was taken builds again with the numbering lock let go.
    static constexpr int kVueltasSinBloqueo = 3;
    // The box's text of a loaded document changed since its load, found inside the transaction.
    QString RechazoCargados;
    // The numbering rows stayed locked by another desk's save past the connection's wait.
    bool NumeracionDetenida = false;
    // The time at the server the save has left for its waits (the connection's EsperaBloqueo
    // at its start).
    std::chrono::milliseconds EsperaRestante{0};

    static QString TextoNumeroCero();
    static QString TextoCancelado();
    static QString TextoBonoNoNumerico(const QString& bono, int fila);
    // The box of a closing statement that changed no row: the save was rolled back.
    static QString TextoSinFilas(const QString& sentencia);
    // The box of a save whose numbering rows another desk's save held past the wait: nothing
    // was saved, and the document is pressed again.
    static QString TextoNumeracionDetenida();
    // The box of a save the database refused: its number (none when it has none) and text, that
    // nothing was saved and what to do.
    static QString TextoGrabacionFallida(long long numero, const QString& descripcion);
    // The same with the engine's code as given (the server's SQLSTATE); a failure that names no
    // data of the document says so instead of asking to correct it.
    static QString TextoGrabacionFallida(const QString& codigo, const QString& descripcion, bool nombraDatos);

private:
    bool Construye();               // steps 1 to 16; false when the save stopped
    void Envia();                   // step 17 and after
    void ArmaPiezas();              // the numbering row's raise, the batch's text and its pieces
    bool Renumerable() const;       // a new number may be given to the document by the save
    bool NumeroTomado();            // the document's number is stored or posted already
    bool TomaNumeroBajoBloqueo(QStringList& piezas);
    // BloqueaNumeracion (in the point `punto` when given); a wait for the lock that ran out
    // marks NumeracionDetenida and is raised.
    QString BloqueaNumeracionPropia(const QString& punto = QString());
    void AvisaNumeracionDetenida();
    bool ConstruyeOtraVez();        // renumbered when the number was taken, and built again
    void Detiene();                 // the common stop exit
    void Finaliza();                // end of the save
    void EmisionFiscal();           // the fiscal printer's emission of the committed document
    bool ReescribeAsientoVenta();   // the sales entry deleted and written again, one transaction
    void AgregaAplicacionOrigen();
    void AgregaAplicacionInversa();
    void AgregaFilaAplicacion(const QString& TCApl, const QString& Suc, const QString& Nro, const QString& Letra,
                              const QString& TCOrigen, const QString& SucO, const QString& NroO, const QString& LetraO,
                              Currency Importe);
    Currency ImporteSinIVA() const;
    bool YaGrabado();

    ClsCmnStock& Stock();

    // Every build reads the document through a view of its own: nothing it writes reaches it.
    VistaGrabacion vista_;
    FuenteGrabacion& f_;
    EstadoGrabacion& e_;
    std::unique_ptr<ClsCmnCptes> cptes_;
    std::unique_ptr<ClsCmnStock> stock_;
};
