#pragma once
// What field validation and the checks need of the entry window: its header boxes by data field,
// the type code, the applied document's label, the article grid, its form variables and the
// header routines they call. Field validation gives the routines' common forms
// (VentanaValidacionComun); the window implements the rest over its widgets (VentanaDeFrm).
#include <QString>

#include "access/Recordset.h"
#include "entry/document/CampoEntrada.h"
#include "entry/document/EstadoCliente.h"
#include "entry/document/LineaArticulo.h"
#include "lines/ModoComprobante.h"

class Currency;
class FlexGrid;
class Inet;
struct EtiquetasCampoValida2;

// A typed number read as a whole number and written with the pattern's leading zeros ("0000").
QString RellenoNumerico(const QString& texto, const char* patron);

// What the numbering keeps between its calls for one window.
struct MemoriaNumeracion {
    bool NroAutorizado = false;   // NUMERO holds the tax authority's last authorised + 1
    QString LetraAnterior;        // LETRA when the numbering last finished
};

// What the prologue reads from the header for every field. While the whole-document check walks
// the lines nothing writes the header, so the check reads it once and each line's call takes it.
struct EncabezadoDelChequeo {
    QString IdAplicado;
    bool AplicaRemito = false, AplicaPedido = false, AplicaOT = false;
    QString CondicionIvaCliente;
    QString TCComprobante, IdComprobanteActual;
    short ClasePrecio = 0;
    QString ListaPrecio;
};


// The window's own values a check reads or leaves, each where the window keeps it: the checks
// work on them in place, so nothing is copied in before a check or back after it.
struct ValoresDeVentana {
    const QString& CondicionIvaEmpresa;  // setting "CONDIVA", read at reset
    const bool& ListaEsObligatoria;
    const bool& VendedorEsObligatorio;
    const bool& PideDepositoPorLinea;
    bool& CuentaEsProveedor;
    bool& LineasDePendientes;            // lines were taken from pending documents
    const bool& PermiteCantidadNegativa; // the user's rights
    const bool& ModificaListaPrecios;
    ValoresDeCliente Cliente;
};

struct EstadoValidacion {
    EstadoValidacion(ModoComprobante& modoVentana, const ValoresDeVentana& v)
        : modo(modoVentana), CondicionIvaEmpresa(v.CondicionIvaEmpresa), TipoListaPrecios(modoVentana.mCompraVenta),
          ListaEsObligatoria(v.ListaEsObligatoria), VendedorEsObligatorio(v.VendedorEsObligatorio),
          PideDepositoPorLinea(v.PideDepositoPorLinea), CuentaEsProveedor(v.CuentaEsProveedor),
          LineasDePendientes(v.LineasDePendientes), PermiteCantidadNegativa(v.PermiteCantidadNegativa),
          ModificaListaPrecios(v.ModificaListaPrecios), Cliente(v.Cliente) {}
    EstadoValidacion(const EstadoValidacion&) = delete;
    EstadoValidacion& operator=(const EstadoValidacion&) = delete;

    // The window's one mode, read as it stands; an order opened by its key turns its
    // modification on.
    ModoComprobante& modo;
    bool CampoInvalido = false;
    bool Revalidando = false;      // set by the whole-document check and the totalisers
    bool CargaAutomatica = false;  // set by program steps that place lines or fields
    bool RecorreLineas = false;    // a re-pricing walks the article lines already entered
    // While a walk checks each article line's code: the header as the walk read it when it began.
    const EncabezadoDelChequeo* EncabezadoDelRecorrido = nullptr;
    QString TCComprobante;
    QString IdComprobanteActual;
    const QString& CondicionIvaEmpresa;
    QString TagVentana;            // the window's own tag: the last Tag copied into it
    // date, trip
    QString FechaAnterior;
    QString SaldoCuenta;
    int NroReparto = 0;
    // codes
    QString DepositoAnterior;
    QString ListaPrecioAnterior;
    const QString& TipoListaPrecios;  // the mode's side
    const bool& ListaEsObligatoria;
    const bool& VendedorEsObligatorio;
    const bool& PideDepositoPorLinea;
    bool& CuentaEsProveedor;
    bool CuentaProveedor = false;  // the type's side is the supplier's
    bool ModoFacturaElectronica = false;
    // the document key
    QString UltimaLetra;           // kept across documents: the reset does not clear it
    bool NumeroPropuesto = false;
    bool NumeroPedidoExistente = false;
    bool CargadoDesdeOT = false;
    bool EncabezadoBloqueado = false;
    bool& LineasDePendientes;
    const bool& PermiteCantidadNegativa;  // the user's rights
    const bool& ModificaListaPrecios;
    bool ModoAlta = false, ModoBaja = false, ModoModificacion = false;
    int IdRepartoRemito = 0;
    Recordset RsDatos;
    MemoriaNumeracion Numeracion;
    EstadoCliente Cliente;         // the customer, its condition and the discount limits
    EstadoArticulo Articulo;       // the article lines' state
};

