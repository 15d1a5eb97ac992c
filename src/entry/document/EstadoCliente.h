#pragma once
// What the customer account, its sale condition and the discount checks keep for one entry
// window, and what they leave on show (due-date label, classification strip, exemption and
// trip ticks, toolbar buttons, caption). The settings it reads are the window's own, held by
// reference; the rest the window copies to and from its controls around each validation.
#include <QString>

// The document-level discounts of the totals (percentages).
struct DescuentosDocumento {
    double Descuento = 0;
    double Porc[5] = {0, 0, 0, 0, 0};
    double Articulos = 0;  // the articles tab's own discount: it lowers every article line
    double Suma() const { return Porc[0] + Descuento + Porc[1] + Porc[2] + Porc[3] + Porc[4] + Articulos; }
};

// The window's own values the customer checks read, each where the window keeps it.
struct ValoresDeCliente {
    QString& CuentaCentroDistribucion;
    const QString& UnegocioUsuario;
    const QString& IdForm;
    const bool& AutoFacturaAdicionales;
    const bool& NoFacturaVencidos;
    bool& DescuentoPorArticulo;
    const bool& DescuentoRecAuto;
};

struct EstadoCliente {
    explicit EstadoCliente(const ValoresDeCliente& v)
        : CuentaCentroDistribucion(v.CuentaCentroDistribucion), UnegocioUsuario(v.UnegocioUsuario), IdForm(v.IdForm),
          AutoFacturaAdicionales(v.AutoFacturaAdicionales), NoFacturaVencidos(v.NoFacturaVencidos),
          DescuentoPorArticulo(v.DescuentoPorArticulo), DescuentoRecAuto(v.DescuentoRecAuto) {}
    EstadoCliente(const EstadoCliente&) = delete;
    EstadoCliente& operator=(const EstadoCliente&) = delete;

    // The account.
    QString CuentaAnterior;            // the account box when an account was last accepted
    QString& CuentaCentroDistribucion;  // setting "CuentaCtroDist", trimmed
    const QString& UnegocioUsuario;     // the user's business unit as start-up found it
    QString UnegocioDestino;           // gUnegocioDestino: the unit an order or transfer goes to
    const QString& IdForm;             // gIdForm: the order-taking form whose lines are loaded
    const bool& AutoFacturaAdicionales;
    bool CreditoAvisado = false;
    bool FacturaAnticipo = false;      // the type entry is the advance invoice
    const bool& NoFacturaVencidos;     // setting "NoFacturaVencidos": overdue documents are listed
    // Left by the completion of the account.
    QString CuentaPrincipal;
    QString Transporte;                // the carrier the save stores; the account gives its main account
    double DescuentoCliente = 0;
    QString LugarEntrega;
    // Discount checks.
    QString CodPoliticaPendiente;      // the window's pending exception: "02" credit, "03" discount
    bool DtoAutorizado = false;        // a supervisor approved the line below
    int FilaAutorizada = -1;           // the article row the approval names
    QString ArticuloAutorizado;
    double PorcDescuentoGlobal = 0;
    bool& DescuentoPorArticulo;        // setting "V_DescuentoPorArticulos"
    const bool& DescuentoRecAuto;      // setting "DescuentoRecAuto"
    double TotalUnidades = 0;
    DescuentosDocumento Descuentos;  // the totals' document discounts
    // On show.
    QString Vencimiento = QStringLiteral(" /  /");
    QString ColorClasificacion;        // the colour text the strip was painted with
    long long ColorStrip = 0;          // its value
    bool Reposicion = false;           // the restocking button of the order toolbar
    bool FijarFecha = false, FijarCliente = false;  // print toolbar buttons 2 and 3 pressed
    int ChkServiciosExentos = 0, ChkInsumosExentos = 0, ChkOtrosExentos = 0;
    int ChkReparto = 0;
    bool ChkRepartoDisponible = false; // the trip tick is enabled or visible
    QString Caption;                   // the window caption, when a step changed it
    bool EnLineas = false;             // line entry (DetalleOn True)
    QString TextoTipo;                 // the type list's text, when it is not only the code
};
