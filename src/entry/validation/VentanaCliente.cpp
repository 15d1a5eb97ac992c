// What the customer account and the sale condition need of the window, in the form the
// headless header keeps: the state of EstadoCliente, the article grid, and logged stand-ins
// named after the window's routines still to come.
#include "entry/records/ControlCredito.h"
#include "entry/validation/Suplentes.h"
#include "entry/validation/VentanaValidacion.h"
#include "lines/ClsCmnCptes.h"
#include "lines/FlexGrid.h"

void VentanaValidacion::DetalleOn(bool Off) {
    Estado().Cliente.EnLineas = Off;
    suplentes::Anota(QStringLiteral("DetalleOn"), {Off ? QStringLiteral("True") : QStringLiteral("False")});
}

void VentanaValidacion::Blanquea_Encabezado() {
    for (const char* campo : {"Nombre", "DOMICILIO", "LOCALIDAD", "CODIGOPOSTAL", "IDPROVINCIA", "TELEFONO", "DOCUMENTOTIPO",
                              "DOCUMENTONUMERO", "CONDICIONIVA"})
        FijaCaja(QString::fromLatin1(campo), QString());
}

bool VentanaValidacion::CondicionVendedorValido() {
    suplentes::Anota(QStringLiteral("CondicionVendedorValido"), {});
    return true;
}

void VentanaValidacion::MnuClienteAfip_Click() {
    // Until the quick customer entry exists it answers as cancelled: the account box empties.
    suplentes::Anota(QStringLiteral("MnuClienteAfip_Click"), {TextoCaja(QStringLiteral("DOCUMENTONUMERO"))});
    FijaCaja(QStringLiteral("CUENTA"), QString());
}

bool VentanaValidacion::FiltroCptesVencidos() {
    const EstadoValidacion& st = Estado();
    return registros::FiltroCptesVencidos(st.Cliente.NoFacturaVencidos, st.Revalidando, FNTC(),
                                          TextoCaja(QStringLiteral("CUENTA")), TextoCaja(QStringLiteral("IdVendedor")),
                                          TextoCaja(QStringLiteral("IDCOND_CPRA_VTA")));
}

bool VentanaValidacion::ClaveAutorizacion(const QString& TC, const QString& SucNroLetra) {
    // No approval window yet: nothing is approved.
    suplentes::Anota(QStringLiteral("ClaveAutorizacion"), {TC, SucNroLetra, Estado().Cliente.CodPoliticaPendiente});
    return false;
}

bool VentanaValidacion::HayLineas() {
    double unidades = 0;
    return CuentaLineas(unidades) > 0;
}

int VentanaValidacion::CuentaLineas(double& TotalUnidades) {
    int tareas = 0, articulos = 0, otros = 0;
    TotalUnidades = 0;
    return ClsCmnCptes().CuentaItems(nullptr, GrillaArticulos(), nullptr, tareas, articulos, otros, TotalUnidades);
}

bool VentanaValidacion::SeleccionaTipo(const QString& texto) { return false; }

QString VentanaValidacion::TextoTipo() {
    const QString texto = Estado().Cliente.TextoTipo;
    return texto.isEmpty() ? FNTC() : texto;
}

DescuentosDocumento VentanaValidacion::Descuentos() { return Estado().Cliente.Descuentos; }