class VentanaValidacion {
public:
    virtual ~VentanaValidacion() = default;

    virtual EstadoValidacion& Estado() = 0;
    // The header box bound to the field (compared ignoring case); null when none is.
    virtual CampoEntrada* Caja(const QString& campo) = 0;
    // The type code of the chosen entry; refreshes the entry's flags.
    virtual QString FNTC() = 0;
    virtual bool CpteElectronico() = 0;   // the chosen entry is electronic
    virtual bool PuntoVenta9999() = 0;    // "RM-C" or "FP-C"
    virtual QString CaptionLblTC() = 0;   // the applied document's type
    virtual FlexGrid* GrillaArticulos() = 0;
    virtual bool CodigoBarraMarcado() { return false; }
    virtual void CartelCerrar() {}
    virtual void PunteroNormal() {}
    // Moves the focus to the article grid (accepted identity-document number).
    virtual void FocoEnGrilla() {}
    // The family rules on the article grid's current row (markup, family mix of an order to the
    // distribution centre); true when the row is refused.
    virtual bool ValidaFamilia() = 0;

    // Field validation of the control (the dispatcher); true when accepted. With a header given,
    // its prologue takes those values instead of reading the boxes.
    virtual bool ValidaCampo(CampoEntrada& Control, const EncabezadoDelChequeo* encabezado = nullptr) = 0;
    // The header as field validation's prologue reads it (a missing box throws).
    virtual EncabezadoDelChequeo LeeEncabezado() = 0;

