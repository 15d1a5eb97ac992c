#pragma once
// The entry window's modes, one object per window: the mode word of the parameter text and
// the mode flags it sets, the document-type list with its default entry, the window caption,
// and the start-up actions the word asks for once the window is loaded (an order or an
// equipment reception opened for modification, a delivery note from an order of a delivery
// trip, the electronic point of sale, an automatic recurring document), and the point-of-sale
// set-up against a central server; the chosen type's header; the preload of a document named on
// the command line and the automatic runs (supplier debits, vouchers, an applied document).
#include <QString>

class FrmMvVentas;

class ModosVentana {
public:
    explicit ModosVentana(FrmMvVentas& ventana) : w_(ventana) {}
    ModosVentana(const ModosVentana&) = delete;
    ModosVentana& operator=(const ModosVentana&) = delete;

    // ---- the mode word and the type list (FrmMvVentas_Modos.cpp) ----
    // The mode word of a parameter text: after "@ParametroAdicional" up to ";", "=" removed, trimmed.
    static QString PalabraModoDeTexto(const QString& texto);
    void AplicaPalabraModo();          // load step 11
    void ArmaListaTipos();             // load step 16
    void EligeTipoPorDefecto();        // load step 17
    void AplicaCaptionModo();          // load step 23
    void ModosUnTipo();                // load step 38
    void AgregaTipo(const QString& caption, const QString& codigo);
    // The entry's caption without its code: text minus its last 4 characters (error 5 when shorter).
    static QString CaptionDeEntrada(const QString& entrada);
    // The code of an entry: its last 4 characters, trimmed.
    static QString CodigoDeEntrada(const QString& entrada);
    // The type code of the chosen entry, with the save's kind flags of the entry renewed (cash
    // invoice, electronic, invoice with delivery note, transport delivery note).
    QString TipoGrabar();
    // The chosen type: the caption, the print switch and header entry (FrmMvVentas_Teclas.cpp).
    void CmbTC_Click();
    // The list's entry of the type code, or the first one.
    int ObtieneIndexTC(const QString& TcDefault);
    // The header prepared for the chosen type (FrmMvVentas_Tipo.cpp).
    void DetalleAplicacion();

    // ---- the start-up modes named by the command line (FrmMvVentas_ModosInicio.cpp) ----
    // The start-up actions of the mode word: five handlers, in order.
    void ProcesaParametroAdicional();
    void ConfiguraPuntoVentaTPV();
    // Load step: the electronic point of sale's server, when one is set up, and the desk's
    // connection shown on the message label (FrmMvVentas_Carga.cpp).
    void EnlacePuntoVentaTPV();

    // ---- the preload and the automatic runs (FrmMvVentas_Carga.cpp) ----
    void PrecargaComprobante();                 // load step 27
    void CantidadesAFacturar();                 // quantities of a prepared order
    void LotesYSeriesPreparados();              // lots and serials of finished preparations
    void CargaNotaCreditoBonos();               // mode "NCBONOS"
    bool CorridaDebitosProveedores();           // false when the run was cancelled
    void CargaComprobanteAplicacion();          // mode "CPTE_AP"

private:
    bool TieneLetras(const QString& codigo);
    void UnSoloTipo(const QString& caption, const QString& codigo);
    void ModificacionPedidosInicio();
    void RemitoDesdePedidoInicio();
    void AsignaPreciosDesdeViaje();
    void PuntoVentaElectronicoInicio();
    void ComprobanteAutomaticoInicio();
    void ModificacionRecepcionInicio();
    // Ends the program through the closing steps (access row, transactions, saved values).
    [[noreturn]] void TerminaPrograma();

    FrmMvVentas& w_;
    bool esModificacionCpte_ = false;  // a stored document is being modified: the caption says so
};
