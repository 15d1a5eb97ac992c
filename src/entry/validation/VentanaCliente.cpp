// What the customer account and the sale condition share with the window: the customer boxes,
// the overdue-documents list, the line count and the type list's text.
#include "entry/records/ControlCredito.h"
#include "entry/validation/VentanaValidacionComun.h"
#include "lines/ClsCmnCptes.h"
#include "lines/FlexGrid.h"

void VentanaValidacionComun::Blanquea_Encabezado() {
    // CUENTA is not in the list: the account's code stays while the customer data beside it goes
    // blank.
    for (const char* campo : {"Nombre", "DOMICILIO", "LOCALIDAD", "CODIGOPOSTAL", "IDPROVINCIA", "TELEFONO", "DOCUMENTOTIPO",
                              "DOCUMENTONUMERO", "CONDICIONIVA"})
        FijaCaja(QString::fromLatin1(campo), QString());
}

bool VentanaValidacionComun::FiltroCptesVencidos() {
    const EstadoValidacion& st = Estado();
    return registros::FiltroCptesVencidos(st.Cliente.NoFacturaVencidos, st.Revalidando, FNTC(),
                                          TextoCaja(QStringLiteral("CUENTA")), TextoCaja(QStringLiteral("IdVendedor")),
                                          TextoCaja(QStringLiteral("IDCOND_CPRA_VTA")));
}

bool VentanaValidacionComun::HayLineas() {
    double unidades = 0;
    // The unit total is required by CuentaLineas but not used here.
    return CuentaLineas(unidades) > 0;
}

int VentanaValidacionComun::CuentaLineas(double& TotalUnidades) {
    int tareas = 0, articulos = 0, otros = 0;
    TotalUnidades = 0;
    // Only the article grid is passed, so tasks and other concepts do not count as lines here. The
    // counts by kind are dropped; the caller gets the number of lines and the units.
    return ClsCmnCptes().CuentaItems(nullptr, GrillaArticulos(), nullptr, tareas, articulos, otros, TotalUnidades);
}

QString VentanaValidacionComun::TextoTipo() {
    const QString texto = Estado().Cliente.TextoTipo;
    // Without a text from the type list the plain type serves: an empty text with type FC gives
    // FC.
    return texto.isEmpty() ? FNTC() : texto;
}

// Returned by value, so changing the result does not alter the document's discounts.
DescuentosDocumento VentanaValidacionComun::Descuentos() { return Estado().Cliente.Descuentos; }
