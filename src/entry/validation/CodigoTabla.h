#pragma once
// The code check of the header boxes bound to code tables, shared by the entry window's own
// routine and field validation.
#include <QString>
#include <functional>

#include "lines/ModoComprobante.h"

class Recordset;

// The side of the document, as the code check reads it.
struct LadoCodigoTabla {
    const ModoComprobante& modo;       // the window's: loan mode takes any existing sale condition
    bool CuentaEsProveedor = false;    // sale conditions enabled for purchases
    bool CuentaProveedor = false;      // the account typed is a supplier's
    // Sale motives are looked up among purchase motives.
    bool DocumentoAProveedor() const { return CuentaProveedor || modo.mDebitosProveedores; }
};

// The refusals of a code the table lacks, naming the box by the caption the clerk reads beside
// it: any code box, and the sale condition (which refuses an empty code too).
QString CodigoInexistente(const QString& campo);
QString CondicionInexistente(const QString& campo);

// Looks Campo up in the table Tag. Found: the tool tip gets the row's Descripcion and
// LrcsTemp holds the row. Not found: the tool tip is cleared and, unless the code is blank
// (a blank sale condition is refused too), lHayError is set and mensaje says why. Raises
// error 3265 when the table has no Descripcion.
void ValidaCodigoTabla(const LadoCodigoTabla& lado, const QString& DtF, const QString& Campo, const QString& Tag,
                       bool& lHayError, QString& mensaje, const std::function<void(const QString&)>& ayuda,
                       Recordset& LrcsTemp);