    // ---- header routines (their shared forms live in the checks; the window's own are pure) ----
    virtual void ValidaCodigoTabla(const QString& NombreCampo, QString& Codigo, const QString& Tabla, bool& Error,
                                   QString& Mensaje, CampoEntrada& Control, Recordset& Rs) = 0;
    virtual void CampoValida2(CampoEntrada& Control) = 0;
    // The imputation account's description and the price class's name beside their boxes.
    virtual void MuestraEtiquetas(const EtiquetasCampoValida2& etiquetas) {}
    // Refreshes the descriptions beside the coded header boxes; an unknown code is reported.
    virtual void VerRelacion() = 0;
    // Shows the description of a coded header box ("..." when the box is empty).
    virtual void MuestraDescripcion(const QString& campo, const QString& texto) {}
    virtual void CargarDeposito() = 0;
    virtual void AsignarNumeroComprobante(bool Reasignar) = 0;
    // The customer's perception code and, under the province's regime, its own rate.
    virtual void ObtieneAlicuotaIIBB() = 0;
    // The window's transfer control for the agency's rate query; created on first use.
    virtual Inet& Inet1() = 0;
    virtual void TotalizarDetalleArticulos(bool Calcular, int ClasePrecio, const QString& IdLista) = 0;
    virtual void TotalizarDetalleTareas() = 0;
    virtual void TotalizarDetalleOtrosConceptos() = 0;
    // The order-taking form's lines loaded into the article grid; a window without one loads nothing.
    virtual void TomaPedidos(const QString& Where) {}
    // The invoice on behalf of third parties loads its period's consumption; a window without
    // one loads nothing.
    virtual void CargaFacturaCuentaYOrden() {}
    // The customer's tasks and work orders to invoice added as other concepts; a window without
    // them adds nothing.
    virtual void VerAutoFacturaAdicionales() {}
    virtual bool ValidaReparto(const QString& Texto, QString& Mensaje, bool& Error, int& NroReparto) = 0;
    virtual bool CreditoExcedido(const QString& Cuenta) = 0;
    virtual void validaDescVendedor(Recordset& Rs) = 0;
    virtual bool ValidaCuentasMotivo(const QString& Motivo, QString& Mensaje) = 0;
    virtual bool ValidaLista(QString& Mensaje, Recordset& Rs) = 0;
    virtual void ValidoSiRecalculaArticulos(bool Lista) = 0;
    virtual void BlanqueaAP() = 0;
    virtual void ValidacionesFactura(QString& Mensaje, const QString& Sucursal, const QString& Numero,
                                     const QString& Letra, Recordset& Rs) = 0;
    // The window's grids laid out afresh for the type; the stored-document loader fills them.
    virtual void InicializaGrids() = 0;
    // The stored document's lines into the grids (its header is not copied).
    virtual bool AsignarDatosComprobante(const QString& TC, const QString& SucNroLetra, const QString& CpteDestino) = 0;
    virtual FlexGrid* GrillaTareas() { return nullptr; }
    virtual FlexGrid* GrillaOtros() { return nullptr; }
    // A source document's header row copied into the header boxes.
    virtual void AsignaDatosEncabezadoCpte(const Recordset& cabecera) = 0;
    // The currency and global discounts of a copied header; a header without a currency
    // list or discount fields keeps none.
    virtual void FijaMonedaCopiada(const QString& moneda, const Currency& cotizacion) {}
    virtual void FijaDescuentosCopiados(double d1, double d2, double d3, double d4) {}
    virtual void FijaCaptionLblTC(const QString& texto) {}
    // The document total as shown.
    virtual QString CaptionLblTotal() { return Estado().Articulo.LblTotal; }
    virtual void ValidacionesNotasPedidos(QString& Mensaje) = 0;
    // A press of the load toolbar's button; a header without the toolbar loads nothing.
    virtual void TbrCargaCpte_ButtonClick(int boton) {}
    // Enables or disables the action bar's "GRABAR" button.
    virtual void GrabarEnabled(bool Si) = 0;
    // False when the removal was rolled back (its box already shown).
    virtual bool AnulacionCompleta(const QString& TC, const QString& Sucursal, const QString& Numero,
                                   const QString& Letra) = 0;
    // Lays out the grids for the type and loads the stored document of the key. A document typed
    // again in the header brings its header too; a reopened order merges its equal lines and
    // leaves the header to its account's validation.
    enum class Apertura { Documento, Pedido };
    virtual void CargaComprobanteGuardado(const QString& TC, const QString& IdComprobante,
                                          Apertura como = Apertura::Documento) = 0;
    // The footer's total after lines arrived other than by typing.
    virtual void MuestraTotalDocumento() = 0;

    // ---- what the customer account and sale condition need of the window ----
    virtual void DetalleOn(bool Off) = 0;       // header entry (False) or line entry (True)
    virtual void Blanquea_Encabezado() = 0;         // empties the customer boxes
    virtual bool CondicionVendedorValido() = 0; // the seller may grant the condition
    virtual void MnuClienteAfip_Click() = 0;    // quick customer entry from the taxpayer register
    virtual bool FiltroCptesVencidos() = 0;         // lists overdue documents; true when some
    virtual bool ClaveAutorizacion(const QString& TC, const QString& SucNroLetra) = 0;
    virtual bool HayLineas() = 0;                   // any line in the three grids
    virtual int CuentaLineas(double& TotalUnidades) = 0;
    // Selects the type entry whose text is given; false when the list has none.
    virtual bool SeleccionaTipo(const QString& texto) = 0;
    virtual QString TextoTipo() = 0;                // the type list's text (caption, blanks, code)
    virtual DescuentosDocumento Descuentos() = 0;   // the totals' document discounts

    // Text of a header box; "" when no box has the field.
    QString TextoCaja(const QString& campo) {
        CampoEntrada* c = Caja(campo);
        return c ? c->Text() : QString();
    }
    void FijaCaja(const QString& campo, const QString& texto) {
        if (CampoEntrada* c = Caja(campo)) c->SetText(texto);
    }

};
