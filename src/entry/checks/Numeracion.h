#pragma once
// The document's point of sale, number and letter proposed in the header: the letter from the
// VAT conditions and the type's letters, the number from the numbering rows, the stored
// maximum or the tax authority, the editability of the three boxes and a default warehouse.
// The proposal reserves nothing: the save claims the number with its header row.
#include <QString>

#include "entry/document/VentanaValidacion.h"

class DB_Dll;

// What the numbering depends on besides the header boxes.
struct PedidoNumeracion {
    QString TC;                     // the type code (FNTC); empty: nothing changes
    bool Modificacion = false;      // any of the four modification modes
    bool Sucursal9999 = false;      // counter delivery note or proforma
    bool Revalidando = false;
    QString Unegocio;               // the current business unit, as held (untrimmed)
    // Read where the window keeps them.
    const QString& CondIvaEmpresa;
    const bool& RemitoTR;           // delivery note for transport
    const bool& RemitoTransferencia;
    const bool& PuntoVentaElectronico;
    const bool& CpteElectronico;
    const QString& PuntoVentaEFC;
    const QString& PuntoVentaElegido;
};

// Writes SUCURSAL, NUMERO and LETRA (and an empty IDDEPOSITO) of the header. With Reasignar a
// number found stored moves to the stored maximum of its point of sale + 1. Reads through db.
void AsignarNumeroComprobante(VentanaValidacion& ventana, DB_Dll& db, const PedidoNumeracion& pedido,
                              MemoriaNumeracion& memoria, bool Reasignar);

// Sets the enabled state of SUCURSAL, NUMERO and LETRA together.
void NumerosEnabled(VentanaValidacion& ventana, bool Si);

// The stored maximum of the type under the point of sale + 1, eight digits ("00000001" when none).
QString SiguienteNumeroGuardado(DB_Dll& db, const QString& TC, const QString& Sucursal);
