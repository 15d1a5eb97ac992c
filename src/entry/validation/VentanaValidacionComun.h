#pragma once
// The common forms of the header routines field validation shares with the window: field
// validation itself, the code lookup, motive accounts, price-list validity, the applied
// invoice, the trip and the stored documents loaded into the grids.
#include <memory>

#include "entry/document/VentanaValidacion.h"

class CargadorComprobantes;

class VentanaValidacionComun : public VentanaValidacion {
public:
    bool ValidaFamilia() override;
    bool ValidaCampo(CampoEntrada& Control, const EncabezadoDelChequeo* encabezado) override;
    EncabezadoDelChequeo LeeEncabezado() override;
    void ValidaCodigoTabla(const QString& NombreCampo, QString& Codigo, const QString& Tabla, bool& Error,
                           QString& Mensaje, CampoEntrada& Control, Recordset& Rs) override;
    void CampoValida2(CampoEntrada& Control) override;
    void VerRelacion() override;
    void ObtieneAlicuotaIIBB() override;
    Inet& Inet1() override;
    bool ValidaReparto(const QString& Texto, QString& Mensaje, bool& Error, int& NroReparto) override;
    void validaDescVendedor(Recordset& Rs) override;
    bool ValidaCuentasMotivo(const QString& Motivo, QString& Mensaje) override;
    bool ValidaLista(QString& Mensaje, Recordset& Rs) override;
    void ValidoSiRecalculaArticulos(bool Lista) override;
    void BlanqueaAP() override;
    void ValidacionesFactura(QString& Mensaje, const QString& Sucursal, const QString& Numero,
                             const QString& Letra, Recordset& Rs) override;
    void InicializaGrids() override;
    bool AsignarDatosComprobante(const QString& TC, const QString& SucNroLetra, const QString& CpteDestino) override;
    void AsignaDatosEncabezadoCpte(const Recordset& cabecera) override;
    void ValidacionesNotasPedidos(QString& Mensaje) override;
    bool AnulacionCompleta(const QString& TC, const QString& Sucursal, const QString& Numero,
                           const QString& Letra) override;
    void Blanquea_Encabezado() override;
    bool FiltroCptesVencidos() override;
    bool HayLineas() override;
    int CuentaLineas(double& TotalUnidades) override;
    QString TextoTipo() override;
    DescuentosDocumento Descuentos() override;
    void CargaComprobanteGuardado(const QString& TC, const QString& IdComprobante, Apertura como) override;

    // The window's one loader of stored documents: what it keeps lives as long as the window.
    virtual CargadorComprobantes& Carga() = 0;

private:
    std::shared_ptr<Inet> inet1_;
};
