#pragma once
// Field validation on the entry window: its header boxes seen through their properties; the
// validation state holds the window's mode, and its other flags are copied in around each call.
// The window holds one and hands it to its parts as ValidacionVentana (Validacion()).
#include <QHash>
#include <memory>
#include <utility>
#include <vector>

#include "entry/validation/ValidacionVentana.h"

class FrmMvVentas;
class QLineEdit;
struct EncabezadoDelChequeo;

// A text box of the window as a field.
class CampoDeCaja : public CampoEntrada {
public:
    explicit CampoDeCaja(QLineEdit* caja) : caja_(caja) {}
    QString Name() const override;
    QString DataField() const override;
    QString Tag() const override;
    QString Text() const override;
    void SetText(const QString& texto) override;
    QString ToolTipText() const override;
    void SetToolTipText(const QString& texto) override;
    bool Enabled() const override;
    void SetEnabled(bool valor) override;

private:
    QLineEdit* caja_;
};

class VentanaDeFrm : public ValidacionVentana {
public:
    explicit VentanaDeFrm(FrmMvVentas& frm);

    EstadoValidacion& Estado() override;
    CampoEntrada* Caja(const QString& campo) override;
    CampoEntrada* Campo(QLineEdit* caja);
    QString FNTC() override;
    bool CpteElectronico() override;
    bool PuntoVenta9999() override;
    QString CaptionLblTC() override;
    FlexGrid* GrillaArticulos() override;
    FlexGrid* GrillaOtros() override;
    void FijaCaptionLblTC(const QString& texto) override;
    QString CaptionLblTotal() override;
    void MuestraTotalDocumento() override;
    void InicializaGrids() override;
    FlexGrid* GrillaTareas() override;
    CargadorComprobantes& Carga() override;
    void FijaMonedaCopiada(const QString& moneda, const Currency& cotizacion) override;
    void FijaDescuentosCopiados(double d1, double d2, double d3, double d4) override;
    bool CodigoBarraMarcado() override;
    void PunteroNormal() override;
    void FocoEnGrilla() override;
    bool ValidaFamilia() override;
    void AsignarNumeroComprobante(bool Reasignar) override;
    void CargarDeposito() override;
    bool CreditoExcedido(const QString& Cuenta) override;
    void MuestraEtiquetas(const EtiquetasCampoValida2& etiquetas) override;
    void GrabarEnabled(bool Si) override;
    void TbrCargaCpte_ButtonClick(int boton) override;
    // The grid totalisers are the window's.
    void TotalizarDetalleArticulos(bool Calcular, int ClasePrecio, const QString& IdLista) override;
    void TotalizarDetalleTareas() override;
    void TotalizarDetalleOtrosConceptos() override;
    void TomaPedidos(const QString& Where) override;
    void CargaFacturaCuentaYOrden() override;
    void VerAutoFacturaAdicionales() override;
    // The description labels and the taxpayer-register customer are the window's.
    void MuestraDescripcion(const QString& campo, const QString& texto) override;
    void MnuClienteAfip_Click() override;

    // The numbering on the window's header, type entry and modes.
    void AsignarNumeroComprobanteDeVentana(bool Reasignar);
    bool CampoValida(QLineEdit* Texto) override;
    bool Valida(QLineEdit* caja) override;
    bool Valida(CampoEntrada& campo, const EncabezadoDelChequeo* encabezado = nullptr) override;
    QString PrecioForzadoConClave() override;

    // The customer account and sale condition on the window (VentanaDeFrmCliente.cpp).
    void DetalleOn(bool Off) override;
    void Blanquea_Encabezado() override;
    bool CondicionVendedorValido() override;
    int CuentaLineas(double& TotalUnidades) override;
    bool SeleccionaTipo(const QString& texto) override;
    QString TextoTipo() override;
    DescuentosDocumento Descuentos() override;
    bool ClaveAutorizacion(const QString& TC, const QString& SucNroLetra) override;
    // The request and its approval are kept in the window's document state.
    bool PideClave(const QString& excepcion, const QString& TC, const QString& SucNroLetra) override;
    // The window's customer state into EstadoCliente before a validation, and back after it.
    void ClienteDeVentana();
    void ClienteAVentana();

private:
    FrmMvVentas& f_;
    // A window's check asks few boxes, each again and again: read in order, no hashing.
    std::vector<std::pair<QLineEdit*, std::shared_ptr<CampoDeCaja>>> campos_;
};
