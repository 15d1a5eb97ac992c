#pragma once
// The header's menus and side windows of the entry window, one object per window: the side
// buttons (price list, balance), the business-unit change, the customer search, the document
// type by menu, the delivery data, the debt detail, the customer from the taxpayer register,
// the descriptions beside the coded header boxes, the advance invoices, the order toolbar, and
// the invoice on behalf of third parties.
#include <QString>

class FrmMvVentas;
struct ControlesVentana;

class MenusCabecera {
public:
    explicit MenusCabecera(FrmMvVentas& ventana) : w_(ventana) {}
    MenusCabecera(const MenusCabecera&) = delete;
    MenusCabecera& operator=(const MenusCabecera&) = delete;
    // Adds the header menus to the window's widgets and connects them, the order toolbar and
    // the side buttons, once, as the window is made.
    void Arma(ControlesVentana& c);

    void CmdLista_Click();
    void CmdSaldo_Click();
    void Mnu_CambiarUnidadNegocio_Click();
    void MnuBuscarClientes_Click();
    void MnuComprobante1_Click(int Index);
    void MnuDatosZona_Click();
    void MnuDetalleDeuda_Click();
    void MnuClienteAfip_Click();
    void TBPedidos_ButtonClick(int boton);
    void VerRelacion();
    void ConsultaFCAnticipos(QString& lCliente);

    // The invoice on behalf of third parties: the period's consumption as lines (after its
    // account is accepted), and the commission in the fourth other-concept row.
    void CargaFacturaCuentaYOrden();
    void CalculaComisionCuentaYOrden();

    // A pending-document load by its menu entry: presses the load toolbar's button, the cash
    // delivery notes marked only while that press runs.
    void CargaPendiente(int boton, bool contado);
    // True only while "Remitos Pendientes CONTADO" runs.
    // Held by reference by the pending loads' picker, which reads it where it is kept.
    const bool& RemitosContado() const { return remitosContado_; }

private:
    // The account box emptied, focused and looked up (customer search).
    void BuscaClienteEnCuenta();

    FrmMvVentas& w_;
    bool remitosContado_ = false;
    QString nroAnticipo_;  // the advance invoice this invoice applies
};
