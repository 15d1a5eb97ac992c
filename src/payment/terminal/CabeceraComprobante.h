#pragma once
// What the charge dialog reads of the document being paid: the texts of the entry window's
// header fields by data field ("SUCURSAL" point of sale, "NUMERO" number, "LETRA" letter).
// The caller passes it; payment never reaches the entry window itself.
#include <QString>

class CabeceraComprobante {
public:
    virtual ~CabeceraComprobante() = default;
    virtual QString TextoCampo(const QString& dataField) const = 0;
};
